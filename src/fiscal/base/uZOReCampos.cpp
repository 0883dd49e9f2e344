/*
 * Turns field values into the text fiscal layouts carry and reads such text back into numbers,
 * dates and times. FormatarCampo picks the form by field type and returns text, limits and
 * emptiness in a TCampoFormatado; AlertaDoCampo judges that result, and FormatarAlerta sets the
 * message into a caller's pattern. The number readers LerInteiro and LerDecimal answer 0 for
 * unusable text, while the date and time readers throw EConvertError. Nothing is kept between
 * calls. 30 December 1899 stands for "no date" on both the writing and the reading side.
 */
#include "fiscal/base/uZOReCampos.h"

#include "core/Exceptions.h"
#include "core/uDecimalText.h"
#include "core/uWin1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <charconv>
#include <cmath>

namespace zunfo::ZOReCampos {
namespace {

// rightJustified pads without cutting: 7 becomes "07" and 123 stays "123".
QString Pad2(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }
QString Pad4(int v) { return QString::number(v).rightJustified(4, QLatin1Char('0')); }

QString FormatoData(const QDate& d, bool comSeparador) {
    const QString sep = comSeparador ? QStringLiteral("-") : QString();
    return Pad4(d.year()) + sep + Pad2(d.month()) + sep + Pad2(d.day());
}

QString FormatoHora(const QTime& t, bool comSeparador) {
    const QString sep = comSeparador ? QStringLiteral(":") : QString();
    return Pad2(t.hour()) + sep + Pad2(t.minute()) + sep + Pad2(t.second());
}

// Milliseconds are not looked at, in line with FormatoHora, which does not write them.
bool HoraZero(const QTime& t) { return t.hour() == 0 && t.minute() == 0 && t.second() == 0; }

// The value as a number; false when it is not one (an unassigned value counts as 0).
bool ParaNumero(const QVariant& valor, double& numero) {
    numero = 0;
    if (!valor.isValid() || valor.isNull()) return true;
    switch (valor.typeId()) {
        case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
        case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        case QMetaType::Long: case QMetaType::ULong: case QMetaType::Bool:
            numero = valor.toDouble();
            return std::isfinite(numero);
        case QMetaType::QString: case QMetaType::QByteArray: {
            QString t = Trim(valor.toString());
            // A comma is the decimal mark only when there is no point: "1,5" is 1.5, but "1,234.5"
            // keeps its comma and fails to convert.
            if (!t.contains(QLatin1Char('.'))) t.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            numero = t.toDouble(&ok);
            // FormatarCampo goes on using the number after a failure to decide emptiness, so
            // unusable text must leave 0 in it.
            if (!ok || !std::isfinite(numero)) numero = 0;
            return ok && std::isfinite(numero);
        }
        default:
            return false;
    }
}

// Integer text of the value ("007" is 7); anything that is not one is 0.
QString TextoInteiro(const QVariant& valor, bool de64Bits) {
    const QString t = Trim(valor.toString());
    bool ok = false;
    // The width matters: "3000000000" overflows 32 bits and becomes 0 as tcInt, but is kept as
    // tcInt64. A fraction such as "1.5" is no integer and gives 0 too.
    const qint64 n = de64Bits ? t.toLongLong(&ok, 10) : t.toInt(&ok, 10);
    return QString::number(ok ? n : 0);
}

// True for an empty text; callers that need content test for it themselves.
bool IsDigitos(const QString& s) {
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// noreturn lets functions that return a value end in this call.
[[noreturn]] void FalhaConversao(const QVariant& valor) {
    throw EConvertError(QStringLiteral("Não foi possível converter '%1' em data e hora").arg(valor.toString()));
}

QDateTime DataHoraDeTexto(const QString& texto, const QVariant& original) {
    const QString t = Trim(texto);
    // None of these forms has a UTC offset, so text ending in "-03:00" finds no match and ends in
    // FalhaConversao. LerDataHoraFlexivel is the reader that cuts offsets off.
    static const char* const formatos[] = {"yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss",
                                           "yyyy-MM-ddTHH:mm", "yyyy-MM-dd", "dd/MM/yyyy HH:mm:ss",
                                           "dd/MM/yyyy HH:mm", "dd/MM/yyyy"};
    for (const char* f : formatos) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid()) return dt;
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) return QDateTime(d, QTime(0, 0));
    }
    for (const char* f : {"HH:mm:ss", "HH:mm"}) {
        const QTime h = QTime::fromString(t, QLatin1String(f));
        // A time alone lands on the zero date: date fields see it as empty, while tcHor still gets
        // its hours.
        if (h.isValid()) return QDateTime(DataZero(), h);
    }
    FalhaConversao(original);
}

