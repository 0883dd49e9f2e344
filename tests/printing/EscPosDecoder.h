#pragma once
// Reads printer bytes back as lines of styled text and commands, following the public
// command references of each printer family (Epson ESC/POS with the vendor extensions of
// Star, Custom, Diebold, ZJiang, Datecs, Sunmi and Control iD; Bematech ESC/Bema; Elgin;
// Daruma; Epson ESC/P2), written apart from the driver so that it checks the driver.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zunfo::test::escpos {

struct Estilo {
    bool negrito = false, expandido = false, condensado = false, sublinhado = false, alturaDupla = false,
         invertido = false, italico = false;
    bool operator==(const Estilo&) const = default;
};

enum class Alinhamento { Esquerda, Centro, Direita };

struct Linha {
    QString texto;
    QList<Estilo> estilos;  // one per character
    Alinhamento alinhamento = Alinhamento::Esquerda;
    // Style of the first character of `trecho` (default style when absent).
    Estilo EstiloEm(const QString& trecho) const;
};

// "init", "corte_total", "corte_parcial", "gaveta" (a = drawer 0/1, b, c = times), "barras"
// (dado = data, texto = symbology), "qrcode" (dado = data), "beep", "logo", "config".
struct Comando {
    QString tipo;
    QString simbologia;
    QByteArray dado;
    int a = 0, b = 0, c = 0;
    int linha = 0;  // lines finished before it
};

struct Leitura {
    QList<Linha> linhas;
    QList<Comando> comandos;
    QStringList erros;  // bytes the family does not know

    QStringList Textos() const;  // the lines that hold text, trailing spaces kept
    const Comando* Primeiro(const QString& tipo) const;
    int Contar(const QString& tipo) const;
};

enum class Dialeto { Texto, EscPos, EscBema, Elgin, Daruma, EscP2 };

Leitura Ler(const QByteArray& bytes, Dialeto dialeto);

}  // namespace zunfo::test::escpos
