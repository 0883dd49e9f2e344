#pragma once
// The fiscal error table: message fragments published by the maker that tell the issuing
// code what kind of failure a rejection is (local fault, time-out, duplicate, offline).
// The main data module forwards CarregaErrosNFCe and EhCodigoErroMapeado here.
#include <QString>

namespace zunfo {

// The handling classes, in the order the issuing code knows them.
enum TErroEnvioFiscal { tefNone, tefLocal, tefTimeout, tefDupliciade, tefOffline };

class TTabelaErroEnvioFiscal {
public:
    // Config.ini key holding the base address of the maker's web API.
    static constexpr const char* SecaoApi = "API";
    static constexpr const char* ChaveUrlBase = "URL_BASE";
    static constexpr const char* RecursoMapaErros = "/system/v1/sistema/mapa-erros-nfce";

    // Downloads the table and stores it. An answer other than 200 with a body changes
    // nothing; transport, JSON and database errors reach the caller. Without a configured
    // address nothing is downloaded. Returns empty text.
    static QString CarregaErrosNFCe();
    // Stores a downloaded document: one row per text, all in one transaction.
    static void AtualizaTabelaErrosNFCe(const QString& aJson);
    // True when the message contains an active text of that class for that model
    // (55 = NF-e, any other non-zero = NFC-e). Raises "[PROCURAR CÓDIGO ERRO] - ...".
    static bool EhCodigoErroMapeado(const QString& aMensagemErro, TErroEnvioFiscal aTipoErro, int aModeloDocumento);

    // "LOCAL", "TIMEOUT", "DUPLICIDADE", "OFFLINE"; empty for tefNone.
    static QString TipoTratamento(TErroEnvioFiscal aTipoErro);
    // The error map's address from the setting; empty when no address is set.
    static QString UrlMapaErros();
};

}  // namespace zunfo
