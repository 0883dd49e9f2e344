#pragma once
// The company's customers: colours by block, the credit and balance-print cells, export, the
// template download, the customer sheet import, the purge of bare records and the
// consumption history.
#include "registry/forms/uConsCadastro.h"

#include <functional>

class QLabel;
class QMenu;
class QPushButton;

namespace zunfo::registry {

class TfrmConsCliente : public TfrmConsCadastro {
    Q_OBJECT
public:
    // The opener's company condition is kept; the columns are the list's own.
    TfrmConsCliente(QWidget* sender, const ui::TConsultaTabelaUnica& a);
    static ui::TConsultaTabelaUnica Argumentos();

    QPushButton* btImportar;  // "Importar Clientes", with its menu
    QMenu* pmImportar;
    QPushButton* btLimpar;
    QLabel* lbConsumo;  // "Consultar Histórico de Consumo"

    void Importar();
    void doImportarClientes(const QString& arquivo);
    void LimpaCadastrosSimples();
    void Creditos(int id);
    void ImprimeSaldoLinha(int linha);
    void AbreConsumo();
    // The grid's cell was clicked: the credit and balance cells act on their row.
    void CliqueCelula(int linhaOrigem, const QString& campo);

    // Hooks the tests replace: the balance print and the consumption dialog.
    std::function<void(const QString& nome, double saldo)> ImprimeSaldo;
    std::function<void()> MostraConsumo;
};

}  // namespace zunfo::registry
