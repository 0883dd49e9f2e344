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

// Runs an external tool and hands back its standard output as UTF-8 text, which lets the tests
// judge the finished zip and PDF with tools independent of the code that wrote them. The program
// must be on the machine's path.
QString saida(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    // A tool that cannot start or runs past 30 seconds fails the test here but does not stop it,
    // so the caller goes on with whatever output there was.
    EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The names `unzip -l` lists, sorted.
QStringList conteudoZip(const QString& zip) {
    QStringList nomes;
    // -Z1 makes unzip print one bare entry name per line, with no header or totals, so each
    // non-empty line is a file in the zip.
    for (const QString& l : saida(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip}).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        nomes << l.trimmed();
    // Sorting removes the order in which the entries were added. Expected lists in the tests must
    // therefore be written in sorted order too.
    nomes.sort();
    return nomes;
}

// Sets up one company with a complete March 2024: settings, XML folder and database rows. The
// tests then open the mail window, or run the automatic sending, on dates around the start of
// April, when March is the month to send.
class EnvioCFe : public NFCeTest {
protected:
    void SetUp() override {
        NFCeTest::SetUp();
        // A skip raised in the base SetUp returns only from that function. Without this check the
        // code below would go on to use a database and a home folder that may not be ready.
        if (IsSkipped()) return;
        dialogs.AllowNotices();
        // The CNPJ is stored with its punctuation, while folders and PDF names carry only the 14
        // digits, 11222333000181. The paths below depend on that stripping.
        TestDatabase::Exec(QStringLiteral("UPDATE empresas SET emp_004 = '11.222.333/0001-81'"));
        DadosSessao().sEmp = QStringLiteral("PIZZARIA BELLA NAPOLI");
        DadosSessao().sUsuario = QStringLiteral("GERENTE");
        TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
        grava(QStringLiteral("EMAIL_DESTINATARIO"), QStringLiteral("contador@example.com"));
        grava(QStringLiteral("EMAIL_REMETENTE"), QStringLiteral("loja@example.com"));
        // The stored text breaks its line with CR LF, which the first test expects to find turned
        // into an HTML break.
        grava(QStringLiteral("CORPO_EMAIL"), QStringLiteral("Segue o mês.\r\nAtenciosamente"));
        pasta = home->File(QStringLiteral("DOCUMENTOS/ARQUIVOS/11222333000181/NFCe/202403"));
        // mkpath creates the parents as well, so this one call makes both NFCe and the sub folder
        // inside it.
        QDir().mkpath(pasta + QStringLiteral("/NFCe/sub"));
        QDir().mkpath(pasta + QStringLiteral("/Evento/Cancelamento"));
        // Two XML files lie directly in NFCe and belong in the zip. leia.txt has the wrong
        // extension and the third XML lies one folder deeper, so neither may be packed. The
        // cancellation event goes into a zip of its own.
        for (const char* f : {"NFCe/41240311222333000181650010000000011000000011-nfe.xml",
                              "NFCe/41240311222333000181650010000000021000000022-nfe.xml", "NFCe/leia.txt",
                              "NFCe/sub/41240311222333000181650010000000031000000033-nfe.xml",
                              "Evento/Cancelamento/11011141240311222333000181650010000000021000000022-procEventoNFe.xml"})
            escreve(pasta + QLatin1Char('/') + QLatin1String(f), "<x/>");
        // The report lists read the authorisation date, the lines of products of ours and, for a
        // cancellation, its event and its cancelled sale.
        produto(7);
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_009) VALUES (1, 1, 1, 25.5), "
                                          "(2, 1, 2, 10), (3, 1, 1, 99)"));
        // Note 3 is dated exactly midnight of 1 April, the first instant outside March. A period
        // that included its upper limit would pull it into the March list.
        TestDatabase::Exec(QStringLiteral("INSERT INTO nfce (id, venda, serie, numero, situacao, dthr_emissao, dhrecbto, chave_acesso, "
                                          "vl_total_nfce, id_empresa) VALUES "
                                          "(1, 1, 1, 1, 'Autorizada', '2024-03-05 10:00', '2024-03-05 10:00', 'CHAVE1', 25.5, 1), "
                                          "(2, 2, 1, 2, 'Cancelada', '2024-03-06 10:00', '2024-03-06 10:00', 'CHAVE2', 10, 1), "
                                          "(3, 3, 1, 3, 'Autorizada', '2024-04-01 00:00', '2024-04-01 00:00', 'CHAVE3', 99, 1)"));
        // cod_produto '7' must match the product created above, since the lists read lines of
        // known products only.
        TestDatabase::Exec(QStringLiteral("INSERT INTO nfce_item (id_nfce, item, cod_produto, descricao, quantidade, vl_unitario, "
                                          "vl_total) VALUES (1, 1, '7', 'PIZZA', 1, 25.5, 25.5), (3, 1, '7', 'PIZZA', 1, 99, 99)"));
        // The event is at 23:50 on 31 March. A period ending at 00:00 of the last day would lose
        // it.
        TestDatabase::Exec(QStringLiteral("INSERT INTO nfce_evento (id_nfce, dthr_evento, tipo, protocolo, observacao) VALUES "
                                          "(2, '2024-03-31 23:50', '110111', 'PROTCANC2', 'cliente desistiu')"));
    }
    static void grava(const QString& nome, const QString& valor) {
        TConfiguracaoFormulario(QStringLiteral("CONFIGURACAO")).GravaString(nome, valor);
    }
    // ASSERT_TRUE leaves only this helper, not the calling test: if the file cannot be opened, the
    // failure is recorded and the caller carries on.
    static void escreve(const QString& arquivo, const QByteArray& conteudo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
        f.write(conteudo);
    }
    // The NFC-e folder of March 2024, filled by SetUp. The zips and PDFs are expected in its Email
    // subfolder.
    QString pasta;
};

