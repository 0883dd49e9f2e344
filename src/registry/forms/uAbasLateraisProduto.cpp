/*
 * Fills six pages of the product editor: ticket printing, online integrations, preparation and
 * linked stock, a promotions report, order steps and a pie chart of sales. Plain fields are bound
 * to the product record, while tickets, days, steps and sales are separate lists that Abre loads.
 * Each change to tickets or steps is followed by a reload, so the lists kept in memory match the
 * grids row for row; the row handlers depend on that. A product that is not stored yet gets empty
 * lists.
 */
#include "registry/forms/uAbasLateraisProduto.h"

#include "core/Dialog.Sistema.h"
#include "core/uDataSet.h"
#include "core/uSessao.h"
#include "registry/forms/uAgendaForms.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uDetalheProduto.h"
#include "registry/forms/uEtapaForms.h"
#include "registry/forms/uGradeSimples.h"
#include "registry/uCadastroProduto.h"
#include "registry/uSqlRegistro.h"
#include "ui/Sistema.FundoEscuro.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uFormHelpers.h"
#include "ui/uQueryTela.h"
#include "ui/uVinculoCampos.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPieSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {



// The range is set because a QSpinBox stops at 99 by default, too low for minutes or days.
// Negative values cannot be entered.
QSpinBox* inteiro(const char* nome) {
    auto* s = new QSpinBox;
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(0, 99999);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setAlignment(Qt::AlignRight);
    s->setMinimumHeight(30);
    return s;
}


// A fixed locale makes the figures look the same whatever the system's settings: 1234.5 with two
// decimals reads 1.234,50.
QLocale brasil() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

// The channel letter of each radio of "Canais de Venda".
const char* const kCanais[] = {"", "M", "D", "B", "C", "P"};

}  // namespace

// One function shared by all instances and empty until the program assigns it. SimularPedido tests
// for that before calling.
std::function<void(QWidget*, const QString&, const QString&)>& TAbasLateraisProduto::SimulaPedido() {
    static std::function<void(QWidget*, const QString&, const QString&)> f;
    return f;
}

// Pages are found through the index constants of TCadastroProduto. The editor must already have
// created them, its query and its data source, and the abBasico page needs its grid layout for the
// chart. The three dialog functions are set after the pages and can be replaced later, since the
// handlers look them up at the time of the click.
TAbasLateraisProduto::TAbasLateraisProduto(TfrmDetalheProduto& editor) : QObject(&editor), m_editor(editor) {
    QTabWidget* pc = editor.pcPrincipal;
    montaImpressao(pc->widget(TCadastroProduto::abImpressao));
    montaIntegracoes(pc->widget(TCadastroProduto::abIntegracoes));
    montaOutras(pc->widget(TCadastroProduto::abOutras));
    montaPromocoes(pc->widget(TCadastroProduto::abPromocoes));
    montaEtapas(pc->widget(TCadastroProduto::abEtapas));
    montaGrafico(pc->widget(TCadastroProduto::abBasico));

    AbreTicket = [this](int id) {
        TfrmCadastroTicket f(&m_editor, id);
        // Only an accepted dialog gives true, which is what makes AdicionarTicket reload the list.
        return f.exec() == QDialog::Accepted;
    };
    EscolheEtapas = [this]() -> QList<int> {
        TfrmConsultaEtapas f(&m_editor, true);
        // A cancelled dialog and an accepted one without a choice both give an empty list, and
        // ProcurarEtapa treats them alike.
        if (f.exec() != QDialog::Accepted) return {};
        return f.Selecionados();
    };
    BuscaProdutoVinculado = [this]() -> std::optional<int> {
        // Column numbers follow the SELECT: 0 and 1 (mat_004 and mat_003) are shown, and 2
        // (mat_001) is returned. Reordering the SELECT would change what is stored as the link.
        ui::TfrmBuscaRegistro busca(&m_editor, QStringLiteral("SELECT mat_004, mat_003, mat_001 FROM materiais"), {0, 1},
                                    {QStringLiteral("Código"), QStringLiteral("Descrição")}, 2, 1,
                                    QStringLiteral("sit_001 = 4 AND emp_001 = %1").arg(DadosSessao().iEmp), 0, 0, false);
        busca.exec();
        if (busca.Tag != 1) return std::nullopt;
        return busca.valor_retorno.toInt();
    };
}

int TAbasLateraisProduto::idProduto() { return m_editor.idAtual(); }

