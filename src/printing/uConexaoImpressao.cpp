#include "printing/uConexaoImpressao.h"

#include "core/uMainDatabase.h"

#include <QAtomicInteger>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace zunfo {

namespace {

QAtomicInteger<int> g_numero{0};

// Owns the thread's connection name; the connection goes with the thread.
struct TConexaoThread {
    QString nome;
    QString origem;  // the main connection it was copied from
    // Prepared statements of the open session, by text; they die with the session.
    QHash<QString, std::shared_ptr<QSqlQuery>> preparadas;
    std::shared_ptr<QSqlQuery> falha;  // the last statement that could not be prepared
    ~TConexaoThread() {
        preparadas.clear();
        falha.reset();
        if (nome.isEmpty()) return;
        {
            QSqlDatabase db = QSqlDatabase::database(nome, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }
};

thread_local std::unique_ptr<TConexaoThread> t_conexao;

QSqlDatabase conexaoRegistrada() {
    const QString principal = MainDatabaseName();
    if (t_conexao && t_conexao->origem != principal) t_conexao.reset();
    if (!t_conexao) {
        auto c = std::make_unique<TConexaoThread>();
        c->nome = QStringLiteral("zunfo_impressao_%1").arg(++g_numero);
        c->origem = principal;
        // The overload by name may be called from any thread.
        QSqlDatabase::cloneDatabase(principal, c->nome);
        t_conexao = std::move(c);
    }
    return QSqlDatabase::database(t_conexao->nome, false);
}

}  // namespace

QSqlDatabase ConexaoImpressaoDaThread() {
    QSqlDatabase db = conexaoRegistrada();
    if (!db.isOpen()) {
        t_conexao->preparadas.clear();
        db.open();
    }
    return db;
}

bool ReabreConexaoImpressao() {
    QSqlDatabase db = conexaoRegistrada();
    t_conexao->preparadas.clear();
    db.close();
    return db.open();
}

bool ExecutaPreparadaImpressao(const QString& sql, const QVariantList& valores, QSqlQuery*& q) {
    const QSqlDatabase db = ConexaoImpressaoDaThread();
    TConexaoThread& c = *t_conexao;
    const auto executa = [&](QSqlQuery& s) {
        for (int i = 0; i < valores.size(); ++i) s.bindValue(i, valores[i]);
        return s.exec();
    };
    if (const auto achada = c.preparadas.value(sql)) {
        q = achada.get();
        q->finish();
        if (executa(*q)) return true;
        c.preparadas.remove(sql);
        // A table changed under a kept plan ("cached plan must not change result type"): the
        // statement did not run, so it is prepared and run once more.
        if (q->lastError().nativeErrorCode() != QLatin1String("0A000")) {
            c.falha = achada;
            q = c.falha.get();
            return false;
        }
    }
    auto nova = std::make_shared<QSqlQuery>(db);
    nova->setForwardOnly(true);
    q = nova.get();
    if (!nova->prepare(sql) || !executa(*nova)) {
        c.falha = nova;
        return false;
    }
    c.preparadas.insert(sql, nova);
    return true;
}

}  // namespace zunfo
