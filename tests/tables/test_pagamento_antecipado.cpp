// Advance payments of a table or tab: the shared writer of the cash entry and payment row, their
// removal, and the dialog of the board.
#include "MesasFixture.h"

#include "core/Dialog.Sistema.h"
#include "core/uConfigIni.h"
#include "core/uFormTEF.h"
#include "core/uFuncoesDB.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "tables/forms/uControleMesa.h"
#include "tables/forms/uControleMesaPagAntecipado.h"
#include "tables/uPagAntecipadoMesa.h"
#include "sales/uPagamentoAntecipado.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

using namespace zunfo;
using namespace zunfo::test;
using namespace zunfo::vendas;
using namespace zunfo::mesas;

namespace {

// Fixture with one table sale and one tab sale: 800 sits on table id 1, whose number is 5, so its
// label reads MESA 5, and 801 reads COMANDA 42. The helpers below turn both sides of a payment
// into short strings, so a test compares whole sets of rows at once.
class PagamentoAntecipadoTest : public MesasTest {
protected:
    void SetUp() override {
        MesasTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it is checked
        // here before touching tables that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The user name matters later: the card log is expected to carry ANA.
        entraNoQuadro(4, QStringLiteral("ANA"));
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo) VALUES "
                           "(1, 1, 'DINHEIRO', '01'), (2, 1, 'PIX', '17')");
        mesa(1, 5);
        vendaMesa(800, "M", 1, 8, 100);
        vendaMesa(801, "C", 42, 21, 50);
        // Two shifts are needed because entry numbers restart in each one; the deletion test
        // relies on item 1 existing in both.
        caixa(1);
        caixa(2);
    }

    // Defaults to form 1 (DINHEIRO) and shift 1, so a test names only what it varies. Cartao is
    // left alone here; a card test sets it afterwards.
    static TDadosPagamentoAntecipado dados(int venda, double valor, int forma = 1, int caixa = 1,
                                           const QString& obs = QString()) {
        TDadosPagamentoAntecipado d;
        d.IdVenda = venda;
        d.IdCaixa = caixa;
        d.IdFormaPagamento = forma;
        d.Valor = valor;
        d.Observacao = obs;
        return d;
    }
    // Payment rows of a sale as form:value:shift/item, in the order they were written. Form 2,
    // value 20, shift 1, entry 8 gives "2:20:1/8". With no rows string_agg yields NULL, which
    // becomes an empty string.
    static QString pagamentos(int venda) {
        return valor(QStringLiteral("SELECT string_agg(p.id_formapgto || ':' || p.valor || ':' || p.id_caixa || '/' || "
                                    "p.item_caixaitem, ' ' ORDER BY p.id_venda_pag_antecipado) "
                                    "FROM venda_pag_antecipado p WHERE p.id_venda = %1")
                         .arg(venda))
            .v.toString();
    }
    // The cash side of the same sale as shift/item:value, for example "1/1:20 2/1:20". Compared
    // next to pagamentos() it shows that a deletion took the entry and the payment row together.
    static QString entradas(int venda) {
        return valor(QStringLiteral("SELECT string_agg(id_caixa || '/' || item || ':' || valor::float8, ' ' "
                                    "ORDER BY id_caixa, item) FROM caixaitem WHERE id_venda = %1")
                         .arg(venda))
            .v.toString();
    }
};

