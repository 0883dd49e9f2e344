// The NFC-e layer's persistence: statement helpers, single-column writers, removal and
// duplication of a sale's rows and the loading of the sale into the working datasets.
#include "fiscal/nfce/uDmNFCe.h"

#include "core/uDmHelpers.h"
#include "core/uFuncoesDB.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "fiscal/nfce/uNFCeSQL.h"
#include "fiscal/nfe/uEstacaoDFe.h"

#include <QSqlRecord>

namespace zunfo {

using nfce::Dinheiro;
using nfce::Executa;
using nfce::Linhas;
using nfce::Prepara;

namespace {

// The prefixes are UTF-8 source literals with accented capitals, so they go through fromUtf8
// before the message is appended.
QString Tag(const char* tag, const QString& msg) { return QString::fromUtf8(tag) + msg; }

// Binds by position. A QVariantList or QStringList gives one value per placeholder, so {"a", 7}
// fills placeholders 0 and 1, while any other valid value goes to placeholder 0. An invalid
// variant or a lone empty string binds nothing, which lets callers pass "no parameters"; a
// statement that really needs an empty text as its single value must get it inside a list.
void Vincula(QSqlQuery& q, const QVariant& parametros) {
    if (parametros.typeId() == QMetaType::QVariantList || parametros.typeId() == QMetaType::QStringList) {
        const QVariantList l = parametros.toList();
        for (int i = 0; i < l.size(); ++i) q.bindValue(i, l.at(i));
    } else if (parametros.isValid() && !(parametros.typeId() == QMetaType::QString && parametros.toString().isEmpty())) {
        q.bindValue(0, parametros);
    }
}

// Every column of nfce_item a duplicate copies as it stands.
const char* const kColunasItemCopiadas =
    "item, cod_produto, descricao, cfop, ncm, cest, und, gtin, quantidade, vl_unitario, vl_total, vl_desconto, "
    "vl_outros, vl_frete, origem, cst, icms_vbase, icms_aliquota, icms_vimposto, pis_cst, cofins_cst, pis_vbase, "
    "pis_aliquota, pis_vimposto, cofins_vbase, cofins_aliquota, cofins_vimposto, vl_imposto_transparencia, "
    "icms_percentual_rbase, vl_acrescimo, vl_imposto_municipal, vl_imposto_estadual, vl_imposto_federal, ref_cst, "
    "ref_cclasstrib, ref_aliq_ibs_mun, ref_aliq_ibs_uf, ref_aliq_cbs, ref_red_ibs, ref_red_cbs, "
    "ref_aliq_efet_ibs_mun, ref_aliq_efet_ibs_uf, ref_aliq_efet_cbs, ref_v_bc, ref_v_ibs_mun, ref_v_ibs_uf, "
    "ref_v_cbs, ref_v_ibs, ref_v_item, c_benef";

// The header columns a duplicate takes from the old row; the three ICMS totals go too, so
// the copy's totals agree with its items.
const char* const kColunasCabecalhoCopiadas =
    "venda, pdv, serie, versao_nfce, ambiente, municipio_ocorrencia, uf_ocorrencia, tipo_atendimento, "
    "natureza_operacao, cnpj_cpf_destinatario, razao_nome_destinatario, insc_est_destinatario, cep_destinatario, "
    "logradouro_destinatario, numero_destinatario, bairro_destinatario, cidade_destinatario, uf_destinatario, "
    "email_destinatario, fone_destinatario, tipo_frete, vl_desconto, vl_acrescimo, vl_total_nfce, vl_produtos, "
    "encerra_venda, vl_frete, delivery, taxa_entrega, vl_icms, vl_pis, vl_cofins, vl_lei_transparencia, vl_outros, "
    "vl_imposto_municipal, vl_imposto_estadual, vl_imposto_federal, chave_ibpt, taxa_servico, ref_ibscbs_v_bc, "
    "ref_ibscbs_v_ibs, ref_ibscbs_v_ibs_mun, ref_ibscbs_v_ibs_uf, ref_ibscbs_v_cbs, ref_ibscbs_v_nf_total, "
    "vl_base_icms, vl_base_icms_st, vl_icms_st";

// The sale with its payment lines (the sale's columns on each line, one row with no line
// when it has none); `extras` go after the sale's own columns.
QString SqlVenda(const QStringList& extras) {
    // The 28 columns of the inner select and the ten of the payment block are read by position in
    // CarregaVenda, so a column added, removed or moved here must be matched there. Placeholders
    // follow text order: those inside `extras` come first, then the sale, the company and a
    // boolean that, when true, switches the company filter off. The inner LIMIT 1 keeps the
    // closing with the highest enc_001, and the lateral join then lists the payment lines of that
    // closing alone.
    return QStringLiteral(
               "SELECT s.*, p.* FROM (SELECT e.ven_cpfconsum, c.cli_002, c.cep_002, c.cep_004, c.cli_008, c.cli_009, c.cep_003, "
               "c.cidade_desc, c.uf, c.contribuinte_icms, c.cli_005, c.email, c.cli_012, e.enc_007, e.enc_006, "
               "e.enc_001, v.ven_001, v.emp_001, "
               "COALESCE((SELECT SUM(i.ite_005) FROM vendaitem i WHERE i.ven_001 = v.ven_001 "
               "  AND i.emp_001 = v.emp_001 AND i.sit_001 = 4), 0), "
               "v.ven_009, v.ven_024, v.b_taxa_entrega, v.logistica, v.tipo_retirada, v.integracao, v.ven_029, "
               "v.valor_taxa_adicional, (SELECT p.crt_codigo FROM empresas p WHERE p.emp_001 = v.emp_001)") +
           (extras.isEmpty() ? QString() : QStringLiteral(", ") + extras.join(QStringLiteral(", "))) +
           QStringLiteral(
               " FROM venda v JOIN encerravenda e ON e.ven_001 = v.ven_001 AND e.emp_001 = v.emp_001 "
               "LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
               "WHERE v.ven_001 = ? AND (v.emp_001 = ? OR ?) ORDER BY e.enc_001 DESC LIMIT 1) s "
               "LEFT JOIN LATERAL (SELECT ei.sfi_codigo, ei.ite_003 + COALESCE(ei.troco_dinheiro, 0), ei.ite_001, "
               "COALESCE(ei.troco_dinheiro, 0), "
               "CASE WHEN f.forma_padrao THEN 'Outras Formas de Pagamento' ELSE f.for_002 END, "
               "ci.nsu, ci.rede, ci.rede_cnpj, ci.codigo_autorizacao, ci.bandeira "
               "FROM encerravenda e JOIN encerravendaitem ei ON ei.enc_001 = e.enc_001 AND ei.emp_001 = e.emp_001 "
               "LEFT JOIN formapgto f ON f.for_001 = ei.id_formapgto AND f.emp_001 = ei.emp_001 "
               "LEFT JOIN caixaitem ci ON ci.id_encerravenda = e.enc_001 AND ci.item_encerravenda = ei.ite_001 "
               "  AND ci.id_venda = e.ven_001 AND ci.id_empresa = e.emp_001 "
               "WHERE e.enc_001 = s.enc_001) p ON true ORDER BY p.ite_001");
}

}  // namespace

// Runs one statement on the NFC-e connection and tells whether it touched a row. An UPDATE that
// matches nothing returns false without raising, so a caller for whom a missing row is an error
// has to test the result, as doGravarCancelamento does. Database errors are rethrown with a
// prefix, which callers extend with their own.
bool TdmNFCeDados::doExecuteQuery(const QString& Sql, const QVariant& Parametros) {
    try {
        QSqlQuery q = Prepara(ConexaoNFCe(), Sql);
        Vincula(q, Parametros);
        Executa(q);
        return q.numRowsAffected() > 0;
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO CARREGAR INFORMAÇÕES DO BANCO]:\r\n", e.message()));
    }
}

