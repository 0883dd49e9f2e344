// The engine configuration: setter rules, library presets and what reaches the facade, the
// document folders, the INI file (with its enciphered secrets) and copying a tree.
#include "fiscal/base/uDFeConfiguracoes.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeSSLCrypt.h"
#include "fiscal/base/uDFeSSLHttp.h"
#include "fiscal/base/uDFeSSLXmlSign.h"
#include "fiscal/base/uZOReDFe.h"
#include "fiscal/base/uZOReMemIni.h"

#include "core/uPaths.h"
#include "support/FakeClock.h"
#include "support/TestHome.h"
#include "support_dfe.h"
#include "support/TestPKI.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zunfo;
using zunfo::test::MensagemDe;
using zunfo::test::S;
using zunfo::test::TestPKI;

namespace {

// Engine whose model name is fixed to "NFCe". The folder tests rely on it: when GetPath gets no
// model description, the model folder takes this name.
class TNFCeTeste : public TZOReDFe {
public:
    QString GetNomeModeloDFe() override { return QStringLiteral("NFCe"); }
};

// cleanPath drops a trailing or doubled separator, so a folder returned as "/a/b/" compares equal
// to the expected "/a/b".
QString Pasta(const QString& p) { return QDir::cleanPath(p); }

}  // namespace

// The tree has no owner here, so only the setters' own rules are at work. Each value is read back
// through its getter, because a setter may correct what it is given.
TEST(Configuracoes, SetterRules) {
    TConfiguracoes c(nullptr);
    TWebServicesConf& ws = c.WebServices();
    EXPECT_EQ(S(ws.UF()), "SP");
    EXPECT_EQ(ws.UFCodigo(), 35);
    // Lower case must not show in the stored value: the getter still answers "SP" and the code
    // stays 35.
    ws.SetUF("sp");
    EXPECT_EQ(S(ws.UF()), "SP");
    EXPECT_EQ(ws.UFCodigo(), 35);
    ws.SetUF("RJ");
    EXPECT_EQ(ws.UFCodigo(), 33);
    ws.SetUF("EX");  // not a state of the table
    // A rejected state is ignored without an exception and the previous one stays, so the text and
    // the code cannot drift apart.
    EXPECT_EQ(S(ws.UF()), "RJ");
    // The environment starts at code 2; production is code 1.
    EXPECT_EQ(ws.AmbienteCodigo(), 2);
    ws.SetAmbiente(taProducao);
    EXPECT_EQ(ws.AmbienteCodigo(), 1);

    // Zero and negative counts turn into 5, while 1 is already valid and is kept. The value 12
    // shows that 5 is a fallback and not an upper limit.
    for (auto [dado, lido] : {std::pair{0, 5}, {-3, 5}, {1, 1}, {12, 12}}) {
        ws.SetTentativas(dado);
        EXPECT_EQ(ws.Tentativas(), lido) << dado;
    }
    // The interval has a floor of 1000: 200 and 999 are raised to it, 1000 is the first value kept
    // as given, and 4500 passes unchanged.
    for (auto [dado, lido] : {std::pair{200u, 1000u}, {999u, 1000u}, {1000u, 1000u}, {4500u, 4500u}}) {
        ws.SetIntervaloTentativas(dado);
        EXPECT_EQ(ws.IntervaloTentativas(), lido) << dado;
    }

    TArquivosConf& arq = c.Arquivos();
    // The day and month flags are tied together. Turning the day on also turns the month on, and
    // turning the month off below takes the day with it, so a day without its month is not left
    // behind.
    arq.SetSepararPorDia(true);
    EXPECT_TRUE(arq.SepararPorMes());
    arq.SetSepararPorMes(false);
    EXPECT_FALSE(arq.SepararPorDia());

    TGeralConf& g = c.Geral();
    EXPECT_EQ(g.FormaEmissaoCodigo(), 1);
    g.SetFormaEmissao(teOffLine);
    EXPECT_EQ(g.FormaEmissaoCodigo(), 9);
    // A format with none of the markers would give an alert without content, so "abc" and the
    // empty text are replaced by the default. One marker such as %MSG% is enough for the text to
    // be kept as given.
    for (auto [dado, lido] : {std::pair<QString, QString>{"abc", TGeralConf::FormatoAlertaPadrao},
                              {"", TGeralConf::FormatoAlertaPadrao},
                              {"%MSG%", "%MSG%"},
                              {"[%TAG%] %DESCRICAO%", "[%TAG%] %DESCRICAO%"}}) {
        g.SetFormatoAlerta(dado);
        EXPECT_EQ(S(g.FormatoAlerta()), S(lido)) << S(dado);
    }

    // Serial numbers are often pasted with blanks and in lower case. The setter removes the inner
    // and outer blanks and raises the letters, so " 4a 3f 01 " becomes "4A3F01".
    c.Certificados().SetNumeroSerie(" 4a 3f 01 ");
    EXPECT_EQ(S(c.Certificados().NumeroSerie()), "4A3F01");
    c.Certificados().SetSenha("s3nh@");
    EXPECT_EQ(c.Certificados().Senha(), QByteArray("s3nh@"));
    // An empty password has to clear the stored one, not leave the earlier value in place.
    c.Certificados().SetSenha(QByteArray());
    EXPECT_TRUE(c.Certificados().Senha().isEmpty());
}

