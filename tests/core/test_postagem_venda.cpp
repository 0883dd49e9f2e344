#include "PostagemFixture.h"

#include "core/uCancelaVenda.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uMovimentaEstoque.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemVenda.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

using namespace zunfo;
using namespace zunfo::test;
using Sistema::Beans::TCaixaItem;
using Sistema::Beans::TMovimentacao;
using Sistema::Beans::TMovimentacaoItem;
using Sistema::Beans::TOrigemMovimento;

namespace {

// Every row a posting writes or changes, comparable between two runs: the movement rows in
// the order written (without their key and time), the stocks, costs and line costs.
QStringList fotografia() {
    const char* const consultas[] = {
        "SELECT id_empresa, id_material, quantidade, id_usuario, CAST(observacao AS varchar(1000)), tipo_movimento, "
        "id_venda, id_vendaitem, vinculado, valor_custo, nota, id_fornecedor, posicao_estoque "
        "FROM movimentoestoque ORDER BY id",
        "SELECT id_empresa, id_composicao, quantidade, id_usuario, observacao, tipo_movimento, id_venda, id_vendaitem, "
        "valor_custo, nota, id_fornecedor, posicao_estoque FROM movimento_estoque_composicao ORDER BY id",
        "SELECT mat_001, mat_016, mat_012, online FROM materiais ORDER BY mat_001",
        "SELECT id_composicao, estoque, valor_custo FROM composicao ORDER BY id_composicao",
        "SELECT ven_001, ite_001, valor_custo FROM vendaitem ORDER BY ven_001, ite_001",
    };
    QStringList linhas;
    for (const char* sql : consultas) {
        QSqlQuery q(TestDatabase::Connection());
        if (!q.exec(QString::fromLatin1(sql))) ADD_FAILURE() << sql;
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i)
                campos << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            linhas << campos.join(QLatin1Char('|'));
        }
    }
    return linhas;
}

// Counts the statements run on the calling thread.
class ContaInstrucoes : public IStatementObserver {
public:
    ContaInstrucoes() { SetStatementObserver(this); }
    ~ContaInstrucoes() override { SetStatementObserver(nullptr); }
    void BeforeStatement(QSqlDatabase&) override {}
    void AfterStatement(const QSqlDatabase&, const QString&, const QStringList&, const QVector<QVariant>&,
                        const QString&) override {
        ++total;
    }
    std::atomic<int> total{0};
};

