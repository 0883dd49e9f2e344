/*
 * Brings a supplier's NF-e XML into the stock and lists the notes already imported. In
 * TfrmImportacaoNFe the note lives in Importacao; each action changes it there and then redraws
 * the grids and labels, which are output only. A file is loaded, its items are linked to
 * registered products with a unit factor or removed, and Processa posts the note once all of them
 * are linked. The enabled state of tabVincular doubles as the flag that the note may be edited.
 * TfrmConsultaImportacaoNFe opens that screen modally, reads its list again when it is accepted,
 * and can undo an import.
 */
#include "registry/forms/uFrmImportacaoNFe.h"

#include "cash/forms/uContasPagarForms.h"
#include "cash/forms/uPlanoContasForms.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDmConsultas.h"
#include "core/uPaths.h"
#include "core/uSessao.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uListaItensEstoque.h"
#include "ui/uAberturaTela.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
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
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {

// Holds the one DANFE viewer of the process. The function-local static is built on first use, so
// it can be set at any moment of start-up, and the returned reference serves for both reading and
// assigning. It is empty until SetExibeDANFE is called.
std::function<void(const QString&)>& exibeDanfe() {
    static std::function<void(const QString&)> f;
    return f;
}

const QLocale& br() {
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}
// The number only, so callers that want a currency sign add it: 1234.5 becomes "1.234,50".
QString moeda(double v) { return br().toString(v, 'f', 2); }
QColor fundoVerde() { return QColor(0xC6, 0xEF, 0xCE); }

// Both screens show the DANFE through here. The viewer is tested first because calling an empty
// std::function throws; without one the user gets a warning.
void mostraDanfe(QWidget* dono, const QString& xml) {
    if (!exibeDanfe()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Visualização do DANFE indisponível nesta estação."));
        return;
    }
    Q_UNUSED(dono);
    exibeDanfe()(xml);
}

// Builds an empty read-only grid with one column per title. Single selection of whole rows lets
// currentRow stand for one item, which the callers use as an index into their own lists.
QTableWidget* grade(const QStringList& titulos, QWidget* dono, const char* nome) {
    auto* g = new QTableWidget(0, titulos.size(), dono);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(34);  // finger-sized rows
    return g;
}

}  // namespace

// Replaces the viewer for both screens at once. An empty function brings back the "indisponível"
// warning.
void SetExibeDANFE(std::function<void(const QString& xml)> exibe) { exibeDanfe() = std::move(exibe); }

