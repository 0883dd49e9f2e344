/*
 * Verifies a file against a detached signature with OpenSSL. The key, the signature and the file
 * are read whole into memory, a Base64 signature is decoded, and the digest is chosen from the
 * key's type. A step that fails gives its reason and ends the check with false. Nothing is kept
 * between calls, so a changed key or setting counts from the next check.
 */
#include "core/uAssinaturaPrograma.h"

#include "core/uConfigIni.h"
#include "core/uPaths.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace zunfo {

namespace {

// Returns false so that a failed check can record its reason and leave in one statement; a null
// motivo just drops the text.
bool falha(QString* motivo, const QString& texto) {
    if (motivo) *motivo = texto;
    return false;
}

// An empty file gives ok = true and no bytes, so a caller that needs content must test for that
// too, as is done for the signature.
QByteArray le(const QString& arquivo, bool* ok) {
    QFile f(arquivo);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

}  // namespace

QString TAssinaturaPrograma::ArquivoAssinatura(const QString& aArquivo) { return aArquivo + QStringLiteral(".sig"); }

QString TAssinaturaPrograma::ArquivoChavePublica() {
    // Trimmed before the test, so a setting of blanks alone also falls back to the program folder.
    const QString chave =
        TConfigIni::LeString(QStringLiteral("GERAL"), QStringLiteral("CHAVE_PUBLICA_ATUALIZACAO"), QString()).trimmed();
    return chave.isEmpty() ? Paths::InProgramFolder(QStringLiteral("chave_publica.pem")) : chave;
}

bool TAssinaturaPrograma::IsAssinaturaValida(const QString& aArquivo, QString* aMotivo) {
    try {
        bool ok = false;
        const QByteArray pem = le(ArquivoChavePublica(), &ok);
        if (!ok) return falha(aMotivo, QStringLiteral("chave pública do fornecedor ausente: ") + ArquivoChavePublica());
        QByteArray assinatura = le(ArquivoAssinatura(aArquivo), &ok);
        if (!ok || assinatura.isEmpty()) return falha(aMotivo, QStringLiteral("assinatura ausente: ") + ArquivoAssinatura(aArquivo));
        const QByteArray dados = le(aArquivo, &ok);
        if (!ok) return falha(aMotivo, QStringLiteral("arquivo ilegível: ") + aArquivo);
        // A signature kept as text is Base64.
        if (const auto b64 = QByteArray::fromBase64Encoding(assinatura.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
            b64 && !b64.decoded.isEmpty() && assinatura.trimmed().size() % 4 == 0)
            assinatura = *b64;

        // The BIO reads pem's bytes in place without copying them, so pem must outlive it.
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())), &BIO_free);
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                                  &EVP_PKEY_free);
        if (!chave) return falha(aMotivo, QStringLiteral("chave pública inválida: ") + ArquivoChavePublica());
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        // Ed25519 signs the message itself; the other kinds sign its SHA-256 digest.
        const int tipo = EVP_PKEY_get_base_id(chave.get());
        // OpenSSL takes these two kinds only with a null digest; naming SHA-256 for them would
        // make the init below fail.
        const EVP_MD* resumo = tipo == EVP_PKEY_ED25519 || tipo == EVP_PKEY_ED448 ? nullptr : EVP_sha256();
        if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, resumo, nullptr, chave.get()) != 1)
            return falha(aMotivo, QStringLiteral("verificação indisponível"));
        const int r = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(assinatura.constData()),
                                       static_cast<size_t>(assinatura.size()),
                                       reinterpret_cast<const unsigned char*>(dados.constData()), static_cast<size_t>(dados.size()));
        // A mismatch gives 0 and other errors may give a negative value, so the test must be
        // against 1 and not for non-zero.
        if (r != 1) return falha(aMotivo, QStringLiteral("assinatura não confere: ") + aArquivo);
        return true;
    } catch (...) {
        return falha(aMotivo, QStringLiteral("falha ao verificar a assinatura"));
    }
}

}  // namespace zunfo
