// Products against the real database: the values a new product starts with (its code and the
// tax-reform rates of the day), code and bar-code uniqueness across companies, the cost of
// the technical sheet, deletion with its schedule or refused while rows use the product, the
// size names, and two stations saving new products at once.
#include "CatalogoFixture.h"

#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "registry/forms/uDetalheProduto.h"
#include "registry/uCadastroProduto.h"
#include "ui/uQueryTela.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

using namespace zunfo;
using namespace zunfo::registry;
using test::TestDatabase;

namespace {

// The tests rely on the one product the base fixture leaves in company 1: key 1, code 10, PIZZA
// CALABRESA, with a bar code.
class CadastroProduto : public test::CatalogoFixture {};

// The rates depend on the day passed to Novo, not on the clock, so the test can check both sides
// of the change: 0.1 and 0.9 still hold on 31 December 2026, and both are 0 from 1 January 2027.
TEST_F(CadastroProduto, NovoProdutoComOsPadroesEAsTaxasDaReformaPorAno) {
    const struct {
        QDate dia;
        double mun, uf, cbs;
    } anos[] = {{QDate(2025, 6, 1), 0, 0.1, 0.9}, {QDate(2026, 12, 31), 0, 0.1, 0.9}, {QDate(2027, 1, 1), 0, 0, 0},
                {QDate(2031, 3, 3), 0, 0, 0}};
    for (const auto& a : anos) {
        SCOPED_TRACE(a.dia.toString(Qt::ISODate).toStdString());
        const QVariantMap v = TCadastroProduto::Novo(a.dia);
        EXPECT_DOUBLE_EQ(v.value("ref_aliq_ibs_mun").toDouble(), a.mun);
        EXPECT_DOUBLE_EQ(v.value("ref_aliq_ibs_uf").toDouble(), a.uf);
        EXPECT_DOUBLE_EQ(v.value("ref_aliq_cbs").toDouble(), a.cbs);
    }
    const QVariantMap v = TCadastroProduto::Novo(QDate(2026, 1, 1));
    // One more than the code 10 of the fixture's product.
    EXPECT_EQ(v.value("mat_004").toString(), "11");
    // The key is a placeholder until the product is saved; the two stations further down post -1
    // and read back the real key.
    EXPECT_EQ(v.value("mat_001").toInt(), -1);
    EXPECT_EQ(v.value("emp_001").toInt(), 1);
    EXPECT_EQ(v.value("usu_001_1").toInt(), 1);
    EXPECT_TRUE(v.value("dat_001_1").toDateTime().isValid());
    EXPECT_EQ(v.value("tamanho_padrao").toString(), "M");
    EXPECT_EQ(v.value("tipo_producao").toString(), "P");
    EXPECT_EQ(v.value("mat_021").toInt(), -1);
    EXPECT_EQ(v.value("sit_001").toInt(), 4);
    EXPECT_EQ(v.value("mtp_001").toInt(), 1);
    EXPECT_DOUBLE_EQ(v.value("conversao").toDouble(), 1);
    for (const char* c : {"status_integracao", "exporta_integracao", "imprime_delivery", "exporta_integracao_cardapio"})
        EXPECT_TRUE(v.value(c).toBool()) << c;
    for (const char* c : {"fracionado", "b_venda_tamanho", "b_peso_balanca", "imagem_online", "disponibilidade_por_dia"})
        EXPECT_FALSE(v.value(c).toBool()) << c;
    for (const char* c : {"imprime_vale_produto", "imprime_revisao", "exibe_totem"}) EXPECT_EQ(v.value(c).toInt(), 1) << c;
    for (const char* c : {"mat_008", "mat_012", "mat_016", "mat_018", "valor_tam_m_delivery", "rodizio"})
        EXPECT_DOUBLE_EQ(v.value(c).toDouble(), 0) << c;
}

// The next code is the highest number among the existing codes plus one, where a code's number is
// all its digits joined. "B-2-0" gives 20, which beats 10 and 7, so the next is 21.
TEST_F(CadastroProduto, ProximoCodigoDoNovoProduto) {
    const struct {
        const char* nome;
        // In the last but one case the first code has eleven characters and is left out, while
        // "PIZZA 10" counts as 10 and gives 11.
        QStringList codigos;  // "*" in front: a default product
        const char* esperado;
    } casos[] = {
        {"digits of every code", {"10", "PIZZA 7", "B-2-0"}, "21"},
        {"codes without digits left out", {"ABC", "5"}, "6"},
        {"default products skipped", {"*900", "12"}, "13"},
        {"ten digits: only codes of up to ten characters", {"12345678901", "PIZZA 10"}, "11"},
        {"no product yet", {}, "1"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        // Removes the fixture's product and the rows of the previous case, whose codes would
        // otherwise raise the maximum.
        TestDatabase::Truncate({"materiais"});
        int id = 0;
        // Taken by value, because the leading "*" is cut off before the code is stored.
        for (QString c : k.codigos) {
            const bool padrao = c.startsWith(QLatin1Char('*'));
            if (padrao) c.remove(0, 1);
            TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_004, produto_padrao) VALUES "
                                              "(%1, 1, '%2', %3)")
                                   .arg(++id)
                                   .arg(c, padrao ? "true" : "false"));
        }
        EXPECT_EQ(TCadastroProduto::Novo(QDate(2026, 5, 5)).value("mat_004").toString(), QLatin1String(k.esperado));
    }
}

