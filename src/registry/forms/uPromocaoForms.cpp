/*
 * Provides three dialogs for promotions: a list with the status editable in place, an editor for
 * one promotion, and a picker that adds products to it. Control passes from TfrmPromocao through
 * AbreEditor to TfrmPromocaoCadastro, and from there through AbreProdutos to TfrmPromocaoProdutos,
 * each handing on the promotion id. An id of 0 means not yet saved, and the editor keeps days and
 * products disabled until Salvar has obtained one. Each dialog caches its loaded rows in a list
 * addressed by grid row number, so list and grid must be refilled together.
 */
#include "registry/forms/uPromocaoForms.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uDm.h"
#include "core/uSessao.h"
#include "registry/forms/uAgendaForms.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uGradeSimples.h"
#include "ui/uFormHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {



// Brazilian format with two decimals: 1234.5 becomes "1.234,50".
QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }


// Shared by AplicarNosSelecionados and IncluirNaPromocao, which show it when no row is ticked.
const QString kSemValor = QStringLiteral("Selecione um Produto e Informe o Valor de Promoção !");

}  // namespace

// ---- browser ----

TfrmPromocao::TfrmPromocao(QWidget* sender) : QDialog(sender) {
    setObjectName(QStringLiteral("frmPromocao"));
    setWindowTitle(QStringLiteral("Promoções "));
    const TBarraNavegador barra = CriaBarraNavegador(this, [this] { Novo(); }, [this] { Abrir(); }, [this] { Excluir(); });
    btNovo = barra.Novo;
    btAbrir = barra.Abrir;
    btExcluir = barra.Excluir;
    m_somenteLista = barra.SomenteLista;
    lbAtencao = CriaBanner("lbAtencao", QStringLiteral("ATENÇÃO: O Sistema NÃO desativa as PROMOÇÕES automaticamente em "
                                                  "Véspera de Feriados ou nos Feriados !"));
    grPromocoes = new TGradeSimples("grPromocoes", {QStringLiteral("Descrição da Promoção"), QStringLiteral("Status")});
    grPromocoes->SetTextoVazio(QStringLiteral("Não existem Promoções"));
    grPromocoes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grPromocoes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    grPromocoes->setColumnWidth(1, 140);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(barra.Layout);
    raiz->addWidget(lbAtencao);
    raiz->addWidget(grPromocoes);
    resize(760, 520);

    // Kept in a replaceable function so that Novo and Abrir do not depend on the concrete editor.
    // The dialog result is ignored, as the editor can save and still be closed with "Sair", which
    // rejects.
    AbreEditor = [this](int id) {
        TfrmPromocaoCadastro f(this, id);
        f.exec();
    };
    // The queued connection lets the grid finish its own double-click handling first. Abrir ends
    // by rebuilding that same grid, which should not happen in the middle of its mouse event.
    connect(
        grPromocoes, &QTableWidget::cellDoubleClicked, this,
        [this] {
            if (!m_somenteLista) ui::ExecutaManipulador([this] { Abrir(); });
        },
        Qt::QueuedConnection);
    Carrega();
}

// Rebuilds list and grid together and tries to keep the same promotion selected. The match goes by
// id and not by row, since adding or deleting a promotion can shift the rows.
void TfrmPromocao::Carrega() {
    // Has to run before m_promocoes is replaced, because IdSelecionado looks up the current row in
    // the old list.
    const int atual = IdSelecionado();
    m_promocoes = TCadastroPromocao::Lista();
    grPromocoes->Reinicia(m_promocoes.size());
    for (int r = 0; r < m_promocoes.size(); ++r) {
        grPromocoes->Texto(r, 0, m_promocoes[r].Nome);
        auto* c = new QComboBox;
        c->setObjectName(QStringLiteral("cbStatus%1").arg(r));
        c->addItem(QStringLiteral("ATIVO"), 1);
        c->addItem(QStringLiteral("INATIVO"), 0);
        // Only a status of 1 counts as active; any other stored value appears as "INATIVO".
        c->setCurrentIndex(m_promocoes[r].Status == 1 ? 0 : 1);
        c->setEnabled(!m_somenteLista);
        grPromocoes->setCellWidget(r, 1, c);
        // Connected after the initial index is set, so loading the list does not write a status
        // back. The captured row number stays valid because the combo boxes are set anew each time
        // m_promocoes is reloaded.
        connect(c, &QComboBox::currentIndexChanged, this, [this, r, c] {
            ui::ExecutaManipulador([&] { AlteraStatus(r, c->currentData().toInt()); });
        });
        if (m_promocoes[r].Id == atual) grPromocoes->selectRow(r);
    }
    // Falls back to the first row when there is no current one, for instance on the first load, so
    // that Abrir and Excluir have a target.
    if (grPromocoes->currentRow() < 0 && !m_promocoes.isEmpty()) grPromocoes->selectRow(0);
}

