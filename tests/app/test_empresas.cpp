// Two companies in one database, with the same ids of products, customers, tables, users,
// payment methods, cash shifts and sales: every flow that writes shared rows, run for company 1,
// leaves each row of company 2 exactly as it was (compared whole, by plain SQL); and the board's
// counters, the sales reports, the dashboard and the customer history give each company its
// own figures only.
#include "support_demo.h"

#include "cash/uDmCaixa.h"
#include "core/uAgendamentoVenda.h"
#include "core/Conexao.Adaptadores.h"
#include "core/Exceptions.h"
#include "core/Dialog.Sistema.h"
#include "core/uCancelaVenda.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "app/uComandosMenu.h"
#include "core/uFuncoes.h"
#include "core/uLancamentoVenda.h"
#include "core/uMainDatabase.h"
#include "core/uPrecos.h"
#include "core/uSessao.h"
#include "delivery/uFechamentoDelivery.h"
#include "delivery/uItensVendaDelivery.h"
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/Integracao.Campos.h"
#include "platform/report/uRelatorio.h"
#include "registry/forms/uObservacoes.h"
#include "registry/uPromocao.h"
#include "printing/uImpressao.h"
#include "printing/uImpressaoCozinhaGrafica.h"
#include "registry/uAgendaTicket.h"
#include "registry/uAtualizadorImposto.h"
#include "registry/uCadastroCliente.h"
#include "registry/uCadastroProduto.h"
#include "registry/uCupom.h"
#include "registry/uEdicaoLoteProduto.h"
#include "registry/uImportacaoNFe.h"
#include "registry/uLancamentoCompras.h"
#include "registry/uMovimentoEstoque.h"
#include "registry/uReajustePreco.h"
#include "reports/uGraficosVendas.h"
#include "reports/uRelatorioAtendimento.h"
#include "reports/uRelatorioProdutos.h"
#include "reports/uRelatorioVendas.h"
#include "reports/uRelatoriosGrade.h"
#include "sales/uDmTEF.h"
#include "sales/uFechamentoVenda.h"
#include "sales/uReceberVenda.h"
#include "support/FixtureVendasMes.h"
#include "support/ScriptedResponder.h"
#include "support/NFeFornecedorTeste.h"
#include "support/SegundaEmpresa.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "tables/uControleMesaDados.h"
#include "tables/uCozinhaMesa.h"
#include "tables/uMovimentoMesa.h"
#include "ui/uQueryTela.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zunfo;
using namespace zunfo::test;

namespace {

QVariant valor(const QString& sql) { return TestDatabase::Scalar(sql); }
// A NULL result reads as 0 here, so a sum over no rows compares equal to a computed 0.
double numero(const QString& sql) { return TestDatabase::Scalar(sql).toDouble(); }
// NULL reads as an empty string. The flow test compares such strings before and after a flow,
// which lets one query return a number, a status or several figures joined by a slash.
QString texto(const QString& sql) { return TestDatabase::Scalar(sql).toString(); }


// A supplier's invoice of one item, a box of 12 soft drinks, addressed to company 1, signed by
// the supplier and authorised.
QString notaFornecedor() {
    InstalaRaizTeste();
    // One box at 60.00, which makes 5.00 a can when the box is linked as 12 units. The quantity,
    // the unit price, the product total, the invoice total and the payment all repeat that 60.00
    // or its single unit, so a change to one needs the same change in the others.
    const QString nfe = QStringLiteral(
        "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" "
        "Id=\"NFe35261245997418000153550010000047111000047110\"><ide><cUF>35</cUF><cNF>00004711</cNF>"
        "<natOp>VENDA</natOp><mod>55</mod><serie>1</serie><nNF>4711</nNF><dhEmi>2026-12-10T09:30:00-03:00</dhEmi>"
        "<tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>0</cDV>"
        "<tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>9</indPres><procEmi>0</procEmi>"
        "<verProc>1.0</verProc></ide><emit><CNPJ>45997418000153</CNPJ><xNome>Distribuidora Boa Ltda</xNome>"
        "<xFant>Boa Bebidas</xFant><enderEmit><xLgr>Av Paulista</xLgr><nro>1000</nro><xBairro>Bela Vista</xBairro>"
        "<cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF><CEP>01310100</CEP><cPais>1058</cPais>"
        "<xPais>BRASIL</xPais></enderEmit><IE>111111111111</IE><CRT>3</CRT></emit>"
        "<dest><CNPJ>11222333000181</CNPJ><xNome>PIZZARIA</xNome><enderDest><xLgr>Rua A</xLgr><nro>1</nro>"
        "<xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF></enderDest>"
        "<indIEDest>9</indIEDest></dest>"
        "<det nItem=\"1\"><prod><cProd>CX-REFRI</cProd><cEAN>SEM GTIN</cEAN><xProd>Refrigerante lata cx 12</xProd>"
        "<NCM>22021000</NCM><CFOP>5405</CFOP><uCom>cx</uCom><qCom>1.0000</qCom><vUnCom>60.00</vUnCom>"
        "<vProd>60.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>cx</uTrib><qTrib>1.0000</qTrib>"
        "<vUnTrib>60.00</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST>"
        "<modBC>3</modBC><vBC>60.00</vBC><pICMS>18.00</pICMS><vICMS>10.80</vICMS></ICMS00></ICMS>"
        "<PIS><PISNT><CST>04</CST></PISNT></PIS><COFINS><COFINSNT><CST>04</CST></COFINSNT></COFINS></imposto></det>"
        "<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
        "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>60.00</vProd>"
        "<vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
        "<vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>60.00</vNF>"
        "</ICMSTot></total><transp><modFrete>9</modFrete></transp><pag><detPag><tPag>15</tPag><vPag>60.00</vPag>"
        "</detPag></pag></infNFe></NFe>");
    // The invoice is signed first and the signed text is then wrapped as processed. The key passed
    // here is the Id attribute without its NFe prefix; both have to be changed together.
    return NFeProcessadaTeste(AssinaNFeTeste(nfe, QStringLiteral("semcn")),
                              QStringLiteral("35261245997418000153550010000047111000047110"));
}

// Builds the marketplace code's connection object from the parameters of the test database, so the
// order it writes lands in the same tables the plain SQL of the tests reads.
iConexaoPtr conexaoMarketplace() {
    const auto p = TestDatabase::Params();
    return TConexaoZeos::New()
        ->DataBase(p.database)
        ->User(p.user)
        ->Password(p.password)
        ->Server(p.host)
        ->Porta(QString::number(p.port))
        ->LerParametros();
}

// Base of the company tests. SetUp points the program at the test database and logs into company
// 1; each test then seeds its own rows, and TearDown puts the database back so the next test
// starts from the template's contents. A test that needs the station's data modules calls
// modulos() itself, after its rows exist.
class Empresas : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        // The list of empty tables has to be taken before the test writes its first row. TearDown
        // truncates exactly these, so a table filled before this call would keep its rows, and a
        // template table wrongly listed here would lose them.
        m_vazias = TabelasVazias();
        home = std::make_unique<TestHome>();
        dialogs.AllowNotices();
        DadosSessao() = Projeto();
        // The session is reset first and the company entered afterwards; the other order would
        // wipe the login again.
        EntraNaEmpresa(1, 1);
    }
    void TearDown() override {
        vendas::DefineEmissorNFCe(nullptr);
        // The cash module goes before the main one, the reverse of the order in modulos(). Tests
        // that built neither hold null pointers here, and reset() on those does nothing.
        caixa.reset();
        modulo.reset();
        SaiDaEmpresa();
        DadosSessao() = Projeto();
        // GoogleTest runs TearDown even when SetUp failed or skipped, so this is also reached
        // without a database, and the cleaning SQL needs one.
        if (TestDatabase::Available()) {
            // What the test wrote into tables that were empty goes; the demo rewrote nothing
            // else the template holds.
            TestDatabase::Truncate(m_vazias);
            // These two tables are cleaned by company number because they are not covered by the
            // truncation when the template already has rows in them. The condition takes companies
            // 2 and 3, the numbers the tests create, and leaves company 1.
            TestDatabase::Exec(QStringLiteral("DELETE FROM empresas WHERE emp_001 > 1; "
                                              "DELETE FROM desc_tamanho_material WHERE id_empresa > 1"));
        }
        // The name is cleared last, after the modules that may use the main database are gone.
        SetMainDatabaseName(QString());
    }

    // The data modules of the station, once the company rows are there.
    void modulos() {
        // The main module comes first; the flow test changes company settings through dm() right
        // after this call.
        modulo = std::make_unique<Tdm>();
        caixa = std::make_unique<TdmCaixa>();
    }

    QStringList m_vazias;
    std::unique_ptr<TestHome> home;
    ScriptedResponder dialogs;
    std::unique_ptr<Tdm> modulo;
    std::unique_ptr<TdmCaixa> caixa;
};

// The checkouts' actions: no prints, no fiscal choice, no instalment plan, a working link.
template <class T>
T semImpressao() {
    // The closing of a counter sale, a table and a delivery each take their own action struct, but
    // the members set here exist in all three, hence the template. A caller adds the actions
    // particular to its struct, as the table and delivery flows do.
    T a;
    a.Imprime = [](vendas::TImpressaoFechamento, bool, const vendas::TEstadoFechamento&) {};
    a.PlanoCrediario = [](int, int, double) -> std::optional<vendas::TPlanoConfirmado> { return std::nullopt; };
    // The two empty-looking answers differ: the plan comes back as an empty optional, the fiscal
    // choice as a filled optional holding false. The link to the internet is reported as working
    // without touching a network.
    a.EscolhaFiscal = []() -> std::optional<bool> { return false; };
    a.IsExisteConexaoInternet = [] { return true; };
    return a;
}

}  // namespace

