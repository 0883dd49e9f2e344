/*
 * Fills report layouts with a sale's data and sends them to the configured printers: the table or
 * tab bill, the counter receipt, the review slip and the order-number slip. For these four a
 * Prepara method loads the layout, sets its variables and tables and calls Preparar, and the
 * matching Imprime method picks the printer and the number of copies. Item lines, instalments and
 * customer are read from the database for the logged company, while the payment rows come from the
 * state the caller passes, so that list must be filled before printing. A reprint first rebuilds
 * it from the stored settlement through PreparaReimpressao. Imprime is the dispatcher that turns a
 * kind of print into one of these receipts, a named screen action or the cash drawer.
 */
#include "sales/uRecibosFechamento.h"

#include "cash/uImpressaoCaixa.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uCurrency.h"
#include "core/uDm.h"
#include "core/uFuncoesDB.h"
#include "core/uImpressorasLog.h"
#include "core/uPostagemSQL.h"
#include "core/uPostagemSessao.h"
#include "core/uSessao.h"
#include "core/uTotaisVenda.h"
#include "platform/report/uRelatorio.h"
#include "sales/uTelasVenda.h"

#include <QRegularExpression>
#include <cmath>

// Q_INIT_RESOURCE must be expanded outside any namespace, which is why this function stands above
// zunfo::vendas. The local static runs the registration once, on the first call. Without it,
// layouts linked in through a static library may not be found at run time.
static void iniciaRecursosRecibos() {
    static const bool feito = [] {
        Q_INIT_RESOURCE(relatorios_vendas);
        return true;
    }();
    (void)feito;
}