// Returns 0 when no row is current or the row lies outside the list. Callers treat 0 as "nothing
// selected".
int TfrmPromocao::IdSelecionado() const {
    const int r = grPromocoes->currentRow();
    return r >= 0 && r < m_promocoes.size() ? m_promocoes[r].Id : 0;
}

// Writes the status first and updates the cached row only if that call returns normally. The grid
// is not reloaded, so the combo box whose signal led here is not replaced while it is still
// emitting.
void TfrmPromocao::AlteraStatus(int linha, int status) {
    if (m_somenteLista || linha < 0 || linha >= m_promocoes.size()) return;
    TCadastroPromocao::GravaStatus(m_promocoes[linha].Id, status);
    m_promocoes[linha].Status = status;
}

void TfrmPromocao::Novo() {
    if (m_somenteLista) return;
    // The id 0 makes the editor start from a blank promotion. The list is reloaded whatever
    // happened there, because the editor does not report whether it saved.
    AbreEditor(0);
    Carrega();
}

void TfrmPromocao::Abrir() {
    if (m_somenteLista || m_promocoes.isEmpty()) return;
    // The test for 0 matters: passed on, it would open the editor for a new promotion instead of
    // an existing one.
    if (const int id = IdSelecionado()) AbreEditor(id);
    Carrega();
}

// The id is read before the question is asked, so the promotion deleted is the one that was
// selected when the user pressed the button.
void TfrmPromocao::Excluir() {
    const int id = IdSelecionado();
    if (m_somenteLista || id <= 0) return;
    if (!ConfirmaExclusao(QStringLiteral("Deseja excluir essa Promoção ?"))) return;
    TCadastroPromocao::Exclui(id);
    Carrega();
}

// ---- editor ----

