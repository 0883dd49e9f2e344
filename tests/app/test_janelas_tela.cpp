// Every back-office window as the ribbon opens it, and the record editors its lists open, on
// the screen this executable was started with (ctest runs it at 1024x768 and 1366x768): the
// window's frame inside the screen, every control inside its window and its parent (a form
// that cannot fit scrolls its panel, the controls inside the scrolled panel then only need
// to be inside that panel), no button or caption narrower than its text.
#include "support_demo.h"

#include "app/uComandosMenu.h"
#include "app/uGuardasMenu.h"
#include "cash/forms/uContasPagarForms.h"
#include "cash/forms/uPlanoContasForms.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "registry/forms/uComposicaoForms.h"
#include "registry/forms/uDetalheCategoria.h"
#include "registry/forms/uDetalheCliente.h"
#include "registry/forms/uDetalheFormaPgto.h"
#include "registry/forms/uDetalheProduto.h"
#include "registry/forms/uDetalheUsuario.h"
#include "registry/forms/uFornecedor.h"
#include "registry/forms/uFrmLancamentoCompras.h"
#include "registry/forms/uOpcionalForms.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "support/TestDatabase.h"
#include "ui/ModalDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace zunfo;
using namespace zunfo::test;

namespace {

QString nomeDe(const QWidget* w) {
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('/') + w->objectName();
}

// The scroll area whose scrolled content holds w (below janela), or nullptr.
const QAbstractScrollArea* rolagemDe(const QWidget* w, const QWidget* janela) {
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (auto* a = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (p == a->viewport()) return a;
    return nullptr;
}

bool dentroDeLista(const QWidget* w, const QWidget* janela) {
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p)) return true;
    return false;
}

QString texto(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The width the widest line of a caption takes in the widget's font.
int larguraTexto(const QWidget* w, const QString& t) {
    int maior = 0;
    for (const QString& linha : QString(t).remove(QLatin1Char('&')).split(QLatin1Char('\n')))
        maior = qMax(maior, w->fontMetrics().horizontalAdvance(linha));
    return maior;
}

// What does not fit, one line each; empty when all fits.
QStringList ConfereNaTela(QWidget* janela) {
    QStringList r;
    const QRect tela = janela->screen()->availableGeometry();
    if (!tela.contains(janela->frameGeometry()))
        r << QStringLiteral("moldura %1 fora da tela %2").arg(texto(janela->frameGeometry()), texto(tela));
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(janela) || w->size().isEmpty()) continue;
        // a list's header, filter boxes and cell editors follow its columns and scroll with it
        if (dentroDeLista(w, janela)) continue;
        // a scroll area's own bars and corner are placed by the area itself
        if (qobject_cast<QScrollBar*>(w) || qobject_cast<QAbstractScrollArea*>(w->parentWidget())) continue;
        const QWidget* pai = w->parentWidget();
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(pai->parentWidget()); area && pai == area->viewport()) {
            // a form's scrolled panel: taller than the window is fine, sideways is not
            if (w->width() > pai->width())
                r << QStringLiteral("%1 com %2 px rola para o lado em %3 px").arg(nomeDe(w)).arg(w->width()).arg(pai->width());
            continue;
        }
        if (!pai->rect().contains(w->geometry()))
            r << QStringLiteral("%1 em %2 sai de %3 (%4)").arg(nomeDe(w), texto(w->geometry()), nomeDe(pai), texto(pai->rect()));
        if (!rolagemDe(w, janela)) {
            const QRect naJanela(w->mapTo(janela, QPoint(0, 0)), w->size());
            if (!janela->rect().contains(naJanela))
                r << QStringLiteral("%1 em %2 fora da janela (%3)").arg(nomeDe(w), texto(naJanela), texto(janela->rect()));
        }
        QString legenda;
        if (const auto* botao = qobject_cast<QAbstractButton*>(w))
            legenda = botao->text();
        else if (const auto* rotulo = qobject_cast<QLabel*>(w); rotulo && !rotulo->wordWrap() && rotulo->pixmap().isNull() &&
                                                               rotulo->textFormat() != Qt::RichText && !Qt::mightBeRichText(rotulo->text()))
            legenda = rotulo->text();
        if (!legenda.isEmpty() && w->contentsRect().width() < larguraTexto(w, legenda))
            r << QStringLiteral("%1 \"%2\" com %3 px para %4").arg(nomeDe(w), legenda).arg(w->contentsRect().width())
                     .arg(larguraTexto(w, legenda));
    }
    return r;
}

