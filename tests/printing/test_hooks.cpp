// "DLL" ports: the vendor-library hooks, driven against our stand-ins of the two makers'
// libraries, loaded from the program folder as the driver loads them.
#include "PrintingSupport.h"
#include "support/MensagemErro.h"
#include "support/FakeClock.h"
#include "support/TestHome.h"

#include "core/uConfigIni.h"
#include "printing/uZORePosPrinterHook.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace zunfo::test {
namespace {

using M = TZORePosPrinterModelo;
using S = TZORePosTipoStatus;

// The path is relative to the test executable, so the built libraries must sit in a lib folder
// beside the one that holds the tests. For "HprtPrinter" the result ends in
// /../lib/libHprtPrinter.so.
QString BibliotecaConstruida(const char* nome) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/lib%1.so").arg(QString::fromLatin1(nome));
}

// The stand-in libraries copied into a folder, and their control calls.
class Bibliotecas {
public:
    // Only the libraries asked for are copied, so a test chooses which makers the driver can find.
    // The copy has to exist before the driver activates. A library not asked for keeps a null
    // handle, and its control calls must then not be used, because apart from Reiniciar and the
    // destructor they do not test the handle.
    Bibliotecas(const QString& pasta, bool elgin, bool epson) {
        if (elgin) m_elgin = Copiar("HprtPrinter", pasta);
        if (epson) m_epson = Copiar("InterfaceEpsonNF", pasta);
        Reiniciar();
    }
    // The state goes back to its start before the handles close: dlclose only drops one reference,
    // so a library that something else still holds would carry its settings into the next test.
    // The tests declare this object before the printer or hook, which is therefore destroyed
    // first, while the library is still loaded.
    ~Bibliotecas() {
        Reiniciar();
        if (m_elgin) dlclose(m_elgin);
        if (m_epson) dlclose(m_epson);
    }
    void Reiniciar() {
        if (m_elgin) F<void (*)()>(m_elgin, "SimHprtReiniciar")();
        if (m_epson) F<void (*)()>(m_epson, "SimEpsonReiniciar")();
    }
    void RetornoElgin(const char* funcao, int codigo) { F<void (*)(const char*, int)>(m_elgin, "SimHprtDefinirRetorno")(funcao, codigo); }
    QByteArray GravadoElgin() { return Gravado(m_elgin, "SimHprtGravado"); }
    void RespostaElgin(const QByteArray& b) {
        F<void (*)(const unsigned char*, int)>(m_elgin, "SimHprtResponder")(reinterpret_cast<const unsigned char*>(b.constData()),
                                                                            int(b.size()));
    }
    int EstadoElgin(const char* nome) { return F<int (*)(const char*)>(m_elgin, "SimHprtEstado")(nome); }
    void DefinirEpson(const char* nome, int v) { F<void (*)(const char*, int)>(m_epson, "SimEpsonDefinir")(nome, v); }
    void TextoEpson(const char* nome, const char* v) { F<void (*)(const char*, const char*)>(m_epson, "SimEpsonTexto")(nome, v); }
    QByteArray GravadoEpson() { return Gravado(m_epson, "SimEpsonGravado"); }
    int EstadoEpson(const char* nome) { return F<int (*)(const char*)>(m_epson, "SimEpsonEstado")(nome); }

private:
    // QFile::copy does not overwrite, hence the removal first. Opening the same file again gives
    // the object already loaded, so the control calls made through this handle and the driver's
    // own calls share one state. A failed copy is recorded as a test failure but does not stop
    // here.
    static void* Copiar(const char* nome, const QString& pasta) {
        const QString destino = pasta + QStringLiteral("/lib%1.so").arg(QString::fromLatin1(nome));
        QFile::remove(destino);
        if (!QFile::copy(BibliotecaConstruida(nome), destino)) ADD_FAILURE() << "no " << nome << " built beside the tests";
        return dlopen(QFile::encodeName(destino).constData(), RTLD_NOW | RTLD_LOCAL);
    }
    // Nothing checks T against the exported function: a signature that differs from the library's
    // compiles and then misbehaves at the call.
    template <typename T>
    static T F(void* h, const char* nome) {
        return reinterpret_cast<T>(dlsym(h, nome));
    }
    // Two calls: with a null buffer the function returns the number of bytes recorded, and the
    // second call fills a buffer of that size. Reading does not empty the recording, so a test can
    // take the size before a write and look only at what came after it.
    static QByteArray Gravado(void* h, const char* nome) {
        const auto f = F<int (*)(unsigned char*, int)>(h, nome);
        QByteArray b(f(nullptr, 0), '\0');
        f(reinterpret_cast<unsigned char*>(b.data()), int(b.size()));
        return b;
    }
    void* m_elgin = nullptr;
    void* m_epson = nullptr;
};

