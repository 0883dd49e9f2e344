// The device settings and folders: the settings file read anew at each configuration, its
// absence, the folders, the secrets kept enciphered on disk and never written to a log, and
// the device logs cleaned after 90 days.
#include "SATFixture.h"

#include "core/uAplicacao.h"
#include "core/uClock.h"
#include "core/uConfiguracaoXML.h"
#include "core/uPaths.h"
#include "fiscal/base/uDFeWinCrypt.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/cfe/uZOReIntegrador.h"
#include "fiscal/sat/untConstSAT.h"
#include "support/SimuladorIntegrador.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zunfo::test {
namespace {

using ConstSAT::ValoresSAT;

// Picks the recorded dialogs of one kind, in the order they were asked, so that a test can count
// message boxes without other dialogs upsetting the number.
QList<DialogRequest> doTipo(const ScriptedResponder& r, DialogRequest::Kind k) {
    QList<DialogRequest> l;
    for (const DialogRequest& d : r.Requests())
        if (d.kind == k) l << d;
    return l;
}

// The station's ini exists but CONFIGURACAO.XML does not, and that pair is read as a removed file,
// not as a new installation. The user gets one box, the program is asked to end, the values stay
// empty or zero, and the XML is not created again behind the user's back.
TEST_F(SATTest, ArquivoDeConfiguracaoRemovidoAvisaEPedeOFim) {
    escreveConfigIni();
    ConstSAT::IniciarConstSAT();
    const QList<DialogRequest> caixas = doTipo(dialogs, DialogRequest::Kind::MessageBox);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].text, QStringLiteral("Arquivo de configuração não encontrado."));
    EXPECT_TRUE(Aplicacao::IsTerminoSolicitado());
    const ConstSAT::TValoresSAT& v = ValoresSAT();
    EXPECT_EQ(v.EDCAMINHODLLSAT, QString());
    EXPECT_EQ(v.EDSATCODATIVACAO, QString());
    EXPECT_EQ(v.RGSATREDETIPOINTER, 0);
    EXPECT_EQ(v.EDSATREDEPROXYPORTA, 0);
    EXPECT_FALSE(QFileInfo::exists(home->File(QStringLiteral("CONF/CONFIGURACAO.XML"))));
}

// The counterpart of the removed file: this test writes no ini before IniciarConstSAT, so the same
// missing XML is taken for a first run. It is created without a dialog and without asking the
// program to end.
TEST_F(SATTest, PastaDeProgramaNovaRecebeOArquivoVazio) {
    ConstSAT::IniciarConstSAT();
    EXPECT_TRUE(QFileInfo::exists(home->File(QStringLiteral("CONF/CONFIGURACAO.XML"))));
    EXPECT_TRUE(dialogs.Requests().isEmpty());
    EXPECT_FALSE(Aplicacao::IsTerminoSolicitado());
    const ConstSAT::TValoresSAT& v = ValoresSAT();
    const QString base = home->Path() + QLatin1Char('/');
    EXPECT_EQ(v.PastaBase, base);
    // Compared as two whole lists, so that a failure prints the five folders together. Each path
    // is absolute, under the program folder, and already carries its final "/".
    EXPECT_EQ((QStringList{v.PastaLogSAT, v.PastaCFeVenda, v.PastaCFeCanc, v.PastaCFeLogEnvio, v.PastaLogZore}),
              (QStringList{base + QStringLiteral("Log/SAT/"), base + QStringLiteral("CFeVenda/"), base + QStringLiteral("CFeCanc/"),
                           base + QStringLiteral("CFeLogEnvio/"), base + QStringLiteral("Log/LogZore/")}));
    for (const QString& p : {v.PastaLogSAT, v.PastaCFeVenda, v.PastaCFeCanc, v.PastaCFeLogEnvio, v.PastaLogZore})
        EXPECT_TRUE(QDir(p).exists()) << p.toStdString();
    // Prepared again: no second "/".
    EXPECT_TRUE(ConstSAT::PrepararPastasSAT());
    // v refers to the live settings, not to a copy, so it shows the values after the second call.
    // Appending the slash blindly would give "CFeVenda//" here.
    EXPECT_EQ(v.PastaCFeVenda, base + QStringLiteral("CFeVenda/"));
}

