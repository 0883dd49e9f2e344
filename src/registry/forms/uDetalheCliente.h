#pragma once
// TfrmDetalheCliente: a customer of the logged company with its address (postal code, city
// and neighbourhood lookups), phones, documents, on-credit and store-credit groups, and the
// block page. A save closes it; the key of a new customer comes from its insert.
#include "ui/uModeloCadastroSimples.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace zunfo::registry {

class TfrmDetalheCliente : public ui::TfrmModeloCadastroSimples {
    Q_OBJECT
public:
    TfrmDetalheCliente(QWidget* sender, int id_cliente);

    QTabWidget* pcPrincipal;
    QLineEdit* edCodigo;
    QLineEdit* edDataCadastro;
    QLineEdit* edNome;
    QComboBox* cbTipoPessoa;
    QLineEdit* edDocumento;
    QToolButton* btPesquisaCNPJ;
    QLineEdit* edRG;
    QLineEdit* edCEP;
    QToolButton* btBuscaCEP;
    QLineEdit* edEndereco;
    QLineEdit* edNumero;
    QLineEdit* edComplemento;
    QLineEdit* edIdBairro;
    QToolButton* btBuscaBairro;
    QPushButton* btIncluirBairro;
    QLineEdit* edBairro;
    QLineEdit* edReferencia;
    QLineEdit* edIdCidade;
    QToolButton* btBuscaCidade;
    QLineEdit* edCidade;
    QLineEdit* edUF;
    QLineEdit* edTelefone1;
    QLineEdit* edTelefone2;
    QLineEdit* edCelular1;
    QLineEdit* edCelular2;
    QLineEdit* edCelular3;
    QLineEdit* edEmail;
    QPlainTextEdit* mmObservacao;
    QLabel* lbSaldoCrediario;
    QDoubleSpinBox* edLimite;
    QCheckBox* ckLimiteFiado;
    QLabel* lbCredito;
    QPushButton* btLancarCredito;
    QPushButton* btLancarDebito;
    QComboBox* cbStatus;
    QCheckBox* ckContribuinte;
    QLabel* lbSituacao;
    QLineEdit* edMotivoBloqueio;
    QComboBox* cbBloqueioDelivery;
    QPushButton* btBloquear;
    QPushButton* btDesbloquear;

    // The lookup dialogs (select, shown columns, captions); tests replace them. The chosen value
    // or an invalid one.
    std::function<QVariant(const QString& sql, const QList<int>& colunas, const QStringList& captions)> Pesquisa;
    // The neighbourhood editor for a new one with that name; tests replace it.
    std::function<void(const QString& nome)> NovoBairro;
    // The credit movement dialog ("E" or "S"); tests replace it.
    std::function<void(int id, const QString& tipo)> MovimentoCredito;

    void ConfereDocumento();
    void ConsultaCep();
    void ConsultaCidade();
    void ConsultaBairro();
    void BuscaBairro();
    void BuscaCep();
    void BuscaCidade();
    void ConsultaCNPJ();
    void Bloquear();
    void Desbloquear();
    void ExcluiCliente();
    void ValidaCamposTJValidate() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int idAtual() const;
    void mostraRegistro();
    void gravaERele();
};

}  // namespace zunfo::registry
