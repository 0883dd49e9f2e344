/*
 * Builds, checks and writes the rows of the usuarios table. A row travels as a map keyed by column
 * name: Novo, Duplica and Le produce one, and Grava takes one, runs Valida on it and writes it in
 * a single transaction. The code usu_001 picks the path, 0 or less inserting and above 0 updating.
 * One list of flags and rates decides both what Grava saves and what CopiaPermissoes copies.
 * Refusals meant for the user travel as TRecusa or ERecusaCadastro, database failures as
 * EDatabaseError.
 */
#include "registry/uCadastroUsuarios.h"

#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uMainDatabase.h"
#include "core/uSenhaUsuario.h"
#include "core/uSessao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zunfo::registry {

namespace {

const char* const kPermissoes = "Permissões de Acesso";
const char* const kFuncoes = "Funções";
const char* const kAbas = "Abas do Menu";
const char* const kVenda = "Permissões de Venda";
const char* const kCancel = "Rotinas de Cancelamento";
const char* const kCaixa = "Rotinas de Caixa";
const char* const kCadastro = "Rotinas de Cadastro";
const char* const kMesas = "Rotinas Mesas/Comandas";
const char* const kMaquineta = "Permissões Maquineta (BETA)";

// The columns the editor writes besides the flags and rates.
const QStringList& colunasDados() {
    // The key usu_001 and the password usu_004 are absent on purpose: Grava takes the key from the
    // insert's subquery or the WHERE clause, and adds usu_004 by itself when a password was typed.
    static const QStringList c = {"usu_002", "usu_003", "usu_005", "sit_001", "usu_001_1", "usu_001_2",
                                  "usu_001_3", "dat_001_1", "dat_001_2", "dat_001_3"};
    return c;
}

// Joins the flag columns and the rate columns. Grava and CopiaPermissoes both build their SQL from
// this list, so a flag added to FlagsUsuario is saved and copied without further changes, but its
// column must exist in the table or both statements fail.
QStringList colunasCopiadas() {
    QStringList c;
    for (const TFlagUsuario& f : FlagsUsuario()) c << QString::fromLatin1(f.Coluna);
    c << ColunasTaxasUsuario();
    return c;
}

// Prefers the server's own message and falls back to Qt's full text when the driver gives none.
// The native code (the SQLSTATE on PostgreSQL) goes along, so a caller can still tell the failures
// apart.
[[noreturn]] void falha(const QSqlQuery& q) {
    throw EDatabaseError(q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText(),
                         q.lastError().nativeErrorCode());
}

void executa(QSqlQuery& q) {
    if (!q.exec()) falha(q);
}

// Reads the whole row by SELECT *, so the map has whatever columns the table has, under their
// database names. An unknown id gives an empty map rather than an error; CopiaPermissoes relies on
// that to detect a missing model.
QVariantMap leLinha(int id, bool comSenha) {
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("SELECT * FROM usuarios WHERE usu_001 = ?"));
    q.addBindValue(id);
    executa(q);
    QVariantMap r;
    if (!q.next()) return r;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        // The verifier is dropped here, at the single place rows are read, so neither the editor's
        // map nor a duplicate carries it.
        if (!comSenha && rec.fieldName(i) == QLatin1String("usu_004")) continue;
        r.insert(rec.fieldName(i), rec.value(i));
    }
    return r;
}

// The one normal form of a login, used by Valida to check and by Grava to store: " maria " becomes
// "MARIA" in both. If they differed, a login could pass the check and be stored as another.
QString login(const QVariantMap& v) { return v.value(QStringLiteral("usu_003")).toString().trimmed().toUpper(); }

}  // namespace

