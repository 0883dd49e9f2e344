// The web-service base: the envelope as sent, the action, the result element, the retries the
// error handler asks for, the saved files and the Integrador hand-over.
#include "support_sefaz.h"

#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/TestPKI.h"

#include "fiscal/base/uDFeExcecao.h"
#include "fiscal/base/uIZOReIntegrador.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/webservices/uDFeRequisicoes.h"
#include "fiscal/webservices/uNFeWebServices.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zunfo;
using namespace zunfo::testes;
using zunfo::test::TFalhaSefaz;
using zunfo::test::TSimuladorSefaz;

namespace {


// These attributes are compared as literal text in EnvelopeDo310ComCabecalho, so their order,
// quoting and single spaces matter, even where another order would be equivalent XML.
const QString kEnvAtributos = QStringLiteral(
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"");

// A file that cannot be opened reads as an empty array. The content comparisons then fail as
// ordinary mismatches, but an absent file and an empty one look the same here.
QByteArray Ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A document text, as the transport and OnTransmit hand answers over.
QString RespostaStatus(const QString& elemento) {
    // The same name opens and closes the result element, so each test chooses the wrapper while
    // the inner answer stays fixed at cStat 107. The markup is joined first and encoded once,
    // because TextoDocumento is given the UTF-8 bytes of the whole document.
    return ZOReLibXml::TextoDocumento(QString(QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><") +
           elemento +
           QStringLiteral("><retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.10\"><tpAmb>2</tpAmb>"
                          "<verAplic>X</verAplic><cStat>107</cStat><xMotivo>Em operação</xMotivo><cUF>35</cUF>"
                          "<dhRecbto>2026-01-15T12:00:00-03:00</dhRecbto><tMed>1</tMed></retConsStatServ></") +
           elemento + QStringLiteral("></soap:Body></soap:Envelope>")).toUtf8());
}

// A stand-in of the Integrador that records what it was handed and answers scripted lines.
class TIntegradorFalso : public IZOReIntegrador {
public:
    // Resets only the state that the service fills in through the interface. The copies taken by
    // Enviar, the scripted answer and the counters survive, so a test can still read them after
    // the caller has cleared the object.
    void Clear() override {
        FParametros.clear();
        FNomeMetodo.clear();
        FNomeComponente.clear();
        ++limpezas;
    }
    // Returns the list itself, so the caller appends its parameters directly and Enviar later
    // finds them here.
    QStringList& Parametros() override { return FParametros; }
    QString NomeComponente() const override { return FNomeComponente; }
    void SetNomeComponente(const QString& v) override { FNomeComponente = v; }
    QString NomeMetodo() const override { return FNomeMetodo; }
    // The flag is folded into the recorded name so that one string comparison checks both
    // arguments: "NfeStatusServico2Soap12" with h true is stored as "HNfeStatusServico2Soap12".
    void SetNomeMetodo(const QString& n, bool h) override { FNomeMetodo = (h ? QStringLiteral("H") : QString()) + n; }
    QString Enviar(bool adicionar) override {
        ++envios;
        // Copies are taken at the moment of sending, since a later Clear or setter call changes
        // the F fields.
        enviados = FParametros;
        metodo = FNomeMetodo;
        componente = FNomeComponente;
        EXPECT_TRUE(adicionar);
        // The raw text is returned and its pieces are kept for Respostas, so both views come from
        // the same script: "123|OK" yields the two entries "123" and "OK".
        FRespostas = resposta.split(QLatin1Char('|'));
        return resposta;
    }
    const QStringList& Respostas() const override { return FRespostas; }

