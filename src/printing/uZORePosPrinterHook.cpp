/*
 * Drives USB printers through vendor libraries loaded at run time, and keeps a registry of the
 * available hook classes. Init loads the library and its functions, Open connects, WriteData and
 * ReadData exchange bytes, then Close and Shutdown undo this in reverse order. The base class
 * holds the shared state (library handle, port, initialized and connected flags), and the brand
 * classes wrap its methods with their own library calls. One brand passes bytes straight through
 * in both directions; the other remembers status and information requests on write and answers
 * them on the next read from separate library functions.
 */
#include "printing/uZORePosPrinterHook.h"

#include "core/uConfigIni.h"
#include "core/uPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <dlfcn.h>

namespace zunfo {

namespace {

QMutex& mutexRegistro() {
    static QMutex m;
    return m;
}

// Callers hold the registry mutex. The list is built on first use with the built-in classes
// already in it, so registration also works during static initialisation and later classes come
// after them.
QList<TZOReHookClasse>& registro() {
    static QList<TZOReHookClasse> lista = [] {
        QList<TZOReHookClasse> l;
        l.append({&TElginUSBPrinter::BrandDaClasse, &TElginUSBPrinter::CanInitilize,
                  []() -> std::unique_ptr<TZORePosPrinterHook> { return std::make_unique<TElginUSBPrinter>(); }});
        l.append({&TEpsonUSBPrinter::BrandDaClasse, &TEpsonUSBPrinter::CanInitilize,
                  []() -> std::unique_ptr<TZORePosPrinterHook> { return std::make_unique<TEpsonUSBPrinter>(); }});
        return l;
    }();
    return lista;
}

// A text of spaces the libraries fill, read back trimmed up to the first NUL.
QString LerBuffer(const QByteArray& buffer) {
    const qsizetype nul = buffer.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? buffer : buffer.left(nul)).trimmed();
}

}  // namespace

const QList<TZOReHookClasse>& HooksRegistrados() {
    QMutexLocker l(&mutexRegistro());
    return registro();
}

// The first class registered for a brand wins and a later duplicate is ignored silently. Brand
// runs with the mutex held, so it must not call back into the registry, as the mutex is not
// recursive.
void RegistrarHook(const TZOReHookClasse& classe) {
    QMutexLocker l(&mutexRegistro());
    for (const TZOReHookClasse& c : registro())
        if (c.Brand() == classe.Brand()) return;
    registro().append(classe);
}

// ---------------------------------------------------------------- base

TZORePosPrinterHook::TZORePosPrinterHook() = default;

// In a base destructor virtual calls reach the base versions, so the vendor's port must already
// have been closed by the derived destructor. If that attempt threw, this pass still clears the
// state and unloads the library. Exceptions are swallowed because one leaving a destructor ends
// the program.
TZORePosPrinterHook::~TZORePosPrinterHook() {
    try {
        TZORePosPrinterHook::Shutdown();
    } catch (...) {
    }
    // Covers a library left open by a failed Init, which DescarregarFuncoes skips because
    // fpInitialized is false.
    if (m_biblioteca) dlclose(m_biblioteca);
}

QString TZORePosPrinterHook::PastaBibliotecas() {
    const QString pasta = TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("PASTA_BIBLIOTECAS"), QString()).trimmed();
    // A relative folder is ignored, since its meaning would change with the working directory; the
    // program folder is used instead.
    if (!pasta.isEmpty() && QDir::isAbsolutePath(pasta)) return QDir::cleanPath(pasta);
    return Paths::ProgramFolder();
}

QString TZORePosPrinterHook::ArquivoBiblioteca(const QString& libName) {
    if (libName.isEmpty()) return {};
    // Any directory in the name is dropped, and a .dll ending is replaced: HprtPrinter.dll is
    // looked for as libHprtPrinter.so, then as HprtPrinter.so.
    QString base = QFileInfo(libName).fileName();
    if (base.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive)) base.chop(4);
    const QDir pasta(PastaBibliotecas());
    for (const QString& nome : {QStringLiteral("lib") + base + QStringLiteral(".so"), base + QStringLiteral(".so")}) {
        const QString caminho = pasta.filePath(nome);
        if (QFileInfo(caminho).isFile()) return caminho;
    }
    return {};
}

void TZORePosPrinterHook::VerificarInicializada() const {
    if (!GetInitialized()) throw EZORePosPrinterHook(QStringLiteral("%1 não foi inicializada").arg(NomeClasse()));
}

void TZORePosPrinterHook::VerificarConectada() const {
    if (!GetConnected()) throw EZORePosPrinterHook(QStringLiteral("Não conectado a impressora %1").arg(fpPrinterName));
}

