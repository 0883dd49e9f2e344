/*
 * Builds the station the SAT tests run on and writes their sales as database rows. SetUp joins the
 * test database, a home folder, emptied tables with fixed units and payment methods, and the
 * device simulator; configuraEstacao then writes the settings and makes the data module, so a test
 * calls it before it uses sat. A sale starts as a plain VendaSAT value: vendaSimples fills one,
 * the test may alter it, and fecha turns it into rows for the module to work on.
 */
#include "SATFixture.h"

#include "core/uAplicacao.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uSessao.h"
#include "fiscal/sat/untConstSAT.h"
#include "support/MensagemErro.h"
#include "support_cfe.h"
#include "support_estacao_sat.h"

namespace zunfo::test {

namespace {
// A null text becomes the SQL word NULL, an empty one becomes ''. The text goes between the quotes
// unchanged, so it must not hold a single quote itself.
QString lit(const QString& v) { return v.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + v + QLatin1Char('\''); }
}  // namespace

// MensagemDe answers with a fixed phrase when the work raises nothing, and that phrase becomes a
// null text so that tests can compare with QString(). The phrase must stay equal to the one
// MensagemDe uses, or work that succeeded would look like an error.
QString erroDe(const std::function<void()>& work) {
    const QString m = MensagemDe(work);
    return m == QLatin1String("(nada foi levantado)") ? QString() : m;
}

void SATTest::SetUp() {
    ZUNFO_REQUIRE_DB();
    db = TestDatabase::Connection();
    SetMainDatabaseName(db.connectionName());
    home = std::make_unique<TestHome>();
    Paths::Reset();
    Aplicacao::LimpaTermino();
    DadosSessao().iEmp = 1;
    // The inserts below and in fecha use fixed ids, so rows left by an earlier test could clash
    // with them or be counted by the next one.
    TestDatabase::Truncate({"venda", "vendaitem", "encerravenda", "encerravendaitem", "materiais", "unidades", "formapgto",
                            "clientes", "ibpt", "apuracao_cfop", "creceber", "sat_tentativa"});
    TestDatabase::Exec(QStringLiteral("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (1, 1, 'UNIDADE', 'UN')"));
    // The two code columns can differ for one method: PIX has 13 in sfi_codigo and 17 in
    // nfi_codigo. Method 1 is the cash that vendaSimples pays with.
    TestDatabase::Exec(QStringLiteral("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, nfi_codigo) VALUES "
                                      "(1, 1, 'DINHEIRO', 1, 1), (2, 1, 'CREDITO', 3, 3), (3, 1, 'DEBITO', 4, 4), "
                                      "(4, 1, 'PIX', 13, 17), (5, 1, 'CONVENIO', 17, 99), (6, 1, 'OUTROS', 0, 99)"));
    sim = std::make_unique<testes::TSimuladorSAT>();
    dialogs.AllowNotices();
}

void SATTest::TearDown() {
    if (!TestDatabase::Available()) return;
    // The module goes first, while the simulator and the folder it was set up with still exist.
    // Paths is reset once the folder is gone, as SetUp does once it is made.
    sat.reset();
    sim.reset();
    ConstSAT::LimparConstSAT();
    home.reset();
    Paths::Reset();
    SetMainDatabaseName(QString());
}

// extra lands right after the last [SAT] key, so bare keys in it belong to [SAT] unless it opens a
// section of its own.
void SATTest::escreveConfigIni(int prazo, const QString& extra) {
    home->Write(QStringLiteral("Config.ini"),
                (QStringLiteral("[GERAL]\r\nTIPO_CUPOM=0\r\n[SAT]\r\nCHAMADA_DLL=1\r\nTEMPO_LIMITE_COMANDO=%1\r\n").arg(prazo) + extra)
                    .toUtf8());
}

// The order matters: Config.ini and the device keys are written, and the settings loaded, before
// the module is made. Products 1 to 3 exist afterwards, so a test's own products start at 4.
void SATTest::configuraEstacao(int crt) {
    escreveConfigIni();
    GravaAparelhoSimulado();
    sat = std::make_unique<TdmSATTeste>();
    EmpresaDoAparelho(sat->Empresa, crt);
    for (int p = 1; p <= 3; ++p) produto(p);
}

// extra is a SET list applied by a second statement, such as cfop_consumidor = '5405', so a test
// names just the columns that differ. It must hold no %1 or similar mark, because the id is filled
// in after it.
void SATTest::produto(int id, const QString& extra) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, uni_001, ncm, cfop_consumidor, "
                                      "orm_codigo, cst_consumidor, cso_codigo, icms, pis_codigo_saida, pis, cof_codigo_saida, "
                                      "cofins) VALUES (%1, 1, 'PRODUTO %1', 'P%1', 1, '21069090', '5102', 0, 0, 102, 18, 1, "
                                      "1.65, 1, 7.6)")
                           .arg(id));
    if (!extra.isEmpty()) TestDatabase::Exec(QStringLiteral("UPDATE materiais SET %1 WHERE mat_001 = %2").arg(extra).arg(id));
}

