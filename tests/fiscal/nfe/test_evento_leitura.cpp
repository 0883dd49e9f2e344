// Reading events back: the answer reader over every form of event document, and the load of
// a stored event into an entry of the batch that writes the same event again.
#include "support_escrita.h"
#include "support_eventos.h"

#include "core/uWin1252.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/ZOReNFe.RetEnvEvento.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// Joined by hand into the documents the tests build, so the namespace there is the one constant of
// the program and not a second spelling of it.
const QString kNs = QString::fromLatin1(kNFeNamespace);
const QString kDecl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The text of the first element of that name, tags included.
QString Elemento(const QString& xml, const QString& nome) {
    // The space after the name keeps longer names out: "Signature" does not stop at
    // "<SignatureValue>". It also means that an element without attributes is not found. The
    // closing tag is searched from the opening one onwards.
    const qsizetype de = xml.indexOf('<' + nome + ' ');
    const qsizetype ate = xml.indexOf("</" + nome + '>', de);
    // The 3 stands for the "</" and ">" around the name: for "evento" the closing tag takes 6 + 3
    // = 9 characters. When either tag is missing the answer is an empty string.
    return de < 0 || ate < 0 ? QString() : xml.mid(de, ate + nome.size() + 3 - de);
}

// The extra text goes in as raw markup between nSeqEvento and dhRegEvento, so a caller can add
// elements such as CPFDest or chNFePend. The event type is fixed at 110111, whatever event the
// answer is put beside.
QString RetEvento(int cStat, const QString& nProt, const QString& extra = QString()) {
    // The protocol fills %1 in two places, the Id and nProt, which lets a test recognise an answer
    // by its Id. The last call gives two arguments at once, so the extra text is not searched
    // again for place markers.
    return QStringLiteral("<retEvento versao=\"1.00\"><infEvento Id=\"ID%1\"><tpAmb>2</tpAmb><verAplic>SP_EVENTOS_1.0</verAplic>"
                          "<cOrgao>35</cOrgao><cStat>%2</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
                          "<chNFe>%3</chNFe><tpEvento>110111</tpEvento><xEvento>Cancelamento registrado</xEvento>"
                          "<nSeqEvento>1</nSeqEvento>%4<dhRegEvento>2024-05-10T14:10:00-03:00</dhRegEvento>"
                          "<nProt>%1</nProt></infEvento></retEvento>")
        .arg(nProt)
        .arg(cStat)
        .arg(ChaveDeTeste(), extra);
}

// A signed batch of one event of that type, and the same event processed: evento + retEvento.
struct TEventoGravado {
    QString assinado, processado;
    // GerarXml has to run before AssinarLote, because it fills the XmlEnvio that is signed. The
    // evento is then cut out of the signed batch with its Signature still inside, and set beside a
    // registration with status 135 and a protocol ending in 099.
    explicit TEventoGravado(TZOReTipoEvento tipo) {
        TEventoNFe escritor;
        escritor.idLote = 1;
        PreencherEvento(escritor.Evento.New().InfEvento, tipo);
        {
            // The inner block ends this object as soon as the XML is written, so signing does not
            // run under it. A test that holds its own TFusoPorEstado has two alive during
            // GerarXml.
            TFusoPorEstado fuso;
            escritor.GerarXml();
        }
        assinado = AssinarLote(escritor.XmlEnvio);
        processado = kDecl + "<procEventoNFe xmlns=\"" + kNs + "\" versao=\"1.00\">" + Elemento(assinado, "evento") +
                     RetEvento(135, "135240000000099") + "</procEventoNFe>";
    }
};

}  // namespace

