#pragma once
// A supplier's NF-e checked before anything of it is read into the database: the file must be
// the authorised NF-e (model 55) of the logged company, signed by its issuer, with a sound
// access key. What makes the document worthless refuses it; what only the user can judge (no
// authorisation protocol in the file, a homologation document, a signer's chain this station
// cannot confirm) is asked. No widgets, no database.
#include <QString>
#include <QStringList>

#include <optional>

namespace zunfo {
class TNFe;
}

namespace zunfo::registry {

// The outcome of the checks on one file.
struct TConferenciaNFe {
    QString Recusa;       // why the file is refused; empty when it is not
    QStringList Duvidas;  // what the user must agree to before it is imported
};

// The file as a whole, before the reader sees it: a sending batch (enviNFe, also inside a SOAP
// envelope) is refused, and so is a field the import reads as a number or a date whose text is
// none (the reader would take it as 0 or fail without naming it). The text names the field.
// Empty when the file may be read.
QString ConfereEstruturaNFe(const QString& xml);

// The document read from the file: model, recipient (the company's CNPJ, any mask), access key,
// issuer's signature (digest of the referenced infNFe and the RSA signature with the
// certificate in KeyInfo, whose CNPJ must be the issuer's) and authorisation protocol.
// `pastaCA` holds the trusted roots the signer's chain is confirmed with.
TConferenciaNFe ConfereNFeFornecedor(const QString& xml, const TNFe& nfe, const QString& cnpjEmpresa,
                                     const QString& pastaCA);

// The question that lists the doubts.
QString TextoDuvidas(const QStringList& duvidas);

}  // namespace zunfo::registry
