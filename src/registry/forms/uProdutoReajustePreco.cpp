/*
 * Runs a Qt form that recalculates product prices in bulk: a filter fills a grid with current and
 * new values, single rows can be corrected by hand, and confirming writes the result. Filtrar gets
 * the rows from TReajustePreco and keeps them in m_linhas, the working copy behind the grid. Ticks
 * and hand edits change only that copy until Confirma passes it to TReajustePreco::Grava. m_tipo
 * holds the kind used by the last filter and m_editando the row under edit, -1 for none. Code that
 * changes row values or m_editando must then call mostraLinhas or ajustaBotoes, or the screen
 * falls behind.
 */
#include "registry/forms/uProdutoReajustePreco.h"

#include "core/Dialog.Sistema.h"
#include "core/uSessao.h"
#include "registry/forms/uEnterProximo.h"
#include "registry/uEdicaoLoteProduto.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uFormHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {

// The static local is built on first use and shared by formatting and parsing. Both need the same
// locale, because Salvar reads back text that dinheiro wrote.
const QLocale& ptBR() {
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// Grid column indexes, in the same order as the header captions set in the constructor. cTotal
// stays last because it serves as the column count, 12 here; a new column needs an entry before it
// and a caption at the matching position. The width loop also relies on the new-value columns
// being the last group, starting at cNovoCusto.
enum Coluna { cMarca, cCodigo, cDescricao, cCusto, cVenda, cPrazo, cDelivery, cMargem, cNovoCusto, cNovoVenda, cNovoPrazo,
              cNovoDelivery, cTotal };

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Push buttons inside a QDialog are auto-default, so Enter in a field could click one of them;
    // this turns that off.
    b->setAutoDefault(false);
    b->setMinimumHeight(34);
    return b;
}

QLineEdit* valor(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMinimumHeight(32);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Two decimals with Brazilian separators: 1234.5 becomes "1.234,50". The dot only groups
// thousands, which is why Salvar strips it before parsing.
QString dinheiro(double v) { return ptBR().toString(v, 'f', 2); }

}  // namespace

