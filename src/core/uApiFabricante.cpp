/*
 * Reads and renews the outgoing mail account kept in the settings, and makes small web requests
 * for the certificate's due date and the IBGE city code. doRequestSMTP fetches the account from
 * the service and stores it; doLeContaEmail later turns the stored settings into a TContaEmail.
 * Requests pass through PreparaRequisicao for an optional extra CA file. The mail methods raise on
 * failure, while the due date report only logs and the city lookup answers 0.
 */
#include "core/uApiFabricante.h"

#include "core/Exceptions.h"
#include "core/Helper.Json.h"
#include "core/Helper.System.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uConsultaCNPJ.h"
#include "core/uConsultaCep.h"
#include "core/uHttpRequest.h"
#include "core/uSegredos.h"
#include "core/uServicosMenu.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace zunfo {

namespace {

const QString kGeral = QStringLiteral("GERAL");

QString textoConta(const char* nome) { return LerStringXML(QString::fromLatin1(nome), TServicosMenu::ArquivoCFG()); }

void gravaConta(const char* nome, const QString& valor) { TServicosMenu::GravaString(QString::fromLatin1(nome), valor); }

// The setting as a number; a blank or other text fails with what it is.
int numeroConta(const char* nome, const QString& descricao) {
    // "587" gives 587, while an empty text or "abc" raises an error that names the setting.
    bool ok = false;
    const int n = textoConta(nome).trimmed().toInt(&ok);
    if (!ok) throw Exception(descricao + QStringLiteral(" inválida (\"") + QString::fromLatin1(nome) + QStringLiteral("\")"));
    return n;
}

// Decoding is strict: a character outside the alphabet raises instead of being skipped. "c210cA=="
// gives "smtp". The message names the member and leaves the value out, since it may be a password.
QString base64(const QString& texto, const char* membro) {
    const auto r = QByteArray::fromBase64Encoding(texto.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r) throw Exception(QStringLiteral("Valor inválido em ") + QString::fromLatin1(membro));
    return QString::fromUtf8(*r);
}

QString corpoApi(THttpRequest& pedido) {
    THttpResponse resposta;
    try {
        resposta = pedido.Get();
    } catch (const EHttpError& e) {
        // The HTTP error is replaced by its text for the user; other exceptions pass on as they
        // are.
        throw Exception(e.TextoUsuario());
    }
    // Only 200 counts as an answer here, so even another success code such as 204 raises.
    if (resposta.StatusCode != 200) throw Exception(QStringLiteral("Consulta não retornou dados !"));
    return resposta.ContentAsString();
}

}  // namespace

// The request is sent while the object is being built, so a TRespostaApi that exists holds the
// body of a 200 answer.
TRespostaApi::TRespostaApi(THttpRequest& aPedido) : m_json(corpoApi(aPedido)) {}

QString TRespostaApi::Texto(const char* aMembro) const {
    // Members are looked up below "result": "porta_smtp" is read from result.porta_smtp.
    return m_json.StringAt(QStringLiteral("result.") + QString::fromLatin1(aMembro));
}

QString TdmApiFabricante::HostApi() {
    return TConfigIni::LeString(kGeral, QStringLiteral("URL_API_CONSULTA"), QString::fromLatin1(TdmConsultaCNPJ::HostPadrao))
        .trimmed();
}

// Returns the same request so the caller can go on chaining. With no file configured, or one that
// cannot be opened, the request goes on without extra certificates and nothing is raised.
THttpRequest& TdmApiFabricante::PreparaRequisicao(THttpRequest& r) {
    const QString arquivo = TConfigIni::LeString(kGeral, QStringLiteral("ARQUIVO_CA_WEB"), QString()).trimmed();
    if (arquivo.isEmpty()) return r;
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly)) r.ExtraCaCertificates(f.readAll());
    return r;
}

