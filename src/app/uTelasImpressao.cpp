#include "app/uTelasImpressao.h"

#include "app/uComandosMenu.h"
#include "printing/forms/uCadastroImpressorasForm.h"
#include "printing/forms/uEtiquetaForm.h"
#include "printing/forms/uFilaImpressaoForms.h"
#include "printing/forms/uProdutoImpressoraForm.h"
#include "printing/uFilaImpressao.h"

#include <QWidget>
#include <memory>

namespace zunfo::app {

namespace {

// A modal screen created with its owner only, shown and freed.
template <class F>
class TTelaModal : public ITelaMenu {
public:
    explicit TTelaModal(QObject* dono) : m_form(qobject_cast<QWidget*>(dono)) {}
    int ShowModal() override { return m_form.exec(); }

private:
    F m_form;
};

template <class F>
void registra(const char* classe) {
    TTelasMenu::Registra(QString::fromLatin1(classe), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaModal<F>>(c.dono);
    });
}

}  // namespace

void RegistraTelasImpressao() {
    registra<printing::TfrmGerenciamentoImpressoras>("TfrmGerenciamentoImpressoras");
    registra<printing::TfrmCadastroImpressoras>("TfrmCadastroImpressoras");
    registra<printing::TfrmTestarPing>("TfrmTestarPing");
    registra<printing::TfrmProdutoImpressora>("TfrmProdutoImpressora");
    registra<printing::TfrmEtiqueta>("TfrmEtiqueta");
    registra<printing::TfrmSelecionarImpressora>("TfrmSelecionarImpressora");
    registra<printing::TfrmGerenciarImpressoesErro>("TfrmGerenciarImpressoesErro");
    // The queue worker's preview: shown on the main thread, the worker waits until it closes.
    TFilaImpressao::ExibePreview() = [](const QString& texto) { printing::TfrmPreviewImpressao::Exibe(texto); };
}

}  // namespace zunfo::app