// Unlike doExecuteQuery, this reports failure through its result and swallows the exception. True
// with an empty list means the query ran and found nothing; false means it failed, and the list is
// emptied then too, so no rows of an earlier call are left in it.
bool TdmNFCeDados::doExecuteQueryConsulta(const QString& Sql, const QVariant& Parametros,
                                          std::vector<QVariantMap>& Linhas) {
    Linhas.clear();
    try {
        QSqlQuery q = Prepara(ConexaoNFCe(), Sql);
        if (!Parametros.isNull()) Vincula(q, Parametros);
        Executa(q);
        // The namespace is spelled out because the output parameter has the same name as the
        // function and hides it.
        Linhas = nfce::Linhas(q);
        return true;
    } catch (...) {
        Linhas.clear();
        return false;
    }
}

// Key and XML go in one UPDATE, so a row cannot end up with one of them new and the other old. The
// list follows the placeholders, XML first, which is the reverse of the parameter order.
void TdmNFCeDados::doGravarChaveEXML(int AId, const QString& AChave, const QString& AXML) {
    try {
        doExecuteQuery(QStringLiteral("UPDATE nfce SET xml = ?, chave_acesso = ? WHERE id = ? AND id_empresa = ?"),
                       QVariantList{AXML, AChave, AId, IdEmpresa()});
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO GRAVAR XML]: \r\n", e.message()));
    }
}

// The company in the WHERE clause keeps an id belonging to another company from being changed; in
// that case no row matches and nothing is raised.
void TdmNFCeDados::doAtualizarSituacaoNFCe(int IdNFCe, const QString& Situacao) {
    try {
        doExecuteQuery(QStringLiteral("UPDATE nfce SET situacao = ? WHERE id = ? AND id_empresa = ?"),
                       QVariantList{Situacao, IdNFCe, IdEmpresa()});
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO ATUALIZAR SITUAÇÃO NFC-E]:\r\n", e.message()));
    }
}

