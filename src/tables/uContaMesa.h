#pragma once
// The bill of a table or tab ("pré-conta"): its figures read from the sale and the settings of
// its channel, laid out on the templates RepFechaConta (80 mm roll) or RepFechaContaMini, and
// printed to this station's printer of the bill's code.
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zunfo::Relatorio {
class TRelatorio;
}

class QWidget;

namespace zunfo::mesas {

// The channel's bill settings ("M" the table ones, any other the tab ones).
struct TConfigConta {
    bool Taxa = false;
    QString MensagemTaxa;
    bool Couvert = false;
    QString MensagemCouvert = QStringLiteral("Couvert (+):");
    double CouvertMasc = 0;
    double CouvertFem = 0;  // 0 with couvert type not 0
    int TipoCouvert = 0;
    bool Agrupar = false;
    bool Composicao = false;
    static TConfigConta Le(const QString& aCanal);
};

struct TLinhaConta {
    int Item = 0;
    int Fracionado = 0;  // fraction group, 0 for a whole product
    QString Qtde;        // "2x", "1/2", "0,750"
    QString Descricao;
    double Unitario = 0;
    double Total = 0;
    double Taxa = 0;
    QStringList Extras;  // "+ name (Valor: 1.00)" then "Obs: ..."
    QString Composicao;
};

struct TPagamentoConta {
    QString Forma;
    double Valor = 0;
};

struct TConta {
    int IdVenda = 0;
    int IdMesa = 0;
    int NroMesa = 0;
    QString Canal;
    QString DescricaoMesa;
    QString Cliente;  // ven_027
    QDateTime Abertura;
    QDateTime Fechamento;
    int NroPessoas = 1;  // null or below 1 counts as 1
    int CouvertM = 0;
    int CouvertF = 0;
    QString Cpf;
    QString Atendente;
    double Antecipado = 0;
    double SubTotal = 0;       // valor_total: the active lines
    double Desconto = 0;       // valor_desconto: the lines' own discounts, already in SubTotal
    double DescontoVenda = 0;  // valor_desconto_venda: the sale's discount (ven_007)
    double AcrescimoVenda = 0; // the sale's stored surcharge (ven_008)
    double TotalCouvert = 0;
    double Taxa = 0;           // valor_taxa_10
    // valor_total_com_taxa: SubTotal + AcrescimoVenda + TotalCouvert + Taxa - DescontoVenda
    double TotalComTaxa = 0;
    double ValorPessoa = 0;    // (TotalComTaxa - Antecipado) per person
    int NroItens = 0;
    QList<TLinhaConta> Linhas;  // whole lines then fraction groups, by line number
    QList<TPagamentoConta> Pagamentos;  // advances, then "PAGAMENTO PENDENTE"
    TConfigConta Config;
};

// Registers the board's report templates (bills, receipts, vouchers) once.
void CarregaRelatoriosMesas();

// "1/2", "1/3", "1/4" for a fraction product at those quantities, three decimals for a scale
// product, else the whole quantity and "x".
QString TextoQuantidadeConta(double aQtde, bool aFracionado, bool aBalanca);

class TContaMesa {
public:
    // The bill of the logged company's sale with the given settings and fee fraction. Raises
    // when the sale has no pre-closing user (the bill names who asked for it).
    static TConta doMontaConta(int aIdVenda, const TConfigConta& aConfig, double aPercentagemTaxa,
                               QSqlDatabase db = QSqlDatabase());
    // The template for the roll width filled with the bill.
    static void PreparaRelatorio(const TConta& aConta, int aBobina, Relatorio::TRelatorio& r);
};

// Prints the bill of a sale. aImpressora empty: a desktop print on the code
// "IMPRESSAO"/"PRE_FECHAMENTO_COMPUTADOR"; otherwise the code a phone sent.
class TfrmControleMesaRelatorios {
public:
    // Where the bill goes instead of the printer (tests and "save as PDF"): a PDF file.
    static inline QString ArquivoPdf;
    // False, after "Impressora não configurada", when this station has no printer of the code.
    static bool ImprimeVenda(int id_venda, const QString& impressora);
    // A tab pre-closed at a desk can give the guest the day's phone access code on the cashier's
    // printer ("COMANDA"/"SENHA_COMANDA_PRE_DESKTOP"); the phone side checks the code.
    static void ImprimeSenhaComanda(QWidget* dono, int aNumeroComanda);
};

}  // namespace zunfo::mesas
