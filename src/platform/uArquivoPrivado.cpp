/*
 * Writes the bytes to a temporary file, flushes it to disk and only then renames it over the
 * target; the first error code met is kept through the cleanup and turned into text for the
 * caller.
 */
#include "platform/uArquivoPrivado.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zunfo::platform {
namespace {

QString Motivo(int codigo) { return QString::fromLocal8Bit(std::strerror(codigo)); }

bool Falha(QString* erro, int codigo) {
    if (erro) *erro = Motivo(codigo);
    return false;
}

bool GravarTudo(int fd, const QByteArray& dados) {
    const char* p = dados.constData();
    qsizetype resta = dados.size();
    while (resta > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(resta));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        resta -= n;
    }
    return true;
}

}  // namespace

bool GravarArquivoPrivado(const QString& caminho, const QByteArray& dados, QString* erro) {
    const QByteArray destino = QFile::encodeName(caminho);
    // The temporary file sits in the target's own folder because rename cannot cross file systems;
    // /a/b.key gives the pattern /a/.b.key.XXXXXX.
    const QByteArray modelo = QFile::encodeName(QFileInfo(caminho).absolutePath() + QStringLiteral("/.") +
                                                QFileInfo(caminho).fileName() + QStringLiteral(".XXXXXX"));
    QByteArray temporario = modelo;
    // mkstemp creates the file with mode 0600 (O_EXCL), before any byte is in it.
    const int fd = ::mkostemp(temporario.data(), O_CLOEXEC);
    if (fd < 0) return Falha(erro, errno);
    int codigo = 0;
    // The chain stops at the first step that fails, so errno still belongs to that step. Syncing
    // before the rename keeps the final name from pointing at data not yet written out.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || !GravarTudo(fd, dados) || ::fsync(fd) != 0) codigo = errno;
    if (::close(fd) != 0 && codigo == 0) codigo = errno;
    if (codigo == 0 && ::rename(temporario.constData(), destino.constData()) != 0) codigo = errno;
    if (codigo != 0) {
        ::unlink(temporario.constData());
        return Falha(erro, codigo);
    }
    return true;
}

}  // namespace zunfo::platform