TEST_F(PagamentoAntecipadoTest, EntradaDeCaixaEPagamentoGravadosJuntos) {
    // Another sale's entries already in the shift: the row keeps the number of its own entry.
    TestDatabase::Exec("INSERT INTO caixaitem (id_empresa, id_caixa, item, tipo_movimento, valor) VALUES (1, 1, 7, 'E', 3)");
    // Entry 7 is already in shift 1, so the new one must get 8. The backslash in the note is
    // expected to be stored as a dash.
    const TPagamentoAntecipadoGravado g =
        TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 20, 2, 1, QStringLiteral("METADE\\JOAO")));
    EXPECT_EQ(g.ItemCaixa, 8);
    EXPECT_GT(g.IdPagamento, 0);
    EXPECT_EQ(pagamentos(800), QStringLiteral("2:20:1/8"));
    EXPECT_EQ(valor("SELECT sp_byteatostr(observacao) FROM venda_pag_antecipado WHERE id_venda = 800").v.toString(),
              QStringLiteral("METADE-JOAO"));
    // Checks the entry's text, flags and form in one string. The closing 0 comes from COALESCE:
    // id_encerravenda is still unset, which is the state in which an advance can be listed and
    // deleted.
    EXPECT_EQ(valor("SELECT sp_byteatostr(observacao) || '|' || tipo_movimento || classificacao || antecipado::text "
                    "|| '|' || id_formapgto || '|' || COALESCE(id_encerravenda, 0) FROM caixaitem WHERE id_venda = 800")
                  .v.toString(),
              QStringLiteral("Pagamento antecipado [MESA 5] METADE-JOAO|EVtrue|2|0"));
    // The lookup goes by sale and entry number. Entry 7 exists in the shift but belongs to no
    // payment of sale 800, so the answer is 0 and not an error.
    EXPECT_EQ(TPagamentoAntecipado::RetornaIdPagamento(800, 8), g.IdPagamento);
    EXPECT_EQ(TPagamentoAntecipado::RetornaIdPagamento(800, 7), 0);

    // A tab's label; an empty observation leaves the payment row's note empty; a card payment
    // keeps the terminal's result on its entry.
    Sistema::Beans::TPagamento cartao;
    cartao.Rede = QStringLiteral("CIELO");
    cartao.NumeroAutorizacao = QStringLiteral("000123");
    cartao.CodigoAutorizacao = QStringLiteral("AUT9");
    cartao.Bandeira = QStringLiteral("VISA");
    cartao.Taxa = 0.5;
    cartao.ValorLiquido = 4.5;
    TDadosPagamentoAntecipado d = dados(801, 5);
    // Only the address is stored, so cartao has to live until the call below has returned.
    d.Cartao = &cartao;
    TPagamentoAntecipado::doGravaPagamentoAntecipado(d);
    // The label keeps its trailing space when there is no note, because the note is simply
    // appended to it.
    EXPECT_EQ(valor("SELECT sp_byteatostr(observacao) FROM caixaitem WHERE id_venda = 801").v.toString(),
              QStringLiteral("Pagamento antecipado [COMANDA 42] "));
    EXPECT_EQ(valor("SELECT rede || nsu || codigo_autorizacao || bandeira || taxa::float8 || '/' || valor_liquido::float8 "
                    "FROM caixaitem WHERE id_venda = 801").toString(),
              "CIELO000123AUT9VISA0.5/4.5");
    // The payment row stores NULL for a missing note, not an empty text, while the cash entry
    // still has its label.
    EXPECT_TRUE(valor("SELECT observacao FROM venda_pag_antecipado WHERE id_venda = 801").v.isNull());
}

TEST_F(PagamentoAntecipadoTest, RecusasNaoGravamNada) {
    vendaMesa(802, "M", 1, 1, 10);  // finished
    vendaMesa(803, "M", 1, 2, 10);  // cancelled
    // Each case departs from a valid payment of 5 on sale 800 in one respect. Shift 0 and the
    // nonexistent shift 9 must give the same message.
    struct Caso {
        const char* nome;
        TDadosPagamentoAntecipado d;
        const char* texto;
    } casos[] = {
        {"zero", dados(800, 0), "Valor inválido !"},
        {"negativo", dados(800, -5), "Valor inválido !"},
        {"sem forma", dados(800, 5, 0), "Selecione uma forma de pagamento !"},
        {"sem caixa", dados(800, 5, 1, 0), "Não existe caixa aberto para este usuário !"},
        {"caixa inexistente", dados(800, 5, 1, 9), "Não existe caixa aberto para este usuário !"},
        {"venda inexistente", dados(999, 5), "Venda Nº 999 não encontrada !"},
        {"finalizada", dados(802, 5), "A venda Nº 802 já foi finalizada ou cancelada !"},
        {"cancelada", dados(803, 5), "A venda Nº 803 já foi finalizada ou cancelada !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            TPagamentoAntecipado::doGravaPagamentoAntecipado(c.d);
            // Reached only when no exception came. It is a non-fatal failure, so the remaining
            // cases still run.
            ADD_FAILURE() << "gravou";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.texto));
        }
    }
    // Counted once after the loop: a row left behind by any of the eight cases makes these fail.
    EXPECT_EQ(contagem(QStringLiteral("caixaitem")), 0);
    EXPECT_EQ(contagem(QStringLiteral("venda_pag_antecipado")), 0);
}

