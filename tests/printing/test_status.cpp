// Questions to the printer: status and identity by brand, the capabilities they give, and
// cheques: layouts, the waiting for the slip, the MICR line and the page that prints.
#include "PrintingSupport.h"
#include "support/MensagemErro.h"
#include "support/FakeClock.h"
#include "support/TestHome.h"

#include "platform/uCMC7.h"
#include "platform/uExtenso.h"
#include "printing/uZORePaginaCodigo.h"

#include <QDate>
#include <gtest/gtest.h>

namespace zunfo::test {
namespace {

using M = TZORePosPrinterModelo;
using S = TZORePosTipoStatus;
using St = TZORePosPrinterStatus;

// A printer on a readable port whose capabilities were asked already (Epson's answers).
struct Perguntada : Impressora {
    // For Epson and Star the five queued answers match the five identity requests: maker,
    // firmware, model, serial and the capabilities byte. The serial is not empty because an empty
    // one makes Epson ask a second time, which would take the capabilities byte as the serial.
    // Other models get no answers and are only initialised.
    explicit Perguntada(M modelo, uchar capacidades = 0x00) : Impressora(modelo, QStringLiteral("COM1")) {
        if (modelo == M::ppEscPosEpson || modelo == M::ppEscPosStar) {
            porta->Respostas = {QByteArray("_EPSON\0", 7), QByteArray("\0", 1), QByteArray("\0", 1),
                                QByteArray("_S1\0", 4), QByteArray(1, char(capacidades))};
            // Any capability question triggers the whole identity round, so this one call stores
            // the capabilities. It has to come before the clearing below, otherwise those requests
            // would show up among the bytes a test compares.
            p.TemCheque();
        }
        p.Inicializar();
        // Initialisation has written its own commands by now. Clearing both queues lets a test
        // compare just the bytes of the call it makes and hand out answers from the first one.
        porta->Gravado.clear();
        porta->Respostas.clear();
    }
};

TEST(Status, EachBrandAsksItsRequestsAndReadsItsBits) {
    FakeClock relogio;
    struct Caso {
        M modelo;
        QList<QByteArray> respostas;
        const char* pedidos;
        St esperado;
    };
    const char* epson = "10 04 01 10 04 02 10 04 04";
    // Polarity differs from bit to bit. In Epson's first byte bit 2 set means a closed drawer: 16
    // reports nothing, while 12, with that bit clear, reports stGavetaAberta. In Bematech's second
    // byte drawer and cover count as open when their bits are clear, so 00 gives both and 90 or F6
    // neither. A missing or short answer gives stErroLeitura alone, as with two Epson answers
    // instead of three or one Bematech byte instead of five. The last two models send nothing and
    // report an empty set.
    const Caso casos[] = {
        {M::ppEscPosEpson, {Hex("16"), Hex("12"), Hex("12")}, epson, {}},
        {M::ppEscPosEpson, {Hex("12"), Hex("12"), Hex("12")}, epson, {S::stGavetaAberta}},
        {M::ppEscPosEpson, {Hex("7E"), Hex("12"), Hex("12")}, epson, {S::stOffLine, S::stErro, S::stImprimindo}},
        {M::ppEscPosEpson, {Hex("16"), Hex("7E"), Hex("12")}, epson, {S::stTampaAberta, S::stImprimindo, S::stSemPapel, S::stErro}},
        {M::ppEscPosEpson, {Hex("16"), Hex("12"), Hex("04")}, epson, {S::stPoucoPapel}},
        {M::ppEscPosEpson, {Hex("16"), Hex("12"), Hex("40")}, epson, {S::stSemPapel}},
        {M::ppEscPosEpson, {Hex("16"), Hex("12")}, epson, {S::stErroLeitura}},
        {M::ppEscBematech, {Hex("04 90 00 00 00")}, "1D F8 31", {S::stImprimindo}},
        {M::ppEscBematech, {Hex("18 00 00 00 00")}, "1D F8 31", {S::stOffLine, S::stImprimindo, S::stGavetaAberta, S::stTampaAberta}},
        {M::ppEscBematech, {Hex("00 F6 00 00 00")}, "1D F8 31", {S::stPoucoPapel, S::stSemPapel, S::stErro}},
        {M::ppEscBematech, {Hex("00")}, "1D F8 31", {S::stErroLeitura}},
        {M::ppEscVox, {Hex("09")}, "05", {}},
        {M::ppEscVox, {Hex("16")}, "05", {S::stOffLine, S::stSemPapel, S::stGavetaAberta, S::stTampaAberta, S::stPoucoPapel}},
        {M::ppEscDaruma, {Hex("10"), Hex("10")}, "05 1D 05", {}},
        {M::ppEscDaruma, {Hex("A9"), Hex("10")}, "05 1D 05", {S::stImprimindo, S::stErro, S::stOffLine, S::stSemPapel, S::stTampaAberta}},
        {M::ppEscDaruma, {Hex("10"), Hex("CB")}, "05 1D 05",
         {S::stPoucoPapel, S::stSemPapel, S::stOffLine, S::stTampaAberta, S::stErro, S::stGavetaAberta}},
        {M::ppEscPosStar, {Hex("02"), Hex("00")}, "1D 72 01 1D 72 02", {S::stPoucoPapel}},
        {M::ppEscPosStar, {Hex("08"), Hex("01")}, "1D 72 01 1D 72 02", {S::stSemPapel, S::stGavetaAberta}},
        {M::ppEscEpsonP2, {}, "", {}},
        {M::ppTexto, {}, "", {}},
    };
    for (const Caso& c : casos) {
        Perguntada imp(c.modelo);
        // The answers must be queued after construction, since the constructor empties the queue.
        imp.porta->Respostas = c.respostas;
        const St s = imp.p.LerStatusImpressora(1);
        // value(0) yields an empty array for the models with no answers, where an indexed access
        // would be out of range.
        const std::string nome = NomeModelo(c.modelo).toStdString() + " " + HexDe(c.respostas.value(0));
        EXPECT_EQ(s.Bits(), c.esperado.Bits()) << nome;
        EXPECT_EQ(HexDe(imp.porta->Gravado), HexDe(Hex(c.pedidos))) << nome;
    }
}

TEST(Status, APrinterWithASlipStationAlsoReportsTheSlipAndTheMicrPaper) {
    FakeClock relogio;
    // Capability bit 08 announces the slip station. It makes the status call send two more
    // requests after the usual three, so five answers are needed for each reading.
    Perguntada imp(M::ppEscPosEpson, 0x08);
    ASSERT_EQ(imp.p.TemCheque(), 1);
    // In the two slip bytes bits 2, 5 and 6 tell by being clear, and bit 3 tells waiting by being
    // set. 08 has only bit 3, which gives stSlip, stAguardandoSlip, stTOF and stBOF; 64 has bits
    // 2, 5 and 6 set and bit 3 clear, so it adds nothing.
    imp.porta->Respostas = {Hex("16"), Hex("12"), Hex("12"), Hex("08"), Hex("64")};
    const St s = imp.p.LerStatusImpressora(1);
    EXPECT_EQ(s.Bits(), (St{S::stSlip, S::stAguardandoSlip, S::stTOF, S::stBOF}).Bits());
    EXPECT_EQ(HexDe(imp.porta->Gravado), HexDe(Hex("10 04 01 10 04 02 10 04 04 10 04 05 10 04 08 01")));

    // Here 6C sets all four bits and leaves only the waiting. 28 has bit 2 clear for stMICR, bit 3
    // set for the waiting, bit 5 set so no stTOF, and bit 6 clear for stBOF.
    imp.porta->Respostas = {Hex("16"), Hex("12"), Hex("12"), Hex("6C"), Hex("28")};
    EXPECT_EQ(imp.p.LerStatusImpressora(1).Bits(), (St{S::stAguardandoSlip, S::stMICR, S::stBOF}).Bits());
}

TEST(Info, EachBrandAsksItsIdentityAndFillsTheCapabilities) {
    FakeClock relogio;
    struct Caso {
        M modelo;
        QList<QByteArray> respostas;
        const char* pedidos;
        const char* info;
    };
    // An empty answer leaves its line out, as firmware and model do for Star. For CUSTOM the model
    // byte can call for a further request: 8E asks 1D 49 FF and 02 29 then means Q3X, an
    // underscore asks 1D 49 05 and BC means KUBE II, and an unknown 07 is shown as [7]. Sunmi
    // gives up after its first request when the firmware comes back empty, and otherwise reports a
    // cutter without asking. Diebold's maker name needs no request. The order of the lines in the
    // text is part of what is checked.
    const Caso casos[] = {
        {M::ppEscPosEpson,
         {QByteArray("_EPSON\0", 7), QByteArray("_1.05\0", 6), QByteArray("_TM-T20X\0", 9), QByteArray("\0", 1), "ABC123", "",
          Hex("4A")},
         "1D 49 42 1D 49 41 1D 49 43 1D 49 44 1D 49 44 1D 49 32",
         "Fabricante=EPSON\nFirmware=1.05\nModelo=TM-T20X\nSerial=ABC123\nGuilhotina=1\nCheque=1\n MICR=1\nAutenticacao=1"},
        {M::ppEscPosStar, {QByteArray("_STAR\0", 6), QByteArray("\0", 1), QByteArray("\0", 1), QByteArray("_9\0", 3), Hex("02")},
         "1D 49 42 1D 49 41 1D 49 43 1D 49 44 1D 49 32",
         "Fabricante=STAR\nSerial=9\nGuilhotina=1\nCheque=0\n MICR=0\nAutenticacao=0"},
        {M::ppEscBematech, {"MP-4200 TH", "1234567890AB", "", "010", Hex("00 00 04 00 00")},
         "1D F9 27 00 1D F9 27 01 1D F9 27 03 1D F8 31", "Modelo=MP-4200 TH\nSerial=1234567890AB\nFirmware=010\nGuilhotina=0"},
        {M::ppEscVox, {"I9        ", "", "1.0", Hex("00 00")}, "1D F9 27 00 1D F9 27 01 1D F9 27 03 1D F8 31",
         "Modelo=I9\nFirmware=1.0"},
        {M::ppEscDiebold, {}, "", "Fabricante=Diebold"},
        {M::ppCustomPos, {"1.23", Hex("8E"), Hex("02 29"), Hex("02")}, "1D 49 03 1D 49 01 1D 49 FF 1D 49 02",
         "Fabricante=CUSTOM\nFirmware=1.23\nModelo=Q3X\nGuilhotina=1"},
        {M::ppCustomPos, {"1.00", "_", Hex("BC"), Hex("00")}, "1D 49 03 1D 49 01 1D 49 05 1D 49 02",
         "Fabricante=CUSTOM\nFirmware=1.00\nModelo=KUBE II\nGuilhotina=0"},
        {M::ppCustomPos, {"1.00", Hex("07")}, "1D 49 03 1D 49 01 1D 49 02", "Fabricante=CUSTOM\nFirmware=1.00\nModelo=[7]"},
        {M::ppEscDatecs, {"DPP-250               1.0", "", " 12345678 ", ""}, "1B 5A 1B 4E",
         "Fabricante=Datecs\nFirmware=1.0\nModelo=DPP-250\nSerial=12345678\nGuilhotina=0"},
        {M::ppEscSunmi,
         {QByteArray("_1.2.3\0", 7), QByteArray("_SUNMI\0", 7), QByteArray("_NT311\0", 7), QByteArray("_SN9\0", 5)},
         "1D 49 41 1D 49 42 1D 49 43 1D 49 44", "Firmware=1.2.3\nFabricante=SUNMI\nModelo=NT311\nGuilhotina=1\nSerial=SN9"},
        {M::ppEscSunmi, {QByteArray("\0", 1)}, "1D 49 41", ""},
        {M::ppEscEpsonP2, {}, "", ""},
    };
    for (const Caso& c : casos) {
        Impressora imp(c.modelo, QStringLiteral("COM1"));
        imp.porta->Respostas = c.respostas;
        const QString info = imp.p.LerInfoImpressora();
        const std::string nome = NomeModelo(c.modelo).toStdString();
        EXPECT_EQ(info, QString::fromLatin1(c.info)) << nome;
        EXPECT_EQ(HexDe(imp.porta->Gravado), HexDe(Hex(c.pedidos))) << nome;
    }

    Impressora epson(M::ppEscPosEpson, QStringLiteral("COM1"));
    epson.porta->Respostas = casos[0].respostas;
    // One round of answers has to serve all four questions: the first call reads it and the others
    // use what was stored. The byte 4A has bits 1, 3 and 6 set, which here covers cutter, cheque,
    // MICR and authentication.
    EXPECT_EQ(epson.p.TemGuilhotina(), 1);
    EXPECT_EQ(epson.p.TemCheque(), 1);
    EXPECT_EQ(epson.p.TemMICR(), 1);
    EXPECT_EQ(epson.p.TemAutenticacao(), 1);
    Impressora bema(M::ppEscBematech, QStringLiteral("TCP:10.0.0.9"));
    EXPECT_EQ(bema.p.TemCheque(), 0) << "asked, not there";
    // A RAW spooler port cannot be read, so the capability stays unknown at -1, which differs from
    // the 0 of a printer that was asked. Asking for the identity outright raises an error before a
    // byte is written.
    Impressora spooler(M::ppEscPosEpson, QStringLiteral("RAW:EPSON"));
    EXPECT_EQ(spooler.p.TemCheque(), -1);
    EXPECT_EQ(MensagemDe([&] { spooler.p.LerInfoImpressora(); }),
              QStringLiteral("Leitura de Informações não disponível na porta: dtRawPrinter"));
    EXPECT_TRUE(spooler.porta->Gravado.isEmpty());
}

// ---------------------------------------------------------------- cheque layouts

TEST(Cheques, TheBuiltInTableAndLayoutFilesGiveThePositions) {
    TestHome home;
    TZORePosCheques padrao;
    // No Load() is needed first: the lookup itself fills the table, and with no layout file in the
    // test home it takes the built-in one.
    const TZORePosCheque* bradesco = padrao.FindPosCheque(237, false);
    ASSERT_NE(bradesco, nullptr);
    EXPECT_EQ(bradesco->FNome, QStringLiteral("BRADESCO"));
    EXPECT_EQ(bradesco->FValor, QPoint(46, 67));
    EXPECT_EQ(bradesco->FComplemento, QPoint(165, 14));
    EXPECT_EQ(padrao.Dimensao(), QPoint(154, 93)) << "the banks' own Dimensao is not read";
    EXPECT_EQ(padrao.BancoPadrao(), 341);
    // The second argument decides what an unknown bank gives: null when false, the default bank's
    // layout when true.
    EXPECT_EQ(padrao.FindPosCheque(999, false), nullptr);
    EXPECT_EQ(padrao.FindPosCheque(999, true)->FCodBanco, 341);
    EXPECT_EQ(padrao.Lista().size(), 9);

    struct Caso {
        const char* arquivo;
        QPoint dimensao;
        int bancoPadrao;
        int bancos;
    };
    // Sections count as banks only when their name is a positive number, so [abc], [-5] and the
    // commented [104] are skipped. A BancoPadrao that has no section of its own, like 7 in the
    // first case, gives way to the first bank listed, here 1. Without a [Cheque] section the size
    // is 0,0. A file with no bank at all still yields one entry, with code 0.
    const Caso casos[] = {
        {"[Cheque]\nDimensao=160\nBancoPadrao=7\n[001]\nNome=BB\nValor=10,x\n[abc]\nNome=outro\n[-5]\n; [104]\n[104]\nValor=1,2\n",
         {160, 0}, 1, 2},
        {"[237]\nValor=5,6\n", {0, 0}, 237, 1},
        {"[Cheque]\nDimensao=150,90\nBancoPadrao=104\n[237]\n[104]\n", {150, 90}, 104, 2},
        {"[Cheque]\nDimensao=150,90\n", {150, 90}, 0, 1},
    };
    for (const Caso& c : casos) {
        home.Write(QStringLiteral("ZORePosCheque.ini"), c.arquivo);
        TZORePosCheques t;
        t.Load();
        EXPECT_EQ(t.Dimensao(), c.dimensao) << c.arquivo;
        EXPECT_EQ(t.BancoPadrao(), c.bancoPadrao) << c.arquivo;
        EXPECT_EQ(t.Lista().size(), c.bancos) << c.arquivo;
    }
    // The layout file of the last case is still in place and names no bank, so the lookup ends at
    // the stand-by entry PADRAO with its own points.
    TZORePosCheques semBancos;
    const TZORePosCheque* vazio = semBancos.FindPosCheque(5, true);
    ASSERT_NE(vazio, nullptr);
    EXPECT_EQ(vazio->FNome, QStringLiteral("PADRAO"));
    EXPECT_EQ(vazio->FValor, QPoint(43, 63));

    home.Write(QStringLiteral("ZORePosCheque.ini"), "[001]\nNome=BB\nValor=10,x\n");
    TZORePosCheques arquivo;
    EXPECT_EQ(arquivo.FindPosCheque(1, false)->FValor, QPoint(10, 0)) << "a part that is not a number counts 0";
    EXPECT_EQ(MensagemDe([&] { arquivo.SetFileName(home.File(QStringLiteral("outro.ini"))); }),
              QStringLiteral("Arquivo: %1 não encontrado").arg(home.File(QStringLiteral("outro.ini"))));
}

// ---------------------------------------------------------------- cheque printing

QByteArray Texto(int x, int y, const QByteArray& t) {
    // Sets the horizontal and then the vertical position in page mode, each as two bytes with the
    // low one first, so 615 travels as 67 02. The line feed closes the part.
    return Hex("1B 24") + EscPos::LE16(x) + Hex("1D 24") + EscPos::LE16(y) + t + Hex("0A");
}

// Enters page mode with text running from bottom to top, so lines follow the long side of the
// cheque. The last four bytes give the area's width and height, low byte first: 1C 02 is 540 and
// 5A 03 is 858. Positions along a line therefore go up to 858 and positions across up to 540.
const QByteArray kPaginaCheque = Hex("1B 4C 1B 54 01 1B 32 1B 57 00 00 00 00 1C 02 5A 03");
// Prints the composed page, returns to standard mode and then sends the form feed that releases
// the slip. The page has to be printed first, because leaving page mode discards what it still
// holds.
const QByteArray kFimCheque = Hex("1B 0C 1B 53 0C");

TEST(Cheques, ACheckPrintsEachPartAtItsBanksPointInPageMode) {
    TestHome home;
    FakeClock relogio;
    Perguntada imp(M::ppEscPosEpson, 0x02 | 0x08);
    QStringList log;
    imp.p.OnGravarLog = [&](const QString& l, bool&) { log << l; };
    // Angle brackets in the payee become parentheses, so a name such as this one cannot be taken
    // for a cut tag. The log keeps the text as it was passed.
    imp.p.ImprimirCheque(999, 1234.5, QDate(2026, 3, 9), QStringLiteral("Fornecedor <corte>"), QStringLiteral("São Paulo"),
                         QStringLiteral("Ref. NF 123"), false, 30);
    const auto cp = [](const char* t) { return ZORePaginaCodigo::Converter(ZORePaginaCodigo::DoSistema(QString::fromUtf8(t)), TZORePosPaginaCodigo::pc850); };
    const QByteArray esperado =
        Hex("1B 3D 01 1B 66 00 2C 1B 4A 00 1D 28 47 02 00 30 04 1D 28 47 02 00 54 01") + kPaginaCheque +
        Texto(615, 161, "#1.234,50#") +
        Texto(22, 204, "#mil duzentos e trinta e quatro reais e cinquenta centavos#") +
        Texto(5, 285, "Fornecedor (corte)") + Texto(333, 328, cp("São Paulo")) + Texto(531, 328, "09") +
        Texto(587, 328, cp("Março")) + Texto(768, 328, "2026") + Texto(5, 514, "Ref. NF 123") + kFimCheque;
    EXPECT_EQ(HexDe(imp.porta->Gravado), HexDe(esperado));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "ImprimirCheque( 999, 1234.50, 09/03/2026, Fornecedor <corte>, São Paulo, Ref. NF 123, NaoLerCMC7, 30 )")));
    EXPECT_TRUE(log.contains(QStringLiteral("   Banco 999 nao encontrado, usando Banco: 341")));

    imp.porta->Gravado.clear();
    // Layout points are mirrored against the 154 by 93 cheque and then scaled: (154 - 10) * 5.65 =
    // 813.6 is cut to 813, and (93 - 20) * 6.2 = 452.6 to 452. Unlike the payee above, this text
    // is decoded for tags. The last argument goes out in tenths of a second, so 5 becomes 32 hex,
    // which is 50.
    imp.p.ImprimirTextoCheque(10, 20, "<n>Pago</n>", false, 5);
    EXPECT_EQ(HexDe(imp.porta->Gravado),
              HexDe(Hex("1B 3D 01 1B 66 00 32 1B 4A 00 1D 28 47 02 00 30 04 1D 28 47 02 00 54 01") + kPaginaCheque +
                    Texto(813, 452, Hex("1B 21 08 'Pago' 1B 21 00")) + kFimCheque));

    // Only the cutter bit is set, so the printer has answered that it has neither slip station nor
    // MICR reader.
    Perguntada semCheque(M::ppEscPosEpson, 0x02);
    EXPECT_EQ(MensagemDe([&] { semCheque.p.ImprimirCheque(1, 1, QDate(2026, 1, 1), {}, {}, {}, false, 0); }),
              QStringLiteral("Sem Impressora de Cheques"));
    EXPECT_EQ(MensagemDe([&] { semCheque.p.ImprimirTextoCheque(1, 1, "x", false, 0); }), QStringLiteral("Sem Impressora de Cheques"));
    EXPECT_EQ(MensagemDe([&] { semCheque.p.LerCMC7(false, 0); }), QStringLiteral("Sem leitor MICR"));
    // On a port that cannot be read the message is about the port and not about a missing reader,
    // since the capability was never learnt.
    Impressora spooler(M::ppEscPosEpson, QStringLiteral("RAW:EPSON"));
    EXPECT_EQ(MensagemDe([&] { spooler.p.LerCMC7(false, 0); }),
              QStringLiteral("Leitura de Informações não disponível na porta: dtRawPrinter"));
}

