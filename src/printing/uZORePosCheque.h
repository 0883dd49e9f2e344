#pragma once
// Where each bank wants the parts of a cheque printed, in millimetres: the layout file
// "ZORePosCheque.ini" beside the program, or the built-in table when there is no file.
//
//   [Cheque]             Dimensao=X,Y (cheque size)   BancoPadrao=<bank>
//   [<bank number>]      Nome=...  Valor=X,Y  Extenso=X,Y  Favorecido=X,Y  Cidade=X,Y
//                        Dia=X,Y  Mes=X,Y  Ano=X,Y  Complemento=X,Y
#include <QList>
#include <QPoint>
#include <QString>

namespace zunfo {

struct TZORePosCheque {
    QPoint FAno;
    QPoint FCidade;
    int FCodBanco = 0;
    QPoint FComplemento;
    QPoint FDia;
    QPoint FExtenso;
    QPoint FFavorecido;
    QPoint FMes;
    QString FNome;
    QPoint FValor;
};

class TZORePosCheques {
public:
    // Reads the file when it exists, else the built-in table ("Erro ao carregar Posições de
    // Cheques" when neither can be read); ensures a default bank with a layout.
    void Load();
    void Clear();
    // The bank's layout; else the default bank's with `UsaPadraoSeNaoAchar`; else none.
    const TZORePosCheque* FindPosCheque(int ACodBanco, bool UsaPadraoSeNaoAchar);

    // "ZORePosCheque.ini" in the program folder unless set; setting one requires that it exists.
    QString FileName() const;
    void SetFileName(const QString& arquivo);
    const QString& ResourceName() const { return FResourceName; }

    int BancoPadrao() const { return FBancoPadrao; }
    QPoint Dimensao() const { return FDimensao; }
    bool Loaded() const { return FLoaded; }
    const QList<TZORePosCheque>& Lista() const { return FLista; }

    // The built-in table, in the layout file's format.
    static QString Recurso();

private:
    void LerTexto(const QString& texto);

    QList<TZORePosCheque> FLista;
    int FBancoPadrao = 0;
    QPoint FDimensao{154, 93};
    QString FFileName;
    QString FResourceName = QStringLiteral("ZORePosCheque");
    bool FLoaded = false;
};

}  // namespace zunfo
