// The non-fiscal documents of a sale: the bill of a table or tab, the counter and PDV
// receipts, the delivery sheet and the pre-bill.
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uArredondamento.h"
#include "core/uConfiguracaoXML.h"
#include "core/uContaCliente.h"
#include "core/uDm.h"
#include "core/uEtapasVenda.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "core/uTaxaServico.h"
#include "core/uTotaisVenda.h"
#include "core/uValoresFechamento.h"
#include "printing/uImpressao.h"
#include "printing/uImpressaoInterno.h"
#include "printing/uZOReEscPosTexto.h"
#include "printing/uZORePosPrinter.h"

#include <QDateTime>
#include <QSqlQuery>

namespace zunfo {

using impressao::comTag;

namespace {

int empresa() { return DadosSessao().iEmp; }

QString dinheiro(double v) { return FormataValor(v); }
// Overload for database values: a null or non-numeric column converts to 0 and is printed as a
// zero amount.
QString dinheiro(const QVariant& v) { return FormataValor(v.toDouble()); }

QString dataHora(const QVariant& v) { return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")); }

// Pads to three digits with zeros: 7 becomes 007. A longer number is not cut, so 1234 stays 1234.
QString tresDigitos(const QVariant& v) { return QStringLiteral("%1").arg(v.toInt(), 3, 10, QLatin1Char('0')); }

// Pads on the right but never truncates. A text longer than n keeps its full length and pushes the
// columns after it to the right.
QString ajusta(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' ')); }

QString cfg() { return TServicosMenu::ArquivoCFG(); }

// An amount of the settings file: the number when one is stored, else the text as typed.
double valorCfg(const QString& nome) {
    // A stored number of 0 cannot be told from a missing one, so both fall through to the text.
    // When that is empty or not a number the result is still 0.
    const double n = LerFloatXML(nome, cfg());
    if (n != 0) return n;
    QString t = LerStringXML(nome, cfg()).trimmed();
    t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// Decides where payments are looked for. DoConsultaPagamento loads no cash entries for these
// statuses, and DoPagamentosDeliveryL lists the advance payments instead. A status added here
// changes both.
bool statusAberto(int sit) { return sit == 0 || sit == 6 || sit == 8 || sit == 13; }

}  // namespace

// ---- queries ----

iImpressaoPtr TImpressaoEscPos::DoConsultaVenda(int aVenda) {
    comTag("DoConsultaVenda", [&] {
        // The joins are left joins so that a sale without a table, courier or requesting user is
        // still found, with those names null. Their aliases atendente, solicitante and entregador
        // are read by name in the blocks below, so renaming one here empties the matching printed
        // line.
        const QList<QSqlRecord> r = DoConsultaLinhas(
            QStringLiteral("SELECT v.*, ua.usu_002 AS atendente, me.mes_002, ue.usu_002 AS entregador, "
                           "us.usu_002 AS solicitante "
                           "FROM venda v "
                           "LEFT JOIN usuarios ua ON ua.usu_001 = v.usu_001_1 "
                           "LEFT JOIN mesa me ON me.mes_001 = v.ven_025 AND me.emp_001 = v.emp_001 "
                           "LEFT JOIN usuarios ue ON ue.usu_001 = v.id_entregador "
                           "LEFT JOIN usuarios us ON us.usu_001 = v.usu_001_2 "
                           "WHERE v.ven_001 = ? AND v.emp_001 = ?"),
            {aVenda, empresa()});
        if (r.isEmpty()) throw Exception(QStringLiteral("Venda \"%1\" não encontrada !").arg(aVenda));
        // Nearly every block reads FQrVenda, and several queries test its status or channel, so
        // this method comes first in each document of a sale.
        FQrVenda = r.first();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoConsultaCliente() {
    comTag("DoConsultaCliente", [&] {
        const int cliente = FQrVenda.value(QStringLiteral("cli_001")).toInt();
        // The return leaves the lambda, not the method, so chaining still works. A sale without a
        // customer runs no query and does not touch FQrCliente, while a customer number with no
        // row sets it to an empty record.
        if (cliente == 0) return;
        const QList<QSqlRecord> r =
            DoConsultaLinhas(QStringLiteral("SELECT * FROM clientes WHERE cli_001 = ? AND emp_001 = ?"), {cliente, empresa()});
        FQrCliente = r.isEmpty() ? QSqlRecord() : r.first();
    });
    return eu();
}

namespace {
// Supplies two constant columns, ticket and tipo_impressao, to the item query that SqlItens
// builds. The casts give the literals a definite text type.
QString extrasVenda() { return QStringLiteral("CAST('' AS text) AS ticket, CAST('V' AS text) AS tipo_impressao"); }
}  // namespace

iImpressaoPtr TImpressaoEscPos::DoConsultaItens(int aVenda) {
    comTag("DoConsultaItens", [&] {
        // Loads the whole items. A null item_fracionado counts as 0, so lines that never had the
        // field set are included here and not among the fractions.
        FQrItens = DoConsultaLinhas(SqlItens(DescricaoItem(), extrasVenda(), QString(),
                                             QStringLiteral(" AND COALESCE(vi.item_fracionado, 0) = 0")),
                                    {aVenda, empresa()});
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoConsultaItensFracionados(int aVenda) {
    comTag("DoConsultaItensFracionados", [&] {
        // Counterpart of DoConsultaItens: same columns, but just the lines with item_fracionado
        // above 0. The two filters do not overlap, so a line cannot be printed by both item
        // blocks.
        FQrItensFracionados = DoConsultaLinhas(SqlItens(DescricaoItem(), extrasVenda(), QString(),
                                                        QStringLiteral(" AND COALESCE(vi.item_fracionado, 0) > 0")),
                                               {aVenda, empresa()});
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoConsultaPagamento(int aVenda) {
    comTag("DoConsultaPagamento", [&] {
        // Cleared before the status test, because the early return for an open sale must leave an
        // empty list and not the payments of a sale printed earlier. The status comes from
        // FQrVenda, so the sale has to be loaded already.
        FQrPagamento.clear();
        if (statusAberto(FQrVenda.value(QStringLiteral("sit_001")).toInt())) return;
        // Takes the cash entries of type E for this sale, in the order they were recorded. The
        // payment method is left-joined: an entry whose method is missing is still listed, with an
        // empty name.
        FQrPagamento = DoConsultaLinhas(
            QStringLiteral("SELECT ci.*, f.for_002, f.forma_padrao FROM caixaitem ci "
                           "LEFT JOIN formapgto f ON f.for_001 = ci.id_formapgto AND f.emp_001 = ci.id_empresa "
                           "WHERE ci.id_venda = ? AND ci.id_empresa = ? AND ci.tipo_movimento = 'E' "
                           "ORDER BY ci.id_caixa, ci.item"),
            {aVenda, empresa()});
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoConsultaPagamentoAntecipado(int aVenda) {
    comTag("DoConsultaPagamentoAntecipado", [&] {
        FQrPagamentoAntecipado.clear();
        // In status 1 the list stays empty: DoPagamentosDeliveryL then prints the entries of
        // FQrPagamento, so advance payments are not needed.
        if (FQrVenda.value(QStringLiteral("sit_001")).toInt() == 1) return;
        // An advance payment without a company counts as one of the session's, both in the join
        // and in the filter. The placeholders are positional, with the sale in second place among
        // three company values, so the order of the list must follow the SQL.
        FQrPagamentoAntecipado = DoConsultaLinhas(
            QStringLiteral("SELECT a.*, f.for_002, f.forma_padrao FROM venda_pag_antecipado a "
                           "LEFT JOIN formapgto f ON f.for_001 = a.id_formapgto AND f.emp_001 = COALESCE(a.id_empresa, ?) "
                           "WHERE a.id_venda = ? AND COALESCE(a.id_empresa, ?) = ? ORDER BY a.id_venda_pag_antecipado"),
            {empresa(), aVenda, empresa(), empresa()});
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoConsultaCrediario(int aVenda) {
    // Runs for any status. The list may be empty, and that decides two things later:
    // DoParcelasCrediario prints nothing, and DoMontaFechamento makes no second copy.
    comTag("DoConsultaCrediario", [&] {
        FQrCrediario = DoConsultaLinhas(QStringLiteral("SELECT * FROM creceber WHERE nota = ? AND id_empresa = ? ORDER BY id_creceber"),
                                        {aVenda, empresa()});
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoAgrupaItens(int aVenda) {
    comTag("DoAgrupaItens", [&] {
        const QString canal = FQrVenda.value(QStringLiteral("ven_024")).toString();
        // Tables and tabs have separate options, so grouping may be on for M and off for C. Other
        // channels are never grouped here.
        const bool agrupa = (canal == QLatin1String("M") && LeConfiguracao(TConfigImpressao::ciAgruparItensFechamentoMesa)) ||
                            (canal == QLatin1String("C") && LeConfiguracao(TConfigImpressao::ciAgruparItensFechamentoComanda));
        // The grouping gets just the sale number and the connection, not the lists held here, so
        // it must run before the item queries for the print to show its result. The second
        // argument tells Qt not to open the connection if it is closed.
        if (agrupa) TdmEtapasVenda::doAgrupaItensFechamento(aVenda, QSqlDatabase::database(FConexao, false));
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoMudaPreContaParaImpresso(int aVenda, int aUsuario) {
    comTag("DoMudaPreContaParaImpresso", [&] {
        // The condition on status 8 makes this a guarded change: a sale that has moved on
        // meanwhile matches no row and keeps its status, dates and user. The user stored in
        // usu_001_2 is the one DoConsultaVenda later returns as solicitante.
        DoExecutaSQL(QStringLiteral("UPDATE venda SET sit_001 = 21, dat_001_2 = localtimestamp, usu_001_2 = ?, "
                                    "impressao_mobile = 'N', terminal_pre_fechamento = ? "
                                    "WHERE ven_001 = ? AND emp_001 = ? AND sit_001 = 8"),
                     {aUsuario, NomeComputador(), aVenda, empresa()});
    });
    return eu();
}

// ---- blocks ----

iImpressaoPtr TImpressaoEscPos::DoCabecalhoVenda(const QString& aTitulo) {
    // The title is written as given, while the company fields go through EscPosTexto::Seguro. The
    // callers in these documents pass fixed titles; one built from typed data would need the same
    // treatment first.
    comTag("DoCabecalhoVenda", [&] {
        const TEmpresa e = IsDmCriado() ? dm().FDadosEmpresa : TEmpresa();
        const auto s = [](const QString& t) { return EscPosTexto::Seguro(t); };
        FBuffer << QStringLiteral("</ce><e>") + aTitulo + QStringLiteral("</e>");
        DoPulaLinhasFinal(1);
        FBuffer << QStringLiteral("</ae>") + s(e.NomeFantasia);
        FBuffer << QStringLiteral("</ae>CNPJ   : ") + s(e.CNPJ);
        FBuffer << QStringLiteral("</ae>RUA    : ") + s(e.Logradouro) + QStringLiteral(", ") + s(e.Numero);
        FBuffer << QStringLiteral("</ae>BAIRRO : ") + s(e.Bairro);
        FBuffer << QStringLiteral("</ae>FONE   : ") + s(e.Telefone);
        DoLinhaSimples();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoCanalVenda() {
    comTag("DoCanalVenda", [&] {
        // A table shows its registered name, a tab its number in three digits, as in COMANDA 007,
        // and the counter adds the pager when there is one. An unknown channel leaves the text
        // empty and the banner is still printed; DoImprimeVenda refuses such a sale earlier.
        const QString canal = FQrVenda.value(QStringLiteral("ven_024")).toString();
        QString texto;
        if (canal == QLatin1String("M")) {
            texto = Texto(FQrVenda, "mes_002");
        } else if (canal == QLatin1String("C")) {
            texto = QStringLiteral("COMANDA ") + tresDigitos(FQrVenda.value(QStringLiteral("ven_026")));
        } else if (canal == QLatin1String("B")) {
            const int pager = FQrVenda.value(QStringLiteral("pager")).toInt();
            // A null pager reads as 0, so it counts as no pager and just the plain counter title
            // appears.
            texto = pager >= 1 ? QStringLiteral("BALCÃO - PAGER: ") + QString::number(pager) + QLatin1Char(' ')
                               : QStringLiteral("BALCÃO");
        } else if (canal == QLatin1String("P")) {
            texto = QStringLiteral("PDV");
        } else if (canal == QLatin1String("D")) {
            texto = QStringLiteral("DELIVERY");
        }
        FBuffer << QStringLiteral("</ce><in><e><a> ") + texto + QStringLiteral(" </a></e></in>");
        DoLinhaSimples();
    });
    return eu();
}

namespace {
QString negrito(const QString& t) { return QStringLiteral("</ae><n>") + t + QStringLiteral("</n>"); }
}  // namespace

iImpressaoPtr TImpressaoEscPos::DoDetalhesCliente() {
    comTag("DoDetalhesCliente", [&] {
        // A record without fields means no customer was loaded. The block is then left out whole,
        // closing rule included, so no empty address labels appear.
        if (FQrCliente.isEmpty()) return;
        const QSqlRecord& c = FQrCliente;
        FBuffer << negrito(QStringLiteral("CLIENTE: ") + Texto(c, "cli_002"));
        FBuffer << negrito(QStringLiteral("RUA    : ") + Texto(c, "cep_004") + QStringLiteral(", ") + Texto(c, "cli_008"));
        FBuffer << negrito(QStringLiteral("BAIRRO : ") + Texto(c, "cep_003"));
        FBuffer << negrito(QStringLiteral("COMPL. : ") + Texto(c, "cli_007") + QStringLiteral(" - ") + Texto(c, "cli_009"));
        FBuffer << negrito(QStringLiteral("FONES  : ") + Texto(c, "cli_012"));
        DoLinhaDupla();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoDetalhesMesaComanda() {
    comTag("DoDetalhesMesaComanda", [&] {
        FBuffer << QStringLiteral("</ae>Venda      : #") + FQrVenda.value(QStringLiteral("ven_001")).toString();
        if (!Texto(FQrVenda, "ven_027").isEmpty()) FBuffer << QStringLiteral("</ae>Observação : ") + Texto(FQrVenda, "ven_027");
        FBuffer << QStringLiteral("</ae>Abertura   : ") + dataHora(FQrVenda.value(QStringLiteral("ven_004")));
        const QVariant fechamento = FQrVenda.value(QStringLiteral("dat_001_2"));
        // A pre-bill is usually built before the closing date exists, since
        // DoMudaPreContaParaImpresso writes dat_001_2 at the end of that document. Until then the
        // current time stands in for it.
        FBuffer << QStringLiteral("</ae>Fechamento : ") +
                       (fechamento.isNull() ? dataHora(QDateTime::currentDateTime()) : dataHora(fechamento));
        DoLinhaSimples();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoDetalhesBalcao() {
    comTag("DoDetalhesBalcao", [&] {
        FBuffer << QStringLiteral("</ae>Venda     : #") + FQrVenda.value(QStringLiteral("ven_001")).toString();
        FBuffer << QStringLiteral("</ae>Data/Hora : ") + dataHora(FQrVenda.value(QStringLiteral("ven_004")));
        if (!Texto(FQrVenda, "ven_027").isEmpty()) FBuffer << QStringLiteral("</ae>Observação: ") + Texto(FQrVenda, "ven_027");
        DoLinhaEmBranco();
        // The call number in ven_029 is what the customer listens for at the counter, so it gets
        // the highlighted line; DoDetalhesPDV prints no such number.
        FBuffer << QStringLiteral("</ce><in><e><a> SENHA: ") + FQrVenda.value(QStringLiteral("ven_029")).toString() +
                       QStringLiteral(" </a></e></in>");
        DoLinhaSimples();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoDetalhesPDV() {
    comTag("DoDetalhesPDV", [&] {
        FBuffer << QStringLiteral("</ae>Venda     : #") + FQrVenda.value(QStringLiteral("ven_001")).toString();
        FBuffer << QStringLiteral("</ae>Data/Hora : ") + dataHora(FQrVenda.value(QStringLiteral("ven_004")));
        DoLinhaSimples();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoDetalhesDelivery() {
    comTag("DoDetalhesDelivery", [&] {
        const QString integracao = Texto(FQrVenda, "integracao");
        // An order without an integration takes the system's own name. That name is both the
        // printed origin and the key under which the customer's earlier orders are counted.
        const QString plataforma = integracao.isEmpty() ? QStringLiteral("ZUNFO") : integracao;
        int contador = 0;
        // For an outside marketplace the customer's order count arrives stored with the sale. For
        // the two names excluded here, and for an empty integration, it is counted in the database
        // and one is added: four found orders print as the fifth.
        if (!integracao.isEmpty() && integracao != QLatin1String("ZUNFO") && integracao != QLatin1String("TAVLIO"))
            contador = FQrVenda.value(QStringLiteral("contador_pedido")).toInt();
        else
            // The system's own orders are counted by the name "ZUNFO" (no marketplace).
            contador = TdmContaCliente::doCapturaQtdePedidosClienteDelivery(FQrVenda.value(QStringLiteral("cli_001")).toInt(),
                                                                             plataforma) +
                       1;
        // The origin gets a reference after a hash sign when the order came through an
        // integration: the full one for the name tested first, the short one for the rest. An
        // order without integration shows the system's name alone.
        QString origem = plataforma;
        if (integracao == QLatin1String("TAVLIO"))
            origem += QStringLiteral(" #") + Texto(FQrVenda, "referencia");
        else if (!integracao.isEmpty())
            origem += QStringLiteral(" #") + Texto(FQrVenda, "referencia_curta");
        FBuffer << QStringLiteral("</ae>Venda     : #") + FQrVenda.value(QStringLiteral("ven_001")).toString() +
                       QStringLiteral("      <n>Pedido: #") + FQrVenda.value(QStringLiteral("ven_029")).toString() +
                       QStringLiteral("</n>");
        FBuffer << QStringLiteral("</ae>Data/Hora : ") + dataHora(FQrVenda.value(QStringLiteral("ven_004")));
        FBuffer << QStringLiteral("</ae>Origem    : <n><e><c>") + origem + QStringLiteral("</c></e></n>");
        // The courier's name is printed in status 6 alone; in other statuses the line is left out,
        // even if a courier is recorded.
        if (FQrVenda.value(QStringLiteral("sit_001")).toInt() == 6)
            FBuffer << QStringLiteral("</ae>Motoboy   : <n><e><c>") + Texto(FQrVenda, "entregador") +
                           QStringLiteral("</c></e></n>");
        DoLinhaSimples();
        FBuffer << QStringLiteral("</ce><n>") + QString::number(contador) + QStringLiteral("º PEDIDO via ") + plataforma +
                       QStringLiteral("</n>");
        DoPulaLinhasFinal(1);
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoDetalhesClienteDelivery() {
    comTag("DoDetalhesClienteDelivery", [&] {
        const QSqlRecord& c = FQrCliente;
        const QString obs = Texto(FQrVenda, "ven_027");
        // A pickup order needs no address, so just name, phones and note are printed, followed by
        // the pickup banner. Unlike DoDetalhesCliente, this block does not stop on an empty
        // customer record; the labels are printed all the same.
        if (EhRetirada()) {
            FBuffer << negrito(QStringLiteral("CLIENTE: ") + Texto(c, "cli_002"));
            FBuffer << negrito(QStringLiteral("FONES  : ") + Texto(c, "cli_012"));
            if (!obs.isEmpty()) FBuffer << negrito(QStringLiteral("OBS    : ") + obs + QLatin1Char(' '));
            FBuffer << QStringLiteral("</ae><in><e><a> RETIRADA NO BALCÃO </a></e></in>");
        } else {
            FBuffer << negrito(QStringLiteral("CLIENTE: ") + Texto(c, "cli_002"));
            FBuffer << negrito(QStringLiteral("RUA    : ") + Texto(c, "cep_004") + QStringLiteral(", ") + Texto(c, "cli_008"));
            FBuffer << negrito(QStringLiteral("BAIRRO : ") + Texto(c, "cep_003"));
            FBuffer << negrito(QStringLiteral("COMPL. : ") + Texto(c, "cli_007") + QStringLiteral(" - ") + Texto(c, "cli_009"));
            FBuffer << negrito(QStringLiteral("FONES  : ") + Texto(c, "cli_012") + QLatin1Char(' ') + Texto(c, "cli_013"));
            if (!obs.isEmpty()) FBuffer << negrito(QStringLiteral("OBS    : ") + obs + QLatin1Char(' '));
        }
        DoLinhaDupla();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoObservacaoIntegracao() {
    comTag("DoObservacaoIntegracao", [&] {
        const QString beneficio = Texto(FQrVenda, "descricao_beneficio");
        // Without a benefit text the heading and the rule are skipped too, so ordinary orders get
        // no empty section.
        if (beneficio.isEmpty()) return;
        FBuffer << negrito(QStringLiteral("OBSERVAÇÃO INTEGRAÇÃO"));
        FBuffer << QStringLiteral("</ae>") + beneficio;
        DoLinhaSimples();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoCabecalhoItens() {
    // The driver is not configured while a job is built: its default column count applies.
    FBuffer << QStringLiteral("</ae>") + ajusta(QStringLiteral("Produtos"), FZORePosPrinter->ColunasFonteNormal() - 34) +
                   QStringLiteral("Qtde  Vl.Unit.  Total");
    DoLinhaDupla();
    return eu();
}

namespace {
// The composition is printed for delivery and counter sales, each under its own option. Tables,
// tabs and the PDV get false whatever is configured.
bool composicaoDoCanal(const QString& canal) {
    return (canal == QLatin1String("D") && TImpressaoEscPos::LeConfiguracao(TConfigImpressao::ciImprimeComposicaoDelivery)) ||
           (canal == QLatin1String("B") && TImpressaoEscPos::LeConfiguracao(TConfigImpressao::ciImprimeComposicaoBalcao));
}
bool detalhesDoCanal(const QString& canal) {
    if (canal == QLatin1String("M")) return TImpressaoEscPos::LeConfiguracao(TConfigImpressao::ciImprimeDetalhesContaMesa);
    if (canal == QLatin1String("C")) return TImpressaoEscPos::LeConfiguracao(TConfigImpressao::ciImprimeDetalhesContaComanda);
    if (canal == QLatin1String("B")) return TImpressaoEscPos::LeConfiguracao(TConfigImpressao::ciImprimeDetalhesContaBalcao);
    if (canal == QLatin1String("D")) return TImpressaoEscPos::LeConfiguracao(TConfigImpressao::ciImprimeDetalhesContaDelivery);
    // The PDV has no detail option and ends up here, so its whole items are printed without their
    // optional extras.
    return false;
}
}  // namespace

// Prints one sale line as two paper lines: quantity with description, then the arithmetic. Callers
// must set FComposicaoItens first, as this method reads it but never sets it.
void TImpressaoEscPos::DoLinhaVenda(const QSqlRecord& r, bool aFracao) {
    // The same label serves both lines. A fraction is followed by a blank and a whole item by an
    // x, since aFracao also tells ToLabelQtdeItem which form to build.
    const QString qtde = ToLabelQtdeItem(r, aFracao);
    FBuffer << QStringLiteral("</ae><n><e><c>") + qtde + (aFracao ? QStringLiteral(" ") : QStringLiteral("x ")) +
                   Texto(r, "descricao") +
                   DoTextoTamanho(r.value(QStringLiteral("tamanho")).toString(), r.value(QStringLiteral("b_venda_tamanho")).toBool()) +
                   QStringLiteral("</c></e></n>");
    // Fixed widths keep the totals aligned: four blanks, ten columns for the quantity, ten for the
    // unit price and three for the equals sign put the total after 27 characters. A quantity of 2
    // becomes "2 x" padded to ten. Longer values are not cut and shift the total to the right.
    FBuffer << QStringLiteral("    ") + ajusta(qtde + QStringLiteral(" x"), 10) + ajusta(dinheiro(r.value(QStringLiteral("ite_003"))), 10) +
                   QStringLiteral(" = ") + dinheiro(r.value(QStringLiteral("ite_005")));
    if (FComposicaoItens) DoMontaComposicaoItem(r.value(QStringLiteral("composicao")).toString());
}

iImpressaoPtr TImpressaoEscPos::DoItensVenda() {
    comTag("DoItensVenda", [&] {
        if (FQrItens.isEmpty()) return;
        // Set again for each document, because the member survives from one print to the next and
        // a value left by another channel would show or hide the composition wrongly.
        FComposicaoItens = composicaoDoCanal(FQrVenda.value(QStringLiteral("ven_024")).toString());
        const bool detalhes = detalhesDoCanal(FQrVenda.value(QStringLiteral("ven_024")).toString());
        // DoPercorreInteiras hands over the lines one by one. The extras of an item are looked up
        // by its ite_001 straight after its own line, so they appear beneath the item they belong
        // to.
        DoPercorreInteiras([&](const QSqlRecord& r) {
            DoLinhaVenda(r, false);
            if (detalhes) DoMontaOpcionalItem(r.value(QStringLiteral("ite_001")).toInt(), true);
        });
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoItensFracionadosVenda() {
    comTag("DoItensFracionadosVenda", [&] {
        if (FQrItensFracionados.isEmpty()) return;
        FComposicaoItens = composicaoDoCanal(FQrVenda.value(QStringLiteral("ven_024")).toString());
        DoPercorreFracoes([&](const QSqlRecord& r) {
            DoLinhaVenda(r, true);
            // Extras of fractions are printed without asking the channel's detail option, unlike
            // those of whole items. The blank line follows just when DoMontaOpcionalItem returns
            // true.
            if (DoMontaOpcionalItem(r.value(QStringLiteral("ite_001")).toInt(), true)) DoLinhaEmBranco();
        });
        DoLinhaDupla();
    });
    return eu();
}

namespace {
struct TSomaItens {
    // The zero defaults are what the totals blocks see if the query returns no row.
    double subtotal = 0, descontos = 0;
    int linhas = 0;
};
}  // namespace

// Sums over the sale's active lines, whatever the lists the document loaded.
static TSomaItens somaItens(TImpressaoEscPos& s, int venda) {
    // The amounts are summed in the database and not from FQrItens, so a PDV sale, which loads no
    // fraction list, still gets a complete subtotal. An aggregate without grouping returns one row
    // even for a sale with no lines, and COALESCE turns its null sums into 0.
    QSqlQuery q;
    s.DoAbreConsulta(q,
                     QStringLiteral("SELECT COALESCE(sum(ite_005), 0), COALESCE(sum(desconto), 0), count(*) FROM vendaitem "
                                    "WHERE ven_001 = ? AND emp_001 = ? AND sit_001 = 4"),
                     {venda, empresa()});
    TSomaItens t;
    if (q.next()) {
        t.subtotal = q.value(0).toDouble();
        t.descontos = q.value(1).toDouble();
        t.linhas = q.value(2).toInt();
    }
    return t;
}

iImpressaoPtr TImpressaoEscPos::DoTotaisBalcaoPDV() {
    comTag("DoTotaisBalcaoPDV", [&] {
        // The subtotal comes from the lines, while discount, surcharge and total are the values
        // stored with the sale. The total is not recomputed here, so the paper shows what was
        // recorded.
        const TSomaItens t = somaItens(*this, FQrVenda.value(QStringLiteral("ven_001")).toInt());
        const double desconto = FQrVenda.value(QStringLiteral("ven_007")).toDouble();
        const double acrescimo = FQrVenda.value(QStringLiteral("ven_008")).toDouble();
        FBuffer << QStringLiteral("</ae>Sub-Total : ") + dinheiro(t.subtotal);
        // Compared in cents, so a difference too small to be a whole cent does not produce a
        // discount line reading zero.
        if (MoneyCents(t.descontos) > 0) FBuffer << QStringLiteral("</ae>Descontos no itens  : ") + dinheiro(t.descontos);
        if (MoneyCents(desconto) > 0) FBuffer << QStringLiteral("</ae>Descontos na venda  : ") + dinheiro(desconto);
        if (acrescimo > 0) FBuffer << QStringLiteral("</ae>Acréscimos na venda : ") + dinheiro(acrescimo);
        // Kept in a member because the payment blocks run after the totals and
        // DoPagamentosAntecipadoVenda subtracts from it.
        FTotalVenda = FQrVenda.value(QStringLiteral("ven_009")).toDouble();
        FBuffer << QStringLiteral("</ae><in><e><a>TOTAL     : ") + dinheiro(FTotalVenda) + QStringLiteral("</a></e></in>");
        DoLinhaSimples();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoTotaisVendaDelivery() {
    comTag("DoTotaisVendaDelivery", [&] {
        const TSomaItens t = somaItens(*this, FQrVenda.value(QStringLiteral("ven_001")).toInt());
        const double desconto = FQrVenda.value(QStringLiteral("ven_007")).toDouble();
        FBuffer << QStringLiteral("</ae>Sub-Total           : ") + dinheiro(t.subtotal);
        if (MoneyCents(t.descontos) > 0) FBuffer << QStringLiteral("</ae>Descontos no itens  : ") + dinheiro(t.descontos);
        if (MoneyCents(desconto) > 0) FBuffer << QStringLiteral("</ae>Descontos na venda  : ") + dinheiro(desconto);
        // On a delivery sale ven_008 holds the delivery fee, while DoTotaisBalcaoPDV prints the
        // same field as a surcharge. A zero fee is still shown, so the customer can see that none
        // was charged; a pickup order omits the line.
        if (!EhRetirada())
            FBuffer << QStringLiteral("</ae>Taxa de Entrega     : ") + dinheiro(FQrVenda.value(QStringLiteral("ven_008")));
        FTotalVenda = FQrVenda.value(QStringLiteral("ven_009")).toDouble();
        FBuffer << QStringLiteral("</ae><in><e><a>TOTAL     : ") + dinheiro(FTotalVenda) + QStringLiteral("</a></e></in>");
        DoLinhaSimples();
    });
    return eu();
}

namespace {
double couvert(const QSqlRecord& venda, bool mesa) {
    const int tipo = TImpressaoEscPos::LeConfiguracaoNumero(mesa ? TConfigImpressaoNumero::cnTipoCouvertMesa
                                                                  : TConfigImpressaoNumero::cnTipoCouvertComanda);
    const double masc = valorCfg(mesa ? QStringLiteral("EDVALORCOUVERTMASC") : QStringLiteral("EDVALORCOUVERTMASCCOMANDA"));
    const double fem = valorCfg(mesa ? QStringLiteral("EDVALORCOUVERTFEM") : QStringLiteral("EDVALORCOUVERTFEMCOMANDA"));
    const int m = venda.value(QStringLiteral("nro_couvert_m")).toInt();
    const int f = venda.value(QStringLiteral("nro_couvert_f")).toInt();
    // Type 0 charges both groups at their own price; any other type charges the m count alone.
    // With 2 and 3 people at 10 and 8, type 0 gives 2 x 10 + 3 x 8 = 44 and the other types give
    // 20.
    return tipo == 0 ? m * masc + f * fem : m * masc;
}

QString rotulo(const QString& nome, const QString& padrao) {
    QString r = LerStringXML(nome, cfg());
    // A label left blank in the settings, or holding just spaces, falls back to the default.
    if (r.trimmed().isEmpty()) r = padrao;
    r = EscPosTexto::Seguro(r);
    // The labels fixed in the totals block are 20 characters wide before the colon, so shorter
    // ones are padded to match. The default for the cover has 11 characters and gains nine blanks.
    // A label of 20 or more is kept whole and moves its amount to the right.
    return r.size() <= 19 ? ajusta(r, 20) : r;
}
}  // namespace

// What was paid in advance is taken off before the division: a total of 120 with 20 already paid,
// for 4 people, gives 25 each.
QString TImpressaoEscPos::DoTotalPorPessoa(double aTotal, double aAntecipado) const {
    // Without a head count the amount is not divided.
    return dinheiro(TValoresFechamento::PorCabeca(aTotal - aAntecipado, FQrVenda.value(QStringLiteral("nro_pessoas")).toInt()));
}

iImpressaoPtr TImpressaoEscPos::DoTotaisVendaMesaComanda() {
    comTag("DoTotaisVendaMesaComanda", [&] {
        const int venda = FQrVenda.value(QStringLiteral("ven_001")).toInt();
        const bool mesa = FQrVenda.value(QStringLiteral("ven_024")).toString() == QLatin1String("M");
        const TSomaItens t = somaItens(*this, venda);
        const double acrescimo = FQrVenda.value(QStringLiteral("ven_008")).toDouble();
        const double desconto = FQrVenda.value(QStringLiteral("ven_007")).toDouble();
        double c = 0, f = 0, total = 0;
        // Two sources for the same figures. While the sale is not in status 1 and has no surcharge
        // recorded, cover and fee must be worked out from the settings. Once a surcharge is stored
        // they are already part of it, and computing them again could print a bill that differs
        // from what was charged.
        if (FQrVenda.value(QStringLiteral("sit_001")).toInt() != 1 && MoneyCents(acrescimo) <= 0) {
            // As the checkout will charge it: lines, cover and fee, less the sale's discount.
            if (LerBooleanXML(mesa ? QStringLiteral("CKCOUVERTMESA") : QStringLiteral("CKCOUVERTCOMANDA"), cfg()))
                c = RoundMoney(couvert(FQrVenda, mesa));
            if (LerBooleanXML(mesa ? QStringLiteral("TAXAADICIONAL") : QStringLiteral("TAXAADICIONALCOMANDA"), cfg()))
                f = TdmTaxaServico::ValorTaxa(TdmTaxaServico::ToTaxaServico(), t.subtotal - desconto,
                                              TdmTotais::doCalculaTotalItensComDesconto(venda),
                                              TdmTotais::doCalcularValorDescontoProdutosSemTaxa(venda));
            // Lines, cover plus fee and discount go through the closing calculation class, not
            // through a sum written here, so the total follows that class's rules.
            TValoresFechamento v;
            v.Itens = t.subtotal;
            v.Acrescimos = c + f;
            v.Desconto = desconto;
            v.Calcula();
            total = v.Total;
        } else {
            c = FQrVenda.value(QStringLiteral("valor_couver")).toDouble();
            // The sale stores one surcharge and the cover within it. The fee is the remainder: a
            // surcharge of 25 with a cover of 10 leaves 15. Anything else included in the
            // surcharge is therefore printed under the fee's label.
            f = acrescimo - c;
            total = FQrVenda.value(QStringLiteral("ven_009")).toDouble();
        }
        // The pre-bill prints its pending amount after this block and reads the total from here,
        // so the totals must come before DoPagamentosAntecipadoVenda.
        FTotalVenda = total;
        const QString rc = rotulo(mesa ? QStringLiteral("EDMENSAGEMCOUVERTMESA") : QStringLiteral("EDMENSAGEMCOUVERTCOMANDA"),
                                  QStringLiteral("Couvert (+)"));
        const QString rf = rotulo(mesa ? QStringLiteral("EDMENSAGEMTXSERVICO") : QStringLiteral("EDMENSAGEMTXSERVICOCOMANDA"),
                                  QStringLiteral("Taxa de serviço (+)"));
        FBuffer << QStringLiteral("</ae>Sub-Total           : ") + dinheiro(t.subtotal);
        if (MoneyCents(t.descontos) > 0) FBuffer << QStringLiteral("</ae>Descontos no itens  : ") + dinheiro(t.descontos);
        if (MoneyCents(desconto) > 0) FBuffer << QStringLiteral("</ae>Descontos na venda  : ") + dinheiro(desconto);
        // Cover and fee appear just when they reach a cent, so a house that charges neither gets
        // no empty lines for them.
        if (MoneyCents(c) > 0) FBuffer << QStringLiteral("</ae>") + rc + QStringLiteral(": ") + dinheiro(c);
        if (MoneyCents(f) > 0) FBuffer << QStringLiteral("</ae>") + rf + QStringLiteral(": ") + dinheiro(f);
        FBuffer << QStringLiteral("</ae><in><e><a>TOTAL     ") + dinheiro(total) + QStringLiteral("</a></e></in>");
        DoLinhaSimples();
        double antecipado = 0;
        // Rounded after each addition, so binary fractions of a cent cannot pile up over many
        // payments and change the amount per person.
        for (const QSqlRecord& p : FQrPagamentoAntecipado)
            antecipado = RoundMoney(antecipado + p.value(QStringLiteral("valor")).toDouble());
        // Counts lines, not units: one line with 3 units adds 1. Each fraction adds its own line,
        // so two whole items and a pizza in two halves would print 04.
        FBuffer << QStringLiteral("</ae>Qtde de Itens    : ") +
                       QStringLiteral("%1").arg(FQrItens.size() + FQrItensFracionados.size(), 2, 10, QLatin1Char('0'));
        FBuffer << QStringLiteral("</ae>Qtde de Pessoas  : ") +
                       QStringLiteral("%1").arg(FQrVenda.value(QStringLiteral("nro_pessoas")).toInt(), 2, 10, QLatin1Char('0'));
        FBuffer << QStringLiteral("</ae>Total por Pessoa : ") + DoTotalPorPessoa(total, antecipado);
        DoLinhaSimples();
    });
    return eu();
}

namespace {
double trocoDado(TImpressaoEscPos& s, int venda) {
    QSqlQuery q;
    // Change is summed over the sale's closings in status 1, through the join that ties each
    // payment row to its closing, so closings in another status do not count. A sale with no
    // closing gives 0, and the callers then omit the change line.
    s.DoAbreConsulta(q,
                     QStringLiteral("SELECT COALESCE(sum(ei.troco_dinheiro), 0) FROM encerravendaitem ei "
                                    "JOIN encerravenda e ON e.enc_001 = ei.enc_001 AND e.emp_001 = ei.emp_001 "
                                    "WHERE e.ven_001 = ? AND e.emp_001 = ? AND e.sit_001 = 1"),
                     {venda, DadosSessao().iEmp});
    return q.next() ? q.value(0).toDouble() : 0;
}
}  // namespace

iImpressaoPtr TImpressaoEscPos::DoPagamentosVenda() {
    comTag("DoPagamentosVenda", [&] {
        // An open sale arrives here with an empty list, because DoConsultaPagamento loads none for
        // it. The heading and rule are left out as well.
        if (FQrPagamento.isEmpty()) return;
        FBuffer << negrito(QStringLiteral("FORMAS DE PAGAMENTO"));
        DoLinhaEmBranco();
        for (const QSqlRecord& p : FQrPagamento)
            FBuffer << negrito(ajusta(Texto(p, "for_002"), 20) + QStringLiteral(": ") + dinheiro(p.value(QStringLiteral("valor"))));
        const double troco = trocoDado(*this, FQrVenda.value(QStringLiteral("ven_001")).toInt());
        if (MoneyCents(troco) > 0) {
            DoPulaLinhasFinal(1);
            FBuffer << QStringLiteral("</ae><e><n>TROCO ") + dinheiro(troco) + QStringLiteral("</n></e>");
        }
        DoLinhaSimples();
    });
    return eu();
}

// Has three outcomes by status. An open order lists the advance payments and the change to bring,
// status 1 lists the recorded payments and the change given, and any other status prints just the
// closing rule.
iImpressaoPtr TImpressaoEscPos::DoPagamentosDeliveryL() {
    comTag("DoPagamentosDeliveryL", [&] {
        const int sit = FQrVenda.value(QStringLiteral("sit_001")).toInt();
        const auto linha = [&](const QSqlRecord& p) {
            const QString valor = dinheiro(p.value(QStringLiteral("valor")));
            // When forma_padrao is true the name of the method comes from the integration's own
            // description and is not padded; otherwise the registered name is set to 20 columns.
            if (p.value(QStringLiteral("forma_padrao")).toBool())
                return negrito(Texto(p, "descricao_integracao") + QStringLiteral(": ") + valor);
            return negrito(ajusta(Texto(p, "for_002"), 20) + QStringLiteral(": ") + valor);
        };
        if (statusAberto(sit)) {
            FBuffer << negrito(QStringLiteral("FORMA DE PAGAMENTO"));
            DoPulaLinhasFinal(1);
            double soma = 0;
            for (const QSqlRecord& p : FQrPagamentoAntecipado) {
                FBuffer << linha(p);
                soma += p.value(QStringLiteral("valor")).toDouble();
            }
            const double total = FQrVenda.value(QStringLiteral("ven_009")).toDouble();
            // Change only when the customer pays more than the total: an order paid on
            // delivery (no advance payment, or less than the total) asks for none.
            if (CompareMoney(soma, total) > 0) {
                DoPulaLinhasFinal(1);
                FBuffer << QStringLiteral("</ae><e><n>TROCO SOLICITADO ") + dinheiro(soma - total) + QStringLiteral("</n></e>");
            }
        } else if (sit == 1) {
            FBuffer << negrito(QStringLiteral("FORMA DE PAGAMENTO"));
            DoPulaLinhasFinal(1);
            for (const QSqlRecord& p : FQrPagamento) FBuffer << linha(p);
            // Once the sale is closed, the change comes from the closing records and is no longer
            // derived from what the customer announced.
            const double troco = trocoDado(*this, FQrVenda.value(QStringLiteral("ven_001")).toInt());
            if (MoneyCents(troco) > 0) {
                DoPulaLinhasFinal(1);
                FBuffer << QStringLiteral("</ae><e><n>TROCO SOLICITADO ") + dinheiro(troco) + QStringLiteral("</n></e>");
            }
        }
        DoLinhaSimples();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoPagamentosAntecipadoVenda() {
    comTag("DoPagamentosAntecipadoVenda", [&] {
        if (FQrPagamentoAntecipado.isEmpty()) return;
        FBuffer << negrito(QStringLiteral("PAGAMENTOS ANTECIPADOS"));
        DoPulaLinhasFinal(1);
        double soma = 0;
        for (const QSqlRecord& p : FQrPagamentoAntecipado) {
            FBuffer << negrito(ajusta(Texto(p, "for_002"), 20) + QStringLiteral(": ") + dinheiro(p.value(QStringLiteral("valor"))));
            const QString obs = Texto(p, "observacao");
            if (!obs.isEmpty()) FBuffer << negrito(QStringLiteral("*** ") + obs);
            soma += p.value(QStringLiteral("valor")).toDouble();
        }
        DoPulaLinhasFinal(1);
        // Uses the total left by the totals block, so that block must have run for the same sale.
        // With a total of 100 and advances of 30 and 20, the pending amount is 50.
        FBuffer << QStringLiteral("</ae><in><e><a>PENDENTE   ") + dinheiro(FTotalVenda - soma) + QStringLiteral("</a></e></in>");
        DoLinhaSimples();
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoParcelasCrediario() {
    comTag("DoParcelasCrediario", [&] {
        if (FQrCrediario.isEmpty()) return;
        FBuffer << negrito(QStringLiteral("INFORMAÇÕES DO CREDIÁRIO"));
        DoLinhaEmBranco();
        FBuffer << negrito(QStringLiteral("Documento   Vencimento   Valor"));
        for (const QSqlRecord& p : FQrCrediario)
            FBuffer << negrito(ajusta(Texto(p, "documento"), 12) +
                               ajusta(p.value(QStringLiteral("data_vencimento")).toDate().toString(QStringLiteral("dd/MM/yyyy")), 13) +
                               dinheiro(p.value(QStringLiteral("valor"))));
        // The three empty lines before the rule leave room to sign.
        DoPulaLinhasFinal(3);
        DoLinhaSimples();
        FBuffer << QStringLiteral("</ce><n>Assinatura do Cliente</n>");
        DoLinhaEmBranco();
        DoLinhaDupla();
    });
    return eu();
}

QString TImpressaoEscPos::DoGeraBarCode(qint64 aNumero) {
    // EAN-13 needs twelve digits before the check digit. Shorter numbers are filled with zeros on
    // the left, and of longer ones just the last twelve digits are kept, so two numbers that share
    // those digits would give the same code.
    const QString base = QStringLiteral("%1").arg(aNumero, 12, 10, QLatin1Char('0')).right(12);
    // GS1: from the right, odd positions weigh 3.
    int soma = 0;
    // Index 11 - i walks from the last digit to the first, so i = 0 is the rightmost and gets
    // weight 3. For 1234 the sum is 4x3 + 3x1 + 2x3 + 1x1 = 22, and the padding zeros add nothing.
    for (int i = 0; i < 12; ++i) soma += base.at(11 - i).digitValue() * (i % 2 == 0 ? 3 : 1);
    // The check digit lifts the sum to the next multiple of ten: 22 needs 8. The outer remainder
    // covers a sum that already is a multiple, where 10 - 0 would otherwise add two digits and
    // spoil the length.
    return base + QString::number((10 - soma % 10) % 10);
}

iImpressaoPtr TImpressaoEscPos::DoCodigoBarrasDelivery() {
    comTag("DoCodigoBarrasDelivery", [&] {
        // A pickup order goes without the barcode, as it does without address and delivery fee.
        if (EhRetirada()) return;
        const TZOReECFConfigBarras& b = FZORePosPrinter->ConfigBarras();
        // The bar settings are written into the job itself, ahead of the code, so they travel with
        // the text through the queue. A visible number is coded as -1 and a hidden one as 0.
        FBuffer << QStringLiteral("</ce><barra_mostrar>") + QString::number(b.MostrarCodigo ? -1 : 0) +
                       QStringLiteral("</barra_mostrar><barra_largura>") + QString::number(b.LarguraLinha) +
                       QStringLiteral("</barra_largura><barra_altura>") + QString::number(b.Altura) +
                       QStringLiteral("</barra_altura><ean13>") +
                       DoGeraBarCode(FQrVenda.value(QStringLiteral("ven_001")).toLongLong()) + QStringLiteral("</ean13>");
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoRodapeVenda() {
    comTag("DoRodapeVenda", [&] {
        const QString canal = FQrVenda.value(QStringLiteral("ven_024")).toString();
        const bool mesaAberta = (canal == QLatin1String("M") || canal == QLatin1String("C")) &&
                                FQrVenda.value(QStringLiteral("sit_001")).toInt() != 1;
        // On a table or tab that is not in status 1, the person who asked for the bill is named
        // first. If none is recorded, and for the other channels, the attendant of the sale is
        // used.
        QString nome = mesaAberta ? Texto(FQrVenda, "solicitante") : QString();
        if (nome.isEmpty()) nome = Texto(FQrVenda, "atendente");
        FBuffer << QStringLiteral("</ae><c>Operador(a): ") + nome + QStringLiteral("</c>");
        FBuffer << QStringLiteral("</ae><c>Terminal   : ") + EscPosTexto::Seguro(NomeComputador()) + QStringLiteral("</c>");
        // This is the date held in ven_004, the same one the detail blocks print as opening or
        // sale time, not the moment of printing. A reprint therefore shows the original time.
        FBuffer << QStringLiteral("</ae><c>Data/Hora  : ") + dataHora(FQrVenda.value(QStringLiteral("ven_004"))) +
                       QStringLiteral("</c>");
        FBuffer << QStringLiteral("</ae><c>Sistema    : ZUNFO</c>");
        FBuffer << QStringLiteral("</ae><c>Versão     : ") + Helper::System::THelperSystem::doGetBuildInfo(QString()) +
                       QStringLiteral("</c>");
    });
    return eu();
}

// ---- documents ----

void TImpressaoEscPos::DoMontaFechamento(int aVenda, int aImpressora, bool aFracoes, bool aAntecipado,
                                         const std::function<void()>& aDetalhes, const std::function<void()>& aTotais) {
    DoConsultaImpressora(aImpressora);
    // The record is set aside before the reset and put back after it, so the blocks below work on
    // the sale already loaded, whatever the reset does to the member. Calling this method without
    // a loaded sale would build a document from an empty record.
    const QSqlRecord venda = FQrVenda;  // loaded by DoImprimeVenda
    DoResetaBuffer();
    FQrVenda = venda;
    FNumeroVenda = aVenda;
    // From here on the order matters: the customer and payment queries read key and status from
    // the restored sale, and all lists must be filled before the first block is written.
    DoConsultaCliente();
    DoConsultaItens(aVenda);
    // Without fractions the list is emptied and not just skipped, so a list left by an earlier
    // document cannot enter this one.
    if (aFracoes)
        DoConsultaItensFracionados(aVenda);
    else
        FQrItensFracionados.clear();
    DoConsultaPagamento(aVenda);
    if (aAntecipado) DoConsultaPagamentoAntecipado(aVenda);
    DoConsultaCrediario(aVenda);
    DoCabecalhoVenda(QStringLiteral("SIMPLES CONFERÊNCIA"));
    DoCanalVenda();
    // The two callbacks carry what differs between the channels: the details between banner and
    // items, and the totals and payments after the items. Everything around them is common to the
    // four documents.
    aDetalhes();
    DoCabecalhoItens();
    DoItensVenda();
    if (aFracoes) DoItensFracionadosVenda();
    aTotais();
    DoRodapeVenda();
    DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("FECHAMENTO | ") + DoIdentificaCanal(), aVenda);
    // A second copy for the customer's signature.
    if (!FQrCrediario.isEmpty() && LeConfiguracao(TConfigImpressao::ciImprimeDuasViasCrediario))
        DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("VIA CREDIÁRIO | ") + DoIdentificaCanal(),
                             aVenda);
}

iImpressaoPtr TImpressaoEscPos::DoImprimeContaMesaComanda(int aVenda, int aImpressora) {
    comTag("DoImprimeContaMesaComanda", [&] {
        // The flags ask for fractions and leave advance payments out; the detail and totals
        // callbacks then choose the table and tab blocks. Inside the second one the totals come
        // first, as they set FTotalVenda.
        DoMontaFechamento(
            aVenda, aImpressora, true, false,
            [&] {
                DoDetalhesCliente();
                DoDetalhesMesaComanda();
            },
            [&] {
                DoTotaisVendaMesaComanda();
                DoPagamentosVenda();
                DoParcelasCrediario();
            });
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoImprimeBalcao(int aVenda, int aImpressora) {
    comTag("DoImprimeBalcao", [&] {
        DoMontaFechamento(
            aVenda, aImpressora, true, false,
            [&] {
                DoDetalhesCliente();
                DoDetalhesBalcao();
            },
            [&] {
                DoTotaisBalcaoPDV();
                DoPagamentosVenda();
                DoParcelasCrediario();
            });
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoImprimePDV(int aVenda, int aImpressora) {
    comTag("DoImprimePDV", [&] {
        // The first flag is false: the PDV receipt neither loads nor prints fractions. Its
        // subtotal still covers every active line, since it is summed by the database.
        DoMontaFechamento(
            aVenda, aImpressora, false, false,
            [&] {
                DoDetalhesCliente();
                DoDetalhesPDV();
            },
            [&] {
                DoTotaisBalcaoPDV();
                DoPagamentosVenda();
                DoParcelasCrediario();
            });
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoImprimeDelivery(int aVenda, int aImpressora) {
    comTag("DoImprimeDelivery", [&] {
        // The one channel that asks for advance payments, because DoPagamentosDeliveryL lists them
        // while the order is open. The barcode comes last in the callback and so stands just above
        // the footer.
        DoMontaFechamento(
            aVenda, aImpressora, true, true,
            [&] {
                DoDetalhesDelivery();
                DoDetalhesClienteDelivery();
            },
            [&] {
                DoTotaisVendaDelivery();
                DoObservacaoIntegracao();
                DoPagamentosDeliveryL();
                DoParcelasCrediario();
                DoCodigoBarrasDelivery();
            });
    });
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoImprimeVenda(int aVenda, int aImpressora) {
    try {
        comTag("DoImprimeVenda", [&] {
            // Loaded here because the channel decides which document is built. The channel methods
            // rely on this record and do not load the sale themselves, so they are to be reached
            // through this method.
            DoConsultaVenda(aVenda);
            const QString canal = FQrVenda.value(QStringLiteral("ven_024")).toString();
            if (canal == QLatin1String("M") || canal == QLatin1String("C"))
                DoImprimeContaMesaComanda(aVenda, aImpressora);
            else if (canal == QLatin1String("B"))
                DoImprimeBalcao(aVenda, aImpressora);
            else if (canal == QLatin1String("P"))
                DoImprimePDV(aVenda, aImpressora);
            else if (canal == QLatin1String("D"))
                DoImprimeDelivery(aVenda, aImpressora);
            else
                throw Exception(QStringLiteral("Canal de venda não encontrado para impressão !"));
        });
    } catch (const EAbort&) {
        // An abort goes on to the caller as it is; other exceptions get a log entry under the sale
        // number before they are thrown again.
        throw;
    } catch (const Exception& e) {
        DoGravaLogErro(QStringLiteral("ERRO_FECHAMENTO_") + QString::number(aVenda), e.message());
        throw;
    }
    return eu();
}

iImpressaoPtr TImpressaoEscPos::DoImprimePreConta(int aVenda, int aImpressora, int aUsuario) {
    comTag("DoImprimePreConta", [&] {
        DoConsultaImpressora(aImpressora);
        DoResetaBuffer();
        FNumeroVenda = aVenda;
        // The sale is loaded after the reset here, so no copy has to be saved and restored as in
        // DoMontaFechamento.
        DoConsultaVenda(aVenda);
        // Needs the channel from the sale just loaded and must precede the two item queries, or
        // the pre-bill would list the lines as they stood before grouping.
        DoAgrupaItens(aVenda);
        DoConsultaItens(aVenda);
        DoConsultaItensFracionados(aVenda);
        // Wanted by two later blocks: the amount per person in the totals, and the list of advance
        // payments with the pending amount.
        DoConsultaPagamentoAntecipado(aVenda);
        DoCabecalhoVenda(QStringLiteral("PRÉ-FECHAMENTO"));
        DoCanalVenda();
        DoDetalhesMesaComanda();
        DoCabecalhoItens();
        DoItensVenda();
        DoItensFracionadosVenda();
        DoTotaisVendaMesaComanda();
        DoPagamentosAntecipadoVenda();
        DoRodapeVenda();
        DoGravaFilaImpressao(QStringLiteral("PENDENTE"), QString(), QStringLiteral("PRÉ-FECHAMENTO | ") + DoIdentificaCanal(),
                             aVenda);
        // The status changes last, after the job is in the queue. If a query or block throws
        // earlier, this line is not reached and the sale stays in status 8, so the pre-bill can be
        // asked for again.
        DoMudaPreContaParaImpresso(aVenda, aUsuario);
    });
    return eu();
}

}  // namespace zunfo
