/*
 * Builds the database state that posting tests start from and reads results back out of it. SetUp
 * picks the connection, empties the tables and only then creates the module; TearDown undoes this
 * in reverse. The row builders are static and share nothing but the database, so rows are tied
 * together purely by the ids the caller passes, and a test can call them in whatever combination
 * it needs. Numbers go into the SQL text with four decimals.
 */
#include "PostagemFixture.h"

#include "core/uMainDatabase.h"
#include "core/uPostagemSessao.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>

namespace zunfo::test {

using Sistema::Beans::TItemMovimentado;
using Sistema::Beans::TMovimentacao;
using Sistema::Beans::TMovimentacaoItem;
using Sistema::Beans::TOrigemMovimento;

TMovimentacaoItem saida(int produto, double qtde, int idVenda, int item, TOrigemMovimento origem) {
    TMovimentacaoItem m;
    m.IdProduto = produto;
    m.Qtde = qtde;
    // Only a cancellation counts as an entry; any other origin is an exit. The quantity keeps its
    // sign, so direction lives in the two type fields alone: cancelling 2 units gives Qtde 2 with
    // "E", not -2.
    const bool entrada = origem == TOrigemMovimento::tomVendaCancelamento;
    m.TipoMovimentacao = entrada ? TMovimentacao::tmvEntrada : TMovimentacao::tmvSaida;
    m.StrTipoMovimentacao = entrada ? QStringLiteral("E") : QStringLiteral("S");
    m.TipoItemMovimentacao = TItemMovimentado::tmiMaterial;
    m.Observacao = QStringLiteral("VENDA %1").arg(idVenda);
    m.IdUsuario = 3;
    m.IdVenda = idVenda;
    m.IdItemVenda = QString::number(item);
    m.OrigemMovimento = origem;
    return m;
}

namespace {
// Fixed notation with a dot and no exponent, whatever the locale, so the text is a valid SQL
// number: 0.15 becomes 0.1500. Anything past the fourth decimal is rounded away, so expected
// values should not depend on it.
QString n(double v) { return QString::number(v, 'f', 4); }
}  // namespace

void PostagemTest::SetUp() {
    ZUNFO_REQUIRE_DB();
    db = TestDatabase::Connection();
    SetMainDatabaseName(db.connectionName());
    home = std::make_unique<TestHome>();
    // Runs before the module exists, so rows left by an interrupted earlier run are gone by the
    // time it is constructed.
    limpa();
    modulo = std::make_unique<Tdm>();
    // The lambda captures nothing, so it holds no reference to the fixture; each call returns the
    // same pair, 1 and 7.
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{1, 7}; });
}

void PostagemTest::TearDown() {
    // GoogleTest calls TearDown even when SetUp skipped the test, so this must return before
    // touching a database that is not there.
    if (!TestDatabase::Available()) return;
    SetProvedorSessaoPostagem({});
    // The module goes before its tables are emptied and the main database name is cleared. home is
    // not reset here; it lives until the fixture object is destroyed and so outlasts the module.
    modulo.reset();
    limpa();
    SetMainDatabaseName(QString());
}

void PostagemTest::limpa() {
    // categoria and unidades are emptied too, so a derived fixture that needs them must insert its
    // rows after this has run.
    TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional", "vendaitem_pacote", "materiais",
                            "materiais_composicao", "composicao", "opcional", "opcionais_composicao",
                            "movimentoestoque", "movimento_estoque_composicao", "caixa", "caixaitem", "clientes",
                            "movimentocontacliente", "creceber", "creceber_parcela", "encerravenda",
                            "encerravendaitem", "contacorrente", "movimentocontacorrente", "promocao",
                            "promocao_agenda", "promocao_produto", "categoria", "unidades", "mesa"});
}

