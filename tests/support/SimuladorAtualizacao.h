#pragma once
// The maker's update server on loopback (HTTPS with the test PKI): files published under
// "/atualizacao/zunfo/", each with its detached Ed25519 signature (".sig") made by the
// openssl command line with a release key pair generated at test time, and a second key pair
// for files signed by someone else. Instala() points a program folder at it: the host
// setting, the trusted CA and the release public key.
#include "support/LoopbackServer.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <mutex>

namespace zunfo::test {

class SimuladorAtualizacao {
public:
    enum class Assinatura { Valida, Ausente, OutraChave, Alterada };

    SimuladorAtualizacao();

    // "127.0.0.1:<port>", the value of "GERAL"/"HOST_ATUALIZACAO".
    QString Host() const;
    // The address of a published file.
    QString Url(const QString& nome) const;
    LoopbackServer& Servidor() { return *m_servidor; }

    // Publishes (or replaces) a file of the channel and its signature. Alterada signs the
    // content and serves it with one byte changed.
    void Publica(const QString& nome, const QByteArray& conteudo, Assinatura assinatura = Assinatura::Valida);
    // Answers requests of the file (not of its signature) with this reply instead.
    void Responde(const QString& nome, const Reply& resposta);
    // SHA-256 (lower-case hexadecimal) of what was published under that name, as the maker's
    // manifest gives it (the content before any Alterada change); empty when nothing was.
    QString Resumo(const QString& nome) const;
    // The signature the openssl command line makes with the release key.
    QByteArray Assina(const QByteArray& conteudo, bool outraChave = false);

    QByteArray ChavePublicaPem() const;
    // Config.ini (host, CA) and chave_publica.pem in the program folder.
    void Instala(const QString& pastaPrograma) const;

    // GET requests of that file seen so far.
    int Pedidos(const QString& nome) const;

private:
    QByteArray responde(const QByteArray& caminho, Reply* resposta) const;

    QTemporaryDir m_dir;
    std::unique_ptr<LoopbackServer> m_servidor;
    mutable std::mutex m_mutex;
    QMap<QString, QByteArray> m_arquivos;  // path under the channel -> bytes served
    QMap<QString, QByteArray> m_publicados;  // path under the channel -> bytes as published
    QMap<QString, Reply> m_respostas;
};

}  // namespace zunfo::test
