// The fiscal console over the tax-authority simulator and the database: the search, what each
// row allows, the cancellation with its questions in order, regularising pending documents,
// authorising offline ones, the loops over the grid and the refusals of preview and e-mail.
#include "ConferenciaSefaz.h"
#include "ConsoleFixture.h"

#include "core/uConfigIni.h"
#include "fiscal/nfce/forms/uFrmConsVendaSAT.h"
#include "fiscal/nfce/uConsVendaSAT.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include "support/FakeClock.h"

namespace zunfo::test {
namespace {

// Seeds documents around a two-day period, then lets each case change one part of the filter. The
// results are compared as ordered lists, so the newest-sale-first order is checked along with the
// selection.
TEST_F(Console, PesquisaPorFiltro) {
    // The doubled apostrophe is SQL escaping; the name stored is JOÃO D'ÁVILA, which the
    // apostrophe case below searches for.
    TestDatabase::Exec(QStringLiteral("INSERT INTO clientes (cli_001, emp_001, cli_002) VALUES (1, 1, 'JOÃO D''ÁVILA'), "
                                      "(2, 1, 'MARIA')"));
    // The table carries 3 both as its key and in mes_003, the value every sale below has in
    // ven_025. Sale 802, on channel M, is later expected to show the name MESA 03.
    TestDatabase::Exec(QStringLiteral("INSERT INTO mesa (mes_001, emp_001, mes_002, mes_003) VALUES (3, 1, 'MESA 03', 3)"));
    // (sale, channel, customer, NFC-e state, number, emission)
    struct Doc {
        int venda;
        const char* canal;
        int cliente;
        const char* situacao;
        int numero;
        const char* emissao;
    };
    // The emission times sit on the edges of the period 10 to 11 March: 801 is on its first second
    // and 803 on its last, while 808 falls one second before it and 807 one second after. A
    // comparison that cuts the last day at midnight would lose 803 to 806.
    const std::vector<Doc> docs = {
        {801, "B", 1, "Autorizada", 11, "2026-03-10 00:00:00"}, {802, "M", 2, "Cancelada", 12, "2026-03-10 12:00:00"},
        {803, "D", 0, "Offline", 13, "2026-03-11 23:59:59"},    {804, "C", 0, "Pendente", 14, "2026-03-11 10:00:00"},
        {805, "P", 0, "Inutilizada", 15, "2026-03-11 10:00:00"}, {806, "B", 0, "Erro", 16, "2026-03-11 10:00:00"},
        {807, "B", 0, "Autorizada", 17, "2026-03-12 00:00:00"},  {808, "B", 0, "Autorizada", 18, "2026-03-09 23:59:59"},
    };
    for (const Doc& d : docs) {
        // A customer of 0 goes in as NULL, so the search must also return sales that have no
        // customer row: 803 to 806 do so in the first case.
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, cli_001, ven_009, ven_024, ven_025, "
                                          "ven_029, id_caixa_abertura, tipofiscal, cupom_sat) VALUES (%1, 1, 1, %2, 10, '%3', 3, "
                                          "40, 1, 'NFC-e', %4)")
                               .arg(d.venda)
                               .arg(d.cliente ? QString::number(d.cliente) : QStringLiteral("NULL"))
                               .arg(QLatin1String(d.canal))
                               .arg(d.numero));
        // The number fills both places marked %2, so document 11 gets the key CH11. The two
        // strings go in one arg call, which replaces %3 and %4 together.
        TestDatabase::Exec(QStringLiteral("INSERT INTO nfce (id_empresa, venda, serie, numero, situacao, dthr_emissao, chave_acesso) "
                                          "VALUES (1, %1, 1, %2, '%3', '%4', 'CH%2')")
                               .arg(d.venda)
                               .arg(d.numero)
                               .arg(QLatin1String(d.situacao), QLatin1String(d.emissao)));
    }
    struct Caso {
        const char* nome;
        std::function<void(TFiltroConsVenda&)> filtro;
        QList<int> vendas;
    };
    // Expected sales for each filter, within 10 to 11 March unless the case sets its own dates.
    // The customer filter matches part of a name and ignores outer blanks: " D'ÁVI " finds 801. A
    // number with anything but digits returns nothing instead of being dropped from the filter,
    // and text that looks like SQL is matched as plain text. The one-day case finds 807, issued at
    // that day's first instant.
    const std::vector<Caso> casos = {
        {"o período inteiro, o último dia até 23:59:59", {}, {806, 805, 804, 803, 802, 801}},
        {"Emitidas", [](TFiltroConsVenda& f) { f.situacao = 1; }, {801}},
        {"Canceladas", [](TFiltroConsVenda& f) { f.situacao = 2; }, {802}},
        {"Offline", [](TFiltroConsVenda& f) { f.situacao = 3; }, {803}},
        {"Pendentes", [](TFiltroConsVenda& f) { f.situacao = 4; }, {804}},
        {"Inutilizadas", [](TFiltroConsVenda& f) { f.situacao = 5; }, {805}},
        {"Com Erro", [](TFiltroConsVenda& f) { f.situacao = 6; }, {806}},
        {"Mesa", [](TFiltroConsVenda& f) { f.tipoVenda = 1; }, {802}},
        {"Delivery", [](TFiltroConsVenda& f) { f.tipoVenda = 2; }, {803}},
        {"Balcão", [](TFiltroConsVenda& f) { f.tipoVenda = 3; }, {806, 801}},
        {"Comanda", [](TFiltroConsVenda& f) { f.tipoVenda = 4; }, {804}},
        {"PDV", [](TFiltroConsVenda& f) { f.tipoVenda = 5; }, {805}},
        {"número", [](TFiltroConsVenda& f) { f.numero = QStringLiteral("13"); }, {803}},
        {"número que não é só dígitos", [](TFiltroConsVenda& f) { f.numero = QStringLiteral("13 OR 1=1"); }, {}},
        {"cliente com apóstrofo", [](TFiltroConsVenda& f) { f.cliente = QStringLiteral(" D'ÁVI "); }, {801}},
        {"cliente que tenta SQL", [](TFiltroConsVenda& f) { f.cliente = QStringLiteral("' OR ''='"); }, {}},
        {"um dia só", [](TFiltroConsVenda& f) { f.data1 = f.data2 = QDate(2026, 3, 12); }, {807}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh filter for each case keeps one case's field from narrowing the next.
        TFiltroConsVenda f;
        f.data1 = QDate(2026, 3, 10);
        f.data2 = QDate(2026, 3, 11);
        // The first case has no function, and calling an empty std::function would throw
        // std::bad_function_call.
        if (c.filtro) c.filtro(f);
        QList<int> vendas;
        for (const TLinhaConsVenda& l : TConsVendaSAT::doFiltrarNFCe(f)) vendas << l.id_venda;
        EXPECT_EQ(vendas, c.vendas);
    }
    // A second look at one row, sale 802 through its number 12, to check the fields the grid shows
    // and not just the sale numbers.
    TFiltroConsVenda f;
    f.data1 = QDate(2026, 3, 10);
    f.data2 = QDate(2026, 3, 11);
    f.numero = QStringLiteral("12");
    const QList<TLinhaConsVenda> l = TConsVendaSAT::doFiltrarNFCe(f);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.front().tipo_venda, QStringLiteral("MESA 03"));
    EXPECT_EQ(l.front().nome_cliente, QStringLiteral("MARIA"));
    // NFC-e rows use this flag too. It is true here because the document is Cancelada; the sale
    // itself was inserted with sit_001 = 1, like the other seven.
    EXPECT_TRUE(l.front().sat_cancelado);
    EXPECT_EQ(l.front().situacao_caixa, 4);
    EXPECT_EQ(l.front().hora_emissao, QTime(12, 0));

