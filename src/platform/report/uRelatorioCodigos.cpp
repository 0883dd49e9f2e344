/*
 * Turns the text of a barcode into a run of equal-width modules, true for dark, together with the
 * caption that goes with it. Each encoder checks its input first and raises ERelatorio on a bad
 * one, then uses digits or characters as indexes into constant pattern tables and appends the
 * patterns from left to right between the start and stop marks. The checks have to stay ahead of
 * the lookups, because no lookup tests its index. The calls share only constant tables, so none
 * depends on another. The light margin beside a code is not part of the modules.
 */
#include "platform/report/uRelatorioCodigos.h"

#include "platform/report/uRelatorio.h"

namespace zunfo::Relatorio::Codigos {

namespace {

void Acrescentar(std::vector<bool>& m, const char* bits) {
    for (const char* p = bits; *p; ++p) m.push_back(*p == '1');
}

// Widths of bar, space, bar... alternately.
void Larguras(std::vector<bool>& m, const char* larguras) {
    // A pattern always starts with a bar: "212222" appends 11 0 11 00 11 00. Six widths end in a
    // space, so the next symbol can start with its own bar.
    bool barra = true;
    for (const char* p = larguras; *p; ++p, barra = !barra)
        for (int i = 0; i < *p - '0'; ++i) m.push_back(barra);
}

// Compares with ASCII 0 to 9 because the encoders subtract '0' to index their tables; digits of
// other scripts would land outside them. Empty text is refused too.
bool SoDigitos(const QString& t) {
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Indexed by symbol value: 0 to 102 for data and check symbols, 103 to 105 for the starts, 106 for
// the stop, whose seventh width closes the code with a bar.
const char* const kCode128[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

}  // namespace

TBarras Ean13(const QString& texto) {
    const QString t = texto.trimmed();
    if (!SoDigitos(t) || (t.size() != 12 && t.size() != 13))
        throw ERelatorio(QStringLiteral("Código EAN-13 inválido \"%1\": são 12 ou 13 dígitos").arg(t));
    int soma = 0;
    // Weights alternate 1 and 3 from the left: 123456789012 sums 26 + 22 * 3 = 92, so the check
    // digit is 8. The outer % 10 in the next statement turns a 10 into 0 when the sum is already a
    // multiple of ten.
    for (int i = 0; i < 12; ++i) soma += (t.at(i).unicode() - '0') * (i % 2 ? 3 : 1);
    const QChar dv = QChar(u'0' + (10 - soma % 10) % 10);
    if (t.size() == 13 && t.at(12) != dv)
        throw ERelatorio(QStringLiteral("Código EAN-13 inválido \"%1\": o dígito verificador deveria ser %2").arg(t, dv));
    const QString c = t.left(12) + dv;
    static const char* const L[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                      "0110001", "0101111", "0111011", "0110111", "0001011"};
    static const char* const G[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                      "0111001", "0000101", "0010001", "0001001", "0010111"};
    static const char* const R[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                      "1001110", "1010000", "1000100", "1001000", "1110100"};
    static const char* const paridade[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                             "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    TBarras b;
    const int primeiro = c.at(0).unicode() - '0';
    Acrescentar(b.modulos, "101");
    // The first digit has no bars of its own; it is carried by the choice of L or G for the next
    // six. In 1234567890128 the leading 1 picks LLGLGG, so 2, 3 and 5 use L while 4, 6 and 7 use
    // G.
    for (int i = 1; i <= 6; ++i) {
        const int d = c.at(i).unicode() - '0';
        Acrescentar(b.modulos, paridade[primeiro][i - 1] == 'L' ? L[d] : G[d]);
    }
    Acrescentar(b.modulos, "01010");
    for (int i = 7; i <= 12; ++i) Acrescentar(b.modulos, R[c.at(i).unicode() - '0']);
    Acrescentar(b.modulos, "101");
    b.legenda = c;
    return b;
}

TBarras Code128(const QString& texto) {
    if (texto.isEmpty()) throw ERelatorio(QStringLiteral("Código 128 sem texto"));
    std::vector<int> valores;
    // Two digits per symbol need an even count, so "123" goes through set B. The text is not
    // trimmed here: a space is data and also forces set B.
    if (SoDigitos(texto) && texto.size() % 2 == 0) {
        valores.push_back(105);
        for (qsizetype i = 0; i < texto.size(); i += 2) valores.push_back(texto.mid(i, 2).toInt());
    } else {
        valores.push_back(104);
        for (const QChar ch : texto) {
            const char16_t u = ch.unicode();
            if (u < 32 || u > 127)
                throw ERelatorio(QStringLiteral("Código 128 não representa o caractere \"%1\" de \"%2\"").arg(ch).arg(texto));
            valores.push_back(u - 32);
        }
    }
    // The start value counts once and each later value by its position: "1234" gives 105 + 12 * 1
    // + 34 * 2 = 185, and 185 % 103 = 82 is the check symbol. It must be added before the stop,
    // which stays out of the sum.
    int soma = valores[0];
    for (size_t i = 1; i < valores.size(); ++i) soma += valores[i] * int(i);
    valores.push_back(soma % 103);
    valores.push_back(106);
    TBarras b;
    for (int v : valores) Larguras(b.modulos, kCode128[v]);
    b.legenda = texto;
    return b;
}

TBarras Itf(const QString& texto) {
    QString t = texto.trimmed();
    if (!SoDigitos(t)) throw ERelatorio(QStringLiteral("Código ITF inválido \"%1\": só dígitos").arg(t));
    // Digits are encoded in pairs, so "123" becomes "0123"; the caption shows the added zero as
    // well.
    if (t.size() % 2) t.prepend(u'0');
    static const char* const padrao[10] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw",
                                           "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
    TBarras b;
    Acrescentar(b.modulos, "1010");
    for (qsizetype i = 0; i < t.size(); i += 2) {
        const char* barras = padrao[t.at(i).unicode() - '0'];
        const char* espacos = padrao[t.at(i + 1).unicode() - '0'];
        // The first digit of a pair sets the bars and the second the spaces between them. For
        // "01", nnwwn and wnnnw interleave into widths 1 3 1 1 3 1 3 1 1 3, 18 modules as for any
        // pair.
        for (int k = 0; k < 5; ++k) {
            b.modulos.insert(b.modulos.end(), barras[k] == 'w' ? 3 : 1, true);
            b.modulos.insert(b.modulos.end(), espacos[k] == 'w' ? 3 : 1, false);
        }
    }
    Acrescentar(b.modulos, "11101");
    b.legenda = t;
    return b;
}

}  // namespace zunfo::Relatorio::Codigos
