// The tax update from an .xlsx and an .xls written at test time by other programs (openpyxl,
// xlwt), over the real database: empty cells keep their columns, decimal commas, CEST without
// points cut to 7, unknown codes, the logged company only, the count and codes in the notice,
// the wait texts, other column numbers, and a failing row that leaves every product as it was.
#include "CatalogoFixture.h"

#include "core/Dialog.Sistema.h"
#include "core/ufrmAvisoSistema.h"
#include "platform/uLeitorPlanilha.h"
#include "registry/forms/uAtualizadorImposto.h"
#include "registry/uAtualizadorImposto.h"
#include "support/EscritorPlanilha.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// The rows (columns from A); None is an empty cell.
const char* const kPlanilha = R"PY(
def linha(codigo, **c):
    l = [None] * 30
    l[0] = 'produto ' + str(codigo)
    l[1] = codigo
    cols = {'origem': 12, 'ncm': 13, 'cest': 14, 'cfop': 15, 'cst': 16, 'icms': 17, 'cso': 18, 'csonfe': 19,
            'pis': 20, 'aliqpis': 21, 'cofins': 22, 'aliqcofins': 23, 'refcst': 24, 'refclasse': 25,
            'ibsmun': 26, 'ibsuf': 27, 'cbs': 28, 'redibs': 29, 'redcbs': 30}
    for k, v in c.items():
        l[cols[k] - 1] = v
    return l
LINHAS = [
  ['DESCRICAO', 'CODIGO', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'ORIGEM', 'NCM'],
  linha('100', origem=0, ncm='2106.90.90', cest='17.046.00', cfop='5405', cst='60', icms='12,5', cso=500, csonfe='500',
        pis=49, aliqpis='1,65', cofins=49, aliqcofins=7.6, refcst='200', refclasse='200003', ibsmun=0, ibsuf='0,1',
        cbs='0,9', redibs='60', redcbs='60'),
  linha('200', ncm=' 22021000 ', cest='03.007.00.99', icms=18),
  linha('999', ncm='22030000'),
  linha(None, ncm='11111111'),
  linha('300'),
]
)PY";


// Serves both TEST_P, where the parameter is the file extension to write, and TEST_F, which names
// its own file and must not call GetParam(). Each test gets a new object, and so a new folder and
// freshly inserted products.
class AtualizadorImposto : public test::CatalogoFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        CatalogoFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the inserts below would run even though the base had given up.
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(pasta.isValid());
        // 100 and 200 with tax data of their own, 300 untouched by its empty row, 100 of company 2.
        TestDatabase::Exec(
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, sit_001, orm_codigo, ncm, cest, cfop_consumidor, "
            "cst_consumidor, icms, cso_codigo, csosn_nfe, pis_codigo_saida, pis, cof_codigo_saida, cofins, ref_cst, "
            "ref_cclasstrib, ref_aliq_ibs_mun, ref_aliq_ibs_uf, ref_aliq_cbs, ref_red_ibs, ref_red_cbs) VALUES "
            "(2, 1, 'PIZZA', '100', 4, 2, '19059090', NULL, '5102', 0, 0, 102, '102', 1, 0, 1, 0, NULL, NULL, 0, 0, 0, 0, 0), "
            "(3, 1, 'AGUA', '200', 4, 1, '22011000', NULL, '5102', 0, 7, 102, '102', 1, 0.65, 1, 3, '000', '000001', 0, "
            "0.1, 0.9, 0, 0), "
            "(4, 1, 'GELO', '300', 4, 0, '22019000', NULL, '5102', 0, 0, 102, '102', 1, 0, 1, 0, NULL, NULL, 0, 0, 0, 0, 0), "
            "(5, 2, 'PIZZA DA OUTRA', '100', 4, 2, '19059090', NULL, '5102', 0, 0, 102, '102', 1, 0, 1, 0, NULL, NULL, 0, 0, "
            "0, 0, 0)");
    }
    // Passes Python source that defines LINHAS, one list per sheet row. Only the path and the data
    // are handed on, so the extension in nome is all that tells xlsx from xls.
    QString escreve(const QString& nome, const QString& dados = QString::fromUtf8(kPlanilha)) {
        const QString arquivo = pasta.filePath(nome);
        test::EscrevePlanilha(arquivo, dados);
        return arquivo;
    }
    // Puts the tax columns of one product into a single line, so one comparison covers them all.
    // concat_ws leaves out NULLs, which would shift the later fields, hence the '-' for the
    // nullable ones. The casts fix two decimals: 12.5 reads as 12.50.
    static std::string produto(int id) {
        return TestDatabase::Scalar(
                   QStringLiteral(
                       "SELECT concat_ws('|', orm_codigo, ncm, coalesce(cest, '-'), cfop_consumidor, cst_consumidor, "
                       "icms::numeric(6,2), cso_codigo, csosn_nfe, pis_codigo_saida, pis::numeric(6,2), cof_codigo_saida, "
                       "cofins::numeric(6,2), coalesce(ref_cst, '-'), coalesce(ref_cclasstrib, '-'), "
                       "ref_aliq_ibs_mun::numeric(6,2), ref_aliq_ibs_uf::numeric(6,2), ref_aliq_cbs::numeric(6,2), "
                       "ref_red_ibs::numeric(6,2), ref_red_cbs::numeric(6,2)) FROM materiais WHERE mat_001 = %1")
                       .arg(id))
            .toString()
            .toStdString();
    }
    // Deleted with its contents when the fixture object is destroyed at the end of the test.
    QTemporaryDir pasta;
};

