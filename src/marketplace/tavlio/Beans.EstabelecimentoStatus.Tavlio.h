#pragma once
// The reply of Tavlio's store toggle ("/restaurantes/aberto-fechado"): one establishment with
// the state it is in after the toggle.
#include "core/uUtilJson.h"

#include <QString>
#include <vector>

namespace zunfo::Beans::EstabelecimentoStatus::Tavlio {

struct TResultDTO {
    int Aberto = 0;  // 1 = open
    QString Capa;
    QString Codigo;
    QString Cor;
    QString Created;
    QString Email;
    QString Facebook;
    int Id = 0;
    QString Id_Link;
    QString Instagram;
    QString Logo;
    QString Modified;
    QString Nome;
    QString Path_Capa;
    QString Path_Logo;
    int Status = 0;
    bool Telefone = false;
    QString Token;
    QString Url_Capa;
    QString Url_Link;
    QString Url_Logo;
    bool Whatsapp = false;
    static const TClasseJson& Classe();
};

struct TBeansEstabelecimentoStatusTavlio {
    int Code = 0;
    TVazioJson Message;
    std::vector<TVazioJson> Paging;
    TResultDTO Result;
    int Status = 0;
    static const TClasseJson& Classe();
};

}  // namespace zunfo::Beans::EstabelecimentoStatus::Tavlio
