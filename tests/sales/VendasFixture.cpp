/*
 * Wraps the sale-entry fixture: SetUp runs the base, empties four more tables and inserts the size
 * names, and TearDown empties them before the base cleans up. The static helpers write products or
 * session fields on demand, and textos reads back the dialogs the base recorded.
 */
#include "VendasFixture.h"

#include "core/uSessao.h"

namespace zunfo::test {

namespace {
const QStringList kTabelas{"desc_tamanho_material", "bairro", "tipo_justificativa", "opcional_categoria"};
}

void VendasTest::SetUp() {
    VendaTest::SetUp();
    if (IsSkipped()) return;
    TestDatabase::Truncate(kTabelas);
    nomesTamanho();
}

void VendasTest::TearDown() {
    // googletest calls TearDown even after a skipped SetUp, so the database may be absent here.
    if (TestDatabase::Available()) TestDatabase::Truncate(kTabelas);
    VendaTest::TearDown();
}

void VendasTest::nomesTamanho() {
    TestDatabase::Exec(QStringLiteral("INSERT INTO desc_tamanho_material (id_empresa, tamanho_p, tamanho_m, tamanho_g, "
                                      "tamanho_gg, tamanho_extra) VALUES (1, 'PEQUENA', 'MÉDIA', 'GRANDE', 'GIGANTE', 'EXTRA')"));
}

void VendasTest::pizza(int id, const QString& codigo, const QString& precos) {
    produtoCom({id, codigo}, QStringLiteral("b_venda_tamanho = true, ") + precos);
}

void VendasTest::sessaoBalcao() {
    Projeto& p = DadosSessao();
    p.iEmp = 1;
    p.iUsuario = 7;
    p.iIDCaixa = 1;
    p.bAcessoVendaBalcao = true;
    p.bCancelamentoBalcao = true;
}

QStringList VendasTest::textos() const {
    QStringList r;
    for (const DialogRequest& d : dialogs.Modal()) r << d.text;
    return r;
}

}  // namespace zunfo::test
