/*
 * Draws and measures the small pieces that forms share: panels, clickable labels, icons, fonts,
 * window placement and the text of an empty list. The panel keeps its look in members and paints
 * it itself, so its colour and shape setters store a value and ask for a repaint. The functions
 * that place a window work from the screen's available area, and CentraNaTela also from the
 * window's present size, so resize before calling it.
 */
#include "ui/uWidgetParts.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLocale>
#include <QAbstractSpinBox>
#include <QPainterPath>
#include <QGuiApplication>
#include <QScreen>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace zunfo::ui {

QIcon IconeSimbolo(const QString& simbolo, int tamanho, int pixelsFonte, bool negrito, const QColor& cor) {
    QPixmap pix(tamanho, tamanho);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    QFont f = QApplication::font();
    f.setPixelSize(pixelsFonte);
    f.setBold(negrito);
    p.setFont(f);
    p.setPen(cor);
    p.drawText(pix.rect(), Qt::AlignCenter, simbolo);
    return QIcon(pix);
}


TPanel::TPanel(QWidget* parent) : QWidget(parent) {}

void TPanel::SetColor(const QColor& fill) {
    m_fill = fill;
    update();
}

void TPanel::SetBorderColor(const QColor& border) {
    m_border = border;
    update();
}

void TPanel::SetRadius(int radius) {
    m_radius = radius;
    update();
}

void TPanel::SetTransparent(bool transparent) {
    m_transparent = transparent;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    if (m_transparent) return;
    QPainter p(this);
    if (m_radius <= 0) {
        p.fillRect(rect(), m_fill);
        if (m_border.isValid()) {
            p.setPen(m_border);
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(m_border.isValid() ? QPen(m_border, 1) : Qt::NoPen);
    p.setBrush(m_fill);
    // Half a pixel inward puts the 1 px pen on pixel centres; on the edge itself half the line
    // would be clipped and the rest blurred.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    if (m_drags && event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Keeps the cursor's offset from the window's corner: a press at (500, 300) on a window at
        // (420, 280) stores (80, 20), and moving to (510, 300) puts the window at (430, 280).
        m_grab = event->globalPosition().toPoint() - window()->pos();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TPanel::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        window()->move(event->globalPosition().toPoint() - m_grab);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

TLabelButton::TLabelButton(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
}

// QLabel treats "&" as a mnemonic only when it has a buddy, so the caption is drawn here with the
// flag that underlines it; a label with a pixmap keeps QLabel's painting.
void TLabelButton::paintEvent(QPaintEvent* event) {
    if (!pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextShowMnemonic, text());
}

void TLabelButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void TLabelButton::hoverFont(bool over) {
    if (!m_hoverBold) return;
    QFont f = font();
    // Leaving sets bold to false, not to an earlier weight, so a label with hover bold on rests in
    // regular type.
    f.setBold(over);
    setFont(f);
}

void TLabelButton::enterEvent(QEnterEvent* event) {
    hoverFont(true);
    QLabel::enterEvent(event);
}

void TLabelButton::leaveEvent(QEvent* event) {
    hoverFont(false);
    QLabel::leaveEvent(event);
}

void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(role, color);
    widget->setPalette(p);
}

// Lays the text out in a scratch document with the edit's font, margin and wrapping options, so
// lines break as they would in the edit while its own content is untouched. textWidth includes the
// document margin.
int VisualLineCount(const QTextEdit* edit, const QString& text, int textWidth) {
    QTextDocument doc;
    doc.setDefaultFont(edit->font());
    doc.setDocumentMargin(edit->document()->documentMargin());
    doc.setDefaultTextOption(edit->document()->defaultTextOption());
    doc.setPlainText(text);
    doc.setTextWidth(textWidth);
    doc.documentLayout()->documentSize();  // lays the text out
    int lines = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines += b.layout() ? qMax(1, b.layout()->lineCount()) : 1;
    // Text ending in a line break has an empty last block: "a\n" counts 1, and empty text still
    // counts 1.
    if (lines > 1 && doc.lastBlock().text().isEmpty()) --lines;
    return lines;
}

QString SemQuebraIsolada(const QString& text) {
    // The figure is looked at but not consumed, so a run of blanks before a digit or minus becomes
    // one non-breaking space; "R$ abc" is left alone.
    static const QRegularExpression dinheiro(QStringLiteral("R\\$ +(?=[-\\d])"));
    // Needs a blank or the end after the mark: "Sair ?" is joined, "a :b" is not.
    static const QRegularExpression pontuacao(QStringLiteral(" +([!?:])(?=\\s|$)"));
    QString r = text;
    r.replace(dinheiro, QStringLiteral("R$\u00A0"));
    r.replace(pontuacao, QStringLiteral("\u00A0\\1"));
    return r;
}

int OpenFormCount(const QString& formClass) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        // The class name comes as "zunfo::ui::TPanel", and the part after the last "::" is
        // compared, case included. A class without Q_OBJECT reports its base's name here.
        QString name = QString::fromLatin1(w->metaObject()->className());
        const qsizetype sep = name.lastIndexOf(QLatin1String("::"));
        if (sep >= 0) name = name.mid(sep + 2);
        if (name == formClass) ++n;
    }
    return n;
}

