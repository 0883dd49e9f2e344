#pragma once
// The four values of an XML digital signature and the standard signature block written
// through its own generator (RSA-SHA1 over Canonical XML 1.0, enveloped).
#include "fiscal/base/uZOReGerador.h"

#include <QString>

namespace zunfo {

// Identifiers of the signature block.
namespace XmlDSig {
inline constexpr const char* kNamespace = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr const char* kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
inline constexpr const char* kRsaSha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
inline constexpr const char* kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
inline constexpr const char* kSha1 = "http://www.w3.org/2000/09/xmldsig#sha1";
}  // namespace XmlDSig

class TSignature {
public:
    TSignature() = default;
    TSignature(const TSignature&) = delete;
    TSignature& operator=(const TSignature&) = delete;

    TGerador Gerador;
    QString URI;              // reference URI of the signed element ("#NFe...")
    QString DigestValue;      // Base64
    QString SignatureValue;   // Base64
    QString X509Certificate;  // Base64

    void Clear();
    // Copies the four values; a missing source raises.
    void Assign(const TSignature* Source);
    // Writes the block into Gerador.ArquivoFormatoXML; true when the generator holds no alert.
    bool GerarXML();
};

}  // namespace zunfo
