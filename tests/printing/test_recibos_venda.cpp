// The short prints: card and advance-payment receipts, the test page, the waiters' notices and
// the product vouchers, stored in the print queue from rows of the database.
#include "ServicoFixture.h"

#include "core/Helper.Log.h"
#include "core/Helper.System.h"
#include "printing/uImpressao.h"

#include <QDir>
#include <QSqlQuery>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// Gives each test emptied sales, cash and notice tables, one printer and a company name. The tests
// insert rows, let the service build a slip from them, and then read the slip back from
// fila_impressao, so what is checked is the stored markup and not paper.
class Recibos : public ServicoImpressaoTest {
protected:
    void SetUp() override {
        ServicoImpressaoTest::SetUp();
        // The tests name rows by fixed numbers, such as card transaction 1 or notice 2, so they
        // count on these tables being empty and numbering from 1 again.
        TestDatabase::Truncate({"fila_tef", "impressao_livre", "venda", "vendaitem", "materiais", "venda_pag_antecipado",
                                "caixaitem", "caixa", "formapgto", "usuarios", "mesa"});
        // Code 0 is the printer that the tests print on. Its name and port also show up in the
        // expected texts, as "CAIXA" and "USB:termica" do on the test page.
        impressora(0, QStringLiteral("CAIXA"), QString::fromLatin1(kEstacao), QStringLiteral("USB:termica"));
        modulo->FDadosEmpresa.NomeFantasia = QStringLiteral("PIZZARIA BOA");
        modulo->FDadosEmpresa.CNPJ = QStringLiteral("12.345.678/0001-90");
    }
    // Returns one text per queued job in the order of storing, so index 0 is the first slip. A
    // query that fails yields an empty list, and value(0) on that gives an empty string instead of
    // a crash.
    static QStringList conteudos() {
        QStringList r;
        QSqlQuery q(TestDatabase::Connection());
        q.exec(QStringLiteral("SELECT conteudo FROM fila_impressao ORDER BY id"));
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    // Joins description and sale number of each job, for example "PAGAMENTO PARCIAL/70". In SQL,
    // || with a NULL gives NULL, so an entry ending in "/0" shows that the sale was stored as 0
    // and not left empty.
    static QString descricoes() {
        QStringList r;
        QSqlQuery q(TestDatabase::Connection());
        q.exec(QStringLiteral("SELECT descricao || '/' || venda FROM fila_impressao ORDER BY id"));
        while (q.next()) r << q.value(0).toString();
        return r.join(QLatin1Char(';'));
    }
    // The expected texts take the version from the same helper while running, so they stay right
    // when the build number changes.
    static QString versao() { return Helper::System::THelperSystem::doGetBuildInfo(QString()); }
};

// The two rows differ in transaction type, in indice_tef and in the operator's name, and each of
// these changes a different part of the receipt.
TEST_F(Recibos, CardReceiptsOfPaymentsAndRefundsWithTheirKindLine) {
    TestDatabase::Exec("INSERT INTO fila_tef (tipo_transacao, computador, terminal, venda, usuario_computador, valor, "
                       "indice_tef, codigo_autorizacao, transacao_id, nsu, bandeira, data_update, id_empresa) VALUES "
                       "('VENDA', 'CAIXA01', 'PAX123', 55, 'ANA', 42.5, 2, 'AUT1', 'TX9', '000123', 'VISA', "
                       "'2025-08-01 20:15:00', 1), "
                       "('ESTORNO', 'CAIXA01', 'PAX123', 55, '<corte_total>', 42.5, 9, 'AUT1', 'TX9', '000124', 'VISA', "
                       "'2025-08-01 20:20:00', 1)");
    TImpressaoEscPos::New()->DoImprimeComprovanteTef(1, 0);
    TImpressaoEscPos::New()->DoImprimeComprovanteTef(2, 0);
    const QStringList c = conteudos();
    ASSERT_EQ(c.size(), 2);
    // The whole slip is compared, so the order of the lines and each tag count. The value 42.5
    // comes out as 42,50, the time is cut to the minute, and the company name and CNPJ are the
    // ones set in SetUp.
    EXPECT_EQ(c.at(0), QStringLiteral("</ce><e>COMPROVANTE PAGAMENTO</e>\r\n</ae></linha_simples>\r\n"
                                      "</ae>Operação    : CRÉDITO VISA\r\n</ae>Emissão     : 01/08/2025 20:15\r\n"
                                      "</ae>NSU         : 000123\r\n</ae>Cód.Aut.    : AUT1\r\n</ae>Transação Id: TX9\r\n"
                                      "</ae><in><e><a> PAGAMENTO 42,50 </a></e></in>\r\n</ae></linha_simples>\r\n"
                                      "</ae><c>Venda       : #55\r\n</ae><c>Operador(a) : ANA\r\n"
                                      "</ae><c>Terminal    : PAX123\r\n</ae><c>Estação     : CAIXA01\r\n</pular_linhas>\r\n"
                                      "</ce><c>PIZZARIA BOA\r\n</ce><c>12.345.678/0001-90\r\n</pular_linhas>\r\n"
                                      "</ce><c>Via do Cliente"));
    // Index 2 gave "CRÉDITO VISA" above. Index 9 has no kind word, so only the brand is left, with
    // two blanks in front of it where the word would have stood.
    EXPECT_TRUE(c.at(1).startsWith(QStringLiteral("</ce><e>COMPROVANTE ESTORNO</e>\r\n</ae></linha_simples>\r\n"
                                                  "</ae>Operação    :  VISA\r\n")));
    EXPECT_TRUE(c.at(1).contains(QStringLiteral("</ae><in><e><a> ESTORNO 42,50 </a></e></in>")));
    // The operator's name is written like a printer tag. Its angle brackets are turned into
    // parentheses, so it prints as a name and cannot cut the paper.
    EXPECT_TRUE(c.at(1).contains(QStringLiteral("Operador(a) : (corte_total)")));
    // The queue row carries sale 0 although the receipt itself prints #55.
    EXPECT_EQ(descricoes(), QStringLiteral("COMPROVANTE TEF/0;COMPROVANTE TEF/0"));

    // There is no transaction 99. The call raises before anything is stored, so the queue still
    // holds the two earlier receipts.
    EXPECT_THROW(TImpressaoEscPos::New()->DoImprimeComprovanteTef(99, 0), Exception);
    EXPECT_EQ(contagem(QStringLiteral("fila_impressao")), 2);
}

TEST_F(Recibos, AnAdvancePaymentReceiptShowsTheCashEntryOfThePayment) {
    TestDatabase::Exec("INSERT INTO usuarios (usu_001, usu_002, usu_003) VALUES (8, 'BRUNO', 'b')");
    TestDatabase::Exec("INSERT INTO mesa (mes_001, emp_001, mes_002) VALUES (10, 1, 'MESA 10')");
    TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo) VALUES (1, 1, 'PIX', 17)");
    // The sale ties the other rows together: 'M' with 10 leads to MESA 10, and user 8 leads to the
    // operator BRUNO at the foot of the receipt.
    TestDatabase::Exec("INSERT INTO venda (ven_001, emp_001, ven_024, ven_025, sit_001, ven_004, usu_001_1) VALUES "
                       "(70, 1, 'M', 10, 8, '2025-08-01 19:00', 8)");
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa) VALUES (1, 1)");
    // convert_to makes bytes of the note, so the receipt has to decode them as UTF-8 to print
    // "SINAL DA FESTA".
    TestDatabase::Exec("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, id_venda, observacao, data) "
                       "VALUES (1, 1, 5, 'E', 30, 70, convert_to('SINAL DA FESTA', 'UTF8'), '2025-08-01 19:40')");
    // The next shift's entry 5 of the same sale is another payment: entry numbers start again.
    TestDatabase::Exec("INSERT INTO caixa (id_caixa, id_empresa) VALUES (2, 1)");
    TestDatabase::Exec("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor, id_venda, observacao, data) "
                       "VALUES (1, 2, 5, 'E', 12, 70, convert_to('OUTRO TURNO', 'UTF8'), '2025-08-02 11:00')");
    // The payment names its cash entry by two values, item 5 and cash session 1. Looked up by item
    // and sale alone, it would also match the entry of session 2, with "OUTRO TURNO" and
    // 02/08/2025 11:00.
    TestDatabase::Exec("INSERT INTO venda_pag_antecipado (id_venda, id_empresa, id_formapgto, valor, item_caixaitem, "
                       "id_caixa) VALUES (70, 1, 1, 30, 5, 1)");
    TImpressaoEscPos::New()->DoImprimePagamentoAnteciado(1, 70, 0);
    const QString c = conteudos().value(0);
    EXPECT_TRUE(c.startsWith(QStringLiteral("</ce><e>PAGAMENTO PARCIAL</e>\r\n"))) << c.toStdString();
    // The time printed is that of the cash entry, 19:40, and not the 19:00 at which the sale was
    // opened. The 30 of the payment is shown with two decimals.
    EXPECT_TRUE(c.contains(QStringLiteral("</ce><in><e><a> MESA 10 </a></e></in>\r\n</ae></linha_simples>\r\n"
                                          "</ae>Venda      : #70\r\n</ae>Observação : SINAL DA FESTA\r\n"
                                          "</ae>Data/Hora  : 01/08/2025 19:40\r\n</ae></linha_simples>\r\n"
                                          "</ae>Forma de Pagamento : PIX\r\n</ae><in><e><a> VALOR PAGO 30,00 </a></e></in>\r\n"
                                          "</ae></linha_simples>\r\n</ae><c>Operador(a): BRUNO</c>")))
        << c.toStdString();
    // Unlike the card receipt, this job keeps the number of its sale in the queue row.
    EXPECT_EQ(descricoes(), QStringLiteral("PAGAMENTO PARCIAL/70"));
    // Another sale's payment is not found.
    EXPECT_THROW(TImpressaoEscPos::New()->DoImprimePagamentoAnteciado(1, 71, 0), Exception);
}