// The sale lives on the main connection, not the NFC-e one, so this update is not part of a
// transaction opened on ConexaoNFCe(). The double is turned into Currency before binding, so the
// column receives a money value and not a binary fraction.
void TdmNFCeDados::doAtualizarVenda(int Venda, int NumeroNFCe, double aValorCupom) {
    try {
        QSqlQuery q = Prepara(MainDatabase(), QStringLiteral("UPDATE venda SET cupom_sat = :n, tipofiscal = 'NFC-e', "
                                                             "valor_fiscal = :v WHERE ven_001 = :venda AND emp_001 = :emp"));
        q.bindValue(QStringLiteral(":n"), NumeroNFCe);
        q.bindValue(QStringLiteral(":v"), Dinheiro(Currency::FromDouble(aValorCupom)));
        q.bindValue(QStringLiteral(":venda"), Venda);
        q.bindValue(QStringLiteral(":emp"), IdEmpresa());
        Executa(q);
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO ATUALIZAR INFORMAÇÕES DA VENDA]:\r\n", e.message()));
    }
}

void TdmNFCeDados::AtualizaFormasPagamento(QSqlDatabase db, int EncerraVenda, const QString& abertura) {
    // The n-th payment line in ite_001 order gets the code of its method into line n.
    static const QString sql = QStringLiteral("UPDATE encerravendaitem e SET sfi_codigo = s.nfi_codigo FROM ("
                                       "  SELECT row_number() OVER (ORDER BY ei.ite_001) AS n, f.nfi_codigo "
                                       "  FROM encerravendaitem ei LEFT JOIN formapgto f "
                                       "    ON f.for_001 = ei.id_formapgto AND f.emp_001 = ei.emp_001 "
                                       "  WHERE ei.enc_001 = ?) s "
                                       "WHERE e.enc_001 = ? AND e.ite_001 = s.n");
    // The closing id is bound twice, once for the numbering and once for the rows to update. A
    // non-empty `abertura` is handed on with the statement to ExecutaComAbertura; otherwise the
    // statement runs by itself.
    if (abertura.isEmpty()) nfce::ExecutaDireto(db, sql, {EncerraVenda, EncerraVenda});
    else nfce::ExecutaComAbertura(db, abertura, sql, {EncerraVenda, EncerraVenda});
}

// Public form of the update above: main connection, no opening text, and errors given this
// operation's prefix.
void TdmNFCeDados::doAtualizaFormasPagamentoNFCe(int EncerraVenda) {
    try {
        AtualizaFormasPagamento(MainDatabase(), EncerraVenda);
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO ATUALIZAR FORMAS DE PAGAMENTO]:\r\n", e.message()));
    }
}

// Lists the total columns of the nfce header with their values, taken from FTotalizadores as it
// stands at the call. Having names and values in one list lets a writer build its SQL and its
// bindings from the same source, so adding a total means adding one pair here.
std::vector<std::pair<QString, QVariant>> TdmNFCeDados::ColunasTotais() const {
    // The arithmetic below stays in Currency, so cents are not lost to floating point. Products
    // 100.00, discount 10.00, freight 5.00 and surcharge 2.00 give 90.00 + 7.00 = 97.00. Taxes do
    // not enter this sum.
    const TTotalizadores& t = FTotalizadores;
    // The document's total from the four exact amounts, as the server would sum them.
    const Currency total = (t.TotalProduto - t.TotalDesconto) + (t.TotalFrete + t.TotalAcrescimo);
    // The surcharge total is stored in vl_outros. The sum computed above goes to vl_total_nfce at
    // the end of the list, while ref_ibscbs_v_nf_total takes the separately accumulated TotalNF.
    return {{QStringLiteral("vl_base_icms"), Dinheiro(t.TotalBaseICMS)},
            {QStringLiteral("vl_icms"), Dinheiro(t.TotalICMS)},
            {QStringLiteral("vl_desconto"), Dinheiro(t.TotalDesconto)},
            {QStringLiteral("vl_outros"), Dinheiro(t.TotalAcrescimo)},
            {QStringLiteral("vl_frete"), Dinheiro(t.TotalFrete)},
            {QStringLiteral("vl_pis"), Dinheiro(t.TotalPIS)},
            {QStringLiteral("vl_cofins"), Dinheiro(t.TotalCOFINS)},
            {QStringLiteral("vl_produtos"), Dinheiro(t.TotalProduto)},
            {QStringLiteral("vl_lei_transparencia"), Dinheiro(t.TotalLeiTransparencia)},
            {QStringLiteral("vl_imposto_municipal"), Dinheiro(t.TotalLeiTranspMunicipal)},
            {QStringLiteral("vl_imposto_estadual"), Dinheiro(t.TotalLeiTranspEstadual)},
            {QStringLiteral("vl_imposto_federal"), Dinheiro(t.TotalLeiTranspFederal)},
            {QStringLiteral("chave_ibpt"), t.ChaveIBPT},
            {QStringLiteral("ref_ibscbs_v_bc"), Dinheiro(t.TotalBCReforma)},
            {QStringLiteral("ref_ibscbs_v_ibs"), Dinheiro(t.TotalIBS)},
            {QStringLiteral("ref_ibscbs_v_ibs_mun"), Dinheiro(t.TotalIBSMun)},
            {QStringLiteral("ref_ibscbs_v_ibs_uf"), Dinheiro(t.TotalIBSUF)},
            {QStringLiteral("ref_ibscbs_v_cbs"), Dinheiro(t.TotalCBS)},
            {QStringLiteral("ref_ibscbs_v_nf_total"), Dinheiro(t.TotalNF)},
            {QStringLiteral("vl_total_nfce"), Dinheiro(total)}};
}

