/*
 * Finds a company's products whose NCM has no match in ibpt and replaces one NCM by another.
 * Substitui checks nothing itself, so typed text has to go through NormalizaNovo and then Recusa
 * before it gets there.
 */
#include "registry/uVerificarNCM.h"

#include "registry/uSqlRegistro.h"

#include <QDate>
#include <QRegularExpression>

namespace zunfo::registry {

QList<TNcmInexistente> TVerificarNCM::Lista(int empresa) {
    // Blanks are trimmed just for the empty test; the match with ibpt compares the whole stored
    // text.
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT m.mat_001, m.mat_003, m.ncm FROM materiais m WHERE m.emp_001 = ? "
                                            "AND NULLIF(trim(m.ncm), '') IS NOT NULL "
                                            "AND NOT EXISTS (SELECT 1 FROM ibpt i WHERE i.ncm = m.ncm) "
                                            "ORDER BY m.ncm, m.mat_003, m.mat_001"),
                             {empresa});
    return LeLinhas(q, [](QSqlQuery& r) { return TNcmInexistente{r.value(0).toInt(), r.value(1).toString(), r.value(2).toString()}; });
}

QString TVerificarNCM::Aviso() {
    QString aviso = QStringLiteral("ATENÇÃO: A tabela IBPT deve estar atualizada para uma verificação mais efetiva !\r\n\r\n");
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT max(data_fim) FROM ibpt"), {});
    // max() over an empty table still returns one row, holding null, so next() alone doesn't prove
    // there is a date.
    if (q.next() && !q.value(0).isNull())
        aviso += QStringLiteral("IBPT Vigente até: ") + q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return aviso;
}

QString TVerificarNCM::NormalizaNovo(const QString& digitado) {
    // "8471.30.12" becomes "84713012" and passes Recusa; "8471-30-12" keeps its hyphens and is
    // refused.
    return QString(digitado).remove(QLatin1Char('.')).trimmed();
}

std::optional<QString> TVerificarNCM::Recusa(const QString& novo) {
    if (novo.isEmpty()) return QStringLiteral("Informe o novo NCM !");
    static const QRegularExpression oitoDigitos(QStringLiteral("^\\d{8}$"));
    if (!oitoDigitos.match(novo).hasMatch()) return QStringLiteral("NCM deve conter 8 dígitos !");
    return std::nullopt;
}

QString TVerificarNCM::Pergunta(const QString& antigo, const QString& novo) {
    return QStringLiteral("Deseja atualizar todos os NCMs \"%1\" para \"%2\" ?").arg(antigo, novo);
}

int TVerificarNCM::Substitui(const QString& antigo, const QString& novo, int empresa) {
    // The old NCM is compared exactly, so pass it as Lista returned it, not normalised.
    QSqlQuery q = ExecutaSql(QStringLiteral("UPDATE materiais SET ncm = ? WHERE ncm = ? AND emp_001 = ?"), {novo, antigo, empresa});
    return q.numRowsAffected();
}

}  // namespace zunfo::registry
