/*
 * Builds the config text in one pass over the settings, where tipoInter, tipoLan and proxy decide
 * which blocks appear. Ordinary elements go through Gerador's field rules; secrets and the proxy
 * user take wCampoLiteral, which does its own checks and escaping. Both report to the same list of
 * alerts, and that list gives the result. The writer holds a reference to the TRede, which has to
 * outlive it.
 */
#include "fiscal/cfe/pcnRedeW.h"

#include "fiscal/base/uZOReCampos.h"

#include <limits>
#include <utility>

namespace zunfo {

using namespace ZOReCampos;

TRedeW::TRedeW(const TRede& AOwner) : FRede(AOwner) {
    Gerador.Opcoes.IdentarXML = true;
    Gerador.Opcoes.TamanhoIdentacao = 3;
}

void TRedeW::wCampoLiteral(const QString& ID, const QString& TAG, int max, const QString& valor,
                           const QString& descricao) {
    // An empty value writes no element and raises no alert.
    if (valor.isEmpty()) return;
    // Measured on the value as typed, before escaping. A value that is too long is still written
    // whole.
    if (valor.size() > max)
        Gerador.wAlerta(ID, TAG, descricao, QStringLiteral("Tamanho maior que o máximo permitido"));
    bool imprimivel = true;
    // Accepts 0x20 to 0x7E, blank included. A letter such as ç (0xE7) raises one alert for the
    // whole value, however many there are, and is written all the same.
    for (QChar c : valor) imprimivel = imprimivel && c.unicode() >= 0x20 && c.unicode() <= 0x7E;
    if (!imprimivel)
        Gerador.wAlerta(ID, TAG, descricao,
                        QStringLiteral("Contém caracteres fora do ASCII imprimível; confira se o SAT os aceita"));
    // The limits are left wide open because the text is now the escaped one: 64 characters with
    // one ampersand become 68, which a limit of 64 would report wrongly.
    Gerador.wCampo(tcStrOrig, ID, TAG, 0, std::numeric_limits<int>::max(), 0, EscaparXml(valor), descricao, false);
}

bool TRedeW::GerarXml() {
    const TRede& r = FRede;
    // Gerador is kept between calls, so text, alerts, open tags and indentation level are reset
    // together; otherwise a second run would add to the first.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.TagNivel.clear();
    Gerador.Opcoes.NivelIdentacao = 0;

    // The declared encoding is the one TRede::GetXMLString converts to; the two have to change
    // together.
    Gerador.wTexto(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    Gerador.wGrupo(QStringLiteral("config"));
    Gerador.wCampo(tcStr, QStringLiteral("C01"), QStringLiteral("tipoInter"), 1, 4, 1, TipoInterfaceToStr(r.tipoInter),
                   QStringLiteral("Tipo de interface"));
    // The wireless values are left out for a cabled interface even when the object still holds
    // them.
    if (r.tipoInter == infWIFI) {
        Gerador.wCampo(tcStr, QStringLiteral("C02"), QStringLiteral("SSID"), 1, 32, 0, r.SSID,
                       QStringLiteral("Nome da rede sem fio"));
        Gerador.wCampo(tcStr, QStringLiteral("C03"), QStringLiteral("seg"), 1, 25, 0, SegSemFioToStr(r.seg),
                       QStringLiteral("Segurança da rede sem fio"));
        wCampoLiteral(QStringLiteral("C04"), QStringLiteral("codigo"), 64, r.codigo, QStringLiteral("Senha da rede sem fio"));
    }
    Gerador.wCampo(tcStr, QStringLiteral("C05"), QStringLiteral("tipoLan"), 1, 8, 1, TipoLanToStr(r.tipoLan),
                   QStringLiteral("Tipo de rede"));
    // DHCP takes neither branch: tipoLan is then followed directly by proxy.
    if (r.tipoLan == lanPPPoE) {
        Gerador.wCampo(tcStr, QStringLiteral("C11"), QStringLiteral("usuario"), 1, 64, 0, r.usuario,
                       QStringLiteral("Usuário PPPoE"));
        wCampoLiteral(QStringLiteral("C12"), QStringLiteral("senha"), 64, r.senha, QStringLiteral("Senha PPPoE"));
    } else if (r.tipoLan == lanIPFIX) {
        // The order of this table sets both the order of the elements and their field numbers,
        // counted from 6: lanIP is C06, lanMask C07, up to lanDNS2 as C10. A new entry in the
        // middle would shift the numbers after it.
        const std::pair<const char*, const QString*> enderecos[] = {
            {"lanIP", &r.lanIP}, {"lanMask", &r.lanMask}, {"lanGW", &r.lanGW}, {"lanDNS1", &r.lanDNS1}, {"lanDNS2", &r.lanDNS2}};
        int id = 6;
        for (const auto& [tag, valor] : enderecos)
            Gerador.wCampo(tcStr, QStringLiteral("C%1").arg(id++, 2, 10, QLatin1Char('0')), QString::fromLatin1(tag), 1, 15, 0,
                           *valor, QStringLiteral("Endereço de rede"));
    }
    Gerador.wCampo(tcInt, QStringLiteral("C13"), QStringLiteral("proxy"), 1, 1, 1, r.proxy, QStringLiteral("Proxy"));
    // With proxy at 0 the element proxy is still written, but its address, port and credentials
    // are not.
    if (r.proxy > 0) {
        Gerador.wCampo(tcStr, QStringLiteral("C14"), QStringLiteral("proxy_ip"), 1, 15, 0, r.proxy_ip,
                       QStringLiteral("Endereço do proxy"));
        Gerador.wCampo(tcInt, QStringLiteral("C15"), QStringLiteral("proxy_porta"), 1, 5, 0, r.proxy_porta,
                       QStringLiteral("Porta do proxy"));
        wCampoLiteral(QStringLiteral("C16"), QStringLiteral("proxy_user"), 64, r.proxy_user, QStringLiteral("Usuário do proxy"));
        wCampoLiteral(QStringLiteral("C17"), QStringLiteral("proxy_senha"), 64, r.proxy_senha, QStringLiteral("Senha do proxy"));
    }
    Gerador.wGrupo(QStringLiteral("/config"));
    // A false result does not mean a partial text: the document is complete either way.
    return Gerador.ListaDeAlertas.isEmpty();
}

}  // namespace zunfo
