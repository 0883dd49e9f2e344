/*
 * Cheque layouts are parsed from INI text into one entry per bank and looked up by bank number.
 * FindPosCheque loads on first use; Load takes the file or the built-in text, has LerTexto fill
 * the list and then makes the default bank point at an entry. Ler knows only sections and keys,
 * while LerTexto knows their meaning. Choosing another file just drops the loaded mark, so the
 * next lookup reads it. A returned pointer leads into FLista and holds until the next Load or
 * Clear.
 */
#include "printing/uZORePosCheque.h"

#include "core/Exceptions.h"
#include "core/uPaths.h"
#include "core/uWin1252.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace zunfo {
namespace {

const char* const kRecurso = R"(; Posições de impressão de cheques, em milímetros (X,Y)
[Cheque]
Dimensao=154,93
BancoPadrao=341

[001]
Nome=BANCO DO BRASIL
Dimensao=165,93
Valor=43,63
Extenso=145,60
Favorecido=165,45
Cidade=100,38
Dia=70,38
Mes=55,38
Ano=17,38
Complemento=165,10

[033]
Nome=SANTANDER
Dimensao=165,93
Valor=50,65
Extenso=145,58
Favorecido=165,47
Cidade=95,40
Dia=60,40
Mes=45,40
Ano=14,40
Complemento=165,12

[104]
Nome=CAIXA
Dimensao=165,93
Valor=45,68
Extenso=148,60
Favorecido=165,48
Cidade=103,38
Dia=67,38
Mes=53,38
Ano=14,38
Complemento=165,12

[237]
Nome=BRADESCO
Dimensao=165,93
Valor=46,67
Extenso=150,58
Favorecido=165,45
Cidade=105,38
Dia=67,38
Mes=55,38
Ano=17,38
Complemento=165,14

[341]
Nome=ITAU UNIBANCO
Dimensao=165,93
Valor=45,67
Extenso=150,60
Favorecido=165,47
Cidade=95,40
Dia=60,40
Mes=50,40
Ano=18,40
Complemento=165,10

[389]
Nome=MERCANTIL
Dimensao=165,93
Valor=45,65
Extenso=150,60
Favorecido=165,45
Cidade=113,38
Dia=56,38
Mes=45,38
Ano=13,38
Complemento=165,12

[399]
Nome=HSBC
Dimensao=165,93
Valor=45,68
Extenso=145,60
Favorecido=165,47
Cidade=90,40
Dia=60,40
Mes=50,40
Ano=17,40
Complemento=165,10

[748]
Nome=SICREDI
Dimensao=165,93
Valor=45,67
Extenso=155,60
Favorecido=165,48
Cidade=100,41
Dia=70,41
Mes=57,41
Ano=20,41
Complemento=165,13

[756]
Nome=SICOOB
Dimensao=165,93
Valor=43,65
Extenso=145,60
Favorecido=165,50
Cidade=105,42
Dia=67,42
Mes=55,42
Ano=23,42
Complemento=165,15
)";

// "X,Y"; a part that is not a number counts 0; without a comma the whole is X.
QPoint Ponto(const QString& texto) {
    // Whole numbers only: "43,63" gives (43, 63), but "43.5,63" gives (0, 63).
    const qsizetype v = texto.indexOf(QLatin1Char(','));
    const QString x = v < 0 ? texto : texto.left(v);
    const QString y = v < 0 ? QString() : texto.mid(v + 1);
    return QPoint(x.trimmed().toInt(), y.trimmed().toInt());
}

struct Secao {
    QString nome;
    QHash<QString, QString> chaves;  // lower-case names
};

QList<Secao> Ler(const QString& texto) {
    QList<Secao> r;
    for (const QString& bruta : texto.split(QLatin1Char('\n'))) {
        // Trimming also removes the CR of files with CR LF breaks.
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';'))) continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            r.append({linha.mid(1, linha.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Lines before the first section, without "=" or with nothing before it are skipped. Names
        // are stored in lower case, so lookups must use lower case too.
        if (igual > 0 && !r.isEmpty()) {
            const QString chave = linha.left(igual).trimmed().toLower();
            // The first value of a repeated key wins, even when it is empty.
            if (!r.last().chaves.contains(chave)) r.last().chaves.insert(chave, linha.mid(igual + 1).trimmed());
        }
    }
    return r;
}

}  // namespace

QString TZORePosCheques::Recurso() { return QString::fromUtf8(kRecurso); }

QString TZORePosCheques::FileName() const {
    return FFileName.isEmpty() ? Paths::InProgramFolder(QStringLiteral("ZORePosCheque.ini")) : FFileName;
}

