/*
 * Sells at the counter by touch: category tiles fill m_produtos, a product tile or a typed code
 * picks the entry at m_prodAtual, and the boxes and keypad edit that entry until it becomes a line
 * of m_venda. The entry in m_produtos holds the values; the quantity and price boxes mirror it.
 * Button and key commands go through executa, so a step deep inside can stop a command by throwing
 * EAbort. A typed line runs adicionaProduto, gravaLinha, doReabreProdutos and doCarregaItens in
 * that order, which resets the quantities and redraws the sale from m_venda. Leaving works through
 * btnSair, whose m_saindo flag closeEvent demands.
 */
#include "sales/forms/uVendaBalcaoTouch.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uCancelaVenda.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uPaths.h"
#include "core/uPrecos.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "fiscal/base/uDFeUtil.h"
#include "sales/forms/Venda.ConsultaProduto.h"
#include "sales/forms/uControleMesaItensAcoes.h"
#include "sales/forms/uFormsVenda.h"
#include "sales/forms/uPDVCliente.h"
#include "sales/forms/uVendaBalcao.h"
#include "sales/forms/uVendaSelecaoPreco.h"
#include "sales/forms/uVendaSelecaoTamanho.h"
#include "sales/uBalancaVenda.h"
#include "sales/uTeclasTouch.h"
#include "sales/uTelasVenda.h"
#include "ui/Sistema.FundoEscuro.h"
#include "ui/uCorTexto.h"
#include "ui/uTecladoTouch.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;

namespace {

const QString kAtencao = QStringLiteral("** ATENÇÃO **");
const QString kSemItens = QStringLiteral("Esta venda não possui itens!");
const QString kNavy = QStringLiteral("#000080");
const QString kBranco = QStringLiteral("#ffffff");
constexpr int kCasasQtde = 3;
constexpr int kCasasValor = 2;

// Shared look of the entry boxes, right-aligned for figures; montaEsquerda turns the code box back
// to left alignment.
QLineEdit* caixaTouch(QWidget* parent, const char* nome) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMinimumHeight(48);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = e->font();
    f.setPointSize(16);
    f.setBold(true);
    e->setFont(f);
    return e;
}

QPushButton* tecla(QWidget* parent, const QString& nome, const QString& texto, int largura = 48) {
    QPushButton* b = BotaoVenda(parent, nome, texto);
    b->setMinimumWidth(largura);
    // The key must not take the focus when touched: teclaNumerica and limpar decide which box they
    // act on by asking which one has the focus, and a key that took it would leave them without an
    // answer.
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}

QToolButton* tile(QWidget* parent, const QString& nome) {
    auto* t = new QToolButton(parent);
    t->setObjectName(nome);
    // As with the keys, a touch on a tile leaves the focus alone; toqueProduto moves it to the
    // quantity box itself when a quantity can be typed.
    t->setFocusPolicy(Qt::NoFocus);
    t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    t->setMinimumSize(48, 48);
    t->setIconSize(QSize(40, 40));
    return t;
}

// The caption colour of a tile's fill: white, or navy where white would not read (and on no fill).
QString corSobre(const QColor& fundo) {
    // An invalid colour stands for no fill and gets navy without asking CorTextoLegivel.
    return fundo.isValid() ? ui::CorTextoLegivel(fundo, QColor(kBranco), QColor(kNavy)).name() : kNavy;
}

// A tile's fill and caption; the properties let tests and styles read what is shown.
void pintaTile(QToolButton* t, const QColor& fundo, const QString& corTexto, bool negrito) {
    // An invalid colour is recorded as an empty corFundo, while the style sheet receives
    // transparent in its place.
    const QString f = fundo.isValid() ? fundo.name() : QString();
    t->setProperty("corFundo", f);
    t->setProperty("corTexto", corTexto);
    t->setProperty("negrito", negrito);
    t->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid #7A8DA6; "
                                    "border-radius: 8px; font-size: 11pt; font-weight: %3; padding: 2px; }")
                         .arg(f.isEmpty() ? QStringLiteral("transparent") : f, corTexto,
                              negrito ? QStringLiteral("bold") : QStringLiteral("normal")));
}

// A tile's caption broken into lines at spaces so that each fits the tile's width.
QString quebraLinhas(const QString& texto, const QToolButton* t) {
    const QFontMetrics fm(t->font());
    // Leaves 12 pixels for border and padding but never goes below 60: a tile 100 wide breaks at
    // 88, one 50 wide at 60 rather than 38. The floor matters when tiles are painted before the
    // layout has given them a size.
    const int largura = std::max(60, t->width() - 12);
    QStringList linhas;
    QString atual;
    for (const QString& palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString tentativa = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
        // The test for an empty line keeps a word wider than the tile whole on a line of its own;
        // without it an empty line would be added before such a word.
        if (!atual.isEmpty() && fm.horizontalAdvance(tentativa) > largura) {
            linhas << atual;
            atual = palavra;
        } else {
            atual = tentativa;
        }
    }
    if (!atual.isEmpty()) linhas << atual;
    return linhas.join(QLatin1Char('\n'));
}

// Turns a registered image name into a path that exists, or returns an empty string, which
// mostraCategorias takes as a tile with text only.
QString caminhoImagem(const QString& arquivo) {
    if (arquivo.trimmed().isEmpty()) return {};
    QString a = arquivo.trimmed();
    // Backslashes become forward slashes first, because the absolute-path test and the file name
    // cut below work on Qt's separator.
    a.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QFileInfo(a).isAbsolute()) return QFile::exists(a) ? a : QString();
    // The category icons the registration offers live in Imagens/categoria.
    for (const QString& c : {Paths::InProgramFolder(a), Paths::InProgramFolder(QStringLiteral("Imagens/") + a),
                             Paths::InProgramFolder(QStringLiteral("Imagens/categoria/") + QFileInfo(a).fileName())})
        if (QFile::exists(c)) return c;
    return {};
}

// Where a grid starts so that the current tile is on screen.
int inicioPagina(int atual, int porPagina) { return atual <= 0 || porPagina <= 0 ? 0 : (atual / porPagina) * porPagina; }

}  // namespace

// The order counts: access and cash shift are checked before anything is built, switches and grid
// sizes are read before montaTela because montaTiles needs them, and the visibility and enabling
// calls come after montaTela because it creates the widgets they touch.
TfrmVendaBalcaoTouch::TfrmVendaBalcaoTouch(QWidget* sender) : QDialog(sender), m_venda(EstacaoBalcao()) {
    setObjectName(QStringLiteral("frmVendaBalcaoTouch"));
    TServicosMenu::VerificaPermissaoAcesso(DadosSessao().bAcessoVendaBalcao);
    TServicosMenu::VerificaCaixaAberto();
    CarregaParametrosConfig();
    m_venda = TVendaEntrada(EstacaoBalcao());
    m_etiqueta = TConfigEtiquetaBalanca::LerConfig();
    auto inteiro = [](const char* chave) {
        // At least 1, whatever the INI holds, so that each grid keeps a tile; a stored 0 or -2
        // becomes 1, and 3 is the value passed as the default.
        return std::max(1, TConfigIni::LeInteger(QStringLiteral("BALCAO"), QString::fromLatin1(chave), 3));
    };
    iLinhasCategorias = inteiro("LINHAS_CATEGORIAS");
    iColunasCategorias = inteiro("COLUNAS_CATEGORIAS");
    iLinhasProdutos = inteiro("LINHAS_PRODUTOS");
    iColunasProdutos = inteiro("COLUNAS_PRODUTOS");
    montaTela();
    // Comes before doCarregaItens at the end, which lists the lines of whatever sale is current by
    // then.
    m_venda.doCarregaVendaAberta();
    // The price can be typed only when both the counter switch and the user's own right allow it.
    // Other methods test isEnabled before giving this box the focus.
    edValor->setEnabled(bAlteraValorUnitarioItem && DadosSessao().bAlteracaoPrecoUVenda);
    if (bModoTouch) doAbreCategorias();
    lblCodProduto->setVisible(bExibeBuscaCodProduto);
    edCodProduto->setVisible(bExibeBuscaCodProduto);
    btnBuscaProduto->setVisible(bExibeBuscaCodProduto);
    lblObservacao->setVisible(!bOcultaObsTeclado);
    edObservacao->setVisible(!bOcultaObsTeclado);
    kbTeclado->setVisible(!bOcultaObsTeclado);
    PreparaTelaBalcao(this, bUtilizaBalanca, btnFilaImpressao, LePeso);
    setMinimumSize(1010, 500);
    doCarregaItens();
}

TfrmVendaBalcaoTouch::~TfrmVendaBalcaoTouch() = default;

