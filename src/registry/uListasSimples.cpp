/*
 * Serves several small lists with shared routines. Five tables are described by static
 * TListaSimples records, and Valida and Inativa take column names, table and flags from the record
 * they are given. Inativa asks for a justification and stamps the row, which stays in the table. A
 * waiter's password has its own path: TemSenhaGravada answers what Valida needs to know, and
 * GravaSenhaGarcom stores the hash. TJustificativas loads, checks, saves and deletes reasons, with
 * Grava calling Valida itself, and TObservacoes lists categories and checks an observation without
 * saving it.
 */
#include "registry/uListasSimples.h"

#include "registry/uSqlRegistro.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uCancelaVenda.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uSenhaUsuario.h"
#include "core/uSessao.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {
const QString kAtencao = QStringLiteral("Atenção");

QSqlQuery executa(const QString& sql, const QVariantList& valores) { return ExecutaSql(sql, valores); }

// A key absent from the map arrives as an invalid QVariant and counts as empty, as do null and
// spaces; the number 0 does not.
bool vazio(const QVariant& v) { return v.toString().trimmed().isEmpty(); }
}  // namespace

// ---- the older lists ----

const TListaSimples& ListaGarcom() {
    // The values are positional, so the run of booleans must follow the field order of
    // TListaSimples: two swapped flags still compile. The function-local static is built on the
    // first call and its address stays valid until the program ends.
    static const TListaSimples l{"garcom", "gar_001", "gar_002", 40, "TfrmConsGarcom", "Garçom", "Cadastro de Garçom",
                                 "O Garçom está Inativo.", false, true, false, false, true, false};
    return l;
}
const TListaSimples& ListaTiposFunc() {
    static const TListaSimples l{"funcionarios_tipos", "fnt_001", "fnt_002", 15, "TfrmConsTiposFunc",
                                 "Tipos de Funcionários", "Cadastro do Tipo de Funcionários", "O Tipo está inativo.",
                                 true, false, false, false, false, true};
    return l;
}
const TListaSimples& ListaModelo() {
    static const TListaSimples l{"modelo", "mod_001", "mod_002", 60, "TfrmConsModelo", "Modelo", "Cadastro de Modelo",
                                 "O Modelo está Inativo.", true, true, true, true, false, false};
    return l;
}
const TListaSimples& ListaMontadora() {
    static const TListaSimples l{"montadora", "mon_001", "mon_002", 60, "TfrmConsMontadora", "Montadora",
                                 "Cadastro de Montadora", "A Montadora está Inativa.", true, true, true, false, false, false};
    return l;
}
const TListaSimples& ListaRamoAtividade() {
    static const TListaSimples l{"ramoatividade", "ram_001", "ram_002", 100, "TfrmConsRamoAtividade",
                                 "Ramo de Atividade", "Cadastro de Ramo de Atividade",
                                 "O Ramo de Atividade está Inativo.", true, true, false, false, false, true};
    return l;
}
const std::vector<const TListaSimples*>& ListasSimples() {
    // Holds the addresses of the statics above and owns nothing; a new list must be added here by
    // hand.
    static const std::vector<const TListaSimples*> l{&ListaGarcom(), &ListaTiposFunc(), &ListaModelo(),
                                                     &ListaMontadora(), &ListaRamoAtividade()};
    return l;
}

std::optional<TRecusa> TListasSimples::Valida(const TListaSimples& lista, const QVariantMap& valores,
                                              const QString& senhaDigitada, bool temSenhaGravada) {
    const auto recusa = [](const char* texto, const char* campo) {
        return TRecusa{QString::fromUtf8(texto), kAtencao, QString::fromLatin1(campo)};
    };
    if (lista.Garcom) {
        if (vazio(valores.value(QStringLiteral("gar_002")))) return recusa("Favor informar o Nome.", "gar_002");
        if (vazio(valores.value(QStringLiteral("gar_003")))) return recusa("Favor informar o Usuário.", "gar_003");
        // An edit may leave the password empty when a hash is already stored; GravaSenhaGarcom
        // then keeps that hash. The typed text is not trimmed, so spaces count as a password.
        if (senhaDigitada.isEmpty() && !temSenhaGravada) return recusa("Favor informar a Senha.", "gar_004");
        return std::nullopt;
    }
    if (vazio(valores.value(QString::fromLatin1(lista.Descricao))))
        return recusa("Favor informar a Descrição.", lista.Descricao);
    return std::nullopt;
}

