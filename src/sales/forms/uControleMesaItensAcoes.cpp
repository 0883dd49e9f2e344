/*
 * Runs a dialog that acts on the lines of one sale in one of four ways: a note, a discount, a
 * cancellation or options added to an item. The mode is fixed at construction and picks the page
 * shown under the grid. The widgets hold no business state: handlers pass edits to m_acoes, which
 * keeps the lines and the current row, and the grid is redrawn from it. A row change goes through
 * linhaMudou(), which must tell m_acoes the new row before it fills the fields. confirma() hands
 * the work to m_acoes and closes the dialog unless m_acoes refuses.
 */
#include "sales/forms/uControleMesaItensAcoes.h"

#include "core/uConfigIni.h"
#include "core/uFuncoesDB.h"
#include "sales/forms/uFormsVenda.h"
#include "ui/uAberturaTela.h"
#include "ui/uTecladoNumerico.h"
#include "ui/Sistema.FundoEscuro.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::vendas {

namespace {

// Brazilian number format for both display and parsing, with a comma before the decimals: 12.5 is
// shown as "12,50" and "12,50" is read back as 12.5.
QLocale brasil() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

// Builds the strip with the required-reason label, the list and its "+" button. The list and the
// button go back through combo and mais, so the caller's member is set here. The widgets are
// children of the panel and the panel of pai, so Qt deletes them with the dialog.
QWidget* painelJustificativa(QWidget* pai, const QString& nome, QComboBox*& combo, const QString& nomeCombo,
                             QPushButton** mais) {
    auto* p = new QWidget(pai);
    p->setObjectName(nome);
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    auto* t = new QLabel(QStringLiteral("JUSTIFICATIVA OBRIGATÓRIA *"), p);
    t->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold;"));
    l->addWidget(t);
    combo = new QComboBox(p);
    combo->setObjectName(nomeCombo);
    combo->setMinimumHeight(44);
    combo->setMinimumWidth(260);
    l->addWidget(combo, 1);
    *mais = BotaoVenda(p, nome + QStringLiteral("Mais"), QStringLiteral("+"));
    (*mais)->setMinimumWidth(48);
    l->addWidget(*mais);
    return p;
}

}  // namespace

