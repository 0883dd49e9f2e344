#include "printing/uTestePing.h"

#include <QElapsedTimer>
#include <QHostAddress>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <netinet/icmp6.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zunfo {

namespace {

constexpr int kTamanhoDados = 32;
constexpr int kEsperaMs = 1000;

quint16 somaVerificacao(const unsigned char* p, int n) {
    quint32 soma = 0;
    for (int i = 0; i + 1 < n; i += 2) soma += quint32(p[i]) << 8 | p[i + 1];
    if (n & 1) soma += quint32(p[n - 1]) << 8;
    while (soma >> 16) soma = (soma & 0xFFFF) + (soma >> 16);
    return quint16(~soma);
}

// Unprivileged ping sockets first; a raw socket where the system allows only those.
int abreSocket(bool v6, bool& bruto) {
    const int familia = v6 ? AF_INET6 : AF_INET;
    const int protocolo = v6 ? IPPROTO_ICMPV6 : IPPROTO_ICMP;
    int s = ::socket(familia, SOCK_DGRAM | SOCK_CLOEXEC, protocolo);
    bruto = false;
    if (s < 0) {
        s = ::socket(familia, SOCK_RAW | SOCK_CLOEXEC, protocolo);
        bruto = s >= 0;
    }
    return s;
}

// One echo: true when the answer came, false on silence or an error.
bool eco(const QHostAddress& endereco, quint16 sequencia) {
    const bool v6 = endereco.protocol() == QAbstractSocket::IPv6Protocol;
    bool bruto = false;
    const int s = abreSocket(v6, bruto);
    if (s < 0) return false;
    const quint16 ident = quint16(::getpid() & 0xFFFF);
    unsigned char pacote[8 + kTamanhoDados] = {};
    pacote[0] = v6 ? ICMP6_ECHO_REQUEST : ICMP_ECHO;
    pacote[4] = ident >> 8;
    pacote[5] = ident & 0xFF;
    pacote[6] = sequencia >> 8;
    pacote[7] = sequencia & 0xFF;
    for (int i = 0; i < kTamanhoDados; ++i) pacote[8 + i] = 'a' + i % 23;
    if (!v6) {
        const quint16 soma = somaVerificacao(pacote, sizeof pacote);
        pacote[2] = soma >> 8;
        pacote[3] = soma & 0xFF;
    }
    sockaddr_storage destino{};
    socklen_t tamanho = 0;
    if (v6) {
        auto* d = reinterpret_cast<sockaddr_in6*>(&destino);
        d->sin6_family = AF_INET6;
        const Q_IPV6ADDR a = endereco.toIPv6Address();
        std::memcpy(&d->sin6_addr, a.c, 16);
        d->sin6_scope_id = endereco.scopeId().toUInt();
        tamanho = sizeof(sockaddr_in6);
    } else {
        auto* d = reinterpret_cast<sockaddr_in*>(&destino);
        d->sin_family = AF_INET;
        d->sin_addr.s_addr = htonl(endereco.toIPv4Address());
        tamanho = sizeof(sockaddr_in);
    }
    bool respondeu = false;
    if (::sendto(s, pacote, sizeof pacote, 0, reinterpret_cast<sockaddr*>(&destino), tamanho) == ssize_t(sizeof pacote)) {
        QElapsedTimer relogio;
        relogio.start();
        const unsigned char resposta = v6 ? ICMP6_ECHO_REPLY : ICMP_ECHOREPLY;
        while (!respondeu && relogio.elapsed() < kEsperaMs) {
            pollfd p{s, POLLIN, 0};
            if (::poll(&p, 1, int(kEsperaMs - relogio.elapsed())) <= 0) break;
            unsigned char buf[1500];
            const ssize_t n = ::recv(s, buf, sizeof buf, 0);
            if (n <= 0) break;
            int inicio = 0;
            if (bruto && !v6) inicio = (buf[0] & 0x0F) * 4;  // a raw IPv4 socket hands the IP header too
            if (n < inicio + 8) continue;
            const unsigned char* icmp = buf + inicio;
            const quint16 seq = quint16(icmp[6] << 8 | icmp[7]);
            // Ping sockets set the identifier themselves; raw ones get everyone's answers.
            const bool meu = !bruto || quint16(icmp[4] << 8 | icmp[5]) == ident;
            respondeu = icmp[0] == resposta && seq == sequencia && meu;
        }
    }
    ::close(s);
    return respondeu;
}

}  // namespace

bool TTestePing::EnderecoValido(const QString& Address) {
    const QString t = Address.trimmed();
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
              c == QLatin1Char('.') || c == QLatin1Char(':')))
            return false;
    QHostAddress a;
    return a.setAddress(t) && (a.protocol() == QAbstractSocket::IPv4Protocol || a.protocol() == QAbstractSocket::IPv6Protocol);
}

bool TTestePing::doPing(const QString& Address, quint16 Retries) {
    if (!EnderecoValido(Address)) return false;
    const QHostAddress endereco(Address.trimmed());
    bool resultado = false;
    for (quint16 i = 0; i < Retries; ++i) resultado = eco(endereco, quint16(i + 1));
    return resultado;
}

}  // namespace zunfo