    QString resposta;
    int envios = 0, limpezas = 0;
    QStringList enviados;
    QString metodo, componente;

private:
    QStringList FParametros, FRespostas;
    QString FNomeMetodo, FNomeComponente;
};

// The status service with a prefix an answer could have made, and optionally a signed request.
class TStatusComPrefixo : public TNFeStatusServico {
public:
    using TNFeStatusServico::TNFeStatusServico;
    // Mixes parent-directory steps with digits. The saved files are expected to carry just
    // "20260115", directly in the docs folder, which shows that the path pieces do not reach the
    // file name.
    QString prefixo = QStringLiteral("../../fora/../20260115");
    bool assinar = false;

protected:
    QString PrefixoArquivo() override { return prefixo; }
    // With assinar set, the status service carries a signed inutNFe request in place of its own
    // message, which lets the signed text be followed through saving and sending without involving
    // another service class.
    void DefinirDadosMsg() override {
        if (!assinar) return TNFeStatusServico::DefinirDadosMsg();
        TinutNFe inut;
        inut.tpAmb = taHomologacao;
        inut.cUF = 35;
        inut.ano = 2026;
        inut.CNPJ = QString::fromLatin1(test::TestPKI::kCNPJ);
        inut.modelo = 65;
        inut.serie = 1;
        inut.nNFIni = 10;
        inut.nNFFin = 12;
        // The accented letters are needed: PedidoAssinadoSalvoEEnviadoSemMudanca looks for them as
        // UTF-8 bytes in the signed message, where a wrong conversion would show.
        inut.xJust = QStringLiteral("Numeração pulada por falha do sistema");
        inut.Versao = QStringLiteral("4.00");
        // The signer takes a document text.
        AssinarDadosMsg(ZOReLibXml::TextoDocumento(inut.GerarXML().toUtf8()), QStringLiteral("inutNFe"),
                        QStringLiteral("infInut"));
    }
};

}  // namespace

// Checks the 3.10 envelope character by character, including the nfeCabecMsg header. The service
// address serves as the namespace of both the header and the body element, and here it is also the
// action.
TEST(WebService, EnvelopeDo310ComCabecalho) {
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz, moNFe);
    estacao.Conf().Geral().SetVersaoDF(ve310);
    // The section is chosen by document prefix, state and an H suffix, and the key by service and
    // layout version. The key must therefore agree with the ve310 set just above, or no address is
    // found.
    estacao.Servicos("[NFe_SP_H]\nNfeStatusServico_3.10=https://sefaz.invalido/ws/NfeStatusServico2\n");
    QString enviado, acao;
    // The handler takes the place of the transport: it captures what would be sent and fills in
    // the answer and both codes itself.
    estacao.nfe.SetOnTransmit([&](const QString& dados, const QString& url, const QString& soapAction, const QString&,
                                  QString& resposta, int& http, int& interno) {
        enviado = dados;
        acao = soapAction;
        EXPECT_EQ(S(url), "https://sefaz.invalido/ws/NfeStatusServico2");
        resposta = RespostaStatus(QStringLiteral("nfeResultMsg"));
        http = 200;
        interno = 0;
    });
    TNFeStatusServico status(&estacao.nfe);
    ASSERT_TRUE(status.Executar());
    const QString servico = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2");
    EXPECT_EQ(S(enviado),
              S(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope ") + kEnvAtributos +
                QStringLiteral("><soap12:Header><nfeCabecMsg xmlns=\"") + servico +
                QStringLiteral("\"><cUF>35</cUF><versaoDados>3.10</versaoDados></nfeCabecMsg></soap12:Header>"
                               "<soap12:Body><nfeDadosMsg xmlns=\"") +
                servico +
                QStringLiteral("\"><consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.10\"><tpAmb>2"
                               "</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ></nfeDadosMsg></soap12:Body>"
                               "</soap12:Envelope>")));
    EXPECT_EQ(S(acao), S(servico));
    // The envelope kept by the service after the call must be the same text that was handed to the
    // transport.
    EXPECT_EQ(S(status.EnvelopeSoap()), S(enviado));
}

