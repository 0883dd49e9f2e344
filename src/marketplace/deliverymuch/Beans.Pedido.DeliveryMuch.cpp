/*
 * Ties the platform's JSON to plain structs, and reads the two documents that need more than a key
 * table. Each Classe() builds one table of JSON key and member pairs on its first call and returns
 * that same table from then on. LeDocumento runs the table of TDocsDTO over one order, then sets
 * the two presence flags that no table carries. LeClaims works without a table: it decodes the
 * second segment of a token and picks the claims by hand, because the key of the store list is
 * known only by its ending.
 */
#include "marketplace/deliverymuch/Beans.Pedido.DeliveryMuch.h"

#include "core/Exceptions.h"
#include "core/uUtilJsonMapa.h"

#include <QByteArray>

namespace zunfo::Beans::Pedido::DeliveryMuch {

// The table is a function-local static: C++ builds it once, even when threads race for the first
// call, and the returned reference stays good until the program shuts down. A new field needs both
// a struct member and a Campo line here; with the member alone, its key has no entry and the
// member keeps its default.
const TClasseJson& TCompanyDTO::Classe() {
    using T = TCompanyDTO;
    static const TClasseJson c = TMapaJson<T>("TCompanyDTO")
                                     .Campo("id", &T::Id)
                                     .Campo("name", &T::Name)
                                     .Fim();
    return c;
}

// Of the two counters, leDocumento passes on orders_company as ContadorPedidos. A missing counter
// stays 0, so it looks the same as a customer without orders.
const TClasseJson& TConsumerDTO::Classe() {
    using T = TConsumerDTO;
    static const TClasseJson c = TMapaJson<T>("TConsumerDTO")
                                     .Campo("id", &T::Id)
                                     .Campo("name", &T::Name)
                                     .Campo("orders_company", &T::Orders_Company)
                                     .Campo("orders_total", &T::Orders_Total)
                                     .Campo("phone", &T::Phone)
                                     .Fim();
    return c;
}

// The state comes twice, as a name and as an acronym; leDocumento takes UF from state_acronym.
const TClasseJson& TAddressDTO::Classe() {
    using T = TAddressDTO;
    static const TClasseJson c = TMapaJson<T>("TAddressDTO")
                                     .Campo("city", &T::City)
                                     .Campo("complement", &T::Complement)
                                     .Campo("district", &T::District)
                                     .Campo("id", &T::Id)
                                     .Campo("lat", &T::Lat)
                                     .Campo("lng", &T::Lng)
                                     .Campo("number", &T::Number)
                                     .Campo("postal_code", &T::Postal_Code)
                                     .Campo("reference", &T::Reference)
                                     .Campo("state", &T::State)
                                     .Campo("state_acronym", &T::State_Acronym)
                                     .Campo("street", &T::Street)
                                     .Fim();
    return c;
}

// Address is held by value, so it exists even for an order without an address, with empty texts.
// Code that must tell a delivery from a pickup has to look at method, as leDocumento does, not at
// the address.
const TClasseJson& TDelivery_FormDTO::Classe() {
    using T = TDelivery_FormDTO;
    static const TClasseJson c = TMapaJson<T>("TDelivery_FormDTO")
                                     .Campo("address", &T::Address)
                                     .Campo("estimated_time", &T::Estimated_Time)
                                     .Campo("method", &T::Method)
                                     .Fim();
    return c;
}

// The id ends up as the payment code in leDocumento. Its default 0 cannot say whether a card was
// sent, which is why TPayment_FormDTO keeps TemCard beside it.
const TClasseJson& TCardDTO::Classe() {
    using T = TCardDTO;
    static const TClasseJson c = TMapaJson<T>("TCardDTO")
                                     .Campo("id", &T::Id)
                                     .Campo("name", &T::Name)
                                     .Fim();
    return c;
}

// TemCard has no entry here because it is not a key of the document; LeDocumento sets it. The
// change of this table becomes ValorPago for a cash order, while the change of TPaymentDTO becomes
// Troco, so the two must not be mixed up.
const TClasseJson& TPayment_FormDTO::Classe() {
    using T = TPayment_FormDTO;
    static const TClasseJson c = TMapaJson<T>("TPayment_FormDTO")
                                     .Campo("card", &T::Card)
                                     .Campo("change", &T::Change)
                                     .Campo("method", &T::Method)
                                     .Fim();
    return c;
}

// An absent coupon and a coupon with an empty code and discount 0 fill this struct alike; only
// TemCoupon in TPaymentDTO tells them apart.
const TClasseJson& TCouponDTO::Classe() {
    using T = TCouponDTO;
    static const TClasseJson c = TMapaJson<T>("TCouponDTO")
                                     .Campo("code", &T::Code)
                                     .Campo("discount", &T::Discount)
                                     .Fim();
    return c;
}

// TemCoupon is left out for the same reason as TemCard: it records whether an object was present,
// not a value of the document.
const TClasseJson& TPaymentDTO::Classe() {
    using T = TPaymentDTO;
    static const TClasseJson c = TMapaJson<T>("TPaymentDTO")
                                     .Campo("change", &T::Change)
                                     .Campo("delivery", &T::Delivery)
                                     .Campo("payment_form", &T::Payment_Form)
                                     .Campo("subtotal", &T::Subtotal)
                                     .Campo("total", &T::Total)
                                     .Campo("coupon", &T::Coupon)
                                     .Fim();
    return c;
}

// A missing service_fee stays 0, and leDocumento records a surcharge only above 0, so an order
// without fees needs no presence flag.
const TClasseJson& TFeesDTO::Classe() {
    using T = TFeesDTO;
    static const TClasseJson c = TMapaJson<T>("TFeesDTO")
                                     .Campo("service_fee", &T::Service_Fee)
                                     .Fim();
    return c;
}

// id_erp stays a text because leItens reads the kind of the option from the code before it takes
// the digits out of it. A missing quantity stays 0 here and is dealt with where it is used,
// through qtde.
const TClasseJson& TItemsDTO::Classe() {
    using T = TItemsDTO;
    static const TClasseJson c = TMapaJson<T>("TItemsDTO")
                                     .Campo("description", &T::Description)
                                     .Campo("id", &T::Id)
                                     .Campo("id_erp", &T::Id_Erp)
                                     .Campo("name", &T::Name)
                                     .Campo("price", &T::Price)
                                     .Campo("quantity", &T::Quantity)
                                     .Fim();
    return c;
}

// Middle level of the option tree: a product holds groups, a group holds subgroups, and a subgroup
// holds the options themselves. paraCadaOpcao walks all three levels.
const TClasseJson& TSubgroupsDTO::Classe() {
    using T = TSubgroupsDTO;
    static const TClasseJson c = TMapaJson<T>("TSubgroupsDTO")
                                     .Campo("id", &T::Id)
                                     .Campo("items", &T::Items)
                                     .Campo("name", &T::Name)
                                     .Fim();
    return c;
}

// leItens compares rule exactly, case included, with "AVG", "AVERAGE", "MAX_VALUE" and "SUM". A
// text outside these four selects no price calculation.
const TClasseJson& TGroupsDTO::Classe() {
    using T = TGroupsDTO;
    static const TClasseJson c = TMapaJson<T>("TGroupsDTO")
                                     .Campo("id", &T::Id)
                                     .Campo("name", &T::Name)
                                     .Campo("rule", &T::Rule)
                                     .Campo("subgroups", &T::Subgroups)
                                     .Fim();
    return c;
}

// For a split product this price is the starting base that the group rules build on; for a plain
// product it becomes the unit price.
const TClasseJson& TSizeDTO::Classe() {
    using T = TSizeDTO;
    static const TClasseJson c = TMapaJson<T>("TSizeDTO")
                                     .Campo("id", &T::Id)
                                     .Campo("name", &T::Name)
                                     .Campo("price", &T::Price)
                                     .Fim();
    return c;
}

const TClasseJson& TSize_OptionsDTO::Classe() {
    using T = TSize_OptionsDTO;
    static const TClasseJson c = TMapaJson<T>("TSize_OptionsDTO")
                                     .Campo("label", &T::Label)
                                     .Campo("size", &T::Size)
                                     .Fim();
    return c;
}

// id_erp decides which of the four paths in leItens the product takes, so an empty one sends the
// line to the default handling. The size is held by value: a product without size has an empty
// size name and price 0.
const TClasseJson& TProductsDTO::Classe() {
    using T = TProductsDTO;
    static const TClasseJson c = TMapaJson<T>("TProductsDTO")
                                     .Campo("description", &T::Description)
                                     .Campo("groups", &T::Groups)
                                     .Campo("id", &T::Id)
                                     .Campo("id_erp", &T::Id_Erp)
                                     .Campo("image", &T::Image)
                                     .Campo("name", &T::Name)
                                     .Campo("comment", &T::Comment)
                                     .Campo("quantity", &T::Quantity)
                                     .Campo("size_options", &T::Size_Options)
                                     .Campo("total_price", &T::Total_Price)
                                     .Fim();
    return c;
}

// created_at stays a text here and is turned into local time later by dataLocal. integrated tells
// whether the platform already has the receipt; doParseJSONPedido uses it to avoid confirming
// twice.
const TClasseJson& TDocsDTO::Classe() {
    using T = TDocsDTO;
    static const TClasseJson c = TMapaJson<T>("TDocsDTO")
                                     .Campo("code", &T::Code)
                                     .Campo("invoice_document_number", &T::Invoice_Document_Number)
                                     .Campo("company", &T::Company)
                                     .Campo("consumer", &T::Consumer)
                                     .Campo("created_at", &T::Created_At)
                                     .Campo("delivery_form", &T::Delivery_Form)
                                     .Campo("id", &T::Id)
                                     .Campo("integrated", &T::Integrated)
                                     .Campo("payment", &T::Payment)
                                     .Campo("products", &T::Products)
                                     .Campo("stage", &T::Stage)
                                     .Campo("status", &T::Status)
                                     .Campo("updated_at", &T::Updated_At)
                                     .Campo("viewed", &T::Viewed)
                                     .Campo("fees", &T::Fees)
                                     .Fim();
    return c;
}

// doParseJSONPedido does not read the answer through this table. It walks "docs" itself and calls
// LeDocumento for each element, so that one unreadable order does not cost the others.
const TClasseJson& TBeansDeliveryMuch::Classe() {
    using T = TBeansDeliveryMuch;
    static const TClasseJson c = TMapaJson<T>("TBeansDeliveryMuch")
                                     .Campo("docs", &T::Docs)
                                     .Campo("limit", &T::Limit)
                                     .Campo("offset", &T::Offset)
                                     .Campo("page", &T::Page)
                                     .Campo("pages", &T::Pages)
                                     .Campo("total", &T::Total)
                                     .Fim();
    return c;
}

// Expects a JSON object; doParseJSONPedido checks that before calling.
TDocsDTO LeDocumento(const JsonMapa::Json& aDoc) {
    TDocsDTO d{};
    TDocsDTO::Classe().Le(&d, aDoc);
    // Coupon and card exist only when the document has them.
    const JsonMapa::Json* pagamento = TUtilJson::Chave(aDoc, QStringLiteral("payment"));
    // Without "payment" both flags keep the false they got from the struct defaults.
    if (pagamento) {
        const JsonMapa::Json* cupom = TUtilJson::Chave(*pagamento, QStringLiteral("coupon"));
        // Being present is not enough, the value must be an object: "coupon": null gives false,
        // while an empty object gives true.
        d.Payment.TemCoupon = cupom && cupom->is_object();
        if (const JsonMapa::Json* forma = TUtilJson::Chave(*pagamento, QStringLiteral("payment_form"))) {
            const JsonMapa::Json* cartao = TUtilJson::Chave(*forma, QStringLiteral("card"));
            d.Payment.Payment_Form.TemCard = cartao && cartao->is_object();
        }
    }
    return d;
}

}  // namespace zunfo::Beans::Pedido::DeliveryMuch

