/*
 * Answers a client's HTTP requests from an in-memory state, so its delivery connectors can be
 * driven through success and failure without a real platform. A request reaches the handler that
 * Rota registered and goes on to Atende, which takes the lock, looks for a pending fault and
 * either runs the route on the shared state or answers with the fault. Tests change that same
 * state and the fault list under the same mutex, so a route sees each change whole. Routes must be
 * added, and Configura called with the server's port known, before the client connects. The last
 * part holds the Tavlio routes and the JSON they build from a stored shop.
 */
#include "support/SimuladorMarketplace.h"

#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "support/TestPKI.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include <algorithm>

namespace zunfo::test {

// ---- state ----

bool TTokenSimulado::IsValido(const QDateTime& agora) const {
    // The end is exclusive: a token issued for 60 seconds is valid at 59 and expired at 60. A
    // token with no issue time is never valid, and a lifetime of 0 is expired at once.
    return !Revogado && Emitido.isValid() && Emitido.secsTo(agora) < ValidadeSegundos;
}

// Earlier tokens of the platform stay valid; call RevogaTokens first when only the new one should
// work. The reference points into Tokens, so use it before anything else is added to or removed
// from that list.
TTokenSimulado& TEstadoSimulado::EmiteToken(const QString& aPlataforma, int aValidadeSegundos) {
    TTokenSimulado t;
    t.Plataforma = aPlataforma;
    t.Valor = QStringLiteral("tok-") + QUuid::createUuid().toString(QUuid::Id128);
    t.Refresh = QStringLiteral("ref-") + QUuid::createUuid().toString(QUuid::Id128);
    t.Emitido = Clock::Now();
    t.ValidadeSegundos = aValidadeSegundos;
    Tokens.append(t);
    return Tokens.last();
}

// Tokens are marked and kept in the list, so one issued afterwards works normally.
void TEstadoSimulado::RevogaTokens(const QString& aPlataforma) {
    for (TTokenSimulado& t : Tokens)
        if (t.Plataforma == aPlataforma) t.Revogado = true;
}

// A route calls this first and returns the reply if there is one; nullopt means it may go on. A
// missing header, another scheme, an unknown value and another platform's token all end in the
// same 401.
std::optional<Reply> TEstadoSimulado::ExigeToken(const RecordedRequest& aRequisicao, const QString& aPlataforma) const {
    const QByteArray autorizacao = aRequisicao.Header("Authorization");
    if (autorizacao.startsWith("Bearer ")) {
        // 7 is the length of "Bearer ", its space included; the prefix test is case-sensitive.
        const QString valor = QString::fromUtf8(autorizacao.mid(7));
        const QDateTime agora = Clock::Now();
        for (const TTokenSimulado& t : Tokens)
            if (t.Plataforma == aPlataforma && t.Valor == valor && t.IsValido(agora)) return std::nullopt;
    }
    return RespostaJson(401, R"({"error":{"code":"Unauthorized","message":"token expired or invalid"}})");
}

// The result holds copies, so a route that acknowledges an event has to set Confirmado on the
// entry in Eventos. Until then each call hands the event out again.
QList<TEventoSimulado> TEstadoSimulado::EventosPendentes(const QString& aPlataforma) const {
    QList<TEventoSimulado> pendentes;
    for (const TEventoSimulado& e : Eventos)
        if (e.Plataforma == aPlataforma && !e.Confirmado) pendentes.append(e);
    // The sort is stable, so events created at the same instant keep their order of insertion in
    // both directions.
    std::stable_sort(pendentes.begin(), pendentes.end(), [this](const TEventoSimulado& a, const TEventoSimulado& b) {
        return EventosForaDeOrdem ? a.Criado > b.Criado : a.Criado < b.Criado;
    });
    // Doubling comes after sorting, so twins stand side by side: A, B becomes A, A, B, B.
    if (DuplicaEventos) {
        QList<TEventoSimulado> duplicados;
        for (const TEventoSimulado& e : std::as_const(pendentes)) duplicados << e << e;
        return duplicados;
    }
    return pendentes;
}

// ---- simulator ----

Reply RespostaJson(int aStatus, const QByteArray& aCorpo, HeaderList aCabecalhos) {
    aCabecalhos.append({QByteArray("Content-Type"), QByteArray("application/json; charset=utf-8")});
    return Reply::With(aStatus, aCorpo, aCabecalhos);
}

// The query is parsed from its raw form and decoded once here: "%20" gives a space and "%2B" a
// plus, while a literal "+" stays a plus, since QUrlQuery does not read it as a space.
QString ValorConsulta(const RecordedRequest& aRequisicao, const QString& aNome) {
    const QUrlQuery q(QString::fromLatin1(aRequisicao.Query()));
    return q.queryItemValue(aNome, QUrl::FullyDecoded);
}

TSimuladorMarketplace::TSimuladorMarketplace(bool aTls)
    : m_servidor(aTls ? ServerOptions::Https() : ServerOptions::Http()) {}

TSimuladorMarketplace::~TSimuladorMarketplace() = default;

// No scheme here, unlike Url: the value goes into a host setting.
QString TSimuladorMarketplace::Host() const { return QStringLiteral("127.0.0.1:%1").arg(m_servidor.Port()); }

QString TSimuladorMarketplace::Url(const QString& aCaminho) const { return m_servidor.Url(aCaminho); }

QByteArray TSimuladorMarketplace::CaPem() const { return TestPKI::Instance().Read(QStringLiteral("ca.crt")); }

// Both host settings get the same address, so the client reaches the simulator whichever
// environment it is set to. The CA setting sits in a section common to all platforms, and only the
// file's name is stored there.
void TSimuladorMarketplace::Configura(const QString& aPlataforma) const {
    TConfigIni::GravaString(aPlataforma, QStringLiteral("HOST_PRODUCAO"), Host());
    TConfigIni::GravaString(aPlataforma, QStringLiteral("HOST_TESTE"), Host());
    QFile f(Paths::InProgramFolder(QString::fromLatin1(ArquivoCa)));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(CaPem());
    TConfigIni::GravaString(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("CERTIFICADOS_CA_EXTRAS"),
                            QString::fromLatin1(ArquivoCa));
}

void TSimuladorMarketplace::Rota(const QByteArray& aMetodo, const QByteArray& aCaminho, TRotaSimulada aRota) {
    // The handler keeps a pointer to this simulator, which is why the class cannot be copied: it
    // has to stay at one address while the server may call it.
    m_servidor.Route(aMetodo, aCaminho, [this, aCaminho, rota = std::move(aRota)](const RecordedRequest& r) {
        return Atende(aCaminho, r, rota);
    });
}

// The mutex is recursive, so this may also be called from inside ComEstado or from a route on the
// same thread. Erro500 given twice over and then Limite429 for the same prefix yields 500, 500,
// 429 and then normal answers.
void TSimuladorMarketplace::Falha(TFalhaSimulada aFalha, const QByteArray& aPrefixo, int aVezes, int aRetryAfterSegundos) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_falhas.append({aFalha, aPrefixo, aVezes, aRetryAfterSegundos});
}

