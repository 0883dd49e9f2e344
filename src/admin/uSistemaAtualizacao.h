#pragma once
// TSistemaAtualizacao: the self-updater of one program kind. It downloads the manifest
// (VersaoServidor.ini) from the update host (Config.ini "GERAL"/"HOST_ATUALIZACAO"; empty: no
// update is ever looked for), compares every component it lists with what is installed, and
// reports, answers whether anything is pending, or downloads and installs every pending
// component and restarts the program.
//
// Nothing downloaded is used before its detached signature (the file's address + ".sig")
// verifies against the release key (TAssinaturaPrograma), and a package also before its
// SHA-256 is the one the signed manifest gives in its section ("SHA256"): any older signed
// release served in its place is refused. Files come only over verified HTTPS. A file that
// fails is deleted and the operation stops with its tagged error. An answer other than 200 is
// an error of that download. Nothing installed ever goes back to an older version (forcing
// installs the same one again). Program files are swapped only after the new one passed a
// trial start ("--verificar-instalacao") and answers "--version" with the manifest's version,
// by rename, so the file is always the old or the new program.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zunfo {

enum class TSistema { tsNone, tsZUNFO, tsMIRTEL, tsQOBRA, tsDAUVEXCFe, tsHomologacao };

// One version's statements of the database script: the marker's version and the lines after it.
struct TBlocoScript {
    QString Versao;
    QStringList Linhas;
};

class TSistemaAtualizacao {
public:
    using TEvLog = std::function<void(const QString& AValue)>;
    using TEvReport = std::function<void(const QString& AValue)>;
    // Runs the selected version blocks, in order, and records each one; AVersao is the
    // manifest's program version. Raises to stop the run.
    using TEvUpdateBD = std::function<void(const QList<TBlocoScript>& Blocos, const QString& AVersao)>;

    static std::unique_ptr<TSistemaAtualizacao> New(TSistema aSistema);
    explicit TSistemaAtualizacao(TSistema aSistema);

    // ---- configuration ----
    void SetEventoLog(TEvLog AEvento) { FEvLog = std::move(AEvento); }
    void SetEventoReport(TEvReport AEvento) { FEvReport = std::move(AEvento); }
    void SetEventoUpdateBD(TEvUpdateBD AEvento) { FEvUpdateBD = std::move(AEvento); }
    void SetForcarAtualizacaoGeral(bool Value) { FForcarAtualizacao = Value; }
    void SetVersaoBanco(const QString& Value) { FUltimaVersaoBanco = Value; }
    void SetSistema(TSistema Value) { FSistema = Value; }
    void SetUrlBase(const QString& Value) { FUrlBase = Value; }

    const QString& UrlBase() const { return FUrlBase; }
    const QString& UltimaVersaoBanco() const { return FUltimaVersaoBanco; }
    const QString& VersaoBanco() const { return FUltimaVersaoBanco; }
    bool PossuiAtualizacao() const { return FPossuiAtualizacao; }
    // Base name of the program's own file ("zunfo" for tsZUNFO; no ".exe" here).
    QString NomeExe() const;
    // "https://" + host + "/atualizacao/" + channel folder; empty for tsNone or without a host.
    QString UrlBaseSistema() const;

    // ---- main operations ----
    bool ExistemAtualizacoesPendentes(bool aBaixarIni);
    void RelatorioAtualizacaoPendente(bool aBaixarIni);
    // Downloads and installs every pending component; when all went well, records a normal
    // shutdown, waits 2000 ms and restarts the program. Returns whether the restart was asked.
    bool ExecutarAtualizacaoComIni(bool aBaixarIni);
    // Start-up half of the libraries: DLLs_temp/* into <program folder>/lib.
    void CopiarDLLsParaDestino();

    // Start-up check of a freshly installed program (called beside CopiarDLLsParaDestino):
    // counts the starts that did not reach the main window; at the second one the previous
    // program (_BKP) is put back. True when it was put back (the caller starts it and exits).
    bool VerificaInstalacaoConfirmada();
    // The main window is up: the new program is confirmed.
    static void ConfirmaInstalacao();

    // ---- building blocks ----
    void BaixarIniServidor();
    // The section's package (its URL and SHA256 in the manifest) into aDestino.
    void BaixarPacote(const QString& aSecao, const QString& aDestino);
    // The section's "SHA256" in lower-case hexadecimal; raises when it is missing or malformed.
    QByteArray ResumoManifesto(const QString& aSecao) const;
    void AnalisarScriptSQL();

    void AtualizarExecutavel();
    void AtualizarVarnek();
    void AtualizarSorbit();
    void AtualizarMonitorCloud();
    void AtualizarMonitorTerminal();
    void AtualizarSchemas();
    void AtualizarLayoutDANFE();
    void AtualizarComandaMobile();
    void AtualizarMonitorPreparo();
    void AtualizarImagens();
    void DescompactarDLLs();

