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
    // The columns of a kept statement's rows; dropped with the statement.
    QHash<const QSqlQuery*, QSqlRecord> campos;
    std::shared_ptr<QSqlQuery> falha;  // the last statement that could not be prepared
    void esquece() {
        campos.clear();
        preparadas.clear();
    }
    void esquece(const QString& sql) {
        if (const auto q = preparadas.value(sql)) campos.remove(q.get());
        preparadas.remove(sql);
    }
    ~TConexaoThread() {
        esquece();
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
        t_conexao->esquece();
        db.open();
    }
    return db;
}

bool ReabreConexaoImpressao() {
    QSqlDatabase db = conexaoRegistrada();
    t_conexao->esquece();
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
        c.esquece(sql);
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

QSqlRecord CamposPreparadaImpressao(const QSqlQuery* q) {
    if (!t_conexao || !q) return q ? q->record() : QSqlRecord();
    auto achado = t_conexao->campos.constFind(q);
    if (achado != t_conexao->campos.constEnd()) return *achado;
    QSqlRecord r = q->record();
    r.clearValues();
    // Only a kept statement's columns are kept: a failed one is not reused.
    bool mantida = false;
    for (const auto& p : std::as_const(t_conexao->preparadas))
        if (p.get() == q) mantida = true;
    if (mantida) t_conexao->campos.insert(q, r);
    return r;
}

}  // namespace zunfo