TfrmPromocaoCadastro::TfrmPromocaoCadastro(QWidget* sender, int id) : QDialog(sender), fIdPromocao(id) {
    setObjectName(QStringLiteral("frmPromocaoCadastro"));
    setWindowTitle(QStringLiteral("Cadastro de Promoção"));
    edNome = CriaTexto("edNome", 100, true);
    edNome->setMinimumHeight(30);
    ckStatus = CriaCaixa(QStringLiteral("Status Promoção"), "ckStatus");
    gbCanais = new QGroupBox(QStringLiteral("Disponível nos Canais de Venda"));
    gbCanais->setObjectName(QStringLiteral("gbCanais"));
    auto* canais = new QHBoxLayout(gbCanais);
    ckDelivery = CriaCaixa(QStringLiteral("Delivery"), "ckDelivery");
    ckBalcao = CriaCaixa(QStringLiteral("Balcão"), "ckBalcao");
    ckPdv = CriaCaixa(QStringLiteral("PDV"), "ckPdv");
    ckMesa = CriaCaixa(QStringLiteral("Mesa"), "ckMesa");
    ckComanda = CriaCaixa(QStringLiteral("Comanda"), "ckComanda");
    ckTavlio = CriaCaixa(QStringLiteral("Tavlio"), "ckTavlio");
    for (QCheckBox* c : {ckDelivery, ckBalcao, ckPdv, ckMesa, ckComanda, ckTavlio}) {
        c->setMinimumHeight(30);
        canais->addWidget(c);
    }
    auto* dados = new QFormLayout;
    dados->addRow(QStringLiteral("Título da Promoção"), edNome);
    dados->addRow(ckStatus);

    gbDias = new TGrupoDias(QStringLiteral("Dias da Promoção"), TDonoAgenda::Promocao,
                            QStringLiteral("Não existem Dias de Promoção"));
    // The group asks for the id when it needs it. A copy taken now would stay 0 for a new
    // promotion, even after Salvar had assigned a real id.
    gbDias->IdDono = [this] { return fIdPromocao; };

    gbProdutos = new QGroupBox(QStringLiteral("Produtos da Promoção"));
    gbProdutos->setObjectName(QStringLiteral("gbProdutos"));
    btAdicionarProdutos = CriaBotaoExtra("btAdicionarProdutos", QStringLiteral("Adicionar Produtos"));
    btLimparProdutos = CriaBotaoExtra("btLimparProdutos", QStringLiteral("Limpar Produtos"));
    grProdutos = new TGradeSimples("grProdutos", {QStringLiteral("Produto"), QStringLiteral("Valor Prom."), QString()});
    grProdutos->SetTextoVazio(QStringLiteral("Não existem Produtos na Promoção"));
    grProdutos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* topoProdutos = new QHBoxLayout;
    topoProdutos->addWidget(btAdicionarProdutos);
    topoProdutos->addStretch();
    topoProdutos->addWidget(btLimparProdutos);
    auto* lp = new QVBoxLayout(gbProdutos);
    lp->addLayout(topoProdutos);
    lp->addWidget(grProdutos);

    btSalvar = CriaBotaoExtra("btSalvar", QStringLiteral("Salvar"));
    btSair = CriaBotaoExtra("btSair", QStringLiteral("Sair"));
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btSair);
    rodape->addWidget(btSalvar);

    auto* grupos = new QHBoxLayout;
    grupos->addWidget(gbDias, 2);
    grupos->addWidget(gbProdutos, 3);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(dados);
    raiz->addWidget(gbCanais);
    raiz->addLayout(grupos, 1);
    raiz->addLayout(rodape);
    resize(980, 600);

    // Returns true only when the picker was accepted, which it does after including products;
    // AdicionarProdutos reloads the grid just in that case.
    AbreProdutos = [this](int idPromocao) {
        TfrmPromocaoProdutos f(this, idPromocao);
        return f.exec() == QDialog::Accepted;
    };
    connect(btSalvar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Salvar(); }); });
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btAdicionarProdutos, &QPushButton::clicked, this,
            [this] { ui::ExecutaManipulador([this] { AdicionarProdutos(); }); });
    connect(btLimparProdutos, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { LimparProdutos(); }); });

    // The first load runs inside the constructor and not through ui::ExecutaManipulador, so it
    // catches the exception itself. The message is shown and construction goes on to
    // habilitaGrupos.
    try {
        if (fIdPromocao > 0) {
            const auto p = TCadastroPromocao::Le(fIdPromocao);
            if (!p) throw Exception(QStringLiteral("Promoção %1 não encontrada.").arg(fIdPromocao));
            m_promocao = *p;
        } else {
            m_promocao = TCadastroPromocao::Nova(Clock::Now());
        }
        mostra();
        gbDias->Carrega();
        CarregaProdutos();
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    habilitaGrupos();
}

// Copies the record into the widgets; le does the reverse. A new field has to be added to both, or
// it is either not shown or not saved. Flags count as ticked only when they equal 1, and le writes
// back 1 or 0.
void TfrmPromocaoCadastro::mostra() {
    edNome->setText(m_promocao.Nome);
    ckStatus->setChecked(m_promocao.Status == 1);
    ckDelivery->setChecked(m_promocao.Delivery == 1);
    ckBalcao->setChecked(m_promocao.Balcao == 1);
    ckPdv->setChecked(m_promocao.Pdv == 1);
    ckMesa->setChecked(m_promocao.Mesa == 1);
    ckComanda->setChecked(m_promocao.Comanda == 1);
    ckTavlio->setChecked(m_promocao.Tavlio == 1);
}

void TfrmPromocaoCadastro::le() {
    m_promocao.Nome = edNome->text();
    m_promocao.Status = ckStatus->isChecked() ? 1 : 0;
    m_promocao.Delivery = ckDelivery->isChecked() ? 1 : 0;
    m_promocao.Balcao = ckBalcao->isChecked() ? 1 : 0;
    m_promocao.Pdv = ckPdv->isChecked() ? 1 : 0;
    m_promocao.Mesa = ckMesa->isChecked() ? 1 : 0;
    m_promocao.Comanda = ckComanda->isChecked() ? 1 : 0;
    m_promocao.Tavlio = ckTavlio->isChecked() ? 1 : 0;
}

// Days and products belong to a stored promotion, so both groups wait until there is an id above
// 0.
void TfrmPromocaoCadastro::habilitaGrupos() {
    gbDias->setEnabled(fIdPromocao > 0);
    gbProdutos->setEnabled(fIdPromocao > 0);
}