// Just one combination gets the older name and the longer action: BA, moNFe and normal emission.
// Each of the other rows changes the model, the emission form or the state, and must go back to
// NfeStatusServico2 with an action equal to the service.
TEST(WebService, ServicoEAcaoAntesDo400) {
    TSimuladorSefaz sefaz;
    struct Caso {
        int uf;
        const char* sigla;
        TpcnModeloDF modelo;
        TZOReTipoEmissao forma;
        const char* servico;
        const char* acao;
    } casos[] = {
        {29, "BA", moNFe, teNormal, "NfeStatusServico", "NfeStatusServico/NfeStatusServicoNF"},
        {29, "BA", moNFCe, teNormal, "NfeStatusServico2", "NfeStatusServico2"},
        {29, "BA", moNFe, teContingencia, "NfeStatusServico2", "NfeStatusServico2"},
        {35, "SP", moNFe, teNormal, "NfeStatusServico2", "NfeStatusServico2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.servico + std::string(" ") + c.sigla);
        TEstacaoSefaz estacao(sefaz, c.modelo);
        estacao.Conf().Geral().SetVersaoDF(ve310);
        estacao.Conf().Geral().SetFormaEmissao(c.forma);
        estacao.Conf().WebServices().SetUF(QString::fromLatin1(c.sigla));
        // The section name is built to match the case; BA with moNFe gives "[NFe_BA_H]". The
        // contingency row uses the same section as the normal one, so only the service name and
        // action differ between them.
        estacao.Servicos(QStringLiteral("[%1_%2_H]\nNfeStatusServico_3.10=https://sefaz.invalido/ws\n")
                             .arg(ModeloDFToPrefixo(c.modelo), QString::fromLatin1(c.sigla))
                             .toUtf8());
        QString acao;
        // This handler leaves both result codes untouched, so success relies on their initial
        // values being accepted along with a readable answer.
        estacao.nfe.SetOnTransmit([&](const QString&, const QString&, const QString& a, const QString&,
                                      QString& resposta, int&, int&) {
            acao = a;
            // The result element is the same in all four cases, including those whose service name
            // ends in 2, so reading the answer must not depend on that name.
            resposta = RespostaStatus(QStringLiteral("NfeStatusServicoNFResult"));
        });
        TNFeStatusServico status(&estacao.nfe);
        EXPECT_TRUE(status.Executar());
        const QString wsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");
        EXPECT_EQ(S(status.Servico()), S(wsdl + QString::fromLatin1(c.servico)));
        EXPECT_EQ(S(acao), S(wsdl + QString::fromLatin1(c.acao)));
    }
}

TEST(WebService, AcaoAsteriscoNaoEnviaAcao) {
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz);
    QByteArray tabela = sefaz.TabelaServicos();
    // The section's SoapAction entry names another section, ACOES, where the action is looked up
    // by service and version. An asterisk there means that no action is sent, unlike an empty
    // action, which TextosDosPassosQueFaltam expects to be an error.
    tabela.replace("[NFCe_SP_H]\n", "[NFCe_SP_H]\nSoapAction=ACOES\n");
    tabela += "[ACOES]\nNfeStatusServico_4.00=*\n";
    estacao.Servicos(tabela);
    TNFeStatusServico status(&estacao.nfe);
    ASSERT_TRUE(status.Executar());
    EXPECT_TRUE(status.SoapAction().isEmpty());
    ASSERT_EQ(sefaz.Requisicoes().size(), 1);
    EXPECT_FALSE(sefaz.Requisicoes()[0].HasHeader("SOAPAction"));
}

// The answer arrives in a result element with another name. RetWS must still hold just the inner
// retConsStatServ, while RetornoWS keeps the wrapper that surrounded it.
TEST(WebService, RespostaNoPrimeiroElementoDeResultado) {
    TSimuladorSefaz sefaz;
    sefaz.Falha(QStringLiteral("NFeStatusServico4"), TFalhaSefaz::OutroElemento);
    TEstacaoSefaz estacao(sefaz);
    TNFeStatusServico status(&estacao.nfe);
    EXPECT_TRUE(status.Executar());
    EXPECT_TRUE(status.RetWS().startsWith(QStringLiteral("<retConsStatServ"))) << S(status.RetWS());
    EXPECT_TRUE(status.RetornoWS().contains(QStringLiteral("nfeStatusServicoNF2Result")));
}

