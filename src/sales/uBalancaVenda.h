#pragma once
// The station's serial scale as the sale screens use it: set up from the seven CBBALANCA*
// rows of CONF/CONFIGURACAO.XML with its log in Log/Balanca, read with a time-out, and each
// reading checked (ZOReBALLePeso) so a failed one reaches the screen as its message.
#include "platform/uBalancaSerial.h"

#include <QString>

namespace zunfo {

class TBalancaVenda {
public:
    TBalancaVenda() = delete;

    // Applies model, handshake, parity, stop bits, data bits, baud and port; a data-bits or
    // baud text that is not a number raises EConvertError. The log is
    // Log/Balanca/Balanca_<ddmmyyyy>.log under the program folder (the folder made when missing).
    static void doConfiguraBalanca();
    // The settings as doConfiguraBalanca reads them.
    static platform::TConfigBalancaSerial LerConfiguracao();

    // A weight above 0 passes; otherwise the last reading selects the message raised.
    static void ZOReBALLePeso(double Peso);
    static QString MensagemLeitura(double aUltimaLeitura);

    // Reads the weight (kg) with the time-out (0: the driver's default), closing the port
    // afterwards when "DESATIVAR_PORTA" (section "BALANCA", default true). Raises the reading's
    // message when there is no weight.
    static double LePeso(int aTimeOutMs);

    static platform::TBalancaSerial& Balanca();
};

}  // namespace zunfo
