/*
 * Unpacks a ZIP through libzip in two stages, so that the destination is touched only once the
 * whole archive has been read without error. Extrai opens the archive and passes it to confere,
 * which turns the entries into a list or throws at the first one it refuses. escreve then unpacks
 * the listed files into a temporary folder, and a last pass renames them into the target. The open
 * archive handle is shared by all these steps, since entries are read by their index in it.
 */
#include "core/uDescompactaZip.h"

#include "core/Exceptions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

#include <memory>

namespace zunfo {
namespace {

// The archive is only read, so it is discarded rather than closed with changes; this also runs
// when an exception leaves Extrai.
struct TZipFechar {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using TZip = std::unique_ptr<zip_t, TZipFechar>;

// Holds the last error of this handle, so call it straight after the libzip call that failed.
QString erroZip(zip_t* z) { return QString::fromUtf8(zip_strerror(z)); }

struct TEntrada {
    zip_uint64_t indice = 0;
    QString nome;  // "/" separated, without a trailing "/"
    bool pasta = false;
    QFileDevice::Permissions permissoes;
};

// Runs before any folder is created, so a throw here leaves nothing on disk. The list keeps the
// archive's order.
QList<TEntrada> confere(zip_t* z) {
    QList<TEntrada> lista;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            throw Exception(QStringLiteral("entrada ilegível: ") + erroZip(z));
        const QString nome = QString::fromUtf8(st.name);
        if (!TDescompactaZip::IsNomeSeguro(nome)) throw Exception(QStringLiteral("nome de entrada recusado: ") + nome);
        // A zip_stat field has meaning only when its bit in `valid` is set, hence the test before
        // each use.
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            throw Exception(QStringLiteral("entrada cifrada: ") + nome);
        if ((st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE)
            throw Exception(QStringLiteral("método de compressão não suportado: ") + nome);
        TEntrada e;
        e.indice = static_cast<zip_uint64_t>(i);
        // A trailing slash is how a ZIP marks a folder: "img/" becomes the name "img" with pasta
        // true.
        e.pasta = nome.endsWith(QLatin1Char('/'));
        e.nome = e.pasta ? nome.chopped(1) : nome;
        e.permissoes = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        zip_uint8_t sistema = 0;
        zip_uint32_t atributos = 0;
        // Archives made on Unix keep the file mode in the upper 16 bits. For example 0x81ED0000
        // gives 0x81ED, octal 100755: a regular file with the owner's execute bit, so it is
        // unpacked as 0755 instead of the default 0644. A type of 0 means none was recorded and is
        // accepted.
        if (zip_file_get_external_attributes(z, e.indice, 0, &sistema, &atributos) == 0 && sistema == ZIP_OPSYS_UNIX) {
            const mode_t modo = static_cast<mode_t>(atributos >> 16);
            const mode_t tipo = modo & S_IFMT;
            if (tipo != 0 && tipo != S_IFREG && tipo != S_IFDIR)
                throw Exception(QStringLiteral("entrada que não é arquivo nem pasta: ") + nome);
            if (tipo == S_IFDIR) e.pasta = true;
            if (modo & S_IXUSR)
                e.permissoes |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        }
        if (!e.nome.isEmpty()) lista.append(e);
    }
    return lista;
}

// The parent folder is made here because an archive may list a file without listing its folder.
void escreve(zip_t* z, const TEntrada& e, const QString& caminho) {
    if (!QDir().mkpath(QFileInfo(caminho).absolutePath()))
        throw Exception(QStringLiteral("não foi possível criar a pasta de ") + e.nome);
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> f(zip_fopen_index(z, e.indice, 0), &zip_fclose);
    if (!f) throw Exception(QStringLiteral("entrada ilegível: ") + e.nome + QStringLiteral(" (") + erroZip(z) + QLatin1Char(')'));
    QFile saida(caminho);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("não foi possível gravar ") + e.nome + QStringLiteral(": ") + saida.errorString());
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t lidos = zip_fread(f.get(), buffer, sizeof buffer);
        if (lidos < 0)
            throw Exception(QStringLiteral("entrada danificada: ") + e.nome + QStringLiteral(" (") +
                            QString::fromUtf8(zip_file_strerror(f.get())) + QLatin1Char(')'));
        if (lidos == 0) break;
        if (saida.write(buffer, lidos) != lidos)
            throw Exception(QStringLiteral("não foi possível gravar ") + e.nome + QStringLiteral(": ") + saida.errorString());
    }
    // Released first so the deleter doesn't close it a second time; closed by hand because the
    // result can still report an error.
    if (zip_fclose(f.release()) != 0) throw Exception(QStringLiteral("entrada danificada: ") + e.nome);
    // QFile buffers its writes, so a full disk may show only at this point.
    if (!saida.flush()) throw Exception(QStringLiteral("não foi possível gravar ") + e.nome);
    saida.close();
    saida.setPermissions(e.permissoes);
}

}  // namespace

