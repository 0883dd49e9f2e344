#include "registry/forms/uTelasEstoque.h"

#include "registry/forms/uFrmMovimentoEstoque.h"

namespace zunfo::registry {

void RegistraTelasEstoque(const std::function<void(const QString& classe, TAbreTelaEstoque abre)>& registra) {
    // The item id (below 1: the free screen) and its kind, "M" product or "C" ingredient.
    registra(QStringLiteral("TfrmMovimentoEstoque"), [](QWidget* dono, const QVariantList& v) {
        TfrmMovimentoEstoque f(dono, v.value(0).toInt(), v.value(1, QStringLiteral("M")).toString());
        return f.exec();
    });
}

}  // namespace zunfo::registry
