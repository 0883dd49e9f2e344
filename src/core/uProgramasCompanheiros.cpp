#include "core/uProgramasCompanheiros.h"

#include "core/uConfigIni.h"
#include "core/uPaths.h"
#include "core/uSessao.h"
#include "platform/uProcessos.h"

#include <QFileInfo>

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

bool TProgramasCompanheiros::IsProcessoRodando(const QString& exeFileName) {
    try {
        for (const platform::TProcesso& p : platform::Processos().Lista())
            if (mesmoNome(p.Executavel, exeFileName) || p.Caminho.compare(exeFileName, Qt::CaseInsensitive) == 0)
                return true;
    } catch (...) {
    }
    return false;
}

QString TProgramasCompanheiros::CaminhoPrograma(const QString& exeFileName) {
    for (const QString& nome : {exeFileName, semExtensao(exeFileName)}) {
        const QString caminho = Paths::InProgramFolder(nome);
        if (QFileInfo(caminho).isFile()) return caminho;
    }
    return {};
}

}  // namespace zunfo