namespace zunfo::vendas {

using Relatorio::TRelatorio;
using Relatorio::TTabela;

namespace {

const QString kImpressao = QStringLiteral("IMPRESSAO");

// In this format "MM" is the month and "mm" the minutes, so changing the case of either prints the
// wrong number.
QString dataHora(const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

// A missing setting counts as off.
bool config(const char* secao, const char* campo) {
    return TConfigIni::LeBoolean(QLatin1String(secao), QLatin1String(campo), false);
}

// The item lines of the sale, split (item_fracionado > 0) or not, with their add-ons, note,
// package contents and (when asked) composition under each line.
TTabela itens(int venda, bool fracionados, bool revisao, bool composicao) {
    // The caller asks for whole lines and split lines in two calls, because the layouts take them
    // as two tables. With revisao on, only materials marked imprime_revisao = 1 remain; off, that
    // test lets every material through.
    TTabela t;
    // The values appended for each line further down follow this order by position, so a new field
    // has to be added in both places.
    t.Campos = {QStringLiteral("descricao_item"), QStringLiteral("vlrvenda"),   QStringLiteral("qtdevenda"),
                QStringLiteral("qtd_fracao"),     QStringLiteral("valor_total"), QStringLiteral("valor_desconto"),
                QStringLiteral("item_fracionado"), QStringLiteral("detalhes")};
    TQuery q;
    // The query columns are read below by index, 0 to 10, so inserting one shifts the reads after
    // it. The line discount is an amount worked out from a percentage: 2 units at 10.00 with
    // desconto 5 give 2 * 10 * 5 * 0.01 = 1.00. A size without a description of its own falls back
    // to its letter, such as " (GG)". The bound values follow the names in their order of first
    // appearance.
    Postagem::Abre(
        q,
        QStringLiteral(
            "SELECT i.ite_001, CASE WHEN COALESCE(m.produto_padrao, false) AND COALESCE(i.descricao_integracao, '') <> '' "
            "THEN i.descricao_integracao ELSE m.mat_003 END || CASE WHEN i.b_venda_tamanho AND i.tamanho IN ('P', 'M', 'G', 'GG', 'E') "
            "THEN ' (' || COALESCE(CASE i.tamanho WHEN 'P' THEN d.tamanho_p WHEN 'M' THEN d.tamanho_m WHEN 'G' THEN "
            "d.tamanho_g WHEN 'GG' THEN d.tamanho_gg ELSE d.tamanho_extra END, i.tamanho) || ')' ELSE '' END, "
            "COALESCE(i.ite_003, 0), COALESCE(i.ite_002, 0), COALESCE(i.ite_005, 0), "
            "COALESCE(i.ite_002, 0) * COALESCE(i.ite_003, 0) * COALESCE(i.desconto, 0) * 0.01, "
            "COALESCE(i.item_fracionado, 0), COALESCE(m.fracionado, false), COALESCE(m.b_peso_balanca, false), "
            "COALESCE(i.ite_006, ''), COALESCE(m.descricao, '') "
            "FROM vendaitem i JOIN materiais m ON m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 "
            "LEFT JOIN desc_tamanho_material d ON d.id_empresa = i.emp_001 "
            "WHERE i.ven_001 = :venda AND i.emp_001 = :emp AND i.sit_001 NOT IN (0, 1, 2, 3) "
            "AND (COALESCE(i.item_fracionado, 0) > 0) = :fracionados AND (NOT :revisao OR m.imprime_revisao = 1) "
            "ORDER BY COALESCE(i.item_fracionado, 0), i.ite_001"),
        {venda, EmpresaLogada(), fracionados, revisao});
    // Add-ons and package contents of every line, in one read.
    TQuery d;
    // An add-on prints its stored value when the sale came from an integration or that value is
    // above zero; otherwise the registered price is multiplied by the line's quantity, so 2.50 on
    // a line of 3 prints "(Valor: 7,50)". Within an item, ordem puts package rows of types other
    // than 'P' first, then the add-ons, then the 'P' rows. The names :venda and :emp occur in both
    // halves of the UNION but are bound once each.
    Postagem::Abre(
        d,
        QStringLiteral(
            "SELECT item, texto FROM ("
            " SELECT o.id_vendaitem AS item, 'Opc: ' || op.descricao || ' (Valor: ' || "
            "  replace(to_char(CASE WHEN COALESCE(v.integracao, '') <> '' OR COALESCE(o.valor, 0) > 0 THEN "
            "  COALESCE(o.valor, 0) ELSE COALESCE(op.valor, 0) * COALESCE(i.ite_002, 1) END, 'FM999999990.00'), '.', ',') "
            "  || ')' AS texto, 1 AS ordem, o.id AS chave "
            " FROM vendaitemopcional o JOIN opcional op ON op.id_opcional = o.id_opcional "
            " JOIN venda v ON v.ven_001 = o.id_venda AND v.emp_001 = o.id_empresa "
            " LEFT JOIN vendaitem i ON i.ven_001 = o.id_venda AND i.emp_001 = o.id_empresa AND i.ite_001 = o.id_vendaitem "
            " WHERE o.id_venda = :venda AND o.id_empresa = :emp"
            " UNION ALL SELECT p.id_item, CASE p.tipo WHEN 'A' THEN 'Obs: ' || p.descricao WHEN 'O' THEN 'Opc: ' || "
            "  trunc(p.quantidade)::int || 'x ' || p.descricao ELSE '+ ' || trunc(p.quantidade)::int || 'x ' || "
            "  p.descricao END, CASE p.tipo WHEN 'P' THEN 2 ELSE 0 END, p.id FROM vendaitem_pacote p "
            " WHERE p.id_venda = :venda AND p.id_empresa = :emp) x ORDER BY item, ordem, chave"),
        {venda, EmpresaLogada()});
    // Grouping the texts by item number here spares one query per line. Appending keeps the order
    // the SQL gave them.
    QMap<int, QStringList> detalhes;
    for (d.First(); !d.Eof(); d.Next()) detalhes[d.Fields(0).AsInteger()] << d.Fields(1).AsString();
    for (q.First(); !q.Eof(); q.Next()) {
        const int item = q.Fields(0).AsInteger();
        const double qtde = q.Fields(3).AsFloat();
        QStringList linhas;
        if (!q.Fields(9).AsString().isEmpty()) linhas << QStringLiteral("Obs: ") + q.Fields(9).AsString();
        // An item without add-ons or package rows has no entry in the map, and value() then gives
        // an empty list that adds nothing.
        linhas << detalhes.value(item);
        // Trimming serves only the test for blank text; the composition itself prints as
        // registered.
        if (composicao && !q.Fields(10).AsString().trimmed().isEmpty()) linhas << q.Fields(10).AsString();
        // The quantity is passed in two forms, as a general text and as a fraction text. The
        // details go as a single field with line breaks, so one item stays one row of the table
        // however many notes it has.
        t.Linhas.append({q.Fields(1).AsString(), q.Fields(2).AsFloat(),
                         TRecibosFechamento::TextoQuantidade(qtde, q.Fields(7).AsBoolean(), q.Fields(8).AsBoolean()),
                         TRecibosFechamento::TextoFracao(qtde), q.Fields(4).AsFloat(), q.Fields(5).AsFloat(),
                         q.Fields(6).AsInteger(), linhas.join(QLatin1Char('\n'))});
    }
    return t;
}

// These rows come from memory and not from the database. A state whose list was never filled gives
// a receipt without payments.
TTabela pagamentos(const TEstadoFechamento& e) {
    TTabela t;
    t.Campos = {QStringLiteral("desc_formapag"), QStringLiteral("valor")};
    for (const TParcelaPagamento& p : e.cdsParcelasPagamentos) t.Linhas.append({p.desc_formapag, p.valor});
    return t;
}

// Receivables in situation 2 are left out, and the id breaks ties between equal due dates so that
// the order is the same on each print.
TTabela parcelas(int venda) {
    TTabela t;
    t.Campos = {QStringLiteral("documento"), QStringLiteral("data_vencimento"), QStringLiteral("valor")};
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT documento, data_vencimento, valor FROM creceber WHERE id_venda = :venda "
                                  "AND id_empresa = :emp AND id_situacao <> 2 ORDER BY data_vencimento, id_creceber"),
                   {venda, EmpresaLogada()});
    for (q.First(); !q.Eof(); q.Next())
        t.Linhas.append({q.Fields(0).AsString(), q.Fields(1).AsDateTime(), q.Fields(2).AsFloat()});
    return t;
}

// The inner join makes a sale without a customer return an empty table instead of a row of blanks.
// In the address, TRIM strips commas and spaces from both ends: a street "Rua A" with no number
// becomes "Rua A, " and then "Rua A".
TTabela cliente(int venda) {
    TTabela t;
    t.Campos = {QStringLiteral("nome"),   QStringLiteral("endereco"), QStringLiteral("bairro"),
                QStringLiteral("cidade"), QStringLiteral("telefone"), QStringLiteral("cpf")};
    TQuery q;
    Postagem::Abre(q,
                   QStringLiteral("SELECT c.cli_002, TRIM(COALESCE(c.cli_005, '') || ', ' || COALESCE(c.cli_006, ''), ', '), "
                                  "COALESCE(c.cli_007, ''), COALESCE(c.cidade_desc, ''), COALESCE(c.cli_012, ''), "
                                  "COALESCE(c.cli_004, '') FROM venda v JOIN clientes c ON c.cli_001 = v.cli_001 "
                                  "AND c.emp_001 = v.emp_001 WHERE v.ven_001 = :venda AND v.emp_001 = :emp"),
                   {venda, EmpresaLogada()});
    for (q.First(); !q.Eof(); q.Next())
        t.Linhas.append({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsString(),
                         q.Fields(4).AsString(), q.Fields(5).AsString()});
    return t;
}

void empresa(TRelatorio& r) {
    const TEmpresa& emp = dm().FDadosEmpresa;
    r.SetVariavel(QStringLiteral("empresa"), emp.NomeFantasia.isEmpty() ? emp.RazaoSocial : emp.NomeFantasia);
    // The filter keeps only parts with at least one visible character, so a company without a
    // number prints "Rua A, Centro" and not "Rua A, , Centro".
    r.SetVariavel(QStringLiteral("endereco"),
                  QStringList{emp.Logradouro, emp.Numero, emp.Bairro}.filter(QRegularExpression(QStringLiteral("\\S"))).join(QStringLiteral(", ")));
    r.SetVariavel(QStringLiteral("fone"), emp.Telefone);
    r.SetVariavel(QStringLiteral("cnpj"), emp.CNPJ);
}

// sMensagemTxServico of the sale and counter receipts: the order number for a counter sale
// with the panel in use, else empty.
QString rodapeSenha(const TEstadoFechamento& e) {
    return e.tipo_venda == QLatin1String("B") && e.bUtilizaPainelSenha
               ? QStringLiteral("SENHA: %1").arg(e.nro_venda)
               : QString();
}

// The blocks the sale receipt and the counter receipt share: operator, cover and footer
// texts, payment rows, instalments and the customer.
void pagamentosEhCliente(TRelatorio& r, const TEstadoFechamento& e) {
    r.SetVariavel(QStringLiteral("sNomeOperador"), DadosSessao().sUsuario);
    r.SetVariavel(QStringLiteral("sMensagemCouvert"), e.sMensagemCouvert);
    r.SetVariavel(QStringLiteral("sMensagemTxServico"), rodapeSenha(e));
    r.SetDados(QStringLiteral("pagamentos"), pagamentos(e));
    // Instalments and customer are queried by the sale's id at this moment, so they show what is
    // stored, unlike the payment rows just above.
    r.SetDados(QStringLiteral("parcelas"), parcelas(e.id_venda));
    r.SetDados(QStringLiteral("cliente"), cliente(e.id_venda));
}

// The resources have to be registered before Carregar looks for the layout. The caller owns the
// report and sets its variables and tables before calling Preparar.
std::unique_ptr<TRelatorio> carrega(const QString& nome) {
    iniciaRecursosRecibos();
    auto r = std::make_unique<TRelatorio>();
    r->Carregar(nome);
    return r;
}

// The key is looked up in the IMPRESSAO section, and the value found, or the default, is then
// resolved to the printer's path.
QString impressora(const char* campo, const char* padrao) {
    return TdmImpressorasLog::doCapturaCaminhoImpressora(
        TConfigIni::LeString(kImpressao, QLatin1String(campo), QLatin1String(padrao)));
}

// The same prepared report is sent each time, so the copies are identical and the queries are not
// run again. A count of zero sends nothing.
void envia(const TRelatorio& r, const QString& destino, int copias) {
    for (int i = 0; i < copias; ++i) caixa::EnviaRelatorio(r, false, destino);
}

// Two copies need both an instalment and the setting. Any receivable of the sale counts here,
// including those in situation 2 that the printed instalment table leaves out.
int copiasCrediario(int venda) {
    const bool temParcelas =
        Postagem::Valor(QStringLiteral("SELECT 1 FROM creceber WHERE id_venda = :venda AND id_empresa = :emp LIMIT 1"),
                        {venda, EmpresaLogada()})
            .isValid();
    return temParcelas && config("GERAL", "IMPRIME_DUAS_VIAS_CREDIARIO") ? 2 : 1;
}

}  // namespace

