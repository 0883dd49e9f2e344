/*
 * Loads and interprets the board of restaurant tables and tabs. One SQL union yields the tiles,
 * doCarregaQuadro copies them into a list, and filtering and reselection then work on that list by
 * index without going back to the database. Counters, sale lines, line details and payments each
 * run queries of their own when called, so their figures can be newer than the loaded tiles. Apart
 * from the database connection no state is kept between calls: the caller holds the list, the
 * visible indexes and the action flags. The numeric status computed in the SQL drives the
 * captions, the filters and, through doStatusToEnum, the available actions.
 */
#include "tables/uControleMesaDados.h"

#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "tables/uSqlMesas.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zunfo {

namespace {

// A default-constructed QSqlDatabase is not valid, so leaving out the db argument of the public
// methods selects the main connection here.
QSqlDatabase conexao(QSqlDatabase db) { return db.isValid() ? db : MainDatabase(); }

using mesas::Executa;
using mesas::Prepara;
using mesas::Roda;

// The columns of a sale tile, shared by both halves of the union. The advance payments and the
// fee-exempt lines are summed per sale through a lateral join, so only the board's sales are read.
const char* const kColunasVenda = R"(
       v.tipo_retirada,
       v.descricao_mesa AS mesa_integracao,
       v.integracao,
       v.status_integracao,
       COALESCE(v.ven_009, 0)::float8 AS valor_venda,
       COALESCE(v.ven_008, 0)::float8 AS acrescimo,
       COALESCE(v.ven_029, -1) AS cod_venda,
       CAST(COALESCE(c.cli_002, v.ven_027) AS varchar(100)) AS nro_nome_mesa,
       v.ven_027 AS obs_mesa,
       v.dat_001_1 AS data_abertura,
       CAST(lpad(floor(extract(epoch FROM localtimestamp - v.dat_001_1) / 3600)::bigint::text, 2, '0')
            || to_char(localtimestamp - v.dat_001_1, ':MI:SS') AS varchar(15)) AS diferenca,
       COALESCE(v.nro_pessoas, 0) AS nro_pessoas,
       COALESCE(v.nro_couvert_m, 0) AS nro_couvert_m,
       COALESCE(v.nro_couvert_f, 0) AS nro_couvert_f,
       CAST(v.cpf_cliente AS varchar(11)) AS cpf_cliente,
       COALESCE(a.valor, 0)::float8 AS valor_antecipado,
       (CASE WHEN v.sit_001 = 21 AND COALESCE(v.ven_008, 0) > 0 THEN COALESCE(v.ven_009, 0)
             ELSE (COALESCE(v.ven_009, 0) - COALESCE(a.valor, 0))
                  + ((COALESCE(v.ven_009, 0) - COALESCE(s.valor, 0)) * p.percentagem_taxa) * p.taxa
        END)::float8 AS valor_pendente,
       localtimestamp AS data_atual)";

// Both lateral subqueries are aggregates without GROUP BY, so each gives exactly one row per sale
// and cannot multiply tiles; with nothing to sum that row holds NULL, which the column list turns
// into 0. Being LEFT joins, they also keep tables that have no sale. Only lines in status 4 count
// as fee-exempt value.
const char* const kJuncoesVenda = R"(
  LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001
  LEFT JOIN LATERAL (SELECT SUM(pa.valor) AS valor FROM venda_pag_antecipado pa
                      WHERE pa.id_venda = v.ven_001 AND pa.id_empresa = v.emp_001) a ON v.ven_001 IS NOT NULL
  LEFT JOIN LATERAL (SELECT SUM(i.ite_005) AS valor FROM vendaitem i
                       JOIN materiais mt ON mt.mat_001 = i.mat_001 AND mt.emp_001 = i.emp_001
                      WHERE i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 AND i.sit_001 = 4
                        AND mt.sem_taxa_servico) s ON v.ven_001 IS NOT NULL)";

