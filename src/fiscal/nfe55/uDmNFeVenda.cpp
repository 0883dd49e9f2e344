// A new note started from a closed sale: the header with the sale's customer as recipient; the
// items come later through the editor.
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uPostagemSessao.h"
#include "core/uDmHelpers.h"
#include "fiscal/nfe55/uDmNFe.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zunfo {

// Reads the sale and its customer in one query, fills a map of header columns with fixed defaults,
// and hands it to GravarNovaNFe. No items are read or written here.
void TdmNFeDados::doVendaToNFe(int ANumeroVenda) {
    try {
        const QString nfe = QStringLiteral("NFE");
        QSqlQuery q(Conexao());
        // With the inner join, a sale that does not exist and a sale without a customer both
        // return no row and give the same message. Sale and customer must belong to the logged
        // company.
        if (!q.prepare(QStringLiteral("SELECT c.cli_004, c.cli_002, c.cli_005, c.cep_002, c.cep_004, c.cli_008, c.cep_003, "
                                      "c.cidade_desc, c.uf, c.cli_012, c.email, v.ven_009 FROM venda v "
                                      "JOIN clientes c ON c.cli_001 = v.cli_001 AND c.emp_001 = v.emp_001 "
                                      "WHERE v.ven_001 = ? AND v.emp_001 = ? LIMIT 1")))
            throw EDatabaseError(q.lastError().text());
        q.bindValue(0, ANumeroVenda);
        q.bindValue(1, EmpresaLogada());
        if (!q.exec()) throw EDatabaseError(q.lastError().text());
        if (!q.next()) throw Exception(QStringLiteral("Essa Venda não possui Cliente cadastrado !"));
        // Columns are read by position, so the indexes used below follow the order of the SELECT
        // list: 0 is cli_004 and 11 is ven_009. Inserting a column in the middle shifts them.
        auto txt = [&q](int i) { return q.value(i).toString(); };

        const int serieConfig = LeInteger(nfe, QStringLiteral("SERIE"), 0);
        const int serieInicial = LeInteger(nfe, QStringLiteral("SERIE_INICIAL"), 0);
        // The initial series acts as a floor. With 10 as the initial series, a configured 1 gives
        // 10 and a configured 12 gives 12; an initial series below 1 turns the floor off.
        const int serie = serieInicial < 1 ? serieConfig : (serieConfig < serieInicial ? serieInicial : serieConfig);
        const int ambiente = LeInteger(nfe, QStringLiteral("AMBIENTE"), 0);
        // Read once, so that emission and exit get exactly the same instant.
        const QDateTime agora = QDateTime::currentDateTime();

        QVariantMap v;
        v[QStringLiteral("situacao")] = QStringLiteral("Em Digitação");
        v[QStringLiteral("modelo")] = 55;
        v[QStringLiteral("serie")] = serie;
        v[QStringLiteral("finalidade")] = 0;
        v[QStringLiteral("versao_nfe")] = LeString(nfe, QStringLiteral("VERSAO_NFE"), QString());
        v[QStringLiteral("ambiente")] = ambiente;
        v[QStringLiteral("tipo_documento")] = 1;
        v[QStringLiteral("consumidor_final")] = 1;
        v[QStringLiteral("forma_pagamento")] = 0;
        v[QStringLiteral("destino_operacao")] = 0;
        v[QStringLiteral("municipio_ocorrencia")] = LeString(nfe, QStringLiteral("MUNICIPIO_OCORRENCIA"), QString());
        v[QStringLiteral("uf_ocorrencia")] = LeString(nfe, QStringLiteral("UF_OCORRENCIA"), QString());
        v[QStringLiteral("dthr_emissao")] = agora;
        v[QStringLiteral("dthr_saida")] = agora;
        v[QStringLiteral("tipo_atendimento")] = 0;
        v[QStringLiteral("natureza_operacao")] = QStringLiteral("VENDA DE MERCADORIA");
        v[QStringLiteral("cnpj_cpf_destinatario")] = TdmHelpers::LimparString(txt(0));
        v[QStringLiteral("razao_nome_destinatario")] = txt(1);
        v[QStringLiteral("insc_est_destinatario")] = txt(2);
        v[QStringLiteral("cep_destinatario")] = TdmHelpers::LimparString(txt(3));
        v[QStringLiteral("logradouro_destinatario")] = txt(4);
        v[QStringLiteral("numero_destinatario")] = txt(5);
        v[QStringLiteral("bairro_destinatario")] = txt(6);
        v[QStringLiteral("cidade_destinatario")] = txt(7);
        // The query brings no city code, so the column starts at 0.
        v[QStringLiteral("codigo_cidade_destinatario")] = 0;
        v[QStringLiteral("uf_destinatario")] = txt(8);
        v[QStringLiteral("fone_destinatario")] = txt(9);
        v[QStringLiteral("email_destinatario")] = txt(10);
        // Non-contributor goes together with consumidor_final = 1 above: ErrosPreenchimentoNFe
        // refuses code 2 when the final consumer flag is 0.
        v[QStringLiteral("contribuinte_icms")] = 2;
        // The same code that CodigoFrete gives for the last freight entry of the editor.
        v[QStringLiteral("tipo_frete")] = 5;
        v[QStringLiteral("vl_lei_transparencia")] = 0.0;
        v[QStringLiteral("observacao")] = QStringLiteral(
            "Documento emitido por ME ou EPP optante pelo simples nacional - conforme lei complementar 123/2006. Nao gera "
            "direito a credito fiscal de ISS e IPI.");
        // The total comes from the sale, while the partial amounts below start at zero. When the
        // editor saves the note, all of them are replaced by sums over the items.
        v[QStringLiteral("vl_total_nf")] = q.value(11).toDouble();
        for (const char* c : {"vl_desconto", "vl_frete", "vl_seguro", "vl_outras", "vl_produtos", "vl_base_icms", "vl_icms",
                              "vl_pis", "vl_cofins"})
            v[QString::fromLatin1(c)] = 0.0;
        // Matches what TipoEmissao returns for the normal sending mode.
        v[QStringLiteral("tipo_emissao")] = 1;
        v[QStringLiteral("meio_pagamento")] = QStringLiteral("01");
        v[QStringLiteral("nfe_referenciada")] = QString();
        GravarNovaNFe(v);
    } catch (const Exception& e) {
        // The cause's text is kept after the prefix, but the caller receives a plain Exception and
        // can no longer tell the original type.
        throw Exception(QStringLiteral("Erro ao gravar NF-e:\r\n") + e.message());
    }
}

}  // namespace zunfo