TEST(Hooks, ThePortAndTheLibrariesPresentChooseTheHook) {
    struct Caso {
        bool elgin, epson;
        const char* porta;
        const char* hook;  // nullptr: the activation raises `erro`
        const char* erro;
    };
    // A bare "DLL" takes Elgin when both libraries are there and Epson when only its own is. A
    // brand after the colon is read without regard to case or surrounding spaces. An unknown brand
    // is refused even with both libraries present, and a known brand without its library fails on
    // the first function it tries to load instead of falling back to the other maker.
    const Caso casos[] = {
        {true, true, "DLL", "TElginUSBPrinter", nullptr},
        {false, true, "DLL", "TEpsonUSBPrinter", nullptr},
        {true, true, "dll:epson", "TEpsonUSBPrinter", nullptr},
        {true, false, "DLL: elgin ", "TElginUSBPrinter", nullptr},
        {false, false, "DLL", nullptr, "Nenhuma biblioteca de modo USB encontrada"},
        {true, true, "DLL:BEMATECH", nullptr, "Marca BEMATECH, não tem suporte em modo USB"},
        {false, true, "DLL:ELGIN", nullptr, "Erro ao carregar a função: PrtPrinterCreatorW na Biblioteca: HprtPrinter.dll"},
    };
    for (const Caso& c : casos) {
        // A new home for each case, so that a library copied for an earlier one cannot be found by
        // the next.
        TestHome home;
        Bibliotecas libs(home.Path(), c.elgin, c.epson);
        FakeClock relogio;
        TZORePosPrinter p;
        p.SetPorta(QString::fromLatin1(c.porta));
        if (c.hook) {
            p.Ativar();
            // ASSERT rather than EXPECT, because the lines after it dereference the hook.
            ASSERT_NE(p.Hook(), nullptr) << c.porta;
            EXPECT_EQ(p.Hook()->NomeClasse(), QString::fromLatin1(c.hook)) << c.porta;
            EXPECT_EQ(p.Modelo(), M::ppEscPosEpson) << "both hooks drive Epson's command set";
            EXPECT_TRUE(p.Hook()->GetConnected());
        } else {
            EXPECT_EQ(MensagemDe([&] { p.Ativar(); }), QString::fromUtf8(c.erro)) << c.porta;
            EXPECT_FALSE(p.Ativo());
        }
    }
}

TEST(Hooks, AnotherPortTypeFreesTheHookAndTheLibraryFolderCanBeConfigured) {
    TestHome home;
    const QString pasta = home.File(QStringLiteral("fabricantes"));
    QDir().mkpath(pasta);
    // The library goes into a subfolder, which is why the first activation below finds none.
    Bibliotecas libs(pasta, true, false);
    FakeClock relogio;
    TZORePosPrinter p;
    p.SetPorta(QStringLiteral("DLL"));
    EXPECT_EQ(MensagemDe([&] { p.Ativar(); }), QStringLiteral("Nenhuma biblioteca de modo USB encontrada"))
        << "not in the program folder";
    TConfigIni::GravaString(QStringLiteral("IMPRESSAO"), QStringLiteral("PASTA_BIBLIOTECAS"), pasta);
    // The same printer object, with its port untouched, now activates: the folder setting is
    // looked up again at each attempt, and the earlier failure leaves nothing that blocks it.
    p.Ativar();
    ASSERT_NE(p.Hook(), nullptr);
    p.Desativar();
    EXPECT_EQ(libs.EstadoElgin("aberta"), 0);
    // Deactivating has already closed the library's port; it is the activation on a port of
    // another type that leaves the printer without a hook.
    p.SetPorta(QStringLiteral("NULL"));
    p.Ativar();
    EXPECT_EQ(p.Hook(), nullptr);
    EXPECT_EQ(libs.EstadoElgin("aberta"), 0);
}