// Fields by name through the result's record taken once: QSqlQuery::value(name) builds the whole
// record again on every call, which made reading the board cost milliseconds on the client.
QVariant campo(const QSqlQuery& q, const QSqlRecord& r, const char* nome) { return q.value(r.indexOf(QLatin1String(nome))); }
// SQL NULL comes out as an empty text, 0.0 or 0 from these three, so a column whose NULL matters
// has to be read through campo. A name absent from the result gives index -1 and an invalid
// QVariant, which converts to the same empty values: a renamed SQL alias shows up as blanks, not
// as an error.
QString texto(const QSqlQuery& q, const QSqlRecord& r, const char* nome) { return campo(q, r, nome).toString(); }
double real(const QSqlQuery& q, const QSqlRecord& r, const char* nome) { return campo(q, r, nome).toDouble(); }
int inteiro(const QSqlQuery& q, const QSqlRecord& r, const char* nome) { return campo(q, r, nome).toInt(); }

}  // namespace

// Unknown codes fall to svNone, a state for which ValidaAcoesStatusMesas changes nothing as long
// as a row is selected.
TStatusVenda doStatusToEnum(int aStatus) {
    switch (aStatus) {
    case 4: return TStatusVenda::svMesaAtiva;
    case 19: return TStatusVenda::svMesaReservada;
    case 8: return TStatusVenda::svOcupada;
    case 21: return TStatusVenda::svPreFechada;
    case 15: return TStatusVenda::svAguardandoLimpeza;
    case 1: return TStatusVenda::svFechada;
    case 2: return TStatusVenda::svCancelada;
    default: return TStatusVenda::svNone;
    }
}

// These captions are fixed in the program, while the desc_status of a tile comes from the database
// for every code but 4; a change of wording in one does not reach the other.
QString doCaptionStatus(TStatusVenda aStatus) {
    switch (aStatus) {
    case TStatusVenda::svMesaAtiva: return QStringLiteral("LIVRE");
    case TStatusVenda::svMesaReservada: return QStringLiteral("RESERVADA");
    case TStatusVenda::svOcupada: return QStringLiteral("OCUPADA");
    case TStatusVenda::svPreFechada: return QStringLiteral("PRÉ-FECHADA");
    case TStatusVenda::svAguardandoLimpeza: return QStringLiteral("LIMPEZA");
    default: return {};
    }
}

// Builds the query by putting the shared columns and joins into both halves, whose columns must
// stay equal in number, order and type. Without a sale a table shows its own status; a sale in 1
// with ven_015 = 1 shows as 15. The pending value is normally the total less advances plus the fee
// on the non-exempt part: total 200, advances 50, exempt 20, rate 0.10 and taxa 1 give 150 + 18 =
// 168. A sale in 21 with ven_008 above 0 uses ven_009 unchanged, here 200.
QString TControleMesaDados::SQLQuadro() {
    return QStringLiteral(
               "WITH p AS (SELECT CAST(:empresa AS integer) AS empresa, "
               "CAST(:percentagem_taxa AS numeric) AS percentagem_taxa, CAST(:taxa AS integer) AS taxa)\n"
               "SELECT 0 AS ordem, m.mes_003 AS nro_mesa, m.mes_001 AS id_mesa, v.ven_001 AS id_venda,\n"
               "       CAST(m.mes_002 AS varchar(40)) AS descricao_mesa,\n"
               "       CASE WHEN v.ven_001 IS NULL THEN m.sit_001 WHEN v.sit_001 = 1 THEN 15 ELSE v.sit_001 END AS status,\n"
               "       m.nome_reserva, m.telefone_reserva, m.data_reserva, m.hora_reserva,\n"
               "       CAST(COALESCE(v.ven_024, 'M') AS varchar(1)) AS tipo_venda,%1\n"
               "  FROM p JOIN mesa m ON m.emp_001 = p.empresa AND m.sit_001 IN (4, 19)\n"
               "  LEFT JOIN venda v ON v.ven_025 = m.mes_001 AND v.emp_001 = m.emp_001 AND v.ven_024 = 'M'\n"
               "        AND (v.sit_001 IN (8, 21) OR (v.sit_001 = 1 AND v.ven_015 = 1))%2\n"
               "UNION ALL\n"
               "SELECT 1 AS ordem, v.ven_026 AS nro_mesa, NULL::integer AS id_mesa, v.ven_001 AS id_venda,\n"
               "       CAST('COM. ' || COALESCE(v.ven_026::text, '') AS varchar(40)) AS descricao_mesa,\n"
               "       CASE WHEN v.sit_001 = 1 THEN 15 ELSE v.sit_001 END AS status,\n"
               "       NULL::varchar AS nome_reserva, NULL::varchar AS telefone_reserva, NULL::date AS data_reserva,\n"
               "       NULL::time AS hora_reserva,\n"
               "       CAST('C' AS varchar(1)) AS tipo_venda,%1\n"
               "  FROM p JOIN venda v ON v.emp_001 = p.empresa AND v.ven_024 = 'C'\n"
               "        AND (v.sit_001 IN (8, 21) OR (v.sit_001 = 1 AND v.ven_015 = 1))%2\n"
               "ORDER BY ordem, nro_mesa")
        .arg(QLatin1String(kColunasVenda), QLatin1String(kJuncoesVenda));
}

