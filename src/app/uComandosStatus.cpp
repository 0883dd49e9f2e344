/*
 * Handles the main window's commands that are not on the ribbon by looking a control name up in a
 * static table and giving the entry to the ribbon's executor, so guards and wait windows behave
 * alike in both places. A second table ties the companion programs to their menu items; they are
 * stopped and started through the service functions given at construction. Marketplace status is
 * asked from TIntegracaoMenu and sent on to the paint callback, while the small settings at the
 * end go straight to TConfigIni. An unknown item name raises an Exception, whereas a screen with
 * no registered factory ends in a notice to the user.
 */
#include "app/uComandosStatus.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uAssinaturaPrograma.h"
#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "core/uProgramasCompanheiros.h"
#include "core/uTrocaPrograma.h"
#include "core/uSessao.h"
#include "marketplace/uIntegracaoMenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zunfo::app {

using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;

namespace {

// Fills in what the entries below vary and leaves the other fields at their defaults. So acao
// stays AbreTela and aba stays empty, which makes Armazenado() true for these entries.
TComandoMenu comando(const char* controle, const char* handler, TAbertura abertura, const char* tela,
                     std::vector<TGuarda> guardas = {}, QVariantList valores = {}, QVariantMap campos = {}) {
    TComandoMenu c;
    c.controle = QString::fromUtf8(controle);
    c.handler = QString::fromUtf8(handler);
    c.abertura = abertura;
    c.tela = QString::fromUtf8(tela);
    c.guardas = std::move(guardas);
    c.argumentos.valores = std::move(valores);
    c.argumentos.campos = std::move(campos);
    // The wait text belongs to the Espera pattern; an entry opened with Direta keeps it empty.
    if (abertura == TAbertura::Espera) c.textoEspera = QString::fromUtf8(EsperaPadrao);
    return c;
}

// The two filter flags are opposites, so exactly one is true: hoje = true gives fVencendoHoje true
// and fVencidas false, and hoje = false the reverse.
QVariantMap contasPagar(bool hoje) {
    return {{QStringLiteral("fVerificaPermissao"), true},
            {QStringLiteral("fVencendoHoje"), hoje},
            {QStringLiteral("fVencidas"), !hoje}};
}

const QString kSucesso = QStringLiteral("MENSAGEM DO SISTEMA");

}  // namespace

const std::vector<TComandoMenu>& ComandosStatus() {
    using A = TAbertura;
    using G = TGuarda;
    // Built on the first call and constant afterwards, so the addresses ComandoStatus returns stay
    // valid until the program ends. The lookup key is the control name, not the handler: A1 and F1
    // share a handler but need an entry each.
    static const std::vector<TComandoMenu> t = {
        comando("lblUsuario", "lblUsuarioDblClick", A::Espera, "TfrmConfirmacaoSenha", {}, {QStringLiteral("0")},
                {{QStringLiteral("fTrocaUsuario"), true}}),
        comando("lblServidor", "lblServidorDblClick", A::Direta, "TfrmServidor", {G::Tecnico}),
        comando("lblIP", "actSQLExecute", A::Direta, "TfrmTeste", {G::Tecnico}),
        comando("imgTavlio", "imgTavlioClick", A::Direta, "TfrmSyncronizacaoRegistros"),
        comando("lbl4", "lbl4Click", A::Espera, "TfrmControleContasPagar", {}, {}, contasPagar(true)),
        comando("lbl14", "lbl14Click", A::Espera, "TfrmControleContasPagar", {}, {}, contasPagar(false)),
        // the on-credit sales under them: the receivables control, which asks for its right
        comando("lbl24", "lbl24Click", A::Espera, "TfrmControleContasReceberFiado"),
        comando("lbl34", "lbl34Click", A::Espera, "TfrmControleContasReceberFiado"),
        comando("T1", "T1Click", A::Direta, "TfrmTestarPing"),
        comando("N11", "N11Click", A::Direta, "TfrmGerenciamentoImpressoras", {G::Tecnico}),
        comando("pmFilaImpressao", "pmFilaImpressaoClick", A::Direta, "TfrmGerenciarImpressoesErro"),
        comando("S2", "S2Click", A::Direta, "TfrmRastreioVendas", {G::Tecnico}),
        comando("A1", "A1Click", A::Direta, "TfrmPausaProgramada"),
        comando("F1", "A1Click", A::Direta, "TfrmPausaProgramada"),
        comando("s1", "s1Click", A::Direta, "TfrmSyncronizacaoRegistros"),
    };
    return t;
}

