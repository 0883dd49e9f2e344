#pragma once
// Inside the spreadsheet writer: what the two file formats are told. Cells arrive typed and
// with the index of their style; styles are few and known before their first use.
#include <QList>
#include <QString>
#include <memory>

namespace zunfo::Planilha::detalhe {

struct TEstiloCelula {
    QString FormatoNumero;  // Excel format code; empty is General
    bool Negrito = false;
    bool Fundo = false;        // grey fill
    bool LinhaAcima = false;   // thin rule above
    bool LinhaAbaixo = false;  // thin rule below
    bool operator==(const TEstiloCelula&) const = default;
};

struct TCelula {
    enum class Tipo { Texto, Numero, Logico } tipo = Tipo::Texto;
    double numero = 0;
    bool logico = false;
    QString texto;
};

class IDestino {
public:
    virtual ~IDestino() = default;
    virtual void NovaAba(const QString& nome) = 0;
    // Rows and columns from 0, rows in ascending order.
    virtual void Celula(int linha, int coluna, const TCelula& celula, int estilo) = 0;
    // Widths in characters of the current sheet; called once when the sheet is complete.
    virtual void Larguras(const QList<double>& larguras) = 0;
    // Writes the whole workbook to the file named at creation; raises EPlanilha.
    virtual void Gravar() = 0;
};

// `estilos` outlives the destination and only grows.
std::unique_ptr<IDestino> NovoDestinoXlsx(const QString& arquivo, const QList<TEstiloCelula>& estilos);
std::unique_ptr<IDestino> NovoDestinoXls(const QString& arquivo, const QList<TEstiloCelula>& estilos);

// Excel's cell limits by format.
inline constexpr int kMaxLinhasXls = 65536;
inline constexpr int kMaxColunasXls = 256;
inline constexpr int kMaxLinhasXlsx = 1048576;
inline constexpr int kMaxColunasXlsx = 16384;

}  // namespace zunfo::Planilha::detalhe