TEST_F(PagamentoAntecipadoTest, DentroDaTransacaoDoChamadorDesfazComEla) {
    {
        // The writer must join a transaction that is already open. If it committed by itself, the
        // rollback below could not remove its rows.
        TTransacao t;
        TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 10));
        TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 15));
        // Read inside the open transaction: the second payment already sees the first one's entry
        // and takes number 2.
        EXPECT_EQ(pagamentos(800), QStringLiteral("1:10:1/1 1:15:1/2"));
        // Undoes both payments, entries included; the counts after the block confirm it.
        t.Rollback();
    }
    EXPECT_EQ(contagem(QStringLiteral("caixaitem")), 0);
    EXPECT_EQ(contagem(QStringLiteral("venda_pag_antecipado")), 0);
    {
        TTransacao t;
        TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 10));
        t.Commit();
    }
    // The entry number is 1 again, since the rolled back entries no longer count.
    EXPECT_EQ(pagamentos(800), QStringLiteral("1:10:1/1"));
}

TEST_F(PagamentoAntecipadoTest, ExclusaoRemoveExatamenteOPagamentoEscolhido) {
    // Two equal payments, then one of another shift whose entry has the same number as the first.
    const auto p1 = TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 20));
    const auto p2 = TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 20));
    const auto p3 = TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 20, 1, 2));
    ASSERT_EQ(p1.ItemCaixa, 1);
    ASSERT_EQ(p3.ItemCaixa, 1);
    // Entry 1 exists in both shifts, so the third argument picks the one of shift 2.
    EXPECT_EQ(TPagamentoAntecipado::RetornaIdPagamento(800, 1, 2), p3.IdPagamento);

    // Removes 1/2. A match by value could have taken p1, and a match without the shift could not
    // tell 1/1 from 2/1 in the next deletion.
    EXPECT_TRUE(TPagamentoAntecipado::doExcluiPagamentoAntecipado(800, 1, p2.ItemCaixa));
    EXPECT_EQ(pagamentos(800), QStringLiteral("1:20:1/1 1:20:2/1"));
    EXPECT_EQ(entradas(800), QStringLiteral("1/1:20 2/1:20"));
    EXPECT_EQ(TPagamentoAntecipado::RetornaIdPagamento(800, 1, 1), p1.IdPagamento);

    EXPECT_TRUE(TPagamentoAntecipado::doExcluiPagamentoAntecipado(800, 2, 1));
    EXPECT_EQ(pagamentos(800), QStringLiteral("1:20:1/1"));
    EXPECT_EQ(entradas(800), QStringLiteral("1/1:20"));

    // Gone already, or settled by a closing meanwhile: nothing is removed.
    EXPECT_FALSE(TPagamentoAntecipado::doExcluiPagamentoAntecipado(800, 1, p2.ItemCaixa));
    // A filled id_encerravenda marks the entry as settled. From then on the deletion returns false
    // and changes nothing.
    TestDatabase::Exec("UPDATE caixaitem SET id_encerravenda = 5 WHERE id_venda = 800");
    EXPECT_FALSE(TPagamentoAntecipado::doExcluiPagamentoAntecipado(800, 1, p1.ItemCaixa));
    EXPECT_EQ(pagamentos(800), QStringLiteral("1:20:1/1"));
    // The payment row is still there, but the history lists only entries that are not settled, so
    // it comes back empty.
    EXPECT_TRUE(TPagamentoAntecipado::Historico(800).isEmpty());
}

