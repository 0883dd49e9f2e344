// The event screens against the tax-authority simulator: the cancellation (accepted, out of
// time, refused, and registered but not recorded), the correction letters and their
// numbering, the voiding of NF-e and NFC-e numbers with the field checks, and the e-mail
// through a loopback SMTP server. The screens are driven by their widgets' names.
#include "DANFETeste.h"
#include "NFeFixture.h"

#include "fiscal/nfe55/forms/uCancelarNFe.h"
#include "fiscal/nfe55/forms/uEnviarCartaCorrecao.h"
#include "fiscal/nfe55/forms/uEnviarEmailNFes.h"
#include "fiscal/nfe55/forms/uEnviarInutilizacaoNFe.h"
#include "fiscal/nfe55/uConsultaNFe.h"
#include "core/uServicosMenu.h"
#include "fiscal/nfe/ZOReNFe.EventoClass.h"
#include "fiscal/nfe/pcnNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "support/SimuladorSmtp.h"

#include <QApplication>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace zunfo;
using namespace zunfo::test;

namespace {

// The cancellation and correction screens are built from estacao alone, with no note id: they act
// on the note estacao is positioned on. A test therefore calls autorizada() or PosicionarNFe
// before it opens one, and queues the answer to the confirmation before the click that raises it.
class EventosNFe : public EnvioNFe {
protected:
    // A note sent and authorised by the simulator, current in the data module.
    int autorizada() {
        const int id = nota();
        item(id);
        abre(id);
        estacao->EnviarNotaNormal();
        // The checks here are EXPECT and not ASSERT because a fatal gtest assertion returns
        // without a value, which does not compile in a method that returns int.
        EXPECT_EQ(linha(id).value(QStringLiteral("situacao")).toString(), QStringLiteral("Autorizada")) << dialogs.LastText().toStdString();
        EXPECT_TRUE(estacao->PosicionarNFe(id));
        // Drops whatever the sending showed, so that a later LastText() comes from the step under
        // test.
        dialogs.Clear();
        return id;
    }
    // The cancellation screen of the current note with that justification, confirmed.
    bool cancela(const QString& justificativa) {
        // The screen is never run with exec(): the click handler runs to its end inside click(),
        // so result() can be read on the next line. A dialog that was not accepted keeps QDialog's
        // initial result, Rejected, so false covers both a refusal and a screen left open.
        TfrmCancelarNFe f(*estacao);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Cancelar NF-e"));
        EXPECT_EQ(f.lblNumero->text(), estacao->qryNFe.value(QStringLiteral("numero")).toString());
        f.findChild<QPlainTextEdit*>(QStringLiteral("mmJustificativa"))->setPlainText(justificativa);
        f.findChild<QPushButton*>(QStringLiteral("btnCancelarNFe"))->click();
        return f.result() == QDialog::Accepted;
    }
    // Counts the events of one type recorded for one note. Both values are pasted into the SQL
    // text, so tipo has to be a plain literal such as "CANC" or "CCE".
    static int eventos(int id, const char* tipo) {
        return conta(QStringLiteral("SELECT count(*) FROM nfe_evento WHERE id_nota = %1 AND tipo = '%2'").arg(id).arg(QLatin1String(tipo)));
    }
    // 30 characters with no blanks to trim or join, so it passes the minimum of 15 and is stored
    // exactly as written.
    const QString justificativa = QStringLiteral("Pedido digitado em duplicidade");
};

}  // namespace

