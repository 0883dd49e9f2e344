/*
 * Searches products as the user types and offers the rows in a grid, read in blocks as the view
 * scrolls. Typing restarts a timer whose end runs doPesquisar, which hands the query to the model
 * again and selects the first row. The model copies nothing: it moves the shared query to a row
 * whenever the view asks for a cell, so the query's position means nothing between calls.
 * Confirming and entering the grid first run a search still waiting on the timer, so they act on
 * the text as typed. Campo then gives the caller the fields of the chosen row.
 */
#include "sales/forms/Venda.ConsultaProduto.h"

#include "sales/forms/uFormsVenda.h"
#include "ui/uTecladoTouch.h"
#include "ui/uTeclasParaJanela.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo::vendas {

namespace {
// Field and title of a column share the same position in the two arrays. Column 3 is treated as
// money in data(), so a change of order must be carried there and to the column widths.
const char* const kCampos[] = {"mat_004", "mat_003", "cat_002", "mat_008", "uni_003"};
const char* const kTitulos[] = {"Código", "Descrição do Produto", "Categoria", "Valor Unit.", "UND"};
}  // namespace

// The reset is needed even when the pointer is the same, because a new search changes the rows
// behind it and the view must forget the old ones.
void TModeloPesquisaProduto::SetQuery(TQuery* q) {
    beginResetModel();
    m_q = q;
    endResetModel();
}

// Counts only the rows read so far; fetchMore raises the number. A valid parent gives 0 because a
// table has no child rows.
int TModeloPesquisaProduto::rowCount(const QModelIndex& p) const {
    return p.isValid() || !m_q || !m_q->Active() ? 0 : m_q->RecordCount();
}

QVariant TModeloPesquisaProduto::data(const QModelIndex& i, int role) const {
    if (!m_q || !i.isValid()) return {};
    if (role == Qt::TextAlignmentRole)
        return i.column() == 3 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    // Model rows start at 0 and query records at 1, so row 0 is record 1. Painting therefore moves
    // the query's current record.
    m_q->MoveTo(i.row() + 1);
    TField& f = m_q->FieldByName(QString::fromLatin1(kCampos[i.column()]));
    return i.column() == 3 ? QVariant(Dinheiro(f.AsFloat())) : QVariant(f.AsString());
}

QVariant TModeloPesquisaProduto::headerData(int s, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && s >= 0 && s < 5) return QString::fromUtf8(kTitulos[s]);
    return QAbstractTableModel::headerData(s, o, role);
}

bool TModeloPesquisaProduto::canFetchMore(const QModelIndex& p) const { return !p.isValid() && m_q && m_q->HaMaisLinhas(); }

void TModeloPesquisaProduto::fetchMore(const QModelIndex&) {
    const int antes = m_q->RecordCount();
    const int lidas = m_q->LeMais(50);
    // Without new rows, the range below would end before it starts.
    if (lidas <= 0) return;
    // The new rows follow those already there: 50 present and 20 read announce rows 50 to 69.
    beginInsertRows({}, antes, antes + lidas - 1);
    endInsertRows();
}