// An unreadable body and an HTTP error both end in an exception, but with different texts: the
// first quotes what was received, the second gives the internal and HTTP codes. Only the start is
// compared, so the rest of the message may vary.
TEST(WebService, RespostasQueNaoServem) {
    struct Caso {
        TFalhaSefaz falha;
        const char* inicio;
    } casos[] = {
        {TFalhaSefaz::Lixo, "Erro ao obter resposta do webservice.\r\n\x01\x02 isto nao e um envelope"},
        {TFalhaSefaz::Erro500, "Erro Interno: 0\r\nErro HTTP: 500\r\n"},
        {TFalhaSefaz::Erro503, "Erro Interno: 0\r\nErro HTTP: 503\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio);
        // A new simulator for each case keeps the requested fault and the recorded requests from
        // carrying over to the next one.
        TSimuladorSefaz sefaz;
        sefaz.Falha(QStringLiteral("NFeStatusServico4"), c.falha);
        TEstacaoSefaz estacao(sefaz);
        TNFeStatusServico status(&estacao.nfe);
        const QString erro = Falha([&] { status.Executar(); });
        EXPECT_TRUE(erro.startsWith(QString::fromLatin1(c.inicio))) << S(erro);
        // The exception must not leave the component marked as busy with the status query.
        EXPECT_EQ(estacao.nfe.Status(), stIdle);
    }
}

TEST(WebService, TratadorPedeParaRepetirOMesmoEnvelope) {
    TSimuladorSefaz sefaz;
    // The fault is limited to three requests. The handler below asks for a retry every time, so
    // three failures plus the final success make the four requests expected, and the loop ends.
    sefaz.Falha(QStringLiteral("NFeStatusServico4"), TFalhaSefaz::Erro503, 3);
    TEstacaoSefaz estacao(sefaz);
    QList<int> codigos;
    estacao.nfe.SetOnTransmitError([&](int http, int, const QString& url, const QString& dados, const QString&,
                                       bool& retentar, bool&) {
        codigos << http;
        EXPECT_EQ(S(url), S(sefaz.Url(QStringLiteral("NFeStatusServico4"))));
        EXPECT_TRUE(dados.contains(QStringLiteral("<consStatServ")));
        retentar = true;
    });
    TNFeStatusServico status(&estacao.nfe);
    EXPECT_TRUE(status.Executar());
    EXPECT_EQ(codigos, (QList<int>{503, 503, 503}));
    const auto reqs = sefaz.Requisicoes();
    ASSERT_EQ(reqs.size(), 4);
    // A retry must send the same bytes again, not build a new envelope.
    for (const auto& r : reqs) EXPECT_EQ(r.body, reqs[0].body);
}

// Marking the error as handled does not make the call succeed: there is no answer to read, so
// Executar still throws. What changes is the text, which no longer carries the HTTP and internal
// codes, and one request shows that nothing was repeated.
TEST(WebService, TratadorTrataSemRepetir) {
    TSimuladorSefaz sefaz;
    sefaz.Falha(QStringLiteral("NFeStatusServico4"), TFalhaSefaz::Erro500);
    TEstacaoSefaz estacao(sefaz);
    estacao.nfe.SetOnTransmitError(
        [&](int, int, const QString&, const QString&, const QString&, bool&, bool& tratado) { tratado = true; });
    TNFeStatusServico status(&estacao.nfe);
    EXPECT_EQ(S(Falha([&] { status.Executar(); })), "Erro ao obter resposta do webservice.");
    EXPECT_EQ(sefaz.Requisicoes().size(), 1);
}

TEST(WebService, ErroTratadoPeloLogDevolveFalso) {
    TSimuladorSefaz sefaz;
    sefaz.Falha(QStringLiteral("NFeStatusServico4"), TFalhaSefaz::Erro500);
    TEstacaoSefaz estacao(sefaz);
    QStringList erros;
    // Claiming the line that starts with "ERRO: " turns the exception into a false return. Other
    // log lines are left unclaimed, so the list holds just the error, with its original text after
    // the prefix.
    estacao.nfe.SetOnGerarLog([&](const QString& linha, bool& tratado) {
        if (linha.startsWith(QStringLiteral("ERRO: "))) {
            erros << linha;
            tratado = true;
        }
    });
    TNFeStatusServico status(&estacao.nfe);
    EXPECT_FALSE(status.Executar());
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("ERRO: Erro Interno: 0\r\nErro HTTP: 500"))) << S(erros[0]);
}