TfrmProdutoReajustePreco::TfrmProdutoReajustePreco(QWidget* owner) : TfrmModelo(owner) {
    setObjectName(QStringLiteral("frmProdutoReajustePreco"));
    setWindowTitle(QStringLiteral("Reajuste de Preço"));
    // The cast gives null when the panel has no vertical layout yet, and one is then created on
    // it.
    auto* lay = qobject_cast<QVBoxLayout*>(pnPrincipal->layout());
    if (!lay) lay = new QVBoxLayout(pnPrincipal);

    auto* filtro = new QGridLayout;
    edProduto = new QLineEdit(pnPrincipal);
    edProduto->setObjectName(QStringLiteral("edProduto"));
    edProduto->setMinimumHeight(32);
    edProduto->setMaximumWidth(140);
    btBuscaProduto = botao(pnPrincipal, "btBuscaProduto", QStringLiteral("…"));
    btBuscaProduto->setMaximumWidth(44);
    lblDescricaoProduto = new QLabel(pnPrincipal);
    lblDescricaoProduto->setObjectName(QStringLiteral("lblDescricaoProduto"));
    cbTipoAjuste = new QComboBox(pnPrincipal);
    cbTipoAjuste->setObjectName(QStringLiteral("cbTipoAjuste"));
    // The order of these names must match the values of TTipoReajuste, because Filtrar casts the
    // current index straight to that enum.
    cbTipoAjuste->addItems(TReajustePreco::NomesTipos());
    cbTipoAjuste->setCurrentIndex(0);
    cbTipoAjuste->setMinimumHeight(32);
    edAjuste = new QDoubleSpinBox(pnPrincipal);
    edAjuste->setObjectName(QStringLiteral("edAjuste"));
    // The spin box itself keeps the percentage between 0 and 1000, so Filtrar passes it on without
    // a range check.
    edAjuste->setRange(0, 1000);
    edAjuste->setDecimals(2);
    edAjuste->setSuffix(QStringLiteral(" %"));
    edAjuste->setLocale(ptBR());
    edAjuste->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edAjuste->setMinimumHeight(32);
    cbCategoria = new QComboBox(pnPrincipal);
    cbCategoria->setObjectName(QStringLiteral("cbCategoria"));
    cbCategoria->setMinimumHeight(32);
    // The data value -1 travels to the filter as the category when no single one is chosen. This
    // entry must stay at index 0, since Confirma returns to it by position.
    cbCategoria->addItem(QStringLiteral("(TODAS)"), -1);
    for (const auto& [id, nome] : TEdicaoLoteProduto::Categorias(DadosSessao().iEmp)) cbCategoria->addItem(nome, id);
    chkSomenteAtivos = new QCheckBox(QStringLiteral("Somente Ativos"), pnPrincipal);
    chkSomenteAtivos->setObjectName(QStringLiteral("chkSomenteAtivos"));
    chkSomenteAtivos->setChecked(true);
    btFiltrar = botao(pnPrincipal, "btFiltrar", QStringLiteral("Filtrar"));
    auto* produto = new QHBoxLayout;
    produto->addWidget(edProduto);
    produto->addWidget(btBuscaProduto);
    produto->addWidget(lblDescricaoProduto, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Produto:"), pnPrincipal), 0, 0);
    filtro->addLayout(produto, 0, 1, 1, 3);
    filtro->addWidget(new QLabel(QStringLiteral("Tipo de ajuste:"), pnPrincipal), 1, 0);
    filtro->addWidget(cbTipoAjuste, 1, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Ajuste:"), pnPrincipal), 1, 2);
    filtro->addWidget(edAjuste, 1, 3);
    filtro->addWidget(new QLabel(QStringLiteral("Categoria:"), pnPrincipal), 2, 0);
    filtro->addWidget(cbCategoria, 2, 1);
    filtro->addWidget(chkSomenteAtivos, 2, 2);
    filtro->addWidget(btFiltrar, 2, 3);
    filtro->setColumnStretch(1, 1);
    lay->addLayout(filtro);

    grdProdutos = new QTableWidget(0, cTotal, pnPrincipal);
    grdProdutos->setObjectName(QStringLiteral("grdProdutos"));
    grdProdutos->setHorizontalHeaderLabels({QString(), QStringLiteral("Código"), QStringLiteral("Descrição"),
                                            QStringLiteral("Valor Custo"), QStringLiteral("Valor Venda"),
                                            QStringLiteral("Valor Prazo"), QStringLiteral("Valor Delivery"),
                                            QStringLiteral("Margem"), QStringLiteral("Novo Valor Custo"),
                                            QStringLiteral("Novo Valor Venda"), QStringLiteral("Novo Valor Prazo"),
                                            QStringLiteral("Novo Valor Delivery")});
    grdProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdProdutos->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be typed into; values change through the fields below the grid. The tick boxes
    // still react, because they depend on the item flags and not on the edit triggers.
    grdProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProdutos->verticalHeader()->setVisible(false);
    grdProdutos->verticalHeader()->setDefaultSectionSize(30);
    // Room for every caption; with the three new columns of a kind the grid scrolls.
    grdProdutos->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grdProdutos->horizontalHeader()->setStretchLastSection(true);
    grdProdutos->setColumnWidth(cMarca, 30);
    grdProdutos->setColumnWidth(cCodigo, 70);
    grdProdutos->setColumnWidth(cDescricao, 240);
    // Columns from cNovoCusto on get 130 pixels for their longer captions, the numeric ones before
    // it 100.
    for (int c = cCusto; c < cTotal; ++c) grdProdutos->setColumnWidth(c, c >= cNovoCusto ? 130 : 100);
    lay->addWidget(grdProdutos, 1);

    gbAlterarValores = new QGroupBox(QStringLiteral("Alterar Valores"), pnPrincipal);
    gbAlterarValores->setObjectName(QStringLiteral("gbAlterarValores"));
    auto* alt = new QGridLayout(gbAlterarValores);
    edMargem = valor(gbAlterarValores, "edMargem");
    edValorCusto = valor(gbAlterarValores, "edValorCusto");
    edValorVenda = valor(gbAlterarValores, "edValorVenda");
    edValorPrazo = valor(gbAlterarValores, "edValorPrazo");
    edValorDelivery = valor(gbAlterarValores, "edValorDelivery");
    // The position in this list is also the layout column of caption and field, 0 to 4. The three
    // buttons sit in columns 5 to 7, so a sixth field would land on btEditar unless they move.
    const QList<std::pair<QString, QLineEdit*>> campos{{QStringLiteral("Margem"), edMargem},
                                                       {QStringLiteral("Valor de Custo"), edValorCusto},
                                                       {QStringLiteral("Valor de Venda"), edValorVenda},
                                                       {QStringLiteral("Valor a Prazo"), edValorPrazo},
                                                       {QStringLiteral("Valor Delivery"), edValorDelivery}};
    for (int i = 0; i < campos.size(); ++i) {
        alt->addWidget(new QLabel(campos[i].first, gbAlterarValores), 0, i);
        alt->addWidget(campos[i].second, 1, i);
    }
    btEditar = botao(gbAlterarValores, "btEditar", QStringLiteral("Editar"));
    btSalvar = botao(gbAlterarValores, "btSalvar", QStringLiteral("Salvar"));
    btCancelarEdicao = botao(gbAlterarValores, "btCancelarEdicao", QStringLiteral("Cancelar"));
    alt->addWidget(btEditar, 1, 5);
    alt->addWidget(btSalvar, 1, 6);
    alt->addWidget(btCancelarEdicao, 1, 7);
    lay->addWidget(gbAlterarValores);

    btFechar = CriaBotao(QStringLiteral("btFechar"), QStringLiteral("Fechar"), QStringLiteral("✖"));
    btConfirma = CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Confirma"), QStringLiteral("✔"));

    // The search dialog signals a choice with Tag 1; any other outcome becomes an empty string,
    // which the click handler treats as "nothing chosen". The handler calls through the member at
    // click time, so a function assigned after construction takes effect.
    BuscaProduto = [this] {
        ui::TfrmBuscaRegistro busca(
            this,
            QStringLiteral("SELECT m.mat_001, m.mat_004, m.mat_003, c.cat_002, COALESCE(m.mat_016, 0), u.uni_002, m.mat_008 "
                           "FROM materiais m LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
                           "LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001"),
            {1, 2, 3, 4, 5, 6},
            {QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Categoria"), QStringLiteral("Qtd. Estoque"),
             QStringLiteral("Unidade"), QStringLiteral("Preço")},
            1, 1, QStringLiteral(" m.sit_001 = 4 AND m.emp_001 = ") + QString::number(DadosSessao().iEmp), 800, 500, false);
        busca.exec();
        return busca.Tag == 1 ? busca.valor_retorno.toString() : QString();
    };
    // Connects a button to a member function through ui::ExecutaManipulador, as the other handlers
    // here do. The pointer m is captured by value because liga has long returned when the click
    // arrives.
    const auto liga = [this](QPushButton* b, void (TfrmProdutoReajustePreco::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, m] { ui::ExecutaManipulador([this, m] { (this->*m)(); }); });
    };
    connect(btBuscaProduto, &QPushButton::clicked, this, [this] {
        ui::ExecutaManipulador([this] {
            const QString codigo = BuscaProduto();
            if (codigo.isEmpty()) return;
            // setText does not emit editingFinished, so the description has to be refreshed by an
            // explicit ConfereProduto call.
            edProduto->setText(codigo);
            ConfereProduto();
        });
    });
    connect(edProduto, &QLineEdit::editingFinished, this, [this] { ui::ExecutaManipulador([this] { ConfereProduto(); }); });
    liga(btFiltrar, &TfrmProdutoReajustePreco::Filtrar);
    liga(btEditar, &TfrmProdutoReajustePreco::Editar);
    liga(btSalvar, &TfrmProdutoReajustePreco::Salvar);
    liga(btCancelarEdicao, &TfrmProdutoReajustePreco::CancelarEdicao);
    liga(btConfirma, &TfrmProdutoReajustePreco::Confirma);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Carries a tick from the grid into m_linhas, where Confirma reads it. Filling the grid does
    // not come through here, since mostraLinhas blocks the signals. m_linhas has no value before
    // the first filter and after a successful Confirma, hence the check.
    connect(grdProdutos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (m_linhas && i->column() == cMarca && i->row() < m_linhas->size())
            (*m_linhas)[i->row()].Marcado = i->checkState() == Qt::Checked;
    });
    TEnterProximo::Instala(this);
    mostraColunasDoTipo();
    ajustaBotoes();
    resize(1000, 640);
}

