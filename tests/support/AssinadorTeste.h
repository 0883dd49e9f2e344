#pragma once
// The release key of the tests: a key pair made for the test, whose public half becomes the
// program folder's publisher key ("chave_publica.pem"), and detached signatures of files and
// bytes as the release tool writes them (RSA over SHA-256, in Base64).
#include "core/uAssinaturaPrograma.h"
#include "core/uPaths.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace zunfo::test {

class AssinadorTeste {
public:
    AssinadorTeste() {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_CTX_set_rsa_keygen_bits(ctx, 2048);
        EVP_PKEY_keygen(ctx, &m_chave);
        EVP_PKEY_CTX_free(ctx);
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, m_chave);
        char* dados = nullptr;
        const long n = BIO_get_mem_data(bio, &dados);
        QFile f(Paths::InProgramFolder(QStringLiteral("chave_publica.pem")));
        if (f.open(QIODevice::WriteOnly)) f.write(dados, n);
        BIO_free(bio);
    }
    ~AssinadorTeste() { EVP_PKEY_free(m_chave); }
    AssinadorTeste(const AssinadorTeste&) = delete;
    AssinadorTeste& operator=(const AssinadorTeste&) = delete;

    // The signature of the bytes, in Base64.
    QByteArray Assinatura(const QByteArray& dados) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        size_t n = 0;
        EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, m_chave);
        EVP_DigestSign(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(dados.constData()), size_t(dados.size()));
        QByteArray assinatura(static_cast<qsizetype>(n), '\0');
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(assinatura.data()), &n,
                       reinterpret_cast<const unsigned char*>(dados.constData()), size_t(dados.size()));
        EVP_MD_CTX_free(ctx);
        return assinatura.left(static_cast<qsizetype>(n)).toBase64();
    }
    // Writes "<file>.sig" for the file as it is now.
    void Assina(const QString& arquivo) const {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) return;
        QFile s(TAssinaturaPrograma::ArquivoAssinatura(arquivo));
        if (s.open(QIODevice::WriteOnly)) s.write(Assinatura(f.readAll()));
    }

private:
    EVP_PKEY* m_chave = nullptr;
};

}  // namespace zunfo::test
