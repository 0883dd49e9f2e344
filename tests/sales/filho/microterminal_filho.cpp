// A second station serving keypad micro-terminals on the same database: it starts its own
// terminal server from the settings in ZUNFO_HOME, prints "PORTA <port>" and serves until it
// is killed. Arguments: host port user password database.
#include "EstacaoFilho.h"
#include "core/uDm.h"
#include "sales/uMicroTerminal.h"
#include "sales/uZOReMTer.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <cstdio>

using namespace zunfo;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 6) return 2;
    if (!test::AbreEstacaoFilho(a, "microterminal_filho")) return 3;

    Tdm dm;
    test::SessaoFilho();
    vendas::TMicroTerminal terminais;
    terminais.Instala();
    if (!terminais.AjustaMicroTerminal()) return 4;
    std::printf("PORTA %d\n", terminais.Servidor().PortaEscutando());
    std::fflush(stdout);
    return app.exec();
}
