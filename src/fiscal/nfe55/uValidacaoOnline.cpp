/*
 * Loads a validator page, finds in its HTML the form that takes an NF-e XML, submits that form and
 * returns the answer page reduced to plain HTML. The HTML is read with regular expressions, tag by
 * tag, and no document tree is built. Control runs from Valida to LocalizaFormulario, whose result
 * carries what the second request needs, and ends in PaginaSegura. Nothing is kept between calls
 * except the compiled patterns.
 */
#include "fiscal/nfe55/uValidacaoOnline.h"

#include "core/Exceptions.h"
#include "core/uHttpRequest.h"

#include <QRegularExpression>
#include <QUrl>

namespace zunfo {

namespace {

// The attributes of one start tag ("name", "value", ...), names in lower case, entities of
// the values decoded.
QList<QPair<QString, QString>> Atributos(const QString& tag) {
    // Group 1 is the name; groups 2, 3 and 4 hold a double-quoted, single-quoted or bare value.
    // The value part is optional, so a lone word such as disabled still matches, with an empty
    // value.
    static const QRegularExpression re(
        QStringLiteral(R"RX(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*(?:=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'=<>`]+)))?)RX"));
    QList<QPair<QString, QString>> r;
    auto it = re.globalMatch(tag);
    // The argument must start with a tag name: without one, the first real attribute would be lost
    // here.
    it.next();  // the tag's own name
    while (it.hasNext()) {
        const auto m = it.next();
        QString v = m.captured(2);
        if (v.isEmpty()) v = m.captured(3);
        if (v.isEmpty()) v = m.captured(4);
        // The ampersand goes last so that nothing is decoded twice: &amp;lt; ends as &lt;, whereas
        // decoding the ampersand first would turn it into a bare less-than sign.
        v.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        r.append({m.captured(1).toLower(), v});
    }
    return r;
}

// The first of several equal names wins. An absent attribute and an empty one both come back
// empty, which is why Tem exists. The name must be given in lower case, since this comparison is
// exact.
QString Atributo(const QList<QPair<QString, QString>>& a, const char* nome) {
    for (const auto& p : a)
        if (p.first == QLatin1String(nome)) return p.second;
    return QString();
}

bool Tem(const QList<QPair<QString, QString>>& a, const char* nome) {
    for (const auto& p : a)
        if (p.first == QLatin1String(nome)) return true;
    return false;
}

bool Chamado(const QList<QPair<QString, QString>>& a, const QString& nome) {
    return Atributo(a, "name").compare(nome, Qt::CaseInsensitive) == 0 || Atributo(a, "id").compare(nome, Qt::CaseInsensitive) == 0;
}

}  // namespace

// Walks the forms in page order and returns at the first that holds both controls. The result is
// started afresh for each form, so fields gathered from a form lacking one of them are dropped.
TFormularioValidador TValidacaoOnline::LocalizaFormulario(const QString& aHtml, const QString& aUrlPagina) {
    // The lazy body stops at the first closing tag, or at the end of the page when the form is
    // never closed.
    static const QRegularExpression reForm(QStringLiteral(R"(<form\b([^>]*)>(.*?)(?:</form\s*>|$))"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression reCampo(QStringLiteral(R"(<(input|button|textarea|select)\b[^>]*>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reFimTextarea(QStringLiteral(R"(</textarea\s*>)"), QRegularExpression::CaseInsensitiveOption);
    const QString txtxml = QStringLiteral("txtxml"), btnvalidar = QStringLiteral("btnvalidar");
    auto formularios = reForm.globalMatch(aHtml);
    while (formularios.hasNext()) {
        const auto f = formularios.next();
        TFormularioValidador r;
        // The capture has only the attributes, so a tag name is put back for Atributos to skip.
        const auto atributosForm = Atributos(QStringLiteral("<form ") + f.captured(1));
        const QString corpo = f.captured(2);
        bool campo = false, botao = false;
        auto campos = reCampo.globalMatch(corpo);
        while (campos.hasNext()) {
            const auto c = campos.next();
            const QString tipoTag = c.captured(1).toLower();
            const auto a = Atributos(c.captured(0));
            const QString nome = Atributo(a, "name");
            const QString tipo = Atributo(a, "type").toLower();
            // These two tests come before the filters below, which would otherwise drop a submit
            // button. The flags let only the first match of each count; a later one is treated
            // like the other fields.
            if (Chamado(a, txtxml) && !campo) {
                campo = true;
                r.CampoXML = nome.isEmpty() ? txtxml : nome;
                continue;
            }
            if (Chamado(a, btnvalidar) && !botao) {
                botao = true;
                r.Botao = nome.isEmpty() ? btnvalidar : nome;
                r.ValorBotao = Atributo(a, "value");
                continue;
            }
            if (nome.isEmpty() || Tem(a, "disabled")) continue;
            // Only the pressed button is a successful control; unchecked boxes send nothing.
            if (tipoTag == QLatin1String("button") || tipo == QLatin1String("submit") || tipo == QLatin1String("button") ||
                tipo == QLatin1String("image") || tipo == QLatin1String("reset") || tipo == QLatin1String("file"))
                continue;
            if ((tipo == QLatin1String("checkbox") || tipo == QLatin1String("radio")) && !Tem(a, "checked")) continue;
            QString valor = Atributo(a, "value");
            if (tipoTag == QLatin1String("textarea")) {
                // A textarea's value is the text up to the next closing tag, not an attribute;
                // with no closing tag the length is 0 and the value is empty.
                const qsizetype fim = corpo.indexOf(reFimTextarea, c.capturedEnd());
                valor = corpo.mid(c.capturedEnd(), fim < 0 ? 0 : fim - c.capturedEnd());
            }
            if (tipoTag == QLatin1String("select")) continue;
            r.Campos.append({nome, valor});
        }
        if (!campo || !botao) continue;
        r.Encontrado = true;
        const QString acao = Atributo(atributosForm, "action");
        r.Acao = QUrl(aUrlPagina).resolved(QUrl(acao)).toString();
        r.Metodo = Atributo(atributosForm, "method").compare(QLatin1String("get"), Qt::CaseInsensitive) == 0 ? QStringLiteral("GET")
                                                                                                           : QStringLiteral("POST");
        return r;
    }
    return {};
}

TRespostaValidador TValidacaoOnline::Valida(const QString& aXML, const QString& aUrl, int aTempoLimite) {
    const QUrl url(aUrl.trimmed());
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        throw Exception(QStringLiteral("Endereço do validador de NF-e inválido: ") + aUrl);
    // The limit goes to the load and to the submission separately; zero or a negative value falls
    // back to the default.
    const int limite = aTempoLimite > 0 ? aTempoLimite : TempoLimitePadrao;
    THttpResponse pagina;
    try {
        pagina = THttpRequest(url.toString()).Timeout(limite).FollowRedirects().MaxResponseSize(8 * 1024 * 1024).Get();
    } catch (const EHttpError& e) {
        throw Exception(QStringLiteral("A página do validador de NF-e não pôde ser carregada: ") + e.TextoUsuario());
    }
    if (!pagina.IsSuccess())
        throw Exception(QStringLiteral("A página do validador de NF-e não pôde ser carregada: ") + QString::fromLatin1(pagina.StatusLine));
    const TFormularioValidador f = LocalizaFormulario(pagina.ContentAsString(), url.toString());
    if (!f.Encontrado)
        throw Exception(QStringLiteral("A página do validador de NF-e não possui o campo \"txtxml\" e o botão \"btnvalidar\"."));
    THttpRequest envio(f.Acao);
    envio.Timeout(limite).FollowRedirects().MaxResponseSize(8 * 1024 * 1024);
    QList<QPair<QString, QString>> campos = f.Campos;
    // LocalizaFormulario kept the XML field and the button out of Campos, so they are added here,
    // after the page's own fields.
    campos.append({f.CampoXML, aXML});
    campos.append({f.Botao, f.ValorBotao});
    THttpResponse resposta;
    try {
        if (f.Metodo == QLatin1String("GET")) {
            for (const auto& c : campos) envio.AddParam(c.first, c.second);
            resposta = envio.Get();
        } else {
            for (const auto& c : campos) envio.FormField(c.first, c.second);
            resposta = envio.Post();
        }
    } catch (const EHttpError& e) {
        throw Exception(QStringLiteral("O validador de NF-e não respondeu: ") + e.TextoUsuario());
    }
    TRespostaValidador r;
    r.Url = f.Acao;
    r.Html = PaginaSegura(resposta.ContentAsString());
    return r;
}

QString TValidacaoOnline::PaginaSegura(const QString& aHtml) {
    QString h = aHtml;
    static const QRegularExpression blocos(QStringLiteral(R"(<(script|style|iframe|frame|object|embed|noscript)\b.*?</\1\s*>)"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression soltos(QStringLiteral(R"(<(script|iframe|frame|object|embed|link|meta|base|img)\b[^>]*>)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression eventos(QStringLiteral(R"(\s(on[a-z]+|src|href|style)\s*=\s*("[^"]*"|'[^']*'|[^\s>]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Paired elements go first, together with their content. Were the single tags removed first, a
    // script's opening tag would vanish, the pair would no longer match and its code would show as
    // text.
    h.remove(blocos);
    h.remove(soltos);
    h.remove(eventos);
    return h;
}

}  // namespace zunfo
