/*
 * Routes callers through Arquivos() to a replacement given to SetArquivos or, without one, to a
 * built-in object that works on the real file system.
 */
#include "platform/uArquivos.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace zunfo::platform {
namespace {

class TArquivosSistema : public IArquivos {
public:
    bool Renomeia(const QString& de, const QString& para, QString* erro) override {
        if (::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0) return true;
        if (erro) *erro = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    bool Vincula(const QString& de, const QString& para, QString* erro) override {
        // A hard link shares the data, so nothing is copied; a link error of whatever kind, not
        // just crossing file systems, leads on to the copy.
        if (::link(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0) return true;
        QFile origem(de);
        if (origem.copy(para) && QFile::setPermissions(para, origem.permissions())) return true;
        if (erro) *erro = origem.errorString();
        QFile::remove(para);
        return false;
    }
};

TArquivosSistema g_sistema;
// Null means g_sistema is in use; atomic, so lookup and swap may run on different threads.
std::atomic<IArquivos*> g_atual{nullptr};

}  // namespace

IArquivos& Arquivos() {
    IArquivos* a = g_atual.load();
    return a ? *a : g_sistema;
}

void SetArquivos(IArquivos* arquivos) { g_atual.store(arquivos); }

}  // namespace zunfo::platform
