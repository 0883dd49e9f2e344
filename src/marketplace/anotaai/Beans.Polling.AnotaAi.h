#pragma once
// The open-orders list of the Anota AI partner API: the id of each order and whether the
// store answered it already ("check").
#include "core/uUtilJson.h"

#include <QString>
#include <vector>

namespace zunfo::Beans::Polling::AnotaAi {

struct TDocs {
    int Check = 0;
    QString _id;  // the order id
    static const TClasseJson& Classe();
};

struct TInfo {
    int Count = 0;  // orders in the list
    int Currentpage = 0;
    std::vector<TDocs> Docs;
    int Limit = 0;
    static const TClasseJson& Classe();
};

struct TBeansPollingAnotaAi {
    TInfo Info;
    bool Success = false;
    static const TClasseJson& Classe();
};

}  // namespace zunfo::Beans::Polling::AnotaAi
