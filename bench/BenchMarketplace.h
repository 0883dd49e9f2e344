#pragma once
// What the marketplace order benchmarks share: a connection of their own to the benchmark
// database (the environment of BenchBanco.h), as a station's order writer keeps one open, and
// the removal of the orders they stored.
#include "BenchBanco.h"
#include "core/Conexao.Adaptadores.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <exception>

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

}  // namespace zunfo::bench
