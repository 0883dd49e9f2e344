/*
 * Models the document as a tree of value classes rooted in TNFe, filled and read through public
 * fields. Groups sit in their parent by value, so there is no null group: one that was not given
 * is known by its fields still holding their defaults. The groups declare no copy operations of
 * their own, so the compiler-made ones pick up a new field by themselves; TNFe forbids them and
 * copies through its Assign. No field follows another, so changing a quantity, a rate or an item
 * leaves the totals as they were until the caller fills them again.
 */
#pragma once
// TNFe: one NF-e (model 55) or NFC-e (model 65) of layout 4.00 in memory, as the issuing code
// fills it, the XML writer writes it, the reader fills it back, the rules check it and the
// receipt layouts print it. A plain data tree: it computes and checks nothing.
//
// Conventions of every class here:
//  - fixed-point fields are Currency (exact sums, four places), decimals are double, integers
//    int, texts QString, date-times QDateTime (null means not given);
//  - a group's groups and lists are members it owns; a list (TZOReObjectList) owns its items;
//  - Assign(Source) and copy assignment copy every field, groups and lists deep: the two trees
//    never share an object. Assigning a list to a list member is the copying setter (the
//    member stays the same object and gets copies of the items);
//  - the lists that a taking-over setter may replace (autXML, gPagAntecipado, CredPresumido,
//    detExport, origComb, defensivo) sit in a TZOReOwned holder: Set(list) makes the group
//    own that very list and frees the one it held.
#include "core/uCurrency.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReObjectList.h"
#include "fiscal/base/uZOReSignature.h"
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "fiscal/nfe/pcnProcNFe.h"

#include <QDateTime>
#include <QString>

