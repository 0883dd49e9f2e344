// links: zunfo_marketplace zunfo_core
// One marketplace delivery order stored by the order writer: 20 lines, each with two add-ons and
// a package part, and two payments, in the writer's one transaction (default rows, open shift,
// the lock on the order's reference, customer, sale header with its numbers, the lines through
// the shared line routine, the payments). The writer runs on one connection kept open, as a
// station's polling loop keeps it; every iteration is a new order. Reports milliseconds and the
// statements of one order ("instrucoes_por_pedido"): a few milliseconds plus the round trips.
//
// It needs a PostgreSQL database with the schema, read from the environment (bench/BenchBanco.h);
// scripts/bench gives it. Its catalogue rows use keys from 900000, its orders the references
// "bench-crud-N"; all of them are removed at the end, with the default rows the writer made.
#include "BenchBanco.h"
#include "BenchMarketplace.h"
#include "marketplace/Integracao.CRUD.h"

#include <QCoreApplication>
#include <QDateTime>
#include <benchmark/benchmark.h>

using namespace zunfo;
using namespace zunfo::Integracao;
using namespace zunfo::Integracao::Campos;

namespace {

constexpr int kBase = 900000;
constexpr int kLinhas = 20;
const char* const kPrograma = "bench_integracao_crud";

bool exec(const QString& sql) { return bench::ExecutaBench(kPrograma, sql); }

void limpa(const bench::TLimpezaPedidos& pedidos) {
    pedidos.Limpa();
    const QString b = QString::number(kBase);
    exec("DELETE FROM materiais WHERE mat_001 >= " + b);
    exec("DELETE FROM opcional WHERE id_opcional >= " + b);
    exec("DELETE FROM formapgto WHERE for_001 >= " + b);
    exec("DELETE FROM caixa WHERE id_caixa >= " + b);
}

bool prepara() {
    const QString b = QString::number(kBase);
    return exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_021, b_venda_tamanho, sit_001) "
                "SELECT " + b + " + g, 1, 'PRODUTO BENCH ' || g, 'BC' || g, 1, g % 2 = 0, 4 "
                "FROM generate_series(1, " + QString::number(kLinhas) + ") g") &&
           exec("INSERT INTO opcional (id_opcional, descricao, valor) VALUES (" + b + " + 1, 'BORDA', 5), (" + b +
                " + 2, 'BACON', 3)") &&
           exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, ifood) VALUES (" + b +
                " + 1, 1, 'DINHEIRO BENCH', 1, 'BENCH-DIN'), (" + b + " + 2, 1, 'CREDITO BENCH', 3, 'BENCH-CRED')") &&
           exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, id_situacao, id_usuario) VALUES (" +
                b + ", 1, localtimestamp, localtime, 4, 1)") &&
           exec(QStringLiteral("ANALYZE materiais, opcional, formapgto, venda, vendaitem, clientes"));
}

std::unique_ptr<TPedido> pedido(long n) {
    auto p = TPedido::New();
    p->Referencia = QStringLiteral("bench-crud-%1").arg(n);
    p->ReferenciaCurta = QString::number(1000 + n % 9000);
    p->TipoIntegracao = QStringLiteral("IFOOD");
    p->Status = QStringLiteral("PLACED");
    p->DataHoraPedido = QDateTime::currentDateTime();
    p->TaxaEntrega = 7;
    p->Cliente = TCliente::New();
    p->Cliente->IdDelivery = QStringLiteral("bench-crud-cliente");
    p->Cliente->Nome = QStringLiteral("CLIENTE BENCH");
    p->Cliente->Fone1 = QStringLiteral("11900000000");
    p->Cliente->Rua = QStringLiteral("RUA DO BENCH");
    double total = 0;
    for (int i = 1; i <= kLinhas; ++i) {
        auto l = TItensPedido::New();
        l->CodigoInterno = QStringLiteral("BC%1").arg(i);
        l->Descricao = QStringLiteral("PRODUTO BENCH %1").arg(i);
        l->Quantidade = 1;
        l->ValorUnitario = 20;
        l->ValorTotal = 28;
        l->ItemOpcional = i;
        l->Tamanho = QStringLiteral("G");
        for (int o = 1; o <= 2; ++o) {
            auto sub = TItensPedido::New();
            sub->CodigoInterno = QString::number(kBase + o);
            sub->Quantidade = 1;
            sub->ValorTotal = o == 1 ? 5 : 3;
            sub->Ordem = o;
            sub->ItemOpcional = i;
            l->ListaSubItens.push_back(std::move(sub));
        }
        auto parte = TItensPacote::New();
        parte->CodigoInterno = QStringLiteral("0");
        parte->Tipo = QStringLiteral("A");
        parte->Descricao = QStringLiteral("1/2 SABOR %1").arg(i);
        parte->Quantidade = 0.5;
        parte->Ordem = 1;
        parte->ItemPai = i;
        l->ListaSubItensPacote.push_back(std::move(parte));
        total += l->ValorTotal;
        p->ListaItens.push_back(std::move(l));
    }
    p->Total = total + p->TaxaEntrega;
    for (const auto& [codigo, valor] : {std::pair{QStringLiteral("BENCH-CRED"), p->Total - 50}, std::pair{QStringLiteral("BENCH-DIN"), 50.0}}) {
        auto pg = TPagamento::New();
        pg->Codigo = codigo;
        pg->Nome = codigo;
        pg->Valor = valor;
        pg->PrePagamento = true;
        p->ListaPagamentos.push_back(std::move(pg));
    }
    return p;
}

void BM_IsPedidoGravado20LinhasDoisPagamentos(benchmark::State& state) {
    iConexaoPtr conexao;
    try {
        conexao = bench::ConexaoBench();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    static long n = 0;
    bench::ContaInstrucoes conta;
    long pedidos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = pedido(++n);
        state.ResumeTiming();
        SetStatementObserver(&conta);
        try {
            TIntegracaoCRUD crud(conexao, p.get());
            crud.IsPedidoGravado();
        } catch (const std::exception& e) {
            SetStatementObserver(nullptr);
            state.SkipWithError(e.what());
            return;
        }
        SetStatementObserver(nullptr);
        ++pedidos;
    }
    state.counters["instrucoes_por_pedido"] = pedidos ? double(conta.total) / pedidos : 0;
}
BENCHMARK(BM_IsPedidoGravado20LinhasDoisPagamentos)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::AbreBancoBench(kPrograma)) return 1;
    const bench::TLimpezaPedidos pedidos(kPrograma, QStringLiteral("bench-crud-"), QStringLiteral("bench-crud-cliente"));
    limpa(pedidos);
    if (!prepara()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa(pedidos);
    return 0;
}
