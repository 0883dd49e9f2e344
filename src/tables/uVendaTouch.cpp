/*
 * Loads the board of tables and tabs and decides what each tile shows and allows. doCarregaQuadro
 * runs SQLQuadro into a list of rows, doFiltra picks the row indexes of one type, and the searches
 * work on those indexes. The status of a row then drives doAcoes, doAtivacao and doFigura, which
 * are pure lookups without database access. Opening, reopening and deleting a sale go to the
 * database and do not touch rows already loaded, so the board has to be loaded again afterwards.
 */
#include "tables/uVendaTouch.h"

#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSessao.h"
#include "core/uSessao.h"
#include "tables/uSqlMesas.h"

#include <QSqlRecord>

namespace zunfo::mesas {

namespace {

QSqlDatabase conexao(QSqlDatabase db) { return db.isValid() ? db : MainDatabase(); }
bool isMesa(const QString& tipo) { return tipo == QLatin1String("M"); }

// The sale columns of both halves; the advance payments and the line counts per sale through
// lateral joins, so only the board's sales are read.
const char* const kColunasVenda = R"(
       COALESCE(v.ven_009, 0)::float8 AS valor_venda,
       COALESCE(v.ven_029, -1) AS cod_venda,
       v.ven_027 AS obs_mesa,
       v.dat_001_1 AS data_abertura,
       COALESCE(v.nro_pessoas, 0) AS nro_pessoas,
       COALESCE(v.nro_couvert_m, 0) AS nro_couvert_m,
       COALESCE(v.nro_couvert_f, 0) AS nro_couvert_f,
       CAST(v.cpf_cliente AS varchar(11)) AS cpf_cliente,
       COALESCE(a.valor, 0)::float8 AS valor_antecipado,
       (COALESCE(v.ven_009, 0) - COALESCE(a.valor, 0))::float8 AS valor_pendente,
       COALESCE(n.ativos, 0) AS nro_itens,
       COALESCE(n.cancelados, 0) AS nro_itens_cacelados,
       COALESCE(v.id_garcom_abertura, 0) AS id_garcom_abertura)";

// The sums are computed per joined sale, so payments and lines do not multiply each other's rows.
// A table without a sale gets nulls here, which the COALESCE calls in the column list turn into 0.
const char* const kJuncoesVenda = R"(
  LEFT JOIN LATERAL (SELECT SUM(pa.valor) AS valor FROM venda_pag_antecipado pa
                      WHERE pa.id_venda = v.ven_001 AND pa.id_empresa = v.emp_001) a ON v.ven_001 IS NOT NULL
  LEFT JOIN LATERAL (SELECT COUNT(*) FILTER (WHERE i.sit_001 = 4) AS ativos,
                            COUNT(*) FILTER (WHERE i.sit_001 = 2) AS cancelados
                       FROM vendaitem i WHERE i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001) n
         ON v.ven_001 IS NOT NULL)";

// The outer parentheses matter: the text is placed after AND, and without them the OR would let in
// sales of other companies and types. A sale in situation 1 with ven_015 = 1 is shown with status
// 15.
const char* const kSituacoesQuadro = "(v.sit_001 IN (8, 21) OR (v.sit_001 = 1 AND v.ven_015 = 1))";

// A name absent from the record gives index -1 and an invalid value, which reads as 0 or empty
// text instead of failing, so names must match the SQL aliases exactly.
QVariant campo(const QSqlQuery& q, const QSqlRecord& r, const char* nome) { return q.value(r.indexOf(QLatin1String(nome))); }

}  // namespace

