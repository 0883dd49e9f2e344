/*
 * Reads, checks, adds, merges and removes the lines of one delivery order. Product lookup and new
 * lines go through m_entrada, the shared sale entry set up for channel "D", while merging and
 * removing are written here in SQL. A caller that wants merging asks doLinhaAgrupavel for a line
 * and passes it to doAgrupa, or calls doInsere when the answer is 0. doAgrupa and doRemove lock
 * the open sale first and have the database recalculate the order's total before they commit.
 */
#include "delivery/uItensVendaDelivery.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "delivery/uSqlDelivery.h"
#include "core/uConfigIni.h"
#include "core/uConfiguracaoXML.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uLancamentoVenda.h"
#include "core/uPaths.h"
#include "core/uSessao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

namespace zunfo::delivery {

namespace {

// The station is built once, when the object is constructed, whereas the SQL in the methods below
// reads the company from the session on each call. The object should therefore not outlive a
// change of the logged company.
TEstacaoVenda estacaoDelivery() {
    TEstacaoVenda e;
    e.IdEmpresa = DadosSessao().iEmp;
    e.IdUsuario = DadosSessao().iUsuario;
    e.IdCaixa = DadosSessao().iIDCaixa;
    e.Terminal = NomeComputador();
    e.Canal = QStringLiteral("D");
    return e;
}

}  // namespace

// The settings come from two places: the first three from the "DELIVERY" section of the ini file,
// the others from CONF/CONFIGURACAO.XML in the program folder. The keys are lookup strings and
// must match the stored spelling exactly.
TConfigItensDelivery TConfigItensDelivery::Ler() {
    TConfigItensDelivery c;
    const QString s = QStringLiteral("DELIVERY");
    c.HabilitaEtapa = TConfigIni::LeBoolean(s, QStringLiteral("HABILITA_ETAPA"), true);
    c.AgruparItens = TConfigIni::LeBoolean(s, QStringLiteral("AGRUPAR_ITENS"), false);
    c.CompletaFracionado = TConfigIni::LeBoolean(s, QStringLiteral("COMPLETA_FRACIONADO"), false);
    const QString xml = Paths::InProgramFolder(QStringLiteral("CONF/CONFIGURACAO.XML"));
    c.FracionadoMaiorValor = LerBooleanXML(QStringLiteral("CKFACIONADOMAIORVALORDELIVERY"), xml);
    c.AlteraValorUnitario = LerBooleanXML(QStringLiteral("CKHABILITARALTERARVALORUNITARIODL"), xml);
    c.UtilizaBalanca = LerBooleanXML(QStringLiteral("CKUTILIZABALANCA"), xml);
    c.TimeOutBalanca = LerIntegerXML(QStringLiteral("EDBALANCATIMEOUT"), xml);
    return c;
}

// m_entrada is built from m_db, so m_db has to stay declared before it in the class: members are
// initialized in declaration order. An invalid connection is replaced by the main one.
TItensVendaDelivery::TItensVendaDelivery(int aIdVenda, QSqlDatabase db)
    : m_venda(aIdVenda), m_db(db.isValid() ? db : MainDatabase()), m_entrada(estacaoDelivery(), m_db) {
    m_entrada.doCarregaVenda(aIdVenda);
}

std::optional<TItemCarregado> TItensVendaDelivery::doBuscaProduto(const QString& aCodigo) const {
    const auto p = m_entrada.doBuscaProduto(aCodigo);
    if (!p) return std::nullopt;
    return m_entrada.doCarregaProduto(*p);
}

std::vector<TProdutoVenda> TItensVendaDelivery::doPesquisaDescricao(const QString& aTexto) const {
    return m_entrada.doPesquisaDescricao(aTexto.toUpper(), 200);
}

void TItensVendaDelivery::doAplicaTamanho(TItemCarregado& aItem, const QString& aTamanho) const {
    m_entrada.doAplicaTamanho(aItem, aTamanho);
}

// The comma is turned into a decimal point, so "1,5" gives 1.5. A thousands separator is refused:
// "1.234,5" becomes "1.234.5", which is not a number. aQuantidade is written only when the text is
// accepted, so after a refusal it keeps its earlier value.
QString TItensVendaDelivery::ValidaQuantidade(const QString& aTexto, double& aQuantidade) {
    QString t = aTexto.trimmed();
    if (t.count(QLatin1Char(',')) > 1) return QStringLiteral("Você digitou 2x a vírgula no campo quantidade !");
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double q = t.toDouble(&ok);
    if (t.isEmpty() || !ok || q <= 0 || q > 999999) return QString::fromUtf8(TextoQuantidadeInvalida);
    aQuantidade = q;
    return {};
}

// Written as !(aValor > 0) so that NaN is refused too; a test for aValor <= 0 would let it
// through.
QString TItensVendaDelivery::ValidaValorUnitario(double aValor) {
    if (!(aValor > 0) || aValor > 99999999) return QString::fromUtf8(TextoValorInvalido);
    return {};
}

// A null size and a blank one count as equal, and the price is rounded to 4 places before it is
// compared with the stored one. When several lines qualify, the lowest line number wins. The line
// is not locked here, which is why doAgrupa looks it up again.
int TItensVendaDelivery::doLinhaAgrupavel(const TItemCarregado& aItem) const {
    if (aItem.Produto.Fracionado) return 0;
    // The new units take the line's price: only a line of the same size, unit price and
    // promotion, without a discount of its own, not yet printed nor paid.
    QSqlQuery q = ExecutaDelivery(m_db,
                          QStringLiteral("SELECT ite_001 FROM vendaitem WHERE ven_001 = ? AND emp_001 = ? AND mat_001 = ? "
                                         "AND sit_001 = 4 AND btrim(COALESCE(tamanho, '')) = btrim(COALESCE(?, '')) "
                                         "AND ite_003 = round(CAST(? AS numeric), 4) AND COALESCE(id_promocao, 0) = ? "
                                         "AND COALESCE(desconto, 0) = 0 AND COALESCE(item_fracionado, 0) = 0 "
                                         "AND COALESCE(ite_008, 'N') <> 'S' AND COALESCE(ite_012, 'N') <> 'S' "
                                         "ORDER BY ite_001 LIMIT 1"),
                          {m_venda, DadosSessao().iEmp, aItem.Produto.Id, aItem.Tamanho, aItem.ValorUnit,
                           aItem.IdPromocao});
    return q.next() ? q.value(0).toInt() : 0;
}

// Worked example: a line of 2 at 10.00 has a surcharge of 3.00, of which 2.00 is an add-on, and 1
// unit is added. The factor is 3 / 2 = 1.5, the add-on becomes 3.00 and the other 1.00 becomes
// 1.50. The surcharge is then 4.50 and the total 30.00 + 4.50 = 34.50.
void TItensVendaDelivery::doAgrupa(int aItem, double aQuantidade, const QString& aObservacao) {
    const int emp = DadosSessao().iEmp;
    TTransacao t(m_db);
    TLancamentoVenda::doTravaVendaAberta(m_venda, m_db);
    QSqlQuery q = ExecutaDelivery(m_db,
                          QStringLiteral("SELECT COALESCE(ite_002, 0), COALESCE(ite_006, ''), COALESCE(ite_003, 0), "
                                         "COALESCE(acrescimo, 0), COALESCE(desconto, 0) FROM vendaitem WHERE "
                                         "ven_001 = ? AND emp_001 = ? AND ite_001 = ? AND sit_001 = 4 FOR UPDATE"),
                          {m_venda, emp, aItem});
    // The line may have been cancelled or removed since it was chosen; this stops the merge before
    // any of the updates below.
    if (!q.next()) throw Exception(QStringLiteral("O item %1 não está mais ativo no pedido !").arg(aItem));
    const double antiga = q.value(0).toDouble();
    const QString notaAntiga = q.value(1).toString();
    const double unitario = q.value(2).toDouble();
    const qint64 acrescimo = MoneyCents(q.value(3).toDouble());
    const qint64 desconto = MoneyCents(q.value(4).toDouble());
    const double nova = antiga + aQuantidade;
    // The separator is added only when both notes have text; otherwise the one that is not empty
    // is kept as it is.
    QString nota = notaAntiga;
    if (!notaAntiga.isEmpty() && !aObservacao.isEmpty()) nota = notaAntiga + QStringLiteral(", ") + aObservacao;
    else if (nota.isEmpty()) nota = aObservacao;
    // Surcharge and add-ons are stored for the whole line: per unit first, then for the new
    // quantity, so merging again never multiplies them twice. Each add-on to the cent, the
    // surcharge their sum plus its own part, the total the units plus the surcharge less the
    // line's discount.
    const double fator = antiga > 0 ? nova / antiga : 1.0;
    // Scales an amount in cents and rounds it back to whole cents. If the old quantity was zero or
    // less the factor is 1.0, which avoids the division and leaves the amounts unchanged.
    const auto escala = [fator](qint64 centavos) { return MoneyCents(MoneyFromCents(centavos) * fator); };
    QSqlQuery o = ExecutaDelivery(m_db,
                          QStringLiteral("SELECT id, COALESCE(valor, 0), COALESCE(quantidade, 0) FROM vendaitemopcional "
                                         "WHERE id_venda = ? AND id_empresa = ? AND id_vendaitem = ? ORDER BY id"),
                          {m_venda, emp, aItem});
    struct TOpcional {
        int Id;
        qint64 Valor;
        double Unidades;  // on the whole line; 0 or less: as many as the line
    };
    // The add-ons are collected before anything is written, because the line's surcharge needs the
    // sum of their rounded values. Going from 3 to 4 units, two add-ons of 1.00 become 1.33 each,
    // or 2.66 together; scaling their sum of 2.00 would give 2.67 and no longer match the rows.
    std::vector<TOpcional> opcionais;
    qint64 somaAntiga = 0, somaNova = 0;
    while (o.next()) {
        const qint64 valor = MoneyCents(o.value(1).toDouble());
        const double unidades = o.value(2).toDouble();
        somaAntiga += valor;
        opcionais.push_back({o.value(0).toInt(), escala(valor), unidades > 0 ? RoundABNT(unidades * fator, 4) : unidades});
        somaNova += opcionais.back().Valor;
    }
    // The difference is the part of the surcharge that no add-on accounts for; it is scaled on its
    // own and added to the new add-on sum.
    const qint64 novoAcrescimo = somaNova + escala(acrescimo - somaAntiga);
    const qint64 total = MoneyCents(unitario * nova) + novoAcrescimo - desconto;
    // The joined note is cut to 200 characters. The print quantity is set to the whole new
    // quantity, in step with ite_002.
    ExecutaDelivery(m_db,
            QStringLiteral("UPDATE vendaitem SET ite_002 = ?, ite_006 = ?, quantidade_impressao = ?, acrescimo = ?, ite_005 = ? "
                           "WHERE ven_001 = ? AND emp_001 = ? AND ite_001 = ?"),
            {nova, nota.left(200), nova, MoneyFromCents(novoAcrescimo), MoneyFromCents(total), m_venda, emp, aItem});
    for (const TOpcional& op : opcionais)
        ExecutaDelivery(m_db,
                QStringLiteral("UPDATE vendaitemopcional SET valor = ?, quantidade = ? WHERE id = ? AND id_venda = ? AND "
                               "id_empresa = ?"),
                {MoneyFromCents(op.Valor), op.Unidades, op.Id, m_venda, emp});
    // Called before the commit, so that the changed line and whatever this function updates become
    // visible together.
    ExecutaDelivery(m_db, QStringLiteral("SELECT fn_calcula_total_venda(?, ?)"), {m_venda, emp});
    t.Commit();
}

// The caller's progress changes only after the commit. If adding the line throws, aProgresso still
// describes the split group as it was, and the same line can be tried again.
TResultadoLinha TItensVendaDelivery::doInsere(const TItemCarregado& aItem, const TLinhaBalcao& aLinha,
                                              TProgressoFracionado& aProgresso) {
    TTransacao t(m_db);
    TProgressoFracionado progresso = aProgresso;
    TLinhaBalcao linha = aLinha;
    // Merging is turned off for the shared entry because on this screen it is a separate step,
    // done by doLinhaAgrupavel and doAgrupa.
    linha.Agrupar = false;
    const TResultadoLinha r = m_entrada.doAdicionaLinha(aItem, linha, progresso);
    t.Commit();
    aProgresso = progresso;
    return r;
}

std::vector<TItemLancado> TItensVendaDelivery::doInsereFracoes(const std::vector<TNovoItemVenda>& aFracoes) {
    return m_entrada.doAdicionaFracoes(aFracoes);
}

// A line that does not exist also gives 0, so the result cannot be used to tell whether the line
// is there.
int TItensVendaDelivery::GrupoDoItem(int aItem) const {
    QSqlQuery q = ExecutaDelivery(m_db,
                          QStringLiteral("SELECT COALESCE(item_fracionado, 0) FROM vendaitem WHERE ven_001 = ? AND "
                                         "emp_001 = ? AND ite_001 = ?"),
                          {m_venda, DadosSessao().iEmp, aItem});
    return q.next() ? q.value(0).toInt() : 0;
}

// The group is read after the sale is locked, so the set of lines to remove is decided under that
// lock. Given any one line of a split group, the whole group goes.
void TItensVendaDelivery::doRemove(int aItem, bool aPedidoNovo) {
    const int emp = DadosSessao().iEmp;
    TTransacao t(m_db);
    TLancamentoVenda::doTravaVendaAberta(m_venda, m_db);
    const int grupo = GrupoDoItem(aItem);
    const QString cond = grupo ? QStringLiteral("item_fracionado = ?") : QStringLiteral("ite_001 = ?");
    const QVariant valor = grupo ? grupo : aItem;
    // The subquery finds its lines in vendaitem, so the dependent rows must be deleted before the
    // lines themselves; afterwards it would find none. Its three values are bound after the two of
    // the outer statement, which is why order and company appear twice in the lists below.
    const QString linhas = QStringLiteral("(SELECT ite_001 FROM vendaitem WHERE ven_001 = ? AND emp_001 = ? AND %1)").arg(cond);
    ExecutaDelivery(m_db,
                    QStringLiteral("DELETE FROM vendaitem_pacote WHERE id_venda = ? AND id_empresa = ? AND id_item IN %1")
                        .arg(linhas),
                    {m_venda, emp, m_venda, emp, valor});
    if (aPedidoNovo) {
        ExecutaDelivery(m_db,
                        QStringLiteral("DELETE FROM vendaitemopcional WHERE id_venda = ? AND id_empresa = ? "
                                       "AND id_vendaitem IN %1")
                            .arg(linhas),
                        {m_venda, emp, m_venda, emp, valor});
        ExecutaDelivery(m_db, QStringLiteral("DELETE FROM vendaitem WHERE ven_001 = ? AND emp_001 = ? AND %1").arg(cond),
                {m_venda, emp, valor});
    } else {
        // The cancelled line stays in the table with its add-ons, and its note is replaced by the
        // fixed text. State 2 takes it out of the lookups here that ask for state 4, such as the
        // search for a line to merge into.
        ExecutaDelivery(m_db,
                QStringLiteral("UPDATE vendaitem SET sit_001 = 2, ite_006 = 'CANCELAMENTO NÃO JUSTIFICADO', "
                               "id_usuario_cancelamento = ?, hora_cancelamento = ? WHERE ven_001 = ? AND emp_001 = ? AND %1")
                    .arg(cond),
                {DadosSessao().iUsuario, QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), m_venda, emp, valor});
    }
    ExecutaDelivery(m_db, QStringLiteral("SELECT fn_calcula_total_venda(?, ?)"), {m_venda, emp});
    t.Commit();
}

}  // namespace zunfo::delivery
