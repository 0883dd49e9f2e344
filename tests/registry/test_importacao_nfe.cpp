// Supplier NF-e import over the real database: reading the header and the supplier, the items
// with dilution and their remembered links, the conversion, processing into stock, costs,
// retained ICMS and payables in one transaction, and the undo of an import.
#include "CatalogoFixture.h"
#include "support_escrita.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "registry/forms/uFrmImportacaoNFe.h"
#include "registry/uImportacaoNFe.h"
#include "support/NFeFornecedorTeste.h"
#include "support/TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

#include <functional>
#include <optional>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// One det element of a test invoice, held as the text that goes between the tags. The fields are
// strings, not numbers, so a test can write a value no parser accepts, such as "1O" for a
// quantity. NotaXml::Nfe inserts them without XML escaping, so a value must already be valid
// inside an element. The defaults describe one box at 60.00 with no barcode.
struct ItemXml {
    QString cProd = QStringLiteral("CX-REFRI");
    QString gtin = QStringLiteral("SEM GTIN");
    // Unset and empty differ here: unset makes Nfe repeat gtin in cEANTrib, while a set but empty
    // string writes an empty cEANTrib. The GTIN test depends on that difference for its first
    // case.
    std::optional<QString> gtinTrib;  // cEANTrib when it differs from cEAN
    QString xProd = QStringLiteral("Refrigerante lata cx 12");
    QString uCom = QStringLiteral("cx");
    QString qCom = QStringLiteral("1.0000");
    QString vUnCom = QStringLiteral("60.00");
    QString vProd = QStringLiteral("60.00");
    // Whole elements, placed by Nfe between vUnTrib and indTot. That position matters because the
    // schema fixes the order of the elements.
    QString extras;  // vFrete / vSeg / vOutro of the item
    // The reader gives this default back as an empty Cest, as the dilution test checks. A test
    // that wants a CEST to survive reading sets another one, such as 0300100.
    QString cest = QStringLiteral("1111111");
    QString icms = QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>60.00</vBC><pICMS>18.00</pICMS>"
                                  "<vICMS>10.80</vICMS></ICMS00>");
    // The complete IPI element, written between ICMS and PIS; left empty, the item carries no IPI
    // at all.
    QString ipi;
};

// The company of the tests and the invoices addressed to it.
const char* kCNPJEmpresa = "99888777000166";

// Describes a supplier invoice and turns it into file text. Tests change fields and then call
// Texto, which builds the document anew from the current values each time. Related fields are not
// kept in step: whoever changes the number, the items or the emitter must also set the key, the
// total or the signer to match, unless the mismatch is the point of the test.
struct NotaXml {
    // The last digit is the modulo 11 check digit, which Nfe also copies into cDV. For this key
    // the weighted sum of the first 43 digits is 421, the remainder by 11 is 3, and 11 - 3 gives
    // 8. A new key needs its own correct digit, otherwise the import refuses the document before
    // the test reaches what it means to check.
    QString chave = QStringLiteral("35261211222333000181550010000004711000047118");
    int nNF = 4711;
    // Holds the element with its tags, not just the number, so that a person's CPF element can
    // take its place. The destinatario field works the same way.
    QString cnpj = QStringLiteral("<CNPJ>11222333000181</CNPJ>");
    QString modelo = QStringLiteral("55");
    QString tpAmb = QStringLiteral("1");
    QString dhEmi = QStringLiteral("2026-12-10T09:30:00-03:00");
    QString destinatario = QStringLiteral("<CNPJ>") + QLatin1String(kCNPJEmpresa) + QStringLiteral("</CNPJ>");
    // As the supplier's program hands it over: signed by the certificate named (none: unsigned)
    // and, with a situation, under nfeProc with the authority's protocol; without one the bare
    // NFe; "lote" makes it the sending batch.
    QString assinante = QStringLiteral("empresa");
    QString situacao = QStringLiteral("100");
    QString chaveProtocolo;  // the protocol's chNFe when it is not the document's
    bool lote = false;
    QString xNome = QStringLiteral("Distribuidora Boa Ltda");
    QString xFant = QStringLiteral("Boa Bebidas");
    QString cep = QStringLiteral("01310100");
    int crt = 3;
    QList<ItemXml> itens{ItemXml()};
    // Not computed from the items. Nfe writes this one value as vProd and vNF of the totals and as
    // vPag of the payment, which is why a malformed total is reported under the name vProd.
    QString vNF = QStringLiteral("60.00");
    QString cobr;
    // Text put in front of the XML declaration; the DOCTYPE test uses it.
    QString prologo;

    // Signs first and wraps afterwards, so the signature is made over the NFe element alone and
    // the batch or protocol envelope stays outside it. Some tests compare the XML stored in the
    // database with a fresh call of this method, so the signing helper has to return the same text
    // for the same input.
    QString Texto() const {
        const QString nfe = assinante.isEmpty() ? Nfe() : test::AssinaNFeTeste(Nfe(), assinante);
        const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        // The batch form wins over situacao: a batch carries no protocol, so situacao and
        // chaveProtocolo have no effect when lote is set.
        if (lote)
            return prologo + declaracao +
                   QStringLiteral("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote>"
                                  "<indSinc>1</indSinc>") +
                   nfe + QStringLiteral("</enviNFe>");
        if (situacao.isEmpty()) return prologo + declaracao + nfe;
        // The protocol normally repeats the key of the document. Giving chaveProtocolo another key
        // produces a file whose protocol belongs to a different invoice.
        return prologo + test::NFeProcessadaTeste(nfe, chaveProtocolo.isEmpty() ? chave : chaveProtocolo, tpAmb, situacao);
    }

    // The NFe element as the supplier's program writes it, before signing.
    QString Nfe() const {
        // The det blocks are built first and joined in list order. nItem counts from 1 while the
        // list counts from 0, so itens[2] is the item 3 that the error messages name.
        QString det;
        for (int i = 0; i < itens.size(); ++i) {
            const ItemXml& it = itens[i];
            // The first arg call fills %1 with the item number; the second passes nine strings at
            // once for %2 to %10. Passing them together matters: they are substituted in one pass,
            // so a percent sign inside a product name is not taken for another placeholder. %6, %7
            // and %8 appear twice, which makes the taxable unit, quantity and price equal to the
            // commercial ones.
            det += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>%3</cEAN><xProd>%4</xProd><NCM>22021000</NCM>"
                                  "<CEST>%5</CEST><CFOP>5405</CFOP><uCom>%6</uCom><qCom>%7</qCom><vUnCom>%8</vUnCom>"
                                  "<vProd>%9</vProd><cEANTrib>%10</cEANTrib><uTrib>%6</uTrib><qTrib>%7</qTrib>"
                                  "<vUnTrib>%8</vUnTrib>")
                       .arg(i + 1)
                       .arg(it.cProd, it.gtin, it.xProd, it.cest, it.uCom, it.qCom, it.vUnCom, it.vProd,
                            it.gtinTrib.value_or(it.gtin)) +
                   it.extras + QStringLiteral("<indTot>1</indTot></prod><imposto><ICMS>") + it.icms +
                   QStringLiteral("</ICMS>") + it.ipi +
                   QStringLiteral("<PIS><PISNT><CST>04</CST></PISNT></PIS><COFINS><COFINSNT><CST>04</CST></COFINSNT>"
                                  "</COFINS></imposto></det>");
        }
        // Each arg call binds to the literal just before it, ahead of the plus signs, so every
        // block has its own numbering from %1. The key, the emitter's number, the items and the
        // billing block are joined by concatenation and are not scanned for placeholders. The
        // order of the blocks follows the NF-e schema, which the fixtures test checks; an element
        // moved or added out of place fails there.
        return QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe") + chave +
               QStringLiteral("\"><ide><cUF>35</cUF><cNF>00004711</cNF><natOp>VENDA</natOp><mod>%2</mod><serie>1</serie>"
                              "<nNF>%1</nNF><dhEmi>%3</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
                              "<cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>%4</cDV><tpAmb>%5</tpAmb>"
                              "<finNFe>1</finNFe><indFinal>0</indFinal><indPres>9</indPres><procEmi>0</procEmi>"
                              "<verProc>1.0</verProc></ide><emit>")
                   .arg(nNF)
                   .arg(modelo, dhEmi, chave.right(1), tpAmb) +
               cnpj + QStringLiteral("<xNome>%1</xNome>").arg(xNome) +
               (xFant.isEmpty() ? QString() : QStringLiteral("<xFant>%1</xFant>").arg(xFant)) +
               QStringLiteral("<enderEmit><xLgr>Av Paulista</xLgr><nro>1000</nro><xBairro>Bela Vista</xBairro>"
                              "<cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF><CEP>%1</CEP><cPais>1058</cPais>"
                              "<xPais>BRASIL</xPais></enderEmit><IE>111111111111</IE><CRT>%2</CRT></emit>")
                   .arg(cep)
                   .arg(crt) +
               QStringLiteral("<dest>") + destinatario +
               QStringLiteral("<xNome>PIZZARIA</xNome><enderDest><xLgr>Rua A</xLgr><nro>1</nro>"
                              "<xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF></enderDest>"
                              "<indIEDest>9</indIEDest></dest>") +
               det +
               QStringLiteral("<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
                              "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
                              "<vProd>%1</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII>"
                              "<vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS>"
                              "<vOutro>0.00</vOutro><vNF>%1</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp>")
                   .arg(vNF) +
               cobr +
               QStringLiteral("<pag><detPag><tPag>15</tPag><vPag>%1</vPag></detPag></pag></infNFe></NFe>").arg(vNF);
    }
};

