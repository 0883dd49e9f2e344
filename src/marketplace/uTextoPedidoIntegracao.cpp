/*
 * Turns a stored sale or scheduled order into the lines and labels an operator reads. Each doMonta
 * method reads the order row through pedidoDe and its payments, lines and extras through le, then
 * hands both to monta with a variant. There a TMontagem writes the payments first and the items
 * after, summing the line totals as it prints, so the subtotal label can be filled only at the
 * end. The list methods reuse the same selects and pedidoDe without building any text.
 */
#include "marketplace/uTextoPedidoIntegracao.h"

#include "marketplace/uSqlTelasIntegracao.h"

#include "core/Exceptions.h"
#include "core/uDecimalText.h"
#include "core/uDm.h"
#include "core/uSessao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>
#include <map>

namespace zunfo {

namespace {

using TelasIntegracao::Executa;
using TelasIntegracao::Empresa;

// Venda and Agendamento differ only in the labels cabecalho fills. Cancelamento skips cabecalho
// and also changes how payments, products and sizes are named.
enum class TVariante { Venda, Agendamento, Cancelamento };

// A line of the order with what prints under it (add-ons and package parts, in their order).
struct TLinha {
    // Key that ties the line to its entries in TDados::Extras.
    int Item = 0;
    double Qtde = 0, Unitario = 0, Total = 0;
    QString Observacao, Produto, DescricaoIntegracao, Tamanho;
    // Below 1 the line is an ordinary item. From 1 up it is one part of a fractioned item, and
    // neighbouring lines with the same number form one group with a single total.
    int Fracionado = 0;
    // ProdutoPadrao also reads true when the product row is not found, so outside the cancellation
    // variant an ordinary line then prints the platform's description and no size.
    bool VendaTamanho = false, ProdutoPadrao = false;
};

struct TExtra {
    QChar Tipo;  // 'O' add-on, 'o' package option, 'P' package product, 'A' package text
    double Qtde = 0;
    QString Descricao;
};

struct TPagamento {
    QString DescricaoIntegracao, Forma;
    // True as well when the method is not found or its flag is null, because the queries default
    // it to true; the platform's own text then prints outside the cancellation variant.
    bool Padrao = false;
    double Valor = 0;
};

struct TDados {
    QList<TPagamento> Pagamentos;
    QList<TLinha> Linhas;
    // A multimap keeps equal keys in insertion order, so the ORDER BY of the extras queries
    // decides the printed order within an item.
    std::multimap<int, TExtra> Extras;  // by item, in reading order
};

// Rounds to the nearest whole number, halves away from zero: 2.5 prints "3" and 0.4 prints "0".
QString inteiro(double v) { return QString::number(static_cast<qlonglong>(std::llround(v))); }

// An invalid date gives an empty string, so a missing delivery time leaves its side of the
// interval blank.
QString hhmm(const QDateTime& d) { return d.toString(QStringLiteral("hh:mm")); }

// The cut to 50 applies after the "#" is added, so at most 49 characters of the reference remain.
QString codigoPedido(const QString& integracao, const QString& referencia, const QString& curta) {
    return (QLatin1Char('#') + (integracao == QLatin1String("TAVLIO") ? referencia : curta)).left(50);
}

// The sizes' display names, one lookup per size met.
class TNomesTamanho {
public:
    // The cache lives as long as its TMontagem, that is for one order's text. An empty answer is
    // kept too and not asked for again.
    QString Nome(const QString& t) {
        auto it = m_nomes.find(t);
        if (it == m_nomes.end()) it = m_nomes.emplace(t, Tdm::doCapturaDescricaoTamanho(t)).first;
        return it->second;
    }

private:
    std::map<QString, QString> m_nomes;
};

// The comparison is exact and case-sensitive; linhaDe trims the stored size beforehand, so a
// padded value still matches.
bool tamanhoConhecido(const QString& t) {
    return t == QLatin1String("P") || t == QLatin1String("M") || t == QLatin1String("G") || t == QLatin1String("GG") ||
           t == QLatin1String("E");
}

// Gives the size in parentheses with no leading space, to be glued to the product name, or nothing
// when the line is not sold by size or the size is unknown. In the cancellation variant four sizes
// have fixed names, while "E" falls through to the lookup.
QString textoTamanho(const TLinha& l, TVariante v, TNomesTamanho& nomes) {
    if (!l.VendaTamanho || !tamanhoConhecido(l.Tamanho)) return {};
    if (v == TVariante::Cancelamento) {
        if (l.Tamanho == QLatin1String("P")) return QStringLiteral("(Pequena)");
        if (l.Tamanho == QLatin1String("M")) return QStringLiteral("(Média)");
        if (l.Tamanho == QLatin1String("G")) return QStringLiteral("(Grande)");
        if (l.Tamanho == QLatin1String("GG")) return QStringLiteral("(Extra Grande)");
    }
    return QLatin1Char('(') + nomes.Nome(l.Tamanho) + QLatin1Char(')');
}

// Reads by position. The line queries of leVenda and leAgendamento must both keep this column
// order, so a column added to one has to be added to the other and here.
TLinha linhaDe(const QSqlQuery& q) {
    TLinha l;
    l.Item = q.value(0).toInt();
    l.Qtde = q.value(1).toDouble();
    l.Unitario = q.value(2).toDouble();
    l.Total = q.value(3).toDouble();
    l.Observacao = q.value(4).toString();
    l.Produto = q.value(5).toString();
    l.Fracionado = q.value(6).toInt();
    l.DescricaoIntegracao = q.value(7).toString();
    l.VendaTamanho = q.value(8).toBool();
    l.Tamanho = q.value(9).toString().trimmed();
    l.ProdutoPadrao = q.value(10).toBool();
    return l;
}

struct TConsulta {
    QString Sql;
    QVariantList Valores;
};

// One query per section: payments (name of the platform, method, default method, value),
// lines (as linhaDe reads them) and what prints under the lines (item, kind, quantity, text).
TDados le(QSqlDatabase db, const TConsulta& pagamentos, const TConsulta& linhas, std::initializer_list<TConsulta> extras) {
    TDados d;
    QSqlQuery p = Executa(db, pagamentos.Sql, pagamentos.Valores);
    while (p.next())
        d.Pagamentos.append({p.value(0).toString(), p.value(1).toString(), p.value(2).toBool(), p.value(3).toDouble()});
    QSqlQuery l = Executa(db, linhas.Sql, linhas.Valores);
    while (l.next()) d.Linhas.append(linhaDe(l));
    // The extras queries run in the order given, so for one item the rows of an earlier query come
    // before those of a later one. The kind must never be empty, since its first character is
    // taken below; the queries ensure this with a literal 'O' or a filter on tipo.
    for (const TConsulta& c : extras) {
        QSqlQuery e = Executa(db, c.Sql, c.Valores);
        while (e.next())
            d.Extras.emplace(e.value(0).toInt(), TExtra{e.value(1).toString().at(0), e.value(2).toDouble(), e.value(3).toString()});
    }
    return d;
}

// Payments and add-ons with a null company count as belonging to the company asked for: with emp
// 3, a null becomes 3 and matches, while a stored 5 is left out. The lines and package rows need
// the exact company.
TDados leVenda(int venda, int emp, QSqlDatabase db) {
    return le(db,
              {QStringLiteral("SELECT p.descricao_integracao, f.for_002, COALESCE(f.forma_padrao, true), p.valor "
                              "FROM venda_pag_antecipado p "
                              "LEFT JOIN formapgto f ON f.for_001 = p.id_formapgto AND f.emp_001 = ? "
                              "WHERE p.id_venda = ? AND COALESCE(p.id_empresa, ?) = ? "
                              "ORDER BY p.id_venda_pag_antecipado"),
               {emp, venda, emp, emp}},
              // A line whose product is gone still counts, under the platform's text.
              {QStringLiteral("SELECT i.ite_001, i.ite_002, i.ite_003, i.ite_005, i.ite_006, "
                              "COALESCE(m.mat_003, i.descricao_integracao), COALESCE(i.item_fracionado, 0), "
                              "i.descricao_integracao, COALESCE(i.b_venda_tamanho, false), i.tamanho, "
                              "COALESCE(m.produto_padrao, m.mat_001 IS NULL) "
                              "FROM vendaitem i "
                              "LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
                              "WHERE i.ven_001 = ? AND i.emp_001 = ? "
                              "ORDER BY i.ite_001, i.item_fracionado"),
               {venda, emp}},
              {{QStringLiteral("SELECT a.id_vendaitem, 'O', a.quantidade, o.descricao FROM vendaitemopcional a "
                               "JOIN opcional o ON o.id_opcional = a.id_opcional "
                               "WHERE a.id_venda = ? AND COALESCE(a.id_empresa, ?) = ? "
                               "ORDER BY a.id_vendaitem, a.ordem, a.id"),
                {venda, emp, emp}},
               // The package's own options ("o") print apart from the line's add-ons.
               {QStringLiteral("SELECT id_item, CASE tipo WHEN 'O' THEN 'o' ELSE tipo END, quantidade, "
                               "COALESCE(descricao, '') FROM vendaitem_pacote "
                               "WHERE id_venda = ? AND id_empresa = ? AND tipo IN ('O', 'P', 'A') ORDER BY id_item, id"),
                {venda, emp}}});
}

// Takes the size flag from the item first, then from the product, then false. The add-on join
// accepts references of one to nine digits, which fit an integer; a row without a matching option
// prints its own description. No row here has kind 'o', so that pass in Itens prints nothing for
// scheduled orders.
TDados leAgendamento(int id, int emp, QSqlDatabase db) {
    return le(db,
              {QStringLiteral("SELECT p.descricao_integracao, f.for_002, COALESCE(f.forma_padrao, true), p.valor "
                              "FROM agendamento_pagamento p "
                              "LEFT JOIN formapgto f ON f.for_001 = p.id_forma_pagamento AND f.emp_001 = ? "
                              "WHERE p.id_agendamento = ? ORDER BY p.id"),
               {emp, id}},
              {QStringLiteral("SELECT i.item, i.qtde, i.valor_unitario, i.valor_total, i.observacao, "
                              "COALESCE(m.mat_003, i.descricao_integracao), COALESCE(i.fracionado, 0), "
                              "i.descricao_integracao, COALESCE(i.vende_fracionado, m.b_venda_tamanho, false), "
                              "i.tamanho, COALESCE(m.produto_padrao, m.mat_001 IS NULL) "
                              "FROM agendamento_item i "
                              "LEFT JOIN materiais m ON m.mat_001 = i.id_produto AND m.emp_001 = ? "
                              "WHERE i.id_agendamento = ? ORDER BY i.item, i.fracionado"),
               {emp, id}},
              // Add-ons by their id, package products and texts as stored.
              {{QStringLiteral("SELECT a.id_item, a.tipo, a.qtde, COALESCE(o.descricao, a.descricao, '') "
                               "FROM agendamento_opcional a "
                               "LEFT JOIN opcional o ON a.tipo = 'O' AND a.id_registro ~ '^[0-9]{1,9}$' "
                               "AND o.id_opcional = CAST(a.id_registro AS integer) "
                               "WHERE a.id_agendamento = ? AND a.tipo IN ('O', 'P', 'A') "
                               "ORDER BY a.id_item, a.id"),
                {id}}});
}

class TMontagem {
public:
    explicit TMontagem(TVariante v) : m_v(v) {}

