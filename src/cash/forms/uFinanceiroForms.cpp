/*
 * Builds the finance dialogs in code: customers' credit accounts and their settlement, the yearly
 * income statement, cash flow, summary balance, two charts, a month calendar of credits and
 * expenses, and the customer account report. The dialog constructors create and connect the
 * widgets; the handlers read the filter fields, run a query function and copy its result into
 * grids, charts or labels. Several dialogs keep the last result in a member, and printing or
 * exporting works from that copy without a new query, so the result has to be generated first.
 * Errors raised in handlers go through one wrapper that turns them into a message.
 */
#include "cash/forms/uFinanceiroForms.h"

#include "cash/forms/uContasPagarForms.h"
#include "cash/forms/uVisualizacaoCaixa.h"
#include "cash/uImpressaoCaixa.h"
#include "cash/uRelatorioContaCliente.h"
#include "cash/uRelatoriosFinanceiro.h"
#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/uFuncoesDB.h"
#include "core/uPaths.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "ui/uBuscaRegistro.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QMenu>
#include <QPieSeries>
#include <QPieSlice>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace zunfo::caixa {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

namespace {

// Runs f and ends an Exception in a dialog headed by titulo, so nothing of that type leaves a Qt
// slot. The steps of f after the throw are skipped, but what it had already changed stays, and the
// caller carries on as if f had returned. Exceptions of other types still pass through.
template <class F>
void comErro(F&& f, const QString& titulo = QStringLiteral("ERRO")) {
    // Handlers are tried in order, so EAbort has its own clause ahead of the general one: an abort
    // ends the operation without a message.
    try {
        f();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(titulo, e.message());
    }
}

// A read-only cell. Clearing the editable flag on the item itself matters in grids whose edit
// triggers stay on, such as the payment grid, where a single column accepts typing. The item
// belongs to nobody until setItem hands it to a table.
QTableWidgetItem* item(const QString& t, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* i = new QTableWidgetItem(t);
    i->setTextAlignment(a);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}
// The cell keeps only the formatted text, not the number. Sums are therefore taken from the source
// list or from a value stored under a user role, never read back from such a cell.
QTableWidgetItem* valor(double v) { return item(FormataValor(v), Qt::AlignRight | Qt::AlignVCenter); }
// An invalid date, as for an account not yet paid, gives an empty cell.
QString textoData(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString moeda(double v) { return QStringLiteral("R$ ") + FormataValor(v); }

// The display format is fixed here, so the field reads day/month/year whatever the locale of the
// machine. The field is owned by pai.
QDateEdit* campoData(QWidget* pai, const char* nome, const QDate& d) {
    auto* e = new QDateEdit(d, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setMinimumHeight(32);
    return e;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(36);
    return b;
}

// The font is replaced only when a size or bold is asked for; with px 0 and negrito false the
// label keeps the one it inherits. With px 0 and negrito true only the weight changes.
QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto = QString(), int px = 0, bool negrito = false) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    if (px > 0 || negrito) {
        QFont f = l->font();
        if (px > 0) f.setPixelSize(px);
        f.setBold(negrito);
        l->setFont(f);
    }
    return l;
}

// The range keeps the year between 2000 and 3000, so the callers can build a QDate from it without
// checking. It starts at the current year of this machine.
QSpinBox* campoAno(QWidget* pai) {
    auto* s = new QSpinBox(pai);
    s->setObjectName(QStringLiteral("edtAno"));
    s->setRange(2000, 3000);
    s->setValue(QDate::currentDate().year());
    s->setMinimumHeight(32);
    return s;
}

// The date buttons' period into the two fields.
void aplicaPeriodo(TPeriodoFinanceiro p, QDateEdit* inicio, QDateEdit* fim) {
    // Both dates are worked out from today's date on this machine. Only the fields change: the
    // query still waits for the screen's own button.
    QDate i, f;
    PeriodoFinanceiro(p, QDate::currentDate(), i, f);
    inicio->setDate(i);
    fim->setDate(f);
}

// A chart as a picture in the report engine's preview.
void imprimeGrafico(QChartView* v, const QString& titulo) {
    // The picture is taken from the widget as it stands on screen, so it has the size of the view
    // and shows the options, labels and hidden bars chosen at that moment.
    const QPixmap p = v->grab();
    QByteArray png;
    // The buffer writes straight into png, so png has to live longer than the buffer, and the
    // buffer must be open for writing before save is called.
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    p.save(&b, "PNG");
    IniciaRecursosFinanceiro();
    Relatorio::TRelatorio r;
    r.Carregar(QStringLiteral("financeiro/repGrafico.xml"));
    r.SetVariavel(QStringLiteral("sTituloRep"), titulo);
    r.SetVariavel(QStringLiteral("imagem"), png);
    r.Preparar();
    EnviaRelatorio(r, true, QString());
}

}  // namespace

// ================================================================ receivables control

TfrmControleContasReceberFiado::TfrmControleContasReceberFiado(QWidget* sender) : ui::TfrmModelo(sender) {
    // Without a permitted user the constructor throws, so the dialog never comes to exist and the
    // code that creates it has to expect EAbort. The third argument is the member that Pagamento
    // later hands to the payment dialog as the user.
    if (!TServicosMenu::IsPossuiPermissao(QStringLiteral("b_acesso_cpagar_creceber"), QString(), id_usuario_contas_pagar))
        throw EAbort();
    setObjectName(QStringLiteral("frmControleContasReceberFiado"));
    setWindowTitle(QStringLiteral("Contas a Receber - Fiado"));
    AjustaTamanho(this, 1300, 740);
    InstalaVisualizacaoCaixa();
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->addWidget(rotulo(pnPrincipal, "lbTitulo", QStringLiteral("CONTAS A RECEBER - FIADO"), 22, true));

    auto* gf = new QGridLayout;
    edtNomeCliente = new QLineEdit(pnPrincipal);
    edtNomeCliente->setObjectName(QStringLiteral("edtNomeCliente"));
    edtNomeCliente->setMinimumHeight(32);
    cbSituacaoConta = new QComboBox(pnPrincipal);
    cbSituacaoConta->setObjectName(QStringLiteral("cbSituacaoConta"));
    // The order is part of the logic: Filtro() casts the index straight to TSituacaoContaFiado, so
    // a new entry has to match the enumeration.
    cbSituacaoConta->addItems({QStringLiteral("Todos"), QStringLiteral("Pendente"), QStringLiteral("Pago"),
                               QStringLiteral("Cancelado")});
    cbTipoData = new QComboBox(pnPrincipal);
    cbTipoData->setObjectName(QStringLiteral("cbTipoData"));
    // As above, the index is cast to TTipoDataFiado. Index 0 also means that no period applies,
    // and it disables the two date fields.
    cbTipoData->addItems({QStringLiteral("Todas as Vendas"), QStringLiteral("Data da Venda"),
                          QStringLiteral("Data do Vencimento"), QStringLiteral("Data do Pagamento")});
    const QDate hoje = QDate::currentDate();
    // The period starts on the first day of the current month and ends today: opened on 17 May, it
    // runs from 1 May to 17 May.
    edtData1 = campoData(pnPrincipal, "edtData1", QDate(hoje.year(), hoje.month(), 1));
    edtData2 = campoData(pnPrincipal, "edtData2", hoje);
    btnFiltrar = botao(pnPrincipal, "btnFiltrar", QStringLiteral("Filtrar"));
    gf->addWidget(new QLabel(QStringLiteral("Nome do Cliente"), pnPrincipal), 0, 0);
    gf->addWidget(edtNomeCliente, 0, 1, 1, 3);
    gf->addWidget(new QLabel(QStringLiteral("Situação da Conta"), pnPrincipal), 0, 4);
    gf->addWidget(cbSituacaoConta, 0, 5);
    gf->addWidget(new QLabel(QStringLiteral("Tipo de Data"), pnPrincipal), 1, 0);
    gf->addWidget(cbTipoData, 1, 1);
    gf->addWidget(edtData1, 1, 2);
    gf->addWidget(edtData2, 1, 3);
    gf->addWidget(btnFiltrar, 1, 5);
    lay->addLayout(gf);

    auto* corpo = new QHBoxLayout;
    grdClientes = CriaGrade(pnPrincipal, "grdClientes",
                            {QStringLiteral("Código"), QStringLiteral("Cliente"), QStringLiteral("Limite"),
                             QStringLiteral("Saldo Devedor"), QStringLiteral("Situação")});
    grdClientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The current row decides whose accounts are listed, so one customer at a time can be
    // selected.
    grdClientes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdClientes->setContextMenuPolicy(Qt::CustomContextMenu);
    grdClientes->verticalHeader()->hide();
    for (int c = 0; c < 5; ++c) grdClientes->setColumnWidth(c, QList<int>{52, 170, 72, 90, 80}[c]);
    corpo->addWidget(grdClientes, 3);
    auto* direita = new QVBoxLayout;
    grdContas = CriaGrade(pnPrincipal, "grdContas",
                          {QStringLiteral("[X]"), QStringLiteral("Data Venda"), QStringLiteral("Cupom"),
                           QStringLiteral("Valor venda"), QStringLiteral("Valor Conta"), QStringLiteral("Pago"),
                           QStringLiteral("Status"), QStringLiteral("Tipo"), QStringLiteral("Data Pagamento"),
                           QStringLiteral("Vencimento")});
    grdContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Selecting a row here only shows its items. The accounts to pay or print are chosen by the
    // ticks in column 0, which do not depend on the selection.
    grdContas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdContas->setColumnWidth(0, 36);
    grdContas->verticalHeader()->hide();
    direita->addWidget(grdContas, 3);
    direita->addWidget(rotulo(pnPrincipal, "lbItensVenda", QStringLiteral("ITENS DA VENDA"), 0, true));
    grdItens = CriaGrade(pnPrincipal, "grdItens",
                         {QStringLiteral("Item"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                          QStringLiteral("Qtde"), QStringLiteral("Val. Unitário"), QStringLiteral("Acréscimo"),
                          QStringLiteral("Val. Total"), QStringLiteral("Observações"), QStringLiteral("Hora Pedido"),
                          QStringLiteral("Responsável")});
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->verticalHeader()->hide();
    grdItens->setColumnWidth(0, 44);
    grdItens->setColumnWidth(2, 220);
    direita->addWidget(grdItens, 2);
    corpo->addLayout(direita, 5);
    lay->addLayout(corpo, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(rotulo(pnPrincipal, "lbTituloPendente", QStringLiteral("Pendente"), 16, true));
    lbPendente = rotulo(pnPrincipal, "lbPendente", moeda(0), 18, true);
    rodape->addWidget(lbPendente);
    lay->addLayout(rodape);

    btnImpressao = CriaBotao(QStringLiteral("btnImpressao"), QStringLiteral("Impressão"), QString());
    btnRelatorio = CriaBotao(QStringLiteral("btnRelatorio"), QStringLiteral("Relatório de Pagamentos"), QString());
    btnExcluirParcela = CriaBotao(QStringLiteral("btnExcluirParcela"), QStringLiteral("Excluir Parcela"), QString());
    btnPagamento = CriaBotao(QStringLiteral("btnPagamento"), QStringLiteral("Pagamento"), QString());
    btnSelecionarTodos =
        CriaBotao(QStringLiteral("btnSelecionarTodos"), QStringLiteral("Selecionar Todos Registros"), QString());
    // The button does not take ownership of a menu given to setMenu, so the menu gets the button
    // as its parent to be destroyed with it.
    auto* menu = new QMenu(btnImpressao);
    const QStringList relatorios{QStringLiteral("Relatório de Consumo"), QStringLiteral("Valores Resumidos"),
                                 QStringLiteral("Consumo Geral (Período Data Venda)"),
                                 QStringLiteral("Consumo por Cliente (Período Data Venda)")};
    // The position plus one is the report kind, as kind 0 belongs to the payments button. The
    // third entry has i = 2 and asks for kind 3, the fourth asks for kind 4, so reordering the
    // list changes what is printed.
    for (int i = 0; i < relatorios.size(); ++i)
        menu->addAction(relatorios[i], this, [this, i] { comErro([this, i] { doImprimeRelatorio(i + 1); }); });
    btnImpressao->setMenu(menu);

    // Type 0 searches without a period, so the dates are greyed out for it and enabled for the
    // other types.
    const auto tipoData = [this] {
        const bool datas = cbTipoData->currentIndex() != 0;
        edtData1->setEnabled(datas);
        edtData2->setEnabled(datas);
    };
    // The signal comes only when the index changes, so the first state of the date fields has to
    // be set by hand.
    tipoData();
    connect(cbTipoData, &QComboBox::currentIndexChanged, this, tipoData);
    const auto filtra = [this] {
        comErro([this] { doFiltrarClientes(); }, QStringLiteral("**ERRO**"));
    };
    connect(btnFiltrar, &QPushButton::clicked, this, filtra);
    connect(edtNomeCliente, &QLineEdit::returnPressed, this, filtra);
    // The signal also comes when just the column changes and while the grid is being refilled. The
    // flag stops a query for rows being loaded, r is -1 when the grid is emptied, and the
    // comparison with m_clienteCarregado avoids reading the same customer's accounts again, which
    // would also clear the ticks.
    connect(grdClientes, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (!m_carregando && r >= 0 && ClienteAtual() != m_clienteCarregado)
            comErro([this] { doFiltrarContas(); }, QStringLiteral("**ERRO**"));
    });
    // The first entry works on the current customer, the second on the rows in the grid. The
    // position of the signal is relative to the viewport, not to the table with its header, hence
    // the viewport in mapToGlobal.
    connect(grdClientes, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Recalcular Saldo Devedor - Cliente Selecionado"), this,
                    [this] { comErro([this] { RecalcularSelecionado(); }); });
        m.addAction(QStringLiteral("Recalcular Saldo Devedor - Todos os Clientes da Grade"), this,
                    [this] { comErro([this] { RecalcularTodos(); }); });
        m.exec(grdClientes->viewport()->mapToGlobal(p));
    });
    // The tick cells are not user-checkable, so the view never toggles them itself and a click in
    // column 0 is turned into a call to Marca. Were they checkable, the view and this handler
    // would both toggle the same click.
    connect(grdContas, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (c == 0) Marca(r, grdContas->item(r, 0)->checkState() != Qt::Checked);
    });
    // This runs during a refill too, as it does not look at m_carregando. mostraItens therefore
    // has to cope with no current row and with a row whose cells are not there yet.
    connect(grdContas, &QTableWidget::currentCellChanged, this, [this] { comErro([this] { mostraItens(); }); });
    connect(btnSelecionarTodos, &QPushButton::clicked, this, [this] { comErro([this] { SelecionarTodos(); }); });
    connect(btnPagamento, &QPushButton::clicked, this, [this] { comErro([this] { Pagamento(); }); });
    connect(btnExcluirParcela, &QPushButton::clicked, this, [this] { comErro([this] { ExcluirParcela(); }); });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] { comErro([this] { doImprimeRelatorio(0); }); });
}

