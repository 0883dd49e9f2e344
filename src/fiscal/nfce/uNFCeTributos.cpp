// Item taxes and apportionment of an NFC-e conversion: seven passes over the working copy of
// the sale lines, in the order the item writer calls them.
#include "fiscal/nfce/uDmNFCe.h"

#include "core/uArredondamento.h"

#include <algorithm>

namespace zunfo {

namespace {

// The tags carry accented letters as UTF-8 bytes in a plain char literal, which fromUtf8 decodes.
QString Tag(const char* tag, const QString& msg) { return QString::fromUtf8(tag) + msg; }

// Raw counts ten-thousandths, so 100 is 0.01. doCalculaItensElegiveis and Rateia both test for a
// SubTotal strictly above it: a line of 0.01 takes no share, one of 0.02 does.
const Currency kUmCentavo = Currency::FromRaw(100);

Currency Arredondado(double v) { return Currency::FromDouble(RoundABNT(v, 2)); }

// SubTotal / T × A brought to the cent by the ABNT rule, in exact integer arithmetic.
Currency Cota(Currency subTotal, Currency total, Currency valor) {
    // An integer division by zero cannot be caught, so it is raised here as an Exception, which
    // the calling pass then tags with its own name.
    if (total.IsZero()) throw Exception(QStringLiteral("Divisão por zero"));
    // Raw values are ten-thousandths: the product has eight decimals, the cent two.
    const __int128 num = static_cast<__int128>(subTotal.Raw()) * valor.Raw();
    // The extra factor of 100 makes the quotient come out in whole cents. For 10.00 of 30.00 and a
    // value of 1.00: 100000 × 10000 over 300000 × 100 is 33, remainder 10000000.
    const __int128 den = static_cast<__int128>(total.Raw()) * 100;
    __int128 q = num / den;
    const __int128 r2 = (num % den) * 2;
    // Twice the remainder is compared with the divisor, both without sign, so the half is found
    // exactly and no double is involved.
    const __int128 d = den < 0 ? -den : den;
    const bool negativo = (num < 0) != (den < 0);
    const __int128 ar2 = r2 < 0 ? -r2 : r2;
    // Division truncates towards zero, so rounding moves q one cent away from zero, on the side
    // given by the sign. An exact half moves only an odd q: 12.5 cents stay 12, while 13.5 become
    // 14.
    if (ar2 > d || (ar2 == d && q % 2 != 0)) q += negativo ? -1 : 1;
    // From cents back to ten-thousandths: 33 becomes 3300, which is 0.33.
    return Currency::FromRaw(static_cast<qint64>(q) * 100);
}

}  // namespace

// The passes add to these totals with +=, so they must start from zero for each sale or the
// previous one's figures would be carried into it.
void TdmNFCeDados::ResetaTotalizadores() { FTotalizadores = TTotalizadores{}; }

// Counts the lines that will take part in the apportionment. Rateia recognises the last eligible
// line by this number, so it has to be computed after the lines are loaded and before any of the
// three apportionments, and its test must stay the same as the one in Rateia.
void TdmNFCeDados::doCalculaItensElegiveis() {
    FItensElegiveis = static_cast<int>(
        std::count_if(cdsItemVenda.cbegin(), cdsItemVenda.cend(), [](const TItemVendaNFCe& i) { return i.SubTotal > kUmCentavo; }));
}

// Spreads A over the eligible lines in proportion to SubTotal / TotalItens, writes each share into
// the given column and returns the sum. The last eligible line takes whatever is left, so the
// shares add up to A to the cent: 1.00 over three lines of 10.00 gives 0.33, 0.33 and 0.34.
Currency TdmNFCeDados::Rateia(Currency A, Currency TotalItens, bool guarda, Currency TItemVendaNFCe::*coluna) {
    Currency restante = A;
    Currency soma;
    int contador = 0;
    for (TItemVendaNFCe& i : cdsItemVenda) {
        // A skipped line keeps what its column already held; nothing is zeroed here. With guarda
        // false that goes for every line, and the sum returned is zero.
        if (!guarda || !(i.SubTotal > kUmCentavo)) continue;
        ++contador;
        Currency cota;
        // Shares rounded up can use A up before the last line: 0.03 over five equal lines gives
        // 0.01 to the first three, and the other two get zero.
        if (restante > Currency()) {
            if (contador == FItensElegiveis) {
                cota = restante;
            } else {
                cota = Cota(i.SubTotal, TotalItens, A);
                // A share never exceeds what is left, so the remainder cannot go negative.
                if (restante < cota) cota = restante;
            }
            restante -= cota;
        }
        i.*coluna = cota;
        soma += cota;
    }
    return soma;
}

// On a sale of type "D" with a delivery fee, the sale's Acrescimo is that fee and goes to
// total_frete. doExecutaRateioAcrescimo tests the same condition to leave it out, so the two must
// change together or the amount is counted twice or lost.
void TdmNFCeDados::doExecutaRateioTaxaEntrega() {
    try {
        if (qryVenda.TipoVenda != QLatin1String("D") || !qryVenda.TaxaEntrega) return;
        const Currency A = qryVenda.Acrescimo;
        FTotalizadores.TotalFrete += Rateia(A, qryVenda.SubTotalVenda, A > Currency(), &TItemVendaNFCe::total_frete);
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO CALCULAR RATEIO TAXA ENTREGA]:\r\n", e.message()));
    }
}

