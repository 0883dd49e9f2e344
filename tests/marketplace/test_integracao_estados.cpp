// The order writer's second half against the real database: the state words the connectors'
// loops read and answer, the platforms' events on the sales, the loops' lookups, the recorded
// events, errors and pauses, the marketplace's cancellation and the journal of state reports.
#include "MarketplaceTeste.h"
#include "core/Exceptions.h"
#include "core/uClientDataSet.h"
#include "core/uMainDatabase.h"
#include "marketplace/Integracao.CRUD.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::Integracao;
using namespace zunfo::Integracao::Campos;
using zunfo::test::TestDatabase;

namespace {

// A query that gives no number reads as 0, so an expected 0 does not tell an empty result from a
// counted zero.
int contagem(const QString& sql) { return TestDatabase::Scalar(sql).toInt(); }
// A null reads as an empty string, which is also what string_agg gives over no rows.
QString texto(const QString& sql) { return TestDatabase::Scalar(sql).toString(); }

// The message of what the call raised, empty when it raised nothing.
template <class F>
QString erroDe(F&& f) {
    // Only Exception is turned into text. Anything else thrown passes through and fails the
    // running test.
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return QString();
}

// One column of every row of a loaded lookup, joined by ",".
QString coluna(TDataSet& cds, const char* nome) {
    // Starts with First(), so one dataset can be read several times for different columns. Empty
    // values keep their place: "501,," is three rows with a value only in the first. No rows and a
    // single empty value both give "".
    QStringList v;
    for (cds.First(); !cds.Eof(); cds.Next()) v << cds.FieldByName(QString::fromLatin1(nome)).AsString();
    return v.join(QLatin1Char(','));
}

class EstadosDaIntegracao : public ::testing::Test {
protected:
    // The database check comes first because the lines after it need a connection. The writer gets
    // no order, so operations that work on a bound order raise an error on crud; tests that need
    // one build their own writer.
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        limpa();
        crud = std::make_unique<TIntegracaoCRUD>(test::NovaConexaoTeste(), nullptr);
    }
    // Runs even when SetUp stopped early, hence the check for a database before cleaning. The
    // writer is released first, so its connection is no longer held while the tables are emptied.
    void TearDown() override {
        crud.reset();
        if (!TestDatabase::Available()) return;
        limpa();
    }
    // Tests address rows of agendamento and integracao_erro as 1, 2 and 3 without inserting those
    // keys, so the numbering has to start again from 1 here. A table that a new test fills must be
    // added to the list, or its rows reach the next test.
    static void limpa() {
        TestDatabase::Truncate({"venda", "vendaitem", "clientes", "materiais", "caixa", "caixaitem", "encerravenda",
                                "creceber", "creceber_parcela", "formapgto", "categoria", "agendamento", "integracao_referencia_mesa",
                                "integracao_log_eventos", "integracao_erro", "integracao_pausa_programada",
                                "integracao_envio_status"});
    }
    // A marketplace sale: key, platform, reference, status, channel, delivery fee flag, state word.
    static void venda(int id, const char* integracao, const char* referencia, int sit, const char* canal, const char* taxa,
                      const QString& estado) {
        // The fee flag goes in unquoted, so a caller can pass true, false or NULL. Quotes are
        // doubled only in the state word; the other texts must not contain any. The short
        // reference comes from the key: sale 5 gets c5.
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, integracao, referencia, referencia_curta, "
                                          "sit_001, ven_024, b_taxa_entrega, status_integracao) VALUES "
                                          "(%1, 1, '%2', '%3', 'c%1', %4, '%5', %6, '%7')")
                               .arg(id)
                               .arg(QLatin1String(integracao), QLatin1String(referencia))
                               .arg(sit)
                               .arg(QLatin1String(canal), QLatin1String(taxa), QString(estado).replace('\'', "''")));
    }
    // Takes any SQL expression over the sale's columns, not just names, so several columns can be
    // joined and checked at once.
    static QString venda(int id, const char* colunas) {
        return texto(QStringLiteral("SELECT %1 FROM venda WHERE ven_001 = %2").arg(QLatin1String(colunas)).arg(id));
    }

    std::unique_ptr<TIntegracaoCRUD> crud;
};