TfrmImportacaoNFe::TfrmImportacaoNFe(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmImportacaoNFe"));
    setWindowTitle(QStringLiteral("Formulário :: Entrada de XML NF-e para Manutenção de Estoque"));
    auto* lay = new QVBoxLayout(pnPrincipal);

    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Informe o caminho do XML do Fornecedor"), pnPrincipal), 0, 0, 1, 4);
    edtCaminho = CriaTexto("edtCaminho", 500, false);
    edtCaminho->setReadOnly(true);
    btnProcurar = new QPushButton(QStringLiteral("Procurar XML"), pnPrincipal);
    btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
    btnProcurar->setMinimumHeight(36);
    topo->addWidget(edtCaminho, 1, 0, 1, 4);
    topo->addWidget(btnProcurar, 1, 4);
    // Places a caption in grid row 2 and a bold value label below it in row 3, and returns the
    // label for CarregaArquivo to fill. It captures the local layout by reference, so it is usable
    // only inside this constructor.
    const auto cabecalho = [&](const QString& titulo, int coluna, const char* nome) {
        topo->addWidget(new QLabel(titulo, pnPrincipal), 2, coluna);
        auto* l = new QLabel(pnPrincipal);
        l->setObjectName(QString::fromLatin1(nome));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        topo->addWidget(l, 3, coluna);
        return l;
    };
    lbNumero = cabecalho(QStringLiteral("Número da NF-e"), 0, "lbNumero");
    lbChave = cabecalho(QStringLiteral("Chave NF-e"), 1, "lbChave");
    lbFornecedor = cabecalho(QStringLiteral("Fornecedor"), 2, "lbFornecedor");
    lbValorTotal = cabecalho(QStringLiteral("Valor Total"), 3, "lbValorTotal");
    lbEmissao = cabecalho(QStringLiteral("Data/Hora de Emissão"), 4, "lbEmissao");
    topo->setColumnStretch(2, 1);
    lay->addLayout(topo);
    auto* aviso = new QLabel(QStringLiteral("** Todos os Produtos e Ingredientes precisam estar cadastrados no Sistema **"),
                             pnPrincipal);
    aviso->setObjectName(QStringLiteral("lbAviso"));
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold;"));
    lay->addWidget(aviso);

    pgcPrincipal = new QTabWidget(pnPrincipal);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    lay->addWidget(pgcPrincipal, 1);

    // ---- link tab ----
    tabVincular = new QWidget(pgcPrincipal);
    tabVincular->setObjectName(QStringLiteral("tabVincular"));
    auto* lv = new QHBoxLayout(tabVincular);
    grdVincular = grade({QStringLiteral("Vinc."), QStringLiteral("Descrição na NF-e"), QStringLiteral("Descrição no ZUNFO")},
                        tabVincular, "grdVincular");
    // The stretched columns are given by number and must follow the order of the titles above.
    grdVincular->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdVincular->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    lv->addWidget(grdVincular, 3);
    auto* direita = new QVBoxLayout;
    lbDescricaoNFe = new QLabel(tabVincular);
    lbDescricaoNFe->setObjectName(QStringLiteral("lbDescricaoNFe"));
    lbDescricaoNFe->setWordWrap(true);
    QFont fb = lbDescricaoNFe->font();
    fb.setBold(true);
    lbDescricaoNFe->setFont(fb);
    direita->addWidget(lbDescricaoNFe);
    direita->addWidget(new QLabel(QStringLiteral("Selecione o Produto ou Ingrediente cadastrado no ZUNFO"), tabVincular));
    cbxProduto = new QComboBox(tabVincular);
    cbxProduto->setObjectName(QStringLiteral("cbxProduto"));
    // Editable so that the user can type a search. NoInsert stops Enter from adding the typed text
    // as an entry, which would break the match between combo positions and m_produtos.
    cbxProduto->setEditable(true);
    cbxProduto->setInsertPolicy(QComboBox::NoInsert);
    cbxProduto->setMinimumHeight(36);
    direita->addWidget(cbxProduto);
    auto* botoes = new QHBoxLayout;
    btnVincular = new QPushButton(QStringLiteral("VINCULAR PRODUTO"), tabVincular);
    btnVincular->setObjectName(QStringLiteral("btnVincular"));
    btnVincular->setToolTip(QStringLiteral("Vincular o item da NF-e ao Produto ou Ingrediente selecionado"));
    btnRemoverVinculo = new QPushButton(QStringLiteral("REMOVER VÍNCULO"), tabVincular);
    btnRemoverVinculo->setObjectName(QStringLiteral("btnRemoverVinculo"));
    btnRemoverVinculo->setToolTip(QStringLiteral("Remover o vínculo do item com o Produto ou Ingrediente"));
    for (QPushButton* b : {btnVincular, btnRemoverVinculo}) {
        b->setMinimumHeight(40);
        // Buttons in a dialog are auto-default, so without this Enter in a field could link or
        // unlink an item.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    direita->addLayout(botoes);
    pnConversao = new QGroupBox(QStringLiteral("Conversão de Unidade"), tabVincular);
    pnConversao->setObjectName(QStringLiteral("pnConversao"));
    auto* gc = new QGridLayout(pnConversao);
    gc->addWidget(new QLabel(QStringLiteral("Qtde. da Nota"), pnConversao), 0, 0);
    lbQtdeNota = new QLabel(pnConversao);
    lbQtdeNota->setObjectName(QStringLiteral("lbQtdeNota"));
    gc->addWidget(lbQtdeNota, 0, 1, 1, 3);
    lbUndCompra = new QLabel(pnConversao);
    lbUndCompra->setObjectName(QStringLiteral("lbUndCompra"));
    gc->addWidget(lbUndCompra, 1, 0);
    gc->addWidget(new QLabel(QStringLiteral("Equivale a"), pnConversao), 1, 1);
    edtEquivale = CriaValor("edtEquivale", 3, 999999.0);
    edtEquivale->setMinimumHeight(36);
    gc->addWidget(edtEquivale, 1, 2);
    lbUndInterna = new QLabel(pnConversao);
    lbUndInterna->setObjectName(QStringLiteral("lbUndInterna"));
    gc->addWidget(lbUndInterna, 1, 3);
    gc->addWidget(new QLabel(QStringLiteral("Estoque Atual"), pnConversao), 2, 0);
    lbEstoqueAtual = new QLabel(pnConversao);
    lbEstoqueAtual->setObjectName(QStringLiteral("lbEstoqueAtual"));
    gc->addWidget(lbEstoqueAtual, 2, 1);
    gc->addWidget(new QLabel(QStringLiteral("Val. Custo Unit."), pnConversao), 2, 2);
    lbCustoUnit = new QLabel(pnConversao);
    lbCustoUnit->setObjectName(QStringLiteral("lbCustoUnit"));
    gc->addWidget(lbCustoUnit, 2, 3);
    direita->addWidget(pnConversao);
    direita->addStretch(1);
    lv->addLayout(direita, 2);
    pgcPrincipal->addTab(tabVincular, QStringLiteral("Vincular Produto"));

    // ---- items tab ----
    tabItens = new QWidget(pgcPrincipal);
    tabItens->setObjectName(QStringLiteral("tabItens"));
    auto* li = new QVBoxLayout(tabItens);
    grdItens = grade({QStringLiteral("Vinc."), QStringLiteral("Descrição na NF-e"), QStringLiteral("Qtde NF-e"),
                      QStringLiteral("Und"), QStringLiteral("Vl Unit. S/ Imp."), QStringLiteral("Vl Unit. C/ Imp."),
                      QStringLiteral("Descrição no ZUNFO"), QStringLiteral("Qtde Entrada")},
                     tabItens, "grdItens");
    grdItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdItens->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Stretch);
    // Makes the grid emit customContextMenuRequested, which is connected below to the menu that
    // removes an item.
    grdItens->setContextMenuPolicy(Qt::CustomContextMenu);
    li->addWidget(grdItens, 1);
    lbSemItens = new QLabel(QStringLiteral("Não existem Itens"), tabItens);
    lbSemItens->setObjectName(QStringLiteral("lbSemItens"));
    li->addWidget(lbSemItens);
    pgcPrincipal->addTab(tabItens, QStringLiteral("Itens da NF-e"));

    // ---- settings tab ----
    tabConfig = new QWidget(pgcPrincipal);
    tabConfig->setObjectName(QStringLiteral("tabConfig"));
    auto* lc = new QVBoxLayout(tabConfig);
    auto* gbConta = new QGroupBox(QStringLiteral("Plano de Conta"), tabConfig);
    auto* lconta = new QHBoxLayout(gbConta);
    edtPlanoConta = CriaTexto("edtPlanoConta", 30, false);
    edtPlanoConta->setReadOnly(true);
    edtPlanoConta->setMaximumWidth(120);
    auto* btnConta = CriaLupa("btnPlanoConta", QStringLiteral("Escolher a conta"));
    auto* btnNovaConta = CriaLupa("btnNovaConta", QStringLiteral("Cadastrar conta"));
    btnNovaConta->setText(QStringLiteral("+"));
    lbDescricaoConta = new QLabel(gbConta);
    lbDescricaoConta->setObjectName(QStringLiteral("lbDescricaoConta"));
    lconta->addWidget(edtPlanoConta);
    lconta->addWidget(btnConta);
    lconta->addWidget(btnNovaConta);
    lconta->addWidget(lbDescricaoConta, 1);
    lc->addWidget(gbConta);
    auto* gbCusto = new QGroupBox(QStringLiteral("Valor de Custo Produto"), tabConfig);
    auto* lcusto = new QHBoxLayout(gbCusto);
    rbMedia = new QRadioButton(QStringLiteral("Média (Atual x Novo)"), gbCusto);
    rbSubstituir = new QRadioButton(QStringLiteral("Substituir pelo Novo"), gbCusto);
    rbManter = new QRadioButton(QStringLiteral("Manter o Atual"), gbCusto);
    // Radio buttons with the same parent exclude each other, so one choice stands at a time and
    // ConfigDaTela can test them in turn.
    for (QRadioButton* r : {rbMedia, rbSubstituir, rbManter}) lcusto->addWidget(r);
    lc->addWidget(gbCusto);
    chkDiluir = CriaCaixa(QStringLiteral("Diluir no valor de custo os Impostos de ICMS ST, IPI, Frete, Seguro e Outros"),
                          "chkDiluir");
    chkDespesa = CriaCaixa(QStringLiteral("Cadastrar despesa no \"contas à pagar\" automaticamente"), "chkDespesa");
    lc->addWidget(chkDiluir);
    lc->addWidget(chkDespesa);
    lc->addStretch(1);
    pgcPrincipal->addTab(tabConfig, QStringLiteral("Configurações"));

    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), QStringLiteral("✖"));
    btnProcessar = CriaBotao(QStringLiteral("btnProcessar"), QStringLiteral("Processar XML da Nota Fiscal"),
                             QStringLiteral("✔"));
    btnDanfe = CriaBotao(QStringLiteral("btnDanfe"), QStringLiteral("Visualizar DANFE"), QStringLiteral("▤"));
    btnCadastrar = CriaBotao(QStringLiteral("btnCadastrar"), QStringLiteral("Cadastrar Produto ou Ingrediente"),
                             QStringLiteral("☰"));
    layBotoes->addStretch(1);
    // The callback reloads the combo, so an item registered from this menu can be linked without
    // reopening the screen.
    MenuCadastrarItem(btnCadastrar, this, [this] { recarregaProdutos(); });
    caixa::AjustaTamanho(this, 1180, 720);

    // In the stored settings a CalculoCusto of 1 means replace, 2 means keep, and any other value
    // falls back to the average. ConfigDaTela does the reverse mapping, so the two must change
    // together.
    const TConfigImportacaoNFe cfg = TConfigImportacaoNFe::Le();
    edtPlanoConta->setText(cfg.PlanoConta);
    (cfg.CalculoCusto == 1 ? rbSubstituir : cfg.CalculoCusto == 2 ? rbManter : rbMedia)->setChecked(true);
    chkDiluir->setChecked(cfg.DiluirImpostos);
    chkDespesa->setChecked(cfg.CadastrarDespesa);
    // Refreshes the account's description from its code in two steps, code to id and id to text. A
    // blank code or a failed lookup leaves the description empty instead of interrupting the
    // screen.
    const auto saiConta = [this] {
        QString descricao;
        try {
            if (!edtPlanoConta->text().trimmed().isEmpty())
                descricao = TdmConsultas::doConsultaDescricaoConta(TdmConsultas::doConsultaIdConta(edtPlanoConta->text().trimmed()));
        } catch (const Exception&) {
            descricao.clear();  // processing names the missing account
        }
        lbDescricaoConta->setText(descricao);
    };
    saiConta();
    recarregaProdutos();
    // Nothing is loaded yet, so processing, viewing and linking start disabled; CarregaArquivo
    // sets them from the result of each load.
    btnProcessar->setEnabled(false);
    btnDanfe->setEnabled(false);
    tabVincular->setEnabled(false);
    pgcPrincipal->setCurrentWidget(tabVincular);
    mostraItens();

    // Wraps a method as a slot under ExecutaManipulador. Both captures are by value, since the
    // slot outlives this constructor.
    const auto executa = [this](void (TfrmImportacaoNFe::*acao)()) {
        return [this, acao] { ui::ExecutaManipulador([this, acao] { (this->*acao)(); }); };
    };
    connect(btnProcurar, &QPushButton::clicked, this, [this] {
        const QString caminho = QFileDialog::getOpenFileName(this, QStringLiteral("Procurar XML"), Paths::DialogStart(),
                                                             QStringLiteral("XML NF-e (*.xml)"));
        // An empty path means the dialog was cancelled, and the note already loaded stays as it
        // is.
        if (!caminho.isEmpty()) CarregaArquivo(caminho);
    });
    connect(btnVincular, &QPushButton::clicked, this, executa(&TfrmImportacaoNFe::VinculaProduto));
    connect(btnRemoverVinculo, &QPushButton::clicked, this, executa(&TfrmImportacaoNFe::RemoveVinculo));
    connect(btnProcessar, &QPushButton::clicked, this, executa(&TfrmImportacaoNFe::Processa));
    connect(btnDanfe, &QPushButton::clicked, this, executa(&TfrmImportacaoNFe::VisualizaDanfe));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // editingFinished comes on Enter or on leaving the field, so the factor is applied once and
    // not at each digit.
    connect(edtEquivale, &QDoubleSpinBox::editingFinished, this, executa(&TfrmImportacaoNFe::SaiEquivale));
    // Moving to another row refreshes the conversion panel on the right.
    connect(grdVincular, &QTableWidget::currentCellChanged, this, [this] { mostraAtual(); });
    // Opens only while the note may be edited and has items. The position arrives in viewport
    // coordinates, so it is mapped through the viewport. exec blocks until the menu closes, which
    // lets the menu be a local object.
    connect(grdItens, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (!tabVincular->isEnabled() || grdItens->rowCount() == 0) return;
        QMenu m(this);
        m.addAction(QStringLiteral("Excluir Item da Nota"), this, [this] { ui::ExecutaManipulador([this] { ExcluiItem(); }); });
        m.exec(grdItens->viewport()->mapToGlobal(p));
    });
    connect(btnConta, &QToolButton::clicked, this, [this, saiConta] {
        ui::ExecutaManipulador([this, saiConta] {
            if (!TdmConsultas::IsPossuiPlanoDeContas()) return;
            caixa::TfrmConsultarPlanoContas picker(this);
            if (picker.exec() != QDialog::Accepted) return;
            // The picker returns an id while the box holds the account's code, hence the
            // conversion. setText does not refresh the description, so saiConta is called
            // explicitly.
            edtPlanoConta->setText(TdmConsultas::doConsultaCodigoConta(picker.IdContaAtual()));
            saiConta();
        });
    });
    connect(btnNovaConta, &QToolButton::clicked, this, [this] { ui::AbreTela(QStringLiteral("TfrmDetalheConta"), this, {0}); });
}

