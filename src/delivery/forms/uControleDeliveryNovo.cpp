/*
 * Runs the main delivery window: a tabbed list of order cards, a summary of the selected order, a
 * customer search that leads to new orders, and the panels and menus around them. carregaLista
 * fills m_pedidos for the current tab, m_visiveis holds the indices that pass the filter, and
 * m_selecionado holds the sale number that PedidoAtual looks up among them. The cards, the summary
 * and the order actions all work from that selection. A 250 ms timer drives both the blinking and
 * the 15 second reload, and it keeps running under modal dialogs, so order data needed after a
 * dialog must be copied first.
 */
#include "delivery/forms/uControleDeliveryNovo.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSessao.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "delivery/forms/uClienteRapido.h"
#include "delivery/forms/uControleDeliveryGrade.h"
#include "delivery/forms/uSelecaoEntregador.h"
#include "delivery/forms/uTelasDelivery.h"
#include "delivery/uControleDelivery.h"
#include "delivery/uReimpressaoDelivery.h"
#include "delivery/uTempoMedioDelivery.h"
#include "ui/uFormHelpers.h"
#include "ui/uFrmModelo.h"
#include "ui/ufrmModeloConsultaTabelaUnica.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;

namespace {

// Both periods are compared with Clock::Ticks in doPulso, which runs every 250 ms. An action
// therefore falls on the first beat at or after its time: the blink on about every third beat, the
// reload on about every sixtieth.
constexpr int kAtualizacaoMs = 15000;
constexpr int kPiscaMs = 750;
// Serves as the background of the tabs that are not selected and as the normal text colour of the
// payment line.
const QString kCinza = QStringLiteral("#808080");

// Returns bare declarations with no selector, so a caller can append more of them, as doMudaStatus
// does with the font. A style sheet without a selector also reaches the children of the widget it
// is set on.
QString estiloFundo(const QString& fundo, const QString& texto = QStringLiteral("#000000")) {
    return QStringLiteral("background-color:%1; color:%2;").arg(fundo, texto);
}

// The button takes no focus, so a click leaves the keyboard where it was, for example in the
// customer search box. With no parent given, the layout that receives the button sets one.
QPushButton* botao(const char* nome, const QString& texto, QWidget* pai = nullptr) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(44);
    b->setMinimumWidth(0);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* rotulo(const char* nome, QWidget* pai = nullptr) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setWordWrap(true);
    return l;
}

// The object name is more than a label for lookups: several style sheets here select with
// QFrame#name, so renaming a panel without its style sheet drops its colours.
QFrame* painel(const char* nome, QWidget* pai = nullptr) {
    auto* f = new QFrame(pai);
    f->setObjectName(QString::fromLatin1(nome));
    return f;
}

}  // namespace

// ---------------------------------------------------------------- TfrmTipoDelivery

TfrmTipoDelivery::TfrmTipoDelivery(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTipoDelivery"));
    setWindowTitle(QStringLiteral("Selecione :: Entrega ou Retirada ?"));
    auto* lay = new QHBoxLayout(this);
    // Builds one of the two large choices as a frame with a centred label. The label is named
    // after the frame with "Texto" added, for example pnlEntregaTexto.
    const auto cria = [&](const char* nome, const QString& texto) {
        QFrame* f = painel(nome, this);
        f->setMinimumSize(220, 140);
        f->setFrameShape(QFrame::Box);
        f->setLineWidth(3);
        auto* l = new QLabel(texto, f);
        l->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Texto"));
        l->setAlignment(Qt::AlignCenter);
        QFont fonte = l->font();
        fonte.setPointSize(18);
        fonte.setBold(true);
        l->setFont(fonte);
        (new QVBoxLayout(f))->addWidget(l);
        // The filter sits on the frame alone. A plain text label ignores mouse events and Qt
        // passes them to the parent, so a click on the words is seen here as well.
        f->installEventFilter(this);
        return f;
    };
    pnlEntrega = cria("pnlEntrega", QStringLiteral("ENTREGA ?"));
    lblOu = new QLabel(QStringLiteral("OU"), this);
    lblOu->setObjectName(QStringLiteral("lblOu"));
    lblOu->installEventFilter(this);
    pnlRetirada = cria("pnlRetirada", QStringLiteral("RETIRADA ?"));
    lay->addWidget(pnlEntrega);
    lay->addWidget(lblOu);
    lay->addWidget(pnlRetirada);
    // One choice is marked from the start, so Enter right after opening answers ENTREGA.
    doAlteraTipo(QStringLiteral("ENTREGA"));
}

// Any text other than ENTREGA marks RETIRADA. Both frames are updated in the same call, so exactly
// one of them is marked afterwards.
void TfrmTipoDelivery::doAlteraTipo(const QString& aTipo) {
    const bool entrega = aTipo == QLatin1String("ENTREGA");
    const auto marca = [](QFrame* f, bool sel) {
        // The Tag property holds the choice that IsEntrega reads back; the style sheet only shows
        // it. Changing the colours alone would not change the answer.
        f->setProperty("Tag", sel ? 1 : 0);
        f->setStyleSheet(sel ? QStringLiteral("QFrame{background:#27AE60; border:3px solid #27AE60;} QLabel{color:white; border:none;}")
                             : QStringLiteral("QFrame{background:white; border:3px solid #808080;} QLabel{color:#808080; border:none;}"));
    };
    marca(pnlEntrega, entrega);
    marca(pnlRetirada, !entrega);
}

bool TfrmTipoDelivery::IsEntrega() const {
    return pnlEntrega->property("Tag").toInt() == 1 && pnlRetirada->property("Tag").toInt() == 0;
}

// The arrows move the mark without closing, and Enter closes with the marked choice. Other keys go
// to QDialog, where Esc rejects the dialog.
void TfrmTipoDelivery::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Left: doAlteraTipo(QStringLiteral("ENTREGA")); return;
    case Qt::Key_Right: doAlteraTipo(QStringLiteral("RETIRADA")); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: accept(); return;
    default: QDialog::keyPressEvent(e);
    }
}

// A mouse click marks and accepts in one go, unlike the arrows. The comparison is with pnlEntrega
// alone, so a click on the "OU" label counts as RETIRADA. Acting on the release and returning true
// ends the event here.
bool TfrmTipoDelivery::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        doAlteraTipo(o == pnlEntrega ? QStringLiteral("ENTREGA") : QStringLiteral("RETIRADA"));
        accept();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- TCartaoPedido

QString TCartaoPedido::CorFaixa(const TPedidoDelivery& p) {
    // Pickup is tested first, so a pickup order stays blue whatever its age. For deliveries each
    // limit belongs to the next band: 14 minutes is still pale blue, 15 is green, 44 is yellow and
    // 45 is red. criaOpcoes repeats these colours in its legend, so change both together.
    if (p.IsRetirada()) return QStringLiteral("#6CB3FF");    // cxFundoAzul
    if (p.minutos < 15) return QStringLiteral("#E8F3FF");     // cxZebra2
    if (p.minutos < 30) return QStringLiteral("#BFFFBF");     // cxFundoVerde
    if (p.minutos < 45) return QStringLiteral("#FFFF32");     // cxFundoAmarelo
    return QStringLiteral("#FF9D9D");                         // cxFundoVermelho
}

// The card copies what it shows into labels and keeps just the sale number, so it holds no
// reference to the order list, which is replaced on each reload.
TCartaoPedido::TCartaoPedido(const TPedidoDelivery& p, const QString& aLetraAba, QWidget* parent)
    : QFrame(parent), m_id(p.id_venda) {
    // The name must be set before SetSelecionado runs at the end, because that method builds its
    // selector from it. Sale 1520 gives "cartao_1520".
    setObjectName(QStringLiteral("cartao_%1").arg(p.id_venda));
    setFrameShape(QFrame::StyledPanel);
    setCursor(Qt::PointingHandCursor);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 6, 0);
    lay->setSpacing(6);
    pnlFaixa = painel("pnlFaixa", this);
    pnlFaixa->setFixedWidth(14);
    pnlFaixa->setStyleSheet(QStringLiteral("background:%1;").arg(CorFaixa(p)));
    pnlMarcador = painel("pnlMarcador", this);
    pnlMarcador->setFixedWidth(8);
    pnlMarcador->setStyleSheet(QStringLiteral("background:%1;").arg(p.IsAgendado() ? QStringLiteral("#FFFF2F")
                                                                                    : QStringLiteral("#FFFFFF")));
    lay->addWidget(pnlFaixa);
    lay->addWidget(pnlMarcador);

    auto* meio = new QVBoxLayout;
    meio->setSpacing(1);
    // The label is rich text because of the bold number, so the customer's name is escaped;
    // otherwise a name containing < or & would be read as markup.
    auto* l1 = new QLabel(QStringLiteral("<b>Nº %1</b>  %2").arg(p.id_venda).arg(p.nome_cliente.toHtmlEscaped()), this);
    l1->setObjectName(QStringLiteral("lblCliente"));
    // On tab T the card shows minutos_saida_desc, on the other tabs minutos_desc. The stripe
    // colour uses p.minutos on every tab.
    const QString tempo = aLetraAba == QLatin1String("T") ? p.minutos_saida_desc : p.minutos_desc;
    // The three values go through one arg call, which replaces the markers in a single pass, so a
    // percent sign inside a value is not taken for a marker. An order with no valid departure time
    // shows --:--.
    auto* l2 = new QLabel(QStringLiteral("Pedido: %1   Saída: %2   Tempo: %3")
                              .arg(p.data_hora.toString(QStringLiteral("hh:mm")),
                                   p.data_saida.isValid() ? p.data_saida.toString(QStringLiteral("hh:mm")) : QStringLiteral("--:--"),
                                   tempo),
                          this);
    l2->setObjectName(QStringLiteral("lblTempos"));
    auto* l3 = new QLabel(p.IsRetirada() ? QStringLiteral("Retirada no balcão")
                                         : QStringLiteral("Motoboy: %1").arg(p.nome_entregador.isEmpty() ? QStringLiteral("-")
                                                                                                          : p.nome_entregador),
                          this);
    l3->setObjectName(QStringLiteral("lblEntregador"));
    meio->addWidget(l1);
    meio->addWidget(l2);
    meio->addWidget(l3);
    lay->addLayout(meio, 1);

    auto* direita = new QVBoxLayout;
    auto* origem = new QLabel(TEstadosDelivery::Origem(p.integracao), this);
    origem->setObjectName(QStringLiteral("lblOrigem"));
    origem->setAlignment(Qt::AlignCenter);
    origem->setStyleSheet(QStringLiteral("border:1px solid #808080; border-radius:4px; padding:2px; font-weight:bold;"));
    auto* total = new QLabel(FormataValor(p.valor_venda), this);
    total->setObjectName(QStringLiteral("lblTotal"));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = total->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    total->setFont(f);
    direita->addWidget(origem);
    direita->addWidget(total);
    lay->addLayout(direita);
    SetSelecionado(false);
}