    // SAT mode: one row per sale however many cash items it has; the situation reacts only to
    // "Emitidas" and "Canceladas".
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_009, ven_024, ven_029, tipofiscal, "
                                      "cupom_sat, ven_037, ven_038, ven_034) VALUES "
                                      "(901, 1, 1, 20, 'B', 5, 'SAT', 101, '2026-03-10 09:30', 'CFe901', NULL), "
                                      "(902, 1, 2, 30, 'P', 6, 'SAT', 102, '2026-03-11 23:00', 'CFe902', 'CFeCanc902'), "
                                      "(903, 1, 1, 30, 'P', 6, 'SAT', 103, '2026-03-12 00:00', 'CFe903', NULL)"));
    // Sale 901 gets two items of 10 that add up to its total of 20; a plain join with this table
    // would list it twice.
    TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, id_venda) VALUES "
                                      "(1, 1, 1, 'E', 10, 901), (1, 1, 2, 'E', 10, 901), (1, 2, 3, 'E', 30, 902), "
                                      "(1, 1, 4, 'E', 30, 903)"));
    // The index is the same situation filter as in NFC-e mode. Index 3 (Offline there) returns the
    // same rows as 0, since it has no effect here. Sale 903, at midnight on the 12th, falls
    // outside the period in every case.
    for (const auto& [indice, esperado] : std::vector<std::pair<int, QList<int>>>{{0, {902, 901}}, {1, {901}}, {2, {902}}, {3, {902, 901}}}) {
        SCOPED_TRACE(indice);
        TFiltroConsVenda s;
        s.data1 = QDate(2026, 3, 10);
        s.data2 = QDate(2026, 3, 11);
        s.situacao = indice;
        QList<int> vendas;
        for (const TLinhaConsVenda& x : TConsVendaSAT::doFiltrarSAT(s)) vendas << x.id_venda;
        EXPECT_EQ(vendas, esperado);
    }
    TFiltroConsVenda s;
    s.data1 = QDate(2026, 3, 10);
    s.data2 = QDate(2026, 3, 11);
    s.numero = QStringLiteral("102");
    const QList<TLinhaConsVenda> sat = TConsVendaSAT::doFiltrarSAT(s);
    ASSERT_EQ(sat.size(), 1);
    EXPECT_TRUE(sat.front().sat_cancelado);
    EXPECT_EQ(sat.front().situacao_caixa, 1);
    // The cancellation key comes from ven_034, which is NULL for the sales that were not
    // cancelled.
    EXPECT_EQ(sat.front().chave_cancelamento, QStringLiteral("CFeCanc902"));
    // SAT rows carry no NFC-e state. The empty text is also how the next test represents a SAT row
    // when it asks which actions are allowed.
    EXPECT_TRUE(sat.front().situacao.isEmpty());
}

