/*
 * Moves lines and payments between table and tab sales. doTransfere sends chosen lines or parts of
 * them, doAgrupa merges whole sales into one, and doConverte turns a tab into a table's sale or
 * empties it into an occupied table. They share one pattern: inside a transaction, lock the sales
 * with travaVendas, check their states with confereSituacao, and only then write, recomputing
 * totals after lines have moved. The listing methods lock nothing, so their rows are offers that
 * the movements check again. A refusal is thrown as EMovimentoRecusado before the commit.
 */
#include "tables/uMovimentoMesa.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uDecimalText.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSessao.h"
#include "tables/uAberturaMesa.h"
#include "tables/uSqlMesas.h"

#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <map>

namespace zunfo::mesas {

namespace {

bool isMesa(const QString& tipo) { return tipo == QLatin1String("M"); }

// A NULL amount counts as 0, so the arithmetic on quantities and values needs no null tests.
double real(const QSqlQuery& q, int i) { return q.value(i).isNull() ? 0.0 : q.value(i).toDouble(); }

// Locks the sales in key order and answers each one's state (-1 when it is not there).
std::map<int, int> travaVendas(std::vector<int> vendas, QSqlDatabase db) {
    // A fixed order keeps two stations from waiting on each other: moving 10 to 20 and 20 to 10 at
    // once, both lock 10 first.
    std::sort(vendas.begin(), vendas.end());
    // unique removes only neighbouring repeats, so it depends on the sort above. A sale given
    // twice is locked and read once.
    vendas.erase(std::unique(vendas.begin(), vendas.end()), vendas.end());
    std::map<int, int> situacao;
    for (int v : vendas) {
        QSqlQuery q = Roda(QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = ? AND emp_001 = ? FOR UPDATE"),
                           {v, EmpresaLogada()}, db);
        situacao[v] = q.next() ? q.value(0).toInt() : -1;
    }
    return situacao;
}

// A source line as read under the lock.
struct TLinhaOrigem {
    // ite_001, which together with company and sale addresses the line in the statements below.
    int Item = 0;
    double Quantidade = 0;
    // ite_005, the line's value. With the discount and surcharge, it is what a partial transfer
    // divides.
    double Total = 0;
    double Desconto = 0;
    double Acrescimo = 0;
    int Grupo = 0;  // item_fracionado, 0 none
    // linhas overwrites this with the stored state; states 0 to 3 are the ones its active filter
    // leaves out.
    int Situacao = 4;
    QString Impresso;  // ite_008
    QString Pedido;    // ite_011
    double QuantidadeImpressao = 0;
};

// Reads the whole result into memory before anything is written, so callers can insert, move and
// cancel lines while walking it. With soAtivas false the lines in states 0 to 3 come too, which
// doConverte relies on.
std::vector<TLinhaOrigem> linhas(int venda, bool soAtivas, QSqlDatabase db) {
    QSqlQuery q = Roda(QStringLiteral("SELECT ite_001, ite_002, ite_005, desconto, acrescimo, item_fracionado, sit_001, "
                                      "ite_008, ite_011, quantidade_impressao FROM vendaitem "
                                      "WHERE emp_001 = ? AND ven_001 = ?") +
                           (soAtivas ? QStringLiteral(" AND sit_001 NOT IN (0, 1, 2, 3)") : QString()) +
                           QStringLiteral(" ORDER BY ite_001"),
                       {EmpresaLogada(), venda}, db);
    std::vector<TLinhaOrigem> r;
    while (q.next()) {
        TLinhaOrigem l;
        // The indexes follow the select list above, so a new column belongs at its end or shifts
        // them all.
        l.Item = q.value(0).toInt();
        l.Quantidade = real(q, 1);
        l.Total = real(q, 2);
        l.Desconto = real(q, 3);
        l.Acrescimo = real(q, 4);
        l.Grupo = q.value(5).toInt();
        l.Situacao = q.value(6).toInt();
        l.Impresso = q.value(7).toString();
        l.Pedido = q.value(8).toString();
        l.QuantidadeImpressao = real(q, 9);
        r.push_back(l);
    }
    return r;
}

// Gives the first column of the first row. No row and NULL both read as 0, so it suits keys and
// counts, where 0 can stand for none.
int inteiro(const QString& sql, const QVariantList& valores, QSqlDatabase db) {
    QSqlQuery q = Roda(sql, valores, db);
    return q.next() ? q.value(0).toInt() : 0;
}

// The destination side of a move: its line numbers and split groups, taken under its lock.
class TDestinoLinhas {
public:
    // Build it only once the destination is locked or has been created in the same transaction:
    // the numbers come from MAX + 1, and another writer could otherwise take the same ones.
    TDestinoLinhas(int venda, QSqlDatabase db) : m_venda(venda), m_db(db) {}
    int Venda() const { return m_venda; }
    int ProximoItem() const {
        return inteiro(QStringLiteral("SELECT COALESCE(MAX(ite_001), 0) + 1 FROM vendaitem WHERE emp_001 = ? AND ven_001 = ?"),
                       {EmpresaLogada(), m_venda}, m_db);
    }
    // A source split group becomes a group of its own here, never one the destination has.
    QVariant Grupo(int origem, int grupo) {
        // A line outside any split group stores NULL in item_fracionado, not 0.
        if (grupo == 0) return QVariant();
        // The source sale is part of the key because sales number their groups independently:
        // group 1 of sale 10 and group 1 of sale 11 must not become one group here.
        const auto chave = std::make_pair(origem, grupo);
        auto it = m_grupos.find(chave);
        if (it == m_grupos.end()) {
            const int novo = inteiro(QStringLiteral("SELECT COALESCE(MAX(item_fracionado), 0) + 1 FROM vendaitem "
                                                    "WHERE emp_001 = ? AND ven_001 = ?"),
                                     {EmpresaLogada(), m_venda}, m_db);
            // The query cannot see a group that was handed out but not yet inserted, so the last
            // one given counts as well. If the destination's highest group is 2, the first new
            // group is 3, and another asked for before any insert is 4, not 3 again.
            it = m_grupos.emplace(chave, std::max(novo, m_ultimoGrupo + 1)).first;
            m_ultimoGrupo = it->second;
        }
        return it->second;
    }

private:
    int m_venda;
    QSqlDatabase m_db;
    // Source sale and group mapped to the new group, so the later lines of a group join its first
    // one. One object must therefore serve the whole movement.
    std::map<std::pair<int, int>, int> m_grupos;
    // Highest group handed out by this object; 0 until the first.
    int m_ultimoGrupo = 0;
};

// What the copy of a line writes over the source's columns.
struct TCopiaLinha {
    // The copy's ite_001, which the caller must have found free in the destination.
    int Numero = 0;
    double Quantidade = 0;
    double Total = 0;
    double Desconto = 0;
    double Acrescimo = 0;
    // A QVariant rather than an int, so that NULL can be written for no group.
    QVariant Grupo;
    int Situacao = 4;
    QString Impresso;
    QString Pedido;
    double QuantidadeImpressao = 0;
};

// Columns without a value in TCopiaLinha are taken from the source row by the SELECT, except
// ite_012, which is written as 'N'. The source row must still be intact when this runs:
// cancelaLinha replaces ite_006, and a copy made after it would carry the cancellation note
// instead of the line's own.
void copiaLinha(int origem, int item, int destino, const TCopiaLinha& c, QSqlDatabase db) {
    // The bound values follow the select list and not the order of the fields: Pedido goes to
    // ite_011 before Impresso goes to ite_008.
    Roda(QStringLiteral(
             "INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, ite_006, ite_009, "
             "gar_001, ite_013, ite_012, sit_001, ite_011, ite_008, tamanho, b_venda_tamanho, item_fracionado, "
             "quantidade_impressao, id_promocao, valor_sem_promocao, desconto, acrescimo, usuario_desconto, "
             "origem_pedido, descricao_integracao, valor_custo) "
             "SELECT emp_001, ?, ?, mat_001, ?, ite_003, ?, ite_006, ite_009, gar_001, ite_013, 'N', ?, ?, ?, tamanho, "
             "b_venda_tamanho, ?, ?, id_promocao, valor_sem_promocao, ?, ?, usuario_desconto, origem_pedido, "
             "descricao_integracao, valor_custo FROM vendaitem WHERE emp_001 = ? AND ven_001 = ? AND ite_001 = ?"),
         {destino, c.Numero, c.Quantidade, c.Total, c.Situacao, c.Pedido, c.Impresso, c.Grupo, c.QuantidadeImpressao,
          c.Desconto, c.Acrescimo, EmpresaLogada(), origem, item},
         db);
}

// The line's add-on and package rows go with it.
void moveAnexos(int origem, int item, int destino, int novoItem, QSqlDatabase db) {
    // Add-on rows without a company are taken along too; package rows must carry the logged
    // company.
    Roda(QStringLiteral("UPDATE vendaitemopcional SET id_venda = ?, id_vendaitem = ? "
                        "WHERE id_venda = ? AND id_vendaitem = ? AND (id_empresa = ? OR id_empresa IS NULL)"),
         {destino, novoItem, origem, item, EmpresaLogada()}, db);
    Roda(QStringLiteral("UPDATE vendaitem_pacote SET id_venda = ?, id_item = ? WHERE id_venda = ? AND id_item = ? "
                        "AND id_empresa = ?"),
         {destino, novoItem, origem, item, EmpresaLogada()}, db);
}

void cancelaLinha(int venda, int item, const QString& nota, const QVariant& usuario, QSqlDatabase db) {
    // The line stays in its sale with its note replaced. A NULL user leaves the stored
    // id_usuario_cancelamento as it was.
    Roda(QStringLiteral("UPDATE vendaitem SET sit_001 = 2, ite_006 = ?, id_usuario_cancelamento = COALESCE(?, "
                        "id_usuario_cancelamento) WHERE emp_001 = ? AND ven_001 = ? AND ite_001 = ?"),
         {nota, usuario, EmpresaLogada(), venda, item}, db);
}

// An emptied source: cancelled, named after where its lines went.
void cancelaVenda(int venda, const QString& nota, int usuario, QSqlDatabase db) {
    // localtimestamp is the database's time at the start of the transaction, so sales cancelled in
    // one movement get the same moment, whatever the stations' clocks say.
    Roda(QStringLiteral("UPDATE venda SET sit_001 = 2, ven_027 = ?, dat_001_2 = localtimestamp, usu_001_2 = ? "
                        "WHERE ven_001 = ? AND emp_001 = ?"),
         {nota, usuario, venda, EmpresaLogada()}, db);
}

// Printed lines stay printed, so the kitchen does not make them again; the others wait for it.
void marcasImpressao(const TLinhaOrigem& l, TCopiaLinha& c) {
    // An empty mark becomes "N" first, because the request below is derived from the result: ""
    // gives N with request S, and "S" gives S with request N.
    c.Impresso = l.Impresso.isEmpty() ? QStringLiteral("N") : l.Impresso;
    c.Pedido = c.Impresso == QLatin1String("N") ? QStringLiteral("S") : QStringLiteral("N");
}

// The whole line copied under the destination's next number with its value and rows, and the
// source line cancelled. mantemSituacao: the copy keeps the line's state and print columns.
void copiaInteira(int origem, const TLinhaOrigem& l, TDestinoLinhas& dest, bool mantemSituacao, const QString& nota,
                  QSqlDatabase db) {
    TCopiaLinha c;
    // Taken just before this line's own insert, as ProximoItem requires.
    c.Numero = dest.ProximoItem();
    c.Quantidade = l.Quantidade;
    c.Total = l.Total;
    c.Desconto = l.Desconto;
    c.Acrescimo = l.Acrescimo;
    c.Grupo = dest.Grupo(origem, l.Grupo);
    // Without this branch a cancelled line would arrive with state 4, the default of TCopiaLinha,
    // and count as active in the destination.
    if (mantemSituacao) {
        c.Situacao = l.Situacao;
        c.Impresso = l.Impresso;
        c.Pedido = l.Pedido;
        c.QuantidadeImpressao = l.QuantidadeImpressao;
    } else {
        marcasImpressao(l, c);
        // The kitchen gets the whole quantity of the line, not an earlier print quantity.
        c.QuantidadeImpressao = l.Quantidade;
    }
    // The order matters: the copy reads the source's note, and the cancellation then overwrites
    // it.
    copiaLinha(origem, l.Item, dest.Venda(), c, db);
    moveAnexos(origem, l.Item, dest.Venda(), c.Numero, db);
    // The empty QVariant becomes NULL, which keeps any cancelling user already stored on the line.
    cancelaLinha(origem, l.Item, nota, QVariant(), db);
}

void movePagamentos(int origem, int destino, QSqlDatabase db) {
    // The payments and the cash entries move as a whole, whatever part of the lines goes, so both
    // tables keep pointing at the same sale.
    Roda(QStringLiteral("UPDATE venda_pag_antecipado SET id_venda = ? WHERE id_venda = ? AND id_empresa = ?"),
         {destino, origem, EmpresaLogada()}, db);
    Roda(QStringLiteral("UPDATE caixaitem SET id_venda = ? WHERE id_venda = ? AND id_empresa = ?"),
         {destino, origem, EmpresaLogada()}, db);
}

void recalculaTotal(int venda, QSqlDatabase db) {
    // The total is computed in the database from what is stored at that moment, so call this after
    // the writes it has to reflect.
    Roda(QStringLiteral("SELECT fn_calcula_total_venda(?, ?)"), {venda, EmpresaLogada()}, db);
}

int linhasAtivas(int venda, QSqlDatabase db) {
    // Uses the same state filter as linhas with soAtivas, so both agree on what an active line is.
    return inteiro(QStringLiteral("SELECT count(*) FROM vendaitem WHERE emp_001 = ? AND ven_001 = ? "
                                  "AND sit_001 NOT IN (0, 1, 2, 3)"),
                   {EmpresaLogada(), venda}, db);
}

QString textoSituacao(int situacao) {
    // Each text completes the sentence built in confereSituacao; -1 is the answer of travaVendas
    // for a sale it did not find.
    switch (situacao) {
        case -1: return QStringLiteral("não foi encontrada");
        case 1: return QStringLiteral("já foi finalizada");
        case 2: return QStringLiteral("foi cancelada");
        case 21: return QStringLiteral("já foi pré-fechada");
        default: return QStringLiteral("não está aberta");
    }
}

// The throw skips the caller's Commit. As [[noreturn]] it also lets code after a failed check go
// on without an else.
[[noreturn]] void recusa(const QString& texto) { throw EMovimentoRecusado(texto); }

void confereSituacao(const std::map<int, int>& situacoes, int venda, std::initializer_list<int> aceitas,
                     const QString& nome) {
    // at() throws when the sale was not among those given to travaVendas, so a sale has to be
    // locked before its state is checked.
    const int s = situacoes.at(venda);
    if (std::find(aceitas.begin(), aceitas.end(), s) == aceitas.end())
        recusa(QStringLiteral("A %1 %2 nesse meio tempo. Nada foi alterado.").arg(nome, textoSituacao(s)));
}

// The number is not padded: table 7 reads "MESA 7" here, while doConverte pads the tab's number to
// two digits.
QString nomeLugar(const QString& tipo, int numero) {
    return (isMesa(tipo) ? QStringLiteral("MESA ") : QStringLiteral("COMANDA ")) + QString::number(numero);
}

// The opening request for a table: the channel is fixed to "M" and the user, cash register and
// terminal come from the session.
TPedidoAbertura pedidoMesa(int idMesa, const TSessaoAbertura& s) {
    TPedidoAbertura p;
    p.IdEmpresa = EmpresaLogada();
    p.Canal = QStringLiteral("M");
    p.IdMesa = idMesa;
    p.IdUsuario = s.IdUsuario;
    p.IdCaixa = s.IdCaixa;
    p.Terminal = s.Terminal;
    p.NumeroPedidoPorCanal = s.NumeroPedidoPorCanal;
    return p;
}

}  // namespace

QString TMovimentoMesa::NotaTransferencia(const QString& aTipoDestino, int aNumero) {
    return QString::fromUtf8(isMesa(aTipoDestino) ? NotaTransferidoMesa : NotaTransferidoComanda) +
           QString::number(aNumero);
}

QString TMovimentoMesa::LabelTipoVenda(const QString& aTipoVenda) {
    return isMesa(aTipoVenda) ? QStringLiteral("Mesa(s)") : QStringLiteral("Comanda(s)");
}

QString TMovimentoMesa::NotaAgrupamento(const QString& aTipoVenda, int aNumero) {
    return QStringLiteral("Transferido para ") + LabelTipoVenda(aTipoVenda) + QString::number(aNumero);
}

std::vector<TDestinoMesa> TMovimentoMesa::doDestinos(int aStatus, int aMesaAtual, int aComandaAtual, QSqlDatabase db) {
    // A table with a pre-closed or otherwise held sale is no free destination.
    QString sql = QStringLiteral(
        "SELECT * FROM ("
        "SELECT 'M' AS tipo, m.mes_001, COALESCE(v.ven_001, 0), m.mes_003, btrim(m.mes_002), COALESCE(v.ven_009, 0), "
        "COALESCE(v.sit_001, m.sit_001) AS status, "
        "CASE WHEN COALESCE(v.sit_001, m.sit_001) = 4 THEN 'LIVRE' ELSE fn_situacoes(COALESCE(v.sit_001, m.sit_001)) END "
        "FROM mesa m LEFT JOIN venda v ON v.emp_001 = m.emp_001 AND v.ven_025 = m.mes_001 AND v.ven_024 = 'M' "
        "AND v.sit_001 = 8 "
        "WHERE m.emp_001 = ? AND m.sit_001 IN (4, 19) AND COALESCE(v.sit_001, m.sit_001) = ? AND m.mes_003 <> ? "
        "AND (v.ven_001 IS NOT NULL OR NOT EXISTS (SELECT 1 FROM venda o WHERE o.emp_001 = m.emp_001 "
        "AND o.ven_024 = 'M' AND o.ven_025 = m.mes_001 AND o.sit_001 IN (8, 15, 19, 21)))");
    QVariantList valores{EmpresaLogada(), aStatus, aMesaAtual};
    // Tabs are listed just among open sales, since a tab exists only as a sale. The two values
    // added here answer the two markers of this second select and must come after the first three.
    if (aStatus == 8) {
        sql += QStringLiteral(
            " UNION ALL SELECT 'C', 0, ven_001, ven_026, btrim('COMANDA ' || ven_026 || ' ' || COALESCE(ven_027, '')), "
            "COALESCE(ven_009, 0), sit_001, fn_situacoes(sit_001) FROM venda "
            "WHERE emp_001 = ? AND sit_001 = 8 AND ven_024 = 'C' AND ven_026 <> ?");
        valores << EmpresaLogada() << aComandaAtual;
    }
    // Sorted by type and then number, so the tabs ("C") come before the tables ("M").
    sql += QStringLiteral(") d ORDER BY 1, 4");
    QSqlQuery q = Roda(sql, valores, db);
    std::vector<TDestinoMesa> r;
    while (q.next()) {
        TDestinoMesa d;
        d.Tipo = q.value(0).toString();
        d.IdMesa = q.value(1).toInt();
        d.IdVenda = q.value(2).toInt();
        d.NroMesa = q.value(3).toInt();
        d.Descricao = q.value(4).toString();
        d.ValorVenda = real(q, 5);
        d.Status = q.value(6).toInt();
        d.DescStatus = q.value(7).toString();
        r.push_back(d);
    }
    return r;
}

// Checks the request first, then finds and locks the sales, checks the lines against what is
// stored now, and only then writes. A free table gets a new sale that takes whole lines over as
// they are; an open destination gets renumbered copies while the source lines are cancelled or
// reduced.
TResultadoTransferencia TMovimentoMesa::doTransfere(const TPedidoTransferencia& p, QSqlDatabase db) {
    if (p.Itens.empty()) recusa(QStringLiteral("Nenhum ITEM foi selecionado !"));
    // The negated test refuses NaN as well as zero and negative quantities.
    for (const TItemTransferido& i : p.Itens)
        if (!(i.Quantidade > 0))
            recusa(QStringLiteral("A quantidade a transferir do item %1 deve ser maior que zero !").arg(i.Item));
    const TDestinoMesa& d = p.Destino;
    // The status comes from a list read earlier. It just chooses the path, and each path checks
    // the destination again.
    const bool livre = d.Status == 4;
    // Only a table can be opened here, so a tab must already have an open sale to receive lines.
    if (livre && !isMesa(d.Tipo)) recusa(QStringLiteral("Selecione a MESA/COMANDA de destino!"));
    const QString nota = NotaTransferencia(d.Tipo, d.NroMesa);

    TTransacao t(db);
    int destino = 0;
    if (!livre) {
        // The destination is looked up by table key or tab number instead of d.IdVenda, because
        // another sale may be open there since the list was shown. The search takes no lock, so
        // the state is checked again once the lock is held.
        destino = isMesa(d.Tipo)
                      ? inteiro(QStringLiteral("SELECT ven_001 FROM venda WHERE emp_001 = ? AND sit_001 = 8 AND "
                                               "ven_024 = 'M' AND ven_025 = ? ORDER BY ven_001 LIMIT 1"),
                                {EmpresaLogada(), d.IdMesa}, db)
                      : inteiro(QStringLiteral("SELECT ven_001 FROM venda WHERE emp_001 = ? AND sit_001 = 8 AND "
                                               "ven_024 = 'C' AND ven_026 = ? ORDER BY ven_001 LIMIT 1"),
                                {EmpresaLogada(), d.NroMesa}, db);
        if (destino == 0)
            recusa(QStringLiteral("A %1 não está mais aberta. Nada foi alterado.").arg(nomeLugar(d.Tipo, d.NroMesa)));
        // Otherwise the lines would be copied into the sale that is losing them.
        if (destino == p.IdVendaOrigem) recusa(QStringLiteral("A origem e o destino são a mesma venda."));
    }
    // Source and destination go in one call, so that the key order covers both. A free table has
    // no sale to lock yet.
    const auto situacoes = travaVendas(livre ? std::vector<int>{p.IdVendaOrigem} : std::vector<int>{p.IdVendaOrigem, destino}, db);
    const QString origemNome = nomeLugar(p.TipoOrigem, p.NumeroOrigem);
    confereSituacao(situacoes, p.IdVendaOrigem, {8}, origemNome);
    if (!livre) confereSituacao(situacoes, destino, {8}, nomeLugar(d.Tipo, d.NroMesa));

    // Which lines, as they are now.
    std::map<int, TLinhaOrigem> atuais;
    // Read after the lock, so the quantities compared below are the ones the writes will change.
    for (const TLinhaOrigem& l : linhas(p.IdVendaOrigem, true, db)) atuais.emplace(l.Item, l);
    std::vector<TItemTransferido> itens = p.Itens;
    // Walking the lines in source order gives their copies rising numbers in that same order,
    // whatever order the caller selected them in.
    std::sort(itens.begin(), itens.end(), [](const auto& a, const auto& b) { return a.Item < b.Item; });
    for (const TItemTransferido& i : itens) {
        auto it = atuais.find(i.Item);
        if (it == atuais.end())
            recusa(QStringLiteral("O item %1 não está mais ativo na %2. Nada foi alterado.").arg(i.Item).arg(origemNome));
        // The 1e-9 margin accepts a full quantity that differs only by floating-point noise; 3 of
        // 3 passes and 3.001 of 3 is refused.
        if (i.Quantidade > it->second.Quantidade + 1e-9)
            recusa(QStringLiteral("A quantidade a transferir do item %1 não pode passar de %2 !")
                       .arg(i.Item)
                       .arg(DecimalText::Grouped(it->second.Quantidade, 3)));
    }

    if (livre) {
        TPedidoAbertura a = pedidoMesa(d.IdMesa, p.Sessao);
        // The sale is opened on this same connection, within the transaction started above.
        const TAberturaVenda aberta = TAberturaMesa::doAbreVenda(a, db);
        // JaAberta means that the table received a sale after the list was read, so the request no
        // longer describes a free table.
        if (aberta.JaAberta) recusa(TAberturaMesa::TextoJaAberta(QStringLiteral("M"), d.NroMesa));
        destino = aberta.IdVenda;
        // People and covers come from the source (a tab has none of a table's).
        Roda(QStringLiteral("UPDATE venda d SET nro_pessoas = COALESCE(o.nro_pessoas, 0), "
                            "nro_couvert_f = COALESCE(o.nro_couvert_f, 0), nro_couvert_m = COALESCE(o.nro_couvert_m, 0) "
                            "FROM venda o WHERE d.ven_001 = ? AND d.emp_001 = ? AND o.ven_001 = ? AND o.emp_001 = d.emp_001 "
                            "AND o.ven_024 = 'M'"),
             {destino, EmpresaLogada(), p.IdVendaOrigem}, db);
    }

    // Remembers whether the payments have moved, so that emptying the source further down does not
    // repeat it.
    bool pagamentosMovidos = false;
    if (p.TransferePagamentos) {
        movePagamentos(p.IdVendaOrigem, destino, db);
        pagamentosMovidos = true;
    }

    TDestinoLinhas dest(destino, db);
    for (const TItemTransferido& i : itens) {
        const TLinhaOrigem& l = atuais.at(i.Item);
        // The same margin as in the check above, so a quantity accepted as the full one is also
        // moved as a whole line.
        const bool inteira = std::fabs(i.Quantidade - l.Quantidade) < 1e-9;
        // A new sale has no numbers or groups to clash with, so changing the sale key is enough.
        // The line keeps its state, print marks and note, and nothing cancelled stays behind in
        // the source.
        if (livre && inteira) {
            // The line itself moves, keeping its number.
            Roda(QStringLiteral("UPDATE vendaitem SET ven_001 = ? WHERE emp_001 = ? AND ven_001 = ? AND ite_001 = ?"),
                 {destino, EmpresaLogada(), p.IdVendaOrigem, l.Item}, db);
            moveAnexos(p.IdVendaOrigem, l.Item, destino, l.Item, db);
            continue;
        }
        const double parte = inteira ? 1.0 : i.Quantidade / l.Quantidade;
        TCopiaLinha c;
        // In a new sale the source's own number is still free, because line numbers do not repeat
        // within the source.
        c.Numero = livre ? l.Item : dest.ProximoItem();
        c.Quantidade = i.Quantidade;
        // Moving 1 of 3 units from a line of 10.00 gives a share of 0.333 and a moved value of
        // 3.33. A whole line skips the rounding and takes the stored amounts.
        c.Total = inteira ? l.Total : RoundABNT(l.Total * parte, 2);
        c.Desconto = inteira ? l.Desconto : RoundABNT(l.Desconto * parte, 2);
        c.Acrescimo = inteira ? l.Acrescimo : RoundABNT(l.Acrescimo * parte, 2);
        // Split groups follow the same rule as line numbers: kept in a new sale, renumbered in one
        // that may already have groups.
        c.Grupo = livre ? (l.Grupo ? QVariant(l.Grupo) : QVariant()) : dest.Grupo(p.IdVendaOrigem, l.Grupo);
        marcasImpressao(l, c);
        // Only the moved quantity is set for printing on the copy.
        c.QuantidadeImpressao = i.Quantidade;
        copiaLinha(p.IdVendaOrigem, l.Item, destino, c, db);
        moveAnexos(p.IdVendaOrigem, l.Item, destino, c.Numero, db);
        if (inteira) {
            // The user who moves the line is recorded as the one who cancelled it, unlike in
            // copiaInteira, which passes none.
            cancelaLinha(p.IdVendaOrigem, l.Item, nota, p.IdUsuario, db);
        } else {
            const double resto = l.Quantidade - i.Quantidade;
            // The remainder is found by subtraction instead of a second rounding, so the two parts
            // add up to the original: 10.00 less 3.33 leaves 6.67. Its print marks are not
            // touched; just the print quantity follows the new quantity.
            Roda(QStringLiteral("UPDATE vendaitem SET ite_002 = ?, quantidade_impressao = ?, ite_005 = ?, desconto = ?, "
                                "acrescimo = ? WHERE emp_001 = ? AND ven_001 = ? AND ite_001 = ?"),
                 {resto, resto, l.Total - c.Total, l.Desconto - c.Desconto, l.Acrescimo - c.Acrescimo, EmpresaLogada(),
                  p.IdVendaOrigem, l.Item},
                 db);
        }
    }
    // Both totals wait until the last line is written, since the loop changes both sales.
    recalculaTotal(destino, db);
    recalculaTotal(p.IdVendaOrigem, db);

    TResultadoTransferencia r;
    r.IdVendaDestino = destino;
    // 0 tells the caller that the destination is a tab.
    r.IdMesaDestino = isMesa(d.Tipo) ? d.IdMesa : 0;
    // Counted from the database after the loop, so lines that were not selected keep the source
    // open.
    if (linhasAtivas(p.IdVendaOrigem, db) == 0) {
        // A cancelled sale cannot hold payments.
        if (!pagamentosMovidos) movePagamentos(p.IdVendaOrigem, destino, db);
        // The sale gets the same note as its cancelled lines, naming the place they went to.
        cancelaVenda(p.IdVendaOrigem, nota, p.IdUsuario, db);
        r.OrigemCancelada = true;
    }
    t.Commit();
    return r;
}

std::vector<TCandidatoAgrupamento> TMovimentoMesa::doCandidatosAgrupamento(const QString& aTipoVenda,
                                                                            int aIdVendaDestino, QSqlDatabase db) {
    const bool mesa = isMesa(aTipoVenda);
    // One of two fixed SQL fragments, so no outside text enters the query through arg. A sale
    // whose table row is missing shows the key in ven_025 as its number.
    const QString nro = mesa ? QStringLiteral("COALESCE(m.mes_003, v.ven_025)") : QStringLiteral("v.ven_026");
    // The states offered, 8 and 21, are the ones doAgrupa accepts for a source.
    QSqlQuery q = Roda(QStringLiteral("SELECT v.ven_001, %1, COALESCE(v.ven_009, 0), v.sit_001, COALESCE(v.ven_029, -1), "
                                      "CASE WHEN v.sit_001 = 4 THEN 'LIVRE' ELSE fn_situacoes(v.sit_001) END, "
                                      "COALESCE(v.ven_027, '') FROM venda v "
                                      "LEFT JOIN mesa m ON m.mes_001 = v.ven_025 AND m.emp_001 = v.emp_001 "
                                      "WHERE v.emp_001 = ? AND v.sit_001 IN (8, 21) AND v.ven_024 = ? AND v.ven_001 <> ? "
                                      "ORDER BY 2, 1")
                           .arg(nro),
                       {EmpresaLogada(), mesa ? QStringLiteral("M") : QStringLiteral("C"), aIdVendaDestino}, db);
    std::vector<TCandidatoAgrupamento> r;
    while (q.next()) {
        TCandidatoAgrupamento c;
        c.IdVenda = q.value(0).toInt();
        c.NroMesa = q.value(1).toInt();
        c.Descricao = (mesa ? QStringLiteral("MESA ") : QStringLiteral("COMANDA ")) + QString::number(c.NroMesa);
        c.ValorVenda = real(q, 2);
        c.Status = q.value(3).toInt();
        // -1 stands for a sale whose ven_029 is NULL.
        c.CodVenda = q.value(4).toInt();
        c.DescStatus = q.value(5).toString();
        c.Nome = q.value(6).toString();
        r.push_back(c);
    }
    return r;
}

// Empties each source into the destination in the order given. All the checks run before the first
// write.
void TMovimentoMesa::doAgrupa(const QString& aTipoVenda, int aIdVendaDestino, int aNumeroDestino,
                              const std::vector<int>& aOrigens, int aIdUsuario, QSqlDatabase db) {
    if (aOrigens.empty())
        recusa(QStringLiteral("É necessário selecionar pelo menos 1 ") + LabelTipoVenda(aTipoVenda) + QStringLiteral(" !"));
    const QString canal = isMesa(aTipoVenda) ? QStringLiteral("M") : QStringLiteral("C");
    const QString nota = NotaAgrupamento(aTipoVenda, aNumeroDestino);
    TTransacao t(db);
    std::vector<int> todas = aOrigens;
    todas.push_back(aIdVendaDestino);
    // The destination is locked together with the sources, which keeps one key order for the whole
    // group.
    const auto situacoes = travaVendas(todas, db);
    // The destination must still be open (8), while a source may also be pre-closed (21).
    confereSituacao(situacoes, aIdVendaDestino, {8}, nomeLugar(canal, aNumeroDestino));
    for (int o : aOrigens) {
        // travaVendas would fold the repeated sale into one without complaint, so it is caught
        // here; otherwise the destination would be copied into itself and then cancelled.
        if (o == aIdVendaDestino) recusa(QStringLiteral("Essa Comanda/Mesa é o destino do agrupamento."));
        // The lock reads only the state, so the channel needs this query of its own: a tab cannot
        // be merged into a table this way.
        const int doCanal = inteiro(QStringLiteral("SELECT count(*) FROM venda WHERE ven_001 = ? AND emp_001 = ? AND ven_024 = ?"),
                                    {o, EmpresaLogada(), canal}, db);
        if (doCanal == 0) recusa(QStringLiteral("A venda %1 não é de %2.").arg(o).arg(LabelTipoVenda(aTipoVenda)));
        confereSituacao(situacoes, o, {8, 21}, QStringLiteral("venda %1").arg(o));
    }
    // A single object serves all sources, so that equal group numbers from different sales stay
    // apart.
    TDestinoLinhas dest(aIdVendaDestino, db);
    for (int o : aOrigens) {
        movePagamentos(o, aIdVendaDestino, db);
        for (const TLinhaOrigem& l : linhas(o, true, db)) copiaInteira(o, l, dest, false, nota, db);
        cancelaVenda(o, nota, aIdUsuario, db);
        // Runs after the source's lines are cancelled, so its total no longer counts them as
        // active.
        recalculaTotal(o, db);
    }
    // Once is enough here, after the last source has delivered its lines.
    recalculaTotal(aIdVendaDestino, db);
    t.Commit();
}

std::vector<TMesaConversao> TMovimentoMesa::doMesasConversao(bool aTodas, QSqlDatabase db) {
    // The first value bound after the company is a boolean placed before the OR: true lists every
    // matching table, false keeps only those whose status is 4.
    QSqlQuery q = Roda(QStringLiteral(
                           "SELECT m.mes_001, COALESCE(v.ven_001, 0), m.mes_003, "
                           "m.mes_003 || ' - ' || COALESCE(m.mes_002, '') || ' [' || "
                           "CASE COALESCE(v.sit_001, m.sit_001) WHEN 4 THEN 'LIVRE' WHEN 8 THEN 'OCUPADA' "
                           "WHEN 21 THEN 'PRÉ-FECHADA' ELSE 'DESCONHECIDO' END || ']', COALESCE(v.ven_009, 0), "
                           "COALESCE(v.sit_001, m.sit_001), COALESCE(v.ven_029, -1) "
                           "FROM mesa m LEFT JOIN venda v ON v.emp_001 = m.emp_001 AND v.ven_025 = m.mes_001 "
                           "AND v.ven_024 = 'M' AND v.sit_001 IN (8, 21) "
                           "WHERE m.emp_001 = ? AND m.sit_001 IN (4, 19) AND (? OR COALESCE(v.sit_001, m.sit_001) = 4) "
                           "ORDER BY m.mes_003, m.mes_001"),
                       {EmpresaLogada(), aTodas}, db);
    std::vector<TMesaConversao> r;
    while (q.next()) {
        TMesaConversao m;
        m.IdMesa = q.value(0).toInt();
        // 0 when the table has no open or pre-closed sale. doConverte refuses such a table unless
        // its status is 4.
        m.IdVenda = q.value(1).toInt();
        m.NroMesa = q.value(2).toInt();
        m.Descricao = q.value(3).toString();
        m.ValorVenda = real(q, 4);
        // The sale's state when there is a sale, otherwise the table's own. doConverte chooses its
        // path by this value.
        m.Status = q.value(5).toInt();
        m.CodVenda = q.value(6).toInt();
        r.push_back(m);
    }
    return r;
}

// On a free table the tab's sale itself changes channel, so its lines and payments stay where they
// are. On an occupied table everything is copied into the table's sale and the tab ends cancelled.
// Both paths check the stored state again before writing.
void TMovimentoMesa::doConverte(int aIdVendaComanda, int aNumeroComanda, const TMesaConversao& aMesa,
                                const TSessaoAbertura& aSessao, QSqlDatabase db) {
    const bool livre = aMesa.Status == 4;
    const QString tag = livre ? QStringLiteral("Erro [CONVERTER COMANDA PARA MESA LIVRE]\r\n")
                              : QStringLiteral("Erro [CONVERTER COMANDA PARA MESA OCUPADA]\r\n");
    // Tab 7 is named "COMANDA 07" in the refusals.
    const QString comanda = QStringLiteral("COMANDA %1").arg(aNumeroComanda, 2, 10, QLatin1Char('0'));
    try {
        TTransacao t(db);
        if (livre) {
            const auto situacoes = travaVendas({aIdVendaComanda}, db);
            confereSituacao(situacoes, aIdVendaComanda, {8}, comanda);
            const TPedidoAbertura a = pedidoMesa(aMesa.IdMesa, aSessao);
            // The lock on the table's number comes before the test for an open sale, so another
            // station taking the same lock cannot open the table between the test and the update.
            TAberturaMesa::doTravaNumero(a, db);
            if (TAberturaMesa::IsVendaAberta(a, db)) recusa(TAberturaMesa::TextoJaAberta(QStringLiteral("M"), aMesa.NroMesa));
            // The tab number is cleared to 0 and survives only as text in ven_027, for example
            // "Comanda: 07", which replaces what that column held.
            Roda(QStringLiteral("UPDATE venda SET ven_024 = 'M', ven_025 = ?, ven_026 = 0, ven_027 = ? "
                                "WHERE ven_001 = ? AND emp_001 = ?"),
                 {aMesa.IdMesa, QStringLiteral("Comanda: %1").arg(aNumeroComanda, 2, 10, QLatin1Char('0')),
                  aIdVendaComanda, EmpresaLogada()},
                 db);
            t.Commit();
            return;
        }
        // A reserved table without a sale reaches this point because its status is not 4, and
        // there is no sale to receive the lines.
        if (aMesa.IdVenda <= 0)
            recusa(QStringLiteral("A MESA %1 está reservada e não tem venda aberta: abra a mesa antes de converter.")
                       .arg(aMesa.NroMesa));
        const auto situacoes = travaVendas({aIdVendaComanda, aMesa.IdVenda}, db);
        confereSituacao(situacoes, aIdVendaComanda, {8}, comanda);
        // A pre-closed table (21) is accepted as the receiver, whereas the tab has to be open (8).
        confereSituacao(situacoes, aMesa.IdVenda, {8, 21}, QStringLiteral("MESA %1").arg(aMesa.NroMesa));
        // Cancelled lines are read as well, so the table's sale keeps the tab's whole record.
        const std::vector<TLinhaOrigem> todas = linhas(aIdVendaComanda, false, db);
        // Thrown with the bare text because the handler below recognises it by that text.
        if (todas.empty()) throw EMovimentoRecusado(QString::fromUtf8(TextoErroConversao));
        const QString nota = NotaTransferencia(QStringLiteral("M"), aMesa.NroMesa);
        TDestinoLinhas dest(aMesa.IdVenda, db);
        // Passing true keeps each line's state and print columns; the cancelled lines read above
        // would otherwise come back as active.
        for (const TLinhaOrigem& l : todas) copiaInteira(aIdVendaComanda, l, dest, true, nota, db);
        cancelaVenda(aIdVendaComanda, nota, aSessao.IdUsuario, db);
        // The tab ends cancelled, so its payments always follow.
        movePagamentos(aIdVendaComanda, aMesa.IdVenda, db);
        // Both totals are computed after the copies and cancellations, and before the commit.
        recalculaTotal(aMesa.IdVenda, db);
        recalculaTotal(aIdVendaComanda, db);
        t.Commit();
    } catch (const EMovimentoRecusado& e) {
        // The comparison is by message, so this one refusal reaches the user without the tag. A
        // different text at the throw would get the tag in front.
        if (e.message() == QString::fromUtf8(TextoErroConversao)) throw;
        // The type stays EMovimentoRecusado, so callers can still tell a refusal from a failure.
        throw EMovimentoRecusado(tag + e.message());
    } catch (const EAbort&) {
        // Handlers are tried in order, so this one stands before the general handler and lets an
        // abort pass without a tag or a change of type.
        throw;
    } catch (const Exception& e) {
        // Any other error continues as a plain Exception: the tag and message survive, but a more
        // specific type does not.
        throw Exception(tag + e.message());
    }
}

}  // namespace zunfo::mesas
