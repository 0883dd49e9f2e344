#pragma once
// The document validator of the component pack: CNPJ, CPF, state registration (per state,
// from the check-digit rules each state publishes through SINTEGRA), GTIN and GTIN prefix.
// Each check answers with the empty text when the document is valid, else with the reason.
#include <QString>

namespace zunfo {

enum class TZOReValTipoDocto { docCNPJ, docCPF, docInscEst, docGTIN, docPrefixoGTIN };
using enum TZOReValTipoDocto;

// Punctuation (. - / blank) is ignored. `Complemento` is the state abbreviation for a state
// registration and is not used by the other kinds.
QString ValidarDocumento(TZOReValTipoDocto TipoDocto, const QString& Documento, const QString& Complemento = QString());

// The state registration alone: "ISENTO" (any case) is accepted for every state; otherwise
// the number must follow its state's length, prefix and check-digit rules. An unknown state
// abbreviation is an error.
QString ValidarInscricaoEstadual(const QString& IE, const QString& UF);

}  // namespace zunfo