// Rebuilds m_produtos and the combo together, so a position in one is the same position in the
// other; VinculaProduto depends on that. Sorting or filtering only one of them would link the
// wrong product.
void TfrmImportacaoNFe::recarregaProdutos() {
    m_produtos = TLancamentoCompras::ItensCompra();
    // The typed text is saved before clear() wipes it. It is put back after the index is set to
    // -1, because that change empties the edit text as well.
    const QString texto = cbxProduto->currentText();
    cbxProduto->clear();
    // An entry reads like "12 - Farinha (I, estoque 3,500)". The three texts go into one arg call,
    // so a percent sign inside a description is not taken for a placeholder.
    for (const TItemCompra& i : m_produtos)
        cbxProduto->addItem(QStringLiteral("%1 - %2 (%3, estoque %4)")
                                .arg(i.Id)
                                .arg(i.Descricao, i.Tipo, br().toString(i.Estoque, 'f', 3)));
    cbxProduto->setCurrentIndex(-1);
    cbxProduto->setEditText(texto);
}

// Loads a file and sets the screen by what Importacao reports afterwards, not by whether an
// exception came, so a failed or declined load also ends in a consistent state.
void TfrmImportacaoNFe::CarregaArquivo(const QString& caminho) {
    edtCaminho->setText(caminho);
    try {
        // The tick in chkDiluir is read at this moment for the load; ConfigDaTela passes it again
        // when the note is processed.
        Importacao.CarregaArquivo(caminho, chkDiluir->isChecked());
    } catch (const EAbort&) {
        // The user declined the document: the screen shows nothing loaded.
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    const bool carregada = Importacao.Carregada();
    if (carregada && Importacao.Duplicada()) TDialog::Danger(QStringLiteral("** ATENÇÃO **"), Importacao.TextoDuplicada());
    // Three outcomes: nothing loaded turns everything off; a note imported before can only be
    // viewed as DANFE; a new one can be linked, edited and processed.
    const bool importavel = carregada && !Importacao.Duplicada();
    btnProcessar->setEnabled(importavel);
    tabVincular->setEnabled(importavel);
    btnDanfe->setEnabled(carregada);
    const TCabecalhoNFe& c = Importacao.Cabecalho();
    // Number and total are blanked by hand when nothing is loaded, since they would otherwise
    // print as 0 and "0,00". The date is tested for validity for a similar reason.
    lbNumero->setText(carregada ? QString::number(c.Numero) : QString());
    lbChave->setText(c.Chave);
    lbFornecedor->setText(c.Fornecedor);
    lbValorTotal->setText(carregada ? moeda(c.ValorTotal) : QString());
    lbEmissao->setText(c.DataEmissao.isValid() ? c.DataEmissao.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString());
    // The rows must exist before one can be selected. For a note without items, SelecionaItem(0)
    // moves nothing and only clears the panel.
    mostraItens();
    SelecionaItem(0);
}

// A row of grdVincular is also the index in Importacao.Itens(). The result is -1 when no row is
// current or the row lies outside the list, so callers need only test for a negative value.
int TfrmImportacaoNFe::ItemAtual() const {
    const int r = grdVincular->currentRow();
    return r >= 0 && r < Importacao.Itens().size() ? r : -1;
}

// mostraAtual is called directly because setCurrentCell emits no signal when the cell is already
// current. An index out of range leaves the selection alone but still refreshes the panel.
void TfrmImportacaoNFe::SelecionaItem(int indice) {
    if (indice >= 0 && indice < grdVincular->rowCount()) grdVincular->setCurrentCell(indice, 1);
    mostraAtual();
}

// Redraws both grids from Importacao in the same order, which keeps row numbers equal to item
// indexes. setItem takes ownership of each new cell and deletes the one it replaces.
void TfrmImportacaoNFe::mostraItens() {
    const QList<TItemNFe>& itens = Importacao.Itens();
    // Noted before setRowCount, since removing rows can move the current cell.
    const int atual = grdVincular->currentRow();
    grdVincular->setRowCount(itens.size());
    grdItens->setRowCount(itens.size());
    for (int r = 0; r < itens.size(); ++r) {
        const TItemNFe& it = itens[r];
        const QColor fundo = it.Vinculado ? fundoVerde() : ui::EstiloGrade::FundoVermelho();
        const QString marca = it.Vinculado ? QStringLiteral("✔") : QStringLiteral("✖");
        const QStringList v{marca, it.Descricao, it.DescricaoInterna};
        for (int c = 0; c < v.size(); ++c) {
            auto* item = new QTableWidgetItem(v[c]);
            item->setBackground(fundo);
            grdVincular->setItem(r, c, item);
        }
        // The entry quantity stays blank until the item is linked.
        const QStringList cel{marca, it.Descricao, br().toString(it.QtdeCompra, 'f', 3), it.UndCompra,
                              moeda(it.ValorUnitarioPuro), moeda(it.ValorUnitario), it.DescricaoInterna,
                              it.Vinculado ? br().toString(it.QtdeEntrada, 'f', 3) : QString()};
        for (int c = 0; c < cel.size(); ++c) {
            auto* item = new QTableWidgetItem(cel[c]);
            item->setBackground(fundo);
            // Right-aligns the figures: quantity (2), the two unit prices (4 and 5) and entry
            // quantity (7). Column 6 is the product's description and column 3 the unit, so both
            // stay left-aligned. A new column shifts these numbers.
            if (c == 2 || (c >= 4 && c != 6)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdItens->setItem(r, c, item);
        }
    }
    lbSemItens->setVisible(itens.isEmpty());
    // Restores the row the user was on. If the list became shorter than that, choosing a row is
    // left to the caller.
    if (atual >= 0 && atual < itens.size()) grdVincular->setCurrentCell(atual, 1);
}

// Fills the conversion panel from the current item. With no item it hides the panel and returns,
// so the old values inside are not seen.
void TfrmImportacaoNFe::mostraAtual() {
    const int i = ItemAtual();
    const bool tem = i >= 0;
    lbDescricaoNFe->setText(tem ? Importacao.Itens()[i].Descricao : QString());
    // The panel also appears for an unlinked item once the combo has text, so the factor can be
    // typed before linking.
    pnConversao->setVisible(tem && (Importacao.Itens()[i].Vinculado || !cbxProduto->currentText().isEmpty()));
    if (!tem) return;
    const TItemNFe& it = Importacao.Itens()[i];
    // For 10 units of "CX" this shows "10,000 CX", and the line below reads "1 CX", the left side
    // of the "Equivale a" equation.
    lbQtdeNota->setText(br().toString(it.QtdeCompra, 'f', 3) + QLatin1Char(' ') + it.UndCompra);
    lbUndCompra->setText(QStringLiteral("1 ") + it.UndCompra);
    // setValue does not emit editingFinished, so showing an item does not run SaiEquivale.
    edtEquivale->setValue(it.QtdeConversao);
    lbUndInterna->setText(it.UndEntrada + QStringLiteral(" no ZUNFO"));
    lbEstoqueAtual->setText(br().toString(it.EstoqueAtual, 'f', 3));
    lbCustoUnit->setText(moeda(it.ValorUnitarioEntrada));
}

// Links the current note item to the chosen product with the factor in edtEquivale. The decision
// lies with Importacao.Vincula, which returns a text when it refuses.
void TfrmImportacaoNFe::VinculaProduto() {
    const int i = ItemAtual();
    if (i < 0) return;
    std::optional<TItemCompra> escolhido;
    // In an editable combo the index can stay on an old entry while the user types something else.
    // The product counts as chosen only when the text still equals that entry: picking "12 -
    // Farinha..." and then shortening it to "Fari" leaves escolhido empty.
    const int pos = cbxProduto->currentIndex();
    if (pos >= 0 && pos < m_produtos.size() && cbxProduto->currentText() == cbxProduto->itemText(pos))
        escolhido = m_produtos[pos];
    const double fator = edtEquivale->value() > 0 ? edtEquivale->value() : (escolhido ? 0.0 : 0.0);
    if (const auto recusa = Importacao.Vincula(i, escolhido, fator)) {
        TDialog::Warning(QStringLiteral("ALERTA"), *recusa);
        (escolhido ? static_cast<QWidget*>(edtEquivale) : cbxProduto)->setFocus();
        // Shown after a refusal so that the factor can be filled in even if the panel was hidden.
        pnConversao->setVisible(true);
        return;
    }
    mostraItens();
    // mostraItens keeps the same row current, which may emit no signal, so the panel is refreshed
    // explicitly.
    mostraAtual();
}

// Changes the factor of an item that is already linked. For an unlinked one the typed value just
// waits in the box until VinculaProduto reads it.
void TfrmImportacaoNFe::SaiEquivale() {
    const int i = ItemAtual();
    if (i < 0 || !Importacao.Itens()[i].Vinculado) return;
    if (const auto recusa = Importacao.AlteraFator(i, edtEquivale->value())) {
        TDialog::Warning(QStringLiteral("ALERTA"), *recusa);
        // A refused factor is replaced by the stored one, so the box does not show a value that is
        // not in use.
        edtEquivale->setValue(Importacao.Itens()[i].QtdeConversao);
        return;
    }
    mostraItens();
    mostraAtual();
}

// Drops the link after confirmation but keeps the item in the note; Processa then refuses until it
// is linked again or removed.
void TfrmImportacaoNFe::RemoveVinculo() {
    const int i = ItemAtual();
    if (i < 0) return;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja remover o Vínculo desse Produto ?")) !=
        Dialog::Sistema::mrYes)
        return;
    Importacao.RemoveVinculo(i);
    mostraItens();
    mostraAtual();
}

// Serves both the context menu and the Delete key. On the items tab the row comes from grdItens;
// elsewhere, or with no row there, it is the one selected for linking.
void TfrmImportacaoNFe::ExcluiItem() {
    const int i = grdItens->currentRow() >= 0 && pgcPrincipal->currentWidget() == tabItens ? grdItens->currentRow()
                                                                                          : ItemAtual();
    // Tests the editing flag again and checks the range, because grdItens->currentRow() does not
    // pass through ItemAtual.
    if (i < 0 || i >= Importacao.Itens().size() || !tabVincular->isEnabled()) return;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                QStringLiteral("Deseja excluir o item \"") + Importacao.Itens()[i].Descricao +
                                    QStringLiteral("\" da Nota Fiscal ?")) != Dialog::Sistema::mrYes)
        return;
    Importacao.ExcluiItem(i);
    mostraItens();
    // Selects the item that moved into the freed place, or the last one. Removing index 4 of five
    // items leaves four, so index 3 is chosen; removing the only item gives -1, which clears the
    // panel.
    SelecionaItem(qMin(i, Importacao.Itens().size() - 1));
}

