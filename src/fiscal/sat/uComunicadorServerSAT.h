#pragma once
// The request builders over the JSON communicator (TNotaFiscal): each collects one request in
// fields, turns it into the request object (gerarJson), sends it and unpacks the answer into
// its output arguments. Numbers travel as JSON numbers, texts as strings; a value the request
// may leave out is left out when it is empty or not above zero.
#include "core/uCurrency.h"
#include "fiscal/sat/uComunicador.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zunfo {

class TZOReSAT;
class TZOReSATExtratoClass;

struct TProdutoCFeJson {
    QString codigo, ean, descricao, ncm, cfop, unidade;
    Currency quantidade, unitario;
    QString arredTrunc;
    Currency descto, outros, vTrib12741;
    QString infAdic, ICMS_Origem, ICMS_CSTCSOSN;
    Currency ICMS_Perc, ICMS_Valor;
    QString PIS_CST;
    Currency PIS_vBC, PIS_Perc, PIS_Valor, PIS_qBC, PIS_vAliqProd;
    Currency PISST_vBC, PISST_Perc, PISST_Valor, PISST_qBC, PISST_vAliqProd;
    QString COFINS_CST;
    Currency COFINS_vBC, COFINS_Perc, COFINS_Valor, COFINS_qBC, COFINS_vBCProd, COFINS_vAliqProd;
    Currency COFINSST_vBC, COFINSST_Perc, COFINSST_Valor, COFINSST_qBC, COFINSST_vAliqProd;
};

struct TPagamentoCFeJson {
    int formaPagto = 0;
    Currency valor;
    int admCartao = 0;
};

// What the optional print after an authorisation does with the authorised coupon (loaded in
// the builder's engine); unset, the station's SAT receipt prints it.
using TImprimirExtratoJson = std::function<void(TZOReSAT& sat)>;

class AutorizarCFe {
public:
    using Json = TNotaFiscal::Json;

    AutorizarCFe();
    ~AutorizarCFe();
    AutorizarCFe(const AutorizarCFe&) = delete;
    AutorizarCFe& operator=(const AutorizarCFe&) = delete;

    // totalVenda stays as it was.
    void clear();
    bool addGeral(int numCaixa, const QString& ambiente, const QString& infAdic);
    bool addDestinatario(const QString& cpfCnpj, const QString& nome);
    bool addEmitente(const QString& cpfCnpj, const QString& inscEstadual, int regimeTrib, const QString& inscMunicipal);
    bool addTotais(Currency totalVenda, Currency vLei12741, Currency acrescSubtotal, Currency descSubtotal);
    bool addProduto(const TProdutoCFeJson& produto);
    bool addFormasPagto(int formaPagto, int admCartao, Currency valor);
    // All six only when street, number, district, city and state are all given; else none.
    bool addLocalEntrega(const QString& logradouro, const QString& numero, const QString& estado, const QString& municipio,
                         const QString& bairro, const QString& complemento);
    Json gerarJson();
    // True when the device authorised the sale; the coupon is then loaded in the engine and
    // the operator is asked whether to print it.
    bool transmitir1(int& numeroSessao, int& codigoRetorno, QString& xml, QDateTime& DataHoraEmissao, int& numCFe,
                     QString& serieSAT, QString& Chave, QString& Mensagem);

    TZOReSAT& ZOReSat() { return *FZoreSAT; }
    TImprimirExtratoJson OnImprimirExtrato;

    Json objJson;
    int numeroCaixa = 0;
    QString ambiente = QStringLiteral("H");
    QString infAdicCFe, emit_CNPJ, emit_InscMun, emit_InscEst;
    int emit_RegTrib = 1;
    QString dest_CNPJCPF, dest_Nome, logradouro, numero, complemento, bairro, municipio, estado;
    Currency descSubtotal, acrescSubtotal, vLei12741, totalVenda;
    std::vector<TProdutoCFeJson> aProdutos;
    std::vector<TPagamentoCFeJson> aPagto;

private:
    std::unique_ptr<TZOReSAT> FZoreSAT;
    // Never made: the receipt goes through OnImprimirExtrato or the station's SAT module.
    TZOReSATExtratoClass* FExtrato = nullptr;
};

class CancelarCFe {
public:
    using Json = TNotaFiscal::Json;

    CancelarCFe();
    ~CancelarCFe();
    CancelarCFe(const CancelarCFe&) = delete;
    CancelarCFe& operator=(const CancelarCFe&) = delete;

    void clear();
    // Dest_CNPJCPF only when given.
    void addGeral(int numCaixa, const QString& ambiente, const QString& xml, const QString& destCNPJCPF,
                  const QString& chaveAut, const QDateTime& dataHoraEmissao, const QString& emitCNPJ);
    Json gerarJson();
    // True when the device cancelled; the coupon and its cancellation are then loaded in the
    // engine.
    bool transmitir(int& numeroSessao, int& codigoRetorno, QString& serieSAT, QString& Chave, QString& Mensagem);

    TZOReSAT& ZOReSat() { return *FZoreSAT; }

    Json objJson;
    QString Ambiente = QStringLiteral("H");
    int NumeroCaixa = 0;
    QString Emit_CNPJ;
    QString DataHoraEmissao;  // dd/mm/yyyy hh:mm:ss
    QString ChaveAut;
    QString Dest_CNPJCPF;
    QString XML;

private:
    std::unique_ptr<TZOReSAT> FZoreSAT;
};

class ConsultarCFe {
public:
    using Json = TNotaFiscal::Json;

    ConsultarCFe() = default;
    void clear();
    void addGeral(const QString& ambiente, int numSessao);
    Json gerarJson();
    // Always true once the answer came.
    bool transmitir(int& numeroSessao, int& codigoRetorno, QString& serieSAT, QString& Chave, QString& Mensagem);

    Json objJson;
    QString Ambiente = QStringLiteral("H");
    int numSessao = 0;
};

}  // namespace zunfo
