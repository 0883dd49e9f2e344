// The accountant's monthly package: the month's XML zipped per group (exactly the files of the
// folder), the PDF lists, the mail at the loopback SMTP server with its reply-to, the send log
// written only after the mail was taken, and the automatic run after login.
#include "NFCeFixture.h"

#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uSessao.h"
#include "core/uServicosMenu.h"
#include "fiscal/nfce/uEnvioCFe.h"
#include "fiscal/sat/uSATMenu.h"
#include "support/FakeClock.h"
#include "support/SimuladorSmtp.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace zunfo::test {
namespace {

QString saida(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The names `unzip -l` lists, sorted.
QStringList conteudoZip(const QString& zip) {
    QStringList nomes;
    for (const QString& l : saida(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip}).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        nomes << l.trimmed();
    nomes.sort();
    return nomes;
}

class EnvioCFe : public NFCeTest {
protected:
    void SetUp() override {
        NFCeTest::SetUp();
        if (IsSkipped()) return;
        dialogs.AllowNotices();
        TestDatabase::Exec(QStringLiteral("UPDATE empresas SET emp_004 = '11.222.333/0001-81'"));
        DadosSessao().sEmp = QStringLiteral("PIZZARIA BELLA NAPOLI");
        DadosSessao().sUsuario = QStringLiteral("GERENTE");
        TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
        grava(QStringLiteral("EMAIL_DESTINATARIO"), QStringLiteral("contador@example.com"));
        grava(QStringLiteral("EMAIL_REMETENTE"), QStringLiteral("loja@example.com"));
        grava(QStringLiteral("CORPO_EMAIL"), QStringLiteral("Segue o mês.\r\nAtenciosamente"));
        pasta = home->File(QStringLiteral("DOCUMENTOS/ARQUIVOS/11222333000181/NFCe/202403"));
        QDir().mkpath(pasta + QStringLiteral("/NFCe/sub"));
        QDir().mkpath(pasta + QStringLiteral("/Evento/Cancelamento"));
        for (const char* f : {"NFCe/41240311222333000181650010000000011000000011-nfe.xml",
                              "NFCe/41240311222333000181650010000000021000000022-nfe.xml", "NFCe/leia.txt",
                              "NFCe/sub/41240311222333000181650010000000031000000033-nfe.xml",
                              "Evento/Cancelamento/11011141240311222333000181650010000000021000000022-procEventoNFe.xml"})
            escreve(pasta + QLatin1Char('/') + QLatin1String(f), "<x/>");
        TestDatabase::Exec(QStringLiteral("INSERT INTO nfce (venda, serie, numero, situacao, dthr_emissao, chave_acesso, vl_total_nfce) VALUES "
                                          "(1, 1, 1, 'Autorizada', '2024-03-05 10:00', 'CHAVE1', 25.5), "
                                          "(2, 1, 2, 'Cancelada', '2024-03-06 10:00', 'CHAVE2', 10), "
                                          "(3, 1, 3, 'Autorizada', '2024-04-01 00:00', 'CHAVE3', 99)"));
    }
    static void grava(const QString& nome, const QString& valor) {
        TConfiguracaoFormulario(QStringLiteral("CONFIGURACAO")).GravaString(nome, valor);
    }
    static void escreve(const QString& arquivo, const QByteArray& conteudo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
        f.write(conteudo);
    }
    QString pasta;
};

TEST_F(EnvioCFe, PacoteNFCeZipaOMesEEnviaComOLogDepois) {
    SimuladorSmtp smtp;
    smtp.GravaConta();
    TEnvioCFe envio(QDate(2024, 4, 10));
    EXPECT_EQ(envio.Mes, 3);
    EXPECT_EQ(envio.Ano, 2024);
    EXPECT_EQ(envio.Anos, (QList<int>{2023, 2024}));
    EXPECT_EQ(envio.Documento, TEnvioCFe::dNFCe);
    EXPECT_TRUE(envio.Assunto.isEmpty()) << "the stored subject replaces the computed one, even empty";
    envio.MudaPeriodo();
    EXPECT_EQ(envio.Assunto, QStringLiteral("Arquivos de Cupom Fiscal 03/2024 - PIZZARIA BELLA NAPOLI"));
    envio.Envia();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("E-mail com XMLs enviado com sucesso !")) << dialogs.LastText().toStdString();

    const QString email = pasta + QStringLiteral("/Email/");
    EXPECT_EQ(conteudoZip(email + QStringLiteral("Enviados_03_2024.zip")),
              (QStringList{QStringLiteral("41240311222333000181650010000000011000000011-nfe.xml"),
                           QStringLiteral("41240311222333000181650010000000021000000022-nfe.xml")}));
    EXPECT_EQ(conteudoZip(email + QStringLiteral("Eventos_03_2024.zip")),
              QStringList{QStringLiteral("11011141240311222333000181650010000000021000000022-procEventoNFe.xml")});
    EXPECT_FALSE(QFileInfo::exists(email + QStringLiteral("Inutilizacoes_03_2024.zip")));
    const QString pdf = saida(QStringLiteral("pdftotext"),
                              {QStringLiteral("-layout"), email + QStringLiteral("NFCeEmitidas(11222333000181)_202403.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(pdf.contains(QStringLiteral("RELATÓRIO DETALHADO DE NFC-e EMITIDAS"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("CHAVE1")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("CHAVE3"))) << "April is not March";
    EXPECT_TRUE(pdf.contains(QStringLiteral("25,50")));

    // Month 3 in the log's name, 03 in the zips'.
    EXPECT_TRUE(QFileInfo::exists(home->File(QStringLiteral("EnvioEmail/logCFe_3_2024.txt"))));
    EXPECT_TRUE(TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("ULTIMO_EMAIL"), QString())
                    .endsWith(QStringLiteral(" - GERENTE - Mês Contábil (3/2024)")));
    const QByteArray mensagem = smtp.Mensagem();
    EXPECT_TRUE(mensagem.contains("Reply-To: loja@example.com")) << mensagem.left(800).toStdString();
    EXPECT_TRUE(mensagem.contains("contador@example.com"));
    // The two lines of the message with "<br>" before the line feed (the body goes in base64).
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Segue o mês.<br>\r\nAtenciosamente").toUtf8().toBase64()));
    for (const char* anexo : {"Enviados_03_2024.zip", "Eventos_03_2024.zip", "NFCeEmitidas(11222333000181)_202403.pdf",
                              "NFCeCanceladas(11222333000181)_202403.pdf"})
        EXPECT_TRUE(mensagem.contains(anexo)) << anexo;

    // The folder emptied since: its old zip goes, it is not sent again.
    for (const QString& f : QDir(pasta + QStringLiteral("/NFCe")).entryList({QStringLiteral("*.xml")}, QDir::Files))
        QFile::remove(pasta + QStringLiteral("/NFCe/") + f);
    envio.doPreparaXmlNFCe();
    EXPECT_FALSE(QFileInfo::exists(email + QStringLiteral("Enviados_03_2024.zip")));
    EXPECT_FALSE(envio.fAnexos.contains(email + QStringLiteral("Enviados_03_2024.zip")));
}

TEST_F(EnvioCFe, FalhaDoSmtpNaoGravaLog) {
    SimuladorSmtp smtp(QByteArray("RCPT TO"));
    smtp.GravaConta();
    TEnvioCFe envio(QDate(2024, 4, 10));
    envio.MudaPeriodo();
    envio.Envia();
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("HOUVE UM ERRO !"));
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("[ERRO AO ENVIAR E-MAIL] "))) << dialogs.LastText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(home->File(QStringLiteral("EnvioEmail/logCFe_3_2024.txt"))));
    // Checks before anything is prepared.
    envio.Destinatario = QStringLiteral("  ");
    envio.Envia();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("O destinatário não foi informado !"));
    envio.Destinatario = QStringLiteral("contador@example.com");
    envio.Assunto.clear();
    envio.Envia();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("O assunto da mensagem não foi informado !"));
}