// Follows one manual sending from start to end: period and subject, zips, PDF lists, log, the mail
// as the server received it, and finally a second preparation over an emptied folder.
TEST_F(EnvioCFe, PacoteNFCeZipaOMesEEnviaComOLogDepois) {
    SimuladorSmtp smtp;
    smtp.GravaConta();
    // The date given stands for today. From 10 April 2024 the window proposes the month before, so
    // Mes is 3 and Ano 2024.
    TEnvioCFe envio(QDate(2024, 4, 10));
    EXPECT_EQ(envio.Mes, 3);
    EXPECT_EQ(envio.Ano, 2024);
    EXPECT_EQ(envio.Anos, (QList<int>{2023, 2024}));
    EXPECT_EQ(envio.Documento, TEnvioCFe::dNFCe);
    EXPECT_TRUE(envio.Assunto.isEmpty()) << "the stored subject replaces the computed one, even empty";
    // Changing the period computes the subject again, with the month padded to two digits. Envia
    // refuses an empty subject, so this has to come first.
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
    // SetUp makes no folder of voided numbers, and a group with no files must leave no empty zip
    // behind.
    EXPECT_FALSE(QFileInfo::exists(email + QStringLiteral("Inutilizacoes_03_2024.zip")));
    // -layout keeps the columns of the page, and the final "-" sends the text to standard output,
    // where saida reads it.
    const QString pdf = saida(QStringLiteral("pdftotext"),
                              {QStringLiteral("-layout"), email + QStringLiteral("NFCeEmitidas(11222333000181)_202403.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(pdf.contains(QStringLiteral("RELATÓRIO DETALHADO DE NFC-e EMITIDAS"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("CHAVE1")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("CHAVE3"))) << "April is not March";
    // The 25.5 in the database is printed in the Brazilian way, with a comma and two decimals.
    EXPECT_TRUE(pdf.contains(QStringLiteral("25,50")));
    // The cancellation of the month's last evening is in the month's list.
    const QString canceladas = saida(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), email + QStringLiteral("NFCeCanceladas(11222333000181)_202403.pdf"),
                                      QStringLiteral("-")});
    EXPECT_TRUE(canceladas.contains(QStringLiteral("PROTCANC2"))) << canceladas.toStdString();

    // Month 3 in the log's name, 03 in the zips'.
    EXPECT_TRUE(QFileInfo::exists(home->File(QStringLiteral("EnvioEmail/logCFe_NFCe_3_2024.txt"))));
    // Only the end of the entry is compared, here with the month unpadded. What stands before the
    // user name is left open.
    EXPECT_TRUE(TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("ULTIMO_EMAIL"), QString())
                    .endsWith(QStringLiteral(" - GERENTE - Mês Contábil (3/2024)")));
    const QByteArray mensagem = smtp.Mensagem();
    EXPECT_TRUE(mensagem.contains("Reply-To: loja@example.com")) << mensagem.left(800).toStdString();
    EXPECT_TRUE(mensagem.contains("contador@example.com"));
    // The two lines of the message with "<br>" before the line feed (the body goes in base64).
    EXPECT_TRUE(mensagem.contains(QStringLiteral("Segue o mês.<br>\r\nAtenciosamente").toUtf8().toBase64()));
    for (const char* anexo : {"Enviados_03_2024.zip", "Eventos_03_2024.zip", "NFCeEmitidas(11222333000181)_202403.pdf",
                              "NFCeCanceladas(11222333000181)_202403.pdf"})
        EXPECT_TRUE(mensagem.contains(QByteArray("Content-Disposition: inline; filename=\"") + anexo + "\"")) << anexo;

    // The folder emptied since: its old zip goes, it is not sent again.
    for (const QString& f : QDir(pasta + QStringLiteral("/NFCe")).entryList({QStringLiteral("*.xml")}, QDir::Files))
        QFile::remove(pasta + QStringLiteral("/NFCe/") + f);
    // The loop above removed only the XML files directly in NFCe; leia.txt and the XML in sub are
    // still there and must not bring the zip back. The old zip has to leave both the disk and the
    // attachment list.
    envio.doPreparaXmlNFCe();
    EXPECT_FALSE(QFileInfo::exists(email + QStringLiteral("Enviados_03_2024.zip")));
    EXPECT_FALSE(envio.fAnexos.contains(email + QStringLiteral("Enviados_03_2024.zip")));
}

