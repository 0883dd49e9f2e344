// The writer's frame and the identification and party groups: the access key and what it
// writes back into the document, the root with and without a protocol, the supplementary QR
// group, the signature rule, the alert lines, the technician's hash, the homologation texts,
// the date-times with their offset and the rules of ide, emit and dest.
#include "support_escrita.h"

#include "core/uWin1252.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/nfe/uNFeFuso.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// QStringList::contains compares whole entries, so an alert has to match to the last character; a
// fragment of a longer line does not count as found.
bool TemAlerta(const TNFeXmlWriter& w, const QString& alerta) { return w.ListaDeAlertas.contains(alerta); }

}  // namespace

// ---- Access key --------------------------------------------------------------------------------

TEST(EscritaChave, ARandomCodeReplacesAZeroOneAndTheDocumentKeepsTheKeysOwnDigits) {
    TEscrita e;
    PreencherNFCe(e.nfe);
    // Zero stands for "no code yet" and is what makes the writer draw one. The result is random,
    // so the checks below compare the document, the XML and the key with each other rather than
    // with fixed digits.
    e.nfe.Ide.cNF = 0;
    // The key is read after this generation because generating is what draws the code and fills in
    // cNF, cDV and the Id.
    TXmlConsulta x = e.Consulta();
    const QString chave = e.escritor.ChaveNFe();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(ValidarChave(chave));
    // The fixed part reads 35 (state), 2405 (year and month), 11222333000181 (CNPJ), 65 (model),
    // 001 (series) and 000000042 (number): 2+4+14+2+3+9 = 34 digits. The emission type follows at
    // position 34, the eight-digit code at 35 and the check digit at 43.
    EXPECT_EQ(chave.left(34), QStringLiteral("3524051122233300018165001000000042"));
    EXPECT_EQ(chave.mid(34, 1), QStringLiteral("1"));
    const QString codigo = chave.mid(35, 8);
    // 42 is the document number and 8 the length of the code: a drawn code must also pass the rule
    // that relates it to the number.
    EXPECT_TRUE(ValidarCodigoNumerico(codigo.toInt(), 42, 8)) << codigo.toStdString();
    EXPECT_EQ(x.Texto("//ide/cNF"), codigo);
    EXPECT_EQ(e.nfe.Ide.cNF, codigo.toInt());
    EXPECT_EQ(x.Texto("//ide/cDV"), chave.right(1));
    EXPECT_EQ(e.nfe.Ide.cDV, chave.right(1).toInt());
    EXPECT_EQ(e.nfe.infNFe.ID, QStringLiteral("NFe") + chave);
    EXPECT_EQ(x.Texto("/NFe/infNFe/@Id"), e.nfe.infNFe.ID);
    EXPECT_EQ(x.Texto("/NFe/infNFe/@versao"), QStringLiteral("4.00"));
    EXPECT_EQ(e.escritor.ObterNomeArquivo(), chave + QStringLiteral("-nfe.xml"));

    // A second generation keeps the code it drew.
    e.Gerar();
    // The first pass stored the drawn code in Ide.cNF, so it is no longer zero and nothing is
    // drawn again. A new draw here would give the same document a second key and a second Id.
    EXPECT_EQ(e.escritor.ChaveNFe(), chave);
}

TEST(EscritaChave, TheTaxOfficeCNPJOfAnAvulsaDocumentGoesIntoTheKey) {
    TEscrita e;
    PreencherNFe(e.nfe);
    e.nfe.Avulsa.CNPJ = QStringLiteral("98765432000198");
    e.nfe.Avulsa.xOrgao = QStringLiteral("SEFAZ SP");
    TXmlConsulta x = e.Consulta();
    // Position 6 is just past the state (2 digits) and the year and month (4), where the CNPJ of
    // 14 digits begins.
    EXPECT_EQ(e.escritor.ChaveNFe().mid(6, 14), QStringLiteral("98765432000198"));
    EXPECT_TRUE(x.Existe("//avulsa"));
}

TEST(EscritaChave, TheKeysMonthIsTheIssueMonthAsWrittenWhateverTheMachinesZone) {
    // Just after midnight in São Paulo is still the previous month in UTC minus three.
    TEscrita e;
    PreencherNFe(e.nfe);
    // 00:30 UTC on 1 June is 21:30 on 31 May at UTC-3. Converting the time before cutting out year
    // and month would give 2405 instead of 2406.
    e.nfe.Ide.dEmi = QDateTime(QDate(2024, 6, 1), QTime(0, 30), QTimeZone::utc());
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(e.escritor.ChaveNFe().mid(2, 4), QStringLiteral("2406"));
    // The comparison stops before the offset, so it pins the date and hour as they were set and
    // leaves the offset open.
    EXPECT_TRUE(x.Texto("//ide/dhEmi").startsWith(QLatin1String("2024-06-01T00:30:00")));
}

// ---- Root, supplementary group, signature, protocol ------------------------------------------

