// The Tavlio connector against the simulator's Tavlio store.
#include "marketplace/MarketplaceTeste.h"

#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "marketplace/tavlio/Integracao.Tavlio.h"

#include <QFile>
#include <QUrl>

using namespace zunfo;
using namespace zunfo::test;
using zunfo::Integracao::Interfaces::TStatusLoja;
using zunfo::Integracao::Tavlio::TIntegracaoTavlio;

namespace {

// The tests run the connector against the simulated store held in sim. The helpers reach that
// store's record directly, so a test can set its starting state, or check what a request really
// did, without relying on the connector's own answer.
class Tavlio : public MarketplaceTeste {
protected:
    // The hash as the requests carry it: percent-encoded, with and without its underscore.
    static QByteArray hashNaConsulta() { return QUrl::toPercentEncoding(kHashTavlio); }
    // Drops every underscore before encoding. The online check is expected to search with this
    // form, while the address lookup and the report use the other one.
    static QByteArray hashSemSublinhado() { return QUrl::toPercentEncoding(QString(kHashTavlio).remove('_')); }
    void defineLoja(bool aberta) {
        sim.ComEstado([&](TEstadoSimulado& e) { e.Lojas["TAVLIO"].Aberta = aberta; });
    }
    // Reads the simulator's side, so the value a toggle returns can be compared with what actually
    // happened to the store.
    bool lojaAberta() {
        return sim.ComEstado([](TEstadoSimulado& e) { return e.Lojas["TAVLIO"].Aberta; });
    }
    // Gives the message of the Exception the action throws, or an empty text when it throws
    // nothing. Exceptions of other types pass through and fail the test.
    QString erro(const std::function<void()>& acao) {
        try {
            acao();
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }
};

// Text access to a protected status table.
class TTavlioAberto : public TIntegracaoTavlio {
public:
    using TIntegracaoTavlio::FHashRestaurante;
    using TIntegracaoTavlio::TextoStatusHTTP;
};

}  // namespace

TEST_F(Tavlio, TheEnvironmentChoosesTheBasePath) {
    // The 7 shows that the beta path is not tied to the value 1: 0 gives "/api", while 1 and 7
    // both give "/beta/api".
    const std::pair<int, const char*> cases[] = {{0, "/api"}, {1, "/beta/api"}, {7, "/beta/api"}};
    for (const auto& [ambiente, caminho] : cases) {
        // The setting is written before the connector of this round is built, so each case starts
        // with its own environment.
        TConfigIni::GravaInteger("TAVLIO", "AMBIENTE", ambiente);
        TIntegracaoTavlio t;
        EXPECT_EQ(t.BaseUrl(), "https://" + sim.Host() + caminho);
        // BaseUrl() alone would not prove where requests go, so a real one is sent and the path
        // the simulator received is compared.
        t.doAlterarTempoMedioPedido("00:10", "00:30");
        EXPECT_EQ(sim.Requisicoes().last().Path(), QByteArray(caminho) + "/restaurantes/altera-tempo-espera");
    }
    // Without a host the request names the setting to fill.
    TConfigIni::GravaString("TAVLIO", "HOST_PRODUCAO", "");
    TConfigIni::GravaString("TAVLIO", "HOST_TESTE", "");
    // The loop above leaves the environment at 7. It has to return to 0 for the error to name
    // "HOST_PRODUCAO", since both hosts are empty at this point.
    TConfigIni::GravaInteger("TAVLIO", "AMBIENTE", 0);
    EXPECT_EQ(erro([] { TIntegracaoTavlio().doAlteraStatusLoja(TStatusLoja::stAberto); }),
              "[ENVIAR REQUEST 4D] O endereço do servidor da Tavlio não está configurado: informe a chave "
              "\"HOST_PRODUCAO\" da seção \"TAVLIO\" do Config.ini.");
}

TEST_F(Tavlio, TheToggleReturnsTheStateThePlatformReports) {
    TIntegracaoTavlio t;
    t.doSetEventoLog(Sink());
    // The store starts open so that the first toggle closes it. From a closed store the same call
    // would open it and the expectations below would swap.
    defineLoja(true);
    // False here means that the store is now closed, not that the call failed. The log line and
    // the simulator's state tell the two apart.
    EXPECT_FALSE(t.doAlteraStatusLoja(TStatusLoja::stFechado));
    EXPECT_FALSE(lojaAberta());
    EXPECT_TRUE(t.doAlteraStatusLoja(TStatusLoja::stFechado));  // the argument is not sent: it toggles
    EXPECT_TRUE(lojaAberta());
    // A toggle that works logs two texts, first the one for the HTTP status and then the resulting
    // state.
    EXPECT_EQ(log, (QStringList{"[200] Requisição enviada com sucesso", "ESTABELECIMENTO -> FECHADO",
                                "[200] Requisição enviada com sucesso", "ESTABELECIMENTO -> ABERTO"}));
    const RecordedRequest r = sim.Requisicoes().first();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.Path(), "/api/restaurantes/aberto-fechado");
    EXPECT_EQ(r.Header("Content-Type"), "application/json");
    // The body carries the hash and nothing else. With no field for the wanted state, the argument
    // cannot influence the result.
    EXPECT_EQ(r.body, "{\"hash_restaurante\":\"" + kHashTavlio.toUtf8() + "\"}");

