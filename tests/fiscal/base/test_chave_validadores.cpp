// Access keys, the code checks of the layouts, the state registrations of every state, the
// signature template and the small XML and city helpers of the document engines.
#include "fiscal/base/uDFeConfiguracoes.h"
#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReDFe.h"
#include "fiscal/base/uZOReValidador.h"

#include "support/FakeClock.h"
#include "support_dfe.h"
#include "support_nfce.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace zunfo;
using zunfo::test::MensagemDe;
using zunfo::test::S;

namespace {

QDateTime Em(int ano, int mes, int dia, int hora, int minuto, const QTimeZone& zona) {
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto), zona);
}

// The code in the key: positions 36-43.
int Codigo(const QString& chave) { return chave.mid(35, 8).toInt(); }

}  // namespace

// ---- access keys -------------------------------------------------------------------------------

TEST(ChaveAcesso, BuiltFromItsPartsWithTheCheckDigit) {
    const QTimeZone sp(-3 * 3600);
    struct Caso {
        const char* descricao;
        int uf;
        QDateTime data;
        const char* doc;
        int modelo, serie, numero, tpEmis, codigo, prefixo;
        const char* esperada;
    } casos[] = {
        {"NFC-e de SP", 35, Em(2024, 3, 15, 12, 0, sp), "11.222.333/0001-81", 65, 1, 123, 1, 12345670, -1,
         zunfo::test::kChaveNFCe},
        {"emitente pessoa fisica", 35, Em(2024, 3, 15, 12, 0, sp), "123.456.789-09", 55, 920, 7, 1, 12345670, -1,
         "35240300012345678909559200000000071123456702"},
        {"com prefixo do codigo", 35, Em(2024, 3, 15, 12, 0, sp), "11222333000181", 65, 1, 123, 1, 1234567, 9,
         "35240311222333000181650010000001231912345677"},
        {"codigo abaixo de -1 vira zero", 35, Em(2024, 3, 15, 12, 0, sp), "11222333000181", 65, 1, 123, 1, -7, -1,
         "35240311222333000181650010000001231000000002"},
        // 23:30 of 31 March in Rio Branco is already April in Brasília: the state's own time counts.
        {"mes pela hora do estado (AC)", 12, Em(2024, 4, 1, 4, 30, QTimeZone::utc()), "11222333000181", 55, 1, 1, 1,
         12345670, -1, "12240311222333000181550010000000011123456705"},
        {"mes pela hora do estado (SP)", 35, Em(2024, 4, 1, 4, 30, QTimeZone::utc()), "11222333000181", 55, 1, 1, 1,
         12345670, -1, "35240411222333000181550010000000011123456703"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        const QString chave = GerarChaveAcesso(c.uf, c.data, QString::fromLatin1(c.doc), c.modelo, c.serie, c.numero,
                                               c.tpEmis, c.codigo, c.prefixo);
        EXPECT_EQ(S(chave), c.esperada);
    }
}

TEST(ChaveAcesso, ADrawnCodeIsNeverForbiddenNorTheNumber) {
    const QDateTime data = Em(2024, 3, 15, 12, 0, QTimeZone(-3 * 3600));
    for (int pedido : {0, -1}) {
        for (int i = 0; i < 300; ++i) {
            const QString chave = GerarChaveAcesso(35, data, "11222333000181", 65, 1, 123, 1, pedido);
            ASSERT_TRUE(ValidarChave(chave)) << S(chave);
            ASSERT_TRUE(ValidarCodigoNumerico(Codigo(chave), 123, 8)) << S(chave);
        }
    }
}

TEST(ChaveAcesso, ValidationOfDigitsStateMonthAndEmitter) {
    const QString boa = QString::fromLatin1(zunfo::test::kChaveNFCe);
    auto comDigito = [](const QString& corpo43) { return corpo43 + QString::number(DigitoModulo11(corpo43)); };
    struct Caso {
        const char* descricao;
        QString chave;
        bool valida;
    } casos[] = {
        {"valida", boa, true},
        {"formatada com espacos", FormatarChaveAcesso(boa), true},
        {"ultimo digito trocado", boa.left(43) + QLatin1Char('6'), false},
        {"43 digitos", boa.left(43), false},
        {"45 digitos", boa + QLatin1Char('1'), false},
        {"UF 99", comDigito(QStringLiteral("99") + boa.mid(2, 41)), false},
        {"UF 91 (ambiente nacional)", comDigito(QStringLiteral("91") + boa.mid(2, 41)), true},
        {"mes 13", comDigito(QStringLiteral("352413") + boa.mid(6, 37)), false},
        {"mes 00", comDigito(QStringLiteral("352400") + boa.mid(6, 37)), false},
        {"CNPJ com digito errado", comDigito(boa.left(19) + QLatin1Char('2') + boa.mid(20, 23)), false},
        {"CPF na serie 920", comDigito(QStringLiteral("3524030001234567890955920000000007112345670")), true},
        {"CPF invalido na serie 920", comDigito(QStringLiteral("3524030001234567890855920000000007112345670")), false},
        {"vazia", QString(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        EXPECT_EQ(ValidarChave(c.chave), c.valida) << S(c.chave);
    }
}

TEST(ChaveAcesso, Formatting) {
    const QString formatada = FormatarChaveAcesso(zunfo::test::kChaveNFCe);
    EXPECT_EQ(S(formatada), "3524 0311 2223 3300 0181 6500 1000 0001 2311 2345 6705");
    EXPECT_EQ(formatada.split(QLatin1Char(' ')).size(), 11);
    EXPECT_EQ(S(FormatarChaveAcesso("3524-0311")), "3524 0311");

    EXPECT_EQ(S(FormatarNumeroDocumentoFiscal("1234")), "000.001.234");
    EXPECT_EQ(S(FormatarNumeroDocumentoFiscal(" 123456789 ")), "123.456.789");
    EXPECT_EQ(S(FormatarNumeroDocumentoFiscal("1234567890")), "123.456.789");
}

TEST(ChaveAcesso, PartsByModel) {
    struct Caso {
        const char* descricao;
        const char* chave;
        int uf;
        const char* modelo;
        int serie, codigo, tpEmis, digito;
        const char* documento;
    } casos[] = {
        {"NFC-e", zunfo::test::kChaveNFCe, 35, "65", 1, 12345670, 1, 5, "11222333000181"},
        // CF-e: the device serial in 23-31, a six-digit code in 38-43, no emission form.
        {"CF-e SAT", "35240311222333000181599001234561234567890123", 35, "59", 900123456, 789012, 0, 3,
         "11222333000181"},
        {"modelo 62: codigo de sete digitos", "35240311222333000181620010000001231123456705", 35, "62", 1, 2345670, 1,
         5, "11222333000181"},
        {"NF-e de pessoa fisica (serie 910)", "35240300012345678909559100000000071123456704", 35, "55", 910, 12345670,
         1, 4, "12345678909"},
        {"NF-e em contingencia FS com CPF (posicao 30 = 2)", "35240300012345678909550010000200073123456700", 35, "55",
         1, 12345670, 3, 0, "12345678909"},
        {"NF-e em contingencia FS com CNPJ", "35240311222333000181550010000100073123456703", 35, "55", 1, 12345670, 3,
         3, "11222333000181"},
        {"CT-e em contingencia: CPF", "35240300012345678909570010000000073123456704", 35, "57", 1, 12345670, 3, 4,
         "12345678909"},
        {"MDF-e serie 930: CPF", "35240300012345678909589300000000071123456704", 35, "58", 930, 12345670, 1, 4,
         "12345678909"},
        {"outro modelo: sempre 7-20", "35240300012345678909679300000000071123456704", 35, "67", 930, 12345670, 1, 4,
         "00012345678909"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        const QString k = QString::fromLatin1(c.chave);
        EXPECT_EQ(ExtrairUFChaveAcesso(k), c.uf);
        EXPECT_EQ(S(ExtrairModeloChaveAcesso(k)), c.modelo);
        EXPECT_EQ(ExtrairSerieChaveAcesso(k), c.serie);
        EXPECT_EQ(ExtrairCodigoChaveAcesso(k), c.codigo);
        EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(k), c.tpEmis);
        EXPECT_EQ(ExtrairDigitoChaveAcesso(k), c.digito);
        EXPECT_EQ(S(ExtrairCNPJCPFChaveAcesso(k)), c.documento);
    }
    EXPECT_EQ(ExtrairUFChaveAcesso(""), 0);
    EXPECT_EQ(ExtrairDigitoChaveAcesso(""), 0);
    // The model is read as it stands: no number there is a conversion error.
    EXPECT_NE(S(MensagemDe([] { ExtrairCodigoChaveAcesso("3524031122233300018 AB001"); })), "<nada>");
}

TEST(ChaveAcesso, ForbiddenNumericCodes) {
    struct Caso {
        int codigo, numero, digitos;
        bool valido;
    } casos[] = {
        {12345670, 123, 8, true}, {123, 123, 8, false},    {0, 1, 8, false},        {11111111, 1, 8, false},
        {99999999, 1, 8, false},  {12345678, 1, 8, false}, {90123456, 1, 8, false}, {1234567, 1, 8, false},
        {1234568, 1, 8, true},    {1234567, 1, 7, false},  {123456, 1, 7, false},   {9012345, 1, 7, false},
        {7777777, 1, 7, false},   {7777778, 1, 7, true},   {11111111, 1, 7, true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValidarCodigoNumerico(c.codigo, c.numero, c.digitos), c.valido)
            << c.codigo << " / " << c.numero << " / " << c.digitos;
}

// ---- layout codes ------------------------------------------------------------------------------

TEST(CodigosLeiaute, StatesMonthsAndReferencedModels) {
    for (int uf : {11, 35, 53, 90, 91}) EXPECT_TRUE(ValidarCodigoUF(uf)) << uf;
    for (int uf : {0, 10, 18, 99}) EXPECT_FALSE(ValidarCodigoUF(uf)) << uf;
    for (const char* uf : {"SP", "EX", "TO", "DF"}) EXPECT_TRUE(ValidarUF(uf)) << uf;
    for (const char* uf : {"sp", "XX", "", "EXT"}) EXPECT_FALSE(ValidarUF(uf)) << uf;
    for (const char* aamm : {"2401", "2412", "9912"}) EXPECT_TRUE(ValidarAAMM(aamm)) << aamm;
    for (const char* aamm : {"2413", "2400", "241", "24a1", "24011"}) EXPECT_FALSE(ValidarAAMM(aamm)) << aamm;
    EXPECT_TRUE(ValidarModeloRefNF(1, 3.10));
    EXPECT_FALSE(ValidarModeloRefNF(2, 3.10));
    EXPECT_TRUE(ValidarModeloRefNF(2, 4.00));
    EXPECT_FALSE(ValidarModeloRefNF(4, 4.00));
    for (const char* nve : {"AB1234", "zz0000"}) EXPECT_TRUE(ValidarNVE(nve)) << nve;
    for (const char* nve : {"A11234", "AB123", "ABC123", "AB12345", "ÁB1234"}) EXPECT_FALSE(ValidarNVE(nve)) << nve;
}

TEST(CodigosLeiaute, CitiesCountriesAndServices) {
    struct Municipio {
        int codigo;
        bool valido;
    } municipios[] = {
        {3550308, true}, {3304557, true},  {5300108, true},
        {9999999, true}, {3550309, false}, {3500005, false},  // digits 3-6 "0000"
        {355030, false}, {9950308, false},                    // unknown state
        {2201919, true}, {5203962, true},  {2201918, false},  // the exceptions, and a neighbour of one
    };
    for (const Municipio& m : municipios) EXPECT_EQ(ValidarCodigoMunicipio(m.codigo), m.valido) << m.codigo;

    struct Pais {
        int codigo, resultado;
    } paises[] = {{1058, 1}, {11058, 1}, {132, 1}, {108, 0}, {109, -1}, {1059, -1}};
    for (const Pais& p : paises) EXPECT_EQ(ValidarCodigoPais(p.codigo), p.resultado) << p.codigo;

    for (int s : {101, 108, 201, 302, 1401, 716, 722, 1708, 1724, 2504, 2601, 4001})
        EXPECT_TRUE(ValidarCodigoListaServicos(s)) << s;
    for (int s : {100, 109, 202, 301, 714, 1707, 2505, 2602, 4101, 0}) EXPECT_FALSE(ValidarCodigoListaServicos(s)) << s;
}

TEST(CodigosLeiaute, RegistrationsWithCheckDigits) {
    // SUFRAMA: nine characters weighted 9 to 1, the ninth compared with the result.
    EXPECT_TRUE(ValidarSuframa("123456799"));
    EXPECT_FALSE(ValidarSuframa("123456798"));
    EXPECT_FALSE(ValidarSuframa("12345679"));
    EXPECT_NE(S(MensagemDe([] { ValidarSuframa("1234A67990"); })), "<nada>");

    EXPECT_TRUE(ValidarRECOPI("12345678901234567837"));
    EXPECT_TRUE(ValidarRECOPI("1234.5678.9012.3456.7837"));
    EXPECT_FALSE(ValidarRECOPI("12345678901234567838"));
    EXPECT_FALSE(ValidarRECOPI("1234567890123456783"));

    zunfo::test::FakeClock relogio(QDateTime(QDate(2025, 6, 1), QTime(10, 0)));
    struct Caso {
        const char* texto;
        bool nre, ndraw;
    } casos[] = {
        {"", true, false},
        {"000000000000", true, false},
        {"240000000001", true, false},   // NRE of last year
        {"260000000999", true, false},   // next year
        {"230000000001", false, false},  // two years back
        {"250000000000", false, false},  // sequence 0
        {"25000000001", false, false},   // 11 digits
        {"241234565", false, true},      // drawback of last year with its check digit
        {"20241234565", false, true},    // 11 digits: positions 3-11
        {"241234566", false, false},     // wrong check digit
        {"221234569", false, false},     // three years back
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ValidarNRE(c.texto), c.nre) << c.texto;
        EXPECT_EQ(ValidarNDraw(c.texto), c.ndraw) << c.texto;
    }
}

TEST(Documentos, CnpjCpfAndGtin) {
    struct Caso {
        const char* doc;
        bool cnpj, cpf, cnpjOuCpf;
    } casos[] = {
        {"11.222.333/0001-81", true, false, true}, {"11222333000182", false, false, false},
        {"00000000000000", false, false, false},   {"12ABC34501DE35", true, false, true},  // alphanumeric CNPJ
        {"123.456.789-09", false, true, true},     {"12345678900", false, false, false},
        {"11111111111", false, false, false},      {"", false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.doc);
        EXPECT_EQ(ValidarCNPJ(c.doc), c.cnpj);
        EXPECT_EQ(ValidarCPF(c.doc), c.cpf);
        EXPECT_EQ(ValidarCNPJouCPF(c.doc), c.cnpjOuCpf);
    }

    struct Gtin {
        const char* gtin;
        bool valido, prefixo;
    } gtins[] = {
        {"7891000315507", true, true},                                    // Brazil
        {"17891000315504", true, true},                                   // GTIN-14 of the same product
        {"036000291452", true, true},                                     // UPC-A
        {"9788576080015", true, true},                                    // ISBN
        {"96285022", true, true},                                         // GTIN-8 of GS1's own range
        {"7891000315508", false, false},                                  // check digit
        {"789100031550", false, false},                                   // 12 digits, check digit wrong for UPC
        {"SEM GTIN", false, false},      {"2001234567893", true, false},  // internal use
        {"0201234567899", true, false},                                   // restricted circulation
        {"0401234567893", true, false},  {"20123451", true, false},       // GTIN-8 for internal use
    };
    for (const Gtin& g : gtins) {
        SCOPED_TRACE(g.gtin);
        EXPECT_EQ(ValidarGTIN(g.gtin), g.valido);
        EXPECT_EQ(ValidarPrefixoGTIN(g.gtin), g.prefixo);
    }
}

TEST(Documentos, StateRegistrationOfEveryState) {
    struct Caso {
        const char* uf;
        const char* valida;
        const char* invalida;
    } casos[] = {
        {"AC", "01.004.823/001-12", "01.004.823/001-13"},
        {"AL", "24000004-8", "24000004-9"},
        {"AP", "03.012.345-9", "03.012.345-8"},
        {"AM", "04.155.329-2", "04.155.329-3"},
        {"BA", "123456-63", "123456-64"},
        {"CE", "06000001-5", "06000001-6"},
        {"DF", "07.300001.001-09", "07.300001.001-08"},
        {"ES", "08212345-4", "08212345-5"},
        {"GO", "10.987.654-7", "10.987.654-8"},
        {"MA", "12000038-5", "12000038-6"},
        {"MT", "0013000001-9", "0013000001-8"},
        {"MS", "28.312.312-5", "28.312.312-6"},
        {"MG", "062.307.904/0081", "062.307.904/0082"},
        {"PA", "15-999999-5", "15-999999-6"},
        {"PB", "06000001-5", "06000001-4"},
        {"PR", "123.45678-50", "123.45678-51"},
        {"PE", "0321418-40", "0321418-41"},
        {"PI", "19.301.656-7", "19.301.656-8"},
        {"RJ", "99.999.99-3", "99.999.99-4"},
        {"RN", "20.040.040-1", "20.040.040-2"},
        {"RS", "224/3658792", "224/3658793"},
        {"RO", "0000000062521-3", "0000000062521-4"},
        {"RR", "24006628-1", "24006628-2"},
        {"SC", "251.040.852", "251.040.853"},
        {"SP", "110.042.490.114", "110.042.490.115"},
        {"SE", "27123456-3", "27123456-4"},
        {"TO", "29.01.022783-6", "29.01.022783-7"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.uf);
        EXPECT_TRUE(ValidarIE(c.valida, c.uf)) << S(ValidarDocumento(docInscEst, c.valida, c.uf));
        EXPECT_FALSE(ValidarIE(c.invalida, c.uf));
    }

    // Other forms some states still have, and the rules around them.
    struct Outro {
        const char* ie;
        const char* uf;
        bool valida;
    } outros[] = {
        {"1000003-06", "BA", true},                                           // nine digits, modulo 10
        {"1000003-07", "BA", false},        {"20.0.040.040-0", "RN", true},   // ten digits
        {"18.1.001.0000004-9", "PE", true},                                   // the earlier fourteen-digit number
        {"101.62521-3", "RO", true},                                          // before 2000
        {"P-01100424.3/002", "SP", true},                                     // rural producer
        {"P-01100424.4/002", "SP", false},  {"29.04.022783-6", "TO", false},  // kind of company 04 does not exist
        {"14000004-8", "AL", false},                                          // must start with 24
        {"24100004-?", "AL", false},        {"ISENTO", "MG", true},           {"isento", "RJ", true},
        {"110.042.490.114", "sp", true},    {"110.042.490.114", "XX", false}, {"", "SP", false},
        {"11004249011A", "SP", false},
    };
    for (const Outro& o : outros) EXPECT_EQ(ValidarIE(o.ie, o.uf), o.valida) << o.ie << " / " << o.uf;
    EXPECT_EQ(S(ValidarDocumento(docInscEst, "1", "XX")), "UF inválida: \"XX\"");
}

// ---- XML helpers -------------------------------------------------------------------------------

TEST(ModeloAssinatura, ExactTextByDigestAndCanonicalisation) {
    const QString sha1 = GerarModeloAssinatura("NFe1", true, QString(), QString(), dgstSHA1);
    EXPECT_EQ(S(sha1),
              "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
              "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
              "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
              "<Reference URI=\"#NFe1\"><Transforms>"
              "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
              "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
              "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" /><DigestValue></DigestValue>"
              "</Reference></SignedInfo><SignatureValue></SignatureValue><KeyInfo><X509Data><X509Certificate>"
              "</X509Certificate></X509Data></KeyInfo></Signature>");

    const QString sha256 = GerarModeloAssinatura("x", false, " Id=\"S1\"", " Id=\"V1\"", dgstSHA256, true);
    EXPECT_TRUE(sha256.startsWith("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"S1\"><SignedInfo>"));
    EXPECT_TRUE(sha256.contains("<SignatureValue Id=\"V1\"></SignatureValue>"));
    EXPECT_EQ(sha256.count("http://www.w3.org/2001/10/xml-exc-c14n#"), 2);
    EXPECT_TRUE(sha256.contains("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"));
    EXPECT_TRUE(sha256.contains("http://www.w3.org/2001/04/xmlenc#sha256"));
    EXPECT_TRUE(sha256.endsWith("<KeyInfo></KeyInfo></Signature>"));

    const QString sha512 = GerarModeloAssinatura(QString(), true, QString(), QString(), dgstSHA512);
    EXPECT_TRUE(sha512.contains("<Reference URI=\"\">"));
    EXPECT_TRUE(sha512.contains("xmldsig-more#rsa-sha512") && sha512.contains("xmlenc#sha512"));
    // Digests without an XML signature method of their own sign as SHA-1.
    EXPECT_EQ(GerarModeloAssinatura("a", true, {}, {}, dgstMD5), GerarModeloAssinatura("a", true, {}, {}, dgstSHA1));
}

TEST(ExtraiURI, IdOfTheElementToSign) {
    const QString nfe = QStringLiteral("<NFe><infNFe versao=\"4.00\" Id=\"NFe123\"><a/></infNFe></NFe>");
    struct Caso {
        const char* descricao;
        QString xml, doc, attr;
        const char* esperado;
    } casos[] = {
        {"Id do elemento", nfe, "NFe", "", "NFe123"},
        {"sem nome de elemento", nfe, "", "", "NFe123"},
        {"elemento ausente", nfe, "CTe", "", ""},
        {"sem o atributo", "<NFe><infNFe versao=\"4.00\"/></NFe>", "NFe", "", ""},
        {"atributo com outro nome", "<evento><infEvento Ident=\"ID1\"/></evento>", "evento", "Ident", "ID1"},
        {"o primeiro depois do elemento, mesmo de outro elemento",
         "<x Id=\"antes\"/><NFe><a><b Id=\"depois\"/></a></NFe>", "NFe", "", "depois"},
    };
    for (const Caso& c : casos) EXPECT_EQ(S(ExtraiURI(c.xml, c.doc, c.attr)), c.esperado) << c.descricao;
    EXPECT_EQ(S(MensagemDe([] { ExtraiURI("<NFe><infNFe Id=NFe1></infNFe></NFe>", "NFe"); })),
              "Não encontrei inicio do URI: aspas inicial");
    EXPECT_EQ(S(MensagemDe([] { ExtraiURI("<NFe><infNFe Id=\"NFe1", "NFe"); })),
              "Não encontrei inicio do URI: aspas final");
}

TEST(InserirNamespace, TheElementWithItsDefaultNamespace) {
    const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    struct Caso {
        const char* descricao;
        QString xml;
        const char* esperado;
    } casos[] = {
        {"sem namespace: ganha o pedido, perde os outros atributos",
         decl + "<enviNFe><NFe versao=\"4\"><infNFe/></NFe></enviNFe>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://ns\"><infNFe/></NFe>"},
        {"com namespace proprio: fica como esta", "<lote><NFe xmlns=\"http://outro\" a=\"1\"><b/></NFe>resto</lote>",
         "<NFe xmlns=\"http://outro\" a=\"1\"><b/></NFe>"},
        {"nome em outra caixa", "<nfe><x/></nfe>", "<NFe xmlns=\"http://ns\"><x/></NFe>"},
        {"so um prefixo do nome", "<NFeX><x/></NFeX>", ""},
        {"conteudo vazio", "<NFe></NFe>", ""},
        {"ausente", decl + "<CTe/>", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(S(InserirNamespace(c.xml, "NFe", "http://ns")), c.esperado) << c.descricao;
}

TEST(XmlHelpers, SignedTextAndTechnicianHash) {
    EXPECT_TRUE(XmlEstaAssinado("<NFe><SIGNATURE/></NFe>"));
    EXPECT_TRUE(XmlEstaAssinado("<NFe><Signature xmlns=\"x\"/></NFe>"));
    EXPECT_FALSE(XmlEstaAssinado("<NFe><ds:Signature/></NFe>"));
    // The example the tax authorities publish for the technician's hash.
    const QString hash =
        CalcularHashCSRT("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO", "41180678393592000146558900000006041028190697");
    EXPECT_EQ(S(hash), "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
    EXPECT_EQ(hash.size(), 28);
}

TEST(XmlHelpers, Utf8ConversionFollowsTheDeclaration) {
    const QByteArray declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // A text without a UTF-8 declaration loses whatever declaration it has and gets one.
    EXPECT_EQ(ConverterXmlParaUtf8(QString::fromUtf8("<a>Pão</a>")), declaracao + "<a>P\xC3\xA3o</a>");
    EXPECT_EQ(ConverterXmlParaUtf8(QString::fromUtf8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>é</a>")),
              declaracao + "<a>\xC3\xA9</a>");
    EXPECT_EQ(ConverterXmlParaUtf8(QString::fromUtf8("<?xml version='1.0' encoding='utf-8'?><a>é</a>")),
              QByteArray("<?xml version='1.0' encoding='utf-8'?><a>\xC3\xA9</a>"));
    // Bytes that declare UTF-8 are decoded and lose the declaration; invalid UTF-8 is Windows-1252.
    EXPECT_EQ(ConverterXmlDeUtf8(declaracao + "<a>P\xC3\xA3o</a>"), QString::fromUtf8("<a>Pão</a>"));
    EXPECT_EQ(ConverterXmlDeUtf8(declaracao + "<a>P\xE3o</a>"), QString::fromUtf8("<a>Pão</a>"));
    EXPECT_EQ(ConverterXmlDeUtf8("<a>P\xE3o</a>"), QString::fromUtf8("<a>Pão</a>"));
    EXPECT_EQ(ConverterXmlDeUtf8("<?xml version=\"1.0\"?><a/>"), QStringLiteral("<?xml version=\"1.0\"?><a/>"));
}

TEST(XmlHelpers, AddressNumber) {
    struct Caso {
        bool ajustar;
        const char* numero;
        const char* esperado;
    } casos[] = {
        {true, "5", "005"},     {true, " 42 ", "042"}, {true, "123", "123"}, {true, "1234", "1234"},
        {true, " 12A ", "12A"}, {true, "S/N", "S/N"},  {false, " 5 ", "5"},  {true, "", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(S(AjustarNumeroLogradouro(c.ajustar, c.numero)), c.esperado) << c.numero;
}

// ---- cities and time ---------------------------------------------------------------------------

TEST(Municipios, LookupsInTheCityTable) {
    QTemporaryDir dir;
    QFile f(dir.filePath("ZOReIBGE.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "# codigo;uf;nome\n3550308;SP;São Paulo\n3304557;RJ;Rio de Janeiro\nlinha estragada\n"
        "3509502;SP;Campinas\n");
    f.close();

    QString uf, nome;
    ObterMunicipioPorCodigo(3550308, dir.path(), true, uf, nome);
    EXPECT_EQ(S(uf), "SP");
    EXPECT_EQ(S(nome), "São Paulo");
    ObterMunicipioPorCodigo(3550309, dir.path(), true, uf, nome);
    EXPECT_TRUE(uf.isEmpty() && nome.isEmpty());
    EXPECT_EQ(ObterCodigoMunicipio(" sao paulo ", "SP", dir.path()), 3550308);
    EXPECT_EQ(ObterCodigoMunicipio("Campinas", "RJ", dir.path()), 0);
    EXPECT_EQ(ObterCodigoMunicipio("Rio de Janeiro", "", dir.path()), 3304557);

    // Without the table: an error only when asked; a code of no state never reaches the table.
    QTemporaryDir vazio;
    EXPECT_EQ(S(MensagemDe([&] { ObterMunicipioPorCodigo(3550308, vazio.path(), true, uf, nome); })),
              S("Arquivo da tabela de municípios não encontrado: " + vazio.filePath("ZOReIBGE.txt")));
    EXPECT_EQ(S(MensagemDe([&] { ObterMunicipioPorCodigo(3550308, vazio.path(), false, uf, nome); })), "<nada>");
    EXPECT_EQ(S(MensagemDe([&] { ObterMunicipioPorCodigo(9950308, vazio.path(), true, uf, nome); })), "<nada>");
    EXPECT_EQ(ObterCodigoMunicipio("São Paulo", "SP", vazio.path()), 0);
}

TEST(Fuso, NowInTheEmittersZone) {
    const QDateTime agora(QDate(2024, 3, 15), QTime(15, 0), QTimeZone::utc());
    zunfo::test::FakeClock relogio(agora);
    TZOReDFe dfe;
    TWebServicesConf& ws = dfe.Configuracoes().WebServices();

    EXPECT_EQ(ObterDataHoraFuso(dfe), agora);  // tzSistema: the computer's own time
    ws.TimeZoneConf().SetModoDeteccao(tzManual);
    ws.TimeZoneConf().SetTimeZoneStr("-05:00");
    QDateTime manual = ObterDataHoraFuso(dfe);
    EXPECT_EQ(manual.offsetFromUtc(), -5 * 3600);
    EXPECT_EQ(manual.time(), QTime(10, 0));
    ws.TimeZoneConf().SetModoDeteccao(tzPCN);
    ws.SetUF("AM");
    EXPECT_EQ(ObterDataHoraFuso(dfe).offsetFromUtc(), -4 * 3600);
    ws.SetUF("SP");
    EXPECT_EQ(ObterDataHoraFuso(dfe).time(), QTime(12, 0));
    EXPECT_EQ(ObterDataHoraFuso(dfe).toUTC(), agora);
}

TEST(DeclaracaoXml, TheFirstDeclarationGoesWhereverItStandsAndTheRestStays) {
    struct Caso {
        const char* xml;
        const char* sem;
    };
    const Caso casos[] = {
        {"<?xml version=\"1.0\"?><a/>", "<a/>"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>?</a>", "\r\n<a>?</a>"},
        {"<a>?? <? ?xml <?xm</a><?xml v?><b/>", "<a>?? <? ?xml <?xm</a><b/>"},
        {"<a/><?xml sem fim", "<a/><?xml sem fim"},
        {"?<?xml?>?>", "??>"},
        {"<?xml?><?xml?>", "<?xml?>"},
        {"<a>sem declaração ?</a>", "<a>sem declaração ?</a>"},
        {"?", "?"},
        {"", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RemoverDeclaracaoXml(QString::fromUtf8(c.xml)), QString::fromUtf8(c.sem)) << c.xml;
    // A long document without one is given back whole.
    const QString longo = QStringLiteral("<det>?</det>").repeated(5000);
    EXPECT_EQ(RemoverDeclaracaoXml(longo), longo);
    EXPECT_EQ(RemoverDeclaracaoXml(longo + QStringLiteral("<?xml a?>")), longo);
}
