#pragma once
// The Tavlio connector: the store page and online menu the establishment runs on Tavlio. No
// token: the one credential is the restaurant's hash ("TAVLIO"/"PASSWORD_RESTAURANTE", kept by
// TSegredos), sent in the body ("hash_restaurante") or as the search key ("codigo").
//
// Settings of section "TAVLIO": "AMBIENTE" (0 production "/api", anything else test
// "/beta/api"), "HOST_PRODUCAO" and "HOST_TESTE" (the API host), "TIPO_PEDIDO" (read by the
// order cycle). The hash never reaches a log: it is masked in the "URL: " and "Enviado: "
// lines, and the establishment's "senha" and "token" in "Recebido: ".
#include "marketplace/Integracao.Campos.h"
#include "marketplace/uIntegracaoBase.h"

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
};

}  // namespace zunfo::Integracao::Tavlio
