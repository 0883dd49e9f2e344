// The tax authority's simulator: what it checks in what it receives, the state it keeps for its
// run and the codes it answers with; every answer it gives passes the official ret* schemas.
#include "servico_teste.h"
#include "support_escrita.h"
#include "support_eventos.h"
#include "support_sefaz.h"

#include "support/TestPKI.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/ZOReNFe.RetEnvEvento.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/webservices/uDFeRequisicoes.h"
#include "fiscal/webservices/uDFeRetornos.h"

#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace zunfo;
using namespace zunfo::testes;
using zunfo::test::TestPKI;
using zunfo::test::TFalhaSefaz;
using zunfo::test::TSimuladorSefaz;

namespace {

// Station and simulator are given this same value, which lets a plain NFC-e pass; the "CSC errado"
// row swaps just the simulator's copy and gets 464 for it.
const char* kCSC = "0123456789ABCDEF0123456789ABCDEF";
const QString NS = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

// The value of the n-th element `tag` of an answer (a document text), as people read it.
QString Valor(const QString& documento, const QString& tag, int n = 0) {
    // The document text is turned into its bytes and decoded as UTF-8 before the search, so
    // accented words in a message compare equal to the literals in the tests.
    const QString xml = QString::fromUtf8(ZOReLibXml::BytesDocumento(documento));
    // n counts from 0: piece n + 1 of the split begins right after the n-th opening tag and is
    // then cut at the closing one. In an authorisation answer n = 0 reads the batch's cStat (104)
    // and n = 1 the note's (100). A missing element gives an empty text, and an element written
    // with attributes is not matched, because the separator includes the closing bracket.
    return xml.section(QLatin1Char('<') + tag + QLatin1Char('>'), n + 1, n + 1).section(QStringLiteral("</") + tag, 0, 0);
}

// The answer against its official schema (the simulator's own check of what it says).
void ValidaContraSchema(const QString& resposta, const char* schema) {
    // An empty error text means the document is valid. The check below is an EXPECT, so after a
    // bad answer the test goes on and its later expectations still report.
    const QString erros = ErrosDeSchema(resposta, TSimuladorSefaz::PastaSchemasDoProjeto(), schema);
    EXPECT_TRUE(erros.isEmpty()) << schema << ": " << S(erros) << "\n" << S(resposta);
}

// A station set up for NFC-e. NFCe sends nothing and returns a signed text for Autorizar to carry;
// the request helpers go through Enviar and hand back the raw answer, which a test can read by tag
// with Valor or through the library's own readers.
struct TEstacaoNFCe : TEstacaoSefaz {
    explicit TEstacaoNFCe(TSimuladorSefaz& sefaz, const QString& certificado = QStringLiteral("empresa"))
        : TEstacaoSefaz(sefaz, moNFCe, certificado) {
        Conf().Geral().SetIdCSC(QStringLiteral("1"));
        Conf().Geral().SetCSC(QString::fromLatin1(kCSC));
        // The constructor writes into the simulator too. A test that wants the two sides to
        // disagree must call DefinirCSC after building the station, or this line overwrites its
        // value. The number 1 matches the IdCSC set above.
        sefaz.DefinirCSC(1, QString::fromLatin1(kCSC));
    }
    // A signed NFC-e (document text without declaration) of that number.
    QString NFCe(int numero, const std::function<void(TNFe&)>& ajuste = {}) {
        // The component holds one note at a time here. Texts returned by earlier calls stay
        // usable, being strings of their own, so a test can gather several notes into one batch.
        nfe.NotasFiscais().Clear();
        NotaFiscal& n = nfe.NotasFiscais().Add();
        TNFe& d = n.NFe();
        Preencher(d, 65);
        d.Ide.tpAmb = taHomologacao;
        d.Ide.nNF = numero;
        // Derived from the number so that a repeated call gives the same value: 101 gives
        // 10000101. A test that needs a second key for one number overrides it through ajuste.
        d.Ide.cNF = 10000000 + numero;
        // Runs before the totals and the signature, so whatever it changes enters both. Changing
        // the returned text instead breaks the signature, as one refusal case does on purpose.
        if (ajuste) ajuste(d);
        Totalizar(d);
        n.Assinar();
        // The text goes inside enviNFe, and XML allows a declaration at the very start of a
        // document and nowhere else.
        return RemoverDeclaracaoXml(n.XMLAssinado());
    }
    // A refusal by the authority is still an answer here: codes such as 204 or 225 come back in
    // the returned text while Executar gives true. A transport failure is thrown instead, so the
    // tests that expect one build TServicoDeTeste themselves.
    QString Enviar(TLayOut lay, const QString& servico, const QString& operacao, const QString& pedido,
                   bool zip = false) {
        TServicoDeTeste s(&nfe, lay, servico, operacao);
        s.pedido = pedido;
        s.zip = zip;
        EXPECT_TRUE(s.Executar());
        return s.RetWS();
    }
    // With sincrono the note's protocol comes in this same answer; without it the answer is 103
    // with a receipt number to pass to Recibo. The notes are joined in list order, and the
    // protocols are later expected in that order.
    QString Autorizar(const QStringList& nfes, bool sincrono, bool zip = false) {
        return Enviar(LayNfeAutorizacao, QStringLiteral("NFeAutorizacao4"), QStringLiteral("nfeAutorizacaoLote"),
                      QStringLiteral("<enviNFe ") + NS + QStringLiteral(" versao=\"4.00\"><idLote>1</idLote><indSinc>") +
                          (sincrono ? QStringLiteral("1") : QStringLiteral("0")) + QStringLiteral("</indSinc>") +
                          nfes.join(QString()) + QStringLiteral("</enviNFe>"),
                      zip);
    }
    QString Recibo(const QString& nRec) {
        TConsReciDFe c(QStringLiteral("4.00"), NS, QStringLiteral("NFe"));
        c.tpAmb = taHomologacao;
        c.nRec = nRec;
        // The fields must be set before this call and the request text read after it, because it
        // is this call that writes the XML the generator holds.
        c.GerarXML();
        return Enviar(LayNfeRetAutorizacao, QStringLiteral("NFeRetAutorizacao4"), QStringLiteral("nfeRetAutorizacaoLote"),
                      c.Gerador.ArquivoFormatoXML);
    }
    QString Situacao(const QString& chave) {
        TConsSitNFe c;
        c.tpAmb = taHomologacao;
        c.chNFe = chave;
        c.Versao = QStringLiteral("4.00");
        return Enviar(LayNfeConsulta, QStringLiteral("NFeConsultaProtocolo4"), QStringLiteral("nfeConsultaNF"),
                      c.GerarXML());
    }
    // seq defaults to 1, so calling twice for one note repeats the same event type, key and
    // sequence, which the simulator answers with 573. Pass another seq to send an event that
    // differs.
    QString Cancelar(const QString& chave, const QString& nProt, int seq = 1) {
        TEventoNFe ev;
        ev.idLote = 7;
        // item refers to the entry inside the batch, so filling it fills what GerarXml writes.
        // PreencherEvento goes first, and the key, sequence and protocol are then put over
        // whatever it left.
        TInfEventoCollectionItem& item = ev.Evento.New();
        PreencherEvento(item.InfEvento, teCancelamento);
        item.InfEvento.chNFe = chave;
        item.InfEvento.nSeqEvento = seq;
        item.InfEvento.detEvento.nProt = nProt;
        ev.GerarXml();
        return Enviar(LayNFeEvento, QStringLiteral("NFeRecepcaoEvento4"), QStringLiteral("nfeRecepcaoEvento"),
                      RemoverDeclaracaoXml(AssinarLote(ev.XmlEnvio)));
    }
};

// Takes the 44 characters of the access key that follow the prefix in the Id attribute. Text
// without such an Id gives an empty result, and text holding several notes gives the key of the
// first.
QString ChaveDe(const QString& nfe) {
    return nfe.section(QStringLiteral("Id=\"NFe"), 1).left(44);
}

}  // namespace

