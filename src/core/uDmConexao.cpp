/*
 * Opens the main PostgreSQL connection from the stored settings and keeps it usable while the
 * program runs. The constructor installs a statement observer and then calls AbrirConexao, which
 * passes through conecta and configuraTrace; a failure leaves that path as plain text, is sorted
 * by ClassificaErro and ends in trataErro, where most branches close the program. Later losses are
 * noticed by the observer around a statement and repaired by recupera. These parts share
 * m_perdida, FReconectar and FMensagemConexao, so a change to how one of them is reset affects the
 * others. The remaining methods look after the local database service, the SAT station's Firebird
 * link and the settings file in CONF.
 */
#include "core/uDmConexao.h"

#include "core/uProgramasCompanheiros.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uAplicacao.h"
#include "core/uClock.h"
#include "core/uConexaoPg.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "core/ufrmAvisoSistema.h"
#include "platform/uProcessos.h"
#include "platform/uServicosSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QMutex>
#include <QNetworkInterface>
#include <QSqlDriver>
#include <QSqlError>

#include <algorithm>

#include <libpq-fe.h>
#include <poll.h>

namespace zunfo {
namespace {

using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;
using Helper::System::THelperSystem;
using ufrmAvisoSistema::TfrmAvisoSistema;
namespace Aviso = ufrmAvisoSistema;

const QString kConexao = QStringLiteral("CONEXAO");
const QString kGeral = QStringLiteral("GERAL");
const QString kSat = QStringLiteral("SAT");
// Qt connection name of the SAT link, kept apart from the main connection's name so the observer's
// recovery leaves it alone.
constexpr const char* kNomeSat = "zunfo_servidor_sat";
constexpr int kPausaReconexaoMs = 1000;

// Set at the end of a constructor's preparation and cleared by the destructor or by a failed
// opening, so dmConexao() throws outside that span.
TdmConexao* g_instancia = nullptr;
// Guards the two addresses below: the constructor fills them, the destructor clears them, and
// UrlBase and UrlIbpt copy them out while holding the lock.
QMutex g_urlMutex;
QString g_urlBase;
QString g_urlIbpt;
// May be empty. The methods that use it test it first, and with no function installed an opening
// that lacks a server cannot ask for one. It has to be installed before the constructor runs,
// because the constructor itself may open the connection.
TdmConexao::TPerguntaServidor g_perguntaServidor;

// The default host of the maker's update server; "GERAL"/"URL_BASE" and "URL_IBPT" replace it.
const QString kServidorAtualizacao = QStringLiteral("https://atualizacao.korvel.example/");

// Whether the server has ended the session, seen without sending anything: what it sent while
// the link was idle is read, and a closed socket reads as the end.

void aviso(const QString& titulo, const QString& texto) {
    TfrmAvisoSistema::MensagemStatusModal(Aviso::TTipoMensagem::tmErro, titulo, texto);
}

void instrucoes(const QString& texto) { aviso(QString::fromUtf8(TdmConexao::TituloInstrucoes), texto); }

// A station without the key counts as the server, so it takes the repair branches of trataErro
// rather than the workstation ones.
bool isComputadorServidor() { return TConfigIni::LeBoolean(kGeral, QStringLiteral("COMPUTADOR_SERVIDOR"), true); }

// The comparison is case-sensitive, so ClassificaErro passes upper-case text together with
// upper-case fragments. One fragment found is enough.
bool containsAny(const QString& texto, std::initializer_list<const char*> partes) {
    for (const char* p : partes)
        if (texto.contains(QLatin1String(p))) return true;
    return false;
}

}  // namespace

QString TdmConexao::SenhaGravada() {
    const QString senha = TConfigIni::LeString(kConexao, QStringLiteral("SENHA"), QString());
    // The default password is stored plain until the first successful connect, so it must be
    // recognised before deciphering. On that first start it is returned as it stands, conecta
    // connects with it and stores it enciphered, and the next start takes the "D" path below.
    if (senha.isEmpty() || THelperSystem::IsSenhaPadraoInstalacao(senha)) return senha;
    return Crypt(QStringLiteral("D"), senha);
}

// ---- the statement watcher: trace of every connection, recovery of the main one ----

class TdmConexao::Observador : public IStatementObserver {
public:
    explicit Observador(TdmConexao& dm) : m_dm(dm) {}

