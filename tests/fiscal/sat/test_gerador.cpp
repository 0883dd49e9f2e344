// A stored sale through the JSON request builders and the communicator to the SAT simulator:
// the request built from the sale (unit with three decimals and the cent on the item, taxes,
// ICMS by code, address, installments and tax text), the answers recorded in the sale in one
// transaction, the cancellation and the session query, and the failures that leave nothing
// half-written.
#include "SATFixture.h"
#include "support_json.h"

#include "core/uClock.h"
#include "fiscal/cfe/uZOReSAT.h"
#include "fiscal/sat/uComunicadorServerSAT.h"
#include "fiscal/sat/uGeradorSAT.h"
#include "fiscal/sat/untConstSAT.h"
#include "support/FakeClock.h"

#include <QDir>
#include <QRegularExpression>

using namespace zunfo;
using namespace zunfo::test;
using Json = TNotaFiscal::Json;

namespace {

// Function pointers under short names. The key lists are compared as vectors, so the tests below
// pin the order of the keys in a request as well as their presence.
const auto chaves = Chaves;
const auto s = Texto;

class GeradorCFe : public SATTest {
protected:
    void SetUp() override {
        SATTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would go on with a fixture that is not ready.
        if (HasFatalFailure()) return;
        configuraEstacao();
        sim->Roteiro({{QStringLiteral("utf8"), QStringLiteral("1")}});
        empresa(1);
        // These rates add up to 16 % (10 federal, 5 state, 1 municipal) and serve products of this
        // NCM; product 2 in the first test falls back to the company's own rates.
        TestDatabase::Exec(QStringLiteral("INSERT INTO ibpt (ncm, aliqfednacional, aliqestadual, aliqmunicipal) VALUES "
                                          "('21069090', 10, 5, 1)"));
        // Client 5 has a full address without a complement. Client 6 has a complement but an empty
        // district, which the test without an address depends on.
        TestDatabase::Exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002, cep_004, cli_008, cli_009, cep_003, "
                                          "cidade_desc, uf) VALUES (5, 1, 'MARIA', 'RUA A', '10', '', 'CENTRO', 'SAO PAULO', "
                                          "'SP'), (6, 1, 'JOSE', 'RUA B', '20', 'FUNDOS', '', 'SAO PAULO', 'SP')"));
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp failed or skipped, so the database may not be
        // there.
        if (TestDatabase::Available()) TestDatabase::Exec(QStringLiteral("DELETE FROM empresas WHERE emp_001 = 1"));
        SATTest::TearDown();
    }
    // Replaces company 1 instead of adding to it, so a test may call it again to change the tax
    // regime half-way. The fallback rates are 0 municipal, 2 state and 4 federal, 6 % together.
    static void empresa(int crt) {
        TestDatabase::Exec(QStringLiteral("DELETE FROM empresas WHERE emp_001 = 1"));
        TestDatabase::Exec(QStringLiteral("INSERT INTO empresas (emp_001, emp_002, emp_004, emp_005, crt_codigo, "
                                          "aliqmunicipalpadrao, aliqestadualpadrao, aliqfednacionalpadrao) VALUES (1, "
                                          "'RESTAURANTE', '11.222.333/0001-81', '111.111.111.111', %1, 0, 2, 4)")
                               .arg(crt));
    }
    // 3 x 3.333 for 10.00 (NCM with tax-table rates) and 40 x 2.50025 for 100.01 (company rates).
    VendaSAT venda(int id, int cliente = 5) {
        VendaSAT v;
        v.id = id;
        v.cliente = cliente;
        // Each line gives product, quantity, unit price and total. With three decimals, 3 x 3.333
        // = 9.999 still rounds to 10.00, but 40 x 2.500 = 100.00 falls one cent short of 100.01,
        // so the pair covers both outcomes.
        v.linhas = {{1, QStringLiteral("3"), QStringLiteral("3.3333"), QStringLiteral("10.00")},
                    {2, QStringLiteral("40"), QStringLiteral("2.50025"), QStringLiteral("100.01")}};
        v.pagamentos = {{1, QStringLiteral("110.01"), QStringLiteral("0")}};
        return v;
    }
    // The CPF is written by an update, so the closing row has to exist first and fecha must run
    // before it. Sales closed with plain fecha go out without Dest_CNPJCPF.
    void fechaComCpf(const VendaSAT& v) {
        fecha(v);
        TestDatabase::Exec(QStringLiteral("UPDATE encerravenda SET ven_cpfconsum = '123.456.789-09' WHERE ven_001 = %1").arg(v.id));
    }
    // A NULL column comes back as an empty string, which lets callers use isEmpty() for "nothing
    // recorded". The column name is pasted into the SQL, so pass only literals from the tests.
    QString coluna(int venda, const char* c) {
        return valor(QStringLiteral("SELECT %1 FROM venda WHERE ven_001 = %2").arg(QString::fromLatin1(c)).arg(venda)).toString();
    }
};

