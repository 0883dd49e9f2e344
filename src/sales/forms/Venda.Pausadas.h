#pragma once
// TfrmVendasPausadas: the paused sales of this station and channel, to take one up again or
// cancel it.
#include "sales/uClienteVenda.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace zunfo::vendas {

class TfrmVendasPausadas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVendasPausadas(QWidget* owner = nullptr);

    QString fCanalVenda = QStringLiteral("P");
    void doLoadVendas();
    // The current row's sale, 0 without one.
    int ven_001() const;

    QTableWidget* grdVendas;
    QTableWidget* grdItens;
    QPushButton* btnCarregar;
    QPushButton* btnCancelarVenda;
    QPushButton* btnFechar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carregaItens();
    std::vector<TVendaPausada> m_vendas;
};

}  // namespace zunfo::vendas