    // Returning normally lets the statement go ahead; throwing stops it. With m_perdida set the
    // closed connection is the result of a failed recovery, so the test for a connection closed on
    // purpose is skipped and a new round of attempts starts.
    void BeforeStatement(QSqlDatabase& db) override {
        if (db.connectionName() != m_dm.m_nome) return;
        PGconn* c = ConexaoPg(db);
        if (!m_dm.m_perdida && (!db.isOpen() || !c)) return;  // closed on purpose, not lost
        bool emTransacao = false;
        bool quebrada = m_dm.m_perdida;
        if (!quebrada) {
            // Read before recupera runs: the new session has no transaction open, so afterwards
            // nothing would show that earlier statements of one were undone.
            emTransacao = IsEmTransacao(db);
            quebrada = IsConexaoQuebrada(c);
        }
        if (!quebrada) return;
        if (!m_dm.recupera())
            throw EDatabaseError(QStringLiteral("Sem conexão com o servidor de banco de dados: a reconexão não foi possível."));
        // The link is back at this point, yet the statement must not run: it would be written
        // alone, without the statements of the transaction that came before it.
        if (emTransacao)
            throw EDatabaseError(QStringLiteral("A conexão com o servidor caiu durante uma transação, que foi desfeita "
                                                "pelo servidor. Nada dela foi gravado: repita a operação."));
    }

    void AfterStatement(const QSqlDatabase& db, const QString& sql, const QStringList& names,
                        const QVector<QVariant>& values, const QString& error) override {
        // Tracing covers every connection and comes before the recovery below, so a statement that
        // ends in an exception is already recorded with its error text.
        if (m_dm.m_trace.IsAtivo()) {
            QString texto = TSqlTrace::TextoComParametros(sql, names, values);
            if (!error.isEmpty()) texto += QStringLiteral("\nErro: ") + error;
            m_dm.UniSQLMonitorSQL(texto, error.isEmpty() ? TTraceFlag::tfQExecute : TTraceFlag::tfError);
        }
        if (error.isEmpty() || db.connectionName() != m_dm.m_nome) return;
        PGconn* c = ConexaoPg(db);
        // A FATAL error always ends the session, even before the socket is seen closed.
        if (!c || (!error.trimmed().startsWith(QLatin1String("FATAL")) && !IsConexaoQuebrada(c))) return;
        // The statement went out and its answer was lost: it may have been written. Reconnect,
        // but leave the decision to repeat it to whoever sees the message.
        m_dm.recupera();
        // Thrown whether or not recupera succeeded. If it failed, m_perdida is set and the next
        // statement on the main connection tries again through BeforeStatement.
        throw EDatabaseError(QStringLiteral("A conexão com o servidor caiu durante a instrução e a resposta se perdeu: "
                                            "ela pode ter sido gravada ou não. Confira antes de repetir.\r\n\r\n") +
                             error.trimmed());
    }

private:
    // The module owns the observer and unregisters it before its own members are destroyed, so
    // this reference stays valid for as long as statements are reported.
    TdmConexao& m_dm;
};

// ---- creation ----

void TdmConexao::SetPerguntaServidor(TPerguntaServidor pergunta) { g_perguntaServidor = std::move(pergunta); }

// The script runner starts on an empty QSqlDatabase because the real connection is only looked up
// or registered in the body.
TdmConexao::TdmConexao(bool abrir) : m_nome(MainDatabaseName()), m_script(QSqlDatabase()) {
    if (g_instancia) throw Exception(QStringLiteral("O módulo de conexão já foi criado."));
    {
        QMutexLocker lock(&g_urlMutex);
        g_urlBase = TConfigIni::LeString(kGeral, QStringLiteral("URL_BASE"), kServidorAtualizacao + QStringLiteral("atualizacao/ZUNFO/"));
        g_urlIbpt = TConfigIni::LeString(kGeral, QStringLiteral("URL_IBPT"), kServidorAtualizacao + QStringLiteral("atualizacao/ibpt/"));
    }
    // Qt keeps a connection registered by name after the module is gone, so a second module in the
    // same process finds the old one. The lines below close it and wipe password, host and port,
    // so that nothing of the previous use remains in them.
    QSqlDatabase db = QSqlDatabase::contains(m_nome) ? QSqlDatabase::database(m_nome, false)
                                                     : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_nome);
    db.close();
    db.setPassword(QString());
    db.setHostName(QString());
    db.setPort(-1);
    m_script = TScriptSQL(db);
    // Assigned after m_script is replaced; set earlier, the handler would be lost with the
    // placeholder object.
    m_script.OnError = [this](const QString& e, const QString& sql, TErrorAction& acao) { UniScriptError(e, sql, acao); };
    FReconectar = 1;
    m_observador = std::make_unique<Observador>(*this);
    SetStatementObserver(m_observador.get());
    g_instancia = this;
    if (!abrir) return;
    try {
        AbrirConexao();
    } catch (...) {
        // A constructor that throws never gets its destructor run, so the observer and the
        // instance pointer are withdrawn by hand. Otherwise both would point to a destroyed object
        // and a later attempt to create the module would be refused.
        SetStatementObserver(nullptr);
        g_instancia = nullptr;
        throw;
    }
}

