#pragma once
// A weighing scale on a pseudo-terminal: the driver opens Porta() as its serial port, and
// every ENQ it sends is answered as the scale of the chosen model would answer it now (a
// weight, an unstable, negative or overweight reading, or nothing at all).
#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

namespace zunfo::test {

class SimuladorBalanca {
public:
    enum class TEstado { Estavel, Instavel, Negativo, Sobrepeso, Mudo, Lixo };
    enum class TModelo { Toledo, Filizola };

    explicit SimuladorBalanca(TModelo modelo = TModelo::Toledo);
    ~SimuladorBalanca();

    QString Porta() const { return m_porta; }  // the slave device, e.g. /dev/pts/7
    void Define(TEstado estado, int gramas = 0);
    int Pedidos() const { return m_pedidos; }   // ENQs received
    QByteArray Recebido() const;

private:
    void atende();
    QByteArray resposta() const;
    TModelo m_modelo;
    int m_master = -1;
    int m_slaveAberto = -1;  // kept open so the master never sees a hang-up between clients
    QString m_porta;
    mutable std::mutex m_mutex;
    TEstado m_estado = TEstado::Estavel;
    int m_gramas = 0;
    QByteArray m_recebido;
    std::atomic<int> m_pedidos{0};
    std::atomic<bool> m_fim{false};
    std::thread m_thread;
};

}  // namespace zunfo::test
