/*
 * Builds the request texts by joining strings, apart from the receipt query, which goes through
 * the shared generator and can end with alerts. Free text passes through Texto before it enters an
 * element, while numbers and the environment code are written directly. For a voiding request,
 * GerarXML has to run, or a stored file be read, before ObterNomeArquivo, because the name is made
 * from the ID that step leaves. Stored voidings come back through LerXML, which hands the text to
 * LerXMLFromString; there it is parsed twice, once for the request and once by TRetInutNFe for the
 * answer.
 */
#include "fiscal/webservices/uDFeRequisicoes.h"

#include "core/uClock.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/base/uZOReXmlReader.h"
#include "fiscal/nfe/uNFeXmlWriter.h"
#include "fiscal/webservices/uDFeLeituraUtil.h"

#include <QFile>
#include <QStringDecoder>

namespace zunfo {

using namespace DFeLeitura;

namespace {

const QString Q = QStringLiteral("\"");

QString NS() { return QString::fromLatin1(kNFeNamespace); }

// A text value inside an element: the characters XML reserves are written as references, so
// a justification with "&" or "<" stays one value of a well-formed request.
QString Texto(const QString& s) { return s.toHtmlEscaped().replace(QLatin1String("&quot;"), QLatin1String("\"")); }

// The width is a minimum and nothing is cut: 7 with 3 places gives 007, but 1234 with 3 places
// stays 1234. Numbers must fit their places for the voiding ID to keep its length.
QString Zeros(qint64 v, int casas) { return QStringLiteral("%1").arg(v, casas, 10, QLatin1Char('0')); }

QString Elemento(const QString& tag, const QString& valor) {
    return QLatin1Char('<') + tag + QLatin1Char('>') + valor + QStringLiteral("</") + tag + QLatin1Char('>');
}

}  // namespace

// ---- consStatServ ------------------------------------------------------------------------------

QString TConsStatServ::GerarXML() const {
    // FNameSpace is placed as a complete attribute, xmlns included, because only versao gets its
    // name written here.
    QString t = QStringLiteral("<consStatServ") + FtagGrupoMsg + QLatin1Char(' ') + FNameSpace + QStringLiteral(" versao=") +
                Q + FVersao + Q + QLatin1Char('>');
    t += Elemento(QStringLiteral("tpAmb"), TipoAmbienteToStr(tpAmb));
    if (FGerarcUF) t += Elemento(QStringLiteral("cUF"), QString::number(cUF));
    t += QStringLiteral("<xServ>STATUS</xServ>");
    t += QStringLiteral("</consStatServ") + FtagGrupoMsg + QLatin1Char('>');
    return t;
}

QString TConsStatServ::ObterNomeArquivo() const {
    return Clock::Now().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("-ped-sta.xml");
}

// ---- consSitNFe --------------------------------------------------------------------------------

QString TConsSitNFe::GerarXML() const {
    return QStringLiteral("<consSitNFe xmlns=") + Q + NS() + Q + QStringLiteral(" versao=") + Q + Texto(Versao) + Q +
           QLatin1Char('>') + Elemento(QStringLiteral("tpAmb"), TipoAmbienteToStr(tpAmb)) +
           QStringLiteral("<xServ>CONSULTAR</xServ>") + Elemento(QStringLiteral("chNFe"), Texto(chNFe)) +
           QStringLiteral("</consSitNFe>");
}

QString TConsSitNFe::ObterNomeArquivo() const {
    return ZOReCampos::SomenteDigitos(chNFe) + QStringLiteral("-ped-sit.xml");
}

// ---- inutNFe -----------------------------------------------------------------------------------

QString TinutNFe::GerarXML() {
    const QString digitos = ZOReCampos::SomenteDigitos(CNPJ);
    // Eleven digits count as a CPF only when cUF is 51. The ID needs 14 places, so the CPF gets
    // three zeros in front there (3 + 11 = 14), while the CPF element further down carries the
    // bare 11 digits.
    const bool cpf = cUF == 51 && digitos.size() == 11;
    const QString cnpj = cpf ? QStringLiteral("000") + digitos : digitos;
    // With cUF 35, ano 2024, modelo 55, serie 1 and numbers 10 to 12 this gives ID3524, the 14
    // digits, then 55001000000010000000012: 43 characters in all. Padding ano to 4 and keeping the
    // last 2 makes 2024 and 24 yield the same ID, so a second call repeats it.
    ID = QStringLiteral("ID") + Zeros(cUF, 2) + Zeros(ano, 4).right(2) + cnpj +
         Zeros(modelo, 2) + Zeros(serie, 3) + Zeros(nNFIni, 9) + Zeros(nNFFin, 9);
    if (ano > 2000) ano -= 2000;

    QString t = QStringLiteral("<inutNFe xmlns=") + Q + NS() + Q + QStringLiteral(" versao=") + Q + Texto(Versao) + Q +
                QLatin1Char('>');
    t += QStringLiteral("<infInut Id=") + Q + ID + Q + QLatin1Char('>');
    t += Elemento(QStringLiteral("tpAmb"), TipoAmbienteToStr(tpAmb));
    t += QStringLiteral("<xServ>INUTILIZAR</xServ>");
    t += Elemento(QStringLiteral("cUF"), QString::number(cUF));
    t += Elemento(QStringLiteral("ano"), QString::number(ano));
    t += cpf ? Elemento(QStringLiteral("CPF"), digitos) : Elemento(QStringLiteral("CNPJ"), cnpj);
    t += Elemento(QStringLiteral("mod"), QString::number(modelo));
    t += Elemento(QStringLiteral("serie"), QString::number(serie));
    t += Elemento(QStringLiteral("nNFIni"), QString::number(nNFIni));
    t += Elemento(QStringLiteral("nNFFin"), QString::number(nNFFin));
    t += Elemento(QStringLiteral("xJust"), Texto(xJust));
    t += QStringLiteral("</infInut>");
    // The signature follows infInut as its sibling and refers to it by the Id written above. With
    // an empty URI the request is left unsigned.
    if (!signature.URI.isEmpty()) {
        signature.GerarXML();
        t += signature.Gerador.ArquivoFormatoXML;
    }
    t += QStringLiteral("</inutNFe>");
    return t;
}

QString TinutNFe::ObterNomeArquivo() const { return ZOReCampos::SomenteDigitos(ID) + QStringLiteral("-ped-inu.xml"); }

bool TinutNFe::LerXMLFromString(const QString& AXML) {
    const bool lido = LerResposta(AXML, TamanhoMaximo, [this](const TZOReXmlNode* raiz) {
        const TZOReXmlNode* pedido = raiz;
        // A processed voiding wraps the request, so the reading steps down to inutNFe; any other
        // root is taken as the request itself.
        if (raiz->LocalName().compare(QLatin1String("procinutnfe"), Qt::CaseInsensitive) == 0) {
            Versao = Atributo(raiz, QStringLiteral("versao"));
            pedido = Filho(raiz, QStringLiteral("inutNFe"));
        }
        if (pedido) LerSignature(Filho(pedido, QStringLiteral("Signature")), signature);
        const TZOReXmlNode* inf = Filho(pedido, QStringLiteral("infInut"));
        // A value that is no number stops the reading there; the text was read all the same.
        if (inf) try {
            ID = Atributo(inf, QStringLiteral("Id"));
            Ambiente(inf, tpAmb, false);
            cUF = Int(inf, QStringLiteral("cUF"));
            ano = Int(inf, QStringLiteral("ano"));
            CNPJ = LerCNPJCPF(inf);
            modelo = Int(inf, QStringLiteral("mod"));
            serie = Int(inf, QStringLiteral("serie"));
            nNFIni = Int(inf, QStringLiteral("nNFIni"));
            nNFFin = Int(inf, QStringLiteral("nNFFin"));
            xJust = Str(inf, QStringLiteral("xJust"));
        } catch (const std::exception&) {
        }
        return true;
    });
    if (!lido) return false;

    TRetInutNFe ret;
    ret.XmlRetorno = AXML;
    ret.TamanhoMaximo = TamanhoMaximo;
    if (ret.LerXml()) {
        // Identification falls back on the answer only if the request part gave none.
        if (ID.isEmpty()) {
            ID = ret.Id;
            tpAmb = ret.tpAmb;
        }
        RetInutNFe = ret;
        if (RetInutNFe.xJust.isEmpty()) RetInutNFe.xJust = xJust;
    }
    XML = AXML;
    return true;
}

bool TinutNFe::LerXML(const QString& CaminhoArquivo) {
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // Checked before readAll, so an oversized file is never loaded into memory.
    if (f.size() > TamanhoMaximo) return false;
    const QByteArray bytes = f.readAll();
    // Lines of text: the stored file's bytes, a byte-order mark dropped.
    const QByteArray semMarca = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    // Line ends become CRLF whatever the file used: a LF b CRLF turns into a CRLF b CRLF.
    // Splitting at LF and dropping one CR keeps existing CRLF pairs from being doubled.
    QStringList linhas = ZOReLibXml::TextoDocumento(semMarca).split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    return LerXMLFromString(linhas.join(QStringLiteral("\r\n")));
}

// ---- consReciNFe -------------------------------------------------------------------------------

bool TConsReciDFe::GerarXML() {
    // Both are emptied so a second call neither appends to the former text nor fails on its
    // alerts.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.wGrupo(QStringLiteral("consReci") + FtagGrupoMsg + QLatin1Char(' ') + FNameSpace + QStringLiteral(" versao=") +
                   Q + FVersao + Q);
    Gerador.wCampo(tcStr, QStringLiteral("BP03"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(tpAmb),
                   QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(tcEsp, QStringLiteral("BP04"), QStringLiteral("nRec"), 15, 15, 1, nRec,
                   QStringLiteral("Numero do recibo"));
    Gerador.wGrupo(QStringLiteral("/consReci") + FtagGrupoMsg);
    // On false the text stays in Gerador all the same, next to the alerts.
    return Gerador.ListaDeAlertas.isEmpty();
}

QString TConsReciDFe::ObterNomeArquivo() const {
    return ZOReCampos::SomenteDigitos(nRec) + QStringLiteral("-ped-rec.xml");
}

}  // namespace zunfo
