// The print queue monitor and the preview window against the real database: resend and
// redirect banners, the station kept, the date rule, the limit, the refresh timer and the
// kept query, the buttons' statements; the preview's PDF and TXT of a long job, Esc, the
// plain-text print to a spooler queue, and the worker going on after its preview closed.
#include "ServicoFixture.h"

#include "core/uDm.h"
#include "printing/forms/uFilaImpressaoForms.h"
#include "printing/uFilaImpressao.h"
#include "printing/uGerenciaFilaImpressao.h"
#include "printing/uImpressao.h"
#include "support/SpoolerFalso.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace zunfo::test {
namespace {

using printing::TfrmGerenciarImpressoesErro;
using printing::TfrmPreviewImpressao;

// Adds direct SQL helpers to the printing fixture, so a test can seed and read back rows without
// going through the form or class it is checking.
class Monitor : public ServicoImpressaoTest {
protected:
    // Inserts a failed job for printer 2, backdated by dias days, and returns its id by reading
    // the highest one in the table. The values are pasted between quotes, so conteudo must hold no
    // apostrophe and no %n marker.
    static int job(const QString& conteudo, const QString& estacao = QString::fromLatin1(kEstacao), int dias = 0) {
        TestDatabase::Exec(QStringLiteral("INSERT INTO fila_impressao (estacao, impressora, conteudo, status, erro, descricao, "
                                          "departamento, porta, data_insert) VALUES ('%1', 2, '%2', 'FALHA', 'antes', 'PEDIDO|9', "
                                          "'COZINHA', 'TCP:10.0.0.2:9100', now() - interval '%3 days')")
                               .arg(estacao, conteudo)
                               .arg(dias));
        return valor(QStringLiteral("SELECT max(id) FROM fila_impressao")).toInt();
    }
    // A NULL column comes back as an empty string, so a test that must tell the two apart has to
    // ask with IS NULL in SQL.
    static QString campo(int id, const char* c) {
        return valor(QStringLiteral("SELECT %1 FROM fila_impressao WHERE id = %2").arg(QLatin1String(c)).arg(id)).toString();
    }
    static QVariantMap impressoraEscolhida(const QString& nome, int codigo, const QString& porta) {
        return {{QStringLiteral("nome"), nome}, {QStringLiteral("codigo"), codigo}, {QStringLiteral("porta"), porta}};
    }
};

TEST_F(Monitor, ResendAndRedirectAddEachBannerOnceAndKeepTheStation) {
    const int id = job(QStringLiteral("1 PIZZA"), QStringLiteral("CAIXA02"));
    // Starts from a row with tries used and a reservation set; otherwise the later checks for 0
    // tries and a NULL reservation would prove nothing.
    TestDatabase::Exec(QStringLiteral("UPDATE fila_impressao SET tentativas = 10, reservado_por = 'CAIXA02:1:x' WHERE id = %1").arg(id));
    // Reads the content and department afresh for each call, so the second resend receives text
    // that already carries the banner.
    const auto reenvia = [&](const QVariantMap& p) {
        TGerenciaFilaImpressao::Reenvia(id, campo(id, "conteudo"), campo(id, "departamento"), p);
    };
    const QVariantMap cozinha = impressoraEscolhida(QStringLiteral("COZINHA"), 2, QStringLiteral("TCP:10.0.0.2:9100"));
    reenvia(cozinha);
    reenvia(cozinha);
    const QString banner = QStringLiteral("</ce><n>Essa impressão está sendo reenviada</n>\r\n</pular_linhas>\r\n");
    EXPECT_EQ(campo(id, "conteudo"), banner + QStringLiteral("1 PIZZA"));
    // A different printer takes the redirect path: its banner goes in front of the resend one, and
    // printer, port and department all change to the new choice.
    reenvia(impressoraEscolhida(QStringLiteral("BAR"), 3, QStringLiteral("USB:EPSON")));
    EXPECT_EQ(campo(id, "conteudo"),
              QStringLiteral("</ce><n>Essa impressão foi redirecionada</n>\r\n</pular_linhas>\r\n") + banner + QStringLiteral("1 PIZZA"));
    EXPECT_EQ(campo(id, "estacao"), "CAIXA02");
    EXPECT_EQ(campo(id, "impressora"), "3");
    EXPECT_EQ(campo(id, "porta"), "USB:EPSON");
    EXPECT_EQ(campo(id, "departamento"), "BAR");
    EXPECT_EQ(campo(id, "status"), "PENDENTE");
    EXPECT_EQ(campo(id, "tentativas"), "0");
    EXPECT_TRUE(valor(QStringLiteral("SELECT reservado_por IS NULL FROM fila_impressao WHERE id = %1").arg(id)).toBool());
    // The error text grows with every call, unlike the banners: the seeded "antes" stays first,
    // then two resend lines and one redirect line.
    EXPECT_EQ(campo(id, "erro"), QStringLiteral("antes\n** Impressão reenviada **\n** Impressão reenviada **\n"
                                                "** Impressão redirecionada COZINHA -> BAR **"));
}

TEST_F(Monitor, FiltersDatesLimitAndTheKeptQuery) {
    // Of the four rows, the date drops this one and the station filter drops DE OUTRA, which
    // leaves VELHO and NOVO with the newest first.
    job(QStringLiteral("ONTEM"), QString::fromLatin1(kEstacao), 1);
    job(QStringLiteral("VELHO"));
    job(QStringLiteral("DE OUTRA"), QStringLiteral("CAIXA02"));
    const int novo = job(QStringLiteral("NOVO"));
    TfrmGerenciarImpressoesErro f;
    EXPECT_TRUE(f.tmrAtualizar->isActive());
    EXPECT_EQ(f.tmrAtualizar->interval(), 3000);
    EXPECT_FALSE(f.btnAtualizar->isEnabled());
    EXPECT_FALSE(f.btnLimpar->isEnabled());
    // isVisibleTo is asked because the form has not been shown, and isVisible would be false for
    // every button.
    EXPECT_FALSE(f.btnLiberar->isVisibleTo(&f)) << "only with a single queue";
    ASSERT_EQ(f.Linhas().size(), 2) << "today's of this station";
    EXPECT_EQ(f.Linhas()[0].value("id").toInt(), novo);
    EXPECT_EQ(f.qryFila->item(0, 0)->text(), "2 - COZINHA");
    EXPECT_EQ(f.qryFila->item(0, 3)->text(), "0 de 10");
    EXPECT_EQ(f.mmErro->toPlainText(), "antes");

    f.ckAtualizar->click();
    EXPECT_FALSE(f.tmrAtualizar->isActive());
    EXPECT_TRUE(f.btnAtualizar->isEnabled());
    // Changing the filter does not touch the list. btnAtualizar repeats the kept query and still
    // gives 2 rows; DoCarregaFilaImpressao builds a new one from the controls and gives 3.
    f.ckEstacao->setChecked(false);
    f.btnAtualizar->click();
    EXPECT_EQ(f.Linhas().size(), 2) << "the old query";
    f.DoCarregaFilaImpressao();
    EXPECT_EQ(f.Linhas().size(), 3) << "every station";

    const auto antes = f.UltimaConsulta().Parametros;
    dialogs.AllowNotices();
    // The start date is still today, so an end date of yesterday is refused. The parameters saved
    // above show that the last query was left alone.
    f.edtDataFinal->setDate(QDate::currentDate().addDays(-1));
    EXPECT_EQ(dialogs.LastTitle(), "ALERTA");
    EXPECT_EQ(dialogs.LastText(), "Data Inicial deve ser menor que a Data Final !");
    EXPECT_EQ(f.UltimaConsulta().Parametros, antes) << "nothing reloaded";
    // Setting a valid date reloads by itself. Equal dates pass despite the wording of the alert,
    // and the end date covers its whole day, since ONTEM was stamped with a time of day.
    f.edtDataInicial->setDate(QDate::currentDate().addDays(-1));
    EXPECT_EQ(f.Linhas().size(), 1) << "equal dates: yesterday's";

    // The range now takes in all four rows, so the single row left comes from the limit, which
    // keeps the newest.
    f.edtDataFinal->setDate(QDate::currentDate());
    f.edtLimite->setValue(1);
    f.DoCarregaFilaImpressao();
    ASSERT_EQ(f.Linhas().size(), 1);
    EXPECT_EQ(f.Linhas()[0].value("id").toInt(), novo);

    f.edtSegundos->setValue(7);
    f.ckAtualizar->click();
    EXPECT_TRUE(f.tmrAtualizar->isActive());
    EXPECT_EQ(f.tmrAtualizar->interval(), 7000);
    EXPECT_FALSE(f.btnLimpar->isEnabled());
}

TEST_F(Monitor, ARefreshKeepsThePlaceInTheListAndTheChosenRow) {
    for (int i = 0; i < 60; ++i) job(QStringLiteral("JOB %1").arg(i));
    TfrmGerenciarImpressoesErro f;
    // With the timer stopped, the explicit load below is the one refresh that can move the list.
    f.tmrAtualizar->stop();
    f.resize(1000, 640);
    f.show();
    // The scroll bar gets its range when the shown table is laid out, so events must run before
    // its maximum is read.
    QApplication::processEvents();
    QScrollBar* barra = f.grdFila->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    // The list is newest first, so row 40 of 60 holds JOB 19 (59 - 40). Once NOVO arrives on top,
    // the same job is at row 41. The row is chosen before scrolling because making it current can
    // itself scroll the table.
    f.grdFila->setCurrentIndex(f.qryFila->index(40, 0));
    barra->setValue(barra->maximum());
    const int lugar = barra->value();
    job(QStringLiteral("NOVO"));
    f.DoCarregaFilaImpressao();
    QApplication::processEvents();
    EXPECT_EQ(barra->value(), lugar);
    EXPECT_EQ(f.Linhas()[f.grdFila->currentIndex().row()].value("conteudo").toString(), "JOB 19") << "the same job, one row down";
}

TEST_F(Monitor, RowButtonsRemoveResendAndShowTheJob) {
    // Must be set before the form is built, as the visibility of btnLiberar is checked straight
    // after construction.
    modulo->FDadosEmpresa.FilaUnica = 1;
    const int id = job(QStringLiteral("X-SALADA"));
    impressora(2, QStringLiteral("COZINHA"), QString::fromLatin1(kEstacao), QStringLiteral("TCP:10.0.0.2:9100"),
               QStringLiteral("fila_status = 'PROCESSANDO'"));
    TfrmGerenciarImpressoesErro f;
    EXPECT_TRUE(f.btnLiberar->isVisibleTo(&f));
    QString visto;
    // Replaces the preview window with a capture, so the click returns without a modal window to
    // close.
    f.Visualiza = [&](const QString& c) { visto = c; };
    f.findChild<QPushButton*>(QStringLiteral("btnVisualizar_0"))->click();
    EXPECT_EQ(visto, "X-SALADA");

    QString preset;
    // The chooser receives the row's department as its preset. An empty map means cancelled, and
    // the row then keeps FALHA instead of becoming PENDENTE.
    f.EscolheImpressora = [&](const QString& d) {
        preset = d;
        return QVariantMap();
    };
    f.findChild<QPushButton*>(QStringLiteral("btnReimprimir_0"))->click();
    EXPECT_EQ(preset, "COZINHA");
    EXPECT_EQ(campo(id, "status"), "FALHA") << "cancelled: nothing changes";

    // The answer is set before the click because the question is asked during it. Here 2 leaves
    // the row as it is and 6 carries the action out.
    dialogs.Answer(2);
    f.findChild<QPushButton*>(QStringLiteral("btnRemover_0"))->click();
    EXPECT_EQ(dialogs.LastText(), "Deseja remover essa impressão da Fila ?");
    EXPECT_EQ(campo(id, "status"), "FALHA");
    dialogs.Answer(6);
    f.findChild<QPushButton*>(QStringLiteral("btnRemover_0"))->click();
    // Removing one job marks it and keeps it in the list, whereas clearing the queue further down
    // deletes the rows.
    EXPECT_EQ(campo(id, "status"), "REMOVIDO");
    EXPECT_EQ(f.qryFila->item(0, 2)->text(), "REMOVIDO");

    dialogs.Answer(6);
    f.btnLiberarClick();
    EXPECT_EQ(dialogs.LastText(), "Deseja liberar todas as Impressoras ?");
    EXPECT_EQ(contagem(QStringLiteral("impressoras"), QStringLiteral("fila_status = 'LIVRE'")), 1);
    dialogs.Answer(6);
    // The handler is called directly: btnLimpar is disabled while automatic refresh is on, and
    // click() does nothing on a disabled button.
    f.btnLimparClick();
    EXPECT_EQ(dialogs.LastText(), "Deseja limpar a fila de impressão ?");
    EXPECT_EQ(contagem(QStringLiteral("fila_impressao")), 0);
    EXPECT_TRUE(f.Linhas().isEmpty());
}

// ---------------------------------------------------------------- preview

QString execucao(const QString& programa, const QStringList& args) {
    // Returns standard output alone. A program that cannot be started gives an empty string, so a
    // missing tool shows up as failed text checks in the caller.
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Monitor, ALongJobSavesAsPdfOverPagesAndAsText) {
    QStringList linhas;
    // Numbers are padded to three digits, as in "LINHA 007 DO PEDIDO". Each line is unique, so one
    // lost at a page break is named in the failure.
    for (int i = 1; i <= 200; ++i) linhas << QStringLiteral("LINHA %1 DO PEDIDO").arg(i, 3, 10, QLatin1Char('0'));
    TfrmPreviewImpressao f;
    f.mmTexto->setPlainText(linhas.join(QLatin1Char('\n')));
    QTemporaryDir pasta;
    QStringList pedidos;
    // Stands in for the file dialog: it records the filter and suggested name, then answers with a
    // path in the temporary folder.
    f.SaveDialog = [&](const QString& filtro, const QString& nome) {
        pedidos << filtro + QLatin1Char(' ') + nome;
        return pasta.filePath(nome);
    };
    f.btnGerarPDF->click();
    f.btnGerarTXT->click();
    EXPECT_EQ(pedidos, (QStringList{"PDF|*.pdf IMPRESSAO.pdf", "TXT|*.txt IMPRESSAO.txt"}));
    const QString pdf = pasta.filePath(QStringLiteral("IMPRESSAO.pdf"));
    const QString texto = execucao(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const QString& l : linhas) EXPECT_TRUE(texto.contains(l)) << l.toStdString();
    const QString info = execucao(QStringLiteral("pdfinfo"), {pdf});
    // 200 lines make 8 pages when 25 to 28 fit on each; 29 would give 7 and 24 would give 9. A
    // change of font size or margins can therefore break this check.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+8\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QLatin1String("(A4)"))) << info.toStdString();
    const QString fontes = execucao(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fontes.contains(QLatin1String("LiberationMono-Bold"))) << fontes.toStdString();
    QFile txt(pasta.filePath(QStringLiteral("IMPRESSAO.txt")));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    // Compares raw bytes: the editor's line feeds become CRLF, the last line ends with one too,
    // and the text is UTF-8.
    EXPECT_EQ(txt.readAll(), (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());

    // Cancelled dialogs write nothing.
    QTemporaryDir vazia;
    f.SaveDialog = [](const QString&, const QString&) { return QString(); };
    f.btnGerarPDF->click();
    f.btnGerarTXT->click();
    int impressoes = 0;
    // An empty queue name means cancelled. The counter shows that the chooser was opened once and
    // not asked again.
    f.EscolheImpressora = [&] {
        ++impressoes;
        return QString();
    };
    f.btConfirma->click();
    EXPECT_EQ(impressoes, 1);
    EXPECT_TRUE(QDir(vazia.path()).isEmpty());
}

TEST_F(Monitor, ThePlainTextPrintSendsTheLinesRawToTheChosenQueue) {
    SpoolerFalso spooler({QStringLiteral("Generic_Text")}, QStringLiteral("Generic_Text"));
    TfrmPreviewImpressao f;
    f.mmTexto->setPlainText(QStringLiteral("PEDIDO 12\n2 COCA"));
    f.EscolheImpressora = [] { return QStringLiteral("Generic_Text"); };
    f.btConfirma->click();
    // Waits for the job to reach the spooler; the size check below then makes sure that there is
    // exactly one.
    ASSERT_TRUE(spooler.EsperarTrabalhos(1));
    const auto t = spooler.Trabalhos();
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].fila, "Generic_Text");
    EXPECT_TRUE(t[0].dados.contains("PEDIDO 12")) << t[0].dados.toStdString();
    EXPECT_TRUE(t[0].dados.contains("2 COCA"));
    // The typed text holds no such tag, so finding it in the data would mean the print path added
    // it unconverted.
    EXPECT_FALSE(t[0].dados.contains("</reset>")) << "tags are not sent as text";
}

