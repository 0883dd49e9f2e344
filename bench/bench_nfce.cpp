// links: zunfo_fiscal_nfce zunfo_core zunfo_test_support
// A closed 20-item counter sale turned into its NFC-e, stopping before the send: conversion to
// the nfce rows, configuration, filling, generation, business rules, signing with the QR code
// and schema validation, on a warm component (certificate and schemas loaded by a first run
// outside the timing). The CPU column is the process's own CPU time (the database server runs
// in another process); the wall time is reported beside it.
//
// It needs a PostgreSQL database with the schema, read from the environment:
//   ZUNFO_BENCH_PGHOST (default 127.0.0.1), ZUNFO_BENCH_PGPORT, ZUNFO_BENCH_PGDATABASE,
//   ZUNFO_BENCH_PGUSER (default postgres), ZUNFO_BENCH_PGPASSWORD.
// Its rows use company and keys 930000 and are removed at the end.
#include "core/uDm.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "support/TestPKI.h"

#include "BenchBanco.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zunfo;

namespace {

// One number is the company, the sale, its closing, the unit and the payment form at once, so
// limpa can end each DELETE with the same value. Products take the keys just above it, 930001 to
// 930020.
constexpr int kBase = 930000;
// Tied to the amounts in prepara: 20 lines of 2.5 make the 50 stored in the sale, its closing and
// its payment. Changing the count means changing those too.
constexpr int kItens = 20;

bool exec(const QString& sql) { return bench::ExecutaBench("bench_nfce", sql); }

// A station without an ini file or company lookup: the base class gets its settings from the
// Config map, keyed "SECTION/KEY", and its issuer from Empresa. Configura must fill both before
// Monta runs.
class Estacao : public TdmNFCeDados {
public:
    Estacao() : TdmNFCeDados(QStringLiteral("bench_nfce")) {}
    QMap<QString, QString> Config;
    TEmpresa Empresa;
    // The default answers only for an absent key; a value that is present but not a number gives
    // 0.
    int LeInteger(const QString& s, const QString& c, int p) override {
        const auto it = Config.constFind(s + QLatin1Char('/') + c);
        return it == Config.cend() ? p : it->toInt();
    }
    QString LeString(const QString& s, const QString& c, const QString& p) override {
        return Config.value(s + QLatin1Char('/') + c, p);
    }
    // Only the text "1" is true; a present "true" or "S" reads as false, whatever the default.
    bool LeBoolean(const QString& s, const QString& c, bool p) override {
        const auto it = Config.constFind(s + QLatin1Char('/') + c);
        return it == Config.cend() ? p : *it == QLatin1String("1");
    }
    // Written values are seen by later reads of the same object and are gone with it.
    void GravaString(const QString& s, const QString& c, const QString& v) override { Config[s + QLatin1Char('/') + c] = v; }
    QString LeSegredo(const QString& s, const QString& c) override { return Config.value(s + QLatin1Char('/') + c); }
    bool IsPreencheTagsRTC() override { return false; }
    TEmpresa DadosEmpresa() override { return Empresa; }
    // No city is looked up; the issuer's code is set directly in Configura.
    int doConsultaCodigoIBGE(const QString&) override { return 0; }
    // Conversion and every step of the first attempt up to the send.
    void Monta(int venda) {
        // The conversion comes first because the next step works on the rows it makes for this
        // sale.
        doVendaToNFCe(venda, 0);
        GeraAssinaValida(QStringLiteral("Gerando NFC-e ..."), venda);
    }
};

// Each text is a table and its condition up to the value, completed with the key. The subquery
// also gets its closing parenthesis: "DELETE FROM nfce_item WHERE id_nfce IN (SELECT id FROM nfce
// WHERE venda = 930000)". Results are ignored, so one failed DELETE does not stop the others.
void limpa() {
    const QString b = QString::number(kBase);
    // The order matters: the items of the document are found through nfce, so they must go before
    // it.
    for (const char* t : {"nfce_item WHERE id_nfce IN (SELECT id FROM nfce WHERE venda = ", "nfce WHERE venda = ",
                          "encerravendaitem WHERE enc_001 = ", "encerravenda WHERE enc_001 = ", "vendaitem WHERE ven_001 = ",
                          "venda WHERE ven_001 = ", "materiais WHERE emp_001 = ", "formapgto WHERE emp_001 = ",
                          "unidades WHERE emp_001 = ", "empresas WHERE emp_001 = "})
        exec(QStringLiteral("DELETE FROM ") + QLatin1String(t) + b +
             (QLatin1String(t).contains(QLatin1String("IN (")) ? QStringLiteral(")") : QString()));
}

// Stops at the first INSERT that fails and answers false, leaving the earlier rows for the caller
// to remove.
bool prepara() {
    const QString b = QString::number(kBase);
    bool ok = exec(QStringLiteral("INSERT INTO empresas (emp_001, emp_002, crt_codigo, aliqmunicipalpadrao, aliqestadualpadrao, "
                                  "aliqfednacionalpadrao) VALUES (%1, 'BENCH', 3, 0, 0, 0)").arg(b)) &&
              exec(QStringLiteral("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (%1, %1, 'UNIDADE', 'UN')").arg(b)) &&
              exec(QStringLiteral("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, nfi_codigo) VALUES "
                                  "(%1, %1, 'DINHEIRO', 1, 1)").arg(b)) &&
              exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_009, ven_024, ven_029, b_taxa_entrega, "
                                  "valor_taxa_adicional) VALUES (%1, %1, 4, 50, 'B', 12, false, 0)").arg(b)) &&
              exec(QStringLiteral("INSERT INTO encerravenda (enc_001, emp_001, ven_001, enc_003, enc_006, enc_007) "
                                  "VALUES (%1, %1, %1, 50, 0, 0)").arg(b)) &&
              exec(QStringLiteral("INSERT INTO encerravendaitem (emp_001, enc_001, ite_001, ite_003, id_formapgto, sfi_codigo) "
                                  "VALUES (%1, %1, 1, 50, %1, 0)").arg(b));
    for (int i = 1; ok && i <= kItens; ++i)
        ok = exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, uni_001, ncm, cfop_consumidor, "
                                 "orm_codigo, cst_consumidor, cso_codigo, icms, pis_codigo_saida, pis, cof_codigo_saida, cofins) "
                                 "VALUES (%1, %2, 'PRODUTO %3', 'P%3', %2, '21069090', '5102', '0', '0', '102', '18', '1', "
                                 "'1.65', '1', '7.6')").arg(kBase + i).arg(b).arg(i)) &&
             exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, sit_001) "
                                 "VALUES (%1, %1, %2, %3, 1, 2.5, 2.5, 4)").arg(b).arg(i).arg(kBase + i));
    return ok;
}

