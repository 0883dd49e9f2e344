#pragma once
// What the reader and rule tests share: reading a document text into a fresh document.
#include "fiscal/nfe/uNFeXmlReader.h"
#include "support_escrita.h"

#include <memory>

namespace zunfo::testes {

// Reads the text into `nfe` with a reader of its own; the reader's exceptions pass through.
inline bool LerDocumento(const QString& texto, TNFe& nfe) {
    TNFeXmlReader leitor(&nfe);
    leitor.Arquivo = texto;
    return leitor.LerXml();
}

// A text written as UTF-8 bytes, in the form the readers take (one byte per character).
inline QString Documento(const char* utf8) { return ZOReLibXml::TextoDocumento(QByteArray(utf8)); }
inline QString Documento(const QString& texto) { return ZOReLibXml::TextoDocumento(texto.toUtf8()); }

}  // namespace zunfo::testes