namespace zunfo::Beans::Token::DeliveryMuch {

TBeansToken LeClaims(const QString& aToken) {
    const QStringList partes = aToken.split(QLatin1Char('.'));
    // split keeps empty parts, so "a..c" has three parts and is stopped by the isEmpty test, while
    // "abc" has one part and is stopped by the size test. Two parts are enough, since the third is
    // not used.
    if (partes.size() < 2 || partes.at(1).isEmpty()) throw Exception(QStringLiteral("O token recebido não tem declarações."));
    // The URL-safe alphabet is tried first. The abort flag matters: without it Qt skips characters
    // it does not know, and a segment in the other alphabet would decode to wrong bytes instead of
    // failing.
    const auto decodificado = QByteArray::fromBase64Encoding(
        partes.at(1).toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    QByteArray texto = decodificado ? *decodificado : QByteArray();
    if (!decodificado) {
        // Second try with the classic alphabet, for segments that hold "+" or "/" where the
        // URL-safe one has "-" and "_".
        const auto classico = QByteArray::fromBase64Encoding(partes.at(1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!classico) throw Exception(QStringLiteral("As declarações do token não estão em Base64."));
        texto = *classico;
    }
    // With exceptions switched off, broken JSON yields a discarded value, which is no object
    // either. The single test below therefore catches both broken text and valid JSON of another
    // type.
    const JsonMapa::Json j = JsonMapa::Json::parse(texto.constData(), texto.constData() + texto.size(), nullptr, false);
    if (!j.is_object()) throw Exception(QStringLiteral("As declarações do token não são um objeto JSON."));
    TBeansToken t;
    // A missing claim gives an empty text here and 0 in inteiro. Callers cannot tell an absent
    // "exp" from one that is 0.
    const auto texto_ = [&](const char* chave) {
        const JsonMapa::Json* v = TUtilJson::Chave(j, QString::fromLatin1(chave));
        return v ? JsonMapa::Texto(*v) : QString();
    };
    const auto inteiro = [&](const char* chave) {
        const JsonMapa::Json* v = TUtilJson::Chave(j, QString::fromLatin1(chave));
        return v ? JsonMapa::Inteiro64(*v) : qint64(0);
    };
    t.Aud = texto_("aud");
    t.Azp = texto_("azp");
    t.Gty = texto_("gty");
    t.Iss = texto_("iss");
    t.Scope = texto_("scope");
    t.Sub = texto_("sub");
    t.Exp = inteiro("exp");
    t.Iat = inteiro("iat");
    // The full key is not fixed, so the keys are compared by their ending. key() is valid only on
    // objects, which the check above has ensured.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!QString::fromStdString(it.key()).endsWith(QLatin1String("/user_claims"), Qt::CaseInsensitive)) continue;
        const JsonMapa::Json* empresas = TUtilJson::Chave(it.value(), QStringLiteral("companies"));
        // A claim without a "companies" array leaves the list empty and raises nothing.
        if (empresas && empresas->is_array())
            for (const JsonMapa::Json& e : *empresas) t.Companies << JsonMapa::Texto(e);
        // The first matching claim decides, even when it brought no stores; later ones are not
        // looked at.
        break;
    }
    return t;
}

}  // namespace zunfo::Beans::Token::DeliveryMuch

namespace zunfo::Beans::Estabelecimento::DeliveryMuch {

// The address of a store, kept apart from the TAddressDTO of an order, which also maps an "id".
const TClasseJson& TEnderecoDTO::Classe() {
    using T = TEnderecoDTO;
    static const TClasseJson c = TMapaJson<T>("TEnderecoDTO")
                                     .Campo("city", &T::City)
                                     .Campo("complement", &T::Complement)
                                     .Campo("district", &T::District)
                                     .Campo("lat", &T::Lat)
                                     .Campo("lng", &T::Lng)
                                     .Campo("number", &T::Number)
                                     .Campo("postal_code", &T::Postal_Code)
                                     .Campo("reference", &T::Reference)
                                     .Campo("state", &T::State)
                                     .Campo("state_acronym", &T::State_Acronym)
                                     .Campo("street", &T::Street)
                                     .Fim();
    return c;
}

// Numbers missing from the answer stay 0 and a missing is_online stays false, so a partial record
// reads as a store that is offline.
const TClasseJson& TBeansEstabelecimento::Classe() {
    using T = TBeansEstabelecimento;
    static const TClasseJson c = TMapaJson<T>("TBeansEstabelecimento")
                                     .Campo("address", &T::Address)
                                     .Campo("cnpj", &T::Cnpj)
                                     .Campo("delivery_time", &T::Delivery_Time)
                                     .Campo("description", &T::Description)
                                     .Campo("id", &T::Id)
                                     .Campo("image", &T::Image)
                                     .Campo("is_online", &T::Is_Online)
                                     .Campo("minimum_order_price", &T::Minimum_Order_Price)
                                     .Campo("name", &T::Name)
                                     .Campo("phone", &T::Phone)
                                     .Campo("pickup_time", &T::Pickup_Time)
                                     .Campo("score", &T::Score)
                                     .Campo("slug", &T::Slug)
                                     .Fim();
    return c;
}

}  // namespace zunfo::Beans::Estabelecimento::DeliveryMuch