// The character code less 48: "0" to "9" give 0 to 9, "A" gives 17 and "Z" 42, as alphanumeric
// CNPJs need.
int CharValorCNPJ(QChar c) { return c.unicode() - '0'; }

// `pesos` must hold at least one weight per character of `base`. For 112223330001 with the first
// CNPJ weights the sum is 102, the remainder 3 and the digit 8; adding that 8 and using the second
// weights gives 120, remainder 10, digit 1.
int DigitoMod11(const QString& base, const int* pesos) {
    int soma = 0;
    for (qsizetype i = 0; i < base.size(); ++i) soma += CharValorCNPJ(base[i]) * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

// Day 0 of the serial numbers ParaDataHora accepts, and what an unassigned value turns into.
QDate DataZero() { return QDate(1899, 12, 30); }
QDateTime DataHoraZero() { return QDateTime(DataZero(), QTime(0, 0)); }

// Cuts control characters as well as blanks, since everything up to code 32 goes. A non-breaking
// space stays, which QString::trimmed would remove.
QString Trim(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a].unicode() <= ' ') ++a;
    while (b > a && s[b - 1].unicode() <= ' ') --b;
    if (a == 0 && b == s.size()) return s;  // most texts: shared, no copy made
    return s.mid(a, b - a);
}

QString TrimRight(const QString& s) {
    qsizetype b = s.size();
    while (b > 0 && s[b - 1].unicode() <= ' ') --b;
    return s.left(b);
}

// Only a to z change; accented letters keep their case, so "ação" becomes "AçãO".
QString MaiusculasAscii(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && !(s[i].unicode() >= 'a' && s[i].unicode() <= 'z')) ++i;
    if (i == s.size()) return s;
    QString r = s;
    // data() detaches r from the shared text, so writing through c leaves the caller's string
    // alone.
    QChar* c = r.data();
    for (; i < r.size(); ++i)
        if (c[i].unicode() >= 'a' && c[i].unicode() <= 'z') c[i] = QChar(char16_t(c[i].unicode() - 32));
    return r;
}

QString SomenteDigitos(const QString& s) {
    QString r;
    // The explicit range keeps out digits of other scripts, which QChar::isDigit would accept.
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

QString SomenteAlfanumericos(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c.unicode() < 128 && c.isLetterOrNumber()) r += c;
    return r;
}

QString PreencheZerosEsquerda(const QString& s, int tamanho) {
    // Longer text comes back uncut, which lets AlertaDoCampo report it as too long.
    return s.size() >= tamanho ? s : QString(tamanho - s.size(), QLatin1Char('0')) + s;
}

QString RemoverAcentos(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // Printable ASCII, backspace, line feed and carriage return pass unchanged; a tab does not
        // and ends up as a blank.
        if ((u >= 32 && u <= 126) || u == 8 || u == 10 || u == 13) {
            r += c;
            continue;
        }
        // Decomposition splits "ç" into "c" and a combining cedilla, and the base letter is kept.
        // "º" has no such decomposition and becomes a blank. One character goes in and one comes
        // out, so the length holds.
        const QString d = QString(c).normalized(QString::NormalizationForm_D);
        bool letraComAcento = d.size() > 1 && d[0].unicode() < 128 && d[0].isLetter();
        for (qsizetype i = 1; letraComAcento && i < d.size(); ++i) letraComAcento = d[i].isMark();
        r += letraComAcento ? d[0] : QLatin1Char(' ');
    }
    return r;
}

QString EscaparXml(const QString& s) {
    QString r = s;
    // The ampersand must go first, or the "&" of the entities made below would be escaped again:
    // "<" would end as "&amp;lt;". Text that is already escaped must not pass through here twice.
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    r.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return r;
}

