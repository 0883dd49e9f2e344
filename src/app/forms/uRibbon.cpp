#include "app/forms/uRibbon.h"

#include "app/uGuardasMenu.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::app {

namespace {

const char* const EstiloRibbon = R"(
QTabWidget#dxRibbon1::pane { border: 1px solid #d0d0d0; border-top: 3px solid #f37021; background: #fafafa; }
#dxRibbon1 QTabBar::tab { padding: 6px 14px; background: #ececec; color: #333; font-weight: bold; }
#dxRibbon1 QTabBar::tab:selected { background: #f37021; color: white; }
#dxRibbon1 QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 2px; color: #222; }
#dxRibbon1 QToolButton:hover { border-color: #f37021; background: #fde3d3; }
#dxRibbon1 QToolButton:pressed { background: #f9c3a1; }
#dxRibbon1 QFrame[grupoRibbon="true"] { border-right: 1px solid #d8d8d8; }
)";

// Large buttons take at most two lines: the caption breaks at the blank nearest its middle.
QString captionBotao(const QString& caption) {
    const QString t = caption.trimmed();
    if (t.contains(QLatin1Char('\n')) || t.size() <= 14) return t;
    int melhor = -1;
    for (int i = 0; i < t.size(); ++i)
        if (t[i] == QLatin1Char(' ') && (melhor < 0 || qAbs(i - t.size() / 2) < qAbs(melhor - t.size() / 2))) melhor = i;
    if (melhor < 0) return t;
    return t.left(melhor) + QLatin1Char('\n') + t.mid(melhor + 1);
}

QToolButton* botaoGrande(QWidget* pai) {
    auto* b = new QToolButton(pai);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumSize(96, 72);
    b->setMaximumWidth(130);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QFrame* novoGrupo(QWidget* pai, QHBoxLayout*& linha) {
    auto* g = new QFrame(pai);
    g->setProperty("grupoRibbon", true);
    linha = new QHBoxLayout(g);
    linha->setContentsMargins(4, 2, 4, 2);
    linha->setSpacing(2);
    return g;
}

}  // namespace

TRibbonMenu::TRibbonMenu(TExecutorComandos& executor, QWidget* parent) : QWidget(parent), m_executor(executor) {
    setObjectName(QStringLiteral("dxRibbon1Painel"));
    setStyleSheet(QString::fromUtf8(EstiloRibbon));
    m_store = new QObject(this);
    m_store->setObjectName(QStringLiteral("dxBarManager1"));
    for (const TComandoMenu& c : ComandosMenu()) {
        auto* a = new QAction(c.caption, m_store);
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
}

TRibbonMenu* TRibbonMenu::CriaParaJanela(QWidget* janela, QWidget* pai) {
    RegistraEntradasMenu();
    auto guardas = std::make_unique<TGuardasMenu>([janela] { janela->close(); });
    auto executor = std::make_unique<TExecutorComandos>(*guardas, janela);
    auto* ribbon = new TRibbonMenu(*executor, pai);
    ribbon->m_guardas = std::move(guardas);
    ribbon->m_executorProprio = std::move(executor);
    return ribbon;
}

TRibbonMenu::~TRibbonMenu() = default;

QAction* TRibbonMenu::Acao(const QString& controle) const {
    for (QObject* o : m_store->children())
        if (o->objectName() == controle) return qobject_cast<QAction*>(o);
    return nullptr;
}

void TRibbonMenu::Executa(const QString& controle) {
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

QWidget* TRibbonMenu::botao(const TComandoMenu& comando, QWidget* pai) {
    QToolButton* b = botaoGrande(pai);
    b->setObjectName(comando.controle);
    b->setText(captionBotao(comando.caption));
    b->setToolTip(comando.caption.simplified());
    const QString controle = comando.controle;
    connect(b, &QToolButton::clicked, this, [this, controle] {
        if (QAction* a = Acao(controle)) a->trigger();
    });
    return b;
}

QWidget* TRibbonMenu::botaoSubmenu(const QString& componente, const QString& caption, QWidget* pai) {
    QToolButton* b = botaoGrande(pai);
    b->setObjectName(componente);
    b->setText(captionBotao(caption));
    b->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(b);
    menu->setObjectName(componente + QStringLiteral("Menu"));
    for (const TComandoMenu& c : ComandosMenu())
        if (c.submenu == componente) menu->addAction(Acao(c.controle));
    b->setMenu(menu);
    return b;
}

QWidget* TRibbonMenu::montaAba(const TAbaMenu& aba) {
    auto* pagina = new QWidget;
    pagina->setObjectName(aba.componente);
    auto* linhaAba = new QHBoxLayout(pagina);
    linhaAba->setContentsMargins(2, 2, 2, 2);
    linhaAba->setSpacing(0);
    int grupoAtual = -1;
    QHBoxLayout* linha = nullptr;
    QString submenuAtual;
    for (const TComandoMenu& c : ComandosMenu()) {
        if (c.aba != aba.componente) continue;
        if (c.grupo != grupoAtual) {
            grupoAtual = c.grupo;
            linhaAba->addWidget(novoGrupo(pagina, linha));
            submenuAtual.clear();
        }
        if (!c.submenu.isEmpty()) {
            if (c.submenu != submenuAtual) {
                submenuAtual = c.submenu;
                linha->addWidget(botaoSubmenu(c.submenu, c.submenuCaption, linha->parentWidget()));
            }
            continue;
        }
        submenuAtual.clear();
        if (c.iniciaSubgrupo) {
            auto* sep = new QFrame(linha->parentWidget());
            sep->setFrameShape(QFrame::VLine);
            sep->setFrameShadow(QFrame::Sunken);
            linha->addWidget(sep);
        }
        linha->addWidget(botao(c, linha->parentWidget()));
    }
    linhaAba->addStretch(1);
    return pagina;
}

QWidget* TRibbonMenu::montaPersonalizacao() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("dxRibbon1TabPersonalizado"));
    auto* linhaAba = new QHBoxLayout(pagina);
    linhaAba->setContentsMargins(2, 2, 2, 2);
    QHBoxLayout* linha = nullptr;
    linhaAba->addWidget(novoGrupo(pagina, linha));
    for (const TComandoMenu& c : ComandosMenu())
        if (c.Armazenado()) linha->addWidget(botao(c, linha->parentWidget()));
    linhaAba->addStretch(1);
    return pagina;
}

bool TRibbonMenu::dxBarManager1ShowCustomizingForm() {
    if (!m_executor.PermitePersonalizacao()) return false;
    QWidget* pagina = m_abas->findChild<QWidget*>(QStringLiteral("dxRibbon1TabPersonalizado"));
    if (!pagina) {
        pagina = montaPersonalizacao();
        m_abas->addTab(pagina, QStringLiteral("PERSONALIZADO"));
    }
    m_abas->setCurrentWidget(pagina);
    return true;
}

}  // namespace zunfo::app
