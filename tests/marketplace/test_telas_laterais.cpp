// The marketplace side screens' work without their widgets: the errors alarm's list and its
// acknowledgment, the iFood pauses through the connector, the payment codes, and the delivery
// sales by marketplace with their periods.
#include "ConectorPausasGravador.h"
#include "TelasIntegracaoTeste.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "marketplace/uTelasLateraisIntegracao.h"

using namespace zunfo;
using namespace zunfo::test;

namespace {

class TelasLaterais : public TelasIntegracaoTeste {
protected:
    // The payment test adds a constraint to a real table, which would outlive it and make later
    // tests fail. It is dropped here, not in the test, so that it goes even when a check stops the
    // test early.
    void TearDown() override {
        if (TestDatabase::Available())
            exec(QStringLiteral("ALTER TABLE integracao_forma_pagamento DROP CONSTRAINT IF EXISTS ck_teste_falha"));
        TelasIntegracaoTeste::TearDown();
    }
    // Puts title and text into one string per dialog, so a single comparison covers their number,
    // order and kind.
    static QStringList textos(const QList<DialogRequest>& r) {
        QStringList t;
        for (const DialogRequest& d : r) t << d.title + QStringLiteral(": ") + d.text;
        return t;
    }
};

}  // namespace

TEST_F(TelasLaterais, ErrorsAcknowledgedAreExactlyTheListedRows) {
    // Two open errors around one already seen: the list must leave out row 2 and keep 1 and 3 in
    // that order.
    exec(QStringLiteral("INSERT INTO integracao_erro (id, status, cliente, referencia, integracao, json_integracao) VALUES "
                        "(1, 'ERRO', 'ANA', '1001', 'IFOOD', 'Produto 12 não encontrado'), "
                        "(2, 'ERRO VISUALIZADO', 'BIA', '1002', 'TAVLIO', ''), "
                        "(3, 'ERRO', 'CAIO', '1003', 'WABIZ', 'Forma de pagamento PIX sem vínculo')"));
    const QList<TErroIntegracao> lista = TIntegracaoErroDados::Carrega();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].Referencia, QStringLiteral("1001"));
    EXPECT_EQ(lista[1].Problemas, QStringLiteral("Forma de pagamento PIX sem vínculo"));
    // Stored by the monitor while the screen is open.
    exec(QStringLiteral("INSERT INTO integracao_erro (id, status, cliente, referencia, integracao) VALUES "
                        "(4, 'ERRO', 'DIA', '1004', 'IFOOD')"));
    // The ids come from the list as it was loaded. An update of everything with status ERRO would
    // also mark row 4, which the user has never seen.
    TIntegracaoErroDados::doAtualizarStatus({lista[0].Id, lista[1].Id});
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id || '=' || status, ',' ORDER BY id) FROM integracao_erro")).toString(),
              QStringLiteral("1=ERRO VISUALIZADO,2=ERRO VISUALIZADO,3=ERRO VISUALIZADO,4=ERRO"));
    // Nothing selected is a valid call. It must not end in an SQL statement with an empty list,
    // which the database would reject.
    EXPECT_NO_THROW(TIntegracaoErroDados::doAtualizarStatus({}));
}

TEST_F(TelasLaterais, PauseChecksInTheirOrder) {
    // The test clock stands at 12:00 on 2026-01-15, so the times in the cases are fixed and the
    // passing of real time can't tip a comparison.
    const QDateTime agora = relogio->Now();
    struct Caso {
        const char* nome;
        QString motivo;
        QDateTime inicio, fim;
        QString erro;  // empty: passes
    };
    const QString menor = QStringLiteral("A Data/Hora Inicial deve ser menor que a Data/Hora Final !");
    const QString maior = QStringLiteral("A Data/Hora Inicial deve ser maior que Data/Hora do Computador  !");
    // The checks run as reason, end against start, start against now, and the first failure wins.
    // The blank reason also has a start at 11:59 and an end at 11:58, yet only the reason is
    // reported. The pair 15:00 and 14:00 lies in the future, so nothing but its order can fail.
    // Equal times pass both comparisons, whatever the wording of the messages suggests.
    const Caso casos[] = {
        {"empty reason", QString(), agora.addSecs(3600), agora.addSecs(7200), QStringLiteral("Informe o Motivo da Pausa !")},
        {"blank reason before the dates", QStringLiteral("  "), agora.addSecs(-60), agora.addSecs(-120),
         QStringLiteral("Informe o Motivo da Pausa !")},
        {"end earlier the same day", QStringLiteral("FALTA GÁS"), QDateTime(agora.date(), QTime(15, 0)),
         QDateTime(agora.date(), QTime(14, 0)), menor},
        {"start a minute ago", QStringLiteral("FALTA GÁS"), agora.addSecs(-60), agora.addSecs(3600), maior},
        {"start now, end equal", QStringLiteral("FALTA GÁS"), agora, agora, QString()},
        {"later, end equal to start", QStringLiteral("FALTA GÁS"), agora.addSecs(600), agora.addSecs(600), QString()},
    };
    for (const Caso& c : casos) {
        // Stays empty when `Valida` returns normally, which is how a passing case is told from a
        // failing one.
        QString erro;
        try {
            TPausaProgramadaDados::Valida(c.motivo, c.inicio, c.fim, agora);
        } catch (const Exception& e) {
            erro = e.message();
        }
        EXPECT_EQ(erro, c.erro) << c.nome;
    }
}

