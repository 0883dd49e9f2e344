/*
 * Builds the values proposed for a product copy, checks what the user made of them, and writes the
 * new materiais row with its sheet lines. Previa and Valida only read, and Duplica does the
 * writing in one transaction. Duplica does not call Valida, so a caller has to run the check
 * first. The same trimmed, upper-cased description is tested in Valida and stored by Duplica, and
 * the two must stay in step.
 */
#include "registry/uDuplicaProduto.h"

#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"
#include "core/uNumeracaoVenda.h"
#include "registry/uSqlRegistro.h"

#include <QStringList>

namespace zunfo::registry {

TDadosDuplicacao TDuplicaProduto::Previa(int idOrigem, int empresa) {
    // Gtin, Estoque and both copy flags keep their struct defaults, so a proposal starts with no
    // bar code, no stock and nothing extra copied.
    TDadosDuplicacao d;
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT mat_003, COALESCE(mat_012, 0), COALESCE(mat_008, 0), "
                                            "COALESCE(valor_tam_m_delivery, 0) FROM materiais WHERE mat_001 = ? AND emp_001 = ?"),
                             {idOrigem, empresa});
    if (!q.next()) throw Exception(QStringLiteral("Produto não encontrado !"));
    d.Descricao = q.value(0).toString();
    d.Custo = q.value(1).toDouble();
    d.ValorSalao = q.value(2).toDouble();
    d.ValorDelivery = q.value(3).toDouble();
    d.Codigo = TNumeracaoVenda::doProximoCodigoProduto(empresa);
    return d;
}

std::optional<QString> TDuplicaProduto::Valida(const TDadosDuplicacao& d, int empresa) {
    if (d.Codigo.trimmed().isEmpty()) return QStringLiteral("Código não informado !");
    if (d.Descricao.trimmed().isEmpty()) return QStringLiteral("Descrição não informada !");
    QSqlQuery c = ExecutaSql(QStringLiteral("SELECT mat_003 FROM materiais WHERE emp_001 = ? AND mat_004 = ? "
                                            "ORDER BY mat_001 LIMIT 1"),
                             {empresa, d.Codigo.trimmed()});
    if (c.next()) return QStringLiteral("Este código já foi cadastrado para o produto: \r\n") + c.value(0).toString();
    // Compared in the form Duplica stores: " bolo " is looked up as "BOLO".
    if (ExecutaSql(QStringLiteral("SELECT 1 FROM materiais WHERE emp_001 = ? AND mat_003 = ? LIMIT 1"),
                   {empresa, d.Descricao.trimmed().toUpper()})
            .next())
        return QStringLiteral("Já existe um Produto com essa mesma descrição.");
    return std::nullopt;
}

int TDuplicaProduto::Duplica(int idOrigem, const TDadosDuplicacao& d, int empresa, int usuario) {
    // Columns that are not copied blindly. The INSERT below must give each of them a value, and a
    // column named there but missing here would appear twice in the column list, which PostgreSQL
    // rejects.
    static const QStringList kProprias{"mat_001", "mat_004", "mat_003", "gtin", "mat_012", "mat_016", "mat_008",
                                       "valor_tam_m", "valor_tam_m_delivery", "mat_006", "descricao", "dat_001_1",
                                       "usu_001_1", "mtp_001"};
    TTransacao transacao;
    // Stays ahead of the MAX query, since two sessions reading the same maximum would arrive at
    // the same mat_001.
    BloqueiaProximoCodigo(QStringLiteral("materiais"));
    // Reading the column names from the schema lets a column added to materiais later be copied
    // without a change here.
    QSqlQuery colunas = ExecutaSql(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                                  "current_schema() AND table_name = 'materiais' ORDER BY ordinal_position"),
                                   {});
    QStringList copiadas;
    while (colunas.next()) {
        const QString c = colunas.value(0).toString();
        if (!kProprias.contains(c)) copiadas << c;
    }
    QSqlQuery n = ExecutaSql(QStringLiteral("SELECT COALESCE(MAX(mat_001), 0) + 1 FROM materiais WHERE emp_001 = ?"), {empresa});
    n.next();
    const int id = n.value(0).toInt();
    const QString lista = copiadas.join(QStringLiteral(", "));
    // Both %1 take the same list, which keeps target and source columns aligned. An empty bar code
    // becomes NULL, and without the sheet the copied cost mat_006 is 0.
    const QSqlQuery inserido = ExecutaSql(
        QStringLiteral("INSERT INTO materiais (%1, mat_001, mat_004, mat_003, gtin, mat_012, mat_016, mat_008, valor_tam_m, "
                       "valor_tam_m_delivery, mat_006, descricao, dat_001_1, usu_001_1, mtp_001) "
                       "SELECT %1, ?, ?, ?, NULLIF(?, ''), ?, ?, ?, ?, ?, CASE WHEN ? THEN mat_006 ELSE 0 END, "
                       "CASE WHEN ? THEN descricao END, current_timestamp, ?, COALESCE(mtp_001, 1) "
                       "FROM materiais WHERE mat_001 = ? AND emp_001 = ?")
            .arg(lista),
        {id, d.Codigo.trimmed(), d.Descricao.trimmed().toUpper(), d.Gtin.trimmed(), d.Custo, d.Estoque, d.ValorSalao,
         d.ValorSalao, d.ValorDelivery, d.CopiaFicha, d.CopiaComposicao, usuario, idOrigem, empresa});
    // The INSERT selects from the source row, so a missing source inserts nothing and raises
    // before Commit.
    if (inserido.numRowsAffected() != 1) throw Exception(QStringLiteral("Produto não encontrado !"));
    if (d.CopiaFicha)
        ExecutaSql(QStringLiteral("INSERT INTO materiais_composicao (id_material, id_empresa, quantidade, id_composicao, tipo) "
                                  "SELECT ?, id_empresa, quantidade, id_composicao, tipo FROM materiais_composicao "
                                  "WHERE id_material = ? AND id_empresa = ? ORDER BY id"),
                   {id, idOrigem, empresa});
    transacao.Commit();
    return id;
}

}  // namespace zunfo::registry
