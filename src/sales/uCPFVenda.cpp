/*
 * Checks the consumer's document for a closed sale and writes it to the sale and its closing
 * header together. Confirma validates first and opens the transaction only for a valid, non-empty
 * document, so refused or empty input never reaches the database.
 */
#include "sales/uCPFVenda.h"

#include "core/Dialog.Sistema.h"
#include "core/uConfigIni.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"

namespace zunfo::vendas {

QString TCPFVenda::CaptionBotao() {
    return TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("TIPO_CUPOM"), 0) != 0 ? QStringLiteral("Gerar NFC-e")
                                                                                                : QStringLiteral("Gerar SAT");
}

bool TCPFVenda::IsDocumentoValido(const QString& aDocumento) {
    // Length is measured after trimming, so spaces around eleven digits do not send a CPF to the
    // CNPJ check.
    const QString d = aDocumento.trimmed();
    return d.size() == 11 ? ValidaCPF(d) : ValidaCNPJ(d);
}

bool TCPFVenda::Confirma(int aVenda, const QString& aDocumento) {
    const QString d = aDocumento.trimmed();
    if (d.isEmpty()) return true;
    if (!IsDocumentoValido(d)) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Documento inválido !"));
        return false;
    }
    // Both updates run before the single Commit, so venda and encerravenda cannot end up with
    // different documents when the second one raises.
    TTransacao t;
    // Sale numbers repeat across companies: the logged company's sale only.
    Postagem::Executa(QStringLiteral("UPDATE venda SET cpf_cliente = :CPF WHERE ven_001 = :VENDA AND emp_001 = :EMP"),
                      {d, aVenda, EmpresaLogada()});
    Postagem::Executa(QStringLiteral("UPDATE encerravenda SET ven_cpfconsum = :CPF WHERE ven_001 = :VENDA AND emp_001 = :EMP"),
                      {d, aVenda, EmpresaLogada()});
    t.Commit();
    return true;
}

}  // namespace zunfo::vendas
