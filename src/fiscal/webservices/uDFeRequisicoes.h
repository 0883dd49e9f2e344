#pragma once
// The small requests the services send: the status query (consStatServ), the protocol query
// (consSitNFe), the voiding request (inutNFe) and the receipt query (consReciNFe). The writers
// add no blanks, line breaks or XML declaration.
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReGerador.h"
#include "fiscal/base/uZOReSignature.h"
#include "fiscal/webservices/uDFeRetornos.h"

#include <QString>

namespace zunfo {

class TConsStatServ {
public:
    TConsStatServ(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg, bool AGerarcUF)
        : FVersao(AVersao), FNameSpace(ANameSpace), FtagGrupoMsg(AtagGrupoMsg), FGerarcUF(AGerarcUF) {}

    TZOReTipoAmbiente tpAmb = taProducao;
    int cUF = 0;

    QString GerarXML() const;
    QString ObterNomeArquivo() const;

private:
    QString FVersao, FNameSpace, FtagGrupoMsg;
    bool FGerarcUF;
};

class TConsSitNFe {
public:
    TZOReTipoAmbiente tpAmb = taProducao;
    QString chNFe;
    QString Versao;

    QString GerarXML() const;
    QString ObterNomeArquivo() const;
};

class TinutNFe {
public:
    TinutNFe() = default;
    TinutNFe(const TinutNFe&) = delete;
    TinutNFe& operator=(const TinutNFe&) = delete;

    TZOReTipoAmbiente tpAmb = taProducao;
    int cUF = 0;
    int ano = 0;
    QString CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    QString xJust;
    QString ID;
    QString Versao;
    TRetInutNFe RetInutNFe;
    TSignature signature;
    QString XML;
    qint64 TamanhoMaximo = ZOReLibXml::kTamanhoMaximoPadrao;

    // Sets ID and brings `ano` below 2000 as it goes.
    QString GerarXML();
    QString ObterNomeArquivo() const;
    // A stored voiding request, or a processed voiding (procInutNFe).
    bool LerXML(const QString& CaminhoArquivo);
    bool LerXMLFromString(const QString& AXML);
};

class TConsReciDFe {
public:
    TConsReciDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg)
        : FVersao(AVersao), FNameSpace(ANameSpace), FtagGrupoMsg(AtagGrupoMsg) {}
    TConsReciDFe(const TConsReciDFe&) = delete;
    TConsReciDFe& operator=(const TConsReciDFe&) = delete;

    TGerador Gerador;
    TZOReTipoAmbiente tpAmb = taProducao;
    QString nRec;

    // The text in Gerador.ArquivoFormatoXML; false when the generator raised an alert.
    bool GerarXML();
    QString ObterNomeArquivo() const;

private:
    QString FVersao, FNameSpace, FtagGrupoMsg;
};

}  // namespace zunfo
