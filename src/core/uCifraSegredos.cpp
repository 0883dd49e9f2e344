/*
 * Seals secrets into marked text and opens them again, under the station's key or the database's.
 * Both pairs of methods obtain their key and pass it with their marker to CifraComChave or
 * DecifraComChave, where the sealing, Base64 and marker handling are done once. Keys come from a
 * process-wide cache guarded by one mutex, filled on demand from the key file or the
 * chave_segredos row. Failure to obtain a key or to seal raises, while text that cannot be opened
 * gives nullopt.
 */
#include "core/uCifraSegredos.h"

#include "core/Exceptions.h"
#include "core/uPaths.h"
#include "platform/uCifraAutenticada.h"

#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>

#include <openssl/rand.h>

namespace zunfo {
namespace {

// Bound into every tag: a text sealed for something else under the same key never opens here.
const QByteArray kContexto = QByteArrayLiteral("ZUNFO-SEGREDO");

QMutex g_mutex;
QHash<QString, QByteArray> g_chaves;  // key file or database -> key

// The "banco:" prefix keeps these entries apart from the key file path, which shares the same
// hash; host, port and name keep databases apart.
QString nomeDoBanco(const QSqlDatabase& db) {
    return QStringLiteral("banco:%1:%2/%3").arg(db.hostName()).arg(db.port()).arg(db.databaseName());
}

QByteArray chaveDoBanco(QSqlDatabase db) {
    const QString nome = nomeDoBanco(db);
    {
        // The lock covers just the lookup and is released before the queries, so two threads may
        // both fetch the key; they then store the same value.
        QMutexLocker l(&g_mutex);
        if (const auto i = g_chaves.constFind(nome); i != g_chaves.constEnd()) return *i;
    }
    auto le = [&]() -> QByteArray {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT chave FROM chave_segredos WHERE id = 1")))
            throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
        return q.next() ? q.value(0).toByteArray() : QByteArray();
    };
    QByteArray chave = le();
    bool feita = false;
    if (chave.isEmpty()) {
        // The first station that needs it makes it; one making it at the same time leaves
        // the first one's.
        QByteArray nova(platform::kTamanhoChaveCifra, Qt::Uninitialized);
        if (RAND_bytes(reinterpret_cast<unsigned char*>(nova.data()), int(nova.size())) != 1)
            throw Exception(QStringLiteral("Não foi possível gerar a chave dos segredos do banco de dados."));
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO chave_segredos (id, chave) VALUES (1, ?) ON CONFLICT (id) DO NOTHING"));
        q.addBindValue(nova);
        if (!q.exec()) throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
        feita = q.numRowsAffected() > 0;
        // Read back instead of using nova: when another station's insert won, numRowsAffected is 0
        // and the row holds that station's key. Should the row still not be seen, the empty result
        // fails the size check below.
        chave = le();
    }
    if (chave.size() != platform::kTamanhoChaveCifra)
        throw Exception(QStringLiteral("A chave dos segredos do banco de dados está danificada."));
    // A key made inside the caller's transaction is not kept: a rollback would take it away.
    if (feita) return chave;
    QMutexLocker l(&g_mutex);
    g_chaves.insert(nome, chave);
    return chave;
}

}  // namespace

QString TCifraSegredos::CifraComChave(const QByteArray& chave, const char* marcador, const QString& valor) {
    if (valor.isEmpty()) return {};
    const QByteArray selado = platform::SelaAutenticado(chave, valor.toUtf8(), kContexto);
    if (selado.isEmpty()) throw Exception(QStringLiteral("Não foi possível cifrar o segredo."));
    return QLatin1String(marcador) + QString::fromLatin1(selado.toBase64());
}

std::optional<QString> TCifraSegredos::DecifraComChave(const QByteArray& chave, const char* marcador,
                                                        const QString& armazenado) {
    if (!armazenado.startsWith(QLatin1String(marcador))) return std::nullopt;
    // Base64 errors abort the decoding rather than being skipped, so a stray character gives
    // nullopt; surrounding spaces are tolerated.
    const auto b64 = QByteArray::fromBase64Encoding(armazenado.mid(int(qstrlen(marcador))).trimmed().toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (!b64) return std::nullopt;
    const auto claro = platform::AbreAutenticado(chave, b64.decoded, kContexto);
    if (!claro) return std::nullopt;
    return QString::fromUtf8(*claro);
}

QString TCifraSegredos::ArquivoChave() { return Paths::InProgramFolder(QStringLiteral("Chave/segredos.chave")); }

QByteArray TCifraSegredos::ChaveEstacao() {
    const QString arquivo = ArquivoChave();
    // Held through the file access too, so two threads of this process do not both have the key
    // read or made.
    QMutexLocker l(&g_mutex);
    if (const auto i = g_chaves.constFind(arquivo); i != g_chaves.constEnd()) return *i;
    QString erro;
    const QByteArray chave = platform::ChaveDoArquivo(arquivo, true, &erro);
    if (chave.isEmpty())
        throw Exception(QStringLiteral("A chave dos segredos desta estação (%1) não pôde ser usada: %2").arg(arquivo, erro));
    // Reached with a usable key alone, so a failure is tried again on the next call.
    g_chaves.insert(arquivo, chave);
    return chave;
}

QString TCifraSegredos::Cifra(const QString& valor) {
    if (valor.isEmpty()) return {};
    return CifraComChave(ChaveEstacao(), MarcadorEstacao, valor);
}

std::optional<QString> TCifraSegredos::Decifra(const QString& armazenado) {
    // Checked before the key is fetched, so text of another form neither needs the key nor causes
    // one to be made.
    if (!IsFormaEstacao(armazenado)) return std::nullopt;
    return DecifraComChave(ChaveEstacao(), MarcadorEstacao, armazenado);
}

QString TCifraSegredos::CifraBanco(const QString& valor, QSqlDatabase db) {
    if (valor.isEmpty()) return {};
    return CifraComChave(chaveDoBanco(db), MarcadorBanco, valor);
}

std::optional<QString> TCifraSegredos::DecifraBanco(const QString& armazenado, QSqlDatabase db) {
    if (!IsFormaBanco(armazenado)) return std::nullopt;
    return DecifraComChave(chaveDoBanco(db), MarcadorBanco, armazenado);
}

bool TCifraSegredos::IsFormaEstacao(const QString& armazenado) { return armazenado.startsWith(QLatin1String(MarcadorEstacao)); }

bool TCifraSegredos::IsFormaBanco(const QString& armazenado) { return armazenado.startsWith(QLatin1String(MarcadorBanco)); }

void TCifraSegredos::Esquece() {
    // Copies already handed out stay valid; the next request reads the key again.
    QMutexLocker l(&g_mutex);
    g_chaves.clear();
}

}  // namespace zunfo
