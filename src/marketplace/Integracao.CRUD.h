#pragma once
// The marketplace order writer: stores one platform-neutral order in the point-of-sale tables
// in one transaction on a connection of its own, and answers the catalogue and payment lookups
// the connectors make while they parse an order.
//
// One order is stored once per platform and reference, whatever the number of deliveries or
// stations: inside its transaction the writer takes a lock on (platform, reference) and looks
// for a sale, a table reference or a scheduled order of it again; one already there adds
// nothing (a scheduled order still refreshes its customer) and JaIntegrado() says so. Keys and
// numbers come from the sale numbering under its lock and from the inserts themselves.
#include "core/Conexao.Interfaces.h"
#include "core/Dataset.Interfaces.h"
#include "marketplace/Integracao.Campos.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zunfo {
class TDataSet;
class TQuery;
}

namespace zunfo::Integracao {

using Campos::TEmpresa;
using Campos::TEvento;
using Campos::TPedido;

// The catalogue data of a line's product.
struct TProdutoLinha {
    int Id = 0;            // mat_001
    int Impressora = 0;    // mat_021
    QString TamanhoPadrao;
    bool VendaPorTamanho = false;
};

class TIntegracaoCRUD {
public:
    static constexpr const char* kCodigoProdutoPadrao = "9991999";
    static constexpr const char* kDescricaoProdutoPadrao = "** PRODUTO PADRÃO INTEGRAÇÕES **";
    static constexpr const char* kDescricaoFormaPadrao = "** FORMA PADRÃO INTEGRAÇÕES **";
    static constexpr const char* kMarcaNaoEncontrado = " *** ";

    // Raise "Erro [CONEXÃO COM BANCO DE DADOS] " + the failure.
    TIntegracaoCRUD();
    explicit TIntegracaoCRUD(TPedido* aPedido);
    explicit TIntegracaoCRUD(TEvento* aEvento);
    // Over a connection the caller made (tests, benchmarks, a second station in one process).
    TIntegracaoCRUD(iConexaoPtr aConexao, TPedido* aPedido);
    ~TIntegracaoCRUD();
    TIntegracaoCRUD(const TIntegracaoCRUD&) = delete;
    TIntegracaoCRUD& operator=(const TIntegracaoCRUD&) = delete;

    static std::unique_ptr<TIntegracaoCRUD> New(TPedido* aPedido) { return std::make_unique<TIntegracaoCRUD>(aPedido); }

    TEvento* Evento() const { return FEvento; }
    void SetEvento(TEvento* a) { FEvento = a; }
    const TEmpresa& DadosEmpresa() const { return *FDadosEmpresa; }
    iConexaoPtr Conexao() const { return FConexao; }
    // The company the orders are written to and looked for in: the logged one when made.
    int IdEmpresa() const { return FEmpresa; }

    // Stores the bound order; true, or raises "Erro [PEDIDO PARA VENDA] " + the nested tags
    // with nothing of the order written.
    bool IsPedidoGravado();
    // After IsPedidoGravado: the order had been stored before and nothing was added.
    bool JaIntegrado() const { return FJaIntegrado; }

    // ---- code lookups ----
    bool IsProdutoExiste(const QString& aCodigo, int aZeroEsquerda);
    bool IsItemVendeFracionado(const QString& aCodigo, int aZeroEsquerda);
    bool IsVendePorTamanho(const QString& aCodigo);
    bool IsOpcionalExiste(int aCodigo);
    // The answers of the three lookups above for many codes at once, in one query: of the codes
    // (adjusted as IsProdutoExiste adjusts them) those that are the company's products and
    // those sold in fractions, and of the add-on ids those that exist.
    struct TCatalogo {
        QSet<QString> Produtos;
        QSet<QString> Fracionados;
        QSet<int> Opcionais;
    };
    TCatalogo doConsultaCatalogo(const QStringList& aCodigos, int aZeroEsquerda, const QList<int>& aOpcionais);
    // 0 the code unchanged; 1..3 the number with at least 2..4 digits (a code without digits as
    // it came); else its digits. Never raises.
    static QString doAjustaCodigo(const QString& aCodigo, int aZeroEsquerda);
    QString doCapturaDescricaoTamanho(const QString& aTamanho);

    // ---- open shift ----
    bool IsPossuiCaixaAberto();