// Gives the item lines without the review filter, so materials not marked for review are included.
TTabela TRecibosFechamento::TabelaItens(int aVenda, bool aFracionados, bool aComposicao) {
    return itens(aVenda, aFracionados, false, aComposicao);
}

TTabela TRecibosFechamento::TabelaParcelas(int aVenda) { return parcelas(aVenda); }

void TRecibosFechamento::VariaveisEmpresa(TRelatorio& r) { empresa(r); }

// Rounding to three decimals lets a stored third match: 0.333333 becomes 0.333 and prints "1/3".
// The comparison with == holds because dividing a whole number of thousandths by 1000 gives the
// same double as the literal. Other quantities lose their decimals, so 2.0 prints "2x".
QString TRecibosFechamento::TextoFracao(double q) {
    const double r = std::round(q * 1000) / 1000;
    if (r == 0.5) return QStringLiteral("1/2");
    if (r == 0.333) return QStringLiteral("1/3");
    if (r == 0.25) return QStringLiteral("1/4");
    return QStringLiteral("%1x").arg(qint64(q));
}

QString TRecibosFechamento::TextoQuantidade(double q, bool aFracionado, bool aBalanca) {
    auto tres = [](double v) { return QString::number(v, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')); };
    if (aFracionado) {
        const double r = std::round(q * 1000) / 1000;
        if (r == 1) return QStringLiteral("1x");
        // Only the three known fractions may go to TextoFracao, since it would cut the decimals
        // off anything else; 0.667 has to reach the line below and print "0,667".
        if (r == 0.5 || r == 0.333 || r == 0.25) return TextoFracao(q);
        return tres(q);
    }
    if (aBalanca) return tres(q);
    return QStringLiteral("%1x").arg(qint64(q));
}

// Times, change and totals are taken from the state as they are, with no check against the stored
// sale. The caller must have them computed, and a reprint has to pass through PreparaReimpressao
// first.
std::unique_ptr<TRelatorio> TRecibosFechamento::PreparaCupom(const TEstadoFechamento& e) {
    auto r = carrega(QStringLiteral("vendas/RepFechaConta.xml"));
    empresa(*r);
    r->SetVariavel(QStringLiteral("descricao_mesa"), e.descricao_mesa);
    r->SetVariavel(QStringLiteral("pedido"), QString::number(e.nro_venda));
    r->SetVariavel(QStringLiteral("abertura"), dataHora(e.data_abertura));
    r->SetVariavel(QStringLiteral("fechamento"), dataHora(e.data_atual));
    r->SetVariavel(QStringLiteral("troco"), FormataValor(e.valor_troco));
    r->SetDados(QStringLiteral("itens"), itens(e.id_venda, false, false, false));
    r->SetDados(QStringLiteral("fracionados"), itens(e.id_venda, true, false, false));
    TTabela totais;
    totais.Campos = {QStringLiteral("valor_venda"),       QStringLiteral("valor_tx"),    QStringLiteral("valor_desconto_itens"),
                     QStringLiteral("desconto"),          QStringLiteral("valor_total_venda"), QStringLiteral("nro_pessoas"),
                     QStringLiteral("valor_pessoa"),      QStringLiteral("nro_itens"),   QStringLiteral("valor_couver")};
    // Matched to the field names above by position; both lists must change together.
    totais.Linhas.append({e.valor_venda, e.valor_tx, e.valor_desconto_itens, e.desconto, e.valor_total_venda, e.nro_pessoas,
                          e.valor_pessoa, e.nro_itens, e.valor_couver});
    r->SetDados(QStringLiteral("totais"), totais);
    // The cover line only when the sale charged one.
    const Currency couvert = Currency::FromDouble(e.valor_couver);
    // A sale without a cover sends an empty text instead of a formatted zero. The amount is
    // rounded to cents before it is formatted.
    r->SetVariavel(QStringLiteral("valor_couvert"), couvert.Cents() > 0 ? FormataValor(couvert.RoundedToCents().ToDouble()) : QString());
    pagamentosEhCliente(*r, e);
    r->Preparar();
    return r;
}

// Unlike the bill, this receipt ignores the amounts in the state and reads them from the database,
// so the sale must already be saved with its final values. The state still supplies the number,
// the name, the opening time and the payment rows.
std::unique_ptr<TRelatorio> TRecibosFechamento::PreparaViaBalcao(const TEstadoFechamento& e) {
    auto r = carrega(QStringLiteral("RepViaBalcao.xml"));
    empresa(*r);
    // The totals come from the stored sale.
    TQuery v;
    // The items' value is rebuilt from the final one by adding ven_007 back and taking ven_008
    // out. With ven_009 = 95, ven_007 = 10 and ven_008 = 5 it is 95 + 10 - 5 = 100, printed with a
    // discount of 10 and a sale value of 95.
    Postagem::Abre(v,
                   QStringLiteral("SELECT COALESCE(v.ven_009, 0) + COALESCE(v.ven_007, 0) - COALESCE(v.ven_008, 0), "
                                  "COALESCE(v.ven_007, 0), COALESCE(v.ven_009, 0), v.dat_001_1, v.ven_029, "
                                  "(SELECT COALESCE(SUM(i.desconto), 0) FROM vendaitem i WHERE i.ven_001 = v.ven_001 "
                                  "AND i.emp_001 = v.emp_001 AND i.sit_001 = 4) "
                                  "FROM venda v WHERE v.ven_001 = :venda AND v.emp_001 = :emp"),
                   {e.id_venda, EmpresaLogada()});
    // The fields are read further down, so a sale not found under the logged company stops here
    // with a message and nothing is printed.
    if (v.IsEmpty()) throw Exception(QStringLiteral("A venda %1 não foi encontrada !").arg(e.id_venda));
    r->SetVariavel(QStringLiteral("venda"), QString::number(e.id_venda));
    r->SetVariavel(QStringLiteral("senha"), QString::number(e.nro_venda));
    r->SetVariavel(QStringLiteral("nome_cliente"), e.nro_nome_mesa);
    r->SetVariavel(QStringLiteral("abertura"), dataHora(e.data_abertura));
    // The change is summed from the stored sale by its id, not taken from e.valor_troco as the
    // bill does.
    r->SetVariavel(QStringLiteral("troco"), FormataValor(TdmTotais::doSomaValorTroco(e.id_venda)));
    const bool composicao = config("BALCAO", "IMPRIME_COMPOSICAO");
    r->SetDados(QStringLiteral("itens"), itens(e.id_venda, false, false, composicao));
    r->SetDados(QStringLiteral("fracionados"), itens(e.id_venda, true, false, composicao));
    TTabela totais;
    totais.Campos = {QStringLiteral("valor_itens"), QStringLiteral("valor_desconto_itens"), QStringLiteral("desconto"),
                     QStringLiteral("valor_venda")};
    totais.Linhas.append({v.Fields(0).AsFloat(), v.Fields(5).AsFloat(), v.Fields(1).AsFloat(), v.Fields(2).AsFloat()});
    r->SetDados(QStringLiteral("totais"), totais);
    pagamentosEhCliente(*r, e);
    r->Preparar();
    return r;
}

// Carries no company data, amounts, payments or customer, only the identification and the items
// marked for review. If no item is marked, both tables are empty and the slip is still prepared.
std::unique_ptr<TRelatorio> TRecibosFechamento::PreparaViaRevisao(const TEstadoFechamento& e) {
    auto r = carrega(QStringLiteral("repRevisaoBalcao.xml"));
    r->SetVariavel(QStringLiteral("venda"), QString::number(e.id_venda));
    r->SetVariavel(QStringLiteral("senha"), QString::number(e.nro_venda));
    r->SetVariavel(QStringLiteral("nome_cliente"), e.nro_nome_mesa);
    r->SetVariavel(QStringLiteral("abertura"), dataHora(e.data_abertura));
    // Set directly and not through rodapeSenha, so the order number prints here even when the
    // panel is not in use.
    r->SetVariavel(QStringLiteral("sMensagemTxServico"), QStringLiteral("SENHA: %1").arg(e.nro_venda));
    // This slip has its own composition setting, separate from the BALCAO one that the counter
    // receipt reads.
    const bool composicao = config("IMPRESSAO", "COMPOSICAO_DEPARTAMENTO");
    r->SetDados(QStringLiteral("itens"), itens(e.id_venda, false, true, composicao));
    r->SetDados(QStringLiteral("fracionados"), itens(e.id_venda, true, true, composicao));
    r->Preparar();
    return r;
}

std::unique_ptr<TRelatorio> TRecibosFechamento::PreparaPainelSenha(const TEstadoFechamento& e) {
    auto r = carrega(QStringLiteral("repPainelSenha.xml"));
    empresa(*r);
    r->SetVariavel(QStringLiteral("senha"), QString::number(e.nro_venda));
    r->Preparar();
    return r;
}

// The bool has no name and no effect. The report returned by PreparaCupom is a temporary that
// lives until the whole statement ends, so the reference given to envia stays valid during the
// copies. If preparing throws, nothing has been sent yet.
void TRecibosFechamento::ImprimeCupom(const TEstadoFechamento& e, bool) {
    envia(*PreparaCupom(e), impressora("CAIXA", "0"), copiasCrediario(e.id_venda));
}
void TRecibosFechamento::ImprimeViaBalcao(const TEstadoFechamento& e) {
    envia(*PreparaViaBalcao(e), impressora("CAIXA", "0"), copiasCrediario(e.id_venda));
}
// Goes to the printer of its own key, REVISAO_BALCAO, and as one copy, because it shows no
// instalments for the customer to sign or keep.
void TRecibosFechamento::ImprimeViaRevisao(const TEstadoFechamento& e) {
    envia(*PreparaViaRevisao(e), impressora("REVISAO_BALCAO", "0"), 1);
}
void TRecibosFechamento::ImprimePainelSenha(const TEstadoFechamento& e) {
    envia(*PreparaPainelSenha(e), impressora("CAIXA", "0"), 1);
}

// Changes the caller's state, which must arrive already loaded with the sale's values. Call it
// once per load: each call subtracts deconto_acrescimo from valor_venda again.
void TRecibosFechamento::PreparaReimpressao(TEstadoFechamento& e) {
    // Without this, rows already in the state would print next to the ones read from the
    // settlement.
    e.cdsParcelasPagamentos.clear();
    TQuery q;
    // The change is added back so that the receipt shows what the customer handed over: 40.00
    // settled with 10.00 of change prints as 50.00. Sorting by settlement and then by line gives
    // the rows in a stable order.
    Postagem::Abre(q,
                   QStringLiteral("SELECT ei.id_formapgto, f.for_002, COALESCE(ei.ite_003, 0) + COALESCE(ei.troco_dinheiro, 0) "
                                  "FROM encerravendaitem ei JOIN encerravenda en ON en.enc_001 = ei.enc_001 AND en.emp_001 = ei.emp_001 "
                                  "JOIN venda v ON v.ven_001 = en.ven_001 AND v.emp_001 = en.emp_001 "
                                  "JOIN formapgto f ON f.for_001 = ei.id_formapgto AND f.emp_001 = v.emp_001 "
                                  "WHERE en.ven_001 = :venda AND v.emp_001 = :emp ORDER BY ei.enc_001, ei.ite_001"),
                   {e.id_venda, EmpresaLogada()});
    for (q.First(); !q.Eof(); q.Next())
        TFechamentoVenda::insereParcela(e, q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsFloat(),
                                        QString(), false, false, false);
    e.total_pago = 0;
    // Has to run after the rows are inserted, since the amount paid is worked out from them.
    TFechamentoVenda::CalculaValorPago(e, true);
    // The closing time as Brazil's clock read it, whatever this station's zone.
    const QVariant fechamento = Postagem::Valor(
        QStringLiteral("SELECT to_char((MAX(enc_002) AT TIME ZONE current_setting('TimeZone')) AT TIME ZONE 'America/Sao_Paulo', "
                       "'YYYY-MM-DD\"T\"HH24:MI:SS') "
                       "FROM encerravenda WHERE ven_001 = :venda AND emp_001 = :emp"),
        {e.id_venda, EmpresaLogada()});
    // MAX over no rows still returns one row holding null, so both tests are needed before falling
    // back to the current time. The text carries no zone, so Qt keeps its digits as local time and
    // dataHora prints them unchanged. For example, 15:00 stored under a UTC session arrives as
    // 12:00.
    e.data_atual = fechamento.isValid() && !fechamento.isNull()
                       ? QDateTime::fromString(fechamento.toString(), Qt::ISODate)
                       : QDateTime::currentDateTime();
    // The loaded valor_venda includes the fee and the cover, which the bill lists on their own.
    // With valor_venda 115, deconto_acrescimo 15 and valor_couver 5, the sale becomes 115 - 15 =
    // 100 and the fee 15 - 5 = 10.
    e.valor_venda = e.valor_venda - e.deconto_acrescimo;
    e.valor_tx = e.deconto_acrescimo - e.valor_couver;
}

// The state is modified, so the caller should not go on using its amounts as loaded. For a counter
// sale only the rebuilt payment rows matter, because that receipt reads its totals from the
// database.
void TRecibosFechamento::ReimpressaoCupom(TEstadoFechamento& e, bool) {
    PreparaReimpressao(e);
    if (e.tipo_venda == QLatin1String("B"))
        ImprimeViaBalcao(e);
    else
        ImprimeCupom(e, false);
}

// Expects a state ready to print. A kind without a case here does nothing.
void TRecibosFechamento::Imprime(TImpressaoFechamento aImpressao, const TEstadoFechamento& e) {
    switch (aImpressao) {
    case TImpressaoFechamento::ifViaNaoFiscal:
    case TImpressaoFechamento::ifVenda:
    // The second copy uses the state as given and does not rebuild the payments; that happens only
    // through ReimpressaoCupom.
    case TImpressaoFechamento::ifSegundaVia:
        if (e.tipo_venda == QLatin1String("B"))
            ImprimeViaBalcao(e);
        else
            ImprimeCupom(e, false);
        return;
    case TImpressaoFechamento::ifRevisao: ImprimeViaRevisao(e); return;
    case TImpressaoFechamento::ifPainelSenha: ImprimePainelSenha(e); return;
    // This print and the next two are reached by the name of a registered action. The compiler
    // checks neither the name nor the argument list, so both must match what the action expects,
    // in the same order.
    case TImpressaoFechamento::ifCozinha: TTelasVenda::AbreTela(QStringLiteral("ImprimePedido"), nullptr, {e.id_venda, false}); return;
    case TImpressaoFechamento::ifValeProduto:
        TTelasVenda::AbreTela(QStringLiteral("doImprimeValeProduto"), nullptr, {e.id_venda, e.tipo_venda});
        return;
    case TImpressaoFechamento::ifSaldoCreditos:
        TTelasVenda::AbreTela(QStringLiteral("doImprimeSaldoCreditos"), nullptr, {e.id_venda, e.cli_001, e.total_credito});
        return;
    case TImpressaoFechamento::ifGaveta: caixa::AbrirGaveta(false); return;
    }
}

}  // namespace zunfo::vendas