TEST(EscritaRaiz, AnAuthorisedDocumentIsNfeProcWithTheProtocolAfterNFe) {
    TEscrita e;
    PreencherNFe(e.nfe);
    // Besides showing the root without a protocol, this first generation produces the key that is
    // copied into the protocol's chNFe further down, so it has to come first.
    TXmlConsulta sem = e.Consulta();
    EXPECT_TRUE(sem.Existe("/NFe/infNFe"));
    EXPECT_FALSE(sem.Existe("//protNFe"));

    // A reference into the document itself: the fields set through it are what the next generation
    // reads.
    TProcNFe& p = e.nfe.procNFe;
    p.tpAmb = taProducao;
    p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    p.chNFe = e.escritor.ChaveNFe();
    // The time carries no offset of its own; the -03:00 expected in the XML is added by the writer
    // for layout 4.00.
    p.dhRecbto = QDateTime(QDate(2024, 5, 10), QTime(14, 3, 32));
    p.nProt = QStringLiteral("135240000012345");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("/nfeProc"), (QStringList{"NFe", "protNFe"}));
    EXPECT_EQ(x.Texto("/nfeProc/@versao"), QStringLiteral("4.00"));
    EXPECT_EQ(x.Texto("/nfeProc/protNFe/@versao"), QStringLiteral("4.00"));
    // The list is compared in order. It includes digVal, which was never set: the element is
    // written all the same, with no content.
    EXPECT_EQ(x.Filhos("//protNFe/infProt"),
              (QStringList{"tpAmb", "verAplic", "chNFe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo"}));
    EXPECT_EQ(x.Texto("//infProt/dhRecbto"), QStringLiteral("2024-05-10T14:03:32-03:00"));
    EXPECT_EQ(x.Texto("//infProt/digVal"), QStringLiteral(""));
    EXPECT_EQ(x.Texto("//infProt/cStat"), QStringLiteral("100"));

    // The same protocol under 3.00 loses its offset, so the date-time format follows the
    // document's version and not the value stored.
    e.nfe.infNFe.Versao = 3.00;
    EXPECT_EQ(e.Consulta().Texto("//infProt/dhRecbto"), QStringLiteral("2024-05-10T14:03:32"));
}

TEST(EscritaRaiz, AQRCodeWithoutParametersTravelsAsCDATAAndTheQueryAddressFromVersion4) {
    struct Caso {
        const char* nome;
        const char* qrCode;
        double versao;
        bool cdata;
        bool urlChave;
    };
    // The first text has a single p parameter and goes out as plain text; the other two join chNFe
    // and nVersao with an ampersand and go out as CDATA. The last two rows share one text and
    // differ in version, so they show that CDATA does not depend on the version while urlChave
    // does.
    const Caso casos[] = {
        {"version 2 text", "https://nfce.sefaz.sp.gov.br/qrcode?p=35240511222333000181650010000000421202405108|2|1|1|ABC", 4.0,
         false, true},
        {"version 1 text", "https://nfce.sefaz.sp.gov.br/qrcode?chNFe=35240511222333000181650010000000421202405108&nVersao=100",
         4.0, true, true},
        {"before 4.00", "https://nfce.sefaz.sp.gov.br/qrcode?chNFe=35240511222333000181650010000000421202405108&nVersao=100",
         3.10, true, false},
    };
    for (const Caso& c : casos) {
        TEscrita e;
        PreencherNFCe(e.nfe);
        e.nfe.infNFe.Versao = c.versao;
        e.nfe.infNFeSupl.qrCode = QString::fromLatin1(c.qrCode);
        e.nfe.infNFeSupl.urlChave = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta");
        // The raw text is kept beside the parsed one because CDATA disappears in parsing: the
        // parsed qrCode is equal to the source text either way, and the wrapper can be seen only
        // here.
        const QString xml = e.Gerar();
        TXmlConsulta x(xml);
        // Only the first two children are compared, so whatever follows the supplementary group
        // does not matter to this test.
        EXPECT_EQ(x.Filhos("/NFe").mid(0, 2), (QStringList{"infNFe", "infNFeSupl"})) << c.nome;
        EXPECT_EQ(x.Texto("//infNFeSupl/qrCode"), QString::fromLatin1(c.qrCode)) << c.nome;
        EXPECT_EQ(xml.contains(QLatin1String("<qrCode><![CDATA[")), c.cdata) << c.nome;
        EXPECT_EQ(x.Existe("//infNFeSupl/urlChave"), c.urlChave) << c.nome;
    }
}