TEST_F(GeradorCFe, AutorizaComOsValoresDaVendaEGravaTudoNumaVez) {
    // Moves product 2 to an NCM without a row among the rates SetUp inserts, so its line takes the
    // company's 6 %.
    TestDatabase::Exec(QStringLiteral("UPDATE materiais SET ncm = '22021000' WHERE mat_001 = 2"));
    fechaComCpf(venda(41));
    TestDatabase::Exec(QStringLiteral("INSERT INTO creceber (id_empresa, id_venda, documento, data_vencimento, valor) VALUES "
                                      "(1, 41, 'DUP-1', '2027-01-20', 10)"));
    dialogs.Answer(6);
    GerarCFe g;
    // Starts at -1 so that the later comparison with cupom_sat, which must be above zero, passes
    // only if the print callback ran with the authorised coupon.
    int impresso = -1;
    g.OnImprimirExtrato = [&](TZOReSAT& sat) { impresso = sat.CFe().ide.nCFe; };
    ASSERT_TRUE(g.Autorizar1(41, 1)) << g.mensagem.toStdString();

    const Json& p = g.UltimoPedido();
    // Complemento is absent because client 5 has none, and Dest_CNPJCPF is present because the
    // closing holds a CPF.
    EXPECT_EQ(chaves(p), (std::vector<std::string>{"NumeroCaixa", "Ambiente", "InfAdicCFe", "Dest_CNPJCPF", "Dest_Nome",
                                                   "Emit_CNPJ", "Emit_InscEst", "Emit_RegTrib", "Logradouro", "Numero",
                                                   "Bairro", "Municipio", "Estado", "vLei12741", "totCFe", "SecProdutos",
                                                   "SecFormasPagtos"}));
    EXPECT_EQ(p["NumeroCaixa"], 1);
    EXPECT_EQ(p["Ambiente"], "P");
    EXPECT_EQ(p["Emit_RegTrib"], 1);
    EXPECT_EQ(p["Logradouro"], "RUA A");
    EXPECT_DOUBLE_EQ(p["totCFe"].get<double>(), 110.01);
    // 1.60 for the first item plus 6.00 for the second.
    EXPECT_DOUBLE_EQ(p["vLei12741"].get<double>(), 7.60);
    // Instalments come first, then the tax text, with semicolons between the lines. Federal is 10
    // % of 10.00 plus 4 % of 100.01 = 5.00, state is 0.50 + 2.00 = 2.50, and municipal is 0.10 + 0
    // = 0.10.
    EXPECT_EQ(s(p, "InfAdicCFe"),
              QStringLiteral("Documento    Vencimento    Valor;DUP-1...........20/01/2027......R$ 10,00; ;Tributos Incidentes "
                             "Lei Federal 12.741/12 - Total R$ 7,60 ;Federal R$ 5,00 ;Estadual R$ 2,50 ;Municipal R$ 0,10"));
    const Json& i1 = p["SecProdutos"][0];
    const Json& i2 = p["SecProdutos"][1];
    // Prod_Outros is not among these keys: 9.999 rounds to the line's 10.00, so there is no cent
    // to make up.
    EXPECT_EQ(chaves(i1), (std::vector<std::string>{"Prod_Codigo", "Prod_Descricao", "Prod_NCM", "Prod_CFOP", "Prod_Unidade",
                                                    "Prod_Quantidade", "Prod_Unitario", "Prod_ArredTrunc", "Prod_Trib12741",
                                                    "ICMS_Origem", "ICMS_CSTCSOSN", "ICMS_Perc", "PIS_CST", "PIS_vBC", "PIS_Perc",
                                                    "PIS_Valor", "COFINS_CST", "COFINS_vBC", "COFINS_Perc", "COFINS_Valor"}));
    EXPECT_EQ(i1["Prod_Codigo"], "1");
    EXPECT_DOUBLE_EQ(i1["Prod_Unitario"].get<double>(), 3.333);
    EXPECT_DOUBLE_EQ(i1["Prod_Trib12741"].get<double>(), 1.60);
    EXPECT_EQ(i1["ICMS_CSTCSOSN"], "102");
    EXPECT_EQ(i1["PIS_CST"], "01");
    // The PIS rate travels as a fraction, not as a percentage. 10.00 x 0.0165 = 0.165 is sent as
    // 0.16, so the half cent does not round up.
    EXPECT_DOUBLE_EQ(i1["PIS_Perc"].get<double>(), 0.0165);
    EXPECT_DOUBLE_EQ(i1["PIS_Valor"].get<double>(), 0.16);
    EXPECT_DOUBLE_EQ(i1["COFINS_Valor"].get<double>(), 0.76);
    EXPECT_DOUBLE_EQ(i2["Prod_Unitario"].get<double>(), 2.5);
    EXPECT_DOUBLE_EQ(i2["Prod_Outros"].get<double>(), 0.01) << "the cent the unit misses goes on the item";
    EXPECT_FALSE(i2.contains("Prod_Descto"));
    // The PIS base is the line's full total with the cent, not 40 times the rounded unit, which
    // would be 100.00.
    EXPECT_DOUBLE_EQ(i2["PIS_vBC"].get<double>(), 100.01);
    EXPECT_DOUBLE_EQ(i2["Prod_Trib12741"].get<double>(), 6.00);
    // The whole object is compared, so an extra or absent key in the payment fails too.
    EXPECT_EQ(p["SecFormasPagtos"][0], (Json{{"formaPagto", 1}, {"valor", 110.01}, {"admCartao", 999}}));

    // Recorded: the coupon's key, number, moment, session, serial and XML, the regime, the
    // closing's status and the taxes of each item as the device signed them.
    const QString chave = coluna(41, "ven_038");
    // The column keeps the 44 digits alone. The XML has "CFe" in front of them, hence the prefix
    // added for the search below.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{44}$")).match(chave).hasMatch()) << chave.toStdString();
    const QString xml = coluna(41, "xml");
    EXPECT_TRUE(xml.contains(QStringLiteral("CFe") + chave));
    EXPECT_TRUE(xml.contains(QStringLiteral("<vCFe>110.01</vCFe>"))) << "each item is worth its line";
    EXPECT_EQ(coluna(41, "ven_036"), QStringLiteral("900004019"));
    EXPECT_EQ(coluna(41, "numero_serie_sat"), QStringLiteral("900004019"));
    // Entry 1 of a recorded call is the session number, so this ties the session stored in the
    // sale to the one the device received.
    EXPECT_EQ(coluna(41, "ven_033").toInt(), sim->UltimaChamada(QStringLiteral("EnviarDadosVenda")).value(1).toInt());
    EXPECT_GT(coluna(41, "cupom_sat").toInt(), 0);
    EXPECT_EQ(impresso, coluna(41, "cupom_sat").toInt());
    EXPECT_FALSE(coluna(41, "ven_037").isEmpty());
    EXPECT_EQ(coluna(41, "tipofiscal"), QStringLiteral("SAT"));
    EXPECT_EQ(coluna(41, "pdv_codigo"), QStringLiteral("1"));
    EXPECT_EQ(coluna(41, "crt_codigo"), QStringLiteral("1"));
    EXPECT_EQ(conta(QStringLiteral("SELECT ven_satstatus FROM encerravenda WHERE ven_001 = 41")), 23);
    // Under regime 1 the item's code goes to cso_codigo and cst_consumidor stays NULL. The count
    // of 2 demands every one of these values from both items.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM vendaitem WHERE ven_001 = 41 AND cso_codigo = 102 AND "
                                   "cst_consumidor IS NULL AND pis_perc = 0.0165 AND mod_codigo = 0")),
              2);
    EXPECT_EQ(valor(QStringLiteral("SELECT cofins_valor FROM vendaitem WHERE ven_001 = 41 AND ite_001 = 1")).toDouble(), 0.76);
    EXPECT_EQ(conta(QStringLiteral("SELECT sfi_codigo FROM encerravendaitem WHERE enc_001 = 41")), 1);
    EXPECT_EQ(vendasNoAparelho(), 1);

    // Never a second coupon for the sale.
    EXPECT_EQ(erroDe([&] { g.Autorizar1(41, 1); }),
              QStringLiteral("A Venda 41 já possui Cupom Fiscal SAT: um segundo cupom não será emitido."));
    EXPECT_EQ(vendasNoAparelho(), 1);
    EXPECT_EQ(coluna(41, "ven_038"), chave);
}