// Takes the connection as a parameter so that the write can join whatever work the caller has open
// on it. The totals must already have been accumulated in FTotalizadores, because nothing is
// recalculated from the stored items here.
void TdmNFCeDados::GravaTotais(QSqlDatabase db, int IdNFCe) {
    try {
        QStringList atribuicoes;
        QVariantList valores;
        // Names and values are appended in the same pass, which keeps the n-th placeholder paired
        // with the n-th value.
        for (const auto& [coluna, valor] : ColunasTotais()) {
            atribuicoes << coluna + QStringLiteral(" = ?");
            valores << valor;
        }
        // The id and the company come last because their placeholders stand in the WHERE clause,
        // after all the assignments.
        valores << IdNFCe << IdEmpresa();
        nfce::ExecutaDireto(
            db, QStringLiteral("UPDATE nfce SET %1 WHERE id = ? AND id_empresa = ?").arg(atribuicoes.join(QLatin1String(", "))),
            valores);
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO ATUALIZAR TRIBUTAÇÃO DA NFC-E]:\r\n", e.message()));
    }
}

// Writes the current totals on the NFC-e connection, outside any transaction of its own.
void TdmNFCeDados::doAtualizaTributacaoNFCeNovo(int IdNFCe) { GravaTotais(ConexaoNFCe(), IdNFCe); }

// A sale can have several documents, since doDuplicaNFCe copies the sale number to the new row;
// the highest id is taken as the latest. The COALESCE turns "no document" into 0, so callers can
// test for a positive id.
int TdmNFCeDados::doConsultaUltimoIdNFCe(int Venda) {
    try {
        QSqlQuery q = nfce::ExecutaDireto(ConexaoNFCe(),
                                          QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM nfce WHERE venda = ? AND id_empresa = ?"),
                                          {Venda, IdEmpresa()});
        return q.next() ? q.value(0).toInt() : 0;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Erro ao consultar último ID NFC-e gravada:\r\n") + e.message());
    }
}

// Removes all the documents of the sale for the current company, not just the latest, together
// with their items and events. The three deletes share one transaction, so a failure in any of
// them leaves the commit unreached.
void TdmNFCeDados::doExcluiNFCe(int Venda) {
    try {
        QSqlDatabase db = ConexaoNFCe();
        TTransacao t(db);
        // Items and events have to go before the header: both deletes find their ids through a
        // subquery on nfce by sale, and with the header rows already gone that subquery would
        // return nothing and leave the children behind.
        QSqlQuery qi = Prepara(db, QStringLiteral("DELETE FROM nfce_item WHERE id_nfce IN (SELECT id FROM nfce WHERE venda = :v "
                                                  "AND id_empresa = :emp)"));
        qi.bindValue(QStringLiteral(":v"), Venda);
        qi.bindValue(QStringLiteral(":emp"), IdEmpresa());
        Executa(qi);
        QSqlQuery qe = Prepara(db, QStringLiteral("DELETE FROM nfce_evento WHERE id_nfce IN (SELECT id FROM nfce WHERE venda = :v "
                                                  "AND id_empresa = :emp)"));
        qe.bindValue(QStringLiteral(":v"), Venda);
        qe.bindValue(QStringLiteral(":emp"), IdEmpresa());
        Executa(qe);
        QSqlQuery qn = Prepara(db, QStringLiteral("DELETE FROM nfce WHERE venda = :v AND id_empresa = :emp"));
        qn.bindValue(QStringLiteral(":v"), Venda);
        qn.bindValue(QStringLiteral(":emp"), IdEmpresa());
        Executa(qn);
        t.Commit();
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO EXCLUIR NFC-E]: \r\n", e.message()));
    }
}