// Runs `abre`, which shows its window, modal (abre returns when it closes) or not: the window
// is checked once it is on screen and has settled, then closed without the form's own
// closing (which may ask).
QStringList AbreEConfere(const std::function<void()>& abre) {
    const QWidgetList antes = QApplication::topLevelWidgets();
    QStringList problemas;
    bool visto = false;
    const auto confere = [&](QWidget* janela) {
        visto = true;
        QCoreApplication::processEvents();  // posted layout requests
        problemas = ConfereNaTela(janela);
        if (auto* d = qobject_cast<QDialog*>(janela))
            d->QDialog::done(QDialog::Rejected);
        else
            janela->hide();
    };
    QElapsedTimer desde;
    desde.start();
    QTimer espera;
    espera.setInterval(10);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!visto && m && !antes.contains(m) && m->isVisible()) confere(m);
        if (desde.elapsed() > 5000)
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && !antes.contains(d)) {
                ADD_FAILURE() << "modal window left open";
                d->QDialog::done(0);
            }
    });
    espera.start();
    abre();
    espera.stop();
    if (!visto)  // a window of its own, left open by the call
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w->isVisible() && !qobject_cast<QMenu*>(w)) {
                confere(w);
                break;
            }
    EXPECT_TRUE(visto) << "nothing shown";
    return problemas;
}

// The sales channels are screens of their own, sized for the counter; everything else the
// ribbon opens is the back office.
const std::set<QString> kCanais = {
    QStringLiteral("TfrmTodosCanaisVenda"), QStringLiteral("TfrmControleMesa"), QStringLiteral("TfrmControleDeliveryNovo"),
    QStringLiteral("TfrmVendaBalcao"),      QStringLiteral("TfrmPDVNovo"),      QStringLiteral("TfrmVendaTouch"),
    QStringLiteral("TfrmAcessoComandaMobile"),
    // opening and closing the shift are the cashier's steps, each refused in the demo's state
    QStringLiteral("TfrmCaixaAberturaFechamento")};

// The administrator confirms every right asked of him.
class MenuAdministrador : public IMenuTela {
public:
    MenuAdministrador() { SetMenuTela(this); }
    ~MenuAdministrador() override { SetMenuTela(nullptr); }
    bool PedeConfirmacao(const QString&, const QString&, int& id_usuario) override {
        id_usuario = 1;
        return true;
    }
    void AbreCaixa() override {}
    void EmiteNotificacao(const QString&, const QString&, int) override {}
    void FechaNotificacao() override {}
};

class JanelasNaTela : public EstabelecimentoDemo {
protected:
    MenuAdministrador menu;
    void SetUp() override {
        EstabelecimentoDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        DireitosDoAdministrador();
        app::TTelasMenu::Limpa();
        app::RegistraTelasShell();
        // the fiscal consoles work over the program's modules
        dmNFe = std::make_unique<TdmNFe>();
        dmNFCe = std::make_unique<TdmNFCe>();
        const QSize tela = QApplication::primaryScreen()->size();
        // ctest starts this executable with the screen of a small notebook or a common monitor
        ASSERT_TRUE(tela == QSize(1024, 768) || tela == QSize(1366, 768))
            << tela.width() << "x" << tela.height();
    }
    void TearDown() override {
        app::TTelasMenu::Limpa();
        CloseTopLevels();
        dmNFCe.reset();
        dmNFe.reset();
        EstabelecimentoDemo::TearDown();
    }
    std::unique_ptr<TdmNFe> dmNFe;
    std::unique_ptr<TdmNFCe> dmNFCe;
};

