#pragma once
// The maker's web API besides the company lookup (core/uConsultaCNPJ.h): the default SMTP
// account, the report of the certificate's expiry, and the program's mail account as the mail
// component takes it. Hosts are settings: "GERAL"/"URL_API_CONSULTA" (the API),
// "GERAL"/"HOST_SMTP_TRANSACIONAL" (the provider behind the maker's default account) and
// "GERAL"/"REMETENTE_FISCAL" (the fixed sender of fiscal e-mails on that provider).
// "GERAL"/"ARQUIVO_CA_WEB" may name a PEM file of authorities trusted besides the system's
// for the lookups and downloads (a private mirror); servers are always verified.
#include "core/Helper.Json.h"

#include <QDate>
#include <QString>

namespace zunfo {

class THttpRequest;

// The answer of a GET to the maker's API, whose data is the object "result". Transport
// failures raise in the user's words, any status but 200 "Consulta não retornou dados !".
class TRespostaApi {
public:
    explicit TRespostaApi(THttpRequest& aPedido);
    // A member of "result" as text; empty when missing.
    QString Texto(const char* aMembro) const;

private:
    Helper::Json::TJsonReader m_json;
};

// The program's mail account (CONF/CONFIGURACAO.XML: "SERVIDOR_SMTP", "USUARIO_SMTP",
// "REMETENTE", "SENHA_SMTP", "PORTA_SMTP", "AUTENTICACAO").
struct TContaEmail {
    enum class TSeguranca { StartTLS, Implicita };
    QString Host;
    QString De;            // the sender's address
    QString ResponderPara; // empty unless the provider's fixed sender is used
    QString NomeDe;
    QString Usuario;
    QString Senha;
    int Porta = 0;
    // "AUTENTICACAO" 1: TLS from the first byte; anything else STARTTLS, which the server must
    // offer: the password never travels in clear.
    TSeguranca Seguranca = TSeguranca::StartTLS;
    QString ArquivoCA;  // "ARQUIVO_CA_SMTP": authorities trusted for the server; empty: the system's
};

class TdmApiFabricante {
public:
    static constexpr const char* HostSmtpTransacionalPadrao = "smtp.sendgrid.net";
    static constexpr const char* RemetenteFiscalPadrao = "fiscal@zunfo.com.br";
    static constexpr const char* ErroConfiguraEmail = "Erro ao configurar E-mail ! \r\n";

    // "GERAL"/"URL_API_CONSULTA" (default the maker's host).
    static QString HostApi();
    // Adds the authorities of "GERAL"/"ARQUIVO_CA_WEB" to the request, when set.
    static THttpRequest& PreparaRequisicao(THttpRequest& r);

    // The stored account. A password stored in clear by an older version is stored again
    // enciphered; the password becomes known to the log filter. A port or "AUTENTICACAO" that
    // is not a number (empty included) fails: every failure raises zunfo::Exception with
    // ErroConfiguraEmail in front of the reason.
    static TContaEmail doLeContaEmail();

    // Stores the maker's default SMTP account in the mail account settings (the password
    // enciphered). Raises "[ERRO AO CONSULTAR:] " + the reason.
    static void doRequestSMTP();

    // Tells the maker when the certificate of the company (CNPJ, mask allowed) expires; only
    // logs (request log, action "DoEnviaVencimentoCertificado"), never raises.
    static void DoEnviaVencimentoCertificado(const QDate& aVencimento, const QString& aCnpj);

    // The IBGE city code of a postal code from ViaCEP's JSON answer; 0 when none is found or
    // on any error.
    static int doConsultaCodigoIBGE(const QString& CEP);
};

}  // namespace zunfo