TEST(Hooks, ElginPrintsThroughTheLibraryAndReadsItsAnswers) {
    TestHome home;
    Bibliotecas libs(home.Path(), true, false);
    FakeClock relogio;
    TZORePosPrinter p;
    p.SetPorta(QStringLiteral("DLL:ELGIN"));
    // With port control on, the job opens the port by itself and closes it at the end, which is
    // what the two counters below confirm. No call to Ativar is needed.
    p.SetControlePorta(true);
    p.Imprimir(QByteArray("<n>Mesa 4</n>"), true, true, true, 1);
    // The <n> pair turns into 1B 21 08 before the text and 1B 21 00 after it, and the job ends
    // with one line feed.
    EXPECT_EQ(HexDe(libs.GravadoElgin()), HexDe(Hex("1B 32 1B 74 02 1B 21 08 'Mesa 4' 1B 21 00 0A")));
    EXPECT_EQ(libs.EstadoElgin("aberturas"), 1);
    EXPECT_EQ(libs.EstadoElgin("fechamentos"), 1) << "the port is closed after the job";

    // Status through the library's raw reads: Epson's three requests, one byte each.
    libs.RespostaElgin(Hex("12"));
    libs.RespostaElgin(Hex("12"));
    libs.RespostaElgin(Hex("00"));
    p.Device().SetTimeOut(100);
    // The answers were queued beforehand and are taken one per request. The first, 12, is 0001
    // 0010 in binary: bit 2 is clear, which reads as an open drawer. A request left without its
    // answer would show up as stErroLeitura.
    const TZORePosPrinterStatus s = p.LerStatusImpressora(1);
    EXPECT_TRUE(s.Contem(S::stGavetaAberta)) << s.Bits();
    EXPECT_FALSE(s.Contem(S::stErroLeitura)) << s.Bits();
}

TEST(Hooks, ElginLibraryFailuresAreReportedAndTheNextActivationTriesAgain) {
    TestHome home;
    Bibliotecas libs(home.Path(), true, false);
    FakeClock relogio;
    TZORePosPrinter p;
    p.SetPorta(QStringLiteral("DLL:ELGIN"));

    // Each step of the hook's life is made to fail in turn: creation, port opening, write and
    // close. The return code goes back to 0 before the next step, so that each message comes from
    // the step under test.
    libs.RetornoElgin("PrtPrinterCreatorW", -7);
    // The creation error carries the library's own code, -7; the port error further down has a
    // fixed text without its -3.
    EXPECT_EQ(MensagemDe([&] { p.Ativar(); }), QStringLiteral("Erro ao criar instância do Objeto da impressora ELGIN: -7"));
    // A failed activation still leaves the hook in place, only not initialized, so it can be asked
    // about its state and used by the next attempt.
    EXPECT_FALSE(p.Hook()->GetInitialized());
    libs.RetornoElgin("PrtPrinterCreatorW", 0);

    libs.RetornoElgin("PrtPortOpenW", -3);
    EXPECT_EQ(MensagemDe([&] { p.Ativar(); }), QStringLiteral("Erro ao Abrir porta USB da impressora ELGIN"));
    EXPECT_FALSE(p.Hook()->GetConnected());
    libs.RetornoElgin("PrtPortOpenW", 0);

    p.Ativar();
    libs.RetornoElgin("PrtDirectIO", -9);
    EXPECT_EQ(MensagemDe([&] { p.ImprimirCmd("x"); }), QStringLiteral("Erro ao Enviar Dados para porta USB da impressora ELGIN"))
        << "a refused write is not a printed job";
    libs.RetornoElgin("PrtDirectIO", 0);
    p.ImprimirCmd("y");
    // Only the end is compared, since the driver may send its own start-up bytes before the first
    // command.
    EXPECT_TRUE(libs.GravadoElgin().endsWith("y"));
    libs.RetornoElgin("PrtPortClose", -1);
    EXPECT_EQ(MensagemDe([&] { p.Desativar(); }), QStringLiteral("Erro ao Fechar a porta USB da impressora ELGIN"));
}