void TfrmVendaBalcaoTouch::CarregaParametrosConfig() {
    auto b = [](const char* nome) { return TServicosMenu::LerBoolean(QString::fromLatin1(nome), false); };
    // With this off the constructor does not load the categories, so the category tiles stay blank
    // and disabled and products arrive through the code box or the search.
    bModoTouch = b("CKBALCAOMODOTOUCH");
    bExibeBuscaCodProduto = b("CKEXIBECODPRODUTOBALCAOTOUCH");
    bOcultaObsTeclado = b("CKOCULTAOBSTECLADOBALCAOTOUCH");
    bExigeSenhaCancelamentoVenda = b("CKEXIGIRSENHACANCELAMENTOVENDABALCAO");
    bAlteraValorUnitarioItem = b("CKALTERARVALORUNITARIOBALCAO");
    bUtilizaPrecoPrazo = b("CKUTILIZAPRECOAPRAZOBALCAO");
    bUtilizaGaveta = b("CKUTILIZAGAVETA");
    bUtilizaBalanca = b("CKUTILIZABALANCA");
    iTimeOutBalanca = TServicosMenu::LerInteger(QStringLiteral("EDBALANCATIMEOUT"), 0);
}

// Slots and filtered keys call commands through here because Qt does not support exceptions
// leaving an event handler. EAbort therefore serves as a plain "stop now" for the methods below.
void TfrmVendaBalcaoTouch::executa(const std::function<void()>& f) { ExecutaBalcao(f); }

// ---- layout ----

void TfrmVendaBalcaoTouch::montaTela() {
    // Builds one command: the shortcut and any button connected to the action's trigger then run
    // the same method under executa.
    auto acao = [this](const char* nome, const QKeySequence& k, void (TfrmVendaBalcaoTouch::*f)()) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(k);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, f] { executa([this, f] { (this->*f)(); }); });
        // The action sits in no menu or toolbar, so it has to be added to the dialog itself for
        // its shortcut to be active.
        addAction(a);
        return a;
    };
    // The actions must exist before montaEsquerda and montaDireita run, since both connect buttons
    // to these pointers.
    acFinalizar = acao("acFinalizar", QKeySequence(Qt::Key_F6), &TfrmVendaBalcaoTouch::fechaVenda);
    acCancelar = acao("acCancelar", QKeySequence(Qt::Key_F8), &TfrmVendaBalcaoTouch::cancelaVenda);
    acPesquisarItem = acao("acPesquisarItem", QKeySequence(Qt::Key_F2), &TfrmVendaBalcaoTouch::doPesquisarItem);
    acOpcionais = acao("acOpcionais", QKeySequence(Qt::CTRL | Qt::Key_O), &TfrmVendaBalcaoTouch::doOpcionais);
    actGravarParcial = acao("actGravarParcial", QKeySequence(Qt::CTRL | Qt::Key_P), &TfrmVendaBalcaoTouch::doGravarParcial);
    actCarregarVenda = acao("actCarregarVenda", QKeySequence(Qt::CTRL | Qt::Key_A), &TfrmVendaBalcaoTouch::doCarregarVenda);
    acAbreGaveta = acao("acAbreGaveta", QKeySequence(Qt::CTRL | Qt::Key_G), &TfrmVendaBalcaoTouch::doAbreGaveta);

    setStyleSheet(QStringLiteral("#frmVendaBalcaoTouch { background: #EEF2F7; }"));
    auto* raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(6);
    raiz->addWidget(montaEsquerda(), 55);
    raiz->addWidget(montaDireita(), 45);
    montaMenuGrade();
    // Comes after both halves of the screen: it paints the tiles, and mostraProdutos ends by
    // filling edQuantidade and edValor, which montaDireita creates.
    montaTiles();

    // The dialog also filters its own events, so an action key reaches TeclaDeAcao even when it is
    // sent to the dialog and not to one of these boxes.
    for (QWidget* w : std::initializer_list<QWidget*>{edCodProduto, edQuantidade, edValor, edObservacao, grdItens,
                                                      pnlCategorias, pnlProdutos, static_cast<QWidget*>(this)})
        w->installEventFilter(this);
    // Created but not started here; doAtualizarStatusVendaPausada hands it to
    // AtualizaAvisoPausada, and closeEvent stops it.
    m_pisca = new QTimer(this);
    m_pisca->setObjectName(QStringLiteral("tmrVendaPausada"));
    m_pisca->setInterval(IntervaloPisca);
    connect(m_pisca, &QTimer::timeout, this, &TfrmVendaBalcaoTouch::doPiscaAviso);
    resize(1024, 740);
}

QWidget* TfrmVendaBalcaoTouch::montaEsquerda() {
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    // Lays out a tile area with its up and down keys. The pointer parameters are references to the
    // class's members, so one call creates the widgets and fills in the members at the same time.
    auto paginacao = [&](QWidget*& grade, QPushButton*& antes, QPushButton*& depois, const char* nome, const char* a,
                         const char* d, QGridLayout*& lay) {
        auto* h = new QHBoxLayout;
        grade = new QWidget(w);
        grade->setObjectName(QString::fromLatin1(nome));
        lay = new QGridLayout(grade);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(4);
        h->addWidget(grade, 1);
        auto* col = new QVBoxLayout;
        antes = tecla(w, QString::fromLatin1(a), QStringLiteral("▲"), 56);
        depois = tecla(w, QString::fromLatin1(d), QStringLiteral("▼"), 56);
        antes->setMaximumWidth(64);
        depois->setMaximumWidth(64);
        col->addWidget(antes);
        col->addWidget(depois);
        h->addLayout(col);
        return h;
    };
    v->addLayout(paginacao(pnlCategorias, btnCategoriaAnterior, btnCategoriaProxima, "pnlCategorias",
                           "btnCategoriaAnterior", "btnCategoriaProxima", m_gradeCategorias),
                 4);
    lblTotalProdutos = new QLabel(w);
    lblTotalProdutos->setObjectName(QStringLiteral("lblTotalProdutos"));
    lblTotalProdutos->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: bold; color: #1f3a60;"));
    v->addWidget(lblTotalProdutos);
    v->addLayout(paginacao(pnlProdutos, btnProdutoAnterior, btnProdutoProximo, "pnlProdutos", "btnProdutoAnterior",
                           "btnProdutoProximo", m_gradeProdutos),
                 6);
    // Moves the selection and not the page: the page start is worked out from the current index,
    // so the grid follows. The clamp stops at the ends; with 20 products and a step of 9, going
    // down from 18 gives 19 and not 27.
    auto passo = [this](bool categoria, int sinal) {
        executa([this, categoria, sinal] {
            if (categoria) {
                // An empty list must leave here, because std::clamp with an upper bound of -1
                // under a lower bound of 0 is undefined.
                if (m_categorias.empty()) return;
                // A new category also means a new product list, hence the full selection; a move
                // among products only repaints.
                doSelecionaCategoria(std::clamp(m_catAtual + sinal * PassoPaginacao(), 0, int(m_categorias.size()) - 1));
            } else {
                if (m_produtos.empty()) return;
                m_prodAtual = std::clamp(m_prodAtual + sinal * PassoPaginacao(), 0, int(m_produtos.size()) - 1);
                mostraProdutos();
            }
        });
    };
    connect(btnCategoriaAnterior, &QPushButton::clicked, this, [passo] { passo(true, -1); });
    connect(btnCategoriaProxima, &QPushButton::clicked, this, [passo] { passo(true, 1); });
    connect(btnProdutoAnterior, &QPushButton::clicked, this, [passo] { passo(false, -1); });
    connect(btnProdutoProximo, &QPushButton::clicked, this, [passo] { passo(false, 1); });

    // The code box and the strip of small commands.
    auto* codigo = new QHBoxLayout;
    lblCodProduto = new QLabel(QStringLiteral("CÓD. PRODUTO"), w);
    lblCodProduto->setObjectName(QStringLiteral("lblCodProduto"));
    edCodProduto = caixaTouch(w, "edCodProduto");
    edCodProduto->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    btnBuscaProduto = tecla(w, QStringLiteral("btnBuscaProduto"), QStringLiteral("BUSCAR"), 64);
    btnBuscaProduto->setMaximumWidth(80);
    connect(btnBuscaProduto, &QPushButton::clicked, acPesquisarItem, &QAction::trigger);
    codigo->addWidget(lblCodProduto);
    codigo->addWidget(edCodProduto, 1);
    codigo->addWidget(btnBuscaProduto);
    v->addLayout(codigo);
    auto* faixa = new QHBoxLayout;
    faixa->setSpacing(4);
    auto pequeno = [&](const char* nome, const QString& texto) {
        QPushButton* b = tecla(w, QString::fromLatin1(nome), texto, 60);
        b->setStyleSheet(b->styleSheet() + QStringLiteral(" QPushButton { font-size: 8pt; padding: 2px; }"));
        faixa->addWidget(b);
        return b;
    };
    btnAjustarGrade = pequeno("btnAjustarGrade", QStringLiteral("AJUSTAR\nGRADE"));
    btnInformarCliente = pequeno("btnInformarCliente", QStringLiteral("INFORMAR\nCLIENTE"));
    btnGravarParcial = pequeno("btnGravarParcial", QStringLiteral("GRAVAR\nPACIAL"));
    btnCarregarVenda = pequeno("btnCarregarVenda", QStringLiteral("CARREGAR\nVENDA"));
    btnFilaImpressao = pequeno("btnFilaImpressao", QStringLiteral("FILA DE\nIMPRESSÃO"));
    // Opens the grid-size menu at the lower left corner of its button, the same menu a right click
    // shows.
    connect(btnAjustarGrade, &QPushButton::clicked, this,
            [this] { pmGrade->exec(btnAjustarGrade->mapToGlobal(QPoint(0, btnAjustarGrade->height()))); });
    connect(btnInformarCliente, &QPushButton::clicked, this, [this] { executa([this] { abreCliente(); }); });
    connect(btnGravarParcial, &QPushButton::clicked, actGravarParcial, &QAction::trigger);
    connect(btnCarregarVenda, &QPushButton::clicked, actCarregarVenda, &QAction::trigger);
    connect(btnFilaImpressao, &QPushButton::clicked, this, [this] {
        executa([this] { TTelasVenda::AbreTela(QStringLiteral("TfrmGerenciarImpressoesErro"), this, {}); });
    });
    v->addLayout(faixa);

    auto* botoes = new QHBoxLayout;
    btnSair = tecla(w, QStringLiteral("btnSair"), QStringLiteral("Sair"), 80);
    btOpcionais = tecla(w, QStringLiteral("btOpcionais"), QStringLiteral("OPCIONAIS"), 80);
    btInserirItem = tecla(w, QStringLiteral("btInserirItem"), QStringLiteral("BUSCAR\nPRODUTO"), 80);
    btnAdicionarProduto = tecla(w, QStringLiteral("btnAdicionarProduto"), QStringLiteral("Adicionar Produto"), 140);
    btnAdicionarProduto->setStyleSheet(QStringLiteral(
        "QPushButton { background: #2E7D32; color: white; border-radius: 8px; font-size: 13pt; font-weight: bold; }"
        " QPushButton:pressed { background: #1B5E20; } QPushButton:disabled { background: #9E9E9E; }"));
    for (QPushButton* b : {btnSair, btOpcionais, btInserirItem, btnAdicionarProduto}) {
        b->setMinimumHeight(56);
        botoes->addWidget(b, b == btnAdicionarProduto ? 2 : 1);
    }
    connect(btnSair, &QPushButton::clicked, this, [this] {
        // closeEvent refuses to close unless this flag is set. close() delivers that event before
        // it returns, so the flag can be dropped straight after, and a refused exit leaves the
        // screen protected again.
        m_saindo = true;
        close();
        m_saindo = false;
    });
    connect(btOpcionais, &QPushButton::clicked, acOpcionais, &QAction::trigger);
    connect(btInserirItem, &QPushButton::clicked, acPesquisarItem, &QAction::trigger);
    connect(btnAdicionarProduto, &QPushButton::clicked, this, [this] { executa([this] { adicionaProduto(); }); });
    v->addLayout(botoes);
    return w;
}

