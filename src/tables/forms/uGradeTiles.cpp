/*
 * Shows part of a list through a fixed set of buttons: tile i stands for record m_inicio + i. The
 * arrows shift m_inicio and repaint, and the painter callback fills in each tile that has a
 * record. Setting the painter or the step does not repaint, so set the painter before SetTotal or
 * call Repinta afterwards.
 */
#include "tables/forms/uGradeTiles.h"

#include <QGridLayout>
#include <QPushButton>

namespace zunfo::mesas {

namespace {

// The selected tile (checked) is green with a bold label.
const char* kCorTile = "QPushButton { background: #ECEFF1; border: 2px solid #B0BEC5; border-radius: 6px; } "
                       "QPushButton:checked { background: #2E7D32; color: white; border-color: #1B5E20; font-weight: bold; } "
                       "QPushButton:disabled { background: #CFD8DC; border-color: #CFD8DC; }";

QPushButton* seta(const QString& nome, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(nome);
    b->setFixedWidth(44);
    b->setMinimumHeight(50);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// The arrows are created without a parent and are not placed in this grid; the caller gets them
// from Anterior() and Proximo() to lay them out.
TGradeTiles::TGradeTiles(const QString& prefixo, int colunas, int linhas, int largura, int altura,
                         const QString& nomeAnterior, const QString& nomeProximo, QWidget* parent)
    : QWidget(parent), m_anterior(seta(nomeAnterior, "◀")), m_proximo(seta(nomeProximo, "▶")) {
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setSpacing(4);
    for (int i = 0; i < colunas * linhas; ++i) {
        auto* b = new QPushButton;
        b->setObjectName(prefixo + QString::number(i));
        b->setCheckable(true);
        b->setMinimumSize(largura * 3 / 4, altura);
        b->setMaximumHeight(altura);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // equal columns whatever the names
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QString::fromLatin1(kCorTile));
        connect(b, &QPushButton::clicked, this, [this, i, b] {
            // The tile's look is the painter's: a tap reports, the repaint marks.
            b->setChecked(!b->isChecked());
            // A tap past the end of the list is not reported. With m_inicio at 12, tile 3 reports
            // record 15.
            if (m_inicio + i < m_total) Q_EMIT Clicado(m_inicio + i);
        });
        m_tiles.append(b);
        // Tiles fill row by row: with 4 columns, tile 5 goes to row 1, column 1.
        grade->addWidget(b, i / colunas, i % colunas);
    }
    connect(m_anterior, &QPushButton::clicked, this, &TGradeTiles::Volta);
    connect(m_proximo, &QPushButton::clicked, this, &TGradeTiles::Avanca);
}

void TGradeTiles::SetTotal(int total) {
    // A negative total is taken as an empty list, which disables every tile.
    m_total = total < 0 ? 0 : total;
    m_inicio = 0;
    Repinta();
}

QPushButton* TGradeTiles::TileDoIndice(int indice) const {
    const int k = indice - m_inicio;
    return k >= 0 && k < m_tiles.size() && indice < m_total ? m_tiles[k] : nullptr;
}

void TGradeTiles::Repinta() {
    for (int i = 0; i < m_tiles.size(); ++i) {
        QPushButton* b = m_tiles[i];
        const int k = m_inicio + i;
        // Everything is reset before painting, so nothing of the previous record remains where the
        // painter leaves a property unset.
        b->setText(QString());
        b->setIcon(QIcon());
        b->setChecked(false);
        b->setEnabled(k < m_total);  // an empty tile keeps its place
        if (k < m_total && m_pintor) m_pintor(b, k);
    }
}

void TGradeTiles::Avanca() {
    const int passo = m_passo > 0 ? m_passo : PorPagina();
    // The start moves only if a record exists there: 30 records in steps of 12 go 0, 12, 24 and
    // stay at 24.
    if (m_inicio + passo < m_total) m_inicio += passo;
    Repinta();
}

void TGradeTiles::Volta() {
    const int passo = m_passo > 0 ? m_passo : PorPagina();
    // Clamped at the first record: from 5, a step of 12 back gives 0.
    m_inicio = m_inicio - passo < 0 ? 0 : m_inicio - passo;
    Repinta();
}

// Names of up to ate characters, and longer ones without a space, come back unchanged. The space
// at the break is replaced by the line feed.
QString TextoTileDuasLinhas(const QString& nome, int ate) {
    if (nome.size() <= ate) return nome;
    // On a tie the earlier space wins: in "SUCO DE LARANJA NATURAL" the spaces at 7 and 15 are
    // both 4 from the middle, 11, so the second line starts at "LARANJA".
    int melhor = -1;
    for (int i = 0; i < nome.size(); ++i)
        if (nome.at(i) == QLatin1Char(' ') && (melhor < 0 || qAbs(i - nome.size() / 2) < qAbs(melhor - nome.size() / 2)))
            melhor = i;
    if (melhor < 0) return nome;
    return nome.left(melhor) + QLatin1Char('\n') + nome.mid(melhor + 1);
}

}  // namespace zunfo::mesas
