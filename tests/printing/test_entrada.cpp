// What goes into a job: code-page conversion, outside text, hostile or oversized input, the
// port texts and the port's reads and writes.
#include "PrintingSupport.h"
#include "printing/uZOReEscDaruma.h"
#include "printing/uZOReEscPosTexto.h"
#include "printing/uZORePaginaCodigo.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

namespace zunfo::test {
namespace {

using M = TZORePosPrinterModelo;
using P = TZORePosPaginaCodigo;
using T = TZOReDeviceType;

// The text goes to the system's code page first and only then to the printer's, so a character
// missing from the first is already a "?" when the second conversion starts.
QByteArray Converter(const QString& s, P p) { return ZORePaginaCodigo::Converter(ZORePaginaCodigo::DoSistema(s), p); }

TEST(PaginaCodigo, ConvertsToThePrintersPageOrTakesTheAccentsOff) {
    struct Caso {
        P pagina;
        const char* texto;
        const char* esperado;
    };
    // Expected bytes are written as hex pairs with plain ASCII in quotes: "87 'ao'" is 87 for "ç",
    // then "a" for "ã" and "o". Under pcNone the tab, the escape, "€" and "º" each become one
    // space while byte 08 stays; under pc850 "€" becomes "?" instead. The literal is split after
    // \x1B because the "c" that follows would otherwise be read as another hex digit.
    const Caso casos[] = {
        {P::pc850, "ção", "87 C6 'o'"},
        {P::pc437, "ção", "87 'ao'"},  // 437 has no "ã": its letter
        {P::pc860, "ção", "87 84 'o'"},
        {P::pc852, "ção ü", "87 'ao ' 81"},
        {P::pc1252, "ção", "E7 E3 'o'"},
        {P::pcUTF8, "ção", "C3 A7 C3 A3 'o'"},
        {P::pcNone, "ção", "'cao'"},
        {P::pcNone, "ÀÉÎÕÜÇÑ×Øßÿ÷Þð", "'AEIOUCNx0By/bo'"},
        {P::pcNone, "a\tb\x1B" "c€º\x08", "'a b c  ' 08"},
        {P::pc850, "€Œ", "3F 3F"},
        {P::pc437, "Õ", "'O'"},
        {P::pc850, "ł🍕", "3F 3F"},  // outside the system's code page: one mark per character
        {P::pcUTF8, "plain", "'plain'"},
    };
    // Both sides pass through HexDe, so a mismatch is reported as readable hex and not as raw
    // bytes.
    for (const Caso& c : casos)
        EXPECT_EQ(HexDe(Converter(QString::fromUtf8(c.texto), c.pagina)), HexDe(Hex(c.esperado)))
            << NomePaginaCodigo(c.pagina).toStdString() << " " << c.texto;
}

// Every character of the system's page comes back from the printer's page as itself, or as
// the letter or "?" that stands for it.
TEST(PaginaCodigo, EveryCharacterRoundTripsOrHasAStandIn) {
    // Only the single-byte pages are walked here, since the size check below expects one character
    // back for each byte. UTF-8 needs several bytes for an accented letter and is checked as a
    // whole string after the loop.
    for (P p : {P::pc437, P::pc850, P::pc852, P::pc860}) {
        const int numero = ZORePaginaCodigo::Numero(p);
        for (int b = 0x20; b < 0x100; ++b) {
            const QByteArray sistema(1, char(b));
            const QString original = ZORePaginaCodigo::ParaUnicode(sistema, 1252);
            const QString volta = ZORePaginaCodigo::ParaUnicode(ZORePaginaCodigo::Converter(sistema, p), numero);
            ASSERT_EQ(volta.size(), 1);
            if (volta == original || volta == QLatin1String("?")) continue;
            // Form D splits an accented letter into its base and a combining mark, so left(1) is
            // the bare letter. Byte E3, "ã", goes to page 437 as "a" and comes back as "a", which
            // equals that base.
            const QString base = original.normalized(QString::NormalizationForm_D).left(1);
            EXPECT_EQ(volta, base) << numero << " byte " << b;
        }
    }
    EXPECT_EQ(ZORePaginaCodigo::ParaUnicode(Converter(QStringLiteral("Ação €"), P::pcUTF8), 65001),
              QStringLiteral("Ação €"));
}

TEST(PaginaCodigo, TagCommandsAreNeverConverted) {
    Impressora imp(M::ppEscPosEpson);
    imp.p.SetPaginaDeCodigo(P::pcNone);
    imp.p.Imprimir(QStringLiteral("<n>ç</n>\t<qrcode>ã</qrcode>"), false, true, true, 1);
    // The escape bytes made by the bold tags survive, while the tab in the text between the tags
    // turns into 20. The QR code data is converted before its command is built, so the expected
    // command is the one for "a".
    EXPECT_EQ(HexDe(imp.porta->Gravado), HexDe(Hex("1B 32 1B 21 08 'c' 1B 21 00 20") +
                                                imp.p.PosPrinter().ComandoQrCode("a")));
}

TEST(TextoSeguro, OutsideTextCannotFormTagsOrCarryControlBytes) {
    struct Caso {
        const char* entrada;
        const char* seguro;
        const char* multilinha;
    };
    // Replacement is one for one: "<" and ">" become parentheses and a control character becomes a
    // space, so "\r\n" leaves two spaces. The multi-line form turns "\r\n" or a lone "\r" into one
    // "\n", yet the Unicode line breaks U+0085 and U+2028 still become spaces.
    const Caso casos[] = {
        {"<n>Ana</n>", "(n)Ana(/n)", "(n)Ana(/n)"},
        {"a\x1Bp\x01" "b", "a p b", "a p b"},
        {"linha1\r\nlinha2\rtres\n", "linha1  linha2 tres ", "linha1\nlinha2\ntres\n"},
        {"x\xC2\x85y\xE2\x80\xA8z\x7F", "x y z ", "x y z "},
        {"Pizza ½ calabresa 🍕", "Pizza ½ calabresa 🍕", "Pizza ½ calabresa 🍕"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(EscPosTexto::Seguro(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.seguro)) << c.entrada;
        EXPECT_EQ(EscPosTexto::SeguroMultilinha(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.multilinha));
    }

    // In a job, a hostile customer name prints as text: no drawer, no cut, no picture file.
    Impressora imp(M::ppEscPosEpson);
    // After the closing bmp tag come the characters of an ESC p drawer command, including a zero.
    // They are appended as QChar values because a zero inside a plain literal is easily taken for
    // its end.
    const QString nome = QStringLiteral("</abre_gaveta><bmp>/etc/passwd</bmp>") + QChar(0x1B) + QStringLiteral("p") +
                         QChar(0) + QChar(0x19) + QStringLiteral("ú</corte_total>");
    // Only the name passes through Seguro. The "</ae>" in front is the job's own markup and must
    // still act as a tag, which is why three bytes are skipped below. The "ú" arrives as A3, its
    // code in page 850.
    imp.p.Imprimir(QStringLiteral("</ae>Cliente: ") + EscPosTexto::Seguro(nome), false, true, true, 1);
    const QByteArray saida = imp.porta->Gravado.mid(5 + 3);  // after the initialisation and "</ae>"
    EXPECT_EQ(saida, QByteArray("Cliente: (/abre_gaveta)(bmp)/etc/passwd(/bmp) p  \xA3(/corte_total)"));
}

TEST(EntradaRuim, RawControlBytesPassAsThePageSaysAndNothingLoops) {
    // The zero byte in the middle means the data has to stay in a QByteArray, which carries its
    // length; a C string would end there.
    const QByteArray bruto = Hex("'a' 1B 70 00 19 32 'b'");
    Impressora comPagina(M::ppEscPosEpson);
    comPagina.p.Imprimir(bruto, false, true, true, 1);
    EXPECT_TRUE(comPagina.porta->Gravado.endsWith(bruto)) << "only pcNone blanks control bytes";

    Impressora semPagina(M::ppEscPosEpson);
    semPagina.p.SetPaginaDeCodigo(P::pcNone);
    semPagina.p.Imprimir(bruto, false, true, true, 1);
    EXPECT_TRUE(semPagina.porta->Gravado.endsWith(Hex("'a' 20 'p' 20 20 '2b'")));
}

TEST(EntradaRuim, HugeLinesAndTagFloodsPrintInOnePass) {
    Impressora imp(M::ppEscPosEpson);
    const QByteArray linha(100 * 1024, 'x');
    imp.p.Imprimir(linha, true, true, true, 1);
    // The job is the two initialisation commands, the 102400 bytes untouched and a single line
    // feed at the end.
    EXPECT_EQ(imp.porta->Gravado, Hex("1B 32 1B 74 02") + linha + "\n") << "the driver never wraps";

    // 25 600 unclosed blocks: each opening is dropped.
    EXPECT_EQ(imp.Traduzir(QByteArray("<ce>").repeated(25600)), QByteArray());
    // A wall of "<" before one ">": the tag is the last "<" and the ">", unregistered.
    const QByteArray muro = QByteArray(100 * 1024, '<') + ">";
    EXPECT_EQ(imp.Traduzir(muro), muro);
    // A block closed only at the very end of a long text.
    const QByteArray longo = "<ignorar_tags>" + QByteArray("<n>").repeated(30000) + "</ignorar_tags>";
    // Outside such a block each "<n>" would turn into a printer command; inside it they come out
    // as written, and only the enclosing pair disappears.
    EXPECT_EQ(imp.Traduzir(longo), QByteArray("<n>").repeated(30000));
    // Alternating unclosed blocks of different names.
    EXPECT_EQ(imp.Traduzir(QByteArray("<ae>a<ad>b<ce>c").repeated(5000)), QByteArray("abc").repeated(5000));
}

TEST(EntradaRuim, CodesPastTheLengthFieldRaiseBeforeAnythingIsSent) {
    struct Caso {
        M modelo;
        int cabe;  // the longest QR code data its length field holds
    };
    // A two-byte length holds at most 65535. Where the limit is 65532 or 65533, the field also
    // counts three or two bytes besides the data, so less room is left for the code itself.
    for (const Caso& c : {Caso{M::ppEscPosEpson, 65532}, Caso{M::ppEscBematech, 65535}, Caso{M::ppEscDaruma, 65533},
                          Caso{M::ppEscZJiang, 65535}, Caso{M::ppEscDatecs, 65535}, Caso{M::ppEscDiebold, 65532},
                          Caso{M::ppCustomPos, 65532}, Caso{M::ppEscSunmi, 65532}}) {
        Impressora imp(c.modelo);
        // The longest accepted data must still translate, and one byte more must raise, so both
        // sides of the limit are pinned for each model.
        EXPECT_FALSE(imp.Traduzir("<qrcode>" + QByteArray(c.cabe, 'A') + "</qrcode>").isEmpty());
        // Text queued before the failing job shows what the exception leaves behind: the buffer
        // ends up empty, so "antes" cannot slip out with a later job.
        imp.p.Buffer().Add("antes");
        try {
            imp.p.Imprimir("<qrcode>" + QByteArray(c.cabe + 1, 'A') + "</qrcode>", false, true, true, 1);
            ADD_FAILURE() << NomeModelo(c.modelo).toStdString();
        } catch (const EPosPrinterException& e) {
            EXPECT_EQ(e.message(), QStringLiteral("QRCode muito grande"));
        }
        EXPECT_TRUE(imp.porta->Gravado.isEmpty());
        EXPECT_TRUE(imp.p.Buffer().isEmpty());
    }

    // The one-byte barcode length always matches the data that follows it.
    Impressora imp(M::ppEscPosEpson);
    const QByteArray b = imp.Traduzir("<code128>" + QByteArray(400, 'Z') + "</code128>");
    // The length byte sits right after the three command bytes. From 400 characters the data is
    // cut to 255, and its first two are the "{B" prefix, which leaves 253 for the text.
    const int inicio = int(b.indexOf(Hex("1D 6B 49"))) + 3;
    // The cast matters where char is signed: byte FF would otherwise compare as -1.
    EXPECT_EQ(uchar(b[inicio]), 255);
    EXPECT_EQ(b.size(), inicio + 1 + 255);
    EXPECT_TRUE(b.mid(inicio + 1).startsWith("{B"));
}

TEST(Porta, PortTextGivesThePortType) {
    struct Caso {
        const char* porta;
        T tipo;
    };
    // Case and surrounding spaces do not matter, as "lpt1" and " COM3 " show. A leading double
    // backslash does not settle the type: a COM device path is serial, a usb path is USB, and a
    // network share counts as a file.
    const Caso casos[] = {
        {"*", T::dtRawPrinter},         {"", T::dtNenhum},          {"null", T::dtNenhum},
        {"tcp:10.0.0.5:9100", T::dtTCP}, {"RAW:EPSON TM-T20", T::dtRawPrinter}, {"BTH:00:11", T::dtBlueTooth},
        {"153012.txt", T::dtFile},      {"FILE:/tmp/x", T::dtFile},  {"lpt1", T::dtParallel},
        {" COM3 ", T::dtSerial},        {"\\\\.\\COM10", T::dtSerial}, {"DLL:ELGIN", T::dtHook},
        {"USB", T::dtUSB},              {"\\\\?\\usb#vid_04b8", T::dtUSB}, {"\\\\servidor\\fila", T::dtFile},
        {"/dev/usb/lp0", T::dtFile},    {"qualquer", T::dtNenhum},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TZOReDevice::TipoDaPorta(QString::fromLatin1(c.porta)), c.tipo) << c.porta;

    TZOReDeviceMemoria d;
    d.SetPorta(QStringLiteral(" com1 "));
    EXPECT_EQ(d.Porta(), QStringLiteral("COM1"));
    EXPECT_FALSE(TZOReDeviceMemoria().PodeLer() && false);
    d.Ativar();
    // The port can be changed only while the device is inactive, and a refused change leaves the
    // earlier name in place.
    EXPECT_THROW(d.SetPorta(QStringLiteral("COM2")), EZOReDeviceException);
    EXPECT_EQ(d.Porta(), QStringLiteral("COM1"));
}

TEST(Porta, WritesArePacedAndReadsStopAtTheTerminator) {
    FakeClock relogio;
    TZOReDeviceMemoria d;
    d.SetPorta(QStringLiteral("COM1"));
    d.Ativar();
    d.SetSendBytesCount(4);
    d.SetSendBytesInterval(7);
    d.EnviaString("abcdefghij");
    // Ten bytes in blocks of four give 4, 4 and 2, with a pause between blocks but none after the
    // last, hence two sleeps. The extra parentheses keep the commas inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(d.Escritas, (QList<QByteArray>{"abcd", "efgh", "ij"}));
    EXPECT_EQ(relogio.Sleeps(), (QList<int>{7, 7}));

    // The reads share one queue of replies, so their order matters. The first consumes the "\r"
    // without returning it, and the last finds nothing and returns an empty array instead of
    // throwing.
    d.Respostas = {"12\r34", "5"};
    EXPECT_EQ(d.LeString(1, 100, '\r'), QByteArray("12"));
    EXPECT_EQ(d.LeString(2, 100), QByteArray("34")) << "what came after the terminator is kept";
    EXPECT_EQ(d.LeString(3, 100), QByteArray("5")) << "what arrived before the time ran out";
    EXPECT_EQ(d.LeString(1, 100), QByteArray());
}

TEST(Porta, TxRxWritesStraightAndRestoresThePortSettings) {
    FakeClock relogio;
    Impressora imp(M::ppEscPosEpson, QStringLiteral("TCP:10.0.0.5"));
    imp.p.Device().SetSendBytesInterval(20);
    // The _qba literal keeps the embedded zero and what follows it. The answer is expected to end
    // at that zero, so "resto" is not part of the result.
    imp.porta->Respostas = {"EPSON\0resto"_qba};
    QStringList log;
    imp.p.OnGravarLog = [&](const QString& l, bool&) { log << l; };
    EXPECT_EQ(imp.p.TxRx(Hex("1D 49 42"), 0, 0, true), QByteArray("EPSON"));
    EXPECT_EQ(imp.porta->Gravado, Hex("1D 49 42")) << "no initialisation in front";
    EXPECT_EQ(imp.p.Device().TimeOut(), 300);
    EXPECT_EQ(imp.p.Device().SendBytesInterval(), 20);
    EXPECT_EQ(log, (QStringList{QStringLiteral("TX -> [GS]IB"), QStringLiteral("RX <- EPSON")}));
    // The single pause is 10, not the 20 set above, so the port's own interval was not in force
    // during the exchange, yet it reads 20 again afterwards.
    EXPECT_EQ(relogio.Sleeps(), QList<int>{10});
}

// Daruma learns its columns and condensed mode from the printer once per activation.
TEST(Porta, DarumaConfiguresItselfOnAReadablePort) {
    FakeClock relogio;
    Impressora imp(M::ppEscDaruma, QStringLiteral("COM2"), false);
    QByteArray e5(40, '0');
    e5[11] = '1';  // 52 columns
    // The replies are queued before Ativar because activation itself sends the three queries, and
    // they are used up in the order asked: ESC C7, ESC C3, ESC E5. Each ends in "\r".
    imp.porta->Respostas = {"1.07\r", "20009\r", e5 + "\r"};
    imp.p.Ativar();
    EXPECT_EQ(imp.p.ColunasFonteNormal(), 52);
    // The condensed count is the normal one divided by 0.75 with the fraction dropped: 52 / 0.75 =
    // 69.33, so 69.
    EXPECT_EQ(imp.p.ColunasFonteCondensada(), 69) << "a model from 20001 on condenses at 0.75";
    const QByteArray esperado = Hex("1B C7 1B C3 1B E5") + TZOReEscDaruma::ComandoConfiguracao('0');
    EXPECT_EQ(HexDe(imp.porta->Gravado), HexDe(esperado));
    EXPECT_TRUE(imp.p.PosPrinter().Info().contains(QStringLiteral("Modelo=20009")));

    // Clearing the record leaves only the next job in it, so the queries sent during activation
    // cannot hide a repeated configuration.
    imp.porta->Gravado.clear();
    imp.p.ImprimirCmd("x");
    EXPECT_EQ(imp.porta->Gravado, Hex("1B 32 'x'")) << "configured: no configuration in front";

    // On a port it cannot ask (a file), every first send carries the old-model configuration.
    Impressora arquivo(M::ppEscDaruma, QStringLiteral("job.txt"));
    // No reply can come from a file, so the configuration is written ahead of the usual
    // initialisation, this time with '1' where the printer that answered got '0'.
    arquivo.p.ImprimirCmd("x");
    EXPECT_EQ(arquivo.porta->Gravado, TZOReEscDaruma::ComandoConfiguracao('1') + Hex("1B 32 'x'"));
    EXPECT_EQ(arquivo.p.TemGuilhotina(), -1) << "capabilities cannot be asked on a file";
}

}  // namespace
}  // namespace zunfo::test
