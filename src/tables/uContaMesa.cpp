/*
 * Builds and prints the bill of a table or tab. ImprimeVenda reads the channel's settings, groups
 * the lines if configured, resolves the printer, has doMontaConta gather the figures into a TConta
 * and hands that to PreparaRelatorio, which fills the template that is then printed or exported.
 * Totals are calculated in doMontaConta; the layout step copies them and adds the company's data.
 * The grouping has to come before the bill is read, and the template has to be loaded before its
 * data is set.
 */
#include "tables/uContaMesa.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uClock.h"
#include "core/uConfiguracaoXML.h"
#include "core/uDmHelpers.h"
#include "core/uEtapasVenda.h"
#include "core/uImpressorasLog.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/uTaxaServico.h"
#include "core/uTotaisVenda.h"
#include "core/uValoresFechamento.h"
#include "platform/report/uRelatorio.h"
#include "sales/uTelasVenda.h"
#include "tables/uSqlMesas.h"

#include <QLocale>
#include <QSqlRecord>
#include <cmath>

// Q_INIT_RESOURCE declares an external function and so cannot be used inside a namespace, which is
// why this stands at global scope.
static void iniciaRecursoRelatoriosMesas() { Q_INIT_RESOURCE(relatorios_mesas); }

namespace zunfo::mesas {

void CarregaRelatoriosMesas() {
    // The initialiser of a local static runs once, even with concurrent callers, so this may be
    // called before every report.
    static const bool feito = (iniciaRecursoRelatoriosMesas(), true);
    (void)feito;
}

namespace {
// Section of the settings file for the channel; like TConfigConta::Le, it treats whatever is not
// "M" as a tab.
QString secao(const QString& canal) { return canal == QLatin1String("M") ? QStringLiteral("MESA") : QStringLiteral("COMANDA"); }
// Two decimals with a point whatever the system's locale: 1.5 gives "1.50".
QString duas(double v) { return QString::number(v, 'f', 2); }
}  // namespace

// Charges and their texts come from the XML settings, the cover type and print options from the
// station's ini. Both sources keep separate entries for tables and tabs, so a new setting needs a
// name or section for each.
TConfigConta TConfigConta::Le(const QString& aCanal) {
    const QString xml = TServicosMenu::ArquivoCFG();
    const bool mesa = aCanal == QLatin1String("M");
    TConfigConta c;
    c.Taxa = LerBooleanXML(mesa ? QStringLiteral("TAXAADICIONAL") : QStringLiteral("TAXAADICIONALCOMANDA"), xml);
    c.MensagemTaxa = LerStringXML(mesa ? QStringLiteral("EDMENSAGEMTXSERVICO") : QStringLiteral("EDMENSAGEMTXSERVICOCOMANDA"), xml);
    c.Couvert = LerBooleanXML(mesa ? QStringLiteral("CKCOUVERTMESA") : QStringLiteral("CKCOUVERTCOMANDA"), xml);
    const QString rotulo =
        LerStringXML(mesa ? QStringLiteral("EDMENSAGEMCOUVERTMESA") : QStringLiteral("EDMENSAGEMCOUVERTCOMANDA"), xml).trimmed();
    // A blank label keeps the default text of TConfigConta.
    if (!rotulo.isEmpty()) c.MensagemCouvert = rotulo;
    c.CouvertMasc = LerFloatXML(mesa ? QStringLiteral("EDVALORCOUVERTMASC") : QStringLiteral("EDVALORCOUVERTMASCCOMANDA"), xml);
    c.CouvertFem = LerFloatXML(mesa ? QStringLiteral("EDVALORCOUVERTFEM") : QStringLiteral("EDVALORCOUVERTFEMCOMANDA"), xml);
    c.TipoCouvert = TConfigIni::LeInteger(secao(aCanal), QStringLiteral("TIPO_COUVERT"), 0);
    // Clearing the second price leaves one price in use. With prices 10 and 8 and counts 2 and 3,
    // type 0 charges 2 x 10 + 3 x 8 = 44, and any other type 20.
    if (c.TipoCouvert != 0) c.CouvertFem = 0;
    c.Agrupar = TConfigIni::LeBoolean(secao(aCanal), QStringLiteral("AGRUPAR_ITENS_FECHAMENTO"), false);
    c.Composicao = TConfigIni::LeBoolean(secao(aCanal), QStringLiteral("IMPRIME_COMPOSICAO"), false);
    return c;
}

// aFracionado takes precedence over aBalanca. Quantities matching neither special form are rounded
// to a whole number, so 2 gives "2x".
QString TextoQuantidadeConta(double aQtde, bool aFracionado, bool aBalanca) {
    const double q3 = std::round(aQtde * 1000) / 1000;
    if (aFracionado) {
        // Both sides are rounded to three decimals before comparing, since a third is stored as an
        // approximation: 0.333 and 0.3333 both become 0.333 and print "1/3". The tolerance absorbs
        // the floating point remainder.
        for (int d : {2, 3, 4})
            if (std::abs(q3 - std::round(1000.0 / d) / 1000) < 1e-9) return QStringLiteral("1/%1").arg(d);
    } else if (aBalanca) {
        // The locale is fixed to Brazilian Portuguese so the decimal comma does not depend on the
        // machine: 0.75 prints as "0,750".
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(q3, 'f', 3);
    }
    return QString::number(std::llround(aQtde)) + QLatin1Char('x');
}

// Reads the sale's header, works out the totals, then reads the lines with their options and
// finally the advances. The queries are limited to the session's company, so a sale id of another
// company is not found.
TConta TContaMesa::doMontaConta(int aIdVenda, const TConfigConta& aConfig, double aPercentagemTaxa, QSqlDatabase db) {
    const int empresa = DadosSessao().iEmp;
    TConta c;
    c.IdVenda = aIdVenda;
    c.Config = aConfig;
    // The percentage is a fraction, and a channel with the fee off works with 0 whatever the
    // caller passes.
    const double pct = aConfig.Taxa ? aPercentagemTaxa : 0;

    // The plain JOIN on usuarios drops a sale without a pre-closing user, while the LEFT JOIN on
    // mesa keeps tabs, which have no table. The values are read by position below, so a column
    // added in the middle shifts every index after it. Advances count just for sales in the four
    // listed statuses and are 0 otherwise.
    QSqlQuery h = Roda(QStringLiteral(
        "SELECT CASE WHEN v.ven_024 = 'M' THEN v.ven_025 ELSE 0 END, v.ven_024,\n"
        "       CASE WHEN v.ven_024 = 'M' THEN m.mes_003 ELSE v.ven_026 END,\n"
        "       LEFT(CASE WHEN v.ven_024 = 'M' THEN m.mes_002 ELSE 'COMANDA ' || v.ven_026 END, 40),\n"
        "       v.ven_027, v.ven_004, v.nro_pessoas, v.nro_couvert_m, v.nro_couvert_f, v.cpf_cliente, u.usu_002,\n"
        "       CASE WHEN v.sit_001 IN (4, 8, 21, 19) THEN COALESCE((SELECT SUM(a.valor) FROM venda_pag_antecipado a\n"
        "            WHERE a.id_venda = v.ven_001 AND a.id_empresa = v.emp_001), 0) ELSE 0 END::float8,\n"
        "       COALESCE((SELECT SUM(i.desconto) FROM vendaitem i WHERE i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001\n"
        "            AND i.sit_001 = 4), 0)::float8,\n"
        "       COALESCE((SELECT SUM(i.ite_005) FROM vendaitem i WHERE i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001\n"
        "            AND i.sit_001 = 4), 0)::float8,\n"
        "       (SELECT COUNT(*) FROM vendaitem i WHERE i.ven_001 = v.ven_001 AND i.emp_001 = v.emp_001 AND i.sit_001 = 4),\n"
        "       COALESCE(v.ven_007, 0)::float8, COALESCE(v.ven_008, 0)::float8\n"
        "  FROM venda v\n"
        "  JOIN usuarios u ON u.usu_001 = v.usu_001_2\n"
        "  LEFT JOIN mesa m ON m.mes_001 = v.ven_025 AND m.emp_001 = v.emp_001\n"
        " WHERE v.ven_001 = ? AND v.emp_001 = ?"),
        {aIdVenda, empresa}, db);
    // No row has two possible causes, the sale missing or its pre-closing user missing, and the
    // message names both.
    if (!h.next()) throw Exception(QStringLiteral("Venda %1 não encontrada ou sem pré-fechamento.").arg(aIdVenda));
    // For a tab IdMesa is 0, and NroMesa and DescricaoMesa carry the tab's number instead of a
    // table's.
    c.IdMesa = h.value(0).toInt();
    c.Canal = h.value(1).toString();
    c.NroMesa = h.value(2).toInt();
    c.DescricaoMesa = h.value(3).toString();
    c.Cliente = h.value(4).toString();
    c.Abertura = h.value(5).toDateTime();
    // The total is shared among the guests, so the count must be at least 1.
    c.NroPessoas = h.value(6).isNull() || h.value(6).toInt() < 1 ? 1 : h.value(6).toInt();
    c.CouvertM = h.value(7).toInt();
    c.CouvertF = h.value(8).toInt();
    c.Cpf = h.value(9).toString();
    c.Atendente = h.value(10).toString();
    c.Antecipado = h.value(11).toDouble();
    c.Desconto = h.value(12).toDouble();
    c.SubTotal = h.value(13).toDouble();
    c.NroItens = h.value(14).toInt();
    c.DescontoVenda = h.value(15).toDouble();
    c.AcrescimoVenda = h.value(16).toDouble();
    c.Fechamento = QDateTime::currentDateTime();

    // As the checkout will charge it: the lines with the sale's own surcharge and discount,
    // the cover and the fee on that base.
    c.TotalCouvert = aConfig.Couvert ? RoundMoney(aConfig.CouvertMasc * c.CouvertM + aConfig.CouvertFem * c.CouvertF) : 0;
    // The base is the lines plus the sale's surcharge less its discount: 100 + 5 - 15 passes 90.
    // The cover is not part of it. The other two arguments are totals read from the sale by its
    // id.
    c.Taxa = aConfig.Taxa ? TdmTaxaServico::ValorTaxa(pct, c.SubTotal + c.AcrescimoVenda - c.DescontoVenda,
                                                      TdmTotais::doCalculaTotalItensComDesconto(aIdVenda),
                                                      TdmTotais::doCalcularValorDescontoProdutosSemTaxa(aIdVenda))
                          : 0;
    // The lines' own discounts are not passed, because SubTotal already has them taken off. With
    // lines of 100, surcharge 5, cover 20, fee 9 and discount 15 the total is 119; an advance of
    // 19 and two guests leave 50 per person.
    TValoresFechamento v;
    v.Itens = c.SubTotal;
    v.Acrescimos = c.AcrescimoVenda + c.TotalCouvert + c.Taxa;
    v.Desconto = c.DescontoVenda;
    v.Recebimentos.push_back({c.Antecipado, false, true});
    v.Pessoas = c.NroPessoas;
    v.Calcula();
    c.TotalComTaxa = v.Total;
    c.ValorPessoa = v.PorPessoa;

    // Whole products come first, then the fraction groups in order, so the parts of one divided
    // product stay together.
    QSqlQuery l = Roda(QStringLiteral(
        "SELECT i.ite_001, COALESCE(i.item_fracionado, 0), i.ite_002::float8, i.ite_003::float8,\n"
        "       COALESCE(i.ite_005, 0)::float8, COALESCE(m.fracionado, false), COALESCE(m.b_peso_balanca, false),\n"
        "       LEFT(m.mat_003 || ") + SqlSufixoTamanho() + QStringLiteral(", 100),\n"
        "       COALESCE(i.ite_006, ''), COALESCE(m.descricao, '')\n"
        "  FROM vendaitem i\n"
        "  LEFT JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001\n"
        "  LEFT JOIN desc_tamanho_material t ON t.id_empresa = i.emp_001\n"
        " WHERE i.ven_001 = ? AND i.emp_001 = ? AND i.sit_001 NOT IN (0, 1, 2, 3)\n"
        " ORDER BY CASE WHEN COALESCE(i.item_fracionado, 0) > 0 THEN 1 ELSE 0 END, i.item_fracionado, i.ite_001"),
        {aIdVenda, empresa}, db);
    while (l.next()) {
        TLinhaConta t;
        t.Item = l.value(0).toInt();
        t.Fracionado = l.value(1).toInt();
        const double qtde = l.value(2).toDouble();
        // A line counts as a fraction through the product's flag or through its group, and the
        // scale format is dropped inside a group. Half of a weighed product sold in a group thus
        // prints "1/2" and not "0,500".
        t.Qtde = TextoQuantidadeConta(qtde, l.value(5).toBool() || t.Fracionado > 0, l.value(6).toBool() && t.Fracionado == 0);
        t.Unitario = l.value(3).toDouble();
        t.Total = l.value(4).toDouble();
        // The line's share of the fee, unrounded: 0.1 on a line of 40 gives 4. The amount charged
        // is the bill's Taxa, calculated separately, and the shares need not add up to it.
        t.Taxa = t.Total * pct;
        t.Descricao = l.value(7).toString();
        // Left empty when the setting is off, which is how PreparaRelatorio knows to print no
        // composition.
        if (aConfig.Composicao) t.Composicao = l.value(9).toString().trimmed();
        QSqlQuery o = Roda(QStringLiteral(
            "SELECT COALESCE(vo.imprime_completo, 0), COALESCE(vo.unitario_fracao, false), COALESCE(vo.valor, 0)::float8,\n"
            "       COALESCE(op.valor, 0)::float8, COALESCE(op.descricao, ''), COALESCE(vo.quantidade, 0)::float8\n"
            "  FROM vendaitemopcional vo LEFT JOIN opcional op ON op.id_opcional = vo.id_opcional\n"
            " WHERE vo.id_venda = ? AND vo.id_empresa = ? AND vo.id_vendaitem = ? ORDER BY vo.ordem, vo.id"),
            {aIdVenda, empresa, t.Item}, db);
        while (o.next()) {
            const double valor = o.value(2).toDouble(), preco = o.value(3).toDouble();
            const QString nome = o.value(4).toString();
            if (o.value(0).toInt() == 0) {
                // The value stored with the sale wins. Without one the option's registered price
                // is used, multiplied by the line's quantity unless it is marked as a unit price:
                // price 3 and quantity 2 show 6.00, or 3.00 with the mark.
                const double v = valor > 0 ? valor : (o.value(1).toBool() ? preco : preco * qtde);
                // Both texts go in through one arg call, so a "%1" inside an option's name is not
                // taken for a placeholder.
                t.Extras << QStringLiteral("+ %1 (Valor: %2)").arg(nome, duas(v));
            } else {
                // This form puts the line's quantity, rounded to a whole number, before the name
                // and shows the stored value as it is, even when it is 0.
                t.Extras << QStringLiteral("+ %1x %2 (Valor: %3)").arg(std::llround(qtde)).arg(nome, duas(valor));
            }
        }
        const QString obs = l.value(8).toString().trimmed();
        // The remark goes in front of the options already collected, so it prints first.
        if (!obs.isEmpty()) t.Extras.prepend(QStringLiteral("Obs: ") + obs);
        c.Linhas.append(t);
    }

    // The LEFT JOIN keeps an advance whose payment method is no longer registered; it then appears
    // with an empty name rather than dropping out of the list.
    QSqlQuery p = Roda(QStringLiteral("SELECT COALESCE(f.for_002, ''), p.valor::float8 FROM venda_pag_antecipado p\n"
                                      "  LEFT JOIN formapgto f ON f.for_001 = p.id_formapgto AND f.emp_001 = p.id_empresa\n"
                                      " WHERE p.id_venda = ? AND p.id_empresa = ? ORDER BY p.id_venda_pag_antecipado"),
                       {aIdVenda, empresa}, db);
    while (p.next()) c.Pagamentos.append({p.value(0).toString(), p.value(1).toDouble()});
    // What is still owed is the bill's own total less what was paid in advance.
    c.Pagamentos.append({QStringLiteral("PAGAMENTO PENDENTE"), v.Restante});
    return c;
}

// The order is fixed: resources registered, template loaded, variables and data sets supplied,
// then Preparar. A caller gets r ready to print or export.
void TContaMesa::PreparaRelatorio(const TConta& c, int aBobina, Relatorio::TRelatorio& r) {
    CarregaRelatoriosMesas();
    // Just a width of exactly 80 selects the wide layout; any other value, 0 included, takes the
    // small one.
    r.Carregar(aBobina == 80 ? QStringLiteral("RepFechaConta.xml") : QStringLiteral("RepFechaContaMini.xml"));
    r.SetVariavel(QStringLiteral("sMensagemTxServico"), c.Config.MensagemTaxa);
    r.SetVariavel(QStringLiteral("sMensagemCouvert"), c.Config.MensagemCouvert);

    const QSqlQuery e = Roda(QStringLiteral("SELECT COALESCE(emp_003, ''), COALESCE(emp_007, ''), COALESCE(cep_004, ''),\n"
                                            "       COALESCE(cep_003, ''), COALESCE(emp_013, ''), COALESCE(emp_004, '')\n"
                                            "  FROM empresas WHERE emp_001 = ?"),
                             {DadosSessao().iEmp});
    QSqlQuery eq = e;
    Relatorio::TTabela emp;
    emp.Campos = {QStringLiteral("emp_003"), QStringLiteral("emp_007"), QStringLiteral("cep_004"),
                  QStringLiteral("cep_003"), QStringLiteral("emp_013"), QStringLiteral("emp_004")};
    // A row of empty texts stands in for a missing company, so dbEmpresa has one row in either
    // case.
    if (eq.next()) emp.Linhas.append({eq.value(0), eq.value(1), eq.value(2), eq.value(3), eq.value(4), eq.value(5)});
    else emp.Linhas.append({QString(), QString(), QString(), QString(), QString(), QString()});
    r.SetDados(QStringLiteral("dbEmpresa"), emp);

    Relatorio::TTabela ped;
    // Names and values are matched by position. A field added here needs its value at the same
    // place in the row below.
    ped.Campos = {QStringLiteral("descricao_mesa"), QStringLiteral("obs_mesa"), QStringLiteral("data_abertura"),
                  QStringLiteral("data_atual"), QStringLiteral("valor_total"), QStringLiteral("valor_desconto"),
                  QStringLiteral("valor_desconto_venda"),
                  QStringLiteral("total_couvert"), QStringLiteral("valor_taxa_10"), QStringLiteral("valor_total_com_taxa"),
                  QStringLiteral("nro_pessoas"), QStringLiteral("valor_pessoa"), QStringLiteral("nro_itens"),
                  QStringLiteral("atendente")};
    ped.Linhas.append({c.DescricaoMesa, c.Cliente, c.Abertura, c.Fechamento, c.SubTotal, c.Desconto, c.DescontoVenda,
                       c.TotalCouvert,
                       c.Taxa, c.TotalComTaxa, c.NroPessoas, c.ValorPessoa, c.NroItens, c.Atendente});
    r.SetDados(QStringLiteral("dbPedido"), ped);

    Relatorio::TTabela itens, frac;
    // Both tables share one set of columns, and a line goes to one or the other by its fraction
    // group. They are supplied even when empty.
    itens.Campos = frac.Campos = {QStringLiteral("item_fracionado"), QStringLiteral("qtdevenda"),
                                  QStringLiteral("descricao_item"), QStringLiteral("vlrvenda"),
                                  QStringLiteral("valor_total"), QStringLiteral("extras")};
    for (const TLinhaConta& l : c.Linhas) {
        QStringList extras;
        // The composition precedes the remark and options; all are joined by line breaks into a
        // single column.
        if (!l.Composicao.isEmpty()) extras << l.Composicao;
        extras << l.Extras;
        (l.Fracionado > 0 ? frac : itens)
            .Linhas.append({l.Fracionado, l.Qtde, l.Descricao, l.Unitario, l.Total, extras.join(QLatin1Char('\n'))});
    }
    r.SetDados(QStringLiteral("dbItens"), itens);
    r.SetDados(QStringLiteral("dbItensFracionado"), frac);

    Relatorio::TTabela pag;
    pag.Campos = {QStringLiteral("forma"), QStringLiteral("valor")};
    // The last row is the pending amount that doMontaConta appended, so this table is not empty
    // for a bill built there.
    for (const TPagamentoConta& p : c.Pagamentos) pag.Linhas.append({p.Forma, p.Valor});
    r.SetDados(QStringLiteral("dbVendaPagAntecipado"), pag);
    r.Preparar();
}

// True means the bill was handed to the printer or the PDF file; False is the missing printer
// alone. A sale that cannot be billed raises from doMontaConta.
bool TfrmControleMesaRelatorios::ImprimeVenda(int id_venda, const QString& impressora) {
    QSqlQuery s = Roda(QStringLiteral("SELECT ven_024 FROM venda WHERE ven_001 = ? AND emp_001 = ?"),
                       {id_venda, DadosSessao().iEmp});
    // A sale that is not found is treated as a table for the settings; doMontaConta then raises
    // for it.
    const QString canal = s.next() ? s.value(0).toString() : QStringLiteral("M");
    const TConfigConta cfg = TConfigConta::Le(canal);
    // Has to run before doMontaConta, which reads the lines from the database. It also precedes
    // the printer check, so the grouping is done even when the print is refused.
    if (cfg.Agrupar) TdmEtapasVenda::doAgrupaItensFechamento(id_venda);

    QString codigo;
    // The code a phone sent is used only if MOBILE_GERENCIA_IMPRESSORA is on; otherwise a phone's
    // request goes to the station's own code for mobile bills. Missing settings give the code "0".
    if (!impressora.isEmpty())
        codigo = TConfigIni::LeBoolean(QStringLiteral("MOBILE"), QStringLiteral("MOBILE_GERENCIA_IMPRESSORA"), false)
                     ? impressora
                     : TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("PRE_FECHAMENTO_MOBILE"), QStringLiteral("0"));
    else
        codigo = TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("PRE_FECHAMENTO_COMPUTADOR"), QStringLiteral("0"));
    int bobina = 0;
    QString nome, caminho;
    TdmImpressorasLog::doCapturaConfiguracaoImpressora(codigo, bobina, nome, caminho);
    // A PDF needs no printer path, so the refusal applies to real printing. The roll width still
    // comes from the printer's configuration and decides the layout of the PDF too.
    if (caminho.trimmed().isEmpty() && ArquivoPdf.isEmpty()) {
        Dialog::Sistema::TDialog::Warning(QStringLiteral("ALERTA"),
                                          QStringLiteral("Impressora não configurada\r\nCódigo: ") + codigo);
        return false;
    }
    const TConta conta = TContaMesa::doMontaConta(id_venda, cfg, TdmTaxaServico::ToTaxaServico());
    Relatorio::TRelatorio r;
    TContaMesa::PreparaRelatorio(conta, bobina, r);
    // ArquivoPdf is static and is not cleared here: once set, later bills go to that file as well
    // until someone empties it.
    if (!ArquivoPdf.isEmpty()) r.ExportarPdf(ArquivoPdf);
    else r.Imprimir(caminho.trimmed());
    return true;
}

// Does nothing unless the setting is on, and it is off by default. The screen is opened by its
// registered name with arguments matched by position: the code made from the day's date, the
// printer's path, the tab's title and the cashier. Their order must agree with what that screen
// expects.
void TfrmControleMesaRelatorios::ImprimeSenhaComanda(QWidget* dono, int aNumeroComanda) {
    if (!TConfigIni::LeBoolean(QStringLiteral("COMANDA"), QStringLiteral("SENHA_COMANDA_PRE_DESKTOP"), false)) return;
    const QString caixa = TConfigIni::LeString(QStringLiteral("IMPRESSAO"), QStringLiteral("CAIXA"), QStringLiteral("0"));
    vendas::TTelasVenda::AbreTela(QStringLiteral("ImprimeSenhaMobile"), dono,
                                  {TdmHelpers::Numerosletras(Clock::Now().toString(QStringLiteral("ddMMyyyy"))),
                                   TdmImpressorasLog::doCapturaCaminhoImpressora(caixa),
                                   QStringLiteral("COMANDA: ") + QString::number(aNumeroComanda),
                                   DadosSessao().sUsuarioCaixa});
}

}  // namespace zunfo::mesas