    void Negrito(const QString& t) { m_r.Linhas.append({t, true}); }
    void Normal(const QString& t) { m_r.Linhas.append({t, false}); }

    // The heading prints even when there are no payments. The platform's text stands alone, while
    // a method's own name gets the " * " prefix.
    void Pagamentos(const QList<TPagamento>& pagamentos) {
        Negrito(QStringLiteral("FORMA(s) DE PAGAMENTO"));
        for (const TPagamento& p : pagamentos) {
            const QString nome = (m_v != TVariante::Cancelamento && p.Padrao) ? p.DescricaoIntegracao
                                                                              : QStringLiteral(" * ") + p.Forma;
            Normal(nome + QStringLiteral(" (") + TTextoPedidoIntegracao::Valor(p.Valor) + QLatin1Char(')'));
        }
    }

    // Prints the ordinary items first and the fractioned ones after them, each set in reading
    // order, and adds every line's total to the result exactly once.
    void Itens(const TDados& d) {
        // These pointers refer to elements of d.Linhas, so that list must not change while they
        // are in use.
        QList<const TLinha*> simples, fracionados;
        for (const TLinha& l : d.Linhas) (l.Fracionado < 1 ? simples : fracionados).append(&l);
        Normal(QString());
        Normal(TTextoPedidoIntegracao::Titulo(QStringLiteral("ITENS DO PEDIDO")));
        for (qsizetype i = 0; i < simples.size(); ++i) {
            const TLinha& l = *simples[i];
            Normal(QString());
            const QString nome = (m_v != TVariante::Cancelamento && l.ProdutoPadrao)
                                     ? l.DescricaoIntegracao
                                     : l.Produto + textoTamanho(l, m_v, m_nomes);
            Negrito(inteiro(l.Qtde) + QStringLiteral("x ") + nome);
            // One pass per kind, because the map holds an item's kinds in reading order and not in
            // printing order. The package text comes last, after the line's note.
            extras(d, l.Item, QLatin1Char('O'));
            extras(d, l.Item, QLatin1Char('o'));
            extras(d, l.Item, QLatin1Char('P'));
            if (!l.Observacao.isEmpty()) Normal(QStringLiteral("  * ") + l.Observacao);
            extras(d, l.Item, QLatin1Char('A'));
            m_r.Total += l.Total;
            Normal(QString());
            Normal(TTextoPedidoIntegracao::LinhaValor(QStringLiteral("VAL. UNIT.:"), l.Unitario));
            Normal(TTextoPedidoIntegracao::LinhaValor(QStringLiteral("VAL. TOTAL:"), l.Total));
            // The rule goes only between ordinary items; the last one has none below it.
            if (i + 1 < simples.size()) Normal(TTextoPedidoIntegracao::Separador());
        }
        if (fracionados.isEmpty()) return;
        Normal(TTextoPedidoIntegracao::Titulo(QStringLiteral("ITEM FRACIONADO")));
        double totalGrupo = 0;
        for (qsizetype i = 0; i < fracionados.size(); ++i) {
            const TLinha& l = *fracionados[i];
            Normal(QString());
            // A group is recognised only by neighbouring lines with equal Fracionado, so the query
            // order must keep its parts together. With Fracionado 1, 1, 2 and totals 20, 25, 30,
            // the text shows 45 after the second part and 30 after the third, and the order total
            // grows by 75.
            if (i == 0 || fracionados[i - 1]->Fracionado != l.Fracionado) totalGrupo = 0;
            Negrito(TTextoPedidoIntegracao::Fracao(l.Qtde) + QLatin1Char(' ') + l.Produto + textoTamanho(l, m_v, m_nomes));
            auto [de, ate] = d.Extras.equal_range(l.Item);
            // Under a part only the line's add-ons print, with a fixed "1x" in place of the stored
            // quantity; package kinds are not shown here.
            for (auto it = de; it != ate; ++it)
                if (it->second.Tipo == QLatin1Char('O')) Normal(QStringLiteral("  * 1x ") + it->second.Descricao);
            if (!l.Observacao.isEmpty()) Normal(QStringLiteral("  * ") + l.Observacao);
            totalGrupo += l.Total;
            // More parts of the same group follow, so the total line and the rule wait for the
            // last one.
            if (i + 1 < fracionados.size() && fracionados[i + 1]->Fracionado == l.Fracionado) continue;
            m_r.Total += totalGrupo;
            Normal(QString());
            Normal(TTextoPedidoIntegracao::LinhaValor(QStringLiteral("VAL. TOTAL:"), totalGrupo));
            Normal(TTextoPedidoIntegracao::Separador());
        }
    }