TEST_F(Recibos, TheTestPageOfABeepingPrinterIsWrappedTwiceAndCarriesTheCheckDigit) {
    // The flag is set in the table before the service object is made, so the page is built from a
    // printer row that already asks for the beep.
    TestDatabase::Exec("UPDATE impressoras SET emite_beep = 1");
    TImpressaoEscPos::New()->DoImprimeTeste(0);
    const QString c = conteudos().value(0);
    // Two beep tags stand together in front of the first line, while the next check finds one
    // right behind the version at the end.
    EXPECT_TRUE(c.startsWith(QStringLiteral("</beep></beep>\r\n</ce><in><e><a> TEXTO EM DESTAQUE </a></e></in>\r\n")));
    EXPECT_TRUE(c.endsWith(QStringLiteral("</ae><c>Versão: ") + versao() + QStringLiteral("</c></beep>")));
    EXPECT_TRUE(c.contains(QStringLiteral("</ae>Departamento : <e><n><c>CAIXA</e></n></c>\r\n")));
    EXPECT_TRUE(c.contains(QStringLiteral("</ae>Impressora\r\n</ae><e>USB:termica</e>\r\n")));
    // The last digit is worked out from the twelve before it. Counting from the left with weights
    // 1 and 3 in turn, 000000123456 gives 1+6+3+12+5+18 = 45, and 5 is missing to reach 50, so the
    // code ends in 5.
    EXPECT_TRUE(c.contains(QStringLiteral("</ce><ean13>0000001234565</ean13>")));
    EXPECT_EQ(descricoes(), QStringLiteral("IMPRESSÃO TESTE/0"));

    TestDatabase::Exec("UPDATE impressoras SET emite_beep = 0");
    TImpressaoEscPos::New()->DoImprimeTeste(0);
    // The first page is still in the queue, so the page printed without the beep is the second
    // row.
    EXPECT_FALSE(conteudos().value(1).contains(QStringLiteral("</beep>")));
}

