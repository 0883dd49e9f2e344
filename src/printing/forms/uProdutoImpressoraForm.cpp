/*
 * Shows the products of one category in a grid, lets the user change the printer of one row or of
 * all loaded rows, and writes the rows back together. The first show loads the printer options,
 * then the categories, then the grid, since each step uses the one before. Edits live in the
 * cdsProdutos model until btnGravarClick sends Linhas() to TProdutoImpressora::Grava. The printer
 * column holds the code in Qt::UserRole under its caption, so code that reads it must take that
 * role and not the text.
 */
#include "printing/forms/uProdutoImpressoraForm.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "printing/forms/uListaDelegate.h"
#include "ui/uFormHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace zunfo::printing {

using Dialog::Sistema::TDialog;

namespace {
// The order is shared by the header labels, by the item list in carregaGrade and by the column
// widths. colImpressora must stay last: carregaGrade makes each column before it read-only.
enum Coluna { colCodigo, colDescricao, colCategoria, colImpressora };

int empresa() { return DadosSessao().iEmp; }
}  // namespace

TfrmProdutoImpressora::TfrmProdutoImpressora(QWidget* parent) : TfrmModelo(parent) {
    setObjectName(QStringLiteral("frmProdutoImpressora"));
    setWindowTitle(QStringLiteral("Produtos por Impressora"));
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(8, 8, 8, 8);
    auto* filtro = new QHBoxLayout();
    filtro->addWidget(new QLabel(QStringLiteral("Filtrar por Categoria"), pnPrincipal));
    cbCategoria = new QComboBox(pnPrincipal);
    cbCategoria->setObjectName(QStringLiteral("cbCategoria"));
    cbCategoria->setMinimumSize(260, 34);
    filtro->addWidget(cbCategoria);
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), pnPrincipal);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnFiltrar->setMinimumHeight(34);
    filtro->addWidget(btnFiltrar);
    filtro->addStretch();
    lay->addLayout(filtro);

    cdsProdutos = new QStandardItemModel(0, 4, this);
    cdsProdutos->setObjectName(QStringLiteral("cdsProdutos"));
    cdsProdutos->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Categoria"),
                                            QStringLiteral("Código Impressora")});
    grdProdutos = new QTableView(pnPrincipal);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->setModel(cdsProdutos);
    grdProdutos->verticalHeader()->hide();
    grdProdutos->verticalHeader()->setDefaultSectionSize(30);
    grdProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProdutos->horizontalHeader()->setSectionResizeMode(colDescricao, QHeaderView::Stretch);
    grdProdutos->setColumnWidth(colCodigo, 80);
    grdProdutos->setColumnWidth(colCategoria, 180);
    grdProdutos->setColumnWidth(colImpressora, 240);
    // A cell opens its editor as soon as it becomes current or is clicked; just the printer column
    // reacts, because the other items are not editable.
    grdProdutos->setEditTriggers(QAbstractItemView::AllEditTriggers);
    lay->addWidget(grdProdutos, 1);

    auto* todos = new QHBoxLayout();
    todos->addWidget(new QLabel(QStringLiteral("Alterar todos os Produtos para"), pnPrincipal));
    cbAlterarTodos = new QComboBox(pnPrincipal);
    cbAlterarTodos->setObjectName(QStringLiteral("cbAlterarTodos"));
    cbAlterarTodos->setMinimumSize(240, 34);
    todos->addWidget(cbAlterarTodos);
    btnAlterarTodos = new QPushButton(QStringLiteral("Alterar Todos da Grade"), pnPrincipal);
    btnAlterarTodos->setObjectName(QStringLiteral("btnAlterarTodos"));
    btnAlterarTodos->setMinimumHeight(34);
    todos->addWidget(btnAlterarTodos);
    todos->addStretch();
    lay->addLayout(todos);

    btnFechar = CriaBotao(QStringLiteral("btnFechar"), QStringLiteral("Fechar"), QString());
    btnGravar = CriaBotao(QStringLiteral("btnGravar"), QStringLiteral("Gravar"), QString());
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnGravar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnGravarClick(); }); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnFiltrarClick(); }); });
    connect(btnAlterarTodos, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnAlterarTodosClick(); }); });
    resize(900, 600);
}

void TfrmProdutoImpressora::showEvent(QShowEvent* e) {
    TfrmModelo::showEvent(e);
    // Qt sends a show event again whenever the window is hidden and shown, so without this flag
    // the grid would be reloaded and unsaved choices lost.
    if (m_mostrado) return;
    m_mostrado = true;
    ui::ExecutaManipulador([this] { FormShow(); });
}

