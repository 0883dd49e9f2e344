#include "core/uLancamentoVenda.h"

#include "core/uArredondamento.h"
#include "core/uConexaoPg.h"
#include "core/uCurrency.h"
#include "core/uDataSet.h"
#include "core/uEstoqueVenda.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uPostagemSessao.h"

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
QVariant textoOuNulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Runs a statement on the connection with its values by position; rows in memory.
void abre(TQuery& q, const QString& sql, const QVariantList& valores) {
    q.SetSQL(sql);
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
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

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

bool isSimples(const TNovoItemVenda& i) {
    return i.Etapas.empty() && i.Desconto == 0 && i.Acrescimo == 0 && i.ItemFracionado == 0;
}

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
    QVariantList valores{EmpresaLogada(), venda, i.IdProduto, texto(i.Tamanho.trimmed()), i.ValorUnitario,
                         texto(i.Observacao.trimmed()), i.CodigoImpressora, garcom(i), i.IdPromocao};
    QString sql = QString::fromLatin1(kSqlItemIgual);
    if (aAte > 0) {
        sql += QStringLiteral("AND i.ite_001 <= :ate ");
        valores << aAte;
    }
    return inteiro(db, sql + QStringLiteral("ORDER BY i.ite_001 LIMIT 1"), valores);
}

// Answers the line's new total.
double soma(QSqlDatabase db, int venda, int item, const TNovoItemVenda& i) {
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
    c.ValorTotal = (Currency::FromDouble(i.ValorTotal) - Currency::FromDouble(i.Acrescimo) + opcionais).ToDouble();
    c.Acrescimo = opcionais.ToDouble();
    for (TEscolhaEtapa& e : c.Etapas)
        if (e.Tipo == QLatin1String("O")) e.Valor = RoundMoney(e.Valor);
    return c;
}

// Prices the active lines of a split group (see TPrecoFracao) and answers each line's stored
// total; `fechou` gets the last line of a complete group. Amounts are kept as integers: line
// values of PorSabor and MaiorValor in hundred-millionths (fraction x unit price, exactly),
// given values in ten-thousandths.
std::map<int, double> precificaGrupo(QSqlDatabase db, int venda, int grupo, TPrecoFracao modo, std::set<int>& fechou) {
    struct Linha {
        int item;
        Currency qtde, unitario, total, acrescimo, desconto;
    };
    TQuery q(db);
    abre(q,
         QStringLiteral("SELECT ite_001, COALESCE(ite_002, 0), COALESCE(ite_003, 0), COALESCE(ite_005, 0), "
                        "COALESCE(acrescimo, 0), COALESCE(desconto, 0) FROM vendaitem WHERE emp_001 = :emp AND "
                        "ven_001 = :venda AND item_fracionado = :grupo AND sit_001 = 4 ORDER BY ite_001"),
         {EmpresaLogada(), venda, grupo});
    std::vector<Linha> linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back({q.Fields(0).AsInteger(), Currency::FromVariant(q.Fields(1).Value()),
                          Currency::FromVariant(q.Fields(2).Value()), Currency::FromVariant(q.Fields(3).Value()),
                          Currency::FromVariant(q.Fields(4).Value()), Currency::FromVariant(q.Fields(5).Value())});
    std::map<int, double> totais;
    if (linhas.empty()) return totais;
    qint64 somaQtde = 0;
    Currency maior;
    for (const Linha& l : linhas) {
        somaQtde += l.qtde.Raw();
        maior = std::max(maior, l.unitario);
    }
    // Complete as the completeness rule reads it: the fractions cut to one decimal reach 0.9.
    const bool completo = somaQtde / 1000 >= 9;
    const bool informado = modo == TPrecoFracao::Informado;
    std::vector<qint64> proprio;
    qint64 soma = 0;
    for (const Linha& l : linhas) {
        const qint64 v = informado ? (l.total - l.acrescimo + l.desconto).Raw()
                                   : l.qtde.Raw() * (modo == TPrecoFracao::MaiorValor ? maior : l.unitario).Raw();
        proprio.push_back(v);
        soma += v;
    }
    // The divisor that turns a line value into cents; for a complete group of flavour prices it
    // also spreads the fractions over one whole item.
    const qint64 divisor = informado ? 100 : (completo ? somaQtde * 100 : qint64(1000000));
    std::vector<qint64> partes;
    qint64 repartido = 0;
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        partes.push_back(DivideABNT(proprio[k], divisor));
        repartido += partes.back();
    }
    if (completo) {
        partes.back() += DivideABNT(soma, divisor) - repartido;
        fechou.insert(linhas.back().item);
    }
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        const Linha& l = linhas[k];
        const Currency total = Currency::FromCents(partes[k]) + l.acrescimo - l.desconto;
        if (total != l.total)
            executa(db,
                    QStringLiteral("UPDATE vendaitem SET ite_005 = :total WHERE emp_001 = :emp AND ven_001 = :venda "
                                   "AND ite_001 = :item"),
                    {total.ToVariant(), EmpresaLogada(), venda, l.item});
        totais[l.item] = total.ToDouble();
    }
    return totais;
}