// Follows notices through the cycle of query, print and mark. The query decides which notice the
// print call works on, and marking is a separate step, so a notice that failed stays pending until
// someone marks it.
TEST_F(Recibos, AWaitersNoticePrintsItsTextAsTextAndAFailureIsLogged) {
    // The rows get the ids 1 to 3. Number 2 is the newest pending one, number 1 carries text
    // written like a picture tag, and number 3 is already printed and must not come up again.
    TestDatabase::Exec("INSERT INTO impressao_livre (impressora, data_hora, garcom, texto, status) VALUES "
                       "(0, '2025-08-01 21:05', 'JOAO', '<bmp>/etc/passwd</bmp>', 'N'), "
                       "(7, '2025-08-01 21:06', 'ANA', 'MESA 4 QUER A CONTA', 'N'), "
                       "(0, '2025-08-01 21:00', 'X', 'JA FOI', 'S')");
    iImpressaoPtr s = TImpressaoEscPos::New();
    s->DoConsultaTextoLivre();
    // Newest first: the notice for printer 7, which this station does not have.
    EXPECT_THROW(s->DoImprimeTextoLivre(), Exception);
    // The file name carries the code of the missing printer, 7, and the wildcard stands for the
    // date and hour that the log adds.
    EXPECT_EQ(QDir(Helper::Log::THelperLog::PastaLog(QStringLiteral("impressao/erros")))
                  .entryList({QStringLiteral("TEXTO_LIVRE_IMP_7_*.txt")}, QDir::Files)
                  .size(),
              1);
    // Marking notice 2 takes it out of the pending ones, so the new query arrives at notice 1,
    // whose printer 0 exists. Without that first step the query would find notice 2 again and the
    // print would fail as before.
    s->DoMudaTextoLivreParaImpresso(2)->DoConsultaTextoLivre()->DoImprimeTextoLivre()->DoMudaTextoLivreParaImpresso(1);
    const QString c = conteudos().value(0);
    // The date is that of the notice and not of the printing, and the department is the printer's
    // name. The tag in the text comes out in parentheses, so the printer writes it and does not
    // look for a picture file.
    EXPECT_TRUE(c.startsWith(QStringLiteral("</ae><in><e><a> AVISO SALÃO </a></e></in>\r\n</ae></linha_simples>\r\n"
                                            "</ae>Emissão      : <e><n><c>01/08/2025 21:05</c></n></e>\r\n"
                                            "</ae>Departamento : <e><n><c>CAIXA</c></n></e>\r\n"
                                            "</ae>Atendente    : <e><n><c>JOAO</c></n></e>\r\n</ae></linha_dupla>\r\n"
                                            "</pular_linhas>\r\n</ae><n><e>(bmp)/etc/passwd(/bmp)</e></n>\r\n")))
        << c.toStdString();
    EXPECT_EQ(descricoes(), QStringLiteral("TEXTO LIVRE | JOAO/0"));
    // Notices 1 and 2 were marked by the calls above. The third S was there from the start.
    EXPECT_EQ(valor("SELECT string_agg(status, '' ORDER BY id) FROM impressao_livre").toString(), "SSS");
}

