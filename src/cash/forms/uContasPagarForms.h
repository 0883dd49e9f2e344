#pragma once
// The payables screens: the control screen (filters, list, selection and every operation),
// the entry of a supplier document in instalments, the payment of a selection from the cash
// register or a bank account, and the single-payable editor. Also the bank-account editor.
#include "cash/uContasPagar.h"
#include "ui/uFormHelpers.h"
#include "ui/uFrmModelo.h"
#include "ui/uModeloCadastroSimples.h"

class QComboBox;
class QKeyEvent;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace zunfo::caixa {

// The lookup over the company's active suppliers; the chosen code goes into the field.
void BuscaFornecedor(QWidget* dono, QLineEdit* campo);
// The size asked for, or the free part of the screen when that is smaller (1024 × 768).
using ui::AjustaTamanho;
// The finance screens' grid (whole rows selected, 30 px rows, last column stretched), amount
// field (decimal comma whatever the locale) and code field (digits only).
QTableWidget* CriaGrade(QWidget* pai, const char* nome, const QStringList& colunas);
QDoubleSpinBox* CriaCampoValor(QWidget* pai, const char* nome);
QLineEdit* CriaCampoCodigo(QWidget* pai, const char* nome);
// Enter in a field moves the focus to the next one, as Tab does (buttons, grids and memos keep
// their own Enter). True when it did.
bool AvancaComEnter(QWidget* janela, QKeyEvent* e);

class TfrmControleContasPagar : public ui::TfrmModelo {
    Q_OBJECT
public:
    // Asks for a user with "b_acesso_cpagar_creceber"; silent abort without one.
    explicit TfrmControleContasPagar(QWidget* sender = nullptr);

    bool fVencidas = false;
    bool fVencendoHoje = false;

    QComboBox* cbModoData;
    QComboBox* cbTipoData;
    QDateEdit* edtData1;
    QDateEdit* edtData2;
    QComboBox* cbCampoTexto;
    QLineEdit* edtTexto;
    QComboBox* cbSituacao;
    QLineEdit* edtCodigoFornecedor;
    QLabel* lbFornecedor;
    QLineEdit* edtCodigoConta;
    QLabel* lbConta;
    QPushButton* btnPesquisar;
    QTableWidget* grdContas;
    QLabel* lbVazio;
    QLabel* lbTotalValor;
    QLabel* lbTotalPago;
    QLabel* lbDetalhe;
    QPushButton* btnIncluir;
    QPushButton* btnAlterar;
    QPushButton* btnPagamento;
    QPushButton* btnEstorno;
    QPushButton* btnCancelar;
    QPushButton* btnRelatorio;
    QPushButton* btnExportar;

    int id_usuario_contas_pagar = 0;
    int cod_fornecedor = 0;
    int cod_conta = 0;

    TFiltroCPagar Filtro() const;
    void doPesquisar(TOrdenacao aOrdem = TOrdenacao::tordDataVencimento);
    QList<int> RegistrosSelecionados() const;
    void Marca(int linha, bool marcado);
    void Incluir();
    void Alterar();
    void Pagamento();
    void Estorno();
    void Cancelar();
    // 0 simple, 1 grouped by account, 2 grouped by due date.
    void doGeraRelatorio(int aTipo);
    void Exportar(const QString& aArquivo = QString());

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostraDetalhe();
    void saiFornecedor();
    void saiConta();
    TOrdenacao m_ordem = TOrdenacao::tordDataVencimento;
};

class TfrmContasPagarInclusao : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmContasPagarInclusao(QWidget* sender, int id_usuario);

    QLineEdit* edtCodigoFornecedor;
    QLabel* lbFornecedor;
    QPushButton* btnNovoFornecedor;
    QLineEdit* edtCodigoConta;
    QLabel* lbConta;
    QPushButton* btnNovaConta;
    QDateEdit* edtEmissao;
    QLineEdit* edtNota;
    QDoubleSpinBox* edtValor;
    QSpinBox* edtQtdeParcelas;
    QComboBox* cbEspecie;
    QLineEdit* edtHistorico;
    QPushButton* btnGerar;
    QTableWidget* grdParcelas;
    QLabel* lbTotal;
    QPushButton* btnConfirma;
    QPushButton* btnCancelar;

    int cod_fornecedor = 0;
    int cod_conta = 0;

    void Gerar();
    void Confirma();
    QList<TParcelaCPagar> Parcelas() const;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostraParcelas(const QList<TParcelaCPagar>& p);
    void atualizaTotal();
    bool m_carregando = false;
    int id_usuario_contas_pagar;
};

class TfrmContasPagarPagamento : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmContasPagarPagamento(QWidget* sender, int id_usuario_pagamento, const QList<int>& ItensSelecionados);

    int Tag = 0;
    QTableWidget* grdPagamento;
    QRadioButton* rbCaixa;
    QRadioButton* rbContaBancaria;
    QDoubleSpinBox* edtValorCaixa;
    QComboBox* cbFormapgto;
    QDoubleSpinBox* edtValorBanco;
    QLineEdit* edtCodigoContaCorrente;
    QLabel* lbContaCorrente;
    QPushButton* btnContaCorrente;
    QPlainTextEdit* mmObservacoes;
    QLabel* lbTotais;
    QPushButton* btnConfirma;
    QPushButton* btnCancelar;

    int cod_conta_corrente = 0;
    QList<TPagamentoCPagar> Linhas;

    void Confirma();

private:
    void mostra();
    void mostraLinha(int linha);
    void mostraTotais();
    void editado(int linha, int coluna);
    void escolheMeio();
    void saiContaCorrente();
    bool b_calculando = false;
    int id_usuario_contas_pagar;
};

// Opened in edit at once, without Novo/Editar/Excluir; Salvar writes through the payable's
// rules and closes, Cancelar discards and closes.
class TfrmControleContasPagarEditar : public ui::TfrmModeloCadastroSimples {
    Q_OBJECT
public:
    TfrmControleContasPagarEditar(QWidget* sender, const TEdicaoCPagar& conta);

    QDateEdit* edtEmissao = nullptr;
    QLineEdit* edtNota = nullptr;
    QLineEdit* edtHistorico = nullptr;
    QDateEdit* edtVencimento = nullptr;
    QLineEdit* edtDocumento = nullptr;
    QDoubleSpinBox* edtValor = nullptr;
    QLineEdit* edtCodigoFornecedor = nullptr;
    QLabel* lbFornecedor = nullptr;
    QLineEdit* edtCodigoConta = nullptr;
    QLabel* lbConta = nullptr;
    QComboBox* cbEspecie = nullptr;

    void ValidaCamposTJValidate() override;

private:
    void grava();
    TEdicaoCPagar m_conta;
};

class TfrmDetalheContaCorrente : public ui::TfrmModeloCadastroSimples {
    Q_OBJECT
public:
    TfrmDetalheContaCorrente(QWidget* sender, int id_contacorrente);

    QLineEdit* edCodigo;
    QLineEdit* edAgencia;
    QLineEdit* edConta;
    QLineEdit* edBanco;
    QDoubleSpinBox* edSaldo;
    QLineEdit* edObservacao;
};

}  // namespace zunfo::caixa
