#pragma once
// One order of the Anota AI partner API (GET "/ping/get/{order_id}") as the platform sends it:
// header, customer and address, schedule, fees, discounts, payments and the lines with their
// options. Keys are the platform's own; every key is optional.
#include "core/uUtilJson.h"

#include <QString>
#include <vector>

namespace zunfo::Beans::Pedido::AnotaAi {

struct TCustomer {
    QString Id;
    QString Name;
    QString Phone;
    QString TaxPayerIdentificationNumber;
    static const TClasseJson& Classe();
};

struct TCoordinates {
    double Latitude = 0;
    double Longitude = 0;
    static const TClasseJson& Classe();
};

struct TDeliveryAddress {
    QString City;
    QString Complement;
    TCoordinates Coordinates;
    QString Country;
    QString FormattedAddress;
    QString Neighborhood;
    QString PostalCode;
    QString Reference;
    QString State;
    QString StreetName;
    QString StreetNumber;
    static const TClasseJson& Classe();
};

struct TScheduleOrder {
    QString Date;   // ISO 8601: the day and the moment preparation starts
    QString End;    // times of day of the delivery window
    QString Start;
    QString Timezone;
    static const TClasseJson& Classe();
};

struct TAdditionalFeesDTO {
    QString Type;
    QString Description;
    double Value = 0;
    static const TClasseJson& Classe();
};

struct TDiscounts {
    double Amount = 0;  // read with its cents: a discount of 5.50 is not 5
    QString Tag;
    static const TClasseJson& Classe();
};

struct TPayments {
    QString CardSelected;
    double ChangeFor = 0;  // cash handed over
    QString Code;
    QString ExternalId;    // this system's payment-method number, when typed on the platform
    QString Name;
    bool Prepaid = false;
    QString Value;         // the amount, as text
    static const TClasseJson& Classe();
};

struct TSubItems {
    QString ExternalCode;
    QString ExternalId;  // the external code
    int Id = 0;
    int Id_parent = 0;   // the option this one hangs under (combos)
    QString Name;
    double Price = 0;
    int Quantity = 0;
    double Total = 0;
    static const TClasseJson& Classe();
};

struct TItems {
    QString ExternalId;  // the external code
    int Id = 0;
    QString Name;
    QString Observation;
    double Price = 0;  // unit price
    int Quantity = 0;
    std::vector<TSubItems> SubItems;
    double Total = 0;  // line total
    static const TClasseJson& Classe();
};

struct TMerchant {
    QString Id;
    QString Name;
    QString RestaurantId;
    QString Unit;
    static const TClasseJson& Classe();
};

struct TPdv {
    bool Status = false;
    static const TClasseJson& Classe();
};

struct TInfo {
    std::vector<TAdditionalFeesDTO> AdditionalFees;
    TDeliveryAddress DeliveryAddress;
    int Check = 0;  // 0 while the order waits for the store's answer
    QString CreatedAt;
    TCustomer Customer;
    double DeliveryFee = 0;
    std::vector<TDiscounts> Discounts;
    QString _id;  // the order id
    std::vector<TItems> Items;
    int Menu_version = 0;
    QString Qr_description;  // the table or place of a table order
    TMerchant Merchant;
    QString Observation;
    std::vector<TPayments> Payments;
    TPdv Pdv;
    TScheduleOrder Schedule_order;
    qint64 ShortReference = 0;
    QString Time_max;
    double Total = 0;
    QString Type;  // "DELIVERY", "TAKE", "LOCAL", ...
    static const TClasseJson& Classe();
};

struct TBeansAnotaAi {
    TInfo Info;
    bool Success = false;
    static const TClasseJson& Classe();
};

}  // namespace zunfo::Beans::Pedido::AnotaAi
