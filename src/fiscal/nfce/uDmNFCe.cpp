/*
 * Turns a sale loaded in memory into an NFC-e header with its items in PostgreSQL, and holds the
 * SQL helpers and the number sequence this needs. doVendaToNFCe loads and validates the sale, then
 * doGravarNFCe computes the taxes and writes. The document goes through a connection of its own,
 * while the payment codes go through the main one under a savepoint, so the commit order between
 * the two matters. Numbers come from MAX(numero) under an advisory lock held until the transaction
 * ends. Values are written into the SQL text as literals, which saves round trips and lets
 * InsereItens work out the stored rows without reading them back.
 */
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfce/uNFCeImpressao.h"

#include "core/uChavesEstacao.h"
#include "core/uArredondamento.h"
#include "core/uConexaoPg.h"
#include "core/uConfigIni.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "fiscal/nfce/uNFCeSQL.h"
#include "fiscal/nfce/uTransmissorNFCe.h"
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstring>
#include <numeric>

namespace zunfo {

using nfce::Dinheiro;
using nfce::Executa;
using nfce::Prepara;

namespace nfce {
// Reads the rows still ahead of the query into maps keyed by column name. A query that is not
// active gives an empty list rather than an error, so callers must check execution themselves.
std::vector<QVariantMap> Linhas(QSqlQuery& q) {
    std::vector<QVariantMap> linhas;
    if (!q.isActive()) return linhas;
    // The names once: a record per row costs more than the row.
    const QSqlRecord r = q.record();
    QStringList nomes;
    for (int i = 0; i < r.count(); ++i) nomes << r.fieldName(i);
    // The columns in the map's order, so each goes in at the end without a search; a repeated
    // name keeps the value of its last column, as inserting them in the query's order does.
    std::vector<int> ordem(nomes.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    // Stability is what lets the last of the repeated names win: columns id, nome, id sort to
    // positions 0, 2, 1, so position 2 overwrites position 0. An unstable sort could swap the two.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return nomes.at(a) < nomes.at(b); });
    while (q.next()) {
        QVariantMap m;
        for (const int i : ordem) m.insert(m.cend(), nomes.at(i), q.value(i));
        linhas.push_back(std::move(m));
    }
    return linhas;
}

// Rebuilds the name-to-value map from the shared index and this row's values, a new map at each
// call. A row made without an index gives an empty map.
QVariantMap TLinhaNFCe::Mapa() const {
    QVariantMap m;
    if (!m_colunas) return m;
    for (auto it = m_colunas->cbegin(); it != m_colunas->cend(); ++it) m.insert(it.key(), m_valores.at(it.value()));
    return m;
}

// The rows hold plain value lists, and one index of name to position serves them all. With a
// repeated name the index keeps the last position, the same choice Linhas makes.
std::vector<TLinhaNFCe> LinhasIndexadas(QSqlQuery& q) {
    std::vector<TLinhaNFCe> linhas;
    if (!q.isActive()) return linhas;
    const QSqlRecord r = q.record();
    auto colunas = std::make_shared<TLinhaNFCe::TColunas>();
    colunas->reserve(r.count());
    for (int i = 0; i < r.count(); ++i) colunas->insert(r.fieldName(i), i);
    // From here on the index is read-only and owned jointly by the rows, so it lives as long as
    // the last of them and no row can change it under another.
    const std::shared_ptr<const TLinhaNFCe::TColunas> indice = std::move(colunas);
    while (q.next()) {
        QVariantList valores;
        valores.reserve(r.count());
        for (int i = 0; i < r.count(); ++i) valores.append(q.value(i));
        linhas.emplace_back(indice, std::move(valores));
    }
    return linhas;
}

void AnexaValorSql(QString& destino, const QSqlDriver* driver, const QVariant& valor) {
    // PostgreSQL's driver writes these as below (QSqlDriver::formatValue and its own cases);
    // without a field per value they cost a fifth. Quotes and backslashes stay with the driver,
    // whose escaping depends on the server's settings.
    if (driver->dbmsType() == QSqlDriver::PostgreSQL) {
        // Tested before the type, because a typed null (an empty QVariant of int, for instance)
        // still carries its type id and would otherwise be written as a value such as 0.
        if (valor.isNull()) {
            destino += QLatin1String("NULL");
            return;
        }
        switch (valor.typeId()) {
            case QMetaType::Int:
                destino += QString::number(*static_cast<const int*>(valor.constData()));
                return;
            case QMetaType::LongLong:
                destino += QString::number(*static_cast<const qlonglong*>(valor.constData()));
                return;
            case QMetaType::Bool:
                destino += *static_cast<const bool*>(valor.constData()) ? QLatin1String("TRUE") : QLatin1String("FALSE");
                return;
            case QMetaType::Double: {
                const double d = *static_cast<const double*>(valor.constData());
                // Infinity and NaN have no plain numeric literal, so they leave the switch and are
                // formatted by the driver.
                if (!std::isfinite(d)) break;
                // The shortest text that reads back as the same double: 0.1 gives 0.1 and 0.00001
                // gives 1e-05. DecimalArredondado has to accept that exponent form for this
                // reason.
                destino += QString::number(d, 'g', QLocale::FloatingPointShortest);
                return;
            }
            case QMetaType::QString: {
                const QString& t = *static_cast<const QString*>(valor.constData());
                if (std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c == QLatin1Char('\'') || c == QLatin1Char('\\'); }))
                    break;
                destino += QLatin1Char('\'');
                destino += t;
                destino += QLatin1Char('\'');
                return;
            }
            default:
                break;
        }
    }
    // One field per type, kept: building and freeing a field for each value cost more than
    // writing the value. The driver reads only the field's type and value.
    thread_local QHash<int, QSqlField> campos;
    // Reached by types without a case above, by the values that broke out of the switch and by
    // every value on another database. The kept fields are per thread, so no lock is needed.
    const QMetaType tipo = valor.metaType();
    auto it = campos.find(tipo.id());
    if (it == campos.end()) it = campos.insert(tipo.id(), QSqlField(QString(), tipo));
    it->setValue(valor);
    destino += driver->formatValue(*it);
}

QString ValorSql(const QSqlDriver* driver, const QVariant& valor) {
    QString r;
    AnexaValorSql(r, driver, valor);
    return r;
}

// Translates the type text of PostgreSQL's format_type into the kinds ValorDeVolta can predict:
// numeric(15,2) becomes Numerico with Escala 2. Any other type, a numeric without precision
// included, answers false, and LeColunasItem then gives up predicting for the whole table.
bool ColunaLida(const QString& nome, const QString& tipo, TColunaLida& coluna) {
    // Starts from a fresh value, so an Escala left by an earlier call does not survive into a
    // column that has none.
    coluna = TColunaLida{nome};
    if (tipo == QLatin1String("integer")) {
        coluna.Tipo = TColunaLida::Inteiro;
    } else if (tipo == QLatin1String("text")) {
        coluna.Tipo = TColunaLida::Texto;
    } else if (tipo == QLatin1String("boolean")) {
        coluna.Tipo = TColunaLida::Logico;
    } else {
        static const QRegularExpression numerico(QStringLiteral("^numeric\\((\\d+),(\\d+)\\)$"));
        const QRegularExpressionMatch m = numerico.match(tipo);
        if (!m.hasMatch()) return false;
        coluna.Tipo = TColunaLida::Numerico;
        coluna.Escala = m.captured(2).toInt();
    }
    return true;
}

namespace {

// A decimal literal ("-12.5", "'2.5000'", "1e-05") rounded to `escala` decimals, half away
// from zero, as the server stores it in a numeric column, then read as the driver reads the
// server's text for it. False when it is not a plain decimal of a size a column can hold.
bool DecimalArredondado(QStringView t, int escala, double& valor) {
    // The quotes go as a pair; the size test keeps a lone quote from counting as both the first
    // and the last character.
    if (t.size() >= 2 && t.front() == QLatin1Char('\'') && t.back() == QLatin1Char('\'')) t = t.mid(1, t.size() - 2);
    constexpr qsizetype kMaximo = 64;
    char digitos[kMaximo + 2];
    qsizetype n = 0, decimais = 0, i = 0;
    bool negativo = false, ponto = false, algum = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) negativo = t[i++] == QLatin1Char('-');
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            algum = true;
            // Only zeros before the point are dropped. In 0.05 the zero after it is kept, giving
            // digits 05 with two decimals, because dropping it would lose the place of the 5.
            if (n == 0 && c == u'0' && !ponto) continue;  // leading zeros of the whole part
            if (n == kMaximo) return false;
            digitos[n++] = static_cast<char>(c);
            if (ponto) ++decimais;
        } else if (c == u'.' && !ponto) {
            ponto = true;
        } else {
            break;
        }
    }
    if (!algum) return false;
    qsizetype expoente = 0;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        bool ok = false;
        expoente = t.mid(i + 1).toInt(&ok);
        // The exponent is bounded here, so the sums below stay small whatever the text says.
        if (!ok || expoente < -1000 || expoente > 1000) return false;
        i = t.size();
    }
    if (i != t.size()) return false;
    // value = digitos x 10^(expoente - decimais); counted in units of 10^-escala:
    const qsizetype deslocamento = expoente - decimais + escala;
    // A positive shift appends zeros, a negative one cuts digits. For 12.345 the digits are 12345
    // with 3 decimals: at scale 4 the shift is 0 - 3 + 4 = 1, giving 123450 (12.3450); at scale 2
    // it is -1, so one digit is cut.
    if (deslocamento >= 0) {
        if (n + deslocamento > kMaximo) return false;
        std::fill(digitos + n, digitos + n + deslocamento, '0');
        n += deslocamento;
    } else {
        const qsizetype cortar = -deslocamento;
        // The first digit cut decides the rounding: 12.345 at scale 2 cuts the 5, so 1234 becomes
        // 1235 (12.35). When more digits are cut than exist, as with 4e-05 at scale 2, the value
        // is below half a unit and becomes zero.
        const bool sobe = cortar <= n && digitos[n - cortar] >= '5';
        n = cortar >= n ? 0 : n - cortar;
        if (sobe) {
            qsizetype k = n - 1;
            // Carries through the nines. 9.995 at scale 2 leaves 999, which turns into 000; with
            // no digit left to raise, a 1 goes in front, giving 1000, that is 10.00. With 0.5 at
            // scale 0 no digits are left, and the same branch gives 1.
            for (; k >= 0 && digitos[k] == '9'; --k) digitos[k] = '0';
            if (k >= 0) {
                ++digitos[k];
            } else {
                std::memmove(digitos + 1, digitos, static_cast<std::size_t>(n));
                digitos[0] = '1';
                ++n;
            }
        }
    }
    // The server's text: the whole part, the point and `escala` decimals; no negative zero.
    char texto[kMaximo + 8];
    qsizetype m = 0;
    // Checked after the rounding, since a value may become zero by it: -0.001 at scale 2 is
    // written 0.00, without the sign.
    const bool zero = std::all_of(digitos, digitos + n, [](char c) { return c == '0'; });
    if (negativo && !zero) texto[m++] = '-';
    if (n <= escala) {
        texto[m++] = '0';
    } else {
        std::memcpy(texto + m, digitos, static_cast<std::size_t>(n - escala));
        m += n - escala;
    }
    if (escala > 0) {
        texto[m++] = '.';
        // Pads between the point and digits too few to fill the scale: a single digit 5 at scale 2
        // becomes 0.05.
        for (qsizetype k = 0; k < escala - n; ++k) texto[m++] = '0';
        const qsizetype de = std::max<qsizetype>(0, n - escala);
        std::memcpy(texto + m, digitos + de, static_cast<std::size_t>(n - de));
        m += n - de;
    }
    // from_chars ignores the locale, so the decimal point is read as such on any station. The
    // whole text must be consumed for the result to count.
    const auto r = std::from_chars(texto, texto + m, valor);
    return r.ec == std::errc() && r.ptr == texto + m;
}

}  // namespace

