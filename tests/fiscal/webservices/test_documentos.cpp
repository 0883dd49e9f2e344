// The request writers and the answer readers: the requests as the layouts want them (and as the
// simulator's official schemas take them), and the readers over the simulator's answers, the
// authority's other forms, cut answers and garbage, which never raise.
#include "servico_teste.h"
#include "support_sefaz.h"

#include "support/TestPKI.h"

#include "fiscal/nfe/ZOReNFe.RetEnvEvento.h"
#include "fiscal/webservices/uDFeRequisicoes.h"
#include "fiscal/webservices/uDFeRetornos.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;
using zunfo::test::TestPKI;
using zunfo::test::TSimuladorSefaz;

namespace {


// The complete attribute, quotes included, because TConsStatServ and TConsReciDFe take the
// namespace as ready text for the root element. TConsSitNFe and TinutNFe are not given it, yet the
// tests expect the same namespace from them.
const QString NS = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
// The 44-digit access key shared by requests and canned answers. Its parts show up in other
// expectations: 35 is the state, 11222333000181 the issuer's CNPJ, 65 the model, 001 the series
// and 000000010 the number. kRetCanc spells the same key out, so a change here must be repeated
// there.
const QString kChave = QStringLiteral("35260111222333000181650010000000101000000105");

// Fills a voiding request for model 65, series 1, numbers 10 to 12 unless told otherwise. It
// returns the object it was given, so a caller can override one field in the same statement, as
// the tests do with xJust and tpAmb. ID stays unset here: GerarXML produces it.
TinutNFe& Inutilizacao(TinutNFe& i, int cUF, const QString& doc, int ano, int ini = 10, int fin = 12) {
    i.tpAmb = taHomologacao;
    i.cUF = cUF;
    i.ano = ano;
    i.CNPJ = doc;
    i.modelo = 65;
    i.serie = 1;
    i.nNFIni = ini;
    i.nNFFin = fin;
    i.xJust = QStringLiteral("Numeração pulada por falha do sistema");
    i.Versao = QStringLiteral("4.00");
    return i;
}

// Answers are document texts (UTF-8 bytes one per character), as the transport hands them over.
QString D(const QString& texto) { return ZOReLibXml::TextoDocumento(texto.toUtf8()); }


}  // namespace

// The grupo text is appended to the root name in both the opening and the closing tag, so "Cte"
// gives consStatServCte while the namespace stays the one passed in. The second case shows that
// the constructor flag decides whether cUF is written: the field is set to 35 and still left out.
TEST(Requisicoes, PedidoDeStatus) {
    struct Caso {
        const char* grupo;
        bool cUF;
        const char* esperado;
    } casos[] = {
        {"", true,
         "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
         "<xServ>STATUS</xServ></consStatServ>"},
        {"", false,
         "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
         "<xServ>STATUS</xServ></consStatServ>"},
        {"Cte", true,
         "<consStatServCte xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
         "<xServ>STATUS</xServ></consStatServCte>"},
    };
    for (const Caso& c : casos) {
        TConsStatServ cons(QStringLiteral("4.00"), NS, QString::fromLatin1(c.grupo), c.cUF);
        cons.tpAmb = taHomologacao;
        cons.cUF = 35;
        EXPECT_EQ(S(cons.GerarXML()), c.esperado);
        EXPECT_TRUE(cons.ObterNomeArquivo().endsWith(QStringLiteral("-ped-sta.xml")));
    }
}

// The request is compared whole, so the order of tpAmb, xServ and chNFe matters as much as their
// values.
TEST(Requisicoes, ConsultaDeProtocolo) {
    TConsSitNFe cons;
    cons.tpAmb = taProducao;
    cons.chNFe = kChave;
    cons.Versao = QStringLiteral("4.00");
    EXPECT_EQ(S(cons.GerarXML()), "<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>1"
                                  "</tpAmb><xServ>CONSULTAR</xServ><chNFe>" +
                                      S(kChave) + "</chNFe></consSitNFe>");
    // The key becomes part of a file name, so path characters in it must not survive.
    // "../../35..." has to give the same name as the plain key, with the dots and slashes dropped.
    cons.chNFe = QStringLiteral("../../35") + kChave.mid(2);
    EXPECT_EQ(S(cons.ObterNomeArquivo()), S(kChave) + "-ped-sit.xml");
}

