/*
 * Runs the closing screen of a sale: three payment lines, discount or surcharge, customer,
 * card-terminal payments and the final confirmation. The shared state is estado: widgets write
 * into it, TFechamentoVenda computes on it, and mostraValores copies the result back. The
 * constructor loads the sale and its payment methods before building the widgets, which are filled
 * from them. A validated amount is recalculated, opens or locks the other lines and last of all
 * may go to the terminal. The flags b_calcular and m_atualizando stop recalculation and refills
 * from triggering themselves.
 */
#include "sales/forms/uPDVFechamento.h"

#include "cash/uImpressaoCaixa.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uConsultasVenda.h"
#include "core/uFormTEF.h"
#include "core/uDm.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "fiscal/nfce/forms/uTelasNFCe.h"
#include "printing/uImpressao.h"
#include "sales/forms/uControlesFechamento.h"
#include "sales/forms/uVendaFiadoCrediario.h"
#include "sales/uDmTEF.h"
#include "sales/uRecibosFechamento.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::vendas {

using Dialog::Sistema::TDialog;
using Sistema::Beans::TPagamento;

namespace {

const QString kAlerta = QStringLiteral("ALERTA");

QString dinheiro(double v) { return TextoDinheiro(v); }
double leValor(const QString& t) { return LeValorDigitado(t); }

// The three totals differ only in name and colour; the 0,00 stands until mostraValores writes the
// real figure.
QLabel* total(QWidget* pai, const QString& nome, const QString& cor) {
    auto* l = new QLabel(QStringLiteral("0,00"), pai);
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumHeight(44);
    l->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: bold; color: %1; background: white; "
                                    "border: 1px solid #9A8A70; border-radius: 4px; padding: 0 8px;")
                         .arg(cor));
    return l;
}

QLabel* titulo(QWidget* pai, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: #4A3B28;"));
    return l;
}

// The fiscal choice at closing: NFC-e (key 4) or the non-fiscal receipt (key 2).

}  // namespace

