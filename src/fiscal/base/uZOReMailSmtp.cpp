#include "fiscal/base/uZOReMailSmtp.h"

#include "core/Exceptions.h"
#include "core/uApiFabricante.h"
#include "fiscal/base/uDFeSSL.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QRandomGenerator>

#include <curl/curl.h>

#include <memory>

namespace zunfo {

namespace {

// A header value on one line.
QString UmaLinha(QString s) {
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s.trimmed();
}

bool SoAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 126 || c.unicode() < 32) return false;
    return true;
}

// RFC 2047 for texts outside ASCII.
QByteArray Palavra(const QString& s) {
    if (SoAscii(s)) return s.toLatin1();
    return "=?UTF-8?B?" + s.toUtf8().toBase64() + "?=";
}

QByteArray Base64EmLinhas(const QByteArray& dados) {
    const QByteArray b = dados.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < b.size(); i += 76) out += b.mid(i, 76) + "\r\n";
    return out;
}

QByteArray TipoDoArquivo(const QString& nome) {
    const QString ext = QFileInfo(nome).suffix().toLower();
    if (ext == QLatin1String("pdf")) return "application/pdf";
    if (ext == QLatin1String("xml")) return "application/xml";
    if (ext == QLatin1String("txt")) return "text/plain";
    return "application/octet-stream";
}

QString NovaChave() { return QString::number(QRandomGenerator::global()->generate64(), 36); }

struct Leitura {
    const QByteArray* dados;
    qsizetype pos = 0;
};

size_t Ler(char* destino, size_t tamanho, size_t n, void* userdata) {
    auto* l = static_cast<Leitura*>(userdata);
    const qsizetype resta = l->dados->size() - l->pos;
    const qsizetype copia = std::min<qsizetype>(resta, static_cast<qsizetype>(tamanho * n));
    if (copia > 0) memcpy(destino, l->dados->constData() + l->pos, static_cast<size_t>(copia));
    l->pos += copia;
    return static_cast<size_t>(copia);
}

}  // namespace

TZOReMailSmtp::TZOReMailSmtp() : FK(NovaChave()) {}

QByteArray TZOReMailSmtp::Senha() const { return EmbaralharSenha(FSenha, FK); }

void TZOReMailSmtp::SetSenha(const QByteArray& v) {
    FK = NovaChave();
    FSenha = EmbaralharSenha(v, FK);
}

void TZOReMailSmtp::Clear() {
    FPara.clear();
    FCC.clear();
    FBCC.clear();
    FReplyTo.clear();
    FAssunto.clear();
    FCorpo.clear();
    FCorpoAlternativo.clear();
    FAnexos.clear();
}

void TZOReMailSmtp::AddAddress(const QString& AEmail) {
    if (!UmaLinha(AEmail).isEmpty()) FPara << UmaLinha(AEmail);
}
void TZOReMailSmtp::AddCC(const QString& AEmail) {
    if (!UmaLinha(AEmail).isEmpty()) FCC << UmaLinha(AEmail);
}
void TZOReMailSmtp::AddBCC(const QString& AEmail) {
    if (!UmaLinha(AEmail).isEmpty()) FBCC << UmaLinha(AEmail);
}
void TZOReMailSmtp::AddReplyTo(const QString& AEmail) {
    if (!UmaLinha(AEmail).isEmpty()) FReplyTo << UmaLinha(AEmail);
}
void TZOReMailSmtp::SetSubject(const QString& ASubject) { FAssunto = UmaLinha(ASubject); }
void TZOReMailSmtp::SetBody(const QStringList& ALinhas) { FCorpo = ALinhas; }
void TZOReMailSmtp::SetAltBody(const QString& ATexto) { FCorpoAlternativo = ATexto; }
void TZOReMailSmtp::ClearAttachments() { FAnexos.clear(); }

void TZOReMailSmtp::AddAttachment(QIODevice& AStream, const QString& ANome) {
    if (!AStream.isOpen()) AStream.open(QIODevice::ReadOnly);
    AStream.seek(0);
    FAnexos.push_back({UmaLinha(ANome), AStream.readAll()});
}

void TZOReMailSmtp::AddAttachment(const QString& AArquivo) {
    QFile f(AArquivo);
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Anexo não encontrado: ") + AArquivo);
    FAnexos.push_back({UmaLinha(QFileInfo(AArquivo).fileName()), f.readAll()});
}

void TZOReMailSmtp::AddAttachmentInline(const QString& AArquivo) {
    AddAttachment(AArquivo);
    FAnexos.back().emLinha = true;
}

