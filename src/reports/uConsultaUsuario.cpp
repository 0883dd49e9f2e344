/*
 * Decides whether a user-defined report's statement may run and opens the restricted connection it
 * runs on. A small lexer cuts the text into words, symbols and literals, and
 * ConfereConsultaUsuario judges those tokens instead of the raw text, so a semicolon or a
 * forbidden name inside a text or comment does not count. TConexaoLeitor reads the reader's login
 * through the main connection, opens a second one to the same database and refuses a role with
 * more rights than reading. ConfereNoServidor then has the server parse the statement; it does not
 * call the token check itself, so a caller needs both.
 */
#include "reports/uConsultaUsuario.h"

#include "core/Exceptions.h"
#include "core/uConexaoPg.h"
#include "core/uTextoPosicional.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <libpq-fe.h>

#include <atomic>

namespace zunfo::reports {
namespace {

// Each refusal text continues this sentence, so it starts with a verb and brings its own full
// stop.
const QString kPrefixo = QStringLiteral("A instrução do relatório ");

// Calls that change the session's settings, or run a statement given as a text (which no check
// of this text could see), or reach another server.
const char* const kProibidas[] = {"set_config",          "query_to_xml",        "query_to_xmlschema",
                                  "query_to_xml_and_xmlschema", "cursor_to_xml", "cursor_to_xmlschema",
                                  "dblink",              "dblink_exec",         "dblink_open"};

const char* const kInicios[] = {"select", "with", "values", "table"};

// A Literal keeps an empty Texto: texts, numbers and "$1" parameters only mark that something
// stood there, so their content can never match a keyword or a forbidden name.
struct TToken {
    enum class TTipo { Palavra, Simbolo, Literal } Tipo;
    QString Texto;  // a word as PostgreSQL folds it (unquoted: lower case; quoted: as written)
};

// PostgreSQL takes every character beyond ASCII as a letter of a name, hence the 0x80 test beside
// isLetter.
bool inicioPalavra(QChar c) { return c.isLetter() || c == u'_' || c.unicode() >= 0x80; }
bool restoPalavra(QChar c) { return inicioPalavra(c) || c.isDigit() || c == u'$'; }

[[noreturn]] void recusa(const QString& motivo) { throw Exception(kPrefixo + motivo); }

// The end of a quoted text or name from its opening quote at i: the index after the closing
// one. Doubled quotes stay inside; with `barra` a backslash escapes the next character.
qsizetype fimAspas(const QString& s, qsizetype i, QChar aspas, bool barra) {
    const qsizetype n = s.size();
    for (qsizetype j = i + 1; j < n; ++j) {
        // The escape is tested before the quote, so in E'a\'b' the middle quote is skipped and the
        // last one closes.
        if (barra && s[j] == u'\\') {
            ++j;
            continue;
        }
        if (s[j] != aspas) continue;
        // For 'a''b' from index 0, the quote at 2 is followed by another at 3, both are passed
        // over, and the quote at 5 closes: the result is 6.
        if (j + 1 < n && s[j + 1] == aspas) {
            ++j;
            continue;
        }
        return j + 1;
    }
    recusa(QStringLiteral("tem um texto ou nome entre aspas sem fim."));
}

// The statement's tokens as PostgreSQL's lexer sees them, comments left out; each ";" a token.
QList<TToken> tokens(const QString& s) {
    QList<TToken> r;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Past the end this gives a null character, which equals none of the characters tested, so the
    // look-ahead needs no bounds check of its own.
    auto proximo = [&](qsizetype k) { return k < n ? s[k] : QChar(); };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && proximo(i + 1) == u'-') {
            // A line comment without a line break after it runs to the end of the text.
            const qsizetype fim = s.indexOf(u'\n', i);
            i = fim < 0 ? n : fim + 1;
        } else if (c == u'/' && proximo(i + 1) == u'*') {
            int nivel = 0;
            qsizetype j = i;
            for (; j < n; ++j) {
                if (s[j] == u'/' && proximo(j + 1) == u'*') {
                    ++nivel;
                    ++j;
                } else if (s[j] == u'*' && proximo(j + 1) == u'/') {
                    ++j;
                    if (--nivel == 0) break;
                }
            }
            if (nivel != 0) recusa(QStringLiteral("tem um comentário sem fim."));
            i = j + 1;
        } else if (c == u'\'') {
            // In a plain text the backslash is an ordinary character, so only a quote can end it.
            i = fimAspas(s, i, u'\'', false);
            r.append(TToken{TToken::TTipo::Literal, {}});
        } else if (c == u'"') {
            const qsizetype fim = fimAspas(s, i, u'"', false);
            // The quotes are cut off and doubled ones halved: "A""b" becomes A"b. The case stays
            // as written, because PostgreSQL does not fold quoted names.
            r.append(TToken{TToken::TTipo::Palavra, s.mid(i + 1, fim - i - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""))});
            i = fim;
        } else if (c == u'$' && proximo(i + 1).isDigit()) {
            ++i;
            while (i < n && s[i].isDigit()) ++i;
            r.append(TToken{TToken::TTipo::Literal, {}});
        } else if (c == u'$') {
            qsizetype j = i + 1;
            // The tag between the dollars may be empty ("$$") or a name ("$x$"); it stops at the
            // next "$", although restoPalavra accepts that character inside ordinary words.
            if (j < n && inicioPalavra(s[j]))
                while (j < n && restoPalavra(s[j]) && s[j] != u'$') ++j;
            if (proximo(j) != u'$') recusa(QStringLiteral("tem um \"$\" fora de um texto."));
            const QString marca = s.mid(i, j - i + 1);
            // Only the identical mark closes the body, so "$$" inside a "$x$" body is plain
            // content.
            const qsizetype fim = s.indexOf(marca, j + 1);
            if (fim < 0) recusa(QStringLiteral("tem um texto entre %1 sem fim.").arg(marca));
            i = fim + marca.size();
            r.append(TToken{TToken::TTipo::Literal, {}});
        } else if (inicioPalavra(c)) {
            // E'...' takes backslash escapes; B'', X'', N'' and U&'' are texts as any other.
            const QChar p1 = proximo(i + 1);
            // These prefixes are tested before the general word, or the letter would become a word
            // token and E'...' would lose its backslash rule.
            if ((c == u'e' || c == u'E') && p1 == u'\'') {
                i = fimAspas(s, i + 1, u'\'', true);
                r.append(TToken{TToken::TTipo::Literal, {}});
                continue;
            }
            if ((c == u'b' || c == u'B' || c == u'x' || c == u'X' || c == u'n' || c == u'N') && p1 == u'\'') {
                i = fimAspas(s, i + 1, u'\'', false);
                r.append(TToken{TToken::TTipo::Literal, {}});
                continue;
            }
            if ((c == u'u' || c == u'U') && p1 == u'&') {
                // Escapes could spell a forbidden name in a form the comparison would not
                // recognise, so such names are refused instead of decoded.
                if (proximo(i + 2) == u'"') recusa(QStringLiteral("usa um nome com escapes Unicode (U&\"...\"), que não é aceito."));
                if (proximo(i + 2) == u'\'') {
                    i = fimAspas(s, i + 2, u'\'', false);
                    r.append(TToken{TToken::TTipo::Literal, {}});
                    continue;
                }
            }
            qsizetype j = i + 1;
            while (j < n && restoPalavra(s[j])) ++j;
            // Folding to lower case makes SET_CONFIG and set_config the same token for the later
            // comparisons.
            r.append(TToken{TToken::TTipo::Palavra, s.mid(i, j - i).toLower()});
            i = j;
        } else if (c.isDigit() || (c == u'.' && proximo(i + 1).isDigit())) {
            qsizetype j = i + 1;
            // The number is taken with its letters, points and exponent sign, so 1e+5 is one
            // literal, while 1-2 stops before the minus because no "e" precedes it.
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'.' || s[j] == u'_' ||
                             ((s[j] == u'+' || s[j] == u'-') && (s[j - 1] == u'e' || s[j - 1] == u'E'))))
                ++j;
            r.append(TToken{TToken::TTipo::Literal, {}});
            i = j;
        } else {
            r.append(TToken{TToken::TTipo::Simbolo, QString(c)});
            ++i;
        }
    }
    return r;
}

