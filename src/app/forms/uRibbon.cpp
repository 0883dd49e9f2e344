/*
 * Turns the command table into a tabbed ribbon. The constructor first creates one action per
 * command in an item store, then builds the tabs, whose buttons and menus find their action there
 * by control name. A click runs from the action through Executa() to the executor, and errors come
 * back to that one place. Sizes flow the other way: captions fix the button widths, the widths
 * decide how many rows a tab needs, and the tallest tab fixes the ribbon's height, computed again
 * on each resize.
 */
#include "app/forms/uRibbon.h"

#include "app/forms/uIconesRibbon.h"
#include "app/uGuardasMenu.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"

#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace zunfo::app {

namespace {

const char* const EstiloRibbon = R"(
QTabWidget#dxRibbon1::pane { border: 1px solid #d0d0d0; border-top: 3px solid #f37021; background: #fafafa; }
#dxRibbon1 QTabBar::tab { padding: 6px 8px; background: #ececec; color: #333; font-weight: bold; }
#dxRibbon1 QTabBar::tab:selected { background: #f37021; color: white; }
#dxRibbon1 QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 2px; color: #222; }
#dxRibbon1 QToolButton:hover { border-color: #f37021; background: #fde3d3; }
#dxRibbon1 QToolButton:pressed { background: #f9c3a1; }
#dxRibbon1 QToolButton:disabled { color: #a0a0a0; }
#dxRibbon1 QFrame[separadorRibbon="true"] { color: #d8d8d8; }
#dxRibbon1 QScrollArea, #dxRibbon1 QScrollArea > QWidget > QWidget { background: #fafafa; }
#dxRibbon1 QScrollBar:horizontal { height: 12px; background: #ececec; border: none; margin: 0; }
#dxRibbon1 QScrollBar::handle:horizontal { background: #c4c4c4; border-radius: 5px; min-width: 48px; margin: 2px 0; }
#dxRibbon1 QScrollBar::handle:horizontal:hover { background: #f37021; }
#dxRibbon1 QScrollBar::add-line:horizontal, #dxRibbon1 QScrollBar::sub-line:horizontal { width: 0; border: none; }
)";

// Large buttons: a 32-pixel picture over a caption of at most two lines that is always shown
// whole. The caption breaks at the blank that makes the narrowest block; when that is still
// wider than kLarguraTexto the font goes one step down, and when even that does not fit the
// button grows to the caption (its tab then scrolls) rather than cut it.
constexpr int kLarguraTexto = 100;
constexpr int kLarguraMinima = 72;
constexpr int kMargemTexto = 14;  // border, padding and the style's margin on both sides
// Added for buttons that open a menu: a 64-pixel caption gives 64 + 14 + 14 = 92 pixels instead of
// 78.
constexpr int kIndicadorMenu = 14;

struct TLegenda {
    QString texto;
    QFont fonte;
    int largura = 0;  // of the widest line
};

// Tries the base font, then the smaller one, and stops at the first whose widest line fits. When
// neither fits, the smaller font's result is returned with its real width, which the caller uses
// to widen the button.
TLegenda legendaBotao(const QString& caption, const QFont& base) {
    const QString t = caption.trimmed();
    QFont menor = base;
    // A font set in pixels reports a point size of -1, so it has to be stepped down in pixels
    // instead.
    if (base.pointSizeF() > 0)
        menor.setPointSizeF(base.pointSizeF() - 1);
    else
        menor.setPixelSize(qMax(8, base.pixelSize() - 1));
    TLegenda l;
    for (const QFont& f : {base, menor}) {
        const QFontMetrics fm(f);
        const auto largura = [&fm](const QStringList& linhas) {
            int w = 0;
            for (const QString& linha : linhas) w = qMax(w, fm.horizontalAdvance(linha));
            return w;
        };
        QStringList melhor;
        if (t.contains(QLatin1Char('\n'))) {
            // The table breaks this caption itself.
            for (const QString& linha : t.split(QLatin1Char('\n'))) melhor << linha.trimmed();
        } else {
            melhor = QStringList{t};
            // Tries a break at each blank. With 8 pixels per character, "CONTAS A RECEBER" is 128
            // wide on one line, 72 broken after "CONTAS" and 64 broken after "A", so the last
            // wins. The strict comparison keeps the single line, or the earlier break, on a tie.
            // The text is trimmed, so a blank is never at index 0 and the loop ends on -1.
            for (qsizetype i = t.indexOf(QLatin1Char(' ')); i > 0; i = t.indexOf(QLatin1Char(' '), i + 1)) {
                const QStringList duas{t.left(i).trimmed(), t.mid(i + 1).trimmed()};
                if (!duas[0].isEmpty() && !duas[1].isEmpty() && largura(duas) < largura(melhor)) melhor = duas;
            }
        }
        l = {melhor.join(QLatin1Char('\n')), f, largura(melhor)};
        if (l.largura <= kLarguraTexto) break;
    }
    return l;
}

