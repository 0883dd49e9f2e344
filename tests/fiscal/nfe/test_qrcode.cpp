// The NFC-e QR code of every layout against the published layouts, with the hashes and the
// signature computed by the openssl command line; the consumer query address; the contingency
// data key; the services table over the 27 states; the NF-e settings.
#include "support_motor.h"

#include "core/uPaths.h"
#include "fiscal/base/uZOReMemIni.h"
#include "support/MensagemErro.h"
#include "support/TestPKI.h"

#include <QFile>

using namespace zunfo;
using namespace zunfo::testes;
using zunfo::test::RunOpenSSL;
using zunfo::test::TestPKI;

namespace {

// The two keys differ in a single digit, the 35th: 1 is normal emission and 9 is offline
// contingency. Nothing else in the prepared documents tells the two apart, so this digit alone
// makes the engine pick the online or the offline layout.
const QString kChave = QStringLiteral("35240511222333000181650010000000011000000010");
const QString kChaveOffline = QStringLiteral("35240511222333000181650010000000019000000010");
// The QR code carries the hexadecimal of this Base64 text as it stands, not of the bytes it
// encodes: the first characters "Zm9" become 5a6d39.
const QString kDigest = QStringLiteral("Zm9vYmFyL2Jhcj0+");
const QString kBaseSP = QStringLiteral(
    "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx");

// SHA-1 by the command line, upper-case hexadecimal.
QString Sha1(const QString& texto) {
    // openssl prints a label, a space and the hash. Cutting after the last space works whatever
    // the label looks like, and trimmed() drops the line end. The exit code is not asked for
    // (nullptr): a failed run gives a text that does not match the expected hash.
    const QString saida = QString::fromLatin1(RunOpenSSL({"dgst", "-sha1"}, TestPKI::Instance().Dir(), nullptr,
                                                         texto.toLatin1()));
    return saida.mid(saida.lastIndexOf(QLatin1Char(' ')) + 1).trimmed().toUpper();
}

// toHex() gives small letters. The Rio de Janeiro case needs capitals and converts the result
// itself.
QString Hexa(const QString& texto) { return QString::fromLatin1(texto.toLatin1().toHex()); }

// Fills just what the QR code reads. The amounts are chosen for their formatting: 59.9 must gain
// its second decimal (59.90), and 7.185 must round up to 7.19. The emission form is left alone, so
// the key passed in decides between online and offline.
void Preparar(TNFe& d, const QString& chave, int cUF) {
    d.infNFe.ID = QStringLiteral("NFe") + chave;
    d.Ide.cUF = cUF;
    d.Ide.tpAmb = taHomologacao;
    d.Ide.dEmi = kEmissao;
    d.Dest.CNPJCPF = QString::fromLatin1(kCPFConsumidor);
    d.signature.DigestValue = kDigest;
    d.Total.ICMSTot.vNF = C("59.9");
    d.Total.ICMSTot.vICMS = C("7.185");
}

}  // namespace

// The second form, from explicit fields, of the same document.
QString QRCodeDosCampos(TMotorNFe& m, const TNFe& d) {
    // The recipient's document is wrapped in spaces on purpose: the expected texts hold the bare
    // number, so the engine has to trim it. The ID goes in with its "NFe" prefix, which must not
    // show in the address either.
    return m.nfe.GetURLQRCode(d.Ide.cUF, d.Ide.tpAmb, d.infNFe.ID, QStringLiteral(" ") + d.Dest.CNPJCPF + QStringLiteral(" "),
                              d.Ide.dEmi, d.Total.ICMSTot.vNF, d.Total.ICMSTot.vICMS, d.signature.DigestValue,
                              d.infNFe.Versao);
}