TEST(WebService, ArquivosDePedidoERespostaFicamNaPasta) {
    // A fixed time makes the fallback name predictable: 2026-01-15 12:00:00 becomes
    // "20260115120000" further down.
    test::FakeClock relogio(QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz);
    estacao.Conf().Geral().SetSalvar(true);
    estacao.Conf().WebServices().SetSalvar(true);
    TStatusComPrefixo status(&estacao.nfe);
    ASSERT_TRUE(status.Executar());
    const QString pasta = estacao.Pasta(QStringLiteral("docs"));
    // Each call leaves four files: request and answer, each as bare content and as the full
    // envelope. The list is in name order, where "-soap.xml" comes before ".xml" because the
    // hyphen sorts before the dot.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name),
              (QStringList{"20260115-ped-sta-soap.xml", "20260115-ped-sta.xml", "20260115-sta-soap.xml",
                           "20260115-sta.xml"}));
    EXPECT_FALSE(QDir(estacao.pasta.path() + QStringLiteral("/fora")).exists());
    // The bare content files get this declaration in front of the text held by the service. The
    // envelope file is compared without it, since it must equal the request body byte for byte.
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    EXPECT_EQ(Ler(pasta + QStringLiteral("/20260115-ped-sta.xml")), decl + ZOReLibXml::BytesDocumento(status.DadosMsg()));
    EXPECT_EQ(Ler(pasta + QStringLiteral("/20260115-sta.xml")), decl + ZOReLibXml::BytesDocumento(status.RetWS()));
    EXPECT_EQ(Ler(pasta + QStringLiteral("/20260115-ped-sta-soap.xml")), sefaz.Requisicoes()[0].body);

    // A prefix without digits falls back to the date and time.
    QDir(pasta).removeRecursively();
    status.prefixo = QStringLiteral("../../");
    // The folder was just removed, so this call must also create it again.
    ASSERT_TRUE(status.Executar());
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/20260115120000-sta.xml")));
    // Saving off: nothing is written.
    QDir(pasta).removeRecursively();
    estacao.Conf().Geral().SetSalvar(false);
    estacao.Conf().WebServices().SetSalvar(false);
    ASSERT_TRUE(status.Executar());
    // Listing a folder that does not exist gives an empty list too, so this holds whether or not
    // the call recreated it.
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
}

// Follows the signed bytes from the service to the saved file, the envelope and the request. Any
// change of spacing, escaping or encoding after signing would break the signature, so the checks
// compare bytes and not parsed XML.
TEST(WebService, PedidoAssinadoSalvoEEnviadoSemMudanca) {
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz);
    estacao.Conf().Geral().SetSalvar(true);
    estacao.Conf().WebServices().SetSalvar(true);
    TStatusComPrefixo status(&estacao.nfe);
    status.prefixo = QStringLiteral("1");
    status.assinar = true;
    // The simulator's status service refuses the voiding request by its schema: the answer is
    // read, the files are there.
    EXPECT_FALSE(status.Executar());
    EXPECT_EQ(status.cStat(), 215);
    const QString pasta = estacao.Pasta(QStringLiteral("docs"));
    const QByteArray assinado = ZOReLibXml::BytesDocumento(status.DadosMsg());
    // Asserted before the comparisons because an empty message would satisfy endsWith and contains
    // without proving anything.
    ASSERT_TRUE(assinado.contains("<Signature"));
    ASSERT_TRUE(assinado.contains("Numeração pulada"));  // UTF-8 as signed
    const QByteArray salvo = Ler(pasta + QStringLiteral("/1-ped-sta.xml"));
    EXPECT_TRUE(salvo.endsWith(assinado));
    // The XML declaration is 38 bytes long, so a limit of 40 leaves room for one declaration and
    // rules out a second one or other added content.
    EXPECT_LE(salvo.size() - assinado.size(), 40);
    const QByteArray enviado = sefaz.Requisicoes()[0].body;
    EXPECT_FALSE(enviado.startsWith("<?xml"));
    EXPECT_TRUE(enviado.contains(assinado));
    // Only the tail is compared, which allows the saved envelope to begin with a declaration that
    // the request body does not have.
    EXPECT_EQ(Ler(pasta + QStringLiteral("/1-ped-sta-soap.xml")).right(enviado.size()), enviado);
}

