#pragma once
// PostgreSQL servers that cannot be had for real on demand: one that is starting, one that
// never answers; and a port nobody listens on.
#include "support/FakePlatform.h"

#include <atomic>
#include <thread>
#include <vector>

namespace zunfo::test {

// A loopback listener that speaks just enough of the PostgreSQL start-up protocol.
class FakePgServer {
public:
    enum class Modo {
        Iniciando,  // answers every start-up with "the database system is starting up"
        Mudo,       // accepts and never answers
    };
    explicit FakePgServer(Modo modo);
    ~FakePgServer();
    int Porta() const { return m_porta; }

private:
    void roda();
    void atende(int fd);

    Modo m_modo;
    int m_escuta = -1;
    int m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::vector<int> m_abertos;
    std::thread m_thread;
};

// A loopback port nobody listens on.
int PortaFechada();

}  // namespace zunfo::test