TEST(Simulador, StatusETodasAsRespostasValidam) {
    TSimuladorSefaz sefaz;
    TEstacaoNFCe estacao(sefaz);
    // One service object is run four times while the simulator's state changes in between, so its
    // results must follow the latest answer and not an earlier one.
    TNFeStatusServico status(&estacao.nfe);
    ASSERT_TRUE(status.Executar());
    ValidaContraSchema(status.RetWS(), "retConsStatServ_v4.00.xsd");
    sefaz.DefinirStatus(108);
    // False means that the service is paused, not that the call failed: an answer arrived, and it
    // must still fit the schema.
    EXPECT_FALSE(status.Executar());
    ValidaContraSchema(status.RetWS(), "retConsStatServ_v4.00.xsd");

    // Scripted consumption refusal, then the service again.
    sefaz.DefinirStatus(107);
    // Without a count the scripted refusal serves one call: the next one gets 656 and the one
    // after it succeeds again.
    sefaz.Falha(QStringLiteral("NFeStatusServico4"), TFalhaSefaz::Consumo656);
    EXPECT_FALSE(status.Executar());
    EXPECT_EQ(status.cStat(), 656);
    EXPECT_EQ(S(status.xMotivo()), "Rejeição: Consumo Indevido");
    ValidaContraSchema(status.RetWS(), "retConsStatServ_v4.00.xsd");
    EXPECT_TRUE(status.Executar());
}