    // The log shows the body with the hash hidden, and the store's own password and token hidden.
    const QStringList linhas = Blocos("TAVLIO").first().split("\r\n");
    // A log block is split into lines and read by position: 1 is the URL, 3 the body sent and 4
    // the answer. value() yields an empty text when a line is missing, so a short block fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(linhas.value(3), "Enviado: {\"hash_restaurante\":\"*****\"}");
    EXPECT_TRUE(linhas.value(4).contains("\"token\":\"*****\"")) << linhas.value(4).toStdString();
    EXPECT_TRUE(linhas.value(4).contains("\"nome\":\"Pizzaria Bella Napoli\""));

    // A refused toggle answers false, like a closed store.
    log.clear();
    // The fault is used up by the next call. The one after it already gets 412, which comes from
    // the changed key.
    sim.Falha(TFalhaSimulada::Erro500, "/api/restaurantes/aberto-fechado");
    EXPECT_FALSE(t.doAlteraStatusLoja(TStatusLoja::stAberto));
    sim.ComEstado([](TEstadoSimulado& e) { e.Lojas["TAVLIO"].Chave = "outro-hash"; });
    EXPECT_FALSE(t.doAlteraStatusLoja(TStatusLoja::stAberto));
    // Refused calls log only their status text, with no "ESTABELECIMENTO" line, because no new
    // state was reported.
    EXPECT_EQ(log, (QStringList{"[500] Erro interno no Servidor",
                                "[412] Requisição não Atende aos Parâmetros ou não Autorizada"}));
    // The store is still open from the second toggle, so neither refused call changed it.
    EXPECT_TRUE(lojaAberta());

    // A 200 whose body is not the platform's document is an error, not a state.
    sim.ComEstado([](TEstadoSimulado& e) { e.Lojas["TAVLIO"].Chave = kHashTavlio; });
    // With the key valid again, the broken body is the only thing wrong, and the exception can be
    // put down to parsing alone.
    sim.Falha(TFalhaSimulada::CorpoQuebrado, "/api/restaurantes/aberto-fechado");
    EXPECT_EQ(erro([&] { t.doAlteraStatusLoja(TStatusLoja::stAberto); }),
              "Resposta inválida da Tavlio: JSON inválido: não foi possível fazer o parse.");
}

