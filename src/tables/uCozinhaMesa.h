#pragma once
// Kitchen sending of a table or tab: the pending lines marked for the printing service with one
// batch id per send, and the reprint selection's rows, printers and writes.
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zunfo::mesas {

struct TLinhaCozinha {
    int Item = 0;
    QString Produto;
    QString Observacao;
    double Quantidade = 0;
    double QtdeImprimir = 0;  // quantidade_impressao, or the quantity when 0
    int Impressora = -1;      // ite_013
    bool Imprimir = false;    // starts on for lines not yet printed
    bool Impresso = false;    // ite_008 = "S"
    bool Rodizio = false;
    bool Alterado = false;    // only changed rows are written
};

struct TImpressoraCozinha {
    int Codigo = -1;
    QString Nome;
};

class TCozinhaMesa {
public:
    // 32 hexadecimal characters from the moment, the station and random bytes: unique per send.
    static QString NovoLote(const QString& aEstacao);
    // Lines not yet printed become print requests; lines without a batch that the kitchen
    // monitor has not taken get the new batch id, which is returned. One transaction.
    static QString doMarcaPendentes(int aIdVenda, QSqlDatabase db = QSqlDatabase());
    // The sale's lines except states 0-3, by line number.
    static QList<TLinhaCozinha> doLinhas(int aIdVenda, QSqlDatabase db = QSqlDatabase());
    // "NENHUMA" (-1), then this station's printers by code.
    static QList<TImpressoraCozinha> doImpressoras(QSqlDatabase db = QSqlDatabase());
    // Writes the changed rows; rows to print get their ticket and revision marks reset and,
    // unless the product is "rodizio", their package rows printed again. One transaction.
    static void doSalvaReimpressao(int aIdVenda, const QList<TLinhaCozinha>& aLinhas, QSqlDatabase db = QSqlDatabase());
};

}  // namespace zunfo::mesas