// Builds the widgets, chooses the page, loads the grid and only then connects the signals. The two
// discount-authorization members are initialised from m_acoes, so m_acoes has to stay declared
// before them in the class: C++ initialises members in declaration order, whatever the order
// written here.
TfrmControleMesaItensAcoes::TfrmControleMesaItensAcoes(QWidget* Sender, int id_venda, int id_usuario, int modoTela,
                                                       bool ModoTouch)
    : QDialog(Sender),
      m_acoes(id_venda, id_usuario, modoTela, ModoTouch),
      FIsDescontoAutorizado(m_acoes.FIsDescontoAutorizado),
      FIdUsuarioDesconto(m_acoes.FIdUsuarioDesconto) {
    setObjectName(QStringLiteral("frmControleMesaItensAcoes"));
    setWindowTitle(QStringLiteral("ZUNFO | ") +
                   TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), QStringLiteral("ZUNFO Sistemas")) +
                   QStringLiteral(" | ") +
                   TConfigIni::LeStringEmpresa(QStringLiteral("EMPRESA"), QStringLiteral("SITE"), QStringLiteral("www.zunfo.com.br")));
    // Dims the screen behind the dialog. The destructor hides the background again, so the two
    // calls must stay paired.
    ui::frmFundo().show();
    auto* lay = new QVBoxLayout(this);
    // The handlers address these columns by literal number: 0 is the tick (empty header), 6 the
    // total and 8 the note. A column inserted in the middle shifts those numbers here and in
    // carregaGrade(), calculaDesconto() and PosicionaItem().
    grdItens = GradeVenda(this, QStringLiteral("grdItens"),
                          {QString(), QStringLiteral("Item"), QStringLiteral("Produto"), QStringLiteral("Qtde."), QStringLiteral("Valor"),
                           QStringLiteral("Desc. %"), QStringLiteral("Total"), QStringLiteral("Garçom"), QStringLiteral("Observação")},
                          ModoTouch ? 48 : 36);
    grdItens->setColumnWidth(0, 44);
    grdItens->setColumnWidth(1, 50);
    grdItens->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Ticking lines has a meaning only in the cancellation mode; in the others the column still
    // exists, hidden, so the column numbers stay the same.
    grdItens->setColumnHidden(0, modoTela != TItensAcoes::Cancelamento);
    lay->addWidget(grdItens, 1);

    // The order of the addWidget() calls below gives the page indexes: 0 note, 1 discount, 2
    // cancellation, 3 options. The choice of pagina further down depends on it.
    pgcAcoes = new QStackedWidget(this);
    pgcAcoes->setObjectName(QStringLiteral("pgcAcoes"));
    // Observações
    auto* pObs = new QWidget(pgcAcoes);
    pObs->setObjectName(QStringLiteral("tsObservacoes"));
    auto* lo = new QVBoxLayout(pObs);
    lo->addWidget(new QLabel(QStringLiteral("Digite a Observação"), pObs));
    edtObservacao = new QLineEdit(pObs);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    edtObservacao->setMaxLength(200);
    edtObservacao->setMinimumHeight(44);
    lo->addWidget(edtObservacao);
    lo->addStretch();
    pgcAcoes->addWidget(pObs);
    // Desconto
    auto* pDesc = new QWidget(pgcAcoes);
    pDesc->setObjectName(QStringLiteral("tsDesconto"));
    auto* ld = new QGridLayout(pDesc);
    btnReais = BotaoVenda(pDesc, QStringLiteral("btnReais"), QStringLiteral("R$"));
    btnPercentual = BotaoVenda(pDesc, QStringLiteral("btnPercentual"), QStringLiteral("%"));
    edtDesconto = new QLineEdit(QStringLiteral("0,00"), pDesc);
    edtDesconto->setObjectName(QStringLiteral("edtDesconto"));
    edtDesconto->setMinimumHeight(48);
    edtDesconto->setMaximumWidth(180);
    edtDesconto->setStyleSheet(QStringLiteral("font-size: 20px;"));
    // Limits typing to 0 to 9999,99 with two decimals. The locale must match the one
    // calculaDesconto() parses with, or the comma would be refused while typing.
    auto* validador = new QDoubleValidator(0, 9999.99, 2, edtDesconto);
    validador->setNotation(QDoubleValidator::StandardNotation);
    validador->setLocale(brasil());
    edtDesconto->setValidator(validador);
    btnTecladoDesconto = BotaoVenda(pDesc, QStringLiteral("btnTecladoDesconto"), QStringLiteral("⌨"));
    lblDescontoValor = new QLabel(pDesc);
    lblDescontoValor->setObjectName(QStringLiteral("lblDescontoValor"));
    // Receives the "+" button from painelJustificativa(). It needs no member because it is used
    // only once more, in the loop that connects both "+" buttons.
    QPushButton* maisDesc = nullptr;
    pnlJustificativaDesconto = painelJustificativa(pDesc, QStringLiteral("pnlJustificativaDesconto"), cmbJustificativaDesconto,
                                                   QStringLiteral("cmbJustificativaDesconto"), &maisDesc);
    ld->addWidget(new QLabel(QStringLiteral("Desconto"), pDesc), 0, 0);
    ld->addWidget(btnReais, 1, 0);
    ld->addWidget(btnPercentual, 1, 1);
    ld->addWidget(edtDesconto, 1, 2);
    ld->addWidget(btnTecladoDesconto, 1, 3);
    ld->addWidget(lblDescontoValor, 1, 4);
    // Spans six columns, one more than the row above fills. The sixth takes the spare width, so
    // the buttons and the field stay together on the left.
    ld->addWidget(pnlJustificativaDesconto, 2, 0, 1, 6);
    ld->setColumnStretch(5, 1);
    ld->setRowStretch(3, 1);
    pgcAcoes->addWidget(pDesc);
    // Cancelamento
    auto* pCanc = new QWidget(pgcAcoes);
    pCanc->setObjectName(QStringLiteral("tsCancelamento"));
    auto* lc = new QVBoxLayout(pCanc);
    lc->addWidget(new QLabel(QStringLiteral("Motivo do cancelamento"), pCanc));
    edtMotivo = new QLineEdit(pCanc);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setMaxLength(200);
    edtMotivo->setMinimumHeight(44);
    lc->addWidget(edtMotivo);
    QPushButton* maisCanc = nullptr;
    pnlJustificativaCancelamento = painelJustificativa(pCanc, QStringLiteral("pnlJustificativaCancelamento"), cmbJustificativaCancelamento,
                                                       QStringLiteral("cmbJustificativaCancelamento"), &maisCanc);
    lc->addWidget(pnlJustificativaCancelamento);
    lc->addStretch();
    pgcAcoes->addWidget(pCanc);
    // Opcionais
    auto* pOpc = new QWidget(pgcAcoes);
    pOpc->setObjectName(QStringLiteral("tsOpcionais"));
    auto* lp = new QGridLayout(pOpc);
    edtFiltroOpcional = new QLineEdit(pOpc);
    edtFiltroOpcional->setObjectName(QStringLiteral("edtFiltroOpcional"));
    edtFiltroOpcional->setPlaceholderText(QStringLiteral("Filtrar opcionais"));
    edtFiltroOpcional->setMinimumHeight(40);
    lstOpcionais = new QListWidget(pOpc);
    lstOpcionais->setObjectName(QStringLiteral("lstOpcionais"));
    lstOpcionais->setStyleSheet(QStringLiteral("QListWidget::item { min-height: 36px; }"));
    grdOpcionaisItem = GradeVenda(pOpc, QStringLiteral("grdOpcionaisItem"), {QStringLiteral("Opcional"), QStringLiteral("Valor")});
    grdOpcionaisItem->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    btnAdicionar = BotaoVenda(pOpc, QStringLiteral("btnAdicionar"), QStringLiteral("Adicionar"));
    btnAdicionarFracao = BotaoVenda(pOpc, QStringLiteral("btnAdicionarFracao"), QStringLiteral("Adicionar na Fração"));
    btnRemover = BotaoVenda(pOpc, QStringLiteral("btnRemover"), QStringLiteral("Remover"));
    for (QPushButton* b : {btnAdicionar, btnAdicionarFracao, btnRemover}) b->setMinimumWidth(190);
    lblTotalOpcionais = new QLabel(pOpc);
    lblTotalOpcionais->setObjectName(QStringLiteral("lblTotalOpcionais"));
    lblItensOpcionais = new QLabel(pOpc);
    lblItensOpcionais->setObjectName(QStringLiteral("lblItensOpcionais"));
    lp->addWidget(edtFiltroOpcional, 0, 0);
    // Spans rows 1 to 3, so the list stands beside the three stacked buttons.
    lp->addWidget(lstOpcionais, 1, 0, 3, 1);
    lp->addWidget(btnAdicionar, 1, 1);
    lp->addWidget(btnAdicionarFracao, 2, 1);
    lp->addWidget(btnRemover, 3, 1);
    lp->addWidget(grdOpcionaisItem, 0, 2, 4, 1);
    lp->addWidget(lblTotalOpcionais, 4, 2);
    lp->addWidget(lblItensOpcionais, 4, 0);
    pgcAcoes->addWidget(pOpc);
    // Caps the page area so that the spare height goes to the grid, which has the stretch in this
    // layout.
    pgcAcoes->setMaximumHeight(240);
    lay->addWidget(pgcAcoes);

    auto* botoes = new QHBoxLayout;
    btnCadastrarOpcionais = BotaoVenda(this, QStringLiteral("btnCadastrarOpcionais"), QStringLiteral("Cadastrar Opcionais"));
    btnCancelar = BotaoVenda(this, QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"));
    btnConfirma = BotaoVenda(this, QStringLiteral("btnConfirma"), QStringLiteral("Confirma"));
    botoes->addWidget(btnCadastrarOpcionais);
    botoes->addStretch();
    botoes->addWidget(btnCancelar);
    botoes->addWidget(btnConfirma);
    lay->addLayout(botoes);

    const int modo = m_acoes.gModoTela();
    // A mode other than the first three falls to the options page. linhaMudou() and the default
    // branch of confirma() treat such a mode the same way, so the three places have to change
    // together.
    const int pagina = modo == TItensAcoes::Observacoes ? 0 : modo == TItensAcoes::Desconto ? 1 : modo == TItensAcoes::Cancelamento ? 2 : 3;
    pgcAcoes->setCurrentIndex(pagina);
    btnCadastrarOpcionais->setVisible(pagina == 3);
    pnlJustificativaDesconto->setVisible(m_acoes.PainelJustificativaDesconto());
    pnlJustificativaCancelamento->setVisible(m_acoes.PainelJustificativaCancelamento());
    if (pagina == 2 && ModoTouch) {
        // Touch: the page gives its height to the grid; a required reason list stays on a strip.
        edtMotivo->parentWidget()->layout()->removeWidget(pnlJustificativaCancelamento);
        // setParent() hides a widget, which is why the visibility is set a second time below.
        // Index 1 puts the strip between the grid and the page area. Without the move, the strip
        // would vanish together with pgcAcoes.
        pnlJustificativaCancelamento->setParent(this);
        lay->insertWidget(1, pnlJustificativaCancelamento);
        pnlJustificativaCancelamento->setVisible(m_acoes.PainelJustificativaCancelamento());
        pgcAcoes->setVisible(false);
    }
    // Starts in R$ and paints the two buttons accordingly.
    modoDesconto(false);

    // Loaded before the signals are connected, so the first fill reaches no handler;
    // carregaGrade() calls linhaMudou() itself for the first row.
    carregaGrade();
    connect(grdItens, &QTableWidget::currentCellChanged, this, [this](int linha) { linhaMudou(linha); });
    // itemChanged fires for a write to any cell, including the totals and notes written by this
    // class. Only a tick outside a reload may reach Marca(), hence the two tests.
    connect(grdItens, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_carregando || item->column() != 0) return;
        m_acoes.Marca(item->row(), item->checkState() == Qt::Checked);
        if (const TLinhaAcao* l = m_acoes.LinhaAtual()) {
            // findData() answers -1 for a reason that is not in the list, and max() turns that
            // into 0, the first entry. Setting the index in code does not emit activated, so this
            // does not write the reason back to m_acoes.
            const int i = cmbJustificativaCancelamento->findData(l->justificativa);
            cmbJustificativaCancelamento->setCurrentIndex(std::max(0, i));
            cmbJustificativaDesconto->setCurrentIndex(std::max(0, cmbJustificativaDesconto->findData(l->justificativa)));
        }
    });
    // Flips the tick and nothing else: setCheckState() raises itemChanged, and the handler above
    // passes the new state to m_acoes. Calling Marca() here too would report it twice. A row of
    // -1, when the grid has no current cell, is ignored.
    auto alterna = [this](int linha) {
        if (m_acoes.gModoTela() != TItensAcoes::Cancelamento || linha < 0 || !grdItens->item(linha, 0)) return;
        QTableWidgetItem* item = grdItens->item(linha, 0);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    // Only the tick column toggles; a click elsewhere in the row just selects it, so picking a
    // line to read does not mark it.
    connect(grdItens, &QTableWidget::cellClicked, this, [alterna](int linha, int coluna) {
        if (coluna == 0) alterna(linha);
    });
    TeclasDe(grdItens).Ao(Qt::Key_Space, [this, alterna] {
        if (m_acoes.gModoTela() != TItensAcoes::Cancelamento) return false;
        alterna(grdItens->currentRow());
        return true;
    });
    // textEdited comes from the user's typing and not from setText(), so linhaMudou() can fill the
    // field without writing the note back. Column 8 is kept in step with each keystroke.
    connect(edtObservacao, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_acoes.SetObservacao(m_acoes.Atual(), t);
        DefineCelula(grdItens, m_acoes.Atual(), 8, t);
    });
    // The cancellation reason is stored in the same note field of the line that the note page
    // uses. editingFinished, connected next, comes on Return or when the field loses focus.
    connect(edtMotivo, &QLineEdit::textEdited, this, [this](const QString& t) { m_acoes.SetObservacao(m_acoes.Atual(), t); });
    connect(edtMotivo, &QLineEdit::editingFinished, this, [this] { m_acoes.SaiMotivo(edtMotivo->text()); });
    connect(edtDesconto, &QLineEdit::textEdited, this, [this] { calculaDesconto(); });
    connect(btnReais, &QPushButton::clicked, this, [this] { modoDesconto(false); });
    connect(btnPercentual, &QPushButton::clicked, this, [this] { modoDesconto(true); });
    // An answer of 1 takes the keypad's text. setText() does not emit textEdited, so the
    // recalculation has to be called by hand.
    connect(btnTecladoDesconto, &QPushButton::clicked, this, [this] {
        if (ui::TfrmTecladoNumerico::doExibeTeclado(QStringLiteral("Valor do Desconto"), edtDesconto->text()) == 1) {
            edtDesconto->setText(ui::TfrmTecladoNumerico::doTextoDisplay());
            calculaDesconto();
        }
    });
    // activated comes only from a choice by the user, not from filling or resetting the list. A
    // new discount reason also recalculates the discount; a cancellation reason is only stored.
    for (QComboBox* c : {cmbJustificativaDesconto, cmbJustificativaCancelamento})
        connect(c, &QComboBox::activated, this, [this, c] {
            m_acoes.SetJustificativa(c->currentData().toInt());
            if (c == cmbJustificativaDesconto) calculaDesconto();
        });
    // The lists are read again after the registration screen returns, so a reason added there can
    // be chosen. The reload puts both lists back on their first entry.
    for (QPushButton* mais : {maisDesc, maisCanc})
        connect(mais, &QPushButton::clicked, this, [this] {
            ui::AbreTela(QStringLiteral("TfrmTipoDescontoCancelamento"), this);
            carregaJustificativas();
        });
    // Row i of the list is entry i of m_disponiveis, because carregaOpcionais() builds both
    // together. With no row selected i is -1 and nothing happens. The focus returns to the filter
    // even when Adiciona() refuses, ready for the next search.
    connect(btnAdicionar, &QPushButton::clicked, this, [this] {
        const int i = lstOpcionais->currentRow();
        if (i < 0 || i >= static_cast<int>(m_disponiveis.size())) return;
        if (m_acoes.Adiciona(m_disponiveis[static_cast<size_t>(i)])) mostraOpcionaisItem();
        edtFiltroOpcional->setFocus();
    });
    connect(btnAdicionarFracao, &QPushButton::clicked, this, [this] {
        const int i = lstOpcionais->currentRow();
        if (i < 0 || i >= static_cast<int>(m_disponiveis.size())) return;
        if (m_acoes.AdicionaNaFracao(m_disponiveis[static_cast<size_t>(i)])) mostraOpcionaisItem();
        edtFiltroOpcional->setFocus();
    });
    connect(btnRemover, &QPushButton::clicked, this, [this] {
        // Maps a row of the small grid to a position among the options of the whole sale. If the
        // line owns positions 2 and 5, row 1 removes 5. Passing the row itself would remove an
        // option of another line.
        const auto daLinha = m_acoes.OpcionaisDaLinha();
        const int r = grdOpcionaisItem->currentRow();
        if (r < 0 || r >= static_cast<int>(daLinha.size())) return;
        m_acoes.Remove(daLinha[static_cast<size_t>(r)]);
        mostraOpcionaisItem();
        // The grid of lines is rebuilt as well as the option list, so its figures are read again
        // from m_acoes after the removal.
        carregaGrade();
    });
    connect(btnCadastrarOpcionais, &QPushButton::clicked, this, [this] {
        ui::AbreTela(QStringLiteral("TfrmConsOpcionais"), this);
        carregaOpcionais();
    });
    connect(btnConfirma, &QPushButton::clicked, this, [this] { confirma(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // In touch mode the cancellation page is hidden and edtMotivo with it, so the visibility test
    // sends Return to the next control and not to a field that can't be seen.
    TeclasDe(grdItens).Ao(Qt::Key_Return, [this] {
        if (m_acoes.gModoTela() == TItensAcoes::Observacoes) edtObservacao->setFocus();
        else if (m_acoes.gModoTela() == TItensAcoes::Cancelamento && edtMotivo->isVisible()) edtMotivo->setFocus();
        else ProximoControle();
        return true;
    });
    TeclasDe(edtMotivo).Ao(Qt::Key_Return, [this] {
        btnConfirma->setFocus();
        return true;
    });
    // The filter is applied on Return, not on each keystroke. Selecting row 0 lets a second Return
    // add the first match, since Return on the list clicks btnAdicionar, which brings the focus
    // back here.
    TeclasDe(edtFiltroOpcional).Ao(Qt::Key_Return, [this] {
        carregaOpcionais();
        if (lstOpcionais->count() > 0) {
            lstOpcionais->setFocus();
            lstOpcionais->setCurrentRow(0);
        }
        return true;
    });
    TeclasDe(lstOpcionais).Ao(Qt::Key_Return, [this] {
        btnAdicionar->click();
        return true;
    });
    // Leaving Confirm in the cancellation mode goes back to the lines.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* depois) {
        if (antes == btnConfirma && depois && depois->window() == this && m_acoes.gModoTela() == TItensAcoes::Cancelamento &&
            depois != grdItens)
            grdItens->setFocus();
    });
    TeclasDe(btnConfirma).Ao(Qt::Key_Return, [this] {
        btnConfirma->click();
        return true;
    });
    // Return moves to the next control, as a form filled from the keyboard needs, and Escape takes
    // the same path as the Cancel button.
    TeclasDe(this)
        .Ao(Qt::Key_Return,
            [] {
                ProximoControle();
                return true;
            })
        .Ao(Qt::Key_Escape, [this] {
            btnCancelar->click();
            return true;
        });
    resize(1000, 640);
}