TEST_F(Tavlio, TheOnlineCheckSearchesTheHashWithoutUnderscores) {
    TIntegracaoTavlio t;
    t.doSetEventoLog(Sink());
    defineLoja(true);
    // Here the hash is passed in by the caller, and the result follows the state the simulator
    // holds at that moment: true while open, false after it is closed.
    EXPECT_TRUE(t.doLojaOnlinePlataforma(kHashTavlio));
    defineLoja(false);
    EXPECT_FALSE(t.doLojaOnlinePlataforma(kHashTavlio));
    // The two texts are equal although the answers differ, so the log does not tell whether the
    // store was open.
    EXPECT_EQ(log, (QStringList{"[206] Status da loja consultado com sucesso", "[206] Status da loja consultado com sucesso"}));

    const RecordedRequest r = sim.Requisicoes().first();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.target, "/api/buscas/index?codigo=" + hashSemSublinhado());
    // The request carries the real code, but the logged URL has it replaced by the mask.
    EXPECT_EQ(Blocos("TAVLIO").first().split("\r\n").value(1), "URL: " + t.BaseUrl() + "/buscas/index?codigo=*****");
    // The establishment's password and token never reach the log.
    const QString recebido = Blocos("TAVLIO").first().split("\r\n").value(4);
    EXPECT_TRUE(recebido.contains("\"senha\":\"*****\"")) << recebido.toStdString();
    EXPECT_TRUE(recebido.contains("\"token\":\"*****\""));

    // Another status is false; a 206 without an establishment is an error.
    defineLoja(true);
    // The queued answer describes an open store under status 200. The false result therefore comes
    // from the status, not from the "aberto" field.
    sim.Servidor().Enqueue(RespostaJson(200, R"({"code":200,"result":[{"aberto":1}]})"));
    EXPECT_FALSE(t.doLojaOnlinePlataforma(kHashTavlio));
    EXPECT_EQ(erro([&] { t.doLojaOnlinePlataforma("hash-que-nao-existe"); }),
              "Nenhum estabelecimento encontrado na Tavlio para a chave informada.");
    // The hyphens arrive unchanged, which shows that only underscores are taken out of the search
    // text.
    EXPECT_EQ(sim.Requisicoes().last().target, "/api/buscas/index?codigo=hash-que-nao-existe");
}

TEST_F(Tavlio, TheAddressLookupAndTheReportSendTheHashAsItIs) {
    TIntegracaoTavlio t;
    t.doSetEventoLog(Sink());
    EXPECT_EQ(t.doRetornaUrlEstabelecimento(kHashTavlio), "https://pedir.tavlio.example/bella-napoli");
    // Percent-encoding leaves an underscore as it is, so this target differs from the online
    // check's by keeping it.
    EXPECT_EQ(sim.Requisicoes().last().target, "/api/buscas/index?codigo=" + hashNaConsulta());
    // a hash of no establishment: no address
    EXPECT_EQ(t.doRetornaUrlEstabelecimento("hash-que-nao-existe"), "");

    log.clear();
    // This one takes no hash argument and searches with the configured one. The result is seen
    // only through the log event.
    t.doCaptudaDadosEstabelecimento();
    EXPECT_EQ(sim.Requisicoes().last().target, "/api/buscas/index?codigo=" + hashNaConsulta());
    // The report follows the status text and is framed by an empty entry on each side. Neither the
    // password nor the token appears in it.
    EXPECT_EQ(log, (QStringList{"[206] Status da loja consultado com sucesso", "", "STATUS LOJA...: ONLINE",
                                "ID COMPANY....: 321", "SLUG..........: bella-napoli",
                                "URL...........: https://pedir.tavlio.example/bella-napoli",
                                "NAME..........: Pizzaria Bella Napoli", "TEMPO ENTREGA.: 00:40",
                                "TEMPO RETIRADA: 00:20", "ENDEREÇO.......: Rua das Palmeiras, 120 - Florianópolis - SC",
                                ""}));
    for (const QString& b : Blocos("TAVLIO")) EXPECT_TRUE(b.contains("codigo=*****")) << b.toStdString();

    // Any other status: no address, no report.
    sim.Falha(TFalhaSimulada::Indisponivel503, "/api/buscas", 2);
    log.clear();
    // The fault was armed for two requests, one for this lookup and one for the report after it.
    // Both log the status text and give up without throwing.
    EXPECT_EQ(t.doRetornaUrlEstabelecimento(kHashTavlio), "");
    t.doCaptudaDadosEstabelecimento();
    EXPECT_EQ(log, (QStringList{"[503] Servidor Tavlio Instável ou Indisponível",
                                "[503] Servidor Tavlio Instável ou Indisponível"}));
}