TEST(Cheques, TheWaitForTheSlipTellsEachStepAndTheMicrLineChoosesTheBank) {
    TestHome home;
    FakeClock relogio;
    Perguntada imp(M::ppEscPosEpson, 0x08);
    QList<TZORePosOperacaoCheque> passos;
    imp.p.OnAguardarCheque = [&](St, TZORePosOperacaoCheque op, bool&) { passos << op; };
    QStringList log;
    imp.p.OnGravarLog = [&](const QString& l, bool&) { log << l; };
    // Each list answers one complete status reading of five requests. The two differ only in the
    // fourth byte: 28 has bit 5 set, so the top sensor sees no paper yet, and 08 has it clear,
    // which gives stTOF and ends the wait.
    const QList<QByteArray> esperando = {Hex("16"), Hex("12"), Hex("12"), Hex("28"), Hex("6C")};
    const QList<QByteArray> noTopo = {Hex("16"), Hex("12"), Hex("12"), Hex("08"), Hex("6C")};
    // Two status readings come before the MICR answer, and that order must match the driver's
    // requests. The length 37 is given explicitly so that the closing NUL belongs to the answer.
    imp.porta->Respostas = esperando + noTopo + QList<QByteArray>{QByteArray("_\x40<23712345<0180000015>400000012345:\0", 37)};
    imp.p.ImprimirCheque(1, 10, QDate(2026, 1, 2), QStringLiteral("X"), QStringLiteral("Y"), QString(), true, 10);

    using O = TZORePosOperacaoCheque;
    QList<O> esperado{O::agcImpressao};
    // Between two status readings the driver sleeps ten times 50 ms and raises the event at each
    // slice, so a handler can cancel within the half second.
    for (int i = 0; i < 10; ++i) esperado << O::agcSleep;
    esperado << O::agcConcluido;
    EXPECT_EQ(passos, esperado);
    EXPECT_EQ(relogio.Sleeps().count(50), 10);
    EXPECT_TRUE(log.contains(QStringLiteral("   Usando CodBanco 237, lido do CMC7")));
    // Bradesco's value point is 46,67 on a cheque of 154 by 93, which leaves 108 and 26 after
    // mirroring. The bank passed in the call was 1, so this position proves that the MICR line
    // won.
    const QByteArray bradescoValor = Texto(int(108 * 5.65), int(26 * 6.2), "#10,00#");
    EXPECT_TRUE(imp.porta->Gravado.contains(bradescoValor)) << "printed at Bradesco's point";
    EXPECT_TRUE(imp.porta->Gravado.startsWith(Hex("1B 3D 01 1B 66 00 00 1B 4A 00 1C 28 66 08 00 00 FF 01 01 02 01 03 00 1C 61 30 01")))
        << "the load reads the MICR line";

    // A cancel from the event ejects the cheque and prints nothing.
    passos.clear();
    imp.porta->Gravado.clear();
    // One status reading is enough here, because the cancel comes with the first event, before any
    // sleep.
    imp.porta->Respostas = esperando;
    imp.p.OnAguardarCheque = [&](St, O op, bool& cancelar) {
        passos << op;
        if (op == O::agcImpressao) cancelar = true;
    };
    imp.p.ImprimirCheque(1, 10, QDate(2026, 1, 2), QStringLiteral("X"), QStringLiteral("Y"), QString(), true, 10);
    EXPECT_EQ(passos, (QList<O>{O::agcImpressao, O::agcCancelado}));
    EXPECT_TRUE(imp.porta->Gravado.endsWith(Hex("10 05 03 18 1B 53 1C 61 32 0C"))) << "ejected";
    EXPECT_FALSE(imp.porta->Gravado.contains("#10,00#"));

    // A printer that stops waiting for the slip ends the wait as well.
    passos.clear();
    // The handler that cancels must be replaced first, or it would still be active in this part.
    imp.p.OnAguardarCheque = [&](St, O op, bool&) { passos << op; };
    // In the second reading 24 and 64 both have bit 3 clear, so the printer no longer waits for a
    // slip, and bit 5 is set, so none reached the top sensor. That counts as cancelled, not as
    // finished.
    imp.porta->Respostas = esperando + QList<QByteArray>{Hex("16"), Hex("12"), Hex("12"), Hex("24"), Hex("64")};
    imp.p.LerCMC7(true, 5);
    EXPECT_EQ(passos.first(), O::agcLerCMC7);
    EXPECT_EQ(passos.last(), O::agcCancelado);
}