// The right to delete is read from the session each time the dialog is shown, so the button
// follows the user of that moment rather than the one at construction.
void TfrmControleContasReceberFiado::showEvent(QShowEvent* e) {
    btnExcluirParcela->setEnabled(DadosSessao().bExcluirContasReceber);
    ui::TfrmModelo::showEvent(e);
}

// AvancaComEnter returns true when it has moved the focus, and the key then stops here. Other
// keys, such as Esc, go on to the base dialog.
void TfrmControleContasReceberFiado::keyPressEvent(QKeyEvent* e) {
    if (!AvancaComEnter(this, e)) ui::TfrmModelo::keyPressEvent(e);
}

// Turns the combo positions into the enumerations by a plain cast. The dates are copied even when
// type 0 has disabled their fields, and the customer's name is not part of the filter: the callers
// pass it separately.
TFiltroContasFiado TfrmControleContasReceberFiado::Filtro() const {
    TFiltroContasFiado f;
    f.Situacao = static_cast<TSituacaoContaFiado>(cbSituacaoConta->currentIndex());
    f.TipoData = static_cast<TTipoDataFiado>(cbTipoData->currentIndex());
    f.Data1 = edtData1->date();
    f.Data2 = edtData2->date();
    return f;
}

// The code is read back from the text of column 0, so that column has to remain a bare number. 0
// stands for no customer, and the callers test for it.
int TfrmControleContasReceberFiado::ClienteAtual() const {
    const int r = grdClientes->currentRow();
    return r >= 0 && grdClientes->item(r, 0) ? grdClientes->item(r, 0)->text().toInt() : 0;
}

// Refills the customers by name and then the accounts of the current one. Payment, deletion and
// recalculation end here when they have changed something, because the balances in this grid
// change with them.
void TfrmControleContasReceberFiado::doFiltrarClientes() {
    // Read before the grid is emptied, so that the same customer can be made current again
    // afterwards.
    const int atual = ClienteAtual();
    TQuery q;
    doFiltrarClientesFiado(q, edtNomeCliente->text());
    // While the flag is set, the changes of current row caused by emptying and filling do not
    // start a query for accounts.
    m_carregando = true;
    grdClientes->setRowCount(0);
    int linha = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const int r = grdClientes->rowCount();
        grdClientes->insertRow(r);
        const int id = q.FieldByName(QStringLiteral("cli_001")).AsInteger();
        // If the customer was on row 4 and now comes on row 2, linha becomes 2. If the customer is
        // no longer listed it stays 0, and the first row becomes current.
        if (id == atual) linha = r;
        grdClientes->setItem(r, 0, item(QString::number(id), Qt::AlignRight | Qt::AlignVCenter));
        grdClientes->setItem(r, 1, item(q.FieldByName(QStringLiteral("cli_002")).AsString()));
        grdClientes->setItem(r, 2, valor(q.FieldByName(QStringLiteral("limite_credito")).AsFloat()));
        grdClientes->setItem(r, 3, valor(q.FieldByName(QStringLiteral("saldo_atual")).AsFloat()));
        const int sit = q.FieldByName(QStringLiteral("situacao")).AsInteger();
        auto* s = item(TextoSituacaoClienteFiado(sit));
        // Situation 1 is shown in red, 2 in green and every other value in dark grey.
        s->setForeground(sit == 1 ? QColor(0xC0, 0x1F, 0x1F) : sit == 2 ? QColor(0x1E, 0x8C, 0x3A) : QColor(0x40, 0x40, 0x40));
        grdClientes->setItem(r, 4, s);
    }
    if (grdClientes->rowCount() > 0) grdClientes->setCurrentCell(linha, 1);
    m_carregando = false;
    // The row signal was held back during the refill, so the accounts are loaded explicitly. This
    // also runs for an empty grid, which clears the accounts and items of the previous customer.
    doFiltrarContas();
}

// Loads the accounts of the current customer under the current filter. With customer 0 no query is
// run and the grid is simply emptied. The ticks do not survive: the rows are built anew, so the
// selected total goes back to zero.
void TfrmControleContasReceberFiado::doFiltrarContas() {
    const int cliente = ClienteAtual();
    // Noted before the query, so that moving between columns of the same customer row does not
    // load the accounts once more.
    m_clienteCarregado = cliente;
    TQuery q;
    if (cliente != 0) doFiltrarContasFiado(q, cliente, Filtro());
    m_carregando = true;
    grdContas->setRowCount(0);
    if (cliente != 0) {
        for (q.First(); !q.Eof(); q.Next()) {
            const int r = grdContas->rowCount();
            grdContas->insertRow(r);
            auto* tick = item(QString());
            tick->setCheckState(Qt::Unchecked);
            // Setting a state makes the box appear, while removing this flag keeps the view from
            // changing it. Ticks then change only through Marca or SelecionarTodos, which also
            // update the total.
            tick->setFlags(tick->flags() & ~Qt::ItemIsUserCheckable);
            // The tick cell carries what the other methods need from the row: the account's id
            // under UserRole, the sale's id under UserRole + 1 and the open amount under UserRole
            // + 2. An account of 120 with 50 paid stores 70.
            tick->setData(Qt::UserRole, q.FieldByName(QStringLiteral("id_creceber")).AsInteger());
            tick->setData(Qt::UserRole + 1, q.FieldByName(QStringLiteral("id_venda")).AsInteger());
            tick->setData(Qt::UserRole + 2,
                          q.FieldByName(QStringLiteral("valor")).AsFloat() - q.FieldByName(QStringLiteral("valor_pago")).AsFloat());
            grdContas->setItem(r, 0, tick);
            grdContas->setItem(r, 1, item(textoData(q.FieldByName(QStringLiteral("data")).AsDateTime())));
            grdContas->setItem(r, 2, item(q.FieldByName(QStringLiteral("numero_cupom")).AsString(), Qt::AlignRight | Qt::AlignVCenter));
            grdContas->setItem(r, 3, valor(q.FieldByName(QStringLiteral("valor_nota")).AsFloat()));
            grdContas->setItem(r, 4, valor(q.FieldByName(QStringLiteral("valor")).AsFloat()));
            grdContas->setItem(r, 5, valor(q.FieldByName(QStringLiteral("valor_pago")).AsFloat()));
            const int sit = q.FieldByName(QStringLiteral("id_situacao")).AsInteger();
            auto* st = item(q.FieldByName(QStringLiteral("status")).AsString());
            // Situation 7 is shown in green, 2 in grey and every other value in red.
            st->setForeground(sit == 7 ? QColor(0x1E, 0x8C, 0x3A) : sit == 2 ? QColor(0x80, 0x80, 0x80) : QColor(0xC0, 0x1F, 0x1F));
            grdContas->setItem(r, 6, st);
            grdContas->setItem(r, 7, item(q.FieldByName(QStringLiteral("tipo_venda")).AsString()));
            grdContas->setItem(r, 8, item(textoData(q.FieldByName(QStringLiteral("data_pagamento")).AsDateTime())));
            grdContas->setItem(r, 9, item(textoData(q.FieldByName(QStringLiteral("data_vencimento")).AsDateTime())));
        }
    }
    // Makes the first account current, on column 1 rather than on the tick, so that its items can
    // be shown below.
    if (grdContas->rowCount() > 0) grdContas->setCurrentCell(0, 1);
    m_carregando = false;
    doAtualizaLabelSelecinado(0);
    mostraItens();
}