// An empty code is accepted and just clears the description. An unknown code clears it too and
// warns, but stays in the field so that it can be corrected.
void TfrmProdutoReajustePreco::ConfereProduto() {
    const QString codigo = edProduto->text().trimmed();
    if (codigo.isEmpty()) {
        lblDescricaoProduto->clear();
        return;
    }
    if (const auto d = TReajustePreco::DescricaoProduto(codigo, DadosSessao().iEmp)) {
        lblDescricaoProduto->setText(*d);
        return;
    }
    lblDescricaoProduto->clear();
    TDialog::Warning(QStringLiteral("Atenção"), QStringLiteral("Produto não encontrada(o)!"));
}

// Replaces the whole working copy, so ticks and corrections not yet confirmed are dropped.
// m_editando is reset with it, because the old index would point into the new list. m_tipo is
// taken from the same filter: changing the combo box later affects neither the visible columns nor
// what Confirma validates until the next filter.
void TfrmProdutoReajustePreco::Filtrar() {
    TFiltroReajuste f;
    f.Codigo = edProduto->text();
    f.Categoria = cbCategoria->currentData().toInt();
    f.SomenteAtivos = chkSomenteAtivos->isChecked();
    f.Tipo = static_cast<TTipoReajuste>(cbTipoAjuste->currentIndex());
    f.Percentual = edAjuste->value();
    m_linhas = TReajustePreco::Carrega(f, DadosSessao().iEmp);
    m_tipo = f.Tipo;
    m_editando = -1;
    mostraColunasDoTipo();
    mostraLinhas();
}

