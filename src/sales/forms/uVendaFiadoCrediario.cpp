/*
 * Runs two windows of the credit sale: one where the instalments of a sale are generated, edited
 * and confirmed, and one where a customer is picked. In the first, m_plano owns the rows and
 * grdParcelas is a painted copy: mostraParcelas writes the plan into the grid and leGrade takes
 * the typed text back, so generating, deleting and confirming read the grid before they use the
 * plan. Its result is Tag together with the plan. In the second, the grid mirrors qry row by row,
 * and moving in the grid moves the query, so the record that is current at accept is the answer.
 */
#include "sales/forms/uVendaFiadoCrediario.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uClock.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSessao.h"
#include "ui/uAberturaTela.h"
#include "ui/uBuscaRegistro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;

namespace {

QLineEdit* campo(QWidget* pai, const QString& nome, bool somenteLeitura = false) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMinimumHeight(36);
    e->setReadOnly(somenteLeitura);
    if (somenteLeitura) e->setStyleSheet(QStringLiteral("background: #F0F0F0;"));
    return e;
}

QPushButton* botao(QWidget* pai, const QString& nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setMinimumHeight(36);
    // A QPushButton inside a dialog is auto-default unless told otherwise, and Enter in an edit
    // field could then press it.
    b->setAutoDefault(false);
    return b;
}

// The column count comes from the number of titles, and the grid starts without rows. Cells stay
// editable here, which the instalment grid relies on; a list that must not be edited has to switch
// the edit triggers off itself.
QTableWidget* grade(QWidget* pai, const QString& nome, const QStringList& titulos) {
    auto* g = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->setDefaultSectionSize(32);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// Used both to paint due dates and to parse them back in leGrade, so the two directions must keep
// sharing this one format.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

}  // namespace

std::optional<int> BuscaClienteEmpresa(QWidget* dono) {
    ui::TfrmBuscaRegistro busca(
        dono, QStringLiteral(" select cli_001, cli_002, cli_012, cli_013, fn_situacoes(sit_001) from clientes "),
        {0, 1, 2, 3, 4},
        {QStringLiteral("Código"), QStringLiteral("Cliente"), QStringLiteral("Telefone 1"), QStringLiteral("Telefone 2"),
         QStringLiteral("Status")},
        0, 1, QStringLiteral(" emp_001=") + QString::number(EmpresaLogada()), 800, 500, false);
    busca.exec();
    // The outcome is taken from Tag and not from what exec returns: any value but 1 counts as no
    // choice.
    if (busca.Tag != 1) return std::nullopt;
    return busca.valor_retorno.toInt();
}