QWidget* TfrmVendaBalcaoTouch::montaDireita() {
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto* topo = new QHBoxLayout;
    lblVendaPausada = new QLabel(w);
    lblVendaPausada->setObjectName(QStringLiteral("lblVendaPausada"));
    lblVendaPausada->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: bold; color: #c62828;"));
    // A label has no clicked signal, so eventFilter turns a release of the mouse on the notice
    // into actCarregarVenda.
    lblVendaPausada->installEventFilter(this);
    lblNroVenda = new QLabel(w);
    lblNroVenda->setObjectName(QStringLiteral("lblNroVenda"));
    lblNroVenda->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: bold; color: #1f3a60;"));
    topo->addWidget(lblNroVenda);
    topo->addStretch(1);
    topo->addWidget(lblVendaPausada);
    v->addLayout(topo);
    lblTotal = new QLabel(QStringLiteral("0,00"), w);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal->setMinimumHeight(46);
    lblTotal->setStyleSheet(QStringLiteral("font-size: 24pt; font-weight: bold; color: #1b5e20; background: #f1f8e9; "
                                           "border: 1px solid #aed581; padding: 2px 8px;"));
    v->addWidget(lblTotal);
    auto* fim = new QHBoxLayout;
    btnFinalizar = tecla(w, QStringLiteral("btnFinalizar"), QStringLiteral("FINALIZAR"), 120);
    btnCancelar = tecla(w, QStringLiteral("btnCancelar"), QStringLiteral("CANCELAR"), 120);
    btnFinalizar->setStyleSheet(QStringLiteral("QPushButton { background: #1565C0; color: white; border-radius: 8px; "
                                               "font-size: 14pt; font-weight: bold; } QPushButton:pressed { background: #0D47A1; }"));
    btnCancelar->setStyleSheet(QStringLiteral("QPushButton { background: #C62828; color: white; border-radius: 8px; "
                                              "font-size: 14pt; font-weight: bold; } QPushButton:pressed { background: #8E0000; }"));
    for (QPushButton* b : {btnFinalizar, btnCancelar}) {
        b->setMinimumHeight(48);
        fim->addWidget(b);
    }
    connect(btnFinalizar, &QPushButton::clicked, acFinalizar, &QAction::trigger);
    connect(btnCancelar, &QPushButton::clicked, acCancelar, &QAction::trigger);
    v->addLayout(fim);

    // Quantity and price on the left, the numeric keypad on the right.
    auto* entrada = new QHBoxLayout;
    auto* caixas = new QVBoxLayout;
    caixas->setSpacing(2);
    caixas->addWidget(new QLabel(QStringLiteral("Quantidade"), w));
    auto* qtde = new QHBoxLayout;
    btnMenos = tecla(w, QStringLiteral("btnMenos"), QStringLiteral("-"), 48);
    edQuantidade = caixaTouch(w, "edQuantidade");
    btnMais = tecla(w, QStringLiteral("btnMais"), QStringLiteral("+"), 48);
    btnMenos->setMaximumWidth(52);
    btnMais->setMaximumWidth(52);
    qtde->addWidget(btnMenos);
    qtde->addWidget(edQuantidade, 1);
    qtde->addWidget(btnMais);
    caixas->addLayout(qtde);
    caixas->addWidget(new QLabel(QStringLiteral("Valor Unitário"), w));
    edValor = caixaTouch(w, "edValor");
    caixas->addWidget(edValor);
    caixas->addStretch(1);
    entrada->addLayout(caixas, 5);
    auto* teclado = new QGridLayout;
    teclado->setSpacing(3);
    // Listed in reading order for a grid of three columns: index 10, the "0", lands at row 10 / 3
    // = 3 and column 10 % 3 = 1.
    const QStringList teclas = {"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "LIMPAR"};
    for (int i = 0; i < teclas.size(); ++i) {
        const QString t = teclas[i];
        const QString nome = t == QLatin1String(",")        ? QStringLiteral("btnTeclaVirgula")
                             : t == QLatin1String("LIMPAR") ? QStringLiteral("btnLimpar")
                                                            : QStringLiteral("btnTecla") + t;
        QPushButton* b = tecla(w, nome, t, 48);
        if (t == QLatin1String("LIMPAR")) {
            btnLimpar = b;
            b->setStyleSheet(b->styleSheet() + QStringLiteral(" QPushButton { font-size: 8pt; padding: 2px; }"));
            connect(b, &QPushButton::clicked, this, [this] { executa([this] { limpar(); }); });
        } else {
            // The key text is captured by value because the loop variable is gone when the key is
            // touched.
            connect(b, &QPushButton::clicked, this, [this, t] { executa([this, t] { teclaNumerica(t); }); });
        }
        teclado->addWidget(b, i / 3, i % 3);
    }
    entrada->addLayout(teclado, 5);
    v->addLayout(entrada);
    connect(btnMenos, &QPushButton::clicked, this, [this] { executa([this] { maisMenos(false); }); });
    connect(btnMais, &QPushButton::clicked, this, [this] { executa([this] { maisMenos(true); }); });
    // textEdited fires for typing but not for setText, so mostraProdutoAtual can fill the box
    // without writing back a value rounded for display. Code that changes the text itself, such as
    // teclaNumerica, must store the value on its own.
    connect(edQuantidade, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_prodAtual >= 0) m_produtos[m_prodAtual].Quantidade = TTeclasTouch::Valor(t);
    });
    connect(edValor, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_prodAtual >= 0) m_produtos[m_prodAtual].ValorUnit = TTeclasTouch::Valor(t);
    });

    lblObservacao = new QLabel(QStringLiteral("Observações"), w);
    lblObservacao->setObjectName(QStringLiteral("lblObservacao"));
    v->addWidget(lblObservacao);
    edObservacao = new QPlainTextEdit(w);
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    edObservacao->setFixedHeight(44);
    edObservacao->setTabChangesFocus(true);
    QFont fo = edObservacao->font();
    fo.setPointSize(12);
    edObservacao->setFont(fo);
    // Keeps the note in capitals while it is typed. Text already in capitals returns at once,
    // which leaves the caret and the undo history alone.
    connect(edObservacao, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = edObservacao->toPlainText();
        if (t == t.toUpper()) return;
        const int c = edObservacao->textCursor().position();
        // Replacing the text would emit textChanged again and re-enter this handler, so the
        // signals are held back until the block ends.
        const QSignalBlocker b(edObservacao);
        edObservacao->setPlainText(t.toUpper());
        QTextCursor cur = edObservacao->textCursor();
        // setPlainText sends the caret to the start; it goes back to where the cashier was typing,
        // limited to the length of the text.
        cur.setPosition(std::min(c, int(t.size())));
        edObservacao->setTextCursor(cur);
    });
    v->addWidget(edObservacao);
    kbTeclado = new ui::TTecladoTouch(w);
    kbTeclado->setMinimumSize(300, 200);  // five rows of keys at least 36 px high
    kbTeclado->setMaximumSize(QWIDGETSIZE_MAX, 212);
    kbTeclado->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    v->addWidget(kbTeclado);

    grdItens = GradeVenda(w, QStringLiteral("grdItens"),
                          {QStringLiteral("Produto"), QStringLiteral("Qtde"), QStringLiteral("Total"), QString()}, 36);
    // The product column takes the spare width, so the last column can keep the narrow width
    // doCarregaItens gives it for the delete button.
    grdItens->horizontalHeader()->setStretchLastSection(false);
    grdItens->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdItens->setMinimumHeight(76);
    v->addWidget(grdItens, 1);
    return w;
}