// Reads the settings from the widgets without storing them. The cost codes mirror the constructor:
// 1 replace, 2 keep, 0 average.
TConfigImportacaoNFe TfrmImportacaoNFe::ConfigDaTela() const {
    TConfigImportacaoNFe c;
    c.PlanoConta = edtPlanoConta->text().trimmed();
    c.CalculoCusto = rbSubstituir->isChecked() ? 1 : rbManter->isChecked() ? 2 : 0;
    c.DiluirImpostos = chkDiluir->isChecked();
    c.CadastrarDespesa = chkDespesa->isChecked();
    return c;
}

// Checks the links first, asks for confirmation, then posts the note and closes the screen.
// Nothing is posted before the user agrees.
void TfrmImportacaoNFe::Processa() {
    if (!btnProcessar->isEnabled()) return;
    if (!Importacao.TodosVinculados()) {
        TDialog::Danger(QStringLiteral("ALERTA"), TImportacaoNFe::TextoNaoVinculados());
        return;
    }
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Deseja processar essa NF-e, serão feitos ajustes no seu Estoque ?")) !=
        Dialog::Sistema::mrYes)
        return;
    try {
        // The settings are read at this point, so changes made in the settings tab after loading
        // count. EAbort is passed on to the wrapper without a message here, while any other
        // Exception is shown and leaves the screen open with the note still editable.
        Importacao.Processa(ConfigDaTela(), DadosSessao().iUsuario);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    // The number is padded to four digits: 57 appears as 0057, while 12345 stays whole.
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"),
                     QStringLiteral("NF-e %1 importada com sucesso ! !").arg(Importacao.Cabecalho().Numero, 4, 10, QLatin1Char('0')));
    // Disabled before closing, so another call would stop at the first test above. accept() gives
    // the result that makes Importa read its list again.
    btnProcessar->setEnabled(false);
    tabVincular->setEnabled(false);
    accept();
}

