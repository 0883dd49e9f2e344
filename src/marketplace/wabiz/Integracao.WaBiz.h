#pragma once
// The WaBiz connector. A password grant ("WABIZ"/"USER_RESTAURANTE" and "PASSWORD_RESTAURANTE")
// gives the access token, kept by TSegredos with its lifetime ("TOKEN", "EXPIRED_TOKEN",
// "ULTIMO_TOKEN"); every order action is one form post to "/orders/status" with a state code.
// The API lives under "/api/v1" of the host "WABIZ"/"HOST_PRODUCAO". Neither the password nor
// the token ever reaches a log; a 401 makes the next request obtain a new token first.
//
// The cycle answers the operator's words (accept, refuse, ready, out for delivery, delivered)
// exactly once (see TRespostasIntegracao) and then stores the pending orders. An order that
// cannot be read (a date or a payment code that is no number) is logged, recorded once as an
// integration error and left out; the others are still read.
#include "core/Conexao.Interfaces.h"
#include "marketplace/Integracao.Campos.h"
#include "marketplace/uIntegracaoBase.h"

#include <QDateTime>
#include <memory>
#include <optional>
#include <vector>

namespace zunfo::Beans::Pedido::WaBiz {
struct TBeansWaBiz;
struct TItems;
struct TProducts;
struct TParts;
struct TOptions;
struct TGrupoOpcoes;
}  // namespace zunfo::Beans::Pedido::WaBiz

namespace zunfo::Integracao {
class TIntegracaoCRUD;
}

namespace zunfo::Integracao::WaBiz {

class TIntegracaoWaBiz : public TIntegracaoBase {
public:
    using TBeansWaBiz = Beans::Pedido::WaBiz::TBeansWaBiz;
    using TItems = Beans::Pedido::WaBiz::TItems;
    using TProducts = Beans::Pedido::WaBiz::TProducts;
    using TParts = Beans::Pedido::WaBiz::TParts;
    using TOptions = Beans::Pedido::WaBiz::TOptions;
    using TGrupoOpcoes = Beans::Pedido::WaBiz::TGrupoOpcoes;

    // Reads the credentials and the token's time of issue. The order writers work on aConexao
    // when given, else on one connection opened on first need and kept for the connector's life.
    explicit TIntegracaoWaBiz(iConexaoPtr aConexao = nullptr);
    static Interfaces::iIntegracaoPtr New(iConexaoPtr aConexao = nullptr);

    iIntegracao& doLeCredenciaisAcesso() override;
    iIntegracao& doGeraToken() override;
    bool doTokenExpired() override;
    iIntegracao& doParseJSONToken(const QString& AJSON) override;
    iIntegracao& doToken() override;
    iIntegracao& doLeDataHoraUltimoToken() override;
    iIntegracao& doIniciaMonitoramento() override;
    int doCapturaPollingPedidosR4D(QString& aResponse) override;
    iIntegracao& doParseJSONPedido(const QString& AJSON) override;
    iIntegracao& doProcessaDelivery() override;
    iIntegracao& doProcessaLoopAceiteOuRejeicaoIntegracao() override;
    iIntegracao& doProcessaLoopDeliveryPronto() override;
    int doConfirmaDeliveryLojaR4D(const QString& AReferencia) override;
    int doRejeitaDeliveryR4D(const QString& AReferencia, const QString& AMotivo) override;
    int doMarcaDeliverySaiuEntregaR4D(const QString& AReferencia) override;
    int doMarcaDeliveryEntregueR4D(const QString& AReferencia) override;
    int doMarcaDeliveryProntoR4D(const QString& AReferencia) override;
    int doEnviaRequestR4D(const QString& AURL, TRESTRequestMethod AMetodo, const QStringList& AParametro,
                          const QString& ABody, QString& AResposta) override;

    // The token's lifetime in minutes as this object counts it, and its time of issue.
    int ExpiredMinutos() const { return FExpiredMinutos; }
    const QDateTime& TimeRequisicao() const { return FTimeRequisicao; }
    const QString& BaseUrl() const { return BASE_URL; }
    // The orders read by the last doParseJSONPedido.
    const Campos::TObjectList<Campos::TPedido>& ListaPedidos() const { return FListaPedidos; }

    // A "dateTime" as the platform writes it: ISO 8601 with or without offset, or
    // "dd/mm/yyyy hh:mm[:ss]"; invalid for anything else.
    static QDateTime LeDataHora(const QString& aTexto);

    // ---- the reading's questions ----
    bool IsItemValido(const TItems& aGrupo, const TProducts& aProduto);
    bool IsPizzaSemTamanho(const TItems& aGrupo, const TProducts& aProduto);
    static bool IsLetraComboSemGrupoCombo(const TItems& aGrupo, const TProducts& aProduto);
    bool IsPossuiSaborPizza(const TProducts& aProduto);
    bool IsPossuiFracionamento(const TProducts& aProduto);
    static bool IsPossuiPagamentoEntrega(const TBeansWaBiz& aPedido);
    static bool IsPossuiPagamentoRetirada(const TBeansWaBiz& aPedido);
    static bool IsTemplatePossuiProduto(const TItems& aGrupo);
    static int ToQtdeProdutos(const TProducts& aProduto);
    static int ToQtdeCustomization(const std::vector<TOptions>& aOpcoes, const QString& aCodigo, const QString& aTipo);
    static double ToTotalCustomization(const TProducts& aProduto);

protected:
    void doPreparaToken() override;
    QString TokenAutorizacao() const override { return FToken; }
    QStringList ValoresOcultosLog() const override;
    bool IsParametrosFormulario() const override { return true; }
    const TClasseJson* ClasseValidacaoJson() const override;
    QString PrefixoValidacaoJson() const override { return QStringLiteral("WaBiz."); }

private:
    int contaFracionados(const TProducts& aProduto);
    int doEnviaStatus(const QString& AReferencia, int aStatus, bool aNotifica, const QString& aMensagem);
    std::optional<bool> IsStatusJaRecebido(const QString& aAcao, const QString& aReferencia);
    void doLePedido(const QString& aJson, const TBeansWaBiz& aPedido, TIntegracaoCRUD& aCRUD);
    void doLeProduto(const TItems& aGrupo, const TProducts& aProduto, TIntegracaoCRUD& aCRUD);
    void doRegistraErroLeitura(const QString& aReferencia, const QString& aReferenciaCurta, const QString& aErro);

    QString FToken;
    QString FUserRestaurante;
    QString FPasswordRestaurante;
    int FExpired = 0;
    int FExpiredMinutos = 0;
    QDateTime FTimeRequisicao;
    QString BASE_URL;
    Campos::TObjectList<Campos::TPedido> FListaPedidos;
    bool FTemLista = false;
    Campos::TPedido* FPedidoAtual = nullptr;
    int FContadorItem = 0;
    int FContadorFracionado = 0;
};

}  // namespace zunfo::Integracao::WaBiz
