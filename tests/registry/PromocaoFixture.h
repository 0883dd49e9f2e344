#pragma once
// Catalogue rows plus the promotion, coupon, schedule, ticket, printer and step tables
// emptied; a pizza sold by size (hall P and G only) and a dish not sold by size; two printers
// of this station and one of another.
#include "CatalogoFixture.h"

#include "support/FakeClock.h"

namespace zunfo::test {

class PromocaoFixture : public CatalogoFixture {
protected:
    static constexpr const char* kEstacao = "CAIXA01";
    void SetUp() override {
        CatalogoFixture::SetUp();
        TestDatabase::Truncate({"promocao", "promocao_agenda", "promocao_produto", "cupom", "cupom_agenda",
                                "materiais_ticket", "impressoras", "etapa", "etapa_opcoes", "etapa_produtos", "caixa",
                                "caixaitem"});
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, cat_001, uni_001, sit_001, b_venda_tamanho, "
            "mat_008, valor_tam_p, valor_tam_g, valor_tam_p_delivery, valor_tam_g_delivery, valor_tam_m_delivery) VALUES "
            "(2, 1, 'PIZZA MUSSARELA', '20', 1, 1, 4, true, 0, 30, 50, 33, 53, 0), "
            "(3, 1, 'PRATO FEITO', '30', 2, 1, 4, false, 25, NULL, NULL, NULL, NULL, 27), "
            "(4, 1, 'SUCO VELHO', '40', 2, 1, 3, false, 6, NULL, NULL, NULL, NULL, 6)"));
        TestDatabase::Exec(QStringLiteral("UPDATE materiais SET und_estoque = uni_001 WHERE mat_001 IN (2, 3, 4)"));
        // Not kept in the online ERP unless a test says so.
        TestDatabase::Exec(QStringLiteral("INSERT INTO empresas (emp_001, habilita_online) VALUES (1, 0) "
                                          "ON CONFLICT (emp_001) DO UPDATE SET habilita_online = 0"));
        TestDatabase::Exec(QStringLiteral(
            "INSERT INTO impressoras (codigo, nome, computador) VALUES (2, 'BAR', 'CAIXA01'), (1, 'COZINHA', 'CAIXA01'), "
            "(3, 'COPA', 'OUTRA')"));
    }
    FakeClock relogio{QDateTime(QDate(2026, 1, 15), QTime(12, 0))};  // a Thursday (QUINTA, 5)
};

}  // namespace zunfo::test
