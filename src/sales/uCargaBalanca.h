#pragma once
// The product file that label-printing scales load: the active products marked for the
// scale, written in the layout of the scale's maker into the folder of "CAMINHO_EXPORTACAO"
// (Config.ini section "BALANCA"), for the model of "MODELO_BALANCA" (-1 none).
//
// Toledo (MGV software, file ITENSMGV.TXT, MGV 5 layout), one line per product, CR LF:
//   department 2 | kind 1 (0 by weight, 1 by unit) | code 6 | price 6 (cents, per kg or unit) |
//   validity in days 3 | description line 1, 25 | description line 2, 25 | extra information 6 |
//   picture 4 | nutrition information 6 | print the validity date 1 | print the packing date 1 |
//   supplier 4 | batch 12 | special EAN-13 11 | price version 1
// Filizola (file CADTXT.TXT), one line per product, CR LF:
//   code 6 | kind 1 (P by weight, U by unit) | description 22 | price 7 (cents) | validity 3
// Numbers are zero-filled on the left, texts space-filled on the right, Windows-1252.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace zunfo {

struct TItemCargaBalanca {
    int Codigo = 0;
    QString Descricao;
    double Preco = 0;
    bool PorPeso = false;   // the unit is "KG" or "GR"
    int Validade = 0;       // days
    int Setor = 1;
    QString DescricaoSetor = QStringLiteral("GERAL");
    int ModeloEtiqueta = 1;
};

class TCargaBalanca {
public:
    TCargaBalanca() = delete;
    // "MODELO_BALANCA", by index.
    enum class TModelo { Filizola = 0, Toledo = 1, Urano = 2 };

    static QByteArray LinhaToledoMGV(const TItemCargaBalanca& aItem);
    static QByteArray LinhaFilizola(const TItemCargaBalanca& aItem);
    // Writes the model's file into the folder (made when missing); answers its path. Raises
    // with the reason when the model has no layout here or the file cannot be written.
    static QString GravaArquivo(TModelo aModelo, const QString& aPasta, const std::vector<TItemCargaBalanca>& aItens);
    // The products marked for the scale; a product code that is not a number raises the
    // conversion error.
    static std::vector<TItemCargaBalanca> doItensCarga();
    // The whole load with its messages ("Arquivo gerado com sucesso !" and the folder).
    static void doEnviaCargaBalanca();
};

}  // namespace zunfo
