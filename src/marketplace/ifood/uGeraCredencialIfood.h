#pragma once
// What the iFood credential wizard does besides its widgets: the checks of each page, the user
// code (device-style authorisation), the credential test that stores the first token pair and
// the store-status test. The requests use the connector's endpoints and form fields but not its
// request frame, and leave no request log.
#include <QString>

#include <optional>

namespace zunfo::Integracao::IFOOD {

struct TCamposCredencialIfood {
    QString ClientId;
    QString ClientSecret;
    QString IdLoja;
    QString CodigoAtivacao;
    QString CodigoAutorizacao;
};

// The user-code answer: the activation code to type in the portal, the verifier of the later
// token exchange and the address that opens the portal on that code.
struct TCodigoAtivacaoIfood {
    QString UserCode;
    QString Verificador;
    QString UrlLiberacao;
};

class TGeraCredencialIfoodDados {
public:
    TGeraCredencialIfoodDados() = delete;

    static constexpr int QuantidadePaginas = 6;

    // The text of the first check of the page that fails (blanks trimmed); empty when the page
    // may be left with "Próximo".
    static QString ValidaPagina(int aPagina, const TCamposCredencialIfood& aCampos);

    // The values the wizard opens with: client id and secret deciphered, the store id.
    static TCamposCredencialIfood CamposGuardados();

    // POST "/oauth/userCode" with the client id; none when iFood did not answer 200 with content.
    static std::optional<TCodigoAtivacaoIfood> doGeraCodigoAtivacao(const QString& aClientId);

    // The authorization-code grant (15 s). On 200 the token keys of section "IFOOD" are written
    // (the tokens enciphered, the time now, the lifetime) and the result is whether an access
    // token came; any other status is false and writes nothing.
    static bool doTestaCredenciais(const QString& aClientId, const QString& aClientSecret, const QString& aVerificador,
                                   const QString& aCodigoAutorizacao);

    // GET the merchant's status with that token (15 s): true on 200 with content.
    static bool doTestaStatusLoja(const QString& aToken, const QString& aMerchantId);
};

}  // namespace zunfo::Integracao::IFOOD
