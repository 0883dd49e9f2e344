#pragma once
// The rules of opening and closing a cash register shift (table caixa), without widgets: the
// checks before either screen shows, the opening with its float entry, the open-sales rules of
// a closing, the closing itself, the period preset and the texts of the shift printout.
// Refusals show their message and end with zunfo::EAbort; database errors raise.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zunfo::caixa {

// periodo_abertura / periodo_fechamento
enum TPeriodoCaixa { pcManha = 0, pcTarde = 1, pcNoite = 2, pcMadrugada = 3 };
QStringList NomesPeriodos();  // "Manhã", "Tarde", "Noite", "Madrugada"
// 6 to 11 Manhã, 12 to 18 Tarde, any other hour Noite (Madrugada only by hand).
TPeriodoCaixa PeriodoDaHora(const QTime& hora);

// Amounts of the vouchers, the opening's and the movements' too: always "##,##0.00".
QString TextoValorFechamento(double valor);

struct TValoresInformados {
    double Dinheiro = 0;
    double CartaoCredito = 0;
    double CartaoDebito = 0;
    double Cheque = 0;
    double Pix = 0;
    double Outros = 0;
    double Total() const { return Dinheiro + CartaoCredito + CartaoDebito + Cheque + Pix + Outros; }
};

// A sale still open when the shift closes: its number, channel letter and advance payments.
struct TVendaAberta {
    int IdVenda = 0;
    QString Canal;
    double Antecipado = 0;
    bool PossuiAntecipado = false;
};
// "Mesa", "Balcão", "PDV", "Comanda", "Delivery", else "Outro".
QString NomeCanal(const QString& canal);
// "Venda: #12     | Tipo: Mesa      | Valor: R$ 0,00 "
QString LinhaVendaAberta(const TVendaAberta& v);

class TCaixaAberturaFechamento {
public:
    TCaixaAberturaFechamento() = delete;

    // Before the opening screen: no open shift on this station (the login record, refreshed
    // by the caller) and none of the confirmed user in the company on any station.
    static void doVerificaAbertura(int aIdUsuario);
    // Opens the shift: in one transaction, under the company's lock on its shifts, the same
    // two checks again, the new id (the company's highest plus one), the row and the float
    // entry (item 1, "E", even when the float is 0). Returns the new id; the caller then
    // refreshes the login record (carregaCaixaUsuario).
    static int doAbreCaixa(double aValorInicial, const QString& aObservacao, int aPeriodo, int aIdUsuario,
                           const QString& aTerminal);

    // The open sales of the company (restricted to the shift unless the company is a
    // collective PDV), with their advance payments.
    static QList<TVendaAberta> doVendasAbertas(int aIdCaixa, bool aPdvColetivo);
    // Before the closing screen: a shift is open, the confirmed user opened it, and the open
    // sales let it close ("BLOQUEIA_FECHAMENTO_VENDA_ABERTO": "B" blocks, "N" asks and logs
    // the answer Yes in Log/caixa, anything else goes on; an advance payment above 0,00, or a
    // company that forbids it, always blocks).
    static void doVerificaFechamento(int aIdUsuario);
    // One line per payment method of the shift's received amounts: the name padded with dots
    // to 23 (cut at 23) and " R$ ##,##0.00". The cash method's line includes the opening
    // float, as the counted cash does.
    static QStringList doDetalhamento(int aIdCaixa, int aIdEmpresa);
    // The shift's opening float.
    static double doTrocoInicial(int aIdCaixa, int aIdEmpresa);
    // Closes the open shift aIdCaixa in one transaction: state 1, balance from fn_saldo_caixa,
    // the server's closing moment, the informed values and the period, and the company's
    // finished marketplace deliveries marked "INTEGRADO FINALIZADO". A shift already closed
    // (another station got there first) raises and writes nothing.
    static void doFechaCaixa(int aIdCaixa, int aIdEmpresa, const TValoresInformados& aValores, int aPeriodo);
};

}  // namespace zunfo::caixa
