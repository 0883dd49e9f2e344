/*
 * Opens each kind of port, applies its settings and hands back a channel that owns the file
 * descriptor and closes it when destroyed. TCP, Bluetooth, serial and device ports share CanalFd,
 * which waits with poll on a non-blocking descriptor; plain files get a simpler channel with
 * blocking writes. Until a channel object takes the descriptor over, the opening function must
 * close it itself on failure. Write errors raise ECanalPorta, while read errors look the same as
 * no input.
 */
#include "platform/uCanalPorta.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace zunfo::platform {
namespace {

// The system's description in English whatever the locale: the print worker reads these words.
QString Descricao(int erro) {
    // Null for a number the C library does not know, hence the numbered fallback.
    const char* d = strerrordesc_np(erro);
    return d ? QString::fromLatin1(d) : QStringLiteral("erro %1").arg(erro);
}

const QString kVerifique = QStringLiteral(". Verifique se a impressora está ligada e o cabo de rede ou usb");

// Milliseconds left of a wait that started at `relogio`.
int Resta(const QElapsedTimer& relogio, int timeOutMs) {
    // Clamped at 0 because poll takes a negative time-out as a wait without end.
    return int(qMax<qint64>(0, timeOutMs - relogio.elapsed()));
}

// The descriptor must have been opened non-blocking, since the time limits rest on poll alone. The
// socket flag picks send and recv instead of write and read, and allows SO_ERROR to be queried.
class CanalFd : public ICanalPorta {
public:
    CanalFd(int fd, QString nome, bool socket) : m_fd(fd), m_nome(std::move(nome)), m_socket(socket) {}
    ~CanalFd() override {
        if (m_fd >= 0) ::close(m_fd);
    }

    void Escrever(const QByteArray& dados, int timeOutMs) override {
        // One clock runs for the whole buffer, so many small partial writes cannot stretch the
        // total wait beyond the time-out.
        QElapsedTimer relogio;
        relogio.start();
        qsizetype feito = 0;
        while (feito < dados.size()) {
            pollfd p{m_fd, POLLOUT, 0};
            const int r = ::poll(&p, 1, Resta(relogio, timeOutMs));
            if (r < 0) {
                if (errno == EINTR) continue;
                Falha(QStringLiteral("Erro ao enviar dados para %1: ").arg(m_nome), errno);
            }
            if (r == 0) Falha(QStringLiteral("Erro ao enviar dados para %1: ").arg(m_nome), ETIMEDOUT);
            // When POLLOUT is set beside an error flag, the write is still tried and its errno
            // tells the cause. Without POLLOUT no write is possible, so the pending error is
            // fetched instead.
            if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
                if (!(p.revents & POLLOUT)) Falha(QStringLiteral("Erro ao enviar dados para %1: ").arg(m_nome), ErroPendente());
            }
            // MSG_NOSIGNAL turns a write to a closed connection into EPIPE; otherwise SIGPIPE
            // would by default end the process.
            const ssize_t n = m_socket ? ::send(m_fd, dados.constData() + feito, size_t(dados.size() - feito), MSG_NOSIGNAL)
                                       : ::write(m_fd, dados.constData() + feito, size_t(dados.size() - feito));
            if (n < 0) {
                // The port filled up again or a signal came in: go back to poll, still under the
                // same clock.
                if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
                // EPIPE is reported as a reset, so a peer that has gone away gives the same
                // "Connection reset by peer" text whichever way it is noticed.
                Falha(QStringLiteral("Erro ao enviar dados para %1: ").arg(m_nome), errno == EPIPE ? ECONNRESET : errno);
            }
            feito += n;
        }
    }

