/*
 * Fills a grid of closed sales from the filters and acts on them. The search result is kept in
 * vendas, and grdVendas is rebuilt from it in the same order, so a row number is also an index
 * into the list; the current sale, the tick boxes and the detail tabs depend on that. Handlers
 * pass the current sale or the whole list to TReimpressaoCupom, show an Exception in a dialog, and
 * search again when cancelling or issuing returns true. m_atualizando is raised while code changes
 * the tick boxes, so that their signals are not taken for the user's clicks.
 */
#include "sales/forms/uReimpressaoCupomForm.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uFuncoesDB.h"
#include "fiscal/nfce/forms/uTelasNFCe.h"
#include "sales/forms/uCPF.h"
#include "sales/forms/uGradesVenda.h"
#include "sales/forms/uPDVFechamento.h"
#include "sales/uFechamentoVenda.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QCheckBox>
#include "ui/uWidgetParts.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;

namespace {


// Auto-default is off because a QDialog may click such a button when Enter is pressed in a field.
// edCodVenda already searches on Enter, so btPesquisar could otherwise run the same search a
// second time.
QPushButton* botaoBarra(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(48);
    b->setMinimumWidth(150);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Widgets come first, then what the mode shows, then the initial dates and totals; the signals of
// the grid, the filters and the select-all box are connected last, so none of that setup starts a
// query. No search runs here: the list stays empty until btPesquisarClick.
TfrmReimpressaoCupom::TfrmReimpressaoCupom(QWidget* sender, const QString& Modo) : ui::TfrmModelo(sender), FModo(Modo) {
    setObjectName(QStringLiteral("frmReimpressaoCupom"));
    setWindowTitle(TReimpressaoCupom::Caption(Modo));
    ui::AjustaNaTela(this, QSize(1200, 720));
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(10, 10, 10, 10);

    auto* filtros = new QGridLayout;
    auto data = [this](const char* nome) {
        auto* d = new QDateTimeEdit(pnPrincipal);
        d->setObjectName(QString::fromLatin1(nome));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        d->setMinimumHeight(40);
        return d;
    };
    dtInicial = data("dtInicial");
    dtFinal = data("dtFinal");
    cbSituacao = new QComboBox(pnPrincipal);
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    // The order must match TSituacaoConsole, because btPesquisarClick casts the chosen index
    // straight to that enum: "Canceladas" is sent as value 2.
    cbSituacao->addItems({QStringLiteral("Todas"), QStringLiteral("Emitidas"), QStringLiteral("Canceladas")});
    cbTipoVenda = new QComboBox(pnPrincipal);
    cbTipoVenda->setObjectName(QStringLiteral("cbTipoVenda"));
    // The caption is for display and the channel code travels as item data: choosing "Delivery"
    // puts "D" in the filter's canal. Entries can therefore be reordered or renamed without
    // touching the search.
    for (const auto& [texto, canal] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Todos", ""}, {"Mesa", "M"}, {"Delivery", "D"}, {"Balcão", "B"}, {"Comanda", "C"}, {"PDV", "P"}})
        cbTipoVenda->addItem(QString::fromUtf8(texto), QString::fromLatin1(canal));
    edCodVenda = new QLineEdit(pnPrincipal);
    edCodVenda->setObjectName(QStringLiteral("edCodVenda"));
    // Accepts digits or nothing at all. The length is not limited, and the code goes to the filter
    // as text, so no integer conversion happens in this form.
    edCodVenda->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edCodVenda));
    for (QWidget* w : std::initializer_list<QWidget*>{cbSituacao, cbTipoVenda, edCodVenda}) w->setMinimumHeight(40);
    btPesquisar = botaoBarra(pnPrincipal, "btPesquisar", QStringLiteral("Pesquisar"));
    int col = 0;
    // Puts the label in row 0 and its field below it in row 1, then moves to the next column, so
    // the order of the calls is the order on screen.
    auto campo = [&](const QString& rotulo, QWidget* w) {
        filtros->addWidget(new QLabel(rotulo, pnPrincipal), 0, col);
        filtros->addWidget(w, 1, col++);
    };
    campo(QStringLiteral("Data inicial"), dtInicial);
    campo(QStringLiteral("Data final"), dtFinal);
    campo(QStringLiteral("Situação"), cbSituacao);
    campo(QStringLiteral("Tipo de Venda"), cbTipoVenda);
    campo(QStringLiteral("Cód. Venda"), edCodVenda);
    // Five fields have been placed by now, so col is 5: the button takes column 5, and column 6
    // absorbs the spare width, keeping the filters to the left.
    filtros->addWidget(btPesquisar, 1, col);
    filtros->setColumnStretch(col + 1, 1);
    lay->addLayout(filtros);

    // mostraVendas fills these columns by number, so a change of order has to be made there too.
    // Column 0 has no title because it holds the tick box, and the itemChanged handler looks for
    // that column number.
    grdVendas = GradeConsulta(pnPrincipal, QStringLiteral("grdVendas"),
                      {QString(), QStringLiteral("Tipo"), QStringLiteral("Cód. Venda"), QStringLiteral("Nº do Pedido"),
                       QStringLiteral("Dt. Emissão"), QStringLiteral("H. Emissão"), QStringLiteral("Valor"),
                       QStringLiteral("CPF / CNPJ do Cliente")});
    grdVendas->setColumnWidth(0, 36);
    grdVendas->setColumnWidth(1, 170);
    grdVendas->setColumnWidth(4, 110);
    // Of the height left over, the sales list gets three parts and the detail tabs below get two.
    lay->addWidget(grdVendas, 3);

    auto* rodape = new QHBoxLayout;
    ckSelecionarTodos = new QCheckBox(QStringLiteral("Selecionar Todos Registros"), pnPrincipal);
    ckSelecionarTodos->setObjectName(QStringLiteral("ckSelecionarTodos"));
    lblSelecionado = new QLabel(pnPrincipal);
    lblSelecionado->setObjectName(QStringLiteral("lblSelecionado"));
    lblSelecionado->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblLegenda = new QLabel(QStringLiteral("Venda cancelada"), pnPrincipal);
    lblLegenda->setObjectName(QStringLiteral("lblLegenda"));
    // Takes the same colour that mostraVendas paints on cancelled rows, so the legend follows if
    // the grid style changes.
    lblLegenda->setStyleSheet(QStringLiteral("background: %1; padding: 4px 10px;").arg(ui::EstiloGrade::FundoVermelho().name()));
    lblRodape = new QLabel(pnPrincipal);
    lblRodape->setObjectName(QStringLiteral("lblRodape"));
    lblRodape->setStyleSheet(QStringLiteral("font-weight: bold;"));
    rodape->addWidget(ckSelecionarTodos);
    rodape->addWidget(lblSelecionado);
    rodape->addStretch();
    rodape->addWidget(lblLegenda);
    rodape->addWidget(lblRodape);
    lay->addLayout(rodape);

    pgDetalhes = new QTabWidget(pnPrincipal);
    pgDetalhes->setObjectName(QStringLiteral("pgDetalhes"));
    // The thirteen titles must stay in the order of the value list built in mostraDetalhes, which
    // writes cell k under title k.
    grdItens = GradeConsulta(pgDetalhes, QStringLiteral("grdItens"),
                     {QStringLiteral("Item"), QStringLiteral("Cód. Prod."), QStringLiteral("Qtde"), QStringLiteral("Val. Unitário"),
                      QStringLiteral("Acréscimo"), QStringLiteral("Val. Total"), QStringLiteral("Descrição"),
                      QStringLiteral("Hora Pedido"), QStringLiteral("Observações"), QStringLiteral("Responsável Pedido"),
                      QStringLiteral("Responsável Cancel."), QStringLiteral("Hora Cancel."), QStringLiteral("Status")});
    grdOpcionais = GradeConsulta(pgDetalhes, QStringLiteral("grdOpcionais"),
                         {QStringLiteral("Produto"), QStringLiteral("Opcional"), QStringLiteral("Qtde"), QStringLiteral("Valor"),
                          QStringLiteral("Total")});
    grdPagamentos = GradeConsulta(pgDetalhes, QStringLiteral("grdPagamentos"), {QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor Pago")});
    grdPagamentos->setColumnWidth(0, 300);
    pgDetalhes->addTab(grdItens, QStringLiteral("ITENS DA VENDA"));
    pgDetalhes->addTab(grdOpcionais, QStringLiteral("ITENS OPCIONAIS"));
    pgDetalhes->addTab(grdPagamentos, QStringLiteral("FORMAS DE PAGAMENTO"));
    lay->addWidget(pgDetalhes, 2);

    btSair = CriaBotao(QStringLiteral("btSair"), QStringLiteral("Sair"), QString());
    btGerarNFe = CriaBotao(QStringLiteral("btGerarNFe"), QStringLiteral("Gerar NF-e"), QString());
    btGerarNFCe = CriaBotao(QStringLiteral("btGerarNFCe"), QStringLiteral("Gerar NFC-e"), QString());
    btImprimir = CriaBotao(QStringLiteral("btImprimir"), QStringLiteral("Imprimir"), QString());
    btCancelarVenda = CriaBotao(QStringLiteral("btCancelarVenda"), QStringLiteral("Cancelar Venda"), QString());
    // Opened by btGerarNFCe. The first action issues for the current row; the others call the same
    // batch method and differ in the TLoteNFCe value alone, so a new kind of batch needs an entry
    // here and a rule in TReimpressaoCupom.
    pmNFCe = new QMenu(this);
    pmNFCe->setObjectName(QStringLiteral("pmNFCe"));
    pmNFCe->addAction(QStringLiteral("Apenas a Venda Selecionada"), this, [this] { GeraNFCeVenda(); });
    pmNFCe->addAction(QStringLiteral("Todas as Vendas Marcadas"), this, [this] { GeraNFCeLote(TLoteNFCe::Marcadas); });
    pmNFCe->addAction(QStringLiteral("Todas as Vendas da Grade"), this, [this] { GeraNFCeLote(TLoteNFCe::Grade); });
    pmNFCe->addAction(QStringLiteral("Todas as Vendas com Forma de Pagamento Fiscal"), this,
                      [this] { GeraNFCeLote(TLoteNFCe::FormaFiscal); });
    pmNFCe->addAction(QStringLiteral("Todas as Vendas com CPF ou CNPJ"), this, [this] { GeraNFCeLote(TLoteNFCe::ComCPF); });

    // Cancelling and reprinting exclude each other: the cancel button shows in one case, the print
    // and NF-e buttons in the other. The NFC-e button has a rule of its own, IsExibeNFCe.
    const bool cancela = TReimpressaoCupom::IsModoCancelamento(Modo);
    btCancelarVenda->setVisible(cancela);
    btImprimir->setVisible(!cancela);
    btGerarNFCe->setVisible(TReimpressaoCupom::IsExibeNFCe(Modo));
    btGerarNFe->setVisible(!cancela);
    // No sale is current yet. mostraDetalhes decides again whenever the current sale changes.
    btGerarNFe->setEnabled(false);

    // The date is read once, so both ends fall on the same day even if midnight passes in between.
    // The range runs from 00:00:00 to 23:59:59 of today.
    const QDate hoje = Clock::Now().date();
    dtInicial->setDateTime(QDateTime(hoje, QTime(0, 0)));
    dtFinal->setDateTime(QDateTime(hoje, QTime(23, 59, 59)));
    mostraTotais();

    Emissor = EmissorNFCe();
    // The callback holds this form as the owner of the CPF prompt, so a copy of acoes must not be
    // called after the form is destroyed.
    acoes.InformaCPF = [this](int aVenda, const QString& aDocumento) { return InformaCPFVenda(this, aVenda, aDocumento); };
    acoes.MensagemStatus = [](const QString& m) { TfrmStatusEnvioNFCe::MensagemStatus(QStringLiteral("NFC-e"), m); };

    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
    connect(edCodVenda, &QLineEdit::returnPressed, this, [this] { btPesquisarClick(); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { btImprimirClick(); });
    connect(btCancelarVenda, &QPushButton::clicked, this, [this] { btCancelarVendaClick(); });
    // popup expects screen coordinates, so the button's lower left corner is mapped to global
    // before the menu opens right under it.
    connect(btGerarNFCe, &QPushButton::clicked, this,
            [this] { pmNFCe->popup(btGerarNFCe->mapToGlobal(QPoint(0, btGerarNFCe->height()))); });
    connect(btGerarNFe, &QPushButton::clicked, this, [this] { btGerarNFeClick(); });
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    // Fires on a change of cell, not just of row, so moving sideways along a sale also reads its
    // details again.
    connect(grdVendas, &QTableWidget::currentCellChanged, this, [this] { mostraDetalhes(); });
    connect(grdVendas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // itemChanged reports any change to an item, its background included. The flag drops
        // changes made by code, and the column test drops cells that have no tick box.
        if (m_atualizando || i->column() != 0) return;
        MarcaLinha(i->row(), i->checkState() == Qt::Checked);
    });
    connect(ckSelecionarTodos, &QCheckBox::toggled, this, [this](bool b) {
        // btPesquisarClick unticks this box by code; without the test that would run
        // SelecionarTodos on the list just loaded.
        if (!m_atualizando) SelecionarTodos(b);
    });
}

// Clamps the grid row to the list: with five sales, row -1 (nothing current) gives the first one
// and row 7 would give the last. The empty test must come first, as the upper bound would be -1.
// The pointer goes into vendas, so it must not be kept across a search, which replaces the list.
const TVendaConsole* TfrmReimpressaoCupom::VendaAtual() const {
    const int r = grdVendas->currentRow();
    if (vendas.isEmpty()) return nullptr;
    return &vendas[qBound(0, r, int(vendas.size()) - 1)];
}

void TfrmReimpressaoCupom::btPesquisarClick() {
    TFiltroConsole f;
    f.inicio = dtInicial->dateTime();
    f.fim = dtFinal->dateTime();
    // A combo box without a choice reports -1, which is raised to 0, the "Todas" entry.
    f.situacao = static_cast<TSituacaoConsole>(qMax(0, cbSituacao->currentIndex()));
    f.canal = cbTipoVenda->currentData().toString();
    f.codigo = edCodVenda->text();
    try {
        vendas = TReimpressaoCupom::Pesquisa(f);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        // A failed search leaves an empty list, so the grid does not go on showing sales that
        // belong to the previous filters.
        vendas.clear();
    }
    // The marked total and the select-all box describe the list just replaced, so both start again
    // before the new one is drawn.
    total_marcado = 0;
    m_atualizando = true;
    ckSelecionarTodos->setChecked(false);
    m_atualizando = false;
    mostraVendas();
}

// Rebuilds the grid so that row r shows vendas[r]. The flag has to stay up through the loop:
// painting a cancelled sale changes its column 0 item, which would otherwise reach MarcaLinha as
// if the user had clicked it.
void TfrmReimpressaoCupom::mostraVendas() {
    m_atualizando = true;
    // Read before the rows are removed, because clearing the grid loses the current row. It is
    // restored below within the new size: row 9 with four sales left becomes row 3.
    const int atual = grdVendas->currentRow();
    grdVendas->setRowCount(0);
    for (const TVendaConsole& v : std::as_const(vendas)) {
        const int r = grdVendas->rowCount();
        grdVendas->insertRow(r);
        auto* marca = new QTableWidgetItem;
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // The tick comes from the list, not from the old grid, so redrawing does not lose marks
        // that are held in vendas.
        marca->setCheckState(v.selecionado ? Qt::Checked : Qt::Unchecked);
        grdVendas->setItem(r, 0, marca);
        grdVendas->setItem(r, 1, CelulaConsulta(v.tipo_venda));
        grdVendas->setItem(r, 2, CelulaConsulta(QString::number(v.id_venda), true));
        grdVendas->setItem(r, 3, CelulaConsulta(QString::number(v.pedido), true));
        grdVendas->setItem(r, 4, CelulaConsulta(v.data_emissao.toString(QStringLiteral("dd/MM/yyyy"))));
        grdVendas->setItem(r, 5, CelulaConsulta(v.hora_emissao.toString(QStringLiteral("HH:mm"))));
        grdVendas->setItem(r, 6, CelulaConsulta(FormataValor(v.valor), true));
        grdVendas->setItem(r, 7, CelulaConsulta(v.cpf_cliente));
        // Must follow the setItem calls above, since item() returns null for a cell that has no
        // item yet.
        if (v.venda_cancelada)
            for (int c = 0; c < grdVendas->columnCount(); ++c) grdVendas->item(r, c)->setBackground(ui::EstiloGrade::FundoVermelho());
    }
    m_atualizando = false;
    if (!vendas.isEmpty()) grdVendas->setCurrentCell(qBound(0, atual, int(vendas.size()) - 1), 1);
    // Called directly as well, because an empty list sets no current cell, and the details and the
    // NF-e button must still be cleared.
    mostraDetalhes();
    mostraTotais();
}

// The footer adds up the sales listed, cancelled ones included, while the marked amount is not
// recomputed here: it is the running total_marcado handed to Marca and MarcaTodos.
void TfrmReimpressaoCupom::mostraTotais() {
    double soma = 0;
    for (const TVendaConsole& v : std::as_const(vendas)) soma += v.valor;
    lblRodape->setText(QStringLiteral("Total: %1   Registros: %2").arg(FormataValor(soma)).arg(vendas.size()));
    lblSelecionado->setText(QStringLiteral("Selecionado: ") + FormataValor(total_marcado));
}

// Empties the three grids before anything can return or fail, so rows of the previous sale never
// stay under another one. Items, options and payments are then read in that order; an exception in
// one leaves the later tabs empty.
void TfrmReimpressaoCupom::mostraDetalhes() {
    grdItens->setRowCount(0);
    grdOpcionais->setRowCount(0);
    grdPagamentos->setRowCount(0);
    const TVendaConsole* v = VendaAtual();
    // Runs before the null test so that the button is also updated when the list is empty;
    // IsPreencheNFe then receives a null pointer.
    btGerarNFe->setEnabled(TReimpressaoCupom::IsPreencheNFe(v));
    if (!v) return;
    try {
        for (const TItemConsole& i : TReimpressaoCupom::Itens(v->id_venda)) {
            const int r = grdItens->rowCount();
            grdItens->insertRow(r);
            const QStringList c{QString::number(i.item), QString::number(i.produto), TextoQuantidade(i.quantidade), FormataValor(i.unitario),
                                FormataValor(i.acrescimo), FormataValor(i.total), i.descricao, i.hora_pedido, i.observacoes,
                                i.responsavel, i.responsavel_cancelamento, i.hora_cancelamento, QString::number(i.status)};
            for (int k = 0; k < c.size(); ++k) {
                // The flag covers columns 0 to 5, item number to total value, which hold numbers;
                // from the description on, cells are created without it.
                grdItens->setItem(r, k, CelulaConsulta(c[k], k <= 5));
                // An item with status 2 gets the same red as a cancelled sale, cell by cell once
                // each one exists.
                if (i.status == 2) grdItens->item(r, k)->setBackground(ui::EstiloGrade::FundoVermelho());
            }
        }
        for (const TOpcionalConsole& o : TReimpressaoCupom::Opcionais(v->id_venda)) {
            const int r = grdOpcionais->rowCount();
            grdOpcionais->insertRow(r);
            const QStringList c{o.produto, o.opcional, TextoQuantidade(o.quantidade), FormataValor(o.valor), FormataValor(o.total)};
            // Product and option names are columns 0 and 1; quantity, value and total start at
            // column 2 and get the numeric flag.
            for (int k = 0; k < c.size(); ++k) grdOpcionais->setItem(r, k, CelulaConsulta(c[k], k >= 2));
        }
        for (const TPagamentoConsole& p : TReimpressaoCupom::Pagamentos(v->id_venda)) {
            const int r = grdPagamentos->rowCount();
            grdPagamentos->insertRow(r);
            grdPagamentos->setItem(r, 0, CelulaConsulta(p.forma));
            grdPagamentos->setItem(r, 1, CelulaConsulta(FormataValor(p.valor), true));
        }
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// aLinha is used as an index into vendas, which holds because the grid follows the list's order.
// The box already shows its new state, so just the labels are refreshed.
void TfrmReimpressaoCupom::MarcaLinha(int aLinha, bool aMarcado) {
    TReimpressaoCupom::Marca(vendas, aLinha, aMarcado, total_marcado);
    mostraTotais();
}

// Marks the list first and then copies each sale's own selecionado to its box, not aMarcado, so
// the grid shows what MarcaTodos settled for that sale.
void TfrmReimpressaoCupom::SelecionarTodos(bool aMarcado) {
    TReimpressaoCupom::MarcaTodos(vendas, aMarcado, total_marcado);
    // Without the flag, each setCheckState would come back through itemChanged and mark the same
    // sale again in Marca.
    m_atualizando = true;
    for (int r = 0; r < vendas.size() && r < grdVendas->rowCount(); ++r)
        grdVendas->item(r, 0)->setCheckState(vendas[r].selecionado ? Qt::Checked : Qt::Unchecked);
    m_atualizando = false;
    mostraTotais();
}

void TfrmReimpressaoCupom::btImprimirClick() {
    try {
        TReimpressaoCupom::Imprime(VendaAtual(), acoes);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmReimpressaoCupom::btCancelarVendaClick() {
    // Disabled while the cancellation runs, so a second click cannot start another one for the
    // same sale; it is enabled again after a refusal, an abort or a reported error.
    btCancelarVenda->setEnabled(false);
    try {
        if (TReimpressaoCupom::CancelaVenda(VendaAtual(), acoes)) btPesquisarClick();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    btCancelarVenda->setEnabled(true);
}

// A true answer triggers a new search, which replaces vendas and resets the marked total, so ticks
// set before issuing should not be counted on afterwards.
void TfrmReimpressaoCupom::GeraNFCeVenda() {
    try {
        if (TReimpressaoCupom::GeraNFCe(VendaAtual(), Emissor, acoes)) btPesquisarClick();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// Works on the list from the last search. Filters edited since then have no effect on the batch
// until btPesquisarClick runs again.
void TfrmReimpressaoCupom::GeraNFCeLote(TLoteNFCe aLote) {
    try {
        if (TReimpressaoCupom::GeraNFCeLote(vendas, aLote, Emissor, acoes)) btPesquisarClick();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmReimpressaoCupom::btGerarNFeClick() {
    try {
        // Hands over the current sale with this form as the second argument; the list is not
        // searched again afterwards.
        TReimpressaoCupom::PreencheNFe(VendaAtual(), this);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace zunfo::vendas
