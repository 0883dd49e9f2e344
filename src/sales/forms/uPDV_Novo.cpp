/*
 * Runs a keyboard and scanner sales screen, from opening a sale through entering lines to
 * checkout, pause or cancellation. m_venda holds the current sale, and m_item the product loaded
 * between reading its code and storing its line. A code passes through entraCodigo,
 * ValidaInsercaoProduto, carregaProduto, insereCarregado and InsereVendaItem; then the totals are
 * stored and doCarregaItens repaints the screen from the sale. A step that gives up throws EAbort,
 * which skips the rest of its command. The controls are built at a fixed design size, recorded,
 * and then scaled with the window.
 */
#include "sales/forms/uPDV_Novo.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uCancelaVenda.h"
#include "core/uConfigIni.h"
#include "core/uConsultasVenda.h"
#include "core/uDescontoVenda.h"
#include "core/uDisponibilidadeEstoque.h"
#include "core/uDm.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoes.h"
#include "core/uPaths.h"
#include "core/uPrecos.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "fiscal/base/uDFeUtil.h"
#include "sales/forms/Venda.ConsultaProduto.h"
#include "sales/forms/Venda.Pausadas.h"
#include "sales/forms/uControleDevolucao.h"
#include "sales/forms/uControleMesaItensAcoes.h"
#include "sales/forms/uFormsVenda.h"
#include "sales/forms/uPDVCliente.h"
#include "sales/forms/uTelaVenda.h"
#include "sales/forms/uVendaBalcao.h"
#include "sales/forms/uVendaSelecaoPreco.h"
#include "sales/uBalancaVenda.h"
#include "sales/uTelasVenda.h"
#include "ui/Sistema.FundoEscuro.h"
#include "ui/uTeclasParaJanela.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;