TEST(EscritaRaiz, TheSignatureIsWrittenByTheOptionAndKeepsTheValuesOfASignedDocument) {
    struct Caso {
        TZOReTagAssinatura opcao;
        bool assinada;
        bool escrita;
    };
    // taSomenteSeAssinada follows the state of the document, taSomenteParaNaoAssinada is its
    // inverse, and taSempre and taNunca are each paired with the state in which the first option
    // would have decided the other way.
    const Caso casos[] = {
        {taSomenteSeAssinada, false, false},     {taSomenteSeAssinada, true, true},
        {taSempre, false, true},                 {taNunca, true, false},
        {taSomenteParaNaoAssinada, false, true}, {taSomenteParaNaoAssinada, true, false},
    };
    for (const Caso& c : casos) {
        TEscrita e;
        PreencherNFCe(e.nfe);
        // Opcoes() gives access to the writer's own options, so the assignment holds for the
        // generation that follows.
        e.escritor.Opcoes().GerarTagAssinatura = c.opcao;
        if (c.assinada) {
            e.nfe.signature.DigestValue = QStringLiteral("ZGlnZXN0");
            e.nfe.signature.SignatureValue = QStringLiteral("YXNzaW5hdHVyYQ==");
            e.nfe.signature.X509Certificate = QStringLiteral("Y2VydA==");
        }
        TXmlConsulta x = e.Consulta();
        const QString caso = QStringLiteral("option %1, signed %2").arg(static_cast<int>(c.opcao)).arg(c.assinada);
        // ASSERT leaves the test at the first mismatch, because the reads below make sense only
        // when the group is present.
        ASSERT_EQ(x.Existe("/NFe/ds:Signature"), c.escrita) << caso.toStdString();
        if (!c.escrita) continue;
        EXPECT_EQ(x.Texto("//ds:Reference/@URI"), QStringLiteral("#") + e.nfe.infNFe.ID) << caso.toStdString();
        // The URI is stored back into the document as well as written, in the form "#" plus the
        // Id, which ties the signature to infNFe.
        EXPECT_EQ(e.nfe.signature.URI, QStringLiteral("#") + e.nfe.infNFe.ID);
        if (c.assinada) EXPECT_EQ(x.Texto("//ds:SignatureValue"), QStringLiteral("YXNzaW5hdHVyYQ=="));
    }
}

// ---- Alerts and input the writer does not refuse ----------------------------------------------

TEST(EscritaAlertas, TheDefaultFormatGivesTheWholeLine) {
    TNFe nfe;
    PreencherNFCe(nfe);
    nfe.Ide.cUF = 99;
    // The writer is built directly here, without TEscrita, so that its alert format stays at the
    // default. The other alert tests go through TEscrita and expect four fields separated by a
    // bar.
    TNFeXmlWriter w(nfe);
    TFusoPorEstado fuso;
    w.GerarXml();
    EXPECT_TRUE(TemAlerta(w, U("TAG:%TAGNIVEL% ID:B02/cUF(Código IBGE da UF) - Conteúdo inválido.")))
        << w.ListaDeAlertas.join('\n').toStdString();
}