// One row of the ICMS table below. The produto text holds column assignments for the fixture's
// produto(), so its names must be real product columns.
struct CasoIcms {
    const char* nome;
    int crt;
    QString produto;  // changes to the product
    QString total;    // the line's total (quantity 1)
    const char* codigo;
    double vICMS;  // < 0: no ICMS_Valor
};

// The reduction comes off the base before the rate applies: 100 less 20 % is 80, and 18 % of that
// is 14.40; 10 less 50 % is 5, and 12 % of that is 0.60. An amount under a cent is raised to one:
// 0.4 % of 1.00 is 0.004 and goes as 0.01. Codes 40 and 102 send no value even with a rate of 18,
// while 101 sends 2.5 % of 10.00 = 0.25.
TEST_F(GeradorCFe, ICMSPorCodigoComReducaoEMinimo) {
    const std::vector<CasoIcms> casos = {
        {"20 com redução", 3, QStringLiteral("cst_consumidor = 20, icms = 18, redbasecalcicms = 20"), QStringLiteral("100"), "20", 14.40},
        {"90 com redução", 3, QStringLiteral("cst_consumidor = 90, icms = 12, redbasecalcicms = 50"), QStringLiteral("10"), "90", 0.60},
        {"00 abaixo de um centavo", 3, QStringLiteral("cst_consumidor = 0, icms = 0.4"), QStringLiteral("1"), "00", 0.01},
        {"40 sem valor", 3, QStringLiteral("cst_consumidor = 40, icms = 18"), QStringLiteral("100"), "40", -1},
        {"Simples 102", 1, QStringLiteral("cso_codigo = 102, icms = 18"), QStringLiteral("100"), "102", -1},
        {"Simples 101", 1, QStringLiteral("cso_codigo = 101, icms = 2.5"), QStringLiteral("10"), "101", 0.25},
    };
    int id = 60;
    for (const CasoIcms& c : casos) {
        // One number serves as both sale and product, 61 to 66, so no case picks up the product
        // changes of another.
        ++id;
        // The regime must be in place before the sale is authorised, because it goes with the kind
        // of code sent: cases with regime 3 set cst_consumidor, those with regime 1 set
        // cso_codigo.
        empresa(c.crt);
        produto(id, c.produto);
        VendaSAT v;
        v.id = id;
        // Quantity 1 makes the unit equal to the total, so no rounding cent disturbs the ICMS
        // amounts.
        v.linhas = {{id, QStringLiteral("1"), c.total, c.total}};
        v.pagamentos = {{1, c.total, QStringLiteral("0")}};
        fecha(v);
        dialogs.Answer(2);
        GerarCFe g;
        const QString erro = erroDe([&] { g.Autorizar1(id, 1); });
        EXPECT_TRUE(erro.isEmpty()) << c.nome << ": " << erro.toStdString();
        const Json& item = g.UltimoPedido()["SecProdutos"][0];
        EXPECT_EQ(item["ICMS_CSTCSOSN"], c.codigo) << c.nome;
        EXPECT_EQ(g.UltimoPedido()["Emit_RegTrib"], c.crt) << c.nome;
        // The default of -1.0 in the lookup makes an absent ICMS_Valor show up as a wrong number
        // instead of an exception.
        if (c.vICMS < 0)
            EXPECT_FALSE(item.contains("ICMS_Valor")) << c.nome;
        else
            EXPECT_DOUBLE_EQ(item.value("ICMS_Valor", -1.0), c.vICMS) << c.nome;
    }
}