// Replaces the whole style sheet of the card. The selector names this one frame, so the border and
// background do not spread to the stripe, the marker or the labels, which are frames too.
void TCartaoPedido::SetSelecionado(bool s) {
    setStyleSheet((s ? QStringLiteral("QFrame#%1{background:#FFF4D6; border:2px solid #F89603;}")
                     : QStringLiteral("QFrame#%1{background:white; border:1px solid #C0C0C0;}"))
                      .arg(objectName()));
}

// Any mouse button selects the card. The slot restyles the existing cards instead of rebuilding
// them, so this object is still there when the base class handler runs.
void TCartaoPedido::mousePressEvent(QMouseEvent* e) {
    Q_EMIT clicado(m_id);
    QFrame::mousePressEvent(e);
}

void TCartaoPedido::mouseDoubleClickEvent(QMouseEvent*) { Q_EMIT duploClique(m_id); }

// Selection comes before the menu because the menu's actions take no order number; they act on
// whichever order is selected.
void TCartaoPedido::contextMenuEvent(QContextMenuEvent* e) {
    Q_EMIT clicado(m_id);
    Q_EMIT menuPedido(m_id, e->globalPos());
}

// ---------------------------------------------------------------- TfrmControleDeliveryNovo

TfrmControleDeliveryNovo::TfrmControleDeliveryNovo(QWidget* owner) : QDialog(owner) {
    // Runs before any widget is built, so an exception raised here ends the constructor with no
    // half-made window on screen.
    TControleDeliveryNovo::VerificaAcesso();
    setObjectName(QStringLiteral("frmControleDeliveryNovo"));
    setWindowTitle(QStringLiteral("Controle de Delivery"));
    criaTela();

    // FormCreate
    pnlOpcoes->hide();
    // The options and average time panels are plain children of the dialog, and without hiding
    // them they would appear together with it.
    pnlTempoMedio->hide();
    // A configured 0 or negative value becomes 1. The number later divides the height of the list
    // in ajustaAlturaCartoes.
    m_linhas = std::max(1, TConfigIni::LeInteger(QStringLiteral("DELIVERY"), QStringLiteral("LINHAS_GRADE"), 8));
    lblLinhas->setText(QString::number(m_linhas));
    FOperacao = TOperacao::opNone;
    // One answer controls both ways into the average time panel: the menu action is greyed out,
    // while the side button disappears.
    const bool tempo = TTempoMedioDelivery::IsDisponivel();
    acAlterarTempoOnline->setEnabled(tempo);
    btnAlterarTempo->setVisible(tempo);
    // IsDmCriado is tested first so that dm() is not called when the data module has not been
    // created.
    btnFilaImpressao->setVisible(IsDmCriado() && dm().FDadosEmpresa.ModoEscpos);
    // This is the first load of the orders. It needs every widget and action from criaTela, since
    // it sets captions, colours, visibility and enabled states on them.
    doMudaStatus(QStringLiteral("P"));

    // The due times are set after the first load, so however long that took, the next reload is a
    // full 15 seconds away.
    m_proximaAtualizacao = Clock::Ticks() + kAtualizacaoMs;
    m_proximoPisca = Clock::Ticks() + kPiscaMs;
    tmrPulso = new QTimer(this);
    tmrPulso->setObjectName(QStringLiteral("tmrPulso"));
    connect(tmrPulso, &QTimer::timeout, this, &TfrmControleDeliveryNovo::doPulso);
    tmrPulso->start(250);
}

TfrmControleDeliveryNovo::~TfrmControleDeliveryNovo() = default;