void* TZORePosPrinterHook::CarregarFuncao(const char* nome) {
    const auto falha = [&]() -> void* {
        throw EZORePosPrinterHook(
            QStringLiteral("Erro ao carregar a função: %1 na Biblioteca: %2").arg(QString::fromLatin1(nome), fpLibName));
    };
    // The first function requested opens the library and later ones reuse the handle, including on
    // a new Init after a failed one.
    if (!m_biblioteca) {
        const QString arquivo = ArquivoBiblioteca(fpLibName);
        if (arquivo.isEmpty()) return falha();
        // An absolute path: the library is never looked for elsewhere.
        m_biblioteca = dlopen(QFile::encodeName(arquivo).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!m_biblioteca) return falha();
    }
    void* f = dlsym(m_biblioteca, nome);
    return f ? f : falha();
}

void TZORePosPrinterHook::DescarregarFuncoes() {
    if (fpInitialized && m_biblioteca) {
        dlclose(m_biblioteca);
        m_biblioteca = nullptr;
    }
}

void TZORePosPrinterHook::Init() {
    if (fpInitialized) return;
    CarregarFuncoes();
    // Set after loading, so a missing library or function leaves the hook uninitialized and Init
    // can be tried again.
    fpInitialized = true;
    fpConnected = false;
    fpPort.clear();
}

void TZORePosPrinterHook::Shutdown() {
    if (!fpInitialized) return;
    // Close runs while the library is still loaded, because derived versions call into it. If it
    // throws, the hook stays initialized. The flag is cleared last since DescarregarFuncoes tests
    // it.
    Close();
    DescarregarFuncoes();
    fpInitialized = false;
}

void TZORePosPrinterHook::Open(const QString& APort) {
    if (fpConnected) return;
    const QString inicio = APort.left(3).toUpper();
    // Prefixes match in any letter case: usb001 and DLL:x both become USB, while /dev/usb/lp0 is
    // kept as given.
    fpPort = (inicio == QLatin1String("USB") || inicio == QLatin1String("DLL")) ? QStringLiteral("USB") : APort;
    VerificarInicializada();
    // Derived classes call this before opening the real port, so they must reset the flag when
    // their own call fails.
    fpConnected = true;
}

void TZORePosPrinterHook::Close() {
    if (!fpConnected) return;
    fpPort.clear();
    fpConnected = false;
}

void TZORePosPrinterHook::WriteData(const QByteArray&) { VerificarConectada(); }

QByteArray TZORePosPrinterHook::ReadData(int, int) {
    VerificarConectada();
    return {};
}

// ---------------------------------------------------------------- Elgin

TElginUSBPrinter::TElginUSBPrinter() {
    fpPrinterName = QStringLiteral("ELGIN");
    fpLibName = QStringLiteral("HprtPrinter.dll");
}

TElginUSBPrinter::~TElginUSBPrinter() {
    try {
        // Called here because the base destructor can no longer reach this class's Close.
        Shutdown();
    } catch (...) {
    }
}

bool TElginUSBPrinter::CanInitilize() { return !ArquivoBiblioteca(QStringLiteral("HprtPrinter.dll")).isEmpty(); }

void TElginUSBPrinter::CarregarFuncoes() {
    m_criar = reinterpret_cast<FnCriar>(CarregarFuncao("PrtPrinterCreatorW"));
    m_abrir = reinterpret_cast<FnAbrir>(CarregarFuncao("PrtPortOpenW"));
    m_fechar = reinterpret_cast<FnFechar>(CarregarFuncao("PrtPortClose"));
    m_es = reinterpret_cast<FnES>(CarregarFuncao("PrtDirectIO"));
}

void TElginUSBPrinter::DescarregarFuncoes() {
    TZORePosPrinterHook::DescarregarFuncoes();
    // Once the library is closed these pointers lead nowhere, so a pointer added to
    // CarregarFuncoes must be cleared here as well.
    m_criar = nullptr;
    m_abrir = nullptr;
    m_fechar = nullptr;
    m_es = nullptr;
}

void TElginUSBPrinter::Init() {
    if (GetInitialized()) return;
    TZORePosPrinterHook::Init();
    void* handle = nullptr;
    const int r = m_criar(&handle, u"i7");
    if (r != 0 || !handle) {
        // The base Init has already set the flag, so it is withdrawn by hand; otherwise a later
        // Init would return early without a handle.
        fpInitialized = false;
        throw EZORePosPrinterHook(QStringLiteral("Erro ao criar instância do Objeto da impressora ELGIN: %1").arg(r));
    }
    m_handle = handle;
}

void TElginUSBPrinter::Shutdown() {
    TZORePosPrinterHook::Shutdown();
    // Cleared after the base call, whose Close still needs the handle.
    m_handle = nullptr;
}

