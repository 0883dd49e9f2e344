/*
 * Lets a user record a stock purchase by hand: a supplier and invoice header, then one line per
 * product or ingredient, saved together. Lancamento holds the purchase and its lines. The widgets
 * feed it, mostraLinhas redraws the grid from it, and its refusals come back as texts shown in
 * "ERRO". The form opens locked, NovoLancamento unlocks the entry, AdicionaItem and ExcluiItem
 * change the lines, and GravarEntrada copies header and settings over, validates, saves and locks
 * again. m_item links the pick list to the next line, so a line is built from the item taken there
 * plus the typed quantity and unit value.
 */
#include "registry/forms/uFrmLancamentoCompras.h"

#include "cash/forms/uContasPagarForms.h"
#include "cash/forms/uPlanoContasForms.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uDmConsultas.h"
#include "core/uSessao.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uListaItensEstoque.h"
#include "ui/uAlteracoesForm.h"
#include "ui/uAberturaTela.h"
#include "ui/uEditores.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {

// Formats with Brazilian separators and two decimals whatever the system locale: 1234.5 gives
// "1.234,50".
QString moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

QLabel* rotulo(const QString& texto, QWidget* dono) { return new QLabel(texto, dono); }

}  // namespace

// Builds the widgets first, then fills in the stored settings, then connects the signals and
// starts the change watcher. Keeping that order means the opening values are set before any
// handler of this form is listening.
TfrmLancamentoCompras::TfrmLancamentoCompras(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmLancamentoCompras"));
    setWindowTitle(QStringLiteral("Lançamento de Compras no Estoque"));
    auto* lay = new QVBoxLayout(pnPrincipal);

    // ---- settings ----
    auto* config = new QHBoxLayout;
    auto* gbConta = new QGroupBox(QStringLiteral("Plano de Conta"), pnPrincipal);
    gbConta->setObjectName(QStringLiteral("gbPlanoConta"));
    auto* lc = new QHBoxLayout(gbConta);
    edtPlanoConta = CriaTexto("edtPlanoConta", 30, false);
    // Read-only because the code comes from the account picker or the stored settings. SaiConta
    // turns it into the name shown beside it.
    edtPlanoConta->setReadOnly(true);
    edtPlanoConta->setMaximumWidth(110);
    btnPlanoConta = CriaLupa("btnPlanoConta", QStringLiteral("Escolher a conta"));
    btnNovaConta = CriaLupa("btnNovaConta", QStringLiteral("Cadastrar conta"));
    btnNovaConta->setText(QStringLiteral("+"));
    lbDescricaoConta = new QLabel(gbConta);
    lbDescricaoConta->setObjectName(QStringLiteral("lbDescricaoConta"));
    lc->addWidget(edtPlanoConta);
    lc->addWidget(btnPlanoConta);
    lc->addWidget(btnNovaConta);
    lc->addWidget(lbDescricaoConta, 1);
    rgCalculoCusto = new QGroupBox(QStringLiteral("Valor de Custo Produto"), pnPrincipal);
    rgCalculoCusto->setObjectName(QStringLiteral("rgCalculoCusto"));
    auto* lr = new QHBoxLayout(rgCalculoCusto);
    rbMedia = new QRadioButton(QStringLiteral("Média (Atual x Novo)"), rgCalculoCusto);
    rbMedia->setObjectName(QStringLiteral("rbMedia"));
    rbSubstituir = new QRadioButton(QStringLiteral("Substituir pelo Novo"), rgCalculoCusto);
    rbSubstituir->setObjectName(QStringLiteral("rbSubstituir"));
    rbManter = new QRadioButton(QStringLiteral("Manter o Atual"), rgCalculoCusto);
    rbManter->setObjectName(QStringLiteral("rbManter"));
    lr->addWidget(rbMedia);
    lr->addWidget(rbSubstituir);
    lr->addWidget(rbManter);
    chkCadastrarDespesa = CriaCaixa(QStringLiteral("Cadastrar despesa no \"contas à pagar\""), "chkCadastrarDespesa");
    // A long account name wraps and the expense box goes under the cost options: at 1024
    // pixels the settings row fits the window without scrolling sideways.
    lbDescricaoConta->setWordWrap(true);
    auto* custo = new QVBoxLayout;
    custo->addWidget(rgCalculoCusto);
    custo->addWidget(chkCadastrarDespesa);
    config->addWidget(gbConta, 2);
    config->addLayout(custo, 2);
    lay->addLayout(config);

    // ---- header and line entry (enabled by "Novo Lançamento") ----
    pnEntrada = new QWidget(pnPrincipal);
    // One panel holds the header, the line entry and the pick list, so habilitaEntrada can lock
    // them all with a single call. The account and cost settings sit outside it and stay editable
    // in either state.
    pnEntrada->setObjectName(QStringLiteral("pnEntrada"));
    auto* g = new QGridLayout(pnEntrada);
    g->setContentsMargins(0, 0, 0, 0);
    edtFornecedor = CriaTexto("edtFornecedor", 10, false);
    // The supplier id is set through the search button, not typed. GravarEntrada later reads this
    // text back as a number.
    edtFornecedor->setReadOnly(true);
    edtFornecedor->setMaximumWidth(90);
    btnFornecedor = CriaLupa("btnFornecedor", QStringLiteral("Pesquisar fornecedor"));
    btnNovoFornecedor = CriaLupa("btnNovoFornecedor", QStringLiteral("Cadastrar fornecedor"));
    btnNovoFornecedor->setText(QStringLiteral("+"));
    lbFornecedor = new QLabel(pnEntrada);
    lbFornecedor->setObjectName(QStringLiteral("lbFornecedor"));
    edtTotalCompra = CriaValor("edtTotalCompra", 2, 999999999.99);
    edtNumero = CriaTexto("edtNumero", 20, false);
    edtVencimento = new QDateEdit(pnEntrada);
    edtVencimento->setObjectName(QStringLiteral("edtVencimento"));
    edtVencimento->setCalendarPopup(true);
    edtVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    g->addWidget(rotulo(QStringLiteral("Fornecedor"), pnEntrada), 0, 0);
    g->addWidget(ComBotao(edtFornecedor, btnFornecedor), 1, 0);
    g->addWidget(btnNovoFornecedor, 1, 1);
    g->addWidget(lbFornecedor, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Total da Compra"), pnEntrada), 0, 3);
    g->addWidget(edtTotalCompra, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Nº NF-e/Pedido"), pnEntrada), 0, 4);
    g->addWidget(edtNumero, 1, 4);
    g->addWidget(rotulo(QStringLiteral("Vencimento"), pnEntrada), 0, 5);
    g->addWidget(edtVencimento, 1, 5);
    g->setColumnStretch(2, 1);

    edtBusca = CriaTexto("edtBusca", 100, true);
    edtBusca->setMinimumHeight(32);
    edtUnd = CriaTexto("edtUnd", 10, false);
    edtUnd->setReadOnly(true);
    edtUnd->setMaximumWidth(60);
    lbQtde = rotulo(QStringLiteral("Qtde para Venda"), pnEntrada);
    lbQtde->setObjectName(QStringLiteral("lbQtde"));
    edtQtde = CriaValor("edtQtde", 3, 999999999.0);
    lbValorUnitario = rotulo(QStringLiteral("Valor Unitário Und"), pnEntrada);
    lbValorUnitario->setObjectName(QStringLiteral("lbValorUnitario"));
    edtValorUnitario = CriaValor("edtValorUnitario", 2, 999999999.99);
    edtValorTotal = CriaValor("edtValorTotal", 2, 999999999999.99);
    // Display only: atualizaTotalLinha fills it, and AdicionaItem passes on quantity and unit
    // value, not this total. It still takes the focus, which lets Enter here add the line (see
    // eventFilter).
    edtValorTotal->setReadOnly(true);
    btnAdicionar = new QPushButton(QStringLiteral("Adicionar"), pnEntrada);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    btnAdicionar->setMinimumHeight(32);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
    // then press this one. Enter is used here to move between fields.
    btnAdicionar->setAutoDefault(false);
    g->addWidget(rotulo(QStringLiteral("Descrição do Produto ou Ingrediente"), pnEntrada), 2, 0, 1, 3);
    g->addWidget(edtBusca, 3, 0, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Und"), pnEntrada), 2, 3);
    g->addWidget(edtUnd, 3, 3);
    g->addWidget(lbQtde, 2, 4);
    g->addWidget(edtQtde, 3, 4);
    g->addWidget(lbValorUnitario, 2, 5);
    g->addWidget(edtValorUnitario, 3, 5);
    g->addWidget(rotulo(QStringLiteral("Valor Total"), pnEntrada), 2, 6);
    g->addWidget(edtValorTotal, 3, 6);
    g->addWidget(btnAdicionar, 3, 7);
    lay->addWidget(pnEntrada);

    // The pick list, shown under the search box while it filters.
    lstItens = new TListaItensEstoque(pnEntrada);
    // Row 4 spans all eight columns of the grid, below the captions in rows 0 and 2 and the fields
    // in rows 1 and 3.
    g->addWidget(lstItens, 4, 0, 1, 8);

    // ---- lines ----
    grdItens = new QTableWidget(0, 7, pnPrincipal);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Descrição"), QStringLiteral("Qtde"),
                                         QStringLiteral("Und"), QStringLiteral("Val. Unitário"),
                                         QStringLiteral("Val. Total"), QStringLiteral("Excluir")});
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->verticalHeader()->hide();
    grdItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lay->addWidget(grdItens, 1);
    auto* rodape = new QHBoxLayout;
    lbSemItens = new QLabel(QStringLiteral("Não existem itens"), pnPrincipal);
    lbSemItens->setObjectName(QStringLiteral("lbSemItens"));
    lbTotalItens = new QLabel(pnPrincipal);
    lbTotalItens->setObjectName(QStringLiteral("lbTotalItens"));
    QFont fb = lbTotalItens->font();
    fb.setBold(true);
    lbTotalItens->setFont(fb);
    rodape->addWidget(lbSemItens);
    rodape->addStretch(1);
    rodape->addWidget(lbTotalItens);
    lay->addLayout(rodape);

    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), QStringLiteral("✖"));
    btnGravar = CriaBotao(QStringLiteral("btnGravar"), QStringLiteral("Gravar Entrada"), QStringLiteral("✔"));
    btnNovo = CriaBotao(QStringLiteral("btnNovo"), QStringLiteral("Novo Lançamento"), QStringLiteral("✚"));
    btnCadastrar = CriaBotao(QStringLiteral("btnCadastrar"), QStringLiteral("Cadastrar Produto ou Ingrediente"),
                             QStringLiteral("☰"));
    layBotoes->addStretch(1);
    // The callback reloads the pick list, so an item registered from this menu can be found
    // without reopening the form.
    MenuCadastrarItem(btnCadastrar, this, [this] { RecarregaItens(); });
    caixa::AjustaTamanho(this, 1180, 720);

    // ---- opening ----
    Lancamento.Config = TConfigCompra::Le();
    edtPlanoConta->setText(Lancamento.Config.PlanoConta);
    (Lancamento.Config.CalculoCusto == 1 ? rbSubstituir : Lancamento.Config.CalculoCusto == 2 ? rbManter : rbMedia)
        ->setChecked(true);
    chkCadastrarDespesa->setChecked(Lancamento.Config.CadastrarDespesa);
    edtVencimento->setDate(Clock::Now().date());
    RecarregaItens();
    // Needs the account code already in edtPlanoConta, since it looks the name up from that text.
    SaiConta();
    // Nothing can be entered until "Novo Lançamento" is pressed. Saving stays off as well, which
    // also lets reject close the untouched form without asking.
    habilitaEntrada(false);
    btnGravar->setEnabled(false);
    mostraLinhas();

    // Turns a method into a click handler run inside ExecutaManipulador. The inner lambda copies
    // the method pointer because it outlives this constructor, and it takes no argument, so the
    // "checked" flag of clicked is dropped.
    const auto executa = [this](void (TfrmLancamentoCompras::*acao)()) {
        return [this, acao] { ui::ExecutaManipulador([this, acao] { (this->*acao)(); }); };
    };
    connect(btnNovo, &QPushButton::clicked, this, executa(&TfrmLancamentoCompras::NovoLancamento));
    connect(btnGravar, &QPushButton::clicked, this, executa(&TfrmLancamentoCompras::GravarEntrada));
    // reject is virtual, so this reaches the override below and its question about unsaved work,
    // the same path as closing with Escape.
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAdicionar, &QPushButton::clicked, this, executa(&TfrmLancamentoCompras::AdicionaItem));
    connect(btnFornecedor, &QToolButton::clicked, this, [this] {
        ui::ExecutaManipulador([this] {
            // The picker works on edtFornecedor itself. SaiFornecedor must run after it, to show
            // the name for the id now in the field.
            caixa::BuscaFornecedor(this, edtFornecedor);
            SaiFornecedor();
        });
    });
    connect(btnNovoFornecedor, &QToolButton::clicked, this,
            [this] { ui::AbreTela(QStringLiteral("TfrmDetalheFornecedor"), this, {0}); });
    connect(btnPlanoConta, &QToolButton::clicked, this, [this] {
        ui::ExecutaManipulador([this] {
            // Without a chart of accounts the picker is not opened. After a choice, the account id
            // is turned into its code for the field, and SaiConta then finds the name from that
            // code.
            if (!TdmConsultas::IsPossuiPlanoDeContas()) return;
            caixa::TfrmConsultarPlanoContas picker(this);
            if (picker.exec() != QDialog::Accepted) return;
            edtPlanoConta->setText(TdmConsultas::doConsultaCodigoConta(picker.IdContaAtual()));
            SaiConta();
        });
    });
    connect(btnNovaConta, &QToolButton::clicked, this, [this] { ui::AbreTela(QStringLiteral("TfrmDetalheConta"), this, {0}); });
    // textEdited fires for typing but not for setText or clear. That difference lets
    // AutoCompletarProduto write the description into this box without losing the item it has just
    // taken.
    connect(edtBusca, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_item.reset();  // a new text names no item until one is taken from the list
        FiltraItens(t);
    });
    connect(lstItens, &QTableWidget::cellDoubleClicked, this,
            [this] { ui::ExecutaManipulador([this] { AutoCompletarProduto(); }); });
    connect(edtQtde, &QDoubleSpinBox::valueChanged, this, [this] { atualizaTotalLinha(); });
    connect(edtValorUnitario, &QDoubleSpinBox::valueChanged, this, [this] { atualizaTotalLinha(); });
    // These three widgets give Enter or Escape a meaning of their own, handled in eventFilter
    // before the widget sees the key.
    edtBusca->installEventFilter(this);
    lstItens->installEventFilter(this);
    edtValorTotal->installEventFilter(this);
    m_alteracoes = new ui::TVigiaAlteracoes(this);
    m_alteracoes->Vigia(pnPrincipal);
}