    QByteArray Ler(int maxBytes, int timeOutMs) override {
        // Once the end of input was seen, poll would report the descriptor ready each time, so
        // later calls return at once without asking.
        if (maxBytes <= 0 || m_fimDeEntrada) return {};
        pollfd p{m_fd, POLLIN, 0};
        int r;
        do {
            r = ::poll(&p, 1, qMax(0, timeOutMs));
        } while (r < 0 && errno == EINTR);
        // A hang-up or error also goes on to the read, because its result is what sets
        // m_fimDeEntrada.
        if (r <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) return {};
        QByteArray b(maxBytes, Qt::Uninitialized);
        const ssize_t n = m_socket ? ::recv(m_fd, b.data(), size_t(maxBytes), 0) : ::read(m_fd, b.data(), size_t(maxBytes));
        if (n <= 0) {
            // The far end closed: nothing more will come; the next write tells why.
            if (n == 0 || (errno != EAGAIN && errno != EINTR)) m_fimDeEntrada = true;
            return {};
        }
        b.truncate(n);
        return b;
    }

    void Limpar() override {
        char lixo[512];
        for (;;) {
            pollfd p{m_fd, POLLIN, 0};
            // A time-out of 0 takes just what has already arrived and returns as soon as nothing
            // is waiting.
            if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return;
            const ssize_t n = m_socket ? ::recv(m_fd, lixo, sizeof lixo, 0) : ::read(m_fd, lixo, sizeof lixo);
            if (n <= 0) return;
        }
    }

protected:
    int ErroPendente() const {
        int erro = 0;
        socklen_t len = sizeof erro;
        // SO_ERROR hands over the socket's pending error and clears it, so it can be read once.
        // Devices, and sockets with no pending error, count as reset.
        if (m_socket && ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &erro, &len) == 0 && erro != 0) return erro;
        return ECONNRESET;
    }
    // Does not return, which the write loop relies on after each call. A reset goes out without
    // the advice to check power and cable; other errors carry it.
    [[noreturn]] void Falha(const QString& prefixo, int erro) const {
        QString m = prefixo + Descricao(erro);
        if (erro != ECONNRESET) m += kVerifique;
        throw ECanalPorta(m);
    }

    int m_fd;
    QString m_nome;
    bool m_socket;
    bool m_fimDeEntrada = false;
};

// Connects a non-blocking socket within the time-out; returns the connect error (0 when done).
int Conectar(int fd, const sockaddr* addr, socklen_t len, int timeOutMs) {
    if (::connect(fd, addr, len) == 0) return 0;
    // EINPROGRESS is the normal answer of a non-blocking connect; other errors are final.
    if (errno != EINPROGRESS) return errno;
    pollfd p{fd, POLLOUT, 0};
    int r;
    QElapsedTimer relogio;
    relogio.start();
    do {
        r = ::poll(&p, 1, Resta(relogio, timeOutMs));
    } while (r < 0 && errno == EINTR);
    if (r == 0) return ETIMEDOUT;
    if (r < 0) return errno;
    // POLLOUT only says that the attempt has ended; SO_ERROR tells whether it succeeded, with 0
    // for a made connection.
    int erro = 0;
    socklen_t l = sizeof erro;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &erro, &l) != 0) return errno;
    return erro;
}

// Draining happens only in Fechar: the inherited destructor goes straight to close, so an owner
// that cares about the last bytes must call Fechar before letting go of the channel.
class CanalSerial : public CanalFd {
public:
    using CanalFd::CanalFd;
    // Lets the line drain for a while, then drops what is left: closing a tty that flow
    // control holds would otherwise wait for half a minute.
    void Fechar() override {
        QElapsedTimer relogio;
        relogio.start();
        // TIOCOUTQ gives the bytes still queued for output. The loop looks about every 10 ms and
        // ends when the queue is empty, the query fails or 3 seconds have passed.
        int pendente = 0;
        while (::ioctl(m_fd, TIOCOUTQ, &pendente) == 0 && pendente > 0 && relogio.elapsed() < 3000) ::usleep(10000);
        ::tcflush(m_fd, TCIOFLUSH);
    }
};

