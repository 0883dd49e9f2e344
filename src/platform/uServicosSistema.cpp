#include "platform/uServicosSistema.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <unistd.h>

namespace zunfo::platform {
namespace {

constexpr int kEsperaInicioSegundos = 60;

// postmaster.opts holds the command line the cluster last started with:
//   /usr/lib/postgresql/15/bin/postgres "-D" "/data" "-p" "54329" ...
QStringList argumentosDoArquivo(const QString& linha) {
    QStringList out;
    QString atual;
    bool aspas = false, temToken = false;
    for (QChar c : linha.trimmed()) {
        if (c == QLatin1Char('"')) {
            aspas = !aspas;
            temToken = true;
        } else if (c.isSpace() && !aspas) {
            if (temToken) out.append(atual);
            atual.clear();
            temToken = false;
        } else {
            atual += c;
            temToken = true;
        }
    }
    if (temToken) out.append(atual);
    return out;
}

QString aspasShell(const QString& s) {
    QString t = s;
    t.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// The options of the last start, without the program and the data folder, as one -o text.
QString opcoesUltimoInicio(const QString& pasta) {
    QFile f(QDir(pasta).filePath(QStringLiteral("postmaster.opts")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList args = argumentosDoArquivo(QString::fromLocal8Bit(f.readLine()));
    if (!args.isEmpty()) args.removeFirst();
    QStringList opcoes;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-D")) {
            ++i;
            continue;
        }
        opcoes.append(aspasShell(args[i]));
    }
    return opcoes.join(QLatin1Char(' '));
}

QString versaoDoCluster(const QString& pasta) {
    QFile f(QDir(pasta).filePath(QStringLiteral("PG_VERSION")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}

QString achaPgCtl(const TServicoBancoDados& s, const QString& pasta) {
    if (!s.PgCtl.isEmpty()) return s.PgCtl;
    const QString versao = versaoDoCluster(pasta);
    const QString daVersao = QStringLiteral("/usr/lib/postgresql/%1/bin/pg_ctl").arg(versao);
    if (!versao.isEmpty() && QFileInfo(daVersao).isExecutable()) return daVersao;
    const QString doPath = QStandardPaths::findExecutable(QStringLiteral("pg_ctl"));
    if (!doPath.isEmpty()) return doPath;
    QStringList versoes = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numerica;
    numerica.setNumericMode(true);
    std::sort(versoes.begin(), versoes.end(), numerica);
    for (auto it = versoes.crbegin(); it != versoes.crend(); ++it) {
        const QString p = QStringLiteral("/usr/lib/postgresql/%1/bin/pg_ctl").arg(*it);
        if (QFileInfo(p).isExecutable()) return p;
    }
    return {};
}

struct Resultado {
    bool iniciou = false;
    int codigo = -1;
    QString saida;
};

// pg_ctl refuses to run as root: as root it runs as the owner of the data folder.
Resultado rodaPgCtl(const QString& pgCtl, const QString& pasta, QStringList args, int esperaMs) {
    QString programa = pgCtl;
    const QFileInfo info(pasta);
    if (::geteuid() == 0 && info.ownerId() != 0) {
        args.prepend(pgCtl);
        args = QStringList{QStringLiteral("-u"), info.owner(), QStringLiteral("--")} + args;
        programa = QStringLiteral("runuser");
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    Resultado r;
    if (!p.waitForStarted(10000)) {
        r.saida = p.errorString();
        return r;
    }
    r.iniciou = true;
    if (!p.waitForFinished(esperaMs)) {
        p.kill();
        p.waitForFinished(2000);
        r.saida = QStringLiteral("pg_ctl não terminou no tempo esperado");
        return r;
    }
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.saida = QString::fromLocal8Bit(p.readAll()).trimmed();
    return r;
}

class ServicosLinux : public IServicosSistema {
public:
    QString PastaDados(const TServicoBancoDados& s) override {
        return s.PastaDados.isEmpty() ? qEnvironmentVariable("ZUNFO_PG_DATA") : s.PastaDados;
    }

    bool IniciaServicoBancoDados(const TServicoBancoDados& s, QString* erro) override {
        QString pasta, pgCtl;
        if (!prepara(s, &pasta, &pgCtl, erro)) return false;
        if (rodaPgCtl(pgCtl, pasta, {QStringLiteral("-D"), pasta, QStringLiteral("status")}, 20000).codigo == 0)
            return true;
        QStringList args{QStringLiteral("-D"), pasta, QStringLiteral("-w"), QStringLiteral("-t"),
                         QString::number(kEsperaInicioSegundos), QStringLiteral("-l"),
                         QDir(pasta).filePath(QStringLiteral("pg_ctl.log"))};
        const QString opcoes = opcoesUltimoInicio(pasta);
        if (!opcoes.isEmpty()) args << QStringLiteral("-o") << opcoes;
        args << QStringLiteral("start");
        const Resultado r = rodaPgCtl(pgCtl, pasta, args, (kEsperaInicioSegundos + 30) * 1000);
        if (r.codigo == 0) return true;
        if (erro) *erro = r.saida.isEmpty() ? QStringLiteral("pg_ctl terminou com o código %1").arg(r.codigo) : r.saida;
        return false;
    }

    bool AbreConsoleServicos(const TServicoBancoDados& s, QString* texto) override {
        QString pasta, pgCtl;
        if (!prepara(s, &pasta, &pgCtl, texto)) return false;
        const Resultado r = rodaPgCtl(pgCtl, pasta, {QStringLiteral("-D"), pasta, QStringLiteral("status")}, 20000);
        if (texto) *texto = r.saida;
        return r.iniciou;
    }

private:
    bool prepara(const TServicoBancoDados& s, QString* pasta, QString* pgCtl, QString* erro) {
        *pasta = PastaDados(s);
        if (pasta->isEmpty() || !QFileInfo(*pasta).isDir()) {
            if (erro)
                *erro = pasta->isEmpty() ? QStringLiteral("A pasta de dados do banco de dados não está configurada.")
                                         : QStringLiteral("A pasta de dados \"%1\" não existe.").arg(*pasta);
            return false;
        }
        *pgCtl = achaPgCtl(s, *pasta);
        if (pgCtl->isEmpty()) {
            if (erro) *erro = QStringLiteral("O programa pg_ctl do PostgreSQL não foi encontrado.");
            return false;
        }
        return true;
    }
};

ServicosLinux g_sistema;
std::atomic<IServicosSistema*> g_atual{nullptr};

}  // namespace

IServicosSistema& ServicosSistema() {
    IServicosSistema* s = g_atual.load();
    return s ? *s : g_sistema;
}

void SetServicosSistema(IServicosSistema* servicos) { g_atual.store(servicos); }

}  // namespace zunfo::platform