TEST(EscritaAlertas, BadInputAddsItsExactAlertAndTheDocumentIsStillWritten) {
    struct Caso {
        const char* nome;
        std::function<void(TNFe&)> estragar;
        // The text must be the complete alert: identifier, tag, message and description, in that
        // order.
        const char* alerta;  // nullptr: only that nothing stops the document
    };
    // The values sit just past a rule: 3550309 differs from São Paulo's 3550308 in the last digit,
    // the name has 61 characters, and the lists hold 1000, 991 and 11 entries against limits of
    // 999, 990 and 10. Both wrong keys and the wrong CNPJ fail in their closing digits, so their
    // length stays right.
    const Caso casos[] = {
        {"state code", [](TNFe& n) { n.Ide.cUF = 99; }, "B02|cUF|Conteúdo inválido|Código IBGE da UF"},
        {"city of the taxable event", [](TNFe& n) { n.Ide.cMunFG = 3550309; },
         "B12|cMunFG|Conteúdo inválido|Código do Município FG"},
        {"emitter's city", [](TNFe& n) { n.Emit.EnderEmit.cMun = 1234567; },
         "C10|cMun|Conteúdo inválido|Código IBGE do município"},
        {"emitter's state", [](TNFe& n) { n.Emit.EnderEmit.UF = QStringLiteral("XX"); },
         "C12|UF|Conteúdo inválido|Sigla da UF"},
        {"name past its size", [](TNFe& n) { n.Emit.xNome = QString(61, QLatin1Char('A')); },
         "C03|xNome|Tamanho maior que o máximo permitido [AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA]|"
         "Razão social ou Nome"},
        {"empty nature of operation", [](TNFe& n) { n.Ide.natOp.clear(); },
         "B04|natOp|Nenhum valor informado|Descrição da Natureza da Operação"},
        {"too many referenced documents",
         [](TNFe& n) {
             // The references use refNFeSig with a plausible key, so the number of entries is what
             // this case is about: 1000 is one more than the limit of 999.
             for (int i = 0; i < 1000; ++i) n.Ide.NFref.New().refNFeSig = QStringLiteral("35240511222333000181550010000000411202405108");
         },
         "B12a|NFref|Número de ocorrências maior que o máximo permitido - Máximo 999|Quantidade de Documento Fiscal"},
        {"too many items",
         [](TNFe& n) {
             while (n.Det.Count() < 991) NovoItem(n, "X", "ITEM", "1.00");
         },
         "H02|nItem|Número de ocorrências maior que o máximo permitido - Máximo 990|Numero do item"},
        {"a wrong referenced key", [](TNFe& n) { n.Ide.NFref.New().refNFe = QStringLiteral("35240511222333000181550010000000411202405100"); },
         "B13|refNFe|Conteúdo inválido|Chave de acesso das NF-e referenciadas"},
        {"too many authorised downloaders",
         [](TNFe& n) {
             // Eleven entries, one past the limit of 10. The description in the expected alert is
             // empty, which is why that text ends in a bar.
             for (int i = 0; i < 11; ++i) n.autXML->New().CNPJCPF = QString::fromLatin1(kCNPJDestinatario);
         },
         "G50|autXML|Número de ocorrências maior que o máximo permitido - Máximo 10|"},
        {"a wrong recipient CNPJ", [](TNFe& n) { n.Dest.CNPJCPF = QStringLiteral("19131243000190"); },
         "E02|CNPJ|Conteúdo inválido|CNPJ"},
        {"a negative model", [](TNFe& n) { n.Ide.modelo = -5; }, nullptr},
    };
    for (const Caso& c : casos) {
        TEscrita e;
        PreencherNFe(e.nfe);
        // The damage is done after the document is filled in; before that, Preencher could
        // overwrite it.
        c.estragar(e.nfe);
        QString xml;
        ASSERT_NO_THROW(xml = e.Gerar()) << c.nome;
        TXmlConsulta x(xml);
        // The total group comes after the items in the layout, so finding it shows that the writer
        // went on past the bad field to the later groups.
        EXPECT_TRUE(x.Existe("/NFe/infNFe/total")) << c.nome;
        if (c.alerta)
            EXPECT_TRUE(TemAlerta(e.escritor, U(c.alerta)))
                << c.nome << "\n" << e.escritor.ListaDeAlertas.join('\n').toStdString();
        // Going over the limit raises an alert but does not cut the list: all 991 items are
        // written.
        if (QString::fromLatin1(c.nome) == QLatin1String("too many items")) EXPECT_EQ(x.Contar("//det"), 991);
    }
}

TEST(EscritaAlertas, EachGenerationStartsWithAnEmptyList) {
    TEscrita e;
    PreencherNFe(e.nfe);
    e.nfe.Ide.cUF = 99;
    e.Gerar();
    // Without this check the last one would prove nothing, since the list could have been empty
    // from the start.
    ASSERT_FALSE(e.escritor.ListaDeAlertas.isEmpty());
    e.nfe.Ide.cUF = 35;
    e.Gerar();
    EXPECT_TRUE(e.escritor.ListaDeAlertas.isEmpty()) << e.escritor.ListaDeAlertas.join('\n').toStdString();
}

// ---- Technical responsible -----------------------------------------------------------------------

TEST(EscritaRespTec, TheHashOfTheSecurityCodeIsWrittenAndTheCodeItselfNever) {
    const QString csrt = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
    TEscrita e;
    PreencherNFCe(e.nfe);
    e.nfe.infRespTec.CNPJ = QString::fromLatin1(kCNPJEmitente);
    e.nfe.infRespTec.xContato = QStringLiteral("SUPORTE ZUNFO");
    e.nfe.infRespTec.email = QStringLiteral("suporte@zunfo.com.br");
    e.nfe.infRespTec.fone = QStringLiteral("11999998888");
    // A value already in the document must not reach the XML; the hash is computed again from the
    // code and the key.
    e.nfe.infRespTec.hashCSRT = QStringLiteral("from a reader, not written");
    e.escritor.SetIdCSRT(1);
    e.escritor.SetCSRT(csrt);
    const QString xml = e.Gerar();
    TXmlConsulta x(xml);
    // The expected value is built apart from the writer: code followed by key, encoded as
    // Windows-1252, SHA-1, then base64 of the raw digest and not of its hexadecimal text. The key
    // is read after Gerar, when it is settled.
    const QString esperado = QString::fromLatin1(
        QCryptographicHash::hash(Win1252::Encode(csrt + e.escritor.ChaveNFe()), QCryptographicHash::Sha1).toBase64());
    EXPECT_EQ(x.Filhos("//infRespTec"), (QStringList{"CNPJ", "xContato", "email", "fone", "idCSRT", "hashCSRT"}));
    // The identifier is padded to two digits, so 1 becomes 01.
    EXPECT_EQ(x.Texto("//infRespTec/idCSRT"), QStringLiteral("01"));
    EXPECT_EQ(x.Texto("//infRespTec/hashCSRT"), esperado);
    // SHA-1 gives 20 bytes, and base64 turns them into 28 characters, padding included.
    EXPECT_EQ(esperado.size(), 28);
    // The whole text is searched, not just this group, so the code may not turn up in any other
    // element either.
    EXPECT_FALSE(xml.contains(csrt));

    // Another key, another hash; without an identifier, neither field.
    e.nfe.Ide.nNF = 43;
    EXPECT_NE(e.Consulta().Texto("//infRespTec/hashCSRT"), esperado);
    // The security code is still set at this point; an identifier of zero is enough to leave out
    // both fields.
    e.escritor.SetIdCSRT(0);
    EXPECT_EQ(e.Consulta().Filhos("//infRespTec"), (QStringList{"CNPJ", "xContato", "email", "fone"}));
}