// Runs the work on a thread of its own with a connection of its own as its main database, as
// another station would; the messages of what it raised come back.
QStringList emOutraEstacao(const QString& nome, const std::function<void(QStringList&)>& trabalho) {
    QStringList erros;
    std::thread t([&] {
        {
            QSqlDatabase db = TestDatabase::Connection(nome);
            SetMainDatabaseNameDaThread(nome);
            try {
                trabalho(erros);
            } catch (const Exception& e) {
                erros << e.message();
            }
            SetMainDatabaseNameDaThread(QString());
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    });
    t.join();
    return erros;
}

class PostagemVenda : public PostagemTest {
protected:
    void SetUp() override {
        PostagemTest::SetUp();
        if (IsSkipped()) return;
        cardapio();
        // A burger with an add-on of one ingredient and one product of its own sheet; a sauce
        // sold by weight, 0.5 stock units per unit, whose positions round at every movement;
        // a kit whose sheet names a product and an ingredient that are not registered.
        produto({50, "50", 1, 80, 1, 1.25, 0.75});
        produto({51, "51", 1, 10, 0.5, 0.1});
        produto({52, "52", 1, 5});
        produto({53, "53", 0, 0});
        ingrediente(508, 40, 0.35);
        ficha(50, "I", 508, 0.18);
        ficha(53, "I", 507, 0.00015);
        opcional(71, 0.8);
        fichaOpcional(71, "I", 508, 0.05);
        fichaOpcional(71, "P", 53, 1);
        ficha(52, "P", 999, 1);
        ficha(52, "I", 9999, 2);
        ficha(52, "P", 53, 0.3333);
        caixa(1);
    }

    // A closed sale of `linhas` lines cycling through pizza (with the add-on on every other
    // one), combo (two packages), burger (add-on of its own quantity) and sauce.
    void vendaGrande(int id, int linhas) {
        venda(id, 1);
        const int produtos[] = {10, 30, 50, 51};
        for (int i = 1; i <= linhas; ++i) {
            const int p = produtos[(i - 1) % 4];
            linha(id, i, p, p == 51 ? 0.0015 : 2);
            if (p == 10 && i % 2 == 1) opcionalLinha(id, i, 70, 0);
            if (p == 30) {
                pacote(id, i, 40, 1);
                pacote(id, i, 60, 2);
            }
            if (p == 50) opcionalLinha(id, i, 71, 1.5);
        }
    }
    static QList<TMovimentacaoItem> itensDe(int venda, TOrigemMovimento origem = TOrigemMovimento::tomVenda) {
        QList<TMovimentacaoItem> itens;
        QSqlQuery q(TestDatabase::Connection());
        q.exec(QStringLiteral("SELECT mat_001, ite_002::float8, ite_001 FROM vendaitem WHERE ven_001 = %1 "
                              "ORDER BY ite_001")
                   .arg(venda));
        while (q.next()) itens << saida(q.value(0).toInt(), q.value(1).toDouble(), venda, q.value(2).toInt(), origem);
        return itens;
    }

    // The rows of the items posted one statement per row, and then at once; both undone.
    // The set-based run must have been set-based (a few statements, whatever the size).
    std::pair<QStringList, QStringList> postaDosDoisModos(const QList<TMovimentacaoItem>& itens) {
        const QStringList antes = fotografia();
        Postagem::Executa(QStringLiteral("SAVEPOINT comparacao"));
        for (const TMovimentacaoItem& i : itens) doMovimentaEstoqueLinhaALinha(i);
        const QStringList umAUm = fotografia();
        Postagem::Executa(QStringLiteral("ROLLBACK TO SAVEPOINT comparacao"));
        int instrucoes = 0;
        {
            ContaInstrucoes conta;
            doMovimentaEstoque(itens);
            instrucoes = conta.total;
        }
        const QStringList conjunto = fotografia();
        Postagem::Executa(QStringLiteral("ROLLBACK TO SAVEPOINT comparacao"));
        EXPECT_NE(umAUm, antes);
        const auto operacoes = std::count_if(itens.begin(), itens.end(), [](const TMovimentacaoItem& i) {
            return i.OrigemMovimento == TOrigemMovimento::tomEstoque;
        });
        // Seven statements a run of sale lines, three a stock operation (which splits the runs).
        EXPECT_LE(instrucoes, 7 + 10 * operacoes);
        return {umAUm, conjunto};
    }

    TPostagemVenda postagem(int venda, double valor = 50) {
        TPostagemVenda p;
        p.IdVenda = venda;
        p.Estoque = itensDe(venda);
        TCaixaItem c;
        c.IdCaixa = 1;
        c.IdVenda = venda;
        c.IdFormaPagamento = 1;
        c.Valor = valor;
        c.TipoMovimentacao = QStringLiteral("E");
        c.ClassificacaoMovimento = QStringLiteral("V");
        p.Caixa << c;
        return p;
    }

    // Stock expected from the movements: what each product and ingredient had before, plus
    // every entry and minus every exit (products in stock units).
    static std::map<QString, double> estoquesPelosMovimentos(const std::map<QString, double>& iniciais) {
        std::map<QString, double> r = iniciais;
        QSqlQuery q(TestDatabase::Connection());
        q.exec(QStringLiteral(
            "SELECT 'P' || m.id_material, SUM(CASE WHEN m.tipo_movimento = 'E' THEN 1 ELSE -1 END * m.quantidade * "
            "COALESCE(p.conversao, 1))::float8 FROM movimentoestoque m JOIN materiais p ON p.mat_001 = m.id_material "
            "GROUP BY m.id_material UNION ALL "
            "SELECT 'I' || id_composicao, SUM(CASE WHEN tipo_movimento = 'E' THEN 1 ELSE -1 END * quantidade)::float8 "
            "FROM movimento_estoque_composicao GROUP BY id_composicao"));
        while (q.next()) r[q.value(0).toString()] += q.value(1).toDouble();
        return r;
    }
};

}  // namespace

