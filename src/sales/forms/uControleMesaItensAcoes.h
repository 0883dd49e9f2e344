#pragma once
// TfrmControleMesaItensAcoes: the one dialog through which every channel changes the stored
// lines of a sale: notes, a line's discount, cancellation of ticked lines, add-ons.
#include "sales/uItensAcoes.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QWidget;

namespace zunfo::vendas {

class TfrmControleMesaItensAcoes : public QDialog {
    Q_OBJECT
    // First, so the public fields below can refer to it.
    TItensAcoes m_acoes;

public:
    TfrmControleMesaItensAcoes(QWidget* Sender, int id_venda, int id_usuario, int modoTela, bool ModoTouch = false);
    ~TfrmControleMesaItensAcoes() override;

    TItensAcoes& Acoes() { return m_acoes; }
    // Set by a caller whose supervisor already authorised the discount.
    bool& FIsDescontoAutorizado;
    int& FIdUsuarioDesconto;

    // Makes the sale line `aNroItem` (its ite_001) the current one, as the caller had it selected;
    // an unknown number leaves the current line as it is.
    void PosicionaItem(int aNroItem);

    void doImprimirCancelamento(int aVenda, int aItem, int aFracionado) { m_acoes.doImprimirCancelamento(aVenda, aItem, aFracionado); }

    QTableWidget* grdItens;
    QStackedWidget* pgcAcoes;
    QLineEdit* edtObservacao;
    QLineEdit* edtDesconto;
    QPushButton* btnReais;
    QPushButton* btnPercentual;
    QPushButton* btnTecladoDesconto;
    QLabel* lblDescontoValor;
    QWidget* pnlJustificativaDesconto;
    QComboBox* cmbJustificativaDesconto;
    QLineEdit* edtMotivo;
    QWidget* pnlJustificativaCancelamento;
    QComboBox* cmbJustificativaCancelamento;
    QLineEdit* edtFiltroOpcional;
    QListWidget* lstOpcionais;
    QTableWidget* grdOpcionaisItem;
    QLabel* lblTotalOpcionais;
    QLabel* lblItensOpcionais;
    QPushButton* btnAdicionar;
    QPushButton* btnAdicionarFracao;
    QPushButton* btnRemover;
    QPushButton* btnCadastrarOpcionais;
    QPushButton* btnConfirma;
    QPushButton* btnCancelar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carregaGrade();
    void linhaMudou(int linha);
    void carregaJustificativas();
    void carregaOpcionais();
    void mostraOpcionaisItem();
    void confirma();
    void calculaDesconto();
    void modoDesconto(bool percentual);

    std::vector<TOpcionalDisponivel> m_disponiveis;
    bool m_carregando = false;
};

}  // namespace zunfo::vendas
