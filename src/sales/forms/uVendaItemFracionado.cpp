/*
 * Lets the user put together one sale item from fractions of several products. The window holds
 * the widgets, while m_fracoes keeps the loaded flavour, the list of fractions and the rules. A
 * code, typed or picked in the search, goes through saiCodigo to load the flavour, insere adds it
 * to the list, and atualizaLista repaints the grid and the item value. Confirming asks m_fracoes
 * first and then reports through Tag. A table-control form can be attached before the window is
 * shown, which brings in the waiter selection.
 */
#include "sales/forms/uVendaItemFracionado.h"

#include "core/Exceptions.h"
#include "core/uPostagemSessao.h"
#include "sales/forms/uFormsVenda.h"
#include "sales/forms/uVendaSelecaoTamanho.h"
#include "ui/uBuscaRegistro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::vendas {

TfrmVendaItemFracionado::TfrmVendaItemFracionado(QWidget* sender, const QString& aTipoVenda, bool habilita_valor_unitario,
                                                 bool b_item_maior_valor)
    : ui::TfrmModelo(sender), m_fracoes(aTipoVenda, b_item_maior_valor), m_habilitaValor(habilita_valor_unitario) {
    setObjectName(QStringLiteral("frmVendaItemFracionado"));
    setWindowTitle(QStringLiteral("Inserir Item Fracionado"));
    // The prices the item will be charged: a delivery order's show the delivery prices.
    const bool delivery = aTipoVenda == QLatin1String("D");
    // m_fracoes calls back here when it needs a size, so the rules stay free of windows; nullopt
    // tells it that none was chosen. delivery is captured by copy because the callback runs long
    // after the constructor has ended.
    m_fracoes.SetEscolheTamanho([this, delivery](int produto) -> std::optional<QString> {
        TfrmVendaSelecaoTamanho f(this, produto, delivery);
        f.exec();
        if (f.Tag != 1) return std::nullopt;
        return f.tamanho;
    });

    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Produto"), pnPrincipal), 0, 0);
    edCodProduto = new QLineEdit(pnPrincipal);
    edCodProduto->setObjectName(QStringLiteral("edCodProduto"));
    edCodProduto->setMinimumHeight(40);
    topo->addWidget(edCodProduto, 1, 0);
    btPesquisa = BotaoVenda(pnPrincipal, QStringLiteral("btPesquisa"), QStringLiteral("Pesquisar [F2]"));
    // Clicking must not take the focus from edCodProduto. That would fire editingFinished and look
    // up a half-typed code just before the search opens.
    btPesquisa->setFocusPolicy(Qt::NoFocus);
    topo->addWidget(btPesquisa, 1, 1);
    lbDescricao = new QLabel(pnPrincipal);
    lbDescricao->setObjectName(QStringLiteral("lbDescricao"));
    lbDescricao->setStyleSheet(QStringLiteral("font-weight: bold;"));
    topo->addWidget(lbDescricao, 1, 2);
    topo->addWidget(new QLabel(QStringLiteral("Valor Unit."), pnPrincipal), 0, 3);
    edValor = new QLineEdit(pnPrincipal);
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setMinimumHeight(40);
    edValor->setMaximumWidth(130);
    edValor->setEnabled(habilita_valor_unitario);
    topo->addWidget(edValor, 1, 3);
    btInserir = BotaoVenda(pnPrincipal, QStringLiteral("btInserir"), QStringLiteral("Inserir"));
    btInserir->setToolTip(QStringLiteral("Inserir item"));
    topo->addWidget(btInserir, 1, 4);
    auto* lblGarcon = new QLabel(QStringLiteral("Garçom"), pnPrincipal);
    lblGarcon->setObjectName(QStringLiteral("lblGarcon"));
    topo->addWidget(lblGarcon, 0, 5);
    cmbGarcon = new QComboBox(pnPrincipal);
    cmbGarcon->setObjectName(QStringLiteral("cmbGarcon"));
    cmbGarcon->setMinimumHeight(40);
    cmbGarcon->setMinimumWidth(150);
    topo->addWidget(cmbGarcon, 1, 5);
    topo->setColumnStretch(2, 1);
    lay->addLayout(topo);

    grdItens = GradeVenda(pnPrincipal, QStringLiteral("grdItens"),
                          {QStringLiteral("Item"), QStringLiteral("Produto"), QStringLiteral("Qtde."), QStringLiteral("Tamanho"),
                           QStringLiteral("Valor Unit."), QStringLiteral("Valor Fração"), QString()},
                          40);
    grdItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdItens->horizontalHeader()->setStretchLastSection(false);
    grdItens->setColumnWidth(0, 50);
    grdItens->setColumnWidth(6, 56);
    lay->addWidget(grdItens, 1);
    lay->addWidget(new QLabel(QStringLiteral("Observações do item"), pnPrincipal));
    mmObservacao = new QPlainTextEdit(pnPrincipal);
    mmObservacao->setObjectName(QStringLiteral("mmObservacao"));
    mmObservacao->setMaximumHeight(70);
    mmObservacao->setTabChangesFocus(true);
    lay->addWidget(mmObservacao);

    btCancela = CriaBotao(QStringLiteral("btCancela"), QStringLiteral("Cancelar"), QString());
    btConfirma = CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Confirmar"), QString());
    lbValorItem = new QLabel(QStringLiteral("R$ 0,00"), pnBotoes);
    lbValorItem->setObjectName(QStringLiteral("lbValorItem"));
    lbValorItem->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold; color: #003366;"));
    // Inserted before the last entry of the button bar, which stays last: with 4 entries the label
    // goes to index 3.
    layBotoes->insertWidget(layBotoes->count() - 1, lbValorItem);

    // The waiter fields stay hidden unless SetFormControleMesa attaches a form.
    cmbGarcon->setVisible(false);
    lblGarcon->setVisible(false);
    connect(edCodProduto, &QLineEdit::editingFinished, this, [this] { saiCodigo(); });
    connect(btPesquisa, &QPushButton::clicked, this, [this] { pesquisaItem(); });
    connect(btInserir, &QPushButton::clicked, this, [this] { insere(); });
    connect(btConfirma, &QPushButton::clicked, this, [this] {
        // A refusal keeps the window open and sends the user back to the code field to go on
        // adding fractions.
        if (!m_fracoes.doConfirma()) {
            edCodProduto->setFocus();
            return;
        }
        Tag = 1;
        accept();
    });
    connect(btCancela, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    connect(grdItens, &QTableWidget::currentCellChanged, this, [this](int linha) {
        // Loading the text of another row is not an edit. Without the blocker, setPlainText would
        // run the handler below and write the text back into m_fracoes.
        const QSignalBlocker b(mmObservacao);
        // The index is checked on both sides: the row is -1 when there is no current cell, and
        // after a deletion the list is already shorter while the grid still has its old row count.
        mmObservacao->setPlainText(linha >= 0 && linha < static_cast<int>(m_fracoes.Itens().size())
                                       ? m_fracoes.Itens()[static_cast<size_t>(linha)].observacao
                                       : QString());
    });
    // Every change goes straight to the fraction of the current row, so the remarks need no
    // separate step before inserting or confirming.
    connect(mmObservacao, &QPlainTextEdit::textChanged, this,
            [this] { m_fracoes.SetObservacao(grdItens->currentRow(), mmObservacao->toPlainText()); });
    TeclasDe(this)
        .Ao(Qt::Key_F2,
            [this] {
                pesquisaItem();
                return true;
            })
        .Ao(Qt::Key_Return,
            [this] {
                ProximoControle();
                return true;
            })
        .Ao(Qt::Key_Escape, [this] {
            // Goes through the button so that Escape sets Tag and rejects exactly as a click does.
            btCancela->click();
            return true;
        });
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+B")), this), &QShortcut::activated, this, [this] { pesquisaItem(); });
    resize(940, 560);
}

// Attaches the table-control form, or detaches it with null, which hides the waiter fields again.
// The window keeps the bare pointer and does not delete it, so the form has to live as long as the
// window uses it. Call it before showing, because showEvent is what fills the combo. The combo is
// locked when the form demands the waiter's password.
void TfrmVendaItemFracionado::SetFormControleMesa(IControleMesaFracionado* AFormControleMesa) {
    FFormControleMesa = AFormControleMesa;
    cmbGarcon->setVisible(FFormControleMesa != nullptr);
    findChild<QLabel*>(QStringLiteral("lblGarcon"))->setVisible(FFormControleMesa != nullptr);
    if (FFormControleMesa) cmbGarcon->setEnabled(!FFormControleMesa->FExigeSenhaGarcom());
}

void TfrmVendaItemFracionado::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // An open delivery needs no waiter, so the list is not loaded; insere applies the same
    // condition before it reports a missing one.
    if (FFormControleMesa && !FFormControleMesa->IsEntregaAberta())
        FFormControleMesa->CarregaGarcon(cmbGarcon, FFormControleMesa->id_garcom_selecionado());
    edCodProduto->setFocus();
}

