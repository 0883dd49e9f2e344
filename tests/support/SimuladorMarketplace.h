#pragma once
// The marketplace simulator: an HTTPS server on loopback (LoopbackServer with the tests' PKI) in
// place of the food-delivery platforms. Each platform adds its routes (RotasTavlio, ...); the
// routes work on a per-test state (stores, orders, events, tokens whose lifetimes run on the
// injectable clock), every request is recorded, and any route can be made to fail: a stall past
// the client's time-out, 401 as for an expired or revoked token, 429 with Retry-After, 500,
// 503, an empty or broken body, the connection dropped before answering or after the change
// was applied. The event feed can hand its events out twice or out of order.
//
//   TSimuladorMarketplace sim;
//   RotasTavlio(sim);
//   sim.Configura("TAVLIO");                      // the connector's host settings and CA
//   sim.ComEstado([](TEstadoSimulado& e) { e.Lojas["TAVLIO"] = LojaTavlio("hash"); });
//   sim.Falha(TFalhaSimulada::Erro500, "/api/restaurantes");
//
// The program simulador_marketplace runs the same simulator on its own, for a test rig.
#include "support/LoopbackServer.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <optional>

namespace zunfo::test {

enum class TFalhaSimulada {
    Trava,             // never answers: holds the connection until the client gives up
    TokenExpirado401,  // 401, as for an expired or revoked token
    Limite429,         // 429 with "Retry-After"
    Erro500,
    Indisponivel503,   // with "Retry-After" when one is given
    CorpoVazio,        // the route runs; its status with an empty body
    CorpoQuebrado,     // the route runs; its status with a body that is not JSON
    QuedaAntes,        // the connection drops before the route runs (nothing changes)
    QuedaDepois,       // the route runs (its change applied), then the connection drops
};

struct TLojaSimulada {
    QString Chave;  // the store's key on the platform (Tavlio: the restaurant hash)
    bool Aberta = false;
    QString TempoEntrega = QStringLiteral("00:40");
    QString TempoRetirada = QStringLiteral("00:20");
    int Id = 0;
    QString Nome, Slug, Url;
    QString Senha, Token;  // what the platform sends back about itself and must never be logged
    QString Logradouro, Numero, Cidade, Uf;
    // The toggle is taken but the state does not change (a platform that keeps the store open).
    bool IgnoraAlteracao = false;
    // Tavlio's store settings as its establishment search answers them; the settings edit
    // replaces them. The fractions: each size ("valor_grande") with its flavour count.
    int TemValorMinimo = 0;
    double ValorMinimo = 15.5;
    int FazEntrega = 1;
    int FazRetirada = 1;
    int CobrancaFracionada = 1;
    QList<QPair<QString, int>> Fracionados{{QStringLiteral("valor_grande"), 2}};
};

struct TTokenSimulado {
    QString Plataforma;
    QString Valor;
    QString Refresh;
    QDateTime Emitido;
    int ValidadeSegundos = 0;
    bool Revogado = false;
    bool IsValido(const QDateTime& agora) const;
};

struct TEventoSimulado {
    QString Plataforma;
    QString Id;
    QString Codigo;  // "PLACED", "CONFIRMED", ...
    QString Pedido;  // the order it belongs to
    QDateTime Criado;
    QByteArray Json;
    bool Confirmado = false;  // acknowledged by the client
};

struct TPedidoSimulado {
    QString Plataforma;
    QString Referencia;
    QString Status;
    QByteArray Json;
};

// The state the routes work on; reached only through TSimuladorMarketplace::ComEstado or by a
// route, both under the simulator's lock.
struct TEstadoSimulado {
    QMap<QString, TLojaSimulada> Lojas;  // by platform name ("TAVLIO")
    QList<TPedidoSimulado> Pedidos;
    QList<TEventoSimulado> Eventos;
    QList<TTokenSimulado> Tokens;
    bool DuplicaEventos = false;    // the feed hands each event out twice
    bool EventosForaDeOrdem = false;  // the feed hands the events out newest first