// Predicts what a SELECT of the column would return for a value just written, using both the value
// and the literal sent. An invalid QVariant means "cannot tell", which is different from a NULL:
// that one comes back as a null of the column's type.
QVariant ValorDeVolta(const TColunaLida& coluna, const QVariant& escrito, QStringView literal) {
    static const QMetaType tipos[] = {QMetaType::fromType<int>(), QMetaType::fromType<QString>(),
                                      QMetaType::fromType<double>(), QMetaType::fromType<bool>()};
    // The array is indexed by Tipo, so its order must stay that of the enumerators; adding a kind
    // means adding its type at the same position.
    const QMetaType tipo = tipos[coluna.Tipo];
    if (literal == QLatin1String("NULL")) return QVariant(tipo);
    switch (coluna.Tipo) {
        case TColunaLida::Inteiro:
            // A value of another type would be converted by the server, so it is reported as
            // unknown rather than converted here by different rules.
            if (escrito.typeId() == QMetaType::Int) return escrito;
            break;
        case TColunaLida::Texto:
            // The driver sends the text as it is (its quoting undone by the server).
            if (escrito.typeId() == QMetaType::QString) return escrito;
            break;
        case TColunaLida::Logico:
            if (escrito.typeId() == QMetaType::Bool) return escrito;
            break;
        case TColunaLida::Numerico: {
            if (escrito.typeId() != QMetaType::QString && escrito.typeId() != QMetaType::Double &&
                escrito.typeId() != QMetaType::Int)
                break;
            double v = 0;
            // Takes the literal and not the variant, because the literal is what the server
            // rounds. The limit on the scale also keeps DecimalArredondado's fixed text buffer
            // large enough.
            if (coluna.Escala <= 30 && DecimalArredondado(literal, coluna.Escala, v)) return v;
            break;
        }
    }
    return {};
}

namespace {

// Replaces each ? outside quotes by the literal of the next value, in order. The text must use ?
// for nothing else outside quotes: a comment or an operator containing one would take a value. Too
// few or too many values raise EDatabaseError before anything is sent.
QString TextoComValores(const QSqlDriver* driver, const QString& sql, const QVariantList& valores) {
    QString texto;
    texto.reserve(sql.size() + 16 * valores.size());
    qsizetype usado = 0;
    const QChar* const inicio = sql.constData();
    const QChar* const fim = inicio + sql.size();
    const QChar* trecho = inicio;  // the text not copied yet
    QChar aspa;                    // the quote of the literal or name we are in
    for (const QChar* p = inicio; p != fim; ++p) {
        const QChar c = *p;
        if (!aspa.isNull()) {
            // A doubled quote needs no case of its own: in 'it''s' the second quote closes the
            // literal and the third opens it again at once, with no room for a mark between them.
            if (c == aspa) aspa = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspa = c;
        } else if (c == QLatin1Char('?')) {
            if (usado == valores.size()) throw EDatabaseError(QStringLiteral("Faltam valores para o comando: ") + sql);
            texto.append(trecho, p - trecho);
            AnexaValorSql(texto, driver, valores.at(usado++));
            // The text is copied in stretches between marks, so the next stretch starts after this
            // one. Inserted values are not scanned, and a ? inside a value stays as it is.
            trecho = p + 1;
        }
    }
    texto.append(trecho, fim - trecho);
    if (usado != valores.size()) throw EDatabaseError(QStringLiteral("Valores a mais para o comando: ") + sql);
    return texto;
}

}  // namespace

// Runs the command with its values written in, without a prepare step. The query returned stands
// before its first row, and a failure throws with the server's error code kept.
QSqlQuery ExecutaDireto(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    const QString texto = TextoComValores(db.driver(), sql, valores);
    QSqlQuery q(db);
    if (!q.exec(texto)) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    return q;
}

// Sends a transaction's opening and its first statement in one round trip. Rows the statement
// returns are discarded, so it suits commands whose effect is all that matters, such as taking the
// lock. After a failure the transaction may be open and aborted; the caller must roll it back,
// which TPontoSalvo does.
void ExecutaComAbertura(QSqlDatabase db, const QString& abertura, const QString& sql, const QVariantList& valores) {
    const QString texto = TextoComValores(db.driver(), sql, valores);
    PGconn* c = ConexaoPg(db);
    // Qt's driver keeps only the first result of a text of several statements and drops the
    // errors of the others; libpq's PQexec stops at the first failure and returns it. Only on
    // an idle link: a query of the driver still being read would lose its rows.
    if (!c || PQstatus(c) != CONNECTION_OK || PQisBusy(c) ||
        (PQtransactionStatus(c) != PQTRANS_IDLE && PQtransactionStatus(c) != PQTRANS_INTRANS)) {
        // The slower way through the driver, two round trips with the same outcome, for when there
        // is no libpq handle or the link is not free for direct use.
        QSqlQuery a(db);
        if (!a.exec(abertura)) throw EDatabaseError(a.lastError().text(), a.lastError().nativeErrorCode());
        QSqlQuery q(db);
        if (!q.exec(texto)) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
        return;
    }
    PGresult* r = PQexec(c, (abertura + QStringLiteral("; ") + texto).toUtf8().constData());
    // libpq may return no result at all, for instance when the link drops; that is handled as a
    // fatal error, and the message then comes from the connection.
    const ExecStatusType estado = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK) {
        PQclear(r);
        return;
    }
    // The error as the driver words it.
    const QString codigo = r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
    // Both texts are copied into QStrings before PQclear, because the code read from the result
    // points into memory that PQclear frees.
    QString mensagem = QString::fromUtf8(PQerrorMessage(c));
    if (r) mensagem += QStringLiteral("(%1)").arg(codigo);
    PQclear(r);
    throw EDatabaseError(QSqlError(QStringLiteral("QPSQL: Unable to create query"), mensagem, QSqlError::StatementError, codigo)
                             .text(),
                         codigo);
}
}  // namespace nfce

