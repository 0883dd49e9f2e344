/*
 * Registers WaBiz's token, pending and status handlers, which keep all their data in the
 * simulator's shared state. The entry under "WABIZ" holds the credentials and the token lifetime
 * in fields of the general store type, and the orders sit in the common list marked with the
 * platform. RotasWaBiz replaces that entry whole, so a lifetime set through ValidadeTokenWaBiz
 * must come after it.
 */
#include "support/SimuladorWaBiz.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace zunfo::test {
namespace {

const QString kWaBiz = QStringLiteral("WABIZ");

// The list is shared between platforms, so the key alone is not enough. The pointer is valid only
// until the list changes.
TPedidoSimulado* pedido(TEstadoSimulado& e, const QString& chave) {
    for (TPedidoSimulado& p : e.Pedidos)
        if (p.Plataforma == kWaBiz && p.Referencia == chave) return &p;
    return nullptr;
}

// Reads the form body as a URL query; a missing field gives an empty text.
QString campo(const RecordedRequest& r, const char* nome) {
    return QUrlQuery(QString::fromUtf8(r.body)).queryItemValue(QString::fromLatin1(nome), QUrl::FullyDecoded);
}

}  // namespace

void RotasWaBiz(TSimuladorMarketplace& aSimulador, const QString& aUsuario, const QString& aSenha, int aValidade) {
    aSimulador.ComEstado([&](TEstadoSimulado& e) {
        TLojaSimulada l;
        l.Nome = aUsuario;  // the user of the grant
        l.Senha = aSenha;
        l.Id = aValidade;   // seconds each token lives
        e.Lojas[kWaBiz] = l;
    });
    aSimulador.Rota("POST", "/api/v1/token", [](const RecordedRequest& r, TEstadoSimulado& e) {
        const TLojaSimulada& l = e.Lojas[kWaBiz];
        // The field name is matched with its capital T. An empty stored password is refused, as it
        // would otherwise equal a password field left out.
        if (campo(r, "grant_Type") != QLatin1String("password") || campo(r, "username") != l.Nome ||
            campo(r, "password") != l.Senha || l.Senha.isEmpty())
            return RespostaJson(400, R"({"error":"invalid_grant","error_description":"usuario ou senha invalidos"})");
        // The lifetime is read at each grant, so a changed one applies from the next token.
        const TTokenSimulado& t = e.EmiteToken(kWaBiz, l.Id);
        return RespostaJson(200, QJsonDocument(QJsonObject{{"access_token", t.Valor}, {"token_type", "bearer"},
                                                           {"expires_in", t.ValidadeSegundos}})
                                     .toJson(QJsonDocument::Compact));
    });
    aSimulador.Rota("GET", "/api/v1/orders/pending", [](const RecordedRequest& r, TEstadoSimulado& e) {
        if (auto negado = e.ExigeToken(r, kWaBiz)) return *negado;
        QJsonArray lista;
        for (const TPedidoSimulado& p : std::as_const(e.Pedidos)) {
            const int status = p.Status.toInt();
            if (p.Plataforma != kWaBiz || status >= 6) continue;
            QJsonObject o = QJsonDocument::fromJson(p.Json).object();
            // The current state replaces any "status" in the stored JSON, which the status route
            // leaves unchanged.
            o.insert("status", status);
            lista.append(o);
        }
        return RespostaJson(200, QJsonDocument(lista).toJson(QJsonDocument::Compact));
    });
    aSimulador.Rota("POST", "/api/v1/orders/status", [](const RecordedRequest& r, TEstadoSimulado& e) {
        if (auto negado = e.ExigeToken(r, kWaBiz)) return *negado;
        TPedidoSimulado* p = pedido(e, campo(r, "internalKey"));
        // Key and number must both fit. The number is turned into text first, so 5001 in the JSON
        // matches the form's "5001".
        if (!p || QJsonDocument::fromJson(p->Json).object().value("orderNumber").toVariant().toString() != campo(r, "orderNumber"))
            return RespostaJson(404, R"({"message":"pedido nao encontrado"})");
        bool ok = false;
        const int novo = campo(r, "newOrderStatus").toInt(&ok);
        if (!ok || !QList<int>{2, 4, 5, 6, 7}.contains(novo) || campo(r, "isProcessed") != QLatin1String("true"))
            return RespostaJson(400, R"({"message":"status invalido"})");
        const int atual = p->Status.toInt();
        // States only move forward: from 4 to 5 is taken, from 5 to 4 answers 409. The test for 6
        // is needed on its own, because going from 6 to 7 would pass the second one.
        if (atual >= 6 || atual >= novo) return RespostaJson(409, R"({"message":"status ja aplicado"})");
        p->Status = QString::number(novo);
        return RespostaJson(200, R"({"success":true})");
    });
}

void ValidadeTokenWaBiz(TSimuladorMarketplace& aSimulador, int aValidade) {
    aSimulador.ComEstado([&](TEstadoSimulado& e) { e.Lojas[kWaBiz].Id = aValidade; });
}

void AdicionaPedidoWaBiz(TSimuladorMarketplace& aSimulador, const QString& aChave, qint64 aNumero, const QByteArray& aJson,
                         int aStatus) {
    // Text that is not a JSON object gives an empty one, so the order then holds just its key and
    // number.
    QJsonObject o = QJsonDocument::fromJson(aJson).object();
    o.insert("internalKey", aChave);
    o.insert("orderNumber", aNumero);
    aSimulador.ComEstado([&](TEstadoSimulado& e) {
        TPedidoSimulado p;
        p.Plataforma = kWaBiz;
        p.Referencia = aChave;
        p.Status = QString::number(aStatus);
        p.Json = QJsonDocument(o).toJson(QJsonDocument::Compact);
        e.Pedidos.append(p);
    });
}

int StatusPedidoWaBiz(TSimuladorMarketplace& aSimulador, const QString& aChave) {
    return aSimulador.ComEstado([&](TEstadoSimulado& e) {
        // The order is read inside the callback, and only its number leaves it, not the pointer.
        const TPedidoSimulado* p = pedido(e, aChave);
        return p ? p->Status.toInt() : -1;
    });
}

}  // namespace zunfo::test