TEST_F(Empresas, SegundaEmpresaTemOsMesmosCodigosComEstoquePrecosENomesProprios) {
    // A fatal assertion leaves just the function it is in, so a failure inside the loader would
    // let this test run on over half a demo. The wrapper ends the test here instead.
    ASSERT_NO_FATAL_FAILURE(CarregaDemo());
    // Copies company 1's rows to company 2 under the same ids but with shifted values, checked
    // below: stock plus 50, cost plus 3, price plus 10, and the name cut to 40 characters with "
    // (2)" added. A query that forgets the company therefore picks up a visibly different value.
    CriaSegundaEmpresa(1, 2);
    // Every table keyed by the company holds the same keys in both.
    for (const char* t : {"materiais", "clientes", "mesa", "formapgto", "categoria", "unidades", "bairro", "caixa",
                          "venda", "vendaitem"}) {
        SCOPED_TRACE(t);
        // The column that holds the company is not named alike in each table, so it is looked up
        // instead of written into the SQL.
        const auto coluna = TabelasDaEmpresa().at(QString::fromLatin1(t));
        // Checked before the equality below, which two empty tables would pass with 0 equal to 0.
        EXPECT_GT(numero(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 1").arg(QLatin1String(t), coluna)), 0);
        EXPECT_EQ(numero(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 1").arg(QLatin1String(t), coluna)),
                  numero(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 2").arg(QLatin1String(t), coluna)));
    }
    EXPECT_EQ(numero("SELECT count(*) FROM vendaitemopcional WHERE id_empresa = 2"),
              numero("SELECT count(*) FROM vendaitemopcional WHERE id_empresa = 1"));
    // Its own stock, cost, prices and names.
    EXPECT_EQ(texto("SELECT string_agg(concat_ws('|', a.mat_001, b.mat_016 - COALESCE(a.mat_016, 0), b.mat_012 - "
                    "COALESCE(a.mat_012, 0), b.mat_008 - COALESCE(a.mat_008, 0), b.mat_003 = left(a.mat_003, 40) || ' (2)'), "
                    "',' ORDER BY a.mat_001) FROM materiais a JOIN materiais b ON b.mat_001 = a.mat_001 AND b.emp_001 = 2 "
                    "WHERE a.emp_001 = 1 AND a.mat_001 IN (101, 104)")
                  .toStdString(),
              "101|50.0000|3.0000|10.0000|t,104|50.0000|3.0000|10.0000|t");
    EXPECT_EQ(texto("SELECT cli_002 FROM clientes WHERE emp_001 = 2 AND cli_001 = 3").toStdString(), "CARLA MENDES (2)");
    // A snapshot compares every row whole.
    const TFotoEmpresa antes = FotoDaEmpresa(2);
    // Two snapshots with nothing in between must give an empty difference. That is the reading the
    // flow test relies on, so a column that changed by itself between two readings would show up
    // here first.
    EXPECT_EQ(DiferencasFoto(antes, FotoDaEmpresa(2)), QString());
    // The other half of the proof: one renamed table in company 2 has to be reported, under the
    // name of the database table and with the new value in it. Without this, an empty difference
    // in the flow test could come from a comparison that sees nothing.
    TestDatabase::Exec("UPDATE mesa SET mes_002 = 'OUTRA' WHERE emp_001 = 2 AND mes_001 = 5");
    const QString d = DiferencasFoto(antes, FotoDaEmpresa(2));
    EXPECT_TRUE(d.startsWith(QStringLiteral("mesa:\n  - "))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("\"OUTRA\""))) << d.toStdString();
}

// Each flow runs for company 1 between two snapshots of company 2. Two things are then checked: a
// figure of company 1 has moved, so the flow did its work, and company 2's rows are identical, so
// it did that work nowhere else.
TEST_F(Empresas, CadaFluxoDaEmpresaUmDeixaCadaLinhaDaEmpresaDoisComoEstava) {
    // The demo is loaded and then extended with the rows the flows need before the second company
    // is made, because the copy takes what is there at that moment.
    ASSERT_NO_FATAL_FAILURE(CarregaDemo());
    // Company 1's own counter sale 900 (two soft drinks, a water), ready to close; the demo's
    // table 9001 and delivery 9101 (dispatched); a customer with neither street nor phone; the
    // soft drink's stock counted, its cost 2.50. Company 2 gets them all under the same ids.
    TestDatabase::Exec(QStringLiteral(
        "UPDATE materiais SET mtp_001 = 1, mat_016 = 40, mat_012 = 2.5 WHERE mat_001 IN (104, 105); "
        "INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_004, dat_001_1, ven_009, ven_029, id_caixa_abertura) "
        "VALUES (900, 1, 0, 'B', localtimestamp, localtimestamp, 0, 41, 1); "
        "INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, ite_008, ite_009, "
        "valor_custo, quantidade_impressao) VALUES (1, 900, 1, 104, 2, 6, 12, 4, 'S', '12:00', 0, 2), "
        "(1, 900, 2, 105, 1, 3.5, 3.5, 4, 'S', '12:00', 0, 1); "
        "SELECT fn_calcula_total_venda(900, 1); "
        "UPDATE venda SET sit_001 = 6, id_entregador = 3 WHERE ven_001 = 9101 AND emp_001 = 1; "
        "INSERT INTO clientes (cli_001, emp_001, cli_002, cli_012, sit_001) VALUES (90, 1, 'BALCAO SEM CADASTRO', '', 4); "
        // Notes chosen in the order steps of a table, a tab and both delivery orders.
        "INSERT INTO vendaitem_pacote (id_venda, id_empresa, id_item, tipo, descricao, impresso) VALUES "
        "(9001, 1, 1, 'A', 'BEM PASSADA', 1), (9002, 1, 2, 'A', 'SEM CEBOLA', 1), (9101, 1, 3, 'A', 'GELADO', 0), "
        "(9102, 1, 1, 'A', 'BEM ASSADA', 0); "
        // A product no sale uses, with its weekday windows and a ticket; the soft drink's
        // window and ticket.
        "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, sit_001) VALUES (950, 1, 'SUCO SAZONAL', '950', 4); "
        "INSERT INTO materiais_agenda (id_produto, dia_semana, dia_semana_extenso, hora_inicio, hora_fim, id_empresa) VALUES "
        "(950, 2, 'SEGUNDA', '11:00', '15:00', 1), (950, 6, 'SEXTA', '18:00', '23:00', 1), (104, 1, 'DOMINGO', '11:00', '23:00', 1); "
        "INSERT INTO materiais_ticket (id_produto, texto, codigo_impressora, id_empresa) VALUES (950, 'VALE SUCO', 2, 1), "
        "(104, 'VALE REFRI', 2, 1); "
        // Table 9001's lines came from a marketplace order, waiting to be finished on the platform.
        "UPDATE venda SET integracao = 'ANOTAAI' WHERE ven_001 = 9001 AND emp_001 = 1; "
        "INSERT INTO integracao_referencia_mesa (id_venda, referencia, referencia_curta, status, integracao, id_empresa) "
        "VALUES (9001, 'mesa-9001', '91', 'INTEGRADO ACEITO', 'ANOTAAI', 1); "
        // A coupon, a scheduled order of the day and a pending card request of sale 900.
        "INSERT INTO cupom (id, nome, descricao, status, valor_cupom, id_empresa) VALUES (70, 'BEMVINDO', 'DEZ', 1, 10, 1); "
        "INSERT INTO agendamento (id, referencia, referencia_curta, integracao, status_integracao, id_cliente, "
        "total_pedido, tipo_retirada, data_hora_preparo, id_empresa) VALUES (80, 'ag-emp-1', '801', 'IFOOD', 'PLACED', 3, "
        "6, 'DELIVERY', localtimestamp, 1); "
        "INSERT INTO agendamento_item (id_agendamento, item, id_produto, qtde, valor_unitario, valor_total) "
        "VALUES (80, 1, 104, 1, 6, 6); "
        "INSERT INTO fila_tef (id, tipo_transacao, status, computador, venda, valor, id_empresa) "
        "VALUES (90, 'VENDA', 'PENDENTE', 'CAIXA01', 900, 15.5, 1)"));
    // Must follow the inserts above: this is what gives company 2 its own sale 900, customer 90
    // and product 950 under the same ids. The coupon, the scheduled order and the card request are
    // added for it separately, with ids 71, 81 and 91 beside company 1's 70, 80 and 90.
    CriaSegundaEmpresa(1, 2);
    // Company 2's own coupon of that name, scheduled order and pending card request of its sale 900.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO cupom (id, nome, descricao, status, valor_cupom, id_empresa) VALUES (71, 'BEMVINDO', 'DEZ', 1, 10, 2); "
        "INSERT INTO agendamento (id, referencia, referencia_curta, integracao, status_integracao, id_cliente, "
        "total_pedido, tipo_retirada, data_hora_preparo, id_empresa) VALUES (81, 'ag-emp-2', '811', 'IFOOD', 'PLACED', 3, "
        "6, 'DELIVERY', localtimestamp, 2); "
        "INSERT INTO agendamento_item (id_agendamento, item, id_produto, qtde, valor_unitario, valor_total) "
        "VALUES (81, 1, 104, 1, 6, 6); "
        "INSERT INTO fila_tef (id, tipo_transacao, status, computador, venda, valor, id_empresa) "
        "VALUES (91, 'VENDA', 'PENDENTE', 'CAIXA01', 900, 15.5, 2)"));
    // The phone an order brings belongs to company 2's customer only.
    TestDatabase::Exec("UPDATE clientes SET cli_012 = '11900001111' WHERE emp_001 = 2 AND cli_001 = 4");
    EntraNaEmpresa(1, 1);
    // The shift matches the id_caixa_abertura that sale 900 was inserted with.
    DadosSessao().iIDCaixa = 1;
    modulos();
    // The settings live in the module that modulos() has just built, so they can be set only from
    // here on. With discount control and the two justifications off, the closing and cancelling
    // flows are not stopped by them.
    dm().FDadosEmpresa.ControlaDesconto = false;
    dm().FDadosEmpresa.ControlaJustificativaDesconto = false;
    dm().FDadosEmpresa.ModoEscpos = false;
    dm().FDadosEmpresa.ControlaJustificativaCancelamento = false;
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 2);
    TConfigIni::GravaInteger(QStringLiteral("NFCE"), QStringLiteral("TIPO_ENVIO"), 0);
    TConfigIni::GravaBoolean(QStringLiteral("EMPRESA"), QStringLiteral("IMPRIME_CUPOM_FISCAL"), false);
    TConfigIni::GravaBoolean(QStringLiteral("TEF"), QStringLiteral("HABILITA_INTEGRACAO_TEF"), false);
    TConfigIni::GravaBoolean(QStringLiteral("MESA"), QStringLiteral("SOLICITA_QTDE_PESSOAS"), false);
    // Written by the flow that processes the supplier's invoice and read by the one that undoes
    // it. Both lambdas capture it by reference, so it has to be declared before the table of flows
    // and outlive the loop.
    int idNota = 0;

    // Returns the flow for one cost rule, so the same purchase can stand in the table three times
    // with rules 0, 1 and 2. The purchase is 6 units at 4, which agrees with the declared total of
    // 24.
    const auto compra = [](int regra) {
        // The rule is captured by value: the inner lambda runs in the loop at the end, long after
        // the call of compra that made it has returned.
        return [regra] {
            registry::TLancamentoCompras c;
            c.Novo(QDate::currentDate());
            c.IdFornecedor = valor("SELECT min(id_fornecedor) FROM fornecedor WHERE id_empresa = 1").toInt();
            c.NomeFornecedor = QStringLiteral("HORTIFRUTI BOA COLHEITA");
            c.Total = 24;
            c.Numero = QStringLiteral("4711");
            c.IdUsuario = 1;
            c.Config.CadastrarDespesa = false;
            c.Config.CalculoCusto = regra;
            std::optional<registry::TItemCompra> item;
            // The list mixes products with other kinds of items whose ids may coincide, so the
            // type is compared as well as the id.
            for (const registry::TItemCompra& i : registry::TLancamentoCompras::ItensCompra())
                if (i.Tipo == QLatin1String("Produto") && i.Id == 104) item = i;
            // An ASSERT in a lambda leaves the lambda and not the test. The failure is recorded,
            // and the loop still makes its two comparisons for this flow and goes on to the next.
            ASSERT_TRUE(item);
            // A true result from AdicionaLinha would mean the line was not accepted, so the
            // purchase is written only after a false one.
            ASSERT_FALSE(c.AdicionaLinha(item, QStringLiteral("REFRIGERANTE LATA 350ML"), QStringLiteral("UN"), 6, 4));
            c.Grava();
        };
    };

    struct Fluxo {
        const char* nome;
        std::function<void()> roda;
        // A query whose text must differ before and after the flow. It should read something that
        // the flow changes for certain, and it names company 1 in its condition, since the other
        // company has the same ids.
        const char* efeito;  // a figure of company 1 the flow changes
        // Left empty for a flow that raises no question. The two flows that fill it, the counter
        // closing and the table closing, each answer one with cancel.
        QList<int> respostas = {};  // to the questions it asks, in order
    };
    // The kitchen's printer 2 on this station; the tab's pizza and the table's water wait for it.
    const auto paraCozinha = [](int venda, int linha) {
        // Puts the line back to not printed, marks it for the kitchen and sends it to printer 2.
        // Both print flows watch ite_008, so it has to start from N for a successful print to show
        // as a change.
        TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET ite_008 = 'N', ite_011 = 'S', ite_013 = 2 WHERE emp_001 = 1 "
                                          "AND ven_001 = %1 AND ite_001 = %2")
                               .arg(venda)
                               .arg(linha));
        // The helper runs twice, for the tab and for the table; the count keeps the second call
        // from adding printer 2 again. The row carries this computer's name, which makes it a
        // printer of the station running the test.
        if (valor("SELECT count(*) FROM impressoras WHERE codigo = 2").toInt() == 0)
            TestDatabase::Exec(QStringLiteral("INSERT INTO impressoras (codigo, nome, impressora, porta, computador) "
                                              "VALUES (2, 'COZINHA', '', '', '%1')")
                                   .arg(NomeComputador()));
    };
    // The order of the entries matters, because the flows share one database and each starts from
    // what the earlier ones left. Sale 900 is closed and then cancelled, the tab's line is printed
    // before it moves to the table, the table is closed after receiving it, and the invoice is
    // processed before it is undone.
    const Fluxo fluxos[] = {
        {"a line checked against the stock",
         [] {
             TNovoItemVenda i;
             i.IdProduto = 104;
             i.Quantidade = 1;
             i.ValorUnitario = 6;
             i.ValorTotal = 6;
             TOpcoesLancamento o;
             // With this option on, the line goes through the stock check first. Products 104 and
             // 105 were seeded with 40 in stock, so a single unit passes and the flow reaches the
             // write.
             o.BloqueiaSemEstoque = true;
             TLancamentoVenda::doAdicionaItemVenda(9002, i, o);
         },
         "SELECT count(*) FROM vendaitem WHERE ven_001 = 9002 AND emp_001 = 1"},
        {"kitchen print through the queue",
         [&] {
             // The line has to be made printable right here and not once at the top, as the flows
             // before this one have already worked on the same tab.
             paraCozinha(9002, 2);
             TImpressaoEscPos::New()->DoImprimePedidoProducao(9002);
         },
         "SELECT ite_008 FROM vendaitem WHERE ven_001 = 9002 AND ite_001 = 2 AND emp_001 = 1"},
        {"kitchen print from the templates",
         [&] {
             paraCozinha(9001, 3);
             TImpressaoCozinhaGrafica::ImprimePedido(false, 9001);
         },
         "SELECT ite_008 FROM vendaitem WHERE ven_001 = 9001 AND ite_001 = 3 AND emp_001 = 1"},
        {"counter sale closed",
         [] {
             vendas::TEstadoFechamento e;
             // Loading comes first, then the payment methods, then the values typed by the
             // cashier, and the paid amount is worked out last. Confirma relies on that state and
             // returns false when it does not go through.
             ASSERT_TRUE(vendas::TFechamentoVenda::Carrega(e, 900, 1));
             vendas::TFechamentoVenda::CarregaFormas(e);
             // Sale 900 holds two soft drinks at 6 and a water at 3.50, so 12 + 3.50 = 15.50: one
             // payment covers it exactly, with the other two slots left at zero.
             e.valor_pag = {15.5, 0, 0};
             e.cod_pag = {1, 0, 0};
             e.bPermiteDesconto = true;
             e.ckImprimirCupom = false;
             vendas::TFechamentoVenda::CalculaValorPago(e, false);
             ASSERT_TRUE(vendas::TFechamentoVenda::Confirma(e, semImpressao<vendas::TAcoesFechamento>()));
         },
         "SELECT sit_001 || '/' || (SELECT count(*) FROM caixaitem WHERE id_venda = 900 AND id_empresa = 1) "
         "FROM venda WHERE ven_001 = 900 AND emp_001 = 1",
         {Dialog::Sistema::mrCancel}},
        {"counter sale cancelled",
         [] { ASSERT_TRUE(doCancelaVenda(900, 1, 0, QStringLiteral("CLIENTE DESISTIU"), true, true, true)); },
         "SELECT sit_001 || '/' || (SELECT sum(mat_016) FROM materiais WHERE emp_001 = 1) FROM venda "
         "WHERE ven_001 = 900 AND emp_001 = 1"},
        {"table kitchen reprint",
         [] {
             QList<mesas::TLinhaCozinha> linhas = mesas::TCozinhaMesa::doLinhas(9001);
             ASSERT_FALSE(linhas.isEmpty());
             // Both flags are set on each line of the table. The note BEM PASSADA was seeded as
             // already printed, with 1, so the figure of this flow moves away from the value it
             // was seeded with.
             for (mesas::TLinhaCozinha& l : linhas) l.Imprimir = l.Alterado = true;
             mesas::TCozinhaMesa::doSalvaReimpressao(9001, linhas);
         },
         "SELECT string_agg(impresso::text, '') FROM vendaitem_pacote WHERE id_empresa = 1 AND id_venda = 9001"},
        {"tab line moved to a table",
         [] {
             mesas::TPedidoTransferencia p;
             p.IdVendaOrigem = 9002;
             p.TipoOrigem = QStringLiteral("C");
             p.NumeroOrigem = 101;
             p.Destino.Tipo = QStringLiteral("M");
             p.Destino.IdMesa = 2;
             p.Destino.NroMesa = 2;
             p.Destino.Status = 8;
             // The line moved is number 2, the one that carries the note SEM CEBOLA. The figure
             // reads that note's sale and item, which start at 9002/2, so it moves only if the
             // note travels along with its line.
             p.Itens = {{2, 1}};
             p.IdUsuario = 1;
             // Table 2 already has sale 9001 open, so the line is expected to join that sale and
             // not to start a new one. The closing flow after this one therefore settles the moved
             // line as well.
             ASSERT_EQ(mesas::TMovimentoMesa::doTransfere(p).IdVendaDestino, 9001);
         },
         "SELECT id_venda || '/' || id_item FROM vendaitem_pacote WHERE id_empresa = 1 AND descricao = 'SEM CEBOLA'"},
        {"table closing",
         [] {
             vendas::TEstadoMesa e;
             ASSERT_TRUE(vendas::TReceberVenda::Carrega(e, 9001, 1));
             auto a = semImpressao<vendas::TAcoesMesa>();
             // semImpressao does not set this action, because it belongs to the table's struct
             // alone; it is replaced with one that does nothing.
             a.ImprimeConta = [](const vendas::TEstadoMesa&) {};
             // The payment has to be in the state before doReceberVenda is called. The figure of
             // this flow joins the sale's status with that of its marketplace reference, seeded as
             // INTEGRADO ACEITO.
             ASSERT_TRUE(vendas::TReceberVenda::InserePagamento(e, a, 1, QStringLiteral("DINHEIRO"), 200, true, false,
                                                                false));
             ASSERT_TRUE(vendas::TReceberVenda::doReceberVenda(e, a));
         },
         "SELECT sit_001 || '/' || (SELECT string_agg(status, ',') FROM integracao_referencia_mesa WHERE id_venda = 9001 "
         "AND id_empresa = 1) FROM venda WHERE ven_001 = 9001 AND emp_001 = 1",
         {Dialog::Sistema::mrCancel}},
        {"delivery line removed", [] { delivery::TItensVendaDelivery(9102).doRemove(1, false); },
         "SELECT count(*) FROM vendaitem_pacote WHERE id_empresa = 1 AND id_venda = 9102"},
        {"a line's step choices cleared", [] { Tdm::doLimpaEtapasGravadasItem(9101, 3); },
         "SELECT count(*) FROM vendaitem_pacote WHERE id_empresa = 1 AND id_venda = 9101"},
        {"delivery settlement",
         [] {
             delivery::TEstadoDelivery e;
             ASSERT_TRUE(delivery::TFechamentoDelivery::Carrega(e, 9101, 1, true));
             // The same steps as for the table: load, add a payment, confirm. The amount of 200 is
             // entered before Confirma, which works from the state e that these calls have filled.
             ASSERT_TRUE(delivery::TFechamentoDelivery::insereParcela(e, 1, QStringLiteral("DINHEIRO"), false, false, true,
                                                                      QString(), 200));
             auto a = semImpressao<delivery::TAcoesDelivery>();
             a.ImprimeDelivery = [](delivery::TImpressaoDelivery, bool, const delivery::TEstadoDelivery&) {};
             a.CaminhoSAT = [] { return QString(); };
             ASSERT_TRUE(delivery::TFechamentoDelivery::Confirma(e, a));
         },
         "SELECT sit_001 FROM venda WHERE ven_001 = 9101 AND emp_001 = 1"},
        {"manual stock entry",
         [] {
             registry::TMovimentoManual m;
             m.IdItem = 104;
             m.Qtde = 5;
             // The unit cost differs from the 2.50 the soft drink was seeded with. The figure
             // joins stock and cost, so it shows the quantity and also a cost that was
             // recalculated.
             m.Custo = 2.75;
             m.Motivo = QStringLiteral("AJUSTE");
             m.IdUsuario = 1;
             registry::TMovimentoEstoque::Posta(m);
         },
         "SELECT mat_016 || '/' || mat_012 FROM materiais WHERE mat_001 = 104 AND emp_001 = 1"},
        {"manual stock exit",
         [] {
             registry::TMovimentoManual m;
             m.IdItem = 104;
             // This is the field that turns the same movement into an exit; the entry flow above
             // leaves it at its default. The quantity stays positive in both.
             m.Entrada = false;
             m.Qtde = 2;
             m.Motivo = QStringLiteral("QUEBRA");
             m.IdUsuario = 1;
             registry::TMovimentoEstoque::Posta(m);
         },
         "SELECT mat_016 FROM materiais WHERE mat_001 = 104 AND emp_001 = 1"},
        {"purchase, cost averaged", compra(0), "SELECT mat_016 || '/' || mat_012 FROM materiais WHERE mat_001 = 104 AND emp_001 = 1"},
        {"purchase, cost replaced", compra(1), "SELECT mat_016 || '/' || mat_012 FROM materiais WHERE mat_001 = 104 AND emp_001 = 1"},
        {"purchase, cost kept", compra(2), "SELECT mat_016 FROM materiais WHERE mat_001 = 104 AND emp_001 = 1"},
        {"supplier invoice processed",
         [&idNota] {
             registry::TImportacaoNFe imp;
             imp.Carrega(notaFornecedor(), true);
             std::optional<registry::TItemCompra> item;
             for (const registry::TItemCompra& i : registry::TLancamentoCompras::ItensCompra())
                 if (i.Tipo == QLatin1String("Produto") && i.Id == 104) item = i;
             ASSERT_TRUE(item);
             // Links the first line of the invoice, index 0, to the soft drink with 12 units to
             // the box. The invoice knows the supplier's code CX-REFRI and not the product's id,
             // so the link has to be made before Processa.
             ASSERT_FALSE(imp.Vincula(0, item, 12));
             registry::TConfigImportacaoNFe config;
             config.CadastrarDespesa = false;
             idNota = imp.Processa(config, 1);
             // The id is kept for the next flow, which has nothing to undo without it.
             ASSERT_GT(idNota, 0);
         },
         "SELECT mat_016 || '/' || mat_012 FROM materiais WHERE mat_001 = 104 AND emp_001 = 1"},
        {"supplier invoice undone", [&idNota] { registry::TImportacaoNFe::Desfaz(idNota, 1); },
         "SELECT mat_016 FROM materiais WHERE mat_001 = 104 AND emp_001 = 1"},
        {"marketplace order written",
         [] {
             using namespace Integracao::Campos;
             auto p = TPedido::New();
             p->Referencia = QStringLiteral("empresas-1");
             p->ReferenciaCurta = QStringLiteral("0001");
             p->TipoIntegracao = QStringLiteral("IFOOD");
             p->Status = QStringLiteral("PLACED");
             p->DataHoraPedido = QDateTime::currentDateTime();
             // The figures of the order agree with each other: 2 soft drinks at 6 make the line's
             // 12, and the one payment is also 12.
             p->Total = 12;
             p->Cliente = TCliente::New();
             p->Cliente->Nome = QStringLiteral("CLIENTE DO APLICATIVO");
             // The number that was given to company 2's customer above. Company 1 has nobody with
             // it, so the figure starts at 0/0 and the flow is expected to move it with a sale and
             // a customer of company 1's own.
             p->Cliente->Fone1 = QStringLiteral("11900001111");
             p->Cliente->Rua = QStringLiteral("RUA B");
             p->Cliente->Numero = QStringLiteral("7");
             auto l = TItensPedido::New();
             l->CodigoInterno = QStringLiteral("10");
             l->Descricao = QStringLiteral("REFRIGERANTE");
             l->Quantidade = 2;
             l->ValorUnitario = 6;
             l->ValorTotal = 12;
             l->ItemOpcional = 1;
             p->ListaItens.push_back(std::move(l));
             auto pg = TPagamento::New();
             pg->Codigo = QStringLiteral("DIN");
             pg->Nome = QStringLiteral("DINHEIRO");
             pg->Valor = 12;
             pg->FormaPadrao = true;
             p->ListaPagamentos.push_back(std::move(pg));
             // crud receives a plain pointer while p keeps ownership. p is declared earlier in the
             // same function, so it is destroyed after crud and the pointer stays valid
             // throughout.
             Integracao::TIntegracaoCRUD crud(conexaoMarketplace(), p.get());
             ASSERT_TRUE(crud.IsPedidoGravado());
         },
         "SELECT (SELECT count(*) FROM venda WHERE emp_001 = 1 AND referencia = 'empresas-1') || '/' || "
         "(SELECT count(*) FROM clientes WHERE emp_001 = 1 AND cli_012 = '11900001111')"},
        {"price readjustment",
         [] {
             registry::TFiltroReajuste f;
             f.Tipo = registry::TTipoReajuste::PrecoVenda;
             // Ten percent on the sale price, with no other filter set. The figure adds up company
             // 1's prices, while the same products of company 2, under the same ids, must keep
             // theirs to the cent.
             f.Percentual = 10;
             const QList<registry::TLinhaReajuste> linhas = registry::TReajustePreco::Carrega(f, 1);
             ASSERT_FALSE(linhas.isEmpty());
             ASSERT_GT(registry::TReajustePreco::Grava(linhas, 1), 0);
         },
         "SELECT sum(mat_008) FROM materiais WHERE emp_001 = 1"},
        {"batch edit",
         [] {
             QList<registry::TLinhaLote> linhas = registry::TEdicaoLoteProduto::Pesquisa({}, QString(), 1);
             ASSERT_FALSE(linhas.isEmpty());
             // Each row found is ticked, so the batch writes to company 1's whole list, and the
             // ids in it exist in company 2 as well. That makes it the widest chance for a write
             // that forgets the company.
             for (registry::TLinhaLote& l : linhas) l.Selecionado = true;
             registry::TValoresLote v;
             v.Valores = {1.5};
             v.Centavos = -1;
             ASSERT_GT(registry::TEdicaoLoteProduto::Grava(linhas, registry::TCampoLote::VlCusto, v, 1), 0);
         },
         "SELECT sum(mat_012) FROM materiais WHERE emp_001 = 1"},
        {"product deleted with its weekday windows",
         [] { ASSERT_FALSE(registry::TCadastroProduto::Exclui(950, 1).has_value()); },
         "SELECT (SELECT count(*) FROM materiais WHERE mat_001 = 950 AND emp_001 = 1) || '/' || "
         "(SELECT count(*) FROM materiais_agenda WHERE id_produto = 950 AND id_empresa = 1)"},
        {"a product's windows and tickets removed in its record",
         [] {
             // Every window and ticket id of both companies, as a stale screen could offer them.
             QSqlQuery q(TestDatabase::Connection());
             // The ids come from both companies, while each delete is asked for as company 1.
             // Those of company 2 must survive, which the snapshot shows.
             ASSERT_TRUE(q.exec(QStringLiteral("SELECT id FROM materiais_agenda")));
             while (q.next()) registry::TAgenda::Exclui(registry::TDonoAgenda::Produto, 1, q.value(0).toInt());
             // The same query object can be run again because the loop above has read it to its
             // end. Product 950 of company 1 was deleted by an earlier flow, so these ids include
             // company 2's ticket for it.
             ASSERT_TRUE(q.exec(QStringLiteral("SELECT id FROM materiais_ticket WHERE id_produto = 950")));
             while (q.next()) registry::TTicketProduto::Exclui(1, q.value(0).toInt());
             // The soft drink's Sunday window is cleared and a Saturday one added further down,
             // together with a second ticket. The figure lists texts and weekdays and not counts,
             // since one window out and one in would leave a count unchanged.
             registry::TAgenda::Limpa(registry::TDonoAgenda::Produto, 1, 104);
             ASSERT_GT(registry::TTicketProduto::Grava(1, 104, QStringLiteral("vale dois"), 2), 0);
             ASSERT_GT(registry::TAgenda::Adiciona(registry::TDonoAgenda::Produto, 1, 104, QStringLiteral("SÁBADO"),
                                                   QTime(11, 0), QTime(15, 0)),
                       0);
         },
         "SELECT (SELECT string_agg(texto, ',' ORDER BY id) FROM materiais_ticket WHERE id_empresa = 1) || '/' || "
         "(SELECT string_agg(dia_semana_extenso, ',' ORDER BY id) FROM materiais_agenda WHERE id_empresa = 1)"},
        {"customer purge", [] { ASSERT_GT(registry::TCadastroCliente::LimpaCadastrosSimples(), 0); },
         "SELECT count(*) FROM clientes WHERE emp_001 = 1"},
        {"tax update from a sheet",
         [] {
             // The first row is the heading and the second holds the data. Just two of its 30
             // cells are filled, counted from 0: index 1 with the product code 10 and index 12
             // with the new NCM. They have to sit where ColunasPadrao looks for them.
             QStringList cabecalho(30, QStringLiteral("x"));
             QStringList linha(30);
             linha[1] = QStringLiteral("10");
             linha[12] = QStringLiteral("22029900");
             const auto r = registry::TAtualizadorImposto::Atualiza({cabecalho, linha},
                                                                    registry::TAtualizadorImposto::ColunasPadrao(), 1);
             // The heading is not counted, so a sheet of one data row gives 1. Company 2 also has
             // a product with code 10, which must keep its old NCM.
             ASSERT_EQ(r.Total, 1);
         },
         "SELECT ncm FROM materiais WHERE mat_004 = '10' AND emp_001 = 1"},
        // With company 2's coupon, scheduled order and card request at hand by their ids, as a
        // stale screen could offer them.
        {"coupon switched off, the other company's switched and deleted",
         [] {
             registry::TCadastroCupom::AlternaStatus(70);
             // Coupon 71 belongs to company 2. Neither the switch nor the delete may reach it;
             // nothing is checked here because the snapshot after the flow finds a changed status
             // as well as a missing row.
             registry::TCadastroCupom::AlternaStatus(71);
             registry::TCadastroCupom::Exclui(71);
         },
         "SELECT status FROM cupom WHERE id = 70"},
        {"scheduled order of the day made a sale",
         [] {
             ASSERT_GT(TdmAgendamento::doConverteAgendamentoParaVenda(80), 0);
             // The other company's order has to be refused with an exception. It is caught by this
             // check and does not reach the handler in the loop, which would count it as a
             // failure.
             EXPECT_THROW(TdmAgendamento::doConverteAgendamentoParaVenda(81), Exception);
         },
         "SELECT status_integracao FROM agendamento WHERE id = 80"},
        {"pending card request cancelled",
         [] {
             EXPECT_TRUE(TdmTEF::DoCancelaTransacaoPendente(90));
             // For another company's request the call answers false and does not throw, unlike the
             // scheduled order above.
             EXPECT_FALSE(TdmTEF::DoCancelaTransacaoPendente(91));
         },
         "SELECT status FROM fila_tef WHERE id = 90"},
    };
    for (const Fluxo& f : fluxos) {
        SCOPED_TRACE(f.nome);
        // Taken anew for each flow and not once at the top, so a difference is reported under the
        // flow that made it and is not repeated for those that follow.
        const TFotoEmpresa antes = FotoDaEmpresa(2);
        const QString efeitoAntes = texto(QString::fromUtf8(f.efeito));
        dialogs.Clear();
        // The answers are queued after the Clear and before the flow starts, in the order the
        // questions come up.
        for (int r : f.respostas) dialogs.Answer(r);
        // An exception of the program becomes a failure of this flow alone: the two checks below
        // are still made and the remaining flows still run.
        try {
            f.roda();
        } catch (const Exception& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        // Guards against an empty success. A flow that stopped early without an error would leave
        // company 2 untouched too, and would pass the comparison below for the wrong reason.
        EXPECT_NE(texto(QString::fromUtf8(f.efeito)), efeitoAntes) << "the flow changed nothing of company 1";
        EXPECT_EQ(DiferencasFoto(antes, FotoDaEmpresa(2)).toStdString(), std::string());
    }
}