// Gives two decimals, a decimal comma and no thousands separator, whatever the system locale:
// 1234.5 becomes "1234,50". LeValorDigitado reads that form back.
QString TextoDinheiro(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A dot is a thousands separator here and the comma is the decimal mark: "1.234,50" becomes
// "1234.50" and gives 1234.5, while "12.50" is read as 1250. Empty, unreadable, zero and negative
// text all give 0, so callers need no error path.
double LeValorDigitado(const QString& t) {
    QString s = t.trimmed();
    // The dots must go before the comma is turned into one, or the decimal point just made would
    // be removed as well.
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && v > 0 ? v : 0;
}

// The first entry is a caption carrying id 0, which stands for no reason chosen. The screen
// listens to activated, which only a user's choice emits, so refilling the list does not change
// the stored reason.
void CarregaJustificativasDesconto(QComboBox* aLista) {
    aLista->clear();
    aLista->addItem(QStringLiteral("Justificativa Desconto"), 0);
    TQuery q;
    Postagem::Abre(q, QStringLiteral("SELECT id, '* ' || nome FROM tipo_justificativa WHERE status = 1 "
                                     "AND tipo IN ('TODOS', 'DESCONTO') ORDER BY nome"));
    for (q.First(); !q.Eof(); q.Next()) aLista->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    aLista->setCurrentIndex(0);
}

// The lambdas keep the bare aDono pointer, so the widget must outlive aAcoes. The closing form
// meets this by passing itself together with its own member.
void DefineAcoesPadrao(QWidget* aDono, TAcoesFechamento& aAcoes) {
    aAcoes.PlanoCrediario = [aDono](int venda, int cliente, double valor) -> std::optional<TPlanoConfirmado> {
        TfrmVendaFiadoCrediario plano(aDono, venda, cliente, valor);
        plano.exec();
        // Only Tag 1 confirms the plan; otherwise the empty optional tells the caller to stop. The
        // result is built while the dialog is still alive, since it is read from the dialog's own
        // plan.
        if (plano.Tag != 1) return std::nullopt;
        return TPlanoConfirmado{plano.id_cliente(), plano.Plano().NomeCliente(), plano.Plano().Parcelas()};
    };
    aAcoes.EscolhaFiscal = [aDono]() { return EscolhaDocumentoFiscal(aDono); };
}

// Ownership of the answer moves from the returned owner to the shared pointer. A null answer stays
// testable as false, which doProcessaPagamentoTEF treats as no payment made.
TChamaTEFVenda ChamaTEFVendaPadrao() {
    return [](int venda, int indice, double valor, const QString& forma, const QString& descricao, bool parcelado) {
        return std::shared_ptr<TPagamento>(
            TdmConsultasVenda::doChamaFormTEFVenda(venda, indice, valor, forma, descricao, parcelado).release());
    };
}

// The refund action is fixed to taReembolsoExclusao. Ownership moves as in the payment call, and a
// null answer again means that nothing was refunded.
TChamaTEFReembolso ChamaTEFReembolsoPadrao() {
    return [](const QString& codigo, const QString& transacao, const QString& descricao, double valor) {
        return std::shared_ptr<TPagamento>(
            TdmConsultasVenda::doChamaFormTEFReembolso(TAcaoTEF::taReembolsoExclusao, codigo, transacao, descricao, valor)
                .release());
    };
}

// The first number is the IdFila of a terminal answer, not the number of the sale.
TImprimeComprovanteTef ImprimeComprovanteTefPadrao() {
    return [](int fila, int impressora) { TImpressaoEscPos::New()->DoImprimeComprovanteTef(fila, impressora); };
}

// Three outcomes: empty when the choice was not made, true for NFC-e, false for another selection.
// Test the optional before its value, because a contained false is a valid choice.
std::optional<bool> EscolhaDocumentoFiscal(QWidget* aDono) {
    TfrmChamaFiscal escolha(aDono);
    escolha.exec();
    if (escolha.Tag != 1) return std::nullopt;
    return escolha.forma_selecionada == QLatin1String("NFCE");
}

// Throws EAbort when there is no open shift or the sale cannot be closed. The user has been told
// by then, so whoever creates the form must catch it but needs no message of its own.
TfrmPDVFechamento::TfrmPDVFechamento(QWidget* Sender, int id_venda, bool modo_devolucao_pdv, double valor_devolucao,
                                     bool reimpressao)
    : ui::TfrmModelo(Sender) {
    setObjectName(QStringLiteral("frmPDVFechamento"));
    setWindowTitle(QStringLiteral("Venda - Fechamento"));
    // The mode the screen was opened in.
    estado.modo_devolucao_pdv = modo_devolucao_pdv;
    estado.b_reimpressao = reimpressao;
    estado.FIsFalhouCupomFiscal = false;
    // An open cash shift of this user.
    TServicosMenu::carregaCaixaUsuario();
    // Read only after the shift has been loaded; an iIDCaixa of 0 counts as no open shift.
    const Projeto& sessao = DadosSessao();
    if (sessao.iIDCaixa == 0) {
        TDialog::Danger(kAlerta, QStringLiteral("Não existe caixa aberto para o usuário ") + sessao.sUsuario +
                                     QStringLiteral(" !"));
        throw EAbort();
    }
    // The sale and its lines; a sale that cannot be closed is refused.
    if (!TFechamentoVenda::Carrega(estado, id_venda, sessao.iIDCaixa)) {
        TDialog::Danger(kAlerta, QStringLiteral("Não é possível encerrar esta venda !"));
        throw EAbort();
    }
    // Payment methods, then the screen built from them.
    TFechamentoVenda::CarregaFormas(estado);
    // The widgets exist from here on, so everything below that touches one has to stay after this
    // call.
    montaTela();
    // A return pays the refund back on the first line.
    if (modo_devolucao_pdv) {
        // Goes to the model directly: the form's own CalculaValorPago does nothing until
        // b_calcular is set further down.
        TFechamentoVenda::CalculaValorPago(estado, false);
        bool temDevolucao = false;
        // A single method marked as a return among those of the first line is enough to lock its
        // amount box.
        for (const TFormaPagamentoFechamento& f : std::as_const(estado.formas[0])) temDevolucao |= f.b_devolucao;
        if (temDevolucao) edValorPagamento[0]->setEnabled(false);
        // The refund is capped at the total of the sale: a return worth 80 against a total of 50
        // pays 50, and one worth 30 pays 30.
        estado.valor_pag[0] = valor_devolucao > estado.valor_total_venda ? estado.valor_total_venda : valor_devolucao;
    }
    // With no method available the code is 0, the same value a cleared combo gives.
    estado.cod_pag[0] = estado.formas[0].isEmpty() ? 0 : estado.formas[0].front().for_001;
    // The station's closing settings.
    carregaConfiguracao();
    // Opens the gate of CalculaValorPago now that the sale, the widgets and the settings are in
    // place.
    b_calcular = true;

    // The closing asks the screen for these.
    acoes.Foca = [this](const QString& campo) { focaCampo(campo); };
    // Runs the same picker as the customer button and answers with whatever customer the sale then
    // has. Cancelling the picker leaves an earlier customer in place, and that one is returned.
    acoes.SelecionaCliente = [this]() -> std::optional<TClienteEscolhido> {
        Alterar1Click();
        if (estado.cli_001 == 0) return std::nullopt;
        return TClienteEscolhido{estado.cli_001, estado.cpf_cliente, estado.nome_cliente};
    };
    DefineAcoesPadrao(this, acoes);
    // These three can be replaced after construction, or left empty: the code that uses them tests
    // them before the call.
    ChamaTEFVenda = ChamaTEFVendaPadrao();
    ChamaTEFReembolso = ChamaTEFReembolsoPadrao();
    ImprimeComprovanteTef = ImprimeComprovanteTefPadrao();
    mostraValores();
}

// Picks the settings by sale channel, and a field that a branch does not mention keeps the value
// it had. For M and C, for example, bPermiteDesconto is not decided here. Needs montaTela to have
// run, because the last step sets a check box.
void TfrmPDVFechamento::carregaConfiguracao() {
    const QString cfg = TServicosMenu::ArquivoCFG();
    const QString canal = estado.tipo_venda;
    if (canal == QLatin1String("P")) {
        estado.bPermiteDesconto = LerBooleanXML(QStringLiteral("CKPERMITEDESCONTOFECHAMENTOPDV"), cfg);
        estado.sMensagemTxServico = LerStringXML(QStringLiteral("EDMENSAGEMTXSERVICOPDV"), cfg);
        estado.bImprimeViaNaoFiscal = false;
        estado.bUtilizaPainelSenha = false;
    } else if (canal == QLatin1String("B")) {
        estado.bPermiteDesconto = LerBooleanXML(QStringLiteral("CKPERMITEDESCONTOFECHAMENTOBALCAO"), cfg);
        estado.sMensagemTxServico = LerStringXML(QStringLiteral("EDMENSAGEMTXSERVICOBALCAO"), cfg);
        estado.bImprimeViaNaoFiscal = LerBooleanXML(QStringLiteral("CKIMPRIMIRVIANAOFISCALBALCAO"), cfg);
        estado.bUtilizaPainelSenha = LerBooleanXML(QStringLiteral("CKUTILIZAPAINELSENHABALCAO"), cfg);
    } else if (canal == QLatin1String("M")) {
        estado.sMensagemTxServico = LerStringXML(QStringLiteral("EDMENSAGEMTXSERVICO"), cfg);
        estado.sMensagemCouvert = LerStringXML(QStringLiteral("EDMENSAGEMCOUVERTMESA"), cfg);
    } else if (canal == QLatin1String("C")) {
        estado.sMensagemTxServico = LerStringXML(QStringLiteral("EDMENSAGEMTXSERVICOCOMANDA"), cfg);
        estado.sMensagemCouvert = LerStringXML(QStringLiteral("EDMENSAGEMCOUVERTCOMANDA"), cfg);
    }
    // For any other channel bEmiteFiscal is left as it was; for these four, either kind of fiscal
    // document is enough to turn it on.
    if (QStringList{QStringLiteral("P"), QStringLiteral("B"), QStringLiteral("M"), QStringLiteral("C")}.contains(canal))
        estado.bEmiteFiscal = TFechamentoVenda::IsEmiteNFCe() || TFechamentoVenda::IsEmiteSAT();
    estado.ckImprimirCupom = LerBooleanXML(QStringLiteral("PRE_FECHAMENTOPDVCKIMPCUPOM"), cfg);
    estado.bUtilizaGaveta = LerBooleanXML(QStringLiteral("CKUTILIZAGAVETA"), cfg);
    estado.bTaxaAdicional = false;
    // If this changes the box, its toggled signal writes the same value back into estado, so the
    // two stay equal.
    ckImprimirCupom->setChecked(estado.ckImprimirCupom);
}

void TfrmPDVFechamento::montaTela() {
    setMinimumSize(760, 600);
    auto* grade = new QGridLayout(pnPrincipal);
    grade->setContentsMargins(16, 12, 16, 12);
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(6);

    // The sale's number, the one the sale screen, the receipt and the return list show.
    auto* cabecalho = new QLabel(QStringLiteral("%1  -  Venda %2").arg(estado.descricao_mesa).arg(estado.nro_venda),
                                 pnPrincipal);
    cabecalho->setObjectName(QStringLiteral("lblVenda"));
    cabecalho->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold; color: #4A3B28;"));
    grade->addWidget(cabecalho, 0, 0, 1, 3);

    grade->addWidget(titulo(pnPrincipal, QStringLiteral("TOTAL A PAGAR")), 1, 0);
    grade->addWidget(titulo(pnPrincipal, QStringLiteral("TOTAL PAGO")), 1, 1);
    grade->addWidget(titulo(pnPrincipal, QStringLiteral("TROCO")), 1, 2);
    lblTotalPagar = total(pnPrincipal, QStringLiteral("lblTotalPagar"), QStringLiteral("#B00000"));
    lblTotalPago = total(pnPrincipal, QStringLiteral("lblTotalPago"), QStringLiteral("#1F4E9A"));
    lblTroco = total(pnPrincipal, QStringLiteral("lblTroco"), QStringLiteral("#2E7D32"));
    grade->addWidget(lblTotalPagar, 2, 0);
    grade->addWidget(lblTotalPago, 2, 1);
    grade->addWidget(lblTroco, 2, 2);

    cbDescontoAcrescimo = new QComboBox(pnPrincipal);
    cbDescontoAcrescimo->setObjectName(QStringLiteral("cbDescontoAcrescimo"));
    // The order is part of the logic: the index is cast straight to TDescontoAcrescimo, and
    // indexes 0 and 1 are taken as discounts when the reason box is shown or hidden.
    cbDescontoAcrescimo->addItems({QStringLiteral("Desconto - %"), QStringLiteral("Desconto - R$"),
                                   QStringLiteral("Acréscimo - %"), QStringLiteral("Acréscimo - R$")});
    cbDescontoAcrescimo->setMinimumHeight(40);
    edDescontoValor = new QLineEdit(dinheiro(estado.deconto_acrescimo), pnPrincipal);
    edDescontoValor->setObjectName(QStringLiteral("edDescontoValor"));
    edDescontoValor->setAlignment(Qt::AlignRight);
    edDescontoValor->setMinimumHeight(40);
    cmbJustificativaDesconto = new QComboBox(pnPrincipal);
    cmbJustificativaDesconto->setObjectName(QStringLiteral("cmbJustificativaDesconto"));
    cmbJustificativaDesconto->setMinimumHeight(40);
    grade->addWidget(titulo(pnPrincipal, QStringLiteral("DESCONTO / ACRÉSCIMO")), 3, 0);
    grade->addWidget(cbDescontoAcrescimo, 4, 0);
    grade->addWidget(edDescontoValor, 4, 1);
    grade->addWidget(cmbJustificativaDesconto, 4, 2);

    grade->addWidget(titulo(pnPrincipal, QStringLiteral("FORMAS DE PAGAMENTO")), 5, 0, 1, 3);
    for (int i = 0; i < 3; ++i) {
        auto* cb = new QComboBox(pnPrincipal);
        cb->setObjectName(QStringLiteral("cbFormaPgto%1").arg(i + 1));
        cb->setMinimumHeight(44);
        for (const TFormaPagamentoFechamento& f : std::as_const(estado.formas[i])) cb->addItem(f.for_002, f.for_001);
        // Qt selects the first entry added to an empty combo. The selection is cleared before the
        // signal below is connected, so building the list does not write a method into estado.
        cb->setCurrentIndex(-1);
        cb->installEventFilter(this);
        auto* ed = new QLineEdit(QStringLiteral("0,00"), pnPrincipal);
        ed->setObjectName(QStringLiteral("edValorPagamento%1").arg(i + 1));
        ed->setAlignment(Qt::AlignRight);
        ed->setMinimumHeight(44);
        ed->setStyleSheet(QStringLiteral("font-size: 20px;"));
        ed->installEventFilter(this);
        auto* lp = new QToolButton(pnPrincipal);
        lp->setObjectName(QStringLiteral("imgLimparValor%1").arg(i + 1));
        lp->setText(QStringLiteral("✕"));
        lp->setToolTip(QStringLiteral("CANCELAR VALOR PAGO"));
        lp->setMinimumSize(44, 44);
        lp->setVisible(false);
        cbFormaPgto[i] = cb;
        edValorPagamento[i] = ed;
        imgLimparValor[i] = lp;
        auto* linha = new QHBoxLayout;
        linha->addWidget(ed, 1);
        linha->addWidget(lp);
        // The lines take grid rows 6 to 8, so a fourth one would land on row 9, where the document
        // row is.
        grade->addWidget(cb, 6 + i, 0, 1, 2);
        grade->addLayout(linha, 6 + i, 2);
        // Refills by mostraValores are ignored; a user's choice stores the method code kept as
        // item data, and a cleared combo stores 0.
        connect(cb, &QComboBox::currentIndexChanged, this, [this, i](int idx) {
            if (m_atualizando) return;
            estado.cod_pag[i] = idx < 0 ? 0 : cbFormaPgto[i]->itemData(idx).toInt();
        });
        // Leaving the box validates what was typed or offered since; an amount the Enter already
        // validated is not validated (nor sent to the card terminal) a second time.
        connect(ed, &QLineEdit::editingFinished, this, [this, i] {
            if (m_atualizando || edValorPagamento[i]->text() == m_textoValidado[i]) return;
            doValidaLinha(i);
        });
        connect(lp, &QToolButton::clicked, this, [this, i] { doCancelaLinha(i); });
    }

    auto* linhaCpf = new QHBoxLayout;
    linhaCpf->addWidget(titulo(pnPrincipal, QStringLiteral("CPF/CNPJ NA NOTA")));
    edtCpf = new QLineEdit(estado.cpf_cliente, pnPrincipal);
    edtCpf->setObjectName(QStringLiteral("edtCpf"));
    edtCpf->setMaxLength(20);
    edtCpf->setMinimumHeight(40);
    edtCpf->installEventFilter(this);
    linhaCpf->addWidget(edtCpf, 1);
    ShapeNFCe = new QFrame(pnPrincipal);
    ShapeNFCe->setObjectName(QStringLiteral("ShapeNFCe"));
    ShapeNFCe->setToolTip(QStringLiteral("Status de envio da NFC-e"));
    ShapeNFCe->setFixedSize(22, 22);
    lblNFCe = new QLabel(QStringLiteral("NFC-e"), pnPrincipal);
    lblNFCe->setObjectName(QStringLiteral("lblNFCe"));
    linhaCpf->addWidget(ShapeNFCe);
    linhaCpf->addWidget(lblNFCe);
    grade->addLayout(linhaCpf, 9, 0, 1, 3);
    lblNomeCliente = new QLabel(estado.nome_cliente, pnPrincipal);
    lblNomeCliente->setObjectName(QStringLiteral("lblNomeCliente"));
    lblNomeCliente->setStyleSheet(QStringLiteral("font-weight: bold; color: #1F4E9A;"));
    grade->addWidget(lblNomeCliente, 10, 0, 1, 3);
    grade->setRowStretch(11, 1);

    btConfirma = CriaBotao(QStringLiteral("btConfirma"), QStringLiteral("Confirma"), QStringLiteral("✔"));
    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), QStringLiteral("✖"));
    btCliente = CriaBotao(QStringLiteral("btCliente"), QStringLiteral("Cliente"), QString());
    ckImprimirCupom = new QCheckBox(QStringLiteral("Imprimir automático"), pnBotoes);
    ckImprimirCupom->setObjectName(QStringLiteral("ckImprimirCupom"));
    // Only a starting value: carregaConfiguracao puts the saved setting in its place.
    ckImprimirCupom->setChecked(true);
    layBotoes->addWidget(ckImprimirCupom);  // after the stretch: at the far left
    pmCliente = new QMenu(this);
    pmCliente->setObjectName(QStringLiteral("pmCliente"));
    pmCliente->addAction(QStringLiteral("Alterar"), this, [this] { Alterar1Click(); });
    pmCliente->addAction(QStringLiteral("Remover"), this, [this] { Remover1Click(); });

    connect(btConfirma, &QPushButton::clicked, this, [this] { btConfirmaClick(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { btCancelarClick(); });
    // With a customer on the sale the menu opens just above the button, its height taken as a
    // negative offset; without one there is nothing to remove, so the picker opens straight away.
    connect(btCliente, &QPushButton::clicked, this, [this] {
        if (estado.cli_001 != 0)
            pmCliente->popup(btCliente->mapToGlobal(QPoint(0, -pmCliente->sizeHint().height())));
        else
            Alterar1Click();
    });
    connect(ckImprimirCupom, &QCheckBox::toggled, this, [this](bool v) { estado.ckImprimirCupom = v; });
    connect(cbDescontoAcrescimo, &QComboBox::currentIndexChanged, this, [this](int idx) {
        estado.tipo_desconto = static_cast<TDescontoAcrescimo>(qMax(0, idx));
        // A reason belongs to discounts only, so the box hides for the two surcharge entries, and
        // this happens only where the company controls reasons.
        if (dm().FDadosEmpresa.ControlaJustificativaDesconto) cmbJustificativaDesconto->setVisible(idx <= 1);
        CalculaValorPago(false);
    });
    // The sign is never typed: "-5" is read as 0, and the combo beside the box decides whether the
    // amount lowers or raises the total.
    connect(edDescontoValor, &QLineEdit::editingFinished, this, [this] {
        estado.deconto_acrescimo = leValor(edDescontoValor->text());
        CalculaValorPago(false);
    });
    connect(cmbJustificativaDesconto, &QComboBox::activated, this, [this](int idx) {
        estado.id_justificativa = idx < 0 ? 0 : cmbJustificativaDesconto->itemData(idx).toInt();
        // Going back to the caption entry, id 0, locks the type combo until a real reason is
        // picked.
        cbDescontoAcrescimo->setEnabled(estado.id_justificativa > 0);
    });
}

// The totals are worked out before the first focus, because the focus handling in eventFilter
// reads estado. The focus goes to the first payment line that is still enabled.
void TfrmPDVFechamento::Mostra() {
    CalculaValorPago(false);
    for (QComboBox* cb : cbFormaPgto)
        if (cb->isEnabled()) {
            cb->setFocus();
            break;
        }
    m_atualizando = true;
    CarregaJustificativasDesconto(cmbJustificativaDesconto);
    m_atualizando = false;
    cmbJustificativaDesconto->setVisible(dm().FDadosEmpresa.ControlaJustificativaDesconto);
    MostraMarcaNFCe(ShapeNFCe, lblNFCe);
}

// Prepares the screen once. The flag is set before Mostra runs, so a nested call returns at once,
// and when the caller has prepared the form before showing it, showEvent adds nothing.
void TfrmPDVFechamento::AntesDeMostrar() {
    if (m_mostrado) return;
    m_mostrado = true;
    Mostra();
}

void TfrmPDVFechamento::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    AntesDeMostrar();
}