namespace zunfo {

// ---- Root, identification and parties ---------------------------------------------------------

class TinfNFe : public TZOReAssignable<TinfNFe> {
public:
    // 47 characters in all: three letters plus the 44 digits. The key is built from cUF, the year
    // and month of issue, the emitter's CNPJ, modelo, serie, nNF, tpEmis, cNF and cDV, so a change
    // to one of those in TIde or TEmit leaves this text stale until it is set again.
    QString ID;         // "NFe" + the 44-digit access key
    double Versao = 0;  // 4.00 is 4.0
};

class TgCompraGov : public TZOReAssignable<TgCompraGov> {
public:
    TtpEnteGov tpEnteGov = tcgNenhum;
    double pRedutor = 0;
    TtpOperGov tpOperGov = togNenhum;
};

class TgPagAntecipadoCollectionItem : public TZOReAssignable<TgPagAntecipadoCollectionItem> {
public:
    QString refNFe;
};
class TgPagAntecipadoCollection : public TZOReObjectList<TgPagAntecipadoCollectionItem> {};

class TRefNF : public TZOReAssignable<TRefNF> {
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJ;
    // As an int this drops the leading zero of the printed model: "01" is held as 1 and needs
    // padding to two digits when it becomes text again.
    int modelo = 0;  // tag mod
    int serie = 0;
    int nNF = 0;
};

class TRefNFP : public TZOReAssignable<TRefNFP> {
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJCPF;
    QString IE;
    // Text here, against an int in TRefNF and an enumeration in TRefECF for the same tag, so "04"
    // keeps its zero and comparing models across the three needs a conversion.
    QString modelo;  // tag mod
    int serie = 0;
    int nNF = 0;
};

class TRefECF : public TZOReAssignable<TRefECF> {
public:
    TpcnECFModRef modelo = ECFModRefVazio;  // tag mod
    QString nECF;
    QString nCOO;
};

// One reference to one earlier document. The layout lets an item carry a single kind of reference,
// yet the six kinds stand side by side here and nothing clears the others when one is filled; a
// note that refers to two documents takes two items.
class TNFrefCollectionItem : public TZOReAssignable<TNFrefCollectionItem> {
public:
    QString refNFe;
    QString refNFeSig;
    QString refCTe;
    TRefNF RefNF;
    TRefNFP RefNFP;
    TRefECF RefECF;
};
class TNFrefCollection : public TZOReObjectList<TNFrefCollectionItem> {};

class TIde : public TZOReAssignable<TIde> {
public:
    int cUF = 0;
    int cNF = 0;
    QString natOp;
    TpcnIndicadorPagamento indPag = ipVista;
    int modelo = 0;  // tag mod
    int serie = 0;
    int nNF = 0;
    // The UTC offset read with the date is kept apart in dhEmiFuso, so code that copies or
    // replaces the date alone leaves the old offset text in place.
    QDateTime dEmi;     // tag dhEmi (dEmi in the older layouts)
    QDateTime dSaiEnt;  // tag dhSaiEnt (dSaiEnt in the older layouts)
    QDateTime hSaiEnt;  // older layouts only
    // The UTC offsets ("-04:00") that a document read from outside carried in dhEmi, dhSaiEnt
    // and dhCont; written back as read. Empty: the offset of the time-zone setting.
    QString dhEmiFuso, dhSaiEntFuso, dhContFuso;
    TTipoNFe tpNF = tnEntrada;
    TpcnDestinoOperacao idDest = doInterna;
    int cMunFG = 0;
    TNFrefCollection NFref;
    TZOReTipoImpressao tpImp = tiSemGeracao;
    TZOReTipoEmissao tpEmis = teNormal;
    // Check digit that closes the access key. 0 is also a digit the modulo 11 sum can give, so 0
    // does not tell a missing digit from a computed one.
    int cDV = 0;
    // A new document is set for production, not for the test environment; code meant for tests has
    // to change this before the document is used.
    TZOReTipoAmbiente tpAmb = taProducao;
    TpcnFinalidadeNFe finNFe = fnNormal;
    TpcnConsumidorFinal indFinal = cfNao;
    TpcnPresencaComprador indPres = pcNao;
    // Goes together with TNFe::infIntermed: the flag says whether an intermediary took part, the
    // group says which one. Neither is set from the other.
    TindIntermed indIntermed = iiSemOperacao;
    TZOReProcessoEmissao procEmi = peAplicativoContribuinte;
    QString verProc;
    QDateTime dhCont;
    QString xJust;
    QDateTime dPrevEntrega;
    int cMunFGIBS = 0;
    TtpNFDebito tpNFDebito = tdNenhum;
    TtpNFCredito tpNFCredito = tcNenhum;
    TgCompraGov gCompraGov;
    // Set replaces the whole list and frees the former one, so references to the old list or its
    // items dangle afterwards. The list handed over must have no other owner, or it would be freed
    // twice.
    TZOReOwned<TgPagAntecipadoCollection> gPagAntecipado;
};

// The fields of an address of emitter and recipient.
class TEnderecoCampos {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;  // "EX" abroad
    // The postal code as a number loses its leading zeros: 01310-100 is held as 1310100 and needs
    // padding to eight digits as text.
    int CEP = 0;
    // 0 in an address made on its own. The TNFe constructor sets 1058 just on its Emit and Dest,
    // so assigning a freshly made TEmit or TDest over them brings back 0 and an empty xPais.
    int cPais = 0;  // 1058 is Brazil
    QString xPais;
    QString fone;
};
// The fields come from a plain base and Assign from the second one, which makes the emitter's and
// the recipient's address separate types: code for both takes a TEnderecoCampos, and one can't be
// assigned to the other by mistake.
class TenderEmit : public TEnderecoCampos, public TZOReAssignable<TenderEmit> {};
class TEnderDest : public TEnderecoCampos, public TZOReAssignable<TEnderDest> {};

class TEmit : public TZOReAssignable<TEmit> {
public:
    // One text for either number, told apart by length: 14 characters for a CNPJ, 11 for a CPF. As
    // text it keeps leading zeros.
    QString CNPJCPF;
    QString xNome;
    QString xFant;
    TenderEmit EnderEmit;
    QString IE;
    QString IEST;
    QString IM;
    QString CNAE;
    TpcnCRT CRT = crtRegimeNormal;
};

class TAvulsa : public TZOReAssignable<TAvulsa> {
public:
    QString CNPJ;
    QString xOrgao;
    QString matr;
    QString xAgente;
    QString fone;
    QString UF;
    QString nDAR;
    QDateTime dEmi;
    Currency vDAR;
    QString repEmi;
    QDateTime dPag;
};

class TDest : public TZOReAssignable<TDest> {
public:
    QString CNPJCPF;
    QString idEstrangeiro;
    QString xNome;
    TEnderDest EnderDest;
    TindIEDest indIEDest = inContribuinte;
    QString IE;
    QString ISUF;
    QString IM;
    QString Email;  // tag email
};

// The fields of the pick-up and delivery places.
class TLocalCampos {
public:
    QString CNPJCPF;
    QString xNome;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    int CEP = 0;
    // Not preset as in the party addresses: the TNFe constructor leaves the pick-up and delivery
    // places at 0.
    int cPais = 0;
    QString xPais;
    QString fone;
    QString Email;  // tag email
    QString IE;
};
class TRetirada : public TLocalCampos, public TZOReAssignable<TRetirada> {};
class TEntrega : public TLocalCampos, public TZOReAssignable<TEntrega> {};

class TautXMLCollectionItem : public TZOReAssignable<TautXMLCollectionItem> {
public:
    QString CNPJCPF;
};
class TautXMLCollection : public TZOReObjectList<TautXMLCollectionItem> {};

class TinfRespTec : public TZOReAssignable<TinfRespTec> {
public:
    QString CNPJ;
    QString xContato;
    QString email;
    QString fone;
    // As a reader finds them; the writer takes its own settings and computes the hash.
    int idCSRT = 0;
    QString hashCSRT;
};

class TinfNFeSupl : public TZOReAssignable<TinfNFeSupl> {
public:
    // Carries the access key inside its text, so it has to be filled again when infNFe.ID changes.
    // The group lies outside the signed part of the document, so filling it after signing leaves
    // the signature valid.
    QString qrCode;
    QString urlChave;
};

// ---- Products ---------------------------------------------------------------------------------

class TobsItem : public TZOReAssignable<TobsItem> {
public:
    QString xCampo;
    QString xTexto;
};

class TDFeReferenciado : public TZOReAssignable<TDFeReferenciado> {
public:
    QString chaveAcesso;
    int nItem = 0;
};

class TNVECollectionItem : public TZOReAssignable<TNVECollectionItem> {
public:
    QString NVE;
};
class TNVECollection : public TZOReObjectList<TNVECollectionItem> {};

class TAdiCollectionItem : public TZOReAssignable<TAdiCollectionItem> {
public:
    int nAdicao = 0;
    int nSeqAdi = 0;  // tag nSeqAdic
    QString cFabricante;
    Currency vDescDI;
    QString nDraw;
};
class TAdiCollection : public TZOReObjectList<TAdiCollectionItem> {};

class TDICollectionItem : public TZOReAssignable<TDICollectionItem> {
public:
    QString nDi;     // tag nDI
    QDateTime dDi;   // tag dDI
    QString xLocDesemb;
    QString UFDesemb;
    QDateTime dDesemb;
    TpcnTipoViaTransp tpViaTransp = tvMaritima;
    Currency vAFRMM;
    TpcnTipoIntermedio tpIntermedio = tiContaPropria;
    QString CNPJ;
    QString UFTerceiro;
    QString cExportador;
    TAdiCollection adi;
};
class TDICollection : public TZOReObjectList<TDICollectionItem> {};

class TdetExportCollectionItem : public TZOReAssignable<TdetExportCollectionItem> {
public:
    QString nDraw;
    // Written in the sub-group exportInd.
    QString nRE;
    QString chNFe;
    Currency qExport;
};
class TdetExportCollection : public TZOReObjectList<TdetExportCollectionItem> {};

class TRastroCollectionItem : public TZOReAssignable<TRastroCollectionItem> {
public:
    QString nLote;
    Currency qLote;
    QDateTime dFab;
    QDateTime dVal;
    QString cAgreg;
};
class TRastroCollection : public TZOReObjectList<TRastroCollectionItem> {};

class TMedCollectionItem : public TZOReAssignable<TMedCollectionItem> {
public:
    QString cProdANVISA;
    QString xMotivoIsencao;
    QString nLote;
    Currency qLote;
    QDateTime dFab;
    QDateTime dVal;
    Currency vPMC;
};
class TMedCollection : public TZOReObjectList<TMedCollectionItem> {};

class TArmaCollectionItem : public TZOReAssignable<TArmaCollectionItem> {
public:
    TpcnTipoArma tpArma = taUsoPermitido;
    QString nSerie;
    QString nCano;
    QString descr;
};
class TArmaCollection : public TZOReObjectList<TArmaCollectionItem> {};

class TveicProd : public TZOReAssignable<TveicProd> {
public:
    TpcnTipoOperacao tpOP = toVendaConcessionaria;  // tag tpOp
    QString chassi;
    QString cCor;
    QString xCor;
    QString pot;
    QString Cilin;  // tag cilin
    QString pesoL;
    QString pesoB;
    QString nSerie;
    // Kept as the text that was set, "2" and "02" alike; CombDescricao reads it as a number.
    QString tpComb;
    QString nMotor;
    QString CMT;
    QString dist;
    int anoMod = 0;
    int anoFab = 0;
    QString tpPint;
    int tpVeic = 0;
    int espVeic = 0;
    QString VIN;
    TpcnCondicaoVeiculo condVeic = cvAcabado;
    QString cMod;
    QString cCorDENATRAN;
    int lota = 0;
    int tpRest = 0;

