/*
 * Decides which companion programs to start and keeps the watched ones running. Both entry points
 * walk the same table of programs, ask each entry's switch, look up the installed file and start
 * it through the injected services. The first pass follows the entry's start rule and window; the
 * later checks only replace what has stopped. Failures end up in the log and do not stop the walk
 * through the table.
 */
#include "app/uMonitoresMenu.h"

#include "core/Helper.Log.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uDmConexao.h"
#include "core/uPaths.h"
#include "core/uProgramasCompanheiros.h"
#include "core/uSessao.h"

namespace zunfo::app {
namespace {

using platform::TJanelaPrograma;
using P = TProgramasCompanheiros;

void registra(const QString& texto) { TMonitoresMenu::Registra(texto); }

}  // namespace

void TMonitoresMenu::Registra(const QString& texto) {
    // One file per day, for example monitores_20240305.txt.
    Helper::Log::THelperLog::doGravaLog(
        QStringLiteral("monitores_%1.txt").arg(Clock::Now().toString(QStringLiteral("yyyyMMdd"))), QStringLiteral("menu"),
        texto, true);
}

TMonitoresMenu::TServicos TMonitoresMenu::ServicosPadrao() {
    TServicos s;
    s.IsRodando = &P::IsProcessoRodando;
    s.Encerra = [](const QString& exe) {
        // Before the connection object exists nothing is ended, and the caller is not told.
        if (IsDmConexaoCriado()) dmConexao().doKillTask(exe);
    };
    s.Inicia = [](const QString& caminho, TJanelaPrograma janela, QString* erro) {
        return platform::ExecutaPrograma().Executa(caminho, janela, erro);
    };
    s.Caminho = &P::CaminhoPrograma;
    // Asked at each call: false until the data module exists, then the company's current value.
    s.IntegraErpOnline = [] { return IsDmCriado() && dm().FDadosEmpresa.IntegraErpOnline == 1; };
    return s;
}

TMonitoresMenu::TMonitoresMenu(TServicos servicos) : m_servicos(std::move(servicos)) {}

QList<TMonitoresMenu::TPrograma> TMonitoresMenu::Programas() const {
    const auto catraca = [] { return TConfigIni::LeBoolean(QStringLiteral("CATRACA"), QStringLiteral("ATIVA_CATRACA"), false); };
    // A copy of the function, so the entries that use it do not depend on this object.
    const auto erp = m_servicos.IntegraErpOnline;
    const auto mobile = [] { return DadosSessao().bImprimeMobile; };
    // The station that holds the shared SAT device serves the other stations' requests.
    const auto servidorSat = [] {
        return TConfigIni::LeBoolean(QStringLiteral("SAT"), QStringLiteral("SERVIDOR_APARELHO_COMPARTILHADO"), false);
    };
    // The switches are stored as functions and run only when an entry is looked at, so a changed
    // setting counts at the next check. An empty third field leaves the program unwatched, as with
    // the first two. Kelpra.exe has different switches for the first start and for the watch.
    return {
        {QStringLiteral("Varnek.exe"), &P::IsIntegracaoDeliveryAtiva, {}, TPartida::EncerraEInicia, TJanelaPrograma::Normal},
        {QStringLiteral("Torvask.exe"), catraca, {}, TPartida::SeParado, TJanelaPrograma::Normal},
        {QStringLiteral("Sorbit.exe"), &P::IsSorbitHabilitado, &P::IsSorbitHabilitado, TPartida::Inicia,
         TJanelaPrograma::Minimizada},
        {QStringLiteral("Pontrel.exe"), &P::IsMonitorCloudHabilitado, &P::IsMonitorCloudHabilitado,
         TPartida::EncerraEInicia, TJanelaPrograma::Minimizada},
        {QStringLiteral("Tuglan.exe"), &P::IsTuglanHabilitado, &P::IsTuglanHabilitado, TPartida::Inicia,
         TJanelaPrograma::Minimizada},
        {QStringLiteral("MonitorGlindo.exe"), erp, erp, TPartida::Inicia, TJanelaPrograma::Minimizada},
        {QStringLiteral("Kelpra.exe"), mobile, &P::IsMonitorAndroidHabilitado, TPartida::Inicia,
         TJanelaPrograma::Minimizada},
        {QStringLiteral("zunfo-sat-servidor"), servidorSat, servidorSat, TPartida::SeParado, TJanelaPrograma::Minimizada},
    };
}

QString TMonitoresMenu::instalado(const QString& exe) {
    const QString caminho = m_servicos.Caminho(exe);
    // Only the warning is limited to once per name; the path is looked up at every call, so a
    // program installed later is started by a following check.
    if (caminho.isEmpty() && !m_ausentesAvisados.contains(exe)) {
        m_ausentesAvisados.insert(exe);
        registra(exe + QStringLiteral(" está ligado nesta estação mas não está instalado em ") + Paths::ProgramFolder() +
                 QStringLiteral("; não foi iniciado."));
    }
    return caminho;
}

void TMonitoresMenu::inicia(const QString& exe, const QString& caminho, TJanelaPrograma janela) {
    QString erro;
    if (!m_servicos.Inicia(caminho, janela, &erro)) registra(QStringLiteral("Não foi possível iniciar ") + exe + QStringLiteral(": ") + erro);
}

void TMonitoresMenu::IniciaMonitores() {
    for (const TPrograma& p : Programas()) {
        if (!p.LigadoPartida()) continue;
        const QString caminho = instalado(p.Exe);
        if (caminho.isEmpty()) continue;
        if (p.Partida == TPartida::SeParado && m_servicos.IsRodando(p.Exe)) continue;
        // Reached only when an installed file was found, so a running copy is not ended with
        // nothing to take its place.
        if (p.Partida == TPartida::EncerraEInicia) m_servicos.Encerra(p.Exe);
        inicia(p.Exe, caminho, p.Janela);
    }
}

void TMonitoresMenu::VerificaMonitores() {
    for (const TPrograma& p : Programas()) {
        // The empty test must come first, because calling an empty std::function throws.
        // IniciaMonitores() makes no such test, so every entry needs its start switch.
        if (!p.LigadoVigia || !p.LigadoVigia() || m_servicos.IsRodando(p.Exe)) continue;
        const QString caminho = instalado(p.Exe);
        // Restarts come up minimized whatever window the entry names, so they do not cover the
        // user's work. A failed one is tried, and logged, again at the next check.
        if (!caminho.isEmpty()) inicia(p.Exe, caminho, TJanelaPrograma::Minimizada);
    }
}

}  // namespace zunfo::app