// Drops faults that still have uses left as well as spent ones.
void TSimuladorMarketplace::LimpaFalhas() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_falhas.clear();
}

QList<RecordedRequest> TSimuladorMarketplace::Requisicoes() const { return m_servidor.Requests(); }

// The match is on plain text, not on path segments: "/api" also takes in "/apiary", and an empty
// prefix takes in every request.
QList<RecordedRequest> TSimuladorMarketplace::Requisicoes(const QByteArray& aPrefixo) const {
    QList<RecordedRequest> r;
    for (const RecordedRequest& q : m_servidor.Requests())
        if (q.Path().startsWith(aPrefixo)) r.append(q);
    return r;
}

// The lock is held for the whole call, the route included, so requests are served one at a time
// and a route needs no locking of its own.
Reply TSimuladorMarketplace::Atende(const QByteArray&, const RecordedRequest& aRequisicao, const TRotaSimulada& aRota) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    std::optional<TFalhaPendente> falha;
    // The first fault with uses left and a matching prefix is spent, and only that one. Spent
    // entries stay in the list with a count of 0 and are passed over.
    for (TFalhaPendente& f : m_falhas)
        if (f.vezes > 0 && aRequisicao.Path().startsWith(f.prefixo)) {
            --f.vezes;
            falha = f;
            break;
        }
    if (!falha) return aRota(aRequisicao, m_estado);

    HeaderList espera;
    // Zero means no wait was given, so the header is left out.
    if (falha->retryAfter > 0) espera.append({QByteArray("Retry-After"), QByteArray::number(falha->retryAfter)});
    switch (falha->falha) {
    case TFalhaSimulada::Trava: return Reply::Stall();
    case TFalhaSimulada::TokenExpirado401:
        return RespostaJson(401, R"({"error":{"code":"Unauthorized","message":"token expired"}})");
    case TFalhaSimulada::Limite429:
        // A 429 carries the header in every case: 30 seconds unless the test gave a value of its
        // own.
        if (espera.isEmpty()) espera.append({QByteArray("Retry-After"), QByteArray("30")});
        return RespostaJson(429, R"({"error":"Too Many Requests"})", espera);
    case TFalhaSimulada::Erro500: return RespostaJson(500, R"({"error":"Internal Server Error"})");
    case TFalhaSimulada::Indisponivel503: return RespostaJson(503, R"({"error":"Service Unavailable"})", espera);
    case TFalhaSimulada::QuedaAntes: return Reply::Reset();
    // The route runs first, so its change is applied; status and headers stay as the route set
    // them.
    case TFalhaSimulada::CorpoVazio: {
        Reply r = aRota(aRequisicao, m_estado);
        r.body.clear();
        return r;
    }
    case TFalhaSimulada::CorpoQuebrado: {
        Reply r = aRota(aRequisicao, m_estado);
        // The JSON is cut off after a key, so a parser fails on it although status and content
        // type look normal.
        r.body = R"({"code":200,"result":{"aberto":)";
        return r;
    }
    // The reply is thrown away. The client sees the same drop as with QuedaAntes, but the state
    // has changed, so blindly repeating the open/closed toggle would undo it.
    case TFalhaSimulada::QuedaDepois:
        aRota(aRequisicao, m_estado);
        return Reply::Reset();
    }
    // Reached only by a value outside the enum; it is then served as if no fault were set.
    return aRota(aRequisicao, m_estado);
}