// Hides the background however the dialog ended, by Confirm, Cancel or destruction without either.
TfrmControleMesaItensAcoes::~TfrmControleMesaItensAcoes() { ui::frmFundo().hide(); }

// Fills the reason lists and sets the first focus. In the discount mode the value is selected
// whole, so the first digit typed replaces "0,00" and is not inserted into it.
void TfrmControleMesaItensAcoes::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    carregaJustificativas();
    if (m_acoes.gModoTela() == TItensAcoes::Desconto) {
        edtDesconto->setFocus();
        edtDesconto->selectAll();
    } else {
        grdItens->setFocus();
    }
}

// Stores each reason's id as the item data, which the handlers read with currentData() and look up
// with findData(). On an empty list, setting index 0 leaves nothing selected.
void TfrmControleMesaItensAcoes::carregaJustificativas() {
    const struct {
        QComboBox* combo;
        const char* tipo;
    } listas[] = {{cmbJustificativaDesconto, "DESCONTO"}, {cmbJustificativaCancelamento, "CANCELAMENTO"}};
    for (const auto& l : listas) {
        l.combo->clear();
        for (const TJustificativa& j : TItensAcoes::Justificativas(QString::fromLatin1(l.tipo))) l.combo->addItem(j.nome, j.id);
        l.combo->setCurrentIndex(0);
    }
}

