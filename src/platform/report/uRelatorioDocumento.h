#pragma once
// The pages of a prepared report as drawing items in millimetres, and the rows the
// spreadsheet and CSV exports write. Internal to the engine and its outputs.
#include "platform/report/uRelatorio.h"

#include <QImage>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <vector>

namespace zunfo::Relatorio {

struct TItem {
    enum Tipo : quint8 { Texto, Linha, Retangulo, Imagem, Barras, Fatia };
    Tipo tipo = Texto;
    bool borda = false;
    bool nitido = false;      // Imagem: no smoothing (codes, small logos)
    quint16 alinhamento = 0;  // Qt::Alignment
    int fonte = 0;            // Texto: index in fontes
    int recurso = -1;         // Imagem: imagens; Barras: barras; Texto: totais (or -1)
    QRgb cor = 0xff000000;
    QRgb fundo = 0;           // alpha 0: none
    float espessura = 0.2f;   // mm, lines and borders
    float inicio = 0, arco = 0;  // Fatia: degrees
    QRectF r;                 // mm on the page (Linha: from topLeft to bottomRight)
    QString texto;
};

struct TFonte {
    QString familia;
    double tamanho = 9;
    bool negrito = false;
    bool italico = false;
    bool operator==(const TFonte& o) const {
        return familia == o.familia && tamanho == o.tamanho && negrito == o.negrito && italico == o.italico;
    }
};

struct TPagina {
    QSizeF tamanho;  // mm
    std::vector<TItem> itens;
};

// A row of the exports: the band's values from left to right with their x in mm.
struct TCelula {
    double x = 0, largura = 0;
    QVariant valor;  // typed where the object shows one value, else its text
    QString formato;
};
struct TLinhaExportacao {
    enum Tipo : quint8 { Titulos, Dados, Grupo, Total };
    Tipo tipo = Dados;
    std::vector<TCelula> celulas;
};

class TDocumento {
public:
    std::vector<TPagina> paginas;
    std::vector<TFonte> fontes;
    std::vector<QImage> imagens;
    std::vector<std::vector<bool>> barras;
    std::vector<std::vector<qsizetype>> totais;  // where "[TOTALPAGES#]" goes in a text
    std::vector<int> totalDe;                     // the page count each of those prints (0: all)
    std::vector<TLinhaExportacao> linhas;

    int Fonte(const TFonte& f);
    // The text of an item with the page count put in.
    QString Texto(const TItem& item) const;
    void Desenhar(int pagina, QPainter& p, double pxPorMm) const;
};

// The pages as a PDF written by the engine itself; false, with nothing written, when they hold
// what it does not draw (a picture, a translucent colour, a character or style the fonts lack).
bool EscreverPdfDireto(const TDocumento& doc, const QString& titulo, const QString& criador, QIODevice& saida);
// The same through QPdfWriter, which draws everything.
void EscreverPdfQt(const TDocumento& doc, const QString& titulo, const QString& criador, QIODevice& saida);

// A PDF text string: UTF-16BE with its byte-order mark, in hexadecimal (any language, no escapes).
QByteArray CadeiaTextoPdf(const QString& texto);

// Integers and floating-point values of any width.
bool EhNumero(const QVariant& v);

// Measures wrapped text in millimetres as the outputs draw it.
double AlturaTexto(const TFonte& f, const QString& texto, double larguraMm, int alinhamento);
// The width of the text on one line, in millimetres.
double LarguraTexto(const TFonte& f, const QString& texto);
QFont FonteQt(const TFonte& f);

}  // namespace zunfo::Relatorio