// Works in two passes: the first copies every row of the union into the list, the second fills in
// the status names. aPercentagemTaxa is a fraction, 0.10 for ten percent, because the SQL
// multiplies by it directly.
QList<TLinhaMesa> TControleMesaDados::doCarregaQuadro(int aEmpresa, double aPercentagemTaxa, bool aTaxa,
                                                      QSqlDatabase db) {
    QSqlQuery q(conexao(db));
    // Set before execution so the driver need not cache the rows; from then on the result can only
    // be walked with next(), never backwards.
    q.setForwardOnly(true);
    Prepara(q, SQLQuadro());
    q.bindValue(QStringLiteral(":empresa"), aEmpresa);
    q.bindValue(QStringLiteral(":percentagem_taxa"), aPercentagemTaxa);
    // The flag travels as 1 or 0 because the SQL multiplies the fee by it, so 0 removes the fee
    // from valor_pendente.
    q.bindValue(QStringLiteral(":taxa"), aTaxa ? 1 : 0);
    Executa(q);
    // Taken after execution, when the result's columns are known, and used for every row of the
    // loop.
    const QSqlRecord rec = q.record();
    QList<TLinhaMesa> linhas;
    while (q.next()) {
        TLinhaMesa l;
        l.nro_mesa = inteiro(q, rec, "nro_mesa");
        // Both ids stay QVariant so that NULL survives: it tells a tab from a table, and a table
        // without a sale from one that has one. IdMesa() and IdVenda() turn NULL into 0 for
        // callers that need a number.
        l.id_mesa = campo(q, rec, "id_mesa");
        l.id_venda = campo(q, rec, "id_venda");
        l.tipo_retirada = texto(q, rec, "tipo_retirada");
        l.mesa_integracao = texto(q, rec, "mesa_integracao");
        l.integracao = texto(q, rec, "integracao");
        l.status_integracao = texto(q, rec, "status_integracao");
        l.descricao_mesa = texto(q, rec, "descricao_mesa");
        l.valor_venda = real(q, rec, "valor_venda");
        l.acrescimo = real(q, rec, "acrescimo");
        l.status = inteiro(q, rec, "status");
        l.cod_venda = l.id_venda.isNull() ? -1 : inteiro(q, rec, "cod_venda");
        // Status 4 gets its name here and is skipped by the pass below; any other code stays empty
        // until then.
        l.desc_status = l.status == 4 ? QStringLiteral("LIVRE") : QString();
        l.nro_nome_mesa = texto(q, rec, "nro_nome_mesa");
        l.obs_mesa = texto(q, rec, "obs_mesa");
        l.nome_reserva = texto(q, rec, "nome_reserva");
        l.telefone_reserva = texto(q, rec, "telefone_reserva");
        l.data_reserva = campo(q, rec, "data_reserva").toDate();
        l.hora_reserva = campo(q, rec, "hora_reserva").toTime();
        l.data_abertura = campo(q, rec, "data_abertura").toDateTime();
        l.diferenca = texto(q, rec, "diferenca");
        l.nro_pessoas = inteiro(q, rec, "nro_pessoas");
        l.nro_couvert_m = inteiro(q, rec, "nro_couvert_m");
        l.nro_couvert_f = inteiro(q, rec, "nro_couvert_f");
        l.cpf_cliente = texto(q, rec, "cpf_cliente");
        l.valor_antecipado = real(q, rec, "valor_antecipado");
        l.tipo_venda = texto(q, rec, "tipo_venda");
        l.valor_pendente = real(q, rec, "valor_pendente");
        l.data_atual = campo(q, rec, "data_atual").toDateTime();
        linhas.append(l);
    }
    // The status names come from fn_situacoes once per distinct code, not once per tile.
    QHash<int, QString> nomes;
    // Iterates by reference because desc_status is written into the stored tile. Thirty tiles in 8
    // and five in 21 cost two lookups, whatever the number of free tables.
    for (auto& l : linhas) {
        if (l.status == 4) continue;
        auto it = nomes.find(l.status);
        if (it == nomes.end()) {
            QSqlQuery n(conexao(db));
            Prepara(n, QStringLiteral("SELECT CAST(fn_situacoes(:s) AS varchar(100))"));
            n.bindValue(QStringLiteral(":s"), l.status);
            Executa(n);
            // An answer without a row is remembered as an empty name too, so that code is not
            // queried again for the next tile.
            it = nomes.insert(l.status, n.next() ? n.value(0).toString() : QString());
        }
        l.desc_status = *it;
    }
    return linhas;
}