// Three instalments of 20.00 that add up to the default total of 60.00, due a month apart. The
// text has no spaces between elements, and the test that spoils the second instalment searches for
// an exact stretch of it that runs into number 003, so a change of layout here would make that
// replacement miss.
const QString kTresDuplicatas = QStringLiteral(
    "<cobr><fat><nFat>4711</nFat><vOrig>60.00</vOrig><vLiq>60.00</vLiq></fat>"
    "<dup><nDup>001</nDup><dVenc>2027-01-10</dVenc><vDup>20.00</vDup></dup>"
    "<dup><nDup>002</nDup><dVenc>2027-02-10</dVenc><vDup>20.00</vDup></dup>"
    "<dup><nDup>003</nDup><dVenc>2027-03-10</dVenc><vDup>20.00</vDup></dup></cobr>");

// Fixture that gives each test a known catalogue, one company, an account plan and a trusted
// certificate root, with helpers to link items and count what was written. The tests work on real
// tables, so the expected figures below come from the rows seeded in SetUp.
class ImportacaoNFe : public test::CatalogoFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first: product 1 is updated below, not inserted, so its row
        // must already exist.
        CatalogoFixture::SetUp();
        // Emptied so that the row counts of the tests start at zero and so that they can insert
        // suppliers under fixed ids such as 5 and 90.
        TestDatabase::Truncate({"entrada_nf_cpagar", "entrada_nf_produto", "entrada_nf", "material_fornecedor",
                                "movimento_estoque_composicao", "cpagar", "fornecedor", "conta"});
        // Product 2, the soft drink, is the one the tests link to. It starts with stock 3
        // (mat_016) and cost 4 (mat_012), so one box of 12 brings it to 15. Its GTIN,
        // 7891000200209, is what the barcode tests match on. Account 7, FORNECEDORES, is the one
        // passed in by the test that types a payable by hand and shown by the import screen.
        TestDatabase::Exec(QStringLiteral(
            "UPDATE materiais SET sit_001 = 4, mtp_001 = 1, mat_016 = 10, mat_012 = 4 WHERE mat_001 = 1; "
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, gtin, uni_001, sit_001, mtp_001, mat_016, mat_012) "
            "VALUES (2, 1, 'REFRIGERANTE LATA', '20', '7891000200209', 1, 4, 1, 3, 4); "
            "INSERT INTO composicao (id_composicao, id_empresa, descricao, valor_custo, estoque, id_unidade, id_situacao) "
            "VALUES (1, 1, 'QUEIJO MUSSARELA', 40, 5, 2, 4); "
            "INSERT INTO conta (id_conta, id_empresa, descricao, nivel, codigo_conta) VALUES "
            "(1, 1, 'DESPESAS', 1, '2'), (7, 1, 'FORNECEDORES', 3, '2.1.01')"));
        // The company the invoices are addressed to (stored with its mask), and the roots its
        // station trusts: the tests' own authority, which issued the suppliers' certificates.
        TestDatabase::Exec(QStringLiteral(
            "UPDATE empresas SET emp_004 = '99.888.777/0001-66' WHERE emp_001 = 1; "
            "INSERT INTO empresas (emp_001, emp_002, emp_004) SELECT 1, 'PIZZARIA', '99.888.777/0001-66' "
            "WHERE NOT EXISTS (SELECT 1 FROM empresas WHERE emp_001 = 1)"));
        test::InstalaRaizTeste();
    }
    static double valor(const QString& sql) { return TestDatabase::Scalar(sql).toDouble(); }
    static QString texto(const QString& sql) { return TestDatabase::Scalar(sql).toString(); }
    // Finds the purchase item by type and id together, since a product and an ingredient may share
    // an id; here both have a number 1. A missing item marks the test as failed but does not stop
    // it, and an empty item goes back to the caller.
    static TItemCompra item(const QString& tipo, int id) {
        for (const TItemCompra& i : TLancamentoCompras::ItensCompra())
            if (i.Tipo == tipo && i.Id == id) return i;
        ADD_FAILURE() << "no item " << tipo.toStdString() << id;
        return {};
    }
    // Loaded and every item linked to the soft drink with the factor.
    TImportacaoNFe vinculada(const NotaXml& n, double fator = 12, bool diluir = true) {
        // The object comes back loaded but not processed, so nothing but the supplier has been
        // stored yet and the test chooses the settings for Processa.
        TImportacaoNFe imp;
        imp.Carrega(n.Texto(), diluir);
        // Items that the import already linked from memory are skipped and keep their remembered
        // factor, so fator applies to the rest. Vincula returns a message when it refuses and
        // nothing when it links, hence the EXPECT_FALSE.
        for (int i = 0; i < imp.Itens().size(); ++i)
            if (!imp.Itens()[i].Vinculado) EXPECT_FALSE(imp.Vincula(i, item("Produto", 2), fator));
        return imp;
    }
    // Adds up the rows of the six tables that processing writes, so a single comparison with 0, or
    // with an earlier count, shows whether anything was stored. The supplier table is left out
    // because Carrega registers the supplier before any processing; tests that care about it add
    // its count themselves.
    int escritas() const {
        return conta(QStringLiteral("entrada_nf")) + conta(QStringLiteral("entrada_nf_produto")) +
               conta(QStringLiteral("material_fornecedor")) + conta(QStringLiteral("movimentoestoque")) +
               conta(QStringLiteral("cpagar")) + conta(QStringLiteral("entrada_nf_cpagar"));
    }
    // Files area of the test, where it writes invoices and replaces the certificate root. As a
    // member it exists before SetUp runs and lasts until the test object is destroyed.
    test::TestHome home;
};

// Carrega by itself reads the header and finds or registers the supplier. The cases cover a new
// company, a new person without trade name, a match by number although the name differs, and a
// match by name although the number differs.
TEST_F(ImportacaoNFe, CabecalhoEFornecedorEncontradoOuCadastrado) {
    struct Caso {
        const char* nome;
        QString cnpj, xNome, xFant, fornecedorAntes;
        bool cadastra;
        const char *tipo, *cpf, *cnpj14, *fantasia;
        QString assinante;  // the certificate of the emitter's number
    } casos[] = {
        {"empresa nova", "<CNPJ>11222333000181</CNPJ>", "Distribuidora Boa Ltda", "Boa Bebidas", "", true, "J", "",
         "11222333000181", "BOA BEBIDAS", "empresa"},
        {"pessoa nova sem fantasia", "<CPF>12345678909</CPF>", "Joao Hortifruti", "", "", true, "F", "12345678909", "",
         "JOAO HORTIFRUTI", "ecpf"},
        {"achado pelo CNPJ com outro nome", "<CNPJ>11222333000181</CNPJ>", "Outro Nome SA", "", "11222333000181", false, "J",
         "", "11222333000181", "JA CADASTRADA", "empresa"},
        {"achado pelo nome", "<CNPJ>45997418000153</CNPJ>", "JA CADASTRADA LTDA", "", "00000000000000", false, "J", "",
         "00000000000000", "JA CADASTRADA", "semcn"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TestDatabase::Truncate({"cpagar", "fornecedor"});
        // fornecedorAntes is the number stored for an existing supplier 90, and empty means the
        // table starts without suppliers. In the last case that number is not the emitter's, so
        // the company name is what leads to the match.
        if (!c.fornecedorAntes.isEmpty())
            TestDatabase::Exec(QStringLiteral("INSERT INTO fornecedor (id_fornecedor, nome_fantasia, razao_social, id_empresa, "
                                              "tipo_pessoa, cnpj) VALUES (90, 'JA CADASTRADA', 'JA CADASTRADA LTDA', 1, 'J', '%1')")
                                   .arg(c.fornecedorAntes));
        DadosSessao().iEmp = 1;
        NotaXml n;
        n.cnpj = c.cnpj;
        n.xNome = c.xNome;
        n.xFant = c.xFant;
        // The signer must go with the emitter's number, because an invoice signed under another
        // number is refused before the supplier is looked up.
        n.assinante = c.assinante;
        TImportacaoNFe imp;
        imp.Carrega(n.Texto(), true);
        const TCabecalhoNFe& cab = imp.Cabecalho();
        EXPECT_EQ(cab.Numero, 4711);
        EXPECT_EQ(cab.Serie, 1);
        EXPECT_EQ(cab.Chave, n.chave);
        EXPECT_EQ(cab.Fornecedor, c.xNome.toUpper());
        EXPECT_DOUBLE_EQ(cab.ValorTotal, 60);
        // The issue time is kept as the invoice states it, 09:30 with offset -03:00.
        EXPECT_EQ(cab.DataEmissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), QStringLiteral("10/12/2026 09:30:00"));
        EXPECT_FALSE(imp.Duplicada());
        // One row in every case: a found supplier is not stored twice, and a new one is stored
        // once by loading alone.
        EXPECT_EQ(conta(QStringLiteral("fornecedor")), 1);
        // The state registration of the invoice, also on a supplier registered without one.
        EXPECT_EQ(texto(QStringLiteral("SELECT inscricao_estadual FROM fornecedor")), QStringLiteral("111111111111"));
        // For a supplier that was found, the id shows that the existing row was used. The stored
        // columns are compared just for those registered by this load.
        if (!c.cadastra) {
            EXPECT_EQ(cab.IdFornecedor, 90);
            continue;
        }
        const QString onde = QStringLiteral(" FROM fornecedor WHERE id_fornecedor = %1").arg(cab.IdFornecedor);
        // In SQL a NULL turns the whole concatenation into NULL, and a person has no CNPJ just as
        // a company has no CPF; COALESCE turns the absent one into an empty field so the others
        // can still be compared. A missing trade name is filled from the company name, as the
        // second case expects.
        EXPECT_EQ(texto(QStringLiteral("SELECT tipo_pessoa || '|' || COALESCE(cpf, '') || '|' || COALESCE(cnpj, '') || '|' || "
                                       "nome_fantasia || '|' || razao_social || '|' || endereco_cep || '|' || id_empresa || "
                                       "'|' || codigo_ibge") +
                        onde),
                  QStringLiteral("%1|%2|%3|%4|%5|01310100|1|3550308")
                      .arg(c.tipo, c.cpf, c.cnpj14, c.fantasia, c.xNome.toUpper()));
    }
}

