/*
 * Checks printer lookups, the print and caller-id logs and the text logs against a test database
 * and the fixture's home folder. SetUp names the current station in Config.ini and registers
 * printers for two stations with overlapping codes, so a lookup that ignored the station would
 * return a wrong row. The tests call Tdm functions and compare what comes back with table rows,
 * files below the home folder, or the requests kept by the dialogs recorder. That recorder holds
 * modal boxes and toasts together, and which of the two a failed lookup uses is part of what is
 * tested.
 */
#include "VendaFixture.h"

#include "core/uImpressorasLog.h"
#include "support/FakeClock.h"

#include <QDir>
#include <QFile>

using namespace zunfo;
using namespace zunfo::test;

namespace {

class ImpressorasLog : public VendaTest {
protected:
    void SetUp() override {
        VendaTest::SetUp();
        // A skip raised in the base SetUp ends only that function, so this one has to return by
        // itself before it touches the database.
        if (IsSkipped()) return;
        estacao(QStringLiteral("COZINHA D'OESTE"));
        // Code 2 exists on both stations, while 3 and 9 belong to CAIXA02 alone. The apostrophe is
        // doubled because the name is written inside an SQL literal; the stored name has a single
        // one, equal to the one in Config.ini.
        TestDatabase::Exec("INSERT INTO impressoras (codigo, nome, impressora, bobina, porta, computador) VALUES "
                           "(2, 'COZINHA', 'Termica Cozinha', 58, 'TCP:10.0.0.20:9100', 'COZINHA D''OESTE'), "
                           "(3, 'BAR', 'Termica Bar', 80, 'USB:bar', 'CAIXA02'), "
                           "(2, 'COZINHA 2', 'Outra', 80, 'RAW:x', 'CAIXA02'), "
                           "(9, 'EXTRA', 'Extra', 80, '', 'CAIXA02')");
    }
    // The name set here decides which printers the lookups see, and it is also what the print log
    // stores in computador.
    void estacao(const QString& nome) {
        home->Write(QStringLiteral("Config.ini"), "[GERAL]\r\nNOME_COMPUTADOR=" + nome.toUtf8() + "\r\n");
    }
    // Modal() leaves toasts out, so they are picked from the full request list here, in the order
    // they were shown.
    QList<DialogRequest> toasts() const {
        QList<DialogRequest> r;
        for (const DialogRequest& d : dialogs.Requests())
            if (d.kind == DialogRequest::Kind::Toast) r << d;
        return r;
    }
};

}  // namespace

TEST_F(ImpressorasLog, ACodeResolvesToThisStationsPrinterOnly) {
    // A station name with an apostrophe finds its own printer.
    EXPECT_EQ(Tdm::doCapturaCaminhoImpressora(QStringLiteral("2")), "Termica Cozinha");
    EXPECT_EQ(Tdm::doCapturaNomeImpressoraWindows(QStringLiteral("2")), "Termica Cozinha");
    EXPECT_EQ(Tdm::doCapturaNomeImpressora(QStringLiteral("2")), "COZINHA");
    EXPECT_EQ(Tdm::doCapturaPortaEscPosImpressora(QStringLiteral("2")), "TCP:10.0.0.20:9100");
    // These starting values cannot come from the table, so an output that was not written is told
    // apart from one that was.
    int bobina = -1;
    QString nome = QStringLiteral("antes"), caminho = QStringLiteral("antes");
    Tdm::doCapturaConfiguracaoImpressora(QStringLiteral("2"), bobina, nome, caminho);
    EXPECT_EQ(bobina, 58);
    EXPECT_EQ(nome, "COZINHA");
    EXPECT_EQ(caminho, "Termica Cozinha");

    // Code 3 is registered on another station only: empty everywhere, outputs untouched.
    EXPECT_EQ(Tdm::doCapturaCaminhoImpressora(QStringLiteral("3")), QString());
    EXPECT_EQ(Tdm::doCapturaNomeImpressoraWindows(QStringLiteral("3")), QString());
    EXPECT_EQ(Tdm::doCapturaNomeImpressora(QStringLiteral("3")), QString());
    EXPECT_EQ(Tdm::doCapturaPortaEscPosImpressora(QStringLiteral("3")), QString());
    bobina = -1;
    nome = caminho = QStringLiteral("antes");
    Tdm::doCapturaConfiguracaoImpressora(QStringLiteral("3"), bobina, nome, caminho);
    EXPECT_EQ(bobina, -1);
    EXPECT_EQ(nome, "antes");
    EXPECT_EQ(caminho, "antes");
    EXPECT_TRUE(dialogs.Modal().isEmpty() && toasts().isEmpty());

    EXPECT_EQ(Tdm::doCapturaUltimoCodigoImpressora(), 9);  // every station's codes count
    // An empty station name means the current station: code 2 is taken here and 3 is free, until
    // CAIXA02 is named and 3 is taken as well.
    EXPECT_TRUE(Tdm::IsCodigoImpressoraJaExiste(QStringLiteral("2"), QString()));
    EXPECT_FALSE(Tdm::IsCodigoImpressoraJaExiste(QStringLiteral("3"), QString()));
    EXPECT_TRUE(Tdm::IsCodigoImpressoraJaExiste(QStringLiteral("3"), QStringLiteral("CAIXA02")));
    EXPECT_TRUE(dialogs.Modal().isEmpty() && toasts().isEmpty());
}

