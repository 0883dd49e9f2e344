#pragma once
// TfrmConverterComandaMesa: the open tab selected on the board becomes table consumption, on a
// free table (the sale itself turns into a table sale) or on an open or pre-closed table (the
// lines are copied there and the tab cancelled). The conversion is TMovimentoMesa::doConverte.
#include "tables/uMovimentoMesa.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace zunfo::mesas {

class TfrmConverterComandaMesa : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConverterComandaMesa(QWidget* owner);

    int fNumeroComanda = 0;
    int fNumeroVenda = 0;

    QLabel* lblComanda;
    QComboBox* cbMesas;
    QCheckBox* chkListarTodas;
    QCheckBox* chkPagamentosAntecipados;
    QLabel* lblAtencao;
    QPushButton* btnConfirmar;

    void Carrega();
    void btnConfirmarClick();
    const std::vector<TMesaConversao>& Mesas() const { return m_mesas; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::vector<TMesaConversao> m_mesas;
};

}  // namespace zunfo::mesas
