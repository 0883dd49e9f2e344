#pragma once
// What the board does with a sale's stored lines besides the item-actions dialog: the quick
// cancel's checks, the product vouchers of a line and the text of every line's history.
// No widgets.
#include <QDateTime>
#include <QString>
#include <functional>

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo::mesas {

class TAcoesItensMesa {
public:
    // The cancel switch of the sale's channel: "CKEXIGIRSENHACANCELAMENTOITENS" for a table
    // ("M"), "CKEXIGIRSENHACANCELAMENTOITENSCOMANDA" otherwise.
    static bool IsExigeSenhaCancelamento(const QString& aCanal);
    // The acting user of a cancellation: the logged user, or with the channel's switch on the
    // supervisor who confirmed "b_cancelamento_mesa". False when refused.
    static bool UsuarioCancelamento(const QString& aCanal, int& aIdUsuario);

    // The history text of every line of the sale (TfrmLogPedido).
    static QString TextoLogPedido(int aVenda, const QString& aIdentificacao, const QDateTime& aAbertura);

    // The line's vouchers by the one voucher rule (QuantidadesVales: one per whole unit and one
    // for a fraction left over), each prepared and handed to aSaida (the cashier's printer, or a
    // test), 100 ms apart through the clock, events processed in between. A quantity below 1
    // is refused with "Somente itens com quantidade maior ou igual 1 !" (0 printed). The number
    // printed.
    static int doImprimeValeProduto(double aQuantidade, const QString& aDescricao,
                                    const std::function<void(Relatorio::TRelatorio&)>& aSaida);
    // The voucher template filled for one voucher of aQuantidade ("1,000 - " and the name).
    static void PreparaVale(double aQuantidade, const QString& aDescricao, Relatorio::TRelatorio& r);
};

}  // namespace zunfo::mesas
