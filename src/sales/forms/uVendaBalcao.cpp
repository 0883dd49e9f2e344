/*
 * Runs the counter sale screen: a code, label or search result becomes the loaded product, and
 * Enter in the note box turns it into a line of the open sale. Sale data lives in m_venda, the
 * loaded product in m_item, and the grid is rebuilt from m_venda after changes. Entry goes
 * saiCodigo or doAutoCompletarProduto, then carregaProduto, then adicionaLinha and gravaLinha; a
 * scale label skips the typing and goes through FinalizarItemLeitor. Commands are actions whose
 * handlers run inside ExecutaBalcao, so any step may stop the chain by throwing EAbort. The free
 * functions hold pause, load and shortcut logic that needs only a widget and a sale.
 */
#include "sales/forms/uVendaBalcao.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uCancelaVenda.h"
#include "core/uConfigIni.h"
#include "core/uConsultasVenda.h"
#include "core/uDescontoVenda.h"
#include "core/uDisponibilidadeEstoque.h"
#include "core/uDm.h"
#include "core/uDmHelpers.h"
#include "core/uEtapasVenda.h"
#include "core/uFuncoes.h"
#include "core/uPaths.h"
#include "core/uPrecos.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "sales/forms/Pedido.Etapas.h"
#include "sales/forms/Venda.ConsultaProduto.h"
#include "sales/forms/Venda.Pausadas.h"
#include "sales/forms/uControleMesaItensAcoes.h"
#include "sales/forms/uFormsVenda.h"
#include "sales/forms/uPDVCliente.h"
#include "sales/forms/uTelaVenda.h"
#include "sales/forms/uVendaItemFracionado.h"
#include "sales/forms/uVendaSelecaoTamanho.h"
#include "sales/uBalancaVenda.h"
#include "sales/uTelasVenda.h"
#include "ui/Sistema.FundoEscuro.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uTeclasParaJanela.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;

namespace {

const QString kAlerta = QStringLiteral("ALERTA");
const QString kSemItens = QStringLiteral("Esta venda não possui itens !");

// Three decimals with a comma, the same form as the entries of the quantity box: 0.25 gives
// "0,250" and 1 gives "1,000". lerDecimal reads it back.
QString texto3(double v) { return QString::number(v, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Accepts comma or point as the decimal mark: "1,5" gives 1.5. Empty text, a lone comma or
// "1.234,5" (two points after the swap) give -1, which the callers' minimum of 0.001 then refuses,
// so no separate error flag is needed.
double lerDecimal(const QString& t) {
    QString s = t.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : -1;
}

QLineEdit* caixa(QWidget* parent, const char* nome, int altura = 40) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMinimumHeight(altura);
    QFont f = e->font();
    f.setPointSize(14);
    e->setFont(f);
    return e;
}

}  // namespace

// Takes a snapshot of the session: company, user and cash shift are copied at the time of the
// call, so a later change in the session does not reach a TVendaEntrada built earlier. Channel "B"
// is the same code the paused-sale queries below use. Without the data module the numbering option
// falls back to 0.
TEstacaoVenda EstacaoBalcao() {
    TEstacaoVenda e;
    const Projeto& p = DadosSessao();
    e.IdEmpresa = p.iEmp;
    e.IdUsuario = p.iUsuario;
    e.IdCaixa = p.iIDCaixa;
    e.Terminal = NomeComputador();
    e.Canal = QStringLiteral("B");
    e.SenhaAleatoria = TConfigIni::LeBoolean(QStringLiteral("BALCAO"), QStringLiteral("SENHA_ALEATORIA"), false);
    e.NumeroPedidoPorCanal = IsDmCriado() ? dm().FDadosEmpresa.NumeroPedidoPorCanal : 0;
    return e;
}

// The boundary for errors of a user action. EAbort ends the action silently, because whoever
// throws it has already told the operator or is following the operator's own choice; an Exception
// is shown. Nothing is reported back to the caller, so code after this call runs even when f
// stopped halfway.
void ExecutaBalcao(const std::function<void()>& f) {
    try {
        f();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void PreparaTelaBalcao(QWidget* tela, bool balanca, QWidget* fila, std::function<double(int)>& lePeso) {
    // A scale that fails to configure is reported here and the screen still opens; products sold
    // by code need no scale.
    if (balanca) {
        try {
            TBalancaVenda::doConfiguraBalanca();
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            TDialog::Danger(QStringLiteral("ERRO"), e.message());
        }
    }
    // Weight is read through this function object and not by a direct call, so carregaProduto
    // depends only on LePeso, which takes the timeout and returns the weight.
    lePeso = [](int timeOut) { return TBalancaVenda::LePeso(timeOut); };
    fila->setVisible(IsDmCriado() && dm().FDadosEmpresa.ModoEscpos);
    tela->setWindowTitle(TituloTelaVenda());
}

// Returns the id to record as responsible for an action: the session's user when no password is
// required, otherwise whoever authorised it for the permission in campo. A refusal throws EAbort,
// so callers can go on without testing the result.
int UsuarioConfirmado(bool exige, const QString& campo) {
    if (!exige) return DadosSessao().iUsuario;
    int id = 0;
    if (!TServicosMenu::IsPossuiPermissao(campo, QString(), id)) throw EAbort();
    return id;
}

// The order of the conditions matters: the question comes last and appears only for a product that
// is not sold in portions, with grouping switched on and an equal item already in the sale. In the
// other cases the answer is false and a new line is made.
bool PerguntaAgrupar(TVendaEntrada& venda, const TItemCarregado& item, const QString& obs) {
    return !item.Produto.Fracionado &&
           TConfigIni::LeBoolean(QStringLiteral("BALCAO"), QStringLiteral("AGRUPAR_ITENS"), false) &&
           venda.doLocalizaItemIgual(item, obs) > 0 &&
           TDialog::QuestionDanger(QStringLiteral("** AVISO **"),
                                   QStringLiteral("Deseja agrupar ao mesmo ITEM existente no Pedido?\r\n\r\n"
                                                  "Atenção caso exista Opcionais !")) == Dialog::Sistema::mrYes;
}

bool PausaVenda(QWidget* tela, TVendaEntrada& venda) {
    if (!venda.IsAberta() || venda.QuantidadeItensAtivos() == 0) {
        TDialog::Danger(QStringLiteral("AVISO"), QStringLiteral("Só é possível \"pausar\" uma venda em aberto !"));
        return false;
    }
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Deseja gravar parcialmente essa venda ?")) != Dialog::Sistema::mrYes)
        return false;
    // The identification box starts with the one the sale already has. Leaving it without
    // accepting does not stop the pause, which was confirmed above; the sale is then paused with
    // an empty identification.
    TfrmObservacaoVenda f(tela);
    f.edtIdentificacao->setText(venda.doDadosVenda().Identificacao);
    const QString identificacao = f.exec() == QDialog::Accepted ? f.edtIdentificacao->text() : QString();
    venda.doPausa(identificacao);
    return true;
}

// The result says whether the current sale was let go, not whether a paused one was loaded. If the
// operator agrees to cancel the current sale and then leaves the list without choosing, the result
// is still true, and the caller must drop the product it had loaded.
bool CarregaVendaPausada(QWidget* tela, TVendaEntrada& venda) {
    if (!TdmConsultasVenda::IsExisteVendaPausada(QStringLiteral("B"))) {
        TDialog::Danger(QStringLiteral("AVISO"), QStringLiteral("Não existem vendas pausadas !"));
        return false;
    }
    bool largou = false;
    if (venda.IsAberta() && venda.QuantidadeItensAtivos() > 0) {
        if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                    QStringLiteral("Deseja cancelar a venda atual para carregar uma venda pausada !")) !=
            Dialog::Sistema::mrYes)
            return false;
        venda.doCancelaParaCarregarPausada();
        largou = true;
    }
    TfrmVendasPausadas f(tela);
    f.fCanalVenda = QStringLiteral("B");
    if (f.exec() == QDialog::Accepted && f.ven_001() > 0) {
        // The empty sale this station had open gives way to the paused one.
        if (venda.IsAberta() && !venda.PossuiLinhas()) venda.doExcluiSeVazia();
        venda.doCarregaVenda(f.ven_001());
        largou = true;
    }
    return largou;
}

// The text doubles as the on/off state: doPiscaAviso toggles the label only while it has text. The
// label may be in its hidden phase when the timer stops, so the first branch makes it visible
// again explicitly.
void AtualizaAvisoPausada(QLabel* aviso, QTimer* pisca, const QString& canal) {
    if (TdmConsultasVenda::IsExisteVendaPausada(canal)) {
        aviso->setText(QStringLiteral("Existem Vendas Pausadas !"));
        aviso->setVisible(true);
        pisca->start();
    } else {
        aviso->clear();
        pisca->stop();
    }
}

bool TeclaDeAcao(QWidget* tela, QEvent* e) {
    // Taken here, before the boxes (which keep Ctrl+A, Ctrl+D ... for themselves) and before
    // the main window's own shortcuts (the same key there would make both ambiguous and
    // neither would run).
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
    // The key and its modifiers are joined into one sequence so that the comparison is exact:
    // Ctrl+D matches Ctrl+D and not plain D or Ctrl+Shift+D.
    auto* k = static_cast<QKeyEvent*>(e);
    const QKeySequence s(k->modifiers() | k->key());
    for (QAction* a : tela->actions()) {
        // Actions without a key are skipped.
        if (a->shortcut().isEmpty() || a->shortcut() != s) continue;
        // Qt sends the same key twice: first as ShortcutOverride, where accepting it asks for an
        // ordinary key press in place of a shortcut, then as KeyPress, where the action runs. A
        // disabled action still consumes the key, so it does not end up as input in a box.
        if (e->type() == QEvent::ShortcutOverride)
            e->accept();  // delivered as a key press
        else if (a->isEnabled())
            a->trigger();
        return true;
    }
    return false;
}

// The order of the steps carries dependencies: the settings are read first because later steps use
// them, montaTela must run before anything touches a widget, and the open sale is looked up before
// doCarregaItens draws it.
TfrmVendaBalcao::TfrmVendaBalcao(QWidget* sender) : QDialog(sender), m_venda(EstacaoBalcao()) {
    setObjectName(QStringLiteral("frmVendaBalcao"));
    CarregaParametrosConfig();
    TServicosMenu::VerificaPermissaoAcesso(DadosSessao().bAcessoVendaBalcao);
    TServicosMenu::VerificaCaixaAberto();
    // The shift may have been loaded by the check itself.
    m_venda = TVendaEntrada(EstacaoBalcao());
    // Set after m_venda is built the second time; on the first object the value would be lost with
    // the assignment.
    m_venda.SolicitaCliente = bSolicitaCliente;
    m_etiqueta = TConfigEtiquetaBalanca::LerConfig();
    montaTela();
    m_venda.doCarregaVendaAberta();
    edValor->setEnabled(bAlteraValorUnitarioItem && DadosSessao().bAlteracaoPrecoUVenda);
    b_flag_busca_valida = false;
    PreparaTelaBalcao(this, bUtilizaBalanca, btnFilaImpressao, LePeso);
    setMinimumSize(967, 500);
    mostraProduto();
    doCarregaItens();
}

TfrmVendaBalcao::~TfrmVendaBalcao() = default;

void TfrmVendaBalcao::CarregaParametrosConfig() {
    // A setting that is absent reads as false. The names are the stored keys, so spelling one
    // differently here reads another setting and silently falls back to that default.
    auto b = [](const char* nome) { return TServicosMenu::LerBoolean(QString::fromLatin1(nome), false); };
    bExigeSenhaCancelamentoItem = b("CKEXIGIRSENHACANCELAMENTOITENSBALCAO");
    bPermiteDescontoItem = b("CKPERMITEDESCONTOITEMBALCAO");
    bAlteraValorUnitarioItem = b("CKALTERARVALORUNITARIOBALCAO");
    bExigeSenhaCancelamentoVenda = b("CKEXIGIRSENHACANCELAMENTOVENDABALCAO");
    bSolicitaCliente = b("CKSOLICITARCLIENTEVENDABALCAO");
    bUilizaPrecoPrazo = false;  // the counter never offers the second price table
    bFracionadoMaiorValor = b("CKFACIONADOMAIORVALORBALCAO");
    bUtilizaGaveta = b("CKUTILIZAGAVETA");
    bUtilizaBalanca = b("CKUTILIZABALANCA");
    iTimeOutBalanca = TServicosMenu::LerInteger(QStringLiteral("EDBALANCATIMEOUT"), 0);
}

// Builds a command and hooks it to the screen. The handler runs through executa, so no exception
// leaves it into Qt's signal delivery, which does not support that. addAction is what lets
// TeclaDeAcao find the command, since it searches the widget's own action list.
QAction* TfrmVendaBalcao::acao(const char* nome, const QString& caption, const QKeySequence& tecla,
                               void (TfrmVendaBalcao::*f)()) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(nome));
    if (!tecla.isEmpty()) {
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    connect(a, &QAction::triggered, this, [this, f] { executa([this, f] { (this->*f)(); }); });
    addAction(a);
    return a;
}

