/*
 * Puts the NF-e list and the number-voiding screen in two registries, the main menu's and the sale
 * screens', under the same names. The menu gets wrapper objects that are shown later, while the
 * sale screens get functions that open the screen and answer at once. Both routes share the data
 * module returned by dmNFe.
 */
#include "app/uTelasNFe.h"

#include "app/uComandosMenu.h"
#include "fiscal/nfe55/forms/uConsultarNFe.h"
#include "fiscal/nfe55/forms/uTelasNFe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "sales/uTelasVenda.h"

#include <QWidget>

namespace zunfo::app {

namespace {

class TTelaConsultarNFe : public ITelaMenu {
public:
    // The form is a member, so it is fully built when the command creates the wrapper, before
    // ShowModal.
    explicit TTelaConsultarNFe(QWidget* dono) : m_form(dono) {}
    int ShowModal() override { return m_form.exec(); }

private:
    TfrmConsultarNFe m_form;
};

// (document kind: "NF-e" or "NFC-e")
class TTelaInutilizacao : public ITelaMenu {
public:
    TTelaInutilizacao(QWidget* dono, QString tipo) : m_dono(dono), m_tipo(std::move(tipo)) {}
    // Answers 1 once the screen has closed, whatever the user did in it.
    int ShowModal() override {
        AbreInutilizacaoNFe(m_dono, dmNFe(), m_tipo);
        return 1;
    }

private:
    QWidget* m_dono;
    QString m_tipo;
};

}  // namespace

void RegistraTelasNFe() {
    TTelasMenu::Registra(QStringLiteral("TfrmConsultarNFe"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaConsultarNFe>(qobject_cast<QWidget*>(c.dono));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmEnviarInutilizacaoNFe"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        // value(0) gives an empty kind when the command passes no argument, instead of failing.
        return std::make_unique<TTelaInutilizacao>(qobject_cast<QWidget*>(c.dono), c.argumentos.valores.value(0).toString());
    });
    // The closed-sales console starts an NF-e from a delivery sale, then opens the list on it.
    vendas::TTelasVenda::DefineTela(QStringLiteral("doVendaToNFe"), [](QWidget*, const QVariantList& v) {
        // The sale id comes first in the list and is 0 when missing. The 1 says only that the call
        // returned without throwing.
        dmNFe().doVendaToNFe(v.value(0).toInt());
        return 1;
    });
    vendas::TTelasVenda::DefineTela(QStringLiteral("TfrmConsultarNFe"), [](QWidget* dono, const QVariantList&) {
        TfrmConsultarNFe form(dono);
        return form.exec();
    });
    // The fiscal console asks for it by name through the sale screens' registry.
    vendas::TTelasVenda::DefineTela(QStringLiteral("TfrmEnviarInutilizacaoNFe"), [](QWidget* dono, const QVariantList& v) {
        AbreInutilizacaoNFe(dono, dmNFe(), v.value(0).toString());
        return 1;
    });
}

}  // namespace zunfo::app
