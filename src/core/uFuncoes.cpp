/*
 * Gathers stateless helpers for text, numbers, folders, network addresses, message boxes and the
 * SAT log. The validators and the mask first reduce their input to the characters that count, so
 * punctuation does not matter to them. File routines turn backslashes into slashes and place
 * relative paths under the program folder through Paths. Confirma and Mensagem only fill a
 * DialogRequest and leave the showing to ExecDialog.
 */
#include "core/uFuncoes.h"

#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/Helper.System.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uDialogFace.h"
#include "core/uFuncoesDB.h"
#include "core/uPaths.h"
#include "core/uWin1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

#include <algorithm>

namespace zunfo {
namespace {

// Message box kinds in the order of the original's TMsgDlgType.
constexpr int mtConfirmation = 3;
constexpr int mtCustom = 4;

// Modulus 11 over `d` with the weights given; a remainder below 2 gives 0.
int digitoVerificador(const QString& d, std::initializer_list<int> pesos) {
    int soma = 0;
    int i = 0;
    // The number of weights decides how many characters are read, so the text must be at least
    // that long. A letter counts by its code less 48: "A" is 17.
    for (int peso : pesos) soma += (d.at(i++).unicode() - '0') * peso;
    const int resto = soma % 11;
    // A sum of 162 leaves 8 and gives digit 3. A remainder of 1 or 0 would give 10 or 11, which do
    // not fit one digit, so both become 0.
    return resto < 2 ? 0 : 11 - resto;
}

bool confere(const QString& d, int posicao, int digito) { return d.at(posicao).unicode() - '0' == digito; }

}  // namespace

QString NomeComputador() { return Helper::System::THelperSystem::doNomeComputador(); }

QString IPDoComputador(const QString& host) {
    QString nome = host.trimmed();
    // Looking up "localhost" itself would give the loopback address, which is of no use to other
    // stations.
    if (nome.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) nome = QHostInfo::localHostName();
    if (nome.isEmpty()) return {};
    // The lookup blocks the calling thread until it is answered or fails.
    const QHostInfo info = QHostInfo::fromName(nome);
    for (const QHostAddress& a : info.addresses()) {
        bool ok = false;
        const quint32 ip = a.toIPv4Address(&ok);
        if (!ok) continue;
        return QStringLiteral("%1.%2.%3.%4").arg(ip >> 24).arg((ip >> 16) & 0xFF).arg((ip >> 8) & 0xFF).arg(ip & 0xFF);
    }
    return {};
}

QStringList EnderecosIPv4() {
    QStringList r;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!i.flags().testFlag(QNetworkInterface::IsUp) || i.flags().testFlag(QNetworkInterface::IsLoopBack)) continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) r << e.ip().toString();
    }
    return r;
}