// ---- Tavlio ----

namespace {

// Key of the shop in Lojas; a test has to store it under exactly this name for the routes to find
// it.
const QString kTavlio = QStringLiteral("TAVLIO");

// Builds the short form that the two changing routes return, or with completo the search's form,
// which adds the password, address, settings and fractions. "codigo" is the key without
// underscores, so "ab_12" goes out as "ab12".
QJsonObject estabelecimento(const TLojaSimulada& l, bool completo) {
    QJsonObject o{{"aberto", l.Aberta ? 1 : 0},
                  {"capa", "capa.png"},
                  {"codigo", QString(l.Chave).remove(QLatin1Char('_'))},
                  {"cor", "#C0392B"},
                  {"created", "2024-03-01T10:00:00-03:00"},
                  {"email", "contato@pizzaria.example"},
                  {"facebook", ""},
                  {"id", l.Id},
                  {"id_link", l.Slug},
                  {"instagram", "@pizzaria"},
                  {"logo", "logo.png"},
                  {"modified", "2024-03-02T10:00:00-03:00"},
                  {"nome", l.Nome},
                  {"path_capa", "/img/capa"},
                  {"path_logo", "/img/logo"},
                  {"status", 1},
                  {"telefone", false},
                  {"token", l.Token},
                  {"url_capa", "https://cdn.example/capa.png"},
                  {"url_link", l.Url},
                  {"url_logo", "https://cdn.example/logo.png"}};
    // "whatsapp" changes type between the forms: a boolean here, a string with the number in the
    // full one, so a client has to cope with both.
    if (!completo) {
        o.insert("whatsapp", true);
        return o;
    }
    o.insert("whatsapp", "48999990000");
    o.insert("senha", l.Senha);
    // Street, number, city name and "uf" follow the shop; the codes, the postcode and the state's
    // name are constants that go with the shop LojaTavlio builds.
    o.insert("restaurantes_enderecos",
             QJsonArray{QJsonObject{{"bairro", "CENTRO"},
                                    {"cep", 88010000},
                                    {"cidade", QJsonObject{{"codigo", 4205407}, {"id", 1}, {"nome", l.Cidade}, {"uf", l.Uf}}},
                                    {"cidade_id", 1},
                                    {"complemento", ""},
                                    {"created", ""},
                                    {"estado", QJsonObject{{"codigo_uf", 42}, {"id", 24}, {"nome", "Santa Catarina"},
                                                           {"regiao", 4}, {"uf", l.Uf}}},
                                    {"estado_id", 24},
                                    {"id", 7},
                                    {"latitude", "-27.59"},
                                    {"logradouro", l.Logradouro},
                                    {"longitude", "-48.54"},
                                    {"modified", ""},
                                    {"numero", l.Numero},
                                    {"restaurante_id", l.Id},
                                    {"status", 1}}});
    // The waiting times set through altera-tempo-espera become visible here, since the short form
    // does not carry them.
    o.insert("restaurantes_configuracoes",
             QJsonArray{QJsonObject{{"api_maps", 0},
                                    {"cobranca_fracionada", l.CobrancaFracionada},
                                    {"created", ""},
                                    {"faz_entrega", l.FazEntrega},
                                    {"faz_retirada", l.FazRetirada},
                                    {"id", 3},
                                    {"modified", ""},
                                    {"restaurante_id", l.Id},
                                    {"status", 1},
                                    {"tem_valor_minimo", l.TemValorMinimo},
                                    {"tempo_entrega", l.TempoEntrega},
                                    {"tempo_retirada", l.TempoRetirada},
                                    {"valor_minimo", l.ValorMinimo}}});
    static const QMap<QString, QString> siglas{{"valor_pequeno", "P"}, {"valor_medio", "M"}, {"valor_grande", "G"},
                                               {"valor_gigante", "GG"}, {"valor_extra", "E"}};
    QJsonArray fracionados;
    // Ids count from 1 by position. The default {"valor_grande", 2} gives id 1, "quantidade" 2 and
    // "tamanho" "G"; a size not in the table gets an empty "tamanho" but keeps its name in
    // "tamanho_string".
    for (int i = 0; i < l.Fracionados.size(); ++i)
        fracionados.append(QJsonObject{{"created", ""}, {"id", i + 1}, {"modified", ""}, {"quantidade", l.Fracionados[i].second},
                                       {"restaurante_id", l.Id}, {"status", 1}, {"tamanho", siglas.value(l.Fracionados[i].first)},
                                       {"tamanho_string", l.Fracionados[i].first}});
    o.insert("restaurantes_fracionados", fracionados);
    return o;
}

// The code is repeated in "code" and "status", and callers send the same number as the HTTP
// status. Output must stay compact, because naoEncontrado searches its text.
QByteArray documento(int codigo, const QJsonValue& resultado, const QJsonValue& paginacao) {
    return QJsonDocument(QJsonObject{{"code", codigo},
                                     {"message", QJsonObject{}},
                                     {"paging", paginacao},
                                     {"result", resultado},
                                     {"status", codigo}})
        .toJson(QJsonDocument::Compact);
}

// The store named by the body's "hash_restaurante"; none when the body names no store.
TLojaSimulada* lojaDoCorpo(const RecordedRequest& r, TEstadoSimulado& e) {
    // A body that is not a JSON object parses to an empty object, so its hash reads as an empty
    // string.
    const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
    auto it = e.Lojas.find(kTavlio);
    // The check for an empty Chave keeps a shop without a key from matching a body without a hash.
    // The pointer returned leads into Lojas and holds while the map is unchanged, which Atende's
    // lock ensures during a route.
    if (it == e.Lojas.end() || corpo.value("hash_restaurante").toString() != it->Chave || it->Chave.isEmpty())
        return nullptr;
    return &*it;
}

Reply naoEncontrado() {
    // Works on the serialized text: it finds the empty "message" object exactly as compact output
    // writes it. With spaces or line breaks in the output nothing would match and the error text
    // would be missing.
    return RespostaJson(412, documento(412, QJsonArray{}, QJsonArray{}).replace("\"message\":{}",
                                                                                  "\"message\":{\"erro\":\"Restaurante não encontrado\"}"));
}

}  // namespace

