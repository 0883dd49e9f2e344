#pragma once
// Discount coupons of the online ordering platform (cupom) with their weekday windows
// (cupom_agenda, see uAgendaTicket.h): the editor's checks, the cards of the browser with the
// use counts (sales not cancelled whose cupom_desconto is the coupon's name), the status
// switch and the deletion. No widgets.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zunfo::registry {

struct TCupom {
    int Id = 0;  // 0 until the first save
    QString Nome;
    QString Descricao;
    int Status = 1;
    double ValorMinimo = 0;
    bool SomentePrimeiraCompra = false;
    int QtdeCliente = 0;
    int QtdeDia = 0;    // 0: unlimited
    int QtdeGeral = 0;  // 0: unlimited
    QDateTime ValidadeInicio;
    QDateTime ValidadeFim;
    double ValorCupom = 0;
};

struct TCartaoCupom {
    TCupom Cupom;
    int UsoTotal = 0;
    int UsoHoje = 0;
    // The amounts as the database writes them ("10", "12.5").
    QString TextoValor;
    QString TextoMinimo;
    bool Ativo() const { return Cupom.Status == 1; }
    // "VALOR: ", "Pedido Mínimo: ", "Validade: ", "Total: Disponível/Usado: ", "Por Dia: ...".
    QStringList Linhas() const;
    QString TextoAcao() const;  // "INATIVAR CUPOM" / "ATIVAR CUPOM"
};

class TCadastroCupom {
public:
    TCadastroCupom() = delete;

    // Active, valid from now to one day later, no limits.
    static TCupom Novo(const QDateTime& agora);
    static std::optional<TCupom> Le(int id);
    // The save's checks in order; the first refusal's text.
    static std::optional<QString> Valida(const TCupom& c);
    // Validates (a refusal raises Exception with its text and writes nothing), then inserts
    // (the id its insert returned comes back in c.Id) or updates every column. The name is
    // kept in upper case.
    static int Grava(TCupom& c);
    static bool TemJanelas(int id);
    // Every coupon by value, with its use counts; hoje is the day of the per-day count.
    static QList<TCartaoCupom> Cartoes(const QDate& hoje);
    // Active becomes inactive and back.
    static void AlternaStatus(int id);
    // The windows and the coupon, in one transaction.
    static void Exclui(int id);
};

}  // namespace zunfo::registry
