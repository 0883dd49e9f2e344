#pragma once
// The wait band on screen for a widget test that answers its dialogs with the scripted
// responder: every wait request shows or closes the real band, and every request still reaches
// the responder installed before, which answers and records it.
#include "core/uDialogFace.h"
#include "ui/Classe.Dialog.Message.Forms.h"

namespace zunfo::test {

class BandaEspera : public IDialogBackend {
public:
    BandaEspera() : m_anterior(DialogBackend()) { SetDialogBackend(this); }
    ~BandaEspera() override {
        ui::TWaitForm::CloseWaitMessage();
        SetDialogBackend(m_anterior);
    }
    BandaEspera(const BandaEspera&) = delete;
    BandaEspera& operator=(const BandaEspera&) = delete;
    int Exec(const DialogRequest& r) override {
        if (r.kind == DialogRequest::Kind::WaitShow) ui::TWaitForm::ShowWaitMessage(r.text);
        if (r.kind == DialogRequest::Kind::WaitClose) ui::TWaitForm::CloseWaitMessage();
        return m_anterior ? m_anterior->Exec(r) : 0;
    }

private:
    IDialogBackend* m_anterior;
};

}  // namespace zunfo::test
