// The envEvento writer: the Id, the author's document, the authority and its offset, the
// alerts it raises instead of refusing, the details that depend on the model or on a choice,
// the accent switch of the reform events and the file names.
#include "support_escrita.h"
#include "support_eventos.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"

#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;

namespace {

// A batch under test: the writer together with the steps the tests share. A test adds events with
// Novo(), changes them through the returned reference, calls Gerar() and then reads Alertas(). The
// constructor sets a batch number and the compact alert format, so whole alerts can be compared as
// id, tag, message and description.
struct TLote {
    TEventoNFe escritor;
    TLote() {
        escritor.idLote = 1;
        escritor.Opcoes().FormatoAlerta = QString::fromLatin1(kFormatoCompacto);
    }
    // Appends an event, fills it with valid sample data for its type and returns the one stored in
    // the writer, not a copy. A test then spoils or changes just the field it is about, and the
    // next Gerar() sees it.
    TInfEvento& Novo(TZOReTipoEvento tipo) {
        TInfEvento& ev = escritor.Evento.New().InfEvento;
        PreencherEvento(ev, tipo);
        return ev;
    }
    QString Gerar() {
        // A named local, so it lives until the function returns and is in force for the whole of
        // GerarXml(). The dates below are expected with the offset of the event's state.
        TFusoPorEstado fuso;
        escritor.GerarXml();
        return escritor.XmlEnvio;
    }
    // Refers to the writer's own list, so read it after Gerar() for the document in question.
    const QStringList& Alertas() const { return escritor.ListaDeAlertas; }
};

// The message for a required field left empty, shared by the expected alerts below, which add the
// id, tag and description around it.
const QString kNenhumValor = QStringLiteral("Nenhum valor informado");

}  // namespace

TEST(EventoEscrita, IdAuthorAndAuthority) {
    const QString chave = ChaveDeTeste();
    // A key whose issuer is a person: series 920 makes the writer treat the fourteen-digit
    // document field as a CPF of eleven digits.
    const QString chaveCPF = GerarChaveAcesso(35, kEmissao, QString::fromLatin1(kCPFConsumidor), 55, 920, 5, 1, 12345678);
    // Asserted, not merely expected, because the CPF rows below mean nothing with an invalid key.
    ASSERT_TRUE(ValidarChave(chaveCPF));
    // Each row gives the event's input and the one author element that must result. An empty CNPJ
    // is filled from the key. With series 920 the issuer's events write a CPF, so 99912345678909
    // loses its first three digits, but a recipient's manifestation keeps the CNPJ, since its
    // author is not the issuer.
    struct Caso {
        const char* nome;
        TZOReTipoEvento tipo;
        QString chNFe;
        QString CNPJ;
        int nSeq;
        const char* id;          // after "ID", the type and the key
        const char* caminho;     // the author's element
        QString documento;
    } casos[] = {
        {"cancellation, first of its type", teCancelamento, chave, kCNPJEmitente, 1, "01", "//infEvento/CNPJ",
         kCNPJEmitente},
        {"sequence 0 before the component sets 1", teCancelamento, chave, kCNPJEmitente, 0, "00", "//infEvento/CNPJ",
         kCNPJEmitente},
        {"no CNPJ: the issuer's in the key", teCancelamento, chave, "", 1, "01", "//infEvento/CNPJ", kCNPJEmitente},
        {"series 920: an issuer by CPF, the last eleven digits", teCCe, chaveCPF, "99912345678909", 3, "03",
         "//infEvento/CPF", kCPFConsumidor},
        {"series 920, no CNPJ: the CPF in the key", teCancelamento, chaveCPF, "", 1, "01", "//infEvento/CPF",
         kCPFConsumidor},
        {"series 920, a recipient's manifestation keeps its CNPJ", teManifDestCiencia, chaveCPF, kCNPJDestinatario, 1,
         "01", "//infEvento/CNPJ", kCNPJDestinatario},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TLote lote;
        TInfEvento& ev = lote.Novo(c.tipo);
        ev.chNFe = c.chNFe;
        ev.CNPJ = c.CNPJ;
        ev.nSeqEvento = c.nSeq;
        TXmlConsulta x(lote.Gerar());
        const QString id = "ID" + ev.TipoEvento() + c.chNFe + c.id;
        // The Id has a fixed length: 2 for "ID", 6 for the event type, 44 for the key and 2 for
        // the sequence, padded with a zero, make 54.
        EXPECT_EQ(id.size(), 54);
        // Writing also stores the Id in the event itself, so it is available to the caller after
        // Gerar().
        EXPECT_EQ(ev.id, id);
        EXPECT_EQ(x.Texto("//infEvento/@Id"), id);
        EXPECT_EQ(x.Texto(c.caminho), c.documento);
        // The author has exactly one document: never both elements, and never none.
        EXPECT_EQ(x.Contar("//infEvento/CNPJ") + x.Contar("//infEvento/CPF"), 1);
        EXPECT_EQ(lote.Alertas(), QStringList());
    }

    // The authority: the state of the key unless one is set, with its offset in dhEvento.
    TLote lote;
    TInfEvento& ev = lote.Novo(teCancelamento);
    // Nothing was set, so the 35 comes from the first two digits of the key. It can be read before
    // any XML is written.
    EXPECT_EQ(ev.cOrgao(), 35);
    TXmlConsulta x(lote.Gerar());
    EXPECT_EQ(x.Texto("//cOrgao"), "35");
    EXPECT_EQ(x.Texto("//dhEvento"), "2024-05-10T14:03:27-03:00");
    // An authority set by hand takes precedence over the state in the key.
    ev.SetcOrgao(91);
    EXPECT_EQ(TXmlConsulta(lote.Gerar()).Texto("//cOrgao"), "91");

    // A short key: the Id alert, the key alert; the document is written all the same.
    ev.chNFe = chave.left(40);
    // With 40 of the 44 digits the Id would have 50 characters instead of 54, so the short key is
    // reported twice: once through the Id and once by itself.
    const QString curta = lote.Gerar();
    EXPECT_TRUE(lote.Alertas().contains("HP07|ID|ID de Evento inválido|")) << lote.Alertas().join("\n").toStdString();
    EXPECT_TRUE(lote.Alertas().contains("HP12|chNFe|Chave de NF-e inválida|"));
    EXPECT_EQ(TXmlConsulta(curta).Texto("//chNFe"), chave.left(40));
}