namespace {

const QString kAlerta = QStringLiteral("ALERTA");
const QString kSemItens = QStringLiteral("Esta venda não possui itens !");
// The same permission key serves for cancelling a line and for cancelling the whole sale.
const QString kPermissaoCancelamento = QStringLiteral("b_cancelamento_pdv");

// Writes three decimals with a comma, so 1 gives "1,000"; lerDecimal can read the result back.
QString texto3(double v) { return QString::number(v, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A number typed with the decimal comma; nullopt when it is not one.
std::optional<double> lerDecimal(const QString& t) {
    QString s = t.trimmed();
    // A point is accepted as well as a comma, but thousands separators are not: "1.234,50" turns
    // into "1.234.50" and yields nullopt, as does an empty text.
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Copies the session as it stands at the moment of the call, so a shift loaded later does not
// reach a station built earlier. Without the data module the per-channel order numbering falls
// back to 0.
TEstacaoVenda estacaoPDV() {
    TEstacaoVenda e;
    const Projeto& p = DadosSessao();
    e.IdEmpresa = p.iEmp;
    e.IdUsuario = p.iUsuario;
    e.IdCaixa = p.iIDCaixa;
    e.Terminal = NomeComputador();
    e.Canal = QStringLiteral("P");
    e.SenhaAleatoria = false;  // the PDV always takes the day's number
    e.NumeroPedidoPorCanal = IsDmCriado() ? dm().FDadosEmpresa.NumeroPedidoPorCanal : 0;
    e.HoraServidor = true;
    return e;
}

// Decides whether a key starts the product search. The space counts as a letter, while digits and
// accented letters do not, so a numeric code keeps going into the code box.
bool letra(const QString& t) {
    return t.size() == 1 && ((t[0] >= QLatin1Char('A') && t[0] <= QLatin1Char('Z')) ||
                             (t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z')) || t[0] == QLatin1Char(' '));
}

// A control that keeps its proportion of the window.
template <class W>
W* escalado(W* w, const char* nome, int x, int y, int largura, int altura) {
    w->setObjectName(QString::fromLatin1(nome));
    // guardaLayout picks its controls by this mark; a direct child of the window without it would
    // keep its design position when the window grows.
    w->setProperty("Tag", 1);
    w->setGeometry(x, y, largura, altura);
    return w;
}

QLineEdit* caixa(QWidget* parent, const char* nome, int x, int y, int largura, int altura, int pontos) {
    auto* e = escalado(new QLineEdit(parent), nome, x, y, largura, altura);
    QFont f = e->font();
    f.setPointSize(pontos);
    e->setFont(f);
    return e;
}

QLabel* rotulo(QWidget* parent, const char* nome, const QString& texto, int x, int y, int largura, int altura,
               const QString& estilo) {
    auto* l = escalado(new QLabel(texto, parent), nome, x, y, largura, altura);
    l->setStyleSheet(estilo);
    return l;
}

const QString kCaption = QStringLiteral("color: #1f3a60; font-size: 11pt; font-weight: bold;");

}  // namespace

// ---- the bottom bar's commands ----

TRotuloComando::TRotuloComando(QWidget* parent, const QString& nome, QAction* acao) : QLabel(parent), m_acao(acao) {
    setObjectName(nome);
    setProperty("Tag", 1);
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);  // two lines on a narrow window
    // The caption is copied once, because remove() edits the string in place and the action must
    // keep its own text with the mnemonic.
    QString t = acao->text();
    setText(t.remove(QLatin1Char('&')));
    pinta(false);
    // The action's enabled state is mirrored here, so ValidaAcoesVenda greys the label by
    // switching the action alone. A caption changed later is not copied.
    connect(acao, &QAction::changed, this, [this] { setEnabled(m_acao->isEnabled()); });
}

void TRotuloComando::pinta(bool sobre) {
    setStyleSheet(sobre ? QStringLiteral("color: #ffeb3b; text-decoration: underline; font-size: 10pt; font-weight: bold;")
                        : QStringLiteral("QLabel { color: white; font-size: 10pt; font-weight: bold; } "
                                         "QLabel:disabled { color: #7d8fa8; }"));
}

void TRotuloComando::enterEvent(QEnterEvent* e) {
    QLabel::enterEvent(e);
    pinta(true);
}

void TRotuloComando::leaveEvent(QEvent* e) {
    QLabel::leaveEvent(e);
    pinta(false);
}

void TRotuloComando::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // Clicking goes through the same QAction as the key, so both reach the same handler.
    if (m_acao->isEnabled()) m_acao->trigger();
}

// ---- the screen ----

TfrmPDVNovo::TfrmPDVNovo(QWidget* sender) : QDialog(sender), m_venda(estacaoPDV()) {
    setObjectName(QStringLiteral("frmPDVNovo"));
    CarregaParametrosConfig();
    // The access and open-shift checks come before the controls are built and before a sale is
    // loaded.
    TServicosMenu::VerificaPermissaoAcesso(DadosSessao().bAcessoVendaPDV);
    TServicosMenu::VerificaCaixaAberto();
    m_venda = TVendaEntrada(estacaoPDV());  // the check may have loaded the shift
    m_etiqueta = TConfigEtiquetaBalanca::LerConfig();
    montaTela();
    m_venda.doCarregaVendaAberta();
    // Must run while the window still has the design size set at the end of montaTela; recorded
    // after maximizing, the enlarged size would become the base of the scaling.
    guardaLayout();
    // Editing the price needs both the screen's setting and the user's own right; the quantity
    // depends on the setting alone.
    edValor->setEnabled(bAlteraValorUnitarioItem && DadosSessao().bAlteracaoPrecoUVenda);
    edQuantidade->setEnabled(bAlteraQuantidade);
    b_flag_busca_valida = false;
    if (bUtilizaBalanca) {
        // A scale that cannot be configured does not keep the screen from opening: the error is
        // shown, or swallowed when it is an EAbort, and construction goes on.
        try {
            TBalancaVenda::doConfiguraBalanca();
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            TDialog::Danger(QStringLiteral("ERRO"), e.message());
        }
    }
    // The scale reading and the return screen are held as replaceable functions; these are the
    // defaults.
    LePeso = [](int timeOut) { return TBalancaVenda::LePeso(timeOut); };
    AbreDevolucao = [](QWidget* dono) { return AbreDevolucaoPDV(dono); };
    // The return's credit has to be reset before the doCarregaItens below, which reads it to
    // decide whether to show a credit beside the sale number.
    valor_ultima_devolucao = 0;
    id_cliente_devolucao = 0;
    possui_devolucao_pdv = false;
    setWindowTitle(TituloTelaVenda());
    setMinimumSize(LarguraMinima, AlturaMinima);
    setWindowState(windowState() | Qt::WindowMaximized);
    mostraProduto();
    doCarregaItens();
}

TfrmPDVNovo::~TfrmPDVNovo() = default;

void TfrmPDVNovo::CarregaParametrosConfig() {
    // The commands test the members filled here instead of reading the settings again, so a
    // changed setting counts after this has run once more.
    auto b = [](const char* nome) { return TServicosMenu::LerBoolean(QString::fromLatin1(nome), false); };
    bExigeSenhaCancelamentoItem = b("CKEXIGIRSENHACANCELAMENTOITENSPDV");
    bExigeSenhaCancelamentoVenda = b("CKEXIGIRSENHACANCELAMENTOVENDAPDV");
    bAlteraValorUnitarioItem = b("CKALTERARVALORUNITARIOPDV");
    bAlteraQuantidade = b("CKALTERARQTDPDV");
    bPermiteDescontoItem = b("CKPERMITEDESCONTOITEMPDV");
    bSolicitaCliente = b("CKSOLICITARCLIENTEVENDAPDV");
    bUilizaPrecoPrazo = b("CKUTILIZAPRECOAPRAZOPDV");
    bUtilizaGaveta = b("CKUTILIZAGAVETA");
    bUtilizaBalanca = b("CKUTILIZABALANCA");
    iTimeOutBalanca = TServicosMenu::LerInteger(QStringLiteral("EDBALANCATIMEOUT"), 0);
}

QAction* TfrmPDVNovo::acao(const char* nome, const QString& caption, const QKeySequence& tecla,
                           void (TfrmPDVNovo::*f)()) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(tecla);
    // The key answers while the focus is in this window or one of its children, so it does not
    // fire for other windows.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A null f leaves the action without a handler. The others run inside executa, and the member
    // pointer is captured by value because the connection outlives this call.
    if (f) connect(a, &QAction::triggered, this, [this, f] { executa([this, f] { (this->*f)(); }); });
    addAction(a);
    return a;
}

void TfrmPDVNovo::montaTela() {
    using K = QKeySequence;
    acAberturaVenda = acao("acAberturaVenda", QStringLiteral("[F1] Abrir Venda"), K(Qt::Key_F1), &TfrmPDVNovo::doAberturaVenda);
    acPesquisarItem = acao("acPesquisarItem", QStringLiteral("[F2] Adicionar Produto"), K(Qt::Key_F2),
                           &TfrmPDVNovo::doPesquisarItem);
    acCancelaItem = acao("acCancelaItem", QStringLiteral("[F3] Cancelar Produto"), K(Qt::Key_F3), &TfrmPDVNovo::doCancelaItem);
    acAbreBuscaCliente = acao("acAbreBuscaCliente", QStringLiteral("[F4] Informar Cliente/CPF"), K(Qt::Key_F4),
                              &TfrmPDVNovo::doAbreBuscaCliente);
    acFecharVenda = acao("acFecharVenda", QStringLiteral("[F6] Finalizar Venda"), K(Qt::Key_F6), &TfrmPDVNovo::doFecharVenda);
    acConsultarProduto = acao("acConsultarProduto", QStringLiteral("[F7] Consultar Produto"), K(Qt::Key_F7),
                              &TfrmPDVNovo::doConsultarProduto);
    acCancelarVenda = acao("acCancelarVenda", QStringLiteral("[F8] Cancela Venda"), K(Qt::Key_F8), &TfrmPDVNovo::doCancelarVenda);
    acAbreDevolucao = acao("acAbreDevolucao", QStringLiteral("[F9] Devolução"), K(Qt::Key_F9), &TfrmPDVNovo::doAbreDevolucao);
    acDescontoItem = acao("acDescontoItem", QStringLiteral("[Ctrl+D] Desconto Item"), K(Qt::CTRL | Qt::Key_D),
                          &TfrmPDVNovo::doDescontoItem);
    acAbreGaveta = acao("acAbreGaveta", QStringLiteral("[Ctrl+G] Abrir Gaveta"), K(Qt::CTRL | Qt::Key_G),
                        &TfrmPDVNovo::doAbreGaveta);
    actGravarParcial = acao("actGravarParcial", QStringLiteral("[Ctrl+P] Pausar Venda"), K(Qt::CTRL | Qt::Key_P),
                            &TfrmPDVNovo::doGravarParcial);
    actCarregarVenda = acao("actCarregarVenda", QStringLiteral("[Ctrl+A] Carregar Venda"), K(Qt::CTRL | Qt::Key_A),
                            &TfrmPDVNovo::doCarregarVenda);
    // No key is bound because QDialog already turns Escape into reject(). The action connects to
    // reject directly, which does its own wrapping in executa.
    acFecharTela = acao("acFecharTela", QStringLiteral("[ESC] Fechar Tela"), K(), nullptr);
    connect(acFecharTela, &QAction::triggered, this, &TfrmPDVNovo::reject);
    // The counter's commands exist here with their keys but do nothing on this screen.
    acObservacaoItem = acao("acObservacaoItem", QStringLiteral("Obs. no item [Ctrl+S]"), K(Qt::CTRL | Qt::Key_S), nullptr);
    acInsereProdutoFracionado = acao("acInsereProdutoFracionado", QStringLiteral("Inserir Fracionado [F11]"),
                                     K(Qt::Key_F11), nullptr);
    acOpcionaisItem = acao("acOpcionaisItem", QStringLiteral("Opcionais [Ctrl+O]"), K(Qt::CTRL | Qt::Key_O), nullptr);

    setStyleSheet(QStringLiteral("#frmPDVNovo { background: #e9eef5; }"));
    // Designed at 1000 x 700; every control below scales with the window.
    auto* topo = escalado(new QFrame(this), "pnlTopo", 0, 0, 1000, 72);
    topo->setStyleSheet(QStringLiteral("background: #1f3a60;"));
    imgLogo = escalado(new QLabel(this), "imgLogo", 10, 8, 150, 56);
    imgLogo->setAlignment(Qt::AlignCenter);
    lblStatus = rotulo(this, "lblStatus", QStringLiteral("CAIXA LIVRE"), 170, 8, 480, 56,
                       QStringLiteral("color: white; font-size: 26pt; font-weight: bold;"));
    lblStatus->setAlignment(Qt::AlignCenter);
    lblVendaPausada = rotulo(this, "lblVendaPausada", QString(), 660, 6, 330, 30,
                             QStringLiteral("color: #ffcdd2; font-size: 13pt; font-weight: bold;"));
    lblVendaPausada->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVendaPausada->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter catches the mouse release and loads a paused
    // sale.
    lblVendaPausada->installEventFilter(this);
    lblNroVenda = rotulo(this, "lblNroVenda", QString(), 660, 38, 330, 28,
                         QStringLiteral("color: #bbdefb; font-size: 12pt; font-weight: bold;"));
    lblNroVenda->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lblDescricaoProduto = rotulo(this, "lblDescricaoProduto", QString(), 10, 82, 390, 60,
                                 QStringLiteral("color: #0d47a1; font-size: 16pt; font-weight: bold; background: white; "
                                                "border: 1px solid #9db3cf; padding: 2px 6px;"));
    lblDescricaoProduto->setWordWrap(true);
    lblCodProduto = rotulo(this, "lblCodProduto", QStringLiteral("Código ou Descrição"), 10, 150, 390, 22, kCaption);
    edCodProduto = caixa(this, "edCodProduto", 10, 174, 390, 46, 18);
    rotulo(this, "lblQuantidade", QStringLiteral("Quantidade"), 10, 228, 190, 22, kCaption);
    edQuantidade = caixa(this, "edQuantidade", 10, 252, 190, 46, 18);
    edQuantidade->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Accepts up to three digits and three decimals: "12,345" fits, "1234" does not. An empty box
    // or a lone comma also passes; lerDecimal finds no number there, the quantity becomes 0 and
    // InsereVendaItem refuses it.
    edQuantidade->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{0,3}(,\\d{0,3})?$")), edQuantidade));
    rotulo(this, "lblValor", QStringLiteral("Valor Unitário"), 210, 228, 190, 22, kCaption);
    edValor = caixa(this, "edValor", 210, 252, 190, 46, 18);
    edValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Limits typing to four digits and two decimals, at most "9999,99". It does not restrict a
    // price that mostraProduto writes with setText.
    edValor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{0,4}(,\\d{0,2})?$")), edValor));
    rotulo(this, "lblTituloTotal", QStringLiteral("TOTAL DA VENDA"), 10, 310, 390, 22, kCaption);
    lblTotal = rotulo(this, "lblTotal", QStringLiteral("0,00"), 10, 334, 390, 80,
                      QStringLiteral("font-size: 34pt; font-weight: bold; color: #1b5e20; background: #f1f8e9; "
                                     "border: 1px solid #aed581; padding: 4px 10px;"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnlCpf = escalado(new QFrame(this), "pnlCpf", 10, 424, 390, 90);
    pnlCpf->setStyleSheet(QStringLiteral("#pnlCpf { background: #fff8e1; border: 1px solid #ffcc80; }"));
    // The contents of this panel follow its own layout, so they need no scaling mark: the panel is
    // scaled and the layout spreads them inside it.
    auto* gc = new QVBoxLayout(pnlCpf);
    gc->setContentsMargins(8, 4, 8, 6);
    auto* lblCpf = new QLabel(QStringLiteral("CPF no Cupom Fiscal ?"), pnlCpf);
    lblCpf->setObjectName(QStringLiteral("lblCpf"));
    lblCpf->setStyleSheet(kCaption);
    gc->addWidget(lblCpf);
    edtCpf = new QLineEdit(pnlCpf);
    edtCpf->setObjectName(QStringLiteral("edtCpf"));
    edtCpf->setMaxLength(20);
    edtCpf->setMinimumHeight(40);
    QFont fc = edtCpf->font();
    fc.setPointSize(16);
    edtCpf->setFont(fc);
    gc->addWidget(edtCpf);

    grdItens = escalado(GradeVenda(this, QStringLiteral("grdItens"),
                                   {QStringLiteral("Item"), QStringLiteral("Produto"), QStringLiteral("Qtde."),
                                    QStringLiteral("Valor Unit."), QStringLiteral("Valor Total"), QStringLiteral("Cancelar")},
                                   34),
                        "grdItens", 410, 82, 580, 520);
    grdItens->horizontalHeader()->setStretchLastSection(false);
    // The description column takes the spare width; the other columns get fixed widths in
    // doCarregaItens.
    grdItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The grid must not take the focus on a click, or the next scanned code would miss the code
    // box.
    grdItens->setFocusPolicy(Qt::NoFocus);
    lblSemItens = rotulo(this, "lblSemItens", QStringLiteral("Não existem itens"), 420, 300, 560, 40,
                         QStringLiteral("color: #78909c; font-size: 16pt; font-weight: bold;"));
    lblSemItens->setAlignment(Qt::AlignCenter);
    // The label lies over the grid, so mouse events have to pass through it.
    lblSemItens->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* rodape = escalado(new QFrame(this), "pnlRodape", 0, 612, 1000, 88);
    rodape->setStyleSheet(QStringLiteral("background: #1f3a60;"));
    const std::pair<QAction*, const char*> comandos[] = {
        {acAberturaVenda, "lblAbrirVenda"},        {acPesquisarItem, "lblAdicionarProduto"},
        {acCancelaItem, "lblCancelarProduto"},     {acAbreBuscaCliente, "lblInformarCliente"},
        {acFecharVenda, "lblFinalizarVenda"},      {acConsultarProduto, "lblConsultarProduto"},
        {acCancelarVenda, "lblCancelaVenda"},      {acAbreDevolucao, "lblDevolucao"},
        {acDescontoItem, "lblDescontoItem"},
        {acAbreGaveta, "lblAbrirGaveta"},          {actGravarParcial, "lblPausarVenda"},
        {actCarregarVenda, "lblCarregarVenda"},    {acFecharTela, "lblFecharTela"},
    };
    int n = 0;
    for (const auto& [a, nome] : comandos) {
        auto* l = new TRotuloComando(this, QString::fromLatin1(nome), a);
        // Places seven labels to a row. The ninth, n = 8, falls in column 1 of row 1: x = 8 + 141
        // = 149 and y = 620 + 38 = 658. The thirteen commands fill two rows, and an eighth column
        // would run past the design width of 1000.
        l->setGeometry(8 + (n % 7) * 141, 620 + (n / 7) * 38, 137, 34);
        Comandos.push_back(l);
        ++n;
    }

    // The filter sits on the boxes, the grid and the window itself, so that the screen's keys are
    // seen wherever the focus is among them.
    for (QWidget* w : std::initializer_list<QWidget*>{edCodProduto, edQuantidade, edValor, edtCpf, grdItens,
                                                      static_cast<QWidget*>(this)})
        w->installEventFilter(this);
    // The timer is only prepared here; it is handed to AtualizaAvisoPausada together with the
    // label it blinks.
    m_pisca = new QTimer(this);
    m_pisca->setObjectName(QStringLiteral("tmrVendaPausada"));
    m_pisca->setInterval(IntervaloPisca);
    connect(m_pisca, &QTimer::timeout, this, &TfrmPDVNovo::doPiscaAviso);
    // These are the dimensions the coordinates above were written for, and guardaLayout takes them
    // as the base of the scale.
    resize(1000, 700);
}

// Records the marked direct children with their design geometry. Controls nested in a panel are
// left out, because their coordinates are relative to the panel.
void TfrmPDVNovo::guardaLayout() {
    designed_width = width();
    designed_height = height();
    Posicoes.clear();
    const auto filhos = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < filhos.size(); ++i) {
        QWidget* w = filhos[i];
        if (w->property("Tag").toInt() != 1) continue;
        const QRect g = w->geometry();
        Posicoes.push_back({i, g.left(), g.top(), g.width(), g.height(), w->objectName(), w});
    }
}

void TfrmPDVNovo::EscalaComponentes(int aLargura, int aAltura) {
    // A resize arriving before the layout has been recorded has no base to scale from and would
    // divide by zero.
    if (designed_width <= 0 || designed_height <= 0) return;
    // Width and height scale separately. In a window 1500 wide, a box at 10 with width 390 goes to
    // 15 with width 585. The sums start from the design geometry, not the current one, so rounding
    // does not build up over repeated resizes.
    const double fx = static_cast<double>(aLargura) / designed_width;
    const double fy = static_cast<double>(aAltura) / designed_height;
    // Halves go to the even neighbour (the default rounding mode).
    auto r = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    // By the control itself: raising one reorders the children the indices were taken from.
    for (const componente_posicao& p : Posicoes)
        p.controle->setGeometry(r(p.left * fx), r(p.top * fy), r(p.width * fx), r(p.height * fy));
}

void TfrmPDVNovo::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    EscalaComponentes(width(), height());
}

void TfrmPDVNovo::executa(const std::function<void()>& f) { ExecutaBalcao(f); }

void TfrmPDVNovo::focaCodigo(bool limpa) {
    if (limpa) edCodProduto->clear();
    if (edCodProduto->isEnabled()) edCodProduto->setFocus();
}

void TfrmPDVNovo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    edCodProduto->clear();
    // Read at each showing, unlike the settings taken in the constructor, so a change counts the
    // next time the screen is shown.
    fNaoAbrirTelaPesquisa = TConfigIni::LeBoolean(QStringLiteral("PDV"), QStringLiteral("NAO_ABRIR_TELA_PESQUISA"), false);
    const QString logo = Paths::InProgramFolder(QStringLiteral("Imagens")) + QStringLiteral("/logoPDV.png");
    QPixmap p;
    // A missing or unreadable picture leaves the logo label as it is.
    if (QFile::exists(logo) && p.load(logo))
        imgLogo->setPixmap(p.scaled(imgLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    doAtualizarStatusVendaPausada();
    ValidaAcoesVenda();
    focaCodigo(false);
}

// ---- the sale ----

void TfrmPDVNovo::NovoRegistro() {
    try {
        // The customer of a return made before the sale opened is carried into it; otherwise 0 is
        // passed.
        m_venda.NovoRegistro(possui_devolucao_pdv && id_cliente_devolucao > 0 ? id_cliente_devolucao : 0);
    } catch (const EDatabaseError& e) {
        // Shown, where the original screen kept quiet: the cashier must know no sale opened.
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        // Turning the error into an EAbort stops the caller as well: entraCodigo must not go on to
        // look up a product with no sale to put it in.
        throw EAbort();
    }
    // The screen is brought up to date with the new sale before the customer is asked for, so the
    // dialog appears over the right number and enabled commands.
    doCarregaItens();
    if (bSolicitaCliente) doAbreBuscaCliente();
}

void TfrmPDVNovo::fechaVenda() {
    // The common end of checkout, cancellation, pause and closing the window. The return's credit
    // is dropped with the sale, and doCarregaItens comes last because it would otherwise still
    // display that credit.
    m_venda.doFecha();
    fechaProduto();
    valor_ultima_devolucao = 0;
    id_cliente_devolucao = 0;
    possui_devolucao_pdv = false;
    doCarregaItens();
}

void TfrmPDVNovo::AtualizaTotalVenda() {
    // The total is stored first because doCarregaItens reads it back from the sale's data.
    if (m_venda.IsAberta()) m_venda.AtualizaTotalVenda();
    doCarregaItens();
}

void TfrmPDVNovo::doCarregaItens() {
    const auto linhas = m_venda.doLinhas();
    // Rows and their buttons are kept and rewritten: a scanned line refreshes a long grid.
    grdItens->setUpdatesEnabled(false);
    // Shrinking the table removes the surplus rows with their buttons; the remaining ones are
    // rewritten below.
    grdItens->setRowCount(static_cast<int>(linhas.size()));
    int r = 0;
    for (const TLinhaVenda& l : linhas) {
        const QString textos[] = {QString::number(l.Ordem), l.Descricao, texto3(l.Quantidade), Dinheiro(l.ValorUnit),
                                  Dinheiro(l.ValorTotal)};
        for (int c = 0; c < 5; ++c) {
            if (QTableWidgetItem* it = grdItens->item(r, c))
                it->setText(textos[c]);
            else
                DefineCelula(grdItens, r, c, textos[c], c == 0 ? Qt::AlignCenter : c == 1 ? Qt::AlignLeft : Qt::AlignRight);
        }
        // A button stays with its row while the sale line shown there may change. Its handler
        // therefore reads the item and product from properties at click time, and those are
        // rewritten on each refresh.
        auto* b = qobject_cast<QPushButton*>(grdItens->cellWidget(r, 5));
        if (!b) {
            b = new QPushButton(QStringLiteral("Cancelar item [F3]"), grdItens);
            b->setFocusPolicy(Qt::NoFocus);
            // Push buttons in a QDialog are auto-default, so without this Enter could press a
            // cancel button.
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, b] {
                executa([&] { doCancelaItemGrade(b->property("item").toInt(), b->property("produto").toString()); });
            });
            grdItens->setCellWidget(r, 5, b);
        }
        b->setObjectName(QStringLiteral("btnCancelarItem%1").arg(l.Item));
        b->setProperty("item", l.Item);
        b->setProperty("produto", l.Descricao);
        ++r;
    }
    grdItens->setUpdatesEnabled(true);
    grdItens->setColumnWidth(0, 44);
    grdItens->setColumnWidth(2, 70);
    grdItens->setColumnWidth(3, 86);
    grdItens->setColumnWidth(4, 90);
    grdItens->setColumnWidth(5, 130);
    if (r) grdItens->scrollToBottom();
    lblSemItens->setVisible(r == 0);
    lblSemItens->raise();
    if (m_venda.IsAberta()) {
        const auto d = m_venda.doDadosVenda();
        lblTotal->setText(Dinheiro(d.Total));
        // The number the receipt prints and the return's sale list shows.
        lblNroVenda->setText(QStringLiteral("VENDA Nº %1").arg(d.NumeroSenha));
        // A refresh while the cashier is typing must not replace the unfinished CPF with the
        // stored one.
        if (!edtCpf->hasFocus()) edtCpf->setText(d.Cpf);
    } else {
        lblTotal->setText(Dinheiro(0));
        lblNroVenda->clear();
        edtCpf->clear();
    }
    // A return's credit waits for the next checkout: the cashier sees it even with no sale open.
    if (possui_devolucao_pdv) {
        const QString credito = QStringLiteral("CRÉDITO DEVOLUÇÃO R$ ") + Dinheiro(valor_ultima_devolucao);
        // With a sale open the credit is appended to its number after a bar; with none open the
        // label was cleared above and shows the credit alone.
        lblNroVenda->setText(lblNroVenda->text().isEmpty() ? credito
                                                           : lblNroVenda->text() + QStringLiteral("  |  ") + credito);
    }
    ValidaAcoesVenda();
}

// Derives the commands' state from whether a sale is open; doCarregaItens calls it at the end of
// each refresh. F1 is the reverse of the sale commands.
void TfrmPDVNovo::ValidaAcoesVenda() {
    const bool aberta = m_venda.IsAberta();
    acAberturaVenda->setEnabled(!aberta);
    for (QAction* a : {acFecharVenda, acCancelarVenda, acCancelaItem, acDescontoItem, acAbreBuscaCliente})
        a->setEnabled(aberta);
    acPesquisarItem->setEnabled(true);
    // An open sale switches the return on; without one its state is left as it was.
    if (aberta) acAbreDevolucao->setEnabled(true);
    pnlCpf->setVisible(aberta);
    lblStatus->setText(aberta ? QStringLiteral("CAIXA OCUPADO") : QStringLiteral("CAIXA LIVRE"));
}

void TfrmPDVNovo::doAtualizarStatusVendaPausada() { AtualizaAvisoPausada(lblVendaPausada, m_pisca, QStringLiteral("P")); }

void TfrmPDVNovo::doPiscaAviso() {
    // Blinks by toggling visibility. With no text there is nothing to announce, and the label is
    // left alone.
    if (!lblVendaPausada->text().isEmpty()) lblVendaPausada->setVisible(!lblVendaPausada->isVisible());
}

// ---- line entry ----

void TfrmPDVNovo::mostraProduto() {
    // With no product loaded the quantity box shows "1,000", ready for the next entry.
    if (!m_item) {
        lblDescricaoProduto->clear();
        edQuantidade->setText(texto3(1));
        edValor->clear();
        return;
    }
    lblDescricaoProduto->setText(m_item->Descricao);
    edQuantidade->setText(texto3(m_item->Quantidade));
    edValor->setText(QString::number(m_item->ValorUnit, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
}

void TfrmPDVNovo::fechaProduto() {
    // The product is dropped before mostraProduto so that the boxes go back to their blank state.
    // The quantity box is enabled again according to the setting, because a weighing may have
    // locked it.
    m_item.reset();
    b_flag_busca_valida = false;
    edQuantidade->setEnabled(bAlteraQuantidade);
    mostraProduto();
}

void TfrmPDVNovo::carregaProduto() {
    // Requires a loaded m_item, which is dereferenced without a check. Leaving by EAbort means the
    // cashier gave up the price or no weight came, and the product has then been dropped already.
    TItemCarregado& it = *m_item;
    edQuantidade->setEnabled(bAlteraQuantidade);
    // The price is asked for when there is no promotion, the setting is on and the term price
    // differs from the current one. With 10,00 loaded and a term price of 12,00 the dialog opens;
    // with 10,00 for both, or a term price of 0, it does not.
    if (it.IdPromocao == 0 && bUilizaPrecoPrazo && it.Produto.PrecoPrazo > 0 &&
        it.Produto.PrecoPrazo != it.ValorUnit) {
        int tag = 0;
        double valor = 0;
        // An abort inside the dialog leaves tag at 0, so it is handled below like a cancelled
        // choice.
        try {
            TfrmVendaSelecaoPreco f(this, it.Produto.Id);
            f.exec();
            tag = f.Tag;
            valor = f.valor;
        } catch (const EAbort&) {
        }
        if (tag != 1) {
            fechaProduto();
            focaCodigo(false);
            // Passes through ValidaInsercaoProduto and entraCodigo, so no line is stored at a
            // price nobody chose.
            throw EAbort();
        }
        it.ValorUnit = valor;
    }
    // A code from a scale label already carries its quantity or total, so the scale is read just
    // for weighed products entered another way. The quantity box is locked so that the weight read
    // cannot be typed over.
    if (it.Produto.PesoBalanca && bUtilizaBalanca && !FCodigoBalanca) {
        edQuantidade->setEnabled(false);
        const double peso = LePesoTela(LePeso, iTimeOutBalanca);
        // Without a positive weight the entry is abandoned and the code box cleared for a new
        // attempt.
        if (peso <= 0) {
            fechaProduto();
            focaCodigo(true);
            throw EAbort();
        }
        it.Quantidade = peso;
    }
    mostraProduto();
}

bool TfrmPDVNovo::ValidaInsercaoProduto(const QString& aTextoDigitado, double& aQtde, double& aTotal,
                                        bool& aGTINValido) {
    // Resolves the typed text into m_item and the three results. It returns false, after a
    // message, when the code is refused or matches no product; a quantity that is not a number
    // raises an Exception, and carregaProduto may leave by EAbort.
    FCodigoBalanca = false;
    aQtde = 1;
    aTotal = 0;
    QString codigo;
    const QString texto = aTextoDigitado.trimmed();
    const int estrela = texto.indexOf(QLatin1Char('*'));
    // The first asterisk splits quantity from code: "3*789" gives 3 and "789", and "2,5*10" gives
    // 2.5 and "10". "*10" is refused because its quantity is empty. Text in this form is not read
    // as a scale label.
    if (estrela >= 0) {
        const QString q = texto.left(estrela).trimmed();
        const auto v = lerDecimal(q);
        if (!v) throw Exception(QStringLiteral("'%1' não é um valor numérico válido.").arg(q));
        aQtde = *v;
        codigo = texto.mid(estrela + 1).trimmed();
    } else {
        const auto leitura = TVendaEntrada::doLeCodigo(
            texto, m_etiqueta, [](const QString& c) { return TdmPrecos::IsCodigoProdutoExiste(c); });
        if (leitura.Tipo == TLeituraCodigo::TTipo::Invalido) {
            TDialog::Danger(kAlerta, leitura.Mensagem);
            return false;
        }
        FCodigoBalanca = leitura.Tipo == TLeituraCodigo::TTipo::Etiqueta;
        codigo = leitura.Codigo;
        aQtde = FCodigoBalanca ? leitura.Quantidade : 1;
        aTotal = leitura.Total;
    }
    // A valid GTIN makes entraCodigo store the line at once instead of stopping at the price or
    // quantity box.
    aGTINValido = ValidarGTIN(codigo);
    const auto produto = m_venda.doBuscaProduto(codigo);
    if (!produto) {
        TDialog::Danger(kAlerta, FCodigoBalanca ? QStringLiteral("Código \"") + codigo + QStringLiteral("\" não encontrado !")
                                                : QStringLiteral("Produto não encontrado !"));
        return false;
    }
    m_item = m_venda.doCarregaProduto(*produto, true);
    b_flag_busca_valida = true;
    // Shown before carregaProduto so that the cashier sees which product the price choice or the
    // weighing is about.
    mostraProduto();
    carregaProduto();
    // For a weighed product without a label the scale overrules a typed multiplier: "3*" and a
    // code with 0,750 on the scale gives 0.75, not 3. With the scale turned off the quantity is 1.
    // In the other cases the typed or label quantity goes into m_item.
    if (produto->PesoBalanca && !FCodigoBalanca)
        aQtde = bUtilizaBalanca ? m_item->Quantidade : 1;
    else
        m_item->Quantidade = aQtde;
    return true;
}

void TfrmPDVNovo::entraCodigo() {
    const QString texto = edCodProduto->text().trimmed();
    if (texto.isEmpty()) return;
    // Clears the code box on every way out, exceptions included, so that the next scan does not
    // join the old text.
    struct Limpa {
        QLineEdit* e;
        ~Limpa() { e->clear(); }
    } limpa{edCodProduto};
    // The first code opens the sale by itself. This happens before the product is looked up, so an
    // unknown code still leaves a sale open.
    if (!m_venda.IsAberta()) NovoRegistro();
    double qtde = 1, total = 0;
    bool gtin = false;
    if (!ValidaInsercaoProduto(texto, qtde, total, gtin)) {
        b_flag_busca_valida = false;
        fechaProduto();
        // An unrecognised code leads straight to the search, and a product chosen there comes back
        // through a nested call of entraCodigo.
        acPesquisarItem->trigger();
        return;
    }
    if (!m_item) return;
    if (FCodigoBalanca || gtin) {
        // A label's total outranks its quantity: a total of 12,50 at a unit price of 5,00 becomes
        // 2.5. The price check also avoids a division by zero.
        if (qtde > 0) m_item->Quantidade = qtde;
        if (total > 0 && m_item->ValorUnit > 0) m_item->Quantidade = RoundABNT(total / m_item->ValorUnit, 3);
        FCodigoBalanca = false;
        FinalizarItemLeitor();
        return;
    }
    m_item->Quantidade = qtde;
    mostraProduto();
    // Focus goes to the first box that may be edited, price before quantity. When both are locked
    // there is nothing to confirm, and the line is stored now.
    if (edValor->isEnabled()) {
        edValor->setFocus();
        edValor->selectAll();
    } else if (edQuantidade->isEnabled()) {
        edQuantidade->setFocus();
        edQuantidade->selectAll();
    } else {
        insereCarregado(m_item->Quantidade);
    }
}

void TfrmPDVNovo::FinalizarItemLeitor() { insereCarregado(m_item->Quantidade); }

void TfrmPDVNovo::insereCarregado(double aQtde) {
    if (!m_item) {
        focaCodigo(false);
        return;
    }
    const TItemCarregado& it = *m_item;
    TNovoItemVenda n;
    n.IdProduto = it.Produto.Id;
    n.Quantidade = aQtde;
    n.ValorUnitario = it.ValorUnit;
    // The line total is rounded to cents here: 0,750 at 9,99 is 7.4925 and is stored as 7,49.
    n.ValorTotal = RoundABNT(it.ValorUnit * aQtde, 2);
    n.Tamanho = it.Tamanho;
    n.VendaPorTamanho = it.Produto.VendaTamanho;
    n.IdPromocao = it.IdPromocao;
    n.ValorSemPromocao = it.ValorSemPromocao;
    n.Producao = false;
    // A refusal throws before fechaProduto, so the product stays loaded and the cashier can
    // correct the box and press Enter again. The reference to m_item above must not be used once
    // fechaProduto has reset it.
    InsereVendaItem(n);
    fechaProduto();
    AtualizaTotalVenda();
    focaCodigo(true);
}

void TfrmPDVNovo::InsereVendaItem(const TNovoItemVenda& aItem) {
    // Shows the reason, puts the focus on the box at fault, or on the code box when that one is
    // locked, and throws. The checks below can therefore follow one another without a return.
    auto recusa = [this](const QString& titulo, const QString& texto, QLineEdit* caixa) {
        TDialog::Danger(titulo, texto);
        if (caixa->isEnabled())
            caixa->setFocus();
        else
            focaCodigo(false);
        throw EAbort();
    };
    // 0.001 is the smallest quantity three decimals can show. Text that is not a number arrives
    // here as 0 and is refused too.
    if (aItem.Quantidade < 0.001 || aItem.Quantidade > 999999)
        recusa(kAlerta, QStringLiteral("Quantidade inválida !"), edQuantidade);
    if (aItem.ValorUnitario <= 0 || aItem.ValorUnitario > 99999999)
        recusa(kAlerta, QStringLiteral("Valor unitário inválido !"), edValor);
    // An empty answer means the stock allows the quantity. The check needs the code of the loaded
    // product, so it is skipped when m_item is empty.
    const QString estoque = m_item ? TVendaEntrada::doVerificaEstoque(m_item->Produto.Codigo, aItem.Quantidade) : QString();
    if (!estoque.isEmpty()) recusa(QStringLiteral("** ALERTA **"), estoque, edQuantidade);
    TOpcoesLancamento op;
    op.AtualizaTotalVenda = false;  // stored right after, with the screen's refresh
    op.BloqueiaSemEstoque = TdmDisponibilidadeEstoque::IsBloqueiaEstoqueNegativo();
    TLancamentoVenda::doAdicionaItemVenda(m_venda.IdVenda(), aItem, op);
    b_flag_busca_valida = false;
}

// ---- commands ----

void TfrmPDVNovo::doAberturaVenda() {
    if (m_venda.IsAberta()) {
        TDialog::Danger(kAlerta, QStringLiteral("Venda já encontra-se aberta !"));
        return;
    }
    NovoRegistro();
    focaCodigo(true);
}

void TfrmPDVNovo::doPesquisarItem() {
    focaCodigo(false);
    ui::frmFundo().show();
    // Lives until entraCodigo below has returned, so the dark background also stays behind a price
    // choice. It hides the background and forgets the typed letters even when an exception leaves
    // the function.
    struct Limpa {
        TfrmPDVNovo* f;
        ~Limpa() {
            ui::frmFundo().hide();
            f->fTextoDigitado.clear();
        }
    } limpa{this};
    QString codigo;
    {
        TfrmPesquisaProduto d(this);
        // The keys typed while the search was being made wait in the queue, addressed to this
        // screen, which the search would block once shown: they join the first letter.
        {
            // While this flag is set, eventFilter appends printable keys to fTextoDigitado instead
            // of starting another search. Typing "caf" quickly opens the search with "c", and the
            // queued "a" and "f" are added during processEvents. The rollback restores the flag on
            // an exception as well.
            const QScopedValueRollback<bool> abrindo(m_abrindoPesquisa, true);
            QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        }
        // Copied after the queue has been processed; earlier, it would miss the letters that came
        // in meanwhile.
        d.fTextoDigitado = fTextoDigitado;
        const ui::TTeclasParaJanela teclas(&d, d.edtPesquisa);
        if (d.exec() != QDialog::Accepted) return;
        codigo = d.Campo(QStringLiteral("mat_004")).toString();
    }
    edCodProduto->setText(codigo);
    entraCodigo();
}

void TfrmPDVNovo::doConsultarProduto() {
    ui::frmFundo().show();
    struct Esconde {
        ~Esconde() { ui::frmFundo().hide(); }
    } esconde;
    TfrmPesquisaProduto d(this);
    // The same search window serves for looking up alone: the confirm button is hidden and the
    // result is not read.
    d.btnConfirma->hide();
    d.exec();
    focaCodigo(false);
}

bool TfrmPDVNovo::semItens() {
    // Counts active lines, so a sale whose lines were all cancelled is treated as empty, as is
    // having no sale open. True means the message has been shown and the caller must stop.
    if (m_venda.IsAberta() && m_venda.QuantidadeItensAtivos() > 0) return false;
    TDialog::Danger(kAlerta, kSemItens);
    return true;
}

int TfrmPDVNovo::usuarioConfirmado(bool exige) { return UsuarioConfirmado(exige, kPermissaoCancelamento); }

void TfrmPDVNovo::doCancelaItem() {
    if (semItens()) return;
    const int usuario = usuarioConfirmado(bExigeSenhaCancelamentoItem);
    {
        TfrmControleMesaItensAcoes f(this, m_venda.IdVenda(), usuario, 3, false);
        f.exec();
    }
    // The dialog is given the sale's id and not this screen's data, so totals and grid are
    // refreshed afterwards whether or not something was cancelled.
    AtualizaTotalVenda();
    fechaProduto();
    focaCodigo(false);
}

void TfrmPDVNovo::doCancelaItemGrade(int aItem, const QString& aProduto) {
    // Returns the focus to the code box on each exit, including a declined question and an abort.
    struct Foco {
        TfrmPDVNovo* f;
        ~Foco() { f->focaCodigo(false); }
    } foco{this};
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                QStringLiteral("Deseja cancelar o item ") + aProduto + QStringLiteral(" ?")) !=
        Dialog::Sistema::mrYes)
        return;
    const int usuario = usuarioConfirmado(bExigeSenhaCancelamentoVenda);
    doCancelaItemVenda(m_venda.IdVenda(), aItem, usuario, 0);
    AtualizaTotalVenda();
    fechaProduto();
}

void TfrmPDVNovo::doDescontoItem() {
    if (semItens()) return;
    // The PDV's own switch refuses before anyone is asked for a password.
    if (!bPermiteDescontoItem) {
        TDialog::Danger(kAlerta, QStringLiteral("Ação não permitida !"));
        return;
    }
    bool autorizado = false;
    int quem = 0;
    // When the system asks for a password, the user who authorises the discount is handed to the
    // dialog in FIdUsuarioDesconto. Otherwise it gets 0 and no authorisation, while the session's
    // user is passed in both cases.
    if (TdmDescontoVenda::IsSolicitaSenhaDescontoGeral()) {
        if (!TServicosMenu::IsPossuiPermissao(QStringLiteral("b_permite_desconto"),
                                              QStringLiteral("Para desconto é necessário\r\nUSUÁRIO e SENHA !"), quem))
            return;
        autorizado = true;
    }
    {
        TfrmControleMesaItensAcoes f(this, m_venda.IdVenda(), DadosSessao().iUsuario, 2, false);
        f.FIsDescontoAutorizado = autorizado;
        f.FIdUsuarioDesconto = autorizado ? quem : 0;
        f.exec();
    }
    AtualizaTotalVenda();
    focaCodigo(false);
}

void TfrmPDVNovo::doAbreBuscaCliente() {
    if (!m_venda.IsAberta()) return;
    // The data is read before the dialog because doGravaCliente also takes the identification,
    // which this dialog does not return and which has to be written back unchanged.
    const auto dados = m_venda.doDadosVenda();
    int tag = 0, cliente = 0;
    QString cpf;
    {
        TfrmPDVCliente f(this, dados.IdCliente, dados.Cpf);
        f.exec();
        tag = f.Tag();
        cliente = f.id_cliente();
        cpf = f.cpf();
    }
    // Tag 1 marks a confirmed dialog; with another value the customer and CPF stay as stored.
    if (tag == 1) m_venda.doGravaCliente(cliente, dados.Identificacao, cpf);
    doCarregaItens();
    focaCodigo(false);
}

void TfrmPDVNovo::doAbreDevolucao() {
    if (!AbreDevolucao) return;
    const TRetornoDevolucaoPDV r = AbreDevolucao(this);
    if (r.concluida) {
        // Aplica receives the customer, the credit and the flag by reference and may change them.
        // The old customer is kept for comparison, so the sale is written just when one is open
        // and its customer really changed.
        int cliente = m_venda.IsAberta() ? m_venda.doDadosVenda().IdCliente : 0;
        const int antes = cliente;
        r.Aplica(valor_ultima_devolucao, possui_devolucao_pdv, cliente, m_venda.IsAberta());
        // Kept so that NovoRegistro can give this customer to the next sale when the return is
        // made with none open.
        id_cliente_devolucao = r.id_cliente_devolucao;
        if (m_venda.IsAberta() && cliente != antes) {
            const auto d = m_venda.doDadosVenda();
            m_venda.doGravaCliente(cliente, d.Identificacao, d.Cpf);
        }
    }
    doCarregaItens();
    focaCodigo(false);
}

void TfrmPDVNovo::doFecharVenda() {
    if (!m_venda.IsAberta()) return;
    if (!DocumentoValidoTela(edtCpf->text())) {
        TDialog::Danger(kAlerta, QString::fromUtf8(TextoCpfInvalido));
        edtCpf->setFocus();
        return;
    }
    const auto d = m_venda.doDadosVenda();
    // The CPF in the box may not have reached the sale yet. It is stored before the checkout,
    // which is given just the sale's id and the return's values.
    m_venda.doGravaCliente(d.IdCliente, d.Identificacao, edtCpf->text().trimmed());
    const int tag = TTelasVenda::Fechamento(this, m_venda.IdVenda(), possui_devolucao_pdv, valor_ultima_devolucao, false);
    // Unless the checkout answers 1, the sale stays on the screen with its lines and the return's
    // credit, and can be closed again later.
    if (tag == 1) fechaVenda();
    doAtualizarStatusVendaPausada();
    doCarregaItens();
    focaCodigo(true);
}

void TfrmPDVNovo::doCancelarVenda() {
    // Cleared first because reject() reads it after this call, and a value left from an earlier
    // cancellation would let the window close.
    b_flag_venda_cancelada = false;
    struct Fim {
        TfrmPDVNovo* f;
        ~Fim() {
            f->doAtualizarStatusVendaPausada();
            f->doCarregaItens();
            f->focaCodigo(true);
        }
    } fim{this};
    bool tentou = false;
    // The password is asked for when the setting demands it or when the user has no cancellation
    // right of their own.
    b_flag_venda_cancelada = CancelaVendaTela(m_venda, bExigeSenhaCancelamentoVenda || !DadosSessao().bCancelamentoPDV,
                                              kPermissaoCancelamento, &tentou);
    // A refused cancellation leaves the row open in the database: the next opening takes it up.
    if (b_flag_venda_cancelada || tentou) fechaVenda();
}

void TfrmPDVNovo::doAbreGaveta() {
    if (bUtilizaGaveta) TTelasVenda::AbreTela(QStringLiteral("AbrirGaveta"), this, {});
}

void TfrmPDVNovo::doGravarParcial() {
    struct Foco {
        TfrmPDVNovo* f;
        ~Foco() { f->focaCodigo(false); }
    } foco{this};
    // False leaves the sale on the screen untouched; it is let go of only after the pause has
    // succeeded.
    if (!PausaVenda(this, m_venda)) return;
    fechaVenda();
    doAtualizarStatusVendaPausada();
}

void TfrmPDVNovo::doCarregarVenda() {
    // The repaint happens in this destructor, after doCarregaVenda at the end of the function, so
    // the loaded sale appears without a further call.
    struct Fim {
        TfrmPDVNovo* f;
        ~Fim() {
            f->doAtualizarStatusVendaPausada();
            f->doCarregaItens();
            f->focaCodigo(false);
        }
    } fim{this};
    // Loading would replace the sale in m_venda, so an open sale, or rows still in the grid, stops
    // it.
    if (m_venda.IsAberta() || grdItens->rowCount() > 0) {
        TDialog::Danger(QStringLiteral("AVISO"), QStringLiteral("Já existe uma venda em andamento !"));
        return;
    }
    if (!TdmConsultasVenda::IsExisteVendaPausada(QStringLiteral("P"))) {
        TDialog::Danger(QStringLiteral("AVISO"), QStringLiteral("Não existem vendas pausadas !"));
        return;
    }
    int venda = 0;
    {
        TfrmVendasPausadas f(this);
        f.fCanalVenda = QStringLiteral("P");
        if (f.exec() == QDialog::Accepted) venda = f.ven_001();
    }
    if (venda > 0) m_venda.doCarregaVenda(venda);
}

// ---- keys ----

bool TfrmPDVNovo::eventFilter(QObject* o, QEvent* e) {
    // The screen's keys come first: before the boxes' own (Ctrl+A, Ctrl+D ...) and before the
    // main window's shortcuts, which would make the same key ambiguous.
    if (TeclaDeAcao(this, e)) return true;
    if (o == lblVendaPausada && e->type() == QEvent::MouseButtonRelease) {
        actCarregarVenda->trigger();
        return true;
    }
    // While the window closes the focus leaves the box too, and checking the CPF then would hold
    // up a cashier who is already going.
    if (o == edtCpf && !m_fechando) ConfereCpfAoSair(edtCpf, e);
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == edCodProduto) {
        // Shift is not excluded, so capital letters start the search as well.
        const bool semModificador = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Must come before the test for a letter below, which would overwrite the collected text
        // and start a second search.
        if (m_abrindoPesquisa && semModificador && !k->text().isEmpty() && k->text().at(0).isPrint()) {
            fTextoDigitado += k->text();
            return true;
        }
        // The letter goes to the search instead of the box. With the setting on, letters stay in
        // the code box and are looked up on Enter.
        if (semModificador && !fNaoAbrirTelaPesquisa && letra(k->text())) {
            fTextoDigitado = k->text();
            acPesquisarItem->trigger();
            return true;
        }
        if (enter) {
            executa([this] { entraCodigo(); });
            return true;
        }
        return false;
    }
    if (o == edValor && enter) {
        executa([this] {
            if (m_item) {
                const auto v = lerDecimal(edValor->text());
                // Text that is not a number becomes 0, which InsereVendaItem refuses with a
                // message, so a bad price cannot fall back to the earlier one.
                m_item->ValorUnit = v.value_or(0);
            }
            if (edQuantidade->isEnabled()) {
                edQuantidade->setFocus();
                edQuantidade->selectAll();
                return;
            }
            if (m_item) insereCarregado(m_item->Quantidade);
            focaCodigo(false);
        });
        return true;
    }
    if (o == edQuantidade && enter) {
        executa([this] {
            if (m_item && m_venda.IsAberta()) insereCarregado(lerDecimal(edQuantidade->text()).value_or(0));
            // Reached when the line was stored or there was nothing to store. A refusal throws
            // before this, leaving the focus in the box that recusa chose.
            focaCodigo(false);
        });
        return true;
    }
    if (o == edtCpf && enter) {
        focaCodigo(false);
        return true;
    }
    return false;
}

