#include "ui/uTecladoTouch.h"

#include "ui/uWidgetParts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::ui {
namespace {
const QString kApagar = QStringLiteral("⌫");
const QString kEspaco = QStringLiteral("ESPAÇO");
const QString kEnter = QStringLiteral("ENTER");
const QString kVoltar = QStringLiteral("⬅ BACKSPACE");
}  // namespace

TTecladoTouch::TTecladoTouch(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("kbTeclado"));
    setFixedSize(kLargura, kAltura);
    monta({
              {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", kApagar},
              {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "-"},
              {"A", "S", "D", "F", "G", "H", "J", "K", "L", QStringLiteral("Ç"), kEnter},
              {"Z", "X", "C", "V", "B", "N", "M", ",", ".", ";", "/", "'"},
              {kEspaco},
          },
          QStringLiteral("kbTecla"), 36);
}

TTecladoTouch::TTecladoTouch(const QList<QStringList>& linhas, const QString& prefixo, int alturaTecla, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("kbTeclado"));
    monta(linhas, prefixo, alturaTecla);
}

void TTecladoTouch::monta(const QList<QStringList>& linhas, const QString& prefixo, int alturaTecla) {
    setFocusPolicy(Qt::NoFocus);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(4);
    int n = 0;
    for (const QStringList& linha : linhas) {
        auto* l = new QHBoxLayout;
        l->setSpacing(4);
        for (const QString& c : linha) {
            auto* b = new QPushButton(c, this);
            b->setObjectName(prefixo + QString::number(++n));
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoDefault(false);
            b->setAutoRepeat(c == kApagar || c == kVoltar);
            b->setMinimumHeight(alturaTecla);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            b->setFont(DialogFont(QStringLiteral("Tahoma"), c.size() > 1 ? 13 : 17, true));
            b->setStyleSheet(QStringLiteral(
                "QPushButton { color: #1B2A4A; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                " stop:0 #FFFFFF, stop:1 #D5DEEA); border: 1px solid #51627F; border-radius: 6px; }"
                " QPushButton:pressed { background: #F2D98C; }"));
            connect(b, &QPushButton::clicked, this, [this, c] { digita(c); });
            l->addWidget(b, c == kEspaco ? 1 : (c.size() > 1 ? 2 : 1));
        }
        lay->addLayout(l);
    }
}

QPushButton* TTecladoTouch::Tecla(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

void TTecladoTouch::digita(const QString& caption) {
    QWidget* alvo = QApplication::focusWidget();
    if (!alvo) return;
    int tecla = 0;
    QString texto;
    if (caption == kApagar || caption == kVoltar) {
        tecla = Qt::Key_Backspace;
    } else if (caption == kEnter) {
        tecla = Qt::Key_Return;
        texto = QStringLiteral("\r");
    } else if (caption == kEspaco) {
        tecla = Qt::Key_Space;
        texto = QStringLiteral(" ");
    } else {
        texto = caption;
        tecla = caption.size() == 1 && caption.at(0).unicode() < 128 ? caption.at(0).toUpper().unicode() : Qt::Key_unknown;
    }
    QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &press);
    if (QApplication::focusWidget() == alvo) QApplication::sendEvent(alvo, &release);
}

}  // namespace zunfo::ui