// Needs only a loaded note, so one that was imported before can be viewed too.
void TfrmImportacaoNFe::VisualizaDanfe() {
    if (Importacao.Carregada()) mostraDanfe(this, Importacao.Xml());
}

// Delete arrives here only when the focused widget did not use it; a text box being edited keeps
// the key for itself. When the note may not be edited, the key goes to the base form.
void TfrmImportacaoNFe::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Delete && tabVincular->isEnabled()) {
        ui::ExecutaManipulador([this] { ExcluiItem(); });
        return;
    }
    ui::TfrmModelo::keyPressEvent(e);
}

// ---- list of imports ----

TfrmConsultaImportacaoNFe::TfrmConsultaImportacaoNFe(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmConsultaImportacaoNFe"));
    setWindowTitle(QStringLiteral("Consulta de NF-e Importadas"));
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Buscar por Fornecedor:"), pnPrincipal));
    edtBusca = CriaTexto("edtBusca", 100, false);
    edtBusca->setMinimumHeight(36);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnPrincipal);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setMinimumHeight(36);
    // edtBusca already searches on returnPressed; as an auto-default button this one could also be
    // pressed by the same Enter and search twice.
    btnPesquisar->setAutoDefault(false);
    lbEncontrado = new QLabel(pnPrincipal);
    lbEncontrado->setObjectName(QStringLiteral("lbEncontrado"));
    busca->addWidget(edtBusca, 1);
    busca->addWidget(btnPesquisar);
    busca->addWidget(lbEncontrado);
    lay->addLayout(busca);
    grdNotas = grade({QStringLiteral("Número NF-e"), QStringLiteral("Chave NF-e"), QStringLiteral("Fornecedor"),
                      QStringLiteral("Valor Total")},
                     pnPrincipal, "grdNotas");
    grdNotas->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    lay->addWidget(grdNotas, 1);
    lbSemDados = new QLabel(QStringLiteral("Não existem dados"), pnPrincipal);
    lbSemDados->setObjectName(QStringLiteral("lbSemDados"));
    lay->addWidget(lbSemDados);
    btnExcluir = CriaBotao(QStringLiteral("btnExcluir"), QStringLiteral("Excluir Importação"), QStringLiteral("✖"));
    btnDanfe = CriaBotao(QStringLiteral("btnDanfe"), QStringLiteral("Visualizar DANFE"), QStringLiteral("▤"));
    btnImportar = CriaBotao(QStringLiteral("btnImportar"), QStringLiteral("Importar NF-e"), QStringLiteral("✚"));
    layBotoes->addStretch(1);
    caixa::AjustaTamanho(this, 1000, 620);
    const auto executa = [this](void (TfrmConsultaImportacaoNFe::*acao)()) {
        return [this, acao] { ui::ExecutaManipulador([this, acao] { (this->*acao)(); }); };
    };
    connect(btnPesquisar, &QPushButton::clicked, this, executa(&TfrmConsultaImportacaoNFe::Pesquisa));
    connect(edtBusca, &QLineEdit::returnPressed, this, executa(&TfrmConsultaImportacaoNFe::Pesquisa));
    connect(btnImportar, &QPushButton::clicked, this, executa(&TfrmConsultaImportacaoNFe::Importa));
    connect(btnDanfe, &QPushButton::clicked, this, executa(&TfrmConsultaImportacaoNFe::VisualizaDanfe));
    connect(btnExcluir, &QPushButton::clicked, this, executa(&TfrmConsultaImportacaoNFe::ExcluiImportacao));
    // The first search runs with empty text, so the screen opens with its list, count and
    // selection already set.
    Pesquisa();
}

