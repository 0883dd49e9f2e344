/*
 * Runs the queue monitor's statements through executa, on the connection MainDatabase() gives, and
 * keeps no state between calls. A listing takes two steps: MontaConsulta turns the filter into SQL
 * and parameters, and Carrega runs that pair, so one TConsulta can be loaded again and again. A
 * resend is split as well: TextoReenvio works out the new text and the note without touching the
 * database, and Reenvia stores both in the row. A statement that fails raises EDatabaseError with
 * the database's message.
 */
#include "printing/uGerenciaFilaImpressao.h"

#include "core/Exceptions.h"
#include "core/uFuncoes.h"
#include "core/uMainDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zunfo {

namespace {

// Values bind by position, so params must follow the order of the question marks. The query comes
// back executed, ready for a caller that reads rows.
QSqlQuery executa(const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q(MainDatabase());
    if (!q.prepare(sql)) throw EDatabaseError(q.lastError().text().trimmed());
    for (const QVariant& v : params) q.addBindValue(v);
    if (!q.exec()) throw EDatabaseError(q.lastError().text().trimmed());
    return q;
}

const QString kQuebra = QStringLiteral("\r\n");

}  // namespace

QString TGerenciaFilaImpressao::ValidaDatas(const QDate& aInicio, const QDate& aFim) {
    return aFim < aInicio ? QStringLiteral("Data Inicial deve ser menor que a Data Final !") : QString();
}

TGerenciaFilaImpressao::TConsulta TGerenciaFilaImpressao::MontaConsulta(const TFiltro& aFiltro) {
    TConsulta c;
    // The upper bound is the start of the day after Fim, excluded, so jobs from any hour of the
    // last day are found: with both dates on the 10th, rows run from the 10th at 00:00 until just
    // before the 11th.
    c.Sql = QStringLiteral("SELECT id, impressora::text || ' - ' || COALESCE(departamento, '') AS codigo, "
                           "tentativas::text || ' de ' || maximo_tentativas::text AS loop, descricao, status, estacao, "
                           "data_insert, porta, erro, conteudo, departamento, impressora FROM fila_impressao "
                           "WHERE data_insert >= CAST(? AS date) AND data_insert < CAST(? AS date) + 1");
    c.Parametros << aFiltro.Inicio << aFiltro.Fim;
    if (aFiltro.SomenteEstacao) {
        c.Sql += QStringLiteral(" AND estacao = ?");
        c.Parametros << NomeComputador();
    }
    c.Sql += QStringLiteral(" ORDER BY id DESC LIMIT ?");
    // A limit of 0 becomes 1 and one of 5000 becomes 1000.
    c.Parametros << qBound(1, aFiltro.Limite, 1000);
    return c;
}

QList<QVariantMap> TGerenciaFilaImpressao::Carrega(const TConsulta& aConsulta) {
    QList<QVariantMap> r;
    if (aConsulta.isEmpty()) return r;
    QSqlQuery q = executa(aConsulta.Sql, aConsulta.Parametros);
    while (q.next()) {
        QVariantMap linha;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) linha.insert(rec.fieldName(i), q.value(i));
        r << linha;
    }
    return r;
}

void TGerenciaFilaImpressao::Remove(int aId) {
    // The row stays in the table with a new status; an id without a row changes nothing and raises
    // nothing.
    executa(QStringLiteral("UPDATE fila_impressao SET status = 'REMOVIDO', data_update = now(), reservado_por = NULL, "
                           "reservado_em = NULL WHERE id = ?"),
            {aId});
}

TGerenciaFilaImpressao::TReenvio TGerenciaFilaImpressao::TextoReenvio(const QString& aConteudo, const QString& aDepartamento,
                                                                     const QString& aNovoNome) {
    TReenvio r;
    r.Conteudo = aConteudo;
    // The note is made on every resend, the banner only when its phrase is absent. Each case looks
    // for its own phrase, so a redirected text that is later resent carries both banners.
    if (aNovoNome != aDepartamento) {
        r.Nota = QStringLiteral("** Impressão redirecionada ") + aDepartamento + QStringLiteral(" -> ") + aNovoNome +
                 QStringLiteral(" **");
        if (!aConteudo.contains(QLatin1String("foi redirecionada")))
            r.Conteudo = QStringLiteral("</ce><n>Essa impressão foi redirecionada</n>") + kQuebra + QStringLiteral("</pular_linhas>") +
                         kQuebra + aConteudo;
    } else {
        r.Nota = QStringLiteral("** Impressão reenviada **");
        if (!aConteudo.contains(QLatin1String("sendo reenviada")))
            r.Conteudo = QStringLiteral("</ce><n>Essa impressão está sendo reenviada</n>") + kQuebra +
                         QStringLiteral("</pular_linhas>") + kQuebra + aConteudo;
    }
    return r;
}

void TGerenciaFilaImpressao::Reenvia(int aId, const QString& aConteudo, const QString& aDepartamento,
                                     const QVariantMap& aImpressora) {
    const QString nome = aImpressora.value(QStringLiteral("nome")).toString();
    const TReenvio r = TextoReenvio(aConteudo, aDepartamento, nome);
    // A worker still holding the row loses it: its mark applies only to its own claim.
    executa(QStringLiteral("UPDATE fila_impressao SET status = 'PENDENTE', tentativas = 0, conteudo = ?, departamento = ?, "
                           "impressora = ?, porta = ?, erro = COALESCE(erro, '') || chr(10) || ?, data_update = now(), "
                           "reservado_por = NULL, reservado_em = NULL WHERE id = ?"),
            {r.Conteudo, nome, aImpressora.value(QStringLiteral("codigo")).toInt(),
             aImpressora.value(QStringLiteral("porta")).toString(), r.Nota, aId});
}

// Has no WHERE: jobs of every station and status go, pending ones included.
void TGerenciaFilaImpressao::LimpaFila() { executa(QStringLiteral("DELETE FROM fila_impressao")); }

void TGerenciaFilaImpressao::LiberaImpressoras() { executa(QStringLiteral("UPDATE impressoras SET fila_status = 'LIVRE'")); }

}  // namespace zunfo
