/*
 * Holds the signer contract's default behaviour and the process-wide slot for an alternative
 * signer maker. The operations on documents and trees all raise here, naming the class through the
 * virtual ClassName, so a derived signer that leaves one out is named in the message. Only
 * ObterDigestDaAssinatura does real work, and being static it needs no signer object.
 */
#include "fiscal/base/uDFeSSLXmlSign.h"

#include "fiscal/base/uDFeExcecao.h"

namespace zunfo {

namespace {
TDFeFabricaXmlSign& Fabrica() {
    // Built on first use, so setting a maker during another file's static initialisation still
    // finds a constructed object; it starts empty.
    static TDFeFabricaXmlSign f;
    return f;
}
}  // namespace

void DefinirFabricaXmlSignLibXml2(TDFeFabricaXmlSign fabrica) { Fabrica() = std::move(fabrica); }
const TDFeFabricaXmlSign& FabricaXmlSignLibXml2() { return Fabrica(); }

QString TDFeSSLXmlSignClass::Assinar(const QString&, const QString&, const QString&, const QString&,
                                        const QString&, const QString&, const QString&, const QString&) {
    throw EZOReDFeException(ClassName() + QStringLiteral(".Assinar, não implementado"));
}

bool TDFeSSLXmlSignClass::Validar(const QString&, const QString&, QString& MsgErro) {
    // Cleared before raising, so the caller does not keep a message from an earlier call.
    MsgErro.clear();
    throw EZOReDFeException(QStringLiteral("\"Validar\" não suportado em: ") + ClassName());
}

void TDFeSSLXmlSignClass::AssinarArvore(_xmlDoc*, const QString&, const QString&, const QString&, const QString&,
                                        const QString&, const QString&, const QString&, const QString&) {
    throw EZOReDFeException(ClassName() + QStringLiteral(".AssinarArvore, não implementado"));
}

QString TDFeSSLXmlSignClass::TextoAssinado(_xmlDoc*, const QString&) {
    throw EZOReDFeException(ClassName() + QStringLiteral(".TextoAssinado, não implementado"));
}

bool TDFeSSLXmlSignClass::ValidarArvore(_xmlDoc*, const QString&, QString& MsgErro) {
    MsgErro.clear();
    throw EZOReDFeException(QStringLiteral("\"ValidarArvore\" não suportado em: ") + ClassName());
}

TSSLDgst TDFeSSLXmlSignClass::ObterDigestDaAssinatura(const QString& SignatureElement) {
    // The Algorithm of SignatureMethod, after the XML Signature or the RFC 4051 namespace.
    QString fragmento;
    const qsizetype metodo = SignatureElement.indexOf(QLatin1String("SignatureMethod"));
    // The search starts at SignatureMethod because the canonicalisation method before it in
    // SignedInfo has an Algorithm of its own.
    const qsizetype algoritmo = metodo < 0 ? -1 : SignatureElement.indexOf(QLatin1String("Algorithm=\""), metodo);
    if (algoritmo >= 0) {
        // 11 is the length of the searched text, Algorithm=" with its opening quote.
        const qsizetype inicio = algoritmo + 11;
        const qsizetype fim = SignatureElement.indexOf(QLatin1Char('"'), inicio);
        const QString valor = fim < 0 ? QString() : SignatureElement.mid(inicio, fim - inicio);
        // Both namespaces are needed: rsa-sha1 belongs to the first, rsa-sha256 and rsa-sha512 to
        // the second. A value ending in "#rsa-sha256" leaves "rsa-sha256" once the prefix is cut.
        for (const char* ns : {"http://www.w3.org/2000/09/xmldsig#", "http://www.w3.org/2001/04/xmldsig-more#"})
            if (valor.startsWith(QLatin1String(ns))) {
                fragmento = valor.mid(static_cast<qsizetype>(qstrlen(ns))).toLower();
                break;
            }
    }
    // A missing element, an unclosed attribute and an unknown namespace all end here; a known
    // namespace with another algorithm reaches the last throw, which names it.
    if (fragmento.isEmpty())
        throw EZOReDFeException(QStringLiteral("Não foi possivel recuperar o \"Digest Algorithm\" do XML"));
    if (fragmento == QLatin1String("rsa-sha1")) return TSSLDgst::dgstSHA1;
    if (fragmento == QLatin1String("rsa-sha256")) return TSSLDgst::dgstSHA256;
    if (fragmento == QLatin1String("rsa-sha512")) return TSSLDgst::dgstSHA512;
    throw EZOReDFeException(QStringLiteral("Digest Algorithm, \"%1\" não suportado").arg(fragmento));
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const QString&, QString& MsgErro, const QString&, const QString&,
                                              const QString&, const QString&, const QString&) {
    MsgErro.clear();
    throw EZOReDFeException(QStringLiteral("\"ValidarAssinatura\" não suportado em: ") + ClassName());
}

}  // namespace zunfo