const TComandoMenu* ComandoStatus(const QString& controle) {
    // "Abrir Configurações" is the ribbon's own command.
    if (controle == QLatin1String("a3")) return ComandoMenu(QStringLiteral("dxBarConfiguracao"));
    // The comparison is exact, including case: "s1" finds its entry, "S1" finds none. Names must
    // stay unique, as the first match wins.
    for (const TComandoMenu& c : ComandosStatus())
        if (c.controle == controle) return &c;
    return nullptr;
}

// The entries are filled by position, so they must follow the field order of TMonitorMenu. Item
// names keep the case of their controls, as in "a12" beside "A13". Varnek is the one entry with
// substitui false, so starting it skips the file swap.
const std::vector<TMonitorMenu>& MonitoresMenu() {
    static const std::vector<TMonitorMenu> m = {
        {QStringLiteral("Varnek"), QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Varnek.exe"), false,
         QStringLiteral("O Varnek foi iniciado !"), QStringLiteral("btnBaixarMonitor")},
        {QStringLiteral("Monitor Android"), QStringLiteral("A6"), QStringLiteral("A7"), QStringLiteral("Kelpra.exe"), true,
         QStringLiteral("O Monitor ANDROID foi iniciado !"), QStringLiteral("btnBaixarMonitorAndroid")},
        {QStringLiteral("Tuglan"), QStringLiteral("A8"), QStringLiteral("A9"), QStringLiteral("Tuglan.exe"), true,
         QStringLiteral("O Tuglan foi iniciado !"), QStringLiteral("btnBaixaMicroTerminal")},
        {QStringLiteral("Sorbit"), QStringLiteral("A10"), QStringLiteral("A11"), QStringLiteral("Sorbit.exe"), true,
         QStringLiteral("O Sorbit foi iniciado !"), QStringLiteral("btnBaixarSorbit")},
        {QStringLiteral("Monitor Pontrel"), QStringLiteral("a12"), QStringLiteral("A13"), QStringLiteral("Pontrel.exe"), true,
         QStringLiteral("O Monitor Pontrel foi iniciado !"), QStringLiteral("btnBaixarMonitorCloud")},
    };
    return m;
}

// The guards are kept by reference and the owner as a plain pointer, so both must outlive this
// object. An empty paint callback is accepted.
TComandosStatus::TComandosStatus(IGuardasComando& guardas, QObject* dono, TPinta pinta, TMonitoresMenu::TServicos servicos)
    : m_guardas(guardas), m_dono(dono), m_pinta(std::move(pinta)), m_servicos(std::move(servicos)) {}

int TComandosStatus::Executa(const QString& controle) {
    const TComandoMenu* c = ComandoStatus(controle);
    if (!c) throw Exception(QStringLiteral("Comando desconhecido: ") + controle);
    TExecutorComandos executor(m_guardas, m_dono);
    const int resultado = executor.Executa(*c);
    // Limited to this one control and to modal result 1. When no screen was shown the result is 0,
    // so a refusal by the technician guard does not lead to a restart.
    if (controle == QLatin1String("lblServidor") && resultado == 1) {
        TDialog::Show(TTipoMensagem::tmInformation, QStringLiteral("AVISO"), QStringLiteral("Sistema será reiniciado !"));
        // A failed restart is reported and the program goes on running; the caller gets the modal
        // result either way.
        if (!TProgramasCompanheiros::doReiniciaAplicacao())
            TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não foi possível reiniciar o sistema. Feche-o e abra-o novamente."));
    }
    return resultado;
}

