// Document numbers: one sequence per environment and series, the floor, and stations at once.
#include "NFCeFixture.h"

#include "core/uMainDatabase.h"

#include <QSqlQuery>
#include <QThread>
#include <atomic>

namespace zunfo::test {
namespace {

// Checks which number a conversion gives a new document: rows are planted in nfce, settings go
// into the station's Config, doVendaToNFCe converts a closed sale, and SQL reads back what was
// stored. The sequence is kept per series and environment and shared by the registers. The floor
// counts just when NFCE/SERIE_INICIAL names the series in use. Rows and settings must be in place
// before the conversion, which is the step that takes the number.
class Numeracao : public NFCeTest {
protected:
    static void existente(int numero, int serie, int ambiente = 0, int pdv = 1) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO nfce (id_empresa, venda, pdv, serie, numero, ambiente, situacao) "
                                          "VALUES (1, 999, %1, %2, %3, %4, 'Autorizada')")
                               .arg(pdv)
                               .arg(serie)
                               .arg(numero)
                               .arg(ambiente));
    }
    // Closed sales 1..n of one line of product 1.
    void vendasDeUmItem(int n) {
        for (int v = 1; v <= n; ++v) {
            VendaFechada f;
            f.id = v;
            f.linhas = {{1, QStringLiteral("1"), QStringLiteral("10")}};
            fecha(f);
        }
    }
};

// The expected number is the series' highest plus one, or the floor when that is larger: with 600
// stored and a floor of 500 it is 601, with 10 stored it is 500 and not 11. Rows of series 2 do
// not count for series 1, hence 4 after {3, 1} and {90, 2}.
TEST_F(Numeracao, PisoDaSerie) {
    const struct {
        const char* nome;
        int serie, serieInicial, numeroInicial;
        std::vector<std::pair<int, int>> existentes;  // (numero, serie)
        int esperado;
    } casos[] = {
        {"primeira_da_serie_com_piso", 2, 2, 500, {}, 500},
        {"piso_de_outra_serie", 2, 1, 500, {}, 1},
        {"maximo_passou_o_piso", 2, 2, 500, {{600, 2}}, 601},
        {"sem_piso", 1, 0, 0, {{3, 1}, {90, 2}}, 4},
        {"so_numero_inicial_sem_serie", 1, 0, 500, {}, 1},
        {"maximo_abaixo_do_piso", 2, 2, 500, {{10, 2}}, 500},
    };
    produto({1});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Documents of an earlier case would shift the maximum: the third case leaves 601 in
        // series 2, and the last one would then get 602 in place of 500.
        TestDatabase::Exec(QStringLiteral("DELETE FROM nfce_item"));
        TestDatabase::Exec(QStringLiteral("DELETE FROM nfce"));
        for (const auto& [n, s] : c.existentes) existente(n, s);
        estacao->Config = {{QStringLiteral("NFCE/SERIE"), QString::number(c.serie)},
                           {QStringLiteral("NFCE/SERIE_INICIAL"), QString::number(c.serieInicial)},
                           {QStringLiteral("NFCE/NUMERO_INICIAL"), QString::number(c.numeroInicial)}};
        // A conversion takes the number the sequence gives.
        TestDatabase::Truncate({"venda", "vendaitem", "encerravenda", "encerravendaitem"});
        // Each case converts sale 1 again, so its earlier rows have to be gone before it is closed
        // anew.
        vendasDeUmItem(1);
        estacao->doVendaToNFCe(1, 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT numero FROM nfce WHERE venda = 1 AND serie = %1").arg(c.serie)), c.esperado);
    }
}

TEST_F(Numeracao, PisoEntaoSeguinteNaConversao) {
    produto({1});
    vendasDeUmItem(2);
    estacao->Config = {{QStringLiteral("NFCE/SERIE"), QStringLiteral("2")},
                       {QStringLiteral("NFCE/SERIE_INICIAL"), QStringLiteral("2")},
                       {QStringLiteral("NFCE/NUMERO_INICIAL"), QStringLiteral("500")},
                       {QStringLiteral("NFCE/AMBIENTE"), QStringLiteral("1")},
                       {QStringLiteral("NFCE/NUMERO_CAIXA"), QStringLiteral("3")}};
    // No document exists yet, so the first conversion takes the floor, 500; the second finds 500
    // stored and takes 501.
    estacao->doVendaToNFCe(1, 0);
    estacao->doVendaToNFCe(2, 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(numero || '/' || serie || '/' || ambiente || '/' || pdv, ',' "
                                   "ORDER BY id) FROM nfce"))
                  .toString(),
              QStringLiteral("500/2/1/3,501/2/1/3"));
    EXPECT_EQ(estacao->doUltimaNFCe(2), 501);
    EXPECT_EQ(estacao->doUltimaNFCe(1), 0);
}