namespace {

const QString kNFCE = QStringLiteral("NFCE");

// The prefixes nest as an error climbs: a failed item insert reaches the operator with the
// conversion tag first, then the NFC-e tag, then the items tag, and the cause last.
QString Tag(const char* tag, const QString& msg) { return QString::fromUtf8(tag) + msg; }

// A transaction of its own, or with `pontoSalvo` inside the connection's open one a savepoint,
// opened by its first statement in the same round trip; rolled back unless released.
class TPontoSalvo {
public:
    // Asking for a savepoint has effect only if a transaction is already open on the connection;
    // otherwise the object opens its own. m_db must stay declared before m_externa, which reads it
    // while being initialised.
    TPontoSalvo(QSqlDatabase db, bool pontoSalvo) : m_db(std::move(db)), m_externa(pontoSalvo && IsEmTransacao(m_db)) {}
    // Does nothing when the object was released or its opening was never requested, so leaving a
    // scope early costs no command.
    ~TPontoSalvo() {
        if (!m_aberto) return;
        QSqlQuery q(m_db);
        // Rolling back to the savepoint undoes this object's part and leaves the outer transaction
        // usable, even after a statement in it failed.
        if (m_externa) q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT nfce_conversao"));
        else m_db.rollback();
    }
    // The statement that opens it, to go before its first one; from here on it is rolled
    // back unless released (a savepoint only once it may exist).
    QString Abertura() {
        // This only hands out the text: the caller must run it ahead of its first statement, or
        // the changes that follow would belong to no savepoint or transaction.
        m_aberto = true;
        return m_externa ? QStringLiteral("SAVEPOINT nfce_conversao") : QStringLiteral("BEGIN");
    }
    // Ends the work successfully. Releasing a savepoint makes nothing durable, as its changes
    // still depend on the outer commit, while the other case commits here. On a failure it throws
    // with m_aberto still true, so the destructor rolls back.
    void Libera() {
        QSqlQuery q(m_db);
        if (m_externa) {
            if (!q.exec(QStringLiteral("RELEASE SAVEPOINT nfce_conversao"))) throw EDatabaseError(q.lastError().text());
        } else if (!m_db.commit()) {
            throw EDatabaseError(m_db.lastError().text());
        }
        m_aberto = false;
    }

private:
    QSqlDatabase m_db;
    bool m_externa = false;
    bool m_aberto = false;
};

// The series' lock, and the next number over it with a floor: a statement of its own after
// the lock's, so its snapshot sees every number committed before the lock was taken.
const QString kTravaNumeracao = QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('nfce_numero'), ?)");
// With 41 as the highest number, a floor of 0 gives 42 and a floor of 100 gives 100; a series
// without rows and without a floor starts at 1. The marks are, in order, floor, company,
// environment and series.
const QString kNumeroSeguinte = QStringLiteral(
    "(SELECT GREATEST(COALESCE(MAX(numero), 0) + 1, ?) FROM nfce WHERE id_empresa = ? AND modelo = 65 AND ambiente = ? "
    "AND serie = ?)");

// Pads tax codes to at least two digits: 7 gives 07 and 102 stays 102. Null, empty or non-numeric
// input gives 00.
QString DoisDigitos(const QVariant& v) {
    QString t = QString::number(v.isNull() ? 0 : v.toInt());
    if (t.size() < 2) t.prepend(QLatin1Char('0'));
    return t;
}

}  // namespace

// ---------------------------------------------------------------- module

TdmNFCeDados::TdmNFCeDados(const QString& conexaoNFCe) : FConexaoNFCe(conexaoNFCe) {}

int TdmNFCeDados::IdEmpresa() { return DadosSessao().iEmp; }

TdmNFCeDados::~TdmNFCeDados() {
    if (QSqlDatabase::contains(FConexaoNFCe)) {
        { QSqlDatabase::database(FConexaoNFCe, false).close(); }
        // The handle used to close lived inside its own braces and is gone by now: Qt warns when a
        // connection is removed while a handle to it still exists.
        QSqlDatabase::removeDatabase(FConexaoNFCe);
    }
}

// Clones the main connection's settings at the first use and reopens the link when it is found
// broken. Being a separate session, its commits and locks are independent of any transaction on
// the main connection, which doGravarNFCe relies on.
QSqlDatabase TdmNFCeDados::ConexaoNFCe() {
    QSqlDatabase db = QSqlDatabase::contains(FConexaoNFCe) ? QSqlDatabase::database(FConexaoNFCe, false)
                                                           : QSqlDatabase::cloneDatabase(MainDatabase(), FConexaoNFCe);
    if (IsConexaoQuebrada(db)) {
        db.close();
        // A reopened link is a new session: transactions and advisory locks of the old one are
        // gone. Work inside a transaction should therefore keep the handle it began with.
        if (!db.open()) throw EDatabaseError(db.lastError().text());
    }
    return db;
}

int TdmNFCeDados::LeInteger(const QString& Secao, const QString& Campo, int Padrao) {
    return TConfigIni::LeInteger(Secao, Campo, Padrao);
}
QString TdmNFCeDados::LeString(const QString& Secao, const QString& Campo, const QString& Padrao) {
    return TConfigIni::LeString(Secao, Campo, Padrao);
}
bool TdmNFCeDados::LeBoolean(const QString& Secao, const QString& Campo, bool Padrao) {
    return TConfigIni::LeBoolean(Secao, Campo, Padrao);
}

bool TdmNFCeDados::IsPreencheTagsRTC() {
    const QString geral = QStringLiteral("GERAL");
    return TChavesEstacao::IsPreencheTagsRTC(FCRT, QDate::currentDate(), LeInteger(geral, QStringLiteral("FORCA_REFORMA_TRIBUTARIA"), 0),
                                             LeInteger(geral, QStringLiteral("RPA_REFORMA_TRIBUTARIA"), 1));
}

void TdmNFCeDados::MensagemStatus(const QString& texto) {
    if (OnMensagemStatus) OnMensagemStatus(texto);
}

// A missing key reads as 0, which is production; a value other than 0 or 1 gives an empty text.
QString TdmNFCeDados::doRetornaAmbiente() {
    switch (LeInteger(kNFCE, QStringLiteral("AMBIENTE"), 0)) {
        case 0: return QStringLiteral("PRODUÇÃO");
        case 1: return QStringLiteral("HOMOLOGAÇÃO");
        default: return QString();
    }
}

// ---------------------------------------------------------------- conversion

void TdmNFCeDados::doVendaToNFCe(int Venda, int TipoEmissao) {
    // The whole path from a sale to a saved document, run in a fixed order: clear the totals, load
    // the sale, validate it, write it. The validation reads what the load put in memory, and
    // nothing of the document is written before it passes.
    try {
        const QString ambiente = doRetornaAmbiente();
        Q_UNUSED(ambiente);
        // The totals are accumulated with += later on, so those of the sale converted before must
        // not remain.
        ResetaTotalizadores();
        doCarregarDatasetVenda(Venda);
        MensagemStatus(QStringLiteral("Validando dados da venda ..."));
        // For the messages: at least three digits, so sale 7 shows as 007 and sale 1234 as it is.
        const QString numero = QStringLiteral("%1").arg(Venda, 3, 10, QLatin1Char('0'));
        if (!qryVenda.Carregada)
            throw Exception(QStringLiteral("Não foram encontrados Dados para a Venda %1 ").arg(numero));
        if (qryPagamentos.empty())
            throw Exception(QStringLiteral("Não foram encontrados Pagamentos para a Venda %1 ").arg(numero));
        if (cdsItemVenda.empty())
            throw Exception(QStringLiteral("Não foram encontrados Itens para a Venda %1 ").arg(numero));
        MensagemStatus(QStringLiteral("Validando Códigos Fiscais dos itens ..."));
        QString erro;
        if (!IsCodigosFiscaisValidos(Venda, erro))
            throw Exception(QStringLiteral("Os Itens Abaixo estão com Códigos Fiscais Errados.\r\n"
                                           "Para corrigir acesse Cadastro de Produtos >> aba Informações Fiscais !\r\n\r\n") +
                            erro);
        MensagemStatus(QStringLiteral("Gravando informações ..."));
        doGravarNFCe(Venda, TipoEmissao);
    } catch (const Exception& e) {
        // The same text is recorded as the failure's reason and thrown to the caller, so the
        // console and the operator read the same words. The type of the original exception is not
        // kept.
        const QString m = Tag("[ERRO CONVERTER VENDA PARA NFC-E]:\r\n", e.message());
        // Nothing of the sale's document exists (the rows go with the failure): the console
        // lists the failure with its reason.
        GravaFalhaEmissao(Venda, 0, m);
        throw Exception(m);
    }
}

