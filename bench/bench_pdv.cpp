// links: zunfo_sales_forms
// The PDV screen, offscreen, on the real form:
//  - a scanned GTIN (its code and Enter in the code box) up to the stored line and the grid
//    shown again: product lookup among 5000, promotion, the line under the sale lock, the
//    stored total and the refresh of a 50-line grid. Target under 30 ms ("ms_por_leitura").
//  - one rescaling of every scaled control on a resize. Target under 5 ms ("ms_por_resize").
//
// It needs a PostgreSQL database with the schema, read from the environment (bench/BenchBanco.h);
// scripts/bench gives it. Its rows belong to company 994 and are removed at the end.
#include "BenchBanco.h"
#include "core/uDialogFace.h"
#include "core/uDm.h"
#include "core/uPostagemSessao.h"
#include "core/uSessao.h"
#include "sales/forms/uPDV_Novo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

constexpr int kEmpresa = 994;
constexpr int kProdutos = 5000;
constexpr int kLinhas = 50;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_pdv", sql); }

// Any dialog is a failure of the benchmark: it keeps the text and answers "cancel".
class Dialogos : public IDialogBackend {
public:
    int Exec(const DialogRequest& r) override {
        ultimo = r.text;
        return 2;
    }
    QString ultimo;
};
Dialogos g_dialogos;

void limpa() {
    exec("DELETE FROM promocao WHERE id = 99401");
    bench::LimpaEmpresa("bench_pdv", kEmpresa, {"vendaitem", "venda", "materiais", "unidades", "categoria", "empresas"});
}

// GTINs "789" + the product's number in 9 digits + its check digit.
bool prepara() {
    limpa();
    const QString e = QString::number(kEmpresa);
    return exec("INSERT INTO empresas (emp_001) VALUES (" + e + ")") &&
           exec("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (99401, " + e + ", 'UNIDADE', 'UN')") &&
           exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (99401, " + e + ", 'BENCH')") &&
           exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_008, gtin, sit_001, uni_001, mtp_001, "
                "mat_016, cat_001) SELECT 900000 + g, " + e + ", 'PRODUTO ' || g, 'P' || g, 5 + g % 40, b || "
                "(SELECT (10 - sum(substr(b, i, 1)::int * CASE WHEN i % 2 = 0 THEN 3 ELSE 1 END) % 10) % 10 "
                " FROM generate_series(1, 12) i), 4, 99401, 1, 1000000, 99401 "
                "FROM (SELECT g, '789' || lpad(g::text, 9, '0') AS b FROM generate_series(1, " +
                QString::number(kProdutos) + ") g) x") &&
           // Every tenth product on promotion for the PDV, all week.
           exec("INSERT INTO promocao (id, status, pdv, id_empresa) VALUES (99401, 1, 1, 1)") &&
           exec("INSERT INTO promocao_agenda (id_promocao, dia_semana, hora_inicio, hora_fim) "
                "SELECT 99401, d, '00:00', '23:59:59' FROM generate_series(1, 7) d") &&
           exec("INSERT INTO promocao_produto (id_promocao, id_produto, valor, tamanho) SELECT 99401, 900000 + g, 3, '' "
                "FROM generate_series(10, " + QString::number(kProdutos) + ", 10) g") &&
           exec(QStringLiteral("ANALYZE materiais"));
}

QString gtin(long n) {
    const QString b = QStringLiteral("789") + QString::number(n).rightJustified(9, QLatin1Char('0'));
    int soma = 0;
    for (int i = 0; i < 12; ++i) soma += b.at(i).digitValue() * (i % 2 ? 3 : 1);
    return b + QString::number((10 - soma % 10) % 10);
}

void enter(QWidget* w) {
    QKeyEvent p(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &p);
}

std::unique_ptr<vendas::TfrmPDVNovo> abrePDV(benchmark::State& state) {
    std::unique_ptr<vendas::TfrmPDVNovo> f;
    try {
        f = std::make_unique<vendas::TfrmPDVNovo>();
    } catch (const std::exception& ex) {
        state.SkipWithError(ex.what());
        return nullptr;
    }
    f->resize(1366, 768);
    f->show();
    QApplication::processEvents();
    return f;
}

void BM_PDV_LeituraGTINAteGrade(benchmark::State& state) {
    auto f = abrePDV(state);
    if (!f) return;
    // A sale of 49 lines: each reading makes the 50th, removed again outside the timing.
    for (int i = 1; i < kLinhas; ++i) {
        f->edCodProduto->setText(gtin(i));
        enter(f->edCodProduto);
    }
    const int venda = f->Venda().IdVenda();
    double total = 0;
    long leituras = 0;
    for (auto _ : state) {
        f->edCodProduto->setText(gtin(1 + (leituras * 37) % kProdutos));
        QElapsedTimer relogio;
        relogio.start();
        enter(f->edCodProduto);
        total += relogio.nsecsElapsed() / 1e6;
        if (f->grdItens->rowCount() != kLinhas) {
            state.SkipWithError(("the line was not added: " + g_dialogos.ultimo).toStdString().c_str());
            break;
        }
        ++leituras;
        state.PauseTiming();
        exec(QStringLiteral("DELETE FROM vendaitem WHERE emp_001 = %1 AND ven_001 = %2 AND ite_001 = "
                            "(SELECT max(ite_001) FROM vendaitem WHERE emp_001 = %1 AND ven_001 = %2)")
                 .arg(kEmpresa)
                 .arg(venda));
        f->doCarregaItens();
        state.ResumeTiming();
    }
    if (leituras > 0) state.counters["ms_por_leitura"] = total / leituras;
    exec(QStringLiteral("DELETE FROM vendaitem WHERE emp_001 = %1").arg(kEmpresa));
    exec(QStringLiteral("DELETE FROM venda WHERE emp_001 = %1").arg(kEmpresa));
}
BENCHMARK(BM_PDV_LeituraGTINAteGrade)->Unit(benchmark::kMillisecond);

void BM_PDV_Redimensiona(benchmark::State& state) {
    auto f = abrePDV(state);
    if (!f) return;
    double total = 0;
    long vezes = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        f->resize(vezes % 2 ? QSize(1366, 768) : QSize(1024, 740));
        total += relogio.nsecsElapsed() / 1e6;
        ++vezes;
    }
    if (vezes > 0) state.counters["ms_por_resize"] = total / vezes;
}
BENCHMARK(BM_PDV_Redimensiona)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    if (!bench::EstacaoBench(pasta, "BENCHPDV")) return 1;
    if (!bench::AbreBancoBench("bench_pdv")) return 1;
    SetDialogBackend(&g_dialogos);
    SetProvedorSessaoPostagem([] { return TSessaoPostagem{kEmpresa, 0}; });
    Projeto& p = DadosSessao();
    p.iEmp = kEmpresa;
    p.iUsuario = 1;
    p.iIDCaixa = 1;
    p.bAcessoVendaPDV = true;
    if (!prepara()) return 1;
    int rc = 0;
    {
        Tdm modulo;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    limpa();
    SetDialogBackend(nullptr);
    return rc;
}