void TdmNFCeDados::doExecutaRateioAcrescimo() {
    try {
        const bool entrega = qryVenda.TipoVenda == QLatin1String("D") && qryVenda.TaxaEntrega;
        // With Acrescimo 8.00 and valor_taxa_adicional 2.00, a delivery spreads 2.00 here and 8.00
        // as freight; another sale spreads 10.00 here.
        const Currency A = entrega ? qryVenda.valor_taxa_adicional : qryVenda.Acrescimo + qryVenda.valor_taxa_adicional;
        FTotalizadores.TotalAcrescimo += Rateia(A, qryVenda.SubTotalVenda, A > Currency(), &TItemVendaNFCe::total_outros);
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO CALCULAR RATEIO ACRÉSCIMO]:\r\n", e.message()));
    }
}

void TdmNFCeDados::doExecutaRateioDesconto() {
    try {
        const Currency A = qryVenda.Desconto;
        // Cleared first because Rateia leaves ineligible lines alone, and the loop below adds to
        // the column: a second run would otherwise pile up on the first.
        for (TItemVendaNFCe& i : cdsItemVenda) i.total_desconto = Currency();
        // The returned sum is not used: it holds only the sale's discount, while TotalDesconto
        // also needs each line's own, added below.
        Rateia(A, qryVenda.SubTotalVenda, A > Currency(), &TItemVendaNFCe::total_desconto);
        for (TItemVendaNFCe& i : cdsItemVenda) {
            i.total_desconto += i.Desconto;
            FTotalizadores.TotalDesconto += i.total_desconto;
        }
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO CALCULAR RATEIO DESCONTO]:\r\n", e.message()));
    }
}

// Taxable base of a line, read from the columns the three apportionments fill, so it is valid only
// after them. total_desconto includes the line's own Desconto, which is taken out again so that
// only the share of the sale's discount lowers the base: 50.00 + 2.00 freight + 1.00 other, with
// total_desconto 5.00 of which 3.00 is the line's own, gives 51.00.
double TdmNFCeDados::CalculaBaseCalculo(const TItemVendaNFCe& i) const {
    if (!(i.SubTotal > Currency())) return 0;
    return RoundABNT((i.SubTotal + i.total_frete + i.total_outros - (i.total_desconto - i.Desconto)).ToDouble(), 2);
}

// A value that is zero, negative or NaN gives 0; otherwise the percentage is rounded to the cent,
// so 51.00 at 18 gives 9.18.
double TdmNFCeDados::doCalculaValorPorcentagem(double Valor, double Porcentagem) {
    try {
        if (!(Valor > 0)) return 0;
        return RoundABNT(Valor * Porcentagem / 100.0, 2);
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO CALCULAR VALOR]: \r\n", e.message()));
    }
}

bool TdmNFCeDados::IsValueIn(int Value, std::initializer_list<int> Values) {
    return std::find(Values.begin(), Values.end(), Value) != Values.end();
}

