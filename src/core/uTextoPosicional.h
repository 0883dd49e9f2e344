#pragma once
// A statement as the server takes it from TQuery: each ":name" parameter (found as
// TQuery::ParseParamNames finds them) written "$n", in order of appearance.
#include <QString>

namespace zunfo {

QString TextoPosicional(const QString& sql);

}  // namespace zunfo
