#pragma once
// TfrmPDVFechamento ("Venda - Fechamento"): the modal checkout of counter ("B") and PDV ("P")
// sales. The cashier picks up to three payment methods with amounts, a discount or surcharge,
// the customer and the CPF/CNPJ, takes card payments while typing, and confirms; the
// confirmation is the closing engine (TFechamentoVenda). Created in reprint mode and not
// shown, it reprints a closed sale. The screen writes nothing itself.
//
// The constructor ends in a silent abort (EAbort) after its message when there is no open
// cash shift or nothing to close. exec() answers the Tag: 1 the sale was closed, 0 cancelled.
#include "sales/uFechamentoVenda.h"
#include "ui/uFrmModelo.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace zunfo::vendas {

// The fiscal choice at closing (TfrmChamaFiscal, keys 4 NFC-e and 2 non-fiscal), shared by the
// checkouts: nullopt when closed without a choice, true for the NFC-e.
std::optional<bool> EscolhaDocumentoFiscal(QWidget* aDono);
// Money as the checkouts show it ("1234,50") and an amount typed in a box (0 when it is not a
// number above 0).
QString TextoDinheiro(double aValor);
// What every checkout screen hands its closing: the on-credit plan dialog over aDono and the
// fiscal choice, and the real card terminal, refund and card slip.
// The discount justification list: "Justificativa Desconto" (0), then the active ones of kind
// "TODOS" or "DESCONTO" as "* " + name, by name; the first entry chosen.
void CarregaJustificativasDesconto(QComboBox* aLista);
void DefineAcoesPadrao(QWidget* aDono, TAcoesFechamento& aAcoes);
TChamaTEFVenda ChamaTEFVendaPadrao();
TChamaTEFReembolso ChamaTEFReembolsoPadrao();
TImprimeComprovanteTef ImprimeComprovanteTefPadrao();
double LeValorDigitado(const QString& aTexto);

class TfrmPDVFechamento : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmPDVFechamento(QWidget* Sender, int id_venda, bool modo_devolucao_pdv, double valor_devolucao, bool reimpressao);

    int Tag = 0;
    TEstadoFechamento estado;
    bool b_calcular = false;

    // The card terminal and its slip, replaceable by tests (defaults: the card-payment form
    // through Tdm and the printing service).
    TChamaTEFVenda ChamaTEFVenda;
    TChamaTEFReembolso ChamaTEFReembolso;
    TImprimeComprovanteTef ImprimeComprovanteTef;
    // The closing's actions; the form fills the screen parts, the program or tests the rest.
    TAcoesFechamento acoes;

    QLabel* lblTotalPagar;
    QLabel* lblTotalPago;
    QLabel* lblTroco;
    QComboBox* cbDescontoAcrescimo;
    QLineEdit* edDescontoValor;
    QComboBox* cmbJustificativaDesconto;
    std::array<QComboBox*, 3> cbFormaPgto{};
    std::array<QLineEdit*, 3> edValorPagamento{};
    std::array<QToolButton*, 3> imgLimparValor{};
    QLineEdit* edtCpf;
    QLabel* lblNomeCliente;
    QFrame* ShapeNFCe;
    QLabel* lblNFCe;
    QPushButton* btConfirma;
    QPushButton* btCancelar;
    QPushButton* btCliente;
    QMenu* pmCliente;
    QCheckBox* ckImprimirCupom;

    void btConfirmaClick();
    void btCancelarClick();
    void CalculaValorPago(bool aReimpressao);
    void insereParcela(int id_formapgto, const QString& desc_formapgto, double valor, const QString& nro_autorizacao,
                       bool flag_dinheiro, bool flag_antecipado, bool flag_fiado);
    void Alterar1Click();
    void Remover1Click();
    void doProcessaPagamentoTEF(int aLinha);
    void doFinalizaVenda();
    bool doAtingiuValorTotal() const;
    bool doExistePagamentoViaTef() const;
    void doCancelaLinha(int aLinha);
    // Validating a line's amount (leaving its edit): the amounts, the next line, the card.
    void doValidaLinha(int aLinha);
    void ReimpressaoCupom(bool Completo = false);
    // FormShow, also called by tests that do not show the window.
    void Mostra();

protected:
    void showEvent(QShowEvent* e) override;
    // Shown as it will be when it measures itself for the screen.
    void AntesDeMostrar() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void montaTela();
    void carregaConfiguracao();
    void mostraValores();
    void habilitaLinha(int aLinha, bool aHabilitado);
    void defineCliente(int aCliente);
    bool validaCpf();
    void focaCampo(const QString& aNome);
    bool m_mostrado = false;
    bool m_atualizando = false;
    QString m_textoValidado[3];  // each amount box's text after its last validation
};

}  // namespace zunfo::vendas