// Checks every item already in cdsItemVenda and gathers all the problems, so the operator can
// correct them in one go. True means Erro is empty.
bool TdmNFCeDados::IsCodigosFiscaisValidos(int Venda, QString& Erro) {
    Q_UNUSED(Venda);
    Erro.clear();
    auto add = [&Erro](const QString& m) { Erro += m + QStringLiteral("\r\n"); };
    for (const TItemVendaNFCe& i : cdsItemVenda) {
        const QString& d = i.Descricao;
        if (i.NCM.size() != 8 && i.NCM.size() != 2)
            add(QStringLiteral("[%1] - Campo NCM [%2] deve possuir 2 ou 8 digitos ").arg(d, i.NCM));
        if (i.CFOP.isEmpty()) add(QStringLiteral("[%1] - Campo CFOP não informado ").arg(d));
        if (i.ICMS_Origem.isNull()) add(QStringLiteral("[%1] - Campo ORIGEM não informado ").arg(d));
        if (i.PIS_CST.isNull()) add(QStringLiteral("[%1] - Campo PIS não informado ").arg(d));
        if (i.COFINS_CST.isNull()) add(QStringLiteral("[%1] - Campo COFINS não informado ").arg(d));
        // Tax regime 1 (Simples Nacional) classifies ICMS by CSOSN, and the others by CST, so each
        // branch asks only for the code it uses.
        if (FCRT == 1) {
            if (i.ICMS_CSOSN.isEmpty()) add(QStringLiteral("[%1] - Campo CSOSN não informado ").arg(d));
            // CFOP 5405 goes only with CSOSN 500, and 5102 with 102 or 400: an item with 5405 and
            // 102 is refused. With 5102 an empty CSOSN adds two messages, the missing code above
            // and the mismatch here.
            if ((i.CFOP == QLatin1String("5405") && i.ICMS_CSOSN != QLatin1String("500")) ||
                (i.CFOP == QLatin1String("5102") && i.ICMS_CSOSN != QLatin1String("102") &&
                 i.ICMS_CSOSN != QLatin1String("400")))
                add(QStringLiteral("[%1] - Código CFOP [%2] incompatível com CSOSN [%3]").arg(d, i.CFOP, i.ICMS_CSOSN));
        } else {
            if (i.ICMS_CST.isEmpty()) add(QStringLiteral("[%1] - Campo CST não informado ").arg(d));
            // CST 01 is taxed by a percentage, so a missing rate is an error there; for other
            // codes a null rate passes and InsereItens writes 0.
            if (!i.PIS_CST.isNull() && i.PIS_CST.toInt() == 1 && i.PIS_Percentual.isNull())
                add(QStringLiteral("[%1] - Campo Porcentagem PIS [%2] não informado ").arg(d).arg(i.PIS_CST.toInt()));
            if (!i.COFINS_CST.isNull() && i.COFINS_CST.toInt() == 1 && i.COFINS_Percentual.isNull())
                add(QStringLiteral("[%1] - Campo Porcentagem COFINS [%2] não informado ").arg(d).arg(i.COFINS_CST.toInt()));
        }
    }
    // Added only when there is something to report, because an empty text is what marks success.
    if (!Erro.isEmpty())
        Erro += QStringLiteral("\r\n** Códigos Fiscais **\r\n"
                               "-> Sempre verifique com a CONTABILIDADE, não corra o risco de pagar imposto errado !\r\n\r\n");
    return Erro.isEmpty();
}

// Gathers what identifies a sequence, with its floor. The configured first number holds for its
// own series alone: with NUMERO_INICIAL 500 and SERIE_INICIAL 2, series 2 has a floor of 500 and
// series 1 a floor of 0.
TdmNFCeDados::TNumeracao TdmNFCeDados::Numeracao(int ambiente, int serie) {
    const int numeroInicial = LeInteger(kNFCE, QStringLiteral("NUMERO_INICIAL"), 0);
    const int serieInicial = LeInteger(kNFCE, QStringLiteral("SERIE_INICIAL"), 0);
    const bool piso = (numeroInicial > 0 || serieInicial > 0) && serieInicial == serie;
    return {IdEmpresa(), ambiente, serie, piso ? numeroInicial : 0};
}

// A series is at most 999; companies far apart share a lock at worst, which only serialises them.
QVariantList TdmNFCeDados::TNumeracao::Trava() const { return {(Empresa * 2 + Ambiente) * 1000 + Serie}; }
// The order must match the marks of kNumeroSeguinte; swapping two would still run, as they are all
// integers, but would count in the wrong sequence.
QVariantList TdmNFCeDados::TNumeracao::Valores() const { return {Piso, Empresa, Ambiente, Serie}; }

// Must be called inside a transaction on db that also writes the row with the number. The lock
// lasts until that transaction ends; with none open it would be gone as soon as its own statement
// finished, and two stations could take the same number.
int TdmNFCeDados::ProximoNumero(QSqlDatabase db, int ambiente, int serie) {
    // One sequence per company, environment and series, whatever the till: the lock serialises
    // the stations until the row with the number is committed.
    const TNumeracao n = Numeracao(ambiente, serie);
    // Company 3 in environment 1 with series 5 locks the key (3 * 2 + 1) * 1000 + 5 = 7005.
    // Whoever takes numbers of a sequence must use this same key.
    nfce::ExecutaDireto(db, kTravaNumeracao, n.Trava());
    QSqlQuery q = nfce::ExecutaDireto(db, QStringLiteral("SELECT ") + kNumeroSeguinte, n.Valores());
    return q.next() ? q.value(0).toInt() : qMax(1, n.Piso);
}

// Gives back the number of an open document. True means the row was deleted and the number will be
// taken again; false means the number stays used, or that no open row of this company has the id.
bool TdmNFCeDados::LiberaNumero(int aIdNFCe) {
    QSqlDatabase db = ConexaoNFCe();
    TTransacao t(db);
    QSqlQuery o = nfce::ExecutaDireto(
        db, QStringLiteral("SELECT ambiente, serie FROM nfce WHERE id = ? AND id_empresa = ? AND situacao = 'EM ABERTO'"),
        {aIdNFCe, IdEmpresa()});
    if (!o.next()) return false;
    // Environment and series come from the row, not from today's settings, which may have changed
    // since it was written; the lock has to be that of the sequence the number belongs to.
    const TNumeracao n = Numeracao(o.value(0).toInt(), o.value(1).toInt());
    nfce::ExecutaDireto(db, kTravaNumeracao, n.Trava());
    // Under the lock no other station takes a number of the sequence meanwhile.
    QSqlQuery ultimo = nfce::ExecutaDireto(
        db, QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM nfce o WHERE o.id_empresa = n.id_empresa AND o.modelo = n.modelo "
                           "AND o.ambiente = n.ambiente AND o.serie = n.serie AND o.numero > n.numero) FROM nfce n "
                           "WHERE n.id = ? AND n.id_empresa = ?"),
        {aIdNFCe, IdEmpresa()});
    // Only the highest number can return, since the next one is MAX + 1. With 41 and 42 written,
    // deleting 42 makes 42 available again, while deleting 41 would leave a permanent gap.
    const bool libera = ultimo.next() && ultimo.value(0).toBool();
    if (libera) {
        // The row was read as this company's above; its items and events hang on its id.
        for (const char* sql : {"DELETE FROM nfce_item WHERE id_nfce = ?", "DELETE FROM nfce_evento WHERE id_nfce = ?"})
            nfce::ExecutaDireto(db, QString::fromLatin1(sql), {aIdNFCe});
        nfce::ExecutaDireto(db, QStringLiteral("DELETE FROM nfce WHERE id = ? AND id_empresa = ?"), {aIdNFCe, IdEmpresa()});
    } else {
        // The row stays to account for its number, but without the XML of the attempt.
        nfce::ExecutaDireto(db, QStringLiteral("UPDATE nfce SET xml = NULL WHERE id = ? AND id_empresa = ?"), {aIdNFCe, IdEmpresa()});
    }
    t.Commit();
    return libera;
}

// The highest number of the series for this company, across environments, or 0 when there is none.
// It takes no lock, so it is not a basis for choosing the next number; that is ProximoNumero's
// work.
int TdmNFCeDados::doUltimaNFCe(int aSerie) {
    QSqlQuery q = Prepara(ConexaoNFCe(),
                          QStringLiteral("SELECT COALESCE(MAX(numero), 0) FROM nfce WHERE serie = :serie AND id_empresa = :emp"));
    q.bindValue(QStringLiteral(":serie"), aSerie);
    q.bindValue(QStringLiteral(":emp"), IdEmpresa());
    Executa(q);
    return q.next() ? q.value(0).toInt() : 0;
}

