/*
 * Fills a TRede from the config document, clearing it first so that codes, addresses and proxy
 * numbers from an earlier document do not linger. Ordinary elements are read through Leitor's
 * typed fields. The pass phrase, the passwords and the proxy user are cut straight out of the
 * group's text instead, so that their blanks survive. Both ways work on the config group, which
 * has to be extracted before any field is read.
 */
#include "fiscal/cfe/pcnRedeR.h"

#include "fiscal/base/uZOReCampos.h"

namespace zunfo {

using namespace ZOReCampos;

namespace {

// The element's text exactly as written, references decoded: a pass phrase keeps its blanks.
QString LerLiteral(const QString& grupo, const QString& tag) {
    // The opening bracket is part of the search, so looking for senha does not stop at
    // proxy_senha. The match is exact and case-sensitive, and the first one wins.
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype p = grupo.indexOf(abre);
    if (p < 0) return QString();
    const qsizetype inicio = p + abre.size();
    const qsizetype fim = grupo.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), inicio);
    // An element that is never closed reads as empty, as an absent one does. References are
    // decoded after the cut, so an escaped bracket inside a secret cannot end it early.
    return fim < 0 ? QString() : TLeitor::DecodificarReferenciasXml(grupo.mid(inicio, fim - inicio));
}

}  // namespace

TRedeR::TRedeR(TRede& AOwner) : FRede(AOwner) { Leitor.SomenteReferenciasXml = true; }

bool TRedeR::LerXml() {
    TRede& r = FRede;
    r.Clear();
    const QString config = Leitor.rExtrai(1, QStringLiteral("config"));
    // A text without config is not an error: the settings stay as Clear left them and the result
    // is still true.
    if (config.isEmpty()) return true;
    auto texto = [this](const char* tag) { return Leitor.rCampo(tcStr, QString::fromLatin1(tag)).toString(); };
    auto inteiro = [this](const char* tag) { return Leitor.rCampo(tcInt, QString::fromLatin1(tag)).toInt(); };
    bool ok = false;
    r.tipoInter = StrToTipoInterface(ok, texto("tipoInter"));
    r.SSID = texto("SSID");
    r.seg = StrToSegSemFio(ok, texto("seg"));
    // Taken from the text of config, not through rCampo, to keep leading and trailing blanks; the
    // other LerLiteral calls below do so for the same reason.
    r.codigo = LerLiteral(config, QStringLiteral("codigo"));
    r.tipoLan = StrToTipoLan(ok, texto("tipoLan"));
    r.lanIP = texto("lanIP");
    r.lanMask = texto("lanMask");
    r.lanGW = texto("lanGW");
    r.lanDNS1 = texto("lanDNS1");
    r.lanDNS2 = texto("lanDNS2");
    r.usuario = texto("usuario");
    r.senha = LerLiteral(config, QStringLiteral("senha"));
    r.proxy = inteiro("proxy");
    r.proxy_ip = texto("proxy_ip");
    r.proxy_porta = inteiro("proxy_porta");
    r.proxy_user = LerLiteral(config, QStringLiteral("proxy_user"));
    r.proxy_senha = LerLiteral(config, QStringLiteral("proxy_senha"));
    return true;
}

}  // namespace zunfo