// The constructor throws for an owner that is not a document engine, but takes a null owner or a
// real engine. MensagemDe hands back the exception text, and "<nada>" is its answer when nothing
// was thrown.
TEST(Configuracoes, OwnerMustBeADocumentEngine) {
    TZOReComponent outro;
    EXPECT_EQ(S(MensagemDe([&] { TConfiguracoes c(&outro); })), "Owner de TConfiguracoes deve ser do tipo TZOReDFe");
    TZOReDFe dfe;
    EXPECT_EQ(S(MensagemDe([&] { TConfiguracoes c(&dfe); })), "<nada>");
    // The name given here becomes the document section of the INI file. A tree built with the
    // plain constructor has none, which changes what LerIni reads.
    auto nomeada = TConfiguracoes::CreateNomearSessao(nullptr, "NFe");
    EXPECT_EQ(S(nomeada->SessaoIni()), "NFe");
    EXPECT_EQ(S(dfe.Configuracoes().Geral().Name()), "GeralConf");
    EXPECT_EQ(S(dfe.Configuracoes().RespTec().Name()), "RespTecConf");
}

// One preset stands for three separate choices: cryptography, HTTP and XML signing. The test
// checks both directions, preset to libraries and libraries to preset, and that the engine's
// facade switches its classes at the same time.
TEST(Configuracoes, LibraryPresetsFollowTheThreeLibraries) {
    TZOReDFe dfe;
    TGeralConf& g = dfe.Configuracoes().Geral();
    TDFeSSL& ssl = dfe.SSL();

    g.SetSSLLib(libWinCrypt);
    EXPECT_EQ(g.SSLCryptLib(), cryWinCrypt);
    EXPECT_EQ(g.SSLHttpLib(), httpWinHttp);
    EXPECT_EQ(g.SSLXmlSignLib(), xsLibXml2);
    EXPECT_EQ(ssl.SSLCryptLib(), cryWinCrypt);
    EXPECT_EQ(S(ssl.SSLHttpClass().ClassName()), "TDFeHttpWinHttp");
    // Changing a single library breaks the match with the preset, so SSLLib answers libCustom.
    // Putting WinHttp back completes the same trio and libWinCrypt is recognised again, without
    // SetSSLLib being called.
    g.SetSSLHttpLib(httpWinINet);
    EXPECT_EQ(g.SSLLib(), libCustom);
    g.SetSSLHttpLib(httpWinHttp);
    EXPECT_EQ(g.SSLLib(), libWinCrypt);

    g.SetSSLLib(libOpenSSL);
    EXPECT_EQ(S(ssl.SSLCryptClass().ClassName()), "TDFeOpenSSL");
    EXPECT_EQ(S(ssl.SSLHttpClass().ClassName()), "TDFeHttpOpenSSL");
    EXPECT_EQ(S(ssl.SSLXmlSignClass().ClassName()), "TDFeSSLXmlSignLibXml2");
    g.SetSSLLib(libCustom);  // leaves the libraries alone
    EXPECT_EQ(g.SSLCryptLib(), cryOpenSSL);
    // The trio is still the one of libOpenSSL, yet the answer is libCustom: an explicit libCustom
    // is kept until a library setter runs.
    EXPECT_EQ(g.SSLLib(), libCustom);
    g.SetSSLXmlSignLib(xsNone);
    g.SetSSLCryptLib(cryNone);
    g.SetSSLHttpLib(httpNone);
    // With all three set to none, the preset is recognised as libNone. This is also the starting
    // point for the refusal below.
    EXPECT_EQ(g.SSLLib(), libNone);

    // What this build does not have is refused by the facade, and nothing is stored.
    EXPECT_EQ(S(MensagemDe([&] { g.SetSSLLib(libCapicom); })), "Suporte a libCapicom foi desativado por compilação");
    // The three libraries were none before the refused call, so finding cryNone here shows that
    // the exception left the configuration as it was.
    EXPECT_EQ(g.SSLCryptLib(), cryNone);
}

