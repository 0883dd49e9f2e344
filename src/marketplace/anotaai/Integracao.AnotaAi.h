#pragma once
// The Anota AI connector. Every call carries the partner token of "ANOTAAI"/"TOKEN" (kept by
// TSegredos) as the "Authorization" header exactly as stored, with or without a scheme word;
// it never reaches a log. The API lives under "/partnerauth" of the host "ANOTAAI"/
// "HOST_PRODUCAO".
//
// The cycle answers the operator's words back to the platform (accept, refuse, ready,
// finalize; sales, table orders and scheduled orders) and then reads the open orders into
// sales. Every answer is journalled before it is sent: one whose reply was lost is checked on
// the platform ("/ping/get/{order_id}") before it is sent again, and a state word is written
// only over the word the loop read.
//
// Reading an order: a scheduled or table order the settings ("HABILITA_AGENDAMENTO",
// "HABILITA_PEDIDO_MESA") do not allow, or an order that cannot be read, is logged and left
// out (an unreadable one recorded once as an integration error); the orders after it are still
// stored.
#include "core/Conexao.Interfaces.h"
#include "marketplace/Integracao.Campos.h"
#include "marketplace/uIntegracaoBase.h"

#include <memory>
#include <optional>

namespace zunfo::Beans::Pedido::AnotaAi {
struct TBeansAnotaAi;
struct TItems;
}  // namespace zunfo::Beans::Pedido::AnotaAi

namespace zunfo::Integracao {
class TIntegracaoCRUD;
}

namespace zunfo::Integracao::AnotaAi {

class TIntegracaoAnotaAi : public TIntegracaoBase {
public:
    using TBeansAnotaAi = Beans::Pedido::AnotaAi::TBeansAnotaAi;
    using TItems = Beans::Pedido::AnotaAi::TItems;

    // Reads the token ("[LER CREDENCIAIS] Token ANOTAAI não configurado !" without one). The
    // order writers work on aConexao when given, else on one connection the connector opens
    // on first need and keeps for its life.
    explicit TIntegracaoAnotaAi(iConexaoPtr aConexao = nullptr);
    static Interfaces::iIntegracaoPtr New(iConexaoPtr aConexao = nullptr);

    iIntegracao& doLeCredenciaisAcesso() override;
    iIntegracao& doIniciaMonitoramento() override;
    int doCapturaPollingPedidosR4D() override;
    int doCapturaPollingPedidosR4D(QString& aResponse) override;
    iIntegracao& doParseJSONPollingPedidos(const QString& AJSON) override;
    iIntegracao& doParseJSONPedido(const QString& AJSON) override;
    iIntegracao& doProcessaDelivery() override;
    iIntegracao& doProcessaLoopAceiteOuRejeicaoIntegracao() override;
    iIntegracao& doProcessaLoopDeliveryPronto() override;
    int doConfirmaDeliveryLojaR4D(const QString& AReferencia) override;
    int doMarcaDeliveryProntoR4D(const QString& AReferencia) override;

    int doCancelaDeliveryR4D(const QString& AReferencia, const QString& AMotivo);
    int doMarcaDeliveryFinalizadoR4D(const QString& AReferencia);
    void doProcessaLoopAceiteOuRejeicaoAgendamento();
    // GET "/ping/get/{order_id}": the status, and the answer in aResposta.
    int doCapturaPedidoR4D(const QString& AReferencia, QString& aResposta);

    // The justification the cancel call sends for the reason.
    static QString JustificativaCancelamento(const QString& AMotivo);

    // The order read by the last doParseJSONPedido; null before.
    Campos::TPedido* Pedido() const { return FPedido.get(); }
    const QString& BaseUrl() const { return BASE_URL; }

    // ---- the reading's questions ----
    static bool IsPedidoAgendado(const TBeansAnotaAi& aJsonPedido);
    static bool IsPedidoNaMesa(const TBeansAnotaAi& aJsonPedido);
    bool IsItemValido(const TItems& aItem);
    static bool IsTemplatePossuiProduto(const TItems& aItem);
    static bool IsTemplatePossuiTamanhoEProduto(const TItems& aItem);
    bool IsPossuiFracionamento(const TItems& aItem);
    bool IsPossuiFracionamentoCombo(int aIdParent, const TItems& aItem);
    static int doQtdeSaboresItem(const TItems& aItem);
    static double doSomaOpcionaisItem(const TItems& aItem);
    static double doSomaSubItens(const TItems& aItem);
    static int ToQtdeSaboresItemCombo(int aIdParent, const TItems& aItem);
    static double ToTotalOpcionaisItemCombo(int aIdParent, const TItems& aItem);
    static QString ToSiglaTamanhoItemCombo(int aIdParent, const TItems& aItem);

    // A payment amount as the platform writes it ("25.50", "25,50", "1.234,50"); blank is 0.
    // Raises for a text that is no number.
    static double ValorPagamento(const QString& aValor);

protected:
    // The token exactly as stored, with or without a scheme word.
    QList<QPair<QByteArray, QByteArray>> CabecalhosExtras(const QString&) const override {
        return {{QByteArrayLiteral("Authorization"), FToken.toUtf8()}};
    }
    QStringList ValoresOcultosLog() const override;
    const TClasseJson* ClasseValidacaoJson() const override;
    QString PrefixoValidacaoJson() const override { return QStringLiteral("AnotaAi."); }

private:
    // Options (under aIdParent when given) whose digits name a product sold as a fraction.
    int contaFracionados(const TItems& aItem, const int* aIdParent);
    int doEnviaAcao(const QString& aCaminho, const QString& AReferencia, const QString& aCorpo);
    void doRespondePassos(const QList<TPassoResposta>& aPassos);
    std::optional<bool> IsAcaoJaFeita(const QString& aAcao, const QString& aReferencia);
    void doLePedido(const QString& AJSON, const TBeansAnotaAi& aJson, TIntegracaoCRUD& aCRUD);
    void doLeItem(const TItems& aItem, TIntegracaoCRUD& aCRUD);
    void doRegistraErroLeitura(const QString& aReferencia, const QString& aReferenciaCurta, const QString& aErro);

    QString FToken;
    QString BASE_URL;
    std::unique_ptr<Campos::TPedido> FPedido;
    // Per order: the line, split and combo-part counters.
    int FContadorItem = 0;
    int FContadorFracionado = 0;
    int FContadorCombo = 0;
};

}  // namespace zunfo::Integracao::AnotaAi
