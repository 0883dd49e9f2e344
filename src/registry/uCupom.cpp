/*
 * Validates, stores and lists discount coupons through SQL, with no state of its own. Novo
 * supplies a draft, Grava runs Valida on it and then inserts or updates depending on the Id, and
 * Cartoes reads the coupons back with their use counts. Each statement on the cupom table is
 * limited to the session's company, so a session must be in place before any of them runs. Rows
 * are read by position, which ties the column list to its reader.
 */
#include "registry/uCupom.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"
#include "registry/uSqlRegistro.h"

namespace zunfo::registry {

namespace {

// These twelve columns are read as positions 0 to 11 by leCupom, and Cartoes adds its own from 12
// on. A new column must be added in both readers. A null status reads as 0, inactive.
constexpr const char* kColunas =
    "id, nome, COALESCE(descricao, ''), COALESCE(status, 0), COALESCE(valor_minimo, 0), "
    "COALESCE(somente_primeira_compra, false), COALESCE(qtde_cliente, 0), COALESCE(qtde_dia, 0), "
    "COALESCE(qtde_geral, 0), validade_inicio, validade_fim, COALESCE(valor_cupom, 0)";

TCupom leCupom(const QSqlQuery& q) {
    TCupom c;
    c.Id = q.value(0).toInt();
    c.Nome = q.value(1).toString();
    c.Descricao = q.value(2).toString();
    c.Status = q.value(3).toInt();
    c.ValorMinimo = q.value(4).toDouble();
    c.SomentePrimeiraCompra = q.value(5).toBool();
    c.QtdeCliente = q.value(6).toInt();
    c.QtdeDia = q.value(7).toInt();
    c.QtdeGeral = q.value(8).toInt();
    // The validity dates have no COALESCE: a null one arrives as an invalid QDateTime.
    c.ValidadeInicio = q.value(9).toDateTime();
    c.ValidadeFim = q.value(10).toDateTime();
    c.ValorCupom = q.value(11).toDouble();
    return c;
}

// Drops the time of day; an invalid date gives an empty string.
QString data(const QDateTime& d) { return d.date().toString(QStringLiteral("dd/MM/yyyy")); }

// Coupons are the logged company's own: another company's coupon id (a stale screen) reads,
// changes and deletes nothing.
int empresa() { return DadosSessao().iEmp; }

}  // namespace

// The first number of each pair is the configured limit, not what is left: a limit of 100 with 30
// used reads "100 / 30", and an unlimited coupon shows 0.
QStringList TCartaoCupom::Linhas() const {
    return {QStringLiteral("VALOR: ") + TextoValor, QStringLiteral("Pedido Mínimo: ") + TextoMinimo,
            QStringLiteral("Validade: ") + data(Cupom.ValidadeInicio) + QStringLiteral(" - ") + data(Cupom.ValidadeFim),
            QStringLiteral("Total: Disponível/Usado: %1 / %2").arg(Cupom.QtdeGeral).arg(UsoTotal),
            QStringLiteral("Por Dia: Disponível/Usado: %1 / %2").arg(Cupom.QtdeDia).arg(UsoHoje)};
}

// Names what the button will do, the opposite of the current state.
QString TCartaoCupom::TextoAcao() const {
    return Ativo() ? QStringLiteral("INATIVAR CUPOM") : QStringLiteral("ATIVAR CUPOM");
}

// Id stays 0, which makes Grava insert. Name, description and value are still empty, so the draft
// does not pass Valida until they are filled.
TCupom TCadastroCupom::Novo(const QDateTime& agora) {
    TCupom c;
    c.ValidadeInicio = agora;
    c.ValidadeFim = agora.addDays(1);
    return c;
}

std::optional<TCupom> TCadastroCupom::Le(int id) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT %1 FROM cupom WHERE id = ? AND id_empresa = ?").arg(QLatin1String(kColunas)),
                             {id, empresa()});
    if (!q.next()) return std::nullopt;
    return leCupom(q);
}

// The checks on the object come first and the database is asked last, only for a coupon that is
// otherwise acceptable.
std::optional<QString> TCadastroCupom::Valida(const TCupom& c) {
    if (c.Nome.trimmed().isEmpty()) return QStringLiteral("Informe o Nome do Cupom !");
    if (c.Descricao.trimmed().isEmpty()) return QStringLiteral("Informe a Descrição do Cupom !");
    // Compared in whole cents, so 0.001 counts as no value.
    if (MoneyCents(c.ValorCupom) <= 0) return QStringLiteral("Informe o Valor do Cupom !");
    // 0 is unlimited: a per-day limit never exceeds an unlimited total.
    if (c.QtdeGeral > 0 && c.QtdeGeral < c.QtdeDia)
        return QStringLiteral("Quantidade por Dia deve ser MENOR que a Quantidade Total de Cupons !");
    // Equal start and end are refused too: the end must be strictly later.
    if (!(c.ValidadeFim > c.ValidadeInicio))
        return QStringLiteral("A Data/Hora de Validade Inicial precisa ser MENOR que a Data/Hora de Validade Final !");
    // Normalised the same way as in Grava, so " natal " collides with a stored "NATAL". Excluding
    // the coupon's own id lets it be saved again under its name; a new one has Id 0 and is
    // compared with all of the company's.
    const QString nome = c.Nome.trimmed().toUpper();
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT 1 FROM cupom WHERE upper(nome) = ? AND id <> ? AND id_empresa = ?"),
                             {nome, c.Id, empresa()});
    if (q.next()) return QStringLiteral("Já existe um Cupom com esse nome \"%1\" !").arg(nome);
    return std::nullopt;
}

