#include "support/SimuladorIfood.h"

#include "core/uClock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace zunfo::test {
namespace {

const QString kIfood = QStringLiteral("IFOOD");
constexpr qint64 kValidadeRefreshSegundos = 7 * 24 * 3600;

QString aleatorio(int n) {
    static const char letras[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString s;
    for (int i = 0; i < n; ++i) s += QLatin1Char(letras[QRandomGenerator::global()->bounded(int(sizeof(letras) - 1))]);
    return s;
}

QString campo(const RecordedRequest& r, const char* nome) {
    QByteArray corpo = r.body;
    corpo.replace('+', ' ');
    return QUrlQuery(QString::fromLatin1(corpo)).queryItemValue(QLatin1String(nome), QUrl::FullyDecoded);
}

Reply erro(int status, const char* codigo, const char* mensagem) {
    const QJsonObject o{{"error", QJsonObject{{"code", codigo}, {"message", mensagem}}}};
    return RespostaJson(status, QJsonDocument(o).toJson(QJsonDocument::Compact));
}

Reply respostaToken(TEstadoIfood& ifood, const TTokenSimulado& t) {
    ifood.Emitidos << t.Valor << t.Refresh;
    QJsonObject o{{"accessToken", t.Valor}, {"refreshToken", t.Refresh}, {"type", "bearer"}};
    if (!ifood.SemExpiresIn) o.insert("expiresIn", t.ValidadeSegundos);
    return RespostaJson(200, QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QJsonObject entrada(const QString& estado, int i) {
    const bool ok = estado == QLatin1String("OK");
    return QJsonObject{
        {"operation", i == 0 ? "delivery" : "takeout"},
        {"salesChannel", "IFOOD"},
        {"available", ok},
        {"state", estado},
        {"reopenable", QJsonObject{{"identifier", QJsonValue()}, {"type", QJsonValue()}, {"reopenable", false}}},
        {"validations", QJsonArray{QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                               {"code", "is.connected"},
                                               {"state", estado},
                                               {"message", QJsonObject{{"title", ok ? "Conectado" : "Desconectado"},
                                                                       {"subtitle", ""},
                                                                       {"description", ""}}}}}},
        {"message", QJsonObject{{"title", ok ? "Loja aberta" : "Loja fechada"}, {"subtitle", ""}, {"description", ""}}}};
}

}  // namespace

QString TEstadoIfood::Autoriza(const QString& aUserCode) {
    for (TCodigoUsuarioIfood& c : Codigos)
        if (c.UserCode == aUserCode) {
            if (c.CodigoAutorizacao.isEmpty()) c.CodigoAutorizacao = aleatorio(4) + QLatin1Char('-') + aleatorio(4);
            return c.CodigoAutorizacao;
        }
    return {};
}

const TTokenSimulado* TEstadoIfood::UltimoToken(const TEstadoSimulado& aEstado) {
    for (qsizetype i = aEstado.Tokens.size() - 1; i >= 0; --i)
        if (aEstado.Tokens[i].Plataforma == kIfood) return &aEstado.Tokens[i];
    return nullptr;
}

std::shared_ptr<TEstadoIfood> RotasIfood(TSimuladorMarketplace& aSimulador) {
    auto ifood = std::make_shared<TEstadoIfood>();

    aSimulador.Rota("POST", "/authentication/v1.0/oauth/userCode", [ifood](const RecordedRequest& r, TEstadoSimulado&) {
        if (campo(r, "clientId") != ifood->ClientId || ifood->ClientId.isEmpty())
            return erro(401, "Unauthorized", "invalid client");
        TCodigoUsuarioIfood c;
        c.UserCode = aleatorio(4) + QLatin1Char('-') + aleatorio(4);
        c.Verificador = QStringLiteral("ver-") + QUuid::createUuid().toString(QUuid::Id128);
        c.CodigoAutorizacao = ifood->CodigoAutorizacaoAutomatico;
        ifood->Codigos.append(c);
        const QJsonObject o{{"userCode", c.UserCode},
                            {"authorizationCodeVerifier", c.Verificador},
                            {"verificationUrl", "https://portal.ifood.com.br/apps/code"},
                            {"verificationUrlComplete", "https://portal.ifood.com.br/apps/code?c=" + c.UserCode},
                            {"expiresIn", 600}};
        return RespostaJson(200, QJsonDocument(o).toJson(QJsonDocument::Compact));
    });

    aSimulador.Rota("POST", "/authentication/v1.0/oauth/token", [ifood](const RecordedRequest& r, TEstadoSimulado& e) {
        if (ifood->ClientId.isEmpty() || campo(r, "clientId") != ifood->ClientId ||
            campo(r, "clientSecret") != ifood->ClientSecret)
            return erro(401, "Unauthorized", "invalid client credentials");
        const QString tipo = campo(r, "grantType");
        if (tipo == QLatin1String("authorization_code")) {
            const QString codigo = campo(r, "authorizationCode");
            const QString verificador = campo(r, "authorizationCodeVerifier");
            for (TCodigoUsuarioIfood& c : ifood->Codigos)
                if (!c.CodigoAutorizacao.isEmpty() && c.CodigoAutorizacao == codigo && c.Verificador == verificador &&
                    !c.Usado) {
                    c.Usado = true;
                    return respostaToken(*ifood, e.EmiteToken(kIfood, ifood->ValidadeToken));
                }
            return erro(401, "Unauthorized", "authorization code refused");
        }
        if (tipo == QLatin1String("refresh_token")) {
            const QString refresh = campo(r, "refreshToken");
            for (TTokenSimulado& t : e.Tokens)
                if (t.Plataforma == kIfood && !refresh.isEmpty() && t.Refresh == refresh) {
                    if (t.Emitido.secsTo(Clock::Now()) >= kValidadeRefreshSegundos) break;
                    t.Refresh.clear();  // rotation: a refresh token serves once
                    return respostaToken(*ifood, e.EmiteToken(kIfood, ifood->ValidadeToken));
                }
            return erro(401, "Unauthorized", "refresh token expired or invalid");
        }
        return erro(400, "BadRequest", "unsupported grantType");
    });

    const auto merchant = [ifood](const RecordedRequest& r, TEstadoSimulado& e) -> Reply {
        if (auto recusa = e.ExigeToken(r, kIfood)) return *recusa;
        const QString resto = QString::fromLatin1(r.Path().mid(qsizetype(qstrlen("/merchant/v1.0/merchants/"))));
        const QStringList partes = resto.split(QLatin1Char('/'));
        const QString id = QUrl::fromPercentEncoding(partes.value(0).toLatin1());
        if (!ifood->Lojas.contains(id)) return erro(404, "NotFound", "merchant not found");
        const QString recurso = partes.value(1);
        if (r.method == "GET" && recurso == QLatin1String("status") && partes.size() == 2) {
            QJsonArray entradas;
            const QStringList estados = ifood->Lojas.value(id);
            for (int i = 0; i < estados.size(); ++i) entradas.append(entrada(estados[i], i));
            return RespostaJson(200, QJsonDocument(entradas).toJson(QJsonDocument::Compact));
        }
        if (r.method == "POST" && recurso == QLatin1String("interruptions") && partes.size() == 2) {
            const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
            if (corpo.value("description").toString().isEmpty() || corpo.value("start").toString().isEmpty() ||
                corpo.value("end").toString().isEmpty())
                return erro(400, "BadRequest", "description, start and end are required");
            TInterrupcaoIfood i{QUuid::createUuid().toString(QUuid::WithoutBraces), id, corpo.value("description").toString(),
                                corpo.value("start").toString(), corpo.value("end").toString()};
            ifood->Interrupcoes.append(i);
            if (ifood->InterrupcaoSemCorpo) return Reply::With(201);
            const QJsonObject o{{"id", i.Id}, {"description", i.Descricao}, {"start", i.Inicio}, {"end", i.Fim}};
            return RespostaJson(201, QJsonDocument(o).toJson(QJsonDocument::Compact));
        }
        if (r.method == "DELETE" && recurso == QLatin1String("interruptions") && partes.size() == 3) {
            const QString iid = QUrl::fromPercentEncoding(partes.value(2).toLatin1());
            for (qsizetype k = 0; k < ifood->Interrupcoes.size(); ++k)
                if (ifood->Interrupcoes[k].Id == iid && ifood->Interrupcoes[k].Merchant == id) {
                    ifood->Interrupcoes.removeAt(k);
                    return Reply::With(204);
                }
            return erro(404, "NotFound", "interruption not found");
        }
        return erro(404, "NotFound", "resource not found");
    };
    for (const QByteArray metodo : {QByteArray("GET"), QByteArray("POST"), QByteArray("DELETE")})
        aSimulador.Rota(metodo, "/merchant/v1.0/merchants/*", merchant);
    return ifood;
}

}  // namespace zunfo::test