// Gives mat_004 of the current row, or an empty text without one. The step links are keyed by this
// code and not by the product's id, so the step methods pass it on.
QString TAbasLateraisProduto::codigo() {
    auto* q = m_editor.qrProduto;
    return q->Active() && !q->IsEmpty() ? q->Valor(QStringLiteral("mat_004")).toString() : QString();
}

// Gate for everything that hangs on a stored product. A new record is refused even if idAtual
// already gives a positive number.
bool TAbasLateraisProduto::existente() { return !m_editor.bNovoReg && m_editor.idAtual() > 0; }

void TAbasLateraisProduto::montaImpressao(QWidget* p) {
    cbImpressora = new QComboBox;
    cbImpressora->setObjectName(QStringLiteral("cbImpressora"));
    cbImpressora->setMinimumHeight(30);
    for (const auto& [codigo, texto] : TAbasProduto::Impressoras()) cbImpressora->addItem(texto, codigo);
    ckImprimeDelivery = CriaCaixa(QStringLiteral("Imprime no DELIVERY ?"), "ckImprimeDelivery");
    ckImprimeValeProduto = CriaCaixa(QStringLiteral("Imprime Unitário como Vale Produto"), "ckImprimeValeProduto");
    ckImprimeRevisao = CriaCaixa(QStringLiteral("Imprime na via de \"Revisão\""), "ckImprimeRevisao");
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Impressora Principal"), cbImpressora);
    f->addRow(ckImprimeDelivery);
    f->addRow(CriaNota(QStringLiteral("* Se configurado no delivery para imprimir lista de produtos nos Departamentos")));
    f->addRow(ckImprimeValeProduto);
    f->addRow(ckImprimeRevisao);

    gbTicket = new QGroupBox(QStringLiteral("Impressão de Ticket individual por departamento (Opcional)"));
    gbTicket->setObjectName(QStringLiteral("gbTicket"));
    btAdicionarTicket = CriaBotaoExtra("btAdicionarTicket", QStringLiteral("Adicionar Ticket"));
    // The third column has no title because it holds each row's delete button.
    grTickets = new TGradeSimples("grTickets", {QStringLiteral("Texto Ticket"), QStringLiteral("Impressora"), QString()});
    grTickets->SetTextoVazio(QStringLiteral("Não existem Tickets cadastrados"));
    grTickets->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* lt = new QVBoxLayout(gbTicket);
    auto* topo = new QHBoxLayout;
    topo->addWidget(btAdicionarTicket);
    topo->addStretch();
    lt->addLayout(topo);
    lt->addWidget(grTickets);

    auto* raiz = new QVBoxLayout(p);
    raiz->addLayout(f);
    raiz->addWidget(gbTicket, 1);
    connect(btAdicionarTicket, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { AdicionarTicket(); }); });
    // The tickets are missing from this table because they are rows of their own, loaded and
    // deleted apart from the product record.
    for (const auto& [w, campo] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {cbImpressora, "mat_021"}, {ckImprimeDelivery, "imprime_delivery"},
             {ckImprimeValeProduto, "imprime_vale_produto"}, {ckImprimeRevisao, "imprime_revisao"}})
        m_editor.dsProduto->Vincula(w, QString::fromLatin1(campo));
}

void TAbasLateraisProduto::montaIntegracoes(QWidget* p) {
    ckIntegraDelivery = CriaCaixa(QStringLiteral("Integra com Delivery Online"), "ckIntegraDelivery");
    ckIntegraCardapio = CriaCaixa(QStringLiteral("Integra com Cardápio Online"), "ckIntegraCardapio");
    ckStatusIntegracao = CriaCaixa(QStringLiteral("Pausar ou Reativar Produto Online"), "ckStatusIntegracao");
    ckDisponibilidadeDia = CriaCaixa(QStringLiteral("Disponibilidade por Dia da Semana"), "ckDisponibilidadeDia");
    auto* f = new QFormLayout;
    f->addRow(ckIntegraDelivery);
    f->addRow(ckIntegraCardapio);
    f->addRow(QStringLiteral("Produto Disponível para Venda Online"), ckStatusIntegracao);
    gbDisponivelDias = new TGrupoDias(QStringLiteral("Dísponivel nos Dias (plataforma Tavlio)"), TDonoAgenda::Produto,
                                      QStringLiteral("Não existem Dias Configurados"));
    gbDisponivelDias->setObjectName(QStringLiteral("gbDisponivelDias"));
    // The id is asked for at each use instead of being stored, so the same group serves whichever
    // product is open. 0 stands for no stored product.
    gbDisponivelDias->IdDono = [this] { return existente() ? idProduto() : 0; };
    // Puts the switch above the group's own widgets. The cast is not checked at run time, so
    // TGrupoDias must keep a QVBoxLayout as its layout.
    static_cast<QVBoxLayout*>(gbDisponivelDias->layout())->insertWidget(0, ckDisponibilidadeDia);
    auto* raiz = new QVBoxLayout(p);
    raiz->addLayout(f);
    raiz->addWidget(gbDisponivelDias, 1);
    // The day widgets depend on this switch. The toggled signal also comes when code changes the
    // box, not only on a click.
    connect(ckDisponibilidadeDia, &QCheckBox::toggled, this, [this] { AtualizaEstado(); });
    for (const auto& [w, campo] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {ckIntegraDelivery, "exporta_integracao"}, {ckIntegraCardapio, "exporta_integracao_cardapio"},
             {ckStatusIntegracao, "status_integracao"}, {ckDisponibilidadeDia, "disponibilidade_por_dia"}})
        m_editor.dsProduto->Vincula(w, QString::fromLatin1(campo));
}