// The address is all or nothing: client 6 lacks only the district, yet street, number, city and
// state stay out too, and so does the complement that is on record. The name still goes.
TEST_F(GeradorCFe, EnderecoSemBairroECodigoCustomizado) {
    // With this setting the item carries P1, where the first test sent the product's number, 1.
    escreveConfigIni(20, QStringLiteral("PREENCHER_XML_CODIGO_CUSTOMIZADO=1\r\n"));
    fecha(venda(42, 6));
    dialogs.Answer(2);
    GerarCFe g;
    ASSERT_TRUE(g.Autorizar1(42, 1)) << g.mensagem.toStdString();
    const Json& p = g.UltimoPedido();
    for (const char* k : {"Logradouro", "Numero", "Complemento", "Bairro", "Municipio", "Estado", "Dest_CNPJCPF"})
        EXPECT_FALSE(p.contains(k)) << k;
    EXPECT_EQ(p["Dest_Nome"], "JOSE");
    EXPECT_EQ(p["SecProdutos"][0]["Prod_Codigo"], "P1");
    // Entry 3 of the call is the XML sent to the device, so the address has to be absent there as
    // well, not only in the request.
    EXPECT_FALSE(sim->UltimaChamada(QStringLiteral("EnviarDadosVenda")).value(3).contains(QStringLiteral("<entrega>")));
}

