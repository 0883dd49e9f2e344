#include "sales/forms/uMensagemTEF.h"

namespace zunfo {

TfrmMensagemTEF::TfrmMensagemTEF(QWidget* owner) : QDialog(owner), m_dmTEF(std::make_unique<TdmTEF>()) {
    setObjectName(QStringLiteral("frmMensagemTEF"));
}

TfrmMensagemTEF::~TfrmMensagemTEF() = default;

}  // namespace zunfo
