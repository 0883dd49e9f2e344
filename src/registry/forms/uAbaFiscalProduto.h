#pragma once
// The product editor's tab "Informações Fiscais": "Tributação Básica" (NCM and CEST with
// their lookups, the ICMS, PIS and COFINS codes and rates, the two presets), "Outras
// Informações" (fuel and retained tax) and "Reforma Tributária" (CST and class through the
// classification dialog, rates, reductions, switches). Leaving the NCM box stores its digits.
#include "registry/uTributacaoProduto.h"

#include <QObject>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace zunfo::registry {

class TfrmDetalheProduto;

class TAbaFiscalProduto : public QObject {
    Q_OBJECT
public:
    explicit TAbaFiscalProduto(TfrmDetalheProduto& editor);

    // Tributação Básica
    QLabel* lbAtencao;
    QLineEdit* edNcm;
    QPushButton* btPesquisaNCM;
    QLineEdit* edCest;
    QPushButton* btPesquisaCEST;
    QComboBox* cbOrigem;
    QComboBox* cbCfop;
    QComboBox* cbCst;
    QComboBox* cbCsosn;
    QComboBox* cbCsosnNfe;
    QComboBox* cbCstPis;
    QComboBox* cbCstCofins;
    QDoubleSpinBox* edIcms;
    QDoubleSpinBox* edPis;
    QDoubleSpinBox* edCofins;
    QLineEdit* edCBenef;
    QPushButton* btDefinirTributado;
    QPushButton* btDefinirST;
    // Outras Informações
    QLineEdit* edCodigoAnp;
    QLineEdit* edDescricaoAnp;
    QDoubleSpinBox* edIcmsPartida;
    QDoubleSpinBox* edPorcentagemGlp;
    QDoubleSpinBox* edPorcentagemGnn;
    QDoubleSpinBox* edPorcentagemGni;
    QComboBox* cbUndTributavel;
    QDoubleSpinBox* edQtdeTributavel;
    QDoubleSpinBox* edBaseIcmsRetido;
    QDoubleSpinBox* edAliquotaIcmsRetido;
    QDoubleSpinBox* edValorIcmsRetido;
    QDoubleSpinBox* edValorIcmsSubstituto;
    // Reforma Tributária
    QLineEdit* edRefCst;
    QPushButton* btRefCst;
    QLineEdit* edDescricaoCst;
    QLineEdit* edRefCClassTrib;
    QPushButton* btRefCClassTrib;
    QLineEdit* edNomeCClassTrib;
    QPlainTextEdit* mmDescricaoCClassTrib;
    QPlainTextEdit* mmRedacaoLC;
    QDoubleSpinBox* edAliqIbsMun;
    QDoubleSpinBox* edAliqIbsUf;
    QDoubleSpinBox* edAliqCbs;
    QDoubleSpinBox* edRedIbs;
    QDoubleSpinBox* edRedCbs;
    QCheckBox* ckIntegraBaseIcms;
    QCheckBox* ckNaoIntegraBc;

    // The record lookup of the NCM and CEST buttons: the chosen code, none when cancelled.
    std::function<std::optional<QString>(const TTributacaoProduto::TBusca&)> Busca;
    // The classification dialog, limited to a CST when one is given: the chosen row.
    std::function<std::optional<QVariantMap>(const QString& cst)> EscolheClasse;
    // The fiscal area's classification dialog (TfrmConsultaCstCClassTrib), which the program
    // installs; EscolheClasse calls it.
    using TDialogoClasse = std::function<std::optional<QVariantMap>(QWidget* dono, const QString& cst)>;
    static TDialogoClasse& DialogoClasse();

    void acPesquisaNCMExecute();
    void acPesquisaCESTExecute();
    void DefinirTributado();
    void DefinirST();
    void EscolheCst();
    void EscolheCClassTrib();
    // The NCM without its mask characters (on leaving the NCM, CST or class box).
    void LimpaNcm();
    // The tax-reform texts of the record shown (after opening, saving or cancelling).
    void Mostra();
    void AtualizaEstado();
    void CarregaUnidades();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaBasica(QWidget* p);
    void montaOutras(QWidget* p);
    void montaReforma(QWidget* p);
    void aplica(const QVariantMap& valores);
    bool editando() const;

    TfrmDetalheProduto& m_editor;
};

}  // namespace zunfo::registry
