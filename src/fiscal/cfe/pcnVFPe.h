#pragma once
// The payment validator's (VFP-e) four requests and their answers, exchanged through the
// Integrador: sending a payment, asking the validator's status of a queued payment, giving the
// fiscal data of a payment and sending the status of a payment. Each request writes itself as
// an Integrador command of component "VFP-e" (its constructor group with the validator key
// first, then its parameters); each answer reads itself from the Integrador's answer text.
#include "fiscal/cfe/uZOReIntegrador.h"

#include <QString>
#include <QStringList>

namespace zunfo {

class TEnviarPagamento {
public:
    TEnviarPagamento() { Clear(); }
    int Identificador = 0;
    QString ChaveAcessoValidador, ChaveRequisicao, Estabelecimento, SerialPOS, CNPJ;
    double IcmsBase = 0;
    double ValorTotalVenda = 0;
    bool HabilitarMultiplosPagamentos = false;
    bool HabilitarControleAntiFraude = false;
    QString CodigoMoeda;
    bool EmitirCupomNFCE = false;
    QString OrigemPagamento;
    // The flags, the currency and the origin keep their values.
    void Clear();
    QString AsXMLString() const;
    // Reads a request written with one element per field (any case).
    void SetAsXMLString(const QString& aXML);
};

class TVerificarStatusValidador {
public:
    TVerificarStatusValidador() { Clear(); }
    int Identificador = 0;
    QString ChaveAcessoValidador;
    int IDFila = 0;
    QString CNPJ;
    void Clear() { *this = TVerificarStatusValidador(0); }
    QString AsXMLString() const;

private:
    explicit TVerificarStatusValidador(int) {}
};

class TRespostaFiscal {
public:
    TRespostaFiscal() { Clear(); }
    int Identificador = 0;
    QString ChaveAcessoValidador;
    int IDFila = 0;
    QString ChaveAcesso, Nsu, NumerodeAprovacao, Bandeira, Adquirente, CNPJ, ImpressaoFiscal, NumeroDocumento;
    void Clear() { *this = TRespostaFiscal(0); }
    QString AsXMLString() const;

private:
    explicit TRespostaFiscal(int) {}
};

class TStatusPagamento {
public:
    TStatusPagamento() { Clear(); }
    int Identificador = 0;
    QString ChaveAcessoValidador, CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira;
    int Parcelas = 0;
    QString CodigoPagamento;
    double ValorPagamento = 0;
    int IDFila = 0;
    QString Tipo;
    int UltimosQuatroDigitos = 0;
    void Clear() { *this = TStatusPagamento(0); }
    QString AsXMLString() const;

private:
    explicit TStatusPagamento(int) {}
};

// ---- answers ----

class TRespostaPagamento {
public:
    TIntegradorResposta IntegradorResposta;
    int IDPagamento = 0;
    QString Mensagem, StatusPagamento, Retorno;
    void Clear();
    const QString& XML() const { return m_xml; }
    void SetXML(const QString& aXML);

private:
    QString m_xml;
};

class TRespostaVerificarStatusValidador {
public:
    TIntegradorResposta IntegradorResposta;
    QString CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira;
    int Parcelas = 0;
    int UltimosQuatroDigitos = 0;
    QString CodigoPagamento;
    double ValorPagamento = 0;
    int IDFila = 0;
    QString Tipo, Retorno;
    void Clear();
    const QString& XML() const { return m_xml; }
    void SetXML(const QString& aXML);

private:
    QString m_xml;
};

class TRetornoRespostaFiscal {
public:
    TIntegradorResposta IntegradorResposta;
    QString IdRespostaFiscal;
    void Clear();
    const QString& XML() const { return m_xml; }
    void SetXML(const QString& aXML);

private:
    QString m_xml;
};

class TRespostaStatusPagamento {
public:
    TIntegradorResposta IntegradorResposta;
    QString Retorno;
    void Clear();
    const QString& XML() const { return m_xml; }
    void SetXML(const QString& aXML);

private:
    QString m_xml;
};

// ---- writers ----

// Writes a request as its command; GerarXml is false when a field broke a rule (an empty text,
// more than 99 characters, more than two decimals): the alerts are kept and the XML is written
// all the same.
class TVFPeWriter {
public:
    QStringList ListaDeAlertas;
    // The validator key for which the payment total is written as its shortest decimal with a
    // comma ("10,5"); empty: none.
    static QString& ChaveValidadorEspecial();
    const QString& XML() const { return m_xml; }

protected:
    void inicio(int identificador, const QString& metodo, const QString& chave);
    void fim();
    void texto(const char* nome, const QString& v);
    void inteiro(const char* nome, int v);
    void valor(const char* nome, double v);
    void logico(const char* nome, bool v);
    void cru(const char* nome, const QString& v);
    QString m_xml;
};

class TEnviarPagamentoW : public TVFPeWriter {
public:
    explicit TEnviarPagamentoW(const TEnviarPagamento& p) : m_p(p) {}
    bool GerarXml();

private:
    const TEnviarPagamento& m_p;
};

class TVerificarStatusValidadorW : public TVFPeWriter {
public:
    explicit TVerificarStatusValidadorW(const TVerificarStatusValidador& p) : m_p(p) {}
    bool GerarXml();

private:
    const TVerificarStatusValidador& m_p;
};

class TRespostaFiscalW : public TVFPeWriter {
public:
    explicit TRespostaFiscalW(const TRespostaFiscal& p) : m_p(p) {}
    bool GerarXml();

private:
    const TRespostaFiscal& m_p;
};

class TStatusPagamentoW : public TVFPeWriter {
public:
    explicit TStatusPagamentoW(const TStatusPagamento& p) : m_p(p) {}
    bool GerarXml();

private:
    const TStatusPagamento& m_p;
};

}  // namespace zunfo
