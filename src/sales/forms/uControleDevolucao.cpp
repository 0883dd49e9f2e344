/*
 * Takes a user through returning items of a sale in three nested windows: choosing the sale,
 * choosing items and quantities, and deciding between customer credit and cash. Each window
 * reports through Tag, where 1 means confirmed, and its opener copies the results out before the
 * window is destroyed. The rules and the saving belong to TDevolucaoVenda; the windows keep its
 * data and redraw their grids from it, so a grid row number is also an index into the matching
 * list. Constructors throw EAbort when the window may not open, and the openers turn that into "no
 * return". For the point of sale, AbreDevolucaoPDV runs the chain and TRetornoDevolucaoPDV::Aplica
 * adds the outcome to the current sale.
 */
#include "sales/forms/uControleDevolucao.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uClock.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uServicosMenu.h"
#include "sales/forms/uGradesVenda.h"
#include "sales/forms/uPDVFechamento.h"
#include "sales/forms/uVendaFiadoCrediario.h"

#include "ui/uTecladoNumerico.h"
#include "ui/uWidgetParts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;

namespace {

const QString kAtencao = QString::fromUtf8(TDevolucaoVenda::kTitulo);

QLabel* rotulo(QWidget* pai, const QString& texto) { return new QLabel(texto, pai); }

}  // namespace

// ---- closing dialog ----

TfrmControleDevolucaoFechamento::TfrmControleDevolucaoFechamento(QWidget* sender, int aIdCliente, double valor_dev)
    : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmControleDevolucaoFechamento"));
    setWindowTitle(QStringLiteral("Finalizar devolução"));
    resize(560, 380);
    auto* lay = new QGridLayout(pnPrincipal);
    lay->setContentsMargins(12, 12, 12, 12);
    rbCredito = new QRadioButton(QStringLiteral("Crédito ao Cliente"), pnPrincipal);
    rbCredito->setObjectName(QStringLiteral("rbCredito"));
    // Credit is the starting choice. The two radio buttons share a parent, so Qt unchecks one when
    // the other is checked.
    rbCredito->setChecked(true);
    rbCaixa = new QRadioButton(QStringLiteral("Caixa"), pnPrincipal);
    rbCaixa->setObjectName(QStringLiteral("rbCaixa"));
    edCliente = new QLineEdit(pnPrincipal);
    edCliente->setObjectName(QStringLiteral("edCliente"));
    edCliente->setMinimumHeight(36);
    edCliente->setMaximumWidth(120);
    btBuscaCliente = new QToolButton(pnPrincipal);
    btBuscaCliente->setObjectName(QStringLiteral("btBuscaCliente"));
    btBuscaCliente->setText(QStringLiteral("..."));
    btBuscaCliente->setMinimumSize(36, 36);
    lblNomeCliente = new QLabel(pnPrincipal);
    lblNomeCliente->setObjectName(QStringLiteral("lblNomeCliente"));
    lblNomeCliente->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblValor = new QLabel(pnPrincipal);
    lblValor->setObjectName(QStringLiteral("lblValor"));
    lblValor->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; color: #C00000;"));
    memObservacoes = new QPlainTextEdit(pnPrincipal);
    memObservacoes->setObjectName(QStringLiteral("memObservacoes"));

    auto* tipos = new QHBoxLayout;
    tipos->addWidget(rbCredito);
    tipos->addWidget(rbCaixa);
    tipos->addStretch();
    lay->addWidget(rotulo(pnPrincipal, QStringLiteral("Devolver como:")), 0, 0);
    lay->addLayout(tipos, 0, 1);
    lay->addWidget(rotulo(pnPrincipal, QStringLiteral("Cliente:")), 1, 0);
    auto* cliente = new QHBoxLayout;
    cliente->addWidget(edCliente);
    cliente->addWidget(btBuscaCliente);
    cliente->addWidget(lblNomeCliente, 1);
    lay->addLayout(cliente, 1, 1);
    lay->addWidget(rotulo(pnPrincipal, QStringLiteral("Valor:")), 2, 0);
    lay->addWidget(lblValor, 2, 1);
    lay->addWidget(rotulo(pnPrincipal, QStringLiteral("Observações:")), 3, 0, Qt::AlignTop);
    lay->addWidget(memObservacoes, 3, 1);
    lay->setRowStretch(3, 1);

    btConfirma = CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Confirma"), QString());
    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), QString());

    // A sale without a customer arrives with 0 or less and leaves the box empty. BuscaCliente is
    // called by hand because setText does not emit editingFinished.
    if (aIdCliente > 0) {
        edCliente->setText(QString::number(aIdCliente));
        BuscaCliente();
    }
    // The amount is display only; Resultado does not carry it back.
    lblValor->setText(QStringLiteral("R$ ") + TextoDinheiro(valor_dev));
    // Sets the initial state by hand, since the toggled signal is connected after the button was
    // checked.
    habilitaCliente();

    connect(rbCredito, &QRadioButton::toggled, this, [this] { habilitaCliente(); });
    connect(edCliente, &QLineEdit::editingFinished, this, [this] { BuscaCliente(); });
    connect(btBuscaCliente, &QToolButton::clicked, this, [this] {
        // Closing the search without a choice gives no value, and the customer already typed
        // stays.
        const std::optional<int> c = BuscaClienteEmpresa(this);
        if (!c) return;
        edCliente->setText(QString::number(*c));
        BuscaCliente();
    });
    connect(btConfirma, &QPushButton::clicked, this, [this] { btConfirmaClick(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] {
        // Openers test Tag rather than the result of exec, so each way out through a button sets
        // it.
        Tag = 0;
        reject();
    });
}

