#pragma once
// Base of the readers that parse a document text into a tree and read typed values from its
// nodes, and the typed value reader they all share.
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReXmlDocument.h"

#include <QString>
#include <QVariant>

#include <memory>

class QIODevice;

namespace zunfo {

class TSignature;

// The node's trimmed content converted by type (none reads as an empty text). Dates of the
// tcDat/tcDatHor/tcDatCFe/tcDatHorCFe kind come back as written, offsets dropped.
QVariant ObterConteudoTag(const TZOReXmlNode* node, TZOReTipoCampo tipo);
QString ObterConteudoAtributo(const TZOReXmlAttribute* atributo);
// The child "CNPJ", or "CPF" when that is blank.
QString LerCNPJCPF(const TZOReXmlNode* node);
// Fills the four values from a signature element; a missing group leaves its values empty.
void LerSignature(const TZOReXmlNode* node, TSignature& signature);

class TZOReXmlReader {
public:
    TZOReXmlReader();
    virtual ~TZOReXmlReader();
    TZOReXmlReader(const TZOReXmlReader&) = delete;
    TZOReXmlReader& operator=(const TZOReXmlReader&) = delete;

    QString Arquivo;  // document text
    TZOReXmlDocument& Document() { return *FDocument; }

    // Lines joined by CR LF; a byte-order mark is honoured, otherwise the bytes are kept.
    bool CarregarArquivo(const QString& CaminhoArquivo);
    bool CarregarArquivo(QIODevice& Stream);
    QVariant ObterConteudo(const TZOReXmlNode* ANode, TZOReTipoCampo Tipo) const;
    QString ObterCNPJCPF(const TZOReXmlNode* ANode) const;
    virtual bool LerXml() = 0;

private:
    std::unique_ptr<TZOReXmlDocument> FDocument;
};

}  // namespace zunfo
