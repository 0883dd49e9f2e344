/*
 * Builds the window that posts a single movement on the shift held in the session, then shows its
 * voucher. The constructor checks right and shift, takes title, direction, payment methods and
 * categories from doPreparaMovimento, and wires the buttons. Confirma gathers the fields into a
 * TLancamentoMovimento, hands it to doLancaMovimento and builds the voucher from what comes back.
 * The session's iIDCaixa must be set before a posting, which is why the constructor loads it.
 * Posting and printing are separate steps, so a printing error does not undo the movement.
 */
#include "cash/forms/uCaixaLancaMovimento.h"

#include "cash/forms/uContasPagarForms.h"
#include "cash/forms/uPlanoContasForms.h"
#include "cash/forms/uVisualizacaoCaixa.h"
#include "cash/uImpressaoCaixa.h"
#include "cash/uRelatoriosFinanceiro.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uClock.h"
#include "core/uDmConsultas.h"
#include "core/uPostagemSQL.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "ui/uAberturaTela.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zunfo::caixa {

using Dialog::Sistema::TDialog;

// The checks run before the first control is created, so a refusal leaves by exception with no
// window to show. Controls are children of pnPrincipal or of a group inside it, and Qt frees them
// with the form.
TfrmCaixaLancaMovimento::TfrmCaixaLancaMovimento(QWidget* sender, const QString& tipomovimento) : ui::TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmCaixaLancaMovimento"));
    setWindowTitle(QStringLiteral("Movimento de Caixa"));
    resize(640, 560);
    InstalaVisualizacaoCaixa();
    Projeto& p = DadosSessao();
    TServicosMenu::VerificaPermissaoAcesso(p.bAcessoMovCaixa);
    // The session may not have its shift loaded yet, so a zero id triggers one load. The second
    // test then tells whether that load found a shift; only a zero that persists brings the
    // warning and the abort.
    if (p.iIDCaixa == 0) TServicosMenu::carregaCaixaUsuario();
    if (p.iIDCaixa == 0) {
        TDialog::Danger(QStringLiteral("ALERTA"),
                        QStringLiteral("Não existe caixa aberto para o usuário ") + p.sUsuario + QStringLiteral(" !"));
        throw EAbort();
    }
    // The letter is upper-cased first, so "s" and "S" prepare the same movement. The result is
    // kept in m_preparo because the heading, the direction and both combo boxes below are filled
    // from it.
    m_preparo = doPreparaMovimento(tipomovimento.toUpper());

    auto* lay = new QVBoxLayout(pnPrincipal);
    lbTipoMovimentoCaixa = new QLabel(m_preparo.Cabecalho, pnPrincipal);
    lbTipoMovimentoCaixa->setObjectName(QStringLiteral("lbTipoMovimentoCaixa"));
    lbTipoMovimentoCaixa->setAlignment(Qt::AlignCenter);
    QFont f = lbTipoMovimentoCaixa->font();
    f.setPixelSize(22);
    f.setBold(true);
    lbTipoMovimentoCaixa->setFont(f);
    lay->addWidget(lbTipoMovimentoCaixa);

    auto* topo = new QHBoxLayout;
    lbUsuario = new QLabel(p.sUsuario, pnPrincipal);
    lbUsuario->setObjectName(QStringLiteral("lbUsuario"));
    lbData = new QLabel(Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm")), pnPrincipal);
    lbData->setObjectName(QStringLiteral("lbData"));
    topo->addWidget(new QLabel(QStringLiteral("Usuário:"), pnPrincipal));
    topo->addWidget(lbUsuario, 1);
    topo->addWidget(new QLabel(QStringLiteral("Data:"), pnPrincipal));
    topo->addWidget(lbData);
    lay->addLayout(topo);

    auto* form = new QFormLayout;
    rgTipoMovimento = new QGroupBox(QStringLiteral("Tipo de Movimento"), pnPrincipal);
    rgTipoMovimento->setObjectName(QStringLiteral("rgTipoMovimento"));
    auto* rl = new QHBoxLayout(rgTipoMovimento);
    rbSaida = new QRadioButton(QStringLiteral("SAÍDA"), rgTipoMovimento);
    rbEntrada = new QRadioButton(QStringLiteral("ENTRADA"), rgTipoMovimento);
    rl->addWidget(rbSaida);
    rl->addWidget(rbEntrada);
    rbSaida->setChecked(m_preparo.Retirada);
    rbEntrada->setChecked(!m_preparo.Retirada);
    // The direction was settled by the caller's letter. The disabled radio buttons still hold
    // their state, and Confirma and rgTipoMovimentoClick read it from rbSaida.
    rgTipoMovimento->setEnabled(false);  // read-only
    lay->addWidget(rgTipoMovimento);

    edValor = new QDoubleSpinBox(pnPrincipal);
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setDecimals(2);
    edValor->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    edValor->setMinimum(0);
    edValor->setMaximum(999999999.99);
    edValor->setMinimumHeight(40);
    QFont fv = edValor->font();
    fv.setPixelSize(24);
    edValor->setFont(fv);
    form->addRow(QStringLiteral("Valor"), edValor);
    cbFormapgto = new QComboBox(pnPrincipal);
    cbFormapgto->setObjectName(QStringLiteral("cbFormapgto"));
    // The payment method's id travels as item data behind its name. Confirma posts currentData and
    // prints currentText, so both must be given here.
    for (const TFormaMovimento& fm : m_preparo.Formas) cbFormapgto->addItem(fm.Nome, fm.Id);
    form->addRow(QStringLiteral("Forma de Pagamento"), cbFormapgto);
    cbCategoria = new QComboBox(pnPrincipal);
    cbCategoria->setObjectName(QStringLiteral("cbCategoria"));
    // Categories carry no item data: Confirma posts the position in this list. Sorting or
    // filtering the combo box would therefore post another category than the one shown.
    cbCategoria->addItems(m_preparo.Categorias);
    form->addRow(QStringLiteral("Categoria"), cbCategoria);
    mmObservacao = new QPlainTextEdit(pnPrincipal);
    mmObservacao->setObjectName(QStringLiteral("mmObservacao"));
    mmObservacao->setMaximumHeight(90);
    form->addRow(QStringLiteral("Observação"), mmObservacao);
    lay->addLayout(form);

    gbFinanceiro = new QGroupBox(QStringLiteral("[Opcional] Gerar Financeiro (Contas à Pagar)"), pnPrincipal);
    gbFinanceiro->setObjectName(QStringLiteral("gbFinanceiro"));
    auto* gf = new QGridLayout(gbFinanceiro);
    edCodConta = new QLineEdit(gbFinanceiro);
    edCodConta->setObjectName(QStringLiteral("edCodConta"));
    btnConta = new QPushButton(QStringLiteral("..."), gbFinanceiro);
    btnConta->setObjectName(QStringLiteral("btnConta"));
    lbDescricaoConta = new QLabel(gbFinanceiro);
    lbDescricaoConta->setObjectName(QStringLiteral("lbDescricaoConta"));
    edtCodigoFornecedor = new QLineEdit(gbFinanceiro);
    edtCodigoFornecedor->setObjectName(QStringLiteral("edtCodigoFornecedor"));
    btnFornecedor = new QPushButton(QStringLiteral("..."), gbFinanceiro);
    btnFornecedor->setObjectName(QStringLiteral("btnFornecedor"));
    btnCadastroFornecedor = new QPushButton(QStringLiteral("+"), gbFinanceiro);
    btnCadastroFornecedor->setObjectName(QStringLiteral("btnCadastroFornecedor"));
    btnCadastroFornecedor->setToolTip(QStringLiteral("Cadastro de Fornecedor"));
    lbNomeFornecedor = new QLabel(gbFinanceiro);
    lbNomeFornecedor->setObjectName(QStringLiteral("lbNomeFornecedor"));
    gf->addWidget(new QLabel(QStringLiteral("Conta"), gbFinanceiro), 0, 0);
    gf->addWidget(edCodConta, 0, 1);
    gf->addWidget(btnConta, 0, 2);
    gf->addWidget(lbDescricaoConta, 0, 3, 1, 2);
    gf->addWidget(new QLabel(QStringLiteral("Fornecedor"), gbFinanceiro), 1, 0);
    gf->addWidget(edtCodigoFornecedor, 1, 1);
    gf->addWidget(btnFornecedor, 1, 2);
    gf->addWidget(lbNomeFornecedor, 1, 3);
    gf->addWidget(btnCadastroFornecedor, 1, 4);
    auto* nota = new QLabel(
        QStringLiteral("* Essa rotina lança um título no contas à pagar, com status \"PAGO\" na data atual."), gbFinanceiro);
    nota->setWordWrap(true);
    gf->addWidget(nota, 2, 0, 1, 5);
    gf->setColumnStretch(3, 1);
    lay->addWidget(gbFinanceiro);
    lay->addStretch();

    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), QString());
    btnConfirma = CriaBotao(QStringLiteral("btnConfirma"), QStringLiteral("Confirma"), QString());
    btnAbrirGaveta = CriaBotao(QStringLiteral("btnAbrirGaveta"), QStringLiteral("Abrir Gaveta"), QString());

    sCamImpCaixa = CaminhoImpressoraCaixaAvisado();
    btnAbrirGaveta->setVisible(TServicosMenu::LerBoolean(QStringLiteral("CKUTILIZAGAVETA"), false));
    // Called by hand because no signal is connected to the radio buttons. It has to come after
    // gbFinanceiro is created, as it enables or disables that group.
    rgTipoMovimentoClick();

    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
    connect(btnConfirma, &QPushButton::clicked, this, [this] {
        // No exception may escape into Qt's event loop, so the slot ends them here. EAbort is
        // caught first and stays silent, since Confirma has already told the user what was needed;
        // other errors are shown and the form stays open.
        try {
            Confirma();
        } catch (const EAbort&) {
        } catch (const Exception& e) {
            TDialog::Danger(QStringLiteral("ERRO"), e.message());
        }
    });
    connect(btnAbrirGaveta, &QPushButton::clicked, this, [] { AbrirGaveta(false); });
    connect(edCodConta, &QLineEdit::editingFinished, this, [this] { saiConta(); });
    connect(edtCodigoFornecedor, &QLineEdit::editingFinished, this, [this] { saiFornecedor(); });
    connect(btnConta, &QPushButton::clicked, this, [this] {
        if (!TdmConsultas::IsPossuiPlanoDeContas()) {
            TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("É necessário importar o Plano de Contas !\nAcesse o menu "
                                                                   "\"FINANCEIRO >> Plano de Contas >> Importar Plano de Contas   \""));
            return;
        }
        TfrmConsultarPlanoContas picker(this);
        if (picker.exec() != QDialog::Accepted) return;
        // setText does not emit editingFinished, so saiConta is called explicitly to refresh the
        // description. The picker yields an internal id, while the field and the posting work with
        // the account code, hence the lookup.
        edCodConta->setText(TdmConsultas::doConsultaCodigoConta(picker.IdContaAtual()));
        saiConta();
    });
    connect(btnFornecedor, &QPushButton::clicked, this, [this] {
        BuscaFornecedor(this, edtCodigoFornecedor);
        saiFornecedor();
    });
    connect(btnCadastroFornecedor, &QPushButton::clicked, this, [this] { ui::AbreTela(QStringLiteral("TfrmDetalheFornecedor"), this, {0}); });
}

