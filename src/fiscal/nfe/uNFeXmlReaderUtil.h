#pragma once
// The typed lookups every unit of the NF-e XML reader reads with. A child is found by its
// local name among the direct children, whatever its namespace; an absent element reads as the
// empty value of its kind.
#include "core/uCurrency.h"
#include "fiscal/base/uZOReXmlDocument.h"

#include <QDateTime>
#include <QString>
#include <QTime>

namespace zunfo::NFeLeitura {

using No = const TZOReXmlNode*;

// Names compared on libxml2's own bytes: a 990-item document makes millions of lookups.
No Filho(No pai, const char* nome);
// Also a name that still carries its prefix ("nfe:pag").
No FilhoNs(No pai, const char* nome);
TZOReXmlNodeArray Filhos(No pai, const char* nome);
TZOReXmlNodeArray FilhosNs(No pai, const char* nome);

// The trimmed text of the node itself.
QString Texto(No no);
// The trimmed text of the child (Str and Esp).
inline QString Str(No pai, const char* tag) { return Texto(Filho(pai, tag)); }
inline QString StrNs(No pai, const char* tag) { return Texto(FilhoNs(pai, tag)); }
// Only the digits of the text (Int): "01" is 1, none is 0.
int Inteiro(No no);
inline int Int(No pai, const char* tag) { return Inteiro(Filho(pai, tag)); }
inline int IntNs(No pai, const char* tag) { return Inteiro(FilhoNs(pai, tag)); }
// A decimal number with "." or "," (the last separator counts), every written place kept.
double Decimal(No no);
inline double Dec(No pai, const char* tag) { return Decimal(Filho(pai, tag)); }
inline double DecNs(No pai, const char* tag) { return Decimal(FilhoNs(pai, tag)); }
// Held to four places.
inline Currency Cur(No pai, const char* tag) { return Currency::FromDouble(Dec(pai, tag)); }
// A date or date and time as written, offset, "Z" and fractions dropped; empty or a year
// "0000" is no date (null); anything else that is not a date raises EConvertError.
QDateTime DataTexto(const QString& texto);
inline QDateTime Data(No pai, const char* tag) { return DataTexto(Str(pai, tag)); }
// "hh:mm:ss" by position (older layouts).
QDateTime Hora(No pai, const char* tag);
// The attribute as written (not trimmed); empty when absent.
QString Atributo(No no, const char* nome);
// The child "CNPJ", or "CPF" when that is blank or absent.
QString CNPJCPF(No pai);

// A code of a lookup table: a code in no row gives the first row's value, never an error.
template <class E>
E Codigo(No pai, const char* tag, E (*conversor)(bool&, const QString&)) {
    bool ok = false;
    return conversor(ok, Str(pai, tag));
}
template <class E>
E CodigoTexto(const QString& codigo, E (*conversor)(bool&, const QString&)) {
    bool ok = false;
    return conversor(ok, codigo);
}
// A code of a stored array: a non-empty code outside it raises EZOReException.
template <class E>
E Estrito(No pai, const char* tag, E (*conversor)(const QString&)) {
    return conversor(Str(pai, tag));
}

}  // namespace zunfo::NFeLeitura