TEST_F(SATTest, PastaQueNaoPodeSerCriadaParaAsSeguintes) {
    // A plain file under the folder's name makes the creation of CFeVenda fail on any platform,
    // with no need to play with permissions.
    home->Write(QStringLiteral("CFeVenda"), "um arquivo no lugar da pasta");
    ConstSAT::IniciarConstSAT();
    const QList<DialogRequest> caixas = doTipo(dialogs, DialogRequest::Kind::MessageBox);
    ASSERT_EQ(caixas.size(), 1);
    // The box names the folder without its final "/", as home->File builds it, although the
    // setting itself ends with one.
    EXPECT_EQ(caixas[0].text, QStringLiteral("Diretório \"%1\" não encontrado.").arg(home->File(QStringLiteral("CFeVenda"))));
    // These two checks fix the order: Log/SAT is prepared before CFeVenda, and CFeCanc would come
    // after it. The first failure stops the rest, which is also why there is a single box.
    EXPECT_TRUE(QDir(home->File(QStringLiteral("Log/SAT"))).exists());
    EXPECT_FALSE(QDir(home->File(QStringLiteral("CFeCanc"))).exists());
    // The path is filled in even though its folder was not created, so a path that is not empty
    // does not prove that the folder exists.
    EXPECT_TRUE(ValoresSAT().PastaCFeCanc.endsWith(QLatin1Char('/')));
}

