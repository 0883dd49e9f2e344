#pragma once
// The catalogue upload to Tavlio, without widgets: products in batches, categories, optionals,
// payment methods, promotions, coupons, pictures (JPEG per product, one deflated ZIP sent as a
// multipart form with the hash), order steps and neighbourhoods, each kept by the platform
// under the "id_externo" sent here, so an upload may be repeated. Requests run off the screen's
// thread behind the wait window. Also the wipe of the whole
// online catalogue and its local effects. The dialogs it needs go through replaceable hooks.
#include "core/uHttpRequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace zunfo::Integracao::Tavlio {

class TSincronizacaoTavlio {
public:
    // The entries of the upload list, in the order they are sent.
    enum class TItem { Produtos, Categorias, Opcionais, FormasPagamento, Promocoes, Cupons, Imagens, Etapas, Bairros };
    static const QStringList& Itens();  // their captions, "PRODUTOS" ... "BAIRROS"

    // Reads "TAVLIO": "AMBIENTE" chooses the base paths, "PASSWORD_RESTAURANTE" the hash.
    explicit TSincronizacaoTavlio(QSqlDatabase aDb = {});

    // The company whose catalogue goes up (the logged one when the object is made).
    int IdEmpresa = 1;
    int QtdePorLote = 50;
    bool EnviarTodasImagens = false;
    bool GerarSomenteLog = false;
    // 0 every category; a category number restricts the next product upload, then resets.
    int fIdCategoria = 0;
    QString fMsgFinal;

    // Hooks; the defaults are the wait window, the program's probe, the store's status and the
    // system dialogs. The technician check has no default here (refused): the screen sets it.
    std::function<void(const QString&)> Espera;
    std::function<bool()> IsExisteConexaoInternet;
    std::function<bool()> IsTavlioAberto;
    std::function<bool()> AcessoTecnico;

    const QString& URL_BASE() const { return m_urlBase; }
    // "https://" + host + "/arquivo-zip/add" ("/beta/arquivo-zip/add" in the test environment).
    QString UrlArquivoZip() const;
    // Where "Gerar somente log" writes its files and keeps the prepared pictures.
    static QString PastaLog();

    // "Enviar Dados Tavlio": the checked entries in the list's order; the notices at the end.
    // False when a guard stopped it or an upload failed (its message shown under "ALERTA !").
    bool doEnviaDados(const QList<TItem>& aMarcados);
    // Runs one upload; exceptions reach the caller.
    void doSyncroniza(TItem aItem);

    void doSyncronizaProdutos();
    void doSyncronizaCategorias();
    void doSyncronizaOpcionais();
    void doSyncronizaFormasPagamento();
    void doSyncronizaPromocao();
    void doSyncronizaCupons();
    void doSyncronizaProdutosImagensUpload();
    void doSyncronizaEtapas();
    void doSyncronzaBairros();

    // POST of the body to URL_BASE + aURL; the status (200, 201, 202), else raises.
    int doEnviaJSONServidor(const QString& aJSON, const QString& aURL);
    // The archive as the multipart part "path" with the field "hash_restaurante"; 200, else raises.
    int doEnviaImagensServidorR4D(const QString& aArquivoZip, const QString& aURL);
    // The body, with the hash masked, as aTabela + ".json" in PastaLog().
    void doGravaLogJson(const QString& aJSON, const QString& aTabela);
    static QString doLimparStringJson(const QString& aValue);
    // Every file of the folder but ".zip" ones into aCaminhoZip (replaced), deflated, plain names.
    static void doCompactaImagens(const QString& aCaminhoZip);
    static void doApagaImagens(const QString& aCaminho);
    // Marks these products' pictures as online.
    void doAtualizaStatusImagem(const QList<int>& aProdutos);

    // The wipe with its guards, question, technician check and local effects.
    void doResetaBancoOnline();

    // A request to Tavlio's catalogue side: the time-out, the request log, the extra CAs.
    static THttpRequest Requisicao(const QString& aUrl, int aTimeout);

    // The JSON body {"hash_restaurante", "objeto"} of the elements.
    QString Corpo(const QJsonArray& aObjeto) const;

private:
    QSqlDatabase db() const;
    void espera(const QString& aTexto) const;
    // The request on a thread of its own behind the wait window (the screen keeps painting).
    void foraDaTela(const QString& aEspera, const std::function<void()>& aRequisicao) const;
    // Builds, then saves or sends one upload; the success line on 200.
    void envia(const QJsonArray& aObjeto, const QString& aPlural, const QString& aArquivo, const QString& aCaminho,
               const QString& aSucesso);
    bool guardasEnvio() const;

    QSqlDatabase m_db;
    QString m_urlBase;
    QString m_hash;
    // Read when the object is made, as the screen reads them when it opens.
    QJsonArray m_cupons;
    QList<QJsonObject> m_diasProduto;  // with "_mat_001"
};

}  // namespace zunfo::Integracao::Tavlio