// ---- Homologation ---------------------------------------------------------------------------------

TEST(EscritaHomologacao, TheRecipientAndTheFirstItemOfAnNFCeGetTheFixedTexts) {
    TEscrita e;
    PreencherNFCe(e.nfe);
    e.nfe.Ide.tpAmb = taHomologacao;
    e.nfe.Dest.CNPJCPF = QString::fromLatin1(kCPFConsumidor);
    e.nfe.Dest.xNome = QStringLiteral("JOSE DA SILVA");
    // A second item is needed to show that the replacement stops at the first one.
    NovoItem(e.nfe, "205", "REFRIGERANTE LATA", "6.50");
    TXmlConsulta x = e.Consulta();
    const QString destino = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    const QString item = QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    EXPECT_EQ(x.Texto("//dest/xNome"), destino);
    // The fixed text replaces the name in the document too, so the caller's original name is gone
    // after generation. The same happens to the first item's description below.
    EXPECT_EQ(e.nfe.Dest.xNome, destino);
    EXPECT_EQ(x.Texto("//det[1]/prod/xProd"), item);
    EXPECT_EQ(e.nfe.Det[0].Prod.xProd, item);
    EXPECT_EQ(x.Texto("//det[2]/prod/xProd"), QStringLiteral("REFRIGERANTE LATA"));

    // An NF-e keeps its items' descriptions.
    TEscrita nfe;
    PreencherNFe(nfe.nfe);
    nfe.nfe.Ide.tpAmb = taHomologacao;
    EXPECT_EQ(nfe.Consulta().Texto("//det[1]/prod/xProd"), QStringLiteral("QUEIJO MUSSARELA PECA 5KG"));
}

// ---- Date-times and their offset -------------------------------------------------------------------

TEST(EscritaFuso, TheFormerSummerTimeCalendar) {
    struct Caso {
        QDate data;
        bool verao;
    };
    // The pairs sit on either side of each change: the Sunday on which it starts already counts as
    // summer time, and the Sunday on which it ends no longer does. The last row covers dates after
    // the final period and the zero date 1899-12-30.
    const Caso casos[] = {
        {QDate(2017, 10, 14), false}, {QDate(2017, 10, 15), true},  // third Sunday of October
        {QDate(2018, 2, 17), true},   {QDate(2018, 2, 18), false},  // third Sunday of February
        {QDate(2018, 10, 21), false}, {QDate(2018, 11, 4), true},   // 2018 began in November
        {QDate(2019, 2, 16), true},   {QDate(2019, 2, 17), false},  // the last one
        {QDate(2012, 2, 19), true},   {QDate(2012, 2, 26), false},  // a week later on Carnival
        {QDate(2019, 10, 20), false}, {QDate(2024, 1, 10), false}, {QDate(1899, 12, 30), false},
    };
    for (const Caso& c : casos) EXPECT_EQ(NFeFuso::HorarioDeVerao(c.data), c.verao) << c.data.toString().toStdString();
}

TEST(EscritaFuso, TheOffsetOfAStateBySetting) {
    struct Caso {
        int cUF;
        QDate data;
        const char* offset;
    };
    // May 2024 shows the plain offsets. December 2018 falls in summer time: state 51 goes from
    // -04:00 to -03:00 and 35 from -03:00 to -02:00, while 29 stays at -03:00 because it did not
    // take part. Code 91 is treated like 35 there, and 0 falls back to -03:00.
    const Caso casos[] = {
        {35, QDate(2024, 5, 10), "-03:00"}, {12, QDate(2024, 5, 10), "-05:00"}, {13, QDate(2024, 5, 10), "-04:00"},
        {51, QDate(2018, 12, 1), "-03:00"}, {35, QDate(2018, 12, 1), "-02:00"}, {29, QDate(2018, 12, 1), "-03:00"},
        {91, QDate(2018, 12, 1), "-02:00"}, {0, QDate(2024, 5, 10), "-03:00"},
    };
    TFusoPorEstado fuso;
    for (const Caso& c : casos)
        EXPECT_EQ(NFeFuso::OffsetUTC(c.data, c.cUF), QString::fromLatin1(c.offset)) << c.cUF;

    TTimeZoneConf manual;
    manual.SetModoDeteccao(tzManual);
    manual.SetTimeZoneStr(QStringLiteral("-04:00"));
    // The setting is handed over apart from the query, so it stays in force for later calls. State
    // 35 gave -03:00 for this same date in the table above; the manual offset now wins over state
    // and date.
    NFeFuso::Configurar(manual);
    EXPECT_EQ(NFeFuso::OffsetUTC(QDate(2024, 5, 10), 35), QStringLiteral("-04:00"));
}