// Checks the test data rather than the importer: needs no database and validates four kinds of
// invoice against the program's own schema. Without it a mistake in Nfe could pass unnoticed and
// the import tests would be reading documents that no supplier could send.
TEST(ImportacaoNFeFixtures, NotasDeFornecedorSeguemOEsquemaDaNFe) {
    // The invoices the import tests read, as a supplier's program writes them.
    NotaXml normal;
    NotaXml comDuplicatas;
    comDuplicatas.cobr = kTresDuplicatas;
    NotaXml simples;
    simples.crt = 1;
    // A CRT 1 emitter states its ICMS in a CSOSN group, so the CST group of the default item is
    // replaced along with the regime.
    simples.itens[0].icms = QStringLiteral("<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>50.00</vBCSTRet>"
                                           "<pST>18.00</pST><vICMSSTRet>9.00</vICMSSTRet></ICMSSN500>");
    NotaXml pessoa;
    pessoa.cnpj = QStringLiteral("<CPF>12345678909</CPF>");
    pessoa.xFant.clear();
    for (const NotaXml* n : {&normal, &comDuplicatas, &simples, &pessoa}) {
        const QString texto = n->Texto();
        // The search is case sensitive and includes the space after NFe, so it stops at the NFe
        // element and not at nfeProc. The schema describes the bare signed invoice, so the
        // envelope and the protocol are cut away.
        const qsizetype ini = texto.indexOf(QStringLiteral("<NFe ")), fim = texto.indexOf(QStringLiteral("</NFe>"));
        ASSERT_TRUE(ini > 0 && fim > ini);
        // The 6 is the length of the closing tag, which has to be part of the extracted text. An
        // empty error list means the document is valid.
        EXPECT_EQ(testes::ErrosDeSchema(texto.mid(ini, fim + 6 - ini), testes::SchemasDoPrograma(), "nfe_v4.00.xsd"), QString())
            << texto.toStdString();
    }
}

// Loading has two steps, header and products, each with its own wait window. The recorded dialog
// requests show that the first window closes before the second opens and that a failure in the
// first step leaves none open.
TEST_F(ImportacaoNFe, LeituraMostraAsEtapasNaJanelaDeEsperaEFechaAoFalhar) {
    DadosSessao().iEmp = 1;
    // Reduces the recorded requests to the opening and closing of wait windows, in order, and
    // ignores other dialogs.
    auto janelas = [this] {
        QStringList r;
        for (const DialogRequest& d : dialogs.Requests()) {
            if (d.kind == DialogRequest::Kind::WaitShow) r << QStringLiteral("abre ") + d.title;
            if (d.kind == DialogRequest::Kind::WaitClose) r << QStringLiteral("fecha ") + d.title;
        }
        return r;
    };
    const QString cab = QStringLiteral("Lendo Cabeçalho da Nota Fiscal ...");
    const QString prod = QStringLiteral("Lendo Produtos da Nota Fiscal ...");
    NotaXml n;
    TImportacaoNFe imp;
    imp.Carrega(n.Texto(), true);
    EXPECT_EQ(janelas(), (QStringList{QStringLiteral("abre ") + cab, QStringLiteral("fecha ") + cab,
                                      QStringLiteral("abre ") + prod, QStringLiteral("fecha ") + prod}));
    // A step that fails still closes its window.
    dialogs.Clear();
    // The first load registered the supplier. It has to go again, otherwise the second load would
    // find it and not insert, and the trigger below would not fire.
    TestDatabase::Truncate({"fornecedor"});
    TestDatabase::Exec(QStringLiteral(
        "CREATE FUNCTION recusa_fornecedor() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'sem fornecedor'; "
        "END $$; CREATE TRIGGER recusa BEFORE INSERT ON fornecedor FOR EACH ROW EXECUTE FUNCTION recusa_fornecedor()"));
    EXPECT_THROW(imp.Carrega(n.Texto(), true), Exception);
    // Removed before the next check, since the trigger lives in the database and would make later
    // tests fail as well. The check above is an EXPECT, so this line is reached even when it
    // fails.
    TestDatabase::Exec(QStringLiteral("DROP TRIGGER recusa ON fornecedor; DROP FUNCTION recusa_fornecedor()"));
    // The products window is absent from the list: the failed header step ends the load.
    EXPECT_EQ(janelas(), (QStringList{QStringLiteral("abre ") + cab, QStringLiteral("fecha ") + cab}));
}

// Reads an invoice of two items twice, with and without spreading the extra charges over the unit
// price, and checks which codes are kept and which are dropped.
TEST_F(ImportacaoNFe, ItensComDiluicaoGtinECest) {
    NotaXml n;
    ItemXml frete;
    frete.cProd = QStringLiteral("AGUA");
    frete.gtin = QStringLiteral("7895550000012");
    frete.xProd = QStringLiteral("Agua mineral");
    frete.uCom = QStringLiteral("un");
    frete.qCom = QStringLiteral("10.0000");
    frete.vUnCom = QStringLiteral("2.00");
    frete.vProd = QStringLiteral("20.00");
    frete.extras = QStringLiteral("<vFrete>3.00</vFrete><vSeg>1.00</vSeg><vOutro>1.00</vOutro>");
    frete.cest = QStringLiteral("0300100");
    frete.icms = QStringLiteral("<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>20.00</vBC><pICMS>18.00</pICMS>"
                                "<vICMS>3.60</vICMS><modBCST>4</modBCST><vBCST>30.00</vBCST><pICMSST>18.00</pICMSST>"
                                "<vICMSST>2.00</vICMSST></ICMS10>");
    frete.ipi = QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>20.00</vBC><pIPI>15.00</pIPI>"
                               "<vIPI>3.00</vIPI></IPITrib></IPI>");
    n.itens << frete;
    // 60.00 for the box, 20.00 for the water and 10.00 of freight, insurance, other costs,
    // retained ICMS and IPI.
    n.vNF = QStringLiteral("90.00");
    struct Caso {
        bool diluir;
        double unitario;
    } casos[] = {{true, 3.0}, {false, 2.0}};  // (3 + 1 + 1 + 2 + 3) / 10 spread over the bottle
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.diluir);
        TImportacaoNFe imp;
        imp.Carrega(n.Texto(), c.diluir);
        ASSERT_EQ(imp.Itens().size(), 2);
        const TItemNFe& caixa = imp.Itens()[0];
        EXPECT_EQ(caixa.Descricao, QStringLiteral("REFRIGERANTE LATA CX 12"));
        EXPECT_EQ(caixa.UndCompra, QStringLiteral("CX"));
        // The text SEM GTIN stands for no barcode and is read as an empty one, so it cannot be
        // mistaken for a code to match on.
        EXPECT_TRUE(caixa.Gtin.isEmpty());
        EXPECT_TRUE(caixa.Cest.isEmpty());
        EXPECT_FALSE(caixa.Vinculado);
        const TItemNFe& agua = imp.Itens()[1];
        EXPECT_EQ(agua.Item, 2);
        EXPECT_EQ(agua.Gtin, QStringLiteral("7895550000012"));
        EXPECT_EQ(agua.Cest, QStringLiteral("0300100"));
        EXPECT_EQ(agua.CstIcms, QStringLiteral("10"));
        // The price as invoiced stays 2.00 in both cases. With dilution, the 10.00 of charges over
        // 10 bottles adds 1.00 to each, so ValorUnitario becomes 3.00; without it, both prices are
        // equal.
        EXPECT_DOUBLE_EQ(agua.ValorUnitarioPuro, 2.0);
        EXPECT_DOUBLE_EQ(agua.ValorUnitario, c.unitario);
        // The rate is taken from the item even though it is not linked to a product.
        EXPECT_DOUBLE_EQ(agua.AliquotaIcmsRetido, 18.0);
        // Not linked when read: the retained totals are not taken.
        EXPECT_DOUBLE_EQ(agua.ValorIcmsRetido, 0.0);
    }
}