// Tables form the first half and tabs the second. Both must list the same columns in the same
// order, because UNION ALL pairs them by position; %1, %2 and %3 insert the shared columns, joins
// and situation test into each.
QString TVendaTouch::SQLQuadro() {
    // For tables the situation test sits in the join, not in WHERE, so a table without an open
    // sale still gives a row, with its own situation as status. Each matching sale gives a row, so
    // a table with two open sales would appear twice.
    return QStringLiteral(
               "SELECT b.*, CASE WHEN b.status = 4 THEN CAST('LIVRE' AS varchar(100))\n"
               "                 ELSE CAST(fn_situacoes(b.status) AS varchar(100)) END AS desc_status\n"
               "  FROM (\n"
               "SELECT m.mes_003 AS nro_mesa, m.mes_001 AS id_mesa, v.ven_001 AS id_venda,\n"
               "       CAST(m.mes_002 AS varchar(40)) AS descricao_mesa,\n"
               "       CASE WHEN v.ven_001 IS NULL THEN m.sit_001 WHEN v.sit_001 = 1 THEN 15 ELSE v.sit_001 END AS status,\n"
               "       CAST(trim(m.mes_003::text || ' ' || COALESCE(v.ven_027, '')) AS varchar(100)) AS nro_nome_mesa,\n"
               "       m.nome_reserva, m.telefone_reserva, m.data_reserva, m.hora_reserva,\n"
               "       CAST(COALESCE(v.ven_024, 'M') AS varchar(1)) AS tipo_venda,%1\n"
               "  FROM mesa m\n"
               "  LEFT JOIN venda v ON v.ven_025 = m.mes_001 AND v.emp_001 = m.emp_001 AND v.ven_024 = 'M'\n"
               "        AND %3%2\n"
               " WHERE m.emp_001 = :empresa AND m.sit_001 IN (4, 19)\n"
               "UNION ALL\n"
               "SELECT v.ven_026 AS nro_mesa, NULL::integer AS id_mesa, v.ven_001 AS id_venda,\n"
               "       CAST('COMANDA ' || COALESCE(v.ven_026::text, '') AS varchar(40)) AS descricao_mesa,\n"
               "       CASE WHEN v.sit_001 = 1 THEN 15 ELSE v.sit_001 END AS status,\n"
               "       CAST(trim(COALESCE(v.ven_026::text, '') || ' ' || COALESCE(v.ven_027, '')) AS varchar(100))\n"
               "            AS nro_nome_mesa,\n"
               "       NULL::varchar AS nome_reserva, NULL::varchar AS telefone_reserva, NULL::date AS data_reserva,\n"
               "       NULL::time AS hora_reserva,\n"
               "       CAST('C' AS varchar(1)) AS tipo_venda,%1\n"
               "  FROM venda v%2\n"
               " WHERE v.emp_001 = :empresa AND v.ven_024 = 'C' AND %3\n"
               "       ) b\n"
               " ORDER BY b.nro_mesa, b.id_mesa NULLS LAST")
        .arg(QLatin1String(kColunasVenda), QLatin1String(kJuncoesVenda), QLatin1String(kSituacoesQuadro));
}

QList<TLinhaTouch> TVendaTouch::doCarregaQuadro(int aEmpresa, QSqlDatabase db) {
    QSqlQuery q(conexao(db));
    // Has to be set before the statement runs; the rows are read once from first to last and need
    // no cached copy.
    q.setForwardOnly(true);
    Prepara(q, SQLQuadro());
    // The placeholder appears in both halves, and one bind by name fills both.
    q.bindValue(QStringLiteral(":empresa"), aEmpresa);
    Executa(q);
    const QSqlRecord r = q.record();
    QList<TLinhaTouch> linhas;
    while (q.next()) {
        TLinhaTouch l;
        l.nro_mesa = campo(q, r, "nro_mesa").toInt();
        // Kept as QVariant because null has a meaning: a tab has no table, and a free table has no
        // sale.
        l.id_mesa = campo(q, r, "id_mesa");
        l.id_venda = campo(q, r, "id_venda");
        l.descricao_mesa = campo(q, r, "descricao_mesa").toString();
        l.valor_venda = campo(q, r, "valor_venda").toDouble();
        l.status = campo(q, r, "status").toInt();
        // -1 covers both a row without a sale and a sale whose ven_029 is null.
        l.cod_venda = l.id_venda.isNull() ? -1 : campo(q, r, "cod_venda").toInt();
        l.desc_status = campo(q, r, "desc_status").toString();
        l.nro_nome_mesa = campo(q, r, "nro_nome_mesa").toString();
        l.obs_mesa = campo(q, r, "obs_mesa").toString();
        l.nome_reserva = campo(q, r, "nome_reserva").toString();
        l.telefone_reserva = campo(q, r, "telefone_reserva").toString();
        l.data_reserva = campo(q, r, "data_reserva").toDate();
        l.hora_reserva = campo(q, r, "hora_reserva").toTime();
        l.data_abertura = campo(q, r, "data_abertura").toDateTime();
        l.nro_pessoas = campo(q, r, "nro_pessoas").toInt();
        l.nro_couvert_m = campo(q, r, "nro_couvert_m").toInt();
        l.nro_couvert_f = campo(q, r, "nro_couvert_f").toInt();
        l.cpf_cliente = campo(q, r, "cpf_cliente").toString();
        l.valor_antecipado = campo(q, r, "valor_antecipado").toDouble();
        l.tipo_venda = campo(q, r, "tipo_venda").toString();
        l.valor_pendente = campo(q, r, "valor_pendente").toDouble();
        l.nro_itens = campo(q, r, "nro_itens").toInt();
        // The alias is spelled "nro_itens_cacelados" in the SQL. Changing it on one side alone
        // would make this count read as 0.
        l.nro_itens_cancelados = campo(q, r, "nro_itens_cacelados").toInt();
        l.id_garcom_abertura = campo(q, r, "id_garcom_abertura").toInt();
        linhas.append(l);
    }
    return linhas;
}

