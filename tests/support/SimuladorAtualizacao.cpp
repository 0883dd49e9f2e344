/*
 * Publishes update files over loopback HTTPS together with Ed25519 signatures made by the openssl
 * command line. The constructor creates the key pairs in m_dir and registers one route for the
 * whole channel; Publica signs there and fills the maps that the route answers from. Responde puts
 * a fixed reply in front of a file. m_mutex guards the maps, because requests and the test may
 * touch them at the same time. Instala writes what a program folder needs to reach this server and
 * check its files.
 */
#include "support/SimuladorAtualizacao.h"

#include <QCryptographicHash>

#include "support/TestPKI.h"

#include "core/uIniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace zunfo::test {
namespace {

const QString kCanal = QStringLiteral("/atualizacao/zunfo/");

// Creates the parent folders and replaces an existing file. A failed open or a short write throws,
// so a test doesn't go on with half a file.
void grava(const QString& caminho, const QByteArray& conteudo) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw std::runtime_error(("não foi possível gravar " + caminho).toStdString());
}

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("não foi possível ler " + caminho).toStdString());
    return f.readAll();
}

}  // namespace

SimuladorAtualizacao::SimuladorAtualizacao() : m_servidor(std::make_unique<LoopbackServer>(ServerOptions::Https())) {
    const QString d = m_dir.path();
    // "liberacao" is the pair whose public half Instala hands out; "outra" signs files that must
    // fail against that key.
    for (const char* nome : {"liberacao", "outra"}) {
        RunOpenSSL({"genpkey", "-algorithm", "ed25519", "-out", QString::fromLatin1(nome) + ".key"}, d);
        RunOpenSSL({"pkey", "-in", QString::fromLatin1(nome) + ".key", "-pubout", "-out", QString::fromLatin1(nome) + ".pub"}, d);
    }
    m_servidor->Route("GET", kCanal.toUtf8() + "*", [this](const RecordedRequest& r) {
        Reply resposta = Reply::With(404, "Not Found");
        responde(r.Path(), &resposta);
        return resposta;
    });
}

// Fills resposta and leaves it as the caller set it, a 404, when the name is unknown. Signatures
// need no case of their own: "a.zip.sig" is simply another name in m_arquivos.
QByteArray SimuladorAtualizacao::responde(const QByteArray& caminho, Reply* resposta) const {
    const QString nome = QString::fromUtf8(caminho).mid(kCanal.size());
    std::lock_guard<std::mutex> l(m_mutex);
    // A reply set by Responde wins over the published bytes.
    if (m_respostas.contains(nome)) {
        *resposta = m_respostas.value(nome);
        return {};
    }
    if (m_arquivos.contains(nome)) *resposta = Reply::With(200, m_arquivos.value(nome), {{"Content-Type", "application/octet-stream"}});
    return {};
}

QString SimuladorAtualizacao::Host() const { return QStringLiteral("127.0.0.1:%1").arg(m_servidor->Port()); }

QString SimuladorAtualizacao::Url(const QString& nome) const { return m_servidor->Url(kCanal + nome); }

// Works through fixed file names in m_dir, so two calls must not overlap.
QByteArray SimuladorAtualizacao::Assina(const QByteArray& conteudo, bool outraChave) {
    const QString d = m_dir.path();
    grava(d + QStringLiteral("/assinar.bin"), conteudo);
    // Ed25519 signs the message itself and not a digest made beforehand, hence -rawin.
    RunOpenSSL({"pkeyutl", "-sign", "-rawin", "-inkey", outraChave ? "outra.key" : "liberacao.key", "-in", "assinar.bin", "-out",
                "assinar.sig"},
               d);
    return le(d + QStringLiteral("/assinar.sig"));
}

void SimuladorAtualizacao::Publica(const QString& nome, const QByteArray& conteudo, Assinatura assinatura) {
    QByteArray servido = conteudo;
    QByteArray sig;
    switch (assinatura) {
        case Assinatura::Valida: sig = Assina(conteudo); break;
        case Assinatura::OutraChave: sig = Assina(conteudo, true); break;
        case Assinatura::Alterada:
            sig = Assina(conteudo);
            // Flips the lowest bit of the middle byte after signing: in "abcde" index 2 goes from
            // 'c' (0x63) to 'b' (0x62). The length stays the same, so only the signature or hash
            // can tell. The content must have at least one byte.
            servido[servido.size() / 2] = static_cast<char>(servido.at(servido.size() / 2) ^ 0x01);
            break;
        case Assinatura::Ausente: break;
    }
    // Taken only after openssl has run, so requests aren't held up by the signing. File and
    // signature are then replaced under one lock.
    std::lock_guard<std::mutex> l(m_mutex);
    // Publishing ends an earlier Responde for this name.
    m_respostas.remove(nome);
    m_arquivos.insert(nome, servido);
    m_publicados.insert(nome, conteudo);
    // Drops the signature of an earlier Publica too, which would otherwise still be served.
    if (assinatura == Assinatura::Ausente) m_arquivos.remove(nome + QStringLiteral(".sig"));
    else m_arquivos.insert(nome + QStringLiteral(".sig"), sig);
}

QString SimuladorAtualizacao::Resumo(const QString& nome) const {
    std::lock_guard<std::mutex> l(m_mutex);
    if (!m_publicados.contains(nome)) return {};
    return QString::fromLatin1(QCryptographicHash::hash(m_publicados.value(nome), QCryptographicHash::Sha256).toHex());
}

void SimuladorAtualizacao::Responde(const QString& nome, const Reply& resposta) {
    std::lock_guard<std::mutex> l(m_mutex);
    m_respostas.insert(nome, resposta);
}

QByteArray SimuladorAtualizacao::ChavePublicaPem() const { return le(m_dir.path() + QStringLiteral("/liberacao.pub")); }

void SimuladorAtualizacao::Instala(const QString& pastaPrograma) const {
    grava(pastaPrograma + QStringLiteral("/chave_publica.pem"), ChavePublicaPem());
    // The server's certificate comes from the test PKI, so the program must be given that CA to
    // accept the connection.
    grava(pastaPrograma + QStringLiteral("/CONF/ca_atualizacao.pem"), TestPKI::Instance().Read(QStringLiteral("ca.crt")));
    TIniFile ini(pastaPrograma + QStringLiteral("/Config.ini"));
    ini.WriteStrings({{QStringLiteral("GERAL"), QStringLiteral("HOST_ATUALIZACAO"), Host()},
                      {QStringLiteral("ATUALIZACAO"), QStringLiteral("CERTIFICADOS_CA_EXTRAS"), QStringLiteral("CONF/ca_atualizacao.pem")}});
}

int SimuladorAtualizacao::Pedidos(const QString& nome) const {
    int n = 0;
    for (const RecordedRequest& r : m_servidor->Requests())
        if (QString::fromUtf8(r.Path()) == kCanal + nome) ++n;
    return n;
}

}  // namespace zunfo::test