// Both companies have a category 71: the notes list and the notes record of each company show
// and write its own notes only.
TEST_F(Empresas, ObservacoesDoItemSaoDeCadaEmpresa) {
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO categoria (cat_001, emp_001, cat_002, sit_001) VALUES (71, 1, 'PIZZAS', 4), (71, 2, 'LANCHES', 4); "
        "INSERT INTO observacoes (id_categoria, observacao, id_empresa) VALUES (71, 'BEM ASSADA', 1), "
        "(71, 'SEM CEBOLA', 2), (71, 'SEM SAL', 2)"));
    // The list's SQL is taken from the menu command itself and not written again here, so the test
    // runs the query the program really uses.
    const app::TComandoMenu* menu = app::ComandoMenu(QStringLiteral("dxBarLargeButton94"));
    ASSERT_TRUE(menu && menu->argumentos.lista);
    // The condition text ends where the company's number belongs; the number is added to it just
    // as text. Columns 1 and 2 of the result, counted from 0, are the category's name and the
    // note.
    const auto lista = [menu](int empresa) {
        // As the menu opens it: its filter closed with the logged company.
        const ui::TConsultaTabelaUnica& l = *menu->argumentos.lista;
        QSqlQuery q(TestDatabase::Connection());
        EXPECT_TRUE(q.exec(l.sql_consulta + QStringLiteral(" where ") + l.filtro_where + QString::number(empresa) +
                           QStringLiteral(" ORDER BY 3")))
            << q.lastError().text().toStdString();
        QStringList r;
        while (q.next()) r << q.value(1).toString() + QLatin1Char('/') + q.value(2).toString();
        return r;
    };
    // A join on the category id alone would go wrong here: category 71 is PIZZAS in one company
    // and LANCHES in the other, so it would pair notes with the wrong name or list them twice.
    EXPECT_EQ(lista(1), QStringList({"PIZZAS/BEM ASSADA"}));
    EXPECT_EQ(lista(2), QStringList({"LANCHES/SEM CEBOLA", "LANCHES/SEM SAL"}));

    // Company 2 records a note and deletes one: company 1's rows stay as they were.
    const TFotoEmpresa antes = FotoDaEmpresa(1);
    // From here on the roles of the flow test are turned round: company 2 writes and company 1 is
    // the one in the snapshot, which was taken just before the change of login.
    EntraNaEmpresa(2, 1);
    {
        registry::TfrmDetalheObservacao f(nullptr, 0);
        f.show();
        auto* categoria = f.findChild<QComboBox*>(QStringLiteral("cbCategoria"));
        auto* observacao = f.findChild<QLineEdit*>(QStringLiteral("edObservacao"));
        ASSERT_TRUE(categoria && observacao);
        // There are two categories numbered 71 in the table, and the combo may offer just the one
        // of the logged company. With a single entry, index 0 below is certain to be LANCHES.
        ASSERT_EQ(categoria->count(), 1);
        categoria->setCurrentIndex(0);
        observacao->setText(QStringLiteral("COM BACON"));
        f.btSalvar->click();
    }
    // The id is looked up by the note's text, since the insert left the numbering to the database.
    const int semSal = valor(QStringLiteral("SELECT id FROM observacoes WHERE observacao = 'SEM SAL'")).toInt();
    {
        registry::TfrmDetalheObservacao f(nullptr, semSal);
        f.show();
        // Confirms that the form opened on the right record before the delete below is pressed.
        ASSERT_EQ(f.qrCadastro->Valor(QStringLiteral("observacao")).toString(), QStringLiteral("SEM SAL"));
        f.btCancelar->click();
        // Queued before the click, because the confirmation opens and is answered while the click
        // is still being handled.
        dialogs.Answer(1);  // "Sim"
        f.btExcluir->click();
        EXPECT_EQ(dialogs.LastText(), QString::fromUtf8("Confirma a exclusão do registro? Esta ação não pode ser desfeita"));
    }
    // Both actions show in one string: COM BACON was added, SEM SAL is gone, and SEM CEBOLA, which
    // nobody touched, is still there.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(observacao, ',' ORDER BY observacao) FROM observacoes "
                                   "WHERE id_empresa = 2 AND id_categoria = 71")),
              QStringLiteral("COM BACON,SEM CEBOLA"));
    EXPECT_EQ(DiferencasFoto(antes, FotoDaEmpresa(1)).toStdString(), std::string());
    TestDatabase::Exec(QStringLiteral("DELETE FROM observacoes WHERE id_categoria = 71; DELETE FROM categoria WHERE cat_001 = 71"));
}

