#pragma once
// The settings screen's companion tools without widgets: downloading the companion programs
// (NFC-e monitor Sorbit, online monitor Pontrel, micro-terminal monitor Tuglan, turnstile
// monitor Torvask, delivery monitor Varnek, Android server Kelpra) from the maker's download
// folder (Config.ini "GERAL"/"URL_BASE"), putting a downloaded copy in place and starting it,
// pausing, reopening and closing the delivery monitor, the three web applications, the fiscal
// schemas and the roll-back of this program.
//
// Every program, installer or package is verified with the release signature (the download's
// address + ".sig") before it is put in place, extracted or run; one that fails is deleted and
// the action ends with "ERRO", leaving what is installed as it was. Packages are extracted only
// when every entry stays inside the target folder. Companions are installed under their Linux
// names (no ".exe").
#include "platform/uExecutaPrograma.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zunfo::admin {

enum class TCompanheiro { Sorbit, Pontrel, Tuglan, Torvask, Varnek, Kelpra };
enum class TAplicativoWeb { Comanda, Cardapio, MonitorPreparo };

struct TDadosCompanheiro {
    TCompanheiro companheiro;
    const char* programa;        // "Sorbit.exe": the name the main window and the processes know
    const char* perguntaBaixar;  // the download's question
    const char* textoBaixado;    // the download's success text
    const char* textoIniciado;   // "INICIAR MONITOR"'s success text
    const char* erroTamanho;     // the incomplete-download text (turnstile and delivery), or nullptr
    bool dlls;                   // "DLLs.zip" with the download
    platform::TJanelaPrograma janela;
};
const TDadosCompanheiro& DadosCompanheiro(TCompanheiro c);

class TDownloadsCompanheiros {
public:
    TDownloadsCompanheiros() = delete;

    // ---- what the tools reach of the machine (tests replace them) ----
    struct TServicos {
        // Downloads into the file with the progress in the wait window; true when it came whole.
        std::function<bool(const QString& url, const QString& arquivo)> Baixa;  // empty: TdmDownload
        std::function<void()> Reinicia;     // after the roll-back; empty: doReiniciaAplicacao
        std::function<QString()> Executavel;  // this program's file; empty: the running one
    };
    static TServicos& Servicos();

    // The download folder, ending in "/" (GERAL/URL_BASE).
    static QString UrlBase();
    // The two web roots (GERAL/RAIZ_WEB_XAMPP, default "/opt/lampp/htdocs", and
    // GERAL/RAIZ_WEB_MOBILE, default "<program folder>/Mobile/apache/htdocs").
    static QString RaizXampp();
    static QString RaizMobile();

    // ---- the handlers (each shows its own dialogs; errors end in "ERRO") ----
    // "BAIXAR MONITOR" of the NFC-e, online, micro-terminal and turnstile monitors.
    static void BaixaMonitor(TCompanheiro c);
    // "INICIAR MONITOR": the downloaded copy in place, then the program started (nothing
    // without a program).
    static void IniciaMonitor(TCompanheiro c);
    // "BAIXAR MONITOR E CAMPAINHA": download, sounds, put in place and start.
    static void BaixaMonitorDelivery();
    // The Android server: download, put in place and start.
    static void BaixaMonitorAndroid();
    // The delivery monitor's switch: the new state (tag) after pausing (1 -> 0) or resuming.
    static int ControlaMonitor(int tagAtual);
    static void AbreMonitorDelivery();    // "ABRIR MONITOR"
    static void FechaMonitorDelivery();   // "FECHAR MONITOR"
    // The screen's doRenomeiaVarnek: the downloaded delivery monitor in place.
    static void doRenomeiaVarnek();
    static void BaixaAplicativoWeb(TAplicativoWeb a);
    static void BaixaSchemas();
    // "Voltar Versão Anterior". False when nothing was done.
    static bool VoltaVersaoAnterior();

    // ---- pieces ----
    // Downloads base + name into the file and its signature beside it, then verifies it; a file
    // that fails is deleted and raises with the reason. With exigeCompleto, an incomplete file
    // is deleted and answers false before any check.
    static bool BaixaVerificado(const QString& nomeServidor, const QString& arquivo, bool exigeCompleto = false);
    // Extracts a verified package into the folder, all or nothing (TDescompactaZip: no entry
    // may leave the folder); the files named in preserva (relative) keep their bytes. Raises
    // "Erro: " + CR LF + the reason.
    static void Extrai(const QString& pacote, const QString& pasta, const QStringList& preserva = {});
    static QString TextoSemInternet();
};

}  // namespace zunfo::admin