// Register 2 continues after register 1's number 5 and gets 6. Once the environment is 1 the
// maximum there is 7, so the next sale gets 8, unaffected by the 5 and the 6.
TEST_F(Numeracao, CaixasDaMesmaSerieNaoRepetemNumero) {
    existente(5, 1, 0, 1);
    existente(7, 1, 1, 1);  // homologation keeps its own sequence
    produto({1});
    vendasDeUmItem(2);
    estacao->Config = {{QStringLiteral("NFCE/NUMERO_CAIXA"), QStringLiteral("2")}};
    estacao->doVendaToNFCe(1, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT numero FROM nfce WHERE venda = 1")), 6);
    estacao->Config[QStringLiteral("NFCE/AMBIENTE")] = QStringLiteral("1");
    estacao->doVendaToNFCe(2, 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT numero FROM nfce WHERE venda = 2")), 8);
    // The database refuses a number taken twice.
    EXPECT_FALSE(QSqlQuery(db).exec(QStringLiteral(
        "INSERT INTO nfce (id_empresa, venda, pdv, serie, numero, ambiente) VALUES (1, 1, 9, 1, 5, 0)")));
}

TEST_F(Numeracao, DuasEstacoesAoMesmoTempoNumeramSemRepetir) {
    constexpr int kPorEstacao = 200;
    TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, uni_001, ncm, cfop_consumidor, "
                                      "orm_codigo, cst_consumidor, icms, pis_codigo_saida, pis, cof_codigo_saida, cofins) "
                                      "VALUES (1, 1, 'PRODUTO', 1, '21069090', '5102', 0, 0, 18, 1, 1.65, 1, 7.6)"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_009, ven_024, ven_029) "
                                      "SELECT g, 1, 4, 10, 'B', g FROM generate_series(1, %1) g").arg(2 * kPorEstacao));
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, "
                                      "ite_005, sit_001) SELECT 1, g, 1, 1, 1, 10, 10, 4 FROM generate_series(1, %1) g")
                           .arg(2 * kPorEstacao));
    TestDatabase::Exec(QStringLiteral("INSERT INTO encerravenda (enc_001, emp_001, ven_001, enc_003) "
                                      "SELECT g, 1, g, 10 FROM generate_series(1, %1) g").arg(2 * kPorEstacao));
    TestDatabase::Exec(QStringLiteral("INSERT INTO encerravendaitem (emp_001, enc_001, ite_001, ite_003, id_formapgto, "
                                      "sfi_codigo) SELECT 1, g, 1, 10, 1, 0 FROM generate_series(1, %1) g")
                           .arg(2 * kPorEstacao));

    // Counts failures of both threads. Just the thread that raises it from 0 writes primeiraFalha,
    // so the text has one writer, and the main thread reads it after both waits.
    std::atomic<int> falhas{0};
    QString primeiraFalha;
    auto estacaoEmThread = [&](int caixa, int primeira) {
        return QThread::create([&, caixa, primeira] {
            const QString nome = QStringLiteral("nfce_caixa_%1").arg(caixa);
            {
                // Opened inside the thread that uses it, since Qt allows a QSqlDatabase only in
                // the thread that created it.
                QSqlDatabase principal = TestDatabase::Connection(nome);
                TMainDatabaseDaThread guarda(nome);
                EstacaoNFCe e(nome + QStringLiteral("_propria"));
                e.Config[QStringLiteral("NFCE/NUMERO_CAIXA")] = QString::number(caixa);
                for (int v = primeira; v < primeira + kPorEstacao; ++v) {
                    try {
                        e.doVendaToNFCe(v, 0);
                    } catch (const Exception& ex) {
                        // Caught here because an exception leaving the thread's function would end
                        // the program; the loop goes on with the next sale.
                        if (falhas++ == 0) primeiraFalha = ex.message();
                    }
                }
            }
            // The block above has destroyed its handle by now; Qt warns when a connection is
            // removed while still in use.
            QSqlDatabase::removeDatabase(nome);
        });
    };
    // Station 1 converts sales 1 to 200 and station 2 sales 201 to 400, so they compete for
    // numbers and not for sales.
    QThread* a = estacaoEmThread(1, 1);
    QThread* b = estacaoEmThread(2, 1 + kPorEstacao);
    a->start();
    b->start();
    a->wait();
    b->wait();
    delete a;
    delete b;
    EXPECT_EQ(falhas.load(), 0) << primeiraFalha.toStdString();
    // 400 distinct numbers with a maximum of 400 mean 1 to 400 without repeat or hole, as the
    // sequence starts at 1.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT numero) FROM nfce")), 2 * kPorEstacao);
    EXPECT_EQ(conta(QStringLiteral("SELECT MAX(numero) FROM nfce")), 2 * kPorEstacao);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT pdv) FROM nfce")), 2);
}

}  // namespace
}  // namespace zunfo::test