// The permitted actions depend on the row alone, so the rows are built by hand with just the state
// and the cancelled flag, without a console or a search.
TEST_F(Console, HabilitacaoPorLinha) {
    struct Caso {
        const char* situacao;
        bool cancelado;
        // editar, cancelar, regularizar, autorizar, visualizar, imprimir
        std::array<bool, 6> h;
    };
    const std::vector<Caso> casos = {
        {"Autorizada", false, {false, true, false, false, true, true}},
        {"Offline", false, {true, false, false, true, true, true}},
        {"Pendente", false, {true, false, true, false, false, false}},
        {"Erro", false, {true, false, false, false, false, false}},
        {"Inutilizada", false, {false, false, false, false, false, false}},
        {"Cancelada", true, {false, false, false, false, false, true}},
        {"", false, {false, true, false, false, true, true}},  // SAT
        {"", true, {false, true, false, false, true, true}},   // SAT cancelled: the cancel refuses it itself
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        TLinhaConsVenda l;
        l.situacao = QString::fromUtf8(c.situacao);
        l.sat_cancelado = c.cancelado;
        const THabilitacaoConsVenda h = TConsVendaSAT::Habilitacao(&l);
        // The six flags are compared as one array, in the order given in the struct. The outer
        // parentheses keep the preprocessor from taking the commas inside the braces as separators
        // between macro arguments.
        EXPECT_EQ((std::array<bool, 6>{h.editar, h.cancelar, h.regularizar, h.autorizar, h.visualizar, h.imprimir}), c.h);
    }
    // A null row stands for an empty grid or no selection; it must yield disabled actions and not
    // be dereferenced.
    const THabilitacaoConsVenda vazio = TConsVendaSAT::Habilitacao(nullptr);
    EXPECT_FALSE(vazio.cancelar || vazio.imprimir || vazio.visualizar);
}