TEST_F(EventosNFe, AcceptedCancellationsAreRecordedWithTheirEventAndTheQueriedDocument) {
    // 0: the simulator's own answer (135).
    for (int cStat : {0, 151, 155}) {
        // Each round takes a new note, since the one before is already cancelled. The 0 round
        // comes first, while no forced answer has been set yet.
        const int id = autorizada();
        // Kept from before the cancellation, to show further down that the stored document was
        // replaced and not just left in place.
        const QString xmlAntes = linha(id).value(QStringLiteral("xml")).toString();
        if (cStat) sefaz->ResponderEventos(cStat);
        // Consents to the confirmation; 6 is the answer that lets a request go out in these tests,
        // and 2 is the one that stops it.
        dialogs.Answer(6);
        EXPECT_TRUE(cancela(justificativa)) << cStat << ": " << dialogs.LastText().toStdString();
        const QVariantMap l = linha(id);
        EXPECT_EQ(l.value(QStringLiteral("situacao")).toString(), QStringLiteral("Cancelada")) << cStat;
        EXPECT_FALSE(l.value(QStringLiteral("online")).toBool());
        std::vector<QVariantMap> ev;
        // Fatal checks, because the lines below index ev[0] and would read past the end of an
        // empty vector.
        ASSERT_TRUE(estacao->ExecuteQueryConsulta(QStringLiteral("SELECT * FROM nfe_evento WHERE id_nota = ?"), id, ev));
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_EQ(ev[0].value(QStringLiteral("tipo")).toString(), QStringLiteral("CANC"));
        EXPECT_EQ(ev[0].value(QStringLiteral("descricao")).toString(), QStringLiteral("Cancelamento"));
        EXPECT_EQ(ev[0].value(QStringLiteral("sequencia")).toInt(), 1);
        // The authority's code is stored as received: 135 in the round with 0, then 151 and 155.
        // All three count as a successful cancellation and leave the row "Cancelada".
        EXPECT_EQ(ev[0].value(QStringLiteral("cstat")).toInt(), cStat ? cStat : 135);
        EXPECT_EQ(ev[0].value(QStringLiteral("observacao")).toString(), justificativa);
        EXPECT_FALSE(ev[0].value(QStringLiteral("protocolo")).toString().isEmpty());
        EXPECT_FALSE(ev[0].value(QStringLiteral("xml")).toString().isEmpty());
        // The message must show the same protocol that was stored. startsWith leaves whatever
        // follows the protocol unchecked.
        EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Cancelamento efetuado com sucesso !\r\nProtocolo: ") +
                                                  ev[0].value(QStringLiteral("protocolo")).toString()))
            << dialogs.LastText().toStdString();
        // The stored document is the one the authority's query gave back, still loadable.
        EXPECT_NE(l.value(QStringLiteral("xml")).toString(), xmlAntes);
        EXPECT_TRUE(l.value(QStringLiteral("xml")).toString().contains(QStringLiteral("<procEventoNFe"))) << "with its events";
        EXPECT_TRUE(estacao->ZOReNFe().NotasFiscais().LoadFromString(l.value(QStringLiteral("xml")).toString()));
        dialogs.Clear();
    }
}

TEST_F(EventosNFe, ARefusedCancellationRecordsNothingAndKeepsTheScreenOpen) {
    const int id = autorizada();
    // The justification is counted trimmed.
    EXPECT_FALSE(cancela(QStringLiteral("   14 caracteres ")));
    // The text is 17 characters as typed but 13 once trimmed, so a count of the raw text would
    // have let it through. No answer is queued, as the refusal comes before the confirmation.
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("A justificativa deve ter ao menos 15 caracteres !"));
    // Authorising the note does not go through the event service, so zero here means the short
    // justification never left the screen.
    EXPECT_EQ(sefaz->Processadas(QStringLiteral("NFeRecepcaoEvento4")), 0);

    // Forces the simulator to refuse the event with 218. This time the justification is valid and
    // the question is answered yes, so the refusal comes from the authority and not from the
    // screen.
    sefaz->ResponderEventos(218);
    dialogs.Answer(6);
    EXPECT_FALSE(cancela(justificativa));
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("ERRO AO CANCELAR NF-E: \r\nCÓDIGO: 218\r\nMOTIVO: ")))
        << dialogs.LastText().toStdString();
    // A refusal must leave both halves alone: the situation in the note's row and the event table.
    EXPECT_EQ(linha(id).value(QStringLiteral("situacao")).toString(), QStringLiteral("Autorizada"));
    EXPECT_EQ(eventos(id, "CANC"), 0);

    // Answered no: nothing is sent.
    const int antes = sefaz->Processadas(QStringLiteral("NFeRecepcaoEvento4"));
    // The count is compared with the one taken just before, not with zero, since an earlier step
    // of this test already reached the event service.
    dialogs.Answer(2);
    EXPECT_FALSE(cancela(justificativa));
    EXPECT_EQ(sefaz->Processadas(QStringLiteral("NFeRecepcaoEvento4")), antes);
}

