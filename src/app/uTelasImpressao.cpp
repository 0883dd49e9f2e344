#include "app/uTelasImpressao.h"

#include "app/uComandosMenu.h"
#include "app/uTelaModal.h"
#include "cash/uImpressaoCaixa.h"
#include "fiscal/sat/uDmSAT.h"
#include "printing/forms/uCadastroImpressorasForm.h"
#include "printing/forms/uEtiquetaForm.h"
#include "printing/forms/uFilaImpressaoForms.h"
#include "printing/forms/uProdutoImpressoraForm.h"
#include "printing/uFilaImpressao.h"
#include "printing/uImpressaoBalcao.h"
#include "printing/uImpressaoCozinhaGrafica.h"
#include "printing/uImpressaoMobileGrafica.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace zunfo::app {

namespace {

// A print the sale screens ask for by name, with their arguments; answers 1 when it ran.
class TAcaoImpressao : public ITelaMenu {
public:
    using TAcao = std::function<void(const QVariantList& args)>;
    TAcaoImpressao(TAcao acao, QVariantList args) : m_acao(std::move(acao)), m_args(std::move(args)) {}
    int ShowModal() override {
        m_acao(m_args);
        return 1;
    }

private:
    TAcao m_acao;
    QVariantList m_args;
};

void registraAcao(const char* nome, TAcaoImpressao::TAcao acao) {
    TTelasMenu::Registra(QString::fromLatin1(nome), [acao](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TAcaoImpressao>(acao, c.argumentos.valores);
    });
}

}  // namespace

void RegistraTelasImpressao() {
    registraAcao("doImprimeValeProduto",
                 [](const QVariantList& a) { TImpressaoBalcao::doImprimeValeProduto(a.value(0).toInt(), a.value(1).toString()); });
    // The drawer: a failure shows its error; asked to abort, the caller's action ends silently.
    registraAcao("AbrirGaveta", [](const QVariantList& a) {
        if (TdmSAT::IsCriado())
            caixa::AbrirGaveta(a.value(0).toBool(), dmSAT().PosPrinter());
        else
            caixa::AbrirGaveta(a.value(0).toBool());
    });
    // The sale screens' kitchen print: the sale, then whether to print its lines again.
    registraAcao("ImprimePedido", [](const QVariantList& a) {
        TImpressaoCozinhaGrafica::ImprimePedido(a.value(1).toBool(), a.value(0).toInt());
    });
    // A scheduled marketplace order that became due: the sale, then whether it is delivered.
    registraAcao("ImprimirDeliveryAgendando", [](const QVariantList& a) {
        TImpressaoBalcao::ImprimirDeliveryAgendando(a.value(0).toInt(), a.value(1).toBool());
    });
    registraAcao("ImprimeSenhaMobile", [](const QVariantList& a) {
        TImpressaoMobileGrafica::ImprimeSenhaMobile(a.value(0).toString(), a.value(1).toString(), a.value(2).toString(),
                                                    a.value(3).toString());
    });
    registraAcao("doImprimeSaldoCreditos", [](const QVariantList& a) {
        TImpressaoBalcao::doImprimeSaldoCreditos(a.value(0).toInt(), a.value(1).toInt(), a.value(2).toDouble());
    });
    RegistraTelaModal<printing::TfrmGerenciamentoImpressoras>("TfrmGerenciamentoImpressoras");
    RegistraTelaModal<printing::TfrmCadastroImpressoras>("TfrmCadastroImpressoras");
    RegistraTelaModal<printing::TfrmTestarPing>("TfrmTestarPing");
    RegistraTelaModal<printing::TfrmProdutoImpressora>("TfrmProdutoImpressora");
    RegistraTelaModal<printing::TfrmEtiqueta>("TfrmEtiqueta");
    RegistraTelaModal<printing::TfrmSelecionarImpressora>("TfrmSelecionarImpressora");
    RegistraTelaModal<printing::TfrmGerenciarImpressoesErro>("TfrmGerenciarImpressoesErro");
    // The queue worker's preview: shown on the main thread, the worker waits until it closes.
    TFilaImpressao::ExibePreview() = [](const QString& texto) { printing::TfrmPreviewImpressao::Exibe(texto); };
}

}  // namespace zunfo::app
