#pragma once
// What the touch counter's keys do to a quantity or a price, without widgets: the tile touched
// again, "+" and "-", and the numeric keypad's digits and "," on a box's text and caret.
#include <QString>

namespace zunfo {

class TTeclasTouch {
public:
    TTeclasTouch() = delete;

    // The same tile touched again: the quantity rounded to a whole number (a half to the even
    // neighbour) plus one.
    static double Repete(double aQuantidade);
    // "+": the whole part plus one; "-": the whole part minus one, never below 1.
    static double Mais(double aQuantidade);
    static double Menos(double aQuantidade);

    struct TTexto {
        QString Texto;
        int Cursor = 0;
    };
    // A digit at the caret, or over everything from the selection's start to the end; the
    // value is then shown again with its decimals and the caret moves one place right.
    static TTexto Digito(const QString& aTexto, int aCursor, int aInicioSelecao, QChar aDigito, int aCasas);
    // ",": the caret moves one place right unless it already stands after the decimal comma.
    static TTexto Virgula(const QString& aTexto, int aCursor);
    // "1,500" as a number; 0 when empty or not a number.
    static double Valor(const QString& aTexto);
    static QString Texto(double aValor, int aCasas);
};

}  // namespace zunfo