void TAbasLateraisProduto::montaOutras(QWidget* p) {
    gbPreparo = new QGroupBox(QStringLiteral("Informações de Preparo"));
    gbPreparo->setObjectName(QStringLiteral("gbPreparo"));
    edTempoPreparo = inteiro("edTempoPreparo");
    cbTipoProducao = new QComboBox;
    cbTipoProducao->setObjectName(QStringLiteral("cbTipoProducao"));
    cbTipoProducao->setMinimumHeight(30);
    // The letters are the item data and the words are only what the user sees, so a text can be
    // reworded without affecting stored products.
    cbTipoProducao->addItem(QStringLiteral("Próprio"), QStringLiteral("P"));
    cbTipoProducao->addItem(QStringLiteral("Terceiros"), QStringLiteral("T"));
    edPrazoValidade = inteiro("edPrazoValidade");
    auto* prazo = new QWidget;
    auto* lp = new QHBoxLayout(prazo);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(edPrazoValidade);
    lp->addWidget(new QLabel(QStringLiteral("dias")));
    lp->addWidget(CriaNota(QStringLiteral("* Utilizado para carga em balanças")), 1);
    auto* fp = new QFormLayout(gbPreparo);
    fp->addRow(QStringLiteral("Tempo preparo (minutos)"), edTempoPreparo);
    fp->addRow(QStringLiteral("Tipo de produção"), cbTipoProducao);
    fp->addRow(QStringLiteral("Prazo de Validade"), prazo);

    gbVinculado = new QGroupBox(QStringLiteral("Estoque Vinculado em Outro Produto"));
    gbVinculado->setObjectName(QStringLiteral("gbVinculado"));
    edProdutoVinculado = new QLineEdit;
    edProdutoVinculado->setObjectName(QStringLiteral("edProdutoVinculado"));
    // Read only because the link is chosen through the search, which sets the id and the name
    // together.
    edProdutoVinculado->setReadOnly(true);
    edProdutoVinculado->setMaximumWidth(90);
    edProdutoVinculado->setMinimumHeight(30);
    btBuscaVinculado = CriaBotaoExtra("btBuscaVinculado", QStringLiteral("…"));
    btBuscaVinculado->setFixedWidth(40);
    lbProdutoVinculado = new QLabel;
    lbProdutoVinculado->setObjectName(QStringLiteral("lbProdutoVinculado"));
    edQtdeBaixada = CriaValor("edQtdeBaixada", 3);
    edQtdeBaixada->setMinimumHeight(30);
    auto* vinc = new QWidget;
    auto* lv = new QHBoxLayout(vinc);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(edProdutoVinculado);
    lv->addWidget(btBuscaVinculado);
    lv->addWidget(lbProdutoVinculado, 1);
    auto* qtde = new QWidget;
    auto* lq = new QHBoxLayout(qtde);
    lq->setContentsMargins(0, 0, 0, 0);
    lq->addWidget(edQtdeBaixada);
    lq->addWidget(CriaNota(QStringLiteral("* Por Unidade")), 1);
    auto* fv = new QFormLayout(gbVinculado);
    fv->addRow(QStringLiteral("Produto Vinculado"), vinc);
    fv->addRow(QStringLiteral("Quantidade Baixada"), qtde);
    auto* explica = new QLabel(QStringLiteral("Após vincular, cada venda deste produto baixa do estoque do produto vinculado "
                                              "a quantidade por unidade vendida (ex.: um fardo com 12 latas baixa 12 latas)."));
    explica->setWordWrap(true);
    fv->addRow(explica);

    // Preparation and linked stock on the left; the picture group takes the right.
    auto* raiz = new QHBoxLayout(p);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(gbPreparo);
    esquerda->addWidget(gbVinculado);
    esquerda->addStretch();
    raiz->addLayout(esquerda, 1);
    connect(btBuscaVinculado, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { ProcurarVinculado(); }); });
    // The linked product's id is not in this table: ProcurarVinculado sets it on the query and
    // mostraVinculado shows it. Only the quantity taken per unit is bound.
    for (const auto& [w, campo] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {edTempoPreparo, "tempo_producao"}, {cbTipoProducao, "tipo_producao"}, {edPrazoValidade, "prazo_validade"},
             {edQtdeBaixada, "qtde_conversao_vinculado"}})
        m_editor.dsProduto->Vincula(w, QString::fromLatin1(campo));
}

