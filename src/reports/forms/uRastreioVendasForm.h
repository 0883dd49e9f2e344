#pragma once
// "Super Log de Vendas": the technician's trace of one sale. The period lists its sales,
// coloured by status; a click on a row writes the ten panes of that sale. Writes nothing.
#include "reports/uRastreioVendas.h"
#include "ui/uFrmModelo.h"

#include <QColor>
#include <QDate>

#include <array>
#include <utility>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;

namespace zunfo::reports {

class TfrmRastreioVendas : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRastreioVendas(QWidget* sender = nullptr);

    QDateEdit* dtpInicial;
    QDateEdit* dtpFinal;
    QTableWidget* cxGrid1;  // "N° Venda", "Canal", "Abertura", "Valor"
    QLabel* lblSemDados;
    QTabWidget* pcLog;
    std::array<QPlainTextEdit*, TRastreioVendas::QtdePaineis> paineis{};
    QPlainTextEdit* mmLogVenda() const { return paineis[TRastreioVendas::LogVenda]; }

    void FormShow();
    void dtpFinalChange();
    void FiltrarVendas();
    void cxGrid1DBTableView1CellClick(int linha);
    void MontarLog();
    // The row colours by sale status (background, text); invalid for the grid's default.
    static std::pair<QColor, QColor> CorStatus(int status);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraPaineis();
    TRastreioVendas m_rastreio;
    QList<TVendaRastreio> m_vendas;
    QDate m_inicialAnterior, m_finalAnterior;
    bool m_mostrado = false;
};

}  // namespace zunfo::reports
