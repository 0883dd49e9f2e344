#pragma once
// TfrmTransacaoTEF: the card-transaction console. First tab: the stations' requests to the
// card terminals (cancel a pending one, refund an approved one, reprint its slip); second tab:
// the card payments the waiters' own terminals brought to the cash register. Opened modally
// and freed by TfrmTransacaoTEF::Executa (the ribbon, the launcher, the sale cancellations).
#include "sales/uConsultaTransacaoTEF.h"
#include "ui/uFrmModelo.h"

#include <functional>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace zunfo {

namespace ui {
class TGrade;
class TQueryTela;
}  // namespace ui

class TfrmTransacaoTEF : public ui::TfrmModelo {
    Q_OBJECT
public:
    static constexpr int Largura = 1148;
    static constexpr int Altura = 579;

    explicit TfrmTransacaoTEF(QWidget* owner = nullptr);

    // Opens the console modally and frees it.
    static void Executa(QWidget* owner = nullptr);

    void doConsultarPagamentosPontoTEF();
    void doConsultarPagamentosPos();
    void Pesquisar();  // the active tab's search
    void MudaAba(int aba);
    void CelulaClicada();
    void ReimprimirComprovante();
    void CancelarTransacaoPendente();
    void CancelarTransacaoFinalizada();
    void ExportarExcel();

    // What the console calls outside: tests replace them.
    TConsultaTransacaoTEF::TChamaReembolso ChamaReembolso;
    TConsultaTransacaoTEF::TImprimeComprovante ImprimeComprovante;
    std::function<QString()> EscolheArquivoExportacao;

    // Row colours of the two grids.
    static QColor CorStatus(const QString& status, bool semRegistro);
    static QColor CorStatusVenda(const QString& statusVenda);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TConsultaTransacaoTEF::TStatus status() const;
    TConsultaTransacaoTEF::TTipo tipo() const;
    void abre(ui::TQueryTela* q, const QString& sql);
    void atualizaRodape(ui::TGrade* g, QLabel* rodape);
    void defineDatas(const std::pair<QDate, QDate>& d);
    bool linhaFila(TConsultaTransacaoTEF::TLinha& linha, QString* status = nullptr);

    QString fSQL, fSQLPos;
    QLineEdit* edtFiltro = nullptr;
    QDateEdit* dtInicial = nullptr;
    QDateEdit* dtFinal = nullptr;
    QGroupBox* rgStatus = nullptr;
    QList<QRadioButton*> m_status;
    QGroupBox* rgTipoTransacao = nullptr;
    QList<QRadioButton*> m_tipos;
    QTabWidget* pgcTransacoes = nullptr;
    ui::TQueryTela* qry = nullptr;
    ui::TQueryTela* qryPos = nullptr;
    ui::TGrade* grdFila = nullptr;
    ui::TGrade* grdPos = nullptr;
    QLabel* lblRodapeFila = nullptr;
    QLabel* lblRodapePos = nullptr;
    QWidget* pnlStatusTransacao = nullptr;
    QWidget* pnlStatusVenda = nullptr;
    QPushButton* btnReimprimir = nullptr;
    QPushButton* btnCancelarPendente = nullptr;
    QPushButton* btnCancelarFinalizada = nullptr;
};

}  // namespace zunfo
