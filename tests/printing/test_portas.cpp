// The real ports behind the port texts: network, serial, USB, parallel, spooler, file,
// Bluetooth and the null port, driven through the printer driver.
#include "PrintingSupport.h"
#include "support/MensagemErro.h"
#include "support/FakeClock.h"
#include "support/TestHome.h"
#include "support/ImpressoraTcpFalsa.h"
#include "support/SpoolerFalso.h"

#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "platform/uCanalPorta.h"
#include "platform/uDispositivosUsb.h"
#include "printing/uZOReDevicePorta.h"
#include "platform/uZOReSpooler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace zunfo::test {
namespace {

using M = TZORePosPrinterModelo;

// Deadlines run on real time (sockets wait for real); the pauses between writes are only
// recorded, and each one can look at what the printer received so far.
class RelogioDeRede : public IClock {
public:
    // The timer starts before the object is registered, so Ticks is valid from the first call made
    // through Clock. Clock::Set keeps one process-wide pointer, so the tests declare this object
    // before the driver that reads it and it is destroyed after that driver.
    RelogioDeRede() {
        m_t.start();
        Clock::Set(this);
    }
    // Without this reset the global pointer would go on naming a dead stack object, and the next
    // test that asks for the time would read it.
    ~RelogioDeRede() override { Clock::Set(nullptr); }
    QDateTime Now() const override { return QDateTime(QDate(2026, 1, 15), QTime(12, 0)); }
    qint64 Ticks() const override { return m_t.elapsed(); }
    // Records the requested pause and returns without waiting. The entry is added before the hook
    // runs, so the hook sees its own pause already in Esperas. A hook that needs real time to pass
    // has to wait by itself, as the reset test does with usleep.
    void Sleep(int ms) override {
        Esperas << ms;
        if (AoDormir) AoDormir(ms);
    }
    QList<int> Esperas;
    std::function<void(int)> AoDormir;

private:
    QElapsedTimer m_t;
};

// The bytes the same job makes on an in-memory port: what the network printer must receive.
QByteArray BytesDoTrabalho(const QByteArray& job) {
    // A reference printer with the same model and the same Imprimir flags as the loopback tests
    // that compare whole jobs. Change the flags at one place and not the other, and the two byte
    // streams may no longer match.
    Impressora ref(M::ppEscPosEpson, QStringLiteral("TCP:ref"), false);
    ref.p.SetControlePorta(true);
    ref.p.Imprimir(job, false, true, true, 1);
    return ref.porta->Gravado;
}

// A driver on a port chosen by its text, unlike the in-memory port of the reference printer. Port
// control starts switched on, so a test can call Imprimir without Ativar; tests that hold one
// connection across several calls switch it off and pair Ativar with Desativar.
struct DriverReal {
    TZORePosPrinter p;
    explicit DriverReal(const QString& porta, M modelo = M::ppEscPosEpson) {
        p.SetPorta(porta);
        p.SetModelo(modelo);
        p.SetControlePorta(true);
    }
};

TEST(PortaTcp, PrinterOnLoopbackGetsExactlyTheJobInTheConfiguredChunksAndPauses) {
    ImpressoraTcpFalsa impressora;
    RelogioDeRede relogio;
    QList<qsizetype> chegadosAntesDaPausa;
    // At each pause the hook notes how much the printer has once the line goes quiet. The pauses
    // return at once, so without this wait the bytes of the last chunk might still be on their way
    // when they are counted.
    relogio.AoDormir = [&](int) { chegadosAntesDaPausa << impressora.EsperarSilencio(); };

    const QByteArray job = "</zera><n>Pedido 42</n>\n<ce>Mesa 7</ce>\n1x Pastel de queijo\n</corte_total>";
    const QByteArray esperado = BytesDoTrabalho(job);
    DriverReal d(impressora.TextoPorta());
    d.p.Device().SetSendBytesCount(8);
    d.p.Device().SetSendBytesInterval(20);
    d.p.Imprimir(job, false, true, true, 1);

    // The bytes arrive on another connection endpoint, so the test waits for the full count before
    // comparing. The assert stops here on a short job, since the comparisons below would only
    // repeat that failure.
    ASSERT_TRUE(impressora.EsperarBytes(esperado.size()));
    EXPECT_EQ(HexDe(impressora.Recebido()), HexDe(esperado));
    // Chunks are the size divided by 8 and rounded up, and pauses come between chunks but not
    // after the last. For 20 bytes: (20 + 7) / 8 = 3 chunks, so 2 pauses; for 16 bytes: 23 / 8 = 2
    // chunks, so 1 pause.
    const int pausas = int((esperado.size() + 7) / 8) - 1;
    EXPECT_EQ(relogio.Esperas, QList<int>(pausas, 20));
    // Pause 0 must find 8 bytes at the printer, pause 1 must find 16, and so on. This shows that a
    // chunk has really left before its pause begins, which the list of pauses alone can't prove.
    for (int i = 0; i < chegadosAntesDaPausa.size(); ++i)
        EXPECT_EQ(chegadosAntesDaPausa[i], qsizetype(8) * (i + 1)) << "pause " << i << " came after one chunk more";
    EXPECT_EQ(impressora.Conexoes(), 1);
}

TEST(PortaTcp, AnAddressWithoutPortNumberGoesTo9100) {
    // The default number can only be tested by listening on 9100 itself, so a machine where that
    // port is in use skips the test instead of failing it.
    ImpressoraTcpFalsa impressora(9100);
    if (!impressora.Escutando()) GTEST_SKIP() << "port 9100 is taken on this machine";
    RelogioDeRede relogio;
    DriverReal d(QStringLiteral("TCP:127.0.0.1"));
    d.p.Imprimir(QByteArray("ok"), false, false, false, 1);
    EXPECT_TRUE(impressora.EsperarBytes(2));
    EXPECT_TRUE(impressora.Recebido().endsWith("ok"));
}

TEST(PortaTcp, ARefusedConnectionFailsForTheWorkerToRetryAndTheRetryPrints) {
    RelogioDeRede relogio;
    quint16 numero;
    {
        // The fake printer listens just long enough to learn a free port number. Leaving the block
        // closes it, so the first print meets a number on which nothing listens, and the same
        // number can be opened again for the retry.
        ImpressoraTcpFalsa desligada;
        numero = desligada.Porta();
    }
    const QString porta = QStringLiteral("TCP:127.0.0.1:%1").arg(numero);
    DriverReal d(porta);
    const QString m = MensagemDe([&] { d.p.Imprimir(QByteArray("cupom"), false, false, false, 1); });
    EXPECT_TRUE(m.contains(QLatin1String("Connection refused"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QLatin1String("rede ou usb"))) << "the worker keeps the job pending on these words";

    ImpressoraTcpFalsa ligada(numero);
    // Another process could take the number between the two fakes. Stopping here keeps that case
    // apart from a retry that really failed.
    ASSERT_TRUE(ligada.Escutando());
    // The retry uses the same driver object with no new setup, so it also checks that a refused
    // connection leaves the driver able to connect.
    d.p.Imprimir(QByteArray("cupom"), false, false, false, 1);
    EXPECT_TRUE(ligada.EsperarBytes(5));
    EXPECT_TRUE(ligada.Recebido().endsWith("cupom"));
}

TEST(PortaTcp, APrinterThatVanishesMidJobGivesTheResetAndTheSamePortWorksAgain) {
    ImpressoraTcpFalsa impressora;
    RelogioDeRede relogio;
    relogio.AoDormir = [](int) { ::usleep(2000); };  // let the reset arrive between chunks
    // The job is 20000 bytes in chunks of 256, about 79 writes, and the printer vanishes after
    // 600, around the third. Plenty of writes remain in which the driver can notice the reset; a
    // job that fitted in one or two chunks could end before the error came back.
    impressora.SumirDepoisDe(600);
    const QByteArray job = QByteArray(20000, 'x');
    DriverReal d(impressora.TextoPorta());
    d.p.Device().SetSendBytesCount(256);
    d.p.Device().SetSendBytesInterval(1);
    const QString m = MensagemDe([&] { d.p.Imprimir(job, false, false, false, 1); });
    EXPECT_TRUE(m.contains(QLatin1String("Connection reset by peer"))) << m.toStdString();
    EXPECT_FALSE(d.p.Device().Ativo()) << "a port that failed is closed";

    // Recebido goes on growing across connections, so the bytes of the broken attempt are still in
    // it. Their count is taken before the retry, and mid(antes) then leaves just what the second
    // connection brought.
    const qsizetype antes = impressora.Recebido().size();
    d.p.Imprimir(job, false, false, false, 1);
    ASSERT_TRUE(impressora.EsperarBytes(antes + job.size()));
    const QByteArray novo = impressora.Recebido().mid(antes);
    // The comparison starts at the first byte of the retry, so a driver that resumed where the
    // first attempt broke off would fail here. It is a plain bool check, which makes a mismatch
    // print the size instead of two arrays of 20000 bytes.
    EXPECT_TRUE(novo == BytesDoTrabalho(job)) << "the retry sends the whole job on a new connection; " << novo.size()
                                              << " bytes came";
    // One connection for the broken job and one for the retry. A third would mean that the driver
    // reconnected by itself in the middle of a job.
    EXPECT_EQ(impressora.Conexoes(), 2);
}

TEST(PortaTcp, APrinterThatStopsReadingTimesOutInsteadOfHolding) {
    ImpressoraTcpFalsa impressora;
    impressora.NaoLer(true);
    RelogioDeRede relogio;
    DriverReal d(impressora.TextoPorta());
    d.p.Device().SetTimeOut(300);
    // The job is 24 << 20 = 25165824 bytes. The system's socket buffers accept data even when the
    // peer never reads, so a small job would seem to succeed; this one has to be larger than what
    // they hold for the write to block and run into the limit.
    const QString m = MensagemDe([&] { d.p.Imprimir(QByteArray(24 << 20, 'x'), false, false, false, 1); });
    EXPECT_TRUE(m.contains(QLatin1String("Connection timed out"))) << m.toStdString();
}

TEST(PortaTcp, ReadsAnswerStatusRequestsOverTheNetwork) {
    ImpressoraTcpFalsa impressora;
    RelogioDeRede relogio;
    impressora.Responder(Hex("10 04 01"), Hex("16"));  // drawer pin high, online
    impressora.Responder(Hex("10 04 02"), Hex("12"));
    // In ESC/POS status bytes 0x12 is the fixed pattern with no condition set. 0x7E is 0x12 + 0x0C
    // for paper near its end + 0x60 for paper out, which gives the two flags expected below. The
    // 0x16 above adds just 0x04, the drawer pin.
    impressora.Responder(Hex("10 04 04"), Hex("7E"));  // paper near end and out
    // These texts end with a NUL that belongs to the answer, so the length is passed by hand:
    // "_EPSON" is 6 characters plus the NUL, 7. Without the length QByteArray would stop before
    // the NUL and the reader would not get its end mark.
    impressora.Responder(Hex("1D 49 42"), QByteArray("_EPSON\0", 7));
    impressora.Responder(Hex("1D 49 41"), QByteArray("_1.0\0", 5));
    impressora.Responder(Hex("1D 49 43"), QByteArray("_TM-T20\0", 8));
    impressora.Responder(Hex("1D 49 44"), QByteArray("_X123\0", 6));
    impressora.Responder(Hex("1D 49 32"), Hex("02"));
    DriverReal d(impressora.TextoPorta());
    const TZORePosPrinterStatus s = d.p.LerStatusImpressora(1);
    using S = TZORePosTipoStatus;
    // The equality is exact: both paper flags and no other. The drawer pin is high in the first
    // answer and must not add a flag of its own.
    EXPECT_TRUE((s == TZORePosPrinterStatus{S::stPoucoPapel, S::stSemPapel})) << s.Bits();
}

// ---------------------------------------------------------------- port texts to devices

class Dispositivos : public ::testing::Test {
protected:
    // Moves the roots for device lookup into a temporary folder, so printers plugged into the
    // machine can't change a result. The usb folder is made here because opening a file for
    // writing in Gravar does not create its parent folders.
    void SetUp() override {
        dev = home.File(QStringLiteral("dev"));
        sys = home.File(QStringLiteral("sys"));
        QDir().mkpath(dev + QStringLiteral("/usb"));
        platform::DefinirRaizesDispositivos(dev, sys);
    }
    // The roots are process-wide. Left alone, later tests would search a temporary folder that no
    // longer belongs to them.
    void TearDown() override { platform::DefinirRaizesDispositivos(QStringLiteral("/dev"), QStringLiteral("/sys")); }

    // A USB device in the device tree: <sys>/class/<classe>/<nome>/device -> its interface.
    void Usb(const QString& classe, const QString& nome, const char* vendor, const char* produto, const char* fabricante,
             const char* descricao) {
        // The counter moves on first and is then used again for the interface, so the first device
        // is 1-1 with interface 1-1:1.0 and the second 1-2 with 1-2:1.0. Two printers therefore
        // never share a folder, even with equal ids.
        const QString disp = sys + QStringLiteral("/devices/usb1/1-%1").arg(++m_n);
        const QString interface = disp + QStringLiteral("/1-%1:1.0").arg(m_n);
        // Creating the interface folder also creates the device folder above it, which the four
        // attribute files need. The ids lie one level above the place the link points to, as in
        // the real sysfs, so a lookup has to follow the link and then climb.
        QDir().mkpath(interface);
        Gravar(disp + QStringLiteral("/idVendor"), vendor);
        Gravar(disp + QStringLiteral("/idProduct"), produto);
        Gravar(disp + QStringLiteral("/manufacturer"), fabricante);
        Gravar(disp + QStringLiteral("/product"), descricao);
        const QString pasta = sys + QStringLiteral("/class/") + classe + QLatin1Char('/') + nome;
        QDir().mkpath(pasta);
        QFile::link(interface, pasta + QStringLiteral("/device"));
        if (classe == QLatin1String("usbmisc")) Gravar(dev + QStringLiteral("/usb/") + nome, "");
        else Gravar(dev + QLatin1Char('/') + nome, "");
    }
    // Text gets a final newline, as sysfs attributes have, so readers must trim it. Empty content
    // stays at zero bytes: such a file stands for a device node, and what the driver writes to it
    // is then its whole content. A failed assert leaves this helper but not the test that called
    // it.
    static void Gravar(const QString& arquivo, const QByteArray& conteudo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo + (conteudo.isEmpty() ? "" : "\n"));
    }
    // A file that can't be opened gives an empty array, the same as an empty file. Callers should
    // compare with content that isn't empty, or a missing device would go unnoticed.
    static QByteArray Ler(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TestHome home;
    QString dev, sys;
    int m_n = 0;
};

TEST_F(Dispositivos, PortTextsNameTheirDevices) {
    Usb(QStringLiteral("usbmisc"), QStringLiteral("lp0"), "04b8", "0e03", "EPSON", "TM-T20");
    Usb(QStringLiteral("usbmisc"), QStringLiteral("lp1"), "0b1b", "0003", "BEMATECH", "MP-4200 TH");
    // An entry in PORTAS replaces the computed device and is used as written, which is why the
    // expected paths for COM5 and LPT2 start at the real /dev and not at the temporary root. COM6
    // shows that an entry outside the devices is ignored in favour of the default.
    TConfigIni::GravaString(QStringLiteral("PORTAS"), QStringLiteral("COM5"), QStringLiteral("/dev/ttyUSB0"));
    TConfigIni::GravaString(QStringLiteral("PORTAS"), QStringLiteral("COM6"), QStringLiteral("/etc/passwd"));
    TConfigIni::GravaString(QStringLiteral("PORTAS"), QStringLiteral("LPT2"), QStringLiteral("/dev/usb/lp7"));
    struct Caso {
        const char* porta;
        QString (*funcao)(const QString&);
        QString esperado;
    };
    const QString usb = dev + QStringLiteral("/usb/");
    // Port numbers count from one and devices from zero: COM1 is ttyS0, COM10 is ttyS9, LPT1 is
    // lp0, USB002 is the second printer, lp1. Serial parameters and the Windows device prefix are
    // dropped before the number is read. A USB printer can also be chosen by maker and product, by
    // node name, or by the ids in a Windows device path.
    const Caso casos[] = {
        {"COM1", &TZOReDevicePorta::DispositivoSerial, dev + QStringLiteral("/ttyS0")},
        {"COM3:115200,8,N,1", &TZOReDevicePorta::DispositivoSerial, dev + QStringLiteral("/ttyS2")},
        {"\\\\.\\COM10", &TZOReDevicePorta::DispositivoSerial, dev + QStringLiteral("/ttyS9")},
        {"COM5", &TZOReDevicePorta::DispositivoSerial, QStringLiteral("/dev/ttyUSB0")},
        {"COM6", &TZOReDevicePorta::DispositivoSerial, dev + QStringLiteral("/ttyS5")},  // not a device: default
        {"LPT1", &TZOReDevicePorta::DispositivoParalelo, dev + QStringLiteral("/lp0")},
        {"LPT2", &TZOReDevicePorta::DispositivoParalelo, QStringLiteral("/dev/usb/lp7")},
        {"USB", &TZOReDevicePorta::DispositivoUsb, usb + QStringLiteral("lp0")},
        {"USB002", &TZOReDevicePorta::DispositivoUsb, usb + QStringLiteral("lp1")},
        {"USB:Bematech MP-4200 TH", &TZOReDevicePorta::DispositivoUsb, usb + QStringLiteral("lp1")},
        {"usb:lp0", &TZOReDevicePorta::DispositivoUsb, usb + QStringLiteral("lp0")},
        {"\\\\?\\usb#vid_0b1b&pid_0003#5&1d5", &TZOReDevicePorta::DispositivoUsb, usb + QStringLiteral("lp1")},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.funcao(QString::fromLatin1(c.porta)), c.esperado) << c.porta;

    // When no device matches, the error repeats the port text as typed. The search must not fall
    // back to the first printer, although two are present in this tree.
    for (const char* p : {"USB:Zebra GC420t", "\\\\?\\usb#vid_1111&pid_2222"})
        EXPECT_EQ(MensagemDe([&] { TZOReDevicePorta::DispositivoUsb(QString::fromLatin1(p)); }),
                  QStringLiteral("Erro, dispositivo %1 não encontrado").arg(QString::fromLatin1(p)));
    // The list follows the order lp0, lp1 and writes the makers as Epson and Bematech, while the
    // device files hold capitals. An entry is itself a valid port text: the second one is resolved
    // to lp1 in the table above.
    EXPECT_EQ(TZOReDevicePorta::AcharPortasUSB(), (QStringList{QStringLiteral("USB:Epson TM-T20"), QStringLiteral("USB:Bematech MP-4200 TH")}));
}

TEST_F(Dispositivos, AUsbPrinterIsWrittenAndItsIdsChooseTheModelOrRefuseALabelPrinter) {
    Usb(QStringLiteral("usbmisc"), QStringLiteral("lp0"), "0b1b", "0006", "BEMATECH", "MP-5100");
    FakeClock relogio;
    DriverReal d(QStringLiteral("USB"), M::ppTexto);
    d.p.Imprimir(QByteArray("<n>oi</n>"), false, true, true, 1);
    EXPECT_EQ(d.p.Modelo(), M::ppEscBematech) << "protocol 2 of the table";
    // ESC E and ESC F around the text show that the detected model was in force before the job was
    // encoded, and not just stored afterwards. The driver was set to plain text, which has no bold
    // codes. Just the tail is compared, so setup bytes in front don't matter.
    EXPECT_TRUE(Ler(dev + QStringLiteral("/usb/lp0")).endsWith(Hex("1B 45 'oi' 1B 46")));

    // Added after the first job, so USB002 now means this second printer. The refusal comes on
    // Ativar, before a job is sent.
    Usb(QStringLiteral("usbmisc"), QStringLiteral("lp1"), "0a5f", "00d3", "Zebra", "GC420t");
    DriverReal etiqueta(QStringLiteral("USB002"));
    EXPECT_EQ(MensagemDe([&] { etiqueta.p.Ativar(); }), QStringLiteral("Porta: USB002 não está conectada a uma Impressora"));

    const TZOReUsbConhecido sunmi = TZOReDevicePorta::UsbConhecido(0x154f, 0x1300);
    EXPECT_TRUE(sunmi.Conhecido);
    EXPECT_EQ(sunmi.Fabricante, QStringLiteral("Sunmi"));
    EXPECT_EQ(sunmi.Modelo, QStringLiteral("NT210"));
    EXPECT_EQ(sunmi.Tipo, 1);
    EXPECT_EQ(sunmi.Protocolo, 0) << "protocol 0 leaves the configured model";
    const TZOReUsbConhecido q3x = TZOReDevicePorta::UsbConhecido(0x0dd4, 0x818e);
    EXPECT_EQ(q3x.Fabricante, QStringLiteral("Custom")) << "no comma: the vendor's name";
    // The table's protocol is compared with the numeric value of the model enum. Reordering that
    // enum would therefore change which model a detected printer gets.
    EXPECT_EQ(q3x.Protocolo, int(M::ppCustomPos));
    // The vendor 04b8 with an unlisted product is not known: a vendor match alone isn't enough.
    EXPECT_FALSE(TZOReDevicePorta::UsbConhecido(0x04b8, 0x9999).Conhecido);
}

TEST_F(Dispositivos, AMissingDeviceGivesTheWordsTheWorkerRetriesOn) {
    FakeClock relogio;
    for (const char* porta : {"COM9", "LPT3", "USB"}) {
        DriverReal d(QString::fromLatin1(porta));
        // None of these devices exists in the temporary tree. The driver is new for each port and
        // the failure must come from Imprimir itself. The start and the end of the message are
        // checked apart because the name between them differs per port.
        const QString m = MensagemDe([&] { d.p.Imprimir(QByteArray("x"), false, false, false, 1); });
        EXPECT_TRUE(m.startsWith(QLatin1String("Erro, dispositivo ")) && m.contains(QStringLiteral("não encontrado")))
            << porta << ": " << m.toStdString();
    }
}

TEST_F(Dispositivos, ASerialPrinterOnAPseudoTerminalPrintsAndAnswers) {
    // The test plays the printer on the master side while the driver opens the other side as a
    // serial device. O_NOCTTY keeps the terminal from becoming the controlling terminal of the
    // test process. The grant and unlock calls must come before the driver opens its side.
    const int mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    ASSERT_EQ(::grantpt(mestre), 0);
    ASSERT_EQ(::unlockpt(mestre), 0);
    // ptsname returns a pointer to a static buffer that a later call may overwrite, so the name is
    // copied into a QString at once.
    const QString escravo = QString::fromLatin1(::ptsname(mestre));
    TConfigIni::GravaString(QStringLiteral("PORTAS"), QStringLiteral("COM7"), escravo);
    RelogioDeRede relogio;

    // The port text is given in lower case and comes back in capitals, and its four parameters
    // become five: the last N is filled in by the driver.
    DriverReal d(QStringLiteral("com7:115200,8,N,1"));
    EXPECT_EQ(d.p.Porta(), QStringLiteral("COM7:115200,8,N,1"));
    EXPECT_EQ(d.p.Device().ParametrosSerial(), QStringLiteral("115200,8,N,1,N"));
    d.p.SetControlePorta(false);
    d.p.Ativar();
    d.p.ImprimirCmd(Hex("1B 40 'serial' 0A"));
    QByteArray lido;
    // A read may return part of the bytes, so they are collected until all 14 are there: 5 of
    // setup, 2 for 1B 40, 6 letters and the line feed. With 50 polls of 100 ms the wait ends after
    // about 5 seconds if the driver sends less.
    for (int i = 0; i < 50 && lido.size() < 14; ++i) {
        pollfd p{mestre, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char b[64];
            const ssize_t n = ::read(mestre, b, sizeof b);
            // read gives -1 on an error, and a negative length would make append search for a
            // terminating NUL in a buffer that has none.
            if (n > 0) lido.append(b, n);
        }
    }
    EXPECT_EQ(HexDe(lido), HexDe(Hex("1B 32 1B 74 02 1B 40 'serial' 0A"))) << "initialised first";

    // The printer answers a status request on the line.
    std::thread impressora([mestre] {
        // The answer comes from a second thread because TxRx blocks until it has its byte. The
        // thread gathers three bytes first and replies only to the exact request, so a wrong or
        // cut request leaves TxRx without an answer.
        QByteArray pedido;
        for (int i = 0; i < 50 && pedido.size() < 3; ++i) {
            pollfd p{mestre, POLLIN, 0};
            char b[8];
            if (::poll(&p, 1, 100) > 0) {
                const ssize_t n = ::read(mestre, b, sizeof b);
                if (n > 0) pedido.append(b, n);
            }
        }
        if (pedido == Hex("10 04 01")) (void)!::write(mestre, "\x12", 1);
    });
    EXPECT_EQ(d.p.TxRx(Hex("10 04 01"), 1, 2000, false), QByteArray("\x12"));
    // The thread must end before the master is closed, since it polls that descriptor. Destroying
    // a std::thread that was not joined would also end the whole process.
    impressora.join();
    d.p.Desativar();
    ::close(mestre);

    // The other side of the terminal is gone by now, yet the error speaks of the parameters: the
    // speed 9601 is rejected before the device is looked for.
    DriverReal ruim(QStringLiteral("COM7:9601,8,N,1"));
    EXPECT_EQ(MensagemDe([&] { ruim.p.Ativar(); }), QStringLiteral("Parâmetros seriais inválidos: COM7:9601,8,N,1"));
}

// ---------------------------------------------------------------- files

TEST(PortaArquivo, FileNamesStayInsideThePrintFolder) {
    TestHome home;
    const QString pasta = home.File(QStringLiteral("Impressao"));
    struct Caso {
        const char* porta;
        const char* relativo;  // nullptr: refused
    };
    // The prefix is optional and its case doesn't matter, and backslashes count as separators. The
    // path is reduced before it is judged: a/../b.txt stays inside and becomes b.txt, while
    // ../Config.ini climbs out and is refused, as are absolute paths elsewhere, drive letters and
    // network shares.
    const Caso casos[] = {
        {"153012.txt", "153012.txt"},
        {"FILE:saida.prn", "saida.prn"},
        {"file:cozinha\\pedido.txt", "cozinha/pedido.txt"},
        {"FILE:a/../b.txt", "b.txt"},
        {"FILE:../Config.ini", nullptr},
        {"..\\..\\etc\\passwd.txt", nullptr},
        {"/tmp/x.txt", nullptr},
        {"C:\\ZUNFO\\saida.txt", nullptr},
        {"\\\\servidor\\pasta\\saida.txt", nullptr},
    };
    for (const Caso& c : casos) {
        const QString porta = QString::fromLatin1(c.porta);
        if (c.relativo)
            EXPECT_EQ(TZOReDevicePorta::CaminhoArquivo(porta), pasta + QLatin1Char('/') + QString::fromLatin1(c.relativo))
                << c.porta;
        else
            EXPECT_EQ(MensagemDe([&] { TZOReDevicePorta::CaminhoArquivo(porta); }),
                      QStringLiteral("Caminho não permitido para impressão em arquivo: ") + porta)
                << c.porta;
    }

    // A link inside the folder cannot lead out of it.
    QDir().mkpath(pasta);
    QTemporaryDir fora;
    // The name atalho/x.txt looks harmless as text, so this case passes only if the link is
    // resolved before the path is compared with the folder.
    QFile::link(fora.path(), pasta + QStringLiteral("/atalho"));
    EXPECT_EQ(MensagemDe([&] { TZOReDevicePorta::CaminhoArquivo(QStringLiteral("FILE:atalho/x.txt")); }),
              QStringLiteral("Caminho não permitido para impressão em arquivo: FILE:atalho/x.txt"));

    // A configured folder takes the relative names; the program's own folder stays allowed.
    TConfigIni::GravaString(QStringLiteral("IMPRESSAO"), QStringLiteral("PASTA_ARQUIVOS"), fora.path());
    // This comes last because the setting changes where relative names go, and the table above
    // counts on the default folder. An absolute path is accepted here because it lies in the
    // program's folder, unlike /tmp/x.txt above.
    EXPECT_EQ(TZOReDevicePorta::CaminhoArquivo(QStringLiteral("x.txt")), fora.path() + QStringLiteral("/x.txt"));
    EXPECT_EQ(TZOReDevicePorta::CaminhoArquivo(pasta + QStringLiteral("/y.txt")), pasta + QStringLiteral("/y.txt"));
}

TEST(PortaArquivo, JobsAreAppendedToTheFileAndTheNullPortSwallowsThem) {
    TestHome home;
    FakeClock relogio;
    DriverReal d(QStringLiteral("previa.txt"), M::ppTexto);
    d.p.Imprimir(QByteArray("linha 1"), true, true, true, 1);
    d.p.Imprimir(QByteArray("linha 2"), true, true, true, 1);
    // Each job opens the file again, so the first line survives only because the port appends. The
    // line feeds go with the first flag of Imprimir, which is true here; the network tests pass
    // false and their data ends at the last letter.
    EXPECT_EQ(home.Read(QStringLiteral("Impressao/previa.txt")), QByteArray("linha 1\nlinha 2\n"));
    EXPECT_EQ(MensagemDe([&] { d.p.LerInfoImpressora(); }),
              QStringLiteral("Leitura de Informações não disponível na porta: dtFile"));

    // There is nothing to compare for the null port: the check is that Imprimir returns, since an
    // exception would fail the test. An unknown port text is a different case, accepted by
    // SetPorta and rejected when something is printed.
    DriverReal nulo(QStringLiteral("NULL"));
    nulo.p.Imprimir(QByteArray("nada"), true, true, true, 1);
    DriverReal desconhecida(QStringLiteral("qualquer coisa"));
    EXPECT_EQ(MensagemDe([&] { desconhecida.p.Imprimir(QByteArray("x"), true, true, true, 1); }),
              QStringLiteral("Porta não definida"));
}

// ---------------------------------------------------------------- spooler

TEST(PortaSpooler, RawJobsReachTheQueueByteForByte) {
    TestHome home;
    FakeClock relogio;
    SpoolerFalso cups({QStringLiteral("EPSON_TM20"), QStringLiteral("Cozinha")}, QStringLiteral("Cozinha"));
    EXPECT_EQ(Spooler::Impressoras(), (QStringList{QStringLiteral("EPSON_TM20"), QStringLiteral("Cozinha")}));
    EXPECT_EQ(Spooler::Padrao(), QStringLiteral("Cozinha"));
    EXPECT_EQ(TZOReDevice::TipoDaPorta(QStringLiteral("epson_tm20")), TZOReDeviceType::dtRawPrinter)
        << "an installed queue, whatever its case";
    EXPECT_EQ(TZOReDevicePorta::AcharPortasRAW(), (QStringList{QStringLiteral("RAW:EPSON_TM20"), QStringLiteral("RAW:Cozinha")}));

    const QByteArray job = "<n>Conta</n>\nTotal: 10,00\n</corte_total>";
    struct Caso {
        const char* porta;
        const char* fila;
    };
    // Four ways to name a queue: with the prefix, bare in any case, an asterisk for the default
    // queue, and a Windows share whose machine name is dropped. The job must carry the queue's
    // installed spelling, so epson_tm20 ends up as EPSON_TM20.
    for (const Caso& c : {Caso{"RAW:EPSON_TM20", "EPSON_TM20"}, Caso{"epson_tm20", "EPSON_TM20"}, Caso{"*", "Cozinha"},
                          Caso{"\\\\CAIXA\\Cozinha", "Cozinha"}}) {
        // The jobs of earlier rounds stay in the list, so the count is taken before printing and
        // the new job is the last one.
        const int antes = int(cups.Trabalhos().size());
        DriverReal d(QString::fromLatin1(c.porta));
        d.p.Imprimir(job, false, true, true, 1);
        ASSERT_TRUE(cups.EsperarTrabalhos(antes + 1)) << c.porta;
        const SpoolerFalso::Trabalho t = cups.Trabalhos().last();
        EXPECT_EQ(t.fila, QString::fromLatin1(c.fila)) << c.porta;
        EXPECT_TRUE(t.concluido) << c.porta;
        // The raw type tells CUPS to pass the data on without filtering it, which the byte
        // comparison on the next line depends on.
        EXPECT_EQ(t.formato, QStringLiteral("application/vnd.cups-raw")) << c.porta;
        EXPECT_EQ(HexDe(t.dados), HexDe(BytesDoTrabalho(job))) << c.porta;
    }

    // With the port kept open, the job lasts from activation to deactivation.
    DriverReal aberta(QStringLiteral("RAW:EPSON_TM20"));
    aberta.p.SetControlePorta(false);
    aberta.p.Ativar();
    aberta.p.ImprimirCmd("um ");
    aberta.p.ImprimirCmd("dois");
    const int antes = int(cups.Trabalhos().size());
    aberta.p.Desativar();
    ASSERT_TRUE(cups.EsperarTrabalhos(antes));
    // The two commands must end up joined in one job; a job per command would leave the last one
    // ending in just "dois".
    EXPECT_TRUE(cups.Trabalhos().last().dados.endsWith("um dois"));

    DriverReal ausente(QStringLiteral("RAW:Bar"));
    EXPECT_EQ(MensagemDe([&] { ausente.p.Imprimir(job, false, true, true, 1); }),
              QStringLiteral("Erro, dispositivo Bar não encontrado"));
}

TEST(PortaSpooler, WithoutASpoolerNamesAreNotPrinters) {
    Spooler::DefinirServidor(QStringLiteral("127.0.0.1"), 1);  // nothing listens there
    // An unreachable server gives an empty list and not an exception, so a name that would match
    // an installed queue is simply no port at all.
    EXPECT_TRUE(Spooler::Impressoras().isEmpty());
    EXPECT_EQ(TZOReDevice::TipoDaPorta(QStringLiteral("EPSON")), TZOReDeviceType::dtNenhum);
    // The server address is process-wide and would outlive the test, so the override is withdrawn
    // here.
    Spooler::DefinirServidor(QString(), 0);
}

// ---------------------------------------------------------------- Bluetooth

TEST(PortaBluetooth, AddressesAreReadInTheirThreeForms) {
    struct Caso {
        const char* texto;
        bool valido;
    };
    for (const Caso& c : {Caso{"00:11:22:AA:bb:FF", true}, Caso{"00-11-22-AA-BB-FF", true}, Caso{"001122AABBFF", true},
                          Caso{"00:11:22:AA:BB", false}, Caso{"00:11:22:AA:BB:GG", false}, Caso{"IMPRESSORA", false}}) {
        // Cleared on each round, so the bytes of an earlier address can't make a later comparison
        // pass. For refused texts just the return value is checked and the content of the array is
        // left open.
        quint8 e[6] = {};
        EXPECT_EQ(platform::LerEnderecoBluetooth(QString::fromLatin1(c.texto), e), c.valido) << c.texto;
        if (c.valido) {
            EXPECT_EQ(QByteArray(reinterpret_cast<char*>(e), 6), Hex("00 11 22 AA BB FF")) << c.texto;
        }
    }
    FakeClock relogio;
    DriverReal nome(QStringLiteral("BTH:IMPRESSORA"));
    // The same message is expected on machines with and without Bluetooth, so the address has to
    // be parsed before the adapter is touched.
    EXPECT_EQ(MensagemDe([&] { nome.p.Ativar(); }), QStringLiteral("Endereço Bluetooth inválido: IMPRESSORA"));
    // Whether the computer has Bluetooth or not, an absent printer is an error, never a hang.
    DriverReal ausente(QStringLiteral("BTH:00:11:22:33:44:55:3"));
    ausente.p.Device().SetTimeOut(200);
    // The reason differs between a computer without an adapter and a printer that doesn't answer,
    // so just the common word is checked. The short limit above bounds the wait in the second
    // case.
    EXPECT_TRUE(MensagemDe([&] { ausente.p.Ativar(); }).contains(QLatin1String("Bluetooth")));
}

}  // namespace
}  // namespace zunfo::test