// The Id is built from state, two-digit year, document, model, series and both numbers,
// zero-padded: state 35, year 26, model 65, series 1 and range 10 to 12 end in 65 001 000000010
// 000000012. The cases vary the state, the kind and punctuation of the document, and the form of
// the year.
TEST(Requisicoes, Inutilizacao) {
    const QString cpf = QString::fromLatin1(TestPKI::kCPF);
    const QString cnpj = QString::fromLatin1(TestPKI::kCNPJ);
    // Holds the document as typed by the caller in doc and the element expected in the request in
    // docXml. anoDepois is the year the object must hold after generation.
    struct Caso {
        int cUF;
        QString doc;
        int ano;
        QString id;
        QString docXml;
        // A CPF is written as such only for state 51, where the Id also puts 000 before it. The
        // same CPF under state 35 goes into a CNPJ element without that padding. The punctuated
        // CNPJ must come out as bare digits, both in the Id and in the element.
        int anoDepois;
    } casos[] = {
        {51, cpf, 2025, QStringLiteral("ID5125000") + cpf + QStringLiteral("65001000000010000000012"),
         QStringLiteral("<CPF>") + cpf + QStringLiteral("</CPF>"), 25},
        {35, cpf, 2025, QStringLiteral("ID3525") + cpf + QStringLiteral("65001000000010000000012"),
         QStringLiteral("<CNPJ>") + cpf + QStringLiteral("</CNPJ>"), 25},
        {35, QStringLiteral("11.222.333/0001-81"), 25, QStringLiteral("ID3525") + cnpj + QStringLiteral("65001000000010000000012"),
         QStringLiteral("<CNPJ>") + cnpj + QStringLiteral("</CNPJ>"), 25},
        {51, cnpj, 2026, QStringLiteral("ID5126") + cnpj + QStringLiteral("65001000000010000000012"),
         QStringLiteral("<CNPJ>") + cnpj + QStringLiteral("</CNPJ>"), 26},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(S(c.id));
        TinutNFe inut;
        Inutilizacao(inut, c.cUF, c.doc, c.ano);
        // Must run before the checks on ID and ano, since generating the text is what fills in the
        // ID and rewrites the year in the object itself: 2025 becomes 25, while a year given as 25
        // stays 25.
        const QString xml = inut.GerarXML();
        EXPECT_EQ(S(inut.ID), S(c.id));
        EXPECT_EQ(inut.ano, c.anoDepois);
        EXPECT_EQ(S(xml), S(QStringLiteral("<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut Id=\"") +
                            c.id + QStringLiteral("\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>") +
                            QString::number(c.cUF) + QStringLiteral("</cUF><ano>") + QString::number(c.anoDepois) +
                            QStringLiteral("</ano>") + c.docXml +
                            QStringLiteral("<mod>65</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin>"
                                           "<xJust>Numeração pulada por falha do sistema</xJust></infInut></inutNFe>")));
        // The file name is the Id without its two leading letters, so 35 is the first thing in the
        // name for a request from that state.
        EXPECT_EQ(S(inut.ObterNomeArquivo()), S(c.id.mid(2)) + "-ped-inu.xml");
    }
    // A justification with the characters XML reserves stays one value.
    TinutNFe inut;
    // Works on the returned reference, so the override lands in inut itself and not in a copy.
    Inutilizacao(inut, 35, cnpj, 2026).xJust = QStringLiteral("Falha <grave> & repetida no caixa");
    EXPECT_TRUE(inut.GerarXML().contains(QStringLiteral("<xJust>Falha &lt;grave&gt; &amp; repetida no caixa</xJust>")));
}