void TAbasLateraisProduto::montaPromocoes(QWidget* p) {
    // The date comes from the editor, as in DefinePeriodo, so the starting period and the shortcut
    // buttons agree on what today is.
    const QDate hoje = TfrmDetalheProduto::DataAtual();
    edDataInicial = new QDateEdit(hoje);
    edDataInicial->setObjectName(QStringLiteral("edDataInicial"));
    edDataFinal = new QDateEdit(hoje);
    edDataFinal->setObjectName(QStringLiteral("edDataFinal"));
    for (QDateEdit* d : {edDataInicial, edDataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumHeight(30);
    }
    btHoje = CriaBotaoExtra("btHoje", QStringLiteral("Hoje"));
    btOntem = CriaBotaoExtra("btOntem", QStringLiteral("Ontem"));
    btMesAtual = CriaBotaoExtra("btMesAtual", QStringLiteral("Mês atual"));
    btMesAnterior = CriaBotaoExtra("btMesAnterior", QStringLiteral("Mês anterior"));
    btFiltrar = CriaBotaoExtra("btFiltrar", QStringLiteral("Filtrar"));
    // The order of the radios has to match kCanais, since the checked id is used as its index: 0
    // is all channels with an empty letter, 1 is Mesa with M, and so on to 5, PDV with P.
    QGroupBox* canais = ui::CriaRadios(QStringLiteral("Canais de Venda"),
                                       {QStringLiteral("Todos"), QStringLiteral("Mesa"), QStringLiteral("Delivery"),
                                        QStringLiteral("Balcão"), QStringLiteral("Comanda"), QStringLiteral("PDV")},
                                       6, rgCanais, p);
    canais->setObjectName(QStringLiteral("rgCanais"));
    rgCanais->button(0)->setChecked(true);
    grRelPromocoes = new TGradeSimples("grRelPromocoes", {QStringLiteral("Data da Venda"), QStringLiteral("Nome Promoção"),
                                                          QStringLiteral("Qtde Vendida"), QStringLiteral("Total c/  Promoção"),
                                                          QStringLiteral("Total s/ Promoção"), QStringLiteral("Canal de Venda")});
    grRelPromocoes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lbTotais = new QLabel;
    lbTotais->setObjectName(QStringLiteral("lbTotais"));
    lbTotais->setAlignment(Qt::AlignRight);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Período")));
    periodo->addWidget(edDataInicial);
    periodo->addWidget(new QLabel(QStringLiteral("até")));
    periodo->addWidget(edDataFinal);
    for (QPushButton* b : {btHoje, btOntem, btMesAtual, btMesAnterior}) periodo->addWidget(b);
    periodo->addStretch();
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(canais, 1);
    filtro->addWidget(btFiltrar);
    auto* raiz = new QVBoxLayout(p);
    raiz->addLayout(periodo);
    raiz->addLayout(filtro);
    raiz->addWidget(grRelPromocoes, 1);
    raiz->addWidget(lbTotais);
    // The position in this list is the number that DefinePeriodo receives: 0 today, 1 yesterday, 2
    // this month, 3 the month before. These buttons only fill in the dates; the report is read
    // when Filtrar is pressed.
    const QList<QPushButton*> periodos{btHoje, btOntem, btMesAtual, btMesAnterior};
    for (int i = 0; i < periodos.size(); ++i)
        connect(periodos[i], &QPushButton::clicked, this, [this, i] { DefinePeriodo(i); });
    connect(btFiltrar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Filtrar(); }); });
}