    // ---- payments ----
    int doTrataFormaPagamento(int aIndice);
    int doCapturaCodigoFormaPagamento(const QString& aValue);
    int doCapturaIdFormaPagamentoPadrao();
    bool IsFormaPagamentoNaoExiste(const QString& aCodigo, bool aInterno);
    bool IsFormaPagamentoIntegracaoNaoExiste(const QString& aCodigo);
    void doAdicionaFormaPagamento(const QString& aIntegracao, const QString& aCodigo, const QString& aDescricao);
    int doCapturaPixAnotaAi();
    int doCapturaNuPay();
    int doCapturaCreditAnotaAI();

    // ---- steps of IsPedidoGravado (public for the connectors' own checks and the tests) ----
    void doAjustaProdutoPadrao();
    void doAjustaFormaPagamentoPadrao();
    void doAjustaFormaPagamentoIFOOD();
    bool IsClienteExiste();
    bool IsReferenciaAgendamentoExiste();
    int doCapturaUltimoItem(int aVenda);

    // ---- the loops' state words ----
    // A loop writes the word of its answer only over the word it read: a row whose word the
    // operator changed meanwhile keeps the newer one. True when a row was written.
    bool doGravaStatusDelveryViaIdVenda(int aIdVenda, const QString& aStatus, const QString& aStatusLido);
    bool doGravaStatusDelveryViaReferencia(const QString& aIntegracao, const QString& aReferencia, const QString& aStatus,
                                           const QString& aStatusLido);
    bool doGravaStatusMesaViaReferencia(const QString& aIntegracao, const QString& aReferencia, const QString& aStatus,
                                        const QString& aStatusLido);
    bool doGravaStatusAgendamentoViaId(int aIdAgendamento, const QString& aStatus, const QString& aStatusLido);

    // ---- the platforms' events on the sales ----
    // aStatus -1 keeps sit_001.
    void doAtualizaStatusVenda(int aStatus, const QString& aMotivo, const QString& aIntegracao, const QString& aReferencia);
    // Status 8 only: status 6, data_saida, "INTEGRADO PRONTO".
    void doDespachaPedidoGestor(const QString& aIntegracao, const QString& aReferencia);
    // The delivery sale in status 8 as dispatched, the tab sale (any status) "INTEGRADO PRONTO".
    void doRetirarPedidoGestor(const QString& aIntegracao, const QString& aReferencia);
    void doSetFoneAtualizado(const QString& aTipoIntegracao, const QString& aReferencia);
    void doAtualizaTelefoneCliente(const QString& aReferencia, const QString& aTelefone);
    // Cancels the bound order's sales of its marketplace through the sale cancellation, which
    // reverses what their closing posted.
    void doCancelaVenda();
    void doGravaStatusIntegradoProduto(int aIdProduto);

    // ---- events, errors, pauses ----
    bool IsEventoNaoExiste(const QString& aIntegracao, const QString& aIdEvento);
    // Records Evento(); an id already recorded for its marketplace is recorded once.
    void doAdicionaEvento();
    // Records the events of one poll in one statement, each as doAdicionaEvento would.
    void doAdicionaEventos(const std::vector<TEvento*>& aEventos);
    // Checks that venda and integracao_log_eventos have json_integracao (the schema makes
    // them); raises naming the table that lacks it.
    void doCriaCampoLogJson();
    bool IsLogErroExiste(const QString& aIntegracao, const QString& aReferencia);
    // The bound order's problems for the operator's error screen, once per order.
    void doAdicionaErro();
    void doAdicionaPausaProgramada(const QString& aIdPausa, const QString& aDescricao, const QDateTime& aDataInicial,
                                   const QDateTime& aDataFinal);
    void doRemovePausaProgramada(const QString& aIdPausa);

    // ---- the loops' lookups: rows into aCDS ----
    void doCapturaDeliveryNaoConfirmado(const QString& aTipoIntegracao, const QString& aStatus, TDataSet& aCDS);
    // Pickups (no delivery fee flag) and deliveries apart.
    void doCapturaDeliveryPronto(const QString& aTipoIntegracao, const QString& aStatus, TDataSet& aCDS);
    void doCapturaDeliveryProntoEntrega(const QString& aTipoIntegracao, const QString& aStatus, TDataSet& aCDS);
    void doCapturaDeliveryFinalizado(const QString& aTipoIntegracao, const QString& aStatus, TDataSet& aCDS);
    void doCapturaDeliveryStatus(const QString& aTipoIntegracao, const QString& aStatus, TDataSet& aCDS);
    void doCapturaMesaNaoConfirmado(const QString& aTipoIntegracao, const QString& aStatus, TDataSet& aCDS);
    void doCapturaAngedamentoNaoConfirmado(const QString& aTipoIntegracao, const QString& aStatus, TDataSet& aCDS);
    void doCapturaPedidosAceitos(const QString& aTipoIntegracao, TDataSet& aCDS);
    void doCapturaProdutosMudancaStatus(bool aStatus, TDataSet& aCDS);
    // sit_001 of the sale, 0 without one.
    int doStatusDaVenda(const QString& aIntegracao, const QString& aReferencia);
    bool IsReferenciaExiste();
    bool IsReferenciaExiste(const QString& aIntegracao, const QString& aReferencia);
    bool IsReferenciaMesaExiste(const QString& aIntegracao, const QString& aReferencia);
    bool IsPedidoParaEntrega(const QString& aIntegracao, const QString& aReferencia);
    int doCapturaEncerraVendaAdicionado();
    int doCapturaProximoCaixaItem();