// Row r of the grid is m_notas[r], and the DANFE and delete actions take the note's Id from there.
// The list and the rows must therefore be replaced together, as here.
void TfrmConsultaImportacaoNFe::Pesquisa() {
    m_notas = TImportacaoNFe::Lista(edtBusca->text().trimmed());
    grdNotas->setRowCount(m_notas.size());
    for (int r = 0; r < m_notas.size(); ++r) {
        const TEntradaNF& n = m_notas[r];
        const QStringList cel{QString::number(n.Numero), n.Chave, n.Fornecedor, QStringLiteral("R$ ") + moeda(n.ValorTotal)};
        for (int c = 0; c < cel.size(); ++c) {
            auto* item = new QTableWidgetItem(cel[c]);
            // Centres the number and key, right-aligns the total and left-aligns the supplier.
            item->setTextAlignment(c < 2 ? Qt::AlignCenter : c == 3 ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignLeft | Qt::AlignVCenter);
            grdNotas->setItem(r, c, item);
        }
    }
    // Selects the first note, so the buttons have a target without a click.
    if (!m_notas.isEmpty()) grdNotas->setCurrentCell(0, 0);
    lbSemDados->setVisible(m_notas.isEmpty());
    lbEncontrado->setText(QStringLiteral("(Encontrado: %1)").arg(m_notas.size()));
}

