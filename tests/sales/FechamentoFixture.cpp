/*
 * Sets up an open sale with its registers, payment forms and session, and gives the checkout tests
 * the doubles and probes they work with. estado(), paga() and acoes() prepare what a closing
 * needs, with callbacks that record instead of printing or asking, while EmissorDuplo stands in
 * for the fiscal emitter. Other helpers add a line from a second connection at chosen moments of
 * the closing, or kill a child process halfway through it. cobranca() and retrato() then turn the
 * database into text that a test can compare.
 */
#include "FechamentoFixture.h"

#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uLancamentoVenda.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QThread>
#include <QSqlQuery>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace zunfo::test {

using vendas::TEstadoFechamento;

// Notes the call, counts the closing's lines visible on the main connection, runs the test's hook
// and then ends as modo says. Sucesso is the only mode that returns normally; the others throw.
void EmissorDuplo::envia(const char* nome, int venda) {
    chamadas << QString::fromLatin1(nome);
    QSqlQuery q(MainDatabase());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM encerravendaitem ei JOIN encerravenda e ON e.enc_001 = ei.enc_001 "
                             "WHERE e.ven_001 = :venda"));
    q.bindValue(QStringLiteral(":venda"), venda);
    // -2 means the query failed, which keeps it apart from 0, a query that ran and found no
    // closing lines.
    linhasVistas = q.exec() && q.next() ? q.value(0).toInt() : -2;
    // The hook runs before the outcome is decided, so a test can act in the middle of the emission
    // in the failing modes too.
    if (durante) durante();
    switch (modo) {
    case Modo::Sucesso: return;
    case Modo::Falha: throw Exception(QStringLiteral("Rejeição 539: Duplicidade de NF-e"));
    case Modo::Offline: throw Exception(QStringLiteral("Sem resposta do servidor: OFFLINE ATIVADA"));
    case Modo::Pendente: {
        // The document may be at the tax authority: kept on a connection of its own, so the
        // closing's rollback cannot take it.
        {
            QSqlDatabase propria = TestDatabase::Connection(QStringLiteral("nfce_duplo"));
            QSqlQuery g(propria);
            g.prepare(QStringLiteral("INSERT INTO nfce_duplo (venda, situacao) VALUES (:venda, 'PENDENTE')"));
            g.bindValue(QStringLiteral(":venda"), venda);
            g.exec();
        }
        // Set before the throw, since nothing after it would run.
        pendente = true;
        throw Exception(QStringLiteral("Lote em processamento, consulte mais tarde"));
    }
    }
}

void FechamentoTest::SetUp() {
    VendasTest::SetUp();
    // A skip in the base SetUp() returns only from that function, so this one has to stop by
    // itself before it touches the database.
    if (IsSkipped()) return;
    TestDatabase::Exec("CREATE TABLE IF NOT EXISTS nfce_duplo (venda integer, situacao text)");
    TestDatabase::Truncate({"nfce_duplo", "tipo_justificativa"});
    caixaModulo = std::make_unique<TdmCaixa>();
    // A reference to the shared session, so these assignments change what the code under test
    // reads; TearDown() puts a blank Projeto back.
    Projeto& s = DadosSessao();
    s.iEmp = 1;
    s.iUsuario = 7;
    s.sUsuario = QStringLiteral("CAIXA 1");
    s.iIDCaixa = 1;
    caixa(1);
    caixa(2);
    // The forms differ in the flags a closing can depend on: 3 and 6 are both b_fiado but only 3
    // has an id_conta, 2 has tef set, 4 has vale_credito and 5 has gera_fiscal.
    TestDatabase::Exec(
        "INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, b_fiado, sit_001, id_conta, tef, indice_tef, "
        "gera_fiscal, vale_credito, b_devolucao) VALUES "
        "(1, 1, 'DINHEIRO', 1, false, 4, NULL, 0, 0, 0, false, false), "
        "(2, 1, 'CARTAO', 3, false, 4, NULL, 1, 1, 0, false, false), "
        "(3, 1, 'FIADO', 5, true, 4, 9, 0, 0, 0, false, false), "
        "(4, 1, 'VALE CREDITO', 9, false, 4, NULL, 0, 0, 0, true, false), "
        "(5, 1, 'PIX', 17, false, 4, NULL, 0, 0, 1, false, false), "
        "(6, 1, 'FIADO SEM CONTA', 5, true, 4, NULL, 0, 0, 0, false, false)");
    cliente(kCliente, 0, 500, true, 80, "MARIA");
    produto({1, QStringLiteral("1"), 1, 100});
    produto({2, QStringLiteral("2"), 1, 100});
    vendaAberta();
    // Only the address is registered, so the emitter must be withdrawn before this fixture goes
    // away, which TearDown() does first.
    vendas::DefineEmissorNFCe(&emissor);
}