TEST_F(Recibos, VouchersComeOnePerUnitOrGroupedAndAFailureKeepsTheOnesStoredBefore) {
    // AGUA has its voucher flag off, so selling it must give no slip. REFRI has the flag on but is
    // in neither sale, so it must not appear either.
    TestDatabase::Exec("INSERT INTO materiais (mat_001, emp_001, mat_003, mat_004, imprime_vale_produto) VALUES "
                       "(1, 1, 'CERVEJA', '1', 1), (2, 1, 'PORÇÃO', '2', 1), (3, 1, 'AGUA', '3', 0), (4, 1, 'REFRI', '4', 1)");
    // Makes a sale with the same three items for whichever channel is given, so that a difference
    // between sales 80 and 81 can only come from the channel. Number 44 is what the slip prints as
    // "Senha".
    const auto venda = [](int id, const char* canal) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, ven_024, ven_029, sit_001, ven_004) VALUES "
                                          "(%1, 1, '%2', 44, 1, localtimestamp)")
                               .arg(id)
                               .arg(QLatin1String(canal)));
        // The quantities are chosen to differ: 3 whole units with a note, half a unit without one,
        // and 2 units of the product that gives no voucher.
        TestDatabase::Exec(QStringLiteral("INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_006) VALUES "
                                          "(1, %1, 1, 1, 3, 'GELADA'), (1, %1, 2, 2, 0.5, NULL), (1, %1, 3, 3, 2, NULL)")
                               .arg(id));
    };
    venda(80, "B");
    TImpressaoEscPos::New()->DoImprimeFichaConsumo(80, 0);
    QStringList c = conteudos();
    // One per unit of the 3 beers and one for the half portion.
    ASSERT_EQ(c.size(), 4);
    // A quantity below one is neither rounded up nor dropped. It is printed as sold, with a
    // decimal comma.
    EXPECT_TRUE(c.at(3).contains(QStringLiteral("</ae><e><a>0,5x - PORÇÃO</a></e>"))) << c.at(3).toStdString();
    c.removeLast();
    // The three beer slips must be alike, each saying 1x. Start and end are checked apart, because
    // the text between "#80 - " and the closing lines is left out of the comparison.
    for (const QString& f : c) {
        EXPECT_TRUE(f.startsWith(QStringLiteral("</ce><in><e><a> FICHA </a></e></in>\r\n</pular_linhas>\r\n"
                                                "</ce><e>PIZZARIA BOA</e>\r\n</pular_linhas>\r\n</pular_linhas>\r\n"
                                                "</ae><e><a>1x - CERVEJA</a></e>\r\n</pular_linhas>\r\n"
                                                "</ae><e><c>*** GELADA</c></e>\r\n</pular_linhas>\r\n</pular_linhas>\r\n"
                                                "</ae></linha_simples>\r\n</ce><e>Senha: 44</e>\r\n</ae></linha_simples>\r\n"
                                                "</ce>#80 - ")))
            << f.toStdString();
        EXPECT_TRUE(f.endsWith(QStringLiteral("\r\n</ce>ZUNFO<e><a>\r\n</ce>Versão     : ") + versao() +
                               QStringLiteral("\r\n</pular_linhas>\r\n</pular_linhas>")));
    }
    EXPECT_EQ(descricoes(),
              QStringLiteral("FICHA CONSUMO - 80/80;FICHA CONSUMO - 80/80;FICHA CONSUMO - 80/80;FICHA CONSUMO - 80/80"));

    // Grouped on the counter: one voucher of 3 and one of 0,5 (what was sold, as the graphic
    // vouchers read); a PDV voucher has no "Senha".
    TestDatabase::Truncate({"fila_impressao"});
    // The setting is written to the station's configuration, under the counter's section. Sale 80
    // is then printed again, and its four slips become two, one for each item that gives vouchers.
    estacao(QString::fromLatin1(kEstacao), "[BALCAO]\r\nAGRUPA_VALE_PRODUTO=1\r\n");
    TImpressaoEscPos::New()->DoImprimeFichaConsumo(80, 0);
    c = conteudos();
    ASSERT_EQ(c.size(), 2);
    EXPECT_TRUE(c.at(0).contains(QStringLiteral("</ae><e><a>3x - CERVEJA</a></e>")));
    EXPECT_TRUE(c.at(1).contains(QStringLiteral("</ae><e><a>0,5x - PORÇÃO</a></e>")));
    TestDatabase::Truncate({"fila_impressao"});
    // The grouping setting is still in force here, yet channel 'P' gives four slips again, so the
    // [BALCAO] setting does not reach this channel.
    venda(81, "P");
    TImpressaoEscPos::New()->DoImprimeFichaConsumo(81, 0);
    c = conteudos();
    ASSERT_EQ(c.size(), 4);
    // Sale 81 also has number 44 in its row, so the missing line follows from the channel and not
    // from an empty field.
    EXPECT_FALSE(c.first().contains(QStringLiteral("Senha")));

    // The second voucher cannot be stored: the first stays, the failure is logged and raised.
    TestDatabase::Truncate({"fila_impressao"});
    // The trigger counts the rows before each insert. The first voucher sees 0 and goes in, the
    // second sees 1 and is refused with an exception from the server.
    TestDatabase::Exec("CREATE FUNCTION so_uma_ficha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                       "IF (SELECT count(*) FROM fila_impressao) >= 1 THEN RAISE EXCEPTION 'fila cheia'; END IF; "
                       "RETURN NEW; END $$");
    TestDatabase::Exec("CREATE TRIGGER tg_so_uma BEFORE INSERT ON fila_impressao FOR EACH ROW EXECUTE FUNCTION so_uma_ficha()");
    EXPECT_THROW(TImpressaoEscPos::New()->DoImprimeFichaConsumo(81, 0), Exception);
    // The trigger has to go first, since PostgreSQL does not drop a function that a trigger still
    // uses. Left in place, it would also refuse jobs of later tests.
    TestDatabase::Exec("DROP TRIGGER tg_so_uma ON fila_impressao");
    TestDatabase::Exec("DROP FUNCTION so_uma_ficha()");
    // The one row left shows that each voucher is stored for itself. Inserts sharing one
    // transaction would have been undone together, leaving none.
    EXPECT_EQ(contagem(QStringLiteral("fila_impressao")), 1);
    EXPECT_EQ(QDir(Helper::Log::THelperLog::PastaLog(QStringLiteral("impressao/erros")))
                  .entryList({QStringLiteral("FICHA_IMP_0_*.txt")}, QDir::Files)
                  .size(),
              1);
}

}  // namespace
