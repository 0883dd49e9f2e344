/*
 * Holds the marketplace connectors to the support table, which says for each platform and
 * operation whether it is carried out, refused or silently ignored. A bare connector built on the
 * common base is put through every listed call, and what it throws is compared with the table and
 * its texts. Further tests pin the exact wording of refusals, the rewriting of unknown errors, and
 * the registry that turns a platform name into a connector. Registry replacements last as long as
 * the object that made them, so their scope matters.
 */
#include "marketplace/uIntegracaoBase.h"
#include "marketplace/uIntegracaoPlataformas.h"
#include "marketplace/uIntegracaoRegistro.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace zunfo;
using zunfo::Integracao::Interfaces::iIntegracao;
using zunfo::Integracao::Interfaces::TOperacaoIntegracao;
using zunfo::Integracao::Interfaces::TStatusLoja;
using zunfo::Integracao::Interfaces::TStatusProduto;

namespace {

// A connector that carries out nothing of its own: every answer comes from the table.
class TSoTabela : public TIntegracaoBase {
public:
    using TIntegracaoBase::TIntegracaoBase;
};

using O = TOperacaoIntegracao;

// Every operation that the table may refuse, called with harmless arguments.
const std::map<O, std::function<void(iIntegracao&)>>& chamadas() {
    // Built on the first call and shared by the tests. An operation missing from this map is not
    // exercised by the loop over platforms, and looking it up with at() throws, so a new operation
    // needs its entry here. The two forms of doCapturaPollingPedidosR4D have separate keys because
    // the table can treat them differently.
    static const std::map<O, std::function<void(iIntegracao&)>> c = {
        {O::doLeCredenciaisAcesso, [](iIntegracao& i) { i.doLeCredenciaisAcesso(); }},
        {O::doGeraToken, [](iIntegracao& i) { i.doGeraToken(); }},
        {O::doAtualizaToken, [](iIntegracao& i) { i.doAtualizaToken(); }},
        {O::doTokenExpired, [](iIntegracao& i) { i.doTokenExpired(); }},
        {O::doParseJSONToken, [](iIntegracao& i) { i.doParseJSONToken("{}"); }},
        {O::doToken, [](iIntegracao& i) { i.doToken(); }},
        {O::doLeDataHoraUltimoToken, [](iIntegracao& i) { i.doLeDataHoraUltimoToken(); }},
        {O::doIniciaMonitoramento, [](iIntegracao& i) { i.doIniciaMonitoramento(); }},
        {O::doCapturaPollingPedidosR4D, [](iIntegracao& i) { i.doCapturaPollingPedidosR4D(); }},
        {O::doCapturaPollingPedidosR4DResposta, [](iIntegracao& i) { QString r; i.doCapturaPollingPedidosR4D(r); }},
        {O::doParseJSONPollingPedidos, [](iIntegracao& i) { i.doParseJSONPollingPedidos("{}"); }},
        {O::doMontaJSONPollingPedidos, [](iIntegracao& i) { i.doMontaJSONPollingPedidos(); }},
        {O::doProcessaDeliverysPollingPedidos, [](iIntegracao& i) { i.doProcessaDeliverysPollingPedidos(); }},
        {O::doConfirmaPedidoPolling, [](iIntegracao& i) { i.doConfirmaPedidoPolling(); }},
        {O::doCapturaDetalhesDelivery, [](iIntegracao& i) { i.doCapturaDetalhesDelivery("1"); }},
        {O::doParseJSONPedido, [](iIntegracao& i) { i.doParseJSONPedido("{}"); }},
        {O::doProcessaDelivery, [](iIntegracao& i) { i.doProcessaDelivery(); }},
        {O::doProcessaLoopAceiteOuRejeicaoIntegracao, [](iIntegracao& i) { i.doProcessaLoopAceiteOuRejeicaoIntegracao(); }},
        {O::doProcessaLoopDeliveryPronto, [](iIntegracao& i) { i.doProcessaLoopDeliveryPronto(); }},
        {O::doConfirmaDeliveryLojaR4D, [](iIntegracao& i) { i.doConfirmaDeliveryLojaR4D("1"); }},
        {O::doConfirmaDeliveryIntegracaoR4D, [](iIntegracao& i) { i.doConfirmaDeliveryIntegracaoR4D("1"); }},
        {O::doRejeitaDeliveryR4D, [](iIntegracao& i) { i.doRejeitaDeliveryR4D("1", "m"); }},
        {O::doMarcaDeliverySaiuEntregaR4D, [](iIntegracao& i) { i.doMarcaDeliverySaiuEntregaR4D("1"); }},
        {O::doMarcaDeliveryEntregueR4D, [](iIntegracao& i) { i.doMarcaDeliveryEntregueR4D("1"); }},
        {O::doMarcaDeliveryProntoR4D, [](iIntegracao& i) { i.doMarcaDeliveryProntoR4D("1"); }},
        {O::doCaptudaDadosEstabelecimento, [](iIntegracao& i) { i.doCaptudaDadosEstabelecimento(); }},
        {O::doAlteraStatusLoja, [](iIntegracao& i) { i.doAlteraStatusLoja(TStatusLoja::stFechado); }},
        {O::doAlterarTempoMedioPedido, [](iIntegracao& i) { i.doAlterarTempoMedioPedido("00:10", "00:40"); }},
        {O::doLojaOnlinePlataforma, [](iIntegracao& i) { i.doLojaOnlinePlataforma(""); }},
        {O::doAdicionaPausaProgramada,
         [](iIntegracao& i) { i.doAdicionaPausaProgramada("p", QDateTime::currentDateTime(), QDateTime::currentDateTime()); }},
        {O::doRemovePausaProgramada, [](iIntegracao& i) { i.doRemovePausaProgramada("1"); }},
        {O::doAlteraStatusProduto, [](iIntegracao& i) { i.doAlteraStatusProduto(TStatusProduto::stInativo, "P1"); }},
        {O::doCapturaProdutosPausados, [](iIntegracao& i) { i.doCapturaProdutosPausados(); }},
        {O::doSetEmpresa, [](iIntegracao& i) { i.doSetEmpresa(0); }},
        {O::doAtualizaDadosPedido, [](iIntegracao& i) { i.doAtualizaDadosPedido(); }},
    };
    return c;
}

// Runs one call and returns the text of what it threw, or an empty text if it returned normally.
// The flag is kept apart from the text so that an error with an empty message is not taken for a
// normal return. Exceptions of other types are not caught and fail the test.
QString textoDe(const std::function<void(iIntegracao&)>& chamada, iIntegracao& i, bool& levantou) {
    levantou = false;
    try {
        chamada(i);
    } catch (const EIntegracaoNaoImplementada& e) {
        levantou = true;
        return e.message();
    } catch (const EIntegracao& e) {
        levantou = true;
        return QStringLiteral("outro: ") + e.message();
    }
    return {};
}

}  // namespace

