#pragma once
// The prize draw among delivery customers: each finished delivery order of the period that
// reaches the minimum is one ticket, in a new random order at every load; one ticket is drawn
// uniformly and the winner shown with the phone partly hidden. It only reads.
#include <QDate>
#include <QString>

class QRandomGenerator;

namespace zunfo::ui {
class TQueryTela;
}

namespace zunfo::reports {

struct TRegrasSorteio {
    double minimo = 0;        // "Pedidos à partir de ?"
    QDate inicio;
    QDate fim;
    int tipoDelivery = 0;     // 0 "Tavlio", 1 "Delivery Interno", 2 "Todos"
    int tipoPedido = 0;       // 0 "Todos", 1 "Retirada", 2 "Entrega"
    int empresa = 1;
};

struct TGanhador {
    QDate data;
    int venda = 0;
    double valor = 0;
    int cliente = 0;
    QString nome;
    QString fone;
    QString rua;
    QString numero;
    QString bairro;
};

class TSorteio {
public:
    // data_pedido, ven_001, cli_001, cli_002, cli_012, cli_013, cep_004, cep_003, cli_008,
    // cli_007, ven_009 per qualifying order, in an order the database draws.
    static void AbreConcorrentes(ui::TQueryTela& q, const TRegrasSorteio& r);
    // k between 0 and quantidade - 1, every value equally likely.
    static int Sorteia(int quantidade, QRandomGenerator& gerador);
    // The row at `linha` of the contestants.
    static TGanhador Ganhador(ui::TQueryTela& q, int linha);
    // The first 7 characters of the phone, then "XXXX".
    static QString FoneOculto(const QString& fone);
    // "DATA DO PEDIDO: ", "NOME: ", "TELEFONE: " (hidden), one per line.
    static QString TextoGanhador(const TGanhador& g);
    // The winner's details text.
    static QString DadosGanhador(const TGanhador& g);
    static QString Aviso();  // "Não existem registros com os filtros selecionados !"
    static constexpr int kPassosAnimacao = 101;
    static constexpr int kIntervaloAnimacao = 25;  // ms
};

}  // namespace zunfo::reports
