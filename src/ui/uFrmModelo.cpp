#include "ui/uFrmModelo.h"

#include "ui/uTColor.h"
#include "ui/uWidgetParts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zunfo::ui {

TfrmModelo::TfrmModelo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmModelo"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(DialogFont(QStringLiteral("Tahoma"), 13, false));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    pnPrincipal = new QWidget(this);
    pnPrincipal->setObjectName(QStringLiteral("pnPrincipal"));
    pnPrincipal->setAutoFillBackground(true);
    SetPaletteColor(pnPrincipal, QPalette::Window, FromTColor(0xE4D8C9));
    lay->addWidget(pnPrincipal, 1);
    pnBotoes = new QWidget(this);
    pnBotoes->setObjectName(QStringLiteral("pnBotoes"));
    pnBotoes->setAutoFillBackground(true);
    SetPaletteColor(pnBotoes, QPalette::Window, FromTColor(0xC1A684));
    layBotoes = new QHBoxLayout(pnBotoes);
    layBotoes->setDirection(QBoxLayout::RightToLeft);
    layBotoes->setContentsMargins(6, 5, 6, 5);
    layBotoes->setSpacing(6);
    layBotoes->addStretch();  // placed at the far left: the buttons gather at the right
    lay->addWidget(pnBotoes);
}

void TfrmModelo::setVisible(bool visible) {
    if (visible && !isVisible()) cabeNaTela();
    QDialog::setVisible(visible);
}

void TfrmModelo::cabeNaTela() {
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    constexpr int kMolduraLados = 16, kMolduraAltura = 40;  // the window manager's frame
    const QRect area = tela->availableGeometry();
    const QSize limite(area.width() - kMolduraLados, area.height() - kMolduraAltura);
    const QSize precisa = minimumSizeHint().expandedTo(minimumSize());
    const bool cabe = precisa.width() <= limite.width() && precisa.height() <= limite.height();
    if (!cabe && !m_rolagem) {
        m_rolagem = true;
        // The panel keeps what it needs; the window may now be smaller than that.
        pnPrincipal->setMinimumSize(pnPrincipal->minimumSizeHint().expandedTo(
            QSize(minimumWidth(), minimumHeight() - pnBotoes->sizeHint().height())));
        setMinimumSize(minimumSize().boundedTo(limite));
        auto* rolagem = new QScrollArea(this);
        rolagem->setObjectName(QStringLiteral("scrPrincipal"));
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidgetResizable(true);
        // The layout hands back the panel's old item: it is ours to delete.
        delete layout()->replaceWidget(pnPrincipal, rolagem);
        rolagem->setWidget(pnPrincipal);
    }
    if (!cabe || width() > limite.width() || height() > limite.height()) {
        resize(size().expandedTo(sizeHint()).boundedTo(limite));
        move(area.left() + (area.width() - width() - kMolduraLados) / 2, area.top() + (area.height() - height() - kMolduraAltura) / 2);
    }
}

QPushButton* TfrmModelo::CriaBotao(const QString& nome, const QString& texto, const QString& simbolo) {
    auto* b = new QPushButton(simbolo.isEmpty() ? texto : simbolo + QStringLiteral("  ") + texto, pnBotoes);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setMinimumSize(112, 44);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #DCE6F2);"
        " border: 1px solid #7A8DA6; border-radius: 8px; padding: 4px 12px; font-weight: bold; }"
        " QPushButton:hover { background: #FFF6D5; }"
        " QPushButton:focus { border: 2px solid #1F4E9A; }"
        " QPushButton:pressed { background: #F2D98C; }"
        " QPushButton:disabled { color: #8A8A8A; background: #E6E6E6; border-color: #B0B0B0; }"));
    // before the stretch, which keeps the last place (the left)
    layBotoes->insertWidget(layBotoes->count() - 1, b);
    return b;
}

}  // namespace zunfo::ui