// b_calcular is lowered while the model works, so a call arriving in the middle returns without a
// second calculation. The screen is refreshed only after it is raised again.
void TfrmPDVFechamento::CalculaValorPago(bool aReimpressao) {
    if (!b_calcular) return;
    b_calcular = false;
    TFechamentoVenda::CalculaValorPago(estado, aReimpressao);
    b_calcular = true;
    mostraValores();
}

// The combo and amount handlers ignore signals while m_atualizando is set; without it, refilling
// the screen would write back into estado and validate lines again.
void TfrmPDVFechamento::mostraValores() {
    m_atualizando = true;
    lblTotalPagar->setText(dinheiro(estado.valor_restante));
    lblTotalPago->setText(dinheiro(estado.total_pago));
    lblTroco->setText(dinheiro(estado.valor_troco));
    for (int i = 0; i < 3; ++i) {
        // The box being typed in is left alone, so a refresh does not replace a half-typed amount.
        if (!edValorPagamento[i]->hasFocus()) {
            edValorPagamento[i]->setText(dinheiro(estado.valor_pag[i]));
            // Text placed by program counts as already validated, so passing through the box
            // without a change starts no validation and no terminal payment.
            m_textoValidado[i] = edValorPagamento[i]->text();
        }
        imgLimparValor[i]->setVisible(estado.valor_pag[i] > 0);
        // Stays -1, an empty combo, when the stored code is 0 or is not among the methods of this
        // line.
        int idx = -1;
        for (int k = 0; k < cbFormaPgto[i]->count(); ++k)
            if (cbFormaPgto[i]->itemData(k).toInt() == estado.cod_pag[i]) idx = k;
        cbFormaPgto[i]->setCurrentIndex(idx);
    }
    edtCpf->setText(estado.cpf_cliente);
    lblNomeCliente->setText(estado.nome_cliente);
    m_atualizando = false;
}