TEST(Hooks, TheBaseChecksNameTheHookAndThePrinter) {
    TestHome home;
    Bibliotecas libs(home.Path(), true, false);
    // The hook is used here without the driver, which shows the order it demands: Init, then Open,
    // then WriteData. Opening too early names the class in the error; writing too early names the
    // brand.
    TElginUSBPrinter h;
    EXPECT_EQ(MensagemDe([&] { h.Open(QStringLiteral("USB")); }), QStringLiteral("TElginUSBPrinter não foi inicializada"));
    EXPECT_EQ(MensagemDe([&] { h.WriteData("x"); }), QStringLiteral("Não conectado a impressora ELGIN"));
    h.Init();
    h.Open(QStringLiteral("DLL:ELGIN"));
    EXPECT_EQ(h.Port(), QStringLiteral("USB")) << "DLL and USB ports open the library's USB port";
    h.Shutdown();
    EXPECT_FALSE(h.GetInitialized());
    EXPECT_EQ(libs.EstadoElgin("aberta"), 0) << "shutting down closes the port";
    // The answer depends on which library is in the folder: only Elgin's was copied.
    EXPECT_TRUE(TElginUSBPrinter::CanInitilize());
    EXPECT_FALSE(TEpsonUSBPrinter::CanInitilize());
    EXPECT_EQ(TZORePosPrinterHook::BrandDaClasse(), QStringLiteral("NONE"));
}

