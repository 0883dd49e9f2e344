/*
 * Puts the chart of accounts on screen: a console with a tree and a grid, editors for level 2
 * accounts, level 3 accounts and income-statement groups, and a picker. The console runs the
 * account editors modally and reloads both its views when they close; the level 3 editor opens the
 * other two from its "+" buttons and then refills its lists. The editors copy widget values into
 * plain structs and hand them to save functions that return the row's id. In the two editors with
 * a grid, row numbers index the list loaded with it, so both must be refreshed together.
 */
#include "cash/forms/uPlanoContasForms.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDmConsultas.h"
#include "core/uSessao.h"
#include "ui/uQueryTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zunfo::caixa {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

namespace {

// Parallel to kLetras: a position here is also the combo index and the position of the stored
// letter, so index 1 is DESPESA and "D". Reordering one list alone would save accounts under the
// wrong type.
const QStringList kTipos{QStringLiteral("RECEITA"), QStringLiteral("DESPESA"), QStringLiteral("ATIVO"),
                         QStringLiteral("PASSIVO")};
// Lookups in both directions tolerate a miss: indexOf gives -1 for an unknown letter, and
// value(-1) gives an empty string instead of failing.
const QStringList kLetras{QStringLiteral("R"), QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("P")};
const QColor kVermelho(0xFF, 0xB4, 0xB4);

// Runs a screen action; its failure shows in the danger box "ERRO".
template <class F>
void comErro(F&& f) {
    // An abort ends the action silently, because whoever raised it wants no message. The action
    // stops where it threw, so the steps after the failing call in the lambda do not run.
    try {
        f();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// Builds a read-only grid that selects one whole row at a time and starts with no rows. The column
// count comes from the headings, and callers must set the row count before they fill cells.
QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& colunas) {
    auto* g = new QTableWidget(0, colunas.size(), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->setDefaultSectionSize(30);
    return g;
}

// The grid owns the new item and deletes the one it replaces, so a reload can simply write over
// old cells. The row must already exist. A value passed in dado is kept under UserRole for later
// lookup by row.
void celula(QTableWidget* g, int l, int c, const QString& t, const QVariant& dado = {}) {
    auto* i = new QTableWidgetItem(t);
    if (dado.isValid()) i->setData(Qt::UserRole, dado);
    g->setItem(l, c, i);
}

// Call this after the row's cells are filled, since only existing items can be coloured. Active
// rows need no reset: celula gives them fresh items with the default background.
void pintaLinha(QTableWidget* g, int l, bool inativo) {
    if (!inativo) return;
    for (int c = 0; c < g->columnCount(); ++c)
        if (g->item(l, c)) g->item(l, c)->setBackground(kVermelho);
}

}  // namespace

// ---------------------------------------------------------------- console

TfrmConsultaPlanoContas::TfrmConsultaPlanoContas(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmConsultaPlanoContas"));
    setWindowTitle(QStringLiteral("Plano de Contas"));
    resize(900, 640);
    auto* lay = new QVBoxLayout(pnPrincipal);
    pgcPrincipal = new QTabWidget(pnPrincipal);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    lay->addWidget(pgcPrincipal);

    // The tree must stay the first tab and the grid the second: Abrir takes index 0 to mean the
    // tree, and the tab handler below searches on index 1.
    tvPlanoContas = new QTreeWidget;
    tvPlanoContas->setObjectName(QStringLiteral("tvPlanoContas"));
    tvPlanoContas->setHeaderHidden(true);
    tvPlanoContas->setIconSize(QSize(20, 20));
    pgcPrincipal->addTab(tvPlanoContas, QStringLiteral("Níveis - Plano de Conta"));

    auto* pgGrade = new QWidget;
    auto* lg = new QVBoxLayout(pgGrade);
    auto* filtros = new QHBoxLayout;
    edtDescricao = new QLineEdit(pgGrade);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    cbContaPai = new QComboBox(pgGrade);
    cbContaPai->setObjectName(QStringLiteral("cbContaPai"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pgGrade);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    filtros->addWidget(new QLabel(QStringLiteral("Descrição"), pgGrade));
    filtros->addWidget(edtDescricao, 2);
    filtros->addWidget(new QLabel(QStringLiteral("Conta Sintética"), pgGrade));
    filtros->addWidget(cbContaPai, 2);
    filtros->addWidget(btnPesquisar);
    lg->addLayout(filtros);
    grdContas = grade(pgGrade, "grdContas",
                      {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Tipo"),
                       QStringLiteral("Grupo DRE")});
    grdContas->setColumnWidth(0, 110);
    grdContas->setColumnWidth(1, 420);
    lg->addWidget(grdContas);
    pgcPrincipal->addTab(pgGrade, QStringLiteral("Grade - Plano de Conta"));

    btnImportar = CriaBotao(QStringLiteral("btnImportar"), QStringLiteral("Importar Plano de Contas Padrão"), QString());
    btnNovo = CriaBotao(QStringLiteral("btnNovo"), QStringLiteral("Novo"), QString());
    btnAbrir = CriaBotao(QStringLiteral("btnAbrir"), QStringLiteral("Abrir"), QString());

    connect(btnAbrir, &QPushButton::clicked, this, [this] { comErro([this] { Abrir(); }); });
    // Id 0 opens the editor for a new account. The views reload however the dialog was closed,
    // since a record may have been saved before the user left it.
    connect(btnNovo, &QPushButton::clicked, this, [this] {
        comErro([this] {
            TfrmDetalheConta d(this, 0);
            d.exec();
            atualiza();
        });
    });
    connect(btnImportar, &QPushButton::clicked, this, [this] { comErro([this] { Importar(); }); });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { comErro([this] { doPesquisar(); }); });
    connect(edtDescricao, &QLineEdit::returnPressed, this, [this] { comErro([this] { doPesquisar(); }); });
    connect(tvPlanoContas, &QTreeWidget::itemDoubleClicked, this, [this] { comErro([this] { Abrir(); }); });
    connect(grdContas, &QTableWidget::cellDoubleClicked, this, [this] { comErro([this] { Abrir(); }); });
    // Searches again when the grid tab comes forward, so filters that were changed without
    // pressing Pesquisar take effect.
    connect(pgcPrincipal, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1) comErro([this] { doPesquisar(); });
    });
}