void TfrmVendaBalcaoTouch::montaMenuGrade() {
    pmGrade = new QMenu(this);
    pmGrade->setObjectName(QStringLiteral("pmGrade"));
    // One row per menu entry: the member to change, the step and its INI key. The key must be the
    // one the constructor reads into that same member, or the new size would be lost at the next
    // opening. Category rows have no entry and come from the INI alone.
    const struct {
        const char* texto;
        int TfrmVendaBalcaoTouch::*campo;
        int delta;
        const char* chave;
    } itens[] = {
        {"[ CATEGORIAS ] Aumentar Colunas", &TfrmVendaBalcaoTouch::iColunasCategorias, 1, "COLUNAS_CATEGORIAS"},
        {"[ CATEGORIAS ] Diminuir Colunas ", &TfrmVendaBalcaoTouch::iColunasCategorias, -1, "COLUNAS_CATEGORIAS"},
        {"[ PRODUTOS ] Aumentar Colunas", &TfrmVendaBalcaoTouch::iColunasProdutos, 1, "COLUNAS_PRODUTOS"},
        {"[ PRODUTOS ] Diminuir Colunas", &TfrmVendaBalcaoTouch::iColunasProdutos, -1, "COLUNAS_PRODUTOS"},
        {"[ PRODUTOS ] Aumentar Linhas", &TfrmVendaBalcaoTouch::iLinhasProdutos, 1, "LINHAS_PRODUTOS"},
        {"[ PRODUTOS ] Diminuir Linhas", &TfrmVendaBalcaoTouch::iLinhasProdutos, -1, "LINHAS_PRODUTOS"},
    };
    for (const auto& i : itens) {
        QAction* a = pmGrade->addAction(QString::fromUtf8(i.texto));
        const auto campo = i.campo;
        const int delta = i.delta;
        const char* chave = i.chave;
        // The values are captured one by one because the table is local to this method; the key
        // text is a string literal and outlives it.
        connect(a, &QAction::triggered, this, [this, campo, delta, chave] { ajustaGrade(this->*campo, delta, chave); });
    }
}

// valor refers to the grid member itself, so the new size counts at once and is saved for the next
// opening. It stops at 1: taking a column from a grid of one column stores 1 again and lays out
// the same tiles.
void TfrmVendaBalcaoTouch::ajustaGrade(int& valor, int delta, const char* chave) {
    valor = std::max(1, valor + delta);
    TConfigIni::GravaInteger(QStringLiteral("BALCAO"), QString::fromLatin1(chave), valor);
    montaTiles();
}

// The tile widgets are made once per grid size and only repainted afterwards.
void TfrmVendaBalcaoTouch::montaTiles() {
    auto monta = [](QWidget* pai, QGridLayout* lay, std::vector<QToolButton*>& tiles, int linhas, int colunas,
                    const QString& prefixo) {
        // Taken out of the layout but not deleted; a new column count moves tiles to other cells.
        // Tile 4 sits at row 1, column 1 with three columns and at row 2, column 0 with two.
        for (QToolButton* t : tiles) lay->removeWidget(t);
        const size_t n = size_t(linhas) * size_t(colunas);
        while (tiles.size() < n) tiles.push_back(tile(pai, prefixo + QString::number(tiles.size())));
        // Tiles are never destroyed when the grid shrinks, just hidden: going from 3 x 3 to 3 x 2
        // hides tiles 6 to 8, and growing again shows the same widgets.
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (i < n)
                lay->addWidget(tiles[i], int(i) / colunas, int(i) % colunas);
            tiles[i]->setVisible(i < n);
        }
        // Rows and columns no longer in use get a stretch of 0, otherwise they would keep their
        // share of the space and leave a gap after the grid shrinks.
        for (int r = 0; r < 16; ++r) lay->setRowStretch(r, r < linhas ? 1 : 0);
        for (int c = 0; c < 16; ++c) lay->setColumnStretch(c, c < colunas ? 1 : 0);
    };
    // The sizes before the call tell the old tiles from the new ones. Only new tiles are connected
    // below; connecting an old one again would make one touch run its handler twice.
    const size_t antesC = m_tilesCategoria.size(), antesP = m_tilesProduto.size();
    monta(pnlCategorias, m_gradeCategorias, m_tilesCategoria, iLinhasCategorias, iColunasCategorias,
          QStringLiteral("tileCategoria"));
    monta(pnlProdutos, m_gradeProdutos, m_tilesProduto, iLinhasProdutos, iColunasProdutos, QStringLiteral("tileProduto"));
    for (size_t i = antesC; i < m_tilesCategoria.size(); ++i)
        connect(m_tilesCategoria[i], &QToolButton::clicked, this, [this, i] {
            executa([this, i] {
                const int n = iLinhasCategorias * iColunasCategorias;
                // The tile knows just its own position; the entry is found at the moment of the
                // touch, so the handler stays right after paging or a grid change. With 9 tiles
                // and current entry 13 the page starts at 9, and tile 2 means entry 11.
                const int indice = inicioPagina(m_catAtual, n) + int(i);
                if (indice < int(m_categorias.size())) doSelecionaCategoria(indice);
            });
        });
    for (size_t i = antesP; i < m_tilesProduto.size(); ++i)
        connect(m_tilesProduto[i], &QToolButton::clicked, this, [this, i] {
            executa([this, i] {
                const int n = iLinhasProdutos * iColunasProdutos;
                // Same sum as for categories, and the same page start mostraProdutos paints with;
                // the two must agree or a touch would pick a product other than the one shown.
                const int indice = inicioPagina(m_prodAtual, n) + int(i);
                if (m_produtos.empty() && !m_venda.IsAberta()) novaVenda();
                if (indice < int(m_produtos.size())) toqueProduto(indice);
            });
        });
    mostraCategorias();
    mostraProdutos();
}

// Gives the tile at a position of the visible grid, or null. A tile left over from a larger grid
// counts as absent: with six positions in use, index 7 returns null although the widget may exist.
QToolButton* TfrmVendaBalcaoTouch::TileCategoria(int i) const {
    const int n = iLinhasCategorias * iColunasCategorias;
    return i >= 0 && i < n && size_t(i) < m_tilesCategoria.size() ? m_tilesCategoria[size_t(i)] : nullptr;
}

// Follows the same rule for the product grid.
QToolButton* TfrmVendaBalcaoTouch::TileProduto(int i) const {
    const int n = iLinhasProdutos * iColunasProdutos;
    return i >= 0 && i < n && size_t(i) < m_tilesProduto.size() ? m_tilesProduto[size_t(i)] : nullptr;
}

// ---- tiles ----

void TfrmVendaBalcaoTouch::doAbreCategorias() {
    m_categorias = m_venda.doCategoriasTouch();
    // The first category is only marked as current, or -1 set when there is none. Its products are
    // read by doReabreProdutos, on a touch or after a stored line.
    m_catAtual = m_categorias.empty() ? -1 : 0;
    mostraCategorias();
}

