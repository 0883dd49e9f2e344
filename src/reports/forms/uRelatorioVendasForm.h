#pragma once
// "Relatórios de Vendas e Caixa": the catalogue of fixed reports on the left, the shared
// filters on the right, and "Pré-Visualizar", which runs the current report.
#include "reports/uRelatorioVendas.h"
#include "reports/uRelatorioVendasMembros.h"
#include "ui/uFrmModelo.h"

#include <functional>

class QButtonGroup;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zunfo::reports {

class TfrmRelatorioVendas : public ui::TfrmModelo {
    Q_OBJECT
public:
    TfrmRelatorioVendas(QWidget* sender, int i_relatorio);

    QLineEdit* edtPesquisa;
    QTreeWidget* tvRelatorio;
    QGroupBox* gbPeriodo;
    QDateTimeEdit* dtpDataInicial;
    QDateTimeEdit* dtpDataFinal;
    QGroupBox* gbCategoria;
    QComboBox* cbFiltroCategoria;
    QGroupBox* rgFiltro;
    QButtonGroup* rgFiltroBotoes;
    QGroupBox* gbImpressora;
    QButtonGroup* gbImpressoraBotoes;
    QPushButton* btConfirma;
    QPushButton* btCancelar;

    // The fiscal console's members; they work without the window being shown.
    TRelatorioVendasMembros& Fiscal() { return m_fiscal; }

    // The code of the current row, 0 when there is none.
    int CodigoAtual() const;
    TFiltrosRelatorio Filtros() const;

    void edtPesquisaChange();
    void tvRelatorioCellClick();
    void AplicaPeriodo(TBotaoPeriodo botao);
    void btConfirmaClick();

    // Where a prepared report goes: the preview, or the printer the dispatch named.
    // Replaceable by tests; an empty one puts the usual one back.
    using TSaida = std::function<void(const TExecucaoRelatorio&, QWidget* pai)>;
    static void SetSaida(TSaida saida);
    // The cashier printer the main window found at start-up.
    static void SetImpressoraCaixa(const QString& nome);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void PreencheCatalogo();
    TRelatorioVendas m_catalogo;
    TRelatorioVendasMembros m_fiscal;
};

}  // namespace zunfo::reports
