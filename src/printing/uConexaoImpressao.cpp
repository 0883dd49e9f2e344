#include "printing/uConexaoImpressao.h"

#include "core/uMainDatabase.h"

#include <QAtomicInteger>
#include <memory>

namespace zunfo {

namespace {

QAtomicInteger<int> g_numero{0};

// Owns the thread's connection name; the connection goes with the thread.
struct TConexaoThread {
    QString nome;
    QString origem;  // the main connection it was copied from
    ~TConexaoThread() {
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
    if (!db.isOpen()) db.open();
    return db;
}

bool ReabreConexaoImpressao() {
    QSqlDatabase db = conexaoRegistrada();
    db.close();
    return db.open();
}

}  // namespace zunfo
