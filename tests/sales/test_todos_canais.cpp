// The all-channel launcher on its real widgets, offscreen: channels embedded and freed, the
// settings that shape it, its tools menu. The boards and the PDV are stand-ins registered
// under their screens' names; the counters are the real ones.
#include "VendasFixture.h"

#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/Dialog.Sistema.h"
#include "core/uDialogFace.h"
#include "sales/forms/Venda.TodosCanais.h"
#include "sales/forms/uPDV_Novo.h"
#include "sales/forms/uVendaBalcao.h"
#include "sales/forms/uVendaBalcaoTouch.h"
#include "sales/uTelasVenda.h"
#include "sales/uVendaEntrada.h"
#include "ui/Classe.Dialog.Message.Forms.h"
#include "ui/BandaEspera.h"
#include "ui/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::vendas;

namespace {

// A PDV as the launcher meets it: it takes up this station's open sale (or opens one) when
// made, and its close handler would ask about it.
class PDVSubstituto : public QDialog {
public:
    // The sale is tied to the station, not to this widget: a new one is created only when no open
    // sale is found. A second instance therefore shows the same IdVenda as the first, provided
    // that sale is still open.
    explicit PDVSubstituto(QWidget* dono) : QDialog(dono), venda(estacao()) {
        setObjectName(QStringLiteral("frmPDVNovo"));
        if (!venda.doCarregaVendaAberta()) venda.NovoRegistro();
    }
    // The question works as a tripwire. Deleting the dialog does not run reject, so a recorded
    // question tells a test that the launcher closed the PDV instead of freeing it.
    void reject() override {
        Dialog::Sistema::TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Fechar o PDV ?"));
        QDialog::reject();
    }
    // Starts from the counter's station and changes the channel to "P", so the sale is looked up
    // and opened under that channel.
    static TEstacaoVenda estacao() {
        TEstacaoVenda e = EstacaoBalcao();
        e.Canal = QStringLiteral("P");
        return e;
    }
    TVendaEntrada venda;
};

// Runs the launcher with screens registered by name in TTelasVenda. Session data, registered
// screens and settings files outlive a test, so SetUp keeps a copy of the session and TearDown
// puts it back and clears the registrations. Two of the factories capture this fixture and must
// not stay registered after it is gone.
class TodosCanais : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // Copied before anything here changes the session; several tests switch access rights
        // directly in DadosSessao().
        sessao = DadosSessao();
        sessaoBalcao();
        dialogs.AllowNotices();
        // Records the sale number at each embedding, so the length of pdvs counts the openings and
        // two equal entries show that the same sale was taken up again.
        TTelasVenda::DefineTelaEmbutida(QStringLiteral("TfrmPDVNovo"), [this](QWidget* dono, const QVariantList&) {
            auto* f = new PDVSubstituto(dono);
            pdvs << f->venda.IdVenda();
            return static_cast<QDialog*>(f);
        });
        // Channels 1 and 2 open this one screen name and differ in the first argument, "M" or "C",
        // which is what boards records. No delivery screen is registered, and the refusal test
        // counts on that.
        TTelasVenda::DefineTelaEmbutida(QStringLiteral("TfrmControleMesa"), [this](QWidget* dono, const QVariantList& a) {
            boards << a.value(0).toString();
            auto* f = new QDialog(dono);
            f->setObjectName(QStringLiteral("frmControleMesa"));
            return f;
        });
    }
    void TearDown() override {
        // The form goes first, while the session and the registrations it was built with are still
        // in place. The session copy is written back before the base class tears down.
        form.reset();
        CloseTopLevels();
        for (const char* t : {"TfrmPDVNovo", "TfrmControleMesa", "TfrmControleDeliveryNovo"})
            TTelasVenda::DefineTelaEmbutida(QString::fromLatin1(t), {});
        for (const char* t : {"TfrmSenhaTecnico", "TfrmGerenciamentoImpressoras", "TfrmConfiguracao"})
            TTelasVenda::DefineTela(QString::fromLatin1(t), {});
        DadosSessao() = sessao;
        VendasTest::TearDown();
    }
    // Events are processed after show so that the widgets are laid out and visible before a test
    // touches them. The form stays owned by the fixture, and the returned reference is valid until
    // the next abre or reset.
    TfrmTodosCanaisVenda& abre() {
        form = std::make_unique<TfrmTodosCanaisVenda>();
        form->show();
        QApplication::processEvents();
        return *form;
    }
    // A failed ASSERT leaves this helper alone, not the calling test, which goes on with its next
    // line. The final processEvents lets work posted by the touch finish before the caller checks
    // the result.
    void toca(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        QApplication::processEvents();
    }
    // Channels count from 1 here and in the label names, whereas the form's arrays count from 0:
    // channel 5 is pnlCanal[4].
    void tocaCanal(int i) { toca(form->findChild<QLabel*>(QStringLiteral("lblCanal%1").arg(i))); }
    // Highlighted panels, as "1..5" digits.
    QString destacados() const {
        // Collects the number of each panel in the highlight colour. Comparing with "5" thus also
        // proves that the other panels are plain, since two highlighted ones would give something
        // like "15".
        QString r;
        for (int i = 1; i <= TfrmTodosCanaisVenda::kCanais; ++i)
            if (form->CorPanel(i) == QColor(0xB7, 0x47, 0x2A)) r += QString::number(i);
        return r;
    }
    // Writes to the settings file, not to the form, so a test can change a switch while the
    // launcher is open.
    static void chave(const char* nome, bool v) { GravaBooleanXML(QString::fromLatin1(nome), v, TServicosMenu::ArquivoCFG()); }

    Projeto sessao;
    std::unique_ptr<TfrmTodosCanaisVenda> form;
    QList<int> pdvs;
    QStringList boards;
};