TEST(EventoEscrita, AlertsInsteadOfRefusals) {
    {
        SCOPED_TRACE("a substitution without its substitute's key");
        TLote lote;
        // A single gap raises two alerts, one for the empty required field and one for an invalid
        // key. The tag is still written, empty.
        lote.Novo(teCancSubst).detEvento.chNFeRef.clear();
        TXmlConsulta x(lote.Gerar());
        EXPECT_TRUE(x.Existe("//detEvento/chNFeRef"));
        EXPECT_EQ(x.Texto("//detEvento/chNFeRef"), "");
        EXPECT_EQ(lote.Alertas(), QStringList({"HP25|chNFeRef|" + kNenhumValor + "|Chave do DFe",
                                               U("HP31|chNFeRef|Chave de NF-e Refenciada inválida|")}));
    }
    {
        SCOPED_TRACE("21 events in one batch");
        TLote lote;
        // One event more than the maximum of 20. All 21 are written in the order they were added,
        // and the alert is raised once for the batch.
        for (int i = 1; i <= 21; ++i) lote.Novo(teCCe).nSeqEvento = i;
        TXmlConsulta x(lote.Gerar());
        EXPECT_EQ(x.Contar("/envEvento/evento"), 21);
        EXPECT_EQ(x.Texto("/envEvento/evento[21]/infEvento/nSeqEvento"), "21");
        EXPECT_EQ(lote.Alertas(),
                  QStringList(U("#1|evento|Número de ocorrências maior que o máximo permitido - Máximo 20|")));
    }
    {
        SCOPED_TRACE("a correction typed over several lines");
        TLote lote;
        // Covers the three kinds of line break: carriage return with line feed, line feed alone
        // and carriage return alone.
        lote.Novo(teCCe).detEvento.xCorrecao = QStringLiteral("Endereco de entrega:\r\nRua das Flores,\n100\rfundos");
        // Indentation is asked for on purpose. The batch must still come out without a single line
        // break, so the two checks below cover the layout of the XML as well as the typed text.
        lote.escritor.Opcoes().IdentarXML = true;
        const QString xml = lote.Gerar();
        EXPECT_FALSE(xml.contains('\r'));
        EXPECT_FALSE(xml.contains('\n'));
        EXPECT_TRUE(xml.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><envEvento ")));
        EXPECT_TRUE(TXmlConsulta(xml).Texto("//xCorrecao").startsWith("Endereco de entrega:"));
    }
    {
        SCOPED_TRACE("options set by the caller");
        TLote lote;
        lote.Novo(teCancelamento).detEvento.nProt.clear();
        // The new options replace the whole set, including the compact format given by the
        // constructor, which is why the alert below has another form. The writer takes ownership
        // through the move.
        auto opcoes = std::make_unique<TZOReXmlWriterOptions>();
        opcoes->FormatoAlerta = QStringLiteral("%TAG%: %MSG%");
        lote.escritor.SetOpcoes(std::move(opcoes));
        lote.escritor.SetOpcoes(nullptr);  // keeps them
        lote.Gerar();
        // Comparing the whole list also proves that the empty protocol raises nothing besides this
        // one alert.
        EXPECT_EQ(lote.Alertas(), QStringList("nProt: " + kNenhumValor));
    }
}

TEST(EventoEscrita, DetailsThatDependOnTheDocumentOrAChoice) {
    {
        SCOPED_TRACE("EPEC of an NF-e: dest always, the totals inside it");
        TLote lote;
        lote.Novo(teEPECNFe);
        TXmlConsulta x(lote.Gerar());
        EXPECT_EQ(x.Filhos("//detEvento/dest"), QStringList({"UF", "CNPJ", "IE", "vNF", "vICMS", "vST"}));
        EXPECT_EQ(x.Texto("//dest/vNF"), "150.00");
        EXPECT_EQ(x.Texto("//detEvento/dhEmi"), "2024-05-10T14:03:27-03:00");
    }
    {
        SCOPED_TRACE("EPEC of an NFC-e without the recipient's state");
        TLote lote;
        TInfEvento& ev = lote.Novo(teEPECNFe);
        // Only the key changes, not the event type: the writer reads the model from the key, and
        // model 65 has another layout.
        ev.chNFe = ChaveDeTeste(65);
        ev.detEvento.dest.UF.clear();
        TXmlConsulta x(lote.Gerar());
        EXPECT_FALSE(x.Existe("//detEvento/dest"));
        // For model 65 vNF and vICMS stand directly under detEvento, whether or not there is a
        // recipient, and there is no vST.
        EXPECT_EQ(x.Filhos("//detEvento"),
                  QStringList({"descEvento", "cOrgaoAutor", "tpAutor", "verAplic", "dhEmi", "tpNF", "IE", "vNF", "vICMS"}));
        // The recipient's state is what brings dest back. Here it holds just UF and CNPJ, without
        // the IE and the totals it has for model 55.
        ev.detEvento.dest.UF = QStringLiteral("SP");
        EXPECT_EQ(TXmlConsulta(lote.Gerar()).Filhos("//detEvento/dest"), QStringList({"UF", "CNPJ"}));
    }
    {
        SCOPED_TRACE("an interested party, its authorisation not informed");
        TLote lote;
        // Leaves out both tpAutorizacao and the conditions of use, so autXML closes the detail.
        // Choosing taPermite below brings the conditions back.
        lote.Novo(teAtorInteressadoNFe).detEvento.tpAutorizacao = taNaoInformar;
        TXmlConsulta x(lote.Gerar());
        EXPECT_EQ(x.Filhos("//detEvento"), QStringList({"descEvento", "cOrgaoAutor", "tpAutor", "verAplic", "autXML"}));
        lote.escritor.Evento[0].InfEvento.detEvento.tpAutorizacao = taPermite;
        EXPECT_TRUE(TXmlConsulta(lote.Gerar()).Texto("//detEvento/xCondUso").startsWith(U("O emitente ou destinatário")));
    }
    {
        SCOPED_TRACE("a type without detail");
        TLote lote;
        lote.Novo(teVinculoPgto);
        TXmlConsulta x(lote.Gerar());
        // For this type the event stops after verEvento: the detail is absent, not an empty
        // element.
        EXPECT_TRUE(x.Existe("//infEvento/verEvento"));
        EXPECT_FALSE(x.Existe("//detEvento"));
    }
    {
        SCOPED_TRACE("a stored signature is written back");
        TLote lote;
        lote.Novo(teCancelamento);
        // The signature belongs to the event, beside InfEvento and not inside it, and the count
        // below expects it as a direct child of evento.
        TSignature& s = lote.escritor.Evento[0].signature;
        s.URI = QStringLiteral("#ID1101113524");
        s.DigestValue = QStringLiteral("ZGlnZXN0");
        s.SignatureValue = QStringLiteral("YXNzaW5hdHVyYQ==");
        s.X509Certificate = QStringLiteral("Y2VydA==");
        TXmlConsulta x(lote.Gerar());
        // Signature has the XML signature namespace and not that of the event, so it is matched by
        // local name.
        EXPECT_EQ(x.Numero("count(/n:envEvento/n:evento/*[local-name()='Signature'])"), 1);
        EXPECT_EQ(x.Numero("count(//*[local-name()='DigestValue'][.='ZGlnZXN0'])"), 1);
    }
}

TEST(EventoEscrita, ReformDetails) {
    {
        SCOPED_TRACE("presumed credit: only the groups with a code");
        TLote lote;
        TDetEvento& d = lote.Novo(teSolicApropCredPres).detEvento;
        // Drops the sample items, so the list holds just the one built here.
        d.gCredPres.Clear();
        TgCredPresCollectionItem& i = d.gCredPres.New();
        i.nItem = 4;
        i.vBC = 80;
        // The code decides whether a credit group is written. gCBS has one and appears; no other
        // group is given a code, so none follows it. The sample is consistent: 3% of 80 is 2.4.
        i.gCBS.cCredPres = cp01;
        i.gCBS.pCredPres = 3;
        i.gCBS.vCredPres = 2.4;
        TXmlConsulta x(lote.Gerar());
        EXPECT_EQ(x.Filhos("//gCredPres[@nItem='4']"), QStringList({"vBC", "gCBS"}));
        EXPECT_EQ(x.Texto("//gCredPres/gCBS/cCredPres"), "01");
        EXPECT_EQ(x.Texto("//gCredPres/vBC"), "80.00");
    }
    {
        SCOPED_TRACE("import into ALC/ZFM: groups numbered by their own item");
        TLote lote;
        lote.Novo(teImporALCZFM);
        TXmlConsulta x(lote.Gerar());
        EXPECT_EQ(x.Contar("//detEvento/gConsumo"), 2);
        // nItem is the number stored in each group, 3 and 7, and not its position in the list, 1
        // and 2.
        EXPECT_EQ(x.Texto("//detEvento/gConsumo[1]/@nItem"), "3");
        EXPECT_EQ(x.Texto("//detEvento/gConsumo[2]/@nItem"), "7");
        EXPECT_EQ(x.Texto("//gConsumo[1]/gControleEstoque/qtde"), "3.1250");
    }
    {
        SCOPED_TRACE("loss in the supplier's transport: the stock control's own values");
        TLote lote;
        lote.Novo(tePerecPerdaRouboFurtoTranspContratFornec);
        TXmlConsulta x(lote.Gerar());
        EXPECT_EQ(x.Filhos("//gPerecimento[1]"), QStringList({"vIBS", "vCBS", "gControleEstoque"}));
        // The same tags occur at two levels with different values: 1.25 for the loss and 0.75 in
        // its stock control. Distinct numbers would reveal a value taken from the wrong level.
        EXPECT_EQ(x.Texto("//gPerecimento[1]/vIBS"), "1.25");
        EXPECT_EQ(x.Texto("//gPerecimento[1]/gControleEstoque/vIBS"), "0.75");
        EXPECT_EQ(x.Texto("//gPerecimento[1]/gControleEstoque/vCBS"), "1.50");
    }
    {
        SCOPED_TRACE("an empty list writes the header alone");
        TLote lote;
        lote.Novo(teImobilizacaoItem).detEvento.gImobilizacao.Clear();
        EXPECT_EQ(TXmlConsulta(lote.Gerar()).Filhos("//detEvento"),
                  QStringList({"descEvento", "cOrgaoAutor", "tpAutor", "verAplic"}));
    }
    {
        SCOPED_TRACE("acceptance as a number and as a code");
        // The two types write their acceptance by different means, but the result must be the
        // same: 1 for accepted and 0 for refused. The 0 has to be written and not left out as an
        // empty value.
        for (TZOReTipoEvento t : {teAceiteDebitoApuracaoNotaCredito, teManifPedTransfCredIBSSucessao}) {
            TLote lote;
            lote.Novo(t).detEvento.indAceitacao = iaAceite;
            EXPECT_EQ(TXmlConsulta(lote.Gerar()).Texto("//detEvento/indAceitacao"), "1");
            lote.escritor.Evento[0].InfEvento.detEvento.indAceitacao = iaNaoAceite;
            EXPECT_EQ(TXmlConsulta(lote.Gerar()).Texto("//detEvento/indAceitacao"), "0");
        }
    }
    {
        SCOPED_TRACE("no new delivery date");
        TLote lote;
        // A null date gives an empty tag and one alert, so the gap shows in the document as well.
        lote.Novo(teAtualizacaoDataPrevisaoEntrega).detEvento.dPrevEntrega = QDate();
        TXmlConsulta x(lote.Gerar());
        EXPECT_TRUE(x.Existe("//detEvento/dPrevEntrega"));
        EXPECT_EQ(x.Texto("//detEvento/dPrevEntrega"), "");
        EXPECT_EQ(lote.Alertas(), QStringList("P23|dPrevEntrega|" + kNenhumValor + "|"));
    }
    {
        SCOPED_TRACE("991 items: all written, one alert");
        TLote lote;
        TDetEvento& d = lote.Novo(teSolicApropCredBensServicos).detEvento;
        // Starts at the number of items the sample already has and tops the list up to 991, one
        // more than the maximum, numbering the new ones from their position.
        for (int i = d.gCredito.Count(); i < 991; ++i) d.gCredito.New().nItem = i + 1;
        EXPECT_EQ(TXmlConsulta(lote.Gerar()).Contar("//detEvento/gCredito"), 991);
        EXPECT_EQ(lote.Alertas(),
                  QStringList(U("#1|gCredito|Número de ocorrências maior que o máximo permitido - Máximo 990|")));
    }
}

// The reform events keep their accents, and so does whatever the same writer writes next.
TEST(EventoEscrita, AccentsStayOffAfterAReformEvent) {
    TLote lote;
    TInfEvento& canc = lote.Novo(teCancelamento);
    // This text is used again at the end of the test. Here, before any reform event, its accents
    // are removed.
    canc.detEvento.xJust = U("Emissão em duplicidade na operação");
    EXPECT_EQ(TXmlConsulta(lote.Gerar()).Texto("//xJust"), "Emissao em duplicidade na operacao");
    EXPECT_TRUE(lote.escritor.Opcoes().RetirarAcentos);

    // Empties the batch but not the options, which belong to the writer and carry over to the next
    // one. canc is not used after this.
    lote.escritor.Evento.Clear();
    lote.Novo(teSolicApropCredCombustivel);
    TXmlConsulta reforma(lote.Gerar());
    EXPECT_EQ(reforma.Texto("//descEvento"), U("Solicitação de Apropriação de Crédito de Combustível"));

    lote.escritor.Evento.Clear();
    // A cancellation like the first, with the same text and the opposite result: the reform event
    // in between switched the removal of accents off for this writer. What is written therefore
    // depends on what the writer wrote before, so batches that need different treatment have to
    // set the option themselves.
    lote.Novo(teCancelamento).detEvento.xJust = U("Emissão em duplicidade na operação");
    EXPECT_EQ(TXmlConsulta(lote.Gerar()).Texto("//xJust"), U("Emissão em duplicidade na operação"));
}

TEST(EventoEscrita, FileNames) {
    TLote lote;
    // The batch number begins the names of some types; others begin with the key of the first
    // event.
    lote.escritor.idLote = 42;
    const QString chave = ChaveDeTeste();
    EXPECT_THROW(lote.escritor.ObterNomeArquivo(teEPECNFe), EventoException);  // no event to take the key from
    lote.Novo(teCancelamento).chNFe = chave;
    // The name follows the type passed in, not that of the stored event, which is a cancellation
    // throughout. Corrections, cancellations and manifestations use the batch number, 42, and the
    // rest use the key. Both kinds of cancellation share one name.
    const std::pair<TZOReTipoEvento, QString> casos[] = {
        {teCCe, "42-cce.xml"},
        {teCancelamento, "42-can-eve.xml"},
        {teCancSubst, "42-can-eve.xml"},
        {teManifDestOperNaoRealizada, "42-man-des.xml"},
        {teEPECNFe, chave + "-ped-epec.xml"},
        {tePedProrrog2, chave + "-ped-prorr.xml"},
        {teCanPedProrrog1, chave + "-can-prorr.xml"},
        {teComprEntregaNFe, chave + "-comp-entr.xml"},
        {teCancComprEntregaNFe, chave + "-can-entr.xml"},
        {teAtorInteressadoNFe, chave + "-ator-inter.xml"},
    };
    for (const auto& [tipo, nome] : casos) EXPECT_EQ(lote.escritor.ObterNomeArquivo(tipo), nome);
    try {
        // A type without a name throws instead of giving an empty or general one. The line after
        // it is reached only if nothing was thrown, and then it fails the test.
        lote.escritor.ObterNomeArquivo(teInsucessoEntregaNFe);
        ADD_FAILURE() << "no name for that type";
    } catch (const EventoException& e) {
        EXPECT_EQ(e.message(), U("Obter nome do arquivo de Evento não Implementado!"));
    }
    // A key read from outside never leads out of the folder.
    lote.escritor.Evento[0].InfEvento.chNFe = QStringLiteral("../../etc/") + chave;
    // Only the key itself goes into the name; the folder parts put before it are gone.
    EXPECT_EQ(lote.escritor.ObterNomeArquivo(teEPECNFe), chave + "-ped-epec.xml");
}
