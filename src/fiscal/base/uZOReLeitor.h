#pragma once
// TLeitor reads fields out of an XML text without building a tree: groups are cut out of the
// text by their start and end tags, level by level, and typed values are read from the group
// last cut. The readers of the SAT answers and several NF-e services use it.
#include "fiscal/base/uZOReConversao.h"

#include <QString>
#include <QStringView>
#include <QStringList>
#include <QVariant>

#include <array>
#include <string>
#include <utility>
#include <vector>

class QTextStream;

namespace zunfo {

namespace LeitorTexto {
// A place of "<" in a text, with the three characters after it (0 past the end) in ASCII
// upper case, so most places are ruled out by one comparison.
struct TMenor {
    qsizetype pos;
    quint64 chave;
};
// The places of a text with many of them grouped by that key, each group in text order: a
// mark then tries only the places that begin as it does.
class TPorChave {
public:
    void Montar(const std::vector<TMenor>& menores);
    bool Montado() const { return !FTabela.empty(); }
    // The positions of `chave`, ascending.
    std::pair<const qsizetype*, const qsizetype*> Posicoes(quint64 chave) const;

private:
    struct TEntrada {
        quint64 chave = 0;
        quint32 inicio = 0;
        quint32 quantos = 0;  // 0: a free entry
    };
    std::vector<TEntrada> FTabela;  // open addressing, a power of two at most half full
    std::vector<qsizetype> FPosicoes;
};
// A mark sought, built in place: tag names are short.
class TMarca {
public:
    char16_t* Preparar(qsizetype tamanho) {
        FTamanho = tamanho;
        if (tamanho <= qsizetype(sizeof FCurta / sizeof FCurta[0])) return FCurta;
        FLonga.resize(std::size_t(tamanho));
        return FLonga.data();
    }
    QStringView Vista() const {
        return {FTamanho <= qsizetype(sizeof FCurta / sizeof FCurta[0]) ? FCurta : FLonga.data(), FTamanho};
    }

private:
    char16_t FCurta[80];
    std::u16string FLonga;
    qsizetype FTamanho = 0;
};
}  // namespace LeitorTexto

class TLeitor {
public:
    TLeitor();

    QString Arquivo;     // the whole document
    QString Grupo;       // the current group, which field reads search
    QStringList Nivel;   // 0 the document, 1..10 the group last cut at that level
    QStringList Group;   // saved groups
    bool FloatIsIntString = false;  // decimals are integers with implied decimals
    // Texts and attributes decode only what XML itself defines (character references and the
    // five predefined entities), as documents from outside the program need.
    bool SomenteReferenciasXml = false;

    // Byte-order mark honoured, otherwise the 8-bit code page; lines end in CR LF.
    bool CarregarArquivo(const QString& CaminhoArquivo);
    bool CarregarArquivo(QTextStream& Stream);

    // Cuts group `item` (1, 2, ...) out of the group of level `nivel` - 1; empty when absent.
    QString rExtrai(int nivel, const QString& TagInicio, const QString& TagFim = QString(), int item = 1);
    // The next group from `posicao` (0 for the first) of the group of level `nivel` - 1, cut as
    // rExtrai cuts an item; `posicao` moves past its end tag, so a list reads in one pass.
    // A `limite` of 0 or more ends the region searched there instead of at the group's end.
    QString rExtraiProximo(int nivel, const QString& TagInicio, qsizetype& posicao,
                           const QString& TagFim = QString(), qsizetype limite = -1);
    // A field of the current group (tag letter case ignored), converted by type. An absent
    // field reads empty (0, the zero date); a stop tag before the field limits the scope.
    QVariant rCampo(TZOReTipoCampo Tipo, const QString& TAG, const QString& TAGparada = QString());
    QVariant rCampo(TZOReTipoCampo Tipo, QLatin1StringView TAG);
    QString rCampoCNPJCPF(const QString& TAGparada = QString());
    QVariant rAtributo(const QString& Atributo, const QString& Tag = QString());
    // Where `marca`, which begins with "<", first stands in `texto` from `de`, exactly as
    // written; -1 when it does not. Only the places of "<" of the text are tried.
    qsizetype PosicaoMarca(const QString& texto, QStringView marca, qsizetype de = 0);
    // 1-based position of the last occurrence, 0 when none.
    static int PosLast(const QString& SubStr, const QString& S);
    void GroupStore();
    void GroupRestore(bool ARemoveLast = true);

    // Character references and the five predefined entities decoded; anything else stays.
    static QString DecodificarReferenciasXml(const QString& texto);

private:
    // The places of "<" in a text searched lately (the document, an item): every mark sought
    // begins with one, so a cut or a field tries only those places.
    struct TBase {
        QString texto;  // shares the text's data, so a changed text is never taken for it
        std::vector<LeitorTexto::TMenor> menores;
        LeitorTexto::TPorChave porChave;  // for a text with many places
    };
    // A group handed out by a cut, kept with the text it was cut from and where it starts, so
    // the cuts and fields inside it search that text's places instead of indexing it again.
    struct TFatia {
        QString texto;  // shared as above
        int base = 0;
        qsizetype inicio = 0;
    };
    // An index, not a pointer, so a copied reader never points into the one it was copied from.
    struct TLocal {
        int base = -1;  // none for an empty text
        qsizetype inicio = 0;
    };
    std::array<TBase, 4> FBases;
    int FProximaBase = 0;
    std::array<TFatia, 16> FFatias;
    std::size_t FProximaFatia = 0;
    LeitorTexto::TMarca FAbre, FFecha, FParada;  // marks of the field or group sought, kept to spare allocations
    TLocal FUltimo;  // the text located last, the group most fields are read from
    QString FTextoUltimo;
    // Where `texto` lies in a base, indexing it as a new base when it is none and was cut from none.
    TLocal Localizar(const QString& texto);
    void GuardarFatia(const QString& texto, const TLocal& origem, qsizetype inicio);
    template <typename TNome>
    QVariant Campo(TZOReTipoCampo Tipo, TNome TAG, QStringView TAGparada);
    // Cuts a group out of the text of level `nivel` - 1 from `de`, as rExtrai describes.
    QString Cortar(int nivel, const QString& TagInicio, const QString& TagFim, qsizetype de, qsizetype ate,
                   qsizetype* proximo = nullptr);
};

}  // namespace zunfo
