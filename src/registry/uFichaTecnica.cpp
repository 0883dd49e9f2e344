/*
 * Keeps the cost sheets of products and of optionals, which live in two tables of the same shape.
 * The owner kind picks the table and key column, so one set of methods serves both. A line points
 * to an ingredient ('I') or to another product ('P'), and its code means nothing without that
 * type. Inserting or deleting a line does not touch the owner's stored cost; GravaCusto has to be
 * called afterwards to bring it up to date. RecalculaFichas does that for a whole company.
 */
#include "registry/uFichaTecnica.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uClock.h"
#include "core/uFuncoesDB.h"
#include "core/uPrecos.h"
#include "core/uSessao.h"
#include "registry/uSqlRegistro.h"

namespace zunfo::registry {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

namespace {

// Table and owner column go into the SQL text because identifiers cannot be bound. They come only
// from the literals in tabela.
struct TTabelaFicha {
    const char* Tabela;
    const char* Dono;
};

TTabelaFicha tabela(TDonoFicha dono) {
    return dono == TDonoFicha::Produto ? TTabelaFicha{"materiais_composicao", "id_material"}
                                       : TTabelaFicha{"opcionais_composicao", "id_opcional"};
}

// Maps the owner kind to the one the price module uses.
TdmPrecos::TFichaCusto custo(TDonoFicha dono) {
    return dono == TDonoFicha::Produto ? TdmPrecos::TFichaCusto::Produto : TdmPrecos::TFichaCusto::Opcional;
}

// Campo names the input at fault; it stays empty when the refusal is not about one input.
TRecusa alerta(const QString& texto, const QString& campo = QString()) {
    TRecusa r;
    r.Texto = texto;
    r.Titulo = QStringLiteral("ALERTA");
    r.Campo = campo;
    return r;
}

}  // namespace

// Joins the ingredient half and the product half of a sheet, ingredients first through ordem and
// then by description. The inner joins leave out a line whose item no longer exists. A product
// used as an item costs its own sheet cost plus its mat_012.
QList<TLinhaFicha> TFichaTecnica::Linhas(TDonoFicha dono, int id) {
    const TTabelaFicha t = tabela(dono);
    QSqlQuery q = ExecutaSql(
        QStringLiteral(
            "SELECT * FROM ("
            " SELECT 'I' AS tipo, c.id_composicao AS codigo, c.descricao, f.quantidade, u.uni_003, "
            "        COALESCE(c.valor_custo, 0) AS unitario, 0 AS ordem "
            " FROM %1 f JOIN composicao c ON c.id_composicao = f.id_composicao "
            " LEFT JOIN unidades u ON u.uni_001 = c.id_unidade AND u.emp_001 = c.id_empresa "
            " WHERE f.tipo = 'I' AND f.%2 = ? "
            " UNION ALL "
            " SELECT 'P', m.mat_001, m.mat_003, f.quantidade, u.uni_003, "
            "        COALESCE(m.mat_006, 0) + COALESCE(m.mat_012, 0), 1 "
            " FROM %1 f JOIN materiais m ON m.mat_001 = f.id_composicao "
            " LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
            " WHERE f.tipo = 'P' AND f.%2 = ?) l ORDER BY ordem, descricao, codigo")
            .arg(QLatin1String(t.Tabela), QLatin1String(t.Dono)),
        {id, id});
    return LeLinhas(q, [](const QSqlQuery& q) {
        TLinhaFicha l;
        l.Tipo = q.value(0).toString();
        l.Codigo = q.value(1).toInt();
        l.Descricao = q.value(2).toString();
        l.Quantidade = q.value(3).toDouble();
        l.Unidade = q.value(4).toString();
        l.CustoUnitario = q.value(5).toDouble();
        // Not rounded here: 0.25 of an item costing 12.00 gives 3.00, and 0.333 gives 3.996.
        l.CustoTotal = l.CustoUnitario * l.Quantidade;
        return l;
    });
}

double TFichaTecnica::Custo(TDonoFicha dono, int id, int empresa) {
    return TdmPrecos::CustoFicha(custo(dono), id, empresa);
}

// Looks up the item to be added. An unknown type and a code that is not found both return nullopt,
// which ValidaInsercao turns into a refusal.
std::optional<TItemFicha> TFichaTecnica::BuscaItem(const QString& tipo, int codigo) {
    QString sql;
    if (tipo == QLatin1String("I"))
        sql = QStringLiteral("SELECT c.descricao, u.uni_003, COALESCE(c.valor_custo, 0) FROM composicao c "
                             "LEFT JOIN unidades u ON u.uni_001 = c.id_unidade AND u.emp_001 = c.id_empresa "
                             "WHERE c.id_composicao = ?");
    else if (tipo == QLatin1String("P"))
        sql = QStringLiteral("SELECT m.mat_003, u.uni_003, COALESCE(m.mat_006, 0) FROM materiais m "
                             "LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
                             "WHERE m.mat_001 = ? AND m.emp_001 = ?");
    else
        return std::nullopt;
    QVariantList valores{codigo};
    // Only the product query has a second placeholder, so the company is added for that type
    // alone.
    if (tipo == QLatin1String("P")) valores << DadosSessao().iEmp;
    QSqlQuery q = ExecutaSql(sql, valores);
    if (!q.next()) return std::nullopt;
    TItemFicha item;
    item.Tipo = tipo;
    item.Codigo = codigo;
    item.Descricao = q.value(0).toString();
    item.Unidade = q.value(1).toString();
    item.CustoUnitario = q.value(2).toDouble();
    return item;
}

// Only the text is returned, with no list of values to bind, so the company number is written into
// it. The inner join lists only ingredients that have a unit.
QString TFichaTecnica::SqlBuscaIngredientes(int empresa) {
    return QStringLiteral("SELECT c.id_composicao, c.descricao, u.uni_003, c.valor_custo, c.estoque, c.estoque_minimo "
                          "FROM composicao c JOIN unidades u ON u.uni_001 = c.id_unidade AND u.emp_001 = c.id_empresa "
                          "WHERE c.id_situacao = 4 AND c.id_empresa = %1")
        .arg(empresa);
}

// The constant 0 AS estoque_minimo gives this search the same six columns as the ingredient one.
QString TFichaTecnica::SqlBuscaProdutos(int empresa) {
    return QStringLiteral("SELECT m.mat_001, m.mat_003, u.uni_003, m.mat_006, m.mat_016, 0 AS estoque_minimo "
                          "FROM materiais m LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
                          "WHERE m.sit_001 = 4 AND m.emp_001 = %1")
        .arg(empresa);
}

// Returns the first refusal, or nullopt when the line may be inserted. The owner must already be
// saved, since the line stores its id.
std::optional<TRecusa> TFichaTecnica::ValidaInsercao(TDonoFicha dono, int idDono, const std::optional<TItemFicha>& item,
                                                     const QString& tipo, double quantidade) {
    if (idDono <= 0)
        return alerta(QString::fromUtf8("Antes de fazer a composição do produto, é necessário salvar o registro !"));
    if (!item) return alerta(QString::fromUtf8("Não foi informado nenhum item a adicionar !"));
    // The item's own type wins; tipo is used only when the item has none.
    const QString t = item->Tipo.isEmpty() ? tipo : item->Tipo;
    if (t != QLatin1String("I") && t != QLatin1String("P"))
        return alerta(QString::fromUtf8("Não foi informado O tipo de composição !"));
    // Only a product owner can collide with a product item. Optional 7 may hold product 7, because
    // the two numbers come from different tables. The test covers direct use, not a product
    // reached through another sheet.
    if (dono == TDonoFicha::Produto && t == QLatin1String("P") && item->Codigo == idDono)
        return alerta(QString::fromUtf8("Não é possível inserir o próprio PRODUTO em sua ficha técnica !"));
    // Written as a negated comparison so that NaN is refused as well. kQuantidadeMaxima itself is
    // accepted.
    if (!(quantidade > 0) || quantidade > kQuantidadeMaxima)
        return alerta(QString::fromUtf8("Quantidade inválida !"), QStringLiteral("quantidade"));
    return std::nullopt;
}

void TFichaTecnica::InsereLinha(TDonoFicha dono, int idDono, int empresa, const QString& tipo, int codigo,
                                double quantidade) {
    const TTabelaFicha t = tabela(dono);
    TTransacao transacao;
    ExecutaSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND id_composicao = ? AND tipo = ?")
                   .arg(QLatin1String(t.Tabela), QLatin1String(t.Dono)),
               {idDono, codigo, tipo});
    ExecutaSql(QStringLiteral("INSERT INTO %1 (%2, id_empresa, quantidade, id_composicao, tipo) VALUES (?, ?, ?, ?, ?)")
                   .arg(QLatin1String(t.Tabela), QLatin1String(t.Dono)),
               {idDono, empresa, quantidade, codigo, tipo});
    transacao.Commit();
}

