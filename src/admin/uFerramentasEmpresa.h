#pragma once
// The company page's and the e-mail page's tools of the settings screen: the download of the
// establishment's registration data from the maker's customer-data service, the maker's
// default mail account and the test message sent in the background with its statuses.
#include "admin/uConfiguracaoDados.h"

#include <functional>

namespace zunfo::admin {

class TDadosEmpresaServidor {
public:
    TDadosEmpresaServidor() = delete;
    // "GERAL"/"URL_DADOS_CLIENTE": the service's address (default: the maker's API host with
    // "/api/consulta/dados_cliente.php").
    static QString Endereco();
    // "GERAL"/"CNPJ_SOFTWARE_HOUSE": the software house's CNPJ put on the SAT page.
    static QString CnpjSoftwareHouse();
    static constexpr const char* CnpjSoftwareHousePadrao = "16716114000172";
    // The whole action on the screen's values: checks, the question, the request, the members
    // into the company's controls, the mail account, the SAT signature and the dialogs. True
    // when the data was downloaded.
    static bool Baixa(TConfiguracaoDados& d);
};

// The maker's mail account into the e-mail page's controls (after doRequestSMTP stored it).
void CarregaContaEmail(TConfiguracaoDados& d);
// "Atualizar Configurações SMTP".
bool AtualizaContaSmtp(TConfiguracaoDados& d);

// The mail component's statuses, in the order a message goes through them.
enum TStatusEnvio {
    pmsStartProcess, pmsConfigHeaders, pmsLoginSMTP, pmsStartSends, pmsSendTo, pmsSendData, pmsLogoutSMTP, pmsDone,
    pmsAddingMimeParts, pmsSendCC, pmsSendBCC, pmsSendReplyTo, pmsError
};
// The status label's text; empty for the statuses that leave it unchanged.
QString TextoStatusEnvio(int status);

class TEmailTeste {
public:
    // Receives every status from the sending thread (pmsError with the reason).
    using TProgresso = std::function<void(int status, const QString& erro)>;
    TEmailTeste() = delete;
    // The eight checks (a danger dialog "ERRO" with the first one's text, false), then the
    // message configured from the stored account and handed to a thread of its own. An error
    // before the hand-over shows "ERRO" and gives false.
    static bool Envia(const TConfiguracaoDados& d, TProgresso progresso);
    static constexpr const char* Corpo = "<h1>Mensagem de Teste enviada pelo Sistema</h1>";
    // Waits for the threads still sending (program end, tests).
    static void AguardaEnvios();
};

}  // namespace zunfo::admin