// Both companies sell products 7 and 8 under those ids, with a promotion each every day: a
// company's promotion prices its own products only, and its list and record keep to its own.
TEST_F(Empresas, PromocaoDeCadaEmpresaSoValeNela) {
    // Windows for all seven weekdays, from 00:00 to 23:59:59, keep the result from depending on
    // the day the test runs. Product 7 is in both promotions at different prices and product 8 in
    // company 2's alone, which gives a leak two ways to show.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO promocao (id, nome, status, delivery, id_empresa) VALUES (81, 'TERCA', 1, 1, 1), (82, 'QUARTA', 1, 1, 2); "
        "INSERT INTO promocao_agenda (id_promocao, dia_semana, hora_inicio, hora_fim) "
        "SELECT p, d, '00:00', '23:59:59' FROM generate_series(1, 7) d, (VALUES (81), (82)) x(p); "
        "INSERT INTO promocao_produto (id_promocao, id_produto, tamanho, valor) VALUES (81, 7, 'M', 5), (82, 7, 'M', 6), "
        "(82, 8, 'M', 4)"));
    for (int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        EntraNaEmpresa(empresa, 1);
        for (int produto : {7, 8}) {
            SCOPED_TRACE(produto);
            // Worked out by plain SQL. For company 1 it gives 5 for product 7 and 0 for product 8,
            // and for company 2 it gives 6 and 4. The sum is the price itself, as a company has at
            // most one row per product here; COALESCE gives the 0 where there is none.
            const double esperado = numero(QStringLiteral("SELECT COALESCE(sum(pp.valor), 0) FROM promocao_produto pp "
                                                          "JOIN promocao p ON p.id = pp.id_promocao WHERE p.id_empresa = %1 "
                                                          "AND pp.id_produto = %2")
                                               .arg(empresa)
                                               .arg(produto));
            EXPECT_DOUBLE_EQ(TdmPrecos::doCapturaValorPromocao(produto, QStringLiteral("M"), QStringLiteral("D")), esperado);
        }
        QStringList nomes;
        for (const registry::TPromocao& p : registry::TCadastroPromocao::Lista()) nomes << p.Nome;
        // Each company has one promotion, so the lists are TERCA and QUARTA; both names in one
        // list would mean the filter by company was lost.
        EXPECT_EQ(nomes.join(QLatin1Char(',')),
                  texto(QStringLiteral("SELECT string_agg(nome, ',' ORDER BY id) FROM promocao WHERE id_empresa = %1")
                            .arg(empresa)));
    }

    // Company 1's record reaches none of company 2's promotion, its products or its windows.
    EntraNaEmpresa(1, 1);
    // Status, number of products and number of weekday windows of promotion 82 in one string, read
    // by plain SQL without regard to the login. 1/2/7 means active, products 7 and 8, and one
    // window for each weekday.
    const auto daOutra = [] {
        return texto(QStringLiteral("SELECT p.status || '/' || (SELECT count(*) FROM promocao_produto WHERE id_promocao = 82) "
                                    "|| '/' || (SELECT count(*) FROM promocao_agenda WHERE id_promocao = 82) FROM promocao p "
                                    "WHERE p.id = 82"));
    };
    EXPECT_EQ(daOutra(), QStringLiteral("1/2/7"));
    EXPECT_FALSE(registry::TCadastroPromocao::Le(82).has_value());
    EXPECT_TRUE(registry::TCadastroPromocao::Produtos(82).isEmpty());
    // Three writes with the id of a promotion that company 1 does not own. Each would change a
    // different part of the string: the status, the products, or the whole row, in which case the
    // string would come back empty.
    registry::TCadastroPromocao::GravaStatus(82, 0);
    registry::TCadastroPromocao::LimpaProdutos(82);
    registry::TCadastroPromocao::Exclui(82);
    EXPECT_EQ(daOutra(), QStringLiteral("1/2/7"));
    registry::TPromocao nova = registry::TCadastroPromocao::Nova(QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
    nova.Nome = QStringLiteral("sexta");
    ASSERT_GT(registry::TCadastroPromocao::Grava(nova), 0);
    // The company is read from the stored row, through the id that Grava filled in: a new
    // promotion has to be stamped with the company logged in at the time.
    EXPECT_EQ(valor(QStringLiteral("SELECT id_empresa FROM promocao WHERE id = %1").arg(nova.Id)).toInt(), 1);
    TestDatabase::Exec(QStringLiteral("DELETE FROM promocao"));
}

