/*
 * Tests the conversion of a scheduled order, stored in agendamento and its child tables, into a
 * sale, against a real database. The fixture inserts orders with plain SQL and reads results back
 * as joined text, so that one comparison covers whole rows. The tests go through a full
 * conversion, the status and note of different orders, failures that must leave no sale rows,
 * orders that are passed over, and two threads converting the same order. Conversion returns the
 * new sale's number, 0 when there is nothing to convert, and throws on failure.
 */
#include "VendaFixture.h"

#include "core/uAgendamentoVenda.h"
#include "core/uSessao.h"
#include "support/TestDatabase.h"

#include <QSemaphore>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Adds the order tables, an open cash register number and two products to what VendaTest prepares.
// The helpers are static, so the captureless lambdas in the failure cases can call them.
class AgendamentoVenda : public VendaTest {
protected:
    void SetUp() override {
        VendaTest::SetUp();
        // A skip in the base class returns from the base SetUp alone, so this one has to stop by
        // itself before it touches the database.
        if (IsSkipped()) return;
        TestDatabase::Truncate({"agendamento", "agendamento_item", "agendamento_opcional", "agendamento_pagamento",
                                "venda_pag_antecipado"});
        // Comes back as id_caixa_abertura in the sale of the first test.
        DadosSessao().iIDCaixa = 3;
        // The products the orders sell: a line only enters a sale on a product of the company.
        produtoCom({101, "101"});
        produtoCom({102, "102"});
    }
    // Also runs after a skipped SetUp, hence the check for a database. The constraint is dropped
    // here as well, because a test that ends early would otherwise leave it on the table for the
    // tests that follow.
    void TearDown() override {
        if (TestDatabase::Available()) {
            DadosSessao().iIDCaixa = 0;
            TestDatabase::Exec("ALTER TABLE venda_pag_antecipado DROP CONSTRAINT IF EXISTS ck_teste_pagamento");
            TestDatabase::Truncate({"agendamento", "agendamento_item", "agendamento_opcional", "agendamento_pagamento",
                                    "venda_pag_antecipado"});
        }
        VendaTest::TearDown();
    }

