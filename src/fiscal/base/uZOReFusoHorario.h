#pragma once
// Time zones of the fiscal documents: the emitter's zone (the computer's own, the one of its
// state, or a fixed offset) and the local time of each state.
#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace zunfo {

enum class TTimeZoneModoDeteccao { tzSistema, tzPCN, tzManual };
using enum TTimeZoneModoDeteccao;

class TTimeZoneConf {
public:
    TTimeZoneModoDeteccao ModoDeteccao() const { return FModoDeteccao; }
    void SetModoDeteccao(TTimeZoneModoDeteccao v);
    // A fixed offset, "-03:00"; used in tzManual. A text that is not one is refused.
    const QString& TimeZoneStr() const { return FTimeZoneStr; }
    void SetTimeZoneStr(const QString& v);
    void Assign(const TTimeZoneConf& outro);

    // The zone the emitter's date-times carry: the computer's in tzSistema, the state's in
    // tzPCN, the fixed offset in tzManual.
    QTimeZone Fuso(const QString& SiglaUF) const;

private:
    TTimeZoneModoDeteccao FModoDeteccao = TTimeZoneModoDeteccao::tzSistema;
    QString FTimeZoneStr;
};

namespace ZOReFuso {
// The legal time of a state (its capital's zone, with the history of daylight saving);
// Brasília time for an unknown abbreviation.
QTimeZone FusoDaUF(const QString& SiglaUF);
QTimeZone FusoDoCodigoUF(int CodigoUF);
// "-03:00" as a zone; an invalid QTimeZone when the text is not such an offset.
QTimeZone FusoDoTexto(const QString& texto);
}  // namespace ZOReFuso

}  // namespace zunfo
