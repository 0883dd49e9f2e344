#pragma once
// TCFe: one CF-e, the coupon a SAT device signs for a sale, as a tree of groups named after
// the layout's elements (ide is Tide, det is TDetCollectionItem, MP is TMPCollectionItem).
// Before the sale the program fills what the commercial application supplies and hands the
// application form (GerarXML(true)) to the device; the signed answer is then read back into
// the same tree (SetXMLString), whose bytes XMLOriginal keeps unchanged until the next clear.
//
// Money, rates and bases are Currency; quantities and unit prices doubles. A group owns its
// groups; a list (TZOReObjectList) owns its items and frees any it drops or replaces.
// The groups live in namespace CFe, apart from the NF-e's of the same names.
#include "core/uCurrency.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReObjectList.h"
#include "fiscal/base/uZOReSignature.h"
#include "fiscal/cfe/pcnCFeComum.h"

#include <QDateTime>
#include <QString>

namespace zunfo {
namespace CFe {

class TInfCFe {
public:
    Currency versao;          // layout of the signed coupon (set by the device)
    Currency versaoDadosEnt;  // layout of the application data; selects the writer's rules
    int versaoSB = 0;         // device's basic software, six digits in the XML
    QString ID;               // after reading a device answer: the 44-digit key without "CFe"
    void Clear();
};

class Tide : public CFeComum::TDataHoraEmissao {
public:
    int cUF = 0;
    int cNF = 0;
    int modelo = 0;  // tag mod
    int nserieSAT = 0;
    int nCFe = 0;
    int cDV = 0;
    TZOReTipoAmbiente tpAmb = taHomologacao;
    QString CNPJ;  // the software house's
    QString signAC;
    QString assinaturaQRCODE;
    int numeroCaixa = 0;
    void Clear();
    // Only what belongs to one sale: cNF, nCFe, the date-time of issue, cDV, assinaturaQRCODE.
    void ClearSessao();
};

class TenderEmit {
public:
    QString xLgr, nro, xCpl, xBairro, xMun;
    int CEP = 0;
    void Clear();
};

class TEmit {
public:
    QString CNPJ;
    QString xNome;
    QString xFant;
    TenderEmit EnderEmit;
    QString IE;
    QString IM;
    TRegTrib cRegTrib = RTSimplesNacional;
    TRegTribISSQN cRegTribISSQN = RTISSNenhum;
    TindRatISSQN indRatISSQN = irSim;
    void Clear();
};

class TDest {
public:
    QString CNPJCPF;  // as typed
    QString xNome;
    void Clear();
};

class TEntrega {
public:
    QString xLgr, nro, xCpl, xBairro, xMun, UF;
    void Clear();
};

class TobsFiscoDetCollectionItem {
public:
    QString xCampoDet;
    QString xTextoDet;
};
class TobsFiscoDetCollection : public TZOReObjectList<TobsFiscoDetCollectionItem> {};

class TProd {
public:
    QString cProd;
    QString cEAN;
    QString xProd;
    QString NCM;
    QString CEST;
    QString CFOP;
    QString uCom;
    // Fuel: the unit price has three decimals and the rule is truncation.
    bool EhCombustivel = false;
    double qCom = 0;
    double vUnCom = 0;
    Currency vProd;  // set by the device, as the next four
    TindRegra indRegra = irArredondamento;
    Currency vDesc;
    Currency vOutro;
    Currency vItem;
    Currency vRatDesc;
    Currency vRatAcr;
    TobsFiscoDetCollection obsFiscoDet;
    int cANP = 0;
};

class TICMS {
public:
    TOrigemMercadoria orig = oeNacional;
    TCSTIcms CST = cst00;
    TCSOSNIcms CSOSN = csosnVazio;
    Currency pICMS;
    Currency vICMS;
};

class TPIS {
public:
    TCSTPis CST = pis01;
    Currency vBC;
    Currency pPIS;  // percent
    Currency vPIS;
    Currency qBCProd;
    Currency vAliqProd;  // money per unit
};

class TPISST {
public:
    Currency vBc;
    Currency pPis;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vPIS;
};

class TCOFINS {
public:
    TCSTCofins CST = cof01;
    Currency vBC;
    Currency pCOFINS;
    Currency vCOFINS;
    Currency vAliqProd;
    Currency qBCProd;
};

class TCOFINSST {
public:
    Currency vBC;
    Currency pCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCOFINS;
};

class TISSQN {
public:
    Currency vDeducISSQN;
    Currency vBC;
    Currency vAliq;
    Currency vISSQN;
    int cMunFG = 0;
    QString cListServ;
    QString cServTribMun;
    int cNatOp = 0;  // zero: the item bears ICMS, not service tax
    TindIncentivo indIncFisc = iiNao;
};

class TImposto {
public:
    Currency vItem12741;
    TICMS ICMS;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
};

class TDetCollectionItem {
public:
    int nItem = 0;
    TProd Prod;
    TImposto Imposto;
    QString infAdProd;
};
class TDetCollection : public TZOReObjectList<TDetCollectionItem> {};

class TICMSTot {
public:
    Currency vICMS, vProd, vDesc, vPIS, vCOFINS, vPISST, vCOFINSST, vOutro;
};

class TISSQNtot {
public:
    Currency vBC, vISS, vPIS, vCOFINS, vPISST, vCOFINSST;
};

class TDescAcrEntr {
public:
    Currency vDescSubtot;
    Currency vAcresSubtot;
};

class TTotal {
public:
    TICMSTot ICMSTot;
    Currency vCFe;
    TISSQNtot ISSQNtot;
    TDescAcrEntr DescAcrEntr;
    Currency vCFeLei12741;
    void Clear();
};

class TMPCollectionItem {
public:
    TCodigoMP cMP = mpDinheiro;
    Currency vMP;
    int cAdmC = 0;  // card acquirer
    QString cAut;   // authorisation number
};

class TMPCollection : public TZOReObjectList<TMPCollectionItem> {
public:
    Currency vTroco;  // change given
    // No payments and no change.
    void Clear();
};

class TobsFiscoCollectionItem {
public:
    QString xCampo;
    QString xTexto;
};
class TobsFiscoCollection : public TZOReObjectList<TobsFiscoCollectionItem> {};

class TInfAdic {
public:
    QString infCpl;
    TobsFiscoCollection obsFisco;  // inside infAdic, layouts up to 0.07
    void Clear();
};

class TCFe : public CFeComum::TDocumentoXmlSAT {
public:
    // Every group cleared, the writer options at their defaults.
    TCFe();

    TInfCFe infCFe;
    Tide ide;
    TEmit Emit;
    TDest Dest;
    TEntrega Entrega;
    TDetCollection Det;
    TTotal Total;
    TMPCollection Pagto;
    TInfAdic InfAdic;
    TobsFiscoCollection obsFisco;  // after infAdic, layouts 0.08 and later
    TSignature signature;
    // Left-pads a numeric address number of one or two digits to three.
    bool AjustarTagNro = true;

    // infCFe, the whole ide and Emit, then ClearSessao.
    void Clear();
    // What belongs to one sale; keeps the versions, the installation's part of ide and Emit.
    void ClearSessao();
    // The application form (the sale data for the device) or the full form, through the
    // Windows-1252 code page (what it lacks becomes "?") and then as UTF-8 with its
    // declaration; kept in XMLOriginal. The writer's alerts are not looked at.
    QByteArray GerarXML(bool ApenasTagsAplicacao) override;

protected:
    void LerXml(const QString& texto) override;
};

// An owning list of whole coupons.
class TLoteCFeCollection : public TZOReObjectList<TCFe> {};

}  // namespace CFe

using CFe::TCFe;
using CFe::TLoteCFeCollection;

}  // namespace zunfo