// A terminal answer outweighs the argument: the line stays locked while fRespostaTEF holds one. To
// lock a line, store the answer first; to free it, clear the answer first.
void TfrmPDVFechamento::habilitaLinha(int i, bool h) {
    cbFormaPgto[i]->setEnabled(h && !estado.fRespostaTEF[i]);
    edValorPagamento[i]->setEnabled(h && !estado.fRespostaTEF[i]);
    // A line the focus passed through keeps no selection once it is greyed.
    if (!edValorPagamento[i]->isEnabled()) edValorPagamento[i]->deselect();
}

// Does nothing for an unknown name, a disabled widget or a form that is not on screen, so a focus
// request can be made at any time.
void TfrmPDVFechamento::focaCampo(const QString& aNome) {
    if (auto* w = findChild<QWidget*>(aNome); w && w->isEnabled() && isVisible()) w->setFocus();
}

// Reads the amount, recalculates, decides which lines are open, moves the focus and only then
// tries the terminal. Both Enter and leaving a changed box end up here.
void TfrmPDVFechamento::doValidaLinha(int i) {
    estado.valor_pag[i] = leValor(edValorPagamento[i]->text());
    edValorPagamento[i]->setText(dinheiro(estado.valor_pag[i]));
    // Must be stored before the focus moves below. "50" is rewritten as "50,00", and the
    // editingFinished fired on leaving then finds equal texts and does not validate, or charge,
    // the line again.
    m_textoValidado[i] = edValorPagamento[i]->text();
    CalculaValorPago(false);
    // With 100 to pay and 60 on the first line, 40 remains: the second line opens and takes the
    // focus, while the third stays locked until the second has an amount. With 100 on the first
    // line nothing remains, so lines without an amount are locked and the focus goes to the
    // confirm button.
    const bool resta = estado.valor_restante > 0;
    auto foca = [&](QWidget* w) {
        if (w->isEnabled() && isVisible()) w->setFocus();
    };
    if (i == 0) {
        if (!resta) {
            if (estado.valor_pag[1] > 0) {
                habilitaLinha(1, true);
            } else {
                habilitaLinha(1, false);
            }
            habilitaLinha(2, estado.valor_pag[2] > 0);
            foca(btConfirma);
        } else {
            habilitaLinha(1, true);
            habilitaLinha(2, estado.valor_pag[1] > 0);
            foca(cbFormaPgto[1]);
        }
    } else if (i == 1) {
        if (!resta) {
            habilitaLinha(2, false);
            foca(btConfirma);
        } else {
            habilitaLinha(2, true);
            foca(cbFormaPgto[2]);
        }
    } else {
        // There is no line after the third, so an amount still missing sends the user back to the
        // first method.
        foca(resta ? static_cast<QWidget*>(cbFormaPgto[0]) : btConfirma);
    }
    // Kept last, because a terminal payment may go on to confirm the sale and close the form.
    doProcessaPagamentoTEF(i);
}

