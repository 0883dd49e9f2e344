/*
 * Drives the data module against a real test database and checks how the row in empresas becomes
 * the in-memory company record, and how an edit finds its way back. Building the module already
 * loads FDadosEmpresa and CarregaDadosEmpresa repeats that load on demand, while doGravaEmpresa
 * writes the edited qrEmpresa to the table. Tests change the row by SQL behind the module's back,
 * so the order of seeding, construction and reload decides what is proved. The main database must
 * be named before a module is built, and one module can exist at a time.
 */
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uMainDatabase.h"
#include "support/ScriptedResponder.h"
#include "support/SimuladorWeb.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QSqlDatabase>
#include <functional>
#include <gtest/gtest.h>

using namespace zunfo;

namespace {

// The data module with the internet probe and the postal-code lookup under the test's control.
// The constructor's own load runs the real probe, so rows seeded before construction carry a
// city code (or there is no row at all).
class TdmTeste : public Tdm {
public:
    using Tdm::Tdm;
    // Starts as false, so a reload that finds no city code stays offline until a test switches
    // this on.
    bool internet = false;
    QStringList consultas;
    // While the Tdm constructor runs, virtual calls still reach Tdm's own version because the
    // derived part does not exist yet; this answer counts from the first reload after
    // construction.
    bool IsExisteConexaoInternet() override { return internet; }
    // Keeps the postal code instead of looking it up, so the list shows both whether a lookup was
    // asked for and with which text. Neither the record nor the table changes here; a test that
    // wants the real lookup has to call Tdm::DoConsultaIbge by its qualified name.
    void DoConsultaIbge(const QString& ACEP) override { consultas << ACEP; }
};

// Nearly every value differs from what an empty field would load as, so a column that is not
// copied shows up in the comparison. The row leans on the fixture: cid_001 points to the seeded
// city and usu_001_1 to the seeded user. The city code is stored with its mask, '35.503-08', on
// purpose, to be loaded as 3550308.
const char* kEmpresaCompleta =
    "INSERT INTO empresas (emp_001, emp_002, emp_003, emp_004, emp_005, emp_007, emp_013, emp_014, cep_002, cep_003, "
    "cep_004, cid_001, codigo_ibge, crt_codigo, aliquota_sn, controla_justificativa_desconto, "
    "controla_justificativa_cancelamento, numero_pedido_por_canal, id_revenda, bloqueia_estoque_negativo, "
    "controla_desconto, percentual_desconto, habilita_online, modo_escpos, intervalo_monitoramento, "
    "intervalo_impressoes, fila_unica, exibe_msg_erro_impressora, exibe_msg_ocupado_impressora, taxa_servico, "
    "taxa_servico_regulamentada, usu_001_1, sit_001) VALUES "
    "(1, 'CANTINA DO ZÉ LTDA', 'CANTINA DO ZÉ', '11.222.333/0001-81', '123.456.789.110', '45-A', '(11) 3333-4444', "
    "'ze@cantina.example', '01310-100', 'BELA VISTA', 'AVENIDA PAULISTA', 3550308, '35.503-08', 3, 2.7500, true, "
    "true, 1, 12, true, true, 15, 1, 1, 7, 250, 1, 1, 1, 12.5000, 1, 1, 4)";

class DmEmpresa : public ::testing::Test {
protected:
    // The seeds form a chain that is inserted from the top down: city 3550308 belongs to state 35,
    // which belongs to country 1058. The company's city, state and country names are read through
    // that chain, so changing one of these keys means changing the others and kEmpresaCompleta
    // too.
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        db = test::TestDatabase::Connection();
        SetMainDatabaseName(db.connectionName());
        test::TestDatabase::Truncate({"empresas", "cidades", "estados", "paises", "usuarios"});
        test::TestDatabase::Exec("INSERT INTO paises VALUES (1058, 'BRASIL')");
        test::TestDatabase::Exec("INSERT INTO estados VALUES (35, 'SÃO PAULO', 'SP', 1058)");
        test::TestDatabase::Exec("INSERT INTO cidades VALUES (3550308, 'SÃO PAULO', '3550308', 35)");
        test::TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002) VALUES (1, 'GERENTE')");
    }
    // The modules are locals of the test bodies, so they are already destroyed when the name is
    // cleared here.
    void TearDown() override { SetMainDatabaseName(QString()); }

    QSqlDatabase db;
    // A fixture member, so it is in place before a test builds its module and also records the
    // wait window of the constructor.
    test::ScriptedResponder dialogs;
};

}  // namespace