// Benchmark functions receive only the state, so the folder reaches them here; it belongs to main
// and outlives the runs.
QTemporaryDir* g_pasta = nullptr;

void Configura(Estacao& e) {
    using test::TestPKI;
    // The settings take the certificate as a path, so it is written to disk, and closed before use
    // so that no bytes stay in the buffer. The password that packs it must be the one set in
    // SENHA_CERTIFICADO.
    QFile pfx(g_pasta->filePath(QStringLiteral("empresa.pfx")));
    pfx.open(QIODevice::WriteOnly);
    pfx.write(TestPKI::Instance().Pfx(QStringLiteral("empresa"), QString::fromLatin1(TestPKI::kSenha)));
    pfx.close();
    auto& c = e.Config;
    c[QStringLiteral("NFCE/SSL_LIB")] = QStringLiteral("1");
    c[QStringLiteral("NFCE/AMBIENTE")] = QStringLiteral("1");
    c[QStringLiteral("NFCE/CSC_HOMOLOGACAO")] = QStringLiteral("CSCTESTE123");
    c[QStringLiteral("NFCE/TOKEN_HOMOLOGACAO")] = QStringLiteral("1");
    c[QStringLiteral("NFCE/SENHA_CERTIFICADO")] = QString::fromLatin1(TestPKI::kSenha);
    c[QStringLiteral("NFCE/CERTIFICADO")] = pfx.fileName();
    // The path is fixed at compile time, so the source tree must still be there when the benchmark
    // runs.
    c[QStringLiteral("NFCE/DIRETORIO_SCHEMAS")] = QStringLiteral(ZUNFO_SOURCE_DIR "/data/Schemas/NFe");
    c[QStringLiteral("NFCE/UF_OCORRENCIA")] = QStringLiteral("PR");
    c[QStringLiteral("NFCE/VERSAO_NFE")] = QStringLiteral("4.00");
    TEmpresa& m = e.Empresa;
    m.RazaoSocial = QStringLiteral("EMPRESA TESTE LTDA");
    m.NomeFantasia = QStringLiteral("PIZZARIA TESTE");
    m.CNPJ = QString::fromLatin1(TestPKI::kCNPJ);
    m.InscricaoEstadual = QStringLiteral("9044016688");
    m.CEP = QStringLiteral("80.010-000");
    m.Logradouro = QStringLiteral("RUA XV DE NOVEMBRO");
    m.Numero = QStringLiteral("100");
    m.Bairro = QStringLiteral("CENTRO");
    m.Cidade = QStringLiteral("Curitiba");
    // Must agree with the state: codes of cities in PR begin with 41.
    m.CidadeIBGE = QStringLiteral("4106902");
    m.UF = QStringLiteral("PR");
    m.Telefone = QStringLiteral("4133330000");
    // The same value as crt_codigo in prepara; keep both equal.
    m.CRT = 3;
}

void BM_NFCeVenda20ItensAteOEnvio(benchmark::State& state) {
    // One object serves the warm run and all iterations, which is what keeps the loaded component
    // in use.
    Estacao e;
    Configura(e);
    try {
        e.Monta(kBase);  // warm: certificate, schemas, component
    } catch (const std::exception& x) {
        state.SkipWithError(x.what());
        return;
    }
    for (auto _ : state) {
        try {
            e.Monta(kBase);
        } catch (const std::exception& x) {
            // SkipWithError does not leave a range-based loop by itself, hence the break.
            state.SkipWithError(x.what());
            break;
        }
        state.PauseTiming();
        // Takes the sale's key, as Monta does, and clears its document so the next iteration
        // converts the sale anew; the pause keeps that cost out of the times.
        e.doExcluiNFCe(kBase);
        state.ResumeTiming();
    }
    // Covers the exit by break, which skips the deletion inside the loop; after a normal end it
    // only repeats the last one.
    e.doExcluiNFCe(kBase);
}
// With real time the wall clock decides how many iterations run; by CPU time alone, waits on the
// database would not count and the run would stretch.
BENCHMARK(BM_NFCeVenda20ItensAteOEnvio)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    g_pasta = &pasta;
    // The station is set up before the database is opened, and no row exists yet, so this exit
    // needs no cleanup.
    if (!bench::EstacaoBench(pasta, "BENCH") || !bench::AbreBancoBench("bench_nfce")) return 1;
    // The session must point to the company that prepara fills.
    DadosSessao().iEmp = kBase;
    // Rows left by an interrupted run would collide with the fixed keys.
    limpa();
    if (!prepara()) {
        limpa();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    limpa();
    return 0;
}