// All cases share one authorised sale. Each breaks a single condition and must leave the document,
// the sale and the event table as they were; the last case breaks none and cancels, and the checks
// after the loop read its result.
TEST_F(Console, CancelamentoPerguntaTudoAntesDeMudar) {
    const int id = autorizada(700);
    struct Caso {
        const char* nome;
        // Receives the fixture, so that a case can change its switches and answers as well as the
        // database.
        std::function<void(Console&)> prepara;
        const char* mensagem;  // the "ERRO" text, or none: silent end
        bool cancela = false;
    };
    // The clock is replaced after the document was authorised, so agora lies just after the
    // authorisation and a case that leaves the clock alone is within the deadline.
    FakeClock relogio(QDateTime::currentDateTime());
    const QDateTime agora = relogio.Now();
    // The justification is measured without padding: fifteen blanks count as none. In "
    // 1234567\r\n\r\n   123456  " the outer blanks go and the inner run counts as one space,
    // giving 7 + 1 + 6 = 14, one short. Counted as typed, the inner part alone would be 20
    // characters and pass.
    const std::vector<Caso> casos = {
        {"sem internet", [](Console& t) { t.internet = false; }, "Você não possui conexão com a internet !"},
        {"caixa fechado", [](Console&) { noCaixa(700, 2); }, "O caixa dessa venda não encontra-se aberto !"},
        {"canal desconhecido",
         [](Console&) { TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_024 = 'X' WHERE ven_001 = 700")); },
         "Sem permissão para cancelar esse tipo de venda !"},
        {"sem permissão", [](Console& t) { t.supervisor.confirma = false; }, nullptr},
        {"justificativa cancelada", [](Console& t) { t.justificativaOk = false; }, nullptr},
        {"justificativa de 14", [](Console& t) { t.motivo = QStringLiteral("12345678901234"); },
         "É necessário uma justificativa com mais 15 caracteres !"},
        {"quinze brancos", [](Console& t) { t.motivo = QString(15, QLatin1Char(' ')); },
         "É necessário uma justificativa com mais 15 caracteres !"},
        {"14 entre brancos e quebras", [](Console& t) { t.motivo = QStringLiteral("  1234567\r\n\r\n   123456  "); },
         "É necessário uma justificativa com mais 15 caracteres !"},
        {"fora do prazo e não", [&](Console& t) {
             // Half past midnight on the next day is past the deadline whatever time the test
             // runs, so the question about the deadline appears and gets a no.
             relogio.SetNow(QDateTime(agora.date().addDays(1), QTime(0, 30)));
             t.respostas().Answer(kNao);
         }, nullptr},
        {"canal em minúscula",
         [](Console& t) {
             // Within the deadline the question left to answer is the one about printing the
             // cancellation, so this no does not stop the cancelling.
             TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_024 = 'b' WHERE ven_001 = 700"));
             t.respostas().Answer(kNao);
         },
         nullptr, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts back whatever the previous case may have changed: the switches, the clock, the cash
        // register and the sale's channel. Without this a case could be refused for the reason of
        // the one before it.
        internet = true;
        supervisor.confirma = true;
        justificativaOk = true;
        motivo = kJust;
        relogio.SetNow(agora);
        noCaixa(700);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_024 = 'B' WHERE ven_001 = 700"));
        // Cleared before prepara runs, so that the answers queued there survive and the last text
        // read below belongs to this case.
        dialogs.Clear();
        c.prepara(*this);
        // A new console for each case reads the sale and its cash register as they are now, not as
        // an earlier search found them.
        auto con = console();
        vaiPara(*con, id);
        const bool cancelou = con->doCancelaNFCe(true, false);
        if (c.cancela) {
            // The letter is upper-cased before its permission is looked up.
            EXPECT_TRUE(cancelou);
            // The document is now cancelled and no refusal could be tested on it, so a case with
            // cancela set has to be the last in the list.
            break;
        }
        EXPECT_FALSE(cancelou);
        // A refusal must leave no trace in three places: the document's state, the sale's
        // situation, which goes from 4 to 2 on a cancellation, and the table of events.
        EXPECT_EQ(situacaoDe(id), QStringLiteral("Autorizada"));
        EXPECT_EQ(situacaoVenda(700), 4);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_evento")), 0);
        // A silent end may still have shown a question, such as the one about the deadline, so the
        // check is that the last dialog is not an error and not that there was none.
        if (c.mensagem) EXPECT_EQ(dialogs.LastText(), QString::fromUtf8(c.mensagem));
        else EXPECT_TRUE(dialogs.Modal().isEmpty() || dialogs.LastTitle() != QLatin1String("ERRO")) << dialogs.LastText().toStdString();
    }
    EXPECT_EQ(situacaoDe(id), QStringLiteral("Cancelada"));
    EXPECT_EQ(situacaoVenda(700), 2);
    // Ten attempts were made on this document, and just the one that went through left an event.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_evento WHERE id_nfce = %1 AND tipo = 'CANC'").arg(id)), 1);
    // The permission asked for is that of channel B although the sale held a lower-case b.
    EXPECT_EQ(supervisor.campos.last(), QStringLiteral("b_cancelamento_balcao"));
    EXPECT_EQ(perguntas.last(), QStringLiteral("Por que deseja cancelar o Cupom Fiscal Nº %1 ?")
                                    .arg(linha(QStringLiteral("id = %1").arg(id)).value("numero").toInt()));
}

// Takes the other side of two limits from the previous test: fifteen characters are enough where
// fourteen were refused, and a yes to the deadline question lets a late cancellation go on.
TEST_F(Console, CancelamentoForaDoPrazoConfirmadoEJustificativaDe15) {
    const int id = autorizada(705);
    // Set after the document was issued, so its emission date is still today while the console
    // sees 01:00 tomorrow.
    FakeClock relogio(QDateTime(QDate::currentDate().addDays(1), QTime(1, 0)));
    motivo = QStringLiteral("123456789012345");
    auto con = console();
    vaiPara(*con, id);
    // Answers are used in the order the questions come: yes to cancelling after the deadline, then
    // no to printing. Swapped, the no would end the cancellation.
    dialogs.Answer(kSim).Answer(kNao);
    EXPECT_TRUE(con->doCancelaNFCe(true, false));
    const QList<DialogRequest> m = dialogs.Modal();
    // Stops the test here if a question is missing, because the lines below index the first two
    // dialogs.
    ASSERT_GE(m.size(), 2);
    EXPECT_EQ(m.at(0).title, QStringLiteral("PRAZO DE CANCELAMENTO !"));
    // The 25 matches the hours from the start of the emission day to the clock's 01:00 on the
    // following day, 24 + 1, so it does not depend on the hour at which the test runs.
    EXPECT_EQ(m.at(0).text, TConsVendaSAT::TextoPrazoCancelamento(QDate::currentDate(), 25));
    EXPECT_TRUE(m.at(0).text.contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(m.at(1).text, QStringLiteral("Deseja imprimir o Cupom de Cancelamento ?"));
    EXPECT_EQ(situacaoDe(id), QStringLiteral("Cancelada"));
    EXPECT_EQ(situacaoVenda(705), 2);
}

TEST_F(Console, RegularizacaoDePendentes) {
    // Found authorised: recorded, then cancelled by substitution naming the offline document
    // issued in its place; the sale and the substitute stay.
    const int pendente = autorizada(710);
    // The second argument ties this offline document to the pending one, which lets the
    // cancellation find the substitute it has to name.
    const int substituta = emitidaOffline(711, pendente);
    // The substitute is authorised before the regularising starts, so the authority already holds
    // the document that the cancellation names.
    estacao->doAutorizarNFCePosOffline(linha(QStringLiteral("id = %1").arg(substituta)).value("chave_acesso").toString(), 711);
    // Only the local state is set back. The simulator still holds the authorisation, and that
    // disagreement is what the regularising has to discover and settle.
    situacao(pendente, QStringLiteral("Pendente"));
    // Not held by the authority (217), in processing (105), no answer.
    const int naoConsta = emitidaOffline(712);
    situacao(naoConsta, QStringLiteral("Pendente"));
    const int emProcessamento = emitidaOffline(713);
    situacao(emProcessamento, QStringLiteral("Pendente"));
    const int semResposta = emitidaOffline(714);
    situacao(semResposta, QStringLiteral("Pendente"));

    auto con = console();
    vaiPara(*con, pendente);
    dialogs.Clear();
    dialogs.Answer(kNao);  // no cancellation print
    con->RegularizarSelecionada();
    EXPECT_EQ(situacaoDe(pendente), QStringLiteral("Cancelada"));
    // The protocol found by the query is kept even though the document ends up cancelled.
    EXPECT_FALSE(linha(QStringLiteral("id = %1").arg(pendente)).value("nprot").toString().isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_evento WHERE id_nfce = %1 AND tipo = 'CANC_SUBST'").arg(pendente)), 1);
    EXPECT_EQ(situacaoDe(substituta), QStringLiteral("Autorizada"));
    EXPECT_EQ(situacaoVenda(710), 4);
    const int numero = linha(QStringLiteral("id = %1").arg(pendente)).value("numero").toInt();
    // Numbers are padded with zeros to three digits in the messages, so 7 reads as 007.
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("A consulta da NFC-e %1 retornou que a mesma constava no SEFAZ como Autorizada.\r\n"
                                                 "O sistema solicitou o CANCELAMENTO da NFC-e para que não seja tributada !")
                                      .arg(numero, 3, 10, QLatin1Char('0')));

    vaiPara(*con, naoConsta);
    con->RegularizarSelecionada();
    EXPECT_EQ(situacaoDe(naoConsta), QStringLiteral("Inutilizada"));
    const int n217 = linha(QStringLiteral("id = %1").arg(naoConsta)).value("numero").toInt();
    // The voided range has the same first and last number, so no neighbouring number is lost with
    // it.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_inutilizacao WHERE num_inicial = %1 AND num_final = %1").arg(n217)), 1);
    EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("O sistema solicitou a INUTILIZAÇÃO do número %1 !")
                                                .arg(n217, 3, 10, QLatin1Char('0'))));

    // The scripted status answers the next query, so it is queued just before the row it is meant
    // for.
    roteiro->StatusConsulta.push_back(105);
    vaiPara(*con, emProcessamento);
    con->RegularizarSelecionada();
    EXPECT_EQ(situacaoDe(emProcessamento), QStringLiteral("Pendente"));
    EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("A NFC-e continua Pendente"))) << dialogs.LastText().toStdString();

    // A query that fails outright is reported as an error, unlike the 105 above, which is an
    // answer and leaves a plain message.
    roteiro->FalhasConsulta.push_back(QStringLiteral("Operation timed out"));
    vaiPara(*con, semResposta);
    con->RegularizarSelecionada();
    EXPECT_EQ(situacaoDe(semResposta), QStringLiteral("Pendente"));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO AO REGULARIZAR NFC-e"));
    // The one record is that of the 217 document. Neither 105 nor a missing answer may void a
    // number, since the authority could still hold or register that document.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_inutilizacao")), 1);

    // A row that is not pending is refused.
    vaiPara(*con, substituta);
    con->RegularizarSelecionada();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Só é possível regularizar Cupons Pendentes !"));
}