// Redraws the lines from m_acoes. m_carregando silences the handlers meanwhile: resizing and
// filling the grid raise the same signals as the user's actions, and half-loaded rows would reach
// m_acoes.
void TfrmControleMesaItensAcoes::carregaGrade() {
    m_carregando = true;
    auto& linhas = m_acoes.Linhas();
    grdItens->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        const TLinhaAcao& l = linhas[static_cast<size_t>(i)];
        // The flags leave out ItemIsUserCheckable, so Qt does not toggle the box on its own. With
        // it, a click on the box would be toggled by Qt and again by the cellClicked handler, and
        // end where it began.
        auto* marca = new QTableWidgetItem;
        // The whole cell ticks, a finger-sized target; the grid toggles it (click or Space).
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        marca->setCheckState(l.marcado ? Qt::Checked : Qt::Unchecked);
        grdItens->setItem(i, 0, marca);
        DefineCelula(grdItens, i, 1, QString::number(l.nro_item), Qt::AlignCenter);
        DefineCelula(grdItens, i, 2, l.descricao_item + (l.IsFracionado() ? QStringLiteral("  (%1)").arg(l.fracionado) : QString()));
        DefineCelula(grdItens, i, 3, brasil().toString(l.qtdevenda, 'f', 3), Qt::AlignRight);
        DefineCelula(grdItens, i, 4, Dinheiro(l.vlrvenda), Qt::AlignRight);
        DefineCelula(grdItens, i, 5, brasil().toString(l.desconto_perc, 'f', 2), Qt::AlignRight);
        DefineCelula(grdItens, i, 6, Dinheiro(l.valor_total_calc), Qt::AlignRight);
        DefineCelula(grdItens, i, 7, l.usuario);
        DefineCelula(grdItens, i, 8, l.observacao);
    }
    // Has to be cleared before the selection below, because linhaMudou() returns at once while it
    // is set.
    m_carregando = false;
    if (!linhas.empty()) {
        // Keeps the current line across a reload and clamps it when there are fewer lines:
        // position 4 with 3 lines left selects row 2. linhaMudou() is called directly because no
        // signal comes when the row number did not change, yet the fields must be refreshed.
        grdItens->selectRow(std::min(m_acoes.Atual(), static_cast<int>(linhas.size()) - 1));
        linhaMudou(grdItens->currentRow());
    }
}