// Blanks around and line breaks inside a justification or a correction are sent as the event
// schema takes them and counted so; fifteen blanks are refused.
TEST_F(EventosNFe, JustificationsAreSentAndCountedAsTheSchemaTakesThem) {
    const int id = autorizada();
    // Fifteen blanks have the minimum length as typed and nothing left once trimmed, so this
    // catches a check that counts before trimming.
    EXPECT_FALSE(cancela(QString(15, QLatin1Char(' '))));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("A justificativa deve ter ao menos 15 caracteres !"));
    EXPECT_EQ(sefaz->Processadas(QStringLiteral("NFeRecepcaoEvento4")), 0);
    {
        TfrmEnviarCartaCorrecao f(*estacao);
        // Trimming alone is not enough here: "Rua das\n\n   Rosas" still has 17 characters. Only
        // when the run of line breaks and blanks becomes one space does it fall to 13, "Rua das
        // Rosas", and get refused.
        f.mmCorrecao->setPlainText(QStringLiteral("  Rua das\n\n   Rosas  "));
        f.btnEnviarCorrecao->click();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("A correção deve ter ao menos 15 caracteres !"));
        // The same screen is used again after the refusal: a rejected text must leave it open and
        // working.
        f.mmCorrecao->setPlainText(QStringLiteral("  Onde se lê Rua das Flores,\n  leia-se Rua das Rosas  "));
        dialogs.Answer(6);
        f.btnEnviarCorrecao->click();
        EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Carta de Correção enviada com sucesso !"))) << dialogs.LastText().toStdString();
    }
    // The line break and the two blanks after the comma come back as one space, and the outer
    // blanks are gone. What is stored is the normalised text, not what was typed.
    EXPECT_EQ(estacao->GetCCETextoUltima(id).Texto, QStringLiteral("Onde se lê Rua das Flores, leia-se Rua das Rosas"));
    // Makes the note current again after the letter, because the cancellation screen works on
    // whichever note is current.
    ASSERT_TRUE(estacao->PosicionarNFe(id));
    dialogs.Answer(6);
    EXPECT_TRUE(cancela(QStringLiteral("\tPedido digitado\r\n  em duplicidade  "))) << dialogs.LastText().toStdString();
    // The exact comparison in SQL shows that the tab, the CR LF and the blanks were all reduced
    // before the row was written.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_evento WHERE id_nota = %1 AND tipo = 'CANC' AND "
                                   "observacao = 'Pedido digitado em duplicidade'").arg(id)),
              1);
    EXPECT_EQ(linha(id).value(QStringLiteral("situacao")).toString(), QStringLiteral("Cancelada"));
}

TEST_F(EventosNFe, ACancellationTheDatabaseRefusedIsKeptAndRecordedByTheNextQuery) {
    const int id = autorizada();
    // The trigger makes every insert into nfe_evento fail, so the authority accepts the
    // cancellation and the recording then breaks. CREATE OR REPLACE lets the function survive from
    // an earlier run, since only the trigger is dropped below.
    TestDatabase::Exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION teste_recusa_evento() RETURNS trigger AS $$ BEGIN "
        "RAISE EXCEPTION 'disco cheio'; END $$ LANGUAGE plpgsql"));
    TestDatabase::Exec(QStringLiteral("CREATE TRIGGER teste_recusa_evento BEFORE INSERT ON nfe_evento FOR EACH ROW "
                                      "EXECUTE FUNCTION teste_recusa_evento()"));
    dialogs.Answer(6);
    // Not fatal on purpose of order: the DROP TRIGGER on the next line must still run when this
    // check fails, or the trigger would stay and block every later event insert.
    EXPECT_FALSE(cancela(justificativa));
    TestDatabase::Exec(QStringLiteral("DROP TRIGGER teste_recusa_evento ON nfe_evento"));
    EXPECT_TRUE(dialogs.LastText().contains(QStringLiteral("mas ele não pôde ser gravado"))) << dialogs.LastText().toStdString();
    // Neither half: the row is not "Cancelada" without its event.
    EXPECT_EQ(linha(id).value(QStringLiteral("situacao")).toString(), QStringLiteral("Autorizada"));
    EXPECT_EQ(eventos(id, "CANC"), 0);
    // The two sides now disagree: cancelled at the authority, authorised in the database. This is
    // the state the query below has to repair.
    EXPECT_TRUE(sefaz->Nota(linha(id).value(QStringLiteral("chave_acesso")).toString())->Cancelada);

    ASSERT_TRUE(estacao->PosicionarNFe(id));
    // Counted after the failed recording, so the cancellation already sent is included and any
    // resend would show as a difference.
    const int enviados = sefaz->Processadas(QStringLiteral("NFeRecepcaoEvento4"));
    // Querying by access key is what brings the row up to date: it sets the situation and inserts
    // the missing event, with no new event request.
    estacao->ConsultarNFe(linha(id).value(QStringLiteral("chave_acesso")).toString());
    EXPECT_EQ(linha(id).value(QStringLiteral("situacao")).toString(), QStringLiteral("Cancelada"));
    EXPECT_EQ(eventos(id, "CANC"), 1);
    EXPECT_EQ(sefaz->Processadas(QStringLiteral("NFeRecepcaoEvento4")), enviados) << "never sent twice";
    // Only once.
    estacao->ConsultarNFe(linha(id).value(QStringLiteral("chave_acesso")).toString());
    // A second query finds the event already recorded and must not insert a duplicate.
    EXPECT_EQ(eventos(id, "CANC"), 1);
}

