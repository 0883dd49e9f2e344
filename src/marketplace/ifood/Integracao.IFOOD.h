#pragma once
// The iFood connector: the store linked as an iFood distributed application. OAuth 2 tokens
// (authorization-code grant once, from the code the merchant copied from the partner portal,
// then refresh grants), the merchant status and interruptions ("pauses").
//
// Settings of section "IFOOD": the client id and secret, the authorization code and its
// verifier, the tokens (all kept by TSegredos, enciphered), "ID_LOJA_DISTRIBUIDO",
// "EXPIRED_TOKEN_DISTRIBUIDO" (lifetime in seconds) and "ULTIMO_TOKEN_DISTRIBUIDO" (when the
// last token came, "dd/mm/yyyy hh:mm:ss"); "HOST_PRODUCAO" names the API host (iFood's
// published merchant-API host by default). A token counts as expired after the whole minutes of
// its lifetime less 30; a lifetime under 1860 s renews before every request, and a 401 to an
// authorised request marks it expired so the next request renews first.
#include "core/Conexao.Interfaces.h"
#include "marketplace/Integracao.Campos.h"
#include "marketplace/uIntegracaoBase.h"

#include <QDateTime>
#include <QList>
#include <QPair>

#include <functional>
#include <optional>

namespace zunfo {
class TDataSet;
}

namespace zunfo::Integracao {
class TIntegracaoCRUD;
}

namespace zunfo::Beans::Pedido::Ifood::Distribuido {
struct TItemsDTO;
struct TOptionsDTO;
}  // namespace zunfo::Beans::Pedido::Ifood::Distribuido

namespace zunfo::Integracao::IFOOD {

// An answer of a request made outside the request frame (tokens, the wizard's requests).
struct TRespostaIfood {
    int Status = -1;
    QString Conteudo;
};

// A token answer: the pair and its lifetime ("expiresIn", 0 when it is not a whole number).
struct TTokenIfood {
    QString AccessToken;
    QString RefreshToken;
    int ExpiresIn = 0;
};

class TIntegracaoIFOOD : public TIntegracaoBase {
public:
    // Reads the credentials and the time of the last token; an error in either is raised.
    TIntegracaoIFOOD();
    // Only the API address, for requests made outside the frame (the credential wizard).
    struct TSoEndereco {};
    explicit TIntegracaoIFOOD(TSoEndereco);
    static Interfaces::iIntegracaoPtr New();

    iIntegracao& doLeCredenciaisAcesso() override;
    iIntegracao& doGeraToken() override;
    iIntegracao& doAtualizaToken() override;
    bool doTokenExpired() override;
    iIntegracao& doParseJSONToken(const QString& AJSON) override;
    iIntegracao& doToken() override;
    iIntegracao& doLeDataHoraUltimoToken() override;
    int doEnviaRequestR4D(const QString& AURL, TRESTRequestMethod AMetodo, const QStringList& AParametro,
                          const QString& ABody, QString& AResposta) override;

    bool doLojaOnlinePlataforma(const QString& aHash) override;
    iIntegracao& doCaptudaDadosEstabelecimento() override;
    int doAdicionaPausaProgramada(const QString& aDescricao, const QDateTime& aDataInicial,
                                  const QDateTime& aDataFinal) override;
    int doRemovePausaProgramada(const QString& aIdPausa) override;