namespace {
QStringList fallbacks(const QString& family) {
    const QString f = family.toLower();
    if (f.contains(QLatin1String("courier")) || f.contains(QLatin1String("typewriter")))
        return {family, QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    return {family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}
}  // namespace

QFont DialogFont(const QString& family, int pixelSize, bool bold) {
    // The 10 points are a filler: setPixelSize replaces the point size.
    QFont f = DialogFontPt(family, 10, bold);
    f.setPixelSize(pixelSize);
    return f;
}

QFont DialogFontPt(const QString& family, int pointSize, bool bold) {
    QFont f;
    f.setFamilies(fallbacks(family));
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

QIcon IconeOlho(const QColor& cor) {
    QPixmap pix(40, 40);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor, 3));
    QPainterPath olho;
    olho.moveTo(4, 20);
    // A curve passes halfway to its control point, so the lids reach y 12 and 28. The outline is
    // drawn before the brush is set and stays hollow; the pupil is filled.
    olho.quadTo(20, 4, 36, 20);
    olho.quadTo(20, 36, 4, 20);
    p.drawPath(olho);
    p.setBrush(cor);
    p.drawEllipse(QPointF(20, 20), 6, 6);
    return QIcon(pix);
}

void ValoresBrasil(QWidget* raiz) {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Reaches the spin boxes that exist at the time of the call, at whatever depth, so call it
    // after the form is built.
    for (QAbstractSpinBox* s : raiz->findChildren<QAbstractSpinBox*>()) s->setLocale(brasil);
}

void PreencheTela(QWidget* janela) {
    if (const QScreen* s = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen())
        janela->setGeometry(s->availableGeometry());
    janela->setWindowState(janela->windowState() | Qt::WindowMaximized);
}

void CentraNaTela(QWidget* janela) {
    if (const QScreen* s = QGuiApplication::primaryScreen()) janela->move(s->availableGeometry().center() - janela->rect().center());
}

void AjustaNaTela(QWidget* janela, const QSize& desenho) {
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) {
        janela->resize(desenho);
        return;
    }
    constexpr int kMolduraLados = 16;  // borders of the window manager's frame
    constexpr int kMolduraAltura = 40; // title bar and bottom border
    const QRect area = s->availableGeometry();
    // On an available area of 1366 by 728, a 1400 by 700 design is cut to 1350 by 688 and lands at
    // offset 0, 0; an 800 by 600 design keeps its size and lands at 275, 44.
    const QSize tamanho = desenho.boundedTo(QSize(area.width() - kMolduraLados, area.height() - kMolduraAltura));
    janela->resize(tamanho);
    const int x = area.left() + (area.width() - tamanho.width() - kMolduraLados) / 2;
    const int y = area.top() + (area.height() - tamanho.height() - kMolduraAltura) / 2;
    janela->move(x, y);
}

namespace {
// Keeps a label the size of the widget it lies on.
class TSegueTamanho : public QObject {
public:
    // Being a child of the follower, the filter dies with the label, and Qt then stops calling it.
    TSegueTamanho(QWidget* alvo, QWidget* seguidor) : QObject(seguidor), m_seguidor(seguidor) {
        alvo->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Resize) m_seguidor->setGeometry(static_cast<QWidget*>(o)->rect());
        return false;
    }

private:
    QWidget* m_seguidor;
};
}  // namespace

QLabel* TextoListaVazia(QAbstractScrollArea* lista, const QString& texto, int pixelsFonte) {
    QWidget* area = lista->viewport();
    auto* l = new QLabel(texto, area);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setStyleSheet(QStringLiteral("color:#606060; font-size:%1px;").arg(pixelsFonte));
    // The filter acts on later resizes, so the first size is set by hand. The viewport owns the
    // label; hiding it once rows arrive is left to the caller.
    l->setGeometry(area->rect());
    new TSegueTamanho(area, l);
    return l;
}

}  // namespace zunfo::ui
