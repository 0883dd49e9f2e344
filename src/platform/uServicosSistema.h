#pragma once
// The system services the original reached through batch files run with elevated rights
// ("net start" of the PostgreSQL service, the services console). Here the database service is
// the local PostgreSQL cluster, started with pg_ctl on its data folder. One replaceable
// object, so tests can check what would be started.
#include <QString>

namespace zunfo::platform {

struct TServicoBancoDados {
    QString Nome;        // the service name the original started ("postgresql-9.2", ...)
    QString PastaDados;  // the cluster's data folder; empty: $ZUNFO_PG_DATA
    QString PgCtl;       // the pg_ctl program; empty: the one of the cluster's version
};

class IServicosSistema {
public:
    virtual ~IServicosSistema() = default;
    // Starts the database service and waits until it accepts connections; one that already
    // runs is left alone. False, with the reason, when it cannot be started.
    virtual bool IniciaServicoBancoDados(const TServicoBancoDados& servico, QString* erro) = 0;
    // In place of the services console: the service's state as a text. False, with the
    // reason, when the state cannot be read.
    virtual bool AbreConsoleServicos(const TServicoBancoDados& servico, QString* texto) = 0;
    // The data folder the service uses; empty when none is known.
    virtual QString PastaDados(const TServicoBancoDados& servico) = 0;
};

IServicosSistema& ServicosSistema();
// Not owned; nullptr restores the system's.
void SetServicosSistema(IServicosSistema* servicos);

}  // namespace zunfo::platform
