#pragma once
// What the product editor's side tabs read and write besides the product row: the printers
// list, the order-step links of the product's code with their order, the promotions report of
// the product's sales and the quantity sold per month. No widgets.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

namespace zunfo::registry {

struct TEtapaVinculada {
    int IdVinculo = 0;
    int IdEtapa = 0;
    int Ordem = 0;
    QString Tipo;  // "OPCIONAL", "OBSERVAÇÃO" or "PRODUTO"
    QString Titulo;
    QString Opcoes;  // the active options' titles joined by ", ", up to 300 characters
};

struct TLinhaRelPromocao {
    QDate Data;
    QString Promocao;
    double Qtde = 0;
    double TotalComPromocao = 0;
    double TotalSemPromocao = 0;
    QString Canal;
};

class TAbasProduto {
public:
    TAbasProduto() = delete;

    // -1 "NENHUMA", then every printer code as "code - name" cut to 30 characters, by code.
    static QList<QPair<int, QString>> Impressoras();

    // The code's active links whose step is active and has an active option, by order.
    static QList<TEtapaVinculada> Etapas(const QString& codigo);
    // One new link per step (a step chosen again gets another link), each at the next order,
    // under the links' lock and in one transaction.
    static void VinculaEtapas(const QString& codigo, const QList<int>& etapas);
    // Swaps the link with its neighbour above (-1) or below (+1): the code's rows at the
    // neighbour's order (inactive ones too) take the link's order, the link takes theirs.
    static void MoveEtapa(const QString& codigo, int idVinculo, int sentido);
    // Deactivates the link; the other links keep their orders.
    static void ExcluiEtapa(int idVinculo);

    // Channel letter's name: "DELIVERY", "BALCÃO", "PDV", "MESA", "COMANDA", else "DESCONHECIDO".
    static QString NomeCanal(const QString& letra);
    // The product's lines in finished sales with a promotion, per promotion, sale date and
    // channel, between both dates (inclusive); canal empty: every channel.
    static QList<TLinhaRelPromocao> RelatorioPromocoes(int idProduto, int empresa, const QDate& de, const QDate& ate,
                                                       const QString& canal);
    // The quantity of the product's live lines in sales with cash entries, per month of the
    // shift's opening ("MM/yyyy"), from the first day of this month a year before hoje.
    static QList<QPair<QString, double>> QuantidadePorMes(int idProduto, int empresa, const QDate& hoje);
};

}  // namespace zunfo::registry