TEST_F(TodosCanais, PdvTwiceEmbedsThenFrees) {
    abre();
    EXPECT_EQ(form->CorPanel(1), QColor(0x50, 0x50, 0x50)) << "the normal colour, stored blue-green-red";
    tocaCanal(5);
    ASSERT_NE(form->fFormPDV, nullptr);
    // A QPointer turns null when its object is destroyed, which tells a freed dialog from one that
    // was merely hidden or forgotten by the form.
    QPointer<QDialog> pdv = form->fFormPDV;
    EXPECT_EQ(pdv->parentWidget(), form->pnlConteudo);
    EXPECT_FALSE(pdv->isWindow()) << "embedded without its border";
    EXPECT_TRUE(pdv->isVisible());
    EXPECT_EQ(destacados(), "5");
    bool espera = false;
    for (const DialogRequest& d : dialogs.Requests())
        espera |= d.kind == DialogRequest::Kind::WaitShow && d.text == QLatin1String("Carregando Tela ...");
    EXPECT_TRUE(espera);
    tocaCanal(5);
    EXPECT_TRUE(pdv.isNull()) << "a second touch frees it";
    EXPECT_EQ(form->FormularioAtual(), nullptr);
    EXPECT_EQ(destacados(), "");
    EXPECT_TRUE(form->imgLogo->isVisible());
}

// The real band and the real PDV: once the channel is open the band is gone, every part of the
// screen paints and the keyboard is in its code box, as when the PDV is opened on its own.
TEST_F(TodosCanais, TheRealPdvShowsWithoutTheBandAndHasTheKeyboard) {
    BandaEspera banda;
    DadosSessao().bAcessoVendaPDV = true;
    // Takes over the name that SetUp registered, so the launcher reaches the real PDV by its usual
    // path. It has to come before the touch, and pdvs stays empty in this test.
    TTelasVenda::DefineTelaEmbutida(QStringLiteral("TfrmPDVNovo"), [](QWidget* dono, const QVariantList&) {
        return static_cast<QDialog*>(new TfrmPDVNovo(dono));
    });
    abre();
    form->activateWindow();
    // Qt reports a focus widget only for an active window, so the keyboard check below means
    // nothing until the launcher is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        if (vez == 2) tocaCanal(5);  // closes it; the next touch opens it again
        // Drops the requests of the previous round, so the wait text found below belongs to this
        // opening.
        dialogs.Clear();
        tocaCanal(5);
        bool esperou = false;
        for (const DialogRequest& d : dialogs.Requests())
            esperou |= d.kind == DialogRequest::Kind::WaitShow && d.text == QLatin1String("Carregando Tela ...");
        EXPECT_TRUE(esperou);
        EXPECT_EQ(ui::TWaitForm::Current(), nullptr) << "the band is gone";
        auto* pdv = qobject_cast<TfrmPDVNovo*>(form->fFormPDV);
        ASSERT_NE(pdv, nullptr);
        EXPECT_TRUE(pdv->isVisible());
        EXPECT_TRUE(form->isEnabled());
        // A widget whose updates were left off does not repaint, even though it counts as visible;
        // hence the check on every child and not just on the dialog.
        for (QWidget* w : pdv->findChildren<QWidget*>())
            EXPECT_TRUE(w->updatesEnabled()) << w->objectName().toStdString();
        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == static_cast<QWidget*>(pdv->edCodProduto); }, 3000);
        // The wait above gives the focus up to three seconds to arrive and drops its result,
        // leaving this comparison to report which widget has it.
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(pdv->edCodProduto));
    }
}

