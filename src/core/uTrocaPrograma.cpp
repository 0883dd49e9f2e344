/*
 * Swaps a downloaded copy of a program into place and keeps the old one as a backup. The paths of
 * the copy and the backup are derived from the file Programa finds, so the three stay in one
 * folder. PoeNoLugar clears the old backup, checks the copy through Verifica and then does its
 * renames through Renomeia, which uses the function set by SetRenomeia if there is one. That
 * function is the only shared state and is guarded by a mutex.
 */
#include "core/uTrocaPrograma.h"

#include "core/uAssinaturaPrograma.h"
#include "core/uPaths.h"
#include "core/uProgramasCompanheiros.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace zunfo {
namespace {

QMutex g_mutex;
TTrocaPrograma::TRenomeia g_renomeia;

// Beside the program and named like it: "Kelpra.exe" -> "Kelpra_temp.exe", "Kelpra" -> "Kelpra_temp".
QString comSufixo(const QString& aPrograma, const char* sufixo) {
    const QFileInfo fi(TTrocaPrograma::Programa(aPrograma));
    // Only an "exe" ending counts as a suffix to keep last; any other dot belongs to the name, so
    // the addition goes after the whole file name.
    const bool exe = fi.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0;
    return fi.absolutePath() + QLatin1Char('/') + (exe ? fi.completeBaseName() : fi.fileName()) + QString::fromLatin1(sufixo) +
           (exe ? QStringLiteral(".") + fi.suffix() : QString());
}

}  // namespace

QString TTrocaPrograma::NomeLocal(const QString& aPrograma) {
    const QString nome = QFileInfo(aPrograma).fileName();
    return nome.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? nome.chopped(4) : nome;
}

QString TTrocaPrograma::Programa(const QString& aPrograma) {
    const QString instalado = TProgramasCompanheiros::CaminhoPrograma(aPrograma);
    return instalado.isEmpty() ? Paths::InProgramFolder(NomeLocal(aPrograma)) : instalado;
}

QString TTrocaPrograma::Temporario(const QString& aPrograma) { return comSufixo(aPrograma, "_temp"); }
QString TTrocaPrograma::Backup(const QString& aPrograma) { return comSufixo(aPrograma, "_bkp"); }

void TTrocaPrograma::SetRenomeia(TRenomeia aRenomeia) {
    QMutexLocker lock(&g_mutex);
    g_renomeia = std::move(aRenomeia);
}

bool TTrocaPrograma::Renomeia(const QString& de, const QString& para) {
    TRenomeia r;
    {
        QMutexLocker lock(&g_mutex);
        // The function is copied under the lock and called after its release, so a slow rename
        // does not block SetRenomeia, nor does one that calls it deadlock.
        r = g_renomeia;
    }
    return r ? r(de, para) : QFile::rename(de, para);
}

bool TTrocaPrograma::Verifica(const QString& aArquivo, QString* aMotivo) {
    QString motivo;
    if (TAssinaturaPrograma::IsAssinaturaValida(aArquivo, &motivo)) return true;
    QFile::remove(aArquivo);
    QFile::remove(TAssinaturaPrograma::ArquivoAssinatura(aArquivo));
    if (aMotivo) *aMotivo = motivo;
    return false;
}

TTrocaPrograma::TResultado TTrocaPrograma::PoeNoLugar(const QString& aPrograma, QString* aMotivo) {
    const QString programa = Programa(aPrograma), novo = Temporario(aPrograma), backup = Backup(aPrograma);
    // Done first because QFile::rename does not overwrite: a backup left behind would make the
    // renaming of the program fail.
    if (QFileInfo::exists(backup)) QFile::remove(backup);
    if (!QFileInfo::exists(novo)) return TResultado::SemCopia;
    if (!Verifica(novo, aMotivo)) return TResultado::Recusado;
    const bool haviaPrograma = QFileInfo::exists(programa);
    if (haviaPrograma && !Renomeia(programa, backup)) {
        if (aMotivo) *aMotivo = QStringLiteral("não foi possível renomear \"%1\"").arg(QFileInfo(programa).fileName());
        return TResultado::Falhou;
    }
    // A Windows-style name stays the program's name; a new installation takes the local one.
    const QString destino = haviaPrograma ? programa : Paths::InProgramFolder(NomeLocal(aPrograma));
    if (!Renomeia(novo, destino)) {
        // Moves the old program back to its name. The copy stays under its temporary name, so a
        // later call can try again.
        if (haviaPrograma) Renomeia(backup, programa);
        if (aMotivo) *aMotivo = QStringLiteral("não foi possível colocar \"%1\" no lugar").arg(QFileInfo(novo).fileName());
        return TResultado::Falhou;
    }
    // A downloaded file may lack the execute permission; the owner's bits are added to those it
    // already has.
    QFile::setPermissions(destino, QFile::permissions(destino) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    QFile::remove(TAssinaturaPrograma::ArquivoAssinatura(novo));
    return TResultado::Trocado;
}

}  // namespace zunfo