TdmConexao::~TdmConexao() {
    // Comes first so that no statement is reported to an observer whose module is being taken
    // down.
    SetStatementObserver(nullptr);
    m_trace.Descarrega();
    if (g_instancia == this) g_instancia = nullptr;
    QMutexLocker lock(&g_urlMutex);
    g_urlBase.clear();
    g_urlIbpt.clear();
}

TdmConexao& dmConexao() {
    if (!g_instancia) throw Exception(QStringLiteral("O módulo de conexão não foi criado."));
    return *g_instancia;
}

bool IsDmConexaoCriado() { return g_instancia != nullptr; }

QString UrlBase() {
    QMutexLocker lock(&g_urlMutex);
    return g_urlBase;
}

QString UrlIbpt() {
    QMutexLocker lock(&g_urlMutex);
    return g_urlIbpt;
}

// The false argument stops Qt from opening a closed connection on lookup. Without it, merely
// asking for the handle could start a connect outside conecta and recupera.
QSqlDatabase TdmConexao::conexao() const { return QSqlDatabase::database(m_nome, false); }

// Returns an invalid QSqlDatabase until doConectarServidorSAT has registered the name, and
// possibly a closed one after that, so callers should check isOpen().
QSqlDatabase TdmConexao::ConexaoServidorSAT() const {
    const QString nome = QString::fromLatin1(kNomeSat);
    return QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false) : QSqlDatabase();
}

QString TdmConexao::Crypt(const QString& Action, const QString& Src) { return THelperSystem::doCrypt(Action, Src); }

// ---- opening ----

QString TdmConexao::servidorConfigurado() const {
    // A missing file gives the same empty answer as a missing key, and callers treat both as not
    // configured.
    if (!QFileInfo::exists(TConfigIni::ArquivoConfig())) return {};
    return TConfigIni::LeString(kConexao, QStringLiteral("SERVIDOR"), QString());
}

