#pragma once
// TfrmConsultaCstCClassTrib: the tax-reform classification (CST/cClassTrib) table screen.
// The start-up uses its refresh check; the screen and the download from the maker's web
// service come with NFC-e issuing.
#include <QDialog>

namespace zunfo {

class TfrmConsultaCstCClassTrib : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConsultaCstCClassTrib(QWidget* owner = nullptr);

    // True when ref_cclasstrib_ibs_cbs is empty or its data_atualizacao (first row) is 30 or
    // more days old. Database errors reach the caller.
    bool PodeAtualizar();
    // The download and store of the table; nothing is downloaded until its service lands.
    void AtualizacaoAutomatica();
};

}  // namespace zunfo