void TAbasLateraisProduto::montaEtapas(QWidget* p) {
    ckRodizio = CriaCaixa(QStringLiteral("Esse produto utiliza etapas como Rodízio ?"), "ckRodizio");
    auto* aviso = new QLabel(QStringLiteral("** ATENÇÃO **\n\nAo configurar ETAPAs para o Produto, não será mais exibido os "
                                            "Opcionais da Categoria automaticamente na plataforma Tavlio !"));
    aviso->setObjectName(QStringLiteral("lbAvisoEtapas"));
    aviso->setWordWrap(true);
    aviso->setAlignment(Qt::AlignCenter);
    aviso->setStyleSheet(QStringLiteral("background: #fff2cc; color: #9c0006; font-weight: bold; padding: 6px;"));
    btProcurarEtapa = CriaBotaoExtra("btProcurarEtapa", QStringLiteral("Procurar Etapa"));
    btMoverCima = CriaBotaoExtra("btMoverCima", QStringLiteral("Mover para cima"));
    btMoverBaixo = CriaBotaoExtra("btMoverBaixo", QStringLiteral("Mover para baixo"));
    btSimularPedido = CriaBotaoExtra("btSimularPedido", QStringLiteral("Simular Pedido"));
    grEtapas = new TGradeSimples("grEtapas", {QStringLiteral("Ordem"), QStringLiteral("Tipo"), QStringLiteral("Etapa"),
                                              QStringLiteral("Opções"), QString()});
    grEtapas->SetTextoVazio(QStringLiteral("Não existem etapas cadastradas para esse Produto"));
    grEtapas->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    auto* rodizio = new QHBoxLayout;
    rodizio->addWidget(ckRodizio);
    rodizio->addWidget(CriaNota(QStringLiteral("* Não permitido habilitar para itens fracionados")), 1);
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {btProcurarEtapa, btMoverCima, btMoverBaixo}) barra->addWidget(b);
    barra->addStretch();
    barra->addWidget(btSimularPedido);
    auto* raiz = new QVBoxLayout(p);
    raiz->addLayout(rodizio);
    raiz->addWidget(aviso);
    raiz->addLayout(barra);
    raiz->addWidget(grEtapas, 1);
    connect(btProcurarEtapa, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { ProcurarEtapa(); }); });
    // -1 moves the step towards the top of the list and +1 towards the bottom.
    connect(btMoverCima, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { MoverEtapa(-1); }); });
    connect(btMoverBaixo, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { MoverEtapa(+1); }); });
    connect(btSimularPedido, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { SimularPedido(); }); });
    // Which moves are possible depends on the selected row, so the buttons are evaluated again at
    // each change of selection.
    connect(grEtapas, &QTableWidget::itemSelectionChanged, this, [this] { botoesEtapa(); });
    m_editor.dsProduto->Vincula(ckRodizio, QStringLiteral("rodizio"));
}

void TAbasLateraisProduto::montaGrafico(QWidget* p) {
    gbVendidos = new QGroupBox(QStringLiteral("Quantidade vendida por período"));
    gbVendidos->setObjectName(QStringLiteral("gbVendidos"));
    grafico = new QChartView;
    grafico->setObjectName(QStringLiteral("grafico"));
    grafico->setRenderHint(QPainter::Antialiasing);
    grafico->setMinimumHeight(160);
    lbSemDados = new QLabel(QStringLiteral("<Sem dados para exibir>"));
    lbSemDados->setObjectName(QStringLiteral("lbSemDados"));
    lbSemDados->setAlignment(Qt::AlignCenter);
    auto* l = new QVBoxLayout(gbVendidos);
    l->addWidget(grafico);
    l->addWidget(lbSemDados);
    // Takes row 2 of the page's existing grid across both columns, below what the editor placed
    // there. The page must use a QGridLayout for the chart to be added.
    if (auto* grade = qobject_cast<QGridLayout*>(p->layout())) grade->addWidget(gbVendidos, 2, 0, 1, 2);
}

// Reads the separate lists for the product now open. AtualizaEstado comes last because the step
// buttons are derived from the steps and the grid row loaded before it.
void TAbasLateraisProduto::Abre() {
    CarregaTickets();
    gbDisponivelDias->Carrega();
    CarregaEtapas();
    CarregaGrafico();
    mostraVinculado();
    // The promotions report is not run on opening. It is only emptied, so that rows and totals of
    // the product shown before do not remain.
    grRelPromocoes->Reinicia(0);
    lbTotais->clear();
    AtualizaEstado();
}