// A receipt number has exactly 15 digits; the cases try 15, 14 and 16. A wrong length makes
// GerarXML return false and leaves an alert in the generator, but the text is still written with
// the number as given. A caller must therefore look at the result and not at whether there is
// text.
TEST(Requisicoes, ConsultaDeRecibo) {
    struct Caso {
        const char* nRec;
        bool ok;
    } casos[] = {{"351000000000001", true}, {"35100000000001", false}, {"3510000000000012", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nRec);
        TConsReciDFe cons(QStringLiteral("4.00"), NS, QStringLiteral("NFe"));
        cons.tpAmb = taHomologacao;
        cons.nRec = QString::fromLatin1(c.nRec);
        EXPECT_EQ(cons.GerarXML(), c.ok);
        EXPECT_EQ(cons.Gerador.ListaDeAlertas.isEmpty(), c.ok);
        // Unlike the other requests, GerarXML returns only success or failure here, and the text
        // is fetched from Gerador.ArquivoFormatoXML.
        EXPECT_EQ(S(cons.Gerador.ArquivoFormatoXML),
                  std::string("<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                              "<nRec>") +
                      c.nRec + "</nRec></consReciNFe>");
        EXPECT_EQ(S(cons.ObterNomeArquivo()), std::string(c.nRec) + "-ped-rec.xml");
    }
}

// Every request as the station sends it passes the simulator's official schemas, and its answer
// reads back.
TEST(Requisicoes, PedidosEnviadosAoSimulador) {
    // Declared before the station that is built on it, so it is destroyed after it. Both serve all
    // three exchanges below, which lets the simulator remember the first voiding when the second
    // arrives.
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz);

    TConsSitNFe sit;
    sit.tpAmb = taHomologacao;
    sit.chNFe = kChave;
    sit.Versao = QStringLiteral("4.00");
    TServicoDeTeste consulta(&estacao.nfe, LayNfeConsulta, QStringLiteral("NFeConsultaProtocolo4"),
                             QStringLiteral("nfeConsultaNF"));
    consulta.pedido = sit.GerarXML();
    ASSERT_TRUE(consulta.Executar());
    TRetConsSitNFe retSit;
    retSit.XmlRetorno = consulta.RetWS();
    ASSERT_TRUE(retSit.LerXml());
    // Nothing was authorised in this simulator, so the key is unknown to it. The answer still
    // reads successfully: LerXml reports that the answer was understood, and cStat carries the
    // authority's verdict.
    EXPECT_EQ(retSit.cStat, 217);
    EXPECT_EQ(S(retSit.xMotivo), "Rejeição: NF-e não consta na base de dados da SEFAZ");
    EXPECT_EQ(S(retSit.chNfe), S(kChave));
    EXPECT_EQ(retSit.tpAmb, taHomologacao);
    EXPECT_EQ(retSit.cUF, 35);
    // With 217 there is no protocol and no event, and the reader must leave both empty.
    EXPECT_TRUE(retSit.XMLprotNFe.isEmpty());
    EXPECT_EQ(retSit.procEventoNFe->Count(), 0);

    TConsReciDFe rec(QStringLiteral("4.00"), NS, QStringLiteral("NFe"));
    rec.tpAmb = taHomologacao;
    // A well-formed number, so generation succeeds, but one this simulator has not handed out. The
    // refusal 106 therefore comes from the answer and not from the length check.
    rec.nRec = QStringLiteral("351000000000999");
    ASSERT_TRUE(rec.GerarXML());
    TServicoDeTeste recibo(&estacao.nfe, LayNfeRetAutorizacao, QStringLiteral("NFeRetAutorizacao4"),
                           QStringLiteral("nfeRetAutorizacaoLote"));
    recibo.pedido = rec.Gerador.ArquivoFormatoXML;
    ASSERT_TRUE(recibo.Executar());
    TRetConsReciDFe retRec;
    retRec.Leitor.Arquivo = recibo.RetWS();
    ASSERT_TRUE(retRec.LerXML());
    EXPECT_EQ(retRec.cStat, 106);
    EXPECT_EQ(S(retRec.nRec), "351000000000999");
    EXPECT_EQ(S(retRec.versao), "4.00");

    // The voiding, signed by the station: homologated once, then refused as the same range.
    for (int vez = 0; vez < 2; ++vez) {
        // The request and the service are rebuilt on each pass, so the only thing carried from the
        // first to the second is the simulator's record of the range.
        TinutNFe inut;
        Inutilizacao(inut, 35, QString::fromLatin1(TestPKI::kCNPJ), 2026);
        TServicoDeTeste servico(&estacao.nfe, LayNfeInutilizacao, QStringLiteral("NFeInutilizacao4"),
                                QStringLiteral("nfeInutilizacaoNF"));
        servico.pedido = inut.GerarXML();
        // These two name the document to be signed and the element inside it that the signature
        // covers. The request set above is still unsigned.
        servico.docAssinado = QStringLiteral("inutNFe");
        servico.infAssinado = QStringLiteral("infInut");
        ASSERT_TRUE(servico.Executar());
        TRetInutNFe ret;
        ret.XmlRetorno = servico.RetWS();
        ASSERT_TRUE(ret.LerXml());
        // The first pass gets 102, homologated, and the second gets 563 for numbers 10 to 12
        // again. The motive is printed on failure because the code alone seldom explains a schema
        // or signature refusal.
        EXPECT_EQ(ret.cStat, vez == 0 ? 102 : 563) << S(ret.xMotivo);
        if (vez == 0) {
            EXPECT_EQ(S(ret.xMotivo), "Inutilização de número homologado");
            EXPECT_EQ(ret.nProt.size(), 15);
            EXPECT_EQ(S(ret.CNPJ), TestPKI::kCNPJ);
            EXPECT_EQ(ret.Modelo, 65);
            EXPECT_EQ(ret.Serie, 1);
            EXPECT_EQ(ret.nNFIni, 10);
            EXPECT_EQ(ret.nNFFin, 12);
            // The request was filled with 2026; the layout carries two digits, and so does the
            // answer.
            EXPECT_EQ(ret.ano, 26);
            EXPECT_FALSE(DataHoraVazia(ret.dhRecbto));
        }
    }
}

