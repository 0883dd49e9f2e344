#pragma once
// The check every downloaded program file passes before it is put in place or run: a detached
// signature by the publisher's key. The signature of "<file>" is "<file>.sig" beside it (raw
// Ed25519 signature of the file, or RSA or ECDSA of its SHA-256 digest, or the same in
// Base64: `openssl pkeyutl -sign -rawin` gives the Ed25519 one); the public key
// (PEM) is "GERAL"/"CHAVE_PUBLICA_ATUALIZACAO" or, when that is empty, "chave_publica.pem" in
// the program folder. Without a key nothing passes.
#include <QString>

namespace zunfo {

class TAssinaturaPrograma {
public:
    TAssinaturaPrograma() = delete;

    // The signature file of a program file.
    static QString ArquivoAssinatura(const QString& aArquivo);
    // The publisher's key in force.
    static QString ArquivoChavePublica();
    // True only when the file's signature verifies with the publisher's key; never raises.
    // aMotivo, when given, receives why it did not.
    static bool IsAssinaturaValida(const QString& aArquivo, QString* aMotivo = nullptr);
};

}  // namespace zunfo
