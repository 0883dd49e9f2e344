#pragma once
// The fiscal pages of the settings screen without their widgets: the SAT, NFC-e and NF-e
// settings in the screen's catalogue, the loader and saver steps that read and write what the
// catalogue cannot (the company's certificate, the device's activation code, the CSC and its
// id enciphered, the last numbers), the contingency checks of "Gravar", the certificate and
// tax-authority tools of both pages, and the SAT device controls with the test sale.
//
// What needs a person (the file dialog, the password prompt, the store's chooser, the device
// log window, the rich message box) comes through hooks the screen installs; without one the
// action behaves as if the person cancelled.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace zunfo {
class TZOReNFe;
}

namespace zunfo::admin {

class TConfiguracaoDados;

// Adds the three pages' entries to the catalogue and the steps and checks to the screen.
// Idempotent; the program block calls it before any settings screen is made.
void RegistraConfiguracaoFiscal();

enum class TDocumentoFiscal { NFe, NFCe };

// The component a page works with: the NF-e data module's or the NFC-e data module's, made
// for the call and freed after it (tests give their own).
class IComponenteFiscal {
public:
    virtual ~IComponenteFiscal() = default;
    virtual TZOReNFe& Componente() = 0;
    // ConfigurarNFe / doConfigurarNFCe.
    virtual void Configura() = 0;
    virtual int UltimoNumero(int aSerie) = 0;
};
using TFabricaComponenteFiscal = std::function<std::unique_ptr<IComponenteFiscal>(TDocumentoFiscal)>;
void SetFabricaComponenteFiscal(TFabricaComponenteFiscal fabrica);  // empty: the data modules
std::unique_ptr<IComponenteFiscal> NovoComponenteFiscal(TDocumentoFiscal doc);

// A certificate of our store as the A3 chooser lists it.
struct TCertificadoLoja {
    QString numeroSerie, razaoSocial, cnpj, certificadora;
    QDateTime validade;
};

struct TInteracaoFiscal {
    // The PFX file chosen ("" cancelled); the dialog's title and filter are given.
    std::function<QString(const QString& titulo, const QString& filtro)> escolheArquivo;
    // TfrmSenhaCertificado: false when cancelled.
    std::function<bool(QString& senha)> pedeSenha;
    // The store's chooser: the chosen serial ("" cancelled).
    std::function<QString(const QList<TCertificadoLoja>& lista)> escolheCertificado;
    // TfrmLogAparelho over the file just written.
    std::function<void(const QString& arquivo)> mostraLog;
    // The main window's rich message box (EvMsgDlg): the text with its colour and bold tags.
    std::function<void(const QString& texto)> mensagemRica;
};
// Installed by the screen (tests install their own); a hook left empty counts as cancelled.
TInteracaoFiscal& InteracaoFiscal();

// The rich box's tags ("<c:clred>", "<b>") as HTML for a label.
QString TextoRicoParaHtml(const QString& texto);
// The text without the tags (what the standard box shows when no rich box is installed).
QString TextoRicoSemMarcas(const QString& texto);

class TFerramentasCertificado {
public:
    TFerramentasCertificado() = delete;
    // btnProcurarCertificadoClick (NF-e) and btnCarregaCertificadoClick (NFC-e).
    static void ProcuraCertificado(TConfiguracaoDados& d, TDocumentoFiscal doc);
    // The serial of the A1 certificate of the company row on the screen; raises on failure.
    static QString doLerNumeroSerieA1(TConfiguracaoDados& d);
    // btnTestarCertificadoClick / AdvGlowButton4Click.
    static void TestaCertificado(TConfiguracaoDados& d, TDocumentoFiscal doc);
    // btnRemoverCertificadoClick.
    static void RemoveCertificado(TConfiguracaoDados& d);
    // btnVerificarStatusSEFAZClick / AdvGlowButton6Click.
    static void VerificaStatusSEFAZ(TConfiguracaoDados& d, TDocumentoFiscal doc);
    // edtSerieNFeInicialChange / edtSerieInicialNFCeChange: the label's text.
    static QString UltimoNumero(TDocumentoFiscal doc, int aSerie);
    // The information dialog's text of a loaded certificate.
    static QString TextoInformacoes(const QString& razao, const QString& cnpj, const QDateTime& validade,
                                    const QString& certificadora);
};

// What the test sale sends; fixed but for the regime and the consumer's CNPJ.
struct TCupomTeste {
    static constexpr double kValorUnitario = 654.32;
    static constexpr double kValorPago = 2000.00;
    // SAT/CNPJ_CONSUMIDOR_TESTE, default a valid CNPJ of no one's.
    static QString CNPJConsumidor();
};

class TControlesSAT {
public:
    TControlesSAT() = delete;
    // The SAT component's CF-e filled with the test sale (after doConfiguraSAT).
    static void PreencheCupomTeste();
    // The test sale with its questions: 9000 asks to print and prints.
    static void doEmiteCupomTeste();
    // btnTesteFimAFimClick / btnTestaImpressaoExtratoClick.
    static void btnTesteFimAFimClick();
    // B1Click / D1Click.
    static void BloqueiaSAT(bool bloquear);
    static void btnAtivarSATClick(const TConfiguracaoDados& d);
    static void AssociarSATClick(const TConfiguracaoDados& d);  // AdvGlowButton31Click
    static void btnAtualizacaoSWClick();
    static void btnConsultarSATClick();
    static void btnStatusOperacionalClick();
    static void btnExtrairLogClick();
    static void btnTesteConexaoSATClick();
    // The seventeen lines of the last status answer.
    static QString TextoStatusOperacional();
};

// The contingency stamp of both pages: "dd/mm/yyyy hh:mm:ss" of now.
QString CarimboContingencia();

}  // namespace zunfo::admin