    // ---- the event feed and the monitoring cycle ----
    // One cycle: consumer cancellations, ready and dispatched orders, the poll, the new orders,
    // the acknowledgment, accepted and refused orders. Each step's failure goes to the log sink
    // and the next steps still run; without an open shift nothing runs.
    iIntegracao& doIniciaMonitoramento() override;
    int doCapturaPollingPedidosR4D() override;
    // The events of a poll, one id once and in the order they happened; new ones recorded.
    iIntegracao& doParseJSONPollingPedidos(const QString& AJSON) override;
    QString doMontaJSONPollingPedidos() override;
    iIntegracao& doConfirmaPedidoPolling() override;
    iIntegracao& doProcessaDeliverysPollingPedidos() override;
    iIntegracao& doProcessaDelivery() override;
    iIntegracao& doProcessaLoopAceiteOuRejeicaoIntegracao() override;
    iIntegracao& doProcessaLoopDeliveryPronto() override;
    iIntegracao& doProcessaLoopCancelamentoConsumidor();
    int doConfirmaDeliveryLojaR4D(const QString& AReferencia) override;
    int doMarcaDeliverySaiuEntregaR4D(const QString& AReferencia) override;
    int doMarcaDeliveryProntoR4D(const QString& AReferencia) override;
    int doCancelaDeliveryR4D(const QString& AReferencia, const QString& AMotivo, const QString& ACodigoRecusa);
    int doAceitaCancelamentoR4D(const QString& AReferencia);
    int doRecusaCancelamentoR4D(const QString& AReferencia);
    // The reason iFood gets: the operator's text (trimmed, without accents) when it names
    // "IFOOD ", else "CANCELADO PELA LOJA".
    static QString MotivoCancelamento(const QString& aMotivo);
    const Campos::TObjectList<Campos::TEvento>& ListaEventos() const { return FListaEventos; }

    // ---- the order document ----
    // Builds a new order (and its customer) from the document and keeps it in Pedido(); the
    // order built so far stays there after a failure, raised as "[PARSE JSON IFOOD PEDIDO] ".
    iIntegracao& doParseJSONPedido(const QString& AJSON) override;
    Campos::TPedido* Pedido() const { return FPedido.get(); }
    // Same shortest decimal text (15 significant digits).
    static bool IsEqualDouble(double aValor1, double aValor2);

    using TItemsDTO = Beans::Pedido::Ifood::Distribuido::TItemsDTO;
    using TOptionsDTO = Beans::Pedido::Ifood::Distribuido::TOptionsDTO;
    bool IsItemValido(const TItemsDTO& aJsonProduto);
    bool IsItensSubGrupoValido(const std::vector<TOptionsDTO>& aJsonSub);
    bool IsTemplatePossuiProduto(const std::vector<TOptionsDTO>& aJsonSub);
    bool IsPossuiItemFracionado(const std::vector<TOptionsDTO>& aGrupo);
    int doQtdeProdutos(const std::vector<TOptionsDTO>& aGrupo);
    double doSomaOpcionais(const std::vector<TOptionsDTO>& aGrupo);
    double doSomaProdutos(const std::vector<TOptionsDTO>& aGrupo);

    // "https://" + host + "/authentication/v1.0", "/merchant/v1.0" and "/order/v1.0".
    QString BaseAutenticacao() const { return m_host + QStringLiteral("/authentication/v1.0"); }
    QString BaseMerchant() const { return m_host + QStringLiteral("/merchant/v1.0"); }
    QString BaseOrder() const { return m_host + QStringLiteral("/order/v1.0"); }
    // The merchant base + "/merchants/{id}" + aResto, the id percent-encoded.
    QString UrlMerchant(const QString& aMerchantId, const QString& aResto = QString()) const;

    // ---- requests outside the frame (no request block of their own) ----
    // A form POST ("application/x-www-form-urlencoded") with the fields in order; "Accept:
    // application/json" when asked; aTimeoutMs 0 keeps the client's default. Transport
    // failures raise EIntegracao with the user's text.
    TRespostaIfood doPostFormulario(const QString& aUrl, const QList<QPair<QString, QString>>& aCampos, bool aAccept,
                                    int aTimeoutMs) const;
    // A GET with "Authorization: Bearer" and "Accept: application/json".
    TRespostaIfood doGetAutorizado(const QString& aUrl, const QString& aToken, int aTimeoutMs) const;
    // The authorization-code grant with the five form fields, in their order.
    TRespostaIfood doPostTokenAutorizacao(const QString& aClientId, const QString& aClientSecret,
                                          const QString& aCodigoAutorizacao, const QString& aVerificador,
                                          int aTimeoutMs) const;

