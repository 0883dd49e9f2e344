/*
 * Holds two stock screens: a form that gathers filters and prints one of several reports, and a
 * read-only grid of the physical inventory. In the form, the index of the report combo drives
 * everything: EscolheRelatorio enables the filters that report uses, SaiItem and BuscaItem
 * interpret the item code by it, and Filtro packs the widgets into a TFiltroEstoque. Imprimir
 * hands that to TRelatoriosEstoque::Prepara and, if there are records, passes the filled report to
 * Visualiza. The inventory screen just configures its base class with a query, a key and a table
 * of columns.
 */
#include "registry/forms/uFrmRelatorioEstoque.h"

#include "cash/forms/uContasPagarForms.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uSessao.h"
#include "platform/forms/uVisualizaRelatorio.h"
#include "platform/report/uRelatorio.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uFrmMovimentoEstoque.h"
#include "registry/uMovimentoEstoque.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uModeloGrade.h"
#include "ui/uWidgetParts.h"
#include "ui/uQueryTela.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {

// Adding the content to the layout makes the new box its parent, so Qt deletes it along with the
// form.
QGroupBox* grupo(QWidget* dono, const char* nome, const QString& titulo, QWidget* conteudo) {
    auto* g = new QGroupBox(titulo, dono);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(g);
    l->addWidget(conteudo);
    return g;
}

// The combo is created without a parent and gets one when it is passed to grupo; one that never
// goes through there would have no owner.
QComboBox* lista(const char* nome) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumHeight(30);
    return c;
}

}  // namespace

