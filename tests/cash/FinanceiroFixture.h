#pragma once
// What the finance tests share: the output folder the printouts and exports stay in, the
// outside readers (pdftotext, the workbook reader) and builders of receivables, payables,
// payment methods and cash entries over the test database.
#include "core/PostagemFixture.h"

#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "platform/report/uRelatorio.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>

namespace zunfo::test {

inline QString saida(const QString& nome) {
    const QString pasta = QStringLiteral(ZUNFO_FINANCEIRO_OUTPUT_DIR);
    QDir().mkpath(pasta);
    return pasta + QLatin1Char('/') + nome;
}

// What an outside program prints for the file.
inline QString roda(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The prepared report as a PDF kept under `nome`, read back by pdftotext.
inline QString textoPdf(const Relatorio::TRelatorio& r, const QString& nome) {
    const QString pdf = saida(nome);
    r.ExportarPdf(pdf);
    return roda(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
}

// Every sheet of a workbook as the independent reader gives it: [{nome, linhas: [[{v, t, f, b}]]}].
inline QJsonArray lePlanilha(const QString& caminho) {
    return QJsonDocument::fromJson(
               roda(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZUNFO_PLANILHA_LEITOR), caminho}).toUtf8())
        .array();
}

// Confirms every supervisor question as user 7 and records the permission asked.
class MenuConfirma : public IMenuTela {
public:
    MenuConfirma() { SetMenuTela(this); }
    ~MenuConfirma() override { SetMenuTela(nullptr); }
    bool PedeConfirmacao(const QString& campo, const QString&, int& id) override {
        campos << campo;
        id = 7;
        return true;
    }
    void AbreCaixa() override {}
    void EmiteNotificacao(const QString&, const QString&, int) override {}
    void FechaNotificacao() override {}
    QStringList campos;
};

// Receivables, payables, methods and cash entries of company 1, logged in as user 7 "ANA";
// notices pass unscripted, so refusals are read from the recorded dialogs.
class FinanceiroBase : public PostagemTest {
protected:
    void SetUp() override {
        PostagemTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        DadosSessao() = Projeto();
        DadosSessao().iEmp = 1;
        DadosSessao().iUsuario = 7;
        DadosSessao().sUsuario = QStringLiteral("ANA");
        dialogs.AllowNotices();
        limpaBase();
        TestDatabase::Exec("INSERT INTO fornecedor (id_fornecedor, nome_fantasia, razao_social, id_empresa, tipo_pessoa) "
                           "VALUES (1, 'DISTRIBUIDORA', 'DISTRIBUIDORA LTDA', 1, 'J')");
        // Payables need an account; this one belongs to no income-statement group.
        TestDatabase::Exec("INSERT INTO conta (id_conta, id_empresa, descricao, codigo_conta, nivel, id_pai, tipo_conta, "
                           "id_situacao) VALUES (99, 1, 'DIVERSOS', '9.9.99', 3, 0, 'D', 4)");
    }
    void TearDown() override {
        DadosSessao() = Projeto();
        if (TestDatabase::Available()) limpaBase();
        PostagemTest::TearDown();
    }
    static void limpaBase() {
        TestDatabase::Exec("DROP TRIGGER IF EXISTS tg_falha ON creceber_parcela");
        TestDatabase::Truncate({"cpagar", "conta", "conta_dre", "fornecedor", "formapgto", "usuarios"});
    }
    // A method with its days to credit and card fee.
    static void forma(int id, const char* nome, int prazo = 0, double taxa = 0, bool fiado = false, int situacao = 4) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, sit_001, "
                                          "prazo_credito, taxa_cartao, b_fiado) VALUES (%1, 1, '%2', 1, %3, %4, %5, %6)")
                               .arg(id)
                               .arg(QString::fromUtf8(nome))
                               .arg(situacao)
                               .arg(prazo)
                               .arg(taxa)
                               .arg(fiado ? QStringLiteral("true") : QStringLiteral("false")));
    }
    // A finished sale of `total` at the given moment (SQL timestamp text).
    static void vendaEm(int id, const char* momento, double total, int cliente = 0, int situacao = 1) {
        venda(id, situacao, cliente);
        TestDatabase::Exec(QStringLiteral("UPDATE venda SET ven_004 = %2, ven_009 = %3 WHERE ven_001 = %1 AND emp_001 = 1")
                               .arg(id)
                               .arg(QLatin1String(momento))
                               .arg(total));
    }
    // A cash entry of shift 1 (created when missing).
    static void entrada(int item, const char* tipo, const char* classificacao, double valor, const char* momento,
                        int forma = 0, int venda = 0) {
        TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura) "
                           "VALUES (1, 1, 4, localtimestamp) ON CONFLICT DO NOTHING");
        TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, data, "
                                          "id_formapgto, id_venda, classificacao) VALUES (1, 1, %1, '%2', %3, %4, %5, %6, %7)")
                               .arg(item)
                               .arg(QLatin1String(tipo))
                               .arg(valor)
                               .arg(QLatin1String(momento))
                               .arg(forma == 0 ? QStringLiteral("NULL") : QString::number(forma))
                               .arg(venda == 0 ? QStringLiteral("NULL") : QString::number(venda))
                               .arg(classificacao ? QStringLiteral("'%1'").arg(QLatin1String(classificacao))
                                                  : QStringLiteral("NULL")));
    }
    // A receivable of the customer's sale; its key.
    static int receber(int cliente, int venda, double valor, const char* data = "localtimestamp",
                       const char* vencimento = "localtimestamp + interval '30 days'", int situacao = 4) {
        return TestDatabase::Scalar(QStringLiteral("INSERT INTO creceber (id_empresa, data, id_cliente, id_venda, nota, "
                                                   "valor_nota, valor, valor_pago, data_vencimento, id_situacao) VALUES "
                                                   "(1, %1, %2, %3, %3, %4, %4, 0, %5, %6) RETURNING id_creceber")
                                        .arg(QLatin1String(data))
                                        .arg(cliente)
                                        .arg(venda)
                                        .arg(valor)
                                        .arg(QLatin1String(vencimento))
                                        .arg(situacao))
            .toInt();
    }
    // An amount already applied to a receivable.
    static void parcela(int receber, int numero, double valor) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO creceber_parcela (id_creceber, parcela, id_empresa, valor, data, "
                                          "id_situacao) VALUES (%1, %2, 1, %3, localtimestamp, 4)")
                               .arg(receber)
                               .arg(numero)
                               .arg(valor));
        TestDatabase::Exec(QStringLiteral("UPDATE creceber SET valor_pago = valor_pago + %2 WHERE id_creceber = %1")
                               .arg(receber)
                               .arg(valor));
    }
    // A payable of account `conta` (0: the groupless 99) with its emission and due dates (SQL texts).
    static int pagar(double valor, const char* data, const char* vencimento, int situacao = 4, int conta = 0,
                     double pago = 0) {
        return TestDatabase::Scalar(QStringLiteral("INSERT INTO cpagar (id_empresa, id_fornecedor, data, id_conta, nota, valor_nota, valor, "
                                                   "data_vencimento, documento, especie, id_situacao, valor_pago, descricao) "
                                                   "VALUES (1, 1, %1, %2, 1, %3, %3, %4, '1/1', 0, %5, %6, 'CONTA %3') "
                                                   "RETURNING id_cpagar")
                                        .arg(QLatin1String(data))
                                        .arg(conta == 0 ? 99 : conta)
                                        .arg(valor)
                                        .arg(QLatin1String(vencimento))
                                        .arg(situacao)
                                        .arg(pago))
            .toInt();
    }
};

}  // namespace zunfo::test
