#pragma once
// What a user cannot read whole on a laid-out window: each visible caption (label, button, check
// box, header section, an edit box's placeholder) wider than the room its widget draws it in,
// each control reaching out of the window, and each two visible controls of one panel lying
// over each other. The text widths come from the fonts the widgets paint with, not from their
// size hints (the style's minimum button width says nothing about the caption).
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QScrollArea>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "ui/uFrmModelo.h"

namespace zunfo::test {

// The widest line of a caption, "&" mnemonics left out.
inline int LarguraTexto(const QFontMetrics& fm, QString texto) {
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    int largura = 0;
    for (const QString& linha : texto.split(QLatin1Char('\n'))) largura = std::max(largura, fm.horizontalAdvance(linha));
    return largura;
}

// The room a button's caption gets: the style's contents rectangle less its icon.
inline int EspacoTextoBotao(QAbstractButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement area = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b))
        area = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b))
        area = QStyle::SE_RadioButtonContents;
    int espaco = b->style()->subElementRect(area, &opt, b).width();
    if (!b->icon().isNull()) espaco -= b->iconSize().width() + 4;
    return espaco;
}

// The room an edit box draws its text and placeholder in: the style's contents rectangle less
// the text margins and the 2 px the box keeps a side.
inline int EspacoTextoCaixa(QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QMargins m = e->textMargins();
    return e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).width() - m.left() - m.right() - 2 * 2;
}

// Inside a scrolling box (grid, list, scroll area) the box arranges its own parts.
inline bool DentroDeRolagem(const QWidget* w, const QWidget* janela) {
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// One line per fault ("lblNFCe: \"NFC-e\" needs 40 px, has 31"); empty when the window is whole.
inline QStringList TextosCortados(QWidget* janela) {
    QStringList faltas;
    const QList<QWidget*> todos = janela->findChildren<QWidget*>();
    QList<QWidget*> vistos;
    for (QWidget* w : todos)
        if (w->isVisible() && !w->isWindow() && !DentroDeRolagem(w, janela)) vistos << w;
    auto nome = [](const QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    for (QWidget* w : std::as_const(vistos)) {
        const QRect naJanela(w->mapTo(janela, QPoint(0, 0)), w->size());
        if (!janela->rect().contains(naJanela))
            faltas << QStringLiteral("%1: out of the window (%2,%3 %4x%5)")
                          .arg(nome(w))
                          .arg(naJanela.x())
                          .arg(naJanela.y())
                          .arg(naJanela.width())
                          .arg(naJanela.height());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text())) continue;
            const int precisa = LarguraTexto(l->fontMetrics(), l->text());
            const int tem = l->contentsRect().width() - 2 * std::max(0, l->margin());
            if (precisa > tem) faltas << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(nome(w), l->text()).arg(precisa).arg(tem);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // An empty box shows its placeholder, elided when it has no room.
            if (e->placeholderText().isEmpty()) continue;
            const int precisa = LarguraTexto(e->fontMetrics(), e->placeholderText());
            const int tem = EspacoTextoCaixa(e);
            if (precisa > tem)
                faltas << QStringLiteral("%1: placeholder \"%2\" needs %3 px, has %4").arg(nome(w), e->placeholderText()).arg(precisa).arg(tem);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty()) continue;
            const int precisa = LarguraTexto(b->fontMetrics(), b->text());
            const int tem = EspacoTextoBotao(b);
            if (precisa > tem) faltas << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(nome(w), b->text()).arg(precisa).arg(tem);
            if (b->height() < b->fontMetrics().height())
                faltas << QStringLiteral("%1: \"%2\" lower than its text").arg(nome(w), b->text());
        }
    }
    // Horizontal headers of grids: each shown section holds its caption and the header's margins.
    for (QHeaderView* h : janela->findChildren<QHeaderView*>()) {
        if (!h->isVisible() || h->orientation() != Qt::Horizontal || !h->model()) continue;
        // At least the plain style's 4 px a side, whatever a style sheet's style reports.
        const int margem = 2 * std::max(4, h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h));
        for (int s = 0; s < h->count(); ++s) {
            if (h->isSectionHidden(s)) continue;
            const QString titulo = h->model()->headerData(s, Qt::Horizontal).toString();
            if (titulo.isEmpty()) continue;
            // A header that highlights the sections of a selected row draws them bold.
            QFont fonte = h->font();
            if (h->highlightSections()) fonte.setBold(true);
            const int precisa = LarguraTexto(QFontMetrics(fonte), titulo) + margem;
            if (precisa > h->sectionSize(s))
                faltas << QStringLiteral("%1 header: \"%2\" needs %3 px, has %4").arg(nome(h->parentWidget()), titulo).arg(precisa).arg(h->sectionSize(s));
        }
        if (auto* grade = qobject_cast<QAbstractScrollArea*>(h->parentWidget()))
            if (h->length() > grade->viewport()->width() + 1)
                faltas << QStringLiteral("%1: its columns take %2 px of %3").arg(nome(grade)).arg(h->length()).arg(grade->viewport()->width());
    }
    // Two controls of one panel over each other (panels that lay others out aside).
    for (int i = 0; i < vistos.size(); ++i) {
        QWidget* a = vistos[i];
        if (a->layout()) continue;
        for (int j = i + 1; j < vistos.size(); ++j) {
            QWidget* b = vistos[j];
            if (b->parentWidget() != a->parentWidget() || b->layout()) continue;
            if (a->geometry().intersects(b->geometry()))
                faltas << QStringLiteral("%1 and %2 overlap").arg(nome(a), nome(b));
        }
    }
    return faltas;
}