void TfrmControleDeliveryNovo::criaTela() {
    resize(1280, 760);
    // Never larger than the screen (a 1024 x 768 station included).
    const QRect tela = ui::TfrmModelo::AreaTela(this);
    // An empty rectangle means the screen area is unknown; bounding by it would shrink the window
    // to nothing, so the 1280 x 760 size is kept.
    if (!tela.isEmpty()) resize(size().boundedTo(tela.size()));
    setStyleSheet(QStringLiteral("QDialog#frmControleDeliveryNovo{background:#F2F2F2;}"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(4);

    // top bar
    pnlTopo = painel("pnlTopo", this);
    pnlTopo->setStyleSheet(QStringLiteral("QFrame#pnlTopo{background:#2C3E50;} QLabel{color:white;}"));
    // Lets eventFilter close the floating customer list when the user presses the mouse on the
    // bar.
    pnlTopo->installEventFilter(this);
    auto* topo = new QHBoxLayout(pnlTopo);
    auto* titulo = new QLabel(QStringLiteral("CONTROLE DE DELIVERY"), pnlTopo);
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 4);
    titulo->setFont(ft);
    btnModoGrade = botao("btnModoGrade", QStringLiteral("Exibir Pedidos em Modo Grade"), pnlTopo);
    btnFilaImpressao = botao("btnFilaImpressao", QStringLiteral("FILA DE IMPRESSÃO"), pnlTopo);
    edtBuscaCliente = new QLineEdit(pnlTopo);
    edtBuscaCliente->setObjectName(QStringLiteral("edtBuscaCliente"));
    edtBuscaCliente->setPlaceholderText(QStringLiteral("Informe o Nome do Cliente ou Telefone"));
    edtBuscaCliente->setMinimumHeight(40);
    ui::DicaInteira(edtBuscaCliente);
    // The filter sees Enter, Down and Esc before the line edit and the dialog do. Without it Down
    // would not reach the result list, and Esc would go on to the dialog's own key handling.
    edtBuscaCliente->installEventFilter(this);
    topo->addWidget(titulo);
    topo->addStretch();
    // Below 1200 pixels the legends stand one over the other, so the search box keeps the room
    // for its whole placeholder.
    QBoxLayout* legendas = tela.width() >= 1200 || tela.isEmpty() ? static_cast<QBoxLayout*>(topo) : new QVBoxLayout;
    // On a wide screen legendas is the top layout itself and must not be added to itself. On a
    // narrow one it is a new column that has to be attached here, which also hands over its
    // ownership.
    if (legendas != topo) {
        legendas->setSpacing(1);
        topo->addLayout(legendas);
    }
    // These are the row colours that doBuscaCliente gives to block values 1, 2 and 3, in this
    // order. A colour changed in one place has to change in the other.
    for (const auto& [cor, texto] : {std::pair{"#6CB3FF", "Bloqueio Retirada"}, std::pair{"#EFF40F", "Bloqueio Entrega"},
                                     std::pair{"#FF9D9D", "Bloqueio Total"}}) {
        auto* l = new QLabel(QString::fromUtf8(texto), pnlTopo);
        l->setStyleSheet(QStringLiteral("background:%1; color:black; padding:%2px;")
                             .arg(QString::fromLatin1(cor))
                             .arg(legendas == topo ? 3 : 1));
        legendas->addWidget(l);
    }
    topo->addWidget(edtBuscaCliente, 1);
    topo->addWidget(btnModoGrade);
    topo->addWidget(btnFilaImpressao);
    raiz->addWidget(pnlTopo);

    auto* corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    // side menu
    pnlMenuLateral = painel("pnlMenuLateral", this);
    pnlMenuLateral->setFixedWidth(136);
    pnlMenuLateral->setStyleSheet(QStringLiteral("QFrame#pnlMenuLateral{background:#34495E;}"));
    auto* menu = new QVBoxLayout(pnlMenuLateral);
    btnAlterarTempo = botao("btnAlterarTempo", QStringLiteral("Alterar Tempo"));
    btnSair = botao("btnSair", QStringLiteral("Sair  [ ESC ]"));
    btnNovoCliente = botao("btnNovoCliente", QStringLiteral("Novo Cliente"));
    btnSaidaLote = botao("btnSaidaLote", QStringLiteral("Saída em Lote"));
    btnAtualizar = botao("btnAtualizar", QStringLiteral("Atualizar Pedidos"));
    btnOutrasOpcoes = botao("btnOutrasOpcoes", QStringLiteral("Outras Opções"));
    btnPedidosGeral = botao("btnPedidosGeral", QStringLiteral("Pedidos Geral"));
    btnTaxaMotoboys = botao("btnTaxaMotoboys", QStringLiteral("Taxa Motoboys"));
    for (QPushButton* b : {btnAlterarTempo, btnNovoCliente, btnSaidaLote, btnAtualizar, btnPedidosGeral, btnTaxaMotoboys,
                           btnOutrasOpcoes})
        menu->addWidget(b);
    menu->addStretch();
    menu->addWidget(btnSair);
    corpo->addWidget(pnlMenuLateral);

    // list
    auto* centro = new QVBoxLayout;
    auto* abas = new QHBoxLayout;
    // The captions start empty because carregaLista writes them together with the order counts.
    pnlAbaProcesso = botao("pnlAbaProcesso", QString());
    pnlAbaTransito = botao("pnlAbaTransito", QString());
    pnlAbaPreenchimento = botao("pnlAbaPreenchimento", QString());
    for (QPushButton* b : {pnlAbaProcesso, pnlAbaTransito, pnlAbaPreenchimento}) {
        b->setMinimumHeight(48);
        abas->addWidget(b);
    }
    centro->addLayout(abas);
    edtFiltroPedido = new QLineEdit(this);
    edtFiltroPedido->setObjectName(QStringLiteral("edtFiltroPedido"));
    edtFiltroPedido->setPlaceholderText(QStringLiteral("Filtrar Pedido por Cliente ou Nº da Venda"));
    edtFiltroPedido->setMinimumHeight(36);
    centro->addWidget(edtFiltroPedido);
    scrPedidos = new QScrollArea(this);
    scrPedidos->setObjectName(QStringLiteral("scrPedidos"));
    scrPedidos->setWidgetResizable(true);
    pnlCartoes = new QWidget;
    pnlCartoes->setObjectName(QStringLiteral("pnlCartoes"));
    layCartoes = new QVBoxLayout(pnlCartoes);
    layCartoes->setContentsMargins(2, 2, 2, 2);
    layCartoes->setSpacing(4);
    // The stretch stays the last item and pushes the cards to the top. montaCartoes relies on it
    // when it inserts at count() - 1.
    layCartoes->addStretch();
    scrPedidos->setWidget(pnlCartoes);
    centro->addWidget(scrPedidos, 1);
    // Shares the space with the card list: doAtualizaComponentes shows one of the two and hides
    // the other.
    lblListaVazia = rotulo("lblListaVazia", this);
    lblListaVazia->setAlignment(Qt::AlignCenter);
    QFont fv = lblListaVazia->font();
    fv.setPointSize(fv.pointSize() + 6);
    fv.setBold(true);
    lblListaVazia->setFont(fv);
    centro->addWidget(lblListaVazia, 1);
    corpo->addLayout(centro, 3);

    corpo->addWidget(criaResumo(), 2);

    // the customer search grid floats over the list
    grdBuscaCliente = new QTableWidget(this);
    grdBuscaCliente->setObjectName(QStringLiteral("grdBuscaCliente"));
    grdBuscaCliente->setColumnCount(3);
    grdBuscaCliente->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Telefone"), QStringLiteral("Endereço")});
    grdBuscaCliente->setColumnWidth(0, 200);
    grdBuscaCliente->setColumnWidth(1, 120);
    grdBuscaCliente->setColumnWidth(2, 350);
    grdBuscaCliente->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBuscaCliente->setSelectionMode(QAbstractItemView::SingleSelection);
    grdBuscaCliente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBuscaCliente->verticalHeader()->setDefaultSectionSize(34);
    grdBuscaCliente->installEventFilter(this);
    grdBuscaCliente->hide();
    connect(grdBuscaCliente, &QTableWidget::cellDoubleClicked, this, [this] { CriaVendaDelivery(); });

    // card menu
    pmOpcoesDelivery = new QMenu(this);
    pmOpcoesDelivery->setObjectName(QStringLiteral("pmOpcoesDelivery"));
    // Accepts a method of this class without parameters, so the action is wired in the same step
    // that creates it. The returned pointer is kept because doMudaStatus switches the actions per
    // tab.
    const auto acao = [&](const char* nome, const QString& texto, void (TfrmControleDeliveryNovo::*f)()) {
        QAction* a = pmOpcoesDelivery->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    acConfirmar = acao("acConfirmar", QStringLiteral("Confirmar Saída / Pronto"), &TfrmControleDeliveryNovo::acConfirmarSaida);
    acCancelar = acao("acCancelar", QStringLiteral("Cancelar Pedido"), &TfrmControleDeliveryNovo::acCancelarPedido);
    acAlterar = acao("acAlterar", QStringLiteral("Alterar Pedido"), &TfrmControleDeliveryNovo::acAlterarPedido);
    acMotoboy = acao("acMotoboy", QStringLiteral("Alterar Motoboy"), &TfrmControleDeliveryNovo::acAlterarMotoboy);
    acVisualizar = acao("acVisualizar", QStringLiteral("Visualizar Pedido"), &TfrmControleDeliveryNovo::acVisualizarPedido);
    acFinalizar = acao("acFinalizar", QStringLiteral("Finalizar Pedido"), &TfrmControleDeliveryNovo::acFinalizarPedido);
    acAlterarTempoOnline =
        acao("acAlterarTempoOnline", QStringLiteral("Alterar Tempo Online"), &TfrmControleDeliveryNovo::doMostraTempoMedio);

    criaOpcoes();
    criaTempoMedio();

    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNovoCliente, &QPushButton::clicked, this, &TfrmControleDeliveryNovo::doNovoCliente);
    connect(btnSaidaLote, &QPushButton::clicked, this, &TfrmControleDeliveryNovo::acSaidaLote);
    connect(btnAtualizar, &QPushButton::clicked, this, &TfrmControleDeliveryNovo::doAtualizarTela);
    // The panel overlaps its siblings, so it is raised as well as shown; otherwise a widget higher
    // in the stack could cover it.
    connect(btnOutrasOpcoes, &QPushButton::clicked, this, [this] {
        pnlOpcoes->show();
        pnlOpcoes->raise();
    });
    connect(btnPedidosGeral, &QPushButton::clicked, this, [this] { TTelasDelivery::Abre(QStringLiteral("TfrmPedidoEmAberto"), this); });
    connect(btnTaxaMotoboys, &QPushButton::clicked, this,
            [this] { TTelasDelivery::Abre(QStringLiteral("TfrmDetalhamentoMotoboy"), this); });
    connect(btnAlterarTempo, &QPushButton::clicked, this, &TfrmControleDeliveryNovo::doMostraTempoMedio);
    connect(btnModoGrade, &QPushButton::clicked, this, &TfrmControleDeliveryNovo::acModoGrade);
    connect(btnFilaImpressao, &QPushButton::clicked, this,
            [this] { TTelasDelivery::Abre(QStringLiteral("TfrmGerenciarImpressoesErro"), this); });
    connect(pnlAbaProcesso, &QPushButton::clicked, this, [this] { doMudaStatus(QStringLiteral("P")); });
    connect(pnlAbaTransito, &QPushButton::clicked, this, [this] { doMudaStatus(QStringLiteral("T")); });
    connect(pnlAbaPreenchimento, &QPushButton::clicked, this, [this] { doMudaStatus(QStringLiteral("E")); });
    // Enter applies the filter at once. The periodic reload reads the same box, so text typed
    // without Enter takes effect at the next reload.
    connect(edtFiltroPedido, &QLineEdit::returnPressed, this, &TfrmControleDeliveryNovo::doPesquisarPedidos);
    // textChanged also fires for changes made by code. showEvent uses that to start a search, and
    // depoisDeNovoPedido blocks it.
    connect(edtBuscaCliente, &QLineEdit::textChanged, this, &TfrmControleDeliveryNovo::doBuscaCliente);
}

// Builds the summary panel and returns it for the caller to place. It runs before criaTela creates
// the menu actions, so nothing in it may use those pointers right away.
QWidget* TfrmControleDeliveryNovo::criaResumo() {
    pnlDetalhe = painel("pnlDetalhe", this);
    pnlDetalhe->setStyleSheet(QStringLiteral("QFrame#pnlDetalhe{background:white; border:1px solid #C0C0C0;}"));
    auto* lay = new QVBoxLayout(pnlDetalhe);
    lay->setSpacing(3);
    auto* cab = new QHBoxLayout;
    lblQtdePedido = rotulo("lblQtdePedido");
    lblQtdePedido->setStyleSheet(QStringLiteral("background:#27AE60; color:white; padding:3px; font-weight:bold;"));
    lblReferencia = rotulo("lblReferencia");
    lblReferencia->setStyleSheet(QStringLiteral("font-weight:bold;"));
    cab->addWidget(lblQtdePedido);
    cab->addWidget(lblReferencia, 1);
    lay->addLayout(cab);
    lblDescricaoCupomVoucher = rotulo("lblDescricaoCupomVoucher");
    lay->addWidget(lblDescricaoCupomVoucher);
    lblMetodoEntrega = rotulo("lblMetodoEntrega");
    lblMetodoEntrega->setAlignment(Qt::AlignCenter);
    lblMetodoEntrega->setStyleSheet(QStringLiteral("font-weight:bold;"));
    lay->addWidget(lblMetodoEntrega);
    pnlSituacao = painel("pnlSituacao");
    lblSituacao = rotulo("lblSituacao", pnlSituacao);
    lblSituacao->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(pnlSituacao))->addWidget(lblSituacao);
    lay->addWidget(pnlSituacao);
    pnlEndereco = painel("pnlEndereco");
    auto* le = new QGridLayout(pnlEndereco);
    le->setContentsMargins(0, 0, 0, 0);
    lblCliente = rotulo("lblCliente", pnlEndereco);
    lblCliente->setStyleSheet(QStringLiteral("font-weight:bold;"));
    lblEndereco = rotulo("lblEndereco", pnlEndereco);
    lblTelefone = rotulo("lblTelefone", pnlEndereco);
    btnWhatsApp = botao("btnWhatsApp", QStringLiteral("WhatsApp"), pnlEndereco);
    btnWhatsApp->setToolTip(QStringLiteral("Abrir WhatsApp WEB"));
    btnWhatsApp->setMinimumHeight(32);
    le->addWidget(lblCliente, 0, 0, 1, 2);
    le->addWidget(lblEndereco, 1, 0, 1, 2);
    le->addWidget(lblTelefone, 2, 0);
    le->addWidget(btnWhatsApp, 2, 1);
    lay->addWidget(pnlEndereco);
    pnlObservacao = painel("pnlObservacao");
    lblObservacao = rotulo("lblObservacao", pnlObservacao);
    (new QVBoxLayout(pnlObservacao))->addWidget(lblObservacao);
    // Without a selector the colour also reaches the label inside, so the whole strip looks like
    // one note.
    pnlObservacao->setStyleSheet(QStringLiteral("background:#FFF8DC;"));
    lay->addWidget(pnlObservacao);
    pnlCpf = painel("pnlCpf");
    lblCpf = rotulo("lblCpf", pnlCpf);
    (new QVBoxLayout(pnlCpf))->addWidget(lblCpf);
    lay->addWidget(pnlCpf);
    // A flat button styled as text, so the payment line can be clicked to open the payment method
    // list. pisca and aplicaResumo replace its style sheet, so the left alignment has to be
    // repeated there.
    lblFormaPagamento = botao("lblFormaPagamento", QString());
    lblFormaPagamento->setFlat(true);
    lblFormaPagamento->setStyleSheet(QStringLiteral("text-align:left; color:#808080;"));
    lay->addWidget(lblFormaPagamento);
    pnlTroco = painel("pnlTroco");
    lblTroco = rotulo("lblTroco", pnlTroco);
    lblTroco->setStyleSheet(QStringLiteral("color:#F3230C; font-weight:bold;"));
    (new QVBoxLayout(pnlTroco))->addWidget(lblTroco);
    lay->addWidget(pnlTroco);
    rePedido = new QTextEdit(pnlDetalhe);
    rePedido->setObjectName(QStringLiteral("rePedido"));
    rePedido->setReadOnly(true);
    lay->addWidget(rePedido, 1);
    pnlAlerta = painel("pnlAlerta");
    pnlAlerta->setStyleSheet(QStringLiteral("background:#F3230C;"));
    lblAlerta = rotulo("lblAlerta", pnlAlerta);
    lblAlerta->setStyleSheet(QStringLiteral("color:white; font-weight:bold;"));
    (new QVBoxLayout(pnlAlerta))->addWidget(lblAlerta);
    lay->addWidget(pnlAlerta);
    auto* totais = new QGridLayout;
    lblSubTotal = rotulo("lblSubTotal");
    lblTaxa = rotulo("lblTaxa");
    lblDesconto = rotulo("lblDesconto");
    lblTotal = rotulo("lblTotal");
    lblTotal->setStyleSheet(QStringLiteral("font-weight:bold; font-size:14pt;"));
    totais->addWidget(new QLabel(QStringLiteral("Sub Total:")), 0, 0);
    totais->addWidget(lblSubTotal, 0, 1);
    totais->addWidget(new QLabel(QStringLiteral("Taxa Entrega:")), 0, 2);
    totais->addWidget(lblTaxa, 0, 3);
    totais->addWidget(new QLabel(QStringLiteral("Desconto:")), 1, 0);
    totais->addWidget(lblDesconto, 1, 1);
    totais->addWidget(new QLabel(QStringLiteral("Total:")), 1, 2);
    totais->addWidget(lblTotal, 1, 3);
    lay->addLayout(totais);
    auto* botoes = new QGridLayout;
    btnCancelar = botao("btnCancelar", QStringLiteral("CANCELAR"));
    btnCancelar->setStyleSheet(QStringLiteral("background:#F3230C; color:white; font-weight:bold;"));
    btnPronto = botao("btnPronto", QStringLiteral("PRONTO"));
    btnPronto->setStyleSheet(QStringLiteral("background:#006ADF; color:white; font-weight:bold;"));
    btnFinalizar = botao("btnFinalizar", QStringLiteral("FINALIZAR"));
    btnFinalizar->setStyleSheet(QStringLiteral("background:#27AE60; color:white; font-weight:bold;"));
    btnAlterarPedido = botao("btnAlterarPedido", QStringLiteral("Alterar Pedido"));
    btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir"));
    botoes->addWidget(btnCancelar, 0, 0);
    botoes->addWidget(btnPronto, 0, 1);
    botoes->addWidget(btnFinalizar, 0, 2);
    botoes->addWidget(btnAlterarPedido, 1, 0, 1, 2);
    botoes->addWidget(btnImprimir, 1, 2);
    lay->addLayout(botoes);

    pmImpressao = new QMenu(this);
    pmImpressao->setObjectName(QStringLiteral("pmImpressao"));
    QAction* caixa = pmImpressao->addAction(QStringLiteral("Reimprimir via do Caixa"));
    caixa->setObjectName(QStringLiteral("acReimprimirCaixa"));
    QAction* cozinha = pmImpressao->addAction(QStringLiteral("Reimprimir via da Cozinha"));
    cozinha->setObjectName(QStringLiteral("acReimprimirCozinha"));
    // The two entries differ in the destination text alone, which Reimpressao hands on with the
    // selected order.
    connect(caixa, &QAction::triggered, this, [this] { Reimpressao(QStringLiteral("DELIVERY")); });
    connect(cozinha, &QAction::triggered, this, [this] { Reimpressao(QStringLiteral("COZINHA")); });
    connect(btnImprimir, &QPushButton::clicked, this,
            [this] { pmImpressao->popup(btnImprimir->mapToGlobal(QPoint(0, btnImprimir->height()))); });
    // The summary buttons fire the same actions as the card menu, so each operation has one
    // handler. The lambdas read the action pointers at click time, because the actions do not
    // exist yet when this line runs.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { acCancelar->trigger(); });
    connect(btnPronto, &QPushButton::clicked, this, [this] { acConfirmar->trigger(); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { acFinalizar->trigger(); });
    connect(btnAlterarPedido, &QPushButton::clicked, this, [this] { acAlterar->trigger(); });
    connect(btnWhatsApp, &QPushButton::clicked, this, &TfrmControleDeliveryNovo::doAbreWhatsApp);
    connect(lblFormaPagamento, &QPushButton::clicked, this,
            [this] { TTelasDelivery::Abre(QStringLiteral("TfrmConsFormaPgto"), this); });
    return pnlDetalhe;
}

void TfrmControleDeliveryNovo::criaOpcoes() {
    pnlOpcoes = painel("pnlOpcoes", this);
    pnlOpcoes->setStyleSheet(QStringLiteral("QFrame#pnlOpcoes{background:#ECF0F1; border:2px solid #34495E;}"));
    auto* lay = new QVBoxLayout(pnlOpcoes);
    lay->addWidget(new QLabel(QStringLiteral("<b>LEGENDAS COM TEMPO DE PEDIDO</b>")));
    // Repeats the colours and limits of TCartaoPedido::CorFaixa by hand; the two lists have to
    // stay in step.
    for (const auto& [cor, texto] : {std::pair{"#E8F3FF", "Até 15 minutos"}, std::pair{"#BFFFBF", "15 a 30 minutos"},
                                     std::pair{"#FFFF32", "30 a 45 minutos"}, std::pair{"#FF9D9D", "Acima de 45 min."},
                                     std::pair{"#6CB3FF", "Retirada no balcão"}}) {
        auto* l = new QLabel(QString::fromUtf8(texto));
        l->setStyleSheet(QStringLiteral("background:%1; padding:4px;").arg(QString::fromLatin1(cor)));
        lay->addWidget(l);
    }
    auto* linhas = new QHBoxLayout;
    linhas->addWidget(new QLabel(QStringLiteral("Linhas de pedidos:")));
    btnMenosLinhas = botao("btnMenosLinhas", QStringLiteral("-"));
    lblLinhas = rotulo("lblLinhas");
    lblLinhas->setAlignment(Qt::AlignCenter);
    btnMaisLinhas = botao("btnMaisLinhas", QStringLiteral("+"));
    linhas->addWidget(btnMenosLinhas);
    linhas->addWidget(lblLinhas);
    linhas->addWidget(btnMaisLinhas);
    lay->addLayout(linhas);
    lay->addWidget(new QLabel(QStringLiteral("Monitorar por")));
    cbMonitorarPor = new QComboBox;
    cbMonitorarPor->setObjectName(QStringLiteral("cbMonitorarPor"));
    cbMonitorarPor->addItems({QStringLiteral("Hora de pedido"), QStringLiteral("Hora de saída")});
    lay->addWidget(cbMonitorarPor);
    btnConfiguracoes = botao("btnConfiguracoes", QStringLiteral("Configurações do Sistema"));
    btnCadastroProdutos = botao("btnCadastroProdutos", QStringLiteral("Cadastro de Produtos"));
    btnCadastroOpcionais = botao("btnCadastroOpcionais", QStringLiteral("Cadastro de Opcionais"));
    btnCadastroBairros = botao("btnCadastroBairros", QStringLiteral("Cadastro de Bairros"));
    btnSincronizacaoTavlio = botao("btnSincronizacaoTavlio", QStringLiteral("ABRIR SINCRONIZAÇÃO TAVLIO"));
    btnSincronizacaoTavlio->hide();
    btnFecharConfiguracoes = botao("btnFecharConfiguracoes", QStringLiteral("FECHAR CONFIGURAÇÕES"));
    for (QPushButton* b : {btnConfiguracoes, btnCadastroProdutos, btnCadastroOpcionais, btnCadastroBairros,
                           btnSincronizacaoTavlio, btnFecharConfiguracoes})
        lay->addWidget(b);
    lay->addStretch();
    connect(btnMaisLinhas, &QPushButton::clicked, this, [this] { doAlteraLinhas(1); });
    connect(btnMenosLinhas, &QPushButton::clicked, this, [this] { doAlteraLinhas(-1); });
    connect(btnFecharConfiguracoes, &QPushButton::clicked, pnlOpcoes, &QWidget::hide);
    connect(btnConfiguracoes, &QPushButton::clicked, this, [this] {
        // No result is read here, so a refusal can stop the next line just by throwing. The check
        // therefore has to stay ahead of the call that opens the configuration.
        TServicosMenu::VerificaPermissaoAcesso(DadosSessao().bAcessoConfiguracao);
        TTelasDelivery::Abre(QStringLiteral("TfrmConfiguracao"), this, {-1});
    });
    connect(btnCadastroProdutos, &QPushButton::clicked, this,
            [this] { TTelasDelivery::Abre(QStringLiteral("TfrmConsProduto"), this); });
    // The flag picks which of the two queries abreListaUnica runs; the text is just the window
    // title.
    connect(btnCadastroOpcionais, &QPushButton::clicked, this, [this] { abreListaUnica(QStringLiteral("Opcionais"), true); });
    connect(btnCadastroBairros, &QPushButton::clicked, this, [this] { abreListaUnica(QStringLiteral("Bairros"), false); });
    connect(btnSincronizacaoTavlio, &QPushButton::clicked, this,
            [this] { TTelasDelivery::Abre(QStringLiteral("TfrmSyncronizacaoRegistros"), this); });
}

void TfrmControleDeliveryNovo::criaTempoMedio() {
    pnlTempoMedio = painel("pnlTempoMedio", this);
    pnlTempoMedio->setStyleSheet(QStringLiteral("QFrame#pnlTempoMedio{background:white; border:2px solid #27AE60;}"));
    auto* lay = new QGridLayout(pnlTempoMedio);
    auto* titulo = new QLabel(QStringLiteral("<b>TEMPO MÉDIO</b><br>Alterar Tempo médio de Entrega e Retirada"));
    btnFecharTempo = botao("btnFecharTempo", QStringLiteral("X"));
    btnFecharTempo->setFixedWidth(44);
    lay->addWidget(titulo, 0, 0);
    lay->addWidget(btnFecharTempo, 0, 1);
    // A QSpinBox accepts 0 to 99 by default and would silently clamp a larger loaded time, such as
    // 120 to 99. The full int range shows the loaded value as it is.
    const auto spin = [](const char* nome) {
        auto* s = new QSpinBox;
        s->setObjectName(QString::fromLatin1(nome));
        s->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        s->setMinimumHeight(40);
        return s;
    };
    edtTempoRetirada = spin("edtTempoRetirada");
    edtTempoEntrega = spin("edtTempoEntrega");
    lay->addWidget(new QLabel(QStringLiteral("Tempo Médio Retirada:")), 1, 0);
    lay->addWidget(edtTempoRetirada, 1, 1);
    lay->addWidget(new QLabel(QStringLiteral("Tempo Médio Entrega:")), 2, 0);
    lay->addWidget(edtTempoEntrega, 2, 1);
    cbIdentificacaoEmpresa = new QComboBox;
    cbIdentificacaoEmpresa->setObjectName(QStringLiteral("cbIdentificacaoEmpresa"));
    // The code works with the index and not the text: "1" is Loja 0 and "2" is Loja 1.
    cbIdentificacaoEmpresa->addItems({QStringLiteral("1"), QStringLiteral("2")});
    cbIdentificacaoEmpresa->setMinimumHeight(40);
    lay->addWidget(new QLabel(QStringLiteral("Identificação da Empresa: ")), 3, 0);
    lay->addWidget(cbIdentificacaoEmpresa, 3, 1);
    btnEnviarDados = botao("btnEnviarDados", QStringLiteral("Enviar Dados"));
    lay->addWidget(btnEnviarDados, 4, 0, 1, 2);
    connect(btnFecharTempo, &QPushButton::clicked, pnlTempoMedio, &QWidget::hide);
    connect(btnEnviarDados, &QPushButton::clicked, this, &TfrmControleDeliveryNovo::doEnviaTempoMedio);
    // activated fires when the user picks an entry, not when code sets the index. That keeps
    // doMostraTempoMedio, which sets index and times itself, from starting a second load.
    connect(cbIdentificacaoEmpresa, &QComboBox::activated, this, [this](int i) {
        const TTempoMedio t = TTempoMedioDelivery::doCarregaLoja(i);
        edtTempoEntrega->setValue(t.Entrega);
        edtTempoRetirada->setValue(t.Retirada);
    });
}

void TfrmControleDeliveryNovo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // When the window was opened from a phone alert, writing the number into the box starts the
    // customer search through textChanged. The flag then lets F5 hand the identified phone to the
    // registration form.
    if (FOrigemAlerta && !FTelefoneAlerta.isEmpty()) {
        edtBuscaCliente->setText(FTelefoneAlerta);
        bTelefoneIdentificado = true;
    }
    // The zero delay lets the pending layout work finish first, so the card height is taken from
    // the real height of the list area.
    QTimer::singleShot(0, this, [this] { ajustaAlturaCartoes(); });
}