// Each expected address is built by hand from the same pieces as its hash, so a wrong separator,
// order or letter case in the engine shows as a plain text difference.
TEST(QRCodeNFCe, TextsOfEveryVersionMatchThePublishedLayout) {
    const QString dhEmi = QStringLiteral("2024-05-10T14:03:27-03:00");
    // The CSC is joined to the end of the hashed text with no separator. It must not appear in the
    // address itself, which shows only its id: 000001 in version 1, and 1 without the zeros in
    // versions 2 and 3.
    const QString csc = QString::fromLatin1(kCSCTeste);
    // This start is used twice, in the address and in the hashed text, because version 1 hashes
    // the whole query up to the CSC id. The date that follows is the hexadecimal of dhEmi, time
    // zone included.
    const QString v1 = QStringLiteral("chNFe=") + kChave + QStringLiteral("&nVersao=100&tpAmb=2&cDest=12345678909&dhEmi=");
    const QString v1fim = QStringLiteral("&vNF=59.90&vICMS=7.19&digVal=");
    // An empty esperado skips the check of the document form, and an empty dosCampos means both
    // forms must give the same text. The offline version 3 case leaves esperado empty because that
    // form ends in a signature, which has a test of its own below.
    struct Caso {
        const char* nome;
        TpcnVersaoQrCode versao;
        QString chave;
        int cUF;
        QString esperado;
        QString dosCampos = {};  // the explicit-field form, when it differs
    } casos[] = {
        {"version 1, Sao Paulo: small hexadecimal, capital hash", veqr100, kChave, 35,
         kBaseSP + "?" + v1 + Hexa(dhEmi) + v1fim + Hexa(kDigest) + "&cIdToken=000001&cHashQRCode=" +
             Sha1(v1 + Hexa(dhEmi) + v1fim + Hexa(kDigest) + "&cIdToken=000001" + csc)},
        {"version 1, Rio de Janeiro: capital hexadecimal", veqr100, "33" + kChave.mid(2), 33,
         "https://consultadfe.fazenda.rj.gov.br/consultaNFCe/QRCode?chNFe=33" + kChave.mid(2) +
             "&nVersao=100&tpAmb=2&cDest=12345678909&dhEmi=" + Hexa(dhEmi).toUpper() + v1fim +
             Hexa(kDigest).toUpper() + "&cIdToken=000001&cHashQRCode=" +
             Sha1("chNFe=33" + kChave.mid(2) + "&nVersao=100&tpAmb=2&cDest=12345678909&dhEmi=" + Hexa(dhEmi).toUpper() +
                  v1fim + Hexa(kDigest).toUpper() + "&cIdToken=000001" + csc)},
        {"version 2 online", veqr200, kChave, 35,
         kBaseSP + "?p=" + kChave + "|2|2|1|" + Sha1(kChave + "|2|2|" + "1" + csc)},
        {"version 2 offline: day, total and digest", veqr200, kChaveOffline, 35,
         kBaseSP + "?p=" + kChaveOffline + "|2|2|10|59.90|" + Hexa(kDigest) + "|1|" +
             Sha1(kChaveOffline + "|2|2|10|59.90|" + Hexa(kDigest) + "|1" + csc)},
        {"version 3 online: no hash; from fields, the layout of version 2 with its digit", veqr300, kChave, 35,
         kBaseSP + "?p=" + kChave + "|3|2", kBaseSP + "?p=" + kChave + "|3|2|1|" + Sha1(kChave + "|3|2|" + "1" + csc)},
        {"version 3 offline from fields: day, total and digest, hashed", veqr300, kChaveOffline, 35, QString(),
         kBaseSP + "?p=" + kChaveOffline + "|3|2|10|59.90|" + Hexa(kDigest) + "|1|" +
             Sha1(kChaveOffline + "|3|2|10|59.90|" + Hexa(kDigest) + "|1" + csc)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new engine for each case keeps the QR code version and the notes of one case out of
        // the next.
        TMotorNFe m;
        m.Conf().Geral().SetVersaoQRCode(c.versao);
        NotaFiscal& n = m.NovaNota();
        Preparar(n.NFe(), c.chave, c.cUF);
        if (!c.esperado.isEmpty()) {
            EXPECT_EQ(m.nfe.GetURLQRCode(n.NFe()), c.esperado);
        }
        EXPECT_EQ(QRCodeDosCampos(m, n.NFe()), c.dosCampos.isEmpty() ? c.esperado : c.dosCampos);
    }
}

TEST(QRCodeNFCe, AnAddressThatAlreadyEndsInTheParameterIsNotGivenASecondOne) {
    TMotorNFe m;
    // The entry replaces the built-in address for Sao Paulo (SP) in the test environment (H). It
    // already ends in "?p=", so adding the parameter blindly would give "?p=?p=".
    m.Conf().WebServices().SetParams({"[NFCe_SP_H]", "URL-QRCode_2.00=https://qr.exemplo/consulta?p="});
    NotaFiscal& n = m.NovaNota();
    Preparar(n.NFe(), kChave, 35);
    const QString qr = m.nfe.GetURLQRCode(n.NFe());
    EXPECT_TRUE(qr.startsWith("https://qr.exemplo/consulta?p=" + kChave + "|2|2|1|")) << qr.toStdString();
    EXPECT_EQ(qr.count("?p="), 1);
}

TEST(QRCodeNFCe, VersionThreeOfflineIsSignedWithTheCertificate) {
    TMotorNFe m;
    m.Conf().Geral().SetVersaoQRCode(veqr300);
    // With the CSC empty, versions 1 and 2 would raise an error here, so getting an address at all
    // shows that the signed form does not ask for it.
    m.Conf().Geral().SetCSC(QString());  // version 3 does not use it
    NotaFiscal& n = m.NovaNota();
    Preparar(n.NFe(), kChaveOffline, 35);
    const QString qr = m.nfe.GetURLQRCode(n.NFe());
    // This is the exact text that is signed: key, version 3, environment 2, day 10, total,
    // recipient kind 2 (a person, by CPF) and the CPF. The bar before the signature is not part of
    // it.
    const QString dados = kChaveOffline + "|3|2|10|59.90|2|12345678909";
    ASSERT_TRUE(qr.startsWith(kBaseSP + "?p=" + dados + "|")) << qr.toStdString();
    // Base64 has no bar in its alphabet, so whatever follows the last bar is the whole signature.
    const QByteArray assinatura = QByteArray::fromBase64(qr.mid(qr.lastIndexOf('|') + 1).toLatin1());

    TestPKI& pki = TestPKI::Instance();
    const QString dir = pki.Dir();
    // openssl verifies with a bare public key, so it is first taken out of the company
    // certificate. This also proves that the signature came from that certificate's private key.
    QFile pub(pki.Path("qr-empresa.pub"));
    ASSERT_TRUE(pub.open(QIODevice::WriteOnly));
    pub.write(RunOpenSSL({"x509", "-in", "empresa.crt", "-pubkey", "-noout"}, dir));
    pub.close();
    QFile sig(pki.Path("qr.sig")), dat(pki.Path("qr.dat"));
    ASSERT_TRUE(sig.open(QIODevice::WriteOnly) && dat.open(QIODevice::WriteOnly));
    sig.write(assinatura);
    dat.write(dados.toLatin1());
    // Closing writes out the buffered bytes. Without it openssl, a separate process, could read
    // empty or partial files.
    sig.close();
    dat.close();
    // Starting from -1 makes the check fail if the exit code is never filled in.
    int rc = -1;
    const QByteArray saida =
        RunOpenSSL({"dgst", "-sha1", "-verify", "qr-empresa.pub", "-signature", "qr.sig", "qr.dat"}, dir, &rc);
    EXPECT_EQ(rc, 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains("Verified OK"));

    // Recipient kinds: a company, someone abroad.
    n.NFe().Dest.CNPJCPF = QString::fromLatin1(kCNPJDestinatario);
    // Only the document changes between these calls, and the kind digit follows it: 14 digits give
    // 1, where the CPF above gave 2.
    EXPECT_TRUE(m.nfe.GetURLQRCode(n.NFe()).contains("|59.90|1|19131243000197|"));
    // The CNPJ is emptied so that the foreign id is the only identification left. Its surrounding
    // spaces must not reach the address.
    n.NFe().Dest.CNPJCPF.clear();
    n.NFe().Dest.idEstrangeiro = QStringLiteral(" P12345 ");
    EXPECT_TRUE(m.nfe.GetURLQRCode(n.NFe()).contains("|59.90|3|P12345|"));
}

TEST(QRCodeNFCe, VersionsOneAndTwoNeedTheCSCAndItsId) {
    struct Caso {
        TpcnVersaoQrCode versao;
        const char* id;
        const char* csc;
        const char* erro;
    } casos[] = {
        {veqr200, "1", "", "QR-Code da NFC-e: o CSC não está configurado"},
        {veqr100, "1", "", "QR-Code da NFC-e: o CSC não está configurado"},
        {veqr200, "", "ABC", "QR-Code da NFC-e: o identificador do CSC (IdCSC) não está configurado"},
        {veqr100, "abc", "ABC", "QR-Code da NFC-e: o identificador do CSC (IdCSC) não está configurado"},
    };
    // The id "abc" counts as missing because the setter keeps no digit of it and stores 000000,
    // the same as having no id.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.erro);
        TMotorNFe m;
        m.Conf().Geral().SetVersaoQRCode(c.versao);
        m.Conf().Geral().SetIdCSC(QString::fromLatin1(c.id));
        m.Conf().Geral().SetCSC(QString::fromLatin1(c.csc));
        NotaFiscal& n = m.NovaNota();
        Preparar(n.NFe(), kChave, 35);
        EXPECT_EQ(test::MensagemDe([&] { m.nfe.GetURLQRCode(n.NFe()); }), QString::fromUtf8(c.erro));
        // The form from explicit fields must refuse with the same message, so neither entry point
        // gets round the check.
        EXPECT_EQ(test::MensagemDe([&] { QRCodeDosCampos(m, n.NFe()); }), QString::fromUtf8(c.erro));
        // Signing such an NFC-e stops before anything is saved.
        EXPECT_EQ(test::MensagemDe([&] { n.Assinar(); }), QString::fromUtf8(c.erro));
        EXPECT_FALSE(QFileInfo::exists(m.pasta.filePath(n.NumID() + "-nfe.xml")));
    }
}

