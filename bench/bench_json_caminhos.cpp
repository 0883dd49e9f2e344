// links: zunfo_core
// A marketplace order document of 50 lines (about 30 KB, with accents, nested add-ons and
// prices written with two decimals) read by paths the way a connector reads it: one parse,
// then 300 reads of keys, indexes and number texts. The whole must stay under 1 ms.
#include "core/Helper.Json.h"

#include <benchmark/benchmark.h>

using zunfo::Helper::Json::TJsonReader;

namespace {

// Returns the same text on every call, since each value is fixed or comes from the loop index, so
// timings of different runs stay comparable.
QString documento() {
    QString itens;
    for (int i = 0; i < 50; ++i) {
        // The comma goes before each item except the first, because JSON allows none after the
        // last.
        if (i) itens += QLatin1Char(',');
        // Each arg() fills every copy of the lowest marker still present, so the order of the
        // calls matters. For i = 7 the id starts with "it-7-", externalCode is "1007", quantity is
        // 1 + 7 % 3 = 2 and both prices are 47.80.
        itens += QStringLiteral(
                     R"({"id":"it-%1-8f2c1a77-3b1e-4c55-9d0e-5a6b7c8d9e0f","index":%1,"name":"Pizza Calabresa Especial %1 – média",)"
                     R"("externalCode":"%2","unit":"UN","quantity":%3,"unitPrice":42.90,"price":%4.80,"totalPrice":%4.80,)"
                     R"("observations":"Sem cebola, bem passada, cortar em 8 pedaços","optionsPrice":3.50,)"
                     R"("options":[{"index":0,"id":"op-%1-a","name":"Borda de catupiry","externalCode":"77","quantity":1,)"
                     R"("unitPrice":3.50,"price":3.50,"customizations":[]},{"index":1,"id":"op-%1-b","name":"Orégano extra",)"
                     R"("externalCode":"78","quantity":1,"unitPrice":0.00,"price":0.00,"customizations":[]}]})")
                     .arg(i)
                     .arg(1000 + i)
                     .arg(1 + i % 3)
                     .arg(40 + i);
    }
    return QStringLiteral(
               R"({"id":"8f2c1a77-3b1e-4c55-9d0e-5a6b7c8d9e0f","displayId":"4821","orderType":"DELIVERY","orderTiming":"SCHEDULED",)"
               R"("salesChannel":"IFOOD","createdAt":"2026-12-19T10:00:00.000Z","preparationStartDateTime":"2026-12-19T19:00:00.000Z",)"
               R"("merchant":{"id":"m-1","name":"Pizzaria São João"},"customer":{"id":"c-1","name":"José da Silva",)"
               R"("documentNumber":"12345678909","ordersCountOnMerchant":12,"phone":{"number":"0800 000 0000","localizer":"12345678"}},)"
               R"("items":[%1],"total":{"subTotal":2240.00,"deliveryFee":6.50,"benefits":2.00,"orderAmount":2244.50,"additionalFees":0.99},)"
               R"("payments":{"prepaid":2244.50,"pending":0,"methods":[{"value":2244.50,"currency":"BRL","method":"CREDIT","type":"ONLINE",)"
               R"("card":{"brand":"VISA"}}]},"delivery":{"mode":"DEFAULT","deliveredBy":"MERCHANT",)"
               R"("deliveryAddress":{"streetName":"Rua Sant'Ana","streetNumber":"120","neighborhood":"Centro","city":"São Paulo"}}})")
        .arg(itens);
}

void BM_LeituraPorCaminhos(benchmark::State& state) {
    const QString texto = documento();
    // The 300 paths: six per line, the header and the totals read along.
    QStringList caminhos;
    // Built before the timed loop, so joining the path strings costs nothing in the result. The
    // bound of 50 and the two option indexes must match what documento() writes.
    for (int i = 0; i < 50; ++i) {
        const QString item = QStringLiteral("items[%1].").arg(i);
        caminhos << item + QStringLiteral("name") << item + QStringLiteral("externalCode") << item + QStringLiteral("quantity")
                 << item + QStringLiteral("totalPrice") << item + QStringLiteral("options[0].externalCode")
                 << item + QStringLiteral("options[1].price");
    }
    for (auto _ : state) {
        // Constructed inside the loop so that every iteration pays for one full parse as well as
        // the reads.
        const TJsonReader r(texto);
        qint64 soma = 0;
        for (const QString& c : caminhos) soma += r.StringAt(c).size();
        // Without a visible use of the sum, the compiler could drop reads whose result nobody
        // needs.
        benchmark::DoNotOptimize(soma);
    }
    // Counts UTF-8 bytes, which exceed the QString length because accented letters take two bytes
    // each.
    state.counters["bytes"] = texto.toUtf8().size();
}
// In this unit the 1 ms limit reads as 1000.
BENCHMARK(BM_LeituraPorCaminhos)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