// Runs whenever the form is shown. Without a chart of accounts, Novo and Abrir are disabled and
// nothing is loaded, which leaves the import button as the way to start; Importar enables them
// again.
void TfrmConsultaPlanoContas::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    comErro([this] {
        const bool existe = TdmConsultas::IsPossuiPlanoDeContas();
        btnNovo->setEnabled(existe);
        btnAbrir->setEnabled(existe);
        if (existe) atualiza();
        pgcPrincipal->setCurrentIndex(0);
    });
}

void TfrmConsultaPlanoContas::atualiza() {
    doCarregaPlanoDeContas();
    // The chosen filter has to be read before clear() drops it. It is looked up again after the
    // refill, and if that account is gone the filter falls back to NENHUMA at index 0.
    const QVariant atual = cbContaPai->currentData();
    cbContaPai->clear();
    // NENHUMA carries 0, so doPesquisar passes 0 as the parent id when no account is chosen.
    cbContaPai->addItem(QStringLiteral("NENHUMA"), 0);
    for (const TNoConta& n : ContasSinteticas()) cbContaPai->addItem(n.Texto(), n.IdConta);
    const int i = cbContaPai->findData(atual);
    cbContaPai->setCurrentIndex(i < 0 ? 0 : i);
    // Comes last because the search reads the filter that was just restored.
    doPesquisar();
}

void TfrmConsultaPlanoContas::doCarregaPlanoDeContas() {
    tvPlanoContas->clear();
    // These hold the latest level 1 and level 2 items met so far. The list must therefore bring a
    // parent before its children: for levels 1, 2, 3, 3, 2 the two level 3 rows hang under the
    // first level 2 row, and the last row goes back under the level 1 row.
    QTreeWidgetItem* raiz = nullptr;
    QTreeWidgetItem* sintetica = nullptr;
    const QIcon receita = style()->standardIcon(QStyle::SP_ArrowUp);
    const QIcon outra = style()->standardIcon(QStyle::SP_ArrowDown);
    const QIcon resultado = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon analitica = style()->standardIcon(QStyle::SP_FileIcon);
    // The leading :: is required, because the member function of the same name would otherwise
    // hide the one that returns the list.
    for (const TNoConta& n : ::zunfo::doCarregaPlanoDeContas()) {
        QTreeWidgetItem* pai = n.Nivel == 2 ? raiz : n.Nivel == 3 ? sintetica : nullptr;
        if (n.Nivel > 1 && !pai) continue;  // no parent above it in the code order
        auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(tvPlanoContas);
        item->setText(0, n.Texto());
        item->setData(0, Qt::UserRole, n.IdConta);
        // Abrir reads the level from this second role to decide which editor to open.
        item->setData(0, Qt::UserRole + 1, n.Nivel);
        // Levels 1 and 2 are headings: bold, with an up arrow for type "R" and a down arrow for
        // the other types.
        if (n.Nivel <= 2) {
            QFont f = item->font(0);
            f.setBold(true);
            item->setFont(0, f);
            item->setIcon(0, n.TipoConta == QLatin1String("R") ? receita : outra);
        } else {
            // Both conditions must hold for the result icon. An account with use "R" but group id
            // 0 still gets the plain file icon.
            item->setIcon(0, n.TipoBalanco == QLatin1String("R") && n.IdGrupoDre > 0 ? resultado : analitica);
        }
        // Situation 3 is an inactive account. A disabled tree item does not take mouse selection,
        // whereas the grid only colours such rows and leaves them selectable.
        if (n.IdSituacao == 3) {
            item->setDisabled(true);
            item->setForeground(0, QColor(Qt::red));
        }
        if (n.Nivel == 1) raiz = item;
        if (n.Nivel == 2) sintetica = item;
    }
    // Siblings are compared by their display text, not by number, so a text starting "1.10" comes
    // before one starting "1.9".
    tvPlanoContas->sortItems(0, Qt::AscendingOrder);
    tvPlanoContas->expandAll();
    // Clearing the tree lost the current item. Selecting the first root keeps Abrir from warning
    // that nothing is selected right after a reload.
    if (tvPlanoContas->topLevelItemCount() > 0) tvPlanoContas->setCurrentItem(tvPlanoContas->topLevelItem(0));
}

