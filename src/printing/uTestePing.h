#pragma once
// Reachability of a network printer: ICMP echo requests of 32 bytes to an address that must
// be an IPv4 or IPv6 literal. Nothing else is sent or run: a name, a text with other
// characters or an empty text fails without a packet.
#include <QString>

namespace zunfo {

class TTestePing {
public:
    TTestePing() = delete;

    // The text is an IPv4 or IPv6 address literal (blanks around it ignored).
    static bool EnderecoValido(const QString& Address);
    // Sends up to Retries echo requests (each waits up to a second for its answer); the last
    // attempt that got an answer or a refusal decides. False for an invalid address.
    static bool doPing(const QString& Address, quint16 Retries);
};

}  // namespace zunfo