TEST(Simulador, AutorizacaoSincronaEDuplicidades) {
    TSimuladorSefaz sefaz;
    TEstacaoNFCe estacao(sefaz);
    const QString nfe = estacao.NFCe(101);
    const QString chave = ChaveDe(nfe);

    const QString r1 = estacao.Autorizar({nfe}, true);
    ValidaContraSchema(r1, "retEnviNFe_v4.00.xsd");
    TretEnvDFe lote;
    lote.XmlRetorno = r1;
    ASSERT_TRUE(lote.LerXml());
    EXPECT_EQ(lote.cStat, 104);
    EXPECT_EQ(S(Valor(r1, QStringLiteral("cStat"), 1)), "100") << S(r1);
    EXPECT_EQ(S(Valor(r1, QStringLiteral("chNFe"))), S(chave));
    // The simulator's own record, against which the protocol and receipt numbers in the answers
    // are compared. It is empty when the key is unknown, hence the ASSERT before it is
    // dereferenced.
    const auto nota = sefaz.Nota(chave);
    ASSERT_TRUE(nota.has_value());
    EXPECT_EQ(S(Valor(r1, QStringLiteral("nProt"))), S(nota->nProt));
    // The protocol repeats the digest of the signed note, which ties it to that exact content and
    // not merely to the key.
    EXPECT_EQ(S(Valor(r1, QStringLiteral("digVal"))), S(Valor(nfe, QStringLiteral("DigestValue"))));

    // The same document again: its first receipt is named.
    const QString r2 = estacao.Autorizar({nfe}, true);
    ValidaContraSchema(r2, "retEnviNFe_v4.00.xsd");
    EXPECT_EQ(S(Valor(r2, QStringLiteral("cStat"), 1)), "204");
    EXPECT_EQ(S(Valor(r2, QStringLiteral("xMotivo"), 1)), "Rejeição: Duplicidade de NF-e [nRec:" + S(nota->nRec) + "]");

    // The same number under another key: the first key is named.
    const QString outra = estacao.NFCe(101, [](TNFe& d) { d.Ide.cNF = 20000101; });
    // Guards the case itself: cNF is part of the key, so 20000101 in place of 10000101 must give
    // number 101 another key. With equal keys this would be the 204 case again and not 539.
    ASSERT_NE(S(ChaveDe(outra)), S(chave));
    const QString r3 = estacao.Autorizar({outra}, true);
    EXPECT_EQ(S(Valor(r3, QStringLiteral("cStat"), 1)), "539");
    EXPECT_EQ(S(Valor(r3, QStringLiteral("xMotivo"), 1)),
              "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe:" + S(chave) + "][nRec:" +
                  S(nota->nRec) + "]");

    // What the authority holds of it.
    const QString sit = estacao.Situacao(chave);
    ValidaContraSchema(sit, "retConsSitNFe_v4.00.xsd");
    TRetConsSitNFe lido;
    lido.XmlRetorno = sit;
    ASSERT_TRUE(lido.LerXml());
    EXPECT_EQ(lido.cStat, 100);
    EXPECT_EQ(S(lido.protNFe.nProt), S(nota->nProt));
    EXPECT_EQ(S(lido.protNFe.chDFe), S(chave));
}