// Each case breaks one thing in a request that is otherwise the accepted one: the signer, the
// content after signing, or the environment. Different codes are expected, so a refusal for
// another reason fails the test.
TEST(Requisicoes, InutilizacaoRecusadaPeloSimulador) {
    struct Caso {
        const char* nome;
        const char* certificado;
        TZOReTipoAmbiente amb;
        bool adulterar;
        int cStat;
    } casos[] = {
        {"outra empresa assina", "semcn", taHomologacao, false, 213},
        {"texto mudado depois de assinar", "empresa", taHomologacao, true, 297},
        {"produção no simulador de homologação", "empresa", taProducao, false, 252},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh simulator for each case, so no voiding recorded by one case can change the code
        // another one gets.
        TSimuladorSefaz sefaz;
        TEstacaoSefaz estacao(sefaz, moNFCe, QString::fromLatin1(c.certificado));
        TinutNFe inut;
        Inutilizacao(inut, 35, QString::fromLatin1(TestPKI::kCNPJ), 2026).tpAmb = c.amb;
        TServicoDeTeste servico(&estacao.nfe, LayNfeInutilizacao, QStringLiteral("NFeInutilizacao4"),
                                QStringLiteral("nfeInutilizacaoNF"));
        servico.pedido = inut.GerarXML();
        servico.docAssinado = QStringLiteral("inutNFe");
        servico.infAssinado = QStringLiteral("infInut");
        // The hook gets the text after signing and returns what is to be sent. Changing the last
        // number from 12 to 13 inside infInut, which the signature covers, leaves the signed
        // digest describing the old content.
        if (c.adulterar)
            servico.depoisDeAssinar = [](const QString& x) {
                // The parameter is const and replace edits in place, hence the copy. The element
                // tag is part of the pattern so that the 12 at the end of the Id is left alone.
                return QString(x).replace(QStringLiteral("<nNFFin>12<"), QStringLiteral("<nNFFin>13<"));
            };
        // A refusal is still a completed exchange, so Executar must return true and the refusal
        // shows only in cStat.
        ASSERT_TRUE(servico.Executar());
        TRetInutNFe ret;
        ret.XmlRetorno = servico.RetWS();
        ASSERT_TRUE(ret.LerXml());
        EXPECT_EQ(ret.cStat, c.cStat) << S(ret.xMotivo);
    }
}

// ---- readers -----------------------------------------------------------------------------------

namespace {

// One authorisation protocol for kChave, with the given status and always the same protocol
// number. It has no namespace of its own and takes the one of the element it is placed in. The
// motive stays "Autorizado" whatever the status, so tests should not rely on it.
QString ProtNFe(int cStat) {
    return QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"ID135260000000001\"><tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic>"
                          "<chNFe>") +
           kChave +
           QStringLiteral("</chNFe><dhRecbto>2026-01-15T10:00:00-03:00</dhRecbto><nProt>135260000000001</nProt>"
                          "<digVal>q1w2e3r4t5y6u7i8o9p0a1s2d3f=</digVal><cStat>%1</cStat><xMotivo>Autorizado</xMotivo>"
                          "</infProt></protNFe>")
               .arg(cStat);
}

// An event together with its registration. The type and the key go into both halves, while the
// status goes only into retEvento. The request half quotes protocol ...001 and the registration
// has its own ...002, which lets a test tell which half a reader took the number from.
QString ProcEvento(const QString& tipo, int cStat) {
    return QStringLiteral("<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento versao=\"1.00\">"
                          "<infEvento Id=\"ID%1%201\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>"
                          "<chNFe>%2</chNFe><dhEvento>2026-01-15T11:00:00-03:00</dhEvento><tpEvento>%1</tpEvento>"
                          "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                          "<descEvento>Cancelamento</descEvento><nProt>135260000000001</nProt><xJust>Cliente desistiu da"
                          " compra</xJust></detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento>"
                          "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>%3</cStat><xMotivo>Evento"
                          "</xMotivo><chNFe>%2</chNFe><tpEvento>%1</tpEvento><nSeqEvento>1</nSeqEvento>"
                          "<dhRegEvento>2026-01-15T11:00:05-03:00</dhRegEvento><nProt>135260000000002</nProt></infEvento>"
                          "</retEvento></procEventoNFe>")
        .arg(tipo, kChave)
        .arg(cStat);
}