// A pending document found authorised whose cancellation by substitution fails (the event service
// down, then the operator declining the question): it stays pending with its protocol, and the
// next regularisation asks again and cancels it, once.
TEST_F(Console, PendenteAutorizadaSemCancelamentoContinuaPendenteETentaDeNovo) {
    const int pendente = autorizada(716);
    const int substituta = emitidaOffline(717, pendente);
    estacao->doAutorizarNFCePosOffline(linha(QStringLiteral("id = %1").arg(substituta)).value("chave_acesso").toString(), 717);
    // The same disagreement as in the previous test: authorised at the simulator, pending in the
    // database.
    situacao(pendente, QStringLiteral("Pendente"));
    const QString chave = linha(QStringLiteral("id = %1").arg(pendente)).value("chave_acesso").toString();
    auto con = console();
    // Each entry sets up one way for the cancellation to fail after the query has already
    // succeeded.
    const struct {
        const char* nome;
        std::function<void()> falha;
    } tentativas[] = {
        {"serviço de eventos fora", [&] { sefaz->Falha(QStringLiteral("NFeRecepcaoEvento4"), TFalhaSefaz::Erro503, 10); }},
        {"justificativa recusada", [&] { justificativaOk = false; }},
    };
    for (const auto& t : tentativas) {
        SCOPED_TRACE(t.nome);
        t.falha();
        vaiPara(*con, pendente);
        dialogs.Clear();
        con->RegularizarSelecionada();
        // Lifts the fault and the refusal after each attempt. A leftover 503 would make the second
        // entry fail for the first one's reason and would also spoil the final attempt.
        sefaz->LimparFalhas();
        justificativaOk = true;
        EXPECT_EQ(situacaoDe(pendente), QStringLiteral("Pendente"));
        // The protocol is saved although the cancellation failed; the edit screen's refusal
        // further down applies to a document in this condition.
        EXPECT_FALSE(linha(QStringLiteral("id = %1").arg(pendente)).value("nprot").toString().isEmpty());
        EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("a NFC-e continua Pendente e o cancelamento será tentado de novo")))
            << dialogs.LastText().toStdString();
        // Checks the authority's side as well: no event was registered there for this document.
        EXPECT_TRUE(sefaz->Nota(chave)->ProcEventos.isEmpty());
    }
    // Its edit screen cannot make it again over the authorised document.
    const QString xml = linha(QStringLiteral("id = %1").arg(pendente)).value("xml").toString();
    // The station refuses by raising an error, whose text erroDe returns. The XML is compared
    // afterwards because overwriting it would leave the database with a document other than the
    // one the authority authorised.
    EXPECT_EQ(erroDe([&] { estacao->doEnviarNFCeOffLineDaLinha(716, pendente); }),
              QStringLiteral("A NFC-e consta Autorizada na SEFAZ e não pode ser gerada novamente !"));
    EXPECT_EQ(linha(QStringLiteral("id = %1").arg(pendente)).value("xml").toString(), xml);
    EXPECT_EQ(situacaoDe(pendente), QStringLiteral("Pendente"));
    vaiPara(*con, pendente);
    dialogs.Clear();
    dialogs.Answer(kNao);  // no cancellation print
    // Third attempt, with nothing in its way. It starts from the same Pendente state the two
    // failures left, so no manual repair is needed between tries.
    con->RegularizarSelecionada();
    EXPECT_EQ(situacaoDe(pendente), QStringLiteral("Cancelada"));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_evento WHERE id_nfce = %1 AND tipo = 'CANC_SUBST'").arg(pendente)), 1);
    // One event here and one in the database: the failed tries left nothing behind that could
    // double it.
    EXPECT_EQ(sefaz->Nota(chave)->ProcEventos.size(), 1);
    EXPECT_EQ(situacaoDe(substituta), QStringLiteral("Autorizada"));
}

// A pending document whose last request left within the authority's processing window: "not
// held" settles nothing; once the window has passed its number is voided.
TEST_F(Console, PendenteDentroDaJanelaNaoEInutilizada) {
    vendaBalcao(715);
    // Recorded as sent just now, while the simulator holds no such document, so its query answers
    // 217.
    const int id = registradaComoEnviada(715);
    situacao(id, QStringLiteral("Pendente"));
    noCaixa(715);
    auto con = console();
    vaiPara(*con, id);
    con->RegularizarSelecionada();
    EXPECT_EQ(situacaoDe(id), QStringLiteral("Pendente"));
    EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("217 - a SEFAZ ainda pode registrá-la"))) << dialogs.LastText().toStdString();
    // Nothing may be voided on either side yet. If the number were voided and the authority then
    // registered the request, one number would be both voided and authorised.
    EXPECT_TRUE(sefaz->Inutilizadas().isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfce_inutilizacao")), 0);
    // Moves the sending time back instead of the clock, so the same document and the same 217
    // answer now lead to the other outcome.
    TestDatabase::Exec(QStringLiteral("UPDATE nfce SET dthr_envio = dthr_envio - interval '1 hour' WHERE id = %1").arg(id));
    vaiPara(*con, id);
    con->RegularizarSelecionada();
    EXPECT_EQ(situacaoDe(id), QStringLiteral("Inutilizada"));
    EXPECT_EQ(sefaz->Inutilizadas().size(), 1);
}