void FechamentoTest::TearDown() {
    vendas::DefineEmissorNFCe(nullptr);
    caixaModulo.reset();
    DadosSessao() = Projeto();
    // googletest calls TearDown() even after a skipped SetUp(), when there may be no server to run
    // the TRUNCATE.
    if (TestDatabase::Available()) TestDatabase::Truncate({"nfce_duplo", "tipo_justificativa"});
    VendasTest::TearDown();
}

// abertura is pasted as an SQL expression and fills both ven_004 and dat_001_1. The stored total
// of 100 agrees with the two lines, 2 x 25 + 1 x 50, so changing a line means changing the total
// with it.
void FechamentoTest::vendaAberta(const char* canal, const QString& abertura) {
    TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_024, ven_004, dat_001_1, ven_009, "
                                      "ven_029) VALUES (%1, 1, 0, '%2', %3, %3, 100, 42)")
                           .arg(kVenda)
                           .arg(QLatin1String(canal), abertura));
    linhaCom(kVenda, 1, 1, 2, 25);
    linhaCom(kVenda, 2, 2, 1, 50);
}

TEstadoFechamento FechamentoTest::estado() {
    TEstadoFechamento e;
    EXPECT_TRUE(vendas::TFechamentoVenda::Carrega(e, kVenda, 1));
    vendas::TFechamentoVenda::CarregaFormas(e);
    // Takes the first form of the first list, or 0 when the list is empty, since front() needs an
    // element.
    e.cod_pag[0] = e.formas[0].isEmpty() ? 0 : e.formas[0].front().for_001;
    e.bPermiteDesconto = true;
    e.ckImprimirCupom = true;
    e.deconto_acrescimo = 0;
    // Comes last because it works on the state filled in above.
    vendas::TFechamentoVenda::CalculaValorPago(e, false);
    return e;
}

// Clears three slots before filling them, so nothing stays from an earlier call, and is meant for
// up to three payments. With {1, 60} and {2, 40}, cod_pag becomes 1, 2, 0 and valor_pag 60, 40, 0.
void FechamentoTest::paga(TEstadoFechamento& e, std::initializer_list<std::pair<int, double>> linhas) {
    e.valor_pag = {0, 0, 0};
    e.cod_pag = {0, 0, 0};
    int i = 0;
    for (auto [forma, valor] : linhas) {
        e.cod_pag[i] = forma;
        e.valor_pag[i] = valor;
        ++i;
    }
}

// The callbacks capture the fixture and read planoConfirmado, escolhaFiscal and internet when they
// are called, so a test may still change these after taking the actions.
vendas::TAcoesFechamento FechamentoTest::acoes() {
    vendas::TAcoesFechamento a;
    a.Imprime = [this](vendas::TImpressaoFechamento tipo, bool fila, const TEstadoFechamento&) {
        // Indexed by the value of TImpressaoFechamento, so the names must follow the order of that
        // enumeration.
        static const char* nomes[] = {"ViaNaoFiscal", "Venda",      "SegundaVia",    "Revisao", "Cozinha",
                                      "ValeProduto",  "PainelSenha", "SaldoCreditos", "Gaveta"};
        impressoes << QString::fromLatin1(nomes[int(tipo)]) + (fila ? QStringLiteral(" fila") : QString());
    };
    a.PlanoCrediario = [this](int venda, int cliente, double valor) -> std::optional<vendas::TPlanoConfirmado> {
        // An empty result stands for a credit plan that was not confirmed.
        if (!planoConfirmado) return std::nullopt;
        vendas::TPlanoConfirmado p;
        p.id_cliente = cliente;
        p.nome_cliente = QStringLiteral("MARIA");
        // The last instalment takes the rounding difference, so the three add up to the value: 100
        // gives 33.33, 33.33 and 33.34, due on the 10th of February, March and April 2026.
        const double terco = std::round(valor / 3 * 100) / 100;
        for (int k = 1; k <= 3; ++k)
            p.parcelas.append({QStringLiteral("%1-%2").arg(venda).arg(k), QDate(2026, 1, 10).addMonths(k),
                               k < 3 ? terco : valor - 2 * terco});
        return p;
    };
    a.EscolhaFiscal = [this]() {
        perguntasFiscais << QStringLiteral("TfrmChamaFiscal");
        return escolhaFiscal;
    };
    a.IsExisteConexaoInternet = [this] { return internet; };
    return a;
}

