/*
 * Clones one company's rows under another company number in the test database, shifts the copy's
 * figures and names, and takes and compares snapshots of what a company owns. Both the copy and
 * the snapshot find their tables in the database catalogue by the company column, emp_001 or
 * id_empresa, so a snapshot takes in a new table with no change here. The copy is narrower: it
 * needs the company column in the primary key, or the table's name in kPorIdProprio. SQL errors
 * are reported as test failures and the run goes on.
 */
#include "support/SegundaEmpresa.h"

#include "core/uPostagemSessao.h"
#include "core/uSessao.h"
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <set>

namespace zunfo::test {

namespace {

// Values bind by position, in the order of the ? marks. Table and column names cannot be bound, so
// callers put them into the text first. After an error the query comes back without rows, and a
// caller's next() loop simply does not run.
QSqlQuery roda(const QString& sql, const QVariantList& valores = {}) {
    QSqlQuery q(TestDatabase::Connection());
    if (!q.prepare(sql)) {
        ADD_FAILURE() << "SQL failed: " << sql.toStdString() << "\n" << q.lastError().text().toStdString();
        return q;
    }
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!q.exec()) ADD_FAILURE() << "SQL failed: " << sql.toStdString() << "\n" << q.lastError().text().toStdString();
    return q;
}

// Tables whose primary key holds their company column: the rows a company numbers itself.
std::set<QString> chavePorEmpresa() {
    std::set<QString> r;
    // The join compares the table name too, because PostgreSQL lets constraints of different
    // tables share a name; without it, another table's key columns could be counted as this one's.
    QSqlQuery q = roda(QStringLiteral(
        "SELECT tc.table_name FROM information_schema.table_constraints tc "
        "JOIN information_schema.key_column_usage k ON k.constraint_schema = tc.constraint_schema "
        "AND k.constraint_name = tc.constraint_name AND k.table_name = tc.table_name "
        "WHERE tc.table_schema = current_schema() AND tc.constraint_type = 'PRIMARY KEY' "
        "AND k.column_name IN ('emp_001', 'id_empresa')"));
    while (q.next()) r.insert(q.value(0).toString());
    return r;
}

// Rows of a company keyed by an id of their own, copied under new ids.
const std::set<QString> kPorIdProprio{QStringLiteral("vendaitemopcional"), QStringLiteral("venda_pag_antecipado"),
                                      QStringLiteral("vendaitem_pacote"),  QStringLiteral("observacoes"),
                                      QStringLiteral("materiais_agenda"),  QStringLiteral("materiais_ticket"),
                                      QStringLiteral("integracao_referencia_mesa")};

// A marketplace order is one in the whole database (unique by platform and reference): the
// copies of such rows take references of their own, as the copied sales do.
bool referenciaPropria(const QString& tabela, const QString& coluna) {
    return tabela == QLatin1String("integracao_referencia_mesa") && coluna == QLatin1String("referencia");
}

// The columns of a table, its identity key apart: a copy that takes new keys leaves it out.
struct TColunas {
    QStringList Comuns;
    QString Identidade;
};
// Comuns keeps the table's own column order. A table copied through this needs an identity column,
// since Identidade ends up in the copy's ORDER BY.
TColunas colunas(const QString& tabela) {
    TColunas r;
    QSqlQuery q = roda(QStringLiteral("SELECT column_name, is_identity FROM information_schema.columns "
                                      "WHERE table_schema = current_schema() AND table_name = ? ORDER BY ordinal_position"),
                       {tabela});
    while (q.next()) {
        if (q.value(1).toString() == QLatin1String("YES"))
            r.Identidade = q.value(0).toString();
        else
            r.Comuns << q.value(0).toString();
    }
    return r;
}

}  // namespace