    // tpComb's printed description ("02 - GASOLINA"); a code outside 1..18 stays as it is.
    QString CombDescricao() const;
};

class TCIDE : public TZOReAssignable<TCIDE> {
public:
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCIDE;
};

class TICMSComb : public TZOReAssignable<TICMSComb> {
public:
    Currency vBCICMS;
    Currency vICMS;
    Currency vBCICMSST;
    Currency vICMSST;
};

class TICMSInter : public TZOReAssignable<TICMSInter> {
public:
    Currency vBCICMSSTDest;
    Currency vICMSSTDest;
};

class TICMSCons : public TZOReAssignable<TICMSCons> {
public:
    Currency vBCICMSSTCons;
    Currency vICMSSTCons;
    QString UFcons;  // tag UFCons
};

class Tencerrante : public TZOReAssignable<Tencerrante> {
public:
    int nBico = 0;
    int nBomba = 0;
    int nTanque = 0;
    // Meter readings of the pump before and after the sale: vEncIni 1000 and vEncFin 1020.5 stand
    // for 20.5 dispensed.
    Currency vEncIni;
    Currency vEncFin;
};

class TorigCombCollectionItem : public TZOReAssignable<TorigCombCollectionItem> {
public:
    TindImport indImport = iiNacional;
    int cUFOrig = 0;
    Currency pOrig;
};
class TorigCombCollection : public TZOReObjectList<TorigCombCollectionItem> {};

class TComb : public TZOReAssignable<TComb> {
public:
    int cProdANP = 0;  // 210203001 is LPG
    Currency pMixGN;
    QString descANP;
    // For LPG the three shares pGLP, pGNn and pGNi make up 100, for example 60, 25 and 15. The sum
    // isn't checked here.
    Currency pGLP;
    Currency pGNn;
    Currency pGNi;
    Currency vPart;
    QString CODIF;
    Currency qTemp;
    QString UFcons;  // tag UFCons
    TCIDE CIDE;
    TICMSComb ICMS;  // tag ICMSComb
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;
    Currency pBio;
    TZOReOwned<TorigCombCollection> origComb;
};

class TCredPresumidoCollectionItem : public TZOReAssignable<TCredPresumidoCollectionItem> {
public:
    QString cCredPresumido;
    double pCredPresumido = 0;
    double vCredPresumido = 0;
};
class TCredPresumidoCollection : public TZOReObjectList<TCredPresumidoCollectionItem> {};

class TProd : public TZOReAssignable<TProd> {
public:
    QString cProd;
    // Stored, not derived from the position in TNFe::Det: taking the second of three items out of
    // the list leaves 1 and 3 until the caller renumbers.
    int nItem = 0;  // 1-based; the nItem attribute of det
    QString cEAN;   // GTIN or "SEM GTIN"
    QString cBarra;
    QString xProd;
    QString NCM;
    TNVECollection NVE;
    QString EXTIPI;
    QString CFOP;
    QString uCom;
    Currency qCom;
    // A double because unit prices may have up to ten decimals, while Currency keeps four:
    // 0.123456 would lose its last two places. Round the product with qCom before comparing it
    // with vProd.
    double vUnCom = 0;
    Currency vProd;
    QString cEANTrib;
    QString cBarraTrib;
    QString uTrib;
    Currency qTrib;
    double vUnTrib = 0;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vOutro;
    // Says whether vProd of the item counts in the note's total of products; summing Prod.vProd
    // over Det without looking at it can overshoot ICMSTot.vProd.
    TpcnIndicadorTotal IndTot = itSomaTotalNFe;  // tag indTot
    TDICollection DI;
    // The buyer's order for this item alone, with nItemPed as the line in it; TCompra::xPed holds
    // the one of the whole note.
    QString xPed;
    QString nItemPed;
    TZOReOwned<TdetExportCollection> detExport;
    TRastroCollection rastro;
    TveicProd veicProd;
    TMedCollection med;
    TArmaCollection arma;
    TComb comb;
    QString nRECOPI;
    QString nFCI;
    QString CEST;
    TpcnIndEscala indEscala = ieNenhum;
    QString CNPJFab;
    QString cBenef;
    TZOReOwned<TCredPresumidoCollection> CredPresumido;  // tag gCred
    TIndicadorEx indBemMovelUsado = tieNenhum;
    // The same enumeration appears again in TCredPresIBSZFM of the item's taxes; the two fields
    // are independent, and setting one leaves the other at its old value.
    TTpCredPresIBSZFM tpCredPresIBSZFM = tcpNenhum;
};

// ---- Item taxes -------------------------------------------------------------------------------

// Every field of every ICMS situation; the writer picks by CST/CSOSN and version.
class TICMS : public TZOReAssignable<TICMS> {
public:
    TOrigemMercadoria orig = oeNacional;
    // CST and CSOSN are alternatives: the second serves emitters under Simples Nacional. Both
    // start empty, so the one that is not empty tells which set of fields matters.
    TCSTIcms CST = cstVazio;
    TCSOSNIcms CSOSN = csosnVazio;
    TpcnDeterminacaoBaseIcms modBC = dbiMargemValorAgregado;
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    TpcnDeterminacaoBaseIcmsST modBCST = dbisPrecoTabelado;
    Currency pMVAST;
    Currency pRedBCST;
    Currency vBCST;
    Currency pICMSST;
    Currency vICMSST;
    QString UFST;
    Currency pBCOp;
    Currency vBCSTRet;
    Currency vICMSSTRet;
    // Reason for the relief in vICMSDeson. It starts at a real reason, mdiTaxi, so look at
    // vICMSDeson to learn whether relief applies; motDesICMSST pairs with vICMSSTDeson in the same
    // way.
    TpcnMotivoDesoneracaoICMS motDesICMS = mdiTaxi;
    Currency pCredSN;
    Currency vCredICMSSN;
    Currency vBCSTDest;
    Currency vICMSSTDest;
    Currency vICMSDeson;
    // Tax before deferral: with vICMSOp 180 and pDif 10, vICMSDif is 18 and vICMS is 162. The
    // amounts are stored, so a change to pDif needs the other two filled again.
    Currency vICMSOp;
    Currency pDif;
    Currency vICMSDif;
    Currency vBCFCP;
    Currency pFCP;
    Currency vFCP;
    Currency vBCFCPST;
    Currency pFCPST;
    Currency vFCPST;
    Currency vBCFCPSTRet;
    Currency pFCPSTRet;
    Currency vFCPSTRet;
    // The rate borne by the final consumer, the FCP share included: 18 plus 2 is held as 20.
    Currency pST;
    Currency pRedBCEfet;
    Currency vBCEfet;
    Currency pICMSEfet;
    Currency vICMSEfet;
    Currency vICMSSubstituto;
    Currency vICMSSTDeson;
    TpcnMotivoDesoneracaoICMS motDesICMSST = mdiTaxi;
    Currency pFCPDif;
    Currency vFCPDif;
    Currency vFCPEfet;
    // An amount of money per unit, not a percentage: qBCMono 100 at adRemICMS 1.5 gives vICMSMono
    // 150. The same reading holds for the Reten and Ret fields, each with its own quantity and
    // rate.
    Currency adRemICMS;
    Currency vICMSMono;
    Currency qBCMono;
    Currency adRemICMSReten;
    Currency vICMSMonoReten;
    Currency qBCMonoReten;
    Currency pRedAdRem;
    TmotRedAdRem motRedAdRem = motTranspColetivo;
    Currency vICMSMonoOp;
    Currency vICMSMonoDif;
    Currency adRemICMSRet;
    Currency vICMSMonoRet;
    Currency qBCMonoRet;
    TIndicadorEx indDeduzDeson = tieNenhum;
    QString cBenefRBC;
};

class TIPI : public TZOReAssignable<TIPI> {
public:
    QString clEnq;
    QString CNPJProd;
    QString cSelo;
    int qSelo = 0;
    QString cEnq;
    TpcnCstIpi CST = ipi00;
    Currency vBC;
    // IPI comes either from vBC and pIPI or from qUnid and vUnid: 200 units at 0.05 give vIPI 10.
    Currency qUnid;
    Currency vUnid;
    Currency pIPI;
    Currency vIPI;
};

class TII : public TZOReAssignable<TII> {
public:
    Currency vBc;  // tag vBC
    Currency vDespAdu;
    Currency vII;
    Currency vIOF;
};

class TPIS : public TZOReAssignable<TPIS> {
public:
    // Starts at pis01, taxed by vBC and pPIS: 1000 at 1.65 gives 16.50. Tax by quantity uses
    // qBCProd and vAliqProd instead, where vAliqProd is money per unit.
    TCSTPis CST = pis01;
    Currency vBC;
    Currency pPIS;
    Currency vPIS;
    Currency qBCProd;
    Currency vAliqProd;
};

class TPISST : public TZOReAssignable<TPISST> {
public:
    Currency vBc;  // tag vBC
    Currency pPis;  // tag pPIS
    Currency qBCProd;
    Currency vAliqProd;
    Currency vPIS;
    TIndSomaPISST indSomaPISST = ispNenhum;
};

class TCOFINS : public TZOReAssignable<TCOFINS> {
public:
    TCSTCofins CST = cof01;
    Currency vBC;
    Currency pCOFINS;
    Currency vCOFINS;
    Currency vAliqProd;
    Currency qBCProd;
};

class TCOFINSST : public TZOReAssignable<TCOFINSST> {
public:
    Currency vBC;
    Currency pCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCOFINS;
    TIndSomaCOFINSST indSomaCOFINSST = iscNenhum;
};

class TISSQN : public TZOReAssignable<TISSQN> {
public:
    Currency vBC;
    Currency vAliq;
    Currency vISSQN;
    int cMunFG = 0;
    QString cListServ;
    TpcnISSQNcSitTrib cSitTrib = ISSQNcSitTribVazio;  // older layouts
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    Currency vISSRet;
    TpcnindISS indISS = iiExigivel;
    QString cServico;
    int cMun = 0;
    int cPais = 0;
    QString nProcesso;
    TindIncentivo indIncentivo = iiSim;
};

class TICMSUFDest : public TZOReAssignable<TICMSUFDest> {
public:
    Currency vBCUFDest;
    Currency vBCFCPUFDest;
    Currency pFCPUFDest;
    Currency pICMSUFDest;
    Currency pICMSInter;
    // Share of the rate difference due to the destination. With a base of 1000, pICMSUFDest 18,
    // pICMSInter 12 and 100 here, vICMSUFDest is 60 and vICMSUFRemet 0.
    Currency pICMSInterPart;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
};

// ---- Tax-reform groups (all values double) ----------------------------------------------------

class TgIS : public TZOReAssignable<TgIS> {
public:
    QString CSTIS;
    QString cClassTribIS;
    // The reform groups hold amounts as binary doubles, which can't represent many cent values
    // exactly: 0.1 + 0.2 differs from 0.3. Compare sums after rounding to two places, not with ==.
    double vBCIS = 0;
    double pIS = 0;
    double pISEspec = 0;
    QString uTrib;
    double qTrib = 0;
    double vIS = 0;
};

class TgDif : public TZOReAssignable<TgDif> {
public:
    double pDif = 0;
    double vDif = 0;
};

class TgDevTrib : public TZOReAssignable<TgDevTrib> {
public:
    double vDevTrib = 0;
};

class TgRed : public TZOReAssignable<TgRed> {
public:
    double pRedAliq = 0;
    // The rate left after the reduction: a rate of 10 with pRedAliq 60 leaves 4.
    double pAliqEfet = 0;
};

class TgIBSUF : public TZOReAssignable<TgIBSUF> {
public:
    double pIBSUF = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vIBSUF = 0;
};

class TgIBSMun : public TZOReAssignable<TgIBSMun> {
public:
    double pIBSMun = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vIBSMun = 0;
};

class TgCBS : public TZOReAssignable<TgCBS> {
public:
    double pCBS = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vCBS = 0;
};

class TgTribRegular : public TZOReAssignable<TgTribRegular> {
public:
    TCSTIBSCBS CSTReg = cstNenhum;
    QString cClassTribReg;
    double pAliqEfetRegIBSUF = 0;
    double vTribRegIBSUF = 0;
    double pAliqEfetRegIBSMun = 0;
    double vTribRegIBSMun = 0;
    double pAliqEfetRegCBS = 0;
    double vTribRegCBS = 0;
};

class TgTribCompraGov : public TZOReAssignable<TgTribCompraGov> {
public:
    double pAliqIBSUF = 0;
    double vTribIBSUF = 0;
    double pAliqIBSMun = 0;
    double vTribIBSMun = 0;
    double pAliqCBS = 0;
    double vTribCBS = 0;
};

class TgIBSCBS : public TZOReAssignable<TgIBSCBS> {
public:
    double vBC = 0;
    // The state and municipal parts together: vIBSUF 0.60 and vIBSMun 0.40 give 1.00.
    double vIBS = 0;
    TgIBSUF gIBSUF;
    TgIBSMun gIBSMun;
    TgCBS gCBS;
    TgTribRegular gTribRegular;
    TgTribCompraGov gTribCompraGov;
};

class TgMonoPadrao : public TZOReAssignable<TgMonoPadrao> {
public:
    double qBCMono = 0;
    double adRemIBS = 0;
    double adRemCBS = 0;
    double vIBSMono = 0;
    double vCBSMono = 0;
};

class TgMonoReten : public TZOReAssignable<TgMonoReten> {
public:
    double qBCMonoReten = 0;
    double adRemIBSReten = 0;
    double vIBSMonoReten = 0;
    double adRemCBSReten = 0;
    double vCBSMonoReten = 0;
};

class TgMonoRet : public TZOReAssignable<TgMonoRet> {
public:
    double qBCMonoRet = 0;
    double adRemIBSRet = 0;
    double vIBSMonoRet = 0;
    double adRemCBSRet = 0;
    double vCBSMonoRet = 0;
};

// Holds percentages where the three sibling groups hold money per unit, and has no counterpart in
// the totals of TgMono.
class TgMonoDif : public TZOReAssignable<TgMonoDif> {
public:
    double pDifIBS = 0;
    double vIBSMonoDif = 0;
    double pDifCBS = 0;
    double vCBSMonoDif = 0;
};

class TgIBSCBSMono : public TZOReAssignable<TgIBSCBSMono> {
public:
    TgMonoPadrao gMonoPadrao;
    TgMonoReten gMonoReten;
    TgMonoRet gMonoRet;
    TgMonoDif gMonoDif;
    double vTotIBSMonoItem = 0;
    double vTotCBSMonoItem = 0;
};

class TgTransfCred : public TZOReAssignable<TgTransfCred> {
public:
    double vIBS = 0;
    double vCBS = 0;
};

class TgAjusteCompet : public TZOReAssignable<TgAjusteCompet> {
public:
    // The layout knows just year and month here, but QDateTime also holds a day and a time: two
    // values for the same month can compare unequal.
    QDateTime competApur;
    double vIBS = 0;
    double vCBS = 0;
};

// Also the credit reversal of the totals.
class TgEstornoCred : public TZOReAssignable<TgEstornoCred> {
public:
    double vIBSEstCred = 0;
    double vCBSEstCred = 0;
};

class TgIBSCBSCredPres : public TZOReAssignable<TgIBSCBSCredPres> {
public:
    double pCredPres = 0;
    double vCredPres = 0;
    double vCredPresCondSus = 0;
};

class TgCredPresOper : public TZOReAssignable<TgCredPresOper> {
public:
    double vBCCredPres = 0;
    TcCredPres cCredPres = cpNenhum;
    TgIBSCBSCredPres gIBSCredPres;
    TgIBSCBSCredPres gCBSCredPres;
};

class TCredPresIBSZFM : public TZOReAssignable<TCredPresIBSZFM> {
public:
    QDateTime competApur;
    TTpCredPresIBSZFM tpCredPresIBSZFM = tcpNenhum;
    double vCredPresIBSZFM = 0;
};

// Reform taxes of one item. CST and cClassTrib decide which of the groups below apply; the
// ordinary, the single-phase and the credit-transfer groups are alternatives in the layout, though
// they are present together here with zeros.
class TIBSCBS : public TZOReAssignable<TIBSCBS> {
public:
    TCSTIBSCBS CST = cstNenhum;
    QString cClassTrib;
    TIndicadorEx indDoacao = tieNenhum;
    TgIBSCBS gIBSCBS;
    TgIBSCBSMono gIBSCBSMono;
    TgTransfCred gTransfCred;
    TgAjusteCompet gAjusteCompet;
    TgEstornoCred gEstornoCred;
    TgCredPresOper gCredPresOper;
    TCredPresIBSZFM gCredPresIBSZFM;
};

class TImposto : public TZOReAssignable<TImposto> {
public:
    Currency vTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
    TgIS ISel;  // tag IS
    TIBSCBS IBSCBS;
};

class TDetCollectionItem : public TZOReAssignable<TDetCollectionItem> {
public:
    TProd Prod;
    TImposto Imposto;
    Currency pDevol;  // group impostoDevol
    Currency vIPIDevol;
    QString infAdProd;
    TobsItem obsCont;   // inside obsItem
    TobsItem obsFisco;  // inside obsItem
    Currency vItem;
    TDFeReferenciado DFeReferenciado;
};
class TDetCollection : public TZOReObjectList<TDetCollectionItem> {};

// ---- Totals -----------------------------------------------------------------------------------

class TICMSTot : public TZOReAssignable<TICMSTot> {
public:
    Currency vBC;
    Currency vICMS;
    Currency vICMSDeson;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
    Currency vFCP;
    Currency vBCST;
    Currency vST;
    Currency vFCPST;
    Currency vFCPSTRet;
    Currency vProd;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vII;
    Currency vIPI;
    Currency vIPIDevol;
    Currency vPIS;
    Currency vCOFINS;
    Currency vOutro;
    // Not the plain sum of the fields above: a note with vProd 100, vDesc 10 and vFrete 5 and no
    // other amounts has 95. vTotTrib just informs and isn't part of it.
    Currency vNF;
    Currency vTotTrib;
    Currency vICMSMono;
    Currency vICMSMonoReten;
    Currency vICMSMonoRet;
    Currency qBCMono;
    Currency qBCMonoReten;
    Currency qBCMonoRet;
};

class TISSQNtot : public TZOReAssignable<TISSQNtot> {
public:
    Currency vServ;
    Currency vBC;
    Currency vISS;
    Currency vPIS;
    Currency vCOFINS;
    QDateTime dCompet;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    Currency vISSRet;
    TRegTribISSQN cRegTrib = RTISSMicroempresaMunicipal;
};

class TretTrib : public TZOReAssignable<TretTrib> {
public:
    Currency vRetPIS;
    Currency vRetCOFINS;
    Currency vRetCSLL;
    Currency vBCIRRF;
    Currency vIRRF;
    Currency vBCRetPrev;
    Currency vRetPrev;
};

class TISTot : public TZOReAssignable<TISTot> {
public:
    double vIS = 0;
};

class TgIBSUFTot : public TZOReAssignable<TgIBSUFTot> {
public:
    double vDif = 0;
    double vDevTrib = 0;
    double vIBSUF = 0;
};

class TgIBSMunTot : public TZOReAssignable<TgIBSMunTot> {
public:
    double vDif = 0;
    double vDevTrib = 0;
    double vIBSMun = 0;
};

class TgIBSTot : public TZOReAssignable<TgIBSTot> {
public:
    TgIBSUFTot gIBSUFTot;
    TgIBSMunTot gIBSMunTot;
    double vIBS = 0;
    double vCredPres = 0;
    double vCredPresCondSus = 0;
};

class TgCBSTot : public TZOReAssignable<TgCBSTot> {
public:
    double vDif = 0;
    double vDevTrib = 0;
    double vCBS = 0;
    double vCredPres = 0;
    double vCredPresCondSus = 0;
};

class TgMono : public TZOReAssignable<TgMono> {
public:
    // Sums of the single-phase groups of the items. Quantities aren't totalled here, as they are
    // for ICMS in TICMSTot.
    double vIBSMono = 0;
    double vCBSMono = 0;
    double vIBSMonoReten = 0;
    double vCBSMonoReten = 0;
    double vIBSMonoRet = 0;
    double vCBSMonoRet = 0;
};

class TIBSCBSTot : public TZOReAssignable<TIBSCBSTot> {
public:
    double vBCIBSCBS = 0;
    TgIBSTot gIBS;
    TgCBSTot gCBS;
    TgMono gMono;
    // The item type used again: here the fields hold the sums of vIBSEstCred and vCBSEstCred over
    // the items.
    TgEstornoCred gEstornoCred;
};

class TTotal : public TZOReAssignable<TTotal> {
public:
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
    TISTot ISTot;
    TIBSCBSTot IBSCBSTot;
    double vNFTot = 0;  // including the reform taxes
};

// ---- Transport --------------------------------------------------------------------------------

class TTransporta : public TZOReAssignable<TTransporta> {
public:
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QString xEnder;
    QString xMun;
    QString UF;
};

class TretTransp : public TZOReAssignable<TretTransp> {
public:
    Currency vServ;
    Currency vBCRet;
    Currency pICMSRet;
    Currency vICMSRet;
    QString CFOP;
    int cMunFG = 0;
};

// The fields of a vehicle and of a trailer.
class TVeiculoCampos {
public:
    QString placa;
    QString UF;
    QString RNTC;
};
class TveicTransp : public TVeiculoCampos, public TZOReAssignable<TveicTransp> {};
class TReboqueCollectionItem : public TVeiculoCampos, public TZOReAssignable<TReboqueCollectionItem> {};
class TReboqueCollection : public TZOReObjectList<TReboqueCollectionItem> {};

class TLacresCollectionItem : public TZOReAssignable<TLacresCollectionItem> {
public:
    QString nLacre;
};
class TLacresCollection : public TZOReObjectList<TLacresCollectionItem> {};

class TVolCollectionItem : public TZOReAssignable<TVolCollectionItem> {
public:
    int qVol = 0;
    QString esp;
    QString marca;
    QString nVol;
    Currency pesoL;
    Currency pesoB;
    TLacresCollection Lacres;  // tag lacres
};
class TVolCollection : public TZOReObjectList<TVolCollectionItem> {};

class TTransp : public TZOReAssignable<TTransp> {
public:
    // Starts at freight for the emitter's account; a sale without transport has to say so here,
    // since an empty Transporta doesn't change it.
    TpcnModalidadeFrete modFrete = mfContaEmitente;
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;          // tag vol
    TReboqueCollection Reboque;  // tag reboque
    // A wagon or a barge stands in place of veicTransp and Reboque in the layout; fill just one of
    // these ways.
    QString vagao;
    QString balsa;
};

// ---- Billing and payment ----------------------------------------------------------------------

class TFat : public TZOReAssignable<TFat> {
public:
    QString nFat;
    Currency vOrig;
    Currency vDesc;
    // vOrig less vDesc: 100 less 10 is 90. It is stored, so it doesn't follow a change to either.
    Currency vLiq;
};

class TDupCollectionItem : public TZOReAssignable<TDupCollectionItem> {
public:
    QString nDup;
    QDateTime dVenc;
    Currency vDup;
};
class TDupCollection : public TZOReObjectList<TDupCollectionItem> {};

class TCobr : public TZOReAssignable<TCobr> {
public:
    TFat Fat;            // tag fat
    TDupCollection Dup;  // tag dup
};

class TpagCollectionItem : public TZOReAssignable<TpagCollectionItem> {
public:
    TpcnIndicadorPagamento indPag = ipNenhum;
    TpcnFormaPagamento tPag = fpDinheiro;
    QString xPag;
    Currency vPag;
    TtpIntegra tpIntegra = tiNaoInformado;  // tiNaoInformado: no card group
    QString CNPJ;
    // The unnamed 255: no brand.
    TpcnBandeiraCartao tBand = static_cast<TpcnBandeiraCartao>(255);
    QString cAut;
    QDateTime dPag;
    QString CNPJPag;
    QString UFPag;
    QString CNPJReceb;
    QString idTermPag;
};

// The payments and the change given.
class TpagCollection : public TZOReObjectList<TpagCollectionItem> {
public:
    // Change belongs to the whole list, not to one payment. A note of 42.50 paid with 50 in cash
    // has vPag 50 and vTroco 7.50, so the payments less the change give the value of the note.
    Currency vTroco;
    // Typed to this class, so the generated assignment copies the items through the base and
    // vTroco after them; assigning through a reference to the base list would leave vTroco behind.
    void Assign(const TpagCollection& Source) { *this = Source; }
};

// ---- Trailing groups --------------------------------------------------------------------------

class TinfIntermed : public TZOReAssignable<TinfIntermed> {
public:
    QString CNPJ;
    QString idCadIntTran;
};

// The fields of a note of additional information.
class TObsCampos {
public:
    QString xCampo;
    QString xTexto;
};
class TobsContCollectionItem : public TObsCampos, public TZOReAssignable<TobsContCollectionItem> {};
class TobsContCollection : public TZOReObjectList<TobsContCollectionItem> {};
class TobsFiscoCollectionItem : public TObsCampos, public TZOReAssignable<TobsFiscoCollectionItem> {};
class TobsFiscoCollection : public TZOReObjectList<TobsFiscoCollectionItem> {};

class TprocRefCollectionItem : public TZOReAssignable<TprocRefCollectionItem> {
public:
    QString nProc;
    TpcnIndicadorProcesso indProc = ipSEFAZ;
    TtpAto tpAto = taNenhum;
};
class TprocRefCollection : public TZOReObjectList<TprocRefCollectionItem> {};

class TInfAdic : public TZOReAssignable<TInfAdic> {
public:
    QString infAdFisco;
    QString infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;
};

class TExporta : public TZOReAssignable<TExporta> {
public:
    // Names of the layouts before 3.10.
    QString UFembarq;
    // This pair isn't mirrored in UFSaidaPais and xLocExporta: code that serves both layouts fills
    // or reads the pair that fits the layout in Versao.
    QString xLocEmbarq;
    // Names from 3.10.
    QString UFSaidaPais;
    QString xLocExporta;
    QString xLocDespacho;
};

class TCompra : public TZOReAssignable<TCompra> {
public:
    QString xNEmp;
    QString xPed;
    QString xCont;
};

class TForDiaCollectionItem : public TZOReAssignable<TForDiaCollectionItem> {
public:
    int dia = 0;
    Currency qtde;
};
class TForDiaCollection : public TZOReObjectList<TForDiaCollectionItem> {};

class TDeducCollectionItem : public TZOReAssignable<TDeducCollectionItem> {
public:
    QString xDed;
    Currency vDed;
};
class TDeducCollection : public TZOReObjectList<TDeducCollectionItem> {};

class Tcana : public TZOReAssignable<Tcana> {
public:
    QString safra;
    QString ref;
    TForDiaCollection fordia;  // tag forDia
    // The month's total is a double while qtde of a day is a Currency, so adding the days needs a
    // conversion. qTotGer is the month plus what went before in qTotAnt: 300 plus 700 gives 1000.
    double qTotMes = 0;
    double qTotAnt = 0;
    double qTotGer = 0;
    TDeducCollection deduc;
    Currency vFor;
    Currency vTotDed;
    Currency vLiqFor;
};

class TdefensivoCollectionItem : public TZOReAssignable<TdefensivoCollectionItem> {
public:
    QString nReceituario;
    QString CPFRespTec;
};
class TdefensivoCollection : public TZOReObjectList<TdefensivoCollectionItem> {};

class TguiaTransito : public TZOReAssignable<TguiaTransito> {
public:
    QString UFGuia;
    TtpGuia tpGuia = tpgNenhum;
    QString serieGuia;
    QString nGuia;
};

// The two groups are alternatives in the layout. A tpGuia other than tpgNenhum shows that the
// transit guide is in use; nothing here empties defensivo then.
class Tagropecuario : public TZOReAssignable<Tagropecuario> {
public:
    TZOReOwned<TdefensivoCollection> defensivo;
    TguiaTransito guiaTransito;
};

// ---- The document -----------------------------------------------------------------------------

class TNFe {
public:
    // Versao 0, both addresses in Brazil (1058, "BRASIL"); everything else empty or zero.
    TNFe();
    // Deleting the copy operations also keeps the compiler from making moves, so a TNFe can't be
    // passed by value or stored by value in a container that relocates its items; pass a reference
    // and copy with Assign.
    TNFe(const TNFe&) = delete;
    TNFe& operator=(const TNFe&) = delete;

    // Members from here to agropecuario have to appear one by one in Assign. The constructor body
    // runs after they are built and changes just the two party addresses.
    TinfNFe infNFe;
    TIde Ide;          // tag ide
    TEmit Emit;        // tag emit
    TAvulsa Avulsa;    // tag avulsa
    TDest Dest;        // tag dest
    TRetirada Retirada;
    TEntrega Entrega;
    TZOReOwned<TautXMLCollection> autXML;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TpagCollection pag;
    TinfIntermed infIntermed;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    Tcana cana;
    TinfNFeSupl infNFeSupl;  // NFC-e: QR code and consultation address
    // Covers the content under infNFe, so a change to a signed document makes it void. Assign
    // copies it as it stands and doesn't sign again. The protocol in procNFe lies outside that
    // content, so attaching it leaves the signature valid.
    TSignature signature;
    TProcNFe procNFe;  // the authorisation protocol once attached
    TinfRespTec infRespTec;
    Tagropecuario agropecuario;

    // Every group deep; the signature and the protocol through their own Assign.
    void Assign(const TNFe& Source);
};

}  // namespace zunfo