// The focus is set once the window is being shown, and the whole amount is selected so that the
// first digit typed replaces the 0,00.
void TfrmCaixaLancaMovimento::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    edValor->setFocus();
    edValor->selectAll();
}

// Account and supplier belong to a payable, which only a withdrawal can book; for a supply the
// group is disabled and cannot be filled in.
void TfrmCaixaLancaMovimento::rgTipoMovimentoClick() { gbFinanceiro->setEnabled(rbSaida->isChecked()); }

void TfrmCaixaLancaMovimento::saiConta() {
    const QString codigo = edCodConta->text().trimmed();
    lbDescricaoConta->setText(codigo.isEmpty() ? QString()
                                               : Postagem::Valor(QStringLiteral("SELECT descricao FROM conta WHERE "
                                                                                "codigo_conta = :codigo"),
                                                                 {codigo})
                                                     .toString());
}

// toInt gives 0 for blank or non-numeric text, so "" and "abc" clear the name without a query,
// while "12" looks up supplier 12 within the session's company.
void TfrmCaixaLancaMovimento::saiFornecedor() {
    const int id = edtCodigoFornecedor->text().trimmed().toInt();
    lbNomeFornecedor->setText(id <= 0 ? QString()
                                      : Postagem::Valor(QStringLiteral("SELECT nome_fantasia FROM fornecedor WHERE "
                                                                       "id_fornecedor = :id AND id_empresa = :emp"),
                                                        {id, DadosSessao().iEmp})
                                            .toString());
}

