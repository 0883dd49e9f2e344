/*
 * Loads, changes and stores the rows of the maintenance pages, and exchanges the store settings
 * with the platform. Two tables indexed by the page number drive the rows: definicao holds the
 * pieces of each query, and Colunas the fields with their types. Consulta joins them into
 * TLinhaManutencao rows, Cor and Marca work on those rows in memory, and Grava writes one back by
 * the key it was loaded with. The settings take another path: credenciais first, then
 * doEnviaRequest away from the screen's thread, with PreencheConfiguracoes reading the reply and
 * CorpoConfiguracoes building what is sent.
 */
#include "marketplace/tavlio/Integracao.Tavlio.Manutencao.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uDmHelpers.h"
#include "core/uSegredos.h"
#include "core/uUtilJsonMapa.h"
#include "marketplace/tavlio/Integracao.Tavlio.Catalogo.h"
#include "marketplace/tavlio/Integracao.Tavlio.h"
#include "marketplace/tavlio/Beans.Estabelecimento.Tavlio.h"
#include "marketplace/uForaDaTela.h"
#include "registry/uImagemProduto.h"
#include "registry/uSqlRegistro.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace zunfo::Integracao::Tavlio {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;
using Interfaces::TRESTRequestMethod;

namespace {

// Wraps the value in an array, writes that compactly and cuts off the two brackets: the text a"b
// is written as ["a\"b"] and comes back as "a\"b", quotes included.
QByteArray json(const QJsonValue& v) {
    // A one-element array keeps the writer's escaping for a lone value.
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

// Turns the blanks of a partly typed time into zeros, so " 1:30" goes out as "01:30" and an
// unfilled "  :  " as "00:00".
QString tempo(const QString& t) { return QString(t).replace(QLatin1Char(' '), QLatin1Char('0')); }

using registry::ExecutaSql;
using C = TColunaManutencao;

// The static hook wins when one is set; an empty std::function would throw if called, so it is
// tested before use.
bool existeInternet() {
    return TManutencaoTavlio::IsExisteConexaoInternet ? TManutencaoTavlio::IsExisteConexaoInternet()
                                                      : Helper::System::THelperSystem::doTemConexaoInternet();
}

// The two checks before any exchange of the settings; the hash when both pass.
std::optional<QString> credenciais() {
    // The connection is tested before the hash is read, so at most one notice appears. The notice
    // has already been shown when nothing is returned, which is why the callers just leave without
    // a message of their own.
    if (!existeInternet()) {
        TDialog::Danger(QStringLiteral("ALERTA !"), QStringLiteral("NÃO EXISTE CONEXÃO COM A INTERNET."));
        return std::nullopt;
    }
    const QString hash = TSegredos::Le(QStringLiteral("TAVLIO"), QStringLiteral("PASSWORD_RESTAURANTE"));
    if (hash.isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA !"), QStringLiteral("CREDENCIAIS DO RESTAURANTE NÃO INFORMADAS."));
        return std::nullopt;
    }
    return hash;
}

// A cell's value as its column stores it.
QVariant valorColuna(const TColunaManutencao& c, const QVariant& v) {
    // Gives every value the type its column expects, both when Consulta loads it and when Grava
    // binds it, so a cell edited as text or as a check mark ends up in the same form as one read
    // from the database.
    switch (c.Tipo) {
    case C::Marca01:
        // The 0/1 columns are numbers, not booleans: whatever is not zero is stored as 1.
        return v.toInt() != 0 ? 1 : 0;
    case C::MarcaLogica:
        return v.toBool();
    case C::Moeda:
        return v.toDouble();
    case C::Inteiro:
        // A blank or null cell stays a null typed as a number instead of becoming 0. For
        // ordem_online this matters, since the categories without an order are listed last. Text
        // that is not a number becomes 0 through toInt.
        return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v.toInt());
    case C::Texto:
        break;
    }
    // Null text stays null and is not turned into an empty string; the null carries the string
    // type for the binding.
    return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.toString());
}