void TZORePosCheques::SetFileName(const QString& arquivo) {
    if (arquivo == FFileName) return;
    // An empty name is accepted unchecked and brings back the default path.
    if (!arquivo.isEmpty() && !QFileInfo(arquivo).isFile())
        throw Exception(QStringLiteral("Arquivo: %1 não encontrado").arg(arquivo));
    FFileName = arquivo;
    FLoaded = false;
}

void TZORePosCheques::Clear() {
    FLista.clear();
    FDimensao = QPoint(154, 93);
    FBancoPadrao = 0;
    FLoaded = false;
}

void TZORePosCheques::LerTexto(const QString& texto) {
    const QList<Secao> secoes = Ler(texto);
    QString dimensao, padrao;
    for (const Secao& s : secoes) {
        if (s.nome.compare(QLatin1String("Cheque"), Qt::CaseInsensitive) == 0) {
            dimensao = s.chaves.value(QStringLiteral("dimensao"));
            padrao = s.chaves.value(QStringLiteral("bancopadrao"));
            break;
        }
    }
    FDimensao = Ponto(dimensao);
    FBancoPadrao = padrao.trimmed().toInt();
    for (const Secao& s : secoes) {
        bool ok = false;
        const int banco = s.nome.toInt(&ok);
        // Section names are read as decimal numbers, so "001" is bank 1; [Cheque] and numbers
        // below 1 are passed over.
        if (!ok || banco <= 0) continue;
        TZORePosCheque c;
        c.FCodBanco = banco;
        // A missing key reads as empty text and gives (0, 0).
        const auto p = [&](const char* chave) { return Ponto(s.chaves.value(QString::fromLatin1(chave))); };
        c.FNome = s.chaves.value(QStringLiteral("nome"));
        c.FValor = p("valor");
        c.FExtenso = p("extenso");
        c.FFavorecido = p("favorecido");
        c.FCidade = p("cidade");
        c.FDia = p("dia");
        c.FMes = p("mes");
        c.FAno = p("ano");
        c.FComplemento = p("complemento");
        // A bank listed twice is kept twice; the lookup takes the first.
        FLista.append(c);
    }
}

void TZORePosCheques::Load() {
    Clear();
    const QString arquivo = FileName();
    if (QFileInfo::exists(arquivo)) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Erro ao carregar Posições de Cheques"));
        QByteArray bytes = f.readAll();
        QString texto;
        // The 3-byte UTF-8 mark decides the encoding and is cut off. Without it the bytes are read
        // as Windows-1252, even if they are UTF-8.
        if (bytes.startsWith("\xEF\xBB\xBF")) texto = QString::fromUtf8(bytes.mid(3));
        else texto = Win1252::Decode(bytes);
        LerTexto(texto);
    } else {
        LerTexto(Recurso());
    }
    // A file that fails to open throws before this point, so the next lookup tries again. From
    // here on, each way out leaves at least one entry and FBancoPadrao naming one of them.
    FLoaded = true;
    for (const TZORePosCheque& c : FLista)
        if (c.FCodBanco == FBancoPadrao) return;
    if (!FLista.isEmpty()) {
        // With BancoPadrao=341 in a file that has only [001], the default becomes 1.
        FBancoPadrao = FLista.first().FCodBanco;
        return;
    }
    // Reached only when no bank was read. The positions equal those of [001] in the built-in
    // table, and the number 0 lets a lookup with UsaPadraoSeNaoAchar end here.
    TZORePosCheque padrao;
    padrao.FCodBanco = 0;
    padrao.FNome = QStringLiteral("PADRAO");
    padrao.FValor = QPoint(43, 63);
    padrao.FExtenso = QPoint(145, 60);
    padrao.FFavorecido = QPoint(165, 45);
    padrao.FCidade = QPoint(100, 38);
    padrao.FDia = QPoint(70, 38);
    padrao.FMes = QPoint(55, 38);
    padrao.FAno = QPoint(17, 38);
    padrao.FComplemento = QPoint(165, 10);
    FLista.append(padrao);
    FBancoPadrao = 0;
}

const TZORePosCheque* TZORePosCheques::FindPosCheque(int ACodBanco, bool UsaPadraoSeNaoAchar) {
    if (!FLoaded) Load();
    for (const TZORePosCheque& c : FLista)
        if (c.FCodBanco == ACodBanco) return &c;
    if (!UsaPadraoSeNaoAchar) return nullptr;
    for (const TZORePosCheque& c : FLista)
        if (c.FCodBanco == FBancoPadrao) return &c;
    return nullptr;
}

}  // namespace zunfo
