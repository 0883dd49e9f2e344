#pragma once
// SAT documents of a restaurant issued by the tests' SAT simulator through the SAT engine, kept
// as the XML the device answered, so every receipt test prints the same documents.
#include <QByteArray>
#include <QList>
#include <QString>

namespace zunfo {
class TZOReSAT;
}

namespace zunfo::test::sat {

enum class TCasoSAT {
    // Homologation, a consumer with CPF and name, items of one and many units, change,
    // the taxpayer's notes and the approximate taxes; cancelled afterwards.
    HomologacaoConsumidor,
    // Production, a company as consumer, item discount and surcharge, a discount on the
    // subtotal, card and cash, a delivery address.
    ProducaoDescontoAcrescimo,
    // Production, a fuel item and no consumer; cancelled afterwards.
    CombustivelSemConsumidor,
};

struct TDocumentoSAT {
    TCasoSAT caso;
    const char* nome;
    QByteArray venda;         // the CF-e as the device answered it
    QByteArray cancelamento;  // its cancellation, when the case is cancelled
    QString qrVenda;          // key|date|total|consumer|signature as the device's answer gave them
    QString qrCancelamento;
};

// Issues the cases once per test program (a fixed device clock) and gives them back.
const QList<TDocumentoSAT>& Documentos();
const TDocumentoSAT& Documento(TCasoSAT caso);

// Loads a case's documents into the engine (its CF-e and, when there is one, its cancellation).
void Carregar(TZOReSAT& sat, const TDocumentoSAT& doc);

// The folder the receipts are left in (build/test-output/sat-recibos), made when missing.
QString SaidaSAT();

}  // namespace zunfo::test::sat
