#pragma once
// Field rules shared by the text generator and reader and by the tree writer and reader:
// formatting a value by field type, the text filter, the CNPJ/CPF check digits and the
// reading of typed values. Nothing here depends on the locale: numbers use "." unless a
// separator is given, dates are written digit by digit.
#include "fiscal/base/uZOReConversao.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

namespace zunfo::ZOReCampos {

// 30/12/1899, the date a zero date-time value stands for.
QDate DataZero();
QDateTime DataHoraZero();

// Trim as the fiscal layouts mean it: every character up to the blank goes at both ends.
QString Trim(const QString& s);
QString TrimRight(const QString& s);

QString SomenteDigitos(const QString& s);
// Upper case of the ASCII letters only, so positions stay the same; a text without small
// letters comes back shared, without a copy.
QString MaiusculasAscii(const QString& s);
// ASCII letters and digits (the alphanumeric CNPJ).
QString SomenteAlfanumericos(const QString& s);
QString PreencheZerosEsquerda(const QString& s, int tamanho);

// Accented letters lose the accent; any other character outside printable ASCII, except
// backspace, LF and CR, becomes a blank.
QString RemoverAcentos(const QString& s);
// The five XML special characters, the ampersand first.
QString EscaparXml(const QString& s);

struct TFiltroTexto {
    bool retirarAcentos = true;
    bool retirarEspacos = true;
    // The text generator passes texts through the 8-bit code page and escapes them; the tree
    // writer leaves both to libxml2.
    bool escaparComPaginaCodigo = true;
    QString quebraLinha;
};
QString FiltrarTexto(const QString& s, const TFiltroTexto& filtro);

// Fixed decimals, rounded half away from zero on the value's 15 significant digits, no
// thousands separator, at least one integer digit.
QString FormatarDecimal(double valor, int casas, QChar separador = QLatin1Char('.'));

// Publicly documented modulo-11 check digits. The CNPJ may hold letters in its first twelve
// places (values by character code - 48); an empty or misshapen number fails.
bool ValidarCNPJ(const QString& cnpj);
bool ValidarCPF(const QString& cpf);

// A CNPJ or a CPF, by the length of the cleaned number: 0 or more than 11 characters is a
// CNPJ. With `preencheZeros` a CNPJ (required or given) is made 14 long and a CPF 11 long.
struct TCNPJCPF {
    QString numero;
    bool cnpj = true;
    bool digitosInvalidos = false;  // fails its check digits
    bool tamanhoInvalido = false;   // finally neither 0, 11 nor 14 long
};
TCNPJCPF PrepararCNPJCPF(QString numero, bool obrigatorio, bool preencheZeros);

// ---- Writing ---------------------------------------------------------------------------------

// The two field-rule engines format a few types differently.
enum class TMotorCampo { Gerador, XmlWriter };

struct TCampoFormatado {
    QString texto;
    bool vazio = false;
    int minimo = 0;  // working sizes: decimals do not count the separator
    int maximo = 0;
    QStringList alertasImediatos;  // raised while formatting, before the size rules
};

// Formats `valor` by type. Dates and times that cannot be converted raise EConvertError;
// integers and decimals fall back to 0.
TCampoFormatado FormatarCampo(TMotorCampo motor, TZOReTipoCampo tipo, const QVariant& valor, int min, int max,
                              int ocorrencias, QChar decimalChar, bool suprimirDecimais);

// The occurrence and size rule's alert (empty when none), with the value received in brackets
// where it applies. `minimoParaCurto` is the shortest text that can be "too short".
QString AlertaDoCampo(const TCampoFormatado& campo, int ocorrencias, int min, int minimoParaCurto,
                      const QVariant& valor);

// A generic value as a date and time: QDate/QDateTime/QTime, a day count from the zero date,
// or a text in ISO or day/month/year form; nothing gives the zero date.
QDateTime ParaDataHora(const QVariant& valor);

// Fills `pattern` ("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.") for one alert line.
QString FormatarAlerta(QString pattern, const QString* tagNivel, const QString& id, const QString& tag,
                       const QString& mensagem, const QString& descricao);

// ---- Reading ---------------------------------------------------------------------------------

// Number of decimals of a tcDe type, -1 for the others.
int CasasDecimais(TZOReTipoCampo tipo);
// Only the digits count; empty or too long gives 0.
qint64 LerInteiro(const QString& texto, bool de64Bits);
// "." or "," as separator (all but the last separator dropped: '1.234,56' is 1234.56), or with
// `floatIsIntString` an integer with `casas` implied decimals. Anything else gives 0.
double LerDecimal(const QString& texto, int casas, bool floatIsIntString);
// Copy of `tamanho` characters from 1-based `pos`, as an integer; raises EConvertError when
// it is not one, unless it is empty and `vazioEhZero`.
int ParteNumerica(const QString& texto, int pos, int tamanho, bool vazioEhZero = false);
QDate MontaData(int ano, int mes, int dia);
QTime MontaHora(int hora, int minuto, int segundo);
// A date in year-month-day order ("-" or "/"), or YYYYMMDD, or YYYYMM, optionally followed by
// "T" or a blank and h:n[:s]; fractions, "Z" and offsets are dropped without converting.
QDateTime LerDataHoraFlexivel(const QString& texto);

// ---- Files -----------------------------------------------------------------------------------

// The file as lines, each ended by CR LF. A byte-order mark selects the encoding; otherwise
// the bytes go through the 8-bit code page. With `comoDocumento` the result is a document text
// (its UTF-8 bytes one per character) whatever the mark said. Raises Exception on file errors.
QString CarregarLinhas(const QString& caminho, bool comoDocumento);
// Lines of `texto` each ended by CR LF.
QString LinhasComCRLF(const QString& texto);

}  // namespace zunfo::ZOReCampos