// Shows the items of the sale behind the current account. The grid is emptied first, so without a
// current account nothing of the previous sale remains.
void TfrmControleContasReceberFiado::mostraItens() {
    grdItens->setRowCount(0);
    const int r = grdContas->currentRow();
    // The signal can arrive with row -1 after the grid is emptied, or for a freshly inserted row
    // that still has no cell in column 0.
    if (r < 0 || !grdContas->item(r, 0)) return;
    TQuery q;
    doItensVendaFiado(q, grdContas->item(r, 0)->data(Qt::UserRole + 1).toInt());
    for (q.First(); !q.Eof(); q.Next()) {
        const int l = grdItens->rowCount();
        grdItens->insertRow(l);
        // The fields are read by position, so columns 0 to 9 of the query have to follow the
        // grid's headings. Positions 3 to 6 are numbers and the others are shown as text.
        grdItens->setItem(l, 0, item(q.Fields(0).AsString()));
        grdItens->setItem(l, 1, item(q.Fields(1).AsString()));
        grdItens->setItem(l, 2, item(q.Fields(2).AsString()));
        grdItens->setItem(l, 3, valor(q.Fields(3).AsFloat()));
        grdItens->setItem(l, 4, valor(q.Fields(4).AsFloat()));
        grdItens->setItem(l, 5, valor(q.Fields(5).AsFloat()));
        grdItens->setItem(l, 6, valor(q.Fields(6).AsFloat()));
        grdItens->setItem(l, 7, item(q.Fields(7).AsString()));
        grdItens->setItem(l, 8, item(q.Fields(8).AsString()));
        grdItens->setItem(l, 9, item(q.Fields(9).AsString()));
    }
}

// The one place that changes the selected total, so the member and the label always agree.
void TfrmControleContasReceberFiado::doAtualizaLabelSelecinado(double aValor) {
    fTotalSelecionado = aValor;
    lbPendente->setText(moeda(aValor));
}

// Sets one tick and adds up all ticked rows again instead of adding or subtracting the one that
// changed, so rounding errors do not build up. With open amounts of 70 and 30 ticked the total is
// 100, and unticking the second gives 70.
void TfrmControleContasReceberFiado::Marca(int linha, bool marcado) {
    QTableWidgetItem* t = grdContas->item(linha, 0);
    // A row outside the grid has no cell, and the call then does nothing.
    if (!t) return;
    t->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    double soma = 0;
    for (int r = 0; r < grdContas->rowCount(); ++r)
        if (grdContas->item(r, 0)->checkState() == Qt::Checked) soma += grdContas->item(r, 0)->data(Qt::UserRole + 2).toDouble();
    doAtualizaLabelSelecinado(soma);
}

// Works as a switch: it unticks the rows only if all of them are ticked, otherwise it ticks them
// all. With two of three rows ticked, the third is ticked as well. An empty grid counts as not all
// ticked and leaves a total of 0.
void TfrmControleContasReceberFiado::SelecionarTodos() {
    bool todos = grdContas->rowCount() > 0;
    for (int r = 0; r < grdContas->rowCount(); ++r) todos = todos && grdContas->item(r, 0)->checkState() == Qt::Checked;
    // The lambda holds references to local variables, so it has to be finished before this method
    // returns.
    TDialogMessage::ShowWaitMessage(QStringLiteral("Processando registros ..."), [&] {
        double soma = 0;
        for (int r = 0; r < grdContas->rowCount(); ++r) {
            grdContas->item(r, 0)->setCheckState(todos ? Qt::Unchecked : Qt::Checked);
            // The sum runs over all rows in both directions, and it is used only when they have
            // just been ticked; unticking sets the total to 0.
            soma += grdContas->item(r, 0)->data(Qt::UserRole + 2).toDouble();
        }
        doAtualizaLabelSelecinado(todos ? 0 : soma);
    });
}

// Returns the ids of the ticked accounts in grid order. As a side effect it rebuilds FIdVendas
// with the matching sales, each one preceded by a separator: sales 12 and 15 give ", 12, 15".
QList<int> TfrmControleContasReceberFiado::RegistrosSelecionados() {
    QList<int> r;
    FIdVendas.clear();
    for (int l = 0; l < grdContas->rowCount(); ++l)
        if (grdContas->item(l, 0)->checkState() == Qt::Checked) {
            r << grdContas->item(l, 0)->data(Qt::UserRole).toInt();
            FIdVendas += QStringLiteral(", ") + grdContas->item(l, 0)->data(Qt::UserRole + 1).toString();
        }
    return r;
}

// Settles the ticked accounts. The check returns nothing that is tested here, so a refusal has to
// come as an exception, which the button's wrapper shows before any payment dialog is opened.
void TfrmControleContasReceberFiado::Pagamento() {
    const QList<int> sel = RegistrosSelecionados();
    doVerificaRecebimentoFiado(grdContas->rowCount(), sel);
    TfrmContasReceberFiadoPagamento p(this, id_usuario_contas_pagar, sel);
    // Set between construction and exec, because the dialog prints this name on the receipt when
    // it is confirmed.
    p.NomeCliente = grdClientes->currentRow() >= 0 ? grdClientes->item(grdClientes->currentRow(), 1)->text() : QString();
    p.exec();
    // Tag is 1 once the receipt of money has been recorded. The customers are then reloaded along
    // with the accounts, as the balance changes too; after a cancel the ticks are left alone.
    if (p.Tag == 1) doFiltrarClientes();
}

// Deletes the account of the current row, whatever is ticked. The lists are reloaded only if the
// deletion reports success.
void TfrmControleContasReceberFiado::ExcluirParcela() {
    const int r = grdContas->currentRow();
    if (r < 0) return;
    if (doExcluirContaFiado(grdContas->item(r, 0)->data(Qt::UserRole).toInt())) doFiltrarClientes();
}

// With no current customer it does nothing; otherwise the lists are read again only when the
// recalculation returns true.
void TfrmControleContasReceberFiado::RecalcularSelecionado() {
    if (ClienteAtual() == 0) return;
    if (doRecalcularSaldoClienteFiado(ClienteAtual())) doFiltrarClientes();
}

// Takes the customers as listed, so the name filter last applied decides who is recalculated. The
// codes are gathered before anything runs, as the reload afterwards rebuilds the grid.
void TfrmControleContasReceberFiado::RecalcularTodos() {
    QList<int> clientes;
    for (int r = 0; r < grdClientes->rowCount(); ++r) clientes << grdClientes->item(r, 0)->text().toInt();
    if (doRecalcularSaldoClientesFiado(clientes)) doFiltrarClientes();
}

// Prepares one of five reports by kind and opens its preview. Kind 0 uses the name typed in the
// filter, while kinds 1 and 2 use the current customer's name and the ticked accounts.
void TfrmControleContasReceberFiado::doImprimeRelatorio(int aTipo) {
    Relatorio::TRelatorio r;
    const QString nome =
        grdClientes->currentRow() >= 0 ? grdClientes->item(grdClientes->currentRow(), 1)->text() : QString();
    switch (aTipo) {
    case 0: PreparaRelatorioPagamentosFiado(r, edtNomeCliente->text(), Filtro()); break;
    case 1: PreparaRelatorioConsumoFiado(r, nome, grdContas->rowCount(), RegistrosSelecionados()); break;
    case 2: PreparaValoresResumidosFiado(r, nome, grdContas->rowCount(), RegistrosSelecionados()); break;
    default:
        // Kinds 3 and 4 share this branch and differ in the flag, which is true only for 4. Both
        // take the dates from the fields whatever the date type says, and customer 0 goes along
        // when the grid is empty.
        PreparaConsumoPeriodoFiado(r, aTipo == 4, grdClientes->rowCount() > 0 ? ClienteAtual() : 0, edtData1->date(),
                                   edtData2->date());
    }
    EnviaRelatorio(r, true, QString());
}

// ================================================================ payment

TfrmContasReceberFiadoPagamento::TfrmContasReceberFiadoPagamento(QWidget* sender, int id_usuario_pagamento,
                                                                 const QList<int>& ItensSelecionados)
    : ui::TfrmModelo(sender), FIdUsuario(id_usuario_pagamento) {
    setObjectName(QStringLiteral("frmContasReceberFiadoPagamento"));
    setWindowTitle(QStringLiteral("Contas a Receber - Fiado - Pagamento"));
    AjustaTamanho(this, 1000, 620);
    // The accounts are read again by id instead of being copied from the calling screen. Grid row
    // r stands for m_contas[r], and Confirma depends on that, so the rows must not be sorted or
    // removed.
    m_contas = DoCarregaListaSelecionada(ItensSelecionados);
    m_formas = DoCarregaFormasPagamento();
    auto* lay = new QVBoxLayout(pnPrincipal);
    grdContas = CriaGrade(pnPrincipal, "grdContas",
                          {QStringLiteral("Venda"), QStringLiteral("Tipo"), QStringLiteral("Vencimento"),
                           QStringLiteral("Observação"), QStringLiteral("Valor Conta"), QStringLiteral("Desconto"),
                           QStringLiteral("Acréscimo"), QStringLiteral("Já Pago"), QStringLiteral("Pagamento")});
    grdContas->setColumnWidth(3, 200);
    grdContas->verticalHeader()->hide();
    for (const TContaFiadoPagamento& c : m_contas) {
        const int r = grdContas->rowCount();
        grdContas->insertRow(r);
        grdContas->setItem(r, 0, item(QString::number(c.IdVenda), Qt::AlignRight | Qt::AlignVCenter));
        grdContas->setItem(r, 1, item(c.TipoVenda));
        grdContas->setItem(r, 2, item(textoData(c.DataVencimento)));
        auto* obs = new QTableWidgetItem(c.Observacao);  // the one editable cell
        grdContas->setItem(r, 3, obs);
        grdContas->setItem(r, 4, valor(c.Valor));
        grdContas->setItem(r, 5, valor(c.Desconto));
        grdContas->setItem(r, 6, valor(c.Acrescimo));
        grdContas->setItem(r, 7, valor(c.ValorPagoDb));
        grdContas->setItem(r, 8, valor(c.ValorPago));
    }
    lay->addWidget(grdContas, 1);
    // Despite its name, ValorPago is the amount offered for payment now and is summed under "Em
    // aberto"; what was paid before is ValorPagoDb, under "Já Pago".
    double v = 0, d = 0, a = 0, p = 0, db = 0;
    for (const TContaFiadoPagamento& c : m_contas) {
        v += c.Valor;
        d += c.Desconto;
        a += c.Acrescimo;
        p += c.ValorPago;
        db += c.ValorPagoDb;
    }
    lbTotais = rotulo(pnPrincipal, "lbTotais",
                      QStringLiteral("Valor Conta: %1   Desconto: %2   Acréscimo: %3   Em aberto: %4   Já Pago: %5")
                          .arg(FormataValor(v), FormataValor(d), FormataValor(a), FormataValor(p), FormataValor(db)),
                      0, true);
    lbTotais->setAlignment(Qt::AlignRight);
    lay->addWidget(lbTotais);
    lbNota = rotulo(pnPrincipal, "lbNota",
                    QStringLiteral("* Para múltiplos pagamentos, a quitação inicia sempre pela venda mais antiga."));
    lay->addWidget(lbNota);
    auto* gf = new QGridLayout;
    cbFormaPagamento = new QComboBox(pnPrincipal);
    cbFormaPagamento->setObjectName(QStringLiteral("cbFormaPagamento"));
    // The id travels as the entry's data and Confirma reads it from there, so the order of the
    // entries does not matter.
    for (const TFormaPagamentoFiado& f : m_formas) cbFormaPagamento->addItem(f.Nome, f.Id);
    cbFormaPagamento->setMinimumHeight(34);
    cbDestino = new QComboBox(pnPrincipal);
    cbDestino->setObjectName(QStringLiteral("cbDestino"));
    cbDestino->addItem(QStringLiteral("Caixa"));
    cbDestino->setMinimumHeight(34);
    edtValor = CriaCampoValor(pnPrincipal, "edtValor");
    QFont fv = edtValor->font();
    fv.setPixelSize(20);
    fv.setBold(true);
    edtValor->setFont(fv);
    mmObservacoes = new QPlainTextEdit(pnPrincipal);
    mmObservacoes->setObjectName(QStringLiteral("mmObservacoes"));
    mmObservacoes->setMaximumHeight(70);
    gf->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), pnPrincipal), 0, 0);
    gf->addWidget(cbFormaPagamento, 1, 0);
    gf->addWidget(new QLabel(QStringLiteral("Destino"), pnPrincipal), 0, 1);
    gf->addWidget(cbDestino, 1, 1);
    gf->addWidget(new QLabel(QStringLiteral("Valor"), pnPrincipal), 0, 2);
    gf->addWidget(edtValor, 1, 2);
    gf->addWidget(new QLabel(QStringLiteral("Observações"), pnPrincipal), 2, 0);
    gf->addWidget(mmObservacoes, 3, 0, 1, 3);
    lay->addLayout(gf);
    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), QString());
    btnConfirma = CriaBotao(QStringLiteral("btnConfirma"), QStringLiteral("Confirma"), QString());
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The button is disabled during the operation so that a second click cannot record the same
    // payment twice. The wrapper returns normally after an error too, which makes sure the button
    // is enabled again for another try.
    connect(btnConfirma, &QPushButton::clicked, this, [this] {
        btnConfirma->setEnabled(false);
        comErro([this] { Confirma(); });
        btnConfirma->setEnabled(true);
    });
    // Connected only after the grid has been filled, or filling it would trigger it cell by cell.
    // From then on it answers the edit of an observation: it proposes the open total if the amount
    // is zero and moves on to the amount.
    connect(grdContas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) {
        if (edtValor->value() <= 0) edtValor->setValue(total_pago());
        edtValor->setFocus();
    });
    // The full open amount is proposed; the user can lower it to pay only a part.
    edtValor->setValue(total_pago());
    edtValor->setFocus();
}