// The last argument of each writer is the word the caller read earlier. The write happens only
// while the row still holds that word, and the result tells whether it did, so an answer that
// arrives late cannot cover a newer decision.
TEST_F(EstadosDaIntegracao, OEstadoSoEGravadoSobreAPalavraLida) {
    venda(1, "IFOOD", "r1", 8, "D", "true", QStringLiteral("ACEITO"));
    venda(2, "IFOOD", "r2", 8, "D", "true", QStringLiteral("RECUSADO"));
    // Company 2's tab 1 has an order of its own.
    TestDatabase::Exec("INSERT INTO integracao_referencia_mesa (id_venda, referencia, referencia_curta, status, integracao, "
                       "id_empresa) VALUES (1, 'm1', '1', 'ACEITO', 'ANOTAAI', 1), (1, 'm2', '2', 'FINALIZADO', 'ANOTAAI', 1), "
                       "(1, 'm3', '3', 'ACEITO', 'ANOTAAI', 2)");
    TestDatabase::Exec("INSERT INTO agendamento (referencia, integracao, status_integracao, id_empresa) VALUES "
                       "('a1', 'ANOTAAI', 'ACEITO', 1), ('a2', 'ANOTAAI', 'RECUSADO', 1), ('a3', 'ANOTAAI', 'RECUSADO', 2)");

    // The acceptance loop reads its words; the operator refuses order 1 before the answer lands.
    TClientDataSet lidos;
    // Only sale 1 is in ACEITO; sale 2, already RECUSADO, must not appear.
    crud->doCapturaDeliveryNaoConfirmado(QStringLiteral("IFOOD"), QStringLiteral("ACEITO"), lidos);
    EXPECT_EQ(coluna(lidos, "ven_001"), QStringLiteral("1"));
    TestDatabase::Exec("UPDATE venda SET status_integracao = 'RECUSADO' WHERE ven_001 = 1");
    // The row no longer says ACEITO, so the call returns false and the operator's refusal stays.
    // Writing by key alone would have marked a refused order as accepted.
    EXPECT_FALSE(crud->doGravaStatusDelveryViaIdVenda(1, QStringLiteral("INTEGRADO ACEITO"), QStringLiteral("ACEITO")));
    EXPECT_EQ(venda(1, "status_integracao"), QStringLiteral("RECUSADO"));

    // Each case performs one write and then reads a whole column, so a write that hit a
    // neighbouring row would show as well.
    struct Caso {
        const char* nome;
        std::function<bool()> grava;
        const char* consulta;
        const char* esperado;
    };
    // The cases build on each other and must keep their order: the second expects the INTEGRADO
    // RECUSADO written by the first, and the two after "mesa" expect the table row it changed.
    const Caso casos[] = {
        {"venda pela chave",
         [&] { return crud->doGravaStatusDelveryViaIdVenda(2, QStringLiteral("INTEGRADO RECUSADO"), QStringLiteral("RECUSADO")); },
         "SELECT status_integracao FROM venda WHERE ven_001 = 2", "INTEGRADO RECUSADO"},
        {"venda pela referência, palavra já mudada",
         [&] {
             return crud->doGravaStatusDelveryViaReferencia(QStringLiteral("IFOOD"), QStringLiteral("r2"),
                                                            QStringLiteral("INTEGRADO PRONTO"), QStringLiteral("PRONTO"));
         },
         "SELECT status_integracao FROM venda WHERE ven_001 = 2", "INTEGRADO RECUSADO"},
        {"mesa",
         [&] {
             return crud->doGravaStatusMesaViaReferencia(QStringLiteral("ANOTAAI"), QStringLiteral("m1"),
                                                         QStringLiteral("INTEGRADO ACEITO"), QStringLiteral("ACEITO"));
         },
         "SELECT string_agg(status, ',' ORDER BY id) FROM integracao_referencia_mesa", "INTEGRADO ACEITO,FINALIZADO,ACEITO"},
        {"mesa de outra plataforma",
         [&] {
             // The word matches m2's, but m2 belongs to ANOTAAI, so the platform alone stops the
             // write.
             return crud->doGravaStatusMesaViaReferencia(QStringLiteral("IFOOD"), QStringLiteral("m2"),
                                                         QStringLiteral("INTEGRADO FINALIZADO"), QStringLiteral("FINALIZADO"));
         },
         "SELECT string_agg(status, ',' ORDER BY id) FROM integracao_referencia_mesa", "INTEGRADO ACEITO,FINALIZADO,ACEITO"},
        {"mesa de outra empresa",
         [&] {
             // Platform, reference and word all match m3. Only its company 2 differs from the
             // writer's company 1, which is enough to leave it alone.
             return crud->doGravaStatusMesaViaReferencia(QStringLiteral("ANOTAAI"), QStringLiteral("m3"),
                                                         QStringLiteral("INTEGRADO ACEITO"), QStringLiteral("ACEITO"));
         },
         "SELECT string_agg(status, ',' ORDER BY id) FROM integracao_referencia_mesa", "INTEGRADO ACEITO,FINALIZADO,ACEITO"},
        {"agendamento",
         [&] { return crud->doGravaStatusAgendamentoViaId(2, QStringLiteral("INTEGRADO RECUSADO"), QStringLiteral("RECUSADO")); },
         "SELECT string_agg(status_integracao, ',' ORDER BY id) FROM agendamento", "ACEITO,INTEGRADO RECUSADO,RECUSADO"},
        {"agendamento lido com outra palavra",
         [&] { return crud->doGravaStatusAgendamentoViaId(1, QStringLiteral("INTEGRADO RECUSADO"), QStringLiteral("RECUSADO")); },
         "SELECT string_agg(status_integracao, ',' ORDER BY id) FROM agendamento", "ACEITO,INTEGRADO RECUSADO,RECUSADO"},
        {"agendamento de outra empresa",
         [&] { return crud->doGravaStatusAgendamentoViaId(3, QStringLiteral("INTEGRADO RECUSADO"), QStringLiteral("RECUSADO")); },
         "SELECT string_agg(status_integracao, ',' ORDER BY id) FROM agendamento", "ACEITO,INTEGRADO RECUSADO,RECUSADO"},
    };
    // Runs parallel to casos by index, so a case inserted above needs its result at the same place
    // here.
    const bool gravados[] = {true, false, true, false, false, true, false, false};
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].nome);
        EXPECT_EQ(casos[i].grava(), gravados[i]);
        // Read after the refused writes too: a false result must also mean that the rows are as
        // they were.
        EXPECT_EQ(texto(QString::fromLatin1(casos[i].consulta)), QString::fromLatin1(casos[i].esperado));
    }

    // Words and references travel bound, whatever they hold.
    const QString estranho = QStringLiteral("a'b\\c;d");
    venda(3, "WABIZ", "x", 8, "D", "true", estranho);
    // The word is compared and replaced with its quote, backslash and semicolon intact, and the
    // new one has an extra quote at the end. Text pasted into the SQL would break on it.
    EXPECT_TRUE(crud->doGravaStatusDelveryViaIdVenda(3, estranho + QStringLiteral("'"), estranho));
    EXPECT_EQ(venda(3, "status_integracao"), estranho + QStringLiteral("'"));
}

