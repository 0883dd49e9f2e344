#pragma once
// "Log Aparelho SAT": the device's own log, extracted by the settings screen into logSAT.txt
// of the program folder, shown read-only with a copy-all button.
#include "ui/uPadrao.h"

class QPlainTextEdit;
class QToolButton;

namespace zunfo {

class TfrmLogAparelho : public ui::TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmLogAparelho(QWidget* parent = nullptr);
    // Loads the log; a missing or unreadable file raises with the file's path.
    void FormShow();
    void btnCopiarClick();
    void btnSairClick();

    QToolButton* btnCopiar;
    QToolButton* btnSair;
    QPlainTextEdit* mmoLog;

    // How the settings screen opens it: made, loaded (a missing log raises before anything is
    // shown), shown modally and freed.
    static void Mostra(QWidget* parent = nullptr);
};

}  // namespace zunfo