TEST(Simulador, LoteAssincronoComReciboEmProcessamento) {
    for (bool zip : {false, true}) {
        SCOPED_TRACE(zip ? "zip" : "texto");
        // Each pass needs a new simulator, because notes 201 and 202 would be refused as
        // duplicates if the first pass's record were still there.
        TSimuladorSefaz sefaz;
        // The first two receipt queries answer 105, still in processing, and the third brings the
        // result, which is why the loop below asks three times.
        sefaz.DefinirProcessamento105(2);
        TEstacaoNFCe estacao(sefaz);
        const QStringList nfes = {estacao.NFCe(201), estacao.NFCe(202)};
        const QString r = estacao.Autorizar(nfes, false, zip);
        ValidaContraSchema(r, "retEnviNFe_v4.00.xsd");
        TretEnvDFe lote;
        lote.XmlRetorno = r;
        ASSERT_TRUE(lote.LerXml());
        ASSERT_EQ(lote.cStat, 103) << S(r);
        EXPECT_EQ(lote.infRec.nRec.size(), 15);
        EXPECT_EQ(lote.infRec.tMed, 1);
        QList<int> vistos;
        for (int i = 0; i < 3; ++i) {
            const QString rec = estacao.Recibo(lote.infRec.nRec);
            ValidaContraSchema(rec, "retConsReciNFe_v4.00.xsd");
            TRetConsReciDFe lido;
            lido.Leitor.Arquivo = rec;
            ASSERT_TRUE(lido.LerXML());
            vistos << lido.cStat;
            EXPECT_EQ(S(lido.nRec), S(lote.infRec.nRec));
            if (lido.cStat == 104) {
                ASSERT_EQ(lido.ProtDFe.Count(), 2);
                for (int k = 0; k < 2; ++k) {
                    EXPECT_EQ(lido.ProtDFe[k].cStat, 100);
                    // Each protocol is matched to its note by index, so the result must keep the
                    // order in which the notes were sent.
                    EXPECT_EQ(S(lido.ProtDFe[k].chDFe), S(ChaveDe(nfes[k])));
                    EXPECT_EQ(lido.ProtDFe[k].nProt.size(), 15);
                }
            }
        }
        // Also proves that the 104 branch in the loop ran; without this check its expectations
        // could be skipped unnoticed.
        EXPECT_EQ(vistos, (QList<int>{105, 105, 104}));
        EXPECT_EQ(sefaz.Notas().size(), 2);
    }
}

