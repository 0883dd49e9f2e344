// links: zunfo_sales zunfo_cash zunfo_core
// The counter checkout's closing of a 30-line sale through the engine: cash with change, a
// card line with its terminal result and a three-instalment on-credit plan, the NFC-e double
// answering at once, the prints queued (one queue row each). Every iteration closes the same
// sale for real (one transaction, committed) and is then set open again outside the timing.
// The table checkout's closing of a 30-line table sale with the service fee, the cover charge
// and one advance payment (linked, not posted again), cash with change and a card line, the
// same way. Beside them, 70 bare INSERTs in one transaction on the same server, as the
// yardstick.
// Reports milliseconds and the statements of one closing.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// The rows it writes use keys from 910000 up and are removed at the end.
#include "cash/uDmCaixa.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uPostagemSessao.h"
#include "core/uSessao.h"
#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "sales/uFechamentoVenda.h"
#include "sales/uReceberVenda.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zunfo;
using namespace zunfo::vendas;

namespace {

// limpa deletes from this key up, with no upper bound and no company filter, so the database must
// hold no rows of its own in that range. The unit, category, cash register, customer and counter
// sale all take this very number, the payment methods take it and the next two, and the products
// run from 910001 to 910030.
constexpr int kBase = 910000;
constexpr int kLinhas = 30;
// Any other key for this sale must also stay at or above kBase, or limpa would leave its rows
// behind.
constexpr int kMesa = kBase + 50;  // the table sale

bool exec(const QString& sql) { return bench::ExecutaBench("bench_fechamento", sql); }

// Runs before the seeding and again at the end. An entry of the list is a table name with its
// WHERE clause cut off right before the key, which is appended. The entry for encerravendaitem
// ends inside a subselect, so it also gets the closing parenthesis. It has to come before
// encerravenda, because its rows are found through the enc_001 values still stored there.
void limpa() {
    const QString b = QString::number(kBase);
    for (const char* t : {"movimentoestoque WHERE id_venda >= ", "vendaitem WHERE ven_001 >= ", "venda WHERE ven_001 >= ",
                          "materiais WHERE mat_001 >= ", "caixaitem WHERE id_caixa >= ", "caixa WHERE id_caixa >= ",
                          "formapgto WHERE for_001 >= ", "clientes WHERE cli_001 >= ", "unidades WHERE uni_001 >= ",
                          "categoria WHERE cat_001 >= ", "creceber WHERE id_venda >= ", "fila_impressao WHERE venda >= ",
                          "movimentocontacliente WHERE id_venda >= ", "venda_pag_antecipado WHERE id_venda >= ",
                          "mesa WHERE mes_001 >= ",
                          "encerravendaitem WHERE enc_001 IN (SELECT enc_001 FROM encerravenda WHERE ven_001 >= ",
                          "encerravenda WHERE ven_001 >= "})
        exec(QStringLiteral("DELETE FROM ") + QLatin1String(t) + b +
             (QLatin1String(t).contains(QLatin1String("IN (")) ? QStringLiteral(")") : QString()));
    // prepara creates this table with a plain CREATE TABLE, which fails if an interrupted run left
    // it in place.
    exec(QStringLiteral("DROP TABLE IF EXISTS bench_fechamento_base"));
}

// Seeds both sales. The inserts are chained through ok, so the first one that fails stops the rest
// and main ends with 1 before anything is timed.
bool prepara() {
    const QString b = QString::number(kBase);
    bool ok = exec(QStringLiteral("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (%1, 1, 'BENCH', 'UN')").arg(b)) &&
              exec(QStringLiteral("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (%1, 1, 'BENCH')").arg(b)) &&
              exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura) VALUES (%1, 1, 4, localtimestamp)").arg(b)) &&
              exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002, limite_credito, saldo_atual) VALUES (%1, 1, 'BENCH', 1000000, 0)").arg(b)) &&
              exec(QStringLiteral("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, b_fiado, sit_001, id_conta, gera_fiscal) VALUES "
                                  "(%1, 1, 'BENCH DINHEIRO', 1, false, 4, NULL, 0), (%1 + 1, 1, 'BENCH CARTAO', 3, false, 4, NULL, 1), "
                                  "(%1 + 2, 1, 'BENCH FIADO', 5, true, 4, 9, 0)").arg(b)) &&
              exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, cli_001, ven_024, ven_004, dat_001_1, ven_009, ven_029) "
                                  "VALUES (%1, 1, 0, %1, 'B', localtimestamp, localtimestamp, 300, 7)").arg(b));
    for (int i = 1; ok && i <= kLinhas; ++i)
        ok = exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mtp_001, mat_016, uni_001, cat_001) "
                                 "VALUES (%1, 1, 'BENCH %2', 'B%2', 1, 1000000, %3, %3)").arg(kBase + i).arg(i).arg(b)) &&
             exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, valor_custo) "
                                 "VALUES (1, %1, %2, %3, 1, 10, 10, 4, -1)").arg(b).arg(i).arg(kBase + i));
    // The table: the same 30 lines, one advance payment of 50,00 already taken in cash.
    ok = ok && exec(QStringLiteral("INSERT INTO mesa (mes_001, emp_001, mes_002, mes_003) VALUES (%1, 1, 'MESA BENCH', 99)").arg(b)) &&
         exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, cli_001, ven_024, ven_025, ven_004, dat_001_1, ven_009, "
                             "ven_029, nro_couvert_m, nro_pessoas) VALUES (%1, 1, 21, %2, 'M', %2, localtimestamp, localtimestamp, "
                             "300, 8, 2, 2)")
                  .arg(kMesa)
                  .arg(b)) &&
         exec(QStringLiteral("INSERT INTO caixaitem (id_caixa, item, id_empresa, id_venda, id_formapgto, valor, tipo_movimento, "
                             "classificacao, antecipado, data) VALUES (%1, 1, 1, %2, %1, 50, 'E', 'V', true, localtimestamp)")
                  .arg(b)
                  .arg(kMesa)) &&
         exec(QStringLiteral("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor, item_caixaitem, id_caixa) "
                             "VALUES (%1, 1, %2, 50, 1, %2)")
                  .arg(kMesa)
                  .arg(b));
    // These lines reuse the products inserted by the first loop, so no new rows go into materiais.
    for (int i = 1; ok && i <= kLinhas; ++i)
        ok = exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001, valor_custo) "
                                 "VALUES (1, %1, %2, %3, 1, 10, 10, 4, -1)").arg(kMesa).arg(i).arg(kBase + i));
    return ok && exec(QStringLiteral("CREATE TABLE bench_fechamento_base (id integer, valor numeric(18,4), texto text)"));
}

