/*
 * Checks an NF-e signature against the issuer named in the document itself. The emit CNPJ or CPF
 * is read from the XML first and set as the signer the TDFeSSL facade expects; the facade then
 * verifies infNFe, and its earlier setting is put back when the call ends.
 */
#include "fiscal/nfe/uNFeAssinatura.h"

#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uZOReXmlDocument.h"

#include <libxml/tree.h>

#include <memory>

namespace zunfo {

namespace {

// A null parent gives null, so lookups can be chained: a missing infNFe ends as an empty Texto.
xmlNode* Filho(xmlNode* pai, const char* nome) {
    for (xmlNode* c = pai ? pai->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(nome))) return c;
    return nullptr;
}

QString Texto(xmlNode* n) {
    if (!n) return QString();
    xmlChar* c = xmlNodeGetContent(n);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(c)).trimmed();
    // libxml2 hands over an allocated copy of the content, which must be freed here.
    xmlFree(c);
    return r;
}

// emit/CNPJ, else emit/CPF, of NFe/infNFe, the document being NFe or nfeProc (where the
// verifier takes the signed infNFe from).
QString DocumentoDoEmitente(const QString& xml, qint64 tamanhoMaximo, QString& erro) {
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
        ZOReLibXml::LerDocumento(ZOReLibXml::BytesDocumento(xml), 0, erro, tamanhoMaximo), xmlFreeDoc);
    if (!doc) return QString();
    xmlNode* nfe = xmlDocGetRootElement(doc.get());
    if (nfe && !xmlStrEqual(nfe->name, reinterpret_cast<const xmlChar*>("NFe"))) nfe = Filho(nfe, "NFe");
    xmlNode* emit = Filho(Filho(nfe, "infNFe"), "emit");
    const QString cnpj = Texto(Filho(emit, "CNPJ"));
    return cnpj.isEmpty() ? Texto(Filho(emit, "CPF")) : cnpj;
}

}  // namespace

bool VerificarAssinaturaDoEmitente(TDFeSSL& ssl, const QString& ConteudoXML, QString& MsgErro) {
    QString erro;
    const QString emitente = DocumentoDoEmitente(ConteudoXML, ssl.TamanhoMaximoXml(), erro);
    // Empty stands for both a failed parse and a missing emit number; erro tells them apart.
    if (emitente.isEmpty()) {
        MsgErro = erro.isEmpty() ? QStringLiteral("Assinatura recusada: o documento não informa o CNPJ ou CPF do emitente")
                                 : QStringLiteral("Erro: Falha ao interpretar o XML --> ") + erro;
        return false;
    }
    // Restoring in the destructor covers the normal return and an exception from
    // VerificarAssinatura alike.
    struct Restaurar {
        TDFeSSL& ssl;
        const QString anterior;
        ~Restaurar() { ssl.SetSignatarioEsperado(anterior); }
    } restaurar{ssl, ssl.SignatarioEsperado()};
    ssl.SetSignatarioEsperado(emitente);
    return ssl.VerificarAssinatura(ConteudoXML, MsgErro, QStringLiteral("infNFe"));
}

}  // namespace zunfo
