#pragma once
// TCFeCancR fills a TCFeCanc from the text of a cancellation, always starting from a cleared
// document. Missing groups and elements never fail; only XML's own references are decoded.
#include "fiscal/base/uZOReLeitor.h"
#include "fiscal/cfe/pcnCFeCanc.h"

namespace zunfo {
namespace CFeCanc {

class TCFeCancR {
public:
    explicit TCFeCancR(TCFeCanc& AOwner);  // the document is not owned

    TLeitor Leitor;
    TCFeCanc& CFeCanc() const { return FCFeCanc; }

    bool LerXml();

private:
    TCFeCanc& FCFeCanc;
};

}  // namespace CFeCanc

using CFeCanc::TCFeCancR;

}  // namespace zunfo