void TAbasLateraisProduto::AtualizaEstado() {
    auto* q = m_editor.qrProduto;
    const bool editando = q->Active() && q->IsEditando();
    const bool existe = existente();
    // Tickets and days need both a stored product, to own the rows, and an open edit.
    gbTicket->setEnabled(existe && editando);
    gbDisponivelDias->setEnabled(existe && editando);
    // The day widgets are switched one by one instead of through their group, because the switch
    // itself sits inside that group and must stay clickable while it is off. When the whole group
    // is disabled, Qt keeps them disabled whatever is set here.
    const bool porDia = ckDisponibilidadeDia->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(gbDisponivelDias->btAdicionarDias),
                       static_cast<QWidget*>(gbDisponivelDias->btLimparDias), static_cast<QWidget*>(gbDisponivelDias->grDias)})
        w->setEnabled(porDia);
    // Disabled in every state, so on this page the box only shows the record's value.
    ckIntegraCardapio->setEnabled(false);
    btBuscaVinculado->setEnabled(editando);
    // Steps are linked outside the product record, so a stored product is enough and no edit has
    // to be open.
    btProcurarEtapa->setEnabled(existe);
    botoesEtapa();
}

void TAbasLateraisProduto::CarregaTickets() {
    // Without a stored product the list is emptied and nothing is queried.
    m_tickets = existente() ? TTicketProduto::DoProduto(DadosSessao().iEmp, idProduto(), EstacaoTickets()) : QList<TTicket>();
    grTickets->Reinicia(m_tickets.size());
    for (int r = 0; r < m_tickets.size(); ++r) {
        grTickets->Texto(r, 0, m_tickets[r].Texto);
        grTickets->Texto(r, 1, m_tickets[r].Impressora);
        // The handler receives a row number and finds the ticket through m_tickets, so the grid
        // must be filled in the order of that list.
        grTickets->Botao(r, 2, QStringLiteral("Excluir"), [this](int linha) { ExcluiTicket(linha); });
    }
}

void TAbasLateraisProduto::AdicionarTicket() {
    // The group's state is tested as well, so a call from code meets the same conditions as a
    // click on the button.
    if (!existente() || !gbTicket->isEnabled()) return;
    if (AbreTicket(idProduto())) CarregaTickets();
}

void TAbasLateraisProduto::ExcluiTicket(int linha) {
    // The row is checked against the list before it is used as an index. The reload after the
    // deletion then gives the remaining rows their new numbers.
    if (linha < 0 || linha >= m_tickets.size()) return;
    if (!ConfirmaExclusao(QStringLiteral("Deseja excluir esse Ticket ?"))) return;
    TTicketProduto::Exclui(DadosSessao().iEmp, m_tickets[linha].Id);
    CarregaTickets();
}

void TAbasLateraisProduto::mostraVinculado() {
    auto* q = m_editor.qrProduto;
    // A record being inserted may still count as empty, so an open edit is enough to read its
    // fields.
    const bool linha = q->Active() && (q->IsEditando() || !q->IsEmpty());
    const QVariant id = linha ? q->Valor(QStringLiteral("id_produto_vinculado")) : QVariant();
    // Null and 0 both mean that no product is linked, and both leave the box blank.
    edProdutoVinculado->setText(id.isNull() || id.toInt() == 0 ? QString() : id.toString());
    lbProdutoVinculado->setText(linha ? q->Valor(QStringLiteral("produto_vinculado")).toString() : QString());
}

void TAbasLateraisProduto::ProcurarVinculado() {
    auto* q = m_editor.qrProduto;
    if (!q->Active() || !q->IsEditando()) return;
    const std::optional<int> id = BuscaProdutoVinculado();
    // A cancelled search keeps the current link.
    if (!id) return;
    q->SetValor(QStringLiteral("id_produto_vinculado"), *id);
    // The search returns only the id, so the name is read here. If no row matches, the name
    // becomes empty instead of keeping that of the former link.
    QSqlQuery d = ExecutaSql(QStringLiteral("SELECT mat_003 FROM materiais WHERE mat_001 = ? AND emp_001 = ?"),
                             {*id, DadosSessao().iEmp});
    q->SetValor(QStringLiteral("produto_vinculado"), d.next() ? d.value(0).toString() : QString());
    // Must follow both SetValor calls, since it reads the id and the name back from the query.
    mostraVinculado();
    // A link is of use together with its quantity, so the focus goes there next, for example to
    // enter 12 for a pack of 12 cans.
    edQtdeBaixada->setFocus();
}