// One text to take before and after an operation that must leave no trace. The sale, without
// ven_029, and its lines are compared in full, customers and products by their balances and stock,
// and the remaining tables only by their number of rows.
QString FechamentoTest::retrato() {
    QStringList partes;
    for (const char* sql :
         {"SELECT COALESCE(string_agg((to_jsonb(v) - 'ven_029')::text, '|'), '') FROM venda v",
          "SELECT COALESCE(string_agg(to_jsonb(i)::text, '|' ORDER BY ite_001), '') FROM vendaitem i",
          "SELECT COUNT(*) FROM encerravenda", "SELECT COUNT(*) FROM encerravendaitem", "SELECT COUNT(*) FROM caixaitem",
          "SELECT COUNT(*) FROM creceber", "SELECT COUNT(*) FROM movimentocontacliente",
          "SELECT COUNT(*) FROM movimentoestoque",
          "SELECT string_agg(cli_001 || ':' || COALESCE(saldo_atual, 0) || ':' || COALESCE(credito, 0), ',') FROM clientes",
          "SELECT string_agg(mat_001 || ':' || mat_016, ',' ORDER BY mat_001) FROM materiais"})
        partes << TestDatabase::Scalar(QString::fromLatin1(sql)).toString();
    return partes.join(QStringLiteral(" / "));
}

namespace {

TNovoItemVenda linhaDoGarcom() {
    TNovoItemVenda i;
    i.IdProduto = 2;
    i.Quantidade = 1;
    i.ValorUnitario = 25;
    i.ValorTotal = 25;
    return i;
}

}  // namespace

