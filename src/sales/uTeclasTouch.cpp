/*
 * Works out the new quantity, text and caret for a touch key from the values passed in, keeping no
 * state. Digito edits the text, reads it with Valor and writes it again with Texto, so the box
 * stays in the comma format with a fixed number of decimals.
 */
#include "sales/uTeclasTouch.h"

#include <algorithm>
#include <cmath>

namespace zunfo {

double TTeclasTouch::Repete(double aQuantidade) { return std::nearbyint(aQuantidade) + 1; }

double TTeclasTouch::Mais(double aQuantidade) { return std::trunc(aQuantidade) + 1; }

// 3.5 gives 2, while 1 and 0.5 both give 1.
double TTeclasTouch::Menos(double aQuantidade) { return std::max(1.0, std::trunc(aQuantidade) - 1); }

double TTeclasTouch::Valor(const QString& aTexto) {
    QString s = aTexto.trimmed();
    // Dots are dropped as thousands separators before the comma becomes the decimal point:
    // "1.234,50" reads as 1234.5.
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : 0;
}

QString TTeclasTouch::Texto(double aValor, int aCasas) {
    return QString::number(aValor, 'f', aCasas).replace(QLatin1Char('.'), QLatin1Char(','));
}

TTeclasTouch::TTexto TTeclasTouch::Digito(const QString& aTexto, int aCursor, int aInicioSelecao, QChar aDigito,
                                          int aCasas) {
    QString t = aTexto;
    int c = std::clamp(aCursor, 0, int(t.size()));
    // A negative start means no selection. With 3 decimals, "1,000" and the caret at 1, digit 2
    // gives "12,000" with the caret at 2.
    if (aInicioSelecao >= 0) {
        c = std::clamp(aInicioSelecao, 0, int(t.size()));
        t = t.left(c) + aDigito;
    } else {
        t.insert(c, aDigito);
    }
    TTexto r;
    r.Texto = Texto(Valor(t), aCasas);
    r.Cursor = std::min(c + 1, int(r.Texto.size()));
    return r;
}

TTeclasTouch::TTexto TTeclasTouch::Virgula(const QString& aTexto, int aCursor) {
    const int virgula = int(aTexto.indexOf(QLatin1Char(',')));
    TTexto r{aTexto, std::clamp(aCursor, 0, int(aTexto.size()))};
    if (virgula >= 0 && r.Cursor > virgula) return r;
    r.Cursor = std::min(r.Cursor + 1, int(aTexto.size()));
    return r;
}

}  // namespace zunfo
