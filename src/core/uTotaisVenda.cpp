/*
 * Runs the read-only queries behind the sale totals and hands each result back as a double, an int
 * or a TTotalizadores. The single-value readers go mostly through soma and the three-sum readers
 * through totais, which both run their query inside LeituraComAviso; TotalItensVenda calls ValorDm
 * directly, so its errors reach the caller. Queries cover one company, the logged one unless
 * TotalPorDataEhCanal is given another. doTipoCouvert reads the configuration instead of the
 * database. Nothing is kept between calls, so their order does not matter.
 */
#include "core/uTotaisVenda.h"

#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uCurrency.h"
#include "core/uDm.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

namespace zunfo {

using Sistema::Beans::TTotalizadores;

namespace {

// Callers list the values in the order of the placeholders in the SQL. Their COALESCE turns the
// NULL that SUM or MAX gives over no rows into 0.
double soma(const QString& sql, std::initializer_list<QVariant> valores) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] { return Postagem::ValorDm(sql, valores).toDouble(); });
}

// The company's finished sales that meet the condition (its values follow the company).
TTotalizadores totais(int empresa, const QString& condicao, std::initializer_list<QVariant> valores) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO CONSULTAR TOTALIZADORES"), [&] {
        TQuery q;
        // The company goes in first because :emp comes first in the SQL; 0 or a negative number
        // means the logged company.
        TParams p = Postagem::Valores({empresa > 0 ? empresa : EmpresaLogada()});
        // The generated names (p2, p3 and so on) differ from :caixa or :inicio in the conditions,
        // so a condition's values must come in the order of its placeholders.
        for (const QVariant& v : valores) p.CreateParam(QStringLiteral("p%1").arg(p.Count() + 1), v);
        Tdm::doOpenSQL(q,
                       QStringLiteral("SELECT COALESCE(SUM(ven_008), 0), COALESCE(SUM(ven_007), 0), "
                                      "COALESCE(SUM(ven_009), 0) FROM venda WHERE emp_001 = :emp AND sit_001 = 1 AND ") +
                           condicao,
                       p);
        // The fields follow the column order of the SELECT: surcharge, discount, total. Reordering
        // the columns means reordering these lines.
        TTotalizadores t;
        t.Acrescimo = q.Fields(0).AsFloat();
        t.Desconto = q.Fields(1).AsFloat();
        t.Total = q.Fields(2).AsFloat();
        return t;
    });
}

}  // namespace

double TotalItensVenda(int aIdVenda) {
    const QVariant v = Postagem::ValorDm(QStringLiteral("SELECT fn_total_itens_venda(:venda, :empresa) AS VLR"),
                                {aIdVenda, EmpresaLogada()});
    const double total = v.toDouble();
    // The test is made in cents but the total is returned unrounded: 0.004 counts as 0 cents and
    // gives 0.0.
    return MoneyCents(total) > 0 ? total : 0.0;
}

TTotalizadores TdmTotais::TotalPorCaixa(int ACaixa) {
    return totais(0, QStringLiteral("id_caixa_abertura = :caixa"), {ACaixa});
}

namespace {
// Whole days on the raw column: its index serves them and the last second's fraction counts.
const char* const kPeriodo = "ven_004 >= CAST(:inicio AS date) AND ven_004 < CAST(:fim AS date) + 1";
}  // namespace

TTotalizadores TdmTotais::TotalPorDataEhCanal(const QDate& ADataInicial, const QDate& ADataFinal,
                                              const QString& ACanal, int AEmpresa) {
    // Without a channel filter the condition has two values, with one it has three. For 1 to 31
    // March the period runs from 1 March 00:00 up to, but not including, 1 April 00:00.
    if (ACanal.isEmpty() || ACanal == QLatin1String("1"))
        return totais(AEmpresa, QString::fromLatin1(kPeriodo), {ADataInicial, ADataFinal});
    return totais(AEmpresa, QString::fromLatin1(kPeriodo) + QStringLiteral(" AND ven_024 = :canal"),
                  {ADataInicial, ADataFinal, ACanal});
}

