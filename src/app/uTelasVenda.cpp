#include "app/uTelasVenda.h"

#include "app/uComandosMenu.h"
#include "core/Dialog.Sistema.h"
#include "sales/forms/uVendaBalcao.h"
#include "sales/uCargaBalanca.h"
#include "sales/uTelasVenda.h"
#include "ui/uWidgetParts.h"

#include <QWidget>

namespace zunfo::app {

namespace {

class TTelaBalcao : public ITelaMenu {
public:
    explicit TTelaBalcao(QWidget* dono) : m_form(dono) {}
    int ShowModal() override {
        ui::PreencheTela(&m_form);
        return m_form.exec();
    }

private:
    vendas::TfrmVendaBalcao m_form;
};

// A sale screen's call reaches a screen of the registry; its ShowModal answers the Tag.
void encaminha(const char* classe) {
    const QString nome = QString::fromLatin1(classe);
    vendas::TTelasVenda::DefineTela(nome, [nome](QWidget* dono, const QVariantList& valores) {
        if (!TTelasMenu::Disponivel(nome)) {
            Dialog::Sistema::TDialog::Information(QString::fromUtf8(TituloTelaIndisponivel),
                                                  QString::fromUtf8(TextoTelaIndisponivel));
            return 0;
        }
        TArgumentosTela args;
        args.valores = valores;
        auto tela = TTelasMenu::Cria(nome, dono, args);
        return tela ? tela->ShowModal() : 0;
    });
}

}  // namespace

void RegistraTelasVenda() {
    TTelasMenu::Registra(QStringLiteral("TfrmVendaBalcao"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaBalcao>(qobject_cast<QWidget*>(c.dono));
    });
    // The checkout, the drawer, the vouchers and the print-queue window register under these
    // names when their areas are built.
    TTelasMenu::RegistraAcao(TAcao::CargaBalanca, [] { TCargaBalanca::doEnviaCargaBalanca(); });
    encaminha("TfrmPDVFechamento");
    encaminha("AbrirGaveta");
    encaminha("doImprimeValeProduto");
    encaminha("TfrmGerenciarImpressoesErro");
}

}  // namespace zunfo::app