// Shows the new-value columns that the current kind touches. VendaBaseCusto, for example, shows
// just the new sale price of the three, while CustoMantendoMargem shows cost, sale and term price.
// The new delivery column is not switched here and stays visible for every kind.
void TfrmProdutoReajustePreco::mostraColunasDoTipo() {
    using T = TTipoReajuste;
    const bool custo = m_tipo == T::PrecoCusto || m_tipo == T::CustoMantendoMargem;
    const bool venda = m_tipo == T::PrecoVenda || m_tipo == T::VendaBaseCusto || m_tipo == T::CustoMantendoMargem;
    const bool prazo = m_tipo == T::PrecoVendaPrazo || m_tipo == T::PrazoBaseCusto || m_tipo == T::CustoMantendoMargem;
    grdProdutos->setColumnHidden(cNovoCusto, !custo);
    grdProdutos->setColumnHidden(cNovoVenda, !venda);
    grdProdutos->setColumnHidden(cNovoPrazo, !prazo);
}

void TfrmProdutoReajustePreco::mostraLinhas() {
    // Setting the check states below would emit itemChanged for each row; with the grid's signals
    // blocked, the fill does not write back into m_linhas.
    const QSignalBlocker bloqueio(grdProdutos);
    // Must be read before the rows are removed, because setRowCount(0) loses the current row.
    const int atual = grdProdutos->currentRow();
    grdProdutos->setRowCount(0);
    if (!m_linhas) return ajustaBotoes();
    grdProdutos->setRowCount(m_linhas->size());
    for (int r = 0; r < m_linhas->size(); ++r) {
        const TLinhaReajuste& l = m_linhas->at(r);
        auto* marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        marca->setCheckState(l.Marcado ? Qt::Checked : Qt::Unchecked);
        grdProdutos->setItem(r, cMarca, marca);
        const auto texto = [&](int c, const QString& t, bool numero) {
            auto* i = new QTableWidgetItem(t);
            i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (numero) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdProdutos->setItem(r, c, i);
        };
        texto(cCodigo, l.Codigo, false);
        texto(cDescricao, l.Descricao, false);
        texto(cCusto, dinheiro(l.Custo), true);
        texto(cVenda, dinheiro(l.Venda), true);
        texto(cPrazo, dinheiro(l.Prazo), true);
        texto(cDelivery, dinheiro(l.Delivery), true);
        texto(cMargem, dinheiro(l.Margem) + QStringLiteral(" %"), true);
        texto(cNovoCusto, dinheiro(l.NovoCusto), true);
        texto(cNovoVenda, dinheiro(l.NovoVenda), true);
        texto(cNovoPrazo, dinheiro(l.NovoPrazo), true);
        texto(cNovoDelivery, dinheiro(l.NovoDelivery), true);
    }
    // Keeps the user near the former row: with row 7 current and 5 rows now, clamp gives 4; with
    // no current row, -1 becomes 0. The empty check is required, since an upper bound of -1 below
    // the lower bound 0 is undefined for std::clamp.
    if (!m_linhas->isEmpty()) grdProdutos->setCurrentCell(std::clamp(atual, 0, int(m_linhas->size()) - 1), cDescricao);
    ajustaBotoes();
}

