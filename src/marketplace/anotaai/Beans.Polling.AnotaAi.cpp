/*
 * Gives the JSON reader one key table per struct of the open-orders list, each built on the first
 * call and shared afterwards, with the root reaching TDocs through TInfo.
 */
#include "marketplace/anotaai/Beans.Polling.AnotaAi.h"

#include "core/uUtilJsonMapa.h"

namespace zunfo::Beans::Polling::AnotaAi {

const TClasseJson& TDocs::Classe() {
    using T = TDocs;
    // An entry carries no order content; customer, lines and payments come with the separate order
    // document.
    static const TClasseJson c = TMapaJson<T>("TDocs").Campo("check", &T::Check).Campo("_id", &T::_id).Fim();
    return c;
}

// Not the TInfo of the order document; only the namespace tells them apart.
const TClasseJson& TInfo::Classe() {
    using T = TInfo;
    static const TClasseJson c = TMapaJson<T>("TInfo")
                                     .Campo("count", &T::Count)
                                     .Campo("currentpage", &T::Currentpage)
                                     .Campo("docs", &T::Docs)
                                     .Campo("limit", &T::Limit)
                                     .Fim();
    return c;
}

const TClasseJson& TBeansPollingAnotaAi::Classe() {
    using T = TBeansPollingAnotaAi;
    static const TClasseJson c =
        TMapaJson<T>("TBeansPollingAnotaAi").Campo("info", &T::Info).Campo("success", &T::Success).Fim();
    return c;
}

}  // namespace zunfo::Beans::Polling::AnotaAi