TEST_F(EstadosDaIntegracao, EventosDaPlataformaNasVendas) {
    // One reference on both channels of iFood, the same reference on another platform.
    venda(1, "IFOOD", "r", 8, "D", "true", QStringLiteral("INTEGRADO ACEITO"));
    venda(2, "IFOOD", "r-c", 21, "C", "false", QStringLiteral("ACEITO"));
    venda(3, "DELIVERYMUCH", "r", 8, "D", "true", QStringLiteral("ACEITO"));
    venda(4, "IFOOD", "r10", 10, "D", "true", QStringLiteral("PLACED"));
    const QString ifood = QStringLiteral("IFOOD");
    // venda names the sale to inspect, which need not be the one the event was aimed at; the
    // second case uses this with an empty event.
    struct Caso {
        const char* nome;
        std::function<void()> evento;
        int venda;
        const char* esperado;  // sit_001|status_integracao|has data_saida
    };
    // Run in sequence on the same four sales. Sale 1 goes from 8 with a new word to 6 with a
    // departure time, and the repeated dispatch finds it in 6. Sale 4 waits in 10 through a
    // dispatch and a pickup that must not touch it, until the cancellation takes it to 2. Passing
    // -1 changes only the word and keeps sit_001.
    const Caso casos[] = {
        {"pedido de cancelamento mantém a situação",
         [&] { crud->doAtualizaStatusVenda(-1, QStringLiteral("CANCELAMENTO SOLICITADO"), ifood, QStringLiteral("r")); }, 1,
         "8|CANCELAMENTO SOLICITADO|false"},
        {"a outra plataforma não muda", [] {}, 3, "8|ACEITO|false"},
        {"despacho só a partir de 8", [&] { crud->doDespachaPedidoGestor(ifood, QStringLiteral("r10")); }, 4,
         "10|PLACED|false"},
        {"despacho", [&] { crud->doDespachaPedidoGestor(ifood, QStringLiteral("r")); }, 1, "6|INTEGRADO PRONTO|true"},
        {"despacho repetido não muda a saída", [&] { crud->doDespachaPedidoGestor(ifood, QStringLiteral("r")); }, 1,
         "6|INTEGRADO PRONTO|true"},
        {"retirada de comanda em qualquer situação", [&] { crud->doRetirarPedidoGestor(ifood, QStringLiteral("r-c")); }, 2,
         "21|INTEGRADO PRONTO|false"},
        {"retirada de entrega fora de 8", [&] { crud->doRetirarPedidoGestor(ifood, QStringLiteral("r10")); }, 4,
         "10|PLACED|false"},
        {"cancelado pela plataforma", [&] { crud->doAtualizaStatusVenda(2, QStringLiteral("REJEITADO SUCESSO"), ifood, QStringLiteral("r10")); },
         4, "2|REJEITADO SUCESSO|false"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.evento();
        // The third part shows only whether a departure time exists, since the time itself differs
        // from run to run.
        EXPECT_EQ(venda(c.venda, "sit_001 || '|' || status_integracao || '|' || (data_saida IS NOT NULL)"),
                  QString::fromLatin1(c.esperado));
    }
    // 2 is what the cancellation above left behind. 0 means no such sale, which includes a
    // reference that exists only on other platforms, like "r" when asked for WABIZ.
    EXPECT_EQ(crud->doStatusDaVenda(ifood, QStringLiteral("r10")), 2);
    EXPECT_EQ(crud->doStatusDaVenda(ifood, QStringLiteral("nenhuma")), 0);
    EXPECT_EQ(crud->doStatusDaVenda(QStringLiteral("WABIZ"), QStringLiteral("r")), 0);

    // A delivery sale in 8 leaves as dispatched when the pickup event comes.
    venda(5, "IFOOD", "r5", 8, "D", "false", QStringLiteral("INTEGRADO ACEITO"));
    // Unlike the sale on channel C, which stayed in 21 without a departure time, a channel D sale
    // in 8 moves to 6 and gets one.
    crud->doRetirarPedidoGestor(ifood, QStringLiteral("r5"));
    EXPECT_EQ(venda(5, "sit_001 || status_integracao || (data_saida IS NOT NULL)"), QStringLiteral("6INTEGRADO PRONTOtrue"));
}

// Five sales differ in one respect at a time: fee flag, platform or state word. Each lookup then
// has at least one row that it must leave out.
TEST_F(EstadosDaIntegracao, ConsultasDosLacos) {
    venda(1, "IFOOD", "e1", 8, "D", "true", QStringLiteral("PRONTO"));
    venda(2, "IFOOD", "b1", 8, "D", "false", QStringLiteral("PRONTO"));
    // An unset flag counts as not for delivery, so this sale is listed with the pickups and not
    // with the deliveries.
    venda(3, "IFOOD", "b2", 8, "D", "NULL", QStringLiteral("PRONTO"));
    venda(4, "WABIZ", "e2", 8, "D", "true", QStringLiteral("PRONTO"));
    venda(5, "IFOOD", "e3", 8, "D", "true", QStringLiteral("FINALIZADO"));
    // Only sale 1 gets a reason, so the lookup that returns reasons shows one value and two empty
    // places.
    TestDatabase::Exec("UPDATE venda SET ven_027 = 'SEM TROCO', codigo_recusa = '501' WHERE ven_001 = 1");
    const QString ifood = QStringLiteral("IFOOD");
    const QString pronto = QStringLiteral("PRONTO");
    struct Caso {
        const char* nome;
        std::function<void(TDataSet&)> consulta;
        const char* campo;
        const char* esperado;
    };
    // For IFOOD in PRONTO the fee flag splits sales 1, 2 and 3: 2 and 3 are pickups, 1 is a
    // delivery, and the lookup by state alone returns all three. Sale 4 has the same word on WABIZ
    // and appears only when that platform is asked for.
    const Caso casos[] = {
        {"retiradas", [&](TDataSet& c) { crud->doCapturaDeliveryPronto(ifood, pronto, c); }, "ven_001", "2,3"},
        {"entregas", [&](TDataSet& c) { crud->doCapturaDeliveryProntoEntrega(ifood, pronto, c); }, "ven_001", "1"},
        {"todas no estado", [&](TDataSet& c) { crud->doCapturaDeliveryStatus(ifood, pronto, c); }, "referencia", "e1,b1,b2"},
        {"finalizadas", [&](TDataSet& c) { crud->doCapturaDeliveryFinalizado(ifood, QStringLiteral("FINALIZADO"), c); },
         "referencia_curta", "c5"},
        {"não confirmadas com o motivo", [&](TDataSet& c) { crud->doCapturaDeliveryNaoConfirmado(ifood, pronto, c); },
         "codigo_recusa", "501,,"},
        {"outra plataforma", [&](TDataSet& c) { crud->doCapturaDeliveryProntoEntrega(QStringLiteral("WABIZ"), pronto, c); },
         "ven_001", "4"},
        {"nenhuma", [&](TDataSet& c) { crud->doCapturaDeliveryPronto(ifood, QStringLiteral("ACEITO"), c); }, "ven_001", ""},
    };
    // A new dataset for each case keeps rows of the previous lookup out of the next comparison.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TClientDataSet cds;
        c.consulta(cds);
        EXPECT_EQ(coluna(cds, c.campo), QString::fromLatin1(c.esperado));
    }
    TClientDataSet naoConfirmadas;
    crud->doCapturaDeliveryNaoConfirmado(ifood, pronto, naoConfirmadas);
    EXPECT_EQ(coluna(naoConfirmadas, "ven_027"), QStringLiteral("SEM TROCO,,"));

    // Tables and scheduled orders.
    // Company 2's tab 9 waits for an answer too: company 1's loop neither lists nor knows it.
    TestDatabase::Exec("INSERT INTO integracao_referencia_mesa (id_venda, referencia, referencia_curta, status, integracao, "
                       "id_empresa) VALUES (9, 'm1', '1', 'ACEITO', 'ANOTAAI', 1), (9, 'm2', '2', 'ACEITO', 'IFOOD', 1), "
                       "(9, 'm3', '3', 'ACEITO', 'ANOTAAI', 2)");
    TestDatabase::Exec("INSERT INTO agendamento (referencia, referencia_curta, integracao, status_integracao, observacao, "
                       "id_empresa) VALUES ('a1', '11', 'ANOTAAI', 'RECUSADO', 'LOJA FECHADA', 1), "
                       "('a2', '12', 'ANOTAAI', 'ACEITO', '', 1), ('a3', '13', 'ANOTAAI', 'RECUSADO', 'DA OUTRA', 2)");
    TClientDataSet mesas, agendados;
    crud->doCapturaMesaNaoConfirmado(QStringLiteral("ANOTAAI"), QStringLiteral("ACEITO"), mesas);
    // All three table rows carry id_venda 9, so the sale number cannot tell them apart: m2 is left
    // out by platform and m3 by company.
    EXPECT_EQ(coluna(mesas, "referencia") + QLatin1Char('|') + coluna(mesas, "id_venda"), QStringLiteral("m1|9"));
    // The lookup brings the refusal reason along with the reference. Row a3 has the same platform
    // and word but belongs to company 2.
    crud->doCapturaAngedamentoNaoConfirmado(QStringLiteral("ANOTAAI"), QStringLiteral("RECUSADO"), agendados);
    EXPECT_EQ(coluna(agendados, "observacao") + QLatin1Char('|') + coluna(agendados, "referencia_curta"),
              QStringLiteral("LOJA FECHADA|11"));

    EXPECT_TRUE(crud->IsReferenciaExiste(ifood, QStringLiteral("b1")));
    EXPECT_FALSE(crud->IsReferenciaExiste(QStringLiteral("WABIZ"), QStringLiteral("b1")));
    EXPECT_TRUE(crud->IsReferenciaMesaExiste(QStringLiteral("ANOTAAI"), QStringLiteral("m1")));
    // m2 does exist, but under IFOOD, and m3 in the next check exists under ANOTAAI for company 2.
    // A reference counts as known only within its own platform and company.
    EXPECT_FALSE(crud->IsReferenciaMesaExiste(QStringLiteral("ANOTAAI"), QStringLiteral("m2")));
    EXPECT_FALSE(crud->IsReferenciaMesaExiste(QStringLiteral("ANOTAAI"), QStringLiteral("m3")));
    EXPECT_TRUE(crud->IsPedidoParaEntrega(ifood, QStringLiteral("e1")));
    // Both an unset fee flag and an unknown reference answer false, so false alone does not show
    // that the order exists.
    EXPECT_FALSE(crud->IsPedidoParaEntrega(ifood, QStringLiteral("b2")));
    EXPECT_FALSE(crud->IsPedidoParaEntrega(ifood, QStringLiteral("nenhuma")));
}