// The tree and the facade belong to the same engine. Each setter must pass its value on at once,
// since the facade is read here with no other call in between.
TEST(Configuracoes, SecuritySettingsReachTheFacade) {
    TZOReDFe dfe;
    TConfiguracoes& c = dfe.Configuracoes();
    TDFeSSL& ssl = dfe.SSL();
    c.WebServices().SetProxyHost("proxy.local");
    c.WebServices().SetProxyPort("3128");
    c.WebServices().SetProxyUser("u");
    c.WebServices().SetProxyPass("p");
    c.WebServices().SetTimeOut(12000);
    c.WebServices().SetTimeOutPorThread(true);
    c.WebServices().SetSSLType(LT_TLSv1_3);
    // The two size limits get different values, 1048576 for the response and 2097152 for the XML,
    // so a setter wired to the wrong limit would show.
    c.WebServices().SetTamanhoMaximoResposta(1 << 20);
    c.Geral().SetTamanhoMaximoXml(2 << 20);
    EXPECT_EQ(ssl.TamanhoMaximoResposta(), 1 << 20);
    EXPECT_EQ(ssl.TamanhoMaximoXml(), 2 << 20);
    EXPECT_EQ(S(ssl.ProxyHost()), "proxy.local");
    EXPECT_EQ(S(ssl.ProxyPort()), "3128");
    EXPECT_EQ(S(ssl.ProxyUser()), "u");
    EXPECT_EQ(S(ssl.ProxyPass()), "p");
    EXPECT_EQ(ssl.TimeOut(), 12000);
    EXPECT_TRUE(ssl.TimeOutPorThread());
    EXPECT_EQ(ssl.SSLType(), LT_TLSv1_3);

    c.Certificados().SetArquivoPFX("/c/empresa.pfx");
    EXPECT_EQ(S(ssl.ArquivoPFX()), "/c/empresa.pfx");
    c.Certificados().SetDadosPFX("pfx");
    EXPECT_EQ(ssl.DadosPFX(), QByteArray("pfx"));
    // The facade receives the corrected serial number, "AB01", and not the text as typed. It can
    // therefore be compared with the getter's value.
    c.Certificados().SetNumeroSerie("ab 01");
    EXPECT_EQ(S(ssl.NumeroSerie()), "AB01");
    c.Certificados().SetSenha("segredo");
    EXPECT_EQ(ssl.Senha(), QByteArray("segredo"));
}

// Default folders are worked out only for a tree owned by an engine; a loose tree answers empty.
// The expected paths lie under the test home, so the home is created and Paths is reset before any
// configuration exists.
TEST(Configuracoes, DefaultFoldersNeedAnOwner) {
    zunfo::test::TestHome home;
    Paths::Reset();
    TConfiguracoes solta(nullptr);
    EXPECT_TRUE(solta.Arquivos().PathSalvar().isEmpty());
    TZOReDFe dfe;
    TArquivosConf& arq = dfe.Configuracoes().Arquivos();
    EXPECT_EQ(S(arq.PathSalvar()), S(home.Path() + "/Docs/"));
    EXPECT_EQ(S(arq.PathSchemas()), S(home.Path() + "/Schemas/"));
    EXPECT_EQ(S(arq.IniServicos()), S(home.Path() + "/ZOReServicos.ini"));
    // Blanks around the path are trimmed and a closing separator is added, so "  /x/y " is stored
    // as "/x/y/" and a name can be appended directly.
    arq.SetPathSalvar("  /x/y ");
    EXPECT_EQ(S(arq.PathSalvar()), "/x/y/");
    Paths::Reset();
}