TEST(QRCodeNFCe, VersionAdjustmentAndConsultationAddress) {
    struct Caso {
        TpcnVersaoQrCode pedida;
        TpcnVersaoDF layout;
        TpcnVersaoQrCode esperada;
    } casos[] = {
        {veqr000, ve400, veqr100}, {veqr100, ve400, veqr100}, {veqr200, ve400, veqr200},
        {veqr300, ve400, veqr300}, {veqr300, ve310, veqr000}, {veqr200, ve300, veqr000},
    };
    // Layout 4.00 raises "no version" to version 1 and leaves the others as asked. The older
    // layouts bring every version tried here down to veqr000, even version 3.
    for (const Caso& c : casos)
        EXPECT_EQ(TZOReNFe::AjustarVersaoQRCode(c.pedida, c.layout), c.esperada)
            << static_cast<int>(c.pedida) << "/" << static_cast<int>(c.layout);

    TMotorNFe m;
    EXPECT_EQ(m.nfe.GetURLConsultaNFCe(35, taProducao, 4.0), "https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica");
    // This address has no scheme: the table's text must come back as it is written, with nothing
    // put in front.
    EXPECT_EQ(m.nfe.GetURLConsultaNFCe(43, taHomologacao, 4.0), "www.sefaz.rs.gov.br/nfce/consulta");
    m.Conf().WebServices().SetParams({"[NFCe_PR_P]", "URL-ConsultaNFCe=antiga", "URL-ConsultaNFCe_2.00=nova"});
    TMotorNFe t;
    // Both entries sit in the same section, reached by state 41 (PR) and production (P), so the
    // returned word tells which of the two names was looked up.
    t.Conf().WebServices().SetParams({"[NFCe_PR_P]", "URL-ConsultaNFCe=antiga", "URL-ConsultaNFCe_2.00=nova"});
    t.Conf().Geral().SetVersaoQRCode(veqr300);
    EXPECT_EQ(t.nfe.GetURLConsultaNFCe(41, taProducao, 4.0), "nova");    // version 3 reads 2.00
    EXPECT_EQ(t.nfe.GetURLConsultaNFCe(41, taProducao, 3.10), "antiga");  // older layout: no version
}