// Only a card payment of this company's sale keeps its advance payment from being deleted: company
// 2's card payment of its own sale 800, or a refund, does not.
TEST_F(PagamentoAntecipadoTest, SoOCartaoDaVendaDaEmpresaContaComoTEF) {
    // All three rows use sale id 800; only the type and the company change. The function under
    // test receives just the sale id, so it has to apply the company and the type itself.
    const struct {
        const char* caso;
        const char* tipo;
        int empresa;
        bool tef;
    } casos[] = {
        {"company 2's card payment of its sale 800", "PAGAMENTO", 2, false},
        {"a refund of company 1", "ESTORNO", 1, false},
        {"company 1's card payment", "PAGAMENTO", 1, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Emptied in each round, otherwise a row of an earlier case could decide the result of the
        // next.
        TestDatabase::Truncate({"log_tef"});
        TestDatabase::Exec(QStringLiteral("INSERT INTO log_tef (tipo, id_venda, codigo_autorizacao, id_empresa) "
                                          "VALUES ('%1', 800, 'AUT', %2)")
                               .arg(QLatin1String(c.tipo))
                               .arg(c.empresa));
        EXPECT_EQ(TPagAntecipadoMesa::IsPossuiTransacaoTEF(800), c.tef);
    }
    // The last case leaves a card payment of sale 800 in the log, which would block deletions of
    // its advances if it stayed.
    TestDatabase::Truncate({"log_tef"});
}

TEST_F(PagamentoAntecipadoTest, HistoricoListaAsEntradasAbertasDaVenda) {
    TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 12.5, 2, 1, QStringLiteral("CASAL")));
    // A payment of another sale in the same shift, which must not show up in the history of 800.
    TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(801, 3));
    const auto h = TPagamentoAntecipado::Historico(800);
    // Fatal on purpose: the checks below index h[0].
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0].Item, 1);
    EXPECT_EQ(h[0].IdCaixa, 1);
    EXPECT_EQ(h[0].IdFormaPagamento, 2);
    EXPECT_DOUBLE_EQ(h[0].Valor, 12.5);
    EXPECT_EQ(h[0].Forma, QStringLiteral("PIX"));
    // Obs is the text of the cash entry, label included, and not the bare note of the payment row.
    EXPECT_EQ(h[0].Obs, QStringLiteral("Pagamento antecipado [MESA 5] CASAL"));
    EXPECT_TRUE(h[0].Data.isValid());
}

// ---- the dialog of the board ----