// A situation answer with the given status around whatever is passed in dentro. The status is
// substituted before dentro is joined on, so a percent sign in the inner text is not taken for a
// place marker.
QString RetConsSit(int cStat, const QString& dentro) {
    return QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                          "<verAplic>SP_NFE</verAplic><cStat>%1</cStat><xMotivo>Situação</xMotivo><cUF>35</cUF>"
                          "<dhRecbto>2026-01-15T12:00:00-03:00</dhRecbto><chNFe>")
               .arg(cStat) +
           kChave + QStringLiteral("</chNFe>") + dentro + QStringLiteral("</retConsSitNFe>");
}

// The older form of cancellation, placed beside the protocol. Its number ends in 003, against 001
// in ProtNFe and 002 in ProcEvento, so a value read from the wrong block is noticed.
const QString kRetCanc = QStringLiteral(
    "<retCancNFe versao=\"4.00\"><infCanc><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>101</cStat><xMotivo>Cancelada"
    "</xMotivo><cUF>35</cUF><chNFe>35260111222333000181650010000000101000000105</chNFe><dhRecbto>2026-01-15T11:00:05-03:00"
    "</dhRecbto><nProt>135260000000003</nProt></infCanc></retCancNFe>");

}  // namespace

// What is read depends on the status, not just on what the answer contains. The protocol is taken
// for 100, 101, 150 and 155 but not for 217; the cancellation for 101 and 155 but not for 150,
// although the text has one. Events are read in every case, even under 217.
TEST(Retornos, ConsultaDeSituacao) {
    struct Caso {
        int cStat;
        QString dentro;
        bool protocolo, cancelamento;
        int eventos;
    } casos[] = {
        {100, ProtNFe(100), true, false, 0},
        {101, ProtNFe(100) + kRetCanc + ProcEvento(QStringLiteral("110111"), 135), true, true, 1},
        {155, ProtNFe(100) + kRetCanc, true, true, 0},
        {150, ProtNFe(150) + kRetCanc, true, false, 0},
        {217, ProtNFe(100) + kRetCanc + ProcEvento(QStringLiteral("110110"), 135) +
                  ProcEvento(QStringLiteral("110111"), 135),
         false, false, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cStat);
        TRetConsSitNFe r;
        // The wrapped text has accented letters, so it must go through D to have the form the
        // transport delivers.
        r.XmlRetorno = D(RetConsSit(c.cStat, c.dentro));
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.cStat, c.cStat);
        EXPECT_EQ(S(r.versao), "4.00");
        EXPECT_EQ(S(r.chNfe), S(kChave));
        EXPECT_EQ(r.XMLprotNFe.isEmpty(), !c.protocolo);
        // An ignored protocol must leave the fields empty too, not only XMLprotNFe.
        EXPECT_EQ(S(r.protNFe.nProt), c.protocolo ? "135260000000001" : "");
        if (c.protocolo) {
            EXPECT_EQ(S(r.protNFe.chDFe), S(kChave));
            EXPECT_EQ(S(r.protNFe.digVal), "q1w2e3r4t5y6u7i8o9p0a1s2d3f=");
            EXPECT_EQ(S(r.protNFe.Id), "ID135260000000001");
            EXPECT_TRUE(r.XMLprotNFe.startsWith(QStringLiteral("<protNFe")));
        }
        // Zero is the untouched value, so it shows that the cancellation block was skipped and not
        // read as some other status.
        EXPECT_EQ(r.retCancNFe.cStat, c.cancelamento ? 101 : 0);
        EXPECT_EQ(S(r.retCancNFe.nProt), c.cancelamento ? "135260000000003" : "");
        ASSERT_EQ(r.procEventoNFe->Count(), c.eventos);
        for (int i = 0; i < c.eventos; ++i) {
            // Each item keeps its own reader, whose XmlRetorno is the whole procEventoNFe element
            // and not only the registration. The number ...002 checked above it comes from
            // retEvento, not from the ...001 quoted in the event.
            TRetEventoNFe& ev = r.procEventoNFe->Items(i).RetEventoNFe();
            ASSERT_EQ(ev.retEvento.Count(), 1);
            EXPECT_EQ(ev.retEvento.Items(0).RetInfEvento.cStat, 135);
            EXPECT_EQ(S(ev.retEvento.Items(0).RetInfEvento.nProt), "135260000000002");
            EXPECT_TRUE(ev.XmlRetorno.startsWith(QStringLiteral("<procEventoNFe")));
        }
    }
}