void TfrmVendaBalcao::montaTela() {
    // The actions are made before the widgets because the buttons and the grid's context menu
    // below take them as pointers.
    acAberturaVenda = acao("acAberturaVenda", QStringLiteral("Abertura [F1]"), QKeySequence(Qt::CTRL | Qt::Key_B),
                           &TfrmVendaBalcao::doAberturaVenda);
    acPesquisarItem = acao("acPesquisarItem", QStringLiteral("Inserir item [F2]"), QKeySequence(Qt::Key_F2),
                           &TfrmVendaBalcao::doPesquisarItem);
    acCancelaItem = acao("acCancelaItem", QStringLiteral("Cancelar item [F3]"), QKeySequence(Qt::Key_F3),
                         &TfrmVendaBalcao::doCancelaItem);
    acAbreBuscaCliente = acao("acAbreBuscaCliente", QStringLiteral("Cliente/CPF [F4]"), QKeySequence(Qt::Key_F4),
                              &TfrmVendaBalcao::abreCliente);
    acFecharVenda = acao("acFecharVenda", QStringLiteral("&Finalizar venda [F6]"), QKeySequence(Qt::Key_F6),
                         &TfrmVendaBalcao::doFecharVenda);
    acConsultarProduto = acao("acConsultarProduto", QStringLiteral("Consultar Produto [F7]"), QKeySequence(Qt::Key_F7),
                              &TfrmVendaBalcao::doConsultarProduto);
    acCancelarVenda = acao("acCancelarVenda", QStringLiteral("Cancelar venda [F8]"), QKeySequence(Qt::Key_F8),
                           &TfrmVendaBalcao::doCancelarVenda);
    acInsereProdutoFracionado = acao("acInsereProdutoFracionado", QStringLiteral("Inserir Fracionado [F11]"),
                                     QKeySequence(Qt::Key_F11), &TfrmVendaBalcao::doInsereProdutoFracionado);
    acDescontoItem = acao("acDescontoItem", QStringLiteral("Desconto no item [Ctrl+D]"),
                          QKeySequence(Qt::CTRL | Qt::Key_D), &TfrmVendaBalcao::doDescontoItem);
    acObservacaoItem = acao("acObservacaoItem", QStringLiteral("Obs. no item [Ctrl+S]"),
                            QKeySequence(Qt::CTRL | Qt::Key_S), &TfrmVendaBalcao::doObservacaoItem);
    acOpcionaisItem = acao("acOpcionaisItem", QStringLiteral("Opcionais [Ctrl+O]"), QKeySequence(Qt::CTRL | Qt::Key_O),
                           &TfrmVendaBalcao::doOpcionaisItem);
    // Has no caption and no button in the command table below, so the key is its way in.
    acAbreGaveta = acao("acAbreGaveta", QString(), QKeySequence(Qt::CTRL | Qt::Key_G), &TfrmVendaBalcao::doAbreGaveta);
    actGravarParcial = acao("actGravarParcial", QStringLiteral("Pausar Venda [Ctrl+P]"),
                            QKeySequence(Qt::CTRL | Qt::Key_P), &TfrmVendaBalcao::doGravarParcial);
    actCarregarVenda = acao("actCarregarVenda", QStringLiteral("Carregar Venda [Ctrl+A]"),
                            QKeySequence(Qt::CTRL | Qt::Key_A), &TfrmVendaBalcao::doCarregarVenda);
    actImprimiValeProduto = acao("actImprimiValeProduto", QStringLiteral("Imprime Vale Produto"), QKeySequence(),
                                 &TfrmVendaBalcao::doImprimiValeProduto);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(8, 8, 8, 8);

    // Heading: logo, title, order number, paused notice, print queue.
    auto* topo = new QHBoxLayout;
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setFixedHeight(56);
    lblTitulo = new QLabel(QStringLiteral("VENDA NO BALCÃO"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setStyleSheet(QStringLiteral("font-size: 22pt; font-weight: bold; color: #1f3a60;"));
    lblVendaPausada = new QLabel(this);
    lblVendaPausada->setObjectName(QStringLiteral("lblVendaPausada"));
    lblVendaPausada->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #c62828;"));
    lblVendaPausada->setCursor(Qt::PointingHandCursor);
    // A label has no click signal; eventFilter turns the release of the mouse on it into
    // actCarregarVenda.
    lblVendaPausada->installEventFilter(this);
    btnFilaImpressao = BotaoVenda(this, QStringLiteral("btnFilaImpressao"), QStringLiteral("FILA DE IMPRESSÃO"));
    connect(btnFilaImpressao, &QPushButton::clicked, this, [this] {
        executa([this] { TTelasVenda::AbreTela(QStringLiteral("TfrmGerenciarImpressoesErro"), this, {}); });
    });
    auto* lblSenha = new QLabel(QStringLiteral("SENHA"), this);
    edNroVenda = caixa(this, "edNroVenda", 48);
    edNroVenda->setReadOnly(true);
    edNroVenda->setFixedWidth(110);
    edNroVenda->setAlignment(Qt::AlignCenter);
    edNroVenda->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold;"));
    topo->addWidget(imgLogo);
    topo->addWidget(lblTitulo, 1);
    topo->addWidget(lblVendaPausada);
    topo->addWidget(btnFilaImpressao);
    topo->addWidget(lblSenha);
    topo->addWidget(edNroVenda);
    raiz->addLayout(topo);

    // Item entry: the product's name over the four boxes.
    auto* entrada = new QFrame(this);
    entrada->setObjectName(QStringLiteral("pnlEntrada"));
    entrada->setStyleSheet(QStringLiteral("#pnlEntrada { background: rgba(255,255,255,220); border: 1px solid #9db3cf; "
                                          "border-radius: 6px; }"));
    auto* ge = new QGridLayout(entrada);
    lblDescricaoProduto = new QLabel(entrada);
    lblDescricaoProduto->setObjectName(QStringLiteral("lblDescricaoProduto"));
    lblDescricaoProduto->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold; color: #0d47a1;"));
    lblDescricaoProduto->setMinimumHeight(36);
    ge->addWidget(lblDescricaoProduto, 0, 0, 1, 5);
    auto rotulo = [&](const QString& t, int col) { ge->addWidget(new QLabel(t, entrada), 1, col); };
    rotulo(QStringLiteral("Código / Produto"), 0);
    lblTeclaF2 = new QLabel(QStringLiteral("Tecla F2"), entrada);
    lblTeclaF2->setObjectName(QStringLiteral("lblTeclaF2"));
    lblTeclaF2->setStyleSheet(QStringLiteral("color: #555;"));
    ge->addWidget(lblTeclaF2, 1, 1);
    rotulo(QStringLiteral("Quantidade"), 2);
    rotulo(QStringLiteral("Valor Unit."), 3);
    rotulo(QStringLiteral("Observação"), 4);
    auto* codigos = new QHBoxLayout;
    edCodProduto = caixa(entrada, "edCodProduto");
    edtPesquisaDescricao = caixa(entrada, "edtPesquisaDescricao");
    edtPesquisaDescricao->setPlaceholderText(QStringLiteral("Descrição ou Código do Produto"));
    codigos->addWidget(edCodProduto);
    codigos->addWidget(edtPesquisaDescricao);
    ge->addLayout(codigos, 2, 0, 1, 2);
    edQuantidade = new QComboBox(entrada);
    edQuantidade->setObjectName(QStringLiteral("edQuantidade"));
    // Editable, so the list only offers common portions and other quantities can be typed.
    // NoInsert keeps the typed ones out of the list.
    edQuantidade->setEditable(true);
    edQuantidade->setInsertPolicy(QComboBox::NoInsert);
    edQuantidade->addItems({QStringLiteral("1,000"), QStringLiteral("0,500"), QStringLiteral("0,333"),
                            QStringLiteral("0,250")});
    edQuantidade->setMinimumHeight(40);
    edQuantidade->setFont(edCodProduto->font());
    // Lets through digits and at most one comma. A lone comma or an empty box also passes, so
    // those cases are handled later: eventFilter holds Enter on "," and adicionaLinha refuses the
    // -1 that lerDecimal gives.
    edQuantidade->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*,?[0-9]*$")), edQuantidade));
    ge->addWidget(edQuantidade, 2, 2);
    edValor = caixa(entrada, "edValor");
    edValor->setReadOnly(true);
    edValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ge->addWidget(edValor, 2, 3);
    edObservacaoItem = caixa(entrada, "edObservacaoItem");
    edObservacaoItem->setMaxLength(200);
    ge->addWidget(edObservacaoItem, 2, 4);
    ge->setColumnStretch(0, 3);
    ge->setColumnStretch(2, 1);
    ge->setColumnStretch(3, 1);
    ge->setColumnStretch(4, 3);
    raiz->addWidget(entrada);

    grdProdutos = GradeVenda(this, QStringLiteral("grdProdutos"),
                             {QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Valor")});
    grdProdutos->setMaximumHeight(220);
    grdProdutos->hide();
    raiz->addWidget(grdProdutos);

    // Lines and the sale's data.
    auto* meio = new QHBoxLayout;
    grdItens = GradeVenda(this, QStringLiteral("grdItens"),
                          {QStringLiteral("Item"), QStringLiteral("Produto"), QStringLiteral("Qtde"),
                           QStringLiteral("Vlr. Unit."), QStringLiteral("Total"), QStringLiteral("Excluir")},
                          34);
    grdItens->horizontalHeader()->setStretchLastSection(false);  // the product's name takes the room
    grdItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdItens->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdItens, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(actImprimiValeProduto);
        // The point arrives in the coordinates of the grid's viewport, not of the grid with its
        // header, so the viewport must do the mapping or the menu opens displaced.
        m.exec(grdItens->viewport()->mapToGlobal(p));
    });
    meio->addWidget(grdItens, 3);
    grpDadosVenda = new QGroupBox(QStringLiteral("Dados da venda"), this);
    grpDadosVenda->setObjectName(QStringLiteral("grpDadosVenda"));
    grpDadosVenda->setMinimumWidth(260);
    auto* gd = new QVBoxLayout(grpDadosVenda);
    gd->addWidget(new QLabel(QStringLiteral("TOTAL DA VENDA"), grpDadosVenda));
    lblTotal = new QLabel(QStringLiteral("0,00"), grpDadosVenda);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal->setStyleSheet(QStringLiteral("font-size: 30pt; font-weight: bold; color: #1b5e20; background: #f1f8e9; "
                                           "border: 1px solid #aed581; padding: 6px;"));
    gd->addWidget(lblTotal);
    gd->addWidget(new QLabel(QStringLiteral("Cliente"), grpDadosVenda));
    edtCliente = caixa(grpDadosVenda, "edtCliente");
    edtCliente->setMaxLength(200);
    gd->addWidget(edtCliente);
    pnlCpf = new QFrame(grpDadosVenda);
    pnlCpf->setObjectName(QStringLiteral("pnlCpf"));
    auto* gc = new QVBoxLayout(pnlCpf);
    gc->setContentsMargins(0, 0, 0, 0);
    gc->addWidget(new QLabel(QStringLiteral("CPF no Cupom Fiscal ?"), pnlCpf));
    edtCpf = caixa(pnlCpf, "edtCpf");
    edtCpf->setMaxLength(20);
    gc->addWidget(edtCpf);
    gd->addWidget(pnlCpf);
    gd->addStretch(1);
    meio->addWidget(grpDadosVenda, 1);
    raiz->addLayout(meio, 1);

    // Commands.
    auto* botoes = new QGridLayout;
    const std::pair<QAction*, const char*> comandos[] = {
        {acAberturaVenda, "btnAbertura"},     {acPesquisarItem, "btnInserirItem"},
        {acCancelaItem, "btnCancelarItem"},   {acAbreBuscaCliente, "btnCliente"},
        {acFecharVenda, "btnFinalizar"},      {acConsultarProduto, "btnConsultar"},
        {acCancelarVenda, "btnCancelarVenda"}, {acInsereProdutoFracionado, "btnFracionado"},
        {acDescontoItem, "btnDesconto"},      {acObservacaoItem, "btnObservacao"},
        {acOpcionaisItem, "btnOpcionais"},    {actGravarParcial, "btnPausar"},
        {actCarregarVenda, "btnCarregar"},
    };
    // Position counter for rows of seven: 0 to 6 fill the first row, 7 to 13 the second. The
    // thirteen commands use 0 to 12, which leaves 13 for the exit button, row 1, column 6.
    int n = 0;
    for (const auto& [a, nome] : comandos) {
        QString texto = a->text();
        // The ampersand would become a second, Alt-based key on the button. With the next step
        // "&Finalizar venda [F6]" becomes "Finalizar venda" with "[F6]" on a line of its own.
        texto.remove(QLatin1Char('&'));
        auto* b = BotaoVenda(this, QString::fromLatin1(nome), texto.replace(QStringLiteral(" ["), QStringLiteral("\n[")));
        // A click must not take the focus from the entry box: losing it would make eventFilter
        // load a half-typed code before the command runs.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // Buttons have no state of their own: ValidaAcoesVenda enables or disables the action and
        // the button follows.
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        botoes->addWidget(b, n / 7, n % 7);
        ++n;
    }
    btnSair = BotaoVenda(this, QStringLiteral("btnSair"), QStringLiteral("Sair\n[ESC]"));
    btnSair->setFocusPolicy(Qt::NoFocus);
    connect(btnSair, &QPushButton::clicked, this, &TfrmVendaBalcao::reject);
    botoes->addWidget(btnSair, n / 7, n % 7);
    raiz->addLayout(botoes);

    // The quantity combo is listed twice because either the combo or its inner line edit can
    // receive the key. The dialog itself is in the list for keys that its children leave
    // unhandled.
    for (QWidget* w : std::initializer_list<QWidget*>{edCodProduto, edtPesquisaDescricao, edQuantidade->lineEdit(),
                                                      edQuantidade, edValor, edObservacaoItem, grdProdutos, edtCliente,
                                                      edtCpf, grdItens, static_cast<QWidget*>(this)})
        w->installEventFilter(this);
    // textEdited fires for typing only, not for setText, so filling the box from carregaProduto
    // starts no search. This slot is connected before the one that changes the case, so it runs
    // first.
    connect(edtPesquisaDescricao, &QLineEdit::textEdited, this, [this] { executa([this] { pesquisaDescricao(); }); });
    connect(edObservacaoItem, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            // setText moves the cursor to the end; without restoring it, a letter typed in the
            // middle of the note would send the following ones to the end.
            const int c = edObservacaoItem->cursorPosition();
            edObservacaoItem->setText(t.toUpper());
            edObservacaoItem->setCursorPosition(c);
        }
    });
    connect(edtPesquisaDescricao, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int c = edtPesquisaDescricao->cursorPosition();
            edtPesquisaDescricao->setText(t.toUpper());
            edtPesquisaDescricao->setCursorPosition(c);
        }
    });
    // Fires for text set by the program as well as for typing, so it also writes to the item while
    // mostraProduto is filling the box. mostraProduto allows for that.
    connect(edQuantidade, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (m_item) m_item->Quantidade = lerDecimal(t);
    });
    connect(grdProdutos, &QTableWidget::cellDoubleClicked, this,
            [this] { executa([this] { doAutoCompletarProduto(); }); });

    m_pisca = new QTimer(this);
    m_pisca->setObjectName(QStringLiteral("tmrVendaPausada"));
    m_pisca->setInterval(IntervaloPisca);
    connect(m_pisca, &QTimer::timeout, this, &TfrmVendaBalcao::doPiscaAviso);
    resize(1024, 700);
}

