#pragma once
// Screens of the sale-entry and customer areas that the board and its touch picker open but
// cannot include: the size choice, the product search and the quick customer registration; and
// the scale, which tests replace. The program installs them (app/uTelasMesas); tests install their own. Without one the
// call says the screen is not available and answers nothing.
#include "core/uLancamentoVenda.h"
#include "tables/uEncerramentoMesa.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace zunfo::mesas {

class TfrmControleMesa;

// What the order-step wizard answered for a line.
struct TEtapasEscolhidas {
    std::vector<TEscolhaEtapa> Escolhas;
    QString Observacao;
    double Quantidade = 1;
};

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
    // The order-step wizard for the product (origin "M"), with the line's quantity and note;
    // nullopt when cancelled.
    static std::function<std::optional<TEtapasEscolhidas>(QWidget*, const QString& codigo, const QString& descricao,
                                                          int quantidade, const QString& observacao)>&
    EtapasPedido();
    // The fraction builder of the board's channel: the lines of one split group, each with its
    // waiter; nullopt when cancelled.
    static std::function<std::optional<std::vector<TNovoItemVenda>>(TfrmControleMesa*, const QString& canal,
                                                                     bool maior_valor, bool edita_preco)>&
    ItemFracionado();

    // The marketplace cancellation-reason window with its reason list code; nullopt when
    // cancelled.
    static std::function<std::optional<TMotivoCancelamentoIntegracao>(QWidget*, const QString& codigo)>&
    CancelamentoIntegracao();

    static std::optional<std::vector<TNovoItemVenda>> Fracionado(TfrmControleMesa* dono, const QString& canal,
                                                                 bool maior_valor, bool edita_preco);
    static std::optional<QString> Tamanho(QWidget* dono, int id_material);
    static std::optional<TMotivoCancelamentoIntegracao> MotivoIntegracao(QWidget* dono, const QString& codigo);
    static std::optional<QString> Pesquisa(QWidget* dono, const QString& texto);
    static std::optional<int> Cliente(QWidget* dono);
    static double Peso(int timeout_ms);
};

}  // namespace zunfo::mesas