// With moNFCe and an Integrador linked, the request goes through it and the simulator sees
// nothing. The answer is a list separated by bars: "OK" comes second and the document seventh, so
// "123|OK|0|a|b|c|" is followed by the payload.
TEST(WebService, IntegradorLevaOPedidoDaNFCe) {
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz, moNFCe);
    TIntegradorFalso integrador;
    estacao.nfe.SetIntegrador(&integrador);
    const QString resposta = QString::fromUtf8(ZOReLibXml::BytesDocumento(RespostaStatus(QStringLiteral("nfeResultMsg"))));
    struct Caso {
        QString linhas;
        const char* erro;  // empty: success
    } casos[] = {
        {QStringLiteral("123|OK|0|a|b|c|") + QString::fromLatin1(resposta.toUtf8().toBase64()), ""},
        {QStringLiteral("123|OK|0|a|b|c|") + QString::fromLatin1(resposta.toUtf8().toBase64()) + QStringLiteral("|x"), ""},
        {QStringLiteral("123|OK|0|a|b|c|") + resposta, ""},
        {QStringLiteral("só uma linha"), "Resposta do Integrador inválida"},
        {QStringLiteral("123|EE|Integrador sem comunicação com a SEFAZ"), "Integrador sem comunicação com a SEFAZ"},
        {QStringLiteral("123|OK"), "Resposta do Integrador inválida"},
        {QStringLiteral("1|2|3|4|5|6"), "Resposta do Integrador inválida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(S(c.linhas));
        integrador.resposta = c.linhas;
        TNFeStatusServico status(&estacao.nfe);
        const QString erro = Falha([&] { status.Executar(); });
        // Falha gives "<nada>" when nothing was thrown, so an empty expected text is translated to
        // that.
        EXPECT_EQ(S(erro), *c.erro ? c.erro : "<nada>");
        if (!*c.erro) {
            EXPECT_EQ(status.cStat(), 107);
        }
        EXPECT_EQ(S(integrador.componente), "NFCE");
        EXPECT_EQ(S(integrador.metodo), "HNfeStatusServico2Soap12");
        // The same object serves all the cases, so finding exactly three entries each time also
        // shows that parameters do not pile up from one call to the next.
        ASSERT_EQ(integrador.enviados.size(), 3);
        EXPECT_EQ(S(integrador.enviados[0]), "versaoDados=4.00");
        EXPECT_EQ(S(integrador.enviados[1]), "cUF=35");
        // The envelope travels as base64 of its Latin-1 bytes, after the layout version and the
        // state code.
        EXPECT_EQ(S(integrador.enviados[2]),
                  "dados=" + status.EnvelopeSoap().toLatin1().toBase64().toStdString());
    }
    EXPECT_EQ(sefaz.Requisicoes().size(), 0);
    EXPECT_EQ(estacao.nfe.Integrador(), &integrador);
}

TEST(WebService, NFeComIntegradorVaiPorHTTPS) {
    TSimuladorSefaz sefaz;
    // Given without a count, the fault affects one request: the first call fails, the second
    // succeeds, and two requests are recorded.
    sefaz.Falha(QStringLiteral("NFeStatusServico4"), TFalhaSefaz::Erro500);
    TEstacaoSefaz estacao(sefaz, moNFe);
    TIntegradorFalso integrador;
    estacao.nfe.SetIntegrador(&integrador);
    TNFeStatusServico status(&estacao.nfe);
    // The failing call links it again too.
    EXPECT_NE(S(Falha([&] { status.Executar(); })), "<nada>");
    EXPECT_EQ(estacao.nfe.Integrador(), &integrador);
    EXPECT_TRUE(status.Executar());
    // For moNFe the Integrador is bypassed but must remain linked after both the failed and the
    // successful call. Its component name is still set to "NFE", although nothing is sent through
    // it.
    EXPECT_EQ(integrador.envios, 0);
    EXPECT_EQ(sefaz.Requisicoes().size(), 2);
    EXPECT_EQ(estacao.nfe.Integrador(), &integrador);
    EXPECT_EQ(S(integrador.NomeComponente()), "NFE");
}

// Runs the four combinations of the two flags. The dialog is expected in just one: viewing is on
// and the log handler has not claimed the message.
TEST(WebService, MensagemDoLogMostradaSoComVisualizar) {
    for (bool visualizar : {false, true})
        for (bool tomada : {false, true}) {
            SCOPED_TRACE(std::to_string(visualizar) + std::to_string(tomada));
            test::ScriptedResponder dialogos;
            dialogos.AllowNotices();
            TSimuladorSefaz sefaz;
            TEstacaoSefaz estacao(sefaz);
            estacao.Conf().WebServices().SetVisualizar(visualizar);
            estacao.nfe.SetOnGerarLog([&](const QString&, bool& tratado) { tratado = tomada; });
            TNFeStatusServico status(&estacao.nfe);
            ASSERT_TRUE(status.Executar());
            const auto pedidos = dialogos.Requests();
            ASSERT_EQ(pedidos.size(), visualizar && !tomada ? 1 : 0);
            if (!pedidos.isEmpty()) {
                EXPECT_TRUE(pedidos[0].text.startsWith(QStringLiteral("Versão Layout: 4.00 \r\n"))) << S(pedidos[0].text);
            }
        }
}