// Looks the line up by its item number, not by its row. The first match wins, and an unknown
// number leaves the selection as it was. The direct linhaMudou() covers the case where that row
// was already current and the grid emits nothing.
void TfrmControleMesaItensAcoes::PosicionaItem(int aNroItem) {
    const auto& linhas = m_acoes.Linhas();
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        if (linhas[static_cast<size_t>(i)].nro_item != aNroItem) continue;
        grdItens->selectRow(i);
        grdItens->scrollToItem(grdItens->item(i, 1));
        linhaMudou(i);
        return;
    }
}

// Makes a row current and shows its values. SetAtual() comes first because everything after it,
// the discount calculation included, works on the current line of m_acoes.
void TfrmControleMesaItensAcoes::linhaMudou(int linha) {
    if (m_carregando || linha < 0) return;
    m_acoes.SetAtual(linha);
    const TLinhaAcao* l = m_acoes.LinhaAtual();
    if (!l) return;
    edtObservacao->setText(l->observacao);
    edtMotivo->setText(l->observacao);
    if (m_acoes.gModoTela() == TItensAcoes::Desconto) {
        // The line's amount goes into the field before modoDesconto(), which recalculates from the
        // field's text. The other way round, the previous line's value would be applied to this
        // one. The switch to R$ is needed because the text is an amount: 5,00 left in percentage
        // mode would be taken as 5 %.
        edtDesconto->setText(brasil().toString(l->desconto, 'f', 2));
        modoDesconto(false);
    }
    // Covers the options mode and values outside the known range, which show the options page too.
    // It relies on Observacoes being the lowest mode and Opcionais the highest.
    if (m_acoes.gModoTela() == TItensAcoes::Opcionais || m_acoes.gModoTela() > TItensAcoes::Opcionais ||
        m_acoes.gModoTela() < TItensAcoes::Observacoes) {
        carregaOpcionais();
        mostraOpcionaisItem();
    }
}