// The total adds the lines' totals as stated, the surcharge and the additional fee, and takes off
// the closing's discount; a line's own desconto and acrescimo are stored but stay out of the sum.
// The payments are not compared with the total, so a test may pay 50 for a smaller sale.
void SATTest::fecha(const VendaSAT& v) {
    double itens = 0;
    for (const LinhaVenda& l : v.linhas) itens += l.total.toDouble();
    const double total = itens + v.acrescimo.toDouble() + v.taxaAdicional.toDouble() - v.desconto.toDouble();
    TestDatabase::Exec(
        QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, cli_001, ven_007, ven_008, ven_009, ven_024, ven_029, "
                       "valor_taxa_adicional, cpf_cliente, logistica, tipo_retirada, ven_037) VALUES (%1, 1, 1, %2, %3, %4, "
                       "%5, '%6', %7, %8, %9, %10, %11, now())")
            .arg(v.id)
            .arg(v.cliente == 0 ? QStringLiteral("NULL") : QString::number(v.cliente), v.desconto, v.acrescimo)
            .arg(QString::number(total, 'f', 4), v.canal)
            .arg(v.pedido)
            .arg(v.taxaAdicional, v.cpf.isEmpty() ? QStringLiteral("NULL") : lit(v.cpf),
                 v.logistica.isEmpty() ? QStringLiteral("NULL") : lit(v.logistica),
                 v.tipoRetirada.isEmpty() ? QStringLiteral("NULL") : lit(v.tipoRetirada)));
    int item = 0;
    for (const LinhaVenda& l : v.linhas)
        TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, "
                                          "desconto, acrescimo, sit_001) VALUES (1, %1, %2, %3, %4, %5, %6, %7, %8, 4)")
                               .arg(v.id)
                               .arg(++item)
                               .arg(l.produto)
                               .arg(l.qtde, l.unitario, l.total, l.desconto, l.acrescimo));
    // Without a closing the sale keeps its lines but gets no payments. A closing takes the sale's
    // id as its own, and the payments below are tied to it by that id.
    if (!v.fechamento) return;
    TestDatabase::Exec(QStringLiteral("INSERT INTO encerravenda (enc_001, emp_001, ven_001, enc_003, enc_006, enc_007) "
                                      "VALUES (%1, 1, %1, %2, %3, %4)")
                           .arg(v.id)
                           .arg(total)
                           .arg(v.acrescimo, v.desconto));
    int n = 0;
    for (const auto& [forma, pago, troco] : v.pagamentos)
        TestDatabase::Exec(QStringLiteral("INSERT INTO encerravendaitem (emp_001, enc_001, ite_001, ite_003, id_formapgto, "
                                          "troco_dinheiro, sfi_codigo) VALUES (1, %1, %2, %3, %4, %5, 0)")
                               .arg(v.id)
                               .arg(++n)
                               .arg(pago)
                               .arg(forma)
                               .arg(troco));
}

VendaSAT SATTest::vendaSimples(int id) {
    VendaSAT v;
    v.id = id;
    v.linhas = {{1, QStringLiteral("3"), QStringLiteral("3.33"), QStringLiteral("9.99")},
                {2, QStringLiteral("0.5"), QStringLiteral("20"), QStringLiteral("10")}};
    // Equal to the 9.99 + 10 that fecha will sum, hence no change. A test that replaces the lines
    // should look at this amount too.
    v.pagamentos = {{1, QStringLiteral("19.99"), QStringLiteral("0")}};
    return v;
}

}  // namespace zunfo::test