TEST(Simulador, RecusasEDenegacoesPorDocumento) {
    // A row runs in this order: build the station, preparar, sign with ajuste, depois on the
    // signed text, send. An empty function skips its step. cStat is the note's code, not the
    // batch's, and registrada says whether the simulator must hold the note and give it a
    // protocol. Denied notes (301, 302, 110) count as registered.
    struct Caso {
        const char* nome;
        std::function<void(TSimuladorSefaz&, TEstacaoNFCe&)> preparar;
        std::function<void(TNFe&)> ajuste;
        std::function<QString(const QString&)> depois;
        int cStat;
        bool registrada;
    } casos[] = {
        {"CSC errado", [](TSimuladorSefaz& s, TEstacaoNFCe&) { s.DefinirCSC(1, QStringLiteral("OUTRO")); }, {}, {}, 464, false},
        {"texto mudado depois de assinar", {}, {},
         [](const QString& x) { return QString(x).replace(QStringLiteral("<xProd>"), QStringLiteral("<xProd>X")); }, 297,
         false},
        {"certificado de outra empresa",
         [](TSimuladorSefaz&, TEstacaoNFCe& e) {
             e.nfe.SetOnAntesDeAssinar([](QString&, const QString&, const QString&, const QString&, const QString&,
                                          const QString&) {});
         },
         {}, {}, 213, false},
        {"produção no simulador de homologação", {}, [](TNFe& d) { d.Ide.tpAmb = taProducao; }, {}, 252, false},
        {"denegada: emitente", [](TSimuladorSefaz& s, TEstacaoNFCe&) { s.DenegarProximas(301); }, {}, {}, 301, true},
        {"denegada: destinatário", [](TSimuladorSefaz& s, TEstacaoNFCe&) { s.DenegarProximas(302); }, {}, {}, 302, true},
        {"denegada", [](TSimuladorSefaz& s, TEstacaoNFCe&) { s.DenegarProximas(110); }, {}, {}, 110, true},
        {"QR code da versão 1", [](TSimuladorSefaz&, TEstacaoNFCe& e) { e.Conf().Geral().SetVersaoQRCode(veqr100); }, {},
         {}, 100, true},
        {"offline fora do prazo", {},
         [](TNFe& d) {
             // An offline note whose contingency starts at its issue time. It is still authorised
             // and registered; being late shows in the code, 150 in place of 100.
             d.Ide.tpEmis = teOffLine;
             d.Ide.dhCont = d.Ide.dEmi;
             d.Ide.xJust = QStringLiteral("Sem comunicação com a SEFAZ no momento");
         },
         {}, 150, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TSimuladorSefaz sefaz;
        // Works out to "semcn" for the row expecting 213 and "empresa" for the others: the 464
        // row, for example, is not registered either, but its code differs from 213.
        TEstacaoNFCe estacao(sefaz, c.registrada || c.cStat != 213 ? QStringLiteral("empresa") : QStringLiteral("semcn"));
        // Has to follow the station's constructor, which sets the matching CSC, and come before
        // NFCe, so that settings such as the QR code version are in place when the note is built.
        if (c.preparar) c.preparar(sefaz, estacao);
        QString nfe = estacao.NFCe(301, c.ajuste);
        // An edit after signing leaves the Id, and so the key, as it was, while the content no
        // longer fits its digest. ChaveDe therefore still finds the key to look up below.
        if (c.depois) nfe = c.depois(nfe);
        const QString r = estacao.Autorizar({nfe}, true);
        ValidaContraSchema(r, "retEnviNFe_v4.00.xsd");
        EXPECT_EQ(S(Valor(r, QStringLiteral("cStat"), 1)), std::to_string(c.cStat)) << S(r);
        EXPECT_EQ(sefaz.Nota(ChaveDe(nfe)).has_value(), c.registrada);
        // A refused note gets no nProt, and Valor then returns an empty text of size 0.
        EXPECT_EQ(Valor(r, QStringLiteral("nProt")).size(), c.registrada ? 15 : 0);
    }
}

TEST(Simulador, LoteForaDoSchema) {
    TSimuladorSefaz sefaz;
    TEstacaoNFCe estacao(sefaz);
    QString nfe = estacao.NFCe(401);
    // Dropping a required element makes the note fail its schema. The whole batch is refused and
    // nothing is stored, so 225 is read from the batch itself and not from a second cStat as in
    // the other refusals.
    nfe.replace(QRegularExpression(QStringLiteral("<natOp>[^<]*</natOp>")), QString());
    const QString r = estacao.Autorizar({nfe}, true);
    ValidaContraSchema(r, "retEnviNFe_v4.00.xsd");
    TretEnvDFe lote;
    lote.XmlRetorno = r;
    ASSERT_TRUE(lote.LerXml());
    EXPECT_EQ(lote.cStat, 225);
    EXPECT_EQ(S(lote.xMotivo), "Rejeição: Falha no Schema XML da NF-e");
    EXPECT_TRUE(sefaz.Notas().isEmpty());
}

TEST(Simulador, EventosDeCancelamento) {
    TSimuladorSefaz sefaz;
    TEstacaoNFCe estacao(sefaz);
    const QString nfe = estacao.NFCe(501);
    const QString chave = ChaveDe(nfe);
    estacao.Autorizar({nfe}, true);
    // Dereferenced without a check, so the authorisation above must have succeeded. The
    // cancellation has to quote this protocol.
    const QString nProt = sefaz.Nota(chave)->nProt;

    const QString r1 = estacao.Cancelar(chave, nProt);
    ValidaContraSchema(r1, "retEnvEvento_v1.00.xsd");
    // The first cStat belongs to the batch, 128, and the second to the event: 135 when it is
    // registered and tied to its note.
    EXPECT_EQ(S(Valor(r1, QStringLiteral("cStat"))), "128");
    EXPECT_EQ(S(Valor(r1, QStringLiteral("cStat"), 1)), "135") << S(r1);
    const QString r2 = estacao.Cancelar(chave, nProt);
    EXPECT_EQ(S(Valor(r2, QStringLiteral("cStat"), 1)), "573");
    // No note with this key was ever sent. The event is registered all the same, but with 136, as
    // there is nothing to link it to.
    const QString desconhecida = ChaveDeTeste(65, 1, 999);
    EXPECT_EQ(S(Valor(estacao.Cancelar(desconhecida, nProt), QStringLiteral("cStat"), 1)), "136");

    const QString sit = estacao.Situacao(chave);
    ValidaContraSchema(sit, "retConsSitNFe_v4.00.xsd");
    TRetConsSitNFe lido;
    lido.XmlRetorno = sit;
    ASSERT_TRUE(lido.LerXml());
    // Cancelling turns the note's situation from 100 into 101, while the protocol reported with it
    // is still that of the authorisation.
    EXPECT_EQ(lido.cStat, 101);
    EXPECT_EQ(S(lido.protNFe.nProt), S(nProt));
    // The repeated event refused with 573 must not be kept, so one event remains.
    ASSERT_EQ(lido.procEventoNFe->Count(), 1);
    TRetEventoNFe& ev = lido.procEventoNFe->Items(0).RetEventoNFe();
    EXPECT_EQ(ev.InfEvento.tpEvento, teCancelamento);
    ASSERT_EQ(ev.retEvento.Count(), 1);
    EXPECT_EQ(ev.retEvento[0].RetInfEvento.cStat, 135);

    // Late: past the deadline the cancellation is registered as 155.
    TSimuladorSefaz tarde;
    tarde.DefinirPrazoHoras(0);
    TEstacaoNFCe outra(tarde);
    const QString nfe2 = outra.NFCe(502);
    outra.Autorizar({nfe2}, true);
    // With a deadline of zero hours some time must still pass. A full second keeps the event later
    // than the authorisation even where times are held in whole seconds.
    QThread::sleep(1);
    EXPECT_EQ(S(Valor(outra.Cancelar(ChaveDe(nfe2), tarde.Nota(ChaveDe(nfe2))->nProt), QStringLiteral("cStat"), 1)),
              "155");
}

TEST(Simulador, InutilizacaoDeFaixa) {
    TSimuladorSefaz sefaz;
    TEstacaoNFCe estacao(sefaz);
    // Number 20 becomes used, which is what the range 18-25 runs into below.
    estacao.Autorizar({estacao.NFCe(20)}, true);
    // The rows share one simulator and depend on their order: 10-15 is free and gives 102, 12-14
    // then lies inside that voided range and gives 563, 18-25 contains the authorised 20 and gives
    // 241, and 30-30 shows that a range of one number is accepted.
    struct Caso {
        int ini, fin, cStat;
    } casos[] = {{10, 15, 102}, {12, 14, 563}, {18, 25, 241}, {30, 30, 102}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.ini) + "-" + std::to_string(c.fin));
        TinutNFe inut;
        inut.tpAmb = taHomologacao;
        inut.cUF = 35;
        inut.ano = 2024;
        inut.CNPJ = QString::fromLatin1(TestPKI::kCNPJ);
        inut.modelo = 65;
        inut.serie = 1;
        inut.nNFIni = c.ini;
        inut.nNFFin = c.fin;
        inut.xJust = QStringLiteral("Numeração pulada por falha do sistema");
        inut.Versao = QStringLiteral("4.00");
        TServicoDeTeste s(&estacao.nfe, LayNfeInutilizacao, QStringLiteral("NFeInutilizacao4"),
                          QStringLiteral("nfeInutilizacaoNF"));
        s.pedido = inut.GerarXML();
        // The two names tell the document element from the inner element that the signature
        // covers.
        s.docAssinado = QStringLiteral("inutNFe");
        s.infAssinado = QStringLiteral("infInut");
        ASSERT_TRUE(s.Executar());
        ValidaContraSchema(s.RetWS(), "retInutNFe_v4.00.xsd");
        TRetInutNFe r;
        r.XmlRetorno = s.RetWS();
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.cStat, c.cStat) << S(r.xMotivo);
    }
    // A number voided cannot be authorised any more.
    const QString r = estacao.Autorizar({estacao.NFCe(30)}, true);
    EXPECT_EQ(S(Valor(r, QStringLiteral("cStat"), 1)), "206");
}