TEST_F(CadastroProduto, CodigoECodigoDeBarrasPorEmpresa) {
    // This product has key 1, like the fixture's product in company 1, so leaving out "the product
    // itself" has to compare the company as well as the key.
    TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, gtin) VALUES "
                                      "(1, 2, 'AGUA', 'A1', '7890000000017')"));
    // The arguments are the code, the key of the product being edited (0 for a new one) and the
    // company.
    const auto mesmoCodigo = TCadastroProduto::CodigoExistente(QStringLiteral("10"), 0, 1);
    ASSERT_TRUE(mesmoCodigo.has_value());
    EXPECT_EQ(TCadastroProduto::TextoEncontrado(*mesmoCodigo),
              "Produto encontrado:\r\nID: 1\r\nCódigo: 10\r\nDescrição: PIZZA CALABRESA\r\n");
    EXPECT_FALSE(TCadastroProduto::CodigoExistente(QStringLiteral("10"), 1, 1)) << "the edited product itself";
    EXPECT_FALSE(TCadastroProduto::CodigoExistente(QStringLiteral("10"), 0, 2)) << "another company may use it";
    // A blank code is not looked up as a duplicate.
    EXPECT_FALSE(TCadastroProduto::CodigoExistente(QStringLiteral("  "), 0, 1));

    const auto mesmaEmpresa = TCadastroProduto::GtinExistente(QStringLiteral("7891000100103"), 0);
    ASSERT_TRUE(mesmaEmpresa.has_value());
    EXPECT_EQ(mesmaEmpresa->Descricao, "PIZZA CALABRESA");
    EXPECT_FALSE(TCadastroProduto::GtinExistente(QStringLiteral("7890000000017"), 0)) << "another company's bar code";
    // GtinExistente takes no company argument and uses the session's, so switching it turns the
    // results round: the first bar code is now foreign and the second is the company's own.
    DadosSessao().iEmp = 2;
    EXPECT_FALSE(TCadastroProduto::GtinExistente(QStringLiteral("7891000100103"), 0)) << "another company's bar code";
    EXPECT_FALSE(TCadastroProduto::GtinExistente(QStringLiteral("7890000000017"), 1)) << "the edited product itself";
    EXPECT_TRUE(TCadastroProduto::GtinExistente(QStringLiteral("7890000000017"), 0));
    EXPECT_FALSE(TCadastroProduto::GtinExistente(QString(), 0));

    // The database holds the same rules against two stations typing at once.
    const auto grava = [](const char* sql) { return QSqlQuery(TestDatabase::Connection()).exec(QString::fromLatin1(sql)); };
    // Refused for the code 10 alone, since key 9 is free.
    EXPECT_FALSE(grava("INSERT INTO materiais (mat_001, emp_001, mat_004) VALUES (9, 1, '10')"));
    // The code X is new here, so the bar code is what gets this one refused.
    EXPECT_FALSE(grava("INSERT INTO materiais (mat_001, emp_001, mat_004, gtin) VALUES (9, 1, 'X', '7891000100103')"));
    // Key 9 can be used now because the two inserts above failed, and company 3 may repeat both
    // the code and the bar code.
    EXPECT_TRUE(grava("INSERT INTO materiais (mat_001, emp_001, mat_004, gtin) VALUES (9, 3, 'X', '7891000100103')"));
    // Two empty bar codes in one company are allowed: products without one must not block each
    // other.
    EXPECT_TRUE(grava("INSERT INTO materiais (mat_001, emp_001, mat_004, gtin) VALUES (10, 1, 'Y', ''), (11, 1, 'Z', '')"));
}

