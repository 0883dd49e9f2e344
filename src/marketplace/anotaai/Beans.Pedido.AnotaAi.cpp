/*
 * Ties the JSON keys of an Anota AI order to the C++ members that receive them, one table per
 * struct. Each Classe() builds its table on the first call, in a function-local static, and hands
 * out the same object from then on, so the reference stays good for the life of the program. The
 * tables nest as the document does: TBeansAnotaAi leads to TInfo, and TInfo to customer, address,
 * schedule, payments and lines. A member without a Campo entry here gets nothing from the JSON.
 */
#include "marketplace/anotaai/Beans.Pedido.AnotaAi.h"

#include "core/uUtilJsonMapa.h"

namespace zunfo::Beans::Pedido::AnotaAi {

// Name, phone and tax number are kept as sent. doLePedido does the cleaning later: upper case for
// the name, digits alone for the phone, and a CPF or CNPJ check for the tax number.
const TClasseJson& TCustomer::Classe() {
    using T = TCustomer;
    static const TClasseJson c = TMapaJson<T>("TCustomer")
                                     .Campo("id", &T::Id)
                                     .Campo("name", &T::Name)
                                     .Campo("phone", &T::Phone)
                                     .Campo("taxPayerIdentificationNumber", &T::TaxPayerIdentificationNumber)
                                     .Fim();
    return c;
}

const TClasseJson& TCoordinates::Classe() {
    using T = TCoordinates;
    static const TClasseJson c =
        TMapaJson<T>("TCoordinates").Campo("latitude", &T::Latitude).Campo("longitude", &T::Longitude).Fim();
    return c;
}

// The address comes in separate parts as well as in one formatted text. doLePedido fills the
// customer from the parts, so street, number and district each need their own key here.
const TClasseJson& TDeliveryAddress::Classe() {
    using T = TDeliveryAddress;
    static const TClasseJson c = TMapaJson<T>("TDeliveryAddress")
                                     .Campo("city", &T::City)
                                     .Campo("complement", &T::Complement)
                                     .Campo("coordinates", &T::Coordinates)
                                     .Campo("country", &T::Country)
                                     .Campo("formattedAddress", &T::FormattedAddress)
                                     .Campo("neighborhood", &T::Neighborhood)
                                     .Campo("postalCode", &T::PostalCode)
                                     .Campo("reference", &T::Reference)
                                     .Campo("state", &T::State)
                                     .Campo("streetName", &T::StreetName)
                                     .Campo("streetNumber", &T::StreetNumber)
                                     .Fim();
    return c;
}

// A non-blank "date" is what makes an order count as scheduled. "start" and "end" are then needed
// too, since doLePedido refuses a schedule whose times it cannot read.
const TClasseJson& TScheduleOrder::Classe() {
    using T = TScheduleOrder;
    static const TClasseJson c = TMapaJson<T>("TScheduleOrder")
                                     .Campo("date", &T::Date)
                                     .Campo("end", &T::End)
                                     .Campo("start", &T::Start)
                                     .Campo("timezone", &T::Timezone)
                                     .Fim();
    return c;
}

// doLePedido adds up the values of the entries, so fees of 2.00 and 1.50 give a surcharge of 3.50.
const TClasseJson& TAdditionalFeesDTO::Classe() {
    using T = TAdditionalFeesDTO;
    static const TClasseJson c = TMapaJson<T>("TAdditionalFeesDTO")
                                     .Campo("type", &T::Type)
                                     .Campo("description", &T::Description)
                                     .Campo("value", &T::Value)
                                     .Fim();
    return c;
}

const TClasseJson& TDiscounts::Classe() {
    using T = TDiscounts;
    static const TClasseJson c = TMapaJson<T>("TDiscounts").Campo("amount", &T::Amount).Campo("tag", &T::Tag).Fim();
    return c;
}

// "value" is text while "changeFor" is a number, so the amount goes through ValorPagamento, which
// takes a comma or a point as decimal mark. "externalId" is text too and may hold no number.
const TClasseJson& TPayments::Classe() {
    using T = TPayments;
    static const TClasseJson c = TMapaJson<T>("TPayments")
                                     .Campo("cardSelected", &T::CardSelected)
                                     .Campo("changeFor", &T::ChangeFor)
                                     .Campo("code", &T::Code)
                                     .Campo("externalId", &T::ExternalId)
                                     .Campo("name", &T::Name)
                                     .Campo("prepaid", &T::Prepaid)
                                     .Campo("value", &T::Value)
                                     .Fim();
    return c;
}

// "id" and "id_parent" form a tree inside a flat list: a flavour with id_parent 7 hangs under the
// sub-item with id 7. The combo helpers find sizes and sibling flavours through this pair, so both
// keys have to stay mapped.
const TClasseJson& TSubItems::Classe() {
    using T = TSubItems;
    static const TClasseJson c = TMapaJson<T>("TSubItems")
                                     .Campo("externalCode", &T::ExternalCode)
                                     .Campo("externalId", &T::ExternalId)
                                     .Campo("id", &T::Id)
                                     .Campo("id_parent", &T::Id_parent)
                                     .Campo("name", &T::Name)
                                     .Campo("price", &T::Price)
                                     .Campo("quantity", &T::Quantity)
                                     .Campo("total", &T::Total)
                                     .Fim();
    return c;
}

// "subItems" is a list read through the table of TSubItems. "total" is needed beside "price"
// because doLeItem derives unit prices from it, dividing by the quantity.
const TClasseJson& TItems::Classe() {
    using T = TItems;
    static const TClasseJson c = TMapaJson<T>("TItems")
                                     .Campo("externalId", &T::ExternalId)
                                     .Campo("id", &T::Id)
                                     .Campo("name", &T::Name)
                                     .Campo("observation", &T::Observation)
                                     .Campo("price", &T::Price)
                                     .Campo("quantity", &T::Quantity)
                                     .Campo("subItems", &T::SubItems)
                                     .Campo("total", &T::Total)
                                     .Fim();
    return c;
}

const TClasseJson& TMerchant::Classe() {
    using T = TMerchant;
    static const TClasseJson c = TMapaJson<T>("TMerchant")
                                     .Campo("id", &T::Id)
                                     .Campo("name", &T::Name)
                                     .Campo("restaurantId", &T::RestaurantId)
                                     .Campo("unit", &T::Unit)
                                     .Fim();
    return c;
}

const TClasseJson& TPdv::Classe() {
    using T = TPdv;
    static const TClasseJson c = TMapaJson<T>("TPdv").Campo("status", &T::Status).Fim();
    return c;
}

// "check" decides the order's status; "type", "schedule_order" and "qr_description" together
// decide its kind. "_id" becomes Referencia and "shortReference" becomes ReferenciaCurta.
const TClasseJson& TInfo::Classe() {
    using T = TInfo;
    static const TClasseJson c = TMapaJson<T>("TInfo")
                                     .Campo("additionalFees", &T::AdditionalFees)
                                     .Campo("deliveryAddress", &T::DeliveryAddress)
                                     .Campo("check", &T::Check)
                                     .Campo("createdAt", &T::CreatedAt)
                                     .Campo("customer", &T::Customer)
                                     .Campo("deliveryFee", &T::DeliveryFee)
                                     .Campo("discounts", &T::Discounts)
                                     .Campo("_id", &T::_id)
                                     .Campo("items", &T::Items)
                                     .Campo("menu_version", &T::Menu_version)
                                     .Campo("qr_description", &T::Qr_description)
                                     .Campo("merchant", &T::Merchant)
                                     .Campo("observation", &T::Observation)
                                     .Campo("payments", &T::Payments)
                                     .Campo("pdv", &T::Pdv)
                                     .Campo("schedule_order", &T::Schedule_order)
                                     .Campo("shortReference", &T::ShortReference)
                                     .Campo("time_max", &T::Time_max)
                                     .Campo("total", &T::Total)
                                     .Campo("type", &T::Type)
                                     .Fim();
    return c;
}

// Root of the document and the type handed to LeJson; the order itself sits one level down, under
// "info".
const TClasseJson& TBeansAnotaAi::Classe() {
    using T = TBeansAnotaAi;
    static const TClasseJson c = TMapaJson<T>("TBeansAnotaAi").Campo("info", &T::Info).Campo("success", &T::Success).Fim();
    return c;
}

}  // namespace zunfo::Beans::Pedido::AnotaAi