void TfrmConsultaPlanoContas::doPesquisar() {
    const QList<TNoConta> l = doListaPlanoContas(edtDescricao->text(), cbContaPai->currentData().toInt());
    // Setting the exact count drops surplus rows from a longer earlier result; the loop then
    // replaces the items in the rows that remain.
    grdContas->setRowCount(l.size());
    for (int i = 0; i < l.size(); ++i) {
        const TNoConta& n = l[i];
        // The indent shows depth in a flat grid: level 2 gets ".. ", level 3 gets ".... " and
        // level 1 gets none. It is added only to the displayed text.
        const QString recuo = n.Nivel == 2 ? QStringLiteral(".. ") : n.Nivel == 3 ? QStringLiteral(".... ") : QString();
        // Abrir depends on this placement: the id travels on column 0 and the level on column 1.
        // Moving a column means changing both places.
        celula(grdContas, i, 0, n.Codigo, n.IdConta);
        celula(grdContas, i, 1, recuo + n.Descricao, n.Nivel);
        celula(grdContas, i, 2, n.Nivel == 3 ? QStringLiteral("ANALÍTICA") : QStringLiteral("SINTÉTICA"));
        celula(grdContas, i, 3, n.GrupoDre);
        pintaLinha(grdContas, i, n.IdSituacao == 3);
    }
}

// Level 2 goes to the synthetic editor and level 3 to the analytic one. Any other level returns at
// once without a reload, so opening a root account does nothing.
void TfrmConsultaPlanoContas::abreConta(int nivel, int id) {
    if (nivel == 2) {
        TfrmCadastroGrupoContas f(this);
        // Must be set before exec(), because the editor picks its starting row from it when it is
        // shown.
        f.fIdConta = id;
        f.exec();
    } else if (nivel == 3) {
        TfrmDetalheConta f(this, id);
        f.exec();
    } else {
        return;
    }
    atualiza();
}

void TfrmConsultaPlanoContas::Abrir() {
    if (pgcPrincipal->currentIndex() == 0) {
        QTreeWidgetItem* item = tvPlanoContas->currentItem();
        if (!item) {
            TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Seleciona uma Conta !"));
            return;
        }
        // The code is whatever stands before the first hyphen: "2.01 - Pré-pago" gives "2.01", and
        // later hyphens in the description do no harm. A change to the text that Texto() builds
        // would affect this.
        const QString codigo = item->text(0).section(QLatin1Char('-'), 0, 0).trimmed();
        if (codigo.isEmpty()) {
            TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Item selecionado está vazio !"));
            return;
        }
        // The id is looked up afresh from the code, while the level comes from the tree item.
        const int id = TdmConsultas::doConsultaIdConta(codigo);
        abreConta(item->data(0, Qt::UserRole + 1).toInt(), id);
        return;
    }
    // With no current row the grid branch ends quietly, unlike the tree branch, which warns.
    const int l = grdContas->currentRow();
    if (l < 0) return;
    abreConta(grdContas->item(l, 1)->data(Qt::UserRole).toInt(), grdContas->item(l, 0)->data(Qt::UserRole).toInt());
}

void TfrmConsultaPlanoContas::Importar() {
    // A false result ends here, with the views and buttons unchanged and no success message.
    if (!doImportaPlanoContasPadrao(Origem)) return;
    TDialogMessage::ShowWaitMessage(QStringLiteral("Atualizando registros em tela ..."), [this] { atualiza(); });
    // The form may have been shown without a chart of accounts, in which case showEvent left these
    // two disabled.
    btnNovo->setEnabled(true);
    btnAbrir->setEnabled(true);
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Plano de Contas importado com sucesso !"));
}

// ---------------------------------------------------------------- synthetic accounts