// Saves and keeps the dialog open. For a new promotion the id returned by Grava is what unlocks
// the groups, so it has to be stored before habilitaGrupos and the two reloads, which all depend
// on it.
void TfrmPromocaoCadastro::Salvar() {
    le();
    fIdPromocao = TCadastroPromocao::Grava(m_promocao);
    // Reads the record back so that the widgets show what was stored. If it is not found, the
    // values just typed remain.
    if (const auto p = TCadastroPromocao::Le(fIdPromocao)) m_promocao = *p;
    mostra();
    habilitaGrupos();
    gbDias->Carrega();
    CarregaProdutos();
}

// Without an id the list is empty and the grid shows its placeholder text. The "Excluir" buttons
// deliver a row number that ExcluiProduto looks up in m_produtos, so both are refilled here in one
// go.
void TfrmPromocaoCadastro::CarregaProdutos() {
    m_produtos = fIdPromocao > 0 ? TCadastroPromocao::Produtos(fIdPromocao) : QList<TProdutoPromocao>();
    grProdutos->Reinicia(m_produtos.size());
    for (int r = 0; r < m_produtos.size(); ++r) {
        grProdutos->Texto(r, 0, m_produtos[r].Produto);
        grProdutos->Texto(r, 1, dinheiro(m_produtos[r].Valor), Qt::AlignRight | Qt::AlignVCenter);
        grProdutos->Botao(r, 2, QStringLiteral("Excluir"), [this](int linha) { ExcluiProduto(linha); });
    }
}

void TfrmPromocaoCadastro::AdicionarProdutos() {
    if (fIdPromocao <= 0) return;
    if (AbreProdutos(fIdPromocao)) CarregaProdutos();
}

// The row number is checked against the list before use. The reload afterwards is needed because
// the rows below the deleted one move up.
void TfrmPromocaoCadastro::ExcluiProduto(int linha) {
    if (linha < 0 || linha >= m_produtos.size()) return;
    if (!ConfirmaExclusao(QStringLiteral("Deseja excluir esse Produto ?"))) return;
    TCadastroPromocao::ExcluiProduto(m_produtos[linha].Id);
    CarregaProdutos();
}

void TfrmPromocaoCadastro::LimparProdutos() {
    if (fIdPromocao <= 0 || m_produtos.isEmpty()) return;
    if (!ConfirmaExclusao(QStringLiteral("Deseja excluir todos os Produtos ?"))) return;
    TCadastroPromocao::LimpaProdutos(fIdPromocao);
    CarregaProdutos();
}

// ---- picker ----

