#pragma once
// THelperSystem: services for code that does not reach the main data module (marketplace
// connectors, the integration layer, card payments, the file logger): the same Config.ini
// access, the cipher of stored credentials, text filters and network probes. Stateless;
// every settings call opens the file anew.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QObject;

namespace zunfo::Helper::System {

class THelperSystem {
public:
    THelperSystem() = delete;

    // ---- Config.ini (the file of TConfigIni); writers ignore errors ----
    static bool LeBoolean(const QString& ASecao, const QString& ACampo, bool APadrao);
    static int LeInteger(const QString& ASecao, const QString& ACampo, int APadrao);
    static QString LeString(const QString& ASecao, const QString& ACampo, const QString& APadrao);
    static void GravaBoolean(const QString& ASecao, const QString& ACampo, bool AValor);
    static void GravaInteger(const QString& ASecao, const QString& ACampo, int AValor);
    static void GravaString(const QString& ASecao, const QString& ACampo, const QString& AValor);

    // ---- stored credentials ----
    // "C" enciphers with the authenticated cipher under the station's key (TCifraSegredos:
    // "ZC2:" + Base64, a new nonce each time); "D" deciphers that form and also the additive
    // cipher earlier versions stored (hexadecimal digits, keyed by doChaveCrypt), so an old
    // value still reads and is written back the new way. Any other action, an empty text, or a
    // text that is neither form (or does not verify) gives an empty text.
    static QString doCrypt(const QString& AAction, const QString& ASrc);
    // The key of the earlier cipher: "GERAL"/"CHAVE_CRIPTOGRAFIA", the built-in key when
    // missing or unusable. Only for reading what earlier versions stored.
    static QString doChaveCrypt();
    static const QString ChaveCryptPadrao;
    // Plain passwords an installer may have left in "CONEXAO"/"SENHA": "CONEXAO"/
    // "SENHA_PADRAO_INSTALACAO_1" (default "tumbleak") and "SENHA_PADRAO_INSTALACAO_2".
    static QStringList doSenhasPadraoInstalacao();
    static bool IsSenhaPadraoInstalacao(const QString& ASenha);

    // ---- texts and values ----
    static QString doRemoveAcento(const QString& aText);
    // Down to US-ASCII: accents dropped, typographic marks simplified, anything else "?".
    static QString doRemoveAcentoAnsi(const QString& pText);
    // Cut (never rounded) after `Decimais` places: 1.999 with 2 gives 1.99.
    static double doTruncaValores(double Valor, int Decimais);
    // Without - . , : ; * blank / \ _ +
    static QString doLimparString(const QString& ATexto);
    static QString doSomenteNumeros(const QString& AValor);
    static QString doSomenteLetras(const QString& AValor);
    static QString doRetirarZeros(const QString& ATexto);
    static int doContaCaracter(const QString& ATexto, QChar ACaracter);
    static bool doValueIn(int AValue, std::initializer_list<int> AValues);
    static bool doValueIn(int AValue, const QList<int>& AValues);
    // The search text trimmed, upper-cased and reduced to its letters equals an element
    // upper-cased (an element with blanks around it never matches).
    static bool doSubstringExiste(const QStringList& aArrayMatriz, const QString& aTextoBusca);
    // "RRGGBB" to a colour value with red in the low byte; raises zunfo::Exception for a text
    // that is not six hexadecimal digits.
    static quint32 doHexToTColor(const QString& AColor);
    // Position of the first item whose code equals AStr, -1 when none. A drop-down list
    // passes the codes its items carry (any list with count() and itemData(i) works too).
    static int doIndexOfStr(const QStringList& ACodigos, const QString& AStr);
    template <class TComboBox>
    static int doIndexOfStr(const TComboBox& AComboBox, const QString& AStr) {
        for (int i = 0; i < AComboBox.count(); ++i)
            if (AComboBox.itemData(i).toString() == AStr) return i;
        return -1;
    }
    // Copies every readable property of Source to the writable property of the same name of
    // Dest (objectName excepted: it names the object).
    static void doCopyObject(const QObject* Source, QObject* Dest);

    // ---- machine and network ----
    // The station name, the key of every per-station row (sales, cash shifts, printers, queues):
    // "GERAL"/"NOME_COMPUTADOR" (trimmed) when set, else the host name upper-cased; either cut
    // to kTamanhoNomeComputador characters, as the network name of a Windows station is.
    static constexpr int kTamanhoNomeComputador = 15;
    static QString doNomeComputador();
    // "1.0.3.215" is given as "1.0.3.21": four parts, each cut to its first two digits. The
    // running program's version for an empty name; empty for a file whose version is unknown.
    static QString doGetBuildInfo(const QString& AExecutavel);
    static QString doFormataVersao(const QString& AVersao);
    // True when the file is missing, cannot be read, or another program holds a lock on it.
    static bool IsFileOpened(const QString& FileName);
    // A connection to the address's host and port (80/443 by scheme) within 5 s; never raises.
    static bool doTestarComunicacaoInternet(const QString& AUrl);
    // A connection to a public web site ("GERAL"/"HOST_TESTE_INTERNET", a host or host:port,
    // port 443 by default); never raises.
    static bool doTemConexaoInternet();
    // TCP connection with a 3000 ms time-out; a failure shows "Erro: \r\n" + the reason.
    static bool doPing(const QString& AIP, int APorta);
    // The folder picker of the screen layer; empty when cancelled or when none is installed.
    static QString doSelecionaDiretorio();
    using TSeletorDiretorio = std::function<QString(const QString& caption)>;
    static void SetSeletorDiretorio(TSeletorDiretorio seletor);
};

}  // namespace zunfo::Helper::System