void TElginUSBPrinter::Open(const QString& APort) {
    if (fpConnected) return;
    TZORePosPrinterHook::Open(APort);
    if (m_abrir(m_handle, reinterpret_cast<const char16_t*>(fpPort.utf16())) != 0) {
        fpConnected = false;
        throw EZORePosPrinterHook(QStringLiteral("Erro ao Abrir porta %1 da impressora %2").arg(fpPort, fpPrinterName));
    }
}

void TElginUSBPrinter::Close() {
    if (!fpConnected) return;
    // Zero means success in this library. On failure the hook stays connected and keeps fpPort,
    // which the message needs; the base Close would clear both.
    if (m_fechar(m_handle) != 0)
        throw EZORePosPrinterHook(QStringLiteral("Erro ao Fechar a porta %1 da impressora %2").arg(fpPort, fpPrinterName));
    TZORePosPrinterHook::Close();
}

void TElginUSBPrinter::WriteData(const QByteArray& AData) {
    VerificarConectada();
    // A refused write is reported: the job must not count as printed.
    if (m_es(m_handle, reinterpret_cast<const unsigned char*>(AData.constData()), unsigned(AData.size()), nullptr, 0,
             nullptr) != 0)
        throw EZORePosPrinterHook(QStringLiteral("Erro ao Enviar Dados para porta %1 da impressora %2").arg(fpPort, fpPrinterName));
}

QByteArray TElginUSBPrinter::ReadData(int, int) {
    VerificarConectada();
    QByteArray buffer(1024, '\0');
    unsigned lidos = 0;
    // Both arguments are ignored: one call reads up to 1024 bytes. A failed read gives an empty
    // answer, not an exception as in WriteData.
    if (m_es(m_handle, nullptr, 0, reinterpret_cast<unsigned char*>(buffer.data()), 1024, &lidos) != 0) return {};
    return buffer.left(int(qMin<unsigned>(lidos, 1024)));
}

// ---------------------------------------------------------------- Epson

TEpsonUSBPrinter::TEpsonUSBPrinter() {
    fpPrinterName = QStringLiteral("EPSON");
    fpLibName = QStringLiteral("InterfaceEpsonNF.dll");
}

TEpsonUSBPrinter::~TEpsonUSBPrinter() {
    try {
        Shutdown();
    } catch (...) {
    }
}

bool TEpsonUSBPrinter::CanInitilize() { return !ArquivoBiblioteca(QStringLiteral("InterfaceEpsonNF.dll")).isEmpty(); }

void TEpsonUSBPrinter::CarregarFuncoes() {
    m_iniciaPorta = reinterpret_cast<FnTexto>(CarregarFuncao("IniciaPorta"));
    m_fechaPorta = reinterpret_cast<FnVazia>(CarregarFuncao("FechaPorta"));
    m_comandoTX = reinterpret_cast<FnTX>(CarregarFuncao("ComandoTX"));
    m_leStatus = reinterpret_cast<FnVazia>(CarregarFuncao("Le_Status"));
    m_leStatusSlip = reinterpret_cast<FnTexto>(CarregarFuncao("Le_Status_Slip"));
    m_leStatusGaveta = reinterpret_cast<FnVazia>(CarregarFuncao("Le_Status_Gaveta"));
    m_leModelo = reinterpret_cast<FnTexto>(CarregarFuncao("LeModelo"));
    m_leNumeroSerie = reinterpret_cast<FnTexto>(CarregarFuncao("LeNumeroSerie"));
    m_leMICR = reinterpret_cast<FnTexto>(CarregarFuncao("LeMICR"));
}

void TEpsonUSBPrinter::DescarregarFuncoes() {
    TZORePosPrinterHook::DescarregarFuncoes();
    m_iniciaPorta = nullptr;
    m_fechaPorta = nullptr;
    m_comandoTX = nullptr;
    m_leStatus = nullptr;
    m_leStatusSlip = nullptr;
    m_leStatusGaveta = nullptr;
    m_leModelo = nullptr;
    m_leNumeroSerie = nullptr;
    m_leMICR = nullptr;
}

void TEpsonUSBPrinter::Init() {
    if (fpInitialized) return;
    TZORePosPrinterHook::Init();
    // 0 and a space mean that no request is pending. The cached model is dropped so that it is
    // read afresh after each Init.
    FStatusToRead = 0;
    FInfoToRead = ' ';
    FModelo.clear();
}

void TEpsonUSBPrinter::Open(const QString& APort) {
    if (fpConnected) return;
    TZORePosPrinterHook::Open(APort);
    // The library takes a writable char pointer, so it gets a local copy. Success is 1 here, not
    // 0.
    QByteArray porta = fpPort.toLatin1();
    if (m_iniciaPorta(porta.data()) != 1) {
        fpConnected = false;
        throw EZORePosPrinterHook(QStringLiteral("Erro ao Abrir porta %1 da impressora %2").arg(fpPort, fpPrinterName));
    }
}

