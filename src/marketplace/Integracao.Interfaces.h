#pragma once
// iIntegracao: the one contract through which every food-delivery platform is reached. A
// connector is a short-lived object (shared_ptr) made for one action; operations that return
// the connector chain. An operation a platform does not carry out raises at once, before any
// request; see TIntegracaoBase for the table of which platform carries out what.
//
// Live callers of this program get connectors from TRegistroIntegracoes, never by class.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zunfo::Integracao::Interfaces {

// Requested store state.
enum class TStatusLoja { stAberto, stFechado };
// Requested product state.
enum class TStatusProduto { stAtivo, stInativo };
// The log sink a caller may attach: every connector message goes to it.
using TEvLog = std::function<void(const QString& AValue)>;
// HTTP method of the request frame; any other value is sent as GET.
enum class TRESTRequestMethod { rmPOST, rmPUT, rmGET, rmDELETE, rmPATCH };

// The 40 operations, numbered by their slot in the contract.
enum class TOperacaoIntegracao {
    doLeCredenciaisAcesso = 3,
    doGeraToken,
    doAtualizaToken,
    doTokenExpired,
    doParseJSONToken,
    doToken,
    doLeDataHoraUltimoToken,
    doIniciaMonitoramento,
    doCapturaPollingPedidosR4D,           // slot 11: parses the answer
    doCapturaPollingPedidosR4DResposta,   // slot 12: hands the raw answer back
    doParseJSONPollingPedidos,
    doMontaJSONPollingPedidos,
    doProcessaDeliverysPollingPedidos,
    doConfirmaPedidoPolling,
    doCapturaDetalhesDelivery,
    doParseJSONPedido,
    doProcessaDelivery,
    doProcessaLoopAceiteOuRejeicaoIntegracao,
    doProcessaLoopDeliveryPronto,
    doConfirmaDeliveryLojaR4D,
    doConfirmaDeliveryIntegracaoR4D,
    doRejeitaDeliveryR4D,
    doMarcaDeliverySaiuEntregaR4D,
    doMarcaDeliveryEntregueR4D,
    doMarcaDeliveryProntoR4D,
    doCaptudaDadosEstabelecimento,
    doAlteraStatusLoja,
    doAlterarTempoMedioPedido,
    doLojaOnlinePlataforma,
    doAdicionaPausaProgramada,
    doRemovePausaProgramada,
    doAlteraStatusProduto,
    doCapturaProdutosPausados,
    doEnviaRequestR4D,
    doTrataHTTPCode,
    doSetEventoLog,
    doEnviaLog,
    doValidaJson,
    doSetEmpresa,
    doAtualizaDadosPedido,
};
inline constexpr int PrimeiroSlot = 3;
inline constexpr int UltimoSlot = 42;
inline constexpr int QuantidadeOperacoes = UltimoSlot - PrimeiroSlot + 1;
// The operation's name as the contract gives it.
QString NomeOperacao(TOperacaoIntegracao aOperacao);

class iIntegracao {
public:
    virtual ~iIntegracao() = default;

    virtual iIntegracao& doLeCredenciaisAcesso() = 0;
    virtual iIntegracao& doGeraToken() = 0;
    virtual iIntegracao& doAtualizaToken() = 0;
    virtual bool doTokenExpired() = 0;
    virtual iIntegracao& doParseJSONToken(const QString& AJSON) = 0;
    virtual iIntegracao& doToken() = 0;
    virtual iIntegracao& doLeDataHoraUltimoToken() = 0;
    virtual iIntegracao& doIniciaMonitoramento() = 0;
    virtual int doCapturaPollingPedidosR4D() = 0;
    virtual int doCapturaPollingPedidosR4D(QString& aResponse) = 0;
    virtual iIntegracao& doParseJSONPollingPedidos(const QString& AJSON) = 0;
    virtual QString doMontaJSONPollingPedidos() = 0;
    virtual iIntegracao& doProcessaDeliverysPollingPedidos() = 0;
    virtual iIntegracao& doConfirmaPedidoPolling() = 0;
    virtual iIntegracao& doCapturaDetalhesDelivery(const QString& AReferencia) = 0;
    virtual iIntegracao& doParseJSONPedido(const QString& AJSON) = 0;
    virtual iIntegracao& doProcessaDelivery() = 0;
    virtual iIntegracao& doProcessaLoopAceiteOuRejeicaoIntegracao() = 0;
    virtual iIntegracao& doProcessaLoopDeliveryPronto() = 0;
    virtual int doConfirmaDeliveryLojaR4D(const QString& AReferencia) = 0;
    virtual int doConfirmaDeliveryIntegracaoR4D(const QString& AReferencia) = 0;
    virtual int doRejeitaDeliveryR4D(const QString& AReferencia, const QString& AMotivo) = 0;
    virtual int doMarcaDeliverySaiuEntregaR4D(const QString& AReferencia) = 0;
    virtual int doMarcaDeliveryEntregueR4D(const QString& AReferencia) = 0;
    virtual int doMarcaDeliveryProntoR4D(const QString& AReferencia) = 0;
    virtual iIntegracao& doCaptudaDadosEstabelecimento() = 0;
    virtual bool doAlteraStatusLoja(TStatusLoja AStatus) = 0;
    virtual bool doAlterarTempoMedioPedido(const QString& aTempoRetirada, const QString& aTempoEntrega) = 0;
    virtual bool doLojaOnlinePlataforma(const QString& aHash) = 0;
    virtual int doAdicionaPausaProgramada(const QString& aDescricao, const QDateTime& aDataInicial,
                                          const QDateTime& aDataFinal) = 0;
    virtual int doRemovePausaProgramada(const QString& aIdPausa) = 0;
    virtual iIntegracao& doAlteraStatusProduto(TStatusProduto AStatus, const QString& AExternalCode) = 0;
    virtual iIntegracao& doCapturaProdutosPausados() = 0;
    // The request frame: returns the HTTP status (an error status is an answer, not an error)
    // and hands back the answer body. AParametro holds "name=value" entries.
    virtual int doEnviaRequestR4D(const QString& AURL, TRESTRequestMethod AMetodo, const QStringList& AParametro,
                                  const QString& ABody, QString& AResposta) = 0;
    virtual iIntegracao& doTrataHTTPCode(int aStatusCode, const QString& aUrl) = 0;
    virtual iIntegracao& doSetEventoLog(TEvLog AEvento) = 0;
    virtual iIntegracao& doEnviaLog(const QString& AValue) = 0;
    virtual iIntegracao& doValidaJson(const QString& aJson) = 0;
    virtual iIntegracao& doSetEmpresa(int aEmpresa) = 0;
    virtual bool doAtualizaDadosPedido() = 0;

    // Beyond the contract: the seconds the platform asked to wait ("Retry-After" of a 429 or
    // 503 answer to the last request), 0 when it asked for none.
    virtual int RetryAfterSegundos() const = 0;
};

using iIntegracaoPtr = std::shared_ptr<iIntegracao>;

}  // namespace zunfo::Integracao::Interfaces