// Kept as a member so that the handlers of this screen share one way of ending on an error.
void TfrmVendaBalcao::executa(const std::function<void()>& f) { ExecutaBalcao(f); }

bool TfrmVendaBalcao::modoDescricao() const {
    // Read from the configuration at each call and not cached. 0 means entry by code; any other
    // value means entry by description.
    return TConfigIni::LeInteger(QStringLiteral("BALCAO"), QStringLiteral("TIPO_PESQUISA_BALCAO"), 0) != 0;
}

QWidget* TfrmVendaBalcao::caixaProduto() const { return edtPesquisaDescricao->isVisible() ? edtPesquisaDescricao : edCodProduto; }

// With limpa the boxes are emptied and the remembered code forgotten, so the same code can be
// entered again for the next line. Without it the typed text stays for correction.
void TfrmVendaBalcao::focaProduto(bool limpa) {
    if (limpa) {
        edCodProduto->clear();
        edtPesquisaDescricao->clear();
        m_codigoCarregado.clear();
    }
    grdProdutos->hide();
    // isHidden tells whether the box itself was hidden, whereas isVisible is also false while the
    // dialog is not on the screen. The choice therefore holds at any moment.
    QWidget* w = edCodProduto->isHidden() && !edtPesquisaDescricao->isHidden() ? edtPesquisaDescricao : edCodProduto;
    if (w->isEnabled()) w->setFocus();
}

