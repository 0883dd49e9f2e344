/*
 * Fills a TNFe in memory with fixed data, so that runs with the same model and item count work on
 * the same content. The header and issuer come first, then a recipient for model 55, then the
 * items, whose values add up into the product total. That total becomes the document's value and
 * its single payment, so the lines after the loop rely on the loop having finished.
 */
#pragma once
// The documents the NF-e benchmarks work on: an NFC-e or NF-e of São Paulo with the given
// number of equal items, totals and a cash payment to match.
#include "fiscal/nfe/pcnNFe.h"

namespace zunfo::bench {

// Takes the amount as text, so a decimal such as 49.90 does not pass through a binary
// floating-point value on its way to Currency.
inline Currency C(const char* t) { return Currency::FromText(QString::fromLatin1(t)); }

// Expects a newly made n: the product total is added to, not set, so a second call on the same
// object would carry the first call's amount into vNF and the payment.
inline void Preencher(TNFe& n, int modelo, int itens) {
    n.infNFe.Versao = 4.0;
    n.Ide.cUF = 35;
    n.Ide.cNF = 20240510;
    n.Ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    n.Ide.modelo = modelo;
    n.Ide.serie = 1;
    n.Ide.nNF = 42;
    n.Ide.dEmi = QDateTime(QDate(2024, 5, 10), QTime(14, 3, 27));
    n.Ide.tpNF = tnSaida;
    n.Ide.cMunFG = 3550308;
    n.Ide.tpImp = modelo == 65 ? tiNFCe : tiRetrato;
    n.Ide.indFinal = cfConsumidorFinal;
    n.Ide.indPres = pcPresencial;
    n.Ide.verProc = QStringLiteral("ZUNFO 1.0");
    n.Emit.CNPJCPF = QStringLiteral("11222333000181");
    n.Emit.xNome = QStringLiteral("PIZZARIA BELLA NAPOLI LTDA");
    n.Emit.EnderEmit.xLgr = QStringLiteral("RUA AUGUSTA");
    n.Emit.EnderEmit.nro = QStringLiteral("1500");
    n.Emit.EnderEmit.xBairro = QStringLiteral("CONSOLACAO");
    n.Emit.EnderEmit.cMun = 3550308;
    n.Emit.EnderEmit.xMun = QStringLiteral("SAO PAULO");
    n.Emit.EnderEmit.UF = QStringLiteral("SP");
    n.Emit.EnderEmit.CEP = 1310100;
    n.Emit.IE = QStringLiteral("110042490114");
    n.Emit.CRT = modelo == 65 ? crtSimplesNacional : crtRegimeNormal;
    // A model 65 document leaves Dest untouched.
    if (modelo == 55) {
        n.Dest.CNPJCPF = QStringLiteral("19131243000197");
        n.Dest.xNome = QStringLiteral("DISTRIBUIDORA DE ALIMENTOS RIO LTDA");
        n.Dest.EnderDest.xLgr = QStringLiteral("AVENIDA PRESIDENTE VARGAS");
        n.Dest.EnderDest.nro = QStringLiteral("100");
        n.Dest.EnderDest.xBairro = QStringLiteral("CENTRO");
        n.Dest.EnderDest.cMun = 3304557;
        n.Dest.EnderDest.xMun = QStringLiteral("RIO DE JANEIRO");
        n.Dest.EnderDest.UF = QStringLiteral("RJ");
        n.Dest.indIEDest = inNaoContribuinte;
    }
    for (int i = 1; i <= itens; ++i) {
        TDetCollectionItem& d = n.Det.New();
        d.Prod.nItem = i;
        d.Prod.cProd = QString::number(100 + i);
        d.Prod.xProd = QStringLiteral("PIZZA MÉDIA DE CALABRESA %1").arg(i);
        d.Prod.NCM = QStringLiteral("21069090");
        d.Prod.CFOP = QStringLiteral("5102");
        d.Prod.uCom = d.Prod.uTrib = QStringLiteral("UN");
        // Quantity, unit price and line value have to agree: 2 x 24.95 = 49.90.
        d.Prod.qCom = d.Prod.qTrib = C("2");
        d.Prod.vUnCom = d.Prod.vUnTrib = 24.95;
        d.Prod.vProd = C("49.90");
        d.Imposto.vTotTrib = C("8.12");
        // The tax group has to match the CRT set above: a CSOSN without amounts for Simples
        // Nacional, a CST with base, rate and value for the normal regime. On the base of 49.90,
        // 12% gives 5.99, 1.65% gives 0.82 and 7.6% gives 3.79, each rounded to cents.
        if (modelo == 65) {
            d.Imposto.ICMS.CSOSN = csosn102;
            d.Imposto.PIS.CST = pis49;
            d.Imposto.COFINS.CST = cof49;
        } else {
            d.Imposto.ICMS.CST = cst00;
            d.Imposto.ICMS.vBC = C("49.90");
            d.Imposto.ICMS.pICMS = C("12");
            d.Imposto.ICMS.vICMS = C("5.99");
            d.Imposto.PIS.vBC = C("49.90");
            d.Imposto.PIS.pPIS = C("1.65");
            d.Imposto.PIS.vPIS = C("0.82");
            d.Imposto.COFINS.vBC = C("49.90");
            d.Imposto.COFINS.pCOFINS = C("7.6");
            d.Imposto.COFINS.vCOFINS = C("3.79");
        }
        // Three items, for example, bring the total to 149.70.
        n.Total.ICMSTot.vProd += d.Prod.vProd;
    }
    n.Total.ICMSTot.vNF = n.Total.ICMSTot.vProd;
    auto& p = n.pag.New();
    p.tPag = fpDinheiro;
    p.vPag = n.Total.ICMSTot.vNF;
}

}  // namespace zunfo::bench
