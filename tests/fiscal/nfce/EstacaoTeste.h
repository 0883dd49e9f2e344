#pragma once
// What the NFC-e tests' stations and the child station share: a station reading its settings
// from the program folder's Config.ini as the program does, and the closing's fiscal step as a
// checkout runs it.
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "sales/uFechamentoVenda.h"
#include "support/EmpresaFiscalTeste.h"

namespace zunfo::test {

// Settings and secrets from Config.ini (read anew on every call, as the program reads them);
// the company is the tests' one and no postal code is looked up on the web.
class EstacaoConfigIni : public TdmNFCeDados {
public:
    explicit EstacaoConfigIni(const QString& conexao) : TdmNFCeDados(conexao) {}
    TEmpresa DadosEmpresa() override { return EmpresaFiscalTeste(); }
    int doConsultaCodigoIBGE(const QString&) override { return 0; }
    bool IsPreencheTagsRTC() override { return false; }
    bool IsExisteConexaoInternet() override { return true; }
};

// A checkout's closing of a sale with its NFC-e: the closing's transaction on the main
// connection, the document through the closing's own fiscal step (the sale's fiscal columns are
// written in that transaction), commit; a failure rolls back and removes what no request left
// for, unless the document stays pending. True when the sale closed.
inline bool FechaVendaComNFCe(vendas::iEmissorNFCe& aEmissor, int aVenda, QString& aErro) {
    vendas::TAcoesFechamento a;
    a.IsExisteConexaoInternet = [] { return true; };
    {
        TTransacao t(MainDatabase());
        aErro = vendas::TEtapasFechamento::EmiteNFCe(&aEmissor, aVenda, a, false);
        if (aErro.isEmpty()) {
            t.Commit();
            return true;
        }
    }
    if (!aEmissor.IsNFCePendente()) aEmissor.doExcluiNFCe(aVenda);
    return false;
}

}  // namespace zunfo::test
