#pragma once
// The Tavlio connector: the store page and online menu the establishment runs on Tavlio. No
// token: the one credential is the restaurant's hash ("TAVLIO"/"PASSWORD_RESTAURANTE", kept by
// TSegredos), sent in the body ("hash_restaurante") or as the search key ("codigo").
//
// Settings of section "TAVLIO": "AMBIENTE" (0 production "/api", anything else test
// "/beta/api"), "HOST_PRODUCAO" and "HOST_TESTE" (the API host), "TIPO_PEDIDO" (read by the
// order cycle). The hash never reaches a log: it is masked in the "URL: " and "Enviado: "
// lines, and the establishment's "senha" and "token" in "Recebido: ".
#include "marketplace/Integracao.CRUD.h"
#include "marketplace/Integracao.Campos.h"
#include "marketplace/uIntegracaoBase.h"

#include <QSet>
#include <vector>

namespace zunfo::Beans::Pedido::Tavlio {
struct TItensDTO;
struct TPedidosDTO;
struct TSubitensDTO;
}

namespace zunfo::Integracao::Tavlio {

class TIntegracaoTavlio : public TIntegracaoBase {
public:
    // Reads the credentials and chooses the base address.
    TIntegracaoTavlio();
    static Interfaces::iIntegracaoPtr New();

    iIntegracao& doLeCredenciaisAcesso() override;
    // The establishment's main data to the log sink.
    iIntegracao& doCaptudaDadosEstabelecimento() override;
    // The platform only toggles: AStatus is not sent. True when the store is open after the call
    // (a refused toggle answers false too).
    bool doAlteraStatusLoja(TStatusLoja AStatus) override;
    // Sends the waiting times as given ("00:45"); true on status 200.
    bool doAlterarTempoMedioPedido(const QString& aTempoRetirada, const QString& aTempoEntrega) override;
    // Whether the store with that hash (underscores removed) is open: a 206 with the first
    // establishment open; any other status is false; a 206 without establishments raises.
    bool doLojaOnlinePlataforma(const QString& aHash) override;

    // Beyond the contract: the public address of the establishment with that hash (the settings
    // screen shows it next to the hash); empty when the search does not answer 206.
    QString doRetornaUrlEstabelecimento(const QString& aHash);
    // Called by nothing; Tavlio has no such action.
    int doCancelaDeliveryR4D(const QString& AReferencia, const QString& AMotivo);

    // ---- orders: the open orders, the status edits and their loops, the cycle ----
    // Without an open shift nothing is asked; a failure ends the cycle on the log sink.
    iIntegracao& doIniciaMonitoramento() override;
    using TIntegracaoBase::doCapturaPollingPedidosR4D;
    int doCapturaPollingPedidosR4D(QString& aResponse) override;
    // Reads every order of the reply it can; one that cannot be read is logged and recorded once
    // as an integration error, and the others are still read.
    iIntegracao& doParseJSONPedido(const QString& AJSON) override;
    iIntegracao& doProcessaDelivery() override;
    iIntegracao& doProcessaLoopAceiteOuRejeicaoIntegracao() override;
    iIntegracao& doProcessaLoopDeliveryPronto() override;
    iIntegracao& doProcessaLoopDeliverySaiuEntrega();
    iIntegracao& doProcessaLoopDeliveryFinalizado();
    // The status edits: the HTTP status, or -1 (logged) when no hash is configured.
    int doConfirmaDeliveryLojaR4D(const QString& AReferencia) override;
    int doConfirmaDeliveryIntegracaoR4D(const QString& AReferencia) override;
    int doMarcaDeliveryProntoR4D(const QString& AReferencia) override;
    int doMarcaDeliverySaiuEntregaR4D(const QString& AReferencia) override;
    int doMarcaDeliveryEntregueR4D(const QString& AReferencia) override;
    int doRejeitaDeliveryR4D(const QString& AReferencia, const QString& AMotivo) override;
    void doLimparPooling(int aPedido);

    bool IsItemValido(const Beans::Pedido::Tavlio::TItensDTO& aItem);
    static bool IsTemplatePossuiProduto(const Beans::Pedido::Tavlio::TItensDTO& aItem);
    static QString doTamanhoParaSigla(const QString& aTamanho);
    static void doAddObservacao(Campos::TItensPedido& aItem, const QString& aObservacao);
    static int doQtdeProdutos(const std::vector<Beans::Pedido::Tavlio::TSubitensDTO>& aGrupo);

    const Campos::TObjectList<Campos::TPedido>& Pedidos() const { return FListaPedidos; }

    // "https://" + host + "/api" or "/beta/api".
    const QString& BaseUrl() const { return BASE_URL; }

protected:
    QString TextoStatusHTTP(int aStatusCode, const QString& aUrl) const override;
    QStringList ValoresOcultosLog() const override;
    // Every Tavlio request leaves its block, failures included.
    bool IsOmiteLogFalha(const QString&) const override { return false; }
    const TClasseJson* ClasseValidacaoJson() const override;
    QString PrefixoValidacaoJson() const override { return QStringLiteral("Tavlio."); }

    // The orders parsed in the running cycle.
    Campos::TObjectList<Campos::TPedido> FListaPedidos;
    QString BASE_URL;
    QString FHashRestaurante;

private:
    // A hash given by the caller (the online check, the address lookup), masked like the stored one.
    QString m_hashConsulta;
    // GET "/buscas/index?codigo=" + the key, percent-encoded; the status, and the reply in aResposta.
    int doBuscaEstabelecimento(const QString& aCodigo, QString& aResposta);

    int doEdita(const QString& aStatus, const QString& AReferencia, const QString* aMotivo, bool aPut,
                const QString& aTextoSemHash);
    using TLookupLoop = void (TIntegracaoCRUD::*)(const QString&, const QString&, TDataSet&);
    void doLoopRelatorio(const QString& aTag, TLookupLoop aLookup, const QString& aLido, const QString& aEdicao,
                         const QString& aNovo, const QString& aTextoSucesso, const QString& aTipo,
                         const std::function<int(const QString&, const QString&)>& aEnvia);
    // The order's status among the store's open orders; false when the platform did not answer.
    bool statusNaPlataforma(const QString& aReferencia, QString& aStatus, bool& aAberto);
    void confirmaIntegrado(const QString& aReferencia);
    void leDocumento(const Beans::Pedido::Tavlio::TPedidosDTO& aDoc, const QString& aJson, Campos::TPedido& aPedido);
    void leItem(const Beans::Pedido::Tavlio::TItensDTO& aItem, Campos::TPedido& aPedido, TIntegracaoCRUD& aCrud,
                int& aLinha, int& aFracao);
    bool codigoValido(const QString& aCodigo);

    // Orders of the last reply that the platform still shows as new (not yet "INTEGRADO").
    QSet<QString> m_novosNaPlataforma;
};

}  // namespace zunfo::Integracao::Tavlio