// The type is part of the key because ingredient 5 and product 5 can be on the same sheet. When no
// line matches, nothing is deleted and no error is raised.
void TFichaTecnica::ExcluiLinha(TDonoFicha dono, int idDono, const QString& tipo, int codigo) {
    const TTabelaFicha t = tabela(dono);
    ExecutaSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND id_composicao = ? AND tipo = ?")
                   .arg(QLatin1String(t.Tabela), QLatin1String(t.Dono)),
               {idDono, codigo, tipo});
}

// Computes the sheet's cost, stores it on the owner and returns it. For a product it goes to
// mat_006, which Linhas reads when that product is an item of another sheet.
double TFichaTecnica::GravaCusto(TDonoFicha dono, int id, int empresa) {
    const double valor = Custo(dono, id, empresa);
    if (dono == TDonoFicha::Produto)
        ExecutaSql(QStringLiteral("UPDATE materiais SET mat_006 = ? WHERE mat_001 = ? AND emp_001 = ?"),
                   {valor, id, empresa});
    else
        ExecutaSql(QStringLiteral("UPDATE opcional SET valor_custo = ? WHERE id_opcional = ?"), {valor, id});
    return valor;
}

// Lists where an ingredient is used, with the cost of the quantity used there. OPCIONAL rows come
// before PRODUTO rows because origem is sorted as text. The ingredient id is bound twice, once for
// each half.
QList<TVinculoIngrediente> TFichaTecnica::Vinculos(int idComposicao) {
    QSqlQuery q = ExecutaSql(
        QStringLiteral("SELECT * FROM ("
                       " SELECT 'PRODUTO' AS origem, m.mat_001 AS codigo, m.mat_003 AS descricao, f.quantidade, "
                       "        u.uni_002, f.quantidade * COALESCE(c.valor_custo, 0) AS custo "
                       " FROM materiais_composicao f JOIN composicao c ON c.id_composicao = f.id_composicao "
                       "   AND c.id_empresa = f.id_empresa "
                       " JOIN materiais m ON m.mat_001 = f.id_material AND m.emp_001 = c.id_empresa "
                       " LEFT JOIN unidades u ON u.uni_001 = c.id_unidade AND u.emp_001 = c.id_empresa "
                       " WHERE f.tipo = 'I' AND f.id_composicao = ? "
                       " UNION ALL "
                       " SELECT 'OPCIONAL', o.id_opcional, o.descricao, f.quantidade, u.uni_002, "
                       "        f.quantidade * COALESCE(c.valor_custo, 0) "
                       " FROM opcionais_composicao f JOIN opcional o ON o.id_opcional = f.id_opcional "
                       " JOIN composicao c ON c.id_composicao = f.id_composicao "
                       " LEFT JOIN unidades u ON u.uni_001 = c.id_unidade AND u.emp_001 = c.id_empresa "
                       " WHERE f.tipo = 'I' AND f.id_composicao = ?) v ORDER BY origem, descricao"),
        {idComposicao, idComposicao});
    return LeLinhas(q, [](const QSqlQuery& q) {
        TVinculoIngrediente v;
        v.Origem = q.value(0).toString();
        v.Codigo = q.value(1).toInt();
        v.Descricao = q.value(2).toString();
        v.QtdeUsada = q.value(3).toDouble();
        v.Unidade = q.value(4).toString();
        v.ValorCusto = q.value(5).toDouble();
        return v;
    });
}

