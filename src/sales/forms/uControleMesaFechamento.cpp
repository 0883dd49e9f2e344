/*
 * Runs the closing of a table, tab or counter sale: it shows what is owed, takes payments and
 * receives the sale on confirmation. The shared record is estado: a handler copies what was typed
 * into it, lets TReceberVenda work on it, and then mostraValores writes it back to the widgets.
 * The m_atualizando flag keeps that write-back from being taken for typing. The sale routines
 * reach the screen through the callbacks in acoes. The form ends with Tag and result 1 when the
 * sale was received, and 0 when it was cancelled or converted.
 */
#include "sales/forms/uControleMesaFechamento.h"

#include "cash/uImpressaoCaixa.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uConsultasVenda.h"
#include "core/uDm.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "printing/uImpressao.h"
#include "sales/forms/uControlesFechamento.h"
#include "sales/forms/uPDVFechamento.h"
#include "sales/forms/uVendaFiadoCrediario.h"
#include "sales/uTelasVenda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;
using Sistema::Beans::TPagamento;

namespace {

const QString kAlerta = QStringLiteral("ALERTA");

}  // namespace

// The order of the steps matters: the state is loaded before the widgets are built, because
// montaTela reads the sale type, the cover charge caption and the drawer setting from it, and
// mostraValores comes last because it writes to those widgets. Both refusals show their message
// and throw EAbort, so the caller gets no form at all and must be ready to catch it.
TfrmControleMesaFechamento::TfrmControleMesaFechamento(QWidget* Sender, int id_venda, bool modo_touch)
    : ui::TfrmModelo(Sender) {
    setObjectName(QStringLiteral("frmControleMesaFechamento"));
    // Called before the shift id is read from the session below, where 0 means that this user has
    // no open cash shift.
    TServicosMenu::carregaCaixaUsuario();
    const Projeto& sessao = DadosSessao();
    if (sessao.iIDCaixa == 0) {
        TDialog::Danger(kAlerta, QStringLiteral("Não existe caixa aberto para o usuário ") + sessao.sUsuario +
                                     QStringLiteral("  !"));
        throw EAbort();
    }
    // Set ahead of montaTela, which picks row heights, fonts, the number of key columns and the
    // on-screen keypad from it.
    estado.modo_touch = modo_touch;
    // A sale without an active line has nothing to charge.
    if (!TReceberVenda::Carrega(estado, id_venda, sessao.iIDCaixa)) {
        TDialog::Danger(kAlerta, QStringLiteral("Não é possível encerrar esta venda !"));
        throw EAbort();
    }
    // The channel's own caption: the touch counter's sale is not a table.
    const QString canal = estado.tipo_venda;
    // Type B is captioned as counter and C as tab; every other type falls to the table caption.
    setWindowTitle(canal == QLatin1String("B")   ? QStringLiteral("Balcão - Fechamento")
                   : canal == QLatin1String("C") ? QStringLiteral("Comanda - Fechamento")
                                                 : QStringLiteral("Mesa - Fechamento"));
    montaTela();
    carregaJustificativas();

    // The receiving code names a field by its object name and focaCampo finds the widget, so it
    // needs no knowledge of this form's members.
    acoes.Foca = [this](const QString& campo) { focaCampo(campo); };
    // Reuses the form's own picker and then answers from estado. If the picker is dismissed while
    // the sale already has a customer, that customer is the answer; nullopt comes back only when
    // there is still none.
    acoes.SelecionaCliente = [this]() -> std::optional<TClienteEscolhido> {
        Alterar1Click();
        if (estado.cli_001 == 0) return std::nullopt;
        return TClienteEscolhido{estado.cli_001, estado.cpf_cliente, estado.nome_cliente};
    };
    DefineAcoesPadrao(this, acoes);
    acoes.ChamaTEFVenda = ChamaTEFVendaPadrao();
    acoes.ChamaTEFReembolso = ChamaTEFReembolsoPadrao();
    acoes.ImprimeComprovanteTef = ImprimeComprovanteTefPadrao();
    mostraValores();
}

