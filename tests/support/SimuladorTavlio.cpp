/*
 * Answers Tavlio's order routes from a list of JSON orders that a test fills through Com. The
 * constructor registers both handlers under each base path, and all of them share one state
 * object, so an edit sent under "/api" shows in the list served under "/beta/api". Closed orders
 * stay in the list and are filtered out at each call. An edit with the right hash is recorded with
 * the answer it got, refused ones included.
 */
#include "support/SimuladorTavlio.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zunfo::test {
namespace {

// Only these two exact words close an order; one with a missing or unknown status still counts as
// open.
bool aberto(const QJsonObject& p) {
    const QString s = p.value("status").toString();
    return s != QLatin1String("FINALIZADO") && s != QLatin1String("RECUSADO");
}

QByteArray json(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

}  // namespace

// The pointer leads into Pedidos, so it holds only until the list changes. Ids are compared as
// text: 101 matches "101" but not "0101".
QJsonObject* TEstadoTavlio::Pedido(const QString& aId) {
    for (QJsonObject& p : Pedidos)
        if (QString::number(p.value("id").toInt()) == aId) return &p;
    return nullptr;
}

QJsonObject TSimuladorTavlio::Pedido(int aId, const QString& aHash) {
    const QJsonObject item{{"id", 1},
                           {"id_produto_externo", "P12"},
                           {"descricao", "refrigerante lata"},
                           {"quantidade", 1},
                           {"valor_unitario", 8.0},
                           {"valor_total", 8.0},
                           {"tamanho", ""}};
    // The amounts agree with each other: 8.0 of products plus 5.0 of delivery make the 13.0 total,
    // which is also the amount paid.
    return QJsonObject{{"id", aId},
                       {"hash", aHash},
                       {"status", "ABERTO"},
                       {"data_hora", "2026-12-19T19:10:00-03:00"},
                       {"tipo_delivery", "ENTREGA"},
                       {"valor_produtos", 8.0},
                       {"taxa_entrega", 5.0},
                       {"valor_total", 13.0},
                       {"valor_troco", 0},
                       {"observacao", "sem gelo"},
                       {"cliente", QJsonObject{{"cliente_id", 900 + aId}, {"nome", "joana lima"}, {"fone", "(47) 98888-1111"},
                                               {"rua", "rua xv"}, {"numero", "20"}, {"bairro", "centro"},
                                               {"cidade", "blumenau"}, {"uf", "sc"}, {"cep", "89010-000"}}},
                       {"pagamento", QJsonObject{{"descricao", "DINHEIRO"}, {"id_externo_forma", 1}, {"valor", 13.0}}},
                       {"itens", QJsonArray{item}}};
}

TSimuladorTavlio::TSimuladorTavlio(TSimuladorMarketplace& aSimulador) : m_sim(aSimulador) {
    // An empty hash is refused before the comparison, or it would match a store whose Chave is
    // empty.
    const auto loja = [](const RecordedRequest& r, TEstadoSimulado& e) -> bool {
        const QString hash = QJsonDocument::fromJson(r.body).object().value("hash_restaurante").toString();
        return !hash.isEmpty() && e.Lojas.value(QStringLiteral("TAVLIO")).Chave == hash;
    };
    for (const QByteArray& base : {QByteArray("/api"), QByteArray("/beta/api")}) {
        // The handler copies the shared pointer, so the state lives as long as the route does,
        // even after this object is gone.
        m_sim.Rota("POST", base + "/pedidos/devolve-abertos", [estado = m_estado, loja](const RecordedRequest& r, TEstadoSimulado& e) {
            if (!loja(r, e)) return RespostaJson(412, R"({"code":412,"message":"restaurante"})");
            QJsonArray abertos;
            for (const QJsonObject& p : std::as_const(estado->Pedidos))
                if (aberto(p)) abertos.append(p);
            return RespostaJson(200, json(QJsonObject{{"code", 200}, {"status", 1}, {"result", abertos}}));
        });
        m_sim.Rota("", base + "/pedidos/edit", [estado = m_estado, loja](const RecordedRequest& r, TEstadoSimulado& e) {
            if (!loja(r, e)) return RespostaJson(412, R"({"code":412,"message":"restaurante"})");
            const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
            // toString gives an empty text for a JSON number, so "pedido_id" has to arrive as a
            // string or the edit ends in 404.
            TEdicaoTavlio ed{corpo.value("pedido_id").toString(), corpo.value("status").toString(),
                             corpo.value("motivo").toString(), r.method, 200};
            QJsonObject* p = estado->Pedido(ed.Pedido);
            if (!p) ed.Resposta = 404;
            else if (p->value("status").toString() == ed.Status) ed.Resposta = 409;
            else p->insert("status", ed.Status);
            estado->Edicoes << ed;
            return RespostaJson(ed.Resposta, json(QJsonObject{{"code", ed.Resposta}}));
        });
    }
}

}  // namespace zunfo::test