TEST(Cheques, TheMicrAnswerIsTakenAfterItsHeader) {
    FakeClock relogio;
    struct Caso {
        QByteArray resposta;
        QByteArray lido;
    };
    // The reading starts at the first CMC7 symbol and loses its blanks, so letters before it are
    // dropped and an answer without such a symbol gives an empty text. The lengths are explicit
    // because each answer ends in a NUL. The last literal is split after the 40 since the letters
    // abc would otherwise be read as more hex digits.
    const Caso casos[] = {
        {QByteArray("_\x40  <237 123>  \0", 16), "<237123>"},
        {QByteArray("_ abc\0", 6), ""},  // bit 5 of the header: no reading
        {QByteArray("7*\x40<1>\0", 7), "<1>"},
        {QByteArray("=12345\0", 7), "=12345"},
        {QByteArray("xyz\0", 4), ""},
        {QByteArray("_\x40" "abc=123\0", 10), "=123"},
    };
    for (const Caso& c : casos) {
        Impressora imp(M::ppEscPosEpson, QStringLiteral("COM1"));
        imp.porta->Respostas = {c.resposta};
        EXPECT_EQ(imp.p.LeituraCheque(), c.lido) << HexDe(c.resposta);
        EXPECT_EQ(imp.porta->Gravado, Hex("1C 62"));
    }
}

