#pragma once
// The database side of the connectors' order tests: a small catalogue (products 12 soda, 20
// pizza sold by size, 36/44/50 flavours; optionals 7 and 9999; payment methods 1 cash, 3 PIX,
// 4 VISA), an open shift, and everything the orders wrote removed afterwards. The cycle's
// open-shift check is the test's (open unless a test says otherwise).
#include "core/uConfigIni.h"
#include "marketplace/uIntegracaoBase.h"
#include "support/TestDatabase.h"

namespace zunfo::test {

class TBancoPedidos {
public:
    static void Prepara() {
        Limpa();
        TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, data_abertura, hora_abertura, id_situacao, id_usuario) "
                           "VALUES (7, 1, localtimestamp, localtime, 4, 5)");
        TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (3, 1, 'DIVERSOS')");
        TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, mat_021, b_venda_tamanho) VALUES "
                           "(1, 1, 'REFRIGERANTE', '12', 1, false), (2, 1, 'PIZZA', '20', 2, true), "
                           "(3, 1, 'CALABRESA', '36', 2, false), (4, 1, 'MARGUERITA', '44', 2, false), "
                           "(5, 1, 'PORTUGUESA', '50', 2, false)");
        TestDatabase::Exec("INSERT INTO opcional (id_opcional, descricao) VALUES (7, 'BORDA'), (9999, 'SEM OPCIONAL')");
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo) VALUES "
                           "(1, 1, 'DINHEIRO', 1), (3, 1, 'PIX', 17), (4, 1, 'VISA', 3)");
        TIntegracaoBase::SetVerificaCaixaAberto([] { return true; });
        // A lost answer is given a second past this before it is checked.
        TConfigIni::GravaInteger("INTEGRACAO_DELIVERY", "TIMEOUT_CONEXAO", 1000);
    }
    static void Encerra() {
        TIntegracaoBase::SetVerificaCaixaAberto(nullptr);
        if (TestDatabase::Available()) Limpa();
    }
    static void Limpa() {
        TestDatabase::Truncate({"venda", "vendaitem", "vendaitemopcional", "vendaitem_pacote", "venda_pag_antecipado",
                                "clientes", "materiais", "categoria", "opcional", "formapgto", "caixa", "integracao_erro",
                                "integracao_forma_pagamento", "integracao_envio_status"});
    }
    static int Escalar(const QString& sql) { return TestDatabase::Scalar(sql).toInt(); }
    static QString Texto(const QString& sql) { return TestDatabase::Scalar(sql).toString(); }
    static void Palavra(const QString& aReferencia, const QString& aPalavra) {
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET status_integracao = '%1' WHERE referencia = '%2'").arg(aPalavra, aReferencia));
    }
    static QString PalavraDe(const QString& aReferencia) {
        return Texto(QStringLiteral("SELECT status_integracao FROM venda WHERE referencia = '%1'").arg(aReferencia));
    }
};

}  // namespace zunfo::test
