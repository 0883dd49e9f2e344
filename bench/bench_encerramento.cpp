// links: zunfo_cash zunfo_core
// The settlement of a 30-line sale paid three ways, one of them on credit in three instalments,
// inside one transaction, in the checkouts' order: clean-up, header, closing lines, cash
// entries, receivables, CPF and totals, stock exits, lines paid and the finished sale row. Each
// iteration is rolled back, so every one settles the same sale. Reports milliseconds and the
// statements of one settlement.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// The rows it writes use keys from 900000 up and are removed at the end.
#include "cash/uDmCaixa.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace zunfo;
using namespace zunfo::Sistema::Beans;

namespace {

// Times the closing of one seeded sale from payments to finished sale row. The program opens the
// database, clears leftovers, seeds the sale with its till, customer, products and payment forms,
// and then lets the benchmark loop run. Each pass builds the payments, instalments and items in
// memory, checks the credit account and sends the closing steps through one TdmCaixa inside a
// transaction. That transaction is rolled back, so the seeded rows are the shared starting point
// of every pass. An observer set around the loop counts the statements.
constexpr int kBase = 900000;
constexpr int kLinhas = 30;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_encerramento", sql); }

// Each entry carries a table and the start of its condition, and the base key is appended, giving
// for example DELETE FROM venda WHERE ven_001 >= 900000. There is no upper bound and no company
// filter, so keys from 900000 up must belong to the benchmark alone.
void limpa() {
    const QString b = QString::number(kBase);
    for (const char* t : {"movimentoestoque WHERE id_venda >= ", "vendaitem WHERE ven_001 >= ", "venda WHERE ven_001 >= ",
                          "materiais WHERE mat_001 >= ", "caixaitem WHERE id_caixa >= ", "caixa WHERE id_caixa >= ",
                          "formapgto WHERE for_001 >= ", "clientes WHERE cli_001 >= ", "unidades WHERE uni_001 >= ",
                          "categoria WHERE cat_001 >= "})
        exec(QStringLiteral("DELETE FROM ") + QLatin1String(t) + b);
}

// Stops at the first insert that fails. Rows written up to then stay until the cleanup at the
// start of the next run.
bool prepara() {
    const QString b = QString::number(kBase);
    // The sale total of 300 is 30 lines of one unit at 10, so a change of kLinhas also needs new
    // totals here and in the settlement. Only the third payment form has b_fiado set and an
    // account, 9, the same account the instalments use.
    bool ok = exec(QStringLiteral("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (%1, 1, 'BENCH', 'UN')").arg(b)) &&
              exec(QStringLiteral("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (%1, 1, 'BENCH')").arg(b)) &&
              exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura) VALUES (%1, 1, 4, localtimestamp)").arg(b)) &&
              exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002) VALUES (%1, 1, 'BENCH')").arg(b)) &&
              exec(QStringLiteral("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, b_fiado, sit_001, id_conta) VALUES "
                                  "(%1, 1, 'BENCH DINHEIRO', 1, false, 4, NULL), (%1 + 1, 1, 'BENCH CARTAO', 3, false, 4, NULL), "
                                  "(%1 + 2, 1, 'BENCH FIADO', 5, true, 4, 9)").arg(b)) &&
              exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, cli_001, ven_024, ven_004, ven_009) "
                                  "VALUES (%1, 1, 4, %1, 'B', localtimestamp, 300)").arg(b));
    for (int i = 1; ok && i <= kLinhas; ++i)
        ok = exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mtp_001, mat_016, uni_001, cat_001) "
                                 "VALUES (%1, 1, 'BENCH %2', 'B%2', 1, 1000, %3, %3)").arg(kBase + i).arg(i).arg(b)) &&
             exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_005, sit_001, valor_custo) "
                                 "VALUES (1, %1, %2, %3, 1, 10, 4, -1)").arg(b).arg(i).arg(kBase + i));
    return ok;
}

using bench::ContaInstrucoes;