// The same sending for SAT coupons, whose XML lies in yearly and monthly folders, one for sales
// and one for cancellations, with zips and PDFs written beside the XML.
TEST_F(EnvioCFe, PacoteSATComOsRelatoriosDoMes) {
    SimuladorSmtp smtp;
    smtp.GravaConta();
    // A sale of March with its SAT coupon, one cancelled on the month's last evening, one of April.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO venda (ven_001, emp_001, sit_001, ven_009, cupom_sat, ven_038, ven_034, ven_037) VALUES "
        "(11, 1, 1, 30, 101, 'CFe35240311222333000181590000000011010000011', NULL, '2024-03-10 12:00'), "
        "(12, 1, 2, 15, 102, 'CFe35240311222333000181590000000011020000012', 'CFe35240311222333000181590000000011030000099', "
        "'2024-03-31 22:00'), "
        "(13, 1, 1, 77, 103, 'CFe35240411222333000181590000000011030000013', NULL, '2024-04-01 08:00')"));
    // Each coupon gets one line of product 7, created in SetUp, worth the whole sale.
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001) "
                                      "VALUES (1, 11, 1, 7, 1, 30, 30, 4), (1, 12, 1, 7, 1, 15, 15, 4), (1, 13, 1, 7, 1, 77, 77, 4)"));
    const QString vendas = home->File(QStringLiteral("CFeVenda/2024/03")), cancelados = home->File(QStringLiteral("CFeCanc/2024/03"));
    QDir().mkpath(vendas);
    QDir().mkpath(cancelados);
    // The file name is AD plus the key without its CFe prefix. The cancellation below uses ADC and
    // the key of the cancelling coupon, ending in 99, not that of the cancelled sale, ending in
    // 12.
    escreve(vendas + QStringLiteral("/AD35240311222333000181590000000011010000011.xml"), "<x/>");
    escreve(cancelados + QStringLiteral("/ADC35240311222333000181590000000011030000099.xml"), "<x/>");

    TEnvioCFe envio(QDate(2024, 4, 10));
    envio.Documento = TEnvioCFe::dSAT;
    // Called after the document type is switched, so that the period and subject are worked out
    // for SAT.
    envio.MudaPeriodo();
    envio.Envia();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("E-mail com XMLs enviado com sucesso !")) << dialogs.LastText().toStdString();

    EXPECT_EQ(conteudoZip(vendas + QStringLiteral("/Enviados_03_2024.zip")),
              QStringList{QStringLiteral("AD35240311222333000181590000000011010000011.xml")});
    EXPECT_EQ(conteudoZip(cancelados + QStringLiteral("/Cancelados_03_2024.zip")),
              QStringList{QStringLiteral("ADC35240311222333000181590000000011030000099.xml")});
    const QString detalhado =
        saida(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), vendas + QStringLiteral("/Enviados_03_2024.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(detalhado.contains(QStringLiteral("35240311222333000181590000000011010000011"))) << detalhado.toStdString();
    EXPECT_FALSE(detalhado.contains(QStringLiteral("35240411222333000181590000000011030000013"))) << "April is not March";
    // Of the three sales only number 11 counts: the 15 was cancelled and the 77 belongs to April,
    // so the total is 30.
    EXPECT_TRUE(detalhado.contains(QStringLiteral("30,00"))) << "the month's finished coupons' sum";
    const QString canc = saida(QStringLiteral("pdftotext"),
                               {QStringLiteral("-layout"), cancelados + QStringLiteral("/Cancelados_03_2024.pdf"), QStringLiteral("-")});
    EXPECT_TRUE(canc.contains(QStringLiteral("RELATÓRIO DE CFe CANCELADOS"))) << canc.toStdString();
    EXPECT_TRUE(canc.contains(QStringLiteral("102")));
    const QByteArray mensagem = smtp.Mensagem();
    for (const char* anexo : {"Enviados_03_2024.zip", "Cancelados_03_2024.zip", "Enviados_03_2024.pdf", "Cancelados_03_2024.pdf"})
        EXPECT_TRUE(mensagem.contains(anexo)) << anexo;
}