// Creates a new open document from an existing one and returns its id. It reserves a number,
// copies the header, then the items, and finally refreshes the payment codes of the sale in
// memory. The old document is only read.
int TdmNFCeDados::doDuplicaNFCe(int IdNFCe) {
    try {
        QSqlDatabase db = ConexaoNFCe();
        int novo = 0;
        {
            // The inner block limits the life of the transaction object: numbering and header
            // insert are committed together before doDuplicarItensNFCe runs its own statement on
            // the same connection.
            TTransacao t(db);
            QSqlQuery o = Prepara(db, QStringLiteral("SELECT ambiente, serie FROM nfce WHERE id = :id AND id_empresa = :emp"));
            o.bindValue(QStringLiteral(":id"), IdNFCe);
            o.bindValue(QStringLiteral(":emp"), IdEmpresa());
            Executa(o);
            // Checked before a number is asked for, so an unknown id or another company's document
            // does not reach ProximoNumero.
            if (!o.next()) throw Exception(QStringLiteral("NFC-e %1 não encontrada.").arg(IdNFCe));
            // The new number is drawn for the environment and series of the old row, the same two
            // values the header copy carries over, so number and series stay consistent.
            const int numero = ProximoNumero(db, o.value(0).toInt(), o.value(1).toInt());
            const QString copiadas = QString::fromLatin1(kColunasCabecalhoCopiadas);
            // QString::arg replaces both occurrences of %1, so the insert list and the select list
            // are the same text and cannot drift apart. The fixed values after it must follow the
            // order of the named columns: 65 is modelo, the last 1 is tipo_emissao. The access key
            // and XML are in neither list, so the copy does not inherit them. In PostgreSQL now()
            // is the transaction's start time, which makes issue and exit times equal.
            QSqlQuery q = Prepara(
                db, QStringLiteral("INSERT INTO nfce (%1, id_empresa, situacao, modelo, finalidade, tipo_documento, "
                                   "consumidor_final, forma_pagamento, destino_operacao, codigo_cidade_destinatario, "
                                   "contribuinte_icms, cstat, tipo_emissao, numero, dthr_emissao, dthr_saida, codigo_numerico) "
                                   "SELECT %1, id_empresa, 'EM ABERTO', 65, 0, 1, 1, 0, 0, 0, 0, 0, 1, :numero, now(), now(), "
                                   ":codigo FROM nfce WHERE id = :id AND id_empresa = :emp RETURNING id")
                        .arg(copiadas));
            q.bindValue(QStringLiteral(":numero"), numero);
            q.bindValue(QStringLiteral(":codigo"), CodigoNumericoNFCe());
            q.bindValue(QStringLiteral(":id"), IdNFCe);
            q.bindValue(QStringLiteral(":emp"), IdEmpresa());
            Executa(q);
            // INSERT ... SELECT adds no row when its source does not match, and RETURNING then
            // yields nothing; this catches that case instead of returning id 0.
            if (!q.next()) throw Exception(QStringLiteral("NFC-e %1 não encontrada.").arg(IdNFCe));
            novo = q.value(0).toInt();
            t.Commit();
        }
        doDuplicarItensNFCe(novo, IdNFCe);
        // The closing id comes from qryVenda, so the codes are refreshed only when a sale has been
        // loaded beforehand; without one the duplicate is still returned.
        if (qryVenda.Carregada) doAtualizaFormasPagamentoNFCe(qryVenda.enc_001);
        return novo;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Ocorreu o seguinte erro ao duplicar dados da NFC-e:\r\n") + e.message());
    }
}

// Copies the items in a single statement, attaching them to the new header. The four icmsst
// columns restart at zero and inf_adicional at an empty text, while the listed columns are taken
// as they are. A source without items inserts nothing and is not an error.
void TdmNFCeDados::doDuplicarItensNFCe(int IdNFCeAtual, int IdNFCeAntiga) {
    try {
        const QString cols = QString::fromLatin1(kColunasItemCopiadas);
        // ORDER BY id makes the inserts follow the old sequence, which matters because
        // doCarregarDatasetNFCe uses the id to order rows with the same item number.
        QSqlQuery q = Prepara(ConexaoNFCe(),
                              QStringLiteral("INSERT INTO nfce_item (id_nfce, %1, icmsst_vbase, icmsst_mva, "
                                             "icmsst_aliquota, icmsst_vimposto, inf_adicional) "
                                             "SELECT :novo, %1, 0, 0, 0, 0, '' FROM nfce_item WHERE id_nfce = :antigo "
                                             "ORDER BY id")
                                  .arg(cols));
        q.bindValue(QStringLiteral(":novo"), IdNFCeAtual);
        q.bindValue(QStringLiteral(":antigo"), IdNFCeAntiga);
        Executa(q);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Ocorreu o seguinte erro ao duplicar itens da NFC-e:\r\n") + e.message());
    }
}

// Loads the sale with its lines and without any check of previously written rows.
void TdmNFCeDados::doCarregarDatasetVenda(int Venda) { CarregaVenda(Venda, true); }