TfrmPromocaoProdutos::TfrmPromocaoProdutos(QWidget* sender, int id) : QDialog(sender), fIdPromocao(id) {
    setObjectName(QStringLiteral("frmPromocaoProdutos"));
    setWindowTitle(QStringLiteral("Produtos da Promoção"));
    cbCategoria = new QComboBox;
    cbCategoria->setObjectName(QStringLiteral("cbCategoria"));
    cbCategoria->setMinimumHeight(30);
    for (const TCategoriaPromocao& c : TCadastroPromocao::Categorias(DadosSessao().iEmp))
        cbCategoria->addItem(c.Descricao, c.Id);
    edDescricao = CriaTexto("edDescricao", 100, true);
    edDescricao->setMinimumHeight(30);
    btPesquisar = CriaBotaoExtra("btPesquisar", QStringLiteral("Pesquisar"));
    ckMarcarTodos = CriaCaixa(QStringLiteral("Marcar / Desmarcar Todos"), "ckMarcarTodos");
    edValorPromocao = CriaValor("edValorPromocao");
    edValorPromocao->setMinimumHeight(30);
    btAplicar = CriaBotaoExtra("btAplicar", QStringLiteral("Aplicar nos Selecionados"));
    grProdutos = new TGradeSimples("grProdutos", {QStringLiteral("[ x ]"), QStringLiteral("Tamanho"), QStringLiteral("Produto"),
                                                  QStringLiteral("Valor Promoção"), QStringLiteral("Valor Normal"),
                                                  QStringLiteral("Valor Delivery")});
    grProdutos->SetTextoVazio(QStringLiteral("Não existem Produtos"));
    grProdutos->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // These triggers apply to the whole grid; whether a price can be edited is decided by the
    // flags that Pesquisar gives each item in column 3.
    grProdutos->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    lbAtencao = CriaBanner("lbAtencao", QStringLiteral("ATENÇÃO: Produtos com Valor de Promoção \"0,00\" não serão gravados !"));
    btIncluir = CriaBotaoExtra("btIncluir", QStringLiteral("Incluir na Promoção"));

    auto* filtro = new QGridLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Pesquisar por Categoria")), 0, 0);
    filtro->addWidget(new QLabel(QStringLiteral("Pesquisar por Descrição")), 0, 1);
    filtro->addWidget(cbCategoria, 1, 0);
    filtro->addWidget(edDescricao, 1, 1);
    filtro->addWidget(btPesquisar, 1, 2);
    filtro->setColumnStretch(1, 1);
    auto* valor = new QHBoxLayout;
    valor->addWidget(ckMarcarTodos);
    valor->addStretch();
    valor->addWidget(new QLabel(QStringLiteral("Valor Promoção")));
    valor->addWidget(edValorPromocao);
    valor->addWidget(btAplicar);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lbAtencao, 1);
    rodape->addWidget(btIncluir);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(filtro);
    raiz->addLayout(valor);
    raiz->addWidget(grProdutos, 1);
    raiz->addLayout(rodape);
    resize(900, 600);

    connect(btPesquisar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Pesquisar(); }); });
    connect(edDescricao, &QLineEdit::returnPressed, this, [this] { ui::ExecutaManipulador([this] { Pesquisar(); }); });
    connect(ckMarcarTodos, &QCheckBox::toggled, this, [this](bool m) { MarcarTodos(m); });
    connect(btAplicar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { AplicarNosSelecionados(); }); });
    connect(btIncluir, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { IncluirNaPromocao(); }); });
    // Takes user changes into m_linhas: column 0 is the tick, column 3 the promotion price. Marca
    // and SetValor then redraw the row from the list, so the list stays the source and the grid
    // its picture.
    connect(grProdutos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Redrawing a row also emits itemChanged. Without this check, SetValor would call
        // mostraLinha, whose changes would call SetValor again.
        if (m_mostrando || !item) return;
        const int r = item->row();
        if (item->column() == 0) {
            Marca(r, item->checkState() == Qt::Checked);
        } else if (item->column() == 3) {
            bool ok = false;
            // Brazilian notation is tried first, so "1.234,50" gives 1234.5. Text it rejects goes
            // to the plain conversion, which reads "12.50" as 12.5 and gives 0 for anything that
            // is not a number.
            const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(item->text(), &ok);
            SetValor(r, ok ? v : item->text().toDouble());
        }
    });
    Pesquisar();
}