namespace {

// Printable ASCII without doubled or outer blanks (nor, with `semEspeciais`, any of XML's five
// special characters): what the filter leaves as it is.
bool TextoJaFiltrado(const QString& s, bool semEspeciais = false) {
    const qsizetype n = s.size();
    if (n > 0 && (s[0].unicode() == ' ' || s[n - 1].unicode() == ' ')) return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        // s[i + 1] stays in range: the last character is known not to be a blank, and only a blank
        // looks ahead.
        if (u < ' ' || u > '~' || (u == ' ' && s[i + 1].unicode() == ' ')) return false;
        if (semEspeciais && (u == '&' || u == '<' || u == '>' || u == '"' || u == '\'')) return false;
    }
    return true;
}

}  // namespace

QString FiltrarTexto(const QString& s, const TFiltroTexto& filtro) {
    // Most values (numbers, codes, plain names) pass unchanged: no copy for them.
    if (TextoJaFiltrado(s, filtro.escaparComPaginaCodigo)) return s;
    QString t = filtro.retirarAcentos ? RemoverAcentos(s) : s;
    // The code page is applied before escaping, so the entities are built from the text as
    // Windows-1252 holds it.
    if (filtro.escaparComPaginaCodigo) t = EscaparXml(Win1252::Decode(Win1252::Encode(t)));
    // One pass only pairs blanks up: five become three, then two, then one, hence the loop.
    if (filtro.retirarEspacos)
        while (t.contains(QLatin1String("  "))) t.replace(QLatin1String("  "), QLatin1String(" "));
    if (!Trim(t).isEmpty()) {
        // The pair must be folded before the lone carriage return, or one CRLF would count as two
        // breaks.
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (filtro.quebraLinha != QLatin1String("\n")) t.replace(QLatin1Char('\n'), filtro.quebraLinha);
    }
    return Trim(t);
}

QString FormatarDecimal(double valor, int casas, QChar separador) {
    return DecimalText::Grouped(valor, casas, separador, QChar());
}

// Letters are taken in the first twelve places only and in upper case only; the two check digits
// are numeric. Fourteen zeros satisfy both digits, which is why DocumentoCNPJValido has a test of
// its own for them.
bool ValidarCNPJ(const QString& cnpj) {
    if (cnpj.size() != 14) return false;
    for (int i = 0; i < 14; ++i) {
        const char16_t u = cnpj[i].unicode();
        const bool digito = u >= '0' && u <= '9';
        const bool letra = u >= 'A' && u <= 'Z';
        if (!(digito || (letra && i < 12))) return false;
    }
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // The second digit is computed over thirteen characters, the first check digit included.
    return DigitoMod11(cnpj.left(12), p1) == CharValorCNPJ(cnpj[12]) &&
           DigitoMod11(cnpj.left(13), p2) == CharValorCNPJ(cnpj[13]);
}

bool ValidarCPF(const QString& cpf) {
    if (cpf.size() != 11 || !IsDigitos(cpf)) return false;
    // Weights run from n + 1 down to 2. For 529982247 the sum is 295, and 2950 leaves remainder 2,
    // the first digit; over ten digits the sum is 347 and the remainder 5. A remainder of 10
    // counts as 0.
    auto digito = [&](int n) {
        int soma = 0;
        for (int i = 0; i < n; ++i) soma += (cpf[i].unicode() - '0') * (n + 1 - i);
        const int resto = (soma * 10) % 11;
        return resto == 10 ? 0 : resto;
    };
    return digito(9) == cpf[9].unicode() - '0' && digito(10) == cpf[10].unicode() - '0';
}

TCNPJCPF PrepararCNPJCPF(QString numero, bool obrigatorio, bool preencheZeros) {
    TCNPJCPF d;
    qsizetype n = numero.size();
    // Length alone decides: 1 to 11 characters are handled as a CPF, anything longer or empty as a
    // CNPJ.
    d.cnpj = n == 0 || n > 11;
    if (d.cnpj) {
        // An optional empty number stays empty, while an obligatory one is filled to fourteen
        // zeros. Twelve characters get two zeros in front, and beyond fourteen the rest is cut.
        if (preencheZeros && (obrigatorio || n > 0) && n != 14) {
            numero = n > 14 ? numero.left(14) : PreencheZerosEsquerda(numero, 14);
            n = 14;
        }
        d.digitosInvalidos = n > 0 && !ValidarCNPJ(numero);
    } else {
        if (preencheZeros && n != 11) {
            numero = PreencheZerosEsquerda(numero, 11);
            n = 11;
        }
        d.digitosInvalidos = !ValidarCPF(numero);
    }
    // With preencheZeros the length is by now 0, 11 or 14, so this can only be set when filling is
    // off.
    d.tamanhoInvalido = n != 0 && n != 11 && n != 14;
    d.numero = numero;
    return d;
}

