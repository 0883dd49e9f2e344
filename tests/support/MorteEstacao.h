#pragma once
// Child stations killed dead (SIGKILL) each at a chosen moment of its work against the
// tax-authority simulator: `atrasoMs` after a line of its output appears, or after the simulator
// receives its next authorisation request once that line appeared (each station talks to the
// authority by a port of its own, so its requests are told apart). They run at once; when the
// call returns, every one has ended and the server has ended their sessions.
#include "support/SimuladorSefaz.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <vector>

namespace zunfo::test {

struct TMomentoDaMorte {
    QByteArray marca;      // a line the child prints, ending in "\n"
    int atrasoMs = 0;
    bool naSefaz = false;  // counted from the authority's receipt of the authorisation request
};

struct TEstacaoAMatar {
    QString programa;
    QStringList argumentos;
    QString home;   // its program folder (ZUNFO_HOME)
    int porta = 0;  // the simulator's port in its services table
    TMomentoDaMorte quando;
    // afterwards
    QByteArray saida;
    bool morta = false;  // killed, else it ended by itself
};

inline void MataEstacoes(TSimuladorSefaz& sefaz, std::vector<TEstacaoAMatar>& estacoes, const QString& aplicacao) {
    using Relogio = std::chrono::steady_clock;
    // Shared with the simulator's serving threads, which may still hold the notice.
    struct TMarcas {
        std::atomic<bool> armado{false};
        std::atomic<qint64> recebida{-1};
    };
    QMap<int, std::shared_ptr<TMarcas>> porPorta;
    std::vector<std::shared_ptr<TMarcas>> marcas;
    for (const TEstacaoAMatar& e : estacoes) {
        marcas.push_back(std::make_shared<TMarcas>());
        porPorta.insert(e.porta, marcas.back());
    }
    const Relogio::time_point inicio = Relogio::now();
    auto agora = [inicio] { return std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - inicio).count(); };
    sefaz.AoReceber([porPorta, agora](const QString& servico, int porta) {
        const auto it = porPorta.constFind(porta);
        if (it == porPorta.cend() || !(*it)->armado || servico != QLatin1String("NFeAutorizacao4")) return;
        qint64 nenhum = -1;
        (*it)->recebida.compare_exchange_strong(nenhum, agora());
    });
    std::vector<std::unique_ptr<QProcess>> filhos;
    std::vector<qint64> prazos(estacoes.size(), -1);
    for (TEstacaoAMatar& e : estacoes) {
        auto p = std::make_unique<QProcess>();
        p->setProgram(e.programa);
        p->setArguments(e.argumentos);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("ZUNFO_HOME"), e.home);
        p->setProcessEnvironment(ambiente);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start();
        e.morta = false;
        e.saida.clear();
        filhos.push_back(std::move(p));
    }
    for (auto& f : filhos) f->waitForStarted(10000);
    for (bool vivas = true; vivas && agora() < 60000;) {
        QCoreApplication::processEvents();
        vivas = false;
        for (std::size_t i = 0; i < filhos.size(); ++i) {
            QProcess& f = *filhos[i];
            TEstacaoAMatar& e = estacoes[i];
            TMarcas& m = *marcas[i];
            e.saida += f.readAllStandardOutput();
            if (f.state() != QProcess::Running || e.morta) continue;
            vivas = true;
            if (!m.armado && e.saida.contains(e.quando.marca)) {
                m.armado = true;
                if (!e.quando.naSefaz) prazos[i] = agora() + e.quando.atrasoMs;
            }
            if (prazos[i] < 0 && m.recebida >= 0) prazos[i] = m.recebida + e.quando.atrasoMs;
            if (prazos[i] >= 0 && agora() >= prazos[i]) {
                ::kill(pid_t(f.processId()), SIGKILL);
                e.morta = true;
            }
        }
        QThread::msleep(1);
    }
    for (std::size_t i = 0; i < filhos.size(); ++i) {
        filhos[i]->waitForFinished(10000);
        estacoes[i].saida += filhos[i]->readAllStandardOutput();
    }
    sefaz.AoReceber({});
    // The server ends the dead stations' sessions and takes back what they had not committed.
    for (int i = 0; i < 400 && TestDatabase::Scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE "
                                                                   "application_name = '%1'")
                                                        .arg(aplicacao))
                                       .toInt() > 0;
         ++i)
        QThread::msleep(5);
}

}  // namespace zunfo::test
