#pragma once
// The progress window of the SAT operations: one for the whole process, made by the first
// message, reused by the next, freed by Fechar. While it is open the other windows are
// disabled; Fechar enables again those it disabled. Each message is on screen before the
// caller blocks on the device.
#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QFrame;

namespace zunfo {

class TfrmStatusEnvioSat : public QDialog {
    Q_OBJECT
public:
    static void MensagemStatus(const QString& AAmbiente, const QString& AMensagem);
    static void Fechar();
    // The window while it exists.
    static TfrmStatusEnvioSat* Instancia();

    QFrame* pnPrincipal;
    QLabel* Image1;
    QLabel* lblMensagem;
    QList<QPointer<QWidget>> WindowsList;

private:
    TfrmStatusEnvioSat();
};

}  // namespace zunfo
