// The statement of one seeded shift checked against sums worked out by hand, and the totals by
// payment method.
#include "core/PostagemFixture.h"

#include "cash/forms/uCaixaStatus.h"
#include "cash/uCaixaStatus.h"
#include "cash/uImpressaoCaixa.h"
#include "core/uConfigIni.h"
#include "core/uSessao.h"
#include "cash/uEmailCaixa.h"
#include "core/Exceptions.h"
#include "core/uConfiguracaoXML.h"
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "core/uServicosMenu.h"
#include "fiscal/base/uZOReMailSmtp.h"
#include "platform/report/uRelatorio.h"
#include "support/FakeClock.h"
#include "support/SimuladorSmtp.h"
#include "support/TestDatabase.h"
#include "ui/ModalDriver.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QProcess>
#include <QRegularExpression>

namespace zunfo::test {
namespace {

using caixa::TCaixaStatus;

// Seeds one closed shift before each test. The tests read it or add rows next to it, so the
// hand-worked sums hold for all of them; a change to a seeded amount has to be carried into the
// expected figures of every test below.
class CaixaStatusTest : public PostagemTest {
protected:
    void SetUp() override {
        PostagemTest::SetUp();
        if (IsSkipped()) return;
        // The companies are left empty, and a test that needs the company's name in its printout
        // inserts it itself.
        TestDatabase::Truncate({"usuarios", "formapgto", "empresas"});
        semeia();
    }

