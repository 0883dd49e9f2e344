#include "admin/uAtualizacaoBanco.h"

#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uDataSet.h"
#include "core/uFuncoesDB.h"
#include "core/uScriptSQL.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace zunfo {
namespace {

// One lock for every station's update of the schema, held by the session for the whole run:
// statements that run outside a transaction cannot sit under a transaction's lock.
const QString kTrava = QStringLiteral("hashtext('log_versao')");

bool verdadeiro(const QString& sql, QSqlDatabase db) {
    TQuery q(db);
    q.SetSQL(sql);
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsBoolean();
}

class TTravaAtualizacao {
public:
    explicit TTravaAtualizacao(QSqlDatabase db) : m_db(std::move(db)) {
        // Tried again and again rather than waited for in one statement: a waiting statement
        // holds a snapshot, which another station's CREATE INDEX CONCURRENTLY would wait for.
        while (!verdadeiro(QStringLiteral("SELECT pg_try_advisory_lock(%1)").arg(kTrava), m_db))
            Clock::Sleep(TAtualizacaoBanco::EsperaTravaMs);
    }
    ~TTravaAtualizacao() {
        try {
            verdadeiro(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kTrava), m_db);
        } catch (const Exception&) {
            // A lost link already freed the session's lock.
        }
    }
    TTravaAtualizacao(const TTravaAtualizacao&) = delete;
    TTravaAtualizacao& operator=(const TTravaAtualizacao&) = delete;

private:
    QSqlDatabase m_db;
};

// Whether the database is already at this version or past it.
bool jaAplicado(const QString& versao, QSqlDatabase db) {
    const QString atual = TAtualizacaoBanco::UltimaVersao(db);
    if (atual.isEmpty()) return false;
    if (atual == versao) return true;
    return !TSistemaAtualizacao::VersaoOnlineEhMaior(atual, versao);
}

// The statement's first words, upper-cased, comments left out and blanks made single.
QString palavras(const QString& sql) {
    static const QRegularExpression comentarios(QStringLiteral(R"~(--[^\n]*|/\*.*?\*/)~"),
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression brancos(QStringLiteral(R"~(\s+)~"));
    QString s = sql;
    s.remove(comentarios);
    return s.replace(brancos, QStringLiteral(" ")).trimmed().toUpper();
}

bool comeca(const QString& p, std::initializer_list<const char*> inicios) {
    for (const char* i : inicios) {
        const QLatin1String x(i);
        if (p == x || p.startsWith(x + QLatin1Char(' '))) return true;
    }
    return false;
}

// BEGIN, START TRANSACTION, COMMIT and END only mark where the script wanted its work
// committed; the block is split there.
bool ehFronteira(const QString& p) {
    if (comeca(p, {"COMMIT PREPARED"})) return false;
    return comeca(p, {"BEGIN", "START TRANSACTION", "COMMIT", "END"});
}

// Transaction control that would throw work away or hand it elsewhere: the block is refused.
bool ehRecusada(const QString& p) {
    if (comeca(p, {"ROLLBACK TO", "ROLLBACK WORK TO", "ROLLBACK TRANSACTION TO"})) return false;
    return comeca(p, {"ROLLBACK", "ABORT", "PREPARE TRANSACTION", "COMMIT PREPARED"});
}

}  // namespace

bool TAtualizacaoBanco::ForaDeTransacao(const QString& aInstrucao) {
    const QString p = palavras(aInstrucao);
    if (comeca(p, {"VACUUM", "CREATE DATABASE", "DROP DATABASE", "CREATE TABLESPACE", "DROP TABLESPACE", "ALTER SYSTEM",
                   "CREATE INDEX CONCURRENTLY", "CREATE UNIQUE INDEX CONCURRENTLY", "DROP INDEX CONCURRENTLY",
                   "REINDEX DATABASE", "REINDEX SYSTEM"}))
        return true;
    if (p == QLatin1String("CLUSTER")) return true;
    if (comeca(p, {"REINDEX"}) && p.contains(QLatin1String(" CONCURRENTLY"))) return true;
    if (comeca(p, {"ALTER TABLE"}) && p.contains(QLatin1String(" DETACH PARTITION ")) && p.endsWith(QLatin1String(" CONCURRENTLY")))
        return true;
    // A value added to an enumeration cannot be used before its transaction commits.
    return comeca(p, {"ALTER TYPE"}) && p.contains(QLatin1String(" ADD VALUE"));
}

