#pragma once
// The statements of an editor over one row of one table of the company: read by key and
// company, insert, update and delete by the row's old key. Flag columns kept as 0/1 integers
// take the check boxes' booleans.
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zunfo::ui {
class TQueryTela;
}

namespace zunfo::registry {

struct TSqlCadastro {
    QString Select, Insert, Update, Delete;
    QString Chave, Empresa;
    // The query reads and writes its row with these statements, keyed by key and company.
    void Aplica(ui::TQueryTela& q) const;
};

// The values of a new row into the record.
void AplicaValores(ui::TQueryTela& q, const QVariantMap& valores);

// colunas holds the key and the company column; the company is bound as :id_empresa.
// deSelecao: extra select items after the columns (joined texts), read only. soNaInsercao:
// columns a new row gets that an edit never writes back (values other screens keep).
TSqlCadastro MontaSqlCadastro(const QString& tabela, const QStringList& colunas, const QString& chave,
                              const QString& empresa, const QStringList& inteiros01,
                              const QString& deSelecao = QString(), const QString& juncoes = QString(),
                              const QStringList& soNaInsercao = {});

}  // namespace zunfo::registry