TContaEmail TdmApiFabricante::doLeContaEmail() {
    try {
        TContaEmail c;
        c.Host = textoConta("SERVIDOR_SMTP").trimmed();
        c.Usuario = textoConta("USUARIO_SMTP").trimmed();
        // The login doubles as the sender address unless the transactional host below replaces it.
        c.De = c.Usuario;
        const QString transacional =
            TConfigIni::LeString(kGeral, QStringLiteral("HOST_SMTP_TRANSACIONAL"), QString::fromLatin1(HostSmtpTransacionalPadrao));
        // On the transactional host, compared without regard to case, both the sender and the
        // reply address become the REMETENTE_FISCAL setting. The test for an empty host keeps a
        // blank account from matching a blank setting.
        if (!c.Host.isEmpty() && c.Host.compare(transacional.trimmed(), Qt::CaseInsensitive) == 0) {
            c.De = TConfigIni::LeString(kGeral, QStringLiteral("REMETENTE_FISCAL"), QString::fromLatin1(RemetenteFiscalPadrao)).trimmed();
            c.ResponderPara = c.De;
        }
        c.NomeDe = textoConta("REMETENTE");
        const QString guardada = textoConta("SENHA_SMTP");
        c.Senha = guardada;
        // A password still stored in plain form is used as it is and written back encrypted, so
        // later reads take the decrypting branch. An empty one is left alone.
        if (TSegredos::IsCifrado(guardada)) c.Senha = TSegredos::Decifra(guardada);
        else if (!guardada.isEmpty()) gravaConta("SENHA_SMTP", TSegredos::Cifra(guardada));
        TSegredos::Registra(c.Senha);
        c.Porta = numeroConta("PORTA_SMTP", QStringLiteral("Porta SMTP"));
        // Only 1 selects implicit TLS. Any other number, including the 0 and 2 that doRequestSMTP
        // stores, gives StartTLS.
        c.Seguranca = numeroConta("AUTENTICACAO", QStringLiteral("Autenticação SMTP")) == 1 ? TContaEmail::TSeguranca::Implicita
                                                                                          : TContaEmail::TSeguranca::StartTLS;
        c.ArquivoCA = textoConta("ARQUIVO_CA_SMTP").trimmed();
        return c;
    } catch (const EAbort&) {
        // Caught ahead of Exception so that an abort keeps its type and gets no configuration
        // prefix.
        throw;
    } catch (const Exception& e) {
        throw Exception(QString::fromUtf8(ErroConfiguraEmail) + e.message());
    } catch (const std::exception& e) {
        throw Exception(QString::fromUtf8(ErroConfiguraEmail) + QString::fromUtf8(e.what()));
    }
}

void TdmApiFabricante::doRequestSMTP() {
    try {
        // Checked first, so a station that is offline gets this message rather than a connection
        // error.
        if (!TdmConsultaCNPJ::IsComInternet()) throw Exception(QStringLiteral("Você não possui Conexão com a Internet !"));
        THttpRequest pedido;
        PreparaRequisicao(pedido)
            .BaseUrl(HostApi())
            .Resource(QStringLiteral("/api/consulta/consulta_smtp.php"))
            .Timeout(30000)
            .MaxResponseSize(64 * 1024)
            .Accept("application/json");
        const TRespostaApi resposta(pedido);
        const auto texto = [&resposta](const char* membro) { return resposta.Texto(membro); };
        // Everything is decoded before anything is stored: a bad answer leaves the account whole.
        const QString servidor = base64(texto("servidor_smtp"), "servidor_smtp");
        const QString usuario = base64(texto("usuario_smtp"), "usuario_smtp");
        const QString senha = base64(texto("senha_smtp"), "senha_smtp");
        TSegredos::Registra(senha);
        // Trimmed and put in upper case, so " ssl" matches "SSL" below.
        const QString autenticacao = texto("autenticacao_smtp").trimmed().toUpper();
        gravaConta("SERVIDOR_SMTP", servidor);
        gravaConta("USUARIO_SMTP", usuario);
        gravaConta("SENHA_SMTP", TSegredos::Cifra(senha));
        // The port comes as plain text and is stored as received; numeroConta checks it when the
        // account is next read.
        gravaConta("PORTA_SMTP", texto("porta_smtp"));
        // An answer with any other keyword leaves the stored AUTENTICACAO as it was.
        if (autenticacao == QLatin1String("NONE")) gravaConta("AUTENTICACAO", QStringLiteral("0"));
        else if (autenticacao == QLatin1String("SSL")) gravaConta("AUTENTICACAO", QStringLiteral("1"));
        else if (autenticacao == QLatin1String("TLS")) gravaConta("AUTENTICACAO", QStringLiteral("2"));
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw Exception(QString::fromUtf8(TdmConsultaCNPJ::TagErro) + e.message());
    } catch (const std::exception& e) {
        throw Exception(QString::fromUtf8(TdmConsultaCNPJ::TagErro) + QString::fromUtf8(e.what()));
    }
}