// Derives the state of the buttons and fields from m_linhas and m_editando alone. Leaving edit
// mode also clears the fields, so CancelarEdicao only has to reset the index.
void TfrmProdutoReajustePreco::ajustaBotoes() {
    const bool editando = m_editando >= 0;
    btEditar->setEnabled(m_linhas && !m_linhas->isEmpty() && !editando);
    btSalvar->setEnabled(editando);
    btCancelarEdicao->setEnabled(editando);
    for (QLineEdit* e : {edMargem, edValorCusto, edValorVenda, edValorPrazo, edValorDelivery}) {
        e->setEnabled(editando);
        if (!editando) e->clear();
    }
}

// Does nothing while a row is already under edit. The grid selection may move during an edit, but
// m_editando keeps the row chosen here, and Salvar writes to that one.
void TfrmProdutoReajustePreco::Editar() {
    if (!m_linhas || m_linhas->isEmpty() || m_editando >= 0) return;
    m_editando = std::max(0, grdProdutos->currentRow());
    // The fields must be enabled first, because a disabled widget cannot take the focus requested
    // at the end.
    ajustaBotoes();
    const TLinhaReajuste& l = m_linhas->at(m_editando);
    edMargem->setText(dinheiro(l.Margem));
    edValorCusto->setText(dinheiro(l.NovoCusto));
    edValorVenda->setText(dinheiro(l.NovoVenda));
    edValorPrazo->setText(dinheiro(l.NovoPrazo));
    edValorDelivery->setText(dinheiro(l.NovoDelivery));
    edMargem->setFocus();
}

// Checks every field before touching the row, so a refusal leaves the row unchanged and edit mode
// on, with the focus on the field at fault.
void TfrmProdutoReajustePreco::Salvar() {
    if (m_editando < 0) return;
    const QList<QLineEdit*> checados{edMargem, edValorCusto, edValorVenda, edValorPrazo};
    for (QLineEdit* e : checados)
        if (e->text().trimmed().isEmpty()) {
            TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("É necessário informar todos os valores !"));
            e->setFocus();
            return;
        }
    double v[5] = {};
    // The positions here decide the meaning of v: 0 margin, 1 cost, 2 sale, 3 term, 4 delivery.
    // Delivery must stay last, because index 4 is the one allowed to be empty.
    const QList<QLineEdit*> todos = checados + QList<QLineEdit*>{edValorDelivery};
    for (int i = 0; i < todos.size(); ++i) {
        const QString t = todos[i]->text().trimmed();
        bool ok = t.isEmpty() && i == 4;  // an empty delivery price keeps 0
        // Thousands dots are removed first: "1.234,50" turns into "1234,50" and is read as 1234.5.
        if (!t.isEmpty()) v[i] = ptBR().toDouble(QString(t).remove(QLatin1Char('.')), &ok);
        if (!ok || v[i] < 0) {
            TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Valor inválido !"));
            todos[i]->setFocus();
            return;
        }
    }
    TLinhaReajuste& l = (*m_linhas)[m_editando];
    l.Margem = v[0];
    l.NovoCusto = v[1];
    l.NovoVenda = v[2];
    l.NovoPrazo = v[3];
    l.NovoDelivery = v[4];
    m_editando = -1;
    mostraLinhas();
}

void TfrmProdutoReajustePreco::CancelarEdicao() {
    m_editando = -1;
    ajustaBotoes();
}

void TfrmProdutoReajustePreco::Confirma() {
    // Without a filter result a null pointer is passed, and Valida has to answer it with a
    // refusal, because the Grava call below dereferences m_linhas. A refusal leaves the rows as
    // they are and moves to the first one.
    if (const auto recusa = TReajustePreco::Valida(m_linhas ? &*m_linhas : nullptr, m_tipo)) {
        TDialog::Danger(QStringLiteral("ALERTA"), *recusa);
        if (m_linhas && !m_linhas->isEmpty()) grdProdutos->setCurrentCell(0, cDescricao);
        return;
    }
    // The full list is handed over, ticked or not; each row carries its tick in Marcado.
    TReajustePreco::Grava(*m_linhas, DadosSessao().iEmp);
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Valores atualizados com sucesso !"));
    // Dropping the rows after the write keeps the same readjustment from being confirmed a second
    // time. It must come before mostraLinhas, which then empties the grid. The kind, the
    // percentage and the active-only box keep their values for the next filter.
    m_linhas.reset();
    m_editando = -1;
    mostraLinhas();
    edProduto->clear();
    lblDescricaoProduto->clear();
    cbCategoria->setCurrentIndex(0);
}

}  // namespace zunfo::registry