// Every type the writer knows, signed, processed and loaded back, writes the same infEvento.
TEST(EventoLeitura, EveryTypeReadBackWritesTheSameEvent) {
    const TZOReTipoEvento tipos[] = {
        teCCe, teCancelamento, teCancSubst, teManifDestConfirmacao, teManifDestCiencia, teManifDestDesconhecimento,
        teManifDestOperNaoRealizada, teEPECNFe, tePedProrrog1, tePedProrrog2, teCanPedProrrog1, teCanPedProrrog2,
        teComprEntregaNFe, teCancComprEntregaNFe, teAtorInteressadoNFe, teInsucessoEntregaNFe,
        teCancInsucessoEntregaNFe, teConcFinanceira, teCancConcFinanceira, teCancGenerico, tePagIntegLibCredPresAdq,
        teImporALCZFM, tePerecPerdaRouboFurtoTranspContratFornec, teFornecNaoRealizPagAntec,
        teAtualizacaoDataPrevisaoEntrega, teSolicApropCredPres, teDestItemConsPessoal,
        tePerecPerdaRouboFurtoTranspContratAqu, teAceiteDebitoApuracaoNotaCredito, teImobilizacaoItem,
        teSolicApropCredCombustivel, teSolicApropCredBensServicos, teManifPedTransfCredIBSSucessao,
        teManifPedTransfCredCBSSucessao};
    // Held for the whole loop because GerarXml runs again below: the second writing then has the
    // same kind of object alive as the first had inside TEventoGravado.
    TFusoPorEstado fuso;
    for (TZOReTipoEvento tipo : tipos) {
        SCOPED_TRACE(TipoEventoToStr(tipo).toStdString());
        const TEventoGravado gravado(tipo);
        TEventoNFe leitor;
        ASSERT_TRUE(leitor.LerXMLFromString(gravado.processado));
        ASSERT_EQ(leitor.Evento.Count(), 1);
        // A reference into the batch, valid while the entry stays there; nothing below replaces or
        // deletes it.
        const TInfEventoCollectionItem& item = leitor.Evento[0];
        EXPECT_EQ(item.InfEvento.tpEvento, tipo);
        EXPECT_EQ(item.RetInfEvento.cStat, 135);
        EXPECT_TRUE(item.signature.URI.isEmpty());  // the Signature of a processed event lies inside evento
        leitor.idLote = 1;
        leitor.GerarXml();
        // Texts are compared, not fields, so a changed order, number format or date format fails
        // as well as a lost value. Only infEvento is taken: the batch around it and the Signature
        // beside it differ by design, since the loaded entry has none.
        EXPECT_EQ(Elemento(leitor.XmlEnvio, "infEvento"), Elemento(gravado.assinado, "infEvento"));
    }
}