void TdmApiFabricante::DoEnviaVencimentoCertificado(const QDate& aVencimento, const QString& aCnpj) {
    // Kept outside the try so the log entry can still read the URL after a failure. The status
    // stays -1 when no response arrived.
    THttpRequest pedido;
    int status = -1;
    QString erro;
    try {
        PreparaRequisicao(pedido)
            .BaseUrl(HostApi())
            .Resource(QStringLiteral("/api/v1/public/certificado/") + Helper::System::THelperSystem::doSomenteNumeros(aCnpj) +
                      QLatin1Char('/') + aVencimento.toString(QStringLiteral("yyyy-MM-dd")))
            .Timeout(15000)
            .MaxResponseSize(64 * 1024);
        // The status is recorded, not judged: an error code returned as a response goes to the log
        // like a success.
        status = pedido.Get().StatusCode;
    } catch (const Exception& e) {
        erro = e.message();
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    // Written on success and failure alike; this entry is the only trace of the outcome, as
    // nothing is returned to the caller.
    THttpRequest::WriteRequestLog(QStringLiteral("Data/Hora : ") + Clock::Now().toString(QStringLiteral("dd/MM/yyyy hh:mm")) +
                                  QStringLiteral("\r\nURL       : ") + THttpRequest::MaskUrl(pedido.FullUrl()) +
                                  QStringLiteral("\r\nStatusCode: ") + QString::number(status) +
                                  QStringLiteral("\r\nAção      : DoEnviaVencimentoCertificado") +
                                  QStringLiteral("\r\nException : ") + erro);
}

int TdmApiFabricante::doConsultaCodigoIBGE(const QString& CEP) {
    try {
        // "12345-678" becomes "12345678"; a text without digits returns 0 before any request is
        // made.
        const QString cep = Helper::System::THelperSystem::doSomenteNumeros(CEP);
        if (cep.isEmpty()) return 0;
        THttpRequest pedido(TConsultaCep::UrlViaCep(cep));
        PreparaRequisicao(pedido)
            .ConnectTimeout(5000)
            .ReadTimeout(5000)
            .MaxResponseSize(64 * 1024)
            .UserAgent("Mozilla/3.0 (compatible; IndyLibrary)");
        const THttpResponse r = pedido.Get();
        if (!r.IsSuccess() || r.Content.trimmed().isEmpty()) return 0;
        // Going through a variant accepts the code as JSON text or as a number. If the body is not
        // a JSON object or has no "ibge", the text is empty and the result is 0.
        return QJsonDocument::fromJson(r.Content).object().value(QStringLiteral("ibge")).toVariant().toString().toInt();
    } catch (...) {
        // Timeouts and all other exceptions end here, so callers must read 0 as "code not found"
        // whatever the cause.
        return 0;
    }
}

}  // namespace zunfo