// A tile must pass the channel, state and name tests together. "T", like any value other than L, O
// or P, lets every state through, which makes it the only listed filter that shows reserved (19)
// and waiting (15) tiles.
bool TControleMesaDados::doCombina(const TLinhaMesa& aLinha, const TFiltroQuadro& aFiltro) {
    if (aLinha.tipo_venda != aFiltro.Canal) return false;
    const QString f = aFiltro.FiltroTela;
    if (f == QLatin1String("L") && aLinha.status != 4) return false;
    if (f == QLatin1String("O") && aLinha.status != 8) return false;
    if (f == QLatin1String("P") && aLinha.status != 21) return false;
    // Only the filter is trimmed and upper-cased, so " jo " looks for "JO" and finds "JOAO". A
    // filter of blanks counts as none. A table without a sale has an empty nro_nome_mesa, so any
    // real name filter hides it.
    const QString nome = aFiltro.Nome.trimmed();
    if (!nome.isEmpty() && !aLinha.nro_nome_mesa.contains(nome.toUpper())) return false;
    return true;
}

// Returns positions in aLinhas, not copies of the tiles, so the result must be computed again
// whenever that list is reloaded or reordered.
QList<int> TControleMesaDados::doFiltra(const QList<TLinhaMesa>& aLinhas, const TFiltroQuadro& aFiltro) {
    QList<int> r;
    for (int i = 0; i < aLinhas.size(); ++i)
        if (doCombina(aLinhas[i], aFiltro)) r.append(i);
    return r;
}

// Counts directly in the database instead of over the loaded tiles, so neither the state nor the
// name filter affects the figures. Reserved tables are in none of the three counters.
TContadoresQuadro TControleMesaDados::doContadores(int aEmpresa, const QString& aCanal, QSqlDatabase db) {
    QSqlQuery q(conexao(db));
    Prepara(q, QStringLiteral(
                   "SELECT (SELECT COUNT(*) FROM mesa m WHERE m.emp_001 = :empresa AND m.sit_001 = 4 AND NOT EXISTS "
                   "(SELECT 1 FROM venda v WHERE v.emp_001 = m.emp_001 AND v.ven_024 = 'M' AND v.sit_001 IN (8, 21) "
                   "AND v.ven_025 = m.mes_001)), "
                   "COUNT(*) FILTER (WHERE sit_001 = 8), COUNT(*) FILTER (WHERE sit_001 = 21) "
                   "FROM venda WHERE emp_001 = :empresa AND ven_024 = :canal AND sit_001 IN (8, 21)"));
    // One bind by name serves both uses of :empresa, in the table subquery and in the sales count.
    q.bindValue(QStringLiteral(":empresa"), aEmpresa);
    q.bindValue(QStringLiteral(":canal"), aCanal);
    Executa(q);
    TContadoresQuadro c;
    if (q.next()) {
        // The free-table subquery does not look at the channel and returns a number for tabs as
        // well, so it is dropped here unless the channel is "M".
        c.Livres = aCanal == QLatin1String("M") ? q.value(0).toInt() : 0;
        c.Ocupadas = q.value(1).toInt();
        c.PreFechadas = q.value(2).toInt();
    }
    return c;
}