    // A new token of the platform, issued now (the injectable clock) for that many seconds.
    TTokenSimulado& EmiteToken(const QString& aPlataforma, int aValidadeSegundos);
    void RevogaTokens(const QString& aPlataforma);
    // Whether the request carries "Authorization: Bearer" with a token of the platform still
    // valid now; a 401 answer when it does not.
    std::optional<Reply> ExigeToken(const RecordedRequest& aRequisicao, const QString& aPlataforma) const;
    // The events of the platform not yet acknowledged, as the feed hands them out.
    QList<TEventoSimulado> EventosPendentes(const QString& aPlataforma) const;
};

// A route: answers a request, changing the state as the platform would.
using TRotaSimulada = std::function<Reply(const RecordedRequest& aRequisicao, TEstadoSimulado& aEstado)>;

class TSimuladorMarketplace {
public:
    // HTTPS with the tests' PKI; plain HTTP when asked (to time what a client does beyond TLS).
    explicit TSimuladorMarketplace(bool aTls = true);
    ~TSimuladorMarketplace();
    TSimuladorMarketplace(const TSimuladorMarketplace&) = delete;
    TSimuladorMarketplace& operator=(const TSimuladorMarketplace&) = delete;

    // "127.0.0.1:<port>", as a platform's host setting takes it.
    QString Host() const;
    QString Url(const QString& aCaminho = QString()) const;
    // The CA the simulator's certificate chains to (the tests' PKI), as PEM.
    QByteArray CaPem() const;
    // Points the platform's section of Config.ini at the simulator ("HOST_PRODUCAO" and
    // "HOST_TESTE") and trusts its CA through "INTEGRACAO_DELIVERY"/"CERTIFICADOS_CA_EXTRAS"
    // (a PEM file in the program folder).
    void Configura(const QString& aPlataforma) const;
    static constexpr const char* ArquivoCa = "simulador-ca.pem";

    // A route for that method (empty: any) and path (ending in "*": every path beginning so).
    void Rota(const QByteArray& aMetodo, const QByteArray& aCaminho, TRotaSimulada aRota);
    // The next aVezes requests to a route whose path begins with aPrefixo (empty: any route)
    // meet the fault. Faults are used in the order they were given.
    void Falha(TFalhaSimulada aFalha, const QByteArray& aPrefixo = {}, int aVezes = 1, int aRetryAfterSegundos = 0);
    void LimpaFalhas();

    QList<RecordedRequest> Requisicoes() const;
    // Requests to paths beginning with the prefix.
    QList<RecordedRequest> Requisicoes(const QByteArray& aPrefixo) const;

    template <class F>
    auto ComEstado(F&& aAcao) {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return aAcao(m_estado);
    }

    LoopbackServer& Servidor() { return m_servidor; }

private:
    struct TFalhaPendente {
        TFalhaSimulada falha;
        QByteArray prefixo;
        int vezes = 0;
        int retryAfter = 0;
    };
    Reply Atende(const QByteArray& aCaminhoRota, const RecordedRequest& aRequisicao, const TRotaSimulada& aRota);

    LoopbackServer m_servidor;
    mutable std::recursive_mutex m_mutex;
    TEstadoSimulado m_estado;
    QList<TFalhaPendente> m_falhas;
};

// A JSON reply with its content type.
Reply RespostaJson(int aStatus, const QByteArray& aCorpo, HeaderList aCabecalhos = {});
// A query value of the request, percent-decoded; empty when absent.
QString ValorConsulta(const RecordedRequest& aRequisicao, const QString& aNome);

// ---- Tavlio ----

// A store as Tavlio keeps it, under the key (the restaurant hash).
TLojaSimulada LojaTavlio(const QString& aHash, bool aAberta = true);
// The store routes under "/api" and "/beta/api": the open/closed toggle, the waiting times and
// the establishment search. A body whose "hash_restaurante" names no store answers 412; a
// search for an unknown key answers 206 with no establishment.
void RotasTavlio(TSimuladorMarketplace& aSimulador);

}  // namespace zunfo::test
