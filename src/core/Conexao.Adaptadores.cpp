/*
 * Wraps a PostgreSQL connection and a query behind the iConexao and iDataset interfaces, with
 * factories that pick the implementation by component number. The connection factory reads the
 * stored settings, passes them through chained setters, then calls LerParametros to copy them to
 * the Qt connection and Conectar to open it; that order matters, because the setters only store
 * values. A dataset keeps the connection pointer and runs its SQL on that connection. Failures
 * surface as the program's own exceptions, while EAbort passes through unchanged.
 */
#include "core/Conexao.Adaptadores.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uDmConexao.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uParams.h"

#include <QAtomicInt>
#include <QSqlError>

namespace zunfo {

namespace {

// Database kind 1 (PostgreSQL).
const QString kDriverPadrao = QStringLiteral("postgresql");
const QString kPortaPadrao = QStringLiteral("5432");
const QString kConexao = QStringLiteral("CONEXAO");

// Source of unique names in Qt's global connection registry, where adding a name twice would
// replace the earlier connection. The first adapter gets 0 + 1, so its name is zunfo_adaptador_1.
// Relaxed ordering is enough because only uniqueness matters.
QAtomicInt g_proximaConexao;

// Prefers the database's own message and falls back to Qt's combined text when the database
// supplied none.
QString textoErro(const QSqlError& e) {
    return (e.databaseText().isEmpty() ? e.text() : e.databaseText()).trimmed();
}

// Lets 0 and 1 through, and both lead to the same classes below. 2 and 3 have their own messages,
// and a value such as 7 is reported as unknown.
void exigeComponente(int componente) {
    if (componente == 2) throw Exception(QStringLiteral("Componente de Acesso RESTDW não implementado !"));
    if (componente == 3) throw Exception(QStringLiteral("Componente de Acesso UNIDAC não implementado !"));
    if (componente != 0 && componente != 1)
        throw Exception(QStringLiteral("Componente de Acesso %1 desconhecido !").arg(componente));
}

// Runs the work and puts the prefix in front of an Exception's message, rethrowing it as
// EDatabaseError whatever its earlier type. EAbort is caught first so that a silent abort keeps
// its type and gains no text.
template <class Work>
void comPrefixo(const char* prefixo, Work&& work) {
    try {
        work();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw EDatabaseError(QString::fromUtf8(prefixo) + e.message());
    }
}

}  // namespace

// ---- connection ----

TConexaoZeos::TConexaoZeos()
    : FPorta(kPortaPadrao), FDriver(kDriverPadrao),
      m_nome(QStringLiteral("zunfo_adaptador_%1").arg(g_proximaConexao.fetchAndAddRelaxed(1) + 1)) {
    // Only registers the connection under its name; nothing is opened until Conectar.
    QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_nome);
}

