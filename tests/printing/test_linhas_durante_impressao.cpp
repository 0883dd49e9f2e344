// A line another station adds while a kitchen print of its sale is running, in every kitchen
// path (the print queue's production orders and tickets, the waiters' app loop, the report
// template prints and their mobile pass): the print marks only the lines it put on paper, so
// the new line is still waiting afterwards and the next print carries it, once. The other
// station runs on a thread of its own with a connection of its own, and the test holds the
// print at the moment between its job and its marks until that station is waiting on the sale.
#include "ServicoFixture.h"

#include "core/uFuncoesDB.h"
#include "core/uLancamentoVenda.h"
#include "core/uServicosMenu.h"
#include "printing/uImpressao.h"
#include "printing/uImpressaoCozinhaGrafica.h"
#include "support/SpoolerFalso.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <functional>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// What the other station does to sale 100 while the print holds it.
using TAcaoEstacao = std::function<void(QSqlDatabase)>;

TNovoItemVenda linhaDe(int produto, double qtde) {
    TNovoItemVenda i;
    i.IdProduto = produto;
    i.Quantidade = qtde;
    i.ValorUnitario = 10;
    i.ValorTotal = 10 * qtde;
    i.CodigoImpressora = 2;
    i.IdGarcom = 7;
    return i;
}

// A line through the routine every sale screen uses.
TAcaoEstacao lanca(int produto, double qtde, bool agrupa) {
    return [=](QSqlDatabase db) {
        TOpcoesLancamento o;
        o.AgrupaItemIgual = agrupa;
        TLancamentoVenda::doAdicionaItemVenda(100, linhaDe(produto, qtde), o, db);
    };
}

// A line the waiters' app sends: added through the routine and handed to the app's print loop
// in one transaction, as the micro-terminals do.
TAcaoEstacao lancaPeloApp(int produto) {
    return [=](QSqlDatabase db) {
        TTransacao t(db);
        TNovoItemVenda i = linhaDe(produto, 1);
        i.OrigemPedido = QStringLiteral("M");
        TLancamentoVenda::doAdicionaItemVenda(100, i, {}, db);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("UPDATE vendaitem SET mobile_impressao = 'S' WHERE ven_001 = 100 AND emp_001 = 1 "
                                   "AND origem_pedido = 'M' AND ite_008 = 'N'")))
            ADD_FAILURE() << q.lastError().text().toStdString();
        t.Commit();
    };
}

// A line written by a plain INSERT, as a writer of its own would.
TAcaoEstacao insere(int produto) {
    return [=](QSqlDatabase db) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, ite_013, "
                                   "ite_008, ite_011, gar_001, sit_001, data_cadastro, origem_pedido, mobile_impressao) "
                                   "VALUES (1, 100, 9, %1, 1, 10, 10, 2, 'N', 'S', 7, 4, '2025-08-01 19:40', 'M', 'S')")
                        .arg(produto)))
            ADD_FAILURE() << q.lastError().text().toStdString();
    };
}

// The line of SUCO already printed is sent to the kitchen again from the table board: its row
// alone changes, so nothing waits for the print.
TAcaoEstacao reenvia() {
    return [](QSqlDatabase db) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("UPDATE vendaitem SET ite_008 = 'N', ite_011 = 'S' WHERE ven_001 = 100 AND emp_001 = 1 "
                                   "AND ite_001 = 2")))
            ADD_FAILURE() << q.lastError().text().toStdString();
    };
}

struct Caso {
    const char* nome;
    TAcaoEstacao acao;
    const char* produto;  // what the next print lists
    double quantidade;    // of the sale's lines of that product still waiting after the first print
    bool app;             // a line of the waiters' app, which the app's loops print too
    bool espera;          // the other station waits for the print to end
};