double TdmTotais::doCalcularValorDescontoProdutosSemTaxa(int aIdVenda) {
    return Postagem::LeituraComAviso(QStringLiteral("ERRO"), [&] {
        const Currency isentos = Currency::FromVariant(Postagem::ValorDm(
            QStringLiteral("SELECT COALESCE(SUM(i.ite_005), 0) FROM vendaitem i "
                           "JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
                           "WHERE i.ven_001 = :venda AND i.emp_001 = :emp AND i.sit_001 = 4 AND m.sem_taxa_servico"),
            {aIdVenda, EmpresaLogada()}));
        // Leaves early when there is nothing exempt, or when the sum is negative, so the discount
        // is never below 0.
        if (isentos <= Currency()) return 0.0;
        // The raw count of ten-thousandths is also ten percent of the amount in hundred-
        // thousandths, so the share is rounded to cents without any inexact step.
        return static_cast<double>(DivideABNT(isentos.Raw(), 1000)) / 100.0;
    });
}

double TdmTotais::doCalculaTotalItensComDesconto(int aIdVenda) {
    return soma(QStringLiteral("SELECT COALESCE(SUM(i.ite_005), 0) FROM vendaitem i "
                               "JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
                               "JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
                               "WHERE i.ven_001 = :venda AND i.emp_001 = :emp AND i.sit_001 = 4 AND c.nao_totaliza_cupom"),
                {aIdVenda, EmpresaLogada()});
}

double TdmTotais::doSomaPagamentoAntecipado(int aIdVenda) {
    return soma(QStringLiteral("SELECT COALESCE(SUM(valor), 0) FROM caixaitem WHERE id_venda = :venda "
                               "AND id_empresa = :emp AND tipo_movimento = 'E' AND classificacao = 'V'"),
                {aIdVenda, EmpresaLogada()});
}

double TdmTotais::doSomaValorTroco(int aIdVenda) {
    // The join matches number and company together, so closings of different companies that share
    // a number do not mix.
    return soma(QStringLiteral("SELECT COALESCE(SUM(i.troco_dinheiro), 0) FROM encerravendaitem i "
                               "JOIN encerravenda e ON e.enc_001 = i.enc_001 AND e.emp_001 = i.emp_001 "
                               "WHERE e.ven_001 = :venda AND e.emp_001 = :emp AND e.sit_001 = 1"),
                {aIdVenda, EmpresaLogada()});
}

int TdmTotais::doUltimoItemCaixaItemPorCaixa(int aIdCaixa) {
    // The number passes through a double, which holds whole numbers exactly up to 2^53. A 0 can
    // also mean that the read failed, not just that the shift is empty.
    return static_cast<int>(
        soma(QStringLiteral("SELECT COALESCE(MAX(item), 0) FROM caixaitem WHERE id_caixa = :caixa AND id_empresa = :emp"),
             {aIdCaixa, EmpresaLogada()}));
}

int TdmTotais::doTotalizaMesaComanda(const QString& aCanal, int aStatus) {
    // aCanal is ignored here: free tables are counted from mesa itself, and NOT EXISTS drops a
    // table as soon as one open sale points to it, so several sales on one table do not distort
    // the count.
    if (aStatus == 4)
        return static_cast<int>(soma(QStringLiteral("SELECT COUNT(*) FROM mesa m WHERE m.emp_001 = :emp AND m.sit_001 = 4 "
                                                    "AND NOT EXISTS (SELECT 1 FROM venda v WHERE v.emp_001 = m.emp_001 "
                                                    "AND v.ven_024 = 'M' AND v.sit_001 IN (8, 21) "
                                                    "AND v.ven_025 = m.mes_001)"),
                                     {EmpresaLogada()}));
    return static_cast<int>(soma(QStringLiteral("SELECT COUNT(*) FROM venda WHERE ven_024 = :canal AND sit_001 = :status "
                                                "AND emp_001 = :emp"),
                                 {aCanal, aStatus, EmpresaLogada()}));
}

int TdmTotais::doTipoCouvert(const QString& aCanal) {
    return TConfigIni::LeInteger(aCanal == QLatin1String("M") ? QStringLiteral("MESA") : QStringLiteral("COMANDA"),
                                 QStringLiteral("TIPO_COUVERT"), 0);
}

}  // namespace zunfo
