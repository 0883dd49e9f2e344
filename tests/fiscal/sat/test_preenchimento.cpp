// The CF-e filled from the sale before it goes to the device: the fiscal-code checks, the
// unit value and cent rule, the closing's discount and surcharge, the marketplace fee, the
// Lei 12.741 estimate, the payment means and the footer.
#include "SATFixture.h"

#include "core/uConfigIni.h"
#include "fiscal/cfe/uZOReSAT.h"

#include <QLocale>

namespace zunfo::test {
namespace {

// The tests share one road: store a sale with fecha, run preenche on its number, then read the
// returned text or the CF-e left in the engine.
class PreenchimentoSAT : public SATTest {
protected:
    // An ASSERT that fails in the base SetUp returns only from that function, so this one has to
    // look for the failure itself, or the station would be configured on a fixture that is not
    // ready.
    void SetUp() override {
        SATTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        configuraEstacao();
    }
    TCFe& cfe() { return sat->ZOReSAT().CFe(); }
    // The four steps on a configured engine; the failure's text, empty when none.
    QString preenche(int venda) {
        return erroDe([&] {
            // These fields belong to the engine, and the table tests send many sales through the
            // same one. Zeroing them here makes each sale start clean, so its footer cannot carry
            // taxes of the sale before.
            sat->fTotalFederal = sat->fTotalEstadual = sat->fTotalMunicipal = 0;
            sat->fTabelaIBPT.clear();
            // The footer prints the tax totals, so it runs after the items. The first step that
            // raises ends the run, so the heading in the returned text tells which step stopped
            // it.
            sat->doConfiguraSAT();
            sat->doPreencheCabecalho(venda);
            sat->doPreencheItens(venda);
            sat->doPreenchePagamento(venda);
            sat->doPreencheRodape(venda);
        });
    }
};

TEST_F(PreenchimentoSAT, CodigosFiscaisFaltandoNumaSoMensagem) {
    struct Caso {
        const char* nome;
        QString ajuste;    // of product 3
        QString problema;  // what the item's heading lists, empty: none
    };
    // The last two rows are a pair: with the fixture's company a missing CSOSN is an error and a
    // missing CST is not. The test that sets CRT 3 shows the other side, where the CST is asked
    // for.
    const Caso casos[] = {
        {"NCM de dois dígitos", QStringLiteral("ncm = '12'"), QString()},
        {"NCM de quatro dígitos", QStringLiteral("ncm = '1234'"),
         QStringLiteral("* Código NCM deve conter 2 ou 8 dígitos, informado [1234]\r\n")},
        {"sem NCM", QStringLiteral("ncm = NULL"), QStringLiteral("* Informe o Código NCM do Produto\r\n")},
        {"sem CFOP, PIS e COFINS", QStringLiteral("cfop_consumidor = NULL, pis_codigo_saida = NULL, cof_codigo_saida = NULL"),
         QStringLiteral("* Informe o Código CFOP do Produto\r\n* Informe o Código COFINS do Produto\r\n"
                        "* Informe o Código PIS do Produto\r\n")},
        {"Simples sem CSOSN", QStringLiteral("cso_codigo = NULL"), QStringLiteral("* Informe o Código CSOSN do Produto\r\n")},
        {"Simples sem CST passa", QStringLiteral("cst_consumidor = NULL"), QString()},
    };
    int id = 300;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        produto(++id, c.ajuste);
        VendaSAT v = vendaSimples(id);
        // Joins the two lines that vendaSimples brings and so becomes the sale's third: hence ITEM
        // [3] in the expected text, with no block for the two lines before it.
        v.linhas.push_back({id, QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("4")});
        fecha(v);
        const QString esperado =
            c.problema.isEmpty()
                ? QString()
                : QStringLiteral("[PREENCHIMENTO DOS ITENS DO CUPOM]: \r\n\r\nITEM [3] - PRODUTO %1\r\n").arg(id) + c.problema +
                      QStringLiteral("\r\n** Códigos Fiscais **\r\n-> Sempre verifique com a CONTABILIDADE, não corra o "
                                     "risco de pagar imposto errado !");
        EXPECT_EQ(preenche(id), esperado);
    }
}

TEST_F(PreenchimentoSAT, DoisItensComProblemaCadaUmSobSeuTitulo) {
    produto(4, QStringLiteral("ncm = NULL"));
    produto(5, QStringLiteral("ncm = '123', cfop_consumidor = NULL"));
    // CRT 3 moves the requirement from CSOSN to CST, so product 5 ends with three problems: its
    // NCM, its CFOP and the CST cleared below.
    sat->Empresa.CRT = 3;
    VendaSAT v = vendaSimples(320);
    v.linhas.push_back({4, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    v.linhas.push_back({5, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    TestDatabase::Exec(QStringLiteral("UPDATE materiais SET cst_consumidor = NULL WHERE mat_001 = 5"));
    fecha(v);
    // The step's heading comes once, while each faulty item has its own title, list and closing
    // advice. The titles use the item's place in the sale, 3 and 4, not its place among the faulty
    // ones.
    EXPECT_EQ(preenche(320),
              QStringLiteral("[PREENCHIMENTO DOS ITENS DO CUPOM]: \r\n"
                             "\r\nITEM [3] - PRODUTO 4\r\n* Informe o Código NCM do Produto\r\n"
                             "\r\n** Códigos Fiscais **\r\n-> Sempre verifique com a CONTABILIDADE, não corra o risco de pagar "
                             "imposto errado !"
                             "\r\nITEM [4] - PRODUTO 5\r\n* Código NCM deve conter 2 ou 8 dígitos, informado [123]\r\n"
                             "* Informe o Código CFOP do Produto\r\n* Informe o Código CST do Produto\r\n"
                             "\r\n** Códigos Fiscais **\r\n-> Sempre verifique com a CONTABILIDADE, não corra o risco de pagar "
                             "imposto errado !"));
    // Every row was still added before the failure.
    EXPECT_EQ(cfe().Det.Count(), 4);
}

TEST_F(PreenchimentoSAT, ValorUnitarioEDiferencaDeCentavos) {
    struct Caso {
        const char* nome;
        // By position: product, quantity, unit price, line total, discount, surcharge. The last
        // two may be left out and then count as zero.
        LinhaVenda linha;
        double vUnCom;
        const char* vDesc;
        const char* vOutro;
    };
    // Quantity times unit value, less discount, plus surcharge, must close on the line total; a
    // leftover goes to vOutro when positive and to vDesc when negative. Three at 3.3333 are sent
    // as 3 x 3.33 = 9.99, so 0.01 goes to vOutro; three at 3.34 give 10.02 against 10, so 0.02
    // goes to vDesc. Half a unit totalling 10 with a surcharge of 1 has its unit value worked
    // back: (10 - 1) / 0.5 = 18.
    const Caso casos[] = {
        {"meia unidade com acréscimo", {1, "0.5", "20", "10", "0", "1"}, 18.00, "0", "1"},
        {"duas unidades: o unitário vale", {1, "2", "5", "11", "0", "1"}, 5.00, "0", "1"},
        {"três a 3,33", {1, "3", "3.33", "9.99"}, 3.33, "0", "0"},
        {"três a 3,3333 fecham 10,00", {1, "3", "3.3333", "10"}, 3.33, "0", "0.01"},
        {"um terço de 10,00", {1, "0.333", "10", "3.33"}, 10.00, "0", "0"},
        {"desconto do item", {1, "2", "7.50", "14", "1", "0"}, 7.50, "1", "0"},
        {"total abaixo do produto", {1, "3", "3.34", "10"}, 3.34, "0.02", "0"},
    };
    int id = 330;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        VendaSAT v = vendaSimples(++id);
        v.linhas = {c.linha};
        v.pagamentos = {{1, QStringLiteral("100"), QStringLiteral("0")}};
        fecha(v);
        ASSERT_EQ(preenche(id), QString());
        const CFe::TProd& p = cfe().Det[0].Prod;
        EXPECT_DOUBLE_EQ(p.vUnCom, c.vUnCom);
        EXPECT_EQ(p.vDesc, Currency::FromText(QString::fromLatin1(c.vDesc)));
        EXPECT_EQ(p.vOutro, Currency::FromText(QString::fromLatin1(c.vOutro)));
    }
}

TEST_F(PreenchimentoSAT, DescontoEAcrescimoDoFechamentoETaxaDoIFood) {
    struct Caso {
        const char* nome;
        QString desconto, acrescimo, taxa, logistica, retirada;
        bool retiraTaxa;
        const char* vDescSubtot;
        const char* vAcresSubtot;
    };
    // Discount and surcharge are netted and only the larger side is filled: 5 against 3 gives a
    // discount of 2. The extra fee joins the surcharge: 3 + 1.50 = 4.50. For an iFood delivery the
    // closing's surcharge is dropped but the extra fee stays: 6 and 2 leave 2, and a discount of 3
    // against an extra fee of 2 leaves 1.
    const Caso casos[] = {
        {"desconto maior", "5", "3", "0", "", "", true, "2", "0"},
        {"iguais se anulam", "4", "4", "0", "", "", true, "0", "0"},
        {"acréscimo maior", "3", "5", "0", "", "", true, "0", "2"},
        {"taxa adicional soma ao acréscimo", "0", "3", "1.50", "", "", true, "0", "4.5"},
        {"entrega do iFood tira a taxa do fechamento", "0", "6", "2", "IFOOD", "DELIVERY", true, "0", "2"},
        {"iFood com a taxa mantida", "0", "6", "2", "IFOOD", "DELIVERY", false, "0", "8"},
        {"outra logística mantém", "0", "6", "0", "PROPRIA", "DELIVERY", true, "0", "6"},
        // The iFood fee leaves before the discount is netted: the discount stays whole.
        {"iFood: desconto menor que a taxa", "3", "5", "0", "IFOOD", "DELIVERY", true, "3", "0"},
        {"iFood: desconto maior que a taxa", "8", "5", "0", "IFOOD", "DELIVERY", true, "8", "0"},
        {"iFood: taxa adicional contra o desconto", "3", "5", "2", "IFOOD", "DELIVERY", true, "1", "0"},
        {"iFood: taxa adicional acima do desconto", "1", "5", "2.50", "IFOOD", "DELIVERY", true, "0", "1.5"},
        {"iFood com a taxa mantida e desconto", "3", "5", "0", "IFOOD", "DELIVERY", false, "0", "2"},
    };
    int id = 350;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // With no IFOOD section the fee is taken out, so removal is the default and the explicit 0
        // keeps it. The file is written again for each row, or a row would run with the setting of
        // the one before.
        escreveConfigIni(20, c.retiraTaxa ? QString() : QStringLiteral("[IFOOD]\r\nRETIRA_TAXA_ENTREGA=0\r\n"));
        VendaSAT v = vendaSimples(++id);
        v.desconto = c.desconto;
        v.acrescimo = c.acrescimo;
        v.taxaAdicional = c.taxa;
        v.logistica = c.logistica;
        v.tipoRetirada = c.retirada;
        fecha(v);
        ASSERT_EQ(preenche(id), QString());
        EXPECT_EQ(cfe().Total.DescAcrEntr.vDescSubtot, Currency::FromText(QString::fromLatin1(c.vDescSubtot)));
        EXPECT_EQ(cfe().Total.DescAcrEntr.vAcresSubtot, Currency::FromText(QString::fromLatin1(c.vAcresSubtot)));
    }
}

TEST_F(PreenchimentoSAT, EstimativaDaLeiDaTransparenciaERodape) {
    // Product 4 gets an NCM without a row here, so its item estimate is zero and the totals come
    // from the 10.00 line alone.
    TestDatabase::Exec(QStringLiteral("INSERT INTO ibpt (ncm, aliqfednacional, aliqestadual, aliqmunicipal, chave) VALUES "
                                      "('21069090', 13.45, 18, 2.5, 'IBPT24A')"));
    produto(4, QStringLiteral("ncm = '22021000'"));
    VendaSAT v = vendaSimples(370);
    v.linhas = {{1, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10")},
                {4, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("5")}};
    v.pagamentos = {{1, QStringLiteral("15"), QStringLiteral("0")}};
    fecha(v);
    // Stored with the second instalment first, while the footer lists them by rising due date.
    // Short document numbers are filled with dots up to the date; the long one is printed whole
    // and runs straight into it.
    TestDatabase::Exec(QStringLiteral("INSERT INTO creceber (id_empresa, id_venda, documento, data_vencimento, valor) "
                                      "VALUES (1, 370, '370-2', '2024-04-10', 1234.5), (1, 370, '370-1', '2024-03-10', 7.5), "
                                      "(1, 370, 'DOCUMENTO-MUITO-LONGO', '2024-05-10', 1)"));
    const QLocale anterior;
    // The footer has to print Brazilian numbers, such as 1.234,50, even when the program's default
    // locale would write 1,234.50.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString erro = preenche(370);
    // Put back before the ASSERT, which returns from the test when it fails and would leave the
    // American locale to the tests after it.
    QLocale::setDefault(anterior);
    ASSERT_EQ(erro, QString());
    // 13.45% of 10.00 is 1.345: ABNT keeps the even 1.34 for the total; the item's 3.395 goes
    // up to the even 3.40.
    EXPECT_EQ(cfe().Det[0].Imposto.vItem12741, Currency::FromText(QStringLiteral("3.40")));
    EXPECT_EQ(cfe().Det[1].Imposto.vItem12741, Currency());
    EXPECT_DOUBLE_EQ(sat->fTotalFederal, 1.34);
    // The sum of the three values after rounding: 1.34 + 1.80 + 0.25. The item rounds only once,
    // on the sum 3.395, and so ends one cent higher.
    EXPECT_EQ(cfe().Total.vCFeLei12741, Currency::FromText(QStringLiteral("3.39")));
    EXPECT_EQ(cfe().InfAdic.infCpl,
              QStringLiteral(";Venda: 370;;** SENHA: 12 **;;Documento    Vencimento    Valor;"
                             "370-1...........10/03/2024......R$ 7,50;"
                             "370-2...........10/04/2024......R$ 1.234,50;"
                             "DOCUMENTO-MUITO-LONGO10/05/2024......R$ 1,00; ;;"
                             "Tributos Incidentes Lei Federal 12.741/12 (IBPT24A): ;Federal R$ 1,34 ;Estadual R$ 1,80 "
                             ";Municipal R$ 0,25"));
}

TEST_F(PreenchimentoSAT, RodapeSemTabelaESemSenhaForaDoBalcao) {
    VendaSAT v = vendaSimples(371);
    // The password line that the previous test expects is absent for this channel. With no rates
    // found the tax line is still printed, with empty brackets and zeros.
    v.canal = QStringLiteral("M");
    fecha(v);
    ASSERT_EQ(preenche(371), QString());
    EXPECT_EQ(cfe().InfAdic.infCpl, QStringLiteral(";Venda: 371;Tributos Incidentes Lei Federal 12.741/12 (): ;Federal R$ 0,00 "
                                                   ";Estadual R$ 0,00 ;Municipal R$ 0,00"));
}

TEST_F(PreenchimentoSAT, PagamentosNaOrdemDasLinhasComTrocoECredenciadora) {
    VendaSAT v = vendaSimples(380);
    v.pagamentos = {{3, QStringLiteral("5"), QStringLiteral("0")},
                    {1, QStringLiteral("30"), QStringLiteral("20")},
                    {4, QStringLiteral("1"), QStringLiteral("0")},
                    {2, QStringLiteral("2"), QStringLiteral("0")}};
    fecha(v);
    // Line order, whatever order the rows were stored in.
    TestDatabase::Exec(QStringLiteral("CREATE TEMP TABLE e AS SELECT * FROM encerravendaitem WHERE enc_001 = 380"));
    TestDatabase::Exec(QStringLiteral("DELETE FROM encerravendaitem WHERE enc_001 = 380"));
    // Rewriting the rows backwards reverses their stored order, so a read that does not sort by
    // line would tend to put the credit card first.
    TestDatabase::Exec(QStringLiteral("INSERT INTO encerravendaitem SELECT * FROM e ORDER BY ite_001 DESC"));
    ASSERT_EQ(preenche(380), QString());
    const CFe::TMPCollection& p = cfe().Pagto;
    ASSERT_EQ(p.Count(), 4);
    EXPECT_EQ(p[0].cMP, mpCartaodeDebito);
    EXPECT_EQ(p[0].cAdmC, 999);
    EXPECT_EQ(p[1].cMP, mpDinheiro);
    // The amount handed over: 30 kept plus 20 of change.
    EXPECT_EQ(p[1].vMP, Currency::FromInt(50));
    EXPECT_EQ(p[1].cAdmC, 0);
    EXPECT_EQ(p[2].cMP, mpPagamentoInstantaneo);
    EXPECT_EQ(p[3].cMP, mpCartaodeCredito);
    EXPECT_EQ(p[3].cAdmC, 999);
}

TEST_F(PreenchimentoSAT, CodigoFiscalDePagamentoForaDaTabelaNomeiaAForma) {
    VendaSAT v = vendaSimples(381);
    v.pagamentos = {{5, QStringLiteral("19.99"), QStringLiteral("0")}};
    fecha(v);
    EXPECT_EQ(preenche(381), QStringLiteral("[PREENCHER FORMAS DE PAGAMENTO]: \r\nA forma de pagamento \"CONVENIO\" tem o código "
                                            "fiscal [17], fora da tabela do SAT (0 a 15): corrija o cadastro da forma de pagamento."));
    VendaSAT sem = vendaSimples(382);
    sem.pagamentos.clear();
    fecha(sem);
    EXPECT_EQ(preenche(382), QStringLiteral("[PREENCHER FORMAS DE PAGAMENTO]: \r\nEssa Venda não possui Formas de Pagamento !"));
}

TEST(FormaFiscalSAT, TabelaDosMeiosDePagamento) {
    // The index is the fiscal code. Codes 0 and 10 both give mpOutros, but a code outside 0 to 15
    // raises instead of falling back to it.
    const TCodigoMP esperado[16] = {mpOutros,           mpDinheiro,          mpCheque,         mpCartaodeCredito,
                                    mpCartaodeDebito,   mpCreditoLoja,       mpValeAlimentacao, mpValeRefeicao,
                                    mpValePresente,     mpValeCombustivel,   mpOutros,         mpBoletoBancario,
                                    mpDepositoBancario, mpPagamentoInstantaneo, mpTransfBancario, mpProgramaFidelidade};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(TdmSAT::doRetornaFormaFiscal(i), esperado[i]) << i;
    for (int i : {-1, 16, 99}) EXPECT_EQ(erroDe([&] { TdmSAT::doRetornaFormaFiscal(i); }),
                                         QStringLiteral("Código fiscal de pagamento inválido: %1").arg(i));
}

TEST_F(PreenchimentoSAT, CabecalhoItensECombustivel) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002) VALUES (7, 1, 'MARIA DA SILVA')"));
    produto(4, QStringLiteral("gtin = '7891000315507', cest = '0300100'"));  // a valid EAN-13
    produto(5, QStringLiteral("gtin = '7891000315508'"));                    // wrong check digit
    produto(6, QStringLiteral("codigo_anp = '320102001'"));
    VendaSAT v = vendaSimples(390);
    v.cpf = QStringLiteral("12345678909");
    v.cliente = 7;
    v.linhas = {{4, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")},
                {5, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")},
                {6, QStringLiteral("10.5"), QStringLiteral("5.899"), QStringLiteral("61.94")}};
    fecha(v);
    // This key makes cProd the product's own code, P4. The second run below, on the default file,
    // must give the plain number 4, which also shows that the items are filled afresh and not
    // added behind the old ones.
    escreveConfigIni(20, QStringLiteral("PREENCHER_XML_CODIGO_CUSTOMIZADO=1\r\n"));
    ASSERT_EQ(preenche(390), QString());
    EXPECT_EQ(cfe().Dest.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(cfe().Dest.xNome, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(cfe().Det[0].Prod.cProd, QStringLiteral("P4"));
    EXPECT_EQ(cfe().Det[0].Prod.cEAN, QStringLiteral("7891000315507"));
    EXPECT_EQ(cfe().Det[0].Prod.CEST, QStringLiteral("0300100"));
    EXPECT_EQ(cfe().Det[0].Prod.uCom, QStringLiteral("UN"));
    EXPECT_EQ(cfe().Det[1].Prod.cEAN, QString());
    const CFe::TProd& comb = cfe().Det[2].Prod;
    EXPECT_TRUE(comb.EhCombustivel);
    // Fuel keeps the third decimal of its unit value, where the ordinary product at 3.3333 in the
    // cent test is cut to 3.33.
    EXPECT_DOUBLE_EQ(comb.vUnCom, 5.899);
    ASSERT_EQ(comb.obsFiscoDet.Count(), 1);
    EXPECT_EQ(comb.obsFiscoDet[0].xCampoDet, QStringLiteral("Cod. Produto ANP"));
    EXPECT_EQ(comb.obsFiscoDet[0].xTextoDet, QStringLiteral("320102001"));
    // 10.5 x 5.899 = 61.9395, the device's 61.94 is the line's.
    EXPECT_EQ(comb.vOutro, Currency());
    EXPECT_EQ(comb.vDesc, Currency());
    EXPECT_EQ(cfe().Det[0].Imposto.ICMS.CSOSN, csosn102);

    escreveConfigIni();
    ASSERT_EQ(preenche(390), QString());
    EXPECT_EQ(cfe().Det[0].Prod.cProd, QStringLiteral("4"));
}

TEST_F(PreenchimentoSAT, VendaSemItensOuSemFechamento) {
    VendaSAT v = vendaSimples(395);
    v.linhas.clear();
    fecha(v);
    EXPECT_EQ(preenche(395), QStringLiteral("[PREENCHIMENTO DOS ITENS DO CUPOM]: \r\nEssa Venda não possui Itens !"));
    VendaSAT s = vendaSimples(396);
    // The header step depends on the closing, so a sale stored without one is reported as not
    // found, before its items are looked at.
    s.fechamento = false;
    fecha(s);
    EXPECT_EQ(preenche(396), QStringLiteral("[PREENCHIMENTO DO CABEÇALHO DA VENDA]: \r\nVenda não encontrada !"));
}

}  // namespace
}  // namespace zunfo::test
