#pragma once
// A print spooler on loopback that speaks the part of IPP the driver uses (list the queues,
// the default queue, create a job, send its document, cancel it), so raw jobs through libcups
// can be checked byte for byte. It points the spooler layer at itself while it lives.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <thread>

namespace zunfo::test {

class SpoolerFalso {
public:
    struct Trabalho {
        int id = 0;
        QString fila;
        QByteArray dados;
        QString formato;
        int copias = 1;
        bool concluido = false;
        bool cancelado = false;
    };

    SpoolerFalso(QStringList filas, QString padrao);
    ~SpoolerFalso();

    QList<Trabalho> Trabalhos() const;
    // A job waiting in the queue (not yet printed), as another program leaves it; its id.
    int Enfileira(const QString& fila, const QByteArray& dados);
    // Waits (bounded) until `n` jobs are done or cancelled.
    bool EsperarTrabalhos(int n, int ms = 3000) const;

private:
    void Rodar();
    void Atender(int cliente);
    QByteArray Responder(const QByteArray& ipp, const QString& recurso);

    QStringList m_filas;
    QString m_padrao;
    int m_escuta = -1;
    quint16 m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::thread m_thread;
    QList<std::thread*> m_clientes;
    mutable std::mutex m_mutex;
    QList<Trabalho> m_trabalhos;
};

}  // namespace zunfo::test