TEST(EscritaFuso, ContingencyWithoutItsTimeStillWritesTheZeroDate) {
    TEscrita e;
    PreencherNFCe(e.nfe);
    // Contingency is what brings dhCont and xJust in. The time is left unset on purpose, and the
    // element is then written with the zero date and an offset instead of being left out.
    e.nfe.Ide.tpEmis = teOffLine;
    e.nfe.Ide.xJust = QStringLiteral("SEM CONEXAO COM A INTERNET");
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Texto("//ide/dhCont"), QStringLiteral("1899-12-30T00:00:00-03:00"));
    EXPECT_EQ(x.Texto("//ide/xJust"), QStringLiteral("SEM CONEXAO COM A INTERNET"));
    EXPECT_EQ(x.Texto("//ide/dhEmi"), QStringLiteral("2024-05-10T14:03:27-03:00"));
}

// ---- ide ------------------------------------------------------------------------------------------

TEST(EscritaIde, TheFieldsOfEachLayoutVersionAndModel) {
    struct Caso {
        const char* nome;
        double versao;
        int modelo;
        std::function<void(TNFe&)> preparar;
        // Neither list is complete: a child of ide found in neither is not checked, so a new field
        // does not break these cases.
        QStringList presentes;
        QStringList ausentes;
    };
    // Below 3.10 date and time go out as separate fields (dEmi, dSaiEnt, hSaiEnt); from 3.10 they
    // are one dhEmi. An exit date is written for model 55 but not for 65, and a debit type needs
    // finNFe to be fnDebito, otherwise it is dropped.
    const Caso casos[] = {
        {"4.00 without exit date", 4.0, 55, [](TNFe&) {}, {"dhEmi", "indIntermed"}, {"indPag", "dhSaiEnt", "dEmi"}},
        {"4.00 NF-e with exit date", 4.0, 55, [](TNFe& n) { n.Ide.dSaiEnt = kEmissao; }, {"dhSaiEnt"}, {}},
        {"4.00 NFC-e with exit date", 4.0, 65, [](TNFe& n) { n.Ide.dSaiEnt = kEmissao; }, {}, {"dhSaiEnt"}},
        {"3.10", 3.10, 55, [](TNFe&) {}, {"indPag", "dhEmi", "idDest", "indFinal"}, {"indIntermed", "tpNFDebito"}},
        {"2.00", 2.0, 55, [](TNFe& n) { n.Ide.dSaiEnt = kEmissao; n.Ide.hSaiEnt = kEmissao; },
         {"indPag", "dEmi", "dSaiEnt", "hSaiEnt"}, {"dhEmi", "idDest", "indFinal", "indPres"}},
        {"debit note", 4.0, 55, [](TNFe& n) { n.Ide.finNFe = fnDebito; n.Ide.tpNFDebito = tdAnulacao; }, {"tpNFDebito"},
         {"tpNFCredito"}},
        {"normal with a debit type", 4.0, 55, [](TNFe& n) { n.Ide.tpNFDebito = tdAnulacao; }, {}, {"tpNFDebito"}},
        {"a city of consumption", 4.0, 55, [](TNFe& n) { n.Ide.cMunFGIBS = 3304557; }, {"cMunFGIBS"}, {}},
    };
    for (const Caso& c : casos) {
        TEscrita e;
        Preencher(e.nfe, c.modelo);
        e.nfe.infNFe.Versao = c.versao;
        // The case's own change comes last, so it acts on a document already filled in for its
        // model and version.
        c.preparar(e.nfe);
        TXmlConsulta x = e.Consulta();
        const QStringList filhos = x.Filhos("//ide");
        for (const QString& f : c.presentes) EXPECT_TRUE(filhos.contains(f)) << c.nome << ": " << f.toStdString();
        for (const QString& f : c.ausentes) EXPECT_FALSE(filhos.contains(f)) << c.nome << ": " << f.toStdString();
        // The layout is a sequence, so being present is not enough: tpNFDebito has to stand
        // directly after finNFe.
        if (filhos.contains(QLatin1String("tpNFDebito")))
            EXPECT_EQ(filhos.indexOf(QLatin1String("tpNFDebito")), filhos.indexOf(QLatin1String("finNFe")) + 1);
    }
}