TEST_F(TelasLaterais, AddingAPauseSendsItAndReportsAnyOtherStatusThan201) {
    // Lives for the whole test, since the calls below reach the connector through it and it keeps
    // what was sent.
    TIfoodPausas ifood;
    const QDateTime inicio = relogio->Now().addSecs(3600), fim = relogio->Now().addSecs(7200);

    // A failed check sends nothing.
    dialogs->AllowNotices();
    EXPECT_FALSE(TPausaProgramadaDados::doAdicionaPausa(QString(), inicio, fim));
    EXPECT_TRUE(ifood.g->Enviadas.isEmpty());
    EXPECT_EQ(textos(dialogs->Modal()), QStringList{QStringLiteral("ERRO: Informe o Motivo da Pausa !")});

    dialogs->Clear();
    dialogs->AllowNotices();
    // A success code in general, but only 201 says that the pause was created; 200 must be
    // reported as an error and store nothing.
    ifood.g->StatusAdiciona = 200;
    EXPECT_FALSE(TPausaProgramadaDados::doAdicionaPausa(QStringLiteral("REFORMA"), inicio, fim));
    EXPECT_EQ(textos(dialogs->Modal()),
              QStringList{QStringLiteral("ERRO: Houve um erro ao adicionar a pausa programada, código: 200")});
    EXPECT_EQ(dialogs->Modal()[0].tipo, static_cast<int>(Dialog::Sistema::TTipoMensagem::tmDanger));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM integracao_pausa_programada")).toInt(), 0);

    dialogs->Clear();
    dialogs->AllowNotices();
    ifood.g->StatusAdiciona = 201;
    EXPECT_TRUE(TPausaProgramadaDados::doAdicionaPausa(QStringLiteral("REFORMA"), inicio, fim));
    EXPECT_EQ(textos(dialogs->Modal()), QStringList{QStringLiteral("AVISO: Pausa adicionada com sucesso !")});
    // One and two hours after the clock's 12:00, written as local time without an offset.
    EXPECT_EQ(ifood.g->Enviadas.last(), QStringLiteral("REFORMA|2026-01-15T13:00:00|2026-01-15T14:00:00"));
    // A close counts only after the wait box with the right text was seen, so an unrelated close
    // earlier in the list can't satisfy the check.
    bool esperaAberta = false, esperaFechada = false;
    for (const DialogRequest& r : dialogs->Requests()) {
        if (r.kind == DialogRequest::Kind::WaitShow && r.text == QStringLiteral("Enviando para o IFOOD ...")) esperaAberta = true;
        if (r.kind == DialogRequest::Kind::WaitClose && esperaAberta) esperaFechada = true;
    }
    EXPECT_TRUE(esperaFechada);
    // The row is stored only after the platform's 201, so what the screen lists matches what the
    // platform took.
    const QList<TPausaProgramadaLinha> lista = TPausaProgramadaDados::Carrega();
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].Descricao, QStringLiteral("REFORMA"));
}