// The step rows of a line; answers what its add-ons charge, in cents.
qint64 gravaEscolhas(QSqlDatabase db, int aVenda, int aItem, const std::vector<TEscolhaEtapa>& aEscolhas) {
    qint64 cobrado = 0;
    for (const TEscolhaEtapa& e : aEscolhas) {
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
    if (diferenca.IsZero()) return;
    executa(db,
            QStringLiteral("UPDATE vendaitem SET ite_005 = COALESCE(ite_005, 0) + GREATEST(COALESCE(acrescimo, 0) + "
                           "CAST(:dif AS numeric), 0) - COALESCE(acrescimo, 0), acrescimo = GREATEST(COALESCE(acrescimo, "
                           "0) + CAST(:dif AS numeric), 0) WHERE emp_001 = :emp AND ven_001 = :venda AND ite_001 = :item"),
            {diferenca.ToVariant(), EmpresaLogada(), venda, item});
}

int insere(QSqlDatabase db, int venda, const TNovoItemVenda& i, int grupo) {
    TQuery q(db);
    abre(q,
         QStringLiteral(
             "INSERT INTO vendaitem (emp_001, ven_001, ite_001, mat_001, ite_002, ite_003, ite_005, ite_006, ite_009, "
             "gar_001, ite_013, ite_012, sit_001, ite_011, ite_008, tamanho, b_venda_tamanho, item_fracionado, "
             "quantidade_impressao, id_promocao, valor_sem_promocao, desconto, acrescimo, origem_pedido, "
             "descricao_integracao) "
             "VALUES (:emp, :venda, (SELECT COALESCE(MAX(ite_001), 0) + 1 FROM vendaitem "
             "WHERE emp_001 = :emp AND ven_001 = :venda), :produto, :qtde, :unitario, :total, :obs, "
             "to_char(localtimestamp, 'HH24:MI:SS'), :garcom, :impressora, 'N', 4, :producao, 'N', :tamanho, "
             ":por_tamanho, :grupo, :qtde_impressao, :promocao, :sem_promocao, :desconto, :acrescimo, :origem, :descricao) "
             "RETURNING ite_001"),
         {EmpresaLogada(), venda, i.IdProduto, i.Quantidade, i.ValorUnitario, i.ValorTotal,
          i.Producao ? texto(i.Observacao) : textoOuNulo(i.Observacao), garcom(i),
          i.Producao ? QVariant(i.CodigoImpressora) : QVariant(), i.Producao ? QStringLiteral("S") : QStringLiteral("N"),
          textoOuNulo(i.Tamanho), i.VendaPorTamanho, grupo == 0 ? QVariant() : QVariant(grupo),
          i.Producao ? QVariant(i.Quantidade) : QVariant(), i.IdPromocao, i.ValorSemPromocao, i.Desconto, i.Acrescimo,
          textoOuNulo(i.OrigemPedido), textoOuNulo(i.DescricaoIntegracao)});
    return q.Fields(0).AsInteger();
}

// ---- the early check of the lines, before the transaction ----

QString numero(double v, int casas = 4) {
    if (!std::isfinite(v)) return QStringLiteral("não numérico");
    QString t = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t;
}

QString reais(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

void recusa(const QString& texto) { throw Exception(QStringLiteral("Não foi possível lançar o item: ") + texto); }

// A money field of the line: a number from 0 to the limit.
void confereValor(const char* campo, double v, double maximo) {
    if (TLancamentoVenda::ValorForaDoLimite(v, maximo))
        recusa(QStringLiteral("%1 (%2) deve ficar entre 0,00 e %3.").arg(QString::fromUtf8(campo), numero(v), reais(maximo)));
}

void confereTexto(const char* campo, const QString& v, int maximo) {
    if (v.size() > maximo)
        recusa(QStringLiteral("%1 tem %2 caracteres; o limite é %3.").arg(QString::fromUtf8(campo)).arg(v.size()).arg(maximo));
}

void confere(const TNovoItemVenda& i, bool grupoNovo) {
    using L = TLancamentoVenda;
    if (i.IdProduto <= 0) throw Exception(QStringLiteral("Produto não informado para o item da venda."));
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
    if (std::fabs(i.ValorUnitario * 1e4 - std::round(i.ValorUnitario * 1e4)) > 1e-6)
        recusa(QStringLiteral("o valor unitário (%1) tem mais de %2 casas decimais.")
                   .arg(numero(i.ValorUnitario, 10))
                   .arg(L::CasasValorUnitario));
    const double esperado = RoundABNT(i.Quantidade * i.ValorUnitario, 2) + i.Acrescimo - i.Desconto;
    if (std::llabs(MoneyCents(i.ValorTotal) - MoneyCents(esperado)) > 1)
        recusa(QStringLiteral("o valor total (%1) não confere com a quantidade vezes o valor unitário (%2 x %3%4 = %5).")
                   .arg(reais(i.ValorTotal), numero(i.Quantidade), reais(i.ValorUnitario),
                        (MoneyCents(i.Acrescimo) != 0 ? QStringLiteral(" + acréscimo ") + reais(i.Acrescimo) : QString()) +
                            (MoneyCents(i.Desconto) != 0 ? QStringLiteral(" - desconto ") + reais(i.Desconto) : QString()),
                        reais(esperado)));
}

// Every line's product is one of the logged company's.
void confereProdutos(const std::vector<TNovoItemVenda>& itens, QSqlDatabase db) {
    QSet<int> vistos;
    for (const TNovoItemVenda& i : itens) {
        if (vistos.contains(i.IdProduto)) continue;
        vistos.insert(i.IdProduto);
        if (inteiro(db, QStringLiteral("SELECT 1 FROM materiais WHERE emp_001 = :emp AND mat_001 = :produto"),
                    {EmpresaLogada(), i.IdProduto}) != 1)
            recusa(QStringLiteral("o produto de código interno %1 não está cadastrado.").arg(i.IdProduto));
    }
}

}  // namespace

bool TLancamentoVenda::ValorForaDoLimite(double aValor, double aMaximo) {
    // Past ±90 quadrillion (where cents no longer fit) it is out of any limit anyway.
    if (!std::isfinite(aValor) || std::fabs(aValor) > 1e15) return true;
    const qint64 centavos = MoneyCents(aValor);
    return centavos < 0 || centavos > MoneyCents(aMaximo);
}

bool TLancamentoVenda::IsSituacaoAceitaItens(int aSituacao) { return aSituacao != 1 && aSituacao != 2 && aSituacao != 21; }

int TLancamentoVenda::doTravaVendaAberta(int aVenda, QSqlDatabase db) {
    // Outside a transaction the row lock would end with its own statement.
    if (!IsEmTransacao(db))
        throw EDatabaseError(QStringLiteral("A trava da venda %1 precisa de uma transação aberta na conexão \"%2\".")
                                 .arg(aVenda)
                                 .arg(db.connectionName()));
    TQuery q(db);
    abre(q, QStringLiteral("SELECT sit_001 FROM venda WHERE ven_001 = :venda AND emp_001 = :emp FOR UPDATE"),
         {aVenda, EmpresaLogada()});
    const int situacao = q.IsEmpty() ? -1 : q.Fields(0).AsInteger();
    if (situacao < 0 || !IsSituacaoAceitaItens(situacao))
        throw EVendaNaoAceitaItens(mensagemRecusa(aVenda, situacao), situacao);
    return situacao;
}

int TLancamentoVenda::doLocalizaItemIgual(int aVenda, const TNovoItemVenda& aItem, QSqlDatabase db) {
    try {
        return itemIgual(db, aVenda, aItem);
    } catch (const EDatabaseError& e) {
        throw Exception(QString::fromUtf8(TagErro) + e.message());
    }
}

TItemLancado TLancamentoVenda::doAdicionaItemVenda(int aVenda, const TNovoItemVenda& aItem,
                                                   const TOpcoesLancamento& aOpcoes, QSqlDatabase db) {
    return doAdicionaItensVenda(aVenda, {aItem}, aOpcoes, db).front();
}

std::vector<TItemLancado> TLancamentoVenda::doAdicionaItensVenda(int aVenda, const std::vector<TNovoItemVenda>& aItens,
                                                                 const TOpcoesLancamento& aOpcoes, QSqlDatabase db) {
    for (const TNovoItemVenda& i : aItens) confere(i, aOpcoes.NovoGrupoFracionado);
    try {
        confereProdutos(aItens, db);
    } catch (const EDatabaseError& e) {
        throw Exception(QString::fromUtf8(TagErro) + e.message());
    }
    std::vector<TItemLancado> lancados;
    try {
        TTransacaoPostagem transacao(db);
        doTravaVendaAberta(aVenda, db);
        if (aOpcoes.BloqueiaSemEstoque) {
            QList<int> produtos;
            for (const TNovoItemVenda& i : aItens) produtos << i.IdProduto;
            EstoqueVenda::TravaProdutos(produtos, db);
        }
        int grupo = 0;
        if (aOpcoes.NovoGrupoFracionado)
            grupo = inteiro(db,
                            QStringLiteral("SELECT COALESCE(MAX(item_fracionado), 0) + 1 FROM vendaitem "
                                           "WHERE emp_001 = :emp AND ven_001 = :venda"),
                            {EmpresaLogada(), aVenda});
        // Read under the lock: the lines of the sale before this call. -1 (none) when it had no line.
        int anteriores = 0;
        if (aOpcoes.AgrupaItemIgual && aOpcoes.AgrupaSomenteItensAnteriores) {
            anteriores = inteiro(db, QStringLiteral("SELECT COALESCE(MAX(ite_001), 0) FROM vendaitem "
                                                    "WHERE emp_001 = :emp AND ven_001 = :venda"),
                                 {EmpresaLogada(), aVenda});
            if (anteriores == 0) anteriores = -1;
        }
        std::vector<int> grupos;
        for (const TNovoItemVenda& original : aItens) {
            const TNovoItemVenda i = cobrada(original, aOpcoes.PrecosInformados);
            if (aOpcoes.BloqueiaSemEstoque) {
                const QString aviso = EstoqueVenda::AvisoIndisponivel(i.IdProduto, i.Quantidade, db);
                if (!aviso.isEmpty()) throw EEstoqueIndisponivel(aviso);
            }
            TItemLancado r;
            r.ItemFracionado = aOpcoes.NovoGrupoFracionado ? grupo : i.ItemFracionado;
            if (aOpcoes.AgrupaItemIgual && r.ItemFracionado == 0 && anteriores >= 0)
                r.Item = itemIgual(db, aVenda, i, anteriores);
            if (r.Item > 0) {
                r.Agrupado = true;
                r.ValorTotal = soma(db, aVenda, r.Item, i);
            } else {
                r.Item = insere(db, aVenda, i, r.ItemFracionado);
                r.ValorTotal = i.ValorTotal;
                gravaEscolhas(db, aVenda, r.Item, i.Etapas);
            }
            if (r.ItemFracionado > 0 && std::find(grupos.begin(), grupos.end(), r.ItemFracionado) == grupos.end())
                grupos.push_back(r.ItemFracionado);
            lancados.push_back(r);
        }
        std::set<int> fechou;
        for (int g : grupos) {
            const std::map<int, double> totais = precificaGrupo(db, aVenda, g, aOpcoes.PrecoFracao, fechou);
            for (TItemLancado& r : lancados)
                if (const auto t = totais.find(r.Item); r.ItemFracionado == g && t != totais.end()) {
                    r.ValorTotal = t->second;
                    r.FechouFracionado = fechou.count(r.Item) > 0;
                }
        }
        if (aOpcoes.AtualizaTotalVenda)
            executa(db, QStringLiteral("SELECT fn_calcula_total_venda(:venda, :emp)"), {aVenda, EmpresaLogada()});
        transacao.Commit();
    } catch (const EVendaNaoAceitaItens&) {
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

void TLancamentoVenda::doGravaEscolhasEtapa(int aVenda, int aItem, const std::vector<TEscolhaEtapa>& aEscolhas,
                                            QSqlDatabase db) {
    if (aEscolhas.empty()) return;
    TTransacaoPostagem transacao(db);
    doTravaVendaAberta(aVenda, db);
    TNovoItemVenda linha;
    linha.Etapas = aEscolhas;
    const TNovoItemVenda c = cobrada(linha, false);
    moveOpcionais(db, aVenda, aItem, Currency::FromCents(gravaEscolhas(db, aVenda, aItem, c.Etapas)));
    executa(db, QStringLiteral("SELECT fn_calcula_total_venda(:venda, :emp)"), {aVenda, EmpresaLogada()});
    transacao.Commit();
}

double TLancamentoVenda::ValorOpcional(double aPreco, double aUnidades) {
    return (Currency::FromDouble(aPreco) * Currency::FromDouble(aUnidades)).RoundedToCents().ToDouble();
}

void TLancamentoVenda::doGravaOpcionaisVenda(int aVenda, const std::vector<TOpcionalVenda>& aOpcionais, QSqlDatabase db) {
    TTransacaoPostagem transacao(db);
    doTravaVendaAberta(aVenda, db);
    // What each line's add-ons charged before, and charge now.
    std::map<int, Currency> diferenca;
    TQuery q(db);
    abre(q, QStringLiteral("SELECT id_vendaitem, COALESCE(valor, 0) FROM vendaitemopcional WHERE id_venda = :venda "
                           "AND id_empresa = :emp"),
         {aVenda, EmpresaLogada()});
    for (q.First(); !q.Eof(); q.Next()) diferenca[q.Fields(0).AsInteger()] -= Currency::FromVariant(q.Fields(1).Value());
    executa(db, QStringLiteral("DELETE FROM vendaitemopcional WHERE id_venda = :venda AND id_empresa = :emp"),
            {aVenda, EmpresaLogada()});
    for (const TOpcionalVenda& o : aOpcionais) {
        const Currency valor = Currency::FromCents(MoneyCents(o.Valor));
        executa(db,
                QStringLiteral("INSERT INTO vendaitemopcional (id_venda, id_empresa, id_vendaitem, id_opcional, "
                               "unitario_fracao, valor, ordem, quantidade, imprime_completo) "
                               "VALUES (:venda, :emp, :item, :opcional, :fracao, :valor, :ordem, :qtde, :completo)"),
                {aVenda, EmpresaLogada(), o.Item, o.IdOpcional, o.UnitarioFracao, valor.ToVariant(),
                 o.Ordem ? QVariant(o.Ordem) : QVariant(), o.Quantidade, o.ImprimeCompleto});
        diferenca[o.Item] += valor;
    }
    for (const auto& [item, dif] : diferenca) moveOpcionais(db, aVenda, item, dif);
    executa(db, QStringLiteral("SELECT fn_calcula_total_venda(:venda, :emp)"), {aVenda, EmpresaLogada()});
    transacao.Commit();
}

std::vector<TEscolhaEtapa> TLancamentoVenda::EscolhasDoDataSet(TDataSet& aCDS) {
    std::vector<TEscolhaEtapa> r;
    if (!aCDS.Active()) return r;
    aCDS.First();
    while (!aCDS.Eof()) {
        TEscolhaEtapa e;
        e.Tipo = aCDS.FieldByName(QStringLiteral("tipo")).AsString();
        e.OrdemItem = aCDS.FieldByName(QStringLiteral("ordem_item")).AsInteger();
        const QString registro = aCDS.FieldByName(QStringLiteral("id_registro")).AsString();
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
