#pragma once
// Base of the writers that build a fiscal document as a tree: AddNode formats one value by
// type, checks it against the layout's sizes and occurrence rule, records breaches as alert
// lines and returns the element for the caller to append (or none).
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReXmlDocument.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace zunfo {

class TSignature;

// A field's ID or description for its alerts: a text, or a UTF-8 literal made a text only when
// an alert needs it.
class TTextoDoCampo {
public:
    TTextoDoCampo(const QString& texto) : m_texto(&texto) {}
    TTextoDoCampo(const char* literal) : m_literal(literal) {}
    QString Texto() const { return m_texto ? *m_texto : QString::fromUtf8(m_literal); }

private:
    const QString* m_texto = nullptr;
    const char* m_literal = "";
};

class TZOReXmlWriterOptions {
public:
    virtual ~TZOReXmlWriterOptions() = default;
    QChar DecimalChar = QLatin1Char('.');
    bool SomenteValidar = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    bool IdentarXML = false;  // read by the concrete writers
    bool SuprimirDecimais = false;
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    QString QuebraLinha = QStringLiteral(";");
    // Algorithms the Signature written names, as the signer used them; empty: RSA-SHA1 over
    // inclusive Canonical XML 1.0.
    QString AlgoritmoC14N, AlgoritmoAssinatura, AlgoritmoDigest;
};

class TZOReXmlWriter {
public:
    TZOReXmlWriter();
    virtual ~TZOReXmlWriter();
    TZOReXmlWriter(const TZOReXmlWriter&) = delete;
    TZOReXmlWriter& operator=(const TZOReXmlWriter&) = delete;

    // Created without root; saved without XML declaration and without empty-element tags.
    TZOReXmlDocument& Document() { return *FDocument; }
    QStringList ListaDeAlertas;
    QString PrefixoPadrao;  // put before every element name the writer creates
    // The concrete writer's options, made through CreateOptions on first use.
    TZOReXmlWriterOptions& Opcoes();

    // A detached element; with PrefixoPadrao its name is PrefixoPadrao + ":" + AName.
    virtual std::unique_ptr<TZOReXmlNode> CreateElement(const QString& AName, const QString& ANamespace = QString(),
                                                        const QString& APrefix = QString());
    // `Atributo` is "name=value" (the value as written, quotes included).
    virtual std::unique_ptr<TZOReXmlNode> AddNode(TZOReTipoCampo Tipo, const QString& ID, const QString& TAG, int min,
                                                  int max, int ocorrencias, const QVariant& valor,
                                                  const QString& Descricao = QString(), bool ParseTexto = true,
                                                  const QString& Atributo = QString());
    // What AddNode gives, appended to `pai` (an element of Document()) without a wrapper of its own.
    void AcrescentarNode(TZOReXmlNode* pai, TZOReTipoCampo Tipo, const TTextoDoCampo& ID, const QString& TAG, int min,
                         int max, int ocorrencias, const QVariant& valor,
                         const TTextoDoCampo& Descricao = TTextoDoCampo(""), bool ParseTexto = true,
                         const QString& Atributo = QString());
    // Letters are kept besides digits: the CNPJ may be alphanumeric.
    std::unique_ptr<TZOReXmlNode> AddNodeCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF,
                                                 bool obrigatorio = true, bool PreencheZeros = true);
    std::unique_ptr<TZOReXmlNode> AddNodeCNPJ(const QString& ID, const QString& CNPJ, bool obrigatorio = true,
                                              int cPais = 1058);
    void wAlerta(const QString& ID, const QString& TAG, const QString& Mensagem, const QString& Descricao);
    // The standard signature element holding the signature's values, without field rules.
    std::unique_ptr<TZOReXmlNode> GerarSignature(const TSignature& Signature);
    virtual QString ObterNomeArquivo();
    virtual bool GerarXml() = 0;

protected:
    virtual std::unique_ptr<TZOReXmlWriterOptions> CreateOptions() = 0;
    // The writer takes the options over; none keeps the ones it has.
    void TrocarOpcoes(std::unique_ptr<TZOReXmlWriterOptions> o) {
        if (o) FOpcoes = std::move(o);
    }

private:
    // The field rules of AddNode: alerts recorded, and what the element is to hold.
    struct TCampoEscrito {
        QString tag;
        bool comConteudo = false;
        QString conteudo;
        bool comAtributo = false;
        QString atributo, conteudoAtributo;
    };
    bool PrepararCampo(TCampoEscrito& campo, TZOReTipoCampo Tipo, const TTextoDoCampo& ID, const QString& TAG,
                       int min, int max, int ocorrencias, const QVariant& valor, const TTextoDoCampo& Descricao,
                       bool ParseTexto, const QString& Atributo);
    QString NomeDoElemento(const QString& AName) const;

    std::unique_ptr<TZOReXmlWriterOptions> FOpcoes;
    std::unique_ptr<TZOReXmlDocument> FDocument;
};

}  // namespace zunfo