// The customer matters for credit alone, so both ways of choosing one are switched off for cash.
// The typed text stays and is back in use if credit is chosen again.
void TfrmControleDevolucaoFechamento::habilitaCliente() {
    edCliente->setEnabled(rbCredito->isChecked());
    btBuscaCliente->setEnabled(rbCredito->isChecked());
}

// Turns the typed code into id_cliente and a name. If "12" exists in the logged company,
// id_cliente becomes 12 and the label shows the name; "abc", an empty box or an unknown code gives
// 0 and a blank label. A positive id_cliente therefore means that the customer was found.
void TfrmControleDevolucaoFechamento::BuscaCliente() {
    bool ok = false;
    const int c = edCliente->text().trimmed().toInt(&ok);
    id_cliente = ok ? c : 0;
    // The query runs for positive codes only, and the company condition keeps a customer of
    // another company from matching the same number.
    const QVariant nome = id_cliente > 0 ? Postagem::Valor(QStringLiteral("select cli_002 from clientes where cli_001 = :cli and emp_001 = :emp"),
                                                           {id_cliente, EmpresaLogada()})
                                         : QVariant();
    if (!nome.isValid()) id_cliente = 0;
    lblNomeCliente->setText(nome.toString());
}

bool TfrmControleDevolucaoFechamento::IsCreditoCliente() const { return rbCredito->isChecked(); }
QString TfrmControleDevolucaoFechamento::Observacao() const { return memObservacoes->toPlainText(); }
// For cash the customer is reported as 0 even if one is still typed in the disabled box, so a
// leftover code does not travel with the return.
TFechamentoDevolucao TfrmControleDevolucaoFechamento::Resultado() const {
    return {IsCreditoCliente(), IsCreditoCliente() ? id_cliente : 0, Observacao()};
}

void TfrmControleDevolucaoFechamento::btConfirmaClick() {
    try {
        if (rbCaixa->isChecked()) {
            // Cash needs an open till. When the check throws EAbort the handler below returns, and
            // the dialog stays open with its data.
            TServicosMenu::VerificaCaixaAberto();
        } else {
            // Looks the customer up again from the text at the moment of confirming, so the
            // decision doesn't depend on editingFinished having fired for the latest change.
            BuscaCliente();
            if (id_cliente < 1) {
                TDialog::Warning(kAtencao, QStringLiteral("Cliente não informado!"));
                edCliente->setFocus();
                return;
            }
        }
    } catch (const EAbort&) {
        return;
    }
    Tag = 1;
    accept();
}

// ---- item selector ----