TEST(Simulador, QuedaDepoisDeProcessarDeixaANotaAutorizada) {
    TSimuladorSefaz sefaz;
    sefaz.Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::QuedaDepois);
    TEstacaoNFCe estacao(sefaz);
    const QString nfe = estacao.NFCe(601);
    // Built by hand and not through Autorizar, whose helper expects Executar to succeed; here it
    // has to throw, and Falha returns the message.
    TServicoDeTeste s(&estacao.nfe, LayNfeAutorizacao, QStringLiteral("NFeAutorizacao4"),
                      QStringLiteral("nfeAutorizacaoLote"));
    s.pedido = QStringLiteral("<enviNFe ") + NS + QStringLiteral(" versao=\"4.00\"><idLote>1</idLote><indSinc>1</indSinc>") +
               nfe + QStringLiteral("</enviNFe>");
    EXPECT_TRUE(Falha([&] { s.Executar(); }).startsWith(QStringLiteral("Erro Interno: ")));
    // No answer left, but the authority has it: asking shows it authorised.
    TRetConsSitNFe lido;
    // The scripted drop names the authorisation service alone, so this query gets through.
    lido.XmlRetorno = estacao.Situacao(ChaveDe(nfe));
    ASSERT_TRUE(lido.LerXml());
    EXPECT_EQ(lido.cStat, 100);
}

