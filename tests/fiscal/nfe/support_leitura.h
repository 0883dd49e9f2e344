#pragma once
// What the reader and rule tests share: reading a document text into a fresh document.
#include "fiscal/nfe/uNFeXmlReader.h"
#include "support_escrita.h"

namespace zunfo::testes {

// Reads the text into `nfe` with a reader of its own; the reader's exceptions pass through.
inline bool LerDocumento(const QString& texto, TNFe& nfe) {
    TNFeXmlReader leitor(&nfe);
    leitor.Arquivo = texto;
    return leitor.LerXml();
}

// UTF-8 bytes in the form the readers take (one byte per character).
inline QString Documento(const char* utf8) { return ZOReLibXml::TextoDocumento(QByteArray(utf8)); }

}  // namespace zunfo::testes
