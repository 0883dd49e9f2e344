/*
 * Turns rows of QVariant values into typed, styled cells, hands them to one of two format back
 * ends and puts the finished file under its final name. NovaAba sets up the column state, Linha
 * converts each row, finds a style index and widens the fitted columns, and Salvar closes the last
 * sheet, has the destination write the temporary file and renames it. The style list is shared by
 * reference with the destination, so a style is appended before the cell that carries its index.
 * ExportarModelo drives the same calls from a Qt model.
 */
#include "platform/uPlanilha.h"

#include "platform/uPlanilhaDestino.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include <cmath>

namespace zunfo::Planilha {

using namespace detalhe;

namespace {

// These bounds apply to fitted columns; a width given in TColuna is passed on as it is.
constexpr double kLarguraMaxima = 60;
constexpr double kLarguraMinima = 6;

// Codes use Excel's own notation, not pt-BR: Numero with 2 decimals gives "#,##0.00", with 0 or
// fewer "#,##0". An empty result means General.
QString FormatoNumero(TTipoCelula tipo, int decimais) {
    const QString casas = decimais > 0 ? QStringLiteral(".") + QString(decimais, QLatin1Char('0')) : QString();
    switch (tipo) {
    case TTipoCelula::Inteiro: return QStringLiteral("0");
    case TTipoCelula::Numero: return QStringLiteral("#,##0") + casas;
    case TTipoCelula::Moeda: return QStringLiteral("\"R$ \"#,##0") + casas;
    case TTipoCelula::Data: return QStringLiteral("dd/mm/yyyy");
    case TTipoCelula::DataHora: return QStringLiteral("dd/mm/yyyy hh:mm");
    case TTipoCelula::Hora: return QStringLiteral("hh:mm:ss");
    default: return {};
    }
}

// Resolves Auto. Types without a case of their own, strings among them, are written as text.
TTipoCelula TipoDoValor(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return TTipoCelula::Inteiro;
    case QMetaType::Double:
    case QMetaType::Float: return TTipoCelula::Numero;
    case QMetaType::QDate: return TTipoCelula::Data;
    case QMetaType::QDateTime: return TTipoCelula::DataHora;
    case QMetaType::QTime: return TTipoCelula::Hora;
    case QMetaType::Bool: return TTipoCelula::Logico;
    default: return TTipoCelula::Texto;
    }
}

// Days since 30/12/1899, the fraction being the time of day (Excel's 1900 date system).
double SerialExcel(const QDate& d, const QTime& t) {
    // With this base day serials agree with Excel from 01/03/1900 (61) onwards, because Excel also
    // counts a 29/02/1900 that the calendar does not have.
    const double dias = double(QDate(1899, 12, 30).daysTo(d));
    // An invalid time adds nothing, which is how a Data cell asks for the whole day; noon adds
    // 0.5.
    return dias + (t.isValid() ? t.msecsSinceStartOfDay() / 86400000.0 : 0.0);
}

// A typed cell of the value as the column asks; a value that is not of the column's kind is
// written as its text rather than lost.
TCelula Converter(const QVariant& v, TTipoCelula tipo) {
    TCelula c;
    const auto comoTexto = [&] {
        c.tipo = TCelula::Tipo::Texto;
        c.texto = v.toString();
        return c;
    };
    switch (tipo) {
    case TTipoCelula::Inteiro:
    case TTipoCelula::Numero:
    case TTipoCelula::Moeda: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // A string converts when it reads as a number with a decimal point: "1.5" becomes a
        // number, "1,5" stays text. NaN and infinity have no numeric cell form, so they go out as
        // text too.
        if (!ok || !std::isfinite(d)) return comoTexto();
        c.tipo = TCelula::Tipo::Numero;
        c.numero = d;
        return c;
    }
    case TTipoCelula::Data:
    case TTipoCelula::DataHora: {
        QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
        if (!dt.isValid()) return comoTexto();
        c.tipo = TCelula::Tipo::Numero;
        // For Data the time of day is dropped here; otherwise 14:30 would stay as a hidden
        // fraction and upset comparisons and filters by day.
        c.numero = SerialExcel(dt.date(), tipo == TTipoCelula::Data ? QTime() : dt.time());
        return c;
    }
    case TTipoCelula::Hora: {
        const QTime t = v.toTime();
        if (!t.isValid()) return comoTexto();
        c.tipo = TCelula::Tipo::Numero;
        // A time is stored as a fraction of a day: 06:00:00 is 0.25.
        c.numero = t.msecsSinceStartOfDay() / 86400000.0;
        return c;
    }
    case TTipoCelula::Logico:
        c.tipo = TCelula::Tipo::Logico;
        // This case has no text fallback: toBool gives false for an empty string, "0" and "false",
        // and true for other strings.
        c.logico = v.toBool();
        return c;
    default: return comoTexto();
    }
}

