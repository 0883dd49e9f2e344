#pragma once
// The NFC-e tests' database: a company, units, payment methods, products with their fiscal
// codes and closed sales written with plain SQL, so each case states only what differs.
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "support/MensagemErro.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace zunfo::test {

class TSimuladorSefaz;

// A station whose settings come from a map (section/key), so threads and cases never share
// a settings file.
class EstacaoNFCe : public TdmNFCeDados {
public:
    explicit EstacaoNFCe(const QString& conexao = QStringLiteral("zunfo_nfce_teste")) : TdmNFCeDados(conexao) {}
    QMap<QString, QString> Config;
    int RTC = -1;  // -1: the module's own rule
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
    void GravaString(const QString& s, const QString& c, const QString& v) override { Config[s + QLatin1Char('/') + c] = v; }
    bool IsPreencheTagsRTC() override { return RTC < 0 ? TdmNFCeDados::IsPreencheTagsRTC() : RTC == 1; }
    // The company record as the main data module would hold it, and postal code -> city code.
    TEmpresa Empresa;
    QMap<QString, int> CodigosIBGE;
    QStringList CepsConsultados;
    TEmpresa DadosEmpresa() override { return Empresa; }
    // The company the station works for; 0: the logged one.
    int EmpresaDaEstacao = 0;
    int IdEmpresa() override { return EmpresaDaEstacao > 0 ? EmpresaDaEstacao : TdmNFCeDados::IdEmpresa(); }
    int doConsultaCodigoIBGE(const QString& cep) override {
        CepsConsultados << cep;
        return CodigosIBGE.value(cep, 0);
    }
};

struct ProdutoFiscal {
    ProdutoFiscal(int i) : id(i) {}  // NOLINT: {1} reads as product 1
    int id;
    QString ncm = QStringLiteral("21069090");
    QString cfop = QStringLiteral("5102");
    QString origem = QStringLiteral("0");
    QString cst = QStringLiteral("0");
    QString csosn = QStringLiteral("102");
    QString icms = QStringLiteral("18");
    QString pisCst = QStringLiteral("1");
    QString pis = QStringLiteral("1.65");
    QString cofinsCst = QStringLiteral("1");
    QString cofins = QStringLiteral("7.6");
    QString extra;  // "col = value, ..." for an UPDATE after the insert
};

struct VendaFechada {
    int id;
    QString canal = QStringLiteral("B");
    QString desconto = QStringLiteral("0");
    QString acrescimo = QStringLiteral("0");
    QString taxaAdicional = QStringLiteral("0");
    bool taxaEntrega = false;
    QString cpf;
    int cliente = 0;
    int pedido = 12;
    bool fechamento = true;
    // (product, quantity, line total) per line
    std::vector<std::tuple<int, QString, QString>> linhas;
    // (payment method, amount) per payment line
    std::vector<std::pair<int, QString>> pagamentos{{1, QStringLiteral("10")}};
};

class NFCeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A test certificate of the company, its password and CSC, the shipped schemas; homologation.
    void configuraAssinatura();
    // The issuing company of Curitiba (PR, normal regime) and products 1 to 3 (3 with a wrong EAN).
    void cenarioBalcao();
    // The tax authority of Paraná on loopback, knowing the company's test CSC; the station's
    // services file and root certificate point at it and it waits for no query.
    std::unique_ptr<TSimuladorSefaz> simuladorParana();
    // A closed counter sale of three lines paid in two lines.
    void vendaBalcao(int id, const std::function<void(VendaFechada&)>& ajuste = {});
    static void limpa();
    static void empresa(int crt);
    static void produto(const ProdutoFiscal& p);
    static void fecha(const VendaFechada& v);
    static QVariant valor(const QString& sql) { return TestDatabase::Scalar(sql); }
    static double numero(const QString& sql) { return TestDatabase::Scalar(sql).toDouble(); }
    static int conta(const QString& sql) { return TestDatabase::Scalar(sql).toInt(); }

    QSqlDatabase db;
    ScriptedResponder dialogs;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<EstacaoNFCe> estacao;
};

// The message the work raised, empty when it raised nothing.
inline QString erroDe(const std::function<void()>& work) {
    const QString m = MensagemDe(work);
    return m == QLatin1String("(nada foi levantado)") ? QString() : m;
}

}  // namespace zunfo::test