// A database made before package parts, item notes, promotions, the products' windows and
// tickets, the marketplace table orders, coupons, scheduled orders, add-on category links and step
// links had a company: loading the
// schema over it gives each older row the company that used it, and a row every company used
// to share to each of them.
TEST_F(Empresas, UmBancoAntigoDaACadaLinhaAntigaAEmpresaQueAUsava) {
    // Puts the tables back into their older shape and fills them with rows that name no company.
    // PostgreSQL refuses to drop a column that a policy uses, so on each table the policy goes
    // first. The ids are chosen so that some belong to one company, some to both and some to none.
    TestDatabase::Exec(QStringLiteral(
        "INSERT INTO empresas (emp_001) VALUES (1), (2) ON CONFLICT DO NOTHING; "
        "INSERT INTO categoria (cat_001, emp_001, cat_002, sit_001) VALUES (71, 1, 'PIZZAS', 4), (71, 2, 'LANCHES', 4), "
        "(72, 2, 'BEBIDAS', 4); "
        "INSERT INTO materiais (mat_001, emp_001, mat_003) VALUES (7, 1, 'PIZZA'), (7, 2, 'LANCHE'), (8, 1, 'REFRI'); "
        "INSERT INTO venda (ven_001, emp_001) VALUES (500, 2), (501, 1), (501, 2); "
        "INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001) VALUES (2, 500, 1, 7), (1, 501, 1, 7), (2, 501, 1, 7); "
        "ALTER TABLE vendaitem_pacote ALTER COLUMN id_empresa DROP NOT NULL; "
        "ALTER TABLE observacoes ALTER COLUMN id_empresa DROP NOT NULL; "
        "ALTER TABLE promocao ALTER COLUMN id_empresa DROP NOT NULL; "
        "INSERT INTO vendaitem_pacote (id_venda, id_item, tipo, descricao) VALUES (500, 1, 'A', 'SO DA DOIS'), "
        "(501, 1, 'A', 'DAS DUAS'); "
        "INSERT INTO observacoes (id_categoria, observacao) VALUES (71, 'BEM ASSADA'), (72, 'GELADA'); "
        "INSERT INTO promocao (id, nome, status) VALUES (90, 'TERCA', 1); "
        "INSERT INTO promocao_agenda (id_promocao, dia_semana, hora_inicio, hora_fim) VALUES (90, 3, '11:00', '15:00'); "
        "INSERT INTO promocao_produto (id_promocao, id_produto, tamanho, valor) VALUES (90, 7, 'M', 5), (90, 8, 'M', 3); "
        "DROP POLICY zunfo_leitor_empresa ON materiais_agenda; DROP POLICY zunfo_leitor_empresa ON materiais_ticket; "
        "ALTER TABLE materiais_agenda DROP COLUMN id_empresa; ALTER TABLE materiais_ticket DROP COLUMN id_empresa; "
        "INSERT INTO materiais_agenda (id_produto, dia_semana, dia_semana_extenso) VALUES (7, 2, 'SEGUNDA'), (8, 3, 'TERÇA'), "
        "(9, 4, 'QUARTA'); "
        "INSERT INTO materiais_ticket (id_produto, texto, codigo_impressora) VALUES (8, 'VALE REFRI', 2), (7, 'VALE', 3); "
        // Marketplace table orders by tab number alone: 500 is company 2's only; both have a 501,
        // company 2's from the platform; no company has a 777.
        "UPDATE venda SET integracao = 'ANOTAAI' WHERE ven_001 = 501 AND emp_001 = 2; "
        "DROP POLICY zunfo_leitor_empresa ON integracao_referencia_mesa; "
        "ALTER TABLE integracao_referencia_mesa DROP COLUMN id_empresa; "
        "INSERT INTO integracao_referencia_mesa (id_venda, referencia, status, integracao) VALUES "
        "(500, 'a', 'ACEITO', 'ANOTAAI'), (501, 'b', 'ACEITO', 'ANOTAAI'), (501, 'c', 'ACEITO', 'IFOOD'), "
        "(777, 'd', 'ACEITO', 'ANOTAAI'); "
        // Coupons by name: A used by both companies' sales, C by company 2's only, B by none.
        "UPDATE venda SET cupom_desconto = CASE WHEN ven_001 = 500 THEN 'C' ELSE 'A' END WHERE ven_001 IN (500, 501); "
        "DROP POLICY zunfo_leitor_empresa ON cupom; ALTER TABLE cupom DROP COLUMN id_empresa; "
        "ALTER TABLE cupom ADD CONSTRAINT uk_cupom_nome UNIQUE (nome); "
        "INSERT INTO cupom (id, nome, valor_cupom) VALUES (61, 'A', 5), (62, 'B', 6), (63, 'C', 7); "
        "INSERT INTO cupom_agenda (id_cupom, dia_semana, dia_semana_extenso) VALUES (61, 6, 'SEXTA'); "
        // Scheduled orders: x became company 2's sale 501; y's customer 95 is company 2's only;
        // nothing tells z's company.
        "UPDATE venda SET referencia = 'ag-x' WHERE ven_001 = 501 AND emp_001 = 2; "
        "INSERT INTO clientes (cli_001, emp_001, cli_002) VALUES (95, 2, 'DA DOIS'); "
        "DROP POLICY zunfo_leitor_empresa ON agendamento; ALTER TABLE agendamento DROP COLUMN id_empresa; "
        "INSERT INTO agendamento (referencia, integracao, id_cliente) VALUES ('ag-x', 'ANOTAAI', 1), "
        "('ag-y', 'IFOOD', 95), ('ag-z', 'IFOOD', 99); "
        // Add-on links by category id: 81 is company 1's; 82 has no company, and both companies
        // have a category 71; 83 has none either, and only company 2 has a category 72.
        "INSERT INTO opcional (id_opcional, descricao, id_empresa) VALUES (81, 'BACON', 1), (82, 'OVO', NULL), "
        "(83, 'GELO', NULL); "
        "DROP POLICY zunfo_leitor_empresa ON opcional_categoria; ALTER TABLE opcional_categoria DROP COLUMN id_empresa; "
        "ALTER TABLE opcional_categoria ADD CONSTRAINT pk_opcional_categoria PRIMARY KEY (id_opcional, id_categoria); "
        "INSERT INTO opcional_categoria (id_opcional, id_categoria) VALUES (81, 71), (82, 71), (83, 72); "
        // Step links by product code: both companies sell a "70", only company 1 an "80", none a "99".
        "UPDATE materiais SET mat_004 = CASE mat_001 WHEN 7 THEN '70' ELSE '80' END WHERE mat_001 IN (7, 8); "
        "DROP POLICY zunfo_leitor_empresa ON etapa_produtos; ALTER TABLE etapa_produtos DROP COLUMN id_empresa; "
        "INSERT INTO etapa_produtos (id_etapa, id_produto, ordem, status) VALUES (5, '70', 1, 1), (5, '80', 2, 1), "
        "(6, '99', 1, 0)"));
    // The schema scripts run over tables that already exist and hold rows, in the order listed.
    // They have to bring the old shape up to date without being told which database they are
    // meeting.
    for (const char* arquivo : {"03_vendas.sql", "06_cadastros.sql", "10_agendamento.sql", "10_integracao.sql"}) {
        QFile f(QStringLiteral(ZUNFO_SOURCE_DIR "/db/schema/") + QLatin1String(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
        TestDatabase::Exec(QString::fromUtf8(f.readAll()));
    }
    // Sale 500 exists in company 2 only, so its part goes there. Both companies have a sale 501
    // and nothing tells them apart, so that part goes to company 1 and is not duplicated.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(descricao || ':' || id_empresa, ',' ORDER BY id) FROM vendaitem_pacote")),
              QStringLiteral("SO DA DOIS:2,DAS DUAS:1"));
    // Notes hang on a category. 71 exists in both companies, so BEM ASSADA becomes two rows; 72
    // exists in company 2 alone, so GELADA stays a single row.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(observacao || ':' || id_empresa, ',' ORDER BY id_empresa, observacao) "
                                   "FROM observacoes")),
              QStringLiteral("BEM ASSADA:1,BEM ASSADA:2,GELADA:2"));
    // The shared promotion becomes one for each company, each with its own copy of the window.
    // Product 8 exists in company 1 alone, so company 2's copy lists just product 7; the price of
    // 5.00 is the same in both.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(p.nome || ':' || p.id_empresa || ':' || (SELECT count(*) FROM "
                                   "promocao_agenda a WHERE a.id_promocao = p.id) || ':' || (SELECT string_agg(pp.id_produto "
                                   "|| '=' || pp.valor::numeric(10,2), ';' ORDER BY pp.id_produto) FROM promocao_produto pp "
                                   "WHERE pp.id_promocao = p.id), ',' ORDER BY p.id_empresa) FROM promocao p")),
              QStringLiteral("TERCA:1:1:7=5.00;8=3.00,TERCA:2:1:7=5.00"));
    // Product 7 is in both companies, 8 in company 1 only; 9 in none (the first company keeps it).
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(id_produto || ':' || dia_semana_extenso || ':' || id_empresa, ',' "
                                   "ORDER BY id_empresa, id_produto) FROM materiais_agenda")),
              QString::fromUtf8("7:SEGUNDA:1,8:TERÇA:1,9:QUARTA:1,7:SEGUNDA:2"));
    // Tickets follow the same rule as the windows, and the printer code is copied with them:
    // product 7's ticket for printer 3 appears in both companies, product 8's for printer 2 in
    // company 1 alone.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(id_produto || ':' || texto || ':' || codigo_impressora || ':' || id_empresa, "
                                   "',' ORDER BY id_empresa, id_produto) FROM materiais_ticket")),
              QStringLiteral("7:VALE:3:1,8:VALE REFRI:2:1,7:VALE:3:2"));
    // Order b matches on number and platform, and only company 2's sale 501 came from ANOTAAI.
    // Order c has the same number but came from IFOOD, which neither sale 501 did, and d points to
    // no sale; both fall to the first company.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(referencia || ':' || id_empresa, ',' ORDER BY referencia) "
                                   "FROM integracao_referencia_mesa")),
              QStringLiteral("a:2,b:2,c:1,d:1"));
    // Coupon A was used by sales of both companies and becomes two rows, each with the Friday
    // window. The schema must therefore have given up the unique rule on the name alone that the
    // setup restored. C goes to company 2, and B, which no sale used, to company 1.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(c.nome || ':' || c.id_empresa || ':' || c.valor_cupom::numeric(10,2) || "
                                   "':' || COALESCE((SELECT string_agg(a.dia_semana_extenso, ';') FROM cupom_agenda a "
                                   "WHERE a.id_cupom = c.id), ''), ',' ORDER BY c.nome, c.id_empresa) FROM cupom c")),
              QStringLiteral("A:1:5.00:SEXTA,A:2:5.00:SEXTA,B:1:6.00:,C:2:7.00:"));
    // Three sources are tried: the sale that carries the same reference settles x, the customer's
    // company settles y, and z, whose customer 99 matches nobody, goes to company 1.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(referencia || ':' || id_empresa, ',' ORDER BY referencia) FROM agendamento")),
              QStringLiteral("ag-x:2,ag-y:2,ag-z:1"));
    // The add-on's own company decides first, so 81 gets one link even though both companies have
    // a category 71. Add-on 82 names no company and is linked in both; 83 follows category 72 to
    // company 2. The two rows for 82 need a primary key wider than the old pair of ids.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(id_opcional || ':' || id_categoria || ':' || id_empresa, ',' "
                                   "ORDER BY id_opcional, id_empresa) FROM opcional_categoria")),
              QStringLiteral("81:71:1,82:71:1,82:71:2,83:72:2"));
    // The link holds a product code and not an id. Code 70 is sold by both companies and gives two
    // rows, 80 goes to company 1, and 99, sold by neither, also goes to company 1. Order and
    // status travel unchanged.
    EXPECT_EQ(texto(QStringLiteral("SELECT string_agg(id_etapa || ':' || id_produto || ':' || ordem || ':' || status || ':' || "
                                   "id_empresa, ',' ORDER BY id_empresa, id_produto) FROM etapa_produtos")),
              QStringLiteral("5:70:1:1:1,5:80:2:1:1,6:99:1:0:1,5:70:1:1:2"));
    // Having filled the old rows, the schema must also refuse new ones without a company, so none
    // of these ten columns may still accept NULL. A missing column would also count as 0 here, but
    // the checks above have already read each of them.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE column_name = 'id_empresa' "
                                   "AND is_nullable = 'YES' AND table_name IN ('vendaitem_pacote', 'observacoes', 'promocao', 'materiais_agenda', "
                                   "'materiais_ticket', 'integracao_referencia_mesa', 'cupom', 'agendamento', "
                                   "'opcional_categoria', 'etapa_produtos')"))
                  .toInt(),
              0);
    TestDatabase::Exec(QStringLiteral("DELETE FROM promocao; DELETE FROM observacoes; DELETE FROM vendaitem_pacote; "
                                      "DELETE FROM materiais_agenda; DELETE FROM materiais_ticket; "
                                      "DELETE FROM integracao_referencia_mesa; DELETE FROM cupom; DELETE FROM agendamento; "
                                      "DELETE FROM clientes WHERE cli_001 = 95; DELETE FROM opcional_categoria; "
                                      "DELETE FROM opcional WHERE id_opcional IN (81, 82, 83); DELETE FROM etapa_produtos; "
                                      "DELETE FROM vendaitem WHERE ven_001 IN (500, 501); DELETE FROM venda WHERE ven_001 IN (500, 501); "
                                      "DELETE FROM materiais WHERE mat_001 IN (7, 8); DELETE FROM categoria WHERE cat_001 IN (71, 72)"));
}

