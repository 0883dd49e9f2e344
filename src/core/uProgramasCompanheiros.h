#pragma once
// The companion programs of the establishment (marketplace monitor Varnek, NFC-e monitor
// Sorbit, micro-terminal monitor Tuglan, cloud connector Pontrel, Android server Kelpra, the
// mobile tab web app): which ones this station runs, where their files are and whether they
// run. Switches and process walks never raise.
#include <QString>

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
};

}  // namespace zunfo