bool TListasSimples::TemSenhaGravada(int idGarcom) {
    // NULL and an empty string both count as no password, and so does an id without a row.
    QSqlQuery q = executa(QStringLiteral("SELECT 1 FROM garcom WHERE gar_001 = ? AND COALESCE(gar_004, '') <> ''"),
                          {idGarcom});
    return q.next();
}

void TListasSimples::GravaSenhaGarcom(int idGarcom, const QString& senha) {
    // Empty means unchanged; without this return, saving an edit would overwrite the stored
    // password with the hash of an empty text.
    if (senha.isEmpty()) return;
    executa(QStringLiteral("UPDATE garcom SET gar_004 = ? WHERE gar_001 = ?"), {SenhaUsuario::GeraHash(senha), idGarcom});
}

// True only when this call changed the row. A missing row, one already inactive, a cancelled
// dialog and a blank reason all give false, the first and the cancel without a warning from here.
bool TListasSimples::Inativa(const TListaSimples& lista, int id) {
    const QString tabela = IdentificadorSQL(QString::fromLatin1(lista.Tabela));
    const QString chave = IdentificadorSQL(QString::fromLatin1(lista.Chave));
    const QString daEmpresa = lista.PorEmpresa ? QStringLiteral(" AND emp_001 = ?") : QString();
    QVariantList onde{id};
    if (lista.PorEmpresa) onde << DadosSessao().iEmp;

    QSqlQuery atual = executa(QStringLiteral("SELECT dat_001_3 FROM %1 WHERE %2 = ?%3").arg(tabela, chave, daEmpresa), onde);
    if (!atual.next()) return false;
    if (!atual.value(0).isNull()) {
        TDialog::Warning(kAtencao, QString::fromUtf8(lista.TextoInativo));
        return false;
    }
    int idJustificativa = 0;
    QString motivo;
    if (TdmJustificativa::doAbreFormJustificativa(QStringLiteral("Informe a justificativa da inativação"),
                                                  idJustificativa, motivo, false) != Dialog::Sistema::mrOk)
        return false;
    if (motivo.trimmed().isEmpty()) {
        TDialog::Warning(kAtencao, QString::fromUtf8(TextoSemJustificativa));
        return false;
    }
    const QString marca = lista.MarcaInativacao ? QStringLiteral(", dat_001_3 = localtimestamp(0)") : QString();
    // The user's placeholder stands in the SET clause, ahead of the WHERE, so it is bound first:
    // user 7, id 12 and, for a list with PorEmpresa, company 1 go in as 7, 12, 1.
    QVariantList valores{DadosSessao().iUsuario};
    valores << onde;
    // The row is inactivated once even when two stations ask at the same time.
    QSqlQuery q = executa(QStringLiteral("UPDATE %1 SET sit_001 = 3, dat_001_2 = localtimestamp(0), usu_001_2 = ?%2 "
                                         "WHERE %3 = ?%4 AND dat_001_3 IS NULL")
                              .arg(tabela, marca, chave, daEmpresa),
                          valores);
    // Zero rows means the WHERE no longer matched, for instance because dat_001_3 was filled while
    // the dialog was open; the caller then gets false.
    return q.numRowsAffected() > 0;
}

QString TListasSimples::NomeUsuario(const QVariant& idUsuario) {
    if (idUsuario.isNull()) return {};
    QSqlQuery q = executa(QStringLiteral("SELECT usu_002 FROM usuarios WHERE usu_001 = ?"), {idUsuario.toInt()});
    return q.next() ? q.value(0).toString() : QString();
}

// ---- reasons ----

const std::vector<TCodigoLista>& TJustificativas::Tipos() {
    // The first value is the code kept in tipo, the second the text shown for it; they differ only
    // for ESTOQUE.
    static const std::vector<TCodigoLista> t{{QStringLiteral("TODOS"), QStringLiteral("TODOS")},
                                             {QStringLiteral("DESCONTO"), QStringLiteral("DESCONTO")},
                                             {QStringLiteral("CANCELAMENTO"), QStringLiteral("CANCELAMENTO")},
                                             {QStringLiteral("ESTOQUE"), QStringLiteral("MOV. ESTOQUE")}};
    return t;
}

QString TJustificativas::DescricaoTipo(const QString& tipo) {
    for (const TCodigoLista& t : Tipos())
        if (t.first.toString() == tipo) return t.second;
    // A code outside the list is returned as it is, so it still shows.
    return tipo;
}

QVariantMap TJustificativas::Nova() {
    // Same keys as Le returns, with id 0 so that Grava inserts instead of updating.
    return {{QStringLiteral("id"), 0}, {QStringLiteral("nome"), QString()}, {QStringLiteral("tipo"), QStringLiteral("TODOS")},
            {QStringLiteral("status"), 1}};
}