// Finds the column by its field name to learn its type. A field that is not among the page's
// columns is returned as it is. A field absent from the row counts as null: a typed null for text
// and whole numbers, false or zero for the other types.
QVariant valor(TPaginaTavlio p, const TLinhaManutencao& l, const QString& campo) {
    for (const TColunaManutencao& c : TManutencaoTavlio::Colunas(p))
        if (c.Campo == campo) return valorColuna(c, l.Valores.value(campo));
    return l.Valores.value(campo);
}

// The parts from which Consulta assembles one page's query. The entries are filled by position, so
// a new field must not be put between the existing ones without changing them all. Select has to
// end inside its WHERE clause, because the filters are appended with AND.
struct TDefinicaoPagina {
    QString Select;    // up to and including the fixed conditions ("WHERE ..." with the company)
    QString Chave;     // the key column of the rows read
    QString Grupo;     // the group column read; empty: none
    QString Nome;      // the column the search looks in
    QString Inativos;  // the condition dropped by "Exibir Registros INATIVOS"; empty: none
    QString Categoria; // the category filter's column; empty: none
    QString Ordem;
    bool Empresa = true;  // whether the fixed conditions take the company
};

// The entries follow the order of TPaginaTavlio, as the page number is the index; a page moved in
// the enum must move here too. The optionals are joined to their categories, so an optional linked
// to two categories comes back as two rows, one in each group, with the same key.
const TDefinicaoPagina& definicao(TPaginaTavlio p) {
    static const TDefinicaoPagina d[] = {
        {QStringLiteral("SELECT m.mat_001, m.mat_004, m.mat_003, c.cat_002, m.destaque, m.novidade, m.exporta_integracao, "
                        "m.status_integracao, m.descricao FROM materiais m JOIN categoria c ON c.cat_001 = m.cat_001 AND "
                        "c.emp_001 = m.emp_001 WHERE m.emp_001 = :emp"),
         QStringLiteral("mat_001"), QStringLiteral("cat_002"), QStringLiteral("m.mat_003"), QStringLiteral("m.sit_001 = 4"),
         QStringLiteral("c.cat_002"), QStringLiteral("c.cat_002, m.mat_003, m.mat_001")},
        {QStringLiteral("SELECT o.id_opcional, o.descricao, c.cat_002, o.exporta_integracao FROM opcional o JOIN "
                        "opcional_categoria oc ON oc.id_opcional = o.id_opcional AND oc.id_empresa = :emp "
                        "JOIN categoria c ON c.cat_001 = oc.id_categoria AND c.emp_001 = :emp WHERE o.id_empresa = :emp"),
         QStringLiteral("id_opcional"), QStringLiteral("cat_002"), QStringLiteral("o.descricao"),
         QStringLiteral("o.id_situacao = 4"), QString(), QStringLiteral("c.cat_002, o.descricao, o.id_opcional")},
        {QStringLiteral("SELECT for_001, for_002, exporta_integracao FROM formapgto WHERE emp_001 = :emp"),
         QStringLiteral("for_001"), QString(), QStringLiteral("for_002"), QStringLiteral("sit_001 = 4"), QString(),
         QStringLiteral("for_001")},
        {QStringLiteral("SELECT o.id, o.titulo, e.titulo AS etapa, o.exporta_integracao FROM etapa_opcoes o JOIN etapa e "
                        "ON e.id = o.id_etapa WHERE o.status = 1"),
         QStringLiteral("id"), QStringLiteral("etapa"), QStringLiteral("o.titulo"), QString(), QString(),
         QStringLiteral("e.titulo, o.titulo, o.id"), false},
        {QStringLiteral("SELECT cat_001, cat_002, ordem_online, exporta_integracao FROM categoria WHERE emp_001 = :emp"),
         QStringLiteral("cat_001"), QString(), QStringLiteral("cat_002"), QString(), QString(),
         QStringLiteral("ordem_online NULLS LAST, cat_002")},
        {QStringLiteral("SELECT id, nome, status, tavlio FROM promocao WHERE id_empresa = :emp"), QStringLiteral("id"), QString(),
         QStringLiteral("nome"), QString(), QString(), QStringLiteral("id")},
        {QStringLiteral("SELECT bai_001, bai_002, bai_003, exporta_integracao FROM bairro WHERE emp_001 = :emp"),
         QStringLiteral("bai_001"), QString(), QStringLiteral("bai_002"), QString(), QString(),
         QStringLiteral("bai_002, bai_001")},
    };
    // The settings page is the last of the enum and has no entry in the table, so its index would
    // fall past the end of the array.
    if (p == TPaginaTavlio::Configuracoes) throw Exception(QStringLiteral("A página de configurações não tem registros."));
    return d[static_cast<int>(p)];
}

}  // namespace