void TComandosStatus::AbreAtualizacao(const QString& textoRotulo) {
    // A label holding nothing but spaces counts as empty, so clicking it does nothing.
    if (textoRotulo.trimmed().isEmpty()) return;
    const QString classe = QStringLiteral("TfrmAtualizacaoAutomatica");
    TArgumentosTela args{{}, {}, {}};
    // Created straight from the registry, outside the executor: no guard runs and no wait window
    // appears. A null result means the class has no factory.
    std::unique_ptr<ITelaMenu> tela = TTelasMenu::Cria(classe, nullptr, args);
    if (!tela) {
        TDialog::Information(QString::fromUtf8(TituloTelaIndisponivel), QString::fromUtf8(TextoTelaIndisponivel));
        return;
    }
    // The mode is set and the search pressed before ShowModal, because that call blocks until the
    // screen closes and anything placed after it would come too late.
    tela->DefineCampo(QStringLiteral("FAutomatica"), true);
    tela->Aciona(QStringLiteral("lblProcurarAtualizacao"));
    tela->ShowModal();
}

void TComandosStatus::IniciaMonitor(const QString& item) {
    const TMonitorMenu* m = nullptr;
    for (const TMonitorMenu& x : MonitoresMenu())
        if (x.abrir == item) m = &x;
    if (!m) throw Exception(QStringLiteral("Comando desconhecido: ") + item);
    if (m->substitui) {
        // Never run what the publisher did not sign; the current program stays.
        QString motivo;
        // A refused or failed swap is written to the monitors' log with its reason and does not
        // stop the method, which goes on to start the program already in place.
        const TTrocaPrograma::TResultado r = TTrocaPrograma::PoeNoLugar(m->exe, &motivo);
        if (r == TTrocaPrograma::TResultado::Recusado)
            TMonitoresMenu::Registra(QStringLiteral("Atualização de ") + m->exe + QStringLiteral(" recusada e apagada: ") + motivo);
        else if (r == TTrocaPrograma::TResultado::Falhou)
            TMonitoresMenu::Registra(QStringLiteral("Atualização de ") + m->exe + QStringLiteral(" não instalada: ") + motivo);
    }
    // The path the services know comes first; the program folder is the fallback when they return
    // an empty one. If neither leads to a file, the method ends without a message.
    QString programa = m_servicos.Caminho(m->exe);
    if (programa.isEmpty()) programa = Paths::InProgramFolder(m->exe);
    if (!QFileInfo(programa).isFile()) return;
    // Ended before the start so that a copy already running is replaced instead of getting a
    // second one beside it.
    m_servicos.Encerra(m->exe);
    QString erro;
    if (!m_servicos.Inicia(programa, platform::TJanelaPrograma::Minimizada, &erro)) {
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não foi possível iniciar ") + m->exe + QStringLiteral(": ") + erro);
        return;
    }
    TDialog::Success(kSucesso, m->textoIniciado);
}

void TComandosStatus::AtualizaMonitor(const QString& item) {
    const TMonitorMenu* m = nullptr;
    for (const TMonitorMenu& x : MonitoresMenu())
        if (x.atualizar == item) m = &x;
    if (!m) throw Exception(QStringLiteral("Comando desconhecido: ") + item);
    TArgumentosTela args{{-1}, {}, {}};
    std::unique_ptr<ITelaMenu> tela = TTelasMenu::Cria(QStringLiteral("TfrmConfiguracao"), m_dono, args);
    if (!tela) {
        TDialog::Information(QString::fromUtf8(TituloTelaIndisponivel), QString::fromUtf8(TextoTelaIndisponivel));
        return;
    }
    // ShowModal is not called: the screen is made for this one button and is freed when the method
    // returns.
    tela->Aciona(m->botaoDownload);
}

