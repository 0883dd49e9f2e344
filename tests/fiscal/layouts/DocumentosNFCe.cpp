/*
 * Fills the document model with fixed consumer-invoice data, so that a receipt printed from it is
 * the same on each run. Preencher drives the work: it writes the header and issuer, adds the
 * items, sums them into the totals, and derives the payment from those totals. The case decides
 * the number, the emission type, the items, the customer and whether there is a protocol. The key
 * is recomputed from the case alone, so the document, its QR text and a test asking for it
 * separately agree.
 */
#include "DocumentosNFCe.h"

#include "fiscal/base/uDFeUtil.h"

#include <QDir>

namespace zunfo::test::recibos {

QString Saida() {
    // The macro has to expand to a string literal, since QStringLiteral accepts nothing else.
    const QString p = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
    QDir().mkpath(p);
    return p;
}

const char* Nome(TCaso c) {
    switch (c) {
        case TCaso::AutorizadaOnline: return "autorizada";
        case TCaso::OfflineSemProtocolo: return "offline";
        case TCaso::Homologacao: return "homologacao";
        case TCaso::DescontoTaxaTroco: return "desconto_taxa_troco";
        case TCaso::Cartao: return "cartao";
        case TCaso::TrintaItens: return "trinta_itens";
    }
    // Reached just by a value outside the enumerators. With no default branch, a compiler can warn
    // when a new case is left out of the switch.
    return "?";
}

QString Chave(TCaso c) {
    // 9 marks offline emission and has to stay in step with the teOffLine that Preencher sets for
    // the same case.
    const int tpEmis = c == TCaso::OfflineSemProtocolo ? 9 : 1;
    // State, date, CNPJ, model, series and number are repeated in Preencher; change both together
    // or the key stops describing the document. The number follows the enum order: 1000 for the
    // first case, 1005 for TrintaItens.
    return GerarChaveAcesso(41, QDateTime(QDate(2026, 12, 19), QTime(12, 30, 15)), QStringLiteral("12345678000195"), 65, 1,
                            1000 + int(c), tpEmis, 12345678);
}

namespace {

void Item(TNFe& n, int nItem, const QString& codigo, const QString& descricao, double qtd, double unit, const QString& un) {
    TDetCollectionItem& d = n.Det.New();
    d.Prod.nItem = nItem;
    d.Prod.cProd = codigo;
    d.Prod.cEAN = QStringLiteral("SEM GTIN");
    d.Prod.xProd = descricao;
    d.Prod.uCom = un;
    d.Prod.qCom = Currency::FromDouble(qtd);
    d.Prod.vUnCom = unit;
    // The line total is computed in double and then converted: 0.5 at 9.90 gives 4.95.
    d.Prod.vProd = Currency::FromDouble(qtd * unit);
    d.Prod.CFOP = QStringLiteral("5102");
}

void Pagamento(TNFe& n, TpcnFormaPagamento forma, double valor) {
    TpagCollectionItem& p = n.pag.New();
    p.tPag = forma;
    p.vPag = Currency::FromDouble(valor);
}

}  // namespace

void Preencher(TNFe& n, TCaso c) {
    const QString chave = Chave(c);
    n.infNFe.ID = QStringLiteral("NFe") + chave;
    n.infNFe.Versao = 4.0;
    n.Ide.cUF = 41;
    n.Ide.modelo = 65;
    n.Ide.serie = 1;
    n.Ide.nNF = 1000 + int(c);
    n.Ide.dEmi = QDateTime(QDate(2026, 12, 19), QTime(12, 30, 15));
    n.Ide.tpAmb = c == TCaso::Homologacao ? taHomologacao : taProducao;
    n.Ide.tpEmis = c == TCaso::OfflineSemProtocolo ? teOffLine : teNormal;
    n.Ide.tpImp = tiNFCe;
    n.Emit.CNPJCPF = QStringLiteral("12345678000195");
    n.Emit.xNome = QStringLiteral("PIZZARIA BELLA NAPOLI LTDA");
    n.Emit.xFant = QStringLiteral("BELLA NAPOLI");
    n.Emit.IE = QStringLiteral("9012345678");
    n.Emit.EnderEmit.xLgr = QStringLiteral("RUA XV DE NOVEMBRO");
    n.Emit.EnderEmit.nro = QStringLiteral("1200");
    n.Emit.EnderEmit.xBairro = QStringLiteral("CENTRO");
    n.Emit.EnderEmit.xMun = QStringLiteral("CURITIBA");
    n.Emit.EnderEmit.UF = QStringLiteral("PR");
    n.Emit.EnderEmit.CEP = 80020310;
    n.Emit.EnderEmit.fone = QStringLiteral("4133334444");
    n.Emit.CRT = crtRegimeNormal;

    // Thirty lines of 6.50 make 195.00, with codes 101 to 130.
    if (c == TCaso::TrintaItens) {
        for (int i = 1; i <= 30; ++i)
            Item(n, i, QString::number(100 + i), QStringLiteral("REFRIGERANTE LATA %1").arg(i), 1, 6.5, QStringLiteral("UN"));
    } else {
        Item(n, 1, QStringLiteral("21"), QStringLiteral("PIZZA MARGUERITA GRANDE"), 1, 53, QStringLiteral("UN"));
        Item(n, 2, QStringLiteral("305"), QStringLiteral("REFRIGERANTE 2L"), 2, 12.5, QStringLiteral("UN"));
        // A fractional quantity, and a description holding text that looks like a printer tag.
        Item(n, 3, QStringLiteral("410"), QStringLiteral("BORDA RECHEADA <corte> CATUPIRY"), 0.5, 9.9, QStringLiteral("KG"));
    }
    Currency vProd;
    // Summed from the items and not typed in, so the totals follow any change to them: 53.00 +
    // 25.00 + 4.95 = 82.95 for the three-item cases.
    for (int i = 0; i < n.Det.Count(); ++i) vProd += n.Det[i].Prod.vProd;
    TICMSTot& t = n.Total.ICMSTot;
    t.vProd = vProd;
    Currency vNF = vProd;
    if (c == TCaso::DescontoTaxaTroco) {
        // 5,00 off the pizza and a delivery fee of 7,00 on the soft drinks.
        n.Det[0].Prod.vDesc = Currency::FromDouble(5);
        // The amounts on the items must add up to those in the totals below. The invoice becomes
        // 82.95 - 5.00 + 7.00 = 84.95.
        n.Det[1].Prod.vFrete = Currency::FromDouble(7);
        t.vDesc = Currency::FromDouble(5);
        t.vFrete = Currency::FromDouble(7);
        vNF = vNF - t.vDesc + t.vFrete;
    }
    t.vNF = vNF;
    t.vTotTrib = Currency::FromDouble(12.34);

    const double total = vNF.ToDouble();
    if (c == TCaso::Cartao) {
        // Written out here because Pagamento sets no card fields. The amount is copied as
        // Currency, without a trip through double.
        TpagCollectionItem& p = n.pag.New();
        p.tPag = fpCartaoCredito;
        p.vPag = vNF;
        p.tpIntegra = tiPagIntegrado;
        p.tBand = bcElo;
        p.cAut = QStringLiteral("A1B2C3");
    } else if (c == TCaso::DescontoTaxaTroco) {
        Pagamento(n, fpDinheiro, 100);
        // 100.00 in cash against 84.95 leaves 15.05 of change.
        n.pag.vTroco = Currency::FromDouble(100 - total);
    } else {
        Pagamento(n, fpDinheiro, total);
    }
    // The customer is identified in two cases, this one and the delivery; in the others Dest stays
    // empty.
    if (c == TCaso::Cartao) {
        n.Dest.CNPJCPF = QStringLiteral("12345678909");
        n.Dest.xNome = QStringLiteral("MARIA DA SILVA");
    }
    if (c == TCaso::DescontoTaxaTroco) {
        n.Dest.CNPJCPF = QStringLiteral("12345678909");
        // Again text that looks like a tag, this time in a name; the delivery name below is plain.
        n.Dest.xNome = QStringLiteral("JOAO <n>PEREIRA</n>");
        n.Entrega.xLgr = QStringLiteral("RUA DAS FLORES");
        n.Entrega.nro = QStringLiteral("45");
        n.Entrega.xBairro = QStringLiteral("BATEL");
        n.Entrega.xMun = QStringLiteral("CURITIBA");
        n.Entrega.UF = QStringLiteral("PR");
        n.Entrega.xNome = QStringLiteral("JOAO PEREIRA");
    }
    n.InfAdic.infCpl = QStringLiteral("Pedido 57|Obrigado pela preferência");
    n.infNFeSupl.urlChave = QStringLiteral("www.fazenda.pr.gov.br/nfce/consulta");
    n.infNFeSupl.qrCode = QStringLiteral("http://www.fazenda.pr.gov.br/nfce/qrcode?p=") + chave + QStringLiteral("|2|1|1|") +
                          QStringLiteral("3F2A9C1D0B7E6F5A4D3C2B1A0F9E8D7C6B5A4F3E");
    // An offline document has no protocol yet, so procNFe keeps its initial values. Each other
    // case, Homologacao included, is filled as authorized.
    if (c != TCaso::OfflineSemProtocolo) {
        n.procNFe.nProt = QStringLiteral("141260000123456");
        n.procNFe.dhRecbto = QDateTime(QDate(2026, 12, 19), QTime(12, 30, 18));
        n.procNFe.cStat = 100;
        n.procNFe.chNFe = chave;
        n.procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    }
}

}  // namespace zunfo::test::recibos
