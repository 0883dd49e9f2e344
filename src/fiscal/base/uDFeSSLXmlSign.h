#pragma once
// The XML signer contract of the facade: signing, signature verification and schema
// validation, over document texts (see uDFeSSL.h). This base class offers none of them; the libxml2 signer registers itself
// with the facade through DefinirFabricaXmlSignLibXml2.
#include "fiscal/base/uDFeSSLTipos.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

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

protected:
    TDFeSSL* FpDFeSSL;
};

using TDFeFabricaXmlSign = std::function<std::unique_ptr<TDFeSSLXmlSignClass>(TDFeSSL*)>;

// The maker of the signer for xsLibXml2 (process-wide; set once at start-up). Until one is
// set, xsLibXml2 gives the base class, whose operations report that they are unavailable.
void DefinirFabricaXmlSignLibXml2(TDFeFabricaXmlSign fabrica);
const TDFeFabricaXmlSign& FabricaXmlSignLibXml2();

}  // namespace zunfo