void TfrmPDVFechamento::doProcessaPagamentoTEF(int i) {
    const double valor = estado.valor_pag[i];
    const TFormaPagamentoFechamento* f = estado.Forma(i);
    // A line goes to the terminal only with a positive amount, a chosen method marked for it with
    // a positive indice_tef, and the integration on. The test on fRespostaTEF keeps a line that
    // was already paid from being charged twice.
    if (!(valor > 0) || !f || estado.fRespostaTEF[i] || !TFechamentoVenda::IsPossuiIntegracaoTEF() || f->tef != 1 ||
        f->indice_tef <= 0)
        return;
    // Both sides are rounded to two decimals, so a binary remainder such as 0.30000000000000004
    // against 0.30 does not refuse an exact payment.
    if (RoundABNT(valor, 2) > RoundABNT(estado.valor_venda, 2)) {
        TDialog::Danger(kAlerta, QStringLiteral("O valor Pago é maior que o valor da Venda !"));
        return;
    }
    const QString descricao = estado.tipo_venda == QLatin1String("B") ? QStringLiteral("BALCÃO") : QStringLiteral("PDV");
    std::shared_ptr<TPagamento> r =
        ChamaTEFVenda ? ChamaTEFVenda(estado.id_venda, f->indice_tef, valor, f->for_002, descricao, f->b_fiado) : nullptr;
    // No answer means no payment: the line keeps its amount and is not locked, and Enter on the
    // amount tries again.
    if (!r) return;
    // Stored before the log, the printing and any message, so the line already counts as paid and
    // can be locked if a later step fails.
    estado.fRespostaTEF[i] = r;
    habilitaLinha(i, false);
    TdmTEF::doGravaLogTEF(r->CodigoAutorizacao, r->NumeroAutorizacao, QStringLiteral("PAGAMENTO"),
                          QStringLiteral("PAGAMENTO NO FECHAMENTO"), DadosSessao().sUsuario, r->Bandeira, valor,
                          estado.id_venda);
    // The receipt comes after the charge, so a printing error is shown but does not undo the
    // payment. An EAbort ends the printing without a message.
    if (TConfigIni::LeBoolean(QStringLiteral("TEF"), QStringLiteral("IMPRIMI_VIA_CLIENTE_COMPUTADOR"), true) &&
        ImprimeComprovanteTef) {
        try {
            ImprimeComprovanteTef(r->IdFila, TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), 0));
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            TDialog::Show(Dialog::Sistema::TTipoMensagem::tmDanger, QStringLiteral("ERRO DE IMPRESSÃO"), e.message());
        }
    }
    // Reached even when the receipt failed to print, since the payment itself stands.
    doFinalizaVenda();
}