void TfrmControleDeliveryNovo::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    ajustaAlturaCartoes();
    // The floating widgets are in no layout, so each resize has to place them again. The search
    // list hangs under the search box, starting 400 pixels to its left but not beyond the window
    // edge: a box at x = 900 gives 500, one at x = 300 gives 0. Its height stops at 360 or 10
    // pixels above the bottom of the window.
    const QPoint abaixo = edtBuscaCliente->mapTo(this, QPoint(0, edtBuscaCliente->height()));
    grdBuscaCliente->setGeometry(std::max(0, abaixo.x() - 400), abaixo.y() + 2, 700, std::min(360, height() - abaixo.y() - 10));
    pnlOpcoes->setGeometry(pnlMenuLateral->geometry().right(), pnlTopo->geometry().bottom() + 4, 300,
                           height() - pnlTopo->height() - 12);
    // Centres the fixed 420 x 280 panel. In a 1280 x 760 window its corner lands at 430, 240.
    pnlTempoMedio->setGeometry((width() - 420) / 2, (height() - 280) / 2, 420, 280);
}

// ---- state

const TPedidoDelivery* TfrmControleDeliveryNovo::PedidoAtual() const {
    // Searches just the visible indices, so an order hidden by the filter does not count as
    // selected. Returns null when nothing matches. The pointer leads into m_pedidos and is valid
    // until the list is loaded again.
    for (int i : m_visiveis)
        if (m_pedidos[i].id_venda == m_selecionado) return &m_pedidos[i];
    return nullptr;
}

