/*
 * Builds the JSON field maps for the two structs of the store toggle reply. Each Classe() ties
 * field names to member pointers through TMapaJson, closes the chain with Fim() and hands out one
 * shared map. A new member needs both its declaration in the header and a Campo line here; without
 * the latter it compiles but stays out of the map.
 */
#include "marketplace/tavlio/Beans.EstabelecimentoStatus.Tavlio.h"

#include "core/uUtilJsonMapa.h"

namespace zunfo::Beans::EstabelecimentoStatus::Tavlio {

// This TResultDTO belongs to the EstabelecimentoStatus namespace and is separate from the search
// reply's struct of the same name: Whatsapp is a bool here and text there, and the address,
// settings and fraction lists are absent.
const TClasseJson& TResultDTO::Classe() {
    using T = TResultDTO;
    // A function-local static is built on the first call, once even with several threads, and the
    // returned reference stays valid afterwards.
    static const TClasseJson c = TMapaJson<T>("TResultDTO")
                                     .Campo("Aberto", &T::Aberto)
                                     .Campo("Capa", &T::Capa)
                                     .Campo("Codigo", &T::Codigo)
                                     .Campo("Cor", &T::Cor)
                                     .Campo("Created", &T::Created)
                                     .Campo("Email", &T::Email)
                                     .Campo("Facebook", &T::Facebook)
                                     .Campo("Id", &T::Id)
                                     .Campo("Id_Link", &T::Id_Link)
                                     .Campo("Instagram", &T::Instagram)
                                     .Campo("Logo", &T::Logo)
                                     .Campo("Modified", &T::Modified)
                                     .Campo("Nome", &T::Nome)
                                     .Campo("Path_Capa", &T::Path_Capa)
                                     .Campo("Path_Logo", &T::Path_Logo)
                                     .Campo("Status", &T::Status)
                                     .Campo("Telefone", &T::Telefone)
                                     .Campo("Token", &T::Token)
                                     .Campo("Url_Capa", &T::Url_Capa)
                                     .Campo("Url_Link", &T::Url_Link)
                                     .Campo("Url_Logo", &T::Url_Logo)
                                     .Campo("Whatsapp", &T::Whatsapp)
                                     .Fim();
    return c;
}

// Result is one TResultDTO, not a list. Paging is the one field registered with a third argument,
// the lower-case "paging".
const TClasseJson& TBeansEstabelecimentoStatusTavlio::Classe() {
    using T = TBeansEstabelecimentoStatusTavlio;
    static const TClasseJson c = TMapaJson<T>("TBeansEstabelecimentoStatusTavlio")
                                     .Campo("Code", &T::Code)
                                     .Campo("Message", &T::Message)
                                     .Campo("Paging", &T::Paging, "paging")
                                     .Campo("Result", &T::Result)
                                     .Campo("Status", &T::Status)
                                     .Fim();
    return c;
}

}  // namespace zunfo::Beans::EstabelecimentoStatus::Tavlio