// ---- Writing ---------------------------------------------------------------------------------

TCampoFormatado FormatarCampo(TMotorCampo motor, TZOReTipoCampo tipo, const QVariant& valor, int min, int max,
                              int ocorrencias, QChar decimalChar, bool suprimirDecimais) {
    TCampoFormatado c;
    c.minimo = min;
    c.maximo = max;
    const bool gerador = motor == TMotorCampo::Gerador;
    int casas = CasasDecimais(tipo);
    // Each engine leaves one decimal type and one Boolean type unformatted.
    if ((gerador && tipo == tcDe7) || (!gerador && tipo == tcDe1)) casas = -1;

    if (casas >= 0) {
        // Limits count digits, and the separator takes one place more: 1 to 15 becomes 2 to 16.
        if (!suprimirDecimais) {
            ++c.minimo;
            ++c.maximo;
        }
        double numero = 0;
        c.texto = ParaNumero(valor, numero) ? FormatarDecimal(numero, casas, decimalChar) : QStringLiteral("0.00");
        const qsizetype sep = c.texto.indexOf(decimalChar);
        // With two places, "1.234" leaves "4" after the allowed ones and raises the alert; surplus
        // zeros do not.
        if (sep >= 0 && c.texto.size() > sep + 1 + casas && c.texto.mid(sep + 1 + casas, 10).toInt() > 0)
            c.alertasImediatos << QStringLiteral("Numero máximo de casas decimais permitidas %1").arg(casas);
        // Only whole numbers lose their decimals: 5.00 is written "5", while 5.5 keeps its places.
        if (suprimirDecimais && numero == std::trunc(numero)) c.texto = FormatarDecimal(numero, 0);
        // Uses the raised minimum: with min 4 and two places, 1.5 is filled to five characters,
        // "01.50".
        c.texto = PreencheZerosEsquerda(c.texto, c.minimo);
        // Zero is "empty" only for an optional field; an obligatory zero is a value and raises no
        // missing-value alert.
        c.vazio = numero == 0 && ocorrencias == 0;
        return c;
    }

    switch (tipo) {
        case tcStr:
            c.texto = Trim(valor.toString());
            c.vazio = c.texto.isEmpty();
            break;
        case tcStrOrig:
            c.texto = valor.toString();
            c.vazio = c.texto.isEmpty();
            break;
        case tcNumStr:
            // Filling comes before the test, so a blank value with min 3 becomes "000" and does
            // not count as empty.
            c.texto = PreencheZerosEsquerda(Trim(valor.toString()), min);
            c.vazio = c.texto.isEmpty();
            break;
        case tcInt:
        case tcInt64: {
            const QString n = TextoInteiro(valor, tipo == tcInt64);
            // Tested before filling, because "000" would no longer equal "0".
            c.vazio = n == QLatin1String("0") && ocorrencias == 0;
            c.texto = PreencheZerosEsquerda(n, min);
            break;
        }
        case tcDat:
        case tcDatCFe:
        case tcDatVcto: {
            const QDate d = ParaDataHora(valor).date();
            // 5 March 2024 is written 05/03/2024 as tcDatVcto, 2024-03-05 as tcDat and 20240305 as
            // tcDatCFe.
            c.texto = tipo == tcDatVcto ? Pad2(d.day()) + QLatin1Char('/') + Pad2(d.month()) + QLatin1Char('/') + Pad4(d.year())
                                        : FormatoData(d, tipo == tcDat);
            c.vazio = d == DataZero();
            break;
        }
        case tcDatHor:
        case tcDatHorCFe: {
            // For the other engine the text of this type stays empty.
            if (tipo == tcDatHorCFe && !gerador) break;
            const QDateTime dt = ParaDataHora(valor);
            c.texto = tipo == tcDatHor ? FormatoData(dt.date(), true) + QLatin1Char('T') + FormatoHora(dt.time(), true)
                                       : FormatoData(dt.date(), false) + FormatoHora(dt.time(), false);
            // The date alone decides: a time without a date counts as empty here.
            c.vazio = dt.date() == DataZero();
            break;
        }
        case tcHor:
        case tcHorCFe: {
            const QTime t = ParaDataHora(valor).time();
            c.texto = FormatoHora(t, tipo == tcHor);
            // Midnight cannot be told from an unset time, so it counts as empty.
            c.vazio = HoraZero(t);
            break;
        }
        case tcEsp:
            c.texto = valor.isNull() ? QString() : Trim(valor.toString());
            // The alert does not stop the field: the offending text is still returned.
            if (c.texto.isEmpty() || !IsDigitos(c.texto)) c.alertasImediatos << QStringLiteral("Conteúdo inválido");
            c.vazio = c.texto.isEmpty();
            break;
        case tcBoolStr:
        case tcBool:
            // tcBoolStr is written by the Gerador engine and tcBool by the other; in the opposite
            // pairing the text stays empty.
            if ((tipo == tcBoolStr) == gerador) c.texto = valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            break;
        default:
            break;  // written empty, whatever the value
    }
    return c;
}