// Recalculates products first and optionals second, showing a wait message for each sheet. Returns
// true only if neither pass failed.
bool TFichaTecnica::RecalculaFichas(int empresa) {
    struct TPasso {
        TDonoFicha Dono;
        const char* Sql;
    };
    // Only sheets with at least one ingredient line; products the online ERP maintains keep
    // their value.
    static const TPasso kPassos[] = {
        {TDonoFicha::Produto,
         "SELECT m.mat_001, m.mat_003 FROM materiais m WHERE m.emp_001 = ? AND COALESCE(m.online, false) = false "
         "AND EXISTS (SELECT 1 FROM materiais_composicao f WHERE f.id_material = m.mat_001 "
         "AND f.id_empresa = m.emp_001 AND f.tipo = 'I') "
         "ORDER BY m.mat_001"},
        {TDonoFicha::Opcional,
         "SELECT o.id_opcional, o.descricao FROM opcional o WHERE o.id_empresa = ? "
         "AND EXISTS (SELECT 1 FROM opcionais_composicao f WHERE f.id_opcional = o.id_opcional AND f.tipo = 'I') "
         "ORDER BY o.id_opcional"}};
    bool semErro = true;
    for (const TPasso& passo : kPassos) {
        // The try is inside the loop, so an error ends the current pass but the next one still
        // runs. Costs are stored sheet by sheet, with no transaction opened around the pass.
        try {
            // The owners are read into a list before the first UPDATE, so the query is finished
            // when the writing begins.
            QList<QPair<int, QString>> donos;
            QSqlQuery q = ExecutaSql(QString::fromLatin1(passo.Sql), {empresa});
            while (q.next()) donos.append({q.value(0).toInt(), q.value(1).toString()});
            for (const auto& [id, descricao] : donos) {
                TDialogMessage::ShowWaitMessage(QStringLiteral("Atualizando ") + descricao + QStringLiteral(" ..."));
                GravaCusto(passo.Dono, id, empresa);
                Clock::Sleep(kPausaRecalculo);
            }
            TDialogMessage::CloseWaitMessage();
        } catch (const EAbort&) {
            TDialogMessage::CloseWaitMessage();
            throw;
        } catch (const Exception& e) {
            TDialogMessage::CloseWaitMessage();
            TDialog::Danger(QStringLiteral("ERRO"), e.message());
            semErro = false;
        }
    }
    // Also shown when no sheet needed recalculating, since finding none is not an error.
    if (semErro)
        TDialog::Success(QString::fromUtf8("MENSAGEM DO SISTEMA"),
                         QString::fromUtf8("Valores de Custo das Composições atualizados com sucesso !"));
    return semErro;
}

