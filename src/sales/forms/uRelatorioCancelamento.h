#pragma once
// The cancellation ticket of a line, 80 mm wide: drawn for a printer of this station or to a
// PDF file. The program installs Imprime as the item actions' ticket printer.
#include "sales/uItensAcoes.h"

class QPagedPaintDevice;
class QPainter;

namespace zunfo::vendas {

class TRelatorioCancelamento {
public:
    // Prints on the named printer (queue or path); an unknown or empty printer raises.
    static void Imprime(const TTicketCancelamento& t, const QString& impressora);
    static void GravaPDF(const TTicketCancelamento& t, const QString& arquivo);
    // Draws the ticket on the device's page; the height it took, in device pixels.
    static int Desenha(const TTicketCancelamento& t, QPainter& p, int largura);
    static void Instala();
};

}  // namespace zunfo::vendas
