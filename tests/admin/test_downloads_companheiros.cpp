// The companion tools of the settings screen against the download server stand-in: each of the
// six programs downloaded, verified, put in place and started (stand-in programs that record
// their start), unsigned and altered files deleted with the old program untouched and still
// running, a rename that fails putting the old program back, the size checks, the packages
// (DLLs, sounds, schemas, web applications) extracted only when every entry stays inside, the
// kept connection file, the installers, the roll-back and the headless "Atualizar" entries.
#include "ConfiguracaoBanco.h"

#include "admin/forms/uConfiguracao.h"
#include "admin/forms/uFerramentasCompanheiros.h"
#include "admin/forms/uPaginasIntegracao.h"
#include "admin/uDownloadsCompanheiros.h"
#include "core/uTrocaPrograma.h"
#include "platform/report/uRelatorio.h"
#include "support/AssinadorTeste.h"
#include "support/FakePlatform.h"
#include "support/SimuladorWeb.h"
#include "support/TestPKI.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include <zip.h>

using namespace zunfo;
using namespace zunfo::admin;
using namespace zunfo::test;

namespace {

using Kind = DialogRequest::Kind;

// A stand-in companion: a shell script that writes its name and version to "iniciados.txt".
QByteArray programa(const QString& nome, const QString& versao) {
    return QStringLiteral("#!/bin/sh\necho \"%1 %2\" >> \"$(dirname \"$0\")/iniciados.txt\"\n").arg(nome, versao).toUtf8();
}

// A ZIP with the entries as given (name -> bytes).
QByteArray zipCom(const QList<QPair<QByteArray, QByteArray>>& entradas) {
    QTemporaryDir d;
    const QByteArray caminho = QFile::encodeName(d.path() + QStringLiteral("/p.zip"));
    int erro = 0;
    zip_t* z = zip_open(caminho.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    for (const auto& [nome, bytes] : entradas) {
        zip_source_t* s = zip_source_buffer(z, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    }
    zip_close(z);
    QFile f(QString::fromLocal8Bit(caminho));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class Companheiros : public ConfiguracaoBanco {
protected:
    void SetUp() override {
        ConfiguracaoBanco::SetUp();
        assinador = std::make_unique<AssinadorTeste>();
        // the station's Config.ini is this test's: the stand-in server's address and its CA
        TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("URL_BASE"), web.UrlDownload(QString()));
        TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("ARQUIVO_CA_WEB"), TestPKI::Instance().Path(QStringLiteral("ca.crt")));
        TConfigIni::GravaString(QStringLiteral("GERAL"), QStringLiteral("RAIZ_WEB_XAMPP"), home->File(QStringLiteral("xampp/htdocs")));
        processos.lista.clear();
    }
    void TearDown() override {
        TTrocaPrograma::SetRenomeia({});
        TDownloadsCompanheiros::Servicos() = {};
        TfrmConfiguracao::LimpaRegistros();
        TFerramentasCompanheiros::AbreAtualizacao = {};
        assinador.reset();
        ConfiguracaoBanco::TearDown();
    }
    // Publishes a file and, unless told otherwise, its signature.
    enum class TAssinatura { Valida, Ausente, Alterada };
    void publica(const QString& nome, const QByteArray& bytes, TAssinatura a = TAssinatura::Valida) {
        web.Publica(nome, Reply::With(200, bytes, {{"Content-Type", "application/octet-stream"}}));
        if (a == TAssinatura::Valida) web.Publica(nome + QStringLiteral(".sig"), Reply::With(200, assinador->Assinatura(bytes)));
        if (a == TAssinatura::Alterada)
            web.Publica(nome + QStringLiteral(".sig"), Reply::With(200, assinador->Assinatura(bytes + "\n# outro")));
    }
    void instala(const QString& nome, const QByteArray& bytes) {
        home->Write(nome, bytes);
        QFile::setPermissions(home->File(nome), QFile::permissions(home->File(nome)) | QFileDevice::ExeOwner);
    }
    QByteArray le(const QString& nome) const { return home->Read(nome); }
    bool existe(const QString& nome) const { return QFileInfo::exists(home->File(nome)); }
    // The starts the stand-ins recorded, waiting a little for the detached ones.
    QStringList iniciados(int esperados) const {
        QElapsedTimer t;
        t.start();
        QStringList l;
        do {
            l = QString::fromUtf8(le(QStringLiteral("iniciados.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (l.size() >= esperados) break;
            QThread::msleep(20);
        } while (t.elapsed() < 10000);
        return l;
    }
    QString ultimoTexto() const { return responder.LastText(); }
    void processo(const QString& exe, qint64 pid) {
        processos.lista.append({pid, exe, home->File(exe), processos.UsuarioAtual()});
        processos.vivos.insert(pid);
    }

    SimuladorWeb web;
    FakeProcessos processos;
    std::unique_ptr<AssinadorTeste> assinador;
};

struct TCaso {
    TCompanheiro c;
    const char* nome;
    std::function<void()> baixa;
    std::function<void()> inicia;  // nullptr: the download starts it
    bool tamanho;                  // the download refuses an incomplete file by its own text
    const char* iniciado;
};

const QList<TCaso>& casos() {
    static const QList<TCaso> c = {
        {TCompanheiro::Sorbit, "Sorbit", [] { TDownloadsCompanheiros::BaixaMonitor(TCompanheiro::Sorbit); },
         [] { TDownloadsCompanheiros::IniciaMonitor(TCompanheiro::Sorbit); }, false, "O Monitor de NFC-e foi iniciado !"},
        {TCompanheiro::Pontrel, "Pontrel", [] { TDownloadsCompanheiros::BaixaMonitor(TCompanheiro::Pontrel); },
         [] { TDownloadsCompanheiros::IniciaMonitor(TCompanheiro::Pontrel); }, false, "O Monitor Online foi iniciado !"},
        {TCompanheiro::Tuglan, "Tuglan", [] { TDownloadsCompanheiros::BaixaMonitor(TCompanheiro::Tuglan); },
         [] { TDownloadsCompanheiros::IniciaMonitor(TCompanheiro::Tuglan); }, false, "O Monitor foi iniciado !"},
        {TCompanheiro::Torvask, "Torvask", [] { TDownloadsCompanheiros::BaixaMonitor(TCompanheiro::Torvask); },
         [] { TDownloadsCompanheiros::IniciaMonitor(TCompanheiro::Torvask); }, true, "O Monitor de Catraca foi iniciado !"},
        {TCompanheiro::Varnek, "Varnek", [] { TDownloadsCompanheiros::BaixaMonitorDelivery(); }, nullptr, true, "O Varnek foi iniciado !"},
        {TCompanheiro::Kelpra, "Kelpra", [] { TDownloadsCompanheiros::BaixaMonitorAndroid(); }, nullptr, false,
         "O Monitor Android foi iniciado !"},
    };
    return c;
}

// Each program: the old one installed and running, the new one downloaded, verified, put in
// place (the old one kept as "_bkp") and started; the running copy ended first.
TEST_F(Companheiros, EachProgramIsDownloadedVerifiedPutInPlaceAndStarted) {
    publica(QStringLiteral("DLLs.zip"), zipCom({{"libmonitor.so", "ELF"}}));
    publica(QStringLiteral("toque.zip"), zipCom({{"Toque1.wav", "RIFF1"}}));
    qint64 pid = 100;
    for (const TCaso& c : casos()) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromLatin1(c.nome);
        QFile::remove(home->File(QStringLiteral("iniciados.txt")));
        instala(nome, programa(nome, QStringLiteral("v1")));
        processo(nome, ++pid);
        publica(nome, programa(nome, QStringLiteral("v2")));
        responder.Clear();
        responder.Answer(6);
        c.baixa();
        if (c.inicia) {
            EXPECT_EQ(le(nome), programa(nome, QStringLiteral("v1"))) << "the download alone puts nothing in place";
            EXPECT_TRUE(existe(nome + QStringLiteral("_temp")));
            EXPECT_FALSE(processos.terminados.contains(pid));
            c.inicia();
        }
        EXPECT_EQ(le(nome), programa(nome, QStringLiteral("v2")));
        EXPECT_EQ(le(nome + QStringLiteral("_bkp")), programa(nome, QStringLiteral("v1")));
        EXPECT_FALSE(existe(nome + QStringLiteral("_temp")));
        EXPECT_TRUE(processos.terminados.contains(pid)) << "the old copy was ended";
        EXPECT_EQ(iniciados(1), QStringList{nome + QStringLiteral(" v2")});
        EXPECT_EQ(ultimoTexto(), QString::fromUtf8(c.iniciado));
        const DialogRequest pergunta = responder.Modal().first();
        EXPECT_EQ(pergunta.title, QStringLiteral("CONFIRMAÇÃO"));
    }
    // the packages went to their folders: the libraries into lib/, the sounds into toque/
    EXPECT_EQ(le(QStringLiteral("lib/libmonitor.so")), "ELF");
    EXPECT_EQ(le(QStringLiteral("toque/Toque1.wav")), "RIFF1");
}

// An unsigned or altered program is deleted with "ERRO"; the old program is untouched, its
// process not ended, nothing started. A rename that fails puts the old program back.
TEST_F(Companheiros, RefusedCopiesAndAFailedRenameLeaveTheOldProgramRunning) {
    publica(QStringLiteral("DLLs.zip"), zipCom({{"libmonitor.so", "ELF"}}));
    publica(QStringLiteral("toque.zip"), zipCom({{"Toque1.wav", "RIFF1"}}));
    qint64 pid = 200;
    for (const TCaso& c : casos()) {
        for (const TAssinatura a : {TAssinatura::Ausente, TAssinatura::Alterada}) {
            SCOPED_TRACE(std::string(c.nome) + (a == TAssinatura::Ausente ? " unsigned" : " altered"));
            const QString nome = QString::fromLatin1(c.nome);
            QFile::remove(home->File(QStringLiteral("iniciados.txt")));
            instala(nome, programa(nome, QStringLiteral("v1")));
            processo(nome, ++pid);
            publica(nome, programa(nome, QStringLiteral("v2")), a);
            web.Publica(nome + QStringLiteral(".sig"), a == TAssinatura::Ausente ? Reply::With(404) : Reply::With(200, assinador->Assinatura("x")));
            responder.Clear();
            responder.Answer(6);
            c.baixa();
            EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
            EXPECT_TRUE(ultimoTexto().contains(QStringLiteral("assinatura do fabricante"))) << ultimoTexto().toStdString();
            EXPECT_FALSE(existe(nome + QStringLiteral("_temp")));
            EXPECT_FALSE(existe(nome + QStringLiteral("_temp.sig")));
            EXPECT_EQ(le(nome), programa(nome, QStringLiteral("v1")));
            EXPECT_FALSE(processos.terminados.contains(pid));
            EXPECT_FALSE(existe(QStringLiteral("iniciados.txt")));
        }
    }
    // the second rename fails: the old program is back under its name, the failure reported
    for (const TCaso& c : casos()) {
        SCOPED_TRACE(std::string(c.nome) + " rename");
        const QString nome = QString::fromLatin1(c.nome);
        instala(nome, programa(nome, QStringLiteral("v1")));
        publica(nome, programa(nome, QStringLiteral("v2")));
        TTrocaPrograma::SetRenomeia([&](const QString& de, const QString& para) {
            return de.endsWith(QLatin1String("_temp")) ? false : QFile::rename(de, para);
        });
        responder.Clear();
        responder.Answer(6);
        c.baixa();
        if (c.inicia) c.inicia();
        TTrocaPrograma::SetRenomeia({});
        EXPECT_EQ(le(nome), programa(nome, QStringLiteral("v1")));
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
        EXPECT_TRUE(ultimoTexto().contains(QStringLiteral("O programa anterior foi mantido"))) << ultimoTexto().toStdString();
    }
}

// The turnstile and delivery downloads refuse a missing or incomplete file with their own text;
// the others end in the signature check. "DLLs.zip" comes only with the first delivery install.
TEST_F(Companheiros, SizeChecksAndTheLibrariesOfTheFirstDeliveryInstall) {
    for (const TCaso& c : casos()) {
        SCOPED_TRACE(c.nome);
        responder.Clear();
        responder.Answer(6);
        c.baixa();  // nothing published: 404
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
        if (c.tamanho)
            EXPECT_TRUE(ultimoTexto().startsWith(QStringLiteral("Houve um erro ao baixar o Monitor de "))) << ultimoTexto().toStdString();
        else
            EXPECT_TRUE(ultimoTexto().contains(QStringLiteral("assinatura do fabricante"))) << ultimoTexto().toStdString();
    }
    publica(QStringLiteral("Varnek"), programa(QStringLiteral("Varnek"), QStringLiteral("v1")));
    publica(QStringLiteral("toque.zip"), zipCom({{"Toque2.wav", "RIFF2"}}));
    publica(QStringLiteral("DLLs.zip"), zipCom({{"libvarnek.so", "ELF"}}));
    responder.Answer(6);
    TDownloadsCompanheiros::BaixaMonitorDelivery();  // first install: the libraries too
    EXPECT_EQ(le(QStringLiteral("lib/libvarnek.so")), "ELF");
    const auto pedidos = [&](const QByteArray& nome) {
        int n = 0;
        for (const RecordedRequest& r : web.Servidor().Requests()) n += r.Path() == "/download/" + nome;
        return n;
    };
    EXPECT_EQ(pedidos("DLLs.zip"), 1);
    responder.Answer(6);
    TDownloadsCompanheiros::BaixaMonitorDelivery();  // installed: sounds only
    EXPECT_EQ(pedidos("DLLs.zip"), 1);
    EXPECT_EQ(pedidos("toque.zip"), 2);
}

// Pausing and resuming the delivery monitor both restart it and say so; STATUS_MONITOR and the
// button follow. Opening restarts it; closing asks first.
TEST_F(Companheiros, TheDeliveryMonitorSwitches) {
    instala(QStringLiteral("Varnek"), programa(QStringLiteral("Varnek"), QStringLiteral("v1")));
    TPaginasIntegracao::Registra();
    TFerramentasCompanheiros::Registra();
    TfrmConfiguracao f(nullptr, tsIntegracaoDelivery);
    TPaginasIntegracao& p = TPaginasIntegracao::De(f);
    p.MostraMonitor(true);
    f.Aciona(QStringLiteral("btnControlaMonitor"));
    EXPECT_EQ(p.btnControlaMonitor->text(), QStringLiteral("ATIVAR MONITOR"));
    EXPECT_FALSE(TConfigIni::LeBoolean(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("STATUS_MONITOR"), true));
    EXPECT_EQ(ultimoTexto(), QStringLiteral("O Varnek foi iniciado !"));
    f.Aciona(QStringLiteral("btnControlaMonitor"));
    EXPECT_EQ(p.btnControlaMonitor->text(), QStringLiteral("PAUSAR MONITOR"));
    EXPECT_TRUE(TConfigIni::LeBoolean(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("STATUS_MONITOR"), false));
    EXPECT_EQ(iniciados(2).size(), 2);
    f.Aciona(QStringLiteral("AdvGlowButton22"));
    EXPECT_EQ(ultimoTexto(), QStringLiteral("O Varnek foi iniciado  !"));
    processo(QStringLiteral("Varnek"), 301);
    responder.Answer(2);
    f.Aciona(QStringLiteral("AdvGlowButton21"));
    EXPECT_FALSE(processos.terminados.contains(301));
    responder.Answer(6);
    f.Aciona(QStringLiteral("AdvGlowButton21"));
    EXPECT_TRUE(processos.terminados.contains(301));
    // "INICIAR MONITOR" with neither a copy nor a program: nothing at all
    responder.Clear();
    TDownloadsCompanheiros::IniciaMonitor(TCompanheiro::Sorbit);
    EXPECT_TRUE(responder.Requests().isEmpty());
}

// The web applications: both roots present -> the program folder's; the kept connection file
// keeps its bytes; the digital menu needs the waiter app's folder; without a web server the
// installer is downloaded and run elevated after the question; a package with an entry that
// leaves its folder is refused and writes nothing.
TEST_F(Companheiros, WebApplications) {
    FakeExecutaPrograma executor;
    const QString xampp = QStringLiteral("xampp/htdocs"), mobile = QStringLiteral("Mobile/apache/htdocs");
    home->Write(xampp + QStringLiteral("/index.html"), "x");
    home->Write(mobile + QStringLiteral("/comanda/conexao.php"), "<?php $senha = 'do-local'; ?>\r\n");
    publica(QStringLiteral("comanda.zip"),
            zipCom({{"comanda/index.php", "novo"}, {"comanda/conexao.php", "<?php $senha = ''; ?>"}, {"comanda/js/app.js", "js"}}));
    responder.Answer(6);
    TDownloadsCompanheiros::BaixaAplicativoWeb(TAplicativoWeb::Comanda);
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Comanda atualizada com sucesso !"));
    EXPECT_EQ(le(mobile + QStringLiteral("/comanda/index.php")), "novo");
    EXPECT_EQ(le(mobile + QStringLiteral("/comanda/js/app.js")), "js");
    EXPECT_EQ(le(mobile + QStringLiteral("/comanda/conexao.php")), "<?php $senha = 'do-local'; ?>\r\n");
    EXPECT_FALSE(existe(xampp + QStringLiteral("/comanda")));
    bool viuEspera = false;
    for (const DialogRequest& r : responder.Requests())
        viuEspera |= r.kind == Kind::WaitShow && r.text == QStringLiteral("Atualizando Comanda em ") + home->File(mobile) + QStringLiteral(" ...");
    EXPECT_TRUE(viuEspera);

    // the digital menu: the web server counts only with the waiter app's folder; a new
    // installation keeps the package's connection file
    publica(QStringLiteral("cardapio.zip"), zipCom({{"cardapio/conexao.php", "pacote"}}));
    responder.Answer(6);
    TDownloadsCompanheiros::BaixaAplicativoWeb(TAplicativoWeb::Cardapio);
    EXPECT_EQ(le(mobile + QStringLiteral("/cardapio/conexao.php")), "pacote");

    // a zip-slip package: refused, nothing written, the old file intact
    publica(QStringLiteral("fenwor.zip"), zipCom({{"fenwor/index.php", "novo"}, {"../../fora.txt", "fora"}}));
    responder.Answer(6);
    TDownloadsCompanheiros::BaixaAplicativoWeb(TAplicativoWeb::MonitorPreparo);
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_TRUE(ultimoTexto().startsWith(QStringLiteral("Erro: \r\n"))) << ultimoTexto().toStdString();
    EXPECT_FALSE(existe(mobile + QStringLiteral("/fenwor/index.php")));
    EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(home->File(mobile) + QStringLiteral("/../../fora.txt"))));

    // no web server at all: the installer, the question, the elevated start
    QDir(home->File(QStringLiteral("xampp"))).removeRecursively();
    QDir(home->File(QStringLiteral("Mobile"))).removeRecursively();
    publica(QStringLiteral("Fenwor"), programa(QStringLiteral("Fenwor"), QStringLiteral("instalador")));
    responder.Answer(6).Answer(6).Answer(6);  // the download, its success, the installer
    TDownloadsCompanheiros::BaixaAplicativoWeb(TAplicativoWeb::MonitorPreparo);

    EXPECT_EQ(ultimoTexto(), QStringLiteral("Deseja executar o instalador do Monitor de Preparo ?"));
    EXPECT_EQ(executor.elevados, QStringList{home->File(QStringLiteral("Fenwor")) + QLatin1Char('|') + home->Path()});
    // an unsigned installer is never run
    web.Publica(QStringLiteral("Mevrin"), Reply::With(200, "sem assinatura"));
    responder.Answer(6);
    TDownloadsCompanheiros::BaixaAplicativoWeb(TAplicativoWeb::Cardapio);
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ERRO"));
    EXPECT_FALSE(existe(QStringLiteral("Mevrin")));
    EXPECT_EQ(executor.elevados.size(), 1);
}

// The schemas go to "Schemas/NFe"; no internet says so and downloads nothing.
TEST_F(Companheiros, SchemasAndNoInternet) {
    publica(QStringLiteral("Schemas.zip"), zipCom({{"nfe_v4.00.xsd", "<xs:schema/>"}}));
    responder.Answer(6);
    TDownloadsCompanheiros::BaixaSchemas();
    EXPECT_EQ(le(QStringLiteral("Schemas/NFe/nfe_v4.00.xsd")), "<xs:schema/>");
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Download finalizado com sucesso !"));
    web.SetInternet(false);
    const int antes = web.Servidor().Requests().size();
    TDownloadsCompanheiros::BaixaSchemas();
    EXPECT_TRUE(ultimoTexto().startsWith(QStringLiteral("Erro na conexão com o Servidor, possíveis motivos:")));
    TDownloadsCompanheiros::BaixaMonitor(TCompanheiro::Sorbit);
    EXPECT_EQ(ultimoTexto(), TDownloadsCompanheiros::TextoSemInternet());
    EXPECT_EQ(web.Servidor().Requests().size(), antes);
}

// The roll-back: without a backup only the "ALERTA"; with one the previous program is back under
// the program's name, the current one kept as "_Bug", a normal shutdown recorded, the restart asked.
TEST_F(Companheiros, RollBack) {
    int reinicios = 0;
    TDownloadsCompanheiros::Servicos().Executavel = [&] { return home->File(QStringLiteral("zunfo")); };
    TDownloadsCompanheiros::Servicos().Reinicia = [&] { ++reinicios; };
    instala(QStringLiteral("zunfo"), "versao nova");
    EXPECT_FALSE(TDownloadsCompanheiros::VoltaVersaoAnterior());
    ASSERT_EQ(responder.Modal().size(), 1);
    EXPECT_EQ(responder.LastTitle(), QStringLiteral("ALERTA"));
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Executável de BKP não encontrado, não será possível executar essa operação."));
    instala(QStringLiteral("ZUNFO_BKP"), "versao anterior");  // letter case does not matter
    responder.Answer(6);
    EXPECT_TRUE(TDownloadsCompanheiros::VoltaVersaoAnterior());
    EXPECT_EQ(le(QStringLiteral("zunfo")), "versao anterior");
    EXPECT_EQ(le(QStringLiteral("zunfo_Bug")), "versao nova");
    EXPECT_TRUE(TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("DESLIGOU_NORMAL"), false));
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Será necessário Fechar e Abrir novamente o Sistema."));
    EXPECT_EQ(reinicios, 1);
}

// The main window's "Atualizar" entries: a screen created with -1, never shown, presses the
// download button; "Procurar Atualizações" opens the update dialog.
TEST_F(Companheiros, HeadlessEntriesPressTheirButtons) {
    TPaginasIntegracao::Registra();
    TFerramentasCompanheiros::Registra();
    publica(QStringLiteral("Sorbit"), programa(QStringLiteral("Sorbit"), QStringLiteral("v3")));
    for (const char* botao : {"btnBaixarSorbit", "btnBaixarMonitorCloud", "btnBaixaMicroTerminal", "btnBaixarMonitor", "btnBaixarMonitorAndroid"}) {
        TfrmConfiguracao f(nullptr, -1);
        responder.Clear();
        responder.Answer(2);  // the question is asked; "no" ends it
        EXPECT_TRUE(f.Aciona(QString::fromLatin1(botao))) << botao;
        EXPECT_EQ(responder.LastTitle(), QStringLiteral("CONFIRMAÇÃO")) << botao;
    }
    TfrmConfiguracao f(nullptr, -1);
    responder.Answer(6);
    f.Aciona(QStringLiteral("btnBaixarSorbit"));
    EXPECT_EQ(le(QStringLiteral("Sorbit_temp")), programa(QStringLiteral("Sorbit"), QStringLiteral("v3")));
    int abertos = 0;
    TFerramentasCompanheiros::AbreAtualizacao = [&](QWidget*) { ++abertos; };
    f.Aciona(QStringLiteral("btnProcurarAtualizacoes"));
    EXPECT_EQ(abertos, 1);
    // the buttons sit on their pages
    for (const auto& [pagina, botao] : {std::pair{tsNFCe, "AdvGlowButton14"}, std::pair{tsCatraca, "AdvGlowButton24"},
                                        std::pair{tsMobile, "AdvGlowButton15"}, std::pair{pgGeral, "AdvGlowButton27"}}) {
        auto* b = f.findChild<QPushButton*>(QString::fromLatin1(botao));
        ASSERT_NE(b, nullptr) << botao;
        EXPECT_TRUE(f.Pagina(pagina)->isAncestorOf(b)) << botao;
    }
}

// The QR print: an 80 x 279 mm page whose code decodes (zbar) to the address on the screen.
TEST_F(Companheiros, TheQrPrintDecodesToTheAddress) {
    const QString dir = QStringLiteral(ZUNFO_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    const QString pdf = dir + QStringLiteral("/qrcode_comanda.pdf");
    QFile::remove(pdf);
    TPaginasIntegracao::Registra();
    TfrmConfiguracao f(nullptr, tsMobile);
    qobject_cast<QLineEdit*>(f.Controle(QStringLiteral("edtIPComanda")))->setText(QStringLiteral("192.168.0.10:8888/comanda/"));
    QString titulo;
    TFerramentasCompanheiros::Visualiza = [&](Relatorio::TRelatorio& r, QWidget*) {
        titulo = QStringLiteral("visto");
        r.ExportarPdf(pdf);
    };
    f.Aciona(QStringLiteral("AdvGlowButton25"));
    ASSERT_EQ(titulo, QStringLiteral("visto"));
    const auto roda = [](const QString& programa, const QStringList& args) {
        QProcess p;
        p.start(programa, args);
        EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    EXPECT_TRUE(roda(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("227 x 791 pts"))) << "80 x 279 mm";
    roda(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                      dir + QStringLiteral("/qrcode_comanda")});
    EXPECT_EQ(roda(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), dir + QStringLiteral("/qrcode_comanda.png")}).trimmed(),
              QStringLiteral("http://192.168.0.10:8888/comanda/"));
}

