/*
 * Works out the phones' address and the web service's unit from the MOBILE settings, starts that
 * unit and fills the QR print. The print takes the address as a parameter, so the caller passes on
 * the one it got from EnderecoInicial or chose itself.
 */
#include "tables/uAcessoComandaMobile.h"

#include <QRegularExpression>

#include "core/uDm.h"
#include "platform/report/uRelatorio.h"
#include "platform/uExecutaPrograma.h"

namespace zunfo::mesas {

void CarregaRelatoriosMesas();

QString TAcessoComandaMobile::EnderecoDoIp(const QString& ip) { return QStringLiteral("http://%1:8888/comanda/").arg(ip); }

QString TAcessoComandaMobile::EnderecoInicial(const QString& ipAtual) {
    // A configured server gets only the scheme in front, so any port and path must be in the
    // setting; those of EnderecoDoIp apply only when it is empty.
    const QString servidor = Tdm::LeString(QStringLiteral("MOBILE"), QStringLiteral("IP_SERVIDOR"), QString());
    return servidor.isEmpty() ? EnderecoDoIp(ipAtual) : QStringLiteral("http://") + servidor;
}

QString TAcessoComandaMobile::UnidadeServico() {
    const QString u = Tdm::LeString(QStringLiteral("MOBILE"), QStringLiteral("SERVICO_WEB"), QString()).trimmed();
    return u.isEmpty() ? QStringLiteral("apache2") : u;
}

bool TAcessoComandaMobile::UnidadeValida(const QString& unidade) {
    // The anchors test the whole name, so an empty one or one with a space, slash or semicolon
    // fails.
    static const QRegularExpression valida(QStringLiteral("^[A-Za-z0-9@._-]+$"));
    return valida.match(unidade).hasMatch();
}

QStringList TAcessoComandaMobile::ArgumentosInicio(const QString& unidade) {
    return {QStringLiteral("systemctl"), QStringLiteral("start"), unidade};
}

bool TAcessoComandaMobile::IniciaServidor(QString* erro) {
    const QString unidade = UnidadeServico();
    // Checked first because the unit goes into a command that pkexec runs with raised rights.
    if (!UnidadeValida(unidade)) {
        if (erro) *erro = QStringLiteral("Nome de serviço inválido: \"%1\"").arg(unidade);
        return false;
    }
    return platform::ExecutaPrograma().ExecutaAguardando(ProgramaInicio(), ArgumentosInicio(unidade), erro);
}

void TAcessoComandaMobile::PreparaImpressao(Relatorio::TRelatorio& r, const QString& endereco) {
    CarregaRelatoriosMesas();
    r.Carregar(QStringLiteral("RepComandaMobile.xml"));
    r.SetVariavel(QStringLiteral("titulo"), QStringLiteral("COMANDA MOBILE"));
    r.SetVariavel(QStringLiteral("endereco"), endereco);
    r.Preparar();
}

}  // namespace zunfo::mesas