// The authority takes in both the send and the re-send and registers them only after the
// station gave up on each, its queries answering "not held": the document stays pending with
// its number, the sale closes offline on another, and once the authority has registered the
// first request the console records it and cancels it by substitution.
TEST_F(Console, AutoridadeLentaNadaSePerdeNemSeDuplica) {
    // The short limit makes the station give up while the simulator still holds the requests. It
    // is raised to 5000 for the second half, where the answers have to arrive.
    estacao->Config[QStringLiteral("NFCE/TIMEOUT")] = QStringLiteral("1000");
    mapeia(QStringLiteral("time out"), QStringLiteral("TIMEOUT"));
    vendaBalcao(716);
    noCaixa(716);
    // Two requests are held, one for the send and one for the re-send.
    sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::Retida, 2);
    const QString m = erroDe([&] { estacao->doEnviaNFCeNormal(716, false); });
    // The slow authority must not stop the sale: it closes offline and the caller gets no error.
    EXPECT_TRUE(m.isEmpty()) << m.toStdString();
    // Two documents now belong to the one sale, the pending original first and its offline
    // replacement second.
    EXPECT_EQ(situacoes(716), QStringLiteral("Pendente,Offline"));
    EXPECT_EQ(sefaz->Retidas(), 2) << linha(QStringLiteral("situacao = 'Pendente'")).value("erros").toString().toStdString();
    EXPECT_TRUE(sefaz->Notas().isEmpty());
    sefaz->LiberarRetidas();
    // The simulator registers the released requests on its own time, so the notes are counted once
    // it is idle; reading them earlier would depend on timing.
    ASSERT_TRUE(sefaz->EsperarOcioso(10000));
    sefaz->LimparFalhas();
    // Two requests were released but one note exists, because the re-send carried the same
    // document and not a new one.
    ASSERT_EQ(sefaz->Notas().size(), 1);

    estacao->Config[QStringLiteral("NFCE/TIMEOUT")] = QStringLiteral("5000");
    online();
    // The loops pause through this clock, so their pauses are recorded and not waited out.
    FakeClock relogio(QDateTime::currentDateTime());
    auto con = console();
    con->Pesquisar();
    // Has to run before the regularising: the cancellation by substitution names the offline
    // replacement, which must be authorised by then.
    con->AutorizarTodas();
    dialogs.Clear();
    dialogs.Answer(kNao);  // no cancellation print
    const TResultadoLote r = con->RegularizarTodas();
    EXPECT_EQ(r.canceladas, 1);
    EXPECT_EQ(situacoes(716), QStringLiteral("Cancelada,Autorizada")) << textosModais().join(QLatin1Char('\n')).toStdString()
                                                                     << linha(QStringLiteral("venda = 716")).value("erros").toString().toStdString();
    // Compares the database with what the simulator holds; an empty list means that the two agree.
    const QStringList d = DivergenciasComASefaz(*sefaz);
    EXPECT_TRUE(d.isEmpty()) << d.join(QLatin1Char('\n')).toStdString();
    // The late original and its replacement. The original stays on record at the authority,
    // cancelled by an event and not removed.
    EXPECT_EQ(sefaz->Notas().size(), 2);
}

TEST_F(Console, RegularizarTodasContaEPausaPorLinha) {
    const int naoConsta = emitidaOffline(720);
    situacao(naoConsta, QStringLiteral("Pendente"));
    const int emProcessamento = emitidaOffline(721);
    situacao(emProcessamento, QStringLiteral("Pendente"));
    autorizada(722);
    FakeClock relogio(QDateTime::currentDateTime());
    auto con = console();
    con->Pesquisar();
    // The script below relies on the order of exactly these three rows, so the test stops if the
    // search finds anything else.
    ASSERT_EQ(con->Linhas.size(), 3);
    // Rows come newest sale first: 722 (not pending), 721 (105), 720 (217).
    roteiro->StatusConsulta.push_back(105);
    // Row 722 makes no query, so the queued 105 goes to 721, and 720 then gets the simulator's own
    // 217. That gives one document without a result and one voided number.
    const TResultadoLote r = con->RegularizarTodas();
    EXPECT_EQ(r.inutilizadas, 1);
    EXPECT_EQ(r.canceladas, 0);
    EXPECT_EQ(r.semResposta, 1);
    // One pause for each row visited, including 722, which was not pending. AutorizarTodas differs
    // here: it does not pause on rows it skips.
    EXPECT_EQ(relogio.Sleeps(), (QList<int>{1000, 1000, 1000}));
    EXPECT_EQ(situacaoDe(naoConsta), QStringLiteral("Inutilizada"));
    EXPECT_EQ(situacaoDe(emProcessamento), QStringLiteral("Pendente"));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("MENSAGEM DO SISTEMA"));
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Foram Inutilizadas 1 número(s) de NFC-e.\r\nForam Canceladas 0 NFC-e")));
    EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("1 NFC-e continuam Pendentes")));

    // Without rows or internet nothing is visited.
    internet = false;
    relogio.Sleeps();
    EXPECT_EQ(con->RegularizarTodas().inutilizadas, 0);
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Você não possui conexão com a internet !"));
    // The list of pauses keeps growing over the test, so three entries still mean that the refused
    // run added none.
    EXPECT_EQ(relogio.Sleeps().size(), 3);
}