    // The defaults describe a delivery order that can be converted, so a test sets just what it is
    // about. The cases below fill the fields by position, so their order matters.
    struct Pedido {
        int id = 1;
        const char* integracao = "IFOOD";
        const char* status = "PLACED";
        bool retirada = false;
        const char* observacao = "SEM CEBOLA";
    };
    // The id also forms the references: order 1 gets 'ref-1' and the short reference '11'. Texts
    // go into the SQL unescaped, so a quote in them must be doubled by the caller. The total stays
    // 64.50 whatever lines are added.
    static void pedido(const Pedido& p) {
        TestDatabase::Exec(
            QStringLiteral(
                "INSERT INTO agendamento (id, referencia, referencia_curta, integracao, data_hora_pedido, "
                "data_hora_preparo, data_hora_entrega_inicio, data_hora_entrega_fim, logistica, tipo_retirada, "
                "status_integracao, json, contador_pedido, cpf_cliente, id_cliente, retirada, acrescimo, desconto, "
                "cupom_desconto, total_pedido, observacao, descricao_mesa, descricao_beneficio, valor_taxa_adicional, "
                "id_empresa) "
                "VALUES (%1, 'ref-%1', '%1%1', '%2', '2026-12-18 10:00', '2026-12-19 19:00', '2026-12-19 19:30', "
                "'2026-12-19 20:00', 'PROPRIA', 'DELIVERY', '%3', '{\"id\":\"ref-%1\"}', 4, '123.456.789-09', 12, %4, "
                "6.50, 2.00, 'LOJA', 64.50, '%5', 'MESA 3', 'CUPOM X', 0.99, 1)")
                .arg(p.id)
                .arg(QLatin1String(p.integracao), QLatin1String(p.status), p.retirada ? "true" : "false",
                     QLatin1String(p.observacao)));
    }
    // Here id is the row's key and item the line number within the order; the database computes
    // the line total as quantity times unit price. extra is a list of assignments for an UPDATE,
    // for columns the INSERT sets differently or leaves out.
    static void item(int pedido, int id, int item, int produto, double qtde, double unitario, const char* extra = "") {
        TestDatabase::Exec(QStringLiteral("INSERT INTO agendamento_item (id, id_agendamento, item, id_produto, qtde, "
                                          "valor_unitario, valor_total, descricao_integracao, observacao, impressora, "
                                          "tamanho, vende_fracionado, fracionado, id_promocao) VALUES (%1, %2, %3, %4, "
                                          "%5, %6, %5 * %6, 'LINHA %3', 'OBS %3', 2, 'G', true, 0, 0)")
                               .arg(id)
                               .arg(pedido)
                               .arg(item)
                               .arg(produto)
                               .arg(qtde)
                               .arg(unitario));
        if (*extra) TestDatabase::Exec(QStringLiteral("UPDATE agendamento_item SET %1 WHERE id = %2").arg(QLatin1String(extra)).arg(id));
    }
    // Type "O" ends up in vendaitemopcional and "P" in vendaitem_pacote. The item argument is the
    // line number, 1 or 2 in the first test, not the row ids 10 and 11. registro is text, which
    // lets a test store an id that is not a number.
    static void parte(int pedido, int item, const char* tipo, const char* registro, double qtde, double valor,
                      const char* descricao = "", const char* tamanho = "") {
        TestDatabase::Exec(QStringLiteral("INSERT INTO agendamento_opcional (id_agendamento, tipo, id_item, id_registro, "
                                          "qtde, valor, descricao, tamanho) VALUES (%1, '%2', %3, '%4', %5, %6, '%7', '%8')")
                               .arg(pedido)
                               .arg(QLatin1String(tipo))
                               .arg(item)
                               .arg(QLatin1String(registro))
                               .arg(qtde)
                               .arg(valor)
                               .arg(QLatin1String(descricao), QLatin1String(tamanho)));
    }
    // The name is decoded as UTF-8 because it can hold accents, as in "CARTÃO"; the Latin-1
    // conversion used by the other helpers would garble them.
    static void pagamento(int pedido, int id, int forma, double valor, const char* nome) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO agendamento_pagamento (id, id_agendamento, id_forma_pagamento, "
                                          "valor, descricao_integracao) VALUES (%1, %2, %3, %4, '%5')")
                               .arg(id)
                               .arg(pedido)
                               .arg(forma)
                               .arg(valor)
                               .arg(QString::fromUtf8(nome)));
    }
    static std::string status(int pedido) {
        return valor(QStringLiteral("SELECT status_integracao FROM agendamento WHERE id = %1").arg(pedido)).toString();
    }
    // The rows of a statement, "|" between fields and " / " between rows.
    static std::string linhas(const QString& sql) {
        QSqlQuery q(TestDatabase::Connection());
        // A statement that fails is reported here with its SQL, and the result is then empty.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList r;
        while (q.next()) {
            QStringList campos;
            // NULL and empty text both come out as nothing between the bars, so a query that must
            // tell them apart asks IS NOT NULL itself.
            for (int i = 0; i < q.record().count(); ++i) campos << q.value(i).toString();
            r << campos.join('|');
        }
        return r.join(QStringLiteral(" / ")).toStdString();
    }
    static int vendas() { return contagem(QStringLiteral("venda")); }
    // Counts cannot be negative, so a sum of 0 proves that all five tables are empty.
    static int nadaDaVenda() {
        return contagem(QStringLiteral("venda")) + contagem(QStringLiteral("vendaitem")) +
               contagem(QStringLiteral("vendaitemopcional")) + contagem(QStringLiteral("vendaitem_pacote")) +
               contagem(QStringLiteral("venda_pag_antecipado"));
    }
};

}  // namespace