std::map<QString, QString> TabelasDaEmpresa() {
    std::map<QString, QString> r;
    // Only base tables are taken, as a view would show the same rows again. Should a table have
    // both columns, min() settles on emp_001, the first in alphabetical order.
    QSqlQuery q = roda(QStringLiteral(
        "SELECT c.table_name, min(c.column_name) FROM information_schema.columns c "
        "JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
        "WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE' "
        "AND c.column_name IN ('emp_001', 'id_empresa') GROUP BY c.table_name ORDER BY c.table_name"));
    while (q.next()) r[q.value(0).toString()] = q.value(1).toString();
    return r;
}

// Call it once per new company: the updates at the end add to the current values, so a second call
// would shift the figures and lengthen the names again. Tables with a company column that fit
// neither branch of the loop are not copied.
void CriaSegundaEmpresa(int origem, int nova, const TDiferencasEmpresa& d) {
    const std::set<QString> porEmpresa = chavePorEmpresa();
    // Names from the catalogue; the order of the names puts every parent before its rows
    // (caixa, condicaopagamento, venda before their items).
    for (const auto& [tabela, coluna] : TabelasDaEmpresa()) {
        if (porEmpresa.count(tabela)) {
            // A marketplace order is one sale in the whole database: the copy's references are
            // its own.
            const QString referencia = tabela == QLatin1String("venda")
                                           ? QStringLiteral(" || CASE WHEN x.referencia IS NULL THEN '{}'::jsonb ELSE "
                                                            "jsonb_build_object('referencia', x.referencia || '-' || x.%1 "
                                                            "|| '-' || CAST(? AS integer)) END")
                                                 .arg(coluna)
                                           : QString();
            // The order follows the ? marks in the text: the new number for the company column,
            // once more for the reference's ending if there is one, then the source for the
            // filter. Copying venda from 1 to 2 binds 2, 2, 1, and the reference ABC becomes
            // ABC-1-2.
            QVariantList valores{nova};
            if (!referencia.isEmpty()) valores << nova;
            valores << origem;
            // Each row becomes a JSON object, and as the right-hand side of || wins, the company
            // number is replaced there; the object is then spread back into the table's own row
            // type, so no column list is needed. OVERRIDING SYSTEM VALUE lets the copied ids into
            // identity columns, and ON CONFLICT leaves rows that already exist untouched.
            roda(QStringLiteral("INSERT INTO %1 OVERRIDING SYSTEM VALUE SELECT (jsonb_populate_record(NULL::%1, "
                                "to_jsonb(x) || jsonb_build_object('%2', CAST(? AS integer))%3)).* FROM %1 x "
                                "WHERE x.%2 = ? ON CONFLICT DO NOTHING")
                     .arg(tabela, coluna, referencia),
                 valores);
        } else if (kPorIdProprio.count(tabela)) {
            // Keyed by an id of their own: the same sales' add-ons, package parts and advance
            // payments, and the same item notes, under new ids.
            const TColunas c = colunas(tabela);
            // Grows in step with c.Comuns, so the SELECT expressions match the INSERT columns one
            // for one. A value is added only where a ? is written, which keeps the binding order
            // right.
            QStringList origemColunas;
            QVariantList valores;
            for (const QString& n : c.Comuns) {
                if (n == coluna) {
                    origemColunas << QStringLiteral("CAST(? AS integer)");
                    valores << nova;
                } else if (referenciaPropria(tabela, n)) {
                    // A null or empty reference is kept as it is. Otherwise M77 copied from
                    // company 1 to 2 becomes M77-1-2.
                    origemColunas << QStringLiteral("CASE WHEN x.%1 IS NULL OR x.%1 = '' THEN x.%1 ELSE x.%1 || '-' || "
                                                    "x.%2 || '-' || CAST(? AS integer) END")
                                         .arg(n, coluna);
                    valores << nova;
                } else {
                    // Ids of other rows are carried over unchanged; they still match wherever the
                    // parent table was copied with its ids kept.
                    origemColunas << QStringLiteral("x.") + n;
                }
            }
            valores << origem;
            // Sorting by the old identity hands out the new ids in the same relative order.
            roda(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 x WHERE x.%4 = ? ORDER BY x.%5")
                     .arg(tabela, c.Comuns.join(QStringLiteral(", ")), origemColunas.join(QStringLiteral(", ")), coluna,
                          c.Identidade),
                 valores);
        }
    }
    // COALESCE counts null as 0, so with the default differences a mat_016 of 7 becomes 57 and a
    // null one becomes 50. Names are cut to 40 characters before the suffix, which bounds their
    // length.
    roda(QStringLiteral("UPDATE materiais SET mat_016 = COALESCE(mat_016, 0) + ?, mat_012 = COALESCE(mat_012, 0) + ?, "
                        "mat_008 = COALESCE(mat_008, 0) + ?, valor_tam_p = COALESCE(valor_tam_p, 0) + ?, "
                        "valor_tam_m = COALESCE(valor_tam_m, 0) + ?, valor_tam_g = COALESCE(valor_tam_g, 0) + ?, "
                        "valor_tam_m_delivery = COALESCE(valor_tam_m_delivery, 0) + ?, "
                        "mat_003 = left(mat_003, 40) || CAST(? AS text) WHERE emp_001 = ?"),
         {d.Estoque, d.Custo, d.Preco, d.Preco, d.Preco, d.Preco, d.Preco, d.Sufixo, nova});
    roda(QStringLiteral("UPDATE clientes SET cli_002 = left(cli_002, 40) || CAST(? AS text) WHERE emp_001 = ?"), {d.Sufixo, nova});
    roda(QStringLiteral("UPDATE empresas SET emp_002 = left(emp_002, 40) || CAST(? AS text) WHERE emp_001 = ?"), {d.Sufixo, nova});
}

