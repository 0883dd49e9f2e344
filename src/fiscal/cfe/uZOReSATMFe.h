#pragma once
// The binding of the MF-e (Ceará): no library of its own; each device function becomes a
// command of component "MF-e" sent through the Integrador linked to the SAT component, whose
// result has the "|"-separated form of a SAT answer. While it lives the Integrador numbers its
// commands with the SAT component's session and logs through the component's log; its earlier
// handlers come back when the binding goes. The payment validator's four exchanges run inside
// the component's command frame.
#include "fiscal/cfe/uZOReSATClass.h"

#include <functional>
#include <memory>

namespace zunfo {

class TZOReIntegrador;
class TEnviarPagamento;
class TStatusPagamento;
class TVerificarStatusValidador;
class TRespostaFiscal;
class TRespostaPagamento;
class TRespostaStatusPagamento;
class TRespostaVerificarStatusValidador;
class TRetornoRespostaFiscal;

class TZOReSATMFe_integrador_XML : public TZOReSATClass {
public:
    explicit TZOReSATMFe_integrador_XML(TZOReSAT* AOwner);
    ~TZOReSATMFe_integrador_XML() override;

    TZOReIntegrador* Integrador() const { return FIntegrador; }
    // The Integrador is being freed: it is no longer touched, not even to give its handlers back.
    void EsquecerIntegrador() { FIntegrador = nullptr; }

    void LoadDLLFunctions() override {}
    void ReleaseDLLFunctions() override {}

    QByteArray AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs) override;
    QByteArray AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF) override;
    QByteArray AtualizarSoftwareSAT() override;
    QByteArray BloquearSAT() override;
    QByteArray CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento) override;
    QByteArray ComunicarCertificadoICPBRASIL(const QByteArray& certificado) override;
    QByteArray ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao) override;
    QByteArray ConsultarNumeroSessao(int cNumeroDeSessao) override;
    QByteArray ConsultarSAT() override;
    QByteArray ConsultarStatusOperacional() override;
    QByteArray DesbloquearSAT() override;
    QByteArray EnviarDadosVenda(const QByteArray& dadosVenda) override;
    QByteArray ExtrairLogs() override;
    QByteArray TesteFimAFim(const QByteArray& dadosVenda) override;
    QByteArray TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                      const QByteArray& novoCodigo) override;

    // The payment validator's exchanges; the caller owns the answer.
    std::unique_ptr<TRespostaPagamento> EnviarPagamento(TEnviarPagamento& aPagamento);
    std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TStatusPagamento& aStatus);
    std::unique_ptr<TRespostaVerificarStatusValidador> VerificarStatusValidador(TVerificarStatusValidador& aStatus);
    std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TRespostaFiscal& aResposta);

    // A sale, cancellation or network XML as one line: line breaks removed, blanks collapsed,
    // "> <" joined.
    static QString XmlNormalizado(const QString& xml);

private:
    using TParametros = std::initializer_list<std::pair<const char*, QString>>;
    QByteArray Comando(const char* metodo, TParametros parametros);
    TZOReIntegrador& IntegradorLigado() const;
    QString Codigo() const;
    template <class Resposta>
    std::unique_ptr<Resposta> NoQuadro(const char* operacao, const std::function<std::unique_ptr<Resposta>()>& troca);

    TZOReIntegrador* FIntegrador = nullptr;
    std::function<void(int& NumeroSessao)> FOldOnGetNumeroSessao;
    std::function<void(const QString& ALogLine, bool& Tratado)> FOldOnGravarLog;
};

}  // namespace zunfo