void TfrmControleDeliveryNovo::SelecionaPedido(int id_venda) {
    // Changes the style of the existing cards and rebuilds the summary; the order list is not read
    // again.
    m_selecionado = id_venda;
    for (TCartaoPedido* c : m_cartoes) c->SetSelecionado(c->IdVenda() == id_venda);
    doMontaPedido();
}

void TfrmControleDeliveryNovo::carregaLista() {
    const int empresa = DadosSessao().iEmp;
    const TAbaDelivery aba = TEstadosDelivery::Aba(m_aba);
    // Stays false if loading throws. The window then shows the empty list text, and doMontaPedido
    // receives no order, instead of presenting old rows as current.
    m_listaAberta = false;
    m_pedidos = TControleDeliveryDados::doCarregaPedidos(empresa, aba.Situacao);
    m_listaAberta = true;
    const TContadoresDelivery n = TControleDeliveryDados::doContadores(empresa);
    pnlAbaProcesso->setText(TEstadosDelivery::CaptionAba(QStringLiteral("P"), n.EmProcesso));
    pnlAbaTransito->setText(TEstadosDelivery::CaptionAba(QStringLiteral("T"), n.Transito));
    pnlAbaPreenchimento->setText(TEstadosDelivery::CaptionAba(QStringLiteral("E"), n.Preenchimento));
    // Tab E shows its orders unfiltered, and the filter box is disabled there.
    m_visiveis = TControleDeliveryDados::doFiltraPedidos(m_pedidos, m_aba == QLatin1String("E") ? QString()
                                                                                              : edtFiltroPedido->text());
    // Keeps the user's selection across reloads while that order is still visible. If 120 was
    // selected and 118 and 121 remain, the selection moves to 118, the first one; with no rows it
    // becomes 0.
    bool mantem = false;
    for (int i : m_visiveis) mantem = mantem || m_pedidos[i].id_venda == m_selecionado;
    if (!mantem) m_selecionado = m_visiveis.isEmpty() ? 0 : m_pedidos[m_visiveis.first()].id_venda;
    montaCartoes();
}

void TfrmControleDeliveryNovo::montaCartoes() {
    // Remembered and restored around the rebuild; otherwise the periodic reload would throw a user
    // who had scrolled down back to the top.
    const int rolagem = scrPedidos->verticalScrollBar()->value();
    // Deletion is deferred because a card can be the sender of the signal that led here: a double
    // click opens the order and then refreshes the list while the card's handler is still running.
    for (TCartaoPedido* c : m_cartoes) c->deleteLater();
    m_cartoes.clear();
    for (int i : m_visiveis) {
        auto* c = new TCartaoPedido(m_pedidos[i], m_aba, pnlCartoes);
        c->SetSelecionado(m_pedidos[i].id_venda == m_selecionado);
        connect(c, &TCartaoPedido::clicado, this, &TfrmControleDeliveryNovo::SelecionaPedido);
        // The order is selected first because acVisualizarPedido takes no number and opens the
        // current selection.
        connect(c, &TCartaoPedido::duploClique, this, [this](int id) {
            SelecionaPedido(id);
            acVisualizarPedido();
        });
        connect(c, &TCartaoPedido::menuPedido, this, &TfrmControleDeliveryNovo::mostraMenu);
        // Inserts just before the closing stretch. Cards waiting for their deferred deletion may
        // still be counted, but they stand ahead of the stretch, so the position holds.
        layCartoes->insertWidget(layCartoes->count() - 1, c);
        m_cartoes.append(c);
    }
    ajustaAlturaCartoes();
    scrPedidos->verticalScrollBar()->setValue(rolagem);
}

void TfrmControleDeliveryNovo::ajustaAlturaCartoes() {
    // Divides the visible height among the chosen number of rows; the two 4s stand for the
    // layout's margins (2 + 2) and the spacing between cards. With 700 pixels and 8 rows, 696 / 8
    // - 4 gives 83. With 12 rows the result would be 54, so the minimum of 72 applies and the list
    // scrolls.
    const int altura = std::max(72, (scrPedidos->viewport()->height() - 4) / std::max(1, m_linhas) - 4);
    for (TCartaoPedido* c : m_cartoes) c->setFixedHeight(altura);
}

// ---- interfaces

