/*
 * Looks an address up by postal code, asking up to two web services in turn. Each service's answer
 * is reduced to one of three outcomes: an address, nothing found, or an exception. The first
 * address ends the lookup, while failures are only collected, so that one service being down does
 * not stop the other from being asked.
 */
#include "core/uConsultaCep.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uApiFabricante.h"
#include "core/uConfigIni.h"
#include "core/uHttpRequest.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace zunfo {

namespace {

const QString kGeral = QStringLiteral("GERAL");

QString host(const char* chave, const char* padrao) {
    QString h = TConfigIni::LeString(kGeral, QString::fromLatin1(chave), QString::fromLatin1(padrao)).trimmed();
    // The callers append "ws/" or "v1/" directly, so a host set without its final slash gets one
    // here.
    if (!h.endsWith(u'/')) h += u'/';
    return h;
}

// The address of a service's answer, or none when it has no city; a failure raises.
std::optional<TEndereco> pergunta(const QString& url) {
    THttpResponse r;
    try {
        THttpRequest pedido(url);
        r = TdmApiFabricante::PreparaRequisicao(pedido).Timeout(5000).MaxResponseSize(64 * 1024).Accept("application/json").Get();
    } catch (const EHttpError& e) {
        // Raised again as a plain Exception with the user's text, which DoConsultaCEP collects
        // before it goes on.
        throw Exception(e.TextoUsuario());
    }
    // DoConsultaCEP looks for "404" in the text of a second-service failure; keep the number if
    // the wording changes.
    if (r.StatusCode == 404) throw Exception(QStringLiteral("404 CEP não encontrado"));
    if (!r.IsSuccess()) throw Exception(QStringLiteral("O serviço respondeu: ") + QString::fromLatin1(r.StatusLine));
    // Content that is no JSON object gives an empty object, hence no city: it counts as not found,
    // not as a failure.
    const QJsonObject o = QJsonDocument::fromJson(r.Content).object();
    // Going through QVariant accepts both true and the text "true"; a missing member gives false.
    if (o.value(QStringLiteral("erro")).toVariant().toBool()) return std::nullopt;
    const auto texto = [&o](const char* membro) { return o.value(QString::fromLatin1(membro)).toVariant().toString(); };
    TEndereco e;
    e.Municipio = texto("localidade");
    // The city alone decides whether an address was found; street and district may be empty.
    if (e.Municipio.trimmed().isEmpty()) return std::nullopt;
    e.EnderecoOK = true;
    e.CEP = texto("cep");
    e.Logradouro = texto("logradouro");
    e.Bairro = texto("bairro");
    e.CodigoIBGE = texto("ibge");
    e.UF = texto("uf");
    return e;
}

}  // namespace

QString TConsultaCep::UrlViaCep(const QString& aCep) {
    return host("URL_VIACEP", HostViaCep) + QStringLiteral("ws/") + aCep + QStringLiteral("/json/");
}

TEndereco TConsultaCep::DoConsultaCEP(const QString& ACEP) {
    using Classe::Dialog::Message::TDialogMessage;
    const QString cep = Helper::System::THelperSystem::doSomenteNumeros(ACEP.trimmed());
    if (cep.isEmpty()) return {};
    // The destructor closes the wait window on every way out from here, whether by return or by
    // exception.
    struct TFecha {
        ~TFecha() { TDialogMessage::CloseWaitMessage(); }
    } fecha;
    QString erros;
    try {
        TDialogMessage::ShowWaitMessage(QStringLiteral("Pesquisando em ViaCEP ..."));
        if (auto e = pergunta(UrlViaCep(cep))) return *e;
    } catch (const EAbort&) {
        // An abort ends the whole lookup; the second service is not asked.
        throw;
    } catch (const Exception& e) {
        erros = e.message();
    }
    // Reached both when the first service failed and when it found nothing.
    if (TConfigIni::LeBoolean(kGeral, QStringLiteral("CONSULTAR_SEGUNDO_WS_CEP"), true)) {
        try {
            TDialogMessage::ShowWaitMessage(QStringLiteral("Pesquisando em OpenCEP ..."));
            if (auto e = pergunta(host("URL_OPENCEP", HostOpenCep) + QStringLiteral("v1/") + cep)) return *e;
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            erros += QStringLiteral("\r\n") +
                     (e.message().contains(QLatin1String("404")) ? QStringLiteral("CEP não encontrado") : e.message());
        }
    }
    // Trimming drops the leading line break left when only the second service failed. A failure of
    // the first is raised even if the second answered without finding the code.
    if (!erros.trimmed().isEmpty()) throw Exception(erros.trimmed());
    return {};
}

}  // namespace zunfo