void TfrmVendaBalcaoTouch::mostraCategorias() {
    const int n = iLinhasCategorias * iColunasCategorias;
    // Start of the page holding the current category, always a multiple of the grid size: current
    // 13 with 9 tiles gives 13 / 9 = 1, so the page starts at 9. An index of -1 gives 0.
    const int inicio = inicioPagina(m_catAtual, n);
    for (int i = 0; i < n && size_t(i) < m_tilesCategoria.size(); ++i) {
        QToolButton* t = m_tilesCategoria[size_t(i)];
        const int k = inicio + i;
        // Positions past the end of the list are blanked and disabled, so text and icon from the
        // previous page do not linger and cannot be touched.
        if (k >= int(m_categorias.size())) {
            t->setText(QString());
            t->setIcon(QIcon());
            t->setEnabled(false);
            pintaTile(t, QColor(), kNavy, false);
            continue;
        }
        const TCategoriaTouchBalcao& c = m_categorias[size_t(k)];
        t->setEnabled(true);
        t->setText(quebraLinhas(c.Descricao, t));
        // An icon appears only when the category asks for one and its file is found; otherwise the
        // button style is switched to text only so that no room is kept for it.
        const QString img = c.ExibirIcone ? caminhoImagem(c.ArquivoImg) : QString();
        t->setIcon(img.isEmpty() ? QIcon() : QIcon(img));
        t->setToolButtonStyle(img.isEmpty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
        const QColor cor = c.Cor.isEmpty() ? QColor() : ui::CorDeTexto(c.Cor);
        // Bold type marks the current category; the fill stays the category's own colour.
        pintaTile(t, cor, corSobre(cor), k == m_catAtual);
    }
}

void TfrmVendaBalcaoTouch::doSelecionaCategoria(int aIndice) {
    if (aIndice < 0 || aIndice >= int(m_categorias.size())) return;
    m_catAtual = aIndice;
    // Choosing a category abandons a typed code. m_codigoLido is cleared along with the box, so
    // the same code can be typed again and will be read.
    edCodProduto->clear();
    m_codigoLido.clear();
    // Reads m_catAtual, so the new index has to be set before this call.
    doReabreProdutos();
    mostraCategorias();
}

// Rebuilds the product list from the current category, dropping typed quantities and prices as
// well as a product that came in through the code box. With no current category the list ends up
// empty.
void TfrmVendaBalcaoTouch::doReabreProdutos() {
    m_produtos.clear();
    if (m_catAtual >= 0 && m_catAtual < int(m_categorias.size())) {
        const auto lista = m_venda.doProdutosCategoria(m_categorias[size_t(m_catAtual)].Id);
        m_produtos.reserve(lista.size());
        // At the query's price: a tile touch settles a promotion only with a chosen size.
        for (const TProdutoVenda& p : lista) {
            TItemCarregado it;
            it.Produto = p;
            it.Descricao = p.Descricao;
            it.Tamanho = p.TamanhoPadrao;
            it.ValorUnit = p.Preco;
            // Zero means nothing has been asked for yet: adicionaProduto refuses it, so a product
            // that is merely preselected cannot be sold before a touch, the keypad or the + key
            // gives it a quantity.
            it.Quantidade = 0;
            m_produtos.push_back(std::move(it));
        }
    }
    // The first product becomes current, or -1 when the list is empty. Methods that index
    // m_produtos rely on -1 for "none".
    m_prodAtual = m_produtos.empty() ? -1 : 0;
    lblTotalProdutos->setText(QStringLiteral("Total de %1 produtos localizados").arg(m_produtos.size()));
    mostraProdutos();
}

void TfrmVendaBalcaoTouch::mostraProdutos() {
    const int n = iLinhasProdutos * iColunasProdutos;
    const int inicio = inicioPagina(m_prodAtual, n);
    QColor cor;
    if (m_catAtual >= 0 && m_catAtual < int(m_categorias.size()) && !m_categorias[size_t(m_catAtual)].Cor.isEmpty())
        cor = ui::CorDeTexto(m_categorias[size_t(m_catAtual)].Cor);
    for (int i = 0; i < n && size_t(i) < m_tilesProduto.size(); ++i) {
        QToolButton* t = m_tilesProduto[size_t(i)];
        const int k = inicio + i;
        if (k >= int(m_produtos.size())) {
            t->setText(QString());
            t->setEnabled(false);
            pintaTile(t, QColor(), kNavy, false);
            continue;
        }
        t->setEnabled(true);
        // Works on a copy, because the replacement below would otherwise change the product's
        // description. A single & in a button caption is taken as a shortcut mark, so "M&M" must
        // be written "M&&M" to show as it is.
        QString nome = m_produtos[size_t(k)].Produto.Descricao;
        t->setText(quebraLinhas(nome.replace(QLatin1Char('&'), QLatin1String("&&")), t));
        // The current product takes the category's colour, or a light blue when the category has
        // none; corSobre then answers navy for the missing colour, which reads well on that blue.
        // Other products have no fill.
        if (k == m_prodAtual)
            pintaTile(t, cor.isValid() ? cor : QColor(0xDC, 0xE6, 0xF2), corSobre(cor), true);
        else
            pintaTile(t, QColor(), kNavy, false);
    }
    // The boxes belong to the current product, so each repaint of the tiles refreshes them too.
    mostraProdutoAtual();
}

void TfrmVendaBalcaoTouch::mostraProdutoAtual() {
    // Without a current product both boxes are left empty rather than showing the last product's
    // figures.
    if (m_prodAtual < 0 || m_prodAtual >= int(m_produtos.size())) {
        edQuantidade->clear();
        edValor->clear();
        return;
    }
    const TItemCarregado& it = m_produtos[size_t(m_prodAtual)];
    edQuantidade->setText(TTeclasTouch::Texto(it.Quantidade, kCasasQtde));
    edValor->setText(TTeclasTouch::Texto(it.ValorUnit, kCasasValor));
}

// Handles a touch on a product: opens a sale if none is open, asks price and size where the
// product needs them, then either weighs and stores it or raises its quantity and waits for
// "Adicionar Produto".
void TfrmVendaBalcaoTouch::toqueProduto(int aIndice) {
    if (!m_venda.IsAberta()) novaVenda();
    if (m_produtos.empty()) return;
    m_prodAtual = aIndice;
    // A reference into m_produtos, valid only while the list is not rebuilt. The weighing path
    // ends in doReabreProdutos, which clears the list, so nothing may use this reference after
    // pesaProduto returns.
    TItemCarregado& it = m_produtos[size_t(aIndice)];
    const int id = it.Produto.Id;
    if (it.Produto.VendaTamanho) {
        if (bUtilizaPrecoPrazo) {
            // Closing the price dialog, or an EAbort from it, keeps the price the product already
            // has and goes on to the size.
            try {
                TfrmVendaSelecaoPreco f(this, id);
                f.exec();
                if (f.Tag == 1) it.ValorUnit = f.valor;
            } catch (const EAbort&) {
            }
        }
        // Kept outside the try block because the dialog is destroyed at its end, while the answer
        // is used after it. Unless the dialog ends with Tag 1, the default size from
        // doReabreProdutos stays.
        int tag = 0;
        QString tamanho;
        try {
            TfrmVendaSelecaoTamanho f(this, id, false);
            f.exec();
            tag = f.Tag;
            tamanho = f.tamanho;
        } catch (const EAbort&) {
        }
        if (tag == 1) {
            m_venda.doAplicaTamanho(it, tamanho);
            it.Descricao = it.Produto.Descricao;  // the tile keeps the plain name
        }
    }
    // A weighed product takes its quantity from the scale and is stored at once, so it skips the
    // counting of touches below.
    if (it.Produto.PesoBalanca && bUtilizaBalanca) {
        fIdUltimoClique = id;
        pesaProduto(it);
        return;
    }
    // Touching the same product again lets Repete work out the next quantity from the present one;
    // a different product starts at 1.
    it.Quantidade = fIdUltimoClique == id ? TTeclasTouch::Repete(it.Quantidade) : 1;
    fIdUltimoClique = id;
    mostraProdutos();
    edQuantidade->setFocus();
    // With the text selected, the next digit replaces the proposed quantity instead of being added
    // to it.
    edQuantidade->selectAll();
}

// Reads the scale for the product just touched and stores the line without a further touch. A
// failed reading and a weight of zero or less end the same way: nothing is stored and the quantity
// returns to 0.
void TfrmVendaBalcaoTouch::pesaProduto(TItemCarregado& aItem) {
    // Locked while the scale is read, so typing cannot compete with the weight. adicionaProduto
    // and saiCodigo check isEnabled before they give this box the focus.
    edQuantidade->setEnabled(false);
    double peso = 0;
    bool lido = true;
    try {
        // Calling an empty std::function would throw, so a missing reader counts as a weight of 0
        // and takes the error path.
        peso = LePeso ? LePeso(iTimeOutBalanca) : 0;
    } catch (const EAbort&) {
        lido = false;
    } catch (const Exception&) {
        lido = false;
    }
    bool adicionado = false;
    if (lido && peso > 0) {
        // Written into the list entry because adicionaProduto takes the quantity from there and
        // not from the box.
        aItem.Quantidade = peso;
        mostraProdutoAtual();
        try {
            adicionaProduto();
            adicionado = true;
        } catch (const EAbort&) {
        }
    } else {
        edObservacao->clear();
        edCodProduto->clear();
        focaCodigo();
    }
    edQuantidade->setEnabled(true);
    if (!adicionado) {
        // Puts the entry back to "nothing asked for", so a weight that led to no line cannot be
        // sold by a later touch on the add button. It goes through m_prodAtual and not aItem,
        // which may no longer refer to a live entry.
        if (m_prodAtual >= 0) m_produtos[size_t(m_prodAtual)].Quantidade = 0;
        mostraProdutoAtual();
        TDialog::Danger(QStringLiteral("ERRO AO LER PESO !"),
                        QStringLiteral("Verifique se a balança está ligada e conectada ao computador e se as "
                                       "configurações estão corretas."));
    }
}

// ---- keypads ----

void TfrmVendaBalcaoTouch::teclaNumerica(const QString& t) {
    if (m_produtos.empty() || m_prodAtual < 0) return;
    // The price box receives the key only when it has the focus; in any other case the key goes to
    // the quantity.
    QLineEdit* caixa = edValor->hasFocus() ? edValor : edQuantidade;
    // Coming from elsewhere, the quantity is focused and selected first, so the first key replaces
    // the old figure.
    if (!caixa->hasFocus()) {
        edQuantidade->setFocus();
        edQuantidade->selectAll();
    }
    const int casas = caixa == edValor ? kCasasValor : kCasasQtde;
    // The edit is worked out from text, caret and start of the selection, with -1 for no
    // selection; the comma has a function of its own because it is not a digit.
    const auto r = t == QLatin1String(",")
                       ? TTeclasTouch::Virgula(caixa->text(), caixa->cursorPosition())
                       : TTeclasTouch::Digito(caixa->text(), caixa->cursorPosition(),
                                              caixa->hasSelectedText() ? caixa->selectionStart() : -1, t.at(0), casas);
    caixa->setText(r.Texto);
    // Must follow setText, which moves the caret to the end of the text.
    caixa->setCursorPosition(r.Cursor);
    TItemCarregado& it = m_produtos[size_t(m_prodAtual)];
    (caixa == edValor ? it.ValorUnit : it.Quantidade) = TTeclasTouch::Valor(r.Texto);
}

// Clears the box that has the focus and does nothing when none of the three has it. Quantity goes
// back to 1, ready to sell, while price goes to 0, which adicionaProduto refuses until a price is
// entered.
void TfrmVendaBalcaoTouch::limpar() {
    const bool produto = m_prodAtual >= 0 && m_prodAtual < int(m_produtos.size());
    if (edQuantidade->hasFocus() && produto) {
        m_produtos[size_t(m_prodAtual)].Quantidade = 1;
        edQuantidade->setText(TTeclasTouch::Texto(1, kCasasQtde));
        edQuantidade->selectAll();
    } else if (edValor->hasFocus() && produto) {
        m_produtos[size_t(m_prodAtual)].ValorUnit = 0;
        edValor->setText(TTeclasTouch::Texto(0, kCasasValor));
        edValor->selectAll();
    } else if (edObservacao->isVisible() && edObservacao->hasFocus()) {
        edObservacao->clear();
    }
}

void TfrmVendaBalcaoTouch::maisMenos(bool mais) {
    if (m_prodAtual < 0 || m_prodAtual >= int(m_produtos.size())) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Selecione um Produto !"));
        return;
    }
    // A reference, so the new quantity is already in the entry when mostraProdutoAtual shows it.
    double& q = m_produtos[size_t(m_prodAtual)].Quantidade;
    q = mais ? TTeclasTouch::Mais(q) : TTeclasTouch::Menos(q);
    mostraProdutoAtual();
}

