// The coupon model: the values after creation and after each clear, the date and time of
// issue as two views of one value, the owning lists, the XML it keeps as bytes, and its
// files (an empty text never truncates, a missing file leaves the document as it was).
#include "support_cfe.h"

#include "core/uWin1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// An impossible date or time gives an invalid QDateTime rather than an error, so callers must pass
// real calendar values.
QDateTime DH(int a, int m, int d, int h, int n, int s) { return QDateTime(QDate(a, m, d), QTime(h, n, s)); }

// A document with something in every group, so a clear has something to clear.
void PreencherTudo(TCFe& c) {
    // This call must come first: it adds the item that Det[0] refers to further down.
    PreencherAplicacao(c, "0.08");
    PreencherDispositivo(c);
    c.Emit.IM = QStringLiteral("12345");
    // The three tax settings and tpAmb get values other than the ones Clear restores. With a
    // default here, a test could not tell a cleared field from one never touched.
    c.Emit.cRegTrib = RTRegimeNormal;
    c.Emit.cRegTribISSQN = RTISSMEI;
    c.Emit.indRatISSQN = irNao;
    c.ide.tpAmb = taProducao;
    // The device data leaves the check digit at 0, which looks the same as a cleared one, so a
    // non-zero digit is put in its place.
    c.ide.cDV = 7;
    c.Dest.CNPJCPF = QString::fromLatin1(kCPFConsumidor);
    c.Dest.xNome = QStringLiteral("MARIA");
    c.Entrega.xLgr = QStringLiteral("RUA A");
    c.Det[0].Prod.obsFiscoDet.New().xCampoDet = QStringLiteral("Cod.Produto ANP");
    c.Total.DescAcrEntr.vDescSubtot = C("1.00");
    c.Total.vCFeLei12741 = C("2.50");
    c.Pagto.vTroco = C("5.00");
    c.InfAdic.infCpl = QStringLiteral("MESA 12");
    c.InfAdic.obsFisco.New().xCampo = QStringLiteral("xCampo");
    c.obsFisco.New().xCampo = QStringLiteral("xCampo");
    Assinar(c.signature);
    c.signature.URI = QStringLiteral("#CFe");
    // The full form is generated and read back at once, so the document holds stored bytes and its
    // fields have been through the reader. This has to follow the other assignments, because only
    // what is already set can get into the text.
    c.SetXMLString(c.GerarXML(false));
    // The name is not part of the XML, so it is set after the text has been read back.
    c.NomeArquivo = QStringLiteral("AD.xml");
}

}  // namespace