TfrmCadastroGrupoContas::TfrmCadastroGrupoContas(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmCadastroGrupoContas"));
    setWindowTitle(QStringLiteral("Cadastro - Grupo de Contas Sintéticas"));
    resize(760, 560);
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* f = new QFormLayout;
    cbTipoConta = new QComboBox(pnPrincipal);
    cbTipoConta->setObjectName(QStringLiteral("cbTipoConta"));
    cbTipoConta->addItems(kTipos);
    auto* codigo = new QHBoxLayout;
    lbPrefixo = new QLabel(QStringLiteral("2."), pnPrincipal);
    lbPrefixo->setObjectName(QStringLiteral("lbPrefixo"));
    edtNumero = new QSpinBox(pnPrincipal);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setRange(0, 999);
    codigo->addWidget(lbPrefixo);
    codigo->addWidget(edtNumero, 1);
    edtDescricao = new QLineEdit(pnPrincipal);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(100);
    tsAtivo = new QCheckBox(QStringLiteral("Ativo"), pnPrincipal);
    tsAtivo->setObjectName(QStringLiteral("tsAtivo"));
    f->addRow(QStringLiteral("Tipo"), cbTipoConta);
    f->addRow(QStringLiteral("Código"), codigo);
    f->addRow(QStringLiteral("Descrição"), edtDescricao);
    f->addRow(QString(), tsAtivo);
    lay->addLayout(f);
    grdContas = grade(pnPrincipal, "grdContas", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Tipo")});
    lay->addWidget(grdContas);
    btnSalvar = CriaBotao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"), QString());
    btnNovo = CriaBotao(QStringLiteral("btnNovo"), QStringLiteral("Novo"), QString());

    connect(btnNovo, &QPushButton::clicked, this, [this] { comErro([this] { Novo(); }); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { comErro([this] { Salvar(); }); });
    // activated fires only on a user's choice, not on setCurrentIndex, so mostra can load a type
    // without a new number being proposed over the stored one.
    connect(cbTipoConta, &QComboBox::activated, this, [this] { comErro([this] { escolheTipo(); }); });
    connect(grdContas, &QTableWidget::cellClicked, this, [this](int l) { mostra(l); });
    // valueChanged also fires when code sets the number, which is why mostra blocks it. textEdited
    // on the next line reports typing only, so setText does not count as an edit.
    connect(edtNumero, &QSpinBox::valueChanged, this, [this] { m_editando = true; });
    connect(edtDescricao, &QLineEdit::textEdited, this, [this] { m_editando = true; });
    connect(edtNumero, &QSpinBox::editingFinished, this, [this] { edtDescricao->setFocus(); });
}

void TfrmCadastroGrupoContas::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // Loading waits until the form is shown because the caller sets fIdConta after construction.
    // If that id is 0 or not in the list, the first account is shown; an empty list starts a new
    // one.
    comErro([this] {
        carrega();
        int linha = 0;
        for (int i = 0; i < m_contas.size(); ++i)
            if (m_contas[i].IdConta == fIdConta) linha = i;
        if (m_contas.isEmpty()) Novo();
        else mostra(linha);
    });
}

void TfrmCadastroGrupoContas::carrega() {
    // m_contas and the grid are filled in the same order, and mostra uses a clicked row directly
    // as an index into the list. Sorting the grid by itself would break that link.
    m_contas = ContasSinteticas();
    grdContas->setRowCount(m_contas.size());
    for (int i = 0; i < m_contas.size(); ++i) {
        const TNoConta& n = m_contas[i];
        celula(grdContas, i, 0, n.Codigo);
        celula(grdContas, i, 1, n.Descricao);
        // A letter outside kLetras leaves this cell blank.
        celula(grdContas, i, 2, kTipos.value(kLetras.indexOf(n.TipoConta)));
        pintaLinha(grdContas, i, n.IdSituacao == 3);
    }
}

void TfrmCadastroGrupoContas::mostra(int linha) {
    if (linha < 0 || linha >= m_contas.size()) return;
    const TNoConta& n = m_contas[linha];
    grdContas->selectRow(linha);
    // The number is the second part of the code: "2.05" splits at the dot, and "05" becomes 5.
    // Keeping IdConta in m_atual is what ties a later save to this account.
    m_atual = TContaSintetica{n.IdConta, n.TipoConta, n.Codigo.section(QLatin1Char('.'), 1, 1).toInt(), n.Descricao,
                              n.IdSituacao};
    const QSignalBlocker b1(edtNumero);
    // An unknown letter gives -1, which qMax turns into the first type, so the combo is never left
    // without a selection.
    cbTipoConta->setCurrentIndex(qMax(0, kLetras.indexOf(n.TipoConta)));
    lbPrefixo->setText(CodigoFamilia(n.TipoConta) + QLatin1Char('.'));
    edtNumero->setValue(m_atual.Numero);
    edtDescricao->setText(n.Descricao);
    tsAtivo->setChecked(n.IdSituacao != 3);
    // Cleared last, once the fields hold the stored values, so that loading a row does not count
    // as an edit.
    m_editando = false;
}

// Changing the type changes the code's family, so the old number no longer applies and the next
// one for the new family is proposed. m_atual keeps its id, so this also works on an existing
// account.
void TfrmCadastroGrupoContas::escolheTipo() {
    m_atual.TipoConta = kLetras.value(cbTipoConta->currentIndex());
    lbPrefixo->setText(CodigoFamilia(m_atual.TipoConta) + QLatin1Char('.'));
    edtNumero->setValue(ProximoNumeroSintetica(m_atual.TipoConta));
    // Set explicitly, because valueChanged stays silent when the proposed number equals the one
    // already displayed.
    m_editando = true;
}

void TfrmCadastroGrupoContas::Novo() {
    // A default record drops the id of the account that was on screen, so the next save does not
    // carry it.
    m_atual = TContaSintetica();
    cbTipoConta->setCurrentIndex(1);
    edtDescricao->clear();
    tsAtivo->setChecked(true);
    // Setting the combo index does not fire activated, so the prefix, the number and the edit flag
    // have to be set by this call.
    escolheTipo();
    edtDescricao->setFocus();
}

void TfrmCadastroGrupoContas::Salvar() {
    // Does nothing unless an edit was flagged, so pressing Salvar again right after a save writes
    // nothing: mostra has cleared the flag by then.
    if (!m_editando) return;
    m_atual.TipoConta = kLetras.value(cbTipoConta->currentIndex());
    m_atual.Numero = edtNumero->value();
    m_atual.Descricao = edtDescricao->text();
    m_atual.IdSituacao = tsAtivo->isChecked() ? 4 : 3;
    // If the save throws, the reload below is skipped, and the typed values and the edit flag
    // remain for another try.
    fIdConta = doGravaContaSintetica(m_atual);
    carrega();
    // The row is found again by id because a new code can change its place in the list.
    for (int i = 0; i < m_contas.size(); ++i)
        if (m_contas[i].IdConta == fIdConta) mostra(i);
}

// ---------------------------------------------------------------- analytic accounts

TfrmDetalheConta::TfrmDetalheConta(QWidget* sender, int id_conta)
    : ui::TfrmModeloCadastroSimples(sender, QStringLiteral("id_conta"), QStringLiteral("id_situacao"), id_conta, true,
                                    true, true),
      IdConta(id_conta) {
    setObjectName(QStringLiteral("frmDetalheConta"));
    setWindowTitle(QStringLiteral("Cadastro de Contas Analíticas"));
    resize(640, 380);
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* f = new QFormLayout;
    cbTipoConta = new QComboBox(pnPrincipal);
    cbTipoConta->setObjectName(QStringLiteral("cbTipoConta"));
    cbTipoConta->addItems(kTipos);
    // No type is selected until a record is loaded or the user picks one.
    cbTipoConta->setCurrentIndex(-1);
    auto* pai = new QHBoxLayout;
    cbContaPai = new QComboBox(pnPrincipal);
    cbContaPai->setObjectName(QStringLiteral("cbContaPai"));
    btnContaSintetica = new QPushButton(QStringLiteral("+"), pnPrincipal);
    btnContaSintetica->setObjectName(QStringLiteral("btnContaSintetica"));
    btnContaSintetica->setToolTip(QStringLiteral("Incluir categoria"));
    pai->addWidget(cbContaPai, 1);
    pai->addWidget(btnContaSintetica);
    auto* codigo = new QHBoxLayout;
    lbPrefixo = new QLabel(QStringLiteral("0.00."), pnPrincipal);
    lbPrefixo->setObjectName(QStringLiteral("lbPrefixo"));
    // The number is a text field, so leading zeros survive: "003" is displayed and handed to the
    // save as typed.
    edtNumero = new QLineEdit(QStringLiteral("0"), pnPrincipal);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    codigo->addWidget(lbPrefixo);
    codigo->addWidget(edtNumero, 1);
    edtDescricao = new QLineEdit(pnPrincipal);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(100);
    cbTipoBalanco = new QComboBox(pnPrincipal);
    cbTipoBalanco->setObjectName(QStringLiteral("cbTipoBalanco"));
    // The attached letter is what gets stored and searched for; the captions can change without
    // touching the data.
    cbTipoBalanco->addItem(QStringLiteral("NORMAL"), QStringLiteral("N"));
    cbTipoBalanco->addItem(QStringLiteral("RESULTADO (DRE)"), QStringLiteral("R"));
    cbTipoBalanco->addItem(QStringLiteral("PATRIMÔNIAL"), QStringLiteral("P"));
    auto* grupo = new QHBoxLayout;
    cbGrupoDre = new QComboBox(pnPrincipal);
    cbGrupoDre->setObjectName(QStringLiteral("cbGrupoDre"));
    btnGrupoDre = new QPushButton(QStringLiteral("+"), pnPrincipal);
    btnGrupoDre->setObjectName(QStringLiteral("btnGrupoDre"));
    btnGrupoDre->setToolTip(QStringLiteral("Incluir categoria"));
    grupo->addWidget(cbGrupoDre, 1);
    grupo->addWidget(btnGrupoDre);
    tsAtivo = new QCheckBox(QStringLiteral("Ativo"), pnPrincipal);
    tsAtivo->setObjectName(QStringLiteral("tsAtivo"));
    tsAtivo->setChecked(true);
    f->addRow(QStringLiteral("Tipo"), cbTipoConta);
    f->addRow(QStringLiteral("Conta Sintética"), pai);
    f->addRow(QStringLiteral("Código"), codigo);
    f->addRow(QStringLiteral("Descrição"), edtDescricao);
    f->addRow(QStringLiteral("Uso"), cbTipoBalanco);
    f->addRow(QStringLiteral("Grupo DRE"), grupo);
    f->addRow(QString(), tsAtivo);
    lay->addLayout(f);
    lay->addStretch();
    qrCadastro->SetSQL(QStringLiteral(
        "SELECT id_conta, id_empresa, descricao, codigo_conta, nivel, id_pai, tipo_conta, tipo_balanco, id_grupo_dre, "
        "id_situacao, b_pagar, b_receber FROM conta WHERE id_conta = :id_conta"));
    // Only a delete statement is set here, since inserts and updates go through grava.
    qrCadastro->SQLDelete = QStringLiteral("DELETE FROM conta WHERE id_conta = :old_id_conta");
    qrCadastro->CamposChave = {QStringLiteral("id_conta")};
    qrCadastro->OnNewRecord = [](ui::TQueryTela& q) {
        q.SetValor(QStringLiteral("b_pagar"), true);
        q.SetValor(QStringLiteral("b_receber"), true);
        q.SetValor(QStringLiteral("id_empresa"), DadosSessao().iEmp);
        q.SetValor(QStringLiteral("id_situacao"), 4);
        q.SetValor(QStringLiteral("tipo_balanco"), QStringLiteral("N"));
        // "S" is not in kLetras, so mostra finds index -1 and shows an empty type, which makes the
        // user choose one.
        q.SetValor(QStringLiteral("tipo_conta"), QStringLiteral("S"));
        q.SetValor(QStringLiteral("nivel"), 3);
    };
    // The query itself writes nothing: the rules check and write in one transaction, and the
    // base editor reloads the row by the key they give back.
    qrCadastro->BeforePost = [this](ui::TQueryTela&) { grava(); };
    // A state change reloads the editors from the row, if there is one, and then settles which of
    // them are enabled.
    connect(qrCadastro, &ui::TQueryTela::EstadoAlterado, this, [this] { comErro([this] { mostra(); }); });

    connect(cbTipoConta, &QComboBox::activated, this, [this] { comErro([this] { escolheTipo(true); }); });
    connect(cbContaPai, &QComboBox::activated, this, [this] { comErro([this] { escolhePai(); }); });
    // This signal also fires when mostra sets the index, so the group's enabled state follows a
    // loaded record as well as a user's choice.
    connect(cbTipoBalanco, &QComboBox::currentIndexChanged, this, [this] { escolheUso(); });
    connect(btnContaSintetica, &QPushButton::clicked, this, [this] {
        comErro([this] {
            TfrmCadastroGrupoContas g(this);
            g.exec();
            // The type has not changed, so the parent list is refilled with its selection kept; an
            // account just added becomes available.
            escolheTipo(false);
        });
    });
    connect(btnGrupoDre, &QPushButton::clicked, this, [this] {
        comErro([this] {
            TfrmCadastroGrupoDRE g(this);
            g.exec();
            // The selected id is read as an argument before preencheGrupos clears the combo, so
            // the choice survives if the group is still listed.
            preencheGrupos(cbGrupoDre->currentData().toInt());
        });
    });

    // The editors exist only from here on, so their enabled state has to be applied now.
    ValidaCamposTJValidate();
}

void TfrmDetalheConta::mostra() {
    if (!qrCadastro->Active() || qrCadastro->IsEmpty()) return;
    const QString codigo = qrCadastro->Valor(QStringLiteral("codigo_conta")).toString();
    // Order matters from here: the type must be set first, because escolheTipo fills the parent
    // list for it and resets prefix and number. The stored parent and code are then put on top.
    cbTipoConta->setCurrentIndex(kLetras.indexOf(qrCadastro->Valor(QStringLiteral("tipo_conta")).toString()));
    escolheTipo(true);
    // Setting the index in code does not fire activated, so escolhePai does not run and cannot
    // replace the stored number with a newly proposed one.
    cbContaPai->setCurrentIndex(cbContaPai->findData(qrCadastro->Valor(QStringLiteral("id_pai")).toInt()));
    // "2.01.003" gives the prefix "2.01." and the number "003". A new record has no code yet and
    // keeps the "0.00." and "0" that escolheTipo has just set.
    if (!codigo.isEmpty()) {
        lbPrefixo->setText(codigo.section(QLatin1Char('.'), 0, 1) + QLatin1Char('.'));
        edtNumero->setText(codigo.section(QLatin1Char('.'), 2, 2));
    }
    edtDescricao->setText(qrCadastro->Valor(QStringLiteral("descricao")).toString());
    cbTipoBalanco->setCurrentIndex(
        qMax(0, cbTipoBalanco->findData(qrCadastro->Valor(QStringLiteral("tipo_balanco")).toString())));
    // Must follow escolheTipo, which refills the groups with nothing in particular selected.
    preencheGrupos(qrCadastro->Valor(QStringLiteral("id_grupo_dre")).toInt());
    tsAtivo->setChecked(qrCadastro->Valor(QStringLiteral("id_situacao")).toInt() != 3);
    ValidaCamposTJValidate();
}

void TfrmDetalheConta::ValidaCamposTJValidate() {
    ui::TfrmModeloCadastroSimples::ValidaCamposTJValidate();
    if (!cbTipoConta) return;  // the base's constructor, before the editors exist
    const bool editando = qrCadastro->Active() && qrCadastro->IsEditando();
    // The group combo and its button are missing from this list because they also depend on the
    // chosen use; escolheUso settles them.
    for (QWidget* w : std::initializer_list<QWidget*>{cbTipoConta, cbContaPai, btnContaSintetica, edtNumero, edtDescricao,
                                                      cbTipoBalanco, tsAtivo})
        w->setEnabled(editando);
    escolheUso();
}

void TfrmDetalheConta::preencheGrupos(int selecionado) {
    cbGrupoDre->clear();
    for (const TOpcaoGrupo& g : GruposDREDoTipo(kLetras.value(cbTipoConta->currentIndex()))) cbGrupoDre->addItem(g.Texto, g.Id);
    // An id that is not listed selects the first group. With an empty list there is no selection,
    // and reading its data as a number gives 0.
    cbGrupoDre->setCurrentIndex(qMax(0, cbGrupoDre->findData(selecionado)));
}

// Refills the lists that depend on the type. limpaPai is true when the old parent no longer
// applies, which also resets prefix and number; false keeps the parent and the code already on
// screen.
void TfrmDetalheConta::escolheTipo(bool limpaPai) {
    const QString tipo = kLetras.value(cbTipoConta->currentIndex());
    const QVariant pai = cbContaPai->currentData();
    cbContaPai->clear();
    for (const TOpcaoConta& c : SinteticasDoTipo(tipo)) cbContaPai->addItem(c.Texto, c.Id);
    // Filling an empty combo selects its first item by itself, so the index is set explicitly;
    // otherwise a parent nobody chose would look selected. A kept parent that is no longer listed
    // also ends at -1.
    cbContaPai->setCurrentIndex(limpaPai ? -1 : cbContaPai->findData(pai));
    if (limpaPai) {
        lbPrefixo->setText(QStringLiteral("0.00."));
        edtNumero->setText(QStringLiteral("0"));
    }
    preencheGrupos(0);
}

void TfrmDetalheConta::escolhePai() {
    const int pai = cbContaPai->currentData().toInt();
    if (pai <= 0) return;
    // The parent's full code becomes the prefix, so "2.01" shows as "2.01.", and the next number
    // under that parent is proposed beside it.
    lbPrefixo->setText(TdmConsultas::doConsultaCodigoConta(pai) + QLatin1Char('.'));
    edtNumero->setText(FormataNumeroAnalitica(ProximoNumeroAnalitica(pai)));
}

void TfrmDetalheConta::escolheUso() {
    // The group can be changed only while the record is being edited and its use is "R".
    const bool resultado = qrCadastro->Active() && qrCadastro->IsEditando() &&
                           cbTipoBalanco->currentData().toString() == QLatin1String("R");
    cbGrupoDre->setEnabled(resultado);
    btnGrupoDre->setEnabled(resultado);
}

// Runs before the query posts. Only the key is taken from the row; the other values come straight
// from the widgets, which hold what the user typed.
void TfrmDetalheConta::grava() {
    TContaAnalitica c;
    c.IdConta = qrCadastro->Valor(QStringLiteral("id_conta")).toInt();
    c.TipoConta = kLetras.value(cbTipoConta->currentIndex());
    c.IdPai = cbContaPai->currentData().toInt();
    c.Numero = edtNumero->text();
    c.Descricao = edtDescricao->text();
    c.TipoBalanco = cbTipoBalanco->currentData().toString();
    c.IdGrupoDre = cbGrupoDre->currentData().toInt();
    c.IdSituacao = tsAtivo->isChecked() ? 4 : 3;
    // If the rules reject the account, the exception leaves from here and the row keeps its
    // previous key.
    IdConta = doGravaContaAnalitica(c);
    qrCadastro->SetValor(QStringLiteral("id_conta"), IdConta);
}

// ---------------------------------------------------------------- income-statement groups

TfrmCadastroGrupoDRE::TfrmCadastroGrupoDRE(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmCadastroGrupoDRE"));
    setWindowTitle(QStringLiteral("Cadastro - Grupo DRE"));
    resize(760, 560);
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* f = new QFormLayout;
    edtDescricao = new QLineEdit(pnPrincipal);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(100);
    cbTipoConta = new QComboBox(pnPrincipal);
    cbTipoConta->setObjectName(QStringLiteral("cbTipoConta"));
    // Only two types exist for groups, and mostra and Novo select them by position: 0 is "R", 1 is
    // "D". The save uses the attached letter.
    cbTipoConta->addItem(QStringLiteral("RECEITA"), QStringLiteral("R"));
    cbTipoConta->addItem(QStringLiteral("DESPESA"), QStringLiteral("D"));
    edtOrdem = new QSpinBox(pnPrincipal);
    edtOrdem->setObjectName(QStringLiteral("edtOrdem"));
    edtOrdem->setRange(0, 99999);
    tsDeducao = new QCheckBox(QStringLiteral("Dedução direta de Venda ?"), pnPrincipal);
    tsDeducao->setObjectName(QStringLiteral("tsDeducao"));
    tsCustoDireto = new QCheckBox(QStringLiteral("Custo direto de Venda ?"), pnPrincipal);
    tsCustoDireto->setObjectName(QStringLiteral("tsCustoDireto"));
    tsAtivo = new QCheckBox(QStringLiteral("Ativo"), pnPrincipal);
    tsAtivo->setObjectName(QStringLiteral("tsAtivo"));
    f->addRow(QStringLiteral("Descrição"), edtDescricao);
    f->addRow(QStringLiteral("Tipo"), cbTipoConta);
    f->addRow(QStringLiteral("Ordem de Exibição"), edtOrdem);
    f->addRow(QString(), tsDeducao);
    f->addRow(QString(), tsCustoDireto);
    f->addRow(QString(), tsAtivo);
    lay->addLayout(f);
    grdGrupos = grade(pnPrincipal, "grdGrupos", {QStringLiteral("Ordem"), QStringLiteral("Descrição"), QStringLiteral("Tipo")});
    lay->addWidget(grdGrupos);
    btnSalvar = CriaBotao(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"), QString());
    btnNovo = CriaBotao(QStringLiteral("btnNovo"), QStringLiteral("Novo"), QString());
    connect(btnNovo, &QPushButton::clicked, this, [this] { comErro([this] { Novo(); }); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { comErro([this] { Salvar(); }); });
    connect(grdGrupos, &QTableWidget::cellClicked, this, [this](int l) { mostra(l); });
    // toggled and valueChanged fire for changes made in code too, so mostra must clear the flag
    // after it has filled the fields.
    for (QCheckBox* c : {tsDeducao, tsCustoDireto, tsAtivo})
        connect(c, &QCheckBox::toggled, this, [this] { m_editando = true; });
    connect(edtDescricao, &QLineEdit::textEdited, this, [this] { m_editando = true; });
    connect(edtOrdem, &QSpinBox::valueChanged, this, [this] { m_editando = true; });
    connect(cbTipoConta, &QComboBox::activated, this, [this] { m_editando = true; });
    // No caller preselects a group, so loading can happen at construction. comErro turns a failed
    // query into a message, and the form still opens.
    comErro([this] {
        carrega();
        if (m_grupos.isEmpty()) Novo();
        else mostra(0);
    });
}

void TfrmCadastroGrupoDRE::carrega() {
    // Rows and m_grupos share their order; mostra depends on it to turn a clicked row into a
    // group.
    m_grupos = GruposDRE();
    grdGrupos->setRowCount(m_grupos.size());
    for (int i = 0; i < m_grupos.size(); ++i) {
        const TGrupoDRE& g = m_grupos[i];
        celula(grdGrupos, i, 0, QString::number(g.Ordem));
        celula(grdGrupos, i, 1, g.Descricao);
        // Anything other than "D" is listed as RECEITA, the same rule mostra uses for the combo.
        celula(grdGrupos, i, 2, g.TipoConta == QLatin1String("D") ? QStringLiteral("DESPESA") : QStringLiteral("RECEITA"));
        pintaLinha(grdGrupos, i, g.Status == 3);
    }
}

void TfrmCadastroGrupoDRE::mostra(int l) {
    if (l < 0 || l >= m_grupos.size()) return;
    const TGrupoDRE& g = m_grupos[l];
    grdGrupos->selectRow(l);
    m_id = g.Id;
    edtDescricao->setText(g.Descricao);
    cbTipoConta->setCurrentIndex(g.TipoConta == QLatin1String("D") ? 1 : 0);
    edtOrdem->setValue(g.Ordem);
    tsDeducao->setChecked(g.Deducoes == 1);
    tsCustoDireto->setChecked(g.CustoDireto == 1);
    tsAtivo->setChecked(g.Status != 3);
    // Has to stay the last statement, since the setters above may have raised the flag.
    m_editando = false;
}

void TfrmCadastroGrupoDRE::Novo() {
    // Id 0 marks a group that is not stored yet; Salvar passes it on and replaces it with the id
    // it gets back.
    m_id = 0;
    edtDescricao->clear();
    cbTipoConta->setCurrentIndex(1);
    edtOrdem->setValue(ProximaOrdemGrupoDRE());
    tsDeducao->setChecked(false);
    tsCustoDireto->setChecked(false);
    tsAtivo->setChecked(true);
    m_editando = true;
    edtDescricao->setFocus();
}

void TfrmCadastroGrupoDRE::Salvar() {
    if (!m_editando) return;
    TGrupoDRE g;
    g.Id = m_id;
    g.Descricao = edtDescricao->text();
    g.TipoConta = cbTipoConta->currentData().toString();
    g.Ordem = edtOrdem->value();
    g.Status = tsAtivo->isChecked() ? 4 : 3;
    g.CustoDireto = tsCustoDireto->isChecked() ? 1 : 0;
    g.Deducoes = tsDeducao->isChecked() ? 1 : 0;
    // m_id changes only if the save succeeds, so a rejected new group is still new on the next
    // try.
    m_id = doGravaGrupoDRE(g);
    carrega();
    // The display order may have been edited, so the group is located by id instead of by its old
    // row.
    for (int i = 0; i < m_grupos.size(); ++i)
        if (m_grupos[i].Id == m_id) mostra(i);
}

// ---------------------------------------------------------------- picker

TfrmConsultarPlanoContas::TfrmConsultarPlanoContas(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmConsultarPlanoContas"));
    setWindowTitle(QStringLiteral("Consultar Plano de Contas"));
    resize(720, 560);
    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* busca = new QHBoxLayout;
    edtPesquisa = new QLineEdit(pnPrincipal);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnPrincipal);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnExpandir = new QPushButton(QStringLiteral("Expandir Níveis"), pnPrincipal);
    btnExpandir->setObjectName(QStringLiteral("btnExpandir"));
    busca->addWidget(new QLabel(QStringLiteral("Descrição"), pnPrincipal));
    busca->addWidget(edtPesquisa, 1);
    busca->addWidget(btnPesquisar);
    busca->addWidget(btnExpandir);
    lay->addLayout(busca);
    tvContas = new QTreeWidget(pnPrincipal);
    tvContas->setObjectName(QStringLiteral("tvContas"));
    tvContas->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Conta")});
    tvContas->setColumnWidth(0, 160);
    lay->addWidget(tvContas);
    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), QString());
    btnConfirmar = CriaBotao(QStringLiteral("btnConfirmar"), QStringLiteral("Confirmar"), QString());
    // Shared by the button and the double click. A group heading has no id and gives 0, so
    // double-clicking one does not close the dialog; the caller can read IdContaAtual after
    // acceptance.
    const auto confirma = [this] {
        if (IdContaAtual() > 0) accept();
    };
    connect(btnConfirmar, &QPushButton::clicked, this, confirma);
    connect(tvContas, &QTreeWidget::itemDoubleClicked, this, confirma);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { comErro([this] { Pesquisar(); }); });
    connect(edtPesquisa, &QLineEdit::returnPressed, this, [this] { comErro([this] { Pesquisar(); }); });
    connect(btnExpandir, &QPushButton::clicked, this, [this] {
        // One closed group is enough to expand them all; they collapse only when all are open.
        // With three groups and one closed, the first click opens it and the second closes the
        // three.
        bool algumFechado = false;
        for (int i = 0; i < tvContas->topLevelItemCount(); ++i) algumFechado |= !tvContas->topLevelItem(i)->isExpanded();
        algumFechado ? tvContas->expandAll() : tvContas->collapseAll();
    });
    // A first search with an empty text fills the tree before the dialog is shown.
    comErro([this] { Pesquisar(); });
}