TEST_F(TodosCanais, AnotherChannelFreesThePdvAndItsSaleWaits) {
    abre();
    tocaCanal(5);
    ASSERT_EQ(pdvs.size(), 1);
    const int venda = pdvs[0];
    QPointer<QDialog> pdv = form->fFormPDV;
    dialogs.Clear();
    tocaCanal(1);
    EXPECT_TRUE(pdv.isNull());
    EXPECT_TRUE(dialogs.Modal().isEmpty()) << "freed, never closed: no question";
    EXPECT_EQ(boards, QStringList{QStringLiteral("M")});
    EXPECT_NE(form->fFormMesa, nullptr);
    EXPECT_EQ(destacados(), "1");
    // The sale row must still have sit_001 = 0, as this is how the next PDV can find it again and
    // show the same number.
    EXPECT_EQ(valor(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = %1").arg(venda)).toInt(), 0);
    tocaCanal(2);
    EXPECT_EQ(boards, (QStringList{QStringLiteral("M"), QStringLiteral("C")}));
    // Both boards come from the same screen name but have separate fields, so changing from
    // channel 1 to 2 must empty one and fill the other.
    EXPECT_EQ(form->fFormMesa, nullptr);
    EXPECT_NE(form->fFormComanda, nullptr);
    tocaCanal(5);
    ASSERT_EQ(pdvs.size(), 2);
    EXPECT_EQ(pdvs[1], venda) << "the open sale is on the PDV again";
}

TEST_F(TodosCanais, CounterFollowsTheTouchSwitchWhenTouchedAgain) {
    chave("CKBALCAOMODOTOUCH", true);
    abre();
    tocaCanal(4);
    ASSERT_NE(form->fFormBalcaoTouch, nullptr);
    EXPECT_NE(qobject_cast<TfrmVendaBalcaoTouch*>(form->fFormBalcaoTouch), nullptr);
    EXPECT_TRUE(form->IsFormularioEstaAberto(4));
    // Changed while the touch counter is still embedded. Channel 4 now means the plain counter,
    // which is not open, so the next touch replaces the screen instead of closing it.
    chave("CKBALCAOMODOTOUCH", false);
    EXPECT_FALSE(form->IsFormularioEstaAberto(4)) << "the open test follows the current setting";
    tocaCanal(4);
    EXPECT_EQ(form->fFormBalcaoTouch, nullptr);
    ASSERT_NE(form->fFormBalcao, nullptr);
    EXPECT_NE(qobject_cast<TfrmVendaBalcao*>(form->fFormBalcao), nullptr);
    EXPECT_EQ(destacados(), "4");
}

TEST_F(TodosCanais, ScreenThatRefusesLeavesTheContentEmpty) {
    DadosSessao().bAcessoVendaBalcao = false;
    abre();
    tocaCanal(4);
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Acesso negado"))) << dialogs.LastText().toStdString();
    EXPECT_EQ(form->FormularioAtual(), nullptr);
    EXPECT_EQ(destacados(), "");
    EXPECT_TRUE(form->imgLogo->isVisible());
    tocaCanal(3);  // delivery not installed here: the registry's notice
    EXPECT_EQ(dialogs.LastText(), TTelasVenda::TextoTelaIndisponivel);
    EXPECT_EQ(form->FormularioAtual(), nullptr);
    tocaCanal(5);
    EXPECT_NE(form->fFormPDV, nullptr) << "still usable";
}

TEST_F(TodosCanais, SettingsShapeTheBarAndTheTools) {
    // Channels 4 and 5 and the fiscal entries are on for (true, 0) and (true, 1), and off for
    // (false, 2). The last row follows the off case to show that a new launcher picks up changed
    // settings.
    const struct {
        bool fechaConta;
        int tipoCupom;
        bool balcaoPdv;
        bool fiscais;
    } casos[] = {{true, 0, true, true}, {false, 2, false, false}, {true, 1, true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipoCupom);
        TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("PERMITE_FECHAR_CONTA"), c.fechaConta);
        TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), c.tipoCupom);
        abre();
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(form->pnlCanal[i]->isVisible());
        EXPECT_EQ(form->pnlCanal[3]->isVisible(), c.balcaoPdv);
        EXPECT_EQ(form->pnlCanal[4]->isVisible(), c.balcaoPdv);
        EXPECT_EQ(form->mnuGerarCupomFiscal->isEnabled(), c.fiscais);
        EXPECT_EQ(form->mnuCupomFiscal->isEnabled(), c.fiscais);
        EXPECT_TRUE(form->mnuReimprimirVenda->isEnabled());
        EXPECT_FALSE(form->mnuSincronizarTavlio->isEnabled()) << "no Tavlio switch installed";
        EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Canais de Venda - ZUNFO | KORVEL SISTEMAS | ")));
        // Destroys this launcher before the next one is built; the assignment in abre would
        // construct the new form first and delete the old one afterwards.
        form.reset();
    }
    // TearDown does not restore these two settings, so the test sets them to true and 0 itself.
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("PERMITE_FECHAR_CONTA"), true);
    TConfigIni::GravaInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 0);
}