QByteArray TZOReMailSmtp::MontarMensagem(const QByteArray& fronteira) const {
    auto lista = [](const QStringList& l) { return l.join(QStringLiteral(", ")).toUtf8(); };
    QByteArray m;
    m += "Date: " + QLocale::c().toString(QDateTime::currentDateTime(), "ddd, dd MMM yyyy hh:mm:ss t").toLatin1() +
         "\r\n";
    m += "From: " + (FNomeDe.isEmpty() ? QByteArray() : Palavra(UmaLinha(FNomeDe)) + " ") + "<" + FDe.toUtf8() +
         ">\r\n";
    m += "To: " + lista(FPara) + "\r\n";
    if (!FCC.isEmpty()) m += "Cc: " + lista(FCC) + "\r\n";
    if (!FReplyTo.isEmpty()) m += "Reply-To: " + lista(FReplyTo) + "\r\n";
    m += "Subject: " + Palavra(FAssunto) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n\r\n";

    const QByteArray alt = fronteira + "-alt";
    m += "--" + fronteira + "\r\n";
    m += "Content-Type: multipart/alternative; boundary=\"" + alt + "\"\r\n\r\n";
    m += "--" + alt + "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += Base64EmLinhas((FCorpoAlternativo.isEmpty() ? FCorpo.join(QStringLiteral("\r\n")) : FCorpoAlternativo).toUtf8());
    if (!FCorpo.isEmpty()) {
        m += "--" + alt + "\r\nContent-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
        m += Base64EmLinhas(FCorpo.join(QStringLiteral("\r\n")).toUtf8());
    }
    m += "--" + alt + "--\r\n";

    for (const Anexo& a : FAnexos) {
        QString nome = a.nome;
        nome.replace(QLatin1Char('"'), QLatin1Char('_'));
        m += "--" + fronteira + "\r\n";
        m += "Content-Type: " + TipoDoArquivo(nome) + "; name=\"" + Palavra(nome) + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += QByteArray("Content-Disposition: ") + (a.emLinha ? "inline" : "attachment") + "; filename=\"" + Palavra(nome) +
             "\"\r\n\r\n";
        m += Base64EmLinhas(a.dados);
    }
    m += "--" + fronteira + "--\r\n";
    return m;
}

void TZOReMailSmtp::Send() {
    if (FHost.isEmpty()) throw Exception(QStringLiteral("Servidor de e-mail (SMTP) não configurado"));
    if (FDe.isEmpty()) throw Exception(QStringLiteral("Remetente do e-mail não configurado"));
    if (FPara.isEmpty() && FCC.isEmpty() && FBCC.isEmpty())
        throw Exception(QStringLiteral("E-mail sem destinatário"));

    const QByteArray fronteira = "=_zunfo_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    const QByteArray mensagem = MontarMensagem(fronteira);

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) throw Exception(QStringLiteral("Falha ao enviar o e-mail: libcurl não iniciou"));
    const QByteArray url = (FTLS == TZOReMailTLS::mtImplicito ? QByteArray("smtps://") : QByteArray("smtp://")) +
                           FHost.toUtf8() + ":" + QByteArray::number(FPorta);
    const QByteArray de = "<" + FDe.toUtf8() + ">";
    curl_slist* rcpt = nullptr;
    for (const QStringList* l : {&FPara, &FCC, &FBCC})
        for (const QString& e : *l) rcpt = curl_slist_append(rcpt, ("<" + e.toUtf8() + ">").constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> guarda(rcpt, &curl_slist_free_all);

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    const QByteArray usuario = FUsuario.toUtf8();
    const QByteArray senha = Senha();
    if (!usuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    if (FTLS != TZOReMailTLS::mtNenhum) curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    const QByteArray ca = FArquivoCA.toLocal8Bit();
    if (!ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(FTimeOut));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    Leitura leitura{&mensagem};
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &Ler);
    curl_easy_setopt(c, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    char erro[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        long resposta = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta);
        QString texto = QStringLiteral("Falha ao enviar o e-mail: ") +
                        QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(rc));
        if (resposta > 0) texto += QStringLiteral(" (resposta %1 do servidor)").arg(resposta);
        throw Exception(texto);
    }
}

void doConfiguraEmail(TZOReMailSmtp& m) {
    const TContaEmail c = TdmApiFabricante::doLeContaEmail();
    m.Clear();
    m.SetHost(c.Host);
    m.SetDe(c.De);
    if (!c.ResponderPara.isEmpty()) m.AddReplyTo(c.ResponderPara);
    m.SetNomeDe(c.NomeDe);
    m.SetUsuario(c.Usuario);
    m.SetSenha(c.Senha.toUtf8());
    m.SetPorta(c.Porta);
    m.SetTLS(c.Seguranca == TContaEmail::TSeguranca::Implicita ? TZOReMailTLS::mtImplicito : TZOReMailTLS::mtStartTLS);
    m.SetArquivoCA(c.ArquivoCA);
}

}  // namespace zunfo