QString AlertaDoCampo(const TCampoFormatado& campo, int ocorrencias, int min, int minimoParaCurto,
                      const QVariant& valor) {
    static const QString nenhum = QStringLiteral("Nenhum valor informado");
    QString alerta;
    const qsizetype tamanho = campo.texto.size();
    // Order decides which message survives: a missing value keeps "too short" from being set, and
    // "too long" replaces either. `min` is the caller's figure, while campo.minimo may already
    // include the decimal separator.
    if (ocorrencias == 1 && campo.vazio && min > 0) alerta = nenhum;
    // Text shorter than minimoParaCurto is not reported as short, so a caller can let empty texts
    // through by passing 1.
    if (tamanho < campo.minimo && alerta.isEmpty() && tamanho >= minimoParaCurto)
        alerta = QStringLiteral("Tamanho menor que o mínimo permitido");
    if (tamanho > campo.maximo) alerta = QStringLiteral("Tamanho maior que o máximo permitido");
    if (!alerta.isEmpty() && alerta != nenhum && !campo.vazio) alerta += QStringLiteral(" [") + valor.toString() + QLatin1Char(']');
    return alerta;
}

QDateTime ParaDataHora(const QVariant& valor) {
    if (!valor.isValid()) return DataHoraZero();
    switch (valor.typeId()) {
        case QMetaType::QDateTime: {
            const QDateTime dt = valor.toDateTime();
            // Rebuilding from date and time drops any zone or offset, keeping the clock reading as
            // it was.
            return dt.isValid() ? QDateTime(dt.date(), dt.time()) : DataHoraZero();
        }
        case QMetaType::QDate: {
            const QDate d = valor.toDate();
            return d.isValid() ? QDateTime(d, QTime(0, 0)) : DataHoraZero();
        }
        case QMetaType::QTime: {
            const QTime t = valor.toTime();
            return QDateTime(DataZero(), t.isValid() ? t : QTime(0, 0));
        }
        case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::LongLong:
        case QMetaType::UInt: case QMetaType::ULongLong: {
            // Day count from the zero date, the fraction being the time of day.
            const double serial = valor.toDouble();
            // Three million days is over eight thousand years; NaN, infinity and larger numbers
            // throw before the integer conversions below could misbehave.
            if (!std::isfinite(serial) || std::fabs(serial) > 3e6) FalhaConversao(valor);
            // 45000.5 splits into day 45000, which is 15 March 2023, and half a day, 43,200,000
            // ms, giving 12:00. A fraction that rounds up to a full day rolls over to the next
            // date through addMSecs.
            const double dias = std::floor(serial);
            const qint64 ms = std::llround((serial - dias) * 86400000.0);
            return QDateTime(DataZero().addDays(static_cast<qint64>(dias)), QTime(0, 0)).addMSecs(ms);
        }
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return DataHoraDeTexto(valor.toString(), valor);
        default:
            FalhaConversao(valor);
    }
}