// Enter moves through the fields instead of reaching the base dialog, which gets the key only when
// no move took place.
void TfrmContasReceberFiadoPagamento::keyPressEvent(QKeyEvent* e) {
    if (!AvancaComEnter(this, e)) ui::TfrmModelo::keyPressEvent(e);
}

// The full value of the accounts, including what has already been paid on them. The receipt shows
// it as its total.
double TfrmContasReceberFiadoPagamento::total_valor() const {
    double s = 0;
    for (const TContaFiadoPagamento& c : m_contas) s += c.Valor;
    return s;
}

// Adds up what is still to be paid on the accounts, not what has been paid. It feeds the proposed
// amount.
double TfrmContasReceberFiadoPagamento::total_pago() const {
    double s = 0;
    for (const TContaFiadoPagamento& c : m_contas) s += c.ValorPago;
    return s;
}

// Records the payment, then prints the receipt, then closes. The order matters: an error while
// recording leaves the dialog open with Tag unchanged, and one while printing no longer affects
// the payment.
void TfrmContasReceberFiadoPagamento::Confirma() {
    // The observations are written into a copy, so a failed attempt leaves m_contas as it was
    // loaded.
    QList<TContaFiadoPagamento> contas = m_contas;
    for (int r = 0; r < contas.size(); ++r) contas[r].Observacao = grdContas->item(r, 3)->text();
    TRecebimentoFiado rec;
    rec.Valor = edtValor->value();
    rec.FormaPagamento = cbFormaPagamento->currentData().toInt();
    rec.Observacao = mmObservacoes->toPlainText();
    rec.Usuario = FIdUsuario;
    // An exception here skips all that follows and is shown by the button's wrapper. The sales
    // returned are the ones named on the receipt.
    FIdVendas = doConfirmaRecebimentoFiado(contas, rec);
    // Set as soon as the payment is recorded and ahead of the receipt, so the calling screen
    // reloads even if printing fails.
    Tag = 1;
    // The receipt has a wrapper of its own: a failure in the report is shown, and the dialog still
    // closes as confirmed. Without it the error would keep the dialog open and invite a second
    // payment.
    comErro([&] {
        TComprovanteFiado d;
        d.NomeCliente = NomeCliente;
        d.IdVendas = FIdVendas;
        d.ValorPago = rec.Valor;
        // With accounts of 100 and 50 and a payment of 60, the receipt carries a total of 150 and
        // a paid amount of 60.
        d.Total = total_valor();
        d.FormaPagamento = cbFormaPagamento->currentText();
        d.Observacao = rec.Observacao;
        d.DataPagamento = DataHoraServidor().date();
        Relatorio::TRelatorio r;
        PreparaComprovantePagamento(r, d);
        EnviaRelatorio(r, true, QString());
    });
    accept();
}

// ================================================================ income statement

void TModeloDRE::Define(const TDRE& d, bool exibe) {
    // Replacing the data between the two reset calls makes attached views drop what they remember
    // of the old rows, whose number may differ. The percentage option passes the model's own data
    // back in, just to change m_percentual and have the cells drawn again.
    beginResetModel();
    m_dre = d;
    m_percentual = exibe;
    endResetModel();
}

// The table is flat, so a valid parent has no rows below it.
int TModeloDRE::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : int(m_dre.Linhas.size()); }

// Column 0 holds the description, 1 to 12 the months and 13 the total. Month values sit one
// position lower in Valores: column 3 reads Valores[2].
QVariant TModeloDRE::data(const QModelIndex& i, int role) const {
    if (!i.isValid() || i.row() >= m_dre.Linhas.size()) return {};
    const TLinhaDRE& l = m_dre.Linhas[i.row()];
    const int c = i.column();
    const bool lucro = l.Tipo == TTipoLinhaDRE::Lucro;
    switch (role) {
    case Qt::DisplayRole: return TextoCelulaDRE(m_dre, i.row(), c, m_percentual);
    case Qt::EditRole:  // the number behind the cell
        // The description, title rows and blank rows have no number behind them.
        if (c == 0 || l.Tipo == TTipoLinhaDRE::Titulo || l.Tipo == TTipoLinhaDRE::Vazia) return {};
        return c == 13 ? l.Total : l.Valores[c - 1];
    case Qt::TextAlignmentRole:
        return c == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole: {
        QFont f;
        // Titles are bold throughout, total and profit rows from column 1 on, and column 13 in
        // every row.
        if (l.Tipo == TTipoLinhaDRE::Titulo || (c > 0 && (l.Tipo == TTipoLinhaDRE::Total || lucro)) || c == 13)
            f.setBold(true);
        if (lucro && c > 0) f.setPointSize(12);
        return f;
    }
    case Qt::ForegroundRole:
        // White goes with the filled backgrounds chosen below, so the two conditions have to cover
        // the same cells.
        if (c == 13 || (lucro && c > 0)) return QColor(Qt::white);
        if (l.Tipo == TTipoLinhaDRE::Total && c > 0) return QColor(0x35, 0x53, 0x6A);
        return {};
    case Qt::BackgroundRole:
        // Tested before column 13, so the total of a profit row is green or red rather than blue.
        // The sign is judged by the displayed text: a minus anywhere in it gives red, so changing
        // how TextoCelulaDRE writes negative values changes the colour as well.
        if (lucro && c > 0)
            return TextoCelulaDRE(m_dre, i.row(), c, m_percentual).contains(QLatin1Char('-')) ? QColor(0xF3, 0x23, 0x0C)
                                                                                              : QColor(0x27, 0xAE, 0x60);
        if (c == 13) return QColor(0x35, 0x53, 0x6A);
        return {};
    // Gives the profit rows a height of 30. It takes effect because the vertical header sizes its
    // rows to their contents; with a fixed row height it would be ignored.
    case Qt::SizeHintRole: return lucro ? QSize(0, 30) : QVariant();
    default: return {};
    }
}

// value() returns an empty text for a column beyond the list, so an unexpected section gets a
// blank heading.
QVariant TModeloDRE::headerData(int s, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole) return CabecalhoDRE().value(s);
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole) return Qt::AlignCenter;
    return {};
}

// The screen leaves all figures to the model: the controls only choose a filter, and showEvent
// fills the table the first time.
TfrmRelatorioDRE::TfrmRelatorioDRE(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmRelatorioDRE"));
    setWindowTitle(QStringLiteral("DRE - Demonstrativo de Resultado do Exercício"));
    setWindowState(windowState() | Qt::WindowMaximized);
    AjustaTamanho(this, 1366, 768);
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* topo = new QHBoxLayout;
    edtAno = campoAno(pnPrincipal);
    ckConsideraTaxa = new QCheckBox(QStringLiteral("Considerar no Total de Vendas 10% e Taxas de Entrega"), pnPrincipal);
    ckConsideraTaxa->setObjectName(QStringLiteral("ckConsideraTaxa"));
    ckExibePorcentagem = new QCheckBox(QStringLiteral("Exibir Porcentagem nas Células"), pnPrincipal);
    ckExibePorcentagem->setObjectName(QStringLiteral("ckExibePorcentagem"));
    ckExibePorcentagem->setChecked(true);
    cbDataBase = new QComboBox(pnPrincipal);
    cbDataBase->setObjectName(QStringLiteral("cbDataBase"));
    // Filtro() goes by position: index 1 is the due date, and anything else counts as the launch
    // date.
    cbDataBase->addItems({QStringLiteral("Data do Lançamento"), QStringLiteral("Data de Vencimento")});
    cbDataBase->setMinimumHeight(32);
    topo->addWidget(new QLabel(QStringLiteral("Informe o Ano"), pnPrincipal));
    topo->addWidget(edtAno);
    topo->addSpacing(12);
    topo->addWidget(new QLabel(QStringLiteral("Data base Títulos à Pagar"), pnPrincipal));
    topo->addWidget(cbDataBase);
    topo->addStretch();
    lay->addLayout(topo);
    // The options on a line of their own, so the screen fits 1024 pixels.
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(ckConsideraTaxa);
    opcoes->addSpacing(12);
    opcoes->addWidget(ckExibePorcentagem);
    opcoes->addStretch();
    lay->addLayout(opcoes);
    lbObservacao = rotulo(pnPrincipal, "lbObservacao",
                          QStringLiteral("** Totalizadores não consideram a taxa de serviço cobrada nos pedidos do iFood."));
    lay->addWidget(lbObservacao);
    grdDRE = new QTableView(pnPrincipal);
    grdDRE->setObjectName(QStringLiteral("grdDRE"));
    // The view does not own a model given to setModel, so the grid is made its parent and destroys
    // it.
    Modelo = new TModeloDRE(grdDRE);
    grdDRE->setModel(Modelo);
    grdDRE->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDRE->setStyleSheet(QStringLiteral("QTableView::item:selected { background: yellow; color: black; }"));
    grdDRE->horizontalHeader()->setFixedHeight(30);
    grdDRE->verticalHeader()->hide();
    grdDRE->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lay->addWidget(grdDRE, 1);
    btnGerarExcel = CriaBotao(QStringLiteral("btnGerarExcel"), QStringLiteral("Gerar Excel do DRE"), QString());
    btnGerarDRE = CriaBotao(QStringLiteral("btnGerarDRE"), QStringLiteral("Gerar DRE"), QString());
    // No error wrapper is needed around this call, as GerarDRE has its own inside.
    connect(btnGerarDRE, &QPushButton::clicked, this, [this] {
        TDialogMessage::ShowWaitMessage(QStringLiteral("Gerando DRE ..."), [this] { GerarDRE(); });
    });
    connect(btnGerarExcel, &QPushButton::clicked, this, [this] { comErro([this] { GerarExcel(); }); });
    // Switches the percentages on the figures already loaded, without a query. The year, the fee
    // option and the base date take effect only when the statement is generated again.
    connect(ckExibePorcentagem, &QCheckBox::toggled, this, [this] { Modelo->Define(Modelo->Dre(), ckExibePorcentagem->isChecked()); });
}