TEST_F(Console, AutorizacaoDeOffline) {
    // -1 and already held by the authority: only the protocol, nothing sent again.
    const int jaTem = autorizada(730);
    // The -1 is the cstat that a send without an answer leaves on an offline document, as the test
    // of AutorizarTodas shows. It makes the console query the authority before sending again.
    situacao(jaTem, QStringLiteral("Offline"), -1);
    const int offline = emitidaOffline(731);
    auto con = console();
    // Setting up an authorised document already sends one, so the checks compare with this count
    // and not with zero.
    const int envios = roteiro->Envios;
    vaiPara(*con, jaTem);
    con->AutorizarSelecionada();
    EXPECT_EQ(roteiro->Envios, envios);
    EXPECT_EQ(situacaoDe(jaTem), QStringLiteral("Autorizada"));
    const int n = linha(QStringLiteral("id = %1").arg(jaTem)).value("numero").toInt();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Adicionado Protocolo na NFC-e %1 com sucesso !").arg(n, 3, 10, QLatin1Char('0')));

    vaiPara(*con, offline);
    con->AutorizarSelecionada();
    // This document was never sent, so it takes the full path with exactly one sending.
    EXPECT_EQ(roteiro->Envios, envios + 1);
    EXPECT_EQ(situacaoDe(offline), QStringLiteral("Autorizada"));
    const int m = linha(QStringLiteral("id = %1").arg(offline)).value("numero").toInt();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("NFC-e %1 Autorizada com sucesso !").arg(m, 3, 10, QLatin1Char('0')));

    // The same row again, now Autorizada: a second request is refused and not sent twice.
    vaiPara(*con, offline);
    con->AutorizarSelecionada();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Só é possível autorizar Cupons emitidos Offline !"));
}

TEST_F(Console, AutorizarTodasContaEMostraErroPorLinha) {
    // The four sales cover the possible outcomes of one pass: protocol only, authorised, failed
    // and skipped.
    const int jaTem = autorizada(740);
    situacao(jaTem, QStringLiteral("Offline"), -1);
    const int boa = emitidaOffline(741);
    const int falha = emitidaOffline(742);
    autorizada(743);
    FakeClock relogio(QDateTime::currentDateTime());
    auto con = console();
    con->Pesquisar();
    // Newest sale first: 743 (authorised, skipped), 742 (its sending and its query get no
    // answer), 741 (sent), 740 (protocol only).
    sefaz->Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::Erro503);
    // Each fault hits the next call to its service. Sale 742 is the first offline row visited and
    // uses up both, so 741 and 740 find the services answering again.
    sefaz->Falha(QStringLiteral("NFeConsultaProtocolo4"), TFalhaSefaz::Erro503);
    const TResultadoLote lote = con->AutorizarTodas();
    // The closing summary is the last dialog and hides the error shown during the loop, so the
    // notices are counted over all recorded requests.
    int avisos = 0;
    for (const DialogRequest& d : dialogs.Requests())
        if (d.kind == DialogRequest::Kind::Notice && d.title == QLatin1String("Erro ao enviar NFC-e")) ++avisos;
    EXPECT_EQ(lote.erros, 1);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(lote.protocoladas, 1);
    EXPECT_EQ(lote.autorizadas, 1);
    // One pause after each offline row, none after the authorised one.
    EXPECT_EQ(relogio.Sleeps().count(1000), 3);
    EXPECT_EQ(situacaoDe(falha), QStringLiteral("Offline"));
    // Left at -1, so the next authorisation will query this document before sending it again. The
    // failure also did not stop the loop, as 741 and 740 were still handled.
    EXPECT_EQ(linha(QStringLiteral("id = %1").arg(falha)).value("cstat").toInt(), -1);
    EXPECT_EQ(situacaoDe(boa), QStringLiteral("Autorizada"));
    EXPECT_EQ(situacaoDe(jaTem), QStringLiteral("Autorizada"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Foram Autorizadas 1 NFC-e e Protocoladas 1 NFC-e."));
}

TEST_F(Console, ReimpressaoVisualizacaoEEmail) {
    const int offline = emitidaOffline(750);
    const int autorizadaId = autorizada(751);
    auto con = console();
    // With via at 1 an offline document prints twice, first with true and then with false; with
    // via at 0 it prints once, with true.
    for (const auto& [v, esperado] : std::vector<std::pair<int, QList<bool>>>{{1, {true, false}}, {0, {true}}}) {
        via = v;
        vias.clear();
        vaiPara(*con, offline);
        con->Imprimir();
        EXPECT_EQ(vias, esperado) << "via " << v;
    }
    vias.clear();
    via = 1;
    vaiPara(*con, autorizadaId);
    con->Imprimir();
    // An authorised document prints once even with via at 1, so the second copy belongs to offline
    // ones.
    EXPECT_EQ(vias, QList<bool>{true});

    // Preview and e-mail refuse the same rows with the same texts; the e-mail asks for internet first.
    const int pendente = emitidaOffline(752);
    situacao(pendente, QStringLiteral("Pendente"));
    const int inutilizada = emitidaOffline(753);
    situacao(inutilizada, QStringLiteral("Inutilizada"));
    const int cancelada = emitidaOffline(754);
    situacao(cancelada, QStringLiteral("Cancelada"));
    for (const auto& [id, texto] : std::vector<std::pair<int, QString>>{
             {pendente, QStringLiteral("Não é possível visualizar Cupons pendentes !")},
             {inutilizada, QStringLiteral("Não é possível visualizar Cupons inutilizados !")},
             {cancelada, QStringLiteral("Não é possível visualizar Cupons cancelados !")}}) {
        SCOPED_TRACE(texto.toStdString());
        vaiPara(*con, id);
        con->Visualizar();
        EXPECT_EQ(dialogs.LastText(), texto);
        con->EnviarEmail();
        EXPECT_EQ(dialogs.LastText(), texto);
    }
    // The refusals above came before the sending action, which was never called.
    EXPECT_EQ(emailsPedidos, 0);
    internet = false;
    // The console still stands on the cancelled row, yet the text is the one about the internet,
    // which shows that the connection is checked before the row.
    con->EnviarEmail();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Você não possui conexão com a internet."));
    internet = true;
    vaiPara(*con, autorizadaId);
    con->EnviarEmail();
    // The action receives the access key of the selected row, exactly once.
    EXPECT_EQ(emails, QStringList{linha(QStringLiteral("id = %1").arg(autorizadaId)).value("chave_acesso").toString()});
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("E-mail enviado com sucesso !"));

    // A period with no sales gives a console without a current row. Previewing and printing must
    // each refuse it, and they do so with different texts.
    TConsVendaSAT vazio(*estacao, nullptr, acoes);
    vazio.Filtro.data1 = vazio.Filtro.data2 = QDate(2000, 1, 1);
    vazio.Pesquisar();
    vazio.Visualizar();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existem Cupons selecionados !"));
    vazio.Imprimir();
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existem registros selecionados !"));
}

