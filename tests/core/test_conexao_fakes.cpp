/*
 * Gives connection tests loopback ports that refuse, stay silent or answer like a PostgreSQL
 * server still starting. The constructor binds and listens before it starts one thread, so a
 * client may connect as soon as the object exists. That thread takes clients one at a time and
 * either keeps the socket open unanswered or runs the start-up exchange on it. The destructor
 * raises the atomic stop flag and joins before it closes the kept sockets, so their list needs no
 * lock.
 */
#include "test_conexao_fakes.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace zunfo::test {

namespace {

int escuta(int* porta) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one it was.
    a.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    *porta = ntohs(a.sin_port);
    return fd;
}

bool leTudo(int fd, char* buf, size_t n) {
    size_t lidos = 0;
    while (lidos < n) {
        // recv may deliver 3 of 8 bytes, so the next turn asks for the other 5 at buf + 3. A
        // closed peer, an error or the receive timeout ends the read with false.
        const ssize_t r = ::recv(fd, buf + lidos, n - lidos, 0);
        if (r <= 0) return false;
        lidos += static_cast<size_t>(r);
    }
    return true;
}

}  // namespace

int PortaFechada() {
    int porta = 0;
    const int fd = escuta(&porta);
    ::close(fd);  // bound, never listened: connections are refused
    return porta;
}

FakePgServer::FakePgServer(Modo modo) : m_modo(modo) {
    m_escuta = escuta(&m_porta);
    ::listen(m_escuta, 8);
    m_thread = std::thread([this] { roda(); });
}

FakePgServer::~FakePgServer() {
    m_parar = true;
    m_thread.join();
    for (int fd : m_abertos) ::close(fd);
    ::close(m_escuta);
}

void FakePgServer::roda() {
    while (!m_parar) {
        pollfd p{m_escuta, POLLIN, 0};
        // The 50 ms limit lets an idle loop notice m_parar, which bounds the destructor's join.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept(m_escuta, nullptr, nullptr);
        if (fd < 0) continue;
        if (m_modo == Modo::Mudo) {
            m_abertos.push_back(fd);
            continue;
        }
        // Without this limit a client that connects and sends nothing would block the single
        // thread, and the destructor with it.
        timeval t{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
        atende(fd);
        ::close(fd);
    }
}

void FakePgServer::atende(int fd) {
    for (;;) {
        char cab[8];
        if (!leTudo(fd, cab, 8)) return;
        uint32_t tam, codigo;
        std::memcpy(&tam, cab, 4);
        std::memcpy(&codigo, cab + 4, 4);
        tam = ntohl(tam);
        codigo = ntohl(codigo);
        // The length counts the 8 header bytes already read: 84 leaves 76 to drain.
        if (tam > 8) {
            std::vector<char> resto(tam - 8);
            if (!leTudo(fd, resto.data(), resto.size())) return;
        }
        if (codigo == 80877103 || codigo == 80877104) {  // SSL or GSS encryption request: no
            ::send(fd, "N", 1, MSG_NOSIGNAL);
            // After the refusal the client may send its plain start-up on the same socket, so a
            // new header is read.
            continue;
        }
        std::string campos;
        for (const char* c : {"SFATAL", "VFATAL", "C57P03", "Mthe database system is starting up"}) {
            campos += c;
            campos += '\0';
        }
        campos += '\0';
        std::string msg = "E";
        // The length covers its own 4 bytes but not the leading E.
        const uint32_t n = htonl(static_cast<uint32_t>(campos.size() + 4));
        msg.append(reinterpret_cast<const char*>(&n), 4);
        msg += campos;
        ::send(fd, msg.data(), msg.size(), MSG_NOSIGNAL);
        return;
    }
}

}  // namespace zunfo::test