// An enabled btnGravar is the sign of an open entry: NovoLancamento turns it on and a successful
// save turns it off. The question is therefore skipped before the first entry and after a save. If
// the user declines to discard, the form stays open.
void TfrmLancamentoCompras::reject() {
    // Gravar lit: an entry begun and not recorded
    if (btnGravar->isEnabled() && !m_alteracoes->PodeDescartar(QStringLiteral("O lançamento"))) return;
    ui::TfrmModelo::reject();
}

void TfrmLancamentoCompras::RecarregaItens() { lstItens->Carrega(); }

// Entry panel and "Novo Lançamento" are opposites: while one is enabled the other is not, so a
// purchase in progress can't be restarted by accident. btnGravar is not touched here, so callers
// set it themselves.
void TfrmLancamentoCompras::habilitaEntrada(bool ligado) {
    pnEntrada->setEnabled(ligado);
    btnNovo->setEnabled(!ligado);
    // The lines of a saved purchase can no longer be removed.
    for (int i = 0; i < grdItens->rowCount(); ++i)
        if (QWidget* w = grdItens->cellWidget(i, 6)) w->setEnabled(ligado);
}

// Lancamento.Novo comes first because the due date and the grid are then read from it. The panel
// must be enabled before setFocus, as a disabled widget can't take the focus. The change mark is
// cleared last, so that emptying the fields doesn't count as the user's work.
void TfrmLancamentoCompras::NovoLancamento() {
    Lancamento.Novo(Clock::Now().date());
    edtFornecedor->clear();
    lbFornecedor->clear();
    edtTotalCompra->setValue(0);
    edtNumero->clear();
    edtVencimento->setDate(Lancamento.Vencimento);
    limpaEntradaLinha();
    mostraLinhas();
    habilitaEntrada(true);
    btnGravar->setEnabled(true);
    edtFornecedor->setFocus();
    m_alteracoes->Limpa();
}

