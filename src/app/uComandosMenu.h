#pragma once
// The main window's commands as one table: where each sits on the ribbon, what it checks
// before it runs (guards), how it opens its screen, and which screen or action it reaches.
// The ribbon builds itself from this table, the executor runs an entry, and the screens of
// the other areas only register their factory under their class name. No widgets here.
#include "ui/uAberturaTela.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zunfo::app {

// Guards, tested in this order when a command has several.
enum class TGuarda {
    Caixa,               // C: an open cash shift, offering to open one
    Configuracao,        // P: the user's configuration right
    Tecnico,             // T: technician access
    PlanoContas,         // A: a chart of accounts exists (refusal text of the command)
    PlanoContasInverso,  // the old account list: only while no chart exists
    Servidor,            // S: this station is the database server
};

enum class TAbertura {
    Nenhuma,          // an action in place
    Espera,           // W: behind the wait window
    Direta,           // D: created, shown modally, freed
    Aplicacao,        // F: created by the application object
    EsperaAplicacao,  // W with F inside
};

enum class TAcao {
    AbreTela,
    FechaSistema,
    Backup,        // the main window's database backup routine
    CargaBalanca,  // the scale load file, after a question
    Balcao,        // touch or keyboard counter by CKBALCAOMODOTOUCH
    Release,       // release notes page in the screen's browser
};

// Refusal texts of the chart-of-accounts guard (title "ERRO").
enum class TTextoPlano { Nenhum, A1, A2, A3 };

// Arguments of the single-table lists (TfrmModeloConsultaTabelaUnica and descendants).
using TConsultaTabelaUnica = ui::TConsultaTabelaUnica;

struct TArgumentosTela {
    QVariantList valores;  // constructor arguments after the owner, in order
    QVariantMap campos;    // fields set after creating and before showing
    std::optional<TConsultaTabelaUnica> lista;
};

struct TComandoMenu {
    QString controle;  // component name of the button or menu item
    QString caption;
    QString handler;
    QString aba;           // tab component; empty: kept in the item store only
    int grupo = 0;         // group of the tab, from 0
    QString submenu;       // submenu component holding the item, or empty
    QString submenuCaption;
    bool iniciaSubgrupo = false;
    std::vector<TGuarda> guardas;
    TTextoPlano textoPlano = TTextoPlano::Nenhum;
    TAbertura abertura = TAbertura::Nenhuma;
    QString textoEspera;   // W: the wait window's text
    TAcao acao = TAcao::AbreTela;
    QString tela;          // class of the screen opened
    TArgumentosTela argumentos;

    bool Possui(TGuarda g) const;
    bool Armazenado() const { return aba.isEmpty(); }
};

struct TAbaMenu {
    QString componente;
    QString caption;
    QString fechar;  // its "SAIR DO SISTEMA" button
};

// The nine tabs, left to right.
const std::vector<TAbaMenu>& AbasMenu();
// Every command: the tabs' items in their order, then the stored items.
const std::vector<TComandoMenu>& ComandosMenu();
// nullptr when no command has the control name.
const TComandoMenu* ComandoMenu(const QString& controle);

QString TextoPlanoContas(TTextoPlano texto);
extern const char* const TituloTelaIndisponivel;  // "AVISO"
extern const char* const TextoTelaIndisponivel;
extern const char* const TextoBackupServidor;
extern const char* const TextoPlanoContasNovo;
extern const char* const TextoCargaBalanca;
extern const char* const EsperaPadrao;  // "Iniciando ..."

// What the guards and the commands ask of the main window's services.
class IGuardasComando {
public:
    virtual ~IGuardasComando() = default;
    // Each ends the command with zunfo::EAbort after its own message when it refuses.
    virtual void ForcaAberturaCaixa() = 0;
    virtual void VerificaAcessoConfiguracao() = 0;
    // The technician access dialog; true when it closed with OK.
    virtual bool AcessoTecnico() = 0;
    virtual bool PossuiPlanoDeContas() = 0;
    // Without a chart: offers the default chart that ships with the program; true when it was
    // imported (the command then goes on).
    virtual bool ImportaPlanoContasPadrao() { return false; }
    virtual bool ComputadorServidor() = 0;
    // CONF/CONFIGURACAO.XML
    virtual bool LerBoolean(const QString& sNome, bool padrao) = 0;
    // Config.ini
    virtual QString LeString(const QString& secao, const QString& campo, const QString& padrao) = 0;
    virtual int IdEmpresa() = 0;
    virtual void FechaSistema() = 0;
};

// A screen created by a command, shown modally and freed when the command ends.
class ITelaMenu {
public:
    virtual ~ITelaMenu() = default;
    virtual void DefineCampo(const QString& nome, const QVariant& valor) { (void)nome; (void)valor; }
    // Presses one of the screen's controls (a button, a label's click) by its name.
    virtual void Aciona(const QString& controle) { (void)controle; }
    virtual int ShowModal() = 0;
};

struct TContextoTela {
    QObject* dono = nullptr;  // the main window, or nullptr for the application (F)
    const TArgumentosTela& argumentos;
};

using TFabricaTela = std::function<std::unique_ptr<ITelaMenu>(const TContextoTela&)>;
using TAcaoMenu = std::function<void()>;

// Where the other areas register their screens and the actions the commands call.
class TTelasMenu {
public:
    TTelasMenu() = delete;
    static void Registra(const QString& classe, TFabricaTela fabrica);
    static void RegistraAcao(TAcao acao, TAcaoMenu executa);
    static void Remove(const QString& classe);
    static void RemoveAcao(TAcao acao);
    static void Limpa();
    static bool Disponivel(const QString& classe);
    static bool AcaoDisponivel(TAcao acao);
    // A screen of a registered class, outside any command (nullptr when not registered).
    static std::unique_ptr<ITelaMenu> Cria(const QString& classe, QObject* dono, const TArgumentosTela& args);
    // The screen variable of the class: the screen a running command holds, or nullptr.
    static ITelaMenu* Atual(const QString& classe);

private:
    friend class TExecutorComandos;
    static std::map<QString, TFabricaTela>& fabricas();
    static std::map<TAcao, TAcaoMenu>& acoes();
    static std::map<QString, ITelaMenu*>& atuais();
};

// Runs a command: its guards in order, then its opening pattern or action. Refusals end with
// zunfo::EAbort or a plain return after their message; other errors reach the caller after
// the wait window has closed and the screen is freed.
class TExecutorComandos {
public:
    TExecutorComandos(IGuardasComando& guardas, QObject* dono);
    // The modal result of the screen the command showed; 0 when it showed none.
    int Executa(const TComandoMenu& comando);
    void Executa(const QString& controle);
    // The ribbon's customization: technician access first.
    bool PermitePersonalizacao();
    // The screen class the command opens now (the counter by its setting).
    QString TelaDoComando(const TComandoMenu& comando);
    // The address of the release notes page.
    QString UrlRelease();

private:
    bool executaGuardas(const TComandoMenu& comando);
    int abre(const TComandoMenu& comando, const QString& classe, const TArgumentosTela& args);
    void executaAcao(TAcao acao);
    static void avisaIndisponivel();

    IGuardasComando& m_guardas;
    QObject* m_dono;
};

}  // namespace zunfo::app