// Follows the loop that completes customers' phone numbers: list the accepted orders, store the
// phone, mark the order as done. The mark is what takes an order out of the next listing.
TEST_F(EstadosDaIntegracao, TelefonesDosPedidosAceitos) {
    // Only sale 1 qualifies. Sale 2 still has ACEITO without the INTEGRADO prefix, and sale 3 has
    // the same reference d1 on another platform.
    venda(1, "DELIVERYMUCH", "d1", 8, "D", "true", QStringLiteral("INTEGRADO ACEITO"));
    venda(2, "DELIVERYMUCH", "d2", 8, "D", "true", QStringLiteral("ACEITO"));
    venda(3, "IFOOD", "d1", 8, "D", "true", QStringLiteral("INTEGRADO ACEITO"));
    // Client 2 has an empty platform id and client 3 a null one, to show that an update without an
    // id reaches neither.
    TestDatabase::Exec("INSERT INTO clientes (cli_001, emp_001, cli_002, cli_012, id_integracao) VALUES "
                       "(1, 1, 'DA PLATAFORMA', '0', 'dm-77'), (2, 1, 'DO BALCAO', '5', ''), (3, 1, 'SEM ID', '6', NULL)");
    const QString dm = QStringLiteral("DELIVERYMUCH");
    TClientDataSet aceitos;
    crud->doCapturaPedidosAceitos(dm, aceitos);
    EXPECT_EQ(coluna(aceitos, "referencia"), QStringLiteral("d1"));

    crud->doAtualizaTelefoneCliente(QStringLiteral("dm-77"), QStringLiteral("11955554444"));
    crud->doAtualizaTelefoneCliente(QString(), QStringLiteral("999"));  // names nobody
    crud->doSetFoneAtualizado(dm, QStringLiteral("d1"));
    // Client 1 has the new phone; 5 and 6 are unchanged, so the update with an empty id wrote
    // nothing, although client 2's own id is empty.
    EXPECT_EQ(texto("SELECT string_agg(cli_012, ',' ORDER BY cli_001) FROM clientes"), QStringLiteral("11955554444,5,6"));
    crud->doCapturaPedidosAceitos(dm, aceitos);
    EXPECT_TRUE(aceitos.IsEmpty());
    // Marking d1 for DELIVERYMUCH must not mark the IFOOD sale that has the same reference.
    EXPECT_EQ(venda(3, "cliente_atualizado"), QStringLiteral("false"));
}

