#pragma once
// The attendant ranking: per user who ordered sale lines of finished sales in a period (dated
// by the line's registration), the lines, the amount and units sold and the ticket; per user,
// products, categories, finished against cancelled lines and the last thirteen months.
// Lines of status 3 count as sold and are taken off the active lines of the same sale and
// product (or category), whoever ordered them. Users are paired by id throughout.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zunfo::reports {

struct TFiltroRanking {
    QDate inicio;
    QDate fim;
    QStringList canais;  // letters of the ticked boxes; empty: every channel
    QList<int> usuarios; // ticked users; empty: every user ("(TODOS)")
    int empresa = 1;
};

struct TUsuarioRanking {
    int id = 0;
    QString usuario;
    int status = 0;
};

struct TLinhaRanking {
    int id = 0;          // user (aggregate metrics)
    QString usuario;
    QString rotulo;      // product, category, word or month
    QString categoria;   // product grid
    int qtdePedidos = 0;
    double totalVenda = 0;
    double totalQtde = 0;
    double ticket = 0;
};

// What "Filtrar Dados" charts: the lines per user by name, and the amounts and units per user by id.
struct TPainelRanking {
    QList<TLinhaRanking> pedidos;
    QList<TLinhaRanking> valores;
};

class TRankingUsuario {
public:
    // "(TODOS)" (id -1) first, then the users by name and id; "[ I ] " marks an inactive user.
    static QList<TUsuarioRanking> Usuarios(bool inativos, bool somenteGarcons);
    // The channel letters in the fixed order M, C, P, B, D; anything else is dropped.
    static QStringList Canais(const QStringList& marcados);

    // Both metrics from one reading of the period's lines.
    static TPainelRanking Painel(const TFiltroRanking& f);
    // Lines per user (status 4 or 3), by name.
    static QList<TLinhaRanking> QtdesPedidos(const TFiltroRanking& f);
    // Amount and units per user, by id.
    static QList<TLinhaRanking> QtdesEhValores(const TFiltroRanking& f);
    // The ticket per user: the amount over the lines of the same user id.
    static QList<TLinhaRanking> Ticket(const QList<TLinhaRanking>& pedidos, const QList<TLinhaRanking>& valores);

    // The focused user's products (by amount, descending), categories, finished against
    // cancelled lines and the last thirteen months up to `hoje` (the period plays no part).
    static QList<TLinhaRanking> ItensPorUsuario(const TFiltroRanking& f, int usuario);
    static QList<TLinhaRanking> CategoriasPorUsuario(const TFiltroRanking& f, int usuario);
    static QList<TLinhaRanking> FinalizadoXCancelado(const TFiltroRanking& f, int usuario);
    static QList<TLinhaRanking> Historico(const TFiltroRanking& f, int usuario, const QDate& hoje);
};

}  // namespace zunfo::reports