// Fills qryVenda, FCRT, qryPagamentos and, when `aLinhas` is true, cdsItemVenda. With
// `aConferencia` the same round trip also answers whether the rows held in memory still match the
// database and fetches the certificate mark. Both are answered through extra columns placed
// between the sale's 28 and the payment's ten.
void TdmNFCeDados::CarregaVenda(int Venda, bool aLinhas, TConferenciaVenda* aConferencia) {
    try {
        // State is reset before the query so that a sale that is not found does not leave the
        // previous one visible. The item list is cleared only when it is going to be reloaded;
        // otherwise it keeps its contents.
        qryVenda = TVendaNFCe{};
        qryPagamentos.clear();
        if (aLinhas) cdsItemVenda.clear();
        QSqlDatabase db = MainDatabase();
        const int empresa = IdEmpresa();
        // Read on every issue: the sale with its payment lines in one round trip (the sale's
        // columns on each line, one row with no line when it has none), its lines in another.
        // What the filling asks besides goes in the sale's columns; the conversion's rows are
        // asked of this connection, which sees what the NFC-e connection committed.
        constexpr int kVenda = 28;  // the sale's own columns
        // Null when no comparison was requested or no written rows were supplied; from here on
        // this pointer decides whether the six comparison columns are present.
        const TLinhasGravadas* g = aConferencia ? aConferencia->Gravadas : nullptr;
        const bool certificado = aConferencia && aConferencia->Certificado;
        // In PostgreSQL xmin is the id of the transaction that wrote a row version, so any later
        // update of the row shows a different value. Counting the items catches added or removed
        // ones, and counting those with another xmin catches changed ones. The catalogue
        // expression is the sixth column.
        static const QString kLinhas = QStringLiteral(
            "(SELECT COALESCE(MAX(id), 0) FROM nfce WHERE venda = ? AND id_empresa = ?), "
            "(SELECT xmin::text FROM nfce WHERE id = ? AND id_empresa = ?), "
            "(SELECT count(*) FROM nfce_item WHERE id_nfce = ?), "
            "(SELECT count(*) FROM nfce_item WHERE id_nfce = ? AND xmin::text <> ?), "
            "(SELECT count(*) FROM nfce_evento WHERE id_nfce = ?), ") + nfce::CatalogoNFCe();
        constexpr int kColunasLinhas = 6;
        // One ready statement per combination: 0 plain, 1 with the comparison, 2 with the
        // certificate, 3 with both. Being static they are built once, and the index is computed
        // below from the two conditions.
        static const QString kVendaSql[] = {SqlVenda({}), SqlVenda({kLinhas}), SqlVenda({CertificadoDaEmpresaSql()}),
                                            SqlVenda({kLinhas, CertificadoDaEmpresaSql()})};
        QVariantList valores;
        // These eight values match the placeholders of the comparison columns in text order. They
        // precede the sale's own values because the select list comes before the WHERE clause.
        if (g) valores << Venda << empresa << g->Id << empresa << g->Id << g->Id << g->Versao << g->Id;
        if (certificado) valores << CertificadoDaEmpresaValores();
        // The third value is true when the company id is zero or negative, and the query then
        // accepts the sale of any company. The real company is read back from the row.
        valores << Venda << empresa << (empresa <= 0);
        // First column of the payment block: 28 for the plain query, 34 with the comparison, 29
        // with the certificate, 35 with both.
        const int pagamento = kVenda + (g ? kColunasLinhas : 0) + (certificado ? 1 : 0);
        QSqlQuery v = nfce::ExecutaDireto(db, kVendaSql[(g ? 1 : 0) + (certificado ? 2 : 0)], valores);
        // No row means that the sale, or its closing, does not exist for this company. qryVenda
        // stays at its defaults and Respondida is not set here, so CarregaLinhasDaEmissao will not
        // accept the comparison.
        if (!v.next()) return;
        if (aConferencia) {
            int k = kVenda;
            aConferencia->Respondida = true;
            if (g) {
                aConferencia->UltimoId = v.value(k).toInt();
                // All five conditions must hold: same header version, same number of items, no
                // item from another transaction, no event, and the same catalogue text. A header
                // deleted meanwhile gives a null xmin, which reads as an empty text and differs
                // from the stored version.
                aConferencia->Iguais = v.value(k + 1).toString() == g->Versao &&
                                       v.value(k + 2).toLongLong() == static_cast<qint64>(g->Itens.size()) &&
                                       v.value(k + 3).toLongLong() == 0 && v.value(k + 4).toLongLong() == 0 &&
                                       v.value(k + 5).toString() == g->Catalogo;
                k += kColunasLinhas;
            }
            if (certificado) aConferencia->MarcaCertificado = v.value(k).toString();
        }
        TVendaNFCe& s = qryVenda;
        // Columns are consumed in select order through this counter, so the assignments below must
        // not be reordered on their own.
        int c = 0;
        auto txt = [&v, &c] { return v.value(c++).toString(); };
        auto din = [&v, &c] { return Currency::FromVariant(v.value(c++)); };
        s.CpfCliente = txt();
        s.NomeCliente = txt();
        s.Cep = txt();
        s.Logradouro = txt();
        s.NumeroCasa = txt();
        s.Complemento = txt();
        s.Bairro = txt();
        s.Municipio = txt();
        s.Estado = txt();
        s.ContribuinteICMS = v.value(c++).toBool();
        s.InscricaoEstadual = txt();
        s.Email = txt();
        s.Fone = txt();
        s.Desconto = din();
        s.Acrescimo = din();
        s.enc_001 = v.value(c++).toInt();
        s.IdVenda = v.value(c++).toInt();
        s.Empresa = v.value(c++).toInt();
        s.SubTotalVenda = din();
        s.TotalVenda = din();
        s.TipoVenda = txt();
        s.TaxaEntrega = v.value(c++).toBool();
        s.logistica = txt();
        s.tipo_retirada = txt();
        s.integracao = txt();
        s.ven_029 = txt();
        s.valor_taxa_adicional = din();
        // The tax regime code is kept in the data module itself and not in qryVenda, so the reset
        // at the top does not clear it.
        FCRT = v.value(c++).toInt();
        // Set after the fields are filled; doDuplicaNFCe relies on it before using enc_001.
        s.Carregada = true;
        // Catches, in builds with assertions on, a column read here without its counterpart in
        // SqlVenda, or the reverse; otherwise the fields after it would silently take their
        // neighbours' values.
        Q_ASSERT(c == kVenda);

        // A sale without payment lines gives its row once, with no line in it.
        for (bool linha = true; linha && !v.value(pagamento + 2).isNull(); linha = v.next()) {
            // Indexes inside the payment block. The cursor already stands on the first row from
            // the next() above, so the loop reads before it advances. Position 2 is ite_001, whose
            // null marks the row without a payment line.
            auto p = [&v, pagamento](int k) { return v.value(pagamento + k); };
            // Inside the loop this name hides the outer pointer to the written rows.
            TPagamentoNFCe g;
            g.FormaPagamento = p(0).toInt();
            // The query adds the change back to the line's value, so this is what the customer
            // handed over: a line of 50.00 with 10.00 of change reads 60.00 here and 10.00 in
            // Troco.
            g.ValorPago = Currency::FromVariant(p(1));
            g.ItemPagamento = p(2).toInt();
            g.Troco = Currency::FromVariant(p(3));
            g.descricao = p(4).toString();
            g.nsu = p(5).toString();
            g.rede = p(6).toString();
            g.rede_cnpj = p(7).toString();
            g.codigo_autorizacao = p(8).toString();
            g.bandeira = p(9).toString();
            qryPagamentos.push_back(g);
        }
        // Callers that need just the header and payments stop here and save the second query.
        if (!aLinhas) return;

        // Rates come from the ibpt row of the product's NCM, then from the company default, then
        // 0. The lateral LIMIT 1 keeps an NCM with several ibpt rows from repeating a sale line.
        // Lines with sit_001 from 0 to 3, or null, are left out by NOT IN. The company is the one
        // read from the sale, since the configured one may be zero or negative.
        QSqlQuery it = nfce::ExecutaDireto(
            db, QStringLiteral(
                    "SELECT i.ite_001, i.ite_002, i.ite_003, i.ite_005, i.item_fracionado, COALESCE(i.desconto, 0), "
                    "COALESCE(i.acrescimo, 0), m.mat_001, m.mat_004, m.gtin, m.mat_003, m.ncm, m.cest, "
                    "m.cfop_consumidor, m.orm_codigo, m.cst_consumidor, m.cso_codigo, m.icms, m.pis_codigo_saida, m.pis, "
                    "m.cof_codigo_saida, m.cofins, m.redbasecalcicms, m.redbasecalcst, m.ref_cst, m.ref_cclasstrib, "
                    "m.ref_aliq_ibs_mun, m.ref_aliq_ibs_uf, m.ref_aliq_cbs, m.ref_red_ibs, m.ref_red_cbs, "
                    "m.ref_integra_base_icms, m.ref_nao_integra_bc, m.c_benef, u.uni_003, "
                    "COALESCE(b.aliqmunicipal, e.aliqmunicipalpadrao, 0), COALESCE(b.aliqestadual, e.aliqestadualpadrao, 0), "
                    "COALESCE(b.aliqfednacional, e.aliqfednacionalpadrao, 0), (SELECT chave FROM ibpt LIMIT 1) "
                    "FROM vendaitem i JOIN empresas e ON e.emp_001 = i.emp_001 "
                    "JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
                    "LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
                    "LEFT JOIN LATERAL (SELECT x.aliqmunicipal, x.aliqestadual, x.aliqfednacional FROM ibpt x "
                    "  WHERE x.ncm = m.ncm LIMIT 1) b ON true "
                    "WHERE i.ven_001 = ? AND i.emp_001 = ? AND i.sit_001 NOT IN (0, 1, 2, 3) "
                    "ORDER BY i.ite_001"),
            {Venda, s.Empresa});
        while (it.next()) {
            TItemVendaNFCe l;
            // As with the sale, the 39 columns are taken strictly in select order, and a field
            // added here needs its column in the same place.
            int k = 0;
            auto val = [&it, &k] { return it.value(k++); };
            auto vtxt = [&val] {
                const QVariant x = val();
                return x.isNull() ? QString() : x.toString();
            };
            l.NumeroItem = val().toInt();
            l.Quantidade = Currency::FromVariant(val());
            l.ValorUnitario = Currency::FromVariant(val());
            l.SubTotal = Currency::FromVariant(val());
            // Tests presence, not value: any non-null item_fracionado marks the line, a zero
            // included.
            l.ITEM_FRACIONADO = !val().isNull();
            l.Desconto = Currency::FromVariant(val());
            l.Acrescimo = Currency::FromVariant(val());
            l.Codigo = val().toInt();
            l.CodigoCustomizado = vtxt();
            l.Gtin = vtxt();
            l.Descricao = vtxt();
            l.NCM = vtxt();
            l.CEST = vtxt();
            l.CFOP = vtxt();
            l.ICMS_Origem = val();
            l.ICMS_CST = vtxt();
            l.ICMS_CSOSN = vtxt();
            l.ICMS_Percentual = val().toDouble();
            l.PIS_CST = val();
            l.PIS_Percentual = val();
            l.COFINS_CST = val();
            l.COFINS_Percentual = val();
            l.ReducaoBaseCalculoICMS = val().toDouble();
            l.ReducaoBaseCalculoICMSST = val().toDouble();
            l.ref_cst = vtxt();
            l.ref_cclasstrib = vtxt();
            l.ref_aliq_ibs_mun = val().toDouble();
            l.ref_aliq_ibs_uf = val().toDouble();
            l.ref_aliq_cbs = val().toDouble();
            l.ref_red_ibs = val().toDouble();
            l.ref_red_cbs = val().toDouble();
            l.ref_integra_base_icms = val().toInt();
            l.ref_nao_integra_bc = val().toInt();
            l.c_benef = vtxt();
            l.Unidade = vtxt();
            l.AliquotaMunicipal = val().toDouble();
            l.AliquotaEstadual = val().toDouble();
            l.AliquotaFederal = val().toDouble();
            l.ChaveIBPT = vtxt();
            cdsItemVenda.push_back(l);
        }
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO CARREGAR INFORMAÇÕES DA VENDA]:\r\n", e.message()));
    }
}