// Only an authorised or an offline document stops a new one, so a sale whose rows are all open,
// pending or cancelled passes.
bool TdmNFCeDados::IsVendaJaPossuiCupom(int aIdVenda) {
    // A row of an attempt that left nothing, or one still to be settled, is no document.
    QSqlQuery q = Prepara(ConexaoNFCe(), QStringLiteral("SELECT 1 FROM nfce WHERE venda = :venda AND id_empresa = :emp "
                                                        "AND situacao IN ('Autorizada', 'Offline') LIMIT 1"));
    q.bindValue(QStringLiteral(":venda"), aIdVenda);
    q.bindValue(QStringLiteral(":emp"), IdEmpresa());
    Executa(q);
    return q.next();
}


QString CodigoNumericoNFCe() {
    // The upper bound is exclusive: 1 to 999999999, written without leading zeros.
    return QString::number(QRandomGenerator::system()->bounded(1, 1000000000));
}

// Builds the INSERT from the map: its keys become the columns and its values the literals. The
// keys go into the SQL as they are, so they must be column names fixed in the code. Returns the
// new id, and with linha also the whole row as stored, server defaults included.
int TdmNFCeDados::InsereCabecalho(QSqlDatabase db, const QVariantMap& valores, QVariantMap* linha,
                                  const TNumeracao* numeracao) {
    QStringList cols, marks;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        cols << it.key();
        marks << QStringLiteral("?");
    }
    // values() follows the map's key order, the same as the loop above, which is what pairs each
    // mark with its column.
    QVariantList todos = valores.values();
    if (numeracao) {
        // The number taken by the INSERT itself, under the lock the transaction already holds.
        cols << QStringLiteral("numero");
        marks << kNumeroSeguinte;
        // numero comes last because its expression holds four marks of its own; its values must
        // then be the last four in the list. With a numeracao the map must not contain numero
        // itself.
        todos << numeracao->Valores();
    }
    // xmin identifies the transaction that wrote this version of the row, so it changes with a
    // later update. RETURNING * leaves system columns out, hence the separate request.
    QSqlQuery q = nfce::ExecutaDireto(db,
                                      QStringLiteral("INSERT INTO nfce (%1) VALUES (%2) RETURNING %3")
                                          .arg(cols.join(QLatin1String(", ")), marks.join(QLatin1String(", ")),
                                               linha ? QStringLiteral("*, xmin::text AS xmin") : QStringLiteral("id")),
                                      todos);
    if (!linha) {
        if (!q.next()) throw EDatabaseError(QStringLiteral("A NFC-e gravada não retornou seu código."));
        return q.value(0).toInt();
    }
    std::vector<QVariantMap> linhas = nfce::Linhas(q);
    if (linhas.empty()) throw EDatabaseError(QStringLiteral("A NFC-e gravada não retornou seu código."));
    *linha = std::move(linhas.front());
    return linha->value(QStringLiteral("id")).toInt();
}

// Writes header and items from the sale in memory and returns the document's id. Payment codes and
// taxes are done before the lock is taken, so other stations wait only while the rows themselves
// are written.
int TdmNFCeDados::doGravarNFCe(int Venda, int TipoEmissao) {
    // Cleared first, so a failure further on cannot leave the rows of an earlier document to be
    // taken for this one's.
    FLinhasGravadas = {};
    try {
        // The driver writes an instant as UTC whatever its zone: taken in UTC it needs no
        // local-time conversion (glibc reads the zone file again for each).
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        const TVendaNFCe& v = qryVenda;
        // Home delivery needs all three: type D, a delivery fee and a CPF. It sets the attendance
        // type to 4 and the freight type to 0; a delivery without a CPF is recorded as an ordinary
        // counter sale (1 and 5).
        const bool domicilio = v.TipoVenda == QLatin1String("D") && v.TaxaEntrega && !v.CpfCliente.trimmed().isEmpty();
        const bool taxaServico = (v.TipoVenda == QLatin1String("C") || v.TipoVenda == QLatin1String("M")) &&
                                 v.Acrescimo > Currency();
        const QString observacao = v.TipoVenda == QLatin1String("B")
                                       ? QStringLiteral(";** SENHA: ") + v.ven_029 + QStringLiteral(" **;;")
                                       : QString();
        const int ambiente = LeInteger(kNFCE, QStringLiteral("AMBIENTE"), 0);
        const int serie = LeInteger(kNFCE, QStringLiteral("SERIE"), 1);
        QVariantMap c;
        c[QStringLiteral("venda")] = Venda;
        c[QStringLiteral("id_empresa")] = IdEmpresa();
        c[QStringLiteral("pdv")] = LeInteger(kNFCE, QStringLiteral("NUMERO_CAIXA"), 1);
        // The state LiberaNumero requires before it gives a number back.
        c[QStringLiteral("situacao")] = QStringLiteral("EM ABERTO");
        c[QStringLiteral("serie")] = serie;
        c[QStringLiteral("modelo")] = 65;
        c[QStringLiteral("finalidade")] = 0;
        c[QStringLiteral("versao_nfce")] = LeString(kNFCE, QStringLiteral("VERSAO_NFE"), QString());
        c[QStringLiteral("ambiente")] = ambiente;
        c[QStringLiteral("tipo_documento")] = 1;
        c[QStringLiteral("consumidor_final")] = 1;
        c[QStringLiteral("forma_pagamento")] = 0;
        c[QStringLiteral("destino_operacao")] = 0;
        c[QStringLiteral("municipio_ocorrencia")] = LeString(kNFCE, QStringLiteral("MUNICIPIO_OCORRENCIA"), QString());
        c[QStringLiteral("uf_ocorrencia")] = LeString(kNFCE, QStringLiteral("UF_OCORRENCIA"), QString());
        c[QStringLiteral("dthr_emissao")] = agora;
        c[QStringLiteral("dthr_saida")] = agora;
        c[QStringLiteral("tipo_atendimento")] = domicilio ? 4 : 1;
        c[QStringLiteral("natureza_operacao")] = QStringLiteral("VENDA DE MERCADORIAS");
        c[QStringLiteral("cnpj_cpf_destinatario")] = v.CpfCliente.trimmed();
        c[QStringLiteral("razao_nome_destinatario")] = v.NomeCliente.trimmed();
        c[QStringLiteral("insc_est_destinatario")] = v.InscricaoEstadual.trimmed();
        c[QStringLiteral("cep_destinatario")] = v.Cep.trimmed();
        // Cut before trimming, so a space left at the cut does not stay at the end of the text.
        c[QStringLiteral("logradouro_destinatario")] = v.Logradouro.left(59).trimmed();
        c[QStringLiteral("numero_destinatario")] = v.NumeroCasa.left(9).trimmed();
        c[QStringLiteral("bairro_destinatario")] = v.Bairro.trimmed();
        c[QStringLiteral("cidade_destinatario")] = v.Municipio.trimmed();
        c[QStringLiteral("uf_destinatario")] = v.Estado.trimmed();
        c[QStringLiteral("email_destinatario")] = v.Email.trimmed();
        c[QStringLiteral("fone_destinatario")] = v.Fone.trimmed();
        c[QStringLiteral("codigo_cidade_destinatario")] = 0;
        c[QStringLiteral("contribuinte_icms")] = 0;
        c[QStringLiteral("tipo_frete")] = domicilio ? 0 : 5;
        c[QStringLiteral("codigo_numerico")] = CodigoNumericoNFCe();
        c[QStringLiteral("cstat")] = 0;
        c[QStringLiteral("tipo_emissao")] = TipoEmissao;
        c[QStringLiteral("vl_desconto")] = Dinheiro(v.Desconto);
        c[QStringLiteral("vl_acrescimo")] = Dinheiro(v.Acrescimo + v.valor_taxa_adicional);
        c[QStringLiteral("vl_produtos")] = Dinheiro(v.TotalVenda);
        c[QStringLiteral("vl_total_nfce")] = Dinheiro(v.SubTotalVenda);
        c[QStringLiteral("encerra_venda")] = v.enc_001;
        c[QStringLiteral("vl_frete")] = Dinheiro(Currency());
        c[QStringLiteral("delivery")] = v.TipoVenda == QLatin1String("D");
        c[QStringLiteral("taxa_entrega")] = v.TaxaEntrega;
        c[QStringLiteral("taxa_servico")] = taxaServico;
        c[QStringLiteral("observacao")] = observacao;

        // The closing's payment codes go with the closing (a savepoint inside its
        // transaction); the document's rows are committed on the NFC-e connection, so its
        // number is kept even when the closing later rolls back. Either both are written or
        // neither is.
        TPontoSalvo pagamentos(MainDatabase(), true);
        // The savepoint's opening is handed over to travel with the first update. If anything
        // below throws before the release, the destructor undoes these updates and leaves the rest
        // of the closing intact.
        AtualizaFormasPagamento(MainDatabase(), v.enc_001, pagamentos.Abertura());

        // The items' taxes and the totals first, so the header is written with them.
        try {
            // Must come before ColunasTotais, which can only give the totals once the items have
            // been summed.
            CalculaItensETotais();
        } catch (const Exception& e) {
            throw Exception(Tag("[ERRO AO GRAVAR ITENS]: \r\n", e.message()));
        }
        // Assigned over the map, so a total with the name of a column already filled replaces the
        // value taken from the sale.
        for (const auto& [coluna, valor] : ColunasTotais()) c[coluna] = valor;

        // One sequence per company, environment and series, whatever the till: the lock, taken with the
        // transaction's opening, serialises the stations until the row with the number is
        // committed.
        QSqlDatabase db = ConexaoNFCe();
        // Declared after pagamentos, so on an exception it is undone first, and then the
        // savepoint. A document rolled back here consumes no number, as its row never counts in
        // MAX(numero).
        TPontoSalvo t(db, false);
        const TNumeracao numeracao = Numeracao(ambiente, serie);
        // Opens the transaction and takes the lock together. The number is read by the INSERT that
        // follows, a separate statement, so it sees what the previous holder of the lock
        // committed.
        nfce::ExecutaComAbertura(db, t.Abertura(), kTravaNumeracao, numeracao.Trava());
        TLinhasGravadas gravadas;
        const int id = InsereCabecalho(db, c, &gravadas.Cabecalho, &numeracao);
        try {
            InsereItens(db, id, &gravadas);
        } catch (const Exception& e) {
            throw Exception(Tag("[ERRO AO GRAVAR ITENS]: \r\n", e.message()));
        }
        // The commit ends the lock and makes the document durable. From here on a failure can no
        // longer be rolled back and has to be compensated, as below.
        t.Libera();
        try {
            pagamentos.Libera();
        } catch (...) {
            // The closing could not keep its codes: the document must not stay without them.
            QSqlQuery d = Prepara(db, QStringLiteral("DELETE FROM nfce WHERE id = :id AND id_empresa = :emp"));
            d.bindValue(QStringLiteral(":id"), id);
            d.bindValue(QStringLiteral(":emp"), IdEmpresa());
            d.exec();
            throw;
        }
        // InsereItens sets Id only when it could vouch for every item row. Otherwise the
        // incomplete copy is dropped here, and FLinhasGravadas stays empty.
        if (gravadas.Id == id) FLinhasGravadas = std::move(gravadas);
        return id;
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO GRAVAR NFC-E]: \r\n", e.message()));
    }
}

