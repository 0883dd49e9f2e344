// The update server stand-in on its own, for a look at the update dialog: serves a signed
// manifest (a newer program, schemas, images), its database script and packages on a
// loopback port until it is stopped (Ctrl+C, a termination signal or the end of its input).
//   simulador_atualizacao --pasta <program folder> [--programa <new program file>]
// It points the program folder at itself (host, trusted CA, release public key) and prints
// what it did. Without --programa only the archives and the script are offered.
#include "support/EsperarEncerramento.h"
#include "support/SimuladorAtualizacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QByteArray zipDe(const QList<QPair<QString, QByteArray>>& arquivos, const QString& pasta) {
    const QString caminho = QDir(pasta).filePath(QStringLiteral(".simulador.zip"));
    QFile::remove(caminho);
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z) return {};
    for (const auto& [nome, conteudo] : arquivos) {
        void* copia = std::malloc(static_cast<size_t>(conteudo.size()) + 1);
        std::memcpy(copia, conteudo.constData(), static_cast<size_t>(conteudo.size()));
        zip_file_add(z, nome.toUtf8().constData(), zip_source_buffer(z, copia, static_cast<zip_uint64_t>(conteudo.size()), 1),
                     ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    }
    zip_close(z);
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    f.close();
    QFile::remove(caminho);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString pasta;
    QString programa;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--pasta") && i + 1 < args.size()) pasta = args[++i];
        else if (args[i] == QLatin1String("--programa") && i + 1 < args.size()) programa = args[++i];
        else pasta.clear(), i = static_cast<int>(args.size());
    }
    if (pasta.isEmpty()) {
        std::fprintf(stderr, "Uso: simulador_atualizacao --pasta <pasta do programa> [--programa <novo programa>]\n");
        return 2;
    }

    zunfo::test::SimuladorAtualizacao s;
    using A = zunfo::test::SimuladorAtualizacao::Assinatura;
    s.Publica(QStringLiteral("ScriptAtualizacaoVersoes.sql"),
              "-- versão 9.0.0.1\nCREATE TABLE IF NOT EXISTS atualizacao_demo (id serial PRIMARY KEY, nota text);\n"
              "INSERT INTO atualizacao_demo (nota) VALUES ('instalada pela atualização');\n",
              A::Valida);
    s.Publica(QStringLiteral("Schemas.zip"), zipDe({{QStringLiteral("leiaute_demo.xsd"), "<xs:schema/>"}}, pasta), A::Valida);
    s.Publica(QStringLiteral("Imagens.zip"), zipDe({{QStringLiteral("demo_atualizacao.txt"), "imagens"}}, pasta), A::Valida);
    QString versao = QStringLiteral("9.0.0.1");
    if (!programa.isEmpty()) {
        QFile f(programa);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "Não foi possível ler %s\n", qPrintable(programa));
            return 1;
        }
        s.Publica(QStringLiteral("zunfo"), f.readAll(), A::Valida);
    }
    const QString manifesto = QStringLiteral("[Atualizacao]\r\nVersao=%1\r\nURL=%2\r\n[SQL]\r\nURL=%3\r\n"
                                             "[SCHEMAS]\r\nVERSAO=4.0.1.0\r\nURL=%4\r\nDESTINO=Schemas\\\r\n"
                                             "[IMAGEM]\r\nVERSAO=2.3.0.0\r\nURL=%5\r\nDESTINO=Imagens\\\r\n")
                                  .arg(versao, s.Url(QStringLiteral("zunfo")), s.Url(QStringLiteral("ScriptAtualizacaoVersoes.sql")),
                                       s.Url(QStringLiteral("Schemas.zip")), s.Url(QStringLiteral("Imagens.zip")));
    s.Publica(QStringLiteral("VersaoServidor.ini"), manifesto.toUtf8(), A::Valida);
    s.Instala(pasta);

    QTextStream out(stdout);
    out << "Servidor de atualizações em https://" << s.Host() << "/atualizacao/zunfo/\n"
        << "Pasta " << pasta << ": GERAL/HOST_ATUALIZACAO, ATUALIZACAO/CERTIFICADOS_CA_EXTRAS e chave_publica.pem gravados.\n"
        << "Ctrl+C encerra.\n";
    out.flush();
    zunfo::test::EsperarEncerramento();
    return 0;
}
