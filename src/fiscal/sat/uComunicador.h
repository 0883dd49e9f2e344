#pragma once
// TNotaFiscal: one JSON request in, one JSON answer out, over a SAT device of its own. Each
// call builds its own engine on the device library, refuses to work when the computer's date
// is not the device's, runs the operation, keeps the resulting files under the year and month
// of the device's date and writes request and answer to "ServerSAT_ddmmyyyy.log" of the SAT
// log folder.
//
// Answer objects, in this order of pairs:
//   failure: numeroSessao null, codigoDeRetorno null, Chave null, mensagem, serieSAT, XML null
//   success: numeroSessao, codigoDeRetorno, mensagem, serieSAT, XML, then for a cancellation
//            (7000) XML_Aut, Path_XML_Canc and Chave, for any other code Chave.
// No error of an operation leaves it (it becomes the failure object); the set-up's errors
// (device library, folders) do.
#include <QDate>
#include <QString>

#include <memory>
#include <nlohmann/json.hpp>

namespace zunfo {

class TZOReSAT;
class TRede;

enum class Enum_Operacao { opAutorizar, opCancelar, opConsultar };
using enum Enum_Operacao;

class TNotaFiscal {
public:
    using Json = nlohmann::ordered_json;

    // XML_Venda is accepted and not used.
    static Json Transmitir(Enum_Operacao operacao, const Json& dadosNota, const QString& XML_Venda = QString());

    // The engine configured and initialised, the device's status asked, the month folders made.
    TNotaFiscal();
    ~TNotaFiscal();
    TNotaFiscal(const TNotaFiscal&) = delete;
    TNotaFiscal& operator=(const TNotaFiscal&) = delete;

    Json autorizarSAT(const Json& dadosNota);
    Json cancelarSAT(const Json& dadosNota, const QString& XML_Venda = QString());
    Json consultarSessaoSAT(const Json& dadosNota);
    void ConfigurarZOReSAT();

    TZOReSAT& ZOReSat() { return *FZOReSat; }

    QString mensagemErro;
    QString caminhoAut;
    QString caminhoCanc;
    QDate dataSAT;
    // The status answer of the set-up: its code and its message text.
    int codigoStatus = 0;
    QString mensagemStatus;

    Json RespostaFalha() const;
    // From the engine's last answer; `cancelamento` when it was a cancellation's.
    Json RespostaSucesso(bool cancelamento);

    // The answer's message text: its fourth "|" field when it has four, otherwise every field
    // followed by CR LF.
    static QString TextoMensagem(const QString& resposta);

private:
    std::unique_ptr<TZOReSAT> FZOReSat;
};

// The device's own network settings of the SAT settings (the RGSATREDE... to EDSATREDE...
// keys); an index out of a list keeps its first member.
void ConfiguraRedeSAT(TRede& rede);

}  // namespace zunfo
