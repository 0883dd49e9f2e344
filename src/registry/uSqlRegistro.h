#pragma once
// One statement with its values bound in order; a failure raises EDatabaseError.
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

namespace zunfo::registry {

QSqlQuery ExecutaSql(const QString& sql, const QVariantList& valores, QSqlDatabase db = MainDatabase());

}  // namespace zunfo::registry
