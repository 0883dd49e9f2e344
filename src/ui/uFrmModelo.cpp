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
    // one row of buttons; a second one above it only where a narrow screen needs it
    m_linhasBotoes = new QVBoxLayout(pnBotoes);
    m_linhasBotoes->setContentsMargins(6, 5, 6, 5);
    m_linhasBotoes->setSpacing(5);
    layBotoes = new QHBoxLayout;
    layBotoes->setDirection(QBoxLayout::RightToLeft);
    layBotoes->setContentsMargins(0, 0, 0, 0);
    layBotoes->setSpacing(6);
    m_linhasBotoes->addLayout(layBotoes);
    layBotoes->addStretch();  // placed at the far left: the buttons gather at the right
    lay->addWidget(pnBotoes);
}

namespace {
QRect g_areaTela;
}  // namespace

void TfrmModelo::DefineAreaTela(const QRect& area) { g_areaTela = area; }

QRect TfrmModelo::AreaTela(const QWidget* janela) {
    if (!g_areaTela.isEmpty()) return g_areaTela;
    const QScreen* tela = janela && janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry() : QRect();
}

void TfrmModelo::setVisible(bool visible) {
    if (visible && !isVisible()) {
        AntesDeMostrar();
        cabeNaTela();
    }
    QDialog::setVisible(visible);
}

void TfrmModelo::cabeNaTela() {
    const QRect area = AreaTela(this);
    if (area.isEmpty()) return;
    constexpr int kMolduraLados = 16, kMolduraAltura = 40;  // the window manager's frame
    const QSize limite(area.width() - kMolduraLados, area.height() - kMolduraAltura);
    cabemOsBotoes(limite.width());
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
    } else {
        if (precisa != minimumSize()) {
            // The layout needs more than the minimum set: Qt opens a window at its size hint kept
            // within two thirds of the screen, then at least that minimum, which squeezed the controls.
            const QSize atual = testAttribute(Qt::WA_Resized)
                                    ? size()
                                    : sizeHint().boundedTo(area.size() * 2 / 3).expandedTo(minimumSize());
            if (atual.width() < precisa.width() || atual.height() < precisa.height()) resize(atual.expandedTo(precisa));
        }
        if (testAttribute(Qt::WA_Moved)) {
            // Placed for its designed size, it may grow to what its layout needs when shown: the
            // whole frame stays on the screen.
            const QSize final = size().expandedTo(precisa);
            move(qBound(area.left(), x(), qMax(area.left(), area.right() + 1 - final.width() - kMolduraLados)),
                 qBound(area.top(), y(), qMax(area.top(), area.bottom() + 1 - final.height() - kMolduraAltura)));
        }
    }
}

void TfrmModelo::cabemOsBotoes(int largura) {
    // Each as wide as its caption, as it stands now that the screen set every caption.
    for (QPushButton* b : pnBotoes->findChildren<QPushButton*>()) ajustaLargura(b);
    // Too many buttons for the screen: their captions take two lines, each whole.
    if (pnBotoes->sizeHint().width() <= largura) return;
    for (QPushButton* b : pnBotoes->findChildren<QPushButton*>()) {
        QString t = b->text();
        if (t.contains(QLatin1Char('\n'))) continue;
        // the symbol stays with the first word
        const int inicio = t.indexOf(QStringLiteral("  ")) + 2;
        const int meio = inicio + (t.size() - inicio) / 2;
        int corte = -1;
        for (int i = inicio; i < t.size(); ++i)
            if (t.at(i) == QLatin1Char(' ') && (corte < 0 || qAbs(i - meio) < qAbs(corte - meio))) corte = i;
        if (corte < 0) continue;
        t[corte] = QLatin1Char('\n');
        b->setText(t);
        ajustaLargura(b);
    }
    if (pnBotoes->sizeHint().width() <= largura || m_duasLinhas) return;
    // Still too many: the buttons at the left go up to a row of their own until the row fits.
    m_duasLinhas = true;
    auto* acima = new QHBoxLayout;
    acima->setDirection(QBoxLayout::RightToLeft);
    acima->setSpacing(6);
    const int margens = m_linhasBotoes->contentsMargins().left() + m_linhasBotoes->contentsMargins().right();
    for (int i = layBotoes->count() - 1; i >= 0 && layBotoes->sizeHint().width() + margens > largura; --i) {
        auto* b = qobject_cast<QPushButton*>(layBotoes->itemAt(i)->widget());
        if (!b) continue;
        layBotoes->removeWidget(b);
        acima->insertWidget(0, b);
    }
    acima->addStretch();
    m_linhasBotoes->insertLayout(0, acima);
}

void TfrmModelo::ajustaLargura(QPushButton* b) {
    // never narrower than its caption
    b->setMinimumSize(qMax(kLarguraBotao, b->sizeHint().width()), kAlturaBotao);
}

QPushButton* TfrmModelo::CriaBotao(const QString& nome, const QString& texto, const QString& simbolo) {
    auto* b = new QPushButton(simbolo.isEmpty() ? texto : simbolo + QStringLiteral("  ") + texto, pnBotoes);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #DCE6F2);"
        " border: 1px solid #7A8DA6; border-radius: 8px; padding: 4px 12px; font-weight: bold; }"
        " QPushButton:hover { background: #FFF6D5; }"
        " QPushButton:focus { border: 2px solid #1F4E9A; }"
        " QPushButton:pressed { background: #F2D98C; }"
        " QPushButton:disabled { color: #8A8A8A; background: #E6E6E6; border-color: #B0B0B0; }"));
    b->setMinimumSize(kLarguraBotao, kAlturaBotao);
    // before the stretch, which keeps the last place (the left)
    layBotoes->insertWidget(layBotoes->count() - 1, b);
    return b;
}

}  // namespace zunfo::ui