TEST_F(EstadosDaIntegracao, ProdutosEChavesDoPedidoVinculado) {
    // Product 1 alone has the requested status and is not yet integrated; 2 has the other status
    // and 3 was already reported.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, status_integracao, integrado) VALUES "
                       "(1, 1, 'A', '1', true, false), (2, 1, 'B', '2', false, false), (3, 1, 'C', '3', true, true)");
    TClientDataSet produtos;
    crud->doCapturaProdutosMudancaStatus(true, produtos);
    EXPECT_EQ(coluna(produtos, "mat_004"), QStringLiteral("1"));
    // Setting integrado takes the product out of the lookup, so the next load is empty and it is
    // not sent twice.
    crud->doGravaStatusIntegradoProduto(1);
    crud->doCapturaProdutosMudancaStatus(true, produtos);
    EXPECT_TRUE(produtos.IsEmpty());

    // Without an order the bound-order operations say so under their tags.
    EXPECT_EQ(erroDe([&] { crud->IsReferenciaExiste(); }),
              QStringLiteral("Erro [VERIFICA REFERÊNCIA EXISTE] Pedido não informado."));
    EXPECT_EQ(erroDe([&] { crud->doCapturaProximoCaixaItem(); }),
              QStringLiteral("Erro [CAPTURA INCREMENTO CAIXA ITEM] Pedido não informado."));

    // The writer receives a bare pointer to this order, so p is declared before vinculado and
    // outlives it.
    auto p = TPedido::New();
    p->TipoIntegracao = QStringLiteral("IFOOD");
    p->Referencia = QStringLiteral("r1");
    p->IdSistema = 1;
    p->IdCaixaAberto = 4;
    TIntegracaoCRUD vinculado(test::NovaConexaoTeste(), p.get());
    // Without arguments the lookup uses the bound order's own platform and reference, so it turns
    // true as soon as sale r1 is inserted.
    EXPECT_FALSE(vinculado.IsReferenciaExiste());
    venda(1, "IFOOD", "r1", 8, "D", "true", QStringLiteral("PLACED"));
    EXPECT_TRUE(vinculado.IsReferenciaExiste());
    // Packs two numbers into one check: closing key times 100 plus next cash item. With both
    // tables empty that is 0 * 100 + 1 = 1.
    EXPECT_EQ(vinculado.doCapturaEncerraVendaAdicionado() * 100 + vinculado.doCapturaProximoCaixaItem(), 1);
    TestDatabase::Exec("INSERT INTO encerravenda (enc_001, emp_001, ven_001, sit_001) VALUES (3, 1, 1, 1), (5, 1, 2, 1)");
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, id_situacao) VALUES (4, 1, 4), (5, 1, 4)");
    TestDatabase::Exec("INSERT INTO caixaitem (id_caixa, item, id_empresa, tipo_movimento, valor) VALUES "
                       "(4, 1, 1, 'E', 1), (4, 6, 1, 'E', 1), (5, 9, 1, 'E', 1)");
    // 3 * 100 + 7. The closing key is that of sale 1, not the 5 of sale 2, and the next item
    // follows the 6 of the open cash register 4, not the 9 of register 5.
    EXPECT_EQ(vinculado.doCapturaEncerraVendaAdicionado() * 100 + vinculado.doCapturaProximoCaixaItem(), 307);
}

