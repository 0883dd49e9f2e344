/*
 * Builds the base dialog, with a tool bar above a content panel and actions that drive the query
 * in m_queryAcoes, and gives its controls a common look and keyboard behaviour. Keys pass through
 * TeclaPrevia first, which moves the focus on Enter and works with closeEvent to refuse Alt+F4. On
 * the first show, Ajusta_Componentes walks all child objects and adjusts each by its type, between
 * the PrimeiraExibicao and AposAjuste steps. Flags or styles it overwrites therefore last only if
 * they are set after it.
 */
#include "ui/uPadrao.h"

#include "ui/uEditores.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"
#include "ui/uTColor.h"
#include "ui/uTeclaPrevia.h"
#include "ui/uWidgetParts.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::ui {
namespace {

constexpr int kAlturaBotao = 34;

// Qt reports the main Return key and the keypad Enter as two different keys.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// A line edit that is a part of another control (combo box, spin box, a grid's filter row).
bool isParteDeOutro(const QLineEdit* e) {
    // Qt gives the inner editors of combo and spin boxes no frame, so without this test step 10 of
    // Ajusta_Componentes would take them for display boxes and make them read-only. The climb ends
    // at the window.
    for (QWidget* p = e->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<TGrade*>(p)) return true;
        if (p->isWindow()) break;
    }
    return false;
}

// Numeric keypad + and - step a date edit by one day.
class TPassoData : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(event);
        // The keypad modifier is required so that + and - on the main keyboard still reach the
        // editor as typed characters.
        if (!(k->modifiers() & Qt::KeypadModifier) || (k->key() != Qt::Key_Plus && k->key() != Qt::Key_Minus)) return false;
        // The cast holds because Ajusta_Componentes installs this filter on TDateEdit objects
        // only. Returning true keeps the sign out of the text.
        static_cast<TDateEdit*>(watched)->Passo(k->key() == Qt::Key_Plus ? 1 : -1);
        return true;
    }
};

// Keeps the red mark beside its label wherever a layout puts the label.
class TMarcaObrigatorio : public QObject {
public:
    // The mark owns this object, so both go together. The label may be destroyed earlier, which is
    // why both are held by QPointer.
    TMarcaObrigatorio(QLabel* rotulo, QLabel* marca) : QObject(marca), m_rotulo(rotulo), m_marca(marca) {
        rotulo->installEventFilter(this);
        posiciona();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show) posiciona();
        return false;
    }

private:
    void posiciona() {
        if (!m_rotulo || !m_marca) return;
        m_marca->adjustSize();
        // The mark follows the text, not the label's edge: a label at x 10, 200 wide with 60 of
        // text, puts it at 70. If the label is squeezed to 40, it goes to 50.
        const int largura = qMin(m_rotulo->width(), m_rotulo->sizeHint().width());
        m_marca->move(m_rotulo->x() + largura, m_rotulo->y());
        m_marca->raise();
    }
    QPointer<QLabel> m_rotulo;
    QPointer<QLabel> m_marca;
};

}  // namespace