int TCadastroCupom::Grava(TCupom& c) {
    if (const auto r = Valida(c)) throw Exception(*r);
    // Changes the caller's object as well, and only after validation passed.
    c.Nome = c.Nome.trimmed().toUpper();
    // Eleven values in the column order of both statements. The update appends id and company for
    // its WHERE; the insert appends the company as the twelfth value.
    const QVariantList campos{c.Nome,        c.Descricao,      c.Status,         c.ValorMinimo,
                              c.SomentePrimeiraCompra, c.QtdeCliente, c.QtdeDia, c.QtdeGeral,
                              c.ValidadeInicio, c.ValidadeFim, c.ValorCupom};
    if (c.Id > 0) {
        ExecutaSql(QStringLiteral("UPDATE cupom SET nome = ?, descricao = ?, status = ?, valor_minimo = ?, "
                                  "somente_primeira_compra = ?, qtde_cliente = ?, qtde_dia = ?, qtde_geral = ?, "
                                  "validade_inicio = ?, validade_fim = ?, valor_cupom = ? WHERE id = ? AND id_empresa = ?"),
                   campos + QVariantList{c.Id, empresa()});
        return c.Id;
    }
    QSqlQuery q = ExecutaSql(QStringLiteral("INSERT INTO cupom (nome, descricao, status, valor_minimo, "
                                            "somente_primeira_compra, qtde_cliente, qtde_dia, qtde_geral, "
                                            "validade_inicio, validade_fim, valor_cupom, id_empresa) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
                             campos + QVariantList{empresa()});
    // Moves to the single row given by RETURNING. With c.Id filled, saving the same object again
    // updates instead of inserting.
    q.next();
    c.Id = q.value(0).toInt();
    return c.Id;
}

bool TCadastroCupom::TemJanelas(int id) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT 1 FROM cupom_agenda WHERE id_cupom = ? LIMIT 1"), {id});
    return q.next();
}

QList<TCartaoCupom> TCadastroCupom::Cartoes(const QDate& hoje) {
    // Parameters bind in text order: company for each count, the day twice, then company for the
    // list. The day is a half-open range, so a sale at 23:59 counts and one at the next midnight
    // does not. Uses are matched by coupon name, so after a rename, sales under the old name are
    // no longer counted.
    QSqlQuery q = ExecutaSql(
        QStringLiteral("SELECT %1, CAST(CAST(COALESCE(c.valor_cupom, 0) AS float8) AS text), "
                       "CAST(CAST(COALESCE(c.valor_minimo, 0) AS float8) AS text), "
                       "(SELECT count(*) FROM venda v WHERE v.cupom_desconto = c.nome AND v.sit_001 <> 2 "
                       "AND v.emp_001 = ?), "
                       "(SELECT count(*) FROM venda v WHERE v.cupom_desconto = c.nome AND v.sit_001 <> 2 "
                       "AND v.emp_001 = ? AND v.ven_004 >= CAST(? AS date) AND v.ven_004 < CAST(? AS date) + 1) "
                       "FROM cupom c WHERE c.id_empresa = ? ORDER BY c.valor_cupom, c.id")
            .arg(QLatin1String(kColunas)),
        {empresa(), empresa(), hoje, hoje, empresa()});
    return LeLinhas(q, [](const QSqlQuery& l) {
        TCartaoCupom k;
        k.Cupom = leCupom(l);
        k.TextoValor = l.value(12).toString();
        k.TextoMinimo = l.value(13).toString();
        k.UsoTotal = l.value(14).toInt();
        k.UsoHoje = l.value(15).toInt();
        return k;
    });
}

// The switch happens inside one statement, with no prior read: 1 becomes 0, and anything else,
// null included, becomes 1.
void TCadastroCupom::AlternaStatus(int id) {
    ExecutaSql(QStringLiteral("UPDATE cupom SET status = CASE WHEN status = 1 THEN 0 ELSE 1 END WHERE id = ? "
                          "AND id_empresa = ?"),
               {id, empresa()});
}

void TCadastroCupom::Exclui(int id) {
    TTransacao transacao;
    // The windows go first because the subquery finds them through the coupon row; with that row
    // already deleted it would match nothing and leave them behind. It also keeps another
    // company's windows untouched.
    ExecutaSql(QStringLiteral("DELETE FROM cupom_agenda WHERE id_cupom = (SELECT c.id FROM cupom c WHERE c.id = ? "
                              "AND c.id_empresa = ?)"),
               {id, empresa()});
    ExecutaSql(QStringLiteral("DELETE FROM cupom WHERE id = ? AND id_empresa = ?"), {id, empresa()});
    transacao.Commit();
}

}  // namespace zunfo::registry
