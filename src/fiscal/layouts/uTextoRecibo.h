#pragma once
// Text routines the receipt layouts compose their lines with: wrapping to a column count,
// spreading "|"-separated parts over the columns, and the printed forms of documents, postal
// codes, phones and state registrations.
#include <QString>
#include <QStringList>

namespace zunfo::TextoRecibo {

// Lines of at most `colunas` characters, broken at blanks (a longer word is cut) and at the
// line breaks already in the text. A blank text gives one line of itself.
QStringList Quebrar(const QString& texto, int colunas);
// The same joined with "\n".
QString QuebrarTexto(const QString& texto, int colunas);
// The text cut to `colunas`; its "|"-separated parts, trimmed, laid over the whole width with
// the blanks shared evenly between them and the leftovers given to the rightmost gaps. A text
// without "|" is padded on the right. With `aparaPartes` off only the ends of the whole
// text are trimmed, so blanks a part was padded with stay in it.
QString Espacejar(const QString& texto, int colunas, QChar separador = QLatin1Char('|'), bool aparaPartes = true);
// `texto` centred in `colunas`, filled with `preenche` on both sides.
QString Centralizar(const QString& texto, int colunas, QChar preenche);

// "99.999.999/9999-99" (14 digits) or "999.999.999-99" (11), else the text as it is.
QString FormatarCNPJouCPF(const QString& doc);
// "99999-999" for 8 digits; empty for 0.
QString FormatarCEP(int cep);
// "(99)9999-9999" or "(99)99999-9999", else the text as it is.
QString FormatarFone(const QString& fone);
// The state registration with its state's punctuation where known ("ISENTO" stays).
QString FormatarIE(const QString& ie, const QString& uf);

}  // namespace zunfo::TextoRecibo