// ---- the sale ----

void TfrmVendaBalcaoTouch::novaVenda() {
    if (m_venda.IsAberta()) {
        TDialog::Danger(kAtencao, QStringLiteral("Venda já encontra-se aberta!"));
        return;
    }
    try {
        m_venda.NovoRegistro();
    } catch (const Exception&) {
        throw EAbort();  // no sale is open; the next touch tries again
    }
    // Read again for each new sale, so a changed setting takes effect without reopening the
    // screen. The customer is asked for when the sale opens, before it has a line.
    bPedirClienteItem1 = TServicosMenu::LerBoolean(QStringLiteral("CKSOLICITARCLIENTEVENDABALCAO"), false);
    if (bPedirClienteItem1) {
        bPedirClienteItem1 = false;
        abreCliente();
    }
    doCarregaItens();
}

// Checks the current product in order (open sale, selection, quantity, price, stock) and hands it
// to gravaLinha. Each refusal shows its message and throws EAbort, which lets pesaProduto tell a
// stored line from a refused one.
void TfrmVendaBalcaoTouch::adicionaProduto() {
    btnAdicionarProduto->setEnabled(false);
    // The destructor enables the button again on each way out, the throws included. It stays
    // disabled meanwhile so that a second touch cannot add the product twice.
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{btnAdicionarProduto};
    if (!m_venda.IsAberta()) novaVenda();
    if (!m_venda.IsAberta()) {
        TDialog::Danger(kAtencao, QStringLiteral("Venda NÃO encontra-se aberta!"));
        throw EAbort();
    }
    if (m_prodAtual < 0 || m_prodAtual >= int(m_produtos.size())) {
        TDialog::Danger(kAtencao, QStringLiteral("Não foi informado nenhum item para adicionar!"));
        focaCodigo();
        throw EAbort();
    }
    const TItemCarregado it = m_produtos[size_t(m_prodAtual)];
    // Both ends are accepted: 0.001 and 999999 pass, while the 0 of an untouched tile is refused.
    if (it.Quantidade < 0.001 || it.Quantidade > 999999) {
        TDialog::Danger(kAtencao, QStringLiteral("Quantidade inválida!"));
        // The box is disabled while pesaProduto is weighing, and a disabled box cannot take the
        // focus.
        if (edQuantidade->isEnabled()) edQuantidade->setFocus();
        throw EAbort();
    }
    // A price of 0, as left by the LIMPAR key, stops here; the highest accepted is 99999999.
    if (it.ValorUnit <= 0 || it.ValorUnit > 99999999) {
        TDialog::Danger(kAtencao, QStringLiteral("Valor unitário inválido!"));
        if (edValor->isEnabled()) edValor->setFocus();
        throw EAbort();
    }
    // An empty text means there is no objection; any other text is shown as it is and stops the
    // line.
    const QString estoque = TVendaEntrada::doVerificaEstoque(it.Produto.Codigo, it.Quantidade);
    if (!estoque.isEmpty()) {
        TDialog::Danger(QStringLiteral("** ALERTA **"), estoque);
        throw EAbort();
    }
    // The merge question is an argument, so it is answered before gravaLinha starts storing
    // anything.
    gravaLinha(it, PerguntaAgrupar(m_venda, it, edObservacao->toPlainText().toUpper()));
}

// Takes the product by value on purpose: doReabreProdutos below clears m_produtos, and a reference
// into that list would be left dangling.
void TfrmVendaBalcaoTouch::gravaLinha(TItemCarregado aItem, bool aAgrupa) {
    TLinhaBalcao l;
    l.Quantidade = aItem.Quantidade;
    l.TextoQuantidade = TTeclasTouch::Texto(aItem.Quantidade, kCasasQtde);
    // A note is stored on one line: simplified trims the ends and turns line breaks and repeated
    // spaces into single ones, so "SEM GELO" and "COM LIMAO" on two lines become "SEM GELO COM
    // LIMAO".
    l.Observacao = edObservacao->toPlainText().toUpper().simplified();
    l.Agrupar = aAgrupa;
    l.SemFracao = true;
    // doAdicionaLinha takes a progress object for fractioned products; this screen sells none, so
    // it passes a fresh one and drops it afterwards.
    TProgressoFracionado semProgresso;
    m_venda.doAdicionaLinha(aItem, l, semProgresso);
    // From here on the line is stored. If doAdicionaLinha throws, this cleanup is skipped and the
    // typed note, code and quantity stay on screen for another try.
    doReabreProdutos();
    doCarregaItens();
    edObservacao->clear();
    edCodProduto->clear();
    m_codigoLido.clear();
    focaCodigo();
}