// The same two protocols are sent under 104 and 105. Only 104, a processed batch, makes the reader
// fill the list; under 105 they are ignored, although the header fields are still read.
TEST(Retornos, ConsultaDeRecibo) {
    const QString cabeca = QStringLiteral(
        "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
        "<nRec>351000000000001</nRec><cStat>%1</cStat><xMotivo>Lote</xMotivo><cUF>35</cUF>"
        "<dhRecbto>2026-01-15T12:00:00-03:00</dhRecbto>");
    // The second protocol gets another key by replacing the last 16 digits of kChave, and status
    // 110. The protocol number stays the same in both, so key and status are what tell the entries
    // apart.
    const QString dois = ProtNFe(100) + QString(ProtNFe(110)).replace(QStringLiteral("0000101000000105"),
                                                                      QStringLiteral("0000102000000102"));
    for (int cStat : {104, 105}) {
        SCOPED_TRACE(cStat);
        TRetConsReciDFe r;
        r.Leitor.Arquivo = D(cabeca.arg(cStat) + dois + QStringLiteral("</retConsReciNFe>"));
        ASSERT_TRUE(r.LerXML());
        EXPECT_EQ(r.cStat, cStat);
        EXPECT_EQ(S(r.nRec), "351000000000001");
        EXPECT_EQ(r.cUF, 35);
        EXPECT_EQ(r.tpAmb, taHomologacao);
        if (cStat == 105) {
            EXPECT_EQ(r.ProtDFe.Count(), 0);
            continue;
        }
        ASSERT_EQ(r.ProtDFe.Count(), 2);
        // The list follows the order of the answer: the authorised note first, then the 110.
        EXPECT_EQ(r.ProtDFe[0].cStat, 100);
        EXPECT_EQ(r.ProtDFe[1].cStat, 110);
        EXPECT_EQ(S(r.ProtDFe[0].chDFe), S(kChave));
        EXPECT_TRUE(r.ProtDFe[1].chDFe.endsWith(QStringLiteral("0000102000000102")));
        EXPECT_EQ(S(r.ProtDFe[0].nProt), "135260000000001");
        EXPECT_EQ(S(r.ProtDFe[0].Id), "ID135260000000001");
        EXPECT_TRUE(r.ProtDFe[0].XMLprotDFe.startsWith(QStringLiteral("<protNFe")));
    }
    // The status 104 is present, but under the root of another service. The reader must go by the
    // root element and return false.
    TRetConsReciDFe sem;
    sem.Leitor.Arquivo = QStringLiteral("<retConsSitNFe><cStat>104</cStat></retConsSitNFe>");
    EXPECT_FALSE(sem.LerXML());
}

// The status and batch readers accept only environment 1 or 2 and return false for an empty or
// unknown value. The situation reader is lenient: it succeeds with all four values and still gives
// the status.
TEST(Retornos, AmbienteDoStatusEDoLoteEEstrito) {
    const QString status = QStringLiteral(
        "<retConsStatServ versao=\"4.00\"><tpAmb>%1</tpAmb><verAplic>X</verAplic><cStat>107</cStat><xMotivo>ok</xMotivo>"
        "<cUF>35</cUF><dhRecbto>2026-01-15T12:00:00-03:00</dhRecbto></retConsStatServ>");
    const QString lote = QStringLiteral(
        "<retEnviNFe versao=\"4.00\"><tpAmb>%1</tpAmb><verAplic>X</verAplic><cStat>103</cStat><xMotivo>ok</xMotivo>"
        "<cUF>35</cUF><dhRecbto>2026-01-15T12:00:00-03:00</dhRecbto><infRec><nRec>351000000000001</nRec><tMed>2</tMed>"
        "</infRec></retEnviNFe>");
    // The helper has already used up its own marker for the status, so a new %1 can be put in
    // place of the environment and filled once per pass below.
    const QString sit = RetConsSit(217, QString()).replace(QStringLiteral("<tpAmb>2</tpAmb>"), QStringLiteral("<tpAmb>%1</tpAmb>"));
    for (const char* amb : {"1", "2", "", "3"}) {
        SCOPED_TRACE(amb);
        // Comparing with std::string compares the characters; two const char pointers would be
        // compared by address.
        const bool valido = amb == std::string("1") || amb == std::string("2");
        TRetConsStatServ s;
        s.XmlRetorno = status.arg(QString::fromLatin1(amb));
        EXPECT_EQ(s.LerXml(), valido);
        TretEnvDFe l;
        l.XmlRetorno = lote.arg(QString::fromLatin1(amb));
        EXPECT_EQ(l.LerXml(), valido);
        if (valido) {
            EXPECT_EQ(S(l.infRec.nRec), "351000000000001");
            EXPECT_EQ(l.infRec.tMed, 2);
        }
        TRetConsSitNFe c;
        c.XmlRetorno = D(sit.arg(QString::fromLatin1(amb)));
        EXPECT_TRUE(c.LerXml());
        EXPECT_EQ(c.cStat, 217);
    }
    // A batch answer without infRec is still a valid answer: the read succeeds and the receipt
    // number stays empty. A caller that goes on to query the receipt has to check for that.
    TretEnvDFe semRecibo;
    semRecibo.XmlRetorno = QString(lote.arg(QStringLiteral("2"))).replace(
        QRegularExpression(QStringLiteral("<infRec>.*</infRec>")), QString());
    EXPECT_TRUE(semRecibo.LerXml());
    EXPECT_TRUE(semRecibo.infRec.nRec.isEmpty());
}