TEST_F(JanelasNaTela, EveryRibbonWindowFitsTheScreen) {
    int abertas = 0;
    std::set<QString> vistas;
    for (const app::TComandoMenu& c : app::ComandosMenu()) {
        if (c.acao != app::TAcao::AbreTela || c.tela.isEmpty() || kCanais.count(c.tela)) continue;
        if (!app::TTelasMenu::Disponivel(c.tela)) continue;  // "ainda não está disponível"
        if (!vistas.insert(c.tela + c.argumentos.valores.value(0).toString()).second) continue;
        SCOPED_TRACE((c.caption + QStringLiteral(" -> ") + c.tela).toStdString());
        dialogs.Clear();
        app::TArgumentosTela args = c.argumentos;
        // the ribbon completes a list's condition with the logged company
        if (args.lista && !args.lista->filtro_where.isEmpty()) args.lista->filtro_where += QStringLiteral("1");
        const QStringList problemas = AbreEConfere([&] {
            try {
                if (auto tela = app::TTelasMenu::Cria(c.tela, nullptr, args)) tela->ShowModal();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what() << "; dialogs: " << dialogs.LastText().toStdString();
            }
        });
        EXPECT_EQ(problemas.join(QLatin1Char('\n')).toStdString(), "");
        ++abertas;
    }
    EXPECT_GT(abertas, 0);
}

TEST_F(JanelasNaTela, TheRecordEditorsFitTheScreen) {
    // A demo row of each (its first) and a new one.
    const auto primeiro = [](const char* sql) { return TestDatabase::Scalar(QString::fromLatin1(sql)).toInt(); };
    const int produto = primeiro("SELECT min(mat_001) FROM materiais WHERE emp_001 = 1");
    const int cliente = primeiro("SELECT min(cli_001) FROM clientes WHERE emp_001 = 1");
    const int fornecedor = primeiro("SELECT coalesce(min(id_fornecedor), 0) FROM fornecedor WHERE id_empresa = 1");
    struct Caso {
        const char* nome;
        std::function<QDialog*()> cria;
    };
    const std::vector<Caso> casos = {
        {"produto", [&] { return new registry::TfrmDetalheProduto(nullptr, produto); }},
        {"produto novo", [] { return new registry::TfrmDetalheProduto(nullptr, 0); }},
        {"cliente", [&] { return new registry::TfrmDetalheCliente(nullptr, cliente); }},
        {"fornecedor", [&] { return new registry::TfrmDetalheFornecedor(nullptr, fornecedor); }},
        {"fornecedor novo", [] { return new registry::TfrmDetalheFornecedor(nullptr, 0); }},
        {"categoria novo", [] { return new registry::TfrmDetalheCategoria(nullptr, 0); }},
        {"ingrediente novo", [] { return new registry::TfrmDetalheComposicao(nullptr, 0); }},
        {"opcional novo", [] { return new registry::TfrmDetalheOpcional(nullptr, 0); }},
        {"forma de pagamento novo", [] { return new registry::TfrmDetalheFormaPgto(nullptr, 0); }},
        {"usuário novo", [] { return new registry::TfrmDetalheUsuario(nullptr, 0); }},
        {"entrada de produtos", [] { return new registry::TfrmLancamentoCompras(nullptr); }},
        {"conta a pagar nova", [] { return new caixa::TfrmContasPagarInclusao(nullptr, 1); }},
        {"grupo de contas", [] { return new caixa::TfrmCadastroGrupoContas(nullptr); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.Clear();
        std::unique_ptr<QDialog> d;
        const QStringList problemas = AbreEConfere([&] {
            try {
                d.reset(c.cria());
                d->exec();
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what() << "; dialogs: " << dialogs.LastText().toStdString();
            }
        });
        EXPECT_EQ(problemas.join(QLatin1Char('\n')).toStdString(), "");
    }
}

}  // namespace