// Reads the code box when it is left, on Enter or after a search. Depending on the code it stores
// a label's line, adds a barcode's product directly, or shows the product and waits for a
// quantity.
void TfrmVendaBalcaoTouch::saiCodigo() {
    const QString texto = edCodProduto->text().trimmed();
    // The same text is read once. Enter both moves the focus, which queues a call, and calls this
    // directly; the second call finds an empty box or an unchanged code and leaves.
    if (texto.isEmpty() || texto == m_codigoLido) return;
    // Set before any dialog can open, since a dialog takes the focus and could bring this method
    // in again for the same code.
    m_codigoLido = texto;
    if (!m_venda.IsAberta()) novaVenda();
    auto naoEncontrado = [this](const QString& titulo, const QString& msg) {
        TDialog::Danger(titulo, msg);
        edCodProduto->clear();
        m_codigoLido.clear();
        focaCodigo();
    };
    const auto leitura = TVendaEntrada::doLeCodigo(texto, m_etiqueta,
                                                   [](const QString& c) { return TdmPrecos::IsCodigoProdutoExiste(c); });
    if (leitura.Tipo == TLeituraCodigo::TTipo::Invalido) {
        TDialog::Danger(QStringLiteral("ALERTA"), leitura.Mensagem);
        // Text and m_codigoLido both stay, so leaving the box again does not repeat the message;
        // changing the code allows a new reading.
        return;
    }
    const auto produto = m_venda.doBuscaProduto(leitura.Codigo);
    if (leitura.Tipo == TLeituraCodigo::TTipo::Etiqueta) {
        if (!produto) {
            naoEncontrado(QStringLiteral("ALERTA"),
                          QStringLiteral("Produto \"cód.: ") + leitura.Codigo + QStringLiteral("\" não encontrado !"));
            return;
        }
        TItemCarregado it = m_venda.doCarregaProduto(*produto);
        // The product is loaded first because the quantity of a label is worked out with the unit
        // price.
        it.Quantidade = TVendaEntrada::QuantidadeEtiqueta(leitura, it.ValorUnit);
        // The list holds just this product while the merge question is open; gravaLinha then reads
        // the current category's products back in.
        m_produtos = {it};
        m_prodAtual = 0;
        gravaLinha(it, PerguntaAgrupar(m_venda, it, QString()));
        return;
    }
    if (!produto) {
        naoEncontrado(kAtencao, QStringLiteral("Produto não encontrado!"));
        return;
    }
    m_produtos.clear();
    m_produtos.push_back(m_venda.doCarregaProduto(*produto));
    m_prodAtual = 0;
    lblTotalProdutos->setText(QStringLiteral("Total de %1 produtos localizados").arg(m_produtos.size()));
    // A code that is not a valid GTIN is shown with the quantity that was read, and the cashier
    // confirms it with the add button. A valid GTIN goes on below and is added without another
    // touch.
    if (!ValidarGTIN(leitura.Codigo)) {
        m_produtos[0].Quantidade = leitura.Quantidade;
        mostraProdutos();
        if (edQuantidade->isEnabled()) {
            edQuantidade->setFocus();
            edQuantidade->selectAll();
        } else if (edValor->isEnabled()) {
            edValor->setFocus();
        }
        return;
    }
    // A barcode read without a quantity sells one unit: 0 becomes 1, while a 3 stays 3.
    m_produtos[0].Quantidade = leitura.Quantidade > 0 ? leitura.Quantidade : 1;
    mostraProdutos();
    adicionaProduto();
}

void TfrmVendaBalcaoTouch::focaCodigo() {
    // The box is hidden when bExibeBuscaCodProduto is off, and then the focus stays where it is.
    if (edCodProduto->isVisible() && edCodProduto->isEnabled()) edCodProduto->setFocus();
}

void TfrmVendaBalcaoTouch::doCarregaItens() {
    // With no open sale the grid is simply emptied, so this can be called after closing, pausing
    // or cancelling.
    const auto linhas = m_venda.IsAberta() ? m_venda.doLinhas() : std::vector<TLinhaVenda>{};
    grdItens->setRowCount(0);
    for (const TLinhaVenda& l : linhas) {
        const int r = grdItens->rowCount();
        grdItens->insertRow(r);
        DefineCelula(grdItens, r, 0, l.Descricao);
        DefineCelula(grdItens, r, 1, TTeclasTouch::Texto(l.Quantidade, kCasasQtde), Qt::AlignRight);
        DefineCelula(grdItens, r, 2, Dinheiro(l.ValorTotal), Qt::AlignRight);
        auto* b = new QPushButton(QStringLiteral("✖"), grdItens);
        b->setObjectName(QStringLiteral("btnExcluir%1").arg(l.Item));
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #C62828; border-radius: 6px; "
                                        "font-weight: bold; }"));
        // Item, name and group are captured by value, as the lines vanish at the end of this
        // method. The grid row would not do in place of the item number, because notes and options
        // add rows of their own.
        connect(b, &QPushButton::clicked, this, [this, item = l.Item, nome = l.Descricao, grupo = l.ItemFracionado] {
            executa([&] { cancelaItem(item, nome, grupo); });
        });
        grdItens->setCellWidget(r, 3, b);
        // Extra rows under the product: its note, and those details that begin with "Opc: ". The
        // five characters of that mark are cut, so "Opc: BACON" shows as "Opcional: BACON".
        QStringList abaixo;
        if (!l.Observacao.trimmed().isEmpty()) abaixo << QStringLiteral("Observações: ") + l.Observacao.trimmed();
        for (const QString& d : l.Detalhes)
            if (d.startsWith(QLatin1String("Opc: "))) abaixo << QStringLiteral("Opcional: ") + d.mid(5);
        for (const QString& d : abaixo) {
            const int s = grdItens->rowCount();
            grdItens->insertRow(s);
            DefineCelula(grdItens, s, 0, QStringLiteral("    ") + d);
            grdItens->item(s, 0)->setForeground(QColor(0x55, 0x55, 0x55));
            grdItens->setRowHeight(s, 24);
        }
    }
    grdItens->setColumnWidth(1, 70);
    grdItens->setColumnWidth(2, 80);
    grdItens->setColumnWidth(3, 48);
    if (grdItens->rowCount()) grdItens->scrollToBottom();
    mostraTotal();
}

void TfrmVendaBalcaoTouch::mostraTotal() {
    if (!m_venda.IsAberta()) {
        lblTotal->setText(Dinheiro(0));
        lblNroVenda->setText(QStringLiteral("CAIXA LIVRE"));
        return;
    }
    const auto d = m_venda.doDadosVenda();
    lblNroVenda->setText(QStringLiteral("VENDA Nº %1  SENHA %2").arg(m_venda.IdVenda()).arg(d.NumeroSenha));
    // The identification comes first, then the name of a linked customer, and the amount appears
    // when neither is filled in.
    if (!d.Identificacao.trimmed().isEmpty())
        lblTotal->setText(d.Identificacao.trimmed());
    else if (d.IdCliente && !d.NomeCliente.trimmed().isEmpty())
        lblTotal->setText(d.NomeCliente.trimmed());
    else
        lblTotal->setText(Dinheiro(d.Total));
}

void TfrmVendaBalcaoTouch::abreCliente() {
    if (!m_venda.IsAberta()) return;
    const auto dados = m_venda.doDadosVenda();
    TfrmPDVCliente f(this, dados.IdCliente, dados.Cpf);
    f.edtCPFCliente->setText(dados.Cpf);
    f.edtNomeCliente->setText(dados.Identificacao);
    f.exec();
    // Any other way of closing the dialog leaves the customer of the sale as it was.
    if (f.Tag() == 1) {
        QString nome = f.nome_cliente();
        // A customer chosen by id without a name takes the customer name the sale currently holds.
        if (f.id_cliente() != 0 && nome.trimmed().isEmpty()) nome = m_venda.doDadosVenda().NomeCliente;
        m_venda.doGravaCliente(f.id_cliente(), nome, f.cpf());
    }
    mostraTotal();
}

void TfrmVendaBalcaoTouch::fechaVenda() {
    if (!m_venda.IsAberta() || m_venda.QuantidadeItensAtivos() == 0) {
        TDialog::Danger(kAtencao, kSemItens);
        return;
    }
    // The checkout answers 1 when the sale was settled. Any other answer leaves the sale current
    // with its products still listed, and the notice and the lines are refreshed in both cases.
    if (TTelasVenda::AbreTela(QStringLiteral("TfrmControleMesaFechamento"), this, {m_venda.IdVenda(), true}) == 1) {
        m_venda.doFecha();
        m_produtos.clear();
        m_prodAtual = -1;
        lblTotalProdutos->setText(QStringLiteral("Total de 0 produtos localizados"));
        mostraProdutos();
    }
    doAtualizarStatusVendaPausada();
    doCarregaItens();
}