// Goes through the life of one item: refused links, a valid link, a changed factor, the link
// removed and the item deleted. None of it may reach the database, because storing is the work of
// Processa.
TEST_F(ImportacaoNFe, ConversaoVinculoEExclusaoDeItem) {
    NotaXml n;
    TImportacaoNFe imp;
    imp.Carrega(n.Texto(), true);
    // Both refusals come back as a message for the user instead of an exception: first a missing
    // product, then a factor of zero, which would leave nothing to divide the price by.
    EXPECT_EQ(imp.Vincula(0, std::nullopt, 12), QStringLiteral("Selecione o Produto ou Ingrediente cadastrado no ZUNFO !"));
    EXPECT_EQ(imp.Vincula(0, item("Produto", 2), 0),
              QStringLiteral("Preencha o campo \"Equivale a\" para fazer a conversão de unidade !"));
    EXPECT_FALSE(imp.Itens()[0].Vinculado);
    EXPECT_FALSE(imp.Vincula(0, item("Produto", 2), 12));
    const TItemNFe& it = imp.Itens()[0];
    EXPECT_TRUE(it.Vinculado);
    // Vinculado says the item has a product; Referenciado says that the link came from memory.
    // Here it was made by hand, so just the first is set.
    EXPECT_FALSE(it.Referenciado);
    EXPECT_EQ(it.Tipo, QStringLiteral("P"));
    // One box with factor 12 enters as 1 x 12 = 12 units, and its price is split the same way:
    // 60.00 / 12 = 5.00.
    EXPECT_DOUBLE_EQ(it.QtdeEntrada, 12.0);
    EXPECT_DOUBLE_EQ(it.ValorUnitarioEntrada, 5.0);
    EXPECT_EQ(it.UndEntrada, QStringLiteral("UN"));
    EXPECT_EQ(imp.AlteraFator(0, 0), QStringLiteral("O fator de conversão precisa ser maior que zero !"));
    // A refused factor leaves the previous conversion in force, so the price is still the one for
    // 12 units.
    EXPECT_DOUBLE_EQ(imp.Itens()[0].ValorUnitarioEntrada, 5.0);
    EXPECT_FALSE(imp.AlteraFator(0, 7));
    EXPECT_DOUBLE_EQ(imp.Itens()[0].ValorUnitarioEntrada, 8.57);  // 60 / 7 rounded
    EXPECT_DOUBLE_EQ(imp.Itens()[0].QtdeEntrada, 7.0);
    EXPECT_TRUE(imp.TodosVinculados());
    imp.RemoveVinculo(0);
    EXPECT_FALSE(imp.Itens()[0].Vinculado);
    EXPECT_FALSE(imp.TodosVinculados());
    // Processing has to refuse while any item lacks a product, whatever the screen allows.
    EXPECT_THROW(imp.Processa(TConfigImportacaoNFe(), 1), Exception);
    imp.ExcluiItem(0);
    EXPECT_TRUE(imp.Itens().isEmpty());
    EXPECT_FALSE(imp.TodosVinculados());  // an empty list is not linked
    EXPECT_EQ(escritas(), 0);
}

// A DOCTYPE and a document without an NFe are both turned away before anything is stored, so not
// even the supplier is registered.
TEST_F(ImportacaoNFe, DocumentoComDoctypeOuSemNFeRecusado) {
    NotaXml n;
    n.prologo = QStringLiteral("<!DOCTYPE nfeProc [<!ENTITY x \"y\">]>");
    // An XML declaration may stand only at the very start of a document. The prologue comes before
    // it, so the declaration is cut out; that leaves the DOCTYPE as the reason for the refusal
    // instead of a plain syntax error.
    const QString comDoctype = n.Texto().replace(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), QString());
    for (const QString& t : {comDoctype, QStringLiteral("<?xml version=\"1.0\"?><outro/>")}) {
        TImportacaoNFe imp;
        EXPECT_THROW(imp.Carrega(t, true), Exception);
        EXPECT_FALSE(imp.Carregada());
    }
    EXPECT_EQ(conta(QStringLiteral("fornecedor")), 0);
}

