/*
 * Declares screens that each derive from ui::TfrmModelo, plus two helpers: TModeloDRE, a table
 * model for a statement grid, and TPainelDia, a frame that reports a press on one calendar day.
 * The controls are public raw pointers with no initialiser, so a constructor has to create them
 * before any method reads them. Several screens keep their figures as typed lists or structures
 * beside the widgets, apart from the formatted text.
 */
#pragma once
// The finance screens over the receivables, statements and forecasts: the on-credit
// receivables control and its payment screen, the income statement, the cash flow, the
// summary balance, the two finance charts, the credit forecast calendar and the customer
// account reports. Each is a thin face over its engine in src/cash.
#include "cash/uBalancoFinanceiro.h"
#include "cash/uContasReceberFiado.h"
#include "cash/uRelatorioDRE.h"
#include "ui/uFrmModelo.h"

#include <QAbstractTableModel>
#include <QFrame>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;
class QTreeWidget;
class QChartView;
class QChart;

namespace zunfo::caixa {

// ---- on-credit receivables ----

class TfrmControleContasReceberFiado : public ui::TfrmModelo {
    Q_OBJECT
public:
    // Asks for a user with "b_acesso_cpagar_creceber"; silent abort without one.
    explicit TfrmControleContasReceberFiado(QWidget* sender = nullptr);

    QString FIdVendas;
    QLineEdit* edtNomeCliente;
    QComboBox* cbSituacaoConta;
    QComboBox* cbTipoData;
    QDateEdit* edtData1;
    QDateEdit* edtData2;
    QPushButton* btnFiltrar;
    QTableWidget* grdClientes;
    QTableWidget* grdContas;
    QTableWidget* grdItens;  // "ITENS DA VENDA" of the current receivable
    QLabel* lbPendente;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnPagamento;
    QPushButton* btnExcluirParcela;
    QPushButton* btnRelatorio;
    QPushButton* btnImpressao;

    int id_usuario_contas_pagar = 0;
    double fTotalSelecionado = 0;

    // Hands the filter back by value, so later edits on the screen do not reach a copy already
    // taken.
    TFiltroContasFiado Filtro() const;
    void doFiltrarClientes();
    void doFiltrarContas();
    // The list has the same type as ItensSelecionados in the payment screen's constructor, so a
    // selection can be passed on without conversion.
    QList<int> RegistrosSelecionados();
    void Marca(int linha, bool marcado);
    void SelecionarTodos();
    void Pagamento();
    void ExcluirParcela();
    void RecalcularSelecionado();
    void RecalcularTodos();
    // 0 "Relatório de Pagamentos", 1 "Relatório de Consumo", 2 "Valores Resumidos",
    // 3 "Consumo Geral (Período Data Venda)", 4 "Consumo por Cliente (Período Data Venda)".
    void doImprimeRelatorio(int aTipo);
    int ClienteAtual() const;

protected:
    void showEvent(QShowEvent* e) override;
    // A key this override does not consume has to go on to the base class, or the keyboard
    // handling inherited from there stops working.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void doAtualizaLabelSelecinado(double aValor);
    void mostraItens();
    int m_clienteCarregado = -1;
    bool m_carregando = false;
};

// Unlike the other screens here, this one has no default constructor arguments: it cannot be built
// without a user id and a list of selected receivables.
class TfrmContasReceberFiadoPagamento : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmContasReceberFiadoPagamento(QWidget* sender, int id_usuario_pagamento, const QList<int>& ItensSelecionados);

    int Tag = 0;
    QString FIdVendas;
    QString NomeCliente;
    QTableWidget* grdContas;
    QLabel* lbTotais;
    QLabel* lbNota;
    QComboBox* cbFormaPagamento;
    QComboBox* cbDestino;
    QDoubleSpinBox* edtValor;
    QPlainTextEdit* mmObservacoes;
    QPushButton* btnConfirma;
    QPushButton* btnCancelar;

    // Neither total has a field of its own in this class; both are obtained by a call, so no
    // stored sum has to be kept in step with the list.
    double total_valor() const;
    double total_pago() const;
    void Confirma();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QList<TContaFiadoPagamento> m_contas;
    QList<TFormaPagamentoFiado> m_formas;
    int FIdUsuario = 0;
};

// ---- income statement and cash flow ----

// The statement's lines as numbers; texts, colours and fonts drawn from them.
class TModeloDRE : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Qt views remember the row count, so replacing the statement under an attached grid has to be
    // wrapped in beginResetModel and endResetModel.
    void Define(const TDRE& d, bool exibePercentual);
    // Returns a reference to the member itself: it is valid only while the model lives, and a
    // later change of the statement shows through it. Copy it to keep an earlier result.
    const TDRE& Dre() const { return m_dre; }
    int rowCount(const QModelIndex& = {}) const override;
    // Fixed at 14 whatever the statement holds or the parent index is, so data() and headerData()
    // have to cover columns 0 to 13.
    int columnCount(const QModelIndex& = {}) const override { return 14; }
    QVariant data(const QModelIndex& i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;

private:
    TDRE m_dre;
    bool m_percentual = true;
};