TEST(ChaveContingencia, DigitsOfTheContingencyDataKey) {
    // The key joins state, emission form, document on 14 digits, total in cents on 14, a flag for
    // ICMS and one for ST (1 present, 2 absent), the day and a check digit. The first case reads
    // 99, 5, fourteen zeros, 00000000123450, 2, 2, 10, 3.
    struct Caso {
        const char* nome;
        const char* uf;
        int cMun;
        TTipoNFe tpNF;
        TZOReTipoEmissao tpEmis;
        const char* doc;
        const char* vNF;
        const char* vICMS;
        const char* vST;
        int dia;
        const char* esperado;
    } casos[] = {
        {"abroad, FS-DA, 1234.5", "EX", 9999999, tnSaida, teFSDA, "", "1234.5", "0", "0", 10,
         "995000000000000000000000012345022103"},
        {"to Rio de Janeiro, normal form, half cent to the even cent", "RJ", 3304557, tnSaida, teNormal,
         "19131243000197", "0.125", "0.01", "0", 10, "330191312430001970000000000001212103"},
        {"entry: the issuer's city, SVC-AN, check digit 0", "RJ", 3304557, tnEntrada, teSVCAN, "12345678909",
         "0.145", "0", "3", 3, "356000123456789090000000000001421030"},
        {"no city code: check digit 0", "RJ", 0, tnSaida, teNormal, "12345678909", "1", "0", "0", 10,
         "0000123456789090000000000010022100"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe d;
        d.Dest.EnderDest.UF = QString::fromLatin1(c.uf);
        d.Dest.EnderDest.cMun = c.cMun;
        // The issuer's city is in Sao Paulo while the recipients are elsewhere, so the first two
        // digits show whose city was used: 35 for the entry case, 33 for the sale to Rio de
        // Janeiro.
        d.Emit.EnderEmit.cMun = 3550308;
        d.Ide.tpNF = c.tpNF;
        d.Ide.tpEmis = c.tpEmis;
        d.Dest.CNPJCPF = QString::fromLatin1(c.doc);
        // Half cents go to the even cent here: 0.125 gives 12 and 0.145 gives 14. The QR code
        // rounds differently, taking 7.185 to 7.19.
        d.Total.ICMSTot.vNF = C(c.vNF);
        d.Total.ICMSTot.vICMS = C(c.vICMS);
        d.Total.ICMSTot.vST = C(c.vST);
        d.Ide.dEmi = QDateTime(QDate(2024, 5, c.dia), QTime(12, 0));
        // The check digit is modulo 11 with weights 2 to 9 from the right. In the entry case the
        // weighted sum is 396, a multiple of 11, so the digit is 0. In the first it is 195,
        // remainder 8, so the digit is 3.
        EXPECT_EQ(TZOReNFe::GerarChaveContingencia(d), QString::fromLatin1(c.esperado));
    }
}

TEST(TabelaDeServicos, EveryStateModelAndEnvironmentResolves) {
    const char* ufs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                         "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    const char* servicos[] = {"NfeAutorizacao",       "NFeRetAutorizacao", "NfeConsultaProtocolo",
                              "NfeStatusServico",     "NfeInutilizacao",   "RecepcaoEvento"};
    TMotorNFe m;
    for (const char* modelo : {"NFe", "NFCe"})
        for (TZOReTipoAmbiente amb : {taProducao, taHomologacao})
            for (const char* uf : ufs) {
                for (const char* s : servicos) {
                    SCOPED_TRACE(std::string(modelo) + " " + uf + " " + s + (amb == taProducao ? " P" : " H"));
                    // The version goes in as the one wanted and comes back as the one served, so
                    // it is set again on each pass. Otherwise the 1.0 left by the events would be
                    // the version asked for next.
                    double versao = 4.0;
                    QString url;
                    m.nfe.LerServicoDeParams(modelo, uf, amb, s, versao, url);
                    EXPECT_TRUE(url.startsWith("https://")) << url.toStdString();
                    // Events are served in the version of their schema.
                    EXPECT_EQ(versao, QString::fromLatin1(s) == "RecepcaoEvento" ? 1.0 : 4.0);
                }
                // Only the NFC-e has consumer addresses. Version 0.0 is tried too, so the lookup
                // has to find an address for each state even when no version is given.
                if (QString::fromLatin1(modelo) == "NFCe")
                    for (const char* s : {"URL-QRCode", "URL-ConsultaNFCe"})
                        for (double v : {0.0, 1.0, 2.0, 3.0}) {
                            SCOPED_TRACE(std::string(uf) + " " + s);
                            EXPECT_FALSE(m.nfe.LerURLDeParams(modelo, uf, amb, s, v).isEmpty());
                        }
            }

    // The redirections: the virtual services of the states that have none of their own.
    struct Caso {
        const char* modelo;
        const char* uf;
        const char* host;
    } casos[] = {
        {"NFe", "AC", "nfe-homologacao.svrs.rs.gov.br"}, {"NFe", "MA", "hom.sefazvirtual.fazenda.gov.br"},
        {"NFe", "BA", "hnfe.sefaz.ba.gov.br"},           {"NFCe", "BA", "nfce-homologacao.svrs.rs.gov.br"},
        {"NFCe", "PE", "nfce-homologacao.svrs.rs.gov.br"}, {"NFe", "PE", "nfehomolog.sefaz.pe.gov.br"},
        {"NFCe", "SP", "homologacao.nfce.fazenda.sp.gov.br"}, {"NFe", "SVC-AN", "hom.svc.fazenda.gov.br"},
        {"NFe", "SVC-RS", "nfe-homologacao.svrs.rs.gov.br"},
    };
    // BA and PE appear with both models because they run their own NF-e service but send the NFC-e
    // to the shared one. A redirection kept per state, and not per model, would fail here.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + c.uf);
        double versao = 4.0;
        QString url;
        m.nfe.LerServicoDeParams(c.modelo, c.uf, taHomologacao, "NfeAutorizacao", versao, url);
        EXPECT_TRUE(url.contains(QString::fromLatin1(c.host))) << url.toStdString();
    }
    // Layout 4.00 actions; the national environment's events.
    double versao = 4.0;
    QString url, servico, acao;
    // The next overload takes neither state nor model: it reads both from the settings, so they
    // are set first.
    m.Conf().WebServices().SetUF(QStringLiteral("BA"));
    m.Conf().Geral().SetModeloDF(moNFe);
    m.nfe.LerServicoDeParams(LayNfeAutorizacao, versao, url, servico, acao);
    EXPECT_EQ(acao, "http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4/nfeAutorizacaoLote");
    EXPECT_EQ(m.nfe.LerVersaoDeParams(LayNfeAutorizacao), "4.00");
    // The assignment inside the call puts the version back to 4.0 and still passes the variable
    // itself, which the method can then overwrite.
    m.nfe.LerServicoDeParams("NFe", "AN", taProducao, "RecepcaoEvento", versao = 4.0, url);
    EXPECT_EQ(url, "https://www.nfe.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx");
}

