#pragma once
// The parsed form of a template (see README.md beside this file): bands, objects, datasets and
// the placeholders of each text already cut into pieces, so values are never looked at again
// for placeholders. Internal to the engine.
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace zunfo::Relatorio::Modelo {

// One piece of a template text.
struct TPedaco {
    enum Tipo { Literal, Variavel, Campo, Pagina, TotalPaginas, Data, Hora };
    Tipo tipo = Literal;
    QString texto;    // Literal: the text; Variavel: the name; Campo: the field
    QString dados;    // Campo: the dataset
};
using TTexto = std::vector<TPedaco>;

enum class TAlinhamento { Esquerda, Centro, Direita, Justificado };
enum class TFuncao { Soma, Contagem, Minimo, Maximo, Media, Razao, Ultimo };
enum class TEscopo { Automatico, Grupo, Bloco, Pagina, Relatorio };
enum class TCodigo { Ean13, Code128, Itf, Qr };
enum class TGrafico { Barras, Pizza };

struct TEstiloTexto {
    QString familia;
    double tamanho = 0;  // points; 0 takes the report's
    bool negrito = false;
    bool italico = false;
    QColor cor = Qt::black;
    QColor fundo;        // invalid: none
    bool borda = false;
    TAlinhamento alinhamento = TAlinhamento::Esquerda;
    bool meio = false;   // centred vertically
};

struct TObjeto {
    enum Tipo { Texto, Agregado, Linha, Retangulo, Imagem, Codigo, Grafico };
    Tipo tipo = Texto;
    QString nome;
    double x = 0, y = 0, largura = 0, altura = 0;  // mm inside the band
    TEstiloTexto estilo;
    QString formato;          // display mask of the values
    bool estica = false;      // the text may grow the band
    double reduzirAte = 0;    // points: the font shrinks down to this until the text fits one line
    TTexto texto;             // Texto, Codigo (its data), Imagem by variable
    // Agregado
    TFuncao funcao = TFuncao::Soma;
    TEscopo escopo = TEscopo::Automatico;
    QString dados, campo;     // the field summed (and the dataset a count follows)
    QString campo2;           // Razao: the divisor
    double fator = 1;         // Razao: the factor
    int indiceAgregado = -1;
    // Linha, Retangulo
    double espessura = 0.2;   // mm
    // Imagem: a file in the image folder, or a field with its bytes
    QString arquivo;
    // Codigo
    TCodigo codigo = TCodigo::Qr;
    // Grafico: label and value fields of a dataset
    TGrafico grafico = TGrafico::Barras;
    QString campoRotulo, campoValor;
};

struct TEstiloLinha {
    QString dados, campo;
    QString igual;
    QColor cor, fundo;
    bool negrito = false;
};

struct TBanda {
    enum Tipo { Titulo, CabecalhoPagina, CabecalhoColunas, Registro, CabecalhoGrupo, RodapeGrupo, RodapeBloco, Resumo,
                RodapePagina };
    Tipo tipo = Registro;
    QString nome;
    double altura = 0;              // mm
    QString requer;                 // printed only when this dataset has rows
    QString se, seIgual;            // printed only when the variable `se` reads `seIgual` (not empty)
    bool naPrimeiraPagina = true;   // page header: also on the first page
    QColor zebra;                   // Registro: every second row's background
    bool zebraImpar = false;        // Registro: shade the first, third, ... rows instead
    std::vector<TEstiloLinha> estilos;
    std::vector<TObjeto> objetos;
};

struct TGrupo {
    QString nome;
    QString dados, campo;
    std::unique_ptr<TBanda> cabecalho, rodape;
};

// A dataset printed row by row: a master of the report or a detail of a master's row.
struct TBloco {
    QString nome;
    QString dados;
    std::unique_ptr<TBanda> cabecalho;  // the column header (repeated on each page for masters)
    std::vector<TGrupo> grupos;         // outermost first
    std::unique_ptr<TBanda> registro;
    std::vector<TBloco> detalhes;
    std::unique_ptr<TBanda> rodape;
};

struct TParametro {
    QString nome;
    QString tipo;      // texto, inteiro, numero, data, datahora, logico; empty binds as is
    QString variavel;  // from a variable
    QString dados, campo;  // from the current row of another dataset
    QString valor;     // a constant
    bool temValor = false;
};

struct TDados {
    QString nome;
    QString sql;       // empty: the caller hands the rows in
    std::vector<TParametro> parametros;
};

enum class TFormatoPagina { A4, A4Paisagem, Bobina80, Bobina58, Medida };

struct TModelo {
    int versao = 1;
    QString nome;
    TFormatoPagina formato = TFormatoPagina::A4;
    double largura = 0, altura = 0;  // Medida: "<largura>x<altura>" in mm
    double margemEsq = 10, margemSup = 10, margemDir = 10, margemInf = 10;
    QString familia = QStringLiteral("DejaVu Sans");
    double tamanho = 9;
    QMap<QString, QString> variaveis;  // declared, with their default text (null: none)
    std::vector<TDados> dados;
    std::unique_ptr<TBanda> titulo, cabecalhoPagina, resumo, rodapePagina;
    std::vector<TBloco> blocos;
    int agregados = 0;

    bool Bobina() const { return formato == TFormatoPagina::Bobina80 || formato == TFormatoPagina::Bobina58; }
    double LarguraPapel() const;  // mm
    double AlturaPapel() const;   // mm; 0 for a roll
    const TDados* Dados(const QString& nome) const;
};

// Reads a template; raises ERelatorio with the reason and, where known, the line.
std::shared_ptr<const TModelo> Ler(const QByteArray& xml, const QString& origem);

// Cuts a template text into its pieces ("[PAGE#]", "[TOTALPAGES#]", "[Date]", "[Time]",
// "[dataset.field]", "[variable]"); "[[" writes a "[".
TTexto CortarTexto(const QString& texto);

}  // namespace zunfo::Relatorio::Modelo