TEST_F(CadastroProduto, CustoDaFichaTecnica) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO composicao (id_composicao, id_empresa, descricao, valor_custo) VALUES "
                                      "(1, 1, 'QUEIJO', 40), (2, 1, 'MOLHO', 8.333)"));
    // A product's cost is the sum of mat_006 and mat_012, with NULL counted as 0: 1.5 + 0.5 for
    // MASSA and 0 + 2 for CAIXA.
    TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_004, mat_006, mat_012) VALUES "
                                      "(2, 1, 'MASSA', 1.5, 0.5), (3, 1, 'CAIXA', NULL, 2)"));
    // The first four rows give 0.25 x 40, 0.3 x 8.333, 1 x 2 and 1 x 2. The last belongs to
    // product 2 and would add 200 if the sheet were not filtered by its product.
    TestDatabase::Exec(QStringLiteral("INSERT INTO materiais_composicao (id_material, id_empresa, quantidade, id_composicao, "
                                      "tipo) VALUES (1, 1, 0.25, 1, 'I'), (1, 1, 0.3, 2, 'I'), (1, 1, 1, 2, 'P'), "
                                      "(1, 1, 1, 3, 'P'), (2, 1, 5, 1, 'I')"));
    // 10 + 2.4999 + 2 + 2 = 16.4999
    EXPECT_DOUBLE_EQ(TCadastroProduto::CustoFichaTecnica(1, 1), 16.50);
    // CAIXA has a cost of its own but no sheet rows, and the result is the cost of the sheet
    // alone.
    EXPECT_DOUBLE_EQ(TCadastroProduto::CustoFichaTecnica(3, 1), 0);
}

TEST_F(CadastroProduto, ExclusaoLevaAAgendaOuERecusadaEmUso) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO materiais (mat_001, emp_001, mat_004) VALUES (2, 1, '20'), (3, 1, '30')"));
    TestDatabase::Exec(QStringLiteral("INSERT INTO materiais_agenda (id_produto, dia_semana, id_empresa) VALUES (2, 1, 1), (2, 7, 1), (3, 2, 1)"));
    // An empty result means the product was deleted; a value means it was refused.
    EXPECT_FALSE(TCadastroProduto::Exclui(2, 1).has_value());
    EXPECT_EQ(conta("materiais", "mat_001 = 2"), 0);
    // Both schedule rows of product 2 went with it, and the one left is that of product 3.
    EXPECT_EQ(conta("materiais_agenda"), 1);

    TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001) VALUES (1, 1)"));
    // The sale item is what puts product 3 in use.
    TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001) VALUES (1, 1, 1, 3)"));
    // The refusal must leave everything as it was, so the schedule may not be lost when the
    // product itself cannot be deleted.
    EXPECT_TRUE(TCadastroProduto::Exclui(3, 1).has_value());
    EXPECT_EQ(conta("materiais", "mat_001 = 3"), 1);
    EXPECT_EQ(conta("materiais_agenda"), 1) << "the schedule stays with its product";
    // Inactivation is the way out for a product in use: the row stays and its situation becomes 3.
    TCadastroProduto::Inativa(3, 1);
    EXPECT_EQ(conta("materiais", "mat_001 = 3 AND sit_001 = 3"), 1);
}

