#include "fiscal/nfe/pcnProcNFe.h"

#include "fiscal/nfe/uNFeXmlWriter.h"

namespace zunfo {

void TProcNFe::Assign(const TProcNFe& Source) {
    if (this == &Source) return;
    PathNFe = Source.PathNFe;
    PathRetConsReciNFe = Source.PathRetConsReciNFe;
    PathRetConsSitNFe = Source.PathRetConsSitNFe;
    tpAmb = Source.tpAmb;
    verAplic = Source.verAplic;
    chNFe = Source.chNFe;
    dhRecbto = Source.dhRecbto;
    nProt = Source.nProt;
    digVal = Source.digVal;
    cStat = Source.cStat;
    xMotivo = Source.xMotivo;
    Versao = Source.Versao;
    cMsg = Source.cMsg;
    xMsg = Source.xMsg;
    XML_NFe = Source.XML_NFe;
    XML_prot = Source.XML_prot;
}

bool TProcNFe::GerarXML() {
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    if (XML_NFe.isEmpty() || XML_prot.isEmpty()) return false;
    const QString abre = QStringLiteral("<NFe xmlns");
    const qsizetype inicio = XML_NFe.indexOf(abre);
    const qsizetype fim = inicio < 0 ? -1 : XML_NFe.indexOf(QStringLiteral("</NFe>"), inicio);
    if (fim < 0) return false;
    const QString q = QStringLiteral("\"");
    Gerador.wTexto(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    Gerador.wTexto(QStringLiteral("<nfeProc versao=") + q + Versao + q + QStringLiteral(" xmlns=") + q +
                   QString::fromLatin1(kNFeNamespace) + q + QLatin1Char('>'));
    Gerador.wTexto(XML_NFe.mid(inicio, fim + 6 - inicio));
    Gerador.wTexto(XML_prot);
    Gerador.wTexto(QStringLiteral("</nfeProc>"));
    return Gerador.ListaDeAlertas.isEmpty();
}

}  // namespace zunfo
