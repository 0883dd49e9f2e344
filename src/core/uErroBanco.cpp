/*
 * Turns a database refusal into a Portuguese sentence. TextoRecusaBanco settles the error code,
 * splits the message with divide and hands both to the text builder for that code. For class 22
 * refusals the builders may ask camposCom which field held the bad value: it parses the SQL again,
 * pairs columns with parameters and tests the bound values. Class 23 sentences use just the names
 * the server quotes. ErroBanco enters with the statement at hand, SubstituiRecusaBanco with
 * nothing but text, so there a field is named only if the message itself names it.
 */
#include "core/uErroBanco.h"

#include "core/uTextosBiblioteca.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace zunfo {
namespace {

using RX = QRegularExpression;

// The server's primary phrases (in English, its default language) of the refusals handled
// here, for a text that no longer carries its code.
struct TFrase {
    // An unanchored regular expression, so the phrase is found in the middle of a longer message
    // too.
    const char* padrao;
    const char* codigo;
};
// Code 22007 has no phrase here: a badly written date without its code reads as 22P02, and both
// codes end in the same sentence in textoTipoInvalido.
const TFrase kFrases[] = {
    {R"~(value too long for type [\w ]+\(\d+\))~", "22001"},
    {R"~(numeric field overflow)~", "22003"},
    {R"~(\b(?:smallint|integer|bigint) out of range)~", "22003"},
    {R"~(value "[^"]*" is out of range for type \w+(?: \w+)?)~", "22003"},
    {R"~(invalid input syntax for type [\w ]+: "[^"]*")~", "22P02"},
    {R"~(invalid input value for enum \w+: "[^"]*")~", "22P02"},
    {R"~(date/time field value out of range: "[^"]*")~", "22008"},
    {R"~(division by zero)~", "22012"},
    {R"~(null value in column "[^"]*"(?: of relation "[^"]*")? violates not-null constraint)~", "23502"},
    {R"~(duplicate key value violates unique constraint "[^"]*")~", "23505"},
    {R"~(update or delete on table "[^"]*" violates foreign key constraint "[^"]*" on table "[^"]*")~", "23503"},
    {R"~(insert or update on table "[^"]*" violates foreign key constraint "[^"]*")~", "23503"},
    {R"~(new row for relation "[^"]*" violates check constraint "[^"]*")~", "23514"},
};

// Compiled once, on the first call, and then shared by codigoDoTexto and SubstituiRecusaBanco. The
// first matching entry decides in codigoDoTexto, so a new phrase that overlaps another must come
// before the more general one.
const std::vector<std::pair<RX, QString>>& frases() {
    static const std::vector<std::pair<RX, QString>> l = [] {
        std::vector<std::pair<RX, QString>> v;
        for (const TFrase& f : kFrases) v.emplace_back(RX(QString::fromLatin1(f.padrao)), QString::fromLatin1(f.codigo));
        return v;
    }();
    return l;
}

// The gate for the whole translation. A code added here also needs its own branch further on:
// TextoRecusaBanco sends any other 22 code to textoTipoInvalido, and textoIntegridade words any
// code it does not test for as a broken check rule.
bool tratado(const QString& codigo) {
    static const QStringList codigos = {QStringLiteral("22001"), QStringLiteral("22003"), QStringLiteral("22P02"),
                                        QStringLiteral("22007"), QStringLiteral("22008"), QStringLiteral("22012"),
                                        QStringLiteral("23502"), QStringLiteral("23505"), QStringLiteral("23503"),
                                        QStringLiteral("23514")};
    return codigos.contains(codigo);
}

// The server's message split into its first line and its detail lines, without the severity
// words and the code the driver appends.
struct TMensagem {
    // The names quoted here are read by position, so the line is kept whole apart from the
    // severity word.
    QString primaria;
    // Detail and hint lines without their labels, joined by line feeds; empty when the message has
    // none.
    QString detalhe;
};

// The first line is taken as the primary message whatever it holds. Of the later lines only those
// with a detail or hint label are kept; context lines and unlabelled ones are dropped.
TMensagem divide(const QString& texto) {
    static const RX severidade(QStringLiteral(R"~(^\s*(?:ERROR|ERRO|FATAL):\s*)~"));
    static const RX rotulo(QStringLiteral(R"~(^\s*(?:DETAIL|DETALHE|HINT|DICA):\s*)~"));
    static const RX codigo(QStringLiteral(R"~(^\s*\(\w{5}\)\s*$)~"));
    TMensagem m;
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        QString l = linhas[i];
        if (i == 0) {
            m.primaria = l.remove(severidade).trimmed();
            continue;
        }
        // A line with nothing but the code, such as "(23505)", is no detail.
        if (codigo.match(l).hasMatch()) continue;
        // The label is removed from l, a copy, so the list of lines stays as it was split.
        if (rotulo.match(l).hasMatch()) m.detalhe += (m.detalhe.isEmpty() ? QString() : QStringLiteral("\n")) + l.remove(rotulo).trimmed();
    }
    return m;
}

// The names between double quotes, in the order they appear; callers depend on that order to tell
// a column from a table or a constraint. A doubled quote inside a name counts as one: "a""b" gives
// a"b.
QStringList aspas(const QString& texto) {
    static const RX nome(QStringLiteral(R"~("((?:[^"]|"")*)")~"));
    QStringList r;
    auto it = nome.globalMatch(texto);
    while (it.hasNext()) r.append(it.next().captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\"")));
    return r;
}

// For display only: a quote inside the name is not doubled, so the result is not fit for building
// SQL.
QString entreAspas(const QString& nome) { return QLatin1Char('"') + nome + QLatin1Char('"'); }

// ---- the statement's columns and values ----

// Walks the text from `de`, past what is quoted: `cada(i, c, nivel)` sees every other
// character with the depth of parentheses before it, and ends the walk by answering false.
template <class F>
void percorre(QStringView s, qsizetype de, F cada) {
    int nivel = 0;
    // Null while outside quotes, otherwise the quote character that must close the run.
    QChar aspa;
    for (qsizetype i = de; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!aspa.isNull()) {
            // A doubled quote closes the run here and opens it again on the next character, so
            // 'it''s' is skipped whole without a special case.
            if (c == aspa) aspa = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspa = c;
            continue;
        }
        // Called before the depth changes: an opening parenthesis is seen at the outer depth and
        // its closing one at the inner depth. The tests on nivel in partes and parenteses count on
        // this.
        if (!cada(i, c, nivel)) return;
        if (c == QLatin1Char('(')) ++nivel;
        else if (c == QLatin1Char(')')) --nivel;
    }
}

// Splits at the commas outside parentheses and quotes.
QStringList partes(QStringView s) {
    // For example, "a, f(b, c), 'x,y'" gives three parts, because the other two commas sit at
    // depth 1 or inside quotes. Empty text gives one empty part, not an empty list.
    QStringList r;
    qsizetype inicio = 0;
    percorre(s, 0, [&](qsizetype i, QChar c, int nivel) {
        if (c == QLatin1Char(',') && nivel == 0) {
            r.append(s.mid(inicio, i - inicio).trimmed().toString());
            inicio = i + 1;
        }
        return true;
    });
    // No comma follows the last part, so it is added after the walk.
    r.append(s.mid(inicio).trimmed().toString());
    return r;
}

// The text inside the parenthesis that opens at `abre`, or empty.
QStringView parenteses(QStringView s, qsizetype abre) {
    QStringView r;
    percorre(s, abre, [&](qsizetype i, QChar c, int nivel) {
        // The parenthesis at `abre` has itself raised the depth to 1, so its partner is the
        // closing one seen at depth 1. In "(a, f(b))" the one after b is seen at depth 2 and
        // passed over. If the partner is missing, r stays empty.
        if (c != QLatin1Char(')') || nivel != 1) return true;
        r = s.mid(abre + 1, i - abre - 1);
        return false;
    });
    return r;
}

// The parameter an expression starts with, directly or just inside a CAST: ":p::text" and "CAST(:p
// AS date)" both give p. A call such as "upper(:p)" gives empty text, and so does a literal; the
// column then gets no pair in destino.
QString parametroDe(const QString& expressao) {
    static const RX p(QStringLiteral(R"~(^(?:CAST\s*\(\s*)?:(\w+))~"), RX::CaseInsensitiveOption);
    const auto m = p.match(expressao);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Drops the table or schema prefix and the quotes, so that names from the SQL can be compared with
// those of the catalogue: public."Clientes" gives Clientes. Letter case is left alone.
QString colunaLimpa(QString c) {
    c = c.trimmed();
    if (const qsizetype ponto = c.lastIndexOf(QLatin1Char('.')); ponto >= 0) c = c.mid(ponto + 1);
    c.remove(QLatin1Char('"'));
    return c;
}

// The table an INSERT or UPDATE writes, with (column, parameter) of its column list and first
// row of values, or of its SET list.
struct TDestino {
    // Without schema or quotes. It may be filled while pares is empty, as for an INSERT fed by a
    // SELECT.
    QString tabela;
    QList<std::pair<QString, QString>> pares;
};

// The patterns are anchored at the start, so a statement opening with WITH gives an empty result,
// as does an INSERT without a column list. Callers must take empty pairs as "not known" and not as
// an error.
TDestino destino(const QString& sql) {
    TDestino r;
    static const RX insert(QStringLiteral(R"~(^\s*INSERT\s+INTO\s+([\w."]+)(?:\s+AS\s+\w+)?\s*\()~"), RX::CaseInsensitiveOption);
    static const RX values(QStringLiteral(R"~(^\s*VALUES\s*\()~"), RX::CaseInsensitiveOption);
    static const RX update(QStringLiteral(R"~(^\s*UPDATE\s+(?:ONLY\s+)?([\w."]+)(?:\s+(?:AS\s+)?(?!SET\b)\w+)?\s+SET\s)~"),
                           RX::CaseInsensitiveOption);
    static const RX fimSet(QStringLiteral(R"~(\s(?:WHERE|FROM|RETURNING)\s)~"), RX::CaseInsensitiveOption);
    const QStringView s(sql);
    if (const auto m = insert.match(sql); m.hasMatch()) {
        r.tabela = colunaLimpa(m.captured(1));
        // The pattern ends on the opening parenthesis, so the last matched character is its
        // position.
        const qsizetype abre = m.capturedEnd() - 1;
        const QStringView lista = parenteses(s, abre);
        // Skips the list and its two parentheses. In "INSERT INTO t (a, b) VALUES (:x, :y)" the
        // list opens at 14 and is 4 long, so the rest starts at 20.
        const qsizetype depois = abre + lista.size() + 2;
        const auto v = values.match(sql.mid(depois));
        if (!v.hasMatch()) return r;
        const QStringList colunas = partes(lista);
        // The match counts from `depois`, hence the sum. In the same example " VALUES (" ends at
        // 9, and 20 + 9 - 1 = 28 is the parenthesis that opens the values.
        const QStringList valores = partes(parenteses(s, depois + v.capturedEnd() - 1));
        // Columns and values pair by position; stopping at the shorter list avoids reading past
        // either one.
        for (int i = 0; i < colunas.size() && i < valores.size(); ++i)
            if (const QString p = parametroDe(valores[i]); !p.isEmpty()) r.pares.append({colunaLimpa(colunas[i]), p});
        return r;
    }
    if (const auto m = update.match(sql); m.hasMatch()) {
        r.tabela = colunaLimpa(m.captured(1));
        QString lista = sql.mid(m.capturedEnd());
        // The SET list ends at the first WHERE, FROM or RETURNING outside parentheses.
        percorre(lista, 0, [&](qsizetype i, QChar, int nivel) {
            // Anchored at i, so the keyword must begin exactly at this character. A plain search
            // would find a WHERE further on, perhaps one inside a subquery or a quoted text.
            if (nivel != 0 || !fimSet.match(lista, i, RX::NormalMatch, RX::AnchorAtOffsetMatchOption).hasMatch()) return true;
            // The walk has to end right after this: the view it reads still has the length from
            // before the cut.
            lista.truncate(i);
            return false;
        });
        for (const QString& atribuicao : partes(lista)) {
            const qsizetype igual = atribuicao.indexOf(QLatin1Char('='));
            // Skips a part with no equals sign or with nothing before it.
            if (igual <= 0) continue;
            if (const QString p = parametroDe(atribuicao.mid(igual + 1).trimmed()); !p.isEmpty())
                r.pares.append({colunaLimpa(atribuicao.left(igual)), p});
        }
    }
    return r;
}

// A column of the table as the catalogue describes it.
struct TColuna {
    // The type's name as information_schema spells it, for example "integer" or "numeric".
    QString tipo;
    // The declared length limit, 0 when the column has none.
    int caracteres = 0;
    // Precision minus scale: numeric(10,2) gives 8. Integer types also report a precision, so this
    // is meaningful only along with tipo "numeric".
    int digitosInteiros = 0;
};

// The columns of the table, read on a connection of its own: the statement's may sit in a
// transaction the refusal aborted. Empty when it cannot be read.
QHash<QString, TColuna> colunasDaTabela(const QString& conexao, const QString& tabela) {
    QHash<QString, TColuna> r;
    if (conexao.isEmpty() || tabela.isEmpty() || !QSqlDatabase::contains(conexao)) return r;
    // Qt allows a connection to be used only in the thread that created it, so the thread's id is
    // part of the name and two threads do not meet on one connection.
    const QString nome = QStringLiteral("zunfo_erro_banco_%1").arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    {
        // This inner block destroys the query and the connection object before removeDatabase
        // runs; otherwise Qt would warn that the connection is still in use. The clone copies the
        // settings, not the session, so it has to be opened.
        QSqlDatabase db = QSqlDatabase::cloneDatabase(conexao, nome);
        if (db.open()) {
            QSqlQuery q(db);
            // The name is compared exactly, letter case included. The coalesce calls turn a
            // missing limit into 0, which matches no real limit.
            q.prepare(QStringLiteral("SELECT column_name, data_type, coalesce(character_maximum_length, 0), "
                                     "coalesce(numeric_precision - numeric_scale, 0) FROM information_schema.columns "
                                     "WHERE table_name = :tabela AND table_schema = ANY(current_schemas(false))"));
            q.bindValue(QStringLiteral(":tabela"), tabela);
            if (q.exec())
                while (q.next()) r.insert(q.value(0).toString(), {q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
            db.close();
        }
    }
    // Also reached when the open failed, so the name is free for the next call from this thread.
    QSqlDatabase::removeDatabase(nome);
    return r;
}

// The fields whose bound value the test picks: the columns the values go to (those the
// catalogue confirms, when several are left), else the parameters themselves.
QStringList camposCom(const TInstrucaoRecusada* instrucao, const std::function<bool(const QVariant&)>& teste,
                      const std::function<bool(const TColuna&)>& coluna = {}) {
    // Callers read the number of results: one names the field, several list the candidates, none
    // leads to a general sentence.
    if (!instrucao) return {};
    // Parameter names are matched without regard to case. A parameter found in the SQL but not
    // among the names gives no value, and its column is skipped.
    auto valor = [&](const QString& nome) -> std::optional<QVariant> {
        for (int i = 0; i < instrucao->nomes.size() && i < instrucao->valores.size(); ++i)
            if (instrucao->nomes[i].compare(nome, Qt::CaseInsensitive) == 0) return instrucao->valores[i];
        return std::nullopt;
    };
    QStringList r;
    const TDestino d = destino(instrucao->sql);
    for (const auto& [c, parametro] : d.pares)
        if (const auto v = valor(parametro); v && teste(*v) && !r.contains(c)) r.append(c);
    // The extra connection is opened only when the values alone leave a doubt and the caller gave
    // a column test.
    if (r.size() > 1 && coluna) {
        const QHash<QString, TColuna> catalogo = colunasDaTabela(instrucao->conexao, d.tabela);
        QStringList confirmadas;
        for (const QString& c : std::as_const(r))
            if (const auto it = catalogo.constFind(c); it != catalogo.constEnd() && coluna(*it)) confirmadas.append(c);
        // When the catalogue confirms nothing, perhaps because it could not be read, the earlier
        // candidates stay.
        if (!confirmadas.isEmpty()) r = confirmadas;
    }
    if (!r.isEmpty()) return r;
    // Reached when no written column matched, as with a SELECT or a value wrapped in a function.
    // The parameter's name then stands in for the field's.
    for (int i = 0; i < instrucao->nomes.size() && i < instrucao->valores.size(); ++i)
        if (teste(instrucao->valores[i]) && !r.contains(instrucao->nomes[i])) r.append(instrucao->nomes[i]);
    return r;
}

bool ehTexto(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

std::optional<long double> numero(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const long double n = ehTexto(v) ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok || !std::isfinite(static_cast<double>(n))) return std::nullopt;
    return n;
}

QString lista(const QStringList& campos) {
    QStringList l;
    for (const QString& c : campos) l.append(entreAspas(c));
    return l.join(QStringLiteral(", "));
}

// ---- the texts ----

QString textoLongo(const TMensagem& m, const TInstrucaoRecusada* instrucao) {
    static const RX limite(QStringLiteral(R"~(\((\d+)\))~"));
    const auto lm = limite.match(m.primaria);
    if (!lm.hasMatch()) return QStringLiteral("Um texto informado é maior do que o campo aceita.");
    // The limit comes from the type in the message: "character varying(60)" gives 60.
    const int n = lm.captured(1).toInt();
    // Counts code points, as the server counts characters; the size of a QString would count an
    // emoji as two. With a limit of 60, a text of 61 is picked and one of 60 is not. If several
    // are picked, the catalogue keeps the columns declared with exactly this limit.
    const QStringList campos = camposCom(
        instrucao, [n](const QVariant& v) { return ehTexto(v) && v.toString().toUcs4().size() > n; },
        [n](const TColuna& c) { return c.caracteres == n; });
    if (campos.size() == 1)
        return QStringLiteral("O texto informado em %1 é maior do que o campo aceita (até %2 caracteres).").arg(entreAspas(campos[0])).arg(n);
    if (campos.size() > 1)
        return QStringLiteral("Um dos textos informados em %1 é maior do que o campo aceita (até %2 caracteres).").arg(lista(campos)).arg(n);
    return QStringLiteral("Um texto informado é maior do que o campo aceita (até %1 caracteres).").arg(n);
}

QString textoForaDoLimite(const TMensagem& m, const TInstrucaoRecusada* instrucao) {
    static const RX potencia(QStringLiteral(R"~(10\^(\d+))~"));
    static const RX valorCitado(QStringLiteral(R"~("([^"]*)")~"));
    // A numeric overflow gives its ceiling in the detail as a power of ten. For numeric(10,2) that
    // is 10^8: digitos is 8, teto is 100000000, and the column test looks for 8 digits before the
    // decimal point.
    if (const auto p = potencia.match(m.detalhe); p.hasMatch()) {
        const int digitos = p.captured(1).toInt();
        const long double teto = std::pow(10.0L, digitos);
        const QStringList campos = camposCom(
            instrucao,
            [teto](const QVariant& v) {
                // The ceiling itself is already too large, hence >=; fabs covers negative values.
                const auto n = numero(v);
                return n && std::fabs(*n) >= teto;
            },
            [digitos](const TColuna& c) { return c.tipo == QLatin1String("numeric") && c.digitosInteiros == digitos; });
        const QString limite = QStringLiteral("até %1 dígitos antes da vírgula").arg(digitos);
        if (campos.size() == 1) return QStringLiteral("O valor informado em %1 é maior do que o campo aceita (%2).").arg(entreAspas(campos[0]), limite);
        if (campos.size() > 1)
            return QStringLiteral("Um dos valores informados em %1 é maior do que o campo aceita (%2).").arg(lista(campos), limite);
        return QStringLiteral("Um valor informado é maior do que o campo aceita (%1).").arg(limite);
    }
    // From here on the refusal concerns an integer type, whose name in the message gives the
    // range.
    long double minimo = 0, maximo = 0;
    QString tipo;
    if (m.primaria.contains(QLatin1String("smallint"))) {
        tipo = QStringLiteral("smallint");
        minimo = std::numeric_limits<qint16>::min();
        maximo = std::numeric_limits<qint16>::max();
    } else if (m.primaria.contains(QLatin1String("bigint"))) {
        tipo = QStringLiteral("bigint");
        minimo = static_cast<long double>(std::numeric_limits<qint64>::min());
        maximo = static_cast<long double>(std::numeric_limits<qint64>::max());
    } else if (m.primaria.contains(QLatin1String("integer")) || m.primaria.contains(QLatin1String("inteiro"))) {
        tipo = QStringLiteral("integer");
        minimo = std::numeric_limits<qint32>::min();
        maximo = std::numeric_limits<qint32>::max();
    } else {
        // No integer type is named, for example a numeric overflow that came without its detail
        // line.
        return QStringLiteral("Um valor informado está fora do limite do campo.");
    }
    // Some messages quote the refused value, others just say "integer out of range". A quoted
    // value is compared as text, which picks the exact parameter; without it, any bound number
    // outside the range qualifies.
    const QString citado = valorCitado.match(m.primaria).captured(1);
    const QStringList campos = camposCom(
        instrucao,
        [&](const QVariant& v) {
            if (!citado.isEmpty()) return v.toString().trimmed() == citado;
            const auto n = numero(v);
            return n && (*n < minimo || *n > maximo);
        },
        [&](const TColuna& c) { return c.tipo == tipo; });
    // For smallint this reads "de -32768 a 32767".
    const QString faixa = QStringLiteral("de %1 a %2").arg(QString::number(static_cast<qint64>(minimo)), QString::number(static_cast<qint64>(maximo)));
    if (campos.size() == 1) return QStringLiteral("O valor informado em %1 está fora do limite do campo (%2).").arg(entreAspas(campos[0]), faixa);
    if (campos.size() > 1) return QStringLiteral("Um dos valores informados em %1 está fora do limite do campo (%2).").arg(lista(campos), faixa);
    return QStringLiteral("Um valor informado está fora do limite do campo (%1).").arg(faixa);
}

// Puts the server's type name in the user's words. A type not listed is shown by its own name in
// lower case.
QString tipoEsperado(const QString& tipo) {
    const QString t = tipo.trimmed().toLower();
    if (t == QLatin1String("integer") || t == QLatin1String("bigint") || t == QLatin1String("smallint"))
        return QStringLiteral("um número inteiro");
    if (t == QLatin1String("numeric") || t == QLatin1String("double precision") || t == QLatin1String("real"))
        return QStringLiteral("um número");
    if (t == QLatin1String("date")) return QStringLiteral("uma data");
    // Must come before the "time" test, since "timestamp" starts with "time" as well. The prefix
    // covers the forms with and without time zone.
    if (t.startsWith(QLatin1String("timestamp"))) return QStringLiteral("uma data e hora");
    if (t.startsWith(QLatin1String("time"))) return QStringLiteral("uma hora");
    if (t == QLatin1String("boolean")) return QStringLiteral("sim ou não");
    if (t.startsWith(QLatin1String("json"))) return QStringLiteral("um texto JSON");
    return QStringLiteral("um valor do tipo %1").arg(t);
}

QString textoTipoInvalido(const QString& codigo, const TMensagem& m, const TInstrucaoRecusada* instrucao) {
    static const RX tipo(QStringLiteral(R"~(\b(?:type|tipo)\s+([\w ]+?):\s*")~"));
    const QStringList citados = aspas(m.primaria);
    // The refused value is the last quoted text of the message; a name quoted earlier must not be
    // taken for it.
    const QString valor = citados.isEmpty() ? QString() : citados.last();
    // Null is left out because it converts to empty text and would match a refused "". No column
    // test is passed, so several fields with the same value stay several and none is named.
    const QStringList campos = camposCom(instrucao, [&](const QVariant& v) { return !v.isNull() && v.toString() == valor; });
    const QString campo = campos.size() == 1 ? entreAspas(campos[0]) : QString();
    // Both arguments go in one call, so a value that contains "%2" is not mistaken for a place
    // marker.
    if (codigo == QLatin1String("22008"))
        return QStringLiteral("A data ou hora \"%1\"%2 não existe ou está fora do limite.")
            .arg(valor, campo.isEmpty() ? QString() : QStringLiteral(" informada em ") + campo);
    QString esperado;
    // Enum messages carry the type's name without the word "type", so they are recognised first.
    if (m.primaria.contains(QLatin1String("enum"))) esperado = QStringLiteral("um dos valores da lista");
    else if (const auto t = tipo.match(m.primaria); t.hasMatch()) esperado = tipoEsperado(t.captured(1));
    return QStringLiteral("O valor \"%1\"%2 não é válido").arg(valor, campo.isEmpty() ? QString() : QStringLiteral(" informado em ") + campo) +
           (esperado.isEmpty() ? QStringLiteral(".") : QStringLiteral(": esperado ") + esperado + QLatin1Char('.'));
}

// "(a, b)=(1, 2)" of the detail: the columns and the values.
std::optional<std::pair<QString, QString>> chave(const QString& detalhe) {
    // The value part is greedy, so "(nome)=(Loja (centro)) already exists" keeps "Loja (centro)"
    // whole. A key on an expression, such as (lower(nome)), does not match, and the callers fall
    // back to the constraint's name.
    static const RX k(QStringLiteral(R"~(\(([^()]*)\)=\((.*)\)(?:\s|$))~"));
    const auto m = k.match(detalhe);
    if (!m.hasMatch()) return std::nullopt;
    return std::make_pair(m.captured(1).remove(QLatin1Char('"')), m.captured(2));
}

QString textoIntegridade(const QString& codigo, const TMensagem& m) {
    // Positions depend on the code: column then table for 23502, the constraint for 23505, table
    // then constraint for 23503, with the table that still refers to the record third when there
    // is one.
    const QStringList nomes = aspas(m.primaria);
    const auto k = chave(m.detalhe);
    // A comma among the columns means a composite key, which needs the plural sentence.
    const bool varias = k && k->first.contains(QLatin1Char(','));
    if (codigo == QLatin1String("23502")) {
        if (nomes.isEmpty()) return QStringLiteral("Um campo obrigatório não foi informado.");
        return QStringLiteral("O campo %1 é obrigatório e não foi informado").arg(entreAspas(nomes[0])) +
               (nomes.size() > 1 ? QStringLiteral(" (tabela %1).").arg(entreAspas(nomes[1])) : QStringLiteral("."));
    }
    if (codigo == QLatin1String("23505")) {
        // Without the key in the detail, the constraint's name is all there is to show; value(0)
        // gives empty text where indexing an empty list would fail.
        if (!k) return QStringLiteral("Já existe um registro igual (restrição %1).").arg(entreAspas(nomes.value(0)));
        return (varias ? QStringLiteral("Já existe um registro com os mesmos valores em %1 (%2).")
                       : QStringLiteral("Já existe um registro com o mesmo valor em %1 (%2)."))
            .arg(entreAspas(k->first), k->second);
    }
    if (codigo == QLatin1String("23503")) {
        const QStringList doDetalhe = aspas(m.detalhe);
        // Three names mean that an update or delete hit a record still in use; two mean that the
        // written value has no related record.
        if (nomes.size() >= 3) {
            const QString tabela = doDetalhe.isEmpty() ? nomes[2] : doDetalhe.last();
            return QStringLiteral("O registro não pode ser excluído nem alterado: ainda é usado em %1.").arg(entreAspas(tabela));
        }
        // With a detail such as (id_cliente)=(9) and the table "clientes", the sentence below
        // names all three; if either piece is missing, the constraint stands in.
        if (!k || doDetalhe.isEmpty())
            return QStringLiteral("Um valor informado não existe no cadastro relacionado (chave %1).").arg(entreAspas(nomes.value(1)));
        return (varias ? QStringLiteral("Os valores informados em %1 (%2) não existem em %3.")
                       : QStringLiteral("O valor informado em %1 (%2) não existe em %3."))
            .arg(entreAspas(k->first), k->second, entreAspas(doDetalhe.last()));
    }
    // 23514: a check rule of a table (two names) or of a domain (one).
    if (nomes.size() >= 2)
        return QStringLiteral("O valor informado não é aceito pela regra %1 da tabela %2.").arg(entreAspas(nomes[1]), entreAspas(nomes[0]));
    return QStringLiteral("O valor informado não é aceito pela regra %1.").arg(entreAspas(nomes.value(0)));
}

// The code is tried before the phrases because it does not depend on the server's language. It
// counts only at the end of the text or of a line, or before the driver's "QPSQL", so a number in
// parentheses within a sentence is not taken for it.
QString codigoDoTexto(const QString& texto) {
    static const RX sufixo(QStringLiteral(R"~(\((2[23][0-9A-Z]{3})\)\s*(?:$|\n|QPSQL))~"));
    if (const auto m = sufixo.match(texto); m.hasMatch() && tratado(m.captured(1))) return m.captured(1);
    for (const auto& [padrao, codigo] : frases())
        if (padrao.match(texto).hasMatch()) return codigo;
    return {};
}

}  // namespace

QString TextoRecusaBanco(const QString& texto, const QString& sqlState, const TInstrucaoRecusada* instrucao) {
    // A code that was passed in is final: if it is not handled, the text is not searched for
    // another.
    const QString codigo = sqlState.isEmpty() ? codigoDoTexto(texto) : sqlState;
    if (!tratado(codigo)) return {};
    const TMensagem m = divide(texto);
    if (codigo == QLatin1String("22001")) return textoLongo(m, instrucao);
    if (codigo == QLatin1String("22003")) return textoForaDoLimite(m, instrucao);
    if (codigo == QLatin1String("22012")) return QStringLiteral("Erro de cálculo: divisão por zero.");
    // Takes 22P02, 22007 and 22008. The codes with their own sentences must be tested above, since
    // they share this prefix.
    if (codigo.startsWith(QLatin1String("22"))) return textoTipoInvalido(codigo, m, instrucao);
    return textoIntegridade(codigo, m);
}

QString SubstituiRecusaBanco(const QString& texto) {
    // Where the refusal starts: its phrase, or the severity word before the code the driver
    // appends; it ends with its detail lines, the code and the driver's own words.
    static const RX severidadeAntes(QStringLiteral(R"~((?:ERROR|ERRO):\s*$)~"));
    static const RX severidade(QStringLiteral(R"~((?:ERROR|ERRO):\s+)~"));
    static const RX cauda(QStringLiteral(
        R"~(\G[^\r\n]*(?:\r?\n\s*(?:DETAIL|DETALHE|HINT|DICA|CONTEXT|CONTEXTO):[^\r\n]*)*(?:\s*\(\w{5}\))?(?:[ \t]*QPSQL:[^\r\n]*)?)~"));
    // The start and end of the refusal's phrase; -1 while none is found. The loop below keeps the
    // earliest phrase in the text, and only that one refusal is replaced.
    qsizetype inicio = -1, fimPrimaria = -1;
    for (const auto& [padrao, codigo] : frases()) {
        const auto m = padrao.match(texto);
        if (m.hasMatch() && (inicio < 0 || m.capturedStart() < inicio)) {
            inicio = m.capturedStart();
            fimPrimaria = m.capturedEnd();
        }
    }
    // No English phrase, as when the server answers in another language: the refusal is located by
    // its code, going back to the nearest severity word before it. Without both, the text is
    // returned as it came.
    if (inicio < 0) {
        static const RX sufixo(QStringLiteral(R"~(\((2[23][0-9A-Z]{3})\))~"));
        const auto s = sufixo.match(texto);
        if (!s.hasMatch() || !tratado(s.captured(1))) return texto;
        const qsizetype sev = texto.lastIndexOf(severidade, s.capturedStart());
        if (sev < 0) return texto;
        // Both marks sit on the severity word, so the tail pattern takes in the whole first line.
        inicio = fimPrimaria = sev;
    }
    // Takes in the severity word right before the phrase; otherwise "ERROR: " would be left in
    // front of the Portuguese sentence.
    if (const auto antes = severidadeAntes.match(texto.left(inicio)); antes.hasMatch()) inicio = antes.capturedStart();
    // The pattern's \G ties it to fimPrimaria. In "Falha: ERROR: division by zero", line feed,
    // "(22012)", the tail takes the line feed and the code, and the result is "Falha: Erro de
    // cálculo: divisão por zero."
    const auto resto = cauda.match(texto, fimPrimaria);
    const qsizetype fim = resto.hasMatch() ? resto.capturedEnd() : fimPrimaria;
    const QString pt = TextoRecusaBanco(texto.mid(inicio, fim - inicio));
    if (pt.isEmpty()) return texto;
    return texto.left(inicio) + pt + texto.mid(fim);
}

EDatabaseError ErroBanco(const QSqlError& erro, const TInstrucaoRecusada* instrucao) {
    // The server's own words are preferred, since text() may also carry the driver's.
    QString original = erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
    if (original.trimmed().isEmpty()) original = QStringLiteral("Erro desconhecido do banco de dados");
    const QString texto = TextoRecusaBanco(original, erro.nativeErrorCode(), instrucao);
    if (texto.isEmpty()) return EDatabaseError(original, erro.nativeErrorCode());
    // Logged only when the user will see a different text. The SQL goes along, but the bound
    // values do not.
    GravaTextoOriginal(original.trimmed() + (instrucao ? QStringLiteral("\r\nInstrução: ") + instrucao->sql : QString()));
    return EDatabaseError(texto, erro.nativeErrorCode());
}

}  // namespace zunfo
