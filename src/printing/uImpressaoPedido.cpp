// Kitchen production orders, product tickets and revision copies, and the item-line parts
// (quantity label, size, composition, technical sheet, add-ons) the sale documents share.
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uConfigIni.h"
#include "core/uDecimalText.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "printing/uConexaoImpressao.h"
#include "printing/uImpressao.h"
#include "printing/uImpressaoInterno.h"
#include "printing/uZOReEscPosTexto.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <cmath>

namespace zunfo {

using impressao::comTag;
using impressao::inteiro;

namespace {

int empresa() { return DadosSessao().iEmp; }

QString versao() { return Helper::System::THelperSystem::doGetBuildInfo(QString()); }

// A NULL or unreadable date gives an empty text, so the field prints blank.
QString dataHora(const QVariant& v) { return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")); }

// Pads to three digits without cutting: 7 gives "007", 1234 stays "1234", and NULL reads as 0 and
// gives "000".
QString tresDigitos(const QVariant& v) { return QStringLiteral("%1").arg(v.toInt(), 3, 10, QLatin1Char('0')); }

// The position of a size here is the index of its column in kColunasTamanho: "GG" is at 3 and
// reads tamanho_gg. Both lists must keep the same order and length.
const QStringList kTamanhos{QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G"), QStringLiteral("GG"),
                            QStringLiteral("E")};
const char* const kColunasTamanho[] = {"tamanho_p", "tamanho_m", "tamanho_g", "tamanho_gg", "tamanho_extra"};

}  // namespace

// ---- shared helpers ----

QList<QSqlRecord> TImpressaoEscPos::DoConsultaLinhas(const QString& aSQL, const QVariantList& aParams) {
    // Runs a prepared statement and returns its rows as detached copies, so callers can run
    // further queries while they walk the result. Parameters are bound by position, in the order
    // of the question marks in the finished text. No rows gives an empty list, and a failed
    // statement is raised with the driver's message.
    DoVerificaConexao();
    QSqlQuery* q = nullptr;
    if (!ExecutaPreparadaImpressao(aSQL, aParams, q)) throw EDatabaseError(q->lastError().text().trimmed());
    QList<QSqlRecord> linhas;
    QSqlRecord campos;  // the fields are described once per statement, each row only copies its values
    while (q->next()) {
        // The field description is taken at the first row and reused, so a statement that returns
        // nothing does not pay for it.
        if (linhas.isEmpty()) campos = CamposPreparadaImpressao(q);
        QSqlRecord r = campos;
        for (int i = 0; i < r.count(); ++i) r.setValue(i, q->value(i));
        linhas << r;
    }
    // Ends the reading of this result, so the prepared statement does not hold it open until its
    // next run.
    q->finish();
    return linhas;
}

// Database text goes through EscPosTexto::Seguro here before it joins the tags of the print
// buffer, so new blocks should read their texts through this method. A byte array is decoded as
// UTF-8 first. A NULL or a column the record does not have reads as an empty text.
QString TImpressaoEscPos::Texto(const QSqlRecord& r, const char* campo) const {
    const QVariant v = r.value(QLatin1String(campo));
    if (v.typeId() == QMetaType::QByteArray) return EscPosTexto::Seguro(QString::fromUtf8(v.toByteArray()));
    return EscPosTexto::Seguro(v.toString());
}

// A delivery sale without the delivery fee flag counts as a pickup; a NULL flag reads as false and
// so means pickup too. FQrVenda must already hold the sale.
bool TImpressaoEscPos::EhRetirada() const {
    return FQrVenda.value(QStringLiteral("ven_024")).toString() == QLatin1String("D") &&
           !FQrVenda.value(QStringLiteral("b_taxa_entrega")).toBool();
}

// Names the sale in the description of its print queue entry, for example "COMANDA 007" or "PDV
// 152". It differs from the large title DoCanalDepartamento prints: here a comanda keeps its
// number whatever the configuration says, and a delivery is not told apart from a pickup. An
// unknown channel gives an empty text.
QString TImpressaoEscPos::DoIdentificaCanal() const {
    const QString canal = FQrVenda.value(QStringLiteral("ven_024")).toString();
    const QString venda = FQrVenda.value(QStringLiteral("ven_001")).toString();
    if (canal == QLatin1String("M")) return Texto(FQrVenda, "mes_002");
    if (canal == QLatin1String("C")) return QStringLiteral("COMANDA ") + tresDigitos(FQrVenda.value(QStringLiteral("ven_026")));
    if (canal == QLatin1String("B")) return QStringLiteral("BALCÃO ") + venda;
    if (canal == QLatin1String("P")) return QStringLiteral("PDV ") + venda;
    if (canal == QLatin1String("D")) return QStringLiteral("DELIVERY ") + venda;
    return QString();
}

// Gives the quantity without its "x", which DoLinhaDepartamento adds for whole lines. For
// fractions, 0.3334 times 1000 rounds to 333 and prints "1/3", while a share of 0.2 matches no
// case and prints as a decimal with a comma. Outside fractions, weighed products keep three
// decimals and the others are rounded to whole units.
QString TImpressaoEscPos::ToLabelQtdeItem(const QSqlRecord& aItem, bool aFracao) const {
    const double qtde = aItem.value(QStringLiteral("ite_002")).toDouble();
    if (aFracao) {
        // To the thousandth: a third is 0,333, 0,3333 or the 0,3334 a last flavour takes.
        switch (std::llround(qtde * 1000)) {
        case 1000: return QStringLiteral("1");
        case 500: return QStringLiteral("1/2");
        case 333: return QStringLiteral("1/3");
        case 250: return QStringLiteral("1/4");
        default: break;
        }
        // Any other share is printed as it stands rather than as some other line's quantity.
        return DecimalText::Plain(qtde).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (aItem.value(QStringLiteral("b_peso_balanca")).toBool()) return Relatorio::Formatar(qtde, QStringLiteral("#0.000"));
    return QString::number(ArredondaInteiro(qtde));
}

// Returns the size's own wording in brackets with a leading space, ready to follow the product
// name. Products not sold by size and unknown size codes add nothing.
QString TImpressaoEscPos::DoTextoTamanho(const QString& aTamanho, bool aVendaTamanho) {
    if (!aVendaTamanho) return QString();
    const int i = kTamanhos.indexOf(aTamanho.trimmed());
    if (i < 0) return QString();
    if (!FTamanhosLidos) {
        // Sorting on the comparison puts the logged company's row first, and another company's row
        // serves when it has none. The flag is set even if the table is empty, so the query is
        // made once and not once per line.
        const QList<QSqlRecord> r =
            DoConsultaLinhas(QStringLiteral("SELECT * FROM desc_tamanho_material ORDER BY (id_empresa = ?) DESC, id_empresa"),
                             {empresa()});
        if (!r.isEmpty()) FQrTamanhos = r.first();
        FTamanhosLidos = true;
    }
    return QStringLiteral(" (") + Texto(FQrTamanhos, kColunasTamanho[i]) + QLatin1Char(')');
}

// The heading is written only when there is a composition to show, so a blank one leaves no trace
// on the order.
void TImpressaoEscPos::DoMontaComposicaoItem(const QString& aTexto) {
    if (aTexto.trimmed().isEmpty()) return;
    FBuffer << QStringLiteral("</ae>COMPOSIÇÃO:");
    FBuffer << QStringLiteral("</ae><n><c><e>    ") + EscPosTexto::Seguro(aTexto) + QStringLiteral("</n></c></e>");
}

void TImpressaoEscPos::DoMontaFichaTecnicaItem(int aItem) {
    comTag("DoMontaFichaTecnicaItem", [&] {
        // The sale comes from FNumeroVenda and not from a parameter, so a print must set that
        // member before it builds its lines. This query runs once for each printed line while the
        // option is on.
        DoConsultaFichaTecnica(FNumeroVenda, aItem);
        if (FQrFichaTecnica.isEmpty()) return;
        FBuffer << QStringLiteral("</ae>FICHA TÉCNICA:");
        for (const QSqlRecord& r : FQrFichaTecnica)
            FBuffer << QStringLiteral("</ae><n><c><e>    ") +
                           Relatorio::Formatar(r.value(QStringLiteral("quantidade")).toDouble(), QStringLiteral("#0.000")) +
                           QLatin1Char(' ') + Texto(r, "uni_003") + QStringLiteral("  ") + Texto(r, "descricao") +
                           QStringLiteral("</n></c></e>");
    });
}

// Writes the add-ons, note and package parts of one line and tells the caller whether it wrote
// something; the fraction block uses the answer to add a blank line. With aComPreco a value above
// zero follows the text in brackets, and the kitchen's blocks pass false.
bool TImpressaoEscPos::DoMontaOpcionalItem(int aItem, bool aComPreco) {
    return comTag("DoMontaOpcionalItem", [&] {
        // Those of every line are read once per job.
        if (FOpcionaisVenda != FNumeroVenda) {
            // The -1 asks for the add-ons of the whole sale in one query, which are then grouped
            // by line number. The grouping is kept under FNumeroVenda, so a sale of ten lines
            // costs one query here instead of ten.
            DoConsultaOpcionaisItem(FNumeroVenda, -1);
            FOpcionaisPorItem.clear();
            for (const QSqlRecord& r : FQrOpcionais) FOpcionaisPorItem[r.value(QStringLiteral("item")).toInt()] << r;
            FOpcionaisVenda = FNumeroVenda;
        }
        const QList<QSqlRecord> linhas = FOpcionaisPorItem.value(aItem);
        if (linhas.isEmpty()) return false;
        DoLinhaEmBranco();
        for (const QSqlRecord& r : linhas) {
            const double valor = r.value(QStringLiteral("valor")).toDouble();
            const QString preco = aComPreco && valor > 0 ? QLatin1Char('(') + FormataValor(valor) + QLatin1Char(')') : QString();
            FBuffer << QStringLiteral("</ae><n><c><e>    ") + Texto(r, "observacao") + preco + QStringLiteral("</n></c></e>");
        }
        return true;
    });
}

void TImpressaoEscPos::DoPercorreFracoes(const std::function<void(const QSqlRecord&)>& aLinha) {
    // Each split item opens with its rule; a rule parts it from the one before.
    QVariant grupo;
    // Groups are found by comparing neighbours, so the parts of one split item must come one after
    // the other in the list. With group numbers 4, 4, 6 the heading opens before the first and the
    // third row, and a rule stands only between the second and the third.
    for (int i = 0; i < FQrItensFracionados.size(); ++i) {
        const QSqlRecord& r = FQrItensFracionados.at(i);
        const QVariant g = r.value(QStringLiteral("item_fracionado"));
        if (i == 0 || g != grupo) {
            if (i > 0) DoLinhaSimples();
            DoTextoCondensadoCentralizado(QStringLiteral("Item Fracionado"), QLatin1Char('-'));
            DoLinhaEmBranco();
            grupo = g;
        }
        aLinha(r);
    }
}

// ---- queries ----

QString TImpressaoEscPos::SqlItens(const QString& aDescricao, const QString& aExtras, const QString& aJoin,
                                   const QString& aFiltro) const {
    // Builds the common query of the item lists. The question marks follow the text: those of
    // aJoin come first, then sale and company, then those of aFiltro, and callers must list their
    // parameters in that order. The four pieces are put in by a single arg call, so a percent sign
    // inside one of them is not taken for a place marker. Ordering by ite_001 keeps the lines in
    // number order on paper.
    return QStringLiteral("SELECT vi.*, %1 AS descricao, m.b_peso_balanca, u.usu_002, m.descricao AS composicao, %2 "
                          "FROM vendaitem vi "
                          "JOIN venda v ON v.ven_001 = vi.ven_001 AND v.emp_001 = vi.emp_001 "
                          "JOIN materiais m ON m.mat_001 = vi.mat_001 AND m.emp_001 = vi.emp_001 "
                          "LEFT JOIN usuarios u ON u.usu_001 = vi.gar_001 %3 "
                          "WHERE vi.ven_001 = ? AND vi.emp_001 = ? AND vi.sit_001 = 4 %4 "
                          "ORDER BY vi.ite_001")
        .arg(aDescricao, aExtras, aJoin, aFiltro);
}

QString TImpressaoEscPos::DescricaoItem() {
    // The marketplace's own text of a line sold through its generic product.
    return QStringLiteral("CASE WHEN m.produto_padrao AND COALESCE(vi.descricao_integracao, '') <> '' "
                          "THEN vi.descricao_integracao ELSE m.mat_003 END");
}

// Depends on FTipoImpressao, which DoProcessaFilaMobile and DoImprimePedidoProducao set before
// their first query. In the mobile loop it narrows a query to lines the phones asked to print; for
// other kinds it is empty, so a manual print takes phone lines as well.
QString TImpressaoEscPos::SqlFiltroMobile() const {
    return FTipoImpressao == TTipoImpressao::tiLoopMobile
               ? QStringLiteral(" AND vi.origem_pedido = 'M' AND vi.mobile_impressao = 'S'")
               : QString();
}

namespace {
// With this filter and the next, a line goes to the whole list or to the fraction list but not to
// both; a NULL item_fracionado counts as whole.
const QString kInteiro = QStringLiteral(" AND COALESCE(vi.item_fracionado, 0) = 0");
const QString kFracao = QStringLiteral(" AND COALESCE(vi.item_fracionado, 0) > 0");
// Delivery sales print every line of products made for delivery each time, whatever its marks.
const QString kNaoImpresso =
    QStringLiteral(" AND ((vi.ite_008 = 'N' AND v.ven_024 <> 'D') OR (v.ven_024 = 'D' AND m.imprime_delivery))");
// Applied by the ticket queue and both ticket line queries alike, so a printer offered by the
// queue is judged by the same date as its lines. The constant below is joined from kNaoImpresso
// while the program loads, so it must stay after it in this file.
const QString kDesde2025 = QStringLiteral(" AND vi.data_cadastro >= DATE '2025-01-01'");
// A line whose ticket is still to print: one the production order has not taken yet, whose own
// ticket mark is still clear (a line listed on a ticket is never listed again).
const QString kTicketPendente = kNaoImpresso + QStringLiteral(" AND COALESCE(vi.ticket_impresso, 0) = 0");
}  // namespace

// Finds which departments of the sale have something to print, one row per ite_013. Only printers
// registered for this computer count, so the other departments are left to their own stations.
// Table, counter and comanda lines must be unprinted and asked for (ite_008 'N', ite_011 'S');
// delivery lines depend on the product's imprime_delivery alone. A PDV sale matches neither branch
// and gives no rows.
iImpressaoPtr TImpressaoEscPos::DoConsultaItensPedido(int aVenda) {
    comTag("DoConsultaItensPedido", [&] {
        FQrItensPedido = DoConsultaLinhas(
            QStringLiteral("SELECT DISTINCT vi.ven_001, v.cli_001, v.ven_024, vi.ite_013 "
                           "FROM vendaitem vi "
                           "JOIN venda v ON v.ven_001 = vi.ven_001 AND v.emp_001 = vi.emp_001 "
                           "JOIN materiais m ON m.mat_001 = vi.mat_001 AND m.emp_001 = vi.emp_001 "
                           "WHERE vi.ven_001 = ? AND vi.emp_001 = ? AND vi.sit_001 = 4 "
                           "AND vi.ite_013 IN (SELECT codigo FROM impressoras WHERE computador = ?) "
                           "AND ((v.ven_024 IN ('M', 'B', 'C') AND vi.ite_008 = 'N' AND vi.ite_011 = 'S') "
                           "     OR (v.ven_024 = 'D' AND m.imprime_delivery)) ") +
                SqlFiltroMobile() + QStringLiteral(" ORDER BY vi.ite_013"),
            {aVenda, empresa(), NomeComputador()});
    });
    return eu();
}

// Here aImpressora is the department the lines belong to (ite_013), while the codes returned are
// the printers their tickets come out on, taken from materiais_ticket. A department whose products
// have no ticket row gives an empty list and goes straight to its production order.
iImpressaoPtr TImpressaoEscPos::DoConsultaFilaTicket(int aVenda, int aImpressora) {
    comTag("DoConsultaFilaTicket", [&] {
        FQrFilaTicket = DoConsultaLinhas(
            QStringLiteral("SELECT DISTINCT mt.codigo_impressora "
                           "FROM vendaitem vi "
                           "JOIN venda v ON v.ven_001 = vi.ven_001 AND v.emp_001 = vi.emp_001 "
                           "JOIN materiais m ON m.mat_001 = vi.mat_001 AND m.emp_001 = vi.emp_001 "
                           "JOIN materiais_ticket mt ON mt.id_produto = vi.mat_001 AND mt.id_empresa = vi.emp_001 "
                           "WHERE vi.ven_001 = ? AND vi.emp_001 = ? AND vi.sit_001 = 4 AND vi.ite_013 = ? "
                           "AND v.ven_024 IN ('M', 'B', 'C', 'D')") +
                kTicketPendente + kDesde2025 + SqlFiltroMobile() + QStringLiteral(" ORDER BY mt.codigo_impressora"),
            {aVenda, empresa(), aImpressora});
    });
    return eu();
}

namespace {
// Department and revision queries supply the same two extra columns as the ticket ones, an empty
// ticket text and type 'D', so the shared header and line blocks can read both kinds without
// asking where the row came from.
QString extrasDepartamento() { return QStringLiteral("CAST('' AS text) AS ticket, CAST('D' AS text) AS tipo_impressao"); }
}  // namespace

// Loads the whole lines of a department into FQrItens. It works as a pair with the fraction query
// below, and both must run for the same sale and printer, because the blocks and the marks read
// the two lists together.
iImpressaoPtr TImpressaoEscPos::DoConsultaItensMobile(int aVenda, int aImpressora) {
    comTag("DoConsultaItensMobile", [&] {
        FQrItens = DoConsultaLinhas(SqlItens(DescricaoItem(), extrasDepartamento(), QString(),
                                             kInteiro + kNaoImpresso + QStringLiteral(" AND vi.ite_013 = ?") + SqlFiltroMobile()),
                                    {aVenda, empresa(), aImpressora});
    });
    return eu();
}

// The fraction half of the pair; it differs from the whole lines in kFracao and in the list it
// fills.
iImpressaoPtr TImpressaoEscPos::DoConsultaItensFracionadosMobile(int aVenda, int aImpressora) {
    comTag("DoConsultaItensFracionadosMobile", [&] {
        FQrItensFracionados =
            DoConsultaLinhas(SqlItens(DescricaoItem(), extrasDepartamento(), QString(),
                                      kFracao + kNaoImpresso + QStringLiteral(" AND vi.ite_013 = ?") + SqlFiltroMobile()),
                             {aVenda, empresa(), aImpressora});
    });
    return eu();
}

namespace {
// Type 'T' is what makes DoCabecalhoDepartamento print the TICKET row, and the text here is what
// DoLinhaDepartamento prints under the product.
QString extrasTicket() { return QStringLiteral("COALESCE(mt.texto, '') AS ticket, CAST('T' AS text) AS tipo_impressao"); }
// This join carries a question mark of its own that stands before those of the sale and company,
// so the ticket printer must be the first parameter of a query that uses it.
QString joinTicket() {
    return QStringLiteral("JOIN materiais_ticket mt ON mt.id_produto = vi.mat_001 AND mt.id_empresa = vi.emp_001 "
                          "AND mt.codigo_impressora = ?");
}
}  // namespace

// aImpressoraPai picks the lines by their department and aImpressoraTicket picks the ticket text
// through the join. The values are bound in text order: ticket printer, sale, company, department.
iImpressaoPtr TImpressaoEscPos::DoConsultaItensMobileTicket(int aVenda, int aImpressoraPai, int aImpressoraTicket) {
    comTag("DoConsultaItensMobileTicket", [&] {
        FQrItens = DoConsultaLinhas(SqlItens(DescricaoItem(), extrasTicket(), joinTicket(),
                                             kInteiro + kTicketPendente + QStringLiteral(" AND vi.ite_013 = ?") + kDesde2025 +
                                                 SqlFiltroMobile()),
                                    {aImpressoraTicket, aVenda, empresa(), aImpressoraPai});
    });
    return eu();
}

// Follows the same parameter order as the whole ticket lines above.
iImpressaoPtr TImpressaoEscPos::DoConsultaItensFracionadosMobileTicket(int aVenda, int aImpressoraPai, int aImpressoraTicket) {
    comTag("DoConsultaItensFracionadosMobileTicket", [&] {
        FQrItensFracionados = DoConsultaLinhas(SqlItens(DescricaoItem(), extrasTicket(), joinTicket(),
                                                        kFracao + kTicketPendente + QStringLiteral(" AND vi.ite_013 = ?") +
                                                            kDesde2025 + SqlFiltroMobile()),
                                               {aImpressoraTicket, aVenda, empresa(), aImpressoraPai});
    });
    return eu();
}

namespace {
// Adds the printer condition and its parameter together, so the number of question marks and
// values stays equal; a negative printer means lines of any department. The fixed conditions
// repeat those of DoConsultaRevisaoMobile and must change with them: if that query accepted a line
// this one leaves out, the line would stay unmarked and its sale would be taken again on each
// pass.
QString filtroRevisao(int aImpressora, QVariantList& params) {
    QString f = QStringLiteral(" AND COALESCE(vi.revisao_impresso, 0) = 0 AND v.ven_004 >= DATE '2025-07-01' "
                               "AND vi.ite_013 >= 0 AND m.imprime_revisao = 1");
    if (aImpressora >= 0) {
        f += QStringLiteral(" AND vi.ite_013 = ?");
        params << aImpressora;
    }
    return f;
}
}  // namespace

iImpressaoPtr TImpressaoEscPos::DoConsultaItensRevisao(int aVenda, int aImpressora) {
    comTag("DoConsultaItensRevisao", [&] {
        // Sale and company go in first and filtroRevisao appends the printer, matching the order
        // in which SqlItens places them in the text.
        QVariantList p{aVenda, empresa()};
        const QString f = filtroRevisao(aImpressora, p);
        FQrItens = DoConsultaLinhas(SqlItens(DescricaoItem(), extrasDepartamento(), QString(), kInteiro + f), p);
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoConsultaItensFracionadosRevisao(int aVenda, int aImpressora) {
    comTag("DoConsultaItensFracionadosRevisao", [&] {
        QVariantList p{aVenda, empresa()};
        const QString f = filtroRevisao(aImpressora, p);
        FQrItensFracionados =
            DoConsultaLinhas(SqlItens(DescricaoItem(), extrasDepartamento(), QString(), kFracao + f), p);
    });
    return eu();
}

// Joins three sources into one list ordered by line: add-ons (A), the line's note (B) and package
// parts (C, D, E). The note has the fixed order 100, so it follows add-ons with a lower order
// number. An add-on with quantity 2 prints as "+ 2x" and its description, or without the quantity
// when imprime_completo is 0 and the sale has no integration.
iImpressaoPtr TImpressaoEscPos::DoConsultaOpcionaisItem(int aVenda, int aItem) {
    // The twelve parameters are three groups of four, one for each part of the union. The first
    // group starts with company and sale, the other two with sale and company, and each ends with
    // the line twice: once to match it and once for the "below 0" test. With -1 that test is true
    // and the match no longer matters.
    comTag("DoConsultaOpcionaisItem", [&] {
        // Add-ons, the line's note and the package parts not yet printed, in one list; a line
        // below 0 gives those of every line of the sale, with the line in "item".
        FQrOpcionais = DoConsultaLinhas(
            QStringLiteral(
                "SELECT * FROM ("
                " SELECT o.id_vendaitem AS item, COALESCE(o.ordem, 0) AS ordem, 'A' AS tipo, "
                "  CASE WHEN v.integracao IS NOT NULL OR COALESCE(o.imprime_completo, 1) <> 0 "
                "       THEN '+ ' || trunc(COALESCE(o.quantidade, 0))::bigint || 'x ' || COALESCE(op.descricao, '') "
                "       ELSE '+ ' || COALESCE(op.descricao, '') END AS observacao, "
                "  COALESCE(o.valor, 0) AS valor "
                " FROM vendaitemopcional o "
                " JOIN venda v ON v.ven_001 = o.id_venda AND v.emp_001 = o.id_empresa AND v.emp_001 = ? "
                " LEFT JOIN opcional op ON op.id_opcional = o.id_opcional "
                " WHERE o.id_venda = ? AND (o.id_vendaitem = ? OR ? < 0) "
                " UNION ALL "
                " SELECT vi.ite_001, 100, 'B', 'Obs: ' || vi.ite_006, 0 FROM vendaitem vi "
                " WHERE vi.ven_001 = ? AND vi.emp_001 = ? AND (vi.ite_001 = ? OR ? < 0) AND btrim(COALESCE(vi.ite_006, '')) <> '' "
                "   AND vi.sit_001 NOT IN (0, 1, 2, 3) "
                " UNION ALL "
                " SELECT p.id_item, COALESCE(p.ordem, 0), CASE p.tipo WHEN 'A' THEN 'C' WHEN 'O' THEN 'D' ELSE 'E' END, "
                "  btrim(CASE p.tipo WHEN 'A' THEN 'Obs: ' || COALESCE(p.descricao, '') "
                "   WHEN 'O' THEN 'Opc: ' || trunc(COALESCE(p.quantidade, 0))::bigint || 'x ' || COALESCE(p.descricao, '') "
                "   ELSE '+ ' || trunc(COALESCE(p.quantidade, 0))::bigint || 'x ' || COALESCE(p.descricao, '') || "
                "    COALESCE((SELECT ' (' || CASE p.tamanho WHEN 'P' THEN d.tamanho_p WHEN 'M' THEN d.tamanho_m "
                "       WHEN 'G' THEN d.tamanho_g WHEN 'GG' THEN d.tamanho_gg WHEN 'E' THEN d.tamanho_extra END || ')' "
                "     FROM materiais pm, desc_tamanho_material d "
                "     WHERE pm.mat_004 = p.id_registro::text AND pm.emp_001 = p.id_empresa AND pm.b_venda_tamanho "
                "       AND d.id_empresa = pm.emp_001 LIMIT 1), '') END), "
                "  COALESCE(p.valor, 0) "
                " FROM vendaitem_pacote p "
                " WHERE p.id_venda = ? AND p.id_empresa = ? AND (p.id_item = ? OR ? < 0) AND COALESCE(p.impresso, 0) = 0 "
                "   AND p.tipo IN ('A', 'O', 'P') "
                ") x ORDER BY item, ordem, tipo, observacao"),
            {empresa(), aVenda, aItem, aItem, aVenda, empresa(), aItem, aItem, aVenda, empresa(), aItem, aItem});
    });
    return eu();
}

// Lists the composition rows of type 'I' for the line's product. The quantity is the one stored in
// the composition, not multiplied by the quantity sold. An ingredient whose unit is not found is
// still listed, with the unit blank.
iImpressaoPtr TImpressaoEscPos::DoConsultaFichaTecnica(int aVenda, int aItem) {
    comTag("DoConsultaFichaTecnica", [&] {
        FQrFichaTecnica = DoConsultaLinhas(
            QStringLiteral("SELECT DISTINCT c.descricao, mc.quantidade, un.uni_003 "
                           "FROM vendaitem vi "
                           "JOIN materiais_composicao mc ON mc.id_material = vi.mat_001 AND mc.id_empresa = vi.emp_001 "
                           "AND mc.tipo = 'I' "
                           "JOIN composicao c ON c.id_composicao = mc.id_composicao "
                           "LEFT JOIN unidades un ON un.uni_001 = c.id_unidade AND un.emp_001 = vi.emp_001 "
                           "WHERE vi.ven_001 = ? AND vi.emp_001 = ? AND vi.ite_001 = ? "
                           "ORDER BY c.descricao"),
            {aVenda, empresa(), aItem});
    });
    return eu();
}

// ---- marks ----
// Each mark touches the lines the print read (DoLinhasCarregadas), never the sale's other lines:
// one added after the print read its lines is still waiting and goes on the next print.

QString TImpressaoEscPos::DoLinhasCarregadas() const {
    QVariantList chaves;
    for (const QList<QSqlRecord>* l : {&FQrItens, &FQrItensFracionados})
        for (const QSqlRecord& r : *l) chaves << r.value(QStringLiteral("ite_001"));
    return chaves.isEmpty() ? QString() : Postagem::ArrayInteiros(chaves);
}

namespace {
// Both lists belong to one sale, so the first row found gives it. The fractions are asked when
// there are no whole lines; 0 means that both are empty.
int vendaDasLinhas(const QList<QSqlRecord>& inteiras, const QList<QSqlRecord>& fracoes) {
    const QList<QSqlRecord>& l = inteiras.isEmpty() ? fracoes : inteiras;
    return l.isEmpty() ? 0 : l.first().value(QStringLiteral("ven_001")).toInt();
}
}  // namespace

// Takes the lines out of the waiting state: ite_008 'S' records them as printed and ite_011 'N'
// drops the request. Sale and lines both come from the loaded rows, so the mark needs no
// parameter.
iImpressaoPtr TImpressaoEscPos::DoMudaItemMobileParaImpresso() {
    comTag("DoMudaItemMobileParaImpresso", [&] {
        const QString linhas = DoLinhasCarregadas();
        if (linhas.isEmpty()) return;
        DoExecutaSQL(QStringLiteral("UPDATE vendaitem SET ite_008 = 'S', ite_011 = 'N' "
                                    "WHERE ven_001 = ? AND emp_001 = ? AND ite_001 = ANY(CAST(? AS integer[]))"),
                     {vendaDasLinhas(FQrItens, FQrItensFracionados), empresa(), linhas});
    });
    return eu();
}

// Leaves the lines unprinted (ite_008 'N') but drops their request (ite_011 'N').
// DoConsultaImpressaoMobile asks for 'S' in ite_011, so the mobile loop does not find them again
// by itself.
iImpressaoPtr TImpressaoEscPos::DoMudaItemParaImpressaoErro() {
    comTag("DoMudaItemParaImpressaoErro", [&] {
        const QString linhas = DoLinhasCarregadas();
        if (linhas.isEmpty()) return;
        DoExecutaSQL(QStringLiteral("UPDATE vendaitem SET ite_008 = 'N', ite_011 = 'N' "
                                    "WHERE ven_001 = ? AND emp_001 = ? AND ite_001 = ANY(CAST(? AS integer[]))"),
                     {vendaDasLinhas(FQrItens, FQrItensFracionados), empresa(), linhas});
    });
    return eu();
}

// Sets the ticket's own mark and leaves ite_008 alone, because the production order that follows
// still has to find the same lines unprinted. aImpressora is the department, not the printer the
// ticket came out on.
iImpressaoPtr TImpressaoEscPos::DoMudaItemTicketParaImpresso(int aVenda, int aImpressora) {
    comTag("DoMudaItemTicketParaImpresso", [&] {
        const QString linhas = DoLinhasCarregadas();
        if (linhas.isEmpty()) return;
        DoExecutaSQL(QStringLiteral("UPDATE vendaitem SET ticket_impresso = 1 WHERE ven_001 = ? AND emp_001 = ? AND ite_013 = ? "
                                    "AND ite_001 = ANY(CAST(? AS integer[]))"),
                     {aVenda, empresa(), aImpressora, linhas});
    });
    return eu();
}

// The revision has a separate mark too, so a revision copy does not take a line away from its
// ticket or its production order.
iImpressaoPtr TImpressaoEscPos::DoMudaItemRevisaoParaImpresso(int aVenda) {
    comTag("DoMudaItemRevisaoParaImpresso", [&] {
        const QString linhas = DoLinhasCarregadas();
        if (linhas.isEmpty()) return;
        DoExecutaSQL(QStringLiteral("UPDATE vendaitem SET revisao_impresso = 1 WHERE ven_001 = ? AND emp_001 = ? "
                                    "AND ite_001 = ANY(CAST(? AS integer[]))"),
                     {aVenda, empresa(), linhas});
    });
    return eu();
}

// ---- blocks ----

iImpressaoPtr TImpressaoEscPos::DoCanalDepartamento() {
    // Prints the large title the kitchen looks for first. When the configuration swaps the
    // comanda's text, ven_027 takes the title and the header block prints the comanda number as
    // the observation instead, so neither is lost. A counter sale shows its pager only from 1 up;
    // 0 or NULL gives plain "BALCÃO".
    comTag("DoCanalDepartamento", [&] {
        const QString canal = FQrVenda.value(QStringLiteral("ven_024")).toString();
        QString texto;
        if (canal == QLatin1String("M")) {
            texto = Texto(FQrVenda, "mes_002");
        } else if (canal == QLatin1String("C")) {
            texto = LeConfiguracao(TConfigImpressao::ciTrocaTextoCanalComanda)
                        ? Texto(FQrVenda, "ven_027")
                        : QStringLiteral("COMANDA ") + tresDigitos(FQrVenda.value(QStringLiteral("ven_026")));
        } else if (canal == QLatin1String("B")) {
            const int pager = FQrVenda.value(QStringLiteral("pager")).toInt();
            texto = pager >= 1 ? QStringLiteral("BALCÃO - PAGER: ") + QString::number(pager) + QLatin1Char(' ')
                               : QStringLiteral("BALCÃO");
        } else if (canal == QLatin1String("P")) {
            texto = QStringLiteral("PDV");
        } else if (canal == QLatin1String("D")) {
            texto = EhRetirada() ? QStringLiteral("RETIRADA") : QStringLiteral("DELIVERY");
        }
        FBuffer << QStringLiteral("</ae><in><e><a> ") + texto + QStringLiteral(" </a></e></in>");
        DoLinhaSimples();
    });
    return eu();
}

namespace {
// The line the header takes its waiter, time and kind from.
const QSqlRecord* primeiraLinha(const QList<QSqlRecord>& inteiras, const QList<QSqlRecord>& fracoes) {
    // Returns a pointer into the caller's list, so it holds only until that list is loaded again.
    // It is null when both lists are empty, and the headers then leave the waiter and time blank
    // or use their fallbacks.
    if (!inteiras.isEmpty()) return &inteiras.first();
    if (!fracoes.isEmpty()) return &fracoes.first();
    return nullptr;
}
}  // namespace

iImpressaoPtr TImpressaoEscPos::DoCabecalhoDepartamento() {
    comTag("DoCabecalhoDepartamento", [&] {
        // The first line read speaks for the whole order: its waiter, its time and its kind go in
        // the header, even when later lines were added by someone else.
        const QSqlRecord* linha = primeiraLinha(FQrItens, FQrItensFracionados);
        QString garcom = linha ? Texto(*linha, "usu_002") : QString();
        // A line without a waiter's name falls back to the name of the sale's integration, and
        // without one to the sale's attendant.
        if (garcom.isEmpty()) {
            const QString integracao = Texto(FQrVenda, "integracao");
            garcom = !integracao.isEmpty() ? integracao : Texto(FQrVenda, "atendente");
        }
        const auto campo = [](const QString& rotulo, const QString& valor) {
            return QStringLiteral("</ae>") + rotulo + QStringLiteral("<e><n><c>") + valor + QStringLiteral("</c></n></e>");
        };
        FBuffer << campo(QStringLiteral("Pedido       : "), QLatin1Char('#') + FQrVenda.value(QStringLiteral("ven_029")).toString());
        FBuffer << campo(QStringLiteral("Departamento : "), Texto(FQrImpressora, "nome"));
        if (linha && linha->value(QStringLiteral("tipo_impressao")).toString() == QLatin1String("T"))
            FBuffer << QStringLiteral("</ae>Tipo         : <e><in> TICKET </in></e>");
        FBuffer << campo(QStringLiteral("Atendente    : "), garcom);
        FBuffer << campo(QStringLiteral("Data/Hora    : "), linha ? dataHora(linha->value(QStringLiteral("data_cadastro"))) : QString());
        if (FQrVenda.value(QStringLiteral("ven_024")).toString() == QLatin1String("D") && !EhRetirada())
            FBuffer << campo(QStringLiteral("Bairro:      : "), Texto(FQrCliente, "cep_003"));
        if (!FQrCliente.isEmpty()) FBuffer << campo(QStringLiteral("Cliente:     : "), Texto(FQrCliente, "cli_002"));
        // The other half of the swap made in DoCanalDepartamento: with the option on, ven_027 is
        // already the title, so the comanda number goes here. In the remaining cases ven_027 is
        // printed here if it has text.
        const bool comanda = FQrVenda.value(QStringLiteral("ven_024")).toString() == QLatin1String("C");
        if (comanda && LeConfiguracao(TConfigImpressao::ciTrocaTextoCanalComanda))
            FBuffer << campo(QStringLiteral("Observação   : "),
                             QStringLiteral("COMANDA ") + tresDigitos(FQrVenda.value(QStringLiteral("ven_026"))) +
                                 QStringLiteral("\r\n"));
        else if (!Texto(FQrVenda, "ven_027").isEmpty())
            FBuffer << campo(QStringLiteral("Observação   : "), Texto(FQrVenda, "ven_027"));
        DoLinhaDupla();
    });
    return eu();
}

// Follows the department header but names REVISÃO in place of a department, since one copy can
// hold lines of several. It has no fallback for a missing waiter, no ticket row and no district.
iImpressaoPtr TImpressaoEscPos::DoCabecalhoRevisao() {
    comTag("DoCabecalhoRevisao", [&] {
        const QSqlRecord* linha = primeiraLinha(FQrItens, FQrItensFracionados);
        const auto campo = [](const QString& rotulo, const QString& valor) {
            return QStringLiteral("</ae>") + rotulo + QStringLiteral("<e>") + valor + QStringLiteral("</e>");
        };
        FBuffer << campo(QStringLiteral("Pedido       : "), QLatin1Char('#') + FQrVenda.value(QStringLiteral("ven_029")).toString());
        FBuffer << QStringLiteral("</ae>Departamento : <e><in> REVISÃO </in></e>");
        FBuffer << campo(QStringLiteral("Atendente    : "), linha ? Texto(*linha, "usu_002") : QString());
        FBuffer << campo(QStringLiteral("Data/Hora    : "), linha ? dataHora(linha->value(QStringLiteral("data_cadastro"))) : QString());
        if (!FQrCliente.isEmpty()) {
            FBuffer << campo(QStringLiteral("Cliente:     : "), Texto(FQrCliente, "cli_002"));
            DoLinhaEmBranco();
        }
        const bool comanda = FQrVenda.value(QStringLiteral("ven_024")).toString() == QLatin1String("C");
        if (comanda && LeConfiguracao(TConfigImpressao::ciTrocaTextoCanalComanda))
            FBuffer << campo(QStringLiteral("Observação   : "),
                             QStringLiteral("COMANDA ") + tresDigitos(FQrVenda.value(QStringLiteral("ven_026"))));
        else if (!Texto(FQrVenda, "ven_027").isEmpty())
            FBuffer << campo(QStringLiteral("Observação   : "), Texto(FQrVenda, "ven_027"));
        DoLinhaDupla();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoCabecalhoItensDepartamento() {
    FBuffer << QStringLiteral("</ae>QTDE   PRODUTO");
    DoLinhaDupla();
    return eu();
}

// Writes one product with what belongs to it. A whole line of 2 reads "2x " and the description, a
// half reads "1/2 " and the description, and the size follows in brackets. The composition and
// technical sheet flags must have been read by DoLeConfigItensDepartamento before the first line
// is written.
void TImpressaoEscPos::DoLinhaDepartamento(const QSqlRecord& r, bool aFracao) {
    const QString texto = ToLabelQtdeItem(r, aFracao) + (aFracao ? QStringLiteral(" ") : QStringLiteral("x ")) +
                          Texto(r, "descricao") +
                          DoTextoTamanho(r.value(QStringLiteral("tamanho")).toString(),
                                         r.value(QStringLiteral("b_venda_tamanho")).toBool());
    // The condensed font is chosen by the row of the printer in FQrImpressora, so the order's
    // printer must be loaded first; a NULL there reads as 0 and gives the normal font.
    FBuffer << (inteiro(FQrImpressora, "fonte_condensada_departamento") != 0
                    ? QStringLiteral("</ae><n><c><e>") + texto + QStringLiteral("</e></c></n>")
                    : QStringLiteral("</ae><n><e>") + texto + QStringLiteral("</e></n>"));
    // Empty on production orders and revision copies, whose queries supply a blank text, so the
    // TICKET heading appears on tickets that have a text of their own.
    const QString ticket = Texto(r, "ticket");
    if (!ticket.isEmpty()) {
        FBuffer << QStringLiteral("</ae>TICKET:");
        FBuffer << (aFracao ? QStringLiteral("</ae><n>    ") + ticket + QStringLiteral("</n>")
                            : QStringLiteral("</ae><n><c><e>    ") + ticket + QStringLiteral("</e></c></n>"));
    }
    if (FComposicaoItens) DoMontaComposicaoItem(r.value(QStringLiteral("composicao")).toString());
    if (FFichaTecnicaItens) DoMontaFichaTecnicaItem(r.value(QStringLiteral("ite_001")).toInt());
}

// Puts a single rule between lines and then one closing rule: single when fractions come next,
// double when the list ends here. Three lines without fractions give two single rules and a double
// one. Callers check first that there are whole lines, otherwise a lone closing rule would be
// printed.
void TImpressaoEscPos::DoPercorreInteiras(const std::function<void(const QSqlRecord&)>& aLinha) {
    for (int i = 0; i < FQrItens.size(); ++i) {
        aLinha(FQrItens.at(i));
        if (i + 1 < FQrItens.size()) DoLinhaSimples();
    }
    // Fraction lines follow under a single rule.
    if (!FQrItensFracionados.isEmpty())
        DoLinhaSimples();
    else
        DoLinhaDupla();
}

// Read once at the start of an item block and kept in members, so the configuration is not looked
// up again for each line.
void TImpressaoEscPos::DoLeConfigItensDepartamento() {
    FComposicaoItens = LeConfiguracao(TConfigImpressao::ciComposicaoDepartamento);
    FFichaTecnicaItens = LeConfiguracao(TConfigImpressao::ciFichaTecnicaDepartamento);
}

// Prints nothing when the sale has fractions only. The add-ons are asked for without prices, since
// the order is for the kitchen.
iImpressaoPtr TImpressaoEscPos::DoItensDepartamento() {
    comTag("DoItensDepartamento", [&] {
        if (FQrItens.isEmpty()) return;
        DoLeConfigItensDepartamento();
        DoPercorreInteiras([&](const QSqlRecord& r) {
            DoLinhaDepartamento(r, false);
            DoMontaOpcionalItem(r.value(QStringLiteral("ite_001")).toInt(), false);
        });
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoItensFracionadoDepartamento() {
    comTag("DoItensFracionadoDepartamento", [&] {
        // Without fractions the block is left out, and DoPercorreInteiras has already closed the
        // list with a double rule. With them, the double rule at the end of this block closes it.
        if (FQrItensFracionados.isEmpty()) return;
        DoLeConfigItensDepartamento();
        DoPercorreFracoes([&](const QSqlRecord& r) {
            DoLinhaDepartamento(r, true);
            if (DoMontaOpcionalItem(r.value(QStringLiteral("ite_001")).toInt(), false)) DoLinhaEmBranco();
        });
        DoLinhaDupla();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoRodapeDepartamento() {
    DoPulaLinhasFinal(1);
    FBuffer << QStringLiteral("</ce><e>ZUNFO</e>");
    FBuffer << QStringLiteral("</ce><c>Versão: ") + versao() + QStringLiteral("</c>");
    return eu();
}

// ---- producers ----

TImpressaoEscPos::TGanchoProducao& TImpressaoEscPos::GanchoProducao() {
    // One hook shared by the whole process and created on first use. DoProducao calls it between
    // the print and its marks; while it is unset, nothing happens.
    static TGanchoProducao g;
    return g;
}

// Runs f with the given sales locked and decides who commits. If a transaction is already open, f
// joins it and the commit stays with whoever opened it, so an order of several departments keeps
// one lock from start to end. If not, it opens its own and commits after f, even when f failed
// with an Exception.
void TImpressaoEscPos::DoEmTransacaoVendas(const QList<int>& aVendas, const std::function<void()>& f) {
    DoVerificaConexao();
    QSqlDatabase db = QSqlDatabase::database(FConexao, false);
    // A print of a run joins the run's transaction.
    if (TTransacao::IsAberta(db)) {
        // The false leaves out the wait limit that goes with a print's own transaction. A sale the
        // outer run has already locked is held by this same transaction, so locking it again does
        // not wait.
        impressao::travaVendas(db, aVendas, false);
        f();
        return;
    }
    TTransacao t(db);
    impressao::travaVendas(db, aVendas, true);
    try {
        f();
    } catch (const EAbort&) {
        // An abort leaves without reaching a commit, unlike other failures, whose earlier prints
        // are kept.
        throw;
    } catch (const Exception&) {
        // The prints that went before, and the failed one's marks, stay.
        try {
            t.Commit();
        } catch (const Exception& c) {
            DoGravaLogErro(QStringLiteral("ERRO_IMPRESSAO"), c.message());
        }
        // The inner handler has ended by now, so this raises f's failure. An error of the commit
        // itself is written to the log and does not replace it.
        throw;
    }
    t.Commit();
}

// Common course of a department order, ticket or revision copy: lock the sale, print, call the
// hook, mark. aImprime must load the two item lists and aMarca must read its lines from them.
// Lines added by the hook are not in the lists, so they stay waiting.
void TImpressaoEscPos::DoProducao(const QString& aPrefixo, int aVenda, const std::function<void()>& aImprime,
                                  const std::function<void()>& aMarca) {
    // Cleared first because the marks work from these lists. If aImprime failed before its queries
    // ran, the lines of the print before would still be there and would be marked in this one's
    // place.
    FQrItens.clear();
    FQrItensFracionados.clear();
    try {
        DoEmTransacaoVendas({aVenda}, [&] {
            // The savepoint keeps a failed statement from spoiling the transaction shared with the
            // run's other prints. Print and mark stand or fall together: if the mark fails, the
            // queue entry written under the same savepoint is undone too.
            impressao::noPontoSalvo(QSqlDatabase::database(FConexao, false), [&] {
                aImprime();
                if (GanchoProducao()) GanchoProducao()(aVenda);
                aMarca();
            });
        });
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // Logged, and the lines it read marked all the same, so the kitchen never gets them
        // again on its own; the failure goes on to the caller with its own text.
        DoGravaLogErro(aPrefixo, e.message());
        // The savepoint undid the database work but not the lists in memory, so aMarca still knows
        // which lines were read. A second failure is only logged, and the throw below raises the
        // print's own failure.
        try {
            aMarca();
        } catch (const Exception& m) {
            DoGravaLogErro(aPrefixo, m.message());
        }
        throw;
    }
}

// Prints what this station owes for one sale, department by department, with the tickets ahead of
// the production order. That order is needed: DoImprimeDepartamento sets ite_008 to 'S', and
// outside delivery the ticket queries ask for 'N', so tickets asked for afterwards would find no
// lines. The first failure ends the run, unlike DoProcessaFilaMobile, which reports it and goes
// on.
iImpressaoPtr TImpressaoEscPos::DoImprimePedidoProducao(int aVenda) {
    FTipoImpressao = TTipoImpressao::tiAcaoManual;
    // One lock of the sale for its tickets and production orders: a line added meanwhile is on
    // none of them and waits for the next print.
    DoEmTransacaoVendas({aVenda}, [&] {
        DoConsultaItensPedido(aVenda);
        // Walked as a copy, like the tickets below, because the member lists belong to the last
        // query and may be filled again while the loop runs.
        const QList<QSqlRecord> pedidos = FQrItensPedido;
        for (const QSqlRecord& p : pedidos) {
            const int codigo = p.value(QStringLiteral("ite_013")).toInt();
            FNumeroVenda = aVenda;
            DoConsultaFilaTicket(aVenda, codigo);
            const QList<QSqlRecord> tickets = FQrFilaTicket;
            for (const QSqlRecord& t : tickets) {
                try {
                    DoImprimeTicket(aVenda, codigo, t.value(QStringLiteral("codigo_impressora")).toInt());
                } catch (const EAbort&) {
                    throw;
                } catch (const Exception& e) {
                    // By now DoProducao has logged the failure and tried to mark the lines. The
                    // tag tells the caller which kind of print failed, and the exception still
                    // passes through DoEmTransacaoVendas, which commits the earlier departments
                    // before raising it.
                    throw Exception(QStringLiteral("[TICKET] ") + e.message());
                }
            }
            try {
                DoImprimeDepartamento(aVenda, codigo);
            } catch (const EAbort&) {
                throw;
            } catch (const Exception& e) {
                throw Exception(QStringLiteral("[DEPART] ") + e.message());
            }
        }
    });
    return eu();
}

// Builds a department order or a ticket and puts it in the print queue. The caller supplies the
// queries that load the lines; aImpressora is the printer the paper comes out on, which for a
// ticket is not the lines' department.
void TImpressaoEscPos::DoMontaPedido(int aVenda, int aImpressora, const std::function<void()>& aConsultaItens,
                                     const QString& aDescricao) {
    aConsultaItens();
    // With nothing to print it ends before touching the buffer or the queue, so no blank order
    // comes out. The marks then find empty lists and change nothing.
    if (FQrItens.isEmpty() && FQrItensFracionados.isEmpty()) return;
    // Printer, sale and client are loaded before the blocks, which read them from FQrImpressora,
    // FQrVenda and FQrCliente. The buffer is reset before the first block so that text of an
    // earlier print does not come along.
    DoConsultaImpressora(aImpressora);
    DoResetaBuffer();
    FNumeroVenda = aVenda;
    DoConsultaVenda(aVenda);
    DoConsultaCliente();
    DoCanalDepartamento();
    DoCabecalhoDepartamento();
    DoCabecalhoItensDepartamento();
    DoItensDepartamento();
    DoItensFracionadoDepartamento();
    DoRodapeDepartamento();
    // The order is stored as PENDENTE in the queue, so a normal return here means it was queued,
    // not that paper came out. The description joins the kind and the channel, such as
    // "DEPARTAMENTO | BALCÃO 152".
    DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), aDescricao + DoIdentificaCanal(), aVenda);
}

// Production order of one department: the same printer code selects the lines by ite_013 and
// receives the paper. The lines are marked as printed in the same savepoint that queues the order.
iImpressaoPtr TImpressaoEscPos::DoImprimeDepartamento(int aVenda, int aImpressora) {
    FNumeroVenda = aVenda;
    DoProducao(
        QStringLiteral("DEPART_IMP_") + QString::number(aImpressora), aVenda,
        [&] {
            DoMontaPedido(aVenda, aImpressora,
                          [&] {
                              DoConsultaItensMobile(aVenda, aImpressora);
                              DoConsultaItensFracionadosMobile(aVenda, aImpressora);
                          },
                          QStringLiteral("DEPARTAMENTO | "));
        },
        [&] { DoMudaItemMobileParaImpresso(); });
    return eu();
}

// aImpressoraPai selects and marks the lines, and aImpressoraTicket receives the paper and gives
// its name to the log entry. Swapping the two would look for lines in the wrong department and
// leave the printed ones unmarked.
iImpressaoPtr TImpressaoEscPos::DoImprimeTicket(int aVenda, int aImpressoraPai, int aImpressoraTicket) {
    FNumeroVenda = aVenda;
    DoProducao(
        QStringLiteral("TICKET_IMP_") + QString::number(aImpressoraTicket), aVenda,
        [&] {
            DoMontaPedido(aVenda, aImpressoraTicket,
                          [&] {
                              DoConsultaItensMobileTicket(aVenda, aImpressoraPai, aImpressoraTicket);
                              DoConsultaItensFracionadosMobileTicket(aVenda, aImpressoraPai, aImpressoraTicket);
                          },
                          QStringLiteral("TICKET | "));
        },
        [&] { DoMudaItemTicketParaImpresso(aVenda, aImpressoraPai); });
    return eu();
}

// One copy for the whole sale on a single printer: the -1 in both queries takes lines of every
// department, and aImpressora is just where it prints. The queries do not apply SqlFiltroMobile,
// so a copy started by a phone's line also lists the sale's other lines still without a revision.
iImpressaoPtr TImpressaoEscPos::DoImprimeRevisao(int aVenda, int aImpressora) {
    FNumeroVenda = aVenda;
    DoProducao(
        QStringLiteral("ERRO_REVISAO"), aVenda,
        [&] {
            DoConsultaItensRevisao(aVenda, -1);
            DoConsultaItensFracionadosRevisao(aVenda, -1);
            // An empty copy ends here, as in DoMontaPedido. The steps below follow that method's
            // order and differ in the header and in the queue description.
            if (FQrItens.isEmpty() && FQrItensFracionados.isEmpty()) return;
            DoConsultaImpressora(aImpressora);
            DoResetaBuffer();
            FNumeroVenda = aVenda;
            DoConsultaVenda(aVenda);
            DoConsultaCliente();
            DoCanalDepartamento();
            DoCabecalhoRevisao();
            DoCabecalhoItensDepartamento();
            DoItensDepartamento();
            DoItensFracionadoDepartamento();
            DoRodapeDepartamento();
            DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("REVISÃO | ") + DoIdentificaCanal(), aVenda);
        },
        [&] { DoMudaItemRevisaoParaImpresso(aVenda); });
    return eu();
}

}  // namespace zunfo