// Covers every ingredient of the company, whatever its situation. The returned count includes
// those that were already at 0.
int TFichaTecnica::LimpaEstoque(int empresa) {
    return ExecutaSql(QStringLiteral("UPDATE composicao SET estoque = 0 WHERE id_empresa = ?"), {empresa}).numRowsAffected();
}

// Gives the price of 1000 units of the package's measure: 500 units bought for 6.00 give 12.00. On
// a refusal resultado is left untouched, so it may be read only when nullopt is returned. The
// volume test also prevents a division by zero.
std::optional<QString> TFichaTecnica::CalculaProporcao(int volume, double valorPago, double& resultado) {
    if (volume <= 0) return QStringLiteral("Informe o Volume da Embalagem !");
    if (MoneyCents(valorPago) <= 0) return QStringLiteral("Informe o Valor Pago!");
    resultado = valorPago * 1000.0 / volume;
    return std::nullopt;
}

// Situation 4 is the one SqlBuscaIngredientes filters on, so an ingredient saved with these
// defaults and a unit can be found by that search.
QVariantMap TCadastroComposicao::Novo() {
    return {{QStringLiteral("id_composicao"), -1},
            {QStringLiteral("id_empresa"), DadosSessao().iEmp},
            {QStringLiteral("id_situacao"), 4},
            {QStringLiteral("valor_custo"), 0.0},
            {QStringLiteral("estoque"), 0.0},
            {QStringLiteral("estoque_minimo"), 0.0}};
}

// Offers the units in situation 4, captioned with uni_003 and uni_002 joined by a dash.
QList<QPair<int, QString>> TCadastroComposicao::Unidades(int empresa) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT uni_001, uni_003 || ' - ' || uni_002 FROM unidades "
                                            "WHERE emp_001 = ? AND sit_001 = 4 ORDER BY uni_003"),
                             {empresa});
    QList<QPair<int, QString>> lista;
    while (q.next()) lista.append({q.value(0).toInt(), q.value(1).toString()});
    return lista;
}

}  // namespace zunfo::registry
