/*
 * Plays a network printer with one thread and plain poll. The constructor opens the listener and
 * starts Rodar, which accepts, reads, replies and closes; the other methods run on the caller's
 * thread and either script that loop or wait for what it records. m_mutex guards the received
 * bytes, the counters, the scripted replies and the reset threshold, and m_cv is notified when
 * bytes arrive or a connection ends.
 */
#include "support/ImpressoraTcpFalsa.h"

#include <QElapsedTimer>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zunfo::test {

int EscutarLoopback(quint16 porta, quint16* escolhida) {
    *escolhida = 0;
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Lets a fixed port be bound again while connections of an earlier listener still sit in
    // TIME_WAIT.
    const int um = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(porta);
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 8) != 0) {
        ::close(s);
        return -1;
    }
    // With port 0 the kernel picks the number at bind, so it is read back from the socket.
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    *escolhida = ntohs(a.sin_port);
    return s;
}

ImpressoraTcpFalsa::ImpressoraTcpFalsa(quint16 porta) {
    m_escuta = EscutarLoopback(porta, &m_porta);
    // Started in the body, not in the initializer list: m_parar, m_mutex and the other members
    // declared after m_thread must exist before Rodar touches them. Without a listener the loop
    // still runs, so the destructor can join either way.
    m_thread = std::thread([this] { Rodar(); });
}

ImpressoraTcpFalsa::~ImpressoraTcpFalsa() {
    // Rodar sees the flag after its 20 ms poll at the latest, so the join needs no wake-up.
    m_parar = true;
    m_thread.join();
    if (m_escuta >= 0) ::close(m_escuta);
}

QString ImpressoraTcpFalsa::TextoPorta() const { return QStringLiteral("TCP:127.0.0.1:%1").arg(m_porta); }

QByteArray ImpressoraTcpFalsa::Recebido() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_recebido;
}

bool ImpressoraTcpFalsa::EsperarEncerradas(int n, int ms) const {
    std::unique_lock<std::mutex> l(m_mutex);
    // Counts since construction: if enough connections have already ended, this returns at once.
    return m_cv.wait_for(l, std::chrono::milliseconds(ms), [&] { return m_encerradas >= n; });
}

int ImpressoraTcpFalsa::Conexoes() const {
    std::lock_guard<std::mutex> l(m_mutex);
    return m_conexoes;
}

bool ImpressoraTcpFalsa::EsperarBytes(qsizetype n, int ms) const {
    std::unique_lock<std::mutex> l(m_mutex);
    return m_cv.wait_for(l, std::chrono::milliseconds(ms), [&] { return m_recebido.size() >= n; });
}

qsizetype ImpressoraTcpFalsa::EsperarSilencio(int quietoMs, int maxMs) const {
    QElapsedTimer total;
    total.start();
    // No size equals -1, so the first round never passes for silence. With the default 30 ms and
    // no traffic, two rounds run, about 60 ms in all.
    qsizetype antes = -1;
    for (;;) {
        qsizetype agora;
        {
            std::unique_lock<std::mutex> l(m_mutex);
            m_cv.wait_for(l, std::chrono::milliseconds(quietoMs));
            agora = m_recebido.size();
        }
        if (agora == antes || total.elapsed() > maxMs) return agora;
        antes = agora;
    }
}

void ImpressoraTcpFalsa::SumirDepoisDe(qsizetype n) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_sumirDepoisDe = n;
}

void ImpressoraTcpFalsa::Responder(const QByteArray& pedido, const QByteArray& resposta) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_respostas.append({pedido, resposta});
}

void ImpressoraTcpFalsa::Fechar() {
    std::lock_guard<std::mutex> l(m_mutex);
    if (m_escuta >= 0) {
        ::shutdown(m_escuta, SHUT_RDWR);
        ::close(m_escuta);
        // Keeps the loop from polling the closed socket and the destructor from closing it twice.
        // m_porta is kept, so TextoPorta still names the port that now refuses.
        m_escuta = -1;
    }
}

void ImpressoraTcpFalsa::Rodar() {
    QList<int> clientes;
    QList<qsizetype> recebidosPorCliente;
    while (!m_parar) {
        QList<pollfd> fds;
        int escuta;
        {
            std::lock_guard<std::mutex> l(m_mutex);
            escuta = m_escuta;
        }
        if (escuta >= 0) fds.append({escuta, POLLIN, 0});
        // Clients not being read stay out of the poll: their pending data would make it return at
        // once, and the loop would spin.
        const bool ler = !m_naoLer;
        if (ler)
            for (int c : clientes) fds.append({c, POLLIN, 0});
        ::poll(fds.data(), nfds_t(fds.size()), 20);
        qsizetype i = 0;
        if (escuta >= 0) {
            if (fds[0].revents & POLLIN) {
                const int c = ::accept4(escuta, nullptr, nullptr, SOCK_CLOEXEC);
                if (c >= 0) {
                    clientes.append(c);
                    recebidosPorCliente.append(0);
                    std::lock_guard<std::mutex> l(m_mutex);
                    ++m_conexoes;
                }
            }
            i = 1;
        }
        if (!ler) continue;
        QList<int> fechados;
        for (qsizetype k = 0; k < clientes.size(); ++k) {
            const pollfd& p = fds[i + k];
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const int c = clientes[k];
            char buf[4096];
            qsizetype quer = sizeof buf;
            {
                std::lock_guard<std::mutex> l(m_mutex);
                // Reads no further than the threshold, so the bytes recorded stop exactly there:
                // with 5000 set, a full first read takes 4096 and the next at most 904.
                if (m_sumirDepoisDe >= 0) quer = qMin<qsizetype>(quer, m_sumirDepoisDe - recebidosPorCliente[k]);
            }
            const ssize_t n = quer > 0 ? ::recv(c, buf, size_t(quer), 0) : 0;
            bool fechar = n <= 0;
            QByteArray resposta;
            if (n > 0) {
                std::lock_guard<std::mutex> l(m_mutex);
                m_recebido.append(buf, n);
                recebidosPorCliente[k] += n;
                for (qsizetype r = 0; r < m_respostas.size(); ++r) {
                    // Compared with everything recorded so far, not just this read, so a request
                    // split over two reads still matches. The pair is taken out, which makes the
                    // reply a single one.
                    if (m_recebido.endsWith(m_respostas[r].first)) {
                        resposta = m_respostas.takeAt(r).second;
                        break;
                    }
                }
                if (m_sumirDepoisDe >= 0 && recebidosPorCliente[k] >= m_sumirDepoisDe) {
                    // Vanish: a reset, not a polite close.
                    linger z{1, 0};
                    ::setsockopt(c, SOL_SOCKET, SO_LINGER, &z, sizeof z);
                    // Disarmed after one reset, so later connections are read normally.
                    m_sumirDepoisDe = -1;
                    fechar = true;
                }
                m_cv.notify_all();
            }
            if (!resposta.isEmpty()) ::send(c, resposta.constData(), size_t(resposta.size()), MSG_NOSIGNAL);
            if (fechar) fechados.append(c);
        }
        // Closed only after the loop above, since removing entries there would shift the indexes
        // it is using.
        for (int c : fechados) {
            const qsizetype k = clientes.indexOf(c);
            ::close(c);
            clientes.removeAt(k);
            recebidosPorCliente.removeAt(k);
            std::lock_guard<std::mutex> l(m_mutex);
            // Counted after the connection's last bytes were recorded, so whoever waits on this
            // count finds them in Recebido.
            ++m_encerradas;
            m_cv.notify_all();
        }
    }
    for (int c : clientes) ::close(c);
}

}  // namespace zunfo::test
