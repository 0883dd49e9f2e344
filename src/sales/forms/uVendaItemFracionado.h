#pragma once
// TfrmVendaItemFracionado: composes one item of two to four flavours and hands the fraction
// rows back to the caller, which stores them as one split group. Writes nothing.
#include "sales/uItemFracionado.h"
#include "ui/uFrmModelo.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace zunfo::vendas {

// What the dialog asks of the table board that opens it.
class IControleMesaFracionado {
public:
    virtual ~IControleMesaFracionado() = default;
    virtual void CarregaGarcon(QComboBox* cmb, int id_garcom) = 0;
    virtual int id_garcom_selecionado() const = 0;
    virtual bool FExigeSenhaGarcom() const = 0;
    // The delivery order entry is open (its waiter rules do not apply then).
    virtual bool IsEntregaAberta() const { return false; }
};

class TfrmVendaItemFracionado : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmVendaItemFracionado(QWidget* sender, const QString& aTipoVenda, bool habilita_valor_unitario,
                            bool b_item_maior_valor);

    void SetFormControleMesa(IControleMesaFracionado* AFormControleMesa);
    TItemFracionado& Fracoes() { return m_fracoes; }
    int Tag = 0;

    QLineEdit* edCodProduto;
    QPushButton* btPesquisa;
    QLabel* lbDescricao;
    QLineEdit* edValor;
    QPushButton* btInserir;
    QComboBox* cmbGarcon;
    QTableWidget* grdItens;
    QPlainTextEdit* mmObservacao;
    QLabel* lbValorItem;
    QPushButton* btConfirma;
    QPushButton* btCancela;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void saiCodigo();
    void pesquisaItem();
    void insere();
    void atualizaLista();
    void mostraSabor();
    void foco(TItemFracionado::TFoco f);

    TItemFracionado m_fracoes;
    IControleMesaFracionado* FFormControleMesa = nullptr;
    bool m_habilitaValor;
    QString m_ultimoCodigo;
};

}  // namespace zunfo::vendas