    // Shift 5 of company 1, float 100, informed 200 + 50 + 40 + 60. Method 1 is a card: the
    // cash method is 7.
    static void semeia() {
        TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (7, 'ANA', 'ana')");
        // With cash under id 7, a total that took method 1 for cash would wrongly pick up the card
        // entries of 50 and 7. FIADO is the one method marked as credit.
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, b_fiado) VALUES "
                           "(1, 1, 'CARTAO CREDITO', 3, false), (4, 1, 'PIX', 10, false), (5, 1, 'FIADO', 5, true), "
                           "(7, 1, 'DINHEIRO', 1, false)");
        // A closed shift (id_situacao 1) with its count filled in: 200 + 50 + 40 + 60 = 350
        // informed, to be compared with the balance of the entries.
        TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura, hora_abertura, "
                           "data_fechamento, id_usuario, terminal, valor_inicial, valor_informado_dinheiro, "
                           "valor_informado_cartao, valor_informado_pix, valor_informado_outros, observacao) VALUES "
                           "(5, 1, 1, '2026-05-04 08:00', '08:00', '2026-05-04 23:00', 7, 'CAIXA-1', 100, 200, 50, 40, "
                           "60, sp_strtobytea('turno da noite'))");
        // Another company's shift 5: nothing of it may reach the statement.
        TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura, valor_inicial) "
                           "VALUES (5, 2, 4, '2026-05-04 08:00', 999)");
        // The amount is larger than the whole balance of company 1's shift, so a query that
        // filters by shift number alone gives a plainly wrong sum.
        TestDatabase::Exec("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor) VALUES (2, 5, 1, 'E', 999)");
        // The extras of one sale. Sales 4 and 5 share channel "D" and differ in taxaEntrega: with
        // the fee the sale counts as delivery, without it as a pickup.
        struct Venda {
            int id;
            const char* canal;
            bool taxaEntrega;
            double couvert, acrescimo, desconto;
            int pessoas;
        };
        for (const Venda& v : {Venda{1, "M", false, 10, 15, 2, 3}, Venda{2, "B", false, 0, 0, 0, 0},
                               Venda{3, "M", false, 20, 25, 0, 4}, Venda{4, "D", true, 0, 6, 0, 0},
                               Venda{5, "D", false, 0, 0, 0, 0}, Venda{6, "P", false, 0, 0, 0, 0}}) {
            venda(v.id, 1, 0, v.canal);
            // Each arg() fills the lowest placeholder still left, so the first value, the sale's
            // id, goes to the WHERE at the end of the text. The order of the calls has to follow
            // the numbers, not the order in the SQL.
            TestDatabase::Exec(QStringLiteral("UPDATE venda SET id_caixa_abertura = 5, b_taxa_entrega = %2, valor_couver = %3, "
                                              "ven_008 = %4, ven_007 = %5, nro_pessoas = %6 WHERE ven_001 = %1")
                                   .arg(v.id)
                                   .arg(v.taxaEntrega ? "true" : "false")
                                   .arg(v.couvert)
                                   .arg(v.acrescimo)
                                   .arg(v.desconto)
                                   .arg(v.pessoas));
        }
        // Sale 2's closing was cancelled afterwards.
        for (int e = 10; e <= 15; ++e) {
            // Closing e belongs to sale e - 9: 10 to sale 1, up to 15 to sale 6. Closing 11, that
            // of sale 2, gets situation 2, the cancelled one.
            TestDatabase::Exec(QStringLiteral("INSERT INTO encerravenda (enc_001, emp_001, ven_001, sit_001) VALUES (%1, 1, %2, %3)")
                                   .arg(e)
                                   .arg(e - 9)
                                   .arg(e == 11 ? 2 : 1));
            // Item 1 of every closing, the one the cash entries below point to with
            // item_encerravenda.
            TestDatabase::Exec(QStringLiteral("INSERT INTO encerravendaitem (emp_001, enc_001, ite_001) VALUES (1, %1, 1)").arg(e));
        }
        // The service-fee product on sale 1, a discounted active line and an inactive one.
        TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, taxa_servico) VALUES (90, 1, 'TAXA', 1), "
                           "(91, 1, 'PIZZA', 0)");
        // Sale 1 gets the fee product for 5 and two equal pizza lines of 40. The last argument, 3,
        // makes the third line inactive, so it must count neither as sold nor in the discounts.
        linha(1, 1, 90, 1, 5);
        linha(1, 2, 91, 1, 40);
        linha(1, 3, 91, 1, 40, 3);
        TestDatabase::Exec("UPDATE vendaitem SET desconto = 1.5 WHERE ven_001 = 1 AND ite_001 = 2");
        // Were the inactive line counted, the item discount would come out as 10.5 instead of 1.5.
        TestDatabase::Exec("UPDATE vendaitem SET desconto = 9 WHERE ven_001 = 1 AND ite_001 = 3");
        // One cash entry. A zero in venda, forma, enc or creceber stands for no link and is stored
        // as NULL.
        struct Item {
            int item;
            const char* tipo;
            const char* classe;
            double valor;
            int venda, forma, enc;
            bool antecipado;
            int creceber;
        };
        // Type E adds and S subtracts: 100 + 80 + 50 + 30 + 40 + 20 + 60 + 25 - 40 + 12 + 7 - 5 -
        // 8 + 15 = 386. The classes are V for a sale, S supply, R withdrawal, C other credit, D
        // other debit and E reversal; the float has none. Entry 4 is an advance, and entry 14 is
        // tied to a receivable, which makes it a credit receipt.
        for (const Item& i : {Item{1, "E", nullptr, 100, 0, 0, 0, false, 0}, Item{2, "E", "V", 80, 1, 7, 10, false, 0},
                              Item{3, "E", "V", 50, 2, 1, 11, false, 0}, Item{4, "E", "V", 30, 3, 7, 12, true, 0},
                              Item{5, "E", "V", 40, 4, 4, 13, false, 0}, Item{6, "E", "V", 20, 5, 7, 14, false, 0},
                              Item{7, "E", "V", 60, 6, 5, 15, false, 0}, Item{8, "E", "S", 25, 0, 7, 0, false, 0},
                              Item{9, "S", "R", 40, 0, 7, 0, false, 0}, Item{10, "E", "C", 12, 0, 7, 0, false, 0},
                              Item{11, "E", "C", 7, 0, 1, 0, false, 0}, Item{12, "S", "D", 5, 0, 7, 0, false, 0},
                              Item{13, "S", "E", 8, 1, 7, 0, false, 0}, Item{14, "E", "C", 15, 0, 4, 0, false, 1}}) {
            // Writes 0 as NULL, so an entry without a sale or closing does not refer to a row
            // numbered 0.
            const auto nulo = [](int v) { return v == 0 ? QStringLiteral("NULL") : QString::number(v); };
            // The call with four arguments fills %5 to %8 at once, and %10 is read as placeholder
            // ten, not as %1 followed by a zero. Moving a column means moving its arg() as well.
            TestDatabase::Exec(QStringLiteral("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, "
                                              "classificacao, valor, id_venda, id_formapgto, id_encerravenda, "
                                              "item_encerravenda, antecipado, id_creceber) VALUES (1, 5, %1, '%2', %3, %4, "
                                              "%5, %6, %7, %8, %9, %10)")
                                   .arg(i.item)
                                   .arg(QLatin1String(i.tipo))
                                   .arg(i.classe ? QStringLiteral("'%1'").arg(QLatin1String(i.classe)) : QStringLiteral("NULL"))
                                   .arg(i.valor)
                                   .arg(nulo(i.venda), nulo(i.forma), nulo(i.enc), i.enc ? QStringLiteral("1") : QStringLiteral("NULL"))
                                   .arg(i.antecipado ? "true" : "false")
                                   .arg(nulo(i.creceber)));
        }
    }
};

