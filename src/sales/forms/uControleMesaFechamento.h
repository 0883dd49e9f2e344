#pragma once
// TfrmControleMesaFechamento ("Mesa - Fechamento"): the modal checkout of a table ("M"), tab
// ("C") or touch-counter ("B") sale: service fee, cover charge, people, discount, the advance
// payments already taken, payments by the keys A to F (card payments through the terminal
// wait dialog), the conversion into advance payments, customer and CPF, and "Confirma", the
// closing (TReceberVenda::doReceberVenda). In touch mode the controls are finger-sized and an
// on-screen keypad sits beside them.
//
// The constructor ends in a silent abort (EAbort) after its message when there is no open cash
// shift or nothing to close. exec() answers the Tag: 1 the sale was closed, 0 not closed.
#include "sales/forms/uControlesFechamento.h"
#include "sales/uReceberVenda.h"
#include "ui/uFrmModelo.h"

#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace zunfo::vendas {

class TfrmControleMesaFechamento : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmControleMesaFechamento(QWidget* Sender, int id_venda, bool modo_touch);

    int Tag = 0;
    TEstadoMesa estado;
    // The closing's and the terminal's actions; tests replace the terminal and the pickers.
    TAcoesMesa acoes;
    // The customer-consumption screen over the dimmed background: on OK its discount (0 when
    // not a number) and its customer. The program installs it.
    std::function<std::optional<std::pair<double, int>>()> ConsultaConsumo;

    QLabel* lblDescricaoMesa;
    QLabel* lblSubTotal;
    QCheckBox* ckTaxaServico;
    QLabel* lblTaxaServico;
    QLabel* lblMasculino;
    QLabel* lblFeminino;
    QSpinBox* edNroHomem;
    QSpinBox* edNroMulher;
    QSpinBox* edNroPessoas;
    QLabel* lblCouvert;
    QLabel* lblValorPessoa;
    QLineEdit* edDesconto;
    QLineEdit* edDescontoPercent;
    QComboBox* cmbJustificativaDesconto;
    QPushButton* btJustificativa;
    QLabel* lblAplicarDesconto;
    QLabel* lblTotal;
    QLabel* lblAntecipado;
    QLabel* lblTotalPago;
    QLabel* lblRestante;
    QLabel* lblTroco;
    QTableWidget* grdPagamentos;
    QLineEdit* edValor;
    QPushButton* btDinheiro;
    QPushButton* btDebito;
    QPushButton* btCredito;
    QPushButton* btPix;
    QPushButton* btOutra;
    QPushButton* btCrediario;
    QMenu* pmCredito;
    QMenu* pmDebito;
    QMenu* pmOutra;
    QLabel* lblConverter;
    QPushButton* btCliente;
    QMenu* pmCliente;
    QLabel* lblNomeCliente;
    QLineEdit* edtCpf;
    QFrame* ShapeNFCe;
    QLabel* lblNFCe;
    QCheckBox* ckImprimirCupom;
    QPushButton* btConfirma;
    QPushButton* btCancelar;
    QPushButton* btAbrirGaveta;
    QWidget* pnTeclado = nullptr;

    void btConfirmaClick();
    void btCancelarClick();
    void doFinalizaVenda();
    // A payment key or button ("A".."F"); the card keys open their menu unless one-key.
    void Pagamento(QChar aTecla);
    void RemoveParcela(int aIndice);
    void ConverterClick();
    void Alterar1Click();
    void Remover1Click();
    void AplicarDescontoClick();
    bool validaCpf();
    // FormShow, also called by tests that do not show the window.
    void Mostra();
    // Shows the state's values in the controls.
    void mostraValores();

protected:
    void showEvent(QShowEvent* e) override;
    // Shown as it will be when it measures itself for the screen.
    void AntesDeMostrar() override { Mostra(); }
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void montaTela();
    void montaMenus();
    void carregaJustificativas();
    void defineCliente(int aCliente);
    void focaCampo(const QString& aNome);
    void leCampos();
    TBotoesMetodo metodos;
    bool m_mostrado = false;
    bool m_atualizando = false;
};

}  // namespace zunfo::vendas