TEST(EventoLeitura, StoredEventsBecomeEntries) {
    TFusoPorEstado fuso;
    const TEventoGravado cancelamento(teCancelamento);
    // One batch serves the first three blocks, which therefore depend on their order: it holds 1,
    // then 2, then 3 entries.
    TEventoNFe lote;
    {
        SCOPED_TRACE("a stored cancellation");
        ASSERT_TRUE(lote.LerXMLFromString(cancelamento.processado));
        const TInfEventoCollectionItem& e = lote.Evento[0];
        EXPECT_EQ(e.XML, cancelamento.processado);
        EXPECT_EQ(e.InfEvento.tpEvento, teCancelamento);
        // Two protocols are in play. This one, ending in 001, is declared inside the event; the
        // one ending in 099 comes from the registration and belongs in RetInfEvento. Mixing them
        // up would cancel by the wrong number.
        EXPECT_EQ(e.InfEvento.detEvento.nProt, "135240000000001");
        EXPECT_EQ(e.InfEvento.detEvento.xJust, "Pedido lancado em duplicidade pelo caixa");
        // The version is kept on the entry as versaoEvento, while the detail's own versao stays
        // empty after a load.
        EXPECT_EQ(e.InfEvento.versaoEvento, "1.00");
        EXPECT_TRUE(e.InfEvento.detEvento.versao.isEmpty());
        EXPECT_EQ(e.RetInfEvento.cStat, 135);
        EXPECT_EQ(e.RetInfEvento.nProt, "135240000000099");
        // The text says 14:10 at -03:00 and the expected value is built from the same clock time
        // with no offset.
        EXPECT_EQ(e.RetInfEvento.dhRegEvento, QDateTime(QDate(2024, 5, 10), QTime(14, 10)));
        // The document holds two infEvento elements. The one kept here is the registration's, as
        // its Id shows, and not the declaration's.
        EXPECT_TRUE(e.RetInfEvento.XML.startsWith("<infEvento Id=\"ID135240000000099\">"));
        EXPECT_TRUE(e.signature.URI.isEmpty() && e.signature.SignatureValue.isEmpty());
        lote.GerarXml();
        // An entry whose signature fields are empty is written without a Signature element, ready
        // to be signed anew.
        EXPECT_FALSE(lote.XmlEnvio.contains("Signature"));
    }
    {
        SCOPED_TRACE("loads add up until the caller clears");
        ASSERT_TRUE(lote.LerXMLFromString(TEventoGravado(teCCe).processado));
        EXPECT_EQ(lote.Evento.Count(), 2);
        EXPECT_EQ(lote.Evento[1].InfEvento.tpEvento, teCCe);
    }
    {
        SCOPED_TRACE("an empty text");
        // A load that answers false still leaves an entry behind, with type teNaoMapeado and an
        // empty key. A caller that goes on with the batch has to take the result into account,
        // because Count alone does not tell a failed load.
        EXPECT_FALSE(lote.LerXMLFromString(QString()));
        ASSERT_EQ(lote.Evento.Count(), 3);
        EXPECT_EQ(lote.Evento[2].InfEvento.tpEvento, teNaoMapeado);
        EXPECT_TRUE(lote.Evento[2].InfEvento.chNFe.isEmpty());
    }
    {
        SCOPED_TRACE("a bare signed evento: its signature, no registration");
        TEventoNFe l;
        ASSERT_TRUE(l.LerXMLFromString(kDecl + Elemento(cancelamento.assinado, "evento")));
        const TInfEventoCollectionItem& e = l.Evento[0];
        // An XML signature names what it covers by "#" and the Id of the element, so the URI must
        // point at this very infEvento.
        EXPECT_EQ(e.signature.URI, "#" + e.InfEvento.id);
        EXPECT_FALSE(e.signature.DigestValue.isEmpty());
        EXPECT_FALSE(e.signature.X509Certificate.isEmpty());
        // Zero and an empty XML are what an entry shows when the document brought no retEvento.
        EXPECT_EQ(e.RetInfEvento.cStat, 0);
        EXPECT_TRUE(e.RetInfEvento.XML.isEmpty());
        // Written again, it carries the same signature.
        l.GerarXml();
        // Whitespace is dropped on both sides so that line breaks inside the base64 values do not
        // count. The spaces between attributes go too, equally on each side.
        EXPECT_EQ(Elemento(l.XmlEnvio, "Signature").remove(QRegularExpression("\\s")),
                  Elemento(cancelamento.assinado, "Signature").remove(QRegularExpression("\\s")));
    }
    {
        SCOPED_TRACE("a correction letter stored without its conditions of use, two interested parties");
        QString cce = TEventoGravado(teCCe).processado;
        // The load gives the fixed text for an empty element, the same rule that SetxCondUso
        // follows for an empty string.
        cce.replace(QRegularExpression("<xCondUso>[^<]*</xCondUso>"), "<xCondUso></xCondUso>");
        TEventoNFe l;
        EXPECT_TRUE(l.LerXMLFromString(cce));
        EXPECT_EQ(l.Evento[0].InfEvento.detEvento.xCondUso(), CondicoesDeUsoCartaCorrecao());
        QString ator = TEventoGravado(teAtorInteressadoNFe).processado;
        // A second autXML group is placed right after the first. The entry keeps one, and it must
        // be the first, with the CNPJ and not the added CPF. The index is 1 because this load
        // follows the letter's in the same batch.
        ator.replace("</autXML>", "</autXML><autXML><CPF>12345678909</CPF></autXML>");
        EXPECT_TRUE(l.LerXMLFromString(ator));
        ASSERT_EQ(l.Evento[1].InfEvento.detEvento.autXML.Count(), 1);
        EXPECT_EQ(l.Evento[1].InfEvento.detEvento.autXML[0].CNPJCPF, QString::fromLatin1(kCNPJDestinatario));
    }
}

