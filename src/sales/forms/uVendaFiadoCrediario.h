#pragma once
// TfrmVendaFiadoCrediario: the on-credit plan window of the checkouts. The caller shows it
// modally, reads Tag (1 confirmed), id_cliente and the rows of Plano(), and frees it.
// TfrmClienteCrediario: the on-credit customer picker, with the customer's limit, open
// amount and store credit hidden until asked for.
#include "sales/uVendaFiadoCrediario.h"
#include "core/uDataSet.h"
#include "ui/uFrmModelo.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zunfo::vendas {

// The generic record lookup over the logged company's customers ("Código", "Cliente",
// "Telefone 1", "Telefone 2", "Status"; 800 by 500): the chosen code, nullopt when cancelled.
std::optional<int> BuscaClienteEmpresa(QWidget* dono);

class TfrmVendaFiadoCrediario : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmVendaFiadoCrediario(QWidget* sender, int id_venda, int id_cliente, double valor_fiado);

    int Tag = 0;
    int id_cliente() const { return m_plano.IdCliente(); }
    const TPlanoCrediario& Plano() const { return m_plano; }

    QLineEdit* edCodCliente;
    QPushButton* btnBuscaCliente;
    QLabel* lblCliente;
    QLineEdit* edLancamento;
    QLineEdit* edVenda;
    QLineEdit* edDocumento;
    QLineEdit* edValorCrediario;
    QLineEdit* edValorParcelas;
    QComboBox* cbCondicaoPag;
    QLineEdit* edDiaVencimento;
    QPushButton* btnGerarParcelas;
    QPushButton* btnIncluirCategoria;
    QTableWidget* grdParcelas;
    QPushButton* btnIncluir;
    QPushButton* btnExcluir;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    QPushButton* btnConfirmar;

private:
    void carregaCondicoes();
    void mostraParcelas();
    void leGrade();
    bool salva();

    TPlanoCrediario m_plano;
    bool m_editando = false;
};

class TfrmClienteCrediario : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmClienteCrediario(QWidget* owner = nullptr);

    TQuery qry;  // the current row is the chosen customer after OK

    QLineEdit* edPesquisa;
    QCheckBox* ckSomenteLimite;
    QTableWidget* grdClientes;
    QLabel* lblValorAberto;
    QLabel* lblLimite;
    QLabel* lblCredito;
    QPushButton* btnVerAberto;
    QPushButton* btnVerLimite;
    QPushButton* btnVerCredito;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;
    QPushButton* btnCadastrar;
    QPushButton* btnAlterarValor;

private:
    void pesquisa();
    void confirma();
    void alterna(QLabel* rotulo, const QString& campo);
};

}  // namespace zunfo::vendas