// The order of the steps matters: a cancellation needs a coupon, the refusal of a second one needs
// the first, and the closing query asks about the session recorded last.
TEST_F(GeradorCFe, CancelaUmaVezEConsultaASessao) {
    fecha(venda(43));
    dialogs.Answer(2);
    GerarCFe g;
    EXPECT_EQ(erroDe([&] { g.Cancelar(43, 1); }), QStringLiteral("A Venda 43 não possui Cupom Fiscal SAT."));
    ASSERT_TRUE(g.Autorizar1(43, 1)) << g.mensagem.toStdString();
    const QString chave = coluna(43, "ven_038");
    const int sessaoVenda = coluna(43, "ven_033").toInt();

    ASSERT_TRUE(g.Cancelar(43, 1)) << g.mensagem.toStdString();
    EXPECT_EQ(g.codigoRet, 7000);
    // The cancellation's own key goes to ven_034 while ven_038 keeps the sale's, so neither coupon
    // is lost from the record.
    const QString canc = coluna(43, "ven_034");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{44}$")).match(canc).hasMatch()) << canc.toStdString();
    EXPECT_NE(canc, chave);
    EXPECT_EQ(coluna(43, "ven_038"), chave);
    EXPECT_NE(coluna(43, "ven_033").toInt(), sessaoVenda);
    EXPECT_EQ(coluna(43, "ven_033").toInt(), sim->UltimaChamada(QStringLiteral("CancelarUltimaVenda")).value(1).toInt());
    // The device gets the key with the "CFe" prefix that ven_038 does not store.
    EXPECT_EQ(sim->UltimaChamada(QStringLiteral("CancelarUltimaVenda")).value(3), QStringLiteral("CFe") + chave);
    EXPECT_EQ(sim->Estado().value(QStringLiteral("cancelamentos")).toInt(), 1);

    EXPECT_EQ(erroDe([&] { g.Cancelar(43, 1); }),
              QStringLiteral("O Cupom Fiscal SAT da Venda 43 já foi cancelado (chave %1).").arg(canc));
    EXPECT_EQ(sim->Estado().value(QStringLiteral("cancelamentos")).toInt(), 1);

    dialogs.Clear();
    EXPECT_TRUE(g.Consultar(43, 1));
    // The cancellation has overwritten ven_033, so the query asks about its session and not about
    // the sale's.
    EXPECT_EQ(sim->UltimaChamada(QStringLiteral("ConsultarNumeroSessao")).value(3).toInt(), coluna(43, "ven_033").toInt());
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("7000\r"))) << dialogs.LastText().toStdString();
}

