/*
 * Connects the marketplace screens to the rest of the program. RegistraTelasIntegracao puts a
 * factory for each screen in the registry and fills the hooks through which the table, delivery
 * and settings code open them, so those callers need not know the form classes.
 * InstalaBombaIntegracao gives the integration pump its callbacks to the main window, and
 * RemoveBombaIntegracao takes them away again. The orders window is the one form kept between
 * calls, in g_telaPedidos; the others live for a single showing.
 */
#include "app/uTelasIntegracao.h"

#include "admin/forms/uPaginasIntegracao.h"
#include "admin/uConfiguracaoIntegracao.h"
#include "app/uComandosMenu.h"
#include "marketplace/forms/Integracao.GeraCredencialIFOOD.h"
#include "marketplace/forms/frmIntegracaoDelivery.h"
#include "marketplace/forms/uCancelamentoSolicitadoConsumidor.h"
#include "marketplace/forms/uFormaPagamentoIntegracao.h"
#include "marketplace/forms/uGraficoIntegracao.h"
#include "marketplace/forms/uIntegracaoErro.h"
#include "marketplace/forms/uManutencaoProdutoTavlio.h"
#include "marketplace/forms/uPausaProgramada.h"
#include "marketplace/forms/uSolicitacaoCancelamentoIntegracao.h"
#include "marketplace/forms/uSyncronizacaoRegistros.h"
#include "marketplace/uBombaIntegracao.h"
#include "marketplace/uCancelamentoIntegracao.h"
#include "printing/uImpressaoBalcao.h"
#include "delivery/forms/uTelasDelivery.h"
#include "tables/forms/uTelasControleMesa.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace zunfo::app {

namespace {

// Holds the form by pointer, so a factory can build it and fill its fields before it is wrapped.
// Form() lets the caller read those fields after ShowModal returns, as long as this wrapper still
// exists.
template <class F>
class TTelaIntegracao : public ITelaMenu {
public:
    explicit TTelaIntegracao(std::unique_ptr<F> form) : m_form(std::move(form)) {}
    int ShowModal() override { return m_form->exec(); }
    F* Form() { return m_form.get(); }

private:
    std::unique_ptr<F> m_form;
};

// The factory is copied into the registry entry and runs each time the screen is created. F has to
// be named by the caller, while Fabrica is deduced. An owner that is not a widget reaches the
// factory as null.
template <class F, class Fabrica>
void registra(const char* classe, Fabrica fabrica) {
    TTelasMenu::Registra(QString::fromLatin1(classe), [fabrica](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaIntegracao<F>>(fabrica(qobject_cast<QWidget*>(c.dono), c.argumentos));
    });
}

// Gives 0 both for an empty list and for a first value that does not convert to a number.
int primeiroInteiro(const TArgumentosTela& a) { return a.valores.isEmpty() ? 0 : a.valores.first().toInt(); }

}  // namespace

