/*
 * Shows a modal notice over a dimmed background, one at a time. MensagemStatusModal shows the
 * background, clears away an earlier notice, then builds, prepares, centres and runs the new one;
 * Prepare comes before centring because it changes the height. g_current points to the latest
 * notice and Fechar works through it, so the closing label and Escape share one path.
 */
#include "ui/ufrmAvisoSistema.Form.h"

#include "ui/Sistema.FundoEscuro.h"
#include "ui/uDialogIcons.h"
#include "ui/uTColor.h"
#include "ui/uWidgetParts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zunfo::ui {
namespace {

// imgList32x, in its order.
constexpr IconPicture kIcons[] = {
    {"Cancel_40px", IconShape::Circle, IconMark::Cross, 0xFFFFFF},
    {"Ok_40px", IconShape::Circle, IconMark::Check, 0xFFFFFF},
    {"High Priority_40px", IconShape::Circle, IconMark::Exclamation, 0xFFFFFF},
    {"Attention_40px", IconShape::Triangle, IconMark::Exclamation, 0xFFFFFF},
};

constexpr quint32 kColors[] = {0x2720EA, 0x84AC10, 0x2CB1E1, 0xB98029};  // by kind, icon = kind

// The number indexes both four-entry tables, so a new kind needs a row in each and a higher limit
// here. A number outside the range, such as 7, falls back to 0.
int kindIndex(TfrmAvisoSistema::TTipoMensagem t) {
    const int i = static_cast<int>(t);
    return (i >= 0 && i < 4) ? i : 0;
}

// The QPointer turns null by itself when the notice is deleted, so Current then answers null and
// Fechar skips it.
QPointer<TfrmAvisoSistema> g_current;

}  // namespace

QColor TfrmAvisoSistema::KindColor(TTipoMensagem tipo) { return FromTColor(kColors[kindIndex(tipo)]); }

TfrmAvisoSistema* TfrmAvisoSistema::Current() { return g_current.data(); }

