// The incoming-orders screen as widgets: the cards and the order, F5 and Esc, the bell, and
// the hidden screen of the automatic acceptance on the held clock.
#include "IntegracaoDeliverysTeste.h"

#include "core/uConfigIni.h"
#include "marketplace/forms/frmIntegracaoDelivery.h"
#include "marketplace/uCampainhaIntegracao.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace zunfo;
using namespace zunfo::integracao;
using namespace zunfo::test;

namespace {

// Drives the real delivery form against seeded orders and reads the results back from its widgets,
// the database and the fixture's recordings. A test seeds orders, loads the form with
// doIniciaRotinasFormulario, and then acts by key, click or direct call. Time moves only when
// relogio is advanced, so the timer checks are called by hand after it. The vias list holds the
// printed copies and toques the rings of the bell.
class TelaIntegracaoDeliverys : public IntegracaoDeliverysTeste {
protected:
    void SetUp() override {
        IntegracaoDeliverysTeste::SetUp();
        // Both print settings are on because the tests compare vias after an acceptance, with
        // entries such as "caixa-relatorio:2:0" for order 2.
        TConfigIni::GravaBoolean(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("IMPRIME_VIA_CAIXA"), true);
        TConfigIni::GravaBoolean(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("IMPRIME_AUTOMATICAMENTE"), true);
    }
    static void alerta(int valor) {
        TConfigIni::GravaInteger(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("EMITE_ALERTA_SONORO"), valor);
    }
    // Finds the labels of a card by object name, so renaming one in the form makes findChild
    // return null and this helper crash. A card becomes one text: name, code, total and hour, as
    // in "ANA #4455 R$ 42,00 11:40".
    static QStringList cartoes(TfrmIntegracaoDeliverys& f) {
        QStringList r;
        for (int i = 0; i < f.lstPedidos->count(); ++i) {
            QWidget* w = f.lstPedidos->itemWidget(f.lstPedidos->item(i));
            r << w->findChild<QLabel*>(QStringLiteral("lblNomeCliente"))->text() + QLatin1Char(' ') +
                     w->findChild<QLabel*>(QStringLiteral("lblCodigo"))->text() + QLatin1Char(' ') +
                     w->findChild<QLabel*>(QStringLiteral("lblTotalPedido"))->text() + QLatin1Char(' ') +
                     w->findChild<QLabel*>(QStringLiteral("lblHora"))->text();
        }
        return r;
    }
};

TEST_F(TelaIntegracaoDeliverys, ShowsTheCardsAndTheChosenOrderAndAcceptsWithF5) {
    cliente(2, QStringLiteral("BRUNO"));
    pedido(1, QStringLiteral("IFOOD"), QStringLiteral("referencia_curta = '4455'"));
    // This order has no short reference, so its card falls back to the full one, "#TV-77"; the
    // first order shows its short "#4455".
    venda(2, 2, QStringLiteral("TAVLIO"), QStringLiteral("sit_001 = 10, status_integracao = 'PLACED', ven_009 = 19.9, "
                                                         "referencia = 'TV-77', ven_004 = '2026-01-15 11:55'"));
    linha(2, 1, 10, 1, 19.9, 19.9);
    TfrmIntegracaoDeliverys f;
    f.doIniciaRotinasFormulario(QStringLiteral("T"), false);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(":: ZUNFO - INTEGRAÇÃO DELIVERY ::"));
    EXPECT_EQ(f.pnlAceitaPedido->text(), QStringLiteral("[F5] ACEITAR"));
    EXPECT_EQ(f.pnlRejeitaPedido->text(), QStringLiteral("[ ESC ] REJEITAR"));
    EXPECT_EQ(f.imgAudio->toolTip(), QStringLiteral("ATIVAR / DESATIVAR ALERTA SONORO"));
    EXPECT_EQ(cartoes(f), (QStringList{"ANA #4455 R$ 42,00 11:40", "BRUNO #TV-77 R$ 19,90 11:55"}));
    EXPECT_EQ(f.lblRua->text(), QStringLiteral("RUA DAS FLORES"));
    EXPECT_TRUE(f.mmoPedido->toPlainText().contains(QStringLiteral("PIZZA")));
    EXPECT_GE(f.pnlAceitaPedido->minimumHeight(), 56);

