// Table registrations, the rename and reservation of a tile, and the turnstile's tab cards.
#include "MesasFixture.h"

#include "core/Exceptions.h"
#include "support/TestDatabase.h"
#include "tables/uCadastroMesas.h"

namespace zunfo::test {
namespace {

using TC = TCadastroMesas;

// On top of the shared tables fixture this adds one helper, which turns a query into a single
// string, so a test can compare whole sets of rows with one literal.
class CadastroMesasTest : public MesasTest {
protected:
    // The query is wrapped as a subquery whose column is renamed x, and string_agg joins its rows
    // with a space. Rows are therefore expected to carry one text column, and the ORDER BY inside
    // the query decides the order of the result. NULL values are skipped by the aggregate.
    static QString valores(const QString& sql) {
        return TestDatabase::Scalar(QStringLiteral("SELECT string_agg(x, ' ') FROM (%1) t(x)").arg(sql)).toString();
    }
};

// The range 5 to 9 holds five numbers and 7 is taken in company 1, so four tables are created and
// the return value is the number inserted, not the size of the range.
TEST_F(CadastroMesasTest, RangedCreationSkipsExistingNumbers) {
    mesa(3, 7);
    mesa(1, 6, 4, 2);  // another company's 6 does not count
    EXPECT_EQ(TC::doInsereMultiplas(5, 9, 2, 1, 4), 4);
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("SUCESSO"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Foram inseridas 4 MESAS com sucesso !"));
    // Ids continue after the highest id of company 1: table 7 has id 3, so the new rows get 4 to 7
    // without a gap where 7 was skipped. Names are padded to two digits, and the praça and user
    // arguments land on every new row with a creation date.
    EXPECT_EQ(valores(QStringLiteral("SELECT concat(mes_001, ':', mes_002, ':', praca, ':', usu_001_1, ':', "
                                     "dat_001_1 IS NOT NULL) FROM mesa WHERE emp_001 = 1 AND mes_001 <> 3 ORDER BY mes_003")),
              QStringLiteral("4:MESA 05:2:4:t 5:MESA 06:2:4:t 6:MESA 08:2:4:t 7:MESA 09:2:4:t"));
    // A run of numbers that all exist creates nothing.
    dialogs.Clear();
    // By now 5 and 6 exist from the first call and 7 from the start, so the result is 0 with an
    // alert. That is distinct from the -1 of refused input.
    EXPECT_EQ(TC::doInsereMultiplas(5, 7, 0, 1, 4), 0);
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não foi possível inserir nenhuma MESA !"));
    // The count spans both companies: the two tables set up by hand plus the four created.
    EXPECT_EQ(contagem(QStringLiteral("mesa")), 6);
    // Equal numbers make one table; three digits keep them all.
    EXPECT_EQ(TC::doInsereMultiplas(105, 105, 0, 1, 4), 1);
    EXPECT_EQ(valores(QStringLiteral("SELECT mes_002 FROM mesa WHERE mes_003 = 105")), QStringLiteral("MESA 105"));
}

// Each refusal returns -1, names the field at fault through the optional last argument and creates
// no table.
TEST_F(CadastroMesasTest, RangedCreationRefusals) {
    struct Caso {
        int ini, fim;
        TC::TCampo campo;
        const char* texto;
    } casos[] = {
        {0, 5, TC::TCampo::Inicial, "Informe o Nº Inicial."},
        {-2, 5, TC::TCampo::Inicial, "Informe o Nº Inicial."},
        {3, 0, TC::TCampo::Final, "Informe o Nº Final."},
        {9, 5, TC::TCampo::Inicial, "Nº Inicial deve ser \"menor\" que o Nº Final."},
    };
    // The row 3 to 0 also has its start above its end, yet the message asks for the final number:
    // missing or negative numbers are reported before the order of the two is compared.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // Starting from Nenhum for every row proves that the call itself set the field, rather
        // than a value left by the previous row.
        TC::TCampo campo = TC::TCampo::Nenhum;
        EXPECT_EQ(TC::doInsereMultiplas(c.ini, c.fim, 0, 1, 4, &campo), -1);
        EXPECT_EQ(campo, c.campo);
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
        EXPECT_EQ(dialogs.LastText(), QString::fromUtf8(c.texto));
    }
    EXPECT_EQ(contagem(QStringLiteral("mesa")), 0);
}

// Next number, name and duplicate check all work within one company. With 6 as company 1's highest
// number the next is 7, although company 2 already has a 40.
TEST_F(CadastroMesasTest, SingleTableNumberAndNameAndDuplicateCheck) {
    EXPECT_EQ(TC::doProximoNumero(1), 1);
    mesa(1, 6);
    mesa(2, 40, 4, 2);
    EXPECT_EQ(TC::doProximoNumero(1), 7);
    EXPECT_EQ(TC::doDescricao(7, false), QStringLiteral("MESA 7"));
    EXPECT_EQ(TC::doDescricao(7, true), QStringLiteral("MESA 07"));
    // The last argument is the id of the table being edited. Number 6 belongs to id 1, so it is
    // free for id 1 and taken for id 9.
    EXPECT_FALSE(TC::IsNumeroCadastrado(6, 1, 1));   // its own number
    EXPECT_TRUE(TC::IsNumeroCadastrado(6, 1, 9));
    EXPECT_FALSE(TC::IsNumeroCadastrado(40, 1, 9));  // another company's
    // doValidaNumero turns the duplicate into an alert plus EAbort, which stops the caller; a free
    // number such as 8 passes without an exception.
    EXPECT_THROW(TC::doValidaNumero(6, 1, 9), EAbort);
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Número de mesa já cadastrado !"));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
    EXPECT_NO_THROW(TC::doValidaNumero(8, 1, 9));
}

// Sales in situation 8 or 21 block the deletion, while 1 and 2 do not. The last row has situation
// 8 again but in company 2, so it must not hold back company 1's table with the same id.
TEST_F(CadastroMesasTest, DeleteRefusedWhileASaleUsesTheTable) {
    mesa(5, 5);
    struct Caso {
        int situacao;
        int empresa;
        bool pode;
    } casos[] = {{8, 1, false}, {21, 1, false}, {1, 1, true}, {2, 1, true}, {8, 2, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        // Every row reuses sale id 20, and a sale left from the row before would still block the
        // table, so the sales are emptied first.
        TestDatabase::Truncate({"venda"});
        dialogs.Clear();
        vendaMesa(20, "M", 5, c.situacao, 0, 0, c.empresa);
        EXPECT_EQ(TC::doPodeExcluir(5, QStringLiteral("MESA 5"), 1), c.pode);
        if (!c.pode)
            EXPECT_EQ(dialogs.LastText(), QStringLiteral("MESA 5 está atualmente aberta na listagem de MESAS !\n"
                                                         "É necessário FINALIZAR ou CANCELAR a venda para poder excluir "
                                                         "essa MESA."));
        else
            EXPECT_TRUE(dialogs.Modal().isEmpty());
    }
}

TEST_F(CadastroMesasTest, PracaOrganiser) {
    for (int i = 1; i <= 6; ++i) mesa(i, i);
    mesa(1, 3, 4, 2);
    // All tables, company 2's included, start at praça 5, so any row the organiser touches or
    // wrongly leaves alone shows up in the listing.
    TestDatabase::Exec(QStringLiteral("UPDATE mesa SET praca = 5"));
    // The list position is the praça number stored: entry 0 is the prompt and entries 1 to 10 are
    // the real ones.
    EXPECT_EQ(doPracasMesa().size(), 11);
    EXPECT_EQ(doPracasMesa().first(), QStringLiteral("SELECIONE"));
    EXPECT_EQ(doPracasMesa().at(10), QStringLiteral("PRAÇA 10"));
    EXPECT_TRUE(TC::doOrganizaPraca(0, 2, 4, 1));  // "SELECIONE" clears the range
    // Both ends of the range are included, so 2, 3 and 4 go to 0. Company 2's table 3 lies in the
    // same range and keeps its 5.
    EXPECT_EQ(valores(QStringLiteral("SELECT concat(emp_001, '/', mes_003, ':', praca) FROM mesa ORDER BY emp_001, mes_003")),
              QStringLiteral("1/1:5 1/2:0 1/3:0 1/4:0 1/5:5 1/6:5 2/3:5"));
    EXPECT_TRUE(TC::doOrganizaPraca(3, 6, 1, 1));  // start above the end changes nothing
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM mesa WHERE praca = 3")), 0);
    // A zero at either end is refused with false and a message, unlike the reversed range above,
    // which returns true and simply matches no table.
    for (auto [ini, fim] : {std::pair{0, 4}, std::pair{2, 0}}) {
        dialogs.Clear();
        EXPECT_FALSE(TC::doOrganizaPraca(1, ini, fim, 1));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("O valor de Início e Fim precisam ser maiores que zero \"0\" !"));
    }
    // The database refuses a praça outside 0..10.
    EXPECT_THROW(TC::doOrganizaPraca(11, 1, 1, 1), EDatabaseError);
}

// The outer spaces are trimmed, while quotes, semicolons and dashes inside the text reach the
// column unchanged.
TEST_F(CadastroMesasTest, RenameAndReservationStoreTheTextAsTyped) {
    mesa(1, 1);
    vendaMesa(30, "M", 1, 8);
    TC::doRenomeia(30, 1, QStringLiteral("  O'BRIEN; DROP TABLE venda --  "));
    EXPECT_EQ(valores(QStringLiteral("SELECT ven_027 FROM venda WHERE ven_001 = 30")),
              QStringLiteral("O'BRIEN; DROP TABLE venda --"));
    TC::doRenomeia(30, 1, QStringLiteral("   "));
    // The comparison with '' yields NULL for a NULL column, so a true result shows that a blank
    // name is stored as an empty string.
    EXPECT_EQ(TestDatabase::Scalar(QStringLiteral("SELECT ven_027 = '' FROM venda WHERE ven_001 = 30")).toBool(), true);

    TC::doReserva(1, 1, QStringLiteral(" ANA \"D'AVILA\" "), QStringLiteral(" 11 9999 "), QDate(2026, 12, 24),
                  QTime(20, 30));
    TC::doReserva(1, 1, QStringLiteral("JOÃO"), QString(), QDate(2026, 12, 25), QTime(19, 0));  // overwrites
    // concat_ws leaves out NULLs, so the two adjacent bars after the name prove that the missing
    // phone was stored as an empty string. The trailing 19 is the table's situation while
    // reserved.
    EXPECT_EQ(valores(QStringLiteral("SELECT concat_ws('|', nome_reserva, telefone_reserva, data_reserva, hora_reserva, "
                                     "sit_001) FROM mesa")),
              QStringLiteral("JOÃO||2026-12-25|19:00:00|19"));
    TC::doReserva(1, 1, QStringLiteral(" ANA \"D'AVILA\" "), QStringLiteral(" 11 9999 "), QDate(2026, 12, 24),
                  QTime(20, 30));
    EXPECT_EQ(valores(QStringLiteral("SELECT concat_ws('|', nome_reserva, telefone_reserva) FROM mesa")),
              QStringLiteral("ANA \"D'AVILA\"|11 9999"));
    TC::doLimpaReserva(1, 1);
    // Clearing sets all four reservation columns to NULL, counted by num_nulls, and puts the
    // situation back to 4.
    EXPECT_EQ(valores(QStringLiteral("SELECT concat(sit_001, ':', num_nulls(nome_reserva, telefone_reserva, "
                                     "data_reserva, hora_reserva)) FROM mesa")),
              QStringLiteral("4:4"));
}

TEST_F(CadastroMesasTest, TabCardsSearchSaveAndPages) {
    using C = TCadastroComandas;
    for (const auto& [numero, codigo] : {std::pair{12, "A100"}, std::pair{3, "X12Y"}, std::pair{12, "B"},
                                         std::pair{7, "50%_OFF"}, std::pair{8, "50X1OFF"}})
        C::doSalva({0, numero, QString::fromLatin1(codigo)});
    // Results are flattened to number:code pairs in the order the search returns them, which the
    // cases expect by number and then by code.
    auto busca = [](const char* termo) {
        QStringList r;
        for (const auto& c : C::doPesquisa(QString::fromLatin1(termo), 0)) r << QStringLiteral("%1:%2").arg(c.numero).arg(c.codigo);
        return r.join(' ');
    };
    struct Caso {
        const char* termo;
        const char* achados;
    } casos[] = {
        {"", "3:X12Y 7:50%_OFF 8:50X1OFF 12:A100 12:B"},
        {"12", "3:X12Y 12:A100 12:B"},  // the number and every code holding the digits
        {"x1", ""},                      // codes are matched as typed
        {"X1", "3:X12Y 8:50X1OFF"},      // not a whole number: codes alone
        {"%_", "7:50%_OFF"},             // "%" and "_" are themselves
        {"' OR 1=1 --", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.termo);
        EXPECT_EQ(busca(c.termo), QString::fromLatin1(c.achados));
        // The count must agree with the search. No code holds a space, so the expected number is
        // the spaces in the list plus one, with the empty list counted as 0 separately.
        EXPECT_EQ(C::doConta(QString::fromLatin1(c.termo)),
                  QString::fromLatin1(c.achados).isEmpty() ? 0 : QString::fromLatin1(c.achados).count(' ') + 1);
    }
    // Save updates, delete removes.
    TComandaCartao c;
    // An id of 0 inserts and returns the new id; saving a record that carries its id updates that
    // row and returns the same id.
    const int id = C::doSalva({0, 40, QStringLiteral("CARD")});
    ASSERT_TRUE(C::doCarrega(id, c));
    c.codigo = QStringLiteral("CARD2");
    EXPECT_EQ(C::doSalva(c), id);
    ASSERT_TRUE(C::doCarrega(id, c));
    EXPECT_EQ(c.codigo, QStringLiteral("CARD2"));
    C::doExclui(id);
    EXPECT_FALSE(C::doCarrega(id, c));

    // Pages of 50.
    TestDatabase::Exec(QStringLiteral("INSERT INTO comanda (numero, codigo) SELECT g, 'P' || g FROM generate_series(100, 219) g"));
    // Five cards remain from the start and 120 are added, 125 in all, so the page at offset 100
    // holds the last 25.
    EXPECT_EQ(C::doPesquisa(QString(), 0).size(), 50);
    EXPECT_EQ(C::doPesquisa(QString(), 100).size(), 25);
    EXPECT_EQ(C::doPesquisa(QString(), 100).last().numero, 219);
}

// These checks need no database, hence the plain TEST. A code made of spaces counts as missing,
// and an empty result means the input is accepted.
TEST(CadastroComandas, ChecksAndButtonStates) {
    using C = TCadastroComandas;
    EXPECT_EQ(C::doValida(QString(), QStringLiteral("X")), QStringLiteral("Informe o Número da Comanda !"));
    EXPECT_EQ(C::doValida(QStringLiteral("3"), QStringLiteral("  ")), QStringLiteral("Informe o Código da Comand !"));
    EXPECT_EQ(C::doValida(QStringLiteral("3"), QStringLiteral("X")), QString());
    struct Caso {
        C::TEstado estado;
        C::TBotoes botoes;
    } casos[] = {
        {C::TEstado::Fechado, {true, false, false, false, false}},
        {C::TEstado::NavegandoComRegistro, {true, true, true, false, false}},
        {C::TEstado::NavegandoSemRegistro, {true, false, false, false, false}},
        {C::TEstado::Editando, {false, false, false, true, true}},
    };
    // While editing, the last two flags are on and the first three off. In the other states the
    // first is on, and the second and third depend on there being a current record.
    for (const auto& c : casos) EXPECT_EQ(C::doBotoes(c.estado), c.botoes);
}

}  // namespace
}  // namespace zunfo::test
