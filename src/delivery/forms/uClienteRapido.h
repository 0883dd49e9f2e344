#pragma once
// The quick customer forms of order taking: TfrmDetalheClienteRapido takes a delivery customer
// with address (postal code found locally, then on the web; street and neighbourhood
// suggestions while typing; a neighbourhood not registered is created on the spot) and the
// delivery block; TfrmCadastroRapido takes name, phone and CPF, and hands back the customer
// already registered with that CPF when the CPF is required. Both give the caller the key.
#include "ui/uFrmModelo.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace zunfo::delivery {

class TfrmDetalheClienteRapido : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmDetalheClienteRapido(QWidget* sender);

    QString FTelefone;  // set by the caller before showing
    QString FNome;
    int FIdCliente = 0;  // the customer inserted, after Accepted

    QLineEdit* edFone;
    QLineEdit* edNome;
    QLineEdit* edCep;
    QLineEdit* edRua;
    QLineEdit* edNumero;
    QLineEdit* edBairro;
    QPushButton* btIncluirBairro;
    QLineEdit* edCidade;
    QLineEdit* edUF;
    QLineEdit* edComplemento;
    QLineEdit* edReferencia;
    QComboBox* cbBloqueio;
    QLabel* lbMotivo;
    QLineEdit* edMotivo;
    QTableWidget* grdRuas;
    QTableWidget* grdBairros;
    QPushButton* btSalvar;
    QPushButton* btCancelar;

    int IdBairro() const { return m_idBairro; }
    void ConsultaCep();
    void MostraSugestoesRua();
    void MostraSugestoesBairro();
    void EscolheRua(int linha);
    void EscolheBairro(int linha);
    // The typed neighbourhood among the active ones, else registered now (asked how).
    void VerificaBairro();
    void IncluirBairro();
    bool Salvar();

    // Hooks the tests replace: the neighbourhood editor for a new name (its code, 0 when
    // cancelled) and the lookup of registered neighbourhoods (the chosen code, 0 none).
    std::function<int(const QString& nome)> NovoBairroEditor;
    std::function<int()> BuscaBairro;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void defineBairro(int id, const QString& nome);
    QTimer* m_atrasoRua;
    QTimer* m_atrasoBairro;
    int m_idBairro = 0;
    QString m_bairroVerificado;
};

class TfrmCadastroRapido : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadastroRapido(QWidget* sender);

    bool fRequiredNome = false;
    bool fRequiredFone = false;
    bool fRequiredCpf = false;
    int fIdCliente = 0;  // the customer found by CPF or inserted, after Accepted

    QLineEdit* edNome;
    QLineEdit* edTelefone;
    QLineEdit* edCpf;
    QPushButton* btOK;

    void Confirma();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace zunfo::delivery