TEST_F(PostagemVenda, SetBasedPostingWritesTheRowsOfTheOneByOneEngine) {
    venda(2, 1);
    linha(2, 1, 10, 4);
    opcionalLinha(2, 1, 70, 1.5);
    linha(2, 2, 51, 0.0015);
    linha(2, 3, 51, 0.0015);
    linha(2, 4, 52, 3);
    vendaGrande(3, 30);
    TMovimentacaoItem compra = saida(40, 1, 0, 0, TOrigemMovimento::tomEstoque);
    compra.TipoMovimentacao = TMovimentacao::tmvEntrada;
    compra.StrTipoMovimentacao = QStringLiteral("E");
    compra.ValorCusto = 4.5;

    struct Caso {
        const char* nome;
        QList<TMovimentacaoItem> itens;
    };
    const Caso casos[] = {
        {"pizza with add-on, combo with a doubled package row, water", itensDe(1)},
        {"add-on of its own quantity, positions rounded at every movement, unregistered sheet rows", itensDe(2)},
        {"the 30-line sale", itensDe(3)},
        {"one line", {saida(50, 1, 3, 3)}},
        {"the same line twice, and a purchase between the lines",
         {saida(30, 3, 1, 2), compra, saida(30, 3, 1, 2), saida(10, 2, 1, 1)}},
    };
    TTransacao transacao;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto [umAUm, conjunto] = postaDosDoisModos(c.itens);
        EXPECT_EQ(conjunto, umAUm);
    }
    // Their reversals, on top of the postings.
    for (int venda : {1, 2, 3}) {
        SCOPED_TRACE(venda);
        doMovimentaEstoque(itensDe(venda));
        const auto [umAUm, conjunto] = postaDosDoisModos(itensDe(venda, TOrigemMovimento::tomVendaCancelamento));
        EXPECT_EQ(conjunto, umAUm);
    }
}

TEST_F(PostagemVenda, TheWholePostingIsOneTransaction) {
    vendaGrande(3, 12);
    cliente(5);
    const auto estoques0 = estoques();
    const QStringList antes = fotografia();

    // The cash entry fails (its shift does not exist): the stock rows and line costs written
    // before it go too, and the account movement is never written.
    TPostagemVenda p = postagem(3);
    p.Caixa.first().IdCaixa = 77;
    p.ContaCliente << TMovimentoContaCliente{1, 5, 7, 20, QStringLiteral("S"), QString(), QDateTime::currentDateTime(),
                                             true, 0, false};
    EXPECT_FALSE(erroDe([&] { doPostaVenda(p); }).isEmpty());
    EXPECT_EQ(fotografia(), antes);
    EXPECT_EQ(contagem("caixaitem") + contagem("movimentocontacliente") + contagem("creceber"), 0);

    // Inside the caller's transaction, its rollback decides.
    {
        TTransacao t;
        EXPECT_EQ(doPostaVenda(postagem(3)), QList<int>{1});
    }
    EXPECT_EQ(estoques(), estoques0);

    p.Caixa.first().IdCaixa = 1;
    p.Caixa << p.Caixa.first();
    EXPECT_EQ(doPostaVenda(p), (QList<int>{1, 2}));
    EXPECT_EQ(contagem("movimentoestoque", "id_venda = 3 AND vinculado = 0"), 12);
    EXPECT_EQ(contagem("creceber", "id_venda = 3 AND id_situacao = 4 AND valor = 20"), 1);
    EXPECT_DOUBLE_EQ(numero("SELECT saldo_atual FROM clientes WHERE cli_001 = 5"), -20);
}

TEST_F(PostagemVenda, ASaleThatIsNotThereOrWasCancelledIsRefusedBeforeAnything) {
    venda(4, 2);
    linha(4, 1, 10, 1);
    const struct {
        int venda;
        const char* erro;
    } casos[] = {{4, "A venda Nº 4 está cancelada !"}, {404, "A venda Nº 404 não foi encontrada !"}};
    for (const auto& c : casos) {
        TPostagemVenda p = postagem(4);
        p.IdVenda = c.venda;
        EXPECT_EQ(erroDe([&] { doPostaVenda(p); }), QString::fromUtf8(c.erro));
    }
    EXPECT_EQ(contagem("movimentoestoque") + contagem("caixaitem"), 0);
}

TEST_F(PostagemVenda, APostingCutOffInTheMiddleLeavesNothingOfTheSale) {
    vendaGrande(3, 8);
    const QStringList antes = fotografia();
    // Another station holds the shift's numbering: the posting stops there, after writing its
    // stock rows, until its connection is cut.
    QSqlDatabase outra = TestDatabase::Connection(QStringLiteral("segura_caixa"));
    QSqlQuery segura(outra);
    ASSERT_TRUE(outra.transaction());
    ASSERT_TRUE(segura.exec("SELECT 1 FROM caixa WHERE id_caixa = 1 FOR NO KEY UPDATE"));

    std::atomic<int> pid{0};
    std::atomic<bool> cortada{false};
    std::thread corta([&] {
        emOutraEstacao(QStringLiteral("vigia"), [&](QStringList&) {
            for (int i = 0; i < 3000; ++i) {
                const int p = pid.load();
                if (p > 0 && TestDatabase::Scalar(QStringLiteral("SELECT count(1) FROM pg_stat_activity "
                                                                  "WHERE pid = %1 AND wait_event_type = 'Lock'")
                                                      .arg(p),
                                                  QStringLiteral("vigia"))
                                     .toInt() == 1) {
                    cortada = TestDatabase::Scalar(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(p),
                                                   QStringLiteral("vigia"))
                                  .toBool();
                    return;
                }
                QThread::msleep(10);
            }
        });
    });
    const TPostagemVenda p = postagem(3);
    const QStringList erros = emOutraEstacao(QStringLiteral("estacao_cortada"), [&](QStringList&) {
        // Should the cut never come, the wait ends anyway and the test fails below.
        Postagem::Executa(QStringLiteral("SET lock_timeout = '60s'"));
        pid = Postagem::Valor(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        doPostaVenda(p);
    });
    corta.join();
    outra.rollback();
    outra.close();

    EXPECT_TRUE(cortada);
    ASSERT_EQ(erros.size(), 1) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fotografia(), antes);
    EXPECT_EQ(contagem("caixaitem"), 0);
}