TEST_F(AgendamentoVenda, AnIfoodOrderBecomesADeliverySaleWithEveryRow) {
    pedido({});
    item(1, 10, 1, 101, 2, 20.00);
    // The second line differs from the first in fraction, promotion and surcharge, so values taken
    // from the wrong line would show up.
    item(1, 11, 2, 102, 1, 18.50, "fracionado = 2, vende_fracionado = false, id_promocao = 9, acrescimo = 1.5");
    parte(1, 1, "O", "5", 2, 4.00);
    parte(1, 2, "P", "1001", 1, 0, "REFRIGERANTE LATA", "P");
    pagamento(1, 1, 4, 40.00, "CARTÃO ONLINE");
    pagamento(1, 2, 7, 24.50, "PIX");

    const int venda = Tdm::doConverteAgendamentoParaVenda(1);
    EXPECT_EQ(venda, 1);
    EXPECT_EQ(status(1), "INTEGRADO");
    // The note is built from the delivery window, 19:30 to 20:00, followed by the order's own
    // note. The sale keeps the status PLACED that the order had before conversion, while the order
    // itself now says INTEGRADO. The two dates at the end are tested just for being set, as their
    // values depend on the clock.
    EXPECT_EQ(linhas("SELECT ven_001, emp_001, ven_002, cli_001, sit_001, ven_023, b_taxa_entrega, usu_001_1, ven_009, "
                     "ven_024, ven_008, ven_007, id_caixa_abertura, ven_027, cpf_cliente, ven_029, terminal_abertura, "
                     "referencia, integracao, referencia_curta, cupom_desconto, logistica, tipo_retirada, "
                     "contador_pedido, descricao_mesa, descricao_beneficio, valor_taxa_adicional, status_integracao, "
                     "json_integracao, data_hora_preparo, data_hora_entrega_inicio, data_hora_entrega_fim, "
                     "agendamento_impresso, agendamento, ven_004 IS NOT NULL, dat_001_1 IS NOT NULL FROM venda"),
              "1|1|0|12|10|N|true|7|64.5|D|6.5|2|3|* ENTREGAR ENTRE 19:30 - 20:00 SEM CEBOLA|"
              "123.456.789-09|1|IFOOD|ref-1|IFOOD|11|LOJA|PROPRIA|DELIVERY|4|MESA 3|CUPOM X|0.99|PLACED|"
              "{\"id\":\"ref-1\"}|2026-12-19T19:00:00.000|2026-12-19T19:30:00.000|2026-12-19T20:00:00.000|0|1|true|true");
    EXPECT_EQ(linhas("SELECT ite_001, mat_001, ite_002, ite_003, ite_005, acrescimo, desconto, tamanho, "
                     "descricao_integracao, id_promocao, ite_006, ite_008, ite_009 ~ '^\\d\\d:\\d\\d:\\d\\d$', sit_001, "
                     "ite_011, ite_012, ite_013, b_venda_tamanho, quantidade_impressao, status_pedido, "
                     "COALESCE(item_fracionado, 0) FROM vendaitem ORDER BY ite_001"),
              "1|101|2|20|40|0|0|G|LINHA 1|0|OBS 1|N|true|4|S|N|2|true|2|A|0 / "
              "2|102|1|18.5|18.5|1.5|0|G|LINHA 2|9|OBS 2|N|true|4|S|N|2|false|1|A|2");
    EXPECT_EQ(linhas("SELECT id_venda, id_empresa, id_vendaitem, id_opcional, valor, quantidade FROM vendaitemopcional"),
              "1|1|1|5|4|2");
    EXPECT_EQ(linhas("SELECT id_venda, id_item, id_registro, tipo, descricao, tamanho, quantidade, valor "
                     "FROM vendaitem_pacote"),
              "1|2|1001|P|REFRIGERANTE LATA|P|1|0");
    // observacao holds bytes and is decoded for the comparison; it stays empty, since the name of
    // the payment goes to descricao_integracao.
    EXPECT_EQ(linhas("SELECT id_venda, id_empresa, valor, id_formapgto, convert_from(observacao, 'UTF8'), "
                     "descricao_integracao FROM venda_pag_antecipado ORDER BY id_venda_pag_antecipado"),
              "1|1|40|4||CARTÃO ONLINE / 1|1|24.5|7||PIX");

    // Converted once: a second run writes nothing.
    EXPECT_EQ(Tdm::doConverteAgendamentoParaVenda(1), 0);
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(status(1), "INTEGRADO");
}

