#pragma once
// The NF-e tests' station and database: a company of Curitiba with the tests' certificate, a
// station whose settings come from a map, and notes with their items written through the data
// module, so each case states only what differs.
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "support/MensagemErro.h"
#include "support/ScriptedResponder.h"
#include "support/SimuladorSefaz.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace zunfo::test {

class EstacaoNFe : public TdmNFeDados {
public:
    explicit EstacaoNFe(const QString& conexao = QString()) : TdmNFeDados(conexao) {}
    QMap<QString, QString> Config;
    TEmpresa Empresa;
    int RTC = 0;  // 1: the tax-reform groups are filled
    int LeInteger(const QString& s, const QString& c, int p) override {
        const auto it = Config.constFind(s + QLatin1Char('/') + c);
        return it == Config.cend() ? p : it->toInt();
    }
    QString LeString(const QString& s, const QString& c, const QString& p) override {
        const auto it = Config.constFind(s + QLatin1Char('/') + c);
        return it == Config.cend() ? p : *it;
    }
    bool LeBoolean(const QString& s, const QString& c, bool p) override {
        const auto it = Config.constFind(s + QLatin1Char('/') + c);
        return it == Config.cend() ? p : (*it == QLatin1String("1") || it->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    }
    QString LeSegredo(const QString& s, const QString& c) override { return LeString(s, c, QString()); }
    TEmpresa DadosEmpresa() override { return Empresa; }
    bool IsPreencheTagsRTC() override { return RTC == 1; }
    bool Internet = true;
    bool IsExisteConexaoInternet() override { return Internet; }
    // Set: the e-mail after an authorisation is recorded instead of sent.
    std::function<bool()> ConfiguraEmailTeste;
    std::function<void(const QString& aPara)> EnviarEmailTeste;
    bool ConfiguraEmail() override { return ConfiguraEmailTeste ? ConfiguraEmailTeste() : TdmNFeDados::ConfiguraEmail(); }
    void EnviarEmailAutomatico(const QString& aIdNota, const QString& aPara, const QString& aCopia,
                               const QString& aMensagem) override {
        if (EnviarEmailTeste) EnviarEmailTeste(aPara);
        else TdmNFeDados::EnviarEmailAutomatico(aIdNota, aPara, aCopia, aMensagem);
    }
};

class NFeTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;
    static void limpa();
    // A product of code `codigo` (mat_004); `extra`: "col = value, ..." after the insert.
    static void produto(int id, const QString& codigo, const QString& extra = QString());
    // A complete note of the station's environment and series 1, written like the editor
    // writes one; `ajuste` changes the header before it is stored. Its id.
    int nota(const std::function<void(QVariantMap&)>& ajuste = {});
    // An item of the note (normal regime taxes of a 10.00 product) changed by `ajuste`; the
    // header totals follow the items.
    void item(int idNFe, const std::function<void(QVariantMap&)>& ajuste = {});
    void totaliza(int idNFe);
    // The note made current with its items, as the console leaves it before an operation.
    void abre(int idNFe);
    QVariantMap linha(int idNFe);
    static QVariant valor(const QString& sql) { return TestDatabase::Scalar(sql); }
    static int conta(const QString& sql) { return TestDatabase::Scalar(sql).toInt(); }
    // The note filled, generated, signed and checked by the component; the signed XML, or
    // empty with the failure in `erro` (a test failure without it).
    QString gera(int idNFe, QString* erro = nullptr);
    // The signed XML against the official schemas the program ships; kept under
    // test-output/nfe55/<nome>.xml for a look.
    static void confereSchema(const QString& xml, const char* nome);
    // The station issues to a tax-authority simulator of Paraná (services table, CA, no waits).
    void LigaSimulador(std::unique_ptr<TSimuladorSefaz>& sefaz);

    QSqlDatabase db;
    ScriptedResponder dialogs;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<EstacaoNFe> estacao;
};

// A station issuing to the tax-authority simulator.
class EnvioNFe : public NFeTest {
public:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<TSimuladorSefaz> sefaz;
    QStringList passos;
    int fechamentos = 0;
};

}  // namespace zunfo::test
