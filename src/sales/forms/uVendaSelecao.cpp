/*
 * Builds the shared window of the grid pickers and turns mouse and keyboard into two outcomes.
 * Confirming goes through btConfirma to the virtual confirma(), where the derived picker stores
 * its choice; cancelling goes through btCancela, which clears Tag and rejects. The grid is created
 * here with its columns only, so the derived constructor has to fill the rows.
 */
#include "sales/forms/uVendaSelecao.h"

#include "sales/forms/uFormsVenda.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::vendas {

TfrmVendaSelecao::TfrmVendaSelecao(QWidget* sender, const QString& nome, const QString& caption, const QString& nomeGrade,
                                   const QStringList& colunas, const QString& produto)
    : ui::TfrmModelo(sender) {
    setObjectName(nome);
    setWindowTitle(caption);
    auto* lay = new QVBoxLayout(pnPrincipal);
    lblProduto = new QLabel(produto, pnPrincipal);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    lblProduto->setAlignment(Qt::AlignCenter);
    lblProduto->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; padding: 8px;"));
    lblProduto->setWordWrap(true);
    lay->addWidget(lblProduto);
    m_grade = GradeVenda(pnPrincipal, nomeGrade, colunas, 44);
    m_grade->setStyleSheet(QStringLiteral("font-size: 16px;"));
    lay->addWidget(m_grade, 1);
    btCancela = CriaBotao(QStringLiteral("btCancela"), QStringLiteral("Cancelar"), QString());
    btConfirma = CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Confirmar"), QString());
    connect(btCancela, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    // confirma() is reached at click time, when the derived object is complete; this constructor
    // could not call the pure virtual itself.
    connect(btConfirma, &QPushButton::clicked, this, [this] { confirma(); });
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (btConfirma->isEnabled()) btConfirma->click();
    });
    TeclasDe(this)
        .Ao(Qt::Key_Return,
            [this] {
                // An empty grid has nothing to confirm, so Enter there moves the focus on instead.
                if (IsGridFocused() && m_grade->rowCount() > 0) btConfirma->click();
                else ProximoControle();
                return true;
            })
        .Ao(Qt::Key_Escape, [this] {
            btCancela->click();
            return true;
        });
    resize(460, 420);
}

bool TfrmVendaSelecao::IsGridFocused() const {
    // The focus may sit on a child of the grid, such as a cell editor, so the walk climbs the
    // parents until it meets m_grade or runs out.
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == m_grade) return true;
    return false;
}

}  // namespace zunfo::vendas