void TfrmConsultarPlanoContas::Pesquisar() {
    tvContas->clear();
    QMap<QString, QTreeWidgetItem*> grupos;
    QTreeWidgetItem* primeiro = nullptr;
    for (const TNoConta& n : ContasAnaliticasDespesa(edtPesquisa->text())) {
        // Indexing the map inserts a null pointer for a new name, and since g is a reference, the
        // heading created below is stored in the map. Accounts of one group thus share a heading
        // even if the list mixes groups.
        QTreeWidgetItem*& g = grupos[n.GrupoDre];
        if (!g) {
            g = new QTreeWidgetItem(tvContas);
            g->setText(0, n.GrupoDre);
            // Works only on an item already in a tree, which is why the heading is created with
            // tvContas as its parent first.
            g->setFirstColumnSpanned(true);
            QFont f = g->font(0);
            f.setBold(true);
            g->setFont(0, f);
        }
        auto* item = new QTreeWidgetItem(g);
        item->setText(0, n.Codigo);
        item->setText(1, n.Descricao);
        // Only account items get an id; the headings are left without one so that IdContaAtual can
        // tell them apart.
        item->setData(0, Qt::UserRole, n.IdConta);
        if (!primeiro) primeiro = item;
    }
    tvContas->expandAll();
    // Selects the first account rather than its heading, so Confirmar works at once. An empty
    // result leaves no current item, and Confirmar then does nothing.
    if (primeiro) tvContas->setCurrentItem(primeiro);
}

// Gives 0 both when nothing is current and when a heading is, because a missing value converts to
// 0.
int TfrmConsultarPlanoContas::IdContaAtual() const {
    const QTreeWidgetItem* i = tvContas->currentItem();
    return i ? i->data(0, Qt::UserRole).toInt() : 0;
}

}  // namespace zunfo::caixa