const Caso kCasos[] = {
    {"a new line of another product", lanca(2, 1, false), "SUCO LARANJA", 1, false, true},
    {"an equal line, merged when the sale allows", lanca(1, 2, true), "X-BURGUER", 2, false, true},
    {"a product with a ticket", lanca(5, 1, false), "PASTEL", 1, false, true},
    {"a line from the waiters' app", lancaPeloApp(2), "SUCO LARANJA", 1, true, true},
    {"a line written by a plain INSERT", insere(2), "SUCO LARANJA", 1, true, true},
    {"a printed line of the same printer sent again", reenvia(), "SUCO LARANJA", 1, true, false},
};

class LinhasDuranteImpressao : public ServicoImpressaoTest {
public:
    void SetUp() override {
        ServicoImpressaoTest::SetUp();
        TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional", "vendaitem_pacote", "materiais", "materiais_ticket",
                                "usuarios", "mesa", "log_impressao"});
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'ANA', 'ana')");
        TestDatabase::Exec("INSERT INTO mesa (mes_001, emp_001, mes_002) VALUES (10, 1, 'MESA 10')");
        TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, imprime_revisao, imprime_delivery) VALUES "
                           "(1, 1, 'X-BURGUER', '1', 0, true), (2, 1, 'SUCO LARANJA', '2', 0, true), "
                           "(5, 1, 'PASTEL', '5', 0, true)");
        TestDatabase::Exec("INSERT INTO materiais_ticket (id_produto, texto, codigo_impressora, id_empresa) VALUES (5, 'VALE PASTEL', 4, 1)");
    }
    void TearDown() override {
        TImpressaoEscPos::GanchoProducao() = {};
        TImpressaoCozinhaGrafica::GanchoAntesDaMarca = nullptr;
        ServicoImpressaoTest::TearDown();
    }

    // Sale 100 at table 10 with one line of X-BURGUER for the kitchen (code 2), from the app,
    // and a line of SUCO of the same printer printed before.
    void vendaComUmaLinha() {
        TestDatabase::Truncate({"venda", "vendaitem", "fila_impressao", "log_impressao"});
        vendaTeste(100);
        itemTeste(100, 1, 1, 2, QStringLiteral("origem_pedido = 'M', mobile_impressao = 'S'"));
        itemTeste(100, 2, 2, 2, QStringLiteral("origem_pedido = 'M', mobile_impressao = 'S', ite_008 = 'S', ite_011 = 'N'"));
    }

    // Starts the other station at the first call and returns once it waits on a lock or has
    // done its work: the print has stored its job and not yet marked its lines.
    std::function<void(int)> segura(const TAcaoEstacao& acao) {
        return [this, acao](int) {
            if (m_estacao) return;
            m_estacao = QThread::create([acao] {
                {
                    QSqlDatabase db = TestDatabase::Connection(QStringLiteral("outra_estacao"));
                    try {
                        acao(db);
                    } catch (const Exception& e) {
                        ADD_FAILURE() << e.message().toStdString();
                    }
                    db.close();
                }
                QSqlDatabase::removeDatabase(QStringLiteral("outra_estacao"));
            });
            m_estacao->start();
            QElapsedTimer espera;
            espera.start();
            // Asked on a connection of its own: the print's transaction sees the activity as it
            // was when it began.
            while (!m_esperou && !m_estacao->isFinished() && espera.elapsed() < 10000) {
                m_esperou = TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                                                "current_database() AND wait_event_type = 'Lock'"),
                                                 QStringLiteral("observador"))
                                .toInt() > 0;
                if (!m_esperou) QThread::msleep(5);
            }
        };
    }
    // After the print: the other station ends its work; whether the print had held it.
    void liberaEstacao(bool aEspera) {
        ASSERT_NE(m_estacao, nullptr) << "the print never reached its marks";
        m_estacao->wait();
        delete m_estacao;
        m_estacao = nullptr;
        EXPECT_EQ(m_esperou, aEspera) << "the other station waited for the print, or did not";
        m_esperou = false;
    }

    // The sale's lines of a product that are still waiting for the kitchen, and their quantity.
    static double aguardando(const char* produto) {
        return valor(QStringLiteral("SELECT COALESCE(sum(i.ite_002), 0) FROM vendaitem i JOIN materiais m ON m.mat_001 = i.mat_001 "
                                    "AND m.emp_001 = i.emp_001 WHERE i.ven_001 = 100 AND i.ite_008 = 'N' AND i.ite_011 = 'S' "
                                    "AND m.mat_003 = '%1'")
                         .arg(QLatin1String(produto)))
            .toDouble();
    }
    static QStringList conteudos(int desde) {
        QStringList r;
        QSqlQuery q(TestDatabase::Connection());
        q.exec(QStringLiteral("SELECT conteudo FROM fila_impressao WHERE id > %1 ORDER BY id").arg(desde));
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    static int ultimoTrabalho() { return valor("SELECT COALESCE(max(id), 0) FROM fila_impressao").toInt(); }

    // The queue's prints: the first run holds the other station, the second lists its line.
    void filaDeImpressao(const Caso& c, const std::function<void()>& imprime) {
        vendaComUmaLinha();
        TImpressaoEscPos::GanchoProducao() = segura(c.acao);
        imprime();
        liberaEstacao(c.espera);
        TImpressaoEscPos::GanchoProducao() = {};
        const QStringList primeira = conteudos(0);
        ASSERT_FALSE(primeira.isEmpty());
        for (const QString& t : primeira) EXPECT_FALSE(t.contains(QLatin1String("SUCO")) || t.contains(QLatin1String("PASTEL")));
        EXPECT_EQ(valor("SELECT ite_008 || ite_011 FROM vendaitem WHERE ven_001 = 100 AND ite_001 = 1").toString(), "SN");
        EXPECT_DOUBLE_EQ(aguardando(c.produto), c.quantidade);

        const int antes = ultimoTrabalho();
        imprime();
        const QStringList segunda = conteudos(antes);
        ASSERT_FALSE(segunda.isEmpty());
        const QString tudo = segunda.join(QLatin1Char('\n'));
        EXPECT_TRUE(tudo.contains(QLatin1String(c.produto))) << tudo.toStdString();
        // The first line is not printed again: the burger there is the new quantity alone.
        const bool mesmoProduto = QLatin1String(c.produto) == QLatin1String("X-BURGUER");
        EXPECT_EQ(tudo.contains(QLatin1String("X-BURGUER")), mesmoProduto) << tudo.toStdString();
        if (mesmoProduto) {
            EXPECT_TRUE(tudo.contains(QStringLiteral("%1x X-BURGUER").arg(c.quantidade))) << tudo.toStdString();
        }
        if (QLatin1String(c.produto) == QLatin1String("PASTEL")) {
            EXPECT_TRUE(tudo.contains(QLatin1String("VALE PASTEL"))) << "the ticket of the new line";
        }
        EXPECT_DOUBLE_EQ(aguardando(c.produto), 0);
        EXPECT_EQ(valor("SELECT count(*) FROM vendaitem WHERE ven_001 = 100 AND ite_008 = 'N'").toInt(), 0);
        const int depois = ultimoTrabalho();
        imprime();
        EXPECT_EQ(ultimoTrabalho(), depois) << "nothing is left to print";
    }

    QThread* m_estacao = nullptr;
    bool m_esperou = false;
};