TEST_F(EnvioCFe, FalhaDoSmtpNaoGravaLog) {
    // The simulator refuses the recipient command, so the conversation fails before any message is
    // handed over.
    SimuladorSmtp smtp(QByteArray("RCPT TO"));
    smtp.GravaConta();
    TEnvioCFe envio(QDate(2024, 4, 10));
    envio.MudaPeriodo();
    envio.Envia();
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("HOUVE UM ERRO !"));
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("[ERRO AO ENVIAR E-MAIL] "))) << dialogs.LastText().toStdString();
    // The log is what marks a month as sent. Written after a failure, it would keep the automatic
    // run from trying again.
    EXPECT_FALSE(QFileInfo::exists(home->File(QStringLiteral("EnvioEmail/logCFe_NFCe_3_2024.txt"))));
    // Checks before anything is prepared.
    envio.Destinatario = QStringLiteral("  ");
    // A recipient made only of blanks counts as not given.
    envio.Envia();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("O destinatário não foi informado !"));
    // The recipient is put back so that the empty subject is the only reason left to refuse.
    envio.Destinatario = QStringLiteral("contador@example.com");
    envio.Assunto.clear();
    envio.Envia();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("O assunto da mensagem não foi informado !"));
}

TEST_F(EnvioCFe, EnvioAutomaticoUmaVezPorMesDoDia1Ao29) {
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("ENVIAR_CUPONS_AUTOMATICO"), true);
    // The window starts from the stored subject, which SetUp leaves unset, and a mail without a
    // subject is refused.
    grava(QStringLiteral("ASSUNTO"), QStringLiteral("Arquivos do mês"));
    // Registers the sender that the menu's EnvioArquivosCFe runs. Both automatic tests take it out
    // again at their end.
    InstalaEnvioArquivosFiscais();
    struct Caso {
        QDate hoje;
        bool envia;
    };
    int tentativas = 0;
    // 30 and 31 March lie beyond day 29. On 1 April the March package goes out, and on 2 April its
    // log already exists, so nothing is due.
    for (const Caso& c : {Caso{QDate(2024, 3, 30), false}, Caso{QDate(2024, 3, 31), false}, Caso{QDate(2024, 4, 1), true},
                          Caso{QDate(2024, 4, 2), false}}) {
        SCOPED_TRACE(c.hoje.toString().toStdString());
        // The clock is replaced for this pass of the loop only, at nine in the morning of the day
        // under test.
        FakeClock relogio(QDateTime(c.hoje, QTime(9, 0)));
        std::unique_ptr<SimuladorSmtp> smtp;
        if (c.envia) {
            smtp = std::make_unique<SimuladorSmtp>();
            smtp->GravaConta();
        }
        dialogs.Clear();
        TSATMenu::EnvioArquivosCFe();
        // On days with no mail due smtp is null, and the && stops before Mensagem is called on it.
        const bool enviou = smtp && smtp->Mensagem().contains("Enviados_03_2024.zip");
        EXPECT_EQ(enviou, c.envia);
        tentativas += enviou ? 1 : 0;
    }
    EXPECT_EQ(tentativas, 1);
    // The log carries the month that was sent, 3, not April, in which the run took place.
    EXPECT_TRUE(QFileInfo::exists(home->File(QStringLiteral("EnvioEmail/logCFe_NFCe_3_2024.txt"))));
    // The registration is static and would outlive this test, so an empty sender is put in its
    // place.
    TSATMenu::RegistrarEnvioArquivos({});
}

