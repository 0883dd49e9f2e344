/*
 * Decides how one more condition joins a select: a single pass tracks parenthesis depth and jumps
 * over quotes and comments, and the answer picks the joining word.
 */
#include "core/uCondicaoSQL.h"

namespace zunfo {

bool PossuiWhere(const QString& s) {
    int nivel = 0;
    const qsizetype n = s.size();
    // Positions outside the text count as no letter, so a where at either end matches while
    // somewhere does not.
    auto letra = [&](qsizetype i) { return i >= 0 && i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_')); };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // a quoted text or name; a doubled quote stays inside
            for (++i; i < n; ++i) {
                if (s[i] != c) continue;
                if (i + 1 < n && s[i + 1] == c) ++i;
                else break;
            }
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const qsizetype fim = s.indexOf(QLatin1String("*/"), i + 2);
            // Stops on the closing slash, which the loop's ++i then passes; an unclosed comment
            // ends the scan.
            i = fim < 0 ? n : fim + 1;
        } else if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            if (nivel > 0) --nivel;
        } else if (nivel == 0 && !letra(i - 1) && s.mid(i, 5).compare(QLatin1String("where"), Qt::CaseInsensitive) == 0 &&
                   !letra(i + 5)) {
            return true;
        }
    }
    return false;
}

QString LigacaoCondicao(const QString& aSelect) {
    return PossuiWhere(aSelect) ? QStringLiteral(" and ") : QStringLiteral(" where ");
}

QString ComCondicao(const QString& aSelect, const QString& aCondicao) {
    if (aCondicao.trimmed().isEmpty()) return aSelect;
    // Without the parentheses, a=1 or b=2 would bind as (... and a=1) or b=2.
    return aSelect + LigacaoCondicao(aSelect) + QLatin1Char('(') + aCondicao + QLatin1Char(')');
}

}  // namespace zunfo