TEST_F(LinhasDuranteImpressao, QueuePrintsMarkTheirOwnLinesAndTheNextPrintCarriesTheNewOne) {
    for (auto [codigo, nome] : {std::pair{2, "COZINHA"}, {4, "TICKETS"}})
        impressora(codigo, QLatin1String(nome), QString::fromLatin1(kEstacao));
    modulo->FDadosEmpresa.ModoEscpos = true;
    const std::tuple<const char*, bool, std::function<void()>> caminhos[] = {
        {"send to the kitchen", false, [] { TImpressaoEscPos::New()->DoImprimePedidoProducao(100); }},
        {"waiters' app loop", true, [] { TImpressaoEscPos::New()->DoProcessaFilaMobile(); }},
    };
    for (const auto& [caminho, soApp, imprime] : caminhos) {
        for (const Caso& c : kCasos) {
            if (soApp && !c.app) continue;
            SCOPED_TRACE(std::string(caminho) + ": " + c.nome);
            filaDeImpressao(c, imprime);
        }
    }
}

TEST_F(LinhasDuranteImpressao, TemplatePrintsMarkTheirOwnLinesAndTheNextPrintCarriesTheNewOne) {
    for (auto [codigo, nome, fila] : {std::tuple{2, "COZINHA", "Cozinha_PDF"}, {4, "TICKETS", "Ticket_PDF"}})
        impressora(codigo, QLatin1String(nome), QString::fromLatin1(kEstacao), QString(),
                   QStringLiteral("impressora = '%1'").arg(QLatin1String(fila)));
    modulo->FDadosEmpresa.ModoEscpos = false;
    const std::tuple<const char*, bool, std::function<void()>> caminhos[] = {
        {"send to the kitchen", false, [] { TImpressaoCozinhaGrafica::ImprimePedido(false, 100); }},
        {"waiters' app pass", true, [] { TImpressaoCozinhaGrafica::ImprimePedidoMobile(); }},
    };
    for (const auto& [caminho, soApp, imprime] : caminhos) {
        for (const Caso& c : kCasos) {
            if (soApp && !c.app) continue;
            SCOPED_TRACE(std::string(caminho) + ": " + c.nome);
            SpoolerFalso spooler({QStringLiteral("Cozinha_PDF"), QStringLiteral("Ticket_PDF")}, QStringLiteral("Cozinha_PDF"));
            vendaComUmaLinha();
            TServicosMenu::LimpaImpressoes();
            TImpressaoCozinhaGrafica::GanchoAntesDaMarca = segura(c.acao);
            imprime();
            liberaEstacao(c.espera);
            TImpressaoCozinhaGrafica::GanchoAntesDaMarca = nullptr;
            ASSERT_TRUE(spooler.EsperarTrabalhos(1));
            const int primeira = int(spooler.Trabalhos().size());
            EXPECT_EQ(primeira, 1);
            const QString texto1 = TextoPdf(spooler.Trabalhos().first().dados, QStringLiteral("durante_1"));
            EXPECT_TRUE(texto1.contains(QLatin1String("1x X-BURGUER"))) << texto1.toStdString();
            EXPECT_EQ(valor("SELECT ite_008 || ite_011 FROM vendaitem WHERE ven_001 = 100 AND ite_001 = 1").toString(), "SN");
            EXPECT_DOUBLE_EQ(aguardando(c.produto), c.quantidade);

            TServicosMenu::LimpaImpressoes();
            imprime();
            const bool ticket = QLatin1String(c.produto) == QLatin1String("PASTEL");
            ASSERT_TRUE(spooler.EsperarTrabalhos(primeira + (ticket ? 2 : 1)));
            QString texto2;
            for (int i = primeira; i < spooler.Trabalhos().size(); ++i)
                texto2 += TextoPdf(spooler.Trabalhos()[i].dados, QStringLiteral("durante_%1").arg(i + 1)) + QLatin1Char('\n');
            EXPECT_TRUE(texto2.contains(QLatin1String(c.produto))) << texto2.toStdString();
            const bool mesmoProduto = QLatin1String(c.produto) == QLatin1String("X-BURGUER");
            EXPECT_EQ(texto2.contains(QLatin1String("X-BURGUER")), mesmoProduto) << texto2.toStdString();
            if (mesmoProduto) {
                EXPECT_TRUE(texto2.contains(QStringLiteral("%1x X-BURGUER").arg(c.quantidade))) << texto2.toStdString();
            }
            if (ticket) {
                EXPECT_TRUE(texto2.contains(QLatin1String("VALE PASTEL"))) << texto2.toStdString();
            }
            EXPECT_EQ(valor("SELECT count(*) FROM vendaitem WHERE ven_001 = 100 AND ite_008 = 'N'").toInt(), 0);
            EXPECT_TRUE(dialogs.Modal().isEmpty());
        }
    }
}

}  // namespace
