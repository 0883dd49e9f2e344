/*
 * Each fake hands itself to its platform setter when built and passes null to that setter when
 * destroyed. Tests choose the outcomes through public fields and read the calls back from counters
 * and lists.
 */
#include "support/FakePlatform.h"

namespace zunfo::test {

FakeProcessos::FakeProcessos() {
    lista = {{1, QStringLiteral("systemd"), QStringLiteral("/usr/lib/systemd/systemd")},
             {PidProprio, QStringLiteral("zunfo"), QStringLiteral("/opt/zunfo/zunfo")},
             {77, QStringLiteral("ZUNFO"), QStringLiteral("/outra/pasta/ZUNFO")}};
    platform::SetProcessos(this);
}

FakeProcessos::~FakeProcessos() { platform::SetProcessos(nullptr); }

bool FakeProcessos::Termina(qint64 pid, int) {
    // Leaves lista and vivos alone, so IsVivo() answers the same after a termination.
    terminados.append(pid);
    return true;
}

FakeServicos::FakeServicos() { platform::SetServicosSistema(this); }
FakeServicos::~FakeServicos() { platform::SetServicosSistema(nullptr); }

bool FakeServicos::IniciaServicoBancoDados(const platform::TServicoBancoDados&, QString* erro) {
    // Counts attempts, including those that fail.
    ++iniciados;
    if (!inicia && erro) *erro = QStringLiteral("pg_ctl: não iniciou");
    return inicia;
}

bool FakeServicos::AbreConsoleServicos(const platform::TServicoBancoDados&, QString* texto) {
    if (texto) *texto = inicia ? QStringLiteral("pg_ctl: server is running") : QStringLiteral("pg_ctl: sem acesso");
    return inicia;
}

FakeExecutaPrograma::FakeExecutaPrograma() { platform::SetExecutaPrograma(this); }
FakeExecutaPrograma::~FakeExecutaPrograma() { platform::SetExecutaPrograma(nullptr); }

bool FakeExecutaPrograma::Executa(const QString& caminho, platform::TJanelaPrograma janela, QString* erro) {
    // A refused start returns before recording, which keeps iniciados and janelas paired by index.
    if (!inicia) {
        if (erro) *erro = QStringLiteral("recusado pelo teste");
        return false;
    }
    iniciados << caminho;
    janelas << janela;
    return true;
}

bool FakeExecutaPrograma::ExecutaElevado(const QString& caminho, const QString& pasta, QString* erro) {
    if (!inicia) {
        if (erro) *erro = QStringLiteral("recusado pelo teste");
        return false;
    }
    elevados << caminho + QLatin1Char('|') + pasta;
    return true;
}

bool FakeExecutaPrograma::ExecutaAguardando(const QString& programa, const QStringList& argumentos, QString* erro) {
    // Recorded even when the call fails: program "a" with arguments "b" and "c" gives "a|b|c". The
    // outcome depends on erroAguardando, not on inicia.
    aguardados << (QStringList{programa} + argumentos).join(QLatin1Char('|'));
    if (erroAguardando.isEmpty()) return true;
    if (erro) *erro = erroAguardando;
    return false;
}

}  // namespace zunfo::test