TEST(Configuracoes, DocumentFolders) {
    QTemporaryDir raiz;
    // The clock is fixed in July 2025 while the documents are dated March 2024. A folder of 202403
    // thus proves that the given date was used, and 202507 that today's was.
    zunfo::test::FakeClock relogio(QDateTime(QDate(2025, 7, 9), QTime(8, 0)));
    TNFCeTeste dfe;
    TArquivosConf& arq = dfe.Configuracoes().Arquivos();
    arq.SetPathSalvar(raiz.path());

    arq.SetSepararPorCNPJ(true);
    arq.SetSepararPorMes(true);
    const QDateTime marco(QDate(2024, 3, 10), QTime(9, 0));
    // The CNPJ arrives with its punctuation, but the folder carries only its digits:
    // 11.222.333/0001-81 gives 11222333000181. The month alone is written as year and month
    // together, 202403.
    const QString p = arq.GetPath(QString(), "NFCe", "11.222.333/0001-81", QString(), marco);
    EXPECT_EQ(S(Pasta(p)), S(raiz.path() + "/11222333000181/202403"));
    EXPECT_TRUE(QDir(p).exists());
    // The first GetPath filled the order list from the flags that were on, CNPJ before date.
    // ASSERT is needed because the next lines index the list.
    ASSERT_EQ(arq.OrdenacaoPath().Count(), 2);
    EXPECT_EQ(arq.OrdenacaoPath().GetItem(0).Item(), opCNPJ);
    EXPECT_EQ(arq.OrdenacaoPath().GetItem(1).Item(), opData);
    // The order is fixed by the first call: later flags no longer change it.
    arq.SetSepararPorModelo(true);
    EXPECT_EQ(S(Pasta(arq.GetPath(QString(), "NFCe", "11222333000181", QString(), marco))),
              S(raiz.path() + "/11222333000181/202403"));

    // Rows are filled by position, so the flags must stay in this order: year, month, day, model,
    // literal, IE. The esperado field is only the part that follows the temporary root.
    struct Caso {
        const char* descricao;
        bool ano, mes, dia, modelo, literal, ie;
        QString base, literalTexto, modeloDescr;
        QDateTime data;
        QString esperado;
    } casos[] = {
        {"ano, mes e dia", true, true, true, false, false, false, raiz.path(), "", "", marco, "/2024/03/10"},
        {"data vazia: hoje", false, true, false, false, false, false, raiz.path(), "", "", QDateTime(), "/202507"},
        {"modelo do motor", false, false, false, true, false, false, raiz.path(), "", "", marco, "/NFCe"},
        {"modelo dado", false, false, false, true, false, false, raiz.path(), "", "65", marco, "/65"},
        {"IE pelos digitos", false, false, false, false, false, true, raiz.path(), "", "", marco, "/110042490114"},
        {"literal", false, false, false, false, true, false, raiz.path(), "NFe", "", marco, "/NFe"},
        {"literal ja no fim da base", false, false, false, false, true, false, raiz.path() + "/NFe", "NFe", "", marco,
         "/NFe"},
    };
    // Every row needs its own engine, because the first GetPath fixes the folder order and would
    // carry it into the next row. The last row gives a base that already ends in the literal, and
    // "NFe" must not be added a second time.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        TNFCeTeste outro;
        TArquivosConf& a = outro.Configuracoes().Arquivos();
        // With year, month and day on, each gets its own level, 2024/03/10. With the month alone
        // there is a single level, 202507. Setting the day to false after the month leaves the
        // month on.
        a.SetSepararPorAno(c.ano);
        a.SetSepararPorMes(c.mes);
        a.SetSepararPorDia(c.dia);
        a.SetSepararPorModelo(c.modelo);
        a.SetAdicionarLiteral(c.literal);
        a.SetSepararPorIE(c.ie);
        EXPECT_EQ(S(Pasta(a.GetPath(c.base, c.literalTexto, QString(), "110.042.490.114", c.data, c.modeloDescr))),
                  S(raiz.path() + c.esperado));
    }

    // Downloads: the save folder, a folder of the name's letters and digits, then "Down".
    TNFCeTeste down;
    TArquivosConf& d = down.Configuracoes().Arquivos();
    d.SetPathSalvar(raiz.path());
    d.SetAdicionarLiteral(true);
    d.DownloadDFe().SetSepararPorNome(true);
    // Only plain letters and digits survive in the name folder. The accented letter is dropped,
    // not turned into its base letter, so "Zé & Filhos Ltda." gives "ZFilhosLtda".
    EXPECT_EQ(S(Pasta(d.GetPathDownload("Zé & Filhos Ltda.", "", "", marco))), S(raiz.path() + "/ZFilhosLtda/Down"));
    // No download folder was set, so the call above took the save folder and stored it in the
    // download settings.
    EXPECT_EQ(S(d.DownloadDFe().PathDownload()), S(raiz.path() + "/"));
    // The name is empty here, so no name folder appears even though SepararPorNome is on. Events
    // go under "Evento", in a folder with the literal of their type.
    EXPECT_EQ(S(Pasta(d.GetPathDownloadEvento(teCancelamento, "", "", "", marco))),
              S(raiz.path() + "/Evento/" + TipoEventoToLiteral(teCancelamento)));
}