void TEpsonUSBPrinter::Close() {
    if (!fpConnected) return;
    if (m_fechaPorta() != 1)
        throw EZORePosPrinterHook(QStringLiteral("Erro ao Fechar a porta %1 da impressora %2").arg(fpPort, fpPrinterName));
    TZORePosPrinterHook::Close();
}

namespace {
// DLE EOT n, or DLE EOT n a for the requests that take a further byte (7 and 8).
bool PedidoDeStatus(const QByteArray& d) {
    // The size test comes first to keep the indexing in range. 10 04 02 and 10 04 07 01 match, but
    // 10 04 02 01 does not and is sent as data.
    if (d.size() < 3 || d[0] != '\x10' || d[1] != '\x04') return false;
    return d.size() == 3 || (d.size() == 4 && (d[2] == '\x07' || d[2] == '\x08'));
}
}  // namespace

void TEpsonUSBPrinter::WriteData(const QByteArray& AData) {
    VerificarConectada();
    // Requests are recognised just when they are the whole buffer. They are stored, not sent, and
    // a second one of the same kind before a read replaces the first.
    if (PedidoDeStatus(AData)) {
        FStatusToRead = uchar(AData[2]);
        return;
    }
    if (AData.size() == 3 && AData[0] == '\x1D' && AData[1] == '\x49') {
        FInfoToRead = AData[2];
        return;
    }
    if (AData == QByteArrayLiteral("\x1C\x62")) {
        FInfoToRead = 'b';
        return;
    }
    WriteDataPart(AData);
}

void TEpsonUSBPrinter::WriteDataPart(const QByteArray& AData) {
    VerificarConectada();
    QByteArray dados = AData;
    if (m_comandoTX(dados.data(), int(dados.size())) != 1)
        throw EZORePosPrinterHook(QStringLiteral("Erro ao Enviar Dados para porta %1 da impressora %2").arg(fpPort, fpPrinterName));
}

QString TEpsonUSBPrinter::Modelo() {
    if (FModelo.isEmpty()) {
        QByteArray buffer(32, ' ');
        // Cached on success; after a failure the text stays empty and the next call asks again.
        if (m_leModelo(buffer.data()) == 1) FModelo = LerBuffer(buffer);
    }
    return FModelo;
}

QByteArray TEpsonUSBPrinter::ReadData(int, int) {
    VerificarConectada();
    // A pending status request is answered before a pending information request, which then waits
    // for the next read.
    if (FStatusToRead != 0) {
        int s = 0;
        switch (FStatusToRead) {
        case 1:
            if (m_leStatusGaveta() == 2) s |= 1 << 2;
            break;
        case 2: {
            const int r = m_leStatus();
            // Library codes are mapped to bits of the status byte: 0 gives 0x40, 9 gives 0x04, 32
            // gives 0x20, and others leave 0. Request 4 has its own mapping, where 32 gives 0x40.
            if (r == 0) s |= 1 << 6;
            else if (r == 9) s |= 1 << 2;
            else if (r == 32) s |= 1 << 5;
            break;
        }
        case 4: {
            const int r = m_leStatus();
            if (r == 5) s |= 1 << 2;
            else if (r == 32) s |= 1 << 6;
            break;
        }
        case 5: {
            QByteArray buffer(4, ' ');
            m_leStatusSlip(buffer.data());
            // The byte starts at 0x06 and the three characters add bits: 111 gives 0x0E and 100
            // gives 0x6E. An untouched buffer of spaces gives 0x66.
            s = 0x06;
            if (buffer[0] == '1') s |= 1 << 3;
            if (buffer[1] != '1') s |= 1 << 5;
            if (buffer[2] != '1') s |= 1 << 6;
            break;
        }
        default: break;
        }
        // Cleared so that each request is answered once; an unknown request number yields a zero
        // byte.
        FStatusToRead = 0;
        return QByteArray(1, char(s));
    }
    if (FInfoToRead != ' ') {
        const char pedido = FInfoToRead;
        FInfoToRead = ' ';
        switch (pedido) {
        // An unreadable model is empty text, so it takes the 0x02 answer.
        case '2': return QByteArray(1, Modelo().contains(QLatin1String("H6000")) ? '\x0A' : '\x02');
        case 'A': return QByteArrayLiteral("A");
        case 'B': return QByteArrayLiteral("_EPSON");
        case 'C': return Modelo().toLatin1();
        case 'D': {
            QByteArray buffer(32, ' ');
            if (m_leNumeroSerie(buffer.data()) == 1) return LerBuffer(buffer).toLatin1();
            return {};
        }
        default: return {};
        }
    }
    return {};
}

}  // namespace zunfo
