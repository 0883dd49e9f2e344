/*
 * Fills a few restaurant sales, sends them through the SAT engine to a simulator and keeps the
 * answered XML and QR fields for the receipt tests. Documentos runs Emitir on first use and holds
 * the result until the program ends; Documento picks from that list and Carregar parses a pick
 * into another engine. Emitir shares one simulator and one engine among the cases, so state,
 * clock, filling, sending and reading must keep their order.
 */
#include "DocumentosSAT.h"

#include "support_cfe.h"
#include "support_sat.h"

#include "fiscal/cfe/uZOReSAT.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace zunfo::test::sat {

using namespace zunfo::testes;

namespace {

CFe::TDetCollectionItem& Item(TCFe& cfe, const char* cProd, const char* xProd, double qCom, double vUnCom) {
    CFe::TDetCollectionItem& d = NovoItem(cfe, cProd, xProd, qCom, vUnCom);
    d.Prod.NCM = QStringLiteral("21069090");
    return d;
}

void Pagar(TCFe& cfe, TCodigoMP meio, const char* valor) {
    CFe::TMPCollectionItem& mp = cfe.Pagto.New();
    mp.cMP = meio;
    mp.vMP = C(valor);
}

void Preencher(TCFe& cfe, TCasoSAT caso) {
    // The engine's own CF-e is refilled for each case, so what the previous sale left has to go
    // first.
    cfe.Clear();
    PreencherAplicacao(cfe, "0.07");
    cfe.Pagto.Clear();
    switch (caso) {
    case TCasoSAT::HomologacaoConsumidor: {
        // Det[0] must already exist here: PreencherAplicacao has to leave at least one item, as
        // this branch adds its own only afterwards.
        cfe.Det[0].Imposto.vItem12741 = C("1.35");
        CFe::TDetCollectionItem& refri = Item(cfe, "202", "REFRIGERANTE LATA 350ML", 2, 6.5);
        refri.Imposto.vItem12741 = C("1.10");
        Item(cfe, "305", "CHOPP PILSEN 300ML COPO", 2.5, 9.9);
        cfe.Dest.CNPJCPF = QString::fromLatin1(kCPFConsumidor);
        cfe.Dest.xNome = QStringLiteral("MARIA DA SILVA </corte>");
        cfe.InfAdic.infCpl = QStringLiteral("Mesa 12;Atendente: JOAO");
        cfe.Total.vCFeLei12741 = C("5.87");
        Pagar(cfe, mpDinheiro, "100.00");
        break;
    }
    case TCasoSAT::ProducaoDescontoAcrescimo: {
        cfe.Det[0].Prod.vDesc = C("1.50");
        CFe::TDetCollectionItem& taxa = Item(cfe, "900", "PIZZA GRANDE CALABRESA", 1, 54.9);
        taxa.Prod.vOutro = C("0.75");
        cfe.Dest.CNPJCPF = QStringLiteral("04252011000110");
        cfe.Dest.xNome = QStringLiteral("EMPRESA CLIENTE LTDA");
        cfe.Entrega.xLgr = QStringLiteral("AV PAULISTA");
        cfe.Entrega.nro = QStringLiteral("1000");
        cfe.Entrega.xCpl = QStringLiteral("AP 51");
        cfe.Entrega.xBairro = QStringLiteral("BELA VISTA");
        cfe.Entrega.xMun = QStringLiteral("SAO PAULO");
        cfe.Entrega.UF = QStringLiteral("SP");
        cfe.Total.DescAcrEntr.vDescSubtot = C("2.00");
        Pagar(cfe, mpCartaodeCredito, "40.00");
        Pagar(cfe, mpDinheiro, "30.00");
        break;
    }
    case TCasoSAT::CombustivelSemConsumidor: {
        CFe::TDetCollectionItem& gas = Item(cfe, "GAS13", "GAS DE COZINHA P13", 1, 115);
        gas.Prod.uCom = QStringLiteral("BT");
        // 10.5 x 3.899 is 40.9395, so this item's value does not fall on whole cents.
        CFe::TDetCollectionItem& comb = Item(cfe, "ALC", "ETANOL COMUM", 10.5, 3.899);
        comb.Prod.EhCombustivel = true;
        comb.Prod.uCom = QStringLiteral("LT");
        Pagar(cfe, mpDinheiro, "200.00");
        break;
    }
    }
}

// key|date|total|consumer|signature out of a sale's or a cancellation's answer (session,
// codes and message, the document, then timestamp|key|total|consumer|signature).
QString QRDaResposta(const QString& resposta) {
    const QStringList c = resposta.split(QLatin1Char('|'));
    // Index 11 is the last one read, so an answer with fewer than twelve fields, such as a short
    // refusal, gives an empty text.
    if (c.size() < 12) return QString();
    QString chave = c[8];
    if (chave.startsWith(QLatin1String("CFe"))) chave = chave.mid(3);
    return chave + QLatin1Char('|') + c[7] + QLatin1Char('|') + c[9] + QLatin1Char('|') + c[10] + QLatin1Char('|') + c[11];
}

struct TCaso {
    TCasoSAT caso;
    const char* nome;
    const char* tpAmb;
    const char* momento;
    const char* momentoCancelamento;  // none: not cancelled
};

// Times are yyyyMMddHHmmss: the first sale is at 14:05:09 and its cancellation at 14:10:12 the
// same day. A new row also needs its branch in Preencher, whose switch has no default.
const TCaso kCasos[] = {
    {TCasoSAT::HomologacaoConsumidor, "homologacao_consumidor", "2", "20261219140509", "20261219141012"},
    {TCasoSAT::ProducaoDescontoAcrescimo, "producao_desconto_acrescimo", "1", "20261219203000", nullptr},
    {TCasoSAT::CombustivelSemConsumidor, "combustivel_sem_consumidor", "1", "20261220091502", "20261220092233"},
};

QList<TDocumentoSAT> Emitir() {
    QList<TDocumentoSAT> r;
    // Declared before the engine that is built on it, so it is destroyed after it.
    TSimuladorSAT sim;
    TSATTeste t(sim);
    t.sat.Inicializar();
    for (const TCaso& c : kCasos) {
        QMap<QString, QString> estado = sim.Estado();
        estado[QStringLiteral("tpamb")] = QLatin1String(c.tpAmb);
        estado[QStringLiteral("xnome")] = QStringLiteral("PIZZARIA BELLA NAPOLI LTDA");
        sim.GravarEstado(estado);
        sim.Roteiro({{QStringLiteral("momento"), QLatin1String(c.momento)}});
        TDocumentoSAT d{c.caso, c.nome, {}, {}, {}, {}};
        Preencher(t.sat.CFe(), c.caso);
        t.sat.EnviarDadosVenda();
        EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 6000) << c.nome << ": " << t.sat.RespostaComando().toStdString();
        // Taken before the next round, which clears and refills this same CF-e.
        d.venda = t.sat.CFe().XMLOriginal();
        d.qrVenda = QRDaResposta(t.sat.RespostaComando());
        if (c.momentoCancelamento) {
            sim.Roteiro({{QStringLiteral("momento"), QLatin1String(c.momentoCancelamento)}});
            // Cancels the sale just sent, so it has to run before another case is issued.
            t.sat.CancelarUltimaVenda();
            EXPECT_EQ(t.sat.Resposta().codigoDeRetorno, 7000) << c.nome << ": " << t.sat.RespostaComando().toStdString();
            d.cancelamento = t.sat.CFeCanc().XMLOriginal();
            d.qrCancelamento = QRDaResposta(t.sat.RespostaComando());
        }
        r << d;
    }
    // The documents as the device answered them, beside the receipts made of them.
    for (const TDocumentoSAT& d : r) {
        const QString base = SaidaSAT() + QLatin1Char('/') + QLatin1String(d.nome);
        for (const auto& [sufixo, xml] : {std::pair{".xml", d.venda}, std::pair{"_cancelamento.xml", d.cancelamento}}) {
            // A case that was not cancelled has no second XML and leaves no _cancelamento file.
            if (xml.isEmpty()) continue;
            QFile f(base + QLatin1String(sufixo));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(xml) == xml.size()) << f.fileName().toStdString();
        }
    }
    return r;
}

}  // namespace

const QList<TDocumentoSAT>& Documentos() {
    // Initialised by the first call only, so a failed expectation inside Emitir is reported in
    // whichever test asks first.
    static const QList<TDocumentoSAT> d = Emitir();
    return d;
}

const TDocumentoSAT& Documento(TCasoSAT caso) {
    for (const TDocumentoSAT& d : Documentos())
        if (d.caso == caso) return d;
    // A case absent from kCasos gets the first document instead of an error.
    return Documentos().first();
}

void Carregar(TZOReSAT& sat, const TDocumentoSAT& doc) {
    sat.CFe().Clear();
    sat.CFe().SetXMLString(doc.venda);
    // Cleared even when the case has no cancellation, so one loaded earlier cannot remain.
    sat.CFeCanc().Clear();
    if (!doc.cancelamento.isEmpty()) sat.CFeCanc().SetXMLString(doc.cancelamento);
}

QString SaidaSAT() {
    const QString p = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/../sat-recibos");
    QDir().mkpath(p);
    return QDir(p).absolutePath();
}

}  // namespace zunfo::test::sat