// The inner block exists to end the module's life before the last two checks, which look at the
// state after destruction.
TEST_F(DmEmpresa, CreationOpensTheDatabaseFirstThenLoadsTheRecordUnderAWaitWindow) {
    test::TestDatabase::Exec(kEmpresaCompleta);
    bool abriu = false;
    {
        // The opening step changes the row: the record can only show it when loading came after.
        TdmTeste modulo([&] {
            // Set by the callback itself, which tells "the step never ran" apart from "it ran, but
            // after the load".
            abriu = true;
            test::TestDatabase::Exec("UPDATE empresas SET emp_003 = 'ABERTA ANTES'");
        });
        EXPECT_TRUE(abriu);
        EXPECT_EQ(&dm(), &modulo);
        EXPECT_EQ(modulo.FDadosEmpresa.NomeFantasia, "ABERTA ANTES");
        EXPECT_THROW(TdmTeste outro, Exception);  // one instance only
        // The refused second module must not take the registration of the first one with it.
        EXPECT_EQ(&dm(), &modulo);

        QList<DialogRequest::Kind> kinds;
        for (const DialogRequest& r : dialogs.Requests()) kinds << r.kind;
        // The requests are read after the refused second construction, so exactly one show and one
        // close also prove that the refusal came before a second wait window was opened.
        EXPECT_EQ(kinds, (QList<DialogRequest::Kind>{DialogRequest::Kind::WaitShow, DialogRequest::Kind::WaitClose}));
    }
    // The destructor has to withdraw the registration; otherwise dm() would hand out a reference
    // to a dead object instead of raising.
    EXPECT_FALSE(IsDmCriado());
    EXPECT_THROW(dm(), Exception);
}

// When a constructor throws, the destructor of that object does not run. The registration and the
// wait window therefore have to be undone on the constructor's own error path, and this test holds
// it to that.
TEST_F(DmEmpresa, FailedOpeningLeavesNoInstanceBehind) {
    EXPECT_THROW(TdmTeste modulo([] { throw Exception("servidor parado"); }), Exception);
    EXPECT_FALSE(IsDmCriado());
    EXPECT_FALSE(IsWaitMessageOpen());
}