// Order matters here: the widgets are built, the plan is loaded, the fields are filled from it and
// the signals are connected last. Connecting earlier would let the initial setText calls run the
// handlers, for example writing edDocumento back into the plan that had just supplied it.
TfrmVendaFiadoCrediario::TfrmVendaFiadoCrediario(QWidget* sender, int id_venda, int id_cliente, double valor_fiado)
    : ui::TfrmModelo(sender), m_plano(id_venda, id_cliente, valor_fiado) {
    setObjectName(QStringLiteral("frmVendaFiadoCrediario"));
    setWindowTitle(QStringLiteral("Controle de Fiado / Crediário"));
    resize(760, 600);
    auto* lay = new QGridLayout(pnPrincipal);
    lay->setContentsMargins(12, 12, 12, 12);
    lay->setHorizontalSpacing(8);

    edCodCliente = campo(pnPrincipal, QStringLiteral("edCodCliente"));
    edCodCliente->setMaxLength(10);
    edCodCliente->setValidator(nullptr);
    btnBuscaCliente = botao(pnPrincipal, QStringLiteral("btnBuscaCliente"), QStringLiteral("..."));
    // Without focus the click leaves edCodCliente as the active field, so pressing the button does
    // not count as leaving it and does not fire its editingFinished before the lookup opens.
    btnBuscaCliente->setFocusPolicy(Qt::NoFocus);
    lblCliente = new QLabel(pnPrincipal);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    lblCliente->setStyleSheet(QStringLiteral("font-weight: bold;"));
    edLancamento = campo(pnPrincipal, QStringLiteral("edLancamento"), true);
    edVenda = campo(pnPrincipal, QStringLiteral("edVenda"), true);
    edDocumento = campo(pnPrincipal, QStringLiteral("edDocumento"));
    edDocumento->setMaxLength(20);
    edValorCrediario = campo(pnPrincipal, QStringLiteral("edValorCrediario"), true);
    edValorParcelas = campo(pnPrincipal, QStringLiteral("edValorParcelas"), true);
    cbCondicaoPag = new QComboBox(pnPrincipal);
    cbCondicaoPag->setObjectName(QStringLiteral("cbCondicaoPag"));
    cbCondicaoPag->setMinimumHeight(36);
    edDiaVencimento = campo(pnPrincipal, QStringLiteral("edDiaVencimento"));
    edDiaVencimento->setMaxLength(2);
    btnGerarParcelas = botao(pnPrincipal, QStringLiteral("btnGerarParcelas"), QStringLiteral("Gerar Parcelas"));
    btnIncluirCategoria = botao(pnPrincipal, QStringLiteral("btnIncluirCategoria"), QStringLiteral("+"));
    btnIncluirCategoria->setToolTip(QStringLiteral("Incluir categoria"));
    btnIncluirCategoria->setMaximumWidth(40);

    auto rotulo = [this](const QString& t) { return new QLabel(t, pnPrincipal); };
    lay->addWidget(rotulo(QStringLiteral("Cliente")), 0, 0);
    auto* linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(edCodCliente);
    linhaCliente->addWidget(btnBuscaCliente);
    linhaCliente->addWidget(lblCliente, 1);
    lay->addLayout(linhaCliente, 0, 1, 1, 5);
    lay->addWidget(rotulo(QStringLiteral("Lançamento")), 1, 0);
    lay->addWidget(edLancamento, 1, 1);
    lay->addWidget(rotulo(QStringLiteral("Venda")), 1, 2);
    lay->addWidget(edVenda, 1, 3);
    lay->addWidget(rotulo(QStringLiteral("Documento")), 1, 4);
    lay->addWidget(edDocumento, 1, 5);
    lay->addWidget(rotulo(QStringLiteral("Valor Crediário")), 2, 0);
    lay->addWidget(edValorCrediario, 2, 1);
    lay->addWidget(rotulo(QStringLiteral("Valor das parcelas")), 2, 2);
    lay->addWidget(edValorParcelas, 2, 3);
    lay->addWidget(rotulo(QStringLiteral("Condição de Pagamento")), 3, 0);
    auto* linhaCond = new QHBoxLayout;
    linhaCond->addWidget(cbCondicaoPag, 1);
    linhaCond->addWidget(btnIncluirCategoria);
    lay->addLayout(linhaCond, 3, 1, 1, 3);
    lay->addWidget(rotulo(QStringLiteral("Dia de Vencimento")), 3, 4);
    lay->addWidget(edDiaVencimento, 3, 5);
    lay->addWidget(btnGerarParcelas, 4, 4, 1, 2);

    grdParcelas = grade(pnPrincipal, QStringLiteral("grdParcelas"),
                        {QStringLiteral("Documento"), QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    grdParcelas->setColumnWidth(0, 220);
    grdParcelas->setColumnWidth(1, 160);
    lay->addWidget(grdParcelas, 5, 0, 1, 6);
    lay->setRowStretch(5, 1);
    // The label sits on the grid's viewport, over the area where rows would be. mostraParcelas
    // finds it again by its object name, so the name has to match there.
    auto* vazio = new QLabel(QStringLiteral("Não existem parcelas"), grdParcelas->viewport());
    vazio->setObjectName(QStringLiteral("lblSemParcelas"));
    vazio->setAlignment(Qt::AlignCenter);
    vazio->setGeometry(0, 0, 300, 40);
    auto* linhaGrade = new QHBoxLayout;
    btnIncluir = botao(pnPrincipal, QStringLiteral("btnIncluir"), QStringLiteral("Incluir"));
    btnExcluir = botao(pnPrincipal, QStringLiteral("btnExcluir"), QStringLiteral("Excluir"));
    btnSalvar = botao(pnPrincipal, QStringLiteral("btnSalvar"), QStringLiteral("Salvar"));
    linhaGrade->addWidget(btnIncluir);
    linhaGrade->addWidget(btnExcluir);
    linhaGrade->addWidget(btnSalvar);
    linhaGrade->addStretch();
    lay->addLayout(linhaGrade, 6, 0, 1, 6);

    btnConfirmar = CriaBotao(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar"), QString());
    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), QString());

    // Must come before the fills below, which all read from the plan.
    m_plano.Carrega();
    carregaCondicoes();
    edVenda->setText(m_plano.NumeroVenda());
    edDocumento->setText(m_plano.Documento());
    if (id_cliente > 0) edCodCliente->setText(QString::number(id_cliente));
    // A customer passed in by the caller is fixed: with id 57 the code is shown and both the field
    // and its search button are disabled, while with 0 or less the field stays blank and the user
    // may choose.
    edCodCliente->setEnabled(id_cliente < 1);
    btnBuscaCliente->setEnabled(id_cliente < 1);
    lblCliente->setText(m_plano.NomeCliente());
    edValorCrediario->setText(QStringLiteral("R$ ") + FormataValor(valor_fiado));
    edLancamento->setText(Clock::Now().date().toString(kFormatoData));
    mostraParcelas();

    // Each condition brings its own due day, so the day field is refreshed from the plan. setText
    // does not fire editingFinished, so this does not run the day handler in turn.
    connect(cbCondicaoPag, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_plano.SelecionaCondicao(i);
        edDiaVencimento->setText(QString::number(m_plano.DiaVencimento()));
    });
    // The typed text goes through the plan and the field then shows what the plan holds. Text that
    // is not a number reaches SetDiaVencimento as 0.
    connect(edDiaVencimento, &QLineEdit::editingFinished, this, [this] {
        m_plano.SetDiaVencimento(edDiaVencimento->text().toInt());
        edDiaVencimento->setText(QString::number(m_plano.DiaVencimento()));
    });
    connect(edDocumento, &QLineEdit::textChanged, this, [this](const QString& t) { m_plano.SetDocumento(t); });
    // The plan resolves the typed code, and the name shown is read back from it, so label and plan
    // refer to the same customer.
    connect(edCodCliente, &QLineEdit::editingFinished, this, [this] {
        m_plano.SetCodigoCliente(edCodCliente->text());
        lblCliente->setText(m_plano.NomeCliente());
        mostraParcelas();
    });
    // Setting the text from code does not fire editingFinished, so the steps of the handler above
    // are repeated here by hand. A cancelled lookup leaves the customer as it was.
    connect(btnBuscaCliente, &QPushButton::clicked, this, [this] {
        const std::optional<int> escolhido = BuscaClienteEmpresa(this);
        if (!escolhido) return;
        edCodCliente->setText(QString::number(*escolhido));
        m_plano.SetCodigoCliente(edCodCliente->text());
        lblCliente->setText(m_plano.NomeCliente());
        mostraParcelas();
    });
    connect(btnGerarParcelas, &QPushButton::clicked, this, [this] {
        // Takes over edits still sitting in the grid, so the plan generates from what the user
        // sees.
        leGrade();
        m_plano.GerarParcelas();
        mostraParcelas();
        // Once the instalments add up to the credit value the next step is to confirm, so the
        // focus moves there. Otherwise it stays where it was. The comparison goes through
        // SameMoney because both sides are doubles.
        if (SameMoney(m_plano.Total(), m_plano.ValorFiado()))
            btnConfirmar->setFocus();
    });
    connect(btnIncluirCategoria, &QPushButton::clicked, this, [this] {
        ui::AbreTela(QStringLiteral("TfrmDetalheCondicaoPagamento"), this, {0});
        // carregaCondicoes copies just what the plan already holds, so the plan has to be loaded
        // again first for a condition created in that window to reach the combo.
        m_plano.Carrega();
        carregaCondicoes();
    });
    connect(btnIncluir, &QPushButton::clicked, this, [this] {
        // Pending edits are stored before a row is added, because mostraParcelas would paint the
        // plan's older values over them. If salva refuses the due date, nothing is added and the
        // edit stays on screen.
        if (m_editando && !salva()) return;
        m_plano.Incluir();
        mostraParcelas();
        // Has to follow mostraParcelas, which clears m_editando and disables btnSalvar. The new
        // row counts as being edited from the start.
        m_editando = true;
        btnSalvar->setEnabled(true);
        // Opens the value cell (column 2) of the last row for typing. currentItem is not null
        // here, since mostraParcelas creates an item for all three columns.
        grdParcelas->setCurrentCell(grdParcelas->rowCount() - 1, 2);
        grdParcelas->editItem(grdParcelas->currentItem());
    });
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        // Edits made in other rows are read first, otherwise the repaint after the deletion would
        // lose them. When Excluir returns false the grid is left untouched.
        leGrade();
        if (m_plano.Excluir(grdParcelas->currentRow())) mostraParcelas();
    });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { salva(); });
    // Fires for edits by the user. The items created by mostraParcelas do not get here, because it
    // blocks the grid's signals.
    connect(grdParcelas, &QTableWidget::itemChanged, this, [this] {
        m_editando = true;
        btnSalvar->setEnabled(true);
    });
    // The grid is read once more, so a value that was typed but not saved with btnSalvar is still
    // part of what gets confirmed. When Confirmar refuses, the window stays open with Tag
    // unchanged.
    connect(btnConfirmar, &QPushButton::clicked, this, [this] {
        leGrade();
        if (!m_plano.Confirmar()) return;
        Tag = 1;
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    btnGerarParcelas->setFocus();
}

// Refills the combo from the plan and selects the condition the plan has as current.
void TfrmVendaFiadoCrediario::carregaCondicoes() {
    // clear and the first addItem both change the current index. Unblocked, the handler would pass
    // those passing indexes to SelecionaCondicao and overwrite the plan's choice before
    // CondicaoAtual is read below.
    const QSignalBlocker bloqueio(cbCondicaoPag);
    cbCondicaoPag->clear();
    for (const auto& c : m_plano.Condicoes()) cbCondicaoPag->addItem(c.Descricao, c.Id);
    cbCondicaoPag->setCurrentIndex(m_plano.CondicaoAtual());
    // The handler that normally refreshes the day is blocked here, so it is done directly.
    edDiaVencimento->setText(QString::number(m_plano.DiaVencimento()));
}

// Paints the plan into the grid and ends the editing state. Text typed in the grid and not yet
// read by leGrade is replaced, so a caller that must keep it reads the grid first.
void TfrmVendaFiadoCrediario::mostraParcelas() {
    // Without this, every setItem would raise itemChanged, which marks the form as being edited.
    const QSignalBlocker bloqueio(grdParcelas);
    const auto& parcelas = m_plano.Parcelas();
    grdParcelas->setRowCount(static_cast<int>(parcelas.size()));
    for (int i = 0; i < parcelas.size(); ++i) {
        const auto& p = parcelas[i];
        grdParcelas->setItem(i, 0, new QTableWidgetItem(p.Documento));
        grdParcelas->setItem(i, 1, new QTableWidgetItem(p.Vencimento.toString(kFormatoData)));
        auto* valor = new QTableWidgetItem(FormataValor(p.Valor));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdParcelas->setItem(i, 2, valor);
    }
    // findChild searches the whole subtree, so it reaches the label although its parent is the
    // viewport and not the grid itself.
    grdParcelas->findChild<QLabel*>(QStringLiteral("lblSemParcelas"))->setVisible(parcelas.isEmpty());
    edValorParcelas->setText(QStringLiteral("R$ ") + FormataValor(m_plano.Total()));
    m_editando = false;
    btnSalvar->setEnabled(false);
}

// Copies the grid text into the plan's rows by position, so row i of the grid must be instalment i
// of the plan. It does not judge the input: a date that does not fit the format becomes an invalid
// QDate, and a value that is not a number becomes 0.
void TfrmVendaFiadoCrediario::leGrade() {
    auto& parcelas = m_plano.Parcelas();
    for (int i = 0; i < parcelas.size() && i < grdParcelas->rowCount(); ++i) {
        // A cell may have no item, in which case item returns null; it is read as empty text.
        auto texto = [&](int c) { return grdParcelas->item(i, c) ? grdParcelas->item(i, c)->text().trimmed() : QString(); };
        // Same limit of 20 characters as edDocumento, which a grid cell does not enforce by
        // itself.
        parcelas[i].Documento = texto(0).left(20);
        parcelas[i].Vencimento = QDate::fromString(texto(1), kFormatoData);
        QString valor = texto(2);
        valor.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        parcelas[i].Valor = valor.toDouble();
    }
}

// Stores the grid in the plan and leaves editing mode. Returns false when the current row has no
// valid due date; the grid is then not repainted, so the typed text stays there to be corrected.
bool TfrmVendaFiadoCrediario::salva() {
    leGrade();
    const int linha = grdParcelas->currentRow();
    // The bounds come first because currentRow is -1 when no cell is current. Parcelas may only be
    // indexed after that.
    if (linha >= 0 && linha < m_plano.Parcelas().size() && !m_plano.Parcelas()[linha].Vencimento.isValid()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Informe o Vencimento !"));
        return false;
    }
    // Repainting shows the values as they were understood, for example "1234,5" in the form
    // FormataValor gives it, and also clears m_editando and disables btnSalvar.
    mostraParcelas();
    return true;
}

// ---- customer picker ----

TfrmClienteCrediario::TfrmClienteCrediario(QWidget* owner) : ui::TfrmModelo(owner) {
    setObjectName(QStringLiteral("frmClienteCrediario"));
    setWindowTitle(QStringLiteral("Consulta Cliente Crediário"));
    resize(760, 560);
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(12, 12, 12, 12);
    edPesquisa = campo(pnPrincipal, QStringLiteral("edPesquisa"));
    edPesquisa->setPlaceholderText(QStringLiteral("Pesquisar por Nome do Cliente"));
    edPesquisa->setMinimumHeight(44);
    edPesquisa->setStyleSheet(QStringLiteral("font-size: 16px;"));
    ckSomenteLimite = new QCheckBox(QStringLiteral("Somente Clientes com Limite Crediário Cadastrado"), pnPrincipal);
    ckSomenteLimite->setObjectName(QStringLiteral("ckSomenteLimite"));
    lay->addWidget(edPesquisa);
    lay->addWidget(ckSomenteLimite);
    grdClientes = grade(pnPrincipal, QStringLiteral("grdClientes"), {QStringLiteral("Código"), QStringLiteral("Cliente")});
    // The grid is a list to choose from, so editing is off and a double click is free to confirm
    // the row.
    grdClientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdClientes->setColumnWidth(0, 100);
    lay->addWidget(grdClientes, 1);
    auto* vazio = new QLabel(QStringLiteral("Não existem registros"), grdClientes->viewport());
    vazio->setObjectName(QStringLiteral("lblSemRegistros"));
    vazio->setGeometry(0, 0, 300, 40);
    vazio->setAlignment(Qt::AlignCenter);

    auto* valores = new QGridLayout;
    // Builds one amount block and hands its label and button back through the reference
    // parameters, which are the window's members. Each block takes two grid columns: block 1 uses
    // columns 2 and 3, with the title across both, the button on the left and the amount on the
    // right.
    auto valor = [&](int coluna, const QString& titulo, const QString& nome, QLabel*& rotulo, QPushButton*& ver,
                     const QString& nomeBotao) {
        valores->addWidget(new QLabel(titulo, pnPrincipal), 0, coluna * 2, 1, 2);
        ver = botao(pnPrincipal, nomeBotao, QStringLiteral("R$"));
        ver->setMaximumWidth(48);
        ver->setMinimumHeight(40);
        // Amounts start masked. alterna recognises the hidden state by this exact text, so both
        // places must change together.
        rotulo = new QLabel(QStringLiteral("*****"), pnPrincipal);
        rotulo->setObjectName(nome);
        rotulo->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; background: white; padding: 4px;"));
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valores->addWidget(ver, 1, coluna * 2);
        valores->addWidget(rotulo, 1, coluna * 2 + 1);
    };
    valor(0, QStringLiteral("Valor Em Aberto"), QStringLiteral("lblValorAberto"), lblValorAberto, btnVerAberto,
          QStringLiteral("btnVerAberto"));
    valor(1, QStringLiteral("Limite Crediário"), QStringLiteral("lblLimite"), lblLimite, btnVerLimite,
          QStringLiteral("btnVerLimite"));
    valor(2, QStringLiteral("Saldo em Créditos"), QStringLiteral("lblCredito"), lblCredito, btnVerCredito,
          QStringLiteral("btnVerCredito"));
    lay->addLayout(valores);

    btnFechar = CriaBotao(QStringLiteral("btnFechar"), QStringLiteral("Fechar [ESC]"), QString());
    btnConfirmar = CriaBotao(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar [ENTER]"), QString());
    btnAlterarValor = CriaBotao(QStringLiteral("btnAlterarValor"), QStringLiteral("Alterar Valor"), QString());
    btnCadastrar = CriaBotao(QStringLiteral("btnCadastrar"), QStringLiteral("Cadastrar Cliente"), QString());

    connect(edPesquisa, &QLineEdit::textChanged, this, [this] { pesquisa(); });
    connect(ckSomenteLimite, &QCheckBox::toggled, this, [this] { pesquisa(); });
    connect(edPesquisa, &QLineEdit::returnPressed, this, [this] {
        if (grdClientes->rowCount() > 0) grdClientes->setFocus();
    });
    connect(grdClientes, &QTableWidget::cellDoubleClicked, this, [this] { confirma(); });
    // Keeps the query on the row the user is on. Grid rows count from 0 and MoveTo from 1, so row
    // 0 is record 1. A row of -1 means no current cell and leaves the query where it is.
    connect(grdClientes, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0) qry.MoveTo(linha + 1);
    });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { confirma(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnVerAberto, &QPushButton::clicked, this, [this] { alterna(lblValorAberto, QStringLiteral("saldo")); });
    connect(btnVerLimite, &QPushButton::clicked, this,
            [this] { alterna(lblLimite, QStringLiteral("limite_credito")); });
    connect(btnVerCredito, &QPushButton::clicked, this, [this] { alterna(lblCredito, QStringLiteral("credito")); });
    connect(btnCadastrar, &QPushButton::clicked, this, [this] {
        ui::AbreTela(QStringLiteral("TfrmDetalheCliente"), this, {0});
        edPesquisa->setFocus();
    });
    connect(btnAlterarValor, &QPushButton::clicked, this, [this] {
        // Without a record there is no cli_001 to open.
        if (qry.IsEmpty()) return;
        ui::AbreTela(QStringLiteral("TfrmDetalheCliente"), this,
                     {qry.FieldByName(QStringLiteral("cli_001")).AsInteger()});
        // The customer may have been changed in that window, so the list is read again. This also
        // puts the selection back on the first row.
        pesquisa();
        edPesquisa->setFocus();
    });
    pesquisa();
}

// Runs the search and rebuilds the grid in the order of qry, leaving both on the first record. The
// query has to supply cli_001 and nome for the grid, and saldo, limite_credito and credito for the
// amounts.
void TfrmClienteCrediario::pesquisa() {
    try {
        // On an error the grid keeps the previous result.
        doPesquisaClienteCrediario(qry, edPesquisa->text(), ckSomenteLimite->isChecked());
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ALERTA"), e.message());
        return;
    }
    // Resizing the grid and setting the current cell would raise currentCellChanged and move qry
    // from the handler while this method is still working with it.
    const QSignalBlocker bloqueio(grdClientes);
    grdClientes->setRowCount(qry.RecordCount());
    int i = 0;
    for (qry.First(); !qry.Eof(); qry.Next(), ++i) {
        grdClientes->setItem(i, 0, new QTableWidgetItem(qry.FieldByName(QStringLiteral("cli_001")).AsString()));
        grdClientes->setItem(i, 1, new QTableWidgetItem(qry.FieldByName(QStringLiteral("nome")).AsString()));
    }
    // The loop leaves the query at its end. Since the signals are blocked, setCurrentCell will not
    // position it, so it is moved by hand to the record that matches grid row 0.
    qry.First();
    if (qry.RecordCount() > 0) grdClientes->setCurrentCell(0, 1);
    grdClientes->findChild<QLabel*>(QStringLiteral("lblSemRegistros"))->setVisible(qry.IsEmpty());
}

// Reached from the button and from a double click. It refuses to close on an empty result, so an
// accepted window has a current record in qry.
void TfrmClienteCrediario::confirma() {
    if (qry.IsEmpty()) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não existem registros na grade !"));
        return;
    }
    accept();
}

// Switches one amount between mask and value. The value is read from the current record at the
// moment of the click; with an empty result there is nothing to read and the label keeps its text.
void TfrmClienteCrediario::alterna(QLabel* rotulo, const QString& campo) {
    if (qry.IsEmpty()) return;
    if (rotulo->text() != QLatin1String("*****")) {
        rotulo->setText(QStringLiteral("*****"));
        return;
    }
    rotulo->setText(FormataValor(qry.FieldByName(campo).AsFloat()));
}

}  // namespace zunfo::vendas
