#pragma once
// TfrmRelatorioEstoque ("Relatórios de estoque"): the four stock reports with their filters,
// shown in the report preview (print, PDF, exports). TfrmConsInventario ("Relatório de
// Inventário Físico"): every product of the company with its stock, reserve and balance, also
// per variant, as a read-only list.
#include "registry/uRelatorioEstoque.h"
#include "ui/uFrmModelo.h"
#include "ui/uPadraoCons.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zunfo::registry {

class TfrmRelatorioEstoque : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmRelatorioEstoque(QWidget* sender);

    // Shows the prepared report (tests replace the preview).
    std::function<void(Relatorio::TRelatorio&)> Visualiza;

    QComboBox* cbRelatorio;
    QDateEdit* edtInicio;
    QDateEdit* edtFim;
    QGroupBox* gbCategoria;
    QComboBox* cbCategoria;
    QGroupBox* gbTipoMovimento;
    QComboBox* cbTipoMovimento;
    QGroupBox* gbObservacao;
    QComboBox* cbObservacao;
    QGroupBox* gbItem;
    QLineEdit* edtItem;
    QToolButton* btnBuscaItem;
    QLabel* lbDescricaoItem;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    TFiltroEstoque Filtro() const;
    void EscolheRelatorio();
    void SaiItem();
    void BuscaItem();
    void Imprimir();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TfrmConsInventario : public ui::TfrmPadraoCons {
    Q_OBJECT
public:
    explicit TfrmConsInventario(QWidget* parent = nullptr);
};

}  // namespace zunfo::registry