// There is no explicit load here: the row is inserted first and the constructor's own load fills
// the record.
TEST_F(DmEmpresa, LoadsEveryFieldOfACompleteRow) {
    test::TestDatabase::Exec(kEmpresaCompleta);
    TdmTeste modulo;
    const TEmpresa& e = modulo.FDadosEmpresa;
    EXPECT_EQ(e.Id, 1);
    EXPECT_EQ(e.RazaoSocial, "CANTINA DO ZÉ LTDA");
    EXPECT_EQ(e.NomeFantasia, "CANTINA DO ZÉ");
    EXPECT_EQ(e.CNPJ, "11.222.333/0001-81");  // as stored
    EXPECT_EQ(e.InscricaoEstadual, "123.456.789.110");
    EXPECT_EQ(e.CEP, "01310-100");
    EXPECT_EQ(e.Logradouro, "AVENIDA PAULISTA");
    EXPECT_EQ(e.Numero, "45-A");
    EXPECT_EQ(e.Bairro, "BELA VISTA");
    // City and state are not columns of the company row; they are reached through cid_001, 3550308
    // to 'SÃO PAULO' and on to state 35, 'SP'.
    EXPECT_EQ(e.Cidade, "SÃO PAULO");
    // Unlike the CNPJ and the postal code, this one loses its mask on loading: '35.503-08' becomes
    // 3550308.
    EXPECT_EQ(e.CidadeIBGE, "3550308");
    EXPECT_EQ(e.UF, "SP");
    EXPECT_EQ(e.Telefone, "(11) 3333-4444");
    // The inserted row gives no site, and the record shows that as an empty text.
    EXPECT_EQ(e.Site, "");
    EXPECT_EQ(e.CRT, 3);
    EXPECT_EQ(e.Email, "ze@cantina.example");
    EXPECT_DOUBLE_EQ(e.AlquitaSN, 2.75);
    EXPECT_TRUE(e.ControlaJustificativaDesconto);
    EXPECT_TRUE(e.ControlaJustificativaCancelamento);
    EXPECT_EQ(e.NumeroPedidoPorCanal, 1);
    EXPECT_EQ(e.IdRevenda, 12);
    EXPECT_TRUE(e.BloqueiaVendaEstoqueNegativo);
    EXPECT_TRUE(e.ControlaDesconto);
    EXPECT_EQ(e.PercentualDesconto, 15);
    EXPECT_EQ(e.IntegraErpOnline, 1);
    EXPECT_TRUE(e.ModoEscpos);
    EXPECT_EQ(e.IntervaloMonitoramento, 7);
    EXPECT_EQ(e.IntervaloImpressoes, 250);
    EXPECT_EQ(e.FilaUnica, 1);
    EXPECT_TRUE(e.ExibeMsgErroImpressora);
    EXPECT_TRUE(e.ExibeMsgOcupadaImpressora);
    EXPECT_DOUBLE_EQ(e.PercentagemTaxaServico, 12.5);
    EXPECT_TRUE(e.TaxaServicoRegulamentada);

    // the company query carries the audit name, the country and the status text too
    EXPECT_EQ(modulo.qrEmpresa.FieldByName("inclusao").AsString(), "GERENTE");
    // The insert names no user for an edit, and the row must still be returned, with this column
    // null.
    EXPECT_TRUE(modulo.qrEmpresa.FieldByName("edicao").IsNull());
    EXPECT_EQ(modulo.qrEmpresa.FieldByName("pai_002").AsString(), "BRASIL");
    EXPECT_FALSE(modulo.qrEmpresa.FieldByName("situacao").AsString().isEmpty());
}

