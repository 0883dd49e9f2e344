/*
 * Answers the guards of the menu commands from the session record, the settings and the dialogs,
 * and fills the screen registry that those commands open from. RegistraTelasShell is the entry
 * point: it stores one factory per class name, calls the other areas' registration functions and
 * installs the hooks through which those areas open screens they do not link to. A factory turns
 * the context of a command into an ITelaMenu wrapper around the real form, which is built either
 * in the factory or when the wrapper is shown. The start screen named on the command line waits in
 * one static record and is opened through the same registry, so registration and login must come
 * before AbreTelaInicial.
 */
#include "app/uGuardasMenu.h"

#include "app/uTelasConfiguracao.h"
#include "app/uTelasSuporte.h"
#include "app/uTelasImpressao.h"
#include "app/uTelasMesas.h"
#include "app/uTelasIntegracao.h"
#include "app/uTelasNFe.h"
#include "app/uTelasVenda.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uDmConsultas.h"
#include "core/uMainDatabase.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "delivery/forms/uClienteRapido.h"
#include "delivery/forms/uControleDeliveryDetalheVenda.h"
#include "delivery/forms/uControleDeliveryFechamento.h"
#include "delivery/forms/uControleDeliveryFinaliza.h"
#include "delivery/forms/uControleDeliveryNovo.h"
#include "delivery/forms/uPedidoEmAberto.h"
#include "delivery/forms/uTaxaDistancia.h"
#include "delivery/forms/uFechamentoMotoboy.h"
#include "delivery/uRelatoriosDelivery.h"
#include "printing/uImpressaoBalcao.h"
#include "sales/uTelasVenda.h"
#include "tables/forms/uTelasControleMesa.h"
#include "fiscal/nfce/forms/uConsultaCstCClassTrib.h"
#include "registry/forms/uConsCategoria.h"
#include "reports/forms/uAnaliseClienteForms.h"
#include "reports/forms/uGraficosVendasForms.h"
#include "reports/forms/uRelatorioVendasForm.h"
#include "reports/forms/uRankingUsuarioForm.h"
#include "reports/forms/uRastreioVendasForm.h"
#include "reports/forms/uRelatoriosGradeForms.h"
#include "reports/forms/uTaxaServicoDetalhadaForm.h"
#include "registry/forms/uDetalheCategoria.h"
#include "registry/forms/uDetalheProduto.h"
#include "registry/forms/uAbaFiscalProduto.h"
#include "registry/forms/uAtualizadorImposto.h"
#include "registry/forms/uProdutoDuplicar.h"
#include "registry/forms/uProdutoEdicaoImagem.h"
#include "registry/forms/uVerificarNCM.h"
#include "registry/forms/uProdutoEdicaoEmLote.h"
#include "registry/forms/uProdutoReajustePreco.h"
#include "registry/forms/uDetalheUnidade.h"
#include "registry/forms/uComposicaoForms.h"
#include "registry/forms/uEtapaForms.h"
#include "registry/forms/uOpcionalForms.h"
#include "registry/forms/uBairro.h"
#include "registry/forms/uDetalheCliente.h"
#include "registry/forms/uFornecedor.h"
#include "registry/forms/uTelasCadastro.h"
#include "registry/forms/uTelasEstoque.h"
#include "ui/uAberturaTela.h"
#include "ui/uMemo.h"
#include "ui/uSenhaTecnico.h"
#include "cash/forms/uCaixaAberturaFechamento.h"
#include "cash/forms/uCaixaLancaMovimento.h"
#include "cash/forms/uContasPagarForms.h"
#include "cash/forms/uFinanceiroForms.h"
#include "cash/forms/uPlanoContasForms.h"
#include "cash/uPlanoContas.h"
#include "registry/forms/uConsCadastro.h"
#include "cash/forms/uCaixaStatus.h"
#include "cash/forms/uFormsCaixa.h"
#include "sales/forms/uCondicaoPagamentoForms.h"
#include "sales/forms/uVendaFiadoCrediario.h"

#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

namespace zunfo::app {

bool TGuardasMenu::IsPossuiPlanoDeContas() { return TdmConsultas::IsPossuiPlanoDeContas(); }

bool TGuardasMenu::ImportaPlanoContasPadrao() {
    using Dialog::Sistema::TDialog;
    // Anything but an explicit yes, including closing the question, returns false and imports
    // nothing.
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Não existe Plano de Contas cadastrado !\r\nDeseja importar agora o "
                                                     "Plano de Contas padrão que acompanha o sistema ?")) !=
        Dialog::Sistema::mrYes)
        return false;
    // An import that throws leaves here, so the success message and the true result are reached
    // only after it has returned normally.
    doImportaPlanoContasDoPrograma();
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Plano de Contas importado com sucesso !"));
    return true;
}