    // ---- journal of the state reports sent to the platforms ----
    // A report is journalled before it is sent and marked when the platform answers. One
    // still unanswered after the time-out lost its answer: the connector asks the platform
    // for the order's state before sending it again.
    enum class TSituacaoEnvio {
        seLivre,        // nothing pending: send
        seEmAndamento,  // sent, no answer yet, within the time-out: leave it for now
        seSemResposta,  // sent, no answer past the time-out: check on the platform first
    };
    int doRegistraEnvioStatus(const QString& aIntegracao, const QString& aReferencia, const QString& aAcao);
    void doRegistraRespostaStatus(int aIdEnvio, const QString& aResposta);
    TSituacaoEnvio doCapturaSituacaoEnvio(const QString& aIntegracao, const QString& aReferencia, const QString& aAcao,
                                          int aTempoLimiteSegundos);
    // The platform's answer to the last report of that action that was answered; empty when
    // none was.
    QString doCapturaUltimaResposta(const QString& aIntegracao, const QString& aReferencia, const QString& aAcao);

private:
    void conecta();
    void doCapturaDadosEmpresa();
    TQuery& abre(const QString& aSql, const QVariantList& aValores = {});
    void executa(const QString& aSql, const QVariantList& aValores = {});
    int inteiro(const QString& aSql, const QVariantList& aValores, const char* aTag);
    // The number of rows the statement changed.
    int altera(const QString& aSql, const QVariantList& aValores);
    bool existe(const QString& aSql, const QVariantList& aValores, const char* aTag);
    void carrega(const QString& aSql, const QVariantList& aValores, const char* aTag, TDataSet& aCDS);
    const TPedido& pedidoVinculado() const;

    bool IsJaGravado();
    void doAtualizaDadosCliente();
    void doAdicionaCliente();
    bool IsVendaComandaExiste();
    void doAtualizaPedidoMesa();
    void doAdicionaVenda();
    int doGerarNumeroComanda();
    void doAdicionaReferenciaMesa();
    void doAdicionaItensVenda();
    bool doCapturaInformacoesProduto(const QString& aCodigo, TProdutoLinha& aProduto);
    bool doCapturaInformacoesProdutoPadrao(TProdutoLinha& aProduto);
    void doAdicionaPagamentoAntecipado();
    void doAdicionaAgendamento();
    void doAdicionaItensAgendamento();
    void doAdicionaOpconaisAgendamento(int aIndex);
    void doAdicionaPagamentoAgendamento();
    // The product of a line: the default product, the product by its code, or (when the code
    // names nothing) the default product with the line marked and the order flagged.
    bool produtoDaLinha(Campos::TItensPedido& aItem, TProdutoLinha& aProduto);
    QString codigoDaLinha(const Campos::TItensPedido& aItem) const;
    // The products of every line of the order in one lookup, for produtoDaLinha.
    void doCarregaProdutosDoPedido();
    bool produtoPadraoDoPedido(TProdutoLinha& aProduto);
    int formaPorFlag(const char* aColuna, const char* aTag);
    // A default row is made in a short transaction of its own under the table's next-code
    // lock and looked for again under it: two writers starting together make it once.
    void garanteLinhaPadrao(const QString& aTabela, const std::function<bool()>& aExiste,
                            const std::function<void()>& aInsere);

    iConexaoPtr FConexao;
    bool FConexaoPropria = false;
    iDatasetPtr FDataSet;
    TPedido* FPedido = nullptr;
    TEvento* FEvento = nullptr;
    std::unique_ptr<TEmpresa> FDadosEmpresa;
    int FEmpresa = 1;
    bool FJaIntegrado = false;
    bool FCamposLogConferidos = false;
    std::map<QString, std::optional<TProdutoLinha>> FProdutosDoPedido;  // code → product, none when unknown
    std::optional<TProdutoLinha> FProdutoPadraoDoPedido;
};

}  // namespace zunfo::Integracao
