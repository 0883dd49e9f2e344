/*
 * Derives password verifiers and checks typed passwords against stored text. GeraHash and Confere
 * share deriva: the first feeds it a new salt and the requested count, the second the salt and
 * count read back from the stored text, so equal passwords give equal bytes. Both hold the
 * iteration count to the same limits.
 */
#include "core/uSenhaUsuario.h"

#include "core/Exceptions.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace zunfo::SenhaUsuario {
namespace {

constexpr int kTamanhoSal = 16;
constexpr int kTamanhoHash = 32;
// A damaged or hostile row must not make a login run for minutes.
constexpr int kIteracoesMinimas = 1000;
constexpr int kIteracoesMaximas = 10000000;

QByteArray deriva(const QByteArray& senha, const QByteArray& sal, int iteracoes, int tamanho) {
    QByteArray saida(tamanho, '\0');
    if (PKCS5_PBKDF2_HMAC(senha.constData(), senha.size(), reinterpret_cast<const unsigned char*>(sal.constData()),
                          sal.size(), iteracoes, EVP_sha256(), tamanho,
                          reinterpret_cast<unsigned char*>(saida.data())) != 1)
        throw Exception(QStringLiteral("Não foi possível calcular o código da senha."));
    return saida;
}

// The length test comes first because CRYPTO_memcmp reads a.size() bytes from both buffers.
bool iguais(const QByteArray& a, const QByteArray& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

}  // namespace

QString GeraHash(const QString& senha, int iteracoes) {
    if (iteracoes < kIteracoesMinimas || iteracoes > kIteracoesMaximas)
        throw Exception(QStringLiteral("Número de iterações inválido para o código da senha."));
    QByteArray sal(kTamanhoSal, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), sal.size()) != 1)
        throw Exception(QStringLiteral("Não foi possível gerar o código da senha."));
    const QByteArray hash = deriva(senha.toUtf8(), sal, iteracoes, kTamanhoHash);
    return QLatin1String(Prefixo) + QString::number(iteracoes) + QLatin1Char('$') + QString::fromLatin1(sal.toBase64()) +
           QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool IsHash(const QString& armazenada) { return armazenada.startsWith(QLatin1String(Prefixo)); }

TConferencia Confere(const QString& senha, const QString& armazenada) {
    if (senha.isEmpty() || armazenada.isEmpty()) return TConferencia::cfInvalida;
    if (!IsHash(armazenada))
        return iguais(senha.toUtf8(), armazenada.toUtf8()) ? TConferencia::cfTextoPlano : TConferencia::cfInvalida;

    // Prefixo ends in "$", so "pbkdf2-sha256$600000$salt$hash" is cut to "600000$salt$hash" and
    // splits into exactly three parts; Base64 has no "$" of its own.
    const QStringList partes = armazenada.mid(int(qstrlen(Prefixo))).split(QLatin1Char('$'));
    if (partes.size() != 3) return TConferencia::cfInvalida;
    bool ok = false;
    const int iteracoes = partes[0].toInt(&ok);
    if (!ok || iteracoes < kIteracoesMinimas || iteracoes > kIteracoesMaximas) return TConferencia::cfInvalida;
    // Without this option Qt skips characters that are not Base64 and a damaged field would decode
    // to other bytes instead of being refused.
    const auto b64 = QByteArray::AbortOnBase64DecodingErrors;
    const auto sal = QByteArray::fromBase64Encoding(partes[1].toLatin1(), b64);
    const auto hash = QByteArray::fromBase64Encoding(partes[2].toLatin1(), b64);
    if (!sal || !hash || sal.decoded.isEmpty() || hash.decoded.size() < 16 || hash.decoded.size() > 64)
        return TConferencia::cfInvalida;
    // Derives as many bytes as the stored hash holds, so a verifier with any hash length from 16
    // to 64 bytes can match, not just the kTamanhoHash that GeraHash writes.
    return iguais(deriva(senha.toUtf8(), sal.decoded, iteracoes, int(hash.decoded.size())), hash.decoded)
               ? TConferencia::cfValida
               : TConferencia::cfInvalida;
}

}  // namespace zunfo::SenhaUsuario
