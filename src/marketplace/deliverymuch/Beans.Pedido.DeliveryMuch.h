#pragma once
// The order document of Delivery Much (the answer of the order lists), the token's claims and
// the store record, as the platform sends them. Keys are matched without regard to case and
// every key is optional: a missing object reads as an empty one.
#include "core/uUtilJson.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zunfo::Beans::Pedido::DeliveryMuch {

struct TCompanyDTO {
    QString Id;
    QString Name;
    static const TClasseJson& Classe();
};

struct TConsumerDTO {
    QString Id;
    QString Name;
    int Orders_Company = 0;  // the customer's orders at this store
    int Orders_Total = 0;
    QString Phone;
    static const TClasseJson& Classe();
};

struct TAddressDTO {
    QString City;
    QString Complement;
    QString District;
    bool Id = false;
    double Lat = 0;
    double Lng = 0;
    QString Number;
    QString Postal_Code;
    QString Reference;
    QString State;
    QString State_Acronym;
    QString Street;
    static const TClasseJson& Classe();
};

struct TDelivery_FormDTO {
    TAddressDTO Address;
    int Estimated_Time = 0;
    QString Method;  // "DELIVERY" for a delivery
    static const TClasseJson& Classe();
};

struct TCardDTO {
    int Id = 0;
    QString Name;
    static const TClasseJson& Classe();
};

struct TPayment_FormDTO {
    TCardDTO Card;
    bool TemCard = false;  // the document has a card
    double Change = 0;     // the cash the customer hands over
    QString Method;
    static const TClasseJson& Classe();
};

struct TCouponDTO {
    QString Code;
    double Discount = 0;
    static const TClasseJson& Classe();
};

struct TPaymentDTO {
    double Change = 0;
    double Delivery = 0;  // delivery fee
    TPayment_FormDTO Payment_Form;
    double Subtotal = 0;
    double Total = 0;
    TCouponDTO Coupon;
    bool TemCoupon = false;  // the document has a coupon
    static const TClasseJson& Classe();
};

struct TFeesDTO {
    double Service_Fee = 0;
    static const TClasseJson& Classe();
};

struct TItemsDTO {
    QString Description;
    int Id = 0;
    QString Id_Erp;  // the external code typed on the platform
    QString Name;
    double Price = 0;
    double Quantity = 0;
    static const TClasseJson& Classe();
};

struct TSubgroupsDTO {
    int Id = 0;
    std::vector<TItemsDTO> Items;
    QString Name;
    static const TClasseJson& Classe();
};

struct TGroupsDTO {
    int Id = 0;
    QString Name;
    QString Rule;  // the price rule of a split product
    std::vector<TSubgroupsDTO> Subgroups;
    static const TClasseJson& Classe();
};

struct TSizeDTO {
    int Id = 0;
    QString Name;
    double Price = 0;
    static const TClasseJson& Classe();
};

struct TSize_OptionsDTO {
    QString Label;
    TSizeDTO Size;
    static const TClasseJson& Classe();
};

struct TProductsDTO {
    QString Description;
    std::vector<TGroupsDTO> Groups;
    int Id = 0;
    QString Id_Erp;
    QString Image;
    QString Name;
    QString Comment;  // the customer's remark
    double Quantity = 0;
    TSize_OptionsDTO Size_Options;
    double Total_Price = 0;
    static const TClasseJson& Classe();
};

struct TDocsDTO {
    QString Code;  // the short order number
    QString Invoice_Document_Number;
    TCompanyDTO Company;
    TConsumerDTO Consumer;
    QString Created_At;  // ISO 8601
    TDelivery_FormDTO Delivery_Form;
    QString Id;  // the order id
    bool Integrated = false;
    TPaymentDTO Payment;
    std::vector<TProductsDTO> Products;
    QString Stage;
    QString Status;
    QString Updated_At;
    bool Viewed = false;
    TFeesDTO Fees;
    static const TClasseJson& Classe();
};

// The answer of the order lists; also the record the order document check compares with.
struct TBeansDeliveryMuch {
    std::vector<TDocsDTO> Docs;
    int Limit = 0;
    int Offset = 0;
    int Page = 0;
    int Pages = 0;
    int Total = 0;
    static const TClasseJson& Classe();
};

// One order of the answer; the presence flags of coupon and card come from the document.
TDocsDTO LeDocumento(const nlohmann::ordered_json& aDoc);

}  // namespace zunfo::Beans::Pedido::DeliveryMuch

namespace zunfo::Beans::Token::DeliveryMuch {

// The claims of the access token. The store list sits under the platform's own claim, whose
// key is a namespace address ending in "/user_claims".
struct TBeansToken {
    QString Aud, Azp, Gty, Iss, Scope, Sub;
    qint64 Exp = 0, Iat = 0;
    QStringList Companies;
};

// The claims segment of a JSON Web Token (Base64, URL-safe or not, padding optional), read
// without checking the signature. Raises zunfo::Exception for a token without claims or
// claims that are no JSON object; the message never quotes the token.
TBeansToken LeClaims(const QString& aToken);

}  // namespace zunfo::Beans::Token::DeliveryMuch

namespace zunfo::Beans::Estabelecimento::DeliveryMuch {

struct TEnderecoDTO {
    QString City, Complement, District, Number, Postal_Code, Reference, State, State_Acronym, Street;
    double Lat = 0, Lng = 0;
    static const TClasseJson& Classe();
};

// The answer of GET "/companies/{id}"; the fields the connector reads.
struct TBeansEstabelecimento {
    TEnderecoDTO Address;
    QString Cnpj;
    int Delivery_Time = 0;
    QString Description;
    QString Id;
    QString Image;
    bool Is_Online = false;
    int Minimum_Order_Price = 0;
    QString Name;
    QString Phone;
    int Pickup_Time = 0;
    int Score = 0;
    QString Slug;
    static const TClasseJson& Classe();
};

}  // namespace zunfo::Beans::Estabelecimento::DeliveryMuch
