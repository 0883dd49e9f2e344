#pragma once
// TRetEventoNFe reads the documents that carry events and their registrations: the
// authority's answer to a batch (retEnvEvento), a processed event (procEventoNFe), a batch
// (envEvento), a bare evento and the combined document of a protocol query (NFeDFe). They
// come from outside: they are parsed only by the fiscal base's safe parser, within its size
// limit, and reading never raises.
#include "fiscal/base/uZOReObjectList.h"
#include "fiscal/base/uZOReSignature.h"
#include "fiscal/nfe/ZOReNFe.EventoClass.h"

#include <QString>

namespace zunfo {

class TZOReXmlNode;

class TRetInfEventoCollectionItem {
public:
    TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TZOReObjectList<TRetInfEventoCollectionItem>;

class TRetEventoNFe {
public:
    TRetEventoNFe();
    ~TRetEventoNFe();
    TRetEventoNFe(const TRetEventoNFe&) = delete;
    TRetEventoNFe& operator=(const TRetEventoNFe&) = delete;

    qint64 idLote = 0;
    QString versao;
    TZOReTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEventoCollection retEvento;
    QString XML;         // the caller's copy of the document; the reader leaves it alone
    QString XmlRetorno;  // the document text to read
    // Documents larger than this are refused unread.
    qint64 TamanhoMaximo;

    // True when a document was read; false for an empty text or any failure, with what was
    // read before it kept. Values go into the objects as they are: read each document with a
    // fresh reader.
    bool LerXml();
    // Why the last LerXml returned false (the parser's or the converter's text).
    const QString& MotivoFalha() const { return FMotivoFalha; }

private:
    void LerResposta(const TZOReXmlNode* no);
    void LerEvento(const TZOReXmlNode* infEvento);
    void LerDetalhe(const TZOReXmlNode* det);
    void LerDetalheReforma(const TZOReXmlNode* det);
    QString FMotivoFalha;
};

}  // namespace zunfo
