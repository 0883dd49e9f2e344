#pragma once
// TCFeR fills a TCFe from the text of a CF-e: the signed coupon a SAT device returns or an
// application-form text. A tolerant scanner, not a validating parser: every group is looked
// up by name, any may be missing, and fields are found by name inside their group. It
// decodes only XML's own references and reads every list in one pass over the text.
//
// A text holding "<nserieSAT>" (a completed coupon) clears the document first; any other
// overwrites the groups it holds and adds its items and payments to those already there.
// The layout rules follow infCFe.versao, the version the device stamped.
#include "fiscal/base/uZOReLeitor.h"
#include "fiscal/cfe/pcnCFe.h"

namespace zunfo {
namespace CFe {

class TCFeR {
public:
    explicit TCFeR(TCFe& AOwner);  // the document is not owned

    TLeitor Leitor;
    TCFe& CFe() const { return FCFe; }

    // Reads Leitor.Arquivo into the document; true when it completes. An item number that is
    // not an integer raises EConvertError after the items before it were added.
    bool LerXml();

private:
    void LerInfCFe();
    void LerIde();
    void LerEmit();
    void LerDest();
    void LerEntrega();
    void LerItens();
    void LerItem(int nItem, const QString& numero, qsizetype inicio, qsizetype fim);
    void LerImposto(TImposto& imposto);
    void LerTotal();
    void LerPagto();
    void LerObservacoes();

    TCFe& FCFe;
    QChar FAspas = QLatin1Char('"');
};

}  // namespace CFe

using CFe::TCFeR;

}  // namespace zunfo