QToolButton* botaoGrande(QWidget* pai, const QString& componente, const QString& caption, int extra = 0) {
    auto* b = new QToolButton(pai);
    b->setObjectName(componente);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(32, 32));
    b->setIcon(IconeComando(componente, caption));
    const TLegenda l = legendaBotao(caption, b->font());
    b->setFont(l.fonte);
    b->setText(l.texto);
    // The width is fixed because the row layout places items at their size hint and relies on it
    // not shrinking. Short captions still get 72 pixels.
    b->setFixedWidth(qMax(kLarguraMinima, l.largura + kMargemTexto + extra));
    b->setMinimumHeight(72);
    // A click leaves the keyboard focus on the widget that had it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A line between groups, or between the parts of a group, as tall as the buttons.
QFrame* separador(QWidget* pai, bool grupo) {
    auto* sep = new QFrame(pai);
    sep->setFrameShape(QFrame::VLine);
    sep->setFrameShadow(grupo ? QFrame::Plain : QFrame::Sunken);
    // Set on both kinds of line. The style sheet colours only those whose value is true, while the
    // layout tests just that the property exists, so it recognises both.
    sep->setProperty("separadorRibbon", grupo);
    sep->setFixedSize(grupo ? 9 : 6, 72);
    return sep;
}

// A tab's buttons in rows: each keeps its width, a row takes as many as fit and the others go
// on the next one, so a narrow window neither cuts nor squeezes one; a line that would start a
// row is left out. The height follows the width.
class TLayoutFaixa : public QLayout {
public:
    explicit TLayoutFaixa(QWidget* pai) : QLayout(pai) {
        setContentsMargins(2, 2, 2, 2);
        setSpacing(2);
    }
    // QLayout leaves the deletion of items to its subclass. Only the layout items are deleted
    // here; the widgets belong to the page. The call is qualified because virtual dispatch no
    // longer reaches a subclass inside a destructor.
    ~TLayoutFaixa() override {
        while (QLayoutItem* i = TLayoutFaixa::takeAt(0)) delete i;
    }
    void addItem(QLayoutItem* i) override { m_itens.append(i); }
    int count() const override { return int(m_itens.size()); }
    QLayoutItem* itemAt(int i) const override { return i >= 0 && i < m_itens.size() ? m_itens[i] : nullptr; }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < m_itens.size() ? m_itens.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // A dry run of the routine that setGeometry() uses, so the measured height and the real
    // placement cannot drift apart.
    int heightForWidth(int largura) const override { return dispoe(QRect(0, 0, largura, 0), false); }
    void setGeometry(const QRect& r) override {
        QLayout::setGeometry(r);
        dispoe(r, true);
    }
    QSize sizeHint() const override {  // every button on one row
        QSize s;
        for (QLayoutItem* i : m_itens) s = QSize(s.width() + i->sizeHint().width() + spacing(), qMax(s.height(), i->sizeHint().height()));
        const QMargins m = contentsMargins();
        return s + QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    QSize minimumSize() const override {  // the widest button alone
        QSize s;
        for (QLayoutItem* i : m_itens) s = s.expandedTo(i->sizeHint());
        const QMargins m = contentsMargins();
        return s + QSize(m.left() + m.right(), m.top() + m.bottom());
    }

private:
    static bool isSeparador(QLayoutItem* i) { return i->widget() && i->widget()->property("separadorRibbon").isValid(); }
    // Places the items from left to right and returns the height used, margins included; with
    // aplica false it only measures. For a width of 200 and three items of 78 by 72, the row runs
    // from 2 to 198: the items start at x = 2 and 82, the third would end at 240 and wraps to y =
    // 2 + 72 + 2 = 76, and the result is 76 + 72 + 2 = 150.
    int dispoe(const QRect& r, bool aplica) const {
        const QMargins m = contentsMargins();
        const QRect area = r.marginsRemoved(m);
        int x = area.x(), y = area.y(), alturaLinha = 0;
        for (QLayoutItem* i : m_itens) {
            const QSize s = i->sizeHint();
            // The first test keeps an item wider than the whole area on the row it starts, instead
            // of leaving an empty row above it.
            if (x > area.x() && x + s.width() > area.x() + area.width()) {
                x = area.x();
                y += alturaLinha + spacing();
                alturaLinha = 0;
            }
            // Must come after the wrap test, so that a line which has just wrapped is caught as
            // well. x does not advance, so the next button takes the row's first place.
            if (x == area.x() && isSeparador(i)) {  // no line at the start of a row
                if (aplica) i->setGeometry(QRect(x, y, 0, 0));
                continue;
            }
            if (aplica) i->setGeometry(QRect(QPoint(x, y), s));
            x += s.width() + spacing();
            alturaLinha = qMax(alturaLinha, s.height());
        }
        return y + alturaLinha + m.bottom() - r.y();
    }
    QList<QLayoutItem*> m_itens;
};

// A tab's page: its buttons in rows (TLayoutFaixa); the mouse wheel scrolls it when the
// ribbon is shorter than the rows (never, once the ribbon took its height). The page carries
// the tab's component name.
class TFaixaRibbon : public QScrollArea {
protected:
    // Follows the axis that moved more, so an ordinary vertical wheel drives the horizontal bar. A
    // notch down reports -120, which moves the bar 120 to the right; setValue() keeps the result
    // within the bar's range.
    void wheelEvent(QWheelEvent* e) override {
        QScrollBar* barra = horizontalScrollBar();
        const QPoint passo = e->angleDelta();
        barra->setValue(barra->value() - (qAbs(passo.x()) > qAbs(passo.y()) ? passo.x() : passo.y()));
        e->accept();
    }
};

// The content must already have its layout when it arrives here, as QScrollArea::setWidget()
// requires. The area takes ownership of it, and the "Conteudo" suffix keeps a search by component
// name from finding the content instead of the page.
QScrollArea* rolavel(const QString& componente, QWidget* conteudo) {
    auto* area = new TFaixaRibbon;
    area->setObjectName(componente);
    conteudo->setObjectName(componente + QStringLiteral("Conteudo"));
    area->setWidget(conteudo);
    // Lets the page follow the viewport's width, which is what makes the rows break again when the
    // window changes.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Rows below the visible height could not be reached with this bar off, so ajustaAltura() has
    // to make room for all of them.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

}  // namespace

// The executor is held by reference and must outlive the ribbon, unless CriaParaJanela() hands
// over its ownership.
TRibbonMenu::TRibbonMenu(TExecutorComandos& executor, QWidget* parent) : QWidget(parent), m_executor(executor) {
    setObjectName(QStringLiteral("dxRibbon1Painel"));
    setStyleSheet(QString::fromUtf8(EstiloRibbon));
    m_store = new QObject(this);
    m_store->setObjectName(QStringLiteral("dxBarManager1"));
    // This loop has to run before montaAba(): submenus fetch their actions while they are built.
    // The object name is the key that Acao() looks for.
    for (const TComandoMenu& c : ComandosMenu()) {
        auto* a = new QAction(IconeComando(c.controle, c.caption), c.caption, m_store);
        a->setObjectName(c.controle);
        const QString controle = c.controle;
        connect(a, &QAction::triggered, this, [this, controle] { Executa(controle); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("dxRibbon1"));
    m_abas->setDocumentMode(false);
    m_abas->setUsesScrollButtons(true);
    layout->addWidget(m_abas);
    for (const TAbaMenu& aba : AbasMenu()) m_abas->addTab(montaAba(aba), aba.caption);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ajustaAltura();
}

// The executor refers to the guards and the ribbon to the executor. Moving the pointers into the
// ribbon leaves the objects at the same address, so those references stay valid. The executor's
// member is declared after the guards' one and is therefore destroyed first.
TRibbonMenu* TRibbonMenu::CriaParaJanela(QWidget* janela, QWidget* pai) {
    auto guardas = std::make_unique<TGuardasMenu>([janela] { janela->close(); });
    auto executor = std::make_unique<TExecutorComandos>(*guardas, janela);
    auto* ribbon = new TRibbonMenu(*executor, pai);
    ribbon->m_guardas = std::move(guardas);
    ribbon->m_executorProprio = std::move(executor);
    return ribbon;
}

TRibbonMenu::~TRibbonMenu() = default;

// Scans the store in creation order, so with a repeated control name the first action wins.
QAction* TRibbonMenu::Acao(const QString& controle) const {
    for (QObject* o : m_store->children())
        if (o->objectName() == controle) return qobject_cast<QAction*>(o);
    return nullptr;
}

void TRibbonMenu::Executa(const QString& controle) {
    // Runs the callback from a destructor, which covers a normal end, a silent abort, the early
    // return below and the error dialog alike. The callback must not throw, because an exception
    // leaving a destructor ends the program.
    struct TApos {
        const std::function<void()>& f;
        ~TApos() {
            if (f) f();
        }
    } apos{m_aposComando};
    try {
        m_executor.Executa(controle);
    } catch (const EAbort&) {
    } catch (...) {
        if (m_trataErro) {
            m_trataErro(std::current_exception());
            return;
        }
        QString msg;
        try {
            // Rethrows the current exception only to sort it by type; the program's own Exception
            // comes first because it already carries its message as text for the dialog.
            throw;
        } catch (const Exception& e) {
            msg = e.message();
        } catch (const std::exception& e) {
            msg = QString::fromLocal8Bit(e.what());
        } catch (...) {
            msg = QStringLiteral("Erro desconhecido.");
        }
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), msg);
    }
}

// The click goes through the stored action, so a button and a menu item run the command by the
// same route. The action is not made the button's default action: the wrapped caption stays, and
// later changes to the action's text or state do not reach the button.
QWidget* TRibbonMenu::botao(const TComandoMenu& comando, QWidget* pai) {
    QToolButton* b = botaoGrande(pai, comando.controle, comando.caption);
    b->setToolTip(comando.caption.simplified());
    const QString controle = comando.controle;
    connect(b, &QToolButton::clicked, this, [this, controle] {
        if (QAction* a = Acao(controle)) a->trigger();
    });
    return b;
}

// The name belongs to the submenu, not to a command, so a click only opens the menu. It gathers
// the commands of the whole table that name this submenu, whatever their tab, in table order.
QWidget* TRibbonMenu::botaoSubmenu(const QString& componente, const QString& caption, QWidget* pai) {
    QToolButton* b = botaoGrande(pai, componente, caption, kIndicadorMenu);
    b->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(b);
    menu->setObjectName(componente + QStringLiteral("Menu"));
    for (const TComandoMenu& c : ComandosMenu())
        if (c.submenu == componente) menu->addAction(Acao(c.controle));
    b->setMenu(menu);
    return b;
}

// Walks the table once and keeps its order, so the commands of a group or submenu must stand
// together. Group 0 with A, then B and C in submenu S, followed by group 1 with D, gives: A, S,
// line, D.
QWidget* TRibbonMenu::montaAba(const TAbaMenu& aba) {
    auto* pagina = new QWidget;
    auto* faixa = new TLayoutFaixa(pagina);
    int grupoAtual = -1;
    QString submenuAtual;
    for (const TComandoMenu& c : ComandosMenu()) {
        if (c.aba != aba.componente) continue;
        if (c.grupo != grupoAtual) {
            // The initial -1 means no group yet, so no line precedes the first one; this counts on
            // group numbers not being negative.
            if (grupoAtual >= 0) faixa->addWidget(separador(pagina, true));
            grupoAtual = c.grupo;
            submenuAtual.clear();
        }
        if (!c.submenu.isEmpty()) {
            // Only the first command of a run creates the button, since botaoSubmenu() already
            // adds the others. A new group or a plain command ends the run.
            if (c.submenu != submenuAtual) {
                submenuAtual = c.submenu;
                faixa->addWidget(botaoSubmenu(c.submenu, c.submenuCaption, pagina));
            }
            continue;
        }
        submenuAtual.clear();
        if (c.iniciaSubgrupo) faixa->addWidget(separador(pagina, false));
        faixa->addWidget(botao(c, pagina));
    }
    return rolavel(aba.componente, pagina);
}

QWidget* TRibbonMenu::montaPersonalizacao() {
    auto* pagina = new QWidget;
    auto* faixa = new TLayoutFaixa(pagina);
    for (const TComandoMenu& c : ComandosMenu())
        if (c.Armazenado()) faixa->addWidget(botao(c, pagina));
    return rolavel(QStringLiteral("dxRibbon1TabPersonalizado"), pagina);
}

// Setting the height causes another resize, but the height depends on the width alone, so the
// second pass finds it unchanged and stops.
void TRibbonMenu::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ajustaAltura();
}