// The event comes again whenever the dialog is shown anew; m_mostrado limits the automatic
// generation to the first time, so later figures are not replaced unasked.
void TfrmRelatorioDRE::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    GerarDRE();
}

TFiltroDRE TfrmRelatorioDRE::Filtro() const {
    TFiltroDRE f;
    f.Ano = edtAno->value();
    f.ConsideraTaxa = ckConsideraTaxa->isChecked();
    f.DataBase = cbDataBase->currentIndex() == 1 ? TDataBaseDRE::Vencimento : TDataBaseDRE::Lancamento;
    return f;
}

// Queries and shows the statement for the current filter. Errors are handled inside, so it can be
// called straight from showEvent and from the wait message.
void TfrmRelatorioDRE::GerarDRE() {
    comErro([this] {
        // The table is emptied before the query. If the query fails, the user sees no figures
        // instead of those of the former filter.
        Modelo->Define(TDRE(), ckExibePorcentagem->isChecked());
        Modelo->Define(MontaDRE(doConsultaDRE(Filtro())), ckExibePorcentagem->isChecked());
    });
    grdDRE->setColumnWidth(0, 220);
    // Fourteen columns in all: the description, twelve months and the total.
    for (int c = 1; c < 14; ++c) grdDRE->setColumnWidth(c, 170);
}

// Writes the statement held by the model, not one for filter fields changed since. The file dialog
// opens only when no name is passed in, and cancelling it ends the export silently.
void TfrmRelatorioDRE::GerarExcel(const QString& aArquivo) {
    QString arquivo = aArquivo;
    if (arquivo.isEmpty())
        arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Gerar Excel do DRE"), Paths::DialogStart(QStringLiteral("dre.xlsx")),
                                               QStringLiteral("Excel (*.xlsx)"));
    if (arquivo.isEmpty()) return;
    // The ending is compared without regard to case: "dre" becomes "dre.xlsx", and "DRE.XLSX" is
    // left alone.
    if (!arquivo.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) arquivo += QStringLiteral(".xlsx");
    ExportaDRE(Modelo->Dre(), ckExibePorcentagem->isChecked(), arquivo);
}

// ================================================================ cash flow

TfrmFluxoCaixa::TfrmFluxoCaixa(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmFluxoCaixa"));
    setWindowTitle(QStringLiteral("Relatório - Fluxo de Caixa"));
    AjustaTamanho(this, 1100, 720);
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* topo = new QHBoxLayout;
    edtAno = campoAno(pnPrincipal);
    cbMes = new QComboBox(pnPrincipal);
    cbMes->setObjectName(QStringLiteral("cbMes"));
    // The months are added in calendar order, so the index plus one is the month's number;
    // CalcularDias relies on it.
    for (int m = 1; m <= 12; ++m) cbMes->addItem(NomeMesFinanceiro(m));
    cbMes->setCurrentIndex(QDate::currentDate().month() - 1);
    cbMes->setMinimumHeight(32);
    topo->addWidget(new QLabel(QStringLiteral("Informe o Ano"), pnPrincipal));
    topo->addWidget(edtAno);
    topo->addWidget(new QLabel(QStringLiteral("Informe o Mês"), pnPrincipal));
    topo->addWidget(cbMes);
    topo->addStretch();
    lay->addLayout(topo);
    grdFluxo = CriaGrade(pnPrincipal, "grdFluxo", CabecalhoFluxoCaixa());
    grdFluxo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFluxo->verticalHeader()->hide();
    for (int c = 1; c < 7; ++c) grdFluxo->setColumnWidth(c, 150);
    lay->addWidget(grdFluxo, 1);
    lbTotais = rotulo(pnPrincipal, "lbTotais", QString(), 0, true);
    lbTotais->setAlignment(Qt::AlignRight);
    lay->addWidget(lbTotais);
    btnExportar = CriaBotao(QStringLiteral("btnExportar"), QStringLiteral("Exportar para Excel"), QString());
    btnCalcularDias = CriaBotao(QStringLiteral("btnCalcularDias"), QStringLiteral("Calcular Dias"), QString());
    connect(btnCalcularDias, &QPushButton::clicked, this, [this] {
        // The error wrapper sits inside the wait message, so an exception from the calculation is
        // caught before it reaches ShowWaitMessage.
        TDialogMessage::ShowWaitMessage(QStringLiteral("Calculando ..."), [this] { comErro([this] { CalcularDias(); }); });
    });
    connect(btnExportar, &QPushButton::clicked, this, [this] { comErro([this] { Exportar(); }); });
}

// Fills one row per day of the chosen month and adds up the columns. The days stay in Dias, which
// Exportar writes to the file.
void TfrmFluxoCaixa::CalcularDias() {
    // Dias changes only after the query has returned. If it raises, the grid and Dias both still
    // hold the month shown before.
    Dias = doFluxoCaixa(QDate(edtAno->value(), cbMes->currentIndex() + 1, 1));
    grdFluxo->setRowCount(0);
    double soma[6] = {};
    for (const TDiaFluxoCaixa& d : Dias) {
        const int r = grdFluxo->rowCount();
        grdFluxo->insertRow(r);
        // Pads the day to two digits, so 7 is shown as "07".
        grdFluxo->setItem(r, 0, item(QStringLiteral("%1").arg(d.Dia, 2, 10, QLatin1Char('0')), Qt::AlignCenter));
        // The order has to follow the headings: v[i] goes into column i + 1 and is summed in
        // soma[i].
        const double v[6] = {d.PrevisaoCredito, d.Credito, d.EfetivadoDebito, d.PrevisaoDebito, d.Sangrias, d.Saldo};
        for (int i = 0; i < 6; ++i) {
            grdFluxo->setItem(r, i + 1, valor(v[i]));
            soma[i] += v[i];
        }
        // Column 6 is the balance, the last value of v; a day below zero is shown in red.
        if (d.Saldo < 0) grdFluxo->item(r, 6)->setForeground(QColor(0xC0, 0x1F, 0x1F));
    }
    // Index 2, the EfetivadoDebito sum, has no place in this line, so the third marker takes
    // soma[3] and the following ones shift along. The balance shown is the sum of the daily
    // balances.
    lbTotais->setText(QStringLiteral("Previsão de Créditos: %1   Vendas do Dia: %2   Previsão de Débitos: %3   "
                                     "Sangrias: %4   Saldo: %5")
                          .arg(FormataValor(soma[0]), FormataValor(soma[1]), FormataValor(soma[3]),
                               FormataValor(soma[4]), FormataValor(soma[5])));
}

// Needs CalcularDias first, since it writes Dias and runs no query. The confirmation is asked even
// when a file name is passed in; only the file dialog is skipped then.
void TfrmFluxoCaixa::Exportar(const QString& aArquivo) {
    if (Dias.isEmpty()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não existem registros !"));
        return;
    }
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Deseja exportar os dados para o formato Excel ?")) !=
        Dialog::Sistema::mrYes)
        return;
    QString arquivo = aArquivo;
    if (arquivo.isEmpty())
        arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para Excel"), Paths::DialogStart(),
                                               QStringLiteral("Excel (*.xls)"));
    if (arquivo.isEmpty()) return;
    // Both spreadsheet endings are accepted as typed; a name with neither gets the older one, so
    // "fluxo" becomes "fluxo.xls".
    if (!arquivo.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive) &&
        !arquivo.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".xls");
    TDialogMessage::ShowWaitMessage(QStringLiteral("Exportando ..."), [&] { ExportaFluxoCaixa(Dias, arquivo); });
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Exportado com sucesso !"));
}

// ================================================================ summary balance

TfrmBalancoResumido::TfrmBalancoResumido(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmBalancoResumido"));
    setWindowTitle(QStringLiteral("Balanço Resumido"));
    AjustaTamanho(this, 760, 600);
    InstalaVisualizacaoCaixa();
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* topo = new QHBoxLayout;
    edtInicio = campoData(pnPrincipal, "edtInicio", QDate::currentDate());
    edtFim = campoData(pnPrincipal, "edtFim", QDate::currentDate());
    btnMesAtual = botao(pnPrincipal, "btnMesAtual", QStringLiteral("Mês atual"));
    btnMesAnterior = botao(pnPrincipal, "btnMesAnterior", QStringLiteral("Mês anterior"));
    btnFiltrar = botao(pnPrincipal, "btnFiltrar", QStringLiteral("Filtrar"));
    topo->addWidget(new QLabel(QStringLiteral("Início"), pnPrincipal));
    topo->addWidget(edtInicio);
    topo->addWidget(new QLabel(QStringLiteral("Fim"), pnPrincipal));
    topo->addWidget(edtFim);
    topo->addWidget(btnMesAtual);
    topo->addWidget(btnMesAnterior);
    topo->addWidget(btnFiltrar);
    lay->addLayout(topo);
    grdBalanco = new QTreeWidget(pnPrincipal);
    grdBalanco->setObjectName(QStringLiteral("grdBalanco"));
    grdBalanco->setHeaderLabels({QStringLiteral("Classificação"), QStringLiteral("Valor")});
    grdBalanco->setColumnWidth(0, 420);
    // The groups are opened after each filter, and with this and the missing decoration they
    // cannot be folded, so the tree reads as a grouped list.
    grdBalanco->setItemsExpandable(false);
    grdBalanco->setRootIsDecorated(false);
    lay->addWidget(grdBalanco, 1);
    lbSaldoComFiado = rotulo(pnPrincipal, "lbSaldoComFiado", TextoSaldoComFiado(0), 15, true);
    lbSaldoSemFiado = rotulo(pnPrincipal, "lbSaldoSemFiado", TextoSaldoSemFiado(0), 15, true);
    lay->addWidget(lbSaldoComFiado);
    lay->addWidget(lbSaldoSemFiado);
    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
    btnPreVisualizar = CriaBotao(QStringLiteral("btnPreVisualizar"), QStringLiteral("Pré-Visualizar"), QString());
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnMesAtual, &QPushButton::clicked, this, [this] { Periodo(TPeriodoFinanceiro::MesAtual); });
    connect(btnMesAnterior, &QPushButton::clicked, this, [this] { Periodo(TPeriodoFinanceiro::MesAnterior); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { comErro([this] { Filtrar(); }); });
    connect(btnPreVisualizar, &QPushButton::clicked, this, [this] { comErro([this] { PreVisualizar(); }); });
    // Only fills in the dates. The tree stays empty until the filter button is pressed.
    Periodo(TPeriodoFinanceiro::MesAtual);
}

