/*
 * Answers the searches made while customer data is typed, and inserts new customers. Each search
 * trims the text, returns an empty result without a query when it is too short, and otherwise
 * binds it with the logged company's id. The insert runs in a transaction, with the code lock
 * taken before the number is computed.
 */
#include "registry/uSugestoesCliente.h"

#include "core/uFuncoesDB.h"
#include "core/uSessao.h"
#include "registry/uSqlRegistro.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace zunfo::registry {

namespace {
QString contem(const QString& texto) { return QLatin1Char('%') + texto.trimmed() + QLatin1Char('%'); }
int empresa() { return DadosSessao().iEmp; }
}  // namespace

QList<TSugestaoEndereco> TSugestoesCliente::Ruas(const QString& texto, QSqlDatabase db) {
    QList<TSugestaoEndereco> r;
    // Counted after trimming, so two letters and a space do not search.
    if (texto.trimmed().size() < kMinimoCaracteres) return r;
    // The matches are cut before they are made distinct and sorted: a common piece of a street
    // ("rua", "pau") matches a large part of the customers, and only 50 are shown.
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT DISTINCT cep_004, cep_003, cidade_desc, uf, COALESCE(bai_001, 0), cep_002 "
                                            "FROM (SELECT cep_004, cep_003, cidade_desc, uf, bai_001, cep_002 FROM clientes "
                                            "WHERE emp_001 = ? AND cep_004 ILIKE ? LIMIT %1) s "
                                            "ORDER BY cep_004, cep_003 LIMIT %2")
                                 .arg(kLimite * 10)
                                 .arg(kLimite),
                             {empresa(), contem(texto)}, db);
    // Cep is read from column 5 and the neighbourhood id from column 4, because the struct
    // declares its strings before the id.
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                  q.value(5).toString(), q.value(4).toInt()});
    return r;
}

QList<TSugestaoBairro> TSugestoesCliente::Bairros(const QString& texto, QSqlDatabase db) {
    QList<TSugestaoBairro> r;
    if (texto.trimmed().size() < kMinimoCaracteres) return r;
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT bai_001, bai_002, COALESCE(bai_003, 0) FROM bairro "
                                            "WHERE emp_001 = ? AND sit_001 = 4 AND bai_002 ILIKE ? ORDER BY bai_002 LIMIT %1")
                                 .arg(kLimite),
                             {empresa(), contem(texto)}, db);
    while (q.next()) r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
    return r;
}

QList<TClienteBusca> TSugestoesCliente::NomeOuFone(const QString& texto, QSqlDatabase db) {
    QList<TClienteBusca> r;
    const QString t = texto.trimmed();
    if (t.isEmpty()) return r;
    QString digitos;
    for (QChar c : t)
        if (c.isDigit()) digitos += c;
    // The parenthesis opened here is closed just before LIMIT; without it the phone alternatives
    // would escape the company condition.
    QString sql = QStringLiteral("SELECT cli_001, cli_002, cli_012, cep_004, cep_003 FROM clientes WHERE emp_001 = ? AND "
                                 "(cli_002 ILIKE ?");
    QVariantList valores{empresa(), contem(t)};
    // A text without digits must skip the phones: the pattern would be "%%", which matches every
    // phone that is not null. "(11) 98" searches for "1198".
    if (!digitos.isEmpty()) {
        sql += QStringLiteral(" OR cli_012 LIKE ? OR cli_013 LIKE ?");
        valores << contem(digitos) << contem(digitos);
    }
    // No order in the statement: sorting every match of a common piece of a name costs more than
    // the search; the rows found are sorted here.
    sql += QStringLiteral(") LIMIT %1").arg(kLimite);
    QSqlQuery q = ExecutaSql(sql, valores, db);
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                  q.value(4).toString()});
    // Ties on the name go by id, so the order is fixed. QString's "<" compares character codes, so
    // accented initials come after Z.
    std::sort(r.begin(), r.end(), [](const TClienteBusca& a, const TClienteBusca& b) {
        return a.Nome != b.Nome ? a.Nome < b.Nome : a.Id < b.Id;
    });
    return r;
}

// If several active neighbourhoods share the name, the lowest code is returned.
int TSugestoesCliente::BairroAtivo(const QString& nome, QSqlDatabase db) {
    const QString n = nome.trimmed().toUpper();
    if (n.isEmpty()) return 0;
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT bai_001 FROM bairro WHERE emp_001 = ? AND sit_001 = 4 AND upper(bai_002) = ? "
                                            "ORDER BY bai_001 LIMIT 1"),
                             {empresa(), n}, db);
    return q.next() ? q.value(0).toInt() : 0;
}

int TSugestoesCliente::InsereCliente(const QVariantMap& colunas, QSqlDatabase db) {
    const int emp = empresa();
    TTransacao transacao(db);
    // Locks before the insert reads MAX, so that two simultaneous inserts do not compute the same
    // code.
    BloqueiaProximoCodigo(QStringLiteral("clientes"), db);
    QStringList nomes{QStringLiteral("cli_001"), QStringLiteral("emp_001"), QStringLiteral("dat_001_1")};
    // A highest code of 41 gives 42, and a company without customers starts at 1. The company is
    // bound twice, for this subquery and for emp_001; localtimestamp takes no value.
    QStringList marcas{QStringLiteral("(SELECT COALESCE(MAX(cli_001), 0) + 1 FROM clientes WHERE emp_001 = ?)"),
                       QStringLiteral("?"), QStringLiteral("localtimestamp")};
    QVariantList valores{emp, emp};
    for (auto i = colunas.cbegin(); i != colunas.cend(); ++i) {
        // The code, company and stamp set above win over the same keys in colunas, and no column
        // is named twice. Names, marks and values must grow together to stay aligned.
        if (nomes.contains(i.key())) continue;
        nomes << i.key();
        marcas << QStringLiteral("?");
        valores << i.value();
    }
    QSqlQuery q = ExecutaSql(QStringLiteral("INSERT INTO clientes (%1) VALUES (%2) RETURNING cli_001")
                                 .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                             valores, db);
    const int id = q.next() ? q.value(0).toInt() : 0;
    // An exception from the insert leaves before this line, so nothing is committed.
    transacao.Commit();
    return id;
}

}  // namespace zunfo::registry
