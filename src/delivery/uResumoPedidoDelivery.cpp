/*
 * Turns an order and its database rows into ready display texts, colours and visibility flags.
 * doMontaPedido reads payments, sale lines, add-ons and package parts in one query each, then
 * joins them in memory by ite_001, writing whole items first and split items after them. Flags for
 * unmapped products and payments are raised along the way and decide the alert at the end.
 * TextoPlano and Html render the same list of paragraphs, so a change to the text belongs in
 * doMontaPedido.
 */
#include "delivery/uResumoPedidoDelivery.h"

#include "core/uArredondamento.h"
#include "core/uContaCliente.h"
#include "core/uDataSet.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uPrecos.h"
#include "delivery/uSqlDelivery.h"

#include <QHash>
#include <QMap>

namespace zunfo::delivery {

namespace {

const QString kItemTag = QStringLiteral("  * ");
// Marker searched for inside notes and package texts. The surrounding spaces are part of the
// match, so "***" at the very start of a text is not found.
const QString kSemVinculoNota = QStringLiteral(" *** ");

// One sale line, filled by column position from the query below. A fracionado under 1 means a
// whole item; from 1 up it is the number shared by the flavours of one split item.
struct TLinhaVenda {
    int ite_001 = 0;
    double quantidade = 0;
    double total = 0;
    QString notas;
    QString produto;
    bool produto_padrao = false;
    int fracionado = 0;
    QString descricao_integracao;
    bool por_tamanho = false;
    QString tamanho;
};

struct TOpcionalLinha {
    QString descricao;
    double quantidade = 0;
};

// Built with a braced list in the order of these members, so moving a member means changing the
// append in doMontaPedido too. tipo is "O", "P" or "A" and decides where and how the part is
// written.
struct TPacoteLinha {
    QString tipo;
    QString descricao;
    double quantidade = 0;
    QString tamanho;
    bool por_tamanho = false;
};

// Rounds to the nearest whole number, so 1.5 reads "2x ", unlike quantidadeParte, which cuts the
// decimals off.
QString quantidadeItem(double q) { return QString::number(qRound64(q)) + QStringLiteral("x "); }

// An add-on's or a package part's count: its whole number, 1 when none was given.
QString quantidadeParte(double q) {
    // The cast truncates: 2.9 gives "2x ", while 0.5 becomes 0 and is then shown as "1x ".
    const qint64 n = static_cast<qint64>(q);
    return QString::number(n == 0 ? 1 : n) + QStringLiteral("x ");
}

// Gives the size suffix of a product, or an empty text when it isn't sold by size or the code
// isn't in the list. Each description is fetched once per instance, so an order with ten lines of
// size "G" does one lookup.
class TTamanhos {
public:
    QString Texto(bool porTamanho, const QString& codigo) {
        if (!porTamanho) return {};
        static const QStringList kCodigos{"P", "M", "G", "GG", "E"};
        const QString c = codigo.trimmed().toUpper();
        // Checked after trimming and upper-casing, so " gg " counts as "GG" and unknown codes
        // don't reach the price lookup.
        if (!kCodigos.contains(c)) return {};
        auto it = m_cache.constFind(c);
        if (it == m_cache.constEnd()) it = m_cache.insert(c, TdmPrecos::doCapturaDescricaoTamanho(c));
        return QStringLiteral(" (") + *it + QLatin1Char(')');
    }

private:
    QHash<QString, QString> m_cache;
};

}  // namespace

QString TResumoPedido::TextoPlano() const {
    QStringList t;
    for (const TLinhaResumo& l : Linhas) t << l.Texto;
    return t.join(QLatin1Char('\n'));
}

QString TResumoPedido::Html(int aTamanhoFonte) const {
    QString h = QStringLiteral("<div style=\"font-size:%1pt\">").arg(aTamanhoFonte);
    for (const TLinhaResumo& l : Linhas) {
        // Notes and product names are free text; without escaping, a "<" in them would be read as
        // markup.
        const QString t = l.Texto.toHtmlEscaped();
        switch (l.Tipo) {
        case TLinhaResumo::Estilo::Cabecalho:
            // The order text is the last arg(), so a "%1" typed in a note isn't taken for a
            // placeholder.
            h += QStringLiteral("<p style=\"margin:0\"><b style=\"font-size:%1pt\">%2</b></p>").arg(aTamanhoFonte + 1).arg(t);
            break;
        case TLinhaResumo::Estilo::Valor: h += QStringLiteral("<p style=\"margin:0\"><i>%1</i></p>").arg(t); break;
        // The non-breaking space gives the blank paragraph its height.
        case TLinhaResumo::Estilo::Vazia: h += QStringLiteral("<p style=\"margin:0\">&nbsp;</p>"); break;
        case TLinhaResumo::Estilo::Normal: h += QStringLiteral("<p style=\"margin:0\">%1</p>").arg(t); break;
        }
    }
    return h + QStringLiteral("</div>");
}

// Compares the formatted text instead of the double, which avoids exact floating point equality.
// Thirds are known as 0.333 or 0.3333; a last third stored as 0.334 to complete the whole matches
// nothing and keeps the "1/3" of the flavour before it. If no earlier flavour was recognised, the
// result is the empty text it was given.
QString TResumoPedidoDelivery::PrefixoFracao(double aQuantidade, const QString& aAnterior) {
    const QString t = QString::number(aQuantidade, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
    if (t == QLatin1String("1")) return QStringLiteral("1");
    if (t == QLatin1String("0,5")) return QStringLiteral("1/2");
    if (t == QLatin1String("0,333") || t == QLatin1String("0,3333")) return QStringLiteral("1/3");
    if (t == QLatin1String("0,25")) return QStringLiteral("1/4");
    return aAnterior;
}

// Fills the summary in numbered steps. A null order returns the default summary, whose Visivel is
// false; otherwise the order's own fields come first and the queries follow.
TResumoPedido TResumoPedidoDelivery::doMontaPedido(const TPedidoDelivery* aPedido, QSqlDatabase db) {
    TResumoPedido r;
    if (!aPedido) return r;
    const TPedidoDelivery& p = *aPedido;
    r.Visivel = true;
    const QSqlDatabase c = ConexaoDelivery(db);
    const QString origem = TEstadosDelivery::Origem(p.integracao);
    const bool proprio = origem == QLatin1String("ZUNFO");
    const bool tavlio = origem == QLatin1String("TAVLIO");

    // 1-3: counter, reference, benefit
    r.Contador = (proprio || tavlio) ? TdmContaCliente::doCapturaQtdePedidosClienteDelivery(p.cli_001, origem) + 1
                                     : p.contador_pedido;
    r.TextoContador = QStringLiteral("%1º Pedido").arg(r.Contador);
    r.ReferenciaVisivel = !proprio;
    // Filled for own orders as well, where ReferenciaVisivel keeps it hidden. A TAVLIO order reads
    // like "TAVLIO #123"; the others use the short reference.
    r.Referencia = tavlio ? origem + QStringLiteral(" #") + p.referencia : p.referencia_curta;
    r.Beneficio = p.descricao_beneficio;

    // 4-6: how, state, notes, CPF, address
    if (p.IsAgendado())
        r.MetodoEntrega = p.IsRetirada() ? QStringLiteral("* RETIRADA AGENDADA *") : QStringLiteral("* ENTREGA AGENDADA *");
    else
        r.MetodoEntrega = p.IsRetirada() ? QStringLiteral("* RETIRADA NO BALCÃO *") : QStringLiteral("* PEDIDO PARA ENTREGA *");
    r.Situacao = TEstadosDelivery::TextoSituacao(p.sit_001, p.IsRetirada());
    if (p.sit_001 == Situacao::Transito) {
        r.CorTextoSituacao = QStringLiteral("#006ADF");
        r.CorFundoSituacao = QStringLiteral("#C6E1FF");
    } else if (p.sit_001 == Situacao::Processo) {
        r.CorTextoSituacao = QStringLiteral("#F3230C");
        r.CorFundoSituacao = QStringLiteral("#FCCEC9");
    } else {
        r.CorTextoSituacao = QStringLiteral("#FFFFFF");
        r.CorFundoSituacao = QStringLiteral("#F89603");
    }
    r.Observacao = p.observacao;
    r.ObservacaoVisivel = !p.observacao.isEmpty();
    // Trimmed before the test, so a CPF made of blanks counts as none.
    r.Cpf = p.cpf_cliente.trimmed();
    r.CpfVisivel = !r.Cpf.isEmpty();
    r.EnderecoVisivel = !p.IsRetirada();

    // 7-8: payments and change
    const int empresa = EmpresaLogada();
    {
        TQuery q(c);
        // Each name is bound once, and the values follow the order in which the names first appear
        // in the SQL: empresa comes first here, venda first in the query for the sale lines.
        // Reordering a condition can therefore require reordering the list.
        Postagem::Abre(q,
                       QStringLiteral("SELECT f.for_002, p.valor, COALESCE(f.forma_padrao, false), p.descricao_integracao, "
                                      "COALESCE(f.ifood, '') FROM venda_pag_antecipado p "
                                      "JOIN formapgto f ON f.for_001 = p.id_formapgto AND f.emp_001 = :empresa "
                                      "WHERE p.id_venda = :venda AND COALESCE(p.id_empresa, :empresa) = :empresa "
                                      "ORDER BY p.id_venda_pag_antecipado"),
                       {empresa, p.id_venda});
        QStringList formas;
        for (q.First(); !q.Eof(); q.Next()) {
            // The default payment form stands for one that has no mapping, so the platform's own
            // description is shown and the payment flag is raised.
            const bool padrao = q.Fields(2).AsBoolean();
            if (padrao) r.PagamentoSemVinculo = true;
            const double valor = q.Fields(1).AsFloat();
            formas << (padrao ? q.Fields(3).AsString() : q.Fields(0).AsString()) + QStringLiteral(" (") + FormataMoeda(valor) +
                          QLatin1Char(')');
            // A coupon the platform pays is no money the courier brings back.
            if (q.Fields(4).AsString() != QLatin1String("CUPOM_IFOOD")) r.ValorPago += valor;
        }
        r.FormaPagamento = formas.join(QStringLiteral("\r\n"));
    }
    // What was paid less the order's value: 100.00 against 73.50 gives 26.50 to take. With a 10.00
    // platform coupon and 50.00 in cash on a 60.00 order, ValorPago is 50.00 and the difference is
    // negative, so no change is shown. The test is made in cents, so a tiny floating point
    // remainder doesn't count as change.
    const double troco = RoundMoney(r.ValorPago - p.valor_venda);
    r.TrocoVisivel = MoneyCents(troco) > 0;
    if (r.TrocoVisivel) r.Troco = QStringLiteral("LEVAR TROCO ") + FormataMoeda(troco);

    // The lines with everything that hangs on them, in three readings for the whole order.
    QList<TLinhaVenda> linhas;
    {
        TQuery q(c);
        // Whole items sort before split ones. The grouping in step 10 compares neighbouring rows,
        // so it depends on this order.
        Postagem::Abre(q,
                       QStringLiteral("SELECT i.ite_001, i.ite_002, i.ite_005, i.ite_006, m.mat_003, "
                                      "COALESCE(m.produto_padrao, false), COALESCE(i.item_fracionado, 0), "
                                      "i.descricao_integracao, COALESCE(i.b_venda_tamanho, false), i.tamanho "
                                      "FROM vendaitem i JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
                                      "WHERE i.ven_001 = :venda AND i.emp_001 = :empresa AND i.sit_001 = 4 "
                                      "ORDER BY CASE WHEN COALESCE(i.item_fracionado, 0) < 1 THEN 0 ELSE 1 END, i.ite_001, "
                                      "i.item_fracionado"),
                       {p.id_venda, empresa});
        for (q.First(); !q.Eof(); q.Next()) {
            TLinhaVenda l;
            l.ite_001 = q.Fields(0).AsInteger();
            l.quantidade = q.Fields(1).AsFloat();
            l.total = q.Fields(2).AsFloat();
            l.notas = q.Fields(3).AsString();
            l.produto = q.Fields(4).AsString();
            l.produto_padrao = q.Fields(5).AsBoolean();
            l.fracionado = q.Fields(6).AsInteger();
            l.descricao_integracao = q.Fields(7).AsString();
            l.por_tamanho = q.Fields(8).AsBoolean();
            l.tamanho = q.Fields(9).AsString();
            linhas.append(l);
        }
    }
    // Keyed by the sale line's ite_001. Lookups use value(), which returns an empty list for a
    // line without add-ons.
    QMap<int, QList<TOpcionalLinha>> opcionais;
    {
        TQuery q(c);
        Postagem::Abre(q,
                       QStringLiteral("SELECT io.id_vendaitem, o.descricao, COALESCE(io.quantidade, 0) FROM vendaitemopcional io "
                                      "JOIN opcional o ON o.id_opcional = io.id_opcional "
                                      "WHERE io.id_venda = :venda AND COALESCE(io.id_empresa, :empresa) = :empresa "
                                      "ORDER BY io.id_vendaitem, io.ordem NULLS LAST, io.id"),
                       {p.id_venda, empresa});
        for (q.First(); !q.Eof(); q.Next())
            opcionais[q.Fields(0).AsInteger()].append({q.Fields(1).AsString(), q.Fields(2).AsFloat()});
    }
    QMap<int, QList<TPacoteLinha>> pacotes;
    {
        TQuery q(c);
        // The subselect finds whether the part is sold by size by matching its id_registro, as
        // text, with the product code mat_004. LIMIT 1 keeps it to a single value when several
        // products share the code, and COALESCE gives false when none does.
        Postagem::Abre(
            q,
            QStringLiteral("SELECT p.id_item, p.tipo, p.descricao, COALESCE(p.quantidade, 0), p.tamanho, "
                           "COALESCE((SELECT m.b_venda_tamanho FROM materiais m WHERE m.mat_004 = CAST(p.id_registro AS text) "
                           "AND m.emp_001 = :empresa ORDER BY m.mat_001 LIMIT 1), false) "
                           "FROM vendaitem_pacote p WHERE p.id_venda = :venda AND p.id_empresa = :empresa "
                           "AND p.tipo IN ('O', 'P', 'A') "
                           "ORDER BY p.id_item, p.id"),
            {empresa, p.id_venda});
        for (q.First(); !q.Eof(); q.Next())
            pacotes[q.Fields(0).AsInteger()].append(
                {q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsFloat(), q.Fields(4).AsString(), q.Fields(5).AsBoolean()});
    }

    TTamanhos tamanhos;
    const auto linha = [&](const QString& t, TLinhaResumo::Estilo e = TLinhaResumo::Estilo::Normal) {
        r.Linhas.append({t, e});
    };
    // Closes an item: its value, then a blank paragraph that separates it from the next.
    const auto valor = [&](double v) {
        linha(QStringLiteral("Valor: ") + FormataMoeda(v), TLinhaResumo::Estilo::Valor);
        linha(QString(), TLinhaResumo::Estilo::Vazia);
    };
    // Filters one line's parts by type and keeps the order they were read in.
    const auto partesDoTipo = [&](int item, const char* tipo) {
        QList<TPacoteLinha> l;
        for (const TPacoteLinha& pc : pacotes.value(item))
            if (pc.tipo == QLatin1String(tipo)) l.append(pc);
        return l;
    };

    // 9: plain lines
    for (const TLinhaVenda& l : linhas) {
        if (l.fracionado >= 1) continue;
        // An unmapped product is stored under a default product, whose name would tell the kitchen
        // nothing, so the marketplace's description takes its place.
        if (l.produto_padrao) {
            r.ItemSemVinculo = true;
            linha(quantidadeItem(l.quantidade) + l.descricao_integracao, TLinhaResumo::Estilo::Cabecalho);
        } else {
            linha(quantidadeItem(l.quantidade) + l.produto + tamanhos.Texto(l.por_tamanho, l.tamanho),
                  TLinhaResumo::Estilo::Cabecalho);
        }
        for (const TOpcionalLinha& o : opcionais.value(l.ite_001))
            linha(kItemTag + quantidadeParte(o.quantidade) + o.descricao);
        for (const TPacoteLinha& pc : partesDoTipo(l.ite_001, "O"))
            linha(kItemTag + quantidadeParte(pc.quantidade) + pc.descricao);
        for (const TPacoteLinha& pc : partesDoTipo(l.ite_001, "P"))
            linha(kItemTag + quantidadeParte(pc.quantidade) + pc.descricao + tamanhos.Texto(pc.por_tamanho, pc.tamanho));
        if (!l.notas.isEmpty()) linha(kItemTag + l.notas);
        // Parts of type "A" are written without a count or size, and their text may carry the
        // marker that raises the alert.
        for (const TPacoteLinha& pc : partesDoTipo(l.ite_001, "A")) {
            if (pc.descricao.contains(kSemVinculoNota)) r.ItemSemVinculo = true;
            linha(kItemTag + pc.descricao);
        }
        valor(l.total);
        r.SubTotal += l.total;
    }

    // 10: split items, one group of flavours after the other
    QList<const TLinhaVenda*> sabores;
    // Keeps pointers into linhas, which must not be changed from here on or they could dangle.
    for (const TLinhaVenda& l : linhas)
        if (l.fracionado >= 1) sabores.append(&l);
    double totalGrupo = 0;
    QString prefixo;
    for (int i = 0; i < sabores.size(); ++i) {
        const TLinhaVenda& l = *sabores[i];
        if (l.produto_padrao || l.notas.contains(kSemVinculoNota)) r.ItemSemVinculo = true;
        totalGrupo += l.total;
        prefixo = PrefixoFracao(l.quantidade, prefixo);
        linha(prefixo + QLatin1Char(' ') + (l.produto_padrao ? l.descricao_integracao : l.produto) +
                  tamanhos.Texto(l.por_tamanho, l.tamanho),
              TLinhaResumo::Estilo::Cabecalho);
        // A flavour's add-ons are written as "1x " whatever quantity was read.
        for (const TOpcionalLinha& o : opcionais.value(l.ite_001)) linha(kItemTag + QStringLiteral("1x ") + o.descricao);
        if (!l.notas.isEmpty()) linha(kItemTag + l.notas);
        // Ends a group at the last flavour or when the next one has another number; testing the
        // size first keeps sabores[i + 1] within the list. For group numbers 1, 1, 2 with totals
        // 20, 22 and 30, a value of 42 follows the second flavour and 30 the third.
        if (i + 1 == sabores.size() || sabores[i + 1]->fracionado != l.fracionado) {
            r.SubTotal += totalGrupo;
            valor(totalGrupo);
            totalGrupo = 0;
        }
    }

    // 11-12: alert and subtotal
    r.AlertaVisivel = r.ItemSemVinculo;
    // An unmapped payment makes the summary blink too, but the alert text speaks of items and
    // stays hidden for it.
    r.Piscar = r.ItemSemVinculo || r.PagamentoSemVinculo;
    r.Alerta = QStringLiteral("ATENÇÃO: Produtos ou Opcionais com \"***\" estão sem \"Código PDV\" no ") + origem +
               QStringLiteral(" !");
    // Rounded once after all the additions, so the shown subtotal carries no floating point
    // residue.
    r.SubTotal = RoundABNT(r.SubTotal, 2);
    r.TextoSubTotal = FormataMoeda(r.SubTotal);
    return r;
}

}  // namespace zunfo::delivery