// Changes the fields without filtering, so the list keeps showing the earlier period until Filtrar
// runs.
void TfrmBalancoResumido::Periodo(TPeriodoFinanceiro p) { aplicaPeriodo(p, edtInicio, edtFim); }

// Reads the lines of the period and builds one branch per Tipo, with the lines in the order of the
// query and a sum at the end. Linhas is kept for the printout.
void TfrmBalancoResumido::Filtrar() {
    Linhas = doBalancoResumido(edtInicio->date(), edtFim->date());
    grdBalanco->clear();
    QMap<QString, QList<TLinhaBalanco>> grupos;  // sorted by their text
    for (const TLinhaBalanco& l : Linhas) grupos[l.Tipo] << l;
    QFont negrito = grdBalanco->font();
    negrito.setBold(true);
    for (auto it = grupos.cbegin(); it != grupos.cend(); ++it) {
        // Creating an item with a parent also inserts it, and the tree then owns it; clear() above
        // destroys the items of the previous run.
        auto* g = new QTreeWidgetItem(grdBalanco, {it.key()});
        g->setFont(0, negrito);
        double soma = 0;
        for (const TLinhaBalanco& l : it.value()) {
            auto* f = new QTreeWidgetItem(g, {l.Classificacao, FormataValor(l.Valor)});
            f->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            soma += l.Valor;
        }
        // A last child without a name carries the group's sum: lines of 100 and 50 are followed by
        // one of 150.
        auto* t = new QTreeWidgetItem(g, {QString(), moeda(soma)});
        t->setFont(1, negrito);
        t->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    grdBalanco->expandAll();
    // The two balances come from the complete list rather than from the group sums, so the
    // grouping has no influence on them.
    const TSaldosBalanco s = SaldosBalanco(Linhas);
    lbSaldoComFiado->setText(TextoSaldoComFiado(s.ComFiado));
    lbSaldoSemFiado->setText(TextoSaldoSemFiado(s.SemFiado));
}

// Prints the lines held in Linhas, so Filtrar has to have run for the report to have any.
void TfrmBalancoResumido::PreVisualizar() {
    Relatorio::TRelatorio r;
    PreparaBalancoResumido(r, Linhas, edtInicio->date(), edtFim->date());
    EnviaRelatorio(r, true, QString());
}

// ================================================================ expense chart

TfrmGraficoDespesas::TfrmGraficoDespesas(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmGraficoDespesas"));
    setWindowTitle(QStringLiteral("Gráfico de Despesas"));
    AjustaTamanho(this, 1100, 700);
    InstalaVisualizacaoCaixa();
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* topo = new QHBoxLayout;
    cbContaSintetica = new QComboBox(pnPrincipal);
    cbContaSintetica->setObjectName(QStringLiteral("cbContaSintetica"));
    cbContaSintetica->setMinimumSize(220, 32);  // the period row fits 1024 pixels
    edtInicio = campoData(pnPrincipal, "edtInicio", QDate::currentDate());
    edtFim = campoData(pnPrincipal, "edtFim", QDate::currentDate());
    topo->addWidget(new QLabel(QStringLiteral("Conta Sintética"), pnPrincipal));
    topo->addWidget(cbContaSintetica);
    topo->addWidget(edtInicio);
    topo->addWidget(edtFim);
    const std::pair<const char*, TPeriodoFinanceiro> botoes[] = {{"Mês atual", TPeriodoFinanceiro::MesAtual},
                                                                {"Mês anterior", TPeriodoFinanceiro::MesAnterior},
                                                                {"Ano atual", TPeriodoFinanceiro::AnoAtual},
                                                                {"Ano anterior", TPeriodoFinanceiro::AnoAnterior}};
    for (const auto& [texto, p] : botoes) {
        // The four buttons share one object name, so they can be told apart by their text but not
        // by a search for the name. The texts hold accented letters, hence fromUtf8.
        auto* b = botao(pnPrincipal, "btnPeriodo", QString::fromUtf8(texto));
        // p comes from a structured binding, which a lambda could not capture by name before
        // C++20; the initialiser makes an ordinary copy.
        connect(b, &QPushButton::clicked, this, [this, p = p] { Periodo(p); });
        topo->addWidget(b);
    }
    btnGerarGrafico = botao(pnPrincipal, "btnGerarGrafico", QStringLiteral("Gerar Gráfico"));
    topo->addWidget(btnGerarGrafico);
    lay->addLayout(topo);
    grafico = new QChartView(pnPrincipal);
    grafico->setObjectName(QStringLiteral("grafico"));
    grafico->setRenderHint(QPainter::Antialiasing);
    lay->addWidget(grafico, 1);
    lbTotal = rotulo(pnPrincipal, "lbTotal", moeda(0), 16, true);
    lbTotal->setAlignment(Qt::AlignRight);
    lay->addWidget(lbTotal);
    btnImprimir = CriaBotao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), QString());
    connect(btnGerarGrafico, &QPushButton::clicked, this, [this] { comErro([this] { GerarGrafico(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { comErro([this] { Imprimir(); }); });
}

// Loads the account list the first time the dialog is shown, not in the constructor. m_mostrado
// keeps a later show from rebuilding the list and losing the user's choice and period.
void TfrmGraficoDespesas::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    comErro([this] {
        m_sinteticas = ContasSinteticasDespesa();
        cbContaSintetica->clear();
        // The data 0 is what GerarGrafico passes on as the account code when no single account is
        // chosen.
        cbContaSintetica->addItem(QStringLiteral("(TODAS)"), 0);
        for (const TFatiaFinanceira& c : m_sinteticas) cbContaSintetica->addItem(c.Nome, c.Id);
    });
    // Outside the wrapper, so the period is filled in even if loading the accounts failed.
    Periodo(TPeriodoFinanceiro::MesAtual);
}

// Moves the dates only; the pie stays as it is until the chart is generated again.
void TfrmGraficoDespesas::Periodo(TPeriodoFinanceiro p) { aplicaPeriodo(p, edtInicio, edtFim); }

// Queries the expenses by account and replaces the whole chart. The slices show name and
// percentage, the legend name and amount. Fatias is kept, and Imprimir uses it to tell whether
// there is anything to print.
void TfrmGraficoDespesas::GerarGrafico() {
    Fatias = doDespesasPorConta(edtInicio->date(), edtFim->date(), cbContaSintetica->currentData().toInt());
    auto* serie = new QPieSeries;
    double total = 0;
    for (const TFatiaFinanceira& f : Fatias) total += f.Valor;
    for (const TFatiaFinanceira& f : Fatias) {
        QPieSlice* s = serie->append(f.Nome + QStringLiteral(" (R$ ") + FormataValor(f.Valor) + QStringLiteral(")"), f.Valor);
        // An expense of 50 in a total of 200 is labelled "25,0%" after its name, the decimal point
        // being turned into a comma. A total of zero gives 0 instead of a division by zero. The
        // last percent sign of the pattern has no digit after it and so stays as text.
        s->setLabel(QStringLiteral("%1 %2%").arg(
            f.Nome, QString::number(total > 0 ? f.Valor * 100 / total : 0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','))));
        s->setLabelVisible(true);
    }
    auto* chart = new QChart;
    chart->addSeries(serie);
    chart->setTitle(QStringLiteral("Gráfico de Despesas"));
    chart->legend()->setAlignment(Qt::AlignRight);
    // setChart does not destroy the chart it replaces but leaves it to the caller. It is fetched
    // before the exchange and deleted after it, once the view no longer uses it.
    QChart* antigo = grafico->chart();
    grafico->setChart(chart);
    delete antigo;
    // The legend lists the values.
    const QList<QLegendMarker*> marcas = chart->legend()->markers(serie);
    // The markers follow the order of the slices, which were added in the order of Fatias, so the
    // same index serves both. The double limit covers a difference in length.
    for (int i = 0; i < marcas.size() && i < Fatias.size(); ++i)
        marcas[i]->setLabel(Fatias[i].Nome + QStringLiteral(" - R$ ") + FormataValor(Fatias[i].Valor));
    lbTotal->setText(moeda(total));
}

void TfrmGraficoDespesas::Imprimir() {
    // Nothing is printed before a chart has been generated or when the period had no expenses.
    if (Fatias.isEmpty()) return;
    imprimeGrafico(grafico, QStringLiteral("Gráfico de Despesas"));
}

// ================================================================ comparison chart

TfrmGraficoComparativo::TfrmGraficoComparativo(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmGraficoComparativo"));
    setWindowTitle(QStringLiteral("Gráfico Vendas X Despesas"));
    AjustaTamanho(this, 1200, 720);
    InstalaVisualizacaoCaixa();
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* topo = new QHBoxLayout;
    edtAno = campoAno(pnPrincipal);
    // Makes the option boxes alike. The object name is plain Latin text, while the caption may
    // hold accents and is read as UTF-8.
    const auto caixa = [this](const char* nome, const char* texto, bool marcado) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), pnPrincipal);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcado);
        return c;
    };
    ckTaxas = caixa("ckTaxas", "Considerar no Total de Vendas 10% e Taxas de Entrega", false);
    ckTotalizador = caixa("ckTotalizador", "Exibir Totalizador por Barra", true);
    ckBarrasVendas = caixa("ckBarrasVendas", "Exibir Barras de VENDAS", true);
    ckBarrasDespesas = caixa("ckBarrasDespesas", "Exibir Barras de DESPESAS", true);
    ckLegenda = caixa("ckLegenda", "Exibir Legenda", true);
    btnGerarGrafico = botao(pnPrincipal, "btnGerarGrafico", QStringLiteral("Gerar Gráfico"));
    topo->addWidget(new QLabel(QStringLiteral("Ano"), pnPrincipal));
    topo->addWidget(edtAno);
    // the options in two rows: one row of five is wider than a 1024-pixel screen
    auto* opcoes = new QGridLayout;
    opcoes->addWidget(ckTaxas, 0, 0, 1, 2);
    opcoes->addWidget(ckLegenda, 0, 2);
    opcoes->addWidget(ckTotalizador, 1, 0);
    opcoes->addWidget(ckBarrasVendas, 1, 1);
    opcoes->addWidget(ckBarrasDespesas, 1, 2);
    topo->addLayout(opcoes);
    topo->addStretch();
    topo->addWidget(btnGerarGrafico);
    lay->addLayout(topo);
    grafico = new QChartView(pnPrincipal);
    grafico->setObjectName(QStringLiteral("grafico"));
    grafico->setRenderHint(QPainter::Antialiasing);
    lay->addWidget(grafico, 1);
    auto* totais = new QHBoxLayout;
    lbTotalVendas = rotulo(pnPrincipal, "lbTotalVendas", moeda(0), 15, true);
    lbTotalDespesas = rotulo(pnPrincipal, "lbTotalDespesas", moeda(0), 15, true);
    lbDiferenca = rotulo(pnPrincipal, "lbDiferenca", moeda(0), 15, true);
    totais->addWidget(new QLabel(QStringLiteral("VENDAS"), pnPrincipal));
    totais->addWidget(lbTotalVendas);
    totais->addSpacing(24);
    totais->addWidget(new QLabel(QStringLiteral("DESPESAS"), pnPrincipal));
    totais->addWidget(lbTotalDespesas);
    totais->addSpacing(24);
    totais->addWidget(new QLabel(QStringLiteral("VENDAS - DESPESAS"), pnPrincipal));
    totais->addWidget(lbDiferenca);
    totais->addStretch();
    lay->addLayout(totais);
    btnImprimir = CriaBotao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), QString());
    connect(btnGerarGrafico, &QPushButton::clicked, this, [this] {
        TDialogMessage::ShowWaitMessage(QStringLiteral("Gerando Gráfico ..."), [this] { comErro([this] { GerarGrafico(); }); });
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { comErro([this] { Imprimir(); }); });
    // These four only change the look of the chart on screen, so they act at once. ckTaxas is left
    // out because it changes the sales figures themselves, and it counts when the chart is next
    // generated.
    for (QCheckBox* c : {ckTotalizador, ckBarrasVendas, ckBarrasDespesas, ckLegenda})
        connect(c, &QCheckBox::toggled, this, [this] { aplicaOpcoes(); });
}

