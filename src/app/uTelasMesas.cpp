#include "app/uTelasMesas.h"

#include "app/uComandosMenu.h"
#include "tables/forms/uCadastroMesasForms.h"
#include "tables/forms/uComandaForms.h"
#include "tables/forms/uControleMesa.h"
#include "tables/forms/uTelasControleMesa.h"
#include "sales/forms/Venda.ConsultaProduto.h"
#include "sales/forms/uVendaSelecaoTamanho.h"
#include "sales/uTelasVenda.h"

#include <QWidget>
#include <memory>

namespace zunfo::app {

namespace {

// A modal screen made by the factory when the command runs, shown and freed.
template <class F>
class TTelaMesa : public ITelaMenu {
public:
    explicit TTelaMesa(std::unique_ptr<F> form) : m_form(std::move(form)) {}
    int ShowModal() override { return m_form->exec(); }

private:
    std::unique_ptr<F> m_form;
};

template <class F, class Fabrica>
void registra(const char* classe, Fabrica fabrica) {
    TTelasMenu::Registra(QString::fromLatin1(classe), [fabrica](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaMesa<F>>(fabrica(qobject_cast<QWidget*>(c.dono), c.argumentos));
    });
}

int primeiroInteiro(const TArgumentosTela& a) { return a.valores.isEmpty() ? 0 : a.valores.first().toInt(); }

}  // namespace

void RegistraTelasMesas() {
    // The sale-entry screens the board opens.
    mesas::TTelasControleMesa::EscolheTamanho() = [](QWidget* dono, int id_material) -> std::optional<QString> {
        vendas::TfrmVendaSelecaoTamanho f(dono, id_material, false);
        f.exec();
        if (f.Tag != 1) return std::nullopt;
        return f.tamanho;
    };
    mesas::TTelasControleMesa::PesquisaProduto() = [](QWidget* dono, const QString& texto) -> std::optional<QString> {
        vendas::TfrmPesquisaProduto f(dono);
        f.fTextoDigitado = texto;
        if (f.exec() != QDialog::Accepted) return std::nullopt;
        return f.Campo(QStringLiteral("mat_004")).toString();
    };
    mesas::TTelasControleMesa::CadastroCliente() = [](QWidget*) -> std::optional<int> {
        const auto c = vendas::TTelasVenda::CadastroRapido();
        if (!c || c->id_cliente <= 0) return std::nullopt;
        return c->id_cliente;
    };
    registra<mesas::TfrmControleMesa>("TfrmControleMesa", [](QWidget* dono, const TArgumentosTela& a) {
        return std::make_unique<mesas::TfrmControleMesa>(dono, a.valores.isEmpty() ? QStringLiteral("M")
                                                                                   : a.valores.first().toString());
    });
    registra<mesas::TfrmConsMesa>("TfrmConsMesa", [](QWidget* dono, const TArgumentosTela& a) {
        return std::make_unique<mesas::TfrmConsMesa>(dono, a.lista ? *a.lista : mesas::TfrmConsMesa::Lista());
    });
    registra<mesas::TfrmDetalheMesa>("TfrmDetalheMesa", [](QWidget* dono, const TArgumentosTela& a) {
        return std::make_unique<mesas::TfrmDetalheMesa>(dono, primeiroInteiro(a));
    });
    registra<mesas::TfrmOrganizarPracaMesa>("TfrmOrganizarPracaMesa", [](QWidget* dono, const TArgumentosTela&) {
        return std::make_unique<mesas::TfrmOrganizarPracaMesa>(dono);
    });
    registra<mesas::TfrmConsultaComanda>("TfrmConsultaComanda", [](QWidget*, const TArgumentosTela&) {
        return std::make_unique<mesas::TfrmConsultaComanda>(nullptr);  // created without owner
    });
    registra<mesas::TfrmCadastroComanda>("TfrmCadastroComanda", [](QWidget*, const TArgumentosTela& a) {
        auto f = std::make_unique<mesas::TfrmCadastroComanda>(nullptr);
        f->fId = primeiroInteiro(a);
        return f;
    });
}

}  // namespace zunfo::app