QString TdmConexao::OpcoesConexao() {
    static const QStringList modos{QStringLiteral("disable"), QStringLiteral("allow"),       QStringLiteral("prefer"),
                                   QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    QString modo = TConfigIni::LeString(kConexao, QStringLiteral("SSLMODE"), QStringLiteral("prefer")).trimmed().toLower();
    if (!modos.contains(modo)) modo = QStringLiteral("prefer");
    // The clamp keeps the wait finite, since libpq takes a zero timeout as waiting without limit.
    // With SSLMODE " Require " and a time of 0 the result is "sslmode=require;connect_timeout=1";
    // with neither key set it is "sslmode=prefer;connect_timeout=15".
    const int tempo = std::clamp(TConfigIni::LeInteger(kConexao, QStringLiteral("TEMPO_LIMITE_CONEXAO"), 15), 1, 3600);
    return QStringLiteral("sslmode=%1;connect_timeout=%2").arg(modo).arg(tempo);
}

// Throws EDatabaseError when the server cannot be opened, and in that case the stored password is
// left untouched. The host, login and options stay in the Qt connection, which is why recupera can
// reopen it without reading them again.
void TdmConexao::conecta(const QString& servidor) {
    const QString senha = SenhaGravada();
    QSqlDatabase db = conexao();
    // Qt applies these settings at open(), so a connection that is already open has to be closed
    // for new ones to count.
    db.close();
    db.setHostName(servidor);
    db.setPassword(senha);
    db.setDatabaseName(TConfigIni::LeString(kConexao, QStringLiteral("BANCO"), QString()));
    db.setPort(TConfigIni::LeInteger(kConexao, QStringLiteral("PORTA"), 5432));
    db.setUserName(UsuarioConfigurado());
    db.setConnectOptions(OpcoesConexao());
    if (!db.open()) {
        // The driver's own text is preferred because ClassificaErro looks for the server's and
        // libpq's wording; Qt's general text is the fallback.
        const QSqlError e = db.lastError();
        throw EDatabaseError((e.databaseText().isEmpty() ? e.text() : e.databaseText()).trimmed());
    }
    // From here on a closed connection is again read by the observer as closed on purpose.
    m_perdida = false;
    conexaoAfterConnect();
    // A new start value each time: the stored text changes at every connect, and a plain
    // installation default is enciphered after its first use.
    TConfigIni::GravaString(kConexao, QStringLiteral("SENHA"), Crypt(QStringLiteral("C"), senha));
    // What older versions kept in the company row moves under the database's key; a row this
    // station cannot read or write now stays as it is and still serves.
    try {
        TSegredos::AtualizaSenhasCertificado(db);
    } catch (const Exception&) {
    }
}

QString TdmConexao::UsuarioConfigurado() {
    const QString u = TConfigIni::LeString(kConexao, QStringLiteral("USUARIO"), QString()).trimmed();
    return u.isEmpty() ? QString::fromLatin1(UsuarioPadrao) : u;
}

// Needs an open connection, so it follows conecta. It runs inside AbrirConexao's try block, which
// means an exception here is handled like a failed connect.
void TdmConexao::configuraTrace() {
    int habilita;
    if (TConfigIni::LeInteger(kGeral, QStringLiteral("GRAVA_LOG_SQL"), 1) != 0) {
        habilita = TConfigIni::ToConfigInteger(QStringLiteral("empresas"), QStringLiteral("log_sql"), 1);
    } else {
        // Switched off on one station, off for the whole establishment; the key then follows
        // the company setting again.
        habilita = 0;
        TQuery q(conexao());
        // The update below would fail on a database whose empresas table has no log_sql column, so
        // the column is looked up first. Without it the key keeps its 0 and this branch runs again
        // at the next opening.
        q.SetSQL(QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = 'public' "
                                "AND table_name = 'empresas' AND column_name = 'log_sql'"));
        q.Open();
        if (!q.IsEmpty()) {
            // The trace is the installation's: every company's row.
            ExecutaSQL(QStringLiteral("UPDATE empresas SET log_sql = 0"), conexao());
            // Any value other than 0 selects the company setting. A station set to 0 therefore
            // writes log_sql = 0 for the companies, stores -1, and at its next opening reads
            // log_sql, so switching the trace on again there takes effect.
            TConfigIni::GravaInteger(kGeral, QStringLiteral("GRAVA_LOG_SQL"), -1);
        }
    }
    m_trace.SetHabilitaLog(habilita);
    if (habilita != 1) return;
    m_trace.Configura(habilita, TConfigIni::ToConfigInteger(QStringLiteral("empresas"), QStringLiteral("log_segundos"), 120),
                      TConfigIni::ToConfigInteger(QStringLiteral("empresas"), QStringLiteral("log_buffer_linhas"), 500),
                      TConfigIni::LeInteger(kGeral, QStringLiteral("LOG_TIMER_ESCPOS"), 0));
    // A second AbrirConexao can find the trace already running; it then only receives the new
    // settings.
    if (!m_trace.IsAtivo()) m_trace.Ativa();
}

void TdmConexao::AbrirConexao() {
    QString servidor;
    QString erro;
    try {
        servidor = servidorConfigurado();
        if (servidor.isEmpty()) {
            if (!g_perguntaServidor || g_perguntaServidor() != Dialog::Sistema::mrOk) throw EAbort();
            // The dialog returns just its modal result, so the name it saved is read back from the
            // settings.
            servidor = TConfigIni::LeString(kConexao, QStringLiteral("SERVIDOR"), QString());
        }
        conecta(servidor);
        configuraTrace();
        return;
    } catch (const Exception& e) {
        erro = e.message();
    } catch (const std::exception& e) {
        erro = QString::fromLocal8Bit(e.what());
    }
    // Called outside the try block so that the EAbort thrown by trataErro reaches the caller
    // instead of being caught here and reported as another connection error.
    trataErro(servidor, erro);
}

// Leaves the trace as it was, but a success still does all that conecta does, including storing
// the password enciphered anew. The erro pointer may be null when the reason is not wanted.
bool TdmConexao::TestaConexaoConfigurada(QString* erro) {
    try {
        const QString servidor = servidorConfigurado();
        if (servidor.isEmpty()) throw Exception(QStringLiteral("Servidor do banco de dados não configurado."));
        conecta(servidor);
        return true;
    } catch (const Exception& e) {
        if (erro) *erro = e.message();
    } catch (const std::exception& e) {
        if (erro) *erro = QString::fromLocal8Bit(e.what());
    }
    return false;
}

