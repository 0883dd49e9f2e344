#pragma once
// What the marketplace order benchmarks share: a connection of their own to the benchmark
// database (the environment of BenchBanco.h), as a station's order writer keeps one open; the
// catalogue their orders name; the loop that stores one order per iteration; the removal of
// what they stored; and their program's main.
#include "BenchBanco.h"
#include "core/Conexao.Adaptadores.h"
#include "core/uPaths.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace zunfo::bench {

inline iConexaoPtr ConexaoBench() {
    return TConexaoZeos::New()
        ->DataBase(qEnvironmentVariable("ZUNFO_BENCH_PGDATABASE"))
        ->User(qEnvironmentVariable("ZUNFO_BENCH_PGUSER", QStringLiteral("postgres")))
        ->Password(qEnvironmentVariable("ZUNFO_BENCH_PGPASSWORD"))
        ->Server(qEnvironmentVariable("ZUNFO_BENCH_PGHOST", QStringLiteral("127.0.0.1")))
        ->Porta(qEnvironmentVariable("ZUNFO_BENCH_PGPORT"))
        ->LerParametros();
}

// What aNovo makes over a connection of ConexaoBench (a connector); none, with the case skipped,
// when the connection does not open or aNovo fails.
template <class Novo>
auto ConectorOuPula(benchmark::State& state, Novo&& aNovo) -> decltype(aNovo(iConexaoPtr())) {
    try {
        return aNovo(ConexaoBench());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

// The connection of ConexaoBench, or none with the case skipped when it does not open.
inline iConexaoPtr ConexaoOuPula(benchmark::State& state) {
    return ConectorOuPula(state, [](iConexaoPtr c) { return c; });
}

// The sales whose reference begins with the prefix, with their lines and payments, the
// benchmark's customer, and the default product and payment method the writer made (those
// that were there when the benchmark began stay). Made once the database is open.
class TLimpezaPedidos {
public:
    TLimpezaPedidos(const char* aPrograma, const QString& aPrefixo, const QString& aCliente)
        : m_programa(aPrograma), m_prefixo(aPrefixo), m_cliente(aCliente),
          m_produtoPadrao(existe(QStringLiteral("SELECT 1 FROM materiais WHERE produto_padrao"))),
          m_formaPadrao(existe(QStringLiteral("SELECT 1 FROM formapgto WHERE forma_padrao"))) {}

    void Limpa() const {
        const QString vendas = QStringLiteral("(SELECT ven_001 FROM venda WHERE referencia LIKE '%1%')").arg(m_prefixo);
        exec("DELETE FROM vendaitemopcional WHERE id_venda IN " + vendas);
        exec("DELETE FROM vendaitem_pacote WHERE id_venda IN " + vendas);
        exec("DELETE FROM venda_pag_antecipado WHERE id_venda IN " + vendas);
        exec("DELETE FROM vendaitem WHERE ven_001 IN " + vendas);
        exec(QStringLiteral("DELETE FROM venda WHERE referencia LIKE '%1%'").arg(m_prefixo));
        exec(QStringLiteral("DELETE FROM clientes WHERE id_integracao = '%1'").arg(m_cliente));
        if (!m_produtoPadrao) exec(QStringLiteral("DELETE FROM materiais WHERE produto_padrao AND mat_004 = '9991999'"));
        if (!m_formaPadrao)
            exec(QString::fromUtf8("DELETE FROM formapgto WHERE forma_padrao AND for_002 = '** FORMA PADRÃO INTEGRAÇÕES **'"));
    }

private:
    static bool existe(const QString& sql) {
        QSqlQuery q(MainDatabase());
        return q.exec(sql) && q.next();
    }
    bool exec(const QString& sql) const { return ExecutaBench(m_programa, sql); }

    const char* m_programa;
    QString m_prefixo, m_cliente;
    bool m_produtoPadrao, m_formaPadrao;
};

// One order per iteration: aPrepara (its time left out) gives what aGrava reads and stores; the
// statements of one order go to the counter "instrucoes_por_pedido". A failure ends the run.
template <class Prepara, class Grava>
void RodaPedidosBench(benchmark::State& state, Prepara&& aPrepara, Grava&& aGrava) {
    ContaInstrucoes conta;
    long pedidos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto entrada = aPrepara();
        state.ResumeTiming();
        SetStatementObserver(&conta);
        try {
            aGrava(entrada);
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

// What an order benchmark program puts in the database and takes out again.
struct TProgramaPedidosBench {
    const char* Programa;
    // The reference prefix and the customer id of each connector's orders (TLimpezaPedidos).
    std::vector<std::pair<QString, QString>> Pedidos;
    // The catalogue: products Base + 1 .. Base + Produtos (key and code alike) with the extra
    // columns and their values over g, the product's number (", fracionado" and ", g <= 10");
    // the optional "BORDA" of key Opcional; an open shift of key Base.
    int Base = 910000;
    int Produtos = 20;
    int Opcional = 910001;
    QString ColunasExtras, ValoresExtras;
    std::function<bool()> Prepara;  // the program's own rows, after the catalogue
    std::function<void()> Limpa;    // and their removal
};

// The main of an order benchmark: a station folder of its own, the benchmark database, the
// rows of a run that stopped halfway removed, the catalogue and the program's rows made, the
// benchmarks, and everything removed again. 1 when the database or a row cannot be made.
inline int MainPedidosBench(int argc, char** argv, const TProgramaPedidosBench& aBench) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!EstacaoBench(home, "BENCH")) return 1;
    Paths::Reset();
    if (!AbreBancoBench(aBench.Programa)) return 1;
    std::vector<TLimpezaPedidos> pedidos;
    for (const auto& [prefixo, cliente] : aBench.Pedidos) pedidos.emplace_back(aBench.Programa, prefixo, cliente);
    const QString base = QString::number(aBench.Base);
    const QString fim = QString::number(aBench.Base + 1000);
    const auto exec = [&](const QString& sql) { return ExecutaBench(aBench.Programa, sql); };
    const auto limpa = [&] {
        for (const TLimpezaPedidos& p : pedidos) p.Limpa();
        if (aBench.Limpa) aBench.Limpa();
        exec("DELETE FROM materiais WHERE mat_001 >= " + base + " AND mat_001 < " + fim);
        exec("DELETE FROM opcional WHERE id_opcional >= " + base + " AND id_opcional < " + fim);
        exec("DELETE FROM caixa WHERE id_caixa = " + base);
    };
    limpa();
    const bool pronto =
        exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_021, sit_001" + aBench.ColunasExtras +
             ") SELECT " + base + " + g, 1, 'PRODUTO BENCH ' || g, (" + base + " + g)::text, 1, 4" + aBench.ValoresExtras +
             " FROM generate_series(1, " + QString::number(aBench.Produtos) + ") g") &&
        exec("INSERT INTO opcional (id_opcional, descricao, valor) VALUES (" + QString::number(aBench.Opcional) +
             ", 'BORDA', 5)") &&
        exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, id_situacao, id_usuario) VALUES (" +
             base + ", 1, localtimestamp, localtime, 4, 1)") &&
        (!aBench.Prepara || aBench.Prepara()) &&
        exec(QStringLiteral("ANALYZE materiais, opcional, formapgto, venda, vendaitem, clientes"));
    if (!pronto) {
        limpa();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}

}  // namespace zunfo::bench