// Writes the items of a header that already exists, together with its totals, in one transaction.
// The sale must be loaded and the totals cleared beforehand. It adds rows and removes none, so
// running it twice for a document would repeat the items.
void TdmNFCeDados::doGravarItensNFCeNovo(int IdNFCe) {
    try {
        QSqlDatabase db = ConexaoNFCe();
        TTransacao t(db);
        InsereItens(db, IdNFCe);
        t.Commit();
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO GRAVAR ITENS]: \r\n", e.message()));
    }
}

void TdmNFCeDados::doCalculaItens() {
    // The order matters: the tax base uses the three shares, IBS/CBS reuse PIS, COFINS, ICMS.
    doCalculaItensElegiveis();
    doExecutaRateioTaxaEntrega();
    doExecutaRateioAcrescimo();
    doExecutaRateioDesconto();
    doCalculaLeiTransparencia();
    doCalculaImpostoIcmsPisCofins();
    doCalculaIbsCbs();
}

namespace nfce {
// An SQL expression that fingerprints both tables: column names, types, identity and generated
// marks, the number of user triggers and the presence of rules. It is a scalar subquery, so it
// fits in a SELECT list and in RETURNING, and a column added or retyped gives another text.
const QString& CatalogoNFCe() {
    static const QString catalogo = QStringLiteral(
        "(SELECT md5(COALESCE((SELECT string_agg(a.attrelid::regclass::text || '.' || a.attname::text || ' ' || "
        "format_type(a.atttypid, a.atttypmod) || ' ' || a.attidentity::text || a.attgenerated::text, ',' "
        "ORDER BY a.attrelid::regclass::text, a.attnum) FROM pg_attribute a "
        "WHERE a.attrelid IN ('nfce'::regclass, 'nfce_item'::regclass) AND a.attnum > 0 AND NOT a.attisdropped), '') "
        "|| '|' || (SELECT count(*) FROM pg_trigger t WHERE t.tgrelid IN ('nfce'::regclass, 'nfce_item'::regclass) "
        "AND NOT t.tgisinternal)::text || '|' || (SELECT bool_or(c.relhasrules) FROM pg_class c "
        "WHERE c.oid IN ('nfce'::regclass, 'nfce_item'::regclass))::text))");
    return catalogo;
}
}  // namespace nfce

// Learns the columns of nfce_item, to decide whether a written row can be known without reading
// it. An early return leaves FColunasItem empty, which InsereItens takes as "not predictable"; the
// items are still written as usual.
void TdmNFCeDados::LeColunasItem(QSqlDatabase db) {
    FColunasItem.clear();
    FCatalogoItem.clear();
    // Set before the query, so a table that does not qualify is not described again at each sale.
    // InsereItens clears it when the fingerprint no longer matches.
    FColunasItemLidas = true;
    QSqlQuery q = nfce::ExecutaDireto(
        db,
        QStringLiteral("SELECT %1, (SELECT count(*) FROM pg_trigger t WHERE t.tgrelid IN ('nfce'::regclass, "
                       "'nfce_item'::regclass) AND NOT t.tgisinternal), (SELECT bool_or(c.relhasrules) FROM pg_class c "
                       "WHERE c.oid IN ('nfce'::regclass, 'nfce_item'::regclass)), a.attname::text, "
                       "format_type(a.atttypid, a.atttypmod), a.attidentity::text, a.attgenerated::text "
                       "FROM pg_attribute a WHERE a.attrelid = 'nfce_item'::regclass AND a.attnum > 0 "
                       "AND NOT a.attisdropped ORDER BY a.attnum")
            .arg(nfce::CatalogoNFCe()),
        {});
    // Collected in locals and published after the loop, so giving up halfway does not leave a
    // partial list.
    std::vector<nfce::TColunaLida> colunas;
    QString catalogo;
    while (q.next()) {
        // Nothing may change a row on its way in.
        if (q.value(0).toString().isEmpty() || q.value(1).toInt() != 0 || q.value(2).toBool()) return;
        catalogo = q.value(0).toString();
        nfce::TColunaLida c;
        // The server computes a generated column, so its value cannot be foretold from what is
        // sent.
        if (!q.value(6).toString().isEmpty()) return;
        if (!nfce::ColunaLida(q.value(3).toString(), q.value(4).toString(), c)) return;
        // Only the identity is left to the server; every other column is written.
        if (!q.value(5).toString().isEmpty() && (c.Nome != QLatin1String("id") || c.Tipo != nfce::TColunaLida::Inteiro))
            return;
        colunas.push_back(c);
    }
    FColunasItem = std::move(colunas);
    FCatalogoItem = catalogo;
}

// The product total is gross: an item with a subtotal of 9.00 and a discount of 1.00 counts 10.00.
// The sum adds to what is already there, so one call per cleared totals.
void TdmNFCeDados::CalculaItensETotais() {
    doCalculaItens();
    for (const TItemVendaNFCe& i : cdsItemVenda) FTotalizadores.TotalProduto += i.SubTotal + i.Desconto;
}

