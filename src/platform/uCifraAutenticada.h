#pragma once
// AES-256-GCM (OpenSSL EVP) for the secrets the program keeps, and the key files it keeps
// them under. A sealed text is the 12-byte random nonce, the cipher text and the 16-byte tag;
// `contexto` is authenticated with it, so a text moved to another use, changed by hand or
// sealed under another key never opens.
#include <QByteArray>
#include <QString>

#include <optional>

namespace zunfo::platform {

constexpr int kTamanhoChaveCifra = 32;

// Empty when it could not be sealed (no random numbers, a key of the wrong size).
QByteArray SelaAutenticado(const QByteArray& chave, const QByteArray& claro, const QByteArray& contexto);
std::optional<QByteArray> AbreAutenticado(const QByteArray& chave, const QByteArray& selado, const QByteArray& contexto);

// The key kept in that file: 32 random bytes, readable and writable by the program's user only
// (the file 0600, a folder made for it 0700). With `cria`, a missing file is made; of two
// processes making it at once one wins and both answer its key. Empty when the file is missing
// (without `cria`), damaged or cannot be read or made; `erro` then says why.
QByteArray ChaveDoArquivo(const QString& arquivo, bool cria, QString* erro = nullptr);

}  // namespace zunfo::platform
