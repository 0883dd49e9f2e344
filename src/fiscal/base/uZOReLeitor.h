#pragma once
// TLeitor reads fields out of an XML text without building a tree: groups are cut out of the
// text by their start and end tags, level by level, and typed values are read from the group
// last cut. The readers of the SAT answers and several NF-e services use it.
#include "fiscal/base/uZOReConversao.h"

#include <QString>
#include <QStringList>
#include <QVariant>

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

    // Byte-order mark honoured, otherwise the 8-bit code page; lines end in CR LF.
    bool CarregarArquivo(const QString& CaminhoArquivo);
    bool CarregarArquivo(QTextStream& Stream);

    // Cuts group `item` (1, 2, ...) out of the group of level `nivel` - 1; empty when absent.
    QString rExtrai(int nivel, const QString& TagInicio, const QString& TagFim = QString(), int item = 1);
    // A field of the current group (tag letter case ignored), converted by type. An absent
    // field reads empty (0, the zero date); a stop tag before the field limits the scope.
    QVariant rCampo(TZOReTipoCampo Tipo, const QString& TAG, const QString& TAGparada = QString());
    QString rCampoCNPJCPF(const QString& TAGparada = QString());
    QVariant rAtributo(const QString& Atributo, const QString& Tag = QString());
    // 1-based position of the last occurrence, 0 when none.
    static int PosLast(const QString& SubStr, const QString& S);
    void GroupStore();
    void GroupRestore(bool ARemoveLast = true);
};

}  // namespace zunfo