// Shows the flavour m_fracoes currently holds, or blanks when there is none. A flavour without a
// price also leaves the field blank, which keeps it distinct from a price of zero.
void TfrmVendaItemFracionado::mostraSabor() {
    const auto& s = m_fracoes.Sabor();
    lbDescricao->setText(s ? s->descricao : QString());
    edValor->setText(s && s->valor_unit ? Dinheiro(*s->valor_unit) : QString());
    // Read-only while a flavour is loaded, as the price comes from the catalogue.
    edValor->setReadOnly(s.has_value() && !m_habilitaValor);
}

// Looks up the code when the field is left. Empty text and the code handled last are ignored,
// since editingFinished can fire more than once for the same text, for example on Return and again
// when the focus moves.
void TfrmVendaItemFracionado::saiCodigo() {
    const QString codigo = edCodProduto->text().trimmed();
    if (codigo.isEmpty() || codigo == m_ultimoCodigo) return;
    // Stored before the lookup, because that may open the size window, and an editingFinished
    // raised meanwhile must not start a second lookup.
    m_ultimoCodigo = codigo;
    TItemFracionado::TBusca r;
    try {
        r = m_fracoes.doBuscaItem(codigo);
    } catch (const EAbort&) {
        return;
    }
    if (r == TItemFracionado::TBusca::NaoEncontrado) {
        // The field is emptied before the search opens. pesquisaItem calls this method again, and
        // if the user cancels there, the empty text ends the chain at the first test.
        edCodProduto->clear();
        m_ultimoCodigo.clear();
        mostraSabor();
        edCodProduto->setFocus();
        pesquisaItem();
        return;
    }
    if (r == TItemFracionado::TBusca::SemTamanho) edCodProduto->setFocus();
    mostraSabor();
}

