#pragma once
// Where the waiters' phones reach the mobile tab application served by this computer's web
// server: the access address, the QR print and the start of the web server's service.
#include <QString>
#include <QStringList>

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo::mesas {

class TAcessoComandaMobile {
public:
    // "http://" + MOBILE/IP_SERVIDOR as it stands when that is set, else EnderecoDoIp(ipAtual).
    static QString EnderecoInicial(const QString& ipAtual);
    // "http://<ip>:8888/comanda/".
    static QString EnderecoDoIp(const QString& ip);
    // The web server's service unit: MOBILE/SERVICO_WEB, "apache2" when not set.
    static QString UnidadeServico();
    // A plain unit name ([A-Za-z0-9@._-]+): nothing a command line could read otherwise.
    static bool UnidadeValida(const QString& unidade);
    // What starts the service: "pkexec" with "systemctl", "start" and the unit, never a shell.
    static QString ProgramaInicio() { return QStringLiteral("pkexec"); }
    static QStringList ArgumentosInicio(const QString& unidade);
    // Starts the service and waits for the command. False, with the command's message (or the
    // refusal of an invalid unit, before anything runs).
    static bool IniciaServidor(QString* erro);
    // The QR print on the 80 x 279 mm page: "COMANDA MOBILE" over the address's code (level L).
    static void PreparaImpressao(Relatorio::TRelatorio& r, const QString& endereco);
};

}  // namespace zunfo::mesas