void TRibbonMenu::ajustaAltura() {
    // Before it is shown the ribbon has no width of its own yet: it is measured for the screen's
    // (the main window's), so that a height made for a narrow default never pushes the window
    // beyond the screen; the first resize gives the real one.
    int largura = m_abas->width();
    if (!isVisible())
        if (const QScreen* tela = QGuiApplication::primaryScreen()) largura = tela->availableGeometry().width();
    // Measures all the tabs, not just the current one, so that changing tabs never changes the
    // ribbon's height. With a tab bar of 30 and a tallest page of 150, the height is 30 + 150 + 8
    // = 188.
    int maior = 0;
    for (int i = 0; i < m_abas->count(); ++i) {
        auto* area = qobject_cast<QScrollArea*>(m_abas->widget(i));
        if (!area || !area->widget() || !area->widget()->layout()) continue;
        maior = qMax(maior, area->widget()->layout()->heightForWidth(qMax(1, largura - 4)));
    }
    // the tab bar, the pane's orange top border and its frame
    const int altura = m_abas->tabBar()->sizeHint().height() + maior + 8;
    if (m_abas->height() != altura) m_abas->setFixedHeight(altura);
}

// Access is asked on each call, but the page is built only once and found again by its object
// name. A new page may need more rows than the others, hence the new height; a refusal leaves the
// tabs as they were.
bool TRibbonMenu::dxBarManager1ShowCustomizingForm() {
    if (!m_executor.PermitePersonalizacao()) return false;
    QWidget* pagina = m_abas->findChild<QWidget*>(QStringLiteral("dxRibbon1TabPersonalizado"));
    if (!pagina) {
        pagina = montaPersonalizacao();
        m_abas->addTab(pagina, QStringLiteral("PERSONALIZADO"));
        ajustaAltura();
    }
    m_abas->setCurrentWidget(pagina);
    return true;
}

}  // namespace zunfo::app
