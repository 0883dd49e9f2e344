#pragma once
// Weekday and hour windows of products (online menu), promotions (prices) and coupons
// (validity), kept alike in materiais_agenda, promocao_agenda and cupom_agenda; and the extra
// tickets a sold product prints on a chosen printer (materiais_ticket). No widgets.
//
// Weekdays are numbered 1 Sunday to 7 Saturday. A window is stored as typed: one whose end is
// before its start matches no time of day (the promotion lookup compares start <= now <= end).
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace zunfo::registry {

// The schedule dialog's fTipoCadastro: "PRODUTO", "CUPOM", any other text a promotion.
enum class TDonoAgenda { Produto, Cupom, Promocao };
TDonoAgenda DonoAgenda(const QString& fTipoCadastro);

struct TJanelaAgenda {
    int Id = 0;
    int DiaSemana = 0;
    QString DiaSemanaExtenso;
    QTime HoraInicio;
    QTime HoraFim;
};

class TAgenda {
public:
    TAgenda() = delete;
    // "SELECIONE", then "DOMINGO" to "SÁBADO": a day's position is its number.
    static const QStringList& DiasSemana();
    // 1..7 for a day's name, 0 for "SELECIONE" or another text.
    static int NumeroDia(const QString& extenso);
    // "Informe um Dia da Semana !" without a day, else nothing.
    static std::optional<QString> Valida(const QString& extenso);
    // Inserts the window and returns its id; an unchosen day is refused with the text above
    // (nothing written), database errors are raised.
    // A product's windows belong to the company (`empresa`) of the product; coupons and
    // promotions are reached by their own ids.
    static int Adiciona(TDonoAgenda dono, int empresa, int idDono, const QString& extenso, const QTime& inicio,
                        const QTime& fim);
    // The owner's windows by weekday (then start, then id).
    static QList<TJanelaAgenda> Lista(TDonoAgenda dono, int empresa, int idDono);
    static void Exclui(TDonoAgenda dono, int empresa, int idJanela);
    static void Limpa(TDonoAgenda dono, int empresa, int idDono);
};

struct TImpressoraTicket {
    int Codigo = 0;
    QString Nome;
};

struct TTicket {
    int Id = 0;
    int IdProduto = 0;
    QString Produto;
    QString Texto;
    int CodigoImpressora = 0;
    QString Impressora;
};

class TTicketProduto {
public:
    TTicketProduto() = delete;
    // The printers registered for the station, by code.
    static QList<TImpressoraTicket> ImpressorasEstacao(const QString& computador);
    // A ticket needs a printer (codigo < 0: none chosen): "Informe a Impressora do Ticket !".
    static std::optional<QString> Valida(int codigoImpressora);
    // The text is kept in upper case; returns the new id. Refusals as Valida raise Exception.
    static int Grava(int empresa, int idProduto, const QString& texto, int codigoImpressora);
    // The company's product's tickets by id, with the printer's name (the station's own row first).
    static QList<TTicket> DoProduto(int empresa, int idProduto, const QString& computador);
    // Every ticket whose product (of the company) and printer exist, by product description.
    static QList<TTicket> Todos(const QString& computador, int empresa);
    static void Exclui(int empresa, int idTicket);
};

}  // namespace zunfo::registry
