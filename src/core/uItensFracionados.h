#pragma once
// Split products (a pizza of two to four flavours) are stored as several lines of one sale
// that share a split-group number (vendaitem.item_fracionado); each line's quantity is its
// fraction (0.5, 0.333, ...). These readers of the main data module (Tdm derives from this)
// number lines and groups, tell whether a group is complete and set a group's totals, for the
// logged company's sale. A database error shows "ERRO" with the message and the answer is 0,
// false or nothing (the lines then stay as they were).
//
// A new line takes its number under the sale's lock through TLancamentoVenda
// (core/uLancamentoVenda.h); the "last" numbers here are for showing and planning only.
#include <QString>

namespace zunfo {

class TdmItensFracionados {
public:
    // The sale's highest line number, 0 without lines.
    static int doCapturaUltimoItem(int AVenda);
    // The sale's highest split group, 0 without one.
    static int doCapturaUltimoFracionado(int AVenda);
    // Lines of the group, whatever their status.
    static int doCapturaQtdeItemFracao(int AVenda, int AFracionado);
    // True while the group's active fractions, summed and cut to one decimal, stay below 0.9:
    // 0.5 + 0.5 and 3 x 0.333 are complete, 0.5 + 0.333 is not.
    static bool doItemFaltaFracionado(int AVenda, int AFracionado);
    // The highest unit price among the group's active lines, 0 without one.
    static double doCapturaValorMaiorFracionada(int AVenda, int AFracionado);
    // Sets the total of every line of the group (any status) ...
    static void doAtualizaValorItensFracionado(int AVenda, int AFracionado, double AValorTotal);
    // ... or of every line but AItemExcecao.
    static void doAtualizaValorItensEspecificos(int AVenda, int AFracionado, int AItemExcecao, double AValorTotal);
    // The last of three fractions: AValorTotal - 2 x (AQtde x AValorTotal rounded to cents by
    // ABNT NBR 5891), so 10.00 in thirds of 0.333 is 3.33 + 3.33 + 3.34. Meant for three-way
    // splits only (30.00 with 0.5 gives 0).
    static double doCalculaUltimoValorFracao(double AValorTotal, double AQtde);
};

}  // namespace zunfo