QString textoPdf(const QString& arquivo) {
    QProcess p;
    // The final dash makes pdftotext write to standard output, and -layout keeps text that shares
    // a printed line together. If the tool can't start or the file is absent, the result is empty
    // and the checks on its content fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The card terminal's wait form: answers with the result it is given.
class TerminalCartao : public IFormMensagemTEF {
public:
    // Registers itself as the global wait form for as long as the object lives. The destructor
    // clears the pointer, so nothing keeps the address of a local that is gone.
    TerminalCartao() { SetFormMensagemTEF(this); }
    ~TerminalCartao() override { SetFormMensagemTEF(nullptr); }
    bool ExecutaModal() override {
        // Recorded before the answer is decided, so a request the terminal gives up on is listed
        // too.
        pedidos << QStringLiteral("%1|%2|%3|%4").arg(fVenda).arg(fIndice).arg(fValor).arg(fDescricao);
        // Only a null string means giving up. An empty but non-null one goes on and returns a
        // result without a network name, which is a separate case for the dialog.
        if (rede.isNull()) return false;
        fResposta = Sistema::Beans::TPagamento::New();
        fResposta->Rede = rede;
        fResposta->NumeroAutorizacao = QStringLiteral("778899");
        fResposta->CodigoAutorizacao = QStringLiteral("AUT1");
        fResposta->Bandeira = QStringLiteral("MASTER");
        fResposta->IdFila = 3;
        return true;
    }
    QStringList pedidos;
    QString rede;  // null: the terminal gave up
};

// Adds what the dialog needs on top of the sales: a shift in the session, payment forms that the
// list must filter, and a file that receives the receipt.
class PagAntecipadoTelaTest : public PagamentoAntecipadoTest {
protected:
    void SetUp() override {
        PagamentoAntecipadoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The dialog takes no shift argument; the payments it saves are expected in this one.
        DadosSessao().iIDCaixa = 1;
        // FIADO is on credit, CARTEIRA is the default form and ANTIGA has another sit_001, so each
        // is left out of the list for a different reason. CARTAO is the only one with tef set, and
        // its indice_tef of 2 must reach the terminal.
        TestDatabase::Exec("INSERT INTO formapgto (for_001, emp_001, for_002, sfi_codigo, b_fiado, forma_padrao, sit_001, "
                           "tef, indice_tef) VALUES (3, 1, 'FIADO', '05', true, false, 4, 0, 0), "
                           "(4, 1, 'CARTEIRA', '01', false, true, 4, 0, 0), (5, 1, 'ANTIGA', '01', false, false, 3, 0, 0), "
                           "(6, 1, 'CARTAO', '03', false, false, 4, 1, 2)");
        pdf = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR "/recibo-antecipado.pdf");
        QDir().mkpath(QFileInfo(pdf).path());
        // A receipt from an earlier run would make the content checks pass wrongly and the check
        // that no file exists fail.
        QFile::remove(pdf);
        // A static member, so it outlasts the test and is cleared in TearDown.
        TPagAntecipadoMesa::ArquivoPdf = pdf;
    }
    void TearDown() override {
        TPagAntecipadoMesa::ArquivoPdf.clear();
        // The setting is kept in the configuration and not in the fixture, so a test that turned
        // it on would otherwise affect the ones after it.
        TConfigIni::GravaBoolean(QStringLiteral("TEF"), QStringLiteral("HABILITA_INTEGRACAO_TEF"), false);
        PagamentoAntecipadoTest::TearDown();
    }
    // Both amounts are set before show() so that the labels can be read right after. The pending
    // amount equals the total; what was already paid has to come from the dialog's own history.
    static std::unique_ptr<TfrmControleMesaPagAntecipado> tela(int venda, double total) {
        auto f = std::make_unique<TfrmControleMesaPagAntecipado>(nullptr, false, venda);
        f->fValorTotal = total;
        f->fValorPendente = total;
        f->show();
        return f;
    }
    static void escolhe(TfrmControleMesaPagAntecipado& f, int forma) {
        // Chosen by form id, because the list is sorted by name and positions shift with its
        // content. An id that is not listed gives -1 and clears the selection.
        f.cbFormaPagamento->setCurrentIndex(f.cbFormaPagamento->findData(forma));
    }
    QString pdf;
};