TfrmPadrao::TfrmPadrao(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPadrao"));
    setWindowTitle(QStringLiteral("Padrao"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    CoolBar1 = new QFrame(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    auto* layCool = new QHBoxLayout(CoolBar1);
    layCool->setContentsMargins(0, 0, 0, 0);
    pnPadrao = new QFrame(CoolBar1);
    pnPadrao->setObjectName(QStringLiteral("pnPadrao"));
    auto* layPn = new QHBoxLayout(pnPadrao);
    layPn->setContentsMargins(2, 2, 2, 2);
    tBarPadrao = new QToolBar(pnPadrao);
    tBarPadrao->setObjectName(QStringLiteral("tBarPadrao"));
    tBarPadrao->setIconSize(QSize(24, 24));
    tBarPadrao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tBarPadrao->setMovable(false);
    layPn->addWidget(tBarPadrao);
    layCool->addWidget(pnPadrao);
    lay->addWidget(CoolBar1);
    pnConteudo = new QWidget(this);
    pnConteudo->setObjectName(QStringLiteral("pnConteudo"));
    layConteudo = new QVBoxLayout(pnConteudo);
    layConteudo->setContentsMargins(6, 6, 6, 6);
    lay->addWidget(pnConteudo, 1);

    const auto acao = [this](const char* nome, const QString& texto) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nome));
        // The shortcut works while the focus is in this form or one of its children, and it needs
        // the addAction below to be active at all.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    DataSetFirst1 = acao("DataSetFirst1", QStringLiteral("Primeiro"));
    DataSetPrior1 = acao("DataSetPrior1", QStringLiteral("Anterior"));
    DataSetNext1 = acao("DataSetNext1", QStringLiteral("Próximo"));
    DataSetLast1 = acao("DataSetLast1", QStringLiteral("Último"));
    DataSetInsert1 = acao("DataSetInsert1", QStringLiteral("Incluir"));
    DataSetDelete1 = acao("DataSetDelete1", QStringLiteral("Excluir"));
    DataSetEdit1 = acao("DataSetEdit1", QStringLiteral("Editar"));
    DataSetRefresh1 = acao("DataSetRefresh1", QStringLiteral("Atualizar"));
    DataSetRefresh1->setShortcut(QKeySequence(Qt::Key_F5));
    act_confirmar = acao("act_confirmar", QStringLiteral("Confirmar"));
    act_cancelar = acao("act_cancelar", QStringLiteral("Cancelar"));
    const auto naQuery = [this](QAction* a, void (TQueryTela::*metodo)()) {
        // m_queryAcoes is read when the action fires, so a form may set or change it after
        // construction; while it is null the actions do nothing.
        connect(a, &QAction::triggered, this, [this, metodo] {
            if (m_queryAcoes) (m_queryAcoes->*metodo)();
        });
    };
    naQuery(DataSetFirst1, &TQueryTela::First);
    naQuery(DataSetPrior1, &TQueryTela::Prior);
    naQuery(DataSetNext1, &TQueryTela::Next);
    naQuery(DataSetLast1, &TQueryTela::Last);
    naQuery(DataSetInsert1, &TQueryTela::Append);
    naQuery(DataSetDelete1, &TQueryTela::Delete);
    naQuery(DataSetEdit1, &TQueryTela::Edit);
    naQuery(DataSetRefresh1, &TQueryTela::Refresh);

    // the form sees every key first
    new TTeclaPrevia(this, [this](QKeyEvent* tecla, QWidget* alvo) { return TeclaPrevia(tecla, alvo); });
}

TfrmPadrao::~TfrmPadrao() = default;

QToolButton* TfrmPadrao::CriaBotao(const QString& nome, const QString& texto, const QString& simbolo, const QString& dica) {
    auto* b = new QToolButton(tBarPadrao);
    b->setObjectName(nome);
    b->setText(texto);
    b->setIcon(IconeSimbolo(simbolo, 24, 18, true));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setMinimumHeight(kAlturaBotao);
    // A click on the button must not take the focus from the editor in use.
    b->setFocusPolicy(Qt::NoFocus);
    if (!dica.isEmpty()) b->setToolTip(dica);
    tBarPadrao->addWidget(b);
    return b;
}

// A tool bar controls its widgets through the action addWidget made for them, so hiding the button
// itself would not work. The action is found again by its widget.
void TfrmPadrao::SetBotaoVisivel(QToolButton* botao, bool visivel) {
    for (QAction* a : tBarPadrao->actions())
        if (tBarPadrao->widgetForAction(a) == botao) a->setVisible(visivel);
}

bool TfrmPadrao::BotaoVisivel(const QToolButton* botao) const {
    // The action's own flag is asked because the button counts as not visible until the form is
    // shown. A button outside the bar falls through to isVisibleTo.
    for (QAction* a : tBarPadrao->actions())
        if (tBarPadrao->widgetForAction(a) == botao) return a->isVisible();
    return botao->isVisibleTo(this);
}

bool TfrmPadrao::TeclaPrevia(QKeyEvent* tecla, QWidget* alvo) {
    if (tecla->key() == Qt::Key_F4 && (tecla->modifiers() & Qt::AltModifier)) {
        // The flag must be set before close(), which runs closeEvent at once; that refuses this
        // one request and clears the flag, so the form stays open.
        bCloseF4 = true;
        close();
        return true;
    }
    if (isEnter(tecla) && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Controls named in fIgnoraEnter keep the focus on Enter. Ctrl+Enter and Alt+Enter do not
        // get here, but Shift+Enter does and also moves forward.
        if (!fIgnoraEnter.contains(alvo->objectName(), Qt::CaseInsensitive)) focusNextChild();
        return false;  // the control still gets its Enter
    }
    return false;
}

void TfrmPadrao::keyPressEvent(QKeyEvent* event) {
    // Neither Enter (default button) nor Esc (reject) closes these forms.
    if (isEnter(event) || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmPadrao::closeEvent(QCloseEvent* event) {
    if (bCloseF4) {
        bCloseF4 = false;
        event->ignore();
        return;
    }
    // For a visible dialog QDialog::closeEvent calls reject() and ignores the close if the dialog
    // is still visible afterwards, so an override of reject() can keep the form open.
    QDialog::closeEvent(event);
}

void TfrmPadrao::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing the form again after a hide must not repeat the adjustments, which would clear field
    // flags set since. PrimeiraExibicao goes first so that the controls it creates are adjusted
    // too.
    if (m_exibido) return;
    m_exibido = true;
    PrimeiraExibicao();
    Ajusta_Componentes();
    AposAjuste();
}

void TfrmPadrao::Implementa_Ajusta_Componentes(int, QObject*) {}

void TfrmPadrao::Ajusta_Componentes() {
    // The list is taken once: objects added during the loop, such as edit buttons, are not
    // visited, and Implementa_Ajusta_Componentes must not delete a child that is still to come. In
    // the chain below the first matching type decides.
    const QList<QObject*> componentes = findChildren<QObject*>();
    for (int idx = 0; idx < componentes.size(); ++idx) {
        QObject* c = componentes[idx];
        if (auto* q = qobject_cast<TQueryTela*>(c)) {
            // 1. data fields: neither read-only nor required; 4, 5: formats of date-times and floats
            for (const TFieldDef& d : q->FieldDefs()) {
                // Touches the fields the query has in FieldDefs at this moment, and undoes flags
                // set on them earlier.
                TCampoTela& info = q->Campo(d.Name);
                info.ReadOnly = false;
                info.Required = false;
            }
            q->FormatoPorTipo.insert(static_cast<int>(TFieldType::ftDateTime), QStringLiteral("DD/MM/YYYY HH:MM:SS"));
            q->FormatoPorTipo.insert(static_cast<int>(TFieldType::ftFloat), QStringLiteral("#,##0"));
        } else if (auto* grade = qobject_cast<TGrade*>(c)) {
            // 6. grid views: zebra rows and the search highlight (the grid's own styles)
            QPalette pal = grade->View()->palette();
            pal.setColor(QPalette::Base, EstiloGrade::Zebra1());
            pal.setColor(QPalette::AlternateBase, EstiloGrade::Zebra2());
            grade->View()->setPalette(pal);
            grade->View()->setAlternatingRowColors(true);
        } else if (auto* be = qobject_cast<TButtonEdit*>(c)) {
            // 7. button edits (bound ones only with a tag >= 0)
            const bool vinculado = be->property("DataField").isValid();
            if (!vinculado || be->Tag() >= 0) {
                // With no buttons of its own, an unbound edit with tag -1 gets the search button,
                // tag 5 gets both and tag 21 search only. An edit that already has one button and
                // tag 5 gains just the second; one with two is left alone.
                if (be->QuantidadeBotoes() == 0) be->AdicionaBotao(QStringLiteral("🔍"), QStringLiteral("Pesquisar (F2)"));
                if (be->Tag() >= 0 && be->Tag() != 21 && be->QuantidadeBotoes() < 2) be->AdicionaBotao(QStringLiteral("✚"), QString());
            }
        } else if (auto* de = qobject_cast<TDateEdit*>(c)) {
            // 8. date edits: keypad + and - step the date
            de->installEventFilter(new TPassoData(de));
        } else if (auto* gb = qobject_cast<QGroupBox*>(c)) {
            // 9. group boxes: caption in blue
            gb->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(FromTColor(0xFF0000).name()));
        } else if (auto* le = qobject_cast<QLineEdit*>(c); le && !le->hasFrame() && !isParteDeOutro(le)) {
            // 10. borderless text boxes: dark red bold on grey, read-only, out of the tab order
            QPalette pal = le->palette();
            // These colours are in TColor order, blue-green-red, so the 80 in the lowest byte is
            // red.
            pal.setColor(QPalette::Text, FromTColor(0x000080));
            pal.setColor(QPalette::Base, FromTColor(0xE8E8E8));
            le->setPalette(pal);
            le->setAutoFillBackground(true);
            QFont f = le->font();
            f.setBold(true);
            le->setFont(f);
            // Removing the frame of a plain QLineEdit is thus enough to make it a display box from
            // the first show on.
            le->setReadOnly(true);
            le->setFocusPolicy(Qt::NoFocus);
        } else if (auto* lb = qobject_cast<QLabel*>(c); lb && lb->buddy()) {
            // 3. labels bound to a control: 16 px above it, same left (where no layout places them)
            QWidget* alvo = lb->buddy();
            // The positions compare only under the same parent, and a layout would move the label
            // back.
            if (alvo->parentWidget() == lb->parentWidget() && lb->parentWidget() && !lb->parentWidget()->layout())
                lb->move(alvo->x(), alvo->y() - 16);
        } else if (auto* fr = qobject_cast<QFrame*>(c); fr && fr->metaObject() == &QFrame::staticMetaObject) {
            // 2. panels: the parent's background
            fr->setAutoFillBackground(false);
        }
        // the form's own adjustments
        Implementa_Ajusta_Componentes(idx, c);
    }
}

void TfrmPadrao::Campo_Obrigatorio(const QList<QLabel*>& Titulos_Campo) {
    for (QLabel* rotulo : Titulos_Campo) {
        if (!rotulo || !rotulo->parentWidget()) continue;
        // The mark shares the label's parent because TMarcaObrigatorio places it in the label's
        // coordinates. Pass each label once, as every call adds another mark.
        auto* marca = new QLabel(QStringLiteral(" *"), rotulo->parentWidget());
        marca->setObjectName(rotulo->objectName() + QStringLiteral("Obrigatorio"));
        QPalette pal = marca->palette();
        pal.setColor(QPalette::WindowText, Qt::red);
        marca->setPalette(pal);
        marca->setFont(rotulo->font());
        new TMarcaObrigatorio(rotulo, marca);
        // A child created after its parent is already visible stays hidden until shown.
        marca->show();
    }
}

void TfrmPadrao::Formatar_DateTime(TQueryTela& query, const QString& campo, const QString& Mask) {
    TCampoTela& c = query.Campo(campo);
    c.EditMask = c.DisplayFormat = Mask;
}

void TfrmPadrao::Formatar_Float(TQueryTela& query, const QString& campo, const QString& Mask) {
    Formatar_DateTime(query, campo, Mask);  // the same two properties
}

void TfrmPadrao::Formatar_String(TQueryTela& query, const QString& campo, const QString& Mask) {
    // Only typing is masked here; unlike the other two, this leaves DisplayFormat alone.
    query.Campo(campo).EditMask = Mask;
}

void TfrmPadrao::Grid_Imagem_Situacao(TColunaGrade& Coluna, const QString& Descricao, const QVariant& Valor, int idxImagem) {
    // Order matters for repeated values: TModeloGrade::TextoValor takes the first entry that
    // matches.
    Coluna.Imagens.append({Valor, Descricao, idxImagem});
}

}  // namespace zunfo::ui
