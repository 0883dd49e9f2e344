#pragma once
// What the receipt tests in print tags share: keeping a receipt's text and bytes, reading the
// golden text, and the lines a tag text and the printer's bytes come to.
#include "EscPosDecoder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zunfo {
class TZORePosPrinter;
namespace test {
class ImpressoraTcpFalsa;
}
}  // namespace zunfo

namespace zunfo::test::recibos {

// The bytes the printer received since `lidos`: the driver is closed first and the printer has
// read every connection to its end (`encerradas` counts them), so a busy machine cannot move
// the tail of one print into the next. `lidos` moves past them.
QByteArray NovosBytes(TZORePosPrinter& pos, ImpressoraTcpFalsa& impressora, qsizetype& lidos, int& encerradas);

// Writes `bytes` to <pasta>/<nome>; fails the test when the file cannot be written.
void Gravar(const QString& pasta, const QString& nome, const QByteArray& bytes);
// The golden text golden/<nome> (a path under the golden folder); fails the test when missing.
QString Golden(const QString& nome);
// The lines of a tag text as a printer shows them: tags, codes and regions dropped, blank
// lines left out.
QStringList LinhasDoTexto(const QStringList& tags);
// The decoded lines that hold text, rulers left out.
QStringList LinhasImpressas(const escpos::Leitura& l);

}  // namespace zunfo::test::recibos
