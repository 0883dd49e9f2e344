/*
 * Lets the first start own a lock and turns away the later ones. The owner listens on a local
 * socket whose name is worked out from folder, user and program name, so a later start finds it
 * without reading anything. Its request reaches the owner as the Chamada signal.
 */
#include "app/uInstanciaUnica.h"

#include "core/uConfigIni.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

namespace zunfo::app {
namespace {
constexpr const char* kPedido = "TRAZER\n";
}

TInstanciaUnica::TInstanciaUnica(const QString& pasta, const QString& nome, QObject* parent)
    : QObject(parent), m_lock(QDir(pasta).filePath(nome + QStringLiteral(".lock"))) {
    // Never by age: a start long after the first must still see it running.
    m_lock.setStaleLockTime(0);
    // The user id is part of the key, so two users of one folder get different sockets. Sixteen
    // hex digits keep the name short, since Unix limits the length of a socket path.
    const QByteArray chave = (QFileInfo(pasta).absoluteFilePath() + QLatin1Char('|') + QString::number(::getuid())).toUtf8();
    m_nomeSocket = nome.toLower() + QLatin1Char('-') +
                   QString::fromLatin1(QCryptographicHash::hash(chave, QCryptographicHash::Sha1).toHex().left(16));
}

TInstanciaUnica::~TInstanciaUnica() {
    // close() removes the socket file, so it comes before the unlock; afterwards a new owner may
    // already have created its own under the same name.
    if (m_servidor) m_servidor->close();
    if (m_dona) m_lock.unlock();
}

bool TInstanciaUnica::Adquire() {
    if (m_dona) return true;
    if (!m_lock.tryLock(0)) return false;
    m_dona = true;
    m_servidor = new QLocalServer(this);
    m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    // Done only with the lock held, so a live owner's socket is not removed.
    QLocalServer::removeServer(m_nomeSocket);  // left by an instance that did not end normally
    m_servidor->listen(m_nomeSocket);
    connect(m_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_servidor->nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().contains("TRAZER")) Q_EMIT Chamada();
                s->disconnectFromServer();
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    return true;
}

bool TInstanciaUnica::ChamaPrimeira(int esperaMs) {
    QLocalSocket s;
    s.connectToServer(m_nomeSocket);
    if (!s.waitForConnected(esperaMs)) return false;
    s.write(kPedido);
    // Each wait has the full limit: with 2000 the call can block for about 4 s.
    const bool ok = s.waitForBytesWritten(esperaMs);
    s.disconnectFromServer();
    return ok;
}

bool TInstanciaUnica::Inicia() {
    if (TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("EXECUTAVEL_DUPLICADO"), 0) != 0) return true;
    if (Adquire()) return true;
    ChamaPrimeira();
    return false;
}

void TrazParaFrente(QWidget* janela) {
    if (!janela) return;
    if (janela->isMinimized())
        janela->showNormal();
    else
        janela->show();
    janela->raise();
    janela->activateWindow();
}

}  // namespace zunfo::app