// Characters the cell shows, for fitting the column.
double LarguraDe(const TCelula& c, TTipoCelula tipo, int decimais) {
    switch (c.tipo) {
    case TCelula::Tipo::Logico: return 5;
    case TCelula::Tipo::Texto: {
        double maior = 0;
        // A cell with line breaks needs the width of its longest line, not of the whole text:
        // "ab\nabcd" counts 4.
        for (const QString& l : c.texto.split(QLatin1Char('\n'))) maior = qMax(maior, double(l.size()));
        return maior;
    }
    case TCelula::Tipo::Numero: break;
    }
    switch (tipo) {
    // The lengths of the patterns in FormatoNumero; they must change together.
    case TTipoCelula::Data: return 10;
    case TTipoCelula::DataHora: return 16;
    case TTipoCelula::Hora: return 8;
    default: break;
    }
    const double inteiro = std::floor(std::fabs(c.numero));
    // Values below 1 still show one digit, and log10 of 0 would be minus infinity.
    const int digitos = inteiro < 1 ? 1 : int(std::floor(std::log10(inteiro))) + 1;
    const int separadores = tipo == TTipoCelula::Inteiro ? 0 : (digitos - 1) / 3;
    // As Moeda with 2 decimals, -1234.5 takes 4 digits, 1 separator, 1 sign, 3 for the decimals
    // with their mark and 3 for "R$ ": 12 characters.
    return digitos + separadores + (c.numero < 0 ? 1 : 0) + (tipo == TTipoCelula::Inteiro ? 0 : decimais + 1) +
           (tipo == TTipoCelula::Moeda ? 3 : 0);
}

// Makes a name Excel accepts and records it in `usados`. The order matters: the empty check
// follows the removals, and the cut to 31 comes before the search for a free name.
QString NomeDeAba(const QString& nome, QSet<QString>& usados) {
    QString n = nome;
    n.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")));
    n = n.trimmed();
    if (n.startsWith(QLatin1Char('\''))) n.remove(0, 1);
    if (n.isEmpty()) n = QStringLiteral("Planilha");
    n = n.left(31);
    QString unico = n;
    // Excel treats names that differ in letter case as the same, so the set holds lower-case
    // forms. A second "vendas" after "Vendas" becomes "vendas (2)"; a full 31-character name gives
    // up its last 4 characters to the suffix.
    for (int i = 2; usados.contains(unico.toLower()); ++i) {
        const QString sufixo = QStringLiteral(" (%1)").arg(i);
        unico = n.left(31 - int(sufixo.size())) + sufixo;
    }
    usados.insert(unico.toLower());
    return unico;
}

}  // namespace

TFormato FormatoDoArquivo(const QString& caminho) {
    const QString ext = QFileInfo(caminho).suffix().toLower();
    if (ext == QLatin1String("xlsx")) return TFormato::Xlsx;
    if (ext == QLatin1String("xls")) return TFormato::Xls;
    throw EPlanilha(QStringLiteral("Formato de planilha não reconhecido em %1 (use .xlsx ou .xls)").arg(caminho));
}

struct TEscritor::Impl {
    QString caminho, temporario;
    TFormato formato;
    // Must stay declared before `destino`: the .xls destination keeps a reference to this list,
    // and members are destroyed in reverse order.
    QList<TEstiloCelula> estilos;
    std::unique_ptr<IDestino> destino;
    QList<TColuna> colunas;
    // The given width for a fixed column, otherwise the longest content seen so far in the current
    // sheet.
    QList<double> larguras;
    QList<bool> larguraFixa;
    QSet<QString> nomesAbas;
    bool temAba = false;
    bool salvo = false;
    // Index of the next row to write, which is also the count Linhas() returns.
    int linha = 0;

