#pragma once
// The companion programs of the establishment (marketplace monitor Varnek, NFC-e monitor
// Sorbit, micro-terminal monitor Tuglan, cloud connector Pontrel, Android server Kelpra, the
// mobile tab web app): which ones this station runs, where their files are and whether they
// run. Switches and process walks never raise.
#include <QString>

#include <functional>

namespace zunfo {

class TProgramasCompanheiros {
public:
    TProgramasCompanheiros() = delete;

    // The login record's bImprimeMobile and one of the web app's folders under the program
    // folder ("xampp/htdocs", "Mobile/apache/htdocs", "apache/htdocs/comanda",
    // "Mobile/apache/htdocs_temp").
    static bool IsModuloMobileAtivo();
    // bImprimeMobile and "Kelpra.exe" installed.
    static bool IsMonitorAndroidHabilitado();
    // "MONITORAMENTO_BANCO"/"ATIVA_MONITOR_ONLINE" (false).
    static bool IsMonitorCloudHabilitado();
    // "TERMINAL"/"ATIVA_MICRO_TERMINAL" (false) and "TERMINAL"/"TIPO_MONITOR" (0) = 1.
    static bool IsTuglanHabilitado();
    // "NFCE"/"ATIVA_MONITORAMENTO" (false).
    static bool IsSorbitHabilitado();
    // "INTEGRACAO_DELIVERY"/"ATIVA_MONITOR_INTEGRACAO" (false).
    static bool IsIntegracaoDeliveryAtiva();
    // "GERAL"/"COMPUTADOR_SERVIDOR" (true): this station hosts the database.
    static bool IsComputadorServidor();

    // A running process whose executable name (without folder) or full name equals the name,
    // letter case ignored; "Varnek.exe" also finds a program installed without the extension.
    static bool IsProcessoRodando(const QString& exeFileName);
    // The program's file in the program folder ("Varnek.exe", or "Varnek" as Linux installs
    // it); empty when neither exists.
    static QString CaminhoPrograma(const QString& exeFileName);
    // Whether a process of the list is the program of that name, as IsProcessoRodando matches.
    static bool IsMesmoPrograma(const QString& aExecutavel, const QString& aCaminho, const QString& exeFileName);

    // Ends every process of this user whose name matches as in IsProcessoRodando: the stop
    // request, then the kill after the grace period. This program, when it matches, is ended
    // last, after antesDoProprio. The result of the last termination (non-zero: ended), 0
    // when nothing matched.
    static int KillTask(const QString& ExeFileName, const std::function<void()>& antesDoProprio = {});

    // Records a normal shutdown ("GERAL"/"DESLIGOU_NORMAL" true), starts this program's own
    // executable again, detached, and ends this instance the normal way (the hook installed
    // by the program block: its windows close, the main window's close handler runs). False,
    // with nothing ended, when the new instance could not be started. aPrograma, when given,
    // is the file to start (the updater names the freshly installed one).
    static bool doReiniciaAplicacao(const QString& aPrograma = QString());
    using TEncerraAplicacao = std::function<void()>;
    // Empty: QCoreApplication::quit.
    static void SetEncerraAplicacao(TEncerraAplicacao encerra);

    // The version of the executable, or of this program for an empty name (compiled in), as
    // four parts where the first and the last keep their first two digits: 2024.1.0.1234 gives
    // "20.1.0.12". A companion's version is the first line of the file beside it named like
    // it with ".versao" in place of ".exe" ("Kelpra.versao"); empty when it has none.
    static QString GetBuildInfo(const QString& Executavel);
    // The rule alone, for a version text.
    static QString FormataBuildInfo(const QString& aVersao);

    // The file's size in whole kilobytes. Raises zunfo::Exception when the file cannot be
    // opened or another program holds a lock on it.
    static double GetFileSize(const QString& aFile);

    // Deletes the backup routine's own files directly in the folder ("BKP-dd-mm-yyyy-hh-nn.zip",
    // the ".backup" dumps a failed run left, "Log-dd-mm-yyyy-hh-nn.txt") last written before
    // today 00:00 minus "GERAL"/"HISTORICO_BACKUP" days (default 10); other files and the newest
    // archive always stay.
    static void doLimparBackup(const QString& aPastaBackup);
};

}  // namespace zunfo
