#pragma once
// The Delivery Much connector: the establishment's account reached with an OAuth password
// grant whose access token lists the account's stores, the store and order actions with the
// loops that answer the operator's state words, and the reading of Delivery Much orders
// (split-price pizzas included) into the order model.
//
// Settings of section "DELIVERYMUCH": "CLIENT_ID", "CLIENT_SECRET", "USER_RESTAURANTE",
// "PASSWORD_RESTAURANTE" and "TOKEN" (all kept by TSegredos, never in the clear),
// "EXPIRED_TOKEN" (seconds), "ULTIMO_TOKEN" ("dd/MM/yyyy hh:mm:ss"), "AMBIENTE" (0 production,
// anything else development), "HOST_PRODUCAO"/"HOST_TESTE" (the API host) and "HOST_AUTH"/
// "HOST_AUTH_SANDBOX" (the authorisation server, read by TChavesEstacao, HTTPS only).
// "DELIVERYMUCH_<n>"/"MERCHANT_ID" holds the company id of store n, written from the
// token. Without an id and secret of its own the connector uses the installation's
// (TCredenciaisPadrao).
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/Integracao.Campos.h"
#include "marketplace/uIntegracaoBase.h"

#include <QDateTime>
#include <QSet>
#include <vector>

namespace zunfo::Beans::Pedido::DeliveryMuch {
struct TDocsDTO;
struct TProductsDTO;
struct TGroupsDTO;
}

namespace zunfo::Integracao::DeliveryMuch {

class TIntegracaoDeliveryMuch : public TIntegracaoBase {
public:
    using TGrupos = std::vector<Beans::Pedido::DeliveryMuch::TGroupsDTO>;

    // Reads the credentials and the moment of the last token.
    TIntegracaoDeliveryMuch();
    static Interfaces::iIntegracaoPtr New();

    // ---- token ----
    iIntegracao& doLeCredenciaisAcesso() override;
    iIntegracao& doGeraToken() override;
    bool doTokenExpired() override;
    iIntegracao& doParseJSONToken(const QString& AJSON) override;
    iIntegracao& doToken() override;
    iIntegracao& doLeDataHoraUltimoToken() override;
    iIntegracao& doSetEmpresa(int aEmpresa) override;
    // The frame of the base; a 401 to a request with a token makes the next one get a new token.
    int doEnviaRequestR4D(const QString& AURL, TRESTRequestMethod AMetodo, const QStringList& AParametro,
                          const QString& ABody, QString& AResposta) override;

    QString doCapturaUrlApiDeliveryMuch();
    QString doCapturaUrlTokenDeliveryMuch();

    // ---- store and order actions ----
    iIntegracao& doProcessaLoopAceiteOuRejeicaoIntegracao() override;
    iIntegracao& doProcessaLoopDeliveryPronto() override;
    int doConfirmaDeliveryLojaR4D(const QString& AReferencia) override;
    int doConfirmaDeliveryIntegracaoR4D(const QString& AReferencia) override;
    int doRejeitaDeliveryR4D(const QString& AReferencia, const QString& AMotivo) override;
    int doMarcaDeliveryProntoR4D(const QString& AReferencia) override;
    iIntegracao& doCaptudaDadosEstabelecimento() override;
    bool doAlteraStatusLoja(TStatusLoja AStatus) override;
    bool doAlterarTempoMedioPedido(const QString& aTempoRetirada, const QString& aTempoEntrega) override;
    bool doLojaOnlinePlataforma(const QString& aHash) override;
    bool doAtualizaDadosPedido() override;

    // ---- orders ----
    iIntegracao& doIniciaMonitoramento() override;
    using TIntegracaoBase::doCapturaPollingPedidosR4D;
    int doCapturaPollingPedidosR4D(QString& aResponse) override;
    // Reads every order of the answer it can; one that cannot be read is logged and recorded
    // once as an integration error, and the others are still read.
    iIntegracao& doParseJSONPedido(const QString& AJSON) override;
    iIntegracao& doProcessaDelivery() override;

    int doQtdeSaboresItem(const TGrupos& aGrupos) const;
    double doMediaValorItem(const TGrupos& aGrupos) const;
    double doMaiorValorItem(const TGrupos& aGrupos) const;
    double doSomaOpcionais(const TGrupos& aGrupos) const;
    double doSomaOpcionaisGeral(const TGrupos& aGrupos) const;
    bool IsCodigoExternoValido(const QString& aCodigoExterno);
    bool IsItensSubGrupoValido(const TGrupos& aGrupos);
    bool IsTemplatePossuiProduto(const TGrupos& aGrupos) const;
    bool IsItemValido(const Beans::Pedido::DeliveryMuch::TProductsDTO& aJsonProduto);

    // What the last reading produced (tests and the phone refresh).
    const Campos::TObjectList<Campos::TPedido>& Pedidos() const { return FListaPedidos; }
    bool TemListaPedidos() const { return FTemListaPedidos; }
    const QString& MerchantId() const { return FMerchantId; }
    int ExpiradoMinutos() const { return FExpiredMinutos; }

protected:
    void doPreparaToken() override;
    QString TokenAutorizacao() const override { return FToken; }
    QString TextoStatusHTTP(int aStatusCode, const QString& aUrl) const override;
    QStringList ValoresOcultosLog() const override;
    const TClasseJson* ClasseValidacaoJson() const override;
    QString PrefixoValidacaoJson() const override { return QStringLiteral("DeliveryMuch."); }

private:
    QString caminhoPedido(const QString& aModelo, const QString& aReferencia);
    QString caminhoEmpresa(const QString& aSufixo);
    void garanteEmpresa();
    void gravaLogToken(int aStatus, const QString& aErro);
    // The state an order reads on the platform ("/orders?_id="); empty when it cannot be told.
    bool leEstadoPedido(const QString& aReferencia, QString& aStage, QString& aStatus);
    void confirmaRecebimento(const QString& aReferencia, const QString& aCurta);
    void leDocumento(const Beans::Pedido::DeliveryMuch::TDocsDTO& aDoc, const QString& aJson, Campos::TPedido& aPedido);
    void leItens(const Beans::Pedido::DeliveryMuch::TProductsDTO& aProduto, Campos::TPedido& aPedido, int& aLinha,
                 int& aFracao);

    QString FToken;
    int FIndiceEmpresa = 0;
    QString FClientId;
    QString FClientSecret;
    QString FMerchantId;
    QString FUserRestaurante;
    QString FPasswordRestaurante;
    int FExpired = 0;
    int FExpiredMinutos = -1;
    QDateTime FTimeRequisicao;
    Campos::TObjectList<Campos::TPedido> FListaPedidos;
    bool FTemListaPedidos = false;
    // Orders of the last reading that the platform already marks as received.
    QSet<QString> m_jaRecebidos;
    bool m_tokenDestaChamada = false;
};

}  // namespace zunfo::Integracao::DeliveryMuch
