#pragma once
// Texts of the libraries a user can meet inside a message (libpq and the PostgreSQL server,
// libcurl, Qt's files, sockets and XML reader, the silent abort) put into Portuguese where the
// program shows them: ExecDialog passes every dialog's and toast's text through here. A text
// that was changed is logged as it came, in Log/mensagens, so the technician still has the
// library's own words.
#include <QString>

namespace zunfo {

// The text with every known library phrase in Portuguese (a refusal of the database server in
// the words of SubstituiRecusaBanco); any other text unchanged.
QString TraduzTextoBiblioteca(const QString& texto);

// Keeps a library's or the server's own words of a message in Log/mensagens.
void GravaTextoOriginal(const QString& texto);

// TraduzTextoBiblioteca, and when that changed something the original goes to the log.
QString TextoParaUsuario(const QString& texto);

}  // namespace zunfo
