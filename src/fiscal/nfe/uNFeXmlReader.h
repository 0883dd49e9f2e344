#pragma once
// TNFeXmlReader: the XML of one NF-e (model 55) or NFC-e (model 65) back into a TNFe, from the
// bare signed NFe or the processed forms nfeProc and procNFe. Layout 4.00 and, by the versao
// attribute, the earlier layouts. It fills what it finds and checks nothing: sizes, totals and
// mandatory tags are the business rules' and the schemas' concern.
//
// The text is outside input (supplier invoices, stored documents): it is parsed only by the
// fiscal base's document object, without entities, DTD or network, and refused unparsed when
// larger than TamanhoMaximoXml bytes.
#include "fiscal/base/uZOReXmlReader.h"
#include "fiscal/nfe/pcnNFe.h"

namespace zunfo {

class TNFeXmlReader : public TZOReXmlReader {
public:
    // The document is not owned; none makes LerXml refuse.
    explicit TNFeXmlReader(TNFe* AOwner);
    ~TNFeXmlReader() override;

    TNFe* NFe() const { return FNFe; }
    // The configured limit of outside XML (TGeralConf.TamanhoMaximoXml).
    qint64 TamanhoMaximoXml = ZOReLibXml::kTamanhoMaximoPadrao;

    // Reads Arquivo into the document; true when done, every failure an exception. Groups
    // read before a failure stay in the document.
    bool LerXml() override;

private:
    using No = const TZOReXmlNode*;

    bool Desde(double versao) const;

    void LerProtNFe(No protNFe);
    void LerInfNFe(No infNFe);
    void LerIde(No ide);
    void LerNFref(No NFref);
    void LerEmit(No emit);
    void LerAvulsa(No avulsa);
    void LerDest(No dest);
    void LerLocal(No local, TLocalCampos& campos);
    void LerAutXML(No infNFe);
    void LerDet(No det);
    void LerProd(No prod, TDetCollectionItem& item);
    void LerDI(No DI, TDICollectionItem& di);
    void LerVeicProd(No veicProd, TveicProd& veic);
    void LerMed(No med, TMedCollectionItem& m);
    void LerComb(No comb, TComb& c);
    void LerDetImposto(No imposto, TDetCollectionItem& item);
    void LerICMS(No grupo, TICMS& icms);
    void LerIPI(No IPI, TIPI& ipi);
    void LerPIS(No PIS, TPIS& pis);
    void LerCOFINS(No COFINS, TCOFINS& cofins);
    void LerISSQN(No ISSQN, TISSQN& iss);
    void LerIS(No IS, TgIS& is);
    void LerIBSCBS(No IBSCBS, TIBSCBS& t);
    void LerTotal(No total);
    void LerIBSCBSTot(No IBSCBSTot, TIBSCBSTot& t);
    void LerTransp(No transp);
    void LerCobr(No cobr);
    void LerPag(No infNFe);
    void LerDetPag(No detPag);
    void LerInfAdic(No infAdic);
    void LerCana(No cana);
    void LerAgropecuario(No agropecuario);
    void LerInfNFeSupl(No infNFeSupl);

    TNFe* FNFe;
};

}  // namespace zunfo