TEST_F(EventosNFe, CorrectionLettersAreNumberedFromOneAndStartFromTheLastText) {
    const int id = autorizada();
    const QString primeira = QStringLiteral("Onde se lê Rua das Flores, leia-se Rua das Rosas");
    {
        TfrmEnviarCartaCorrecao f(*estacao);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Carta de Correção da NF-e"));
        // With no letter recorded yet the screen proposes sequence 1 and an empty text.
        EXPECT_EQ(f.edtSequencia->value(), 1);
        EXPECT_TRUE(f.mmCorrecao->toPlainText().isEmpty());
        // 15 characters as typed, 12 once trimmed: exactly the length that a raw count would
        // accept.
        f.mmCorrecao->setPlainText(QStringLiteral("  curta demais "));
        f.btnEnviarCorrecao->click();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("A correção deve ter ao menos 15 caracteres !"));
        f.mmCorrecao->setPlainText(primeira);
        dialogs.Answer(6);
        f.btnEnviarCorrecao->click();
        EXPECT_EQ(f.result(), QDialog::Accepted) << dialogs.LastText().toStdString();
        EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Carta de Correção enviada com sucesso !\r\nProtocolo: ")));
    }
    EXPECT_EQ(eventos(id, "CCE"), 1);
    // Reads back the latest letter, the same source of sequence and text that the next screen is
    // expected to start from.
    const TCCeUltima u = estacao->GetCCETextoUltima(id);
    EXPECT_EQ(u.Sequencia, 1);
    EXPECT_EQ(u.Texto, primeira);
    {
        TfrmEnviarCartaCorrecao f(*estacao);
        // A new screen proposes the last sequence plus one and fills in the last text, so the user
        // adds to it and does not start again.
        EXPECT_EQ(f.edtSequencia->value(), 2);
        EXPECT_EQ(f.mmCorrecao->toPlainText(), primeira);
        // The grid lists the letters already sent, and its column 1 holds the sequence.
        EXPECT_EQ(f.grdCorrecoes->rowCount(), 1);
        EXPECT_EQ(f.grdCorrecoes->item(0, 1)->text(), QStringLiteral("1"));
        // The first correction is kept in the second text because, under the NF-e rules, the
        // latest letter replaces the ones before it.
        f.mmCorrecao->setPlainText(primeira + QStringLiteral("; e onde se lê 10, leia-se 12"));
        dialogs.Answer(6);
        f.btnEnviarCorrecao->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    EXPECT_EQ(estacao->GetCCETextoUltima(id).Sequencia, 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT max(sequencia) FROM nfe_evento WHERE id_nota = %1 AND tipo = 'CCE'").arg(id)), 2);

    // 21 is refused before anything is sent.
    const int enviados = sefaz->Processadas(QStringLiteral("NFeRecepcaoEvento4"));
    TfrmEnviarCartaCorrecao f(*estacao);
    // QSpinBox cuts a value down to its maximum, so the field itself must allow 21 for this to
    // work. The limit of 20 is enforced by the button, with a message.
    f.edtSequencia->setValue(21);
    f.btnEnviarCorrecao->click();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Sequência da Carta de Correção não pode ser maior que 20, não é possível continuar !"));
    EXPECT_EQ(sefaz->Processadas(QStringLiteral("NFeRecepcaoEvento4")), enviados);
    EXPECT_NE(f.result(), QDialog::Accepted);

    // A sequence the authority already has is refused and the screen stays open.
    f.edtSequencia->setValue(2);
    // Sequence 2 is within the screen's limit, so it goes out and the simulator answers 573. The
    // count of two letters below shows that the refused one was not recorded.
    dialogs.Answer(6);
    f.btnEnviarCorrecao->click();
    EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Código:573\r\nMotivo: "))) << dialogs.LastText().toStdString();
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(eventos(id, "CCE"), 2);

    // The latest letter prints through the DANFE's event print.
    DANFETeste danfe;
    // estacao is given the address of a local object and outlives it, so the pointer is set back
    // to null before the test ends. Without that it would dangle once danfe is destroyed.
    estacao->SetZOReNFeDANFEFR(&danfe);
    estacao->doCarregaXMLEvento(id, QStringLiteral("CCE"));
    EXPECT_EQ(danfe.Impressoes, QStringList{QStringLiteral("evento:%1").arg(static_cast<int>(teCCe))}) << dialogs.LastText().toStdString();
    estacao->SetZOReNFeDANFEFR(nullptr);
}

TEST_F(EventosNFe, VoidingChecksEachFieldThenRecordsWhatTheAuthorityAccepted) {
    // One wrong input for the voiding screen: the values typed, the objectName of the field that
    // must end up with the focus, and the exact message.
    struct Caso {
        const char* nome;
        QString tipo, ano, inicial, final, serie, justificativa;
        const char* foco;
        QString mensagem;
    };
    const QString j = QStringLiteral("Numeração pulada pelo sistema");
    // Some rows also fix the order of the checks. With first 999999999 and last 2 the last number
    // is below the first as well, yet the message must be about the first. The justification row
    // has 18 characters as typed and 14 once trimmed. The last-below-first row is NFC-e because
    // NF-e does not refuse that case.
    const QList<Caso> casos{
        {"year 0", QStringLiteral("NF-e"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), j,
         "edtAno", QStringLiteral("Ano informado inválido!")},
        {"year 9999", QStringLiteral("NFC-e"), QStringLiteral("9999"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), j,
         "edtAno", QStringLiteral("Ano informado inválido!")},
        {"first not a number", QStringLiteral("NF-e"), QStringLiteral("2026"), QStringLiteral("1a"), QStringLiteral("2"),
         QStringLiteral("1"), j, "edtNumInicial", QStringLiteral("Número Inicial informado inválido!")},
        {"first too big", QStringLiteral("NF-e"), QStringLiteral("2026"), QStringLiteral("999999999"), QStringLiteral("2"),
         QStringLiteral("1"), j, "edtNumInicial", QStringLiteral("Número Inicial informado inválido!")},
        {"last 0", QStringLiteral("NF-e"), QStringLiteral("2026"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("1"), j,
         "edtNumFinal", QStringLiteral("Número Final informado inválido!")},
        {"NFC-e last below first", QStringLiteral("NFC-e"), QStringLiteral("2026"), QStringLiteral("5"), QStringLiteral("4"),
         QStringLiteral("1"), j, "edtNumFinal", QStringLiteral("Número Final informado inválido!")},
        {"series 999", QStringLiteral("NF-e"), QStringLiteral("2026"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("999"), j,
         "edtSerie", QStringLiteral("Série informada inválida!")},
        {"justification 14 trimmed", QStringLiteral("NF-e"), QStringLiteral("2026"), QStringLiteral("5"), QStringLiteral("6"),
         QStringLiteral("1"), QStringLiteral("  quatorze letra  "), "mmJustificativa",
         QStringLiteral("Digite ao menos 15 caracteres para a justificativa!")},
    };
    for (const Caso& k : casos) {
        TfrmEnviarInutilizacaoNFe f(*estacao);
        // The document type is set before show() and the fields are typed after it, so nothing the
        // screen fills in while opening can replace the test's values.
        f.FTipoDocumento = k.tipo;
        f.show();
        f.edtAno->setText(k.ano);
        f.edtNumInicial->setText(k.inicial);
        f.edtNumFinal->setText(k.final);
        f.edtSerie->setText(k.serie);
        f.mmJustificativa->setPlainText(k.justificativa);
        dialogs.Clear();
        f.btnInutilizar->click();
        // Exactly one dialog means that the first wrong field stopped the click: no second message
        // and no confirmation. The Clear() just before the click makes the count belong to this
        // click.
        ASSERT_EQ(dialogs.Modal().size(), 1) << k.nome;
        EXPECT_EQ(dialogs.LastTitle(), QStringLiteral("ERRO")) << k.nome;
        EXPECT_EQ(dialogs.LastText(), k.mensagem) << k.nome;
        // focusWidget() on a window gives the child that would receive the focus, even when the
        // window is not the active one, so this does not depend on the window manager.
        EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), QString::fromLatin1(k.foco))
            << k.nome;
    }
    // Checked once after the loop, so it covers all the cases together.
    EXPECT_EQ(sefaz->Processadas(QStringLiteral("NFeInutilizacao4")), 0);

    // NF-e: 102 recorded and the screen stays open with its history; the same range again is 563.
    const int ano = QDate::currentDate().year();
    TfrmEnviarInutilizacaoNFe f(*estacao);
    f.show();
    // Untouched, the screen starts as NF-e and with the current year; the year is not typed in the
    // requests below.
    EXPECT_EQ(f.FTipoDocumento, QStringLiteral("NF-e"));
    EXPECT_EQ(f.edtAno->text(), QString::number(ano));
    f.edtNumInicial->setText(QStringLiteral("50"));
    f.edtNumFinal->setText(QStringLiteral("52"));
    f.edtSerie->setText(QStringLiteral("1"));
    f.mmJustificativa->setPlainText(j);
    dialogs.Answer(6);
    f.btnInutilizar->click();
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Solicitação enviada para o SEFAZ !"));
    EXPECT_TRUE(f.isVisible());
    std::vector<QVariantMap> r;
    ASSERT_TRUE(estacao->ExecuteQueryConsulta(QStringLiteral("SELECT * FROM nfe_inutilizacao"), QVariant(), r));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].value(QStringLiteral("num_inicial")).toInt(), 50);
    EXPECT_EQ(r[0].value(QStringLiteral("num_final")).toInt(), 52);
    EXPECT_EQ(r[0].value(QStringLiteral("serie")).toInt(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("justificativa")).toString(), j);
    EXPECT_FALSE(r[0].value(QStringLiteral("protocolo")).toString().isEmpty());
    EXPECT_TRUE(r[0].value(QStringLiteral("xml")).toString().contains(QStringLiteral("ProcInutNFe")));
    // The history is refreshed by the successful request itself, without opening the screen again.
    EXPECT_EQ(f.DBGridHistorico->rowCount(), 1);
    // The fields still hold 50 to 52, so a second click repeats the same request and the simulator
    // answers 563.
    dialogs.Answer(6);
    f.btnInutilizar->click();
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Código: 563\r\nMotivo: "))) << dialogs.LastText().toStdString();
    // A range holding an authorised number: 241, nothing recorded.
    const int id = autorizada();
    // The range runs from the authorised number to the one after it. One used number is enough for
    // the whole range to be refused.
    f.edtNumInicial->setText(QString::number(linha(id).value(QStringLiteral("numero")).toInt()));
    f.edtNumFinal->setText(QString::number(linha(id).value(QStringLiteral("numero")).toInt() + 1));
    dialogs.Answer(6);
    f.btnInutilizar->click();
    EXPECT_TRUE(dialogs.LastText().startsWith(QStringLiteral("Código: 241\r\nMotivo: "))) << dialogs.LastText().toStdString();
    // Still the one row for 50 to 52: neither the 563 nor the 241 left anything behind.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfe_inutilizacao")), 1);
    // NF-e sends a last number below the first as typed: the authority decides.
    f.edtNumInicial->setText(QStringLiteral("80"));
    // 80 to 79 is the kind of range that the NFC-e case above stops on screen with 5 and 4. Here
    // it must produce exactly one request.
    f.edtNumFinal->setText(QStringLiteral("79"));
    dialogs.Answer(6);
    const qsizetype pedidosAntes = sefaz->Requisicoes().size();
    f.btnInutilizar->click();
    EXPECT_EQ(sefaz->Requisicoes().size(), pedidosAntes + 1) << dialogs.LastText().toStdString();

    // NFC-e: the NFC-e module's request, the success and the screen closes.
    TfrmEnviarInutilizacaoNFe n(*estacao);
    n.FTipoDocumento = QStringLiteral("NFC-e");
    QStringList pedidos;
    // For NFC-e the screen hands the request to this callback. The parameters are justification,
    // year, series, first and last number, so series comes before the range although it is typed
    // after it.
    n.EnviaInutilizacaoNFCe = [&](const QString& just, int a, int s, int i, int fim) {
        pedidos << QStringLiteral("%1|%2|%3|%4|%5").arg(just).arg(a).arg(s).arg(i).arg(fim);
    };
    n.show();
    n.edtNumInicial->setText(QStringLiteral("7"));
    n.edtNumFinal->setText(QStringLiteral("9"));
    n.edtSerie->setText(QStringLiteral("2"));
    n.mmJustificativa->setPlainText(j);
    dialogs.Answer(6);
    n.btnInutilizar->click();
    // First 7, last 9 and series 2 must arrive as "2|7|9", after the justification and the default
    // year. Comparing the whole list also proves a single call.
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("%1|%2|2|7|9").arg(j).arg(ano)});
    // The last dialog is the success message, so the confirmation is the one before it. Both texts
    // differ from those of NF-e and are compared in full.
    EXPECT_EQ(dialogs.Modal().at(dialogs.Modal().size() - 2).text, QStringLiteral("Deseja inutilizar a numeração da NFC-e informada ?"));
    EXPECT_EQ(dialogs.LastText(), QStringLiteral("Solicitação enviada para o SEFAZ. !"));
    EXPECT_EQ(n.result(), QDialog::Accepted);
}

