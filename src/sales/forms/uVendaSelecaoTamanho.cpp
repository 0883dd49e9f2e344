#include "sales/forms/uVendaSelecaoTamanho.h"

#include "sales/forms/uFormsVenda.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::vendas {

namespace {

// The header, the grid, Enter and Esc and the double click shared by both pickers.
template <class Form>
void montaPicker(Form* f, QLabel*& titulo, QTableWidget*& grade, const QString& nomeGrade, const QStringList& colunas,
                 const QString& produto, std::function<void()> confirma) {
    auto* lay = new QVBoxLayout(f->pnPrincipal);
    titulo = new QLabel(produto, f->pnPrincipal);
    titulo->setObjectName(QStringLiteral("lblProduto"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; padding: 8px;"));
    titulo->setWordWrap(true);
    lay->addWidget(titulo);
    grade = GradeVenda(f->pnPrincipal, nomeGrade, colunas, 44);
    grade->setStyleSheet(QStringLiteral("font-size: 16px;"));
    lay->addWidget(grade, 1);
    f->btCancela = f->CriaBotao(QStringLiteral("btCancela"), QStringLiteral("Cancelar"), QString());
    f->btConfirma = f->CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Confirmar"), QString());
    QObject::connect(f->btCancela, &QPushButton::clicked, f, [f] {
        f->Tag = 0;
        f->reject();
    });
    QObject::connect(f->btConfirma, &QPushButton::clicked, f, confirma);
    QObject::connect(grade, &QTableWidget::cellDoubleClicked, f, [f](int, int) {
        if (f->btConfirma->isEnabled()) f->btConfirma->click();
    });
    TeclasDe(f)
        .Ao(Qt::Key_Return,
            [f, grade] {
                if (f->IsGridFocused() && grade->rowCount() > 0) f->btConfirma->click();
                else ProximoControle();
                return true;
            })
        .Ao(Qt::Key_Escape, [f] {
            f->btCancela->click();
            return true;
        });
    f->resize(460, 420);
}

bool gradeComFoco(const QTableWidget* g) {
    const QWidget* w = QApplication::focusWidget();
    while (w) {
        if (w == g) return true;
        w = w->parentWidget();
    }
    return false;
}

}  // namespace

TfrmVendaSelecaoTamanho::TfrmVendaSelecaoTamanho(QWidget* sender, int id_material, bool aDelivery)
    : ui::TfrmModelo(sender), m_opcoes(TSelecaoTamanho::Carrega(id_material, aDelivery)) {
    setObjectName(QStringLiteral("frmVendaSelecaoTamanho"));
    setWindowTitle(QStringLiteral("Seleção de Tamanho"));
    montaPicker(this, lblProduto, grdTamanho, QStringLiteral("grdTamanho"),
                {QString(), QString(), QStringLiteral("tamanho")}, m_opcoes.front().desc, [this] { confirma(); });
    grdTamanho->horizontalHeader()->setVisible(false);
    grdTamanho->setColumnHidden(2, true);
    grdTamanho->setRowCount(static_cast<int>(m_opcoes.size()));
    for (int i = 0; i < static_cast<int>(m_opcoes.size()); ++i) {
        const auto& o = m_opcoes[static_cast<size_t>(i)];
        DefineCelula(grdTamanho, i, 0, o.desc_tamanho);
        DefineCelula(grdTamanho, i, 1, QStringLiteral("R$ ") + Dinheiro(o.valor), Qt::AlignRight);
        DefineCelula(grdTamanho, i, 2, o.tamanho);
    }
    grdTamanho->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdTamanho->setColumnWidth(1, 140);
    grdTamanho->selectRow(TSelecaoTamanho::LinhaPadrao(m_opcoes));
}

bool TfrmVendaSelecaoTamanho::IsGridFocused() const { return gradeComFoco(grdTamanho); }

void TfrmVendaSelecaoTamanho::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    grdTamanho->setFocus();
    grdTamanho->selectRow(TSelecaoTamanho::LinhaPadrao(m_opcoes));
}

void TfrmVendaSelecaoTamanho::confirma() {
    const int linha = grdTamanho->currentRow();
    if (linha >= 0 && !m_opcoes[static_cast<size_t>(linha)].tamanho.isEmpty()) tamanho = m_opcoes[static_cast<size_t>(linha)].tamanho;
    Tag = 1;
    accept();
}

TfrmVendaSelecaoPreco::TfrmVendaSelecaoPreco(QWidget* sender, int id_material)
    : ui::TfrmModelo(sender), m_opcoes(TSelecaoPreco::Carrega(id_material)) {
    setObjectName(QStringLiteral("frmVendaSelecaoPreco"));
    setWindowTitle(QStringLiteral("Seleção de preço de venda"));
    montaPicker(this, lblProduto, grdPreco, QStringLiteral("grdPreco"), {QStringLiteral("Opção"), QStringLiteral("Valor")},
                m_opcoes.front().desc, [this] { confirma(); });
    grdPreco->setRowCount(static_cast<int>(m_opcoes.size()));
    for (int i = 0; i < static_cast<int>(m_opcoes.size()); ++i) {
        DefineCelula(grdPreco, i, 0, m_opcoes[static_cast<size_t>(i)].descricao);
        DefineCelula(grdPreco, i, 1, Dinheiro(m_opcoes[static_cast<size_t>(i)].valor), Qt::AlignRight);
    }
    grdPreco->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdPreco->setColumnWidth(1, 140);
    grdPreco->selectRow(0);
}

bool TfrmVendaSelecaoPreco::IsGridFocused() const { return gradeComFoco(grdPreco); }

void TfrmVendaSelecaoPreco::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    grdPreco->setFocus();
}

void TfrmVendaSelecaoPreco::confirma() {
    const int linha = grdPreco->currentRow();
    if (m_opcoes.empty() || linha < 0) return;
    valor = m_opcoes[static_cast<size_t>(linha)].valor;
    if (!TSelecaoPreco::Confirma(valor)) return;
    Tag = 1;
    accept();
}

}  // namespace zunfo::vendas