void TfrmVendaBalcaoTouch::cancelaVenda() {
    if (!m_venda.IsAberta()) return;
    // Refreshes the notice and the grid on each exit from here on, including a "no" or a refused
    // supervisor, which leave by EAbort.
    struct Fim {
        TfrmVendaBalcaoTouch* f;
        ~Fim() {
            f->doAtualizarStatusVendaPausada();
            f->doCarregaItens();
        }
    } fim{this};
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja cancelar essa Venda ?")) !=
        Dialog::Sistema::mrYes)
        throw EAbort();
    // A sale that never had a line is removed without identification; the supervisor step below is
    // for sales with lines.
    if (!m_venda.PossuiLinhas()) {
        if (m_venda.doExcluiSeVazia())
            TDialog::Success(kAtencao, QStringLiteral("Venda cancelada com sucesso!"));
        return;
    }
    // Confirmation is required when the switch asks for it or when the logged user lacks the
    // cancellation right; either is enough.
    const int usuario = UsuarioConfirmado(bExigeSenhaCancelamentoVenda || !DadosSessao().bCancelamentoBalcao,
                                          QStringLiteral("b_cancelamento_balcao"));
    if (!doCancelaVenda(m_venda.IdVenda(), usuario, 0, QString(), true, true, true)) throw EAbort();
    // Reached only after a successful cancellation, so a failed one keeps the sale current on the
    // screen.
    m_venda.doFecha();
}

// Identification comes before the question. A group above 0 means the line belongs to a fractioned
// product, whose parts are removed together, hence the other wording.
void TfrmVendaBalcaoTouch::cancelaItem(int item, const QString& produto, int grupo) {
    const int usuario = UsuarioConfirmado(bExigeSenhaCancelamentoVenda, QStringLiteral("b_cancelamento_balcao"));
    const QString pergunta =
        grupo > 0 ? QStringLiteral("Este item faz parte de uma composição (item fracionado), todos os itens serão "
                                   "removidos. Deseja continuar?")
                  : QStringLiteral("Deseja exluir o item ") + produto + QStringLiteral(" ?");
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), pergunta) == Dialog::Sistema::mrYes)
        doCancelaItemVenda(m_venda.IdVenda(), item, usuario, grupo);
    // Runs after a "no" as well, which just redraws the same lines.
    m_venda.AtualizaTotalVenda();
    doCarregaItens();
}

void TfrmVendaBalcaoTouch::doPesquisarItem() {
    ui::frmFundo().show();
    // Hides the dark backdrop on each exit. Being declared before the dialog, it is destroyed
    // after it, so the backdrop also covers the reading of the chosen code.
    struct Esconde {
        ~Esconde() { ui::frmFundo().hide(); }
    } esconde;
    TfrmPesquisaProduto d(this);
    d.fModoTouch = true;
    if (d.exec() != QDialog::Accepted) return;
    edCodProduto->setText(d.Campo(QStringLiteral("mat_004")).toString());
    // Forgets the last code so that picking the same product twice in a row is read both times;
    // saiCodigo is then called directly, without waiting for the box to lose the focus.
    m_codigoLido.clear();
    saiCodigo();
}

void TfrmVendaBalcaoTouch::doOpcionais() {
    if (!m_venda.IsAberta() || m_venda.QuantidadeItensAtivos() == 0) {
        TDialog::Danger(kAtencao, kSemItens);
        return;
    }
    TfrmControleMesaItensAcoes f(this, m_venda.IdVenda(), DadosSessao().iUsuario, 4, false);
    f.exec();
    // The options dialog works on the stored sale, so total and lines are read again however it
    // was closed.
    m_venda.AtualizaTotalVenda();
    doCarregaItens();
}

void TfrmVendaBalcaoTouch::doGravarParcial() {
    if (PausaVenda(this, m_venda)) {
        // A paused sale is no longer current, so the product being prepared for it goes too. If
        // the cashier backs out, the selection is kept.
        m_produtos.clear();
        m_prodAtual = -1;
        mostraProdutos();
    }
    doAtualizarStatusVendaPausada();
    doCarregaItens();
}

void TfrmVendaBalcaoTouch::doCarregarVenda() {
    CarregaVendaPausada(this, m_venda);
    doAtualizarStatusVendaPausada();
    doCarregaItens();
}

void TfrmVendaBalcaoTouch::doAbreGaveta() {
    // Without a drawer in use the shortcut does nothing and shows no message.
    if (bUtilizaGaveta) TTelasVenda::AbreTela(QStringLiteral("AbrirGaveta"), this, {});
}

void TfrmVendaBalcaoTouch::doAtualizarStatusVendaPausada() { AtualizaAvisoPausada(lblVendaPausada, m_pisca); }

void TfrmVendaBalcaoTouch::doPiscaAviso() {
    // An empty text means there is no notice to blink; otherwise each tick switches the label
    // between shown and hidden.
    if (!lblVendaPausada->text().isEmpty()) lblVendaPausada->setVisible(!lblVendaPausada->isVisible());
}

// ---- events ----

void TfrmVendaBalcaoTouch::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    doAtualizarStatusVendaPausada();
    // The focus is set here and not in the constructor because focaCodigo needs the box to be
    // visible, which it is not until the dialog is shown.
    focaCodigo();
}

void TfrmVendaBalcaoTouch::contextMenuEvent(QContextMenuEvent* e) { pmGrade->exec(e->globalPos()); }

// Left empty so that Esc, which QDialog turns into reject, does not close the screen with a sale
// in progress.
void TfrmVendaBalcaoTouch::reject() {}

// Decides whether the screen may close: with no sale it may, an empty sale is removed silently,
// and a sale with lines must be cancelled first.
bool TfrmVendaBalcaoTouch::sair() {
    bool fecha = false;
    executa([&] {
        if (m_venda.IsAberta()) {
            if (!m_venda.PossuiLinhas()) {
                m_venda.doExcluiSeVazia();
            } else {
                if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                            QStringLiteral("A venda atual está em aberto, gostaria de cancelar?")) !=
                    Dialog::Sistema::mrYes)
                    throw EAbort();
                const int usuario = UsuarioConfirmado(bExigeSenhaCancelamentoVenda || !DadosSessao().bCancelamentoBalcao,
                                                      QStringLiteral("b_cancelamento_balcao"));
                if (!doCancelaVenda(m_venda.IdVenda(), usuario, 0, QString(), true, true, true)) throw EAbort();
                m_venda.doFecha();
            }
        }
        // Set only at the end of the block. executa ends a throw quietly or with a message, so
        // after a "no", a refused supervisor or an error the result stays false and the screen
        // stays open.
        fecha = true;
    });
    return fecha;
}

void TfrmVendaBalcaoTouch::closeEvent(QCloseEvent* e) {
    // A close that does not come from btnSair, such as the window's own close button, is ignored
    // before sair can ask anything.
    if (!m_saindo || !sair()) {
        e->ignore();
        return;
    }
    m_pisca->stop();
    e->accept();
    // Ends exec with a result; done is called directly because reject is overridden to do nothing.
    done(QDialog::Rejected);
}

// Keys of the actions come first, then layout and touch events, and last the Enter key of the
// boxes. Returning true keeps an event from its widget; returning false lets the widget handle it
// as well.
bool TfrmVendaBalcaoTouch::eventFilter(QObject* o, QEvent* e) {
    if (TeclaDeAcao(this, e)) return true;
    if (e->type() == QEvent::Resize && (o == pnlCategorias || o == pnlProdutos)) {
        // Captions are broken to the tiles' new width once the layout has settled.
        QTimer::singleShot(0, this, [this, o] { o == pnlCategorias ? mostraCategorias() : mostraProdutos(); });
        return false;
    }
    if (o == lblVendaPausada && e->type() == QEvent::MouseButtonRelease) {
        actCarregarVenda->trigger();
        return true;
    }
    if ((o == edQuantidade || o == edValor) && (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonRelease)) {
        auto* caixa = static_cast<QLineEdit*>(o);
        // Delayed until the box has handled the event itself, because its own treatment of the
        // click would place the caret and undo the selection.
        QTimer::singleShot(0, caixa, [caixa] { caixa->selectAll(); });
        return false;
    }
    if (o == edCodProduto && e->type() == QEvent::FocusOut) {
        const auto motivo = static_cast<QFocusEvent*>(e)->reason();
        // Switching windows or opening a popup does not count as leaving the box, and neither does
        // the screen closing. The reading is queued because it may open dialogs, which should not
        // happen in the middle of a focus change.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && isVisible())
            QTimer::singleShot(0, this, [this] { executa([this] { saiCodigo(); }); });
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (o == edCodProduto && enter) {
        // Moving the focus away first makes Enter behave like leaving the box. The direct call
        // below reads the code, and the one queued by the focus change then finds nothing new.
        grdItens->setFocus(Qt::TabFocusReason);
        if (!edCodProduto->hasFocus()) executa([this] { saiCodigo(); });
        // Consumed, or QDialog would take the Enter as a press of a default button.
        return true;
    }
    if (o == edValor && enter) {
        // With a product selected Enter moves on to the next widget; without one there is nothing
        // to price, so it returns to the code box.
        if (m_prodAtual >= 0)
            focusNextChild();
        else
            focaCodigo();
        return true;
    }
    // Enter in the quantity box does nothing, and is consumed for the same reason as in the code
    // box.
    if (o == edQuantidade && enter) return true;
    return false;
}

}  // namespace zunfo::vendas