void TfrmVendaBalcao::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Each showing starts a new count of portions, so an unfinished composition does not influence
    // the first product entered now.
    m_progresso.Reinicia();
    doAtualizarStatusVendaPausada();
    const bool descricao = modoDescricao();
    // Exactly one of the two product boxes is shown, according to the configuration; focaProduto
    // picks its target from this state.
    edtPesquisaDescricao->setVisible(descricao);
    edCodProduto->setVisible(!descricao);
    lblTeclaF2->setVisible(!descricao);
    const QString dir = Paths::InProgramFolder(QStringLiteral("Imagens"));
    // The pictures are optional: if a file is absent, the background is not painted and the logo
    // label stays as it was.
    if (QFile::exists(dir + QStringLiteral("/balcao.png"))) m_fundo.load(dir + QStringLiteral("/balcao.png"));
    QPixmap logo;
    if (QFile::exists(dir + QStringLiteral("/logoPDV.png")) && logo.load(dir + QStringLiteral("/logoPDV.png")))
        imgLogo->setPixmap(logo.scaledToHeight(56, Qt::SmoothTransformation));
    ValidaAcoesVenda();
    focaProduto(false);
}

void TfrmVendaBalcao::paintEvent(QPaintEvent* e) {
    if (!m_fundo.isNull()) {
        QPainter p(this);
        // The picture is stretched to the whole window without keeping its proportions, and goes
        // down before the base class paints.
        p.drawPixmap(rect(), m_fundo);
    }
    QDialog::paintEvent(e);
}

// ---- the sale ----

void TfrmVendaBalcao::NovoRegistro() {
    // A database failure is shown here and turned into EAbort. The caller's remaining steps, which
    // need an open sale, are skipped, and executa does not show a second message.
    try {
        m_venda.NovoRegistro();
    } catch (const EDatabaseError& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        throw EAbort();
    }
    doCarregaItens();
}

void TfrmVendaBalcao::AtualizaTotalVenda() {
    // The total is recalculated before the reload, because doCarregaItens only displays what the
    // sale holds. Call this after anything that changes items or prices.
    if (m_venda.IsAberta()) m_venda.AtualizaTotalVenda();
    doCarregaItens();
}

// Rebuilds the grid and the sale's boxes from m_venda; nothing is kept from the previous contents,
// so text typed in the client and CPF boxes and not yet saved is replaced. It ends in
// ValidaAcoesVenda, which makes it the one call needed after the sale is opened, changed or
// closed.
void TfrmVendaBalcao::doCarregaItens() {
    const auto linhas = m_venda.doLinhas();
    grdItens->setRowCount(0);
    for (const TLinhaVenda& l : linhas) {
        const int r = grdItens->rowCount();
        grdItens->insertRow(r);
        DefineCelula(grdItens, r, 0, QString::number(l.Ordem), Qt::AlignCenter);
        DefineCelula(grdItens, r, 1, l.Descricao);
        DefineCelula(grdItens, r, 2, texto3(l.Quantidade), Qt::AlignRight);
        DefineCelula(grdItens, r, 3, Dinheiro(l.ValorUnit), Qt::AlignRight);
        DefineCelula(grdItens, r, 4, Dinheiro(l.ValorTotal), Qt::AlignRight);
        // A discounted line is shown in red. The loop stops at column 4 because column 5 holds a
        // button and no cell item, so item(r, 5) would be null.
        if (l.Desconto != 0)
            for (int c = 0; c < 5; ++c) grdItens->item(r, c)->setForeground(QColor(0xc6, 0x28, 0x28));
        auto* b = new QPushButton(QStringLiteral("Excluir"), grdItens);
        b->setObjectName(QStringLiteral("btnExcluir%1").arg(l.Item));
        b->setFocusPolicy(Qt::NoFocus);
        // Item, name and group are copied into the handler because l ends with the loop, long
        // before a click.
        connect(b, &QPushButton::clicked, this, [this, item = l.Item, nome = l.Descricao, grupo = l.ItemFracionado] {
            executa([&] { cancelaItemGrade(item, nome, grupo); });
        });
        grdItens->setCellWidget(r, 5, b);
        // Details take rows of their own with only the product column filled. Grid rows therefore
        // do not match line numbers, and a row index must not be used to find a sale item.
        for (const QString& d : l.Detalhes) {
            const int s = grdItens->rowCount();
            grdItens->insertRow(s);
            DefineCelula(grdItens, s, 1, QStringLiteral("    ") + d);
            grdItens->item(s, 1)->setForeground(QColor(0x55, 0x55, 0x55));
            grdItens->setRowHeight(s, 24);
        }
    }
    grdItens->setColumnWidth(0, 50);
    grdItens->setColumnWidth(2, 80);
    grdItens->setColumnWidth(3, 100);
    grdItens->setColumnWidth(4, 100);
    grdItens->setColumnWidth(5, 80);
    if (grdItens->rowCount()) grdItens->scrollToBottom();
    if (m_venda.IsAberta()) {
        const auto d = m_venda.doDadosVenda();
        lblTotal->setText(Dinheiro(d.Total));
        edNroVenda->setText(QString::number(d.NumeroSenha));
        // A registered client is shown by name; with id 0 the box shows the free identification
        // instead. doFecharVenda saves this box back as the identification.
        edtCliente->setText(d.IdCliente ? d.NomeCliente : d.Identificacao);
        edtCpf->setText(d.Cpf);
    } else {
        lblTotal->setText(Dinheiro(0));
        edNroVenda->clear();
        edtCliente->clear();
        edtCpf->clear();
    }
    ValidaAcoesVenda();
}