// The answer may come bare or inside procInutNFe next to the request. Both halves of the wrapped
// form have an infInut with an Id, so the check for ID135260000000009 proves that the reader took
// the answer's and not the request's.
TEST(Retornos, InutilizacaoNasDuasFormas) {
    const QString ret = QStringLiteral(
        "<retInutNFe versao=\"4.00\"><infInut Id=\"ID135260000000009\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
        "<cStat>102</cStat><xMotivo>Homologada</xMotivo><cUF>35</cUF><ano>26</ano><CNPJ>11222333000181</CNPJ>"
        "<mod>65</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin><dhRecbto>2026-01-15T12:00:00-03:00"
        "</dhRecbto><nProt>135260000000009</nProt></infInut></retInutNFe>");
    TinutNFe pedido;
    Inutilizacao(pedido, 35, QString::fromLatin1(TestPKI::kCNPJ), 2026);
    // This call also gives pedido its ID, which is compared with the one read back further down.
    const QString proc = QStringLiteral("<procInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
                         pedido.GerarXML() + ret + QStringLiteral("</procInutNFe>");
    for (const QString& xml : {ret, proc}) {
        TRetInutNFe r;
        r.XmlRetorno = D(xml);
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(S(r.Id), "ID135260000000009");
        EXPECT_EQ(r.cStat, 102);
        EXPECT_EQ(S(r.CNPJ), TestPKI::kCNPJ);
        EXPECT_EQ(r.Modelo, 65);
        EXPECT_EQ(r.nNFFin, 12);
        EXPECT_EQ(S(r.nProt), "135260000000009");
        EXPECT_EQ(S(r.versao), "4.00");
    }

    // The request class reads the wrapped form as well: its own fields come from inutNFe, and
    // RetInutNFe is filled from the answer beside it.
    TinutNFe lido;
    ASSERT_TRUE(lido.LerXMLFromString(D(proc)));
    EXPECT_EQ(S(lido.Versao), "4.00");
    EXPECT_EQ(S(lido.ID), S(pedido.ID));
    EXPECT_EQ(lido.cUF, 35);
    EXPECT_EQ(lido.ano, 26);
    EXPECT_EQ(S(lido.CNPJ), TestPKI::kCNPJ);
    EXPECT_EQ(lido.nNFIni, 10);
    EXPECT_EQ(S(lido.xJust), "Numeração pulada por falha do sistema");
    EXPECT_EQ(lido.RetInutNFe.cStat, 102);
    EXPECT_EQ(S(lido.RetInutNFe.nProt), "135260000000009");
    // The answer has no justification: the request's.
    EXPECT_EQ(S(lido.RetInutNFe.xJust), "Numeração pulada por falha do sistema");
    // The text is kept exactly as it was handed in, not written again from the fields.
    EXPECT_EQ(S(lido.XML), S(D(proc)));

    // A bare answer: the identifier and environment come from it.
    TinutNFe soResposta;
    ASSERT_TRUE(soResposta.LerXMLFromString(ret));
    EXPECT_EQ(S(soResposta.ID), "ID135260000000009");
    // An unclosed element gives false even on an object that has just read successfully.
    EXPECT_FALSE(soResposta.LerXMLFromString(QStringLiteral("<inutNFe>")));
}

// Signs without sending, reads the signed request back and writes it again. The signature must
// survive the round trip as data, in the place the layout gives it.
TEST(Retornos, PedidoDeInutilizacaoAssinadoRelido) {
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz);
    TinutNFe pedido;
    Inutilizacao(pedido, 35, QString::fromLatin1(TestPKI::kCNPJ), 2026);
    // The signer is handed document text, one character per UTF-8 byte, which matters here because
    // the justification has accented letters.
    const QString assinado = estacao.nfe.SSL().Assinar(ZOReLibXml::TextoDocumento(pedido.GerarXML().toUtf8()),
                                                       QStringLiteral("inutNFe"), QStringLiteral("infInut"));
    TinutNFe lido;
    ASSERT_TRUE(lido.LerXMLFromString(assinado));
    // The reference points at the Id of infInut, so a signature over another request's Id would
    // not match.
    EXPECT_EQ(S(lido.signature.URI), "#" + S(pedido.ID));
    EXPECT_FALSE(lido.signature.SignatureValue.isEmpty());
    EXPECT_FALSE(lido.signature.X509Certificate.isEmpty());
    // Written again with its signature as the last child of inutNFe.
    const QString de_novo = lido.GerarXML();
    // The signature is a sibling of infInut and follows it directly. Placed inside, it would
    // become part of the very element it signs.
    EXPECT_TRUE(de_novo.contains(QStringLiteral("</infInut><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")));
    EXPECT_TRUE(de_novo.endsWith(QStringLiteral("</Signature></inutNFe>")));
    EXPECT_TRUE(de_novo.contains(lido.signature.SignatureValue));
}