// Approximate taxes are taken on the plain SubTotal, not on CalculaBaseCalculo, so freight,
// surcharges and discounts do not change them.
void TdmNFCeDados::doCalculaLeiTransparencia() {
    try {
        for (TItemVendaNFCe& i : cdsItemVenda) {
            const double sub = i.SubTotal.ToDouble();
            const double mun = doCalculaValorPorcentagem(sub, i.AliquotaMunicipal);
            const double est = doCalculaValorPorcentagem(sub, i.AliquotaEstadual);
            const double fed = doCalculaValorPorcentagem(sub, i.AliquotaFederal);
            // Adds the three amounts already rounded, so the line's total matches the parts that
            // go into the separate totals.
            i.total_lei_transparencia = Arredondado(mun + est + fed);
            FTotalizadores.TotalLeiTranspMunicipal += Arredondado(mun);
            FTotalizadores.TotalLeiTranspEstadual += Arredondado(est);
            FTotalizadores.TotalLeiTranspFederal += Arredondado(fed);
            FTotalizadores.TotalLeiTransparencia += i.total_lei_transparencia;
            // Overwritten on each line: the last line's key is the one that stays.
            FTotalizadores.ChaveIBPT = i.ChaveIBPT;
        }
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO CALCULAR LEI DE TRANSPARÊNCIA FISCAL]:\r\n", e.message()));
    }
}

namespace {
// The code that decides the line's ICMS: the CSOSN under Simples Nacional, else the CST.
int CodigoICMS(const TItemVendaNFCe& i, int crt) { return (crt == 1 ? i.ICMS_CSOSN : i.ICMS_CST).toInt(); }
// toInt gives 0 for an empty text, and 0 is in the list as code "00"; the second test keeps a line
// without a code from being taxed as one.
bool CalculaICMS(const TItemVendaNFCe& i, int crt) {
    return TdmNFCeDados::IsValueIn(CodigoICMS(i, crt), {0, 10, 20, 70, 90}) &&
           !(crt == 1 ? i.ICMS_CSOSN : i.ICMS_CST).trimmed().isEmpty();
}
}  // namespace

// Fills each line's ICMS, PIS and COFINS and their totals. It must run after the apportionments,
// which feed the base, and before doCalculaIbsCbs, which reads and partly replaces its results.
void TdmNFCeDados::doCalculaImpostoIcmsPisCofins() {
    try {
        for (TItemVendaNFCe& i : cdsItemVenda) {
            const double base = CalculaBaseCalculo(i);
            // Zeroed first, so a line whose code computes no tax does not keep values from an
            // earlier run.
            i.base_pis = i.total_pis = i.base_cofins = i.total_cofins = i.base_icms = i.total_icms = Currency();
            const double pisPerc = i.PIS_Percentual.isNull() ? 0 : i.PIS_Percentual.toDouble();
            const double cofPerc = i.COFINS_Percentual.isNull() ? 0 : i.COFINS_Percentual.toDouble();
            // A null CST becomes 0, which is not in the list, so it yields no PIS; COFINS below
            // follows the same rule. Regime 1 skips both.
            if (IsValueIn(i.PIS_CST.isNull() ? 0 : i.PIS_CST.toInt(), {1, 2, 99}) && FCRT != 1) {
                i.total_pis = Arredondado(doCalculaValorPorcentagem(base, pisPerc));
                i.base_pis = Arredondado(base);
            }
            if (IsValueIn(i.COFINS_CST.isNull() ? 0 : i.COFINS_CST.toInt(), {1, 2, 99}) && FCRT != 1) {
                i.total_cofins = Arredondado(doCalculaValorPorcentagem(base, cofPerc));
                i.base_cofins = Arredondado(base);
            }
            if (CalculaICMS(i, FCRT)) {
                i.total_icms = Arredondado(doCalculaValorPorcentagem(base, i.ICMS_Percentual));
                i.base_icms = Arredondado(base);
            }
            FTotalizadores.TotalBaseICMS += i.base_icms;
            FTotalizadores.TotalICMS += i.total_icms;
            FTotalizadores.TotalPIS += i.total_pis;
            FTotalizadores.TotalCOFINS += i.total_cofins;
        }
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO CALCULAR ICMS, PIS e COFINS]:\r\n", e.message()));
    }
}