TEST_F(EnvioCFe, EnvioAutomaticoUmaVezPorMesDoDia1Ao29) {
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("ENVIAR_CUPONS_AUTOMATICO"), true);
    grava(QStringLiteral("ASSUNTO"), QStringLiteral("Arquivos do mês"));
    InstalaEnvioArquivosFiscais();
    struct Caso {
        QDate hoje;
        bool envia;
    };
    int tentativas = 0;
    for (const Caso& c : {Caso{QDate(2024, 3, 30), false}, Caso{QDate(2024, 3, 31), false}, Caso{QDate(2024, 4, 1), true},
                          Caso{QDate(2024, 4, 2), false}}) {
        SCOPED_TRACE(c.hoje.toString().toStdString());
        FakeClock relogio(QDateTime(c.hoje, QTime(9, 0)));
        std::unique_ptr<SimuladorSmtp> smtp;
        if (c.envia) {
            smtp = std::make_unique<SimuladorSmtp>();
            smtp->GravaConta();
        }
        dialogs.Clear();
        TSATMenu::EnvioArquivosCFe();
        const bool enviou = smtp && smtp->Mensagem().contains("Enviados_03_2024.zip");
        EXPECT_EQ(enviou, c.envia);
        tentativas += enviou ? 1 : 0;
    }
    EXPECT_EQ(tentativas, 1);
    EXPECT_TRUE(QFileInfo::exists(home->File(QStringLiteral("EnvioEmail/logCFe_3_2024.txt"))));
    TSATMenu::RegistrarEnvioArquivos({});
}

}  // namespace
}  // namespace zunfo::test