// Clearing edtBusca from code doesn't fire textEdited, so the handler that forgets the item and
// filters the list won't run. Both are done by hand here; otherwise the next line could still
// carry the previous item.
void TfrmLancamentoCompras::limpaEntradaLinha() {
    edtBusca->clear();
    edtUnd->clear();
    edtQtde->setValue(0);
    edtValorUnitario->setValue(0);
    edtValorTotal->setValue(0);
    m_item.reset();
    lstItens->Filtra(QString());
}

// Runs on each change of quantity or unit value, including the zeros set by limpaEntradaLinha. The
// calculation stays in TLancamentoCompras, so the form adds no rounding rule of its own.
void TfrmLancamentoCompras::atualizaTotalLinha() {
    edtValorTotal->setValue(TLancamentoCompras::ValorTotalLinha(edtQtde->value(), edtValorUnitario->value()));
}

// Captions follow the kind of item: a product is entered as quantity for sale with a price per
// unit, anything else as quantity in stock with a price per Kg, Lt or Und.
void TfrmLancamentoCompras::legendas(bool produto) {
    lbQtde->setText(produto ? QStringLiteral("Qtde para Venda") : QStringLiteral("Qtde em Estoque"));
    lbValorUnitario->setText(produto ? QStringLiteral("Valor Unitário Und") : QStringLiteral("Vl. Unit. (Kg, Lt ou Und)"));
}