QString TControleMesaDados::doTextoContador(int aValor) { return QStringLiteral("( %1 )").arg(aValor); }

// The answer is a position in aVisiveis, not in aLinhas: with visible rows {2, 5, 9} and a match
// in tile 5 it returns 1. The indexes must come from doFiltra over this same list, since they are
// used without a range check. The first match wins.
int TControleMesaDados::doLocaliza(const QList<TLinhaMesa>& aLinhas, const QList<int>& aVisiveis,
                                   const QString& aCanal, int aNumero, int aIdMesa) {
    for (int i = 0; i < aVisiveis.size(); ++i) {
        const TLinhaMesa& l = aLinhas[aVisiveis[i]];
        if (l.tipo_venda != aCanal) continue;
        // aNumero is read only for channel "C" and aIdMesa only for the others, because tabs have
        // no table id and would all compare as 0.
        if (aCanal == QLatin1String("C") ? l.nro_mesa == aNumero : l.IdMesa() == aIdMesa) return i;
    }
    return -1;
}

double TControleMesaDados::AtualizaTotalMesa(int aIdVenda, int aEmpresa, QSqlDatabase db) {
    QSqlQuery q(conexao(db));
    Prepara(q, QStringLiteral("select fn_calcula_total_venda(:idvenda,:idempresa);"));
    q.bindValue(QStringLiteral(":idvenda"), aIdVenda);
    q.bindValue(QStringLiteral(":idempresa"), aEmpresa);
    Executa(q);
    // A NULL result also converts to 0, so a zero total does not prove that the sale exists.
    return q.next() ? q.value(0).toDouble() : 0;
}

