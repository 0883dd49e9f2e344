#include "PrintingSupport.h"

namespace zunfo::test {

QByteArray Hex(const char* texto) {
    QByteArray r;
    const QByteArray s(texto);
    for (qsizetype i = 0; i < s.size();) {
        const char c = s[i];
        if (c == ' ') { ++i; continue; }
        if (c == '\'') {
            const qsizetype fim = s.indexOf('\'', i + 1);
            r += s.mid(i + 1, fim - i - 1);
            i = fim + 1;
            continue;
        }
        r += char(s.mid(i, 2).toInt(nullptr, 16));
        i += 2;
    }
    return r;
}

std::string HexDe(const QByteArray& bytes) {
    return bytes.toHex(' ').toUpper().toStdString();
}

Impressora::Impressora(TZORePosPrinterModelo modelo, const QString& textoPorta, bool ativar) {
    auto d = std::make_unique<TZOReDeviceMemoria>();
    porta = d.get();
    p.SetDevice(std::move(d));
    p.SetPorta(textoPorta);
    p.SetModelo(modelo);
    if (ativar) p.Ativar();
}

}  // namespace zunfo::test