TfrmAvisoSistema::TfrmAvisoSistema(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAvisoSistema"));
    setWindowTitle(QStringLiteral("::: AVISOS DO SISTEMA :::"));
    // Without a frame there is no title bar to drag, so pnlTitulo takes that part.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Prepare sets the window's palette to the kind's colour; this fill makes it show around
    // pnlConteudo and behind the transparent Panel2.
    setAutoFillBackground(true);
    resize(ClientWidth, ClientHeight);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    pnlTitulo = new TPanel(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    pnlTitulo->setFixedHeight(41);
    pnlTitulo->SetDragsWindow(true);
    auto* title = new QHBoxLayout(pnlTitulo);
    title->setContentsMargins(6, 4, 6, 4);
    title->setSpacing(8);
    imgStatus = new QLabel(pnlTitulo);
    imgStatus->setObjectName(QStringLiteral("imgStatus"));
    imgStatus->setFixedSize(32, 32);
    imgStatus->setAttribute(Qt::WA_TransparentForMouseEvents);  // the strip drags
    lblTitulo = new QLabel(pnlTitulo);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setFont(DialogFont(QStringLiteral("Courier New"), 25, true));
    lblTitulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetPaletteColor(lblTitulo, QPalette::WindowText, Qt::white);
    title->addWidget(imgStatus);
    title->addWidget(lblTitulo, 1);
    root->addWidget(pnlTitulo);

    pnlConteudo = new TPanel(this);
    pnlConteudo->setObjectName(QStringLiteral("pnlConteudo"));
    pnlConteudo->SetColor(FromTColor(0xF4F4F4));
    auto* content = new QVBoxLayout(pnlConteudo);
    content->setContentsMargins(5, 5, 5, 5);
    mmTexto = new QTextEdit(pnlConteudo);
    mmTexto->setObjectName(QStringLiteral("mmTexto"));
    mmTexto->setReadOnly(true);
    mmTexto->setFrameShape(QFrame::NoFrame);
    mmTexto->setFont(DialogFontPt(QStringLiteral("Courier New"), 15, false));
    mmTexto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmTexto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetPaletteColor(mmTexto, QPalette::Base, FromTColor(0xF4F4F4));
    content->addWidget(mmTexto);
    auto* frame = new QVBoxLayout();
    frame->setContentsMargins(5, 5, 5, 5);  // the window's colour shows around the grey panel
    frame->addWidget(pnlConteudo);
    root->addLayout(frame, 1);

    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(48);
    Panel2->SetTransparent(true);
    auto* bottom = new QHBoxLayout(Panel2);
    bottom->setContentsMargins(0, 0, 0, 0);
    lblSair = new TLabelButton(QStringLiteral("Clique [ Aqui ] ou Pressione a tecla [ ESC ] para Fechar"), Panel2);
    lblSair->setObjectName(QStringLiteral("lblSair"));
    lblSair->setFont(DialogFont(QStringLiteral("Courier New"), 20, true));
    SetPaletteColor(lblSair, QPalette::WindowText, Qt::white);
    bottom->addWidget(lblSair);
    connect(lblSair, &TLabelButton::clicked, this, [] { TfrmAvisoSistema::Fechar(); });
    root->addWidget(Panel2);
}

void TfrmAvisoSistema::Prepare(TTipoMensagem tipo, const QString& titulo, const QString& mensagem) {
    lblTitulo->setText(titulo);
    mmTexto->setPlainText(mensagem);

    // Grows 10 px a line while it fits the screen; beyond that it keeps its size and scrolls.
    layout()->activate();
    pnlConteudo->layout()->activate();  // a hidden window gets no resize events: lay out by hand
    const int lines = VisualLineCount(mmTexto, mensagem, mmTexto->width() - 2 * mmTexto->frameWidth());
    // The growth is added to the present height, 30 px for 3 lines, so Prepare is meant to run
    // once for each dialog.
    const int h = height() + 10 * lines;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && h < screen->geometry().height())
        resize(width(), h);
    else
        mmTexto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const int k = kindIndex(tipo);
    const QColor color = KindColor(tipo);
    imgStatus->setPixmap(DrawIcon(kIcons[k], 32, false));
    imgStatus->setProperty("imageIndex", k);
    SetPaletteColor(mmTexto, QPalette::Text, color);
    pnlTitulo->SetColor(color);
    SetPaletteColor(this, QPalette::Window, color);
    // Long text opens at its first line.
    mmTexto->moveCursor(QTextCursor::Start);
}

void TfrmAvisoSistema::MensagemStatusModal(TTipoMensagem tipo, const QString& titulo, const QString& mensagem) {
    frmFundo().show();

    if (g_current) {
        if (g_current->isVisible()) {
            // A visible notice is still inside its own exec() further down the stack: done ends
            // that loop, and deleteLater puts off the deletion because its code has yet to return.
            // A hidden one is deleted at once.
            g_current->done(0);
            g_current->deleteLater();
        } else {
            delete g_current.data();
        }
    }

    // A newer notice opened while this one runs can lead to its deletion, so the local pointer has
    // to be one that turns null.
    QPointer<TfrmAvisoSistema> dlg = new TfrmAvisoSistema();
    g_current = dlg;
    dlg->Prepare(tipo, titulo, mensagem);
    CentraNaTela(dlg);
    // Blocks until the notice is closed, while events keep running. The test after it leaves the
    // background up when a newer notice has taken g_current. A dialog closed by the user stays
    // hidden in g_current until the next notice deletes it.
    dlg->exec();
    // However it was closed, the dimmed background must not stay over the screens.
    if (g_current == dlg) frmFundo().hide();
}

// Can be called with no notice open: the background is hidden and nothing else happens.
void TfrmAvisoSistema::Fechar() {
    frmFundo().hide();
    if (g_current && g_current->isVisible()) g_current->done(0);
}

// QDialog's own close handling calls reject, so closing through the window system hides the
// background too.
void TfrmAvisoSistema::reject() {
    frmFundo().hide();
    done(0);
}

void TfrmAvisoSistema::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Fechar();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zunfo::ui