    // Returns the position of an equal style, adding it if new. Entries are never removed or
    // reordered, since cells already written refer to them by index.
    int Estilo(const TEstiloCelula& s) {
        const qsizetype i = estilos.indexOf(s);
        if (i >= 0) return int(i);
        estilos.append(s);
        return int(estilos.size() - 1);
    }

    void FecharAba() {
        if (!temAba) return;
        QList<double> l;
        // Fitted columns get 2 characters of margin before the bounds apply: 10 becomes 12, 3
        // becomes 6, 80 becomes 60.
        for (qsizetype i = 0; i < larguras.size(); ++i)
            l.append(larguraFixa.value(i) ? larguras[i] : qBound(kLarguraMinima, larguras[i] + 2, kLarguraMaxima));
        destino->Larguras(l);
    }

    // Only grows the lists, so a row longer than the declared columns adds fitted columns and a
    // shorter one changes nothing.
    void Garantir(qsizetype colunasNecessarias) {
        while (larguras.size() < colunasNecessarias) {
            larguras.append(0);
            larguraFixa.append(false);
        }
    }
};

TEscritor::TEscritor(const QString& caminho) : TEscritor(caminho, FormatoDoArquivo(caminho)) {}

TEscritor::TEscritor(const QString& caminho, TFormato formato) : d(std::make_unique<Impl>()) {
    d->caminho = caminho;
    d->formato = formato;
    const QFileInfo fi(caminho);
    if (!fi.absoluteDir().exists())
        throw EPlanilha(QStringLiteral("A pasta de destino da planilha não existe: %1").arg(fi.absolutePath()));
    // Staying in the same folder keeps the final rename within one file system: "vendas.xlsx" is
    // built as ".vendas.xlsx.parcial".
    d->temporario = fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".parcial");
    QFile::remove(d->temporario);
    d->destino = formato == TFormato::Xlsx ? NovoDestinoXlsx(d->temporario, d->estilos)
                                           : NovoDestinoXls(d->temporario, d->estilos);
}

TEscritor::~TEscritor() {
    // The destination goes first, as Windows refuses to remove a file that is still open.
    d->destino.reset();
    if (!d->salvo) QFile::remove(d->temporario);
}

int TEscritor::Linhas() const { return d->linha; }

void TEscritor::NovaAba(const QString& nome, const QList<TColuna>& colunas) {
    if (d->salvo) throw EPlanilha(QStringLiteral("A planilha %1 já foi gravada").arg(d->caminho));
    // The previous sheet's widths must be sent before the destination moves to the new sheet,
    // because Larguras applies to the current one.
    d->FecharAba();
    d->destino->NovaAba(NomeDeAba(nome, d->nomesAbas));
    d->temAba = true;
    d->colunas = colunas;
    d->linha = 0;
    d->larguras.clear();
    d->larguraFixa.clear();
    d->Garantir(colunas.size());
    bool titulos = false;
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        if (colunas[i].Largura > 0) {
            d->larguras[i] = colunas[i].Largura;
            d->larguraFixa[i] = true;
        }
        titulos = titulos || !colunas[i].Titulo.isEmpty();
    }
    // Without titles `linha` stays 0 and the first data row takes the top of the sheet.
    if (!titulos) return;
    TEstiloCelula cabecalho;
    cabecalho.Negrito = true;
    cabecalho.Fundo = true;
    cabecalho.LinhaAbaixo = true;
    const int estilo = d->Estilo(cabecalho);
    // Columns with an empty title get a header cell as well, so the fill and the rule run unbroken
    // across the sheet.
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        TCelula c;
        c.texto = colunas[i].Titulo;
        d->destino->Celula(0, int(i), c, estilo);
        if (!d->larguraFixa[i]) d->larguras[i] = qMax(d->larguras[i], double(c.texto.size()));
    }
    d->linha = 1;
}