// The chart of accounts is checked before the screen opens, so the user does not link a whole note
// only to be stopped at the end. The form is a local object, so each import starts with nothing
// loaded.
void TfrmConsultaImportacaoNFe::Importa() {
    if (const auto recusa = TImportacaoNFe::RecusaPlanoContas()) {
        TDialog::Danger(QStringLiteral("ERRO"), *recusa);
        return;
    }
    TfrmImportacaoNFe f(this);
    // Only a processed note ends in Accepted; cancelling leaves the list and its selection alone.
    if (f.exec() == QDialog::Accepted) Pesquisa();
}

void TfrmConsultaImportacaoNFe::VisualizaDanfe() {
    const int r = grdNotas->currentRow();
    if (r < 0 || r >= m_notas.size()) return;
    // The XML is fetched by Id only when it is asked for.
    mostraDanfe(this, TImportacaoNFe::XmlImportado(m_notas[r].Id));
}

// Undoes the selected import after confirmation; Desfaz receives the note's Id and the session's
// user.
void TfrmConsultaImportacaoNFe::ExcluiImportacao() {
    const int r = grdNotas->currentRow();
    if (r < 0 || r >= m_notas.size()) return;
    if (TDialog::QuestionDanger(QStringLiteral("** ATENÇÃO **"),
                                QStringLiteral("Deseja mesmo excluir essa importação ?\r\nEssa Operação vai movimentar seu "
                                               "estoque excluindo as quantidades da NF-e importada e cancelar os títulos no "
                                               "Contas à Pagar.")) != Dialog::Sistema::mrYes)
        return;
    // EAbort leaves the method at once and skips the refresh; any other Exception is shown and
    // execution goes on below.
    try {
        TImportacaoNFe::Desfaz(m_notas[r].Id, DadosSessao().iUsuario);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // Runs after success and after a reported error alike, so the list again shows what is stored.
    Pesquisa();
}

}  // namespace zunfo::registry
