#include "marketplace/ifood/Beans.Pedido.Ifood.Distribuido.h"

#include "core/uUtilJsonMapa.h"

namespace zunfo::Beans::Pedido::Ifood::Distribuido {

const TClasseJson& TTotalDTO::Classe() {
    using T = TTotalDTO;
    static const TClasseJson c = TMapaJson<T>("TTotalDTO")
                                     .Campo("AdditionalFees", &T::AdditionalFees)
                                     .Campo("Benefits", &T::Benefits)
                                     .Campo("DeliveryFee", &T::DeliveryFee)
                                     .Campo("OrderAmount", &T::OrderAmount)
                                     .Campo("SubTotal", &T::SubTotal)
                                     .Fim();
    return c;
}

const TClasseJson& TAdditionalFeesDTO::Classe() {
    using T = TAdditionalFeesDTO;
    static const TClasseJson c = TMapaJson<T>("TAdditionalFeesDTO")
                                     .Campo("Type", &T::Type)
                                     .Campo("Description", &T::Description)
                                     .Campo("Value", &T::Value)
                                     .Fim();
    return c;
}

const TClasseJson& TSponsorshipValuesDTO::Classe() {
    using T = TSponsorshipValuesDTO;
    static const TClasseJson c = TMapaJson<T>("TSponsorshipValuesDTO")
                                     .Campo("Name", &T::Name)
                                     .Campo("Description", &T::Description)
                                     .Campo("Value", &T::Value)
                                     .Fim();
    return c;
}

const TClasseJson& TBenefitsDTO::Classe() {
    using T = TBenefitsDTO;
    static const TClasseJson c = TMapaJson<T>("TBenefitsDTO")
                                     .Campo("SponsorshipValues", &T::SponsorshipValues, "sponsorshipValues")
                                     .Campo("Target", &T::Target)
                                     .Campo("Value", &T::Value)
                                     .Fim();
    return c;
}

const TClasseJson& TCardDTO::Classe() {
    using T = TCardDTO;
    static const TClasseJson c = TMapaJson<T>("TCardDTO")
                                     .Campo("Brand", &T::Brand)
                                     .Fim();
    return c;
}

const TClasseJson& TWalletDTO::Classe() {
    using T = TWalletDTO;
    static const TClasseJson c = TMapaJson<T>("TWalletDTO")
                                     .Campo("Name", &T::Name)
                                     .Fim();
    return c;
}

const TClasseJson& TCashDTO::Classe() {
    using T = TCashDTO;
    static const TClasseJson c = TMapaJson<T>("TCashDTO")
                                     .Campo("ChangeFor", &T::ChangeFor)
                                     .Fim();
    return c;
}

const TClasseJson& TMethodsDTO::Classe() {
    using T = TMethodsDTO;
    static const TClasseJson c = TMapaJson<T>("TMethodsDTO")
                                     .Campo("Card", &T::Card)
                                     .Campo("Currency", &T::Currency)
                                     .Campo("Method", &T::Method)
                                     .Campo("Prepaid", &T::Prepaid)
                                     .Campo("Type", &T::Type)
                                     .Campo("Value", &T::Value)
                                     .Campo("Wallet", &T::Wallet)
                                     .Campo("Cash", &T::Cash)
                                     .Fim();
    return c;
}

const TClasseJson& TPaymentsDTO::Classe() {
    using T = TPaymentsDTO;
    static const TClasseJson c = TMapaJson<T>("TPaymentsDTO")
                                     .Campo("Methods", &T::Methods, "methods")
                                     .Campo("Pending", &T::Pending)
                                     .Campo("Prepaid", &T::Prepaid)
                                     .Fim();
    return c;
}

const TClasseJson& TPhoneDTO::Classe() {
    using T = TPhoneDTO;
    static const TClasseJson c = TMapaJson<T>("TPhoneDTO")
                                     .Campo("Localizer", &T::Localizer)
                                     .Campo("LocalizerExpiration", &T::LocalizerExpiration)
                                     .Campo("Number", &T::Number)
                                     .Fim();
    return c;
}

const TClasseJson& TCustomerDTO::Classe() {
    using T = TCustomerDTO;
    static const TClasseJson c = TMapaJson<T>("TCustomerDTO")
                                     .Campo("Id", &T::Id)
                                     .Campo("Name", &T::Name)
                                     .Campo("OrdersCountOnMerchant", &T::OrdersCountOnMerchant)
                                     .Campo("Phone", &T::Phone)
                                     .Campo("DocumentNumber", &T::DocumentNumber)
                                     .Fim();
    return c;
}

const TClasseJson& TMerchantDTO::Classe() {
    using T = TMerchantDTO;
    static const TClasseJson c = TMapaJson<T>("TMerchantDTO")
                                     .Campo("Id", &T::Id)
                                     .Campo("Name", &T::Name)
                                     .Fim();
    return c;
}

const TClasseJson& TScheduleDTO::Classe() {
    using T = TScheduleDTO;
    static const TClasseJson c = TMapaJson<T>("TScheduleDTO")
                                     .Campo("DeliveryDateTimeEnd", &T::DeliveryDateTimeEnd)
                                     .Campo("DeliveryDateTimeStart", &T::DeliveryDateTimeStart)
                                     .Fim();
    return c;
}

const TClasseJson& TCoordinatesDTO::Classe() {
    using T = TCoordinatesDTO;
    static const TClasseJson c = TMapaJson<T>("TCoordinatesDTO")
                                     .Campo("Latitude", &T::Latitude)
                                     .Campo("Longitude", &T::Longitude)
                                     .Fim();
    return c;
}

const TClasseJson& TDeliveryAddressDTO::Classe() {
    using T = TDeliveryAddressDTO;
    static const TClasseJson c = TMapaJson<T>("TDeliveryAddressDTO")
                                     .Campo("City", &T::City)
                                     .Campo("Coordinates", &T::Coordinates)
                                     .Campo("Country", &T::Country)
                                     .Campo("FormattedAddress", &T::FormattedAddress)
                                     .Campo("Neighborhood", &T::Neighborhood)
                                     .Campo("PostalCode", &T::PostalCode)
                                     .Campo("State", &T::State)
                                     .Campo("StreetName", &T::StreetName)
                                     .Campo("StreetNumber", &T::StreetNumber)
                                     .Campo("Complement", &T::Complement)
                                     .Campo("Reference", &T::Reference)
                                     .Fim();
    return c;
}

const TClasseJson& TDeliveryDTO::Classe() {
    using T = TDeliveryDTO;
    static const TClasseJson c = TMapaJson<T>("TDeliveryDTO")
                                     .Campo("DeliveredBy", &T::DeliveredBy)
                                     .Campo("DeliveryAddress", &T::DeliveryAddress)
                                     .Campo("DeliveryDateTime", &T::DeliveryDateTime)
                                     .Campo("Mode", &T::Mode)
                                     .Campo("Observations", &T::Observations)
                                     .Campo("PickupCode", &T::PickupCode)
                                     .Fim();
    return c;
}

const TClasseJson& TTakeoutDTO::Classe() {
    using T = TTakeoutDTO;
    static const TClasseJson c = TMapaJson<T>("TTakeoutDTO")
                                     .Campo("Mode", &T::Mode)
                                     .Campo("TakeoutDateTime", &T::TakeoutDateTime)
                                     .Fim();
    return c;
}

const TClasseJson& TIndoorDTO::Classe() {
    using T = TIndoorDTO;
    static const TClasseJson c = TMapaJson<T>("TIndoorDTO")
                                     .Campo("DeliveryDateTime", &T::DeliveryDateTime)
                                     .Campo("Mode", &T::Mode)
                                     .Campo("Table", &T::Table)
                                     .Campo("Observations", &T::Observations)
                                     .Fim();
    return c;
}

const TClasseJson& TCustomizationsDTO::Classe() {
    using T = TCustomizationsDTO;
    static const TClasseJson c = TMapaJson<T>("TCustomizationsDTO")
                                     .Campo("Id", &T::Id)
                                     .Campo("ExternalCode", &T::ExternalCode)
                                     .Campo("Name", &T::Name)
                                     .Campo("Type", &T::Type)
                                     .Campo("Quantity", &T::Quantity)
                                     .Campo("UnitPrice", &T::UnitPrice)
                                     .Campo("Addition", &T::Addition)
                                     .Campo("Price", &T::Price)
                                     .Fim();
    return c;
}

const TClasseJson& TOptionsDTO::Classe() {
    using T = TOptionsDTO;
    static const TClasseJson c = TMapaJson<T>("TOptionsDTO")
                                     .Campo("Addition", &T::Addition)
                                     .Campo("Id", &T::Id)
                                     .Campo("Index", &T::Index)
                                     .Campo("Name", &T::Name)
                                     .Campo("Price", &T::Price)
                                     .Campo("Quantity", &T::Quantity)
                                     .Campo("Unit", &T::Unit)
                                     .Campo("UnitPrice", &T::UnitPrice)
                                     .Campo("ExternalCode", &T::ExternalCode)
                                     .Campo("Customizations", &T::Customizations, "customizations")
                                     .Fim();
    return c;
}

const TClasseJson& TItemsDTO::Classe() {
    using T = TItemsDTO;
    static const TClasseJson c = TMapaJson<T>("TItemsDTO")
                                     .Campo("ExternalCode", &T::ExternalCode)
                                     .Campo("Id", &T::Id)
                                     .Campo("ImageUrl", &T::ImageUrl)
                                     .Campo("Index", &T::Index)
                                     .Campo("Name", &T::Name)
                                     .Campo("Options", &T::Options, "options")
                                     .Campo("OptionsPrice", &T::OptionsPrice)
                                     .Campo("Price", &T::Price)
                                     .Campo("Quantity", &T::Quantity)
                                     .Campo("TotalPrice", &T::TotalPrice)
                                     .Campo("Unit", &T::Unit)
                                     .Campo("Observations", &T::Observations)
                                     .Campo("UnitPrice", &T::UnitPrice)
                                     .Fim();
    return c;
}

const TClasseJson& TBeansIfoodDistribuido::Classe() {
    using T = TBeansIfoodDistribuido;
    static const TClasseJson c = TMapaJson<T>("TBeansIfoodDistribuido")
                                     .Campo("AdditionalFees", &T::AdditionalFees, "additionalFees")
                                     .Campo("Benefits", &T::Benefits, "benefits")
                                     .Campo("CreatedAt", &T::CreatedAt)
                                     .Campo("Customer", &T::Customer)
                                     .Campo("Delivery", &T::Delivery)
                                     .Campo("DisplayId", &T::DisplayId)
                                     .Campo("Id", &T::Id)
                                     .Campo("Indoor", &T::Indoor)
                                     .Campo("IsTest", &T::IsTest)
                                     .Campo("Items", &T::Items, "items")
                                     .Campo("Merchant", &T::Merchant)
                                     .Campo("OrderTiming", &T::OrderTiming)
                                     .Campo("OrderType", &T::OrderType)
                                     .Campo("ExtraInfo", &T::ExtraInfo)
                                     .Campo("Payments", &T::Payments)
                                     .Campo("PreparationStartDateTime", &T::PreparationStartDateTime)
                                     .Campo("SalesChannel", &T::SalesChannel)
                                     .Campo("Schedule", &T::Schedule)
                                     .Campo("Takeout", &T::Takeout)
                                     .Campo("Total", &T::Total)
                                     .Fim();
    return c;
}

}  // namespace zunfo::Beans::Pedido::Ifood::Distribuido