// Output only: Ler has nothing to give, and the time-out is ignored because the descriptor is
// opened in blocking mode.
class CanalArquivo : public ICanalPorta {
public:
    CanalArquivo(int fd, QString nome) : m_fd(fd), m_nome(std::move(nome)) {}
    ~CanalArquivo() override { ::close(m_fd); }
    void Escrever(const QByteArray& dados, int) override {
        qsizetype feito = 0;
        while (feito < dados.size()) {
            const ssize_t n = ::write(m_fd, dados.constData() + feito, size_t(dados.size() - feito));
            if (n < 0) {
                if (errno == EINTR) continue;
                throw ECanalPorta(QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(m_nome, Descricao(errno)));
            }
            feito += n;
        }
    }
    QByteArray Ler(int, int) override { return {}; }

private:
    int m_fd;
    QString m_nome;
};

// B0 marks a speed that is not supported: ParametrosSerial::Ler rejects the text on it, and
// AbrirSerial falls back to 9600.
speed_t VelocidadeTermios(int v) {
    switch (v) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B0;
    }
}

}  // namespace

// Produces the form that Ler parses; the default values give 9600,8,N,1,N.
QString ParametrosSerial::Texto() const {
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(Velocidade)
        .arg(BitsDados)
        .arg(QLatin1Char(Paridade))
        .arg(BitsParada)
        .arg(QLatin1Char(Controle));
}

bool ParametrosSerial::Ler(const QString& texto) {
    const QStringList p = texto.trimmed().toUpper().split(QLatin1Char(','));
    if (p.size() < 1 || p.size() > 5) return false;
    // Parsing into a fresh object gives omitted fields their defaults, not the current values:
    // "19200,7" yields 19200,7,N,1,N. It is copied over *this only after the last check, so a
    // rejected text changes nothing.
    ParametrosSerial r;
    bool ok = false;
    r.Velocidade = p[0].trimmed().toInt(&ok);
    if (!ok || VelocidadeTermios(r.Velocidade) == B0) return false;
    if (p.size() > 1) {
        r.BitsDados = p[1].trimmed().toInt(&ok);
        if (!ok || r.BitsDados < 5 || r.BitsDados > 8) return false;
    }
    if (p.size() > 2) {
        const QString s = p[2].trimmed();
        // The length test is needed because contains would also accept an empty text or a run such
        // as "NE".
        if (s.size() != 1 || !QStringLiteral("NEO").contains(s)) return false;
        r.Paridade = s[0].toLatin1();
    }
    if (p.size() > 3) {
        r.BitsParada = p[3].trimmed().toInt(&ok);
        if (!ok || (r.BitsParada != 1 && r.BitsParada != 2)) return false;
    }
    if (p.size() > 4) {
        const QString s = p[4].trimmed();
        if (s.size() != 1 || !QStringLiteral("NHX").contains(s)) return false;
        r.Controle = s[0].toLatin1();
    }
    *this = r;
    return true;
}

std::unique_ptr<ICanalPorta> AbrirTcp(const QString& host, quint16 porta, int timeOutMs) {
    const QString nome = host + QLatin1Char(':') + QString::number(porta);
    // Always throws; the return type only lets the callers write it as a return statement.
    const auto falha = [&](const QString& motivo) -> std::unique_ptr<ICanalPorta> {
        throw ECanalPorta(QStringLiteral("Erro de conexão com a impressora %1 - %2").arg(nome, motivo) + kVerifique);
    };
    addrinfo dicas{};
    // Accepts IPv4 and IPv6 addresses; they are tried below in the order the resolver lists them.
    dicas.ai_family = AF_UNSPEC;
    dicas.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    const QByteArray h = host.toUtf8();
    const QByteArray s = QByteArray::number(porta);
    if (h.isEmpty() || ::getaddrinfo(h.constData(), s.constData(), &dicas, &lista) != 0 || !lista)
        return falha(QStringLiteral("endereço não encontrado"));
    // Frees the address list on each way out, including the exceptions thrown by falha.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> guarda(lista, &::freeaddrinfo);

    int ultimoErro = ECONNREFUSED;
    // The clock covers connecting, not the name lookup, and is shared by the addresses: with 3000
    // ms given and 1000 spent on a refused first address, the second gets 2000.
    QElapsedTimer relogio;
    relogio.start();
    for (addrinfo* a = lista; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            ultimoErro = errno;
            continue;
        }
        const int erro = Conectar(fd, a->ai_addr, a->ai_addrlen, Resta(relogio, timeOutMs));
        if (erro == 0) {
            // TCP_NODELAY sends small writes at once instead of holding them back to be joined
            // with later ones.
            const int um = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
            return std::make_unique<CanalFd>(fd, nome, true);
        }
        ::close(fd);
        ultimoErro = erro;
        // A time-out has normally used up the shared limit, so the remaining addresses are not
        // tried.
        if (erro == ETIMEDOUT) break;
    }
    return falha(Descricao(ultimoErro));
}

