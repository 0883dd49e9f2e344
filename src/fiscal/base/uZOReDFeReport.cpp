/*
 * Formats numbers for printed documents and keeps the folder and name of the PDF. The quantity,
 * unit price and rate formatters choose either a configured mask or one built from a number of
 * places, and FormatarComMascara does the rounding and layout. SetNomeDocumento and SetPathPDF
 * share the stored folder and name, and either of them may change both.
 */
#include "fiscal/base/uZOReDFeReport.h"

#include "core/uPaths.h"

#include <QFileInfo>

#include <cmath>

namespace zunfo {

namespace {

QString ComBarras(QString p) { return p.replace(QLatin1Char('\\'), QLatin1Char('/')); }

QString ComSeparadorFinal(const QString& p) {
    if (p.isEmpty() || p.endsWith(QLatin1Char('/'))) return p;
    return p + QLatin1Char('/');
}

// Folder part (with its "/") and file part of a path.
void Separar(const QString& caminho, QString& pasta, QString& arquivo) {
    const int i = caminho.lastIndexOf(QLatin1Char('/'));
    pasta = i < 0 ? QString() : caminho.left(i + 1);
    arquivo = caminho.mid(i + 1);
}

// Expects digits only, without a sign. A dot goes before a digit when the count of digits left is
// a multiple of three: "1234567" becomes "1.234.567".
QString Agrupar(const QString& inteiros) {
    QString r;
    const int n = inteiros.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) r += QLatin1Char('.');
        r += inteiros.at(i);
    }
    return r;
}

}  // namespace

// In the mask a comma asks for grouping and a dot marks the decimals; the output uses them the
// other way round, so 1234.5 with ",0.00" gives "1.234,50". Text around the number part is kept as
// prefix and suffix.
QString FormatarComMascara(double valor, const QString& mascaraDada) {
    const QString mascara = mascaraDada.isEmpty() ? QStringLiteral(",0.00") : mascaraDada;
    int inicio = 0;
    while (inicio < mascara.size() && !QStringLiteral("#0,.").contains(mascara.at(inicio))) ++inicio;
    int fim = inicio;
    while (fim < mascara.size() && QStringLiteral("#0,.").contains(mascara.at(fim))) ++fim;
    const QString prefixo = mascara.left(inicio);
    const QString numero = mascara.mid(inicio, fim - inicio);
    const QString sufixo = mascara.mid(fim);
    const int ponto = numero.indexOf(QLatin1Char('.'));
    const bool milhar = numero.left(ponto < 0 ? numero.size() : ponto).contains(QLatin1Char(','));
    // A "0" is a fixed place and a "#" is dropped when it ends in zero: 1.5 with "0.0##" gives
    // "1,5".
    int casas = 0;
    int casasOpcionais = 0;
    if (ponto >= 0)
        for (QChar c : numero.mid(ponto + 1)) {
            if (c == QLatin1Char('0')) ++casas;
            else if (c == QLatin1Char('#')) ++casasOpcionais;
        }
    const int total = casas + casasOpcionais;
    const double escala = std::pow(10.0, total);
    // A small nudge keeps 2.675 (stored as 2.67499...) on the side it is written.
    double absoluto = std::floor(std::fabs(valor) * escala + 0.5 + 1e-7);
    // The scaled value is padded until at least one whole digit remains: 0.05 with two places is
    // 5, then "005", split into "0" and "05".
    QString digitos = QString::number(absoluto, 'f', 0);
    while (digitos.size() <= total) digitos.prepend(QLatin1Char('0'));
    QString inteiros = digitos.left(digitos.size() - total);
    QString decimais = digitos.right(total);
    while (decimais.size() > casas && decimais.endsWith(QLatin1Char('0'))) decimais.chop(1);
    if (milhar) inteiros = Agrupar(inteiros);
    // The sign is decided after rounding, so -0.001 with two places prints "0,00" without a minus.
    const bool negativo = valor < 0 && absoluto > 0;
    QString r = inteiros;
    if (!decimais.isEmpty()) r += QLatin1Char(',') + decimais;
    return (negativo ? QStringLiteral("-") : QString()) + prefixo + r + sufixo;
}

// 3 gives ",0.000"; below 1 the mask has neither decimals nor grouping.
QString MascaraDecimais(int n) {
    if (n < 1) return QStringLiteral("0");
    return QStringLiteral(",0.") + QString(n, QLatin1Char('0'));
}

