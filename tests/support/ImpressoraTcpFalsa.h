#pragma once
// A network printer on loopback: it accepts connections on 127.0.0.1, records every byte it
// receives, answers scripted requests, and can refuse, hang or vanish in the middle of a job.
#include <QByteArray>
#include <QString>
#include <QList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zunfo::test {

// A listening socket on 127.0.0.1 (port 0: any free one); -1 and port 0 when it cannot be had.
int EscutarLoopback(quint16 porta, quint16* escolhida);

class ImpressoraTcpFalsa {
public:
    // Port 0 takes any free port.
    explicit ImpressoraTcpFalsa(quint16 porta = 0);
    // False when the port could not be taken.
    bool Escutando() const { return m_porta != 0; }
    ~ImpressoraTcpFalsa();

    quint16 Porta() const { return m_porta; }
    QString TextoPorta() const;  // "TCP:127.0.0.1:<port>"

    QByteArray Recebido() const;
    int Conexoes() const;
    // Waits (real time, bounded) until at least `n` bytes arrived; false when they did not.
    bool EsperarBytes(qsizetype n, int ms = 3000) const;
    // Waits (real time, bounded) until `n` connections have ended with all their bytes read;
    // false when they did not.
    bool EsperarEncerradas(int n, int ms = 5000) const;
    // Waits until nothing new arrived for `quietoMs`; returns how many bytes there are.
    qsizetype EsperarSilencio(int quietoMs = 30, int maxMs = 3000) const;

    // After `n` bytes of the next connection, the printer resets it (RST) and forgets it.
    void SumirDepoisDe(qsizetype n);
    // Connections are held open but nothing is read: the sender's buffers fill up.
    void NaoLer(bool v) { m_naoLer = v; }
    // When the received bytes end with `pedido`, `resposta` is sent back once.
    void Responder(const QByteArray& pedido, const QByteArray& resposta);
    // Stops listening: later connections are refused.
    void Fechar();

private:
    void Rodar();

    int m_escuta = -1;
    quint16 m_porta = 0;
    std::thread m_thread;
    std::atomic<bool> m_parar{false};
    std::atomic<bool> m_naoLer{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cv;
    QByteArray m_recebido;
    int m_conexoes = 0;
    int m_encerradas = 0;
    qsizetype m_sumirDepoisDe = -1;
    QList<QPair<QByteArray, QByteArray>> m_respostas;
};

}  // namespace zunfo::test
