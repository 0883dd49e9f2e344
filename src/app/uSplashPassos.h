#pragma once
// The start-up steps the splash runs while it is shown: a loop of eleven passes (progress 10 to
// 110, 350 ms each) whose passes 20, 40, 50, 60, 70 and 80 purge the print logs, confirm the
// connection, offer the maintenance after a forced shutdown, check for updates and refresh the
// fiscal error and tax-classification tables. No widgets here: the splash form is the screen
// the steps write to, and every wait goes through the injectable clock.
#include <QString>
#include <QStringList>
#include <functional>

namespace zunfo::app {

// What the steps show: the status label (red once an error was shown, and for every text
// after it), the progress position and the explicit repaint.
class ISplashTela {
public:
    virtual ~ISplashTela() = default;
    virtual void SetStatus(const QString& texto, bool vermelho) = 0;
    virtual void SetProgresso(int posicao) = 0;
    virtual void Repinta() = 0;
};

class TSplashPassos {
public:
    // The work of the steps that reach outside the program (network, update server) or other
    // subsystems; ServicosPadrao() gives the real ones.
    struct TServicos {
        std::function<bool()> IsExisteConexaoInternet;
        std::function<bool()> ModoEscpos;  // the company prints through the print queue
        std::function<void()> AbrirConexao;
        std::function<void(const QString& sql)> ExecutaScript;  // the maintenance script runner
        // Step 60 with internet: the update engine's check; the answer for FPossuiAtualizacao.
        std::function<bool()> ExistemAtualizacoes;
        std::function<void()> CarregaErrosNFCe;
        std::function<bool()> PodeAtualizarCClassTrib;
        std::function<void()> AtualizaCClassTrib;
    };
    static TServicos ServicosPadrao();

    TSplashPassos(ISplashTela& tela, TServicos servicos);

    // FormActivate: runs every step. True when a step failed so that the program must end; the
    // end was then asked for (Aplicacao::SolicitaTermino).
    bool Executa();

    // ---- the splash's labels (FormCreate) ----
    static QString TextoEmpresa();
    static QString TextoSite();
    static QString TextoVersao();
    // The marketplace connectors enabled on this station, "* NAME" and a line break each.
    static QString TextoIntegracoes();

    // The eight busiest tables, in the order they are vacuumed and reindexed.
    static const QStringList TabelasManutencao;
    static constexpr int PausaPassoMs = 350;
    static constexpr int PausaErroMs = 150;

private:
    enum class TFimPasso { Pausa, SemPausa, Sai, Falha };

    void status(const QString& texto);
    void erro(const QString& texto);
    TFimPasso passo(int posicao);
    TFimPasso impressao();
    TFimPasso conexao();
    TFimPasso manutencao();
    TFimPasso atualizacao();
    TFimPasso tabelaErros();
    TFimPasso tabelaCClassTrib();

    ISplashTela& m_tela;
    TServicos m_servicos;
    bool m_vermelho = false;
    bool m_internet = false;
};

}  // namespace zunfo::app
