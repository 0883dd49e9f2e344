#include "core/uProgramasCompanheiros.h"

#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "core/uSessao.h"
#include "core/Exceptions.h"
#include "core/Helper.Log.h"
#include "core/uClock.h"
#include "platform/uExecutaPrograma.h"
#include "platform/uProcessos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>

#include <sys/file.h>

namespace zunfo {
namespace {

// "Varnek.exe" and "Varnek": the same program on either system.
QString semExtensao(const QString& nome) {
    return nome.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? nome.chopped(4) : nome;
}

bool mesmoNome(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0 || semExtensao(a).compare(semExtensao(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool TProgramasCompanheiros::IsModuloMobileAtivo() {
    if (!DadosSessao().bImprimeMobile) return false;
    for (const char* pasta : {"xampp/htdocs", "Mobile/apache/htdocs", "apache/htdocs/comanda", "Mobile/apache/htdocs_temp"})
        if (QFileInfo(Paths::InProgramFolder(QString::fromLatin1(pasta))).isDir()) return true;
    return false;
}

bool TProgramasCompanheiros::IsMonitorAndroidHabilitado() {
    return DadosSessao().bImprimeMobile && !CaminhoPrograma(QStringLiteral("Kelpra.exe")).isEmpty();
}

bool TProgramasCompanheiros::IsMonitorCloudHabilitado() {
    return TConfigIni::LeBoolean(QStringLiteral("MONITORAMENTO_BANCO"), QStringLiteral("ATIVA_MONITOR_ONLINE"), false);
}

bool TProgramasCompanheiros::IsTuglanHabilitado() {
    return TConfigIni::LeBoolean(QStringLiteral("TERMINAL"), QStringLiteral("ATIVA_MICRO_TERMINAL"), false) &&
           TConfigIni::LeInteger(QStringLiteral("TERMINAL"), QStringLiteral("TIPO_MONITOR"), 0) == 1;
}

bool TProgramasCompanheiros::IsSorbitHabilitado() {
    return TConfigIni::LeBoolean(QStringLiteral("NFCE"), QStringLiteral("ATIVA_MONITORAMENTO"), false);
}

bool TProgramasCompanheiros::IsIntegracaoDeliveryAtiva() {
    return TConfigIni::LeBoolean(QStringLiteral("INTEGRACAO_DELIVERY"), QStringLiteral("ATIVA_MONITOR_INTEGRACAO"), false);
}

bool TProgramasCompanheiros::IsComputadorServidor() {
    return TConfigIni::LeBoolean(QStringLiteral("GERAL"), QStringLiteral("COMPUTADOR_SERVIDOR"), true);
}

bool TProgramasCompanheiros::IsMesmoPrograma(const QString& aExecutavel, const QString& aCaminho, const QString& exeFileName) {
    return !exeFileName.isEmpty() &&
           (mesmoNome(aExecutavel, exeFileName) || aCaminho.compare(exeFileName, Qt::CaseInsensitive) == 0);
}

bool TProgramasCompanheiros::IsProcessoRodando(const QString& exeFileName) {
    try {
        platform::IProcessos& processos = platform::Processos();
        const qint64 usuario = processos.UsuarioAtual();
        for (const platform::TProcesso& p : processos.Lista())
            if ((p.Uid < 0 || p.Uid == usuario) && IsMesmoPrograma(p.Executavel, p.Caminho, exeFileName)) return true;
    } catch (...) {
    }
    return false;
}

int TProgramasCompanheiros::KillTask(const QString& ExeFileName, const std::function<void()>& antesDoProprio) {
    platform::IProcessos& processos = platform::Processos();
    const qint64 proprio = processos.PidAtual();
    const qint64 usuario = processos.UsuarioAtual();
    int resultado = 0;
    bool incluiProprio = false;
    for (const platform::TProcesso& p : processos.Lista()) {
        if ((p.Uid >= 0 && p.Uid != usuario) || !IsMesmoPrograma(p.Executavel, p.Caminho, ExeFileName)) continue;
        if (p.Pid == proprio) {
            incluiProprio = true;
            continue;
        }
        resultado = processos.Termina(p.Pid, 0) ? 1 : 0;
    }
    if (incluiProprio) {
        if (antesDoProprio) antesDoProprio();
        resultado = processos.Termina(proprio, 0) ? 1 : 0;
    }
    return resultado;
}

namespace {
TProgramasCompanheiros::TEncerraAplicacao g_encerra;
}

void TProgramasCompanheiros::SetEncerraAplicacao(TEncerraAplicacao encerra) { g_encerra = std::move(encerra); }

bool TProgramasCompanheiros::doReiniciaAplicacao(const QString& aPrograma) {
    TConfigIni::GravaBoolean(QStringLiteral("GERAL"), QStringLiteral("DESLIGOU_NORMAL"), true);
    const QString programa = !aPrograma.isEmpty()             ? aPrograma
                             : QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                            : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    QString erro;
    if (!platform::ExecutaPrograma().Executa(programa, platform::TJanelaPrograma::Normal, &erro)) {
        Helper::Log::THelperLog::doGravaLog(QStringLiteral("reinicio.txt"), QStringLiteral("menu"),
                                            QStringLiteral("Não foi possível reiniciar ") + programa + QStringLiteral(": ") + erro,
                                            true);
        return false;
    }
    if (g_encerra) g_encerra();
    else if (QCoreApplication::instance()) QCoreApplication::quit();
    return true;
}

QString TProgramasCompanheiros::FormataBuildInfo(const QString& aVersao) {
    QStringList partes = aVersao.trimmed().split(QLatin1Char('.'));
    if (aVersao.trimmed().isEmpty()) return {};
    while (partes.size() < 4) partes.append(QStringLiteral("0"));
    QStringList out;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const qulonglong n = partes[i].trimmed().toULongLong(&ok);
        const QString texto = QString::number(ok ? n : 0);
        // Characters 4 and 5 of "100" + the number: its first two digits.
        out.append(i == 0 || i == 3 ? (QStringLiteral("100") + texto).mid(3, 2) : texto);
    }
    return out.join(QLatin1Char('.'));
}

QString TProgramasCompanheiros::GetBuildInfo(const QString& Executavel) {
    const QString proprio = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (Executavel.isEmpty() || QFileInfo(Executavel).absoluteFilePath() == QFileInfo(proprio).absoluteFilePath())
        return FormataBuildInfo(QCoreApplication::applicationVersion());
    const QFileInfo exe(Executavel);
    QFile f(exe.absolutePath() + QLatin1Char('/') + semExtensao(exe.fileName()) + QStringLiteral(".versao"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return FormataBuildInfo(QString::fromUtf8(f.readLine(64)));
}

double TProgramasCompanheiros::GetFileSize(const QString& aFile) {
    QFile f(aFile);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"") + aFile + QStringLiteral("\": ") + f.errorString());
    if (::flock(f.handle(), LOCK_EX | LOCK_NB) != 0)
        throw Exception(QStringLiteral("O arquivo \"") + aFile + QStringLiteral("\" está em uso por outro programa."));
    const qint64 tamanho = f.size();
    ::flock(f.handle(), LOCK_UN);
    return static_cast<double>(tamanho / 1024);
}

void TProgramasCompanheiros::doLimparBackup(const QString& aPastaBackup) {
    // Archives, logs and the dumps a failed run left unzipped.
    static const QRegularExpression proprio(QStringLiteral("^(BKP-\\d{2}-\\d{2}-\\d{4}-\\d{2}-\\d{2}\\.(zip|backup)|"
                                                           "Log-\\d{2}-\\d{2}-\\d{4}-\\d{2}-\\d{2}\\.txt)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QDir pasta(aPastaBackup);
    const QDateTime hoje(Clock::Now().date(), QTime(0, 0));
    QList<QFileInfo> arquivos;
    QString maisNovo;
    QDateTime quandoMaisNovo;
    for (const QFileInfo& arquivo : pasta.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!proprio.match(arquivo.fileName()).hasMatch()) continue;
        arquivos.append(arquivo);
        if (arquivo.suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0 &&
            (maisNovo.isEmpty() || arquivo.lastModified() > quandoMaisNovo)) {
            maisNovo = arquivo.absoluteFilePath();
            quandoMaisNovo = arquivo.lastModified();
        }
    }
    for (const QFileInfo& arquivo : arquivos) {
        if (arquivo.absoluteFilePath() == maisNovo) continue;
        const int dias = TConfigIni::LeInteger(QStringLiteral("GERAL"), QStringLiteral("HISTORICO_BACKUP"), 10);
        if (arquivo.lastModified() < hoje.addDays(-dias)) QFile::remove(arquivo.absoluteFilePath());
    }
}

QString TProgramasCompanheiros::CaminhoPrograma(const QString& exeFileName) {
    for (const QString& nome : {exeFileName, semExtensao(exeFileName)}) {
        const QString caminho = Paths::InProgramFolder(nome);
        if (QFileInfo(caminho).isFile()) return caminho;
    }
    return {};
}

}  // namespace zunfo