// Delivery or collection decides the wording of the note and the delivery fee flag. The ANOTAAI
// orders, already accepted, become sales with sit_001 8, and the IFOOD ones still at PLACED get
// 10. An empty note leaves the space after the time window, and the doubled quote in D''AVILA
// reaches the sale as a single one.
TEST_F(AgendamentoVenda, PlatformAndCollectionDecideStatusAndNote) {
    struct Caso {
        Pedido pedido;
        const char* esperado;  // sit_001|status_integracao|ven_027|b_taxa_entrega
    };
    const Caso casos[] = {
        {{1, "ANOTAAI", "INTEGRADO ACEITO", false, "TOCAR CAMPAINHA"},
         "8|INTEGRADO ACEITO|* ENTREGAR ENTRE 19:30 - 20:00 TOCAR CAMPAINHA|true"},
        {{2, "IFOOD", "PLACED", true, "LEVAR TALHERES"}, "10|PLACED|* VAI RETIRAR ENTRE 19:30 - 20:00 LEVAR TALHERES|false"},
        {{3, "ANOTAAI", "INTEGRADO ACEITO", true, ""}, "8|INTEGRADO ACEITO|* VAI RETIRAR ENTRE 19:30 - 20:00 |false"},
        {{4, "IFOOD", "PLACED", false, "D''AVILA"}, "10|PLACED|* ENTREGAR ENTRE 19:30 - 20:00 D'AVILA|true"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido.id);
        Pedido p = c.pedido;
        pedido(p);
        const int venda = Tdm::doConverteAgendamentoParaVenda(p.id);
        // Stops the test here, because without a sale number the query below has nothing to look
        // up.
        ASSERT_GT(venda, 0);
        EXPECT_EQ(linhas(QStringLiteral("SELECT sit_001, status_integracao, ven_027, b_taxa_entrega FROM venda "
                                        "WHERE ven_001 = %1").arg(venda)),
                  std::string(c.esperado));
        EXPECT_EQ(status(p.id), "INTEGRADO");
    }
    // Each order is its own sale, numbered in turn.
    EXPECT_EQ(linhas("SELECT string_agg(ven_001 || ':' || ven_029, ',' ORDER BY ven_001) FROM venda"), "1:1,2:2,3:3,4:4");
    // An order without lines is a sale without lines.
    EXPECT_EQ(contagem(QStringLiteral("vendaitem")), 0);
}

// Each case breaks the conversion at a different point: a payment, an add-on, a package part or
// the line itself. In all of them the sale must vanish completely and the order must be marked.
TEST_F(AgendamentoVenda, AFailureLeavesNothingAndMarksTheOrder) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* inicio;  // the message begins with it
    };
    const Caso casos[] = {
        {"second payment refused",
         [] {
             // Refuses just the value 13.13, so the payment of 10 is acceptable and the second one
             // fails. The sale, its line and the first payment must then be gone too.
             TestDatabase::Exec("ALTER TABLE venda_pag_antecipado ADD CONSTRAINT ck_teste_pagamento CHECK (valor <> 13.13)");
             pagamento(1, 1, 4, 10, "PRIMEIRO");
             pagamento(1, 2, 4, 13.13, "SEGUNDO");
         },
         "[ERRO GRAVAÇÃO PAGAMENTO AGENDAMENTO]"},
        {"add-on id not a number", [] { parte(1, 1, "O", "abc", 1, 1); },
         "[ERRO GRAVAÇÃO ITEM AGENDAMENTO]Erro [ADICIONA OPCIONAIS] 'abc' não é um valor inteiro válido"},
        {"package id not a number", [] { parte(1, 1, "P", "12x", 1, 1, "PARTE"); },
         "[ERRO GRAVAÇÃO ITEM AGENDAMENTO]Erro [ADICIONA ITENS PACOTE] '12x' não é um valor inteiro válido"},
        {"line without quantity", [] { TestDatabase::Exec("UPDATE agendamento_item SET qtde = 0"); },
         "[ERRO GRAVAÇÃO ITEM AGENDAMENTO]Não foi possível lançar o item: a quantidade (0) deve ser maior que zero e no "
         "máximo 9.999."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The sale tables are deliberately not emptied between cases: rows left by one failure
        // would be counted by nadaDaVenda.
        TestDatabase::Truncate({"agendamento", "agendamento_item", "agendamento_opcional", "agendamento_pagamento"});
        pedido({});
        item(1, 10, 1, 101, 1, 10);
        parte(1, 1, "O", "5", 1, 2);
        // Runs after the basic order is in place, since the quantity case updates the existing
        // line and the others add rows to the order.
        c.prepara();
        const QString erro = erroDe([] { Tdm::doConverteAgendamentoParaVenda(1); });
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(c.inicio))) << erro.toStdString();
        EXPECT_EQ(nadaDaVenda(), 0);
        // The mark is there although the sale's rows are not, so it has to survive the undoing of
        // the sale.
        EXPECT_EQ(status(1), "ERRO AO INTEGRAR");
        // Removed in each pass, so the constraint does not reach the cases that come after.
        TestDatabase::Exec("ALTER TABLE venda_pag_antecipado DROP CONSTRAINT IF EXISTS ck_teste_pagamento");
    }
    // An unknown order is an error, unlike one already converted or refused, which returns 0.
    EXPECT_EQ(erroDe([] { Tdm::doConverteAgendamentoParaVenda(99); }),
              QStringLiteral("[ERRO GRAVAÇÃO AGENDAMENTO]Não existe Agendamento !"));
    EXPECT_EQ(nadaDaVenda(), 0);
    // Company 2's order is not this company's to convert, nor to mark.
    TestDatabase::Truncate({"agendamento", "agendamento_item", "agendamento_opcional", "agendamento_pagamento"});
    Pedido daOutra;
    daOutra.id = 7;
    pedido(daOutra);
    item(7, 70, 1, 101, 1, 10);
    // The helper creates orders for company 1, so the row is moved to company 2 afterwards. Its
    // status must remain PLACED and not become ERRO AO INTEGRAR.
    TestDatabase::Exec("UPDATE agendamento SET id_empresa = 2 WHERE id = 7");
    EXPECT_EQ(erroDe([] { Tdm::doConverteAgendamentoParaVenda(7); }),
              QStringLiteral("[ERRO GRAVAÇÃO AGENDAMENTO]Não existe Agendamento !"));
    EXPECT_EQ(nadaDaVenda(), 0);
    EXPECT_EQ(status(7), "PLACED");
}