// The first show draws the chart for the current year without a click; later shows leave the chart
// as it is.
void TfrmGraficoComparativo::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    comErro([this] { GerarGrafico(); });
}

// Reads twelve monthly values for sales and for expenses, draws them side by side and shows the
// yearly sums with their difference. Position 0 of both lists is January, matching the category
// axis.
void TfrmGraficoComparativo::GerarGrafico() {
    Vendas = doVendasMensais(edtAno->value(), ckTaxas->isChecked());
    Despesas = doDespesasMensais(edtAno->value());
    auto* vendas = new QBarSet(QStringLiteral("VENDAS"));
    auto* despesas = new QBarSet(QStringLiteral("DESPESAS"));
    double tv = 0, td = 0, maior = 0;
    for (int m = 0; m < 12; ++m) {
        *vendas << Vendas[m];
        *despesas << Despesas[m];
        tv += Vendas[m];
        td += Despesas[m];
        // Starts from 0 and ends as the highest bar of either kind, which sets the top of the
        // value axis.
        maior = std::max({maior, Vendas[m], Despesas[m]});
    }
    vendas->setColor(QColor(0x27, 0xAE, 0x60));
    despesas->setColor(QColor(0xF3, 0x23, 0x0C));
    auto* serie = new QBarSeries;
    serie->append(vendas);
    serie->append(despesas);
    serie->setLabelsFormat(QStringLiteral("@value"));
    serie->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Gráfico Comparativo VENDAS x DESPESAS"));
    chart->addSeries(serie);
    auto* eixoX = new QBarCategoryAxis;
    // Three letters per month keep the axis narrow. A category axis drops repeated names, so the
    // abbreviations have to differ from one another.
    for (int m = 1; m <= 12; ++m) eixoX->append(NomeMesFinanceiro(m).left(3));
    auto* eixoY = new QValueAxis;
    // Leaves a tenth of the height free for the labels above the bars: a highest value of 5000
    // gives an axis up to 5500. With no figures at all the axis runs to 1, since a range from 0 to
    // 0 would have no height.
    eixoY->setRange(0, maior > 0 ? maior * 1.1 : 1);
    eixoY->setLabelFormat(QStringLiteral("R$ %.2f"));
    // The axes have to belong to the chart before the series can be attached to them, and the
    // series was added further up for the same reason.
    chart->addAxis(eixoX, Qt::AlignBottom);
    chart->addAxis(eixoY, Qt::AlignLeft);
    serie->attachAxis(eixoX);
    serie->attachAxis(eixoY);
    // The replaced chart is left to the caller, so it is deleted here together with its series,
    // bar sets and axes.
    QChart* antigo = grafico->chart();
    grafico->setChart(chart);
    delete antigo;
    // The new series starts with the standard look, so the option boxes are applied again. This
    // has to follow setChart, because aplicaOpcoes works on the view's current chart.
    aplicaOpcoes();
    lbTotalVendas->setText(moeda(tv));
    lbTotalDespesas->setText(moeda(td));
    lbDiferenca->setText(moeda(tv - td));
}

// Applies the display options to the chart in the view without a query. GerarGrafico calls it for
// a new chart, and the option boxes call it for the one already shown.
void TfrmGraficoComparativo::aplicaOpcoes() {
    QChart* c = grafico->chart();
    // A view that has not been given a chart yet has no series, so toggling a box before the first
    // generation does nothing.
    if (!c || c->series().isEmpty()) return;
    // The cast holds because GerarGrafico puts a QBarSeries in the chart first. A different series
    // type placed before it would break this line.
    auto* serie = static_cast<QBarSeries*>(c->series().first());
    serie->setLabelsVisible(ckTotalizador->isChecked());
    const QList<QBarSet*> sets = serie->barSets();
    for (QBarSet* s : sets) s->setLabelColor(ckTotalizador->isChecked() ? s->color().darker(150) : QColor(Qt::black));
    if (sets.size() == 2) {
        // The sets come in the order they were appended: 0 is sales and 1 is expenses. A hidden
        // kind is made transparent rather than removed, so the other bars keep their place and the
        // axis its scale.
        sets[0]->setColor(ckBarrasVendas->isChecked() ? QColor(0x27, 0xAE, 0x60) : QColor(Qt::transparent));
        sets[1]->setColor(ckBarrasDespesas->isChecked() ? QColor(0xF3, 0x23, 0x0C) : QColor(Qt::transparent));
        // The border is read from the colour set just above, so the order of these lines counts:
        // the outline always matches the bar and vanishes with it.
        sets[0]->setBorderColor(ckBarrasVendas->isChecked() ? sets[0]->color() : QColor(Qt::transparent));
        sets[1]->setBorderColor(ckBarrasDespesas->isChecked() ? sets[1]->color() : QColor(Qt::transparent));
    }
    c->legend()->setVisible(ckLegenda->isChecked());
}

void TfrmGraficoComparativo::Imprimir() { imprimeGrafico(grafico, QStringLiteral("Gráfico Comparativo VENDAS x DESPESAS")); }

// ================================================================ credit calendar

TPainelDia::TPainelDia(QWidget* pai) : QFrame(pai) {
    setFrameShape(QFrame::Box);
    // A palette background is painted only when the widget fills it itself. The cell and its two
    // amount labels all need this for their colours to show.
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(1);
    lbDia = new QLabel(this);
    QFont f = lbDia->font();
    f.setBold(true);
    f.setPixelSize(15);
    lbDia->setFont(f);
    lbCredito = new QLabel(this);
    lbDebito = new QLabel(this);
    // White text for both labels; their backgrounds, green for credits and red for debits, are set
    // one by one below.
    for (QLabel* x : {lbCredito, lbDebito}) {
        x->setAlignment(Qt::AlignCenter);
        x->setAutoFillBackground(true);
        QPalette p = x->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        x->setPalette(p);
    }
    QPalette pc = lbCredito->palette();
    pc.setColor(QPalette::Window, QColor(0, 187, 94));
    lbCredito->setPalette(pc);
    QPalette pd = lbDebito->palette();
    pd.setColor(QPalette::Window, QColor(255, 40, 40));
    lbDebito->setPalette(pd);
    l->addWidget(lbDia);
    l->addWidget(lbCredito);
    l->addWidget(lbDebito);
    l->addStretch();
}

// Puts a day into the cell. Day 0 marks a place in the grid outside the month: the cell loses its
// frame, takes a neutral colour and shows no text. The 42 cells are reused for each month, so
// every property is set in both cases.
void TPainelDia::Define(const TDiaPrevisao& d) {
    Dia = d;
    const bool vazio = d.Dia == 0;
    lbDia->setText(vazio ? QString() : QString::number(d.Dia));
    lbCredito->setText(FormataValor(d.Valor));
    lbDebito->setText(FormataValor(d.ValorDebito));
    // An amount appears only when it is above zero, so days without movement show just their
    // number.
    lbCredito->setVisible(!vazio && d.Valor > 0);
    lbDebito->setVisible(!vazio && d.ValorDebito > 0);
    QPalette p = palette();
    // Qt counts Monday as 1, so Saturday is 6 and Sunday 7, and both get the weekend colour. A
    // cell outside the month has no day of the week to ask for and uses 0.
    const int dow = vazio ? 0 : d.Data.dayOfWeek();
    p.setColor(QPalette::Window, vazio ? QColor(0xE4, 0xD8, 0xC9) : (dow >= 6 ? QColor(255, 128, 128) : QColor(Qt::white)));
    setPalette(p);
    setFrameShape(vazio ? QFrame::NoFrame : QFrame::Box);
}

// Cells outside the month do not report a click. The event still goes to the frame in either case.
void TPainelDia::mousePressEvent(QMouseEvent* e) {
    if (Dia.Dia != 0) Q_EMIT clicado(Dia.Data);
    QFrame::mousePressEvent(e);
}