TEST_F(Monitor, EscClosesTheWorkersPreviewAndTheWorkerGoesOn) {
    impressora(2, QStringLiteral("COZINHA"), QString::fromLatin1(kEstacao), QStringLiteral("NULL"),
               QStringLiteral("visualizar = 1, protocolo = 0"));
    // No status is given, so the worker has to pick up rows holding the column's default. The port
    // is the text NULL, not an SQL null.
    for (const char* t : {"PRIMEIRO", "SEGUNDO"})
        TestDatabase::Exec(QStringLiteral("INSERT INTO fila_impressao (estacao, impressora, conteudo, departamento, porta) "
                                          "VALUES ('%1', 2, '%2', 'COZINHA', 'NULL')").arg(QLatin1String(kEstacao), QLatin1String(t)));
    // This hook is shared by the whole process, so it is cleared after the run to keep later tests
    // from opening windows.
    TFilaImpressao::ExibePreview() = [](const QString& texto) { TfrmPreviewImpressao::Exibe(texto); };
    QStringList vistos;
    QTimer esc;
    esc.setInterval(20);
    // The worker call below blocks while a preview is open, so the key must come from a timer that
    // fires inside the modal window's event loop. Ticks with no preview open do nothing.
    QObject::connect(&esc, &QTimer::timeout, [&] {
        if (auto* p = qobject_cast<TfrmPreviewImpressao*>(QApplication::activeModalWidget())) {
            // Recorded before each Esc, so a preview that stayed open would be listed twice and
            // fail the comparison at the end.
            vistos << p->mmTexto->toPlainText().trimmed();
            EXPECT_TRUE(p->btConfirma->isVisibleTo(p));
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(p, &tecla);
        }
    });
    esc.start();
    TImpressaoEscPos::New()->DoProcessaFilaImpressao();
    TFilaImpressao::ExibePreview() = {};
    EXPECT_EQ(vistos, (QStringList{"PRIMEIRO", "SEGUNDO"}));
    // Closing the preview with Esc still counts as printed, for both jobs.
    EXPECT_EQ(contagem(QStringLiteral("fila_impressao"), QStringLiteral("status = 'IMPRESSO'")), 2);
}

}  // namespace
}  // namespace zunfo::test