void TEscritor::Linha(const QVariantList& valores, TEstiloLinha estiloLinha) {
    if (!d->temAba) NovaAba(QStringLiteral("Planilha1"), {});
    const int maxLinhas = d->formato == TFormato::Xls ? kMaxLinhasXls : kMaxLinhasXlsx;
    // `linha` counts from 0, so the first refused row is the one whose index equals the limit.
    if (d->linha >= maxLinhas)
        throw EPlanilha(QStringLiteral("A planilha aceita no máximo %1 linhas").arg(maxLinhas) +
                        (d->formato == TFormato::Xls ? QStringLiteral("; use .xlsx") : QString()));
    d->Garantir(valores.size());
    for (qsizetype i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores[i];
        if (!v.isValid() || v.isNull()) continue;
        // Past the declared columns value() returns a default TColuna: Auto with 2 decimals.
        const TColuna coluna = d->colunas.value(i);
        const TTipoCelula tipo = coluna.Tipo == TTipoCelula::Auto ? TipoDoValor(v) : coluna.Tipo;
        const TCelula c = Converter(v, tipo);
        TEstiloCelula s;
        // Tests the converted cell, not the column: a value that fell back to text in a Moeda
        // column gets no number format.
        if (c.tipo == TCelula::Tipo::Numero) {
            // A number of an Auto column gets the decimals its column asks for.
            s.FormatoNumero = FormatoNumero(tipo, coluna.Decimais);
        }
        s.Negrito = estiloLinha != TEstiloLinha::Dados;
        s.Fundo = estiloLinha == TEstiloLinha::Grupo;
        s.LinhaAcima = estiloLinha == TEstiloLinha::Total;
        d->destino->Celula(d->linha, int(i), c, d->Estilo(s));
        if (!d->larguraFixa[i]) d->larguras[i] = qMax(d->larguras[i], LarguraDe(c, tipo, coluna.Decimais));
    }
    ++d->linha;
}

void TEscritor::Salvar() {
    if (d->salvo) return;
    if (!d->temAba) NovaAba(QStringLiteral("Planilha1"), {});
    d->FecharAba();
    // If this raises, the file already at `caminho` is untouched and the destructor clears the
    // temporary one.
    d->destino->Gravar();
    d->destino.reset();
    // QFile::rename does not overwrite, so the old file has to go first.
    QFile::remove(d->caminho);
    if (!QFile::rename(d->temporario, d->caminho)) {
        QFile::remove(d->temporario);
        throw EPlanilha(QStringLiteral("Não foi possível gravar a planilha %1").arg(d->caminho));
    }
    d->salvo = true;
}

void ExportarModelo(const QAbstractItemModel& modelo, const QString& caminho, const QList<TColuna>& colunas,
                    const QString& aba) {
    QList<TColuna> c = colunas;
    if (c.isEmpty())
        for (int i = 0; i < modelo.columnCount(); ++i) c.append(TColuna{});
    QList<int> origem;
    for (qsizetype i = 0; i < c.size(); ++i) {
        const int col = c[i].ColunaModelo >= 0 ? c[i].ColunaModelo : int(i);
        // Checked before the writer exists, so a bad column leaves nothing on disk.
        if (col >= modelo.columnCount())
            throw EPlanilha(QStringLiteral("Coluna %1 inexistente na grade exportada").arg(col + 1));
        origem.append(col);
        if (c[i].Titulo.isEmpty()) c[i].Titulo = modelo.headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    TEscritor escritor(caminho);
    escritor.NovaAba(aba, c);
    // rowCount() without a parent counts top-level rows, so the children of a tree model are not
    // exported.
    for (int r = 0; r < modelo.rowCount(); ++r) {
        QVariantList valores;
        valores.reserve(origem.size());
        for (int col : origem) {
            const QModelIndex i = modelo.index(r, col);
            // The edit value keeps its type, which lets Auto columns produce real numbers and
            // dates instead of formatted text.
            QVariant v = modelo.data(i, Qt::EditRole);
            if (!v.isValid()) v = modelo.data(i, Qt::DisplayRole);
            valores.append(v);
        }
        escritor.Linha(valores);
    }
    escritor.Salvar();
}

}  // namespace zunfo::Planilha
