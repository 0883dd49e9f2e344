#pragma once
// The cipher of every stored secret: AES-256-GCM (OpenSSL EVP), so a value changed by hand or
// read under another key is refused instead of deciphered into garbage. A stored value is a
// marker followed by Base64 of the 12-byte nonce, the cipher text and the 16-byte tag.
//
// Two keys, each made at random on first use and never written into Config.ini:
//  - the station's, for what the station's own files keep (Config.ini, CONF/): the file
//    Chave/segredos.chave under the program folder, the folder 0700 and the file 0600, so only
//    the program's user reads it;
//  - the database's, for what every station reads from a shared row (the company's certificate
//    password): the row of chave_segredos, which only the program's own role may read.
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace zunfo {

class TCifraSegredos {
public:
    TCifraSegredos() = delete;

    static constexpr const char* MarcadorEstacao = "ZC2:";
    static constexpr const char* MarcadorBanco = "ZB1:";

    // Enciphered under the station's key; empty stays empty. Raises zunfo::Exception when the
    // key cannot be made or read.
    static QString Cifra(const QString& valor);
    // The value, or nullopt when the text is not of this form or does not verify.
    static std::optional<QString> Decifra(const QString& armazenado);

    // The same under the database's key (made by the first station that needs it).
    static QString CifraBanco(const QString& valor, QSqlDatabase db);
    static std::optional<QString> DecifraBanco(const QString& armazenado, QSqlDatabase db);

    static bool IsFormaEstacao(const QString& armazenado);
    static bool IsFormaBanco(const QString& armazenado);

    // Under a given key and marker (the two above, and tests).
    static QString CifraComChave(const QByteArray& chave, const char* marcador, const QString& valor);
    static std::optional<QString> DecifraComChave(const QByteArray& chave, const char* marcador, const QString& armazenado);

    // The station's key file, and the key (made when missing).
    static QString ArquivoChave();
    static QByteArray ChaveEstacao();
    // Forgets the keys kept in memory (tests change the program folder and the database).
    static void Esquece();
};

}  // namespace zunfo
