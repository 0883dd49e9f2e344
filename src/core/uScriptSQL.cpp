#include "core/uScriptSQL.h"

#include "core/Exceptions.h"
#include "core/uDataSet.h"

namespace zunfo {

TScriptSQL::TScriptSQL(QSqlDatabase db) : m_db(std::move(db)) {}

QStringList TScriptSQL::Divide(const QString& script) {
    QStringList out;
    QString atual;
    bool temCodigo = false;
    const qsizetype n = script.size();
    auto fecha = [&] {
        if (temCodigo) out.append(atual.trimmed());
        atual.clear();
        temCodigo = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        const QChar prox = i + 1 < n ? script[i + 1] : QChar();
        if (c == QLatin1Char('-') && prox == QLatin1Char('-')) {
            const qsizetype fim = script.indexOf(QLatin1Char('\n'), i);
            const qsizetype ate = fim < 0 ? n : fim;
            atual += QStringView(script).mid(i, ate - i);
            i = ate - 1;
            continue;
        }
        if (c == QLatin1Char('/') && prox == QLatin1Char('*')) {
            int nivel = 0;
            qsizetype j = i;
            for (; j < n; ++j) {
                if (script[j] == QLatin1Char('/') && j + 1 < n && script[j + 1] == QLatin1Char('*')) {
                    ++nivel;
                    ++j;
                } else if (script[j] == QLatin1Char('*') && j + 1 < n && script[j + 1] == QLatin1Char('/')) {
                    ++j;
                    if (--nivel == 0) break;
                }
            }
            const qsizetype ate = std::min(j + 1, n);
            atual += QStringView(script).mid(i, ate - i);
            i = ate - 1;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // E'...' texts take backslash escapes; the others only doubled quotes.
            const bool barra = c == QLatin1Char('\'') && i > 0 && (script[i - 1] == QLatin1Char('E') || script[i - 1] == QLatin1Char('e'));
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (barra && script[j] == QLatin1Char('\\')) {
                    ++j;
                    continue;
                }
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            const qsizetype ate = std::min(j + 1, n);
            atual += QStringView(script).mid(i, ate - i);
            temCodigo = true;
            i = ate - 1;
            continue;
        }
        if (c == QLatin1Char('$')) {
            qsizetype j = i + 1;
            while (j < n && (script[j].isLetterOrNumber() || script[j] == QLatin1Char('_'))) ++j;
            const bool abreTag = j < n && script[j] == QLatin1Char('$') && !(j > i + 1 && script[i + 1].isDigit());
            if (abreTag) {
                const QString tag = script.mid(i, j - i + 1);
                const qsizetype fim = script.indexOf(tag, j + 1);
                const qsizetype ate = fim < 0 ? n : fim + tag.size();
                atual += QStringView(script).mid(i, ate - i);
                temCodigo = true;
                i = ate - 1;
                continue;
            }
        }
        if (c == QLatin1Char(';')) {
            fecha();
            continue;
        }
        atual += c;
        if (!c.isSpace()) temCodigo = true;
    }
    fecha();
    return out;
}

void TScriptSQL::Execute() {
    for (const QString& sql : Divide(m_sql.join(QLatin1Char('\n')))) {
        try {
            TQuery q(m_db);
            q.SetSQL(sql);
            q.ExecSQL();
        } catch (const EDatabaseError& e) {
            TErrorAction acao = TErrorAction::eaFail;
            if (OnError) OnError(e.message(), sql, acao);
            if (acao != TErrorAction::eaContinue) throw;
        }
    }
}

}  // namespace zunfo
