#pragma once
// The NFC-e documents the receipt tests print: one consumer invoice per case, filled as the
// issuing code fills the document model, with its QR text and consultation address.
#include "fiscal/nfe/pcnNFe.h"

#include "RelatorioTeste.h"  // also the readable failure messages of Qt strings

#include <QString>

namespace zunfo::test::recibos {

enum class TCaso {
    AutorizadaOnline,
    OfflineSemProtocolo,
    Homologacao,
    DescontoTaxaTroco,  // discount, delivery fee (freight) and cash change
    Cartao,
    TrintaItens,
};

const char* Nome(TCaso c);
// build/test-output/nfce-recibos, where the receipts are left.
QString Saida();
// Fills an empty document for the case.
void Preencher(TNFe& n, TCaso c);
// The access key's 44 digits of a case.
QString Chave(TCaso c);

}  // namespace zunfo::test::recibos