// The table behind the check boxes, the defaults of Novo and the saved and copied columns. The
// last entry has no caption, so it gets no check box, yet it still starts false in Novo and is
// written and copied like the others.
const std::vector<TFlagUsuario>& FlagsUsuario() {
    static const std::vector<TFlagUsuario> f = {
        {"b_alteracao_estoque", "Permite movimentação de estoque", kPermissoes},
        {"b_alteracao_precou_venda", "Permite alterar preço unitário (mesa/venda)", kPermissoes},
        {"b_acesso_cpagar_creceber", "Permite acesso ao Contas a Pagar/Receber", kPermissoes},
        {"b_acesso_configuracao", "Permite acesso às configurações do sistema", kPermissoes},
        {"b_excluir_contas_receber", "Permite excluir Contas à Receber", kPermissoes},
        {"b_permite_desconto", "Permite desconto controlado (Produtos ou Vendas)", kPermissoes},
        {"b_funcao_garcom", "Garçom (Atendimento Mobile)", kFuncoes},
        {"b_funcao_entregador", "Entregador (Motoboy)", kFuncoes},
        {"b_acesso_vendas", "Vendas", kAbas},
        {"b_acesso_cadastros", "Cadastros", kAbas},
        {"b_acesso_estoque", "Estoque", kAbas},
        {"b_acesso_caixa_atual", "Caixa Atual", kAbas},
        {"b_acesso_relatorios", "Relatórios", kAbas},
        {"b_acesso_financeiro", "Financeiro", kAbas},
        {"b_acesso_graficos", "Gráficos", kAbas},
        {"b_acesso_configuracao_sistema", "Configurações do Sistema", kAbas},
        {"b_acesso_suporte", "Suporte Técnico", kAbas},
        {"b_acesso_venda_balcao", "Balcão", kVenda},
        {"b_acesso_venda_comanda", "Comanda", kVenda},
        {"b_acesso_venda_delivery", "Delivery", kVenda},
        {"b_acesso_venda_mesa", "Mesa", kVenda},
        {"b_acesso_venda_pdv", "Vendas PDV", kVenda},
        {"b_acesso_venda_touch", "Vendas Touch", kVenda},
        {"b_cancelamento_mesa", "Permite cancelamento de mesa/comanda", kCancel},
        {"b_cancelamento_balcao", "Permite cancelamento de vendas Balcão", kCancel},
        {"b_cancelamento_pdv", "Permite cancelamento de vendas PDV", kCancel},
        {"b_cancelamento_delivery", "Permite cancelamento de delivery", kCancel},
        {"b_acesso_caixa", "Permite acesso ao caixa e totalizadores no fechamento", kCaixa},
        {"b_acesso_mov_caixa", "Permite movimentação de caixa (sangria/suprimento)", kCaixa},
        {"b_acesso_abertura_caixa", "Permite abertura/fechamento de caixa", kCaixa},
        {"b_acesso_produtos", "Permite cadastrar produtos", kCadastro},
        {"b_acesso_clientes", "Permite cadastrar clientes", kCadastro},
        {"b_acesso_usuarios", "Permite cadastrar usuários", kCadastro},
        {"b_transferencia_mesa", "Permite transferência de mesa/comanda", kMesas},
        {"b_reabrir_mesa_comanda", "Permite reabrir mesa/comanda", kMesas},
        {"b_agrupar_mesa", "Permite agrupar mesa/comanda", kMesas},
        {"b_permite_excluir_pagamento", "Permite excluir pagamento antecipado", kMesas},
        {"b_permite_reimpressao", "Permite reimpressão de venda", kMaquineta},
        {"b_transferencia_item", "Permite transferência de item", kMaquineta},
        {"b_cancelamento_item", "Permite cancelamento de item", kMaquineta},
        {"b_reimpressao_item", "Permite reimpressão de item", kMaquineta},
        {"b_converter_para_mesa", "Permite converter Mesa para Comanda", kMaquineta},
        {"b_receber_conta", "Permite receber conta", kMaquineta},
        {"b_impressao_totalizador_caixa", "Imprimir totalizadores no Fechamento de Caixa", kMaquineta},
        {"b_acesso_devolucao", "", ""},
    };
    return f;
}