// Table of documents against the checks made on loading. Each case ends in one of three ways:
// accepted, refused with a message, or left to the user by a question. Whatever the way, the
// database must agree: a document that does not get in leaves no trace, and one that does is
// processed to the end.
TEST_F(ImportacaoNFe, DocumentoConferidoAntesDeEntrarNoEstoque) {
    // Builds an edit for the finished file text. The returned function keeps the two pointers and
    // not copies of the text, so it must be given string literals or something else that outlives
    // the table.
    const auto trocar = [](const char* de, const char* para) {
        return [de, para](QString& t) { t.replace(QString::fromUtf8(de), QString::fromUtf8(para)); };
    };
    // nota changes the invoice before it is built and signed, while arquivo changes the text
    // afterwards. The instalment case edits after signing and still expects the message about the
    // field, so malformed numbers are reported ahead of a broken signature. The case with another
    // valid price gets the signature message.
    struct Caso {
        const char* nome;
        std::function<void(NotaXml&)> nota;
        std::function<void(QString&)> arquivo;  // what happened to the file after signing
        const char* recusa;                     // start of the refusal; null when it is not refused
        const char* duvida;                     // what the question says; null when none is asked
    } casos[] = {
        {"authorised invoice of the company", [](NotaXml&) {}, {}, nullptr, nullptr},
        {"NFC-e of the supplier", [](NotaXml& n) { n.modelo = QStringLiteral("65"); }, {},
         "O documento não é uma NF-e (modelo 55): é um documento modelo 65 (NFC-e, cupom ao consumidor).", nullptr},
        {"addressed to another company",
         [](NotaXml& n) { n.destinatario = QStringLiteral("<CNPJ>45997418000153</CNPJ>"); }, {},
         "A NF-e não é destinada a esta empresa: o destinatário é o CNPJ/CPF \"45997418000153\" e o CNPJ da empresa é "
         "\"99888777000166\".",
         nullptr},
        {"addressed to a consumer", [](NotaXml& n) { n.destinatario = QStringLiteral("<CPF>12345678909</CPF>"); }, {},
         "A NF-e não é destinada a esta empresa", nullptr},
        {"key check digit broken",
         [](NotaXml& n) { n.chave = QStringLiteral("35261211222333000181550010000004711000047113"); }, {},
         "A chave de acesso \"35261211222333000181550010000004711000047113\" da NF-e é inválida", nullptr},
        {"unsigned", [](NotaXml& n) { n.assinante.clear(); }, {},
         "A NF-e não tem assinatura digital: um documento sem assinatura não tem validade.", nullptr},
        {"value changed after signing", [](NotaXml&) {}, trocar("<vUnCom>60.00</vUnCom>", "<vUnCom>6.00</vUnCom>"),
         "A assinatura digital da NF-e não confere: o documento foi alterado depois de assinado", nullptr},
        {"signature value broken", [](NotaXml&) {}, trocar("<SignatureValue>", "<SignatureValue>AAAA"),
         "A assinatura digital da NF-e não confere", nullptr},
        {"signed by another company", [](NotaXml& n) { n.assinante = QStringLiteral("semcn"); }, {},
         "A NF-e foi assinada pelo certificado do CNPJ/CPF \"45997418000153\", que não é o do emitente \"11222333000181\".",
         nullptr},
        {"unsent sending batch", [](NotaXml& n) { n.lote = true; }, {},
         "O arquivo é um lote de envio à SEFAZ (enviNFe), sem o protocolo de autorização", nullptr},
        {"sending batch in its SOAP envelope", [](NotaXml& n) { n.lote = true; },
         [](QString& t) {
             // The opening tag is matched without its closing bracket so that the attributes of
             // enviNFe stay where they are. The wrapper opened here is closed by the next
             // replacement; both are needed for the XML to be well formed.
             t.replace(QStringLiteral("<enviNFe"),
                       QStringLiteral("<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                                      "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\"><enviNFe"));
             t.replace(QStringLiteral("</enviNFe>"), QStringLiteral("</enviNFe></nfeDadosMsg></soap12:Body></soap12:Envelope>"));
         },
         "O arquivo é um lote de envio à SEFAZ (enviNFe)", nullptr},
        {"use denied", [](NotaXml& n) { n.situacao = QStringLiteral("110"); }, {},
         "A NF-e não foi autorizada pela SEFAZ: o protocolo traz a situação 110 - Uso Denegado", nullptr},
        {"protocol of another invoice",
         [](NotaXml& n) { n.chaveProtocolo = QStringLiteral("35261211222333000181550010000004712000047124"); }, {},
         "O protocolo de autorização do arquivo é de outra NF-e (chave \"35261211222333000181550010000004712000047124\").",
         nullptr},
        {"value of item 3 not a number",
         [](NotaXml& n) {
             // Two more items are added and the last is spoiled, to prove that the message names
             // the item by its number in the invoice and not simply the first one.
             n.itens << ItemXml() << ItemXml();
             n.itens[2].vProd = QStringLiteral("abc");
         },
         {}, "Campo vProd do item 3: 'abc' não é um valor numérico válido.", nullptr},
        {"quantity written with letters", [](NotaXml& n) { n.itens[0].qCom = QStringLiteral("1O"); }, {},
         "Campo qCom do item 1: '1O' não é um valor numérico válido.", nullptr},
        {"total not a number", [](NotaXml& n) { n.vNF = QStringLiteral("60.00x"); }, {},
         "Campo vProd do total da nota: '60.00x' não é um valor numérico válido.", nullptr},
        {"instalment not a number", [](NotaXml& n) { n.cobr = kTresDuplicatas; },
         trocar("<vDup>20.00</vDup></dup><dup><nDup>003", "<vDup>vinte</vDup></dup><dup><nDup>003"),
         "Campo vDup da duplicata 2: 'vinte' não é um valor numérico válido.", nullptr},
        {"issue date not a date", [](NotaXml& n) { n.dhEmi = QStringLiteral("2026-13-40T09:30:00-03:00"); }, {},
         "Campo dhEmi: '2026-13-40T09:30:00-03:00' não é uma data válida.", nullptr},
        {"no protocol in the file", [](NotaXml& n) { n.situacao.clear(); }, {}, nullptr,
         "O arquivo não traz o protocolo de autorização da SEFAZ"},
        {"homologation", [](NotaXml& n) { n.tpAmb = QStringLiteral("2"); }, {}, nullptr,
         "A NF-e foi emitida em ambiente de homologação (testes) e não tem valor fiscal."},
    };
    // Read once before the loop, because accepted cases raise the stock and each pass must start
    // from the same figure.
    const double estoque = valor(QStringLiteral("SELECT mat_016 FROM materiais WHERE mat_001 = 2 AND emp_001 = 1"));
    for (const Caso& c : casos) {
        // A case with a question runs twice, first declined and then accepted. The others ask
        // nothing, so they run once, under mrYes, which there just marks the normal pass.
        for (const int resposta : {Dialog::Sistema::mrCancel, Dialog::Sistema::mrYes}) {
            if (!c.duvida && resposta == Dialog::Sistema::mrCancel) continue;
            SCOPED_TRACE(std::string(c.nome) + (resposta == Dialog::Sistema::mrYes ? "" : ", declined"));
            TestDatabase::Truncate({"entrada_nf_cpagar", "entrada_nf_produto", "entrada_nf", "material_fornecedor",
                                    "movimentoestoque", "cpagar", "fornecedor"});
            TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_016 = %1 WHERE mat_001 = 2 AND emp_001 = 1").arg(estoque));
            dialogs.Clear();
            NotaXml n;
            // The order is what separates the two edits: the fields are set before Texto signs the
            // invoice, and the file is changed after it.
            c.nota(n);
            QString texto = n.Texto();
            if (c.arquivo) c.arquivo(texto);
            // An answer is queued only when a question is expected, and it has to be in place
            // before the load that asks it.
            if (c.duvida) dialogs.Answer(resposta);
            TImportacaoNFe imp;
            QString recusa;
            bool abortada = false;
            // Handlers are tried in order, so EAbort comes first: it means that the user declined,
            // which is recorded apart from a refusal with a message to compare.
            try {
                imp.Carrega(texto, true);
            } catch (const EAbort&) {
                abortada = true;
            } catch (const Exception& e) {
                recusa = e.message();
            }
            // The table holds only the start of each message, since some go on with further
            // details.
            if (c.recusa) {
                EXPECT_TRUE(recusa.startsWith(QString::fromUtf8(c.recusa))) << recusa.toStdString();
            } else {
                EXPECT_EQ(recusa, QString());
            }
            QStringList perguntas;
            for (const DialogRequest& d : dialogs.Modal()) perguntas << d.text;
            if (c.duvida) {
                ASSERT_EQ(perguntas.size(), 1);
                EXPECT_TRUE(perguntas[0].contains(QString::fromUtf8(c.duvida))) << perguntas[0].toStdString();
                EXPECT_TRUE(perguntas[0].endsWith(QStringLiteral("Deseja importar a nota mesmo assim?")));
            } else {
                EXPECT_TRUE(perguntas.isEmpty()) << perguntas.join(QStringLiteral(" | ")).toStdString();
            }
            // A document gets in when nothing refuses it and any question was answered with yes.
            const bool entra = !c.recusa && resposta == Dialog::Sistema::mrYes;
            EXPECT_EQ(imp.Carregada(), entra);
            EXPECT_EQ(abortada, c.duvida && !entra);
            if (entra) {
                ASSERT_FALSE(imp.Vincula(0, item("Produto", 2), 12));
                for (int i = 1; i < imp.Itens().size(); ++i) imp.Vincula(i, item("Produto", 2), 12);
                imp.Processa(TConfigImportacaoNFe(), 1);
            } else {
                // An object whose load was refused or declined holds no invoice, so processing it
                // has to throw.
                EXPECT_THROW(imp.Processa(TConfigImportacaoNFe(), 1), Exception);
            }
            // A refused or declined file leaves no supplier, stock, import or payable behind.
            EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM fornecedor")).toInt(), entra ? 1 : 0);
            EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM entrada_nf")).toInt(), entra ? 1 : 0);
            // These invoices are accepted without a billing block or with no instalments listed,
            // and still give one payable for the whole amount.
            EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM cpagar")).toInt(), entra ? 1 : 0);
            EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM movimentoestoque")).toInt(), entra ? 1 : 0);
            // One box with factor 12 adds 12 units; otherwise the stock is the one set at the
            // start of the pass.
            EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_016 FROM materiais WHERE mat_001 = 2 AND emp_001 = 1")),
                             entra ? estoque + 12 : estoque);
        }
    }
}

// Two conditions that depend on the station and the session rather than on the document: whether
// the signer's chain can be confirmed, and which company is logged in.
TEST_F(ImportacaoNFe, CadeiaNaoConfirmadaPerguntaEOutraEmpresaRecusa) {
    // A station without the signer's roots cannot confirm the chain: the user decides.
    home.Write(QStringLiteral("Certificados/Root/ac-teste.pem"), QByteArray());
    NotaXml n;
    // The question about the chain is declined, and Carrega ends with EAbort, as for the other
    // doubts.
    dialogs.Answer(Dialog::Sistema::mrCancel);
    TImportacaoNFe imp;
    EXPECT_THROW(imp.Carrega(n.Texto(), true), EAbort);
    EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("A cadeia do certificado digital do emitente não foi confirmada")))
        << dialogs.LastText().toStdString();
    EXPECT_FALSE(imp.Carregada());
    // The root is put back so that the chain no longer raises a question and the second half can
    // fail for the recipient alone.
    test::InstalaRaizTeste();

    // The same invoice is not the second company's, whatever the first may import.
    TestDatabase::Exec(QStringLiteral("INSERT INTO empresas (emp_001, emp_002, emp_004) VALUES (2, 'OUTRA', '45.997.418/0001-53')"));
    // The recipient is compared with the company of the session. Company 2 has its own CNPJ, so an
    // invoice that company 1 may import is refused here.
    DadosSessao().iEmp = 2;
    try {
        imp.Carrega(n.Texto(), true);
        ADD_FAILURE() << "company 2 imported company 1's invoice";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("A NF-e não é destinada a esta empresa"))) << e.what();
    }
    // The session is shared beyond this object, so the company goes back to 1 before the test
    // ends.
    DadosSessao().iEmp = 1;
    TestDatabase::Exec(QStringLiteral("DELETE FROM empresas WHERE emp_001 = 2"));
    // Supplier included: neither the declined load nor the refused one may leave a row.
    EXPECT_EQ(escritas() + conta(QStringLiteral("fornecedor")), 0);
}

