#pragma once
// Suppliers: the editor (with the document checks and the postal-code, city and CNPJ
// lookups) and the list.
#include "registry/forms/uConsCadastro.h"
#include "ui/uModeloCadastroSimples.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QComboBox;
class QRadioButton;
class QToolButton;

namespace zunfo::registry {

class TfrmDetalheFornecedor : public ui::TfrmModeloCadastroSimples {
    Q_OBJECT
public:
    TfrmDetalheFornecedor(QWidget* sender, int id_fornecedor);

    QLineEdit* edCodigo;
    QLineEdit* edDataCadastro;
    QComboBox* cbStatus;
    QRadioButton* rbJuridica = nullptr;
    QRadioButton* rbFisica = nullptr;
    QLineEdit* edFantasia;
    QLineEdit* edRazao;
    QLineEdit* edCNPJ;  // masked; the row keeps digits only
    QLineEdit* edCPF;
    QToolButton* btPesquisaCNPJ;
    QLineEdit* edIE;
    QLineEdit* edIM;
    QLineEdit* edCNAE;
    QLineEdit* edCEP;
    QToolButton* btBuscaCEP;
    QLineEdit* edLogradouro;
    QLineEdit* edNumero;
    QLineEdit* edBairro;
    QLineEdit* edComplemento;
    QLineEdit* edIdCidade;
    QToolButton* btBuscaCidade;
    QLineEdit* edCidade;
    QLineEdit* edUF;
    QLineEdit* edCodigoMunicipio;
    QLineEdit* edCodigoIBGE;
    QLineEdit* edTelefone1;
    QLineEdit* edTelefone2;
    QLineEdit* edCelular1;
    QLineEdit* edCelular2;
    QLineEdit* edEmail;
    QLineEdit* edSite;
    QLineEdit* edContato1;
    QLineEdit* edContato2;
    QLineEdit* edBanco;
    QLineEdit* edAgencia;
    QLineEdit* edConta;
    QPlainTextEdit* mmObservacoes;

    // The lookup dialogs (select, shown columns, captions); tests replace them. The chosen value
    // or an invalid one.
    std::function<QVariant(const QString& sql, const QList<int>& colunas, const QStringList& captions)> Pesquisa;

    // What a change of each field does (also run when the field is left).
    void ConfereDocumento(bool cpf);
    void ConsultaCep();
    void ConsultaCidade();
    void ConsultaCNPJ();
    void ValidaCamposTJValidate() override;

private:
    bool temRegistro() const;
    void mostraRegistro();
    void ajustaTipo();
};

class TfrmConsFornecedor : public TfrmConsCadastro {
    Q_OBJECT
public:
    TfrmConsFornecedor(QWidget* sender, const ui::TConsultaTabelaUnica& a);
};

}  // namespace zunfo::registry