// GetPath gets an empty CNPJ and has to take it from the certificate. The cryptography library,
// the PFX bytes and the password are therefore all set before the call.
TEST(Configuracoes, CnpjFolderFromTheLoadedCertificate) {
    QTemporaryDir raiz;
    TZOReDFe dfe;
    TConfiguracoes& c = dfe.Configuracoes();
    c.Geral().SetSSLCryptLib(cryOpenSSL);
    c.Certificados().SetDadosPFX(TestPKI::Instance().Pfx("empresa", TestPKI::kSenha));
    c.Certificados().SetSenha(TestPKI::kSenha);
    c.Arquivos().SetSepararPorCNPJ(true);
    EXPECT_EQ(S(Pasta(c.Arquivos().GetPath(raiz.path(), "", ""))), S(raiz.path() + "/" + TestPKI::kCNPJ));

    // No certificate configured: no CNPJ folder, and nothing is loaded.
    TZOReDFe sem;
    sem.Configuracoes().Arquivos().SetSepararPorCNPJ(true);
    // With the flag on but no CNPJ to be found, the level is left out and the result is the base
    // folder itself, without an error.
    EXPECT_EQ(S(Pasta(sem.Configuracoes().Arquivos().GetPath(raiz.path(), "", ""))), S(Pasta(raiz.path())));
}

