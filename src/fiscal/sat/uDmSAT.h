#pragma once
// TdmSAT: the program's one way to the SAT fiscal device, created once by the program block
// after the splash (global dmSAT). It configures the device from the settings at each
// operation, turns a closed sale into its CF-e and has it signed once only, cancels it, loads
// stored coupons for reprints, totals a month's coupons per CFOP and answers the engine's
// requests for the activation code and the AC signature.
//
// Never twice: before the device is called the attempt (sale, company, station, session, time)
// is committed to sat_tentativa on a connection of its own. A sale with an unresolved attempt
// first asks the device for that session and records the coupon found there; only "session
// unknown" or a refusal lets it be sent again. The device's answer is kept as the engine's
// file first, then the sale's rows are written in one transaction.
#include "core/uCurrency.h"
#include "core/uDm.h"
#include "core/uMainDatabase.h"
#include "core/uModuloUnico.h"
#include "fiscal/base/uZOReConversao.h"

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

namespace zunfo {

class TZORePosPrinter;
class TZOReSAT;

// What doConfiguraImpressao sets on the receipt layout it chooses.
struct TConfiguracaoExtratoSAT {
    bool EscPos = false;
    // ESC/POS receipt
    QString Porta;  // "RAW:" + the printer path
    int LarguraCodigoBarra = 0;
    int Colunas = 0;
    int Modelo = 0;  // ordinal of the driver's model list
    int LinhasEntreExtratos = 0;
    int EspacoEntreLinhas = 0;
    bool ImprimeLogoLateral = false;
    // report receipt
    bool MostraPreview = false;
    int LarguraBobina = 0;
    int MargemSuperior = 0;
    int MargemInferior = 0;
    int MargemEsquerda = 0;
    int MargemDireita = 0;
    QString Impressora;
    QString Logo;  // empty: none
    QString Site;
    QString Sistema;
};

// The two receipt layouts of the module (ESC/POS and report), made by the receipts' library:
// Configurar applies the settings to the chosen one and links it to the engine.
class ISATExtratos {
public:
    virtual ~ISATExtratos() = default;
    virtual void Configurar(TZOReSAT& sat, const TConfiguracaoExtratoSAT& config) = 0;
};

// The shared-device queue (another station owns the device): sends the filled CF-e or the
// cancellation of the sale through the SAT station's database and leaves the answer in the
// module's fields and engine.
class ISATFilaServidor {
public:
    virtual ~ISATFilaServidor() = default;
    virtual void EnviaCupom(class TdmSAT& modulo, int aNumeroVenda) = 0;
    virtual void EnviaCancelamento(class TdmSAT& modulo, int aNumeroVenda) = 0;
};

class TdmSAT : public TModuloUnico<TdmSAT> {
public:
    static constexpr const char* NomeModulo = "TdmSAT";
    TdmSAT();
    virtual ~TdmSAT();

    // The POS printer driver the module keeps for the whole run; the cash drawer opens through it.
    TZORePosPrinter& PosPrinter();
    TZOReSAT& ZOReSAT() { return *m_sat; }

    // The progress window (installed by the program block; tests record).
    std::function<void(const QString& aAmbiente, const QString& aMensagem)> OnMensagemStatus;
    std::function<void()> OnFechaStatus;
    void SetExtratos(std::unique_ptr<ISATExtratos> extratos);
    void SetFilaServidor(std::unique_ptr<ISATFilaServidor> fila);
    // Runs after the device's answer is kept and before the sale's rows are written (tests
    // stop the run there).
    std::function<void()> OnAntesGravarAutorizacao;

    void doConfiguraSAT();
    // aPreview: the report receipt in the preview window, whatever the printer settings say.
    void doConfiguraImpressao(bool aPreview = false);
    const TConfiguracaoExtratoSAT& UltimaConfiguracaoExtrato() const { return m_configExtrato; }
    void doVerificaStatusAparelho();

    void doAutorizaCupom(int aNumeroVenda);
    void doCancelaCupom(int aNumeroVenda);

    void doPreencheCabecalho(int aNumeroVenda);
    void doPreencheItens(int aNumeroVenda);
    void doPreenchePagamento(int aNumeroVenda);
    void doPreencheRodape(int aNumeroVenda);