void RegistraTelasIntegracao() {
    // Both hooks below go through this selector when they are called, so the table and delivery
    // screens ask for the reason in the same dialog.
    TSeletorMotivoCancelamento::Registra(&integracao::SelecionaMotivoCancelamento);
    mesas::TTelasControleMesa::CancelamentoIntegracao() =
        [](QWidget* dono, const QString& codigo) -> std::optional<mesas::TMotivoCancelamentoIntegracao> {
        const auto m = TSeletorMotivoCancelamento::Seleciona(dono, codigo);
        // No selection is passed on as no value. Otherwise the code and text are copied into the
        // type of the calling module, which keeps that module independent of the integration
        // types.
        if (!m) return std::nullopt;
        return mesas::TMotivoCancelamentoIntegracao{m->Codigo, m->Texto};
    };
    delivery::TTelasDelivery::MotivoCancelamento() = [](QWidget* dono,
                                                        const QString& codigo) -> std::optional<delivery::TMotivoRecusa> {
        const auto m = TSeletorMotivoCancelamento::Seleciona(dono, codigo);
        if (!m) return std::nullopt;
        return delivery::TMotivoRecusa{m->Codigo, m->Texto};
    };
    registra<integracao::TfrmSolicitacaoCancelamentoIntegracao>(
        "TfrmSolicitacaoCancelamentoIntegracao", [](QWidget* dono, const TArgumentosTela& a) {
            auto f = std::make_unique<integracao::TfrmSolicitacaoCancelamentoIntegracao>(dono);
            // A positional argument wins over the named field. With valores holding 123 and
            // fCodigo holding 9, the form gets 123; with neither, it gets an empty text.
            f->fCodigo = a.valores.isEmpty() ? a.campos.value(QStringLiteral("fCodigo")).toString()
                                             : a.valores.first().toString();
            return f;
        });
    registra<integracao::TfrmCancelamentoSolicitadoConsumidor>(
        "TfrmCancelamentoSolicitadoConsumidor", [](QWidget* dono, const TArgumentosTela& a) {
            auto f = std::make_unique<integracao::TfrmCancelamentoSolicitadoConsumidor>(dono);
            // Same precedence as above, but as a number: a first value of 57 gives sale 57, and
            // with neither source the result is 0.
            f->fNumeroVenda = a.valores.isEmpty() ? a.campos.value(QStringLiteral("fNumeroVenda")).toInt()
                                                  : primeiroInteiro(a);
            return f;
        });
    registra<integracao::TfrmIntegracaoErro>("TfrmIntegracaoErro", [](QWidget* dono, const TArgumentosTela&) {
        return std::make_unique<integracao::TfrmIntegracaoErro>(dono);
    });
    // The iFood status panel's "Adicionar PAUSA programada" and "Remover PAUSA programada".
    registra<integracao::TfrmPausaProgramada>("TfrmPausaProgramada", [](QWidget* dono, const TArgumentosTela&) {
        return std::make_unique<integracao::TfrmPausaProgramada>(dono);
    });
    // "DELIVERY POR INTEGRAÇÃO".
    registra<integracao::TfrmGraficoIntegracao>("TfrmGraficoIntegracao", [](QWidget* dono, const TArgumentosTela&) {
        return std::make_unique<integracao::TfrmGraficoIntegracao>(dono);
    });
    // The settings screen's "Gerar Credenciais no IFOOD" and "Testar Credenciais do IFOOD".
    using Integracao::GeraCredencialIFOOD::TfrmGeraCredencialIFOOD;
    registra<TfrmGeraCredencialIFOOD>("TfrmGeraCredencialIFOOD", [](QWidget* dono, const TArgumentosTela&) {
        return std::make_unique<TfrmGeraCredencialIFOOD>(dono);
    });
    admin::TFerramentasIntegracao::SetIfood(
        [](QObject* dono) -> std::optional<admin::TFerramentasIntegracao::TCredenciaisIfood> {
            auto tela = TTelasMenu::Cria(QStringLiteral("TfrmGeraCredencialIFOOD"), dono, {});
            // The registry returns the general interface, so the cast recovers the wrapper that
            // gives access to the form. It yields null if no screen was created or it is of
            // another type, and the test below checks that before calling ShowModal.
            auto* assistente = dynamic_cast<TTelaIntegracao<TfrmGeraCredencialIFOOD>*>(tela.get());
            if (!assistente || tela->ShowModal() != QDialog::Accepted) return std::nullopt;
            const TfrmGeraCredencialIFOOD& f = *assistente->Form();
            // The six values are matched by position with the members of TCredenciaisIfood, so the
            // order must follow that struct. They are read while tela still owns the closed form.
            return admin::TFerramentasIntegracao::TCredenciaisIfood{
                f.edtClienteId->text(),      f.edtClienteSecret->text(),     f.edtLoja->text(),
                f.edtCodigoAtivacao->text(), f.edtCodigoAutorizacao->text(), f.fHashVerificacao};
        },
        [](const QString& token, const QString& idLoja) { TfrmGeraCredencialIFOOD::doTestarStatusLoja(token, idLoja); });
    // The Tavlio catalogue upload, from the main window, the settings, the delivery board and the
    // sales channels.
    registra<integracao::TfrmSyncronizacaoRegistros>("TfrmSyncronizacaoRegistros", [](QWidget* dono, const TArgumentosTela&) {
        return std::make_unique<integracao::TfrmSyncronizacaoRegistros>(dono);
    });
    // Its online-menu maintenance, opened from it and handing its uploads back to it.
    registra<integracao::TfrmManutencaoProdutoTavlio>("TfrmManutencaoProdutoTavlio", [](QWidget* dono, const TArgumentosTela&) {
        // The owner is passed twice: as the upload screen that receives the work, and as the
        // parent widget. The first is null when the owner is some other kind of widget.
        return std::make_unique<integracao::TfrmManutencaoProdutoTavlio>(qobject_cast<integracao::TfrmSyncronizacaoRegistros*>(dono),
                                                                          dono);
    });
    integracao::TfrmSyncronizacaoRegistros::AbreManutencao() = [](integracao::TfrmSyncronizacaoRegistros& envio) {
        // Passing the upload screen itself as owner is what makes the cast in the factory above
        // succeed.
        if (auto tela = TTelasMenu::Cria(QStringLiteral("TfrmManutencaoProdutoTavlio"), &envio, {})) tela->ShowModal();
    };
    admin::TPaginasIntegracao::SincronizacaoTavlio = [](QWidget* dono) {
        if (auto tela = TTelasMenu::Cria(QStringLiteral("TfrmSyncronizacaoRegistros"), dono, {})) tela->ShowModal();
    };
    // The payment-method editor, with the marketplace of the new code.
    registra<integracao::TfrmFormaPagamentoIntegracao>(
        "TfrmFormaPagamentoIntegracao", [](QWidget* dono, const TArgumentosTela& a) {
            // The marketplace comes from the first positional argument, or from fTipo when there
            // is none.
            return std::make_unique<integracao::TfrmFormaPagamentoIntegracao>(
                dono, a.valores.isEmpty() ? a.campos.value(QStringLiteral("fTipo")).toString() : a.valores.first().toString());
        });
}