TEST(Simulador, RespostaAtrasadaAntesDeProcessar) {
    TSimuladorSefaz sefaz;
    // The authority sits on the request far longer than the station waits, so "not processed
    // yet" still holds when the station asks, however slow the machine.
    sefaz.Falha(QStringLiteral("NFeAutorizacao4"), TFalhaSefaz::AtrasoAntes, 1, 6000);
    TEstacaoNFCe estacao(sefaz);
    const QString nfe = estacao.NFCe(701);
    estacao.Conf().WebServices().SetTimeOut(500);
    TServicoDeTeste s(&estacao.nfe, LayNfeAutorizacao, QStringLiteral("NFeAutorizacao4"),
                      QStringLiteral("nfeAutorizacaoLote"));
    s.pedido = QStringLiteral("<enviNFe ") + NS + QStringLiteral(" versao=\"4.00\"><idLote>1</idLote><indSinc>1</indSinc>") +
               nfe + QStringLiteral("</enviNFe>");
    EXPECT_EQ(S(Falha([&] { s.Executar(); })), "Connection Time Out");
    // Back to ten seconds, so that the queries below are not cut off by the short limit.
    estacao.Conf().WebServices().SetTimeOut(10000);
    // The authority had not processed it when the station gave up; it does afterwards.
    TRetConsSitNFe antes;
    antes.XmlRetorno = estacao.Situacao(ChaveDe(nfe));
    ASSERT_TRUE(antes.LerXml());
    // 217 says that the authority does not know the note, which is different from having refused
    // it.
    EXPECT_EQ(antes.cStat, 217);
    // Waits in steps of 100 ms for about 15 seconds at most, well beyond the six-second delay, and
    // stops as soon as the request counts as processed.
    for (int i = 0; i < 150 && sefaz.Processadas(QStringLiteral("NFeAutorizacao4")) == 0; ++i) QThread::msleep(100);
    TRetConsSitNFe depois;
    depois.XmlRetorno = estacao.Situacao(ChaveDe(nfe));
    ASSERT_TRUE(depois.LerXml());
    EXPECT_EQ(depois.cStat, 100);
}

