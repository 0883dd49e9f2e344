/*
 * Works out the UTC offset to write after an NF-e date-time and formats the two together. One
 * process-wide TTimeZoneConf, guarded by a mutex, selects between the computer's offset, a fixed
 * text and a rule by state and date. Configurar has to run before the formatting calls that should
 * use its setting. An offset read from an outside document bypasses the setting.
 */
#include "fiscal/nfe/uNFeFuso.h"

#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReConversao.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdlib>
#include <mutex>

namespace zunfo::NFeFuso {

namespace {

// Guards Compartilhada(). Being a local static, it is built on first use, whatever the start-up
// order.
std::mutex& Trava() {
    static std::mutex m;
    return m;
}

TTimeZoneConf& Compartilhada() {
    static TTimeZoneConf conf;
    return conf;
}

// The n-th Sunday (1-based) of a month.
QDate Domingo(int ano, int mes, int n) {
    QDate d(ano, mes, 1);
    while (d.dayOfWeek() != Qt::Sunday) d = d.addDays(1);
    // For October 2014 the first Sunday is the 5th, so n = 3 gives the 19th.
    return d.addDays(7 * (n - 1));
}

// Easter Sunday of the Gregorian calendar (the anonymous algorithm).
QDate Pascoa(int ano) {
    const int a = ano % 19, b = ano / 100, c = ano % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int mes = (h + l - 7 * m + 114) / 31, dia = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(ano, mes, dia);
}

// The summer time that began in the given year, in the years the calendar held (from the
// season of 2008 to the last one, which ended in February 2019).
bool NoPeriodo(const QDate& data, int anoInicio) {
    if (anoInicio < 2008 || anoInicio > 2018) return false;
    const QDate inicio = anoInicio == 2018 ? Domingo(2018, 11, 1) : Domingo(anoInicio, 10, 3);
    QDate fim = Domingo(anoInicio + 1, 2, 3);
    // Carnival Sunday falls 49 days before Easter. In 2015 Easter was 5 April, giving 15 February,
    // which was also the third Sunday, so that season ended on the 22nd.
    if (fim == Pascoa(anoInicio + 1).addDays(-49)) fim = fim.addDays(7);
    // The start day is inside the season and the end day outside.
    return data >= inicio && data < fim;
}

QString TextoOffset(int segundos) {
    const QChar sinal = segundos < 0 ? QLatin1Char('-') : QLatin1Char('+');
    // The sign is taken beforehand and the division works on the absolute value: -10800 gives 180
    // minutes and "-03:00".
    const int minutos = std::abs(segundos) / 60;
    return sinal + QString::number(minutos / 60).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') +
           QString::number(minutos % 60).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

TTimeZoneConf Configuracao() {
    std::lock_guard<std::mutex> t(Trava());
    TTimeZoneConf copia;
    // Copied under the lock, so the caller works on a snapshot that a later Configurar cannot
    // change.
    copia.Assign(Compartilhada());
    return copia;
}

void Configurar(const TTimeZoneConf& conf) {
    std::lock_guard<std::mutex> t(Trava());
    Compartilhada().Assign(conf);
}

bool HorarioDeVerao(const QDate& data) {
    if (!data.isValid()) return false;
    // A season spans the new year: January 2015 belongs to the one begun in 2014. June 2015 is
    // tried against it too and falls after its end.
    return NoPeriodo(data, data.month() >= 10 ? data.year() : data.year() - 1);
}

QString OffsetDoEstado(const QDate& data, int cUF) {
    const QString uf = CodigoUFToSiglaUF(cUF);
    static const QStringList menos4 = {QStringLiteral("AM"), QStringLiteral("RR"), QStringLiteral("RO"),
                                       QStringLiteral("MT"), QStringLiteral("MS")};
    static const QStringList comVerao = {QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("GO"),
                                         QStringLiteral("MG"), QStringLiteral("ES"), QStringLiteral("RJ"),
                                         QStringLiteral("SP"), QStringLiteral("PR"), QStringLiteral("SC"),
                                         QStringLiteral("RS"), QStringLiteral("DF")};
    const QString estado = uf.isEmpty() ? QStringLiteral("DF") : uf;
    int horas = -3;
    if (estado == QLatin1String("AC"))
        horas = -5;
    else if (menos4.contains(estado))
        horas = -4;
    // Mato Grosso in January 2015 goes from -4 to -3. AM, RR, RO and AC are not in the list and
    // never shift.
    if (comVerao.contains(estado) && HorarioDeVerao(data)) ++horas;
    return TextoOffset(horas * 3600);
}

QString OffsetUTC(const QDate& data, int cUF) {
    const TTimeZoneConf conf = Configuracao();
    switch (conf.ModoDeteccao()) {
        case TTimeZoneModoDeteccao::tzPCN:
            return OffsetDoEstado(data, cUF);
        case TTimeZoneModoDeteccao::tzManual:
            // A manual text that cannot be parsed as an offset falls through to the computer's
            // offset.
            if (ZOReFuso::FusoDoTexto(conf.TimeZoneStr()).isValid()) return conf.TimeZoneStr();
            break;
        case TTimeZoneModoDeteccao::tzSistema:
            break;
    }
    // This is the offset at the moment of the call, not the one in force on `data`.
    return TextoOffset(QDateTime::currentDateTime().offsetFromUtc());
}

QString DataHoraSemFuso(const QDateTime& data) {
    const QDateTime d = data.isValid() ? data : ZOReCampos::DataHoraZero();
    return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QString DataHoraComFuso(const QDateTime& data, int cUF) {
    // The zero date is put in before the offset is asked for, so both parts of the text come from
    // the same date.
    const QDateTime d = data.isValid() ? data : ZOReCampos::DataHoraZero();
    return DataHoraSemFuso(d) + OffsetUTC(d.date(), cUF);
}

QString DataHoraComFuso(const QDateTime& data, int cUF, const QString& fusoLido) {
    // Without a valid date the offset read is dropped as well, and the zero date gets the
    // configured one.
    if (fusoLido.isEmpty() || !data.isValid()) return DataHoraComFuso(data, cUF);
    return DataHoraSemFuso(data) + fusoLido;
}

QString FusoDoTexto(const QString& texto) {
    // The offset must follow a time, so the "-10" that ends "2019-05-10" is not taken for one.
    // Seconds and their fraction are optional.
    static const QRegularExpression re(QStringLiteral("[T ]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?(Z|[+-]\\d{2}:\\d{2})$"));
    const QRegularExpressionMatch m = re.match(texto.trimmed());
    if (!m.hasMatch()) return QString();
    return m.captured(3) == QLatin1String("Z") ? QStringLiteral("+00:00") : m.captured(3);
}

}  // namespace zunfo::NFeFuso