TEST_F(PagAntecipadoTelaTest, SalvaComValorPositivoEImprimeORecibo) {
    auto f = tela(800, 100);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Controle de mesa - Pagamento Parcial"));
    EXPECT_EQ(f->lblCabecalho->text(), QStringLiteral("PAGAMENTO ANTECIPADO - MESA 5"));
    // active forms only, neither on credit nor the default one, by name
    QStringList formas;
    for (int i = 0; i < f->cbFormaPagamento->count(); ++i) formas << f->cbFormaPagamento->itemText(i);
    EXPECT_EQ(formas.join(QLatin1Char(',')), QStringLiteral("CARTAO,DINHEIRO,PIX"));
    EXPECT_EQ(f->lblValorTotal->text(), QStringLiteral("R$ 100,00"));
    EXPECT_TRUE(f->lblSemPagamentos->isVisible());
    EXPECT_FALSE(f->btnReimpressao->isEnabled());

    // A typed minus sign is dropped rather than refused: -20 becomes 20,00.
    f->edtValor->setText(QStringLiteral("-20"));
    f->NormalizaValor();
    EXPECT_EQ(f->edtValor->text(), QStringLiteral("20,00"));
    escolhe(*f, 2);
    f->edtObservacao->setText(QStringLiteral("CONTA\\JOAO"));
    // The answer is queued before the click, since the question is asked while btConfirmaClick
    // runs.
    dialogs.Answer(Dialog::Sistema::mrYes);  // print the receipt
    f->btConfirmaClick();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Deseja imprimir o recibo do pagamento ?"));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("CONFIRMAÇÃO"));
    // Tag turns 1 once a payment is saved; the refusal tests expect it to stay 0.
    EXPECT_EQ(f->Tag, 1);
    EXPECT_EQ(pagamentos(800), QStringLiteral("2:20:1/1"));
    // Joins on entry number and shift together, the pair that ties a payment row to its cash
    // entry.
    EXPECT_EQ(valor("SELECT sp_byteatostr(p.observacao) || '|' || sp_byteatostr(c.observacao) FROM venda_pag_antecipado p "
                    "JOIN caixaitem c ON c.item = p.item_caixaitem AND c.id_caixa = p.id_caixa").toString(),
              "CONTA-JOAO|Pagamento antecipado [MESA 5] CONTA-JOAO");
    EXPECT_TRUE(f->btnReimpressao->isEnabled());
    // The receipt is checked through the text of the PDF, so this also proves that the file was
    // written at the redirected path.
    const QString texto = textoPdf(pdf);
    for (const char* t : {"*** PAGAMENTO ANTECIPADO ***", "MESA 5", "Observação:", "Pagamento antecipado [MESA 5] CONTA-JOAO",
                          "*** RECIBO DE PAGAMENTO ***", "Pagamento:", "PIX", "R$: 20,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST_F(PagAntecipadoTelaTest, RecusasEValorAcimaDoTotal) {
    struct Caso {
        const char* valor;
        int forma;
        const char* texto;
    } casos[] = {
        {"", 1, "Informe um Valor de Pagamento !"},
        {"0", 1, "Informe um Valor de Pagamento !"},
        {"5", -1, "Selecione uma forma de pagamento !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        auto f = tela(800, 100);
        f->edtValor->setText(QString::fromUtf8(c.valor));
        // Only the case with -1 touches the list; the others leave it as the dialog opened,
        // because the value is refused first.
        if (c.forma < 0) f->cbFormaPagamento->setCurrentIndex(-1);
        // Drops the messages of the previous round, so the title and text below belong to this
        // click.
        dialogs.Clear();
        f->btConfirmaClick();
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ALERTA"));
        EXPECT_EQ(dialogs.LastText(), QString::fromUtf8(c.texto));
        EXPECT_EQ(f->result(), 0);
    }
    EXPECT_EQ(contagem(QStringLiteral("caixaitem")), 0);

    // 30 already paid of 40: 15 more asks; No keeps the dialog, Yes saves.
    TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 30));
    // The dialog is opened after the payment, so its history already holds the 30. Then 30 + 15 =
    // 45 exceeds 40 and the question appears.
    auto f = tela(800, 40);
    EXPECT_EQ(f->lblTotalAntecipado->text(), QStringLiteral("R$ 30,00"));
    f->edtValor->setText(QStringLiteral("15"));
    escolhe(*f, 1);
    dialogs.Answer(Dialog::Sistema::mrCancel);
    f->btConfirmaClick();
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("O Valor Pago Antecipado é maior que o Valor da Venda")));
    EXPECT_EQ(pagamentos(800), QStringLiteral("1:30:1/1"));
    EXPECT_EQ(f->Tag, 0);
    // Two answers, used in order: the first accepts the excess, the second declines the receipt.
    dialogs.Answer(Dialog::Sistema::mrYes).Answer(Dialog::Sistema::mrCancel);  // go on; no receipt
    f->btConfirmaClick();
    // Only the second attempt wrote a row. The refused one left no gap, so the new entry is number
    // 2.
    EXPECT_EQ(pagamentos(800), QStringLiteral("1:30:1/1 1:15:1/2"));
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PagAntecipadoTelaTest, CartaoSemRedeNaoGravaNada) {
    // With the integration off the card form would not go to the terminal; TearDown turns it off
    // again.
    TConfigIni::GravaBoolean(QStringLiteral("TEF"), QStringLiteral("HABILITA_INTEGRACAO_TEF"), true);
    TConfigIni::GravaBoolean(QStringLiteral("TEF"), QStringLiteral("IMPRIMI_VIA_CLIENTE_COMPUTADOR"), false);
    TerminalCartao terminal;
    auto f = tela(801, 50);
    f->edtValor->setText(QStringLiteral("12,5"));
    escolhe(*f, 6);
    // First the terminal gives up, then it answers with an empty network name. Both must leave no
    // entry, no log row and Tag at 0, and the same dialog stays usable for the next try.
    for (const QString& rede : {QString(), QStringLiteral("")}) {
        terminal.rede = rede;
        f->btConfirmaClick();
        EXPECT_EQ(contagem(QStringLiteral("caixaitem")), 0);
        EXPECT_EQ(contagem(QStringLiteral("log_tef")), 0);
        EXPECT_EQ(f->Tag, 0);
    }
    // The request carries the sale, the form's indice_tef, the value typed as 12,5 and the label
    // of the tab.
    EXPECT_EQ(terminal.pedidos.value(0), QStringLiteral("801|2|12.5|COMANDA 42"));
    terminal.rede = QStringLiteral("REDE");
    dialogs.Answer(Dialog::Sistema::mrCancel);
    f->btConfirmaClick();
    EXPECT_EQ(valor("SELECT rede || '/' || nsu || '/' || valor::float8 FROM caixaitem WHERE id_venda = 801").toString(),
              "REDE/778899/12.5");
    EXPECT_EQ(valor("SELECT tipo || '|' || motivo || '|' || usuario || '|' || nsu FROM log_tef").toString(),
              "PAGAMENTO|PAGAMENTO ATENCIPADO|ANA|778899");

    // Any card payment on the sale: no advance of it can be deleted.
    TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(801, 5));
    // A fresh dialog, so that its history includes the payment just written.
    auto g = tela(801, 50);
    ASSERT_EQ(g->qryHistorico().size(), 2);
    g->ExcluiPagamento(1);
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Esse pagamento foi pago via TEF, não será possível excluir !"));
    EXPECT_EQ(contagem(QStringLiteral("venda_pag_antecipado")), 2);
}

