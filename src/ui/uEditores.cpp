/*
 * Line edits with trailing buttons or a drop-down calendar, plus two helpers that work on a
 * QLineEdit: the editing menu and the capitals filter. In TDateEdit the text is only a draft:
 * Enter or loss of focus sends it through Interpreta, and SetValor stores the result, rewrites the
 * text and reports a change. The calendar buttons and Passo also end in SetValor, so m_valor and
 * the shown text are brought together in one place.
 */
#include "ui/uEditores.h"

#include "core/uClock.h"
#include "ui/uTextosBiblioteca.h"
#include "ui/uWidgetParts.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zunfo::ui {
namespace {

// A small picture of a symbol for a line edit's action.
QIcon icone(const QString& simbolo) { return IconeSimbolo(simbolo, 18, 14, false); }

}  // namespace

void MenuEdicao(QLineEdit* edit, const QPoint& posicaoGlobal) {
    QMenu menu(edit);
    menu.setObjectName(QStringLiteral("mnEdicao"));
    // Cutting, pasting and deleting need a writable box, while copying needs only a selection.
    const bool escrita = !edit->isReadOnly();
    QAction* recortar = menu.addAction(TextoBiblioteca("editores.recortar"), edit, &QLineEdit::cut);
    recortar->setEnabled(escrita && edit->hasSelectedText());
    QAction* copiar = menu.addAction(TextoBiblioteca("editores.copiar"), edit, &QLineEdit::copy);
    copiar->setEnabled(edit->hasSelectedText());
    QAction* colar = menu.addAction(TextoBiblioteca("editores.colar"), edit, &QLineEdit::paste);
    colar->setEnabled(escrita && !QApplication::clipboard()->text().isEmpty());
    QAction* apagar = menu.addAction(TextoBiblioteca("editores.apagar"), edit, &QLineEdit::del);
    apagar->setEnabled(escrita && edit->hasSelectedText());
    menu.exec(posicaoGlobal);
}

// ---- TButtonEdit ----

TButtonEdit::TButtonEdit(QWidget* parent) : QLineEdit(parent) {}

// The index is the position in m_botoes, to which buttons are only appended, so the number
// captured by the lambda stays right. The action's name is taken from objectName() at this moment,
// so the edit should be named before its buttons are added.
int TButtonEdit::AdicionaBotao(const QString& simbolo, const QString& dica) {
    QAction* a = addAction(icone(simbolo), QLineEdit::TrailingPosition);
    a->setToolTip(dica);
    const int index = static_cast<int>(m_botoes.size());
    a->setObjectName(objectName() + QStringLiteral("Botao%1").arg(index));
    connect(a, &QAction::triggered, this, [this, index] { Q_EMIT BotaoClicado(index); });
    m_botoes.append(a);
    return index;
}

void TButtonEdit::ClicaBotao(int index) {
    // value() gives null for an index out of range, which makes such a call do nothing.
    if (QAction* a = m_botoes.value(index)) a->trigger();
}

void TButtonEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2 && !m_botoes.isEmpty()) {
        ClicaBotao(0);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TButtonEdit::contextMenuEvent(QContextMenuEvent* event) { MenuEdicao(this, event->globalPos()); }

// ---- TDateEdit ----

TDateEdit::TDateEdit(QWidget* parent, bool comHora) : QLineEdit(parent), m_comHora(comHora) {
    m_botao = addAction(icone(QStringLiteral("▾")), QLineEdit::TrailingPosition);
    m_botao->setObjectName(QStringLiteral("btCalendario"));
    connect(m_botao, &QAction::triggered, this, &TDateEdit::AbreCalendario);
    connect(this, &QLineEdit::returnPressed, this, &TDateEdit::confirmaTexto);
    setPlaceholderText(comHora ? QStringLiteral("dd/mm/aaaa hh:mm:ss") : QStringLiteral("dd/mm/aaaa"));
}

// Words are tried before the date formats. With comHora "hoje" carries the current time, while
// "ontem" and "amanha" start at midnight; "agora" keeps its time in both modes, and SetValor cuts
// it for a date-only box.
QDateTime TDateEdit::Interpreta(const QString& texto, bool comHora) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    const QDateTime agora = Clock::Now();
    const QDate hoje = agora.date();
    const auto palavra = [&](const char* chave) { return t.compare(TextoBiblioteca(chave), Qt::CaseInsensitive) == 0; };
    if (palavra("datas.hoje")) return comHora ? agora : hoje.startOfDay();
    if (palavra("datas.ontem")) return hoje.addDays(-1).startOfDay();
    if (palavra("datas.amanha")) return hoje.addDays(1).startOfDay();
    if (palavra("datas.agora")) return agora;
    for (const char* padrao : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy"}) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(padrao));
        if (!dt.isValid()) continue;
        // Qt reads two-digit years as 19xx, so "05/03/24" comes out as 1924 and is moved to 2024,
        // while "05/03/75" stays in 1975.
        if (QLatin1String(padrao) == QLatin1String("dd/MM/yy") && dt.date().year() < 1950) dt = dt.addYears(100);
        return comHora ? dt : dt.date().startOfDay();
    }
    return {};
}