    bool ExisteAtualizacaoExecutavel();
    bool ExisteAtualizacaoVarnek();
    bool ExisteAtualizacaoSorbit();
    bool ExisteAtualizacaoMonitorCloud();
    bool ExisteAtualizacaoMonitorTerminal();
    bool ExisteAtualizacaoSchemas();
    bool ExisteAtualizacaoLayoutDANFE();
    bool ExisteAtualizacaoComandaMobile();
    bool ExisteAtualizacaoMonitorPreparo();
    bool ExisteAtualizacaoImagens();
    bool ExisteAtualizacaoDLLs();
    // Whether the database script is pending (downloads and analyses it).
    bool ExisteAtualizacaoScript();

    QString LeStringIniLocal(const QString& ASecao, const QString& ACampo, const QString& APadrao) const;
    QString LeStringIniServidor(const QString& ASecao, const QString& ACampo, const QString& APadrao) const;
    void EscreveVersaoIniLocal(const QString& ASecao, const QString& AVersao);
    void EscreveValorConfigIni(const QString& ASecao, const QString& AChave, const QString& AValor);
    QString UrlDownload(const QString& aSecao) const;
    // The program folder followed by the section's DESTINO; a DESTINO that leaves the program
    // folder raises.
    QString PastaDestino(const QString& aSecao) const;
    bool PodeAtualizar(const QString& aSecao) const;
    bool ForcarAtualizacaoIndividual(const QString& aSecao) const;
    bool ForcarAtualizacaoGeral() const { return FForcarAtualizacao; }
    bool NaoExisteVersaoNoBanco() const;
    // The installed program's version ("--version", shortened as file versions are); empty
    // when the file is not in the program folder.
    QString VersaoExecutavel(const QString& Executavel) const;
    // Whether the server's version is newer, component by component (1.0.16.1 > 1.0.15.12).
    // Empty local: true; else empty online: false. A component that is not a number raises
    // EConvertError.
    static bool VersaoOnlineEhMaior(const QString& aLocal, const QString& aOnline);
    static QString LimparStrVersao(const QString& aVersao);
    // The program folder, with a trailing "/".
    static QString CaminhoRaiz();
    bool ExisteConexaoDeInternet() const;
    static int KillTask(const QString& ExeFileName);

    void EnviaLog(const QString& AValue) const;
    void EnviaReport(const QString& AValue) const;
    void EnviaUpdateBD(const QList<TBlocoScript>& AInstrucao, const QString& AVersao) const;

    const QStringList& ScriptCompleto() const { return FScriptCompleto; }
    const QStringList& ScriptAtualizacao() const { return FScriptAtualizacao; }
    const QList<TBlocoScript>& BlocosScript() const { return FBlocos; }

    // Whole transfer limit of one download (15000 ms).
    static inline int TempoDownloadMs = 15000;
    // Longest trial start of a new program (60000 ms).
    static inline int TempoVerificacaoMs = 60000;
    // The internet check; tests replace it (empty: the program's probe).
    static inline std::function<bool()> VerificaInternet;

    // A program the engine swaps and a package it extracts (the tables of the .cpp).
    struct TExecutavel {
        const char* secao;
        const char* nome;
        const char* instalador;
        bool monitor;
    };
    struct TPacote {
        const char* secao;
        const char* arquivo;
        const char* rotulo;
        const char* instalador;
    };

private:
    // Host set and internet reached ("Verificando Internet ...").
    bool podeConsultar() const;
    // The manifest downloaded when asked, and present.
    bool manifestoPronto(bool aBaixarIni);
    static const TExecutavel& executavel(const QString& secao);
    bool existeExecutavel(const TExecutavel& e);
    bool existePacote(const QString& secao, const QString& padrao);
    bool pendente(const QString& secao, const QString& local, const QString& servidor) const;
    void trocaExecutavel(const TExecutavel& e);
    void extraiPacote(const char* secao, const char* arquivo, const char* tag, bool cria, bool soSeExiste,
                      const QStringList& preserva = {});
    // aResumo null: the manifest itself, which only its signature vouches for.
    void baixaVerificado(const QString& aUrl, const QString& aDestino, const QByteArray& aResumo = QByteArray());
    static QByteArray resumoDe(const QString& arquivo);
    void reportaLinha(const QString& rotulo, const QString& local, const QString& servidor) const;
    void contaPendentes(const std::function<void(const QString& secao)>& cada);
    QString nomeArquivoExe(const TExecutavel& e) const;

    QString FUrlBase;
    TSistema FSistema;
    QString FNomeExe;
    QString FUltimaVersaoBanco;
    bool FForcarAtualizacao = false;
    TEvLog FEvLog;
    TEvReport FEvReport;
    TEvUpdateBD FEvUpdateBD;
    QStringList FScriptCompleto;
    QStringList FScriptAtualizacao;
    QList<TBlocoScript> FBlocos;
    bool FPossuiAtualizacao = false;
};

}  // namespace zunfo
