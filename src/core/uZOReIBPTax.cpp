/*
 * Turns the bytes of an IBPT table into rows held in memory and answers lookups on them.
 * AbrirTabela reads the file and hands it to Le, which decodes the text, demands the header, then
 * splits and converts each row with the helpers above it. The accessors and Procura read the rows
 * that the last successful load left.
 */
#include "core/uZOReIBPTax.h"

#include "core/Exceptions.h"
#include "core/uWin1252.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

namespace zunfo {
namespace {

// One row into fields: ";" separates, a field may be quoted with doubled inner quotes.
QStringList campos(QStringView linha) {
    QStringList r;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (aspas) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < linha.size() && linha[i + 1] == QLatin1Char('"')) {
                    atual += c;
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                atual += c;
            }
        } else if (c == QLatin1Char('"') && atual.isEmpty()) {
            // A quote opens a quoted field only at the field's start; further on it is ordinary
            // text. The row a;"b;""c""";d gives the fields a, b;"c" and d.
            aspas = true;
        } else if (c == QLatin1Char(';')) {
            r.append(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last field has no separator after it, so "a;" gives two fields, the second empty.
    r.append(atual);
    return r;
}

// Empty text counts as 0 and succeeds. A decimal comma becomes a point, so "13,45" gives 13.45,
// but "1.234,5" becomes "1.234.5" and fails.
bool numero(const QString& texto, double& valor) {
    QString t = texto.trimmed();
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

// dd/mm/yyyy, whatever the locale.
QDate data(const QString& texto) {
    const QStringList p = texto.trimmed().split(QLatin1Char('/'));
    if (p.size() != 3 || p[0].size() > 2 || p[1].size() > 2 || p[2].size() != 4) return {};
    bool a = false, b = false, c = false;
    // An impossible day such as 31/02/2024 gives an invalid QDate, which Le refuses.
    const QDate d(p[2].toInt(&c), p[1].toInt(&b), p[0].toInt(&a));
    return a && b && c ? d : QDate();
}

QString texto(const QByteArray& dados) {
    QByteArray b = dados;
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    // UTF-8 is tried first because it can be disproved: an accented Windows-1252 letter seldom
    // forms a valid sequence. Stateless makes a sequence cut off at the end count as an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString t = utf8.decode(b);
    return utf8.hasError() ? Win1252::Decode(b) : t;
}

[[noreturn]] void invalida(int linha) {
    throw Exception(QStringLiteral("Arquivo de tabela IBPT inválido: linha %1 fora do layout.").arg(linha));
}

}  // namespace

std::vector<TLinhaIBPT> TZOReIBPTax::Le(const QByteArray& dados) {
    const QString t = texto(dados);
    std::vector<TLinhaIBPT> r;
    r.reserve(size_t(dados.size() / 90 + 1));
    int numeroLinha = 0;
    bool cabecalho = false;
    for (QStringView linha : QStringView(t).split(QLatin1Char('\n'))) {
        // Blank lines are counted before being skipped, so the number in the error is the line's
        // position in the file.
        ++numeroLinha;
        if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
        if (linha.trimmed().isEmpty()) continue;
        if (!cabecalho) {
            if (!linha.trimmed().startsWith(QLatin1String("codigo;ex;tipo;descricao"), Qt::CaseInsensitive)) invalida(numeroLinha);
            cabecalho = true;
            continue;
        }
        const QStringList c = campos(linha);
        if (c.size() < 12 || c[0].trimmed().isEmpty()) invalida(numeroLinha);
        TLinhaIBPT l;
        l.ncm = c[0].trimmed();
        l.ex = c[1].trimmed();
        l.tabela = c[2].trimmed();
        l.descricao = c[3].trimmed();
        if (!numero(c[4], l.nacional) || !numero(c[5], l.importado) || !numero(c[6], l.estadual) || !numero(c[7], l.municipal))
            invalida(numeroLinha);
        l.inicio = data(c[8]);
        l.fim = data(c[9]);
        if (!l.inicio.isValid() || !l.fim.isValid()) invalida(numeroLinha);
        l.chave = c[10].trimmed();
        l.versao = c[11].trimmed();
        // Twelve fields are enough for a row; the thirteenth is optional.
        if (c.size() > 12) l.fonte = c[12].trimmed();
        r.push_back(std::move(l));
    }
    if (!cabecalho) throw Exception(QStringLiteral("Arquivo de tabela IBPT não pode ser aberto!"));
    return r;
}

void TZOReIBPTax::AbrirTabela(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Arquivo de tabela IBPT não pode ser aberto!"));
    // Le raises before either member changes, so a failed load leaves the previous rows and file
    // name in place.
    m_linhas = Le(f.readAll());
    m_arquivo = arquivo;
}

QString TZOReIBPTax::Versao() const { return m_linhas.empty() ? QString() : m_linhas.front().versao; }
QString TZOReIBPTax::Chave() const { return m_linhas.empty() ? QString() : m_linhas.front().chave; }
QDate TZOReIBPTax::VigenciaInicio() const { return m_linhas.empty() ? QDate() : m_linhas.front().inicio; }
QDate TZOReIBPTax::VigenciaFim() const { return m_linhas.empty() ? QDate() : m_linhas.front().fim; }

// Exact comparison, first match wins; an empty ex finds only a row without exception. The pointer
// goes into m_linhas and dies with the next AbrirTabela.
const TLinhaIBPT* TZOReIBPTax::Procura(const QString& ncm, const QString& ex) const {
    for (const TLinhaIBPT& l : m_linhas)
        if (l.ncm == ncm && l.ex == ex) return &l;
    return nullptr;
}

}  // namespace zunfo
