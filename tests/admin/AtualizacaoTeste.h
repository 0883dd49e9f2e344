#pragma once
// The self-updater's tests: a program folder of their own with an installed "zunfo" (a shell
// program that answers --version and --verificar-instalacao), the update server stand-in with
// keys made by openssl, and stand-ins for starting programs, ending processes and the clock.
#include "admin/uSistemaAtualizacao.h"
#include "core/uProgramasCompanheiros.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/SimuladorAtualizacao.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace zunfo::test {

// A program of ours as a shell script: its version, and the exit code of its trial start.
inline QByteArray ProgramaFalso(const QString& versao, int saidaVerificacao = 0) {
    return "#!/bin/sh\ncase \"$1\" in\n  --version) echo \"zunfo " + versao.toUtf8() +
           "\" ;;\n  --verificar-instalacao) echo 'falha ao abrir o banco' >&2; exit " + QByteArray::number(saidaVerificacao) +
           " ;;\nesac\nexit 0\n";
}

// A ZIP made with libzip: name -> content (a name ending in "/" is a folder); links are
// entries whose Unix attributes say symlink.
struct TEntradaZip {
    QString nome;
    QByteArray conteudo;
    bool link = false;
};

inline QByteArray CriaZip(const QList<TEntradaZip>& entradas, const QString& pasta) {
    const QString caminho = pasta + QStringLiteral("/feito.zip");
    QFile::remove(caminho);
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    EXPECT_NE(z, nullptr);
    if (!z) return {};
    for (const TEntradaZip& e : entradas) {
        if (e.nome.endsWith(QLatin1Char('/'))) {
            zip_dir_add(z, e.nome.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        void* copia = std::malloc(static_cast<size_t>(e.conteudo.size()) + 1);
        std::memcpy(copia, e.conteudo.constData(), static_cast<size_t>(e.conteudo.size()));
        zip_source_t* fonte = zip_source_buffer(z, copia, static_cast<zip_uint64_t>(e.conteudo.size()), 1);
        const zip_int64_t i = zip_file_add(z, e.nome.toUtf8().constData(), fonte, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
        EXPECT_GE(i, 0) << e.nome.toStdString();
        if (e.link)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 0);
    }
    EXPECT_EQ(zip_close(z), 0);
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class AtualizacaoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        home = std::make_unique<TestHome>();
        servidor = std::make_unique<SimuladorAtualizacao>();
        servidor->Instala(home->Path());
        TSistemaAtualizacao::VerificaInternet = [] { return true; };
        TSistemaAtualizacao::TempoDownloadMs = 3000;
        TProgramasCompanheiros::SetEncerraAplicacao([this] { ++encerrado; });
        processos.lista.clear();
        Instala(QStringLiteral("zunfo"), ProgramaFalso(QStringLiteral("1.0.15.12")));
    }
    void TearDown() override {
        TSistemaAtualizacao::VerificaInternet = {};
        TSistemaAtualizacao::TempoDownloadMs = 15000;
        TProgramasCompanheiros::SetEncerraAplicacao({});
        servidor.reset();
        home.reset();
    }

    QString Raiz() const { return home->Path() + QLatin1Char('/'); }
    void Instala(const QString& nome, const QByteArray& conteudo) const {
        home->Write(nome, conteudo);
        QFile::setPermissions(home->File(nome), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool Existe(const QString& nome) const { return QFileInfo::exists(home->File(nome)); }
    QByteArray Le(const QString& nome) const { return home->Read(nome); }
    QString Url(const QString& nome) const { return servidor->Url(nome); }

    // The manifest: the program's section (version, package URL and the SHA-256 of the program
    // published so far) and the script's (URL and SHA-256), then more sections.
    void Manifesto(const QString& versao, const QString& extra = QString(),
                   SimuladorAtualizacao::Assinatura a = SimuladorAtualizacao::Assinatura::Valida,
                   const QString& resumoPrograma = QString()) const {
        const QString programa = QStringLiteral("zunfo"), script = QStringLiteral("ScriptAtualizacaoVersoes.sql");
        const QString ini =
            QStringLiteral("[Atualizacao]\r\nVersao=%1\r\nURL=%2\r\nSHA256=%3\r\n[SQL]\r\nURL=%4\r\nSHA256=%5\r\n")
                .arg(versao, Url(programa), resumoPrograma.isEmpty() ? servidor->Resumo(programa) : resumoPrograma, Url(script),
                     servidor->Resumo(script)) +
            extra;
        servidor->Publica(QStringLiteral("VersaoServidor.ini"), ini.toUtf8(), a);
    }
    // A section of a package published with that content, its SHA-256 beside its URL.
    QString Pacote(const QString& secao, const QString& arquivo, const QString& versao, const QByteArray& conteudo,
                   const QString& destino = QString()) const {
        servidor->Publica(arquivo, conteudo);
        return QStringLiteral("[%1]\r\nVERSAO=%2\r\nURL=%3\r\nSHA256=%4\r\n").arg(secao, versao, Url(arquivo), servidor->Resumo(arquivo)) +
               (destino.isEmpty() ? QString() : QStringLiteral("DESTINO=") + destino + QStringLiteral("\r\n"));
    }

    std::unique_ptr<TSistemaAtualizacao> Motor(const QString& versaoBanco = QStringLiteral("1.0.15.12")) {
        auto m = TSistemaAtualizacao::New(TSistema::tsZUNFO);
        m->SetEventoReport([this](const QString& v) { relatorio.append(v); });
        m->SetEventoLog([this](const QString& v) { logs.append(v); });
        m->SetVersaoBanco(versaoBanco);
        return m;
    }
    QString Relatorio() const { return relatorio.join(QLatin1Char('\n')); }
    bool Reiniciou() const { return executa.iniciados.contains(Raiz() + QStringLiteral("zunfo")) && encerrado == 1; }

    std::unique_ptr<TestHome> home;
    std::unique_ptr<SimuladorAtualizacao> servidor;
    FakeClock relogio;
    FakeExecutaPrograma executa;
    FakeProcessos processos;
    QStringList relatorio;
    QStringList logs;
    int encerrado = 0;
};

}  // namespace zunfo::test