QString FormatarAlerta(QString pattern, const QString* tagNivel, const QString& id, const QString& tag,
                       const QString& mensagem, const QString& descricao) {
    // With no tagNivel the marker stays in the pattern for the caller to deal with.
    if (tagNivel) pattern.replace(QLatin1String("%TAGNIVEL%"), *tagNivel);
    pattern.replace(QLatin1String("%TAG%"), tag);
    pattern.replace(QLatin1String("%ID%"), id);
    pattern.replace(QLatin1String("%MSG%"), mensagem);
    // The description goes in last, so marker-like text inside it is not expanded.
    pattern.replace(QLatin1String("%DESCRICAO%"), Trim(descricao));
    return pattern;
}

// ---- Reading ---------------------------------------------------------------------------------

int CasasDecimais(TZOReTipoCampo tipo) {
    switch (tipo) {
        case tcDe1: return 1;
        case tcDe2: return 2;
        case tcDe3: return 3;
        case tcDe4: return 4;
        case tcDe5: return 5;
        case tcDe6: return 6;
        case tcDe7: return 7;
        case tcDe8: return 8;
        case tcDe10: return 10;
        // -1 and not 0, since FormatarCampo takes any count from 0 up as a decimal type.
        default: return -1;
    }
}

qint64 LerInteiro(const QString& texto, bool de64Bits) {
    // Everything but digits is dropped before converting, signs and separators too: "1.234" reads
    // as 1234. No digits at all, or a number too large for the width, gives 0.
    const QString d = SomenteDigitos(texto);
    bool ok = false;
    const qint64 n = de64Bits ? d.toLongLong(&ok) : d.toInt(&ok);
    return ok ? n : 0;
}

double LerDecimal(const QString& texto, int casas, bool floatIsIntString) {
    QString t = Trim(texto);
    if (t.isEmpty()) return 0;
    bool ok = false;
    double v = 0;
    if (floatIsIntString) {
        QString sinal;
        // The sign is set aside so that zeros go between it and the digits.
        if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
            sinal = t.left(1);
            t.remove(0, 1);
        }
        if (!IsDigitos(t) || t.isEmpty()) return 0;
        // At least one digit must stay before the point: with two places "5" becomes "005" and
        // then 0.05, while "12345" is 123.45.
        t = PreencheZerosEsquerda(t, casas + 1);
        v = (sinal + t.left(t.size() - casas) + QLatin1Char('.') + t.right(casas)).toDouble(&ok);
    } else {
        // The usual form, digits with at most one ".", converts as it is.
        bool simples = true;
        int pontos = 0;
        for (qsizetype i = 0; simples && i < t.size(); ++i) {
            const char16_t u = t[i].unicode();
            if (u == '.') ++pontos;
            else simples = (u >= '0' && u <= '9') || (i == 0 && (u == '-' || u == '+'));
        }
        if (simples && pontos <= 1) {
            // from_chars takes no "+"; a lone sign or point is no number, as before.
            char b[64];
            const qsizetype inicio = t[0] == QLatin1Char('+') ? 1 : 0;
            const qsizetype n = t.size() - inicio;
            // Text that does not fit the buffer takes the slower QString conversion below.
            if (n > 0 && n < qsizetype(sizeof b)) {
                for (qsizetype i = 0; i < n; ++i) b[i] = static_cast<char>(t[inicio + i].unicode());
                const auto r = std::from_chars(b, b + n, v);
                // r.ptr must reach the end, or a number followed by leftovers would pass; an
                // out-of-range number gives 0.
                return r.ec == std::errc() && r.ptr == b + n && std::isfinite(v) ? v : 0;
            }
            v = t.toDouble(&ok);
            return ok && std::isfinite(v) ? v : 0;
        }
        // The last separator is taken as the decimal mark and the others are dropped: "1.234,56"
        // becomes 1234.56.
        const qsizetype ultimo = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
        QString n;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(',')) {
                if (i == ultimo) n += QLatin1Char('.');
            } else {
                n += t[i];
            }
        }
        v = n.toDouble(&ok);
    }
    return ok && std::isfinite(v) ? v : 0;
}

int ParteNumerica(const QString& texto, int pos, int tamanho, bool vazioEhZero) {
    // `pos` counts from 1, as layout positions do. Only a truly empty part can read as 0; one made
    // of blanks throws.
    const QString parte = texto.mid(pos - 1, tamanho);
    if (parte.isEmpty() && vazioEhZero) return 0;
    bool ok = false;
    const int n = Trim(parte).toInt(&ok, 10);
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(parte));
    return n;
}

