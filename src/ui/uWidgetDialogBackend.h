#pragma once
// The dialog face's real windows: the program block creates one after the application
// object; it installs itself as the backend and restores the previous one when destroyed.
#include "core/uDialogFace.h"

#include <QObject>

namespace zunfo::ui {

class WidgetDialogBackend : public QObject, public IDialogBackend {
    Q_OBJECT
public:
    explicit WidgetDialogBackend(QObject* parent = nullptr);
    ~WidgetDialogBackend() override;

    // Runs on the user-interface thread; a call from another thread waits for it there.
    int Exec(const DialogRequest& request) override;
    int OpenForms(const QString& formClass) override;

private:
    int execHere(const DialogRequest& request);
    IDialogBackend* m_previous = nullptr;
};

}  // namespace zunfo::ui
