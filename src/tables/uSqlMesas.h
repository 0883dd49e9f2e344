#pragma once
// The small statement runner of the board's engines: prepare, bind in order, run, and raise
// EDatabaseError with the server's text on failure.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace zunfo::mesas {

[[noreturn]] void ErroSQL(const QSqlQuery& q);
void Prepara(QSqlQuery& q, const QString& sql);
void Executa(QSqlQuery& q);
// Prepared on the given connection (the main one when invalid), values bound by position.
QSqlQuery Roda(const QString& sql, const QVariantList& valores, QSqlDatabase db = QSqlDatabase());

// " (size name)" for a line sold by size, else '': SQL over vendaitem i and desc_tamanho_material t.
QString SqlSufixoTamanho();

}  // namespace zunfo::mesas