TEST_F(EstadosDaIntegracao, EventosPorPlataforma) {
    auto e = TEvento::New();
    e->Code = QStringLiteral("PLACED");
    e->IdEvento = QStringLiteral("ev-1");
    e->CorrelationId = QStringLiteral("pedido-1");
    e->TipoIntegracao = QStringLiteral("IFOOD");
    // A quote, a backslash and a semicolon inside the document, which must be stored exactly as
    // received.
    e->Json = QStringLiteral("{\"id\":\"ev-1\",\"x\":\"a'b\\\\c;\"}");
    EXPECT_EQ(erroDe([&] { crud->doAdicionaEvento(); }), QStringLiteral("Erro [ADICIONAR EVENTOS] Evento não informado."));
    // The writer keeps the pointer and not a copy: changing TipoIntegracao on e further down
    // changes what the next doAdicionaEvento records. The event must therefore live as long as it
    // is used.
    crud->SetEvento(e.get());
    EXPECT_TRUE(crud->IsEventoNaoExiste(QStringLiteral("IFOOD"), QStringLiteral("ev-1")));
    crud->doAdicionaEvento();
    // A second monitor that read the same feed records nothing more.
    TIntegracaoCRUD outro(test::NovaConexaoTeste(), nullptr);
    outro.SetEvento(e.get());
    outro.doAdicionaEvento();
    EXPECT_FALSE(crud->IsEventoNaoExiste(QStringLiteral("IFOOD"), QStringLiteral("ev-1")));
    // An event is identified by platform and id together, so the same ev-1 is still new for
    // DELIVERYMUCH and gets a second row.
    EXPECT_TRUE(crud->IsEventoNaoExiste(QStringLiteral("DELIVERYMUCH"), QStringLiteral("ev-1")));
    e->TipoIntegracao = QStringLiteral("DELIVERYMUCH");
    crud->doAdicionaEvento();
    EXPECT_EQ(texto("SELECT string_agg(integracao || ':' || status || ':' || referencia_pedido || ':' || "
                    "(data_hora IS NOT NULL), ',' ORDER BY id) FROM integracao_log_eventos"),
              QStringLiteral("IFOOD:PLACED:pedido-1:true,DELIVERYMUCH:PLACED:pedido-1:true"));
    EXPECT_EQ(texto("SELECT json_integracao FROM integracao_log_eventos WHERE integracao = 'IFOOD'"), e->Json);
}

// Despite its name, doCriaCampoLogJson adds no column: it passes when both tables have
// json_integracao and otherwise raises an error asking for a database update.
TEST_F(EstadosDaIntegracao, ColunasDosDocumentosConferidas) {
    const QString colunas = QStringLiteral(
        "SELECT count(*) FROM information_schema.columns WHERE column_name = 'json_integracao' "
        "AND table_name IN ('venda', 'integracao_log_eventos')");
    crud->doCriaCampoLogJson();
    EXPECT_EQ(contagem(colunas), 2);

    // Changes the table itself, which limpa does not restore, so the test has to add the column
    // back before it ends.
    TestDatabase::Exec("ALTER TABLE integracao_log_eventos DROP COLUMN json_integracao");
    auto e = TEvento::New();
    e->IdEvento = QStringLiteral("ev-1");
    e->TipoIntegracao = QStringLiteral("IFOOD");
    // A writer created after the column was dropped, since crud has already passed this check with
    // the column in place.
    TIntegracaoCRUD eventos(test::NovaConexaoTeste(), nullptr);
    eventos.SetEvento(e.get());
    const QString falta = QStringLiteral("A coluna json_integracao não existe na tabela integracao_log_eventos; "
                                         "atualize o banco de dados.");
    // Each level puts its own tag in front of the message, so the text reads from the operation
    // called down to the check that failed.
    EXPECT_EQ(erroDe([&] { eventos.doAdicionaEvento(); }),
              QStringLiteral("Erro [ADICIONAR EVENTOS] Erro [VERIFICAR E CRIAR CAMPO DE LOG] ") + falta);

    // A new sale checks first and leaves nothing.
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, id_situacao, id_usuario) "
                       "VALUES (7, 1, localtimestamp, localtime, 4, 5)");
    auto p = TPedido::New();
    p->Referencia = QStringLiteral("r1");
    p->TipoIntegracao = QStringLiteral("IFOOD");
    p->Status = QStringLiteral("PLACED");
    p->Cliente = TCliente::New();
    p->Cliente->Fone1 = QStringLiteral("1199");
    // The message is kept in a variable so that the column can be restored before anything is
    // compared. Here the error passes through three levels, one tag for each.
    const QString erro = erroDe([&] { TIntegracaoCRUD(test::NovaConexaoTeste(), p.get()).IsPedidoGravado(); });
    TestDatabase::Exec("ALTER TABLE integracao_log_eventos ADD COLUMN json_integracao text");
    EXPECT_EQ(erro, QStringLiteral("Erro [PEDIDO PARA VENDA] Erro [ADICIONA VENDA] Erro [VERIFICAR E CRIAR CAMPO DE LOG] ") +
                        falta);
    // Adds up sales and clients, so 0 shows that neither was left behind by the failed order.
    EXPECT_EQ(contagem("SELECT (SELECT count(*) FROM venda) + (SELECT count(*) FROM clientes)"), 0);
    EXPECT_EQ(contagem(colunas), 2);
}

