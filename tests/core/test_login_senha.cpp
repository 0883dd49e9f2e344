// Password verifiers: what a stored text accepts, and that a damaged or hostile one accepts
// nothing and cannot make a login run for long.
#include "core/Exceptions.h"
#include "core/uSenhaUsuario.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zunfo;
using SenhaUsuario::TConferencia;

// The stored text has four fields joined by '$': scheme, iteration count, salt and hash. Confere
// takes the count and the salt from the text itself, so verifiers made at different costs can
// stand side by side in the same column.
TEST(LoginSenha, AVerifierCarriesItsParametersAndAFreshSalt) {
    const QString a = SenhaUsuario::GeraHash(QStringLiteral("s3nh@ç"), 1000);
    const QString b = SenhaUsuario::GeraHash(QStringLiteral("s3nh@ç"), 1000);
    EXPECT_TRUE(a.startsWith(QLatin1String("pbkdf2-sha256$1000$")));
    EXPECT_EQ(a.split(QLatin1Char('$')).size(), 4);
    // Equal verifiers here would reveal that two users share a password.
    EXPECT_NE(a, b);  // same password, other salt
    EXPECT_FALSE(a.contains(QLatin1String("s3nh")));
    EXPECT_EQ(SenhaUsuario::Confere(QStringLiteral("s3nh@ç"), a), TConferencia::cfValida);
    EXPECT_EQ(SenhaUsuario::Confere(QStringLiteral("s3nh@ç"), b), TConferencia::cfValida);
    // New verifiers use the standard cost.
    EXPECT_TRUE(SenhaUsuario::GeraHash(QStringLiteral("x")).startsWith(
        QStringLiteral("pbkdf2-sha256$%1$").arg(SenhaUsuario::IteracoesPadrao)));
    // A cost of 10 is refused with an exception, so no verifier that cheap to compute can come out
    // of GeraHash.
    EXPECT_THROW(SenhaUsuario::GeraHash(QStringLiteral("x"), 10), Exception);
}

TEST(LoginSenha, WhatATypedPasswordMatches) {
    const QString verificador = SenhaUsuario::GeraHash(QStringLiteral("1234"), 1000);
    // Index 0 is the scheme, 1 the iterations, 2 the salt, 3 the hash. The damaged rows below
    // spoil one field and keep the others from a verifier that accepts "1234", so a refusal comes
    // down to that one field.
    const QStringList partes = verificador.split(QLatin1Char('$'));
    struct Caso {
        const char* nome;
        QString digitada;
        QString armazenada;
        // cfTextoPlano is a match too, but kept apart from cfValida so that the caller can tell
        // that the stored text is not yet a verifier.
        TConferencia esperado;
    } casos[] = {
        {"right password", "1234", verificador, TConferencia::cfValida},
        {"wrong password", "12345", verificador, TConferencia::cfInvalida},
        {"letter case counts", "ABC", SenhaUsuario::GeraHash(QStringLiteral("abc"), 1000), TConferencia::cfInvalida},
        {"empty typed", "", verificador, TConferencia::cfInvalida},
        {"empty stored", "1234", "", TConferencia::cfInvalida},
        {"both empty", "", "", TConferencia::cfInvalida},
        {"kept as typed", "1234", "1234", TConferencia::cfTextoPlano},
        {"kept as typed, other", "123", "1234", TConferencia::cfInvalida},
        {"the verifier itself typed", verificador, verificador, TConferencia::cfInvalida},
        {"too few parts", "1234", partes[0] + "$" + partes[1] + "$" + partes[2], TConferencia::cfInvalida},
        {"iterations not a number", "1234", "pbkdf2-sha256$mil$" + partes[2] + "$" + partes[3], TConferencia::cfInvalida},
        {"iterations changed", "1234", "pbkdf2-sha256$1001$" + partes[2] + "$" + partes[3], TConferencia::cfInvalida},
        {"absurd iterations", "1234", "pbkdf2-sha256$2000000000$" + partes[2] + "$" + partes[3], TConferencia::cfInvalida},
        {"salt not Base64", "1234", "pbkdf2-sha256$1000$@@@$" + partes[3], TConferencia::cfInvalida},
        {"hash cut short", "1234", "pbkdf2-sha256$1000$" + partes[2] + "$" + partes[3].left(8), TConferencia::cfInvalida},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SenhaUsuario::Confere(c.digitada, c.armazenada), c.esperado) << c.nome;
}

TEST(LoginSenha, AVerifierMadeElsewhereWithTheSameSchemeIsAccepted) {
    // Made with Python's hashlib.pbkdf2_hmac("sha256", "pão1234" as UTF-8, b"sal-fixo-do-test", 1000, 32),
    // as the demo data's and any other program's verifiers are.
    const QString deFora = QStringLiteral("pbkdf2-sha256$1000$c2FsLWZpeG8tZG8tdGVzdA==$zSrgTCyfOYa5iHn+b6SLJN1tHPDxE2RdfckRcNtXx5s=");
    // The typed text has to be hashed as UTF-8: "ã" is two bytes there, so the password is 8 bytes
    // for 7 letters. Any other encoding would refuse verifiers made by other programs.
    EXPECT_EQ(SenhaUsuario::Confere(QStringLiteral("pão1234"), deFora), TConferencia::cfValida);
    // Only the tilde differs; accents are not folded.
    EXPECT_EQ(SenhaUsuario::Confere(QStringLiteral("pao1234"), deFora), TConferencia::cfInvalida);
}