std::unique_ptr<ICanalPorta> AbrirSerial(const QString& dispositivo, const ParametrosSerial& prm) {
    const QByteArray caminho = QFile::encodeName(dispositivo);
    // O_NOCTTY keeps the line from becoming the process's controlling terminal, and O_NONBLOCK
    // keeps open from waiting for a carrier signal.
    const int fd = ::open(caminho.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENODEV || errno == ENXIO)
            throw ECanalPorta(QStringLiteral("Erro, dispositivo %1 não encontrado").arg(dispositivo));
        throw ECanalPorta(QStringLiteral("Erro ao abrir %1: %2").arg(dispositivo, Descricao(errno)));
    }
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        // Saved before close, which may overwrite errno.
        const int erro = errno;
        ::close(fd);
        throw ECanalPorta(QStringLiteral("Erro ao abrir %1: %2").arg(dispositivo, Descricao(erro)));
    }
    ::cfmakeraw(&t);
    // B0 must not reach the driver, where it means hang up the line.
    const speed_t v = VelocidadeTermios(prm.Velocidade);
    ::cfsetispeed(&t, v == B0 ? B9600 : v);
    ::cfsetospeed(&t, v == B0 ? B9600 : v);
    // Clears what an earlier user of the port may have left set, so that the flags added below are
    // the only framing in force. CLOCAL then ignores the modem control lines and CREAD turns the
    // receiver on.
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= CLOCAL | CREAD;
    switch (prm.BitsDados) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
    }
    // PARENB alone means even parity and PARODD makes it odd, so 7,E gives CS7 with PARENB.
    if (prm.Paridade == 'E') t.c_cflag |= PARENB;
    if (prm.Paridade == 'O') t.c_cflag |= PARENB | PARODD;
    // mark and space: the parity bit stuck at 1 or 0
    if (prm.Paridade == 'M') t.c_cflag |= PARENB | CMSPAR | PARODD;
    if (prm.Paridade == 'S') t.c_cflag |= PARENB | CMSPAR;
    if (prm.BitsParada == 2) t.c_cflag |= CSTOPB;
    t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    if (prm.Controle == 'H') t.c_cflag |= CRTSCTS;
    if (prm.Controle == 'X') t.c_iflag |= IXON | IXOFF;
    // With both at 0, read returns at once with whatever has arrived; the waiting is left to poll
    // in CanalFd.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        const int erro = errno;
        ::close(fd);
        throw ECanalPorta(QStringLiteral("Erro ao configurar %1: %2").arg(dispositivo, Descricao(erro)));
    }
    ::tcflush(fd, TCIFLUSH);
    return std::make_unique<CanalSerial>(fd, dispositivo, false);
}

