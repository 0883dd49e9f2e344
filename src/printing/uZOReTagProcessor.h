#pragma once
// The tag language of print jobs: plain text with single tags ("<n>", "</corte_total>") and
// block tags ("<ce>text</ce>", "<qrcode>data</qrcode>"). The processor finds the tags; what a
// tag produces is asked of its translator (the driver).
#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

namespace zunfo {

struct TZOReTag {
    QByteArray Nome;        // "<n>", lower case, with its brackets
    QString Ajuda;
    bool EhBloco = false;
    int Id = -1;            // the translator's own number for the tag
    QByteArray Fechamento;  // "</n>": what closes a block
};

class ITZOReTradutorTags {
public:
    virtual ~ITZOReTradutorTags() = default;
    virtual QByteArray TraduzirTag(const TZOReTag& tag) = 0;
    // `conteudo` has already been decoded.
    virtual QByteArray TraduzirTagBloco(const TZOReTag& tag, const QByteArray& conteudo) = 0;
    // Every chunk appended to the output of the outermost decoding; the view lives for the call only.
    virtual void AdicionarBlocoResposta(QByteArrayView bloco) = 0;
};

class TZOReTagProcessor {
public:
    // Stores the name trimmed, in lower case, with "<" and ">" added when missing.
    void AdicionarTag(const QString& nome, const QString& ajuda, bool ehBloco, int id = -1);
    const QList<TZOReTag>& Tags() const { return m_tags; }
    // The first registration of a lower-case tag text, or nullptr.
    const TZOReTag* AcharTag(QByteArrayView tagMinuscula) const;

    bool TraduzirTags() const { return m_traduzir; }
    void SetTraduzirTags(bool v) { m_traduzir = v; }
    bool IgnorarTags() const { return m_ignorar; }
    void SetIgnorarTags(bool v) { m_ignorar = v; }

    void SetTradutor(ITZOReTradutorTags* tradutor) { m_tradutor = tradutor; }

    QByteArray DecodificarTagsFormatacao(const QByteArray& texto) const;

    static QByteArray NomeNormalizado(const QString& nome);

private:
    struct Varredura;
    void Decodificar(Varredura& v, qsizetype inicio, qsizetype fim, bool externo, QByteArray& saida) const;
    void Reindexar();

    QList<TZOReTag> m_tags;
    std::vector<int> m_tabela;  // open addressing: index + 1 of the first tag of a name, 0 empty
    int m_maiorNome = 0;
    bool m_traduzir = true;
    bool m_ignorar = false;
    ITZOReTradutorTags* m_tradutor = nullptr;
};

}  // namespace zunfo
