// Loading a stored event back into an entry of the batch, through the answer reader.
#include "core/uWin1252.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/ZOReNFe.RetEnvEvento.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace zunfo {

namespace {

// The file as a document text. A byte-order mark names the encoding; without one the bytes
// are taken as UTF-8 when they are valid UTF-8, else as Windows-1252 (never the locale's).
// A text that had to be converted says UTF-8 in its declaration from then on.
QString DocumentoDoArquivo(const QByteArray& bytes) {
    QString texto;
    if (bytes.startsWith("\xEF\xBB\xBF")) return ZOReLibXml::TextoDocumento(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        texto = utf16.decode(bytes.mid(2));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString comoUtf8 = utf8(bytes);
        if (!utf8.hasError() && !comoUtf8.contains(QChar::ReplacementCharacter)) return ZOReLibXml::TextoDocumento(bytes);
        texto = Win1252::Decode(bytes);
    }
    static const QRegularExpression declaracao(QStringLiteral("^(\\s*<\\?xml[^>]*?encoding\\s*=\\s*)([\"'])[^\"']*\\2"));
    texto.replace(declaracao, QStringLiteral("\\1\\2UTF-8\\2"));
    return ZOReLibXml::TextoDocumento(texto.toUtf8());
}

}  // namespace

bool TEventoNFe::LerXML(const QString& CaminhoArquivo) {
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(CaminhoArquivo, f.errorString()));
    return LerXMLFromString(ZOReCampos::LinhasComCRLF(DocumentoDoArquivo(f.readAll())));
}

bool TEventoNFe::LerXMLFromString(const QString& AXML) {
    TRetEventoNFe leitor;
    leitor.XmlRetorno = AXML;
    const bool lido = leitor.LerXml();

    TInfEventoCollectionItem& item = Evento.New();
    item.XML = AXML;

    TInfEvento& ev = item.InfEvento;
    const TInfEvento& lidoEv = leitor.InfEvento;
    ev.id = lidoEv.id;
    ev.SetcOrgao(lidoEv.cOrgao());
    ev.tpAmb = lidoEv.tpAmb;
    ev.CNPJ = lidoEv.CNPJ;
    ev.chNFe = lidoEv.chNFe;
    ev.dhEvento = lidoEv.dhEvento;
    ev.tpEvento = lidoEv.tpEvento;
    ev.nSeqEvento = lidoEv.nSeqEvento;
    ev.versaoEvento = lidoEv.versaoEvento;

    // The detail as read (the reader fills the reform lists of the event's type only), without
    // its version and with the first interested party alone.
    ev.detEvento = lidoEv.detEvento;
    ev.detEvento.versao.clear();
    while (ev.detEvento.autXML.Count() > 1) ev.detEvento.autXML.Delete(1);

    item.signature.Assign(&leitor.signature);

    if (leitor.retEvento.Count() > 0) {
        const TRetInfEvento& r = leitor.retEvento[0].RetInfEvento;
        TRetInfEvento& destino = item.RetInfEvento;
        destino.Id = r.Id;
        destino.tpAmb = r.tpAmb;
        destino.verAplic = r.verAplic;
        destino.cOrgao = r.cOrgao;
        destino.cStat = r.cStat;
        destino.xMotivo = r.xMotivo;
        destino.chNFe = r.chNFe;
        destino.tpEvento = r.tpEvento;
        destino.xEvento = r.xEvento;
        destino.nSeqEvento = r.nSeqEvento;
        destino.cOrgaoAutor = r.cOrgaoAutor;
        destino.CNPJDest = r.CNPJDest;
        destino.emailDest = r.emailDest;
        destino.dhRegEvento = r.dhRegEvento;
        destino.nProt = r.nProt;
        destino.XML = r.XML;
    }
    return lido;
}

}  // namespace zunfo
