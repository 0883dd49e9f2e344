#pragma once
// The SAT module's tests: a real database with a company's products, payment methods and
// closed sales written with plain SQL, a program folder with the device settings, and the
// tests' SAT simulator as the station's device.
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "fiscal/sat/uDmSAT.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "support_cfe.h"
#include "support_sat.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>
#include <vector>

namespace zunfo::test {

// The module with the company record the tests give.
class TdmSATTeste : public TdmSAT {
public:
    TEmpresa Empresa;
    QStringList Status;  // "title|text" of each progress message, then "FECHA"
    TdmSATTeste() {
        OnMensagemStatus = [this](const QString& a, const QString& m) { Status << a + QLatin1Char('|') + m; };
        OnFechaStatus = [this] { Status << QStringLiteral("FECHA"); };
    }

protected:
    TEmpresa DadosEmpresa() override { return Empresa; }
};

struct LinhaVenda {
    int produto;
    QString qtde;
    QString unitario;
    QString total;
    QString desconto = QStringLiteral("0");
    QString acrescimo = QStringLiteral("0");
};

struct VendaSAT {
    int id;
    QString canal = QStringLiteral("B");
    QString desconto = QStringLiteral("0");      // of the closing (enc_007)
    QString acrescimo = QStringLiteral("0");     // of the closing (enc_006)
    QString taxaAdicional = QStringLiteral("0");
    QString cpf;
    int cliente = 0;
    int pedido = 12;
    QString logistica;
    QString tipoRetirada;
    bool fechamento = true;
    std::vector<LinhaVenda> linhas;
    // (payment method, amount without change, change)
    std::vector<std::tuple<int, QString, QString>> pagamentos;
};

class SATTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Config.ini and the device keys of CONF/CONFIGURACAO.XML for the simulator; CRT of the company.
    void configuraEstacao(int crt = 1);
    void escreveConfigIni(int prazo = 20, const QString& extra = QString());
    static void produto(int id, const QString& extra = QString());
    static void fecha(const VendaSAT& v);
    // A counter sale of two lines paid in cash: 3 x 3.33 = 9.99 and 0.5 of 10.00.
    VendaSAT vendaSimples(int id);
    static QVariant valor(const QString& sql) { return TestDatabase::Scalar(sql); }
    static int conta(const QString& sql) { return TestDatabase::Scalar(sql).toInt(); }
    int vendasNoAparelho() const { return sim->Estado().value(QStringLiteral("vendas")).toInt(); }

    QSqlDatabase db;
    ScriptedResponder dialogs;
    std::unique_ptr<TestHome> home;
    std::unique_ptr<testes::TSimuladorSAT> sim;
    std::unique_ptr<TdmSATTeste> sat;
};

// The message the work raised, empty when it raised nothing.
QString erroDe(const std::function<void()>& work);

}  // namespace zunfo::test