// Computes IBS and CBS on the same base as the other taxes, then corrects the ICMS where the line
// asks for it.
void TdmNFCeDados::doCalculaIbsCbs() {
    try {
        for (TItemVendaNFCe& i : cdsItemVenda) {
            if (!IsPreencheTagsRTC() || i.ref_nao_integra_bc != 0) continue;
            const double base = CalculaBaseCalculo(i);
            double ibsMun = 0, ibsUf = 0, cbs = 0;
            if (!(i.ref_red_ibs > 0)) {
                ibsMun = RoundABNT(i.ref_aliq_ibs_mun * base / 100.0, 2);
                ibsUf = RoundABNT(i.ref_aliq_ibs_uf * base / 100.0, 2);
            } else {
                const double fator = 1 - i.ref_red_ibs / 100.0;
                // The reduced rate is itself rounded to two decimals before it meets the base: a
                // rate of 10 with a reduction of 60 becomes 4, and a base of 100.00 yields 4.00.
                i.aliq_efet_ibs_mun = RoundABNT(i.ref_aliq_ibs_mun * fator, 2);
                i.aliq_efet_ibs_uf = RoundABNT(i.ref_aliq_ibs_uf * fator, 2);
                ibsMun = RoundABNT(base * i.aliq_efet_ibs_mun / 100.0, 2);
                ibsUf = RoundABNT(base * i.aliq_efet_ibs_uf / 100.0, 2);
            }
            if (!(i.ref_red_cbs > 0)) {
                cbs = RoundABNT(i.ref_aliq_cbs * base / 100.0, 2);
            } else {
                i.aliq_efet_cbs = RoundABNT(i.ref_aliq_cbs * (1 - i.ref_red_cbs / 100.0), 2);
                cbs = RoundABNT(base * i.aliq_efet_cbs / 100.0, 2);
            }
            const Currency valorItem = Arredondado(base) + i.total_pis + i.total_cofins;
            // The reform-adjusted ICMS replaces the line's ICMS only where its code computes
            // ICMS at all: a line exempt from ICMS (CST 40, or any CSOSN) stays without it.
            if (i.ref_integra_base_icms == 1 && CalculaICMS(i, FCRT)) {
                // IBS and CBS enter the ICMS base: 100.00 with 0.10 and 0.90 of them becomes
                // 101.00, and at 18 the ICMS goes from 18.00 to 18.18.
                const double baseIcms = RoundABNT(base + ibsMun + ibsUf + cbs, 2);
                if (baseIcms > 0) {
                    const Currency novaBase = Arredondado(baseIcms);
                    const Currency novoIcms = Arredondado(doCalculaValorPorcentagem(baseIcms, i.ICMS_Percentual));
                    // doCalculaImpostoIcmsPisCofins has already added this line to the totals, so
                    // its old amounts come out as the new ones go in. This must happen before the
                    // line's own fields are overwritten below.
                    FTotalizadores.TotalBaseICMS = FTotalizadores.TotalBaseICMS - i.base_icms + novaBase;
                    FTotalizadores.TotalICMS = FTotalizadores.TotalICMS - i.total_icms + novoIcms;
                    i.base_icms = novaBase;
                    i.total_icms = novoIcms;
                }
            }
            i.base_ibs_cbs = Arredondado(base);
            i.total_ibs_mun = Arredondado(ibsMun);
            i.total_ibs_uf = Arredondado(ibsUf);
            // Summed from the rounded parts, so municipal plus state always equals the line's IBS.
            i.total_ibs = i.total_ibs_mun + i.total_ibs_uf;
            i.total_cbs = Arredondado(cbs);
            i.total_item = valorItem;
            FTotalizadores.TotalBCReforma += i.base_ibs_cbs;
            FTotalizadores.TotalIBSMun += i.total_ibs_mun;
            FTotalizadores.TotalIBSUF += i.total_ibs_uf;
            FTotalizadores.TotalIBS += i.total_ibs;
            FTotalizadores.TotalCBS += i.total_cbs;
            FTotalizadores.TotalNF += i.total_item;
        }
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO CALCULAR IBS e CBS]:\r\n", e.message()));
    }
}

// Both the flag and a freight above zero are needed; a flagged document with no amount counts as
// having no fee.
bool TdmNFCeDados::IsPossuiTaxaEntrega() {
    return qryNFCe.value(QStringLiteral("taxa_entrega")).toBool() &&
           Currency::FromVariant(qryNFCe.value(QStringLiteral("vl_frete"))) > Currency();
}

// The setting is consulted only for iFood deliveries, as && stops at the first test that fails.
bool TdmNFCeDados::IsRetiraTaxaEntregaIfood() {
    return qryVenda.tipo_retirada == QLatin1String("DELIVERY") && qryVenda.logistica == QLatin1String("IFOOD") &&
           LeBoolean(QStringLiteral("IFOOD"), QStringLiteral("RETIRA_TAXA_ENTREGA"), true);
}

}  // namespace zunfo
