#pragma once
// One running instance per program folder: a lock file (ZUNFO.lock) that the first start
// holds until it ends, and a local socket on which a later start asks the first to bring its
// window forward before it ends itself. "GERAL"/"EXECUTAVEL_DUPLICADO" non-zero skips both.
#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

namespace zunfo::app {

class TInstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit TInstanciaUnica(const QString& pasta, const QString& nome = QStringLiteral("ZUNFO"), QObject* parent = nullptr);
    ~TInstanciaUnica() override;

    // Takes the lock and listens for later starts; false when a live instance holds it.
    bool Adquire();
    bool IsDona() const { return m_dona; }
    // Asks the instance that holds the lock to come forward; false when it did not answer.
    bool ChamaPrimeira(int esperaMs = 2000);
    QString NomeSocket() const { return m_nomeSocket; }

    // Step 1 of the program block: true when this start goes on (duplicates allowed, or the
    // lock taken); otherwise the first instance was asked to come forward.
    bool Inicia();

Q_SIGNALS:
    // A later start asked for this instance's window.
    void Chamada();

private:
    QLockFile m_lock;
    QString m_nomeSocket;
    QLocalServer* m_servidor = nullptr;
    bool m_dona = false;
};

// Shows the window in its normal state and brings it to the foreground.
void TrazParaFrente(class QWidget* janela);

}  // namespace zunfo::app