// These columns also appear in FlagsUsuario, which is what gets them saved; this list just picks
// the ones Novo turns on.
const QStringList& FlagsAbasMenu() {
    static const QStringList a = {"b_acesso_vendas",     "b_acesso_cadastros", "b_acesso_estoque",
                                  "b_acesso_caixa_atual", "b_acesso_relatorios", "b_acesso_financeiro",
                                  "b_acesso_graficos",   "b_acesso_configuracao_sistema", "b_acesso_suporte"};
    return a;
}

// Builds the names by crossing three prefixes with seven weekdays, 3 x 7 = 21, from diaria_segunda
// to taxa_casa_domingo. The list is built once, on the first call.
const QStringList& ColunasTaxasUsuario() {
    static const QStringList c = [] {
        QStringList r;
        for (const char* grupo : {"diaria_", "valor_saida_", "taxa_casa_"})
            for (const char* dia : {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"})
                r << QString::fromLatin1(grupo) + QString::fromLatin1(dia);
        return r;
    }();
    return c;
}

// The code 0 is what later makes Grava insert. The rate columns are not set here, so unless the
// caller fills them the insert leaves them out and the database's column defaults apply.
QVariantMap TCadastroUsuarios::Novo() {
    QVariantMap v;
    v.insert(QStringLiteral("usu_001"), 0);
    v.insert(QStringLiteral("sit_001"), 4);
    v.insert(QStringLiteral("dat_001_1"), Clock::Now());
    v.insert(QStringLiteral("usu_001_1"), DadosSessao().iUsuario);
    for (const TFlagUsuario& f : FlagsUsuario()) v.insert(QString::fromLatin1(f.Coluna), false);
    // Must come after the loop that sets the flags to false, since it overwrites nine of those
    // values with true.
    for (const QString& c : FlagsAbasMenu()) v.insert(c, true);
    return v;
}

// Starts from Novo and lays the source's values over it. The code, name, login, uuid and the
// creation, change and inactivation stamps are skipped, so the copy keeps its own creation data
// and still needs a name and login. When the source does not exist, the result is simply what Novo
// gives.
QVariantMap TCadastroUsuarios::Duplica(int idOrigem) {
    QVariantMap v = Novo();
    const QVariantMap origem = leLinha(idOrigem, false);
    for (auto it = origem.cbegin(); it != origem.cend(); ++it) {
        const QString& c = it.key();
        if (c == QLatin1String("usu_001") || c == QLatin1String("usu_002") || c == QLatin1String("usu_003") ||
            c == QLatin1String("uuid") || c.startsWith(QLatin1String("usu_001_")) || c.startsWith(QLatin1String("dat_001_")))
            continue;
        v.insert(c, it.value());
    }
    // Set after the copy because sit_001 comes over with the other columns: a duplicate of an
    // inactivated user (status 3) must start active.
    v.insert(QStringLiteral("sit_001"), 4);
    return v;
}

QVariantMap TCadastroUsuarios::Le(int idUsuario) { return leLinha(idUsuario, false); }

// Compares trimmed, upper-cased forms on both sides, so " ana" clashes with a stored "Ana". The
// caller's own code is excluded so that saving a user without changing the login is no clash; a
// new user passes 0, which matches no code given by Grava's insert.
bool TCadastroUsuarios::IsLoginEmUso(const QString& login, int idProprio) {
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("SELECT 1 FROM usuarios WHERE upper(trim(usu_003)) = ? AND usu_001 <> ?"));
    q.addBindValue(login.trimmed().toUpper());
    q.addBindValue(idProprio);
    executa(q);
    return q.next();
}

// Returns the first problem found, in the order name, password, login, login in use. The password
// is required just for a new user, since an empty one on an update keeps the stored verifier. The
// database is queried last, once the login is known not to be empty.
std::optional<TRecusa> TCadastroUsuarios::Valida(const QVariantMap& v, const QString& senha) {
    const int id = v.value(QStringLiteral("usu_001")).toInt();
    if (v.value(QStringLiteral("usu_002")).toString().trimmed().isEmpty())
        return TRecusa{QStringLiteral("Informe o Nome !"), QStringLiteral("ALERTA"), QStringLiteral("usu_002"), false};
    if (id <= 0 && senha.isEmpty())
        return TRecusa{QStringLiteral("Informe a Senha !"), QStringLiteral("ALERTA"), QStringLiteral("usu_004"), false};
    if (login(v).isEmpty())
        return TRecusa{QStringLiteral("Informe o Login !"), QStringLiteral("ALERTA"), QStringLiteral("usu_003"), false};
    if (IsLoginEmUso(login(v), id))
        return TRecusa{QString::fromUtf8(TextoLoginDuplicado), QStringLiteral("ERRO"), QStringLiteral("usu_003"), true};
    return std::nullopt;
}

// The rules are checked again here, so a caller that skipped Valida gets the refusal as an
// exception. The changes below go to a copy of the map; the caller's map does not see the
// upper-cased name or the new stamps.
int TCadastroUsuarios::Grava(const QVariantMap& valores, const QString& senha) {
    if (const auto r = Valida(valores, senha)) throw ERecusaCadastro(*r);
    QVariantMap v = valores;
    const int id = v.value(QStringLiteral("usu_001")).toInt();
    v.insert(QStringLiteral("usu_002"), v.value(QStringLiteral("usu_002")).toString().trimmed().toUpper());
    v.insert(QStringLiteral("usu_003"), login(v));
    if (id > 0) {
        v.insert(QStringLiteral("dat_001_2"), Clock::Now());
        v.insert(QStringLiteral("usu_001_2"), DadosSessao().iUsuario);
        // Active again: the login refuses a user that still carries its inactivation.
        if (v.value(QStringLiteral("sit_001")).toInt() == 4) {
            // Typed null variants are bound as SQL NULL, which wipes the inactivation date and
            // user. Removing the keys instead would leave the old values stored.
            v.insert(QStringLiteral("dat_001_3"), QVariant(QMetaType::fromType<QDateTime>()));
            v.insert(QStringLiteral("usu_001_3"), QVariant(QMetaType::fromType<int>()));
        }
    }
    // Column names put into the SQL come from the two fixed lists, not from the map's keys, so an
    // unknown key is ignored. A listed column missing from the map keeps its stored value on an
    // update and takes the database default on an insert.
    QStringList colunas;
    for (const QString& c : colunasDados())
        if (v.contains(c)) colunas << c;
    for (const QString& c : colunasCopiadas())
        if (v.contains(c)) colunas << c;
    // Hashed before the transaction opens, so the time it takes is not spent holding the lock
    // below.
    const QString verificador = senha.isEmpty() ? QString() : SenhaUsuario::GeraHash(senha);

    QSqlDatabase db = MainDatabase();
    if (!db.transaction()) throw EDatabaseError(db.lastError().text());
    try {
        QSqlQuery q(db);
        int novo = id;
        if (id <= 0) {
            // Two stations adding users at once must not take one code.
            QSqlQuery l(db);
            // The lock lasts until commit or rollback, so it has to be taken inside the
            // transaction and before the statement that reads max(usu_001). With codes 1, 2 and 7
            // stored, the first station gets 8; a second one waits here and then gets 9.
            if (!l.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('usuarios.usu_001'))"))) falha(l);
            QStringList nomes = colunas, marcas;
            for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
            if (!verificador.isEmpty()) {
                nomes << QStringLiteral("usu_004");
                marcas << QStringLiteral("?");
            }
            // On an empty table coalesce turns the null maximum into 0, and the first code is 1.
            // RETURNING hands the code back in the same statement, so no second read is needed.
            q.prepare(QStringLiteral("INSERT INTO usuarios (usu_001, %1) VALUES ("
                                     "(SELECT coalesce(max(usu_001), 0) + 1 FROM usuarios), %2) RETURNING usu_001")
                          .arg(nomes.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))));
            // Values are bound by position: the order must be that of nomes, with the verifier
            // last.
            for (const QString& c : colunas) q.addBindValue(v.value(c));
            if (!verificador.isEmpty()) q.addBindValue(verificador);
        } else {
            QStringList sets;
            for (const QString& c : colunas) sets << c + QStringLiteral(" = ?");
            if (!verificador.isEmpty()) sets << QStringLiteral("usu_004 = ?");
            q.prepare(QStringLiteral("UPDATE usuarios SET %1 WHERE usu_001 = ? RETURNING usu_001")
                          .arg(sets.join(QLatin1String(", "))));
            // Same positional rule as the insert, with the id bound last because its marker sits
            // in the WHERE clause.
            for (const QString& c : colunas) q.addBindValue(v.value(c));
            if (!verificador.isEmpty()) q.addBindValue(verificador);
            q.addBindValue(id);
        }
        if (!q.exec()) {
            // 23505 is PostgreSQL's unique violation. Valida looked before the transaction began,
            // so another station may have saved the login since; the user then gets the same
            // refusal as from Valida.
            if (q.lastError().nativeErrorCode() == QLatin1String("23505"))
                throw ERecusaCadastro(TRecusa{QString::fromUtf8(TextoLoginDuplicado), QStringLiteral("ERRO"),
                                              QStringLiteral("usu_003"), true});
            falha(q);
        }
        // An update that matches no row succeeds but returns nothing, for instance when the user
        // was deleted meanwhile. Throwing here keeps that from passing as a save.
        if (!q.next()) throw Exception(QStringLiteral("Usuário %1 não encontrado.").arg(id));
        novo = q.value(0).toInt();
        if (!db.commit()) throw EDatabaseError(db.lastError().text());
        return novo;
    } catch (...) {
        // Refusals and database errors alike undo the transaction, which also releases the
        // advisory lock, and then go on to the caller unchanged.
        db.rollback();
        throw;
    }
}