// The month of the report tests as company 1; company 3 the same sales under the same numbers,
// each line and total doubled, one table inactive and one table sale pre-closed: whatever a
// report adds across companies comes out as neither company's figure.
TEST_F(Empresas, QuadroRelatoriosPainelEHistoricoDaoOsNumerosDeCadaEmpresa) {
    // The month has to be seeded before the copy, and the copy made before the doubling, which
    // touches company 3 alone.
    FixtureVendasMes::Semeia();
    CriaSegundaEmpresa(1, 3);
    // Doubling alone would leave counts equal, so three rows change status as well: a table
    // without an open sale turns inactive, one open table sale becomes pre-closed, and one line
    // with an attendant leaves the active ones. The extra 1 on each total makes n sales worth T in
    // company 1 come to 2T + n in company 3.
    TestDatabase::Exec(QStringLiteral(
        "UPDATE vendaitem SET ite_002 = ite_002 * 2, ite_005 = ite_005 * 2 WHERE emp_001 = 3; "
        "UPDATE venda SET ven_009 = ven_009 * 2 + 1, ven_007 = ven_007 * 2, ven_008 = ven_008 * 2 WHERE emp_001 = 3; "
        "UPDATE mesa SET sit_001 = 3 WHERE emp_001 = 3 AND mes_001 = (SELECT min(mes_001) FROM mesa m WHERE m.emp_001 = 3 "
        "AND NOT EXISTS (SELECT 1 FROM venda v WHERE v.emp_001 = 3 AND v.ven_024 = 'M' AND v.sit_001 IN (8, 21) "
        "AND v.ven_025 = m.mes_001)); "
        "UPDATE venda SET sit_001 = 21 WHERE emp_001 = 3 AND ven_001 = (SELECT min(ven_001) FROM venda WHERE emp_001 = 3 "
        "AND ven_024 = 'M' AND sit_001 = 8); "
        "UPDATE vendaitem SET sit_001 = 2 WHERE emp_001 = 3 AND (ven_001, ite_001) = (SELECT i.ven_001, min(i.ite_001) "
        "FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 WHERE i.emp_001 = 3 "
        "AND i.sit_001 = 4 AND v.sit_001 = 1 AND i.gar_001 IS NOT NULL GROUP BY i.ven_001 ORDER BY i.ven_001 LIMIT 1)"));
    const QDate ini(2026, 5, 1), fim(2026, 5, 31);
    // The end is exclusive at 1 June, so sales late on 31 May still count. The text uses the alias
    // v and begins with a bare condition, so each query that takes it must call the sales table v
    // and end in AND.
    const QString periodo = QStringLiteral(" v.ven_004 >= '2026-05-01' AND v.ven_004 < '2026-06-01' ");
    // One list of printed figures for each company, compared entry by entry at the end. Both
    // passes of the loop have to add the same figures in the same order.
    QMap<int, QStringList> figuras;
    for (int empresa : {1, 3}) {
        SCOPED_TRACE(empresa);
        EntraNaEmpresa(empresa, 1);
        const QString emp = QString::number(empresa);
        QStringList& f = figuras[empresa];

        // The board: free active tables, open and pre-closed table sales.
        const auto c = TControleMesaDados::doContadores(empresa, QStringLiteral("M"));
        // The inner query leaves out sales without a table number because NOT IN over a list that
        // holds a NULL matches no row, and the expected count would drop to 0. Status 8 and status
        // 21 both keep a table from being free.
        EXPECT_EQ(c.Livres, valor(QStringLiteral("SELECT count(*) FROM mesa m WHERE m.emp_001 = %1 AND m.sit_001 = 4 AND "
                                                 "m.mes_001 NOT IN (SELECT v.ven_025 FROM venda v WHERE v.emp_001 = %1 "
                                                 "AND v.ven_024 = 'M' AND v.sit_001 IN (8, 21) AND v.ven_025 IS NOT NULL)")
                                      .arg(emp))
                                .toInt());
        EXPECT_EQ(c.Ocupadas, valor(QStringLiteral("SELECT count(*) FROM venda WHERE emp_001 = %1 AND ven_024 = 'M' "
                                                   "AND sit_001 = 8").arg(emp)).toInt());
        EXPECT_EQ(c.PreFechadas, valor(QStringLiteral("SELECT count(*) FROM venda WHERE emp_001 = %1 AND ven_024 = 'M' "
                                                      "AND sit_001 = 21").arg(emp)).toInt());
        f << QStringLiteral("quadro %1/%2/%3").arg(c.Livres).arg(c.Ocupadas).arg(c.PreFechadas);

        // Report 1: the finished sales' active lines of the month, and the month's totals.
        reports::TFiltrosRelatorio filtros;
        filtros.inicio = QDateTime(ini, QTime(0, 0));
        // The report filter takes an inclusive end, hence the last second of the month, while the
        // comparison SQL uses the start of the next day.
        filtros.fim = QDateTime(fim, QTime(23, 59, 59));
        filtros.empresa = empresa;
        filtros.impressoraCaixa = QStringLiteral("CAIXA01");
        double qtde = 0, total = 0;
        // The SQL text and its parameters come from two functions: the plan of report 1 supplies
        // the values for this query, so the company in the filter reaches it only through those
        // parameters.
        QSqlQuery r1 = reports::AbreConsulta(reports::MontaSqlProdVendidos(0, 0),
                                             reports::PlanoRelatorio(1, filtros).parametros);
        while (r1.next()) {
            qtde += r1.value(QStringLiteral("qtdevenda")).toDouble();
            total += r1.value(QStringLiteral("vlrvenda")).toDouble();
        }
        // Finished sales, status 1, and lines still active, status 4. The join uses both the
        // sale's number and the company; with the number alone each line would also meet the other
        // company's sale of the same number. The history check further down uses this text again.
        const QString linhas = QStringLiteral("FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 "
                                              "WHERE v.emp_001 = %1 AND v.sit_001 = 1 AND i.sit_001 = 4 AND")
                                   .arg(emp) +
                               periodo;
        EXPECT_NEAR(qtde, numero(QStringLiteral("SELECT sum(i.ite_002) ") + linhas), 1e-6);
        EXPECT_NEAR(total, numero(QStringLiteral("SELECT sum(i.ite_005) ") + linhas), 1e-6);
        const reports::TExecucaoRelatorio e1 = reports::ExecutaRelatorio(1, filtros);
        // The report's variables mean something only once it is ready, so the test stops here with
        // the report's own message otherwise.
        ASSERT_EQ(e1.situacao, reports::TExecucaoRelatorio::Pronto) << e1.mensagem.toStdString();
        const double totalVendas = numero(QStringLiteral("SELECT sum(v.ven_009) FROM venda v WHERE v.emp_001 = %1 AND "
                                                         "v.sit_001 = 1 AND").arg(emp) + periodo);
        // The report hands over its total as formatted text, so the expected sum is passed through
        // the same formatter and the two strings are compared.
        EXPECT_EQ(e1.variaveis.value(QStringLiteral("total")).toString(),
                  Relatorio::Formatar(totalVendas, QStringLiteral("##,##0.00")));
        f << QStringLiteral("relatorio1 %1/%2/%3").arg(qtde).arg(total).arg(e1.variaveis.value(QStringLiteral("total")).toString());

        // Report 11: the lines of each attendant of the company's finished sales.
        qint64 linhasAtendentes = 0;
        // Opened for the same month, but the comparison below goes by dat_001_1 and not by ven_004
        // as the other figures do. The second column is the number of lines, added up over the
        // attendants.
        QSqlQuery r11 = reports::VendasPorUsuario(MainDatabase(), ini, fim, empresa);
        while (r11.next()) linhasAtendentes += r11.value(1).toLongLong();
        // The inner join with the users drops lines without a known attendant, as the report lists
        // lines by attendant. The line taken out of the active ones in company 3 is what makes
        // this count differ between the companies.
        EXPECT_EQ(linhasAtendentes,
                  valor(QStringLiteral("SELECT count(*) FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 AND "
                                       "v.emp_001 = i.emp_001 JOIN usuarios u ON u.usu_001 = i.gar_001 WHERE v.emp_001 = %1 "
                                       "AND i.sit_001 = 4 AND v.sit_001 = 1 AND v.dat_001_1 BETWEEN '2026-05-01' AND "
                                       "'2026-05-31 23:59:59'")
                            .arg(emp))
                      .toLongLong());
        f << QStringLiteral("relatorio11 %1").arg(linhasAtendentes);

        // The revenue dashboard, with fees.
        reports::TFiltroResumo painel;
        painel.inicio = ini;
        painel.fim = fim;
        painel.taxas = true;
        painel.empresa = empresa;
        const reports::TIndicadoresResumo ind = reports::TResumoFaturamento::Totalizadores(painel);
        // The dashboard with fees included has to agree with the same sum of sale totals that
        // report 1 was checked against.
        EXPECT_NEAR(ind.faturamento, totalVendas, 1e-6);
        // Both companies have the same number of finished sales, so the count by itself would not
        // tell them apart. It is joined to the revenue in one entry, and the revenue is what
        // differs; a count over both companies would still fail here.
        EXPECT_EQ(ind.pedidos, valor(QStringLiteral("SELECT count(*) FROM venda v WHERE v.emp_001 = %1 AND v.sit_001 = 1 AND")
                                         .arg(emp) +
                                     periodo)
                                   .toInt());
        f << QStringLiteral("painel %1/%2").arg(ind.faturamento).arg(ind.pedidos);

        // The customer history's totals of finished sales.
        const auto h = reports::THistoricoVendas::Totalizadores(QString(), reports::FragmentoSituacaoHistorico(2),
                                                                filtros.inicio, filtros.fim, empresa);
        // The history is held to the same two sums as report 1, the sale totals and the active
        // lines, so the screens are also shown to agree with one another.
        EXPECT_NEAR(h.totalVendas, totalVendas, 1e-6);
        EXPECT_NEAR(h.subtotalProdutos, numero(QStringLiteral("SELECT sum(i.ite_005) ") + linhas), 1e-6);
        // The fifth and last entry of the company's list; the comparison below pairs it with the
        // other company's fifth.
        f << QStringLiteral("historico %1/%2").arg(h.totalVendas).arg(h.subtotalProdutos);
    }
    // Every figure differs between the companies: none of them is a sum over both.
    for (int i = 0; i < figuras[1].size(); ++i) EXPECT_NE(figuras[1][i].toStdString(), figuras[3].value(i).toStdString());
}