// Confirms without a click only when the integration is on, the station has the option set (it
// counts as off when absent) and the payments reach the total.
void TfrmPDVFechamento::doFinalizaVenda() {
    if (TFechamentoVenda::IsPossuiIntegracaoTEF() &&
        TConfigIni::LeBoolean(QStringLiteral("TEF"), QStringLiteral("FINALIZAR_AUTOMATICAMENTE"), false) &&
        doAtingiuValorTotal())
        btConfirmaClick();
}

bool TfrmPDVFechamento::doAtingiuValorTotal() const { return TFechamentoVenda::doAtingiuValorTotal(estado); }

bool TfrmPDVFechamento::doExistePagamentoViaTef() const {
    for (const auto& r : estado.fRespostaTEF)
        if (r) return true;
    return false;
}

// A line with no terminal answer, or with one whose Rede is empty, is simply cleared. Any other
// has to be refunded on the terminal first, after the user agrees.
void TfrmPDVFechamento::doCancelaLinha(int i) {
    const auto r = estado.fRespostaTEF[i];
    if (!r || r->Rede.isEmpty()) {
        estado.valor_pag[i] = 0;
        estado.fRespostaTEF[i].reset();
        habilitaLinha(i, true);
        CalculaValorPago(false);
        return;
    }
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja CANCELAR essa Transação TEF ?")) !=
        Dialog::Sistema::mrYes)
        return;
    const QString descricao = estado.tipo_venda == QLatin1String("B") ? QStringLiteral("BALCÃO") : QStringLiteral("PDV");
    // Refunds the amount recorded in the terminal's own answer, not the text in the box.
    std::shared_ptr<TPagamento> est =
        ChamaTEFReembolso ? ChamaTEFReembolso(r->CodigoAutorizacao, r->TransacaoId, descricao, r->ValorPago) : nullptr;
    // Only a refund that brings an authorisation code frees the line; otherwise it stays paid and
    // locked, and the cancel button can be used again.
    if (!est || est->CodigoAutorizacao.isEmpty()) return;
    // The log entry takes its codes from the refund but its Bandeira and amount from the original
    // payment.
    TdmTEF::doGravaLogTEF(est->CodigoAutorizacao, est->NumeroAutorizacao, QStringLiteral("ESTORNO"),
                          QStringLiteral("EXCLUSÃO DURANTE O FECHAMENTO"), DadosSessao().sUsuario, r->Bandeira,
                          r->ValorPago, estado.id_venda);
    if (TConfigIni::LeBoolean(QStringLiteral("TEF"), QStringLiteral("IMPRIMI_VIA_REEMBOLSO_COMPUTADOR"), true) &&
        ImprimeComprovanteTef) {
        try {
            ImprimeComprovanteTef(est->IdFila, TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), 0));
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            TDialog::Show(Dialog::Sistema::TTipoMensagem::tmDanger, QStringLiteral("ERRO DE IMPRESSÃO"), e.message());
        }
    }
    estado.valor_pag[i] = 0;
    // Has to come before habilitaLinha, which would keep the line locked while an answer is
    // stored.
    estado.fRespostaTEF[i].reset();
    habilitaLinha(i, true);
    CalculaValorPago(false);
}

