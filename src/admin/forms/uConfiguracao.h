#pragma once
// TfrmConfiguracao: the settings screen. A tree of pages (tvMenu) beside a page control with
// hidden tabs (pcPrincipal), "Gravar" and "Fechar". The pages are built from the settings
// catalogue; showing the screen runs the loader, "Gravar" the saver (TConfiguracaoDados). Other
// areas put their own widgets on their pages through RegistraPagina and their tool buttons
// through RegistraFerramenta, so a screen created with -1 and never shown can still press them.
#include "admin/uConfiguracaoDados.h"
#include "ui/uPadrao.h"

#include <QHash>
#include <functional>
#include <memory>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace zunfo::admin {

class TfrmConfiguracao : public ui::TfrmPadrao {
    Q_OBJECT
public:
    // tab_visivel >= 0: that page is the only one shown; -1: every page, Geral first.
    explicit TfrmConfiguracao(QWidget* owner = nullptr, int tab_visivel = -1);
    ~TfrmConfiguracao() override;

    // ---- what other areas plug in ----
    using TMontaPagina = std::function<void(TfrmConfiguracao& tela, QWidget* pagina)>;
    static void RegistraPagina(int pagina, TMontaPagina monta);
    // A tool button by name (Aciona presses it, shown or not).
    using TFerramenta = std::function<void(TfrmConfiguracao& tela)>;
    static void RegistraFerramenta(const QString& nome, TFerramenta acao);
    // Run after every load, once the controls show the loaded values.
    static void RegistraAposCarga(TFerramenta acao);
    static void LimpaRegistros();

    // ---- the screen ----
    TConfiguracaoDados& Dados() { return m_dados; }
    int PaginaAtiva() const;
    void SetPaginaAtiva(int pagina);
    QWidget* Pagina(int pagina) const;
    QWidget* Controle(const QString& nome) const;
    // The group box of that caption on a page (made when missing), a control's caption label.
    QGroupBox* Grupo(int pagina, const QString& titulo);
    QLabel* Rotulo(const QString& controle) const;
    // Controls to values and back.
    void LeControles();
    void PoeControles();
    // FormShow's loader inside the wait message; btConfirmarClick's saver.
    void Carrega();
    void btConfirmarClick();
    void btCancelarClick();
    void tvMenuClick();
    // Presses a control by name: a registered tool, a button, a menu action.
    bool Aciona(const QString& nome);

    // ---- handlers of the pages ----
    void rgTipoCouvertMesaClick();
    void rgTipoCouvertComandaClick();
    void edMobileChange();
    void ckFechamentoCaixaEmailClick();
    void ckUtilizaIDChamadaClick();
    void N5Click();              // "Alterar Endereço Mobile"
    void AtualizaQrCodes();
    void L1Click();              // maintenance: cleaning
    void R1Click();              // maintenance: reindexing
    void testaImpressora(const QString& impressora, const QString& local);
    void linkReleasesLinkClick();
    void imgQrCodeClick();
    void cxImage2Click();
    // Company data, address lookups, mail account and the test message.
    void btnBaixarDadosEmpresaClick();
    void acBuscaCEPExecute();
    void acBuscaCidadeExecute();
    void AdvGlowButton16Click();
    void btnTestarEmailClick();
    void ZOReMailMailProcess(int status);
    // The QR code of ATexto drawn into a picture of AWidth x AHeight.
    static QPixmap QrCodeToCanvas(int AWidth, int AHeight, const QString& ATexto);

    QTreeWidget* tvMenu;
    QTabWidget* pcPrincipal;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnManutencaoBanco;
    QLabel* lblUltimoEnvio;
    QLabel* lblVersaoEXE;
    QLabel* lblDataAtualizacao;
    QLabel* lblReleases;
    QLabel* linkReleases;
    QLabel* imgQrCode;
    QLabel* imgQrCodeCardapio;
    QLabel* edtURLCardapioDigital;
    QLabel* edtURLMonitorPreparo;
    QLabel* lblStatus;

protected:
    void PrimeiraExibicao() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaTela();
    void montaPagina(int pagina);
    QWidget* criaControle(const TItemConfiguracao& i, QWidget* pai, QLabel*& rotulo);
    void extrasGeral(QWidget* pagina);
    void extrasMobile(QWidget* pagina);
    void extrasCardapio(QWidget* pagina);
    void extrasMonitor(QWidget* pagina);
    void extrasEmpresa(QWidget* pagina);
    void extrasEmail(QWidget* pagina);
    // Beside the service-fee percentage (Geral) and each "Cobra Taxa de serviço" (Mesas,
    // Comandas): what the two together charge, kept up to date while either changes.
    void extrasTaxaServico();
    void couvert(const char* radio, const char* fem, const char* masc, const QString& outro);
    void abreEndereco(const QString& url);
    QGroupBox* grupo(int pagina, const QString& titulo);

    TConfiguracaoDados m_dados;
    int m_tabVisivel;
    bool m_carregado = false;
    QHash<QString, QWidget*> m_controles;
    QHash<QString, QLabel*> m_rotulos;
    QHash<QString, QGroupBox*> m_grupos;  // "<page>|<caption>"
    QList<QWidget*> m_conteudoPaginas;
};

}  // namespace zunfo::admin
