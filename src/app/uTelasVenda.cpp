#include "app/uTelasVenda.h"

#include "app/uComandosMenu.h"
#include "app/uTelaModal.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "fiscal/nfce/forms/uFrmConsVendaSAT.h"
#include "fiscal/nfce/forms/uFrmEnvioCFe.h"
#include "fiscal/nfce/uEnvioCFe.h"
#include "registry/forms/uConsumoClienteForms.h"
#include "sales/forms/uControleDevolucao.h"
#include "sales/forms/uControleMesaFechamento.h"
#include "sales/forms/uPDVFechamento.h"
#include "sales/forms/uConfiguracaoTEF.h"
#include "sales/forms/uTransacaoTEF.h"
#include "sales/forms/uReimpressaoCupomForm.h"
#include "sales/forms/Venda.TodosCanais.h"
#include "sales/forms/uPDV_Novo.h"
#include "sales/forms/uVendaBalcao.h"
#include "sales/forms/uVendaBalcaoTouch.h"
#include "marketplace/uIntegracaoMenu.h"
#include "sales/uCargaBalanca.h"
#include "sales/uTelasVenda.h"
#include "ui/uWidgetParts.h"

#include <QLineEdit>
#include <QWidget>

namespace zunfo::app {

namespace {

// A sale screen that fills the screen it opens on.
template <class TForm>
class TTelaCheia : public ITelaMenu {
public:
    explicit TTelaCheia(QWidget* dono) : m_form(dono) {}
    int ShowModal() override {
        ui::PreencheTela(&m_form);
        return m_form.exec();
    }

private:
    TForm m_form;
};

// The checkout of a sale: (sale, return mode, return amount, reprint). A checkout that cannot
// be built has told why; the sale stays open. In reprint mode the receipt is printed and
// nothing is shown.
class TTelaFechamento : public ITelaMenu {
public:
    TTelaFechamento(QWidget* dono, const QVariantList& v) {
        try {
            m_form = std::make_unique<vendas::TfrmPDVFechamento>(dono, v.value(0).toInt(), v.value(1).toBool(),
                                                                 v.value(2).toDouble(), v.value(3).toBool());
        } catch (const EAbort&) {
        }
    }
    int ShowModal() override {
        if (!m_form) return 0;
        if (m_form->estado.b_reimpressao) {
            m_form->ReimpressaoCupom();
            return 1;
        }
        return m_form->exec() == 1 ? 1 : 0;
    }

private:
    std::unique_ptr<vendas::TfrmPDVFechamento> m_form;
};

// The table, tab and touch-counter checkout: (sale, touch mode). One that cannot be built has
// told why; exec answers the Tag (1 closed, 0 not closed).
class TTelaFechamentoMesa : public ITelaMenu {
public:
    TTelaFechamentoMesa(QWidget* dono, const QVariantList& v) {
        try {
            m_form = std::make_unique<vendas::TfrmControleMesaFechamento>(dono, v.value(0).toInt(), v.value(1).toBool());
        } catch (const EAbort&) {
            return;
        }
        auto* form = m_form.get();
        form->ConsultaConsumo = [form]() -> std::optional<std::pair<double, int>> {
            registry::TfrmConsultaConsumoCliente consumo(form);
            if (consumo.exec() != QDialog::Accepted) return std::nullopt;
            bool ok = false;
            QString texto = consumo.edtValorDesconto->text().trimmed();
            texto.remove(QLatin1Char('.'));
            texto.replace(QLatin1Char(','), QLatin1Char('.'));
            const double desconto = texto.toDouble(&ok);
            return std::make_pair(ok ? desconto : 0.0, consumo.IdClienteAtual());
        };
    }
    int ShowModal() override {
        if (!m_form) return 0;
        return m_form->exec() == 1 ? 1 : 0;
    }

private:
    std::unique_ptr<vendas::TfrmControleMesaFechamento> m_form;
};

// The fiscal console with what it asks of the program.
class TTelaConsVendaSAT : public ITelaMenu {
public:
    TTelaConsVendaSAT(QWidget* dono, TAcoesConsVenda acoes) : m_form(dono, nullptr, std::move(acoes)) {}
    int ShowModal() override { return m_form.exec(); }

private:
    TfrmConsVendaSAT m_form;
};

// The closed-sales console: (mode "C" cancel, anything else reprint).
class TTelaReimpressaoCupom : public ITelaMenu {
public:
    TTelaReimpressaoCupom(QWidget* dono, const QVariantList& v) : m_form(dono, v.value(0).toString()) {}
    int ShowModal() override {
        m_form.exec();
        return 1;
    }

private:
    vendas::TfrmReimpressaoCupom m_form;
};

// The return's sale selector: (PDV mode). A refused authorisation has shown nothing more.
class TTelaDevolucao : public ITelaMenu {
public:
    TTelaDevolucao(QWidget* dono, const QVariantList& v) {
        try {
            m_form = std::make_unique<vendas::TfrmControleDevolucaoConsultaVenda>(dono, v.value(0).toBool());
        } catch (const EAbort&) {
        }
    }
    int ShowModal() override {
        if (!m_form) return 0;
        m_form->exec();
        return m_form->Tag;
    }

private:
    std::unique_ptr<vendas::TfrmControleDevolucaoConsultaVenda> m_form;
};


}  // namespace

void RegistraTelasVenda() {
    TTelasMenu::Registra(QStringLiteral("TfrmVendaBalcao"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaCheia<vendas::TfrmVendaBalcao>>(qobject_cast<QWidget*>(c.dono));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmVendaBalcaoTouch"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaCheia<vendas::TfrmVendaBalcaoTouch>>(qobject_cast<QWidget*>(c.dono));
    });
    // The ribbon makes the launcher without an owner.
    TTelasMenu::Registra(QStringLiteral("TfrmTodosCanaisVenda"), [](const TContextoTela&) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaCheia<vendas::TfrmTodosCanaisVenda>>(nullptr);
    });
    vendas::TfrmTodosCanaisVenda::IsIntegraComTavlio() = [] { return TIntegracaoMenu::IsIntegraComTavlio(); };
    // A sale screen's call for a screen it does not define reaches the registry; its ShowModal
    // answers the Tag.
    vendas::TTelasVenda::DefineRegistro(
        [](const QString& classe) { return TTelasMenu::Disponivel(classe); },
        [](const QString& classe, QWidget* dono, const QVariantList& valores) {
            TArgumentosTela args;
            args.valores = valores;
            auto tela = TTelasMenu::Cria(classe, dono, args);
            return tela ? tela->ShowModal() : 0;
        });
    // The PDV: maximised from the ribbon, borderless inside the launcher.
    TTelasMenu::Registra(QStringLiteral("TfrmPDVNovo"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaCheia<vendas::TfrmPDVNovo>>(qobject_cast<QWidget*>(c.dono));
    });
    vendas::TTelasVenda::DefineTelaEmbutida(QStringLiteral("TfrmPDVNovo"), [](QWidget* dono, const QVariantList&) {
        return static_cast<QDialog*>(new vendas::TfrmPDVNovo(dono));
    });
    // The drawer, the vouchers and the print-queue window register under these names when
    // their areas are built.
    TTelasMenu::RegistraAcao(TAcao::CargaBalanca, [] { TCargaBalanca::doEnviaCargaBalanca(); });
    TTelasMenu::Registra(QStringLiteral("TfrmPDVFechamento"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaFechamento>(qobject_cast<QWidget*>(c.dono), c.argumentos.valores);
    });
    TTelasMenu::Registra(QStringLiteral("TfrmControleMesaFechamento"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaFechamentoMesa>(qobject_cast<QWidget*>(c.dono), c.argumentos.valores);
    });
    TTelasMenu::Registra(QStringLiteral("TfrmTransacaoTEF"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaModal<TfrmTransacaoTEF>>(c.dono);
    });
    // The fiscal console: the customer's e-mail prompt comes from the registrations.
    TTelasMenu::Registra(QStringLiteral("TfrmConsVendaSAT"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        TAcoesConsVenda acoes;
        acoes.PedeEmail = [dono = qobject_cast<QWidget*>(c.dono)](QString& email) {
            registry::TfrmEmailCliente f(dono);
            if (f.exec() != QDialog::Accepted) return false;
            email = f.edtEmail->text().trimmed();
            return true;
        };
        return std::make_unique<TTelaConsVendaSAT>(qobject_cast<QWidget*>(c.dono), std::move(acoes));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmEnvioCFe"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaModal<TfrmEnvioCFe>>(c.dono);
    });
    InstalaEnvioArquivosFiscais();
    TTelasMenu::Registra(QStringLiteral("TfrmConfiguracaoTEF"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaModal<TfrmConfiguracaoTEF>>(c.dono);
    });
    TTelasMenu::Registra(QStringLiteral("TfrmReimpressaoCupom"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaReimpressaoCupom>(qobject_cast<QWidget*>(c.dono), c.argumentos.valores);
    });
    TTelasMenu::Registra(QStringLiteral("TfrmControleDevolucaoConsultaVenda"),
                         [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
                             return std::make_unique<TTelaDevolucao>(qobject_cast<QWidget*>(c.dono), c.argumentos.valores);
                         });
}

}  // namespace zunfo::app
