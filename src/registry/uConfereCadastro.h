#pragma once
// The checks every registration makes before a row is written, so the user reads which field
// is wrong in Portuguese instead of the database's own refusal: CPF and CNPJ by their check
// digits, texts no longer than their columns and numbers inside them (the columns' sizes read
// from the database, once per table).
#include "core/uMainDatabase.h"
#include "registry/uCadastroUsuarios.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <initializer_list>
#include <optional>

namespace zunfo::registry {

// A document as typed (punctuation ignored): 11 digits a CPF, 14 characters a CNPJ, each only
// when its check digits agree; anything else is Invalido.
enum class TDocumento { Vazio, CPF, CNPJ, Invalido };
TDocumento TipoDocumento(const QString& documento);
// "O CPF/CNPJ informado (x) não é válido: confira os dígitos." (the name as the field's)
QString TextoDocumentoInvalido(const QString& nome, const QString& documento);

// A column and the name the user knows it by.
struct TRotuloCampo {
    const char* Coluna;
    const char* Rotulo;
};

// The first value of `valores` that its column of `tabela` cannot keep: a text longer than the
// column ("O campo NOME tem 81 caracteres; o limite é 80."), a number past its precision or a
// whole number past its type ("O campo LIMITE DE CRÉDITO (1e+20) passa do maior valor
// aceito, 99.999.999.999.999,9999."). Columns without a label are not looked at.
std::optional<TRecusa> CampoForaDaColuna(const QString& tabela, const QVariantMap& valores,
                                         std::initializer_list<TRotuloCampo> rotulos, QSqlDatabase db = MainDatabase());

}  // namespace zunfo::registry