void TfrmProdutoImpressora::FormShow() {
    m_opcoesGrade = TProdutoImpressora::OpcoesGrade();
    // The view does not own its delegates, so a second FormShow must delete the former one itself;
    // on the first run the pointer is null and delete does nothing. The new delegate copies the
    // options, so they have to be loaded before it is built.
    delete grdProdutos->itemDelegateForColumn(colImpressora);
    grdProdutos->setItemDelegateForColumn(colImpressora, new TListaDelegate(m_opcoesGrade, grdProdutos));
    cbCategoria->clear();
    for (const TOpcaoLista& o : TProdutoImpressora::Categorias(empresa())) cbCategoria->addItem(o.texto, o.valor);
    cbCategoria->setCurrentIndex(0);
    // Runs after a category is selected, because carregaGrade filters by the current entry's data.
    carregaGrade();
    cbAlterarTodos->clear();
    for (const TOpcaoLista& o : TProdutoImpressora::OpcoesAlterarTodos()) cbAlterarTodos->addItem(o.texto, o.valor);
    cbAlterarTodos->setCurrentIndex(0);
}

void TfrmProdutoImpressora::carregaGrade() {
    // removeRows keeps the column headers, which clear() would drop. Printer choices not yet saved
    // go away with the rows.
    cdsProdutos->removeRows(0, cdsProdutos->rowCount());
    for (const TProdutoImpressoraLinha& l : TProdutoImpressora::Carrega(empresa(), cbCategoria->currentData())) {
        QList<QStandardItem*> itens{new QStandardItem(QString::number(l.mat_001)), new QStandardItem(l.mat_003),
                                    new QStandardItem(l.cat_002), new QStandardItem()};
        for (int i = 0; i < colImpressora; ++i) itens[i]->setEditable(false);
        TListaDelegate::Preenche(itens[colImpressora], m_opcoesGrade, l.mat_021);
        cdsProdutos->appendRow(itens);
    }
}

// Rebuilds the records from the model alone. The product code is parsed back from its text, while
// the printer comes from Qt::UserRole: its text is a caption and would not convert to the code.
QList<TProdutoImpressoraLinha> TfrmProdutoImpressora::Linhas() const {
    QList<TProdutoImpressoraLinha> r;
    for (int i = 0; i < cdsProdutos->rowCount(); ++i)
        r << TProdutoImpressoraLinha{cdsProdutos->item(i, colCodigo)->text().toInt(), cdsProdutos->item(i, colDescricao)->text(),
                                     cdsProdutos->item(i, colImpressora)->data(Qt::UserRole).toInt(),
                                     cdsProdutos->item(i, colCategoria)->text()};
    return r;
}

void TfrmProdutoImpressora::btnFiltrarClick() { carregaGrade(); }

// Changes the loaded rows in memory, so products outside the current filter are untouched and the
// database waits for btnGravarClick.
void TfrmProdutoImpressora::btnAlterarTodosClick() {
    const QVariant codigo = cbAlterarTodos->currentData();
    // An empty combo yields an invalid QVariant; converted to int it would put 0 in every row.
    if (!codigo.isValid()) return;
    for (int i = 0; i < cdsProdutos->rowCount(); ++i)
        TListaDelegate::Preenche(cdsProdutos->item(i, colImpressora), m_opcoesGrade, codigo.toInt());
}

void TfrmProdutoImpressora::btnGravarClick() {
    if (cdsProdutos->rowCount() == 0) return;
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja realmente gravar as alterações ?")) !=
        Dialog::Sistema::mrYes)
        return;
    // An open cell editor hands its value over when it loses the focus.
    if (QWidget* w = QApplication::focusWidget(); w && grdProdutos->isAncestorOf(w)) grdProdutos->setFocus();
    // Disabled while the write runs, and enabled again on both ways out; the exception is passed
    // on after that, so the caller still learns of the failure.
    btnGravar->setEnabled(false);
    try {
        TProdutoImpressora::Grava(empresa(), Linhas());
    } catch (...) {
        btnGravar->setEnabled(true);
        throw;
    }
    btnGravar->setEnabled(true);
    // The grid is read again to show what the database now holds, using the category selected at
    // this moment.
    carregaGrade();
}

}  // namespace zunfo::printing