// Reloads the rows from the category and description filters, which also drops the ticks and
// prices entered so far. The constructor calls it last, so the picker opens already filled.
void TfrmPromocaoProdutos::Pesquisar() {
    {
        // Unticking the box would otherwise emit toggled and send MarcarTodos over the rows of the
        // previous search. The inner scope lifts the block right afterwards.
        const QSignalBlocker b(ckMarcarTodos);
        ckMarcarTodos->setChecked(false);
    }
    m_linhas = TCadastroPromocao::Picker(fIdPromocao, cbCategoria->currentData().toInt(), edDescricao->text(),
                                         DadosSessao().iEmp);
    // Stays set for the whole fill, because each new item and each format change emits itemChanged
    // before the row is complete.
    m_mostrando = true;
    grProdutos->Reinicia(m_linhas.size());
    for (int r = 0; r < m_linhas.size(); ++r) {
        const TLinhaPickerPromocao& l = m_linhas[r];
        auto* marca = new QTableWidgetItem;
        // A product already in the promotion gets a label instead of a check box, and its price
        // cell is not editable. Marca and SetValor repeat the same rule for calls that do not come
        // from a cell.
        if (l.Existe != 0) {
            marca->setText(QStringLiteral("Na Promoção"));
            marca->setFlags(Qt::ItemIsEnabled);
        } else {
            marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            marca->setCheckState(Qt::Unchecked);
        }
        grProdutos->setItem(r, 0, marca);
        grProdutos->Texto(r, 1, l.Tamanho, Qt::AlignCenter);
        grProdutos->Texto(r, 2, l.Descricao);
        auto* valor = new QTableWidgetItem;
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setFlags(l.Existe != 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        grProdutos->setItem(r, 3, valor);
        grProdutos->Texto(r, 4, dinheiro(l.ValorNormal), Qt::AlignRight | Qt::AlignVCenter);
        grProdutos->Texto(r, 5, dinheiro(l.ValorDelivery), Qt::AlignRight | Qt::AlignVCenter);
        // Fills in price, tick and colours, and so must come after the row's items have been
        // created.
        mostraLinha(r);
    }
    m_mostrando = false;
}

// Redraws one row from m_linhas; to change what is shown, change the list first and then call
// this.
void TfrmPromocaoProdutos::mostraLinha(int r) {
    const TLinhaPickerPromocao& l = m_linhas[r];
    // The former value is restored at the end instead of plain false. Called from Pesquisar the
    // flag is already true and must stay so for the remaining rows; called from Marca it returns
    // to false.
    const bool antes = m_mostrando;
    m_mostrando = true;
    if (QTableWidgetItem* v = grProdutos->item(r, 3)) v->setText(dinheiro(l.ValorPromocao));
    // Rows already in the promotion are skipped, since setting a check state would make a check
    // box appear beside "Na Promoção".
    if (l.Existe == 0)
        if (QTableWidgetItem* m = grProdutos->item(r, 0)) m->setCheckState(l.Selecionado ? Qt::Checked : Qt::Unchecked);
    for (int c = 0; c < grProdutos->columnCount(); ++c) {
        QTableWidgetItem* it = grProdutos->item(r, c);
        if (!it) continue;
        QFont f = it->font();
        f.setStrikeOut(l.Existe != 0);
        it->setFont(f);
        // An empty brush removes the green again when a row is unticked.
        it->setBackground(l.Selecionado ? QColor(0xc6, 0xef, 0xce) : QBrush());
        if (l.Existe != 0) it->setForeground(QColor(0x80, 0x80, 0x80));
    }
    m_mostrando = antes;
}

// Ignores rows out of range and products already in the promotion, so MarcarTodos can pass every
// row without checking it.
void TfrmPromocaoProdutos::Marca(int linha, bool marcar) {
    if (linha < 0 || linha >= m_linhas.size() || m_linhas[linha].Existe != 0) return;
    m_linhas[linha].Selecionado = marcar;
    mostraLinha(linha);
}

void TfrmPromocaoProdutos::SetValor(int linha, double valor) {
    if (linha < 0 || linha >= m_linhas.size() || m_linhas[linha].Existe != 0) return;
    // Negative input is stored as 0; the redraw then shows "0,00" in place of what was typed.
    m_linhas[linha].ValorPromocao = valor < 0 ? 0 : valor;
    mostraLinha(linha);
}

void TfrmPromocaoProdutos::MarcarTodos(bool marcar) {
    for (int r = 0; r < m_linhas.size(); ++r) Marca(r, marcar);
}

// Checks the list and not the grid, so rows already in the promotion cannot count through a tick,
// as Marca never selects them.
bool TfrmPromocaoProdutos::algumMarcado() const {
    for (const TLinhaPickerPromocao& l : m_linhas)
        if (l.Selecionado) return true;
    return false;
}

void TfrmPromocaoProdutos::AplicarNosSelecionados() {
    grProdutos->setCurrentIndex(QModelIndex());  // a cell being typed in hands over its value
    if (!algumMarcado()) {
        TDialog::Warning(QStringLiteral("ALERTA"), kSemValor);
        return;
    }
    // The shared confirmation dialog is used for a plain question here; nothing is deleted. The
    // prices of all ticked rows are overwritten, including those typed by hand.
    if (!ConfirmaExclusao(QStringLiteral("Deseja replicar esse Valor para todos os registros marcados ?"))) return;
    for (int r = 0; r < m_linhas.size(); ++r)
        if (m_linhas[r].Selecionado) SetValor(r, edValorPromocao->value());
}

void TfrmPromocaoProdutos::IncluirNaPromocao() {
    // Clearing the current cell commits an open editor, as in AplicarNosSelecionados. It has to
    // happen before Inclui, because a typed price reaches m_linhas only through itemChanged.
    grProdutos->setCurrentIndex(QModelIndex());
    if (!algumMarcado()) {
        TDialog::Warning(QStringLiteral("ALERTA"), kSemValor);
        return;
    }
    // The complete list is passed, with tick and price in each row. An exception here skips
    // accept, so the entries are still there for another try.
    TCadastroPromocao::Inclui(fIdPromocao, m_linhas);  // a failure stays open with "ERRO"
    accept();
}

}  // namespace zunfo::registry
