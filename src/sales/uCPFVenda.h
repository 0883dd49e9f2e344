#pragma once
// The consumer's CPF or CNPJ of a closed sale, stored on the sale and on its closing header
// before its fiscal document is issued from the closed-sales console.
#include <QString>

namespace zunfo::vendas {

class TCPFVenda {
public:
    TCPFVenda() = delete;

    // "Gerar NFC-e" when "GERAL"/"TIPO_CUPOM" is not 0, else "Gerar SAT".
    static QString CaptionBotao();
    // Eleven characters are a CPF, anything else a CNPJ, by their check digits.
    static bool IsDocumentoValido(const QString& aDocumento);
    // Confirm: an empty text goes on without writing; a valid one is written to venda and
    // encerravenda in one transaction; an invalid one shows "Documento inválido !" and answers
    // false. Database errors are raised, nothing written.
    static bool Confirma(int aVenda, const QString& aDocumento);
};

}  // namespace zunfo::vendas