// Opens the sale again, as it was before the closing.
void reabre() {
    // One key serves for the sale, the customer and the cash register, so a single argument fills
    // all the %1 marks. saldo_atual goes back to the seeded 0, so that an iteration does not start
    // from a balance left by earlier closings.
    const QString b = QString::number(kBase);
    exec(QStringLiteral("DELETE FROM encerravendaitem WHERE enc_001 IN (SELECT enc_001 FROM encerravenda WHERE ven_001 = %1); "
                        "DELETE FROM encerravenda WHERE ven_001 = %1; DELETE FROM caixaitem WHERE id_caixa = %1; "
                        "DELETE FROM creceber WHERE id_venda = %1; DELETE FROM movimentoestoque WHERE id_venda = %1; "
                        "DELETE FROM movimentocontacliente WHERE id_venda = %1; DELETE FROM fila_impressao WHERE venda = %1; "
                        "UPDATE clientes SET saldo_atual = 0 WHERE cli_001 = %1; "
                        "UPDATE venda SET sit_001 = 0, numero_cupom = NULL WHERE ven_001 = %1; "
                        "UPDATE vendaitem SET ite_012 = 'N' WHERE ven_001 = %1")
             .arg(b));
}

// Opens the table sale again; its advance payment stays, free of the closing.
void reabreMesa() {
    // sit_001 returns to 21, the value prepara gave the table sale, where the counter sale returns
    // to 0. ven_009 is written back as well, so that the next closing starts from the 300 of the
    // lines.
    const QString m = QString::number(kMesa);
    exec(QStringLiteral("DELETE FROM encerravendaitem WHERE enc_001 IN (SELECT enc_001 FROM encerravenda WHERE ven_001 = %1); "
                        "DELETE FROM encerravenda WHERE ven_001 = %1; DELETE FROM caixaitem WHERE id_venda = %1 AND item > 1; "
                        "UPDATE caixaitem SET id_encerravenda = NULL, item_encerravenda = NULL WHERE id_venda = %1; "
                        "DELETE FROM movimentoestoque WHERE id_venda = %1; DELETE FROM fila_impressao WHERE venda = %1; "
                        "UPDATE venda SET sit_001 = 21, ven_009 = 300 WHERE ven_001 = %1; "
                        "UPDATE vendaitem SET ite_012 = 'N' WHERE ven_001 = %1")
             .arg(m));
}