TfrmPesquisaProduto::TfrmPesquisaProduto(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmPesquisaProduto"));
    setWindowTitle(QStringLiteral("Consulta de Produto"));
    auto* lay = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("Pesquisar por Código, GTIN, Descrição ou Categoria"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    lay->addWidget(lblTitulo);
    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setMinimumHeight(44);
    edtPesquisa->setStyleSheet(QStringLiteral("font-size: 18px;"));
    edtPesquisa->installEventFilter(this);
    lay->addWidget(edtPesquisa);
    grdProdutos = new QTableView(this);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    m_modelo = new TModeloPesquisaProduto(this);
    grdProdutos->setModel(m_modelo);
    grdProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProdutos->setSelectionMode(QAbstractItemView::SingleSelection);
    grdProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProdutos->verticalHeader()->setVisible(false);
    grdProdutos->verticalHeader()->setDefaultSectionSize(40);
    grdProdutos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdProdutos->setColumnWidth(0, 110);
    grdProdutos->setColumnWidth(2, 160);
    grdProdutos->setColumnWidth(3, 110);
    grdProdutos->setColumnWidth(4, 60);
    grdProdutos->setTabKeyNavigation(false);
    lay->addWidget(grdProdutos, 1);
    // A child of the viewport, outside the layout, so that it lies over the empty grid; that is
    // why it is placed and sized by hand.
    lblSemRegistros = new QLabel(QStringLiteral("Não existem registros"), grdProdutos->viewport());
    lblSemRegistros->setObjectName(QStringLiteral("lblSemRegistros"));
    lblSemRegistros->setStyleSheet(QStringLiteral("color: #808080; font-size: 16px;"));
    lblSemRegistros->move(20, 20);
    lblSemRegistros->adjustSize();

    pnlTeclado = new ui::TTecladoTouch(this);
    pnlTeclado->setObjectName(QStringLiteral("pnlTeclado"));
    lay->addWidget(pnlTeclado, 0, Qt::AlignHCenter);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnCancela = BotaoVenda(this, QStringLiteral("btnCancela"), QStringLiteral("Cancela [ESC]"));
    btnConfirma = BotaoVenda(this, QStringLiteral("btnConfirma"), QStringLiteral("Confirma [ENTER]"));
    botoes->addWidget(btnCancela);
    botoes->addWidget(btnConfirma);
    lay->addLayout(botoes);

    m_espera = new QTimer(this);
    m_espera->setSingleShot(true);
    connect(m_espera, &QTimer::timeout, this, [this] { doPesquisar(); });
    // Each change starts the wait over, so a word typed quickly costs one search instead of one
    // per letter.
    connect(edtPesquisa, &QLineEdit::textChanged, this, [this] { m_espera->start(IntervaloPesquisa); });
    connect(btnConfirma, &QPushButton::clicked, this, [this] {
        // Without this, Enter pressed soon after typing would confirm a row of the previous
        // search. With no rows found the dialog stays open.
        pesquisaPendente();
        if (m_pesquisa.PossuiRegistros()) accept();
    });
    connect(btnCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdProdutos, &QTableView::doubleClicked, this, [this] {
        if (btnConfirma->isVisible()) btnConfirma->click();
    });
    // Down and Enter in the box both lead to the grid, so the first Enter moves there and a second
    // one confirms. A row already selected is kept.
    auto paraGrade = [this] {
        pesquisaPendente();
        if (!m_pesquisa.PossuiRegistros()) return false;
        grdProdutos->setFocus();
        if (!grdProdutos->currentIndex().isValid()) grdProdutos->selectRow(0);
        return true;
    };
    TeclasDe(edtPesquisa).Ao(Qt::Key_Down, paraGrade).Ao(Qt::Key_Return, paraGrade);
    TeclasDe(grdProdutos)
        .Ao(Qt::Key_Up,
            [this] {
                // Up leaves the grid only from the first row, or when none is current; on lower
                // rows the false leaves the key to the grid.
                if (grdProdutos->currentIndex().row() > 0) return false;
                edtPesquisa->setFocus();
                return true;
            })
        .Ao(Qt::Key_Return, [this] {
            if (btnConfirma->isVisible()) btnConfirma->click();
            return true;
        });
    // Enter is taken at window level because a QDialog would otherwise press its default button.
    TeclasDe(this).Ao(Qt::Key_Escape, [this] {
        btnCancela->click();
        return true;
    }).Ao(Qt::Key_Return, [] { return true; });
    resize(900, 600);
    // Lists products before anything is typed. The caller's text and touch mode are set after
    // construction and so wait for showEvent.
    doPesquisar();
}

// Does nothing when no search is waiting, so callers may use it freely without repeating a query.
void TfrmPesquisaProduto::pesquisaPendente() {
    if (!m_espera->isActive()) return;
    m_espera->stop();
    doPesquisar();
}

void TfrmPesquisaProduto::doPesquisar() {
    // A direct call replaces the waiting one; otherwise the timer would run the same search again.
    m_espera->stop();
    // On false the model, the message and the selected row stay as they were.
    if (!m_pesquisa.doPesquisar(edtPesquisa->text())) return;
    m_modelo->SetQuery(&m_pesquisa.Query());
    lblSemRegistros->setVisible(!m_pesquisa.PossuiRegistros());
    if (m_pesquisa.PossuiRegistros()) grdProdutos->selectRow(0);
}

// Reads from the selected row, or from the first when none is selected, and gives an invalid
// QVariant when there are no rows. The cast is there because reading has to move the query, which
// painting may have left on another row.
QVariant TfrmPesquisaProduto::Campo(const QString& nome) const {
    auto& pesquisa = const_cast<TPesquisaProduto&>(m_pesquisa);
    if (!pesquisa.PossuiRegistros()) return {};
    const int linha = grdProdutos->currentIndex().isValid() ? grdProdutos->currentIndex().row() : 0;
    pesquisa.Query().MoveTo(linha + 1);
    return pesquisa.Query().FieldByName(nome).Value();
}

void TfrmPesquisaProduto::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    pnlTeclado->setVisible(fModoTouch);
    if (fModoTouch) pnlTeclado->raise();
    const QString t = fTextoDigitado.trimmed();
    // setText starts the timer through textChanged, and the direct search stops it again, so the
    // rows are ready at once and searched only once.
    if (!t.isEmpty() && edtPesquisa->text() != t) {
        edtPesquisa->setText(t);
        doPesquisar();
    }
    edtPesquisa->setFocus();
    // Typing goes on after the text received: "ca" followed by "f" gives "caf".
    edtPesquisa->setCursorPosition(edtPesquisa->text().size());
}

bool TfrmPesquisaProduto::eventFilter(QObject* o, QEvent* e) {
    // The window's first focus may come as a tab into the box, which selects its text: the
    // letters the user typed to open the search would then go under the next key, which may
    // already be waiting. The box gets that focus as a plain one, which selects nothing.
    if (o == edtPesquisa && e->type() == QEvent::FocusIn && !m_textoTomado && !edtPesquisa->text().isEmpty()) {
        m_textoTomado = true;
        if (ui::TTeclasParaJanela::FocoSemSelecao(o, e)) return true;
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace zunfo::vendas