TEST_F(PostagemVenda, TwoStationsPostingAndCancellingTheSameProductsNeverDeadlock) {
    constexpr int kVendas = 40;
    // Station B's sales are posted already; station A's wait for their closing. Both carry the
    // same products, in a different order on every other sale.
    for (int v = 1; v <= 2 * kVendas; ++v) {
        const int id = 100 + v;
        venda(id, 1);
        const int produtos[] = {10, 30, 50, 51};
        for (int i = 1; i <= 4; ++i) {
            const int p = produtos[v % 2 == 0 ? i - 1 : 4 - i];
            linha(id, i, p, p == 51 ? 0.5 : 1);
            if (p == 10) opcionalLinha(id, i, 70, 0);
            if (p == 30) pacote(id, i, 40, 1);
        }
    }
    const auto iniciais = estoques();
    for (int v = kVendas + 1; v <= 2 * kVendas; ++v) doPostaVenda(postagem(100 + v));
    QList<TPostagemVenda> postagensA;
    for (int v = 1; v <= kVendas; ++v) postagensA << postagem(100 + v);
    dialogs.AllowNotices();

    QStringList errosA, errosB;
    std::atomic<int> prontas{0};
    auto juntas = [&] {
        ++prontas;
        while (prontas.load() < 2) std::this_thread::yield();
    };
    std::thread a([&] {
        errosA = emOutraEstacao(QStringLiteral("estacao_a"), [&](QStringList& erros) {
            juntas();
            for (const TPostagemVenda& p : std::as_const(postagensA)) {
                const QString e = erroDe([&] { doPostaVenda(p); });
                if (!e.isEmpty()) erros << e;
            }
        });
    });
    std::thread b([&] {
        errosB = emOutraEstacao(QStringLiteral("estacao_b"), [&](QStringList& erros) {
            juntas();
            for (int v = kVendas + 1; v <= 2 * kVendas; ++v) {
                const QString e = erroDe([&] {
                    if (!doCancelaVenda(100 + v, 3, 0, QStringLiteral("teste"), true, true, true))
                        throw Exception(QStringLiteral("recusada"));
                });
                if (!e.isEmpty()) erros << e;
            }
        });
    });
    a.join();
    b.join();

    EXPECT_TRUE(errosA.isEmpty()) << errosA.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errosB.isEmpty()) << errosB.join(QLatin1Char('\n')).toStdString();
    // Every sale posted or cancelled once.
    EXPECT_EQ(contagem("movimentoestoque", "vinculado = 0 AND tipo_movimento = 'S'"), 2 * kVendas * 4);
    EXPECT_EQ(contagem("movimentoestoque", "vinculado = 0 AND tipo_movimento = 'E'"), kVendas * 4);
    EXPECT_EQ(contagem("venda", "sit_001 = 2"), kVendas);
    EXPECT_EQ(contagem("caixaitem", "classificacao = 'V'"), 2 * kVendas);
    EXPECT_EQ(contagem("caixaitem", "classificacao = 'E'"), kVendas);
    // The shift's entries are numbered 1 to n without a gap or a repeat.
    EXPECT_EQ(numero("SELECT count(DISTINCT item) FROM caixaitem WHERE id_caixa = 1"), 3 * kVendas);
    EXPECT_EQ(numero("SELECT max(item) FROM caixaitem WHERE id_caixa = 1"), 3 * kVendas);
    // Stock is what the movements say.
    const auto esperados = estoquesPelosMovimentos(iniciais);
    const auto finais = estoques();
    for (const auto& [chave, valor] : finais) EXPECT_NEAR(valor, esperados.at(chave), 1e-9) << chave.toStdString();
}
