// The update engine against the update server stand-in: what counts as pending and how the
// report reads, signed downloads, broken transfers, archives, the program swap with its trial
// start and roll-back, the libraries' two phases and the restart.
#include "AtualizacaoTeste.h"

#include "core/Exceptions.h"
#include "core/uIniFile.h"
#include "platform/uArquivos.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace zunfo;
using namespace zunfo::test;
using A = SimuladorAtualizacao::Assinatura;

namespace {

// Everything in the program folder but the logs: what a refused update must leave as it was.
QMap<QString, QByteArray> Conteudo(const QString& pasta) {
    // QMap compares by key and value, so two snapshots differ when a file was added, removed or
    // changed by even one byte, whatever order the iterator found them in.
    QMap<QString, QByteArray> m;
    // The filter asks for files, hidden ones included, and not for folders, so an empty folder
    // left by a run does not show in the snapshot. Tests that care about folders check them
    // separately.
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString rel = QDir(pasta).relativeFilePath(f);
        // The path is relative to the program folder, so this skips just the top-level Log folder;
        // a Log folder deeper down would still be compared.
        if (rel.startsWith(QLatin1String("Log/"))) continue;
        QFile arq(f);
        arq.open(QIODevice::ReadOnly);
        m.insert(rel, arq.readAll());
    }
    return m;
}

// Gives the shared fixture the suite name used below. GoogleTest builds a new fixture object for
// each TEST_F, but the rows of a table inside one test share that object, which is why the loops
// clear the report and remove files by hand.
class Atualizacao : public AtualizacaoTeste {};

}  // namespace