void TfrmLancamentoCompras::FiltraItens(const QString& texto) { lstItens->Filtra(texto); }

// Takes the current row of the pick list as the item of the next line, reached by double click or
// by Enter in the list. With no row selected m_item ends up empty and the user is told. Otherwise
// the focus moves to the quantity with its text selected, ready to be overtyped.
void TfrmLancamentoCompras::AutoCompletarProduto() {
    m_item = lstItens->Atual();
    if (!m_item) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não existe um Item selecionado !"));
        return;
    }
    edtBusca->setText(m_item->Descricao);
    edtUnd->setText(m_item->Und);
    lstItens->hide();
    legendas(m_item->Letra() == QLatin1String("P"));
    edtQtde->setFocus();
    edtQtde->selectAll();
}

// AdicionaLinha decides whether the line is acceptable, including when m_item is empty, and
// returns a text if it refuses. In that case the typed values stay in place for correction. On
// success the entry is cleared and the focus returns to the search, ready for the next item.
void TfrmLancamentoCompras::AdicionaItem() {
    if (const auto recusa = Lancamento.AdicionaLinha(m_item, edtBusca->text(), edtUnd->text(), edtQtde->value(),
                                                     edtValorUnitario->value())) {
        TDialog::Danger(QStringLiteral("ERRO"), *recusa);
        edtBusca->setFocus();
        return;
    }
    // The new line goes into Lancamento and not into an input field, so the change is marked
    // explicitly. ExcluiItem does the same.
    m_alteracoes->Marca();
    limpaEntradaLinha();
    mostraLinhas();
    edtBusca->setFocus();
    btnGravar->setEnabled(!Lancamento.Gravado());
}