// An item can carry a barcode for the product and another for the taxable unit. The cases show
// that the taxable one is preferred when it is given, that the product's steps in when it is not,
// and that a code with a wrong check digit counts as none.
TEST_F(ImportacaoNFe, GtinDoProdutoQuandoANotaNaoDaOTributavel) {
    // For 7891000200209 the first twelve digits, weighted 1 and 3 in turn, add up to 51, and 9
    // more are needed to reach 60. So 9 is the right check digit, and the same code ending in 8 is
    // dropped.
    struct Caso {
        const char* nome;
        QString cEAN, cEANTrib, gtin;
    } casos[] = {
        {"tax GTIN empty", QStringLiteral("7891000200209"), QString(), QStringLiteral("7891000200209")},
        {"tax GTIN SEM GTIN", QStringLiteral("7891000200209"), QStringLiteral("SEM GTIN"), QStringLiteral("7891000200209")},
        {"both given: the tax one", QStringLiteral("7895550000012"), QStringLiteral("7891000200209"),
         QStringLiteral("7891000200209")},
        {"only the tax one", QStringLiteral("SEM GTIN"), QStringLiteral("7891000200209"), QStringLiteral("7891000200209")},
        {"none", QStringLiteral("SEM GTIN"), QStringLiteral("SEM GTIN"), QString()},
        {"product GTIN with a wrong check digit", QStringLiteral("7891000200208"), QString(), QString()},
    };
    // The soft drink is remembered for the supplier under another code: the GTIN links it.
    TestDatabase::Exec(QStringLiteral("INSERT INTO fornecedor (id_fornecedor, nome_fantasia, razao_social, id_empresa, "
                                      "tipo_pessoa, cnpj) VALUES (5, 'BOA', 'DISTRIBUIDORA BOA LTDA', 1, 'J', '11222333000181');"
                                      "INSERT INTO material_fornecedor (tipo, id_interno, codigo_produto_fornecedor, "
                                      "id_fornecedor, qtde_conversao) VALUES ('P', 2, 'OUTRO-CODIGO', 5, 6)"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NotaXml n;
        n.itens[0].gtin = c.cEAN;
        n.itens[0].gtinTrib = c.cEANTrib;
        TImportacaoNFe imp;
        imp.Carrega(n.Texto(), true);
        ASSERT_EQ(imp.Itens().size(), 1);
        EXPECT_EQ(imp.Itens()[0].Gtin, c.gtin);
        // The item's code, CX-REFRI, is not the one remembered for this supplier, so a link here
        // can come from the barcode alone.
        EXPECT_EQ(imp.Itens()[0].Vinculado, c.gtin == QStringLiteral("7891000200209"));
    }
}

// Follows an invoice through processing and checks each table it writes, then loads two more
// documents: the same one, which is recognised, and a new one from the same supplier, which
// profits from the remembered link.
TEST_F(ImportacaoNFe, ProcessaGravaTudoELembraOVinculo) {
    NotaXml n;
    n.cobr = kTresDuplicatas;
    TImportacaoNFe imp = vinculada(n);
    const int id = imp.Processa(TConfigImportacaoNFe(), 1);
    EXPECT_GT(id, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT numero || '|' || serie || '|' || chave || '|' || valor_total::numeric(10,2) || '|' "
                                   "|| to_char(data_emissao, 'YYYY-MM-DD HH24:MI') FROM entrada_nf WHERE id = %1")
                        .arg(id)),
              QStringLiteral("4711|1|%1|60.00|2026-12-10 09:30").arg(n.chave));
    // The file is stored exactly as it was loaded, with signature and protocol, not rebuilt from
    // the fields that were read.
    EXPECT_EQ(texto(QStringLiteral("SELECT xml FROM entrada_nf")), n.Texto());
    // The stored item keeps both sides of the conversion: 1 box bought, 12 units entered at 5.00
    // each. The link is remembered under the supplier's code with its factor.
    EXPECT_EQ(texto(QStringLiteral("SELECT id_interno || tipo || '|' || codigo_produto || '|' || qtde_compra::numeric(10,2) || "
                                   "'|' || qtde_entrada::numeric(10,2) || '|' || valor_unitario_entrada::numeric(10,2) FROM "
                                   "entrada_nf_produto")),
              QStringLiteral("2P|CX-REFRI|1.00|12.00|5.00"));
    EXPECT_EQ(texto(QStringLiteral("SELECT tipo || id_interno || '|' || codigo_produto_fornecedor || '|' || "
                                   "qtde_conversao::numeric(10,2) FROM material_fornecedor")),
              QStringLiteral("P2|CX-REFRI|12.00"));
    // 3 in stock plus the 12 that came in.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_016 FROM materiais WHERE mat_001 = 2")), 15.0);
    // One payable per instalment: the document joins the number of the instalment on the invoice
    // with its position, valor is the instalment and valor_nota repeats the total of the invoice.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(documento || ' ' || data_vencimento || ' ' || valor::numeric(10,2) || ' ' "
                                   "|| valor_nota::numeric(10,2) || ' ' || id_situacao || ' ' || id_empresa, ', ' ORDER BY "
                                   "parcela_nota) FROM cpagar")),
              QStringLiteral("001/1 2027-01-10 20.00 60.00 4 1, 002/2 2027-02-10 20.00 60.00 4 1, "
                             "003/3 2027-03-10 20.00 60.00 4 1"));
    EXPECT_EQ(conta(QStringLiteral("entrada_nf_cpagar")), 3);
    // The same object cannot be processed twice, which would post stock and payables again.
    EXPECT_THROW(imp.Processa(TConfigImportacaoNFe(), 1), Exception);

    // The next invoice of the supplier comes in linked by the code, view only when it was imported.
    TImportacaoNFe mesma;
    mesma.Carrega(n.Texto(), true);
    // A repeated invoice still loads, because it may be looked at; the flag and its text tell the
    // screen to block the processing.
    EXPECT_TRUE(mesma.Duplicada());
    EXPECT_EQ(mesma.TextoDuplicada(), QStringLiteral("NF-e 4711 já foi importada, será permitido apenas visualização."));
    NotaXml segunda;
    segunda.chave = QStringLiteral("35261211222333000181550010000004712000047124");
    segunda.nNF = 4712;
    // The first item of this invoice is recognised by its code. This one has a code not seen
    // before and is recognised by the GTIN of the product.
    ItemXml porGtin;
    porGtin.cProd = QStringLiteral("NOVO-CODIGO");
    porGtin.gtin = QStringLiteral("7891000200209");
    segunda.itens << porGtin;
    TImportacaoNFe prox;
    prox.Carrega(segunda.Texto(), true);
    EXPECT_FALSE(prox.Duplicada());
    for (const TItemNFe& it : prox.Itens()) {
        SCOPED_TRACE(it.CodigoProduto.toStdString());
        EXPECT_TRUE(it.Vinculado);
        EXPECT_TRUE(it.Referenciado);
        EXPECT_EQ(it.IdInterno, 2);
        EXPECT_DOUBLE_EQ(it.QtdeEntrada, 12.0);
        EXPECT_DOUBLE_EQ(it.ValorUnitarioEntrada, 5.0);
        // The stock shown is the current one, already raised by the first invoice.
        EXPECT_DOUBLE_EQ(it.EstoqueAtual, 15.0);
    }
    prox.Processa(TConfigImportacaoNFe(), 1);
    EXPECT_EQ(conta(QStringLiteral("material_fornecedor")), 1);  // remembered links are not stored again
    // Without a billing block there is a single payable, named after the invoice number with
    // position 1 and due on the day of issue.
    EXPECT_EQ(texto(QStringLiteral("SELECT documento || ' ' || data_vencimento FROM cpagar WHERE nota = 4712")),
              QStringLiteral("4712/1 2026-12-10"));
}

// The rule chosen in the settings decides the cost left on the product, whereas the stock movement
// records the price paid under each of them.
TEST_F(ImportacaoNFe, RegraDeCustoEhAUltimaEscrita) {
    // The old cost is 4 and the new unit price 72.00 / 12 = 6. Rule 0 gives the plain mean, (4 +
    // 6) / 2 = 5, not one weighted by stock, which for 3 units at 4 and 12 at 6 would be 5.60.
    // Rule 1 takes the new price and rule 2 keeps the old cost.
    struct Caso {
        int regra;
        double custo;
    } casos[] = {{0, 5.0}, {1, 6.0}, {2, 4.0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        // The remembered link is not emptied, so from the second pass on the item arrives already
        // linked with factor 12 and vinculada leaves it as it is.
        TestDatabase::Truncate({"entrada_nf_cpagar", "entrada_nf_produto", "entrada_nf", "movimentoestoque", "cpagar"});
        TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_012 = 4 WHERE mat_001 = 2"));
        NotaXml n;
        n.itens[0].vUnCom = QStringLiteral("72.00");
        TImportacaoNFe imp = vinculada(n, 12, false);
        TConfigImportacaoNFe cfg;
        cfg.CalculoCusto = c.regra;
        // With this setting off, no payable is created.
        cfg.CadastrarDespesa = false;
        imp.Processa(cfg, 1);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_012 FROM materiais WHERE mat_001 = 2")), c.custo);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT valor_custo FROM movimentoestoque")), 6.0);
        EXPECT_EQ(conta(QStringLiteral("cpagar")), 0);
        // Processing also saves the settings it was given, so the next reading returns the rule
        // and the expense option used last.
        EXPECT_EQ(TConfigImportacaoNFe::Le().CalculoCusto, c.regra);
        EXPECT_FALSE(TConfigImportacaoNFe::Le().CadastrarDespesa);
    }
}

