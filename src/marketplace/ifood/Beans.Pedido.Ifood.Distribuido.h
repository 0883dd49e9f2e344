/*
 * Carries an order from the JSON reader to the code that builds the platform's own order.
 * TBeansIfoodDistribuido is the root: LeJson fills it in one pass from the member maps that the
 * Classe() functions hand out, and doParseJSONPedido then reads it without changing it. The order
 * lines nest items, options and customizations. An absent key looks the same here as an empty text
 * or a zero, so a reader that must know whether a block was sent has to ask the JSON itself, as is
 * done for the schedule.
 */
#pragma once
// The iFood order document ("/orders/{reference}") as data classes. Nested objects are held by
// value, so one read with a key absent leaves that object empty; lists own their elements.
// Amounts and quantities are doubles, ISO 8601 times are kept as text.
#include "core/uUtilJson.h"

#include <QString>
#include <vector>

namespace zunfo::Beans::Pedido::Ifood::Distribuido {

// The parser takes the subtotal, order amount and delivery fee from here, but sums the fees and
// benefits again from their lists, because it needs the text and sponsor of the single entries.
struct TTotalDTO {
    double AdditionalFees = 0;
    double Benefits = 0;
    double DeliveryFee = 0;
    double OrderAmount = 0;
    double SubTotal = 0;
    static const TClasseJson& Classe();
};

struct TAdditionalFeesDTO {
    QString Type;
    QString Description;
    double Value = 0;
    static const TClasseJson& Classe();
};

struct TSponsorshipValuesDTO {
    QString Name;
    QString Description;
    double Value = 0;
    static const TClasseJson& Classe();
};

// Several sponsors can share one benefit. The parser works with the sponsors' values and not with
// Value, because who pays decides whether an amount becomes a discount, a lower delivery fee or a
// payment.
struct TBenefitsDTO {
    std::vector<TSponsorshipValuesDTO> SponsorshipValues;
    QString Target;
    double Value = 0;
    static const TClasseJson& Classe();
};

struct TCardDTO {
    QString Brand;
    static const TClasseJson& Classe();
};

struct TWalletDTO {
    QString Name;
    static const TClasseJson& Classe();
};

// ChangeFor is the sum the customer hands over, not the change itself: with 42 to pay and 50 here,
// the change is 8.
struct TCashDTO {
    double ChangeFor = 0;
    static const TClasseJson& Classe();
};

// The parser treats a Type of "ONLINE" as paid in advance; it does not consult the Prepaid flag.
struct TMethodsDTO {
    TCardDTO Card;
    QString Currency;
    QString Method;
    bool Prepaid = false;
    QString Type;
    double Value = 0;
    TWalletDTO Wallet;
    TCashDTO Cash;
    static const TClasseJson& Classe();
};

struct TPaymentsDTO {
    std::vector<TMethodsDTO> Methods;
    double Pending = 0;
    double Prepaid = 0;
    static const TClasseJson& Classe();
};

struct TPhoneDTO {
    QString Localizer;
    QString LocalizerExpiration;
    QString Number;
    static const TClasseJson& Classe();
};

struct TCustomerDTO {
    QString Id;
    QString Name;
    int OrdersCountOnMerchant = 0;
    TPhoneDTO Phone;
    QString DocumentNumber;
    static const TClasseJson& Classe();
};

struct TMerchantDTO {
    QString Id;
    QString Name;
    static const TClasseJson& Classe();
};

struct TScheduleDTO {
    QString DeliveryDateTimeEnd;
    QString DeliveryDateTimeStart;
    static const TClasseJson& Classe();
};

struct TCoordinatesDTO {
    double Latitude = 0;
    double Longitude = 0;
    static const TClasseJson& Classe();
};

struct TDeliveryAddressDTO {
    QString City;
    TCoordinatesDTO Coordinates;
    QString Country;
    QString FormattedAddress;
    QString Neighborhood;
    QString PostalCode;
    QString State;
    QString StreetName;
    QString StreetNumber;
    QString Complement;
    QString Reference;
    static const TClasseJson& Classe();
};

struct TDeliveryDTO {
    QString DeliveredBy;
    TDeliveryAddressDTO DeliveryAddress;
    QString DeliveryDateTime;
    QString Mode;
    QString Observations;
    QString PickupCode;
    static const TClasseJson& Classe();
};

struct TTakeoutDTO {
    QString Mode;
    QString TakeoutDateTime;
    static const TClasseJson& Classe();
};

struct TIndoorDTO {
    QString DeliveryDateTime;
    QString Mode;
    QString Table;
    QString Observations;
    static const TClasseJson& Classe();
};

struct TCustomizationsDTO {
    QString Id;
    QString ExternalCode;
    QString Name;
    QString Type;
    double Quantity = 0;
    double UnitPrice = 0;
    double Addition = 0;
    double Price = 0;
    static const TClasseJson& Classe();
};

// Quantity counts per unit of the parent item: 3 items with an option of 2 make 6 on a simple
// product's line.
struct TOptionsDTO {
    int Addition = 0;
    QString Id;
    int Index = 0;
    QString Name;
    double Price = 0;
    double Quantity = 0;
    QString Unit;
    double UnitPrice = 0;
    QString ExternalCode;
    std::vector<TCustomizationsDTO> Customizations;
    static const TClasseJson& Classe();
};

struct TItemsDTO {
    QString ExternalCode;
    QString Id;
    QString ImageUrl;
    int Index = 0;
    QString Name;
    std::vector<TOptionsDTO> Options;
    double OptionsPrice = 0;
    double Price = 0;
    double Quantity = 0;
    double TotalPrice = 0;
    QString Unit;
    QString Observations;
    double UnitPrice = 0;
    static const TClasseJson& Classe();
};

struct TBeansIfoodDistribuido {
    std::vector<TAdditionalFeesDTO> AdditionalFees;
    std::vector<TBenefitsDTO> Benefits;
    QString CreatedAt;
    TCustomerDTO Customer;
    TDeliveryDTO Delivery;
    QString DisplayId;
    QString Id;
    TIndoorDTO Indoor;
    bool IsTest = false;
    std::vector<TItemsDTO> Items;
    TMerchantDTO Merchant;
    QString OrderTiming;
    QString OrderType;
    QString ExtraInfo;
    TPaymentsDTO Payments;
    QString PreparationStartDateTime;
    QString SalesChannel;
    TScheduleDTO Schedule;
    TTakeoutDTO Takeout;
    TTotalDTO Total;
    static const TClasseJson& Classe();
};

}  // namespace zunfo::Beans::Pedido::Ifood::Distribuido
