#pragma once
// The integration pages of the settings screen without their widgets: the Delivery page (the
// delivery monitor and the five marketplace connectors), Gestão Online and TEF, as catalogue
// entries and loader and saver steps; the credential checks, the Tavlio address lookup and the
// product export for the Delivery Much menu import.
//
// Every credential of these pages (users, passwords, client ids and secrets, tokens, the Tavlio
// hash, the iFood codes) lives in Config.ini enciphered by TSegredos and is deciphered when
// read; a value an older version left in plain is accepted and stored enciphered by the next
// save. A settings-file row of a credential, where the screen keeps one, is enciphered too.
#include "admin/uConfiguracaoDados.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace zunfo::admin {

// One enciphered key and the control that shows it.
struct TSegredoIntegracao {
    const char* controle;
    const char* secao;
    const char* chave;
    // The connector's application credential shown while the key is empty (0: none).
    int padrao;  // 0 none, 1 client id, 2 client secret
    int plataforma;  // TPlataformaIntegracao, for padrao
};
const QList<TSegredoIntegracao>& SegredosIntegracao();

class TConfiguracaoIntegracao {
public:
    TConfiguracaoIntegracao() = delete;

    // Adds the three pages' entries to the catalogue and their steps to the loader and saver.
    // Entries replace themselves; steps are added once per call (the program block calls it
    // once, tests after each TEtapasConfiguracao::Limpa).
    static void Registra();

    // Loader: the credentials deciphered (the connector's default where the key is empty),
    // the monitor button's state and the Tavlio address.
    static void Carrega(TConfiguracaoDados& d);
    // Saver, delivery-integration page only: the credentials enciphered, GRAVAR_LOG false and
    // the Tavlio address.
    static void Grava(TConfiguracaoDados& d);

    // Values the loader puts besides the controls.
    static constexpr const char* StatusMonitor = "STATUS_MONITOR";  // bool
    static constexpr const char* UrlTavlio = "lblURLTavlio";        // text

    // The two cloud-page links of Gestão Online (GERAL/URL_PAINEL_CLIENTE, GERAL/URL_PAINEL_CONTADOR).
    static QString EnderecoPainelCliente();
    static QString EnderecoPainelContador();

    // The bell file of the test button: "<program folder>/toque/<Toque N.wav>"; empty when it
    // is not there.
    static QString ArquivoCampainhaTeste();
    // Plays it without waiting; nothing when the file is missing.
    static void doTestarCampainha();
};

// The checks and lookups of the Delivery page's tool buttons.
class TFerramentasIntegracao {
public:
    TFerramentasIntegracao() = delete;

    // The three credential checks on the stored settings: "MENSAGEM SISTEMA" / "Credenciais
    // Válidas !" or "ERRO" / "Não foi possível validar suas credenciais !" (the reason only in
    // the log). True when valid.
    static bool TestaAnotaAi();
    static bool TestaDeliveryMuch();
    static bool TestaWabiz();

    // The Tavlio public address for the hash typed; nullopt when refused (its message shown)
    // or failed ("ERRO" with the reason). An unknown hash answers "".
    static std::optional<QString> ConsultaUrlTavlio(const QString& aHash);

    // What the iFood wizard hands back.
    struct TCredenciaisIfood {
        QString clientId, clientSecret, idLoja, codigoAtivacao, codigoAutorizacao, hashVerificacao;
    };
    // The iFood connector's wizard and store test, installed by the iFood link (nullptr: none).
    using TAssistenteIfood = std::function<std::optional<TCredenciaisIfood>(QObject* dono)>;
    using TTesteLojaIfood = std::function<void(const QString& token, const QString& idLoja)>;
    static void SetIfood(TAssistenteIfood assistente, TTesteLojaIfood teste);
    // The wizard: its values, the hash stored in IFOOD/HASH_VERIFICACAO; nullopt when cancelled
    // or not available.
    static std::optional<TCredenciaisIfood> GeraCredenciaisIfood(QObject* dono);
    // The test's refusals ("** ATENÇÃO **"), then the store test with IFOOD/TOKEN_DISTRIBUIDO.
    // False when refused (nothing sent).
    static bool TestaIfood(const QString& aClientId, const QString& aClientSecret, const QString& aCodigoAutorizacao,
                           const QString& aIdLoja);

    // The export query's statement (the union, ordered by ordem, ID_PDV).
    static QString SqlExportacao();
    // The grid's columns from the query's fields: name and kind ("String", "Smallint",
    // "Integer", "Float", "DateTime").
    struct TColunaGrade {
        QString campo;
        QString tipo;
    };
    static QList<TColunaGrade> doBindFieldGrid(const QStringList& campos, const QList<int>& tiposMeta);
    // Runs the query and writes the old ".xls" workbook; raises on failure.
    static void ExportaProdutos(const QString& aArquivo);

    // The internet probe (tests replace it).
    static inline std::function<bool()> IsExisteConexaoInternet;
    static bool TemInternet();
    static QString TextoSemInternet();
};

}  // namespace zunfo::admin