TEST_F(EventosNFe, TheEmailCarriesTheXmlAndPdfWithTheSubjectBodyAndCopies) {
    const int id = autorizada();
    DANFETeste danfe;
    estacao->SetZOReNFeDANFEFR(&danfe);
    // These two settings add the company's own address as a second recipient, which is checked in
    // the SMTP commands below. EMAIL_REMETENTE shows up as the Reply-To header.
    estacao->Config[QStringLiteral("NFE/COPIA_EMAIL")] = QStringLiteral("1");
    estacao->Config[QStringLiteral("NFE/EMAIL_EMPRESA")] = QStringLiteral("fiscal@pizzaria.example");
    SimuladorSmtp smtp;
    smtp.GravaConta();
    TServicosMenu::GravaString(QStringLiteral("EMAIL_REMETENTE"), QStringLiteral("loja@pizzaria.example"));
    {
        TfrmEnviarEmailNFes f(*estacao);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Enviar NF-e por e-mail"));
        EXPECT_EQ(f.edtEmailDestinatario->text(), QStringLiteral("cliente@example.com"));
        // The connection is checked before the recipient. The flag has to go back to true, or the
        // following clicks would stop at the same message.
        estacao->Internet = false;
        f.btnEnviarEmail->click();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Você não possui conexão com a internet."));
        estacao->Internet = true;
        // An address made only of blanks counts as missing.
        f.edtEmailDestinatario->setText(QStringLiteral("  "));
        f.btnEnviarEmail->click();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("Informar o e-mail do destinatário."));
        f.edtEmailDestinatario->setText(QStringLiteral("cliente@example.com"));
        f.mmAdicional->setPlainText(QStringLiteral("Segue a nota do pedido 12."));
        f.btnEnviarEmail->click();
        EXPECT_EQ(f.result(), QDialog::Accepted) << dialogs.LastText().toStdString();
        EXPECT_EQ(dialogs.LastText(), QStringLiteral("E-mail enviado com sucesso !"));
    }
    const QVariantMap l = linha(id);
    const QByteArray m = smtp.Mensagem();
    // Number padded to nine digits and series to three: number 12 in series 1 gives "Nota
    // Eletrônica 000000012/001 - " and then the company's name.
    const QString assunto = QString::asprintf("Nota Eletrônica %09d/%03d - ", l.value(QStringLiteral("numero")).toInt(), 1) +
                            QStringLiteral("EMPRESA TESTE LTDA");
    // The subject is expected as one single encoded word, the base64 of its UTF-8 bytes, not split
    // over several header lines.
    EXPECT_TRUE(m.contains("Subject: =?UTF-8?B?" + assunto.toUtf8().toBase64() + "?=")) << m.left(600).toStdString();
    const QList<QByteArray> comandos = smtp.Comandos();
    const auto temComando = [&](const QByteArray& c) {
        for (const QByteArray& x : comandos)
            if (x.contains(c)) return true;
        return false;
    };
    EXPECT_TRUE(temComando("RCPT TO:<cliente@example.com>"));
    EXPECT_TRUE(temComando("RCPT TO:<fiscal@pizzaria.example>")) << "the company's copy";
    EXPECT_TRUE(m.contains("Reply-To: loja@pizzaria.example")) << m.left(800).toStdString();
    const QString chave = l.value(QStringLiteral("chave_acesso")).toString();
    EXPECT_TRUE(m.contains((chave + QStringLiteral("-nfe.xml")).toUtf8())) << "the XML attached";
    EXPECT_TRUE(m.contains("danfe-teste.pdf")) << "the DANFE attached";
    // The plain-text body: the user's message third, then the fixed text.
    const QByteArray marca = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    // The text part is found by its exact headers, including their order and the blank line that
    // ends them. The body starts right after and runs to the CR LF and two dashes that open the
    // next MIME boundary.
    const qsizetype ini = m.indexOf(marca);
    // Fatal, because with -1 the offsets below would cut out some unrelated piece of the message.
    ASSERT_GE(ini, 0) << m.left(2000).toStdString();
    const qsizetype fim = m.indexOf("\r\n--", ini + marca.size());
    // QByteArray::fromBase64 skips characters outside the alphabet by default, so the line breaks
    // that wrap the encoded text do no harm.
    const QString corpo = QString::fromUtf8(QByteArray::fromBase64(m.mid(ini + marca.size(), fim - ini - marca.size())));
    // Loads the stored document again so that Items(0) is this note when the expected body is
    // built.
    estacao->CarregarXMLNFeFromDB(l.value(QStringLiteral("id_nota")).toString());
    EXPECT_EQ(corpo, estacao->GetMensagemEmail(estacao->ZOReNFe().NotasFiscais().Items(0).NFe(), QStringLiteral("Segue a nota do pedido 12.")));
    // The comparison above uses the same method that wrote the body, so it cannot notice a wrong
    // text. This literal beginning can.
    EXPECT_TRUE(corpo.startsWith(QStringLiteral("Prezados,\r\n\r\nSegue a nota do pedido 12.\r\n\r\nVocês estão recebendo")))
        << corpo.left(300).toStdString();
    EXPECT_TRUE(danfe.Impressoes.contains(QStringLiteral("pdf")));
    estacao->SetZOReNFeDANFEFR(nullptr);
}

