#pragma once
// The settings screen without its widgets: the value of every control (by objectName), the
// loader that fills them from the four stores (Config.ini, CONF/CONFIGURACAO.XML, the company
// row, config_mobile) and the saver that writes them back, in the screen's fixed order. The
// form only copies values to and from its controls. Pages other areas fill plug in through
// TEtapasConfiguracao (their loader and saver steps, their checks) and through their entries
// in TCatalogoConfiguracao, so this file never changes for them.
#include "admin/uCatalogoConfiguracao.h"
#include "printing/uTrabalhosImpressao.h"

#include <QHash>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace zunfo {
class TLoteConfiguracaoXML;
}

namespace zunfo::admin {

class TLoteConfigIni;
class TConfiguracaoDados;

using TValores = QHash<QString, QVariant>;

// Labels and switches the loader works out besides the controls' values.
struct TEstadoConfiguracao {
    QString ultimoEnvio;      // lblUltimoEnvio ("" when nothing was sent)
    QString versao;           // lblVersaoEXE
    QString dataAtualizacao;  // lblDataAtualizacao
    QString textoReleases;    // lblReleases
    bool linkReleasesVisivel = true;
    QString enderecoReleases;  // linkReleases' address
    bool manutencaoHabilitada = false;  // btnManutencaoBanco: only on the database server
    bool enderecoMobileEditavel = false;  // edtIPComanda unlocked ("Alterar Endereço Mobile")
    QString enderecoCardapio;  // edtURLCardapioDigital
    QString enderecoMonitor;   // edtURLMonitorPreparo
};

// What a save changes in the running main window.
struct TAplicacaoMenu {
    bool reiniciaImpressaoMobile = false;  // Projeto.bTerminouImpMobile was set
    int intervaloImpressaoMobile = kDelayImpressaoMobilePadrao;  // ms
    bool integracaoDeliveryAtiva = false;  // tmrIntegracaoDelivery started
    int intervaloIntegracaoDelivery = 10000;
    bool filaImpressaoAtiva = false;       // ESC/POS mode: tmrFilaImpressao restarted, pmFilaImpressao enabled
    int intervaloFilaImpressao = 5000;
    bool statusTavlio = false, statusDeliveryMuch = false, statusAnotaAi = false, statusIfood = false, statusWabiz = false;
    bool monitorDelivery = false, monitorAndroid = false, monitorTerminal = false, monitorNFCe = false, monitorCloud = false;
    bool cargaBalanca = false;    // dxBarButtonCargaBalanca
    bool menuTef = false;         // dxBarButtonMenuTef
    bool consoleFiscal = true;    // GERAL/TIPO_CUPOM <> 2
    bool vendas = true;           // counter, PDV and touch sale: GERAL/PERMITE_FECHAR_CONTA
    bool imprimeIngrMesa = false, imprimeIngrDelivery = false, imprimeIngrComanda = false;
};

// The main window's side; the program block installs it (nullptr: nothing is applied).
class IMenuConfiguracao {
public:
    virtual ~IMenuConfiguracao() = default;
    // Reload the company record, apply the timers, panels, menu entries and buttons, and
    // rebuild the window's title.
    virtual void AplicaConfiguracao(const TAplicacaoMenu& a) = 0;
};
void SetMenuConfiguracao(IMenuConfiguracao* menu);
IMenuConfiguracao* MenuConfiguracao();

// The screen's steps another area fills.
enum class TEtapaConfiguracao {
    CarregaCertificados,  // loader 4
    CarregaDispositivos,  // loader 7: device and SAT lists
    CarregaComConfigIni,  // loader 11 (only when Config.ini exists)
    CarregaFinal,         // loader 12: IMPRESSAO, TEF, last numbers
    GravaImpressao,       // saver 7
    GravaNFe,             // saver 11 (NF-e page active)
    GravaNFCe,            // saver 12 (NFC-e page active)
    GravaTerminal,        // saver 13 (micro-terminal page active)
    GravaCatracaBalanca,  // saver 14
    GravaIntegracao,      // saver 14 (delivery-integration page active)
    GravaMonitoramentoTef,  // saver 14
};

class TEtapasConfiguracao {
public:
    using TEtapa = std::function<void(TConfiguracaoDados&)>;
    // A check run before anything is written; false refuses the save (after its own message).
    using TVerificacao = std::function<bool(TConfiguracaoDados&)>;
    TEtapasConfiguracao() = delete;
    static void Registra(TEtapaConfiguracao etapa, TEtapa fn);
    static void RegistraVerificacao(TVerificacao fn);
    static void Limpa();
    // Changes at every Limpa, so a registrant can tell whether its steps are still there.
    static int Geracao();
    static void Executa(TEtapaConfiguracao etapa, TConfiguracaoDados& dados);
    static bool Verifica(TConfiguracaoDados& dados);
};

class TConfiguracaoDados {
public:
    TConfiguracaoDados();
    ~TConfiguracaoDados();

    TValores valores;           // by control name
    QVariantMap empresa;        // the company row as loaded (column -> value)
    TEstadoConfiguracao estado;
    int paginaAtiva = pgGeral;
    QString foco;               // the control a refused save points at
    TAplicacaoMenu aplicado;    // what the last save applied

    QVariant Valor(const QString& controle) const;
    void SetValor(const QString& controle, const QVariant& v) { valores.insert(controle, v); }

    // The stores of the running load or save (nullptr outside them), for the steps of others.
    TLoteConfigIni* Ini() const { return m_ini.get(); }
    TLoteConfiguracaoXML* XML() const { return m_xml.get(); }

    // The loader's steps in order. Errors of config_mobile raise with their message.
    void Carrega();
    // The saver; false when a check refused it (its message shown, nothing written). Database
    // errors raise.
    bool Grava();

    // The pieces, for the steps of others and the tests.
    void CarregaEmpresa();
    void RecuperaValoresXML();
    void SalvaValoresXML();
    static QString ArquivoCFG();  // CONF/CONFIGURACAO.XML
    static QString IPLocal();
    static void SetIPLocal(std::function<QString()> fn);
    // The waiter app's address without the scheme: the stored one or "<ip>:8888/comanda/".
    static QString EnderecoComandaPadrao();
    // The values a screen shows once loaded (a list without the stored item shows none)
    // become the ones a later save compares with.
    void FixaCarregados() { m_carregados = valores; }

private:
    struct TXmlDaVez;
    struct TArmazensDaVez;
    void carregaChaves(TEtapaChave etapa);
    void carregaLinhasNomeadas();
    void gravaChavesEtapa(int etapa);
    // A save writes the active page's entries, and another page's only when it was changed
    // since the load (every entry when nothing was loaded): one page's Gravar never rewrites
    // what another page shows.
    bool deveGravar(const TItemConfiguracao& i) const;
    TValores m_carregados;  // the values as the last load left them
    bool verificaGravacao();
    void gravaEmpresa();
    TAplicacaoMenu calculaAplicacao() const;
    std::unique_ptr<TLoteConfigIni> m_ini;
    std::unique_ptr<TLoteConfiguracaoXML> m_xml;
};

// Decimal values kept as text in Config.ini use the decimal comma whatever the locale.
QString TextoDecimal(double v, int casas);
double DecimalDoTexto(const QString& s, bool* ok = nullptr);

}  // namespace zunfo::admin