void TfrmControleDeliveryNovo::doMudaStatus(const QString& aLetra) {
    // Everything that differs between the tabs comes from this one record: which orders to load,
    // which actions are allowed and the tab's colour. A new rule for a tab belongs there and not
    // in conditions spread over the window.
    const TAbaDelivery aba = TEstadosDelivery::Aba(aLetra);
    m_aba = aba.Letra;
    // Has to happen before the load, so the box does not show a filter that tab E ignores.
    if (m_aba == QLatin1String("E")) edtFiltroPedido->clear();
    try {
        carregaLista();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // Marks the chosen tab with its own colour and greys the others. It compares against m_aba,
    // which must already hold the new letter.
    const auto cor = [&](QPushButton* b, const QString& letra) {
        const TAbaDelivery a = TEstadosDelivery::Aba(letra);
        const bool sel = a.Letra == m_aba;
        b->setProperty("Tag", sel ? 1 : 0);
        b->setStyleSheet(estiloFundo(sel ? a.Cor : kCinza, QStringLiteral("#FFFFFF")) +
                         QStringLiteral("font-weight:bold; font-size:11pt;"));
    };
    cor(pnlAbaProcesso, QStringLiteral("P"));
    cor(pnlAbaTransito, QStringLiteral("T"));
    cor(pnlAbaPreenchimento, QStringLiteral("E"));
    acConfirmar->setEnabled(aba.Confirmar);
    acCancelar->setEnabled(aba.Cancelar);
    acAlterar->setEnabled(aba.Alterar);
    acVisualizar->setEnabled(aba.Visualizar);
    acFinalizar->setEnabled(aba.Finalizar);
    acMotoboy->setVisible(aba.Motoboy);
    btnPronto->setVisible(aba.BotaoPronto);
    // Two conditions must hold: the tab offers the button, and the configuration permits closing
    // the bill, which it does when the key is absent.
    btnFinalizar->setVisible(aba.BotaoFinalizar &&
                             TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("PERMITE_FECHAR_CONTA"), true));
    btnImprimir->setEnabled(aba.Imprimir);
    btnAlterarPedido->setVisible(aba.Alterar);
    edtFiltroPedido->setEnabled(m_aba != QLatin1String("E"));
    // The order matters: this call sets the summary's visibility from the list, and doMontaPedido
    // then has the last word through r.Visivel.
    doAtualizaComponentes();
    doMontaPedido();
}

