#pragma once
// The authorisation protocol of a document as the web services attach it, and the texts from
// which the processed document (nfeProc) is built.
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReGerador.h"

#include <QDateTime>
#include <QString>

namespace zunfo {

class TProcNFe {
public:
    TProcNFe() = default;
    TProcNFe(const TProcNFe&) = delete;
    TProcNFe& operator=(const TProcNFe&) = delete;

    TGerador Gerador;
    QString PathNFe;
    QString PathRetConsReciNFe;
    QString PathRetConsSitNFe;
    TZOReTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    QString chNFe;
    QDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString Versao;
    int cMsg = 0;
    QString xMsg;
    QString XML_NFe;
    QString XML_prot;

    // Every field but the generator.
    void Assign(const TProcNFe& Source);

    // The processed document of XML_NFe (the signed NFe, with or without declaration or an
    // older wrapper) and XML_prot (copied as it is) into Gerador.ArquivoFormatoXML. False, and
    // nothing built, when either text is empty: a caller then keeps the signed document.
    // With both empty they are first assembled: the NFe from the file PathNFe, the protocol from
    // the receipt answer PathRetConsReciNFe, else the query answer PathRetConsSitNFe, else the
    // fields; every problem is an alert in Gerador and the result false.
    bool GerarXML();

private:
    bool MontarDeArquivos(QString& nfe, QString& prot);
    bool ProtocoloDoRecibo(const QString& arquivo, QString& nfeProt, QString& prot);
    bool ProtocoloDaConsulta(const QString& arquivo, QString& prot);
    QString ProtocoloDosCampos();
};

}  // namespace zunfo
