/*
 * Turns sales already made into items of an NF-e and records which sales they came from. Pesquisa
 * lists sales not yet tied to a note; Incluir takes the chosen ones, reads their lines, builds or
 * merges item rows through TCalculoItemNFe, and has RateiaDiferenca spread the gap between what
 * the sales were paid and what their lines are worth. Rows travel as maps keyed by column name,
 * and that gap is worked out in whole cents. The SQL here only reads: results go back in the
 * caller's lists.
 */
#include "fiscal/nfe55/uVinculoCupomNFe.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uPostagemSessao.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "fiscal/nfe55/uEdicaoNFe.h"
#include "fiscal/nfe55/uItemNFe.h"


namespace zunfo {

namespace {

double R(double v) { return RoundABNT(v, 2); }

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

}  // namespace

std::vector<QVariantMap> TVinculoCupomVendas::Pesquisa(TdmNFeDados& aDados, const TFiltroVinculoCupom& f) {
    // A sale counts as used when a reference row of a note of the same company carries its number.
    // That column is text, so the CASE casts only one to nine digits, which fit an integer; other
    // text yields NULL and excludes nothing. The lateral join takes the nfce row with the highest
    // id, whose number and access key fill in where the sale has none of its own.
    QString sql = QStringLiteral(
        "SELECT v.ven_001, v.ven_004, v.cli_001, v.numero_cupom, COALESCE(v.cupom_sat, n.numero) AS cupom_sat, "
        "CAST(c.cli_002 AS varchar(80)) AS cli_002, v.ven_009, "
        "CAST(COALESCE(NULLIF(v.ven_038, ''), n.chave_acesso) AS varchar(50)) AS ven_038, 0 AS selecionado "
        "FROM venda v LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
        "LEFT JOIN LATERAL (SELECT x.numero, x.chave_acesso FROM nfce x WHERE x.venda = v.ven_001 AND x.id_empresa = v.emp_001 "
        "ORDER BY x.id DESC "
        "LIMIT 1) n ON true "
        "WHERE NOT EXISTS (SELECT 1 FROM nfe_cupom_referenciado r JOIN nfe z ON z.id_nota = r.id_nota "
        "AND z.id_empresa = v.emp_001 WHERE CASE WHEN trim(r.n_venda) ~ '^[0-9]{1,9}$' "
        "THEN trim(r.n_venda)::integer END = v.ven_001) "
        "AND COALESCE(v.numero_cupom, 0) <> 0 AND v.ven_004 BETWEEN ? AND ? AND v.emp_001 = ?");
    // Values are bound by position: a filter below adds its mark after these three, so its value
    // must be appended last.
    QVariantList valores = {f.Inicio, f.Fim, EmpresaLogada()};
    const QString texto = f.Texto.trimmed();
    if (!texto.isEmpty()) {
        if (f.Opcao == 0) {
            sql += QStringLiteral(" AND upper(c.cli_002) LIKE upper(?)");
            valores << QLatin1Char('%') + texto + QLatin1Char('%');
        } else {
            bool ok = false;
            // The text must be a whole number before it reaches the query; something like 12a
            // raises instead of searching.
            const int numero = texto.toInt(&ok);
            if (!ok)
                throw Exception(QStringLiteral("Informe somente números para pesquisar por %1 !")
                                    .arg(f.Opcao == 1 ? QStringLiteral("Nº Cupom") : QStringLiteral("Nº SAT/NFC-e")));
            sql += f.Opcao == 1 ? QStringLiteral(" AND v.numero_cupom = ?") : QStringLiteral(" AND v.cupom_sat = ?");
            valores << numero;
        }
    }
    sql += QStringLiteral(" ORDER BY v.ven_004 DESC, v.ven_001 DESC");
    return TEdicaoNFe::Consulta(aDados.Conexao(), sql, valores);
}

// A NULL, missing or non-numeric number reads as 0 and makes the sale non-fiscal.
bool TVinculoCupomVendas::EhFiscal(const QVariantMap& aVenda) { return aVenda.value(QStringLiteral("cupom_sat")).toInt() >= 1; }

bool TVinculoCupomVendas::PossuiCuponsMisturados(const std::vector<QVariantMap>& aSelecionadas) {
    bool fiscal = false, naoFiscal = false;
    for (const QVariantMap& v : aSelecionadas) (EhFiscal(v) ? fiscal : naoFiscal) = true;
    return fiscal && naoFiscal;
}

double TVinculoCupomVendas::TotalSelecionado(const std::vector<QVariantMap>& aSelecionadas) {
    // Each value is brought to cents before adding, so binary fractions do not pile up.
    qint64 t = 0;
    for (const QVariantMap& v : aSelecionadas) t += MoneyCents(v.value(QStringLiteral("ven_009")).toDouble());
    return MoneyFromCents(t);
}

void TVinculoCupomVendas::RateiaDiferenca(std::vector<QVariantMap>& aItens, double aDiferenca, double aAliquotaSN,
                                          bool aRTC) {
    const qint64 diferenca = MoneyCents(aDiferenca);
    if (aItens.empty() || diferenca == 0) return;
    const qint64 n = static_cast<qint64>(aItens.size());
    // What the sales were paid beyond their items: equal shares as other charges. Below them
    // (closing discounts): shares of each item's value as discount, so no item goes below zero.
    std::vector<qint64> cotas(aItens.size(), 0), valores(aItens.size(), 0);
    qint64 base = 0;
    for (size_t k = 0; k < aItens.size(); ++k) base += valores[k] = MoneyCents(aItens[k].value(QStringLiteral("vl_total")).toDouble());
    // Also guards the division further down: a discount over a base of 0 raises here.
    if (diferenca < 0 && -diferenca > base)
        throw Exception(QStringLiteral("O desconto das vendas (%1) é maior que o valor dos itens da nota (%2).")
                            .arg(QString::number(MoneyFromCents(-diferenca), 'f', 2), QString::number(MoneyFromCents(base), 'f', 2)));
    // The last item takes the rest; of a discount, the last one worth it (a free item is not).
    size_t resto = aItens.size() - 1;
    if (diferenca < 0)
        while (resto > 0 && valores[resto] == 0) --resto;
    qint64 acumulado = 0;
    for (size_t k = 0; k < aItens.size(); ++k) {
        if (k == resto) continue;
        // A surcharge of 0.10 over three items gives 0.03, 0.03 and the rest, 0.04. A discount of
        // 1.00 over items of 10.00, 20.00 and 0.00 gives 0.33 to the first, nothing to the free
        // one and the remaining 0.67 to the second. The sign is taken off before dividing and put
        // back after, so the rounding works on a positive amount.
        cotas[k] = diferenca > 0 ? DivideABNT(diferenca, n) : -DivideABNT(-diferenca * valores[k], base);
        acumulado += cotas[k];
    }
    cotas[resto] = diferenca - acumulado;
    // Rounded shares can leave too much for the item taking the rest: a discount of 0.02 over five
    // items of 0.01 rounds the first four shares to 0, and the fifth cannot carry 0.02.
    if (valores[resto] + cotas[resto] < 0)
        throw Exception(QStringLiteral("O desconto das vendas não cabe no item %1 da nota.")
                            .arg(aItens[resto].value(QStringLiteral("descricao")).toString()));
    for (size_t k = 0; k < aItens.size(); ++k) {
        QVariantMap& r = aItens[k];
        // Adds in cents to a column, which counts as 0 when it is missing.
        const auto soma = [&r](const char* coluna, qint64 centavos) {
            const QString c = QString::fromLatin1(coluna);
            r[c] = MoneyFromCents(MoneyCents(r.value(c).toDouble()) + centavos);
        };
        if (cotas[k] > 0) soma("vl_outros", cotas[k]);
        else soma("vl_desconto", -cotas[k]);
        soma("vl_total", cotas[k]);
        // Taxes are computed on the row's total, so this must follow the changes above.
        TCalculoItemNFe::RecalculaLinha(r, aAliquotaSN, aRTC);
    }
}

TVinculoCupomVendas::TResultado TVinculoCupomVendas::Incluir(TdmNFeDados& aDados,
                                                             const std::vector<QVariantMap>& aSelecionadas,
                                                             const TContextoVinculoCupom& ctx,
                                                             std::vector<QVariantMap>& aItens,
                                                             std::vector<QVariantMap>& aCupons) {
    QSqlDatabase db = aDados.Conexao();
    // The work is done on copies, moved into the caller's lists only at the end, so an exception
    // midway leaves both lists as they were.
    std::vector<QVariantMap> itens = aItens, cupons = aCupons;
    TResultado res;
    qint64 totalItens = 0;  // cents
    for (const QVariantMap& venda : aSelecionadas) {
        const int numeroVenda = venda.value(QStringLiteral("ven_001")).toInt();
        const bool fiscal = EhFiscal(venda);
        // item_origem gets a name of its own because m.* can bring an orm_codigo as well, and one
        // map cannot hold both under the same key.
        const auto linhas = TEdicaoNFe::Consulta(
            db,
            QStringLiteral("SELECT i.ite_002, i.ite_005, COALESCE(i.desconto, 0) AS desconto, i.orm_codigo AS item_origem, "
                           "m.*, u.uni_003 FROM vendaitem i JOIN materiais m ON m.mat_001 = i.mat_001 "
                           "AND m.emp_001 = i.emp_001 LEFT JOIN unidades u ON u.uni_001 = m.uni_001 "
                           "AND u.emp_001 = m.emp_001 WHERE i.ven_001 = ? AND i.emp_001 = ? AND i.sit_001 = 4 "
                           "ORDER BY i.ite_001"),
            {numeroVenda, EmpresaLogada()});
        for (const QVariantMap& l : linhas) {
            // Counts sale lines, merged ones included, so the figure can exceed the rows added.
            ++res.QuantidadeItens;
            const double qtde = l.value(QStringLiteral("ite_002")).toDouble();
            // The line's value is already net of its own discount: the product's value is the
            // two together, and the discount is counted once, as the item's discount.
            const double valor = R(l.value(QStringLiteral("ite_005")).toDouble());
            const double desconto = R(l.value(QStringLiteral("desconto")).toDouble());
            // A line worth 9.00 after a discount of 1.00 gives a gross of 10.00, a discount of
            // 1.00 and a total of 9.00.
            const double bruto = R(valor + desconto);
            const QString codigo = Texto(l.value(QStringLiteral("mat_004")));
            const QString ncm = Texto(l.value(QStringLiteral("ncm")));
            // The search covers rows already on the note and those added from earlier sales;
            // without grouping, -1 sends each line to a new row.
            const int k = ctx.Agrupar ? TCalculoItemNFe::IndiceProduto(itens, codigo) : -1;
            if (k >= 0) {
                QVariantMap& r = itens[static_cast<size_t>(k)];
                const double quantidade = r.value(QStringLiteral("quantidade")).toDouble() + qtde;
                const double subTotal = R(r.value(QStringLiteral("sub_total")).toDouble() + bruto);
                const double descontoLinha = R(r.value(QStringLiteral("vl_desconto")).toDouble() + desconto);
                r[QStringLiteral("quantidade")] = quantidade;
                r[QStringLiteral("sub_total")] = subTotal;
                // The price becomes the average: 2 at 10.00 joined by 1 at 11.50 gives 31.50 over
                // 3, so 10.50.
                r[QStringLiteral("vl_unitario")] = quantidade > 0 ? R(subTotal / quantidade) : 0.0;
                r[QStringLiteral("vl_desconto")] = descontoLinha;
                r[QStringLiteral("vl_total")] = R(r.value(QStringLiteral("vl_total")).toDouble() + valor);
                const QString ncmLinha = Texto(r.value(QStringLiteral("ncm")));
                // The row's own NCM decides, and the tax is recomputed on the merged net value;
                // without rates the previous amount stays.
                if (const auto t = TCalculoItemNFe::TaxaIBPT(db, ncmLinha))
                    r[QStringLiteral("vl_imposto_transparencia")] = TCalculoItemNFe::LeiTransparencia(*t, R(subTotal - descontoLinha));
                TCalculoItemNFe::RecalculaLinha(r, ctx.AliquotaSN, ctx.RTC);
                totalItens += MoneyCents(valor);
                continue;
            }
            TItemNFe i;
            i.CodProduto = codigo;
            i.Descricao = Texto(l.value(QStringLiteral("mat_003")));
            i.Quantidade = qtde;
            i.Unidade = Texto(l.value(QStringLiteral("uni_003")));
            i.Desconto = desconto;
            i.VlUnitario = qtde > 0 ? R(bruto / qtde) : 0.0;
            i.SubTotal = bruto;
            i.Total = valor;
            if (fiscal) {
                i.CFOP = QStringLiteral("5929");
            } else {
                bool ok = false;
                // Passing through a number also normalises the text, so 05102 becomes 5102. A
                // value that is not a number aborts the whole inclusion, not just this line.
                const int cfop = Texto(l.value(QStringLiteral("cfop_consumidor"))).toInt(&ok);
                if (!ok)
                    throw Exception(QStringLiteral("O produto %1 - %2 não possui um CFOP válido (\"%3\").")
                                        .arg(codigo, i.Descricao, Texto(l.value(QStringLiteral("cfop_consumidor")))));
                i.CFOP = QString::number(cfop);
            }
            i.NCM = i.NCMTexto = ncm;
            i.CEST = Texto(l.value(QStringLiteral("cest")));
            // The origin stored on the sale line outranks the product's; with neither, the field
            // stays empty.
            const QVariant origem = l.value(QStringLiteral("item_origem")).isNull() ? l.value(QStringLiteral("orm_codigo"))
                                                                                      : l.value(QStringLiteral("item_origem"));
            i.Origem = origem.isNull() ? QString() : QString::number(origem.toInt());
            // The normal regime's consumer CST, or the Simples Nacional CSOSN (the NF-e's own,
            // else the consumer invoice's).
            bool ok = false;
            if (ctx.CRT == 1) {
                i.CodigoICMS = Texto(l.value(QStringLiteral("csosn_nfe"))).toInt(&ok);
                // A failed toInt has already put 0 in the field, so it is overwritten here, with
                // -1 standing for none.
                if (!ok) i.CodigoICMS = l.value(QStringLiteral("cso_codigo")).isNull() ? -1 : l.value(QStringLiteral("cso_codigo")).toInt();
            } else {
                i.CodigoICMS = l.value(QStringLiteral("cst_consumidor")).isNull() ? -1 : l.value(QStringLiteral("cst_consumidor")).toInt();
            }
            i.PIS = l.value(QStringLiteral("pis_codigo_saida")).toInt();
            i.COFINS = l.value(QStringLiteral("cof_codigo_saida")).toInt();
            i.AliqICMS = l.value(QStringLiteral("icms")).toDouble();
            i.RedBCICMS = l.value(QStringLiteral("redbasecalcicms")).toDouble();
            i.AliqPIS = l.value(QStringLiteral("pis")).toDouble();
            i.AliqCOFINS = l.value(QStringLiteral("cofins")).toDouble();
            if (ctx.RTC) {
                i.RefCST = Texto(l.value(QStringLiteral("ref_cst")));
                i.RefCClassTrib = Texto(l.value(QStringLiteral("ref_cclasstrib")));
                i.AliqIBSMun = l.value(QStringLiteral("ref_aliq_ibs_mun")).toDouble();
                i.AliqIBSUF = l.value(QStringLiteral("ref_aliq_ibs_uf")).toDouble();
                i.AliqCBS = l.value(QStringLiteral("ref_aliq_cbs")).toDouble();
                i.RedIBS = l.value(QStringLiteral("ref_red_ibs")).toDouble();
                i.RedCBS = l.value(QStringLiteral("ref_red_cbs")).toDouble();
                i.NaoIntegraBC = l.value(QStringLiteral("ref_nao_integra_bc")).toInt() != 0;
            }
            if (!ncm.isEmpty())
                if (const auto t = TCalculoItemNFe::TaxaIBPT(db, ncm))
                    i.LeiTransparencia = TCalculoItemNFe::LeiTransparencia(*t, valor);
            QVariantMap r = TCalculoItemNFe::Colunas(i, ctx.AliquotaSN);
            // Colunas leaves item, id_nota and gtin out. The number follows from the last row, so
            // it must be taken before the push below.
            r[QStringLiteral("item")] = TCalculoItemNFe::ProximoItem(itens);
            r[QStringLiteral("id_nota")] = ctx.IdNota;
            r[QStringLiteral("gtin")] = Texto(l.value(QStringLiteral("gtin")));
            r[QStringLiteral("cupom")] = QString::number(numeroVenda);
            TCalculoItemNFe::RecalculaLinha(r, ctx.AliquotaSN, ctx.RTC && !i.RefCST.isEmpty());
            itens.push_back(r);
            totalItens += MoneyCents(i.Total);
        }
        QVariantMap c;
        c[QStringLiteral("id_nota")] = ctx.IdNota;
        // This is the number, as text, that Pesquisa compares, so a saved reference keeps the sale
        // out of later searches.
        c[QStringLiteral("n_venda")] = QString::number(numeroVenda);
        c[QStringLiteral("n_sat")] = venda.value(QStringLiteral("cupom_sat")).isNull() ? QString()
                                                                                          : venda.value(QStringLiteral("cupom_sat")).toString();
        c[QStringLiteral("valor_cupom")] = venda.value(QStringLiteral("ven_009")).toDouble();
        c[QStringLiteral("chave_sat")] = Texto(venda.value(QStringLiteral("ven_038")));
        cupons.push_back(c);
    }
    // The note's items end up worth what the sales were paid, above or below their lines.
    res.TotalItens = MoneyFromCents(totalItens);
    // Sales paid 105.00 with lines of 100.00 leave 5.00 to spread as other charges; paid 95.00,
    // they leave -5.00 as discount. Only lines read in this call are in totalItens, but the shares
    // fall on the rows the note already had as well.
    const qint64 diferenca = MoneyCents(TotalSelecionado(aSelecionadas)) - totalItens;
    RateiaDiferenca(itens, MoneyFromCents(diferenca), ctx.AliquotaSN, ctx.RTC);
    aItens = std::move(itens);
    aCupons = std::move(cupons);
    return res;
}

}  // namespace zunfo