// These states are passed over without an exception: the result is 0 and the status is left as it
// was. INTEGRADO is what a successful conversion writes, so this also covers running it again.
TEST_F(AgendamentoVenda, RefusedOrdersAreNotConverted) {
    for (const char* s : {"RECUSADO", "INTEGRADO RECUSADO", "INTEGRADO"}) {
        TestDatabase::Truncate({"agendamento"});
        Pedido p;
        p.status = s;
        pedido(p);
        EXPECT_EQ(Tdm::doConverteAgendamentoParaVenda(1), 0) << s;
        EXPECT_EQ(status(1), s);
    }
    EXPECT_EQ(nadaDaVenda(), 0);
}

// Two threads, each with its own database connection, convert order 1 at the same moment; exactly
// one may create the sale.
TEST_F(AgendamentoVenda, TwoStationsConvertingOneOrderMakeOneSale) {
    pedido({});
    item(1, 10, 1, 101, 1, 10);
    pagamento(1, 1, 4, 64.5, "ONLINE");
    // prontas counts the stations that are connected and waiting; largada then lets both go
    // together, so that their conversions overlap as much as possible.
    QSemaphore prontas, largada;
    // Starting at -1 tells a station that never finished from one that found nothing to convert.
    int resultados[2] = {-1, -1};
    QString erros[2];
    QThread* estacoes[2];
    for (int i = 0; i < 2; ++i) {
        // i is captured by value because the loop variable changes and then ends while the threads
        // run; the arrays and semaphores are captured by reference and outlive them.
        estacoes[i] = iniciaEstacao(QStringLiteral("estacao_agendamento_%1").arg(i), [&, i](QSqlDatabase db) {
            prontas.release();
            largada.acquire();
            try {
                // An exception that left the thread function would end the whole program, so its
                // message is kept and checked after the threads have finished.
                resultados[i] = TdmAgendamento::doConverteAgendamentoParaVenda(1, db);
            } catch (const Exception& e) {
                erros[i] = e.message();
            }
        });
    }
    prontas.acquire(2);
    largada.release(2);
    for (QThread* t : estacoes) {
        // Waiting comes first: a running QThread must not be deleted, and the results may be read
        // only once both threads have ended.
        t->wait();
        delete t;
    }
    EXPECT_EQ(erros[0] + erros[1], QString());
    // Either station may win, so the results are compared by value and not by index: the loser
    // returns 0 and the winner sale number 1.
    EXPECT_EQ(std::min(resultados[0], resultados[1]), 0);
    EXPECT_EQ(std::max(resultados[0], resultados[1]), 1);
    EXPECT_EQ(vendas(), 1);
    // One line and one payment show that the losing station did not add its own rows to the
    // winner's sale.
    EXPECT_EQ(contagem(QStringLiteral("vendaitem")), 1);
    EXPECT_EQ(contagem(QStringLiteral("venda_pag_antecipado")), 1);
    EXPECT_EQ(status(1), "INTEGRADO");
}
