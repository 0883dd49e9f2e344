// The driver's print pipeline, its initialisation and port handling, buffer, log, model
// selection, activation and the height helpers.
#include "PrintingSupport.h"
#include "printing/uZOReEscPosEpson.h"
#include "support/FakeClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zunfo::test {
namespace {

using M = TZORePosPrinterModelo;
using S = TZORePosTipoStatus;

// Expected sends are compared byte for byte against this sequence. The log test spells the same
// bytes by name, as [ESC]2[ESC]t[STX], so a change to the initialisation has to be made in both
// places.
const QByteArray kInitEpson = Hex("1B 32 1B 74 02");  // default line spacing, code page 850

TEST(Impressora, PrintsBufferThenTextConvertedThenTagsAndEmptiesTheBuffer) {
    Impressora imp(M::ppEscPosEpson);
    imp.p.Buffer().Add(QStringLiteral("<n>Ação</n>"));
    imp.p.Buffer().Add(QStringLiteral("linha\r\ndois"));
    // The first flag adds the closing line feed; jobs printed below with false end at their last
    // character. Both the CR LF in the buffer and the lone CR in the text come out as a single 0A.
    // In code page 850 the letters ç and ã are 87 and C6, and </n> sends 1B 21 00 before the line
    // break.
    imp.p.Imprimir(QStringLiteral("fim\rx"), true, true, true, 1);
    EXPECT_EQ(HexDe(imp.porta->Gravado),
              HexDe(kInitEpson + Hex("1B 21 08 'A' 87 C6 'o' 1B 21 00 0A 'linha' 0A 'doisfim' 0A 'x' 0A")))
        << "buffer lines joined by the line feed, the text right after the last one";
    EXPECT_TRUE(imp.p.Buffer().isEmpty());
}

TEST(Impressora, DecodingAndConversionCanBeSwitchedOff) {
    Impressora imp(M::ppEscPosEpson);
    imp.p.Imprimir(QStringLiteral("<n>ç"), false, false, false, 1);
    // Without conversion ç leaves as its Latin-1 byte E7, not as 87, and the tag is printed as
    // plain characters. The initialisation is still sent, since it does not depend on these flags.
    EXPECT_EQ(HexDe(imp.porta->Gravado), HexDe(kInitEpson + Hex("'<n>' E7")));
}

TEST(Impressora, CopiesSendTheJobThatManyTimes) {
    Impressora imp(M::ppEscPosEpson);
    imp.p.Buffer().Add("x");
    imp.p.Imprimir(QByteArray(), false, true, true, 0);
    EXPECT_TRUE(imp.porta->Gravado.isEmpty()) << "no copy, nothing sent";
    EXPECT_TRUE(imp.p.Buffer().isEmpty()) << "and still the buffer is emptied";

    imp.p.Imprimir(QByteArray("a"), false, true, true, 2);
    // ASSERT stops the test here if a send is missing, because the next lines index into the list.
    ASSERT_EQ(imp.porta->Escritas.size(), 2);
    EXPECT_EQ(imp.porta->Escritas[0], kInitEpson + "a") << "the first send initialises";
    // The initialised state outlives the first copy, so the second carries the job alone.
    EXPECT_EQ(imp.porta->Escritas[1], QByteArray("a"));
}

TEST(Impressora, PrintingInactiveWithoutPortControlRaisesAndEmptiesTheBuffer) {
    // The last argument leaves the driver inactive, and port control is still off, so nothing may
    // activate it during the print.
    Impressora imp(M::ppEscPosEpson, QStringLiteral("MEM"), false);
    imp.p.Buffer().Add("perdido");
    try {
        imp.p.Imprimir(QByteArray("x"), false, true, true, 1);
        FAIL() << "printed while inactive";
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não está Ativo"));
    }
    // The buffer is dropped on the failing path too; otherwise "perdido" would come out at the
    // head of the next job.
    EXPECT_TRUE(imp.p.Buffer().isEmpty());
    EXPECT_TRUE(imp.porta->Gravado.isEmpty());

    imp.p.SetControlePorta(true);
    imp.p.Imprimir(QByteArray("x"), false, true, true, 1);
    EXPECT_TRUE(imp.p.Ativo()) << "with port control the print activates the driver";
}

TEST(Impressora, WithPortControlEachSendOpensAndClosesThePort) {
    struct Caso {
        const char* porta;
        int inicializacoes;  // a serial port keeps the printer initialised between sends
    };
    for (const Caso& c : {Caso{"MEM", 2}, Caso{"COM1", 1}}) {
        Impressora imp(M::ppEscPosEpson, QString::fromLatin1(c.porta));
        imp.p.SetControlePorta(true);
        imp.p.Imprimir(QByteArray("a"), false, true, true, 2);
        // Two copies give this sequence: the activation opens the port, the first copy writes and
        // closes it, the second opens it again, writes and closes. That makes two openings and two
        // closings, with the port left closed.
        EXPECT_EQ(imp.porta->Fechamentos, 2) << c.porta;
        EXPECT_EQ(imp.porta->Aberturas, 2) << c.porta << ": opened by the activation, then again by the second copy";
        EXPECT_FALSE(imp.p.Device().Ativo()) << c.porta;
        // Counts the whole sequence across everything written. On MEM each reopening loses the
        // initialised state, so both copies carry the prefix; on COM1 only the first does.
        EXPECT_EQ(imp.porta->Gravado.count(kInitEpson), c.inicializacoes) << c.porta;
    }
}

TEST(Impressora, InitialisationPrefixesOnlyWhatNeedsIt) {
    Impressora imp(M::ppEscPosEpson);
    // Bytes that already hold the initialisation go out alone.
    imp.p.ImprimirCmd(Hex("1B 40") + kInitEpson + "a");
    EXPECT_EQ(imp.porta->Escritas.last(), Hex("1B 40") + kInitEpson + "a");
    // Finding the initialisation inside the caller's own bytes also marks the printer as
    // initialised, so it is not sent a second time by a later command.
    EXPECT_TRUE(imp.p.Inicializada());

    // Reset sends the bare reset and leaves the printer to be initialised by the next send.
    imp.p.Reset();
    // The reset has to go out without the usual prefix: a reset placed after the initialisation
    // would undo it.
    EXPECT_EQ(imp.porta->Escritas.last(), Hex("1B 40"));
    EXPECT_FALSE(imp.p.Inicializada());
    imp.p.ImprimirCmd("b");
    EXPECT_EQ(imp.porta->Escritas.last(), kInitEpson + "b");

    // Zerar: the reset alone, then the initialisation.
    imp.porta->Escritas.clear();
    imp.p.Zerar();
    // Two separate writes are expected, not one joined block. The extra parentheses keep the
    // preprocessor from reading the comma inside the braces as another macro argument.
    EXPECT_EQ(imp.porta->Escritas, (QList<QByteArray>{Hex("1B 40"), kInitEpson}));
    EXPECT_TRUE(imp.p.Inicializada());

    // A model without an initialisation marks the printer initialised at the first send.
    Impressora texto(M::ppTexto);
    texto.p.ImprimirCmd("x");
    // There is nothing to send for this model, yet the flag must still be set, or each later send
    // would go through the initialisation step again.
    EXPECT_TRUE(texto.p.Inicializada());
}

TEST(Impressora, ImprimirCmdPrintsPendingLinesFirstAndSendsBytesUnchanged) {
    Impressora imp(M::ppEscPosEpson);
    // Without a code page the initialisation shrinks to 1B 32, the line spacing alone, which is
    // why kInitEpson is not used in the expected bytes.
    imp.p.SetPaginaDeCodigo(TZORePosPaginaCodigo::pcNone);
    imp.p.Buffer().Add("<n>a");
    imp.p.ImprimirCmd(Hex("1B 07 'ç'"));
    // The pending line goes first in a write of its own, with its tag translated and the
    // initialisation in front. The command follows in a second write, and its ç is left as it was
    // given.
    EXPECT_EQ(imp.porta->Escritas, (QList<QByteArray>{Hex("1B 32 1B 21 08 'a'"), Hex("1B 07 'ç'")}));
}

TEST(Impressora, ASendHandlerTakesTheBytesInsteadOfThePort) {
    Impressora imp(M::ppEscPosEpson);
    QByteArray recebido;
    // The handler sees the finished bytes, after translation and with the initialisation already
    // in front. Setting tratado is what keeps them from the port.
    imp.p.OnEnviarStringDevice = [&](const QByteArray& d, bool& tratado) {
        recebido = d;
        tratado = true;
    };
    imp.p.ImprimirLinha(QStringLiteral("x"));
    EXPECT_EQ(recebido, kInitEpson + "x\n");
    EXPECT_TRUE(imp.porta->Gravado.isEmpty());
}

TEST(Impressora, BufferPrintsAtOnceWhenItHoldsMoreThanLinhasBuffer) {
    Impressora imp(M::ppEscPosEpson);
    imp.p.SetLinhasBuffer(2);
    imp.p.Buffer().Add("1");
    imp.p.Buffer().Add("2");
    // Two lines only reach the limit of 2. The third exceeds it and sends all three, joined by
    // line feeds and with none after the last.
    EXPECT_TRUE(imp.porta->Gravado.isEmpty());
    imp.p.Buffer().Add("3");
    EXPECT_EQ(imp.porta->Gravado, kInitEpson + "1\n2\n3");
    EXPECT_TRUE(imp.p.Buffer().isEmpty());

    imp.p.Buffer().SetText(QStringLiteral("a\nb\n"));
    // Two lines do not exceed the limit still in force, so they stay in the buffer and can be
    // counted; a phantom third line would have printed and emptied it.
    EXPECT_EQ(imp.p.Buffer().Count(), 2) << "a last line break adds no line";
}

// An outside command set whose printer answers a given status.
class ComStatus : public TZOReEscPosEpson {
public:
    using TZOReEscPosEpson::TZOReEscPosEpson;
    // Set by the test before the call. The same answer is given to each question until the test
    // changes it, so repeated attempts see an unchanged printer.
    TZORePosPrinterStatus resposta;
    // Lets a test check how many attempts were made; it is set back to zero by hand between
    // checks.
    int perguntas = 0;
    void LerStatus(TZORePosPrinterStatus& s) override {
        ++perguntas;
        s = resposta;
    }
};

TEST(Impressora, VerificarImpressoraRefusesAPrinterInTrouble) {
    struct Caso {
        TZORePosPrinterStatus status;
        const char* mensagem;
    };
    // The cases fix which message wins when several conditions hold: open cover, then no paper,
    // then offline, then the general error. Each of the first three rows drops the condition that
    // won in the row before. In the last, low paper does not change the message.
    const Caso casos[] = {
        {{S::stErro, S::stOffLine, S::stSemPapel, S::stTampaAberta}, "Impressora com Tampa Aberta"},
        {{S::stErro, S::stOffLine, S::stSemPapel}, "Impressora Sem Papel"},
        {{S::stErro, S::stOffLine}, "Impressora Desligada"},
        {{S::stErro, S::stPoucoPapel}, "Impressora em Erro"},
    };
    for (const Caso& c : casos) {
        Impressora imp(M::ppTexto, QStringLiteral("COM1"));
        ComStatus conjunto(&imp.p);
        imp.p.SetModeloExterno(&conjunto);
        // Switching to the outside set changes the model, which deactivates the driver, so it has
        // to be activated again before printing.
        imp.p.Ativar();
        imp.p.SetVerificarImpressora(true);
        conjunto.resposta = c.status;
        imp.p.Buffer().Add("x");
        try {
            imp.p.Imprimir(QByteArray(), false, true, true, 1);
            // ADD_FAILURE records the failure and goes on, so the command set below is still
            // detached. FAIL would return from the test at this point.
            ADD_FAILURE() << c.mensagem;
        } catch (const EPosPrinterException& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_TRUE(imp.p.Buffer().isEmpty());
        EXPECT_TRUE(imp.porta->Gravado.isEmpty());
        EXPECT_TRUE(imp.p.Ativo()) << "the driver stays active";
        // conjunto is declared after imp and so is destroyed first. Detaching it here keeps the
        // driver from holding a pointer to a dead object while it is itself destroyed.
        imp.p.SetModeloExterno(nullptr);
    }

    // Paper near its end still prints; a write-only port is never asked.
    Impressora imp(M::ppTexto, QStringLiteral("COM1"));
    ComStatus conjunto(&imp.p);
    imp.p.SetModeloExterno(&conjunto);
    imp.p.Ativar();
    imp.p.SetVerificarImpressora(true);
    conjunto.resposta = {S::stPoucoPapel};
    imp.p.Imprimir(QByteArray("ok"), false, true, true, 1);
    EXPECT_TRUE(imp.porta->Gravado.endsWith("ok"));
    imp.p.SetModeloExterno(nullptr);

    Impressora arquivo(M::ppEscPosEpson, QStringLiteral("saida.txt"));
    // The write-only status comes back by itself even though three attempts are allowed.
    EXPECT_TRUE((arquivo.p.LerStatusImpressora(3) == TZORePosPrinterStatus{S::stApenasEscrita}));
}

TEST(Impressora, StatusIsAskedUntilAReadableAnswerAndTheDrawerBitCanBeInverted) {
    Impressora imp(M::ppTexto, QStringLiteral("COM1"), false);
    ComStatus conjunto(&imp.p);
    imp.p.SetModeloExterno(&conjunto);
    conjunto.resposta = {S::stErroLeitura};
    // The argument limits the attempts. A read error makes the driver ask again, so 3 gives three
    // questions, and the error is returned once they are used up.
    EXPECT_TRUE(imp.p.LerStatusImpressora(3).Contem(S::stErroLeitura));
    EXPECT_EQ(conjunto.perguntas, 3);
    EXPECT_FALSE(imp.p.Ativo()) << "an inactive driver is left inactive";

    conjunto.perguntas = 0;
    conjunto.resposta = {};
    imp.p.ConfigGaveta().SinalInvertido = true;
    // With the signal inverted, an answer that does not report an open drawer is returned as open.
    // A limit of 0 still asks once.
    EXPECT_TRUE((imp.p.LerStatusImpressora(0) == TZORePosPrinterStatus{S::stGavetaAberta}));
    EXPECT_EQ(conjunto.perguntas, 1);
    imp.p.SetModeloExterno(nullptr);
}

TEST(Impressora, CutAndDrawerWaitHalfASecondThroughTheClock) {
    FakeClock relogio;
    Impressora imp(M::ppEscPosEpson);
    // Cutting is switched off as a setting, to show that a direct call to CortarPapel does not
    // consult it.
    imp.p.SetCortaPapel(false);
    imp.p.SetLinhasEntreCupons(5);
    imp.p.CortarPapel(false);
    imp.p.CortarPapel(true);
    imp.p.AbrirGaveta(2);
    // Zero lines means the configured number between receipts, here 5, and each is sent as a space
    // and a line feed.
    imp.p.PularLinhas(0);
    // False gives the cut 1D 56 00 and true gives 1D 56 01, while drawer 2 is sent as 01, counted
    // from zero. Only the first command carries the initialisation.
    EXPECT_EQ(imp.porta->Escritas, (QList<QByteArray>{kInitEpson + Hex("1D 56 00"), Hex("1D 56 01"),
                                                      Hex("1B 70 01 32 C8"), Hex("20 0A").repeated(5)}))
        << "CortarPapel cuts whatever CortaPapel says, without feeding";
    // One pause for each of the two cuts and one for the drawer; feeding lines adds none. The fake
    // clock records the pauses, so they can be checked.
    EXPECT_EQ(relogio.Sleeps(), (QList<int>{500, 500, 500}));
}

TEST(Impressora, LogShowsControlBytesByNameInTheFile) {
    FakeClock relogio;
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/Log/impressao/geral/LOG.txt");
    Impressora imp(M::ppEscPosEpson);
    imp.p.SetArqLOG(arquivo);
    imp.p.Imprimir(QByteArray("<n>a"), false, true, true, 1);

    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the folder is created";
    const QByteArray log = f.readAll();
    // The fake clock stands still at 12:00:00:000, which lets the stamp be compared as exact text.
    EXPECT_TRUE(log.contains("-- 15/01 12:00:00:000 - Imprimir, Copias:1, DecodificarTags:SIM, TraduzirTags:SIM\r\n"));
    EXPECT_TRUE(log.contains(" - <n>a\r\n"));
    EXPECT_TRUE(log.contains(" - TraduzirTag(<n>) -> [ESC]![BS]\r\n"));
    EXPECT_TRUE(log.contains(" - EnviarStringDevice - Inicializando: [ESC]2[ESC]t[STX]\r\n"));
    EXPECT_TRUE(log.contains(" - EnviarStringDevice([ESC]2[ESC]t[STX][ESC]![BS]a)\r\n"));

    // A handler that takes the line keeps it out of the file.
    QStringList linhas;
    imp.p.OnGravarLog = [&](const QString& l, bool& tratado) {
        linhas << l;
        tratado = true;
    };
    const qint64 tamanho = QFileInfo(arquivo).size();
    imp.p.CortarPapel(true);
    // The handler receives the bare message, without the time stamp the file lines carry.
    EXPECT_EQ(linhas.first(), QStringLiteral("CortarPapel(Parcial)"));
    EXPECT_EQ(QFileInfo(arquivo).size(), tamanho);

    // Control bytes in the name table are shown by name. Others, such as 04, 7F and C8, appear as
    // their decimal value in brackets, and printable characters stay as they are.
    EXPECT_EQ(TZORePosPrinter::Legivel(Hex("00 01 02 03 05 06 08 09 0A 0C 0D 11 15 1B 1C 1D 04 7F C8 'a'")),
              QByteArray("[NUL][SOH][STX][ETX][ENQ][ACK][BS][TAB][LF][FF][CR][WAK][NAK][ESC][FS][GS][4][127][200]a"));
}

TEST(Impressora, ABatchOfTheLogWritesItsLinesOnceWithTheTimesTheyHappened) {
    FakeClock relogio;
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/Log/impressao/geral/LOG.txt");
    const QString seguinte = pasta.path() + QStringLiteral("/Log/impressao/geral/LOG2.txt");
    // The marker text tells a file that does not exist from one that is empty.
    const auto conteudo = [](const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    };
    Impressora imp(M::ppEscPosEpson);
    imp.p.SetArqLOG(arquivo);
    {
        // The batch lasts as long as this object, so it needs a name; an unnamed temporary would
        // end at the semicolon.
        const TZORePosPrinter::TLoteLog lote(imp.p);
        imp.p.GravarLog(QStringLiteral("primeira"));
        relogio.Advance(1234);
        {
            const TZORePosPrinter::TLoteLog dentro(imp.p);  // joins the outer one
            // The literal is split because \x takes every hex digit that follows, and E would be
            // read as part of the number. The true flag asks for control bytes by name, giving
            // [ESC]E.
            imp.p.GravarLog(QByteArray("\x1b" "E"), true);
        }
        imp.p.GravarLog(QStringLiteral("sem hora"), false, false);
        // The inner batch has already ended here, so this also shows that only the outermost one
        // writes.
        EXPECT_EQ(conteudo(arquivo), QByteArray("<sem arquivo>")) << "nothing before the batch ends";
        // A new file takes the lines kept so far to the one they were logged for.
        relogio.Advance(1);
        imp.p.SetArqLOG(seguinte);
        imp.p.GravarLog(QStringLiteral("na outra"));
        // Each line keeps the time at which it was logged: the second is stamped 1234 ms after the
        // first although both are written together. The line logged with its last flag false has
        // no stamp.
        EXPECT_EQ(conteudo(arquivo),
                  QByteArray("-- 15/01 12:00:00:000 - primeira\r\n-- 15/01 12:00:01:234 - [ESC]E\r\nsem hora\r\n"));
    }
    EXPECT_EQ(conteudo(seguinte), QByteArray("-- 15/01 12:00:01:235 - na outra\r\n"));
    // Outside a batch each line goes as it comes, also after its folder went away.
    QDir(pasta.path() + QStringLiteral("/Log")).removeRecursively();
    imp.p.GravarLog(QStringLiteral("depois"));
    // The folder is created again and the file starts over, so the earlier "na outra" is gone with
    // the old one.
    EXPECT_EQ(conteudo(seguinte), QByteArray("-- 15/01 12:00:01:235 - depois\r\n"));
}

TEST(Impressora, ALogFileThatCannotBeWrittenDoesNotStopThePrint) {
    Impressora imp(M::ppEscPosEpson);
    // No folder can be created under /proc, so opening the log fails. The failure must stay inside
    // the logging and not reach Imprimir as an exception.
    imp.p.SetArqLOG(QStringLiteral("/proc/nao/pode/LOG.txt"));
    imp.p.Imprimir(QByteArray("a"), false, true, true, 1);
    EXPECT_TRUE(imp.porta->Gravado.endsWith("a"));
}

TEST(Impressora, ActivationLogsAndChecksWhatIsBehindTheport) {
    FakeClock relogio;
    QStringList log;
    TZORePosPrinter p;
    auto d = std::make_unique<TZOReDeviceMemoria>();
    // The printer takes ownership of the device on the move, so the plain pointer is taken first
    // to let the test set its fields. It is valid only while p keeps that device.
    TZOReDeviceMemoria* porta = d.get();
    p.SetDevice(std::move(d));
    p.OnGravarLog = [&](const QString& l, bool&) { log << l; };
    p.SetPorta(QStringLiteral("com3"));
    porta->Parametros = QStringLiteral("9600,8,N,1");
    p.SetModelo(M::ppEscPosEpson);
    p.Ativar();
    EXPECT_TRUE(log.contains(QStringLiteral("SetModelo(ppEscPosEpson)")));
    // The whole block is one log entry, because contains on a string list matches complete
    // entries. The port set as com3 is reported in upper case.
    const QString esperado = QLatin1Char('\n') + QString(80, QLatin1Char('-')) +
                             QStringLiteral("\nATIVAR - 15/01/26 12:00:00:000\n  - Modelo.: EscPosEpson\n"
                                            "  - TimeOut: 300 milissegundos\n  - Porta..: COM3\n  - Tipo...: Serial\n"
                                            "  - Params.: 9600,8,N,1\n") +
                             QString(80, QLatin1Char('-'));
    EXPECT_TRUE(log.contains(esperado)) << log.join(QStringLiteral("|")).toStdString();
    p.Desativar();
    EXPECT_EQ(log.last(), QLatin1Char('\n') + QString(80, QLatin1Char('-')) +
                              QStringLiteral("\nDESATIVAR - 15/01/26 12:00:00:000\n") + QString(80, QLatin1Char('-')));

    // A known USB device chooses the model; a label printer is refused.
    p.SetPorta(QStringLiteral("USB"));
    porta->Hardware = TZOReHardware{true, 1, int(M::ppEscDaruma)};
    p.Ativar();
    // The model reported by the hardware replaces the one chosen with SetModelo before activation.
    EXPECT_EQ(p.Modelo(), M::ppEscDaruma);
    p.Desativar();
    porta->Hardware = TZOReHardware{true, 2, 0};
    try {
        p.Ativar();
        FAIL() << "a label printer was activated";
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Porta: USB não está conectada a uma Impressora"));
    }
    EXPECT_FALSE(p.Ativo());

    p.SetPorta(QString());
    try {
        p.Ativar();
        FAIL() << "an empty port was opened";
    } catch (const Exception& e) {
        // An empty port is refused before anything is opened. The test accepts the general
        // Exception here and relies only on the message.
        EXPECT_EQ(e.message(), QStringLiteral("Porta não definida"));
    }
}

TEST(Impressora, ChangingTheModelDeactivatesAndTheOutsideModelNeedsASet) {
    Impressora imp(M::ppEscPosEpson);
    imp.p.SetModelo(M::ppEscPosEpson);
    EXPECT_TRUE(imp.p.Ativo()) << "the same model changes nothing";
    imp.p.SetModelo(M::ppEscBematech);
    EXPECT_FALSE(imp.p.Ativo());
    EXPECT_EQ(imp.p.PosPrinter().ModeloStr(), QStringLiteral("EscBematech"));
    try {
        imp.p.SetModelo(M::ppExterno);
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhum Modelo Externo atribuído"));
    }
    // The refused change leaves the previous model in place.
    EXPECT_EQ(imp.p.Modelo(), M::ppEscBematech);

    // Leaving an outside model restores the send handler captured at load time.
    int padrao = 0, externo = 0;
    imp.p.OnEnviarStringDevice = [&](const QByteArray&, bool&) { ++padrao; };
    // Loaded captures the handler assigned at that moment, so it has to run after the assignment
    // above and before the outside model brings its own.
    imp.p.Loaded();
    ComStatus conjunto(&imp.p);
    imp.p.SetModeloExterno(&conjunto);
    imp.p.OnEnviarStringDevice = [&](const QByteArray&, bool&) { ++externo; };
    imp.p.SetModelo(M::ppEscPosEpson);
    imp.p.Ativar();
    imp.p.ImprimirCmd("x");
    // The initialisation and the command travel in one send, so the restored handler is called
    // once.
    EXPECT_EQ(padrao, 1);
    EXPECT_EQ(externo, 0);
}

TEST(Impressora, ColumnsAndHeights) {
    TZORePosPrinter p;
    EXPECT_EQ(p.ColunasFonteCondensada(), 48) << "plain text: both ratios 1.0";
    p.SetModelo(M::ppEscPosEpson);
    p.SetColunasFonteNormal(42);
    // The condensed font fits a third more columns, 42 to 56, and the expanded one half as many,
    // 21.
    EXPECT_EQ(p.ColunasFonteCondensada(), 56);
    EXPECT_EQ(p.ColunasFonteExpandida(), 21);

    EXPECT_EQ(p.CalcularAlturaTexto(3), 186);
    EXPECT_EQ(p.CalcularLinhasAltura(186), 93);
    p.SetEspacoEntreLinhas(2);
    EXPECT_EQ(p.CalcularAlturaTexto(3), 12);
    EXPECT_EQ(p.CalcularLinhasAltura(10), 2) << "2.5 rounds to even";
    EXPECT_EQ(p.CalcularLinhasAltura(14), 4) << "3.5 rounds to even";

    struct Qr {
        int tamanho, altura;
    };
    // The lengths sit on both sides of a step: 19 and 20, 121 and 122. Each step adds 32 to the
    // height, and 599 is the longest text accepted; one more character raises.
    for (const Qr& q : {Qr{0, 248}, Qr{19, 248}, Qr{20, 280}, Qr{121, 376}, Qr{122, 408}, Qr{599, 696}})
        EXPECT_EQ(p.CalcularAlturaQRCodeAlfaNumM(QString(q.tamanho, QLatin1Char('A'))), q.altura) << q.tamanho;
    try {
        p.CalcularAlturaQRCodeAlfaNumM(QString(600, QLatin1Char('A')));
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("QRCode muito grande"));
    }
}

TEST(Impressora, PageModeRegionTextConfiguresTheRegionWhenPrinted) {
    Impressora imp(M::ppEscPosEpson);
    imp.p.SetEspacoEntreLinhas(5);
    const QString tags = imp.p.ConfigurarRegiaoModoPagina(10, 20, 400, 300, TZORePosDirecao::dirBaixoParaTopo);
    EXPECT_EQ(tags, QStringLiteral("<mp_direcao>3</mp_direcao><mp_esquerda>10</mp_esquerda><mp_topo>20</mp_topo>"
                                   "<mp_altura>400</mp_altura><mp_largura>300</mp_largura><mp_espaco>5</mp_espaco>"
                                   "</mp_configurar>"));
    // Numbers are sent low byte first: 300 is 2C 01 and 400 is 90 01. Width goes before height
    // here although the tags give the height first, and direction 3 in the tags becomes 01 for the
    // printer.
    EXPECT_EQ(HexDe(imp.Traduzir(tags.toLatin1())), HexDe(Hex("1B 54 01 1B 33 05 1B 57 0A 00 14 00 2C 01 90 01")));
}

}  // namespace
}  // namespace zunfo::test
