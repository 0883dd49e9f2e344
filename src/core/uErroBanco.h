#pragma once
// The database server's refusals of a value (classes 22 and 23 of SQLSTATE: a text too long,
// a number out of range, a value of the wrong kind, a required field left empty, a duplicate
// key, a missing or still-used related record, a check rule) in the user's words, naming the
// field where it can be known: from what the server names (column, key, table) or, for a value
// too long, out of range or of the wrong kind, from the statement's own bound values. The
// server's own words go to the message log. Statements raise through ErroBanco; a message that
// still quotes a raw refusal is rewritten where the program shows it (TraduzTextoBiblioteca).
#include "core/Exceptions.h"

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace zunfo {

// The statement a refusal came from: its text, its named parameters with their values and the
// name of its connection (where the table's columns can be looked up).
struct TInstrucaoRecusada {
    QString sql;
    QStringList nomes;
    QVector<QVariant> valores;
    QString conexao;
};

// The Portuguese text of a refusal; sqlState empty: read from the text (the code the driver
// appends, else the server's English phrase). Empty when the text holds no refusal of a value.
QString TextoRecusaBanco(const QString& texto, const QString& sqlState = QString(),
                         const TInstrucaoRecusada* instrucao = nullptr);

// The text with a raw refusal it quotes (with its detail lines and code) replaced by the
// Portuguese text; any other text unchanged.
QString SubstituiRecusaBanco(const QString& texto);

// The exception of a failed statement: the Portuguese text of a refusal (the original logged),
// else the server's message; the SQLSTATE either way.
EDatabaseError ErroBanco(const QSqlError& erro, const TInstrucaoRecusada* instrucao = nullptr);

}  // namespace zunfo
