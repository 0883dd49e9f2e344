#pragma once
// The UTC offset that the date-times of the NF-e documents and events carry, and the one
// process-wide time-zone setting it comes from. The caller copies the component's setting in
// before every generation; the clock fields themselves are written as stored.
#include "fiscal/base/uZOReFusoHorario.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zunfo::NFeFuso {

// A copy of the shared setting (the computer's own offset until someone sets it).
TTimeZoneConf Configuracao();
void Configurar(const TTimeZoneConf& conf);

// Inside the former Brazilian summer time: from the third Sunday of October (2018: the first
// Sunday of November) to the third Sunday of February, a week later when that one is the
// Carnival Sunday. The calendar is the one of the seasons from 2008 to the last one, which
// ended in February 2019; other dates have none.
bool HorarioDeVerao(const QDate& data);

// The offset of a state by the state rule, "-03:00"; 90, 91 and unknown codes count as DF.
QString OffsetDoEstado(const QDate& data, int cUF);

// The offset by the shared setting: the computer's current one, the state rule for `cUF`, or
// the fixed text.
QString OffsetUTC(const QDate& data, int cUF);

// "yyyy-MM-ddThh:mm:ss" followed by the offset (25 characters); a date not given is written
// as the zero date, 1899-12-30T00:00:00.
QString DataHoraComFuso(const QDateTime& data, int cUF);
// The same without the offset (19 characters).
QString DataHoraSemFuso(const QDateTime& data);
// DataHoraComFuso with the offset a document read from outside carried, when it carried one, so
// that it is written back as it was issued.
QString DataHoraComFuso(const QDateTime& data, int cUF, const QString& fusoLido);
// The offset written after the time of a date-time text: "-04:00" as it stands, "Z" as
// "+00:00" (the layout has no "Z"); empty when the text has none.
QString FusoDoTexto(const QString& texto);

}  // namespace zunfo::NFeFuso