TEST(DocumentoCFe, ANewDocumentHoldsTheClearedValuesAndTheWriterDefaults) {
    TCFe c;
    EXPECT_TRUE(c.infCFe.versao.IsZero());
    EXPECT_TRUE(c.infCFe.versaoDadosEnt.IsZero());
    EXPECT_EQ(c.ide.tpAmb, taHomologacao);
    // 30 December 1899 at midnight is day zero of the Delphi date type. Both views return it when
    // nothing was set, instead of an invalid QDateTime.
    EXPECT_EQ(c.ide.dEmi(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(c.ide.hEmi(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(c.Emit.cRegTrib, RTSimplesNacional);
    EXPECT_EQ(c.Emit.cRegTribISSQN, RTISSNenhum);
    EXPECT_EQ(c.Emit.indRatISSQN, irSim);
    EXPECT_TRUE(c.RetirarAcentos);
    EXPECT_TRUE(c.RetirarEspacos);
    EXPECT_FALSE(c.IdentarXML);
    EXPECT_EQ(c.TamanhoIdentacao, 3);
    EXPECT_TRUE(c.AjustarTagNro);
    EXPECT_TRUE(c.XMLOriginal().isEmpty());

    // A new document has no items, so the defaults of an item can only be read from one that is
    // added here. The list keeps ownership and hands out a reference.
    const CFe::TDetCollectionItem& d = c.Det.New();
    EXPECT_EQ(d.Prod.indRegra, irArredondamento);
    EXPECT_FALSE(d.Prod.EhCombustivel);
    EXPECT_EQ(d.Imposto.ICMS.orig, oeNacional);
    EXPECT_EQ(d.Imposto.ICMS.CST, cst00);
    // The CSOSN starts empty although the default regime is the one that uses it. An item under
    // Simples Nacional therefore needs a code before its ICMS group gets any content.
    EXPECT_EQ(d.Imposto.ICMS.CSOSN, csosnVazio);
    EXPECT_EQ(d.Imposto.PIS.CST, pis01);
    EXPECT_EQ(d.Imposto.COFINS.CST, cof01);
    EXPECT_EQ(d.Imposto.ISSQN.indIncFisc, iiNao);
    // Zero keeps the item on the ICMS side. Setting cNatOp to 1 is enough for the writer to drop
    // the ICMS group.
    EXPECT_EQ(d.Imposto.ISSQN.cNatOp, 0);
}

// One table drives both clears. Each row has a predicate that is true while the field is filled,
// and the same predicate checks the fixture before the clear and the result after it.
TEST(DocumentoCFe, ClearAndClearSessaoKeepAndEmptyTheirOwnFields) {
    // What each clear keeps (true) or empties (false).
    struct Campo {
        const char* nome;
        std::function<bool(const TCFe&)> preenchido;
        // False in every row: Clear leaves nothing in the table filled.
        bool mantidoPorClear;
        // True for the layout versions, the ID, the device and application identification and the
        // emitter. What belongs to a single sale, such as number, date, items and payments, is
        // false.
        bool mantidoPorSessao;
    };
    // A row that joins two fields with || asks for both to be empty after a clear, but one filled
    // field is enough to pass the fixture check. A new field needs a row here and a value in
    // PreencherTudo.
    const Campo campos[] = {
        {"versao", [](const TCFe& c) { return !c.infCFe.versao.IsZero(); }, false, true},
        {"versaoDadosEnt", [](const TCFe& c) { return !c.infCFe.versaoDadosEnt.IsZero(); }, false, true},
        {"versaoSB", [](const TCFe& c) { return c.infCFe.versaoSB != 0; }, false, true},
        {"ID", [](const TCFe& c) { return !c.infCFe.ID.isEmpty(); }, false, true},
        {"ide.cUF", [](const TCFe& c) { return c.ide.cUF != 0; }, false, true},
        {"ide.modelo", [](const TCFe& c) { return c.ide.modelo != 0; }, false, true},
        {"ide.nserieSAT", [](const TCFe& c) { return c.ide.nserieSAT != 0; }, false, true},
        {"ide.tpAmb", [](const TCFe& c) { return c.ide.tpAmb == taProducao; }, false, true},
        {"ide.CNPJ", [](const TCFe& c) { return !c.ide.CNPJ.isEmpty(); }, false, true},
        {"ide.signAC", [](const TCFe& c) { return !c.ide.signAC.isEmpty(); }, false, true},
        {"ide.numeroCaixa", [](const TCFe& c) { return c.ide.numeroCaixa != 0; }, false, true},
        {"ide.cNF", [](const TCFe& c) { return c.ide.cNF != 0; }, false, false},
        {"ide.nCFe", [](const TCFe& c) { return c.ide.nCFe != 0; }, false, false},
        {"ide.dEmi", [](const TCFe& c) { return c.ide.DataInformada(); }, false, false},
        {"ide.hEmi", [](const TCFe& c) { return c.ide.hEmi().time() != QTime(0, 0); }, false, false},
        {"ide.cDV", [](const TCFe& c) { return c.ide.cDV != 0; }, false, false},
        {"ide.assinaturaQRCODE", [](const TCFe& c) { return !c.ide.assinaturaQRCODE.isEmpty(); }, false, false},
        {"Emit.CNPJ", [](const TCFe& c) { return !c.Emit.CNPJ.isEmpty(); }, false, true},
        {"Emit.EnderEmit.CEP", [](const TCFe& c) { return c.Emit.EnderEmit.CEP != 0; }, false, true},
        {"Emit.cRegTrib", [](const TCFe& c) { return c.Emit.cRegTrib == RTRegimeNormal; }, false, true},
        {"Emit.cRegTribISSQN", [](const TCFe& c) { return c.Emit.cRegTribISSQN == RTISSMEI; }, false, true},
        {"Emit.indRatISSQN", [](const TCFe& c) { return c.Emit.indRatISSQN == irNao; }, false, true},
        {"Dest", [](const TCFe& c) { return !c.Dest.CNPJCPF.isEmpty() || !c.Dest.xNome.isEmpty(); }, false, false},
        {"Entrega", [](const TCFe& c) { return !c.Entrega.xLgr.isEmpty(); }, false, false},
        {"Det", [](const TCFe& c) { return c.Det.Count() > 0; }, false, false},
        {"Total", [](const TCFe& c) { return !c.Total.vCFe.IsZero() || !c.Total.ICMSTot.vProd.IsZero(); }, false, false},
        {"Pagto", [](const TCFe& c) { return c.Pagto.Count() > 0 || !c.Pagto.vTroco.IsZero(); }, false, false},
        {"InfAdic", [](const TCFe& c) { return !c.InfAdic.infCpl.isEmpty() || c.InfAdic.obsFisco.Count() > 0; }, false, false},
        {"obsFisco", [](const TCFe& c) { return c.obsFisco.Count() > 0; }, false, false},
        {"signature", [](const TCFe& c) { return !c.signature.URI.isEmpty() || !c.signature.DigestValue.isEmpty(); }, false, false},
        {"XMLOriginal", [](const TCFe& c) { return !c.XMLOriginal().isEmpty(); }, false, false},
        {"NomeArquivo", [](const TCFe& c) { return !c.NomeArquivo.isEmpty(); }, false, false},
    };
    for (bool sessao : {false, true}) {
        TCFe c;
        PreencherTudo(c);
        // Without this check a field the fixture forgot would be empty before and after, and a row
        // expecting false would pass without testing anything.
        for (const Campo& k : campos) ASSERT_TRUE(k.preenchido(c)) << k.nome << " is not filled by the fixture";
        sessao ? c.ClearSessao() : c.Clear();
        for (const Campo& k : campos)
            EXPECT_EQ(k.preenchido(c), sessao ? k.mantidoPorSessao : k.mantidoPorClear)
                << (sessao ? "ClearSessao " : "Clear ") << k.nome;
    }
    // The predicates compare the enums with one non-default value only, so they would accept any
    // other value. Here the exact defaults after Clear are pinned down.
    TCFe c;
    PreencherTudo(c);
    c.Clear();
    EXPECT_EQ(c.ide.tpAmb, taHomologacao);
    EXPECT_EQ(c.Emit.cRegTrib, RTSimplesNacional);
    EXPECT_EQ(c.Emit.cRegTribISSQN, RTISSNenhum);
    EXPECT_EQ(c.Emit.indRatISSQN, irSim);
}

TEST(DocumentoCFe, DateAndTimeOfIssueAreTwoViewsOfOneValue) {
    CFe::Tide ide;
    // The time is set while there is still no date, so the later SetdEmi has something to
    // preserve.
    ide.SethEmi(QTime(8, 0, 0));
    // The argument carries 10:11:12 on purpose. SetdEmi takes only the date, so the time stays at
    // 08:00:00 and dEmi comes back at midnight.
    ide.SetdEmi(DH(2024, 3, 5, 10, 11, 12));
    EXPECT_EQ(ide.dEmi(), DH(2024, 3, 5, 0, 0, 0));
    EXPECT_EQ(ide.hEmi(), DH(1899, 12, 30, 8, 0, 0));
    // The reverse case: the argument's date, 30 December 1899, must not replace 5 March 2024.
    ide.SethEmi(DH(1899, 12, 30, 14, 15, 16));
    EXPECT_EQ(ide.dEmi(), DH(2024, 3, 5, 0, 0, 0));
    EXPECT_EQ(ide.hEmi().time(), QTime(14, 15, 16));
    // An invalid value stands for the zero part and leaves the other alone.
    ide.SetdEmi(QDateTime());
    // The time is still 14:15:16 here, so DataInformada answers for the date part alone.
    EXPECT_FALSE(ide.DataInformada());
    EXPECT_EQ(ide.hEmi().time(), QTime(14, 15, 16));
}

TEST(DocumentoCFe, ListsOwnTheirItemsAndFreeTheOneASetItemReplaces) {
    TCFe c;
    // New and Add both append an item and return a reference to it, so it can be filled in place.
    c.Det.New().nItem = 1;
    c.Det.Add().nItem = 2;
    auto novo = std::make_unique<CFe::TDetCollectionItem>();
    novo->nItem = 7;
    novo->Prod.obsFiscoDet.New().xCampoDet = QStringLiteral("x");
    // Ownership moves to the list and novo is null afterwards. The item with nItem 1 is destroyed
    // and no position shifts: the count stays 2 and index 1 still holds nItem 2. The nested
    // observation list travels with its item.
    c.Det.SetItem(0, std::move(novo));
    ASSERT_EQ(c.Det.Count(), 2);
    EXPECT_EQ(c.Det.Items(0).nItem, 7);
    EXPECT_EQ(c.Det.Items(0).Prod.obsFiscoDet.Count(), 1);
    EXPECT_EQ(c.Det.Items(1).nItem, 2);
    // Index 2 equals the count, the first position out of range. Access is checked and throws.
    EXPECT_THROW(c.Det.Items(2), EListError);

    TLoteCFeCollection lote;
    TCFe& primeiro = lote.New();
    EXPECT_EQ(primeiro.ide.tpAmb, taHomologacao);
    PreencherAplicacao(lote.New());
    EXPECT_EQ(lote.Count(), 2);
    EXPECT_EQ(lote[1].Det.Count(), 1);
    // The batch owns its documents, so the reference primeiro must not be used after this call.
    lote.Clear();
    EXPECT_EQ(lote.Count(), 0);
}

TEST(DocumentoCFe, GerarXMLPassesTheCodePageAndDeclaresUtf8) {
    TCFe c;
    PreencherAplicacao(c);
    c.Det[0].Prod.xProd = U("PÃO DE QUEIJO À MODA ŁÓDŹ");
    c.InfAdic.infCpl = U("Obrigado pela preferência");

    const QByteArray semAcentos = c.GerarXML(true);
    // The declaration comes from GerarXML. The writer's own text, as Escrever returns it in the
    // writer tests, begins at the CFe element.
    EXPECT_TRUE(semAcentos.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe versaoDadosEnt=\"0.07\">"));
    TXml x(semAcentos);
    ASSERT_TRUE(x.Valido()) << x.Erro().toStdString();
    // Ó and Ź lose their marks and become O and Z, while Ł has no decomposition and turns into a
    // blank. That blank merges with the one after MODA, which leaves "MODA ODZ".
    EXPECT_EQ(x.Texto("//det/prod/xProd"), QStringLiteral("PAO DE QUEIJO A MODA ODZ"));
    EXPECT_EQ(x.Texto("//infAdic/infCpl"), QStringLiteral("Obrigado pela preferencia"));
    // GerarXML also stores its result, so the text kept by the document is the one generated last.
    EXPECT_EQ(c.XMLOriginal(), semAcentos);

    // A letter without a plain form becomes a blank, and the blanks collapse.
    // Without accent removal the letters of Windows-1252 arrive in UTF-8 and the others as "?".
    c.RetirarAcentos = false;
    const QByteArray comAcentos = c.GerarXML(true);
    TXml y(comAcentos);
    ASSERT_TRUE(y.Valido()) << y.Erro().toStdString();
    EXPECT_EQ(y.Texto("//det/prod/xProd"), U("PÃO DE QUEIJO À MODA ?ÓD?"));
    // C3 83 is Ã in UTF-8, whereas Windows-1252 has the single byte C3. Looking at the raw bytes
    // shows that the code page was only a filter and not the encoding of the output.
    EXPECT_TRUE(comAcentos.contains("P\xC3\x83O"));
}

TEST(DocumentoCFe, TheWholeDocumentPassesThroughTheCodePageWhatTheFieldFilterDoesNotSee) {
    // An attribute is escaped, not filtered: only the pass over the whole document turns what
    // Windows-1252 lacks into "?", whether the rest of the document is plain ASCII or not.
    struct Caso {
        // UTF-16 literals with escapes keep the input independent of the encoding of the source
        // file. The expected text is given as UTF-8 bytes for the same reason.
        const char16_t* valor;
        const char* utf8;
    };
    // U+0080 becomes "?" because byte 80 of the code page is the euro sign, while U+0081 passes
    // unchanged. The emoji takes two UTF-16 units but must give one "?", not two.
    const Caso casos[] = {
        {u"Cod.Ped", "Cod.Ped"},
        {u"A\u00e7\u00e3o \u00bd", "A\xC3\xA7\xC3\xA3o \xC2\xBD"},
        {u"\u20ac \u2122 \u0081", "\xE2\x82\xAC \xE2\x84\xA2 \xC2\x81"},
        {u"x\u0080y\u00ff", "x?y\xC3\xBF"},
        {u"\U0001F600 \u6f22 \u0100", "? ? ?"},
    };
    for (const Caso& k : casos) {
        // Both settings must give the same bytes: accent removal does not reach attributes, so ç
        // and ã stay even when it is on.
        for (bool retirarAcentos : {true, false}) {
            TCFe c;
            PreencherAplicacao(c, "0.08");
            c.RetirarAcentos = retirarAcentos;
            c.Det[0].Prod.obsFiscoDet.New() = {QString::fromUtf16(k.valor), QStringLiteral("1")};
            const QByteArray xml = c.GerarXML(true);
            // The closing quote and bracket are part of the search text, so a value with something
            // extra at its end does not match.
            EXPECT_TRUE(xml.contains(QByteArray("<obsFiscoDet xCampoDet=\"") + k.utf8 + "\">"))
                << k.utf8 << "\n" << xml.toStdString();
        }
    }
}

TEST(DocumentoCFe, TheXmlSetOrGeneratedComesBackByteForByteUntilTheNextClear) {
    TCFe origem;
    PreencherAplicacao(origem, "0.08");
    PreencherDispositivo(origem);
    // A device answer: LF line ends and a blank the writer would never put there.
    QByteArray resposta = origem.GerarXML(false);
    // The added line end and blank would be lost if the document were written anew, so equality
    // below shows that the stored bytes are returned.
    resposta.replace("<ide>", "\n<ide> ");
    TCFe c;
    c.SetXMLString(resposta);
    EXPECT_EQ(c.AsXMLString(), resposta);
    // SetXMLString also parses: the item arrives in the empty document along with the bytes.
    EXPECT_EQ(c.Det.Count(), 1);
    c.ClearSessao();
    EXPECT_TRUE(c.XMLOriginal().isEmpty());
    // Nothing stored: the full form is generated.
    EXPECT_TRUE(c.AsXMLString().contains("<infCFe versao="));
}

TEST(DocumentoCFe, SaveToFileWritesTheBytesAndNeverTruncatesWithAnEmptyText) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("AD") + Chave() + QStringLiteral(".xml"));
    TCFe c;
    PreencherAplicacao(c);
    PreencherDispositivo(c);
    // The returned bytes are kept for comparison with what the file holds after saving.
    const QByteArray bytes = c.GerarXML(false);
    ASSERT_TRUE(c.SaveToFile(caminho));
    EXPECT_EQ(c.NomeArquivo, caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    f.close();

    // A document whose text is empty leaves the file as it was.
    struct TVazio : TCFe {
        QByteArray GerarXML(bool) override { return QByteArray(); }
    } vazio;
    // An empty text counts as success: the call returns true and the earlier content stays.
    ASSERT_TRUE(vazio.SaveToFile(caminho));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    f.close();
    // No name, no file.
    EXPECT_TRUE(c.SaveToFile(QString()));
    // One file in the directory shows that the empty name created nothing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    // A missing directory is not created. This failure is reported by an exception, not by a false
    // result.
    EXPECT_THROW(c.SaveToFile(dir.filePath(QStringLiteral("nao-existe/AD.xml"))), EZOReException);
}

TEST(DocumentoCFe, LoadFromFileReadsTheLinesAndAFailureLeavesTheDocumentAsItWas) {
    QTemporaryDir dir;
    TCFe origem;
    PreencherAplicacao(origem, "0.08");
    PreencherDispositivo(origem);
    const QString caminho = dir.filePath(QStringLiteral("AD.xml"));
    // Nothing was generated before this call. Saving produces the text and stores it, which is why
    // origem.XMLOriginal() can be compared below.
    origem.SaveToFile(caminho);

    TCFe c;
    ASSERT_TRUE(c.LoadFromFile(caminho));
    EXPECT_EQ(c.NomeArquivo, caminho);
    // The Id attribute in the file has the prefix CFe before the key, but the field holds the key
    // alone.
    EXPECT_EQ(c.infCFe.ID, Chave());
    // The platform's line reading ends the text with CR LF.
    EXPECT_EQ(c.XMLOriginal(), origem.XMLOriginal() + "\r\n");

    const QByteArray antes = c.XMLOriginal();
    EXPECT_THROW(c.LoadFromFile(dir.filePath(QStringLiteral("faltando.xml"))), Exception);
    // The name is still that of the last successful load, not of the file that was missing.
    EXPECT_EQ(c.NomeArquivo, caminho);
    EXPECT_EQ(c.XMLOriginal(), antes);
    EXPECT_EQ(c.Det.Count(), 1);

    // A file above the limit is refused before it is read.
    c.TamanhoMaximoXML = 100;
    // A try block is used instead of EXPECT_THROW because the text of the exception is checked
    // too. It names the file and states the limit.
    try {
        c.LoadFromFile(caminho);
        FAIL() << "an oversized file was read";
    } catch (const EZOReException& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Arquivo \"%1\": Documento XML de ").arg(caminho))) << e.what();
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("bytes, maior que o limite de 100 bytes."))) << e.what();
    }
    // The refusal comes before any change, so the earlier content is intact.
    EXPECT_EQ(c.XMLOriginal(), antes);
}
