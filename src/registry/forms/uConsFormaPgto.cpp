/*
 * Gives the base list form its title, a detail dialog built anew for each opening, and the marking
 * of inactive rows through sit_001.
 */
#include "registry/forms/uConsFormaPgto.h"

#include "registry/forms/uDetalheFormaPgto.h"

namespace zunfo::registry {

TfrmConsFormaPgto::TfrmConsFormaPgto(QWidget* sender, const ui::TConsultaTabelaUnica& a)
    : TfrmConsCadastro(sender, a, QStringLiteral("frmConsFormaPgto"), QStringLiteral("Formas de Pagamento")) {
    AbreDetalhe = [this](int id) {
        TfrmDetalheFormaPgto f(this, id);
        f.exec();
    };
    MarcaInativos(QStringLiteral("sit_001"));
}

}  // namespace zunfo::registry
