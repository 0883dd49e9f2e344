#pragma once
// The XML signer over libxml2: enveloped XML signatures (canonical XML 1.0 or exclusive,
// RSA with SHA-1/256/512 from the facade's crypto provider), their verification and schema
// validation with compiled schemas kept per file.
//
// Documents are parsed as outside XML (no entity substitution, no DTD, no network) and
// nothing of libxml2's process-wide behaviour is changed: empty elements are written with
// start and end tags through the save options of each serialisation.
#include "fiscal/base/uDFeSSLXmlSign.h"

struct _xmlNode;

namespace zunfo {

namespace ZOReC14N {
// Canonical XML 1.0 (or exclusive) of the subtree of `no`, comments left out; the whole
// document when `no` is the root.
QByteArray Canonico(_xmlDoc* doc, _xmlNode* no, bool exclusivo);
// The same bytes written without the library, for the shape signed documents take (every
// element in the one namespace declared above `no`, none declared inside, attributes without
// namespace, only elements and texts): false, `saida` unspecified, for any other shape.
bool CanonicoSimples(const _xmlNode* no, QByteArray& saida);
}  // namespace ZOReC14N

class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignLibXml2(TDFeSSL* ADFeSSL);

    QString ClassName() const override { return QStringLiteral("TDFeSSLXmlSignLibXml2"); }
    // The Signature goes in as the last child of docElement (the root when empty) over the
    // element infElement; an earlier Signature is removed first. Line breaks inside the
    // document go before the digest is taken, so the signed text has none and still verifies.
    QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                    const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                    const QString& IdAttr, const QString& IdSignatureValue) override;
    bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro) override;

    bool AssinaArvores() const override { return true; }
    void AssinarArvore(_xmlDoc* doc, const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                       const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                       const QString& IdAttr, const QString& IdSignatureValue) override;
    QString TextoAssinado(_xmlDoc* doc, const QString& ConteudoXML) override;
    bool ValidarArvore(_xmlDoc* doc, const QString& ArqSchema, QString& MsgErro) override;
    // Digest, signature and, when the facade names one (CertificadoEsperado), the signer's
    // certificate. Never raises for a document's problems: false with MsgErro.
    bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                             const QString& SignatureNode, const QString& SelectionNamespaces,
                             const QString& IdSignature, const QString& IdAttr) override;

    // The certificate (DER in Base64) of the last signature verified; empty when none was read.
    const QString& CertificadoDaAssinatura() const { return FCertificadoDaAssinatura; }

protected:
    // This signer always looks for and writes a Signature of the XML Signature namespace.
    virtual void AjustarValoresPadrao(QString& SignatureNode, QString& SelectionNamespaces);

private:
    void Inicializar();
    // The signature put into the document over the element the reference `uri` names.
    void AssinarDocumento(_xmlDoc* doc, const QString& uri, const QString& docElement, const QString& infElement,
                          const QString& IdSignature, const QString& IdSignatureValue);

    bool FLibXml2Inicializada = false;
    QString FCertificadoDaAssinatura;
};

}  // namespace zunfo