void TAbasLateraisProduto::DefinePeriodo(int b) {
    const QDate hoje = TfrmDetalheProduto::DataAtual();
    // Button 0 keeps these values, so both dates are today; so does any number without a branch
    // below.
    QDate de = hoje, ate = hoje;
    if (b == 1) {
        de = ate = hoje.addDays(-1);
    } else if (b == 2) {
        de = QDate(hoje.year(), hoje.month(), 1);
        // The last day is found by stepping to the next month and one day back, which handles
        // months of any length and leap years. From 15/02/2024, the start is 01/02, a month later
        // is 01/03, and the end is 29/02.
        ate = de.addMonths(1).addDays(-1);
    } else if (b == 3) {
        // Going to day 1 before subtracting avoids dates that the shorter month lacks, and the
        // year follows by itself: from 31/01/2024 the period is 01/12/2023 to 31/12/2023.
        de = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
        ate = de.addMonths(1).addDays(-1);
    }
    edDataInicial->setDate(de);
    edDataFinal->setDate(ate);
}

void TAbasLateraisProduto::Filtrar() {
    // checkedId gives -1 when no radio is checked; that is raised to 0, which means all channels,
    // and keeps the index inside kCanais.
    const int c = std::max(0, rgCanais->checkedId());
    m_relatorio = TAbasProduto::RelatorioPromocoes(idProduto(), DadosSessao().iEmp, edDataInicial->date(),
                                                   edDataFinal->date(), QString::fromLatin1(kCanais[c]));
    grRelPromocoes->Reinicia(m_relatorio.size());
    double com = 0, sem = 0;
    const QLocale br = brasil();
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < m_relatorio.size(); ++r) {
        const TLinhaRelPromocao& l = m_relatorio[r];
        grRelPromocoes->Texto(r, 0, l.Data.toString(QStringLiteral("dd/MM/yyyy")));
        grRelPromocoes->Texto(r, 1, l.Promocao);
        grRelPromocoes->Texto(r, 2, br.toString(l.Qtde, 'f', 3), direita);
        grRelPromocoes->Texto(r, 3, br.toString(l.TotalComPromocao, 'f', 2), direita);
        grRelPromocoes->Texto(r, 4, br.toString(l.TotalSemPromocao, 'f', 2), direita);
        grRelPromocoes->Texto(r, 5, l.Canal);
        // The totals add the unrounded values, so they can differ from the sum of the displayed
        // figures: two rows of 10.004 each show 10,00, while the total shows 20,01.
        com += l.TotalComPromocao;
        sem += l.TotalSemPromocao;
    }
    lbTotais->setText(m_relatorio.isEmpty() ? QString()
                                            : QStringLiteral("Total c/  Promoção: %1    Total s/ Promoção: %2")
                                                  .arg(br.toString(com, 'f', 2), br.toString(sem, 'f', 2)));
    // Comes last because the message may wait for the user, and by then the grid and totals of the
    // former period are already cleared.
    if (m_relatorio.isEmpty())
        TDialog::Information(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Não existem resultados para o Período !"));
}

void TAbasLateraisProduto::CarregaEtapas() {
    // Read before m_etapas is replaced, because it combines the old list with the grid's current
    // row. Keeping the link's id instead of the row number lets the selection follow a step that
    // has moved.
    const int selecionada = EtapaSelecionada();
    m_etapas = existente() ? TAbasProduto::Etapas(codigo()) : QList<TEtapaVinculada>();
    grEtapas->Reinicia(m_etapas.size());
    for (int r = 0; r < m_etapas.size(); ++r) {
        const TEtapaVinculada& e = m_etapas[r];
        grEtapas->Texto(r, 0, QString::number(e.Ordem), Qt::AlignCenter);
        grEtapas->Texto(r, 1, e.Tipo, Qt::AlignCenter);
        // Observations are yellow and optionals red; any other type falls through to green.
        const QColor cor = e.Tipo == QLatin1String("OBSERVAÇÃO") ? QColor(0xff, 0xeb, 0x9c)
                           : e.Tipo == QLatin1String("OPCIONAL") ? QColor(0xff, 0xc7, 0xce)
                                                                 : QColor(0xc6, 0xef, 0xce);
        // The text must be set first, since item returns null for a cell that has no item yet.
        grEtapas->item(r, 1)->setBackground(cor);
        grEtapas->Texto(r, 2, e.Titulo);
        grEtapas->Texto(r, 3, e.Opcoes);
        grEtapas->Botao(r, 4, QStringLiteral("Excluir"), [this](int linha) { ExcluiEtapa(linha); });
        // If the selected link was deleted, no row matches and nothing is selected again.
        if (e.IdVinculo == selecionada) grEtapas->selectRow(r);
    }
    // Called directly because the buttons also depend on the number of steps, which can change
    // without a selection signal.
    botoesEtapa();
}

