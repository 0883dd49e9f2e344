#pragma once
// TIntegracaoBase: what every connector shares. It answers each operation of the contract from
// the platform's column of the support table (an operation the platform does not carry out
// raises its text before any request; an "empty" one returns at once), so a connector
// overrides only what its platform carries out. It also holds the one request frame, the
// status texts, the request log, the cycle frame and the order-document diagnostic.
//
// Request frame (doEnviaRequestR4D): "Accept: application/json", the bearer token where the
// connector has one, the time-out "INTEGRACAO_DELIVERY"/"TIMEOUT_CONEXAO" (15000 ms), the
// parameters and the body as JSON, the method (an unknown one as GET); the status goes to
// doTrataHTTPCode and is the result. Every request leaves one block in
// Log/integracao/log_<PLATAFORMA>_<ddmmyyyyhh>.txt, credentials masked; a failure is raised as
// "[ENVIAR REQUEST 4D] " + its text.
//
// Hosts: "HOST_PRODUCAO" and "HOST_TESTE" of the platform's section, defaulting to the published
// host where there is one; without one every request fails naming the setting. Server
// certificates are always verified; "INTEGRACAO_DELIVERY"/"CERTIFICADOS_CA_EXTRAS" may name a
// PEM file in the program folder with CA certificates trusted besides the system's (test rigs).
// An answer larger than "INTEGRACAO_DELIVERY"/"TAMANHO_MAXIMO_RESPOSTA_KB" (10240) is refused.
#include "core/Conexao.Interfaces.h"
#include "core/Exceptions.h"
#include "marketplace/Integracao.Interfaces.h"
#include "marketplace/uIntegracaoPlataformas.h"
#include "marketplace/uRespostasIntegracao.h"

#include <QHash>
#include <QRegularExpression>
#include <functional>
#include <memory>
#include <optional>

namespace zunfo {
class TClasseJson;
class THttpRequest;
}
namespace zunfo::Integracao {
class TIntegracaoCRUD;
namespace Campos {
class TPedido;
}
}

namespace zunfo {

// Failures of the connectors, with the bracketed tag of the routine that caught them.
class EIntegracao : public Exception {
public:
    using Exception::Exception;
};

// An operation the platform does not carry out.
class EIntegracaoNaoImplementada : public EIntegracao {
public:
    using EIntegracao::EIntegracao;
};

// The text a caller shows for a connector's failure: a text that names "WITH UNKNOWN ERROR"
// (any case) becomes "Houve um erro, tente novamente !", any other passes unchanged.
QString MensagemErroIntegracao(const QString& aMensagem);

// The text of a caught failure: the message of one of ours, else the library's own.
QString TextoDaFalha(const std::exception& e);

// Runs the work and raises its failure again with the tag in front; a silent abort passes.
template <class F>
decltype(auto) ComTagIntegracao(const QString& aTag, F&& aTrabalho) {
    try {
        return aTrabalho();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw EIntegracao(aTag + TextoDaFalha(e));
    }
}

class TIntegracaoBase : public Integracao::Interfaces::iIntegracao {
public:
    using iIntegracao = Integracao::Interfaces::iIntegracao;
    using TEvLog = Integracao::Interfaces::TEvLog;
    using TOperacaoIntegracao = Integracao::Interfaces::TOperacaoIntegracao;
    using TRESTRequestMethod = Integracao::Interfaces::TRESTRequestMethod;
    using TStatusLoja = Integracao::Interfaces::TStatusLoja;
    using TStatusProduto = Integracao::Interfaces::TStatusProduto;

    explicit TIntegracaoBase(TPlataformaIntegracao aPlataforma);
    ~TIntegracaoBase() override;

    // Over a connection of the caller's (tests, benchmarks, the monitor's): every order writer
    // of this connector uses it. Without one the connector opens one on first need, shares it
    // among its writers and closes it with itself.
    void SetConexao(iConexaoPtr aConexao);

    TPlataformaIntegracao Plataforma() const { return m_plataforma; }
    const TDadosPlataforma& DadosPlataforma() const;

