#pragma once
// The equipment pages' widgets and handlers on the settings screen: the printers list with its
// menu and buttons, the receipt-layout and ESC/POS groups, the scale reading and label tests,
// the drawer test, the micro-terminal server's controls, and the screen's field behaviours
// (the boxes that enable their groups, the stock warning, the document mask, the receipt
// message length). One TPaginasEquipamentos lives on each screen (objectName
// "paginasEquipamentos"); its handlers work on the values standing on the screen.
#include "admin/uEquipamentosConfiguracao.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <functional>

class QListWidget;
class QPlainTextEdit;
class QLabel;
class QPushButton;

namespace zunfo {
class TZORePosPrinter;
}

namespace zunfo::admin {

class TfrmConfiguracao;

// The program block's side: the technician's prompt, the printing forms the pages open, the
// drawer's driver and the list's icons. Each has a default; tests replace them.
struct TJanelasEquipamentos {
    std::function<bool()> acessoTecnico;               // TfrmSenhaTecnico ended with OK
    std::function<bool(QWidget* dono, int id)> cadastroImpressora;  // TfrmCadastroImpressoras ended with OK
    std::function<void(QWidget* dono)> gerenciamentoImpressoras, produtoImpressora, filaImpressoes, testarPing;
    std::function<TZORePosPrinter&()> driverGaveta;    // the SAT data module's, else the screen's own
    std::function<QIcon(int indice)> iconeImpressora;  // 1, 2, 3
};
TJanelasEquipamentos& JanelasEquipamentos();

// Catalogue entries, steps, page widgets, tools and field behaviours (the program block).
void RegistraPaginasEquipamentos();

class TPaginasEquipamentos : public QObject {
    Q_OBJECT
public:
    explicit TPaginasEquipamentos(TfrmConfiguracao& tela);
    ~TPaginasEquipamentos() override;
    static TPaginasEquipamentos* De(TfrmConfiguracao& tela);

    // printers (20.125 menu, 20.140 buttons)
    void doCarregaIconesImpressoras();
    void doCarregaImpressorasPreFechamento(const QString& controle, const QString& aSelecionado);
    void recarregaPapeis(const QStringList& controles);
    QString CodigoSelecionado() const;
    void lvImpressorasDblClick();
    void T1Click();
    void E1Click();
    void A1Click();
    void G1Click();
    void btnTestarComunicacaoImpressoraClick();
    void AdvGlowButton18Click();
    void btnProdutoImpressoraClick();
    void AdvGlowButton37Click();
    void btnTestarIPClick();
    void rgSuporteESCPOSClick();
    void rgModoEscposDepartamentoClick();
    // drawer and scale
    void btTestarGavetaClick();
    void btBalancaLerPesoClick();
    void ZOReBAL1LePeso(const TTesteBalanca::TLeitura& leitura);
    void AdvGlowButton1Click();
    void btnDiretorioExportacaoClick();
    void AdvGlowButton2Click();
    TTesteBalanca& Balanca() { return m_balanca; }
    // micro terminals
    void btnAtivarMicroTerminalClick();
    void btnDesativarMicroTerminalClick();
    void btnAtualizarTerminaisConectadosClick() { AtualizarConexoes(); }
    void AtualizarConexoes();
    bool VerificaSelecionado();
    QStringList Marcados() const;
    void btnLimparDisplayClick();
    void btnEnviarTextoClick();
    void btnSolicitarPesoBalancaClick();
    void rgTipoAplicacaoTerminalClick();
    // A connect or disconnect of the server, on the interface thread.
    void ConexaoTerminal(const QString& ip, bool conectou);
    // field behaviours
    void AplicaComportamentos();
    void Habilita(const QString& governante);
    void ckbBloqueiaVendaEstoqueClick();
    // The document's mask by its kind; reformata: the value takes it at once (a kind chosen).
    void CNPJ_CPF(bool reformata = true);
    void CortaMensagem(const QString& campo);

    QListWidget* lvImpressoras = nullptr;
    QListWidget* ckbListTerminais = nullptr;
    QPlainTextEdit* mmRetorno = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* sttPeso = nullptr;
    QLabel* sttResposta = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend void RegistraPaginasEquipamentos();
    struct TBotao {
        const char* nome;
        const char* texto;
        void (TPaginasEquipamentos::*fn)();
    };
    QPushButton* ligaBotao(const TBotao& b, QWidget* pai);
    void montaImpressao(QWidget* pagina);
    void montaBalanca(QWidget* pagina);
    void montaGaveta(QWidget* pagina);
    void montaMicroTerminal(QWidget* pagina);
    void liga();
    QString texto(const char* controle) const;
    int indice(const char* controle) const;
    bool modoEscpos() const;

    TfrmConfiguracao& m_tela;
    TTesteBalanca m_balanca;
    bool m_ligado = false;
};

}  // namespace zunfo::admin
