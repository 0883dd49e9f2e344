#include "printing/uZOReTagProcessor.h"

#include <cstring>

namespace zunfo {

namespace {

quint32 Hash(const char* p, qsizetype n) {
    quint32 h = 2166136261u;  // FNV-1a
    for (qsizetype i = 0; i < n; ++i) h = (h ^ uchar(p[i])) * 16777619u;
    return h;
}

// First `agulha` (which starts with "<") in `texto` from `de` on, or -1. The distances are short
// (the closing tag of a line's block), so a plain scan beats building a matcher each time.
qsizetype Buscar(const char* texto, qsizetype tamanho, qsizetype de, const QByteArray& agulha) {
    const qsizetype n = agulha.size();
    const char* a = agulha.constData();
    for (qsizetype i = de; i + n <= tamanho;) {
        const char* p = static_cast<const char*>(std::memchr(texto + i, a[0], size_t(tamanho - n + 1 - i)));
        if (!p) return -1;
        i = p - texto;
        if (std::memcmp(p, a, size_t(n)) == 0) return i;
        ++i;
    }
    return -1;
}

}  // namespace

// The text being decoded, its lower-case copy (same positions) and, per tag, where its closing
// tag next occurs, shared by the nested calls so each name is searched once per stretch.
struct TZOReTagProcessor::Varredura {
    const char* texto;
    const char* minusculo;
    qsizetype tamanho;
    std::vector<qsizetype> buscaDesde;  // position the cached search started from, -1 unknown
    std::vector<qsizetype> achado;      // its result, -1 none
};

QByteArray TZOReTagProcessor::NomeNormalizado(const QString& nome) {
    QByteArray n = nome.trimmed().toLower().toUtf8();
    if (!n.startsWith('<')) n.prepend('<');
    if (!n.endsWith('>')) n.append('>');
    return n;
}

void TZOReTagProcessor::AdicionarTag(const QString& nome, const QString& ajuda, bool ehBloco, int id) {
    TZOReTag t;
    t.Nome = NomeNormalizado(nome);
    t.Ajuda = ajuda;
    t.EhBloco = ehBloco;
    t.Id = id;
    t.Fechamento = "</" + t.Nome.mid(1);
    m_maiorNome = qMax(m_maiorNome, int(t.Nome.size()));
    m_tags.append(t);
    Reindexar();
}

void TZOReTagProcessor::Reindexar() {
    size_t tamanho = 64;
    while (tamanho < size_t(m_tags.size()) * 4) tamanho *= 2;
    m_tabela.assign(tamanho, 0);
    for (int i = 0; i < int(m_tags.size()); ++i) {
        const QByteArray& n = m_tags[i].Nome;
        size_t s = Hash(n.constData(), n.size()) & (tamanho - 1);
        while (m_tabela[s] != 0) {
            if (m_tags[m_tabela[s] - 1].Nome == n) break;  // keep the first registration
            s = (s + 1) & (tamanho - 1);
        }
        if (m_tabela[s] == 0) m_tabela[s] = i + 1;
    }
}

const TZOReTag* TZOReTagProcessor::AcharTag(QByteArrayView tag) const {
    if (tag.size() > m_maiorNome || m_tabela.empty()) return nullptr;
    const size_t mascara = m_tabela.size() - 1;
    for (size_t s = Hash(tag.data(), tag.size()) & mascara; m_tabela[s] != 0; s = (s + 1) & mascara) {
        const TZOReTag& t = m_tags[m_tabela[s] - 1];
        if (t.Nome.size() == tag.size() && std::memcmp(t.Nome.constData(), tag.data(), size_t(tag.size())) == 0)
            return &t;
    }
    return nullptr;
}

QByteArray TZOReTagProcessor::DecodificarTagsFormatacao(const QByteArray& texto) const {
    if (!m_traduzir) return texto;
    const QByteArray minusculo = texto.toLower();
    Varredura v{texto.constData(), minusculo.constData(), texto.size(),
                std::vector<qsizetype>(size_t(m_tags.size()), -1), std::vector<qsizetype>(size_t(m_tags.size()), -1)};
    QByteArray saida;
    saida.reserve(texto.size() + texto.size() / 4);
    Decodificar(v, 0, texto.size(), true, saida);
    return saida;
}

// Left to right: the tag is the text from the last "<" before the first ">" that follows the
// next "<". A block runs to the first closing tag of its name; blocks of one name do not nest.
void TZOReTagProcessor::Decodificar(Varredura& v, qsizetype inicio, qsizetype fim, bool externo,
                                    QByteArray& saida) const {
    auto anexar = [&](const char* p, qsizetype n) {
        if (n <= 0) return;
        saida.append(p, n);
        if (externo && m_tradutor) m_tradutor->AdicionarBlocoResposta(QByteArrayView(p, n));
    };
    auto anexarBytes = [&](const QByteArray& b) { anexar(b.constData(), b.size()); };

    const char* t = v.texto;
    qsizetype pos = inicio;
    while (pos < fim) {
        const char* a = static_cast<const char*>(std::memchr(t + pos, '<', size_t(fim - pos)));
        if (!a) break;
        qsizetype abre = a - t, fecha = -1;
        for (qsizetype i = abre + 1; i < fim; ++i) {
            if (t[i] == '<') abre = i;
            else if (t[i] == '>') { fecha = i; break; }
        }
        if (fecha < 0) break;
        anexar(t + pos, abre - pos);
        pos = fecha + 1;
        const QByteArrayView tag(v.minusculo + abre, fecha - abre + 1);

        const TZOReTag* registrada = AcharTag(tag);
        if (!registrada) {
            anexar(tag.data(), tag.size());
            continue;
        }
        if (!registrada->EhBloco) {
            if (!m_ignorar && m_tradutor) anexarBytes(m_tradutor->TraduzirTag(*registrada));
            continue;
        }

        // Where the closing tag first occurs from `pos` on, from the cache when it still holds.
        const size_t k = size_t(registrada - m_tags.constData());
        const QByteArray& fechamento = registrada->Fechamento;
        qsizetype achado;
        if (v.buscaDesde[k] >= 0 && v.buscaDesde[k] <= pos && (v.achado[k] < 0 || v.achado[k] >= pos)) {
            achado = v.achado[k];
        } else {
            achado = Buscar(v.minusculo, v.tamanho, pos, fechamento);
            v.buscaDesde[k] = pos;
            v.achado[k] = achado;
        }
        if (achado < 0 || achado + fechamento.size() > fim) continue;  // unclosed: the opening alone is dropped

        const qsizetype conteudo = pos;
        pos = achado + fechamento.size();
        if (m_ignorar || registrada->Nome == "<ignorar_tags>") {
            anexar(t + conteudo, achado - conteudo);
        } else if (m_tradutor) {
            QByteArray dentro;
            dentro.reserve(achado - conteudo);
            Decodificar(v, conteudo, achado, false, dentro);
            anexarBytes(m_tradutor->TraduzirTagBloco(*registrada, dentro));
        }
    }
    anexar(t + pos, fim - pos);
}

}  // namespace zunfo
