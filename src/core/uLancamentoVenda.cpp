/*
 * Adds lines to an open sale with their add-on and package rows, then brings split-group prices
 * and the sale's total up to date. doAdicionaItensVenda checks the lines first, opens a
 * transaction, locks the sale's row and writes the lines, either together or one by one with
 * merging and stock checks. Groups are priced once the lines are stored, the sale's total comes
 * next and the commit is last. The methods that write add-ons to existing lines follow the same
 * path of lock, write, total and commit. New line and group numbers are the current maximum plus
 * one, so they depend on that lock being held.
 */
#include "core/uLancamentoVenda.h"

#include "core/uArredondamento.h"
#include "core/uConexaoPg.h"
#include "core/uCurrency.h"
#include "core/uDataSet.h"
#include "core/uEstoqueVenda.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSessao.h"
#include "core/uPostagemSQL.h"

#include <QLocale>
#include <QSet>
#include <QVariantList>

#include <algorithm>
#include <map>
#include <set>
#include <cmath>
#include <cstdlib>

namespace zunfo {

namespace {

// Texts are never NULL, as in the original program: an empty note is stored empty.
QVariant texto(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }
// The counterpart of texto for optional columns: an empty text is stored as NULL. insereTodas gets
// the same effect with NULLIF(x, '').
QVariant textoOuNulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Runs a statement on the connection with its values by position; rows in memory.
void abre(TQuery& q, const QString& sql, const QVariantList& valores) {
    q.SetSQL(sql);
    // The position counts a parameter name once, at its first appearance: soma uses :qtde twice
    // but passes one quantity. Moving a name within a statement therefore changes the order its
    // values must have.
    q.SetParamsByPosition(valores);
    q.Open();
}

void executa(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    TQuery q(db);
    q.SetSQL(sql);
    q.SetParamsByPosition(valores);
    q.ExecSQL();
}

int inteiro(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    TQuery q(db);
    abre(q, sql, valores);
    // No row reads as 0. For itemIgual that means no equal line, as line numbers start at 1.
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// situacao is the status doTravaVendaAberta read, with -1 standing for a sale that has no row.
// Status 21 takes the default text, being the remaining one that IsSituacaoAceitaItens refuses.
QString mensagemRecusa(int venda, int situacao) {
    switch (situacao) {
        case -1: return QStringLiteral("Não foi possível lançar o item: a venda %1 não foi encontrada.").arg(venda);
        case 1: return QStringLiteral("Não foi possível lançar o item: a venda %1 já foi finalizada.").arg(venda);
        case 2: return QStringLiteral("Não foi possível lançar o item: a venda %1 foi cancelada.").arg(venda);
        default:
            return QStringLiteral("Não foi possível lançar o item: a venda %1 já foi pré-fechada (conta impressa). "
                                  "Reabra a venda para lançar novos itens.")
                .arg(venda);
    }
}

// Only a line without steps, discount, surcharge or split group may be merged. kSqlItemIgual asks
// the same of the stored line, so adding quantity and total loses no detail of either.
bool isSimples(const TNovoItemVenda& i) {
    return i.Etapas.empty() && i.Desconto == 0 && i.Acrescimo == 0 && i.ItemFracionado == 0;
}

// An IdGarcom of 0 means the caller named nobody, and the logged user is taken. itemIgual and the
// inserts share this rule, so the search compares with the value a new line would store.
int garcom(const TNovoItemVenda& i) { return i.IdGarcom != 0 ? i.IdGarcom : UsuarioLogado(); }

// The equal line (see TOpcoesLancamento::AgrupaItemIgual), first by line number.
const char* const kSqlItemIgual =
    "SELECT i.ite_001 FROM vendaitem i "
    "WHERE i.emp_001 = :emp AND i.ven_001 = :venda AND i.sit_001 = 4 AND i.mat_001 = :produto "
    "AND btrim(COALESCE(i.tamanho, '')) = :tamanho AND i.ite_003 = round(CAST(:unitario AS numeric), 4) "
    "AND btrim(COALESCE(i.ite_006, '')) = :obs "
    "AND COALESCE(i.ite_013, 0) = :impressora AND i.gar_001 IS NOT DISTINCT FROM :garcom "
    "AND COALESCE(i.id_promocao, 0) = :promocao "
    "AND COALESCE(i.desconto, 0) = 0 AND COALESCE(i.acrescimo, 0) = 0 AND COALESCE(i.item_fracionado, 0) = 0 "
    "AND COALESCE(i.ite_008, 'N') <> 'S' AND COALESCE(i.ite_012, 'N') <> 'S' "
    "AND NOT EXISTS (SELECT 1 FROM vendaitemopcional o WHERE o.id_empresa = i.emp_001 AND o.id_venda = i.ven_001 "
    "AND o.id_vendaitem = i.ite_001) "
    "AND NOT EXISTS (SELECT 1 FROM vendaitem_pacote p WHERE p.id_empresa = i.emp_001 AND p.id_venda = i.ven_001 "
    "AND p.id_item = i.ite_001) ";

// aAte > 0: only lines numbered up to it.
int itemIgual(QSqlDatabase db, int venda, const TNovoItemVenda& i, int aAte = 0) {
    if (!isSimples(i)) return 0;
    // The values follow the first appearance of the names in kSqlItemIgual. Size and note are
    // trimmed to match btrim on the column side, and texto keeps a null string from arriving as
    // NULL, which equals nothing in SQL.
    QVariantList valores{EmpresaLogada(), venda, i.IdProduto, texto(i.Tamanho.trimmed()), i.ValorUnitario,
                         texto(i.Observacao.trimmed()), i.CodigoImpressora, garcom(i), i.IdPromocao};
    QString sql = QString::fromLatin1(kSqlItemIgual);
    // The limit goes in before ORDER BY and its value goes last in the list, matching its place in
    // the text. With 0 the whole sale is searched.
    if (aAte > 0) {
        sql += QStringLiteral("AND i.ite_001 <= :ate ");
        valores << aAte;
    }
    return inteiro(db, sql + QStringLiteral("ORDER BY i.ite_001 LIMIT 1"), valores);
}

// Answers the line's new total.
double soma(QSqlDatabase db, int venda, int item, const TNovoItemVenda& i) {
    // The amounts are added inside the UPDATE and the unit price stays: 2 for 20.00 plus 1 for
    // 10.00 becomes 3 for 30.00. quantidade_impressao grows by the added quantity alone, and
    // RETURNING gives the total after the addition, so no second read is needed.
    TQuery q(db);
    abre(q,
         QStringLiteral("UPDATE vendaitem SET ite_002 = ite_002 + :qtde, "
                        "quantidade_impressao = COALESCE(quantidade_impressao, 0) + :qtde, "
                        "ite_005 = COALESCE(ite_005, 0) + :total, ite_011 = 'S', ite_008 = 'N' "
                        "WHERE emp_001 = :emp AND ven_001 = :venda AND ite_001 = :item RETURNING ite_005"),
         {i.Quantidade, i.ValorTotal, EmpresaLogada(), venda, item});
    return q.IsEmpty() ? 0 : q.Fields(0).AsFloat();
}

// What the line's add-on rows charge, to the cent each.
qint64 centavosOpcionais(const std::vector<TEscolhaEtapa>& etapas) {
    // Values become cents before they are added, to agree with the rounded rows cobrada prepares:
    // two add-ons of 0.333 make 33 + 33 = 66 cents, while rounding their sum would give 67. Steps
    // of another type than "O" add nothing here, even when they carry a value.
    qint64 t = 0;
    for (const TEscolhaEtapa& e : etapas)
        if (e.Tipo == QLatin1String("O")) t += MoneyCents(e.Valor);
    return t;
}

// The line as stored: with the routine's add-on charge unless the caller priced it.
TNovoItemVenda cobrada(const TNovoItemVenda& i, bool precosInformados) {
    if (precosInformados) return i;
    TNovoItemVenda c = i;
    const Currency opcionais = Currency::FromCents(centavosOpcionais(i.Etapas));
    // The caller's surcharge is taken out and the add-on sum put in its place. A total of 32.00
    // with 2.00 of surcharge and add-ons of 3.50 and 1.00 becomes 34.50 with a surcharge of 4.50.
    // Without "O" steps the surcharge ends at 0.
    c.ValorTotal = (Currency::FromDouble(i.ValorTotal) - Currency::FromDouble(i.Acrescimo) + opcionais).ToDouble();
    c.Acrescimo = opcionais.ToDouble();
    // The add-on rows get the same cents that went into the surcharge, so the rows of a line add
    // up to its acrescimo.
    for (TEscolhaEtapa& e : c.Etapas)
        if (e.Tipo == QLatin1String("O")) e.Valor = RoundMoney(e.Valor);
    return c;
}

// One active line of a split group as read from vendaitem. The member order is the one
// precificaGrupos fills by position, so a new member must be added in both places.
struct TLinhaGrupo {
    int item;
    Currency qtde, unitario, total, acrescimo, desconto;
};

// Prices the active lines of a split group (see TPrecoFracao) and answers each line's stored
// total; `fechou` gets the last line of a complete group. Amounts are kept as integers: line
// values of PorSabor and MaiorValor in hundred-millionths (fraction x unit price, exactly),
// given values in ten-thousandths.
std::map<int, double> precificaGrupo(QSqlDatabase db, int venda, const std::vector<TLinhaGrupo>& linhas, TPrecoFracao modo,
                                     std::set<int>& fechou) {
    std::map<int, double> totais;
    if (linhas.empty()) return totais;
    // Quantities are summed in ten-thousandths. Three lines of 0.333 give 9990, and 9990 / 1000 =
    // 9 is complete; 0.5 + 0.333 gives 8330, which is cut to 8 and is not.
    qint64 somaQtde = 0;
    Currency maior;
    for (const TLinhaGrupo& l : linhas) {
        somaQtde += l.qtde.Raw();
        maior = std::max(maior, l.unitario);
    }
    // Complete as the completeness rule reads it: the fractions cut to one decimal reach 0.9.
    const bool completo = somaQtde / 1000 >= 9;
    const bool informado = modo == TPrecoFracao::Informado;
    // Each line's value before rounding, without its own surcharge and discount. For given prices
    // these are removed from the stored total; otherwise it is fraction times price, where 0.5 of
    // 40.00 is 5000 x 400000 = 2,000,000,000, which the divisor 1,000,000 turns into 2000 cents.
    std::vector<qint64> proprio;
    qint64 soma = 0;
    for (const TLinhaGrupo& l : linhas) {
        const qint64 v = informado ? (l.total - l.acrescimo + l.desconto).Raw()
                                   : l.qtde.Raw() * (modo == TPrecoFracao::MaiorValor ? maior : l.unitario).Raw();
        proprio.push_back(v);
        soma += v;
    }
    // The divisor that turns a line value into cents; for a complete group of flavour prices it
    // also spreads the fractions over one whole item.
    const qint64 divisor = informado ? 100 : (completo ? somaQtde * 100 : qint64(1000000));
    // Runs parallel to linhas and proprio, in cents. The divisor cannot be 0, since the sum of
    // fractions is used only for a complete group, where it is at least 9000.
    std::vector<qint64> partes;
    qint64 repartido = 0;
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        partes.push_back(DivideABNT(proprio[k], divisor));
        repartido += partes.back();
    }
    // The last line takes the cents lost in rounding. Three lines of 0.333 at 40.00 have the
    // divisor 999000 and get 1333 cents each, 3999 together; the whole is 4000, so the last
    // becomes 1334. An incomplete group keeps its plain shares, because another fraction may still
    // come.
    if (completo) {
        partes.back() += DivideABNT(soma, divisor) - repartido;
        fechou.insert(linhas.back().item);
    }
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        const TLinhaGrupo& l = linhas[k];
        // Surcharge and discount go back on after the split, so a flavour's add-ons stay on its
        // own line and are not shared among the group.
        const Currency total = Currency::FromCents(partes[k]) + l.acrescimo - l.desconto;
        // A line whose total is already right is not written again.
        if (total != l.total)
            executa(db,
                    QStringLiteral("UPDATE vendaitem SET ite_005 = :total WHERE emp_001 = :emp AND ven_001 = :venda "
                                   "AND ite_001 = :item"),
                    {total.ToVariant(), EmpresaLogada(), venda, l.item});
        // Unchanged lines are answered too, so the caller finds a total for each active line of
        // the group.
        totais[l.item] = total.ToDouble();
    }
    return totais;
}

// The split groups of a sale priced each on its own, their lines read in one query; answers
// every priced line's stored total.
std::map<int, double> precificaGrupos(QSqlDatabase db, int venda, const std::vector<int>& grupos, TPrecoFracao modo,
                                      std::set<int>& fechou) {
    std::map<int, double> totais;
    // With no group touched, the query is skipped altogether.
    if (grupos.empty()) return totais;
    QVariantList lista;
    for (int g : grupos) lista << g;
    TQuery q(db);
    abre(q,
         QStringLiteral("SELECT item_fracionado, ite_001, COALESCE(ite_002, 0), COALESCE(ite_003, 0), COALESCE(ite_005, 0), "
                        "COALESCE(acrescimo, 0), COALESCE(desconto, 0) FROM vendaitem WHERE emp_001 = :emp AND "
                        "ven_001 = :venda AND item_fracionado = ANY(CAST(:grupos AS int[])) AND sit_001 = 4 "
                        "ORDER BY item_fracionado, ite_001"),
         {EmpresaLogada(), venda, Postagem::ArrayInteiros(lista)});
    // Rows are copied out before pricing starts its updates. The columns after the group number
    // are in the member order of TLinhaGrupo, and ite_001 ascending decides which line is last and
    // takes the rounding difference.
    std::map<int, std::vector<TLinhaGrupo>> porGrupo;
    for (q.First(); !q.Eof(); q.Next())
        porGrupo[q.Fields(0).AsInteger()].push_back(
            {q.Fields(1).AsInteger(), Currency::FromVariant(q.Fields(2).Value()), Currency::FromVariant(q.Fields(3).Value()),
             Currency::FromVariant(q.Fields(4).Value()), Currency::FromVariant(q.Fields(5).Value()),
             Currency::FromVariant(q.Fields(6).Value())});
    // porGrupo[g] makes an empty list for a group without active lines, and precificaGrupo returns
    // at once for it. Line numbers are unique within the sale, so the results of several groups
    // fit in one map.
    for (int g : grupos)
        for (const auto& [item, total] : precificaGrupo(db, venda, porGrupo[g], modo, fechou)) totais[item] = total;
    return totais;
}

// The step rows of a line; answers what its add-ons charge, in cents.
qint64 gravaEscolhas(QSqlDatabase db, int aVenda, int aItem, const std::vector<TEscolhaEtapa>& aEscolhas) {
    qint64 cobrado = 0;
    for (const TEscolhaEtapa& e : aEscolhas) {
        // The type decides the table: "O" goes to vendaitemopcional and counts as charged, while
        // any other type goes to vendaitem_pacote, where its value is stored without being added
        // to the answer.
        if (e.Tipo == QLatin1String("O")) {
            executa(db,
                    QStringLiteral("INSERT INTO vendaitemopcional (ordem, id_venda, id_empresa, id_vendaitem, "
                                   "id_opcional, unitario_fracao, valor, quantidade, imprime_completo) "
                                   "VALUES (:ordem, :venda, :emp, :item, :opcional, :fracao, :valor, :qtde, 1)"),
                    {e.OrdemItem, aVenda, EmpresaLogada(), aItem, e.IdRegistro, e.UnitarioFracao, e.Valor, e.Qtde});
            cobrado += MoneyCents(e.Valor);
        } else {
            executa(db,
                    QStringLiteral("INSERT INTO vendaitem_pacote (ordem, id_venda, id_empresa, id_item, id_registro, tipo, "
                                   "descricao, quantidade, valor, tamanho) "
                                   "VALUES (:ordem, :venda, :emp, :item, :registro, :tipo, :descricao, :qtde, :valor, :tamanho)"),
                    {e.OrdemItem, aVenda, EmpresaLogada(), aItem, e.IdRegistro, texto(e.Tipo), texto(e.Descricao), e.Qtde,
                     e.Valor, texto(e.Tamanho)});
        }
    }
    return cobrado;
}

// Moves the line's acrescimo and total by the change of its add-on values, never taking the
// acrescimo below 0 (a line whose add-ons were never charged gives nothing back).
void moveOpcionais(QSqlDatabase db, int venda, int item, const Currency& diferenca) {
    // Replacing add-ons by others of equal value leaves the line untouched.
    if (diferenca.IsZero()) return;
    // PostgreSQL computes both assignments from the row's old values, so the total moves by
    // exactly what the surcharge moves. With a surcharge of 3.00, a total of 33.00 and a
    // difference of -5.00, the surcharge stops at 0 and the total falls by 3.00 to 30.00.
    executa(db,
            QStringLiteral("UPDATE vendaitem SET ite_005 = COALESCE(ite_005, 0) + GREATEST(COALESCE(acrescimo, 0) + "
                           "CAST(:dif AS numeric), 0) - COALESCE(acrescimo, 0), acrescimo = GREATEST(COALESCE(acrescimo, "
                           "0) + CAST(:dif AS numeric), 0) WHERE emp_001 = :emp AND ven_001 = :venda AND ite_001 = :item"),
            {diferenca.ToVariant(), EmpresaLogada(), venda, item});
}

// The columns a new line is written with, one by one or together.
const char* const kInsereLinha =
    "INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, ite_006, ite_009, "
    "gar_001, ite_013, ite_012, sit_001, ite_011, ite_008, tamanho, b_venda_tamanho, item_fracionado, "
    "quantidade_impressao, id_promocao, valor_sem_promocao, desconto, acrescimo, origem_pedido, "
    "descricao_integracao, status_pedido, mobile_impressao) ";

// Writes one line and answers its number. The number is taken inside the INSERT as the sale's
// maximum plus one, so the caller must hold the sale's lock or two connections could choose the
// same one.
int insere(QSqlDatabase db, int venda, const TNovoItemVenda& i, int grupo) {
    TQuery q(db);
    // A line that is not for production stores NULL as printer and print quantity, 'N' in ite_011,
    // and NULL for an empty note. Group 0 also becomes NULL. A change to these rules has to be
    // made in insereTodas as well, which repeats them in SQL.
    abre(q,
         QString::fromLatin1(kInsereLinha) +
             QStringLiteral(
             "VALUES (:emp, :venda, (SELECT COALESCE(MAX(ite_001), 0) + 1 FROM vendaitem "
             "WHERE emp_001 = :emp AND ven_001 = :venda), :produto, :qtde, :unitario, :total, :obs, "
             "to_char(localtimestamp, 'HH24:MI:SS'), :garcom, :impressora, 'N', 4, :producao, 'N', :tamanho, "
             ":por_tamanho, :grupo, :qtde_impressao, :promocao, :sem_promocao, :desconto, :acrescimo, :origem, :descricao, "
             ":status_pedido, COALESCE(CAST(:mobile AS varchar), 'N')) RETURNING ite_001"),
         {EmpresaLogada(), venda, i.IdProduto, i.Quantidade, i.ValorUnitario, i.ValorTotal,
          i.Producao ? texto(i.Observacao) : textoOuNulo(i.Observacao), garcom(i),
          i.Producao ? QVariant(i.CodigoImpressora) : QVariant(), i.Producao ? QStringLiteral("S") : QStringLiteral("N"),
          textoOuNulo(i.Tamanho), i.VendaPorTamanho, grupo == 0 ? QVariant() : QVariant(grupo),
          i.Producao ? QVariant(i.Quantidade) : QVariant(), i.IdPromocao, i.ValorSemPromocao, i.Desconto, i.Acrescimo,
          textoOuNulo(i.OrigemPedido), textoOuNulo(i.DescricaoIntegracao), textoOuNulo(i.StatusPedido),
          i.MobileImpressao.isNull() ? QVariant() : QVariant(i.MobileImpressao)});
    return q.Fields(0).AsInteger();
}

// The lines of one call in one statement each for the lines, their add-ons and their package
// parts, as insere and gravaEscolhas write them one by one: numbered in order after the sale's
// last line. Answers the line numbers in the order of the lines.
std::vector<int> insereTodas(QSqlDatabase db, int venda, const std::vector<TNovoItemVenda>& itens,
                             const std::vector<int>& grupos) {
    // One list per column, with position k belonging to itens[k]. Each line must append to every
    // list: unnest fills shorter arrays with NULL, so a skipped value would shift the later ones
    // onto the wrong lines.
    QVariantList produtos, garcons, impressoras, fracionados, promocoes;
    QList<double> qtdes, unitarios, totais, semPromocao, descontos, acrescimos;
    QStringList obs, producao, tamanhos, porTamanho, origens, descricoes, status, mobile;
    for (std::size_t k = 0; k < itens.size(); ++k) {
        const TNovoItemVenda& i = itens[k];
        produtos << i.IdProduto;
        garcons << garcom(i);
        impressoras << i.CodigoImpressora;
        // The group comes from grupos, not from the line, because a new group's number is chosen
        // by the caller. grupos must be as long as itens.
        fracionados << grupos[k];
        promocoes << i.IdPromocao;
        qtdes << i.Quantidade;
        unitarios << i.ValorUnitario;
        totais << i.ValorTotal;
        semPromocao << i.ValorSemPromocao;
        descontos << i.Desconto;
        acrescimos << i.Acrescimo;
        obs << i.Observacao;
        // Booleans travel as the texts "t" and "f", which the statement casts to boolean[].
        producao << (i.Producao ? QStringLiteral("t") : QStringLiteral("f"));
        tamanhos << i.Tamanho;
        porTamanho << (i.VendaPorTamanho ? QStringLiteral("t") : QStringLiteral("f"));
        origens << i.OrigemPedido;
        descricoes << i.DescricaoIntegracao;
        status << i.StatusPedido;
        // A null text must stay distinct from an empty one here: ArrayTextosOuNulos passes it as
        // NULL and the statement turns that into 'N', as insere does.
        mobile << i.MobileImpressao;
    }
    TQuery q(db);
    abre(q,
         QString::fromLatin1(kInsereLinha) +
             QStringLiteral(
             "SELECT :emp, :venda, b.ultimo + u.ordem, u.produto, u.qtde, u.unitario, u.total, "
             "CASE WHEN u.producao THEN u.obs ELSE NULLIF(u.obs, '') END, to_char(localtimestamp, 'HH24:MI:SS'), "
             "u.garcom, CASE WHEN u.producao THEN u.impressora END, 'N', 4, "
             "CASE WHEN u.producao THEN 'S' ELSE 'N' END, 'N', NULLIF(u.tamanho, ''), u.por_tamanho, "
             "NULLIF(u.grupo, 0), CASE WHEN u.producao THEN u.qtde END, u.promocao, u.sem_promocao, u.desconto, "
             "u.acrescimo, NULLIF(u.origem, ''), NULLIF(u.descricao, ''), NULLIF(u.status, ''), COALESCE(u.mobile, 'N') "
             "FROM (SELECT COALESCE(MAX(ite_001), 0) AS ultimo FROM vendaitem WHERE emp_001 = :emp AND ven_001 = :venda) b, "
             "unnest(CAST(:produtos AS integer[]), CAST(:qtdes AS numeric[]), CAST(:unitarios AS numeric[]), "
             "CAST(:totais AS numeric[]), CAST(:obs AS text[]), CAST(:garcons AS integer[]), "
             "CAST(:impressoras AS integer[]), CAST(:producao AS boolean[]), CAST(:tamanhos AS text[]), "
             "CAST(:por_tamanho AS boolean[]), CAST(:grupos AS integer[]), CAST(:promocoes AS integer[]), "
             "CAST(:sem_promocao AS numeric[]), CAST(:descontos AS numeric[]), CAST(:acrescimos AS numeric[]), "
             "CAST(:origens AS text[]), CAST(:descricoes AS text[]), CAST(:status AS text[]), CAST(:mobile AS text[])) "
             "WITH ORDINALITY AS u(produto, qtde, unitario, total, obs, garcom, impressora, producao, tamanho, "
             "por_tamanho, grupo, promocao, sem_promocao, desconto, acrescimo, origem, descricao, status, mobile, ordem) "
             "ORDER BY u.ordem RETURNING ite_001"),
         {EmpresaLogada(), venda, Postagem::ArrayInteiros(produtos), Postagem::ArrayNumeros(qtdes),
          Postagem::ArrayNumeros(unitarios), Postagem::ArrayNumeros(totais), Postagem::ArrayTextos(obs),
          Postagem::ArrayInteiros(garcons), Postagem::ArrayInteiros(impressoras), Postagem::ArrayTextos(producao),
          Postagem::ArrayTextos(tamanhos), Postagem::ArrayTextos(porTamanho), Postagem::ArrayInteiros(fracionados),
          Postagem::ArrayInteiros(promocoes), Postagem::ArrayNumeros(semPromocao), Postagem::ArrayNumeros(descontos),
          Postagem::ArrayNumeros(acrescimos), Postagem::ArrayTextos(origens), Postagem::ArrayTextos(descricoes),
          Postagem::ArrayTextos(status), Postagem::ArrayTextosOuNulos(mobile)});
    std::vector<int> numeros;
    for (q.First(); !q.Eof(); q.Next()) numeros.push_back(q.Fields(0).AsInteger());
    // Each line's number is the sale's last one plus its place: in ascending order they follow
    // the lines.
    std::sort(numeros.begin(), numeros.end());
    // Checked before the step rows are built, because they read numeros[k] for each item and a
    // short list would be read past its end.
    if (numeros.size() != itens.size())
        throw Exception(QStringLiteral("%1 de %2 itens gravados.").arg(numeros.size()).arg(itens.size()));

    // Lists starting with o feed vendaitemopcional and those starting with p feed
    // vendaitem_pacote. As above, the lists of one table must grow together.
    QVariantList oOrdem, oItem, oOpcional, pOrdem, pItem, pRegistro;
    QList<double> oValor, oQtde, pQtde, pValor;
    QStringList oFracao, pTipo, pDescricao, pTamanho;
    for (std::size_t k = 0; k < itens.size(); ++k)
        for (const TEscolhaEtapa& e : itens[k].Etapas) {
            if (e.Tipo == QLatin1String("O")) {
                oOrdem << e.OrdemItem;
                oItem << numeros[k];
                oOpcional << e.IdRegistro;
                oFracao << (e.UnitarioFracao ? QStringLiteral("t") : QStringLiteral("f"));
                oValor << e.Valor;
                oQtde << e.Qtde;
            } else {
                pOrdem << e.OrdemItem;
                pItem << numeros[k];
                pRegistro << e.IdRegistro;
                pTipo << e.Tipo;
                pDescricao << e.Descricao;
                pQtde << e.Qtde;
                pValor << e.Valor;
                pTamanho << e.Tamanho;
            }
        }
    // Without add-ons the statement would insert nothing, so the round trip is saved; the package
    // rows below are treated alike.
    if (!oItem.isEmpty())
        executa(db,
                QStringLiteral("INSERT INTO vendaitemopcional (ordem, id_venda, id_empresa, id_vendaitem, id_opcional, "
                               "unitario_fracao, valor, quantidade, imprime_completo) "
                               "SELECT u.ordem, :venda, :emp, u.item, u.opcional, u.fracao, u.valor, u.qtde, 1 "
                               "FROM unnest(CAST(:ordens AS integer[]), CAST(:itens AS integer[]), "
                               "CAST(:opcionais AS integer[]), CAST(:fracoes AS boolean[]), CAST(:valores AS numeric[]), "
                               "CAST(:qtdes AS numeric[])) WITH ORDINALITY AS u(ordem, item, opcional, fracao, valor, "
                               "qtde, n) ORDER BY u.n"),
                {venda, EmpresaLogada(), Postagem::ArrayInteiros(oOrdem), Postagem::ArrayInteiros(oItem),
                 Postagem::ArrayInteiros(oOpcional), Postagem::ArrayTextos(oFracao), Postagem::ArrayNumeros(oValor),
                 Postagem::ArrayNumeros(oQtde)});
    if (!pItem.isEmpty())
        executa(db,
                QStringLiteral("INSERT INTO vendaitem_pacote (ordem, id_venda, id_empresa, id_item, id_registro, tipo, "
                               "descricao, quantidade, valor, tamanho) "
                               "SELECT u.ordem, :venda, :emp, u.item, u.registro, u.tipo, u.descricao, u.qtde, u.valor, "
                               "u.tamanho FROM unnest(CAST(:ordens AS integer[]), CAST(:itens AS integer[]), "
                               "CAST(:registros AS integer[]), CAST(:tipos AS text[]), CAST(:descricoes AS text[]), "
                               "CAST(:qtdes AS numeric[]), CAST(:valores AS numeric[]), CAST(:tamanhos AS text[])) "
                               "WITH ORDINALITY AS u(ordem, item, registro, tipo, descricao, qtde, valor, tamanho, n) "
                               "ORDER BY u.n"),
                {venda, EmpresaLogada(), Postagem::ArrayInteiros(pOrdem), Postagem::ArrayInteiros(pItem),
                 Postagem::ArrayInteiros(pRegistro), Postagem::ArrayTextos(pTipo), Postagem::ArrayTextos(pDescricao),
                 Postagem::ArrayNumeros(pQtde), Postagem::ArrayNumeros(pValor), Postagem::ArrayTextos(pTamanho)});
    return numeros;
}

// ---- the early check of the lines, before the transaction ----

QString numero(double v, int casas = 4) {
    // NaN and infinity get words of their own, since these texts go into messages about refused
    // values.
    if (!std::isfinite(v)) return QStringLiteral("não numérico");
    // Trailing zeros go first and then a comma left bare: 0.333 shows as "0,333" and 2 goes from
    // "2,0000" to "2". casas must be at least 1, because without a comma to stop at, 100 would
    // lose its own zeros.
    QString t = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t;
}

// Always two decimals, for amounts of money in messages; numero is used where the further digits
// matter.
QString reais(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Throws on each call, so the checks after a refusal are not reached and the first bad field
// decides the message.
void recusa(const QString& texto) { throw Exception(QStringLiteral("Não foi possível lançar o item: ") + texto); }

// A money field of the line: a number from 0 to the limit.
void confereValor(const char* campo, double v, double maximo) {
    // The limit test is shared with callers through ValorForaDoLimite, which also refuses NaN and
    // infinity. The message shows the value with up to four decimals, so the digits beyond the
    // cents stay visible.
    if (TLancamentoVenda::ValorForaDoLimite(v, maximo))
        recusa(QStringLiteral("%1 (%2) deve ficar entre 0,00 e %3.").arg(QString::fromUtf8(campo), numero(v), reais(maximo)));
}

void confereTexto(const char* campo, const QString& v, int maximo) {
    // QString::size counts UTF-16 units, so a character outside the basic plane, such as an emoji,
    // counts as two.
    if (v.size() > maximo)
        recusa(QStringLiteral("%1 tem %2 caracteres; o limite é %3.").arg(QString::fromUtf8(campo)).arg(v.size()).arg(maximo));
}

// Checks one line as the caller gave it, before cobrada reprices it. ValorTotal must therefore
// agree with the caller's own Acrescimo, not with the add-on sum that may replace it later.
void confere(const TNovoItemVenda& i, bool grupoNovo) {
    using L = TLancamentoVenda;
    if (i.IdProduto <= 0) throw Exception(QStringLiteral("Produto não informado para o item da venda."));
    // NaN is caught by isfinite. A quantity of 0 is refused here, while a step's quantity below
    // may be 0.
    if (!std::isfinite(i.Quantidade) || !(i.Quantidade > 0) || i.Quantidade > L::QuantidadeMaxima)
        recusa(QStringLiteral("a quantidade (%1) deve ser maior que zero e no máximo %2.")
                   .arg(numero(i.Quantidade), numero(L::QuantidadeMaxima)));
    confereValor("o valor unitário", i.ValorUnitario, L::ValorUnitarioMaximo);
    confereValor("o valor total", i.ValorTotal, L::ValorTotalMaximo);
    confereValor("o desconto", i.Desconto, L::ValorTotalMaximo);
    confereValor("o acréscimo", i.Acrescimo, L::ValorTotalMaximo);
    confereValor("o valor sem promoção", i.ValorSemPromocao, L::ValorUnitarioMaximo);
    confereTexto("A observação do item", i.Observacao, L::TamanhoObservacao);
    confereTexto("O tamanho do item", i.Tamanho, 2);
    confereTexto("A origem do pedido", i.OrigemPedido, 1);
    for (const TEscolhaEtapa& e : i.Etapas) {
        if (!std::isfinite(e.Qtde) || e.Qtde < 0 || e.Qtde > L::QuantidadeMaxima)
            recusa(QStringLiteral("a quantidade do complemento \"%1\" (%2) deve ficar entre 0 e %3.")
                       .arg(e.Descricao, numero(e.Qtde), numero(L::QuantidadeMaxima)));
        confereValor("o valor do complemento", e.Valor, L::ValorTotalMaximo);
        confereTexto("A descrição do complemento", e.Descricao, 200);
        confereTexto("O tamanho do complemento", e.Tamanho, 2);
    }
    // A split flavour's total is its share of the pizza's price, and a marketplace line's is
    // what the platform charged; every other line is quantity times price.
    if (i.ItemFracionado != 0 || grupoNovo || !i.DescricaoIntegracao.isEmpty()) return;
    // Scaled by 10,000, a price with four decimals is a whole number apart from binary noise,
    // which the tolerance absorbs. 12.3456 gives 123456 and passes; 12.34567 gives 123456.7 and is
    // refused.
    if (std::fabs(i.ValorUnitario * 1e4 - std::round(i.ValorUnitario * 1e4)) > 1e-6)
        recusa(QStringLiteral("o valor unitário (%1) tem mais de %2 casas decimais.")
                   .arg(numero(i.ValorUnitario, 10))
                   .arg(L::CasasValorUnitario));
    // The product is rounded before surcharge and discount are applied: 3 x 12.35 = 37.05, plus
    // 2.00 and minus 1.00, is 38.05.
    const double esperado = RoundABNT(i.Quantidade * i.ValorUnitario, 2) + i.Acrescimo - i.Desconto;
    // One cent of difference is accepted for callers that round differently, so 38.04 to 38.06
    // pass in that example.
    if (std::llabs(MoneyCents(i.ValorTotal) - MoneyCents(esperado)) > 1)
        recusa(QStringLiteral("o valor total (%1) não confere com a quantidade vezes o valor unitário (%2 x %3%4 = %5).")
                   .arg(reais(i.ValorTotal), numero(i.Quantidade), reais(i.ValorUnitario),
                        (MoneyCents(i.Acrescimo) != 0 ? QStringLiteral(" + acréscimo ") + reais(i.Acrescimo) : QString()) +
                            (MoneyCents(i.Desconto) != 0 ? QStringLiteral(" - desconto ") + reais(i.Desconto) : QString()),
                        reais(esperado)));
}

// Every line's product is one of the logged company's; the first line whose product is not
// names it.
void confereProdutos(const std::vector<TNovoItemVenda>& itens, QSqlDatabase db) {
    // A product repeated in the call does no harm, as the ids serve only to match rows and the
    // answer is gathered in a set. One query covers the whole call.
    QVariantList ids;
    for (const TNovoItemVenda& i : itens) ids << i.IdProduto;
    TQuery q(db);
    abre(q, QStringLiteral("SELECT mat_001 FROM materiais WHERE emp_001 = :emp AND mat_001 = ANY(CAST(:produtos AS integer[]))"),
         {EmpresaLogada(), Postagem::ArrayInteiros(ids)});
    QSet<int> cadastrados;
    for (q.First(); !q.Eof(); q.Next()) cadastrados.insert(q.Fields(0).AsInteger());
    for (const TNovoItemVenda& i : itens)
        if (!cadastrados.contains(i.IdProduto))
            recusa(QStringLiteral("o produto de código interno %1 não está cadastrado.").arg(i.IdProduto));
}

}  // namespace

bool TLancamentoVenda::ValorForaDoLimite(double aValor, double aMaximo) {
    // Past ±90 quadrillion (where cents no longer fit) it is out of any limit anyway.
    if (!std::isfinite(aValor) || std::fabs(aValor) > 1e15) return true;
    // Sign and limit are judged in cents, so a residue such as -0.001 counts as 0 and is accepted.
    const qint64 centavos = MoneyCents(aValor);
    return centavos < 0 || centavos > MoneyCents(aMaximo);
}

// Refuses finalised (1), cancelled (2) and pre-closed (21) sales. A negative number passes this
// test, which is why doTravaVendaAberta looks for its -1 separately.
bool TLancamentoVenda::IsSituacaoAceitaItens(int aSituacao) { return aSituacao != 1 && aSituacao != 2 && aSituacao != 21; }

// Locks the sale's row until the transaction ends and answers its status. Other connections that
// come through here for the same sale wait, which keeps line numbers, group numbers and totals
// from being computed side by side.
int TLancamentoVenda::doTravaVendaAberta(int aVenda, QSqlDatabase db) {
    // Outside a transaction the row lock would end with its own statement.
    if (!IsEmTransacao(db))
        throw EDatabaseError(QStringLiteral("A trava da venda %1 precisa de uma transação aberta na conexão \"%2\".")
                                 .arg(aVenda)
                                 .arg(db.connectionName()));
    TQuery q(db);
    abre(q, QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp FOR UPDATE"),
         {aVenda, EmpresaLogada()});
    // -1 marks a sale that does not exist for the logged company; it reaches the exception as its
    // status, so a caller can tell it from a closed sale.
    const int situacao = q.IsEmpty() ? -1 : q.Fields(0).AsInteger();
    if (situacao < 0 || !IsSituacaoAceitaItens(situacao))
        throw EVendaNaoAceitaItens(mensagemRecusa(aVenda, situacao), situacao);
    return situacao;
}

// Answers the number of the line that would be merged with, or 0. It takes no lock, so the answer
// can be out of date by the time a line is added; doAdicionaItensVenda searches again under the
// lock.
int TLancamentoVenda::doLocalizaItemIgual(int aVenda, const TNovoItemVenda& aItem, QSqlDatabase db) {
    try {
        return itemIgual(db, aVenda, aItem);
    } catch (const EDatabaseError& e) {
        throw Exception(QString::fromUtf8(TagErro) + e.message());
    }
}

TItemLancado TLancamentoVenda::doAdicionaItemVenda(int aVenda, const TNovoItemVenda& aItem,
                                                   const TOpcoesLancamento& aOpcoes, QSqlDatabase db) {
    // front() is valid because the list version answers one entry per line given, or throws.
    return doAdicionaItensVenda(aVenda, {aItem}, aOpcoes, db).front();
}

std::vector<TItemLancado> TLancamentoVenda::doAdicionaItensVenda(int aVenda, const std::vector<TNovoItemVenda>& aItens,
                                                                 const TOpcoesLancamento& aOpcoes, QSqlDatabase db) {
    // These checks stand outside both try blocks, so their messages reach the caller without
    // TagErro, and a bad line is refused before the sale is locked.
    for (const TNovoItemVenda& i : aItens) confere(i, aOpcoes.NovoGrupoFracionado);
    try {
        // A missing product is raised as a plain Exception and passes the handler below untouched;
        // only a database error gets the tag.
        confereProdutos(aItens, db);
    } catch (const EDatabaseError& e) {
        throw Exception(QString::fromUtf8(TagErro) + e.message());
    }
    std::vector<TItemLancado> lancados;
    try {
        TTransacaoPostagem transacao(db);
        // The sale is locked before anything is read from its lines, since the maximums below are
        // good only while no other call can add lines.
        doTravaVendaAberta(aVenda, db);
        if (aOpcoes.BloqueiaSemEstoque) {
            // The products of the whole call are handed over at once, before the first line's
            // stock is looked at. Repeated products are passed on as they are.
            QList<int> produtos;
            for (const TNovoItemVenda& i : aItens) produtos << i.IdProduto;
            EstoqueVenda::TravaProdutos(produtos, db);
        }
        int grupo = 0;
        // One number serves all lines of the call and takes precedence over their own
        // ItemFracionado. A sale without groups starts at 1.
        if (aOpcoes.NovoGrupoFracionado)
            grupo = inteiro(db,
                            QStringLiteral("SELECT COALESCE(MAX(item_fracionado), 0) + 1 FROM vendaitem "
                                           "WHERE emp_001 = :emp AND ven_001 = :venda"),
                            {EmpresaLogada(), aVenda});
        // Read under the lock: the lines of the sale before this call. -1 (none) when it had no line.
        int anteriores = 0;
        // With five lines stored the limit is 5, so a line this call inserts as number 6 is not
        // merged with by a later equal item of the same call.
        if (aOpcoes.AgrupaItemIgual && aOpcoes.AgrupaSomenteItensAnteriores) {
            anteriores = inteiro(db, QStringLiteral("SELECT COALESCE(MAX(ite_001), 0) FROM vendaitem "
                                                    "WHERE emp_001 = :emp AND ven_001 = :venda"),
                                 {EmpresaLogada(), aVenda});
            // itemIgual reads 0 as no limit, so an empty sale needs another value; -1 makes the
            // loop below skip the search.
            if (anteriores == 0) anteriores = -1;
        }
        // The distinct groups that received a line. They are priced once after the writes, because
        // a line's share depends on the whole group.
        std::vector<int> grupos;
        // Lines that are neither merged nor checked against the stock one by one go in together.
        const bool juntas = !aOpcoes.AgrupaItemIgual && !aOpcoes.BloqueiaSemEstoque && aItens.size() > 1;
        // insereTodas also writes the step rows, so gravaEscolhas is not called on this path. Its
        // numbers come back in the order of the lines, which lets position k connect line, group
        // and result.
        if (juntas) {
            std::vector<TNovoItemVenda> cobradas;
            std::vector<int> gruposDasLinhas;
            for (const TNovoItemVenda& original : aItens) {
                cobradas.push_back(cobrada(original, aOpcoes.PrecosInformados));
                gruposDasLinhas.push_back(aOpcoes.NovoGrupoFracionado ? grupo : original.ItemFracionado);
            }
            const std::vector<int> numeros = insereTodas(db, aVenda, cobradas, gruposDasLinhas);
            for (std::size_t k = 0; k < cobradas.size(); ++k) {
                TItemLancado r;
                r.Item = numeros[k];
                r.ItemFracionado = gruposDasLinhas[k];
                r.ValorTotal = cobradas[k].ValorTotal;
                if (r.ItemFracionado > 0 && std::find(grupos.begin(), grupos.end(), r.ItemFracionado) == grupos.end())
                    grupos.push_back(r.ItemFracionado);
                lancados.push_back(r);
            }
        } else {
            for (const TNovoItemVenda& original : aItens) {
                const TNovoItemVenda i = cobrada(original, aOpcoes.PrecosInformados);
                // Checked just before the line is written, when the earlier lines of this call are
                // already stored in the same transaction. An empty text means the product may be
                // sold.
                if (aOpcoes.BloqueiaSemEstoque) {
                    const QString aviso = EstoqueVenda::AvisoIndisponivel(i.IdProduto, i.Quantidade, db);
                    if (!aviso.isEmpty()) throw EEstoqueIndisponivel(aviso);
                }
                TItemLancado r;
                r.ItemFracionado = aOpcoes.NovoGrupoFracionado ? grupo : i.ItemFracionado;
                // Lines of a split group are not merged, as each one is a fraction with its own
                // share of the price.
                if (aOpcoes.AgrupaItemIgual && r.ItemFracionado == 0 && anteriores >= 0)
                    r.Item = itemIgual(db, aVenda, i, anteriores);
                // A merged line reports the whole line's new total, while an inserted one reports
                // only its own. The merged branch writes no step rows, because isSimples lets no
                // line with steps through.
                if (r.Item > 0) {
                    r.Agrupado = true;
                    r.ValorTotal = soma(db, aVenda, r.Item, i);
                } else {
                    r.Item = insere(db, aVenda, i, r.ItemFracionado);
                    r.ValorTotal = i.ValorTotal;
                    // The charge answered by gravaEscolhas is not needed here: the line was
                    // inserted with its total and surcharge already settled by cobrada or by the
                    // caller.
                    gravaEscolhas(db, aVenda, r.Item, i.Etapas);
                }
                if (r.ItemFracionado > 0 && std::find(grupos.begin(), grupos.end(), r.ItemFracionado) == grupos.end())
                    grupos.push_back(r.ItemFracionado);
                lancados.push_back(r);
            }
        }
        std::set<int> fechou;
        // Pricing covers the active lines of each touched group, including those stored by earlier
        // calls. A second half can thus change the first one's total in the database.
        const std::map<int, double> totais = precificaGrupos(db, aVenda, grupos, aOpcoes.PrecoFracao, fechou);
        // Only lines of this call are reported. Their provisional totals are replaced by the
        // stored ones, and FechouFracionado is set just on the last line of a group that is now
        // complete.
        for (TItemLancado& r : lancados)
            if (const auto t = totais.find(r.Item); r.ItemFracionado > 0 && t != totais.end()) {
                r.ValorTotal = t->second;
                r.FechouFracionado = fechou.count(r.Item) > 0;
            }
        // Runs after the group pricing, so the function finds the final line totals.
        if (aOpcoes.AtualizaTotalVenda)
            executa(db, QStringLiteral("SELECT fn_calcula_total_venda(:venda, :emp)"), {aVenda, EmpresaLogada()});
        transacao.Commit();
    } catch (const EVendaNaoAceitaItens&) {
        // These three types leave unchanged, so a caller can tell a closed sale, missing stock or
        // an abort from a failure. They must stay ahead of the general handler, which raises a
        // plain Exception and would lose the type and the sale's status.
        throw;
    } catch (const EEstoqueIndisponivel&) {
        throw;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw Exception(QString::fromUtf8(TagErro) + e.message());
    }
    return lancados;
}

// Adds step rows to a line that is already stored. Existing rows stay, so a second call with the
// same choices adds and charges them again.
void TLancamentoVenda::doGravaEscolhasEtapa(int aVenda, int aItem, const std::vector<TEscolhaEtapa>& aEscolhas,
                                            QSqlDatabase db) {
    if (aEscolhas.empty()) return;
    TTransacaoPostagem transacao(db);
    doTravaVendaAberta(aVenda, db);
    // A scratch line that is not stored. It lets cobrada round the "O" values by the rule used for
    // new lines; passing true would hand them back unrounded.
    TNovoItemVenda linha;
    linha.Etapas = aEscolhas;
    const TNovoItemVenda c = cobrada(linha, false);
    // The rows are written first, and the cents they charge then raise the line's surcharge and
    // total by the same amount.
    moveOpcionais(db, aVenda, aItem, Currency::FromCents(gravaEscolhas(db, aVenda, aItem, c.Etapas)));
    executa(db, QStringLiteral("SELECT fn_calcula_total_venda(:venda, :emp)"), {aVenda, EmpresaLogada()});
    transacao.Commit();
}

double TLancamentoVenda::ValorOpcional(double aPreco, double aUnidades) {
    // The multiplication is done in Currency and rounded to cents at the end: 4.50 x 0.333 =
    // 1.4985 gives 1.50.
    return (Currency::FromDouble(aPreco) * Currency::FromDouble(aUnidades)).RoundedToCents().ToDouble();
}

// Replaces the add-ons of the whole sale with the given list. An empty list removes them all and
// takes their charges off the lines.
void TLancamentoVenda::doGravaOpcionaisVenda(int aVenda, const std::vector<TOpcionalVenda>& aOpcionais, QSqlDatabase db) {
    TTransacaoPostagem transacao(db);
    doTravaVendaAberta(aVenda, db);
    // What each line's add-ons charged before, and charge now.
    std::map<int, Currency> diferenca;
    TQuery q(db);
    abre(q, QStringLiteral("SELECT id_vendaitem, COALESCE(valor, 0) FROM vendaitemopcional WHERE id_venda = :venda "
                           "AND id_empresa = :emp"),
         {aVenda, EmpresaLogada()});
    // The old values must be read before the DELETE below, as they exist nowhere else by line.
    // They enter negative, so a line that loses its add-ons ends with a negative difference.
    for (q.First(); !q.Eof(); q.Next()) diferenca[q.Fields(0).AsInteger()] -= Currency::FromVariant(q.Fields(1).Value());
    executa(db, QStringLiteral("DELETE FROM vendaitemopcional WHERE id_venda = :venda AND id_empresa = :emp"),
            {aVenda, EmpresaLogada()});
    for (const TOpcionalVenda& o : aOpcionais) {
        // Rounded once and used for both the row and the difference, so that a later replacement
        // subtracts exactly what was added.
        const Currency valor = Currency::FromCents(MoneyCents(o.Valor));
        // An Ordem of 0 is stored as NULL.
        executa(db,
                QStringLiteral("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, "
                               "unitario_fracao, valor, ordem, quantidade, imprime_completo) "
                               "VALUES (:venda, :emp, :item, :opcional, :fracao, :valor, :ordem, :qtde, :completo)"),
                {aVenda, EmpresaLogada(), o.Item, o.IdOpcional, o.UnitarioFracao, valor.ToVariant(),
                 o.Ordem ? QVariant(o.Ordem) : QVariant(), o.Quantidade, o.ImprimeCompleto});
        // Old add-ons of 5.00 replaced by 3.00 leave -2.00 for the line; equal sums leave 0, and
        // moveOpcionais then skips it.
        diferenca[o.Item] += valor;
    }
    // The map holds each line once, so a line with several add-ons gets one update.
    for (const auto& [item, dif] : diferenca) moveOpcionais(db, aVenda, item, dif);
    executa(db, QStringLiteral("SELECT fn_calcula_total_venda(:venda, :emp)"), {aVenda, EmpresaLogada()});
    transacao.Commit();
}

// Reads the chosen steps from a data set in its row order. The cursor is moved to the first row
// and left at the end; the former position is not restored.
std::vector<TEscolhaEtapa> TLancamentoVenda::EscolhasDoDataSet(TDataSet& aCDS) {
    std::vector<TEscolhaEtapa> r;
    // An inactive data set counts as no choices and is not opened here.
    if (!aCDS.Active()) return r;
    aCDS.First();
    while (!aCDS.Eof()) {
        TEscolhaEtapa e;
        e.Tipo = aCDS.FieldByName(QStringLiteral("tipo")).AsString();
        e.OrdemItem = aCDS.FieldByName(QStringLiteral("ordem_item")).AsInteger();
        const QString registro = aCDS.FieldByName(QStringLiteral("id_registro")).AsString();
        // id_registro is read as text so that a blank can become 0 without going through StrToInt.
        e.IdRegistro = registro.trimmed().isEmpty() ? 0 : StrToInt(registro);
        e.Descricao = aCDS.FieldByName(QStringLiteral("descricao_simples")).AsString();
        e.Qtde = aCDS.FieldByName(QStringLiteral("qtde")).AsFloat();
        e.Valor = aCDS.FieldByName(QStringLiteral("valor")).AsFloat();
        e.Tamanho = aCDS.FieldByName(QStringLiteral("tamanho")).AsString();
        r.push_back(std::move(e));
        aCDS.Next();
    }
    return r;
}

}  // namespace zunfo