    iIntegracao& doLeCredenciaisAcesso() override;
    iIntegracao& doGeraToken() override;
    iIntegracao& doAtualizaToken() override;
    bool doTokenExpired() override;
    iIntegracao& doParseJSONToken(const QString& AJSON) override;
    iIntegracao& doToken() override;
    iIntegracao& doLeDataHoraUltimoToken() override;
    iIntegracao& doIniciaMonitoramento() override;
    int doCapturaPollingPedidosR4D() override;
    int doCapturaPollingPedidosR4D(QString& aResponse) override;
    iIntegracao& doParseJSONPollingPedidos(const QString& AJSON) override;
    QString doMontaJSONPollingPedidos() override;
    iIntegracao& doProcessaDeliverysPollingPedidos() override;
    iIntegracao& doConfirmaPedidoPolling() override;
    iIntegracao& doCapturaDetalhesDelivery(const QString& AReferencia) override;
    iIntegracao& doParseJSONPedido(const QString& AJSON) override;
    iIntegracao& doProcessaDelivery() override;
    iIntegracao& doProcessaLoopAceiteOuRejeicaoIntegracao() override;
    iIntegracao& doProcessaLoopDeliveryPronto() override;
    int doConfirmaDeliveryLojaR4D(const QString& AReferencia) override;
    int doConfirmaDeliveryIntegracaoR4D(const QString& AReferencia) override;
    int doRejeitaDeliveryR4D(const QString& AReferencia, const QString& AMotivo) override;
    int doMarcaDeliverySaiuEntregaR4D(const QString& AReferencia) override;
    int doMarcaDeliveryEntregueR4D(const QString& AReferencia) override;
    int doMarcaDeliveryProntoR4D(const QString& AReferencia) override;
    iIntegracao& doCaptudaDadosEstabelecimento() override;
    bool doAlteraStatusLoja(TStatusLoja AStatus) override;
    bool doAlterarTempoMedioPedido(const QString& aTempoRetirada, const QString& aTempoEntrega) override;
    bool doLojaOnlinePlataforma(const QString& aHash) override;
    int doAdicionaPausaProgramada(const QString& aDescricao, const QDateTime& aDataInicial,
                                  const QDateTime& aDataFinal) override;
    int doRemovePausaProgramada(const QString& aIdPausa) override;
    iIntegracao& doAlteraStatusProduto(TStatusProduto AStatus, const QString& AExternalCode) override;
    iIntegracao& doCapturaProdutosPausados() override;
    int doEnviaRequestR4D(const QString& AURL, TRESTRequestMethod AMetodo, const QStringList& AParametro,
                          const QString& ABody, QString& AResposta) override;
    iIntegracao& doTrataHTTPCode(int aStatusCode, const QString& aUrl) override;
    iIntegracao& doSetEventoLog(TEvLog AEvento) override;
    iIntegracao& doEnviaLog(const QString& AValue) override;
    iIntegracao& doValidaJson(const QString& aJson) override;
    iIntegracao& doSetEmpresa(int aEmpresa) override;
    bool doAtualizaDadosPedido() override;
    int RetryAfterSegundos() const override { return m_retryAfter; }

    // The open-shift check of the cycle frame; the order writer installs its own, and so may
    // tests. nullptr restores the built-in check (an open shift, situation 4, in the database).
    using TVerificaCaixa = std::function<bool()>;
    static void SetVerificaCaixaAberto(TVerificaCaixa aVerifica);

    // The log file of the hour: "log_" + platform + "_" + ddmmyyyyhh + ".txt".
    QString ArquivoLog() const;
    static QString PastaLog() { return QStringLiteral("integracao"); }

protected:
    // For an operation this connector does not carry out: raises the platform's text, or
    // returns for an "empty" operation. An operation the table gives to the platform but the
    // connector does not override raises that it is not available in this version.
    void doRecusa(TOperacaoIntegracao aOperacao) const;

    // ---- the request frame's hooks ----
    // Step 1: renew an expired token (and raise for a missing one) before the request.
    virtual void doPreparaToken() {}
    // The bearer token of the request; none sends no "Authorization".
    virtual QString TokenAutorizacao() const { return {}; }
    // The platform's own headers for that URL, besides "Accept" and "Authorization".
    virtual QList<QPair<QByteArray, QByteArray>> CabecalhosExtras(const QString& aUrl) const {
        Q_UNUSED(aUrl);
        return {};
    }
    // The parameters travel as an application/x-www-form-urlencoded form (empty values kept)
    // instead of JSON, and the log lists them as "name : value".
    virtual bool IsParametrosFormulario() const { return false; }
    // The text of a status for the log sink (the common table); empty for none.
    virtual QString TextoStatusHTTP(int aStatusCode, const QString& aUrl) const;
    // Values hidden in every line of the request log besides the known credentials
    // (a store key the platform sends in URLs and bodies, even a short one).
    virtual QStringList ValoresOcultosLog() const { return {}; }
    // JSON keys whose text values are hidden in "Enviado: " and "Recebido: ".
    virtual QStringList ChavesOcultasLog() const;
    // Whether a failed request leaves no block (a token failure is logged by the token request).
    virtual bool IsOmiteLogFalha(const QString& aErro) const;

