/*
 * Prepares the payables reports, the payables spreadsheet and the cash movement voucher. Reports
 * and spreadsheet share one path: doPesquisarCPagar fills a query, tabela copies its rows into a
 * neutral table, and the table goes to either a report template or a workbook writer. The voucher
 * uses no query and takes its values from the struct it is given. Templates come from compiled-in
 * resources, so the resource registration has to run before a template is loaded.
 */
#include "cash/uRelatoriosFinanceiro.h"

#include "cash/uCaixaAberturaFechamento.h"
#include "core/Dialog.Sistema.h"
#include "core/uDataSet.h"
#include "platform/report/uRelatorio.h"
#include "platform/uPlanilha.h"

// Stays in the global namespace because Q_INIT_RESOURCE declares the resource's init function in
// the scope where it is used and fails to link from inside a namespace. The static local makes the
// registration happen once, however often the reports call this.
void IniciaRecursosFinanceiro() {
    static const bool feito = [] {
        Q_INIT_RESOURCE(relatorios_financeiro);
        return true;
    }();
    (void)feito;
}

namespace zunfo {

namespace {

// The list's columns the reports and the export read, in the grid's order.
const char* const kColunas[] = {"id_cpagar",       "status_pag",      "data_emissao",   "data_vencimento",
                                "fornecedor",      "descricao",       "conta_sintetica", "conta_analitica",
                                "nota",            "documento",       "especie",        "valor",
                                "valor_pago",      "caixa_pagamento", "banco_pagamento", "data_pagamento",
                                "codigo_conta"};

// Copies the query row by row into a table with the 17 columns of kColunas. Values are matched to
// columns by position only, so a column added or moved in kColunas must change at the same place
// in the row list below. Two columns hold text derived from a code: status_pag is built from
// cod_status_pag, and especie from its own number.
Relatorio::TTabela tabela(TQuery& q) {
    Relatorio::TTabela t;
    for (const char* c : kColunas) t.Campos << QString::fromLatin1(c);
    const auto campo = [&q](const char* c) -> TField& { return q.FieldByName(QString::fromLatin1(c)); };
    // An invalid date becomes a null value, so an unpaid bill gets an empty cell instead of a
    // made-up date. Emission and due dates drop the time of day; the payment moment keeps it.
    const auto dataOuNulo = [](const QDateTime& d) { return d.isValid() ? QVariant(d.date()) : QVariant(); };
    const auto momentoOuNulo = [](const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    for (q.First(); !q.Eof(); q.Next()) {
        t.Linhas << QVariantList{campo("id_cpagar").AsInteger(),
                                 StatusCPagar(campo("cod_status_pag").AsInteger()),
                                 dataOuNulo(campo("data_emissao").AsDateTime()),
                                 dataOuNulo(campo("data_vencimento").AsDateTime()),
                                 campo("fornecedor").AsString(),
                                 campo("descricao").AsString(),
                                 campo("conta_sintetica").AsString(),
                                 campo("conta_analitica").AsString(),
                                 campo("nota").AsInteger(),
                                 campo("documento").AsString(),
                                 EspecieCPagar(campo("especie").AsInteger()),
                                 campo("valor").AsFloat(),
                                 campo("valor_pago").AsFloat(),
                                 campo("caixa_pagamento").AsString(),
                                 campo("banco_pagamento").AsString(),
                                 momentoOuNulo(campo("data_pagamento").AsDateTime()),
                                 campo("codigo_conta").AsString()};
    }
    return t;
}

}  // namespace

void PreparaRelatorioCPagar(Relatorio::TRelatorio& r, TRelatorioCPagar aTipo, const TFiltroCPagar& aFiltro) {
    const TOrdenacao ordem = aTipo == TRelatorioCPagar::AgrupadoConta ? TOrdenacao::tordPlanoConta
                                                                       : TOrdenacao::tordDataVencimento;
    TQuery q;
    doPesquisarCPagar(q, aFiltro, ordem);
    // Tested before the report is touched, so on an empty search r keeps whatever it held and the
    // caller receives EAbort after the box.
    if (q.IsEmpty()) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ATENÇÃO"), QStringLiteral("Sem dados para exibir no relatório !"));
        throw EAbort();
    }
    IniciaRecursosFinanceiro();
    // Both arrays are indexed by the enum's value, so their order must follow TRelatorioCPagar.
    // AgrupadoData is 2 and picks repPagarAgrupadoData.xml with the dataset dbCPagarAgrupadoData.
    // A new report type needs an entry in each array.
    static const char* const modelo[] = {"repCPagar.xml", "repPagarAgrupado.xml", "repPagarAgrupadoData.xml"};
    static const char* const dados[] = {"dbCPagar", "dbCPagarAgrupado", "dbCPagarAgrupadoData"};
    r.Carregar(QString::fromLatin1(modelo[int(aTipo)]));
    r.SetDados(QString::fromLatin1(dados[int(aTipo)]), tabela(q));
    r.SetVariavel(QStringLiteral("sInfoFiltro"), InfoFiltroCPagar(aFiltro));
    r.Preparar();
}

// Searches in the order the caller passes and writes one tab. Unlike the reports it has no check
// for an empty list, which still gets its headed tab and is saved.
void ExportaCPagar(const QString& aCaminho, const TFiltroCPagar& aFiltro, TOrdenacao aOrdem) {
    using namespace Planilha;
    TQuery q;
    doPesquisarCPagar(q, aFiltro, aOrdem);
    const Relatorio::TTabela t = tabela(q);
    TEscritor e(aCaminho);
    e.NovaAba(QStringLiteral("Contas a Pagar"),
              {{QStringLiteral("Código"), TTipoCelula::Inteiro},
               {QStringLiteral("Status"), TTipoCelula::Texto},
               {QStringLiteral("Emissão"), TTipoCelula::Data},
               {QStringLiteral("Vencimento"), TTipoCelula::Data},
               {QStringLiteral("Fornecedor"), TTipoCelula::Texto},
               {QStringLiteral("Histórico"), TTipoCelula::Texto},
               {QStringLiteral("Conta Sintética"), TTipoCelula::Texto},
               {QStringLiteral("Conta Analítica"), TTipoCelula::Texto},
               {QStringLiteral("Nota"), TTipoCelula::Inteiro},
               {QStringLiteral("Documento"), TTipoCelula::Texto},
               {QStringLiteral("Espécie"), TTipoCelula::Texto},
               {QStringLiteral("Valor"), TTipoCelula::Moeda},
               {QStringLiteral("Valor Pago"), TTipoCelula::Moeda},
               {QStringLiteral("Caixa Pagamento"), TTipoCelula::Texto},
               {QStringLiteral("Banco Pagamento"), TTipoCelula::Texto},
               {QStringLiteral("Data Pagamento"), TTipoCelula::DataHora}});
    // The tab declares 16 columns while tabela yields 17, so the last one, codigo_conta, is cut
    // off here. The headings above must stay in the order of the first 16 entries of kColunas.
    for (const QVariantList& l : t.Linhas) e.Linha(l.mid(0, 16));
    e.Salvar();
}

void PreparaComprovanteMovimento(Relatorio::TRelatorio& r, const TComprovanteMovimento& d) {
    IniciaRecursosFinanceiro();
    r.Carregar(QStringLiteral("repCaixaMovSuprRetirada.xml"));
    r.SetVariavel(QStringLiteral("sTituloRep"), d.Titulo);
    r.SetVariavel(QStringLiteral("sUsuario"), d.Usuario);
    // Upper-case MM is the month and lower-case mm the minutes: 5 March at 14:07 prints its day
    // and month as 05/03 and its time as 14:07. An invalid QDateTime gives an empty text.
    r.SetVariavel(QStringLiteral("sDataHora"), d.DataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    r.SetVariavel(QStringLiteral("sDescricaoMov"), d.Descricao);
    r.SetVariavel(QStringLiteral("sValor"), caixa::TextoValorFechamento(d.Valor));
    r.SetVariavel(QStringLiteral("sHoraAbertura"), d.Abertura.toString(QStringLiteral("hh:mm")));
    r.SetVariavel(QStringLiteral("sDataAbertura"), d.Abertura.toString(QStringLiteral("dd/MM/yyyy")));
    r.SetVariavel(QStringLiteral("sFormapgto"), d.FormaPagamento);
    r.Preparar();
}

}  // namespace zunfo
