// One run of the print queue worker in a process of its own, for the tests that kill a worker
// at a point of its road. Environment: ZUNFO_HOME (the station's program folder),
// ZUNFO_FILHO_BANCO ("host:port:user:database"), ZUNFO_FILHO_FILA_UNICA (1: single queue),
// ZUNFO_FILHO_PARADA ("<point>:<n>": SIGKILL itself when the n-th job reaches that point;
// points: reserva, via, diario, adiada, marca).
#include "core/uDm.h"
#include "core/uMainDatabase.h"
#include "printing/uFilaImpressao.h"
#include "printing/uImpressao.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace zunfo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList banco = qEnvironmentVariable("ZUNFO_FILHO_BANCO").split(QLatin1Char(':'));
    if (banco.size() != 4) {
        std::fprintf(stderr, "ZUNFO_FILHO_BANCO must be host:port:user:database\n");
        return 2;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("filho_main"));
    db.setHostName(banco[0]);
    db.setPort(banco[1].toInt());
    db.setUserName(banco[2]);
    db.setDatabaseName(banco[3]);
    db.setPassword(qEnvironmentVariable("ZUNFO_TEST_PGPASSWORD"));
    if (!db.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
        return 2;
    }
    SetMainDatabaseName(db.connectionName());
    auto modulo = std::make_unique<Tdm>();
    dm().FDadosEmpresa.FilaUnica = qEnvironmentVariableIntValue("ZUNFO_FILHO_FILA_UNICA");

    const QStringList parada = qEnvironmentVariable("ZUNFO_FILHO_PARADA").split(QLatin1Char(':'));
    if (parada.size() == 2) {
        using P = TFilaImpressao::TPonto;
        const QString nome = parada[0];
        const P ponto = nome == QLatin1String("reserva") ? P::ReservaFeita
                        : nome == QLatin1String("via")   ? P::ViaEnviada
                        : nome == QLatin1String("diario") ? P::EnvioRegistrado
                        : nome == QLatin1String("adiada") ? P::MarcaAdiada
                                                         : P::ItemMarcado;
        const int n = parada[1].toInt();
        auto vistos = std::make_shared<int>(0);
        TFilaImpressao::Gancho() = [ponto, n, vistos](P p, int) {
            if (p == ponto && ++*vistos == n) ::kill(::getpid(), SIGKILL);
        };
    }
    try {
        TImpressaoEscPos::New()->DoProcessaFilaImpressao();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