TEST_F(Tavlio, TheWaitingTimesGoAsGiven) {
    TIntegracaoTavlio t;
    // The pickup time is the first argument and the delivery time the second, but the body lists
    // delivery first. "00:15" must end up in tempo_retirada and "00:45" in tempo_entrega; swapping
    // them would still be valid JSON.
    EXPECT_TRUE(t.doAlterarTempoMedioPedido("00:15", "00:45"));
    EXPECT_EQ(sim.Requisicoes().last().body,
              "{\"hash_restaurante\":\"" + kHashTavlio.toUtf8() + "\",\"tempo_entrega\":\"00:45\",\"tempo_retirada\":\"00:15\"}");
    // Checks that the simulator took the time in, which the true result alone would not show.
    EXPECT_EQ(sim.ComEstado([](TEstadoSimulado& e) { return e.Lojas["TAVLIO"].TempoEntrega; }), "00:45");
    sim.Falha(TFalhaSimulada::Erro500, "/api/restaurantes/altera-tempo-espera");
    EXPECT_FALSE(t.doAlterarTempoMedioPedido("00:15", "00:45"));
    // The failed request is logged too. Its times stay readable and only the hash is masked.
    EXPECT_EQ(Blocos("TAVLIO").last().split("\r\n").value(3),
              "Enviado: {\"hash_restaurante\":\"*****\",\"tempo_entrega\":\"00:45\",\"tempo_retirada\":\"00:15\"}");

    // An empty hash is still sent, as an empty text.
    TSegredos::Grava("TAVLIO", "PASSWORD_RESTAURANTE", "");
    // A new connector is built after the hash is emptied, so it works with the empty value. The
    // call is refused, not skipped.
    EXPECT_FALSE(TIntegracaoTavlio().doAlterarTempoMedioPedido("00:15", "00:45"));
    EXPECT_TRUE(sim.Requisicoes().last().body.startsWith("{\"hash_restaurante\":\"\","));
}

TEST_F(Tavlio, StatusTextsOfTavlio) {
    TTavlioAberto t;
    // Some texts depend on the address as well as the status: 200 and 404 have their own text for
    // "/polling", and 202 is silent for "/api/pedidos/devolve-abertos". "/Polling" gets the
    // general 404 text, so the match is case-sensitive. A status without a text, such as 418,
    // gives an empty one.
    const std::tuple<int, const char*, const char*> cases[] = {
        {200, "/api/x", "[200] Requisição enviada com sucesso"},
        {200, "/polling", "[200] Solicitação de eventos enviada com sucesso"},
        {202, "/api/pedidos/devolve-abertos", ""},
        {202, "/api/pedidos/x", "[202] Informação recebida e inserida com sucesso"},
        {204, "/x", ""},
        {206, "/x", "[206] Status da loja consultado com sucesso"},
        {404, "/polling", "[404] Não existe(m) Delivery(s) pendente(s)"},
        {404, "/Polling", "[404] Pedido não encontrado"},
        {412, "/x", "[412] Requisição não Atende aos Parâmetros ou não Autorizada"},
        {503, "/x", "[503] Servidor Tavlio Instável ou Indisponível"},
        {418, "/x", ""},
    };
    for (const auto& [status, url, texto] : cases)
        EXPECT_EQ(t.TextoStatusHTTP(status, QString::fromUtf8(url)), QString::fromUtf8(texto)) << status << url;
}

TEST_F(Tavlio, AnOlderPlainHashIsReadAndStoredEnciphered) {
    // The plain hash goes straight into the ini file, past TSegredos, to set up the state that the
    // connector has to convert.
    TConfigIni::GravaString("TAVLIO", "PASSWORD_RESTAURANTE", kHashTavlio);
    // Building the connector is enough to read the hash and write it back enciphered; no request
    // is made.
    TTavlioAberto t;
    EXPECT_EQ(t.FHashRestaurante, kHashTavlio);
    EXPECT_TRUE(TSegredos::IsCifrado(TConfigIni::LeString("TAVLIO", "PASSWORD_RESTAURANTE", "")));
    QFile ini(Pasta() + "/Config.ini");
    // This has to be an ASSERT: from a file that failed to open, readAll() would return nothing
    // and the check below would pass without proving anything.
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains(kHashTavlio.toUtf8()));
}