// Company, unit and category are fixed at 1, and the name is derived from the id, as in PRODUTO
// 10. A vinculado of 0 means no linked product and is stored as NULL, while its quantity is still
// written as a number.
void PostagemTest::produto(const Produto& p) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mtp_001, mat_016, "
                                      "conversao, mat_006, mat_012, id_produto_vinculado, qtde_conversao_vinculado, "
                                      "uni_001, cat_001) VALUES (%1, 1, 'PRODUTO %1', '%2', %3, %4, %5, %6, %7, %8, %9, 1, 1)")
                           .arg(p.id)
                           .arg(p.codigo)
                           .arg(p.mtp)
                           .arg(n(p.estoque), n(p.conversao), n(p.custoFicha), n(p.custo))
                           .arg(p.vinculado == 0 ? QStringLiteral("NULL") : QString::number(p.vinculado))
                           .arg(n(p.qtdeVinculado)));
}

void PostagemTest::ingrediente(int id, double estoque, double custo) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO composicao (id_composicao, id_empresa, descricao, estoque, valor_custo) "
                                      "VALUES (%1, 1, 'INGREDIENTE %1', %2, %3)")
                           .arg(id)
                           .arg(n(estoque), n(custo)));
}

namespace {
// A row of a technical sheet of a product or of an add-on.
void composicaoDe(const char* tabela, const char* dono, int id, const char* tipo, int item, double quantidade) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO %1 (%2, id_empresa, quantidade, id_composicao, tipo) "
                                      "VALUES (%3, 1, %4, %5, '%6')")
                           .arg(QLatin1String(tabela), QLatin1String(dono))
                           .arg(id)
                           .arg(n(quantidade))
                           .arg(item)
                           .arg(QLatin1String(tipo)));
}
}  // namespace

void PostagemTest::ficha(int produto, const char* tipo, int id, double quantidade) {
    composicaoDe("materiais_composicao", "id_material", produto, tipo, id, quantidade);
}

void PostagemTest::opcional(int id, double custo) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO opcional (id_opcional, descricao, valor, id_empresa, valor_custo) "
                                      "VALUES (%1, 'OPCIONAL %1', 5, 1, %2)")
                           .arg(id)
                           .arg(n(custo)));
}

void PostagemTest::fichaOpcional(int opcional, const char* tipo, int id, double quantidade) {
    composicaoDe("opcionais_composicao", "id_opcional", opcional, tipo, id, quantidade);
}

// A cliente of 0 is stored as NULL. ven_029 is computed by the database as the id plus 100, so
// sale 1 gets 101 and the two numbers cannot be mistaken for each other in an assertion.
void PostagemTest::venda(int id, int situacao, int cliente, const char* canal, int empresa) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, cli_001, ven_024, ven_029, "
                                      "ven_004, ven_009) VALUES (%1, %5, %2, %3, '%4', %1 + 100, localtimestamp, 0)")
                           .arg(id)
                           .arg(situacao)
                           .arg(cliente == 0 ? QStringLiteral("NULL") : QString::number(cliente))
                           .arg(QLatin1String(canal))
                           .arg(empresa));
}

// The total is taken as given, not worked out from the quantity, and defaults to 0. valor_custo
// starts at -1, so a cost of 0 written later still shows up as a change.
void PostagemTest::linha(int venda, int item, int produto, double qtde, double total, int situacao, int empresa) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_005, "
                                      "sit_001, valor_custo) VALUES (%1, %2, %3, %4, %5, %6, %7, -1)")
                           .arg(empresa)
                           .arg(venda)
                           .arg(item)
                           .arg(produto)
                           .arg(n(qtde), n(total))
                           .arg(situacao));
}

void PostagemTest::pacote(int venda, int item, int codigo, double quantidade, int empresa) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem_pacote (id_venda, id_empresa, id_item, id_registro, tipo, quantidade) "
                                      "VALUES (%1, %5, %2, %3, 'P', %4)")
                           .arg(venda)
                           .arg(item)
                           .arg(codigo)
                           .arg(n(quantidade))
                           .arg(empresa));
}

// There is no company parameter, unlike linha and pacote: the row always belongs to company 1, so
// the sale it refers to should as well.
void PostagemTest::opcionalLinha(int venda, int item, int opcional, double quantidade) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, "
                                      "quantidade, valor) VALUES (%1, 1, %2, %3, %4, 5)")
                           .arg(venda)
                           .arg(item)
                           .arg(opcional)
                           .arg(n(quantidade)));
}

