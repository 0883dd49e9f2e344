#pragma once
// Screens of the sale-entry and customer areas that the board and its touch picker open but
// cannot include: the size choice, the product search and the quick customer registration; and
// the scale, which tests replace. The program installs them (app/uTelasMesas); tests install their own. Without one the
// call says the screen is not available and answers nothing.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace zunfo::mesas {

struct TTelasControleMesa {
    // The size chosen for a product sold by size (hall prices); nullopt when cancelled.
    static std::function<std::optional<QString>(QWidget*, int id_material)>& EscolheTamanho();
    // The product search with the typed text; the chosen product's code (mat_004).
    static std::function<std::optional<QString>(QWidget*, const QString& texto)>& PesquisaProduto();
    // The quick customer registration with name and CPF required, telephone optional; the id of
    // the customer it registered or found (the one the dialog returns, never "the newest").
    static std::function<std::optional<int>(QWidget*)>& CadastroCliente();
    // One weight from the scale in kg with the time-out in ms; raises with the reason. Empty:
    // the station's serial scale.
    static std::function<double(int timeout_ms)>& LePeso();

    static std::optional<QString> Tamanho(QWidget* dono, int id_material);
    static std::optional<QString> Pesquisa(QWidget* dono, const QString& texto);
    static std::optional<int> Cliente(QWidget* dono);
    static double Peso(int timeout_ms);
};

}  // namespace zunfo::mesas
