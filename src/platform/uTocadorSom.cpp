/*
 * Plays a sound through a replaceable function or, when none is set, through the first player
 * program that can be launched. The settings and the causes already logged share one mutex.
 * Settings are copied under it and used after it is released, because avisaUmaVez locks the same
 * non-recursive mutex.
 */
#include "platform/uTocadorSom.h"

#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

namespace zunfo {

namespace {

QMutex g_mutex;
QStringList g_programas;
TTocadorSom::TTocador g_tocador;
QSet<QString> g_avisados;

QStringList programasPadrao() {
    return {QStringLiteral("paplay"), QStringLiteral("aplay"), QStringLiteral("pw-play")};
}

// One line per cause for the life of the program: a bell repeats every few seconds.
void avisaUmaVez(const QString& causa) {
    QMutexLocker l(&g_mutex);
    if (g_avisados.contains(causa)) return;
    g_avisados.insert(causa);
    qWarning("%s", qPrintable(causa));
}

bool tocaComPrograma(const QString& arquivo) {
    if (!QFileInfo(arquivo).isFile()) {
        avisaUmaVez(QStringLiteral("som: arquivo não encontrado: %1").arg(arquivo));
        return false;
    }
    QStringList programas;
    {
        QMutexLocker l(&g_mutex);
        programas = g_programas.isEmpty() ? programasPadrao() : g_programas;
    }
    for (const QString& p : programas) {
        const QString caminho = QStandardPaths::findExecutable(p);
        if (caminho.isEmpty()) continue;
        // True only says that the process was launched: a player that fails afterwards still
        // counts, and the next program is not tried.
        if (QProcess::startDetached(caminho, {arquivo})) return true;
    }
    avisaUmaVez(QStringLiteral("som: nenhum programa de som disponível (%1)").arg(programas.join(QStringLiteral(", "))));
    return false;
}

}  // namespace

bool TTocadorSom::Toca(const QString& aArquivo) {
    TTocador t;
    {
        QMutexLocker l(&g_mutex);
        t = g_tocador;
    }
    // Called outside the lock, so the function may itself call SetTocador or SetProgramas.
    return t ? t(aArquivo) : tocaComPrograma(aArquivo);
}

void TTocadorSom::SetProgramas(const QStringList& aProgramas) {
    QMutexLocker l(&g_mutex);
    g_programas = aProgramas;
}

void TTocadorSom::SetTocador(TTocador aTocador) {
    QMutexLocker l(&g_mutex);
    g_tocador = std::move(aTocador);
}

}  // namespace zunfo