void TfrmControleDeliveryNovo::doPesquisarPedidos() {
    // Filters the orders already in memory without reading them from the database again. Tab E has
    // no filter, so there is nothing to do there.
    if (m_aba == QLatin1String("E")) return;
    try {
        m_visiveis = TControleDeliveryDados::doFiltraPedidos(m_pedidos, edtFiltroPedido->text());
        bool mantem = false;
        for (int i : m_visiveis) mantem = mantem || m_pedidos[i].id_venda == m_selecionado;
        if (!mantem) m_selecionado = m_visiveis.isEmpty() ? 0 : m_pedidos[m_visiveis.first()].id_venda;
        montaCartoes();
        doAtualizaComponentes();
        doMontaPedido();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmControleDeliveryNovo::doAtualizarTela() {
    // Errors are swallowed here, unlike in doMudaStatus. This method runs from the timer, and a
    // message would return every 15 seconds for as long as the failure lasted.
    try {
        carregaLista();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        // the next beat tries again
    }
    doAtualizaComponentes();
    doMontaPedido();
}

void TfrmControleDeliveryNovo::doAtualizaComponentes() {
    // A failed load and an empty result look the same to the user: cards and summary disappear and
    // the text for the current tab takes their place.
    const bool comLinhas = m_listaAberta && !m_visiveis.isEmpty();
    scrPedidos->setVisible(comLinhas);
    pnlDetalhe->setVisible(comLinhas);
    lblListaVazia->setVisible(!comLinhas);
    lblListaVazia->setText(TEstadosDelivery::TextoListaVazia(m_aba));
}

void TfrmControleDeliveryNovo::doMontaPedido() {
    // Cleared before the new summary is built, so the previous order's items are gone even if
    // building fails.
    rePedido->clear();
    try {
        m_resumo = TResumoPedidoDelivery::doMontaPedido(m_listaAberta ? PedidoAtual() : nullptr);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // Drops the old summary as well; otherwise aplicaResumo would paint the previous order's
        // data under the new selection.
        m_resumo = TResumoPedido();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    aplicaResumo();
}

// Paints m_resumo and leaves early when there is nothing to show. Text and visibility are set for
// each optional block, because the widgets are reused and would otherwise keep the state of the
// last order.
void TfrmControleDeliveryNovo::aplicaResumo() {
    const TResumoPedido& r = m_resumo;
    const TPedidoDelivery* p = PedidoAtual();
    // Restarts the blink in its lit half. Without this, an order selected during the dark half
    // would begin with its alert hidden.
    m_piscaLigado = false;
    lblAlerta->setVisible(true);
    pnlDetalhe->setVisible(r.Visivel);
    if (!r.Visivel || !p) return;
    lblQtdePedido->setText(r.TextoContador);
    lblQtdePedido->setVisible(r.Contador > 0);
    lblReferencia->setText(r.Referencia);
    lblReferencia->setVisible(r.ReferenciaVisivel);
    lblDescricaoCupomVoucher->setText(r.Beneficio);
    lblDescricaoCupomVoucher->setVisible(!r.Beneficio.isEmpty());
    lblMetodoEntrega->setText(r.MetodoEntrega);
    lblSituacao->setText(r.Situacao);
    pnlSituacao->setStyleSheet(QStringLiteral("background:%1;").arg(r.CorFundoSituacao));
    lblSituacao->setStyleSheet(QStringLiteral("color:%1; font-weight:bold; font-size:12pt;").arg(r.CorTextoSituacao));
    lblObservacao->setText(r.Observacao);
    pnlObservacao->setVisible(r.ObservacaoVisivel);
    lblCpf->setText(QStringLiteral("CPF/CNPJ: ") + r.Cpf);
    pnlCpf->setVisible(r.CpfVisivel);
    lblCliente->setText(p->nome_cliente);
    // Adds each part just when it is filled, so no stray separators appear. A full one reads "Rua
    // A, 10 - Centro (Apto 2)" with "Ref.: Praça" on the next line.
    QString endereco = p->endereco;
    if (!p->bairro.isEmpty()) endereco += QStringLiteral(" - ") + p->bairro;
    if (!p->complemento.isEmpty()) endereco += QStringLiteral(" (") + p->complemento + QLatin1Char(')');
    if (!p->ponto_referencia.isEmpty()) endereco += QStringLiteral("\nRef.: ") + p->ponto_referencia;
    lblEndereco->setText(endereco);
    lblTelefone->setText(p->telefone1);
    pnlEndereco->setVisible(r.EnderecoVisivel);
    lblFormaPagamento->setText(r.FormaPagamento);
    // A payment without a link is shown in red. aplicaResumo sets the steady colour and pisca
    // alternates it with white.
    lblFormaPagamento->setProperty("Tag", r.PagamentoSemVinculo ? 1 : 0);
    lblFormaPagamento->setStyleSheet(QStringLiteral("text-align:left; color:%1;")
                                         .arg(r.PagamentoSemVinculo ? QStringLiteral("#F3230C") : kCinza));
    lblFormaPagamento->setVisible(true);
    lblTroco->setText(r.Troco);
    pnlTroco->setVisible(r.TrocoVisivel);
    rePedido->setHtml(r.Html());
    lblAlerta->setText(r.Alerta);
    pnlAlerta->setVisible(r.AlertaVisivel);
    lblSubTotal->setText(r.TextoSubTotal);
    lblTaxa->setText(FormataValor(p->taxa));
    lblDesconto->setText(FormataValor(p->desconto));
    lblTotal->setText(FormataValor(p->valor_venda));
    // Brings the view back to the top of the text after the new content is set.
    rePedido->moveCursor(QTextCursor::Start);
}

void TfrmControleDeliveryNovo::pisca() {
    if (!m_resumo.Piscar) return;
    // m_piscaLigado: the alert is in its dark half of the beat.
    m_piscaLigado = !m_piscaLigado;
    // Just the label is switched and the panel stays, so aplicaResumo keeps control of whether the
    // alert exists at all.
    if (m_resumo.AlertaVisivel) lblAlerta->setVisible(!m_piscaLigado);
    // White on the white summary panel makes the line vanish for half of the beat; a full cycle
    // takes about 1.5 seconds.
    if (m_resumo.PagamentoSemVinculo)
        lblFormaPagamento->setStyleSheet(QStringLiteral("text-align:left; color:%1;")
                                             .arg(m_piscaLigado ? QStringLiteral("#FFFFFF") : QStringLiteral("#F3230C")));
}

void TfrmControleDeliveryNovo::doPulso() {
    // Next times are counted from now and not from the missed due time, so after a long pause
    // there is one refresh and no burst of overdue ones.
    const qint64 agora = Clock::Ticks();
    if (agora >= m_proximoPisca) {
        m_proximoPisca = agora + kPiscaMs;
        pisca();
    }
    if (agora >= m_proximaAtualizacao) {
        // Moved forward before the refresh. If an EAbort left doAtualizarTela, the refresh would
        // otherwise be due again on each 250 ms beat.
        m_proximaAtualizacao = agora + kAtualizacaoMs;
        doAtualizarTela();
    }
}

void TfrmControleDeliveryNovo::doAlteraLinhas(int aDelta) {
    // Cannot go below one row: pressing minus at 1 leaves 1. The new value is saved at once and
    // applied by resizing the cards, without loading anything.
    m_linhas = std::max(1, m_linhas + aDelta);
    TConfigIni::GravaInteger(QStringLiteral("DELIVERY"), QStringLiteral("LINHAS_GRADE"), m_linhas);
    lblLinhas->setText(QString::number(m_linhas));
    ajustaAlturaCartoes();
}

// ---- customer search and new orders

void TfrmControleDeliveryNovo::doBuscaCliente(const QString& aTexto) {
    // Fewer than two characters after trimming would match too much, so the results are emptied
    // and the list hidden. An emptied box takes this path too.
    if (aTexto.trimmed().size() < 2) {
        m_clientes.clear();
        grdBuscaCliente->hide();
        return;
    }
    try {
        m_clientes = TControleDeliveryDados::doBuscaClientes(aTexto, DadosSessao().iEmp);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        m_clientes.clear();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // Row i of the grid stands for m_clientes[i]. CriaVendaDelivery and F6 rely on that, so the
    // grid must not be sorted or filtered on its own.
    grdBuscaCliente->setRowCount(m_clientes.size());
    for (int i = 0; i < m_clientes.size(); ++i) {
        const TClienteBusca& c = m_clientes[i];
        // Values 1, 2 and 3 get the colours of the legend in the top bar; any other value leaves
        // the row plain.
        const QString cor = c.bloqueio_delivery == 1   ? QStringLiteral("#6CB3FF")
                            : c.bloqueio_delivery == 2 ? QStringLiteral("#EFF40F")
                            : c.bloqueio_delivery == 3 ? QStringLiteral("#FF9D9D")
                                                       : QString();
        const QStringList textos{c.nome, c.telefone1, c.endereco_completo};
        for (int col = 0; col < 3; ++col) {
            auto* item = new QTableWidgetItem(textos[col]);
            if (!cor.isEmpty()) item->setBackground(QColor(cor));
            grdBuscaCliente->setItem(i, col, item);
        }
    }
    // With the first row selected, Enter in the list takes the top match without any arrow key.
    if (!m_clientes.isEmpty()) grdBuscaCliente->selectRow(0);
    grdBuscaCliente->setVisible(!m_clientes.isEmpty());
    if (!m_clientes.isEmpty()) grdBuscaCliente->raise();
}

// Hides the grid but keeps m_clientes and the current row, so F6 and CriaVendaDelivery can still
// read the customer afterwards.
void TfrmControleDeliveryNovo::escondeBusca() { grdBuscaCliente->hide(); }

bool TfrmControleDeliveryNovo::tipoDelivery() {
    // A function set here replaces the dialog and its answer is used directly. Otherwise the
    // answer is whichever frame is marked when the dialog closes.
    if (PerguntaTipoDelivery) return PerguntaTipoDelivery();
    TfrmTipoDelivery f(this);
    f.exec();
    return f.IsEntrega();
}

// Returns the customer's id, or 0 when the form is cancelled; callers stop on anything not above
// zero. Delivery and pickup use different forms, and for pickup the name is required while the
// phone is optional.
int TfrmControleDeliveryNovo::cadastroRapido(bool entrega, const QString& nome, const QString& telefone) {
    if (CadastroRapidoCliente) return CadastroRapidoCliente(entrega, nome, telefone);
    if (entrega) {
        TfrmDetalheClienteRapido f(this);
        f.FTelefone = telefone;
        f.FNome = nome;
        return f.exec() == QDialog::Accepted ? f.FIdCliente : 0;
    }
    TfrmCadastroRapido f(this);
    f.fRequiredNome = true;
    f.fRequiredFone = false;
    f.fRequiredCpf = false;
    f.edCpf->setEnabled(false);
    f.edNome->setText(nome);
    f.edTelefone->setText(telefone);
    return f.exec() == QDialog::Accepted ? f.fIdCliente : 0;
}

void TfrmControleDeliveryNovo::abreEntrada(int id_venda, int id_cliente, bool somenteLeitura, bool entrega) {
    // The values are matched by position, so their order is part of the contract with the entry
    // screen. A new order passes sale 0 with a customer; an existing one passes its sale number
    // with customer 0. FOperacao travels along, so callers that insert or change an order set it
    // beforehand.
    TTelasDelivery::Abre(QStringLiteral("TfrmControleDeliveryDetalheVenda"), this,
                         {id_venda, id_cliente, QStringLiteral("D"), somenteLeitura, entrega, static_cast<int>(FOperacao)});
}

void TfrmControleDeliveryNovo::depoisDeNovoPedido() {
    doAtualizarTela();
    // Clearing the box would otherwise run doBuscaCliente through textChanged. The lines below
    // empty the results and hide the list themselves, then leave the cursor ready for the next
    // customer.
    edtBuscaCliente->blockSignals(true);
    edtBuscaCliente->clear();
    edtBuscaCliente->blockSignals(false);
    m_clientes.clear();
    escondeBusca();
    edtBuscaCliente->setFocus();
}

void TfrmControleDeliveryNovo::CriaVendaDelivery() {
    if (m_clientes.isEmpty()) return;
    // No current row (-1) becomes 0, and a row past the end becomes the last one. The empty check
    // above is required, since clamp needs its upper limit to be at least the lower one.
    const int linha = std::clamp(grdBuscaCliente->currentRow(), 0, static_cast<int>(m_clientes.size()) - 1);
    const TClienteBusca c = m_clientes[linha];
    escondeBusca();  // the customer is chosen: the list does not stay behind the next question
    const bool entrega = tipoDelivery();
    // Either check returning false ends the attempt before an entry screen opens. The search text
    // stays in the box, because depoisDeNovoPedido has not run.
    if (!TControleDeliveryDados::doVerificaBloqueio(c)) return;
    if (!TControleDeliveryDados::doConfirmaVendaAberta(c.cli_001, c.nome, DadosSessao().iEmp)) return;
    FOperacao = TOperacao::opInsert;
    abreEntrada(0, c.cli_001, false, entrega);
    depoisDeNovoPedido();
}

void TfrmControleDeliveryNovo::doNovoCliente() {
    const QString texto = edtBuscaCliente->text();
    escondeBusca();
    // The kind of order decides which registration form opens, and the typed text goes along to
    // prefill it.
    if (tipoDelivery()) doAbreCadastroEntrega(texto);
    else doAbreCadastroRetirada(texto);
}

namespace {
// The search text as the form's phone (with the default area code) or as its name.
std::pair<QString, QString> nomeOuTelefone(const QString& aTexto) {
    // The whole cleaned text must convert to a number to count as a phone. If cleaning leaves
    // 987654321 and DDD_PADRAO is 11, the phone is 11987654321. Text such as "maria" becomes the
    // name MARIA, and an empty box gives an empty name.
    const QString limpo = TdmHelpers::LimparString(aTexto);
    bool numero = false;
    limpo.toLongLong(&numero);
    if (numero)
        return {QString(), TConfigIni::LeString(QStringLiteral("DELIVERY"), QStringLiteral("DDD_PADRAO"), QString()) + limpo};
    return {aTexto.trimmed().toUpper(), QString()};
}
}  // namespace

void TfrmControleDeliveryNovo::doAbreCadastroEntrega(const QString& aTexto) {
    const auto [nome, telefone] = nomeOuTelefone(aTexto);
    const int id = cadastroRapido(true, nome, telefone);
    // A cancelled registration stops here: no order is started and the list is not reloaded.
    if (id <= 0) return;
    // Has to be set before abreEntrada, which passes FOperacao to the entry screen.
    FOperacao = TOperacao::opInsert;
    abreEntrada(0, id, false, true);
    depoisDeNovoPedido();
}

void TfrmControleDeliveryNovo::doAbreCadastroRetirada(const QString& aTexto) {
    const auto [nome, telefone] = nomeOuTelefone(aTexto);
    const int id = cadastroRapido(false, nome, telefone);
    if (id <= 0) return;
    FOperacao = TOperacao::opInsert;
    // Same path as the delivery version, except that the last argument marks the order as a
    // pickup.
    abreEntrada(0, id, false, false);
    depoisDeNovoPedido();
}

// ---- order actions

void TfrmControleDeliveryNovo::trataResultado(TResultadoAcao) { doAtualizarTela(); }

void TfrmControleDeliveryNovo::mostraMenu(int id_venda, const QPoint& global) {
    // The actions work on the selected order, so the card under the mouse must be selected before
    // the menu appears.
    SelecionaPedido(id_venda);
    pmOpcoesDelivery->popup(global);
}

void TfrmControleDeliveryNovo::acConfirmarSaida() {
    const TPedidoDelivery* atual = PedidoAtual();
    // The tab's rule is tested here as well, so the method does not depend on its button or menu
    // entry being disabled.
    if (!atual || !TEstadosDelivery::Aba(m_aba).Confirmar) return;
    // Copied because the dialogs below run their own event loop. The refresh timer can replace
    // m_pedidos meanwhile, and the pointer would then lead to freed data.
    const TPedidoDelivery p = *atual;
    if (!TControleDeliveryDados::doVerificaHorarioAgendamento(p)) return;
    // A pickup needs no courier, so it goes straight to ready; a delivery first has to pass
    // through the courier selection.
    if (p.IsRetirada()) {
        trataResultado(TControleDeliveryDados::doProntoRetirada(p));
        return;
    }
    // The second argument tells a first dispatch (false) from a change of courier (true), matching
    // fAlteraMotoboy in the dialog.
    if (SelecionaEntregador) SelecionaEntregador(p.id_venda, false);
    else {
        TfrmControleDeliverySelecaoEntregador f(this, p.id_venda);
        f.exec();
    }
    // Runs however the dialog ended, since other stations may have changed the orders in the
    // meantime.
    doAtualizarTela();
}

void TfrmControleDeliveryNovo::acCancelarPedido() {
    const TPedidoDelivery* atual = PedidoAtual();
    if (!atual) return;
    const TPedidoDelivery p = *atual;
    // The reason is passed as a function, so its screen opens when the cancellation asks for it
    // and not before. The list is reloaded whatever the result.
    trataResultado(TControleDeliveryDados::doCancelaPedido(
        p, [this] { return TTelasDelivery::Motivo(this, QStringLiteral("8")); }));
}

void TfrmControleDeliveryNovo::acAlterarPedido() {
    const TPedidoDelivery* atual = PedidoAtual();
    if (!atual || !TEstadosDelivery::Aba(m_aba).Alterar) return;
    const TPedidoDelivery p = *atual;
    // An order with a reference came through an integration. The message is just a warning: the
    // method goes on and opens the order for changes.
    if (!p.referencia.isEmpty())
        TDialog::Danger(QStringLiteral("** ATENÇÃO **"), QStringLiteral("Não é recomendável alterar Pedidos recebidos via "
                                                                         "integração.\r\nPodem ocorrer divergências nos valores !"));
    FOperacao = TOperacao::opUpdate;
    abreEntrada(p.id_venda, 0, false, !p.IsRetirada());
    // Goes back to none as soon as the entry screen closes, so the update mode does not carry over
    // to the next screen opened.
    FOperacao = TOperacao::opNone;
    doAtualizarTela();
}

void TfrmControleDeliveryNovo::acVisualizarPedido() {
    const TPedidoDelivery* atual = PedidoAtual();
    if (!atual) return;
    const TPedidoDelivery p = *atual;
    // The true argument opens the entry screen as read only. No tab rule is tested here; a double
    // click on a card arrives directly.
    abreEntrada(p.id_venda, 0, true, !p.IsRetirada());
    doAtualizarTela();
}

void TfrmControleDeliveryNovo::acFinalizarPedido() {
    const TPedidoDelivery* atual = PedidoAtual();
    if (!atual || !TEstadosDelivery::Aba(m_aba).Finalizar) return;
    TTelasDelivery::Abre(QStringLiteral("TfrmControleDeliveryFinaliza"), this, {atual->id_venda});
    doAtualizarTela();
}

void TfrmControleDeliveryNovo::acAlterarMotoboy() {
    const TPedidoDelivery* atual = PedidoAtual();
    if (!atual || !TEstadosDelivery::Aba(m_aba).Motoboy) return;
    const TPedidoDelivery p = *atual;
    // A pickup has no courier to change, so the request is refused with a message before any
    // selection opens.
    if (p.IsRetirada()) {
        TDialog::Danger(QStringLiteral("AVISO"), QStringLiteral("Retirada no Balcão não é possível alterar Motoboy !"));
        return;
    }
    if (SelecionaEntregador) SelecionaEntregador(p.id_venda, true);
    else {
        TfrmControleDeliverySelecaoEntregador f(this, p.id_venda);
        // Must be set before exec, so the dialog already knows that it replaces a courier when it
        // starts.
        f.fAlteraMotoboy = true;
        f.exec();
    }
    doAtualizarTela();
}

void TfrmControleDeliveryNovo::acSaidaLote() {
    bool ok = false;
    if (LiberacaoLote) ok = LiberacaoLote();
    else {
        TfrmLiberacaoMotoboyLote f(this);
        ok = f.exec() == QDialog::Accepted;
    }
    // Reloads just after a confirmed batch; a cancelled one leaves the list to the regular timer.
    if (ok) doAtualizarTela();
}

void TfrmControleDeliveryNovo::acModoGrade() {
    {
        // The inner block destroys the grid window before the refresh below. That refresh is
        // needed because stages can be changed inside the grid.
        TfrmControleDeliveryGrade f(this);
        f.exec();
    }
    doAtualizarTela();
}

void TfrmControleDeliveryNovo::Reimpressao(const QString& aDestino) {
    const TPedidoDelivery* atual = PedidoAtual();
    if (!atual) return;
    TReimpressaoDelivery::Reimpressao(*atual, aDestino);
}

void TfrmControleDeliveryNovo::doAbreWhatsApp() {
    const TPedidoDelivery* atual = PedidoAtual();
    // Does nothing without a selected order or when the phone is blank. A message appears when
    // opening the address reports failure.
    if (!atual || atual->telefone1.trimmed().isEmpty()) return;
    if (!TTelasDelivery::AbreEndereco()(TControleDeliveryDados::EnderecoWhatsApp(atual->telefone1)))
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não foi possível abrir o navegador."));
}

void TfrmControleDeliveryNovo::doMostraTempoMedio() {
    const TTempoMedio t = TTempoMedioDelivery::doCarrega();
    // The combo has two entries, so a stored Loja outside 0 to 1 is pulled to the nearest one; 5
    // would select the second. Setting the index does not reload the times, as that hangs on the
    // user's own choice.
    cbIdentificacaoEmpresa->setCurrentIndex(std::clamp(t.Loja, 0, 1));
    edtTempoEntrega->setValue(t.Entrega);
    edtTempoRetirada->setValue(t.Retirada);
    pnlTempoMedio->raise();
    pnlTempoMedio->show();
}

void TfrmControleDeliveryNovo::doEnviaTempoMedio() {
    TTempoMedio t;
    t.Loja = cbIdentificacaoEmpresa->currentIndex();
    t.Entrega = edtTempoEntrega->value();
    t.Retirada = edtTempoRetirada->value();
    try {
        const QString mensagem = TTempoMedioDelivery::doEnvia(t);
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), mensagem);
        // Reached just when sending succeeded. After an error the panel stays open with the typed
        // values, so the user can send again.
        pnlTempoMedio->hide();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO AO ALTERAR TEMPO MÉDIO"), e.message());
    }
}

void TfrmControleDeliveryNovo::abreListaUnica(const QString& titulo, bool opcionais) {
    const QString empresa = QString::number(DadosSessao().iEmp);
    if (opcionais) {
        // The first number list picks result columns by position and lines up one to one with the
        // captions: five positions, five titles. id_situacao, at position 5, is read but not
        // listed. Inserting a column into the select shifts these positions.
        ui::TfrmModeloConsultaTabelaUnica f(
            this,
            QStringLiteral("select id_opcional, descricao, valor, valor_custo, cast(fn_situacoes(id_situacao) as "
                           "varchar(200)) as status_desc, id_situacao from opcional"),
            {0, 1, 2, 3, 4}, {0, 1, 2},
            {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Valor"), QStringLiteral("Custo"),
             QStringLiteral("Status")},
            1, QStringLiteral(" id_empresa=") + empresa, 0, 0);
        f.setWindowTitle(titulo);
        f.exec();
        return;
    }
    // Here the listed positions skip emp_001 (1) and sit_001 (4), so {0, 2, 3, 5} matches the four
    // captions code, district, fee and status. The list is limited to the session's company, like
    // the one above.
    ui::TfrmModeloConsultaTabelaUnica f(
        this,
        QStringLiteral("select bai_001, emp_001, bai_002, bai_003, sit_001, fn_situacoes(sit_001) as situacao_desc from bairro"),
        {0, 2, 3, 5}, {0, 2, 3},
        {QStringLiteral("Código"), QStringLiteral("Bairro"), QStringLiteral("Taxa"), QStringLiteral("Status")}, 1,
        QStringLiteral(" emp_001=") + empresa, 0, 0);
    f.setWindowTitle(titulo);
    f.exec();
}

// ---- keys

void TfrmControleDeliveryNovo::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    // Gives focus to the dialog itself, which takes the cursor out of the text boxes.
    case Qt::Key_F1: setFocus(); return;
    case Qt::Key_F3: edtBuscaCliente->setFocus(); return;
    case Qt::Key_F5: {
        // Created even when CadastroRapidoCliente is set, because its FTelefone field carries the
        // phone passed to that function.
        TfrmDetalheClienteRapido f(this);
        if (bUtilizaIDChamada && bTelefoneIdentificado) f.FTelefone = telefone_itentificado;
        const int id = CadastroRapidoCliente ? CadastroRapidoCliente(true, QString(), f.FTelefone)
                                             : (f.exec() == QDialog::Accepted ? f.FIdCliente : 0);
        if (id > 0) {
            FOperacao = TOperacao::opInsert;
            abreEntrada(0, id, false, false);
            depoisDeNovoPedido();
        }
        return;
    }
    case Qt::Key_F6:
        // Works while the results are in memory, even if the list is hidden. The search is
        // repeated afterwards, so changes made to the customer's record show up in the rows.
        if (!m_clientes.isEmpty()) {
            const int linha = std::clamp(grdBuscaCliente->currentRow(), 0, static_cast<int>(m_clientes.size()) - 1);
            TTelasDelivery::Abre(QStringLiteral("TfrmDetalheCliente"), this, {m_clientes[linha].cli_001});
            doBuscaCliente(edtBuscaCliente->text());
        }
        return;
    case Qt::Key_Escape:
        // Esc works in two steps: the first press closes the open search list, and the next one
        // closes the window.
        if (grdBuscaCliente->isVisible()) {
            escondeBusca();
            edtBuscaCliente->setFocus();
            return;
        }
        reject();
        return;
    default: QDialog::keyPressEvent(e);
    }
}

