/*
 * Sorts a port text into a device type and runs the open, write, read and close cycle that
 * concrete ports fill in through their Do methods. SetPorta fixes text and type while the port is
 * closed, Ativar and Desativar switch the active flag, and EnviaString and LeString move the
 * bytes. UsaHook decides at each step between the callbacks and the virtual methods, so
 * OnHookAbrir must be set before Ativar for a DLL port to reach its library. Input read beyond a
 * request waits in m_pendente for the next LeString.
 */
#include "printing/uZOReDevice.h"

#include "core/uClock.h"
#include "printing/uZOReDevicePorta.h"
#include "platform/uZOReSpooler.h"

namespace zunfo {

QString NomeDeviceType(TZOReDeviceType tipo) {
    static const char* const nomes[] = {"dtNenhum", "dtFile", "dtSerial", "dtParallel", "dtTCP",
                                        "dtRawPrinter", "dtHook", "dtUSB", "dtBlueTooth"};
    // The table follows the order of the enum and the bound 9 is its length; a value outside it
    // gives a null text.
    const int i = static_cast<int>(tipo);
    return (i >= 0 && i < 9) ? QString::fromLatin1(nomes[i]) : QString();
}

std::function<bool(const QString&)>& TZOReDevice::ImpressoraInstalada() {
    // One shared function object returned by reference: assigning to the result replaces the test
    // for the whole process.
    static std::function<bool(const QString&)> f = [](const QString& nome) { return !Spooler::Achar(nome).isEmpty(); };
    return f;
}

std::unique_ptr<TZOReDevice> TZOReDevice::Novo() { return std::make_unique<TZOReDevicePorta>(); }

void TZOReDevice::LimparHook() {
    // Without OnHookAbrir UsaHook turns false, so even a "DLL" port goes to the Do methods from
    // here on.
    OnHookAbrir = nullptr;
    OnHookFechar = nullptr;
    OnHookEscrever = nullptr;
    OnHookLer = nullptr;
}

TZOReDeviceType TZOReDevice::TipoDaPorta(const QString& porta) {
    const QString p = porta.trimmed();
    const QString u = p.toUpper();
    using T = TZOReDeviceType;
    // The first matching rule wins, so the order counts: "COM1.TXT" is a file because the suffix
    // is tested before "COM".
    if (u == QLatin1String("*")) return T::dtRawPrinter;
    if (u.isEmpty() || u.startsWith(QLatin1String("NULL"))) return T::dtNenhum;
    if (u.startsWith(QLatin1String("TCP:"))) return T::dtTCP;
    if (u.startsWith(QLatin1String("RAW:"))) return T::dtRawPrinter;
    if (u.startsWith(QLatin1String("BTH:"))) return T::dtBlueTooth;
    if (u.endsWith(QLatin1String(".TXT")) || u.startsWith(QLatin1String("FILE:"))) return T::dtFile;
    if (u.startsWith(QLatin1String("LPT"))) return T::dtParallel;
    if (u.startsWith(QLatin1String("COM")) || u.startsWith(QLatin1String("\\\\.\\"))) return T::dtSerial;
    if (u.startsWith(QLatin1String("DLL"))) return T::dtHook;
    if (u.startsWith(QLatin1String("USB")) || u.startsWith(QLatin1String("\\\\?\\USB"))) return T::dtUSB;
    // Asked after the prefixes, so a printer whose name starts with "USB" is still dtUSB. The name
    // goes in with its own case, not upper-cased.
    if (ImpressoraInstalada() && ImpressoraInstalada()(p)) return T::dtRawPrinter;
    // A path: "\" of the original's shares, "/" of local paths.
    if (p.contains(QLatin1Char('\\')) || p.contains(QLatin1Char('/'))) return T::dtFile;
    return T::dtNenhum;
}

void TZOReDevice::SetPorta(const QString& porta) {
    QString p = porta.trimmed();
    const QString u = p.toUpper();
    // Done before the comparison, so "com1" on an open "COM1" is the same port and raises nothing.
    if (u.startsWith(QLatin1String("LPT")) || u.startsWith(QLatin1String("COM"))) p = u;
    if (p == m_porta) return;
    if (m_ativo)
        throw EZOReDeviceException(QStringLiteral("Não é possível mudar a Porta com o Dispositivo Ativo"));
    m_porta = p;
    m_tipo = TipoDaPorta(p);
}

void TZOReDevice::Ativar() {
    if (m_ativo) return;
    if (m_porta.isEmpty()) throw EZOReDeviceException(QStringLiteral("Porta não definida"));
    if (UsaHook()) OnHookAbrir(m_porta);
    else DoAbrir();
    // Set only after the open returned: a failed open leaves the port inactive, and Ativar can be
    // tried again.
    m_ativo = true;
    m_pendente.clear();
}

void TZOReDevice::Desativar() {
    if (!m_ativo) return;
    // Cleared before closing, so a close that throws still leaves the port inactive.
    m_ativo = false;
    if (UsaHook()) {
        if (OnHookFechar) OnHookFechar();
    } else {
        DoFechar();
    }
}

void TZOReDevice::Escrever(const QByteArray& dados, bool inteiro) {
    if (!UsaHook()) {
        DoEscrever(dados);
    } else if (OnHookEscrever) {
        OnHookEscrever(dados, inteiro);
    }
}

void TZOReDevice::EnviaString(const QByteArray& dados) {
    if (dados.isEmpty()) return;
    try {
        if (m_sendBytesCount <= 0 || dados.size() <= m_sendBytesCount) {
            Escrever(dados, true);
            return;
        }
        // With 10 bytes and a count of 4 the writes are 4, 4 and 2 bytes, with a pause before the
        // second and the third.
        for (qsizetype i = 0; i < dados.size(); i += m_sendBytesCount) {
            if (i > 0) Clock::Sleep(m_sendBytesInterval);
            Escrever(dados.mid(i, m_sendBytesCount), false);
        }
    } catch (...) {
        // A port that failed mid-write is closed, so the next send opens it afresh.
        if (m_ativo && !UsaHook()) {
            m_ativo = false;
            try {
                DoFechar();
            } catch (...) {
            }
        }
        // The caller gets the write error; an error of the close above is swallowed.
        throw;
    }
}

QByteArray TZOReDevice::LeString(int numBytes, int timeOutMs, int terminador) {
    const int quer = numBytes < 1 ? 1 : numBytes;
    const qint64 limite = Clock::Ticks() + qMax(0, timeOutMs);
    QByteArray r = m_pendente;
    m_pendente.clear();
    auto pronto = [&]() -> bool {
        if (terminador >= 0) {
            // With terminator 10, "OK\nAB" returns "OK" and keeps "AB" for the next call.
            const qsizetype p = r.indexOf(char(terminador));
            if (p < 0) return false;
            m_pendente = r.mid(p + 1);
            r.truncate(p);
            return true;
        }
        if (r.size() < quer) return false;
        m_pendente = r.mid(quer);
        r.truncate(quer);
        return true;
    };
    // A vendor library answers at once, with nothing when it has nothing yet: it is asked
    // again until the time is up. A real port waits in the read itself.
    const bool hook = UsaHook();
    while (!pronto()) {
        const qint64 resta = limite - Clock::Ticks();
        // With a timeout of 0 a real port is still asked once, while a hook port answers only from
        // the pending bytes.
        if (resta <= 0 && (!r.isEmpty() || hook)) break;
        // Up to a terminator the length is unknown, so blocks are read; otherwise only the missing
        // bytes are requested.
        const int maximo = terminador >= 0 ? 4096 : quer - int(r.size());
        const int espera = int(qMax<qint64>(0, resta));
        const QByteArray parte = hook ? (OnHookLer ? OnHookLer(maximo, espera) : QByteArray()) : DoLer(maximo, espera);
        if (parte.isEmpty()) {
            if (!hook || !OnHookLer) break;
            Clock::Sleep(10);
            continue;
        }
        r += parte;
    }
    return r;
}

void TZOReDevice::Limpar() {
    m_pendente.clear();
    if (!UsaHook()) DoLimpar();
}

bool TZOReDevice::PodeLer() const {
    return m_tipo != TZOReDeviceType::dtFile && m_tipo != TZOReDeviceType::dtParallel &&
           m_tipo != TZOReDeviceType::dtRawPrinter;
}

void TZOReDeviceMemoria::DoEscrever(const QByteArray& dados) {
    if (!ErroAoEscrever.isEmpty()) throw EZOReDeviceException(ErroAoEscrever);
    Gravado += dados;
    Escritas.append(dados);
}

QByteArray TZOReDeviceMemoria::DoLer(int maxBytes, int) {
    if (Respostas.isEmpty()) return {};
    QByteArray r = Respostas.takeFirst();
    if (r.size() > maxBytes) {
        // The rest goes back to the head of the queue: a 5-byte answer read with a limit of 2
        // leaves 3 bytes for the next read.
        Respostas.prepend(r.mid(maxBytes));
        r.truncate(maxBytes);
    }
    return r;
}

}  // namespace zunfo
