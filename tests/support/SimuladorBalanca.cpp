/*
 * Plays a serial scale on a pseudo-terminal: a thread reads the master side and answers each ENQ
 * with a frame built from the state that Define last set. m_mutex guards that state and the
 * received bytes; the counter and the stop flag are atomic.
 */
#include "SimuladorBalanca.h"

#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace zunfo::test {

SimuladorBalanca::SimuladorBalanca(TModelo modelo) : m_modelo(modelo) {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        throw std::runtime_error("pseudo-terminal not available");
    m_porta = QString::fromLocal8Bit(::ptsname(m_master));
    m_slaveAberto = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY);
    // Raw bytes both ways, as a serial line.
    termios t{};
    ::tcgetattr(m_slaveAberto, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(m_slaveAberto, TCSANOW, &t);
    // Started last, when the descriptor it reads is open and the line is raw.
    m_thread = std::thread([this] { atende(); });
}

SimuladorBalanca::~SimuladorBalanca() {
    // The thread must end before the descriptors close; its 20 ms poll timeout keeps the wait
    // short.
    m_fim = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_slaveAberto >= 0) ::close(m_slaveAberto);
    if (m_master >= 0) ::close(m_master);
}

void SimuladorBalanca::Define(TEstado estado, int gramas) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_estado = estado;
    m_gramas = gramas;
}

QByteArray SimuladorBalanca::Recebido() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_recebido;
}

QByteArray SimuladorBalanca::resposta() const {
    std::lock_guard<std::mutex> l(m_mutex);
    QByteArray corpo;
    switch (m_estado) {
    // 1250 g gives "01250". Longer numbers aren't cut, so 0 to 99999 keeps the frame at seven
    // bytes.
    case TEstado::Estavel: corpo = QByteArray::number(m_gramas).rightJustified(5, '0'); break;
    case TEstado::Instavel: corpo = "IIIII"; break;
    case TEstado::Negativo: corpo = "NNNNN"; break;
    case TEstado::Sobrepeso: corpo = "SSSSS"; break;
    case TEstado::Lixo: corpo = "12A45"; break;
    case TEstado::Mudo: return {};
    }
    // Filizola sends its frame in two pieces, as a slow scale does; the reader must wait for ETX.
    return QByteArray(1, '\x02') + corpo + QByteArray(1, '\x03');
}

void SimuladorBalanca::atende() {
    while (!m_fim) {
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) continue;
        char b[64];
        const ssize_t n = ::read(m_master, b, sizeof b);
        if (n <= 0) continue;
        {
            // Released before resposta() runs, which locks the same non-recursive mutex.
            std::lock_guard<std::mutex> l(m_mutex);
            m_recebido.append(b, int(n));
        }
        for (ssize_t i = 0; i < n; ++i) {
            if (b[i] != '\x05') continue;
            // Counted even when the scale stays mute. Two ENQs in one read get two answers.
            ++m_pedidos;
            const QByteArray r = resposta();
            if (r.isEmpty()) continue;
            // For 1250 g the first write carries STX and "01"; "250" and ETX follow 30 ms later.
            if (m_modelo == TModelo::Filizola) {
                (void)!::write(m_master, r.constData(), 3);
                ::usleep(30000);
                (void)!::write(m_master, r.constData() + 3, size_t(r.size() - 3));
            } else {
                (void)!::write(m_master, r.constData(), size_t(r.size()));
            }
        }
    }
}

}  // namespace zunfo::test
