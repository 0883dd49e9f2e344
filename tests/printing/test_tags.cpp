// The tag language: how a job text is scanned, what blocks do with their content, the state
// that tags leave behind, and the registry.
#include "PrintingSupport.h"
#include "printing/uZOReEscPosEpson.h"

#include <gtest/gtest.h>

#include <functional>

namespace zunfo::test {
namespace {

using M = TZORePosPrinterModelo;
using F = TZORePosTipoFonte;

QByteArray Espacos(int n) { return QByteArray(n, ' '); }

struct Caso {
    const char* nome;
    M modelo;
    QByteArray entrada;
    QByteArray esperado;
    // Optional step that changes the printer's settings before the text is decoded; it stays empty
    // for the cases that run on the defaults.
    std::function<void(TZORePosPrinter&)> preparar = {};
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure, where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const QByteArray kNegrito = Hex("1B 21 08");
const QByteArray kSemNegrito = Hex("1B 21 00");

std::vector<Caso> Casos() {
    // Fifty characters, two more than the 48 columns of the normal font, so that all three
    // alignments have something to cut.
    const QByteArray digitos = QByteArray("0123456789").repeated(5);
    // Padding counts decoded bytes, commands included: bold "ab" takes 3 + 2 + 3 = 8 of 48, which
    // leaves 20 blanks on each side. An odd rest goes to the right, so "abc" gets 22 and 23. A
    // block ends at the first closing tag of its name; in the case that does not nest, the inner
    // opening is dropped as unclosed and the leftover closing tag acts as the single alignment
    // command. Rules follow the current font: 48 columns normally, 64 condensed, 24 expanded, and
    // still 64 when condensed and expanded are both on.
    return {
        {"case_insensitive", M::ppEscPosEpson, "<N>a</N>", kNegrito + "a" + kSemNegrito},
        {"unregistered_in_lower_case", M::ppEscPosEpson, "<Xyz>a<Mesa 5>", "<xyz>a<mesa 5>"},
        {"stray_lt_stays_text", M::ppEscPosEpson, "a < b <n>c", "a < b " + kNegrito + "c"},
        {"last_lt_before_gt", M::ppEscPosEpson, "<<n>", "<" + kNegrito},
        {"no_gt_no_more_tags", M::ppEscPosEpson, "a <n", "a <n"},
        {"gt_alone", M::ppEscPosEpson, "x > y", "x > y"},
        {"empty_brackets", M::ppEscPosEpson, "<>", "<>"},
        {"unclosed_block_drops_opening", M::ppEscPosEpson, "<ce>abc", "abc"},
        {"unclosed_block_then_tags", M::ppEscPosEpson, "<qrcode>ab<n>", "ab" + kNegrito},
        {"block_pads_decoded_bytes", M::ppEscPosEpson, "<ce><n>ab</n></ce>",
         Espacos(20) + kNegrito + "ab" + kSemNegrito + Espacos(20)},
        {"center_odd_rest_on_the_right", M::ppEscPosEpson, "<ce>abc</ce>", Espacos(22) + "abc" + Espacos(23)},
        {"right", M::ppEscPosEpson, "<ad>ab</ad>", Espacos(46) + "ab"},
        {"left", M::ppEscPosEpson, "<ae>ab</ae>", "ab" + Espacos(46)},
        {"left_cut_keeps_first", M::ppEscPosEpson, "<ae>" + digitos + "</ae>", digitos.left(48)},
        {"right_cut_keeps_first", M::ppEscPosEpson, "<ad>" + digitos + "</ad>", digitos.left(48)},
        {"center_cut_keeps_first", M::ppEscPosEpson, "<ce>" + digitos + "</ce>", digitos.left(48)},
        {"closing_case_insensitive", M::ppEscPosEpson, "<CE>ab</Ce>", Espacos(23) + "ab" + Espacos(23)},
        {"same_name_does_not_nest", M::ppEscPosEpson, "<ce>a<ce>b</ce>c</ce>",
         Espacos(23) + "ab" + Espacos(23) + "c" + Hex("1B 61 01")},
        {"nested_blocks_inner_first", M::ppEscPosEpson, "<ae><ce>x</ce></ae>", Espacos(23) + "x" + Espacos(24)},
        {"ignorar_tags_keeps_content", M::ppEscPosEpson, "<ignorar_tags><N>x</corte_total><ce>y</ignorar_tags>z",
         "<N>x</corte_total><ce>yz"},
        {"unclosed_ignorar_tags", M::ppEscPosEpson, "<ignorar_tags><n>", kNegrito},
        {"single_alignment_tag", M::ppEscPosEpson, "</ce>x", Hex("1B 61 01 'x'")},
        {"drawer_number_defaults_to_1", M::ppEscPosEpson, "<abre_gaveta></abre_gaveta><abre_gaveta>x</abre_gaveta>",
         Hex("1B 70 00 32 C8 1B 70 00 32 C8")},
        {"rule_follows_font", M::ppEscPosEpson, "</linha_simples><c></linha_simples><e></linha_dupla>",
         QByteArray(48, '-') + Hex("1B 21 01") + QByteArray(64, '-') + Hex("1B 21 21") + QByteArray(64, '=')},
        {"rule_expanded", M::ppEscPosEpson, "<e></linha_dupla>", Hex("1B 21 20") + QByteArray(24, '=')},
        {"rule_plain_text_model", M::ppTexto, "<c></linha_simples><e></c></linha_dupla>",
         QByteArray(48, '-') + QByteArray(48, '=')},
        {"ratio_block_after_condensed", M::ppEscPosEpson, "<c><ad>x</ad>", Hex("1B 21 01") + Espacos(63) + "x"},
        {"cut_without_cutter_only_feeds", M::ppEscPosEpson, "</corte>", Hex("20 0A 20 0A 20 0A"),
         [](TZORePosPrinter& p) {
             // With the cutter off, the cut tag still feeds the lines between receipts, here three
             // blanks with line feeds, and sends no 1D 56.
             p.SetCortaPapel(false);
             p.SetLinhasEntreCupons(3);
         }},
        {"cut_follows_tipo_corte", M::ppEscPosEpson, "</corte>", Hex("20 0A 1D 56 01"),
         [](TZORePosPrinter& p) {
             // A partial cut ends in 01 where the full cut of the neighbouring case ends in 00.
             // The feed comes before the cut, so the blade falls below the printed text.
             p.SetTipoCorte(TZORePosTipoCorte::ctParcial);
             p.SetLinhasEntreCupons(1);
         }},
        {"no_lines_between_receipts_by_default", M::ppEscPosEpson, "</pular_linhas></corte_total></corte>",
         Hex("1D 56 00 1D 56 00")},
        {"line_feed_and_carriage_return", M::ppEscPosEpson, "a</lf>b</cr>c", Hex("'a' 20 0A 'b' 0D 'c'")},
        {"unsupported_single_prints_nothing", M::ppEscPosEpson, "<i>x</i>", "x"},
        {"unsupported_block_prints_content", M::ppEscPosEpson, "<msi><n>1</n></msi>", kNegrito + "1" + kSemNegrito},
    };
}

class Varredura : public ::testing::TestWithParam<Caso> {};

TEST_P(Varredura, DecodesAsTheLanguageSays) {
    const Caso& c = GetParam();
    Impressora imp(c.modelo);
    // Calling an empty std::function throws, so cases without a preparation are passed over.
    if (c.preparar) c.preparar(imp.p);
    EXPECT_EQ(HexDe(imp.Traduzir(c.entrada)), HexDe(c.esperado)) << c.entrada.toStdString();
}

// The case name becomes part of the test name, so it must be unique and consist only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, Varredura, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(Tags, IgnorarTagsAndTraduzirTagsSwitchDecodingOff) {
    Impressora imp(M::ppEscPosEpson);
    imp.p.SetIgnorarTags(true);
    // Ignoring removes the tags that are recognised and produces no commands. A block's content is
    // handed through as it stands, without padding or a further scan, which is why the inner <n>
    // survives.
    EXPECT_EQ(imp.Traduzir("<n>a</n><ce>b<n></ce>"), QByteArray("ab<n>"));
    EXPECT_TRUE(imp.p.FonteStatus() == TZORePosFonte{F::ftNormal});
    imp.p.SetIgnorarTags(false);
    imp.p.SetTraduzirTags(false);
    // With translation off the text is not scanned at all, so even the tags remain in it.
    EXPECT_EQ(imp.Traduzir("<n>a</n>"), QByteArray("<n>a</n>"));
}

TEST(Tags, FontTagsChangeTheStateAfterTheirCommand) {
    Impressora imp(M::ppEscPosEpson);
    TZORePosPrinter& p = imp.p;
    imp.Traduzir("<n><c>");
    EXPECT_TRUE(p.FonteStatus().Contem(F::ftNegrito));
    EXPECT_TRUE(p.FonteStatus().Contem(F::ftCondensado));
    // The column count follows the font state and not a fixed setting, so the later return to 48
    // shows that the reset reached it too.
    EXPECT_EQ(p.Colunas(), 64);
    imp.Traduzir("</fn>");
    EXPECT_TRUE(p.FonteStatus() == TZORePosFonte{F::ftNormal});
    EXPECT_EQ(p.Colunas(), 48);

    // An unsupported tag leaves the state alone.
    imp.Traduzir("<i>");
    EXPECT_FALSE(p.FonteStatus().Contem(F::ftItalico));

    // </zera> and </reset> keep font B; </zera> initialises, </reset> does not.
    imp.Traduzir("</fb><n><e></zera>");
    // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
    EXPECT_TRUE((p.FonteStatus() == TZORePosFonte{F::ftNormal, F::ftFonteB}));
    EXPECT_TRUE(p.Inicializada());
    imp.Traduzir("<s></reset>");
    EXPECT_TRUE((p.FonteStatus() == TZORePosFonte{F::ftNormal, F::ftFonteB}));
    EXPECT_FALSE(p.Inicializada());

    imp.Traduzir("</ad>");
    EXPECT_EQ(p.Alinhamento(), TZORePosTipoAlinhamento::alDireita);
    imp.Traduzir("<mp>");
    EXPECT_TRUE(p.ModoPagina());
    imp.Traduzir("</mp>");
    EXPECT_FALSE(p.ModoPagina());
}

TEST(Tags, SettingsBlocksReadNumbersAndFlagsOrKeepTheValue) {
    Impressora imp(M::ppEscPosEpson);
    TZORePosPrinter& p = imp.p;
    // Numbers out of range are moved to the nearest limit: 9 becomes 3 for the error level and 0
    // becomes 1 for the width. The letter x is no number, so the type keeps its 2. Settings blocks
    // leave nothing in the output.
    EXPECT_EQ(imp.Traduzir("<qrcode_error>9</qrcode_error><qrcode_largura>0</qrcode_largura><qrcode_tipo>x</qrcode_tipo>"),
              QByteArray());
    EXPECT_EQ(p.ConfigQRCode().ErrorLevel(), 3);
    EXPECT_EQ(p.ConfigQRCode().LarguraModulo(), 1);
    EXPECT_EQ(p.ConfigQRCode().Tipo(), 2);

    imp.Traduzir("<barra_mostrar>true</barra_mostrar>");
    EXPECT_TRUE(p.ConfigBarras().MostrarCodigo);
    // A word that is neither true nor false keeps the earlier value. It was set to true just
    // before, so a silent fall to false would be noticed.
    imp.Traduzir("<barra_mostrar>talvez</barra_mostrar>");
    EXPECT_TRUE(p.ConfigBarras().MostrarCodigo);
    // Blanks around the value and upper case make no difference to flags or numbers.
    imp.Traduzir("<barra_mostrar> FALSE </barra_mostrar><barra_altura> 120 </barra_altura>");
    EXPECT_FALSE(p.ConfigBarras().MostrarCodigo);
    EXPECT_EQ(p.ConfigBarras().Altura, 120);

    // The tag says whether to print and the field whether to ignore, so 0 turns the field on. Key
    // codes keep only their low byte: 300 becomes 44.
    imp.Traduzir("<logo_imprimir>0</logo_imprimir><logo_kc1>300</logo_kc1>");
    EXPECT_TRUE(p.ConfigLogo().IgnorarLogo);
    EXPECT_EQ(p.ConfigLogo().KeyCode1, 300 & 0xFF);

    imp.Traduzir("<mp_esquerda>15</mp_esquerda><mp_espaco>abc</mp_espaco>");
    EXPECT_EQ(p.ConfigModoPagina().Esquerda, 15);
    EXPECT_EQ(p.ConfigModoPagina().EspacoEntreLinhas, 0);
}

// An outside command set answers tags itself and sees every chunk of the outer output.
class ConjuntoProprio : public TZOReEscPosEpson {
public:
    using TZOReEscPosEpson::TZOReEscPosEpson;
    QList<QByteArray> pedacos;
    int configurado = 0;
    void AdicionarBlocoResposta(QByteArrayView b) override { pedacos << b.toByteArray(); }
    bool TraduzirTag(const QByteArray& tag, QByteArray& t) override {
        // Returning false hands the tag back to the printer's own translation, which is how <n>
        // still gives the bold command in the test below. Returning true makes t the output, even
        // if it is empty.
        if (tag != "</beep>") return false;
        t = "BIP";
        return true;
    }
    // The content arrives already decoded, so c holds printer commands and no longer the inner
    // tags.
    bool TraduzirTagBloco(const QByteArray& tag, const QByteArray& c, QByteArray& t) override {
        if (tag != "<ce>") return false;
        t = "[" + c + "]";
        return true;
    }
    // Runs on the raw job text before the scan, so whatever is inserted here would be decoded as
    // well.
    void AntesDecodificar(QByteArray& t) override { t.replace("{nome}", "Ana"); }
    void DepoisDecodificar(QByteArray& t) override { t += "!"; }
    void Configurar() override { ++configurado; }
};

TEST(Tags, AnOutsideCommandSetTranslatesFirstAndSeesTheOutput) {
    Impressora imp(M::ppTexto);
    // The command set is built on the printer and destroyed before it, so the printer must not
    // keep the pointer past the end of the test; the null passed further down withdraws it.
    ConjuntoProprio conjunto(&imp.p);
    imp.p.SetModeloExterno(&conjunto);
    EXPECT_EQ(imp.p.Modelo(), M::ppExterno);
    EXPECT_EQ(conjunto.configurado, 1);

    imp.p.Imprimir("a</beep><ce><n>x</n></ce>{nome}", false, true, true, 1);
    // The commands for line spacing and code page come ahead of the decoded text. They are not
    // among the collected chunks, and neither is the "!", which is added once decoding is over.
    EXPECT_EQ(HexDe(imp.porta->Gravado), HexDe(Hex("1B 32 1B 74 02 'aBIP[' 1B 21 08 'x' 1B 21 00 ']Ana!'")));
    const QList<QByteArray> pedacos = {"a", "BIP", "[" + Hex("1B 21 08 'x' 1B 21 00") + "]", "Ana"};
    EXPECT_EQ(conjunto.pedacos, pedacos) << "inner chunks are not the outer output";

    // Withdrawing the outside set brings back the model that was active before it.
    imp.p.SetModeloExterno(nullptr);
    EXPECT_EQ(imp.p.Modelo(), M::ppTexto);
    EXPECT_EQ(imp.p.PosPrinter().ModeloStr(), QStringLiteral("Texto"));
}

TEST(Tags, RegistryListsTagsInOrderWithTheirHelp) {
    TZORePosPrinter p;
    QStringList nomes;
    p.RetornarTags(nomes, false);
    EXPECT_EQ(nomes.first(), QStringLiteral("<e>"));
    EXPECT_EQ(nomes.last(), QStringLiteral("<ignorar_tags>"));
    EXPECT_EQ(nomes.count(QStringLiteral("<qrcode>")), 2) << "registered in the barcode group and on its own";
    EXPECT_LT(nomes.indexOf(QStringLiteral("</reset>")), nomes.indexOf(QStringLiteral("<ad>")));
    EXPECT_LT(nomes.indexOf(QStringLiteral("<bmp>")), nomes.indexOf(QStringLiteral("<mp>")));

    QStringList ajuda;
    p.RetornarTags(ajuda, true);
    // Both lists follow the order of registration, so an index found among the names is valid in
    // the help texts.
    EXPECT_EQ(ajuda.at(nomes.indexOf(QStringLiteral("<ad>"))), QStringLiteral("<ad> - Bloco - Texto Alinhado a Direita"));
    EXPECT_EQ(ajuda.at(nomes.indexOf(QStringLiteral("</corte>"))),
              QStringLiteral("</corte> - Efetua Corte, conforme configuração de \"TipoCorte\""));
    // The last of the two registrations is taken on purpose, because it is the help text of the
    // tag's own entry that is compared.
    EXPECT_EQ(ajuda.at(nomes.lastIndexOf(QStringLiteral("<qrcode>"))),
              QStringLiteral("<qrcode> - Bloco - Imprime QRCode de acordo com \"ConfigQRCode\""));

    // Names are stored trimmed, in lower case and bracketed.
    TZOReTagProcessor t;
    t.AdicionarTag(QStringLiteral("  Minha_Tag "), QStringLiteral("ajuda"), false);
    EXPECT_EQ(t.Tags().first().Nome, QByteArray("<minha_tag>"));
}

TEST(Tags, ImprimirTagsPrintsTheListWithoutDecodingIt) {
    Impressora imp(M::ppEscPosEpson);
    imp.p.ImprimirTags();
    const QByteArray b = imp.porta->Gravado;
    // After initialisation, line spacing and code page the list switches to the condensed font, 1B
    // 21 01. The tags themselves appear as readable text, which shows that they were not decoded.
    EXPECT_TRUE(b.startsWith(Hex("1B 40 1B 32 1B 74 02 1B 21 01 0A '<e> - Liga Expandido' 0A"))) << HexDe(b.left(40));
    // A1 is the accented i of code page 850. The literal is split behind it because the f that
    // follows is a hex digit and would be taken into the escape.
    EXPECT_TRUE(b.contains("<abre_gaveta> - Bloco - Abertura de Gaveta Espec\xA1" "fica (1 ou 2)"))
        << "help texts converted to the printer's code page";
    EXPECT_TRUE(b.endsWith(Hex("'<ignorar_tags> - Bloco - Ignora todas as Tags contidas no Bloco' 0A 0A 1D 56 00")))
        << HexDe(b.right(20));
    // The list goes straight to the port, so nothing may remain to be printed along with the next
    // job.
    EXPECT_TRUE(imp.p.Buffer().isEmpty());
}

}  // namespace
}  // namespace zunfo::test