QString TManutencaoTavlio::Titulo(TPaginaTavlio p) {
    static const QStringList t{QStringLiteral("PRODUTOS"),   QStringLiteral("OPCIONAIS"),  QStringLiteral("FORMAS DE PAGAMENTO"),
                               QStringLiteral("ETAPAS DO PEDIDO"), QStringLiteral("CATEGORIAS"), QStringLiteral("PROMOÇÕES"),
                               QStringLiteral("BAIRROS"),    QStringLiteral("CONFIGURAÇÕES")};
    // Using value() gives an empty text, not a failed access, for a number outside the list.
    return t.value(static_cast<int>(p));
}

// The upload list names its entries as the page titles do, but the payment methods are in the
// singular there, so that page needs its own text.
QString TManutencaoTavlio::ItemEnvio(TPaginaTavlio p) {
    switch (p) {
    case TPaginaTavlio::FormasPagamento:
        return QStringLiteral("FORMA DE PAGAMENTO");
    case TPaginaTavlio::Configuracoes:
        return QString();
    default:
        return Titulo(p);
    }
}

// Indexed by the page number like definicao, but with an empty last entry, so the settings page
// may be asked for and has no columns. Each Campo must be a column returned by that page's Select,
// since Consulta reads the cells by that name. The lists are built once, so the returned reference
// stays valid.
const QList<TColunaManutencao>& TManutencaoTavlio::Colunas(TPaginaTavlio p) {
    // Shared by the pages that have the integration flag, so its field, caption and width stay
    // equal on all of them; promotions use "tavlio" instead.
    const auto integra = [] { return C{QStringLiteral("exporta_integracao"), QStringLiteral("Integra com Tavlio"), C::MarcaLogica, true, 120}; };
    static const QList<TColunaManutencao> colunas[] = {
        {{QStringLiteral("mat_004"), QStringLiteral("Código"), C::Texto, false, 65},
         {QStringLiteral("mat_003"), QStringLiteral("Produto"), C::Texto, false, 195},
         {QStringLiteral("destaque"), QStringLiteral("+ Vendido"), C::Marca01, true, 75},
         {QStringLiteral("novidade"), QStringLiteral("Novidade"), C::Marca01, true, 75},
         integra(),
         {QStringLiteral("status_integracao"), QStringLiteral("Produto ATIVO"), C::MarcaLogica, true, 105},
         {QStringLiteral("descricao"), QStringLiteral("Composição"), C::Texto, true, 320}},
        {{QStringLiteral("id_opcional"), QStringLiteral("Código"), C::Inteiro, false, 80},
         {QStringLiteral("descricao"), QStringLiteral("Opcional"), C::Texto, false, 320},
         integra()},
        {{QStringLiteral("for_001"), QStringLiteral("Código"), C::Inteiro, false, 80},
         {QStringLiteral("for_002"), QStringLiteral("Forma de Pagamento"), C::Texto, false, 320},
         integra()},
        {{QStringLiteral("id"), QStringLiteral("Código"), C::Inteiro, false, 80},
         {QStringLiteral("titulo"), QStringLiteral("Opção"), C::Texto, false, 320},
         integra()},
        {{QStringLiteral("cat_001"), QStringLiteral("Código"), C::Inteiro, false, 80},
         {QStringLiteral("cat_002"), QStringLiteral("Categoria"), C::Texto, false, 300},
         {QStringLiteral("ordem_online"), QStringLiteral("Ordem de Exibição"), C::Inteiro, true, 140},
         integra()},
        {{QStringLiteral("id"), QStringLiteral("Código"), C::Inteiro, false, 80},
         {QStringLiteral("nome"), QStringLiteral("Promoção"), C::Texto, false, 320},
         {QStringLiteral("tavlio"), QStringLiteral("Promoção ATIVA"), C::Marca01, true, 130}},
        {{QStringLiteral("bai_001"), QStringLiteral("Código"), C::Inteiro, false, 80},
         {QStringLiteral("bai_002"), QStringLiteral("Bairro"), C::Texto, false, 300},
         {QStringLiteral("bai_003"), QStringLiteral("Valor Taxa"), C::Moeda, true, 120},
         integra()},
        {},
    };
    return colunas[static_cast<int>(p)];
}