namespace {

// Fills a tree with values away from the defaults, such as MG instead of SP and a timeout of 15000
// instead of 5000. A setting lost when saving, reading or copying then shows up as a difference.
// When a setting is added, it belongs here and in ConferirIgual.
void Preencher(TConfiguracoes& c, const QByteArray& pfx) {
    c.Geral().SetSSLLib(libOpenSSL);
    c.Geral().SetFormaEmissao(teOffLine);
    c.Geral().SetSalvar(false);
    c.Geral().SetExibirErroSchema(false);
    c.Geral().SetFormatoAlerta("%TAG%: %MSG%");
    c.Geral().SetRetirarAcentos(false);
    c.Geral().SetRetirarEspacos(false);
    c.Geral().SetIdentarXML(true);
    c.Geral().SetValidarDigest(false);
    c.Geral().SetTamanhoMaximoXml(3 << 20);
    TWebServicesConf& ws = c.WebServices();
    ws.SetUF("MG");
    ws.TimeZoneConf().SetModoDeteccao(tzManual);
    ws.TimeZoneConf().SetTimeZoneStr("-02:00");
    ws.SetProxyHost("proxy");
    ws.SetProxyPort("8080");
    ws.SetProxyUser("usuario");
    // The round-trip test searches the file for this exact text, as it does for the certificate
    // password and the CSRT. Changing one of them here without changing it there would leave that
    // search with nothing to find.
    ws.SetProxyPass("senha do proxy");
    ws.SetAmbiente(taProducao);
    ws.SetSalvar(true);
    ws.SetTimeOut(15000);
    ws.SetTimeOutPorThread(true);
    ws.SetVisualizar(true);
    ws.SetAjustaAguardaConsultaRet(true);
    ws.SetAguardarConsultaRet(3000);
    ws.SetIntervaloTentativas(2500);
    ws.SetTentativas(9);
    ws.SetSSLType(LT_TLSv1_3);
    // The blanks on both sides are deliberate: a reader that trims values would return ";" and
    // fail the comparison.
    ws.SetQuebradeLinha(" ; ");
    ws.SetTamanhoMaximoResposta(5 << 20);
    TCertificadosConf& cert = c.Certificados();
    cert.SetURLPFX("https://certs/empresa.pfx");
    cert.SetArquivoPFX("/certs/empresa.pfx");
    cert.SetDadosPFX(pfx);
    cert.SetSenha("senha do certificado");
    cert.SetNumeroSerie("4A3F01");
    cert.SetVerificarValidade(false);
    TArquivosConf& a = c.Arquivos();
    a.SetPathSalvar("/docs");
    a.SetPathSchemas("/schemas");
    a.SetIniServicos("/conf/servicos.ini");
    a.SetSalvar(false);
    a.SetAdicionarLiteral(true);
    a.SetSepararPorCNPJ(true);
    a.SetSepararPorIE(true);
    a.SetSepararPorModelo(true);
    a.SetSepararPorAno(true);
    // This also turns the month on, which is why SetSepararPorMes is not called although
    // ConferirIgual compares that flag.
    a.SetSepararPorDia(true);
    a.DownloadDFe().SetPathDownload("/down");
    a.DownloadDFe().SetSepararPorNome(true);
    c.RespTec().SetIdCSRT(2);
    c.RespTec().SetCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
}

// Compares two trees through their getters. EXPECT is used throughout, so one run reports every
// difference. The services table and the folder order are not compared here; the Assign test
// checks those itself.
void ConferirIgual(const TConfiguracoes& a, const TConfiguracoes& b) {
    EXPECT_EQ(a.Geral().SSLLib(), b.Geral().SSLLib());
    EXPECT_EQ(a.Geral().SSLCryptLib(), b.Geral().SSLCryptLib());
    EXPECT_EQ(a.Geral().FormaEmissao(), b.Geral().FormaEmissao());
    EXPECT_EQ(a.Geral().Salvar(), b.Geral().Salvar());
    EXPECT_EQ(a.Geral().ExibirErroSchema(), b.Geral().ExibirErroSchema());
    EXPECT_EQ(S(a.Geral().FormatoAlerta()), S(b.Geral().FormatoAlerta()));
    EXPECT_EQ(a.Geral().RetirarAcentos(), b.Geral().RetirarAcentos());
    EXPECT_EQ(a.Geral().IdentarXML(), b.Geral().IdentarXML());
    EXPECT_EQ(a.Geral().ValidarDigest(), b.Geral().ValidarDigest());
    EXPECT_EQ(a.Geral().TamanhoMaximoXml(), b.Geral().TamanhoMaximoXml());
    const TWebServicesConf &wa = a.WebServices(), &wb = b.WebServices();
    EXPECT_EQ(S(wa.UF()), S(wb.UF()));
    EXPECT_EQ(wa.UFCodigo(), wb.UFCodigo());
    EXPECT_EQ(wa.TimeZoneConf().ModoDeteccao(), wb.TimeZoneConf().ModoDeteccao());
    EXPECT_EQ(S(wa.TimeZoneConf().TimeZoneStr()), S(wb.TimeZoneConf().TimeZoneStr()));
    EXPECT_EQ(S(wa.ProxyHost()), S(wb.ProxyHost()));
    EXPECT_EQ(S(wa.ProxyPort()), S(wb.ProxyPort()));
    EXPECT_EQ(S(wa.ProxyUser()), S(wb.ProxyUser()));
    EXPECT_EQ(S(wa.ProxyPass()), S(wb.ProxyPass()));
    EXPECT_EQ(wa.Ambiente(), wb.Ambiente());
    EXPECT_EQ(wa.Salvar(), wb.Salvar());
    EXPECT_EQ(wa.TimeOut(), wb.TimeOut());
    EXPECT_EQ(wa.TimeOutPorThread(), wb.TimeOutPorThread());
    EXPECT_EQ(wa.Visualizar(), wb.Visualizar());
    EXPECT_EQ(wa.AjustaAguardaConsultaRet(), wb.AjustaAguardaConsultaRet());
    EXPECT_EQ(wa.AguardarConsultaRet(), wb.AguardarConsultaRet());
    EXPECT_EQ(wa.IntervaloTentativas(), wb.IntervaloTentativas());
    EXPECT_EQ(wa.Tentativas(), wb.Tentativas());
    EXPECT_EQ(wa.SSLType(), wb.SSLType());
    EXPECT_EQ(S(wa.QuebradeLinha()), S(wb.QuebradeLinha()));
    EXPECT_EQ(wa.TamanhoMaximoResposta(), wb.TamanhoMaximoResposta());
    const TCertificadosConf &ca = a.Certificados(), &cb = b.Certificados();
    EXPECT_EQ(S(ca.URLPFX()), S(cb.URLPFX()));
    EXPECT_EQ(S(ca.ArquivoPFX()), S(cb.ArquivoPFX()));
    EXPECT_EQ(ca.DadosPFX(), cb.DadosPFX());
    EXPECT_EQ(ca.Senha(), cb.Senha());
    EXPECT_EQ(S(ca.NumeroSerie()), S(cb.NumeroSerie()));
    EXPECT_EQ(ca.VerificarValidade(), cb.VerificarValidade());
    const TArquivosConf &aa = a.Arquivos(), &ab = b.Arquivos();
    EXPECT_EQ(S(aa.PathSalvar()), S(ab.PathSalvar()));
    EXPECT_EQ(S(aa.PathSchemas()), S(ab.PathSchemas()));
    EXPECT_EQ(S(aa.IniServicos()), S(ab.IniServicos()));
    EXPECT_EQ(aa.Salvar(), ab.Salvar());
    EXPECT_EQ(aa.AdicionarLiteral(), ab.AdicionarLiteral());
    EXPECT_EQ(aa.SepararPorCNPJ(), ab.SepararPorCNPJ());
    EXPECT_EQ(aa.SepararPorIE(), ab.SepararPorIE());
    EXPECT_EQ(aa.SepararPorModelo(), ab.SepararPorModelo());
    EXPECT_EQ(aa.SepararPorAno(), ab.SepararPorAno());
    EXPECT_EQ(aa.SepararPorMes(), ab.SepararPorMes());
    EXPECT_EQ(aa.SepararPorDia(), ab.SepararPorDia());
    EXPECT_EQ(S(aa.DownloadDFe().PathDownload()), S(ab.DownloadDFe().PathDownload()));
    EXPECT_EQ(aa.DownloadDFe().SepararPorNome(), ab.DownloadDFe().SepararPorNome());
    EXPECT_EQ(a.RespTec().IdCSRT(), b.RespTec().IdCSRT());
    EXPECT_EQ(S(a.RespTec().CSRT()), S(b.RespTec().CSRT()));
}

}  // namespace