    // Choosing a row must also move the current order of the data, because F5 acts on that order.
    // Row 1 is order 2, so order 1 stays as the one card left and the form remains open.
    f.lstPedidos->setCurrentRow(1);
    EXPECT_EQ(f.Dados().Corrente()->Id, 2);
    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_EQ(estado(2), QStringLiteral("ACEITO"));
    EXPECT_EQ(vias, QStringList{"caixa-relatorio:2:0"});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(cartoes(f).size(), 1);
    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_FALSE(f.isVisible());  // the list is empty
}

TEST_F(TelaIntegracaoDeliverys, BellRingsOnShowEveryFourSecondsUntilAcceptedRefusedOrMuted) {
    struct Caso {
        const char* nome;
        std::function<void(TfrmIntegracaoDeliverys&)> acao;
        bool tocando;
    };
    // The actions run later, inside the loop. The two refusals capture this because they fill in
    // fixture members and queue the dialog answer, which must be ready before the click opens the
    // dialog.
    const std::vector<Caso> casos = {
        {"aceite", [](TfrmIntegracaoDeliverys& f) { f.pnlAceitaPedidoClick(); }, false},
        {"recusa fora do iFood",
         [this](TfrmIntegracaoDeliverys& f) {
             justificativa = {1, 0, QStringLiteral("sem entregador")};
             dialogs->Answer(6);
             f.pnlRejeitaPedidoClick();
         },
         false},
        {"recusa do iFood",
         [this](TfrmIntegracaoDeliverys& f) {
             // Moves to the iFood order, whose refusal takes a chosen motivo instead of a typed
             // justificativa. It is the one case after which the bell goes on.
             f.Dados().SetAtual(2);
             motivo = TMotivoEscolhido{QStringLiteral("501"), QStringLiteral("sistema")};
             dialogs->Answer(6);
             f.pnlRejeitaPedidoClick();
         },
         true},
        {"sino desligado", [](TfrmIntegracaoDeliverys& f) { QTest::mouseClick(f.imgAudio, Qt::LeftButton); }, false},
    };
    alerta(1);
    // Each pass rebuilds the data and the form but not the clock, so the times below count from
    // show(). With three orders seeded, one handled order leaves others waiting, and a silent bell
    // cannot be put down to an empty list.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        limpa();
        cliente(1, QStringLiteral("ANA"));
        produto(10, QStringLiteral("PIZZA"));
        pedido(1, QStringLiteral("TAVLIO"));
        pedido(2, QStringLiteral("ANOTAAI"));
        pedido(3, QStringLiteral("IFOOD"));
        toques.clear();
        TfrmIntegracaoDeliverys f;
        f.doIniciaRotinasFormulario(QStringLiteral("T"), false);
        f.show();
        EXPECT_EQ(toques.size(), 1);
        // The limit is exact: 3999 ms after the first ring nothing happens, and one more
        // millisecond makes 4000 and the second ring.
        relogio->Advance(3999);
        f.TimerCampainha->Verifica();
        EXPECT_EQ(toques.size(), 1);
        relogio->Advance(1);
        f.TimerCampainha->Verifica();
        EXPECT_EQ(toques.size(), 2);
        c.acao(f);
        EXPECT_EQ(f.TimerCampainha->IsAtiva(), c.tocando);
        relogio->Advance(4000);
        f.TimerCampainha->Verifica();
        // A further full interval gives a third ring if the bell is still active; otherwise the
        // count stays at 2.
        EXPECT_EQ(toques.size(), c.tocando ? 3 : 2);
    }
}

TEST_F(TelaIntegracaoDeliverys, WithoutTheAlertSettingTheBellStaysQuiet) {
    alerta(0);
    pedido(1, QStringLiteral("TAVLIO"));
    TfrmIntegracaoDeliverys f;
    f.doIniciaRotinasFormulario(QStringLiteral("T"), false);
    f.show();
    EXPECT_TRUE(toques.isEmpty());
    EXPECT_FALSE(f.TimerCampainha->IsAtiva());
    // The click on the bell switches, so with the setting at 0 it starts the timer that show()
    // left off.
    QTest::mouseClick(f.imgAudio, Qt::LeftButton);
    EXPECT_TRUE(f.TimerCampainha->IsAtiva());
}

