#pragma once
// Small statement helpers the delivery engines share.
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace zunfo::delivery {

// The given connection, the main one when none is given.
inline QSqlDatabase ConexaoDelivery(QSqlDatabase db) { return db.isValid() ? db : MainDatabase(); }

// A LIKE pattern that finds the text anywhere, its own "%", "_" and "\" taken as themselves.
inline QString PadraoContem(const QString& aTexto) {
    QString t = aTexto;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// Runs the statement with its values bound in order; a failure raises EDatabaseError with the
// server's text.
QSqlQuery ExecutaDelivery(QSqlDatabase db, const QString& sql, const QVariantList& valores = {});
// The first field of the first row; invalid without a row.
QVariant ValorDelivery(QSqlDatabase db, const QString& sql, const QVariantList& valores = {});

}  // namespace zunfo::delivery
