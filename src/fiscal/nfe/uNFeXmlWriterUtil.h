#pragma once
// Small helpers shared by the units of the NF-e XML writer.
#include "fiscal/base/uZOReCampos.h"

#include <QDateTime>
#include <QString>

namespace zunfo::NFeEscrita {

inline QString U(const char* s) { return QString::fromUtf8(s); }

// Blank after trimming.
inline bool Vazio(const QString& s) { return ZOReCampos::Trim(s).isEmpty(); }

// Not given: null, invalid, or the zero date the base reader gives for an absent date.
inline bool DataVazia(const QDateTime& d) { return !d.isValid() || d.date() <= ZOReCampos::DataZero(); }

// "ISENTO" as written, any other registration reduced to its digits.
inline QString IEComoEscrita(const QString& IE) {
    const QString t = ZOReCampos::Trim(IE);
    return t.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0 ? t : ZOReCampos::SomenteDigitos(t);
}

inline bool Isento(const QString& IE) {
    return ZOReCampos::Trim(IE).compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0;
}

inline const QString& Invalido() {
    static const QString s = QStringLiteral("Conteúdo inválido");
    return s;
}
inline const QString& NenhumValor() {
    static const QString s = QStringLiteral("Nenhum valor informado");
    return s;
}
inline const QString& MaiorQueMaximo() {
    static const QString s = QStringLiteral("Tamanho maior que o máximo permitido");
    return s;
}

}  // namespace zunfo::NFeEscrita
