#pragma once
// TfrmAtualizacaoAutomatica: the update form. The start-up only asks it for the database
// version; the search and download screen comes with the updater.
#include <QDialog>
#include <QString>

namespace zunfo {

class TfrmAtualizacaoAutomatica : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAtualizacaoAutomatica(QWidget* owner = nullptr);

    // The versao (null as empty) of the newest log_versao row by data_atualizacao; empty
    // without rows. Errors are reported ("[BancoJaEstaAtualizado] ") and give empty.
    QString UltimaVersaoNoBanco();
    // The search of an update; nothing to search until the update protocol lands.
    void lblProcurarAtualizacaoClick();

    bool FAutomatica = false;
};

}  // namespace zunfo