// Returns indexes into aLinhas, not copies, so the result goes stale once that list is reloaded or
// reordered.
QList<int> TVendaTouch::doFiltra(const QList<TLinhaTouch>& aLinhas, const QString& aTipo) {
    QList<int> r;
    for (int i = 0; i < aLinhas.size(); ++i)
        if (aLinhas[i].tipo_venda == aTipo) r.append(i);
    return r;
}

// The answer is a position in aVisiveis, not a row index: with visible rows {2, 5, 7} and a match
// in row 5 it is 1. The first match wins, and -1 means none.
int TVendaTouch::doLocalizaNumero(const QList<TLinhaTouch>& aLinhas, const QList<int>& aVisiveis, const QString& aTipo,
                                  int aNumero) {
    for (int i = 0; i < aVisiveis.size(); ++i) {
        const TLinhaTouch& l = aLinhas[aVisiveis[i]];
        if (l.nro_mesa == aNumero && l.tipo_venda == aTipo) return i;
    }
    return -1;
}

int TVendaTouch::doLocalizaMesa(const QList<TLinhaTouch>& aLinhas, const QList<int>& aVisiveis, int aIdMesa) {
    // An id of 0 stands for no table and is refused, so it cannot match a row that has none.
    for (int i = 0; i < aVisiveis.size(); ++i)
        if (aLinhas[aVisiveis[i]].IdMesa() == aIdMesa && aIdMesa != 0) return i;
    return -1;
}

// Starts from a default TAcoesTouch and switches on what the status permits, so a null row or an
// unlisted status adds nothing.
TAcoesTouch TVendaTouch::doAcoes(const TLinhaTouch* aLinha, bool aPossuiItens) {
    TAcoesTouch a;
    if (!aLinha) return a;
    switch (aLinha->status) {
    case 4:
    case 19:
        a.Abrir = true;
        break;
    case 8:
        a.PreFechar = a.Fechar = a.Cozinha = a.PagamentoParcial = a.CancelarVenda = a.InserirProduto = a.Renomear = true;
        // Cancelling a product needs lines on the sale, and aPossuiItens is the caller's word for
        // that.
        a.CancelarProduto = aPossuiItens;
        // A tab in the same status does not get the transfer action.
        a.Transferir = isMesa(aLinha->tipo_venda);
        break;
    case 15:
        a.Liberar = true;
        break;
    case 21:
        a.Fechar = a.Reabrir = a.CancelarVenda = a.Renomear = true;
        break;
    default:
        break;
    }
    return a;
}

// Searches the visible rows alone, so an active number hidden by the filter counts as not found.
// Blank text returns the default answer without a search.
TBuscaNumero TVendaTouch::doBuscaNumero(const QString& aTexto, const QList<TLinhaTouch>& aLinhas,
                                        const QList<int>& aVisiveis, const QString& aTipo, int aComandaInicio,
                                        int aComandaFim) {
    TBuscaNumero b;
    const QString t = aTexto.trimmed();
    if (t.isEmpty()) return b;
    bool ok = false;
    // A failed conversion also gives 0, so ok and not the number decides whether to search.
    b.Numero = t.toInt(&ok);
    if (ok) b.Indice = doLocalizaNumero(aLinhas, aVisiveis, aTipo, b.Numero);
    if (b.Indice >= 0) {
        b.Resposta = TRespostaNumero::Ativa;
    } else if (isMesa(aTipo)) {
        b.Resposta = TRespostaNumero::MesaInexistente;
    } else {
        // With a tab range of 1 to 100, both ends included, 57 not on the board leads to the
        // question about opening it, while 150 or text such as "abc" is reported as nonexistent.
        b.Resposta = ok && b.Numero >= aComandaInicio && b.Numero <= aComandaFim ? TRespostaNumero::PerguntaAbrirComanda
                                                                                  : TRespostaNumero::ComandaInexistente;
    }
    return b;
}