// Builds every widget and connects it, but fills in no amounts; mostraValores does that. Several
// object names set here are also looked up by focaCampo, so renaming one breaks the focus without
// any error.
void TfrmControleMesaFechamento::montaTela() {
    const bool touch = estado.modo_touch;
    const int alto = touch ? 48 : 34;
    const QString fonte = touch ? QStringLiteral("font-size: 17px;") : QStringLiteral("font-size: 13px;");
    setMinimumSize(touch ? 1000 : 900, touch ? 700 : 640);
    auto* raiz = new QHBoxLayout(pnPrincipal);
    raiz->setContentsMargins(10, 8, 10, 8);
    // Touch rows and keys are finger-sized: with 10 px between them (the columns' grids take it
    // too) the screen needed more than the 1008x728 a 1024x768 screen leaves inside the frame.
    raiz->setSpacing(touch ? 8 : 10);
    auto* esquerda = new QVBoxLayout;
    auto* direita = new QGridLayout;
    raiz->addLayout(esquerda, 4);
    raiz->addLayout(direita, 5);

    // Shared factory for labels, value fields, buttons and boxes, holding the parent, the font and
    // the row heights for the chosen mode. The short lambdas below only wrap it and live no longer
    // than this method.
    TControlesFechamento c{pnPrincipal, this, fonte, alto, touch ? 56 : alto, touch ? 40 : 28};
    auto rotulo = [&](const QString& texto, const char* nome = nullptr) { return c.Rotulo(texto, nome); };
    auto valor = [&](const char* nome, const QString& cor = QStringLiteral("#222")) { return c.Valor(nome, cor); };
    auto botao = [&](const char* nome, const QString& texto) { return c.Botao(nome, texto); };
    auto edita = [&](const char* nome) { return c.Edita(nome); };
    auto spin = [&](const char* nome, int minimo, int maximo) {
        auto* s = new QSpinBox(pnPrincipal);
        s->setObjectName(QLatin1String(nome));
        s->setRange(minimo, maximo);
        s->setMinimumHeight(alto);
        s->setStyleSheet(fonte + (touch ? QStringLiteral("QSpinBox::up-button, QSpinBox::down-button { width: 40px; }")
                                        : QString()));
        return s;
    };

    // Left: the sale, the payments and the keys.
    lblDescricaoMesa = new QLabel(pnPrincipal);
    lblDescricaoMesa->setObjectName(QStringLiteral("lblDescricaoMesa"));
    lblDescricaoMesa->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: bold; color: #4A3B28;").arg(touch ? 22 : 18));
    esquerda->addWidget(lblDescricaoMesa);
    // In touch mode the left column is narrow beside the keypad: the value and delete columns
    // and a header smaller than the rows leave "Forma de Pagamento" its whole caption at 1024 px.
    grdPagamentos = c.GradePagamentos(QStringLiteral("Forma de Pagamento"), 100, touch ? 64 : 60,
                                      touch ? 48 : 30);
    if (touch) grdPagamentos->horizontalHeader()->setStyleSheet(QStringLiteral("font-size: 14px;"));
    esquerda->addWidget(grdPagamentos, 1);
    // The selection is stored before the removal, so the Delete key and the highlighted row follow
    // the last row clicked. Column 2 is the delete column; a click on any other column only
    // selects.
    connect(grdPagamentos, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        estado.parcelaSelecionada = linha;
        if (coluna == 2) RemoveParcela(linha);
    });

    auto* linhaValor = new QHBoxLayout;
    linhaValor->addWidget(rotulo(QStringLiteral("Valor:")));
    edValor = edita("edValor");
    edValor->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: bold;").arg(touch ? 26 : 20));
    linhaValor->addWidget(edValor, 1);
    esquerda->addLayout(linhaValor);

    // Beside the touch keypad, two a row: three "[ F ] - Crediário" wide took more than a
    // 1024-px screen leaves the column.
    QGridLayout* teclas = metodos.Monta(c, [this](QChar tecla) { Pagamento(tecla); }, touch ? 2 : 3);
    btDinheiro = metodos.dinheiro;
    btDebito = metodos.debito;
    btCredito = metodos.credito;
    btPix = metodos.pix;
    btOutra = metodos.outra;
    btCrediario = metodos.crediario;
    esquerda->addLayout(teclas);
    pmCredito = new QMenu(this);
    pmDebito = new QMenu(this);
    pmOutra = new QMenu(this);
    lblConverter = rotulo(QStringLiteral("<a href=\"#\">Converter Pagamentos para Pagamento Parcial</a>"), "lblConverter");
    lblConverter->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // On two lines where the touch keypad leaves the column narrow (on one it took 400 px of a
    // 1024-px screen's width and the window scrolled).
    lblConverter->setWordWrap(true);
    connect(lblConverter, &QLabel::linkActivated, this, [this] { ConverterClick(); });
    esquerda->addWidget(lblConverter);

    // Right: the amounts, customer and confirmation, two label-value pairs a row so the touch
    // layout keeps its finger-sized rows on a 768-line screen.
    int r = 0;
    // Puts a label in a column and its field in the next one. The grid has four columns, so a row
    // holds pairs at 0 and 2; the second pair passes r++ to move on to the next row. A lone field
    // with largura 3 covers columns 1 to 3.
    auto par = [&](int linha, int coluna, QWidget* rotuloCampo, QWidget* campo, int largura = 1) {
        direita->addWidget(rotuloCampo, linha, coluna);
        direita->addWidget(campo, linha, coluna + 1, 1, largura);
    };
    lblSubTotal = valor("lblSubTotal");
    ckTaxaServico = new QCheckBox(QStringLiteral("Taxa (+):"), pnPrincipal);
    ckTaxaServico->setObjectName(QStringLiteral("ckTaxaServico"));
    ckTaxaServico->setToolTip(QStringLiteral("Taxa de Serviço (+)"));
    ckTaxaServico->setStyleSheet(fonte + (touch ? QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; }")
                                                : QString()));
    lblTaxaServico = valor("lblTaxaServico");
    par(r, 0, rotulo(QStringLiteral("Sub Total:")), lblSubTotal);
    par(r++, 2, ckTaxaServico, lblTaxaServico);
    lblMasculino = rotulo(QStringLiteral("Masculino"), "lblMasculino");
    lblFeminino = rotulo(QStringLiteral("Feminino"), "lblFeminino");
    edNroHomem = spin("edNroHomem", 0, 100);
    edNroMulher = spin("edNroMulher", 0, 100);
    par(r, 0, lblMasculino, edNroHomem);
    par(r++, 2, lblFeminino, edNroMulher);
    lblCouvert = valor("lblCouvert");
    // At least one person, so the split per person has no zero to divide by from this box;
    // mostraValores applies the same minimum when it fills it.
    edNroPessoas = spin("edNroPessoas", 1, 999);
    QLabel* rotuloCouvert = rotulo(estado.sMensagemCouvert);
    QLabel* rotuloPessoas = rotulo(QStringLiteral("Pessoas:"));
    par(r, 0, rotuloCouvert, lblCouvert);
    par(r++, 2, rotuloPessoas, edNroPessoas);
    lblValorPessoa = valor("lblValorPessoa");
    QLabel* rotuloPorPessoa = rotulo(QStringLiteral("Por pessoa:"));
    par(r++, 0, rotuloPorPessoa, lblValorPessoa);
    // A counter sale has no service fee, cover charge, men and women or people to split by.
    if (estado.tipo_venda == QLatin1String("B"))
        for (QWidget* w : std::initializer_list<QWidget*>{ckTaxaServico, lblTaxaServico, lblMasculino, edNroHomem, lblFeminino,
                                                          edNroMulher, rotuloCouvert, lblCouvert, rotuloPessoas, edNroPessoas,
                                                          rotuloPorPessoa, lblValorPessoa})
            w->setVisible(false);
    cmbJustificativaDesconto = new QComboBox(pnPrincipal);
    cmbJustificativaDesconto->setObjectName(QStringLiteral("cmbJustificativaDesconto"));
    cmbJustificativaDesconto->setMinimumHeight(alto);
    cmbJustificativaDesconto->setStyleSheet(fonte);
    btJustificativa = botao("btJustificativa", QStringLiteral("..."));
    direita->addWidget(cmbJustificativaDesconto, r, 0, 1, 3);
    direita->addWidget(btJustificativa, r++, 3);
    edDesconto = edita("edDesconto");
    edDescontoPercent = edita("edDescontoPercent");
    par(r, 0, rotulo(QStringLiteral("Desconto R$:")), edDesconto);
    par(r++, 2, rotulo(QStringLiteral("%:")), edDescontoPercent);
    lblAplicarDesconto = rotulo(QStringLiteral("<a href=\"#\">Aplicar Desconto</a>"), "lblAplicarDesconto");
    connect(lblAplicarDesconto, &QLabel::linkActivated, this, [this] { AplicarDescontoClick(); });
    direita->addWidget(lblAplicarDesconto, r++, 0, 1, 4);
    lblTotal = valor("lblTotal", QStringLiteral("#B00000"));
    lblTotal->setStyleSheet(lblTotal->styleSheet() + QStringLiteral("font-size: %1px;").arg(touch ? 26 : 20));
    par(r++, 0, rotulo(QStringLiteral("TOTAL:")), lblTotal, 3);
    lblAntecipado = valor("lblAntecipado");
    lblTotalPago = valor("lblTotalPago", QStringLiteral("#1F4E9A"));
    par(r, 0, rotulo(QStringLiteral("Antecipado:")), lblAntecipado);
    par(r++, 2, rotulo(QStringLiteral("Pago:")), lblTotalPago);
    lblRestante = valor("lblRestante");
    lblTroco = valor("lblTroco", QStringLiteral("#2E7D32"));
    par(r, 0, rotulo(QStringLiteral("Restante:")), lblRestante);
    par(r++, 2, rotulo(QStringLiteral("Troco:")), lblTroco);
    btCliente = botao("btCliente", QStringLiteral("Cliente"));
    lblNomeCliente = rotulo(QString(), "lblNomeCliente");
    par(r++, 0, btCliente, lblNomeCliente, 3);
    pmCliente = new QMenu(this);
    pmCliente->addAction(QStringLiteral("Alterar"), this, [this] { Alterar1Click(); });
    pmCliente->addAction(QStringLiteral("Remover"), this, [this] { Remover1Click(); });
    // With a customer already chosen the button offers change or remove, in a menu raised by its
    // own height so that it opens above the button. Without one there is nothing to remove, so the
    // picker opens straight away.
    connect(btCliente, &QPushButton::clicked, this, [this] {
        if (estado.cli_001 != 0)
            pmCliente->popup(btCliente->mapToGlobal(QPoint(0, -pmCliente->sizeHint().height())));
        else
            Alterar1Click();
    });
    edtCpf = new QLineEdit(pnPrincipal);
    edtCpf->setObjectName(QStringLiteral("edtCpf"));
    edtCpf->setMinimumHeight(alto);
    // A CNPJ with its punctuation has 18 characters and a formatted CPF has 14, so both fit. The
    // limit also cuts longer text set by code.
    edtCpf->setMaxLength(18);
    edtCpf->setStyleSheet(fonte);
    edtCpf->setPlaceholderText(QStringLiteral("CPF/CNPJ NA NOTA"));
    // The filter gives this box its digits-only typing, its own Enter and the check when the focus
    // leaves.
    edtCpf->installEventFilter(this);
    par(r++, 0, rotulo(QStringLiteral("CPF/CNPJ:")), edtCpf, 3);
    auto* marca = new QHBoxLayout;
    ShapeNFCe = new QFrame(pnPrincipal);
    ShapeNFCe->setObjectName(QStringLiteral("ShapeNFCe"));
    ShapeNFCe->setFixedSize(22, 22);
    ShapeNFCe->setToolTip(QStringLiteral("Status de envio da NFC-e"));
    lblNFCe = rotulo(QStringLiteral("NFC-e"), "lblNFCe");
    ckImprimirCupom = new QCheckBox(QStringLiteral("Imprimir automático"), pnPrincipal);
    ckImprimirCupom->setObjectName(QStringLiteral("ckImprimirCupom"));
    ckImprimirCupom->setStyleSheet(fonte);
    marca->addWidget(ShapeNFCe);
    marca->addWidget(lblNFCe);
    marca->addStretch();
    marca->addWidget(ckImprimirCupom);
    direita->addLayout(marca, r++, 0, 1, 4);
    direita->setColumnStretch(1, 1);
    direita->setColumnStretch(3, 1);
    direita->setRowStretch(r, 1);

    if (touch) {
        // The keypad types into the box that had the focus last (the amount box by default).
        pnTeclado = new QWidget(pnPrincipal);
        pnTeclado->setObjectName(QStringLiteral("pnTeclado"));
        auto* g = new QGridLayout(pnTeclado);
        g->setSpacing(6);
        const QStringList rotulos = {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("4"),
                                     QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2"),
                                     QStringLiteral("3"), QStringLiteral(","), QStringLiteral("0"), QStringLiteral("←")};
        for (int i = 0; i < rotulos.size(); ++i) {
            auto* b = new QPushButton(rotulos[i], pnTeclado);
            b->setObjectName(QStringLiteral("btTecla%1").arg(i));
            // Without this a tap would move the focus to the key itself, and the handler could no
            // longer tell which box the digit is meant for.
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumSize(64, 64);
            b->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: bold;"));
            // Three keys a row: index 9, the comma, lands in row 3 column 0, and index 11, the
            // backspace, in row 3 column 2. Row 4 stays free for the clear key.
            g->addWidget(b, i / 3, i % 3);
            // Copied for the lambda, which runs long after the loop variable is gone.
            const QString t = rotulos[i];
            connect(b, &QPushButton::clicked, this, [this, t] {
                // If the focused widget is not a line edit, a button or a count box for instance,
                // the key goes to the amount. Inserting replaces selected text, and the amount is
                // left selected after a refresh with the focus on it, so the first digit replaces
                // the offered value instead of being added to it.
                QLineEdit* alvo = qobject_cast<QLineEdit*>(focusWidget());
                if (!alvo) alvo = edValor;
                if (t == QLatin1String("←"))
                    alvo->backspace();
                else
                    alvo->insert(t);
            });
        }
        auto* limpa = new QPushButton(QStringLiteral("LIMPAR"), pnTeclado);
        limpa->setObjectName(QStringLiteral("btTeclaLimpar"));
        limpa->setFocusPolicy(Qt::NoFocus);
        limpa->setMinimumHeight(64);
        limpa->setStyleSheet(QStringLiteral("font-size: 20px;"));
        connect(limpa, &QPushButton::clicked, this, [this] {
            QLineEdit* alvo = qobject_cast<QLineEdit*>(focusWidget());
            (alvo ? alvo : edValor)->clear();
        });
        g->addWidget(limpa, 4, 0, 1, 3);
        g->setRowStretch(5, 1);
        raiz->addWidget(pnTeclado, 2);
    }

    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), QStringLiteral("✖"));
    btConfirma = CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Confirma"), QStringLiteral("✔"));
    btAbrirGaveta = CriaBotao(QStringLiteral("btAbrirGaveta"), QStringLiteral("Abrir Gaveta"), QStringLiteral("▭"));
    for (QPushButton* b : {btCancelar, btConfirma, btAbrirGaveta}) {
        b->setMinimumHeight(touch ? 64 : 44);
        b->setMinimumWidth(touch ? 170 : 130);
    }
    // Visibility is decided once, here, so the drawer setting has to be in estado before the
    // screen is built.
    btAbrirGaveta->setVisible(estado.bUtilizaGaveta);
    connect(btConfirma, &QPushButton::clicked, this, [this] { btConfirmaClick(); });
    btConfirma->installEventFilter(this);  // its Enter confirms
    connect(btCancelar, &QPushButton::clicked, this, [this] { btCancelarClick(); });
    connect(btAbrirGaveta, &QPushButton::clicked, this, [] { caixa::AbrirGaveta(false); });

    // Values typed by the cashier.
    connect(ckTaxaServico, &QCheckBox::clicked, this, [this](bool marcado) {
        if (m_atualizando) return;
        TReceberVenda::TaxaServico(estado, marcado);
        TReceberVenda::AtualizaRestante(estado);
        mostraValores();
    });
    // One handler for the three count boxes: it reads them all, whichever one changed. The guard
    // is essential because valueChanged also fires on setValue. With 3 men and 2 women in estado
    // and both boxes at 0, setting the men's box would otherwise run this handler at once and
    // write the women's old 0 over the 2 before it was shown.
    auto contagem = [this] {
        if (m_atualizando) return;
        estado.nro_couvert_m = edNroHomem->value();
        estado.nro_couvert_f = edNroMulher->value();
        estado.nro_pessoas = edNroPessoas->value();
        TReceberVenda::AtualizaRestante(estado);
        mostraValores();
    };
    connect(edNroHomem, &QSpinBox::valueChanged, this, contagem);
    connect(edNroMulher, &QSpinBox::valueChanged, this, contagem);
    connect(edNroPessoas, &QSpinBox::valueChanged, this, contagem);
    connect(edDesconto, &QLineEdit::editingFinished, this, [this] {
        if (m_atualizando) return;
        // The typed discount is held between 0 and maxDesconto: with a maximum of 50,00, typing 80
        // gives 50,00 and typing -5 gives 0. The corrected value is what the refresh puts back in
        // the box.
        estado.desconto = qMax(0.0, qMin(LeValorDigitado(edDesconto->text()), estado.maxDesconto));
        TReceberVenda::DescontoValor(estado);
        mostraValores();
    });
    connect(edDescontoPercent, &QLineEdit::editingFinished, this, [this] {
        if (m_atualizando) return;
        // A percentage is held between 0 and 100 before DescontoPercentual works from it.
        estado.desconto_percent = qMax(0.0, qMin(LeValorDigitado(edDescontoPercent->text()), 100.0));
        TReceberVenda::DescontoPercentual(estado);
        mostraValores();
    });
    // Uses activated, which fires on the cashier's choice and not when the list is filled by code.
    // When the company demands a justification the discount boxes start disabled, and picking an
    // entry with an id above 0 is what opens them.
    connect(cmbJustificativaDesconto, &QComboBox::activated, this, [this](int idx) {
        estado.id_justificativa = idx < 0 ? 0 : cmbJustificativaDesconto->itemData(idx).toInt();
        if (estado.id_justificativa > 0) {
            edDesconto->setEnabled(true);
            edDescontoPercent->setEnabled(true);
        }
    });
    connect(btJustificativa, &QPushButton::clicked, this, [this] {
        TTelasVenda::AbreTela(QStringLiteral("TfrmTipoDescontoCancelamento"), this, {});
        // The other screen maintains the reasons, so the list is filled again once the call
        // returns.
        carregaJustificativas();
    });
}