void TfrmVendaBalcao::ValidaAcoesVenda() {
    const bool aberta = m_venda.IsAberta();
    acAberturaVenda->setEnabled(!aberta);
    for (QAction* a : {acFecharVenda, acCancelarVenda, acCancelaItem, acDescontoItem, acObservacaoItem,
                       acAbreBuscaCliente, acOpcionaisItem})
        a->setEnabled(aberta);
    // These two stay available without an open sale because their handlers open one when needed.
    acPesquisarItem->setEnabled(true);
    acInsereProdutoFracionado->setEnabled(true);
    grpDadosVenda->setEnabled(aberta);
    pnlCpf->setVisible(true);
    lblTitulo->setText(aberta ? QStringLiteral("VENDA Nº %1").arg(m_venda.IdVenda()) : QStringLiteral("CAIXA LIVRE"));
}

void TfrmVendaBalcao::doAtualizarStatusVendaPausada() { AtualizaAvisoPausada(lblVendaPausada, m_pisca); }

void TfrmVendaBalcao::doPiscaAviso() {
    // Empty text means there is no notice to blink, which covers a tick that arrives after the
    // notice was cleared.
    if (!lblVendaPausada->text().isEmpty()) lblVendaPausada->setVisible(!lblVendaPausada->isVisible());
}

// ---- keys ----

