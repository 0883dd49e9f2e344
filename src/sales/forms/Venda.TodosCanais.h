#pragma once
// TfrmTodosCanaisVenda: one window from which the cashier works every sales channel. A top
// bar with a panel per channel (tables, tabs, delivery, counter, PDV), the exit, the settings
// and a tools menu; below it the chosen channel's own screen, embedded without its border.
// One channel screen lives at a time; it is freed (never closed) when another channel is
// chosen, the same one is touched again or the launcher ends, so a sale open on it stays
// open in the database and the screen takes it up again next time.
#include <QDialog>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QVBoxLayout;

namespace zunfo::vendas {

class TfrmTodosCanaisVenda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTodosCanaisVenda(QWidget* parent = nullptr);
    ~TfrmTodosCanaisVenda() override;

    static constexpr int kCanais = 5;
    // Stored colour values (blue-green-red order).
    static constexpr unsigned CorDestaque = 2770871;
    static constexpr unsigned CorNormal = 5263440;

    // Whether the Tavlio integration is on; the program installs the marketplace's switch.
    static std::function<bool()>& IsIntegraComTavlio();

    QDialog* fFormMesa = nullptr;
    QDialog* fFormComanda = nullptr;
    QDialog* fFormDelivery = nullptr;
    QDialog* fFormBalcao = nullptr;
    QDialog* fFormBalcaoTouch = nullptr;
    QDialog* fFormPDV = nullptr;

    void doCriaFormulario(int aIndice);
    bool IsFormularioEstaAberto(int aIndice) const;
    void doLiberarFormularios();
    void doDesfocarPanels();
    void doDestacarPanel(int aIndice);
    void doDesfocarPanel(int aIndice);
    void doLiberaCanalVenda();
    void doHabilitaMenus();
    // The embedded screen, nullptr when none.
    QDialog* FormularioAtual() const;
    // The panel's colour as shown (RGB), for the channel 1 to 5.
    QColor CorPanel(int aIndice) const;

    QFrame* pnlTopo;
    QFrame* pnlCanal[kCanais];
    QLabel* imgCanal[kCanais];
    QLabel* lblCanal[kCanais];
    QFrame* pnlSair;
    QLabel* imgSair;
    QLabel* lblSair;
    QLabel* imgConfiguracoes;
    QLabel* imgOutrasOpcoes;
    QMenu* pmOutrasOpcoes;
    QAction* mnuReimprimirVenda;
    QAction* mnuCancelarVenda;
    QAction* mnuTransacoesTEF;
    QAction* mnuGerarCupomFiscal;
    QAction* mnuCupomFiscal;
    QAction* mnuComandaMobile;
    QAction* mnuSincronizarTavlio;
    QAction* mnuGerenciamentoImpressoras;
    QAction* mnuFilaImpressao;
    QAction* mnuComunicacaoImpressoras;
    QFrame* pnlConteudo;
    QLabel* imgLogo;

    void doConfiguracoes();
    void doGerenciamentoImpressoras();
    void doSair();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    QDialog* criaTela(int aIndice);
    QDialog*& campo(int aIndice);
    void libera(QDialog*& f);
    void abreFerramenta(const QString& classe, const QVariantList& args = {});
    QVBoxLayout* m_conteudo = nullptr;
    bool m_mostrado = false;
    QDialog* m_mostrarAposEspera = nullptr;  // made behind the wait band, shown once it is gone
    void mostraTelaCriada();
};

}  // namespace zunfo::vendas