// The address labels: a click on "http://" or a double-click on the address opens the waiter
// app's address; a click on the preparation monitor's address opens it.
TEST_F(Companheiros, TheLinksOpenTheAddressesInTheBrowser) {
    TPaginasIntegracao::Registra();
    QStringList abertos;
    TPaginasIntegracao::AbreEndereco = [&](const QString& u) { abertos << u; };
    TfrmConfiguracao f(nullptr, -1);
    qobject_cast<QLineEdit*>(f.Controle(QStringLiteral("edtIPComanda")))->setText(QStringLiteral("10.0.0.5:8888/comanda/"));
    f.edtURLMonitorPreparo->setText(QStringLiteral("http://10.0.0.5:8888/fenwor/"));
    const auto evento = [](QObject* alvo, QEvent::Type tipo) {
        QMouseEvent e(tipo, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &e);
    };
    evento(f.findChild<QWidget*>(QStringLiteral("edtURLMobile")), QEvent::MouseButtonRelease);
    evento(f.Controle(QStringLiteral("edtIPComanda")), QEvent::MouseButtonDblClick);
    evento(f.edtURLMonitorPreparo, QEvent::MouseButtonRelease);
    EXPECT_EQ(abertos, (QStringList{"http://10.0.0.5:8888/comanda/", "http://10.0.0.5:8888/comanda/", "http://10.0.0.5:8888/fenwor/"}));
    TPaginasIntegracao::AbreEndereco = {};
}

}  // namespace
