/*
 * Binds the JSON keys of the merchant status answer to the members of the status classes, so that
 * the generic reader can fill them. Each Classe() builds its map on the first call and keeps it
 * for the life of the program, and a nested type brings its own map through its own Classe(). A
 * member without a Campo entry stays at its default when an answer is read.
 */
#include "marketplace/ifood/Beans.StatusIfood.Distribuido.h"

#include "core/uUtilJsonMapa.h"

namespace zunfo::Beans::StatusIfood::Distribuido {

const TClasseJson& TMessageDTO_001::Classe() {
    using T = TMessageDTO_001;
    // A function-local static is built once, even when threads make the first call together, and
    // the returned reference stays valid until the program ends. The other maps rely on the same
    // rule.
    static const TClasseJson c = TMapaJson<T>("TMessageDTO_001")
                                     .Campo("Description", &T::Description)
                                     .Campo("Subtitle", &T::Subtitle)
                                     .Campo("Title", &T::Title)
                                     .Fim();
    return c;
}

// Same members as TMessageDTO_001 but a separate type: this one belongs to a validation, the other
// to the item, so a field added to one does not appear in the other.
const TClasseJson& TMessageDTO::Classe() {
    using T = TMessageDTO;
    static const TClasseJson c = TMapaJson<T>("TMessageDTO")
                                     .Campo("Description", &T::Description)
                                     .Campo("Subtitle", &T::Subtitle)
                                     .Campo("Title", &T::Title)
                                     .Fim();
    return c;
}

const TClasseJson& TValidationsDTO::Classe() {
    using T = TValidationsDTO;
    static const TClasseJson c = TMapaJson<T>("TValidationsDTO")
                                     .Campo("Code", &T::Code)
                                     .Campo("Id", &T::Id)
                                     .Campo("Message", &T::Message)
                                     .Campo("State", &T::State)
                                     .Fim();
    return c;
}

const TClasseJson& TReopenableDTO::Classe() {
    using T = TReopenableDTO;
    static const TClasseJson c = TMapaJson<T>("TReopenableDTO")
                                     .Campo("Identifier", &T::Identifier)
                                     .Campo("Reopenable", &T::Reopenable)
                                     .Campo("Type", &T::Type)
                                     .Fim();
    return c;
}

const TClasseJson& TItemDTO::Classe() {
    using T = TItemDTO;
    static const TClasseJson c = TMapaJson<T>("TItemDTO")
                                     .Campo("Available", &T::Available)
                                     .Campo("Message", &T::Message)
                                     .Campo("Operation", &T::Operation)
                                     .Campo("Reopenable", &T::Reopenable)
                                     .Campo("SalesChannel", &T::SalesChannel)
                                     .Campo("State", &T::State)
                                     .Campo("Validations", &T::Validations, "validations")
                                     .Fim();
    return c;
}

const TClasseJson& TBeansStatusIfoodDistribuido::Classe() {
    using T = TBeansStatusIfoodDistribuido;
    // The root array lands in this single field, so it is the way into the whole answer.
    static const TClasseJson c = TMapaJson<T>("TBeansStatusIfoodDistribuido").Campo("Items", &T::Items, "Items").Fim();
    return c;
}

}  // namespace zunfo::Beans::StatusIfood::Distribuido
