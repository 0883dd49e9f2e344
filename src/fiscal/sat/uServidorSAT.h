#pragma once
// The serving side of the shared SAT device, for the station that holds it: takes the waiting
// rows of TB_CUPOM one at a time (a conditional update to 'E' under the row's lock), runs each
// on its device and writes the answer into the row ('P', LIDO 0). The session number is
// written into the row before the device is called, so a run cut short is resolved by asking
// the device for that session instead of sending again.
#include "fiscal/cfe/uZOReSATClass.h"

#include <QSqlDatabase>
#include <QString>

namespace zunfo {

class TZOReSAT;

class TServidorSAT {
public:
    TServidorSAT(QSqlDatabase fila, TZOReSAT& sat);
    ~TServidorSAT();

    // Serves the oldest waiting row; false when none waits.
    bool AtendeUm();
    // Rows left in 'E' by an interrupted run: asked of the device by their session (the row
    // goes back to waiting when it never reached the device). How many were answered.
    int ResolvePendentes();

private:
    void grava(int id, const QString& statusCupom, const QString& mensagem, const QString& xml, const QString& chave,
               const QString& numeroCupom, const QString& serie);
    void atendeVenda(int id, const QString& xml);
    void atendeCancelamento(int id, const QString& xml);
    void respostaVenda(int id);
    void respostaCancelamento(int id);

    QSqlDatabase m_db;
    TZOReSAT& m_sat;
    int m_id = 0;  // the row the device is working on
};

}  // namespace zunfo

namespace zunfo {
// What every engine of ours takes from the SAT settings: the codes (asked at each use), the
// model given, library, device log "LogZore_ddmmyyyy.log", software house, UTF-8 and the
// layout version. Leaves the engine not initialised.
void ConfiguraAparelhoSAT(TZOReSAT& sat, TZOReSATModelo modelo);
// The device of the serving station: the above with the model of the settings, cash register
// 1, the settings' file folders, initialised.
void ConfiguraAparelhoServidor(TZOReSAT& sat);
}