bool TfrmVendaBalcao::eventFilter(QObject* o, QEvent* e) {
    // Commands come before the handling of each box. Once a command has consumed the key,
    // returning true keeps the event from going on to the box.
    if (TeclaDeAcao(this, e)) return true;
    if (e->type() == QEvent::ShortcutOverride) return false;
    if (o == lblVendaPausada && e->type() == QEvent::MouseButtonRelease) {
        actCarregarVenda->trigger();
        return true;
    }
    if (e->type() == QEvent::FocusOut) {
        // Leaving the box loads what it holds; a dialog taking the focus is not leaving it.
        const auto motivo = static_cast<QFocusEvent*>(e)->reason();
        // Enter may already have loaded this text; comparing it with m_codigoCarregado stops the
        // loss of focus that follows from loading it a second time. While the window closes
        // nothing is loaded.
        if (o == edCodProduto && !m_fechando && motivo != Qt::ActiveWindowFocusReason &&
            motivo != Qt::PopupFocusReason && !edCodProduto->text().trimmed().isEmpty() &&
            edCodProduto->text() != m_codigoCarregado)
            QTimer::singleShot(0, this, [this] { executa([this] { saiCodigo(); }); });
        if (o == edtCpf && !m_fechando) ConfereCpfAoSair(edtCpf, e);
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (o == edCodProduto) {
        const QString t = k->text();
        const bool semModificador = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // A plain letter in the code box means a search by name: it is withheld from the box, kept
        // as the first letter and opens the search. Digits and "*" are not caught here, so codes
        // and "quantity*code" can be typed.
        if (semModificador && t.size() == 1 && ((t[0] >= QLatin1Char('A') && t[0] <= QLatin1Char('Z')) ||
                              (t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z')))) {
            if (m_abrindoPesquisa) {
                fTextoDigitado += t;
                return true;
            }
            fTextoDigitado = t;
            // The trigger returns only when the search has been closed, because doPesquisarItem
            // runs it modally. The letter must be stored before.
            acPesquisarItem->trigger();
            return true;
        }
        // Whatever else was typed while the search opened belongs to it, not to the code.
        if (m_abrindoPesquisa && !t.isEmpty() && t.at(0).isPrint()) {
            fTextoDigitado += t;
            return true;
        }
        // Enter is consumed even with an empty box; passed on, it could reach the dialog's own
        // handling of Enter.
        if (enter) {
            if (!edCodProduto->text().trimmed().isEmpty()) executa([this] { saiCodigo(); });
            return true;
        }
        return false;
    }
    if (o == edtPesquisaDescricao) {
        // Down or Enter moves from the description box into the result list. A row is made current
        // if none is, since doAutoCompletarProduto takes the current row.
        if ((key == Qt::Key_Down || enter) && grdProdutos->isVisible()) {
            grdProdutos->setFocus();
            if (grdProdutos->currentRow() < 0) grdProdutos->setCurrentCell(0, 0);
            return true;
        }
        return enter;
    }
    if (o == grdProdutos) {
        if (enter) {
            executa([this] { doAutoCompletarProduto(); });
            return true;
        }
        if (key == Qt::Key_Escape) {
            grdProdutos->hide();
            edtPesquisaDescricao->setFocus();
            return true;
        }
        // Up on the first row leaves the list and returns to the typing box.
        if (key == Qt::Key_Up && grdProdutos->currentRow() <= 0) {
            edtPesquisaDescricao->setFocus();
            return true;
        }
        return false;
    }
    if (o == edQuantidade || o == edQuantidade->lineEdit()) {
        if (!enter) return false;
        // A lone comma is an unfinished quantity, so the focus stays.
        if (edQuantidade->currentText().trimmed() == QLatin1String(",")) return true;
        // Enter walks through the entry: quantity, then unit price if that box is enabled, then
        // note. With no product loaded it goes back to the product box, as there is nothing to
        // add.
        if (!m_item)
            focaProduto(false);
        else if (edValor->isEnabled())
            edValor->setFocus();
        else
            edObservacaoItem->setFocus();
        return true;
    }
    if (o == edValor && enter) {
        if (m_item)
            edObservacaoItem->setFocus();
        else
            focaProduto(false);
        return true;
    }
    if (o == edObservacaoItem && enter) {
        // Enter in the note box is the step that writes the line.
        executa([this] { adicionaLinha(); });
        return true;
    }
    if ((o == edtCliente || o == edtCpf) && enter) {
        focusNextChild();
        return true;
    }
    return false;
}

// Esc, the exit button and the window's close button all end here, because QDialog turns a close
// into reject. Throwing EAbort inside leaves before QDialog::reject, so the window stays open.
void TfrmVendaBalcao::reject() {
    executa([this] {
        if (grdProdutos->isVisible()) {  // Esc belongs to the result list then
            grdProdutos->hide();
            edtPesquisaDescricao->setFocus();
            return;
        }
        if (m_venda.IsAberta()) {
            // A sale without lines is removed with no question; one with lines needs confirmation
            // and a completed cancellation before the window may close.
            if (!m_venda.PossuiLinhas()) {
                m_venda.doExcluiSeVazia();
            } else {
                if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                            QStringLiteral("A venda atual está em aberto, gostaria de cancelar ?")) !=
                    Dialog::Sistema::mrYes)
                    throw EAbort();
                doCancelarVenda();
                // doCancelarVenda has no result of its own; the flag tells whether the sale was
                // really cancelled or the operator gave up along the way.
                if (!b_flag_venda_cancelada) throw EAbort();
            }
        }
        // Set before closing, because closing takes the focus from the boxes and eventFilter would
        // otherwise load the typed code or check the CPF.
        m_fechando = true;
        m_pisca->stop();
        QDialog::reject();
    });
}

// ---- item entry ----

bool TfrmVendaBalcao::ValidaInsercaoProduto(const QString& texto, double& quantidade, double& total) {
    // Reads the text, finds the product and leaves it in m_item. False means an invalid code,
    // already reported, or no product found. A cancelled size or a failed weighing does not return
    // false: carregaProduto throws EAbort past this method.
    FCodigoBalanca = false;
    const auto leitura = TVendaEntrada::doLeCodigo(texto, m_etiqueta,
                                                   [](const QString& c) { return TdmPrecos::IsCodigoProdutoExiste(c); });
    quantidade = leitura.Quantidade;
    total = leitura.Total;
    if (leitura.Tipo == TLeituraCodigo::TTipo::Invalido) {
        TDialog::Danger(kAlerta, leitura.Mensagem);
        return false;
    }
    // Must be known before carregaProduto, which would otherwise ask the scale for a weight the
    // label already carries.
    FCodigoBalanca = leitura.Tipo == TLeituraCodigo::TTipo::Etiqueta;
    const auto produto = m_venda.doBuscaProduto(leitura.Codigo);
    if (!produto) return false;
    m_item = m_venda.doCarregaProduto(*produto);
    b_flag_busca_valida = true;
    // Shows the product at once, so its name is on the screen while carregaProduto waits for the
    // size or the scale.
    mostraProduto();
    carregaProduto();
    // Hands the weight just read back to the caller. saiCodigo writes quantidade into the item for
    // weighed products, and without this line it would overwrite the weight with the quantity read
    // from the code.
    if (produto->PesoBalanca && bUtilizaBalanca && !FCodigoBalanca) quantidade = m_item->Quantidade;
    return true;
}

// Completes a product just placed in m_item: size, then weight, then suggested portion, then the
// focus. m_item must be set. Any of the first two can end in EAbort.
void TfrmVendaBalcao::carregaProduto() {
    TItemCarregado& it = *m_item;
    const bool fracionado = it.Produto.Fracionado;
    // With no flavour entered yet a new composition begins, so the size of the previous one must
    // not be reused.
    if (fracionado && m_progresso.QtdeSabores == 0) m_progresso.UltimoTamanho.clear();
    edQuantidade->setEnabled(true);
    if (it.Produto.VendaTamanho) {
        QString tamanho;
        // The later flavours of a composition take the size chosen for the first without asking.
        // For example, after "G" was picked for the first half, the second half is also loaded as
        // "G".
        if (fracionado && !m_progresso.UltimoTamanho.isEmpty()) {
            tamanho = m_progresso.UltimoTamanho;
        } else {
            int tag = 0;
            // An EAbort from the size window leaves tag at 0 and so ends in the same branch as
            // closing it without a choice.
            try {
                TfrmVendaSelecaoTamanho f(this, it.Produto.Id, false);
                f.exec();
                tag = f.Tag;
                tamanho = f.tamanho;
            } catch (const EAbort&) {
            }
            if (tag != 1) {
                focaProduto(false);
                throw EAbort();  // stays loaded at its base price
            }
            m_progresso.UltimoTamanho = tamanho;
        }
        m_venda.doAplicaTamanho(it, tamanho);
    }
    if (modoDescricao()) edtPesquisaDescricao->setText(it.Descricao);
    if (it.Produto.PesoBalanca && bUtilizaBalanca && !FCodigoBalanca) {
        // The weight comes from the scale, so the box is locked against typing. fechaProduto
        // unlocks it.
        edQuantidade->setEnabled(false);
        const double peso = LePesoTela(LePeso, iTimeOutBalanca);
        // Zero or less means there is no usable weight: the product is dropped and the code
        // cleared, so the operator has to enter it again.
        if (peso <= 0) {
            fechaProduto();
            edObservacaoItem->clear();
            focaProduto(true);
            throw EAbort();
        }
        it.Quantidade = peso;
    }
    // Below 0.9 the composition still lacks portions and the suggested one is used. At 0.5 there
    // is room for more, while three portions of 0,333 add up to 0.999, which counts as complete
    // despite the rounding.
    if (fracionado && m_progresso.SomaQuantidade < 0.9) {
        const QString sugerida = m_progresso.QuantidadeSugerida();
        if (!sugerida.isEmpty()) it.Quantidade = lerDecimal(sugerida);
    }
    // Shown again because the size may have changed the price and the weight or portion the
    // quantity. It comes before selectAll, since setting the text afterwards would lose the
    // selection.
    mostraProduto();
    if (edQuantidade->isEnabled()) {
        edQuantidade->setFocus();
        if (fracionado)
            edQuantidade->showPopup();
        else
            edQuantidade->lineEdit()->selectAll();
    } else if (edValor->isEnabled()) {
        edValor->setFocus();
    } else {
        edObservacaoItem->setFocus();
    }
}

void TfrmVendaBalcao::mostraProduto() {
    if (!m_item) {
        lblDescricaoProduto->clear();
        edQuantidade->setEditText(QStringLiteral("1,000"));
        edValor->clear();
        return;
    }
    lblDescricaoProduto->setText(m_item->Descricao);
    // Setting the text fires currentTextChanged, which writes the rounded text back into the item.
    // With 2.3456 the box shows "2,346" and the item would become 2.346, so the exact value is
    // kept and restored.
    const double q = m_item->Quantidade;
    edQuantidade->setEditText(texto3(q));
    m_item->Quantidade = q;
    edValor->setText(Dinheiro(m_item->ValorUnit));
}

// Ends the entry of a product, whether it was added or given up. Afterwards m_item is empty, so
// code that still needs the item must run before this.
void TfrmVendaBalcao::fechaProduto() {
    m_item.reset();
    b_flag_busca_valida = false;
    edQuantidade->setEnabled(true);
    mostraProduto();
}

void TfrmVendaBalcao::saiCodigo() {
    const QString texto = edCodProduto->text().trimmed();
    if (texto.isEmpty()) return;
    // Remembered before loading starts, because loading moves the focus and the focus loss would
    // otherwise queue the same code again. The untrimmed text is stored, as eventFilter compares
    // it with the box as it stands.
    m_codigoCarregado = edCodProduto->text();
    // Entering a product is enough to open the sale; no separate opening is required.
    if (!m_venda.IsAberta()) NovoRegistro();
    double quantidade = 1, total = 0;
    if (!ValidaInsercaoProduto(texto, quantidade, total)) {
        b_flag_busca_valida = false;
        fechaProduto();
        // A code that leads to no product opens the search directly. The method must return
        // afterwards, because m_item is then either empty or already handled by the search.
        acPesquisarItem->trigger();
        return;
    }
    if (FCodigoBalanca) {
        TLeituraCodigo l;
        l.Quantidade = quantidade;
        l.Total = total;
        // The quantity is derived from what the label gave, quantity and total, together with the
        // unit price. That price is final only after loading, so the calculation cannot be done
        // earlier.
        m_item->Quantidade = TVendaEntrada::QuantidadeEtiqueta(l, m_item->ValorUnit);
        FCodigoBalanca = false;
        // A label needs no further input, so the line is written at once without passing through
        // the quantity and note boxes.
        FinalizarItemLeitor();
        return;
    }
    // A typed "quantity*code" (or a weight) replaces the quantity the loading offered.
    if (texto.contains(QLatin1Char('*')) || (m_item->Produto.PesoBalanca && bUtilizaBalanca))
        m_item->Quantidade = quantidade;
    mostraProduto();
    // Filling the box dropped the selection made while loading; selecting again lets the next
    // digit replace the quantity.
    if (edQuantidade->hasFocus()) edQuantidade->lineEdit()->selectAll();
}

double TfrmVendaBalcao::quantidadeCaixa() const { return lerDecimal(edQuantidade->currentText()); }

void TfrmVendaBalcao::InsereVendaItem(const TNovoItemVenda& aItem) {
    // The accepted ranges are 0.001 to 999999 for the quantity and above 0 up to 99999999 for the
    // price. Anything else is reported, the focus goes to the box at fault if it is enabled, and
    // EAbort stops the caller before anything is written.
    if (aItem.Quantidade < 0.001 || aItem.Quantidade > 999999) {
        TDialog::Warning(kAlerta, QStringLiteral("Quantidade inválida !"));
        if (edQuantidade->isEnabled()) edQuantidade->setFocus(); else focaProduto(false);
        throw EAbort();
    }
    if (aItem.ValorUnitario <= 0 || aItem.ValorUnitario > 99999999) {
        TDialog::Warning(kAlerta, QStringLiteral("Valor unitário inválido !"));
        if (edValor->isEnabled()) edValor->setFocus(); else focaProduto(false);
        throw EAbort();
    }
    TOpcoesLancamento op;
    op.BloqueiaSemEstoque = TdmDisponibilidadeEstoque::IsBloqueiaEstoqueNegativo();
    TLancamentoVenda::doAdicionaItemVenda(m_venda.IdVenda(), aItem, op);
    doCarregaItens();
    b_flag_busca_valida = false;
}

// The common end of both ways of adding a line; m_item must be set. If doAdicionaLinha throws, the
// steps after it are skipped and the product stays loaded for another try.
void TfrmVendaBalcao::gravaLinha(const TLinhaBalcao& l) {
    m_venda.doAdicionaLinha(*m_item, l, m_progresso);
    // The client window opens after the line is stored, and before the total and the grid are
    // refreshed.
    if (m_venda.ConsomePedidoCliente()) abreCliente();
    AtualizaTotalVenda();
    fechaProduto();
    edObservacaoItem->clear();
    focaProduto(true);
}

void TfrmVendaBalcao::FinalizarItemLeitor() {
    TLinhaBalcao l;
    // Uses the item's exact quantity, while adicionaLinha takes the number from the box with its
    // three decimals. Only the text form is rounded here.
    l.Quantidade = m_item->Quantidade;
    l.TextoQuantidade = texto3(l.Quantidade);
    if (l.Quantidade < 0.001 || l.Quantidade > 999999) {
        TDialog::Warning(kAlerta, QStringLiteral("Quantidade inválida !"));
        focaProduto(false);
        throw EAbort();
    }
    gravaLinha(l);
}

// Checks and writes the line the operator typed. Each refusal puts the focus where the correction
// is made and throws EAbort, so gravaLinha is reached only when every check has passed, and the
// product stays loaded in the meantime.
void TfrmVendaBalcao::adicionaLinha() {
    if (!m_venda.IsAberta()) NovoRegistro();
    if (!m_venda.IsAberta()) {
        TDialog::Danger(kAlerta, QStringLiteral("A venda não encontra-se aberta !"));
        throw EAbort();
    }
    if (!m_item) {
        focaProduto(false);
        throw EAbort();
    }
    TLinhaBalcao l;
    // The line carries both the text as typed and its number; the range check below uses the
    // number.
    l.TextoQuantidade = edQuantidade->currentText();
    l.Quantidade = quantidadeCaixa();
    l.Observacao = edObservacaoItem->text().toUpper();
    l.FracionadoMaiorValor = bFracionadoMaiorValor;
    l.CompletaFracionado = TConfigIni::LeBoolean(QStringLiteral("BALCAO"), QStringLiteral("COMPLETA_FRACIONADO"), false);
    if (l.Quantidade < 0.001 || l.Quantidade > 999999) {
        TDialog::Danger(kAlerta, QStringLiteral("Quantidade inválida !"));
        edQuantidade->setFocus();
        throw EAbort();
    }
    if (m_item->ValorUnit <= 0 || m_item->ValorUnit > 99999999) {
        TDialog::Danger(kAlerta, QStringLiteral("Valor unitário inválido !"));
        if (edValor->isEnabled()) edValor->setFocus();
        throw EAbort();
    }
    // An empty answer means the stock allows the sale; otherwise the text is the message to show.
    const QString estoque = TVendaEntrada::doVerificaEstoque(m_item->Produto.Codigo, l.Quantidade);
    if (!estoque.isEmpty()) {
        TDialog::Danger(QStringLiteral("** ALERTA **"), estoque);
        edQuantidade->setFocus();
        throw EAbort();
    }
    bool etapas = false;
    if (TConfigIni::LeBoolean(QStringLiteral("BALCAO"), QStringLiteral("HABILITA_ETAPA"), false) &&
        TdmEtapasVenda::doCapturaQtdeEtapaProduto(m_item->Produto.Codigo, QStringLiteral("B")) > 0) {
        // The questions fill l with the operator's choices. Giving up on them abandons this
        // attempt, but m_item is kept.
        if (!PerguntaEtapasLinha(this, m_item->Produto.Codigo, m_item->Descricao, QStringLiteral("B"), l)) {
            focaProduto(false);
            throw EAbort();
        }
        etapas = true;
    }
    // A line that went through the steps is not offered for grouping.
    if (!etapas) l.Agrupar = PerguntaAgrupar(m_venda, *m_item, l.Observacao);
    gravaLinha(l);
}

void TfrmVendaBalcao::pesquisaDescricao() {
    const QString t = edtPesquisaDescricao->text().trimmed();
    // The old results are cleared first, so an empty search leaves no row that could still be
    // picked.
    grdProdutos->setRowCount(0);
    if (t.isEmpty() || !edtPesquisaDescricao->hasFocus()) {
        grdProdutos->hide();
        return;
    }
    const auto produtos = m_venda.doPesquisaDescricao(t);
    for (const TProdutoVenda& p : produtos) {
        const int r = grdProdutos->rowCount();
        grdProdutos->insertRow(r);
        DefineCelula(grdProdutos, r, 0, p.Codigo);
        DefineCelula(grdProdutos, r, 1, p.Descricao);
        // A product sold by size has no single price to show; the value depends on the size chosen
        // in carregaProduto.
        DefineCelula(grdProdutos, r, 2, p.VendaTamanho ? QStringLiteral("VALOR POR TAMANHO") : Dinheiro(p.Preco),
                     Qt::AlignRight);
    }
    grdProdutos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdProdutos->setVisible(!produtos.empty());
    // The first result is made current so that Enter followed by Enter takes it without using the
    // arrows.
    if (!produtos.empty()) grdProdutos->setCurrentCell(0, 0);
}

void TfrmVendaBalcao::doAutoCompletarProduto() {
    const int r = grdProdutos->currentRow();
    grdProdutos->hide();
    if (r < 0) return;
    // Column 0 holds the code, as pesquisaDescricao filled it. It goes straight to doBuscaProduto,
    // without the label and "quantity*code" reading that typed text receives.
    const QString codigo = grdProdutos->item(r, 0)->text();
    if (!m_venda.IsAberta()) NovoRegistro();
    const auto produto = m_venda.doBuscaProduto(codigo);
    if (!produto) {
        TDialog::Danger(kAlerta, QStringLiteral("Produto não encontrado !"));
        edtPesquisaDescricao->setFocus();
        return;
    }
    m_item = m_venda.doCarregaProduto(*produto);
    b_flag_busca_valida = true;
    mostraProduto();
    carregaProduto();
}

// ---- commands ----

void TfrmVendaBalcao::doAberturaVenda() {
    if (m_venda.IsAberta()) {
        TDialog::Danger(kAlerta, QStringLiteral("Venda já encontra-se aberta !"));
        return;
    }
    NovoRegistro();
    focaProduto(true);
}

void TfrmVendaBalcao::doPesquisarItem() {
    struct Limpa {
        TfrmVendaBalcao* f;
        ~Limpa() {
            ui::frmFundo().hide();
            f->fTextoDigitado.clear();
        }
    } limpa{this};
    std::optional<TfrmPesquisaProduto> d;
    // The keys typed while the search is being made reach this screen (the background and the
    // search's first query may let them through): they join the first letter, in order, and
    // open no second search. Those still queued when it is made follow.
    {
        // True only while the window is being built. eventFilter uses it to append keys to
        // fTextoDigitado instead of starting another search, and it is restored even if the
        // construction throws.
        const QScopedValueRollback<bool> abrindo(m_abrindoPesquisa, true);
        // Puts the focus on the product box, where eventFilter can catch the keys typed in the
        // meantime.
        focaProduto(false);
        ui::frmFundo().show();
        d.emplace(this);
        // Delivers the queued keys while the flag is still set; the text is copied into the search
        // only after this, so they are included.
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    }
    d->fTextoDigitado = fTextoDigitado;
    // Keys that still reach this screen once the search is up (before it has the focus) are its.
    const ui::TTeclasParaJanela teclas(&*d, d->edtPesquisa);
    if (d->exec() != QDialog::Accepted) return;
    // The chosen product follows the same path as a typed code, which also opens the sale if
    // needed.
    edCodProduto->setText(d->Campo(QStringLiteral("mat_004")).toString());
    m_codigoCarregado.clear();
    saiCodigo();
}

void TfrmVendaBalcao::doConsultarProduto() {
    auto busca = BuscaProduto(this);
    auto& f = *busca;
    // Consultation only: without the confirm button the window cannot hand a product to the sale.
    f.btConfirma->hide();
    f.exec();
    focaProduto(false);
}

bool TfrmVendaBalcao::semItens(bool aviso) {
    // Only active items count, so a sale can be open and still be treated as having no items.
    if (m_venda.IsAberta() && m_venda.QuantidadeItensAtivos() > 0) return false;
    if (aviso) TDialog::Danger(kAlerta, kSemItens);
    return true;
}

int TfrmVendaBalcao::usuarioConfirmado(bool exige, const QString& campo) { return UsuarioConfirmado(exige, campo); }

// Opens the item window for one kind of action: 1 for the note, 2 for the discount, 3 for the
// cancellation, 4 for the optionals. It does not refresh this screen; the caller does that
// according to what the action may have changed.
void TfrmVendaBalcao::doAcoesItem(int modo, int usuario, bool autorizado, int usuarioDesconto) {
    TfrmControleMesaItensAcoes f(this, m_venda.IdVenda(), usuario, modo, false);
    f.FIsDescontoAutorizado = autorizado;
    f.FIdUsuarioDesconto = usuarioDesconto;
    f.exec();
}

void TfrmVendaBalcao::doCancelaItem() {
    if (semItens(false)) {
        TDialog::Warning(kAlerta, kSemItens);
        return;
    }
    // Throws EAbort when permission is refused, so the item window does not open.
    const int usuario = usuarioConfirmado(bExigeSenhaCancelamentoItem, QStringLiteral("b_cancelamento_balcao"));
    doAcoesItem(3, usuario, false, 0);
    AtualizaTotalVenda();
    fechaProduto();
    focaProduto(false);
}

void TfrmVendaBalcao::cancelaItemGrade(int item, const QString& produto, int grupo) {
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                QStringLiteral("Deseja cancelar o item ") + produto + QStringLiteral(" ?")) !=
        Dialog::Sistema::mrYes)
        return;
    const int usuario = usuarioConfirmado(bExigeSenhaCancelamentoVenda, QStringLiteral("b_cancelamento_balcao"));
    // A group above 0 marks a portion of a composed item. The portions leave together, so a second
    // confirmation warns that more than the clicked line will go; declining it cancels nothing.
    if (grupo > 0 &&
        TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                QStringLiteral("Este item faz parte de uma composição (item fracionado), todos os itens "
                                               "serão removidos\r\nDeseja continuar ?")) != Dialog::Sistema::mrYes)
        return;
    doCancelaItemVenda(m_venda.IdVenda(), item, usuario, grupo);
    AtualizaTotalVenda();
    focaProduto(false);
}