// The version helpers are static and need neither server nor program folder, so this is a plain
// TEST without the fixture.
TEST(VersaoAtualizacao, ComparedComponentByComponent) {
    struct Caso {
        const char* local;
        const char* online;
        bool maior;
    };
    const Caso casos[] = {
        {"1.0.15.12", "1.0.16.1", true},  {"1.0.16.1", "1.0.15.12", false}, {"1.0.15.12", "1.0.15.12", false},
        {"", "1.0.0.0", true},            {"1.0.0.0", "", false},            {"1.0", "1.0.0.1", true},
        {"1.0.0", "1.0", false},          {"4294967296.0", "4294967297.0", true}, {" 1. 2", "1.10", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TSistemaAtualizacao::VersaoOnlineEhMaior(QString::fromUtf8(c.local), QString::fromUtf8(c.online)), c.maior)
            << c.local << " / " << c.online;
    // A letter, an empty component, a sign and a thousands mark must raise the conversion error.
    // Read as zero instead, a damaged version would pass for an old one and change what counts as
    // pending.
    for (const char* ruim : {"1.a.0", "1..0", "-1.0", "1.0'16"})
        EXPECT_THROW(TSistemaAtualizacao::VersaoOnlineEhMaior(QStringLiteral("1.0"), QString::fromUtf8(ruim)), EConvertError) << ruim;
    // Script headers reach this helper as whole comment lines: the dashes, the word with or
    // without its accent and in either case, and the surrounding spaces all go, leaving text that
    // the comparison above can parse.
    EXPECT_EQ(TSistemaAtualizacao::LimparStrVersao(QStringLiteral("-- VERSÃO 1.0.15.12")), QStringLiteral("1.0.15.12"));
    EXPECT_EQ(TSistemaAtualizacao::LimparStrVersao(QStringLiteral("--versao  1.0.2 ")), QStringLiteral("1.0.2"));
}

TEST_F(Atualizacao, PendingComponentsAndTheirReportLines) {
    const QString script = QStringLiteral("-- versão 1.0.15.12\r\nSELECT 1;\r\n-- versão 1.0.16.1\r\nCREATE TABLE x (a int);\r\n"
                                          "-- uma nota\r\nINSERT INTO x VALUES (1);\r\n");
    struct Caso {
        const char* nome;
        const char* versao;        // manifest's program version
        const char* secoes;        // more manifest sections (%1: URL of a package)
        const char* local;         // VersaoLocal.ini; nullptr: none
        bool sorbit = false;       // the NFC-e monitor installed
        bool comanda = false;      // the waiter web app's folder present
        bool forcar = false;       // general force switch
        // Version the engine is told the database has. The script matters only when it differs
        // from the manifest's version, so rows about other components keep the two equal.
        const char* banco = "1.0.15.12";
        // The exact report expected, in order, with its column padding; it also decides the
        // expected yes or no answers further down.
        QStringList linhas;
    };
    // A row whose only line is this text expects nothing pending, so the boolean checks below
    // compare with it instead of needing a field of their own.
    const QString nada = QStringLiteral("Não existem atualizações pendentes !");
    const QList<Caso> casos = {
        {"nada pendente", "1.0.15.12", "", nullptr, false, false, false, "1.0.15.12", {nada}},
        {"programa mais novo (por componente)", "1.0.16.1", "", nullptr, false, false, false, "1.0.16.1",
         {QStringLiteral("Executável Principal: Local = v1.0.15.12    -> Servidor = v1.0.16.1     ")}},
        {"ATUALIZAR segura o programa", "1.0.16.1", "", "[Atualizacao]\nATUALIZAR=0\n", false, false, false, "1.0.16.1", {nada}},
        {"FORCAR vence ATUALIZAR", "1.0.15.12", "[SCHEMAS]\nVERSAO=1.0.0.1\nURL=%1\n",
         "[SCHEMAS]\nVERSAO=1.0.0.1\nATUALIZAR=0\nFORCAR_ATUALIZACAO=1\n", false, false, false, "1.0.15.12",
         {QStringLiteral("Schemas NF-e/NFC-e  : Local = v1.0.0.1      -> Servidor = v1.0.0.1      ")}},
        {"ATUALIZAR segura um pacote", "1.0.15.12", "[SCHEMAS]\nVERSAO=2.0.0.0\nURL=%1\n", "[SCHEMAS]\nATUALIZAR=0\n", false, false,
         false, "1.0.15.12", {nada}},
        {"sem VersaoLocal.ini", "1.0.15.12", "[IMAGEM]\nVERSAO=2.0.0.0\nURL=%1\n[DLL]\nVERSAO=1.0.0.0\nURL=%1\n", nullptr, false,
         false, false, "1.0.15.12",
         {QStringLiteral("Imagens do Sistema  : Local = v0.0.0.0      -> Servidor = v2.0.0.0      "),
          QStringLiteral("DLLs do Sistema     : Local = v0.0.0.0      -> Servidor = v1.0.0.0      ")}},
        {"monitor ausente", "1.0.15.12", "[MONITOR_NFCE]\nVERSAO=9.0.0.0\nURL=%1\n", nullptr, false, false, false, "1.0.15.12", {nada}},
        {"monitor presente", "1.0.15.12", "[MONITOR_NFCE]\nVERSAO=9.0.0.0\nURL=%1\n", nullptr, true, false, false, "1.0.15.12",
         {QStringLiteral("Monitor de NFC-e    : Local = v1.0.0.1      -> Servidor = v9.0.0.0      ")}},
        {"aplicação web ausente", "1.0.15.12", "[COMANDA_MOBILE]\nVERSAO=2.0.0.0\nURL=%1\n", nullptr, false, false, false, "1.0.15.12",
         {nada}},
        {"aplicação web presente", "1.0.15.12", "[COMANDA_MOBILE]\nVERSAO=2.0.0.0\nURL=%1\n", nullptr, false, true, false, "1.0.15.12",
         {QStringLiteral("Comanda MOBILE      : Local = v0.0.0.0      -> Servidor = v2.0.0.0      ")}},
        {"força geral, não o script", "1.0.15.12", "[SCHEMAS]\nVERSAO=1.0.0.0\nURL=%1\n", "[SCHEMAS]\nVERSAO=1.0.0.0\n", false, false,
         true, "1.0.15.12",
         {QStringLiteral("Executável Principal: Local = v1.0.15.12    -> Servidor = v1.0.15.12    "),
          QStringLiteral("Schemas NF-e/NFC-e  : Local = v1.0.0.0      -> Servidor = v1.0.0.0      ")}},
        {"script pendente antes de tudo", "1.0.16.1", "", nullptr, false, false, false, "1.0.15.12",
         {QStringLiteral("Instruções SQL      : Existem instruções pendentes (2 linhas)"),
          QStringLiteral("Executável Principal: Local = v1.0.15.12    -> Servidor = v1.0.16.1     ")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The rows share one program folder, so whatever an earlier row may have installed goes
        // first; a monitor left over would turn the absent row into a pending one.
        QFile::remove(home->File(QStringLiteral("VersaoLocal.ini")));
        QFile::remove(home->File(QStringLiteral("Sorbit")));
        QDir(home->File(QStringLiteral("Mobile"))).removeRecursively();
        if (c.local) home->Write(QStringLiteral("VersaoLocal.ini"), c.local);
        if (c.sorbit) Instala(QStringLiteral("Sorbit"), ProgramaFalso(QStringLiteral("1.0.0.1")));
        if (c.comanda) QDir().mkpath(home->File(QStringLiteral("Mobile/apache/htdocs/comanda")));
        // Published in every row, so when the script is missing from a report it is because the
        // engine did not count it, not because the server had none.
        servidor->Publica(QStringLiteral("ScriptAtualizacaoVersoes.sql"), script.toUtf8());
        // The server's request count runs on through the rows, so the later check compares with
        // the count at this point and not with zero.
        const int antes = servidor->Pedidos(QStringLiteral("ScriptAtualizacaoVersoes.sql"));
        // One arg call fills every %1 in the text, so a row with two sections gives both the same
        // address. This test publishes no such package: looking for pending items has to work from
        // the manifest alone.
        Manifesto(QString::fromUtf8(c.versao), QString::fromUtf8(c.secoes).arg(Url(QStringLiteral("pacote.zip"))));

        relatorio.clear();
        auto m = Motor(QString::fromUtf8(c.banco));
        m->SetForcarAtualizacaoGeral(c.forcar);
        m->RelatorioAtualizacaoPendente(true);
        EXPECT_EQ(relatorio, c.linhas);
        // Asked of the engine that has just written the report, so the flag and the lines must
        // agree.
        EXPECT_EQ(m->PossuiAtualizacao(), c.linhas != QStringList{nada});

        // A second engine, which has written no report, must reach the same answer by itself, so
        // the result cannot lean on state the first one gathered.
        auto check = Motor(QString::fromUtf8(c.banco));
        check->SetForcarAtualizacaoGeral(c.forcar);
        EXPECT_EQ(check->ExistemAtualizacoesPendentes(false), c.linhas != QStringList{nada});
        // An equal database version never fetches the script.
        if (QString::fromUtf8(c.banco) == QString::fromUtf8(c.versao))
            EXPECT_EQ(servidor->Pedidos(QStringLiteral("ScriptAtualizacaoVersoes.sql")), antes);
    }
}

TEST_F(Atualizacao, NoHostOrNoInternetLooksForNothing) {
    // The manifest offers a newer program, so an engine that did look would find something and the
    // test would fail.
    Manifesto(QStringLiteral("1.0.16.1"));
    // The connection test is a static hook shared by all engines, replaced here by one that
    // reports no internet.
    TSistemaAtualizacao::VerificaInternet = [] { return false; };
    auto m = Motor();
    EXPECT_FALSE(m->ExistemAtualizacoesPendentes(true));
    // Returns nothing to check here; that it stayed silent shows in the empty report tested at the
    // end.
    m->RelatorioAtualizacaoPendente(true);
    EXPECT_FALSE(m->ExecutarAtualizacaoComIni(true));
    // With the connection back, the remaining check rests on the empty host alone.
    TSistemaAtualizacao::VerificaInternet = [] { return true; };
    // The engine created earlier is asked again after this write, so it has to read the host at
    // the time of the call. A value kept from its creation would still lead to the server.
    TIniFile(home->File(QStringLiteral("Config.ini"))).WriteString(QStringLiteral("GERAL"), QStringLiteral("HOST_ATUALIZACAO"), QString());
    EXPECT_FALSE(m->ExistemAtualizacoesPendentes(true));
    EXPECT_TRUE(relatorio.isEmpty());
    // Covers both halves at once: neither the missing connection nor the empty host may lead to a
    // single request, not even for the manifest.
    EXPECT_TRUE(servidor->Servidor().Requests().isEmpty());
    EXPECT_FALSE(Existe(QStringLiteral("VersaoServidor.ini")));
}

TEST_F(Atualizacao, UnverifiedDownloadsAreRefusedAndDeleted) {
    // The archive itself is sound and goes with its right hash, so where the package is refused
    // the cause is the signature.
    const QByteArray zip = CriaZip({{QStringLiteral("nfe.xsd"), "<novo/>"}}, home->Path());
    home->Write(QStringLiteral("Schemas/nfe.xsd"), "<antigo/>");
    struct Caso {
        const char* arquivo;  // the file that fails its check
        // How the file under test is signed: no signature, one by another key, or an altered one.
        // Each of the three files goes through all three.
        A assinatura;
    };
    const Caso casos[] = {
        {"VersaoServidor.ini", A::Ausente},           {"VersaoServidor.ini", A::OutraChave},
        {"VersaoServidor.ini", A::Alterada},          {"ScriptAtualizacaoVersoes.sql", A::Ausente},
        {"ScriptAtualizacaoVersoes.sql", A::OutraChave}, {"ScriptAtualizacaoVersoes.sql", A::Alterada},
        {"Schemas.zip", A::Ausente},                  {"Schemas.zip", A::OutraChave},
        {"Schemas.zip", A::Alterada},
    };
    for (const Caso& c : casos) {
        const QString arquivo = QString::fromUtf8(c.arquivo);
        // The enum has no text form, so the trace shows its number after the file name.
        SCOPED_TRACE(arquivo.toStdString() + " " + std::to_string(static_cast<int>(c.assinatura)));
        // A manifest kept from the row before would make the closing check, that a refused one is
        // not on disk, meaningless.
        QFile::remove(home->File(QStringLiteral("VersaoServidor.ini")));
        // Everything is first published well signed, and then the one file under test is published
        // again with its bad signature. This keeps each row to a single cause.
        servidor->Publica(QStringLiteral("ScriptAtualizacaoVersoes.sql"), "-- versão 1.0.16.0\nCREATE TABLE recusada (a int);\n");
        const QString schemas = Pacote(QStringLiteral("SCHEMAS"), QStringLiteral("Schemas.zip"), QStringLiteral("2.0.0.0"), zip);
        Manifesto(QStringLiteral("1.0.15.12"), schemas);
        if (arquivo == QLatin1String("VersaoServidor.ini")) Manifesto(QStringLiteral("1.0.15.12"), schemas, c.assinatura);
        else servidor->Publica(arquivo, arquivo.endsWith(QLatin1String(".zip")) ? zip : QByteArray("-- versão 1.0.16.0\nSELECT 1;\n"),
                               c.assinatura);
        const bool script = arquivo.endsWith(QLatin1String(".sql"));
        QMap<QString, QByteArray> antes = Conteudo(home->Path());
        // Where the manifest passes its check, the run leaves it on disk as a normal step, so it
        // is taken out of both snapshots.
        antes.remove(QStringLiteral("VersaoServidor.ini"));

        relatorio.clear();
        bool executado = false;
        auto m = Motor(script ? QStringLiteral("1.0.15.0") : QStringLiteral("1.0.15.12"));
        // Stands where the database update would run: if a refused script got this far, the flag
        // would show it.
        m->SetEventoUpdateBD([&](const QList<TBlocoScript>&, const QString&) { executado = true; });
        EXPECT_FALSE(m->ExecutarAtualizacaoComIni(true));
        // ASSERT stops the test here when the count is wrong, because the following lines read
        // element 0.
        ASSERT_EQ(relatorio.size(), 1);
        // The tag names the step that failed: the manifest has a download step of its own, while
        // the script and the packages share the other.
        const QString tag = arquivo == QLatin1String("VersaoServidor.ini")
                                ? QStringLiteral("[BaixarIniServidor URL: ") + Url(arquivo) + QStringLiteral("] ")
                                : QStringLiteral("[BaixarPacote URL: ") + Url(arquivo) + QStringLiteral("] ");
        EXPECT_TRUE(relatorio[0].startsWith(QStringLiteral("\r\n-------------------\r\n") + tag)) << relatorio[0].toStdString();
        // The first letter is left out so that the word matches with a capital or a small A.
        EXPECT_TRUE(relatorio[0].contains(QStringLiteral("ssinatura"))) << relatorio[0].toStdString();
        EXPECT_FALSE(executado);
        EXPECT_FALSE(Reiniciou());
        QMap<QString, QByteArray> depois = Conteudo(home->Path());
        depois.remove(QStringLiteral("VersaoServidor.ini"));
        EXPECT_EQ(depois, antes);
        EXPECT_EQ(Le(QStringLiteral("Schemas/nfe.xsd")), QByteArray("<antigo/>"));
        // The manifest was left out of the snapshots, so its deletion after a refusal needs this
        // check of its own.
        if (arquivo == QLatin1String("VersaoServidor.ini")) EXPECT_FALSE(Existe(arquivo));
    }
}

TEST_F(Atualizacao, BrokenTransfersStopTheRunAndKeepTheOldFiles) {
    // The stalled reply ends only when the download's time runs out, so the limit is cut to 1.5
    // seconds to keep the test short.
    TSistemaAtualizacao::TempoDownloadMs = 1500;
    // Random bytes do not compress. With 200000 equal bytes a compressed archive could be smaller
    // than the 1000 bytes the reset case sends, and there would be no middle to cut in. The array
    // starts uninitialized because the loop below writes every byte.
    QByteArray aleatorio(200000, Qt::Uninitialized);
    for (char& c : aleatorio) c = static_cast<char>(QRandomGenerator::global()->generate());
    // Stored as it is: the cut falls well inside the transfer.
    const QByteArray zip = CriaZip({{QStringLiteral("nfe.xsd"), aleatorio}}, home->Path());
    home->Write(QStringLiteral("Schemas/nfe.xsd"), "<antigo/>");
    // An error status, a connection reset after 1000 bytes although the full size was announced,
    // and a server that does not answer: three ways a transfer ends without a complete file.
    const QList<QPair<const char*, Reply>> casos = {
        {"404", Reply::With(404, "Not Found")},
        {"reset no meio", Reply::ResetMidBody(zip.left(1000), zip.size())},
        {"parado", Reply::Stall()},
    };
    for (const auto& [nome, resposta] : casos) {
        SCOPED_TRACE(nome);
        relatorio.clear();
        Manifesto(QStringLiteral("1.0.15.12"), Pacote(QStringLiteral("SCHEMAS"), QStringLiteral("Schemas.zip"), QStringLiteral("2.0.0.0"), zip));
        // The sound package is published first, so that the manifest describes it correctly, and
        // only then is its reply replaced by the broken one. The failure thus comes from the
        // transfer and not from the manifest.
        servidor->Responde(QStringLiteral("Schemas.zip"), resposta);
        auto m = Motor();
        EXPECT_FALSE(m->ExecutarAtualizacaoComIni(true)) << logs.join("|").toStdString();
        ASSERT_EQ(relatorio.size(), 1);
        EXPECT_TRUE(relatorio[0].startsWith(QStringLiteral("\r\n-------------------\r\n[BaixarPacote URL: ") + Url(QStringLiteral("Schemas.zip")) +
                                            QStringLiteral("] ")))
            << relatorio[0].toStdString();
        EXPECT_EQ(Le(QStringLiteral("Schemas/nfe.xsd")), QByteArray("<antigo/>"));
        EXPECT_FALSE(Existe(QStringLiteral("Schemas.zip")));
        // Neither the final name nor the partial file may stay, or a later run could meet half an
        // archive.
        EXPECT_FALSE(Existe(QStringLiteral("Schemas.zip.download")));
        EXPECT_EQ(m->LeStringIniLocal(QStringLiteral("SCHEMAS"), QStringLiteral("VERSAO"), QStringLiteral("-")), QStringLiteral("-"));
        EXPECT_FALSE(Reiniciou());
    }
}

TEST_F(Atualizacao, ArchivesInstallWholeOrNotAtAll) {
    home->Write(QStringLiteral("Schemas/nfe.xsd"), "<antigo/>");
    // The entry ending in a slash is a folder, so the archive covers a replaced file, a new folder
    // and a file inside it.
    const QByteArray bom = CriaZip({{QStringLiteral("nfe.xsd"), "<novo/>"}, {QStringLiteral("v4/"), {}},
                                    {QStringLiteral("v4/cte.xsd"), "<cte/>"}}, home->Path());
    struct Caso {
        const char* nome;
        QByteArray zip;
        const char* destino;
    };
    // These archives are signed and hashed as they stand, the truncated one too, so the download
    // accepts them and the refusal has to come from the install step. In the first three a good
    // entry comes before the bad one: an extractor that wrote as it read would leave ok.xsd
    // behind.
    const QList<Caso> casos = {
        {"sobe de pasta", CriaZip({{QStringLiteral("ok.xsd"), "x"}, {QStringLiteral("../x"), "fora"}}, home->Path()), "Schemas\\"},
        {"nome absoluto", CriaZip({{QStringLiteral("ok.xsd"), "x"}, {QStringLiteral("/etc/x"), "fora"}}, home->Path()), "Schemas\\"},
        {"link", CriaZip({{QStringLiteral("ok.xsd"), "x"}, {QStringLiteral("link"), "/etc/passwd", true}}, home->Path()), "Schemas\\"},
        {"truncado", bom.left(bom.size() / 2), "Schemas\\"},
        {"DESTINO fora da pasta", bom, "..\\fora\\"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        relatorio.clear();
        Manifesto(QStringLiteral("1.0.15.12"), Pacote(QStringLiteral("SCHEMAS"), QStringLiteral("Schemas.zip"), QStringLiteral("2.0.0.0"),
                                                      c.zip, QString::fromUtf8(c.destino)));
        auto m = Motor();
        EXPECT_FALSE(m->ExecutarAtualizacaoComIni(true));
        ASSERT_EQ(relatorio.size(), 1);
        EXPECT_TRUE(relatorio[0].contains(QStringLiteral("[AtualizarSchemas] "))) << relatorio[0].toStdString();
        // The listing includes folders, so neither ok.xsd nor a v4 folder from a partly extracted
        // archive may remain beside the old file.
        EXPECT_EQ(QDir(home->File(QStringLiteral("Schemas"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("nfe.xsd")});
        EXPECT_EQ(Le(QStringLiteral("Schemas/nfe.xsd")), QByteArray("<antigo/>"));
        // From Schemas, the entry ../x would land here, directly in the program folder.
        EXPECT_FALSE(Existe(QStringLiteral("x")));
        // Where the last row's DESTINO points: a folder beside the program folder, outside the
        // reach of the snapshot helper.
        EXPECT_FALSE(QFileInfo::exists(home->Path() + QStringLiteral("/../fora")));
        EXPECT_EQ(m->LeStringIniLocal(QStringLiteral("SCHEMAS"), QStringLiteral("VERSAO"), QStringLiteral("-")), QStringLiteral("-"));
        EXPECT_FALSE(Reiniciou());
    }

    // A sound one goes in whole, with its folders, and records its version.
    relatorio.clear();
    Manifesto(QStringLiteral("1.0.15.12"), Pacote(QStringLiteral("SCHEMAS"), QStringLiteral("Schemas.zip"), QStringLiteral("2.0.0.0"), bom,
                                                  QStringLiteral("Schemas\\")));
    // The same archive that was refused with a DESTINO outside the folder is now accepted, so only
    // the destination made the difference.
    EXPECT_TRUE(Motor()->ExecutarAtualizacaoComIni(true)) << Relatorio().toStdString();
    EXPECT_EQ(Le(QStringLiteral("Schemas/nfe.xsd")), QByteArray("<novo/>")) << logs.join("|").toStdString();
    EXPECT_EQ(Le(QStringLiteral("Schemas/v4/cte.xsd")), QByteArray("<cte/>"));
    // Asked of a new engine, so the version cannot come from the memory of the object that did the
    // update.
    EXPECT_EQ(Motor()->LeStringIniLocal(QStringLiteral("SCHEMAS"), QStringLiteral("VERSAO"), {}), QStringLiteral("2.0.0.0"));
}

TEST_F(Atualizacao, WebAppKeepsItsConnectionFileAndLayoutsNeedTheirFolder) {
    // The installed connection file holds the site's own settings. The package below brings a file
    // of the same name with other contents, so a plain extraction would overwrite it.
    const QByteArray conexao = "<?php $host = 'servidor-da-casa'; $senha = 'x'; ?>\r\n";
    home->Write(QStringLiteral("Mobile/apache/htdocs/comanda/conexao.php"), conexao);
    const QByteArray comanda = CriaZip({{QStringLiteral("comanda/conexao.php"), "<?php $host = 'localhost'; ?>"},
                                        {QStringLiteral("comanda/index.html"), "<html>nova</html>"}},
                                       home->Path());
    // Report is not created in this test, which is the case the layouts package needs.
    const QByteArray danfe = CriaZip({{QStringLiteral("danfe.fr3"), "layout"}}, home->Path());
    Manifesto(QStringLiteral("1.0.15.12"),
              Pacote(QStringLiteral("COMANDA_MOBILE"), QStringLiteral("comanda.zip"), QStringLiteral("3.0.0.0"), comanda,
                     QStringLiteral("Mobile\\apache\\htdocs\\")) +
                  Pacote(QStringLiteral("DANFE"), QStringLiteral("Report.zip"), QStringLiteral("1.2.0.0"), danfe, QStringLiteral("Report\\")));
    // Both packages go through a single run, so a package that is skipped for want of its folder
    // must not stop the other or make the run fail.
    auto m = Motor();
    EXPECT_TRUE(m->ExecutarAtualizacaoComIni(true)) << Relatorio().toStdString();
    EXPECT_EQ(Le(QStringLiteral("Mobile/apache/htdocs/comanda/conexao.php")), conexao);
    EXPECT_EQ(Le(QStringLiteral("Mobile/apache/htdocs/comanda/index.html")), QByteArray("<html>nova</html>"));
    // No layouts folder: nothing extracted, no error, the version still recorded.
    EXPECT_FALSE(Existe(QStringLiteral("Report")));
    EXPECT_EQ(m->LeStringIniLocal(QStringLiteral("DANFE"), QStringLiteral("VERSAO"), {}), QStringLiteral("1.2.0.0"));
    EXPECT_EQ(m->LeStringIniLocal(QStringLiteral("COMANDA_MOBILE"), QStringLiteral("VERSAO"), {}), QStringLiteral("3.0.0.0"));
}

TEST_F(Atualizacao, ProgramSwapKeepsTheOldOneAndRestarts) {
    // A backup from an earlier update already has the name the swap needs, and QFile::rename
    // refuses an existing target. The swap has to replace it, and the later check expects the
    // program just removed, not this text.
    home->Write(QStringLiteral("zunfo_BKP"), "backup de uma atualização anterior");
    const QByteArray antigo = Le(QStringLiteral("zunfo"));
    const QByteArray novo = ProgramaFalso(QStringLiteral("1.0.16.1"));
    servidor->Publica(QStringLiteral("zunfo"), novo);
    Manifesto(QStringLiteral("1.0.16.1"));
    auto m = Motor(QStringLiteral("1.0.16.1"));
    EXPECT_TRUE(m->ExecutarAtualizacaoComIni(true)) << Relatorio().toStdString();
    EXPECT_EQ(Le(QStringLiteral("zunfo")), novo);
    EXPECT_EQ(Le(QStringLiteral("zunfo_BKP")), antigo);
    EXPECT_FALSE(Existe(QStringLiteral("zunfo_TMP")));
    // A downloaded file has no execute permission of its own, and without it the restart could not
    // launch the program.
    EXPECT_TRUE(QFileInfo(home->File(QStringLiteral("zunfo"))).isExecutable());
    EXPECT_TRUE(logs.contains(QStringLiteral("Baixando Executável ... 1.0.15.12")));
    EXPECT_EQ(logs.last(), QStringLiteral("Atualização finalizada, sistema será reiniciado !"));
    EXPECT_TRUE(Reiniciou());
    // The wait goes through the fixture's clock, which records it, so the pause before the restart
    // can be checked.
    EXPECT_TRUE(relogio.Sleeps().contains(2000));
    EXPECT_TRUE(TIniFile(home->File(QStringLiteral("Config.ini"))).ReadBool(QStringLiteral("GERAL"), QStringLiteral("DESLIGOU_NORMAL"), false));

    // The new program never reaches its main window: the second such start puts the old one back.
    auto inicio = TSistemaAtualizacao::New(TSistema::tsZUNFO);
    // True means that the old program has just been put back. The first start without a
    // confirmation is still tolerated: the answer is false and the new program stays.
    EXPECT_FALSE(inicio->VerificaInstalacaoConfirmada());
    EXPECT_EQ(Le(QStringLiteral("zunfo")), novo);
    EXPECT_TRUE(inicio->VerificaInstalacaoConfirmada());
    EXPECT_EQ(Le(QStringLiteral("zunfo")), antigo);
    // Once the old program is back, no installation waits for confirmation, so further starts must
    // not trigger another roll-back.
    EXPECT_FALSE(inicio->VerificaInstalacaoConfirmada());
}

TEST_F(Atualizacao, ConfirmedProgramStays) {
    const QByteArray novo = ProgramaFalso(QStringLiteral("1.0.16.1"));
    servidor->Publica(QStringLiteral("zunfo"), novo);
    Manifesto(QStringLiteral("1.0.16.1"));
    ASSERT_TRUE(Motor(QStringLiteral("1.0.16.1"))->ExecutarAtualizacaoComIni(true)) << Relatorio().toStdString();
    auto inicio = TSistemaAtualizacao::New(TSistema::tsZUNFO);
    // Uses up the one start that is allowed without confirmation; without the next call, a second
    // one would roll the program back.
    EXPECT_FALSE(inicio->VerificaInstalacaoConfirmada());
    TSistemaAtualizacao::ConfirmaInstalacao();
    // Three more starts go past the limit of two, so a confirmation that merely reset the count
    // would be found out here.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(inicio->VerificaInstalacaoConfirmada());
    EXPECT_EQ(Le(QStringLiteral("zunfo")), novo);
}

namespace {
// Fails the rename onto one file name, as a full or read-only file system would.
class ArquivosFalhos : public platform::IArquivos {
public:
    // Installs itself as the file layer for the whole process, and the destructor removes it, so
    // the failure lasts exactly as long as the object. Two living at once would disturb each
    // other, since destroying either one clears the hook.
    explicit ArquivosFalhos(QString alvo) : m_alvo(std::move(alvo)) { platform::SetArquivos(this); }
    ~ArquivosFalhos() override { platform::SetArquivos(nullptr); }
    // Only the target is compared, so the swap's other renames work and the failure strikes at the
    // step that puts a file in the program's place. On that failure erro is written through, so
    // the caller must pass a valid pointer.
    bool Renomeia(const QString& de, const QString& para, QString* erro) override {
        if (para == m_alvo) {
            *erro = QStringLiteral("Sistema de arquivos somente leitura");
            return false;
        }
        // QFile::rename does not overwrite, so when the target exists it is removed and the rename
        // tried again, which gives the replacing behaviour the swap relies on.
        return QFile::rename(de, para) || (QFile::remove(para) && QFile::rename(de, para));
    }
    // Copies instead of linking: afterwards both names hold the content, and like QFile::copy it
    // fails when the target already exists.
    bool Vincula(const QString& de, const QString& para, QString* erro) override { return QFile::copy(de, para); }

private:
    // Compared as plain text, so it must be written exactly as the engine writes the path, which
    // is why the test builds it from Raiz().
    QString m_alvo;
};
}  // namespace

TEST_F(Atualizacao, FailedSwapStepsLeaveTheOldProgram) {
    const QByteArray antigo = Le(QStringLiteral("zunfo"));
    struct Caso {
        const char* nome;
        QByteArray pacote;
        bool renomeFalha;
        const char* texto;
    };
    // The first program runs but ends with code 3, which the report must translate into its
    // reason; the second cannot be started at all; the third passes its trial and fails only at
    // the rename.
    const QList<Caso> casos = {
        {"teste de início falha", ProgramaFalso(QStringLiteral("1.0.16.1"), 3), false,
         "[AtualizarExecutavel] O novo programa não passou no teste de início (código de saída 3: falha ao abrir o banco)"},
        {"não é um programa", QByteArray("isto não executa"), false, "[AtualizarExecutavel] O novo programa não passou no teste de início"},
        // The third version offered, which the program must answer to get as far as the swap.
        {"renome falha", ProgramaFalso(QStringLiteral("1.0.16.3")), true,
         "[AtualizarExecutavel] Não foi possível substituir"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        relatorio.clear();
        // A version of its own each time: a refused one is not offered again.
        const QString versao = QStringLiteral("1.0.16.%1").arg(++n);
        servidor->Publica(QStringLiteral("zunfo"), c.pacote);
        Manifesto(versao);
        std::unique_ptr<ArquivosFalhos> falhos;
        // The override refuses any rename onto the program's name, including one meant to bring
        // the old program back, so the engine cannot count on that way of undoing the swap. It is
        // destroyed at the end of the row.
        if (c.renomeFalha) falhos = std::make_unique<ArquivosFalhos>(Raiz() + QStringLiteral("zunfo"));
        EXPECT_FALSE(Motor(versao)->ExecutarAtualizacaoComIni(true));
        ASSERT_EQ(relatorio.size(), 1);
        EXPECT_TRUE(relatorio[0].contains(QString::fromUtf8(c.texto))) << relatorio[0].toStdString();
        EXPECT_EQ(Le(QStringLiteral("zunfo")), antigo);
        EXPECT_FALSE(Existe(QStringLiteral("zunfo_TMP")));
        EXPECT_FALSE(Reiniciou());
        // A failed swap must not leave an installation waiting for confirmation, or later starts
        // would roll back a program that was never replaced.
        EXPECT_FALSE(TSistemaAtualizacao::New(TSistema::tsZUNFO)->VerificaInstalacaoConfirmada());
    }
}

// A release that failed its trial start, or that was put back because it never reached its
// main window, is not downloaded nor installed again until the server offers a newer one;
// the technician's general switch still tries it.
TEST_F(Atualizacao, ARolledBackReleaseIsNotInstalledAgainUntilANewerOne) {
    const QByteArray antigo = Le(QStringLiteral("zunfo"));
    const struct {
        const char* caso;
        bool falhaNoTeste;  // else it passes the trial and is put back after two starts
    } casos[] = {{"trial start fails", true}, {"never confirmed, put back", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Instala(QStringLiteral("zunfo"), antigo);
        QFile::remove(home->File(QStringLiteral("VersaoLocal.ini")));
        servidor->Publica(QStringLiteral("zunfo"), ProgramaFalso(QStringLiteral("1.0.16.1"), c.falhaNoTeste ? 3 : 0));
        Manifesto(QStringLiteral("1.0.16.1"));
        // The two rows expect opposite results: a failed trial start fails the run, while the
        // release that is never confirmed installs well at first.
        EXPECT_EQ(Motor(QStringLiteral("1.0.16.1"))->ExecutarAtualizacaoComIni(true), !c.falhaNoTeste) << Relatorio().toStdString();
        if (!c.falhaNoTeste) {
            auto inicio = TSistemaAtualizacao::New(TSistema::tsZUNFO);
            // Two starts without a confirmation put the old program back, so from here on both
            // rows are in the same state.
            EXPECT_FALSE(inicio->VerificaInstalacaoConfirmada());
            EXPECT_TRUE(inicio->VerificaInstalacaoConfirmada());
        }
        EXPECT_EQ(Le(QStringLiteral("zunfo")), antigo);
        // The first attempt did download the program, so the check below looks for no further
        // request instead of none at all.
        const int pedidos = servidor->Pedidos(QStringLiteral("zunfo"));

        // The same release again: nothing pending, nothing downloaded.
        EXPECT_FALSE(Motor(QStringLiteral("1.0.16.1"))->ExistemAtualizacoesPendentes(true));
        // The result is not checked, because a run with nothing to install counts as a success;
        // what matters is that the program was not requested again.
        Motor(QStringLiteral("1.0.16.1"))->ExecutarAtualizacaoComIni(true);
        EXPECT_EQ(servidor->Pedidos(QStringLiteral("zunfo")), pedidos);
        EXPECT_EQ(Le(QStringLiteral("zunfo")), antigo);
        // Only asked, not run: it is enough that the general switch lifts the block on the refused
        // release.
        auto forcado = Motor(QStringLiteral("1.0.16.1"));
        forcado->SetForcarAtualizacaoGeral(true);
        EXPECT_TRUE(forcado->ExistemAtualizacoesPendentes(true));

        // A newer one is offered and installed.
        const QByteArray novo = ProgramaFalso(QStringLiteral("1.0.16.2"));
        servidor->Publica(QStringLiteral("zunfo"), novo);
        Manifesto(QStringLiteral("1.0.16.2"));
        EXPECT_TRUE(Motor(QStringLiteral("1.0.16.2"))->ExistemAtualizacoesPendentes(true));
        EXPECT_TRUE(Motor(QStringLiteral("1.0.16.2"))->ExecutarAtualizacaoComIni(true)) << Relatorio().toStdString();
        EXPECT_EQ(Le(QStringLiteral("zunfo")), novo);
        relatorio.clear();
    }
}

TEST_F(Atualizacao, MonitorGoesToItsFolderAndIsEnded) {
    // The old monitor sits directly in the program folder while the manifest sends the new one to
    // NFCe, so the update has to move it as well as replace it.
    Instala(QStringLiteral("Sorbit"), ProgramaFalso(QStringLiteral("1.0.0.1")));
    const QByteArray antigo = Le(QStringLiteral("Sorbit"));
    // The process list is the fixture's: process 901 runs from the old monitor's path, and listing
    // it among the living gives the engine something to end.
    processos.lista.append({901, QStringLiteral("Sorbit"), Raiz() + QStringLiteral("Sorbit"), -1});
    processos.vivos.insert(901);
    const QByteArray novo = ProgramaFalso(QStringLiteral("2.0.0.0"));
    Manifesto(QStringLiteral("1.0.15.12"), Pacote(QStringLiteral("MONITOR_NFCE"), QStringLiteral("Sorbit"), QStringLiteral("2.0.0.0"),
                                                  novo, QStringLiteral("NFCe\\")));
    EXPECT_TRUE(Motor()->ExecutarAtualizacaoComIni(true)) << Relatorio().toStdString();
    EXPECT_EQ(Le(QStringLiteral("NFCe/Sorbit")), novo);
    // The old file keeps its place under its backup name and not under its own, so two monitors
    // cannot be started side by side.
    EXPECT_FALSE(Existe(QStringLiteral("Sorbit")));
    EXPECT_EQ(Le(QStringLiteral("Sorbit_BKP")), antigo);
    EXPECT_TRUE(processos.terminados.contains(901));
    EXPECT_TRUE(logs.contains(QStringLiteral("Baixando Monitor de NFC-e ... 1.0.0.1")));
}

TEST_F(Atualizacao, LibrariesArriveAtTheNextStart) {
    const QByteArray dlls = CriaZip({{QStringLiteral("libfiscal.so.1"), "ELF nova"}, {QStringLiteral("libsat.so"), "ELF sat"}}, home->Path());
    home->Write(QStringLiteral("lib/libfiscal.so.1"), "ELF velha");
    Manifesto(QStringLiteral("1.0.15.12"), Pacote(QStringLiteral("DLL"), QStringLiteral("DLLs_temp.zip"), QStringLiteral("1.1.0.0"), dlls));
    // First phase: the libraries are only unpacked into a staging folder, and the ones in use
    // under lib stay as they are.
    auto m = Motor();
    EXPECT_TRUE(m->ExecutarAtualizacaoComIni(true)) << Relatorio().toStdString();
    EXPECT_EQ(Le(QStringLiteral("DLLs_temp/libfiscal.so.1")), QByteArray("ELF nova"));
    EXPECT_EQ(Le(QStringLiteral("lib/libfiscal.so.1")), QByteArray("ELF velha"));
    // The version is written when the libraries reach lib, not when they are unpacked, so an
    // update interrupted between the two phases is still seen as unfinished.
    EXPECT_EQ(m->LeStringIniLocal(QStringLiteral("DLL"), QStringLiteral("VERSAO"), QStringLiteral("-")), QStringLiteral("-"));
    // Until the next start the libraries still count as pending.
    EXPECT_TRUE(Motor()->ExisteAtualizacaoDLLs());

    // Second phase, done by a new engine as the next start would, so all it needs must be on disk.
    TSistemaAtualizacao::New(TSistema::tsZUNFO)->CopiarDLLsParaDestino();
    EXPECT_EQ(Le(QStringLiteral("lib/libfiscal.so.1")), QByteArray("ELF nova"));
    EXPECT_EQ(Le(QStringLiteral("lib/libsat.so")), QByteArray("ELF sat"));
    EXPECT_FALSE(Existe(QStringLiteral("DLLs_temp")));
    // This is the engine from the first phase reading what the other one recorded, so the value
    // has to come from the file.
    EXPECT_EQ(m->LeStringIniLocal(QStringLiteral("DLL"), QStringLiteral("VERSAO"), {}), QStringLiteral("1.1.0.0"));

    // An empty staging folder stays and records nothing.
    QDir().mkpath(home->File(QStringLiteral("DLLs_temp")));
    // A known value is put in place first, so a version wrongly recorded for the empty folder
    // would show as a change.
    TIniFile(home->File(QStringLiteral("VersaoLocal.ini"))).WriteString(QStringLiteral("DLL"), QStringLiteral("VERSAO"), QStringLiteral("1.0"));
    TSistemaAtualizacao::New(TSistema::tsZUNFO)->CopiarDLLsParaDestino();
    EXPECT_TRUE(QFileInfo(home->File(QStringLiteral("DLLs_temp"))).isDir());
    EXPECT_EQ(m->LeStringIniLocal(QStringLiteral("DLL"), QStringLiteral("VERSAO"), {}), QStringLiteral("1.0"));
}

TEST_F(Atualizacao, RunWithNothingPendingStillRestarts) {
    Manifesto(QStringLiteral("1.0.15.12"));
    EXPECT_TRUE(Motor()->ExecutarAtualizacaoComIni(true)) << Relatorio().toStdString();
    EXPECT_TRUE(Reiniciou());
    // Exactly one pause, unlike the swap test, which only looks for it among the others.
    EXPECT_EQ(relogio.Sleeps(), QList<int>{2000});
    EXPECT_TRUE(relatorio.isEmpty());
    // The whole log in order: with the versions equal, no download line may stand between the
    // manifest's and the final one.
    EXPECT_EQ(logs, (QStringList{QStringLiteral("Verificando Internet ..."), QStringLiteral("Baixando INI do Servidor ..."),
                                 QStringLiteral("Atualização finalizada, sistema será reiniciado !")}));
}

TEST_F(Atualizacao, ScriptWithoutARunnerStopsBeforeTheProgram) {
    // The script is pending and sound, so the only thing lacking is something to run it.
    servidor->Publica(QStringLiteral("ScriptAtualizacaoVersoes.sql"), "-- versão 1.0.16.1\nCREATE TABLE y (a int);\n");
    servidor->Publica(QStringLiteral("zunfo"), ProgramaFalso(QStringLiteral("1.0.16.1")));
    Manifesto(QStringLiteral("1.0.16.1"));
    // Built directly and not through the Motor helper, so that only the report event is set and no
    // handler for the database update exists.
    auto m = TSistemaAtualizacao::New(TSistema::tsZUNFO);
    m->SetEventoReport([this](const QString& v) { relatorio.append(v); });
    EXPECT_FALSE(m->ExecutarAtualizacaoComIni(true));
    // The script comes before the program, and its failure ends the run. Going on would put a new
    // program on a database still without the table y.
    EXPECT_EQ(servidor->Pedidos(QStringLiteral("zunfo")), 0);
    // The fake program is rebuilt for comparison, which works because the same version gives the
    // same bytes as the installed one.
    EXPECT_EQ(Le(QStringLiteral("zunfo")), ProgramaFalso(QStringLiteral("1.0.15.12")));
    EXPECT_FALSE(Reiniciou());
}

// An older program the maker signed long ago, offered under a newer manifest (served in place
// of the new one, or even named by it), is refused, and so is an older manifest: nothing in the
// program folder changes, forced or not.
TEST_F(Atualizacao, AnOlderSignedProgramUnderANewerManifestIsRefusedAndNothingChanges) {
    const QByteArray instalado = Le(QStringLiteral("zunfo"));
    const QByteArray novo = ProgramaFalso(QStringLiteral("1.0.16.1"));
    const QByteArray velho = ProgramaFalso(QStringLiteral("1.0.14.0"));
    // The old program is published for a moment so that the server works out its hash, then
    // replaced by the new one. Both hashes are needed before the table can be filled.
    servidor->Publica(QStringLiteral("zunfo"), velho);
    const QString resumoVelho = servidor->Resumo(QStringLiteral("zunfo"));
    servidor->Publica(QStringLiteral("zunfo"), novo);
    const QString resumoNovo = servidor->Resumo(QStringLiteral("zunfo"));
    struct Caso {
        const char* nome;
        const char* versao;     // the manifest's
        QString resumo;         // the program's SHA-256 the manifest names
        bool forcar;
        // Also says whether anything is pending at all, so it drives the checks in the loop.
        const char* texto;      // the refusal; nullptr: nothing is even pending
    } casos[] = {
        {"the old one served in place of the new", "1.0.16.1", resumoNovo, false, "resumo SHA-256 diferente"},
        {"the manifest names the old one", "1.0.16.1", resumoVelho, false,
         "[AtualizarExecutavel] O programa baixado é a versão 1.0.14.0, não a 1.0.16.1 que o manifesto assinado oferece"},
        {"an older manifest", "1.0.14.0", resumoVelho, false, nullptr},
        {"an older manifest, forced", "1.0.14.0", resumoVelho, true, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        relatorio.clear();
        Manifesto(QString::fromUtf8(c.versao), QString(), A::Valida, c.resumo);
        servidor->Publica(QStringLiteral("zunfo"), velho);  // what the server hands out, signed by the maker
        auto pendente = Motor(QString::fromUtf8(c.versao));
        pendente->SetForcarAtualizacaoGeral(c.forcar);
        EXPECT_EQ(pendente->ExistemAtualizacoesPendentes(true), c.texto != nullptr);
        // Taken after the pending check, so the manifest that check downloaded is in both
        // snapshots and need not be left out.
        QMap<QString, QByteArray> antes = Conteudo(home->Path());

        auto m = Motor(QString::fromUtf8(c.versao));
        m->SetForcarAtualizacaoGeral(c.forcar);
        const bool reiniciou = m->ExecutarAtualizacaoComIni(false);
        if (c.texto) {
            EXPECT_FALSE(reiniciou);
            ASSERT_EQ(relatorio.size(), 1);
            EXPECT_TRUE(relatorio[0].contains(QString::fromUtf8(c.texto))) << relatorio[0].toStdString();
        }
        QMap<QString, QByteArray> depois = Conteudo(home->Path());
        if (!c.texto) {
            // A run with nothing to install only records that it ended normally.
            antes.remove(QStringLiteral("Config.ini"));
            depois.remove(QStringLiteral("Config.ini"));
        }
        EXPECT_EQ(depois, antes);
        EXPECT_EQ(Le(QStringLiteral("zunfo")), instalado);
        EXPECT_FALSE(Existe(QStringLiteral("zunfo_TMP")));
        EXPECT_FALSE(Existe(QStringLiteral("zunfo_BKP")));
        // The rows share one fixture, and a row with nothing pending ends its run normally, so its
        // trace must not carry over into the next.
        encerrado = 0;
    }
}

// Packages come only over HTTPS and only with the SHA-256 the signed manifest gives them.
TEST_F(Atualizacao, APackageWithoutItsHashOrOverPlainHttpIsNeverFetched) {
    home->Write(QStringLiteral("Schemas/nfe.xsd"), "<antigo/>");
    const QByteArray zip = CriaZip({{QStringLiteral("nfe.xsd"), "<novo/>"}}, home->Path());
    // A correct section, from which each row spoils one thing. The rows work on copies because
    // replace and remove change the string in place.
    const QString secao = Pacote(QStringLiteral("SCHEMAS"), QStringLiteral("Schemas.zip"), QStringLiteral("2.0.0.0"), zip);
    struct Caso {
        const char* nome;
        QString secao;
        const char* texto;
    } casos[] = {
        {"plain http", QString(secao).replace(QStringLiteral("https://"), QStringLiteral("http://")),
         "os arquivos de atualização só vêm por HTTPS"},
        {"no hash", QString(secao).remove(QRegularExpression(QStringLiteral("SHA256=[0-9a-f]+\r\n"))),
         "O manifesto assinado não traz o resumo SHA-256 de [SCHEMAS]; nada dele é instalado."},
        {"a hash that is not one", QString(secao).replace(QRegularExpression(QStringLiteral("SHA256=[0-9a-f]+")),
                                                           QStringLiteral("SHA256=abc")),
         "não traz o resumo SHA-256 de [SCHEMAS]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        relatorio.clear();
        // The count runs on through the rows, so the check below compares with this value: the
        // refusal has to come before any request for the package is sent.
        const int pedidos = servidor->Pedidos(QStringLiteral("Schemas.zip"));
        Manifesto(QStringLiteral("1.0.15.12"), c.secao);
        EXPECT_FALSE(Motor()->ExecutarAtualizacaoComIni(true));
        ASSERT_EQ(relatorio.size(), 1);
        EXPECT_TRUE(relatorio[0].contains(QString::fromUtf8(c.texto))) << relatorio[0].toStdString();
        EXPECT_EQ(servidor->Pedidos(QStringLiteral("Schemas.zip")), pedidos);
        EXPECT_EQ(Le(QStringLiteral("Schemas/nfe.xsd")), QByteArray("<antigo/>"));
        EXPECT_FALSE(Existe(QStringLiteral("Schemas.zip")));
        EXPECT_FALSE(Reiniciou());
    }
}