TEST_F(SATTest, SegredosCifradosNoDiscoELidosDeVolta) {
    ConstSAT::IniciarConstSAT();
    const QString arquivo = home->File(QStringLiteral("CONF/CONFIGURACAO.XML"));
    // The four keys whose values must not reach the disk in plain text. Their values all differ,
    // so a byte search of the file tells which one leaked.
    const QMap<QString, QString> segredos = {{QStringLiteral("EDSATCODATIVACAO"), QStringLiteral("c0d1go-4tiv@cao")},
                                             {QStringLiteral("EDSATREDECODIGO"), QStringLiteral("senha-do-wifi")},
                                             {QStringLiteral("EDSATREDESENHA"), QStringLiteral("senha-pppoe")},
                                             {QStringLiteral("EDSATREDEPROXYSENHA"), QStringLiteral("senha-proxy")}};
    for (auto it = segredos.begin(); it != segredos.end(); ++it) ConstSAT::GravaStringSAT(it.key(), it.value());
    // The control of the search below: the user name is no secret and stays readable. Finding it
    // proves that the file was written and that the search works.
    ConstSAT::GravaStringSAT(QStringLiteral("EDSATREDEUSUARIO"), QStringLiteral("usuario-pppoe"));
    const QByteArray disco = home->Read(QStringLiteral("CONF/CONFIGURACAO.XML"));
    for (const QString& v : segredos) EXPECT_FALSE(disco.contains(v.toUtf8())) << v.toStdString();
    EXPECT_TRUE(disco.contains("usuario-pppoe"));
    // LerStringXML gives the text as stored, without deciphering it, so the protection can be
    // checked key by key.
    for (auto it = segredos.begin(); it != segredos.end(); ++it)
        EXPECT_TRUE(ConstSAT::IsSegredoProtegido(LerStringXML(it.key(), arquivo))) << it.key().toStdString();

    // Loads again from the disk, so that the values compared below went through enciphering, file
    // and deciphering, and are not leftovers of the writes.
    ConstSAT::CarregarConfiguracaoSAT();
    const ConstSAT::TValoresSAT& v = ValoresSAT();
    EXPECT_EQ(v.EDSATCODATIVACAO, segredos[QStringLiteral("EDSATCODATIVACAO")]);
    EXPECT_EQ(v.EDSATREDECODIGO, segredos[QStringLiteral("EDSATREDECODIGO")]);
    EXPECT_EQ(v.EDSATREDESENHA, segredos[QStringLiteral("EDSATREDESENHA")]);
    EXPECT_EQ(v.EDSATREDEPROXYSENHA, segredos[QStringLiteral("EDSATREDEPROXYSENHA")]);
    EXPECT_EQ(v.EDSATREDEUSUARIO, QStringLiteral("usuario-pppoe"));

    // The key is the machine's, readable by the program's user only.
    const QFileInfo chave(TDFeWinCrypt::PastaStores() + QStringLiteral("/.chave"));
    // Fatal on purpose: a missing file would have no group or other permissions to find, and the
    // next check would pass on nothing.
    ASSERT_TRUE(chave.exists());
    // The mask keeps the read and write bits of group and others; what the owner may do is left
    // out of the comparison.
    EXPECT_EQ(chave.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                     QFileDevice::WriteOther),
              QFileDevice::Permissions());

    // Typed plain by a technician: read as it stands. Moved to another key: does not open.
    TConfiguracaoFormulario(QStringLiteral("CONFIGURACAO")).GravaString(QStringLiteral("EDSATREDESENHA"), QStringLiteral("digitada"));
    // TConfiguracaoFormulario stores the text as given, without the enciphering of GravaStringSAT.
    // The protected text of EDSATREDECODIGO thus lands unchanged under EDSATREDEPROXYSENHA.
    TConfiguracaoFormulario(QStringLiteral("CONFIGURACAO"))
        .GravaString(QStringLiteral("EDSATREDEPROXYSENHA"), LerStringXML(QStringLiteral("EDSATREDECODIGO"), arquivo));
    // This load also writes: a secret found in plain text is read and then stored back enciphered,
    // so the file changes during a read.
    ConstSAT::CarregarConfiguracaoSAT();
    EXPECT_EQ(v.EDSATREDESENHA, QStringLiteral("digitada"));
    // ... and kept enciphered from that read on.
    EXPECT_TRUE(ConstSAT::IsSegredoProtegido(LerStringXML(QStringLiteral("EDSATREDESENHA"), arquivo)));
    EXPECT_FALSE(home->Read(QStringLiteral("CONF/CONFIGURACAO.XML")).contains("digitada"));
    // A protected text that does not open under its key reads as empty. Neither the raw enciphered
    // text nor "senha-do-wifi", which it holds, may come out as the proxy password.
    EXPECT_EQ(v.EDSATREDEPROXYSENHA, QString());
}

// One sale is authorised and another refused, since the two paths leave different files behind.
// Then the files of the program folder are searched for the activation code, as raw bytes.
TEST_F(SATTest, CodigoDeAtivacaoNaoChegaANenhumArquivoDoPrograma) {
    configuraEstacao();
    fecha(vendaSimples(401));
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(401); }), QString());
    fecha(vendaSimples(402));
    sim->Roteiro({{QStringLiteral("ocupado"), QStringLiteral("1")}});
    EXPECT_NE(erroDe([&] { sat->doAutorizaCupom(402); }), QString());
    int lidos = 0;
    // QDir::Hidden is needed for files whose names begin with a dot, which the iterator would
    // otherwise pass over.
    QDirIterator it(home->Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        EXPECT_FALSE(f.readAll().contains(testes::kCodigoAtivacao)) << f.fileName().toStdString();
        ++lidos;
    }
    // Without this count an empty folder would pass, because the loop would have nothing to check.
    EXPECT_GT(lidos, 5);
    EXPECT_TRUE(QDir(home->File(QStringLiteral("Log/LogZore"))).entryList(QDir::Files).size() == 1);
}