QString texto(const char* s) { return QString::fromLatin1(s); }

}  // namespace

void ConfereConsultaUsuario(const QString& sql) {
    const QList<TToken> t = tokens(sql);
    // Starting with one empty list keeps last() valid even when the first token is a semicolon.
    QList<QList<TToken>> comandos{{}};
    for (const TToken& k : t) {
        if (k.Tipo == TToken::TTipo::Simbolo && k.Texto == QLatin1String(";")) comandos.append(QList<TToken>());
        else comandos.last().append(k);
    }
    // A closing semicolon leaves an empty list behind, so "select 1;" still counts as one
    // statement and "select 1; select 2" as two.
    comandos.removeIf([](const QList<TToken>& c) { return c.isEmpty(); });
    if (comandos.isEmpty()) recusa(QStringLiteral("está vazia."));
    if (comandos.size() > 1)
        recusa(QStringLiteral("tem %1 comandos; um relatório customizado roda um único comando.").arg(comandos.size()));
    const TToken& primeiro = comandos.first().first();
    // A parenthesis may open a query too, as in "(select 1) union (select 2)".
    bool consulta = primeiro.Tipo == TToken::TTipo::Simbolo && primeiro.Texto == QLatin1String("(");
    for (const char* p : kInicios) consulta = consulta || (primeiro.Tipo == TToken::TTipo::Palavra && primeiro.Texto == texto(p));
    if (!consulta)
        recusa(QStringLiteral("começa com \"%1\"; os relatórios customizados só aceitam consultas (SELECT, WITH, VALUES "
                              "ou TABLE).")
                   .arg(primeiro.Texto.toUpper()));
    // The whole statement is searched, not just calls: a column or alias with one of these names
    // is refused as well, while the same name inside a text passes.
    for (const TToken& k : comandos.first())
        if (k.Tipo == TToken::TTipo::Palavra)
            for (const char* p : kProibidas)
                if (k.Texto == texto(p))
                    recusa(QStringLiteral("usa \"%1\", que os relatórios customizados não podem usar.").arg(k.Texto));
}

