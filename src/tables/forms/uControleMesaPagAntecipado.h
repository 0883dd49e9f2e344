#pragma once
// TfrmControleMesaPagAntecipado ("Controle de mesa - Pagamento Parcial"): records an advance
// payment of an open table or tab (optionally through the card terminal), prints its receipt,
// reprints it and deletes payments. The rules are TPagAntecipadoMesa's.
#include "tables/uPagAntecipadoMesa.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zunfo::mesas {

class TfrmControleMesaPagAntecipado : public QDialog {
    Q_OBJECT
public:
    TfrmControleMesaPagAntecipado(QWidget* owner, bool modo_touch, int id_venda);

    int FIdVenda = 0;
    double fValorTotal = 0;
    double fValorPendente = 0;
    bool modo_touch = false;
    int Tag = 0;

    QLabel* lblCabecalho;
    QLabel* lblMesa;
    QLabel* lblValorTotal;
    QLabel* lblValorPendente;
    QLabel* lblTotalAntecipado;
    QLineEdit* edtValor;
    QPushButton* btnTeclado;
    QComboBox* cbFormaPagamento;
    QLineEdit* edtObservacao;
    QTableWidget* grdHistorico;
    QLabel* lblSemPagamentos;
    QPushButton* btConfirma;
    QPushButton* btCancela;
    QPushButton* btnReimpressao;

    const QList<TFormaPagAntecipado>& qrListaFormapgto() const { return m_formas; }
    const QList<vendas::THistoricoAntecipado>& qryHistorico() const { return m_historico; }

    void btConfirmaClick();
    void btCancelaClick();
    void btnReimpressaoClick();
    // The "[ X ]" button of history row `linha`.
    void ExcluiPagamento(int linha);
    // Prints the receipt of the payment whose cash entry is aItem of shift aIdCaixa.
    void ImprimeComprovante(int aIdCaixa, int aItem);
    // id_venda_pag_antecipado of the sale's row of that entry, 0 when none (a database error
    // shows "ERRO").
    int RetornaIdPagamento(int id_venda, int aItem, int aIdCaixa = 0);
    // The value field's rule on leaving it.
    void NormalizaValor();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void abreHistorico();
    QList<TFormaPagAntecipado> m_formas;
    QList<vendas::THistoricoAntecipado> m_historico;
    QString m_rotulo;
};

}  // namespace zunfo::mesas
