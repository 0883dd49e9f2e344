/*
 * Lists the active users with the waiter function and checks one of them by password and
 * permission. Both queries use the same filter, status 4 with b_funcao_garcom, so whoever the list
 * offers can also be found by doConfere until the record changes.
 */
#include "tables/uAtendentesMesa.h"

#include "core/Exceptions.h"
#include "core/uSenhaUsuario.h"
#include "tables/uSqlMesas.h"

namespace zunfo::mesas {

// Doubles as the list of column names doConfere accepts. A new permission must be added here, in
// lowercase, or asking for it raises an exception.
const QStringList& TAtendentesMesa::ColunasPermissao() {
    static const QStringList k{
        QStringLiteral("b_acesso_caixa"),          QStringLiteral("b_alteracao_estoque"),
        QStringLiteral("b_cancelamento_mesa"),     QStringLiteral("b_transferencia_mesa"),
        QStringLiteral("b_acesso_produtos"),       QStringLiteral("b_acesso_clientes"),
        QStringLiteral("b_acesso_cpagar_creceber"), QStringLiteral("b_acesso_mov_caixa"),
        QStringLiteral("b_acesso_abertura_caixa"), QStringLiteral("b_alteracao_precou_venda"),
        QStringLiteral("b_acesso_venda_balcao"),   QStringLiteral("b_acesso_venda_mesa"),
        QStringLiteral("b_acesso_venda_comanda"),  QStringLiteral("b_acesso_venda_delivery"),
        QStringLiteral("b_acesso_venda_touch"),    QStringLiteral("b_funcao_entregador"),
        QStringLiteral("b_funcao_garcom"),         QStringLiteral("b_acesso_configuracao"),
        QStringLiteral("b_acesso_usuarios"),       QStringLiteral("b_cancelamento_delivery"),
        QStringLiteral("b_acesso_venda_pdv"),      QStringLiteral("b_cancelamento_pdv"),
        QStringLiteral("b_cancelamento_balcao"),   QStringLiteral("b_reabrir_mesa_comanda")};
    return k;
}

std::vector<TAtendente> TAtendentesMesa::doAtendentes(QSqlDatabase db) {
    // A NULL b_funcao_garcom does not pass the filter. The id settles the order of equal names.
    QSqlQuery q = Roda(QStringLiteral("SELECT usu_001, usu_002 FROM usuarios WHERE sit_001 = 4 AND b_funcao_garcom "
                                      "ORDER BY usu_002, usu_001"),
                       {}, db);
    std::vector<TAtendente> r;
    while (q.next()) r.push_back({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

TAtendentesMesa::TConferencia TAtendentesMesa::doConfere(int aIdUsuario, bool aExigeSenha, const QString& aSenha,
                                                         const QString& aCampoPermissao, QSqlDatabase db) {
    const QString campo = aCampoPermissao.trimmed().toLower();
    // A column name cannot be bound with "?", so it is put into the SQL text and has to be checked
    // before that.
    if (!campo.isEmpty() && !ColunasPermissao().contains(campo))
        throw Exception(QStringLiteral("Permissão desconhecida: \"%1\".").arg(aCampoPermissao));
    // The column comes from the fixed list above, never from outside text.
    QSqlQuery q = Roda(QStringLiteral("SELECT usu_004, %1 FROM usuarios WHERE usu_001 = ? AND sit_001 = 4 AND "
                                      "b_funcao_garcom")
                           .arg(campo.isEmpty() ? QStringLiteral("true") : QStringLiteral("COALESCE(%1, false)").arg(campo)),
                       {aIdUsuario}, db);
    // An unknown id, an inactive user and one without the waiter function all end here with the
    // same message.
    if (!q.next()) throw Exception(QStringLiteral("Atendente não encontrado !"));
    // The password comes before the permission, so someone failing both gets SenhaIncorreta. Only
    // cfInvalida refuses; other results go on.
    if (aExigeSenha && SenhaUsuario::Confere(aSenha, q.value(0).toString()) == SenhaUsuario::TConferencia::cfInvalida)
        return TConferencia::SenhaIncorreta;
    // With no permission asked the query selects a constant true, so this passes; a NULL
    // permission was read as false and is refused.
    if (!q.value(1).toBool()) return TConferencia::SemPermissao;
    return TConferencia::Aceito;
}

}  // namespace zunfo::mesas