TEST(Simulador, EnvelopeRecusadoComFalhaSoap) {
    TSimuladorSefaz sefaz;
    TEstacaoNFCe estacao(sefaz);
    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
    const QString consulta = QStringLiteral(
        "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
        "<xServ>STATUS</xServ></consStatServ>");
    // Writes the envelope by hand, because the service classes would produce a correct one. Each
    // argument can be spoiled on its own while the query inside stays right.
    auto envelope = [&](const QString& soapNs, const QString& corpo, const QString& wsdl) {
        return QStringLiteral("<s:Envelope xmlns:s=\"") + soapNs + QStringLiteral("\"><s:Body><") + corpo +
               QStringLiteral(" xmlns=\"") + wsdl + QStringLiteral("\">") + consulta + QStringLiteral("</") + corpo +
               QStringLiteral("></s:Body></s:Envelope>");
    };
    const QString soap12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
    // Each row breaks one thing and expects the message for that thing. Rows with an empty mime or
    // acao must fail for their own reason and not over the content type or the action.
    struct Caso {
        const char* nome;
        QString corpo, mime, acao;
        const char* motivo;
    } casos[] = {
        {"SOAP 1.1", envelope(QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"), QStringLiteral("nfeDadosMsg"), ns),
         QString(), ns + QStringLiteral("/nfeStatusServicoNF"), "Envelope SOAP 1.2 inválido"},
        {"tipo de conteúdo", envelope(soap12, QStringLiteral("nfeDadosMsg"), ns), QStringLiteral("text/xml; charset=utf-8"),
         ns + QStringLiteral("/nfeStatusServicoNF"), "Content-Type inválido"},
        {"ação", envelope(soap12, QStringLiteral("nfeDadosMsg"), ns), QString(), ns + QStringLiteral("/outra"),
         "Ação SOAP inválida"},
        {"elemento do corpo", envelope(soap12, QStringLiteral("nfeCabecMsg"), ns), QString(), QString(),
         "Elemento do corpo inválido"},
        {"namespace", envelope(soap12, QStringLiteral("nfeDadosMsg"), ns + QStringLiteral("X")), QString(), QString(),
         "Namespace do WSDL inválido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString erro = Falha([&] {
            // Calls the transport directly, below the service classes, so that nothing replaces
            // the spoiled envelope on its way out.
            estacao.nfe.SSL().Enviar(c.corpo, sefaz.Url(QStringLiteral("NFeStatusServico4")), c.acao, c.mime);
        });
        // The refusal arrives as HTTP 500 with a SOAP fault in the body, and the thrown message
        // must carry the status, the fault and the reason.
        EXPECT_TRUE(erro.contains(QStringLiteral("Erro HTTP: 500"))) << S(erro);
        EXPECT_TRUE(erro.contains(QStringLiteral("<soap:Fault>"))) << S(erro);
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << S(erro);
    }
    // A refused envelope must not reach the service behind it, so none of these requests counts as
    // processed.
    EXPECT_EQ(sefaz.Processadas(QStringLiteral("NFeStatusServico4")), 0);
}

TEST(Simulador, ConsumoIndevidoEmCadaServico) {
    // The receipt and keys used in the calls need not exist, since the scripted refusal comes
    // before any lookup. servico names both the service to refuse and the counter read afterwards.
    struct Caso {
        const char* servico;
        const char* schema;
        std::function<QString(TEstacaoNFCe&)> chamar;
    } casos[] = {
        {"NFeAutorizacao4", "retEnviNFe_v4.00.xsd", [](TEstacaoNFCe& e) { return e.Autorizar({e.NFCe(801)}, true); }},
        {"NFeRetAutorizacao4", "retConsReciNFe_v4.00.xsd",
         [](TEstacaoNFCe& e) { return e.Recibo(QStringLiteral("351000000000001")); }},
        {"NFeConsultaProtocolo4", "retConsSitNFe_v4.00.xsd",
         [](TEstacaoNFCe& e) { return e.Situacao(ChaveDeTeste(65, 1, 5)); }},
        {"NFeRecepcaoEvento4", "retEnvEvento_v1.00.xsd",
         [](TEstacaoNFCe& e) { return e.Cancelar(ChaveDeTeste(65, 1, 5), QStringLiteral("135240000000001")); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.servico);
        TSimuladorSefaz sefaz;
        TEstacaoNFCe estacao(sefaz);
        sefaz.Falha(QString::fromLatin1(c.servico), TFalhaSefaz::Consumo656);
        const QString r = c.chamar(estacao);
        ValidaContraSchema(r, c.schema);
        // This refusal stands at the top of the answer, so the first cStat is read, even for the
        // authorisation, where other tests look at the second.
        EXPECT_EQ(S(Valor(r, QStringLiteral("cStat"))), "656");
        EXPECT_EQ(sefaz.Processadas(QString::fromLatin1(c.servico)), 0);
        EXPECT_TRUE(sefaz.Notas().isEmpty());
    }
}

TEST(Simulador, TabelaDeServicosApontaParaEle) {
    TSimuladorSefaz sefaz;
    // The table is asked for one state, MG, yet it must also hold the SVRS, SVC-AN and AN
    // sections.
    const QString t = QString::fromUtf8(sefaz.TabelaServicos(QStringLiteral("MG")));
    for (const char* secao : {"[NFe_MG_P]", "[NFe_MG_H]", "[NFCe_MG_H]", "[NFCe_SVRS_H]", "[NFe_SVC-AN_H]", "[NFe_AN_P]"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(secao))) << secao;
    // A service whose address is absent from the table could not be reached by a station
    // configured from it.
    for (const QString& s : TSimuladorSefaz::Servicos()) EXPECT_TRUE(t.contains(sefaz.Url(s))) << S(s);
}
