/*
 * Fills invoice, event and number-voiding documents with fixed data for the DANFE tests. Preencher
 * takes its variations from TOpcoesNFe: model, number, emission type, environment, item count,
 * change and status. It adds the items in one loop that also accumulates the totals, and then
 * derives the invoice value and the payment from them. AcrescentarEvento works on a separate event
 * document and is tied to the invoice just by the key passed in. The key depends on the options
 * alone, so it can be asked for before or after filling.
 */
#include "DocumentosNFe.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/webservices/uDFeRequisicoes.h"

#include <QDir>

namespace zunfo::test::danfe {

QString Saida() {
    const QString p = QStringLiteral(ZUNFO_BINARY_DIR "/test-output/danfe");
    QDir().mkpath(p);
    return p;
}

QString Chave(const TOpcoesNFe& o) {
    return GerarChaveAcesso(35, QDateTime(QDate(2026, 12, 18), QTime(10, 15, 0)), QStringLiteral("12345678000195"), o.modelo,
                            1, o.numero, int(o.tpEmis) + 1, 24681357);
}

// The number is padded with zeros to three digits: item 7 reads "PRODUTO DE TESTE NUMERO 007".
// Tests can rebuild an item's text from its position.
QString DescricaoItem(int i) { return QStringLiteral("PRODUTO DE TESTE NUMERO %1").arg(i, 3, 10, QLatin1Char('0')); }

namespace {
Currency C(double v) { return Currency::FromDouble(v); }
}  // namespace

void Preencher(TNFe& n, const TOpcoesNFe& o) {
    n.infNFe.ID = QStringLiteral("NFe") + Chave(o);
    n.infNFe.Versao = 4.0;
    n.Ide.cUF = 35;
    n.Ide.cNF = 24681357;
    n.Ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    n.Ide.indPag = ipPrazo;
    n.Ide.modelo = o.modelo;
    n.Ide.serie = 1;
    n.Ide.nNF = o.numero;
    n.Ide.dEmi = QDateTime(QDate(2026, 12, 18), QTime(10, 15, 0));
    n.Ide.dSaiEnt = QDateTime(QDate(2026, 12, 18), QTime(14, 30, 0));
    n.Ide.tpNF = tnSaida;
    n.Ide.cMunFG = 3550308;
    n.Ide.tpImp = o.modelo == 65 ? tiNFCe : tiRetrato;
    n.Ide.tpEmis = o.tpEmis;
    // The check digit is the key's last digit, so it is taken from the key and not computed a
    // second time.
    n.Ide.cDV = Chave(o).right(1).toInt();
    n.Ide.tpAmb = o.tpAmb;
    n.Ide.finNFe = fnNormal;
    n.Ide.procEmi = peAplicativoContribuinte;
    n.Ide.verProc = QStringLiteral("ZUNFO 2026.12");
    // Contingency data is filled for this emission type alone. The start, 9:00, comes before the
    // 10:15 issue time.
    if (o.tpEmis == teSVCAN) {
        n.Ide.dhCont = QDateTime(QDate(2026, 12, 18), QTime(9, 0, 0));
        n.Ide.xJust = QStringLiteral("Falha de comunicação com a SEFAZ de origem");
    }
    n.Emit.CNPJCPF = QStringLiteral("12345678000195");
    n.Emit.xNome = QStringLiteral("PIZZARIA BELLA NAPOLI LTDA");
    n.Emit.xFant = QStringLiteral("BELLA NAPOLI");
    n.Emit.IE = QStringLiteral("111222333444");
    n.Emit.IEST = QStringLiteral("555666777888");
    n.Emit.EnderEmit.xLgr = QStringLiteral("AVENIDA PAULISTA");
    n.Emit.EnderEmit.nro = QStringLiteral("1500");
    n.Emit.EnderEmit.xCpl = QStringLiteral("LOJA 2");
    n.Emit.EnderEmit.xBairro = QStringLiteral("BELA VISTA");
    n.Emit.EnderEmit.cMun = 3550308;
    n.Emit.EnderEmit.xMun = QStringLiteral("São Paulo");
    n.Emit.EnderEmit.UF = QStringLiteral("SP");
    // The postal code is a number, so a leading zero is lost: seven digits here stand for
    // 01310100, and whoever prints it must pad to eight.
    n.Emit.EnderEmit.CEP = 1310100;
    n.Emit.EnderEmit.cPais = 1058;
    n.Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
    n.Emit.EnderEmit.fone = QStringLiteral("1133334444");
    n.Emit.CRT = crtRegimeNormal;
    // Model 65 gets an 11-digit consumer document, the others a 14-digit company one.
    n.Dest.CNPJCPF = o.modelo == 65 ? QStringLiteral("12345678909") : QStringLiteral("98765432000198");
    n.Dest.xNome = QStringLiteral("MERCADO BOM PRECO LTDA");
    n.Dest.EnderDest.xLgr = QStringLiteral("RUA DAS FLORES");
    n.Dest.EnderDest.nro = QStringLiteral("45");
    n.Dest.EnderDest.xBairro = QStringLiteral("JARDIM PAULISTA");
    n.Dest.EnderDest.cMun = 3522505;
    n.Dest.EnderDest.xMun = QStringLiteral("Itapecerica da Serra.");
    n.Dest.EnderDest.UF = QStringLiteral("SP");
    n.Dest.EnderDest.CEP = 6850000;
    n.Dest.EnderDest.cPais = 1058;
    n.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    n.Dest.EnderDest.fone = QStringLiteral("011947001234");
    n.Dest.IE = QStringLiteral("987654321098");
    n.Dest.indIEDest = inContribuinte;
    // The sums run in double and are converted to Currency once, after the loop; each item's own
    // values are converted separately.
    double vProd = 0, vST = 0, vBCST = 0, vBC = 0, vICMS = 0;
    for (int i = 1; i <= o.itens; ++i) {
        TDetCollectionItem& d = n.Det.New();
        d.Prod.nItem = i;
        d.Prod.cProd = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
        d.Prod.cEAN = QStringLiteral("SEM GTIN");
        d.Prod.cEANTrib = QStringLiteral("SEM GTIN");
        d.Prod.xProd = DescricaoItem(i);
        d.Prod.NCM = QStringLiteral("21069090");
        // The first item's operation code differs because it is the one taxed by substitution
        // below.
        d.Prod.CFOP = i == 1 ? QStringLiteral("5405") : QStringLiteral("5102");
        d.Prod.uCom = QStringLiteral("UN");
        d.Prod.uTrib = QStringLiteral("UN");
        // The quantity cycles 2, 3, 1 and the price grows by one per item: item 1 is 2 x 11.50 =
        // 23.00, item 2 is 3 x 12.50 = 37.50.
        const double q = i % 3 + 1, u = 10.5 + i;
        d.Prod.qCom = C(q);
        d.Prod.qTrib = C(q);
        d.Prod.vUnCom = u;
        d.Prod.vUnTrib = u;
        d.Prod.vProd = C(q * u);
        vProd += q * u;
        d.Imposto.ICMS.orig = oeNacional;
        if (i == 1) {
            // ICMS by substitution on the first item
            d.Imposto.ICMS.CST = cst10;
            // The factor 1.4 is the 40 percent margin set on the next line; change both together.
            // For item 1 the base is 23.00 x 1.4 = 32.20.
            d.Imposto.ICMS.vBCST = C(q * u * 1.4);
            d.Imposto.ICMS.pMVAST = C(40);
            d.Imposto.ICMS.pICMSST = C(18);
            // The substitution tax is the tax on the raised base less the item's own: 32.20 x 0.18
            // - 23.00 x 0.18 = 5.796 - 4.14 = 1.656.
            d.Imposto.ICMS.vICMSST = C(q * u * 1.4 * 0.18 - q * u * 0.18);
            vBCST += q * u * 1.4;
            vST += q * u * 1.4 * 0.18 - q * u * 0.18;
        } else {
            d.Imposto.ICMS.CST = cst00;
        }
        // The item's own tax applies to both branches: for item 1, 18 percent of 23.00 is 4.14.
        d.Imposto.ICMS.vBC = C(q * u);
        d.Imposto.ICMS.pICMS = C(18);
        d.Imposto.ICMS.vICMS = C(q * u * 0.18);
        vBC += q * u;
        vICMS += q * u * 0.18;
    }
    TICMSTot& t = n.Total.ICMSTot;
    t.vBC = C(vBC);
    t.vICMS = C(vICMS);
    t.vBCST = C(vBCST);
    t.vST = C(vST);
    t.vProd = C(vProd);
    t.vFrete = C(25);
    // Products plus substitution tax plus the freight of 25. With a single item that is 23.00 +
    // 1.656 + 25 = 49.656 before conversion.
    t.vNF = C(vProd + vST + 25);
    t.vTotTrib = C(vProd * 0.3);
    n.Transp.modFrete = mfContaDestinatario;
    n.Transp.Transporta.CNPJCPF = QStringLiteral("11222333000181");
    n.Transp.Transporta.xNome = QStringLiteral("TRANSPORTES RAPIDO LTDA");
    n.Transp.Transporta.IE = QStringLiteral("123456789012");
    n.Transp.Transporta.xEnder = QStringLiteral("RODOVIA ANHANGUERA KM 20");
    n.Transp.Transporta.xMun = QStringLiteral("Pau-d'Alho");
    n.Transp.Transporta.UF = QStringLiteral("SP");
    n.Transp.veicTransp.placa = QStringLiteral("ABC1D23");
    n.Transp.veicTransp.UF = QStringLiteral("SP");
    n.Transp.veicTransp.RNTC = QStringLiteral("RNTC12345");
    // Two different volumes: 2 CAIXA at 10.5 net and 11.25 gross, then 4 FARDO at 21 and 22.5.
    for (int v = 1; v <= 2; ++v) {
        TVolCollectionItem& vol = n.Transp.Vol.New();
        vol.qVol = v * 2;
        vol.esp = v == 1 ? QStringLiteral("CAIXA") : QStringLiteral("FARDO");
        vol.marca = QStringLiteral("BELLA");
        vol.nVol = QStringLiteral("VOL-%1").arg(v);
        vol.pesoL = C(10.5 * v);
        vol.pesoB = C(11.25 * v);
    }
    n.Cobr.Fat.nFat = QStringLiteral("FAT-4501");
    n.Cobr.Fat.vOrig = t.vNF;
    n.Cobr.Fat.vLiq = t.vNF;
    // Instalments 001 to 003 fall due on the 18th of January, February and March 2027, for 100,
    // 200 and 300. These amounts are fixed and do not follow the invoice value.
    for (int p = 1; p <= 3; ++p) {
        TDupCollectionItem& d = n.Cobr.Dup.New();
        d.nDup = QStringLiteral("%1").arg(p, 3, 10, QLatin1Char('0'));
        d.dVenc = QDateTime(QDate(2027, p, 18), QTime(0, 0));
        d.vDup = C(100 * p);
    }
    TpagCollectionItem& pg = n.pag.New();
    pg.indPag = ipPrazo;
    pg.tPag = fpDinheiro;
    // The amount handed over includes the change, so payment less change equals the invoice value;
    // with no change the two are equal.
    pg.vPag = C(t.vNF.ToDouble() + o.troco);
    n.pag.vTroco = C(o.troco);
    n.InfAdic.infCpl = QStringLiteral("PEDIDO 778|ENTREGAR NO PERIODO DA MANHA");
    n.InfAdic.infAdFisco = QStringLiteral("ICMS RECOLHIDO POR SUBSTITUICAO TRIBUTARIA");
    // A status of zero or less leaves the document without a protocol. Above zero the reason text
    // is the same whatever the status, so a test of another status must set its own.
    if (o.cStat > 0) {
        n.procNFe.cStat = o.cStat;
        n.procNFe.nProt = QStringLiteral("135260000123456");
        n.procNFe.dhRecbto = QDateTime(QDate(2026, 12, 18), QTime(10, 16, 30));
        n.procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
        n.procNFe.xMsg = QStringLiteral("Mensagem da SEFAZ ao contribuinte");
    }
}

// Type 1 adds a cancellation and any other value a correction letter. Each call appends, so one
// document can hold several events.
void AcrescentarEvento(TEventoNFe& e, const QString& chave, int tipo) {
    TInfEventoCollectionItem& item = e.Evento.New();
    TInfEvento& ev = item.InfEvento;
    ev.chNFe = chave;
    ev.CNPJ = QStringLiteral("12345678000195");
    ev.tpAmb = taProducao;
    ev.dhEvento = QDateTime(QDate(2026, 12, 18), QTime(16, 0, 0));
    ev.nSeqEvento = 1;
    ev.versaoEvento = QStringLiteral("1.00");
    ev.tpEvento = tipo == 1 ? teCancelamento : teCCe;
    // The identifier is "ID", the event code, the key and the two-digit sequence. The final "01"
    // has to match nSeqEvento, and the code has to match tpEvento.
    ev.id = QStringLiteral("ID") + (tipo == 1 ? QStringLiteral("110111") : QStringLiteral("110110")) + chave + QStringLiteral("01");
    if (tipo == 1) {
        // The cancellation cites the protocol that Preencher gives an authorized invoice.
        ev.detEvento.nProt = QStringLiteral("135260000123456");
        ev.detEvento.xJust = QStringLiteral("Cliente desistiu da compra apos a emissao");
    } else {
        ev.detEvento.xCorrecao = QStringLiteral("Corrigir o endereco de entrega|para Rua das Flores 54");
        ev.detEvento.SetxCondUso(QString());
    }
    ev.detEvento.descEvento = tipo == 1 ? QStringLiteral("Cancelamento") : QStringLiteral("Carta de Correcao");
    // The reply is filled together with the request, as if already registered five seconds after
    // the event. The protocol differs by type, so a printed event can be told from the other.
    TRetInfEvento& r = item.RetInfEvento;
    r.cStat = 135;
    r.xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    r.nProt = tipo == 1 ? QStringLiteral("135260000999001") : QStringLiteral("135260000999002");
    r.dhRegEvento = QDateTime(QDate(2026, 12, 18), QTime(16, 0, 5));
}

void PreencherInutilizacao(TinutNFe& i) {
    // The digits repeat the fields below in order: state 35, year 26, the CNPJ, model 55, series
    // 001, then first and last number in nine digits each. Changing one of those fields means
    // changing this text too.
    i.ID = QStringLiteral("ID35261234567800019555001000004600000004610");
    TRetInutNFe& r = i.RetInutNFe;
    r.Id = QStringLiteral("ID352612345678000195550010000046000000046");
    r.versao = QStringLiteral("4.00");
    r.tpAmb = taHomologacao;
    r.verAplic = QStringLiteral("SP_NFE_PL_009");
    r.cStat = 102;
    r.xMotivo = QStringLiteral("Inutilização de número homologado");
    r.xJust = QStringLiteral("Numeracao pulada por falha no sistema de emissao da loja matriz");
    r.cUF = 35;
    r.ano = 26;
    r.CNPJ = QStringLiteral("12345678000195");
    r.Modelo = 55;
    r.Serie = 1;
    // Both ends belong to the range, so 4600 to 4610 covers eleven numbers.
    r.nNFIni = 4600;
    r.nNFFin = 4610;
    r.dhRecbto = QDateTime(QDate(2026, 12, 18), QTime(17, 0, 0));
    r.nProt = QStringLiteral("135260000777001");
}

}  // namespace zunfo::test::danfe
