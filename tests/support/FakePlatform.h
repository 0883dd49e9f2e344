#pragma once
// Stand-ins for the machine's process list (nothing is really ended) and its database
// service, installed while the object lives.
#include "platform/uExecutaPrograma.h"
#include "platform/uProcessos.h"
#include "platform/uServicosSistema.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zunfo::test {

class FakeProcessos : public platform::IProcessos {
public:
    static constexpr qint64 PidProprio = 4242;
    FakeProcessos();  // the list holds this program ("zunfo") and another instance ("ZUNFO", pid 77)
    ~FakeProcessos() override;

    QList<platform::TProcesso> Lista() override { return lista; }
    bool Termina(qint64 pid, int codigoSaida) override;
    bool IsVivo(qint64 pid) override { return vivos.contains(pid); }
    qint64 PidAtual() override { return PidProprio; }
    QString ExecutavelAtual() override { return QStringLiteral("zunfo"); }

    QList<platform::TProcesso> lista;
    QList<qint64> terminados;
    QSet<qint64> vivos;
};

class FakeServicos : public platform::IServicosSistema {
public:
    FakeServicos();
    ~FakeServicos() override;
    bool IniciaServicoBancoDados(const platform::TServicoBancoDados& servico, QString* erro) override;
    bool AbreConsoleServicos(const platform::TServicoBancoDados& servico, QString* texto) override;
    QString PastaDados(const platform::TServicoBancoDados& servico) override { return servico.PastaDados; }

    int iniciados = 0;
    bool inicia = true;  // the start succeeds
};

// Records the programs that would be started; `inicia` false makes every start fail.
class FakeExecutaPrograma : public platform::IExecutaPrograma {
public:
    FakeExecutaPrograma();
    ~FakeExecutaPrograma() override;
    bool Executa(const QString& caminho, platform::TJanelaPrograma janela, QString* erro) override;
    // Recorded as "<file>|<folder>".
    bool ExecutaElevado(const QString& caminho, const QString& pasta, QString* erro) override;
    // Recorded as the program and its arguments joined by "|"; `erroAguardando` (when set)
    // makes it fail with that text.
    bool ExecutaAguardando(const QString& programa, const QStringList& argumentos, QString* erro) override;

    QStringList iniciados;
    QStringList elevados;
    QStringList aguardados;
    QString erroAguardando;
    QList<platform::TJanelaPrograma> janelas;
    bool inicia = true;
};

}  // namespace zunfo::test
