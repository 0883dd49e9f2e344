#pragma once
// The postal-code lookup on the web: ViaCEP's JSON query (GET <host>ws/<8 digits>/json/) and,
// when that finds nothing and "GERAL"/"CONSULTAR_SEGUNDO_WS_CEP" (default true) allows it,
// OpenCEP (GET <host>v1/<8 digits>). Hosts are the settings "GERAL"/"URL_VIACEP" and
// "GERAL"/"URL_OPENCEP". The wait window shows which service is asked.
#include <QString>

namespace zunfo {

struct TEndereco {
    bool EnderecoOK = false;
    QString Bairro, CEP, CodigoIBGE, Complemento, Logradouro, Municipio, Tipo_Logradouro, UF, Altitude, Latitude,
        Longitude;
};

class TConsultaCep {
public:
    static constexpr const char* HostViaCep = "https://viacep.com.br/";
    static constexpr const char* HostOpenCep = "https://opencep.com/";

    // An empty code or one found nowhere answers EnderecoOK false; when a service failed and
    // none found it, the failures' texts are raised (zunfo::Exception).
    static TEndereco DoConsultaCEP(const QString& ACEP);
    // ViaCEP's JSON query for the code (digits only).
    static QString UrlViaCep(const QString& aCep);
};

}  // namespace zunfo