    // The platform's order document class for doValidaJson, and the prefix of its lines.
    virtual const TClasseJson* ClasseValidacaoJson() const { return nullptr; }
    virtual QString PrefixoValidacaoJson() const;

    // ---- helpers for connectors ----
    // "https://" + the platform's host for production or test; empty when none is set, and
    // then every request raises the text naming the setting.
    QString doEnderecoApi(bool aTeste);
    // Why the last doEnderecoApi gave no address; empty when it gave one.
    const QString& ErroEndereco() const { return m_erroEndereco; }
    // A request outside the frame (a token grant): "Accept: application/json", the frame's
    // time-out, its extra CA certificates and a 1 MB limit on the answer.
    static void doPreparaRequisicaoAvulsa(THttpRequest& aRequisicao);
    // A token request's own block: "Ação: " + the action, never a token value (the content of
    // a 200 answer is left out).
    void doGravaLogToken(const QString& aAcao, const QString& aUrl, int aStatusCode, const QString& aRecebido,
                         const QString& aExcecao) const;
    // The cycle frame: without an open shift "Não existe Caixa Aberto !" goes to the log sink
    // and nothing runs; a failure of the body goes to the log sink and, with aRelanca, is raised.
    // aVerifica, when given, is the shift check (a connector whose order writer has its own
    // connection asks through it); a hook installed by SetVerificaCaixaAberto still wins.
    iIntegracao& doCicloMonitoramento(const std::function<void()>& aCorpo, bool aRelanca,
                                      const TVerificaCaixa& aVerifica = {});
    // The text with the connector's hidden values and JSON secret keys masked.
    QString OcultaLog(const QString& aTexto, bool aJson) const;

    // An order writer bound to the order (or to none, for lookups and state words), on the
    // connector's connection. Raises "Erro [CONEXÃO COM BANCO DE DADOS] " + the reason when no
    // connection opens.
    std::unique_ptr<Integracao::TIntegracaoCRUD> novoCrud(Integracao::Campos::TPedido* aPedido = nullptr) const;
    // The writer of the catalogue lookups, made once.
    Integracao::TIntegracaoCRUD& consultas();
    // The answers of the operator's words to the platform, pass by pass, each sent once through
    // the journal (TRespostasIntegracao) on a writer of the connector's connection; every
    // outcome goes to the log sink.
    void doRespondeIntegracao(const QList<Integracao::TPassoResposta>& aPassos, Integracao::TRespostasIntegracao::TEnvia aEnvia,
                              Integracao::TRespostasIntegracao::TJaRecebida aJaRecebida,
                              const Integracao::TJornalResposta& aJornal = {});
    // Catalogue lookups of a reading, each code asked once until doLimpaCatalogo.
    bool doProdutoExiste(const QString& aDigitos, int aZeroEsquerda);
    bool doOpcionalExiste(int aCodigo);
    bool doVendeFracionado(const QString& aDigitos, int aZeroEsquerda);
    void doLimpaCatalogo();
    // Asks the catalogue once for every code of a reading not asked yet (product digits and
    // add-on ids), so the lookups above answer from memory.
    void doConsultaCatalogo(const QStringList& aDigitos, const QList<int>& aOpcionais, int aZeroEsquerda = 0);
    // An order of a reply that cannot be read: logged, and recorded once as an integration
    // error under its reference (one made from its text when it has none); the others are read.
    void doRegistraPedidoIlegivel(QString aReferencia, const QString& aCurta, const QString& aDocumento, const QString& aErro);

private:
    // A code's answer from the cache, asked of the lookup writer once.
    bool lembraCodigo(QHash<QString, bool>& aCache, const QString& aDigitos, int aZeroEsquerda,
                      bool (Integracao::TIntegracaoCRUD::*aPergunta)(const QString&, int));
    void doGravaLogRequest(const QString& aUrl, int aStatus, const QString& aEnviado, const QString& aRecebido,
                           const QString& aExcecao) const;

    TPlataformaIntegracao m_plataforma;
    mutable iConexaoPtr m_conexao;          // opened on first need when the caller gave none
    mutable bool m_conexaoPropria = false;
    std::unique_ptr<Integracao::TIntegracaoCRUD> m_consultas;
    QHash<QString, bool> m_produtos;
    QHash<QString, bool> m_fracionados;
    QHash<int, bool> m_opcionais;
    TEvLog m_evLog;
    QString m_erroEndereco;
    int m_retryAfter = 0;
    mutable std::optional<QRegularExpression> m_chavesOcultas;  // built on first use
};

}  // namespace zunfo
