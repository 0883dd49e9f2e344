/*
 * Builds the widgets and images the integration screens share, so that they look and behave alike.
 * CriaMemoPedido makes the text area that MostraTextoPedido fills, and ImagemIntegracao draws
 * platform badges and bells in code, with no image files. Widgets created here belong to the
 * parent passed in.
 */
#include "marketplace/forms/uFormsIntegracaoComum.h"

#include <QFont>
#include <QLabel>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace zunfo::integracao {

// Replaces the whole text, one paragraph per line. The memo's font has to be set in points, as
// CriaMemoPedido does: bold lines take that size plus one (10 becomes 11), and pointSizeF() is -1
// for a font set in pixels.
void MostraTextoPedido(QTextEdit* aMemo, const TTextoPedido& aTexto) {
    aMemo->clear();
    QTextCursor c(aMemo->document());
    const QFont base = aMemo->font();
    bool primeira = true;
    for (const TLinhaTextoPedido& l : aTexto.Linhas) {
        QTextCharFormat f;
        QFont fonte = base;
        if (l.Negrito) {
            fonte.setBold(true);
            fonte.setPointSizeF(base.pointSizeF() + 1);
        }
        f.setFont(fonte);
        // Breaks go between lines, so the text has no empty paragraph at either end.
        if (!primeira) c.insertBlock();
        primeira = false;
        c.insertText(l.Texto, f);
    }
    QTextCursor inicio(aMemo->document());
    inicio.movePosition(QTextCursor::Start);
    // Puts the cursor on the second line, or leaves it on the first if there is no other, and so
    // brings a long order back to its top.
    inicio.movePosition(QTextCursor::NextBlock);
    aMemo->setTextCursor(inicio);
    aMemo->ensureCursorVisible();
}

// Fixed pitch and no wrapping keep the text's columns aligned; a line wider than the area scrolls
// instead of breaking.
QTextEdit* CriaMemoPedido(QWidget* parent, const QString& nome) {
    auto* m = new QTextEdit(parent);
    m->setObjectName(nome);
    m->setReadOnly(true);
    m->setLineWrapMode(QTextEdit::NoWrap);
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(10);
    m->setFont(f);
    // 55 columns and the scroll bar.
    m->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QString(TTextoPedidoIntegracao::Largura + 4, QLatin1Char('M'))));
    return m;
}

namespace {

QIcon emblema(const QColor& fundo, const QString& texto) {
    QPixmap p(32, 32);
    // A new QPixmap has undefined content, so the corners outside the badge need clearing.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(fundo);
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
    QFont f = g.font();
    f.setBold(true);
    // Two letters get the smaller size to fit the 32-pixel badge: "DM" is drawn at 12, "T" at 17.
    f.setPixelSize(texto.size() > 1 ? 12 : 17);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, texto);
    return QIcon(p);
}

QIcon sino(bool ligado) {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor cor = ligado ? QColor(0xF5, 0xB0, 0x00) : QColor(0x90, 0x90, 0x90);
    QPainterPath corpo;
    corpo.moveTo(8, 23);
    corpo.cubicTo(10, 20, 9, 9, 16, 8);
    corpo.cubicTo(23, 9, 22, 20, 24, 23);
    corpo.closeSubpath();
    g.setBrush(cor);
    g.setPen(Qt::NoPen);
    g.drawPath(corpo);
    g.drawEllipse(QPointF(16, 26), 3, 3);
    g.drawEllipse(QPointF(16, 6.5), 2, 2);
    // The red stroke goes on last, over the finished bell.
    if (!ligado) {
        g.setPen(QPen(QColor(0xC0, 0x20, 0x20), 3));
        g.drawLine(6, 6, 26, 28);
    }
    return QIcon(p);
}

}  // namespace

// The indexes are a contract with the callers: imagemPlataforma returns 1, 2, 3, 6 and 7, the
// bells use 4 and 5. Any other index gives an empty icon.
QIcon ImagemIntegracao(int aIndice) {
    switch (aIndice) {
        case 1: return emblema(QColor(0xE0, 0x1E, 0x5A), QStringLiteral("DM"));
        case 2: return emblema(QColor(0xF0, 0x7A, 0x10), QStringLiteral("T"));
        case 3: return emblema(QColor(0xEA, 0x1D, 0x2C), QStringLiteral("iF"));
        case 4: return sino(true);
        case 5: return sino(false);
        case 6: return emblema(QColor(0x1E, 0x88, 0xE5), QStringLiteral("AA"));
        case 7: return emblema(QColor(0x2E, 0x7D, 0x32), QStringLiteral("W"));
        default: return {};
    }
}

QLabel* CriaRotulo(QWidget* parent, const char* nome, const QString& estilo) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    if (!estilo.isEmpty()) l->setStyleSheet(estilo);
    return l;
}

// nome serves as object name and as the #%1 selector, so it must be a valid style sheet identifier
// and must not be changed later, or the colours no longer apply. Without focus, a click leaves the
// cursor in the field being edited.
QPushButton* CriaBotaoGrande(QWidget* parent, const QString& nome, const QString& texto, const QString& cor) {
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    b->setMinimumHeight(56);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    // Enter in an edit never presses a bar button by itself; a screen names its default.
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("QPushButton#%1 { background: %2; color: white; font-weight: bold; font-size: 15px; "
                                    "border: none; border-radius: 6px; padding: 6px 18px; }"
                                    "QPushButton#%1:pressed { background: #333; }"
                                    "QPushButton#%1:disabled { background: #C8C8C8; color: #F4F4F4; }")
                         .arg(nome, cor));
    return b;
}

}  // namespace zunfo::integracao