TEST(EscritaIde, AReferenceWithBothKeysWritesOnlyTheNFeKey) {
    TEscrita e;
    PreencherNFe(e.nfe);
    // r is read again after the second New, so the list must keep its elements in place when it
    // grows.
    auto& r = e.nfe.Ide.NFref.New();
    r.refNFe = QStringLiteral("35240511222333000181550010000000411202405108");
    r.refNFeSig = QStringLiteral("35240511222333000181550010000000401202405102");
    auto& nf = e.nfe.Ide.NFref.New().RefNF;
    nf.cUF = 35;
    // Month 13 does not exist. The alert is expected at the end, yet the field is still written
    // among the children of refNF.
    nf.AAMM = QStringLiteral("2413");
    nf.CNPJ = QString::fromLatin1(kCNPJEmitente);
    nf.modelo = 1;
    nf.serie = 1;
    nf.nNF = 7;
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Filhos("//NFref[1]"), QStringList{"refNFe"});
    EXPECT_EQ(x.Texto("//NFref[1]/refNFe"), r.refNFe);
    EXPECT_EQ(x.Filhos("//NFref[2]/refNF"), (QStringList{"cUF", "AAMM", "CNPJ", "mod", "serie", "nNF"}));
    // The model is padded to two digits: 1 becomes 01.
    EXPECT_EQ(x.Texto("//NFref[2]/refNF/mod"), QStringLiteral("01"));
    EXPECT_TRUE(TemAlerta(e.escritor, U("B16|AAMM|Periodo inválido|Ano e Mês")));
}

// ---- emit and dest -----------------------------------------------------------------------------------

TEST(EscritaEmitente, RegistrationsAreWrittenAsDigitsExceptTheExemptWord) {
    TEscrita e;
    PreencherNFe(e.nfe);
    EXPECT_EQ(e.Consulta().Texto("//emit/IE"), QStringLiteral("110042490114"));
    e.nfe.Emit.IE = QStringLiteral("ISENTO");
    EXPECT_EQ(e.Consulta().Texto("//emit/IE"), QStringLiteral("ISENTO"));

    e.escritor.Opcoes().ValidarInscricoes = true;
    // The registration accepted above with its last digit changed from 4 to 5, so that the check
    // digit no longer fits.
    e.nfe.Emit.IE = QStringLiteral("110042490115");
    e.Gerar();
    EXPECT_TRUE(TemAlerta(e.escritor, U("C17|IE|Conteúdo inválido|Inscrição Estadual")));
    e.nfe.Emit.IE.clear();
    // The list of alerts starts empty at each generation, so the alert found next belongs to the
    // empty registration and not to the wrong one before it.
    e.Gerar();
    EXPECT_TRUE(TemAlerta(e.escritor, U("C17|IE|Nenhum valor informado|Inscrição Estadual")));
}

TEST(EscritaDestinatario, IdentificationAndAddressByCountryAndModel) {
    struct Caso {
        const char* nome;
        int modelo;
        std::function<void(TDest&)> preparar;
        QStringList filhos;
    };
    // The child lists are complete and in order. IE shows up for the contributor alone: the exempt
    // case sets one too, and it is left out.
    const Caso casos[] = {
        {"Brazilian company", 55, [](TDest&) {}, {"CNPJ", "xNome", "enderDest", "indIEDest", "email"}},
        {"abroad without an id", 55,
         [](TDest& d) {
             // With no CNPJ or CPF and a foreign country, the recipient is identified by
             // idEstrangeiro, which is written even though it is empty.
             d.CNPJCPF.clear();
             d.EnderDest.cPais = 249;
             d.indIEDest = inNaoContribuinte;
             d.Email.clear();
         },
         {"idEstrangeiro", "xNome", "enderDest", "indIEDest"}},
        {"consumer with a CPF only", 65,
         [](TDest& d) {
             // Starting from a fresh TDest drops the name, address and e-mail of the sample
             // recipient; with model 65 the groups left empty are then not written.
             d = TDest();
             d.CNPJCPF = QString::fromLatin1(kCPFConsumidor);
             d.indIEDest = inNaoContribuinte;
         },
         {"CPF", "indIEDest"}},
        {"exempt contributor", 55,
         [](TDest& d) {
             d.indIEDest = inIsento;
             d.IE = QStringLiteral("123");
         },
         {"CNPJ", "xNome", "enderDest", "indIEDest", "email"}},
        {"contributor", 55,
         [](TDest& d) {
             d.indIEDest = inContribuinte;
             d.IE = QStringLiteral("86.039.621");
         },
         {"CNPJ", "xNome", "enderDest", "indIEDest", "IE", "email"}},
    };
    for (const Caso& c : casos) {
        TEscrita e;
        Preencher(e.nfe, c.modelo);
        c.preparar(e.nfe.Dest);
        TXmlConsulta x = e.Consulta();
        EXPECT_EQ(x.Filhos("//dest"), c.filhos) << c.nome;
        if (QLatin1String(c.nome) == QLatin1String("abroad without an id")) {
            EXPECT_EQ(x.Texto("//dest/idEstrangeiro"), QStringLiteral(""));
            // The sample address keeps its Brazilian city in the document; for a foreign country
            // the writer puts these fixed values in its place.
            EXPECT_EQ(x.Texto("//enderDest/cMun"), QStringLiteral("9999999"));
            EXPECT_EQ(x.Texto("//enderDest/xMun"), QStringLiteral("EXTERIOR"));
            EXPECT_EQ(x.Texto("//enderDest/UF"), QStringLiteral("EX"));
        }
        if (QLatin1String(c.nome) == QLatin1String("contributor"))
            EXPECT_EQ(x.Texto("//dest/IE"), QStringLiteral("86039621"));
    }
}

