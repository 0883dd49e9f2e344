/*
 * Prepares the database, session and program folder for settings tests, and offers helpers to look
 * into the saved file and the screen's widgets. Much of this state is global, so each TearDown
 * undoes what its SetUp installed. The fiscal fixture builds on the general one: its set-up runs
 * after the base's and its clean-up before it.
 */
#pragma once
// The settings screen's tests: a program folder of their own, the test database with one
// company (tab numbers 1 to 500, a city) and the scripted responder.
#include "admin/uConfiguracaoDados.h"
#include "admin/uConfiguracaoFiscal.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "support/FakeClock.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <memory>

namespace zunfo::test {

class ConfiguracaoBanco : public ::testing::Test {
protected:
    void SetUp() override {
        ZUNFO_REQUIRE_DB();
        home = std::make_unique<TestHome>();
        SetMainDatabaseName(TestDatabase::Connection().connectionName());
        TestDatabase::Truncate({"config_mobile", "empresas", "cidades", "estados", "paises"});
        // The rows are linked by their codes: company 1 is in city 3550308, which is in state 35,
        // which is in country 1058. They are inserted from the country down.
        TestDatabase::Exec("INSERT INTO paises (pai_001, pai_002) VALUES (1058, 'BRASIL')");
        TestDatabase::Exec("INSERT INTO estados (est_001, est_002, est_003, pai_001) VALUES (35, 'SÃO PAULO', 'SP', 1058)");
        TestDatabase::Exec("INSERT INTO cidades (cid_001, cid_002, est_001) VALUES (3550308, 'SÃO PAULO', 35), (3509502, 'CAMPINAS', 35)");
        TestDatabase::Exec(
            "INSERT INTO empresas (emp_001, emp_002, emp_003, emp_004, emp_012, cid_001, numero_comanda_inicio, numero_comanda_fim, "
            "taxa_servico, tipo_couvert_mesa, modo_escpos, intervalo_monitoramento) "
            "VALUES (1, 'PIZZARIA BOA MASSA LTDA', 'BOA MASSA', '11222333000181', '1', 3550308, 1, 500, 10, 0, 0, 5)");
        DadosSessao() = Projeto();
        // Must match emp_001 of the company inserted above.
        DadosSessao().iEmp = 1;
        responder.AllowNotices();
    }
    void TearDown() override {
        admin::SetMenuConfiguracao(nullptr);
        admin::TEtapasConfiguracao::Limpa();
        DadosSessao() = Projeto();
        SetMainDatabaseName(QString());
        home.reset();
    }
    static QString arquivoCfg() { return admin::TConfiguracaoDados::ArquivoCFG(); }
    // The entry is read as text, boolean and number, and one non-default answer is enough.
    // QString() equals an empty string, so an entry that reads as empty, false and 0 counts as
    // absent.
    static bool temLinha(const QString& nome) {
        return LerStringXML(nome, arquivoCfg()) != QString() || LerBooleanXML(nome, arquivoCfg()) ||
               LerFloatXML(nome, arquivoCfg()) != 0.0;
    }
    // A widget of the screen by name, failing the test when it is missing.
    template <class W, class F>
    static W* w(F& f, const char* nome) {
        // The template keyword is needed because the type of f is a template parameter. EXPECT is
        // used since ASSERT cannot return from a function with a value; a missing widget therefore
        // reaches the caller as null.
        auto* x = f.template findChild<W*>(QString::fromLatin1(nome));
        EXPECT_NE(x, nullptr) << nome;
        return x;
    }
    FakeClock relogio{QDateTime(QDate(2026, 6, 1), QTime(10, 0))};
    std::unique_ptr<TestHome> home;
    ScriptedResponder responder;
};

// The fiscal pages registered, their dialogs left empty (cancelled) unless a test installs one.
class ConfiguracaoFiscalBanco : public ConfiguracaoBanco {
protected:
    void SetUp() override {
        ConfiguracaoBanco::SetUp();
        // A fatal failure in the base only returns from the base's own SetUp, so it is checked
        // again here.
        if (HasFatalFailure()) return;
        admin::RegistraConfiguracaoFiscal();
        admin::InteracaoFiscal() = admin::TInteracaoFiscal();
    }
    void TearDown() override {
        admin::InteracaoFiscal() = admin::TInteracaoFiscal();
        ConfiguracaoBanco::TearDown();
    }
};

}  // namespace zunfo::test