// The retained ICMS of the invoice is a total for the item, and the product stores it per unit. It
// is taken for an item that is already linked when read, which is why the supplier and the link
// are inserted beforehand.
TEST_F(ImportacaoNFe, IcmsRetidoPorUnidadeDoItemJaVinculado) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO fornecedor (id_fornecedor, nome_fantasia, razao_social, id_empresa, "
                                      "tipo_pessoa, cnpj) VALUES (5, 'BOA', 'DISTRIBUIDORA BOA LTDA', 1, 'J', '11222333000181');"
                                      "INSERT INTO material_fornecedor (tipo, id_interno, codigo_produto_fornecedor, "
                                      "id_fornecedor, qtde_conversao) VALUES ('P', 2, 'LATA', 5, 1)"));
    struct Caso {
        int crt;
        QString icms;
    } casos[] = {
        {3, QStringLiteral("<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>80.00</vBCSTRet><pST>18.00</pST>"
                           "<vICMSSubstituto>5.00</vICMSSubstituto><vICMSSTRet>15.00</vICMSSTRet></ICMS60>")},
        {1, QStringLiteral("<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>80.00</vBCSTRet><pST>18.00</pST>"
                           "<vICMSSubstituto>5.00</vICMSSubstituto><vICMSSTRet>15.00</vICMSSTRet></ICMSSN500>")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.crt);
        TestDatabase::Truncate({"entrada_nf_cpagar", "entrada_nf_produto", "entrada_nf", "cpagar"});
        // Set back to zero so that the second case cannot pass on the amounts left by the first.
        TestDatabase::Exec(QStringLiteral("UPDATE materiais SET valor_icms_retido = 0, base_icms_retido = 0 WHERE mat_001 = 2"));
        NotaXml n;
        n.crt = c.crt;
        // The remembered code with factor 1: 10 cans enter as 10 units, so the amounts are divided
        // by 10.
        n.itens[0].cProd = QStringLiteral("LATA");
        n.itens[0].qCom = QStringLiteral("10.0000");
        n.itens[0].vUnCom = QStringLiteral("3.00");
        n.itens[0].vProd = QStringLiteral("30.00");
        n.itens[0].icms = c.icms;
        TImportacaoNFe imp;
        imp.Carrega(n.Texto(), false);
        // Everything below depends on the link having come from memory, so the test stops here if
        // it did not.
        ASSERT_TRUE(imp.Itens()[0].Referenciado);
        imp.Processa(TConfigImportacaoNFe(), 1);
        // Amounts are divided by the 10 units: 15.00 gives 1.50, the base 80.00 gives 8.00 and
        // 5.00 gives 0.50. The rate of 18 is a percentage and is not divided. Both tax regimes
        // must give the same result.
        EXPECT_EQ(texto(QStringLiteral("SELECT valor_icms_retido::numeric(10,2) || '|' || base_icms_retido::numeric(10,2) || '|' "
                                       "|| valor_icms_substituto::numeric(10,2) || '|' || aliquota_icms_retido::numeric(10,2) "
                                       "FROM materiais WHERE mat_001 = 2")),
                  QStringLiteral("1.50|8.00|0.50|18.00"));
    }
}

// Processing stores everything or nothing. The test breaks it in two ways: an error of the
// database halfway through, and an invoice that was imported by someone else in the meantime.
TEST_F(ImportacaoNFe, FalhaNoEstoqueOuNotaJaImportadaNaoGravaNada) {
    NotaXml n;
    n.cobr = kTresDuplicatas;
    {
        TImportacaoNFe imp = vinculada(n);
        // The trigger fails the insert of the stock movement, so whatever processing had written
        // before that point has to be rolled back.
        TestDatabase::Exec(QStringLiteral(
            "CREATE FUNCTION falha_estoque() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'disco cheio'; END $$; "
            "CREATE TRIGGER tg_falha_estoque BEFORE INSERT ON movimentoestoque FOR EACH ROW EXECUTE FUNCTION falha_estoque()"));
        try {
            imp.Processa(TConfigImportacaoNFe(), 1);
            ADD_FAILURE() << "processed over a failing stock posting";
        } catch (const Exception& e) {
            // The user gets a fixed heading followed by the database's own text, so the cause is
            // not lost.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("ERRO AO AJUSTAR ESTOQUE: \r\n"))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("disco cheio"))) << e.what();
        }
        TestDatabase::Exec(QStringLiteral("DROP TRIGGER tg_falha_estoque ON movimentoestoque; DROP FUNCTION falha_estoque()"));
        // All six tables are empty, the remembered link included, and the stock below is back at
        // 3.
        EXPECT_EQ(escritas(), 0);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_016 FROM materiais WHERE mat_001 = 2")), 3.0);
        // The same screen processes it once the fault is gone.
        imp.Processa(TConfigImportacaoNFe(), 1);
        EXPECT_EQ(conta(QStringLiteral("entrada_nf")), 1);
    }
    // Another station imported it while this one had it open.
    TestDatabase::Truncate({"entrada_nf_cpagar", "entrada_nf_produto", "entrada_nf", "movimentoestoque", "cpagar",
                            "material_fornecedor"});
    // Both objects are loaded before either is processed, so neither was marked as a duplicate
    // when read. The second can be stopped only by a check made during Processa itself.
    TImportacaoNFe aqui = vinculada(n);
    TImportacaoNFe outra = vinculada(n);
    outra.Processa(TConfigImportacaoNFe(), 1);
    const int antes = escritas();
    EXPECT_THROW(aqui.Processa(TConfigImportacaoNFe(), 1), Exception);
    EXPECT_EQ(escritas(), antes);
    EXPECT_EQ(conta(QStringLiteral("entrada_nf")), 1);
}

// Lists an import and undoes it. The undo must take back the stock and the import's own payables,
// leave a payable typed by hand alone, and refuse as a whole when an instalment has been paid.
TEST_F(ImportacaoNFe, ListaEDesfazSomenteTitulosDaImportacao) {
    // No refusal while the account plan has entries; the end of the test empties it to get one.
    EXPECT_TRUE(TImportacaoNFe::RecusaPlanoContas() == std::nullopt);
    NotaXml n;
    n.cobr = kTresDuplicatas;
    const int id = vinculada(n).Processa(TConfigImportacaoNFe(), 1);
    const int fornecedor = TestDatabase::Scalar(QStringLiteral("SELECT id_fornecedor FROM entrada_nf")).toInt();
    // A payable typed by hand with the same number is not the import's.
    TestDatabase::Exec(QStringLiteral("INSERT INTO cpagar (id_empresa, id_fornecedor, id_conta, nota, valor, documento, "
                                      "id_situacao) VALUES (1, %1, 7, 4711, 99, 'MANUAL', 4)")
                           .arg(fornecedor));
    TestDatabase::Exec(QStringLiteral("UPDATE materiais SET mat_016 = 5 WHERE mat_001 = 2"));  // partly sold

    // The filter finds a part of the supplier's trade name, and the list shows that name.
    const QList<TEntradaNF> lista = TImportacaoNFe::Lista(QStringLiteral("BEBIDAS"));
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].Fornecedor, QStringLiteral("BOA BEBIDAS"));
    EXPECT_EQ(lista[0].Numero, 4711);
    EXPECT_TRUE(TImportacaoNFe::Lista(QStringLiteral("bebidas")).isEmpty());  // the case as typed
    EXPECT_EQ(TImportacaoNFe::XmlImportado(id), n.Texto());

    // A paid installment refuses the whole undo.
    TestDatabase::Exec(QStringLiteral("UPDATE cpagar SET id_situacao = 1, data_pagamento = localtimestamp, valor_pago = 20 "
                                      "WHERE documento = '002/2'"));
    // The refusal has to come before any change: the import is still there and the stock is
    // untouched, although the other two instalments are open.
    EXPECT_THROW(TImportacaoNFe::Desfaz(id, 1), Exception);
    EXPECT_EQ(conta(QStringLiteral("entrada_nf")), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_016 FROM materiais WHERE mat_001 = 2")), 5.0);
    TestDatabase::Exec(QStringLiteral("UPDATE cpagar SET id_situacao = 4, data_pagamento = NULL, valor_pago = 0"));

    // The undo takes out the 12 units that the import brought in, even if some were sold: 5 - 12 =
    // -7. A negative stock is accepted here instead of blocking the undo.
    TImportacaoNFe::Desfaz(id, 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_016 FROM materiais WHERE mat_001 = 2")), -7.0);
    // The stock is taken back by a new outgoing movement that names the invoice, not by deleting
    // the one of the entry.
    EXPECT_EQ(texto(QStringLiteral("SELECT observacao || '|' || tipo_movimento FROM movimentoestoque ORDER BY id DESC LIMIT 1")),
              QStringLiteral("EXCLUSÃO NF-E: 4711|S"));
    // The payables of the import stay in the table with situation 2, while the manual one keeps 4
    // even though it has the same supplier and invoice number. They are told apart by the rows
    // that tie a payable to its import.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(documento || ' ' || id_situacao, ', ' ORDER BY documento) FROM cpagar")),
              QStringLiteral("001/1 2, 002/2 2, 003/3 2, MANUAL 4"));
    EXPECT_EQ(conta(QStringLiteral("entrada_nf")) + conta(QStringLiteral("entrada_nf_produto")) +
                  conta(QStringLiteral("entrada_nf_cpagar")),
              0);
    // The link between the supplier's code and the product outlives the undo, so the same invoice
    // comes back linked and, no longer being a duplicate, can be processed again.
    EXPECT_EQ(conta(QStringLiteral("material_fornecedor")), 1);
    EXPECT_TRUE(TImportacaoNFe::Lista(QString()).isEmpty());
    TImportacaoNFe denovo;
    denovo.Carrega(n.Texto(), true);
    EXPECT_FALSE(denovo.Duplicada());
    EXPECT_TRUE(denovo.Itens()[0].Vinculado);
    EXPECT_GT(denovo.Processa(TConfigImportacaoNFe(), 1), id);

    TestDatabase::Truncate({"conta"});
    EXPECT_TRUE(TImportacaoNFe::RecusaPlanoContas().has_value());
}