// The order of the tests decides when a message matches several. "could not connect to server:
// Connection timed out" contains both "COULD NOT CONNECT" and "TIMED OUT" and gives ecNaoConecta,
// while "timeout expired" alone gives ecTempoEsgotado. The fragments are English, so a translated
// message without them ends as ecOutro.
TErroConexao TdmConexao::ClassificaErro(const QString& mensagem) {
    const QString m = mensagem.toUpper();
    // The data-access pack's texts first, then what libpq says for the same cases.
    if (containsAny(m, {"CANNOT CONNECT", "UNKNOWN HOST", "COULD NOT CONNECT", "CONNECTION REFUSED",
                        "COULD NOT TRANSLATE HOST NAME", "NO ROUTE TO HOST", "NETWORK IS UNREACHABLE"}))
        return TErroConexao::ecNaoConecta;
    if (mensagem.contains(QLatin1String("10060")) || containsAny(m, {"TIMEOUT EXPIRED", "TIMED OUT"}))
        return TErroConexao::ecTempoEsgotado;
    if (containsAny(m, {"IS STARTING", "NOT YET ACCEPTING CONNECTIONS", "IN RECOVERY MODE"}))
        return TErroConexao::ecIniciando;
    return TErroConexao::ecOutro;
}

// A narrower test than IsBancoNesteComputador: an empty name or "::1" is false here and true
// there.
bool TdmConexao::IsServidorLocal(const QString& servidor) {
    const QString s = servidor.trimmed().toUpper();
    return s == QLatin1String("LOCALHOST") || s == QLatin1String("127.0.0.1");
}

