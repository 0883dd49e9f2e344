// links: zunfo_sales zunfo_cash zunfo_core
// The counter checkout's closing of a 30-line sale through the engine: cash with change, a
// card line with its terminal result and a three-instalment on-credit plan, the NFC-e double
// answering at once, the prints queued (one queue row each). Every iteration closes the same
// sale for real (one transaction, committed) and is then set open again outside the timing.
// Beside it, 70 bare INSERTs in one transaction on the same server, as the yardstick.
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
#include "sales/uFechamentoVenda.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zunfo;
using namespace zunfo::vendas;

namespace {

constexpr int kBase = 910000;
constexpr int kLinhas = 30;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_fechamento", sql); }

void limpa() {
    const QString b = QString::number(kBase);
    for (const char* t : {"movimentoestoque WHERE id_venda >= ", "vendaitem WHERE ven_001 >= ", "venda WHERE ven_001 >= ",
                          "materiais WHERE mat_001 >= ", "caixaitem WHERE id_caixa >= ", "caixa WHERE id_caixa >= ",
                          "formapgto WHERE for_001 >= ", "clientes WHERE cli_001 >= ", "unidades WHERE uni_001 >= ",
                          "categoria WHERE cat_001 >= ", "creceber WHERE id_venda >= ", "fila_impressao WHERE venda >= ",
                          "movimentocontacliente WHERE id_venda >= ",
                          "encerravendaitem WHERE enc_001 IN (SELECT enc_001 FROM encerravenda WHERE ven_001 >= ",
                          "encerravenda WHERE ven_001 >= "})
        exec(QStringLiteral("DELETE FROM ") + QLatin1String(t) + b +
             (QLatin1String(t).contains(QLatin1String("IN (")) ? QStringLiteral(")") : QString()));
    exec(QStringLiteral("DROP TABLE IF EXISTS bench_fechamento_base"));
}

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
    return ok && exec(QStringLiteral("CREATE TABLE bench_fechamento_base (id integer, valor numeric(18,4), texto text)"));
}

// Opens the sale again, as it was before the closing.
void reabre() {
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

TEstadoFechamento g_base;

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
    a.PlanoCrediario = [](int venda, int cliente, double valor) -> std::optional<TPlanoConfirmado> {
        TPlanoConfirmado p;
        p.id_cliente = cliente;
        for (int k = 1; k <= 3; ++k)
            p.parcelas.append({QStringLiteral("%1-%2").arg(venda).arg(k), QDate::currentDate().addMonths(k), valor / 3});
        return p;
    };
    return a;
}

void BM_FechamentoBalcao30Linhas(benchmark::State& state) {
    const TAcoesFechamento a = acoes();
    bench::ContaInstrucoes conta;
    int execucoes = 0;
    for (auto _ : state) {
        TEstadoFechamento e = g_base;
        SetStatementObserver(&conta);
        const bool ok = TFechamentoVenda::Confirma(e, a);
        SetStatementObserver(nullptr);
        state.PauseTiming();
        if (!ok) state.SkipWithError("closing refused");
        reabre();
        ++execucoes;
        state.ResumeTiming();
    }
    state.counters["statements"] = execucoes ? double(conta.total) / execucoes : 0;
}
BENCHMARK(BM_FechamentoBalcao30Linhas)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_70InsertsNumaTransacao(benchmark::State& state) {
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
        t.Commit();
        state.PauseTiming();
        exec(QStringLiteral("TRUNCATE bench_fechamento_base"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_70InsertsNumaTransacao)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    if (!bench::EstacaoBench(pasta, "BENCH") || !bench::AbreBancoBench("bench_fechamento")) return 1;
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 1);
    Tdm dm;
    TdmCaixa caixa;
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{1, 1}; });
    Projeto& s = DadosSessao();
    s.iEmp = 1;
    s.iUsuario = 1;
    s.iIDCaixa = kBase;
    Emissor emissor;
    DefineEmissorNFCe(&emissor);
    limpa();
    if (!prepara()) return 1;
    exec(QStringLiteral("VACUUM ANALYZE materiais, venda, vendaitem, caixa, caixaitem, encerravenda, encerravendaitem, creceber"));
    if (!TFechamentoVenda::Carrega(g_base, kBase, kBase)) return 1;
    TFechamentoVenda::CarregaFormas(g_base);
    g_base.bPermiteDesconto = true;
    g_base.bEmiteFiscal = true;
    g_base.ckImprimirCupom = true;
    g_base.valor_pag = {150, 80, 90};  // 20 of change out of the cash line
    g_base.cod_pag = {kBase, kBase + 1, kBase + 2};
    auto tef = std::make_shared<Sistema::Beans::TPagamento>();
    tef->Rede = QStringLiteral("REDE");
    tef->NumeroAutorizacao = QStringLiteral("NSU");
    tef->Bandeira = QStringLiteral("VISA");
    g_base.fRespostaTEF[1] = tef;
    TFechamentoVenda::CalculaValorPago(g_base, false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}
