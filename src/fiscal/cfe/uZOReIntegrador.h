#pragma once
// The client side of the tax authority's Integrador (Ceará): a command is written as a file
// into the Integrador's input folder and its answer is awaited as a file in the output folder,
// matched by session number. TComandoIntegrador does the file exchange (the ".tmp" then
// ".xml" rename, resends every 5 s while the file is not taken, a wait never under 25 s, the
// 100 ms poll, a locked answer read again five times 500 ms apart); TZOReIntegrador builds the
// one-line command XML and gives the answer's result.
//
// On a station the two folders are the ones the Integrador (a Windows program) shares, mounted
// here; they default to Integrador/Input/ and Integrador/Output/ under the program folder. Every
// wait goes through the injectable clock. Backups and the log never hold an activation code,
// a pass phrase, a network password or a cardholder field; only the file placed in the input
// folder carries the real values. Answers are read as text (no DTD, no entities); one larger
// than TamanhoMaximoResposta is skipped. File names are made of the program's method names and
// the session number only.
#include "fiscal/base/uIZOReIntegrador.h"
#include "fiscal/base/uZOReException.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zunfo {

class EIntegradorException : public Exception {
public:
    using Exception::Exception;
};

class EComandoIntegradorException : public Exception {
public:
    using Exception::Exception;
};

class TZOReIntegrador;
class TEnviarPagamento;
class TStatusPagamento;
class TVerificarStatusValidador;
class TRespostaFiscal;
class TRespostaPagamento;
class TRespostaStatusPagamento;
class TRespostaVerificarStatusValidador;
class TRetornoRespostaFiscal;

// The header of an answer: Integrador/Identificador/Valor and IntegradorResposta/Codigo, Valor.
class TIntegradorResposta {
public:
    int Identificador = 0;
    QString Codigo;
    QString Valor;
    void Clear();
    void LerResposta(const QString& XML);
};

// The command envelope and its parameters, written into a text.
class TMetodo {
public:
    explicit TMetodo(QString& destino) : m_xml(destino) {}
    bool AdicionarParametros = true;
    void GerarMetodo(int numeroSessao, const QString& NomeComponente, const QString& NomeMetodo);
    void FinalizarMetodo();

private:
    QString& m_xml;
};

class TParametro {
public:
    explicit TParametro(QString& destino) : m_xml(destino) {}
    void GerarParametro(const QString& Nome, const QString& Valor);

private:
    QString& m_xml;
};

// A value as the command carries it: a CDATA value trimmed only; any other trimmed, without
// line breaks, blanks collapsed, accents removed, the XML specials as entities.
// aMantemCData false filters a CDATA value too (the payment validator's texts).
QString ValorComandoIntegrador(const QString& aValor, bool aMantemCData = true);
// The element with that value (an empty value as an empty-element tag).
QString ElementoComandoIntegrador(const QString& aNome, const QString& aValor, bool aJaTratado = false);
// The content of the first element of that name in an answer text (a plain text search, no
// DTD, no entities); null when there is none.
QString ConteudoElementoIntegrador(const QString& aXML, const QString& aTag, Qt::CaseSensitivity aCs = Qt::CaseSensitive);
// The command or answer with every secret value replaced by asterisks (backups and log).
QString MascaraSegredosIntegrador(const QString& aTexto);

class TComandoIntegrador {
public:
    explicit TComandoIntegrador(TZOReIntegrador* AOwner);
    ~TComandoIntegrador();

    // Integrador/Input/ and Integrador/Output/ under the program folder.
    static QString PastaInputPadrao();
    static QString PastaOutputPadrao();

    QString PastaInput() const { return m_input; }
    void SetPastaInput(const QString& v);
    QString PastaOutput() const { return m_output; }
    void SetPastaOutput(const QString& v);
    QString PastaBackup;
    int Timeout = 30;  // s
    QString Erro;
    bool ErroTimeout = false;
    QString Resposta;
    TIntegradorResposta& IntegradorResposta() { return m_resposta; }
    // Answers larger than this are skipped (bytes).
    qint64 TamanhoMaximoResposta = 10 * 1024 * 1024;

