#pragma once
// TfrmDetalhesNFe ("Detalhes NF-e"): the NF-e typed by hand before it is sent: header,
// issuer, recipient, items with their taxes, freight, complementary information, referenced
// key, linked sale coupons and totals. The console opens it (new or the current note) and
// refreshes its list after a save; the work is done by TEdicaoNFe and TCalculoItemNFe.
#include "core/uConsultaCep.h"
#include "fiscal/nfe55/uEdicaoNFe.h"
#include "fiscal/nfe55/uItemNFe.h"
#include "ui/uFrmModelo.h"

#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QVBoxLayout;

namespace zunfo::ui {
class TVigiaAlteracoes;
}

namespace zunfo {

class Exception;
class TdmNFeDados;

class TfrmDetalhesNFe : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmDetalhesNFe(TdmNFeDados& aDados, QWidget* parent = nullptr);
    ~TfrmDetalhesNFe() override;

    // The editor while it is shown (the linking screen reaches it through this).
    static TfrmDetalhesNFe* frmDetalhesNFe();
    // The console's way in: the editor created, given its operation and shown modally.
    static int Executa(TdmNFeDados& aDados, TOperacao aOperacao, QWidget* aDono,
                       const std::function<void()>& aAtualizaTela = {}, const std::function<void()>& aStatusBotoes = {});

    TOperacao FOperacao = TOperacao::opInsert;
    TOperacao FOperacaoItem = TOperacao::opNone;
    QString FIdNota;
    double FSubTotal = 0;
    QString FNCM, FGTIN;

    // The console's refresh after a save and its enabling of actions when shown.
    std::function<void()> AtualizaTela;
    std::function<void()> StatusBotoes;
    // Replaceable for tests: the internet probe and the postal-code lookup.
    std::function<bool()> IsExisteConexaoInternet;
    std::function<TEndereco(const QString&)> ConsultaCEP;

    TdmNFeDados& Dados() { return FDados; }

    void MudaAba(int Indice);
    int AbaAtiva() const;
    bool ValidarPreenchimentoNFe();
    void PreencheDadosCliente(const QVariantMap& aCliente);
    void AutoCompletarCliente();
    void DoBuscaEnderecoDestinatario(const QString& aCEP);
    void DoBuscaCodigoIBGEDestinatario(const QString& aCEP);
    void PesquisarEndereco();
    void PesquisarCodigoIBGE();
    void PesquisarClientes();
    void PesquisarProdutos();
    void PesquisarNCM();

    void PreencheDadosProduto(const QVariantMap& aProduto);
    void AutoCompletarProduto();
    void AutoCompletarNCM();
    void CalculaItem();  // leaving a value field
    void CalculaICMS();
    void CalculaPIS();
    void CalculaCOFINS();
    void CalcularTagsRTC(bool aRecarregarBaseCalculo);
    void RecalcularTributos();
    bool PodePreencherTagsRTC();
    bool ValidarPreenchimentoProduto();
    void GravarProduto();
    void EditarProduto();
    void RemoverProduto();
    void LimparCamposProduto();
    void CarregaItensNotaFiscal();
    void AtualizaTotalizadores(const QString& IdNota = QString());

    void MensagemCreditoSimplesNacional();
    void SelecionarCupons();
    void ExcluirCupom();
    void CarregaCupons();
    int GerarNumeroNota(int Serie, int Ambiente);
    bool GravarNota();
    void Gravar();

    // The fields as typed, and the item fields.
    TCamposNFe Campos() const;
    void MostraCampos(const TCamposNFe& c);
    TItemNFe ItemDigitado() const;
    void MostraItem(const TItemNFe& i);
    void MostraItens();
    void MostraCuponsGrid();

    // Widgets (objectNames as named here).
    QLabel *lblNumero, *lblSerie, *lblChave, *lblSituacao;
    QStackedWidget* pgcPrincipal;
    QPushButton *btnAnterior, *btnProximo, *btnGravar, *btnCancelar;

    QLineEdit *edtModelo, *edtMunicipioOcorrencia, *edtDataEmissao, *edtDataSaida, *edtNaturezaOperacao,
        *edtDescricaoPagamento;
    QComboBox *cbxFinalidade, *cbxVersao, *cbxAmbiente, *cbxFormaPagamento, *cbxDestino, *cbxUFOcorrencia,
        *cbxTipoAtendimento, *cbxMeioPagamento;
    QRadioButton *rbEntrada, *rbSaida;

    QLineEdit *edtEmitCNPJ, *edtEmitRazao, *edtEmitIE, *edtEmitTelefone, *edtEmitCEP, *edtEmitLogradouro,
        *edtEmitNumero, *edtEmitBairro, *edtEmitCidade, *edtEmitUF, *edtEmitCodMunicipio, *edtEmitAliquotaSN;
    QComboBox* cbxEmitRegime;