TEST_F(EventosNFe, TheBodyWithAndWithoutAMessageAndThePhoneMasks) {
    const int id = autorizada();
    estacao->CarregarXMLNFeFromDB(linha(id).value(QStringLiteral("id_nota")).toString());
    // A reference into the component's list of notes, so nothing may be loaded in its place while
    // n is in use.
    const TNFe& n = estacao->ZOReNFe().NotasFiscais().Items(0).NFe();
    const QStringList sem = estacao->GetMensagemEmail(n, QString()).split(QStringLiteral("\r\n"));
    const QStringList com = estacao->GetMensagemEmail(n, QStringLiteral("Obrigado!")).split(QStringLiteral("\r\n"));
    EXPECT_EQ(sem.mid(0, 3), (QStringList{QStringLiteral("Prezados,"), QString(),
                                          QStringLiteral("Vocês estão recebendo o arquivo XML referente a seguinte nota fiscal eletrônica:")}));
    EXPECT_EQ(com.mid(0, 5), (QStringList{QStringLiteral("Prezados,"), QString(), QStringLiteral("Obrigado!"), QString(),
                                          QStringLiteral("Vocês estão recebendo o arquivo XML referente a seguinte nota fiscal eletrônica:")}));
    // A message adds two lines, itself and the blank one after it; without one, no empty gap is
    // left behind.
    EXPECT_EQ(com.size(), sem.size() + 2);
    EXPECT_TRUE(sem.contains(QStringLiteral("Número do protocolo: ") + n.procNFe.nProt));
    EXPECT_TRUE(sem.contains(QStringLiteral("Chave de acesso: ") + linha(id).value(QStringLiteral("chave_acesso")).toString()));
    // The body closes with the city and state, then the masked phone, and has no line break after
    // it.
    EXPECT_EQ(sem.last(), QStringLiteral("(41)3333-0000"));
    EXPECT_EQ(sem.at(sem.size() - 2), QStringLiteral("Curitiba/PR"));

    // The mask depends on the digits alone. "12345" is padded with zeros to eight, giving
    // "0001-2345", while all zeros give nothing. In "041 3333 0000" the zero before the area code
    // is dropped, but 0800 numbers, also eleven digits, keep theirs. From twelve digits on, the
    // leading 55 becomes "+55", and a zero after it is dropped too.
    const QList<QPair<QString, QString>> fones{
        {QString(), QString()},
        {QStringLiteral("0000"), QString()},
        {QStringLiteral("12345"), QStringLiteral("0001-2345")},
        {QStringLiteral("33330000"), QStringLiteral("3333-0000")},
        {QStringLiteral("999990000"), QStringLiteral("99999-0000")},
        {QStringLiteral("(41) 3333-0000"), QStringLiteral("(41)3333-0000")},
        {QStringLiteral("041 3333 0000"), QStringLiteral("(41)3333-0000")},
        {QStringLiteral("0800 123 4567"), QStringLiteral("0800-123-4567")},
        {QStringLiteral("41999990000"), QStringLiteral("(41)99999-0000")},
        {QStringLiteral("554133330000"), QStringLiteral("+55(41)3333-0000")},
        {QStringLiteral("5541999990000"), QStringLiteral("+55(41)99999-0000")},
        {QStringLiteral("55041999990000"), QStringLiteral("+55(41)99999-0000")},
    };
    for (const auto& [fone, esperado] : fones) EXPECT_EQ(TdmNFeDados::FormataTelefoneEmail(fone), esperado) << fone.toStdString();
}

