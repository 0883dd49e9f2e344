// The delivery board, its orders grid and the order entry laid out for the screens a till has: every caption and
// every search box's placeholder whole, nothing out of the window or over another control.
#include "DeliveryFixture.h"

#include "core/uConfigIni.h"
#include "delivery/forms/uControleDeliveryDetalheVenda.h"
#include "delivery/forms/uControleDeliveryGrade.h"
#include "delivery/forms/uControleDeliveryNovo.h"
#include "delivery/forms/uTelasDelivery.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/TextosInteiros.h"
#include "ui/uFrmModelo.h"

#include <QLineEdit>
#include <QTest>

using namespace zunfo;
using namespace zunfo::delivery;

namespace {

class TelasDeliveryInteiras : public test::DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        clienteDelivery(1, QStringLiteral("RICARDO ALVES"), QStringLiteral("11988887777"));
        TTelasDelivery::AbreTela() = [](const QString&, QWidget*, const QVariantList&) {};
        dialogs.AllowNotices();
    }
    void TearDown() override {
        ui::TfrmModelo::DefineAreaTela(QRect());
        TTelasDelivery::AbreTela() = nullptr;
        DeliveryTest::TearDown();
    }
    // The window built and shown for a screen of `tela`, as the program lays it out there.
    template <class Cria>
    static QStringList faltas(QSize tela, Cria cria) {
        ui::TfrmModelo::DefineAreaTela(QRect(QPoint(0, 0), tela));
        auto f = cria();
        f->show();
        QStringList r;
        if (!QTest::qWaitForWindowExposed(f.get())) r << QStringLiteral("never shown");
        f->grab();
        if (f->width() > tela.width() || f->height() > tela.height())
            r << QStringLiteral("opens at %1x%2").arg(f->width()).arg(f->height());
        r << test::TextosCortados(f.get());
        ui::TfrmModelo::DefineAreaTela(QRect());
        return r;
    }
    test::ScriptedResponder dialogs;
};

}  // namespace

TEST_F(TelasDeliveryInteiras, TheBoardAndTheEntryShowEveryTextWholeOnTheTillsScreens) {
    test::FakeClock relogio;
    // The entry opens from the board, whose style sheet makes Qt draw in its widest fallback font.
    QWidget quadro;
    quadro.setStyleSheet(QStringLiteral("QDialog#frmControleDeliveryNovo{background:#F2F2F2;}"));
    for (const QSize tela : {QSize(1024, 768), QSize(1366, 768)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height()).toStdString());
        for (const bool filaImpressao : {false, true}) {
            SCOPED_TRACE(filaImpressao ? "board with the print queue button" : "board");
            const QStringList r = faltas(tela, [&] {
                auto f = std::make_unique<TfrmControleDeliveryNovo>(nullptr);
                f->btnFilaImpressao->setVisible(filaImpressao);  // shown in ESC/POS mode
                return f;
            });
            EXPECT_TRUE(r.isEmpty()) << r.join(QLatin1Char('\n')).toStdString();
        }
        {
            SCOPED_TRACE("orders grid");
            QStringList r = faltas(tela, [] { return std::make_unique<TfrmControleDeliveryGrade>(nullptr); });
            // Its twelve columns may scroll sideways; their captions may not be cut.
            r.removeIf([](const QString& f) { return f.startsWith(QStringLiteral("grdPedidos: its columns take")); });
            EXPECT_TRUE(r.isEmpty()) << r.join(QLatin1Char('\n')).toStdString();
        }
        for (const bool porDescricao : {false, true}) {
            SCOPED_TRACE(porDescricao ? "entry, search by description" : "entry, by code");
            TConfigIni::GravaInteger(QStringLiteral("DELIVERY"), QStringLiteral("TIPO_PESQUISA_DELIVERY"), porDescricao ? 1 : 0);
            const QStringList r = faltas(tela, [&] {
                return std::make_unique<TfrmControleDeliveryDetalheVenda>(&quadro, 0, 1, QStringLiteral("D"), false);
            });
            EXPECT_TRUE(r.isEmpty()) << r.join(QLatin1Char('\n')).toStdString();
        }
    }
}
