#pragma once
// The grid report screens: "Relatórios Customizados", "Lucratividade de Produtos e Categorias",
// "Relatório de Curva ABC", "Relatório de Fomas de Pagamento" and "Histórico de Pedidos".
// Statements and figures come from reports/uRelatoriosGrade; these screens show the rows with
// their footers, print through the report engine and export the grid in view.
#include "reports/uRelatoriosGrade.h"
#include "ui/uFrmModelo.h"

#include <QDateTime>
#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimeEdit;

namespace zunfo::Relatorio {
class TRelatorio;
}
namespace zunfo::ui {
class TGrade;
class TQueryTela;
}  // namespace zunfo::ui

namespace zunfo::reports {

// What the grid screens share: where a prepared report goes, how the export file or folder is
// chosen (both replaceable by tests; an empty name cancels), and the export of a grid after
// the question.
struct TSaidasGrade {
    using TSaida = std::function<void(const Relatorio::TRelatorio&, QWidget* pai)>;
    using TEscolha = std::function<QString(QWidget* pai)>;
    static void SetSaida(TSaida saida);
    static void SetEscolhaArquivo(TEscolha escolha);
    static void SetEscolhaPasta(TEscolha escolha);
    static void Mostra(const Relatorio::TRelatorio& r, QWidget* pai);
    static QString EscolheArquivo(QWidget* pai);
    static QString EscolhePasta(QWidget* pai);
    // "Deseja exportar ..." (a danger question, or a confirmation with `confirmacao`) and the
    // file; the grid as an .xls spreadsheet. False when cancelled.
    static bool ExportaGrade(ui::TGrade& grade, const QString& titulo, QWidget* pai, bool confirmacao = false);
};

// A read-only grid over a query of the screen's own (owned by `dono`), without the filter row
// and box.
ui::TGrade* CriaGradeLeitura(QWidget* pai, const char* nome, ui::TQueryTela*& q, QObject* dono);

// A dashboard card: a titled box over one large value (in `cor` when given); the value's label
// comes back in `valor`.
QGroupBox* CriaCartao(QWidget* pai, const char* nome, const QString& titulo, const QString& inicial, QLabel*& valor,
                      const QString& cor = QString());

// ---------------------------------------------------------------- user-defined reports

class TfrmRelatoriosCustomizados : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelatoriosCustomizados(QWidget* sender);
    ~TfrmRelatoriosCustomizados() override;

    QTabWidget* pgc;
    QTableWidget* DBGrid2;            // the reports
    QTableWidget* grdParametros;      // "PARÂMETROS DA CONSULTA": PARAMETRO, VALOR (TIPO kept aside)
    QTableWidget* grdParametrosRel;   // "PARÂMETROS DO RELATÓRIO": PARAMETRO, VALOR
    QLabel* lblSemParametros;
    QLabel* lblSemParametrosRel;
    ui::TGrade* grdResultado;
    ui::TQueryTela* qrResultado;
    QPushButton* btNovo;         // "Carregar Dados"
    QPushButton* btnImprimir;    // "Imprimir Relatório"
    QPushButton* btnExportar;    // "Exportar para Excel"
    QPushButton* btnSair;

    void FormShow();
    void DBGrid2CellClick();
    void btNovoClick();
    void btnImprimirClick();
    void btnExportarClick();
    void pgcChange();
    // The values in the two grids as the user left them.
    QList<TParametroCustomizado> ParametrosConsulta() const;
    QList<TParametroCustomizado> ParametrosRelatorio() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct TLinha {
        int id = 0;
        QString titulo, sql, parametrosSql, parametrosRelatorio;
        QByteArray layout;
    };
    void doMontaParametros();
    void doGeraRelatorio();
    QList<TLinha> m_relatorios;
    int m_atual = -1;  // the report the parameter lists belong to
};

// ---------------------------------------------------------------- profitability

class TfrmLucratividade : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmLucratividade(QWidget* sender);
    ~TfrmLucratividade() override;

    QDateEdit* dtpInicio;
    QDateEdit* dtpFim;
    QComboBox* cbCategoria;
    QPushButton* btMesAtual;
    QPushButton* btMesAnterior;
    QPushButton* btAnoAtual;
    QPushButton* btAnoAnterior;
    QPushButton* btPesquisar;  // "Gerar Relatório"
    QPushButton* btExportar;
    QPushButton* btSair;
    QTabWidget* pgc;
    ui::TGrade* grdProduto;
    ui::TGrade* grdCategoria;
    ui::TQueryTela* qryProduto;
    ui::TQueryTela* qryCategoria;
    QLabel* lblRodapeProduto;
    QLabel* lblRodapeCategoria;

    void btPesquisarClick();
    void AplicaPeriodo(TBotaoAno botao);
    void Exportar();
    // The footer's figures of a tab: sums of sale, cost and profit, averages of the two shares.
    struct TRodape {
        double venda = 0, custo = 0, lucro = 0, mediaCusto = 0, mediaLucro = 0;
    };
    static TRodape Rodape(ui::TQueryTela& q);

