/*
 * Holds stateless conversions of text, colours, numbers and progress values, plus the copy of a
 * dataset into memory. The numeric ones work on decimal text and not on binary arithmetic, so
 * their results match what a user reads on the screen.
 */
#include "core/uDmHelpers.h"

#include "core/Exceptions.h"
#include "core/uClientDataSet.h"
#include "core/uDecimalText.h"

#include <cmath>

namespace zunfo {
namespace {

// FormatFloat("0.000") of a Brazilian station: rounded half away from zero on the 15-digit
// decimal text, decimal comma, no thousands separator, whatever the process locale.
QString FormataDecimal(double v, int casas) {
    // The point is only the thousands separator here, so removing it leaves the decimal comma
    // alone: 1.234,500 becomes 1234,500.
    return DecimalText::Grouped(v, casas, QLatin1Char(','), QLatin1Char('.')).remove(QLatin1Char('.'));
}

// Each digit shifts the value by 16, so "1F" gives 1 * 16 + 15 = 31. A single character is
// accepted as a pair, while an empty one raises.
int ParHexadecimal(const QString& cor, int posicao) {
    const QString par = cor.mid(posicao, 2);
    int v = 0;
    for (QChar c : par) {
        const int d = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (d < 0 || c.unicode() > 127) {
            v = -1;
            break;
        }
        v = v * 16 + d;
    }
    if (par.isEmpty() || v < 0)
        throw EConvertError(QStringLiteral("'$%1' não é um valor hexadecimal válido").arg(par));
    return v;
}

}  // namespace

QString TdmHelpers::LimparString(const QString& Valor) {
    static const QString remover = QStringLiteral("()_-./ \\*,#");
    QString r;
    r.reserve(Valor.size());
    for (QChar c : Valor)
        if (!remover.contains(c)) r.append(c);
    return r;
}

QString TdmHelpers::doRemoveAcentos(const QString& Texto) {
    // The two strings are parallel: a letter is replaced by the one at the same index, so
    // additions must go into both at the same place.
    static const QString com = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    static const QString sem = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");
    QString r = Texto;
    for (QChar& c : r) {
        const int i = com.indexOf(c);
        if (i >= 0) c = sem.at(i);
    }
    return r;
}

// For example, "105" becomes "AJE".
QString TdmHelpers::Numerosletras(const QString& texto) {
    static const QString letras = QStringLiteral("JABCDEFGHI");  // indexed by the digit
    QString r = texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) c = letras.at(c.unicode() - '0');
    return r;
}

QString TdmHelpers::LeCodigo(const QString& Texto) {
    const int p = Texto.indexOf(QLatin1Char('-'));
    return (p < 0 ? Texto : Texto.left(p)).trimmed();
}

// "FF8000" gives 255 + 128 * 256 + 0 = 33023. Characters after the sixth are ignored.
int TdmHelpers::HexToTColor(const QString& sColor) {
    return ParHexadecimal(sColor, 0) + ParHexadecimal(sColor, 2) * 256 + ParHexadecimal(sColor, 4) * 65536;
}

double TdmHelpers::Trunca(double Valor, int Decimais) {
    if (!std::isfinite(Valor)) return Valor;
    // The text is read back even without decimals: 57.99999999999999 reads "58", and 58 it is.
    const QString texto = DecimalText::Plain(Valor);
    const int p = texto.indexOf(QLatin1Char('.'));
    if (p < 0) return texto.toDouble();
    // With two places "1.999" keeps "1.99" and "-1.999" keeps "-1.99", so the cut goes towards
    // zero. Negative places count as 0.
    QString corte = texto.left(p + 1 + qMax(0, Decimais));
    if (corte.endsWith(QLatin1Char('.'))) corte.chop(1);
    return corte.toDouble();
}

bool TdmHelpers::IsDatasIguais(const QDateTime& aData1, const QDateTime& aData2) {
    return aData1.date() == aData2.date();
}

QString TdmHelpers::doRetornaPorcentagem(double ValorMaximo, double ValorAtual) {
    // A download whose size is not known yet has no percentage to show.
    if (ValorMaximo == 0) return QStringLiteral("0%");
    return FormataDecimal(ValorAtual * 100 / ValorMaximo, 0) + QLatin1Char('%');
}

QString TdmHelpers::doRetornaKiloBytes(double ValorAtual) {
    return FormataDecimal(ValorAtual / 1024 / 1024, 3) + QStringLiteral(" KBs");
}

void TdmHelpers::doCopyDataToClientDataSet(const TDataSet& ADSOrigem, std::unique_ptr<TClientDataSet>& aCDS) {
    // The copy is completed aside and moved in last, which is why a failure leaves aCDS untouched.
    // On success the previous table is destroyed, and pointers to it become invalid.
    auto copia = std::make_unique<TClientDataSet>();
    copia->CopyFrom(ADSOrigem);
    aCDS = std::move(copia);
}

}  // namespace zunfo