// ---- the reader's connection ----

namespace {

const QString kPecaAoAdministrador = QStringLiteral(
    "Peça ao administrador do banco de dados para criar o papel de leitura dos relatórios (db/admin/01_papeis.sql e "
    "02_servidor.sql, veja o README).");

// Numbers the connections of the process; being atomic, it gives two readers opened at the same
// time different names.
std::atomic<int> g_conexoes{0};

}  // namespace

TConexaoLeitor::TConexaoLeitor(const QSqlDatabase& principal)
    : m_nome(QString::fromLatin1(NomeConexao) + QStringLiteral("_%1").arg(++g_conexoes)) {
    QString usuario, senha;
    {
        QSqlQuery q(principal);
        // A failed read and a missing row end in the same message, since the administrator has to
        // create the role in both cases.
        if (!q.exec(QStringLiteral("SELECT usuario, senha FROM papel_leitura WHERE id = 1")) || !q.next())
            throw Exception(QStringLiteral("Os relatórios customizados rodam com um usuário do banco de dados que só lê, e "
                                           "este banco ainda não tem um. ") +
                            kPecaAoAdministrador);
        usuario = q.value(0).toString();
        senha = q.value(1).toString();
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_nome);
    // Everything but the login is copied from the main connection, so the report reads the same
    // database; the values must be set before open() to take effect.
    db.setHostName(principal.hostName());
    db.setPort(principal.port());
    db.setDatabaseName(principal.databaseName());
    db.setConnectOptions(principal.connectOptions());
    db.setUserName(usuario);
    db.setPassword(senha);
    // The destructor does not run for an object whose constructor throws, so the session is closed
    // here first.
    auto falha = [&](const QString& texto) {
        db.close();
        throw Exception(texto);
    };
    if (!db.open())
        falha(QStringLiteral("Não foi possível entrar no banco de dados com o usuário de leitura dos relatórios (%1): %2\r\n")
                  .arg(usuario, db.lastError().databaseText().trimmed()) +
              kPecaAoAdministrador);
    // Whatever the administrator made, the reports run only as a role that can do no more
    // than read: no superuser, no server files or programs, no writing, no secrets.
    QSqlQuery c(db);
    // All tests are joined with OR into one boolean, and a privilege list in has_table_privilege
    // is true as soon as one of them is held. True therefore means at least one right too many.
    const bool lido =
        c.exec(QStringLiteral(
            "SELECT r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolbypassrls OR r.rolreplication "
            "OR pg_has_role(current_user, 'pg_read_server_files', 'USAGE') "
            "OR pg_has_role(current_user, 'pg_write_server_files', 'USAGE') "
            "OR pg_has_role(current_user, 'pg_execute_server_program', 'USAGE') "
            "OR has_table_privilege('public.empresas', 'INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER') "
            "OR has_column_privilege('public.empresas', 'senha_certificado', 'SELECT') "
            "OR has_table_privilege('public.papel_leitura', 'SELECT') "
            "OR has_database_privilege(current_database(), 'CREATE') OR has_schema_privilege('public', 'CREATE') "
            "FROM pg_roles r WHERE r.rolname = current_user")) &&
        c.next();
    // A check that could not be read counts as a refusal, so the reader never runs unverified.
    if (!lido || c.value(0).toBool())
        falha(QStringLiteral("O usuário de leitura dos relatórios (%1) pode mais do que ler o banco de dados, e os relatórios "
                             "customizados não rodam com ele. ")
                  .arg(usuario) +
              kPecaAoAdministrador);
}

TConexaoLeitor::~TConexaoLeitor() {
    {
        // The inner block ends this handle before removeDatabase, which Qt requires to find no
        // copy in use. Handles taken from Banco() and queries on them must be gone by then too.
        QSqlDatabase db = QSqlDatabase::database(m_nome, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_nome);
}

QSqlDatabase TConexaoLeitor::Banco() const { return QSqlDatabase::database(m_nome, false); }

void TConexaoLeitor::ConfereNoServidor(const QString& sql) const {
    PGconn* c = ConexaoPg(Banco());
    if (!c) throw Exception(QStringLiteral("Sem conexão com o banco de dados para o relatório."));
    // The extended protocol's Parse takes one statement only, whatever the text hides.
    PGresult* r = PQprepare(c, "zunfo_relatorio_usuario", TextoPosicional(sql).toUtf8().constData(), 0, nullptr);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    // The message belongs to the result, so it is copied before PQclear frees it.
    const QString erro = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    PQclear(r);
    if (!ok) recusa(QStringLiteral("não pôde ser preparada pelo servidor: ") + erro);
    // The name is fixed, so it must be released here or the next check on this connection would
    // fail as a duplicate.
    PQclear(PQexec(c, "DEALLOCATE zunfo_relatorio_usuario"));
}

}  // namespace zunfo::reports