// Does nothing and reports nothing pending, so issuing the fiscal document adds no time of its own
// to the figures.
class Emissor : public iEmissorNFCe {
public:
    void doEnviaNFCeNormal(int, bool) override {}
    void doVendaToNFCe(int, int) override {}
    void doEnviarNFCeOffLine(int, int) override {}
    bool IsNFCePendente() override { return false; }
    void doExcluiNFCe(int) override {}
    bool doConfiguraImpressao(bool) override { return false; }
    void ImprimeNFCe(bool) override {}
    void FechaStatusEnvio() override {}
};

// Templates of the two sales, filled once by main before the benchmarks run. mede takes them as
// const and closes a copy, so amounts and payment lines are the same at the start of an iteration.
TEstadoFechamento g_base;
TEstadoMesa g_mesa;

// The callbacks the closing receives in place of screens and printers. They answer at once, except
// Imprime, which runs a real INSERT and so belongs to the measured cost.
TAcoesFechamento acoes() {
    TAcoesFechamento a;
    a.IsExisteConexaoInternet = [] { return true; };
    a.Imprime = [](TImpressaoFechamento tipo, bool, const TEstadoFechamento& e) {
        TQuery q;
        q.SetSQL(QStringLiteral("INSERT INTO fila_impressao (estacao, impressora, venda, conteudo, status, descricao) "
                                "VALUES ('BENCH', 0, :venda, :conteudo, 'PENDENTE', :descricao)"));
        q.SetParam(QStringLiteral("venda"), e.id_venda);
        q.SetParam(QStringLiteral("conteudo"), QStringLiteral("<ce>VENDA %1</ce>").arg(e.id_venda));
        q.SetParam(QStringLiteral("descricao"), QStringLiteral("FECHAMENTO %1").arg(int(tipo)));
        q.ExecSQL();
    };
    // Splits the value in three equal parts due one, two and three months from today. For the 90
    // of the counter sale that is three instalments of 30, numbered 910000-1 to 910000-3.
    a.PlanoCrediario = [](int venda, int cliente, double valor) -> std::optional<TPlanoConfirmado> {
        TPlanoConfirmado p;
        p.id_cliente = cliente;
        for (int k = 1; k <= 3; ++k)
            p.parcelas.append({QStringLiteral("%1-%2").arg(venda).arg(k), QDate::currentDate().addMonths(k), valor / 3});
        return p;
    };
    return a;
}

