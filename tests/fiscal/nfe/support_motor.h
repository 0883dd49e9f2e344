#pragma once
// An NF-e engine set up as a restaurant's installation runs it: the test PKI's certificate of
// the issuer's company, the schemas the program ships, files in a temporary folder, a fixed
// UTC offset, and a CSC for the NFC-e QR code.
#include "support_escrita.h"
#include "support_eventos.h"

#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QTemporaryDir>

namespace zunfo::testes {

inline const char* kCSCTeste = "0123456789ABCDEF0123456789ABCDEF";

struct TMotorNFe {
    QTemporaryDir pasta;
    TZOReNFe nfe;
    explicit TMotorNFe(TpcnModeloDF modelo = moNFCe);
    TConfiguracoesNFe& Conf() { return nfe.Configuracoes(); }
    // A new entry holding the model's starting document with `itens` items in all.
    NotaFiscal& NovaNota(int itens = 1);
};

}  // namespace zunfo::testes
