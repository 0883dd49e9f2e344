#pragma once
// TCFeCanc: the cancellation of a CF-e (element CFeCanc). The program fills it from the
// sale's coupon (the key to cancel, the software house and the checkout), the device gets
// its application form and answers with the signed cancellation, which is read back here.
// Its groups carry the sale document's names but are classes of their own (namespace
// CFeCanc).
#include "core/uCurrency.h"
#include "fiscal/base/uZOReObjectList.h"
#include "fiscal/base/uZOReSignature.h"
#include "fiscal/cfe/pcnCFeComum.h"

#include <QString>

namespace zunfo {
namespace CFeCanc {

// The cancellation's own date and time of issue live here too (a signed cancellation's).
class TInfCFe : public CFeComum::TDataHoraEmissao {
public:
    double versao = 0;
    QString ID;
    QString chCanc;  // "CFe" and the 44-digit key of the coupon being cancelled
};

class Tide : public CFeComum::TDataHoraEmissao {
public:
    int cUF = 0;
    int cNF = 0;
    int modelo = 0;  // tag mod
    int nserieSAT = 0;
    int nCFe = 0;
    int cDV = 0;
    QString CNPJ;
    QString signAC;
    QString assinaturaQRCODE;
    int numeroCaixa = 0;
    void Clear();
    void ClearSessao();
};

class TenderEmit {
public:
    QString xLgr, nro, xCpl, xBairro, xMun;
    int CEP = 0;
};

class TEmit {
public:
    QString CNPJ, xNome, xFant;
    TenderEmit EnderEmit;
    QString IE, IM;
};

class TDest {
public:
    QString CNPJCPF;
};

class TTotal {
public:
    Currency vCFe;
};

class TobsFiscoCollectionItem {
public:
    QString xCampo;
    QString xTexto;
};
class TobsFiscoCollection : public TZOReObjectList<TobsFiscoCollectionItem> {};

class TInfAdic {
public:
    TobsFiscoCollection obsFisco;
};

class TCFeCanc : public CFeComum::TDocumentoXmlSAT {
public:
    TCFeCanc();

    TInfCFe infCFe;
    Tide ide;
    TEmit Emit;
    TDest Dest;
    TTotal Total;
    TInfAdic InfAdic;
    TSignature signature;

    // versao, ID and chCanc (the date-time of infCFe stays), ide and Emit, then ClearSessao.
    void Clear();
    // XMLOriginal, NomeArquivo, the sale's part of ide, Dest, Total, InfAdic and the signature.
    void ClearSessao();
    // The writer's text, which opens with the UTF-8 declaration, as UTF-8; kept in XMLOriginal.
    QByteArray GerarXML(bool ApenasTagsAplicacao) override;

protected:
    void LerXml(const QString& texto) override;
};

// An owning list of cancellations.
class TLoteCFeCancCollection : public TZOReObjectList<TCFeCanc> {};

}  // namespace CFeCanc

using CFeCanc::TCFeCanc;
using CFeCanc::TLoteCFeCancCollection;

}  // namespace zunfo