TEST_F(EstadosDaIntegracao, ErrosUmaVezPorPedido) {
    EXPECT_EQ(erroDe([&] { crud->doAdicionaErro(); }), QStringLiteral("Erro [ADICIONAR LOG ERROS] Pedido não informado."));
    auto p = TPedido::New();
    p->TipoIntegracao = QStringLiteral("IFOOD");
    p->Referencia = QStringLiteral("pedido-longo-1");
    p->ReferenciaCurta = QStringLiteral("4321");
    p->Cliente = TCliente::New();
    p->Cliente->Nome = QStringLiteral("JOÃO");
    p->DescricaoErro = QStringLiteral("Produto não encontrado: X\r\nOpcional não encontrado: 9\r\n");
    // Works on the live order p: after the reference is changed below, the same writer records a
    // different order.
    TIntegracaoCRUD comPedido(test::NovaConexaoTeste(), p.get());
    EXPECT_FALSE(comPedido.IsLogErroExiste(QStringLiteral("IFOOD"), QStringLiteral("4321")));
    comPedido.doAdicionaErro();
    // The repeated call adds no row, because this order's long reference is already recorded.
    comPedido.doAdicionaErro();
    // Another order whose short number came round again has problems of its own.
    p->Referencia = QStringLiteral("pedido-longo-2");
    comPedido.doAdicionaErro();
    // This lookup goes by platform and short number, so it answers true for either of the two
    // orders numbered 4321. Only the recording tells them apart by the long reference.
    EXPECT_TRUE(comPedido.IsLogErroExiste(QStringLiteral("IFOOD"), QStringLiteral("4321")));
    EXPECT_FALSE(comPedido.IsLogErroExiste(QStringLiteral("WABIZ"), QStringLiteral("4321")));
    // referencia holds the short number and referencia_pedido the long one. Three calls left two
    // rows, one for each long reference.
    EXPECT_EQ(texto("SELECT string_agg(status || ':' || cliente || ':' || referencia || ':' || referencia_pedido, ',' "
                    "ORDER BY id) FROM integracao_erro"),
              QStringLiteral("ERRO:JOÃO:4321:pedido-longo-1,ERRO:JOÃO:4321:pedido-longo-2"));
    // The problem list goes into json_integracao as plain text, with its line breaks kept.
    EXPECT_EQ(texto("SELECT json_integracao FROM integracao_erro WHERE id = 1"), p->DescricaoErro);
}

TEST_F(EstadosDaIntegracao, PausasProgramadas) {
    const QDateTime inicio(QDate(2026, 12, 24), QTime(18, 0));
    crud->doAdicionaPausaProgramada(QStringLiteral("p-1"), QStringLiteral("NATAL"), inicio, inicio.addSecs(3600));
    crud->doAdicionaPausaProgramada(QStringLiteral("p-2"), QStringLiteral("ANO'NOVO"), inicio.addDays(7),
                                    inicio.addDays(7).addSecs(7200));
    crud->doRemovePausaProgramada(QStringLiteral("p-1"));
    // Removing an unknown pause is accepted without an error and leaves p-2 in place.
    crud->doRemovePausaProgramada(QStringLiteral("não existe"));
    // p-2 starts seven days after the 24th at 18:00 and lasts 7200 seconds, hence 31 18 to 31 20.
    // The quote in its description is stored unchanged.
    EXPECT_EQ(texto("SELECT string_agg(id_pausa || ':' || descricao || ':' || to_char(data_inicio, 'DD HH24') || ':' || "
                    "to_char(data_fim, 'DD HH24') || ':' || (data_cadastro IS NOT NULL), ',') FROM integracao_pausa_programada"),
              QStringLiteral("p-2:ANO'NOVO:31 18:31 20:true"));
}