// Writes cdsItemVenda for a document in blocks. With conversao the taxes are already computed, and
// the stored rows are also rebuilt in memory; without it, the taxes are computed here and the
// header's totals updated at the end. The caller owns the transaction.
void TdmNFCeDados::InsereItens(QSqlDatabase db, int IdNFCe, TLinhasGravadas* conversao) {
    // Within the conversion the totals went with the header; on their own the items bring them.
    if (!conversao) CalculaItensETotais();
    // Doubles as a switch: it becomes null as soon as the rows in memory cannot be trusted to
    // equal the stored ones. Writing goes on either way, and conversao still tells which mode is
    // running.
    TLinhasGravadas* gravadas = conversao;

    // One statement for many items: a round trip each was most of the cost of writing them.
    static const QString kInsere = QStringLiteral(
        "INSERT INTO nfce_item (id_nfce, item, cod_produto, descricao, cfop, ncm, cest, und, gtin, quantidade, "
        "vl_unitario, vl_total, vl_desconto, vl_outros, vl_frete, origem, cst, icms_vbase, icms_aliquota, "
        "icms_vimposto, icmsst_vbase, icmsst_mva, icmsst_aliquota, icmsst_vimposto, pis_cst, cofins_cst, "
        "pis_vbase, pis_aliquota, pis_vimposto, cofins_vbase, cofins_aliquota, cofins_vimposto, inf_adicional, "
        "vl_imposto_transparencia, icms_percentual_rbase, vl_acrescimo, vl_imposto_municipal, "
        "vl_imposto_estadual, vl_imposto_federal, ref_cst, ref_cclasstrib, ref_aliq_ibs_mun, ref_aliq_ibs_uf, "
        "ref_aliq_cbs, ref_red_ibs, ref_red_cbs, ref_aliq_efet_ibs_mun, ref_aliq_efet_ibs_uf, "
        "ref_aliq_efet_cbs, ref_v_bc, ref_v_ibs_mun, ref_v_ibs_uf, ref_v_cbs, ref_v_ibs, ref_v_item, c_benef) VALUES ");
    // The names here must follow the column order of kInsere, and the calls to b below must follow
    // this order. The second rule is checked at run time; the first is not, so a new column has to
    // be put at the same position in both texts.
    static const QString kValores = QStringLiteral(
        "(:id_nfce, :item, :cod_produto, :descricao, :cfop, :ncm, :cest, :und, :gtin, :quantidade, "
        ":vl_unitario, :vl_total, :vl_desconto, :vl_outros, :vl_frete, :origem, :cst, :icms_vbase, "
        ":icms_aliquota, :icms_vimposto, :icmsst_vbase, :icmsst_mva, :icmsst_aliquota, :icmsst_vimposto, "
        ":pis_cst, :cofins_cst, :pis_vbase, :pis_aliquota, :pis_vimposto, :cofins_vbase, :cofins_aliquota, "
        ":cofins_vimposto, :inf_adicional, :vl_imposto_transparencia, :icms_percentual_rbase, :vl_acrescimo, "
        ":vl_imposto_municipal, :vl_imposto_estadual, :vl_imposto_federal, :ref_cst, :ref_cclasstrib, :ref_aliq_ibs_mun, "
        ":ref_aliq_ibs_uf, :ref_aliq_cbs, :ref_red_ibs, :ref_red_cbs, :ref_aliq_efet_ibs_mun, "
        ":ref_aliq_efet_ibs_uf, :ref_aliq_efet_cbs, :ref_v_bc, :ref_v_ibs_mun, :ref_v_ibs_uf, :ref_v_cbs, "
        ":ref_v_ibs, :ref_v_item, :c_benef)");
    // The row cut at its named values, and where each name falls among them.
    static const auto kLinha = [] {
        // Cuts the template around its names: "(:a, :b)" gives the pieces "(", ", " and ")", with
        // a at 0 and b at 1. There is one piece more than names, the last being the closing
        // parenthesis. It runs once, at the first use.
        static const QRegularExpression marca(QStringLiteral(":(\\w+)"));
        struct {
            QStringList first;
            QHash<QString, int> second;
            QStringList nomes;  // the names in the row's order
        } r;
        qsizetype de = 0;
        for (auto it = marca.globalMatch(kValores); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            r.first << kValores.mid(de, m.capturedStart() - de);
            r.second.insert(m.captured(1), static_cast<int>(r.second.size()));
            r.nomes << m.captured(1);
            de = m.capturedEnd();
        }
        r.first << kValores.mid(de);
        return r;
    }();
    const int campos = static_cast<int>(kLinha.second.size());
    // The values written in by the driver (nfce::ValorSql): one round trip, no statement to
    // prepare and free.
    const QSqlDriver* driver = db.driver();

    // The rows as a read returns them, made from what is written when every column is known:
    // (column, its place in the row; -1 for the id the server gives), in the table's order.
    std::vector<std::pair<const nfce::TColunaLida*, int>> lidas;
    std::shared_ptr<const nfce::TLinhaNFCe::TColunas> indice;
    int colunaId = -1, colunaItem = -1;
    if (gravadas) {
        gravadas->Itens.clear();
        if (!FColunasItemLidas) LeColunasItem(db);
        // ValorDeVolta predicts numeric columns as doubles, which matches a read only if the
        // driver is set to return them so.
        bool conhecidas = !FColunasItem.empty() && driver->numericalPrecisionPolicy() == QSql::LowPrecisionDouble;
        auto nomes = std::make_shared<nfce::TLinhaNFCe::TColunas>();
        for (const nfce::TColunaLida& c : FColunasItem) {
            // -1 marks the id the server assigns, and -2 a table column this INSERT does not
            // write: that one would take a default unknown here, so prediction is given up.
            const int lugar = c.Nome == QLatin1String("id") ? -1 : kLinha.second.value(c.Nome, -2);
            if (lugar == -2) conhecidas = false;
            if (lugar == -1) colunaId = static_cast<int>(lidas.size());
            if (c.Nome == QLatin1String("item")) colunaItem = static_cast<int>(lidas.size());
            nomes->insert(c.Nome, static_cast<int>(lidas.size()));
            lidas.emplace_back(&c, lugar);
        }
        // The table must have exactly the written columns plus the id. One more or one fewer and
        // the rows could not be rebuilt in full.
        if (!conhecidas || lidas.size() != static_cast<std::size_t>(campos) + 1 || colunaId < 0 || colunaItem < 0) {
            lidas.clear();
            gravadas = nullptr;
        }
        indice = std::move(nomes);
    }
    std::vector<QVariantList> valoresLidos;
    const QString retorno = gravadas ? QStringLiteral(" RETURNING id, item, ") + nfce::CatalogoNFCe() : QString();

    constexpr std::size_t kPorComando = 200;  // a statement of a few hundred kilobytes at most
    // For 450 items the blocks are 200, 200 and 50; without items no statement is sent.
    for (std::size_t primeiro = 0; primeiro < cdsItemVenda.size(); primeiro += kPorComando) {
        const std::size_t n = std::min(kPorComando, cdsItemVenda.size() - primeiro);
        QString sql;
        sql.reserve(kInsere.size() + static_cast<qsizetype>(n) * (kValores.size() + 16 * campos));
        sql += kInsere;
        // Where each value's literal lies in the statement, for the rows a read would return.
        std::vector<std::pair<qsizetype, qsizetype>> literais(campos);
        QVariantList escritos(campos);
        for (std::size_t k = 0; k < n; ++k) {
            const TItemVendaNFCe& i = cdsItemVenda[primeiro + k];
            // Gross value, before the discount. The unit price comes from it with two decimals, so
            // it need not multiply back exactly: 10.00 over a quantity of 3 gives 3.33. A zero
            // quantity gives 0 instead of a division by zero.
            const Currency bruto = i.SubTotal + i.Desconto;
            const double unitario =
                i.Quantidade.IsZero() ? 0 : RoundABNT(bruto.ToDouble() / i.Quantidade.ToDouble(), 2);
            if (k) sql += QStringLiteral(", ");
            // The values come in the row's order, each written straight into the statement.
            int seguinte = 0;
            auto b = [&](const char* nome, QVariant v) {
                // Stops a value from landing in another column when the calls and the template get
                // out of step; without the name check the database might accept it silently.
                if (seguinte >= campos || kLinha.nomes.at(seguinte) != QLatin1String(nome))
                    throw EDatabaseError(QStringLiteral("Valor sem coluna: ") + QLatin1String(nome));
                sql += kLinha.first.at(seguinte);
                const qsizetype de = sql.size();
                nfce::AnexaValorSql(sql, driver, v);
                if (gravadas) {
                    // Kept as an offset and a length, not as a pointer, because the text may move
                    // in memory as it grows.
                    literais[seguinte] = {de, sql.size() - de};
                    escritos[seguinte] = std::move(v);
                }
                ++seguinte;
            };
            b("id_nfce", IdNFCe);
            b("item", i.NumeroItem);
            b("cod_produto", QString::number(i.Codigo));
            b("descricao", i.Descricao);
            b("cfop", i.CFOP);
            b("ncm", i.NCM);
            b("cest", i.CEST);
            b("und", i.Unidade);
            b("gtin", i.Gtin);
            b("quantidade", Dinheiro(i.Quantidade));
            b("vl_unitario", unitario);
            b("vl_total", Dinheiro(bruto));
            b("vl_desconto", Dinheiro(i.total_desconto));
            b("vl_outros", Dinheiro(i.total_outros));
            b("vl_frete", Dinheiro(i.total_frete));
            // A missing origin is sent as a typed null, so the column receives NULL and not 0,
            // which is itself a valid origin.
            b("origem", i.ICMS_Origem.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(i.ICMS_Origem.toInt()));
            b("cst", DoisDigitos(FCRT == 1 ? QVariant(i.ICMS_CSOSN) : QVariant(i.ICMS_CST)));
            b("icms_vbase", Dinheiro(i.base_icms));
            b("icms_aliquota", i.ICMS_Percentual);
            b("icms_vimposto", Dinheiro(i.total_icms));
            b("icmsst_vbase", 0);
            b("icmsst_mva", 0);
            b("icmsst_aliquota", 0);
            b("icmsst_vimposto", 0);
            b("pis_cst", DoisDigitos(i.PIS_CST));
            b("cofins_cst", DoisDigitos(i.COFINS_CST));
            b("pis_vbase", Dinheiro(i.base_pis));
            b("pis_aliquota", i.PIS_Percentual.isNull() ? 0.0 : i.PIS_Percentual.toDouble());
            b("pis_vimposto", Dinheiro(i.total_pis));
            b("cofins_vbase", Dinheiro(i.base_cofins));
            b("cofins_aliquota", i.COFINS_Percentual.isNull() ? 0.0 : i.COFINS_Percentual.toDouble());
            b("cofins_vimposto", Dinheiro(i.total_cofins));
            b("inf_adicional", QStringLiteral(""));
            b("vl_imposto_transparencia", Dinheiro(i.total_lei_transparencia));
            b("icms_percentual_rbase", i.ReducaoBaseCalculoICMS);
            b("vl_acrescimo", Dinheiro(i.total_desconto));
            b("vl_imposto_municipal", 0);
            b("vl_imposto_estadual", 0);
            b("vl_imposto_federal", 0);
            b("ref_cst", i.ref_cst);
            b("ref_cclasstrib", i.ref_cclasstrib);
            b("ref_aliq_ibs_mun", i.ref_aliq_ibs_mun);
            b("ref_aliq_ibs_uf", i.ref_aliq_ibs_uf);
            b("ref_aliq_cbs", i.ref_aliq_cbs);
            b("ref_red_ibs", i.ref_red_ibs);
            b("ref_red_cbs", i.ref_red_cbs);
            b("ref_aliq_efet_ibs_mun", i.aliq_efet_ibs_mun);
            b("ref_aliq_efet_ibs_uf", i.aliq_efet_ibs_uf);
            b("ref_aliq_efet_cbs", i.aliq_efet_cbs);
            b("ref_v_bc", Dinheiro(i.base_ibs_cbs));
            b("ref_v_ibs_mun", Dinheiro(i.total_ibs_mun));
            b("ref_v_ibs_uf", Dinheiro(i.total_ibs_uf));
            b("ref_v_cbs", Dinheiro(i.total_cbs));
            b("ref_v_ibs", Dinheiro(i.total_ibs));
            b("ref_v_item", Dinheiro(i.total_item));
            b("c_benef", i.c_benef);
            // The counterpart of the check in b: a row that ended early would otherwise leave the
            // statement without its last values.
            if (seguinte != campos) throw EDatabaseError(QStringLiteral("Faltam valores para o comando: ") + kInsere);
            sql += kLinha.first.at(campos);
            if (gravadas) {
                QVariantList linha;
                linha.reserve(static_cast<qsizetype>(lidas.size()));
                for (const auto& [coluna, lugar] : lidas) {
                    // The id has no value yet; the empty place is filled once the server returns
                    // it.
                    QVariant v = lugar < 0 ? QVariant()
                                           : nfce::ValorDeVolta(*coluna, escritos.at(lugar),
                                                                QStringView(sql).mid(literais[lugar].first,
                                                                                     literais[lugar].second));
                    if (lugar >= 0 && !v.isValid()) {
                        // One unpredictable value is enough to give up on all rows. This block is
                        // then sent without RETURNING, and later rows skip the bookkeeping.
                        gravadas = nullptr;
                        break;
                    }
                    linha.append(std::move(v));
                }
                if (gravadas) valoresLidos.push_back(std::move(linha));
            }
        }
        QSqlQuery q(db);
        if (!q.exec(sql + (gravadas ? retorno : QString())))
            throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
        // The server's ids, in the order of the rows; the description must still be the one
        // the rows were made from.
        for (std::size_t k = primeiro; gravadas && k < primeiro + n; ++k) {
            // Each returned row must carry the item number of the row sent in that position, or
            // the ids would be attached to the wrong items. The fingerprint, taken by the same
            // statement, shows whether the table changed since its columns were read.
            if (!q.next() || q.value(1).toInt() != cdsItemVenda[k].NumeroItem || q.value(2).toString() != FCatalogoItem) {
                // Described anew at the next conversion.
                FColunasItemLidas = false;
                gravadas = nullptr;
                break;
            }
            // k counts over all blocks, and valoresLidos received one row per item in the same
            // order, so the same index serves both.
            valoresLidos[k][colunaId] = q.value(0).toInt();
        }
    }
    if (!conversao) {
        // Within the conversion the header was inserted with its totals, so the update is needed
        // only on this path.
        GravaTotais(db, IdNFCe);
        return;
    }
    // Returning before Id is set is what tells doGravarNFCe to discard the copy.
    if (!gravadas) return;
    gravadas->Id = IdNFCe;
    // take also removes xmin from the header, leaving in it the table's own columns.
    gravadas->Versao = gravadas->Cabecalho.take(QStringLiteral("xmin")).toString();
    gravadas->Catalogo = FCatalogoItem;
    // As the read orders them.
    std::stable_sort(valoresLidos.begin(), valoresLidos.end(), [&](const QVariantList& a, const QVariantList& b) {
        // By item number, then by id, which settles the order of items sharing a number.
        const int ia = a.at(colunaItem).toInt(), ib = b.at(colunaItem).toInt();
        return ia != ib ? ia < ib : a.at(colunaId).toInt() < b.at(colunaId).toInt();
    });
    gravadas->Itens.reserve(valoresLidos.size());
    for (QVariantList& v : valoresLidos) gravadas->Itens.emplace_back(indice, std::move(v));
}