bool TfrmControleDeliveryNovo::eventFilter(QObject* o, QEvent* e) {
    if (o == pnlTopo && e->type() == QEvent::MouseButtonPress) {
        escondeBusca();
        // False lets the press go on to the bar as usual; closing the list is just a side effect.
        return false;
    }
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == edtBuscaCliente) {
        // With results showing, Enter moves into the list instead of choosing at once, so a second
        // Enter is needed to start the order.
        if ((k->key() == Qt::Key_Down || enter) && grdBuscaCliente->isVisible()) {
            grdBuscaCliente->setFocus();
            if (grdBuscaCliente->currentRow() < 0) grdBuscaCliente->selectRow(0);
            return true;
        }
        // Enter with no results showing means the customer is unknown, so registration starts with
        // the typed text. The box is emptied afterwards even if the registration was cancelled.
        // Returning true keeps the key from reaching the dialog.
        if (enter) {
            doNovoCliente();
            edtBuscaCliente->clear();
            return true;
        }
        if (k->key() == Qt::Key_Escape && grdBuscaCliente->isVisible()) {
            escondeBusca();
            return true;
        }
    } else if (o == grdBuscaCliente) {
        if (enter) {
            CriaVendaDelivery();
            return true;
        }
        // Up on the first row, or with no current row, returns to the search box and leaves the
        // list open; Esc returns there and closes it too. On lower rows Up falls through and moves
        // the selection as usual.
        if ((k->key() == Qt::Key_Up && grdBuscaCliente->currentRow() <= 0) || k->key() == Qt::Key_Escape) {
            if (k->key() == Qt::Key_Escape) escondeBusca();
            edtBuscaCliente->setFocus();
            return true;
        }
    }
    // Keys not handled above, such as F3, F5 and F6, continue on their normal way; the focused
    // widget ignores them and they reach keyPressEvent.
    return QDialog::eventFilter(o, e);
}

}  // namespace zunfo::delivery
