/*
 * Puts rows for tables, table and tab sales, advance payments and waiters straight into the
 * database with SQL, so a test starts from a known state without running the code it checks. SetUp
 * empties the board's own tables once the sale fixture is ready, and TearDown empties them again
 * before that fixture takes its part down. The session is shared by the whole process:
 * entraNoQuadro changes it and TearDown puts it back.
 */
#include "MesasFixture.h"

#include "support/TestDatabase.h"

#include <utility>

namespace zunfo::test {

void MesasTest::SetUp() {
    VendaTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it is checked
    // here before the database is touched.
    if (IsSkipped() || HasFatalFailure()) return;
    dialogs.AllowNotices();
    limpaMesas();
}

void MesasTest::TearDown() {
    // Taking the copy out empties the optional, so a later entraNoQuadro saves a fresh session
    // instead of keeping this one.
    if (m_sessaoAnterior) DadosSessao() = *std::exchange(m_sessaoAnterior, std::nullopt);
    if (TestDatabase::Available()) limpaMesas();
    VendaTest::TearDown();
}

void MesasTest::limpaMesas() { TestDatabase::Truncate({"mesa", "venda_pag_antecipado", "comanda", "formapgto", "opcional_categoria"}); }

void MesasTest::mesa(int id, int numero, int situacao, int empresa) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO mesa (mes_001, emp_001, mes_002, mes_003, sit_001) "
                                      "VALUES (%1, %4, 'MESA %2', %2, %3)")
                           .arg(id)
                           .arg(numero)
                           .arg(situacao)
                           .arg(empresa));
}

void MesasTest::vendaMesa(int id, const char* canal, int mesaOuNumero, int situacao, double total, int liberacao,
                          int empresa) {
    const bool tab = QLatin1String(canal) == QLatin1String("C");
    // The order number is the key plus 100, so sale 40 gets 140, and dat_001_1 lies 1:02:03 in the
    // past.
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, %1, ven_009, ven_015, "
                                      "ven_029, ven_004, dat_001_1) VALUES (%2, %3, %4, '%5', %6, %7, %8, %2 + 100, "
                                      "localtimestamp, localtimestamp - interval '1 hour 2 minutes 3 seconds')")
                           .arg(tab ? QStringLiteral("ven_026") : QStringLiteral("ven_025"))
                           .arg(id)
                           .arg(empresa)
                           .arg(situacao)
                           .arg(QLatin1String(canal))
                           .arg(mesaOuNumero)
                           .arg(total, 0, 'f', 2)
                           .arg(liberacao));
}

void MesasTest::antecipado(int venda, double valor, int forma, int empresa) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor) "
                                      "VALUES (%1, %2, %3, %4)")
                           .arg(venda)
                           .arg(empresa)
                           .arg(forma)
                           .arg(valor, 0, 'f', 2));
}

void MesasTest::garcons(std::initializer_list<std::pair<int, const char*>> lista) {
    TestDatabase::Exec("DELETE FROM usuarios WHERE usu_001 BETWEEN 50 AND 59");
    for (const auto& [id, nome] : lista)
        TestDatabase::Exec(QStringLiteral("INSERT INTO usuarios (usu_001, usu_002, usu_003, usu_004, sit_001, "
                                          "b_funcao_garcom) VALUES (%1, '%2', '%2', 'x', 4, true)")
                               .arg(id)
                               .arg(QLatin1String(nome)));
}

void MesasTest::entraNoQuadro(int usuario, const QString& nome) {
    Projeto& s = DadosSessao();
    // Only the first call saves the session; a second login in the same test would otherwise
    // overwrite the original with the first test user.
    if (!m_sessaoAnterior) m_sessaoAnterior = s;
    s.iEmp = 1;
    s.iUsuario = usuario;
    s.sUsuario = nome;
    s.bAcessoVendaMesa = s.bAcessoVendaComanda = true;
}

QStringList MesasTest::textos() const {
    QStringList r;
    for (const auto& d : dialogs.Modal()) r << d.title + QStringLiteral(": ") + d.text;
    return r;
}

}  // namespace zunfo::test