TEST(Contrato, EachPlatformRefusesWhatItDoesNotCarryOutAndReturnsFromWhatItIgnores) {
    int nao = 0, vazio = 0;
    for (TPlataformaIntegracao p : TPlataformas::Todas()) {
        const QString nome = TPlataformas::Dados(p).Nome;
        for (const auto& [op, chamada] : chamadas()) {
            // A new connector for each call keeps one operation from influencing the next.
            TSoTabela conector(p);
            bool levantou = false;
            const QString texto = textoDe(chamada, conector, levantou);
            const QString onde = nome + QLatin1Char(' ') + Integracao::Interfaces::NomeOperacao(op);
            switch (TPlataformas::Suporte(p, op)) {
            // A refusal must be of the specific exception type as well as carry the right text:
            // with the general type, the "outro: " prefix would break the comparison.
            case TSuporteOperacao::Nao:
                ++nao;
                EXPECT_TRUE(levantou) << onde.toStdString();
                EXPECT_EQ(texto, TPlataformas::TextoNaoImplementado(p, op)) << onde.toStdString();
                break;
            // An ignored operation has to return quietly, because callers may invoke it on any
            // platform as part of the normal flow.
            case TSuporteOperacao::Vazio:
                ++vazio;
                EXPECT_FALSE(levantou) << onde.toStdString() << ": " << texto.toStdString();
                break;
            // The bare connector lacks the work itself, so an operation the table marks as
            // supported must end in the general error, recognised here by its prefix, and not in a
            // refusal.
            case TSuporteOperacao::Sim:
                // Not built into this stand-in: says so plainly, never pretends.
                EXPECT_TRUE(texto.startsWith("outro: A operação ")) << onde.toStdString();
                EXPECT_TRUE(texto.contains("ainda não está disponível")) << onde.toStdString();
                break;
            }
        }
    }
    // Shows that the refusal branch was really reached; its checks would otherwise pass by never
    // running.
    EXPECT_GT(nao, 0);
    // The exact total is over all platforms, so marking one more operation as ignored fails here
    // until the change is made on purpose.
    EXPECT_EQ(vazio, 2);  // iFood's receipt acknowledgment and delivered mark
}