TEST_F(ImpressorasLog, ACodeThatIsNoNumberIsShownAndGivesNothing) {
    dialogs.AllowNotices();
    EXPECT_FALSE(Tdm::IsCodigoImpressoraJaExiste(QStringLiteral("A1"), QString()));
    ASSERT_EQ(dialogs.Modal().size(), 1);
    EXPECT_EQ(dialogs.LastTitle(), "ERRO");
    EXPECT_EQ(dialogs.LastText(), "'A1' não é um valor inteiro válido");

    // The two toast lookups tell it in a toast, the others in the danger box.
    dialogs.Clear();
    EXPECT_EQ(Tdm::doCapturaCaminhoImpressora(QStringLiteral("A1")), QString());
    EXPECT_EQ(Tdm::doCapturaPortaEscPosImpressora(QStringLiteral("A1")), QString());
    // The recorder keeps call order, so t[0] belongs to the printer path lookup and t[1] to the
    // port lookup. The size is asserted first because both are indexed below.
    const QList<DialogRequest> t = toasts();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].title, "::: AVISO :::");
    EXPECT_EQ(t[0].text, "Erro ao carregar Impressora: \r\nCódigo: A1\r\n'A1' não é um valor inteiro válido");
    EXPECT_EQ(t[1].text, "Erro ao carregar Porta ESCPOS: \r\nCódigo: A1\r\n'A1' não é um valor inteiro válido");
    EXPECT_TRUE(dialogs.Modal().isEmpty());
    EXPECT_EQ(Tdm::doCapturaNomeImpressora(QStringLiteral("A1")), QString());
    // The box list was empty one step earlier, so this single box comes from the name lookup,
    // which still answers with an empty string.
    EXPECT_EQ(dialogs.Modal().size(), 1);
}