TEST_F(TelaIntegracaoDeliverys, HiddenScreenAcceptsEveryOrderAfterItsIntervalAndCloses) {
    pedido(12, QStringLiteral("IFOOD"));
    // Inserted as 12, 11, 13 but accepted as 11, 12, 13: insertion order does not decide.
    pedido(11, QStringLiteral("WABIZ"));
    pedido(13, QStringLiteral("ANOTAAI"));
    TfrmIntegracaoDeliverys f;
    f.doIniciaRotinasFormulario(QStringLiteral("T"), true);
    EXPECT_TRUE(f.IsAceiteAutomaticoAtivo());
    relogio->Advance(TfrmIntegracaoDeliverys::IntervaloAceiteAutomatico - 1);
    f.tmrAceiteAutomaticoTimer();
    EXPECT_TRUE(vias.isEmpty());
    relogio->Advance(1);
    // One tick at the full interval takes the three orders together, then switches the timer off.
    f.tmrAceiteAutomaticoTimer();
    EXPECT_EQ(vias, (QStringList{"caixa-relatorio:11:0", "caixa-relatorio:12:0", "caixa-relatorio:13:0"}));
    EXPECT_FALSE(f.IsAceiteAutomaticoAtivo());
    EXPECT_EQ(f.lstPedidos->count(), 0);
    EXPECT_FALSE(f.isVisible());

    // Loaded again without it, the timer stays off.
    pedido(14, QStringLiteral("IFOOD"));
    f.doIniciaRotinasFormulario(QStringLiteral("T"), false);
    relogio->Advance(5000);
    f.tmrAceiteAutomaticoTimer();
    EXPECT_EQ(estado(14), QStringLiteral("PLACED"));
}

// Scheduled orders live in agendamento, so FTipoPedido must be set before the load. Order 3
// belongs to company 2 and must neither appear nor change. Asking for automatic acceptance has no
// effect on this list.
TEST_F(TelaIntegracaoDeliverys, ScheduledListAcceptsWithF5AndRejectsWithEsc) {
    exec("INSERT INTO agendamento (id, integracao, referencia, referencia_curta, status_integracao, id_cliente, "
         "total_pedido, data_hora_pedido, id_empresa) VALUES (1, 'ANOTAAI', 'a-1', '81', 'PLACED', 1, 30, "
         "'2026-01-15 10:00', 1), (2, 'ANOTAAI', 'a-2', '82', 'PLACED', 1, 35, '2026-01-15 10:30', 1), "
         "(3, 'ANOTAAI', 'a-3', '83', 'PLACED', 1, 40, '2026-01-15 10:45', 2)");
    TfrmIntegracaoDeliverys f;
    f.FTipoPedido = TTipoPedidoIntegracao::tpiAgendamento;
    f.doIniciaRotinasFormulario(QStringLiteral("T"), true);
    EXPECT_FALSE(f.IsAceiteAutomaticoAtivo());
    f.show();
    EXPECT_EQ(cartoes(f), (QStringList{"ANA #81 R$ 30,00 10:00", "ANA #82 R$ 35,00 10:30"}));
    QTest::keyClick(&f, Qt::Key_F5);
    justificativa = {1, 0, QStringLiteral("fechado")};
    dialogs->Answer(6);
    QTest::keyClick(&f, Qt::Key_Escape);
    // COALESCE is needed because a null observacao would make the whole text null and string_agg
    // would skip that row. The reason typed as "fechado" is stored in upper case.
    EXPECT_EQ(valor("SELECT string_agg(status_integracao || ':' || COALESCE(observacao, ''), ',' ORDER BY id) FROM agendamento")
                  .toString(),
              QStringLiteral("ACEITO:,RECUSADO:FECHADO,PLACED:"));
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