    // Returns a reference, so monta can fill the labels in the same object that collects the
    // lines.
    TTextoPedido& Resultado() { return m_r; }

private:
    // An item without extras gives an empty range and prints nothing. Package texts ('A') print
    // without a quantity.
    void extras(const TDados& d, int item, QChar tipo) {
        auto [de, ate] = d.Extras.equal_range(item);
        for (auto it = de; it != ate; ++it) {
            if (it->second.Tipo != tipo) continue;
            if (tipo == QLatin1Char('A'))
                Normal(QStringLiteral("  * ") + it->second.Descricao);
            else
                Normal(QStringLiteral("  * ") + inteiro(it->second.Qtde) + QStringLiteral("x ") + it->second.Descricao);
        }
    }

    TVariante m_v;
    TTextoPedido m_r;
    TNomesTamanho m_nomes;
};

// Fills every label except the subtotal, which is not known until the items have been printed.
void cabecalho(const TPedidoTexto& p, bool agendado, TRotulosPedido& r) {
    r.Telefone = p.Telefone;
    r.Rua = p.Rua;
    r.Numero = p.Numero;
    r.Bairro = p.Bairro;
    r.Cidade = p.Cidade;
    r.Total = TTextoPedidoIntegracao::Valor(p.Total);
    r.Desconto = TTextoPedidoIntegracao::Valor(p.Desconto);
    r.TaxaEntrega = TTextoPedidoIntegracao::Valor(0);
    r.Documento = TTextoPedidoIntegracao::Documento(p.Cpf);
    // For Tavlio the number is one more than the customer's looked-up count; other platforms use
    // the stored counter. The scheduled select supplies 0 there, so the label stays hidden for
    // their scheduled orders.
    r.ContadorPedidos = p.Integracao == QLatin1String("TAVLIO")
                            ? Tdm::doCapturaQtdePedidosClienteDelivery(p.IdCliente, QStringLiteral("TAVLIO")) + 1
                            : p.ContadorPedido;
    r.Contador = QStringLiteral("%1º Pedido").arg(r.ContadorPedidos);
    r.ContadorVisivel = r.ContadorPedidos > 0;
    r.Beneficio = p.Beneficio;
    const QString horas = hhmm(p.EntregaInicio) + (agendado ? QStringLiteral("-") : QStringLiteral(" - ")) + hhmm(p.EntregaFim);
    // Replaces the zero set above. An immediate order on channel "C" keeps "R$ 0,00" even when it
    // carries a fee.
    if (p.TaxaEntrega && (agendado || p.Agendamento == 1 || p.Canal != QLatin1String("C")))
        r.TaxaEntrega = TTextoPedidoIntegracao::Valor(p.Taxa);
    // This test must come first, because scheduled rows also carry Agendamento 1 and would
    // otherwise lose the date. A delivery reads like "05/03/2024 ENTREGAR ENTRE 18:00-19:00"; a
    // sale with Agendamento 1 reads "ENTREGAR ENTRE 18:00 - 19:00".
    if (agendado) {
        const QString dia = p.EntregaInicio.toString(QStringLiteral("dd/MM/yyyy"));
        r.Legenda = dia + (p.TaxaEntrega ? QStringLiteral(" ENTREGAR ENTRE ") : QStringLiteral(" VAI RETIRAR ENTRE ")) + horas;
    } else if (p.Agendamento == 1) {
        r.Legenda = (p.TaxaEntrega ? QStringLiteral("ENTREGAR ENTRE ") : QStringLiteral("VAI RETIRAR ENTRE ")) + horas;
    } else if (p.Canal != QLatin1String("C")) {
        r.Legenda = p.TaxaEntrega ? QStringLiteral("PEDIDO PARA ENTREGA") : QStringLiteral("RETIRADA NO ESTABELECIMENTO");
    } else {
        r.Legenda = QStringLiteral("SALÃO - ") + (p.DescricaoMesa == QStringLiteral("BALCÃO") ? QStringLiteral("RETIRADA NO BALCÃO")
                                                                                           : p.DescricaoMesa);
    }
}

// r points into the result held by m, so labels set before or after the lines end up in the same
// returned object.
TTextoPedido monta(const TPedidoTexto& p, TVariante v, const TDados& d) {
    TMontagem m(v);
    TRotulosPedido& r = m.Resultado().Rotulos;
    if (v == TVariante::Cancelamento) {
        // Only these two labels are filled for a cancellation; the others keep their defaults.
        r.Total = QStringLiteral("IFOOD ") + TTextoPedidoIntegracao::Valor(p.Total);
        r.Legenda = p.TaxaEntrega ? QStringLiteral("ENTREGA") : QStringLiteral("RETIRADA");
    } else {
        cabecalho(p, v == TVariante::Agendamento, r);
    }
    m.Pagamentos(d.Pagamentos);
    m.Itens(d);
    // Must follow Itens, which is what accumulates the total.
    if (v != TVariante::Cancelamento) r.Subtotal = TTextoPedidoIntegracao::Valor(m.Resultado().Total);
    return m.Resultado();
}

// The order rows with their customer, in the columns pedidoDe reads.
constexpr const char* kSelectVenda =
    "SELECT v.ven_001, COALESCE(v.cli_001, 0), c.cli_002, v.ven_004, COALESCE(v.b_taxa_entrega, false), "
    "v.ven_007, v.ven_008, v.ven_009, COALESCE(v.integracao, ''), v.referencia, v.referencia_curta, "
    "c.cep_004, c.cli_008, c.cep_003, c.cidade_desc, c.cli_012, v.status_integracao, v.cpf_cliente, "
    "v.ven_024, v.descricao_mesa, v.descricao_beneficio, COALESCE(v.agendamento, 0), "
    "COALESCE(v.contador_pedido, 0), v.data_hora_entrega_inicio, v.data_hora_entrega_fim, v.tipo_retirada, "
    "v.data_hora_preparo, v.ven_027 "
    "FROM venda v LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 ";
// Same columns in the same order as kSelectVenda, with the constants 'D', 1 and 0 standing in for
// channel, Agendamento and counter. Unlike that select it already ends in a WHERE, so callers
// append with AND and bind the company first. A null tipo_retirada counts as pickup.
constexpr const char* kSelectAgendamento =
    "SELECT a.id, COALESCE(a.id_cliente, 0), c.cli_002, a.data_hora_pedido, "
    "COALESCE(a.tipo_retirada = 'DELIVERY', false), a.desconto, a.acrescimo, a.total_pedido, "
    "COALESCE(a.integracao, ''), a.referencia, a.referencia_curta, c.cep_004, c.cli_008, c.cep_003, "
    "c.cidade_desc, c.cli_012, a.status_integracao, a.cpf_cliente, 'D', a.descricao_mesa, "
    "a.descricao_beneficio, 1, 0, a.data_hora_entrega_inicio, a.data_hora_entrega_fim, a.tipo_retirada, "
    "a.data_hora_preparo, a.observacao "
    "FROM agendamento a LEFT JOIN clientes c ON c.cli_001 = a.id_cliente AND c.emp_001 = a.id_empresa "
    "WHERE a.id_empresa = ? ";

// Reads 28 columns by position with a running index, so both selects and these assignments must
// change together.
TPedidoTexto pedidoDe(const QSqlQuery& q) {
    TPedidoTexto p;
    int c = 0;
    p.Id = q.value(c++).toInt();
    p.IdCliente = q.value(c++).toInt();
    p.Nome = q.value(c++).toString();
    p.Hora = q.value(c++).toDateTime();
    p.TaxaEntrega = q.value(c++).toBool();
    p.Desconto = q.value(c++).toDouble();
    p.Taxa = q.value(c++).toDouble();
    p.Total = q.value(c++).toDouble();
    p.Integracao = q.value(c++).toString();
    // Both references go into locals first, as the code needs the two of them and the increments
    // must happen in column order.
    const QString referencia = q.value(c++).toString();
    const QString curta = q.value(c++).toString();
    p.Codigo = codigoPedido(p.Integracao, referencia, curta);
    p.Rua = q.value(c++).toString();
    p.Numero = q.value(c++).toString();
    p.Bairro = q.value(c++).toString();
    p.Cidade = q.value(c++).toString();
    p.Telefone = q.value(c++).toString();
    p.StatusIntegracao = q.value(c++).toString();
    p.Cpf = q.value(c++).toString();
    p.Canal = q.value(c++).toString();
    p.DescricaoMesa = q.value(c++).toString();
    p.Beneficio = q.value(c++).toString();
    p.Agendamento = q.value(c++).toInt();
    p.ContadorPedido = q.value(c++).toInt();
    p.EntregaInicio = q.value(c++).toDateTime();
    p.EntregaFim = q.value(c++).toDateTime();
    p.Referencia = referencia;
    p.ReferenciaCurta = curta;
    p.TipoRetirada = q.value(c++).toString();
    p.Preparo = q.value(c++).toDateTime();
    p.Observacao = q.value(c++).toString();
    return p;
}

}  // namespace

// There is no trailing newline, and the bold marks are lost.
QString TTextoPedido::Texto() const {
    QStringList l;
    l.reserve(Linhas.size());
    for (const TLinhaTextoPedido& x : Linhas) l << x.Texto;
    return l.join(QLatin1Char('\n'));
}

QString TTextoPedidoIntegracao::Valor(double aValor) { return QStringLiteral("R$ ") + DecimalText::Grouped(aValor, 2); }

QString TTextoPedidoIntegracao::Titulo(const QString& aTitulo) {
    // The fill never goes negative, so a title wider than the line prints whole. "ITENS DO PEDIDO"
    // has 15 characters, leaving 40 dashes, 20 on each side; with an odd fill the extra dash goes
    // to the right.
    const int falta = qMax(0, Largura - static_cast<int>(aTitulo.size()));
    const int esquerda = falta / 2;
    return QString(esquerda, QLatin1Char('-')) + aTitulo + QString(falta - esquerda, QLatin1Char('-'));
}

QString TTextoPedidoIntegracao::Fracao(double aQuantidade) {
    const double q = std::round(aQuantidade * 10000) / 10000;
    if (q == 1) return QStringLiteral("1");
    if (q == 0.5) return QStringLiteral("1/2");
    if (q == 0.333 || q == 0.3333) return QStringLiteral("1/3");
    if (q == 0.25) return QStringLiteral("1/4");
    if (q > 0 && q < 1) return QStringLiteral("1/%1").arg(std::llround(1 / q));
    // Reached by zero, negatives and quantities above 1. The pattern drops trailing zeros, and the
    // comma too when only zeros follow it: "1,5000" becomes "1,5" and "2,0000" becomes "2".
    return DecimalText::Grouped(q, 4, QLatin1Char(','), QChar()).remove(QRegularExpression(QStringLiteral(",?0+$")));
}

QString TTextoPedidoIntegracao::Documento(const QString& aCpf) {
    if (aCpf.isEmpty()) return {};
    const QString n = Tdm::LimparString(aCpf);
    if (n.size() == 11) return QStringLiteral("* CPF ") + n + QStringLiteral(" *");
    if (n.size() == 14) return QStringLiteral("* CNPJ ") + n + QStringLiteral(" *");
    return {};
}

// Padding never cuts, so a long label or amount widens the line. "VAL. UNIT.:" has 11 characters
// and gets 4 spaces, which puts the amounts of both labels in the same column.
QString TTextoPedidoIntegracao::LinhaValor(const QString& aRotulo, double aValor) {
    return (aRotulo.leftJustified(15, QLatin1Char(' ')) + Valor(aValor)).leftJustified(Largura, QLatin1Char(' '));
}

TPedidoTexto TTextoPedidoIntegracao::LePedido(int aVenda, QSqlDatabase db) {
    QSqlQuery q = Executa(
        db,
        QString::fromLatin1(kSelectVenda) + QStringLiteral("WHERE v.ven_001 = ? AND v.emp_001 = ?"),
        {aVenda, Empresa()});
    if (!q.next()) throw Exception(QStringLiteral("Pedido %1 não encontrado !").arg(aVenda));
    return pedidoDe(q);
}

TPedidoTexto TTextoPedidoIntegracao::LeAgendamento(int aIdAgendamento, QSqlDatabase db) {
    QSqlQuery q = Executa(
        db,
        QString::fromLatin1(kSelectAgendamento) + QStringLiteral("AND a.id = ?"),
        {Empresa(), aIdAgendamento});
    if (!q.next()) throw Exception(QStringLiteral("Agendamento %1 não encontrado !").arg(aIdAgendamento));
    return pedidoDe(q);
}

// The platform is bound twice: once to test for "T", which lets every row through, and once to
// compare with the sale's own. A sale with a null platform therefore appears only under "T".
QList<TPedidoTexto> TTextoPedidoIntegracao::ListaPedidos(const QString& aIntegracao, QSqlDatabase db) {
    QSqlQuery q = Executa(db,
                          QString::fromLatin1(kSelectVenda) +
                              QStringLiteral("WHERE v.emp_001 = ? AND v.sit_001 = 10 AND v.status_integracao IN "
                                             "('PLACED', 'ACEITO', 'INTEGRADO ACEITO') AND (? = 'T' OR v.integracao = ?) "
                                             "ORDER BY v.ven_001"),
                          {Empresa(), aIntegracao, aIntegracao});
    QList<TPedidoTexto> r;
    while (q.next()) r.append(pedidoDe(q));
    return r;
}

QList<TPedidoTexto> TTextoPedidoIntegracao::ListaAgendamentos(const QString& aIntegracao, QSqlDatabase db) {
    QSqlQuery q = Executa(db,
                          QString::fromLatin1(kSelectAgendamento) +
                              QStringLiteral("AND a.status_integracao = 'PLACED' AND (? = 'T' OR a.integracao = ?) "
                                             "ORDER BY a.id"),
                          {Empresa(), aIntegracao, aIntegracao});
    QList<TPedidoTexto> r;
    while (q.next()) r.append(pedidoDe(q));
    return r;
}

// The two reads are arguments of one call, so their order is not fixed, but both finish before
// monta starts. A sale that is not there raises from LePedido, so no empty text is returned.
TTextoPedido TTextoPedidoIntegracao::doMontaPedido(int aVenda, QSqlDatabase db) {
    return monta(LePedido(aVenda, db), TVariante::Venda, leVenda(aVenda, Empresa(), db));
}

TTextoPedido TTextoPedidoIntegracao::doMontaPedidoAgendamento(int aIdAgendamento, QSqlDatabase db) {
    return monta(LeAgendamento(aIdAgendamento, db), TVariante::Agendamento, leAgendamento(aIdAgendamento, Empresa(), db));
}

// Reads the same rows as doMontaPedido; only the variant differs, so a change to leVenda affects
// both texts.
TTextoPedido TTextoPedidoIntegracao::doMontaPedidoCancelamento(int aVenda, QSqlDatabase db) {
    return monta(LePedido(aVenda, db), TVariante::Cancelamento, leVenda(aVenda, Empresa(), db));
}

}  // namespace zunfo
