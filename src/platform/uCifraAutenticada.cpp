/*
 * Seals and opens byte strings with AES-256-GCM and keeps the keys for it in files.
 * SelaAutenticado joins nonce, cipher text and tag in one array and AbreAutenticado cuts them
 * apart by the same fixed sizes, so the two must change together. ChaveDoArquivo supplies a key:
 * it reads an existing file through leChave, or makes a new one that appears under its final name
 * only when complete.
 */
#include "platform/uCifraAutenticada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace zunfo::platform {
namespace {

// This is OpenSSL's default nonce length for GCM, which is why no call below sets one.
constexpr int kNonce = 12;
constexpr int kTag = 16;

using TContexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* u(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* u(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

bool falha(QString* erro, const QString& texto) {
    if (erro) *erro = texto;
    return false;
}

QByteArray leChave(const QString& arquivo, QString* erro) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        falha(erro, f.errorString());
        return {};
    }
    // One byte more than a key is asked for, so a longer file shows up as 33 bytes and is refused
    // instead of being cut to a key.
    const QByteArray chave = f.read(kTamanhoChaveCifra + 1);
    if (chave.size() != kTamanhoChaveCifra) {
        falha(erro, QStringLiteral("arquivo danificado"));
        return {};
    }
    // Only the program's user reads it, whoever widened it.
    struct stat st {};
    // 0644 & 077 is 044, so such a file is narrowed to 0600. Using the open descriptor makes it
    // the same file that was read.
    if (::fstat(f.handle(), &st) == 0 && (st.st_mode & 077) != 0) ::fchmod(f.handle(), 0600);
    return chave;
}

}  // namespace

QByteArray SelaAutenticado(const QByteArray& chave, const QByteArray& claro, const QByteArray& contexto) {
    if (chave.size() != kTamanhoChaveCifra) return {};
    QByteArray nonce(kNonce, Qt::Uninitialized);
    if (RAND_bytes(u(nonce), kNonce) != 1) return {};
    TContexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray saida(claro.size() + 16, Qt::Uninitialized);
    QByteArray tag(kTag, Qt::Uninitialized);
    int n = 0, fim = 0;
    // The context goes in first, with a null output, and the tag exists only after the final call.
    // GCM adds no padding, so a sealed text is 28 bytes longer than the plain one.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, u(chave), u(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &n, u(contexto), int(contexto.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), u(saida), &n, u(claro), int(claro.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), u(saida) + n, &fim) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, tag.data()) != 1)
        return {};
    saida.resize(n + fim);
    return nonce + saida + tag;
}

// An empty plain text opens as an empty array, which nullopt keeps apart from a failure.
std::optional<QByteArray> AbreAutenticado(const QByteArray& chave, const QByteArray& selado, const QByteArray& contexto) {
    if (chave.size() != kTamanhoChaveCifra || selado.size() < kNonce + kTag) return std::nullopt;
    const QByteArray nonce = selado.left(kNonce);
    const QByteArray corpo = selado.mid(kNonce, selado.size() - kNonce - kTag);
    QByteArray tag = selado.right(kTag);
    TContexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray claro(corpo.size() + 16, Qt::Uninitialized);
    int n = 0, fim = 0;
    // The tag is checked only by EVP_DecryptFinal_ex, so it must be set before that call. Until
    // then the bytes in claro are unproven, and on failure they are not returned.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, u(chave), u(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &n, u(contexto), int(contexto.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), u(claro), &n, u(corpo), int(corpo.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), u(claro) + n, &fim) != 1)
        return std::nullopt;  // altered, another use or another key
    claro.resize(n + fim);
    return claro;
}

QByteArray ChaveDoArquivo(const QString& arquivo, bool cria, QString* erro) {
    // An existing file is never replaced, even when it is damaged and cria is set; the answer is
    // then empty.
    if (QFileInfo::exists(arquivo) || !cria) return leChave(arquivo, erro);
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (!QFileInfo(pasta).isDir()) {
        if (!QDir().mkpath(pasta)) return falha(erro, QStringLiteral("a pasta %1 não pôde ser criada").arg(pasta)), QByteArray();
        ::chmod(QFile::encodeName(pasta).constData(), 0700);
    }
    QByteArray nova(kTamanhoChaveCifra, Qt::Uninitialized);
    if (RAND_bytes(u(nova), kTamanhoChaveCifra) != 1) return falha(erro, QStringLiteral("sem números aleatórios")), QByteArray();
    // Written whole under a name of its own, then given the final name by link(2), which
    // never replaces: a key another process made meanwhile stays, and this one reads it.
    const QByteArray temporario = QFile::encodeName(arquivo + QStringLiteral(".%1.novo").arg(::getpid()));
    const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return falha(erro, QString::fromLocal8Bit(std::strerror(errno))), QByteArray();
    // A short write counts as a failure, and fsync comes before the link so that the final name is
    // not given to unflushed data.
    const bool gravou = ::write(fd, nova.constData(), size_t(nova.size())) == nova.size() && ::fsync(fd) == 0;
    ::close(fd);
    // After the link both names lead to the same file, so removing the temporary one leaves the
    // key in place.
    const bool ligou = gravou && ::link(temporario.constData(), QFile::encodeName(arquivo).constData()) == 0;
    ::unlink(temporario.constData());
    if (ligou) return nova;
    if (QFileInfo::exists(arquivo)) return leChave(arquivo, erro);
    return falha(erro, QStringLiteral("a chave não pôde ser gravada")), QByteArray();
}

}  // namespace zunfo::platform
