/*
 * Checks the delivery right first, then the open cash shift, before the board opens.
 */
#include "delivery/uControleDelivery.h"

#include "core/uServicosMenu.h"
#include "core/uSessao.h"

namespace zunfo::delivery {

void TControleDeliveryNovo::VerificaAcesso() {
    TServicosMenu::VerificaPermissaoAcesso(DadosSessao().bAcessoVendaDelivery);
    TServicosMenu::VerificaCaixaAberto();
}

}  // namespace zunfo::delivery
