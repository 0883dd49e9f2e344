#pragma once
// What surrounds the SAT engine (TZOReSAT): the binding every way of reaching a device derives
// from, the emitter and file-saving configurations, the parsed device answer, the device
// status with its texts, and the engine's exception.
#include "fiscal/base/uDFeSSLTipos.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReException.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zunfo {

class TZOReSAT;

enum class TZOReSATModelo { satNenhum, satDinamico_cdecl, satDinamico_stdcall, mfe_Integrador_XML };
using enum TZOReSATModelo;
enum class TZOReSATStatusLan { lanCONECTADO, lanNAO_CONECTADO };
using enum TZOReSATStatusLan;
enum class TZOReSATNivelBateria { batALTO, batMEDIO, batBAIXO };
using enum TZOReSATNivelBateria;
enum class TZOReSATEstadoOperacao {
    opDESBLOQUEADO,
    opBLOQUEIO_SEFAZ,
    opBLOQUEIO_CONTRIBUINTE,
    opBLOQUEIO_AUTONOMO,
    opBLOQUEIO_DESATIVACAO
};
using enum TZOReSATEstadoOperacao;

// The engine's failures; device refusals are answers, not exceptions.
class EZOReSATErro : public EZOReException {
public:
    using EZOReException::EZOReException;
};

// The not-implemented text for a device function of a binding that lacks it.
QString MensagemNaoImplementada(const QString& funcao, const QString& modelo);

// The binding: one way of reaching a device. The base provides no device function.
class TZOReSATClass {
public:
    explicit TZOReSATClass(TZOReSAT* AOwner);
    virtual ~TZOReSATClass();
    TZOReSATClass(const TZOReSATClass&) = delete;
    TZOReSATClass& operator=(const TZOReSATClass&) = delete;

    QString ModeloStr() { return GetModeloStr(); }

    virtual QString GetModeloStr();
    virtual void LoadDLLFunctions();
    virtual void ReleaseDLLFunctions();
    virtual void Inicializar();
    virtual void DesInicializar();

    virtual QByteArray AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs);
    virtual QByteArray AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF);
    virtual QByteArray AtualizarSoftwareSAT();
    virtual QByteArray BloquearSAT();
    virtual QByteArray CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento);
    virtual QByteArray ComunicarCertificadoICPBRASIL(const QByteArray& certificado);
    virtual QByteArray ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao);
    virtual QByteArray ConsultarNumeroSessao(int cNumeroDeSessao);
    virtual QByteArray ConsultarSAT();
    virtual QByteArray ConsultarStatusOperacional();
    virtual QByteArray DesbloquearSAT();
    virtual QByteArray EnviarDadosVenda(const QByteArray& dadosVenda);
    virtual QByteArray ExtrairLogs();
    virtual QByteArray TesteFimAFim(const QByteArray& dadosVenda);
    virtual QByteArray TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                              const QByteArray& novoCodigo);
    virtual QByteArray ConsultarUltimaSessaoFiscal();

protected:
    [[noreturn]] void ErroNaoImplementado(const QString& funcao);
    // The component's library file, activation code (asked at each use) and session.
    QString NomeDLL() const;
    QByteArray codigoDeAtivacao() const;
    int numeroSessao() const;

    TZOReSAT* fpOwner;
    QString fpModeloStr;
};

class TZOReSATConfig {
public:
    explicit TZOReSATConfig(TZOReSAT* AOwner);

    double infCFe_versaoDadosEnt = 0.07;
    QString ide_CNPJ;
    int ide_numeroCaixa = 0;
    TZOReTipoAmbiente ide_tpAmb = taHomologacao;
    QString emit_CNPJ;
    QString emit_IE;
    QString emit_IM;
    TRegTrib emit_cRegTrib = RTSimplesNacional;
    TRegTribISSQN emit_cRegTribISSQN = RTISSMicroempresaMunicipal;
    TindRatISSQN emit_indRatISSQN = irSim;
    // Code page of the device's answers: 0 the 8-bit one (Windows-1252 here), 65001 UTF-8.
    quint16 PaginaDeCodigo = 0;
    QString ArqSchema;