// Reads the lines together with product, waiter and status name, then works out the fee in C++.
// The joins to products and users are LEFT joins, so a line whose product or waiter is gone still
// appears, with those texts empty.
QList<TItemMesa> TControleMesaDados::doItensPedido(int aIdVenda, int aEmpresa, double aPercentagemTaxa,
                                                   bool aFlagTaxa, QSqlDatabase db) {
    QSqlQuery q(conexao(db));
    q.setForwardOnly(true);
    Prepara(q, QStringLiteral(
                   "SELECT i.ite_001, i.ite_002::float8 AS ite_002, i.ite_003::float8 AS ite_003,\n"
                   "       CASE WHEN COALESCE(m.produto_padrao, false) THEN i.descricao_integracao ELSE m.mat_003 END\n"
                   "       || ") + mesas::SqlSufixoTamanho() + QStringLiteral(" AS descricao,\n"
                   "       i.ite_006, i.ite_009, i.sit_001, fn_situacoes(i.sit_001) AS situacao,\n"
                   "       COALESCE(i.desconto, 0)::float8 AS desconto, COALESCE(i.ite_005, 0)::float8 AS ite_005,\n"
                   "       i.mat_001, i.item_fracionado, COALESCE(i.gar_001, 0) AS gar_001, u.usu_003,\n"
                   "       COALESCE(i.ite_013, 0) AS ite_013, i.tamanho, i.ite_012, i.ite_011, i.ite_008,\n"
                   "       COALESCE(i.quantidade_impressao, 0)::float8 AS quantidade_impressao,\n"
                   "       COALESCE(i.id_promocao, 0) AS id_promocao,\n"
                   "       COALESCE(i.valor_sem_promocao, 0)::float8 AS valor_sem_promocao,\n"
                   "       m.mat_004 AS cod_produto, COALESCE(i.b_venda_tamanho, false) AS b_venda_tamanho\n"
                   "  FROM vendaitem i\n"
                   "  LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001\n"
                   "  LEFT JOIN desc_tamanho_material t ON t.id_empresa = i.emp_001\n"
                   "  LEFT JOIN usuarios u ON u.usu_001 = i.gar_001\n"
                   " WHERE i.ven_001 = :venda AND i.emp_001 = :empresa AND i.sit_001 NOT IN (0, 1, 2, 3)\n"
                   " ORDER BY i.ite_001"));
    q.bindValue(QStringLiteral(":venda"), aIdVenda);
    q.bindValue(QStringLiteral(":empresa"), aEmpresa);
    Executa(q);
    const QSqlRecord rec = q.record();
    // With the flag off the factor is 0 and total_com_taxa equals ite_005. With it on and a rate
    // of 0.10, a line of 40.00 gets a fee of 4.00 and a total of 44.00. The fee is computed for
    // every listed line, whatever its status, whereas the pending amount in
    // doPagamentosAntecipados sums only lines in status 4.
    const double fator = aFlagTaxa ? aPercentagemTaxa : 0;
    QList<TItemMesa> itens;
    while (q.next()) {
        TItemMesa t;
        t.ite_001 = inteiro(q, rec, "ite_001");
        t.ite_002 = real(q, rec, "ite_002");
        t.ite_003 = real(q, rec, "ite_003");
        t.descricao = texto(q, rec, "descricao");
        t.ite_006 = texto(q, rec, "ite_006");
        t.ite_009 = texto(q, rec, "ite_009");
        t.sit_001 = inteiro(q, rec, "sit_001");
        t.situacao = texto(q, rec, "situacao");
        t.desconto = real(q, rec, "desconto");
        t.ite_005 = real(q, rec, "ite_005");
        t.taxa_servico = t.ite_005 * fator;
        t.total_com_taxa = t.ite_005 + t.taxa_servico;
        t.mat_001 = inteiro(q, rec, "mat_001");
        // Kept as QVariant so that a line with NULL here remains distinguishable from one holding
        // 0.
        t.item_fracionado = campo(q, rec, "item_fracionado");
        t.gar_001 = inteiro(q, rec, "gar_001");
        t.usu_003 = texto(q, rec, "usu_003");
        t.ite_013 = inteiro(q, rec, "ite_013");
        t.tamanho = texto(q, rec, "tamanho");
        t.ite_012 = texto(q, rec, "ite_012");
        t.ite_011 = texto(q, rec, "ite_011");
        t.ite_008 = texto(q, rec, "ite_008");
        t.quantidade_impressao = real(q, rec, "quantidade_impressao");
        t.id_promocao = inteiro(q, rec, "id_promocao");
        t.valor_sem_promocao = real(q, rec, "valor_sem_promocao");
        t.cod_produto = texto(q, rec, "cod_produto");
        t.b_venda_tamanho = campo(q, rec, "b_venda_tamanho").toBool();
        itens.append(t);
    }
    return itens;
}

