/*
 * Runs the delivery order window: it opens or creates an order, takes the customer and the items,
 * and ends in a confirmed, partly saved or cancelled order. The constructor builds the widgets and
 * opens an existing order, while the first showEvent creates the new one or starts the edit and
 * only then makes m_itens. Order data lives in m_venda and item lines go through m_itens; after a
 * change the handlers recalculate the total where needed and call AtualizaTela, which redraws the
 * order page from m_venda. A product passes from lookup to m_item and from there to
 * btInserirClick, with m_progresso carrying the state of a fractioned product from one insertion
 * to the next. m_fechando marks an ending already decided, so that reject and closeEvent do not
 * ask about saving again.
 */
#include "delivery/forms/uControleDeliveryDetalheVenda.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uEtapasVenda.h"
#include "core/uLancamentoVenda.h"
#include "core/uPaths.h"
#include "core/uSessao.h"
#include "delivery/forms/uControleDeliveryFechamento.h"
#include "delivery/forms/uControleDeliveryVendaAnterior.h"
#include "delivery/forms/uTelasDelivery.h"
#include "delivery/uSqlDelivery.h"
#include "sales/forms/Pedido.Etapas.h"
#include "sales/forms/Venda.ConsultaProduto.h"
#include "sales/forms/uControleMesaItensAcoes.h"
#include "sales/forms/uFormsVenda.h"
#include "sales/forms/uVendaItemFracionado.h"
#include "sales/forms/uVendaSelecaoTamanho.h"
#include "sales/uBalancaVenda.h"
#include "ui/Sistema.FundoEscuro.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uFormHelpers.h"
#include "ui/uFrmModelo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;
using vendas::BotaoVenda;
using vendas::TfrmControleMesaItensAcoes;
using vendas::TfrmPesquisaProduto;
using vendas::TfrmVendaItemFracionado;
using vendas::TfrmVendaSelecaoTamanho;
using vendas::DefineCelula;
using vendas::Dinheiro;
using vendas::GradeVenda;