TEST_F(EventosNFe, ViewingACancelledNotePrintsTheWatermarkThenTheEventAndTheNextViewHasNone) {
    const int cancelada = autorizada();
    dialogs.Answer(6);
    ASSERT_TRUE(cancela(justificativa)) << dialogs.LastText().toStdString();
    // The second note stays authorised. It is viewed after the cancelled one to show that the
    // watermark does not stay on.
    const int outra = autorizada();
    DANFETeste danfe;
    estacao->SetZOReNFeDANFEFR(&danfe);
    TAcoesConsultaNFe a;
    TConsultaNFe c(*estacao, a);
    c.Pesquisar();
    // Finds a note's position in the search result by its id, so the test does not rely on the
    // order of the rows; -1 when it is not listed.
    const auto linhaDe = [&](int id) {
        for (size_t i = 0; i < c.Linhas.size(); ++i)
            if (c.Linhas[i].value(QStringLiteral("id")).toInt() == id) return int(i);
        return -1;
    };
    c.Posiciona(linhaDe(cancelada));
    c.VisualizarNFe();
    c.Posiciona(linhaDe(outra));
    c.VisualizarNFe();
    // The list is compared in order: the cancelled note with its watermark, then its event, then
    // the other note. In "danfe::preview" nothing stands between the colons, which means no
    // watermark.
    EXPECT_EQ(danfe.Impressoes, (QStringList{QStringLiteral("danfe:NOTA FISCAL/CANCELADA:preview"),
                                             QStringLiteral("evento:%1").arg(static_cast<int>(teCancelamento)),
                                             QStringLiteral("danfe::preview")}))
        << dialogs.LastText().toStdString();
    estacao->SetZOReNFeDANFEFR(nullptr);
}