    bool EhUTF8() const { return PaginaDeCodigo == 65001; }
    void SetEhUTF8(bool v);
    TSSLXmlSignLib XmlSignLib() const { return FXmlSignLib; }
    // Also the library of the component's XML security facade.
    void SetXmlSignLib(TSSLXmlSignLib v);

    // Everything but PaginaDeCodigo.
    void Clear();

private:
    TZOReSAT* FOwner;
    TSSLXmlSignLib FXmlSignLib = xsNone;
};

class TZOReSATConfigArquivos {
public:
    explicit TZOReSATConfigArquivos(TZOReSAT* AOwner);

    bool SalvarCFe = false;
    bool SalvarCFeCanc = false;
    bool SalvarEnvio = false;
    bool SepararPorCNPJ = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    QString PrefixoArqCFe = QStringLiteral("AD");
    QString PrefixoArqCFeCanc = QStringLiteral("ADC");

    bool SepararPorMes() const { return FSepararPorMes; }
    bool SepararPorDia() const { return FSepararPorDia; }
    // Days live inside months: a day on sets the month on, a month off sets the day off.
    void SetSepararPorMes(bool v);
    void SetSepararPorDia(bool v);

    // Stored trimmed and without trailing separators; read while empty they become the
    // program folder's "Vendas", "Cancelamentos" or "Enviado" and keep it.
    QString PastaCFeVenda();
    QString PastaCFeCancelamento();
    QString PastaEnvio();
    void SetPastaCFeVenda(const QString& v);
    void SetPastaCFeCancelamento(const QString& v);
    void SetPastaEnvio(const QString& v);

    // The folder of a document, ending in "/" (see the engine's file names).
    QString CalcPath(const QString& APath, const QString& CNPJ, const QDateTime& Data);

    // Everything but SepararPorAno and PastaEnvio.
    void Clear();

private:
    QString PastaPadrao(QString& pasta, const char* nome);
    TZOReSAT* FOwner;
    bool FSepararPorMes = false;
    bool FSepararPorDia = false;
    QString FPastaCFeVenda, FPastaCFeCancelamento, FPastaEnvio;
};

class TZOReSATResposta {
public:
    int numeroSessao = 0;
    int codigoDeRetorno = 0;
    int codigoDeErro = 0;
    QString mensagemRetorno;
    int codigoSEFAZ = 0;
    QString mensagemSEFAZ;
    QStringList RetornoLst;

    const QString& RetornoStr() const { return FRetornoStr; }
    // Parses the answer: fields split at every "|".
    void SetRetornoStr(const QString& AValue);
    void Clear();

private:
    QString FRetornoStr;
};

class TZOReSATStatus {
public:
    TZOReSATStatus() { Clear(); }
    QString NSERIE;
    QString LAN_MAC;
    TZOReSATStatusLan STATUS_LAN = lanCONECTADO;
    TZOReSATNivelBateria NIVEL_BATERIA = batALTO;
    QString MT_TOTAL;
    QString MT_USADA;
    QDateTime DH_ATUAL;
    QString VER_SB;
    QString VER_LAYOUT;
    QString ULTIMO_CFe;
    QString LISTA_INICIAL;
    QString LISTA_FINAL;
    QDateTime DH_CFe;
    QDateTime DH_ULTIMA;
    QDateTime CERT_EMISSAO;
    QDateTime CERT_VENCIMENTO;
    TZOReSATEstadoOperacao ESTADO_OPERACAO = opDESBLOQUEADO;
    // Dates invalid (zero), texts empty, the enumerations at their first value.
    void Clear();
};

QString StatusLanToStr(TZOReSATStatusLan v);
QString NivelBateriaToStr(TZOReSATNivelBateria v);
QString EstadoOperacaoToStr(TZOReSATEstadoOperacao v);
// Any text but "CONECTADO" (in any case) is not connected; ok is left alone.
TZOReSATStatusLan StrToStatusLan(bool& ok, const QString& s);
TZOReSATNivelBateria StrToNivelBateria(bool& ok, const QString& s);
TZOReSATEstadoOperacao StrToEstadoOperacao(bool& ok, const QString& s);
// "yyyymmddhhnnss"; missing parts count 0, an invalid date gives an invalid (zero) value.
QDateTime SATStrToDateTime(const QString& s);

}  // namespace zunfo