// linha is the position in Lancamento.Linhas(), the same as the grid row. Redrawing afterwards is
// required: each button keeps the row number it was created with. With three lines, removing row 1
// moves the last from 2 to 1, and its button must then carry 1.
void TfrmLancamentoCompras::ExcluiItem(int linha) {
    if (Lancamento.Gravado()) return;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir esse item ?")) !=
        Dialog::Sistema::mrYes)
        return;
    Lancamento.RemoveLinha(linha);
    m_alteracoes->Marca();
    mostraLinhas();
}

// Redraws the whole grid from Lancamento, which makes it the place where rows, button numbers and
// the total are brought back into step. Call it after any change to the lines.
void TfrmLancamentoCompras::mostraLinhas() {
    const QList<TLinhaCompra>& linhas = Lancamento.Linhas();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    grdItens->setRowCount(linhas.size());
    double soma = 0;
    for (int r = 0; r < linhas.size(); ++r) {
        const TLinhaCompra& l = linhas[r];
        // The footer adds up the lines themselves; it is separate from edtTotalCompra, which the
        // user types.
        soma += l.ValorTotal;
        const QStringList cel{l.Tipo, l.Descricao, br.toString(l.Qtde, 'f', 3), l.Und, moeda(l.ValorUnitario),
                              moeda(l.ValorTotal)};
        for (int c = 0; c < cel.size(); ++c) {
            auto* item = new QTableWidgetItem(cel[c]);
            // Right-aligns the numeric columns: 2 is the quantity, 4 and 5 the unit and total
            // values.
            if (c == 2 || c >= 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0) {
                const bool ingrediente = l.Tipo == QLatin1String("I");
                item->setBackground(ingrediente ? ui::EstiloGrade::CabecalhoAzul() : ui::EstiloGrade::FundoVermelho());
                if (ingrediente) item->setForeground(Qt::white);  // readable on the dark blue
            }
            grdItens->setItem(r, c, item);
        }
        auto* excluir = new QPushButton(QStringLiteral("Excluir"), grdItens);
        excluir->setObjectName(QStringLiteral("btnExcluir%1").arg(r));
        excluir->setEnabled(!Lancamento.Gravado());
        // r is captured by value, so each button keeps its own row after the loop ends.
        connect(excluir, &QPushButton::clicked, this, [this, r] { ui::ExecutaManipulador([this, r] { ExcluiItem(r); }); });
        grdItens->setCellWidget(r, 6, excluir);
    }
    lbSemItens->setVisible(linhas.isEmpty());
    lbTotalItens->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(soma, 'f', 2));
}