    QLineEdit *edtPesquisaCliente, *edtDestDocumento, *edtDestIE, *edtDestEmail, *edtDestFone, *edtDestCEP,
        *edtDestLogradouro, *edtDestNumero, *edtDestBairro, *edtDestCidade, *edtDestCodMunicipio;
    QComboBox *cbxTipoContribuinte, *cbxDestUF;
    QRadioButton *rbConsumidorNao, *rbConsumidorSim;
    QPushButton *btnPesquisarEndereco, *btnPesquisarIBGE, *btnCadastrarCliente;
    QTableWidget* grdClientes;

    QTableWidget* grdItens;
    QPushButton *btnGravarProduto, *btnRemoverProduto, *btnEditarProduto, *btnCadastrarProduto;
    QStackedWidget* pgcItem;
    QLineEdit *edtPesquisaProduto, *edtCodProduto, *edtQuantidade, *edtValorUnitario, *edtDesconto, *edtTotal,
        *edtLeiTransparencia, *edtOutros, *edtFrete, *edtSeguro;
    QComboBox* cbxUnidade;
    QTableWidget* grdProdutos;
    QLineEdit *edtNCM, *edtCEST, *edtRedBCICMS, *edtBCICMS, *edtAliqICMS, *edtVlICMS;
    QComboBox *cbxCFOP, *cbxOrigem, *cbxCSOSN;
    QTableWidget* grdNCM;
    QComboBox *cbxPIS, *cbxCOFINS;
    QLineEdit *edtBCPIS, *edtAliqPIS, *edtVlPIS, *edtBCCOFINS, *edtAliqCOFINS, *edtVlCOFINS;
    QPlainTextEdit* mmInfAdicional;
    QLineEdit *edtSTBase, *edtSTAliquota, *edtSTValor, *edtSTSubstituto, *edtPercDevolucao, *edtIPIDevolucao;
    QLineEdit *edtRefCST, *edtRefCClassTrib, *edtAliqIBSMun, *edtAliqIBSUF, *edtAliqCBS, *edtRedIBS, *edtRedCBS,
        *edtEfetIBSMun, *edtEfetIBSUF, *edtEfetCBS, *edtVBC, *edtVIBSMun, *edtVIBSUF, *edtVCBS, *edtVIBS, *edtVItem;
    QPushButton *btnBuscaCST, *btnBuscaCClassTrib, *btnRecalcularTributos;

    QRadioButton *rbFreteEmitente, *rbFreteDestinatario, *rbFreteTerceiros, *rbSemFrete;
    QButtonGroup* rgFrete;
    QPlainTextEdit* mmObservacao;
    QPushButton* btnMensagemCreditoSN;
    QLineEdit* edtNFeReferenciada;
    QTableWidget* grdCupons;
    QPushButton *btnSelecionarCupons, *btnExcluirCupons;

    // Cancelar and the window's close: a note with changes not saved asks first.
    void reject() override;
    bool Alterada() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CriaCabecalho(QVBoxLayout* v);
    QWidget* CriaMenu();
    QWidget* PaginaNota();
    QWidget* PaginaEmitente();
    QWidget* PaginaDestinatario();
    QWidget* PaginaItens();
    QWidget* PaginaFrete();
    QWidget* PaginaInformacoes();
    QWidget* PaginaReferenciadas();
    QWidget* PaginaCupons();
    QWidget* PaginaTotais();
    void Mostrar();
    void AtualizaDescricaoPagamento();
    void EscondeGrades();
    void EscolheCodigo(QComboBox* c, const QString& codigo);
    static QString CodigoDe(const QComboBox* c);
    void PreencheLista(QComboBox* c, const std::vector<TItemLista>& l);
    bool ExecutaSeguro(const std::function<void()>& f);
    void ErroCEP(const Exception& e, bool aCopiaCliente);

    TdmNFeDados& FDados;
    TListasNFe FListas;
    std::vector<QVariantMap> FClientes, FProdutos, FNCMs;
    QVariantMap FProdutoAtual;
    std::vector<int> FItensExcluidos, FCuponsExcluidos;
    int FItemEditado = -1;
    int FTipoAtendimentoOriginal = -1;
    bool FEnterComoTab = true;
    bool FMostrado = false;
    bool FGravada = false;
    ui::TVigiaAlteracoes* FAlteracoes = nullptr;  // what the user changed since the note was shown
    void VigiaAlteracoes();
    QTimer *FTimerCliente, *FTimerProduto, *FTimerNCM;
    std::vector<QLabel*> FImgs, FLbls;
    std::vector<std::pair<QString, QLineEdit*>> FTotais;
};

}  // namespace zunfo