TfrmRelatorioEstoque::TfrmRelatorioEstoque(QWidget* sender) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmRelatorioEstoque"));
    setWindowTitle(QStringLiteral("Relatórios de estoque"));
    auto* lay = new QVBoxLayout(pnPrincipal);

    cbRelatorio = lista("cbRelatorio");
    // The position in this list is cast straight to TRelatorioEstoque, so the order of Nomes has
    // to match the order of the enum values.
    cbRelatorio->addItems(TRelatoriosEstoque::Nomes());
    lay->addWidget(grupo(pnPrincipal, "gbRelatorio", QStringLiteral("Relatório"), cbRelatorio));

    auto* periodo = new QWidget;
    auto* lp = new QHBoxLayout(periodo);
    lp->setContentsMargins(0, 0, 0, 0);
    edtInicio = new QDateEdit(periodo);
    edtInicio->setObjectName(QStringLiteral("edtInicio"));
    edtFim = new QDateEdit(periodo);
    edtFim->setObjectName(QStringLiteral("edtFim"));
    for (QDateEdit* d : {edtInicio, edtFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumHeight(30);
    }
    lp->addWidget(new QLabel(QStringLiteral("Início"), periodo));
    lp->addWidget(edtInicio, 1);
    lp->addWidget(new QLabel(QStringLiteral("Fim"), periodo));
    lp->addWidget(edtFim, 1);
    lay->addWidget(grupo(pnPrincipal, "gbPeriodo", QStringLiteral("Período"), periodo));

    cbCategoria = lista("cbCategoria");
    // The id travels as item data, and 0 stands for all categories. Filtro reads the data and not
    // the caption, so captions can change freely.
    cbCategoria->addItem(QStringLiteral("Todas"), 0);
    for (const auto& [id, nome] : TRelatoriosEstoque::Categorias()) cbCategoria->addItem(nome, id);
    cbCategoria->setCurrentIndex(0);
    gbCategoria = grupo(pnPrincipal, "gbCategoria", QStringLiteral("Filtrar por Categoria"), cbCategoria);
    cbTipoMovimento = lista("cbTipoMovimento");
    cbTipoMovimento->addItem(QStringLiteral("Todos"), QStringLiteral("T"));
    cbTipoMovimento->addItem(QStringLiteral("Entrada"), QStringLiteral("E"));
    cbTipoMovimento->addItem(QStringLiteral("Saída"), QStringLiteral("S"));
    gbTipoMovimento = grupo(pnPrincipal, "gbTipoMovimento", QStringLiteral("Tipo de Movimento"), cbTipoMovimento);
    cbObservacao = lista("cbObservacao");
    cbObservacao->setEditable(true);
    // Free text is accepted as a filter, and NoInsert stops Enter from adding it to the list of
    // motives.
    cbObservacao->setInsertPolicy(QComboBox::NoInsert);
    gbObservacao = grupo(pnPrincipal, "gbObservacao", QStringLiteral("Filtrar por Observação"), cbObservacao);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(gbCategoria);
    filtros->addWidget(gbTipoMovimento);
    lay->addLayout(filtros);
    lay->addWidget(gbObservacao);

    auto* item = new QWidget;
    auto* li = new QHBoxLayout(item);
    li->setContentsMargins(0, 0, 0, 0);
    edtItem = CriaTexto("edtItem", 50, false);
    edtItem->setMinimumHeight(30);
    edtItem->setMaximumWidth(160);
    btnBuscaItem = CriaLupa("btnBuscaItem", QStringLiteral("Inserir item [F2]"));
    lbDescricaoItem = new QLabel(item);
    lbDescricaoItem->setObjectName(QStringLiteral("lbDescricaoItem"));
    li->addWidget(edtItem);
    li->addWidget(btnBuscaItem);
    li->addWidget(lbDescricaoItem, 1);
    gbItem = grupo(pnPrincipal, "gbItem", QStringLiteral("Filtrar por Produto"), item);
    lay->addWidget(gbItem);
    lay->addStretch(1);

    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QStringLiteral("✖"));
    btnImprimir = CriaBotao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), QStringLiteral("▤"));
    layBotoes->addStretch(1);
    caixa::AjustaTamanho(this, 700, 560);

    // Display goes through this replaceable function, which Imprimir calls; left empty, the report
    // is prepared but not shown.
    Visualiza = [this](Relatorio::TRelatorio& r) { TfrmVisualizaRelatorio::Mostrar(r, this); };

    const QDate hoje = Clock::Now().date();
    // The period defaults to the current month up to today: opened on 17 March, it runs from 1
    // March to 17 March.
    edtInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtFim->setDate(hoje);
    cbObservacao->addItems(TMovimentoEstoque::Motivos());
    // Filling an empty combo selects its first entry, which would start the form with a motive in
    // the filter, so the text is blanked.
    cbObservacao->setEditText(QString());
    cbRelatorio->setCurrentIndex(0);
    // The signal is connected below, so the first report's filters have to be set up by this
    // direct call.
    EscolheRelatorio();

    connect(cbRelatorio, &QComboBox::currentIndexChanged, this, [this] { EscolheRelatorio(); });
    connect(edtItem, &QLineEdit::editingFinished, this, [this] { ui::ExecutaManipulador([this] { SaiItem(); }); });
    connect(btnBuscaItem, &QToolButton::clicked, this, [this] { ui::ExecutaManipulador([this] { BuscaItem(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Imprimir(); }); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

// Disabled groups keep their values, except the item. The code and its description are cleared on
// each change of report because the same number may mean a product in one report and an ingredient
// in another.
void TfrmRelatorioEstoque::EscolheRelatorio() {
    const TFiltrosUsados f = TRelatoriosEstoque::Filtros(static_cast<TRelatorioEstoque>(cbRelatorio->currentIndex()));
    gbCategoria->setEnabled(f.Categoria);
    gbTipoMovimento->setEnabled(f.TipoMovimento);
    gbObservacao->setEnabled(f.Observacao);
    gbItem->setEnabled(f.Item);
    gbItem->setTitle(f.CaptionItem);
    edtItem->clear();
    lbDescricaoItem->clear();
}

// Reads the widgets as they stand, disabled ones included; the report travels in the same
// structure, so Prepara can tell which filters apply.
TFiltroEstoque TfrmRelatorioEstoque::Filtro() const {
    TFiltroEstoque f;
    f.Relatorio = static_cast<TRelatorioEstoque>(cbRelatorio->currentIndex());
    f.Inicio = edtInicio->date();
    f.Fim = edtFim->date();
    f.IdCategoria = cbCategoria->currentData().toInt();
    f.TipoMovimento = cbTipoMovimento->currentData().toString();
    f.Observacao = cbObservacao->currentText();
    f.Item = edtItem->text();
    return f;
}

void TfrmRelatorioEstoque::SaiItem() {
    const auto r = static_cast<TRelatorioEstoque>(cbRelatorio->currentIndex());
    const QString texto = edtItem->text().trimmed();
    if (texto.isEmpty()) {
        lbDescricaoItem->clear();
        return;
    }
    // Outside the two movement reports the item text is not required to match: a description is
    // shown if one is found, and otherwise the text stays without a warning.
    if (r != TRelatorioEstoque::MovimentoProdutos && r != TRelatorioEstoque::MovimentoIngredientes) {
        if (const auto d = TRelatoriosEstoque::DescricaoItem(r, texto)) lbDescricaoItem->setText(*d);
        return;
    }
    if (const auto d = TRelatoriosEstoque::DescricaoItem(r, texto)) {
        lbDescricaoItem->setText(*d);
        return;
    }
    // A movement report needs an existing item, so an unknown code is refused and the field
    // emptied. Leaving it empty is accepted by the first test above.
    TDialog::Warning(QStringLiteral("Atenção"), r == TRelatorioEstoque::MovimentoIngredientes
                                                     ? QStringLiteral("Ingrediente não encontrado!")
                                                     : QStringLiteral("Produto não encontrado!"));
    edtItem->clear();
    lbDescricaoItem->clear();
}

// Picks the lookup from the report: ingredients for MovimentoIngredientes, products for the
// others, and none for EstoqueIngredientes.
void TfrmRelatorioEstoque::BuscaItem() {
    const auto r = static_cast<TRelatorioEstoque>(cbRelatorio->currentIndex());
    if (r == TRelatorioEstoque::EstoqueIngredientes) return;
    std::unique_ptr<ui::TfrmBuscaRegistro> busca;
    if (r == TRelatorioEstoque::MovimentoIngredientes) {
        // The left join keeps ingredients that have no matching unit, and it compares the company
        // as well as the unit id, so another company's unit is not picked up. Columns 0 to 4 of
        // the select pair up with the five captions, so both lists change together.
        busca = std::make_unique<ui::TfrmBuscaRegistro>(
            this,
            QStringLiteral("SELECT c.id_composicao, c.descricao, c.estoque, u.uni_002, c.valor_custo FROM composicao c "
                           "LEFT JOIN unidades u ON u.uni_001 = c.id_unidade AND u.emp_001 = c.id_empresa"),
            QList<int>{0, 1, 2, 3, 4},
            QStringList{QStringLiteral("Código"), QStringLiteral("Ingrediente"), QStringLiteral("Qtd. Estoque"),
                        QStringLiteral("Unidade"), QStringLiteral("Custo")},
            0, 1, QStringLiteral("c.id_empresa = %1").arg(DadosSessao().iEmp), 800, 500, false);
    } else {
        busca = BuscaProdutoEstoque(this);
    }
    busca->exec();
    // Leaving the lookup without a choice keeps the current item and its description. After a
    // choice SaiItem is called by hand, since setText does not emit editingFinished.
    if (busca->Tag != 1) return;
    edtItem->setText(busca->valor_retorno.toString());
    SaiItem();
}

// The report is a local object passed by reference, so Visualiza has to finish with it before
// returning. When Prepara finds no records the user is told and nothing is displayed.
void TfrmRelatorioEstoque::Imprimir() {
    Relatorio::TRelatorio r;
    if (!TRelatoriosEstoque::Prepara(r, Filtro(), Clock::Now().date())) {
        TDialog::Warning(QStringLiteral("AVISO"), QStringLiteral("Não existem registros !"));
        return;
    }
    if (Visualiza) Visualiza(r);
}

void TfrmRelatorioEstoque::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F2) {
        ui::ExecutaManipulador([this] { BuscaItem(); });
        return;
    }
    // Enter first tries to move to the next field; a key that AvancaComEnter does not take goes on
    // to the base class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && caixa::AvancaComEnter(this, e)) return;
    ui::TfrmModelo::keyPressEvent(e);
}

// ---- physical inventory ----

TfrmConsInventario::TfrmConsInventario(QWidget* parent) : ui::TfrmPadraoCons(parent) {
    setObjectName(QStringLiteral("frmConsInventario"));
    setWindowTitle(QStringLiteral("Relatório de Inventário Físico"));
    ui::AjustaNaTela(this, QSize(1200, 650));
    sTabela = QStringLiteral("MATERIAIS");
    bUsaEmpresa = true;
    // The grid is for consultation, so editing, deleting and inserting are all switched off.
    bCanEdit = false;
    bCanDelete = false;
    bCanInsert = false;
    qrConsulta->SetSQL(TRelatoriosEstoque::SqlInventario());
    // The key joins mat_001 with com_001, so rows that share a product code but differ in com_001
    // remain distinct.
    qrConsulta->CamposChave = QStringList{QStringLiteral("mat_001"), QStringLiteral("com_001")};
    // One row per grid column, shown in this order; valor marks the numeric columns that receive a
    // number format.
    struct Coluna {
        const char* campo;
        const char* caption;
        int largura;
        bool valor;
    };
    const Coluna colunas[] = {
        {"mat_001", "Código", 70, false},          {"mat_003", "Descrição", 240, false},
        {"mat_004", "Referência", 90, false},      {"mat_008", "Valor", 80, true},
        {"tipo", "Tipo", 80, false},                {"mtp_002", "Grupo", 100, false},
        {"uni_002", "Unidade", 80, false},          {"situacao", "Situação", 80, false},
        {"mat_014", "Estoque Mínimo", 90, true},    {"mat_015", "Estoque Máximo", 90, true},
        {"mar_002", "Marca", 90, false},            {"cat_002", "Categoria", 110, false},
        {"composicao", "Composição", 120, false},   {"com_003", "Estoque Composição", 110, true},
        {"com_004", "Reserva Composição", 110, true}, {"saldo_composicao", "Saldo Composição", 110, true},
        {"com_002", "Código de Barras", 110, false}, {"estoque_total", "Estoque Total", 90, true},
        {"reserva_total", "Reserva Total", 90, true}, {"saldo_total", "Saldo Total", 90, true},
    };
    for (const Coluna& c : colunas) {
        // Field names are plain ASCII, but captions carry accents stored as UTF-8. Reading them as
        // Latin-1 would turn the ó of Código into two wrong characters.
        ui::TColunaGrade& col = Grade->AdicionaColuna(QString::fromLatin1(c.campo), QString::fromUtf8(c.caption), c.largura);
        // Fixes two decimals with digit grouping, so 2 and 2.5 line up in the same column.
        if (c.valor) col.Formato = QStringLiteral("#,##0.00");
    }
    for (QToolButton* b : {btnInsert, btnEditar, btnExcluir, btnRefresh, btnVisualizacao, btnFiltro}) b->hide();
}

}  // namespace zunfo::registry
