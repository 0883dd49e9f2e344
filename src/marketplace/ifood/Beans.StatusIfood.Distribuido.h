#pragma once
// iFood's answer to the merchant status query: an array of entries, one per operation and
// sales channel; the connector looks only at the state of the first.
#include "core/uUtilJson.h"

#include <QString>
#include <vector>

namespace zunfo::Beans::StatusIfood::Distribuido {

struct TMessageDTO_001 {
    QString Description;
    QString Subtitle;
    QString Title;
    static const TClasseJson& Classe();
};

struct TMessageDTO {
    QString Description;
    QString Subtitle;
    QString Title;
    static const TClasseJson& Classe();
};

struct TValidationsDTO {
    QString Code;
    QString Id;
    TMessageDTO Message;
    QString State;
    static const TClasseJson& Classe();
};

struct TReopenableDTO {
    QString Identifier;
    bool Reopenable = false;
    QString Type;
    static const TClasseJson& Classe();
};

struct TItemDTO {
    bool Available = false;
    TMessageDTO_001 Message;
    QString Operation;
    TReopenableDTO Reopenable;
    QString SalesChannel;
    QString State;  // "OK" means online
    std::vector<TValidationsDTO> Validations;
    static const TClasseJson& Classe();
};

// A root array is read into Items.
struct TBeansStatusIfoodDistribuido {
    std::vector<TItemDTO> Items;
    static const TClasseJson& Classe();
};

}  // namespace zunfo::Beans::StatusIfood::Distribuido
