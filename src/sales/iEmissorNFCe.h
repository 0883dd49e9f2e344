#pragma once
#include "core/Exceptions.h"

namespace zunfo::vendas {

// What the closing needs of the NFC-e data module (TdmNFCe): the fiscal document of the sale.
// Each send raises on failure with the error's text; a text containing "OFFLINE ATIVADA"
// means the sending switched itself to offline contingency and stored the document. A
// document that may have reached the tax authority is written and kept on the module's own
// connection, so the closing's rollback never loses it; IsNFCePendente tells that it stays.
class iEmissorNFCe {
public:
    virtual ~iEmissorNFCe() = default;
    virtual void doEnviaNFCeNormal(int aNumeroVenda, bool aReenvio) = 0;
    virtual void doVendaToNFCe(int aVenda, int aTipoEmissao) = 0;
    virtual void doEnviarNFCeOffLine(int aNumeroVenda, int aIdNFCeSubstituida) = 0;
    virtual bool IsNFCePendente() = 0;
    virtual void doExcluiNFCe(int aVenda) = 0;
    virtual bool doConfiguraImpressao(bool aEscpos) = 0;
    // Prints the loaded document: the consumer copy, or the establishment copy.
    virtual void ImprimeNFCe(bool aViaConsumidor) = 0;
    // Closes the NFC-e progress window (TfrmStatusEnvioNFCe.Fechar).
    virtual void FechaStatusEnvio() = 0;
    // The sale already has its stored document (an earlier attempt issued or stored it); an
    // issuer that cannot tell answers false and the closing sends as usual.
    virtual bool IsVendaJaPossuiCupom(int) { return false; }
    // Loads the sale's stored document without sending it again; raises when there is none.
    virtual void doCarregarXMLNFeFromDBPorVenda(int) {
        throw Exception(QStringLiteral("[ERRO AO CONSULTAR XML NO BANCO]:\r\nXML da NFC-e informada não encontrado no Banco de Dados !"));
    }
};

}  // namespace zunfo::vendas