TEST_F(ImpressorasLog, PrintAndCallerIdLogs) {
    const QDateTime quando(QDate(2026, 3, 4), QTime(19, 30, 5));
    Tdm::doGravaLogImpressao(15, 2, 1.5, QStringLiteral("PIZZA GRANDE"), QStringLiteral("JOÃO"),
                             QStringLiteral("COZINHA"), QStringLiteral("MESA"), quando);
    // concat_ws drops NULL columns, so a value that was not stored would shorten the string and
    // fail the comparison. The station at the end is not an argument of the call; it comes from
    // Config.ini.
    EXPECT_EQ(valor("SELECT concat_ws('|', venda, item, produto, quantidade, garcom, "
                    "to_char(data_hora, 'DD/MM/YYYY HH24:MI:SS'), impressora, origem, computador) FROM log_impressao")
                  .toString(),
              "15|2|PIZZA GRANDE|1.5|JOÃO|04/03/2026 19:30:05|COZINHA|MESA|COZINHA D'OESTE");

    // doGravarLogBina takes no time argument, so the clock is held at a known moment to make
    // data_hora comparable.
    FakeClock relogio(quando);
    const std::vector<std::pair<QString, QString>> status = {{"I", "LIGAÇÃO IDENTIFICADA"}, {"A", "LIGAÇÃO ATENDIDA"},
                                                             {"D", "LIGAÇÃO ENCERRADA"},    {"P", "LIGAÇÃO PRIVADA"},
                                                             {"X", "X"},                     {"", ""}};
    for (const auto& [codigo, texto] : status) Tdm::doGravarLogBina(QStringLiteral("11987654321"), codigo);
    // The four known letters become texts, while an unknown code is stored as it came. string_agg
    // skips NULLs, so the comma at the end proves that the empty code was stored as an empty
    // string and not as NULL.
    EXPECT_EQ(valor("SELECT string_agg(status, ',' ORDER BY id) FROM log_bina").toString(),
              "LIGAÇÃO IDENTIFICADA,LIGAÇÃO ATENDIDA,LIGAÇÃO ENCERRADA,LIGAÇÃO PRIVADA,X,");
    EXPECT_EQ(contagem("log_bina", "numero = '11987654321' AND data_hora = '2026-03-04 19:30:05'"), 6);

    // Failures are raised with their tags.
    TestDatabase::Exec("ALTER TABLE log_bina RENAME TO log_bina_x");
    TestDatabase::Exec("ALTER TABLE log_impressao RENAME TO log_impressao_x");
    // erroDe hands back the message instead of letting the exception leave the test, so the tables
    // get their names back below before anything is compared.
    const QString erroBina = erroDe([] { Tdm::doGravarLogBina(QStringLiteral("1"), QStringLiteral("I")); });
    const QString erroImpressao = erroDe([&] { Tdm::doGravaLogImpressao(1, 1, 1, {}, {}, {}, {}, quando); });
    TestDatabase::Exec("ALTER TABLE log_bina_x RENAME TO log_bina");
    TestDatabase::Exec("ALTER TABLE log_impressao_x RENAME TO log_impressao");
    EXPECT_TRUE(erroBina.startsWith(QStringLiteral("[ERRO AO GRAVAR LOG BINA] - "))) << erroBina.toStdString();
    EXPECT_TRUE(erroImpressao.startsWith(QStringLiteral("[ERRO AO GRAVAR LOG DE IMPRESSÃO] - ")))
        << erroImpressao.toStdString();
}

TEST_F(ImpressorasLog, TextLogsReplaceTheirFileUnderLog) {
    // The backslash in the folder argument becomes a folder level, the name gains .txt, and the
    // text is ended with CR LF.
    Tdm::doGravarLogTXT(QStringLiteral("NFCe\\erro-geral"), QStringLiteral("35260112345"), QStringLiteral("primeiro"));
    EXPECT_EQ(home->Read(QStringLiteral("Log/NFCe/erro-geral/35260112345.txt")), "primeiro\r\n");
    Tdm::doGravarLogTXT(QStringLiteral("NFCe\\erro-geral"), QStringLiteral("35260112345"), QStringLiteral("Ação"));
    // The second call replaces the first text instead of adding to it. The bytes are one per
    // letter, E7 for ç and E3 for ã, so the file is not UTF-8.
    EXPECT_EQ(home->Read(QStringLiteral("Log/NFCe/erro-geral/35260112345.txt")), "A\xe7\xe3o\r\n");
    Tdm::doGravarLogTXT(QString(), QStringLiteral("geral"), QStringLiteral("x"));
    EXPECT_TRUE(QFile::exists(home->File(QStringLiteral("Log/geral.txt"))));
    EXPECT_TRUE(dialogs.Modal().isEmpty());

    // Names that would leave the Log folder, and folders that cannot be made, are shown.
    dialogs.AllowNotices();
    Tdm::doGravarLogTXT(QStringLiteral("..\\..\\etc"), QStringLiteral("x"), QStringLiteral("x"));
    Tdm::doGravarLogTXT(QStringLiteral("SAT"), QStringLiteral("../x"), QStringLiteral("x"));
    // A regular file takes the place of the folder, so the folder below it cannot be created and
    // the third call fails on the disk and not on its name.
    home->Write(QStringLiteral("Log/bloqueio"), "um arquivo, não uma pasta");
    Tdm::doGravarLogTXT(QStringLiteral("bloqueio/sub"), QStringLiteral("x"), QStringLiteral("x"));
    ASSERT_EQ(dialogs.Modal().size(), 3);
    for (const DialogRequest& d : dialogs.Modal()) EXPECT_EQ(d.title, "** ERRO **");
    EXPECT_FALSE(QFile::exists(home->File(QStringLiteral("x.txt"))));
    // The refused name leaves no folder behind either, so the name has to be checked before the
    // folder is made.
    EXPECT_FALSE(QDir(home->File(QStringLiteral("Log/SAT"))).exists());
}