TEST_F(PagAntecipadoTelaTest, ExcluiOSegundoDeDoisIguaisComPermissao) {
    // Equal in form, value and shift; the note PRIMEIRO is what tells the survivor apart on the
    // reprint.
    TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 20, 1, 1, QStringLiteral("PRIMEIRO")));
    TPagamentoAntecipado::doGravaPagamentoAntecipado(dados(800, 20));
    SupervisorTeste supervisor;
    {
        auto f = tela(800, 100);
        ASSERT_EQ(f->qryHistorico().size(), 2);
        EXPECT_FALSE(f->lblSemPagamentos->isVisible());
        dialogs.Answer(Dialog::Sistema::mrCancel);
        f->ExcluiPagamento(1);  // No
        dialogs.Answer(Dialog::Sistema::mrYes);
        f->ExcluiPagamento(1);  // refused by the supervisor check
        EXPECT_EQ(supervisor.campos.value(0), QStringLiteral("b_permite_excluir_pagamento"));
        EXPECT_EQ(supervisor.titulos.value(0), QStringLiteral("Para essa operação informe \r\nUSUÁRIO e SENHA !"));
        EXPECT_EQ(contagem(QStringLiteral("venda_pag_antecipado")), 2);
        // With a non-zero answer the supervisor check passes, and the third attempt deletes.
        supervisor.resposta = 9;
        dialogs.Answer(Dialog::Sistema::mrYes);
        f->ExcluiPagamento(1);
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("AVISO"));
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Pagamento antecipado excluído com sucesso !"));
        // A successful deletion closes the dialog as accepted, so the caller can tell that
        // something changed.
        EXPECT_EQ(f->result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(pagamentos(800), QStringLiteral("1:20:1/1"));
    EXPECT_EQ(entradas(800), QStringLiteral("1/1:20"));
    // the first keeps its entry and its reprint
    auto f = tela(800, 100);
    ASSERT_EQ(f->qryHistorico().size(), 1);
    EXPECT_EQ(f->RetornaIdPagamento(800, 1, 1), TPagamentoAntecipado::RetornaIdPagamento(800, 1));
    // The reprint works on the selected row of the history, so one is selected first.
    f->grdHistorico->selectRow(0);
    f->btnReimpressaoClick();
    // No receipt was printed earlier in this test, so the text can only come from the reprint.
    EXPECT_TRUE(textoPdf(pdf).contains(QStringLiteral("Pagamento antecipado [MESA 5] PRIMEIRO")));
}