void TfrmPDVNovo::reject() {
    // The window closes only if this block runs to its end: an EAbort on the way skips
    // QDialog::reject and the screen stays open.
    executa([this] {
        if (m_venda.IsAberta()) {
            // A sale without lines is removed without a question, so opening and leaving the
            // screen leaves no empty sale behind.
            if (!m_venda.PossuiLinhas()) {
                m_venda.doExcluiSeVazia();
            } else {
                if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                            QStringLiteral("A venda atual está em aberto, gostaria de cancelar ?")) !=
                    Dialog::Sistema::mrYes)
                    throw EAbort();
                // The id is taken now because doCancelarVenda lets go of the sale even when an
                // attempted cancellation was refused. It is then used to load the sale again and
                // keep the screen on it.
                const int venda = m_venda.IdVenda();
                doCancelarVenda();
                if (!b_flag_venda_cancelada) {
                    m_venda.doCarregaVenda(venda);
                    doCarregaItens();
                    throw EAbort();
                }
            }
        }
        // Set before the sale and the window are closed, because the focus changes they cause must
        // not start the CPF check.
        m_fechando = true;
        m_pisca->stop();
        fechaVenda();
        QDialog::reject();
        // Emitted after QDialog::reject, so a listener finds the dialog already finished and the
        // sale released.
        Q_EMIT Fechada();
    });
}

}  // namespace zunfo::vendas
