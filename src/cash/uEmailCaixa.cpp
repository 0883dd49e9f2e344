/*
 * Fills the printable reports of a cash shift and mails its closing statement. The Prepara
 * functions share one path: load an XML template, set variables and tables under the names it
 * uses, then call Preparar, which has to come last. The two that gather sales data first answer
 * false, leaving the report untouched, when there is nothing to show. For the mail,
 * doExportaExtratoPdf prepares the statement, writes it to disk and returns the path, which can
 * then go to doEnviaEmailFechamento as the attachment.
 */
#include "cash/uEmailCaixa.h"

#include "cash/uCaixaStatus.h"
#include "cash/uImpressaoCaixa.h"
#include "cash/uRelatoriosCaixa.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uDataSet.h"
#include "core/uPaths.h"
#include "core/uServicosMenu.h"
#include "core/uTotaisVenda.h"
#include "core/Sistema.Beans.h"
#include "core/uMainDatabase.h"
#include "fiscal/base/uZOReMail.h"
#include "platform/report/uRelatorio.h"

#include <QDir>
#include <QSqlQuery>

namespace zunfo::caixa {

namespace {

// Rows are positional: the values appended have to follow the order of Campos, here forma and then
// valor.
Relatorio::TTabela tabelaFormas(const QList<TTotalFormaPagamento>& formas) {
    Relatorio::TTabela t;
    t.Campos = {QStringLiteral("forma"), QStringLiteral("valor")};
    for (const TTotalFormaPagamento& f : formas) t.Linhas.append({f.FormaPagamento, f.Valor});
    return t;
}

}  // namespace

// The company name is passed in rather than looked up here; doExportaExtratoPdf gets it from
// RazaoSocialEmpresa. This function does not check for an empty result before preparing the
// report.
void PreparaExtratoCaixa(Relatorio::TRelatorio& r, int aIdCaixa, int aIdEmpresa, const QString& aEmpresa) {
    CarregaRelatorioCaixa(r, QStringLiteral("repCaixa.xml"));
    r.SetVariavel(QStringLiteral("empresa"), aEmpresa);
    QSqlQuery q(MainDatabase());
    TCaixaStatus::doAbreExtrato(q, aIdCaixa, aIdEmpresa);
    r.SetDados(QStringLiteral("caixa"), q);
    r.SetDados(QStringLiteral("formas"), tabelaFormas(TCaixaStatus::doTotalizaFormasPagamento(aIdCaixa, aIdEmpresa)));
    r.Preparar();
}

bool PreparaExtratoFormaPagamento(Relatorio::TRelatorio& r, int aIdCaixa, int aIdEmpresa) {
    // The join to venda drops cash entries that belong to no sale, while the left join keeps
    // entries whose payment method is missing, with a NULL name. The 4 in GROUP BY and ORDER BY is
    // the position of canal, so inserting a column before it means changing both.
    const Relatorio::TTabela vendas = TabelaDoCaixa(QStringLiteral(
        "SELECT f.for_002 AS forma, SUM(ci.valor) AS valor, ci.tipo_movimento AS tipo, "
        "CASE v.ven_024 WHEN 'M' THEN 'Mesa' WHEN 'B' THEN 'Balcão' WHEN 'C' THEN 'Comanda' WHEN 'D' THEN 'Delivery' "
        "WHEN 'P' THEN 'PDV' ELSE 'Outro' END AS canal "
        "FROM caixaitem ci JOIN venda v ON v.ven_001 = ci.id_venda AND v.emp_001 = ci.id_empresa "
        "LEFT JOIN formapgto f ON f.for_001 = ci.id_formapgto AND f.emp_001 = ci.id_empresa "
        "WHERE ci.id_caixa = :caixa AND ci.id_empresa = :emp AND ci.tipo_movimento = 'E' AND v.sit_001 <> 2 "
        "GROUP BY f.for_002, ci.tipo_movimento, 4 ORDER BY f.for_002, 4"), aIdCaixa, aIdEmpresa);
    const Relatorio::TTabela crediario = tabelaFormas(TCaixaStatus::doRecebimentosCrediario(aIdCaixa, aIdEmpresa));
    // Both tables have to be empty to give up: a shift with no sales but one on-credit receipt
    // still gets its report.
    if (vendas.Linhas.isEmpty() && crediario.Linhas.isEmpty()) return false;
    CarregaRelatorioCaixa(r, QStringLiteral("repMovimentoFormaPag.xml"));
    CabecalhoCaixa(r, aIdCaixa, aIdEmpresa);
    r.SetDados(QStringLiteral("vendas"), vendas);
    r.SetDados(QStringLiteral("crediario"), crediario);
    r.Preparar();
    return true;
}

bool PreparaExtratoProdutosVendidos(Relatorio::TRelatorio& r, int aIdCaixa, int aIdEmpresa) {
    // Sales are chosen by the shift stored on the sale row, not by the shift of their payments,
    // and need status 1. The sort positions mean category, then quantity from highest to lowest,
    // then name: within one category, 12 units come before 5. They have to follow any change in
    // the column list.
    const Relatorio::TTabela produtos = TabelaDoCaixa(QStringLiteral(
        "SELECT COALESCE(c.cat_002, '') AS categoria, m.mat_001 AS codigo, COALESCE(m.mat_003, '') AS produto, "
        "SUM(i.ite_002) AS qtde, SUM(i.ite_005) AS total "
        "FROM vendaitem i JOIN venda v ON v.ven_001 = i.ven_001 AND v.emp_001 = i.emp_001 "
        "JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
        "LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
        "WHERE v.emp_001 = :emp AND v.id_caixa_abertura = :caixa AND v.sit_001 = 1 AND i.sit_001 NOT IN (0, 1, 2, 3) "
        "GROUP BY 1, 2, 3 ORDER BY 1, 4 DESC, 3"), aIdCaixa, aIdEmpresa);
    if (produtos.Linhas.isEmpty()) return false;
    CarregaRelatorioCaixa(r, QStringLiteral("repProdutosVendidos.xml"));
    CabecalhoCaixa(r, aIdCaixa, aIdEmpresa);
    // These totals come from a separate calculation over the shift, not from adding up the product
    // lines, so the surcharges and discounts of whole sales can be shown as well.
    const Sistema::Beans::TTotalizadores t = TdmTotais::TotalPorCaixa(aIdCaixa);
    r.SetVariavel(QStringLiteral("acrescimos"), TextoValorFechamento(t.Acrescimo));
    r.SetVariavel(QStringLiteral("descontos"), TextoValorFechamento(t.Desconto));
    r.SetVariavel(QStringLiteral("total"), TextoValorFechamento(t.Total));
    r.SetDados(QStringLiteral("produtos"), produtos);
    r.Preparar();
    return true;
}

// Runs no query itself: the figures come from t, which the caller has already filled.
void PreparaTotaisAgrupados(Relatorio::TRelatorio& r, const TTotaisAgrupados& t, const QString& aEmpresa, double aFracao) {
    CarregaRelatorioCaixa(r, QStringLiteral("repTotaisAgrupados.xml"));
    r.SetVariavel(QStringLiteral("empresa"), aEmpresa);
    r.SetVariavel(QStringLiteral("sTaxaServico"), TextoValorFechamento(t.TaxaServico));
    r.SetVariavel(QStringLiteral("sCouvert"), TextoValorFechamento(t.Couvert));
    // aFracao is a fraction, not a percentage: 0.1 is formatted as 10 with two decimals.
    r.SetVariavel(QStringLiteral("porcentagem"), Relatorio::Formatar(aFracao * 100, QStringLiteral("#0.00")));
    // The braces set the column names first and then an empty list of rows. Each loop below has to
    // append its values in the order of those names.
    Relatorio::TTabela canais{{QStringLiteral("canal"), QStringLiteral("valor"), QStringLiteral("vendas")}, {}};
    for (const TTotalCanal& c : t.Canais) canais.Linhas.append({c.Canal, c.Valor, c.Vendas});
    Relatorio::TTabela formas{{QStringLiteral("forma"), QStringLiteral("valor")}, {}};
    for (const auto& [forma, valor] : t.Formas) formas.Linhas.append({forma, valor});
    Relatorio::TTabela atendentes{{QStringLiteral("atendente"), QStringLiteral("itens"), QStringLiteral("vendas"),
                                   QStringLiteral("taxa")},
                                  {}};
    for (const TTaxaAtendente& a : t.Atendentes) atendentes.Linhas.append({a.Atendente, a.Itens, a.Vendas, a.Taxa});
    Relatorio::TTabela caixas{{QStringLiteral("texto")}, {}};
    for (const QString& c : t.Caixas) caixas.Linhas.append({c});
    // The tables are handed over only after their loops have filled them, and before Preparar.
    r.SetDados(QStringLiteral("canais"), canais);
    r.SetDados(QStringLiteral("formas"), formas);
    r.SetDados(QStringLiteral("atendentes"), atendentes);
    r.SetDados(QStringLiteral("caixas"), caixas);
    r.Preparar();
}

QString RazaoSocialEmpresa(int aIdEmpresa) {
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT emp_002 FROM empresas WHERE emp_001 = :emp"));
    q.SetParam(QStringLiteral("emp"), aIdEmpresa);
    q.Open();
    // An unknown company gives an empty name instead of an error, so the statement can still be
    // produced.
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

QString doExportaExtratoPdf(int aIdCaixa, int aIdEmpresa, const QDate& aData) {
    Relatorio::TRelatorio r;
    PreparaExtratoCaixa(r, aIdCaixa, aIdEmpresa, RazaoSocialEmpresa(aIdEmpresa));
    Clock::Sleep(250);
    const QString pasta = Paths::InProgramFolder(QStringLiteral("tmp"));
    // mkpath creates missing parent folders too and succeeds when the folder is already there, so
    // repeated exports need no check.
    QDir().mkpath(pasta);
    Clock::Sleep(2000);
    // The first arg call fills %1 and %2 together and the second fills %3. Shift 12 on 5 March
    // 2024 gives Caixa05-03-2024(cod-12).pdf, so exporting the same shift and date again uses the
    // same path.
    const QString arquivo = QStringLiteral("%1/Caixa%2(cod-%3).pdf").arg(pasta, aData.toString(QStringLiteral("dd-MM-yyyy"))).arg(aIdCaixa);
    r.ExportarPdf(arquivo);
    return arquivo;
}

// The caller supplies the mail object, and only the recipient, subject, body and attachment are
// set here. The PDF has to be written beforehand.
void doEnviaEmailFechamento(IZOReMailEnvio& m, int aIdCaixa, int aIdEmpresa, const QString& aEndereco, const QString& aPdf) {
    TQuery q;
    // The left join keeps a shift whose user no longer exists, so its mail can still go out.
    q.SetSQL(QStringLiteral("SELECT to_char(c.data_abertura, 'DD/MM/YYYY'), to_char(c.data_fechamento, 'DD/MM/YYYY'), "
                            "u.usu_002, c.terminal FROM caixa c LEFT JOIN usuarios u ON u.usu_001 = c.id_usuario "
                            "WHERE c.id_caixa = :caixa AND c.id_empresa = :emp"));
    q.SetParam(QStringLiteral("caixa"), aIdCaixa);
    q.SetParam(QStringLiteral("emp"), aIdEmpresa);
    q.Open();
    // Checked before the mail object is touched, so an unknown shift leaves it without a recipient
    // or content.
    if (q.IsEmpty()) throw Exception(QStringLiteral("Caixa #%1 não encontrado !").arg(aIdCaixa));
    const QString abertura = q.Fields(0).AsString();
    const QString fechamento = q.Fields(1).AsString();
    m.AddAddress(aEndereco);
    m.SetSubject(QStringLiteral("Fechamento de Caixa (ZUNFO) - ") + fechamento);
    // The body is HTML, with br tags as line breaks, and the field numbers follow the column order
    // of the SELECT above: 2 is the user and 3 the terminal.
    m.SetBody({QStringLiteral(" - Fechamento de caixa (mensagem automática)<br><br>ID: #") + QString::number(aIdCaixa) +
               QStringLiteral("<br>Abertura: ") + abertura + QStringLiteral("<br>Fechamento: ") + fechamento +
               QStringLiteral("<br>Usuário : ") + q.Fields(2).AsString() + QStringLiteral("<br>Terminal: ") +
               q.Fields(3).AsString()});
    m.AddAttachment(aPdf);
    // Has to stay last, once the recipient, text and attachment are in place.
    m.Send();
}

}  // namespace zunfo::caixa
