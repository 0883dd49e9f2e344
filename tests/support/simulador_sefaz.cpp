// The tax authority's simulator on its own, for trying the system by hand: serves the NF-e and
// NFC-e services of layout 4.00 on a loopback port until it is stopped (Ctrl+C, a termination
// signal or the end of its input).
//   simulador_sefaz [--pasta <program folder>] [--uf SP] [--csc <id>:<csc>] [--status 107]
// It writes the services table ZOReNFeServicos.ini and the CA to trust (Certificados/Root) into
// the program folder; the station then sends to it with its own certificate. The simulator
// accepts client certificates of the tests' CA (TestPKI), whose files it prints.
#include "support/EsperarEncerramento.h"
#include "support/SimuladorSefaz.h"
#include "support/TestPKI.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>


int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString pasta = QDir::currentPath();
    QString uf = QStringLiteral("SP");
    QStringList cscs;
    int status = 107;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--pasta") && i + 1 < args.size()) pasta = args[++i];
        else if (args[i] == QLatin1String("--uf") && i + 1 < args.size()) uf = args[++i].toUpper();
        else if (args[i] == QLatin1String("--csc") && i + 1 < args.size()) cscs << args[++i];
        else if (args[i] == QLatin1String("--status") && i + 1 < args.size()) status = args[++i].toInt();
        else {
            std::fprintf(stderr, "Uso: simulador_sefaz [--pasta <pasta do programa>] [--uf SP] [--csc <id>:<csc>] "
                                 "[--status 107|108|109]\n");
            return 2;
        }
    }

    zunfo::test::TSimuladorSefaz sefaz;
    sefaz.DefinirStatus(status);
    for (const QString& c : cscs) sefaz.DefinirCSC(c.section(QLatin1Char(':'), 0, 0).toInt(), c.section(QLatin1Char(':'), 1));
    const QString ini = QDir(pasta).filePath(QStringLiteral("ZOReNFeServicos.ini"));
    const QString ca = QDir(pasta).filePath(QStringLiteral("Certificados/Root"));
    sefaz.EscreverServicos(ini, uf);
    sefaz.GravarCA(ca);

    zunfo::test::TestPKI& pki = zunfo::test::TestPKI::Instance();
    const QByteArray pfx = pki.Pfx(QStringLiteral("empresa"), QString::fromLatin1(zunfo::test::TestPKI::kSenha));
    const QString arquivoPfx = QDir(pasta).filePath(QStringLiteral("certificado-teste.pfx"));
    QFile f(arquivoPfx);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(pfx);
    f.close();

    QTextStream out(stdout);
    out << "Simulador da SEFAZ (NF-e/NFC-e 4.00) em " << sefaz.Url(QString()) << "\n"
        << "Tabela de serviços: " << ini << "\n"
        << "CA do simulador: " << ca << "\n"
        << "Certificado da empresa de teste (CNPJ " << zunfo::test::TestPKI::kCNPJ << "): " << arquivoPfx
        << " senha " << zunfo::test::TestPKI::kSenha << "\n"
        << "Ambiente de homologação, UF " << uf << ". Ctrl+C encerra.\n";
    out.flush();

    zunfo::test::EsperarEncerramento();
    return 0;
}