// Supplies the document's rows for an issue and returns its id, either from the copy kept in
// FLinhasGravadas or by reading the database. `c` must come from a CarregaVenda call made with
// that same copy, which is why the pointer itself is compared below.
int TdmNFCeDados::CarregaLinhasDaEmissao(int aVenda, const TConferenciaVenda& c) {
    FPreencheuDasLinhasGravadas = false;
    // The conversion's rows stand for a read while every row of the document is still the
    // version its transaction wrote, no event was added and the tables are described as then
    // (asked by the read of the sale); they are used once. Any doubt: the row is read on the
    // NFC-e connection, as the number of the sale's row.
    const bool conferidas = c.Gravadas == &FLinhasGravadas && FLinhasGravadas.Id > 0 && c.Respondida && c.Iguais;
    // The member is emptied whether or not the check passed, so a stale copy cannot be picked up
    // by a later issue. The check has to be evaluated before this move, because it reads the
    // member.
    TLinhasGravadas g = std::move(FLinhasGravadas);
    FLinhasGravadas = {};
    if (conferidas) {
        // An id fixed for this issue takes precedence over the latest document of the sale; if the
        // result is not the document the copy belongs to, the copy is dropped and the rows are
        // read normally.
        const int id = FIdNFCeEmissao > 0 ? FIdNFCeEmissao : c.UltimoId;
        if (id == g.Id) {
            qryNFCe = std::move(g.Cabecalho);
            qryNFCeItem = std::move(g.Itens);
            // Nothing to load here: the comparison only succeeds when the document has no events.
            qryNFCeEvento.clear();
            FPreencheuDasLinhasGravadas = true;
            return id;
        }
    }
    // Normal path when the copy could not be used: find the document's id and read its header,
    // items and events afresh.
    const int id = IdNFCeDaEmissao(aVenda);
    doCarregarDatasetNFCe(id);
    return id;
}