class TfrmRelatorioDRE : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelatorioDRE(QWidget* sender = nullptr);

    QSpinBox* edtAno;
    QCheckBox* ckConsideraTaxa;
    QCheckBox* ckExibePorcentagem;
    QComboBox* cbDataBase;
    QPushButton* btnGerarDRE;
    QPushButton* btnGerarExcel;
    QLabel* lbObservacao;
    QTableView* grdDRE;
    TModeloDRE* Modelo;

    TFiltroDRE Filtro() const;
    void GerarDRE();
    void GerarExcel(const QString& aArquivo = QString());

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Qt sends a show event each time the window appears, also when it is restored from minimised.
    // This flag starts false so that showEvent can tell the first one apart.
    bool m_mostrado = false;
};

class TfrmFluxoCaixa : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmFluxoCaixa(QWidget* sender = nullptr);

    QSpinBox* edtAno;
    QComboBox* cbMes;
    QPushButton* btnCalcularDias;
    QPushButton* btnExportar;
    QTableWidget* grdFluxo;
    QLabel* lbTotais;
    QList<TDiaFluxoCaixa> Dias;

    void CalcularDias();
    void Exportar(const QString& aArquivo = QString());
};

// ---- summary balance and charts ----

class TfrmBalancoResumido : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmBalancoResumido(QWidget* sender = nullptr);

    QDateEdit* edtInicio;
    QDateEdit* edtFim;
    QPushButton* btnMesAtual;
    QPushButton* btnMesAnterior;
    QPushButton* btnFiltrar;
    QTreeWidget* grdBalanco;
    QLabel* lbSaldoComFiado;
    QLabel* lbSaldoSemFiado;
    QPushButton* btnPreVisualizar;
    QPushButton* btnSair;
    QList<TLinhaBalanco> Linhas;

    void Periodo(TPeriodoFinanceiro p);
    void Filtrar();
    void PreVisualizar();
};

class TfrmGraficoDespesas : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmGraficoDespesas(QWidget* sender = nullptr);

    QComboBox* cbContaSintetica;
    QDateEdit* edtInicio;
    QDateEdit* edtFim;
    QPushButton* btnGerarGrafico;
    QPushButton* btnImprimir;
    QChartView* grafico;
    QLabel* lbTotal;
    QList<TFatiaFinanceira> Fatias;

    void Periodo(TPeriodoFinanceiro p);
    void GerarGrafico();
    void Imprimir();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QList<TFatiaFinanceira> m_sinteticas;
    bool m_mostrado = false;
};

class TfrmGraficoComparativo : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmGraficoComparativo(QWidget* sender = nullptr);

    QSpinBox* edtAno;
    QCheckBox* ckTaxas;
    QCheckBox* ckTotalizador;
    QCheckBox* ckBarrasVendas;
    QCheckBox* ckBarrasDespesas;
    QCheckBox* ckLegenda;
    QPushButton* btnGerarGrafico;
    QPushButton* btnImprimir;
    QChartView* grafico;
    QLabel* lbTotalVendas;
    QLabel* lbTotalDespesas;
    QLabel* lbDiferenca;
    // Indexes run from 0 to 11, so a QDate month must have one taken off: December, 12, is at 11.
    // The braces zero the entries; without them the doubles would start undefined.
    std::array<double, 12> Vendas{};
    std::array<double, 12> Despesas{};

    void GerarGrafico();
    void Imprimir();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void aplicaOpcoes();
    bool m_mostrado = false;
};

// ---- credit forecast calendar ----

// One cell of the month view: the day, its credit on green and its expense on red.
class TPainelDia : public QFrame {
    Q_OBJECT
public:
    explicit TPainelDia(QWidget* pai);
    void Define(const TDiaPrevisao& d);
    TDiaPrevisao Dia;
    QLabel* lbDia;
    QLabel* lbCredito;
    QLabel* lbDebito;
Q_SIGNALS:
    // Carries the date, so a receiver need not know which panel was pressed; the parameter matches
    // SelecionaDia, which can be connected to it directly.
    void clicado(const QDate& d);

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class TfrmPrevisaoCredito : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmPrevisaoCredito(QWidget* sender = nullptr);

    QLabel* lbTitulo;
    QLabel* lbObservacao;
    QLabel* lbLegenda;
    QPushButton* btnMesAnterior;
    QPushButton* btnProximoMes;
    // Six weeks of seven days. A 31-day month that starts on a Saturday needs 6 blank cells plus
    // 31 days, 37 in all, which five rows of 35 cells could not hold.
    QList<TPainelDia*> Paineis;  // 42, Sunday first
    QLabel* lbSaldoMes;
    QTableWidget* grdCreditos;
    QTableWidget* grdDespesas;
    QLabel* lbDiaSelecionado;
    TMesPrevisao Mes;
    int Ano = 0;
    int MesAtual = 0;

    void MontaMes(int aAno, int aMes);
    // Year and month have to move together: one step forward from December is January of the next
    // year, not month 13.
    void MoveMes(int aDelta);
    void SelecionaDia(const QDate& aDia);
};

// ---- customer account reports ----

class TfrmRelatorioMovimentoContaCliente : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelatorioMovimentoContaCliente(QWidget* sender = nullptr);

    int cod_cliente = 0;
    int FTipoRelatorio = 0;
    QDateEdit* edtDataInicial;
    QDateEdit* edtDataFinal;
    QLineEdit* edtCliente;
    QPushButton* btnBuscaCliente;
    QLabel* lbCliente;
    QComboBox* cbTipo;
    QPushButton* btnImprimir;

    void SaiCliente();
    void BuscaCliente();
    void Imprimir();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace zunfo::caixa