TEST_F(Console, MontarXMLNuncaSobreDocumentoAutorizado) {
    const int id = autorizada(760);
    // Keeps the whole row as it was, so that the XML and the key can be compared after the
    // refusal. Rebuilding them would break the match with the authorised document.
    const QVariantMap antes = linha(QStringLiteral("id = %1").arg(id));
    auto con = console();
    vaiPara(*con, id);
    con->MontarXML();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Só é possível montar o XML de NFC-e sem protocolo de autorização !"));
    const QVariantMap depois = linha(QStringLiteral("id = %1").arg(id));
    EXPECT_EQ(depois.value("xml"), antes.value("xml"));
    EXPECT_EQ(depois.value("chave_acesso"), antes.value("chave_acesso"));
}

TEST_F(Console, TelaAbreNoModoDoTipoDeCupomEColoreAsLinhas) {
    const int offline = emitidaOffline(770);
    const int pendente = emitidaOffline(771);
    situacao(pendente, QStringLiteral("Pendente"));
    autorizada(772);
    // Coupon types 1 and 2 both open the screen in NFC-e mode, and 0 opens it in SAT mode.
    for (const int tipo : {1, 2, 0}) {
        SCOPED_TRACE(tipo);
        // Written before the screen is created, because the screen takes its starting mode from
        // this setting.
        TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), tipo);
        TfrmConsVendaSAT tela(nullptr, estacao.get(), acoes);
        tela.show();
        const bool nfce = tipo != 0;
        EXPECT_EQ(tela.rgTipoFiscal->checkedId(), nfce ? 1 : 0);
        EXPECT_EQ(tela.btnInutilizar->isEnabled(), nfce);
        // No SAT sale exists in this test, so the grid is empty and the label for an empty grid
        // takes its place. The row checks below do not apply.
        if (!nfce) {
            EXPECT_FALSE(tela.btnRegularizar->isEnabled());
            EXPECT_FALSE(tela.btnAutorizar->isEnabled());
            EXPECT_EQ(tela.grdVendas->rowCount(), 0);
            EXPECT_TRUE(tela.lblVazio->isVisibleTo(&tela));
            continue;
        }
        // Must hold before the cells are read: item() returns a null pointer for a cell that does
        // not exist.
        ASSERT_EQ(tela.grdVendas->rowCount(), 3);
        EXPECT_FALSE(tela.lblVazio->isVisibleTo(&tela));
        // Newest first: 772 authorised, 771 pending (dark yellow), 770 offline (blue).
        EXPECT_EQ(tela.grdVendas->item(0, 1)->text(), QStringLiteral("772"));
        // An authorised row has no brush of its own and keeps the grid's normal background.
        EXPECT_EQ(tela.grdVendas->item(0, 0)->background().style(), Qt::NoBrush);
        EXPECT_NE(tela.grdVendas->item(1, 0)->background().color(), tela.grdVendas->item(2, 0)->background().color());
        // The first row is current as soon as the screen opens, so the buttons already follow 772,
        // which may be cancelled but not regularised.
        EXPECT_TRUE(tela.btnCancelar->isEnabled());
        EXPECT_FALSE(tela.btnRegularizar->isEnabled());
        // Moving to another row is enough to update the buttons, without a new search. They follow
        // the same rules as the test of Habilitacao: a pending row allows regularising and neither
        // cancelling nor previewing.
        tela.grdVendas->setCurrentCell(1, 0);
        EXPECT_TRUE(tela.btnRegularizar->isEnabled());
        EXPECT_FALSE(tela.btnCancelar->isEnabled());
        EXPECT_FALSE(tela.btnVisualizar->isEnabled());
        tela.grdVendas->setCurrentCell(2, 0);
        EXPECT_TRUE(tela.btnAutorizar->isEnabled());
        // The key field follows the current row too, here the offline document of sale 770.
        EXPECT_EQ(tela.edtChaveAcesso->text(), linha(QStringLiteral("id = %1").arg(offline)).value("chave_acesso").toString());
        // Switching to SAT keeps the three buttons as they were and shows the SAT rows (none).
        tela.rgTipoFiscal->button(0)->click();
        // The click reaches the console behind the screen and changes its mode, not just the state
        // of the radio button.
        EXPECT_FALSE(tela.Console().ModoNFCe);
        EXPECT_EQ(tela.grdVendas->rowCount(), 0);
    }
}

}  // namespace
}  // namespace zunfo::test