void TGuardasMenu::FechaSistema() {
    using Dialog::Sistema::TDialog;
    // An iIDCaixa of 0 means no open shift, and the && then skips the question. With an open
    // shift, only yes lets the program go on to close.
    if (DadosSessao().iIDCaixa != 0 &&
        TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Existe um caixa aberto !\r\nDeseja sair do sistema mesmo assim ?")) !=
            Dialog::Sistema::mrYes)
        return;
    // The closing itself is a callback; when none was given, the method ends without doing
    // anything.
    if (m_fecha) m_fecha();
}

bool TGuardasMenu::IsComputadorServidor() {
    // A station without this setting counts as the server, so client stations need it set to false
    // explicitly.
    return TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("COMPUTADOR_SERVIDOR"), true);
}

void TGuardasMenu::ForcaAberturaCaixa() { TServicosMenu::doForcaAberturaCaixa(); }

void TGuardasMenu::VerificaAcessoConfiguracao() {
    // The flag is read from the session at the moment of the call, so after a change of user the
    // guard judges the new one.
    TServicosMenu::VerificaPermissaoAcesso(DadosSessao().bAcessoConfiguracao);
}

bool TGuardasMenu::AcessoTecnico() {
    const QString classe = QStringLiteral("TfrmSenhaTecnico");
    // Tested first so that a missing dialog is explained to the user; the answer is then a
    // refusal, never a pass.
    if (!TTelasMenu::Disponivel(classe)) {
        Dialog::Sistema::TDialog::Information(QString::fromUtf8(TituloTelaIndisponivel),
                                              QString::fromUtf8(TextoTelaIndisponivel));
        return false;
    }
    // Without owner, as the dialog is made for the technician alone.
    const TArgumentosTela nenhum;
    std::unique_ptr<ITelaMenu> tela = TTelasMenu::Cria(classe, nullptr, nenhum);
    // If no screen comes back the result is 0, which is not mrOk, so that case refuses too.
    const int resultado = tela ? tela->ShowModal() : 0;
    // Only OK grants access; closing the dialog in another way counts as a refusal.
    return resultado == Dialog::Sistema::mrOk;
}

bool TGuardasMenu::LerBoolean(const QString& sNome, bool padrao) { return TServicosMenu::LerBoolean(sNome, padrao); }

QString TGuardasMenu::LeString(const QString& secao, const QString& campo, const QString& padrao) {
    return TConfigIni::LeString(secao, campo, padrao);
}

namespace {

class TTelaDelivery : public ITelaMenu {
public:
    // Takes the board already built. Its constructor, with the checks it makes, has therefore run
    // inside the factory, before ShowModal is called.
    explicit TTelaDelivery(std::unique_ptr<delivery::TfrmControleDeliveryNovo> f) : m_form(std::move(f)) {}
    int ShowModal() override { return m_form->exec(); }

private:
    std::unique_ptr<delivery::TfrmControleDeliveryNovo> m_form;
};

}  // namespace


namespace {

// A registration screen made when the command shows it.
class TTelaCadastro : public ITelaMenu {
public:
    using TAbre = std::function<int(QWidget*, const ui::TConsultaTabelaUnica*)>;
    // Keeps its own copy of the list, because the context holds the command's arguments by
    // reference and this object may be shown after the factory has returned.
    TTelaCadastro(TAbre abre, QWidget* dono, std::optional<ui::TConsultaTabelaUnica> lista)
        : m_abre(std::move(abre)), m_dono(dono), m_lista(std::move(lista)) {}
    // The form is built and run inside the callback. It gets a pointer to this object's copy of
    // the list, or nullptr when the command carried none, so the callback must handle a null list.
    int ShowModal() override { return m_abre(m_dono, m_lista ? &*m_lista : nullptr); }

private:
    TAbre m_abre;
    QWidget* m_dono;
    std::optional<ui::TConsultaTabelaUnica> m_lista;
};

// A stock screen with its constructor arguments.
class TTelaEstoque : public ITelaMenu {
public:
    // Same scheme as the registration screens, but these take a list of plain values instead of a
    // table query. The values are stored here because the opener runs later, in ShowModal.
    TTelaEstoque(registry::TAbreTelaEstoque abre, QWidget* dono, QVariantList valores)
        : m_abre(std::move(abre)), m_dono(dono), m_valores(std::move(valores)) {}
    int ShowModal() override { return m_abre(m_dono, m_valores); }

private:
    registry::TAbreTelaEstoque m_abre;
    QWidget* m_dono;
    QVariantList m_valores;
};

// The form is made without an owner and takes no arguments, so the context of the command plays no
// part.
class TTelaSenhaTecnico : public ITelaMenu {
public:
    int ShowModal() override { return m_form.exec(); }

private:
    ui::TfrmSenhaTecnico m_form;
};

}  // namespace

namespace {

// A modal screen of another area, created with the main window as owner.
template <class F>
class TTelaDialogo : public ITelaMenu {
public:
    // Passes its arguments straight to the constructor of F. The form is a member, so it is built
    // while the factory runs and destroyed together with the wrapper; an exception from its
    // constructor reaches whoever asked for the screen, before anything is shown.
    template <class... A>
    explicit TTelaDialogo(A&&... a) : m_form(std::forward<A>(a)...) {}
    int ShowModal() override { return m_form.exec(); }
    // Lets a factory set public fields of the form after construction and before ShowModal, for
    // values its constructor does not take.
    F& Form() { return m_form; }

private:
    F m_form;
};

// Gives nullptr both for a missing owner, as with commands opened by the application object, and
// for an owner that is not a widget. The form is then created without a parent.
QWidget* donoDe(const TContextoTela& c) { return qobject_cast<QWidget*>(c.dono); }

}  // namespace

