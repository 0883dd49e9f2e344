#pragma once
// TSegredos: the one store of the credentials that Config.ini keeps for the marketplace
// connectors and the settings screen (client ids and secrets, users and passwords, access and
// refresh tokens, store keys). Values are written with the authenticated cipher under the
// station's key (TCifraSegredos); a value written by an older version (plain, enciphered
// without a marker, or behind the older "ZC1:" marker) is read and stored again in the new
// form at once. The company's certificate password, read by every station from the company
// row, is kept under the database's key instead.
//
// Every value read or written becomes known to the process, and Oculta() hides known values in
// any text: the file logs, the SQL trace and the dialogs pass their texts through it, so a
// credential cannot leak through a message that happens to quote it.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zunfo {

class TSegredos {
public:
    TSegredos() = delete;

    // How a value without the marker was stored by older versions.
    enum class TLegado { Claro, Cifrado };

    // The value of the key, deciphered; empty when absent. A value in an older form is
    // rewritten in the new one.
    static QString Le(const QString& aSecao, const QString& aChave, TLegado aLegado = TLegado::Claro);
    // Writes the value enciphered; an empty value is written empty. Raises zunfo::Exception
    // when the file cannot be written.
    static void Grava(const QString& aSecao, const QString& aChave, const QString& aValor);

    // Whether a stored text is enciphered (the current form or the older "ZC1:" one).
    static bool IsCifrado(const QString& aArmazenado);
    static QString Cifra(const QString& aValor);         // the current form; empty stays empty
    static QString Decifra(const QString& aArmazenado);  // either form; empty for a bad text

    // The company row's certificate password: enciphered under the database's key, so every
    // station reads it; older forms (the station's cipher, plain) still read.
    static QString CifraEmpresa(const QString& aValor, QSqlDatabase db);
    static QString DecifraEmpresa(const QString& aArmazenado, QSqlDatabase db);
    // Stores again under the database's key every company password kept in an older form this
    // station can read; answers how many. Run once after the connection opens.
    static int AtualizaSenhasCertificado(QSqlDatabase db);

    // Makes a value known without storing it (a token just received, a typed password).
    // Values shorter than TamanhoMinimo are not tracked: they would hide ordinary words.
    static void Registra(const QString& aValor);
    // The text with every known value (also percent-encoded and JSON-escaped) as Mascara.
    static QString Oculta(const QString& aTexto);
    // Forgets every known value (tests).
    static void Esquece();

    static constexpr const char* MarcadorAntigo = "ZC1:";
    static constexpr const char* Mascara = "*****";
    static constexpr int TamanhoMinimo = 4;
};

}  // namespace zunfo
