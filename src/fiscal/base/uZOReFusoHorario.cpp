#include "fiscal/base/uZOReFusoHorario.h"

#include "fiscal/base/uZOReConversao.h"

#include <QRegularExpression>

namespace zunfo {

namespace {

struct FusoUF {
    const char* sigla;
    const char* zona;
    int horas;  // standard offset, used when the system has no zone database
};

const FusoUF kFusos[] = {
    {"AC", "America/Rio_Branco", -5},  {"AL", "America/Maceio", -3},    {"AP", "America/Belem", -3},
    {"AM", "America/Manaus", -4},      {"BA", "America/Bahia", -3},     {"CE", "America/Fortaleza", -3},
    {"DF", "America/Sao_Paulo", -3},   {"ES", "America/Sao_Paulo", -3}, {"GO", "America/Sao_Paulo", -3},
    {"MA", "America/Fortaleza", -3},   {"MT", "America/Cuiaba", -4},    {"MS", "America/Campo_Grande", -4},
    {"MG", "America/Sao_Paulo", -3},   {"PA", "America/Belem", -3},     {"PB", "America/Fortaleza", -3},
    {"PR", "America/Sao_Paulo", -3},   {"PE", "America/Recife", -3},    {"PI", "America/Fortaleza", -3},
    {"RJ", "America/Sao_Paulo", -3},   {"RN", "America/Fortaleza", -3}, {"RS", "America/Sao_Paulo", -3},
    {"RO", "America/Porto_Velho", -4}, {"RR", "America/Boa_Vista", -4}, {"SC", "America/Sao_Paulo", -3},
    {"SP", "America/Sao_Paulo", -3},   {"SE", "America/Maceio", -3},    {"TO", "America/Araguaina", -3},
};

QTimeZone Zona(const char* iana, int horas) {
    const QTimeZone z{QByteArray(iana)};
    return z.isValid() ? z : QTimeZone(horas * 3600);
}

}  // namespace

namespace ZOReFuso {

QTimeZone FusoDaUF(const QString& SiglaUF) {
    for (const FusoUF& f : kFusos)
        if (SiglaUF == QLatin1String(f.sigla)) return Zona(f.zona, f.horas);
    return Zona("America/Sao_Paulo", -3);
}

QTimeZone FusoDoCodigoUF(int CodigoUF) { return FusoDaUF(CodigoUFToSiglaUF(CodigoUF)); }

QTimeZone FusoDoTexto(const QString& texto) {
    static const QRegularExpression re(QStringLiteral("^([+-])(\\d{2}):(\\d{2})$"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch()) return QTimeZone();
    const int horas = m.captured(2).toInt();
    const int minutos = m.captured(3).toInt();
    if (horas > 14 || minutos > 59) return QTimeZone();
    const int segundos = (horas * 3600 + minutos * 60) * (m.captured(1) == QLatin1String("-") ? -1 : 1);
    return QTimeZone(segundos);
}

}  // namespace ZOReFuso

void TTimeZoneConf::SetModoDeteccao(TTimeZoneModoDeteccao v) { FModoDeteccao = v; }

void TTimeZoneConf::SetTimeZoneStr(const QString& v) {
    if (v.isEmpty() || ZOReFuso::FusoDoTexto(v).isValid()) FTimeZoneStr = v.trimmed();
}

void TTimeZoneConf::Assign(const TTimeZoneConf& outro) {
    FModoDeteccao = outro.FModoDeteccao;
    FTimeZoneStr = outro.FTimeZoneStr;
}

QTimeZone TTimeZoneConf::Fuso(const QString& SiglaUF) const {
    switch (FModoDeteccao) {
        case TTimeZoneModoDeteccao::tzPCN:
            return ZOReFuso::FusoDaUF(SiglaUF);
        case TTimeZoneModoDeteccao::tzManual: {
            const QTimeZone z = ZOReFuso::FusoDoTexto(FTimeZoneStr);
            if (z.isValid()) return z;
            break;
        }
        case TTimeZoneModoDeteccao::tzSistema:
            break;
    }
    return QTimeZone::systemTimeZone();
}

}  // namespace zunfo
