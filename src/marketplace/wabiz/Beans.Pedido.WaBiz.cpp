/*
 * Builds, for each struct of the order document, a table that pairs JSON keys with members. Each
 * Classe() fills its table on the first call, in a function-local static that the language
 * initialises once even under concurrent calls, and later calls return a reference to that same
 * table. The tables nest as the document does: TBeansWaBiz holds TItems, then TProducts, TParts,
 * TCustomization, TGrupoOpcoes and TOptions, while TService and TDelivery both hold a TPayment.
 * LeJson<TBeansWaBiz> starts from the root table, so a member added to a struct also needs its
 * Campo line here.
 */
#include "marketplace/wabiz/Beans.Pedido.WaBiz.h"

#include "core/uUtilJsonMapa.h"

namespace zunfo::Beans::Pedido::WaBiz {

// Document and phone are text, so leading zeros survive. doLePedido later reduces Document and
// PhoneNumber to digits and puts PhoneCode, as received, in front of the number.
const TClasseJson& TCustomer::Classe() {
    using T = TCustomer;
    static const TClasseJson c = TMapaJson<T>("TCustomer")
                                     .Campo("document", &T::Document)
                                     .Campo("email", &T::Email)
                                     .Campo("name", &T::Name)
                                     .Campo("phoneCode", &T::PhoneCode)
                                     .Campo("phoneNumber", &T::PhoneNumber)
                                     .Fim();
    return c;
}

// The code is mapped as text although doLePedido needs a number: there "12" becomes 12, an empty
// code becomes 0 and "12a" rejects the order.
const TClasseJson& TPayment::Classe() {
    using T = TPayment;
    static const TClasseJson c = TMapaJson<T>("TPayment")
                                     .Campo("cardFlag", &T::CardFlag)
                                     .Campo("externalCode", &T::ExternalCode)
                                     .Campo("name", &T::Name)
                                     .Campo("type", &T::Type)
                                     .Campo("value", &T::Value)
                                     .Fim();
    return c;
}

// The address members are copied into the customer record when the service type is "delivery". Tax
// is taken on another condition, that this payment has a name.
const TClasseJson& TDelivery::Classe() {
    using T = TDelivery;
    static const TClasseJson c = TMapaJson<T>("TDelivery")
                                     .Campo("address", &T::Address)
                                     .Campo("city", &T::City)
                                     .Campo("number", &T::Number)
                                     .Campo("payment", &T::Payment)
                                     .Campo("postalCode", &T::PostalCode)
                                     .Campo("region", &T::Region)
                                     .Campo("state", &T::State)
                                     .Campo("tax", &T::Tax)
                                     .Campo("compl", &T::Compl)
                                     .Campo("referencePoint", &T::ReferencePoint)
                                     .Fim();
    return c;
}

// Both payments can be present in the document. doLePedido takes the one held here directly if it
// has a name, and otherwise the one inside Delivery.
const TClasseJson& TService::Classe() {
    using T = TService;
    static const TClasseJson c = TMapaJson<T>("TService")
                                     .Campo("type", &T::Type)
                                     .Campo("payment", &T::Payment)
                                     .Campo("delivery", &T::Delivery)
                                     .Fim();
    return c;
}

const TClasseJson& TPriceRules::Classe() {
    using T = TPriceRules;
    static const TClasseJson c = TMapaJson<T>("TPriceRules")
                                     .Campo("extrasPriceMode", &T::ExtrasPriceMode)
                                     .Campo("partitionPriceMode", &T::PartitionPriceMode)
                                     .Fim();
    return c;
}

// AcceptPartition matters for the additionals of a pizza by size: an option at 6.00 so marked, on
// a pizza of two flavours, adds 3.00 to each flavour's line.
const TClasseJson& TOptions::Classe() {
    using T = TOptions;
    static const TClasseJson c = TMapaJson<T>("TOptions")
                                     .Campo("acceptPartition", &T::AcceptPartition)
                                     .Campo("externalCode", &T::ExternalCode)
                                     .Campo("name", &T::Name)
                                     .Campo("price", &T::Price)
                                     .Fim();
    return c;
}

const TClasseJson& TGrupoOpcoes::Classe() {
    using T = TGrupoOpcoes;
    static const TClasseJson c = TMapaJson<T>("TGrupoOpcoes").Campo("name", &T::Name).Campo("options", &T::Options).Fim();
    return c;
}

// Edge is one group while the other three are lists of groups, so code that walks the options must
// treat it apart, as cadaOpcao does.
const TClasseJson& TCustomization::Classe() {
    using T = TCustomization;
    static const TClasseJson c = TMapaJson<T>("TCustomization")
                                     .Campo("additionals", &T::Additionals)
                                     .Campo("edge", &T::Edge)
                                     .Campo("others", &T::Others)
                                     .Campo("combo", &T::Combo)
                                     .Fim();
    return c;
}

const TClasseJson& TParts::Classe() {
    using T = TParts;
    static const TClasseJson c = TMapaJson<T>("TParts")
                                     .Campo("customization", &T::Customization)
                                     .Campo("externalCode", &T::ExternalCode)
                                     .Campo("name", &T::Name)
                                     .Campo("obs", &T::Obs)
                                     .Campo("price", &T::Price)
                                     .Fim();
    return c;
}

// Price belongs to the whole product, not to a part; doLeProduto divides it among the parts when a
// pizza is sold by fractions.
const TClasseJson& TProducts::Classe() {
    using T = TProducts;
    static const TClasseJson c = TMapaJson<T>("TProducts")
                                     .Campo("parts", &T::Parts)
                                     .Campo("pos", &T::Pos)
                                     .Campo("price", &T::Price)
                                     .Campo("qty", &T::Qty)
                                     .Campo("unity", &T::Unity)
                                     .Campo("discount", &T::Discount)
                                     .Fim();
    return c;
}

// GroupExternalCode steers doLeProduto: it tells a pizza by size from a combo, and an empty one
// next to a fractional flavour sends the product to the default line.
const TClasseJson& TItems::Classe() {
    using T = TItems;
    static const TClasseJson c = TMapaJson<T>("TItems")
                                     .Campo("groupName", &T::GroupName)
                                     .Campo("products", &T::Products)
                                     .Campo("subGroupName", &T::SubGroupName)
                                     .Campo("groupExternalCode", &T::GroupExternalCode)
                                     .Fim();
    return c;
}

// InternalKey and OrderNumber become the order's long and short references, which also identify it
// in the log when reading it fails.
const TClasseJson& TBeansWaBiz::Classe() {
    using T = TBeansWaBiz;
    static const TClasseJson c = TMapaJson<T>("TBeansWaBiz")
                                     .Campo("customer", &T::Customer)
                                     .Campo("dateTime", &T::DateTime)
                                     .Campo("discounts", &T::Discounts)
                                     .Campo("internalKey", &T::InternalKey)
                                     .Campo("items", &T::Items)
                                     .Campo("orderNumber", &T::OrderNumber)
                                     .Campo("priceRules", &T::PriceRules)
                                     .Campo("service", &T::Service)
                                     .Campo("status", &T::Status)
                                     .Campo("total", &T::Total)
                                     .Campo("obs", &T::Obs)
                                     .Fim();
    return c;
}

}  // namespace zunfo::Beans::Pedido::WaBiz
