/*
 * Fills the shift printouts, routes prepared reports and opens the cash drawer.
 * PreparaImpressaoCaixa loads a template, sets its variables and prepares it, and the caller then
 * hands the report to EnviaRelatorio, which uses the installed output function or else prints
 * directly. That function is process-wide state, so it has to be installed before the first report
 * that should reach a preview. The printer path comes from the station's settings, and the session
 * remembers whether the user was already told that it is missing.
 */
#include "cash/uImpressaoCaixa.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "printing/uZORePosPrinter.h"
#include "core/uImpressorasLog.h"
#include "platform/report/uRelatorio.h"

// The templates of the shift printouts, built in (a static library's resources are registered
// by hand).
static void iniciaRecursos() {
    // A static local's initializer runs a single time, so calling this before each template load
    // costs nothing after the first.
    static const bool feito = [] {
        Q_INIT_RESOURCE(relatorios_caixa);
        return true;
    }();
    (void)feito;
}

namespace zunfo::caixa {

namespace {

// Held inside a function so that it is constructed on first use, whatever order the program's
// static objects start in.
TSaidaRelatorio& saida() {
    static TSaidaRelatorio s;
    return s;
}

}  // namespace

void CarregaRelatorioCaixa(Relatorio::TRelatorio& r, const QString& aNome) {
    iniciaRecursos();
    r.Carregar(aNome);
}

void PreparaImpressaoCaixa(Relatorio::TRelatorio& r, const TImpressaoCaixa& d) {
    CarregaRelatorioCaixa(r, QStringLiteral("repCaixaAberturaFechamento.xml"));
    const auto valor = [](double v) { return TextoValorFechamento(v); };
    r.SetVariavel(QStringLiteral("sTituloRep"), d.Titulo);
    r.SetVariavel(QStringLiteral("sUsuario"), d.Usuario);
    r.SetVariavel(QStringLiteral("sDataHora"), d.DataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    r.SetVariavel(QStringLiteral("sObservacoes"), d.Observacoes);
    r.SetVariavel(QStringLiteral("sValorDinheiro"), valor(d.Valores.Dinheiro));
    r.SetVariavel(QStringLiteral("sValorCartao"), valor(d.Valores.CartaoCredito));
    r.SetVariavel(QStringLiteral("sValorCartaoDebito"), valor(d.Valores.CartaoDebito));
    r.SetVariavel(QStringLiteral("sValorCheque"), valor(d.Valores.Cheque));
    r.SetVariavel(QStringLiteral("sValorPix"), valor(d.Valores.Pix));
    r.SetVariavel(QStringLiteral("sValorOutros"), valor(d.Valores.Outros));
    r.SetVariavel(QStringLiteral("sHoraabertura"), d.HoraAbertura.toString(QStringLiteral("hh:mm")));
    r.SetVariavel(QStringLiteral("sDataabertura"), d.DataAbertura.toString(QStringLiteral("dd/MM/yyyy")));
    r.SetVariavel(QStringLiteral("sTerminal"), d.Terminal);
    r.Preparar();
}

void SetSaidaRelatorio(TSaidaRelatorio s) { saida() = std::move(s); }
bool IsSaidaRelatorioInstalada() { return static_cast<bool>(saida()); }

void EnviaRelatorio(const Relatorio::TRelatorio& r, bool aPreview, const QString& aImpressora) {
    if (saida()) {
        // An installed output receives both kinds of request and has to look at aPreview itself;
        // without one, aPreview has no effect and the report is printed.
        saida()(r, aPreview, aImpressora);
        return;
    }
    r.Imprimir(aImpressora);
}

void AbrirGaveta(bool aAbortarAErro) {
    TZORePosPrinter impressora;
    AbrirGaveta(aAbortarAErro, impressora);
}

void AbrirGaveta(bool aAbortarAErro, TZORePosPrinter& impressora) {
    try {
        if (impressora.Ativo()) impressora.Desativar();
        const QString cfg = TServicosMenu::ArquivoCFG();
        const int modelo = LerIntegerXML(QStringLiteral("CBMODELOIMPGAVETA"), cfg);
        // The configured number is forced into the enum's range before the cast: with N models, -1
        // becomes 0 and N becomes N - 1.
        impressora.SetModelo(static_cast<TZORePosPrinterModelo>(qBound(0, modelo, kZORePosPrinterModelos - 1)));
        impressora.SetPorta(LerStringXML(QStringLiteral("CBPORTAIMPGAVETA"), cfg));
        impressora.Ativar();
        impressora.AbrirGaveta(1);
        impressora.Desativar();
    } catch (const Exception& e) {
        // The driver is deactivated before the dialog, so it isn't left active while the message
        // waits for the user.
        impressora.Desativar();
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"),
                                         QStringLiteral("Erro ao abrir a gaveta, verifique as configurações !\r\n") + e.message());
        if (aAbortarAErro) throw EAbort();
    }
}

QString CaminhoImpressoraCaixa() {
    return TdmImpressorasLog::doCapturaCaminhoImpressora(
        TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("0")));
}

QString CaminhoImpressoraCaixaAvisado() {
    const QString caminho = CaminhoImpressoraCaixa();
    Projeto& sessao = DadosSessao();
    // The path is returned even when empty, so the caller still has to test it. The flag is raised
    // before the dialog opens, which keeps a second call during the dialog quiet.
    if (caminho.isEmpty() && !sessao.bAvisouImpressoraCaixa) {
        sessao.bAvisouImpressoraCaixa = true;
        Dialog::Sistema::TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("O caminho da impressora do caixa não está definido !"));
    }
    return caminho;
}

}  // namespace zunfo::caixa