TEST(WebService, OnTransmittedRecebeOEnvelopeEnviado) {
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz);
    QByteArray enviado;
    int codigo = 0;
    estacao.nfe.SetOnTransmitted([&](const QByteArray& xml, int http) {
        enviado = xml;
        codigo = http;
    });
    // The request recorded by the simulator is the reference here: the handler must receive those
    // same bytes, together with the HTTP code, which starts at 0 so that a handler that never ran
    // would be noticed.
    TNFeStatusServico status(&estacao.nfe);
    ASSERT_TRUE(status.Executar());
    EXPECT_EQ(enviado, sefaz.Requisicoes()[0].body);
    EXPECT_EQ(codigo, 200);
}

// A service of the base that provides only some of its steps.
class TPassosParciais : public TDFeWebService {
public:
    using TDFeWebService::TDFeWebService;
    // The error texts end with this name, so the expected strings in TextosDosPassosQueFaltam
    // depend on it.
    QString ClassName() const override { return QStringLiteral("TPassosParciais"); }
    QString url, servico, acao;
    bool dados = false, cabecalho = false;

protected:
    void DefinirURL() override { FPURL = url; }
    void DefinirServicoEAction() override {
        FPServico = servico;
        FPSoapAction = acao;
    }
    void DefinirDadosMsg() override {
        // Leaving this to the base produces its "não implementado" error. Otherwise a minimal
        // message is set, and clearing the header element avoids the version header, whose
        // GerarVersaoDadosSoap step this class does not provide.
        if (!dados) return TDFeWebService::DefinirDadosMsg();
        FPDadosMsg = QStringLiteral("<x/>");
        if (!cabecalho) FPHeaderElement.clear();
    }
};

TEST(WebService, TextosDosPassosQueFaltam) {
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz);
    // Needed by the last row, which gets past sending and must find an answer before it fails at
    // TratarResposta.
    estacao.nfe.SetOnTransmit([](const QString&, const QString&, const QString&, const QString&, QString& r, int&,
                                 int&) { r = QStringLiteral("<r/>"); });
    struct Caso {
        const char* url;
        const char* servico;
        const char* acao;
        bool dados, cabecalho;
        const char* erro;
    } casos[] = {
        {"", "s", "a", true, false, "URL não definida para: TPassosParciais"},
        {"https://x", "", "a", true, false, "Servico não definido para: TPassosParciais"},
        {"https://x", "s", "", true, false, "SoapAction não definido para: TPassosParciais"},
        {"https://x", "s", "a", false, false, "DefinirDadosMsg não implementado para: TPassosParciais"},
        {"https://x", "s", "a", true, true, "GerarVersaoDadosSoap não implementado para: TPassosParciais"},
        {"https://x", "s", "a", true, false, "TratarResposta não implementado para: TPassosParciais"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.erro);
        TPassosParciais p(&estacao.nfe);
        p.url = QString::fromLatin1(c.url);
        p.servico = QString::fromLatin1(c.servico);
        p.acao = QString::fromLatin1(c.acao);
        p.dados = c.dados;
        p.cabecalho = c.cabecalho;
        EXPECT_EQ(S(Falha([&] { p.Executar(); })), c.erro);
    }
}

TEST(WebService, PassosNaoImplementados) {
    TSimuladorSefaz sefaz;
    TEstacaoSefaz estacao(sefaz);
    // The base used directly stops at its first step, the address. The same text must both reach
    // the caller and appear in the log behind "ERRO: ".
    TDFeWebService base(&estacao.nfe);
    EXPECT_EQ(S(Falha([&] { base.Executar(); })), "DefinirURL não implementado para: TDFeWebService");
    EXPECT_TRUE(estacao.log.contains(QStringLiteral("ERRO: DefinirURL não implementado para: TDFeWebService")));

    // A state the table has no address for.
    estacao.Servicos("[NFCe_SP_H]\nNfeAutorizacao_4.00=https://127.0.0.1/x\n");
    TNFeStatusServico status(&estacao.nfe);
    EXPECT_EQ(S(Falha([&] { status.Executar(); })),
              "URL para o serviço \"NfeStatusServico\" não encontrada na sessão \"NFCe_SP_H\" no arquivo "
              "\"ZOReNFeServicos\"");
}