TConexaoZeos::~TConexaoZeos() {
    {
        // The inner block ends the life of this handle before removeDatabase, which warns that the
        // connection is still in use while a copy exists. Passing false keeps the lookup from
        // opening a closed connection.
        QSqlDatabase db = QSqlDatabase::database(m_nome, false);
        if (db.isOpen() && m_transacao) db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(m_nome);
}

// The object must be owned by a shared pointer from the start, because the chained methods return
// shared_from_this().
iConexaoPtr TConexaoZeos::New() { return iConexaoPtr(new TConexaoZeos); }

QSqlDatabase TConexaoZeos::RetornaConexao() { return QSqlDatabase::database(m_nome, false); }

iConexaoPtr TConexaoZeos::Conectar() {
    QSqlDatabase db = RetornaConexao();
    // An open connection is left as it is, so calling this again is harmless and does not apply
    // changed settings.
    if (!db.isOpen() && !db.open()) throw EDatabaseError(textoErro(db.lastError()));
    return shared_from_this();
}

iConexaoPtr TConexaoZeos::Desconectar() {
    RetornaConexao().close();
    // Closing the session discards its uncommitted work, so the flag must not outlive it.
    m_transacao = false;
    return shared_from_this();
}

iConexaoPtr TConexaoZeos::LerParametros() {
    if (FDriver.compare(kDriverPadrao, Qt::CaseInsensitive) != 0)
        throw Exception(QStringLiteral("Driver \"%1\" não suportado.").arg(FDriver));
    // Converted before the handle is touched: if the conversion throws, the connection keeps its
    // previous settings.
    const int porta = StrToInt(FPorta);
    QSqlDatabase db = RetornaConexao();
    db.setUserName(FUser);
    db.setPassword(FPassword);
    db.setDatabaseName(FDatabase);
    db.setPort(porta);
    db.setHostName(FServer);
    db.setConnectOptions(TdmConexao::OpcoesConexao());
    return shared_from_this();
}

// Looks only at the present state and does not try to connect. The box appears when the connection
// is open; otherwise the call returns without a message.
iConexaoPtr TConexaoZeos::TestarConexao() {
    if (RetornaConexao().isOpen())
        Dialog::Sistema::TDialog::Show(Dialog::Sistema::TTipoMensagem::tmSuccess, QStringLiteral("MENSAGEM DO SISTEMA"),
                                       QStringLiteral("Conectado com sucesso !"));
    return shared_from_this();
}

iConexaoPtr TConexaoZeos::DataBase(const QString& AValue) {
    FDatabase = AValue;
    return shared_from_this();
}

iConexaoPtr TConexaoZeos::User(const QString& AValue) {
    FUser = AValue;
    return shared_from_this();
}

iConexaoPtr TConexaoZeos::Password(const QString& AValue) {
    FPassword = AValue;
    return shared_from_this();
}

iConexaoPtr TConexaoZeos::Server(const QString& AValue) {
    FServer = AValue;
    return shared_from_this();
}

iConexaoPtr TConexaoZeos::Porta(const QString& AValue) {
    // A blank port becomes 5432, which lets the factory pass an empty text when the setting is
    // absent. The Driver setter treats blanks the same way.
    FPorta = AValue.trimmed().isEmpty() ? kPortaPadrao : AValue;
    return shared_from_this();
}

iConexaoPtr TConexaoZeos::Driver(const QString& AValue) {
    FDriver = AValue.trimmed().isEmpty() ? kDriverPadrao : AValue;
    return shared_from_this();
}

iConexaoPtr TConexaoZeos::StartTransaction() {
    QSqlDatabase db = RetornaConexao();
    if (!db.transaction()) throw EDatabaseError(textoErro(db.lastError()));
    // Set only after the server accepted the start, since the destructor uses this flag to decide
    // whether to roll back.
    m_transacao = true;
    return shared_from_this();
}

iConexaoPtr TConexaoZeos::Commit() {
    QSqlDatabase db = RetornaConexao();
    const bool ok = db.commit();
    m_transacao = false;  // a failed commit ends the transaction on the server too
    if (!ok) throw EDatabaseError(textoErro(db.lastError()));
    return shared_from_this();
}

iConexaoPtr TConexaoZeos::Rollback() {
    QSqlDatabase db = RetornaConexao();
    const bool ok = db.rollback();
    // Cleared before the result is checked, so after a failed rollback the destructor does not
    // attempt another.
    m_transacao = false;
    if (!ok) throw EDatabaseError(textoErro(db.lastError()));
    return shared_from_this();
}

// Knows only transactions begun through StartTransaction; a BEGIN sent as plain SQL does not set
// the flag.
bool TConexaoZeos::isTransacaoAberta() { return m_transacao && RetornaConexao().isOpen(); }

// ---- dataset ----

TDatasetZQuery::TDatasetZQuery(iConexaoPtr AConexao)
    : FConexao(std::move(AConexao)), FQuery(FConexao->RetornaConexao()) {}

iDatasetPtr TDatasetZQuery::New(const iConexaoPtr& AConexao) {
    // Must come before the construction, because the constructor dereferences the pointer to set
    // up its query.
    if (!AConexao) throw Exception(QStringLiteral("Conexão não informada."));
    return iDatasetPtr(new TDatasetZQuery(AConexao));
}

// Empty SQL is a silent no-op, but text made only of spaces is still sent. The statement runs on a
// local query, so rows opened earlier in FQuery stay available.
iDatasetPtr TDatasetZQuery::ExecSQL(const QString& ASQL, const QVariantList& AParametros) {
    if (ASQL.isEmpty()) return shared_from_this();
    comPrefixo("Erro [EXECUTAR SQL]: ", [&] {
        TQuery q(FConexao->RetornaConexao());
        q.SetSQL(ASQL);
        q.SetParamsByPosition(AParametros);
        q.ExecSQL();
    });
    return shared_from_this();
}

iDatasetPtr TDatasetZQuery::ExecSQL(const QString& ASQL, const TParams* AParametros) {
    // A null parameter list is allowed and means no parameters.
    return ExecSQL(ASQL, AParametros ? AParametros->Valores() : QVariantList());
}

iDatasetPtr TDatasetZQuery::Open(const QString& ASQL, const QVariantList& AParametros) {
    comPrefixo("Erro [EXECUTAR CONSULTA]: ", [&] {
        // FQuery is reused, so the previous result is closed before the new SQL and its parameters
        // go in. If the new query fails, the old rows are already gone.
        FQuery.Close();
        FQuery.SetSQL(ASQL);
        FQuery.SetParamsByPosition(AParametros);
        FQuery.Open();
    });
    return shared_from_this();
}

iDatasetPtr TDatasetZQuery::Open(const QString& ASQL, const TParams* AParametros) {
    return Open(ASQL, AParametros ? AParametros->Valores() : QVariantList());
}

// Copies from FQuery, so Open has to come first. Errors of the copy are passed on without a
// prefix.
iDatasetPtr TDatasetZQuery::LoadDataSet(TDataSet& ACDS) {
    CopiaDataSet(FQuery, ACDS);
    return shared_from_this();
}

// ---- factories ----

iConexaoPtr TFactoryConexao::New() { return New(kComponenteAcesso); }

iConexaoPtr TFactoryConexao::New(int aComponenteAcesso) {
    // Checked before any setting is read, so an unsupported component fails without touching the
    // configuration.
    exigeComponente(aComponenteAcesso);
    try {
        const auto le = [](const char* chave, const QString& padrao) {
            return Helper::System::THelperSystem::LeString(kConexao, QString::fromLatin1(chave), padrao);
        };
        const QString banco = le("BANCO", QString());
        const QString usuario = TdmConexao::UsuarioConfigurado();
        const QString senha = TdmConexao::SenhaGravada();
        const QString porta = le("Porta", QString());
        const QString servidor = le("SERVIDOR", QString());
        const QString driver = le("Driver", QString());
        // If a step in this chain throws, the last pointer to the adapter goes away and its
        // destructor unregisters the connection.
        return TConexaoZeos::New()
            ->DataBase(banco)
            ->User(usuario)
            ->Password(senha)
            ->Porta(porta)
            ->Server(servidor)
            ->Driver(driver)
            ->LerParametros()
            ->Conectar();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // Reduces more specific types to a plain Exception with the same message: an
        // EDatabaseError from Conectar can no longer be caught as such by the caller.
        throw Exception(e.message());
    }
}

iDatasetPtr TFactoryDataset::New(const iConexaoPtr& AConexao) { return New(AConexao, kComponenteAcesso); }

iDatasetPtr TFactoryDataset::New(const iConexaoPtr& AConexao, int aComponenteAcesso) {
    // The number only decides whether the call is accepted; 0 and 1 both produce a TDatasetZQuery.
    exigeComponente(aComponenteAcesso);
    return TDatasetZQuery::New(AConexao);
}

}  // namespace zunfo