bool TManutencaoTavlio::IsGravaAoSalvar(TPaginaTavlio p) { return p == TPaginaTavlio::Produtos || p == TPaginaTavlio::Etapas; }

// Builds the statement from the page's definition, adds the filters that apply, and turns each
// record into a row. The values are bound by position, so each one must join the list in the same
// order as its placeholder joins the text.
QList<TLinhaManutencao> TManutencaoTavlio::Consulta(QSqlDatabase aDb, TPaginaTavlio aPagina, const TFiltroManutencao& f,
                                                    int aEmpresa) {
    const TDefinicaoPagina& d = definicao(aPagina);
    QString sql = d.Select;
    QVariantList valores;
    // One company value is added per ":emp" found, before the markers become "?": the optionals'
    // query has three and gets three. The step options have none, so nothing is added for them.
    if (d.Empresa)
        for (qsizetype i = sql.count(QStringLiteral(":emp")); i > 0; --i) valores << aEmpresa;
    sql.replace(QStringLiteral(":emp"), QStringLiteral("?"));
    // The condition selects situation 4 and is left out when the inactive records are wanted too.
    // Pages without such a condition ignore the option.
    if (!d.Inativos.isEmpty() && !f.ExibirInativos) sql += QStringLiteral(" AND ") + d.Inativos;
    // Typing "piz" binds "%piz%", which finds the text at any position of the name. An empty text
    // adds no condition at all.
    if (!f.Texto.isEmpty()) {
        sql += QStringLiteral(" AND ") + d.Nome + QStringLiteral(" LIKE ?");
        valores << QStringLiteral("%") + f.Texto + QStringLiteral("%");
    }
    // Only the products' definition names a category column; on the other pages a filled category
    // filter has no effect.
    if (!d.Categoria.isEmpty() && !f.Categoria.isEmpty()) {
        sql += QStringLiteral(" AND ") + d.Categoria + QStringLiteral(" = ?");
        valores << f.Categoria;
    }
    // On the pages with groups the order starts with the group column, so the rows of a group
    // arrive together.
    sql += QStringLiteral(" ORDER BY ") + d.Ordem;
    QSqlQuery q = ExecutaSql(sql, valores, aDb);
    QList<TLinhaManutencao> linhas;
    const QList<TColunaManutencao>& colunas = Colunas(aPagina);
    while (q.next()) {
        TLinhaManutencao l;
        // The key is kept apart from the cells, so that editing a cell cannot change which record
        // Grava updates.
        l.Chave = q.value(d.Chave);
        if (!d.Grupo.isEmpty()) l.Grupo = q.value(d.Grupo).toString();
        // The cells are converted at loading, so colours, select-all and storing all work on the
        // same types.
        for (const TColunaManutencao& c : colunas) l.Valores.insert(c.Campo, valorColuna(c, q.value(c.Campo)));
        linhas << l;
    }
    return linhas;
}

