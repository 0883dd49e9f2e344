#pragma once
// The pending-orders answer of WaBiz: an array of orders, each with its customer, service
// (delivery address, the payment) and groups of products whose parts carry their
// customizations (additionals, crust, other choices, combo contents).
#include "core/uUtilJson.h"

#include <QString>
#include <vector>

namespace zunfo::Beans::Pedido::WaBiz {

struct TCustomer {
    QString Document;
    QString Email;
    QString Name;
    QString PhoneCode;
    QString PhoneNumber;
    static const TClasseJson& Classe();
};

struct TPayment {
    QString CardFlag;
    QString ExternalCode;  // this system's payment-method number
    QString Name;
    int Type = 0;
    double Value = 0;
    static const TClasseJson& Classe();
};

struct TDelivery {
    QString Address;
    QString City;
    QString Number;
    TPayment Payment;  // payment of a delivery order
    QString PostalCode;
    QString Region;
    QString State;
    double Tax = 0;  // delivery fee
    QString Compl;
    QString ReferencePoint;
    static const TClasseJson& Classe();
};

struct TService {
    QString Type;      // "delivery" for an order to be delivered
    TPayment Payment;  // payment of a pickup order
    TDelivery Delivery;
    static const TClasseJson& Classe();
};

struct TPriceRules {
    QString ExtrasPriceMode;
    QString PartitionPriceMode;
    static const TClasseJson& Classe();
};

struct TOptions {
    bool AcceptPartition = false;  // its price is shared among the flavours
    QString ExternalCode;
    QString Name;
    double Price = 0;
    static const TClasseJson& Classe();
};

// A choice group: additionals, crust, other choices, combo contents.
struct TGrupoOpcoes {
    QString Name;
    std::vector<TOptions> Options;
    static const TClasseJson& Classe();
};

struct TCustomization {
    std::vector<TGrupoOpcoes> Additionals;
    TGrupoOpcoes Edge;  // the crust
    std::vector<TGrupoOpcoes> Others;
    std::vector<TGrupoOpcoes> Combo;
    static const TClasseJson& Classe();
};

struct TParts {
    TCustomization Customization;
    QString ExternalCode;
    QString Name;
    QString Obs;
    double Price = 0;
    static const TClasseJson& Classe();
};

struct TProducts {
    std::vector<TParts> Parts;
    int Pos = 0;
    double Price = 0;  // unit price
    double Qty = 0;
    QString Unity;
    double Discount = 0;
    static const TClasseJson& Classe();
};

struct TItems {
    QString GroupName;
    std::vector<TProducts> Products;
    QString SubGroupName;
    QString GroupExternalCode;
    static const TClasseJson& Classe();
};

struct TBeansWaBiz {
    TCustomer Customer;
    QString DateTime;  // when the order was placed
    double Discounts = 0;
    QString InternalKey;  // the order's key
    std::vector<TItems> Items;
    qint64 OrderNumber = 0;  // the number shown to customer and store
    TPriceRules PriceRules;
    TService Service;
    int Status = 0;
    double Total = 0;
    QString Obs;
    static const TClasseJson& Classe();
};

}  // namespace zunfo::Beans::Pedido::WaBiz