TfrmControleDevolucaoDevolucaoItens::TfrmControleDevolucaoDevolucaoItens(QWidget* sender, int id_venda, int id_usuario_dev)
    : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmControleDevolucaoDevolucaoItens"));
    setWindowTitle(QStringLiteral("Seleção de itens - Devolução"));
    ui::AjustaNaTela(this, QSize(1000, 680));
    // Loads the sale before building the widgets, which read from devolucao. Throwing in the
    // constructor means no window object exists afterwards, so whoever creates it must catch
    // EAbort, as AbreItens does.
    if (!TDevolucaoVenda::Carrega(devolucao, id_venda, id_usuario_dev)) throw EAbort();

    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(12, 12, 12, 12);
    // The sale's number, as the sale list and the receipt show it (never its internal id).
    lblVenda = rotulo(pnPrincipal, QStringLiteral("Itens da venda %1").arg(devolucao.nro_venda));
    lblVenda->setObjectName(QStringLiteral("lblVenda"));
    lay->addWidget(lblVenda);
    grdItens = GradeConsulta(pnPrincipal, QStringLiteral("grdItens"),
                     {QStringLiteral("Item"), QStringLiteral("Produto"), QStringLiteral("Qtde."), QStringLiteral("Disponível"),
                      QStringLiteral("Val. Unit."), QStringLiteral("Desconto"), QStringLiteral("Total"),
                      QStringLiteral("Tamanho"), QStringLiteral("Observação")});
    grdItens->setColumnWidth(0, 60);
    // The product takes what the other columns leave: every column in view, none scrolled off.
    grdItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lay->addWidget(grdItens, 3);
    auto* meio = new QHBoxLayout;
    btSelecionar = new QPushButton(QStringLiteral("Selecionar"), pnPrincipal);
    btSelecionar->setObjectName(QStringLiteral("btSelecionar"));
    btRemover = new QPushButton(QStringLiteral("Remover"), pnPrincipal);
    btRemover->setObjectName(QStringLiteral("btRemover"));
    for (QPushButton* b : {btSelecionar, btRemover}) {
        b->setMinimumHeight(44);
        b->setMinimumWidth(140);
        // In a QDialog, Enter can press an auto-default button. Turning that off keeps Enter from
        // selecting or removing an item by accident.
        b->setAutoDefault(false);
    }
    meio->addWidget(btSelecionar);
    meio->addWidget(btRemover);
    meio->addStretch();
    lay->addLayout(meio);
    lay->addWidget(rotulo(pnPrincipal, QStringLiteral("Itens a devolver")));
    grdDevolucao = GradeConsulta(pnPrincipal, QStringLiteral("grdDevolucao"),
                         {QStringLiteral("Item"), QStringLiteral("Produto"), QStringLiteral("Qtde. Devolução"),
                          QStringLiteral("Total Item")});
    grdDevolucao->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grdDevolucao->setColumnWidth(0, 60);
    grdDevolucao->setColumnWidth(1, 380);
    grdDevolucao->setColumnWidth(2, 160);
    lay->addWidget(grdDevolucao, 2);
    lblTotal = new QLabel(pnPrincipal);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight);
    lblTotal->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold;"));
    lay->addWidget(lblTotal);

    btConfirma = CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Confirma"), QString());
    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), QString());

    // Hook that TDevolucaoVenda::Confirma receives to ask how the return is settled. It gives no
    // value unless the closing dialog ended with Tag 1, so cancelling and closing the window count
    // the same.
    acoes.Fechamento = [this](int aIdCliente, double aValor) -> std::optional<TFechamentoDevolucao> {
        TfrmControleDevolucaoFechamento f(this, aIdCliente, aValor);
        f.exec();
        if (f.Tag != 1) return std::nullopt;
        return f.Resultado();
    };
    // Hook for asking a quantity on the numeric keypad, which starts with the full available
    // amount. A result other than 1 means the user gave up. The typed text is read through a
    // static call after the keypad has closed.
    acoes.Quantidade = [](const TItemVendaDevolucao& i) -> std::optional<double> {
        if (ui::TfrmTecladoNumerico::doExibeTeclado(QStringLiteral("Quantidade a devolver de ") + i.descricao +
                                                        QStringLiteral(" (disponível ") + TextoQuantidade(i.disponivel) +
                                                        QStringLiteral(")"),
                                                    TextoQuantidade(i.disponivel)) != 1)
            return std::nullopt;
        return LeValorDigitado(ui::TfrmTecladoNumerico::doTextoDisplay());
    };
    // Both grids are filled before the itemChanged connection below exists. Later redraws rely on
    // m_atualizando instead.
    mostraItens();
    mostraDevolucao();

    connect(btSelecionar, &QPushButton::clicked, this, [this] { btSelecionarClick(); });
    connect(grdItens, &QTableWidget::cellDoubleClicked, this, [this] { btSelecionarClick(); });
    connect(btRemover, &QPushButton::clicked, this, [this] { btRemoverClick(); });
    connect(btConfirma, &QPushButton::clicked, this, [this] { btConfirmaClick(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    connect(grdDevolucao, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // Ignores the changes made while mostraDevolucao refills the grid; without the flag, each
        // cell it writes in column 2 would start another update and redraw. Only that column, the
        // quantity, is read back from the grid.
        if (m_atualizando || i->column() != 2) return;
        AlteraQuantidade(i->row(), LeValorDigitado(i->text()));
    });
}

// Rows are added in the order of devolucao.itens, and btSelecionarClick uses the row number as the
// index. Sorting or hiding entries in the grid alone would make it return the wrong item.
void TfrmControleDevolucaoDevolucaoItens::mostraItens() {
    grdItens->setRowCount(0);
    for (const TItemVendaDevolucao& i : std::as_const(devolucao.itens)) {
        const int r = grdItens->rowCount();
        grdItens->insertRow(r);
        grdItens->setItem(r, 0, CelulaConsulta(QString::number(i.ite_001), true));
        grdItens->setItem(r, 1, CelulaConsulta(i.descricao));
        grdItens->setItem(r, 2, CelulaConsulta(TextoQuantidade(i.quantidade), true));
        grdItens->setItem(r, 3, CelulaConsulta(TextoQuantidade(i.disponivel), true));
        grdItens->setItem(r, 4, CelulaConsulta(TextoDinheiro(i.valor_unitario), true));
        grdItens->setItem(r, 5, CelulaConsulta(TextoDinheiro(i.desconto), true));
        grdItens->setItem(r, 6, CelulaConsulta(TextoDinheiro(i.valor_total), true));
        grdItens->setItem(r, 7, CelulaConsulta(i.tamanho));
        grdItens->setItem(r, 8, CelulaConsulta(i.observacao));
    }
    // Selecting the first row also makes it current, so "Selecionar" works without a click on the
    // grid first.
    if (grdItens->rowCount() > 0) grdItens->selectRow(0);
}

// Rebuilds the lower grid and the total from devolucao.linhas. It is called after every change to
// the lines, so the screen shows the quantities actually kept rather than the text typed. The flag
// stays on for the whole rebuild and must be cleared at the end, or later edits would be ignored.
void TfrmControleDevolucaoDevolucaoItens::mostraDevolucao() {
    m_atualizando = true;
    // Remembered before the rows are cleared, because clearing loses the current row.
    const int atual = grdDevolucao->currentRow();
    grdDevolucao->setRowCount(0);
    for (const TLinhaDevolucao& l : std::as_const(devolucao.linhas)) {
        const int r = grdDevolucao->rowCount();
        grdDevolucao->insertRow(r);
        grdDevolucao->setItem(r, 0, CelulaConsulta(QString::number(l.id_vendaitem), true));
        grdDevolucao->setItem(r, 1, CelulaConsulta(l.descricao));
        // A plain item keeps Qt's default flags, which include editing, so the quantity can be
        // typed over.
        auto* q = new QTableWidgetItem(TextoQuantidade(l.quantidade_devolucao));
        q->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdDevolucao->setItem(r, 2, q);
        grdDevolucao->setItem(r, 3, CelulaConsulta(TextoDinheiro(l.valor_total()), true));
    }
    if (grdDevolucao->rowCount() > 0)
        grdDevolucao->setCurrentCell(qBound(0, atual, grdDevolucao->rowCount() - 1), 2);
    lblTotal->setText(QStringLiteral("Total: R$ ") + TextoDinheiro(devolucao.total()));
    m_atualizando = false;
}

// Adds the current item of the sale to the lines to return, then settles its quantity. The new
// line is expected at the end of devolucao.linhas, which is why last and removeLast are used on
// it.
void TfrmControleDevolucaoDevolucaoItens::btSelecionarClick() {
    const int r = grdItens->currentRow();
    if (r < 0 || r >= devolucao.itens.size()) return;
    // A copy, so the values used below do not depend on what Seleciona does to devolucao.
    const TItemVendaDevolucao i = devolucao.itens[r];
    // A refusal leaves without asking for a quantity or redrawing.
    if (!TDevolucaoVenda::Seleciona(devolucao, i)) return;
    // More than one unit: the cashier says how many come back instead of taking them all.
    if (i.disponivel > 1 && acoes.Quantidade) {
        // With 3 available the line already exists when the keypad opens. Typing 2 changes that
        // line to 2, while giving up removes it again, so no line is left behind. With 1 or less
        // available the question is skipped and the line stays as Seleciona made it.
        const std::optional<double> q = acoes.Quantidade(i);
        if (!q) {
            devolucao.linhas.removeLast();
            return;
        }
        TDevolucaoVenda::AlteraQuantidade(devolucao.linhas.last(), *q);
    }
    mostraDevolucao();
}

void TfrmControleDevolucaoDevolucaoItens::btRemoverClick() {
    const int r = grdDevolucao->currentRow();
    if (r < 0 || r >= devolucao.linhas.size()) return;
    // Removes the line from the data and lets the redraw update grid and total, so rows and list
    // indexes stay matched.
    devolucao.linhas.removeAt(r);
    mostraDevolucao();
}

// Passes a new quantity to the rule and redraws. If the rule keeps a different value from the one
// typed, the cell goes back to the kept value.
void TfrmControleDevolucaoDevolucaoItens::AlteraQuantidade(int aLinha, double aQuantidade) {
    if (aLinha < 0 || aLinha >= devolucao.linhas.size()) return;
    TDevolucaoVenda::AlteraQuantidade(devolucao.linhas[aLinha], aQuantidade);
    mostraDevolucao();
}

void TfrmControleDevolucaoDevolucaoItens::btConfirmaClick() {
    // Disabled while Confirma runs, because it can open dialogs through acoes and a second click
    // must not start the same return twice. It is enabled again on both outcomes, so a failed
    // attempt can be repeated.
    btConfirma->setEnabled(false);
    bool feita = false;
    try {
        // feita stays false when an exception is thrown. EAbort passes without a message; another
        // Exception is shown. Both then follow the same path as a plain refusal.
        feita = TDevolucaoVenda::Confirma(devolucao, acoes);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    btConfirma->setEnabled(true);
    if (!feita) {
        // Confirma works on devolucao itself, so the grid is redrawn in case the lines are no
        // longer what was on screen. The window stays open.
        mostraDevolucao();
        return;
    }
    // Copied into the window's own fields for AbreItens to read once exec returns.
    valor_devolucao = devolucao.valor_devolucao;
    credito_cliente = devolucao.credito_cliente;
    id_cliente_selecionado = devolucao.id_cliente_selecionado;
    Tag = 1;
    accept();
}

// ---- sale selector ----

TfrmControleDevolucaoConsultaVenda::TfrmControleDevolucaoConsultaVenda(QWidget* sender, bool aModoPDV)
    : ui::TfrmModelo(sender), modo_devolucao_pdv(aModoPDV) {
    // The permission is checked before anything is built, and EAbort stops the window from being
    // created. id_usuario_dev goes into this check and is later handed to the items window as the
    // user of the return.
    if (!TServicosMenu::IsPossuiPermissao(QStringLiteral("b_acesso_devolucao"), QString(), id_usuario_dev)) throw EAbort();
    setObjectName(QStringLiteral("frmControleDevolucaoConsultaVenda"));
    setWindowTitle(QStringLiteral("Seleção de venda - Devolução"));
    ui::AjustaNaTela(this, QSize(1000, 640));
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(12, 12, 12, 12);
    auto* filtros = new QHBoxLayout;
    auto data = [this](const char* nome) {
        auto* d = new QDateEdit(pnPrincipal);
        d->setObjectName(QString::fromLatin1(nome));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumHeight(40);
        return d;
    };
    edDataInicial = data("edDataInicial");
    edDataFinal = data("edDataFinal");
    cbTipoBusca = new QComboBox(pnPrincipal);
    cbTipoBusca->setObjectName(QStringLiteral("cbTipoBusca"));
    // The position in this list is cast to TBuscaDevolucao when filtering, so the order of the
    // entries must follow the order of that enum.
    cbTipoBusca->addItems({QStringLiteral("Cliente"), QStringLiteral("Número da venda"), QStringLiteral("Cupom")});
    cbTipoBusca->setMinimumHeight(40);
    edBusca = new QLineEdit(pnPrincipal);
    edBusca->setObjectName(QStringLiteral("edBusca"));
    edBusca->setMinimumHeight(40);
    btFiltrar = new QPushButton(QStringLiteral("Filtrar"), pnPrincipal);
    btFiltrar->setObjectName(QStringLiteral("btFiltrar"));
    btFiltrar->setMinimumHeight(40);
    // Enter in the search box already filters through returnPressed. As an auto-default button
    // this one could be pressed by the same key and run the search twice.
    btFiltrar->setAutoDefault(false);
    filtros->addWidget(rotulo(pnPrincipal, QStringLiteral("Período:")));
    filtros->addWidget(edDataInicial);
    filtros->addWidget(rotulo(pnPrincipal, QStringLiteral("até")));
    filtros->addWidget(edDataFinal);
    filtros->addWidget(rotulo(pnPrincipal, QStringLiteral("Buscando por:")));
    filtros->addWidget(cbTipoBusca);
    filtros->addWidget(rotulo(pnPrincipal, QStringLiteral("Termo de busca:")));
    filtros->addWidget(edBusca, 1);
    filtros->addWidget(btFiltrar);
    lay->addLayout(filtros);
    grdVendas = GradeConsulta(pnPrincipal, QStringLiteral("grdVendas"),
                      {QStringLiteral("Nro. Venda"), QStringLiteral("Cupom"), QStringLiteral("Data / Hora"),
                       QStringLiteral("Cliente"), QStringLiteral("Valor Venda"), QStringLiteral("Tipo Venda"),
                       QStringLiteral("Responsável")});
    grdVendas->setColumnWidth(2, 150);
    grdVendas->setColumnWidth(3, 260);
    lay->addWidget(grdVendas, 1);

    btConfirma = CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Confirma"), QString());
    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), QString());

    // Default way of opening the items window. The pointer is declared outside the try so the
    // window outlives it and can still be read after exec. A constructor that throws EAbort and a
    // window closed without confirming both give no value, so the caller treats them alike.
    AbreItens = [this](int aIdVenda, int aIdUsuario) -> std::optional<TResultadoItens> {
        std::unique_ptr<TfrmControleDevolucaoDevolucaoItens> f;
        try {
            f = std::make_unique<TfrmControleDevolucaoDevolucaoItens>(this, aIdVenda, aIdUsuario);
        } catch (const EAbort&) {
            return std::nullopt;
        }
        f->exec();
        if (f->Tag != 1) return std::nullopt;
        return TResultadoItens{f->valor_devolucao, f->credito_cliente, f->id_cliente_selecionado};
    };

    const QDate hoje = Clock::Now().date();
    // The period starts on the first day of the current month and ends today: on the 17th it
    // covers the 1st to the 17th. Both ends come from one reading of the clock.
    edDataInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    edDataFinal->setDate(hoje);

    connect(btFiltrar, &QPushButton::clicked, this, [this] { btFiltrarClick(); });
    connect(edBusca, &QLineEdit::returnPressed, this, [this] { btFiltrarClick(); });
    connect(grdVendas, &QTableWidget::cellDoubleClicked, this, [this] { btConfirmaClick(); });
    connect(btConfirma, &QPushButton::clicked, this, [this] { btConfirmaClick(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
}

void TfrmControleDevolucaoConsultaVenda::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // The month's sales are listed as the window opens; "Filtrar" narrows them.
    if (!m_listou) {
        // Set before the search, so showing the window again does not repeat it, even if the first
        // search failed.
        m_listou = true;
        btFiltrarClick();
    }
    edBusca->setFocus();
}

// Searches with the current filters and refills the grid. vendas and the grid are replaced
// together, because btConfirmaClick uses the row number as an index into vendas.
void TfrmControleDevolucaoConsultaVenda::btFiltrarClick() {
    TFiltroDevolucao f;
    f.inicio = edDataInicial->date();
    f.fim = edDataFinal->date();
    // A combo box with nothing selected reports -1; qMax turns that into 0, the first entry.
    f.tipo = static_cast<TBuscaDevolucao>(qMax(0, cbTipoBusca->currentIndex()));
    f.termo = edBusca->text();
    try {
        vendas = TDevolucaoVenda::ListaVendas(f);
    } catch (const Exception& ex) {
        TDialog::Danger(QStringLiteral("ERRO"), ex.message());
        // Leaves before the grid is touched. The assignment to vendas did not happen either, so
        // the earlier list and its rows still match.
        return;
    }
    grdVendas->setRowCount(0);
    for (const TVendaDevolucao& v : std::as_const(vendas)) {
        const int r = grdVendas->rowCount();
        grdVendas->insertRow(r);
        grdVendas->setItem(r, 0, CelulaConsulta(QString::number(v.nro_venda), true));
        // A sale without a coupon number gets a blank cell.
        grdVendas->setItem(r, 1, CelulaConsulta(v.numero_cupom.isNull() ? QString() : v.numero_cupom.toString(), true));
        grdVendas->setItem(r, 2, CelulaConsulta(v.data.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
        grdVendas->setItem(r, 3, CelulaConsulta(v.cliente));
        grdVendas->setItem(r, 4, CelulaConsulta(TextoDinheiro(v.valor), true));
        grdVendas->setItem(r, 5, CelulaConsulta(v.tipo_venda));
        grdVendas->setItem(r, 6, CelulaConsulta(v.responsavel));
    }
    if (grdVendas->rowCount() > 0) grdVendas->selectRow(0);
}

void TfrmControleDevolucaoConsultaVenda::btConfirmaClick() {
    const int r = grdVendas->currentRow();
    // Covers an empty result as well as a missing current row, so the index used below is within
    // vendas.
    if (vendas.isEmpty() || r < 0 || r >= vendas.size()) {
        TDialog::Warning(kAtencao, QStringLiteral("Nenhuma venda foi informada!"));
        return;
    }
    const std::optional<TResultadoItens> feita = AbreItens(vendas[r].id_venda, id_usuario_dev);
    // Nothing was returned, so the list, the stored results and Tag stay as they were.
    if (!feita) return;
    // Lists the sales again after a return. This replaces vendas, so r must not be used from here
    // on.
    btFiltrarClick();
    // Only a return settled as credit has an amount to pass on. A return of 50.00 gives 50.00 here
    // as credit, and 0 when it was paid back in cash.
    valor_devolucao_cliente = feita->credito_cliente ? feita->valor_devolucao : 0;
    id_cliente_devolucao = feita->id_cliente_selecionado;
    Tag = 1;
    // Opened from the point of sale, the window closes after one return and hands it back.
    // Otherwise it stays open for further returns, each overwriting the amount and customer of the
    // one before.
    if (modo_devolucao_pdv) accept();
}

// Adds a finished return to the sale in progress and does nothing if none was finished. The credit
// accumulates: 10.00 already there plus 25.50 makes 35.50, and being above zero cents it sets
// aPossuiDevolucao. A return in cash adds 0, and the flag is not cleared here.
void TRetornoDevolucaoPDV::Aplica(double& aCredito, bool& aPossuiDevolucao, int& aIdClienteVenda, bool aEmEdicao) const {
    if (!concluida) return;
    aCredito = RoundMoney(aCredito + valor_devolucao_cliente);
    if (MoneyCents(aCredito) > 0) aPossuiDevolucao = true;
    // The customer of the return is taken over only while the sale is being edited and has no
    // customer yet, so one already chosen is not replaced.
    if (aEmEdicao && aIdClienteVenda < 1 && id_cliente_devolucao > 0) aIdClienteVenda = id_cliente_devolucao;
}

// Runs the whole return for the point of sale and blocks until the window closes. If EAbort
// refuses the window, r goes back as it was constructed. Otherwise Tag decides whether a return
// was finished, and the values are copied before f deletes the window.
TRetornoDevolucaoPDV AbreDevolucaoPDV(QWidget* aDono) {
    TRetornoDevolucaoPDV r;
    std::unique_ptr<TfrmControleDevolucaoConsultaVenda> f;
    try {
        f = std::make_unique<TfrmControleDevolucaoConsultaVenda>(aDono, true);
    } catch (const EAbort&) {
        return r;
    }
    f->exec();
    r.concluida = f->Tag == 1;
    r.valor_devolucao_cliente = f->valor_devolucao_cliente;
    r.id_cliente_devolucao = f->id_cliente_devolucao;
    return r;
}

}  // namespace zunfo::vendas
