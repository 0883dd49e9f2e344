#pragma once
// TfrmVincularCupomVendas ("Vincular Cupom de Venda na NF-e"): closed sales with a receipt
// number, not yet linked to any NF-e, ticked and turned into items and link rows of the note
// open in the editor (TVinculoCupomVendas does the work).
#include "ui/uFrmModelo.h"

#include <QVariantMap>
#include <vector>

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace zunfo {

class TfrmDetalhesNFe;

class TfrmVincularCupomVendas : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmVincularCupomVendas(TfrmDetalhesNFe& aEditor);

    void Pesquisa();
    bool PossuiCuponsMisturados() const;
    void btAbrirRegistroClick();
    void btNovoClick();
    void ckbSelecionarTodosClick();
    // The ticked sales in list order and their total.
    std::vector<QVariantMap> Selecionadas() const;
    double FValorTotal = 0;
    int Opcao() const;

    QLineEdit* edtBusca;
    QRadioButton *rbCliente, *rbNumeroCupom, *rbNumeroSAT;
    QDateTimeEdit *dtpInicial, *dtpFinal;
    QTableWidget* grdVendas;
    QCheckBox* ckbSelecionarTodos;
    QLabel *lblContador, *lblContadorValor;
    QPushButton *btAbrirRegistro, *btNovo;

private:
    void MostraVendas();
    void AtualizaTotal();
    TfrmDetalhesNFe& FEditor;
    std::vector<QVariantMap> FVendas;
    QTimer* FTimer;
    bool FMostrando = false;
};

}  // namespace zunfo