// Goes from code to id to description. An empty code skips the lookup and clears the label, so no
// name from an earlier account is left behind.
void TfrmLancamentoCompras::SaiConta() {
    const QString codigo = edtPlanoConta->text().trimmed();
    QString descricao;
    if (!codigo.isEmpty()) {
        try {
            descricao = TdmConsultas::doConsultaDescricaoConta(TdmConsultas::doConsultaIdConta(codigo));
        } catch (const Exception&) {
            descricao.clear();  // a code without account shows no name; saving names the fault
        }
    }
    lbDescricaoConta->setText(descricao);
}

void TfrmLancamentoCompras::SaiFornecedor() {
    // toInt gives 0 for empty or non-numeric text, and then the label is cleared without a query.
    const int id = edtFornecedor->text().trimmed().toInt();
    lbFornecedor->setText(id > 0 ? TdmConsultas::doConsultaDescricaoFornecedor(id) : QString());
}

// Asks for confirmation, copies the screen into Lancamento, validates, then saves. A refusal from
// Valida or an error from Grava is shown and the method returns with the entry still open, so the
// user can correct it and try again. The lock and the success message come only after Grava has
// returned.
void TfrmLancamentoCompras::GravarEntrada() {
    if (Lancamento.Gravado()) return;
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja gravar essa movimentação ?")) !=
        Dialog::Sistema::mrYes)
        return;
    Lancamento.IdFornecedor = edtFornecedor->text().trimmed().toInt();
    // Taken from the label, so it is the name SaiFornecedor last found for the id.
    Lancamento.NomeFornecedor = lbFornecedor->text();
    Lancamento.Total = edtTotalCompra->value();
    Lancamento.Numero = edtNumero->text();
    Lancamento.Vencimento = edtVencimento->date();
    Lancamento.IdUsuario = DadosSessao().iUsuario;
    Lancamento.Config.PlanoConta = edtPlanoConta->text().trimmed();
    // Must mirror the choice made at opening: 1 replace, 2 keep, 0 average.
    Lancamento.Config.CalculoCusto = rbSubstituir->isChecked() ? 1 : rbManter->isChecked() ? 2 : 0;
    Lancamento.Config.CadastrarDespesa = chkCadastrarDespesa->isChecked();
    if (const auto recusa = Lancamento.Valida()) {
        TDialog::Danger(QStringLiteral("ERRO"), *recusa);
        return;
    }
    try {
        Lancamento.Grava();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    habilitaEntrada(false);
    btnGravar->setEnabled(false);
    RecarregaItens();
    TDialog::Success(QStringLiteral("AVISO DO SISTEMA"), QStringLiteral("Lançamento gravado com sucesso !"));
}

// Returning true consumes the key, so it doesn't go on to the widget or to keyPressEvent. The
// keyboard path for a line is: Enter in the search goes to the list, or to the quantity if the
// list is hidden; Enter in the list takes the item; Enter in the line total adds the line.
bool TfrmLancamentoCompras::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (alvo == edtBusca && enter) {
            if (lstItens->isVisible())
                lstItens->setFocus();
            else
                edtQtde->setFocus();
            return true;
        }
        if (alvo == lstItens && enter) {
            ui::ExecutaManipulador([this] { AutoCompletarProduto(); });
            return true;
        }
        // Closes just the list. Left to the dialog, Escape would reject the whole form.
        if (alvo == lstItens && k->key() == Qt::Key_Escape) {
            lstItens->hide();
            edtBusca->setFocus();
            return true;
        }
        if (alvo == edtValorTotal && enter) {
            ui::ExecutaManipulador([this] { AdicionaItem(); });
            return true;
        }
    }
    return ui::TfrmModelo::eventFilter(alvo, e);
}

// Receives the Enter presses that eventFilter didn't consume and tries to move to the next field.
// If AvancaComEnter declines, or for another key, the base form handles it.
void TfrmLancamentoCompras::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && caixa::AvancaComEnter(this, e)) return;
    ui::TfrmModelo::keyPressEvent(e);
}

}  // namespace zunfo::registry