// Cancelling must reach what hangs on the sale, its closing header and its receivable, while the
// sale with the same reference on another platform keeps its 8.
TEST_F(EstadosDaIntegracao, CancelamentoSoDaPlataformaDoPedido) {
    // A closed iFood sale with its closing header and receivable, and the same reference on
    // another platform.
    venda(1, "IFOOD", "r", 1, "D", "true", QStringLiteral("INTEGRADO FINALIZADO"));
    venda(2, "DELIVERYMUCH", "r", 8, "D", "true", QStringLiteral("ACEITO"));
    TestDatabase::Exec("INSERT INTO encerravenda (enc_001, emp_001, ven_001, sit_001) VALUES (1, 1, 1, 1)");
    TestDatabase::Exec("INSERT INTO creceber (id_creceber, id_empresa, id_cliente, id_venda, valor, id_situacao) "
                       "VALUES (1, 1, 0, 1, 50, 4)");
    auto p = TPedido::New();
    p->TipoIntegracao = QStringLiteral("IFOOD");
    p->Referencia = QStringLiteral("r");
    p->ReferenciaCurta = QStringLiteral("77");
    // Kept in a variable so that the test can ask for its connection name after the cancellation.
    const iConexaoPtr conexao = test::NovaConexaoTeste();
    TIntegracaoCRUD vinculado(conexao, p.get());
    vinculado.doCancelaVenda();
    EXPECT_EQ(venda(1, "sit_001 || '|' || ven_027"), QStringLiteral("2| CANCELADO NA INTEGRAÇÃO IFOOD [ #77 ]"));
    EXPECT_EQ(venda(2, "sit_001"), QStringLiteral("8"));
    // 2 * 10 + 2: both the closing header, which was 1, and the receivable, which was 4, are now
    // in 2.
    EXPECT_EQ(contagem("SELECT sit_001 * 10 + (SELECT id_situacao FROM creceber) FROM encerravenda"), 22);
    // Confirms that the writer was given a connection of its own and not the application's main
    // one.
    EXPECT_NE(MainDatabaseName(), conexao->RetornaConexao().connectionName());
    // Already cancelled: nothing more, no error.
    vinculado.doCancelaVenda();
    EXPECT_EQ(venda(1, "sit_001 || '|' || ven_027"), QStringLiteral("2| CANCELADO NA INTEGRAÇÃO IFOOD [ #77 ]"));
}

// A report is registered before it is sent and answered afterwards. In between, the journal tells
// whether the same report may go out: free, still under way, or left without an answer for longer
// than the limit.
TEST_F(EstadosDaIntegracao, DiarioDosEnviosDeEstado) {
    using S = TIntegracaoCRUD::TSituacaoEnvio;
    const QString ifood = QStringLiteral("IFOOD");
    const QString aceito = QStringLiteral("INTEGRADO ACEITO");
    EXPECT_EQ(crud->doCapturaSituacaoEnvio(ifood, QStringLiteral("r"), aceito, 60), S::seLivre);
    // The returned id ties the later answer to this very report, as the same reference and state
    // can be registered more than once.
    const int envio = crud->doRegistraEnvioStatus(ifood, QStringLiteral("r"), aceito);
    const int antigo = crud->doRegistraEnvioStatus(ifood, QStringLiteral("r-antigo"), aceito);
    // Moves the sending two minutes back instead of waiting. With the limit of 60 used below, 120
    // seconds without an answer makes the report seSemResposta, while the one just registered is
    // seEmAndamento.
    TestDatabase::Exec(QStringLiteral("UPDATE integracao_envio_status SET data_envio = data_envio - interval '2 minutes' "
                                      "WHERE id = %1").arg(antigo));
    struct Caso {
        const char* referencia;
        const char* acao;
        S esperado;
    };
    // A pending report holds back only its own combination: the same order with another state, or
    // another order with the same state, is still free.
    const Caso antes[] = {{"r", "INTEGRADO ACEITO", S::seEmAndamento},
                          {"r", "INTEGRADO PRONTO", S::seLivre},
                          {"r-antigo", "INTEGRADO ACEITO", S::seSemResposta},
                          {"outra", "INTEGRADO ACEITO", S::seLivre}};
    for (const Caso& c : antes)
        EXPECT_EQ(crud->doCapturaSituacaoEnvio(ifood, QString::fromLatin1(c.referencia), QString::fromLatin1(c.acao), 60),
                  c.esperado)
            << c.referencia << " " << c.acao;
    EXPECT_EQ(crud->doCapturaSituacaoEnvio(QStringLiteral("WABIZ"), QStringLiteral("r"), aceito, 60), S::seLivre);

    // Any recorded answer closes the report, be it a response code or a word such as CONFERIDO;
    // the state then goes back to seLivre, even for the overdue one.
    crud->doRegistraRespostaStatus(envio, QStringLiteral("202"));
    // The connector found on the platform that the lost one had arrived.
    crud->doRegistraRespostaStatus(antigo, QStringLiteral("CONFERIDO"));
    EXPECT_EQ(crud->doCapturaSituacaoEnvio(ifood, QStringLiteral("r"), aceito, 60), S::seLivre);
    EXPECT_EQ(crud->doCapturaSituacaoEnvio(ifood, QStringLiteral("r-antigo"), aceito, 60), S::seLivre);
    // A new report after an answered one is pending again.
    crud->doRegistraEnvioStatus(ifood, QStringLiteral("r"), aceito);
    EXPECT_EQ(crud->doCapturaSituacaoEnvio(ifood, QStringLiteral("r"), aceito, 60), S::seEmAndamento);
    // The "-" stands for a null status, which marks the report that still waits for an answer.
    EXPECT_EQ(texto("SELECT string_agg(referencia || ':' || coalesce(status, '-') || ':' || (data_resposta IS NOT NULL), ',' "
                    "ORDER BY id) FROM integracao_envio_status"),
              QStringLiteral("r:202:true,r-antigo:CONFERIDO:true,r:-:false"));
    // Answering an id that was not registered raises an error naming it, so an answer without its
    // report does not go unnoticed.
    EXPECT_EQ(erroDe([&] { crud->doRegistraRespostaStatus(999, QStringLiteral("200")); }),
              QStringLiteral("Erro [REGISTRAR RESPOSTA STATUS] Envio 999 não registrado."));
}

}  // namespace
