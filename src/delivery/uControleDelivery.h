#pragma once
// What the delivery board checks before it opens: the delivery right and an open cash shift.
// The board itself comes with the delivery orders; the ribbon and the launcher reach it here.
namespace zunfo::delivery {

class TControleDeliveryNovo {
public:
    TControleDeliveryNovo() = delete;
    // Refuses, with its message and the silent abort (zunfo::EAbort), a user without the
    // delivery right or without an open cash shift.
    static void VerificaAcesso();
};

}  // namespace zunfo::delivery