TEST_F(CaixaStatusTest, StatementAgainstHandSums) {
    const QVariantMap e = TCaixaStatus::doTotalizaCaixa(5, 1);
    // An empty map would make the checks below fail one by one, so the test stops here.
    ASSERT_FALSE(e.isEmpty());
    struct Campo {
        const char* nome;
        double valor;
    };
    // Worked out by hand from the entries above.
    for (const Campo& c : {
             // The channel totals add up to total_geral: 110 + 0 + 60 + 40 + 20 = 230. The
             // difference is informed less system, 350 - 386 = -36, so a negative figure means
             // money is missing.
             Campo{"valor_inicial", 100}, Campo{"total_informado", 350},
             Campo{"total_mesa", 110},          // 80 + the settled advance 30
             Campo{"total_balcao", 0},          // its closing was cancelled
             Campo{"total_pdv", 60}, Campo{"total_delivery", 40}, Campo{"total_retirada_delivery", 20},
             Campo{"total_comanda", 0}, Campo{"total_geral", 230},
             Campo{"qtde_vendas_mesa", 2}, Campo{"qtde_vendas_balcao", 1},  // still counted
             Campo{"qtde_vendas_pdv", 1}, Campo{"qtde_vendas_delivery", 1}, Campo{"qtde_vendas_retirada", 1},
             Campo{"qtde_vendas_comanda", 0},
             Campo{"total_desconto_item", 1.5}, Campo{"total_desconto_venda", 2}, Campo{"total_descontos", 3.5},
             Campo{"nro_pessoas", 7},
             Campo{"valor_couver", 10},            // sale 3 paid only in advance: no cover
             Campo{"acrescimo_venda_mensa", 10},   // 5 (fee product) + 15 - 10; nothing of sale 3
             Campo{"acrescimo_venda_delivery", 6},
             Campo{"total_suprimento", 25}, Campo{"total_retirada", 40}, Campo{"total_outros_creditos", 34},
             Campo{"total_outros_debitos", 5}, Campo{"total_estorno", 8},
             Campo{"total_pagamento_dinheiro", 122},  // 80 + 30 + 20 - 8
             Campo{"total_pagamento_fiado", 60},
             Campo{"saldo_dinheiro", 214},  // 100 + 25 + 122 + 12 (cash other credit only) - 45
             Campo{"saldo", 386},           // every entry signed, the float included
             Campo{"diferenca", -36}}) {
        SCOPED_TRACE(c.nome);
        // A missing key would read as 0 and let the rows that expect 0, such as total_balcao,
        // pass, so its presence is checked first.
        ASSERT_TRUE(e.contains(QString::fromLatin1(c.nome)));
        EXPECT_NEAR(e.value(QString::fromLatin1(c.nome)).toDouble(), c.valor, 1e-9);
    }
    EXPECT_EQ(e.value(QStringLiteral("nome_usuario")).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(e.value(QStringLiteral("terminal")).toString(), QStringLiteral("CAIXA-1"));
    // The note was stored as bytes through sp_strtobytea and has to come back as plain text.
    EXPECT_EQ(e.value(QStringLiteral("observacao")).toString(), QStringLiteral("turno da noite"));
    EXPECT_FALSE(e.value(QStringLiteral("desc_status")).toString().isEmpty());
    // The other company's shift 5 is its own.
    EXPECT_NEAR(TCaixaStatus::doTotalizaCaixa(5, 2).value(QStringLiteral("saldo")).toDouble(), 999, 1e-9);
}

TEST_F(CaixaStatusTest, TotalsByPaymentMethodAndTheShiftList) {
    QStringList formas;
    for (const auto& f : TCaixaStatus::doTotalizaFormasPagamento(5, 1))
        formas << QStringLiteral("%1 %2").arg(f.FormaPagamento).arg(f.Valor);
    // Sorted by name. Cash is 80 + 30 + 20, without the reversal of 8 and the other credit of 12.
    // PIX is the sale of 40 plus the credit receipt of 15. The card keeps the 50 of sale 2
    // although its closing was cancelled, but not the other credit of 7.
    EXPECT_EQ(formas, QStringList({"CARTAO CREDITO 50", "DINHEIRO 130", "FIADO 60", "PIX 55"}));
    formas.clear();
    for (const auto& f : TCaixaStatus::doRecebimentosCrediario(5, 1)) formas << QStringLiteral("%1 %2").arg(f.FormaPagamento).arg(f.Valor);
    // Entries 10, 11 and 14 are all other credits, but just the last has id_creceber, so it alone
    // is a credit receipt.
    EXPECT_EQ(formas, QStringList{"PIX 15"});

    const auto lista = TCaixaStatus::doListaCaixas(1, QDateTime(QDate(2026, 5, 1), QTime(0, 0)),
                                                  QDateTime(QDate(2026, 5, 31), QTime(23, 59, 59)));
    // Company 2 has a shift with the same number and opening time, so a second row here would mean
    // the company filter was lost.
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].Abertura, QStringLiteral("04/05/2026 08:00"));
    EXPECT_EQ(lista[0].Fechamento, QStringLiteral("04/05/2026 23:00"));
    EXPECT_EQ(lista[0].Usuario, QStringLiteral("ANA"));
    // Has to run before the June shifts are inserted below, while the period is still empty.
    EXPECT_TRUE(TCaixaStatus::doListaCaixas(1, QDateTime(QDate(2026, 6, 1), QTime(0, 0)),
                                            QDateTime(QDate(2026, 6, 30), QTime(23, 59)))
                    .isEmpty());
    // A shift opened in the last second's fraction of the period is the period's; one opened at
    // the next second is not, nor another company's.
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa, id_situacao, data_abertura) VALUES "
                       "(61, 1, 1, '2026-06-30 23:59:59.5'), (62, 1, 1, '2026-07-01 00:00:00'), "
                       "(63, 2, 1, '2026-06-30 12:00')");
    QStringList caixas;
    // The end of the period is given in whole seconds, so a plain comparison with 23:59:59 would
    // lose shift 61, opened half a second later.
    for (const auto& c : TCaixaStatus::doListaCaixas(1, QDateTime(QDate(2026, 6, 1), QTime(0, 0)),
                                                     QDateTime(QDate(2026, 6, 30), QTime(23, 59, 59))))
        caixas << QString::number(c.IdCaixa);
    EXPECT_EQ(caixas, QStringList{"61"});
}