// Runs in a fixed order: validate, ask for the password, post, print, close. Everything that can
// refuse comes before doLancaMovimento, and a refusal throws EAbort, which leaves the form open
// with its fields as typed.
void TfrmCaixaLancaMovimento::Confirma() {
    // The amount is compared in whole cents rather than as a double: 0,00 gives 0 and is refused,
    // 0,01 gives 1 and passes.
    if (MoneyCents(edValor->value()) <= 0) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Valor inválido !"));
        edValor->setFocus();
        throw EAbort();
    }
    // fMantemLogado short-circuits the test, so a caller that sets it gets no password prompt.
    if (!fMantemLogado && !TServicosMenu::ConfirmacaoSenhaSimples()) throw EAbort();
    Projeto& p = DadosSessao();
    TLancamentoMovimento l;
    l.Retirada = rbSaida->isChecked();
    l.Categoria = cbCategoria->currentIndex();
    l.Valor = edValor->value();
    l.FormaPagamento = cbFormapgto->currentData().toInt();
    l.Observacao = mmObservacao->toPlainText();
    l.CodigoConta = edCodConta->text();
    l.Fornecedor = edtCodigoFornecedor->text().trimmed().toInt();
    l.IdCaixa = p.iIDCaixa;
    l.Usuario = p.iUsuario;
    // The button is off while the posting runs, so a second click cannot post the movement twice.
    // It is turned on again only when the posting fails, to allow a retry; after success the form
    // closes.
    btnConfirma->setEnabled(false);
    TResultadoMovimento r;
    try {
        r = doLancaMovimento(l);
    } catch (...) {
        btnConfirma->setEnabled(true);
        throw;
    }
    TComprovanteMovimento c;
    // Title and description come from the posting's result, not from the typed fields, so the
    // voucher repeats what doLancaMovimento returned.
    c.Titulo = r.Titulo;
    c.Usuario = p.sUsuario;
    c.DataHora = Clock::Now();
    c.Descricao = r.Observacao;
    c.Valor = l.Valor;
    // The session keeps the opening in two values, the day in one and the time in the other. With
    // 10/03 in the first and 08:15 in the second, the voucher shows 10/03 08:15. Without a valid
    // day, the second value supplies both parts.
    c.Abertura = p.dCaixaDataAbertura.isValid() ? p.dCaixaDataAbertura : p.dCaixaHoraAbertura;
    if (p.dCaixaHoraAbertura.isValid()) c.Abertura.setTime(p.dCaixaHoraAbertura.time());
    c.FormaPagamento = cbFormapgto->currentText();
    // The movement is already posted here, so a printing error is only reported. Letting it out
    // would skip the accept below and leave the form open as if nothing had been posted.
    try {
        Relatorio::TRelatorio rel;
        PreparaComprovanteMovimento(rel, c);
        EnviaRelatorio(rel, true, sCamImpCaixa);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    TDialog::Success(QStringLiteral("FINALIZADO COM SUCESSO"), QStringLiteral("Movimento de caixa inserido com sucessso !"));
    // Tag is set before accept, so a caller that reads it once exec returns finds 1.
    Tag = 1;
    accept();
}

}  // namespace zunfo::caixa