void PostagemTest::cardapio() {
    produto({10, "10", 1, 100, 1, 2, 1, 60, 1});  // pizza, linked box 60 (1 per pizza)
    produto({20, "20", 0, 50});                   // dough: its own switch does not matter
    produto({21, "21", 0, 40});                   // yeast, in the dough's sheet
    produto({30, "30", 1, 10, 1, 0, 5});          // combo
    produto({40, "40", 1, 240, 6, 0, 2.5});       // soft drink, 6 units per package unit
    produto({60, "60", 0, 500});                  // pizza box
    produto({80, "80", 0, 30});                   // sachet of the add-on
    produto({90, "90", 0, 7, 1, 1, 1});           // water: no stock control
    // Each ingredient starts with 10 in stock at cost 1, except 506 at cost 20. The add-on's 0.15
    // of it is therefore worth 3, which differs from the 1.5 stored on the add-on itself.
    for (int i : {501, 502, 503, 504, 505, 506, 507}) ingrediente(i, 10, i == 506 ? 20 : 1);
    ficha(10, "I", 501, 0.2);
    ficha(10, "I", 502, 0.1);
    // Quantities multiply down the sheets: two pizzas need 2 doughs, and through them 0.6 of
    // ingredient 503 and 1 of yeast.
    ficha(10, "P", 20, 1);
    ficha(20, "I", 503, 0.3);
    ficha(20, "P", 21, 0.5);
    ficha(21, "I", 504, 9);  // too deep: never moved
    ficha(60, "I", 505, 1);
    opcional(70, 1.5);
    fichaOpcional(70, "I", 506, 0.15);
    fichaOpcional(70, "P", 80, 1);
    ficha(80, "I", 507, 0.5);

    venda(1, 1);
    linha(1, 1, 10, 2);
    // The line has 2 pizzas, so this stands for 2 add-ons: 0.3 of ingredient 506 and 2 sachets.
    opcionalLinha(1, 1, 70, 0);  // 0: as many as the line
    linha(1, 2, 30, 3);
    pacote(1, 2, 40, 2);
    pacote(1, 2, 40, 2);  // the same package row twice moves once
    linha(1, 3, 90, 1);
}

void PostagemTest::caixa(int id, int situacao, int empresa) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura) "
                                      "VALUES (%1, %2, %3, localtimestamp)")
                           .arg(id)
                           .arg(empresa)
                           .arg(situacao));
}

void PostagemTest::cliente(int id, double saldo, double limite, bool limiteLigado, double credito, const char* nome) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002, saldo_atual, limite_credito, "
                                      "b_limite_fiado, credito) VALUES (%1, 1, '%2', %3, %4, %5, %6)")
                           .arg(id)
                           .arg(QString::fromUtf8(nome))
                           .arg(n(saldo), n(limite), limiteLigado ? QStringLiteral("true") : QStringLiteral("false"),
                                n(credito)));
}

// Returns a copy, so a test can take one before and one after posting and compare them. The letter
// prefix keeps a product and an ingredient with the same id apart; after cardapio the map holds
// P10 at 100 and I501 at 10.
std::map<QString, double> PostagemTest::estoques() {
    std::map<QString, double> r;
    QSqlQuery q(TestDatabase::Connection());
    q.exec(QStringLiteral("SELECT 'P' || mat_001, mat_016::float8 FROM materiais UNION ALL "
                          "SELECT 'I' || id_composicao, estoque::float8 FROM composicao"));
    while (q.next()) r[q.value(0).toString()] = q.value(1).toDouble();
    return r;
}

// A NULL result converts to 0, so this cannot tell a missing value from a real zero.
double PostagemTest::numero(const QString& sql) { return TestDatabase::Scalar(sql).toDouble(); }

// Both texts are substituted in a single pass, so a percent sign in the condition, as in a LIKE
// pattern, is not taken for a placeholder.
int PostagemTest::contagem(const QString& tabela, const QString& condicao) {
    return TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(tabela, condicao)).toInt();
}

}  // namespace zunfo::test