TEST_F(SATTest, ConfiguracaoLidaDeNovoACadaOperacao) {
    configuraEstacao();
    // The stored path is changed behind a module that is already configured. The next
    // doConfiguraSAT must see it, and fail by itself, before any call about the device's status.
    ConstSAT::GravaStringSAT(QStringLiteral("EDCAMINHODLLSAT"), home->File(QStringLiteral("nao-existe.so")));
    const QString erro = erroDe([&] { sat->doConfiguraSAT(); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("[CONFIGURAÇÃO DO APARELHO SAT]: \r\n"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(home->File(QStringLiteral("nao-existe.so")))) << erro.toStdString();
    ConstSAT::GravaStringSAT(QStringLiteral("EDCAMINHODLLSAT"), testes::TSimuladorSAT::Biblioteca());
    // erroDe returns the text of the exception, or an empty string when there is none. If the
    // configuration throws, the status call in the same lambda does not run.
    EXPECT_EQ(erroDe([&] {
                  sat->doConfiguraSAT();
                  sat->doVerificaStatusAparelho();
              }),
              QString());
    EXPECT_EQ(sat->ZOReSAT().NomeDLL(), testes::TSimuladorSAT::Biblioteca());
    EXPECT_EQ(sat->ZOReSAT().Config().emit_CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(sat->ZOReSAT().Config().ide_CNPJ, QString::fromLatin1(testes::kCNPJSoftwareHouse));
    EXPECT_EQ(sat->ZOReSAT().ConfigArquivos().PrefixoArqCFe, QStringLiteral("CFe"));

    // Neither an empty text nor a word falls back to a default version. The message quotes what
    // was stored, so the empty case shows a pair of quotes with nothing inside.
    for (const char* versao : {"", "zero"}) {
        ConstSAT::GravaStringSAT(QStringLiteral("EDSATVERSAOLAYOUT"), QString::fromLatin1(versao));
        EXPECT_EQ(erroDe([&] { sat->doConfiguraSAT(); }),
                  QStringLiteral("[CONFIGURAÇÃO DO APARELHO SAT]: \r\n'%1' não é um valor numérico válido (versão do layout do SAT).")
                      .arg(QString::fromLatin1(versao)));
    }
    // The decimal comma is accepted: "0,08" becomes 0.08.
    ConstSAT::GravaStringSAT(QStringLiteral("EDSATVERSAOLAYOUT"), QStringLiteral("0,08"));
    EXPECT_EQ(erroDe([&] { sat->doConfiguraSAT(); }), QString());
    EXPECT_DOUBLE_EQ(sat->ZOReSAT().Config().infCFe_versaoDadosEnt, 0.08);

    sim->Roteiro({{QStringLiteral("cair"), QStringLiteral("1")}});
    EXPECT_TRUE(erroDe([&] { sat->doVerificaStatusAparelho(); }).startsWith(QStringLiteral("Aparelho SAT não encontrado no computador !")));
}

// CHAMADA_DLL 3: the MF-e through the Integrador on the folders of the settings; a restaurant's
// sale authorised that way.
TEST_F(SATTest, MFeNasPastasDoIntegradorDaConfiguracao) {
    configuraEstacao();
    // Declared before the simulator that works in it, so that it is destroyed after it and the
    // folders last as long as their user.
    QTemporaryDir pastas;
    const QString entrada = pastas.filePath(QStringLiteral("compartilhada/Input/"));
    const QString saida = pastas.filePath(QStringLiteral("compartilhada/Output/"));
    SimuladorIntegrador integrador(entrada, saida);
    integrador.RespondeComoMFe(testes::TSimuladorSAT::Biblioteca());
    // The way of calling the device and the Integrador's folders come from the ini, not from
    // CONFIGURACAO.XML. They take effect at the doConfiguraSAT below.
    TConfigIni::GravaInteger(QStringLiteral("SAT"), QStringLiteral("CHAMADA_DLL"), 3);
    TConfigIni::GravaString(QStringLiteral("SAT"), QStringLiteral("INTEGRADOR_INPUT"), entrada);
    TConfigIni::GravaString(QStringLiteral("SAT"), QStringLiteral("INTEGRADOR_OUTPUT"), saida);

    ASSERT_EQ(erroDe([&] {
                  sat->doConfiguraSAT();
                  sat->doVerificaStatusAparelho();
              }),
              QString());
    EXPECT_EQ(sat->ZOReSAT().Modelo(), mfe_Integrador_XML);
    EXPECT_EQ(ConstSAT::IntegradorSAT().PastaInput(), entrada);
    EXPECT_EQ(ConstSAT::IntegradorSAT().PastaOutput(), saida);
    // last() needs a list that is not empty, so this check has to stop the test.
    ASSERT_FALSE(integrador.Recebidos().isEmpty());
    EXPECT_EQ(integrador.Recebidos().last().Metodo, QStringLiteral("ConsultarMFe"));

    fecha(vendaSimples(101));
    ASSERT_EQ(erroDe([&] { sat->doAutorizaCupom(101); }), QString());
    EXPECT_EQ(valor(QStringLiteral("SELECT ven_038 FROM venda WHERE ven_001 = 101")).toString().size(), 44);
    // The Integrador's simulator answers through the same device library, so the sale is counted
    // there as if it had been sent directly.
    EXPECT_EQ(vendasNoAparelho(), 1);
    QStringList metodos;
    // The names are gathered because other commands travel with the sale: the status query above
    // is already in the list, so the test asks for presence and not for an exact sequence.
    for (const ComandoIntegrador& c : integrador.Recebidos()) metodos << c.Metodo;
    EXPECT_TRUE(metodos.contains(QStringLiteral("EnviarDadosVenda"))) << metodos.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(integrador.Falhas().isEmpty());

    // Back to a library: the Integrador's own handlers are back.
    TConfigIni::GravaInteger(QStringLiteral("SAT"), QStringLiteral("CHAMADA_DLL"), 1);
    // IntegradorSAT() is one shared object that outlasts the change of mode. Configuring a library
    // must therefore empty the handlers that the Integrador mode had set on it.
    ASSERT_EQ(erroDe([&] { sat->doConfiguraSAT(); }), QString());
    EXPECT_FALSE(ConstSAT::IntegradorSAT().OnGravarLog);
    EXPECT_FALSE(ConstSAT::IntegradorSAT().OnGetNumeroSessao);
}

// The age comes from the date in the file name: these files are all created now, yet the old ones
// go. The limit lies between 89 days, which stays, and 90, which is deleted.
TEST_F(SATTest, LogsDoAparelhoComMaisDe90DiasSaoApagados) {
    configuraEstacao();
    const QDate hoje = Clock::Now().date();
    const QDir pasta(ValoresSAT().PastaLogZore);
    for (int dias : {0, 89, 90, 91, 200}) {
        QFile f(pasta.filePath(QStringLiteral("log_") + hoje.addDays(-dias).toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A file that does not follow the log_ddMMyyyy.txt pattern is not a device log, and must
    // survive the cleaning.
    QFile outro(pasta.filePath(QStringLiteral("anotacoes.txt")));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.close();
    sat->doLimparLogZoreSAT();
    QStringList ficaram = pasta.entryList(QDir::Files, QDir::Name);
    QStringList esperado = {QStringLiteral("anotacoes.txt"),
                            QStringLiteral("log_") + hoje.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt"),
                            QStringLiteral("log_") + hoje.addDays(-89).toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt")};
    // The names begin with the day, so their alphabetical order is not that of time: a log of the
    // 5th comes before one of the 20th, whatever the month. Sorting keeps the comparison right on
    // any day of the year.
    esperado.sort();
    EXPECT_EQ(ficaram, esperado);
}

}  // namespace
}  // namespace zunfo::test