TFotoEmpresa FotoDaEmpresa(int empresa) {
    TFotoEmpresa r;
    for (const auto& [tabela, coluna] : TabelasDaEmpresa()) {
        QStringList& linhas = r[tabela];
        // Sorting by the JSON text makes the result independent of where the rows lie in storage,
        // so two snapshots can be compared list to list.
        QSqlQuery q = roda(QStringLiteral("SELECT row_to_json(t)::text FROM %1 t WHERE t.%2 = ? ORDER BY 1").arg(tabela, coluna),
                           {empresa});
        while (q.next()) linhas << q.value(0).toString();
    }
    return r;
}

QString DiferencasFoto(const TFotoEmpresa& antes, const TFotoEmpresa& depois) {
    QString r;
    // Walking only the later snapshot is enough, because FotoDaEmpresa makes an entry for each
    // company table, even an empty one. A changed row shows twice: its old text with "-" and its
    // new text with "+".
    for (const auto& [tabela, linhas] : depois) {
        const auto a = antes.find(tabela);
        const QStringList anteriores = a == antes.end() ? QStringList() : a->second;
        if (anteriores == linhas) continue;
        r += tabela + QStringLiteral(":\n");
        for (const QString& l : anteriores)
            if (!linhas.contains(l)) r += QStringLiteral("  - ") + l + QLatin1Char('\n');
        for (const QString& l : linhas)
            if (!anteriores.contains(l)) r += QStringLiteral("  + ") + l + QLatin1Char('\n');
    }
    return r;
}

void EntraNaEmpresa(int empresa, int usuario) {
    DadosSessao().iEmp = empresa;
    DadosSessao().iUsuario = usuario;
    // The ids are captured by value, so the postings keep this company until the provider is
    // replaced, even if DadosSessao is changed directly.
    SetProvedorSessaoPostagem([empresa, usuario] { return TSessaoPostagem{empresa, usuario}; });
}

void SaiDaEmpresa() {
    DadosSessao().iEmp = 0;
    DadosSessao().iUsuario = 0;
    SetProvedorSessaoPostagem({});
}

}  // namespace zunfo::test