// Runs all six readers over the same texts, whatever service each text belongs to. Bad input has
// to end in false or a partial read, not in an exception.
TEST(Retornos, LeitoresNuncaLevantam) {
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz);
    TNFeStatusServico status(&estacao.nfe);
    ASSERT_TRUE(status.Executar());
    const QString respostaDoSimulador = status.RetWS();
    // Small enough to pass the size limit, and its entity expands to only 80 characters (8 times
    // 10), yet it must be refused. The root and the environment are good ones for the status
    // reader, so a reader that accepted the declarations would return true.
    const QString entidades = QStringLiteral(
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
        "<retConsStatServ versao=\"4.00\"><tpAmb>2</tpAmb><cStat>107</cStat><xMotivo>&b;</xMotivo></retConsStatServ>");
    // Well formed and with a valid environment, but its 3000 characters of filler exceed the limit
    // of 2000 set on each reader below.
    const QString grande = QStringLiteral("<retConsStatServ versao=\"4.00\"><tpAmb>2</tpAmb><xObs>") +
                           QString(3000, QLatin1Char('x')) + QStringLiteral("</xObs></retConsStatServ>");
    // Answers that parse but hold values of the wrong kind: read as far as they go.
    const QStringList estranhas = {
        QStringLiteral("<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>101</cStat><protNFe><infProt><cStat>x"
                       "</cStat></infProt></protNFe></retConsSitNFe>"),
        QStringLiteral("<retInutNFe><infInut><nNFIni>dez</nNFIni></infInut></retInutNFe>"),
        QStringLiteral("<retConsStatServ versao=\"4.00\"><tpAmb>2</tpAmb><dhRecbto>ontem</dhRecbto></retConsStatServ>"),
    };
    // Nothing to read: every reader says false.
    const QStringList entradas = {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("isto não é XML"),
        respostaDoSimulador.left(respostaDoSimulador.size() / 2),
        entidades,
        grande,
        QStringLiteral("<\x01\x02>"),
    };
    // The list for which false is demanded and the odd but parseable one share the loop; nada
    // tells them apart.
    for (const QString& x : entradas + estranhas) {
        SCOPED_TRACE(S(x.left(60)));
        TRetConsStatServ a;
        a.XmlRetorno = x;
        a.TamanhoMaximo = 2000;
        TretEnvDFe b;
        b.XmlRetorno = x;
        b.TamanhoMaximo = 2000;
        TRetConsSitNFe c;
        c.XmlRetorno = x;
        c.TamanhoMaximo = 2000;
        TRetInutNFe d;
        d.XmlRetorno = x;
        d.TamanhoMaximo = 2000;
        TRetConsReciDFe e;
        e.Leitor.Arquivo = x;
        e.TamanhoMaximo = 2000;
        TinutNFe f;
        f.TamanhoMaximo = 2000;
        // For the odd answers the short circuit skips the read in the checks for false, since a
        // reader may rightly accept them. They are then read only in the checks for exceptions.
        // Inputs from the first list are read twice by the same object, so repeating a failed read
        // must not throw either.
        const bool nada = entradas.contains(x);
        EXPECT_FALSE(nada && a.LerXml());
        EXPECT_FALSE(nada && b.LerXml());
        EXPECT_FALSE(nada && c.LerXml());
        EXPECT_FALSE(nada && d.LerXml());
        EXPECT_FALSE(nada && e.LerXML());
        EXPECT_FALSE(nada && f.LerXMLFromString(x));
        EXPECT_NO_THROW(a.LerXml());
        EXPECT_NO_THROW(b.LerXml());
        EXPECT_NO_THROW(c.LerXml());
        EXPECT_NO_THROW(d.LerXml());
        EXPECT_NO_THROW(e.LerXML());
        EXPECT_NO_THROW(f.LerXMLFromString(x));
    }
    // The simulator's own answer reads in full.
    TRetConsStatServ inteira;
    // Keeps the default size limit, unlike the readers in the loop. It also proves that the half
    // answer above was refused for being cut, because the same text read whole is accepted.
    inteira.XmlRetorno = respostaDoSimulador;
    EXPECT_TRUE(inteira.LerXml());
    EXPECT_EQ(inteira.cStat, 107);
}
