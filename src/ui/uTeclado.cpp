#include "ui/uTeclado.h"

#include "core/Dialog.Sistema.h"
#include "ui/uTColor.h"
#include "ui/uWidgetParts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zunfo::ui {

TTeclas::TEfeito TTeclas::Aplica(QString& display, const QString& caption) {
    if (caption == QLatin1String("ENTER")) return TEfeito::Confirma;
    if (caption == QLatin1String("Fechar")) return TEfeito::Fecha;
    if (caption == QStringLiteral("ESPAÇO")) {
        display += QLatin1Char(' ');
    } else if (caption == QLatin1String("APAGAR")) {
        display.chop(1);
    } else if (caption == QLatin1String(",")) {
        if (!display.contains(QLatin1Char(','))) display += QLatin1Char(',');
    } else {
        display += caption;
    }
    return TEfeito::Digita;
}

TfrmTeclado::TfrmTeclado(QWidget* parent, bool maiusculas) : QDialog(parent), m_maiusculas(maiusculas) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    SetPaletteColor(this, QPalette::Window, FromTColor(0x2A47B7));
    pnlTitulo = new QLabel(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    pnlTitulo->setAlignment(Qt::AlignCenter);
    pnlTitulo->setFont(DialogFont(QStringLiteral("Tahoma"), 22, true));
    pnlTitulo->setWordWrap(true);
    edtDisplay = new QLineEdit(this);
    edtDisplay->setObjectName(QStringLiteral("edtDisplay"));
    edtDisplay->setReadOnly(true);
    edtDisplay->setAlignment(Qt::AlignCenter);
    edtDisplay->setFont(DialogFont(QStringLiteral("Tahoma"), 31, true));
    edtDisplay->setMinimumHeight(56);
    edtDisplay->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: #2A47B7; border: 2px solid white;"
                                             " border-radius: 6px; }"));
    edtDisplay->setFocus();
}

QString TfrmTeclado::Texto() const { return edtDisplay->text(); }

void TfrmTeclado::SetTexto(const QString& texto) { edtDisplay->setText(m_maiusculas ? texto.toUpper() : texto); }

void TfrmTeclado::PressionaTecla(const QString& caption) {
    QString texto = Texto();
    switch (TTeclas::Aplica(texto, caption)) {
    case TTeclas::TEfeito::Confirma:
        done(Dialog::Sistema::mrOk);
        return;
    case TTeclas::TEfeito::Fecha:
        done(Dialog::Sistema::mrCancel);
        return;
    case TTeclas::TEfeito::Digita:
        SetTexto(texto);
        edtDisplay->setCursorPosition(static_cast<int>(edtDisplay->text().size()));
        return;
    }
}

QPushButton* TfrmTeclado::Tecla(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

void TfrmTeclado::reject() { done(Dialog::Sistema::mrCancel); }

QPushButton* TfrmTeclado::CriaTecla(QWidget* pai, const QString& nome, const QString& caption, int altura) {
    auto* b = new QPushButton(caption, pai);
    b->setObjectName(nome);
    b->setFocusPolicy(Qt::NoFocus);  // the display keeps the focus
    b->setAutoDefault(false);
    b->setMinimumSize(altura, altura);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setFont(DialogFont(QStringLiteral("Tahoma"), caption.size() > 1 ? 16 : 24, true));
    b->setStyleSheet(QStringLiteral(
        "QPushButton { color: #1B2A4A; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF,"
        " stop:1 #D5DEEA); border: 1px solid #0F1E55; border-radius: 8px; }"
        " QPushButton:pressed { background: #F2D98C; }"));
    connect(b, &QPushButton::clicked, this, [this, b] { PressionaTecla(b->text()); });
    return b;
}

TPanel* TfrmTeclado::CriaFundo(QWidget* pai, const QString& nome, quint32 tcolor) {
    auto* p = new TPanel(pai);
    p->setObjectName(nome);
    p->SetColor(FromTColor(tcolor));
    p->SetDragsWindow(true);
    return p;
}

bool TfrmTeclado::TeclaExiste(const QString& caption) const { return Tecla(caption) != nullptr; }

void TfrmTeclado::keyPressEvent(QKeyEvent* event) {
    // A station with a keyboard types into the display as the keys would.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PressionaTecla(QStringLiteral("ENTER"));
        return;
    case Qt::Key_Escape:
        PressionaTecla(QStringLiteral("Fechar"));
        return;
    case Qt::Key_Backspace:
        PressionaTecla(QStringLiteral("APAGAR"));
        return;
    case Qt::Key_Space:
        if (TeclaExiste(QStringLiteral("ESPAÇO"))) PressionaTecla(QStringLiteral("ESPAÇO"));
        return;
    default:
        break;
    }
    const QString t = event->text().toUpper();
    if (t.size() == 1 && t.at(0).isPrint() && TeclaExiste(t)) {
        PressionaTecla(t);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zunfo::ui
