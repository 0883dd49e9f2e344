#pragma once
// Stand-ins for what the connection module reaches outside the program: the machine's process
// list (nothing is really ended), the database service, and PostgreSQL servers that cannot
// be had for real on demand (one that is starting, one that never answers).
#include "platform/uProcessos.h"
#include "platform/uServicosSistema.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <atomic>
#include <thread>
#include <vector>

namespace zunfo::test {

class FakeProcessos : public platform::IProcessos {
public:
    static constexpr qint64 PidProprio = 4242;
    FakeProcessos();   // installs itself; the list holds this program ("zunfo") and another instance
    ~FakeProcessos() override;

    QList<platform::TProcesso> Lista() override { return lista; }
    bool Termina(qint64 pid, int codigoSaida) override;
    bool IsVivo(qint64 pid) override { return vivos.contains(pid); }
    qint64 PidAtual() override { return PidProprio; }
    QString ExecutavelAtual() override { return QStringLiteral("zunfo"); }

    QList<platform::TProcesso> lista;
    QList<qint64> terminados;
    QSet<qint64> vivos;
};

class FakeServicos : public platform::IServicosSistema {
public:
    FakeServicos();
    ~FakeServicos() override;
    bool IniciaServicoBancoDados(const platform::TServicoBancoDados& servico, QString* erro) override;
    bool AbreConsoleServicos(const platform::TServicoBancoDados& servico, QString* texto) override;
    QString PastaDados(const platform::TServicoBancoDados& servico) override { return servico.PastaDados; }

    int iniciados = 0;
    bool inicia = true;  // the start succeeds
};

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