TEST_F(CadastroProduto, NomesDosTamanhosEListaDoTamanhoPadrao) {
    EXPECT_EQ(TCadastroProduto::NomesTamanho(1), QStringList({"PEQUENA", "MÉDIA", "GRANDE", "GIGANTE", "EXTRA"}));
    // A company with no saved names gets five empty texts instead of an empty list, so the five
    // positions always exist.
    EXPECT_EQ(TCadastroProduto::NomesTamanho(5), QStringList({"", "", "", "", ""}));
    TCadastroProduto::GravaNomesTamanho(5, {"BROTO", "MEDIA", "GRANDE", "FAMILIA", "GIGA"});
    // Names are paired with size letters by position, so the renamed fourth size, FAMILIA, is
    // still GG and the fifth is still E.
    const auto itens = TCadastroProduto::ItensTamanhoPadrao(TCadastroProduto::NomesTamanho(5));
    ASSERT_EQ(itens.size(), 5);
    EXPECT_EQ(itens[0], qMakePair(QString("BROTO"), QString("P")));
    EXPECT_EQ(itens[3], qMakePair(QString("FAMILIA"), QString("GG")));
    EXPECT_EQ(itens[4], qMakePair(QString("GIGA"), QString("E")));
    // The first save created the row of company 5 and this one must replace it, hence the count of
    // 1 below.
    TCadastroProduto::GravaNomesTamanho(5, {"B", "M", "G", "F", "X"});
    EXPECT_EQ(conta("desc_tamanho_material", "id_empresa = 5"), 1);
    EXPECT_EQ(TCadastroProduto::NomesTamanho(1).first(), "PEQUENA") << "another company's names stay";
}

// One station: its own connection, saving new products through the editor's statements.
class Estacao : public QThread {
public:
    explicit Estacao(QString prefixo) : m_prefixo(std::move(prefixo)) {}
    // The thread fills both lists and the test reads them after wait has returned, so they need no
    // lock.
    QStringList erros;
    QList<int> chaves;

protected:
    // Runs in the new thread. Qt allows a connection to be used only in the thread that created
    // it, so the station opens its own here and not in the constructor.
    void run() override {
        const QString nome = QStringLiteral("estacao_") + m_prefixo;
        {
            // The enclosing block makes the query and this handle go out of scope before
            // removeDatabase, which needs the connection to be no longer in use.
            QSqlDatabase db = TestDatabase::Connection(nome);
            for (int i = 0; i < 25; ++i) {
                // An exception must not leave run, as that would end the whole program; the text
                // is kept for the test to report.
                try {
                    ui::TQueryTela q(nullptr, db);
                    // The query is set up by the editor's own function, so the test exercises the
                    // statements the editor uses.
                    TfrmDetalheProduto::ConfiguraQuery(q);
                    q.SetParam(QStringLiteral("mat_001"), 0);
                    q.SetParam(QStringLiteral("id_empresa"), 1);
                    q.Open();
                    q.Append();
                    // Both stations post the same placeholder; the real key is assigned on saving
                    // and read back below.
                    q.SetValor(QStringLiteral("mat_001"), -1);
                    q.SetValor(QStringLiteral("emp_001"), 1);
                    // The prefix keeps the codes apart, A0 to A24 and B0 to B24, so a clash
                    // between the stations can only come from the key.
                    q.SetValor(QStringLiteral("mat_004"), QStringLiteral("%1%2").arg(m_prefixo).arg(i));
                    q.SetValor(QStringLiteral("mat_003"), QStringLiteral("PRODUTO %1%2").arg(m_prefixo).arg(i));
                    q.Post();
                    chaves << q.FieldByName(QStringLiteral("mat_001")).AsInteger();
                } catch (const Exception& e) {
                    erros << e.message();
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }

private:
    QString m_prefixo;
};

TEST_F(CadastroProduto, DuasEstacoesGravandoProdutosNovosAoMesmoTempo) {
    Estacao a(QStringLiteral("A")), b(QStringLiteral("B"));
    a.start();
    b.start();
    // Each wait is limited to two minutes, so stations that lock each other out fail the test
    // instead of hanging it.
    ASSERT_TRUE(a.wait(120000) && b.wait(120000));
    EXPECT_TRUE(a.erros.isEmpty()) << a.erros.value(0).toStdString();
    EXPECT_TRUE(b.erros.isEmpty()) << b.erros.value(0).toStdString();
    // The fixture's product plus 25 from each station.
    EXPECT_EQ(conta("materiais"), 51);
    EXPECT_EQ(TestDatabase::Scalar("SELECT count(DISTINCT mat_001) FROM materiais").toInt(), 51);
    // Each station read back the key its own insert wrote.
    for (int id : a.chaves)
        EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT left(mat_004, 1) FROM materiais WHERE mat_001 = %1").arg(id))
                      .toString(),
                  "A");
}

}  // namespace
