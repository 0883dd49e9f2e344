#pragma once
// TfrmConsFormaPgto: the payment methods; inactive methods on the red background.
#include "registry/forms/uConsCadastro.h"

namespace zunfo::registry {

class TfrmConsFormaPgto : public TfrmConsCadastro {
    Q_OBJECT
public:
    TfrmConsFormaPgto(QWidget* sender, const ui::TConsultaTabelaUnica& a);
};

}  // namespace zunfo::registry