TEST_F(GeradorCFe, RespostaDeFalhaDaSuaMensagemENaoGravaNada) {
    fecha(venda(44));
    dialogs.Answer(2);
    GerarCFe g;
    // Sale 44 is authorised while the clocks still agree, because without a coupon Cancelar would
    // refuse it with another error.
    ASSERT_TRUE(g.Autorizar1(44, 1)) << g.mensagem.toStdString();
    {
        // The computer two days ahead of the device: every request gets the failure answer.
        FakeClock relogio(QDateTime::currentDateTime().addDays(2));
        // The computer's date comes from the faked Clock and the device's from the real calendar.
        // The double space is part of the message.
        const QString data = QStringLiteral("A data do computador (%1) é diferente  da data do SAT (%2)")
                                 .arg(Clock::Now().toString(QStringLiteral("dd/MM/yyyy")),
                                      QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // A failure answer is a false return with mensagem filled, unlike the refusals in the
        // other tests, which are exceptions caught by erroDe.
        EXPECT_FALSE(g.Cancelar(44, 1));
        EXPECT_EQ(g.mensagem, data);
        EXPECT_EQ(g.codigoRet, -1);
        EXPECT_TRUE(coluna(44, "ven_034").isEmpty());
        dialogs.Clear();
        // Consultar returns true even for a failure answer, because it shows whatever came back:
        // the code -1, a carriage return and the text.
        EXPECT_TRUE(g.Consultar(44, 1));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("-1\r") + data);

        fecha(venda(45));
        EXPECT_FALSE(g.Autorizar1(45, 1));
        EXPECT_EQ(g.mensagem, data);
        EXPECT_TRUE(coluna(45, "ven_038").isEmpty());
    }
    EXPECT_EQ(sim->Estado().value(QStringLiteral("cancelamentos")).toInt(), 0);
    EXPECT_EQ(vendasNoAparelho(), 1);
}

TEST_F(GeradorCFe, FalhaAoGravarDesfazAGravacaoInteira) {
    // The trigger makes every row update of encerravenda fail, which breaks the recording after
    // the device has authorised. Inserts are untouched, so fecha still closes the sale, but
    // fechaComCpf could not be used here.
    TestDatabase::Exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION teste_recusa_encerramento() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE EXCEPTION 'encerramento bloqueado'; END $$"));
    TestDatabase::Exec(QStringLiteral("CREATE TRIGGER teste_recusa_encerramento BEFORE UPDATE ON encerravenda FOR EACH ROW "
                                      "EXECUTE FUNCTION teste_recusa_encerramento()"));
    // A destructor drops the trigger even when an assertion or exception ends the test early; left
    // behind, it would break later tests that update encerravenda. The trigger goes first because
    // PostgreSQL refuses to drop a function that a trigger still uses.
    struct Remove {
        ~Remove() {
            TestDatabase::Exec(QStringLiteral("DROP TRIGGER IF EXISTS teste_recusa_encerramento ON encerravenda"));
            TestDatabase::Exec(QStringLiteral("DROP FUNCTION IF EXISTS teste_recusa_encerramento()"));
        }
    } remove;
    fecha(venda(46));
    dialogs.Answer(2);
    GerarCFe g;
    const QString erro = erroDe([&] { g.Autorizar1(46, 1); });
    EXPECT_TRUE(erro.contains(QStringLiteral("foi autorizado pelo aparelho SAT, mas a Venda 46 não foi atualizada"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("AtualizarDadosVendaCFe erro => "))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("encerramento bloqueado"))) << erro.toStdString();
    // The first step's update of the sale went back with the second's failure.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = 46 AND ven_038 IS NULL AND ven_033 IS NULL AND "
                                   "ven_036 IS NULL AND xml IS NULL AND tipofiscal IS NULL")),
              1);
    // The rollback reaches the database only; the device keeps the coupon it issued.
    EXPECT_EQ(vendasNoAparelho(), 1);
    // The device's coupon stays in the sales folder for the technician.
    const QDate d = QDate::currentDate();
    // The month is padded to two digits, as in 2026/03. The arg() calls fill the literal before
    // the folder is put in front, so a percent sign in the folder's path is left alone.
    const QDir mes(ConstSAT::ValoresSAT().PastaCFeVenda + QStringLiteral("%1/%2").arg(d.year()).arg(d.month(), 2, 10, QLatin1Char('0')));
    EXPECT_EQ(mes.entryList({QStringLiteral("CFe*.xml")}, QDir::Files).size(), 1);
}

