#pragma once
// Password verifiers of usuarios.usu_004 (and of every other login the system keeps): a salted
// PBKDF2-HMAC-SHA256 of the UTF-8 password, stored with its parameters as
// "pbkdf2-sha256$<iterations>$<salt, Base64>$<hash, Base64>", so the iteration count can grow
// without invalidating stored verifiers. Comparisons take the same time whatever matches.
#include <QString>

namespace zunfo::SenhaUsuario {

inline constexpr const char* Prefixo = "pbkdf2-sha256$";
// Iterations of new verifiers.
inline constexpr int IteracoesPadrao = 600000;

// A new verifier with a fresh random salt. Raises zunfo::Exception when the system's random
// source or the digest fails, and for an iteration count below 1000.
QString GeraHash(const QString& senha, int iteracoes = IteracoesPadrao);

// Whether the stored text is a verifier of this scheme (well formed or not); anything else is
// a password an older installation kept as typed.
bool IsHash(const QString& armazenada);

// How a typed password compares with the stored text.
enum class TConferencia {
    cfInvalida,     // wrong password, empty typed or stored text, or a damaged verifier
    cfValida,       // matches a verifier
    cfTextoPlano,   // matches a password stored as typed: the caller stores a verifier now
};
TConferencia Confere(const QString& senha, const QString& armazenada);

}  // namespace zunfo::SenhaUsuario