// Runs three queries one after another: the line's own texts, its package entries and its
// optionals. A line that is not found gives empty fields and lists.
TDetalheItemMesa TControleMesaDados::doDetalheItem(int aIdVenda, int aEmpresa, int aItem, QSqlDatabase db) {
    TDetalheItemMesa d;
    // Values are bound by position, so this order (sale, company, line) must match the
    // placeholders of the first and last queries. The package query names the company first, in
    // its join, and therefore has its own list.
    const QVariantList chave{aIdVenda, aEmpresa, aItem};
    QSqlQuery q = Roda(QStringLiteral("SELECT i.ite_006, i.ite_009, u.usu_003 FROM vendaitem i "
                                      "LEFT JOIN usuarios u ON u.usu_001 = i.gar_001 "
                                      "WHERE i.ven_001 = ? AND i.emp_001 = ? AND i.ite_001 = ?"),
                       chave, db);
    if (q.next()) {
        d.observacao = q.value(0).toString();
        d.hora = q.value(1).toString();
        d.garcom = q.value(2).toString();
    }
    // Assigning to q discards the previous result, so its values have to be copied into d before
    // this point. Type "A" rows supply their own description as a note; type "P" rows take the
    // product name, matched by mat_004 as text, and stay in the list with an empty name when no
    // product matches.
    q = Roda(QStringLiteral("SELECT p.tipo, p.descricao, p.quantidade::float8, m.mat_003 FROM vendaitem_pacote p "
                            "LEFT JOIN materiais m ON m.mat_004 = p.id_registro::text AND m.emp_001 = ? "
                            "WHERE p.id_venda = ? AND p.id_item = ? AND p.id_empresa = ? AND p.tipo IN ('A', 'P') "
                            "ORDER BY p.ordem, p.id"),
             {aEmpresa, aIdVenda, aItem, aEmpresa}, db);
    while (q.next()) {
        if (q.value(0).toString() == QLatin1String("A"))
            d.observacoesPacote.append(q.value(1).toString());
        else
            d.produtos.append({q.value(3).toString(), q.value(2).toDouble()});
    }
    // The quantity is 1 when unitario_fracao is set and the line's ite_002 otherwise. For an
    // optional worth 2.50 on a line with quantity 3, that makes 2.50 or 7.50.
    q = Roda(QStringLiteral("SELECT o.descricao, CASE WHEN COALESCE(vo.unitario_fracao, false) THEN 1 "
                            "ELSE i.ite_002 END::float8, COALESCE(o.valor, 0)::float8 FROM vendaitemopcional vo "
                            "JOIN vendaitem i ON i.ven_001 = vo.id_venda AND i.ite_001 = vo.id_vendaitem "
                            "AND i.emp_001 = vo.id_empresa "
                            "LEFT JOIN opcional o ON o.id_opcional = vo.id_opcional "
                            "WHERE vo.id_venda = ? AND i.emp_001 = ? AND vo.id_vendaitem = ? ORDER BY vo.ordem, vo.id"),
             chave, db);
    while (q.next()) {
        TOpcionalItemMesa o{q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), 0};
        o.valor = o.quantidade * o.valor_unitario;
        d.opcionais.append(o);
    }
    return d;
}

// The list is never empty: the pending amount is appended last even for a sale without payments,
// so a caller that sums the entries must leave the last one out.
QList<TPagamentoResumoMesa> TControleMesaDados::doPagamentosAntecipados(int aIdVenda, int aEmpresa,
                                                                        double aPercentagemTaxa, bool aFlagTaxa,
                                                                        QSqlDatabase db) {
    QList<TPagamentoResumoMesa> r;
    QSqlQuery q(conexao(db));
    Prepara(q, QStringLiteral("SELECT f.for_002, p.valor::float8 FROM venda_pag_antecipado p "
                              "LEFT JOIN formapgto f ON f.for_001 = p.id_formapgto AND f.emp_001 = p.id_empresa "
                              "WHERE p.id_venda = :venda AND p.id_empresa = :empresa ORDER BY p.id_venda_pag_antecipado"));
    q.bindValue(QStringLiteral(":venda"), aIdVenda);
    q.bindValue(QStringLiteral(":empresa"), aEmpresa);
    Executa(q);
    while (q.next()) r.append({q.value(0).toString(), q.value(1).toDouble()});

    // The pending amount is computed by the database from the lines, not from the payments listed
    // above. Lines of 100 with a rate of 0.10 and advances of 30 leave 110 - 30 = 80; larger
    // advances make it negative. Advances are subtracted only while the sale is in 4, 8, 19 or 21,
    // though they are listed in any state.
    QSqlQuery p(conexao(db));
    Prepara(p, QStringLiteral(
                   "SELECT COALESCE((SELECT SUM(i.ite_005 + i.ite_005 * :pct * :flag) FROM vendaitem i "
                   "WHERE i.ven_001 = :venda AND i.emp_001 = :empresa AND i.sit_001 = 4), 0)::float8 "
                   "- COALESCE((SELECT SUM(a.valor) FROM venda_pag_antecipado a JOIN venda v "
                   "ON v.ven_001 = a.id_venda AND v.emp_001 = a.id_empresa WHERE a.id_venda = :venda "
                   "AND a.id_empresa = :empresa AND v.sit_001 IN (4, 8, 21, 19)), 0)::float8"));
    p.bindValue(QStringLiteral(":pct"), aPercentagemTaxa);
    p.bindValue(QStringLiteral(":flag"), aFlagTaxa ? 1 : 0);
    p.bindValue(QStringLiteral(":venda"), aIdVenda);
    p.bindValue(QStringLiteral(":empresa"), aEmpresa);
    Executa(p);
    r.append({QStringLiteral("PAGAMENTO PENDENTE"), p.next() ? p.value(0).toDouble() : 0});
    return r;
}

