#include "fiscal/sat/forms/ufrmStatusEnvioSAT.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace zunfo {
namespace {

QPointer<TfrmStatusEnvioSat> g_status;

// The device drawn once: a dark box with its LED and a slot, as the form keeps its picture.
QPixmap figuraAparelho() {
    QPixmap p(153, 96);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x20, 0x2a, 0x33), 2));
    g.setBrush(QColor(0x3b, 0x4a, 0x57));
    g.drawRoundedRect(QRectF(18, 18, 117, 62), 8, 8);
    g.setBrush(QColor(0x26, 0x32, 0x3c));
    g.drawRoundedRect(QRectF(34, 32, 60, 10), 3, 3);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x3c, 0xd0, 0x5a));
    g.drawEllipse(QPointF(116, 37), 5, 5);
    g.setPen(QColor(0xe8, 0xee, 0xf2));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(16);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRectF(30, 50, 95, 24), Qt::AlignCenter, QStringLiteral("SAT"));
    return p;
}

// The label keeps its fixed size: a long text gets a smaller letter instead of being cut.
void ajustaTexto(QLabel* l, const QString& texto) {
    QFont f = l->font();
    for (int px = 23; px >= 12; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).horizontalAdvance(texto) <= l->width()) break;
    }
    l->setFont(f);
    l->setText(texto);
}

}  // namespace

TfrmStatusEnvioSat::TfrmStatusEnvioSat() : QDialog(nullptr) {
    setObjectName(QStringLiteral("frmStatusEnvioSat"));
    setWindowTitle(QStringLiteral("Status Envio SAT ..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(676, 111);
    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    pnPrincipal = new QFrame(this);
    pnPrincipal->setObjectName(QStringLiteral("pnPrincipal"));
    pnPrincipal->setStyleSheet(QStringLiteral(
        "#pnPrincipal { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #D6E4F0); }"));
    raiz->addWidget(pnPrincipal);
    auto* lay = new QHBoxLayout(pnPrincipal);
    lay->setContentsMargins(8, 8, 16, 8);
    Image1 = new QLabel(pnPrincipal);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedWidth(153);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(figuraAparelho());
    lay->addWidget(Image1);
    lblMensagem = new QLabel(QStringLiteral("Mensagem"), pnPrincipal);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setFixedSize(473, 28);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(23);
    lblMensagem->setFont(f);
    lay->addWidget(lblMensagem);
    lay->addStretch();
}

TfrmStatusEnvioSat* TfrmStatusEnvioSat::Instancia() { return g_status.data(); }

void TfrmStatusEnvioSat::MensagemStatus(const QString& AAmbiente, const QString& AMensagem) {
    if (!g_status) {
        g_status = new TfrmStatusEnvioSat();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != g_status && w->isVisible() && w->isEnabled()) {
                w->setEnabled(false);
                g_status->WindowsList << w;
            }
        g_status->setWindowTitle(AAmbiente);
        ajustaTexto(g_status->lblMensagem, AMensagem);
        g_status->show();
    } else {
        g_status->setWindowTitle(AAmbiente);
        ajustaTexto(g_status->lblMensagem, AMensagem);
    }
    g_status->raise();
    g_status->activateWindow();
    // On screen now, before the caller blocks on the device; what the user types meanwhile
    // waits for the operation to end.
    g_status->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmStatusEnvioSat::Fechar() {
    if (!g_status) return;
    for (const QPointer<QWidget>& w : std::as_const(g_status->WindowsList))
        if (w) w->setEnabled(true);
    delete g_status.data();
    g_status = nullptr;
}

}  // namespace zunfo
