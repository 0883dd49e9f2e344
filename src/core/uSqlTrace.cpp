/*
 * Collects SQL trace events in memory and writes them out in batches. An event enters through
 * Registra, which filters it, masks password literals and appends it; gravaBuffer then hands the
 * joined batch to the log helper. Settings, buffer and active flag share one mutex, and the public
 * methods that use them lock it themselves. Tracing needs both a nonzero FHabilitaLog and a call
 * to Ativa.
 */
#include "core/uSqlTrace.h"

#include "core/Helper.Log.h"
#include "core/uClock.h"

#include <QRegularExpression>

namespace zunfo {
namespace {

// Text for reading, not for running: NULL stands without quotes to differ from the text 'NULL',
// and binary values show only their size.
QString valorTexto(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QDateTime) return QLatin1Char('\'') + v.toDateTime().toString(Qt::ISODateWithMs) + QLatin1Char('\'');
    if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
}

}  // namespace

// Starting from now gives the first batch a full interval; with an invalid time secsTo would
// return 0 and the time limit would not be reached.
TSqlTrace::TSqlTrace() : FLastFlush(Clock::Now()) {}

void TSqlTrace::Configura(int habilitaLog, int intervaloSegundos, int linhasPorBuffer, int habilitaLogTimerEscPos) {
    QMutexLocker lock(&m_mutex);
    FHabilitaLog = habilitaLog;
    FIntervaloSegundos = intervaloSegundos;
    FLinhasPorBuffer = linhasPorBuffer;
    FHabilitaLogTimerEscPos = habilitaLogTimerEscPos;
}

// Zero does not close the monitor at once: the next Registra does. Going back to 1 after that
// needs Ativa again.
void TSqlTrace::SetHabilitaLog(int habilitaLog) {
    QMutexLocker lock(&m_mutex);
    FHabilitaLog = habilitaLog;
}

int TSqlTrace::HabilitaLog() const {
    QMutexLocker lock(&m_mutex);
    return FHabilitaLog;
}

void TSqlTrace::Ativa() {
    QMutexLocker lock(&m_mutex);
    m_ativo = true;
}

void TSqlTrace::Desativa() {
    // Must run before the lock below: Descarrega takes the same non-recursive mutex and would
    // deadlock under it.
    Descarrega();
    QMutexLocker lock(&m_mutex);
    m_ativo = false;
}

bool TSqlTrace::IsAtivo() const {
    QMutexLocker lock(&m_mutex);
    return m_ativo;
}

int TSqlTrace::Pendentes() const {
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(FLogBuffer.size());
}

QDateTime TSqlTrace::UltimaGravacao() const {
    QMutexLocker lock(&m_mutex);
    return FLastFlush;
}

QString TSqlTrace::NomeArquivo(const QDateTime& momento) {
    return QStringLiteral("LogSqlZunfo_") + momento.toString(QStringLiteral("ddMMyyyy_hh")) + QStringLiteral(".txt");
}

void TSqlTrace::Registra(const QString& Text, TTraceFlag Flag) {
    QMutexLocker lock(&m_mutex);
    if (!m_ativo) return;
    if (FHabilitaLog == 0) {
        m_ativo = false;
        return;
    }
    if (Flag != TTraceFlag::tfQExecute && Flag != TTraceFlag::tfError) return;
    // The print-queue polling runs every few seconds; it is traced only when asked for.
    if (FHabilitaLogTimerEscPos == 0 &&
        (Text.contains(QLatin1String(">= maximo_tentativas")) || Text.contains(QLatin1String("maximo_tentativas > 0"))))
        return;
    const QDateTime agora = Clock::Now();
    try {
        FLogBuffer.append(QStringLiteral("Hora: ") + agora.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char('\n') +
                          MascaraSenhas(Text) + QLatin1Char('\n'));
        // Checked only when an event arrives, and both limits are strict: with the defaults, 121
        // seconds or the 501st entry triggers the write.
        if (FLastFlush.secsTo(agora) > FIntervaloSegundos || FLogBuffer.size() > FLinhasPorBuffer) gravaBuffer(agora);
    } catch (...) {
        // A failure costs the batch, not the database call being traced.
        FLogBuffer.clear();
        FLastFlush = agora;
    }
}

void TSqlTrace::Descarrega() {
    QMutexLocker lock(&m_mutex);
    if (FLogBuffer.isEmpty()) return;
    try {
        gravaBuffer(Clock::Now());
    } catch (...) {
        FLogBuffer.clear();
    }
}

void TSqlTrace::gravaBuffer(const QDateTime& agora) {
    // Entries already end in a line break, so the join leaves a blank line between them. The file
    // is named by the time of writing: an entry of 13:59 written at 14:01 goes to the _14 file.
    const QString texto = FLogBuffer.join(QLatin1Char('\n'));
    FLogBuffer.clear();
    FLastFlush = agora;
    Helper::Log::THelperLog::doGravaLog(NomeArquivo(agora), PastaLog(), texto, true);
}

bool TSqlTrace::IsParametroSenha(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("senha|password|passwd|pwd|secret|token|usu_004"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(nome).hasMatch();
}

QString TSqlTrace::MascaraSenhas(const QString& sql) {
    // PASSWORD 'x' of role statements, and senha = 'x' / usu_004 = 'x' written as literals.
    static const QRegularExpression re(
        QStringLiteral("((?:\\bpassword\\s+|\\b(?:senha\\w*|usu_004|password)\\s*=\\s*))'(?:[^']|'')*'"),
        QRegularExpression::CaseInsensitiveOption);
    if (!sql.contains(QLatin1Char('\''))) return sql;
    // A word added to the pattern must be added here too, or its texts return unmasked before the
    // pattern is tried.
    if (!sql.contains(QLatin1String("senha"), Qt::CaseInsensitive) && !sql.contains(QLatin1String("password"), Qt::CaseInsensitive) &&
        !sql.contains(QLatin1String("usu_004"), Qt::CaseInsensitive))
        return sql;
    QString out = sql;
    // Group 1 puts back the keyword, and doubled quotes count as part of the value: senha =
    // 'ab''c' becomes senha = '******'.
    out.replace(re, QStringLiteral("\\1'") + QLatin1String(Mascara) + QStringLiteral("'"));
    return out;
}

QString TSqlTrace::TextoComParametros(const QString& sql, const QStringList& nomes, const QVector<QVariant>& valores) {
    QString out = sql;
    for (int i = 0; i < nomes.size(); ++i) {
        // A name without a value prints as NULL; a null password does too, which shows that none
        // was given.
        const QVariant v = i < valores.size() ? valores[i] : QVariant();
        out += QStringLiteral("\n:") + nomes[i] + QStringLiteral(" = ") +
               (IsParametroSenha(nomes[i]) && !(v.isNull() || !v.isValid()) ? QLatin1Char('\'') + QLatin1String(Mascara) + QLatin1Char('\'')
                                                                          : valorTexto(v));
    }
    return out;
}

}  // namespace zunfo
