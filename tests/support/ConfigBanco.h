#pragma once
// Config.ini (section "CONEXAO") of the current program folder pointed at this executable's
// test database, the way the server dialog leaves it; the password as given (an installation
// default unless told otherwise).
#include <QString>

namespace zunfo::test {

void GravaConfigBanco(const QString& senha = QStringLiteral("tumbleak"));

}  // namespace zunfo::test