// The NF-e mail of the month fails after the NFC-e one went: the next login sends the NF-e
// alone, and the one after sends nothing.
TEST_F(EnvioCFe, EnvioAutomaticoRepeteSoOTipoQueFalhou) {
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("ENVIAR_CUPONS_AUTOMATICO"), true);
    TConfigIni::GravaString(QStringLiteral("NFE"), QStringLiteral("CERTIFICADO"), QStringLiteral("ABC123"));
    grava(QStringLiteral("ASSUNTO"), QStringLiteral("Arquivos do mês"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO nfe (serie, numero, situacao, ambiente, dthr_emissao, chave_acesso, vl_total_nf, "
                                      "natureza_operacao, id_empresa) VALUES (1, 7, 'Autorizada', 0, '2024-03-20 15:00', "
                                      "'CHAVENFE7', 480, 'VENDA', 1)"));
    // NF-e files have a tree of their own beside the NFC-e one, with the same company and month
    // levels.
    const QString notas = home->File(QStringLiteral("DOCUMENTOS/ARQUIVOS/11222333000181/NFe/202403/NFe"));
    QDir().mkpath(notas);
    escreve(notas + QStringLiteral("/41240311222333000181550010000000071000000077-nfe.xml"), "<x/>");
    InstalaEnvioArquivosFiscais();
    // Each package holds a PDF list whose name the other does not have, so finding that name in a
    // message tells which of the two was sent.
    const QByteArray nfce = "NFCeEmitidas(11222333000181)_202403.pdf", nfe = "NotasEmitidas(11222333000181)_202403.pdf";
    const QString logNFCe = home->File(QStringLiteral("EnvioEmail/logCFe_NFCe_3_2024.txt")),
                  logNFe = home->File(QStringLiteral("EnvioEmail/logCFe_NFe_3_2024.txt"));
    // One login day: what the server answers, which packages it must take, and which logs must
    // exist afterwards. The days run in order and share the logs, so each starts from what the one
    // before left.
    struct Login {
        QDate hoje;
        QList<QByteArray> sessoes;   // one refusal per mail the server expects ("" none)
        QList<QByteArray> enviados;  // the package taken by each session, in order
        bool nfceMarcada, nfeMarcada;
    };
    // On 1 April the first mail is taken and the second refused, so only NFC-e is marked. On 2
    // April two sessions would be accepted but only the NF-e may come. On 3 April one session
    // stands ready and must stay unused; the spare sessions let an unwanted mail show up.
    const Login logins[] = {
        {QDate(2024, 4, 1), {QByteArray(), QByteArray("RCPT TO")}, {nfce}, true, false},
        {QDate(2024, 4, 2), {QByteArray(), QByteArray()}, {nfe}, true, true},
        {QDate(2024, 4, 3), {QByteArray()}, {}, true, true},
    };
    for (const Login& l : logins) {
        SCOPED_TRACE(l.hoje.toString(Qt::ISODate).toStdString());
        FakeClock relogio(QDateTime(l.hoje, QTime(9, 0)));
        QList<QByteArray> anexos;
        {
            // The server lives only inside this block, so its messages are reduced to package
            // names in anexos before it goes away.
            SimuladorSmtp smtp(TSessoesSmtp(l.sessoes));
            smtp.GravaConta();
            dialogs.Clear();
            TSATMenu::EnvioArquivosCFe();
            // A message with neither list contributes its first 40 bytes, so a failed comparison
            // shows what arrived instead.
            for (const QByteArray& m : smtp.Mensagens()) anexos << (m.contains(nfce) ? nfce : m.contains(nfe) ? nfe : m.left(40));
        }
        // Compares number and order as well as content, so a package sent twice fails too.
        EXPECT_EQ(std::vector<QByteArray>(anexos.begin(), anexos.end()),
                  std::vector<QByteArray>(l.enviados.begin(), l.enviados.end()));
        EXPECT_EQ(QFileInfo::exists(logNFCe), l.nfceMarcada);
        EXPECT_EQ(QFileInfo::exists(logNFe), l.nfeMarcada);
    }
    // Each type must have its own log. A single one per month could not record that NFC-e went and
    // NF-e did not.
    EXPECT_FALSE(QFileInfo::exists(home->File(QStringLiteral("EnvioEmail/logCFe_3_2024.txt"))));
    TSATMenu::RegistrarEnvioArquivos({});
}

}  // namespace
}  // namespace zunfo::test