// An unknown company gives {0, 0}, and NULL columns read as 0 as well, so the caller cannot tell a
// missing company from a range that was not filled in.
std::pair<int, int> TControleMesaDados::doFaixaComandas(int aEmpresa, QSqlDatabase db) {
    QSqlQuery q(conexao(db));
    Prepara(q, QStringLiteral("select numero_comanda_inicio, numero_comanda_fim from empresas where emp_001=:emp"));
    q.bindValue(QStringLiteral(":emp"), aEmpresa);
    Executa(q);
    if (!q.next()) return {0, 0};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

// The flags are both input and output: pass the ones from the previous call, since some branches
// keep old values. Each state with a rule first clears the actions and then enables its own, so
// anything not named in a branch ends up off.
void ValidaAcoesStatusMesas(TAcoesMesa& a, TStatusVenda aStatus, const TContextoAcoes& c) {
    const bool permite = c.PermiteFecharConta;
    // Converter is left out on purpose of the chain, so clearing does not touch it; the pre-closed
    // and waiting states keep its earlier value. A new action in TAcoesMesa has to be added here,
    // or it would carry over from the previously selected tile.
    auto todos = [&](bool v) {
        a.Abertura = a.PreFechamento = a.Fechar = a.Cozinha = a.Transferir = a.Juntar = a.PagamentoAntecipado =
            a.Reabrir = a.CancelaMesa = a.InserirItem = a.Fracionado = a.Pessoas = a.CancelaItem = a.Observacao =
                a.Opcionais = a.DescontoItem = a.Reservar = a.ImprimirPrevia = a.TransferirGarcom = a.Renomear =
                    a.Liberar = a.Agrupamento = v;
    };
    // Tested before the state, because without a current row aStatus describes no tile.
    if (!c.PossuiLinha) {
        todos(false);  // conversion unchanged
        return;
    }
    switch (aStatus) {
    case TStatusVenda::svMesaAtiva:
    case TStatusVenda::svMesaReservada:
        todos(false);
        a.Abertura = a.Reservar = true;
        a.Converter = false;
        break;
    case TStatusVenda::svOcupada: {
        const bool cancelaItem = a.CancelaItem, observacao = a.Observacao, opcionais = a.Opcionais,
                   desconto = a.DescontoItem;
        todos(false);
        a.PreFechamento = a.Cozinha = a.Transferir = a.Juntar = a.CancelaMesa = a.InserirItem = a.Fracionado =
            a.Pessoas = a.ImprimirPrevia = a.TransferirGarcom = a.Renomear = a.Agrupamento = true;
        a.Fechar = a.PagamentoAntecipado = permite;
        // With the item list open, the line actions depend on there being lines, and the discount
        // also on permission to close the bill. With it closed nothing is known about the lines,
        // so the four flags return to their earlier values.
        if (c.ItensAbertos) {
            a.CancelaItem = a.Observacao = a.Opcionais = c.PossuiItens;
            a.DescontoItem = c.PossuiItens && permite;
        } else {
            a.CancelaItem = cancelaItem;
            a.Observacao = observacao;
            a.Opcionais = opcionais;
            a.DescontoItem = desconto;
        }
        // Set in both directions, so moving from an occupied tab to an occupied table switches
        // conversion off again.
        a.Converter = c.Canal == QLatin1String("C");
        break;
    }
    // Inserting items, transferring and joining stay off until the sale is reopened. The discount
    // here depends on the permission alone, not on the item list.
    case TStatusVenda::svPreFechada:
        todos(false);
        a.PreFechamento = a.Reabrir = a.CancelaMesa = a.ImprimirPrevia = a.TransferirGarcom = a.Renomear = true;
        a.Fechar = a.DescontoItem = permite;
        break;
    // Releasing the table is the only action enabled here, and no other state enables it.
    case TStatusVenda::svAguardandoLimpeza:
        todos(false);
        a.Liberar = true;
        break;
    default:
        break;  // closed, cancelled or none: as they were
    }
}

}  // namespace zunfo