// Reads a finished PDF as text. With -layout a label and its value stay on the same line, as the
// patterns below expect. A tool that does not start, or does not end within 20 seconds, fails the
// expectation.
QString textoPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(20000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The full statement as the closing e-mails it: the PDF's labels and the hand-worked figures.
TEST_F(CaixaStatusTest, FullStatementPdfShowsTheHandSums) {
    // SetUp leaves the companies empty, and the name is looked for in the PDF at the end of this
    // test.
    TestDatabase::Exec("INSERT INTO empresas (emp_001, emp_002) VALUES (1, 'PIZZARIA BOA MASSA LTDA')");
    FakeClock relogio(QDateTime(QDate(2026, 5, 4), QTime(23, 5)));
    const QString pdf = caixa::doExportaExtratoPdf(5, 1, QDate(2026, 5, 4));
    // The name is built from the date passed in and the shift's number, in the program's tmp
    // folder.
    EXPECT_EQ(pdf, Paths::InProgramFolder(QStringLiteral("tmp/Caixa04-05-2026(cod-5).pdf")));
    // The fake clock keeps a list of the pauses asked for. Both their lengths and their order are
    // checked, so a change to the waits in the export shows here.
    EXPECT_EQ(relogio.Sleeps(), QList<int>({250, 2000}));
    ASSERT_TRUE(QFile::exists(pdf));
    // QFile::copy does not overwrite, so a copy left by an earlier run has to go first. The copy
    // is just for looking at; the text is read from the PDF in tmp.
    QFile::remove(OutputPath(QStringLiteral("extrato_completo.pdf")));
    QFile::copy(pdf, OutputPath(QStringLiteral("extrato_completo.pdf")));
    const QString t = textoPdf(pdf);
    struct Linha {
        const char* rotulo;
        const char* valor;
    };
    // The same figures as in the statement test, now as printed. DINHEIRO is the total by method,
    // 130,00, and not the 122 that remain after the reversal. VENDAS BALCAO shows 0,00 while its
    // count is still 1.
    for (const Linha& l : {Linha{"DATA DE ABERTURA", "04/05/2026"}, Linha{"CAIXA INICIAL", "100,00"},
                           Linha{"VENDAS MESA", "110,00"}, Linha{"VENDAS DELIVERY", "40,00"}, Linha{"VENDAS RETIRADA", "20,00"},
                           Linha{"VENDAS BALCAO", "0,00"}, Linha{"VENDAS PDV", "60,00"}, Linha{"TOTAL DE VENDAS", "230,00"},
                           Linha{"DESCONTOS", "3,50"}, Linha{"TX. SERVIÇO - GARÇOM", "10,00"},
                           Linha{"TX. ENTREGA - DELIVERY", "6,00"}, Linha{"COUVERT ARTÍSTICO", "10,00"},
                           Linha{"DINHEIRO", "130,00"}, Linha{"PIX", "55,00"}, Linha{"RETIRADA", "40,00"},
                           Linha{"SUPRIMENTO", "25,00"}, Linha{"OUTROS CRÉDITOS", "34,00"}, Linha{"OUTROS DÉBITOS", "5,00"},
                           Linha{"ESTORNO DE VENDAS", "8,00"}, Linha{"SALDO EM DINHEIRO", "214,00"},
                           Linha{"SALDO TOTAL SISTEMA", "386,00"}, Linha{"SALDO INFORMADO", "350,00"},
                           Linha{"DIF. (Informado - Sistema)", "-36,00"}, Linha{"QTD. VENDAS MESA", "2"},
                           Linha{"QTD. VENDAS BALCAO", "1"}, Linha{"USUÁRIO", "ANA"}, Linha{"TERMINAL", "CAIXA-1"},
                           Linha{"ID CAIXA", "5"}}) {
        SCOPED_TRACE(l.rotulo);
        // Label and value are escaped because some contain dots and parentheses. The line break at
        // the end makes the value the last thing on its line; without it a count of 2 would also
        // match the start of 20,00.
        const QRegularExpression re(QRegularExpression::escape(QString::fromUtf8(l.rotulo)) + QStringLiteral("\\s+") +
                                    QRegularExpression::escape(QString::fromUtf8(l.valor)) + QStringLiteral("\\s*\\n"));
        EXPECT_TRUE(t.contains(re)) << t.toStdString();
    }
    for (const char* x : {"PIZZARIA BOA MASSA LTDA", "turno da noite", "ZUNFO"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(x))) << x;
}

// The closing e-mail to an SMTP server that demands STARTTLS: the account of the settings
// (the password stored again enciphered), the subject and body, the PDF attached; a server
// that refuses raises with its reason.
TEST_F(CaixaStatusTest, ClosingEmailGoesOverStartTlsWithThePdf) {
    FakeClock relogio(QDateTime(QDate(2026, 5, 4), QTime(23, 5)));
    // Exported once and attached in both passes of the loop.
    const QString pdf = caixa::doExportaExtratoPdf(5, 1, QDate(2026, 5, 4));
    // The first pass has a server that takes the message, the second one that refuses the MAIL
    // FROM command. Each pass builds its own server and mail object, so no connection is carried
    // over.
    for (const bool recusa : {false, true}) {
        SCOPED_TRACE(recusa ? "refused" : "taken");
        SimuladorSmtp servidor(recusa ? QByteArray("MAIL FROM") : QByteArray());
        // The account has to be stored before doConfiguraEmail reads it from the settings.
        servidor.GravaConta();
        TZOReMailSmtp mail;
        zunfo::doConfiguraEmail(mail);
        // Bounds the wait, so a server that stops answering fails the test instead of hanging it.
        mail.SetTimeOut(10000);
        EXPECT_TRUE(TSegredos::IsCifrado(LerStringXML(QStringLiteral("SENHA_SMTP"), TServicosMenu::ArquivoCFG())));
        // The settings file now holds the enciphered password, while the mail object has the clear
        // one it needs to log in.
        EXPECT_EQ(mail.Senha(), QByteArray("segredo-smtp"));
        if (recusa) {
            try {
                caixa::doEnviaEmailFechamento(mail, 5, 1, QStringLiteral("gerente@pizzaria.example"), pdf);
                // Reached when the call returns normally. Without this line a refusal swallowed by
                // the sender would pass unnoticed.
                ADD_FAILURE() << "a refused message was reported as sent";
            } catch (const Exception& e) {
                EXPECT_FALSE(e.message().isEmpty());
                // The message can end up in a dialog, so it must not carry the password.
                EXPECT_FALSE(e.message().contains(QStringLiteral("segredo-smtp")));
            }
            continue;
        }
        caixa::doEnviaEmailFechamento(mail, 5, 1, QStringLiteral("gerente@pizzaria.example"), pdf);
        EXPECT_TRUE(servidor.TlsIniciado());
        const QList<QByteArray> comandos = servidor.Comandos();
        const qsizetype tls = comandos.indexOf("STARTTLS");
        // With no STARTTLS the index is -1, and the loop below would check nothing and pass.
        ASSERT_GE(tls, 0);
        for (qsizetype i = 0; i < tls; ++i) EXPECT_FALSE(comandos[i].toUpper().startsWith("AUTH")) << "credentials before TLS";
        EXPECT_TRUE(comandos.contains("RCPT TO:<gerente@pizzaria.example>"));
        const QByteArray m = servidor.Mensagem();
        EXPECT_TRUE(m.contains("Subject: ")) << m.left(600).toStdString();
        // Subject and body, however the component encodes them.
        const QString corpo = QString::fromUtf8(m);
        EXPECT_TRUE(corpo.contains(QStringLiteral("Caixa04-05-2026(cod-5).pdf"))) << "attachment name";
        EXPECT_TRUE(m.contains("Content-Disposition")) << m.left(2000).toStdString();
        QByteArray decodificado;
        // Decodes every line by itself and joins the results. Base64 in a mail is wrapped in whole
        // groups of four characters, so the pieces fit together. Lines that are not base64 add
        // noise, which does not disturb a search for known text.
        for (const QByteArray& parte : m.split('\n')) decodificado += QByteArray::fromBase64(parte.trimmed());
        // Raw and decoded text are searched together, so the checks hold whether or not a part was
        // encoded.
        const QString tudo = corpo + QString::fromUtf8(decodificado);
        // A subject sent as an encoded word is not opened by the line decoding above, so it is
        // recognised by its marker.
        EXPECT_TRUE(tudo.contains(QStringLiteral("Fechamento de Caixa (ZUNFO) - 04/05/2026")) ||
                    m.contains("=?UTF-8?")) << m.left(800).toStdString();
        EXPECT_TRUE(tudo.contains(QStringLiteral(" - Fechamento de caixa (mensagem automática)<br><br>ID: #5<br>Abertura: "
                                                 "04/05/2026<br>Fechamento: 04/05/2026<br>Usuário : ANA<br>Terminal: CAIXA-1")))
            << m.left(3000).toStdString();
        // These are the first characters of a PDF file. The attachment's name alone would not show
        // that its content went along.
        EXPECT_TRUE(tudo.contains(QStringLiteral("%PDF"))) << "the PDF travels";
    }
}

// The console over the seeded shift: the access check, the month's list, the statement and
// the method totals of the last shift, its printouts and the e-mail button's refusals.
TEST_F(CaixaStatusTest, ConsoleListsTheMonthAndPrintsTheCurrentShift) {
    FakeClock relogio(QDateTime(QDate(2026, 5, 20), QTime(15, 0)));
    TestDatabase::Exec("INSERT INTO empresas (emp_001, emp_002) VALUES (1, 'PIZZARIA BOA MASSA LTDA')");
    // A fresh session has no cash access, so the constructor below must refuse and name the user.
    DadosSessao() = Projeto();
    DadosSessao().iEmp = 1;
    DadosSessao().sUsuario = QStringLiteral("ANA");
    dialogs.AllowNotices();
    EXPECT_THROW(caixa::TfrmCaixaStatus(nullptr, false), EAbort);
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Acesso negado para o usuário ANA!"));
    QStringList saidas;
    // Captures the local list by reference, so it has to be removed at the end of the test.
    // Previews get a prefix and direct prints none.
    caixa::SetSaidaRelatorio([&](const Relatorio::TRelatorio& r, bool preview, const QString&) {
        const QString pdf = OutputPath(QStringLiteral("console_%1.pdf").arg(saidas.size() + 1));
        r.ExportarPdf(pdf);
        saidas << (preview ? QStringLiteral("preview ") : QString()) + textoPdf(pdf);
    });
    {
        caixa::TfrmCaixaStatus f(nullptr, true);  // from inside the closing: no access check
        // The period starts at the first day of the clock's month and ends on its current day.
        EXPECT_EQ(f.dtpDataInicial->date(), QDate(2026, 5, 1));
        EXPECT_EQ(f.dtpDataFinal->date(), QDate(2026, 5, 20));
        ASSERT_EQ(f.grdCaixas->rowCount(), 1);
        // Column 0 is kept for the tick marks, so the shift's number is in column 1.
        EXPECT_EQ(f.grdCaixas->item(0, 1)->text(), QStringLiteral("5"));
        EXPECT_EQ(f.IdCaixaAtual(), 5);
        // The form has already loaded the statement of the current shift, the same map that
        // doTotalizaCaixa returns.
        EXPECT_NEAR(f.qrCaixa.value(QStringLiteral("diferenca")).toDouble(), -36, 1e-9);
        ASSERT_EQ(f.grdFormas->rowCount(), 4);
        // The rows follow the order by name, so cash comes second, after CARTAO CREDITO.
        EXPECT_EQ(f.grdFormas->item(1, 0)->text() + QLatin1Char(' ') + f.grdFormas->item(1, 1)->text(),
                  QStringLiteral("DINHEIRO 130,00"));
        EXPECT_TRUE(f.lblResumo->text().contains(QStringLiteral("-36,00")));
        EXPECT_TRUE(f.btnImprimirValoresInformados->isEnabled());
        f.btnImprimirResumo->click();
        f.btnImprimirValoresInformados->click();
        ASSERT_EQ(saidas.size(), 2);
        EXPECT_TRUE(saidas[0].startsWith(QStringLiteral("preview ")));
        EXPECT_TRUE(saidas[0].contains(QStringLiteral("RESUMO DE CAIXA")));
        EXPECT_TRUE(saidas[1].contains(QStringLiteral("VALORES INFORMADOS NO FECHAMENTO")));
        // The cash counted by the user, 200,00, and not the 214,00 that the system expects.
        EXPECT_TRUE(saidas[1].contains(QRegularExpression(QStringLiteral("DINHEIRO\\s+200,00")))) << saidas[1].toStdString();

        // Empties the record of dialogs, so that the last text read below belongs to the next
        // click.
        dialogs.Clear();
        dialogs.AllowNotices();
        f.btnEnviarEmail->click();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existe e-mail configurado !"));
        // Lives until the end of the block, so it is still listening when the button is clicked
        // again.
        SimuladorSmtp servidor;
        servidor.GravaConta();
        TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("EMAIL_FECHAMENTO_CAIXA"),
                                QStringLiteral("gerente@pizzaria.example"));
        // The form was built before the account existed, so this passes only if the settings are
        // read at the click.
        f.btnEnviarEmail->click();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("E-mail enviado com sucesso !\r\nEndereço: gerente@pizzaria.example"));
        // The file carries the shift's date, 4 May, although the clock stands at 20 May.
        EXPECT_TRUE(QFile::exists(Paths::InProgramFolder(QStringLiteral("tmp/Caixa04-05-2026(cod-5).pdf"))));
        EXPECT_TRUE(servidor.TlsIniciado());

        // The grouped totals: nothing ticked, then the shift ticked in the "[X]" column.
        dialogs.Clear();
        dialogs.AllowNotices();
        f.btnTotaisAgrupados->click();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Selecione os Caixas na Grade !"));
        EXPECT_TRUE(f.grdCaixas->isColumnHidden(0));
        f.btnAgruparCaixas->click();
        EXPECT_FALSE(f.grdCaixas->isColumnHidden(0));
        // Emits the grid's signal directly instead of simulating a mouse click. Cell (0, 0) is the
        // tick mark of the first shift.
        Q_EMIT f.grdCaixas->cellClicked(0, 0);
        EXPECT_EQ(f.ToCaixasSelecionados(), QList<int>{5});
        // Drops the two earlier printouts, so the grouped report is at index 0.
        saidas.clear();
        f.btnTotaisAgrupados->click();
        ASSERT_EQ(saidas.size(), 1);
        for (const char* x : {"VENDAS POR CANAL (Bruto)", "TAXAS EXTRAS (Demonstrativo)", "FORMAS DE PAGAMENTO",
                              "TAXAS POR ATENDENTE (Salão)", "CAIXAS SELECIONADOS", "#5 CAIXA-1 ANA", "PIZZARIA"})
            EXPECT_TRUE(saidas[0].contains(QString::fromUtf8(x))) << x << "\n" << saidas[0].toStdString();
        // Sales 1 and 3, with 80 + 30. The settled advance counts as a table sale here too.
        EXPECT_TRUE(saidas[0].contains(QRegularExpression(QStringLiteral("MESA\\s+2\\s+110,00")))) << saidas[0].toStdString();
        // Keeps a picture of the window for looking at; nothing is compared with it.
        f.grab().save(OutputPath(QStringLiteral("console.png")));

        // A month without shifts: nothing current, the statement empty.
        f.dtpDataInicial->setDate(QDate(2026, 6, 1));
        f.dtpDataFinal->setDate(QDate(2026, 6, 30));
        // The new dates take effect with this click, which reloads the list.
        f.btnFiltrar->click();
        EXPECT_EQ(f.grdCaixas->rowCount(), 0);
        EXPECT_TRUE(f.qrCaixa.isEmpty());
        EXPECT_EQ(f.IdCaixaAtual(), 0);
        dialogs.Clear();
        dialogs.AllowNotices();
        // The account and the address are still set, so the refusal now comes from the empty list
        // and not from the settings.
        f.btnEnviarEmail->click();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Não existem caixas !"));
    }
    // The callback refers to the local list, which is gone once the test returns.
    caixa::SetSaidaRelatorio({});
}