TEST(Cheques, AmountsInWordsAndTheBankOfACmc7Line) {
    struct Valor {
        double valor;
        const char* extenso;
    };
    // The joining "e" appears before a last group that is at most one hundred or a full hundred:
    // 1001 is "mil e um" and 1100 "mil e cem", but 1234 is "mil duzentos". Whole millions take "de
    // reais". Amounts are rounded to cents first, so 0.999 becomes "um real", and an amount below
    // one real names only its cents.
    const Valor valores[] = {
        {0, "zero reais"},
        {0.01, "um centavo"},
        {1, "um real"},
        {1.01, "um real e um centavo"},
        {2.5, "dois reais e cinquenta centavos"},
        {21, "vinte e um reais"},
        {100, "cem reais"},
        {101, "cento e um reais"},
        {110.9, "cento e dez reais e noventa centavos"},
        {999, "novecentos e noventa e nove reais"},
        {1000, "mil reais"},
        {1001, "mil e um reais"},
        {1100, "mil e cem reais"},
        {1234.5, "mil duzentos e trinta e quatro reais e cinquenta centavos"},
        {16015.75, "dezesseis mil e quinze reais e setenta e cinco centavos"},
        {2000000, "dois milhões de reais"},
        {2500000, "dois milhões e quinhentos mil reais"},
        {0.999, "um real"},
    };
    for (const Valor& v : valores) EXPECT_EQ(platform::ValorPorExtenso(v.valor), QString::fromUtf8(v.extenso)) << v.valor;

    struct Linha {
        const char* cmc7;
        int banco;
    };
    // The bank is the first three digits after the opening symbol, which may be "<" or "=", so 001
    // gives 1. The third line has seven digits in its first field instead of eight and gives 0, as
    // the empty line does.
    for (const Linha& l : {Linha{"<23712345<0180000015>400000012345:", 237}, Linha{"=00112345=0180000015=400000012345=", 1},
                           Linha{"<2371234<0180000015>400000012345:", 0}, Linha{"", 0}})
        EXPECT_EQ(platform::CMC7::Banco(QString::fromLatin1(l.cmc7)), l.banco) << l.cmc7;
}

}  // namespace
}  // namespace zunfo::test
