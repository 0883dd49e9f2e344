/*
 * Appends text to log files kept in one folder per topic and deletes old files on the way. A write
 * masks credentials, resolves the folder, creates it or purges it when due, and then appends the
 * text. The mutex covers all that follows the masking, so threads cannot interleave purge, purge
 * times and append. Exceptions during a write come back as false.
 */
#include "core/Helper.Log.h"

#include "core/Helper.System.h"
#include "core/uClock.h"
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "core/uWin1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace zunfo::Helper::Log {
namespace {
QMutex g_mutex;
// Last purge per folder, for topics that purge at intervals (guarded by g_mutex).
QHash<QString, QDateTime> g_ultimaLimpeza;

constexpr QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Call with g_mutex held. The time is recorded before the purge runs, so a purge that deletes
// nothing still waits out the interval. With 10 minutes and a purge at 12:00:00, a write at
// 12:09:59 (599 s < 600) skips it and one at 12:10:00 purges.
bool limpezaDevida(const QString& pasta, int intervaloMinutos, const QDateTime& agora) {
    if (intervaloMinutos <= 0) return true;
    const auto it = g_ultimaLimpeza.constFind(pasta);
    // A clock set back counts as due, so a wrong date cannot stop the purge for good.
    if (it != g_ultimaLimpeza.constEnd() && it.value() <= agora && it.value().secsTo(agora) < intervaloMinutos * 60)
        return false;
    g_ultimaLimpeza.insert(pasta, agora);
    return true;
}
}  // namespace

QString THelperLog::PastaLog(const QString& aPasta) {
    QString rel = Paths::NormalizeRelative(aPasta);
    while (rel.endsWith(QLatin1Char('/'))) rel.chop(1);
    return Paths::InProgramFolder(QStringLiteral("Log")) + (rel.isEmpty() ? QString() : QLatin1Char('/') + rel);
}

void THelperLog::doLimpaLog(const QString& aPasta, int aDiasManter) {
    // QDir takes an empty path as the current directory; without this test the purge would delete
    // files there.
    if (aPasta.isEmpty()) return;
    const QDir dir(aPasta);
    if (!dir.exists()) return;
    // On 10 March with 7 days the limit is the end of 3 March, so files from the 4th on stay.
    const QDateTime corte(Clock::Now().date().addDays(-aDiasManter), QTime(23, 59, 59, 999));
    const QFileInfoList arquivos = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : arquivos)
        if (f.lastModified() <= corte) QFile::remove(f.absoluteFilePath());
}

namespace {
template <class Texto, class Caractere>
Texto quebrasCRLF(const Texto& texto, Caractere cr, Caractere lf) {
    Texto r;
    r.reserve(texto.size() + texto.size() / 16 + 2);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const Caractere c = texto.at(i);
        if (c == cr) {
            // CR followed by LF is one break, so the LF is consumed here: "a\rb\r\nc" gets two
            // breaks, not three.
            if (i + 1 < texto.size() && texto.at(i + 1) == lf) ++i;
        } else if (c != lf) {
            r.append(c);
            continue;
        }
        r.append(cr);
        r.append(lf);
    }
    return r;
}
}  // namespace

QString THelperLog::doQuebrasCRLF(const QString& aTexto) {
    if (!aTexto.contains(QLatin1Char('\n')) && !aTexto.contains(QLatin1Char('\r'))) return aTexto;
    return quebrasCRLF(aTexto, QChar(u'\r'), QChar(u'\n'));
}

QByteArray THelperLog::doQuebrasCRLF(const QByteArray& aTexto) {
    if (!aTexto.contains('\n') && !aTexto.contains('\r')) return aTexto;
    return quebrasCRLF(aTexto, '\r', '\n');
}

bool THelperLog::doGravaLog(const QString& aArquivo, const QString& aPasta, const QString& aTexto,
                            bool aLinhaComDataHora) {
    return doGravaLog(aArquivo, aPasta, aTexto, aLinhaComDataHora, TOpcoesLog());
}

bool THelperLog::doGravaLog(const QString& aArquivo, const QString& aPasta, const QString& aTexto,
                            bool aLinhaComDataHora, const TOpcoesLog& aOpcoes) {
    try {
        const QString texto = TSegredos::Oculta(aTexto);
        QMutexLocker lock(&g_mutex);
        const QString pasta = PastaLog(aPasta);
        const QDateTime agora = Clock::Now();
        if (QFileInfo(pasta).isDir()) {
            if (limpezaDevida(pasta, aOpcoes.IntervaloLimpezaMinutos, agora)) {
                doLimpaLog(pasta, System::THelperSystem::LeInteger(QStringLiteral("INTEGRACAO_DELIVERY"),
                                                                   QStringLiteral("DIAS_MANTER_LOG"), 7));
                // A folder needs the execute right too, or its owner could not open the files in
                // it.
                if (aOpcoes.Privado) QFile::setPermissions(pasta, kSoDono | QFileDevice::ExeOwner);
            }
        } else if (!QDir().mkpath(pasta)) {
            return false;
        } else if (aOpcoes.Privado) {
            QFile::setPermissions(pasta, kSoDono | QFileDevice::ExeOwner);
        }
        QString linha;
        // The prefix is written once per call; further lines of a multi-line text carry none.
        if (aLinhaComDataHora) linha = agora.toString(QStringLiteral("dd/MM/yyyy' - 'hh:mm:ss' - '"));
        linha += doQuebrasCRLF(texto);
        linha += QStringLiteral("\r\n");
        QFile f(pasta + QLatin1Char('/') + aArquivo);
        // Asked before open, which creates the file. The rights are narrowed before the first byte
        // is written.
        const bool novo = aOpcoes.Privado && !f.exists();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
        if (novo) f.setPermissions(kSoDono);
        const QByteArray bytes = Win1252::Encode(linha);
        return f.write(bytes) == bytes.size();
    } catch (...) {
        return false;
    }
}

}  // namespace zunfo::Helper::Log