// Each case is one SQL assignment on the complete row plus the check of what it loads as. A null
// id_revenda gives -1 while a stored 0 stays 0, so the two remain distinguishable; the other
// numbers checked here fall back to 0, flags to false and texts to empty. The city code case
// strips blank, dot, slash, hyphen, backslash and hash.
TEST_F(DmEmpresa, NullsAndOddValuesGiveTheirDefaults) {
    test::TestDatabase::Exec(kEmpresaCompleta);
    TdmTeste modulo;
    struct Case {
        const char* set;  // applied to the complete row
        std::function<void(const TEmpresa&)> check;
    } cases[] = {
        {"id_revenda = NULL", [](const TEmpresa& e) { EXPECT_EQ(e.IdRevenda, -1); }},
        {"id_revenda = 0", [](const TEmpresa& e) { EXPECT_EQ(e.IdRevenda, 0); }},
        {"codigo_ibge = ' 35.503/08-\\#'", [](const TEmpresa& e) { EXPECT_EQ(e.CidadeIBGE, "3550308"); }},
        {"modo_escpos = 0, exibe_msg_erro_impressora = 0, exibe_msg_ocupado_impressora = 0, "
         "taxa_servico_regulamentada = 0",
         [](const TEmpresa& e) {
             EXPECT_FALSE(e.ModoEscpos);
             EXPECT_FALSE(e.ExibeMsgErroImpressora);
             EXPECT_FALSE(e.ExibeMsgOcupadaImpressora);
             EXPECT_FALSE(e.TaxaServicoRegulamentada);
         }},
        {"modo_escpos = 2", [](const TEmpresa& e) { EXPECT_TRUE(e.ModoEscpos); }},  // any non-zero is on
        {"modo_escpos = NULL, exibe_msg_erro_impressora = NULL, controla_desconto = NULL, "
         "bloqueia_estoque_negativo = NULL, controla_justificativa_desconto = NULL",
         [](const TEmpresa& e) {
             EXPECT_FALSE(e.ModoEscpos);
             EXPECT_FALSE(e.ExibeMsgErroImpressora);
             EXPECT_FALSE(e.ControlaDesconto);
             EXPECT_FALSE(e.BloqueiaVendaEstoqueNegativo);
             EXPECT_FALSE(e.ControlaJustificativaDesconto);
         }},
        {"crt_codigo = NULL, aliquota_sn = NULL, taxa_servico = NULL, percentual_desconto = NULL, "
         "intervalo_impressoes = NULL",
         [](const TEmpresa& e) {
             EXPECT_EQ(e.CRT, 0);
             EXPECT_EQ(e.AlquitaSN, 0.0);
             EXPECT_EQ(e.PercentagemTaxaServico, 0.0);
             EXPECT_EQ(e.PercentualDesconto, 0);
             EXPECT_EQ(e.IntervaloImpressoes, 0);
         }},
        {"cid_001 = NULL", [](const TEmpresa& e) {  // no city: no city, state either
             // The company row must survive the lack of a city. If the query dropped it, nothing
             // would be loaded and the record would still say 'SÃO PAULO' from the case before.
             EXPECT_EQ(e.Cidade, "");
             EXPECT_EQ(e.UF, "");
         }},
        {"emp_002 = NULL, emp_004 = '', emp_014 = NULL", [](const TEmpresa& e) {
             EXPECT_EQ(e.RazaoSocial, "");
             EXPECT_EQ(e.CNPJ, "");
             EXPECT_EQ(e.Email, "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // The row is rebuilt for each case, so the nulls of one do not leak into the next.
        test::TestDatabase::Exec("DELETE FROM empresas");
        test::TestDatabase::Exec(kEmpresaCompleta);
        test::TestDatabase::Exec(QStringLiteral("UPDATE empresas SET ") + QString::fromUtf8(c.set));
        // The same module serves all cases, so the record still holds the previous load. A field
        // that the load skipped on null would keep that old value and fail its check.
        modulo.CarregaDadosEmpresa();
        c.check(modulo.FDadosEmpresa);
    }
}

TEST_F(DmEmpresa, ARowOfNothingButItsKeyLoadsAsDefaults) {
    TdmTeste modulo;
    // Planted leftovers: the load has to overwrite them with defaults, not merely leave untouched
    // what the row does not provide.
    modulo.FDadosEmpresa.RazaoSocial = "ANTIGA";
    modulo.FDadosEmpresa.ModoEscpos = true;
    // The nulls are spelled out because a column left out of an insert takes its column default,
    // whereas an explicit NULL does not.
    test::TestDatabase::Exec(
        "INSERT INTO empresas (emp_001, aliquota_sn, controla_justificativa_desconto, controla_justificativa_cancelamento, "
        "numero_pedido_por_canal, bloqueia_estoque_negativo, controla_desconto, percentual_desconto, habilita_online, "
        "modo_escpos, intervalo_monitoramento, intervalo_impressoes, fila_unica, exibe_msg_erro_impressora, "
        "exibe_msg_ocupado_impressora, taxa_servico, taxa_servico_regulamentada) "
        "VALUES (1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    modulo.CarregaDadosEmpresa();
    const TEmpresa& e = modulo.FDadosEmpresa;
    EXPECT_EQ(e.Id, 1);
    EXPECT_EQ(e.RazaoSocial, "");
    EXPECT_FALSE(e.ModoEscpos);
    EXPECT_EQ(e.IdRevenda, -1);
    EXPECT_EQ(e.IntervaloMonitoramento, 0);
    EXPECT_FALSE(e.TaxaServicoRegulamentada);
}

TEST_F(DmEmpresa, WithoutARowTheRecordStaysAsItWas) {
    TdmTeste modulo;
    EXPECT_EQ(modulo.FDadosEmpresa.Id, 0);  // never loaded: neutral values
    // Here 0 means that no row was ever loaded; a loaded row with a null id_revenda gives -1
    // instead.
    EXPECT_EQ(modulo.FDadosEmpresa.IdRevenda, 0);
    test::TestDatabase::Exec(kEmpresaCompleta);
    modulo.CarregaDadosEmpresa();
    test::TestDatabase::Exec("DELETE FROM empresas");
    // This load finds no row and returns without clearing anything, so the values of the load
    // before it stay in use.
    modulo.CarregaDadosEmpresa();
    EXPECT_EQ(modulo.FDadosEmpresa.NomeFantasia, "CANTINA DO ZÉ");
    EXPECT_EQ(modulo.FDadosEmpresa.IdRevenda, 12);
}

// Fields are copied straight into the live record one after the other, so an error leaves a
// mixture. The order of copying in the load is thus visible behaviour: moving a field across
// id_revenda changes what this test sees.
TEST_F(DmEmpresa, AnErrorHalfwayKeepsTheFieldsCopiedSoFarAndTheOldRest) {
    test::TestDatabase::Exec(kEmpresaCompleta);
    TdmTeste modulo;
    ASSERT_EQ(modulo.FDadosEmpresa.PercentualDesconto, 15);

    // An older database without id_revenda: the load stops at that field.
    ASSERT_TRUE(db.transaction());
    // Two of these columns are copied before id_revenda and one after it, so the new values 'NOVO
    // NOME' and 0 must arrive while 40 must not replace 15.
    test::TestDatabase::Exec("UPDATE empresas SET emp_003 = 'NOVO NOME', numero_pedido_por_canal = 0, "
                             "percentual_desconto = 40");
    // PostgreSQL undoes a dropped column on rollback, which is why a transaction is open. The
    // module sees the change because it works on the same connection.
    test::TestDatabase::Exec("ALTER TABLE empresas DROP COLUMN id_revenda");
    EXPECT_NO_THROW(modulo.CarregaDadosEmpresa());
    // Without this the column would stay gone for later tests, since emptying the tables does not
    // restore it.
    db.rollback();

    EXPECT_EQ(modulo.FDadosEmpresa.NomeFantasia, "NOVO NOME");  // before the missing column
    EXPECT_EQ(modulo.FDadosEmpresa.NumeroPedidoPorCanal, 0);
    EXPECT_EQ(modulo.FDadosEmpresa.IdRevenda, 12);  // from here on: the previous load
    EXPECT_EQ(modulo.FDadosEmpresa.PercentualDesconto, 15);
    EXPECT_TRUE(dialogs.Modal().isEmpty());  // silently
}

TEST_F(DmEmpresa, AnEmptyCityCodeIsLookedUpByPostalCodeOnlyWithInternet) {
    TdmTeste modulo;
    test::TestDatabase::Exec(kEmpresaCompleta);
    struct Case {
        const char* codigo;
        bool internet;
        bool consulta;
    } cases[] = {
        {"NULL", true, true},
        {"'.-'", true, true},  // nothing left once the mask goes
        {"NULL", false, false},
        {"'3550308'", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo);
        // The codes carry their own SQL quotes, so NULL goes in as a null and not as a text.
        test::TestDatabase::Exec(QStringLiteral("UPDATE empresas SET codigo_ibge = %1").arg(c.codigo));
        modulo.internet = c.internet;
        modulo.consultas.clear();
        modulo.CarregaDadosEmpresa();
        // The lookup receives the postal code as stored, hyphen included.
        EXPECT_EQ(modulo.consultas, c.consulta ? QStringList{"01310-100"} : QStringList{});
    }
}

TEST_F(DmEmpresa, EditedCompanyRowIsWrittenBackAndALockedRowRefusesAtOnce) {
    test::TestDatabase::Exec(kEmpresaCompleta);
    TdmTeste modulo;
    // The length is given because the third byte is zero: without it the array would end there,
    // after two bytes. The last byte is not valid UTF-8, so a detour through text would show as
    // well.
    const QByteArray pfx("\x30\x82\x00\x01\xff", 5);
    modulo.qrEmpresa.Edit();
    modulo.qrEmpresa.FieldByName("certificado").SetValue(pfx);
    // The quote and the two hyphens would end a literal and start a comment if the value were
    // pasted into the statement; it must come back unchanged.
    modulo.qrEmpresa.FieldByName("senha_certificado").SetValue(QStringLiteral("s3cr3t'--"));
    modulo.qrEmpresa.FieldByName("emp_003").SetValue(QStringLiteral("NOVA FANTASIA"));
    modulo.qrEmpresa.Post();
    modulo.doGravaEmpresa();
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT certificado FROM empresas").toByteArray(), pfx);
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT senha_certificado FROM empresas").toString(), "s3cr3t'--");
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT emp_003 FROM empresas").toString(), "NOVA FANTASIA");
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT id_revenda FROM empresas").toInt(), 12);  // not in the update

    // Another station holds the row.
    QSqlDatabase outra = test::TestDatabase::Connection("dm_outra_estacao");
    // A row lock lasts until its transaction ends, so the second connection needs an open one;
    // otherwise the lock would be gone as soon as the SELECT finished.
    ASSERT_TRUE(outra.transaction());
    test::TestDatabase::Exec("SELECT 1 FROM empresas FOR UPDATE", "dm_outra_estacao");
    modulo.qrEmpresa.Edit();
    modulo.qrEmpresa.FieldByName("emp_003").SetValue(QStringLiteral("NAO GRAVA"));
    modulo.qrEmpresa.Post();
    try {
        // It must refuse instead of waiting: the lock is released further down in this same
        // thread, so a waiting write would never return.
        modulo.doGravaEmpresa();
        ADD_FAILURE() << "a locked row was written";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(Tdm::TagInstrucaoSQL))) << e.what();
    }
    outra.rollback();
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT emp_003 FROM empresas").toString(), "NOVA FANTASIA");
    // There is no new Edit or Post. The refused change is still held in qrEmpresa, and this call
    // writes it.
    modulo.doGravaEmpresa();  // the connection serves the next attempt
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT emp_003 FROM empresas").toString(), "NAO GRAVA");
}

TEST_F(DmEmpresa, TheCityCodeFoundByPostalCodeIsKeptAndStoredAndAFailureIsShown) {
    test::TestDatabase::Exec(kEmpresaCompleta);
    test::TestDatabase::Exec("UPDATE empresas SET codigo_ibge = NULL");
    test::TestHome home;
    test::SimuladorWeb web;
    // Registered by digits only, while the call below passes '01310-100': the lookup has to remove
    // the hyphen before it asks.
    web.Registra(QStringLiteral("01310100"), {QStringLiteral("Avenida Paulista"), QStringLiteral("Bela Vista"),
                                              QStringLiteral("São Paulo"), QStringLiteral("SP"), QStringLiteral("3550308")});
    TdmTeste modulo;
    // Forgets what construction showed, so the check for modal dialogs covers the lookup alone.
    dialogs.Clear();
    // The qualified name bypasses the recording override and runs the real lookup.
    modulo.Tdm::DoConsultaIbge(QStringLiteral("01310-100"));
    EXPECT_EQ(modulo.FDadosEmpresa.CidadeIBGE, "3550308");
    // The lookup stores the code itself; doGravaEmpresa is not called in this test.
    EXPECT_EQ(test::TestDatabase::Scalar("SELECT codigo_ibge FROM empresas WHERE emp_001 = 1").toString(), "3550308");
    EXPECT_TRUE(dialogs.Modal().isEmpty());

    // Neither service knows it: shown under "ALERTA", nothing raised, the record unchanged.
    web.SetViaCep404(true);
    dialogs.AllowNotices();
    modulo.Tdm::DoConsultaIbge(QStringLiteral("99999999"));
    EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
    EXPECT_TRUE(dialogs.LastText().endsWith(QStringLiteral("CEP não encontrado"))) << dialogs.LastText().toStdString();
    EXPECT_EQ(modulo.FDadosEmpresa.CidadeIBGE, "3550308");
}