// Drives the import screen and the list screen by calling their methods, with the answers to the
// dialogs queued beforehand. It covers what the user sees at each stage: which buttons are
// enabled, which messages appear and what the grids show.
TEST_F(ImportacaoNFe, TelasVinculamProcessamListamEDesfazem) {
    NotaXml n;
    ItemXml agua;
    agua.cProd = QStringLiteral("AGUA");
    agua.xProd = QStringLiteral("Agua mineral 500ml");
    n.itens << agua;
    // Two items of 60.00 each, since the water keeps the default price of ItemXml.
    n.vNF = QStringLiteral("120.00");
    home.Write(QStringLiteral("nota.xml"), n.Texto().toUtf8());
    TfrmImportacaoNFe f(nullptr);
    f.show();
    EXPECT_FALSE(f.btnProcessar->isEnabled());
    EXPECT_FALSE(f.tabVincular->isEnabled());
    EXPECT_TRUE(f.chkDiluir->isChecked());
    EXPECT_EQ(f.lbDescricaoConta->text(), QStringLiteral("FORNECEDORES"));
    // A refused file shows why; a doubt the user declines leaves the screen empty.
    NotaXml semAssinatura;
    semAssinatura.assinante.clear();
    home.Write(QStringLiteral("recusada.xml"), semAssinatura.Texto().toUtf8());
    // The screen catches the refusal and shows it in a dialog, so the call returns normally and
    // the same form goes on to the next file.
    f.CarregaArquivo(home.File(QStringLiteral("recusada.xml")));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("A NF-e não tem assinatura digital"))) << textos().toStdString();
    EXPECT_FALSE(f.btnProcessar->isEnabled());
    NotaXml semProtocolo;
    semProtocolo.situacao.clear();
    home.Write(QStringLiteral("semprotocolo.xml"), semProtocolo.Texto().toUtf8());
    // The answer has to be queued before the load, because the question is asked inside it.
    dialogs.Answer(Dialog::Sistema::mrCancel);
    f.CarregaArquivo(home.File(QStringLiteral("semprotocolo.xml")));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ATENÇÃO"));
    EXPECT_FALSE(f.btnProcessar->isEnabled());
    EXPECT_FALSE(f.tabVincular->isEnabled());
    EXPECT_EQ(f.grdItens->rowCount(), 0);
    EXPECT_EQ(conta(QStringLiteral("fornecedor")), 0);
    f.CarregaArquivo(home.File(QStringLiteral("nota.xml")));
    EXPECT_TRUE(f.btnProcessar->isEnabled());
    EXPECT_TRUE(f.tabVincular->isEnabled());
    EXPECT_TRUE(f.btnDanfe->isEnabled());
    EXPECT_EQ(f.lbNumero->text(), QStringLiteral("4711"));
    EXPECT_EQ(f.lbValorTotal->text(), QStringLiteral("120,00"));
    EXPECT_EQ(f.lbEmissao->text(), QStringLiteral("10/12/2026 09:30:00"));
    ASSERT_EQ(f.grdItens->rowCount(), 2);

    // The box linked to the soft drink, 1 box = 12 units.
    f.SelecionaItem(0);
    // The list mixes products and ingredients, so the index depends on the products seeded by the
    // fixture.
    f.cbxProduto->setCurrentIndex(1);  // products first: 1 pizza, 2 soft drink
    f.edtEquivale->setValue(12);
    f.VinculaProduto();
    EXPECT_EQ(f.grdItens->item(0, 6)->text(), QStringLiteral("REFRIGERANTE LATA"));
    EXPECT_EQ(f.grdItens->item(0, 7)->text(), QStringLiteral("12,000"));
    EXPECT_EQ(f.lbCustoUnit->text(), QStringLiteral("5,00"));
    // Linked and unlinked rows have different background colours; the test compares them with each
    // other and does not fix which they are.
    EXPECT_NE(f.grdItens->item(0, 0)->background().color(), f.grdItens->item(1, 0)->background().color());
    // Selects the water, which is the item that ExcluiItem removes further down.
    f.SelecionaItem(1);
    f.resize(1024, 768);
    // The pictures are for a person to look at, one for each screen size; nothing compares them.
    f.grab().save(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/importacao_nfe_vincular_1024.png"));
    f.resize(1366, 768);
    f.grab().save(QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/importacao_nfe_vincular_1366.png"));

    // The water is still red: processing refuses; removed from the invoice, it goes through.
    f.Processa();
    EXPECT_EQ(dialogs.LastText(), TImportacaoNFe::TextoNaoVinculados());
    // Removing an item asks for confirmation, and so does processing; each answer is queued just
    // before the call that uses it up.
    dialogs.Answer(Dialog::Sistema::mrYes);
    f.ExcluiItem();
    EXPECT_EQ(f.grdItens->rowCount(), 1);
    dialogs.Answer(Dialog::Sistema::mrYes);
    f.Processa();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("NF-e 4711 importada com sucesso ! !"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Only the box entered the stock, 3 + 12 = 15; the removed water left nothing.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_016 FROM materiais WHERE mat_001 = 2")), 15.0);
    EXPECT_EQ(conta(QStringLiteral("cpagar")), 1);

    // Loaded again: view only.
    TfrmImportacaoNFe outra(nullptr);
    outra.CarregaArquivo(home.File(QStringLiteral("nota.xml")));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("NF-e 4711 já foi importada, será permitido apenas visualização."));
    EXPECT_FALSE(outra.btnProcessar->isEnabled());
    EXPECT_FALSE(outra.tabVincular->isEnabled());
    // Removing the water changed the loaded invoice and not the file, so reading it again brings
    // both items back.
    EXPECT_EQ(outra.grdItens->rowCount(), 2);

    TfrmConsultaImportacaoNFe lista(nullptr);
    EXPECT_EQ(lista.grdNotas->rowCount(), 1);
    EXPECT_EQ(lista.lbEncontrado->text(), QStringLiteral("(Encontrado: 1)"));
    // The total is the one stated in the invoice, not the sum of the items that were kept.
    EXPECT_EQ(lista.grdNotas->item(0, 3)->text(), QStringLiteral("R$ 120,00"));
    dialogs.Answer(Dialog::Sistema::mrYes);
    lista.ExcluiImportacao();
    EXPECT_EQ(lista.grdNotas->rowCount(), 0);
    // This window is never shown, so isVisible would be false for every child; isVisibleTo tells
    // whether the label would appear together with its window.
    EXPECT_TRUE(lista.lbSemDados->isVisibleTo(&lista));
    // Undoing from the list takes the 12 units out again: 15 - 12 = 3.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT mat_016 FROM materiais WHERE mat_001 = 2")), 3.0);
    // Empty list: nothing happens.
    lista.ExcluiImportacao();
    lista.VisualizaDanfe();
    TestDatabase::Truncate({"conta"});
    // Without an account plan the list explains what is missing when an import is requested.
    lista.Importa();
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("É necessário importar o Plano de Contas !")));
}

}  // namespace
