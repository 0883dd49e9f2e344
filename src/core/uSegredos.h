#pragma once
// TSegredos: the one store of the credentials that Config.ini keeps for the marketplace
// connectors and the settings screen (client ids and secrets, users and passwords, access and
// refresh tokens, store keys). Values are written with the program's cipher behind a marker;
// a value written by an older version (plain, or enciphered without the marker) is read and
// stored again in the new form at once.
//
// Every value read or written becomes known to the process, and Oculta() hides known values in
// any text: the file logs, the SQL trace and the dialogs pass their texts through it, so a
// credential cannot leak through a message that happens to quote it.
#include <QString>
#include <QStringList>

namespace zunfo {

class TSegredos {
public:
    TSegredos() = delete;

    // How a value without the marker was stored by older versions.
    enum class TLegado { Claro, Cifrado };

    // The value of the key, deciphered; empty when absent. A value in an older form is
    // rewritten with the marker (a value the cipher cannot keep stays as it is).
    static QString Le(const QString& aSecao, const QString& aChave, TLegado aLegado = TLegado::Claro);
    // Writes the value enciphered; an empty value is written empty. Raises zunfo::Exception
    // when the file cannot be written or the cipher cannot keep the text.
    static void Grava(const QString& aSecao, const QString& aChave, const QString& aValor);

    // Whether a stored text carries the marker.
    static bool IsCifrado(const QString& aArmazenado);
    static QString Cifra(const QString& aValor);     // marker + cipher; empty stays empty
    static QString Decifra(const QString& aArmazenado);  // the inverse; empty for a bad text

    // Makes a value known without storing it (a token just received, a typed password).
    // Values shorter than TamanhoMinimo are not tracked: they would hide ordinary words.
    static void Registra(const QString& aValor);
    // The text with every known value (also percent-encoded and JSON-escaped) as Mascara.
    static QString Oculta(const QString& aTexto);
    // Forgets every known value (tests).
    static void Esquece();

    static constexpr const char* Marcador = "ZC1:";
    static constexpr const char* Mascara = "*****";
    static constexpr int TamanhoMinimo = 4;
};

}  // namespace zunfo