// A stored file in whatever encoding it was saved: a byte-order mark, UTF-8 or Windows-1252.
TEST(EventoLeitura, FilesInTheirEncodings) {
    // The accents carry the test. In Windows-1252 the "ã" of "emissão" is the single byte E3, and
    // followed by "o" that is not valid UTF-8, so a reader can notice that a declared UTF-8 is not
    // true.
    const QString justificativa = U("Cancelamento: emissão em duplicidade no balcão");
    TEventoGravado gravado(teCancelamento);
    QString unicode = QString::fromUtf8(ZOReLibXml::BytesDocumento(gravado.processado));
    // The text changes after signing, so the digest no longer fits. The loads below succeed all
    // the same: reading does not depend on the signature being valid.
    unicode.replace("Pedido lancado em duplicidade pelo caixa", justificativa);
    // Puts bare line feeds between the tags, which the check for "\r\n" after the load relies on:
    // the kept XML has its line ends turned into CR LF.
    unicode.replace("><", ">\n<");
    QTemporaryDir pasta;
    // Each row is the same text in other bytes. In the UTF-16 row the declaration still says
    // UTF-8, so the mark has to win over it; FF FE announces little-endian, the order utf16()
    // gives on such a machine, and every unit takes two bytes.
    struct Caso {
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {"UTF-8", unicode.toUtf8()},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + unicode.toUtf8()},
        {"Windows-1252 declared as UTF-8", Win1252::Encode(unicode)},
        {"Windows-1252 declared as such",
         Win1252::Encode(QString(unicode).replace("encoding=\"UTF-8\"", "encoding=\"windows-1252\""))},
        {"UTF-16 with its mark", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(unicode.utf16()),
                                                                     unicode.size() * 2)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile f(pasta.filePath("evento.xml"));
        // All rows write to the same file name, so the content of the row before must go. Without
        // the Text flag the bytes reach the disk exactly as built.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        // Closing flushes the bytes before LerXML opens the file by its name.
        f.close();
        TEventoNFe l;
        EXPECT_TRUE(l.LerXML(f.fileName())) << c.nome;
        ASSERT_EQ(l.Evento.Count(), 1);
        EXPECT_EQ(l.Evento[0].InfEvento.detEvento.xJust, justificativa);
        EXPECT_TRUE(l.Evento[0].XML.contains("\r\n"));
    }
    TEventoNFe l;
    // A file that cannot be opened raises, unlike content that cannot be read, which is answered
    // with false.
    EXPECT_THROW(l.LerXML(pasta.filePath("nao-existe.xml")), Exception);
}

// ---- the answer reader -------------------------------------------------------------------------

TEST(RetornoEvento, BatchAnswers) {
    // The batch has its own status, 128, apart from the three of its events. The second event
    // gives its pending keys in two shapes, one chNFePend nested in another and one flat; the
    // third names its recipient by CNPJ and by CPF.
    const QString resposta =
        kDecl + "<retEnvEvento xmlns=\"" + kNs + "\" versao=\"1.00\"><idLote>77</idLote><tpAmb>2</tpAmb>"
        "<verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo>" +
        RetEvento(135, "135240000000011", "<CPFDest>12345678909</CPFDest>") +
        RetEvento(573, "135240000000012",
                  "<chNFePend><chNFePend>" + ChaveDeTeste(55, 1, 900) + "</chNFePend></chNFePend><chNFePend>" +
                      ChaveDeTeste(55, 1, 901) + "</chNFePend>") +
        RetEvento(136, "135240000000013", "<CNPJDest>19131243000197</CNPJDest><CPFDest>12345678909</CPFDest>") +
        "</retEnvEvento>";
    TRetEventoNFe r;
    r.XmlRetorno = resposta;
    ASSERT_TRUE(r.LerXml()) << r.MotivoFalha().toStdString();
    EXPECT_EQ(r.idLote, 77);
    EXPECT_EQ(r.cStat, 128);
    EXPECT_EQ(r.tpAmb, taHomologacao);
    EXPECT_EQ(r.versao, "1.00");
    ASSERT_EQ(r.retEvento.Count(), 3);
    const int estados[] = {135, 573, 136};
    for (int i = 0; i < 3; ++i) {
        const TRetInfEvento& e = r.retEvento[i].RetInfEvento;
        EXPECT_EQ(e.cStat, estados[i]);
        EXPECT_EQ(e.tpEvento, teCancelamento);
        // The protocols end in 11, 12 and 13, so i = 0 gives 135240000000011: the answers stay in
        // the order of the document.
        EXPECT_EQ(e.nProt, QStringLiteral("13524000000001%1").arg(i + 1));
        EXPECT_TRUE(e.XML.startsWith("<infEvento Id=\"ID" + e.nProt + "\">")) << e.XML.toStdString();
        EXPECT_TRUE(e.XML.endsWith("</infEvento>"));
        // Each entry keeps the text of its own infEvento alone, not that of its neighbours.
        EXPECT_EQ(e.XML.count("<infEvento"), 1);
    }
    // One field takes either document number: the CPF when it comes alone, the CNPJ when both are
    // present, as in the third answer.
    EXPECT_EQ(r.retEvento[0].RetInfEvento.CNPJDest, "12345678909");
    EXPECT_EQ(r.retEvento[2].RetInfEvento.CNPJDest, "19131243000197");
    // Nested or flat, each key becomes one entry, in document order.
    ASSERT_EQ(r.retEvento[1].RetInfEvento.chNFePend.Count(), 2);
    EXPECT_EQ(r.retEvento[1].RetInfEvento.chNFePend[0].ChavePend, ChaveDeTeste(55, 1, 900));
    EXPECT_EQ(r.retEvento[1].RetInfEvento.chNFePend[1].ChavePend, ChaveDeTeste(55, 1, 901));
    EXPECT_EQ(r.retEvento[0].RetInfEvento.chNFePend.Count(), 0);
    EXPECT_TRUE(r.InfEvento.chNFe.isEmpty());  // an answer carries no declaration

    // An empty environment leaves the one the reader had.
    TRetEventoNFe vazio;
    vazio.tpAmb = taHomologacao;
    // The closing "<" after SP_EVENTOS confines the change to the batch's own tpAmb: in the events
    // the text goes on as SP_EVENTOS_1.0.
    vazio.XmlRetorno = QString(resposta).replace("<tpAmb>2</tpAmb><verAplic>SP_EVENTOS<", "<tpAmb></tpAmb><verAplic>SP_EVENTOS<");
    ASSERT_TRUE(vazio.LerXml());
    EXPECT_EQ(vazio.tpAmb, taHomologacao);
}