// Statuses 15 and 21 have no case of their own and lead to Reabrir, as would a status added later.
TAtivacaoTile TVendaTouch::doAtivacao(int aStatus) {
    switch (aStatus) {
    case 8: return TAtivacaoTile::Itens;
    case 4: return TAtivacaoTile::PerguntaAbrir;
    case 19: return TAtivacaoTile::PerguntaReservada;
    default: return TAtivacaoTile::Reabrir;
    }
}

// Tabs have no free or reserved picture, so 4 and 19 would show a tab as closed, like 21. Any
// status without a case ends as closed for its type.
TFiguraTile TVendaTouch::doFigura(const QString& aTipo, int aStatus) {
    if (isMesa(aTipo)) {
        switch (aStatus) {
        case 4: return TFiguraTile::MesaLivre;
        case 19: return TFiguraTile::MesaReservada;
        case 8: return TFiguraTile::MesaOcupada;
        case 15: return TFiguraTile::MesaLiberacao;
        default: return TFiguraTile::MesaFechada;
        }
    }
    switch (aStatus) {
    case 8: return TFiguraTile::ComandaOcupada;
    case 15: return TFiguraTile::ComandaLiberacao;
    default: return TFiguraTile::ComandaFechada;
    }
}

// A table with a note gets the smaller size, since its label also carries the note. A note of
// blanks alone does not count.
int TVendaTouch::TamanhoRotulo(const TLinhaTouch& aLinha) {
    return isMesa(aLinha.tipo_venda) && !aLinha.obs_mesa.trimmed().isEmpty() ? 9 : 12;
}

// Any type other than "M" is opened as a tab. The identifier that does not belong to the type is
// sent as 0, so a leftover table id cannot end up on a tab sale, nor a tab number on a table's.
TAberturaVenda TVendaTouch::doAbre(const QString& aTipo, int aIdMesa, int aComanda, int aIdGarcom, QSqlDatabase db) {
    const Projeto& s = DadosSessao();
    TPedidoAbertura p;
    p.IdEmpresa = s.iEmp;
    p.Canal = isMesa(aTipo) ? QStringLiteral("M") : QStringLiteral("C");
    p.IdMesa = isMesa(aTipo) ? aIdMesa : 0;
    p.Comanda = isMesa(aTipo) ? 0 : aComanda;
    p.IdUsuario = s.iUsuario;
    p.IdCaixa = s.iIDCaixa;
    p.Terminal = NomeComputador();
    p.NumeroSenhaIgualVenda = true;
    p.IdGarcomAbertura = aIdGarcom;
    return TAberturaMesa::doAbreVenda(p, db);
}

// No situation filter: a cancelled line counts too, so a sale whose lines were all cancelled is
// not treated as empty.
bool TVendaTouch::IsPossuiLinhas(int aIdVenda, QSqlDatabase db) {
    QSqlQuery q = Roda(QStringLiteral("SELECT 1 FROM vendaitem WHERE ven_001 = ? AND emp_001 = ? LIMIT 1"),
                       {aIdVenda, EmpresaLogada()}, db);
    return q.next();
}

bool TVendaTouch::doExcluiVendaSemItens(int aIdVenda, QSqlDatabase db) {
    TTransacao t(db);
    // Locks the sale row until the transaction ends, so no other transaction can change or delete
    // it between the test and the DELETE. The test and the delete must stay on this same
    // connection.
    QSqlQuery trava = Roda(QStringLiteral("SELECT 1 FROM venda WHERE ven_001 = ? AND emp_001 = ? FOR UPDATE"),
                           {aIdVenda, EmpresaLogada()}, db);
    // A missing sale and a sale with lines both answer false, and the return comes before Commit.
    if (!trava.next() || IsPossuiLinhas(aIdVenda, db)) return false;
    Roda(QStringLiteral("DELETE FROM venda WHERE ven_001 = ? AND emp_001 = ?"), {aIdVenda, EmpresaLogada()}, db);
    t.Commit();
    return true;
}

bool TVendaTouch::doReabre(int aIdVenda, QSqlDatabase db) {
    // The condition on 21 makes the change happen once: a second call finds the sale already at 8,
    // updates no row and answers false. A sale in another situation is left alone in the same way.
    QSqlQuery q = Roda(QStringLiteral("UPDATE venda SET sit_001 = 8 WHERE emp_001 = ? AND ven_001 = ? AND sit_001 = 21"),
                       {EmpresaLogada(), aIdVenda}, db);
    return q.numRowsAffected() > 0;
}

}  // namespace zunfo::mesas
