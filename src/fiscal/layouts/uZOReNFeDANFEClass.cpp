/*
 * Builds the text fragments that a DANFE layout places in its additional-information box, item
 * details and payment lines; nothing here draws or prints. For an item, ManterinfAdProd joins the
 * base class's text with the approximate taxes and the product-specific details, each from its own
 * method that returns an empty string when it does not apply, so callers can concatenate without
 * testing. The public option fields and sets of the object decide which pieces appear, and the
 * document is only read. The tax percentage mode must be set before the custom percentage, because
 * the setter of the latter looks at the mode. The receipt class adds two mutually exclusive line
 * modes and the text of one payment.
 */
#include "fiscal/layouts/uZOReNFeDANFEClass.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/layouts/uTextoRecibo.h"
#include "fiscal/nfe/pcnNFe.h"

namespace zunfo {

namespace {

// Guards each access to Det by index: the item methods return an empty text for a negative index
// or one at or past Count().
bool ItemValido(const TNFe& n, int i) { return i >= 0 && i < n.Det.Count(); }

// An invalid date becomes an empty text, so a selected date field still prints its label with
// nothing after it.
QString Data(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Formats through a double, with a mask built for the given number of decimals; quantities here
// use 3 or 4.
QString Decimais(const Currency& v, int casas) { return FormatarComMascara(v.ToDouble(), MascaraDecimais(casas)); }


}  // namespace

// ---- NF-e DANFE ------------------------------------------------------------------------------

void TZOReNFeDANFEClass::SetTributosPercentual(TpcnPercentualTributos v) {
    // The mode is stored first and the custom figure is cleared for the others, so a percentage
    // left from an earlier choice cannot come back when ptPersonalizado is selected again.
    FTributosPercentual = v;
    if (v != ptPersonalizado) FTributosPercentualPersonalizado = 0;
}

// Depends on the current mode: 12.5 given under ptPersonalizado is stored as 12.5, while under
// ptValorProdutos it is stored as 0 without any error. Call SetTributosPercentual first.
void TZOReNFeDANFEClass::SetTributosPercentualPersonalizado(double v) {
    FTributosPercentualPersonalizado = FTributosPercentual == ptPersonalizado ? v : 0;
}

// The qualified call reaches the base version; an unqualified one would recurse into this
// override. The pieces are virtual, so a derived layout can replace one of them and keep the
// sequence: base text, taxes, vehicle, medicines, traceability, weapons, fuel.
QString TZOReNFeDANFEClass::ManterinfAdProd(const TNFe& aNFE, int inItem) {
    if (!ItemValido(aNFE, inItem)) return QString();
    QString r = TZOReDFeDANFeReport::ManterinfAdProd(aNFE, inItem) + ManterValAprox(aNFE, inItem);
    // This switch covers only the product-specific groups; the approximate tax text has its own
    // condition inside ManterValAprox.
    if (ImprimeDetalhamentoEspecifico)
        r += ManterVeiculos(aNFE, inItem) + ManterMedicamentos(aNFE, inItem) + ManterRastro(aNFE, inItem) +
             ManterArma(aNFE, inItem) + ManterCombustivel(aNFE, inItem);
    return r;
}

// Gives the item's approximate tax amount followed by its share of a base value. With taxes of 30
// and products of 100 the share is 30 percent; under ptValorNF with a further 20 of freight the
// base is 120 and the share is 25 percent.
QString TZOReNFeDANFEClass::ManterValAprox(const TNFe& aNFE, int inItem) {
    if (!ItemValido(aNFE, inItem) || !ExibeTotalTributosItem()) return QString();
    const TDetCollectionItem& d = aNFE.Det[inItem];
    const double trib = d.Imposto.vTotTrib.ToDouble();
    if (trib == 0) return QString();
    QString r = SeparadorDetalhamentos() + QStringLiteral("Val Aprox Tributos: ") + FormatarValor(trib);
    double base = d.Prod.vProd.ToDouble();
    // The base under ptValorNF is rebuilt for this single item from its own amounts, since the
    // document total would cover the other items too. The sum is done in Currency and converted to
    // double once at the end.
    if (FTributosPercentual == ptValorNF)
        base = (d.Prod.vProd + d.Prod.vFrete + d.Prod.vOutro + d.Prod.vSeg + d.Imposto.IPI.vIPI + d.Imposto.ICMS.vICMSST)
                   .ToDouble();
    // A zero base would divide by zero, so the amount is then printed without a percentage.
    if (base != 0) r += QStringLiteral(" (") + FormatarComMascara(trib * 100 / base, QStringLiteral("0.00")) + QStringLiteral("%)");
    return r;
}

// Lists the vehicle fields selected in DetVeiculos. The text starts with a separator, which
// detaches it from what precedes it, and every field ends with one.
QString TZOReNFeDANFEClass::ManterVeiculos(const TNFe& aNFE, int inItem) {
    if (!ItemValido(aNFE, inItem)) return QString();
    const TveicProd& v = aNFE.Det[inItem].Prod.veicProd;
    // The chassis number tells whether the item has vehicle data at all: without it nothing is
    // printed, even if other vehicle fields are filled.
    if (v.chassi.isEmpty()) return QString();
    const QString sep = SeparadorDetalhamentos();
    QString r = sep;
    // Appends one labelled field if its member is in the set. The value is already computed when
    // the test runs, so the conversion functions below are called even for unselected fields.
    // Labels carry accents, hence the UTF-8 conversion.
    auto campo = [&](TDetVeiculo m, const char* rotulo, const QString& valor) {
        if (DetVeiculos.Contem(m)) r += QString::fromUtf8(rotulo) + valor + sep;
    };
    campo(dv_tpOp, "TIPO DA OPERAÇÃO: ", TipoOperacaoToDescricao(v.tpOP));
    campo(dv_chassi, "CHASSI: ", v.chassi);
    campo(dv_cCor, "CÓDIGO DA COR: ", v.cCor);
    campo(dv_xCor, "NOME DA COR: ", v.xCor);
    campo(dv_pot, "POTÊNCIA DO MOTOR: ", v.pot);
    campo(dv_cilin, "CILINDRADAS: ", v.Cilin);
    campo(dv_pesoL, "PESO LÍQUIDO: ", v.pesoL);
    campo(dv_pesoB, "PESO BRUTO: ", v.pesoB);
    campo(dv_nSerie, "NÚMERO DE SÉRIE: ", v.nSerie);
    campo(dv_tpComb, "COMBUSTÍVEL: ", CombustivelToDescricao(v.tpComb));
    campo(dv_nMotor, "NÚMERO DO MOTOR: ", v.nMotor);
    campo(dv_CMT, "CAP. MÁX. TRAÇÃO: ", v.CMT);
    campo(dv_dist, "DISTÂNCIA ENTRE EIXOS: ", v.dist);
    campo(dv_anoMod, "ANO DO MODELO: ", QString::number(v.anoMod));
    campo(dv_anoFab, "ANO DE FABRICAÇÃO: ", QString::number(v.anoFab));
    campo(dv_tpPint, "TIPO DE PINTURA: ", v.tpPint);
    campo(dv_tpVeic, "TIPO DE VEÍCULO: ", TipoVeiculoToDescricao(v.tpVeic));
    campo(dv_espVeic, "ESPÉCIE DO VEÍCULO: ", EspecieVeiculoToDescricao(v.espVeic));
    campo(dv_VIN, "VIN (CHASSI): ", VINToDescricao(v.VIN));
    campo(dv_condVeic, "CONDIÇÃO DO VEÍCULO: ", CondicaoVeiculoToDescricao(v.condVeic));
    campo(dv_cMod, "CÓDIGO MARCA MODELO: ", v.cMod);
    campo(dv_cCorDENATRAN, "CÓDIGO COR DENATRAN: ", CorDENATRANToDescricao(v.cCorDENATRAN));
    campo(dv_lota, "CAPACIDADE MÁXIMA DE LOTAÇÃO: ", QString::number(v.lota));
    campo(dv_tpRest, "RESTRIÇÃO: ", RestricaoVeiculoToDescricao(v.tpRest));
    return r;
}

// Lists the item's medicines one after another; the fields depend on the layout version of the
// document.
QString TZOReNFeDANFEClass::ManterMedicamentos(const TNFe& aNFE, int inItem) {
    if (!ItemValido(aNFE, inItem)) return QString();
    const TMedCollection& l = aNFE.Det[inItem].Prod.med;
    if (l.Count() == 0) return QString();
    const QString sep = SeparadorDetalhamentos();
    QString r = sep;
    for (int i = 0; i < l.Count(); ++i) {
        const TMedCollectionItem& m = l[i];
        // Before version 4.00 the batch, quantity and dates come from the medicine group itself.
        // From 4.00 on the ANVISA registration is printed instead, whatever DetMedicamentos holds,
        // and batch data comes from ManterRastro.
        if (aNFE.infNFe.Versao < 4.0) {
            if (DetMedicamentos.Contem(dm_nLote)) r += QStringLiteral("LOTE: ") + m.nLote + sep;
            if (DetMedicamentos.Contem(dm_qLote)) r += QStringLiteral("QTD: ") + Decimais(m.qLote, 3) + sep;
            if (DetMedicamentos.Contem(dm_dFab)) r += QStringLiteral("FAB: ") + Data(m.dFab) + sep;
            if (DetMedicamentos.Contem(dm_dVal)) r += QStringLiteral("VAL: ") + Data(m.dVal) + sep;
        } else {
            r += QStringLiteral("Registro ANVISA ") + m.cProdANVISA + sep;
        }
        // The maximum consumer price applies to both versions and is left out when zero.
        if (DetMedicamentos.Contem(dm_vPMC) && m.vPMC > Currency())
            r += QStringLiteral("PMC: R$") + FormatarValor(m.vPMC.ToDouble()) + sep;
    }
    return r;
}

// Repeats the selected fields for each weapon, so a sale of several lists all their serial numbers
// in the order of the collection.
QString TZOReNFeDANFEClass::ManterArma(const TNFe& aNFE, int inItem) {
    if (!ItemValido(aNFE, inItem)) return QString();
    const TArmaCollection& l = aNFE.Det[inItem].Prod.arma;
    if (l.Count() == 0) return QString();
    const QString sep = SeparadorDetalhamentos();
    QString r = sep;
    for (int i = 0; i < l.Count(); ++i) {
        const TArmaCollectionItem& a = l[i];
        if (DetArmamentos.Contem(da_tpArma)) r += QStringLiteral("TIPO DE ARMA: ") + TipoArmaToDescricao(a.tpArma) + sep;
        if (DetArmamentos.Contem(da_nSerie)) r += QStringLiteral("No. SÉRIE ARMA: ") + a.nSerie + sep;
        if (DetArmamentos.Contem(da_nCano)) r += QStringLiteral("No. SÉRIE CANO: ") + a.nCano + sep;
        if (DetArmamentos.Contem(da_descr)) r += QStringLiteral("DESCRIÇÃO ARMA: ") + a.descr + sep;
    }
    return r;
}

QString TZOReNFeDANFEClass::ManterCombustivel(const TNFe& aNFE, int inItem) {
    if (!ItemValido(aNFE, inItem)) return QString();
    const TComb& c = aNFE.Det[inItem].Prod.comb;
    // A positive ANP product code marks the item as fuel; without it the CIDE and pump data below
    // are not looked at either.
    if (c.cProdANP <= 0) return QString();
    const QString sep = SeparadorDetalhamentos();
    QString r = sep;
    if (DetCombustiveis.Contem(dc_cProdANP)) r += QStringLiteral("CÓD. PRODUTO ANP: ") + QString::number(c.cProdANP) + sep;
    if (DetCombustiveis.Contem(dc_CODIF) && !c.CODIF.isEmpty()) r += QStringLiteral("AUTORIZAÇÃO/CODIF: ") + c.CODIF + sep;
    if (DetCombustiveis.Contem(dc_qTemp) && c.qTemp > Currency())
        r += QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: ") + Decimais(c.qTemp, 4) + sep;
    if (DetCombustiveis.Contem(dc_UFCons)) r += QStringLiteral("UF DE CONSUMO: ") + c.UFcons + sep;
    // The three CIDE fields appear only when there is a taxed quantity, and then each one still
    // needs its own member in the set.
    if (c.CIDE.qBCProd > Currency()) {
        if (DetCombustiveis.Contem(dc_qBCProd))
            r += QStringLiteral("BASE DE CÁLCULO CIDE: ") + Decimais(c.CIDE.qBCProd, 4) + sep;
        if (DetCombustiveis.Contem(dc_vAliqProd))
            r += QStringLiteral("ALÍQUOTA CIDE: ") + Decimais(c.CIDE.vAliqProd, 4) + sep;
        if (DetCombustiveis.Contem(dc_vCIDE)) r += QStringLiteral("VALOR CIDE: ") + FormatarValor(c.CIDE.vCIDE.ToDouble()) + sep;
    }
    const Tencerrante& e = c.encerrante;
    // The pump meter readings are not governed by DetCombustiveis: a positive nozzle number is
    // enough to print them. The pump number is optional and skipped when zero, while the tank and
    // both readings are printed regardless.
    if (e.nBico > 0) {
        r += QStringLiteral("ENCERRANTE") + sep + QStringLiteral("BICO: ") + QString::number(e.nBico) + sep;
        if (e.nBomba > 0) r += QStringLiteral("BOMBA: ") + QString::number(e.nBomba) + sep;
        r += QStringLiteral("TANQUE: ") + QString::number(e.nTanque) + sep;
        r += QStringLiteral("NO INÍCIO: ") + Decimais(e.vEncIni, 3) + sep;
        r += QStringLiteral("NO FINAL: ") + Decimais(e.vEncFin, 3) + sep;
    }
    return r;
}

QString TZOReNFeDANFEClass::ManterRastro(const TNFe& aNFE, int inItem) {
    // An empty set must leave here, otherwise the leading separator would be returned alone.
    if (!ItemValido(aNFE, inItem) || DetRastros.Vazio()) return QString();
    const TRastroCollection& l = aNFE.Det[inItem].Prod.rastro;
    if (l.Count() == 0) return QString();
    const QString sep = SeparadorDetalhamentos();
    QString r = sep;
    for (int i = 0; i < l.Count(); ++i) {
        const TRastroCollectionItem& x = l[i];
        if (DetRastros.Contem(dr_nLote)) r += QStringLiteral("LOTE: ") + x.nLote + sep;
        if (DetRastros.Contem(dr_qLote)) r += QStringLiteral("QTD: ") + Decimais(x.qLote, 3) + sep;
        if (DetRastros.Contem(dr_dFab)) r += QStringLiteral("FAB: ") + Data(x.dFab) + sep;
        if (DetRastros.Contem(dr_dVal)) r += QStringLiteral("VAL: ") + Data(x.dVal) + sep;
        // Unlike the other batch fields, the aggregation code is skipped with its label when
        // empty.
        if (DetRastros.Contem(dr_cAgreg) && !x.cAgreg.isEmpty()) r += QStringLiteral("C.AGREGAÇÃO: ") + x.cAgreg + sep;
    }
    return r;
}

// Returns either the discount amount or its percentage of the gross value, depending on
// ImprimeDescPorPercentual; the caller must label the number accordingly. A discount of 5 on 2
// units at 10 gives 5 * 100 / 20 = 25.
double TZOReNFeDANFEClass::ManterVDesc(const Currency& dvDesc, double dVUnCom, double dQCom) {
    const double desc = dvDesc.ToDouble();
    if (!ImprimeDescPorPercentual) return desc;
    if (desc <= 0) return 0;
    // Both factors must be positive, which keeps the divisor above zero; otherwise the percentage
    // is 0.
    if (dVUnCom > 0 && dQCom > 0) return desc * 100 / (dVUnCom * dQCom);
    return 0;
}

// Works on totals passed by the caller: taxes of 50 on products of 200 give 25. A base that is
// zero or negative gives 0, and the custom mode returns the stored figure without looking at the
// arguments.
double TZOReNFeDANFEClass::ManterVTribPerc(double dVTotTrib, double dVProd, double dVNF) {
    switch (FTributosPercentual) {
        case ptValorProdutos: return dVProd > 0 ? dVTotTrib * 100 / dVProd : 0;
        case ptValorNF: return dVNF > 0 ? dVTotTrib * 100 / dVNF : 0;
        case ptPersonalizado: return FTributosPercentualPersonalizado;
    }
    return 0;
}

QString TZOReNFeDANFEClass::ManterSuframa(const TNFe& aNFE) {
    if (!ExibeDadosInscricaoSuframa || aNFE.Dest.ISUF.isEmpty()) return QString();
    return QStringLiteral("INSCRIÇÃO SUFRAMA: ") + aNFE.Dest.ISUF + CaractereQuebraDeLinha();
}

QString TZOReNFeDANFEClass::ManterPagamentos(const TNFe& aNFE) {
    // Payments go into this text only under eipAdicionais; any other setting leaves it empty.
    if (ExibeCampoDePagamento != eipAdicionais || aNFE.pag.Count() == 0) return QString();
    QStringList partes;
    for (int i = 0; i < aNFE.pag.Count(); ++i)
        partes << FormaPagamentoToDescricao(aNFE.pag[i].tPag, aNFE.pag[i].xPag) + QStringLiteral(" R$") +
                      FormatarValor(aNFE.pag[i].vPag.ToDouble());
    return QStringLiteral("Pagamento(s): (") + partes.join(QStringLiteral(", ")) + QLatin1Char(')') +
           SeparadorDetalhamentos();
}

// Joins all referenced documents into one comma-separated text, closed by a separator only if
// something was written. One reference entry may contribute several parts, as each kind is tested
// independently.
QString TZOReNFeDANFEClass::ManterDocreferenciados(const TNFe& aNFE) {
    if (!ExibeDadosDocReferenciados || aNFE.Ide.NFref.Count() == 0) return QString();
    QString r;
    auto parte = [&r](const QString& rotulo, const QString& valor) {
        if (!r.isEmpty()) r += QStringLiteral(", ");
        // The label is written only if the text does not have it yet, so two NF-e in a row read
        // "NFe Ref.:(key1), (key2)".
        if (!r.contains(rotulo)) r += rotulo;
        r += QLatin1Char('(') + valor + QLatin1Char(')');
    };
    for (int i = 0; i < aNFE.Ide.NFref.Count(); ++i) {
        const TNFrefCollectionItem& ref = aNFE.Ide.NFref[i];
        if (!ref.refNFe.isEmpty()) {
            // In an access key the model follows the state (2 digits), year and month (4) and CNPJ
            // (14), so it starts at zero-based position 20. A key too short to reach it gives an
            // empty model and takes the NF-e label.
            const QString modelo = ref.refNFe.mid(20, 2);
            const QString rotulo = modelo == QLatin1String("65")   ? QStringLiteral("NFCe Ref.:")
                                   : modelo == QLatin1String("59") ? QStringLiteral("CFe-SAT Ref.:")
                                                                   : QStringLiteral("NFe Ref.:");
            parte(rotulo, FormatarChaveAcesso(ref.refNFe));
        }
        if (!ref.refCTe.isEmpty()) parte(QStringLiteral("CTe Ref.:"), FormatarChaveAcesso(ref.refCTe));
        if (ref.RefECF.modelo != ECFModRefVazio)
            parte(QStringLiteral("ECF Ref.:"), QStringLiteral("modelo: ") + ECFModRefToStr(ref.RefECF.modelo) +
                                                   QStringLiteral(" ECF: ") + ref.RefECF.nECF + QStringLiteral(" COO: ") +
                                                   ref.RefECF.nCOO);
        if (!ref.RefNF.CNPJ.isEmpty())
            parte(QStringLiteral("NF Ref.:"), QStringLiteral("série: ") + QString::number(ref.RefNF.serie) +
                                                  QStringLiteral(" número: ") + QString::number(ref.RefNF.nNF) +
                                                  QStringLiteral(" emit: ") + TextoRecibo::FormatarCNPJouCPF(ref.RefNF.CNPJ) +
                                                  QStringLiteral(" modelo: ") + QString::number(ref.RefNF.modelo));
        if (ref.RefNFP.nNF > 0)
            parte(QStringLiteral("NFP Ref.:"),
                  QStringLiteral("série: ") + QString::number(ref.RefNFP.serie) + QStringLiteral(" número: ") +
                      QString::number(ref.RefNFP.nNF) + QStringLiteral(" modelo: ") + ref.RefNFP.modelo +
                      QStringLiteral(" emit: ") + TextoRecibo::FormatarCNPJouCPF(ref.RefNFP.CNPJCPF) + QStringLiteral(" IE: ") +
                      ref.RefNFP.IE + QStringLiteral(" UF: ") + CodigoUFToSiglaUF(ref.RefNFP.cUF));
    }
    if (!r.isEmpty()) r += SeparadorDetalhamentos();
    return r;
}

// Returns the contingency notice for the emission type, with a line break after each line, or an
// empty text for types not listed.
QString TZOReNFeDANFEClass::ManterContingencia(const TNFe& aNFE) {
    const QString quebra = CaractereQuebraDeLinha();
    switch (aNFE.Ide.tpEmis) {
        case teContingencia:
        case teSCAN:
        case teFSDA:
        case teSVCAN:
        case teSVCRS:
        case teSVCSP:
        case teOffLine:
            return QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS") + quebra;
        // DPEC has its own wording with start time and reason; a missing one is replaced by a
        // space, so its labelled line is still printed.
        case teDPEC: {
            const QString inicio =
                aNFE.Ide.dhCont.isValid() ? aNFE.Ide.dhCont.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QStringLiteral(" ");
            const QString motivo = aNFE.Ide.xJust.isEmpty() ? QStringLiteral(" ") : aNFE.Ide.xJust;
            return QStringLiteral("DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL") +
                   quebra + QStringLiteral("DATA/HORA INÍCIO: ") + inicio + quebra + QStringLiteral("MOTIVO CONTINGÊNCIA: ") +
                   motivo + quebra;
        }
        default: return QString();
    }
}

// ---- NFC-e receipt ---------------------------------------------------------------------------

TZOReNFeDANFCEClass::TZOReNFeDANFCEClass() { SetTipoDANFE(tiNFCe); }

// Turning one line mode on turns the other off, so both are never on together. Turning it off
// leaves the other alone, and both may be off, which is the initial state.
void TZOReNFeDANFCEClass::SetImprimeEmUmaLinha(bool v) {
    FImprimeEmUmaLinha = v;
    if (v) FImprimeEmDuasLinhas = false;
}

void TZOReNFeDANFCEClass::SetImprimeEmDuasLinhas(bool v) {
    FImprimeEmDuasLinhas = v;
    if (v) FImprimeEmUmaLinha = false;
}

// Builds the payment text from the parts chosen in DescricaoPagamentos. The type and the card
// brand each end with a space, which separates them from what follows.
QString TZOReNFeDANFCEClass::ManterDescricaoPagamentos(const TpagCollectionItem& aPagto) {
    try {
        QString r;
        if (DescricaoPagamentos.Contem(icaTipo)) r += FormaPagamentoToDescricao(aPagto.tPag, aPagto.xPag) + QLatin1Char(' ');
        if (DescricaoPagamentos.Contem(icaBandeira)) {
            const int b = static_cast<int>(aPagto.tBand);
            // The brand is compared with the last known member before conversion; a value beyond
            // it gives an empty name.
            const QString nome = b <= static_cast<int>(bcOutros) ? BandeiraCartaoToDescricao(aPagto.tBand) : QString();
            r += nome + QLatin1Char(' ');
        }
        if (DescricaoPagamentos.Contem(icaAutorizacao) && !aPagto.cAut.isEmpty()) r += QStringLiteral("- Aut: ") + aPagto.cAut;
        return r;
    } catch (...) {
        // If building the text throws, the partial result is dropped and the payment form alone is
        // returned, even if icaTipo is not selected.
        return FormaPagamentoToDescricao(aPagto.tPag, aPagto.xPag) + QLatin1Char(' ');
    }
}

}  // namespace zunfo