void TComandosStatus::AbreMonitorWhatsApp() {
    const QString pasta = Paths::InProgramFolder(QStringLiteral("bin"));
    const QString programa = pasta + QLatin1Char('/') + QString::fromLatin1(ProgramaWhatsApp);
    if (!QFileInfo(programa).isFile()) return;
    m_servicos.Encerra(QString::fromLatin1(ProgramaWhatsApp));
    QString erro;
    // Opens in a normal window, unlike the monitors above, which start minimized, and reports
    // failure but not success.
    if (!m_servicos.Inicia(programa, platform::TJanelaPrograma::Normal, &erro))
        TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não foi possível iniciar o monitor de WhatsApp: ") + erro);
}

void TComandosStatus::pinta(TLoja loja, bool aberta) const {
    // Calling an empty std::function throws std::bad_function_call, and the constructor's default
    // callback is empty, hence the test.
    if (m_pinta) m_pinta(loja, aberta);
}

void TComandosStatus::VerificaStatusLojaIfood() {
    // Without the integration, nothing is asked, painted or saved.
    if (!TIntegracaoMenu::IsIntegraComIfood()) return;
    const bool aberta = TIntegracaoMenu::IsIfoodDistribuidoAberto();
    pinta(TLoja::Ifood, aberta);
    // Saved after the query has answered, so a query that throws leaves the stored status as it
    // was. There is no catch here: errors reach the caller, unlike in the two checks below.
    TConfigIni::GravaBoolean(QStringLiteral("IFOOD"), QStringLiteral("STATUS_LOJA"), aberta);
}

void TComandosStatus::VerificaStatusLojaDeliveryMuch() {
    try {
        pinta(TLoja::DeliveryMuch, TIntegracaoMenu::IsDeliveryMuchAberto());
    } catch (const EAbort&) {
        // Catch clauses are tried in order, so the abort stands first and passes on without a
        // dialog. Any other Exception is shown, and when the query itself failed the paint step
        // was not reached.
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO AO VERIFICAR STATUS DELIVERY MUCH"), e.message());
    }
}

void TComandosStatus::AlteraStatusLojaDeliveryMuch(bool aberta) {
    // The callback holds this object's pointer, so the object must still exist whenever it runs.
    // It asks for the status again instead of painting the requested value.
    TIntegracaoMenu::doAlteraStatusLojaDeliveryMuch(aberta, [this] { VerificaStatusLojaDeliveryMuch(); });
}

void TComandosStatus::VerificaStatusLojaTavlio() {
    try {
        pinta(TLoja::Tavlio, TIntegracaoMenu::IsTavlioAberto());
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO AO VERIFICAR STATUS TAVLIO"), e.message());
    }
}

void TComandosStatus::AlteraStatusLojaTavlio(bool aberta) {
    try {
        TIntegracaoMenu::doAlteraStatusLojaTavlio(aberta);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // Also reached after an error was shown, so the paint follows what the marketplace reports and
    // not what was requested. An EAbort leaves before this line.
    VerificaStatusLojaTavlio();
}

QString TComandosStatus::TempoTotem() {
    return TConfigIni::LeString(QStringLiteral("BALCAO"), QStringLiteral("TEMPO_PREPARO"), QStringLiteral("0"));
}

void TComandosStatus::GravaTempoTotem(const QString& texto) {
    TConfigIni::GravaString(QStringLiteral("BALCAO"), QStringLiteral("TEMPO_PREPARO"), texto);
}

bool TComandosStatus::IsExibePainelFinanceiro() {
    // The right is tested first, so the setting is not read for a user without it. A station that
    // has no such setting shows the panel.
    return DadosSessao().bAcessoCPagarCReceber &&
           TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("EXIBE_PAINEL_FINANCEIRO"), true);
}

void TComandosStatus::GravaNaoExibirPainel(bool marcado) {
    // Ticking the box passes true and stores false, which makes IsExibePainelFinanceiro false from
    // then on.
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("EXIBE_PAINEL_FINANCEIRO"), !marcado);
}

}  // namespace zunfo::app