// Saves a filled tree, looks at the raw file and loads it into a fresh tree. Both halves matter:
// the secrets must be unreadable in the file and still come back unchanged.
TEST(ConfiguracoesIni, RoundTripKeepsSecretsOutOfTheFile) {
    zunfo::test::TestHome home;
    Paths::Reset();
    const QByteArray pfx = TestPKI::Instance().Pfx("empresa", TestPKI::kSenha);
    // Guards the test data: a shorter PFX would no longer exercise a long value, and the round
    // trip would pass without proving anything about it.
    ASSERT_GT(pfx.toBase64().size(), 2047);  // longer than a Windows INI value
    for (const QByteArray& chave : {QByteArray(), QByteArray("chave-extra")}) {
        SCOPED_TRACE(chave.isEmpty() ? "sem ChaveCryptINI" : "com ChaveCryptINI");
        auto origem = TConfiguracoes::CreateNomearSessao(nullptr, "NFe");
        origem->SetChaveCryptINI(chave);
        Preencher(*origem, pfx);
        const QString arquivo = home.File("dfe.ini");
        TZOReMemIniFile gravado(arquivo);
        origem->GravarIni(gravado);
        // GravarIni only fills the INI object in memory. UpdateFile writes it to disk, so it has
        // to come before the file is read.
        gravado.UpdateFile();

        const QByteArray texto = home.Read("dfe.ini");
        for (const QByteArray& segredo : {QByteArray("senha do certificado"), QByteArray("senha do proxy"),
                                          QByteArray("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO")}) {
            EXPECT_FALSE(texto.contains(segredo)) << segredo.constData();
            // Base64 alone hides nothing, so the encoded form of each secret must be absent as
            // well as the plain one.
            EXPECT_FALSE(texto.contains(segredo.toBase64())) << segredo.constData();
        }
        EXPECT_TRUE(texto.contains("[NFe]"));
        EXPECT_TRUE(texto.contains("SSLCryptLib=1"));

        auto lido = TConfiguracoes::CreateNomearSessao(nullptr, "NFe");
        // The reader needs the same key and the same section name as the writer, and the key must
        // be in place before LerIni, which deciphers the secrets with it.
        lido->SetChaveCryptINI(chave);
        lido->LerIni(TZOReMemIniFile(arquivo));
        ConferirIgual(*origem, *lido);
        // The second pass uses the same file name, so the file is removed to keep values of the
        // first pass from being read as its own.
        QFile::remove(arquivo);
    }
    Paths::Reset();
}

TEST(ConfiguracoesIni, EarlierFormsAndBadValues) {
    // Passwords written by earlier versions: Base64 of the bytes scrambled with the INI key;
    // without one, the certificate's in Base64 alone and the proxy's scrambled with its host.
    struct Caso {
        // The key goes to SetChaveCryptINI. The other two fields hold the password bytes as they
        // were before Base64, which is applied when the INI lines are built.
        QByteArray chave, certificado, proxy;
    } casos[] = {
        {"k1", EmbaralharSenha("pw-cert", "k1"), EmbaralharSenha("pw-proxy", "k1")},
        {QByteArray(), QByteArray("pw-cert"), EmbaralharSenha("pw-proxy", "host.proxy")},
    };
    TZOReMemIniFile ini;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.chave.constData());
        // Servidor must match the host used to scramble the proxy password in the second row,
        // since without a key the host takes its place. The CSRT is stored in clear and must be
        // accepted as it is.
        ini.SetStrings({"[DFe]", "Senha=" + QString::fromLatin1(caso.certificado.toBase64()), "[Proxy]",
                        "Servidor=host.proxy", "Senha=" + QString::fromLatin1(caso.proxy.toBase64()), "[NFe]",
                        "CSRT=CODIGO-EM-CLARO"});
        auto c = TConfiguracoes::CreateNomearSessao(nullptr, "NFe");
        c->SetChaveCryptINI(caso.chave);
        // Old content is put in first, so that the empty result checked below can only come from
        // LerIni.
        c->Certificados().SetDadosPFX("antigo");
        c->LerIni(ini);
        EXPECT_EQ(c->Certificados().Senha(), QByteArray("pw-cert"));
        EXPECT_EQ(S(c->WebServices().ProxyPass()), "pw-proxy");
        EXPECT_EQ(S(c->RespTec().CSRT()), "CODIGO-EM-CLARO");
        EXPECT_TRUE(c->Certificados().DadosPFX().isEmpty());  // a missing key clears it
    }

    // Without a document section only the shared sections are read.
    TConfiguracoes semSessao(nullptr);
    // The INI object still holds the lines of the last row, including a CSRT under [NFe]. The tree
    // has no section name, so that value must not reach it.
    semSessao.LerIni(ini);
    EXPECT_EQ(S(semSessao.RespTec().CSRT()), "");

    TZOReMemIniFile ruim;
    ruim.SetStrings({"[NFe]", "Ambiente=5", "Timeout=1"});
    auto d = TConfiguracoes::CreateNomearSessao(nullptr, "NFe");
    // The error message begins with the offending value, and the exception leaves LerIni at that
    // point. The timeout therefore keeps its default of 5000 instead of taking the 1 from the
    // file.
    EXPECT_EQ(S(MensagemDe([&] { d->LerIni(ruim); })), "5não é valor válido para Ambiente");
    EXPECT_EQ(d->WebServices().TimeOut(), 5000);  // nothing after it is read
}