bool ValidaCPF(const QString& cpf) {
    const QString d = SoNumeros(cpf);
    // The length must be checked first, because the digits below are read by fixed position.
    if (d.size() != 11) return false;
    // The second check digit is computed over the nine digits and the first check digit, hence its
    // ten weights.
    return confere(d, 9, digitoVerificador(d, {10, 9, 8, 7, 6, 5, 4, 3, 2})) &&
           confere(d, 10, digitoVerificador(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ValidaCNPJ(const QString& cnpj) {
    // The twelve first characters may also be capital letters (the Receita Federal's
    // alphanumeric CNPJ), each worth its code less 48 as a digit is; the check digits are digits.
    QString d;
    for (QChar c : cnpj.toUpper())
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) d += c;
    if (d.size() != 14 || !d.at(12).isDigit() || !d.at(13).isDigit()) return false;
    // From the right the weights run from 2 to 9 and then start again at 2; the second list has
    // one more for the first check digit.
    return confere(d, 12, digitoVerificador(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) &&
           confere(d, 13, digitoVerificador(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

QString SoNumeros(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    // Only the ASCII digits pass; QChar::isDigit would also let through digits of other scripts,
    // which the check digit arithmetic cannot use.
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r.append(c);
    return r;
}

bool IsVazio(const QString& texto) { return texto.trimmed().isEmpty(); }

bool IsInteiro(const QString& texto) {
    int i = 0;
    const int n = texto.size();
    while (i < n && texto.at(i).isSpace()) ++i;
    bool negativo = false;
    if (i < n && (texto.at(i) == QLatin1Char('+') || texto.at(i) == QLatin1Char('-')))
        negativo = texto.at(i++) == QLatin1Char('-');
    int base = 10;
    if (i < n && texto.at(i) == QLatin1Char('$')) {
        base = 16;
        i += 1;
    } else if (i + 1 < n && texto.at(i) == QLatin1Char('0') && texto.at(i + 1).toLower() == QLatin1Char('x')) {
        base = 16;
        i += 2;
    }
    // Blanks, a sign or a prefix with nothing after it, such as "-" or "$", are not a number.
    if (i >= n) return false;
    // Hexadecimal text is taken as the 32 bits it spells; decimal text must fit.
    const qint64 limite = base == 16 ? qint64(0xFFFFFFFF) : qint64(2147483647) + (negativo ? 1 : 0);
    qint64 valor = 0;
    for (; i < n; ++i) {
        const char16_t c = texto.at(i).unicode();
        int d = -1;
        if (c >= u'0' && c <= u'9') d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f') d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F') d = c - u'A' + 10;
        // A blank after the digits also ends here, so "12 " is refused although " 12" is accepted.
        if (d < 0) return false;
        valor = valor * base + d;
        // Testing after each digit keeps the 64-bit value from overflowing on long text.
        // "2147483648" fails here, while "-2147483648" passes because the limit is one higher for
        // negatives.
        if (valor > limite) return false;
    }
    return true;
}

// Accepts a different set of texts than IsInteiro: blanks on both sides are fine, but "$1F" passes
// there and raises here, since only decimal is read.
int StrToInt(const QString& texto) {
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return valor;
}

QString IntToStrDef(int valor, const QString& padrao) { return valor == 0 ? padrao : QString::number(valor); }

QString Alinha(const QString& texto, const QString& alinhamento, int largura, const QString& preenchimento) {
    const int falta = largura - texto.size();
    if (falta <= 0) return texto;
    const QChar c = preenchimento.isEmpty() ? QLatin1Char(' ') : preenchimento.at(0);
    if (alinhamento == QLatin1String("E")) return texto + QString(falta, c);
    if (alinhamento == QLatin1String("D")) return QString(falta, c) + texto;
    // With 5 characters missing, 2 go before the text and 3 after it.
    if (alinhamento == QLatin1String("C")) return QString(falta / 2, c) + texto + QString(falta - falta / 2, c);
    return texto;
}

QStringList ArrayString(std::initializer_list<QString> valores) { return QStringList(valores); }
QList<int> ArrayInteiro(std::initializer_list<int> valores) { return QList<int>(valores); }

void CopiaArrayInteiro(const QList<int>& origem, QList<int>& destino) { destino = origem; }
void CopiaArrayString(const QStringList& origem, QStringList& destino) { destino = origem; }
bool IsValorNoArray(int valor, const QList<int>& array) { return array.contains(valor); }
bool IsValorNaLista(int valor, std::initializer_list<int> lista) {
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

QString ArrayParaTexto(const QList<int>& array, const QString& separador) {
    QStringList partes;
    partes.reserve(array.size());
    for (int v : array) partes.append(QString::number(v));
    return partes.join(separador).trimmed();
}

QString ListaParaTexto(const QStringList& lista, bool quebraLinha, const QString& separador) {
    // CR and LF count as blanks for the trimming, so empty lines at the start or the end of the
    // list disappear too.
    return lista.join(quebraLinha ? QStringLiteral("\r\n") : separador).trimmed();
}

QStringList ListaArquivos(const QString& mascara) {
    QString caminho = mascara;
    caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "logs\*.txt" splits into the folder "logs" and the filter "*.txt"; without a separator the
    // whole text is the filter and the program folder is searched.
    const int barra = caminho.lastIndexOf(QLatin1Char('/'));
    QString pasta = barra >= 0 ? caminho.left(barra) : QString();
    QString filtro = barra >= 0 ? caminho.mid(barra + 1) : caminho;
    if (barra == 0) pasta = QStringLiteral("/");
    if (QDir::isRelativePath(pasta)) pasta = pasta.isEmpty() ? Paths::ProgramFolder() : Paths::InProgramFolder(pasta);
    // "*.*" also matches names without a dot, as it did on the original's file system.
    if (filtro.isEmpty() || filtro == QLatin1String("*.*")) filtro = QStringLiteral("*");
    QDir dir(pasta);
    // A folder that does not exist gives an empty list, not an error.
    return dir.entryList({filtro}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString IncluiBarra(const QString& caminho) {
    if (caminho.endsWith(QLatin1Char('/')) || caminho.endsWith(QLatin1Char('\\'))) return caminho;
    return caminho + QLatin1Char('/');
}

void ForcaDiretorio(const QString& caminho) {
    QString local = caminho;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!local.isEmpty() && QDir::isRelativePath(local)) local = Paths::InProgramFolder(local);
    if (!local.isEmpty()) QDir().mkpath(local);
    // The result of mkpath is not used; what counts is that a folder is there afterwards. An empty
    // path, or a regular file with that name, therefore raises, and the message shows the path as
    // the caller gave it.
    if (local.isEmpty() || !QFileInfo(local).isDir())
        throw Exception(QStringLiteral("Diretório \"%1\" não encontrado.").arg(caminho));
}

QString TextoCodigos(const QString& texto) {
    QString r;
    for (QChar ch : texto) {
        const char16_t c = ch.unicode();
        // The ranges leave out the double quote, the apostrophe and the backquote. An "A" followed
        // by a carriage return becomes "A #13 ".
        const bool imprimivel = c == u' ' || c == u'!' || (c >= u'#' && c <= u'&') || (c >= u'(' && c <= u'_') ||
                                (c >= u'a' && c <= u'~');
        if (imprimivel)
            r += ch;
        else
            r += QLatin1Char('#') + QString::number(c);
        r += QLatin1Char(' ');
    }
    return r;
}

QString AplicaMascara(const QString& valor, const QString& mascara) {
    const QString d = SoNumeros(valor);
    const QString m = mascara.section(QLatin1Char(';'), 0, 0);
    if (m.isEmpty()) return d;
    QString r;
    int j = 0;
    for (QChar c : m) {
        // With the mask "99/99/9999", "12345" gives "12/34/5" and "1234" gives "12/34/", since the
        // slash is copied before the next "9" finds no digit. Digits beyond the last "9" are
        // dropped.
        if (c != QLatin1Char('9')) {
            r += c;
        } else if (j < d.size()) {
            r += d.at(j++);
        } else {
            break;
        }
    }
    return r;
}

void AplicaMascaraCampo(TDataSet& dataSet, const QString& campo, const QString& mascara) {
    if (!IsEmEdicaoOuInsercao(&dataSet)) return;
    TField& f = dataSet.FieldByName(campo);
    // The old punctuation is stripped first, so masking a value twice gives the same text, as long
    // as the mask copies no digits of its own.
    f.SetValue(AplicaMascara(f.AsString(), mascara));
}

bool Confirma(const QString& mensagem, const QString& titulo, int botaoPadrao) {
    DialogRequest r;
    r.kind = DialogRequest::Kind::MessageBox;
    r.tipo = mtConfirmation;
    r.title = titulo;
    r.text = mensagem;
    r.buttons = QStringList{QStringLiteral("Sim"), QStringLiteral("Não")};
    // Button numbers start at 1 in the order of the list: 1 is "Sim", 2 is "Não". Cancelling
    // counts as "Não".
    r.defaultIndex = botaoPadrao == 1 ? 2 : 1;
    r.cancelIndex = 2;
    return ExecDialog(r) == 1;
}

void Mensagem(const QString& texto) {
    DialogRequest r;
    r.kind = DialogRequest::Kind::MessageBox;
    r.tipo = mtCustom;
    r.title = QCoreApplication::applicationName();
    r.text = texto;
    r.buttons = QStringList{QStringLiteral("OK")};
    r.defaultIndex = 1;
    r.cancelIndex = 1;
    ExecDialog(r);
}

// quit() only asks the event loop to end, so the code after this call still runs.
void FinalizaAplicacao() { QCoreApplication::quit(); }

void doGravaLogServerSAT(const QString& pasta, const QString& operacao, const QString& texto) {
    // One reading of the clock serves both the file name and the line, so a line written around
    // midnight always lies in the file of its own date.
    const QDateTime agora = Clock::Now();
    // The folder is joined as it stands, so it must already end with a separator, as IncluiBarra
    // leaves it; "sat" would give "satServerSAT_...".
    QString nome = pasta + QStringLiteral("ServerSAT_") + agora.toString(QStringLiteral("ddMMyyyy")) +
                   QStringLiteral(".log");
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(nome)) nome = Paths::InProgramFolder(nome);
    QDir().mkpath(QFileInfo(nome).absolutePath());
    QFile f(nome);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw Exception(QStringLiteral("Não foi possível gravar o log \"%1\": %2").arg(nome, f.errorString()));
    // leftJustified does not cut, so an operation longer than 30 characters stays whole and pushes
    // the text to the right.
    const QString linha = agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("  ") +
                          operacao.leftJustified(30, QLatin1Char(' ')) + Helper::Log::THelperLog::doQuebrasCRLF(texto) +
                          QStringLiteral("\r\n");
    f.write(Win1252::Encode(linha));
}

}  // namespace zunfo