// Writes every editable column of the page, changed or not. It neither looks at Alterada nor
// clears it; choosing the rows to store and resetting the mark is up to the caller.
void TManutencaoTavlio::Grava(QSqlDatabase aDb, TPaginaTavlio p, const TLinhaManutencao& l, int aEmpresa) {
    // Fetches a cell by name, already in the type of its column.
    const auto v = [&](const char* campo) { return valor(p, l, QString::fromLatin1(campo)); };
    QString sql;
    QVariantList valores;
    switch (p) {
    case TPaginaTavlio::Produtos:
        sql = QStringLiteral("UPDATE materiais SET exporta_integracao = ?, status_integracao = ?, descricao = ?, destaque = ?, "
                             "novidade = ? WHERE mat_001 = ? AND emp_001 = ?");
        // The values follow the order of the "?" marks in the statement, not the order of the
        // columns on the page, with the key and the company last.
        valores = {v("exporta_integracao"), v("status_integracao"), v("descricao"), v("destaque"), v("novidade"), l.Chave, aEmpresa};
        break;
    case TPaginaTavlio::Opcionais:
        sql = QStringLiteral("UPDATE opcional SET exporta_integracao = ? WHERE id_opcional = ?");
        valores = {v("exporta_integracao"), l.Chave};
        break;
    case TPaginaTavlio::FormasPagamento:
        sql = QStringLiteral("UPDATE formapgto SET exporta_integracao = ? WHERE for_001 = ? AND emp_001 = ?");
        valores = {v("exporta_integracao"), l.Chave, aEmpresa};
        break;
    case TPaginaTavlio::Etapas:
        sql = QStringLiteral("UPDATE etapa_opcoes SET exporta_integracao = ? WHERE id = ?");
        valores = {v("exporta_integracao"), l.Chave};
        break;
    case TPaginaTavlio::Categorias:
        sql = QStringLiteral("UPDATE categoria SET exporta_integracao = ?, ordem_online = ? WHERE cat_001 = ? AND emp_001 = ?");
        valores = {v("exporta_integracao"), v("ordem_online"), l.Chave, aEmpresa};
        break;
    case TPaginaTavlio::Promocoes:
        sql = QStringLiteral("UPDATE promocao SET tavlio = ? WHERE id = ? AND id_empresa = ?");
        valores = {v("tavlio"), l.Chave, aEmpresa};
        break;
    case TPaginaTavlio::Bairros:
        sql = QStringLiteral("UPDATE bairro SET exporta_integracao = ?, bai_003 = ? WHERE bai_001 = ? AND emp_001 = ?");
        valores = {v("exporta_integracao"), v("bai_003"), l.Chave, aEmpresa};
        break;
    case TPaginaTavlio::Configuracoes:
        // The settings have no rows, so this leaves before the check of the affected rows, which
        // would raise.
        return;
    }
    const QSqlQuery q = ExecutaSql(sql, valores, aDb);
    // An update that touches no row means the record went away after the page was loaded; raising
    // keeps the change from being lost silently.
    if (q.numRowsAffected() < 1)
        throw Exception(QStringLiteral("O registro %1 de %2 não existe mais.").arg(l.Chave.toString(), Titulo(p)));
}

// Returns names, not numbers, because the category filter in Consulta compares cat_002.
QStringList TManutencaoTavlio::Categorias(QSqlDatabase aDb, int aEmpresa) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT cat_002 FROM categoria WHERE emp_001 = ? ORDER BY cat_002"), {aEmpresa}, aDb);
    QStringList r;
    while (q.next()) r << q.value(0).toString();
    return r;
}

// Products have three states: no colour when not integrated, green when integrated and active, red
// when integrated but inactive. The other pages with rows have two, so there a record that is not
// integrated is already red.
TCorManutencao TManutencaoTavlio::Cor(TPaginaTavlio p, const TLinhaManutencao& l) {
    const bool integra = l.Valores.value(QStringLiteral("exporta_integracao")).toBool();
    switch (p) {
    case TPaginaTavlio::Produtos:
        if (!integra) return TCorManutencao::Nenhuma;
        return l.Valores.value(QStringLiteral("status_integracao")).toBool() ? TCorManutencao::Verde : TCorManutencao::Vermelha;
    case TPaginaTavlio::Promocoes:
        return l.Valores.value(QStringLiteral("tavlio")).toInt() == 1 ? TCorManutencao::Verde : TCorManutencao::Vermelha;
    case TPaginaTavlio::Configuracoes:
        return TCorManutencao::Nenhuma;
    default:
        return integra ? TCorManutencao::Verde : TCorManutencao::Vermelha;
    }
}