// Called on every refresh, so the menus follow the current estado.botoes. A chosen item registers
// its payment through ItemMenu and then takes the same steps as a direct key: refresh, then the
// possible automatic closing.
void TfrmControleMesaFechamento::montaMenus() {
    MontaMenusCartao(this, pmCredito, pmDebito, pmOutra, estado.botoes, [this](QChar tipo, int forma, const QString& nome) {
        TReceberVenda::ItemMenu(estado, acoes, tipo, forma, nome);
        mostraValores();
        doFinalizaVenda();
    });
}

// The guard is a plain flag and not a counter: this method leaves it false, so calling it in the
// middle of mostraValores would lift the protection too early.
void TfrmControleMesaFechamento::carregaJustificativas() {
    m_atualizando = true;
    CarregaJustificativasDesconto(cmbJustificativaDesconto);
    m_atualizando = false;
}

// The one place that copies estado to the screen; it is safe to repeat and changes no amounts.
// Code that alters estado calls it afterwards, and any new field whose signal fires on
// programmatic changes needs the m_atualizando check in its handler.
void TfrmControleMesaFechamento::mostraValores() {
    m_atualizando = true;
    const TEstadoMesa& e = estado;
    lblDescricaoMesa->setText(QStringLiteral("%1  -  Pedido %2").arg(e.descricao_mesa).arg(e.nro_venda));
    lblSubTotal->setText(TextoDinheiro(e.valor_venda));
    ckTaxaServico->setChecked(e.ckTaxaServico);
    ckTaxaServico->setEnabled(e.bTaxaAdicional);
    lblTaxaServico->setText(TextoDinheiro(e.valor_tx));
    edNroHomem->setValue(e.nro_couvert_m);
    edNroMulher->setValue(e.nro_couvert_f);
    // The box cannot show less than 1, so a sale with no count recorded is shown as one person.
    edNroPessoas->setValue(qMax(1, e.nro_pessoas));
    // With cover type 1 a single count is charged: the first box becomes the quantity and the
    // second is disabled and labelled so.
    const bool porPessoa = e.tipo_couvert == 1;
    edNroMulher->setEnabled(!porPessoa);
    lblMasculino->setText(porPessoa ? QStringLiteral("Qtde") : QStringLiteral("Masculino"));
    lblFeminino->setText(porPessoa ? QStringLiteral("Desativado") : QStringLiteral("Feminino"));
    lblCouvert->setText(TextoDinheiro(e.total_couvert));
    lblValorPessoa->setText(TextoDinheiro(e.valor_pessoa));
    edDesconto->setText(TextoDinheiro(e.desconto));
    // Two decimals with a comma, so 12.5 is shown as 12,50.
    edDescontoPercent->setText(QString::number(e.desconto_percent, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    lblTotal->setText(TextoDinheiro(e.valor_total_venda));
    lblAntecipado->setText(TextoDinheiro(e.total_pago_antecipado));
    lblTotalPago->setText(TextoDinheiro(e.total_pago));
    lblRestante->setText(TextoDinheiro(e.valor_restante));
    lblTroco->setText(TextoDinheiro(e.valor_troco));
    lblNomeCliente->setText(e.nome_cliente);
    // Filled only while blank, so a refresh does not overwrite a document being typed. The reverse
    // also holds: emptying the box alone brings the stored number back at the next refresh, which
    // is why Remover1Click clears both.
    if (edtCpf->text().trimmed().isEmpty()) edtCpf->setText(e.cpf_cliente);
    // After every change the amount box offers what remains.
    edValor->setText(TextoDinheiro(e.edValor));
    if (edValor->hasFocus()) edValor->selectAll();
    grdPagamentos->setRowCount(int(e.parcelas.size()));
    for (int i = 0; i < e.parcelas.size(); ++i) {
        const TParcelaMesa& p = e.parcelas[i];
        // The table owns its items and deletes the old one when a cell is set again, so rebuilding
        // all rows on each refresh leaks nothing.
        grdPagamentos->setItem(i, 0, new QTableWidgetItem(p.desc_formapag));
        auto* v = new QTableWidgetItem(TextoDinheiro(p.valor));
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdPagamentos->setItem(i, 1, v);
        // Payments made in advance get an empty cell instead of the delete mark.
        auto* d = new QTableWidgetItem(p.antecipado ? QString() : QStringLiteral("[DEL]"));
        d->setTextAlignment(Qt::AlignCenter);
        grdPagamentos->setItem(i, 2, d);
    }
    // After a removal the stored index can point past the last row: with rows 0 to 2 and row 2
    // removed, index 2 no longer exists and nothing is selected.
    if (e.parcelaSelecionada >= 0 && e.parcelaSelecionada < e.parcelas.size()) grdPagamentos->selectRow(e.parcelaSelecionada);
    metodos.Habilita(e.botoes);
    montaMenus();
    lblConverter->setEnabled(TReceberVenda::IsConversaoHabilitada(e));
    lblConverter->setVisible(e.tipo_venda != QLatin1String("B"));
    m_atualizando = false;
}

// Runs once, on the first show. A later show would otherwise reset the discount boxes, the print
// choice and the focus while the cashier is working.
void TfrmControleMesaFechamento::Mostra() {
    if (m_mostrado) return;
    m_mostrado = true;
    const bool justifica = dm().FDadosEmpresa.ControlaJustificativaDesconto;
    cmbJustificativaDesconto->setEnabled(justifica);
    btJustificativa->setEnabled(justifica);
    // Free discount entry needs both the permission and a company that does not control
    // justifications; otherwise the boxes stay closed until a reason is chosen.
    const bool desconto = !justifica && estado.bPermiteDescontoBalcao;
    edDesconto->setEnabled(desconto);
    edDescontoPercent->setEnabled(desconto);
    // The link to use accumulated consumption as a discount appears only when the local setting is
    // 1; a missing setting counts as 0.
    lblAplicarDesconto->setVisible(TConfigIni::LeInteger(QStringLiteral("CLIENTE"), QStringLiteral("ACUMULA_CONSUMO"), 0) == 1);
    MostraMarcaNFCe(ShapeNFCe, lblNFCe);
    ckImprimirCupom->setChecked(estado.ckImprimirCupom);
    edValor->setFocus();
    edValor->selectAll();
}

void TfrmControleMesaFechamento::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    Mostra();
}

// An unknown name finds no widget and is ignored.
void TfrmControleMesaFechamento::focaCampo(const QString& aNome) {
    if (auto* w = findChild<QWidget*>(aNome)) w->setFocus();
}

// Brings in the two inputs that have no change handler of their own, the amount and the print
// choice. Run it before any step that depends on them.
void TfrmControleMesaFechamento::leCampos() {
    estado.edValor = LeValorDigitado(edValor->text());
    estado.ckImprimirCupom = ckImprimirCupom->isChecked();
}

// Entry point for a payment key from a button or the keyboard. A letter either opens a menu, in
// which case the payment is registered later by the menu's callback, or goes straight to
// TReceberVenda::Botao with the amount just read. Lower-case letters are accepted.
void TfrmControleMesaFechamento::Pagamento(QChar aTecla) {
    leCampos();
    const TBotoesPagamento& b = estado.botoes;
    auto abre = [this](QMenu* m, QPushButton* bt) { m->popup(bt->mapToGlobal(QPoint(0, bt->height()))); };
    switch (aTecla.toUpper().unicode()) {
    case 'B':
        if (!b.debito) return;
        // Without quick debit the cashier must pick the card type from the menu. With it, control
        // leaves the switch and the payment is registered directly; credit works the same way.
        if (!estado.fDebitoRapidoAtivo) return abre(pmDebito, btDebito);
        break;
    case 'C':
        if (!b.credito) return;
        if (!estado.fCreditoRapidoAtivo) return abre(pmCredito, btCredito);
        break;
    case 'E':
        // Other methods always go through the menu, so this key does not reach the direct payment
        // below.
        if (b.outra) abre(pmOutra, btOutra);
        return;
    default: break;
    }
    const bool ok = TReceberVenda::Botao(estado, acoes, aTecla);
    mostraValores();
    // After a registered payment the sale may close by itself; then the amount is focused and
    // selected, ready for the next payment to be typed over it.
    if (ok) doFinalizaVenda();
    edValor->setFocus();
    edValor->selectAll();
}

// Confirms without a click only when card integration exists, the local setting asks for it, the
// total is reached and there is at least one payment. The last test keeps a sale whose total is
// reached with no payment rows, such as one with nothing to charge, from closing by itself.
void TfrmControleMesaFechamento::doFinalizaVenda() {
    if (TFechamentoVenda::IsPossuiIntegracaoTEF() &&
        TConfigIni::LeBoolean(QStringLiteral("TEF"), QStringLiteral("FINALIZAR_AUTOMATICAMENTE"), false) &&
        TReceberVenda::IsAtingiuValorTotal(estado) && !estado.parcelas.isEmpty())
        btConfirmaClick();
}

void TfrmControleMesaFechamento::RemoveParcela(int aIndice) {
    TReceberVenda::RemovePagamento(estado, acoes, aIndice);
    mostraValores();
}

// A successful conversion closes the form with Tag 0, the same answer as a cancel, because the
// sale was not received. It calls done directly and so skips the PodeCancelar question. If the
// conversion fails the form stays open.
void TfrmControleMesaFechamento::ConverterClick() {
    if (!TReceberVenda::IsConversaoHabilitada(estado)) return;
    if (TReceberVenda::ConvertePagamentos(estado)) {
        Tag = 0;
        done(0);
    }
}

// Sets the customer and looks the name up within the logged company. The name is cleared first, so
// an id with no match, or 0 for no customer, leaves it empty. The document number is not touched;
// callers handle it before calling.
void TfrmControleMesaFechamento::defineCliente(int aCliente) {
    estado.cli_001 = aCliente;
    estado.nome_cliente.clear();
    if (aCliente != 0) {
        const QVariant nome = Postagem::Valor(QStringLiteral("SELECT cli_002 FROM clientes WHERE cli_001 = :cliente AND emp_001 = :emp"),
                                              {aCliente, EmpresaLogada()});
        estado.nome_cliente = nome.toString();
    }
    mostraValores();
}

// Dismissing the picker, or accepting it with no record, changes nothing. A chosen customer's
// document replaces the one in the box even if something was typed there, and it is set before
// defineCliente refreshes the screen.
void TfrmControleMesaFechamento::Alterar1Click() {
    TfrmClienteCrediario picker(this);
    if (picker.exec() == QDialog::Accepted && !picker.qry.IsEmpty()) {
        estado.cpf_cliente = picker.qry.FieldByName(QStringLiteral("cli_004")).AsString();
        edtCpf->setText(estado.cpf_cliente);
        defineCliente(picker.qry.FieldByName(QStringLiteral("cli_001")).AsInteger());
    }
}

// Both copies of the document go before defineCliente, because its refresh would fill an empty box
// again from estado.
void TfrmControleMesaFechamento::Remover1Click() {
    estado.cpf_cliente.clear();
    edtCpf->clear();
    defineCliente(0);
}

// ConsultaConsumo is optional and may also answer nothing; both cases leave the sale as it was.
// Its pair holds the discount and a customer id, where 0 keeps the current customer. The value is
// also kept in fDescontoConsumo, apart from the general discount.
void TfrmControleMesaFechamento::AplicarDescontoClick() {
    if (!ConsultaConsumo) return;
    const auto r = ConsultaConsumo();
    if (!r) return;
    estado.desconto = r->first;
    estado.fDescontoConsumo = r->first;
    if (r->second != 0) defineCliente(r->second);
    TReceberVenda::DescontoValor(estado);
    mostraValores();
}

// Accepts a blank box, a valid CPF or a valid CNPJ, testing the text after LimparString. On
// failure it shows the message, returns the focus to the box and leaves estado alone. On success a
// filled box is stored as typed apart from outer spaces, while a blank one leaves the stored
// number as it is.
bool TfrmControleMesaFechamento::validaCpf() {
    const QString limpo = TdmHelpers::LimparString(edtCpf->text());
    if (!limpo.isEmpty() && !ValidaCPF(limpo) && !ValidaCNPJ(limpo)) {
        TDialog::Danger(kAlerta,
                        QStringLiteral("CPF/CNPJ inválido !\r\n\r\nInforme um Documento válido ou deixe o campo em Branco."));
        edtCpf->setFocus();
        return false;
    }
    if (!edtCpf->text().trimmed().isEmpty()) estado.cpf_cliente = edtCpf->text().trimmed();
    return true;
}

// Reached from the button, from Enter on it and from the automatic closing. The disabled button
// doubles as a lock: dialogs opened while receiving keep processing events, and a second call
// meanwhile returns at the first line instead of receiving the sale twice.
void TfrmControleMesaFechamento::btConfirmaClick() {
    if (!btConfirma->isEnabled()) return;
    leCampos();
    if (!validaCpf()) return;
    btConfirma->setEnabled(false);
    bool fechou = false;
    try {
        fechou = TReceberVenda::doReceberVenda(estado, acoes);
    } catch (const EAbort&) {
    } catch (const Exception& ex) {
        TDialog::Danger(QStringLiteral("ERRO"), ex.message());
    }
    btConfirma->setEnabled(true);
    if (fechou) {
        Tag = 1;
        done(1);
        return;
    }
    mostraValores();
}

// PodeCancelar may refuse, and then the form stays open with its payments untouched by this
// method.
void TfrmControleMesaFechamento::btCancelarClick() {
    if (!TReceberVenda::PodeCancelar(estado)) return;
    Tag = 0;
    done(0);
}

// Dialog closings that do not use the button, such as the window's close control, arrive here and
// so meet the same PodeCancelar check. There is no loop, since btCancelarClick ends with done and
// not reject.
void TfrmControleMesaFechamento::reject() { btCancelarClick(); }

// Also called by eventFilter for keys caught inside child widgets, so both routes share these
// rules.
void TfrmControleMesaFechamento::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if (k == Qt::Key_Escape) return btCancelarClick();
    if (k >= Qt::Key_A && k <= Qt::Key_F && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // The letter comes from the distance to A: Key_C is 2 past Key_A, which gives C. Letters
        // held with Ctrl or Alt are left to the base class.
        const QChar t = QChar(u'A' + (k - Qt::Key_A));
        // A letter whose button is disabled does nothing, just as a click on it would.
        if (metodos.DaTecla(t)->isEnabled()) Pagamento(t);
        return;
    }
    if (k == Qt::Key_Delete && estado.parcelaSelecionada >= 0) return RemoveParcela(estado.parcelaSelecionada);
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Enter moves to the next field and stops here, because the dialog's standard handling
        // could press a default button.
        focusNextChild();
        return;
    }
    ui::TfrmModelo::keyPressEvent(e);
}