void encerra(TdmCaixa& caixa) {
    TVenda v;
    v.IdVenda = kBase;
    v.IdCaixa = kBase;
    v.CodigoCliente = kBase;
    v.IdUsuarioFechamento = 1;
    // The figures must agree with each other: 150 + 60 + 90 gives the 300 of the sale, and the 90
    // on credit is three instalments of 30.
    v.ValorTotal = 300;
    v.ValorFiado = 90;
    v.IdPrimeiraFormaPagamento = kBase;
    TdmCaixa::TListaPagamentos pagamentos;
    for (auto [forma, valor] : {std::pair{kBase, 150.0}, std::pair{kBase + 1, 60.0}, std::pair{kBase + 2, 90.0}}) {
        auto p = TPagamento::New();
        p->IdVenda = kBase;
        p->IdFormaPagamento = forma;
        p->ValorPago = valor;
        p->PagoParcelado = forma == kBase + 2;
        // Only the credit form looks up its account; the other two keep 0. The lookup runs in
        // every pass and is part of the measured time.
        p->IdContaReceber = p->PagoParcelado ? caixa.doCodigoContaFiado(forma) : 0;
        pagamentos.push_back(std::move(p));
    }
    // Checked before the transaction opens, so a failed check leaves the sale untouched.
    if (!caixa.doPossuiContaConfigurada(pagamentos)) throw Exception(QStringLiteral("conta do fiado"));
    TdmCaixa::TListaParcelas parcelas;
    for (int k = 1; k <= 3; ++k) {
        auto c = std::make_unique<TContaReceber>();
        c->IdConta = 9;
        c->ValorParcela = 30;
        // Counted from a fixed date, so every run writes the same due dates: 10 May, 10 June and
        // 10 July 2026.
        c->Vencimento = QDateTime(QDate(2026, 4, 10).addMonths(k), QTime(0, 0));
        c->NumeroDocumento = QStringLiteral("%1-%2").arg(kBase).arg(k);
        c->Descricao = QStringLiteral("Venda %1").arg(kBase);
        parcelas.push_back(std::move(c));
    }
    TdmCaixa::TListaItens itens;
    for (int i = 1; i <= kLinhas; ++i) {
        auto item = std::make_unique<TItem>();
        item->IdProduto = kBase + i;
        item->IdVenda = kBase;
        item->Item = i;
        item->Qtde = 1;
        itens.push_back(std::move(item));
    }
    TTransacao t;
    caixa.doLimparRegistrosMovimentacao(v.IdVenda);
    caixa.doResetaCaixaItem(v.IdVenda);
    // The key of the closing header is kept in v before the later steps receive v, so this call
    // has to stay ahead of the closing lines.
    v.IdEncerraVenda = caixa.doGravaEncerraVenda(v);
    caixa.doGravaEncerraVendaItem(v, pagamentos);
    caixa.doGravaCaixaItem(v, pagamentos);
    caixa.doaGravaContasAReceber(v, parcelas);
    caixa.doAtualizarCPFCliente(v);
    caixa.doAtualizarValoresVenda(v);
    caixa.doGravaMovimentoEstoque(itens);
    caixa.doAtualizarItensPago(v);
    caixa.doAtualizarFinalizacaoVenda(v);
    caixa.doAtualizarIdCaixa(v.IdVenda, v.IdCaixa);
    // Puts the sale back as it was seeded. The cleanup does not touch encerravenda,
    // encerravendaitem or creceber, so a commit here would leave rows behind in them.
    t.Rollback();
}

void BM_EncerramentoVenda30Linhas(benchmark::State& state) {
    TdmCaixa caixa;
    ContaInstrucoes conta;
    SetStatementObserver(&conta);
    int execucoes = 0;
    for (auto _ : state) {
        encerra(caixa);
        ++execucoes;
    }
    // The observer is a local object, so it is taken off before the function returns and the
    // pointer goes stale.
    SetStatementObserver(nullptr);
    state.counters["statements"] = execucoes ? double(conta.total) / execucoes : 0;
}
BENCHMARK(BM_EncerramentoVenda30Linhas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::AbreBancoBench("bench_encerramento")) return 1;
    limpa();
    if (!prepara()) return 1;
    // Runs after the seeding so that the planner has statistics on the new rows. PostgreSQL
    // refuses VACUUM inside a transaction block, so none may be open here.
    exec(QStringLiteral("VACUUM ANALYZE materiais, venda, vendaitem, caixa, caixaitem, encerravenda, encerravendaitem, creceber"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}