// Covers more than its name says: payment conditions and on-credit sales, but also cash shift,
// reports, charts and customer credit. It only stores factories; no form is built and no session
// data is read until a command asks for the screen.
void RegistraTelasCrediario() {
    TTelasMenu::Registra(QStringLiteral("TfrmConsCondicaoPagamento"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        // The command's list wins. Without one, the default list is made for the company of the
        // session at the time of opening, not at registration.
        const auto lista = c.argumentos.lista ? *c.argumentos.lista
                                              : vendas::TfrmConsCondicaoPagamento::Lista(DadosSessao().iEmp);
        return std::make_unique<TTelaDialogo<vendas::TfrmConsCondicaoPagamento>>(donoDe(c), lista);
    });
    TTelasMenu::Registra(QStringLiteral("TfrmDetalheCondicaoPagamento"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        // first() must not be called on an empty list, hence the test; without arguments the id is
        // 0.
        const int id = c.argumentos.valores.isEmpty() ? 0 : c.argumentos.valores.first().toInt();
        return std::make_unique<TTelaDialogo<vendas::TfrmDetalheCondicaoPagamento>>(donoDe(c), id);
    });
    // Opened by the checkouts: the sale, the customer and the on-credit amount.
    TTelasMenu::Registra(QStringLiteral("TfrmVendaFiadoCrediario"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        // value(i) past the end returns an invalid QVariant, which converts to 0, while indexing
        // would be out of range. The values {57, 3} give sale 57, customer 3 and amount 0.0.
        const QVariantList& v = c.argumentos.valores;
        return std::make_unique<TTelaDialogo<vendas::TfrmVendaFiadoCrediario>>(donoDe(c), v.value(0).toInt(),
                                                                                 v.value(1).toInt(), v.value(2).toDouble());
    });
    TTelasMenu::Registra(QStringLiteral("TfrmClienteCrediario"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<vendas::TfrmClienteCrediario>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmConsultaCstCClassTrib"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<TfrmConsultaCstCClassTrib>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmContagemMoedasCedulas"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<caixa::TfrmContagemMoedasCedulas>>(donoDe(c));
    });
    // "A" opens a shift, any other letter closes the station's.
    TTelasMenu::Registra(QStringLiteral("TfrmCaixaAberturaFechamento"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<caixa::TfrmCaixaAberturaFechamento>>(donoDe(c),
                                                                                  c.argumentos.valores.value(0).toString());
    });
    // The console; true: opened from inside another screen, without the access check.
    TTelasMenu::Registra(QStringLiteral("TfrmCaixaStatus"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        // With no argument the flag is false, so the access check stays on unless a caller asks
        // for the other mode.
        return std::make_unique<TTelaDialogo<caixa::TfrmCaixaStatus>>(donoDe(c), c.argumentos.valores.value(0).toBool());
    });
    // The report catalogue, on the code the ribbon names.
    TTelasMenu::Registra(QStringLiteral("TfrmRelatorioVendas"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        // The code arrives as the first argument and reads as 0 when it is missing or not a
        // number. The sales chart further down takes its analysis number the same way.
        return std::make_unique<TTelaDialogo<reports::TfrmRelatorioVendas>>(donoDe(c), c.argumentos.valores.value(0).toInt());
    });
    // The grid reports.
    TTelasMenu::Registra(QStringLiteral("TfrmRelatoriosCustomizados"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<reports::TfrmRelatoriosCustomizados>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmLucratividade"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<reports::TfrmLucratividade>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmRelatorioCurvaABC"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<reports::TfrmRelatorioCurvaABC>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmRelatorioCartao"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<reports::TfrmRelatorioCartao>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmTaxaServicoDetalhada"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<reports::TfrmTaxaServicoDetalhada>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmRastreioVendas"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<reports::TfrmRastreioVendas>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmRankinkUsuario"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<reports::TfrmRankinkUsuario>>(donoDe(c));
    });
    // The charts and the customer analysis; the sales chart on the analysis the ribbon names.
    TTelasMenu::Registra(QStringLiteral("TfrmGraficoVendas"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<reports::TfrmGraficoVendas>>(donoDe(c), c.argumentos.valores.value(0).toInt());
    });
    TTelasMenu::Registra(QStringLiteral("TfrmGraficoVendasMensal"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<reports::TfrmGraficoVendasMensal>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmGraficoVendaPorHorario"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<reports::TfrmGraficoVendaPorHorario>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmResumoFaturamento"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<reports::TfrmResumoFaturamento>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmAnaliseCliente"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<reports::TfrmAnaliseCliente>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmSorteio"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<reports::TfrmSorteio>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmRelatorioHistoricoVendasCliente"),
                         [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
                             return std::make_unique<TTelaDialogo<reports::TfrmRelatorioHistoricoVendasCliente>>(donoDe(c));
                         });
    // The customer and the movement letter ("E", "S" or empty for the user's choice).
    TTelasMenu::Registra(QStringLiteral("TfrmMovimentoCreditoCliente"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        // The constructor takes the owner alone, so customer and letter are set on the finished
        // form. The letter is put in upper case, so "e" and "E" mean the same; missing values give
        // customer 0 and an empty letter, which leaves the choice to the user.
        auto t = std::make_unique<TTelaDialogo<caixa::TfrmMovimentoCreditoCliente>>(donoDe(c));
        t->Form().FIdCliente = c.argumentos.valores.value(0).toInt();
        t->Form().FTipoMovimento = c.argumentos.valores.value(1).toString().toUpper();
        return t;
    });
}

namespace {

// A screen request taken from the command line and held until a user has logged in. An empty
// classe means there is no request.
struct TTelaInicial {
    QString classe;
    QVariantList valores;
};

// One record shared by DefineTelaInicial, which writes it, and AbreTelaInicial, which takes it
// out. As a local static it exists from the first use on, whichever of the two comes first.
TTelaInicial& telaInicial() {
    static TTelaInicial t;
    return t;
}

// The screens that may be named, with the flag of the login record their caller checks.
bool* direitoTelaInicial(const QString& classe) {
    // Static because its address is returned and must stay valid after the call. It must also stay
    // true, so nobody may write through the returned pointer. Returning a pointer keeps two cases
    // apart: nullptr means the class may not be named at all, and a pointer to false means this
    // user lacks the right.
    static bool livre = true;
    if (classe == QLatin1String("TfrmVendaFiadoCrediario") || classe == QLatin1String("TfrmClienteCrediario"))
        return &livre;  // they write nothing themselves
    if (classe == QLatin1String("TfrmConsultaCstCClassTrib")) return &livre;  // a lookup; it writes only the table
    if (classe == QLatin1String("TfrmMovimentoCreditoCliente")) return &DadosSessao().bAcessoClientes;
    // Product screens, including the tax code and image tools, depend on the product right. A
    // class has to be listed here as well as registered before the command line can open it.
    if (classe == QLatin1String("TfrmDetalheProduto") || classe == QLatin1String("TfrmConsProduto") ||
        classe == QLatin1String("TfrmVerificarNCM") || classe == QLatin1String("TfrmAtualizadorImposto") ||
        classe == QLatin1String("TfrmProdutoEdicaoImagem") ||
        classe == QLatin1String("TfrmCadastroEtapa") ||
        classe == QLatin1String("TfrmDetalheOpcional"))
        return &DadosSessao().bAcessoProdutos;
    if (classe == QLatin1String("TfrmRelatorioVendas")) return &DadosSessao().bAcessoAbaRelatorios;
    // Stock screens ask for the right to change stock, and that includes the two that list or
    // report.
    if (classe == QLatin1String("TfrmMovimentoEstoque") || classe == QLatin1String("TfrmLancamentoCompras") ||
        classe == QLatin1String("TfrmHistoricoEntradas") || classe == QLatin1String("TfrmRelatorioEstoque"))
        return &DadosSessao().bAlteracaoEstoque;
    if (classe == QLatin1String("TfrmVendaBalcao") || classe == QLatin1String("TfrmVendaBalcaoTouch"))
        return &DadosSessao().bAcessoVendaBalcao;
    if (classe == QLatin1String("TfrmTodosCanaisVenda")) return &livre;  // each channel checks its own right
    if (classe == QLatin1String("TfrmPDVNovo")) return &DadosSessao().bAcessoVendaPDV;
    if (classe == QLatin1String("TfrmDetalheCliente")) return &DadosSessao().bAcessoClientes;
    if (classe == QLatin1String("TfrmDetalheClienteRapido")) return &DadosSessao().bAcessoVendaDelivery;
    // Finance screens share the right that also governs the financial panel of the main window.
    if (classe == QLatin1String("TfrmControleContasPagar") || classe == QLatin1String("TfrmConsultaPlanoContas") ||
        classe == QLatin1String("TfrmControleContasReceberFiado") || classe == QLatin1String("TfrmRelatorioDRE") ||
        classe == QLatin1String("TfrmFluxoCaixa") || classe == QLatin1String("TfrmPrevisaoCredito") ||
        classe == QLatin1String("TfrmGraficoDespesas") || classe == QLatin1String("TfrmGraficoComparativo"))
        return &DadosSessao().bAcessoCPagarCReceber;
    // These two are finance screens by content but follow the reports right, so they are kept
    // apart from the group above.
    if (classe == QLatin1String("TfrmBalancoResumido") || classe == QLatin1String("TfrmRelatorioMovimentoContaCliente"))
        return &DadosSessao().bAcessoAbaRelatorios;
    if (classe == QLatin1String("TfrmCaixaLancaMovimento")) return &DadosSessao().bAcessoMovCaixa;
    if (classe == QLatin1String("TfrmProdutoTouch")) return &DadosSessao().bAcessoVendaMesa;  // writes nothing itself
    if (classe == QLatin1String("TfrmControleMesaFechamento")) return &DadosSessao().bAcessoVendaMesa;
    if (classe == QLatin1String("TfrmControleMesa")) return &DadosSessao().bAcessoVendaMesa;  // checks its mode itself
    // The PDV's return, which a supervisor authorises.
    if (classe == QLatin1String("TfrmControleDevolucaoConsultaVenda")) return &DadosSessao().bAcessoVendaPDV;
    // The board, the payment screen and the closing screen ask for the delivery right, as does the
    // order detail tested next.
    if (classe == QLatin1String("TfrmControleDeliveryNovo") || classe == QLatin1String("TfrmControleDeliveryFechamento") ||
        classe == QLatin1String("TfrmControleDeliveryFinaliza"))
        return &DadosSessao().bAcessoVendaDelivery;
    if (classe == QLatin1String("TfrmControleDeliveryDetalheVenda")) return &DadosSessao().bAcessoVendaDelivery;
    // Any class not listed ends here. "TfrmConfiguracao", for example, cannot be opened from the
    // command line by any user, whatever their rights.
    return nullptr;
}

}  // namespace

void DefineTelaInicial(const QStringList& argumentos) {
    const qsizetype i = argumentos.indexOf(QStringLiteral("--tela"));
    // Without "--tela", or with nothing after it, the stored request stays as it was.
    if (i < 0 || i + 1 >= argumentos.size()) return;
    TTelaInicial& t = telaInicial();
    // Taken without a check. A wrong name, or another option standing in this place, is turned
    // away later, when direitoTelaInicial does not know it.
    t.classe = argumentos[i + 1];
    t.valores.clear();
    // Collects the words up to the next one starting with "--". From "--tela TfrmDetalheProduto 42
    // --x" come the class TfrmDetalheProduto and the values {"42"}. The values stay text and the
    // factory converts them, here to id 42. A negative number such as "-1" has a single dash and
    // is kept.
    for (qsizetype k = i + 2; k < argumentos.size() && !argumentos[k].startsWith(QLatin1String("--")); ++k)
        t.valores << argumentos[k];
}

void AbreTelaInicial(QWidget* dono) {
    // Takes the request and leaves an empty one behind, so it is served at most once. This happens
    // before the tests below: a call made while no user is logged in uses the request up, so call
    // this after the login.
    TTelaInicial t = std::exchange(telaInicial(), {});
    if (t.classe.isEmpty() || DadosSessao().iUsuario <= 0) return;
    bool* direito = direitoTelaInicial(t.classe);
    // Unknown classes are dropped without a message.
    if (!direito) return;
    // A refusal leaves by exception, so the screen below is not opened for a user without the
    // right.
    TServicosMenu::VerificaPermissaoAcesso(*direito);
    // Goes through the hook that RegistraTelasShell installs, so that function must have run by
    // now. If the class has no factory, the hook shows the notice.
    ui::AbreTela(t.classe, dono, t.valores);
}

namespace {

// An editor opened with the id of its row (0 or none: a new one).
template <class F>
void registraEditor(const QString& classe) {
    // F needs a constructor taking the parent widget and the id. The type is fixed inside the
    // lambda, so the registry needs nothing but the class name to build the right editor.
    TTelasMenu::Registra(classe, [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        const int id = c.argumentos.valores.isEmpty() ? 0 : c.argumentos.valores.first().toInt();
        return std::make_unique<TTelaDialogo<F>>(donoDe(c), id);
    });
}

// A list of the ribbon on the registrations' list screen, whose "Novo" and "Abrir" open the
// editor registered under that name.
int abreListaComEditor(QWidget* dono, const ui::TConsultaTabelaUnica* lista, const QString& nome,
                       const QString& titulo, const QString& editor) {
    // The list screen cannot be built without its query, so a command that carries none ends with
    // result 0 and shows nothing.
    if (!lista) return 0;
    registry::TfrmConsCadastro f(dono, *lista, nome, titulo);
    // Captures the list form by reference, which holds because exec() below keeps this function,
    // and with it the form, alive while the callback can run. The id becomes the first value, the
    // one registraEditor reads, and the list is the owner of the editor.
    f.AbreDetalhe = [&f, editor](int id) { ui::AbreTela(editor, &f, {id}); };
    return f.exec();
}

}  // namespace

// Must run before the first command or ui::AbreTela call, since both look screens up by the names
// stored here. Besides the factories it sets several static hooks of other areas, such as the
// embedded delivery board, the quick customer registration and the delivery report print.
void RegistraTelasShell() {
    TTelasMenu::Registra(QStringLiteral("TfrmSenhaTecnico"), [](const TContextoTela&) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaSenhaTecnico>();
    });
    // Lets code in the other areas open a screen by class name without including its header. No
    // command guard runs on this path, so any access check has to come from the caller or from the
    // screen itself.
    ui::SetAbreTela([](const QString& classe, QWidget* dono, const QVariantList& valores,
                       const std::optional<ui::TConsultaTabelaUnica>& lista) {
        if (!TTelasMenu::Disponivel(classe)) {
            Dialog::Sistema::TDialog::Information(QString::fromUtf8(TituloTelaIndisponivel),
                                                  QString::fromUtf8(TextoTelaIndisponivel));
            return;
        }
        TArgumentosTela args;
        args.valores = valores;
        args.lista = lista;
        // The modal result is dropped, because the hook reports nothing back. The screen is freed
        // at the end of this statement, after it has closed.
        if (std::unique_ptr<ITelaMenu> tela = TTelasMenu::Cria(classe, dono, args)) tela->ShowModal();
    });
    ui::InstalaFormJustificativa();
    RegistraTelasImpressao();
    RegistraTelasMesas();
    // The board checks the delivery right and the open cash shift itself when it is made.
    TTelasMenu::Registra(QStringLiteral("TfrmControleDeliveryNovo"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDelivery>(std::make_unique<delivery::TfrmControleDeliveryNovo>(qobject_cast<QWidget*>(c.dono)));
    });
    // For a board shown inside another window instead of modally. It is created with new and
    // handed over as a plain pointer, and nothing here keeps track of it. The argument values are
    // ignored.
    vendas::TTelasVenda::DefineTelaEmbutida(QStringLiteral("TfrmControleDeliveryNovo"), [](QWidget* dono, const QVariantList&) {
        return static_cast<QDialog*>(new delivery::TfrmControleDeliveryNovo(dono));
    });
    RegistraTelasIntegracao();
    RegistraTelasCrediario();
    RegistraTelasVenda();
    RegistraTelasNFe();
    RegistraTelasConfiguracao();
    RegistraTelasSuporte();
    // Adapter between the registration area, which offers a name and an opening function, and the
    // registry, which wants a factory. The function is copied into the factory, so it may be a
    // temporary of the caller.
    const auto registraCadastro = [](const QString& classe, TTelaCadastro::TAbre abre) {
        TTelasMenu::Registra(classe, [abre](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
            return std::make_unique<TTelaCadastro>(abre, qobject_cast<QWidget*>(c.dono), c.argumentos.lista);
        });
    };
    // The three calls hand the adapter over, and each area calls it back once for every screen it
    // offers.
    registry::RegistraTelasCadastro(registraCadastro);
    registry::RegistraTelasCatalogo(registraCadastro);
    registry::RegistraTelasComposicao(registraCadastro);
    // The same kind of adapter for stock screens, which take the command's argument values where
    // the registration screens take its list.
    registry::RegistraTelasEstoque([](const QString& classe, registry::TAbreTelaEstoque abre) {
        TTelasMenu::Registra(classe, [abre](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
            return std::make_unique<TTelaEstoque>(abre, donoDe(c), c.argumentos.valores);
        });
    });
    // Opened with a product id as first value, or with none for a new row. The other editors
    // registered this way further down follow the same rule.
    registraEditor<registry::TfrmDetalheProduto>(QStringLiteral("TfrmDetalheProduto"));
    registraEditor<registry::TfrmProdutoDuplicar>(QStringLiteral("TfrmProdutoDuplicar"));
    TTelasMenu::Registra(QStringLiteral("TfrmProdutoReajustePreco"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<registry::TfrmProdutoReajustePreco>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmProdutoEdicaoEmLote"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<registry::TfrmProdutoEdicaoEmLote>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmVerificarNCM"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<registry::TfrmVerificarNCM>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmAtualizadorImposto"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<registry::TfrmAtualizadorImposto>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmProdutoEdicaoImagem"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<registry::TfrmProdutoEdicaoImagem>>(donoDe(c));
    });
    // Gives the product's fiscal tab its class picker. The tax code is set before the dialog runs,
    // and a cancel returns nullopt, which the tab can tell apart from a chosen record.
    registry::TAbaFiscalProduto::DialogoClasse() = [](QWidget* dono, const QString& cst) -> std::optional<QVariantMap> {
        TfrmConsultaCstCClassTrib f(dono);
        f.FCST = cst;
        if (f.exec() != QDialog::Accepted) return std::nullopt;
        return f.RegistroSelecionado();
    };
    registraEditor<registry::TfrmDetalheCategoria>(QStringLiteral("TfrmDetalheCategoria"));
    registraEditor<registry::TfrmDetalheUnidade>(QStringLiteral("TfrmDetalheUnidade"));
    registraEditor<registry::TfrmDetalheComposicao>(QStringLiteral("TfrmDetalheComposicao"));
    registraEditor<registry::TfrmDetalheOpcional>(QStringLiteral("TfrmDetalheOpcional"));
    registraEditor<registry::TfrmCadastroEtapa>(QStringLiteral("TfrmCadastroEtapa"));
    registraEditor<registry::TfrmDetalheBairro>(QStringLiteral("TfrmDetalheBairro"));
    registraEditor<registry::TfrmDetalheCliente>(QStringLiteral("TfrmDetalheCliente"));
    // The supplier editor the payables, cash movements and stock entries open for a new one.
    registraEditor<registry::TfrmDetalheFornecedor>(QStringLiteral("TfrmDetalheFornecedor"));
    // Finance: payables, chart of accounts, bank accounts, cash withdrawals and supplies.
    TTelasMenu::Registra(QStringLiteral("TfrmCaixaLancaMovimento"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        // The movement type is the first value, passed on as text; without one the form receives
        // an empty string.
        return std::make_unique<TTelaDialogo<caixa::TfrmCaixaLancaMovimento>>(donoDe(c),
                                                                              c.argumentos.valores.value(0).toString());
    });
    TTelasMenu::Registra(QStringLiteral("TfrmControleContasPagar"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        auto t = std::make_unique<TTelaDialogo<caixa::TfrmControleContasPagar>>(donoDe(c));
        // The first value picks the filter by exact lower-case text: "vencidas" sets fVencidas and
        // "hoje" sets fVencendoHoje. Any other text, or none, leaves both false. The two can never
        // be true together.
        t->Form().fVencidas = c.argumentos.valores.value(0).toString() == QLatin1String("vencidas");
        t->Form().fVencendoHoje = c.argumentos.valores.value(0).toString() == QLatin1String("hoje");
        return t;
    });
    TTelasMenu::Registra(QStringLiteral("TfrmConsultaPlanoContas"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<caixa::TfrmConsultaPlanoContas>>(donoDe(c));
    });
    // Receivables, statements, forecasts and the finance charts, all modal and read-only but the first.
    TTelasMenu::Registra(QStringLiteral("TfrmControleContasReceberFiado"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<caixa::TfrmControleContasReceberFiado>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmRelatorioDRE"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<caixa::TfrmRelatorioDRE>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmFluxoCaixa"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<caixa::TfrmFluxoCaixa>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmPrevisaoCredito"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<caixa::TfrmPrevisaoCredito>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmBalancoResumido"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<caixa::TfrmBalancoResumido>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmGraficoDespesas"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<caixa::TfrmGraficoDespesas>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmGraficoComparativo"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<caixa::TfrmGraficoComparativo>>(donoDe(c));
    });
    // The report type the ribbon button presets.
    TTelasMenu::Registra(QStringLiteral("TfrmRelatorioMovimentoContaCliente"),
                         [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
                             auto t = std::make_unique<TTelaDialogo<caixa::TfrmRelatorioMovimentoContaCliente>>(donoDe(c));
                             // Read from the named fields and not from the values. The factory
                             // copies it by hand because TTelaDialogo does not override
                             // DefineCampo, whose base version does nothing. A missing field gives
                             // 0.
                             t->Form().FTipoRelatorio = c.argumentos.campos.value(QStringLiteral("FTipoRelatorio")).toInt();
                             return t;
                         });
    // This name and the next one are the targets of the two lists below. A change here without the
    // same change there would make "Novo" and "Abrir" end in the notice that the screen is
    // unavailable.
    registraEditor<caixa::TfrmDetalheConta>(QStringLiteral("TfrmDetalheConta"));
    registraEditor<caixa::TfrmDetalheContaCorrente>(QStringLiteral("TfrmDetalheContaCorrente"));
    registraCadastro(QStringLiteral("TfrmConsContaCorrente"), [](QWidget* dono, const ui::TConsultaTabelaUnica* a) {
        // From the list the path goes through ui::AbreTela back into the registry, finds the
        // editor by this name and opens it over the list.
        return abreListaComEditor(dono, a, QStringLiteral("frmConsContaCorrente"), QStringLiteral("Conta Corrente"),
                                  QStringLiteral("TfrmDetalheContaCorrente"));
    });
    registraCadastro(QStringLiteral("TfrmConsConta"), [](QWidget* dono, const ui::TConsultaTabelaUnica* a) {
        // The chart of accounts works like the bank accounts above, with its own window name,
        // title and editor.
        return abreListaComEditor(dono, a, QStringLiteral("frmConsConta"), QStringLiteral("Plano de Contas"),
                                  QStringLiteral("TfrmDetalheConta"));
    });
    // The phone and the name typed in the caller's search.
    TTelasMenu::Registra(QStringLiteral("TfrmDetalheClienteRapido"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        auto t = std::make_unique<TTelaDialogo<delivery::TfrmDetalheClienteRapido>>(donoDe(c));
        // The order is phone first, then name. Values the caller leaves out arrive as empty
        // strings.
        t->Form().FTelefone = c.argumentos.valores.value(0).toString();
        t->Form().FNome = c.argumentos.valores.value(1).toString();
        return t;
    });
    // The order (0 new), the customer, the channel, view only, a delivery, the board's operation.
    TTelasMenu::Registra(QStringLiteral("TfrmControleDeliveryDetalheVenda"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        const QVariantList& v = c.argumentos.valores;
        // Four of the six values go to the constructor and the last two are set on the finished
        // form. The values {120, 7} open order 120 for customer 7 with an empty channel and view
        // only off.
        auto t = std::make_unique<TTelaDialogo<delivery::TfrmControleDeliveryDetalheVenda>>(
            donoDe(c), v.value(0).toInt(), v.value(1).toInt(), v.value(2).toString(), v.value(3).toBool());
        // The default of true applies only when the value is absent, so an order is a delivery
        // unless the caller passes false.
        t->Form().fEntrega = v.value(4, true).toBool();
        // The operation travels as an integer inside the value list, so it is compared with the
        // number of the enum member and callers must pass that same number.
        t->Form().fInsercao = v.value(5).toInt() == static_cast<int>(delivery::TOperacao::opInsert);
        return t;
    });
    TTelasMenu::Registra(QStringLiteral("TfrmPedidoEmAberto"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<delivery::TfrmPedidoEmAberto>>(donoDe(c));
    });
    TTelasMenu::Registra(QStringLiteral("TfrmConsultaTaxaDistancia"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<delivery::TfrmConsultaTaxaDistancia>>(donoDe(c));
    });
    // Which of name, phone and CPF are required.
    TTelasMenu::Registra(QStringLiteral("TfrmCadastroRapido"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        auto t = std::make_unique<TTelaDialogo<delivery::TfrmCadastroRapido>>(donoDe(c));
        // A flag the caller leaves out is false, so that field becomes optional.
        t->Form().fRequiredNome = c.argumentos.valores.value(0).toBool();
        t->Form().fRequiredFone = c.argumentos.valores.value(1).toBool();
        t->Form().fRequiredCpf = c.argumentos.valores.value(2).toBool();
        return t;
    });
    // The sale screens' quick registration: name and phone required, no CPF.
    vendas::TTelasVenda::DefineCadastroRapido([]() -> std::optional<vendas::TTelasVenda::TClienteRapido> {
        delivery::TfrmCadastroRapido f(nullptr);
        f.fRequiredNome = true;
        f.fRequiredFone = true;
        // The field is switched off as well as not required, so no CPF can be typed from the sale
        // screens.
        f.edCpf->setEnabled(false);
        if (f.exec() != QDialog::Accepted) return std::nullopt;
        // The trimmed name and the customer id go back together; a cancelled dialog has already
        // returned nullopt, so the sale can tell that no customer was chosen.
        return vendas::TTelasVenda::TClienteRapido{f.edNome->text().trimmed(), f.fIdCliente};
    });
    // The board's: name and CPF required, phone optional (a CPF already registered gives that
    // customer back).
    mesas::TTelasControleMesa::CadastroCliente() = [](QWidget* dono) -> std::optional<int> {
        delivery::TfrmCadastroRapido f(dono);
        f.fRequiredNome = true;
        f.fRequiredCpf = true;
        // Accepting is not enough: without a positive id there is no customer to link, so the
        // board gets nullopt, just as on cancel.
        if (f.exec() != QDialog::Accepted || f.fIdCliente <= 0) return std::nullopt;
        return f.fIdCliente;
    };
    // The delivery payment screen in entry mode: the order, and whether the entry screen was
    // inserting (kitchen copies allowed).
    TTelasMenu::Registra(QStringLiteral("TfrmControleDeliveryFechamento"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        auto t = std::make_unique<TTelaDialogo<delivery::TfrmControleDeliveryFechamento>>(
            donoDe(c), c.argumentos.valores.value(0).toInt(), false);
        // Set on the form's sale data after construction. A caller that passes no second value
        // gets false, which is the mode without the kitchen copies.
        t->Form().cdsVenda.FIsTelaEmModoInsert = c.argumentos.valores.value(1).toBool();
        return t;
    });
    TTelasMenu::Registra(QStringLiteral("TfrmDetalhamentoMotoboy"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaDialogo<delivery::TfrmDetalhamentoMotoboy>>(donoDe(c));
    });
    // The report copies of a delivery order for the board, the dispatch and the marketplace prints.
    TImpressaoBalcao::ImprimirRelatorioDelivery = [](int venda, bool entregador, bool viaCaixa, bool cozinha) {
        // The printing code reaches the delivery reports through this slot. The three flags have
        // the same type, so a changed order would still compile and print the wrong copies; keep
        // courier, cashier copy and kitchen in this order on both sides.
        delivery::TRelatoriosDelivery::ImprimirRelatorio(venda, entregador, viaCaixa, cozinha);
    };
    TTelasMenu::Registra(QStringLiteral("TfrmControleDeliveryFinaliza"), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        // The order id is the first value; without one the screen is built with id 0.
        return std::make_unique<TTelaDialogo<delivery::TfrmControleDeliveryFinaliza>>(donoDe(c),
                                                                                       c.argumentos.valores.value(0).toInt());
    });
}

// Read from the session at each call, the same company id that the payment conditions list falls
// back on.
int TGuardasMenu::IdEmpresa() { return DadosSessao().iEmp; }

}  // namespace zunfo::app