TEST_F(TelasLaterais, RemovingAPauseAsksFirstAndWantsStatus204) {
    TIfoodPausas ifood;
    exec(QStringLiteral("INSERT INTO integracao_pausa_programada (id_pausa, descricao, data_inicio, data_fim) VALUES "
                        "('pz-1', 'A', '2026-01-10 10:00', '2026-01-10 11:00'), "
                        "('pz-2', 'B', '2026-01-16 10:00', '2026-01-16 11:00')"));
    // This answer declines the question, and then nothing may reach the platform; the cases below
    // answer 6, which confirms.
    dialogs->Answer(2);
    EXPECT_FALSE(TPausaProgramadaDados::doRemovePausa(QStringLiteral("pz-1")));
    EXPECT_TRUE(ifood.g->Removidas.isEmpty());
    EXPECT_EQ(dialogs->Modal()[0].tipo, static_cast<int>(Dialog::Sistema::TTipoMensagem::tmQuestionDanger));
    EXPECT_EQ(textos(dialogs->Modal()), QStringList{QStringLiteral("CONFIRMAÇÃO: Deseja remover essa PAUSA !")});

    struct Caso {
        int status;
        bool removida;
        QString mensagem;
    };
    // Only 204 removes the pause. With 404 or 200 the error is shown and the call returns false,
    // so the next case can ask for the same pause again.
    for (const Caso& c : {Caso{404, false, QStringLiteral("ERRO: Houve um erro ao remover a pausa programada, código: 404")},
                          Caso{200, false, QStringLiteral("ERRO: Houve um erro ao remover a pausa programada, código: 200")},
                          Caso{204, true, QStringLiteral("AVISO: Pausa removida com sucesso !")}}) {
        // Clearing drops the previous case's dialogs, so the last text below belongs to this case;
        // the answer has to be supplied anew each time.
        dialogs->Clear();
        dialogs->AllowNotices();
        dialogs->Answer(6);
        ifood.g->StatusRemove = c.status;
        EXPECT_EQ(TPausaProgramadaDados::doRemovePausa(QStringLiteral("pz-1")), c.removida) << c.status;
        // The question is the first dialog of each case, so the outcome is looked for in the last
        // one.
        EXPECT_EQ(textos(dialogs->Modal()).last(), c.mensagem);
    }
    // Three entries for four calls: each confirmed removal was sent, whatever status came back,
    // and the declined one was not.
    EXPECT_EQ(ifood.g->Removidas, (QStringList{QStringLiteral("pz-1"), QStringLiteral("pz-1"), QStringLiteral("pz-1")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT string_agg(id_pausa, ',') FROM integracao_pausa_programada")).toString(),
              QStringLiteral("pz-2"));
}

TEST_F(TelasLaterais, PaymentCodeChecksInOrderThenStoresTheRowWithItsType) {
    struct Caso {
        QString codigo, descricao, nome, alerta;
    };
    // Each row fills in one field more and fails at the next check: code, description, name. The
    // name made of a single space counts as missing.
    const Caso casos[] = {
        {QString(), QString(), QString(), QStringLiteral("ALERTA: Informe a Código !")},
        {QStringLiteral("PIX"), QString(), QString(), QStringLiteral("ALERTA: Informe a Descrição !")},
        {QStringLiteral("PIX"), QStringLiteral("Pix pelo app"), QStringLiteral(" "), QStringLiteral("ALERTA: Informe o Nome !")},
    };
    for (const Caso& c : casos) {
        dialogs->Clear();
        dialogs->AllowNotices();
        EXPECT_FALSE(TFormaPagamentoIntegracaoDados::Grava(QStringLiteral("IFOOD"), c.codigo, c.descricao, c.nome));
        EXPECT_EQ(textos(dialogs->Modal()), QStringList{c.alerta});
    }
    // None of the three refused attempts may have left a row behind.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM integracao_forma_pagamento")).toInt(), 0);

    // The line break in the description must be stored as it is, and the type comes from the first
    // argument, not from the code.
    EXPECT_TRUE(TFormaPagamentoIntegracaoDados::Grava(QStringLiteral("DELIVERYMUCH"), QStringLiteral("VR"),
                                                      QStringLiteral("Vale refeição\nna entrega"), QStringLiteral("VALE")));
    // The id is compared inside the query, since its exact value depends on the sequence; only the
    // lower bound of 80 is a rule. A boolean joined to text reads "true".
    EXPECT_EQ(valor(QStringLiteral("SELECT tipo || '|' || codigo || '|' || descricao || '|' || nome || '|' || (id >= 80) "
                                   "FROM integracao_forma_pagamento"))
                  .toString(),
              QStringLiteral("DELIVERYMUCH|VR|Vale refeição\nna entrega|VALE|true"));

    // Makes the database refuse the code X. NOT VALID skips the rows already stored but still
    // checks each new one, which is all the test needs.
    exec(QStringLiteral("ALTER TABLE integracao_forma_pagamento ADD CONSTRAINT ck_teste_falha CHECK (codigo <> 'X') NOT VALID"));
    // A missing field is an alert and a false result; a failure in the database is raised, so the
    // caller can't take it for a simple correction by the user.
    EXPECT_THROW(TFormaPagamentoIntegracaoDados::Grava(QStringLiteral("IFOOD"), QStringLiteral("X"), QStringLiteral("d"),
                                                       QStringLiteral("n")),
                 Exception);
}

namespace {

class GraficoVendas : public TelasLaterais {
protected:
    void SetUp() override {
        TelasLaterais::SetUp();
        // Leaving the base SetUp early, by a skip or a fatal failure, doesn't leave this one, so
        // the inserts would otherwise run without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Two shifts with different situations. Sales opened in either one are counted, so the
        // situation of the shift must play no part.
        exec(QStringLiteral("INSERT INTO caixa (id_caixa, id_empresa, id_situacao) VALUES (1, 1, 4), (2, 1, 1)"));
        int id = 0;
        // Inserts a delivery sale that would count, then lets `extra` change one thing about it.
        // The marketplace is passed as SQL, quotes included, because an empty text and NULL have
        // to be stored as different values.
        const auto v = [&](const QString& integracao, double total, double taxa, const QString& extra = QString()) {
            exec(QStringLiteral("INSERT INTO venda (ven_001, emp_001, sit_001, ven_004, ven_024, integracao, ven_009, ven_008, "
                                "id_caixa_abertura) VALUES (%1, 1, 1, '2026-01-10 20:00', 'D', %2, %3, %4, 1)")
                     .arg(++id)
                     .arg(integracao)
                     .arg(total)
                     .arg(taxa));
            if (!extra.isEmpty()) exec(QStringLiteral("UPDATE venda SET %1 WHERE ven_001 = %2").arg(extra).arg(id));
        };
        // Three sales of 50 with a fee of 5 each: 150 with fees, and 150 - 15 = 135 without.
        for (int i = 0; i < 3; ++i) v(QStringLiteral("'IFOOD'"), 50, 5);
        v(QStringLiteral("'TAVLIO'"), 40, 0);
        v(QStringLiteral("''"), 30, 2);
        // The second sale with an empty marketplace belongs to the other shift. Together they make
        // 30 + 26 = 56, or 52 without the two fees of 2.
        v(QStringLiteral("''"), 26, 2, QStringLiteral("id_caixa_abertura = 2"));
        // Stored as NULL, so it forms a slice of its own beside the empty ones, under the same
        // name.
        v(QStringLiteral("NULL"), 20, 0);
        // Not counted: no shift, another shift number, cancelled, another channel, outside the
        // period, another company.
        v(QStringLiteral("'IFOOD'"), 1000, 0, QStringLiteral("id_caixa_abertura = NULL"));
        // No shift with this number exists, so the sale must drop out just as the one with no
        // shift does. Each sale to be left out is worth 1000, far more than the real ones, so a
        // single leak is plain in the totals.
        v(QStringLiteral("'IFOOD'"), 1000, 0, QStringLiteral("id_caixa_abertura = 99"));
        v(QStringLiteral("'IFOOD'"), 1000, 0, QStringLiteral("sit_001 = 2"));
        v(QStringLiteral("'IFOOD'"), 1000, 0, QStringLiteral("ven_024 = 'B'"));
        v(QStringLiteral("'IFOOD'"), 1000, 0, QStringLiteral("ven_004 = '2026-02-01 00:00'"));
        v(QStringLiteral("'IFOOD'"), 1000, 0, QStringLiteral("emp_001 = 2"));
        // The last day counts whole.
        v(QStringLiteral("'TAVLIO'"), 10, 1, QStringLiteral("ven_004 = '2026-01-31 23:59:59'"));
    }
    // Name and total in one text per slice, in the order of the list, so sorting is checked along
    // with the figures.
    static QStringList fatias(const QList<TFatiaVendas>& f) {
        QStringList r;
        for (const TFatiaVendas& x : f) r << QStringLiteral("%1=%2").arg(x.Integracao).arg(x.Total);
        return r;
    }
};

}  // namespace

TEST_F(GraficoVendas, SlicesByStoredMarketplaceWithAndWithoutOwnOrdersAndFees) {
    const QDate de(2026, 1, 1), ate(2026, 1, 31);
    struct Caso {
        bool taxas, todos;
        QStringList esperado;
    };
    // Slices run from the largest total to the smallest: 150, 56, 50, 20. ZUNFO appears twice
    // because the grouping is by the stored value, empty or NULL, and the name is put in
    // afterwards. TAVLIO has 40 + 10 = 50, or 49 without the fee of 1, and its second sale is
    // there only if the period reaches the last second of 31 January.
    const Caso casos[] = {
        {true, false, {QStringLiteral("IFOOD (3)=150"), QStringLiteral("TAVLIO (2)=50")}},
        {false, false, {QStringLiteral("IFOOD (3)=135"), QStringLiteral("TAVLIO (2)=49")}},
        {true, true,
         {QStringLiteral("IFOOD (3)=150"), QStringLiteral("ZUNFO (2)=56"), QStringLiteral("TAVLIO (2)=50"),
          QStringLiteral("ZUNFO (1)=20")}},
        {false, true,
         {QStringLiteral("IFOOD (3)=135"), QStringLiteral("ZUNFO (2)=52"), QStringLiteral("TAVLIO (2)=49"),
          QStringLiteral("ZUNFO (1)=20")}},
    };
    for (const Caso& c : casos) {
        const QList<TFatiaVendas> f = TGraficoIntegracaoDados::Carrega(c.taxas, de, ate, c.todos);
        EXPECT_EQ(fatias(f), c.esperado) << c.taxas << c.todos;
        double soma = 0;
        // The expected sum is read back from the texts after the equals sign, so the table holds
        // each figure once: 135 + 49 = 184 in the second case.
        for (const QString& e : c.esperado) soma += e.section('=', 1).toDouble();
        EXPECT_DOUBLE_EQ(TGraficoIntegracaoDados::Soma(f), soma);
    }
    // A period with no sales gives an empty list, not slices of zero.
    EXPECT_TRUE(TGraficoIntegracaoDados::Carrega(true, QDate(2025, 1, 1), QDate(2025, 12, 31), true).isEmpty());
}

TEST(GraficoPeriodos, ShortcutsAroundMonthEndsAndLeapYears) {
    using P = TPeriodoGrafico;
    struct Caso {
        QDate hoje;
        P periodo;
        QDate de, ate;
    };
    // The risky days are those the neighbouring month doesn't have: one month before 31 March is
    // no real date, and the result must still be the whole of February, up to the 29th in 2024 and
    // the 28th in 2026. January has to step back into the previous year, and 29 February must not
    // spoil the jump to 2023.
    const Caso casos[] = {
        {QDate(2024, 2, 15), P::MesAtual, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2024, 3, 31), P::MesAnterior, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2026, 3, 31), P::MesAnterior, QDate(2026, 2, 1), QDate(2026, 2, 28)},
        {QDate(2026, 1, 31), P::MesAnterior, QDate(2025, 12, 1), QDate(2025, 12, 31)},
        {QDate(2026, 12, 31), P::MesAtual, QDate(2026, 12, 1), QDate(2026, 12, 31)},
        {QDate(2024, 2, 29), P::AnoAtual, QDate(2024, 1, 1), QDate(2024, 12, 31)},
        {QDate(2024, 2, 29), P::AnoAnterior, QDate(2023, 1, 1), QDate(2023, 12, 31)},
        {QDate(2026, 1, 1), P::AnoAnterior, QDate(2025, 1, 1), QDate(2025, 12, 31)},
    };
    for (const Caso& c : casos) {
        // Today's date is passed in, so month ends and leap years can be tested on any day. Both
        // ends belong to the period.
        const auto [de, ate] = TGraficoIntegracaoDados::Periodo(c.periodo, c.hoje);
        EXPECT_EQ(de, c.de) << c.hoje.toString(Qt::ISODate).toStdString() << ' ' << static_cast<int>(c.periodo);
        EXPECT_EQ(ate, c.ate) << c.hoje.toString(Qt::ISODate).toStdString() << ' ' << static_cast<int>(c.periodo);
    }
}

TEST(GraficoPeriodos, SliceValuesInTheChartFormat) {
    struct Caso {
        double v;
        const char* texto;
    };
    // Point for thousands, comma for decimals, always two places here. Below one there is no
    // leading zero: 0.5 gives "R$ ,50".
    for (const Caso& c : {Caso{1234.5, "R$ 1.234,50"}, Caso{0.5, "R$ ,50"}, Caso{12, "R$ 12,00"}})
        EXPECT_EQ(TGraficoIntegracaoDados::ValorFatia(c.v), QString::fromUtf8(c.texto)) << c.v;
}