QVariantMap TJustificativas::Le(int id) {
    QSqlQuery q = executa(QStringLiteral("SELECT id, nome, tipo, status FROM tipo_justificativa WHERE id = ?"), {id});
    // An unknown id gives an empty map, not the defaults of Nova.
    if (!q.next()) return {};
    return {{QStringLiteral("id"), q.value(0)}, {QStringLiteral("nome"), q.value(1)}, {QStringLiteral("tipo"), q.value(2)},
            {QStringLiteral("status"), q.value(3)}};
}

std::optional<TRecusa> TJustificativas::Valida(const QVariantMap& valores) {
    if (vazio(valores.value(QStringLiteral("nome"))))
        return TRecusa{QStringLiteral("Informe a Descrição !"), QStringLiteral("ALERTA"), QStringLiteral("nome")};
    return std::nullopt;
}

int TJustificativas::Grava(const QVariantMap& valores) {
    if (const auto r = Valida(valores)) throw ERecusaCadastro(*r);
    const QString nome = valores.value(QStringLiteral("nome")).toString().trimmed().toUpper();
    const QString tipo = valores.value(QStringLiteral("tipo")).toString();
    // Any number other than 0 becomes 1, while a missing or non-numeric status reads as 0 and is
    // stored as 0.
    const int status = valores.value(QStringLiteral("status")).toInt() == 0 ? 0 : 1;
    const int id = valores.value(QStringLiteral("id")).toInt();
    if (id > 0) {
        QSqlQuery q = executa(QStringLiteral("UPDATE tipo_justificativa SET nome = ?, tipo = ?, status = ? WHERE id = ?"),
                              {nome, tipo, status, id});
        // PostgreSQL counts matched rows even when the values stay the same, so saving without
        // changes passes; zero means no row has this id.
        if (q.numRowsAffected() == 0) throw EDatabaseError(QStringLiteral("Registro não encontrado."), QString());
        return id;
    }
    // RETURNING yields the new key from the same statement; next() must run before the value can
    // be read.
    QSqlQuery q = executa(QStringLiteral("INSERT INTO tipo_justificativa (nome, tipo, status) VALUES (?, ?, ?) RETURNING id"),
                          {nome, tipo, status});
    q.next();
    return q.value(0).toInt();
}

bool TJustificativas::IsUsada(int id) {
    return ExisteRegistro(QStringLiteral("venda"), {QStringLiteral("id_justificativa")}, {id}, QString()) ||
           ExisteRegistro(QStringLiteral("vendaitem"), {QStringLiteral("id_justificativa")}, {id}, QString());
}

bool TJustificativas::Exclui(int id) {
    // Checked before the question, so the user is not asked to confirm a deletion that would be
    // refused. False covers both a used reason and a declined question.
    if (IsUsada(id)) {
        TDialog::Danger(QStringLiteral("ALERTA"),
                        QStringLiteral("Esse registro já foi usado em uma Venda ou Item e não pode excluído !\r\n"
                                       "Você pode inativar o registro."));
        return false;
    }
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir esse registro ?")) !=
        Dialog::Sistema::mrYes)
        return false;
    executa(QStringLiteral("DELETE FROM tipo_justificativa WHERE id = ?"), {id});
    return true;
}

// ---- observations ----

std::vector<TCodigoLista> TObservacoes::Categorias() {
    std::vector<TCodigoLista> r;
    // Restricted to the logged company's rows with sit_001 = 4; each pair is the id and the
    // cat_002 text, sorted by that text.
    QSqlQuery q = executa(QStringLiteral("SELECT cat_001, cat_002 FROM categoria WHERE emp_001 = ? AND sit_001 = 4 "
                                         "ORDER BY cat_002"),
                          {DadosSessao().iEmp});
    while (q.next()) r.emplace_back(q.value(0).toInt(), q.value(1).toString());
    return r;
}

std::optional<TRecusa> TObservacoes::Valida(const QVariant& categoria, const QString& observacao) {
    // toInt gives 0 for text that is not a number, so such a category is refused like a missing
    // one.
    if (categoria.isNull() || categoria.toInt() == 0)
        return TRecusa{QStringLiteral("Categoria não informada!"), kAtencao, QStringLiteral("id_categoria")};
    if (observacao.trimmed().isEmpty())
        return TRecusa{QStringLiteral("Observação não informada!"), kAtencao, QStringLiteral("observacao")};
    return std::nullopt;
}

}  // namespace zunfo::registry