// Refreshes m_disponiveis and the visible list together, so that their indexes match. Clearing
// leaves no current row, so the add buttons do nothing until a row is chosen.
void TfrmControleMesaItensAcoes::carregaOpcionais() {
    m_disponiveis = m_acoes.OpcionaisDisponiveis(edtFiltroOpcional->text());
    lstOpcionais->clear();
    for (const auto& o : m_disponiveis) lstOpcionais->addItem(o.descricao + QStringLiteral("  -  R$ ") + Dinheiro(o.valor));
}

// daLinha holds positions in OpcionaisVenda(), which covers the sale, so each grid row is read
// through it. The totals and the fraction button depend on the same line and are refreshed here
// too.
void TfrmControleMesaItensAcoes::mostraOpcionaisItem() {
    const auto daLinha = m_acoes.OpcionaisDaLinha();
    grdOpcionaisItem->setRowCount(static_cast<int>(daLinha.size()));
    for (int r = 0; r < static_cast<int>(daLinha.size()); ++r) {
        const TOpcionalLinha& o = m_acoes.OpcionaisVenda()[static_cast<size_t>(daLinha[static_cast<size_t>(r)])];
        DefineCelula(grdOpcionaisItem, r, 0, o.descricao);
        DefineCelula(grdOpcionaisItem, r, 1, Dinheiro(o.valor), Qt::AlignRight);
    }
    lblTotalOpcionais->setText(m_acoes.TextoTotalOpcionais());
    lblItensOpcionais->setText(m_acoes.TextoItensOpcionais());
    btnAdicionarFracao->setVisible(m_acoes.PermiteAdicionarNaFracao());
}