TEST(Contrato, TheTextsNameThePlatformOrTheOperation) {
    using P = TPlataformaIntegracao;
    // The wording is compared letter by letter, because it is not uniform: iFood has "PARA
    // INTEGRAÇÃO COM IFOOD" for one operation and "PARA IFOOD" for another, and Tavlio appears in
    // capitals except in the token update. Building these texts from one common pattern would
    // break some of the rows.
    const std::tuple<P, O, const char*> cases[] = {
        {P::piIfood, O::doSetEmpresa, "[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM IFOOD]"},
        {P::piIfood, O::doRejeitaDeliveryR4D, "[MÉTODO NÃO IMPLEMENTADO PARA IFOOD]"},
        {P::piAnotaAi, O::doGeraToken, "[MÉTODO NÃO IMPLEMENTADO PARA O ANOTA AI]"},
        {P::piDeliveryMuch, O::doAtualizaToken, "[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM DELIVERY MUCH]"},
        {P::piWabiz, O::doAlteraStatusLoja, "[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM WABIZ]"},
        {P::piTavlio, O::doGeraToken, "[MÉTODO GERAR TOKEN NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]"},
        {P::piTavlio, O::doAtualizaToken, "[MÉTODO ATUALIZA TOKEN NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM Tavlio]"},
        {P::piTavlio, O::doCapturaPollingPedidosR4D, "[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]"},
        {P::piTavlio, O::doConfirmaPedidoPolling,
         "[MÉTODO CONFIRMA POOLING DE PEDIDOS NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]"},
        {P::piTavlio, O::doAdicionaPausaProgramada, "[MÉTODO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]"},
        {P::piTavlio, O::doAtualizaDadosPedido,
         "[MÉTODO ATUALIZA DADOS DO PEDIDO NÃO IMPLEMENTADO PARA INTEGRAÇÃO COM TAVLIO]"},
    };
    for (const auto& [p, op, texto] : cases) {
        TSoTabela conector(p);
        bool levantou = false;
        // The flag is needed only to satisfy the helper: a call that did not throw would return an
        // empty text and fail the comparison.
        EXPECT_EQ(textoDe(chamadas().at(op), conector, levantou), QString::fromUtf8(texto));
    }
}

TEST(Contrato, TheUnknownErrorOfAPlatformIsShownPlainly) {
    // The phrase is found anywhere in the message and in either letter case, with or without text
    // around it, and the whole message is then replaced. The third row, with the same opening tag
    // but another cause, must come through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"[ENVIAR REQUEST 4D] Request failed WITH UNKNOWN ERROR", "Houve um erro, tente novamente !"},
        {"falhou with unknown error.", "Houve um erro, tente novamente !"},
        {"[ENVIAR REQUEST 4D] Tempo de espera esgotado", "[ENVIAR REQUEST 4D] Tempo de espera esgotado"},
    };
    for (const auto& [de, para] : cases) EXPECT_EQ(MensagemErroIntegracao(QString::fromUtf8(de)), QString::fromUtf8(para));
}

TEST(Registro, CallersGetConnectorsByNameAndTestsMayStandIn) {
    using P = TPlataformaIntegracao;
    // Establishes that every platform has a connector to begin with, so the unavailability seen in
    // the next loop can come only from the replacement.
    for (P p : TPlataformas::Todas()) EXPECT_TRUE(TRegistroIntegracoes::IsDisponivel(p));
    // An empty factory counts as no connector. Each replacement ends with its round of the loop,
    // so only one platform is unavailable at a time.
    for (P p : TPlataformas::Todas()) {
        // A platform without a connector in this build.
        TRegistroIntegracoes::TSubstituicao semConector(p, nullptr);
        EXPECT_FALSE(TRegistroIntegracoes::IsDisponivel(p));
        try {
            TRegistroIntegracoes::New(TPlataformas::Dados(p).Nome);
            // Reached only if New returned instead of throwing; without this line a missing
            // exception would pass unnoticed.
            ADD_FAILURE() << "sem conector";
        } catch (const EIntegracao& e) {
            // The lookup goes by Nome, but the message shows NomeExibicao, the name meant for
            // display.
            EXPECT_EQ(e.message(), QStringLiteral("A integração com %1 ainda não está disponível nesta versão do programa.")
                                       .arg(TPlataformas::Dados(p).NomeExibicao));
        }
    }
    try {
        TRegistroIntegracoes::New(" ubereats ");
        ADD_FAILURE() << "nome desconhecido";
    } catch (const EIntegracao& e) {
        // The name was passed with blanks around it and is quoted without them, so the message
        // carries the trimmed form.
        EXPECT_EQ(e.message(), "Plataforma de integração desconhecida: \"ubereats\".");
    }

    // The factories below hand out this one shared object, so an equal address proves that New
    // went through the replacement and did not build a connector.
    auto standIn = std::make_shared<TSoTabela>(P::piWabiz);
    {
        TRegistroIntegracoes::TSubstituicao s(P::piWabiz, [standIn] { return standIn; });
        // Lower case finds the same platform as the capitals used for Tavlio below.
        EXPECT_EQ(TRegistroIntegracoes::New("wabiz").get(), standIn.get());
        // Both replacements are active together. The same object, built for Wabiz, is returned
        // under Tavlio too: the registry hands over what the factory gives without comparing
        // platforms.
        TRegistroIntegracoes::TSubstituicao t(P::piTavlio, [standIn] { return standIn; });
        EXPECT_EQ(TRegistroIntegracoes::New("TAVLIO").get(), standIn.get());
    }
    // The stand-ins are gone: the program's own connectors are back.
    EXPECT_TRUE(TRegistroIntegracoes::IsDisponivel(P::piWabiz));
    EXPECT_NE(TRegistroIntegracoes::New("TAVLIO").get(), standIn.get());
}
