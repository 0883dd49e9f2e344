#pragma once
// The company lookup by CNPJ through the maker's web API: GET <host>/api/consulta/
// consulta_cnpj.php?cnpj=<14 digits>[&atualizar=1], answered with {"result": {...}}. The host
// is the setting "GERAL"/"URL_API_CONSULTA". Every failure is raised as zunfo::Exception with
// "[ERRO AO CONSULTAR:] " in front of its text.
#include "core/Sistema.Beans.h"

#include <functional>
#include <memory>

namespace zunfo {

class TdmConsultaCNPJ {
public:
    static constexpr const char* HostPadrao = "https://api.zunfo.com.br";
    static constexpr const char* TagErro = "[ERRO AO CONSULTAR:] ";

    // A new record owned by the caller; aAtualizado asks the maker to refresh its own copy.
    static std::unique_ptr<Sistema::Beans::TConfigEmpresa> doRequestCNPJ(const QString& aCnpj, bool aAtualizado);

    // Whether the station reaches the internet (IsExisteConexaoInternet); the program's probe
    // unless replaced (tests).
    static bool IsComInternet();
    static void SetVerificaInternet(std::function<bool()> verifica);
};

}  // namespace zunfo