// Sees keys before the watched widgets do; returning true swallows them. The tests run from the
// special to the general, and each Enter case depends on which widget is the source.
bool TfrmControleMesaFechamento::eventFilter(QObject* o, QEvent* ev) {
    if (ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // "Confirma" with the focus takes the Enter: the one key that closes.
        if (enter && o == btConfirma) {
            btConfirmaClick();
            return true;
        }
        // Letters A-F in a box are the payment keys only outside the CPF box's digits.
        if (k->key() >= Qt::Key_A && k->key() <= Qt::Key_F && o != edtCpf) {
            keyPressEvent(k);
            return true;
        }
        if (k->key() == Qt::Key_Delete && o == grdPagamentos) {
            keyPressEvent(k);
            return true;
        }
        // Enter on the amount never confirms: with nothing left the change is on screen and
        // "Confirma" takes the next Enter.
        if (enter && o == edValor) {
            leCampos();
            // Comparing cents keeps a tiny leftover of floating-point arithmetic from counting as
            // money still owed. While something remains the path is amount, document, cash button;
            // with nothing left it goes to the confirm button.
            if (MoneyCents(estado.valor_restante) > 0)
                edtCpf->setFocus();
            else
                btConfirma->setFocus();
            return true;
        }
        // Enter on the CPF box checks it and moves on; only "Confirma" closes the sale.
        if (enter && o == edtCpf) {
            if (!validaCpf()) return true;
            if (MoneyCents(estado.valor_restante) > 0)
                btDinheiro->setFocus();
            else
                btConfirma->setFocus();
            return true;
        }
        // Drops printable characters that are not digits. Control characters are not printable, so
        // Backspace and the paste shortcut still work.
        if (o == edtCpf && !k->text().isEmpty() && k->text().at(0).isPrint() && !k->text().at(0).isDigit()) return true;
    }
    // Leaving the box by mouse or Tab is checked too, not only by Enter. The event itself still
    // goes on to the box below.
    if (ev->type() == QEvent::FocusOut && o == edtCpf) validaCpf();
    // Remembers the amount as it stood when the cashier entered the box, before any typing.
    if (ev->type() == QEvent::FocusIn && o == edValor) estado.fValorInicialEdit = LeValorDigitado(edValor->text());
    return ui::TfrmModelo::eventFilter(o, ev);
}

}  // namespace zunfo::vendas
