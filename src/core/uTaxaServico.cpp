/*
 * Works out the service fee and looks after the product that stands for it on a sale.
 * ToTaxaServico gives the fraction that ValorTaxa expects. The product methods recognise the
 * product by taxa_servico = 1 within the logged company, so they depend on that flag and not on
 * its description.
 */
#include "core/uTaxaServico.h"

#include "core/Dialog.Sistema.h"
#include "core/uArredondamento.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uNumeracaoVenda.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uValoresFechamento.h"

namespace zunfo {

namespace {
const QString kErro = QStringLiteral("ERRO");
// The order makes the choice repeatable: if several products carry the flag, the lowest mat_001 is
// taken.
const char* const kSqlProduto =
    "SELECT mat_001 FROM materiais WHERE taxa_servico = 1 AND emp_001 = :emp ORDER BY mat_001 LIMIT 1";
}  // namespace

double TdmTaxaServico::ToTaxaServico() {
    const double percentual = dm().FDadosEmpresa.PercentagemTaxaServico;
    return percentual > 0 ? percentual / 100.0 : 0.0;
}

double TdmTaxaServico::ValorTaxa(double aFracao, double aBase, double aItensComDesconto, double aDescontoSemTaxa) {
    // The discounted lines join the base only when they amount to more than zero cents. With 0.1,
    // 80, 20 and 1.50 the base is 100 and the fee 10.00 - 1.50 = 8.50.
    const double base = MoneyCents(aItensComDesconto) > 0 ? aBase + aItensComDesconto : aBase;
    return RoundMoney(TValoresFechamento::Percentual(base, aFracao * 100) - aDescontoSemTaxa);
}

bool TdmTaxaServico::IsExisteProdutoTaxaServico() {
    return Postagem::LeituraComAviso(kErro, [] {
        return Postagem::ValorDm(QString::fromLatin1(kSqlProduto), {EmpresaLogada()}).isValid();
    });
}

void TdmTaxaServico::DoCadastraProdutoTaxaServico() {
    try {
        TTransacaoPostagem transacao;
        const int empresa = EmpresaLogada();
        // Must come before the check below, since it takes the lock: if the check came first, two
        // stations could both find no product and both insert one.
        const QString codigo = TNumeracaoVenda::doProximoCodigoProduto(empresa);
        // Under the product table's next-code lock: a station that created it meanwhile wins.
        if (Postagem::Valor(QString::fromLatin1(kSqlProduto), {empresa}).isValid()) return;
        const int id = ProximoCodigo(QStringLiteral("materiais"), QStringLiteral("mat_001"), empresa,
                                     QStringLiteral("emp_001"), QString());
        const QString categoria = QString::fromUtf8(DescricaoCategoria);
        // 0 means the category is missing; it is then created and looked up again to get its key.
        int idCategoria = Tdm::doCapturaIdCategoria(categoria);
        if (idCategoria == 0) {
            Tdm::doGravaCategoria(categoria);
            idCategoria = Tdm::doCapturaIdCategoria(categoria);
        }
        // The five values follow the order of the named parameters. The literal 1 for taxa_servico
        // is what lets kSqlProduto find the row later.
        Postagem::Executa(
            QStringLiteral(
                "INSERT INTO materiais (mat_004, mat_001, mat_003, emp_001, taxa_servico, mtp_001, b_venda_tamanho, "
                "b_peso_balanca, b_exporta_peso_balanca, status_integracao, exporta_integracao, fracionado, "
                "disponibilidade_por_dia, imprime_delivery, exporta_integracao_cardapio, imagem_online, "
                "sem_taxa_servico, tamanho_padrao, sit_001, mat_021, tipo_producao, imprime_vale_produto, rodizio, "
                "imprime_revisao, orm_codigo, mat_008, ncm, cfop_consumidor, cso_codigo, csosn_nfe, cst_consumidor, "
                "icms, cofins, pis, cof_codigo_saida, pis_codigo_saida, uni_001, cat_001, und_estoque) "
                "VALUES (:codigo, :id, :descricao, :emp, 1, 1, false, false, false, false, false, false, false, "
                "false, false, false, true, 'M', 4, -1, 'P', 0, 0, 0, 0, 0, '00000000', '5949', 900, '900', 40, "
                "0, 0, 0, 99, 99, 1, :categoria, 1)"),
            {codigo, id, QString::fromUtf8(DescricaoProduto), empresa, idCategoria});
        transacao.Commit();
    } catch (const EAbort&) {
        // An abort goes on to the caller without a dialog. Other errors end here after the
        // message, so a normal return does not prove that the product exists.
        throw;
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(kErro, e.message());
    }
}

int TdmTaxaServico::doCapturaIdItemTaxaServico() {
    return Postagem::LeituraComAviso(kErro, [] {
        Tdm& m = dm();
        // Uses the data module's shared qry, so whatever result it held before is replaced.
        Tdm::doOpenSQL(m.qry, QString::fromLatin1(kSqlProduto), Postagem::Valores({EmpresaLogada()}));
        return m.qry.IsEmpty() ? 0 : m.qry.Fields(0).AsInteger();
    });
}

void TdmTaxaServico::DoRemoveTaxaServico(int aVenda) {
    // Selects by the flag, so lines of all the company's flagged products go, not just those of
    // the one kSqlProduto would pick. It changes vendaitem alone.
    Tdm::doExecSQL(QStringLiteral("DELETE FROM vendaitem WHERE ven_001 = :venda AND emp_001 = :emp "
                                  "AND mat_001 IN (SELECT mat_001 FROM materiais WHERE taxa_servico = 1 "
                                  "AND emp_001 = :emp)"),
                   Postagem::Valores({aVenda, EmpresaLogada()}));
}

}  // namespace zunfo
