// The command bytes of every printer family: one table of (model, job text, expected bytes).
// Settings blocks ("<qrcode_error>2</qrcode_error>") print nothing, so a row can set up the
// driver inside its own job text.
#include "PrintingSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace zunfo::test {
namespace {

using M = TZORePosPrinterModelo;
using P = TZORePosPaginaCodigo;

// One row of the table, run as a test of its own. Setup comes either from settings tags inside the
// job text or from a function called before it, and both end in a single byte-for-byte comparison.
struct Caso {
    M modelo;
    // Tags take effect from left to right, so a setting must stand before the tag it is meant to
    // change. In the Epson row that turns the logo off, prints it and turns it on again, the
    // expected output is empty because the switch back comes too late for that logo.
    const char* entrada;
    // Pairs of hex digits are bytes and quoted runs are literal text, so "1B 34 'x' 1B 35" is five
    // bytes. An empty string expects no output at all, which is how tags that a model ignores are
    // pinned down.
    const char* esperado;  // Hex() notation
    // Left empty by the rows that give only three values. Used for settings made on the printer
    // object, such as the code page, the line spacing or the drawer times.
    std::function<void(TZORePosPrinter&)> preparar = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Caso.
// Without it a failing row would be shown as a dump of the struct's bytes instead of its model and
// job text.
void PrintTo(const Caso& c, std::ostream* os) { *os << NomeModelo(c.modelo).toStdString() << " " << c.entrada; }

// Builds the setup step for rows that differ only in code page, so that each of them stays on one
// line of the table.
auto Pagina(P p) {
    // The page is captured by value because the function is stored in the table and runs long
    // after this call has returned.
    return [p](TZORePosPrinter& i) { i.SetPaginaDeCodigo(p); };
}

// Many expected values can be worked out by hand. On Epson <n> adds 08, <c> 01, <e> 20, <a> 10 and
// <s> 80, so <e><a><s> sends 20, 30, B0. The QR store command counts its data plus 3, so AB gives
// 05 00. <code128c> pads 12345 to 012345 and sends the pairs as 01 17 2D, with length 5 because
// the two prefix bytes count. Rows carry no name: a test is numbered by its position here, so a
// row inserted in the middle renumbers the ones after it.
const Caso kCasos[] = {
    // Epson: fonts re-send the whole combination with ESC ! n.
    {M::ppEscPosEpson, "<n>", "1B 21 08"},
    {M::ppEscPosEpson, "<c><n></c>", "1B 21 01 1B 21 09 1B 21 08"},
    {M::ppEscPosEpson, "<e><a><s>", "1B 21 20 1B 21 30 1B 21 B0"},
    {M::ppEscPosEpson, "<in><n></in>", "1D 42 01 1B 21 08 1D 42 01 1D 42 00"},
    {M::ppEscPosEpson, "</fb></fa></fn>", "1B 4D 01 1B 4D 00 1B 21 00"},
    {M::ppEscPosEpson, "<i>x</i><msi>9</msi>", "'x9'"},
    {M::ppEscPosEpson, "</ae></ce></ad>", "1B 61 00 1B 61 01 1B 61 02"},
    {M::ppEscPosEpson, "</corte_total></corte_parcial>", "1D 56 00 1D 56 01"},
    {M::ppEscPosEpson, "</abre_gaveta><abre_gaveta>2</abre_gaveta>", "1B 70 00 32 C8 1B 70 01 32 C8"},
    {M::ppEscPosEpson, "</beep>", "1B 28 41 05 00 61 64 01 32 32"},
    {M::ppEscPosEpson, "</zera>", "1B 40 1B 32 1B 74 02"},
    {M::ppEscPosEpson, "</zera>", "1B 40 1B 33 1E 1B 74 00",
     [](TZORePosPrinter& i) {
         // Changes the end of the reset sequence: 1B 74 00 here, where the row above, with no page
         // set, expects 1B 74 02.
         i.SetPaginaDeCodigo(P::pc437);
         // A spacing of 30 is 1E in hex. It replaces the 1B 32 of the other reset rows with 1B 33
         // 1E.
         i.SetEspacoEntreLinhas(30);
     }},
    {M::ppEscPosEpson, "</zera>", "1B 40 1B 32 1B 74 12", Pagina(P::pc852)},
    {M::ppEscPosEpson, "</zera>", "1B 40 1B 32 1B 74 03", Pagina(P::pc860)},
    {M::ppEscPosEpson, "</zera>", "1B 40 1B 32 1B 74 10", Pagina(P::pc1252)},
    {M::ppEscPosEpson, "</zera>", "1B 40 1B 32", Pagina(P::pcUTF8)},
    {M::ppEscPosEpson, "</zera>", "1B 40 1B 32", Pagina(P::pcNone)},
    {M::ppEscPosEpson, "</reset>", "1B 40"},
    {M::ppEscPosEpson, "<mp></mp_imprimir></mp>", "1B 4C 1B 0C 1B 0C 1B 53"},
    {M::ppEscPosEpson,
     "<mp_direcao>1</mp_direcao><mp_esquerda>10</mp_esquerda><mp_topo>20</mp_topo><mp_largura>300</mp_largura>"
     "<mp_altura>400</mp_altura><mp_espaco>24</mp_espaco></mp_configurar>",
     "1B 54 03 1B 33 18 1B 57 0A 00 14 00 2C 01 90 01"},
    {M::ppEscPosEpson, "<mp_direcao>2</mp_direcao></mp_configurar>", "1B 54 02 1B 32 1B 57 00 00 00 00 00 00 00 00"},
    {M::ppEscPosEpson, "<mp_direcao>3</mp_direcao><mp_direcao>x</mp_direcao></mp_configurar>",
     "1B 54 00 1B 32 1B 57 00 00 00 00 00 00 00 00"},
    {M::ppEscPosEpson, "<mp_pos>5,258</mp_pos><mp_pos>7</mp_pos>", "1B 24 05 00 1D 24 02 01 1B 24 07 00 1D 24 00 00"},
    {M::ppEscPosEpson, "<qrcode>AB</qrcode>",
     "1D 28 6B 04 00 31 41 32 00  1D 28 6B 03 00 31 43 04  1D 28 6B 03 00 31 45 30  1D 28 6B 05 00 31 50 30 'AB'"
     "1D 28 6B 03 00 31 51 30"},
    {M::ppEscPosEpson,
     "<qrcode_tipo>1</qrcode_tipo><qrcode_largura>99</qrcode_largura><qrcode_error>2</qrcode_error><qrcode>A</qrcode>",
     "1D 28 6B 04 00 31 41 31 00  1D 28 6B 03 00 31 43 10  1D 28 6B 03 00 31 45 32  1D 28 6B 04 00 31 50 30 'A'"
     "1D 28 6B 03 00 31 51 30"},
    {M::ppEscPosEpson, "<code128c>12345</code128c>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 05 7B 43 01 17 2D"},
    {M::ppEscPosEpson,
     "<barra_mostrar>1</barra_mostrar><barra_altura>80</barra_altura><barra_largura>9</barra_largura><ean8>1234567</ean8>",
     "1D 77 04 1D 68 50 1D 48 02 1D 6B 44 07 '1234567'"},
    {M::ppEscPosEpson, "<code128>ABC</code128>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 05 '{BABC'"},
    {M::ppEscPosEpson, "<code128a>x</code128a>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 03 '{Ax'"},
    {M::ppEscPosEpson, "<code128b>{CAB</code128b>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 04 '{CAB'"},
    {M::ppEscPosEpson, "<upca>1</upca>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 41 0B '00000000001'"},
    {M::ppEscPosEpson, "<upce>12a3</upce>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 42 03 '123'"},
    {M::ppEscPosEpson, "<ean13>789-1234</ean13>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 43 0C '000007891234'"},
    {M::ppEscPosEpson, "<code39>ab-C1*</code39>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 45 04 '-C1*'"},
    {M::ppEscPosEpson, "<inter>123</inter>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 46 04 '0123'"},
    {M::ppEscPosEpson, "<codabar>A1:x</codabar>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 47 03 'A1:'"},
    {M::ppEscPosEpson, "<code93>ab</code93>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 48 02 'ab'"},
    {M::ppEscPosEpson, "<std>1a2</std><code11>5</code11>", "'125'"},
    {M::ppEscPosEpson, "</logo>", "1D 28 4C 06 00 30 45 20 20 01 01"},
    {M::ppEscPosEpson,
     "<logo_kc1>49</logo_kc1><logo_kc2>0</logo_kc2><logo_fatorx>2</logo_fatorx><logo_fatory>3</logo_fatory></logo>",
     "1C 70 01 03"},
    {M::ppEscPosEpson, "<logo_imprimir>0</logo_imprimir></logo><logo_imprimir>1</logo_imprimir>", ""},

    // Epson ESC/P2: table fonts only; unsupported blocks print their content.
    {M::ppEscEpsonP2, "<n></n><e></e><s></s><i></i><c></c>", "1B 47 1B 48 1B 57 31 1B 57 30 1B 2D 01 1B 2D 00 1B 34 1B 35 0F 12"},
    {M::ppEscEpsonP2, "</fb></fa></fn><a>", "0F 12 0F"},
    {M::ppEscEpsonP2, "</zera>", "1B 40 0F 1B 32"},
    {M::ppEscEpsonP2, "</corte_total></corte_parcial></corte></abre_gaveta></beep><in></in><mp></logo>", ""},
    {M::ppEscEpsonP2, "<ce>AB</ce><qrcode>Q</qrcode><ean13>1</ean13><abre_gaveta>2</abre_gaveta>", "'ABQ12'"},

    // Bematech
    {M::ppEscBematech, "<n></n><e></e><a></a><s></s><i></i><c></c>",
     "1B 45 1B 46 1B 57 01 1B 57 00 1B 64 01 1B 64 00 1B 2D 01 1B 2D 00 1B 34 1B 35 1B 0F 1B 48"},
    {M::ppEscBematech, "<in></in>", ""},
    {M::ppEscBematech, "</fn></fa></fb>", "1B 21 00 1B 48 1B 35 1B 48 1B 0F"},
    {M::ppEscBematech, "</ae></ce></ad>", "1B 61 00 1B 61 01 1B 61 02"},
    {M::ppEscBematech, "</corte_total></corte_parcial></beep>", "1B 77 1B 6D 1B 28 41 04 00 01 02 01 00"},
    {M::ppEscBematech, "</abre_gaveta><abre_gaveta>2</abre_gaveta>", "1B 76 C8 1B 80 C8"},
    {M::ppEscBematech, "</abre_gaveta>", "1B 76 FA", [](TZORePosPrinter& i) { i.ConfigGaveta().TempoON = 250; }},
    {M::ppEscBematech, "<qrcode_error>2</qrcode_error><qrcode>AB</qrcode>", "1D 6B 51 02 08 00 01 02 00 'AB'"},
    {M::ppEscBematech, "<code128>ABC</code128>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 03 'ABC'"},
    {M::ppEscBematech, "<code128b>{BXY</code128b>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 02 'XY'"},
    {M::ppEscBematech, "<ean13>789</ean13>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 43 0C '000000000789'"},
    {M::ppEscBematech, "<code128c>12</code128c><msi>5</msi><mp>", "'125'"},
    {M::ppEscBematech, "</zera>", "1B 40 1D F9 20 00 1B 32 1B 74 02"},
    {M::ppEscBematech, "</zera>", "1B 40 1D F9 20 00 1B 32 1B 74 03", Pagina(P::pc437)},
    {M::ppEscBematech, "</zera>", "1B 40 1D F9 20 00 1B 32 1B 74 04", Pagina(P::pc860)},
    {M::ppEscBematech, "</zera>", "1B 40 1D F9 20 00 1B 32 1B 74 08", Pagina(P::pcUTF8)},
    {M::ppEscBematech, "</zera>", "1B 40 1D F9 20 00 1B 32", Pagina(P::pc1252)},
    {M::ppEscBematech, "</logo>", "1C 70 01 00"},
    {M::ppEscBematech, "<logo_kc1>48</logo_kc1><logo_kc2>50</logo_kc2></logo>", "1C 70 02 00"},
    {M::ppEscBematech, "<logo_kc1>51</logo_kc1><logo_kc2>0</logo_kc2></logo>", "1C 70 03 00"},

    // Elgin: Bematech with its own drawer and QR code.
    {M::ppEscVox, "</abre_gaveta><abre_gaveta>2</abre_gaveta>", "1B 76 6E C8 1B 76 6E C8"},
    {M::ppEscVox, "<qrcode>AB</qrcode>", "1D 6F 00 04 00 02 1D 6B 0B 4C 41 2C 'AB' 00"},
    {M::ppEscVox, "<qrcode_error>1</qrcode_error><qrcode_tipo>1</qrcode_tipo><qrcode>A</qrcode>",
     "1D 6F 00 04 00 01 1D 6B 0B 4D 41 2C 'A' 00"},
    {M::ppEscVox, "<qrcode_error>2</qrcode_error><qrcode>A</qrcode>", "1D 6F 00 04 00 02 1D 6B 0B 51 41 2C 'A' 00"},
    {M::ppEscVox, "<qrcode_error>3</qrcode_error><qrcode>A</qrcode>", "1D 6F 00 04 00 02 1D 6B 0B 48 41 2C 'A' 00"},
    {M::ppEscVox, "<n></zera>", "1B 45 1B 40 1D F9 20 00 1B 32 1B 74 02"},

    // Daruma
    {M::ppEscDaruma, "<n></n><e></e><a></a><s></s><i></i><c></c>",
     "1B 45 1B 46 1B 57 01 1B 57 00 1B 77 01 1B 77 00 1B 2D 01 1B 2D 00 1B 34 01 1B 34 00 1B 0F 12"},
    {M::ppEscDaruma, "</fa></fb></fn><in>", "14 1B 0F 1B 21 00 12"},
    {M::ppEscDaruma, "</ae></ce></ad>", "1B 6A 00 1B 6A 01 1B 6A 02"},
    {M::ppEscDaruma, "</corte_total></corte_parcial></beep>", "1B 6D 1B 6D 07"},
    {M::ppEscDaruma, "</abre_gaveta><abre_gaveta>2</abre_gaveta></logo>", "1B 70 1B 70 16 08 16 09"},
    {M::ppEscDaruma, "<qrcode>AB</qrcode>", "1B 81 04 00 04 00 'AB'"},
    {M::ppEscDaruma, "<qrcode_error>3</qrcode_error><qrcode_largura>9</qrcode_largura><qrcode>AB</qrcode>",
     "1B 81 04 00 07 48 'AB'"},
    {M::ppEscDaruma, "<qrcode_error>1</qrcode_error><qrcode_largura>1</qrcode_largura><qrcode>AB</qrcode>",
     "1B 81 04 00 03 4D 'AB'"},
    {M::ppEscDaruma, "<ean13>123</ean13>", "1B 62 01 02 32 00 '000000000123' 00"},
    {M::ppEscDaruma,
     "<barra_largura>9</barra_largura><barra_altura>10</barra_altura><barra_mostrar>TRUE</barra_mostrar>"
     "<code128b>AB</code128b>",
     "1B 62 05 05 32 01 'AB' 00"},
    {M::ppEscDaruma, "<barra_altura>255</barra_altura><msi>12</msi><code11>7</code11>",
     "1B 62 0A 02 C8 00 '12' 00 1B 62 0B 02 C8 00 '7' 00"},
    {M::ppEscDaruma, "<std>1</std><inter>1</inter><code39>A</code39><code93>B</code93><upca>1</upca><codabar>C</codabar>",
     "1B 62 03 02 32 00 '1' 00 1B 62 04 02 32 00 '01' 00 1B 62 06 02 32 00 'A' 00 1B 62 07 02 32 00 'B' 00"
     "1B 62 08 02 32 00 '00000000001' 00 1B 62 09 02 32 00 'C' 00"},
    {M::ppEscDaruma, "<upce>0123</upce><code128c>1</code128c><mp>", "'01231'"},
    {M::ppEscDaruma, "</zera>", "1B 40 1B C6 'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX1XXXXXXXXX' 1B 32"},

    // Diebold: Epson with italic, Bematech barcodes, its own QR code and logo.
    {M::ppEscDiebold, "<i>x</i>", "1B 34 'x' 1B 35"},
    {M::ppEscDiebold, "<i><n></e>", "1B 34 1B 21 08 1B 34 1B 21 08 1B 34"},
    {M::ppEscDiebold, "<code128>ABC</code128>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 03 'ABC'"},
    {M::ppEscDiebold, "<code128c>12</code128c><msi>3</msi>", "'123'"},
    {M::ppEscDiebold, "<qrcode>AB</qrcode>",
     "1B 28 6B 03 00 31 42 30  1B 28 6B 03 00 31 43 04  1B 28 6B 03 00 31 45 30  1B 28 6B 05 00 31 50 30 'AB'"
     "1B 28 6B 03 00 31 51 30"},
    {M::ppEscDiebold, "</ce><qrcode>A</qrcode>",
     "1B 61 01  1B 28 6B 03 00 31 42 31  1B 28 6B 03 00 31 43 04  1B 28 6B 03 00 31 45 30  1B 28 6B 04 00 31 50 30 'A'"
     "1B 28 6B 03 00 31 51 30"},
    {M::ppEscDiebold, "</logo>", "1D 30 39 00"},
    {M::ppEscDiebold, "<logo_kc1>48</logo_kc1><logo_kc2>55</logo_kc2></logo>", "1D 30 39 07"},
    {M::ppEscDiebold, "<logo_kc1>49</logo_kc1><logo_kc2>53</logo_kc2></logo>", "1D 30 39 09"},

    // Custom
    {M::ppCustomPos, "</corte_total></corte_parcial></beep><mp></mp_configurar><mp_topo>3</mp_topo>", "1B 69 1B 6D '3'"},
    {M::ppCustomPos, "<c></c><i><n>", "1B 21 01 1B 21 00 1B 21 40 1B 21 48"},
    {M::ppCustomPos, "<in><n></fb>", "1D 42 01 1B 21 08 1D 42 01 1B 4D 01"},
    {M::ppCustomPos, "<qrcode>AB</qrcode>",
     "1D 28 6B 03 00 31 41 00  1D 28 6B 03 00 31 42 04  1D 28 6B 03 00 31 45 00  1D 28 6B 05 00 31 50 31 'AB'"
     "1D 28 6B 03 00 31 51 31"},
    {M::ppCustomPos,
     "<qrcode_tipo>1</qrcode_tipo><qrcode_largura>1</qrcode_largura><qrcode_error>3</qrcode_error><qrcode>A</qrcode>",
     "1D 28 6B 03 00 31 41 01  1D 28 6B 03 00 31 42 02  1D 28 6B 03 00 31 45 03  1D 28 6B 04 00 31 50 31 'A'"
     "1D 28 6B 03 00 31 51 31"},
    {M::ppCustomPos, "<logo_kc1>49</logo_kc1><logo_kc2>48</logo_kc2></logo>", "1D 28 4C 06 00 30 45 31 30 01 01"},

    // Star
    {M::ppEscPosStar, "</beep></abre_gaveta>", "1B 1D 07 01 02 05 10 14 01 00 06"},
    {M::ppEscPosStar, "<abre_gaveta>2</abre_gaveta>", "10 14 01 01 02",
     [](TZORePosPrinter& i) {
         // This row sets the inverted signal and the off time together, so its expected bytes
         // cover the pair and do not tell which of the two made the difference.
         i.ConfigGaveta().SinalInvertido = true;
         // With 62 here the last byte is 02, where the row above, left on the default times, ends
         // in 06. The byte before it goes from 00 to 01 because the tag names drawer 2.
         i.ConfigGaveta().TempoOFF = 62;
     }},
    {M::ppEscPosStar, "</zera>", "1B 40 1B 32 1C 2E 1B 74 02"},
    {M::ppEscPosStar, "</zera>", "1B 40 1B 32 1C 2E", Pagina(P::pcUTF8)},
    {M::ppEscPosStar, "<qrcode>AB</qrcode>",
     "1D 28 6B 04 00 31 41 32 00  1D 28 6B 03 00 31 43 04  1D 28 6B 03 00 31 45 30  1D 28 6B 05 00 31 50 30 'AB'"
     "1D 28 6B 03 00 31 51 30"},

    // ZJiang
    {M::ppEscZJiang, "</corte_total></corte_parcial></beep>", "1D 56 01 1D 56 01 1B 42 01 03"},
    {M::ppEscZJiang, "<mp></mp></mp_imprimir></mp_configurar><mp_largura>9</mp_largura><i>", "'9'"},
    {M::ppEscZJiang, "<qrcode>AB</qrcode>", "1B 5A 00 4C 04 02 00 'AB'"},
    {M::ppEscZJiang, "<qrcode_largura>12</qrcode_largura><qrcode_error>1</qrcode_error><qrcode>A</qrcode>",
     "1B 5A 00 4D 08 01 00 'A'"},
    {M::ppEscZJiang, "<logo_kc1>49</logo_kc1><logo_kc2>48</logo_kc2></logo>", "1D 28 4C 06 00 30 45 31 30 01 01"},

    // GPrinter, Datecs, Control iD: Epson with their own beep (and Datecs its QR code).
    {M::ppEscGPrinter, "</beep><n>", "1B 42 01 03 1B 21 08"},
    {M::ppEscDatecs, "</beep>", "07"},
    {M::ppEscDatecs, "<qrcode>AB</qrcode>", "1D 53 00 1D 51 06 04 01 02 00 'AB'"},
    {M::ppEscDatecs, "<qrcode_largura>16</qrcode_largura><qrcode_error>3</qrcode_error><qrcode>A</qrcode>",
     "1D 53 00 1D 51 06 0E 04 01 00 'A'"},
    {M::ppControlID, "</beep></abre_gaveta>", "10 14 03 01 01 01 08 01 1B 70 00 32 C8"},

    // Sunmi: font B shares bit 0 with condensed.
    {M::ppEscSunmi, "<c></fb></c></fa>", "1B 21 01 1B 21 01 1B 21 01 1B 21 00"},
    {M::ppEscSunmi, "<in></fn><i>", "1D 42 01 1B 21 00"},
    {M::ppEscSunmi, "</zera></beep>", "1B 40 1B 4D 00 1B 32 1C 2E 1B 74 02 1B 1D 07 31 02 05"},
    {M::ppEscSunmi, "<qrcode_tipo>1</qrcode_tipo><qrcode>AB</qrcode>",
     "1D 28 6B 04 00 31 41 00 00  1D 28 6B 03 00 31 43 04  1D 28 6B 03 00 31 45 30  1D 28 6B 05 00 31 50 30 'AB'"
     "1D 28 6B 03 00 31 51 30"},
    {M::ppEscSunmi, "</logo><logo_kc1>5</logo_kc1>", "'5'"},

    // Plain text: tags vanish, codes print as text.
    {M::ppTexto, "<n>x</n><qrcode>AB</qrcode><ean13>1</ean13>", "'xAB000000000001'"},
    {M::ppTexto, "</corte_total></abre_gaveta></beep></zera></fn></ce></lf>", "20 0A"},
};

// Adds nothing to the GoogleTest base: each test builds its own printer, so there is no state here
// for rows to share.
class Comandos : public ::testing::TestWithParam<Caso> {};

// Translates the row's text and compares the result with the expected bytes, without sending
// anything to a port.
TEST_P(Comandos, TranslateToTheModelsBytes) {
    const Caso& c = GetParam();
    // A new printer for each row, since rows leave settings and fonts behind. The Epson row that
    // sets the QR width to 99, for instance, would change the width byte of any QR code translated
    // after it on the same object.
    Impressora imp(c.modelo);
    // Has to run after the model is chosen and before the translation. The test for an empty
    // function is needed because calling one throws std::bad_function_call.
    if (c.preparar) c.preparar(imp.p);
    // The expected text is turned into bytes and then written out again by the same function as
    // the actual bytes. Spacing in the table therefore doesn't matter, and a mismatch is reported
    // as readable hex.
    EXPECT_EQ(HexDe(imp.Traduzir(c.entrada)), HexDe(Hex(c.esperado))) << c.entrada;
}

// The prefix makes these tests part of the suite PorMarca/Comandos, apart from the plain TEST
// cases below, whose suite is just Comandos. A filter of "Comandos.*" runs only the plain ones;
// "*Comandos*" takes in both.
INSTANTIATE_TEST_SUITE_P(PorMarca, Comandos, ::testing::ValuesIn(kCasos));

// Logo key codes each family refuses.
TEST(Comandos, LogoKeyCodesOutsideWhatTheModelTakesRaise) {
    // Like a table row, but the outcome is an error message instead of bytes.
    struct Erro {
        M modelo;
        const char* entrada;
        // The whole message, compared for equality, so a change of wording in the driver has to be
        // made here too.
        const char* mensagem;
    };
    // The first two rows set one code each and leave the other at its default of 32, which Epson
    // accepts: its plain </logo> row sends 20 20. One value lies below the range and the other
    // above it. That same default of 32 is what the last three models refuse. Custom and ZJiang
    // print with 49 and 48, the characters 1 and 0, as their rows above show.
    const Erro casos[] = {
        {M::ppEscPosEpson, "<logo_kc1>10</logo_kc1></logo>", "KeyCode1 deve estar entre 32 a 126"},
        {M::ppEscPosEpson, "<logo_kc2>200</logo_kc2></logo>", "KeyCode2 deve estar entre 32 a 126"},
        {M::ppCustomPos, "</logo>", "Custom apenas aceitas KeyCode1=1, KeyCode2=0"},
        {M::ppEscZJiang, "</logo>", "EscZJiang apenas aceitas KeyCode1=1, KeyCode2=0"},
        {M::ppEscDatecs, "</logo>", "EscDatecs apenas aceitas KeyCode1=1, KeyCode2=0"},
    };
    for (const Erro& e : casos) {
        // On a shared printer the code 10 of the first case would still be set in the second, and
        // the message would name KeyCode1 instead of KeyCode2.
        Impressora imp(e.modelo);
        try {
            // The returned bytes are ignored: only the exception counts here.
            imp.Traduzir(e.entrada);
            // Reached only when the translation returns normally. It records the failure and lets
            // the loop go on to the other models.
            ADD_FAILURE() << e.entrada << " did not raise";
        } catch (const EPosPrinterException& ex) {
            // Only this exception type is caught; any other leaves the loop and fails the test as
            // an uncaught exception.
            EXPECT_EQ(ex.message(), QString::fromUtf8(e.mensagem));
        }
    }
}

// Daruma: a code over 256 bytes takes level M and widens the module for the codes after it.
TEST(Comandos, DarumaLongQrCodeRaisesTheModuleWidthForTheNextCode) {
    // One printer for both codes, because the effect of the first on the second is what is being
    // tested.
    Impressora imp(M::ppEscDaruma);
    // Starts one below the 4 expected afterwards, so the increase can be seen.
    imp.p.ConfigQRCode().SetLarguraModulo(3);
    // 300 bytes is past the limit of 256 and also makes the length need its high byte.
    const QByteArray dado(300, 'A');
    // The length counts the data plus 2: 302 is 012E, sent low byte first as 2E 01. This code
    // still goes out with the width of 3, and 4D is the letter M. The data is appended as raw
    // bytes because only the header is written in hex notation.
    EXPECT_EQ(HexDe(imp.Traduzir("<qrcode>" + dado + "</qrcode>")), HexDe(Hex("1B 81 2E 01 03 4D") + dado));
    // The driver writes the new width into the settings object itself, so it stays in force until
    // something sets it again.
    EXPECT_EQ(imp.p.ConfigQRCode().LarguraModulo(), 4);
    // One byte gives a length of 3. The width is now 04, but the level byte is back to 00: the M
    // applied to the long code alone.
    EXPECT_EQ(HexDe(imp.Traduzir("<qrcode>A</qrcode>")), HexDe(Hex("1B 81 03 00 04 00 'A'")));
}

// Bematech's second drawer is the byte 80 whatever the code page makes of it.
TEST(Comandos, BematechSecondDrawerIsByte80InEveryCodePage) {
    // Includes pages for which the reset sequence selects no code table on this model, such as
    // pc1252, as well as those for which it does.
    for (P pagina : {P::pcNone, P::pc437, P::pc850, P::pc852, P::pc860, P::pcUTF8, P::pc1252}) {
        // A new printer and port for each page, so the bytes recorded belong to this page alone.
        Impressora imp(M::ppEscBematech);
        imp.p.SetPaginaDeCodigo(pagina);
        // Goes through Imprimir and not Traduzir, because the question is what reaches the port
        // after the text has been converted to the code page. In UTF-8, for example, the character
        // 80 would become the two bytes C2 80.
        imp.p.Imprimir("<abre_gaveta>2</abre_gaveta>", false, true, true, 1);
        // Only the end is compared, which leaves out whatever the job sends ahead of the drawer
        // command.
        EXPECT_TRUE(imp.porta->Gravado.endsWith(Hex("1B 80 C8"))) << HexDe(imp.porta->Gravado);
    }
}

// Switching models replaces the whole command set: names, column ratios and unsupported tags.
TEST(Comandos, EachModelHasItsNameRatiosAndUnsupportedTags) {
    // What the driver reports about a model, as opposed to the bytes it sends.
    struct Esperado {
        M modelo;
        const char* nome;
        // Plain text gives 48 for both. Against that, 64 is a third more and 24 is half; Daruma's
        // condensed font fits only 57.
        int condensadas, expandidas;
        // One sample tag from the model's list. Null means that the list has to be empty.
        const char* naoSuportada;
    };
    // The reported name does not always follow the enumerator: ppEscVox answers EscElgin, and
    // ppCustomPos and ppControlID answer with an Esc prefix.
    const Esperado casos[] = {
        {M::ppTexto, "Texto", 48, 48, nullptr},
        {M::ppEscPosEpson, "EscPosEpson", 64, 24, "<i>"},
        {M::ppEscBematech, "EscBematech", 64, 24, "<code128c>"},
        {M::ppEscDaruma, "EscDaruma", 57, 24, "<mp>"},
        {M::ppEscVox, "EscElgin", 64, 24, "<msi>"},
        {M::ppEscDiebold, "EscDiebold", 64, 24, "<code128c>"},
        {M::ppEscEpsonP2, "EscEpsonP2", 64, 24, "<qrcode>"},
        {M::ppCustomPos, "EscCustomPos", 64, 24, "</mp_configurar>"},
        {M::ppEscPosStar, "EscPosStar", 64, 24, "</i>"},
        {M::ppEscZJiang, "EscZJiang", 64, 24, "<mp_espaco>"},
        {M::ppEscGPrinter, "EscGPrinter", 64, 24, "<msi>"},
        {M::ppEscDatecs, "EscDatecs", 64, 24, "<i>"},
        {M::ppEscSunmi, "EscSunmi", 64, 24, "<logo_fatory>"},
        {M::ppControlID, "EscControlID", 64, 24, "<msi>"},
    };
    // Kept through the whole loop on purpose: a name, a ratio or a tag list left over from the
    // previous model would show up in the next row.
    TZORePosPrinter p;
    for (const Esperado& e : casos) {
        p.SetModelo(e.modelo);
        EXPECT_EQ(p.PosPrinter().ModeloStr(), QLatin1String(e.nome));
        EXPECT_EQ(p.ColunasFonteCondensada(), e.condensadas) << e.nome;
        EXPECT_EQ(p.ColunasFonteExpandida(), e.expandidas) << e.nome;
        // The null pointer chooses between the two checks, so it must be tested before a string is
        // built from it.
        if (e.naoSuportada) EXPECT_TRUE(p.TagsNaoSuportadas().contains(QLatin1String(e.naoSuportada))) << e.nome;
        else EXPECT_TRUE(p.TagsNaoSuportadas().isEmpty());
    }
    // Diebold and Custom print italic, which Epson does not.
    p.SetModelo(M::ppEscDiebold);
    // The loop looked only for <code128c> on this model. Italic has its own codes here, 1B 34 and
    // 1B 35, as the table shows.
    EXPECT_FALSE(p.TagsNaoSuportadas().contains(QStringLiteral("<i>")));
    p.SetModelo(M::ppCustomPos);
    // Custom prints italic as one more bit of ESC ! n: <i> sends 40, and <n> after it sends 48.
    EXPECT_FALSE(p.TagsNaoSuportadas().contains(QStringLiteral("<i>")));
}

}  // namespace
}  // namespace zunfo::test
