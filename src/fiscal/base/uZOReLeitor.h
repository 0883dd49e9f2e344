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
#include <utility>
#include <vector>

class QTextStream;

namespace zunfo {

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
    QString rExtraiProximo(int nivel, const QString& TagInicio, qsizetype& posicao,
                           const QString& TagFim = QString());
    // A field of the current group (tag letter case ignored), converted by type. An absent
    // field reads empty (0, the zero date); a stop tag before the field limits the scope.
    QVariant rCampo(TZOReTipoCampo Tipo, const QString& TAG, const QString& TAGparada = QString());
    QString rCampoCNPJCPF(const QString& TAGparada = QString());
    QVariant rAtributo(const QString& Atributo, const QString& Tag = QString());
    // 1-based position of the last occurrence, 0 when none.
    static int PosLast(const QString& SubStr, const QString& S);
    void GroupStore();
    void GroupRestore(bool ARemoveLast = true);

    // Character references and the five predefined entities decoded; anything else stays.
    static QString DecodificarReferenciasXml(const QString& texto);

private:
    // The group whose upper-case copy rCampo keeps (sharing its data, so a changed group is
    // never taken for it).
    QString FGrupoLido;
    QString FGrupoMaiusculo;
    QString FAbre, FFecha, FParada;  // tags of the field sought, kept to spare allocations
    std::vector<std::pair<QStringView, qsizetype>> FMarcas;  // first position of each "<tag>" in FGrupoMaiusculo
    bool FMarcasIndexadas = false;
    void PrepararGrupo();
    // First position of "<tag>" (as given, with its angle brackets) in the upper-case group.
    qsizetype Posicao(const QString& marca);
    // The places of "<" in a text cut from, kept for the last few texts.
    struct TMenores {
        QString texto;  // shares the text's data, so a changed text is never taken for it
        std::vector<qsizetype> posicoes;
    };
    std::array<TMenores, 4> FMenores;
    std::size_t FProximoMenores = 0;
    const std::vector<qsizetype>& Menores(const QString& texto);
    // Cuts a group out of the text of level `nivel` - 1 from `de`, as rExtrai describes.
    QString Cortar(int nivel, const QString& TagInicio, const QString& TagFim, qsizetype de, qsizetype* proximo = nullptr);
};

}  // namespace zunfo
