#include "core/uInstrucoesPreparadas.h"

#include "core/uConexaoPg.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QTime>
#include <QUuid>

#include <atomic>
#include <list>
#include <utility>

#include <libpq-fe.h>

namespace zunfo::InstrucoesPreparadas {
namespace {

// The statements one driver keeps on its current server session.
struct TSessao {
    PGconn* Conexao = nullptr;
    int Pid = 0;
    std::list<QString> Uso;  // SQL texts, the most recently used first
    struct TEntrada {
        QString Nome;
        std::list<QString>::iterator Uso;
    };
    QHash<QString, TEntrada> Nomes;
    QStringList ALiberar;  // evicted names, released once the session can take a DEALLOCATE
};

QMutex g_mutex;
QHash<const QSqlDriver*, TSessao> g_sessoes;
std::atomic<qint64> g_preparadas{0};
std::atomic<qint64> g_executadas{0};
std::atomic<qint64> g_ultimoNome{0};

// The driver's entry (under g_mutex), emptied when the driver now talks to another session:
// the server released that session's statements with it.
TSessao& sessao(QSqlDriver* driver, PGconn* conexao) {
    auto it = g_sessoes.find(driver);
    if (it == g_sessoes.end()) {
        it = g_sessoes.insert(driver, TSessao{});
        QObject::connect(driver, &QObject::destroyed, [driver] {
            QMutexLocker lock(&g_mutex);
            g_sessoes.remove(driver);
        });
    }
    const int pid = PQbackendPID(conexao);
    if (it->Conexao != conexao || it->Pid != pid) {
        *it = TSessao{};
        it->Conexao = conexao;
        it->Pid = pid;
    }
    return *it;
}

// The driver's own rule for NULL (an empty QString, an invalid date...).
bool isNulo(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    case QMetaType::QUuid:
        return v.toUuid().isNull();
    default:
        return false;
    }
}

// The values as the driver writes them after its own EXECUTE.
QString textoValores(const QSqlDriver* driver, const QVector<QVariant>& valores) {
    QString texto;
    QSqlField f;
    for (const QVariant& v : valores) {
        f.setMetaType(v.metaType());
        if (isNulo(v))
            f.clear();
        else
            f.setValue(v);
        if (!texto.isEmpty()) texto += QStringLiteral(", ");
        texto += driver->formatValue(f);
    }
    return texto;
}

bool podeLiberar(PGconn* c) {
    const PGTransactionStatusType s = PQtransactionStatus(c);
    return s == PQTRANS_IDLE || s == PQTRANS_INTRANS;
}

// DEALLOCATE of the names; one that fails is forgotten (its session keeps it until it ends).
void libera(const QSqlDatabase& db, const QStringList& nomes) {
    for (const QString& nome : nomes) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("DEALLOCATE ") + nome);
    }
}

bool isPalavra(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

}  // namespace

bool IsReusavel(const QString& sql) {
    QChar aspas;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (!aspas.isNull()) {
            if (c == aspas) aspas = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
            continue;
        }
        if (c != QLatin1Char('*')) continue;
        qsizetype antes = i - 1;
        while (antes >= 0 && sql[antes].isSpace()) --antes;
        if (antes >= 0 && sql[antes] == QLatin1Char('.')) return false;  // t.*
        qsizetype depois = i + 1;
        while (depois < n && sql[depois].isSpace()) ++depois;
        if (depois >= n || sql[depois] == QLatin1Char(',') || sql[depois] == QLatin1Char(';')) return false;
        qsizetype fim = depois;
        while (fim < n && isPalavra(sql[fim])) ++fim;
        if (QStringView(sql).mid(depois, fim - depois).compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

bool IsSuportada(const QSqlDatabase& db) { return db.driverName() == QLatin1String("QPSQL") && ConexaoPg(db); }

bool Executa(QSqlQuery& q, const QSqlDatabase& db, const QString& sql, const QString& posicional,
             const QVector<QVariant>& valores, QSqlError& erro) {
    QSqlDriver* driver = db.driver();
    PGconn* c = ConexaoPg(db);
    const QString parametros = textoValores(driver, valores);
    for (int tentativa = 0;; ++tentativa) {
        QString nome;
        {
            QMutexLocker lock(&g_mutex);
            TSessao& s = sessao(driver, c);
            const auto it = s.Nomes.find(sql);
            if (it != s.Nomes.end()) {
                s.Uso.splice(s.Uso.begin(), s.Uso, it->Uso);
                nome = it->Nome;
            }
        }
        const bool nova = nome.isEmpty();
        if (nova) {
            nome = QStringLiteral("zunfo_%1").arg(++g_ultimoNome);
            // Not forward-only: the driver then reads the whole answer at once, so the
            // session's transaction state is current right after.
            QSqlQuery prepara(db);
            if (!prepara.exec(QStringLiteral("PREPARE %1 AS %2").arg(nome, posicional))) {
                erro = prepara.lastError();
                return false;
            }
            ++g_preparadas;
            QStringList liberar;
            {
                QMutexLocker lock(&g_mutex);
                TSessao& s = sessao(driver, c);
                s.Uso.push_front(sql);
                s.Nomes.insert(sql, {nome, s.Uso.begin()});
                while (s.Nomes.size() > kMaxInstrucoesPorSessao) {
                    s.ALiberar << s.Nomes.value(s.Uso.back()).Nome;
                    s.Nomes.remove(s.Uso.back());
                    s.Uso.pop_back();
                }
                // A failed transaction refuses every command, DEALLOCATE too: later then.
                if (podeLiberar(c)) liberar.swap(s.ALiberar);
            }
            libera(db, liberar);
        }
        // Outside a transaction block a failure hurts nothing that could not be repeated.
        const bool foraDeTransacao = PQtransactionStatus(c) == PQTRANS_IDLE;
        ++g_executadas;
        if (q.exec(parametros.isEmpty() ? QStringLiteral("EXECUTE ") + nome
                                        : QStringLiteral("EXECUTE %1 (%2)").arg(nome, parametros)))
            return true;
        erro = q.lastError();
        // 26000: the server does not know the statement (released by someone else);
        // 0A000: a schema change left its plan with other result columns. Either way it is
        // prepared again, and the call is repeated when no transaction was hurt by the error.
        const QString estado = erro.nativeErrorCode();
        if (estado != QLatin1String("26000") && estado != QLatin1String("0A000")) return false;
        {
            QMutexLocker lock(&g_mutex);
            TSessao& s = sessao(driver, c);
            const auto it = s.Nomes.find(sql);
            if (it != s.Nomes.end()) {
                if (estado == QLatin1String("0A000")) s.ALiberar << it->Nome;
                s.Uso.erase(it->Uso);
                s.Nomes.erase(it);
            }
        }
        if (nova || tentativa > 0 || !foraDeTransacao) return false;
    }
}

void Libera(const QSqlDatabase& db) {
    PGconn* c = ConexaoPg(db);
    if (!c || db.driverName() != QLatin1String("QPSQL")) return;
    QStringList nomes;
    {
        QMutexLocker lock(&g_mutex);
        TSessao& s = sessao(db.driver(), c);
        for (const TSessao::TEntrada& e : std::as_const(s.Nomes)) nomes << e.Nome;
        nomes << s.ALiberar;
        s.Nomes.clear();
        s.Uso.clear();
        s.ALiberar.clear();
        if (!podeLiberar(c)) {
            s.ALiberar = nomes;
            return;
        }
    }
    libera(db, nomes);
}

TContagem Contagem() { return {g_preparadas.load(), g_executadas.load()}; }

}  // namespace zunfo::InstrucoesPreparadas
