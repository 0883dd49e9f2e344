#include "admin/uAtualizacaoBanco.h"

#include "core/Exceptions.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uScriptSQL.h"

namespace zunfo {
namespace {

// One lock for every station's update of the schema.
void bloqueia(QSqlDatabase db) { ExecutaSQL(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('log_versao'))"), db); }

// Whether the database is already at this version or past it.
bool jaAplicado(const QString& versao, QSqlDatabase db) {
    const QString atual = TAtualizacaoBanco::UltimaVersao(db);
    if (atual.isEmpty()) return false;
    if (atual == versao) return true;
    return !TSistemaAtualizacao::VersaoOnlineEhMaior(atual, versao);
}

}  // namespace

QString TAtualizacaoBanco::UltimaVersao(QSqlDatabase db) {
    TQuery q(db);
    q.SetSQL(QStringLiteral("SELECT COALESCE(versao, '') FROM log_versao ORDER BY data_atualizacao DESC, id DESC LIMIT 1"));
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

bool TAtualizacaoBanco::VersaoExiste(const QString& aVersao, QSqlDatabase db) {
    TQuery q(db);
    q.SetSQL(QStringLiteral("SELECT versao FROM log_versao WHERE versao = :VERSAO"));
    q.SetParam(QStringLiteral("VERSAO"), aVersao);
    q.Open();
    return !q.IsEmpty();
}

void TAtualizacaoBanco::GravaVersao(const QString& aVersao, QSqlDatabase db) {
    ExecutaSQLParametros(QStringLiteral("INSERT INTO log_versao (versao, data_lancamento, data_atualizacao) "
                                        "VALUES (:VERSAO, current_timestamp, current_timestamp)"),
                         aVersao, db);
}

void TAtualizacaoBanco::Executa(const QList<TBlocoScript>& aBlocos, const QString& aVersaoManifesto, QSqlDatabase db) {
    QString instrucao;
    try {
        for (const TBlocoScript& bloco : aBlocos) {
            TTransacao t(db);
            bloqueia(db);
            if (jaAplicado(bloco.Versao, db)) {
                t.Rollback();
                continue;
            }
            TScriptSQL script(db);
            script.SQL() = bloco.Linhas;
            script.OnError = [&instrucao](const QString&, const QString& sql, TErrorAction&) { instrucao = sql; };
            script.Execute();
            GravaVersao(bloco.Versao, db);
            t.Commit();
        }
        if (aVersaoManifesto.isEmpty()) return;
        TTransacao t(db);
        bloqueia(db);
        if (!jaAplicado(aVersaoManifesto, db)) GravaVersao(aVersaoManifesto, db);
        t.Commit();
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[Erro ao Executar Instrução SQL] ") + e.message() +
                        (instrucao.isEmpty() ? QString() : QStringLiteral("\r\n") + instrucao));
    }
}

}  // namespace zunfo