TEST(BuilderCFe, PedidosComSeusParesEmOrdem) {
    AutorizarCFe a;
    a.addGeral(2, QStringLiteral("H"), QString());
    a.addEmitente(QStringLiteral("11222333000181"), QStringLiteral("111111111111"), 3, QStringLiteral("998877"));
    a.addLocalEntrega(QStringLiteral("RUA A"), QStringLiteral("1"), QStringLiteral("SP"), QStringLiteral("SAO PAULO"),
                      QStringLiteral("CENTRO"), QStringLiteral("CASA 2"));
    // The two zero amounts leave no key in the request. The discount of 0.50 on the 13.00 product
    // gives DescSubtotal and the total of 12.50.
    a.addTotais(Currency::FromText(QStringLiteral("12.5")), Currency(), Currency(), Currency::FromText(QStringLiteral("0.5")));
    // Descriptions and tax codes appear in the item even when left unset, while unset amounts such
    // as PIS_vBC leave no key.
    TProdutoCFeJson p;
    p.codigo = QStringLiteral("7");
    p.quantidade = Currency::FromInt(1);
    p.unitario = Currency::FromText(QStringLiteral("13"));
    p.COFINS_vBCProd = Currency::FromInt(13);
    a.addProduto(p);
    a.addFormasPagto(3, 999, Currency::FromText(QStringLiteral("12.5")));
    const Json j = a.gerarJson();
    EXPECT_EQ(chaves(j), (std::vector<std::string>{"NumeroCaixa", "Ambiente", "Emit_CNPJ", "Emit_InscMun", "Emit_InscEst",
                                                   "Emit_RegTrib", "Logradouro", "Numero", "Complemento", "Bairro",
                                                   "Municipio", "Estado", "DescSubtotal", "totCFe", "SecProdutos",
                                                   "SecFormasPagtos"}));
    EXPECT_EQ(chaves(j["SecProdutos"][0]),
              (std::vector<std::string>{"Prod_Codigo", "Prod_Descricao", "Prod_NCM", "Prod_CFOP", "Prod_Unidade",
                                        "Prod_Quantidade", "Prod_Unitario", "Prod_ArredTrunc", "ICMS_Origem",
                                        "ICMS_CSTCSOSN", "PIS_CST", "COFINS_CST", "COFINS_vBCProd"}));
    EXPECT_EQ(chaves(j["SecFormasPagtos"][0]), (std::vector<std::string>{"formaPagto", "valor", "admCartao"}));
    // One of the five blank: no address at all.
    a.addLocalEntrega(QStringLiteral("RUA A"), QStringLiteral("1"), QStringLiteral("SP"), QStringLiteral("SAO PAULO"), QStringLiteral(" "),
                      QStringLiteral("CASA 2"));
    // A single space counts as blank. The second call also replaces the first address, so the
    // Complemento present before is gone.
    EXPECT_FALSE(a.gerarJson().contains("Complemento"));
    // Items and payments are emptied and the regime goes from 3 back to 1, but the total stays at
    // 12.50 until addTotais sets another.
    a.clear();
    EXPECT_EQ(a.ambiente, QStringLiteral("H"));
    EXPECT_EQ(a.emit_RegTrib, 1);
    EXPECT_TRUE(a.aProdutos.empty() && a.aPagto.empty());
    EXPECT_EQ(a.totalVenda, Currency::FromText(QStringLiteral("12.5"))) << "clear keeps the total";

    CancelarCFe c;
    // The empty customer document still yields a Dest_CNPJCPF key here, unlike in the
    // authorisation request above.
    c.addGeral(1, QStringLiteral("P"), QStringLiteral("<CFe/>"), QString(), QStringLiteral("CFe123"),
               QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7)), QStringLiteral("11222333000181"));
    const Json jc = c.gerarJson();
    EXPECT_EQ(chaves(jc), (std::vector<std::string>{"Ambiente", "NumeroCaixa", "Emit_CNPJ", "DataHoraEmissao", "ChaveAut",
                                                    "Dest_CNPJCPF", "XML"}));
    EXPECT_EQ(jc["DataHoraEmissao"], "15/12/2026 09:05:07");
    ConsultarCFe q;
    q.addGeral(QStringLiteral("P"), 321);
    EXPECT_EQ(q.gerarJson(), (Json{{"Ambiente", "P"}, {"numSessao", 321}}));
}

}  // namespace
