#pragma once
// The XML signer contract of the facade: signing, signature verification and schema
// validation, over document texts (see uDFeSSL.h). This base class offers none of them; the
// facade makes the libxml2 signer for xsLibXml2 unless another maker is set
// (DefinirFabricaXmlSignLibXml2).
#include "fiscal/base/uDFeSSLTipos.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

struct _xmlDoc;

namespace zunfo {

class TDFeSSL;

class TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignClass(TDFeSSL* ADFeSSL) : FpDFeSSL(ADFeSSL) {}
    virtual ~TDFeSSLXmlSignClass() = default;
    TDFeSSLXmlSignClass(const TDFeSSLXmlSignClass&) = delete;
    TDFeSSLXmlSignClass& operator=(const TDFeSSLXmlSignClass&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TDFeSSLXmlSignClass"); }
    virtual QString Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                               const QString& SignatureNode, const QString& SelectionNamespaces,
                               const QString& IdSignature, const QString& IdAttr, const QString& IdSignatureValue);
    virtual bool Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
    virtual bool VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                                     const QString& SignatureNode, const QString& SelectionNamespaces,
                                     const QString& IdSignature, const QString& IdAttr);

    // The same work on a tree the caller already holds (`doc`, what reading ConteudoXML gives:
    // see TZOReXmlDocument::CopiaComoRelida), without reading the text again. This base class
    // has none of them.
    virtual bool AssinaArvores() const { return false; }
    // Signs `doc` in place as Assinar signs ConteudoXML.
    virtual void AssinarArvore(_xmlDoc* doc, const QString& ConteudoXML, const QString& docElement,
                               const QString& infElement, const QString& SignatureNode,
                               const QString& SelectionNamespaces, const QString& IdSignature, const QString& IdAttr,
                               const QString& IdSignatureValue);
    // The text Assinar returns for ConteudoXML, of the tree AssinarArvore signed.
    virtual QString TextoAssinado(_xmlDoc* doc, const QString& ConteudoXML);
    virtual bool ValidarArvore(_xmlDoc* doc, const QString& ArqSchema, QString& MsgErro);

    // The digest of the SignatureMethod of a Signature element's text; raises for a missing
    // or unsupported algorithm.
    static TSSLDgst ObterDigestDaAssinatura(const QString& SignatureElement);

protected:
    TDFeSSL* FpDFeSSL;
};

using TDFeFabricaXmlSign = std::function<std::unique_ptr<TDFeSSLXmlSignClass>(TDFeSSL*)>;

// Another maker of the signer for xsLibXml2 (process-wide; tests set one); none gives the
// libxml2 signer.
void DefinirFabricaXmlSignLibXml2(TDFeFabricaXmlSign fabrica);
const TDFeFabricaXmlSign& FabricaXmlSignLibXml2();

}  // namespace zunfo