// Times aFecha on a fresh copy of the loaded state each iteration; aReabre sets the sale open
// again outside the timing. Counts the statements of one closing.
template <class Estado, class Fecha>
void mede(benchmark::State& state, const Estado& aBase, Fecha aFecha, void (*aReabre)()) {
    // Adds up over all iterations of this call; the division at the end turns the total into
    // statements per closing.
    bench::ContaInstrucoes conta;
    int execucoes = 0;
    for (auto _ : state) {
        // The closing takes its state by non-const reference, so it must not be given the template
        // itself. The copy is made while the clock runs and is part of the reported time.
        Estado e = aBase;
        // The observer is attached just around aFecha, so the statements that reopen the sale are
        // not counted. It must be detached before conta goes out of scope, since it is held by
        // address.
        SetStatementObserver(&conta);
        const bool ok = aFecha(e);
        SetStatementObserver(nullptr);
        state.PauseTiming();
        if (!ok) state.SkipWithError("closing refused");
        aReabre();
        ++execucoes;
        state.ResumeTiming();
    }
    // The check avoids dividing by zero when the loop ran no iteration.
    state.counters["statements"] = execucoes ? double(conta.total) / execucoes : 0;
}

void BM_FechamentoBalcao30Linhas(benchmark::State& state) {
    const TAcoesFechamento a = acoes();
    mede(state, g_base, [&](TEstadoFechamento& e) { return TFechamentoVenda::Confirma(e, a); }, reabre);
}
// Wall-clock time is used because the process mostly waits for the database server, whose work
// does not show in this process's CPU time.
BENCHMARK(BM_FechamentoBalcao30Linhas)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FechamentoMesa30LinhasTaxaCouvertAntecipado(benchmark::State& state) {
    TAcoesMesa a;
    // Fills the inherited part of the table's actions with the same callbacks as the counter's;
    // the cast keeps the assignment to that part.
    static_cast<TAcoesFechamento&>(a) = acoes();
    // Holds a reference to a and looks up Imprime when it is called, so a has to outlive the
    // closing. The bill goes through the same callback and therefore also becomes a row in
    // fila_impressao.
    a.ImprimeConta = [&a](const TEstadoMesa& e) { a.Imprime(TImpressaoFechamento::ifVenda, true, e); };
    mede(state, g_mesa, [&](TEstadoMesa& e) { return TReceberVenda::doReceberVenda(e, a); }, reabreMesa);
}
BENCHMARK(BM_FechamentoMesa30LinhasTaxaCouvertAntecipado)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_70InsertsNumaTransacao(benchmark::State& state) {
    // Prepared once outside the loop, so an iteration pays for binding, executing and committing
    // but not for preparing.
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("INSERT INTO bench_fechamento_base (id, valor, texto) VALUES (?, ?, ?)"));
    for (auto _ : state) {
        TTransacao t;
        for (int i = 0; i < 70; ++i) {
            q.addBindValue(i);
            q.addBindValue(i * 1.5);
            q.addBindValue(QStringLiteral("linha"));
            q.exec();
        }
        // The commit stays inside the timing, as it does in the closings this is compared with.
        t.Commit();
        state.PauseTiming();
        // Emptied with the clock stopped, so that the table does not grow from one iteration to
        // the next.
        exec(QStringLiteral("TRUNCATE bench_fechamento_base"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_70InsertsNumaTransacao)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    // The station is set up first; if that fails, the database is not opened.
    if (!bench::EstacaoBench(pasta, "BENCH") || !bench::AbreBancoBench("bench_fechamento")) return 1;
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    Tdm dm;
    TdmCaixa caixa;
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{1, 1}; });
    // These values must match the seeded rows: company 1 is their emp_001, and kBase is the
    // register that prepara inserted.
    Projeto& s = DadosSessao();
    s.iEmp = 1;
    s.iUsuario = 1;
    s.iIDCaixa = kBase;
    Emissor emissor;
    // Registered by address, so emissor has to live until the benchmarks have finished.
    DefineEmissorNFCe(&emissor);
    // The early returns below skip the final cleanup, so rows left by such a run are removed here
    // before seeding again.
    limpa();
    if (!prepara()) return 1;
    // Gives the planner fresh statistics after the deletes and inserts. VACUUM cannot run inside a
    // transaction block, so none may be open here.
    exec(QStringLiteral("VACUUM ANALYZE materiais, venda, vendaitem, caixa, caixaitem, encerravenda, encerravendaitem, creceber"));
    if (!TFechamentoVenda::Carrega(g_base, kBase, kBase)) return 1;
    TFechamentoVenda::CarregaFormas(g_base);
    g_base.bPermiteDesconto = true;
    g_base.bEmiteFiscal = true;
    g_base.ckImprimirCupom = true;
    // Goes by position with cod_pag: 150 in cash, 80 on the card, 90 on credit. That makes 320
    // against a sale of 300.
    g_base.valor_pag = {150, 80, 90};  // 20 of change out of the cash line
    g_base.cod_pag = {kBase, kBase + 1, kBase + 2};
    auto tef = std::make_shared<Sistema::Beans::TPagamento>();
    tef->Rede = QStringLiteral("REDE");
    tef->NumeroAutorizacao = QStringLiteral("NSU");
    tef->Bandeira = QStringLiteral("VISA");
    // Key 1 is the position of the card line in valor_pag and cod_pag; reordering the payments
    // means moving this too.
    g_base.fRespostaTEF[1] = tef;
    TFechamentoVenda::CalculaValorPago(g_base, false);
    // The table: fee of 10 %, two cover charges of 12,00, the advance, card 100,00 and cash
    // 230,00 with change.
    dm.FDadosEmpresa.PercentagemTaxaServico = 10;
    GravaBooleanXML(QStringLiteral("TAXAADICIONAL"), true, TServicosMenu::ArquivoCFG());
    GravaBooleanXML(QStringLiteral("PRE_FECHAMENTOMESACKIMPCUPOM"), true, TServicosMenu::ArquivoCFG());
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 2);
    // The one payment line expected here is the advance that prepara inserted. Without it the
    // benchmark would time a different closing, so the run stops.
    if (!TReceberVenda::Carrega(g_mesa, kMesa, kBase) || g_mesa.parcelas.size() != 1) return 1;
    g_mesa.bCouvert = true;
    g_mesa.couvert_m = 12;
    // Has to follow the cover charge settings, because the cash line below is worked out from
    // valor_restante.
    TReceberVenda::AtualizaRestante(g_mesa);
    {
        TAcoesMesa am;
        // Stands in for the card terminal and approves whatever value is asked. It is needed just
        // while the payment lines are built; the benchmark copies them ready-made from g_mesa.
        am.ChamaTEFVenda = [](int, int, double valor, const QString&, const QString&, bool) {
            auto p = std::make_shared<Sistema::Beans::TPagamento>();
            p->Rede = QStringLiteral("REDE");
            p->NumeroAutorizacao = QStringLiteral("NSU");
            p->ValorPago = valor;
            return p;
        };
        // The card goes in before the cash, since the cash amount is what remains after these 100
        // plus 20 for the change. In the opposite order the card would be added to a bill already
        // covered.
        TReceberVenda::InserePagamento(g_mesa, am, kBase + 1, QStringLiteral("CARTAO"), 100, false, false, false);
        TReceberVenda::InserePagamento(g_mesa, am, kBase, QStringLiteral("DINHEIRO"), g_mesa.valor_restante + 20, true, false,
                                       false);
    }
    // Three lines are the advance, the card and the cash. The limit is 19.99 and not 20 because
    // the change is a floating-point result.
    if (g_mesa.parcelas.size() != 3 || g_mesa.valor_troco < 19.99) return 1;
    // The value 2 was in force just while the table sale was loaded and paid; both benchmarks run
    // with 1.
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}