bool TdmConexao::IsBancoNesteComputador() {
    const QString servidor = TConfigIni::LeString(kConexao, QStringLiteral("SERVIDOR"), QString()).trimmed();
    // libpq reads a host that starts with a slash as the directory of a local socket.
    if (servidor.isEmpty() || IsServidorLocal(servidor) || servidor.startsWith(QLatin1Char('/'))) return true;
    const QString nome = QHostInfo::localHostName();
    // The second comparison uses the name up to its first dot, so a computer called "caixa1.loja"
    // is also recognised by the setting "caixa1".
    if (servidor.compare(nome, Qt::CaseInsensitive) == 0 || servidor.compare(nome.section(QLatin1Char('.'), 0, 0), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress endereco(servidor);
    // A host name does not parse as an address and gives a null one. Names other than this
    // computer's own are thus answered false without a DNS lookup.
    if (endereco.isNull()) return false;
    if (endereco.isLoopback()) return true;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.isEqual(endereco, QHostAddress::TolerantConversion)) return true;
    return false;
}

// The cases need no break after encerraInstancias, because it never returns. The single way back
// to the caller is the timeout on a workstation, which leaves the connection closed, so code after
// AbrirConexao cannot assume an open one.
void TdmConexao::trataErro(const QString& servidor, const QString& mensagem) {
    switch (ClassificaErro(mensagem)) {
    case TErroConexao::ecNaoConecta:
        if (!IsServidorLocal(servidor)) {
            instrucoes(QStringLiteral("Houve um problema ao conectar-se com o banco de dados. Verifique:\r\n\r\n - O cabo de rede "
                                      "está conectado \"corretamente\" no SERVIDOR \r\n - O cabo de rede está conectado "
                                      "\"corretamente\" nesse COMPUTADOR \r\n - O servidor \"%1\" está ligado e conectado à "
                                      "rede\r\n - O serviço de banco de dados (Postgres) está funcionando no servidor\r\n\r\n"
                                      "Após fazer todas as verificações acima, confirme na próxima tela as informações de "
                                      "Conexão !")
                           .arg(servidor));
            // The service is started here only if the user confirmed the dialog and this station
            // is marked as the server, a mark read after the dialog closes.
            if (g_perguntaServidor && g_perguntaServidor() == Dialog::Sistema::mrOk && isComputadorServidor())
                doEscreveExecutaBat();
            TDialog::Show(TTipoMensagem::tmInformation, QStringLiteral("MENSAGEM DO SISTEMA"),
                          QStringLiteral("Tente abrir o Sistema novamente !"));
        } else {
            instrucoes(QStringLiteral(
                "Erro ao conectar-se com o banco de dados, possíveis motivos:\r\n\r\n * Aplicativos de Banco instalados nesse "
                "computador podem paralisar nosso banco de dados \r\n\r\n * O serviço de banco de dados (Postgres) não está "
                "funcionando nesse Computador\r\n\r\nINSTRUÇÕES PARA CORREÇÃO: \r\n\r\n1 - Pressione a tecla \"ESC\" para "
                "fechar \r\n\r\n2 - Em seguida o sistema tentará iniciar o serviço de banco de dados (Postgres) deste "
                "computador e será fechado\r\n\r\n3 - Ao final tente abrir novamente o sistema"));
            doEscreveExecutaBat();
        }
        encerraInstancias();
    case TErroConexao::ecTempoEsgotado:
        if (isComputadorServidor()) {
            instrucoes(QStringLiteral("Houve um problema ao conectar-se com o banco de dados.\r\n\r\nO Sistema irá tentar "
                                      "corrigir o erro quando você fechar essa tela !"));
            reparaPidServidor();
            encerraInstancias();
        }
        TDialog::Danger(QStringLiteral("ERRO CONEXÃO BANCO DE DADOS"),
                        QStringLiteral("Verifique se o sistema está abrindo normal no Servidor !"));
        conexao().close();
        return;
    case TErroConexao::ecIniciando:
        instrucoes(QStringLiteral("Seu servidor está iniciando, tente abrir o sistema novamente em alguns segundos.\r\n\r\n"
                                  "Caso a mensagem persista, reinicie o computador !"));
        encerraInstancias();
    case TErroConexao::ecOutro:
        break;
    }
    instrucoes(QStringLiteral("Desculpe houve um erro na tentativa de conexão:\r\n\r\nSERVIDOR: ") + servidor +
               QStringLiteral("\r\n\r\n") + QStringLiteral("Motivo: ") + mensagem + QStringLiteral("\r\n\r\n") +
               QStringLiteral("Tente abrir o sistema novamente !"));
    encerraInstancias();
}

// Returns false, with the file left in place, when it cannot be opened or when its first line is
// the number of a running process. A first line that is not a number does not block the renaming.
bool TdmConexao::RenomeiaPidAntigo(const QString& pasta) {
    const QString pid = QDir(pasta).filePath(QStringLiteral("postmaster.pid"));
    QFile f(pid);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bool ok = false;
    const qint64 dono = QString::fromLatin1(f.readLine()).trimmed().toLongLong(&ok);
    // Windows does not rename a file that is still open, so it is closed before the rename below.
    f.close();
    // A server that is only slow still holds its lock: renaming it would let a second server
    // start on the same data.
    if (ok && platform::Processos().IsVivo(dono)) return false;
    // At 14:05:09 the new name is postmaster_140509.pid. QFile::rename does not overwrite, so a
    // name already taken makes the result false.
    const QString novo = QDir(pasta).filePath(QStringLiteral("postmaster_") + Clock::Now().toString(QStringLiteral("hhmmss")) +
                                              QStringLiteral(".pid"));
    return QFile::rename(pid, novo);
}

platform::TServicoBancoDados TdmConexao::ServicoBancoDados() {
    platform::TServicoBancoDados s;
    s.Nome = QStringLiteral("postgresql");
    s.PastaDados = TConfigIni::LeString(kConexao, QStringLiteral("PASTA_DADOS_PG"), QString());
    s.PgCtl = TConfigIni::LeString(kConexao, QStringLiteral("PG_CTL"), QString());
    return s;
}

// An exception of the program's own type is shown and not passed on, so trataErro still goes on to
// end the instances.
void TdmConexao::reparaPidServidor() {
    try {
        // Has to come before the read below, since it sets the cdsCFGFileName that LerStringXML is
        // given.
        AbreXMLCFG();
        const QString dump = LerStringXML(QStringLiteral("EDCAMINHOPGDUMP"), cdsCFGFileName);
        QString pasta;
        if (!dump.isEmpty() && QFileInfo(dump).isFile()) {
            // The added slash lets "bin/" match at the end of the path:
            // "C:/PostgreSQL/bin/pg_dump.exe" gives "C:/PostgreSQL/bin/" and then
            // "C:/PostgreSQL/data/". If the setting does not name an existing file, the service
            // layer is asked for the folder instead.
            pasta = QFileInfo(dump).absolutePath() + QLatin1Char('/');
            pasta.replace(QLatin1String("bin/"), QLatin1String("data/"));
        } else {
            pasta = platform::ServicosSistema().PastaDados(ServicoBancoDados());
        }
        if (!pasta.isEmpty()) RenomeiaPidAntigo(pasta);
        TDialog::Show(TTipoMensagem::tmSuccess, QStringLiteral("MENSAGEM DO SISTEMA"),
                      QStringLiteral("Reinicie o COMPUTADOR para finalizar o processo !"));
    } catch (const Exception& e) {
        TDialog::Show(TTipoMensagem::tmDanger, QStringLiteral("ERRO"), e.message());
    }
}

void TdmConexao::TestarConexao() {
    QString servidor;
    try {
        servidor = servidorConfigurado();
        if (servidor.isEmpty()) {
            TDialog::Show(TTipoMensagem::tmDanger, QStringLiteral("ALERTA"), QStringLiteral("Arquivo de Configuração não encontrado !"));
            if (!g_perguntaServidor || g_perguntaServidor() != Dialog::Sistema::mrOk) throw EAbort();
            servidor = TConfigIni::LeString(kConexao, QStringLiteral("SERVIDOR"), QString());
        }
        try {
            conecta(servidor);
        } catch (const Exception&) {
            // Once more by address, in case the name is what fails.
            const QHostInfo info = QHostInfo::fromName(
                servidor.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ? QHostInfo::localHostName() : servidor);
            QString ip;
            for (const QHostAddress& a : info.addresses())
                if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                    ip = a.toString();
                    break;
                }
            // With no IPv4 address to try, the first failure is rethrown and reaches the outer
            // handler, as a failure of the second connect does.
            if (ip.isEmpty()) throw;
            servidor = ip;
            conecta(servidor);
        }
        TDialog::Show(TTipoMensagem::tmSuccess, QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Conectado com sucesso !"));
    } catch (const Exception&) {
        TDialog::Show(TTipoMensagem::tmDanger, QStringLiteral("ERRO DE CONEXÃO BANCO DE DADOS"),
                      QStringLiteral(" - Há conexão de rede e as configurações estão corretas\r\n - O servidor %1está ligado e "
                                     "conectado à rede\r\n - O serviço de banco de dados (Postgres) está funcionando no servidor")
                          .arg(servidor + QLatin1Char(' ')));
        Aplicacao::SolicitaTermino();
    }
}

// ---- processes and services ----

int TdmConexao::doKillTask(const QString& ExeFileName) {
    // Nothing traced is lost with the process.
    return TProgramasCompanheiros::KillTask(ExeFileName, [this] { m_trace.Descarrega(); });
}

// Passing this program's own executable makes doKillTask end the other instances before this one.
// The throw keeps the noreturn promise that trataErro relies on.
void TdmConexao::encerraInstancias() {
    doKillTask(platform::Processos().ExecutavelAtual());
    // Only reached when this process was not ended (a test's process list).
    throw EAbort();
}

// Returning means the service start was reported as successful, not that the database already
// accepts connections; trataErro closes the program afterwards and the user opens it again.
void TdmConexao::doEscreveExecutaBat() {
    QString erro;
    if (platform::ServicosSistema().IniciaServicoBancoDados(ServicoBancoDados(), &erro)) return;
    aviso(QStringLiteral("ERRO AO INICIAR O SERVIDOR !"),
          QStringLiteral("NÃO FOI POSSÍVEL INICIAR O SERVIDOR DE BANCO DE DADOS MANUALMENTE.\r\n\r\nREINICIE O COMPUTADOR !!!"));
    encerraInstancias();
}

void TdmConexao::doAbriServicoWindows() {
    QString texto;
    if (platform::ServicosSistema().AbreConsoleServicos(ServicoBancoDados(), &texto)) {
        TDialog::Show(TTipoMensagem::tmInformation, QStringLiteral("MENSAGEM DO SISTEMA"), texto);
        return;
    }
    aviso(QStringLiteral("ERRO AO INICIAR O SERVIDOR !"), texto);
    encerraInstancias();
}

void TdmConexao::doConectarServidorSAT() {
    const QString nome = QString::fromLatin1(kNomeSat);
    QSqlDatabase sat = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                    : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
    // An open link is kept as it is, so changed SAT settings take effect only after it has been
    // closed.
    if (sat.isOpen()) return;
    const QString host = TConfigIni::LeString(kSat, QStringLiteral("HOSTNAME"), QStringLiteral("LOCALHOST"));
    sat.close();
    sat.setDatabaseName(TConfigIni::LeString(kSat, QStringLiteral("DATABASE"), Paths::InProgramFolder(QStringLiteral("servidor-sat/CUPOM.FDB"))));
    sat.setHostName(host);
    sat.setPort(TConfigIni::LeInteger(kSat, QStringLiteral("PORTA_SERVIDOR_SAT"), 3050));
    sat.setUserName(TConfigIni::LeString(kSat, QStringLiteral("USUARIO_SERVIDOR_SAT"), QStringLiteral("SYSDBA")));
    // The station's password is a setting, kept enciphered; Firebird's own default otherwise.
    const QString guardada = TConfigIni::LeString(kSat, QStringLiteral("SENHA_SERVIDOR_SAT"), QString());
    sat.setPassword(guardada.isEmpty() ? QStringLiteral("masterkey") : Crypt(QStringLiteral("D"), guardada));
    // isValid() is false when Qt could not load the Firebird driver; that case gets the same
    // warning as a refused connection. Nothing is thrown, so the caller learns the outcome from
    // the connection's state.
    if (sat.isValid() && sat.open()) return;
    aviso(QStringLiteral("ERRO AO ACESSAR SERVIDOR SAT !"),
          QStringLiteral("NÃO FOI POSSÍVEL ACESSAR O SERVIDOR SAT REMOTAMENTE \"") + host + QLatin1Char('"'));
}

// Without the CONF folder cdsCFGFileName keeps its earlier value, and with it the file itself may
// still be missing, since only the folder is checked.
void TdmConexao::AbreXMLCFG() {
    if (cdsCFG.Active()) cdsCFG.Close();
    const QString conf = Paths::InProgramFolder(QStringLiteral("CONF"));
    if (QFileInfo(conf).isDir()) cdsCFGFileName = Paths::InProgramFolder(QStringLiteral("CONF/CONFIGURACAO.XML"));
}

// ---- events ----

void TdmConexao::conexaoAfterConnect() {
    Classe::Dialog::Message::TDialogMessage::CloseWaitMessage();
    // The flag is cleared before the modal notice, so the notice appears once per recovery. An
    // ordinary connect finds it false and shows nothing.
    if (FMensagemConexao) {
        FMensagemConexao = false;
        TfrmAvisoSistema::MensagemStatusModal(Aviso::TTipoMensagem::tmErro, QStringLiteral("ALERTA"),
                                              QString::fromUtf8(TextoRecuperacao));
    }
    FReconectar = 1;
}

// Shows the current attempt number and then raises it, so the first attempt after a good connect
// reads 1.
void TdmConexao::conexaoConnectionLost(TRetryMode& RetryMode) {
    Classe::Dialog::Message::TDialogMessage::ShowWaitMessage(
        QStringLiteral("Perda de conexão com o Servidor ") + TConfigIni::LeString(kConexao, QStringLiteral("SERVIDOR"), QString()) +
        QStringLiteral(", tentando reconexão ... ") + QString::number(FReconectar));
    RetryMode = TRetryMode::rmReconnectExecute;
    ++FReconectar;
    FMensagemConexao = true;
}

// With the default limit of 10 there are ten attempts and nine pauses of 1000 ms, so about 9
// seconds plus the time of each connect. A limit of 0 or below repeats until the server answers.
// After ten failures FReconectar is 11, and the next round counts on from there, because only a
// successful connect resets it.
bool TdmConexao::recupera() {
    const int limite = TConfigIni::LeInteger(kConexao, QStringLiteral("TENTATIVAS_RECONEXAO"), 10);
    QSqlDatabase db = conexao();
    for (int tentativa = 1;; ++tentativa) {
        TRetryMode modo = TRetryMode::rmReconnectExecute;
        conexaoConnectionLost(modo);
        db.close();
        if (db.open()) {
            m_perdida = false;
            conexaoAfterConnect();
            return true;
        }
        if (limite > 0 && tentativa >= limite) break;
        Clock::Sleep(kPausaReconexaoMs);
    }
    // Tells the observer that the connection is closed because of a loss. Without it the next
    // statement would take it for closed on purpose and skip the recovery.
    m_perdida = true;
    Classe::Dialog::Message::TDialogMessage::CloseWaitMessage();
    return false;
}

void TdmConexao::UniScriptError(const QString& E, const QString& SQL, TErrorAction& Action) {
    const QString m = E.toUpper();
    // Tests for the word in Portuguese and in English, as the server's messages may be in either
    // language. The match is on the word alone, so 'relation "x" already exists' is passed over
    // just like 'relation "x" does not exist'.
    if (m.contains(QStringLiteral("RELAÇÃO")) || m.contains(QLatin1String("RELATION"))) {
        Action = TErrorAction::eaContinue;
        return;
    }
    throw Exception(E);
}

void TdmConexao::UniSQLMonitorSQL(const QString& Text, TTraceFlag Flag) { m_trace.Registra(Text, Flag); }

}  // namespace zunfo
