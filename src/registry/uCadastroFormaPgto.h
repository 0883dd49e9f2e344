#pragma once
// Payment methods (formapgto): the code lists the editor offers, the values of a new method
// and the rules a method must pass before it is written. No widgets.
#include "registry/uCadastroUsuarios.h"

#include <QPair>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace zunfo::registry {

using TCodigoLista = QPair<QVariant, QString>;

class TCadastroFormaPgto {
public:
    TCadastroFormaPgto() = delete;

    static const std::vector<TCodigoLista>& Bandeiras();      // "M" Master Card ... "O" Outro
    static const std::vector<TCodigoLista>& CodigosSAT();     // sfi_codigo 1..10
    static const std::vector<TCodigoLista>& CodigosNFCe();    // nfi_codigo 1..17
    static const std::vector<TCodigoLista>& IndicesTEF();     // indice_tef 1..5

    // "NENHUMA" with an empty code, then the platform's codes (integracao_forma_pagamento of
    // that tipo) by description.
    static std::vector<TCodigoLista> CodigosIntegracao(const QString& tipo);

    // The values of a new method of the logged company (its code is given at the insert).
    static QVariantMap Novo();
    // The checks after the required fields: an on-credit method needs its account, a totem
    // terminal method its terminal index.
    static std::optional<TRecusa> Valida(const QVariantMap& valores);
};

}  // namespace zunfo::registry