// Lays out the calendar once and fills it for the current month. Later months reuse the same
// cells: MontaMes loads a month, MoveMes shifts it, and SelecionaDia shows one day's details on
// the right.
TfrmPrevisaoCredito::TfrmPrevisaoCredito(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmPrevisaoCredito"));
    setWindowTitle(QStringLiteral("*** PREVISÃO DE CRÉDITOS x DESPESAS ***"));
    AjustaTamanho(this, 1280, 740);
    auto* lay = new QHBoxLayout(pnPrincipal);
    auto* esquerda = new QVBoxLayout;
    auto* topo = new QHBoxLayout;
    btnMesAnterior = botao(pnPrincipal, "btnMesAnterior", QStringLiteral("<<"));
    btnProximoMes = botao(pnPrincipal, "btnProximoMes", QStringLiteral(">>"));
    btnMesAnterior->setMinimumWidth(56);
    btnProximoMes->setMinimumWidth(56);
    lbTitulo = rotulo(pnPrincipal, "lbTitulo", QString(), 18, true);
    lbTitulo->setAlignment(Qt::AlignCenter);
    topo->addWidget(btnMesAnterior);
    topo->addWidget(lbTitulo, 1);
    topo->addWidget(btnProximoMes);
    esquerda->addLayout(topo);
    lbObservacao = rotulo(pnPrincipal, "lbObservacao",
                          QStringLiteral("*** São exibidas apenas Formas de Pagamento cadastradas com \"Prazo Crédito\" "
                                         "maior que \"0\" ***"));
    lbObservacao->setAlignment(Qt::AlignCenter);
    esquerda->addWidget(lbObservacao);
    auto* grade = new QGridLayout;
    grade->setSpacing(3);
    // The week starts on Sunday, so the list of cells has to start on a Sunday too for the dates
    // to stand under the right heading.
    const QStringList semana{QStringLiteral("DOM"), QStringLiteral("SEG"), QStringLiteral("TER"), QStringLiteral("QUA"),
                             QStringLiteral("QUI"), QStringLiteral("SEX"), QStringLiteral("SÁB")};
    for (int c = 0; c < 7; ++c) {
        auto* t = rotulo(pnPrincipal, "lbSemana", semana[c], 0, true);
        t->setAlignment(Qt::AlignCenter);
        grade->addWidget(t, 0, c);
    }
    // Six weeks of seven days hold any month: one of 31 days that starts on a Saturday needs 6 +
    // 31 = 37 cells. Cell 9 lands in grid row 2, column 2, as row 0 holds the headings.
    for (int i = 0; i < 42; ++i) {
        auto* p = new TPainelDia(pnPrincipal);
        p->setObjectName(QStringLiteral("pnDia%1").arg(i));
        p->setMinimumSize(90, 64);
        connect(p, &TPainelDia::clicado, this, [this](const QDate& d) { comErro([this, d] { SelecionaDia(d); }); });
        grade->addWidget(p, 1 + i / 7, i % 7);
        Paineis << p;
    }
    esquerda->addLayout(grade, 1);
    lbLegenda = rotulo(pnPrincipal, "lbLegenda", QStringLiteral("  Sábados e Domingos  "));
    lbLegenda->setAutoFillBackground(true);
    QPalette pl = lbLegenda->palette();
    pl.setColor(QPalette::Window, QColor(255, 128, 128));
    lbLegenda->setPalette(pl);
    auto* legenda = new QHBoxLayout;
    legenda->addWidget(lbLegenda);
    legenda->addStretch();
    esquerda->addLayout(legenda);
    lay->addLayout(esquerda, 3);

    auto* direita = new QVBoxLayout;
    direita->addWidget(rotulo(pnPrincipal, "lbTituloSaldo", QStringLiteral("Saldo do Mês"), 14, true));
    lbSaldoMes = rotulo(pnPrincipal, "lbSaldoMes", moeda(0), 20, true);
    direita->addWidget(lbSaldoMes);
    lbDiaSelecionado = rotulo(pnPrincipal, "lbDiaSelecionado", QString(), 14, true);
    direita->addWidget(lbDiaSelecionado);
    direita->addWidget(rotulo(pnPrincipal, "lbCreditos", QStringLiteral("CRÉDITOS"), 0, true));
    grdCreditos = CriaGrade(pnPrincipal, "grdCreditos", {QStringLiteral("Forma de Pagamento"), QStringLiteral("Valor")});
    grdCreditos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCreditos->setColumnWidth(0, 150);
    grdCreditos->verticalHeader()->hide();
    direita->addWidget(grdCreditos, 1);
    direita->addWidget(rotulo(pnPrincipal, "lbDespesas", QStringLiteral("DESPESAS"), 0, true));
    grdDespesas = CriaGrade(pnPrincipal, "grdDespesas", {QStringLiteral("Descrição"), QStringLiteral("Valor")});
    grdDespesas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDespesas->setColumnWidth(0, 150);
    grdDespesas->verticalHeader()->hide();
    direita->addWidget(grdDespesas, 1);
    lay->addLayout(direita, 1);

    connect(btnMesAnterior, &QPushButton::clicked, this, [this] { comErro([this] { MoveMes(-1); }); });
    connect(btnProximoMes, &QPushButton::clicked, this, [this] { comErro([this] { MoveMes(1); }); });
    const QDate hoje = QDate::currentDate();
    // An error in the first query is shown as a message and does not stop the dialog from being
    // created.
    comErro([&] { MontaMes(hoje.year(), hoje.month()); });
}

// Loads a month and hands its cells to the panels. The result stays in Mes, where SelecionaDia
// looks up the chosen day, so the day is selected only after Mes has been replaced.
void TfrmPrevisaoCredito::MontaMes(int aAno, int aMes) {
    Ano = aAno;
    MesAtual = aMes;
    setEnabled(false);
    Mes = doMesPrevisao(aAno, aMes);
    // value() gives a default cell past the end of the list, so a result with fewer than 42
    // entries does not read out of range.
    for (int i = 0; i < Paineis.size(); ++i) Paineis[i]->Define(Mes.Celulas.value(i));
    lbTitulo->setText(Mes.Titulo);
    lbSaldoMes->setText(moeda(Mes.Saldo));
    setEnabled(true);
    // Opens the first day of the month, so that the lists on the right do not keep a day of the
    // month left behind.
    SelecionaDia(QDate(aAno, aMes, 1));
}

// Counting from day 1 avoids any trimming for short months and crosses the year by itself: one
// step on from December 2023 is January 2024.
void TfrmPrevisaoCredito::MoveMes(int d) {
    const QDate m = QDate(Ano, MesAtual, 1).addMonths(d);
    MontaMes(m.year(), m.month());
}

// Shows the credits and expenses of one day. The amounts already in the calendar decide whether
// each list needs a query.
void TfrmPrevisaoCredito::SelecionaDia(const QDate& dia) {
    lbDiaSelecionado->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
    TDiaPrevisao atual;
    for (const TDiaPrevisao& c : Mes.Celulas)
        if (c.Data == dia) atual = c;
    const auto preenche = [](QTableWidget* g, const QList<TFatiaFinanceira>& l) {
        g->setRowCount(0);
        for (const TFatiaFinanceira& f : l) {
            const int r = g->rowCount();
            g->insertRow(r);
            g->setItem(r, 0, item(f.Nome));
            g->setItem(r, 1, valor(f.Valor));
        }
    };
    // A day without an amount above zero gets an empty list at once, which also clears the rows of
    // the day shown before.
    preenche(grdCreditos, atual.Valor > 0 ? doCreditosDoDia(dia) : QList<TFatiaFinanceira>());
    preenche(grdDespesas, atual.ValorDebito > 0 ? doDespesasDoDia(dia) : QList<TFatiaFinanceira>());
}

// ================================================================ customer account reports

TfrmRelatorioMovimentoContaCliente::TfrmRelatorioMovimentoContaCliente(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmRelatorioMovimentoContaCliente"));
    setWindowTitle(QStringLiteral("Movimento - conta cliente (CRÉDITOS E CREDIÁRIO)"));
    AjustaTamanho(this, 640, 300);
    InstalaVisualizacaoCaixa();
    auto* gf = new QGridLayout(pnPrincipal);
    const QDate hoje = QDate::currentDate();
    edtDataInicial = campoData(pnPrincipal, "edtDataInicial", QDate(hoje.year(), hoje.month(), 1));
    edtDataFinal = campoData(pnPrincipal, "edtDataFinal", hoje);
    edtCliente = new QLineEdit(pnPrincipal);
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    edtCliente->setMaxLength(10);
    // Together with the length limit this admits at most ten digits and nothing else, so the
    // conversion to a number can fail only through size.
    edtCliente->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), edtCliente));
    edtCliente->setMaximumWidth(120);
    edtCliente->setMinimumHeight(32);
    btnBuscaCliente = botao(pnPrincipal, "btnBuscaCliente", QStringLiteral("..."));
    btnBuscaCliente->setMaximumWidth(48);
    lbCliente = rotulo(pnPrincipal, "lbCliente", QStringLiteral("Informe um Cliente"), 0, true);
    cbTipo = new QComboBox(pnPrincipal);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // The position in this list is the report kind that Imprimir passes on and that FTipoRelatorio
    // selects.
    cbTipo->addItems(TiposRelatorioContaCliente());
    cbTipo->setMinimumHeight(32);
    gf->addWidget(new QLabel(QStringLiteral("Período"), pnPrincipal), 0, 0);
    gf->addWidget(edtDataInicial, 0, 1);
    gf->addWidget(edtDataFinal, 0, 2);
    gf->addWidget(new QLabel(QStringLiteral("Cliente"), pnPrincipal), 1, 0);
    gf->addWidget(edtCliente, 1, 1);
    gf->addWidget(btnBuscaCliente, 1, 2);
    gf->addWidget(lbCliente, 2, 1, 1, 3);
    gf->addWidget(new QLabel(QStringLiteral("Tipo"), pnPrincipal), 3, 0);
    gf->addWidget(cbTipo, 3, 1, 1, 3);
    btnImprimir = CriaBotao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), QString());
    // This signal comes with Enter and when the field loses the focus, so a typed code is looked
    // up without a separate button.
    connect(edtCliente, &QLineEdit::editingFinished, this, [this] { comErro([this] { SaiCliente(); }); });
    connect(btnBuscaCliente, &QPushButton::clicked, this, [this] { comErro([this] { BuscaCliente(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { comErro([this] { Imprimir(); }); });
}

// Selects the report kind asked for in FTipoRelatorio, which therefore has to be set before the
// dialog is shown. Values outside the list are pulled to its ends: 7 selects entry 3 and -2
// selects entry 0. Kind 1 puts the cursor in the customer field straight away.
void TfrmRelatorioMovimentoContaCliente::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    cbTipo->setCurrentIndex(qBound(0, FTipoRelatorio, 3));
    if (FTipoRelatorio == 1) edtCliente->setFocus();
}

// Enter goes to the next field; the base dialog sees the key only if the focus did not move.
void TfrmRelatorioMovimentoContaCliente::keyPressEvent(QKeyEvent* e) {
    if (!AvancaComEnter(this, e)) ui::TfrmModelo::keyPressEvent(e);
}

// Looks up the typed code and keeps the field, the name label and cod_cliente in step. A number
// too large for an int converts to 0, and the lookup then runs for code 0.
void TfrmRelatorioMovimentoContaCliente::SaiCliente() {
    const QString t = edtCliente->text().trimmed();
    if (t.isEmpty()) return;
    const QString nome = NomeClienteContaCliente(t.toInt());
    // An unknown code empties the field and resets cod_cliente to 0, so the report is not run with
    // the code of a customer found earlier.
    if (nome.isEmpty()) {
        edtCliente->clear();
        lbCliente->clear();
        cod_cliente = 0;
        return;
    }
    lbCliente->setText(nome);
    cod_cliente = t.toInt();
}

// Lets the user pick a customer from a search limited by emp_001 to the company of the session.
// Tag 1 means that a row was chosen; otherwise the field is left as it was.
void TfrmRelatorioMovimentoContaCliente::BuscaCliente() {
    ui::TfrmBuscaRegistro busca(
        this,
        QStringLiteral("select cli_001, cli_002, cli_012, cli_013, cast(fn_situacoes(sit_001) as varchar(100)) as status "
                       "from clientes"),
        {0, 1, 2, 3, 4},
        {QStringLiteral("Código"), QStringLiteral("Cliente"), QStringLiteral("Telefone 1"), QStringLiteral("Telefone 2"),
         QStringLiteral("Status")},
        0, 1, QStringLiteral("emp_001 = %1").arg(DadosSessao().iEmp), 800, 500, false);
    busca.exec();
    if (busca.Tag != 1) return;
    edtCliente->setText(busca.valor_retorno.toString());
    // Setting the text from code does not send editingFinished, so the lookup has to be called
    // here to update the name and cod_cliente.
    SaiCliente();
}

// Passes on both the text of the customer field and the code from the last successful lookup. An
// exception raised while preparing is shown by the button's wrapper, and no preview opens.
void TfrmRelatorioMovimentoContaCliente::Imprimir() {
    Relatorio::TRelatorio r;
    PreparaRelatorioContaCliente(r, cbTipo->currentIndex(), edtCliente->text(), cod_cliente, edtDataInicial->date(),
                                 edtDataFinal->date());
    EnviaRelatorio(r, true, QString());
}

}  // namespace zunfo::caixa