TEST_F(TodosCanais, PrinterManagementNeedsTheTechnicianAndSettingsTheRight) {
    // The lambdas below hold references to these locals, so changing tecnico changes the next
    // answer without a new registration. Here 2 refuses and 1 accepts.
    int tecnico = 2, impressoras = 0;
    QVariantList configuracao;
    TTelasVenda::DefineTela(QStringLiteral("TfrmSenhaTecnico"), [&](QWidget*, const QVariantList&) { return tecnico; });
    TTelasVenda::DefineTela(QStringLiteral("TfrmGerenciamentoImpressoras"),
                            [&](QWidget*, const QVariantList&) { return ++impressoras, 1; });
    TTelasVenda::DefineTela(QStringLiteral("TfrmConfiguracao"), [&](QWidget*, const QVariantList& a) {
        configuracao = a;
        return 1;
    });
    abre();
    form->mnuGerenciamentoImpressoras->trigger();
    EXPECT_EQ(impressoras, 0) << "a refused technician code opens nothing";
    tecnico = 1;
    form->mnuGerenciamentoImpressoras->trigger();
    EXPECT_EQ(impressoras, 1);

    DadosSessao().bAcessoConfiguracao = false;
    toca(form->imgConfiguracoes);
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Acesso negado")));
    // Only the settings screen's factory fills this list, so an empty one proves that the refusal
    // came before the screen was opened.
    EXPECT_TRUE(configuracao.isEmpty());
    DadosSessao().bAcessoConfiguracao = true;
    toca(form->imgConfiguracoes);
    EXPECT_EQ(configuracao, QVariantList{-1});
}

TEST_F(TodosCanais, HoverAndExit) {
    abre();
    // Sending the events straight to the widgets keeps the test independent of where the real
    // mouse pointer is.
    QEvent entra(QEvent::Enter), sai(QEvent::Leave);
    QApplication::sendEvent(form->imgCanal[1], &entra);
    EXPECT_EQ(destacados(), "2");
    QApplication::sendEvent(form->imgCanal[1], &sai);
    EXPECT_EQ(destacados(), "");
    tocaCanal(5);
    QApplication::sendEvent(form->lblCanal[4], &sai);
    EXPECT_EQ(destacados(), "5") << "the embedded channel stays highlighted";
    QPointer<QDialog> pdv = form->fFormPDV;
    const int venda = pdvs.value(0);
    // Starts a clean log for both Esc and the exit label: a close question raised by either would
    // show up in the Modal check at the end.
    dialogs.Clear();
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible()) << "Esc is not the exit";
    toca(form->lblSair);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(pdv.isNull());
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = %1").arg(venda)).toInt(), 0);
}

}  // namespace