TEST_F(Tavlio, WhatTavlioDoesNotCarryOutSendsNothing) {
    TIntegracaoTavlio t;
    QStringList textos;
    // Each attempt adds its message to the list. A method that did not throw would add an empty
    // text and break the comparison, which also depends on the order of the calls.
    const auto tenta = [&](const std::function<void()>& acao) { textos << erro(acao); };
    tenta([&] { t.doGeraToken(); });
    tenta([&] { t.doTokenExpired(); });
    tenta([&] { t.doCapturaPollingPedidosR4D(); });
    tenta([&] { t.doParseJSONPollingPedidos("{}"); });
    tenta([&] { t.doProcessaDeliverysPollingPedidos(); });
    tenta([&] { t.doCapturaDetalhesDelivery("1"); });
    tenta([&] { t.doRemovePausaProgramada("1"); });
    tenta([&] { t.doSetEmpresa(1); });
    tenta([&] { t.doCancelaDeliveryR4D("1", "motivo"); });
    EXPECT_EQ(textos, (QStringList{"[MÉTODO GERAR TOKEN NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]",
                                   "[MÉTODO DOTOKEN EXPIRADO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]",
                                   "[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]",
                                   "[MÉTODO PARSE JSON POOLING NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]",
                                   "[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]",
                                   "[MÉTODO CAPTURA DETALHES DO DELIVERY NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]",
                                   "[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]",
                                   "[MÉTODO SET EMPRESA NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]",
                                   "[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]"}));
    // The refusals happen before anything is sent, so the simulator has seen no request at all.
    EXPECT_TRUE(sim.Requisicoes().isEmpty());
}

TEST_F(Tavlio, TheOrderDocumentDiagnosticHasThreeOutcomes) {
    TIntegracaoTavlio t;
    t.doSetEventoLog(Sink());
    t.doValidaJson("[1,2]");
    t.doValidaJson("não é json");
    // A bare number counts as an invalid structure, just like text that is not JSON. Only the
    // array root gets a message of its own.
    t.doValidaJson("42");
    EXPECT_EQ(log, (QStringList{"JSON possui estrutura de Array na raiz", "Estrutura do JSON inválida",
                                "Estrutura do JSON inválida"}));
    log.clear();
    t.doValidaJson(R"({"code":200,"message":{},"paging":[],"status":200,
                       "result":[{"cliente":{"nome":"ANA"},"itens":[{"descricao":"PIZZA","subitens":[{}]}]}]})");
    // The whole diagnosis arrives as one log entry of several lines. The assertion also protects
    // the first() below from an empty list.
    ASSERT_EQ(log.size(), 1);
    const QStringList linhas = log.first().split("\r\n", Qt::SkipEmptyParts);
    EXPECT_TRUE(linhas.contains("Chave ausente: Tavlio.Result[0].Cliente_Id"));
    EXPECT_TRUE(linhas.contains("Chave ausente: Tavlio.Result[0].Cliente.Bairro"));
    // The path names every level with its index. The only subitem is an empty object, so its
    // Id_Produto_Externo is reported missing.
    EXPECT_TRUE(linhas.contains("Chave ausente: Tavlio.Result[0].Itens[0].Subitens[0].Id_Produto_Externo"));
    // Keys that are present must not be listed, and "code" in the document satisfies "Code" in the
    // diagnostic's spelling.
    EXPECT_FALSE(linhas.contains("Chave ausente: Tavlio.Code"));
    EXPECT_FALSE(linhas.contains("Chave ausente: Tavlio.Result[0].Itens[0].Descricao"));
    EXPECT_TRUE(sim.Requisicoes().isEmpty());
}