TEST(ConfiguracoesNFe, SettersDefaultsAndTheIniFile) {
    TMotorNFe m;
    TGeralConfNFe& g = m.Conf().Geral();
    struct Caso {
        const char* entrada;
        const char* guardado;
    } ids[] = {{"12", "000012"}, {"abc", "000000"}, {"000123", "000123"}, {"1234567", "1234567"}};
    // Short ids are filled with zeros to six digits and longer ones are kept whole. The order
    // matters: the last one, 1234567, stays in the settings and is expected again after the INI
    // file is read.
    for (const Caso& c : ids) {
        g.SetIdCSC(QString::fromLatin1(c.entrada));
        EXPECT_EQ(g.IdCSC(), QString::fromLatin1(c.guardado)) << c.entrada;
    }
    g.SetCSC(QStringLiteral("  SEGREDO-DO-CSC  "));
    EXPECT_EQ(g.CSC(), "SEGREDO-DO-CSC");
    g.SetModeloDF(moNFCe);
    EXPECT_EQ(g.ModeloDFCodigo(), 65);
    g.SetModeloDF(moNFe);
    EXPECT_EQ(g.ModeloDFCodigo(), 55);
    EXPECT_EQ(m.nfe.GetNomeModeloDFe(), "NFe");

    // A fresh object is used for the defaults because the settings of the engine above have
    // already been changed.
    TConfiguracoesNFe novo(nullptr);
    EXPECT_EQ(novo.Geral().VersaoDF(), ve400);
    EXPECT_EQ(novo.Geral().VersaoQRCode(), veqr200);
    EXPECT_TRUE(novo.Geral().CamposFatObrigatorios());
    EXPECT_EQ(novo.WebServices().ResourceName(), "ZOReNFeServicos");
    EXPECT_EQ(novo.SessaoIni(), "NFe");
    TZOReNFe motor;
    EXPECT_EQ(motor.Configuracoes().Arquivos().PathSchemas(), Paths::InProgramFolder("Schemas/NFe") + "/");
    EXPECT_EQ(motor.Configuracoes().Arquivos().PathSalvar(), Paths::InProgramFolder("Docs") + "/");

    // Version 3 differs from the default of version 2, so finding it after the reading proves that
    // it came from the INI file.
    g.SetVersaoQRCode(veqr300);
    m.Conf().Arquivos().SetPathInu(QStringLiteral("/tmp/inu"));
    m.Conf().Arquivos().SetEmissaoPathNFe(true);
    TZOReMemIniFile ini;
    m.Conf().GravarIni(ini);
    EXPECT_FALSE(ini.GetStrings().join("\n").contains("SEGREDO-DO-CSC"));  // never in clear
    TMotorNFe outro;
    // The CSC is recovered by another engine, so what was written must be enough to restore it
    // without anything held by the first one.
    outro.Conf().LerIni(ini);
    EXPECT_EQ(outro.Conf().Geral().CSC(), "SEGREDO-DO-CSC");
    EXPECT_EQ(outro.Conf().Geral().IdCSC(), "1234567");
    EXPECT_EQ(outro.Conf().Geral().VersaoQRCode(), veqr300);
    EXPECT_EQ(outro.Conf().Geral().ModeloDF(), moNFe);
    EXPECT_EQ(outro.Conf().Arquivos().PathInu(), "/tmp/inu");
    EXPECT_TRUE(outro.Conf().Arquivos().EmissaoPathNFe());

    // The engine's small tables.
    EXPECT_FALSE(TZOReNFe::EhAutorizacao(ve310, moNFCe, 13));
    // For the NFC-e in layout 3.10 the answer depends on the state: 35 (SP) uses the authorization
    // service and 13 (AM) does not. Layout 4.00 accepts 13 as well, and 3.00 refuses even 35.
    EXPECT_TRUE(TZOReNFe::EhAutorizacao(ve310, moNFCe, 35));
    EXPECT_FALSE(TZOReNFe::EhAutorizacao(ve300, moNFe, 35));
    EXPECT_TRUE(TZOReNFe::EhAutorizacao(ve400, moNFe, 13));
    for (int c : {100, 150}) EXPECT_TRUE(TZOReNFe::CstatConfirmada(c) && TZOReNFe::CstatProcessado(c));
    for (int c : {101, 135, 151, 155}) EXPECT_TRUE(TZOReNFe::CstatCancelada(c));
    // These codes are neither confirmed nor cancelled. Among them are 110 (use denied) and 204
    // (duplicate), which must not pass for an authorization.
    for (int c : {0, 110, 204, 301}) EXPECT_FALSE(TZOReNFe::CstatConfirmada(c) || TZOReNFe::CstatCancelada(c));
    EXPECT_TRUE(m.nfe.GerarNomeArqSchema(LayNfeAutorizacao, 4.0).endsWith("/nfe_v4.00.xsd"));
    // An event code with no schema gives an empty name, not a path to a file that does not exist.
    EXPECT_EQ(m.nfe.GerarNomeArqSchemaEvento(schenvEvento, 0), QString());
    // The list of notes accepts only the NF-e engine as its owner, so another component is refused
    // in the constructor.
    EXPECT_EQ(test::MensagemDe([] { TZOReComponent outro; TNotasFiscais n(&outro); }),
              "AOwner deve ser do tipo TZOReNFe");
}