void TfrmPDVFechamento::insereParcela(int id_formapgto, const QString& desc_formapgto, double valor,
                                      const QString& nro_autorizacao, bool flag_dinheiro, bool flag_antecipado,
                                      bool flag_fiado) {
    TFechamentoVenda::insereParcela(estado, id_formapgto, desc_formapgto, valor, nro_autorizacao, flag_dinheiro,
                                    flag_antecipado, flag_fiado);
}

// Id 0 removes the customer without a query. Otherwise the name, the document and the table name
// change together, and only when a row is found.
void TfrmPDVFechamento::defineCliente(int aCliente) {
    estado.cli_001 = aCliente;
    estado.nome_cliente.clear();
    if (aCliente != 0) {
        TQuery q;
        // The search is tied to the logged-in company, so the id of another company's customer
        // finds no row.
        Postagem::Abre(q, QStringLiteral("SELECT cli_002, cli_004 FROM clientes WHERE cli_001 = :cliente AND emp_001 = :emp"),
                       {aCliente, EmpresaLogada()});
        if (!q.IsEmpty()) {
            estado.nome_cliente = q.Fields(0).AsString();
            estado.cpf_cliente = q.Fields(1).AsString();
            estado.nro_nome_mesa = estado.nome_cliente;
        }
    }
    mostraValores();
}

// The chosen row is read while the picker is still alive; accepting an empty list changes nothing,
// just like cancelling.
void TfrmPDVFechamento::Alterar1Click() {
    TfrmClienteCrediario picker(this);
    if (picker.exec() == QDialog::Accepted && !picker.qry.IsEmpty())
        defineCliente(picker.qry.FieldByName(QStringLiteral("cli_001")).AsInteger());
}

void TfrmPDVFechamento::Remover1Click() { defineCliente(0); }

