#pragma once
// Helpers of the printing tests: a driver on an in-memory port, and bytes written as hex.
#include "printing/uZOReDevice.h"
#include "printing/uZORePosPrinter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

// Readable QString values in gtest messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "{";
    for (const QString& s : l) *os << "\n  \"" << s.toStdString() << "\"";
    *os << " }";
}
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << b.toHex(' ').toUpper().toStdString(); }
QT_END_NAMESPACE

namespace zunfo::test {

// "1B 40 'abc' 0A" -> bytes; quoted parts are taken as ASCII text.
QByteArray Hex(const char* texto);

// Bytes as "1B 40 61 62" for failure messages.
std::string HexDe(const QByteArray& bytes);

// A template print's PDF kept as <build>/test-output/printing/modelos/<nome>.pdf, and its text
// (pdftotext -layout) with the white space simplified.
QString TextoPdf(const QByteArray& pdf, const QString& nome);

// A driver of one model on an in-memory port, active.
struct Impressora {
    TZORePosPrinter p;
    TZOReDeviceMemoria* porta = nullptr;

    explicit Impressora(TZORePosPrinterModelo modelo, const QString& textoPorta = QStringLiteral("MEM"),
                        bool ativar = true);
    // Only the tag translation, as the pipeline's last step does it.
    QByteArray Traduzir(const QByteArray& job) { return p.TagProcessor().DecodificarTagsFormatacao(job); }
};

}  // namespace zunfo::test
