/*
 * Lists a customer's past delivery lines and copies chosen ones into the open order. The ticked
 * lines pass through Seleciona, which parts split items from plain ones, and then doCopia, which
 * reads the source lines again from the database (origens), prices them for today (linhaNova) and
 * hands them to TLancamentoVenda. The caller's lines serve only as keys: quantities, notes and
 * prices come from the tables. The queries that read or copy sales are limited to the company of
 * the current session.
 */
#include "delivery/uVendaAnteriorDelivery.h"

#include "core/Exceptions.h"
#include "delivery/uSqlDelivery.h"
#include "core/uArredondamento.h"
#include "core/uDecimalText.h"
#include "core/uFuncoesDB.h"
#include "core/uItensFracionados.h"
#include "core/uLancamentoVenda.h"
#include "core/uPrecos.h"
#include "core/uSessao.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <map>

namespace zunfo::delivery {

namespace {

QString moeda(double v) { return QStringLiteral("R$ ") + DecimalText::Grouped(v, 2); }

// A source line read with its product's delivery prices.
struct TOrigem {
    // grupo holds item_fracionado, which ties together the fractions of one split item within a
    // sale; 0 stands for a line without a group.
    int venda = 0, item = 0, produto = 0, impressora = 0, grupo = 0;
    double quantidade = 0;
    double valorUnit = 0;  // the "M" delivery price
    // The slots are P, M, G, GG and extra, in the order of the SELECT's columns 5 to 9; linhaNova
    // picks by that position.
    double tamanhos[5] = {};
    QString observacao, tamanho;
    bool vendaTamanho = false;
    std::vector<int> opcionais;
};

// With aPorGrupo a key is a whole group, so ticking one fraction brings in all the active
// fractions of that item.
std::vector<TOrigem> origens(QSqlDatabase db, const std::vector<TItemVendaAnterior>& aItens, bool aPorGrupo) {
    // One condition per source sale: its line numbers, or its split groups.
    std::map<int, QList<int>> porVenda;
    for (const auto& i : aItens) {
        auto& l = porVenda[i.id_venda];
        const int chave = aPorGrupo ? i.item_fracionado : i.item;
        if (!l.contains(chave)) l << chave;
    }
    QStringList condicoes;
    // The values follow the order of the question marks in the SQL: the company first, then a sale
    // number and its key list for each condition.
    QVariantList valores{DadosSessao().iEmp};
    for (const auto& [venda, chaves] : porVenda) {
        // The text inserted here is just one of two fixed column names; the sale and the keys are
        // bound as values.
        condicoes << QStringLiteral("(i.ven_001 = ? AND %1 = ANY(CAST(? AS integer[])))")
                         .arg(aPorGrupo ? QStringLiteral("i.item_fracionado") : QStringLiteral("i.ite_001"));
        QStringList t;
        for (int c : chaves) t << QString::number(c);
        // PostgreSQL reads an array from text in braces, so keys 1 and 4 are bound as {1,4} and
        // cast to integer[].
        valores << venda << QStringLiteral("{%1}").arg(t.join(u','));
    }
    std::vector<TOrigem> r;
    // With no condition the SQL would end in an empty pair of brackets, which does not parse.
    if (condicoes.isEmpty()) return r;
    // Ordering by sale and then group keeps the fractions of an item next to each other, which the
    // loop in doCopia depends on. The states left out are those doLinhas leaves out, so a line
    // that entered one of them after the listing is not copied. The inner join also drops a line
    // whose product is no longer in materiais, though doLinhas still lists it.
    QSqlQuery q = ExecutaDelivery(
        db,
        QStringLiteral("SELECT i.ven_001, i.ite_001, i.mat_001, COALESCE(i.ite_002, 0), COALESCE(m.valor_tam_m_delivery, 0), "
                       "COALESCE(m.valor_tam_p_delivery, 0), COALESCE(m.valor_tam_m_delivery, 0), "
                       "COALESCE(m.valor_tam_g_delivery, 0), COALESCE(m.valor_tam_gg_delivery, 0), "
                       "COALESCE(m.valor_tam_extra_delivery, 0), COALESCE(i.ite_006, ''), COALESCE(i.ite_013, 0), "
                       "COALESCE(i.tamanho, ''), COALESCE(i.b_venda_tamanho, false), COALESCE(i.item_fracionado, 0), "
                       "ARRAY(SELECT o.id_opcional FROM vendaitemopcional o WHERE o.id_venda = i.ven_001 AND "
                       "o.id_empresa = i.emp_001 AND o.id_vendaitem = i.ite_001 ORDER BY o.id)::text "
                       "FROM vendaitem i JOIN materiais m ON "
                       "m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 WHERE i.emp_001 = ? AND i.sit_001 NOT IN (0, 1, 2, 3) "
                       "AND (%1) ORDER BY i.ven_001, i.item_fracionado, i.ite_001")
            .arg(condicoes.join(QStringLiteral(" or "))),
        valores);
    while (q.next()) {
        TOrigem o;
        o.venda = q.value(0).toInt();
        o.item = q.value(1).toInt();
        o.produto = q.value(2).toInt();
        o.quantidade = q.value(3).toDouble();
        o.valorUnit = q.value(4).toDouble();
        for (int k = 0; k < 5; ++k) o.tamanhos[k] = q.value(5 + k).toDouble();
        o.observacao = q.value(10).toString();
        o.impressora = q.value(11).toInt();
        // Trimmed and in capitals, so that it can match the size list in linhaNova.
        o.tamanho = q.value(12).toString().trimmed().toUpper();
        o.vendaTamanho = q.value(13).toBool();
        o.grupo = q.value(14).toInt();
        // The add-on ids arrive as array text such as {7,9}; without the braces it splits into 7
        // and 9, and {} gives an empty list.
        QString lista = q.value(15).toString();
        lista.remove(u'{').remove(u'}');
        for (const QString& s : lista.split(u',', Qt::SkipEmptyParts)) o.opcionais.push_back(s.toInt());
        r.push_back(o);
    }
    return r;
}

// Today's price of the copied line: the size's delivery price or its promotion.
TNovoItemVenda linhaNova(const TOrigem& o) {
    TNovoItemVenda n;
    n.IdProduto = o.produto;
    n.Quantidade = o.quantidade;
    n.Observacao = o.observacao.left(200);
    n.CodigoImpressora = o.impressora;
    n.VendaPorTamanho = o.vendaTamanho;
    n.Tamanho = o.tamanho;
    static const QStringList kTamanhos{QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G"), QStringLiteral("GG")};
    // A line not sold by size takes the M price and looks for an M promotion.
    double preco = o.valorUnit;
    QString tamanhoPromocao = QStringLiteral("M");
    if (o.vendaTamanho) {
        // A size outside the four, the extra one included, gives -1 and so uses slot 4 and
        // promotion size E. For example G is index 2: it takes tamanhos[2] and promotion size G.
        const int i = static_cast<int>(kTamanhos.indexOf(o.tamanho));
        tamanhoPromocao = i < 0 ? QStringLiteral("E") : o.tamanho;
        preco = o.tamanhos[i < 0 ? 4 : i];
    }
    const double promocao = TdmPrecos::doCapturaValorPromocao(o.produto, tamanhoPromocao, QStringLiteral("D"));
    // Zero or less means no promotion: the delivery price stands and the promotion fields keep
    // their defaults.
    if (promocao > 0) {
        n.IdPromocao = TdmPrecos::doCapturaIdPromocao(o.produto, tamanhoPromocao, QStringLiteral("D"));
        // The normal price must be saved before preco is overwritten by the promotional one.
        n.ValorSemPromocao = preco;
        preco = promocao;
    }
    n.ValorUnitario = preco;
    // Worked out from the price finally chosen: 3 units at 12.50 give 37.50.
    n.ValorTotal = RoundABNT(o.quantidade * preco, 2);
    // Add-ons travel as steps of type O. The package products and notes that doComplementos shows
    // are not read for the copy.
    for (int id : o.opcionais) {
        TEscolhaEtapa e;
        e.Tipo = QStringLiteral("O");
        e.IdRegistro = id;
        n.Etapas.push_back(e);
    }
    return n;
}

}  // namespace

QString TResumoClienteDelivery::TextoQuantidade() const { return QStringLiteral("Qtde de Pedidos: %1").arg(Quantidade); }
QString TResumoClienteDelivery::TextoTotal() const { return QStringLiteral("Total em Pedidos: %1").arg(moeda(Total)); }
QString TResumoClienteDelivery::TextoTicket() const { return QStringLiteral("Ticket Médio: %1").arg(moeda(TicketMedio)); }

std::vector<TLinhaVendaAnterior> TVendaAnteriorDelivery::doLinhas(int aIdVendaAtual, int aIdCliente, QSqlDatabase db) {
    std::vector<TLinhaVendaAnterior> r;
    // The open order is excluded so that it does not offer its own lines. Left joins keep a line
    // whose product or size names are missing. The size names are joined by company alone, so the
    // listing counts on one such row per company.
    QSqlQuery q = ExecutaDelivery(
        db,
        QStringLiteral(
            "SELECT v.ven_001, COALESCE(v.ven_029, 0), v.ven_004, COALESCE(v.ven_009, 0), i.ite_001, COALESCE(i.ite_002, 0), "
            "COALESCE(i.ite_003, 0), COALESCE(i.acrescimo, 0), COALESCE(i.desconto, 0), COALESCE(i.ite_005, 0), "
            "COALESCE(i.b_venda_tamanho, false), m.mat_003, COALESCE(i.ite_006, ''), COALESCE(i.ite_009, ''), i.mat_001, "
            "CASE WHEN COALESCE(i.b_venda_tamanho, false) THEN CASE i.tamanho WHEN 'P' THEN d.tamanho_p WHEN 'M' THEN "
            "d.tamanho_m WHEN 'G' THEN d.tamanho_g WHEN 'GG' THEN d.tamanho_gg WHEN 'E' THEN d.tamanho_extra END END, "
            "COALESCE(i.item_fracionado, 0), EXISTS (SELECT 1 FROM vendaitemopcional o WHERE o.id_venda = i.ven_001 AND "
            "o.id_empresa = i.emp_001 AND o.id_vendaitem = i.ite_001) FROM venda v JOIN vendaitem i ON i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 "
            "LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
            "LEFT JOIN desc_tamanho_material d ON d.id_empresa = i.emp_001 "
            "WHERE v.emp_001 = ? AND v.cli_001 = ? AND v.ven_024 = 'D' AND v.ven_001 <> ? AND i.sit_001 NOT IN (0, 1, 2, 3) "
            "ORDER BY v.ven_004 DESC, v.ven_001, i.ite_001"),
        {DadosSessao().iEmp, aIdCliente, aIdVendaAtual});
    int ordem = 0;
    while (q.next()) {
        TLinhaVendaAnterior l;
        // The numbering starts at 1 and runs on across the sales, in the order shown.
        l.ordem_item = ++ordem;
        l.id_venda = q.value(0).toInt();
        l.nro_venda = q.value(1).toInt();
        l.data_venda = q.value(2).toDateTime();
        l.desc_venda = (QString::number(l.id_venda) + QStringLiteral(" Data: ") + l.data_venda.toString(QStringLiteral("dd/MM/yyyy")) +
                        QStringLiteral(" Total venda: ") + moeda(q.value(3).toDouble()))
                           .left(200);
        l.nro_item = q.value(4).toInt();
        l.qtdevenda = q.value(5).toDouble();
        l.vlrvenda = q.value(6).toDouble();
        l.acrescimo = q.value(7).toDouble();
        l.desconto = q.value(8).toDouble();
        l.valor_total = q.value(9).toDouble();
        l.b_venda_tamanho = q.value(10).toBool();
        l.descricao_item = q.value(11).toString();
        l.observacao = q.value(12).toString();
        l.hora = q.value(13).toString();
        l.id_material = q.value(14).toInt();
        l.desc_tamanho = q.value(15).toString();
        l.item_fracionado = q.value(16).toInt();
        l.possui_opcional = q.value(17).toBool();
        r.push_back(l);
    }
    return r;
}

TResumoClienteDelivery TVendaAnteriorDelivery::doResumo(int aIdCliente, QSqlDatabase db) {
    TResumoClienteDelivery r;
    // An aggregate without GROUP BY answers one row even for a customer with no orders; COALESCE
    // then turns the null sum and average into 0.
    QSqlQuery q = ExecutaDelivery(db,
                          QStringLiteral("SELECT count(*), COALESCE(sum(ven_009), 0), COALESCE(avg(ven_009), 0) FROM venda "
                                         "WHERE emp_001 = ? AND cli_001 = ? AND ven_024 = 'D' AND sit_001 = 1"),
                          {DadosSessao().iEmp, aIdCliente});
    if (q.next()) {
        r.Quantidade = q.value(0).toInt();
        r.Total = q.value(1).toDouble();
        r.TicketMedio = q.value(2).toDouble();
    }
    return r;
}

QStringList TVendaAnteriorDelivery::doComplementos(int aIdVenda, int aItem, QSqlDatabase db) {
    QStringList r;
    // The column k keeps the three kinds in order, and the row id orders the texts within a kind.
    // Sale, company and line are bound three times, once for each part of the UNION.
    QSqlQuery q = ExecutaDelivery(
        db,
        QStringLiteral("SELECT texto FROM (SELECT 1 AS k, o.id, op.descricao AS texto FROM vendaitemopcional o JOIN opcional op "
                       "ON op.id_opcional = o.id_opcional WHERE o.id_venda = ? AND o.id_empresa = ? AND o.id_vendaitem = ? "
                       "UNION ALL SELECT 2, p.id, m.mat_003 FROM vendaitem_pacote p JOIN materiais m ON m.mat_004 = "
                       "p.id_registro::text AND m.emp_001 = p.id_empresa WHERE p.id_venda = ? AND p.id_empresa = ? "
                       "AND p.id_item = ? AND p.tipo = 'P' "
                       "UNION ALL SELECT 3, p.id, p.descricao FROM vendaitem_pacote p WHERE p.id_venda = ? AND "
                       "p.id_empresa = ? AND p.id_item = ? AND p.tipo = 'A') x ORDER BY k, id"),
        {aIdVenda, DadosSessao().iEmp, aItem, aIdVenda, DadosSessao().iEmp, aItem, aIdVenda, DadosSessao().iEmp, aItem});
    while (q.next()) r << q.value(0).toString();
    return r;
}

void TVendaAnteriorDelivery::Seleciona(const std::vector<TItemVendaAnterior>& aMarcados,
                                       std::vector<TItemVendaAnterior>& aSimples, std::vector<TItemVendaAnterior>& aFracionados) {
    // Both outputs are emptied first, so neither may be the same vector as aMarcados. The order of
    // the ticks is kept within each output.
    aSimples.clear();
    aFracionados.clear();
    for (const auto& m : aMarcados) (m.item_fracionado != 0 ? aFracionados : aSimples).push_back(m);
}

int TVendaAnteriorDelivery::doCopia(int aIdVendaAtual, const std::vector<TItemVendaAnterior>& aSimples,
                                    const std::vector<TItemVendaAnterior>& aFracionados, bool aFracionadoMaiorValor,
                                    QSqlDatabase db) {
    int copiadas = 0;
    // Opened before the first line is written and committed after the total is recalculated, so
    // lines and total are stored together.
    TTransacao t(db);
    const std::vector<TOrigem> fracoes = origens(db, aFracionados, true);
    // Each source group (sale, group) becomes one new group of the open order.
    for (size_t i = 0; i < fracoes.size();) {
        size_t j = i;
        std::vector<TNovoItemVenda> grupo;
        // Takes the run of rows with the same sale and group. The sale is compared too, since two
        // sales can use the same group number: (10, 1), (10, 1), (12, 1) makes one group of two
        // and another of one.
        while (j < fracoes.size() && fracoes[j].venda == fracoes[i].venda && fracoes[j].grupo == fracoes[i].grupo)
            grupo.push_back(linhaNova(fracoes[j++]));
        TOpcoesLancamento op;
        op.NovoGrupoFracionado = true;
        // The total is left to the single recalculation at the end, after every group and plain
        // line is in.
        op.AtualizaTotalVenda = false;
        // The flag decides whether the fractions are charged by the dearest flavour or each by its
        // own.
        op.PrecoFracao = aFracionadoMaiorValor ? TPrecoFracao::MaiorValor : TPrecoFracao::PorSabor;
        copiadas += static_cast<int>(TLancamentoVenda::doAdicionaItensVenda(aIdVendaAtual, grupo, op, db).size());
        i = j;
    }
    std::vector<TNovoItemVenda> simples;
    for (const TOrigem& o : origens(db, aSimples, false)) simples.push_back(linhaNova(o));
    if (!simples.empty()) {
        TOpcoesLancamento op;
        op.AtualizaTotalVenda = false;
        copiadas += static_cast<int>(TLancamentoVenda::doAdicionaItensVenda(aIdVendaAtual, simples, op, db).size());
    }
    // This runs even when no line was found, and inside the transaction so that it sees the lines
    // just added.
    ExecutaDelivery(db, QStringLiteral("SELECT fn_calcula_total_venda(?, ?)"), {aIdVendaAtual, DadosSessao().iEmp});
    t.Commit();
    return copiadas;
}

}  // namespace zunfo::delivery