// Compares whole path parts, so "a..b/c" passes while "a/../b" is refused. The second-character
// test catches drive names such as "C:".
bool TDescompactaZip::IsNomeSeguro(const QString& aNome) {
    if (aNome.isEmpty() || aNome.startsWith(QLatin1Char('/')) || aNome.contains(QLatin1Char('\\')) ||
        aNome.contains(QLatin1Char('\0')) || (aNome.size() > 1 && aNome.at(1) == QLatin1Char(':')))
        return false;
    for (const QString& parte : aNome.split(QLatin1Char('/')))
        if (parte == QLatin1String("..")) return false;
    return true;
}

void TDescompactaZip::Extrai(const QString& aArquivo, const QString& aPasta, const QString& aStaging,
                             const QStringList& aPreserva) {
    int codigo = 0;
    TZip z(zip_open(QFile::encodeName(aArquivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo));
    // With no handle to ask for the message, the text is built from the error code.
    if (!z) {
        zip_error_t erro;
        zip_error_init_with_code(&erro, codigo);
        const QString texto = QString::fromUtf8(zip_error_strerror(&erro));
        zip_error_fini(&erro);
        throw Exception(QStringLiteral("arquivo compactado inválido (") + QFileInfo(aArquivo).fileName() + QStringLiteral("): ") +
                        texto);
    }
    const QList<TEntrada> entradas = confere(z.get());

    if (!QDir().mkpath(aStaging)) throw Exception(QStringLiteral("não foi possível criar ") + aStaging);
    // Deleted with its contents when this object goes out of scope, on success or on an exception.
    QTemporaryDir trabalho(QDir(aStaging).filePath(QStringLiteral("zip-XXXXXX")));
    if (!trabalho.isValid()) throw Exception(QStringLiteral("não foi possível criar a pasta temporária em ") + aStaging);
    const QString raiz = QDir::cleanPath(trabalho.path());
    for (const TEntrada& e : entradas) {
        const QString caminho = QDir::cleanPath(raiz + QLatin1Char('/') + e.nome);
        // The slash in the prefix matters: with a root "/s/zip-ab", a path "/s/zip-abc/x" must not
        // match. An entry that resolves to the root itself, such as "./", is refused too.
        if (!caminho.startsWith(raiz + QLatin1Char('/'))) throw Exception(QStringLiteral("nome de entrada recusado: ") + e.nome);
        if (e.pasta) {
            if (!QDir().mkpath(caminho)) throw Exception(QStringLiteral("não foi possível criar a pasta ") + e.nome);
        } else {
            escreve(z.get(), e, caminho);
        }
    }

    // Complete: into place.
    const QString alvo = QDir::cleanPath(aPasta);
    if (!QDir().mkpath(alvo)) throw Exception(QStringLiteral("não foi possível criar ") + alvo);
    // Walks files only, hidden ones included; folders come at the end.
    QDirIterator it(raiz, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString de = it.next();
        const QString relativo = QDir(raiz).relativeFilePath(de);
        const QString para = alvo + QLatin1Char('/') + relativo;
        // A preserved name is skipped only when the target has it, so a first installation still
        // receives the file. The match is exact, including case.
        if (aPreserva.contains(relativo) && QFileInfo::exists(para)) continue;
        if (!QDir().mkpath(QFileInfo(para).absolutePath()))
            throw Exception(QStringLiteral("não foi possível criar a pasta de ") + relativo);
        if (QFileInfo(para).isDir() || QFileInfo(para).isSymLink())
            throw Exception(QStringLiteral("o destino de ") + relativo + QStringLiteral(" não é um arquivo"));
        // Replaces an existing file in one step and carries the permissions set by escreve, but
        // works only within one file system, which is why aStaging must share it with the target.
        if (std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) != 0)
            throw Exception(QStringLiteral("não foi possível substituir ") + relativo);
    }
    // Adds the folders that hold no files, which the walk above didn't create.
    for (const TEntrada& e : entradas)
        if (e.pasta) QDir().mkpath(alvo + QLatin1Char('/') + e.nome);
}

}  // namespace zunfo
