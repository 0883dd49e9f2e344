#pragma once
// The tax authority's answers to the status query, the batch sending, the receipt query, the
// protocol query and the voiding request, and the protocol record of one document. Answers
// come from outside: they are parsed only by the fiscal base's safe parser (no entities, no
// DTD, no network) within the size limit, and reading never raises: a failure gives false,
// with what was read before it kept.
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReLeitor.h"
#include "fiscal/base/uZOReObjectList.h"
#include "fiscal/base/uZOReXmlDocument.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace zunfo {

class TRetEventoNFe;

class TRetConsStatServ {
public:
    explicit TRetConsStatServ(const QString& AtagGrupoMsg = QString()) : FtagGrupoMsg(AtagGrupoMsg) {}

    QString versao;
    TZOReTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    int tMed = 0;
    QDateTime dhRetorno;
    QString xObs;
    QString XmlRetorno;
    qint64 TamanhoMaximo = ZOReLibXml::kTamanhoMaximoPadrao;

    bool LerXml();

private:
    QString FtagGrupoMsg;
};

class TInfRec {
public:
    QString nRec;
    QDateTime dhRecbto;
    int tMed = 0;
};

class TretEnvDFe {
public:
    QString versao;
    TZOReTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    TInfRec infRec;
    QString XmlRetorno;
    qint64 TamanhoMaximo = ZOReLibXml::kTamanhoMaximoPadrao;

    bool LerXml();
};

class TProtDFeCollectionItem {
public:
    QString Id;
    TZOReTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    QString chDFe;
    QDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString XMLprotDFe;
    int cMSg = 0;
    QString xMsg;
};
using TProtDFeCollection = TZOReObjectList<TProtDFeCollectionItem>;

class TRetConsReciDFe {
public:
    explicit TRetConsReciDFe(const QString& AtagGrupoMsg = QStringLiteral("NFe")) : FtagGrupoMsg(AtagGrupoMsg) {}

    TLeitor Leitor;
    QString versao;
    TZOReTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    QString nRec;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    int cMsg = 0;
    QString xMsg;
    TProtDFeCollection ProtDFe;
    qint64 TamanhoMaximo = ZOReLibXml::kTamanhoMaximoPadrao;

    // Reads Leitor.Arquivo.
    bool LerXML();

private:
    QString FtagGrupoMsg;
};

// The protocol record of one document; the system uses its protocol fields only.
class TProcDFe {
public:
    TProcDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupo, const QString& AtagDFe)
        : FVersao(AVersao), FNameSpace(ANameSpace), FtagGrupo(AtagGrupo), FtagDFe(AtagDFe) {}

    QString PathDFe;
    QString PathRetConsReciDFe;
    QString PathRetConsSitDFe;
    QString Id;
    TZOReTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    QString chDFe;
    QDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;
    QString XML_DFe;
    QString XML_prot;

    const QString& Versao() const { return FVersao; }
    const QString& NameSpace() const { return FNameSpace; }
    const QString& TagGrupo() const { return FtagGrupo; }
    const QString& TagDFe() const { return FtagDFe; }

private:
    QString FVersao, FNameSpace, FtagGrupo, FtagDFe;
};

class TRetCancNFe {
public:
    QString versao;
    TZOReTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QString chNFE;
    QDateTime dhRecbto;
    QString nProt;
};

class TRetEventoNFeCollectionItem {
public:
    TRetEventoNFeCollectionItem();
    ~TRetEventoNFeCollectionItem();
    TRetEventoNFe& RetEventoNFe() { return *FRetEventoNFe; }

private:
    std::unique_ptr<TRetEventoNFe> FRetEventoNFe;
};
using TRetEventoNFeCollection = TZOReObjectList<TRetEventoNFeCollectionItem>;

class TRetConsSitNFe {
public:
    explicit TRetConsSitNFe(const QString& AVersao = QStringLiteral("4.00"));
    ~TRetConsSitNFe();
    TRetConsSitNFe(const TRetConsSitNFe&) = delete;
    TRetConsSitNFe& operator=(const TRetConsSitNFe&) = delete;

    QString versao;
    TZOReTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    QString chNfe;
    TProcDFe protNFe;
    TRetCancNFe retCancNFe;
    QString nRec;
    QString XMLprotNFe;
    std::unique_ptr<TRetEventoNFeCollection> procEventoNFe;
    QString XmlRetorno;
    qint64 TamanhoMaximo = ZOReLibXml::kTamanhoMaximoPadrao;

    bool LerXml();
};

class TRetInutNFe {
public:
    QString versao;
    QString Id;
    TZOReTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QString xJust;
    int cUF = 0;
    int ano = 0;
    QString CNPJ;
    int Modelo = 0;
    int Serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    QDateTime dhRecbto;
    QString nProt;
    QString XmlRetorno;
    qint64 TamanhoMaximo = ZOReLibXml::kTamanhoMaximoPadrao;

    bool LerXml();
};

// A date-time the answers leave out (the readers' zero date).
bool DataHoraVazia(const QDateTime& d);

}  // namespace zunfo