bool TCadastroUsuarios::Exclui(int idUsuario) {
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("DELETE FROM usuarios WHERE usu_001 = ?"));
    q.addBindValue(idUsuario);
    if (q.exec()) return true;
    // 23503 is PostgreSQL's foreign key violation: other rows still point at the user. Any other
    // failure is thrown, so false has this one meaning. A code that matches no row returns true.
    if (q.lastError().nativeErrorCode() == QLatin1String("23503")) return false;
    falha(q);
}

// Fills the two columns that Grava clears when the status returns to 4.
void TCadastroUsuarios::Inativa(int idUsuario) {
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("UPDATE usuarios SET sit_001 = 3, dat_001_3 = ?, usu_001_3 = ? WHERE usu_001 = ?"));
    q.addBindValue(Clock::Now());
    q.addBindValue(DadosSessao().iUsuario);
    q.addBindValue(idUsuario);
    executa(q);
}

void TCadastroUsuarios::CopiaPermissoes(int idModelo, const QList<int>& destinos) {
    const QVariantMap modelo = leLinha(idModelo, false);
    // Without this stop, the empty map would bind null to the flags and rates of the targets.
    if (modelo.isEmpty()) throw Exception(QStringLiteral("Usuário modelo %1 não encontrado.").arg(idModelo));
    const QStringList colunas = colunasCopiadas();
    QStringList sets;
    for (const QString& c : colunas) sets << c + QStringLiteral(" = ?");
    for (int destino : destinos) {
        if (destino == idModelo) continue;
        QSqlQuery q(MainDatabase());
        q.prepare(QStringLiteral("UPDATE usuarios SET %1, dat_001_2 = ?, usu_001_2 = ? WHERE usu_001 = ?")
                      .arg(sets.join(QLatin1String(", "))));
        // Follows the order in which sets was built, then the change stamp, then the target's code
        // for the WHERE clause.
        for (const QString& c : colunas) q.addBindValue(modelo.value(c));
        q.addBindValue(Clock::Now());
        q.addBindValue(DadosSessao().iUsuario);
        q.addBindValue(destino);
        executa(q);
    }
}

}  // namespace zunfo::registry