void TfrmVendaBalcao::doDescontoItem() {
    if (semItens(true)) return;
    bool autorizado = false;
    int quem = 0;
    if (TdmDescontoVenda::IsSolicitaSenhaDescontoGeral()) {
        if (!TServicosMenu::IsPossuiPermissao(QStringLiteral("b_permite_desconto"),
                                              QStringLiteral("Para desconto é necessário\r\nUSUÁRIO e SENHA !"), quem))
            return;
        autorizado = true;
    }
    if (!bPermiteDescontoItem) {
        TDialog::Danger(kAlerta, QStringLiteral("Ação não permitida !"));
        return;
    }
    // The action runs under the session's user, and whoever gave the password travels separately
    // as the authoriser, 0 when no password was asked.
    doAcoesItem(2, DadosSessao().iUsuario, autorizado, autorizado ? quem : 0);
    AtualizaTotalVenda();
}

void TfrmVendaBalcao::doObservacaoItem() {
    if (semItens(false)) {
        TDialog::Information(QStringLiteral("Atenção"), QStringLiteral("Esta venda não possui itens!"));
        return;
    }
    doAcoesItem(1, DadosSessao().iUsuario, false, 0);
    // A note changes no price, so the lines are reloaded without recalculating the total.
    doCarregaItens();
}