void TDateEdit::mostra() {
    if (!m_valor.isValid()) {
        clear();
        return;
    }
    setText(m_valor.toString(m_comHora ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : QStringLiteral("dd/MM/yyyy")));
}

// The text is rewritten even when the value is the same, so "5/3/2024" turns into "05/03/2024"
// without a signal. m_valor is set before the signal, so a listener calling Valor() gets the new
// value.
void TDateEdit::SetValor(const QDateTime& valor) {
    const QDateTime novo = valor.isValid() ? (m_comHora ? valor : valor.date().startOfDay()) : QDateTime();
    const bool mudou = novo != m_valor;
    m_valor = novo;
    mostra();
    if (mudou) Q_EMIT ValorAlterado(m_valor);
}

void TDateEdit::Passo(int dias) {
    if (isReadOnly()) return;
    // On an empty box the number of days is ignored: both +1 and -1 give the present day.
    SetValor(m_valor.isValid() ? m_valor.addDays(dias) : Clock::Now());
}

void TDateEdit::confirmaTexto() {
    if (isReadOnly()) return;
    const QDateTime dt = Interpreta(text(), m_comHora);
    if (dt.isValid() || text().trimmed().isEmpty())
        SetValor(dt);
    else
        mostra();  // what does not read as a date gives way to the value it had
}

void TDateEdit::focusOutEvent(QFocusEvent* event) {
    // Runs before the base class, which emits editingFinished, so its listeners already find the
    // new value.
    confirmaTexto();
    QLineEdit::focusOutEvent(event);
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) || event->key() == Qt::Key_F4) {
        AbreCalendario();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TDateEdit::contextMenuEvent(QContextMenuEvent* event) { MenuEdicao(this, event->globalPos()); }

void TDateEdit::AbreCalendario() {
    if (isReadOnly()) return;
    // Built at the first opening and reused afterwards; as a child of the edit it is destroyed
    // with it.
    if (!m_popup) {
        m_popup = new QWidget(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("pnCalendario"));
        auto* lay = new QVBoxLayout(m_popup);
        lay->setContentsMargins(2, 2, 2, 2);
        m_calendario = new QCalendarWidget(m_popup);
        m_calendario->setObjectName(QStringLiteral("calData"));
        m_calendario->setGridVisible(true);
        lay->addWidget(m_calendario);
        auto* botoes = new QHBoxLayout;
        const auto botao = [&](const char* nome, const char* chave) {
            auto* b = new QPushButton(TextoBiblioteca(chave), m_popup);
            b->setObjectName(QLatin1String(nome));
            b->setAutoDefault(false);
            botoes->addWidget(b);
            return b;
        };
        QPushButton* hoje = botao("btHoje", "editores.hoje");
        QPushButton* agora = m_comHora ? botao("btAgora", "editores.agora") : nullptr;
        QPushButton* limpar = botao("btLimpar", "editores.limpar");
        lay->addLayout(botoes);
        connect(m_calendario, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            // Picking a day keeps the time already set: 10/05/2024 14:30 with a click on the 12th
            // becomes 12/05/2024 14:30. An empty or date-only box gets midnight.
            const QTime hora = m_valor.isValid() ? m_valor.time() : QTime(0, 0);
            SetValor(QDateTime(d, m_comHora ? hora : QTime(0, 0)));
            m_popup->hide();
        });
        connect(hoje, &QPushButton::clicked, this, [this] {
            // SetData stores the start of the day, so this button gives midnight in a date-time
            // box too, unlike the typed word.
            SetData(Clock::Now().date());
            m_popup->hide();
        });
        if (agora)
            connect(agora, &QPushButton::clicked, this, [this] {
                SetValor(Clock::Now());
                m_popup->hide();
            });
        connect(limpar, &QPushButton::clicked, this, [this] {
            Limpa();
            m_popup->hide();
        });
    }
    // Set at each opening because the popup is reused and the value may have changed since. This
    // doesn't emit clicked, so opening the calendar leaves the value alone.
    m_calendario->setSelectedDate(m_valor.isValid() ? m_valor.date() : Clock::Now().date());
    // The size has to be settled first, as the placement below uses the popup's width and height.
    m_popup->adjustSize();
    QPoint p = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        // Without room below the edit, the popup goes above it; the next line then keeps it within
        // the screen's left and right edges.
        if (p.y() + m_popup->height() > r.bottom()) p.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        p.setX(qBound(r.left(), p.x(), r.right() - m_popup->width()));
    }
    m_popup->move(p);
    m_popup->show();
}

void MaiusculasAoDigitar(QLineEdit* edit) {
    // textEdited fires for the user's edits and not for setText, so the call inside doesn't
    // trigger the handler again, and text set by code keeps its case.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        // setText moves the cursor to the end, so typing x between A and B would leave it after
        // "AXB"; the saved position 2 puts it back behind the X.
        const int c = edit->cursorPosition();
        edit->setText(t.toUpper());
        edit->setCursorPosition(c);
    });
}

}  // namespace zunfo::ui