TEST(Hooks, EpsonAnswersStatusAndInformationFromTheLibrarysReadings) {
    TestHome home;
    Bibliotecas libs(home.Path(), false, true);
    FakeClock relogio;
    TZORePosPrinter p;
    p.SetPorta(QStringLiteral("DLL:EPSON"));
    p.Ativar();

    // A drawer request answers one byte although nothing went to the printer.
    libs.DefinirEpson("Le_Status_Gaveta", 2);
    // A drawer reading of 2 is turned into 04, that is bit 2 set, the form the driver expects from
    // a printer that answers for itself.
    EXPECT_EQ(p.TxRx(Hex("10 04 01"), 1, 100, false), QByteArray("\x04"));
    EXPECT_TRUE(libs.GravadoEpson().isEmpty());

    struct Caso {
        int leStatus, gaveta;
        TZORePosPrinterStatus esperado;
    };
    // Request 1 bit 2 = drawer closed; request 2 and 4 read Le_Status.
    const Caso casos[] = {
        {1, 2, {}},
        {1, 0, {S::stGavetaAberta}},
        {0, 2, {S::stErro}},
        {9, 2, {S::stTampaAberta}},
        {32, 2, {S::stSemPapel}},
        {5, 2, {S::stPoucoPapel}},
    };
    for (const Caso& c : casos) {
        // Both readings are set on every pass because the library keeps its values; otherwise the
        // drawer left open by the second case would show up in the third.
        libs.DefinirEpson("Le_Status", c.leStatus);
        libs.DefinirEpson("Le_Status_Gaveta", c.gaveta);
        // The hook has taken this text by the time the model is changed below, and the last
        // information check relies on that.
        libs.TextoEpson("Modelo", "TM-T20");
        const TZORePosPrinterStatus s = p.LerStatusImpressora(1);
        EXPECT_EQ(s.Bits(), c.esperado.Bits()) << "Le_Status " << c.leStatus;
    }

    libs.TextoEpson("Modelo", "TM-H6000IV");
    // The serial number is changed at the same moment as the model and does appear in the answer,
    // so unlike the model it had not been read yet.
    libs.TextoEpson("Serie", "K2BF012345");
    p.Desativar();
    p.Ativar();  // the model text is read once per hook life; a new activation keeps the hook
    const QString info = p.LerInfoImpressora();
    EXPECT_TRUE(info.contains(QStringLiteral("Fabricante=EPSON"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Serial=K2BF012345"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Firmware=A"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Modelo=TM-T20"))) << "read once, when the hook first needed it";

    // Anything else is a printer command for ComandoTX.
    p.ImprimirCmd(Hex("1B 40 'oi'"));
    EXPECT_TRUE(libs.GravadoEpson().endsWith(Hex("1B 40 'oi'")));
    // For ComandoTX 0 means failure, the opposite of the Elgin functions above, where 0 is
    // success.
    libs.DefinirEpson("ComandoTX", 0);
    EXPECT_EQ(MensagemDe([&] { p.ImprimirCmd("x"); }), QStringLiteral("Erro ao Enviar Dados para porta USB da impressora EPSON"));
}

// Only a whole write that is exactly a request is the hook's to answer: a longer write, or a
// piece of a job sent a few bytes at a time, that begins like one is printer data.
TEST(Hooks, EpsonAnswersOnlyAWholeRequest) {
    TestHome home;
    Bibliotecas libs(home.Path(), false, true);
    FakeClock relogio;
    TZORePosPrinter p;
    p.SetPorta(QStringLiteral("DLL:EPSON"));
    p.Ativar();
    p.ImprimirCmd("x");  // what the driver sends before its first print
    // The requests have different lengths, from two to four bytes, and the piece size below
    // follows each of them.
    const QByteArray pedidos[] = {Hex("10 04 01"), Hex("10 04 08 01"), Hex("1D 49 42"), Hex("1C 62")};
    // Returns only what this one write added to the recording, leaving out the bytes of earlier
    // writes.
    const auto enviado = [&](const QByteArray& dados) {
        const qsizetype antes = libs.GravadoEpson().size();
        p.ImprimirCmd(dados);
        return HexDe(libs.GravadoEpson().mid(antes));
    };
    for (const QByteArray& pedido : pedidos) {
        SCOPED_TRACE(HexDe(pedido));
        // Splitting is switched off, so that the write reaches the hook in one piece.
        p.Device().SetSendBytesCount(0);
        const qsizetype antes = libs.GravadoEpson().size();
        p.TxRx(pedido, 1, 100, false);
        EXPECT_EQ(libs.GravadoEpson().size(), antes) << "a whole request goes nowhere";
        EXPECT_EQ(enviado(pedido + "AB"), HexDe(pedido + "AB"));
        // A picture sent a few bytes at a time whose second piece looks like a request.
        p.Device().SetSendBytesCount(int(pedido.size()));
        // For 10 04 01 the pieces of three are 55 55 55, then 10 04 01, then XYZ. The middle one
        // equals a request byte for byte, yet it has to reach the printer, or the picture would
        // lose three bytes.
        const QByteArray job = QByteArray(pedido.size(), '\x55') + pedido + "XYZ";
        EXPECT_EQ(enviado(job), HexDe(job));
    }
}

TEST(Hooks, EpsonSlipStatusAndCapabilitiesOfAH6000) {
    TestHome home;
    Bibliotecas libs(home.Path(), false, true);
    FakeClock relogio;
    // The model and slip texts are set before activation, because the hook reads the model once
    // and keeps it.
    libs.TextoEpson("Modelo", "TM-H6000IV");
    libs.TextoEpson("Slip", "101");
    libs.DefinirEpson("Le_Status_Gaveta", 2);
    libs.DefinirEpson("Le_Status", 1);
    TZORePosPrinter p;
    p.SetPorta(QStringLiteral("DLL"));
    p.Ativar();
    EXPECT_EQ(p.TemCheque(), 1) << "an H6000 answers 0A: cutter and cheque";
    EXPECT_EQ(p.TemGuilhotina(), 1);
    EXPECT_EQ(p.TemMICR(), 1);
    EXPECT_EQ(p.TemAutenticacao(), 0);
    // Slip "101" answers 2E: waiting for a slip (bit 3), not at its top (bit 5), bit 2 set: no slip.
    // The MICR request (10 04 08) is no request the library knows: it answers 00.
    const TZORePosPrinterStatus s = p.LerStatusImpressora(1);
    // The whole set is compared, so an extra flag fails as well. A drawer reading of 2 with
    // Le_Status 1 adds no flag, as in the first case of the status test, so these four come from
    // the slip and MICR answers.
    EXPECT_EQ(s.Bits(), (TZORePosPrinterStatus{S::stAguardandoSlip, S::stBOF, S::stMICR, S::stTOF}).Bits());
}

}  // namespace
}  // namespace zunfo::test