// Changes the row in memory only; Grava still has to store it. The row is marked as changed even
// when the flags already had the wanted value.
void TManutencaoTavlio::Marca(TPaginaTavlio p, TLinhaManutencao& l, bool m) {
    switch (p) {
    case TPaginaTavlio::Produtos:
        // Both flags go together on products, so a marked row turns green in Cor and an unmarked
        // one loses its colour instead of turning red.
        l.Valores[QStringLiteral("exporta_integracao")] = m;
        l.Valores[QStringLiteral("status_integracao")] = m;
        break;
    case TPaginaTavlio::Promocoes:
        l.Valores[QStringLiteral("tavlio")] = m ? 1 : 0;
        break;
    case TPaginaTavlio::Configuracoes:
        return;
    default:
        l.Valores[QStringLiteral("exporta_integracao")] = m;
        break;
    }
    l.Alterada = true;
}

// Unlike Grava, it does not check the affected rows, so a product that the company does not have
// goes unnoticed.
void TManutencaoTavlio::GravaImagemOnline(QSqlDatabase aDb, int aProduto, int aEmpresa, bool aOnline) {
    ExecutaSql(QStringLiteral("UPDATE materiais SET imagem_online = ? WHERE mat_001 = ? AND emp_001 = ?"), {aOnline, aProduto, aEmpresa},
               aDb);
}

// Returns the status without judging it: each caller compares it with the code it expects. The
// reply text is handed over for any status, and only when aResposta is given.
int TManutencaoTavlio::doEnviaRequest(const QString& aUrl, TRESTRequestMethod aMetodo, const QStringList& aParametro,
                                      const QString& aBody, QString* aResposta) {
    try {
        THttpRequest req = TSincronizacaoTavlio::Requisicao(aUrl, 30000);
        req.Accept("application/json");
        if (!aParametro.isEmpty()) {
            // Only the value after the first "=" is sent, so "dados={...}" sends "{...}" and later
            // "=" signs stay in it. Without any "=", indexOf gives -1 and the whole text is sent
            // from position 0.
            const QString par = aParametro.first();
            req.Body(par.mid(par.indexOf(QLatin1Char('=')) + 1).toUtf8(), "application/json");
        }
        if (!aBody.isEmpty()) req.Body(aBody.toUtf8(), "application/json");
        // Indexed by the numeric value of TRESTRequestMethod, so these names must stay in the
        // order of that enum.
        static const char* const metodos[] = {"POST", "PUT", "GET", "DELETE", "PATCH"};
        req.Method(metodos[static_cast<int>(aMetodo)]);
        const THttpResponse r = req.Send();
        if (aResposta) *aResposta = r.ContentAsString();
        return r.StatusCode;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("[ENVIAR REQUEST] ") + e.message());
    }
}

// Uses the first establishment of the reply. The settings and the flavour counts are filled
// independently of each other, and one of them is enough for true; whatever the reply lacks keeps
// the value already in aCfg.
bool TManutencaoTavlio::PreencheConfiguracoes(const Beans::Estabelecimento::Tavlio::TBeansEstabelecimentoTavlio& aResposta,
                                              TConfiguracoesTavlio& aCfg) {
    if (aResposta.Result.empty()) return false;
    const auto& e = aResposta.Result.front();
    bool preenchido = false;
    if (!e.Restaurantes_Configuracoes.empty()) {
        const auto& c = e.Restaurantes_Configuracoes.front();
        aCfg.TemValorMinimo = c.Tem_Valor_Minimo == 1;
        // No thousands dots: the text goes back with its comma turned into the decimal point.
        QLocale br(QLocale::Portuguese, QLocale::Brazil);
        br.setNumberOptions(QLocale::OmitGroupSeparator);
        // For example, 1234.5 becomes "1234,50", which CorpoConfiguracoes later turns into
        // "1234.50".
        aCfg.ValorMinimo = br.toString(c.Valor_Minimo, 'f', 2);
        aCfg.FazEntrega = c.Faz_Entrega == 1;
        aCfg.FazRetirada = c.Faz_Retirada == 1;
        aCfg.TempoEntrega = c.Tempo_Entrega;
        aCfg.TempoRetirada = c.Tempo_Retirada;
        // Any value other than 2 counts as 1, the average; CorpoConfiguracoes applies the same
        // rule when sending.
        aCfg.CobrancaFracionada = c.Cobranca_Fracionada == 2 ? 2 : 1;
        preenchido = true;
    }
    // Fewer than the five sizes cannot be told apart: the counts stay.
    if (e.Restaurantes_Fracionados.size() >= 5) {
        // The counts are matched by position only, in the order of the sizes in Sabores, and that
        // list must already have its five entries because they are assigned by index.
        for (int i = 0; i < 5; ++i) aCfg.Sabores[i] = QString::number(e.Restaurantes_Fracionados[i].Quantidade);
        preenchido = true;
    }
    return preenchido;
}