    void Clear();
    QString EnviaComando(int numeroSessao, const QString& Nome, const QString& Comando, int TimeOutComando);

private:
    QString criaArquivo(const QString& nomeBase, const QString& comando);
    QString aguardaArqResposta(int numeroSessao);
    QString leArquivo(const QString& caminho);
    void backup(const QString& nome, const QString& texto);
    [[noreturn]] void erro(const QString& mensagem);

    TZOReIntegrador* m_owner;
    QString m_input;
    QString m_output;
    TIntegradorResposta m_resposta;
};

class TZOReIntegrador : public IZOReIntegrador {
public:
    TZOReIntegrador();
    ~TZOReIntegrador() override;

    // Published.
    QString ArqLOG;
    std::function<void(const QString& ALogLine, bool& Tratado)> OnGravarLog;
    QString PastaInput() const { return m_comando->PastaInput(); }
    void SetPastaInput(const QString& v) { m_comando->SetPastaInput(v); }
    QString PastaOutput() const { return m_comando->PastaOutput(); }
    void SetPastaOutput(const QString& v) { m_comando->SetPastaOutput(v); }
    QString PastaBackup() const { return m_comando->PastaBackup; }
    void SetPastaBackup(const QString& v) { m_comando->PastaBackup = v; }
    int Timeout() const { return m_comando->Timeout; }
    void SetTimeout(int v) { m_comando->Timeout = v; }
    std::function<void(int& NumeroSessao)> OnGetNumeroSessao;
    bool ErroTimeout() const { return m_comando->ErroTimeout; }
    TComandoIntegrador& ComandoIntegrador() { return *m_comando; }

    // IZOReIntegrador
    void Clear() override;
    QStringList& Parametros() override { return m_parametros; }
    QString NomeComponente() const override { return m_componente; }
    void SetNomeComponente(const QString& v) override { m_componente = v; }
    QString NomeMetodo() const override { return m_metodo; }
    void SetNomeMetodo(const QString& ANomeMetodo, bool Homologacao) override;
    void SetNomeMetodo(const QString& ANomeMetodo) { m_metodo = ANomeMetodo; }
    QString Enviar(bool AdicionarNumeroSessao) override;
    const QStringList& Respostas() const override { return m_respostas; }

    int NumeroSessao() const { return m_sessao; }
    QString ErroResposta() const { return m_comando->Erro; }
    QString UltimaResposta() const { return m_comando->Resposta; }
    int GerarNumeroSessao();
    QString ConsultarNumeroSessaoIntegrador(int ANumeroSessao);

    // The payment validator's exchanges (pcnVFPe.h): the request gets the session as its
    // Identificador and is sent under its method name; the answer is loaded from the whole
    // answer text. A time-out raises the exchanger's exception.
    std::unique_ptr<TRespostaPagamento> EnviarPagamento(TEnviarPagamento& aPagamento);
    std::unique_ptr<TRespostaStatusPagamento> EnviarStatusPagamento(TStatusPagamento& aStatus);
    std::unique_ptr<TRespostaVerificarStatusValidador> VerificarStatusValidador(TVerificarStatusValidador& aStatus);
    std::unique_ptr<TRetornoRespostaFiscal> RespostaFiscal(TRespostaFiscal& aResposta);

    void DoLog(const QString& AString);

private:
    template <class Resposta, class Pedido>
    std::unique_ptr<Resposta> trocaVFPe(const QString& metodo, Pedido& pedido);

    std::unique_ptr<TComandoIntegrador> m_comando;
    QString m_componente;
    QString m_metodo;
    QStringList m_parametros;
    QStringList m_respostas;
    int m_sessao = 0;
};

}  // namespace zunfo
