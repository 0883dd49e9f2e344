// A station closing counter sales with their NFC-e through the real emitter and the closing's
// own fiscal step, against the tax-authority simulator, until it is killed. Arguments: host
// port user password database first-sale last-sale. The settings come from Config.ini in
// ZUNFO_HOME. It prints "VENDA <n>" before each closing and "FECHADA <n>" or "FALHOU <n>" after.
#include "../EstacaoTeste.h"
#include "sales/filho/EstacaoFilho.h"

#include <QCoreApplication>

#include <cstdio>

using namespace zunfo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 8) return 2;
    if (!test::AbreEstacaoFilho(a, "nfce_filho")) return 3;
    DadosSessao().iEmp = 1;
    test::EstacaoConfigIni estacao(QStringLiteral("nfce_filho"));
    TEmissorNFCeEstacao emissor(estacao);
    for (int v = a[6].toInt(); v <= a[7].toInt(); ++v) {
        std::printf("VENDA %d\n", v);
        std::fflush(stdout);
        QString erro;
        const bool fechada = test::FechaVendaComNFCe(emissor, v, erro);
        std::printf("%s %d %s\n", fechada ? "FECHADA" : "FALHOU", v, erro.left(200).simplified().toUtf8().constData());
        std::fflush(stdout);
    }
    return 0;
}