// Fields not set here keep the struct's defaults, such as 00:40 for delivery and 00:20 for pickup.
// The caller still has to put the shop into Lojas.
TLojaSimulada LojaTavlio(const QString& aHash, bool aAberta) {
    TLojaSimulada l;
    l.Chave = aHash;
    l.Aberta = aAberta;
    l.Id = 321;
    l.Nome = QStringLiteral("Pizzaria Bella Napoli");
    l.Slug = QStringLiteral("bella-napoli");
    l.Url = QStringLiteral("https://pedir.tavlio.example/bella-napoli");
    l.Senha = QStringLiteral("senha-do-painel-tavlio");
    l.Token = QStringLiteral("token-interno-da-tavlio");
    l.Logradouro = QStringLiteral("Rua das Palmeiras");
    l.Numero = QStringLiteral("120");
    l.Cidade = QStringLiteral("Florianópolis");
    l.Uf = QStringLiteral("SC");
    return l;
}

void RotasTavlio(TSimuladorMarketplace& aSimulador) {
    // Both bases work on the same state, so a shop closed through "/api" is also closed under
    // "/beta/api".
    for (const QByteArray& base : {QByteArray("/api"), QByteArray("/beta/api")}) {
        aSimulador.Rota("POST", base + "/restaurantes/aberto-fechado", [](const RecordedRequest& r, TEstadoSimulado& e) {
            TLojaSimulada* l = lojaDoCorpo(r, e);
            if (!l) return naoEncontrado();
            // The request does not say which state is wanted, so two calls bring the shop back to
            // where it was. With IgnoraAlteracao the answer is still 200, and only "aberto" shows
            // that nothing changed.
            if (!l->IgnoraAlteracao) l->Aberta = !l->Aberta;
            return RespostaJson(200, documento(200, estabelecimento(*l, false), QJsonArray{}));
        });
        aSimulador.Rota("POST", base + "/restaurantes/altera-tempo-espera", [](const RecordedRequest& r, TEstadoSimulado& e) {
            TLojaSimulada* l = lojaDoCorpo(r, e);
            if (!l) return naoEncontrado();
            const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
            // Both times are replaced on every call; one that is absent or not a string is stored
            // as empty.
            l->TempoEntrega = corpo.value("tempo_entrega").toString();
            l->TempoRetirada = corpo.value("tempo_retirada").toString();
            return RespostaJson(200, documento(200, estabelecimento(*l, false), QJsonArray{}));
        });
        aSimulador.Rota("GET", base + "/buscas/index", [](const RecordedRequest& r, TEstadoSimulado& e) {
            const QString codigo = ValorConsulta(r, QStringLiteral("codigo"));
            QJsonArray achados;
            const auto it = e.Lojas.constFind(kTavlio);
            // The key is accepted with or without its underscores, so "ab_12" and "ab12" both find
            // the shop. An empty code finds none.
            if (it != e.Lojas.constEnd() && !codigo.isEmpty() &&
                (it->Chave == codigo || QString(it->Chave).remove(QLatin1Char('_')) == codigo))
                achados.append(estabelecimento(*it, true));
            // At most one shop is found, so the paging is a single page with counts of 0 or 1, and
            // "start" is 0 when there is no result.
            const QJsonObject paginacao{{"completeSort", QJsonArray{}}, {"count", achados.size()}, {"current", achados.size()},
                                        {"directionDefault", false},   {"end", achados.size()},     {"finder", "all"},
                                        {"nextPage", false},           {"page", 1},                 {"pageCount", 1},
                                        {"perPage", 20},               {"prevPage", false},         {"requestedPage", 1},
                                        {"sortDefault", false},        {"start", achados.isEmpty() ? 0 : 1}};
            return RespostaJson(206, documento(206, achados, paginacao));
        });
    }
}

}  // namespace zunfo::test