// With aAtualizaTotal false the line goes in while the sale's stored total stays behind, which
// reproduces the moment between those two writes. This line is expected to be accepted, so an
// exception fails the test.
void FechamentoTest::linhaDeOutraEstacao(bool aAtualizaTotal) {
    emOutraEstacao(QStringLiteral("garcom"), [aAtualizaTotal](QSqlDatabase db) {
        TOpcoesLancamento o;
        o.AtualizaTotalVenda = aAtualizaTotal;
        try {
            TLancamentoVenda::doAdicionaItemVenda(kVenda, linhaDoGarcom(), o, db);
        } catch (const Exception& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    });
}

// Returns the running thread, which the caller must wait for and delete. aRecusada is written from
// that thread and has to outlive it. Only EVendaNaoAceitaItens counts as a refusal; any other
// exception leaves it false.
QThread* FechamentoTest::linhaAguardandoTrava(std::atomic<bool>& aRecusada) {
    aRecusada = false;
    return iniciaEstacao(QStringLiteral("garcom"), [&aRecusada](QSqlDatabase db) {
        try {
            TLancamentoVenda::doAdicionaItemVenda(kVenda, linhaDoGarcom(), {}, db);
        } catch (const EVendaNaoAceitaItens&) {
            aRecusada = true;
        } catch (const Exception&) {
        }
    });
}

std::string FechamentoTest::cobranca() {
    return TestDatabase::Scalar(
               "SELECT CASE WHEN v.sit_001 = 1 THEN 'fechada ' || ((SELECT sum(i.ite_005) FROM vendaitem i WHERE "
               "i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 AND i.sit_001 = 4) + COALESCE(v.ven_008, 0) - "
               "COALESCE(v.ven_007, 0))::numeric(10,2) || ' ' || v.ven_009::numeric(10,2) || ' ' || (SELECT "
               "COALESCE(sum(c.valor), 0) FROM caixaitem c WHERE c.id_venda = v.ven_001)::numeric(10,2) "
               "ELSE 'aberta ' || (SELECT count(*) FROM vendaitem i WHERE i.ven_001 = v.ven_001 AND i.sit_001 = 4) || "
               "' ' || (SELECT count(*) FROM encerravenda e WHERE e.ven_001 = v.ven_001) || ' ' || (SELECT count(*) "
               "FROM caixaitem c WHERE c.id_venda = v.ven_001) END FROM venda v WHERE v.ven_001 = 10 AND v.emp_001 = 1")
        .toString()
        .toStdString();
}

// Repeats one closing per moment, with the other station's line arriving before the load, after
// it, or at a mark that aConfirma reports through its callback. The texts in quando choose the
// moment, so they must match the ones compared here or a mark of the closing exactly.
void FechamentoTest::linhaEmCadaMomento(const std::vector<TMomentoLinha>& aMomentos, const std::function<void()>& aPrepara,
                                        const std::function<void()>& aCarrega,
                                        const std::function<bool(const std::function<void(const char*)>&)>& aConfirma) {
    for (const TMomentoLinha& m : aMomentos) {
        SCOPED_TRACE(m.quando);
        // Every moment starts again from the same two-line sale, whatever the previous one closed
        // or added.
        TestDatabase::Truncate({"venda", "vendaitem", "encerravenda", "encerravendaitem", "caixaitem", "movimentoestoque"});
        vendaAberta();
        aPrepara();
        const std::string quando = m.quando;
        if (quando == "before the checkout loads") linhaDeOutraEstacao();
        if (quando == "before its total is stored") linhaDeOutraEstacao(false);
        aCarrega();
        if (quando == "after the checkout loaded") linhaDeOutraEstacao();
        QThread* esperando = nullptr;
        std::atomic<bool> recusada{false};
        dialogs.Clear();
        const bool fechou = aConfirma([&](const char* marco) {
            // At "transacao" the line is added on the spot. At any other mark it runs in a thread
            // of its own and is not waited for here, because it may need a lock that the closing
            // holds until aConfirma returns.
            if (quando != marco) return;
            if (quando == "transacao")
                linhaDeOutraEstacao();
            else
                esperando = linhaAguardandoTrava(recusada);
        });
        // The thread must end before the results are read: it may still be adding its line, and it
        // writes to the local recusada.
        if (esperando) {
            esperando->wait();
            delete esperando;
        }
        // The expected text also says whether the sale should have closed: rfind() from position 0
        // is true only when it begins with "fechada".
        EXPECT_EQ(fechou, m.cobranca.rfind("fechada", 0) == 0);
        EXPECT_EQ(cobranca(), m.cobranca);
        EXPECT_EQ(recusada, m.linhaRecusada);
        // A closing that was turned down must also have told the operator why, among whatever
        // other notices appeared.
        if (!fechou) {
            bool avisou = false;
            for (const auto& r : dialogs.Requests())
                avisou = avisou || r.text == QStringLiteral("Os itens da venda 10 foram alterados em outra estação durante o "
                                                            "fechamento !\r\nFeche e abra o fechamento novamente para "
                                                            "cobrá-los.");
            EXPECT_TRUE(avisou);
        }
    }
}

// Brings back the registers and both shifts for another round within one test. Unlike SetUp(), it
// does not itself call vendaAberta() or insert payment forms.
void FechamentoTest::recomeca() {
    limpa();
    cadastrosBasicos();
    caixa(1);
    caixa(2);
    cliente(kCliente, 0, 500, true, 80, "MARIA");
    produto({1, QStringLiteral("1"), 1, 100});
    produto({2, QStringLiteral("2"), 1, 100});
}

// Runs the closing in a separate program and kills it at the mark with SIGKILL, which the process
// cannot catch, so no rollback or destructor of its own runs and only the server can undo its
// work.
void FechamentoTest::mataNoMarco(const char* aMarco, const QStringList& aExtras) {
    const DbParams p = TestDatabase::Params();
    QProcess filho;
    filho.setProgram(QStringLiteral(FECHAMENTO_FILHO));
    filho.setArguments(QStringList{p.host, QString::number(p.port), p.user, p.password, p.database, QString::number(kVenda),
                                   QLatin1String(aMarco)} +
                       aExtras);
    // The child's errors go to the test's own output, which leaves standard output for the mark
    // alone.
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    filho.start();
    ASSERT_TRUE(filho.waitForStarted(10000));
    QByteArray saida;
    // Also ends when the child does, so one that stops before its mark fails the check below
    // instead of hanging the test.
    while (!saida.contains("MARCO") && filho.state() == QProcess::Running) {
        filho.waitForReadyRead(200);
        saida += filho.readAllStandardOutput();
    }
    ASSERT_TRUE(saida.contains(QByteArray("MARCO ") + aMarco)) << saida.constData();
    ::kill(pid_t(filho.processId()), SIGKILL);
    // The signal is only sent above; this waits for the process to be gone before its sessions are
    // counted, for at most 100 pauses of 50 ms.
    filho.waitForFinished(10000);
    // The server ends the dead station's session and takes back what it had not committed.
    for (int i = 0; i < 100 && TestDatabase::Scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                                                   "application_name = 'fechamento_filho'"))
                                       .toInt() > 0;
         ++i)
        QThread::msleep(50);
}

}  // namespace zunfo::test