private:
    void carrega(bool porCategoria);
};

// ---------------------------------------------------------------- ABC curve

class TfrmRelatorioCurvaABC : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelatorioCurvaABC(QWidget* sender);
    ~TfrmRelatorioCurvaABC() override;

    QDateEdit* dtpInicio;
    QDateEdit* dtpFim;
    QComboBox* cbCategoria;
    QLineEdit* edA;
    QLineEdit* edB;
    QLineEdit* edC;
    QButtonGroup* rgTipoRelatorio;  // 0 revenue, 1 cost
    QButtonGroup* rgCanal;          // the six channel choices
    QPushButton* Button1;           // "Calcular Curva ABC"
    QPushButton* btExportar;
    QPushButton* btSair;
    ui::TGrade* grdCurva;
    ui::TQueryTela* qryCurva;
    QLabel* lblRodape;

    void Button1Click();
    void Exportar();
    TParametrosCurva Parametros() const;
    // The background of a row as painted now (invalid: none).
    QColor CorLinha(int linha) const;
};

// ---------------------------------------------------------------- receipts per payment method

class TfrmRelatorioCartao : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelatorioCartao(QWidget* sender);
    ~TfrmRelatorioCartao() override;

    QTabWidget* pgcCartao;
    QGroupBox* gbPeriodo;
    QDateEdit* dtpDataInicio;
    QTimeEdit* tmHoraInicio;
    QDateEdit* dtpDataFim;
    QTimeEdit* tmHoraFim;
    QGroupBox* gbFormas;
    QComboBox* cmbBandeira;
    QGroupBox* gbCanal;
    QButtonGroup* rgFiltro;
    QGroupBox* gbAno;
    QSpinBox* edtAno;
    QPushButton* btPesquisar;  // "Filtrar"
    QPushButton* btConfirma;   // "Imprimir"
    QPushButton* btExportar;
    QPushButton* btSair;
    ui::TGrade* grdDetalhado;
    ui::TGrade* grdTotalizador;
    ui::TGrade* grdMes;
    ui::TQueryTela* qrDetalhado;
    ui::TQueryTela* qrTotalizador;
    ui::TQueryTela* qrTotalizadorAnual;
    QLabel* lblRodapeDetalhado;
    QLabel* lblRodapeTotalizador;
    QLabel* lblRodapeMes;

    QDateTime Inicio() const;
    QDateTime Fim() const;
    QString Canal() const;
    int Forma() const;
    void btPesquisarClick();
    void btConfirmaClick();
    void pgcCartaoChange();
    void AplicaPeriodo(int botao);  // TBotaoPeriodo
    void Exportar();

private:
    void rodapes();
};

// ---------------------------------------------------------------- customer sales history

class TfrmRelatorioHistoricoVendasCliente : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelatorioHistoricoVendasCliente(QWidget* sender);
    ~TfrmRelatorioHistoricoVendasCliente() override;

    QButtonGroup* rgFiltroVenda;
    QButtonGroup* rgFiltroSituacao;
    QDateEdit* dtpDataInicio;
    QTimeEdit* tmHoraInicio;
    QDateEdit* dtpDataFim;
    QTimeEdit* tmHoraFim;
    QLineEdit* edCodCliente;
    QPushButton* btBuscaCliente;
    QLabel* lbCliente;
    QTabWidget* cxpgcntrlpgc;
    ui::TGrade* grdVendas;
    ui::TGrade* grdDescontos;
    ui::TQueryTela* qrVendas;
    ui::TQueryTela* qrDescontos;
    QLabel* lblValorTotal;
    QLabel* lblRodapeVendas;
    QLabel* lblRodapeDescontos;
    QLabel* lblNotaUsuario;
    QLabel* lblDescontoProdutos;
    QLabel* lblAcrescimoProdutos;
    QLabel* lblSubtotalProdutos;
    QLabel* lblDescontoVendas;
    QLabel* lblAcrescimoVendas;
    QLabel* lblTotalGeral;
    QLabel* lblTaxaIfood;
    QPushButton* btPesquisar;  // "Filtrar"
    QPushButton* btnImprimir;
    QPushButton* btnExportarExcel;
    QPushButton* btSair;

    int cod_cliente = 0;
    const THistoricoVendas& Historico() const { return m_historico; }
    QDateTime Inicio() const;
    QDateTime Fim() const;

    void edCodClienteExit();
    void acBuscaClienteExecute();
    void btPesquisarClick();
    void cxpgcntrlpgcChange();
    void btnImprimirClick();
    void btnExportarExcelClick();
    void AplicaPeriodo(int botao);  // TBotaoPeriodo

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString canal() const;
    THistoricoVendas m_historico;
};

}  // namespace zunfo::reports
