/*
 * Builds the SQL of a one-row editor from column lists and hands it to a query. MontaSqlCadastro
 * walks the columns once, gathering placeholders, assignments and select items, and joins them
 * into four statements. Aplica then copies these to the query with its key fields, and
 * AplicaValores fills in a new record.
 */
#include "registry/forms/uSqlCadastro.h"

#include "ui/uQueryTela.h"

namespace zunfo::registry {

TSqlCadastro MontaSqlCadastro(const QString& tabela, const QStringList& colunas, const QString& chave,
                              const QString& empresa, const QStringList& inteiros01, const QString& deSelecao,
                              const QString& juncoes, const QStringList& soNaInsercao) {
    QStringList marcas, sets, selecao;
    for (const QString& c : colunas) {
        // Casting to text lets a bound true and a bound 1 both store 1; other values, null
        // included, store 0.
        const QString valor = inteiros01.contains(c)
                                  ? QStringLiteral("CASE WHEN CAST(:%1 AS text) IN ('1', 'true') THEN 1 ELSE 0 END").arg(c)
                                  : QLatin1Char(':') + c;
        marcas << (c == empresa ? QStringLiteral(":id_empresa") : valor);
        // Key and company stay out of SET, so an edit cannot move the row. At least one column
        // must remain, or the UPDATE has no assignment.
        if (c != chave && c != empresa && !soNaInsercao.contains(c)) sets << c + QStringLiteral(" = ") + valor;
        selecao << QStringLiteral("t.") + c;
    }
    TSqlCadastro s;
    s.Chave = chave;
    s.Empresa = empresa;
    s.Select = QStringLiteral("SELECT %1%2 FROM %3 t %4 WHERE t.%5 = :%5 AND t.%6 = :id_empresa")
                   .arg(selecao.join(QStringLiteral(", ")), deSelecao.isEmpty() ? QString() : QStringLiteral(", ") + deSelecao,
                        tabela, juncoes, chave, empresa);
    s.Insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(QStringLiteral(", ")),
                                                                      marcas.join(QStringLiteral(", ")));
    s.Update = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_%3 AND %4 = :OLD_%4")
                   .arg(tabela, sets.join(QStringLiteral(", ")), chave, empresa);
    // Here the company is bound under its own column name, unlike the read, which uses
    // :id_empresa.
    s.Delete = QStringLiteral("DELETE FROM %1 WHERE %2 = :%2 AND %3 = :%3").arg(tabela, chave, empresa);
    return s;
}

void TSqlCadastro::Aplica(ui::TQueryTela& q) const {
    q.SetSQL(Select);
    q.SQLInsert = Insert;
    q.SQLUpdate = Update;
    q.SQLDelete = Delete;
    q.CamposChave = {Chave, Empresa};
}

void AplicaValores(ui::TQueryTela& q, const QVariantMap& valores) {
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.SetValor(it.key(), it.value());
}

}  // namespace zunfo::registry
