#pragma once
// The supervisor confirmation of the sale screens' tests: records the permissions asked and
// answers as told, user 8 confirming.
#include "core/uServicosMenu.h"

#include <QStringList>

namespace zunfo::test {

class Supervisor : public IMenuTela {
public:
    Supervisor() { SetMenuTela(this); }
    ~Supervisor() override { SetMenuTela(nullptr); }
    bool PedeConfirmacao(const QString& campo, const QString&, int& id) override {
        campos << campo;
        id = confirma ? 8 : 0;
        return confirma;
    }
    void AbreCaixa() override {}
    void EmiteNotificacao(const QString&, const QString&, int) override {}
    void FechaNotificacao() override {}
    QStringList campos;
    bool confirma = true;
};

}  // namespace zunfo::test