namespace {
// The window is a child of the main window, which may delete it; QPointer then becomes null
// instead of dangling.
QPointer<integracao::TfrmIntegracaoDeliverys> g_telaPedidos;
}  // namespace

void InstalaBombaIntegracao(QWidget* aMenu, std::function<void(TPlataformaIntegracao, bool)> aPintaStatus) {
    // The callbacks stay installed after this function returns, so they hold a guarded pointer: if
    // the menu is deleted, it reads as null and not as a dead address.
    QPointer<QWidget> menu(aMenu);
    TServicosBomba& s = TBombaIntegracao::Servicos();
    s.PintaStatus = std::move(aPintaStatus);
    s.TelaPedidos = [menu](TTipoPedidoIntegracao tipo, const QString& integracao, bool automatico, bool mostra) {
        // Created on the first call and reused afterwards, also when mostra is false, so the
        // window can load its orders without being shown.
        if (!g_telaPedidos) g_telaPedidos = new integracao::TfrmIntegracaoDeliverys(menu);
        g_telaPedidos->FTipoPedido = tipo;
        g_telaPedidos->doIniciaRotinasFormulario(integracao, automatico);
        // Opened only when asked, when there are orders to show and when it is not already open. A
        // visible window has just been refreshed by the call above, and a second exec would nest
        // another modal loop in it.
        if (mostra && !g_telaPedidos->Dados().IsVazia() && !g_telaPedidos->isVisible()) g_telaPedidos->exec();
    };
    s.TelaCancelamento = [menu](int venda) {
        // Lives on the stack: the sale number is set before exec, which blocks until the form
        // closes, and the form is then destroyed.
        integracao::TfrmCancelamentoSolicitadoConsumidor f(menu);
        f.fNumeroVenda = venda;
        f.exec();
    };
    s.TelaErros = [menu] {
        integracao::TfrmIntegracaoErro f(menu);
        f.exec();
    };
    s.ImprimeAgendamento = [](int venda, bool entrega) { TImpressaoBalcao::ImprimirDeliveryAgendando(venda, entrega); };
}

void RemoveBombaIntegracao() {
    // The callbacks are cleared before the window is deleted, so the pump can no longer recreate
    // it through TelaPedidos. Deleting null is harmless when it was never opened, and the guarded
    // pointer becomes null, so a later install starts afresh.
    TBombaIntegracao::Servicos() = {};
    delete g_telaPedidos.data();
}

}  // namespace zunfo::app