namespace {

const QString kAlerta = QStringLiteral("ALERTA");

// Reads a number typed in the Brazilian way: dots are dropped as thousand marks, then the comma
// becomes the decimal point, so "1.234,50" gives 1234.5. The two replacements must stay in this
// order, or the new decimal point would be dropped too. Empty or unreadable text gives 0.
double lerDecimal(const QString& t) {
    QString s = t.trimmed();
    s.replace(QLatin1Char('.'), QString()).replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble();
}

// Writes the decimal comma and no thousand marks, so lerDecimal reads the text back: 0.5 becomes
// "0,500" and returns as 0.5. Quantities use three places, which lets a third show as "0,333".
QString texto3(double v) { return QString::number(v, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')); }
QString texto2(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The label is created without a parent and belongs to the window once its layout is installed
// there. The object name is what findChild and style sheets can address.
QLabel* rotulo(const char* nome, const QString& texto = QString()) {
    auto* l = new QLabel(texto);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QLineEdit* caixa(const char* nome, const QString& dica = QString()) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setPlaceholderText(dica);
    e->setMinimumHeight(36);
    return e;
}

}  // namespace

// The order of steps matters: the cash register check comes before anything is built, the widgets
// exist before their state is set, and an existing order is opened before the window is shown.
// With id_venda 0 nothing is opened here, as showEvent creates the new order.
TfrmControleDeliveryDetalheVenda::TfrmControleDeliveryDetalheVenda(QWidget* Sender, int id_venda, int id_cliente,
                                                                   const QString& tipo_venda, bool visualizar_somente)
    : QDialog(Sender), m_idInicial(id_venda), m_clienteInicial(id_cliente), b_visualizar(visualizar_somente) {
    TDetalheVendaDelivery::VerificaCaixa();
    // The type is trimmed and put in upper case, so " b " and "B" are the same; blank text falls
    // back to "B".
    m_tipo = tipo_venda.trimmed().isEmpty() ? QStringLiteral("B") : tipo_venda.trimmed().toUpper();
    fTelaDelivery = Sender;
    m_cfg = TConfigItensDelivery::Ler();
    setObjectName(QStringLiteral("frmControleDeliveryDetalheVenda"));
    setWindowTitle(QStringLiteral("Venda"));
    montaTela();
    if (id_venda) m_venda.doAbre(id_venda);
    // The price box opens only when both the configuration and the user's own right allow it. Its
    // enabled state then serves as the permission itself: btInserirClick takes the typed price,
    // limpaProduto keeps the box text and Enter stops there only while it is enabled. Enabling it
    // elsewhere would therefore let the price be changed.
    edValor->setEnabled(m_cfg.AlteraValorUnitario && DadosSessao().bAlteracaoPrecoUVenda);
    if (m_cfg.UtilizaBalanca) {
        // A scale that cannot be configured is reported but does not keep the window from opening;
        // products not sold by weight can still be entered.
        try {
            TBalancaVenda::doConfiguraBalanca();
        } catch (const Exception& e) {
            TDialog::Danger(QStringLiteral("ERRO"), e.message());
        }
    }
}

TfrmControleDeliveryDetalheVenda::~TfrmControleDeliveryDetalheVenda() = default;

// Builds both pages and wires the events. It runs before m_itens exists, so handlers connected
// here must cope with a null m_itens until showEvent has created it.
void TfrmControleDeliveryDetalheVenda::montaTela() {
    QRect tela = ui::TfrmModelo::AreaTela(this);
    if (tela.isEmpty()) tela = QRect(0, 0, 1366, 768);
    // The window keeps a margin inside the screen and has an upper limit. On the fallback 1366 x
    // 768 the width is min(1300, 1346) = 1300 and the height min(740, 728) = 728.
    resize(std::min(1300, tela.width() - 20), std::min(740, tela.height() - 40));
    auto* lay = new QVBoxLayout(this);
    pgcPrincipal = new QTabWidget;
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    lay->addWidget(pgcPrincipal, 1);

    // ---- order page ----
    auto* pag = new QWidget;
    auto* lp = new QHBoxLayout(pag);
    auto* esquerda = new QVBoxLayout;
    auto* gbCliente = new QGroupBox(QStringLiteral("CLIENTE"));
    auto* gc = new QGridLayout(gbCliente);
    edtCodCliente = caixa("edtCodCliente", QStringLiteral("Código"));
    edtCodCliente->setMaximumWidth(110);
    btnBuscaCliente = BotaoVenda(this, QStringLiteral("btnBuscaCliente"), QStringLiteral("..."));
    btnBuscaCliente->setMaximumWidth(56);
    btEditarCliente = BotaoVenda(this, QStringLiteral("btEditarCliente"), QStringLiteral("Editar Cliente"));
    lblNomeCliente = rotulo("lblNomeCliente");
    lblNomeCliente->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    lblEnderecoCliente = rotulo("lblEnderecoCliente");
    lblEnderecoCliente->setWordWrap(true);
    lblTelefones = rotulo("lblTelefones");
    lblFidelidade = rotulo("lblFidelidade");
    lblFidelidade->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    cbxRetirada = new QCheckBox(QStringLiteral("Não cobrar taxa de entrega (RETIRADA NO BALCÃO)"));
    cbxRetirada->setObjectName(QStringLiteral("cbxRetirada"));
    cbxRetirada->setMinimumHeight(32);
    edtCpf = caixa("edtCpf", QStringLiteral("CPF/CNPJ na nota"));
    edtObservacao = caixa("edtObservacao", QStringLiteral("Observações do pedido"));
    gc->addWidget(edtCodCliente, 0, 0);
    gc->addWidget(btnBuscaCliente, 0, 1);
    gc->addWidget(lblNomeCliente, 0, 2);
    gc->addWidget(btEditarCliente, 0, 3);
    gc->addWidget(lblEnderecoCliente, 1, 0, 1, 4);
    gc->addWidget(lblTelefones, 2, 0, 1, 4);
    gc->addWidget(lblFidelidade, 3, 0, 1, 2);
    gc->addWidget(cbxRetirada, 3, 2, 1, 2);
    gc->addWidget(edtCpf, 4, 0, 1, 2);
    gc->addWidget(edtObservacao, 4, 2, 1, 2);
    gc->setColumnStretch(2, 1);
    esquerda->addWidget(gbCliente);

    auto* gbProduto = new QGroupBox(QStringLiteral("PRODUTO"));
    auto* gpr = new QGridLayout(gbProduto);
    edCodProduto = caixa("edCodProduto", QStringLiteral("Código do Produto"));
    edtPesquisaDescricao = caixa("edtPesquisaDescricao", QStringLiteral("Descrição ou Código do Produto"));
    ui::DicaInteira(edtPesquisaDescricao);
    lblProduto = rotulo("lblProduto");
    lblProduto->setStyleSheet(QStringLiteral("font-weight: bold;"));
    edQuantidade = new QComboBox;
    edQuantidade->setObjectName(QStringLiteral("edQuantidade"));
    edQuantidade->setEditable(true);
    edQuantidade->addItems({QStringLiteral("1,000"), QStringLiteral("0,500"), QStringLiteral("0,333"), QStringLiteral("0,250")});
    edQuantidade->setMinimumHeight(36);
    edValor = caixa("edValor", QStringLiteral("Valor unitário"));
    edObservacaoItem = caixa("edObservacaoItem", QStringLiteral("Observações do item"));
    btInserir = BotaoVenda(this, QStringLiteral("btInserir"), QStringLiteral("+"));
    btInserir->setToolTip(QStringLiteral("Inserir item"));
    btPesquisar = BotaoVenda(this, QStringLiteral("btPesquisar"), QStringLiteral("Pesquisar Produto"));
    btFracionado = BotaoVenda(this, QStringLiteral("btFracionado"), QStringLiteral("Produto Fracionado"));
    btOpcionais = BotaoVenda(this, QStringLiteral("btOpcionais"), QStringLiteral("Opcionais do Item [F4]"));
    btObservacoes = BotaoVenda(this, QStringLiteral("btObservacoes"), QStringLiteral("Observações do Item [F5]"));
    gpr->addWidget(edCodProduto, 0, 0);
    // Both search boxes share cell 0,0 on purpose. showEvent makes just one of them visible,
    // according to the configured kind of search.
    gpr->addWidget(edtPesquisaDescricao, 0, 0);
    gpr->addWidget(lblProduto, 0, 1, 1, 3);
    gpr->addWidget(rotulo("lblQtde", QStringLiteral("Qtde")), 1, 0);
    gpr->addWidget(rotulo("lblValor", QStringLiteral("Vlr. Unit.")), 1, 1);
    gpr->addWidget(rotulo("lblObsItem", QStringLiteral("Observações")), 1, 2);
    gpr->addWidget(edQuantidade, 2, 0);
    gpr->addWidget(edValor, 2, 1);
    gpr->addWidget(edObservacaoItem, 2, 2);
    gpr->addWidget(btInserir, 2, 3);
    // Four in a row from 1200 pixels up, else two rows, so their texts are never cut.
    auto* botoesItem = new QGridLayout;
    const int porLinha = tela.width() >= 1200 ? 4 : 2;
    int n = 0;
    for (QPushButton* b : {btPesquisar, btFracionado, btOpcionais, btObservacoes}) {
        // With two per row the third button (n = 2) lands on row 1, column 0; with four per row
        // they all stay on row 0.
        botoesItem->addWidget(b, n / porLinha, n % porLinha);
        ++n;
    }
    gpr->addLayout(botoesItem, 3, 0, 1, 4);
    gpr->setColumnStretch(2, 1);
    esquerda->addWidget(gbProduto);
    grdProdutos = GradeVenda(this, QStringLiteral("grdProdutos"),
                             {QStringLiteral("Código"), QStringLiteral("Produto"), QStringLiteral("Tam. P"), QStringLiteral("Tam. M"),
                              QStringLiteral("Tam. G"), QStringLiteral("Tam. GG"), QStringLiteral("Tam. Extra")});
    // The result list takes up room only while a description search has hits; the textEdited
    // handler shows it and choosing a product hides it again.
    grdProdutos->hide();
    esquerda->addWidget(grdProdutos, 1);

    grdItens = new QTreeWidget;
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Produto"), QStringLiteral("Tamanho"), QStringLiteral("Qtde"),
                               QStringLiteral("Vlr. Unit."), QStringLiteral("Acréscimo"), QStringLiteral("Total"), QString()});
    // Without root decoration the item rows have no arrow to open them, which is why AtualizaTela
    // expands the tree itself to show the detail rows.
    grdItens->setRootIsDecorated(false);
    grdItens->setIndentation(12);
    grdItens->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdItens->setStyleSheet(QStringLiteral("QTreeWidget::item { min-height: 30px; }"));
    esquerda->addWidget(grdItens, 2);
    lp->addLayout(esquerda, 1);

    auto* direita = new QVBoxLayout;
    lblContador = rotulo("lblContador");
    lblContador->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: #006ADF;"));
    lblQtdeItens = rotulo("lblQtdeItens");
    direita->addWidget(lblContador);
    direita->addWidget(lblQtdeItens);
    auto* gt = new QGridLayout;
    lblTotalItens = rotulo("lblTotalItens");
    lblTaxa = rotulo("lblTaxa");
    edtDescontoPerc = caixa("edtDescontoPerc", QStringLiteral("%"));
    edtDescontoValor = caixa("edtDescontoValor", QStringLiteral("R$"));
    lblTotal = rotulo("lblTotal");
    lblTotal->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold; color: #008000;"));
    gt->addWidget(rotulo("lblTitItens", QStringLiteral("Total itens")), 0, 0);
    gt->addWidget(lblTotalItens, 0, 1);
    gt->addWidget(rotulo("lblTitTaxa", QStringLiteral("Taxa de entrega")), 1, 0);
    gt->addWidget(lblTaxa, 1, 1);
    gt->addWidget(rotulo("lblTitDescPerc", QStringLiteral("Desconto %")), 2, 0);
    gt->addWidget(edtDescontoPerc, 2, 1);
    gt->addWidget(rotulo("lblTitDescValor", QStringLiteral("Desconto R$")), 3, 0);
    gt->addWidget(edtDescontoValor, 3, 1);
    gt->addWidget(rotulo("lblTitTotal", QStringLiteral("TOTAL")), 4, 0);
    gt->addWidget(lblTotal, 4, 1);
    direita->addLayout(gt);
    direita->addStretch(1);
    btVendasAnteriores = BotaoVenda(this, QStringLiteral("btVendasAnteriores"), QStringLiteral("Vendas Anteriores"));
    btSalvar = BotaoVenda(this, QStringLiteral("btSalvar"), QStringLiteral("Confirmar [F6]"));
    btSalvar->setStyleSheet(QStringLiteral("background: #008000; color: white; font-weight: bold;"));
    btGravarParcial = BotaoVenda(this, QStringLiteral("btGravarParcial"), QStringLiteral("Gravar Parcialmente"));
    btCancelar = BotaoVenda(this, QStringLiteral("btCancelar"), QStringLiteral("Cancelar [ESC]"));
    btEditar = BotaoVenda(this, QStringLiteral("btEditar"), QStringLiteral("Editar"));
    btEditar->hide();
    for (QPushButton* b : {btVendasAnteriores, btSalvar, btGravarParcial, btCancelar}) {
        b->setMinimumHeight(52);
        direita->addWidget(b);
    }
    auto* wDireita = new QWidget;
    wDireita->setLayout(direita);
    wDireita->setFixedWidth(tela.width() >= 1200 ? 300 : 250);
    lp->addWidget(wDireita);
    pgcPrincipal->addTab(pag, QStringLiteral("INFORMAÇÕES DO PEDIDO"));

    // ---- history page ----
    auto* hist = new QWidget;
    auto* lh = new QVBoxLayout(hist);
    grdHistorico = GradeVenda(this, QStringLiteral("grdHistorico"),
                              {QStringLiteral("Venda"), QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("Status"),
                               QStringLiteral("Tipo"), QStringLiteral("Canal"), QStringLiteral("Cliente"), QStringLiteral("CPF"),
                               QStringLiteral("Observações"), QStringLiteral("Origem"), QStringLiteral("Pedido")});
    grdHistoricoItens = GradeVenda(this, QStringLiteral("grdHistoricoItens"),
                                   {QStringLiteral("Item"), QStringLiteral("Código"), QStringLiteral("Qtde"),
                                    QStringLiteral("Vlr. Unit."), QStringLiteral("Acréscimo"), QStringLiteral("Total"),
                                    QStringLiteral("Produto"), QStringLiteral("Observações"), QStringLiteral("Hora"),
                                    QStringLiteral("Garçom"), QStringLiteral("Cancelado por"), QStringLiteral("Status")});
    grdHistoricoOpcionais = GradeVenda(this, QStringLiteral("grdHistoricoOpcionais"),
                                       {QStringLiteral("Item"), QStringLiteral("Produto"), QStringLiteral("Opcional"),
                                        QStringLiteral("Qtde"), QStringLiteral("Valor"), QStringLiteral("Total")});
    lh->addWidget(grdHistorico, 2);
    lh->addWidget(grdHistoricoItens, 1);
    lh->addWidget(grdHistoricoOpcionais, 1);
    pgcPrincipal->addTab(hist, QStringLiteral("HISTÓRICO DO CLIENTE (ÚLTIMOS 50 PEDIDOS)"));

    // ---- events ----
    connect(pgcPrincipal, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1 && grdHistorico->rowCount() == 0) carregaHistorico();
    });
    connect(grdHistorico, &QTableWidget::itemSelectionChanged, this, [this] { mostraHistoricoItens(); });
    // editingFinished comes on Enter and also when the box loses focus, so an unchanged code is
    // skipped. An emptied box reads as 0, which differs from a loaded customer and so reaches
    // defineCliente(0).
    connect(edtCodCliente, &QLineEdit::editingFinished, this, [this] {
        const int id = edtCodCliente->text().trimmed().toInt();
        if (id != m_venda.Venda().id_cliente) defineCliente(id);
    });
    connect(btnBuscaCliente, &QPushButton::clicked, this, [this] {
        ui::TfrmBuscaRegistro f(this,
                                QStringLiteral("SELECT C.CLI_001, C.CLI_002, C.CLI_012, COALESCE(NULLIF(C.CIDADE_DESC, ''), "
                                               "CID.CID_002) AS CIDADE FROM CLIENTES C LEFT JOIN CIDADES CID ON CID.CID_001 = "
                                               "C.CID_001"),
                                QList<int>{1, 2, 3}, QStringList{QStringLiteral("Nome"), QStringLiteral("Telefone"), QStringLiteral("Cidade")},
                                0, 1, QStringLiteral(" C.SIT_001 = 4 AND C.EMP_001 = ") + QString::number(DadosSessao().iEmp), 800,
                                500, false);
        f.exec();
        // Tag 1 means that a record was chosen; otherwise the order keeps its customer. The filter
        // passed above limits the search to customers of the session's company.
        if (f.Tag == 1) defineCliente(f.valor_retorno.toInt());
    });
    connect(btEditarCliente, &QPushButton::clicked, this, [this] {
        if (!m_venda.IsClienteCarregado()) return;
        TTelasDelivery::Abre(QStringLiteral("TfrmDetalheCliente"), this, {m_venda.Venda().id_cliente});
        // The same key goes through defineCliente again because the customer's data may have been
        // edited: the order takes the customer up anew, and a customer who now comes back as
        // blocked ends the order.
        defineCliente(m_venda.Venda().id_cliente);
    });
    // Bound to clicked and not toggled, since AtualizaTela sets this box from the order and
    // toggled would then call back into the order. The sense is reversed: a ticked box means no
    // delivery, hence !marcado.
    connect(cbxRetirada, &QCheckBox::clicked, this, [this](bool marcado) {
        m_venda.doDefineEntrega(!marcado);
        AtualizaTela();
    });
    connect(edtObservacao, &QLineEdit::editingFinished, this, [this] { m_venda.doDefineObservacao(edtObservacao->text()); });
    connect(edtCpf, &QLineEdit::editingFinished, this, [this] { m_venda.doDefineCpf(edtCpf->text().trimmed()); });
    // The percentage and the amount are two views of one discount. Whichever box is finished last
    // is applied to the order, and AtualizaTela then rewrites both from what the order holds.
    connect(edtDescontoPerc, &QLineEdit::editingFinished, this, [this] {
        m_venda.AplicaDescontoPercentual(lerDecimal(edtDescontoPerc->text()));
        AtualizaTela();
    });
    connect(edtDescontoValor, &QLineEdit::editingFinished, this, [this] {
        m_venda.AplicaDescontoValor(lerDecimal(edtDescontoValor->text()));
        AtualizaTela();
    });
    // Enter and leaving the box both look the product up, once per code typed.
    connect(edCodProduto, &QLineEdit::editingFinished, this, [this] {
        const QString codigo = edCodProduto->text().trimmed();
        if (codigo.isEmpty() || (m_item && m_item->Produto.Codigo == codigo)) return;
        doCarregaProduto(codigo);
    });
    // Digits and one decimal comma only.
    edQuantidade->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), edQuantidade));
    // A first letter in the code box means a search by name: the box is emptied and the letter
    // goes on to the search window as its starting text. textEdited reports typing only, so the
    // clear() here does not call this handler again.
    connect(edCodProduto, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() == 1 && t.at(0).isLetter()) {
            edCodProduto->clear();
            doPesquisaProduto(t);
        }
    });
    // Rebuilds the result list at each keystroke. Because textEdited ignores setText,
    // mostraProduto can write the chosen description into this box without opening the list again.
    // The first hit is made current so that Enter can take it at once.
    connect(edtPesquisaDescricao, &QLineEdit::textEdited, this, [this](const QString& t) {
        grdProdutos->setRowCount(0);
        if (!m_itens || t.trimmed().isEmpty()) {
            grdProdutos->hide();
            return;
        }
        for (const TProdutoVenda& p : m_itens->doPesquisaDescricao(t)) {
            const int r = grdProdutos->rowCount();
            grdProdutos->insertRow(r);
            DefineCelula(grdProdutos, r, 0, p.Codigo);
            DefineCelula(grdProdutos, r, 1, p.Descricao);
            // The five size prices go into columns 2 to 6, in the order of the P, M, G, GG and
            // Extra headings.
            for (int k = 0; k < 5; ++k) DefineCelula(grdProdutos, r, 2 + k, Dinheiro(p.ValorTamanho[k]), Qt::AlignRight);
        }
        grdProdutos->setVisible(grdProdutos->rowCount() > 0);
        if (grdProdutos->rowCount()) grdProdutos->setCurrentCell(0, 0);
    });
    // Shared by double click and by Enter in both the search box and the list. The product code is
    // read from column 0, so that column must hold the bare code. Row -1, when nothing is current,
    // loads nothing.
    auto escolheLista = [this] {
        const int r = grdProdutos->currentRow();
        grdProdutos->hide();
        if (r >= 0) doCarregaProduto(grdProdutos->item(r, 0)->text());
    };
    connect(grdProdutos, &QTableWidget::cellDoubleClicked, this, escolheLista);
    vendas::TeclasDe(edtPesquisaDescricao)
        .Ao(Qt::Key_Down, [this] {
            if (!grdProdutos->isVisible()) return false;
            grdProdutos->setFocus();
            return true;
        })
        .Ao(Qt::Key_Return, [this, escolheLista] {
            if (!grdProdutos->isVisible()) return false;
            escolheLista();
            return true;
        });
    vendas::TeclasDe(grdProdutos)
        .Ao(Qt::Key_Return, [escolheLista] {
            escolheLista();
            return true;
        })
        .Ao(Qt::Key_Escape, [this] {
            grdProdutos->hide();
            edtPesquisaDescricao->setFocus();
            return true;
        })
        .Ao(Qt::Key_Up, [this] {
            // Up leaves the list only from its first row: on row 0 the focus returns to the search
            // box, while on row 1 and below the key is left to the grid.
            if (grdProdutos->currentRow() > 0) return false;
            edtPesquisaDescricao->setFocus();
            return true;
        });
    // Enter walks along the entry line: from quantity to the price if it may be edited, else
    // straight to the remark, and Enter in the remark inserts the item.
    connect(edQuantidade->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        (edValor->isEnabled() ? static_cast<QWidget*>(edValor) : edObservacaoItem)->setFocus();
    });
    connect(edValor, &QLineEdit::returnPressed, this, [this] { edObservacaoItem->setFocus(); });
    connect(edObservacaoItem, &QLineEdit::returnPressed, this, [this] { btInserirClick(); });
    connect(btInserir, &QPushButton::clicked, this, [this] { btInserirClick(); });
    connect(btPesquisar, &QPushButton::clicked, this, [this] { doPesquisaProduto(); });
    connect(btFracionado, &QPushButton::clicked, this, [this] { doInsereFracionado(); });
    connect(btOpcionais, &QPushButton::clicked, this, [this] { abreAcoesItem(4); });
    connect(btObservacoes, &QPushButton::clicked, this, [this] { abreAcoesItem(1); });
    connect(btSalvar, &QPushButton::clicked, this, [this] { btSalvarClick(); });
    connect(btGravarParcial, &QPushButton::clicked, this, [this] { btGravarParcialClick(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { btCancelarClick(); });
    connect(btVendasAnteriores, &QPushButton::clicked, this, [this] { btVendasAnterioresClick(); });
    connect(btEditar, &QPushButton::clicked, this, [this] {
        m_venda.doEditar();
        validaBotoes();
    });
}

// Both conditions are needed: a window opened for viewing stays read-only whatever state m_venda
// reports. The handlers that change items or save start from this test.
bool TfrmControleDeliveryDetalheVenda::emEdicao() const { return !b_visualizar && m_venda.IsEditando(); }

// Finishes the opening that the constructor began. Qt sends a show event whenever the window
// becomes visible again, so m_mostrado keeps a second one from creating another order or
// restarting the edit. If the order cannot be started, the method leaves early with m_itens still
// null.
void TfrmControleDeliveryDetalheVenda::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    m_progresso.Reinicia();
    try {
        if (m_idInicial == 0) {
            m_venda.NovoRegistro(m_clienteInicial, m_tipo, fEntrega);
        } else if (!b_visualizar) {
            m_venda.doEditar();  // the board's "Editar"
        }
    } catch (const EAbort&) {
        // EAbort closes the window without a message, other exceptions show theirs first. done()
        // is put off with a zero timer because, under exec(), the show event comes before the
        // dialog's own event loop starts; ending the dialog here would leave that loop with
        // nothing to stop it.
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    // Made only now because it works on IdVenda(), and a new order has been created just above.
    m_itens = std::make_unique<TItensVendaDelivery>(IdVenda());
    m_descricao = TConfigIni::LeInteger(QStringLiteral("DELIVERY"), QStringLiteral("TIPO_PESQUISA_DELIVERY"), 0) != 0;
    edCodProduto->setVisible(!m_descricao);
    edtPesquisaDescricao->setVisible(m_descricao);
    QWidget* entrada = m_descricao ? static_cast<QWidget*>(edtPesquisaDescricao) : edCodProduto;
    // An order that already has a customer starts at the product box; otherwise the customer code
    // comes first. In viewing mode the focus is left alone.
    if (!b_visualizar) (m_venda.Venda().id_cliente ? entrada : static_cast<QWidget*>(edtCodCliente))->setFocus();
    const int passo = LerIntegerXML(QStringLiteral("QUANTIDADE_FIDELIDADE"),
                                    Paths::InProgramFolder(QStringLiteral("CONF/CONFIGURACAO.XML")));
    // The page is filled before the loyalty message, so the notice appears over an order already
    // loaded. Fidelidade gives an empty optional when there is nothing to announce.
    AtualizaTela();
    if (const auto n = m_venda.Fidelidade(passo)) {
        lblFidelidade->setText(QStringLiteral("BRINDE FIDELIDADE !!!"));
        TDialog::Information(QStringLiteral("MENSAGEM DO SISTEMA"), TDetalheVendaDelivery::TextoFidelidade(*n));
    }
}

// The common way in for a customer typed, searched or just edited. The page is redrawn whatever
// the result, and a blocked customer then takes the same road as the Cancel button: the order is
// cancelled and the window closes as rejected.
void TfrmControleDeliveryDetalheVenda::defineCliente(int aId) {
    const auto r = m_venda.doDefineCliente(aId);
    AtualizaTela();
    if (r == TDetalheVendaDelivery::TCliente::Bloqueado) btCancelarClick();
}

// Redraws the order page from m_venda alone, so text not yet passed to the order is overwritten;
// btSalvarClick and btGravarParcialClick therefore store the remark and CPF boxes first. The
// setters used here do not raise the clicked, textEdited or editingFinished signals the handlers
// listen to, so a redraw does not start a new change.
void TfrmControleDeliveryDetalheVenda::AtualizaTela() {
    const TVendaDelivery& v = m_venda.Venda();
    const TClienteDelivery& c = m_venda.Cliente();
    edtCodCliente->setText(v.id_cliente ? QString::number(v.id_cliente) : QString());
    lblNomeCliente->setText(c.nome);
    QStringList endereco;
    // Blank parts are left out before joining, so no doubled commas appear: "Rua A", "10", "" and
    // "Centro" give "Rua A, 10, Centro". The phones below are put together in the same way.
    for (const QString& p : {c.endereco, c.endereco_numero, c.endereco_complemento, c.bairro, c.cidade, c.cep})
        if (!p.trimmed().isEmpty()) endereco << p.trimmed();
    lblEnderecoCliente->setText(endereco.join(QStringLiteral(", ")) +
                                (c.endereco_referencia.isEmpty() ? QString() : QStringLiteral("\nRef.: ") + c.endereco_referencia));
    QStringList fones;
    for (const QString& f : {c.telefone1, c.telefone2, c.celular1, c.celular2, c.celular3})
        if (!f.trimmed().isEmpty()) fones << f.trimmed();
    lblTelefones->setText(fones.join(QStringLiteral(" / ")));
    // The order stores whether the fee is charged and the box says that it is not, hence the
    // negation. A customer with a delivery block cannot have this choice changed here.
    cbxRetirada->setChecked(!v.b_taxa_entrega);
    cbxRetirada->setEnabled(!b_visualizar && c.bloqueio_delivery == 0);
    edtCpf->setText(v.cpf_cliente);
    edtObservacao->setText(v.observacao);
    lblTotalItens->setText(QStringLiteral("R$ ") + Dinheiro(v.total_itens));
    lblTaxa->setText(QStringLiteral("R$ ") + Dinheiro(v.acrescimo));
    edtDescontoPerc->setText(texto2(v.desconto_percent()));
    edtDescontoValor->setText(texto2(v.desconto));
    lblTotal->setText(QStringLiteral("R$ ") + Dinheiro(v.total_venda));
    grdItens->clear();
    const auto linhas = m_venda.doLinhas();
    for (const TLinhaDelivery& l : linhas) {
        auto* it = new QTreeWidgetItem(grdItens, {QString::number(l.ordem_item), l.descricao_item, l.desc_tamanho,
                                                  texto3(l.quantidade), Dinheiro(l.valor_unit), Dinheiro(l.acrescimo),
                                                  Dinheiro(l.valor_total)});
        // The row shows ordem_item, its place in the order, but is identified by nro_item. The two
        // are separate fields, so the visible number must not be used to address an item.
        it->setData(0, Qt::UserRole, l.nro_item);
        for (int k = 3; k < 7; ++k) it->setTextAlignment(k, Qt::AlignRight | Qt::AlignVCenter);
        if (l.item_fracionado) it->setForeground(1, QColor(0x80, 0x00, 0x80));
        for (const QString& d : l.detalhes) {
            auto* filho = new QTreeWidgetItem(it, {QString(), d});
            filho->setFirstColumnSpanned(false);
            filho->setForeground(1, QColor(0x50, 0x50, 0x50));
        }
        auto* excluir = new QPushButton(QStringLiteral("X"));
        excluir->setObjectName(QStringLiteral("btExcluirItem%1").arg(l.nro_item));
        excluir->setFixedSize(40, 28);
        excluir->setStyleSheet(QStringLiteral("color: white; background: #C00000; font-weight: bold;"));
        excluir->setEnabled(emEdicao());
        // The item number is captured by value: l refers to an element of the local linhas, which
        // is gone by the time the button is clicked.
        connect(excluir, &QPushButton::clicked, this, [this, item = l.nro_item] { doExcluiItem(item); });
        grdItens->setItemWidget(it, 7, excluir);
    }
    grdItens->expandAll();
    for (int k : {0, 2, 3, 4, 5, 6}) grdItens->resizeColumnToContents(k);
    lblContador->setText(m_venda.TextoContador());
    // Counts the item lines returned by doLinhas; the detail rows hung under them are not
    // included.
    lblQtdeItens->setText(m_venda.TextoTotalItens(static_cast<int>(linhas.size())));
    validaBotoes();
}

// Two rules apply. The buttons that change or end the order need a running edit, while the
// customer, search, discount, remark and CPF boxes need only a window not opened for viewing.
// AtualizaTela calls this last, and btEditar calls it alone after starting the edit.
void TfrmControleDeliveryDetalheVenda::validaBotoes() {
    const bool edita = emEdicao();
    for (QWidget* w : {static_cast<QWidget*>(btSalvar), static_cast<QWidget*>(btCancelar), static_cast<QWidget*>(btInserir),
                       static_cast<QWidget*>(btVendasAnteriores), static_cast<QWidget*>(btGravarParcial),
                       static_cast<QWidget*>(btFracionado), static_cast<QWidget*>(btOpcionais),
                       static_cast<QWidget*>(btObservacoes)})
        w->setEnabled(edita);
    btEditarCliente->setEnabled(!b_visualizar && m_venda.IsClienteCarregado());
    for (QWidget* w : {static_cast<QWidget*>(edtCodCliente), static_cast<QWidget*>(btnBuscaCliente),
                       static_cast<QWidget*>(edCodProduto), static_cast<QWidget*>(edtPesquisaDescricao),
                       static_cast<QWidget*>(edtDescontoPerc), static_cast<QWidget*>(edtDescontoValor),
                       static_cast<QWidget*>(edtObservacao), static_cast<QWidget*>(edtCpf)})
        w->setEnabled(!b_visualizar);
    if (b_visualizar) btCancelar->setEnabled(false);
}

// Drops the current product and makes the entry line ready for the next one. The quantity goes
// back to "1,000"; if a weighed product had locked that box, the next doCarregaProduto unlocks it.
// An editable price stays visible until mostraProduto replaces it.
void TfrmControleDeliveryDetalheVenda::limpaProduto() {
    m_item.reset();
    edCodProduto->clear();
    edtPesquisaDescricao->clear();
    lblProduto->clear();
    edObservacaoItem->clear();
    edQuantidade->setCurrentText(QStringLiteral("1,000"));
    if (!edValor->isEnabled()) edValor->clear();
    grdProdutos->hide();
    (m_descricao ? static_cast<QWidget*>(edtPesquisaDescricao) : edCodProduto)->setFocus();
}

// Copies m_item into the entry boxes. It must run after size, weight and suggested fraction have
// been settled, as later changes to m_item would not show.
void TfrmControleDeliveryDetalheVenda::mostraProduto() {
    if (!m_item) return;
    lblProduto->setText(m_item->Descricao);
    edQuantidade->setCurrentText(texto3(m_item->Quantidade));
    edValor->setText(texto2(m_item->ValorUnit));
    if (m_descricao) edtPesquisaDescricao->setText(m_item->Descricao);
}

// Opens the search window, with aTexto as its first text, and loads the product chosen.
// doCarregaProduto calls this for an unknown code and is called back with the choice, so the two
// alternate until a product is found or the search is cancelled.
void TfrmControleDeliveryDetalheVenda::doPesquisaProduto(const QString& aTexto) {
    if (b_visualizar) return;
    ui::frmFundo().show();
    // Hides the dark background on every way out, by return or by exception. Being declared before
    // the dialog it is destroyed after it, so the background is still up while doCarregaProduto
    // runs and perhaps asks for a size.
    struct Esconde {
        ~Esconde() { ui::frmFundo().hide(); }
    } esconde;
    TfrmPesquisaProduto d(this);
    d.fTextoDigitado = aTexto;
    if (d.exec() != QDialog::Accepted) return;
    const QString codigo = d.Campo(QStringLiteral("mat_004")).toString();
    // The code is also written to the box so that its editingFinished handler later finds it equal
    // to the loaded product and does not look it up a second time.
    edCodProduto->setText(codigo);
    doCarregaProduto(codigo);
}

// Turns a code into m_item, ready to insert: lookup, size, weight, suggested fraction, then
// display. Nothing is stored on the order yet; that is left to btInserirClick. Cancelling the size
// or failing to get a weight clears the entry line, so a half-prepared product cannot be inserted.
void TfrmControleDeliveryDetalheVenda::doCarregaProduto(const QString& aCodigo) {
    if (!m_itens || !emEdicao()) return;
    auto it = m_itens->doBuscaProduto(aCodigo);
    if (!it) {
        // The previous product is dropped first. Otherwise, if the search is then cancelled, the
        // insert button would still add the product loaded before.
        m_item.reset();
        if (m_descricao) {
            TDialog::Warning(kAlerta, QStringLiteral("Produto não encontrado !"));
        }
        edCodProduto->clear();
        doPesquisaProduto();
        return;
    }
    const bool fracionado = it->Produto.Fracionado;
    // With no flavour taken so far, a new fractioned product is starting, and the size remembered
    // from an earlier one must not be carried into it.
    if (fracionado && m_progresso.QtdeSabores == 0) m_progresso.UltimoTamanho.clear();
    edQuantidade->setEnabled(true);
    if (it->Produto.VendaTamanho) {
        QString tamanho;
        // The parts of one fractioned product share a size. If the first half was taken as "G",
        // the second half gets "G" without a question; the choice made below is what the next part
        // will reuse.
        if (fracionado && !m_progresso.UltimoTamanho.isEmpty()) {
            tamanho = m_progresso.UltimoTamanho;
        } else {
            std::optional<QString> escolha;
            // When this function is set it replaces the size window. An empty optional means that
            // the choice was cancelled.
            if (EscolheTamanho) {
                escolha = EscolheTamanho(it->Produto.Id);
            } else {
                TfrmVendaSelecaoTamanho f(this, it->Produto.Id, true);
                f.exec();
                if (f.Tag == 1) escolha = f.tamanho;
            }
            if (!escolha) {
                limpaProduto();
                return;
            }
            tamanho = *escolha;
            m_progresso.UltimoTamanho = tamanho;
        }
        m_itens->doAplicaTamanho(*it, tamanho);
    }
    // Taken over only after the size has been applied, because the code below works on m_item and
    // no longer on it.
    m_item = it;
    // For a product sold by weight the scale decides the quantity, so the box is locked. A read
    // error is shown and counted as 0, and a weight of 0 or less drops the product.
    if (it->Produto.PesoBalanca && m_cfg.UtilizaBalanca) {
        edQuantidade->setEnabled(false);
        double peso = 0;
        try {
            peso = LePeso ? LePeso(m_cfg.TimeOutBalanca) : TBalancaVenda::LePeso(m_cfg.TimeOutBalanca);
        } catch (const Exception&) {
            TDialog::Danger(QStringLiteral("ERRO AO OBTER PESO DA BALANÇA"),
                            QStringLiteral("Verifique se a balança está ligada e conectada ao computador e se as "
                                           "configurações estão corretas !"));
            peso = 0;
        }
        if (peso <= 0) {
            limpaProduto();
            return;
        }
        m_item->Quantidade = peso;
    }
    // Suggests the part still needed while a fractioned product is incomplete. The limit is 0.9
    // and not 1 because thirds do not add up exactly: with one part of 0.5 the sum is below it and
    // a suggestion is made, while three parts of 0.333 give 0.999 and count as complete.
    if (fracionado && m_progresso.SomaQuantidade < 0.9) {
        const QString sugerida = m_progresso.QuantidadeSugerida();
        if (!sugerida.isEmpty()) m_item->Quantidade = lerDecimal(sugerida);
    }
    mostraProduto();
    // The focus goes to the first box still open: quantity unless the scale filled it, then price
    // if it may be edited, then the remark. The quantity is selected so that typing replaces it.
    if (edQuantidade->isEnabled()) {
        edQuantidade->setFocus();
        edQuantidade->lineEdit()->selectAll();
    } else if (edValor->isEnabled()) {
        edValor->setFocus();
    } else {
        edObservacaoItem->setFocus();
    }
}

// Puts the loaded product on the order. Quantity, price and stock are checked in turn, then any
// stage questions are asked, and only then is something written. A check that fails keeps m_item
// and puts the focus on the box concerned, so the user can correct the value and try again.
void TfrmControleDeliveryDetalheVenda::btInserirClick() {
    if (!emEdicao()) {
        TDialog::Warning(kAlerta, QStringLiteral("Tabela não está em modo de Edição !"));
        return;
    }
    // Covers a code that is in the box but has not been loaded. The lookup may itself open the
    // search window, which is why m_item is tested once more afterwards.
    if (!m_item && !edCodProduto->text().trimmed().isEmpty()) doCarregaProduto(edCodProduto->text());
    if (!m_item) {
        TDialog::Warning(kAlerta, QStringLiteral("Não foi informado nenhum item a adicionar !"));
        (m_descricao ? static_cast<QWidget*>(edtPesquisaDescricao) : edCodProduto)->setFocus();
        return;
    }
    TLinhaBalcao l;
    l.TextoQuantidade = edQuantidade->currentText().trimmed();
    // The check returns the error text, empty when the quantity is accepted, and l.Quantidade gets
    // its value in this call. The stock check and the grouping below use that number, so they have
    // to come after it.
    const QString erroQtde = TItensVendaDelivery::ValidaQuantidade(l.TextoQuantidade, l.Quantidade);
    if (!erroQtde.isEmpty()) {
        TDialog::Warning(kAlerta, erroQtde);
        edQuantidade->setFocus();
        return;
    }
    // With the box locked, the price set by the product and its size stands. With it open, the
    // typed text counts, and an empty box reads as 0 before going to the price check.
    if (edValor->isEnabled()) m_item->ValorUnit = lerDecimal(edValor->text());
    const QString erroValor = TItensVendaDelivery::ValidaValorUnitario(m_item->ValorUnit);
    if (!erroValor.isEmpty()) {
        TDialog::Warning(kAlerta, erroValor);
        edValor->setFocus();
        return;
    }
    const QString estoque = TVendaEntrada::doVerificaEstoque(m_item->Produto.Codigo, l.Quantidade);
    if (!estoque.isEmpty()) {
        TDialog::Danger(QStringLiteral("** ALERTA **"), estoque);
        edQuantidade->setFocus();
        return;
    }
    l.Observacao = edObservacaoItem->text().trimmed();
    l.FracionadoMaiorValor = m_cfg.FracionadoMaiorValor;
    l.CompletaFracionado = m_cfg.CompletaFracionado;
    bool etapas = false;
    // The stage window opens only if the feature is switched on and the product has stages for
    // "D". It receives l to complete the line; if it is cancelled nothing is inserted and the
    // product stays loaded.
    if (m_cfg.HabilitaEtapa && TdmEtapasVenda::doCapturaQtdeEtapaProduto(m_item->Produto.Codigo, QStringLiteral("D")) > 0) {
        if (!vendas::PerguntaEtapasLinha(this, m_item->Produto.Codigo, m_item->Descricao, QStringLiteral("D"), l)) {
            (m_descricao ? static_cast<QWidget*>(edtPesquisaDescricao) : edCodProduto)->setFocus();
            return;
        }
        etapas = true;
    }
    try {
        // A result of 0 means that there is no line to join. Lines with stage answers skip the
        // search, as does a configuration without grouping. Answering no to the question inserts a
        // separate line.
        const int igual = etapas || !m_cfg.AgruparItens ? 0 : m_itens->doLinhaAgrupavel(*m_item);
        if (igual > 0 && TDialog::QuestionDanger(QStringLiteral("** AVISO **"),
                                                 QStringLiteral("Deseja agrupar ao mesmo ITEM existente no Pedido?\r\n\r\n"
                                                                "Atenção caso exista Opcionais !")) == Dialog::Sistema::mrYes) {
            m_itens->doAgrupa(igual, l.Quantidade, l.Observacao);
        } else {
            m_itens->doInsere(*m_item, l, m_progresso);
        }
    } catch (const EAbort&) {
        // An abort goes on to the caller without a message here. Other errors are shown below and
        // leave the entry line filled, so the same item can be tried again.
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    // The total is recalculated before AtualizaTela, which only displays what m_venda holds; the
    // other way round the page would show the old total. The other methods that change items keep
    // the same order.
    m_venda.AtualizaTotalVenda();
    limpaProduto();
    AtualizaTela();
}

// Adds a whole fractioned product put together in its own window, unlike the part-by-part entry
// that uses m_progresso. The parts are handed over in a single call, and the total and page are
// refreshed even when the window was cancelled or the insertion failed.
void TfrmControleDeliveryDetalheVenda::doInsereFracionado() {
    if (b_visualizar || !emEdicao()) return;
    TfrmVendaItemFracionado f(this, QStringLiteral("D"), m_cfg.AlteraValorUnitario && DadosSessao().bAlteracaoPrecoUVenda,
                              m_cfg.FracionadoMaiorValor);
    f.exec();
    if (f.Tag == 1) {
        try {
            m_itens->doInsereFracoes(f.Fracoes().LinhasVenda());
        } catch (const Exception& e) {
            TDialog::Danger(QStringLiteral("ERRO"), e.message());
        }
    }
    m_venda.AtualizaTotalVenda();
    AtualizaTela();
}

// Removes one item, named by its nro_item, after confirmation. An item with a group number other
// than 0 needs a second confirmation, and declining either question leaves the order and
// m_progresso untouched.
void TfrmControleDeliveryDetalheVenda::doExcluiItem(int aItem) {
    if (!emEdicao()) return;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja exluir o registro ?")) != Dialog::Sistema::mrYes)
        return;
    if (m_itens->GrupoDoItem(aItem) != 0) {
        if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QString::fromUtf8(TItensVendaDelivery::TextoPerguntaGrupo)) !=
            Dialog::Sistema::mrYes)
            return;
        // The removed item belongs to a group, so the flavours and quantities counted so far no
        // longer match the order; the count starts over.
        m_progresso.Reinicia();
    }
    try {
        m_itens->doRemove(aItem, m_venda.IsNovo());
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // The next fractioned product has to ask for its size again instead of taking the one used
    // before the removal.
    m_progresso.UltimoTamanho.clear();
    m_venda.AtualizaTotalVenda();
    limpaProduto();
    AtualizaTela();
}

// Opens the item actions window in the given mode: 4 from the optionals button and F4, 1 from the
// remarks button and F5. That window works on the order by its key, so the total and the page are
// brought up to date when it closes. An order without lines has nothing to act on.
void TfrmControleDeliveryDetalheVenda::abreAcoesItem(int aModo) {
    if (b_visualizar || !emEdicao() || m_venda.QuantidadeLinhas() == 0) return;
    TfrmControleMesaItensAcoes f(this, IdVenda(), DadosSessao().iUsuario, aModo, false);
    f.exec();
    m_venda.AtualizaTotalVenda();
    AtualizaTela();
}

// Handed to doConfirma as the payment step, both when saving and when closing the window.
// AbreFechamento, when set, answers in place of the payment screen. If the order is not found
// afterwards, the discount and CPF keep the defaults of TRetornoFechamento.
TRetornoFechamento TfrmControleDeliveryDetalheVenda::fechamento(int aVenda, bool aInsercao) {
    if (AbreFechamento) return AbreFechamento(aVenda, aInsercao);
    TRetornoFechamento r;
    {
        // The inner block destroys the payment window, with the data it holds, before the order is
        // read back. Both flags must be set before exec().
        TfrmControleDeliveryFechamento f(this, aVenda, false);
        f.cdsVenda.FIsTelaFinalizacaoAberta = false;
        f.cdsVenda.FIsTelaEmModoInsert = aInsercao;
        f.exec();
        r.Confirmado = f.Tag == 1;
    }
    // The discount and CPF the payment screen confirmed, as it stored them on the order.
    QSqlQuery q = ExecutaDelivery({}, QStringLiteral("SELECT COALESCE(ven_007, 0), COALESCE(cpf_cliente, '') FROM venda WHERE "
                                                     "ven_001 = ? AND emp_001 = ?"),
                                  {aVenda, DadosSessao().iEmp});
    if (q.next()) {
        r.Desconto = q.value(0).toDouble();
        r.CpfCliente = q.value(1).toString();
    }
    return r;
}

// Confirms the order by way of the payment step. Any result but Confirmado keeps the window open
// and redraws it; a missing customer also sends the focus to the customer code.
void TfrmControleDeliveryDetalheVenda::btSalvarClick() {
    if (!emEdicao()) return;
    // Stored here as well as on editingFinished, because F6 saves without taking the focus from
    // the box and text just typed would otherwise be missed.
    m_venda.doDefineObservacao(edtObservacao->text());
    m_venda.doDefineCpf(edtCpf->text().trimmed());
    const auto r = m_venda.doConfirma([this](int v, bool i) { return fechamento(v, i); }, fInsercao);
    if (r == TDetalheVendaDelivery::TConfirma::SemCliente) edtCodCliente->setFocus();
    if (r != TDetalheVendaDelivery::TConfirma::Confirmado) {
        AtualizaTela();
        return;
    }
    m_confirmado = true;
    m_fechando = true;
    accept();
}

// Saves the order as it stands and closes as accepted, without the payment step. m_confirmado is
// not set here, which is how this ending differs from a confirmed one.
void TfrmControleDeliveryDetalheVenda::btGravarParcialClick() {
    if (!emEdicao()) return;
    m_venda.doDefineObservacao(edtObservacao->text());
    m_venda.doDefineCpf(edtCpf->text().trimmed());
    m_venda.doGravaParcial();
    m_fechando = true;
    accept();
}

void TfrmControleDeliveryDetalheVenda::btCancelarClick() {
    if (b_visualizar) return;
    m_venda.doCancela();
    // Set before done() so that closing the window does not lead to the question about saving an
    // order that has just been cancelled.
    m_fechando = true;
    done(QDialog::Rejected);
}

// Copies items chosen from the customer's earlier orders into this one, so it needs both a running
// edit and a customer.
void TfrmControleDeliveryDetalheVenda::btVendasAnterioresClick() {
    if (!emEdicao() || !m_venda.Venda().id_cliente) return;
    // Held by pointer so that the catch covers the construction alone: an EAbort raised there
    // means that there is no window to show, while errors from exec() are not swallowed.
    std::unique_ptr<TfrmControleDeliveryVendaAnterior> f;
    try {
        f = std::make_unique<TfrmControleDeliveryVendaAnterior>(this, IdVenda(), m_venda.Venda().id_cliente);
    } catch (const EAbort&) {
        return;
    }
    f->exec();
    if (f->Tag != 1) return;
    try {
        TVendaAnteriorDelivery::doCopia(IdVenda(), f->ItensSelecionados, f->ItensSelecionadosFracionados, m_cfg.FracionadoMaiorValor);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    m_venda.AtualizaTotalVenda();
    AtualizaTela();
}

// Refills the list of earlier orders. Columns are written by position and must follow the headings
// given in montaTela.
void TfrmControleDeliveryDetalheVenda::carregaHistorico() {
    const auto h = m_venda.doHistorico();
    grdHistorico->setRowCount(0);
    for (const THistoricoDelivery& p : h) {
        const int r = grdHistorico->rowCount();
        grdHistorico->insertRow(r);
        DefineCelula(grdHistorico, r, 0, QString::number(p.id_venda));
        DefineCelula(grdHistorico, r, 1, p.data.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
        DefineCelula(grdHistorico, r, 2, Dinheiro(p.valor), Qt::AlignRight);
        DefineCelula(grdHistorico, r, 3, p.status);
        DefineCelula(grdHistorico, r, 4, p.tipo);
        DefineCelula(grdHistorico, r, 5, p.canal);
        DefineCelula(grdHistorico, r, 6, p.nome_cliente);
        DefineCelula(grdHistorico, r, 7, p.cpf);
        DefineCelula(grdHistorico, r, 8, p.observacao);
        DefineCelula(grdHistorico, r, 9, p.origem);
        // A counter of 0 means no order number and is shown as an empty cell.
        DefineCelula(grdHistorico, r, 10, p.contador_pedido ? QString::number(p.contador_pedido) : QString());
        // Colours the whole row of a cancelled order. item(r, k) is null for a cell that was not
        // filled, so a column added to this grid must also get its value above.
        if (p.cancelada)
            for (int k = 0; k < grdHistorico->columnCount(); ++k) grdHistorico->item(r, k)->setForeground(Qt::red);
    }
    // Selecting the first row raises itemSelectionChanged, and that signal fills the two lower
    // grids through mostraHistoricoItens.
    if (grdHistorico->rowCount()) grdHistorico->selectRow(0);
}

// Shows items and optionals of the selected order. Both grids are emptied first, so nothing from
// the previous selection remains when no row is current.
void TfrmControleDeliveryDetalheVenda::mostraHistoricoItens() {
    grdHistoricoItens->setRowCount(0);
    grdHistoricoOpcionais->setRowCount(0);
    const int r = grdHistorico->currentRow();
    if (r < 0) return;
    // The order key is read back from the text of column 0, so that cell must stay a plain number
    // without thousand marks.
    const int venda = grdHistorico->item(r, 0)->text().toInt();
    for (const THistoricoItem& i : m_venda.doHistoricoItens(venda)) {
        const int n = grdHistoricoItens->rowCount();
        grdHistoricoItens->insertRow(n);
        // The values stand in the order of the grid's twelve headings; a change in one list needs
        // the same change in the other.
        const QStringList c{QString::number(i.item), i.codigo, texto3(i.quantidade), Dinheiro(i.valor_unit), Dinheiro(i.acrescimo),
                            Dinheiro(i.total), i.produto, i.observacao, i.hora, i.garcom, i.usuario_cancelamento,
                            QString::number(i.situacao)};
        for (int k = 0; k < c.size(); ++k) DefineCelula(grdHistoricoItens, n, k, c[k]);
    }
    for (const THistoricoOpcional& o : m_venda.doHistoricoOpcionais(venda)) {
        const int n = grdHistoricoOpcionais->rowCount();
        grdHistoricoOpcionais->insertRow(n);
        const QStringList c{QString::number(o.item), o.produto, o.opcional, texto3(o.quantidade), Dinheiro(o.valor), Dinheiro(o.total)};
        for (int k = 0; k < c.size(); ++k) DefineCelula(grdHistoricoOpcionais, n, k, c[k]);
    }
}

// Shortcuts of the window. The keys handled return without reaching QDialog, whose own Escape
// would call reject(). The viewing test is repeated here because a shortcut works even when its
// button is disabled.
void TfrmControleDeliveryDetalheVenda::keyPressEvent(QKeyEvent* e) {
    const bool ctrlB = e->key() == Qt::Key_B && (e->modifiers() & Qt::ControlModifier);
    // Ctrl+B is turned into F2 before the switch, so both open the product search by the same
    // branch; B without Ctrl goes on to the default.
    switch (ctrlB ? Qt::Key_F2 : e->key()) {
    case Qt::Key_Escape:
        // The first Escape closes an open product list only; a second one cancels the order.
        if (grdProdutos->isVisible()) {
            grdProdutos->hide();
            return;
        }
        btCancelarClick();
        return;
    case Qt::Key_F2:
        if (!b_visualizar) doPesquisaProduto();
        return;
    case Qt::Key_F4:
        if (!b_visualizar) abreAcoesItem(4);
        return;
    case Qt::Key_F5:
        if (!b_visualizar) abreAcoesItem(1);
        return;
    case Qt::Key_F6:
        if (!b_visualizar && btSalvar->isEnabled()) btSalvarClick();
        return;
    case Qt::Key_F11:
        if (!b_visualizar) doInsereFracionado();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

// With an unsaved edit this goes through close(), so that closeEvent can ask about saving. Once
// the ending is decided, or with nothing being edited, the dialog is rejected directly.
void TfrmControleDeliveryDetalheVenda::reject() {
    if (b_visualizar || m_fechando || !m_venda.IsEditando()) {
        QDialog::reject();
        return;
    }
    close();
}

// Decides what becomes of the order when the window is closed. When viewing, already ending, not
// editing or partly saved, the edit is released without a question. Otherwise yes tries to confirm
// the order and no cancels it.
void TfrmControleDeliveryDetalheVenda::closeEvent(QCloseEvent* e) {
    if (b_visualizar || m_fechando || !m_venda.IsEditando() || m_venda.IsGravadoParcial()) {
        m_venda.doLiberaEdicao();
        QDialog::closeEvent(e);
        return;
    }
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Esta venda não foi salva, gostaria de salvá-la ? ")) ==
        Dialog::Sistema::mrYes) {
        m_venda.doDefineObservacao(edtObservacao->text());
        const auto r = m_venda.doConfirma([this](int v, bool i) { return fechamento(v, i); }, fInsercao);
        // These two results can be put right by the user, so the close is refused and the window
        // stays open. With other results short of Confirmado, doFechaSemConfirmar is called and
        // the window closes.
        if (r == TDetalheVendaDelivery::TConfirma::SemItens || r == TDetalheVendaDelivery::TConfirma::SemCliente) {
            e->ignore();
            return;
        }
        if (r != TDetalheVendaDelivery::TConfirma::Confirmado) m_venda.doFechaSemConfirmar();
    } else {
        m_venda.doCancela();
    }
    // Must come before QDialog::closeEvent, which calls the virtual reject() while the window is
    // visible; without the flag reject() would call close() again instead of ending the dialog.
    m_fechando = true;
    QDialog::closeEvent(e);
}

}  // namespace zunfo::delivery
