#pragma once
// The signature of an NF-e that comes from outside (a supplier's invoice, a processed
// document read back), checked as its issuer's.
#include <QString>

namespace zunfo {

class TDFeSSL;

// True when the document's signature holds and was made by its issuer: the signing
// certificate carries the CNPJ (same company root) or CPF of emit in the signed infNFe, and
// its chain holds against the facade's CA folder. Otherwise false with the reason in MsgErro.
// The facade's own expected-signer setting is left as it was.
bool VerificarAssinaturaDoEmitente(TDFeSSL& ssl, const QString& ConteudoXML, QString& MsgErro);

}  // namespace zunfo