// ---------------------------------------------------------------- singleton

TdmNFCe::TdmNFCe() : TdmNFCeDados(QStringLiteral("zunfo_nfce")), TEmissorNFCeEstacao(static_cast<TdmNFCeDados&>(*this)) {
    // The checkouts print the NFC-e receipt through these hooks.
    InstalaImpressaoNFCe(*this);
}
TdmNFCe::~TdmNFCe() = default;

// Sending goes through a replaceable function. When none is set, the operator gets this message
// instead of a failed call.
void TdmNFCeDados::DoEnviaNFCePorEmail(const QString& aChave, const QString& aEmailDest, const QString& aEmailCopia) {
    if (!EnviaNFCePorEmail) throw Exception(QStringLiteral("[ENVIAR E-MAIL NFC-E]\r\nImpressão da NFC-e não instalada"));
    EnviaNFCePorEmail(aChave, aEmailDest, aEmailCopia);
}

// Builds the question put to the operator about documents still to be sent, counting both states
// in one pass over the company's rows. An empty text means there is nothing to ask.
QString TdmNFCe::doVerificaExistenciaNFCeOFFLINEPendente() {
    QSqlQuery q = Prepara(ConexaoNFCe(), QStringLiteral("SELECT COUNT(*) FILTER (WHERE situacao = 'Pendente'), "
                                                        "COUNT(*) FILTER (WHERE situacao = 'Offline') FROM nfce "
                                                        "WHERE id_empresa = :emp"));
    q.bindValue(QStringLiteral(":emp"), IdEmpresa());
    Executa(q);
    if (!q.next()) return {};
    const int p = q.value(0).toInt();
    const int o = q.value(1).toInt();
    if (p == 0 && o == 0) return {};
    const QString dd = QStringLiteral("%1");
    // At least two digits: 3 shows as 03 and 12 as 12.
    const QString sp = dd.arg(p, 2, 10, QLatin1Char('0'));
    const QString so = dd.arg(o, 2, 10, QLatin1Char('0'));
    const QString fim = QStringLiteral(" aguardando envio !\r\n\r\nÉ importante não deixar ultrapassar o prazo de 24 horas "
                                       "para regularização.\r\n\r\nDeseja enviar agora as NFC-e ?");
    if (p > 0 && o > 0)
        return QStringLiteral("Existe(m) %1 NFC-e PENDENTE(s) e %2 NFC-e OFFILNE(s)").arg(sp, so) + fim;
    if (p > 0) return QStringLiteral("Existe(m) %1 NFC-e PENDENTE(s)").arg(sp) + fim;
    return QStringLiteral("Existe(m) %1 NFC-e OFFILNE(s)").arg(so) + fim;
}

}  // namespace zunfo