// Copies a loose tree into one owned by an engine. Besides the plain values, this covers the
// services table, the folder order and the passing on of settings to the target's facade.
TEST(Configuracoes, AssignCopiesTheTree) {
    auto origem = TConfiguracoes::CreateNomearSessao(nullptr, "NFe");
    Preencher(*origem, "pfx");
    origem->WebServices().SetParams({"[NFe_SP_H]", "X=1"});
    // The model comes before the CNPJ here, unlike the order a first GetPath would build from
    // flags by itself, so the copied list must keep its sequence.
    origem->Arquivos().OrdenacaoPath().Add().SetItem(opModelo);
    origem->Arquivos().OrdenacaoPath().Add().SetItem(opCNPJ);
    // This text has no marker, so the source already holds the default format, and the default is
    // what the copy is expected to show.
    origem->Geral().SetFormatoAlerta("sem marcas");

    TZOReDFe dfe;
    TConfiguracoes& destino = dfe.Configuracoes();
    destino.Assign(*origem);
    ConferirIgual(*origem, destino);
    EXPECT_EQ(S(destino.Geral().FormatoAlerta()), S(TGeralConf::FormatoAlertaPadrao));
    EXPECT_EQ(destino.WebServices().Params(), QStringList({"[NFe_SP_H]", "X=1"}));
    ASSERT_EQ(destino.Arquivos().OrdenacaoPath().Count(), 2);
    EXPECT_EQ(destino.Arquivos().OrdenacaoPath().GetItem(1).Item(), opCNPJ);
    // Copied through the setters: the facade has them too.
    EXPECT_EQ(S(dfe.SSL().ProxyHost()), "proxy");
    EXPECT_EQ(dfe.SSL().Senha(), QByteArray("senha do certificado"));
    EXPECT_EQ(S(dfe.SSL().SSLXmlSignClass().ClassName()), "TDFeSSLXmlSignLibXml2");
}

TEST(Configuracoes, ServicesTableSources) {
    QTemporaryDir dir;
    TConfiguracoes c(nullptr);
    // A named file that does not exist is an error for this method, and the message carries the
    // full path.
    EXPECT_EQ(S(MensagemDe([&] { c.LerParams(dir.filePath("nao.ini")); })),
              S("Arquivo de Parâmetro não encontrado: " + dir.filePath("nao.ini")));
    QFile f(dir.filePath("params.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The lines end in CR LF and the file is not opened in text mode, so both bytes reach the
    // disk. The comparison below then proves that no CR is left at the end of a value.
    f.write("[NFe_SP_H]\r\nNfeStatusServico_4.00=https://h/ws\r\n");
    // Closing writes out the buffered text; LerParams opens the file by name and could otherwise
    // find it empty.
    f.close();
    c.LerParams(f.fileName());
    EXPECT_EQ(c.WebServices().Params().value(1), QStringLiteral("NfeStatusServico_4.00=https://h/ws"));

    // The services file named by IniServicos; without it, the program's built-in table.
    c.WebServices().SetParams({});
    c.Arquivos().SetIniServicos(f.fileName());
    // This LerParams takes no file name: it uses the one in IniServicos. The table was emptied
    // just before, so its first line can only come from this call.
    c.WebServices().LerParams();
    EXPECT_EQ(c.WebServices().Params().value(0), QStringLiteral("[NFe_SP_H]"));
    c.Arquivos().SetIniServicos(dir.filePath("ausente.ini"));
    // Here a missing services file is not itself the error, since the built-in table is tried
    // next. The test program carries no such table, so the message names the table and not the
    // file.
    EXPECT_EQ(S(MensagemDe([&] { c.WebServices().LerParams(); })),
              "Tabela de serviços \"ZOReServicos\" não encontrada no programa");
}