std::unique_ptr<ICanalPorta> AbrirDispositivo(const QString& caminho, bool leitura) {
    const QByteArray c = QFile::encodeName(caminho);
    int fd = ::open(c.constData(), (leitura ? O_RDWR : O_WRONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A port the user may write but not read is still good for printing, so it is opened again for
    // output only; Ler then returns nothing.
    if (fd < 0 && leitura && errno == EACCES) fd = ::open(c.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENODEV || errno == ENXIO)
            throw ECanalPorta(QStringLiteral("Erro, dispositivo %1 não encontrado").arg(caminho));
        const int erro = errno;
        QString m = QStringLiteral("Erro ao abrir %1: %2").arg(caminho, Descricao(erro));
        if (erro != EACCES && erro != EPERM) m += kVerifique;  // busy or gone: worth another try
        throw ECanalPorta(m);
    }
    return std::make_unique<CanalFd>(fd, caminho, false);
}

std::unique_ptr<ICanalPorta> AbrirArquivo(const QString& caminho) {
    // The result is not checked here: a folder that could not be made shows up as an error of the
    // open below.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    const QByteArray c = QFile::encodeName(caminho);
    // O_NOFOLLOW: the last part of the name must be the file itself, not a link elsewhere.
    const int fd = ::open(c.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) throw ECanalPorta(QStringLiteral("Erro ao abrir o arquivo %1: %2").arg(caminho, Descricao(errno)));
    return std::make_unique<CanalArquivo>(fd, caminho);
}

bool LerEnderecoBluetooth(const QString& texto, quint8 (&endereco)[6]) {
    QString t = texto.trimmed();
    // Seventeen characters are twelve hex digits and five separators, which stand at positions 2,
    // 5, 8, 11 and 14. Removing them, the positions where i % 3 is 2, leaves the plain form
    // handled below.
    if (t.size() == 17) {
        for (int i = 2; i < 17; i += 3) {
            if (t[i] != QLatin1Char(':') && t[i] != QLatin1Char('-')) return false;
        }
        QString s;
        for (int i = 0; i < 17; ++i)
            if (i % 3 != 2) s += t[i];
        t = s;
    }
    if (t.size() != 12) return false;
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        // For 001122334455, i = 1 takes the characters at 2 and 3, "11", and stores 17.
        const uint b = t.mid(i * 2, 2).toUInt(&ok, 16);
        if (!ok) return false;
        endereco[i] = quint8(b);
    }
    return true;
}

// The RFCOMM socket address of the kernel's Bluetooth stack (its headers are not needed for it).
namespace {
constexpr int kAfBluetooth = 31;
constexpr int kBtProtoRfcomm = 3;
struct SockaddrRc {
    sa_family_t rc_family;
    quint8 rc_bdaddr[6];  // lowest byte first
    quint8 rc_channel;
};
}  // namespace

std::unique_ptr<ICanalPorta> AbrirBluetooth(const QString& endereco, int canal, int timeOutMs) {
    quint8 mac[6];
    if (!LerEnderecoBluetooth(endereco, mac))
        throw ECanalPorta(QStringLiteral("Endereço Bluetooth inválido: %1").arg(endereco));
    const int fd = ::socket(kAfBluetooth, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, kBtProtoRfcomm);
    if (fd < 0)
        throw ECanalPorta(QStringLiteral("Bluetooth não disponível neste computador: %1").arg(Descricao(errno)));
    SockaddrRc a{};
    a.rc_family = kAfBluetooth;
    // The address was read in written order but the kernel wants it reversed: 00:11:22:33:44:55 is
    // stored as 55 44 33 22 11 00.
    for (int i = 0; i < 6; ++i) a.rc_bdaddr[i] = mac[5 - i];
    // RFCOMM channels run from 1 to 30; a number outside that range, such as 0, becomes 1.
    a.rc_channel = quint8(canal < 1 || canal > 30 ? 1 : canal);
    const int erro = Conectar(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a, timeOutMs);
    if (erro != 0) {
        ::close(fd);
        throw ECanalPorta(QStringLiteral("Erro de conexão com a impressora Bluetooth %1 - %2").arg(endereco, Descricao(erro)) +
                          kVerifique);
    }
    // The true flag marks a socket, so the channel uses send and recv and can query SO_ERROR.
    return std::make_unique<CanalFd>(fd, endereco, true);
}

}  // namespace zunfo::platform