TEST(EscritaDestinatario, AnNFCeWithoutAnIdentifiedRecipientHasNoDest) {
    TEscrita e;
    PreencherNFCe(e.nfe);
    EXPECT_FALSE(e.Consulta().Existe("//dest"));
    // The recipient is still empty; changing the model alone brings the group back, so the
    // omission belongs to model 65.
    e.nfe.Ide.modelo = 55;
    EXPECT_TRUE(e.Consulta().Existe("//dest"));
}

TEST(EscritaDestinatario, BelowVersion310TheRecipientBecomesAContributor) {
    TEscrita e;
    PreencherNFe(e.nfe);
    e.nfe.infNFe.Versao = 3.00;
    e.nfe.Dest.indIEDest = inNaoContribuinte;
    TXmlConsulta x = e.Consulta();
    EXPECT_FALSE(x.Existe("//dest/indIEDest"));
    // The writer changes the caller's document here: the indicator set to non-contributor comes
    // back as contributor, although the field itself is not written below 3.10.
    EXPECT_EQ(e.nfe.Dest.indIEDest, inContribuinte);
    EXPECT_FALSE(x.Existe("//dest/IE"));
    // Before 3.00 an empty registration is still written, empty.
    e.nfe.infNFe.Versao = 2.00;
    EXPECT_EQ(e.Consulta().Texto("//dest/IE"), QStringLiteral(""));
}

TEST(EscritaDestinatario, CityNamesAndCodesComeFromTheCityTableWhenAsked) {
    // The directory is removed when this object goes out of scope, so it is declared ahead of the
    // writer that reads from it.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile tabela(pasta.path() + QStringLiteral("/ZOReIBGE.txt"));
    ASSERT_TRUE(tabela.open(QIODevice::WriteOnly));
    // One city per line, as code;state;name. Closing the file flushes it, so the writer finds the
    // full table.
    tabela.write("3304557;RJ;Rio de Janeiro\n3550308;SP;São Paulo\n");
    tabela.close();

    TEscrita e;
    PreencherNFe(e.nfe);
    e.escritor.Opcoes().NormatizarMunicipios = true;
    // The option takes the directory; the writer looks for the file name by itself.
    e.escritor.Opcoes().PathArquivoMunicipios = pasta.path();
    // Each party lacks one half: the recipient's code has to be found from its city name, and the
    // emitter's name from its code. The name comes out without its accent, as Sao Paulo.
    e.nfe.Dest.EnderDest.cMun = 0;
    e.nfe.Emit.EnderEmit.xMun.clear();
    TXmlConsulta x = e.Consulta();
    EXPECT_EQ(x.Texto("//enderDest/cMun"), QStringLiteral("3304557"));
    EXPECT_EQ(x.Texto("//enderEmit/xMun"), QStringLiteral("Sao Paulo"));
    EXPECT_EQ(x.Texto("//enderEmit/UF"), QStringLiteral("SP"));
}

// Writers on several threads at once (each with its own document) write what one writer alone
// writes: what they keep per thread is not shared.
TEST(EscritaRaiz, DocumentsWrittenOnSeveralThreadsAtOnceAreTheSame) {
    // Every call builds its own document and writer. The sample data must carry a code other than
    // zero: a zero would be drawn at random, and the texts compared below would differ in their
    // keys.
    const auto escrever = [] {
        TNFe nfe;
        Preencher(nfe, 65);
        for (int i = 0; i < 20; ++i) NovoItem(nfe, "7", "PIZZA GRANDE", "49.90");
        Totalizar(nfe);
        TNFeXmlWriter w(nfe);
        w.GerarXml();
        // The alerts are part of the result, so a line that strayed from one thread's list into
        // another's would show up as a difference.
        return w.Document().Xml() + w.ListaDeAlertas.join(QLatin1Char('|'));
    };
    // The reference text is made before any thread starts, with one writer running alone.
    const QString esperado = escrever();
    // The vector has its full size from the start and never grows, so each thread stores into
    // elements of its own without a lock: t * 25 + i runs from 0 to 99.
    std::vector<QString> escritos(4 * 25);
    std::vector<std::thread> linhas;
    for (int t = 0; t < 4; ++t)
        linhas.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) escritos[static_cast<size_t>(t * 25 + i)] = escrever();
        });
    // All threads are joined before anything is compared, so no result is read while it is being
    // written and the assertions run on the test's own thread.
    for (std::thread& l : linhas) l.join();
    for (const QString& e : escritos) ASSERT_EQ(e, esperado);
}
