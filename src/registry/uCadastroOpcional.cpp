/*
 * Reads, checks, saves and removes add-ons together with their category links. An add-on is one
 * row in opcional plus one row in opcional_categoria for each category and company, and the
 * methods that write both do so in a single transaction. Links are read and replaced for the
 * logged company only, whereas a deletion clears those of all companies. The caller is expected to
 * run Valida before Grava, which does not repeat its checks.
 */
#include "registry/uCadastroOpcional.h"

#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"
#include "registry/uSqlRegistro.h"

namespace zunfo::registry {

namespace {
// PostgreSQL's SQLSTATE for a foreign key violation.
constexpr const char* kChaveEstrangeira = "23503";
}

// The "id_opcional" given here is a number to show, and Grava does not read it from the map. A new
// add-on must be saved with id 0; passing this number as the id would run the UPDATE instead. A
// company with no add-ons yet gets 1.
QVariantMap TCadastroOpcional::Novo(int empresa) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT COALESCE(MAX(id_opcional), 0) + 1 FROM opcional WHERE id_empresa = ?"),
                             {empresa});
    q.next();
    return {{QStringLiteral("id_opcional"), q.value(0).toInt()},
            {QStringLiteral("id_empresa"), empresa},
            {QStringLiteral("id_situacao"), 4},
            {QStringLiteral("exporta_integracao"), true},
            {QStringLiteral("valor"), 0.0},
            {QStringLiteral("valor_custo"), 0.0}};
}

QList<QPair<int, QString>> TCadastroOpcional::Categorias(int empresa) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT cat_001, cat_002 FROM categoria WHERE emp_001 = ? ORDER BY cat_002, cat_001"),
                             {empresa});
    QList<QPair<int, QString>> lista;
    while (q.next()) lista.append({q.value(0).toInt(), q.value(1).toString()});
    return lista;
}

QList<int> TCadastroOpcional::CategoriasDe(int idOpcional) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT id_categoria FROM opcional_categoria WHERE id_opcional = ? "
                                            "AND id_empresa = ? ORDER BY id_categoria"),
                             {idOpcional, DadosSessao().iEmp});
    QList<int> lista;
    while (q.next()) lista << q.value(0).toInt();
    return lista;
}

// The description is checked first, and one made of spaces counts as empty because Grava trims it.
// The refusal about categories names no field.
std::optional<TRecusa> TCadastroOpcional::Valida(const QString& descricao, const QList<int>& categorias) {
    TRecusa r;
    r.Titulo = QStringLiteral("ALERTA");
    if (descricao.trimmed().isEmpty()) {
        r.Texto = QString::fromUtf8("Informe a Descrição do Opcional !");
        r.Campo = QStringLiteral("descricao");
        return r;
    }
    if (categorias.isEmpty()) {
        r.Texto = QStringLiteral("Informe pelo menos 1 Categoria !");
        return r;
    }
    return std::nullopt;
}

int TCadastroOpcional::Grava(int id, const QVariantMap& v, const QList<int>& categorias) {
    TTransacao transacao;
    // The order must follow the placeholders of both the INSERT and the UPDATE below; the UPDATE
    // appends the id for its WHERE. Keys missing from the map fall back to the same values that
    // Novo gives, except the description and the company.
    const QVariantList valores{v.value(QStringLiteral("descricao")).toString().trimmed().toUpper(),
                               v.value(QStringLiteral("valor"), 0.0).toDouble(),
                               v.value(QStringLiteral("id_empresa")),
                               v.value(QStringLiteral("id_situacao"), 4).toInt(),
                               v.value(QStringLiteral("exporta_integracao"), true).toBool(),
                               v.value(QStringLiteral("valor_custo"), 0.0).toDouble()};
    if (id <= 0) {
        QSqlQuery q = ExecutaSql(QStringLiteral("INSERT INTO opcional (descricao, valor, id_empresa, id_situacao, "
                                                "exporta_integracao, valor_custo) VALUES (?, ?, ?, ?, ?, ?) "
                                                "RETURNING id_opcional"),
                                 valores);
        q.next();
        id = q.value(0).toInt();
    } else {
        ExecutaSql(QStringLiteral("UPDATE opcional SET descricao = ?, valor = ?, id_empresa = ?, id_situacao = ?, "
                                  "exporta_integracao = ?, valor_custo = ? WHERE id_opcional = ?"),
                   valores + QVariantList{id});
        // Another company's links of an add-on without a company stay its own.
        ExecutaSql(QStringLiteral("DELETE FROM opcional_categoria WHERE id_opcional = ? AND id_empresa = ?"),
                   {id, DadosSessao().iEmp});
    }
    // Reached with no links left for this company: a new add-on has none yet, and the UPDATE
    // branch has just deleted them. The list passed in thus becomes the whole set.
    for (int c : categorias)
        ExecutaSql(QStringLiteral("INSERT INTO opcional_categoria (id_opcional, id_categoria, id_empresa) VALUES (?, ?, ?)"),
                   {id, c, DadosSessao().iEmp});
    // Leaving by an exception before this point drops the row and its links together.
    transacao.Commit();
    return id;
}

TCadastroOpcional::TExclusao TCadastroOpcional::Exclui(int id) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT COALESCE(exporta_integracao, false) FROM opcional WHERE id_opcional = ?"),
                             {id});
    // A null flag was read as false, so such an add-on can be deleted. An id without a row also
    // goes on to the deletes, which then touch nothing, and comes back as Excluido.
    if (q.next() && q.value(0).toBool()) {
        Inativa(id);
        return TExclusao::Inativado;
    }
    try {
        TTransacao transacao;
        // The add-on itself goes: its links in every company go with it.
        ExecutaSql(QStringLiteral("DELETE FROM opcional_categoria WHERE id_opcional = ?"), {id});
        ExecutaSql(QStringLiteral("DELETE FROM opcionais_composicao WHERE id_opcional = ?"), {id});
        // Last, after the rows that point to it. A foreign key error here means that some other
        // table still uses the add-on.
        ExecutaSql(QStringLiteral("DELETE FROM opcional WHERE id_opcional = ?"), {id});
        transacao.Commit();
    } catch (const EDatabaseError& e) {
        // Only the in-use case becomes a result; other database errors go on to the caller. The
        // transaction was already closed without a commit when the try block unwound, so the links
        // deleted above are back.
        if (e.SqlState() != QLatin1String(kChaveEstrangeira)) throw;
        return TExclusao::EmUso;
    }
    return TExclusao::Excluido;
}

// The row and its category links stay; only the situation changes from the 4 that Novo gives to 3.
void TCadastroOpcional::Inativa(int id) {
    ExecutaSql(QStringLiteral("UPDATE opcional SET id_situacao = 3 WHERE id_opcional = ?"), {id});
}

}  // namespace zunfo::registry