// Each loaded cell of a grid that its column draws cut ("Item, row 0: \"MASSA...\" needs 412 px,
// has 300"): the plain item delegate keeps the focus frame's margin and a pixel a side.
inline QStringList CelulasCortadas(QTableView* grade) {
    QStringList faltas;
    const QAbstractItemModel* m = grade->model();
    const QHeaderView* h = grade->horizontalHeader();
    const int margem = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
    const QFontMetrics fm(grade->font());
    for (int c = 0; m && c < m->columnCount(); ++c) {
        if (h->isSectionHidden(c)) continue;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString texto = m->data(m->index(r, c)).toString();
            const int precisa = fm.horizontalAdvance(texto) + margem;
            if (precisa > h->sectionSize(c))
                faltas << QStringLiteral("%1, row %2: \"%3\" needs %4 px, has %5")
                              .arg(m->headerData(c, Qt::Horizontal).toString())
                              .arg(r)
                              .arg(texto)
                              .arg(precisa)
                              .arg(h->sectionSize(c));
        }
    }
    return faltas;
}

// What a screen of `tela` pixels leaves inside the window manager's frame, as the forms reckon it.
inline QSize DentroDaMoldura(QSize tela) { return tela - QSize(16, 40); }

// A window shown on a screen of `tela` pixels, as the program shows it (its own fitting step
// included): it fits without the scrolling fallback, within the screen less the frame, and
// everything on it is whole.
inline QStringList FaltasNaTela(ui::TfrmModelo* f, QSize tela) {
    QStringList faltas;
    const QSize area = DentroDaMoldura(tela);
    ui::TfrmModelo::DefineAreaTela(QRect(QPoint(0, 0), tela));
    f->show();
    ui::TfrmModelo::DefineAreaTela(QRect());
    if (!QTest::qWaitForWindowExposed(f)) faltas << QStringLiteral("never shown");
    f->grab();  // laid out and painted as on the screen
    if (f->findChild<QScrollArea*>(QStringLiteral("scrPrincipal"))) {
        const QSize precisa = f->pnPrincipal->minimumSizeHint();
        faltas << QStringLiteral("opens scrolling: its panel needs %1x%2").arg(precisa.width()).arg(precisa.height());
    }
    if (f->width() > area.width() || f->height() > area.height())
        faltas << QStringLiteral("opens at %1x%2, the screen gives %3x%4").arg(f->width()).arg(f->height()).arg(area.width()).arg(area.height());
    faltas << TextosCortados(f);
    return faltas;
}

}  // namespace zunfo::test
