// Keypad micro-terminals on their own, for a look at the station's screens: connects one
// terminal per local address given and keeps them on line, answering probes.
//   simulador_microterminal <port> <protocol 0-3> <address> [<address> ...] [--teclas <keys>]
// Keys after --teclas are typed on each terminal once connected ("E" Enter, "X" Esc).
#include "support/SimuladorMicroTerminal.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

using zunfo::test::SimuladorMicroTerminal;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) {
        std::fprintf(stderr, "uso: %s <porta> <protocolo 0-3> <endereco> [...] [--teclas <teclas>]\n", argv[0]);
        return 2;
    }
    const auto porta = static_cast<quint16>(a[1].toUInt());
    const auto protocolo = static_cast<SimuladorMicroTerminal::TProtocolo>(a[2].toInt());
    QString teclas;
    std::vector<std::unique_ptr<SimuladorMicroTerminal>> terminais;
    for (int i = 3; i < a.size(); ++i) {
        if (a[i] == QLatin1String("--teclas") && i + 1 < a.size()) {
            teclas = a[++i];
            continue;
        }
        terminais.push_back(std::make_unique<SimuladorMicroTerminal>(protocolo, a[i]));
        if (!terminais.back()->Conecta(porta)) {
            std::fprintf(stderr, "%s: não conectou\n", qPrintable(a[i]));
            return 1;
        }
        std::printf("%s conectado\n", qPrintable(a[i]));
    }
    for (auto& t : terminais) {
        for (QChar c : teclas) t->Tecla(c == QLatin1Char('E') ? 13 : c == QLatin1Char('X') ? 27 : c.toLatin1());
    }
    QTimer mostra;
    QObject::connect(&mostra, &QTimer::timeout, [&] {
        for (auto& t : terminais)
            std::printf("%s [%s] [%s]%s\n", qPrintable(t->Endereco()), qPrintable(t->Linha(1)), qPrintable(t->Linha(2)),
                        t->Conectado() ? "" : " (desconectado)");
        std::fflush(stdout);
    });
    mostra.start(2000);
    return app.exec();
}