std::optional<TConfiguracoesTavlio> TManutencaoTavlio::doCarregaConfiguracoes(const TConfiguracoesTavlio& aAtual) {
    const std::optional<QString> hash = credenciais();
    if (!hash) return std::nullopt;
    try {
        // The hash travels in the query string, so characters such as "&" or "+" in it must be
        // percent-encoded to arrive unchanged.
        const QString url = TIntegracaoTavlio().BaseUrl() + QStringLiteral("/buscas/index?codigo=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(*hash));
        int status = 0;
        QString resposta;
        // The lambda fills status and resposta by reference and both are read right after, so the
        // call may only return once the request has ended.
        ExecutaForaDaTela(QStringLiteral("Consultando dados online ..."),
                          [&] { status = doEnviaRequest(url, TRESTRequestMethod::rmGET, {}, QString(), &resposta); });
        // Only 206 counts as a reply with data. Any other status ends without a notice, and the
        // caller sees just the empty result.
        if (status != 206) return std::nullopt;
        const auto b = LeJson<Beans::Estabelecimento::Tavlio::TBeansEstabelecimentoTavlio>(resposta);
        if (b.Paging.Count <= 0) return std::nullopt;
        // Starts from the settings in use, so fields that the reply does not bring keep their
        // current values, and aAtual itself is not changed.
        TConfiguracoesTavlio cfg = aAtual;
        if (!PreencheConfiguracoes(b, cfg)) return std::nullopt;
        return cfg;
    } catch (const Exception& e) {
        // The wait window is closed before the error is shown, whichever of the steps above raised
        // it.
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    return std::nullopt;
}

// Written by hand because QJsonObject sorts its keys and would lose the order of the pairs. Texts
// pass through json() for quoting and escaping, while the flags and counts go as bare numbers.
QByteArray TManutencaoTavlio::CorpoConfiguracoes(const QString& aHash, const TConfiguracoesTavlio& c) {
    static const char* const tamanhos[] = {"valor_pequeno", "valor_medio", "valor_grande", "valor_gigante", "valor_extra"};
    QByteArray sabores;
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        // Spaces around the number are accepted, so " 2 " gives 2. A blank entry, "2,5" or an
        // entry missing from a shorter list does not convert and raises, so no count is replaced
        // by a default.
        const int n = c.Sabores.value(i).trimmed().toInt(&ok);
        if (!ok) throw Exception(QStringLiteral("Quantidade de sabores inválida: \"%1\"").arg(c.Sabores.value(i)));
        if (i) sabores += ',';
        sabores += "{\"tamanho\":\"" + QByteArray(tamanhos[i]) + "\",\"quantidade\":" + QByteArray::number(n) + '}';
    }
    // The minimum value goes as a quoted text with a decimal point, "12,50" becoming "12.50",
    // whereas tem_valor_minimo beside it is a bare 1 or 0.
    return "{\"hash_restaurante\":" + json(aHash) + ",\"tempo_entrega\":" + json(tempo(c.TempoEntrega)) +
           ",\"tempo_retirada\":" + json(tempo(c.TempoRetirada)) + ",\"cobranca_fracionada\":" +
           QByteArray::number(c.CobrancaFracionada == 2 ? 2 : 1) + ",\"valor_minimo\":" +
           json(QString(c.ValorMinimo).replace(QLatin1Char(','), QLatin1Char('.'))) + ",\"tem_valor_minimo\":" +
           (c.TemValorMinimo ? "1" : "0") + ",\"faz_entrega\":" + (c.FazEntrega ? "1" : "0") + ",\"faz_retirada\":" +
           (c.FazRetirada ? "1" : "0") + ",\"quantidade_sabores\":[" + sabores + "]}";
}

void TManutencaoTavlio::doEnviaConfiguracoes(const TConfiguracoesTavlio& aCfg) {
    const std::optional<QString> hash = credenciais();
    if (!hash) return;
    try {
        // The body is built before the request starts, so an invalid flavour count ends in the
        // "ERRO" notice with nothing sent.
        const QByteArray corpo = CorpoConfiguracoes(*hash, aCfg);
        const QString url = TIntegracaoTavlio().BaseUrl() + QStringLiteral("/restaurantes/edit-configuracao");
        int status = 0;
        ExecutaForaDaTela(QStringLiteral("Montando dados de Configuração ..."), [&] {
            status = doEnviaRequest(url, TRESTRequestMethod::rmPOST, {}, QString::fromUtf8(corpo));
        });
        // Only 202 brings a message; another status that raises no exception ends without one.
        if (status == 202) TDialog::Information(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Atualizado com sucesso !"));
    } catch (const Exception& e) {
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

// Exchanges order numbers inside one transaction, so the two updates are stored together or not at
// all. Moving up the category at 4 uses a step of -1: the one at 3 receives 4, then the moved one
// receives 3.
void TManutencaoTavlio::MoveCategoria(QSqlDatabase aDb, int aCategoria, bool aParaCima, int aEmpresa) {
    const int passo = aParaCima ? -1 : 1;
    aDb.transaction();
    QSqlQuery q(aDb);
    // All statements share one query object, so preparing the next discards the result of the
    // previous one; the current order must be read before the first update. A failure is raised
    // here so that it reaches the rollback below.
    const auto exec = [&](const QString& sql, const QVariantList& v) {
        if (!q.prepare(sql)) throw Exception(q.lastError().text());
        for (const QVariant& x : v) q.addBindValue(x);
        if (!q.exec()) throw Exception(q.lastError().text());
    };
    try {
        // FOR UPDATE locks the category's row until the transaction ends, so another move of the
        // same category waits and does not start from an order number about to change.
        exec(QStringLiteral("SELECT ordem_online FROM categoria WHERE cat_001 = ? AND emp_001 = ? FOR UPDATE"), {aCategoria, aEmpresa});
        if (!q.next()) throw Exception(QStringLiteral("Categoria não encontrada."));
        const int ordem = q.value(0).toInt();
        // The neighbour takes the moved one's place; a missing neighbour leaves only the move.
        // Only this company's categories: another company's order numbers are its own.
        exec(QStringLiteral("UPDATE categoria SET ordem_online = ? WHERE ordem_online = ? AND cat_001 <> ? AND emp_001 = ?"),
             {ordem, ordem + passo, aCategoria, aEmpresa});
        exec(QStringLiteral("UPDATE categoria SET ordem_online = ? WHERE cat_001 = ? AND emp_001 = ?"),
             {ordem + passo, aCategoria, aEmpresa});
        aDb.commit();
    } catch (...) {
        // The rollback comes before the exception goes on to the caller, so the connection is not
        // left inside an open transaction.
        aDb.rollback();
        throw;
    }
}

// Returns the prepared picture with its sizes in bytes before and after, so both can be compared;
// nothing is stored or sent here, and the file itself is only read.
TImagemPreparada TManutencaoTavlio::PreparaImagem(const QString& aArquivo, int aQualidade) {
    TImagemPreparada r;
    r.BytesAntes = QFileInfo(aArquivo).size();
    registry::TImagemCarregada c;
    try {
        // The quality is brought into 0 to 100: -5 becomes 0, which asks for the default, and 150
        // becomes 100.
        c = registry::TImagemProduto::DeArquivo(aArquivo, aQualidade <= 0 ? 0 : qMin(aQualidade, 100));
    } catch (const Exception& e) {
        // The loader's message is translated by TextoErro and raised again, so the caller gets the
        // text meant for the user.
        throw Exception(registry::TImagemProduto::TextoErro(e.message()));
    }
    r.Jpeg = c.Jpeg;
    r.BytesDepois = r.Jpeg.size();
    // The dimensions are those of the loaded image that comes with the JPEG, not read from the
    // original file.
    r.Largura = c.Imagem.width();
    r.Altura = c.Imagem.height();
    return r;
}

}  // namespace zunfo::Integracao::Tavlio