// An empty document passes, as it is optional, and either a valid CPF or a valid CNPJ is enough.
// The check uses the cleaned text, while estado receives what was typed, only trimmed.
bool TfrmPDVFechamento::validaCpf() {
    const QString limpo = TdmHelpers::LimparString(edtCpf->text());
    if (!limpo.isEmpty() && !ValidaCPF(limpo) && !ValidaCNPJ(limpo)) {
        TDialog::Danger(kAlerta, QStringLiteral("CPF/CNPJ inválido !\r\n\r\nInforme um Documento válido ou deixe o campo em "
                                                "Branco."));
        edtCpf->setFocus();
        return false;
    }
    estado.cpf_cliente = edtCpf->text().trimmed();
    return true;
}

void TfrmPDVFechamento::btConfirmaClick() {
    if (!btConfirma->isEnabled()) return;
    // The disabled button is the guard against a second run while Confirma shows its dialogs. The
    // test above is needed because doFinalizaVenda and keyPressEvent call this function directly,
    // not through the button.
    btConfirma->setEnabled(false);
    estado.cpf_cliente = edtCpf->text().trimmed();
    // Takes over an amount whose box still has the focus and so may not have been validated yet.
    for (int i = 0; i < 3; ++i)
        if (edValorPagamento[i]->hasFocus()) estado.valor_pag[i] = leValor(edValorPagamento[i]->text());
    bool fechou = false;
    try {
        // An exception leaves fechou false, so the form stays open with the state refreshed.
        // EAbort is silent, and other errors show their message.
        fechou = TFechamentoVenda::Confirma(estado, acoes);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    btConfirma->setEnabled(true);
    mostraValores();
    if (fechou) {
        Tag = 1;
        done(1);
    }
}

// Refuses to leave while a line holds a terminal answer: a card that was charged must end either
// in a closed sale or in a refund.
void TfrmPDVFechamento::btCancelarClick() {
    if (doExistePagamentoViaTef()) {
        TDialog::Danger(QStringLiteral("** AVISO **"), QStringLiteral("Existem pagamentos via TEF finalizados, opções:\r\n"
                                                                      "1 - Finalize a Venda\r\n2 - Cancele os Pagamentos"));
        return;
    }
    Tag = 0;
    // Calls done and not reject, because reject leads back to this function.
    done(0);
}

// QDialog sends Esc and the window's close box here, so these ways out meet the same check for
// card payments as the button.
void TfrmPDVFechamento::reject() { btCancelarClick(); }

void TfrmPDVFechamento::ReimpressaoCupom(bool Completo) { TRecibosFechamento::ReimpressaoCupom(estado, Completo); }

void TfrmPDVFechamento::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_G && (e->modifiers() & Qt::ControlModifier)) {
        if (estado.bUtilizaGaveta) caixa::AbrirGaveta(false);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter confirms only with the focus on the confirm button; elsewhere it moves on. It is
        // handled before the base class, because QDialog would use it to click a default button.
        if (focusWidget() == btConfirma) {
            btConfirmaClick();
            return;
        }
        focusNextChild();
        return;
    }
    ui::TfrmModelo::keyPressEvent(e);
}

bool TfrmPDVFechamento::eventFilter(QObject* o, QEvent* e) {
    for (int i = 0; i < 3; ++i) {
        // Enter on an amount only validates it: the totals and the change show, the focus moves
        // on, and the same key press never reaches "Confirma".
        if (o == edValorPagamento[i] && e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                doValidaLinha(i);
                return true;
            }
        }
        if (o == edValorPagamento[i] && e->type() == QEvent::FocusIn) {
            // Entering an empty line offers what remains.
            if (estado.valor_restante > 0 && estado.valor_pag[i] <= 0) {
                // The offer is not recalculated yet. With 100 remaining the box reads 100,00 while
                // the last validated text is still 0,00, so leaving the box validates the offer.
                estado.valor_pag[i] = estado.valor_restante;
                edValorPagamento[i]->setText(dinheiro(estado.valor_pag[i]));
            }
            // Queued, because the box handles the focus and a mouse press after this filter, which
            // would drop a selection made now.
            QMetaObject::invokeMethod(edValorPagamento[i], &QLineEdit::selectAll, Qt::QueuedConnection);
        }
        if (o == cbFormaPgto[i] && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Delete takes the method off the line; with the code at 0, the list opens again the
            // next time the combo gets the focus.
            if (k->key() == Qt::Key_Delete) {
                cbFormaPgto[i]->setCurrentIndex(-1);
                estado.cod_pag[i] = 0;
                return true;
            }
            // On the last line Enter and Tab go to its amount explicitly and do not depend on the
            // tab order.
            if (i == 2 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab)) {
                edValorPagamento[2]->setFocus();
                return true;
            }
        }
        // The list opens by itself only while no method is chosen, and the call is queued so that
        // the focus change finishes first.
        if (o == cbFormaPgto[i] && e->type() == QEvent::FocusIn && estado.cod_pag[i] == 0 && isVisible())
            QMetaObject::invokeMethod(cbFormaPgto[i], &QComboBox::showPopup, Qt::QueuedConnection);
    }
    if (o == edtCpf && e->type() == QEvent::FocusOut) {
        auto* f = static_cast<QFocusEvent*>(e);
        // Opening a popup or switching windows also takes the focus away. Checking then would show
        // the error although the user has not left the field.
        if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason) validaCpf();
    }
    // Focus events are only observed above and still go on to the widget, which needs them for its
    // cursor and for editingFinished.
    return ui::TfrmModelo::eventFilter(o, e);
}

}  // namespace zunfo::vendas