void TfrmVendaItemFracionado::pesquisaItem() {
    // buscaPtr has to stay in scope for the whole method, as busca is just a reference to what it
    // points at.
    auto buscaPtr = BuscaProduto(this);
    auto& busca = *buscaPtr;
    busca.exec();
    if (busca.Tag == 1) edCodProduto->setText(busca.valor_retorno.toString());
    // Forgetting the last code makes saiCodigo look it up even when the user picks the same
    // product again.
    m_ultimoCodigo.clear();
    saiCodigo();
    // The price is the next input where it may be typed; otherwise the focus stays where saiCodigo
    // left it.
    if (edValor->isEnabled() && !edValor->isReadOnly()) edValor->setFocus();
}

// Hands the typed price and the waiter check to m_fracoes, which decides whether the fraction is
// added and where the focus goes next, on success as well as on refusal.
void TfrmVendaItemFracionado::insere() {
    if (m_habilitaValor && m_fracoes.Sabor()) {
        bool ok = false;
        // Read with Brazilian separators, so "12,50" gives 12.5. Text that cannot be read,
        // including an empty field, leaves the flavour's price as it was.
        const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(edValor->text().trimmed(), &ok);
        if (ok) m_fracoes.SetValorUnitario(v);
    }
    // A waiter is missing just when a table form is attached, it is not an open delivery and the
    // combo is empty. Without a form this is false.
    const bool semGarcom = FFormControleMesa && !FFormControleMesa->IsEntregaAberta() && cmbGarcon->currentText().isEmpty();
    const auto r = m_fracoes.doInserir(semGarcom);
    if (r.inserido) {
        edCodProduto->clear();
        m_ultimoCodigo.clear();
        mostraSabor();
        atualizaLista();
    }
    foco(r.foco);
}

void TfrmVendaItemFracionado::foco(TItemFracionado::TFoco f) {
    switch (f) {
    case TItemFracionado::TFoco::Valor: edValor->setFocus(); break;
    case TItemFracionado::TFoco::Garcom: cmbGarcon->setFocus(); break;
    case TItemFracionado::TFoco::Confirma: btConfirma->setFocus(); break;
    // Any other target falls back to the code field, where the next fraction starts.
    default: edCodProduto->setFocus(); break;
    }
}

// Rebuilds all rows from m_fracoes, so it has to run after each insertion or deletion.
void TfrmVendaItemFracionado::atualizaLista() {
    const auto& itens = m_fracoes.Itens();
    grdItens->setRowCount(static_cast<int>(itens.size()));
    for (int i = 0; i < static_cast<int>(itens.size()); ++i) {
        const TFracao& f = itens[static_cast<size_t>(i)];
        DefineCelula(grdItens, i, 0, QString::number(f.nro_item), Qt::AlignCenter);
        DefineCelula(grdItens, i, 1, f.descricao);
        // Three decimals in Brazilian format: a half shows as 0,500.
        DefineCelula(grdItens, i, 2, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f.quantidade, 'f', 3), Qt::AlignRight);
        DefineCelula(grdItens, i, 3, f.tamanho_desc);
        DefineCelula(grdItens, i, 4, Dinheiro(f.valor_unit), Qt::AlignRight);
        DefineCelula(grdItens, i, 5, Dinheiro(f.valor_fracionado), Qt::AlignRight);
        auto* excluir = BotaoVenda(grdItens, QStringLiteral("btExcluir%1").arg(i + 1), QStringLiteral("✕"));
        excluir->setMinimumWidth(40);
        excluir->setMinimumHeight(36);
        excluir->setFocusPolicy(Qt::NoFocus);
        // The button keeps its list index by copy, and deleting moves later fractions up: of
        // three, removing index 1 turns index 2 into 1. The repaint right after it gives every row
        // a new button with the right index.
        connect(excluir, &QPushButton::clicked, this, [this, i] {
            m_fracoes.doExcluir(i);
            atualizaLista();
        });
        grdItens->setCellWidget(i, 6, excluir);
    }
    lbValorItem->setText(m_fracoes.TextoValorItem());
    // Selects the last row, which after an insertion makes the remarks box refer to the fraction
    // at the end of the list. An empty list has no row to select.
    if (!itens.empty()) grdItens->selectRow(static_cast<int>(itens.size()) - 1);
}

}  // namespace zunfo::vendas
