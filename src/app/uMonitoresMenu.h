#pragma once
// The companion programs the main window starts 30 s after it shows (tmrMonitores, once) and
// restarts when they stop (tmrVerificacao, every 180 s): each with its switch, whether a
// running copy is ended first or left alone, its window and whether it is watched. A program
// that is switched on but not installed is reported once in Log/menu and never started.
#include "platform/uExecutaPrograma.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>

namespace zunfo::app {

class TMonitoresMenu {
public:
    // What reaches outside the program; ServicosPadrao() gives the system's.
    struct TServicos {
        std::function<bool(const QString& exe)> IsRodando;
        std::function<void(const QString& exe)> Encerra;  // every running copy
        std::function<bool(const QString& caminho, platform::TJanelaPrograma janela, QString* erro)> Inicia;
        std::function<QString(const QString& exe)> Caminho;  // installed file, empty when none
        std::function<bool()> IntegraErpOnline;              // the company's MonitorGlindo switch
    };
    static TServicos ServicosPadrao();

    enum class TPartida {
        EncerraEInicia,  // a running copy is ended first
        SeParado,        // only when it does not run
        Inicia,          // started without looking
    };
    struct TPrograma {
        QString Exe;
        std::function<bool()> LigadoPartida;   // switch for the first start
        std::function<bool()> LigadoVigia;     // switch for the watchdog; empty: not watched
        TPartida Partida;
        platform::TJanelaPrograma Janela;
    };
    // In the order they are started and watched.
    QList<TPrograma> Programas() const;

    explicit TMonitoresMenu(TServicos servicos = ServicosPadrao());

    // tmrMonitoresTimer's work.
    void IniciaMonitores();
    // tmrVerificacaoTimer's work.
    void VerificaMonitores();

    // A line of Log/menu's companion log.
    static void Registra(const QString& texto);

private:
    // The installed file, or empty after logging (once) that it is missing.
    QString instalado(const QString& exe);
    void inicia(const QString& exe, const QString& caminho, platform::TJanelaPrograma janela);

    TServicos m_servicos;
    QSet<QString> m_ausentesAvisados;
};

}  // namespace zunfo::app