TEST_F(PagAntecipadoTelaTest, EnterAvancaUmCampoPorVezAteSalvar) {
    auto f = tela(800, 100);
    f->activateWindow();
    // Keyboard focus exists only in an active window; without it the focus checks below would mean
    // nothing, so the test stops here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    EXPECT_EQ(QApplication::focusWidget(), f->edtValor);
    f->edtValor->clear();
    QTest::keyClicks(f->edtValor, QStringLiteral("-7"));
    // Enter normalizes the value and moves on in one step: -7 becomes 7,00 and the focus goes to
    // the payment form.
    QTest::keyClick(f->edtValor, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->cbFormaPagamento);
    EXPECT_EQ(f->edtValor->text(), QStringLiteral("7,00"));
    escolhe(*f, 1);
    QTest::keyClick(f->cbFormaPagamento, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->edtObservacao);
    QTest::keyClicks(f->edtObservacao, QStringLiteral("mesa"));
    // The field turns typed text into capitals while it is being entered.
    EXPECT_EQ(f->edtObservacao->text(), QStringLiteral("MESA"));
    // Enter in the first two fields must not have saved anything.
    EXPECT_EQ(contagem(QStringLiteral("caixaitem")), 0);
    dialogs.Answer(Dialog::Sistema::mrCancel);  // no receipt
    // In the last field Enter confirms, which asks about the receipt, so the answer had to be
    // queued before this key.
    QTest::keyClick(f->edtObservacao, Qt::Key_Return);
    EXPECT_EQ(pagamentos(800), QStringLiteral("1:7:1/1"));
}

TEST_F(PagAntecipadoTelaTest, F10DoQuadroAbreComOsValoresDaMesa) {
    auto q = std::make_unique<TfrmControleMesa>(nullptr, QStringLiteral("M"));
    q->resize(1366, 768);
    q->show();
    q->SelecionaTile(0);
    // Start at -1 so that the checks fail if the hook is never called.
    double total = -1, pendente = -1;
    // The hook receives the dialog and does the user's part. It captures locals by reference,
    // which holds because it runs inside trigger() below, and it copies the amounts while the
    // dialog still exists.
    q->ExibePagAntecipado = [&](TfrmControleMesaPagAntecipado& d) {
        total = d.fValorTotal;
        pendente = d.fValorPendente;
        d.edtValor->setText(QStringLiteral("40"));
        escolhe(d, 1);
        dialogs.Answer(Dialog::Sistema::mrCancel);
        d.btConfirmaClick();
    };
    q->Acao.value(QStringLiteral("acPagamentoAntecipado"))->trigger();
    EXPECT_DOUBLE_EQ(total, 100);
    EXPECT_DOUBLE_EQ(pendente, 100);
    EXPECT_EQ(pagamentos(800), QStringLiteral("1:40:1/1"));
    // the board shows the new amount due after its refresh
    ASSERT_NE(q->Atual(), nullptr);
    // The pending amount of the selected table falls from 100 to 60 after the payment of 40, so
    // the board has reloaded its data and kept the selection.
    EXPECT_DOUBLE_EQ(q->Atual()->valor_pendente, 60);
    EXPECT_TRUE(q->edtNumero->text().isEmpty());
}

}  // namespace