// Reads header, items and events into the three working datasets. The header query is the one that
// checks the company; items and events are selected by document id alone, so they must not be read
// before the header has been found.
void TdmNFCeDados::doCarregarDatasetNFCe(int IdNFCe) {
    try {
        qryNFCe.clear();
        std::vector<QVariantMap> linhas;
        // Runs a query whose single placeholder is the document id and stores its rows in the
        // given list.
        auto abre = [&](const QString& sql, std::vector<QVariantMap>& destino) {
            QSqlQuery q = nfce::ExecutaDireto(ConexaoNFCe(), sql, {IdNFCe});
            destino = Linhas(q);
        };
        QSqlQuery c = nfce::ExecutaDireto(ConexaoNFCe(), QStringLiteral("SELECT * FROM nfce WHERE id = ? AND id_empresa = ?"),
                                          {IdNFCe, IdEmpresa()});
        linhas = Linhas(c);
        // Another company's document loads nothing, its items and events neither.
        if (linhas.empty()) {
            qryNFCeItem.clear();
            qryNFCeEvento.clear();
            return;
        }
        qryNFCe = linhas.front();
        {
            // The item number sets the order and the id settles ties. Items use LinhasIndexadas
            // where the header and events use Linhas, so qryNFCeItem does not have the same row
            // form as the other two.
            QSqlQuery q = nfce::ExecutaDireto(ConexaoNFCe(),
                                              QStringLiteral("SELECT * FROM nfce_item WHERE id_nfce = ? ORDER BY item, id"),
                                              {IdNFCe});
            qryNFCeItem = nfce::LinhasIndexadas(q);
        }
        abre(QStringLiteral("SELECT * FROM nfce_evento WHERE id_nfce = ? ORDER BY id"), qryNFCeEvento);
    } catch (const Exception& e) {
        throw Exception(Tag("[ERRO AO CARREGAR INFORMAÇÕES DA NFC-E]: \r\n", e.message()));
    }
}

// Forwards to the shared helper so that this class truncates exactly as the rest of the program
// does.
double TdmNFCeDados::Trunca(double Valor, int Decimais) { return TdmHelpers::Trunca(Valor, Decimais); }

}  // namespace zunfo