    void doEnviaAutorizacaoCupom();
    void doEnviaCancelamentoCupom(int aNumeroVenda);
    void doEnviaCupomServidor(int aNumeroVenda);
    // The progress window's text (the queue's flows show theirs through it).
    void MostraStatus(const QString& aMensagem, const QString& aAmbiente) { status(aMensagem, aAmbiente); }
    void doEnviaCancelamentoServidor(int aNumeroVenda);

    void doAtualizaVenda(int aNumeroVenda);
    void doAtualizaEncerramentoVenda(int aNumeroVenda);
    void doAtualizaTributacaoProdutos(int aNumeroVenda);
    void doAtualizaVendaCancelada(int aNumeroVenda);

    void doCarregaXmlImpressaoExtrato(int aNumeroVenda);
    void doCarregaXmlVenda(int aNumeroVenda);
    void doCarregaXmlCancelamento(int aNumeroVenda);

    // The month's totals per CFOP of the coupons of sales of that status (1 issued, 2
    // cancelled), replacing the month's apuracao_cfop rows of that status in one transaction.
    // A worker thread passes its own connection; each run keeps its own table.
    void doProcessaApuracaoCFOP(int aMes, int aAno, int aStatus, QSqlDatabase db = MainDatabase());
    // Removes every device log older than 90 days.
    void doLimparLogZoreSAT();
    bool doVendaJaPossuiCupom(int aNumeroVenda);

    // Lei 12.741 estimate of one item from the ibpt row of its NCM; the outputs stay as they
    // came when there is none. Never raises.
    void doConsultaImpostoLeiTransparencia(const QString& aNCM, double aValorItem, double& aValorFederal,
                                           double& aValorEstadual, double& aValorMunicipal);
    // formapgto.sfi_codigo 0..15 to the CF-e payment means; any other raises.
    static TCodigoMP doRetornaFormaFiscal(int aIndice);

    void ZOReSATGetcodigoDeAtivacao(QByteArray& Chave);
    void ZOReSATGetsignAC(QByteArray& Chave);

    // After the login: this station's unresolved attempts asked of the device and recorded when
    // it signed them. The texts of those that stay unresolved (empty: none).
    QStringList doResolveTentativasPendentes();

    double fTotalMunicipal = 0;
    double fTotalEstadual = 0;
    double fTotalFederal = 0;
    QString fTabelaIBPT;
    int fCodigoRetorno = 0;
    QString fMensagemRetorno;
    int fSessaoRetorno = 0;
    QString fNumeroSerieRetorno;

protected:
    // The company record of the main data module (tests give their own).
    virtual TEmpresa DadosEmpresa();

private:
    void status(const QString& aMensagem, const QString& aAmbiente = QStringLiteral("PRODUÇÃO"));
    void fechaStatus();
    // The sale's open attempt asked of the device; true when its coupon was found and recorded.
    bool resolveTentativa(int aNumeroVenda);
    void gravaAutorizacao(int aNumeroVenda);
    void registraTentativa(int sessao);
    void marcaTentativa(const QString& situacao, const QString& chave = QString(), QSqlDatabase db = QSqlDatabase());
    QSqlDatabase conexaoTentativas();
    bool compartilhaAparelho() const;

    std::unique_ptr<TZOReSAT> m_sat;
    std::unique_ptr<TZORePosPrinter> m_posPrinter;
    std::unique_ptr<ISATExtratos> m_extratos;
    std::unique_ptr<ISATFilaServidor> m_fila;
    TConfiguracaoExtratoSAT m_configExtrato;
    bool m_regimeSimples = true;
    int m_vendaTentativa = 0;  // sale whose attempt the next session number opens
    int m_idTentativa = 0;     // the attempt row of the coupon in progress
    QString m_conexaoTentativas;
};

inline TdmSAT& dmSAT() { return TdmSAT::Instancia(); }

// A closing with both a discount and a surcharge sends only their difference, on the larger.
void CompensaDescontoAcrescimo(Currency& desconto, Currency& acrescimo);

// "EDSATCODATIVACAO" and "EDASSSWH" of CONF/CONFIGURACAO.XML as last read.
QString CodigoAtivacaoSAT();
QString AssinaturaSoftwareHouseSAT();

}  // namespace zunfo