QString FormatarValor(double valor) { return FormatarComMascara(valor, QStringLiteral(",0.00")); }

// Values out of range are clamped silently: 12 places for the unit price become 10.
void TCasasDecimais::SetqCom(int v) { FqCom = qBound(0, v, 4); }
void TCasasDecimais::SetvUnCom(int v) { FvUnCom = qBound(0, v, 10); }
void TCasasDecimais::SetAliquota(int v) { FAliquota = qBound(0, v, 4); }

TZOReDFeReport::TZOReDFeReport()
    : FSistema(QStringLiteral("Componentes fiscais ZOReNFe - www.zunfo.com.br")) {
}

TZOReDFeReport::~TZOReDFeReport() = default;

// Blank input is ignored. "C:\x\nota" stores folder "C:/x/" and name "nota.pdf"; a name with a
// suffix keeps it.
void TZOReDFeReport::SetNomeDocumento(const QString& v) {
    const QString valor = ComBarras(v.trimmed());
    if (valor.isEmpty()) return;
    QString pasta, arquivo;
    Separar(valor, pasta, arquivo);
    if (!pasta.isEmpty()) FPathPDF = ComSeparadorFinal(pasta);
    if (QFileInfo(arquivo).suffix().isEmpty()) arquivo += QStringLiteral(".pdf");
    FNomeDocumento = arquivo;
}

void TZOReDFeReport::SetPathPDF(const QString& v) {
    QString valor = ComBarras(v.trimmed());
    if (valor == FPathPDF) return;
    if (!valor.endsWith(QLatin1Char('/'))) {
        QString pasta, arquivo;
        Separar(valor, pasta, arquivo);
        // A last segment with a suffix is taken as the document name, so a folder with a dot in
        // its name must be passed with a final slash.
        if (!QFileInfo(arquivo).suffix().isEmpty()) {
            SetNomeDocumento(arquivo);
            valor = pasta;
        }
    }
    FPathPDF = ComSeparadorFinal(valor);
}

// The default folder and the result of MontarPathPDF are worked out at each call and not stored.
QString TZOReDFeReport::PathPDF() {
    QString p = FPathPDF.trimmed();
    if (p.isEmpty()) p = Paths::ProgramFolder() + QStringLiteral("/pdf/");
    if (FUsaSeparadorPathPDF) p = ComSeparadorFinal(ComBarras(MontarPathPDF(p)));
    return p;
}

QString TZOReDFeReport::MontarPathPDF(const QString& APath) { return APath; }

QString TZOReDFeReport::FormatarQuantidade(double dValor, bool dForcarDecimais) {
    const double fracao = dValor - std::trunc(dValor);
    // A whole quantity skips the mask unless decimals are forced: 3 prints "3", while 2.5 with two
    // places prints "2,50".
    if (fracao <= 0 && !dForcarDecimais) return QString::number(dValor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    if (FCasasDecimais.Formato() == tdetMascara) return FormatarComMascara(dValor, FCasasDecimais.MaskqCom());
    return FormatarComMascara(dValor, MascaraDecimais(FCasasDecimais.qCom()));
}

QString TZOReDFeReport::FormatarValorUnitario(double dValor) {
    if (FCasasDecimais.Formato() == tdetMascara) return FormatarComMascara(dValor, FCasasDecimais.MaskvUnCom());
    return FormatarComMascara(dValor, MascaraDecimais(FCasasDecimais.vUnCom()));
}

QString TZOReDFeReport::FormatarAliquota(double dValor) {
    if (FCasasDecimais.Formato() == tdetMascara) return FormatarComMascara(dValor, FCasasDecimais.MaskAliquota());
    return FormatarComMascara(dValor, MascaraDecimais(FCasasDecimais.Aliquota()));
}

QString TZOReDFeReport::AplicarTagPalavra(const QString& ATexto, const QString& APalavra, const QString& ATag) {
    if (APalavra.isEmpty()) return ATexto;
    // The closing tag is derived from the opening one, "<b>" giving "</b>". The match respects
    // case and also applies inside longer words.
    QString fecha = ATag;
    fecha.replace(QLatin1Char('<'), QStringLiteral("</"));
    QString r = ATexto;
    return r.replace(APalavra, ATag + APalavra + fecha);
}

}  // namespace zunfo