// Switches the meaning of the typed number and keeps its text: "10,00" goes from R$ 10,00 to 10 %.
// The mode is stored before calculaDesconto() so that the new meaning applies at once. The label
// with the resulting amount is shown only for a percentage, where the field does not show it.
void TfrmControleMesaItensAcoes::modoDesconto(bool percentual) {
    m_acoes.fPercentual = percentual;
    const QString cheio = QStringLiteral("background: #35536A; color: white; font-weight: bold; border-radius: 8px; min-height: 44px;");
    const QString vazio = QStringLiteral("background: white; color: #35536A; font-weight: bold; border: 1px solid #35536A; "
                                         "border-radius: 8px; min-height: 44px;");
    btnReais->setStyleSheet(percentual ? vazio : cheio);
    btnPercentual->setStyleSheet(percentual ? cheio : vazio);
    lblDescontoValor->setVisible(percentual);
    calculaDesconto();
}

// Applies the typed value to the current line and shows the result. modoDesconto() calls it from
// the constructor in every mode, so the first test keeps the other modes untouched; with no lines
// it also stops before LinhaAtual() is used.
void TfrmControleMesaItensAcoes::calculaDesconto() {
    if (m_acoes.gModoTela() != TItensAcoes::Desconto || m_acoes.Linhas().empty()) return;
    bool ok = false;
    const double v = brasil().toDouble(edtDesconto->text().trimmed(), &ok);
    // Text that is not a number, such as an empty field while the user retypes the value, counts
    // as 0 and so as no discount.
    m_acoes.CalculaDesconto(ok ? v : 0);
    const TLinhaAcao* l = m_acoes.LinhaAtual();
    lblDescontoValor->setText(QStringLiteral("R$ ") + Dinheiro(l->desconto));
    DefineCelula(grdItens, m_acoes.Atual(), 6, Dinheiro(l->valor_total_calc), Qt::AlignRight);
}

// Runs the confirmation of the current mode. A refused discount leaves the dialog open with its
// values. A refused cancellation also redraws the grid, so that it shows the lines as m_acoes
// holds them after the attempt. Notes and options have no refusal and go straight to the closing.
void TfrmControleMesaItensAcoes::confirma() {
    switch (m_acoes.gModoTela()) {
    case TItensAcoes::Observacoes: m_acoes.ConfirmaObservacoes(); break;
    case TItensAcoes::Desconto:
        if (!m_acoes.ConfirmaDesconto()) return;
        break;
    case TItensAcoes::Cancelamento:
        if (!m_acoes.ConfirmaCancelamento(edtMotivo->text())) {
            carregaGrade();
            return;
        }
        break;
    default: m_acoes.ConfirmaOpcionais(); break;
    }
    // A confirmed action closes through the same reject() as Cancel, so the result of exec() does
    // not tell the two apart.
    reject();
}

}  // namespace zunfo::vendas