TEST_P(AtualizadorImposto, CelulasPreenchidasGravadasNaEmpresa) {
    const QString arquivo = escreve(QStringLiteral("impostos.") + QString::fromLatin1(GetParam()));
    dialogs.Clear();
    TfrmAtualizadorImposto f;
    EXPECT_EQ(f.windowTitle(), ":: ATUALIZADOR IMPOSTOS  ::");
    f.edCaminhoPlanilha->setText(arquivo);
    f.btAtualizarImpostos->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // Rates arrive both as text with a comma (icms '12,5') and as numbers (cofins 7.6), and the
    // two have to end up as 12.50 and 7.60.
    EXPECT_EQ(produto(2), "0|21069090|1704600|5405|60|12.50|500|500|49|1.65|49|7.60|200|200003|0.00|0.10|0.90|60.00|60.00");
    // Only the filled cells: NCM trimmed, CEST without points cut to 7, the rate.
    EXPECT_EQ(produto(3), "1|22021000|0300700|5102|0|18.00|102|102|1|0.65|1|3.00|000|000001|0.00|0.10|0.90|0.00|0.00");
    // The row for 300 has a code but no filled tax cell, so the product keeps all its values and
    // is missing from the notice.
    EXPECT_EQ(produto(4), "0|22019000|-|5102|0|0.00|102|102|1|0.00|1|0.00|-|-|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(produto(5), "2|19059090|-|5102|0|0.00|102|102|1|0.00|1|0.00|-|-|0.00|0.00|0.00|0.00|0.00")
        << "the other company's product with the same code";
    EXPECT_EQ(conta("materiais", "ncm IN ('22030000', '11111111')"), 0) << "unknown and empty codes change nothing";

    QList<DialogRequest> avisos;
    QStringList espera;
    // The responder records notices and wait texts in one list; they are separated here so that
    // each sequence can be checked alone.
    for (const DialogRequest& r : dialogs.Requests()) {
        if (r.kind == DialogRequest::Kind::Notice) avisos << r;
        if (r.kind == DialogRequest::Kind::WaitShow) espera << r.text;
    }
    // Exactly one notice is expected, and avisos[0] is read below.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0].tipo, static_cast<int>(ufrmAvisoSistema::TTipoMensagem::tmSucesso));
    EXPECT_EQ(avisos[0].title, "FINALIZADO COM SUCESSO !");
    EXPECT_EQ(avisos[0].text.toStdString(), "FORAM ATUALIZADOS 2 REGISTROS.\r\nCÓDIGO ATUALIZADOS: \r\n - 100 - 200");
    // Row numbers count the header as 1. "Gravando" appears for rows with a code and at least one
    // filled cell, so rows 5 (no code) and 6 (no cells) lack it. Row 4 has it although code 999
    // matches no product, which is why the notice still counts 2.
    EXPECT_EQ(espera, (QStringList{"Carregando Planilha ...", "Processando linha 1 de 6 ...", "Processando linha 2 de 6 ...",
                                   "Gravando linha 2 de 6 ...", "Processando linha 3 de 6 ...", "Gravando linha 3 de 6 ...",
                                   "Processando linha 4 de 6 ...", "Gravando linha 4 de 6 ...", "Processando linha 5 de 6 ...",
                                   "Processando linha 6 de 6 ...", "Atualização Finalizada..."}));
}

// A TEST_P runs only through an instantiation such as this one, once per extension. The TEST_F
// cases of the same class are not repeated.
INSTANTIATE_TEST_SUITE_P(Formatos, AtualizadorImposto, ::testing::Values("xlsx", "xls"));

TEST_F(AtualizadorImposto, OutrasColunasConfiguradas) {
    // The code in column A and the NCM in column C; every other field pointed beyond the sheet.
    const QString arquivo = escreve(QStringLiteral("colunas.xlsx"), QStringLiteral(R"PY(
LINHAS = [['CODIGO', 'X', 'NCM'], ['200', 'ignorado', '2202.10.00'], ['100', None, None]]
)PY"));
    TfrmAtualizadorImposto f;
    // Must come before the two lines below, which bring the code and the NCM back to real columns,
    // counted from 1 (A is 1, C is 3). The sheet has three columns, so the fields left at 40 and
    // above read as empty and assign nothing.
    for (int c = 0; c < TAtualizadorImposto::cpTotal; ++c) f.edColunas[c]->setValue(40 + c);
    f.edColunas[TAtualizadorImposto::cpCodigo]->setValue(1);
    f.edColunas[TAtualizadorImposto::cpNcm]->setValue(3);
    f.edCaminhoPlanilha->setText(arquivo);
    f.btAtualizarImpostos->click();
    // The NCM changes and icms keeps its seeded 7, since its column lies outside the sheet.
    EXPECT_EQ(conta("materiais", "mat_001 = 3 AND ncm = '22021000' AND icms = 7"), 1) << textos().toStdString();
    EXPECT_EQ(conta("materiais", "mat_001 = 2 AND ncm = '19059090'"), 1);
    EXPECT_TRUE(dialogs.LastText().endsWith("FORAM ATUALIZADOS 1 REGISTROS.\r\nCÓDIGO ATUALIZADOS: \r\n - 200"))
        << dialogs.LastText().toStdString();
}

TEST_F(AtualizadorImposto, FalhaNaoAlteraNenhumProduto) {
    // Rows 2 and 4 are valid, and row 3 has the letter A in column 12, the origin, which goes to
    // orm_codigo. The failure therefore comes after one good row and before another.
    const QString arquivo = escreve(QStringLiteral("erro.xlsx"), QStringLiteral(R"PY(
LINHAS = [['H'], [None, '100', None, None, None, None, None, None, None, None, None, '1', '21069090'],
          [None, '200', None, None, None, None, None, None, None, None, None, 'A'],
          [None, '300', None, None, None, None, None, None, None, None, None, '3']]
)PY"));
    // Taken before the run, as the expected values are simply whatever the products had.
    const std::string antes2 = produto(2), antes3 = produto(3), antes4 = produto(4);
    TfrmAtualizadorImposto f;
    f.edCaminhoPlanilha->setText(arquivo);
    f.btAtualizarImpostos->click();
    EXPECT_NE(f.result(), QDialog::Accepted) << "the form stays";
    EXPECT_EQ(dialogs.LastTitle(), "ALERTA DE ERRO!");
    EXPECT_TRUE(dialogs.LastText().startsWith("Linha 3 (código \"200\"): ")) << dialogs.LastText().toStdString();
    // Row 2 would have changed the origin from 2 to 1 and the NCM to 21069090, so equality here
    // means the whole import shares one transaction.
    EXPECT_EQ(produto(2), antes2) << "the row written before the failure is rolled back";
    EXPECT_EQ(produto(3), antes3);
    EXPECT_EQ(produto(4), antes4);

    // A file that is no workbook, and none at all.
    const QString texto = pasta.filePath(QStringLiteral("nada.xlsx"));
    QFile t(texto);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("isto nao e uma planilha");
    // Closing flushes the buffered bytes; the form opens the file by its path and could otherwise
    // find it empty.
    t.close();
    f.edCaminhoPlanilha->setText(texto);
    f.btAtualizarImpostos->click();
    EXPECT_EQ(dialogs.LastTitle(), "ALERTA DE ERRO!");
    f.edCaminhoPlanilha->clear();
    f.btAtualizarImpostos->click();
    EXPECT_EQ(dialogs.LastText(), "Informe o Caminho da Planilha !");
}

// Plain TEST without the fixture: the functions called here are static and work on lists of cells,
// so no database or form is needed.
TEST(AtualizadorImpostoCelulas, TratamentoDeCadaCampo) {
    using A = TAtualizadorImposto;
    // Each case gives a field, the raw cell and the expected text. NCM and CEST lose their points,
    // CEST is also cut to 7 characters (123456789 gives 1234567), rates swap the comma for a
    // point, and a cell of spaces becomes empty.
    const struct {
        A::TCampo campo;
        const char* celula;
        const char* valor;
    } casos[] = {
        {A::cpCodigo, "  10 ", "10"},       {A::cpNcm, "2106.90.90", "21069090"}, {A::cpNcm, " 2106 ", "2106"},
        {A::cpCest, "17.046.00", "1704600"}, {A::cpCest, "123456789", "1234567"}, {A::cpIcms, " 12,5 ", "12.5"},
        {A::cpAliqPis, "1,65", "1.65"},      {A::cpRedCbs, "   ", ""},             {A::cpCfop, " 5405 ", "5405"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.celula);
        // Columns count from 1, so the cell under test sits second in the row, behind an empty
        // one, and is asked for as column 2.
        EXPECT_EQ(A::Celula({QString(), QString::fromUtf8(k.celula)}, 2, k.campo), k.valor);
    }
    // A row may be shorter than the configured column; the result is empty text, the same as for a
    // blank cell.
    EXPECT_EQ(A::Celula({"a"}, 5, A::cpNcm), "") << "beyond the row";
    // With the default columns, cell 2 is the code, cell 12 the origin and cell 15 the CFOP. The
    // row ends at 15, so the later fields fall outside it. Two assignments remain: the code is not
    // one of them, and "0" counts as filled.
    const auto atribuicoes = A::Atribuicoes({"", "10", "", "", "", "", "", "", "", "", "", "0", "", "", "5102"}, A::ColunasPadrao());
    ASSERT_EQ(atribuicoes.size(), 2);
    EXPECT_EQ(atribuicoes[0], qMakePair(QString("orm_codigo"), QString("0")));
    EXPECT_EQ(atribuicoes[1], qMakePair(QString("cfop_consumidor"), QString("5102")));
}

}  // namespace