QDate MontaData(int ano, int mes, int dia) {
    const QDate d(ano, mes, dia);
    // QDate accepts years before 1, so they are shut out separately.
    if (!d.isValid() || ano < 1) throw EConvertError(QStringLiteral("Argumento inválido para codificação de data"));
    return d;
}

QTime MontaHora(int hora, int minuto, int segundo) {
    // QTime stops at second 59, so a leap second written as 60 throws.
    const QTime t(hora, minuto, segundo);
    if (!t.isValid()) throw EConvertError(QStringLiteral("Argumento inválido para codificação de hora"));
    return t;
}

QDateTime LerDataHoraFlexivel(const QString& texto) {
    QString t = Trim(texto);
    if (t.isEmpty()) return DataHoraZero();
    // Fourteen bare digits would fail further down as a bad date; stopping here gives the
    // date-and-time message.
    if (t.size() == 14 && IsDigitos(t))
        throw EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(texto));
    QString data = t, hora;
    const qsizetype sep = t.indexOf(QRegularExpression(QStringLiteral("[T ]")));
    if (sep >= 0) {
        data = t.left(sep);
        hora = t.mid(sep + 1);
    }
    QDate d;
    if (IsDigitos(data) && data.size() == 8) {
        d = MontaData(ParteNumerica(data, 1, 4), ParteNumerica(data, 5, 2), ParteNumerica(data, 7, 2));
    } else if (IsDigitos(data) && data.size() == 6) {
        // Year and month alone stand for the first day of that month.
        d = MontaData(ParteNumerica(data, 1, 4), ParteNumerica(data, 5, 2), 1);
    } else {
        const QStringList p = data.split(QRegularExpression(QStringLiteral("[-/]")));
        if (p.size() != 3) throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto));
        // The year comes first whatever the separator; "05/03/2024" would ask for day 2024 and
        // throws in MontaData.
        d = MontaData(ParteNumerica(p[0], 1, p[0].size()), ParteNumerica(p[1], 1, p[1].size()),
                      ParteNumerica(p[2], 1, p[2].size()));
    }
    QTime h(0, 0);
    if (!hora.isEmpty()) {
        // The offset or "Z" goes without converting the time; so do fractions of a second.
        qsizetype fim = hora.indexOf(QRegularExpression(QStringLiteral("[Z+\\-]")));
        // "10:15:30.250-03:00" loses the offset first and then the fraction, leaving "10:15:30".
        if (fim >= 0) hora.truncate(fim);
        fim = hora.indexOf(QLatin1Char('.'));
        if (fim >= 0) hora.truncate(fim);
        const QStringList p = hora.split(QLatin1Char(':'));
        if (p.size() < 2 || p.size() > 3) throw EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(texto));
        // Seconds may be absent or empty: "10:15" and "10:15:" both give second 0, while hour and
        // minute must be there.
        h = MontaHora(ParteNumerica(p[0], 1, p[0].size()), ParteNumerica(p[1], 1, p[1].size()),
                      p.size() == 3 ? ParteNumerica(p[2], 1, p[2].size(), true) : 0);
    }
    return QDateTime(d, h);
}

// ---- Files -----------------------------------------------------------------------------------

QString LinhasComCRLF(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.isEmpty()) return t;
    // Dropping one final break before adding one back gives the text exactly one terminator of its
    // own: "a" and "a\n" both end as "a\r\n", and blank lines before it are kept. Empty text has
    // already returned without a break.
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t + QLatin1String("\r\n");
}

QString CarregarLinhas(const QString& caminho, bool comoDocumento) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(caminho, f.errorString()));
    const QByteArray bytes = f.readAll();
    QString texto;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // A document keeps its UTF-8 bytes, one character for each: "ç" arrives as "Ã§". Other
        // texts are decoded to real characters.
        texto = comoDocumento ? Win1252::Decode(bytes.mid(3)) : QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        texto = dec.decode(bytes.mid(2));
        // UTF-16 documents are brought to that same byte-per-character form by way of UTF-8.
        if (comoDocumento) texto = Win1252::Decode(texto.toUtf8());
    } else {
        // Without a byte order mark the bytes are taken as Windows-1252, even if they happen to be
        // UTF-8.
        texto = Win1252::Decode(bytes);
    }
    return LinhasComCRLF(texto);
}

}  // namespace zunfo::ZOReCampos