// Gives the link's id, or 0 when no row is current or the row lies outside the list.
int TAbasLateraisProduto::EtapaSelecionada() const {
    const int r = grEtapas->currentRow();
    return r >= 0 && r < m_etapas.size() ? m_etapas[r].IdVinculo : 0;
}

// With three steps, row 0 can only go down, row 1 both ways and row 2 only up. With no current
// row, r is -1 and both moves are off. Simulating an order needs steps but no selection.
void TAbasLateraisProduto::botoesEtapa() {
    const int r = grEtapas->currentRow();
    const bool linhas = !m_etapas.isEmpty();
    btMoverCima->setEnabled(linhas && r > 0);
    btMoverBaixo->setEnabled(linhas && r >= 0 && r < m_etapas.size() - 1);
    btSimularPedido->setEnabled(linhas);
}

void TAbasLateraisProduto::ProcurarEtapa() {
    if (!existente()) return;
    const QList<int> etapas = EscolheEtapas();
    // An empty choice ends here, so a cancelled dialog neither links anything nor reloads the
    // grid.
    if (etapas.isEmpty()) return;
    TAbasProduto::VinculaEtapas(codigo(), etapas);
    CarregaEtapas();
}

void TAbasLateraisProduto::MoverEtapa(int sentido) {
    const int r = grEtapas->currentRow();
    // Applies the same limits as botoesEtapa, so a call from code cannot push the first step up or
    // the last one down.
    if (r < 0 || r >= m_etapas.size() || (sentido < 0 && r == 0) || (sentido > 0 && r == m_etapas.size() - 1)) return;
    // The step is named by its link id and not by its row, so the move does not depend on how the
    // grid is arranged.
    TAbasProduto::MoveEtapa(codigo(), m_etapas[r].IdVinculo, sentido);
    CarregaEtapas();  // the moved link stays selected
}

void TAbasLateraisProduto::ExcluiEtapa(int linha) {
    // Same pattern as deleting a ticket: check the row, ask, delete by id and reload. Only the
    // link with this product is passed on, by its IdVinculo.
    if (linha < 0 || linha >= m_etapas.size()) return;
    if (!ConfirmaExclusao(QStringLiteral("Deseja excluir essa Etapa ?"))) return;
    TAbasProduto::ExcluiEtapa(m_etapas[linha].IdVinculo);
    CarregaEtapas();
}

void TAbasLateraisProduto::SimularPedido() {
    // Leaves when there are no steps to go through or when no simulator is installed, since
    // calling an empty function would throw.
    if (m_etapas.isEmpty() || !SimulaPedido()) return;
    const QString descricao = m_editor.qrProduto->Valor(QStringLiteral("mat_003")).toString();
    // The dark backdrop is shown before the simulator opens and hidden once the call returns,
    // which suits a simulator that blocks until it is closed.
    ui::frmFundo().show();
    SimulaPedido()(&m_editor, codigo(), descricao);
    ui::frmFundo().hide();
}

void TAbasLateraisProduto::CarregaGrafico() {
    // The period is counted from the editor's current date, the same one that the promotions page
    // uses. Without a stored product the list is empty and the label replaces the chart.
    m_vendidos = existente() ? TAbasProduto::QuantidadePorMes(idProduto(), DadosSessao().iEmp, TfrmDetalheProduto::DataAtual())
                             : QList<QPair<QString, double>>();
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignRight);
    auto* serie = new QPieSeries;
    for (const auto& [mes, qtde] : m_vendidos) {
        QPieSlice* s = serie->append(mes, qtde);
        // The slice label joins the month's text and the quantity rounded to a whole number, so
        // 1234.6 is shown as 1.235. The slice itself keeps the exact value.
        s->setLabel(QStringLiteral("%1: %2").arg(mes, brasil().toString(qtde, 'f', 0)));
    }
    // Runs after the loop because it acts on the slices already in the series. With more than 12
    // slices the labels are hidden and the legend on the right still names them.
    serie->setLabelsVisible(m_vendidos.size() <= 12);
    chart->addSeries(serie);
    grafico->setChart(chart);
    // The chart and the label share one group, and opposite conditions ensure that just one of
    // them is shown.
    grafico->setVisible(!m_vendidos.isEmpty());
    lbSemDados->setVisible(m_vendidos.isEmpty());
}

}  // namespace zunfo::registry