TEST(RetornoEvento, DocumentForms) {
    TFusoPorEstado fuso;
    const TEventoGravado cce(teCCe);
    const QString evento = Elemento(cce.assinado, "evento");
    struct Caso {
        const char* nome;
        QString xml;
        // What a form must yield: a declaration in InfEvento, a registration in retEvento, a
        // signature on the reader itself. The last is expected only where evento is the root; the
        // batch is signed too, but its signature lies deeper.
        bool declaracao, registro, assinatura;
        // 1 only for the batch, the number TEventoGravado gave it; the other forms have no idLote
        // and leave 0.
        qint64 idLote;
    } casos[] = {
        {"procEventoNFe", cce.processado, true, true, false, 0},
        {"a signed batch", cce.assinado, true, false, false, 1},
        {"a bare evento", kDecl + evento, true, false, true, 0},
        {"the combined document of a protocol query",
         kDecl + "<NFeDFe xmlns=\"" + kNs + "\">" + Elemento(cce.processado, "procEventoNFe") + "</NFeDFe>", true, true,
         false, 0},
        {"a prefixed root", QString(cce.processado).replace("<procEventoNFe xmlns=", "<nfe:procEventoNFe xmlns:nfe=")
                                .replace("</procEventoNFe>", "</nfe:procEventoNFe>"), true, true, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TRetEventoNFe r;
        r.XmlRetorno = c.xml;
        ASSERT_TRUE(r.LerXml()) << r.MotivoFalha().toStdString();
        // A filled key is taken as the sign that a declaration was read.
        EXPECT_EQ(!r.InfEvento.chNFe.isEmpty(), c.declaracao);
        if (c.declaracao) {
            EXPECT_EQ(r.InfEvento.tpEvento, teCCe);
            EXPECT_EQ(r.InfEvento.detEvento.xCorrecao, "Endereco de entrega: Rua das Flores, 100");
            EXPECT_EQ(r.InfEvento.detEvento.xCondUso(), CondicoesDeUsoCartaCorrecao());
            EXPECT_EQ(r.InfEvento.dhEvento, kEmissao);
        }
        EXPECT_EQ(r.retEvento.Count(), c.registro ? 1 : 0);
        EXPECT_EQ(!r.signature.SignatureValue.isEmpty(), c.assinatura);
        EXPECT_EQ(r.idLote, c.idLote);
    }
}

// Outside documents: whatever arrives, the reader answers false and never raises.
TEST(RetornoEvento, WhatCannotBeReadIsFalseNeverAnException) {
    TFusoPorEstado fuso;
    const TEventoGravado aceite(teAceiteDebitoApuracaoNotaCredito);
    // Well formed and with a registration, yet refused, because the evento that a procEventoNFe
    // must hold is absent.
    const QString semEvento =
        kDecl + "<procEventoNFe xmlns=\"" + kNs + "\" versao=\"1.00\">" + RetEvento(135, "1") + "</procEventoNFe>";
    // Expanded, &b; would be 8 times 10 = 80 characters, so the row is about entities being
    // declared at all and not about a huge expansion.
    const QString entidades = QStringLiteral(
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
        "<retEnvEvento><xMotivo>&b;</xMotivo></retEnvEvento>");
    struct Caso {
        const char* nome;
        QString xml;
        // Zero leaves the reader's own TamanhoMaximo in place; only the last row sets one.
        qint64 limite = 0;
    } casos[] = {
        {"not XML", "Servico indisponivel (HTTP 503)"},
        {"cut short", aceite.processado.left(aceite.processado.size() / 2)},
        {"procEventoNFe without evento", semEvento},
        {"acceptance outside its table", QString(aceite.processado).replace("<indAceitacao>0<", "<indAceitacao>7<")},
        {"entities declared", entidades},
        {"larger than its limit", aceite.processado, 100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TRetEventoNFe r;
        if (c.limite) r.TamanhoMaximo = c.limite;
        r.XmlRetorno = c.xml;
        // Starts as true so that an exception, which would skip the assignment, also fails the
        // check for false.
        bool lido = true;
        EXPECT_NO_THROW(lido = r.LerXml());
        EXPECT_FALSE(lido);
        EXPECT_FALSE(r.MotivoFalha().isEmpty());
        // The limit was set on this reader only. The text itself is a complete event, so the load
        // below would succeed and its checks would not hold.
        if (c.limite) continue;
        TEventoNFe l;
        EXPECT_NO_THROW(EXPECT_FALSE(l.LerXMLFromString(c.xml)));
        // As with an empty text, the failed load leaves one entry in the batch.
        EXPECT_EQ(l.Evento.Count(), 1);
    }
}

TEST(RetornoEvento, ReformGroupsKeepTheItemsTheyReferTo) {
    TFusoPorEstado fuso;
    const TEventoGravado zfm(teImporALCZFM);
    TRetEventoNFe r;
    r.XmlRetorno = zfm.processado;
    ASSERT_TRUE(r.LerXml()) << r.MotivoFalha().toStdString();
    const TgConsumoZFMCollection& l = r.InfEvento.detEvento.gConsumoZFM;
    ASSERT_EQ(l.Count(), 2);
    // The numbers 3 and 7 are not the places of the groups, so a reader that counted instead of
    // reading nItem would fail here.
    EXPECT_EQ(l[0].nItem, 3);
    EXPECT_EQ(l[1].nItem, 7);
    EXPECT_DOUBLE_EQ(l[0].gControleEstoque.qtde, 3.125);
    EXPECT_EQ(l[1].gControleEstoque.unidade, "UN");

    // Groups that do not say which item: numbered by their place.
    const TEventoGravado consumo(teDestItemConsPessoal);
    TRetEventoNFe s;
    // Only the attribute form is removed. The nItem of DFeReferenciado survives the expression and
    // is still read as 7 below, while the groups themselves fall back to 1 and 2.
    s.XmlRetorno = QString(consumo.processado).replace(QRegularExpression(" nItem=\"\\d+\""), QString());
    ASSERT_TRUE(s.LerXml()) << s.MotivoFalha().toStdString();
    ASSERT_EQ(s.InfEvento.detEvento.gConsumo.Count(), 2);
    EXPECT_EQ(s.InfEvento.detEvento.gConsumo[0].nItem, 1);
    EXPECT_EQ(s.InfEvento.detEvento.gConsumo[1].nItem, 2);
    EXPECT_EQ(s.InfEvento.detEvento.gConsumo[1].DFeReferenciado.nItem, 7);
}