QList<TAtualizacaoBanco::TParte> TAtualizacaoBanco::Partes(const TBlocoScript& aBloco) {
    QList<TParte> partes;
    bool aberta = false;
    auto fecha = [&] { aberta = false; };
    for (const QString& sql : TScriptSQL::Divide(aBloco.Linhas.join(QLatin1Char('\n')))) {
        const QString p = palavras(sql);
        if (p.isEmpty()) continue;
        if (ehRecusada(p))
            throw Exception(QStringLiteral("O bloco da versão %1 desfaz ou transfere a própria transação, o que a atualização não "
                                           "faz; nada do bloco foi executado.\r\n%2")
                                .arg(aBloco.Versao, sql));
        if (ehFronteira(p)) {
            fecha();
            continue;
        }
        if (ForaDeTransacao(sql)) {
            partes.append({true, {sql}, QString()});
            fecha();
            continue;
        }
        if (!aberta) partes.append({false, {}, QString()});
        partes.last().Instrucoes.append(sql);
        aberta = true;
    }
    // Each part is known by its statements and by which of the equal ones it is.
    QHash<QString, int> vistas;
    for (TParte& parte : partes) {
        const QByteArray resumo =
            QCryptographicHash::hash(parte.Instrucoes.join(QStringLiteral(";\n")).toUtf8(), QCryptographicHash::Sha256).toHex();
        const int n = ++vistas[QString::fromLatin1(resumo)];
        parte.Etapa = QString::fromLatin1(resumo) + QLatin1Char('#') + QString::number(n);
    }
    return partes;
}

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

QStringList TAtualizacaoBanco::EtapasFeitas(const QString& aVersao, QSqlDatabase db) {
    TQuery q(db);
    q.SetSQL(QStringLiteral("SELECT etapa FROM log_versao_etapa WHERE versao = :VERSAO ORDER BY data_execucao, etapa"));
    q.SetParam(QStringLiteral("VERSAO"), aVersao);
    q.Open();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next()) r.append(q.Fields(0).AsString());
    return r;
}

void TAtualizacaoBanco::Executa(const QList<TBlocoScript>& aBlocos, const QString& aVersaoManifesto, QSqlDatabase db) {
    QString instrucao;
    try {
        const TTravaAtualizacao trava(db);
        auto executa = [&](const QStringList& sql) {
            TScriptSQL script(db);
            // Each statement ends on a line of its own: its text may close with a comment.
            script.SQL() = {sql.join(QStringLiteral("\n;\n"))};
            script.OnError = [&instrucao](const QString&, const QString& s, TErrorAction&) { instrucao = s; };
            script.Execute();
        };
        auto gravaEtapa = [&](const QString& versao, const QString& etapa) {
            ExecutaSQLParametros(QStringLiteral("INSERT INTO log_versao_etapa (versao, etapa) VALUES (:VERSAO, :ETAPA)"),
                                 QVariantList{versao, etapa}, db);
        };
        auto gravaVersao = [&](const QString& versao) {
            // Tables the block made are readable by user-defined reports, their secrets not.
            ExecutaSQL(QStringLiteral("DO $$ BEGIN IF to_regprocedure('fn_concede_leitura()') IS NOT NULL THEN "
                                      "PERFORM fn_concede_leitura(); END IF; END $$"),
                       db);
            GravaVersao(versao, db);
            ExecutaSQLParametros(QStringLiteral("DELETE FROM log_versao_etapa WHERE versao = :VERSAO"), versao, db);
        };
        // A block that cannot be applied whole is refused before anything runs.
        QList<QList<TParte>> partesDosBlocos;
        for (const TBlocoScript& bloco : aBlocos) partesDosBlocos.append(Partes(bloco));
        for (int b = 0; b < aBlocos.size(); ++b) {
            const TBlocoScript& bloco = aBlocos[b];
            if (jaAplicado(bloco.Versao, db)) continue;
            const QList<TParte>& partes = partesDosBlocos[b];
            const QStringList feitas = EtapasFeitas(bloco.Versao, db);
            bool gravada = false;
            for (int i = 0; i < partes.size(); ++i) {
                const TParte& parte = partes[i];
                if (feitas.contains(parte.Etapa)) continue;
                if (parte.Sozinha) {
                    executa(parte.Instrucoes);
                    gravaEtapa(bloco.Versao, parte.Etapa);
                    continue;
                }
                // The statements between two that run alone share one transaction; the last of
                // them carries the version.
                TTransacao t(db);
                executa(parte.Instrucoes);
                if (i == partes.size() - 1) {
                    gravaVersao(bloco.Versao);
                    gravada = true;
                } else {
                    gravaEtapa(bloco.Versao, parte.Etapa);
                }
                t.Commit();
            }
            if (!gravada) {
                TTransacao t(db);
                gravaVersao(bloco.Versao);
                t.Commit();
            }
        }
        if (aVersaoManifesto.isEmpty()) return;
        TTransacao t(db);
        if (!jaAplicado(aVersaoManifesto, db)) GravaVersao(aVersaoManifesto, db);
        t.Commit();
    } catch (const Exception& e) {
        // The stations' role owns the program's objects and nothing more: a step that needs the
        // server's administrator says so instead of the server's refusal alone.
        const auto* banco = dynamic_cast<const EDatabaseError*>(&e);
        const QString texto = banco && banco->SqlState() == QLatin1String("42501")
                                  ? QStringLiteral("Esta instrução precisa do administrador do servidor de banco de dados (o programa "
                                                   "não usa direitos de superusuário). Peça a ele para executá-la e atualize de "
                                                   "novo. (") +
                                        e.message() + QLatin1Char(')')
                                  : e.message();
        throw Exception(QStringLiteral("[Erro ao Executar Instrução SQL] ") + texto +
                        (instrucao.isEmpty() ? QString() : QStringLiteral("\r\n") + instrucao));
    }
}

}  // namespace zunfo