// The statements by payment method and of the products sold, read back from their PDFs.
TEST_F(CaixaStatusTest, PaymentMethodAndProductsStatements) {
    Relatorio::TRelatorio formas;
    // The preparation fills the report and tells by its result whether there is something to
    // print; exporting is a separate step.
    ASSERT_TRUE(caixa::PreparaExtratoFormaPagamento(formas, 5, 1));
    const QString pdfFormas = OutputPath(QStringLiteral("extrato_formas.pdf"));
    formas.ExportarPdf(pdfFormas);
    const QString t = textoPdf(pdfFormas);
    // One line for each method and channel, so cash is split into 20,00 for sale 5 and 80 + 30 for
    // the tables. The pickup is listed under Delivery, its channel. The total of 280,00 is 50 + 20
    // + 110 + 60 + 40; the credit receipt of 15,00 has its own section and total.
    for (const char* linha : {"CARTAO CREDITO\\s+50,00\\s+E\\s+Balcão", "DINHEIRO\\s+20,00\\s+E\\s+Delivery",
                              "DINHEIRO\\s+110,00\\s+E\\s+Mesa", "FIADO\\s+60,00\\s+E\\s+PDV", "PIX\\s+40,00\\s+E\\s+Delivery",
                              "TOTAL\\s+280,00", "RECEBIMENTOS EM CREDIÁRIO", "PIX\\s+15,00\\s+C", "TOTAL\\s+15,00",
                              "TOTALIZADOR FORMA DE PAGAMENTO", "DATA DE ABERTURA: 04/05/2026", "USUÁRIO: ANA"})
        EXPECT_TRUE(t.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha << "\n" << t.toStdString();

    Relatorio::TRelatorio produtos;
    ASSERT_TRUE(caixa::PreparaExtratoProdutosVendidos(produtos, 5, 1));
    const QString pdfProdutos = OutputPath(QStringLiteral("extrato_produtos.pdf"));
    produtos.ExportarPdf(pdfProdutos);
    // The pizza is listed at its full 40,00, without the item discount of 1,50, and with the fee
    // product of 5,00 the products make 45,00.
    const QString p = textoPdf(pdfProdutos);
    // The inactive line of 40,00 is not sold.
    for (const char* linha : {"PRODUTOS VENDIDOS", "91 - PIZZA\\s+1\\s+40,00", "90 - TAXA\\s+1\\s+5,00",
                              "Total em Produtos\\s+45,00", "Acréscimos em Vendas", "Descontos em Vendas", "Total em Vendas"})
        EXPECT_TRUE(p.contains(QRegularExpression(QString::fromUtf8(linha)))) << linha << "\n" << p.toStdString();
    // Both products sold one unit, so here the name decides the order.
    EXPECT_LT(p.indexOf(QStringLiteral("PIZZA")), p.indexOf(QStringLiteral("TAXA")));  // more sold first, then by name

    // A shift without sales has nothing to show.
    caixa(6);
    Relatorio::TRelatorio vazio;
    // The shift exists, so it is the lack of sales that has to give false, and not an unknown
    // number.
    EXPECT_FALSE(caixa::PreparaExtratoFormaPagamento(vazio, 6, 1));
    EXPECT_FALSE(caixa::PreparaExtratoProdutosVendidos(vazio, 6, 1));
}

}  // namespace
}  // namespace zunfo::test
