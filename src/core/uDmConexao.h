#pragma once
// TdmConexao: the one PostgreSQL connection of the user-interface thread, registered as the
// process's main connection. It opens the connection from Config.ini (the server dialog asks
// when the settings are missing), tells the user what to check when the server cannot be
// reached and ends every instance of the program, recovers a lost link, traces the SQL of
// every connection, runs update scripts, reaches the SAT station's Firebird database and
// holds the cipher of stored credentials.
//
// Lost link: a statement on the main connection that finds the link broken before it is sent
// reconnects (wait window with the attempt count, then the recovery notice once) and runs.
// A statement whose answer was lost may or may not have reached the server: it reconnects
// too, but the statement is reported, never run twice. A transaction that the loss undid is
// reported as well, so no half of it is written.
#include "core/uClientDataSet.h"
#include "core/uScriptSQL.h"
#include "core/uSqlTrace.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

namespace zunfo {

namespace platform {
struct TServicoBancoDados;
}

// What a connection error says, in the order the notices test it.
enum class TErroConexao {
    ecNaoConecta,     // the server refuses or the host is unknown ("CANNOT CONNECT", "UNKNOWN HOST")
    ecTempoEsgotado,  // no answer in time ("10060")
    ecIniciando,      // the server is starting ("IS STARTING")
    ecOutro,
};

// The answer of the lost-link event (the data-access layer's retry modes).
enum class TRetryMode { rmRaise, rmReconnect, rmReconnectExecute };

class TdmConexao {
public:
    // Shows the server dialog (TfrmServidor) and returns its modal result; mrOk (1) means the
    // settings were saved. The program block installs the form; tests script the answer.
    using TPerguntaServidor = std::function<int()>;
    static void SetPerguntaServidor(TPerguntaServidor pergunta);

    // DataModuleCreate: reads the download addresses, prepares the trace and, unless told
    // otherwise, opens the connection (AbrirConexao). Only one may exist at a time.
    explicit TdmConexao(bool abrir = true);
    ~TdmConexao();  // DataModuleDestroy: writes what the trace still holds
    TdmConexao(const TdmConexao&) = delete;
    TdmConexao& operator=(const TdmConexao&) = delete;

    // Opens (or reopens) the connection from the settings. Every failure is handled here: the
    // notice, then the end of every instance (zunfo::EAbort reaches the caller when the
    // process could not be ended), or, on a workstation whose server did not answer in time,
    // a return with the connection closed.
    void AbrirConexao();
    // Connects with the settings as they stand, without a question or notice (the trial start
    // of a freshly downloaded program). False, with the reason, when it cannot.
    bool TestaConexaoConfigurada(QString* erro);
    // The same connect with the dialog's values and a success or failure message; a failure
    // asks the program to end.
    void TestarConexao();

    // The cipher of stored credentials (THelperSystem::doCrypt): "C" enciphers, "D" deciphers.
    static QString Crypt(const QString& Action, const QString& Src);
    // "CONEXAO"/"SENHA" deciphered (the installation's default password is kept as it stands).
    static QString SenhaGravada();
    // The database login of the stations: "CONEXAO"/"USUARIO", UsuarioPadrao when unset. The
    // role owns the program's tables but is no superuser (see db/admin).
    static QString UsuarioConfigurado();
    static constexpr const char* UsuarioPadrao = "zunfo";

    // Ends every process whose executable name (or full name) is ExeFileName, ignoring case,
    // this one last; the result of the last termination (0 when none matched).
    int doKillTask(const QString& ExeFileName);
    // Starts the local database service; on failure the notice and the end of every instance.
    void doEscreveExecutaBat();
    // Shows the state of the database service; on failure the notice and the end.
    void doAbriServicoWindows();
    // Opens the link to the SAT station's database when it is not open; a failure only warns.
    void doConectarServidorSAT();
    // Points cdsCFG at CONF/CONFIGURACAO.XML when the folder CONF exists (not opened here).
    void AbreXMLCFG();

    // ---- events ----
    void conexaoAfterConnect();
    void conexaoConnectionLost(TRetryMode& RetryMode);
    // A statement of the script runner failed: missing relations are skipped, anything else
    // stops the script with the same message.
    void UniScriptError(const QString& E, const QString& SQL, TErrorAction& Action);
    void UniSQLMonitorSQL(const QString& Text, TTraceFlag Flag);

    // ---- parts ----
    QSqlDatabase conexao() const;
    QSqlDatabase ConexaoServidorSAT() const;
    TScriptSQL& UniScript() { return m_script; }
    TSqlTrace& Trace() { return m_trace; }
    TClientDataSet cdsCFG;
    QString cdsCFGFileName;

    bool FPossuiAtualizacao = false;
    int Reconectar() const { return FReconectar; }
    bool MensagemConexao() const { return FMensagemConexao; }

    // ---- rules, for the notices and tests ----
    static TErroConexao ClassificaErro(const QString& mensagem);
    // "LOCALHOST" (any case) or "127.0.0.1", trimmed.
    static bool IsServidorLocal(const QString& servidor);
    // The database server "CONEXAO"/"SERVIDOR" names is this computer: none (the local socket),
    // the loopback, this computer's name or one of its own addresses.
    static bool IsBancoNesteComputador();
    // The connect options: TLS as "CONEXAO"/"SSLMODE" asks (default "prefer", a value outside
    // libpq's list counts as "prefer") and "CONEXAO"/"TEMPO_LIMITE_CONEXAO" seconds to connect.
    static QString OpcoesConexao();
    // Renames <pasta>/postmaster.pid to postmaster_<hhmmss>.pid unless a live process holds
    // it. True when it was renamed.
    static bool RenomeiaPidAntigo(const QString& pasta);
    // The local database service as the settings describe it.
    static platform::TServicoBancoDados ServicoBancoDados();

    static constexpr const char* TituloInstrucoes = "OLÁ, LEIA AS INSTRUÇÕES ABAIXO !";
    static constexpr const char* TextoRecuperacao =
        "Detectamos que o Sistema se recuperou de uma queda de conexão com o Servidor.\r\n\r\nRecomendamos reiniciar o "
        "\"Sistema\" para atualizar o dados.\r\n\r\nSe o problema persistir sugerimos contactar um \"Técnico de Rede\" "
        "para verificar sua rede !";

private:
    class Observador;
    friend class Observador;

    QString servidorConfigurado() const;
    void conecta(const QString& servidor);
    void configuraTrace();
    void trataErro(const QString& servidor, const QString& mensagem);
    void reparaPidServidor();
    [[noreturn]] void encerraInstancias();
    // Reconnects after a lost link; false when every attempt failed.
    bool recupera();

    QString m_nome;
    int FReconectar = 1;
    bool FMensagemConexao = false;
    bool m_perdida = false;  // a recovery failed: the next statement tries again
    TSqlTrace m_trace;
    TScriptSQL m_script;
    std::unique_ptr<Observador> m_observador;
};

// The one connection module; raises zunfo::Exception when none exists.
TdmConexao& dmConexao();
bool IsDmConexaoCriado();

// Base addresses of the downloads from the update server ("GERAL"/"URL_BASE", "URL_IBPT"),
// read when the connection module is created; empty once it is gone.
QString UrlBase();
QString UrlIbpt();

}  // namespace zunfo