    // Reads a token answer; raises for a text that is not a JSON object or lacks a token.
    static TTokenIfood LeToken(const QString& aJson);
    // Stores a token pair in section "IFOOD" (the tokens enciphered) with now as the time of the
    // last token; now is returned.
    static QDateTime GravaToken(const TTokenIfood& aToken);
    // The pause's time as iFood takes it: UTC, ISO 8601 with milliseconds and "Z".
    static QString DataHoraUtc(const QDateTime& aDataHora);
    // The state of the first entry of a status answer; a reply without entries raises.
    static QString EstadoLoja(const QString& aJson);

    // The fields, for the wizard and for tests.
    const QString& MerchantId() const { return FMerchantId; }
    int ExpiredMinutos() const { return FExpiredMinutos; }
    const QDateTime& TimeRequisicao() const { return FTimeRequisicao; }

    static constexpr int TimeoutPadrao = 15000;

protected:
    void doPreparaToken() override;
    QString TokenAutorizacao() const override { return FToken; }
    QList<QPair<QByteArray, QByteArray>> CabecalhosExtras(const QString& aUrl) const override;
    const TClasseJson* ClasseValidacaoJson() const override;
    QString PrefixoValidacaoJson() const override { return QStringLiteral("Ifood."); }

    QString FToken;
    QString FRefreshToken;
    QString FClientId;
    QString FClientSecret;
    QString FMerchantId;
    QString FCodigoAutorizacao;
    QString FHashVerificacao;
    int FExpired = 0;
    int FExpiredMinutos = 0;
    QDateTime FTimeRequisicao;
    std::unique_ptr<Campos::TPedido> FPedido;
    Campos::TCliente* FCliente = nullptr;  // borrowed from FPedido while it is parsed

private:
    QString UrlToken() const { return BaseAutenticacao() + QStringLiteral("/oauth/token"); }
    // The GET of the merchant status: the first entry's state when the answer is 200 with
    // content, none otherwise.
    std::optional<QString> doConsultaStatusLoja(const QString& aMerchantId);
    static int Timeout();

    void doLeItens(const std::vector<TItemsDTO>& aItens);
    void doAddProdutoSimples(int aIndice, const TItemsDTO& aJsonProduto);
    void doCriaProdutoPrincipal(int aIndice, const TItemsDTO& aJsonProduto, Campos::TItensPedido& aItemPedido);
    void doCriaProdutoSubItem(int aIndice, const TOptionsDTO& aJsonSub, const TItemsDTO& aJsonProdutoPai,
                              const QString& aTamanho, Campos::TItensPedido& aItemPedido);
    void doCriaOpcional(int aIndice, const TOptionsDTO& aJsonGrupo, Campos::TItensPedido& aItemOpcional);
    void doCriaSubItemPacote(int aIndice, const QString& aTipo, const TOptionsDTO& aJsonGrupo,
                             Campos::TItensPacote& aItemPacote);
    void doCriaItemPacotePadrao(int aIndice, const QString& aCodigo, const QString& aDescricao,
                                Campos::TItensPacote& aItemPacote);

    Campos::TObjectList<Campos::TEvento> FListaEventos;

    // The report passes through the journal, and the call of each report.
    void doRelata(const QList<TPassoResposta>& aPassos);
    int doEnviaRelato(const QString& aAcao, const TLinhaResposta& aLinha);
    // Whether the order on iFood shows the action taken (a report whose answer was lost).
    bool doEstadoPedidoMostra(const QString& aReferencia, const QString& aAcao);
    int doAcaoPedido(const QString& aReferencia, const QString& aAcao, const QString& aCorpo = QString());
    QString UrlPedido(const QString& aReferencia, const QString& aResto = QString()) const;

    TIntegracaoCRUD* m_crud = nullptr;  // the order's writer while it is parsed

    QString m_host;
};

}  // namespace zunfo::Integracao::IFOOD