void TfrmVendaBalcao::doOpcionaisItem() {
    if (semItens(true)) return;
    doAcoesItem(4, DadosSessao().iUsuario, false, 0);
    AtualizaTotalVenda();
}

void TfrmVendaBalcao::doInsereProdutoFracionado() {
    if (!m_venda.IsAberta()) NovoRegistro();
    TfrmVendaItemFracionado f(this, QStringLiteral("B"), bAlteraValorUnitarioItem && DadosSessao().bAlteracaoPrecoUVenda,
                              bFracionadoMaiorValor);
    f.exec();
    if (f.Tag == 1) {
        auto linhas = f.Fracoes().LinhasVenda();
        // All portions are checked before any is written, so one bad portion refuses the whole
        // composition. The limits must match those of InsereVendaItem: it is called here to show
        // the message and throw, and if it accepted the line it would write it before
        // doAdicionaFracoes writes it again.
        for (const TNovoItemVenda& l : linhas) {
            if (l.Quantidade < 0.001 || l.Quantidade > 999999 || l.ValorUnitario <= 0 || l.ValorUnitario > 99999999) {
                TNovoItemVenda invalida = l;
                InsereVendaItem(invalida);  // shows the refusal
            }
        }
        m_venda.doAdicionaFracoes(std::move(linhas));
    }
    AtualizaTotalVenda();
    focaProduto(false);
}

void TfrmVendaBalcao::abreCliente() {
    if (!m_venda.IsAberta()) return;
    const auto dados = m_venda.doDadosVenda();
    TfrmPDVCliente f(this, dados.IdCliente, dados.Cpf);
    f.exec();
    if (f.Tag() == 1) {
        // A registered client keeps the sale's identification, and an empty CPF keeps the previous
        // one. Without registration the typed name becomes the identification, and the CPF is
        // replaced even by an empty one.
        if (f.id_cliente() != 0)
            m_venda.doGravaCliente(f.id_cliente(), dados.Identificacao, f.cpf().isEmpty() ? dados.Cpf : f.cpf());
        else
            m_venda.doGravaCliente(0, f.nome_cliente(), f.cpf());
    }
    doCarregaItens();
}

bool TfrmVendaBalcao::validaCpf() { return DocumentoValidoTela(edtCpf->text()); }

void TfrmVendaBalcao::doFecharVenda() {
    if (!m_venda.IsAberta()) {
        TDialog::Danger(kAlerta, QStringLiteral("Não existem itens na grade !"));
        return;
    }
    if (!validaCpf()) {
        TDialog::Danger(kAlerta, QString::fromUtf8(TextoCpfInvalidoSaida));
        edtCpf->setFocus();
        return;
    }
    const auto dados = m_venda.doDadosVenda();
    // Client name and CPF may have been typed directly into the boxes, so they are stored before
    // the payment window, which receives only the sale's id.
    m_venda.doGravaCliente(dados.IdCliente, edtCliente->text().trimmed(), edtCpf->text().trimmed());
    const int tag = TTelasVenda::Fechamento(this, m_venda.IdVenda(), false, 0, false);
    // 1 means the sale was concluded, and m_venda lets it go. With any other result it stays open,
    // and the reload below shows it as it is now.
    if (tag == 1) {
        m_venda.doFecha();
        fechaProduto();
    }
    doAtualizarStatusVendaPausada();
    doCarregaItens();
    focaProduto(true);
}

void TfrmVendaBalcao::doCancelarVenda() {
    // Cleared first, so that a cancellation stopped by EAbort is not mistaken by reject for an
    // earlier one that succeeded.
    b_flag_venda_cancelada = false;
    // The refresh sits in a destructor so that it also runs when EAbort passes through, after
    // m_venda has its final state.
    struct Fim {
        TfrmVendaBalcao* f;
        ~Fim() {
            f->doAtualizarStatusVendaPausada();
            f->doCarregaItens();
            f->focaProduto(true);
        }
    } fim{this};
    // A password is required by the configuration or when the session's user lacks the right to
    // cancel; in the second case someone who has it can authorise.
    b_flag_venda_cancelada = CancelaVendaTela(m_venda, bExigeSenhaCancelamentoVenda || !DadosSessao().bCancelamentoBalcao,
                                              QStringLiteral("b_cancelamento_balcao"));
    if (b_flag_venda_cancelada) {
        m_venda.doFecha();
        fechaProduto();
    }
}

void TfrmVendaBalcao::doAbreGaveta() {
    if (bUtilizaGaveta) TTelasVenda::AbreTela(QStringLiteral("AbrirGaveta"), this, {});
}

void TfrmVendaBalcao::doGravarParcial() {
    // Returns the focus to the product box whether the sale was paused, the question declined or
    // an error raised.
    struct Foco {
        TfrmVendaBalcao* f;
        ~Foco() { f->focaProduto(false); }
    } foco{this};
    if (!PausaVenda(this, m_venda)) return;
    fechaProduto();
    doAtualizarStatusVendaPausada();
    doCarregaItens();
}

void TfrmVendaBalcao::doCarregarVenda() {
    struct Fim {
        TfrmVendaBalcao* f;
        ~Fim() {
            f->doAtualizarStatusVendaPausada();
            f->doCarregaItens();
            f->focaProduto(false);
        }
    } fim{this};
    // The loaded product belonged to the sale that was let go, so it is dropped even when no
    // paused sale took its place. The refresh in Fim runs after this.
    if (CarregaVendaPausada(this, m_venda)) fechaProduto();
}

void TfrmVendaBalcao::doImprimiValeProduto() {
    // The voucher is printed from the sale's id, so without an open sale the menu entry does
    // nothing.
    if (!m_venda.IsAberta()) return;
    TTelasVenda::AbreTela(QStringLiteral("doImprimeValeProduto"), this, {m_venda.IdVenda(), QStringLiteral("B")});
}

}  // namespace zunfo::vendas
