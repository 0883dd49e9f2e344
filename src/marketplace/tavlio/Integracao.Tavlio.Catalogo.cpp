/*
 * Uploads the local catalogue to the delivery platform, one kind of record at a time. doEnviaDados
 * walks the marked kinds in the order of Itens() and doSyncroniza picks the method, which reads
 * its rows, builds a JSON array and gives it to envia to be posted or, with GerarSomenteLog,
 * written to disk. Pictures take their own path through files, a ZIP and a multipart request. The
 * constructor loads coupons and product days in advance, and fMsgFinal gathers the success lines
 * of a run. Failures travel as exceptions up to doEnviaDados or doResetaBancoOnline, which turn
 * them into dialogs.
 */
#include "marketplace/tavlio/Integracao.Tavlio.Catalogo.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uCertificadosExtras.h"
#include "core/uHttpRequest.h"
#include "core/uMainDatabase.h"
#include "core/uPaths.h"
#include "core/uSegredos.h"
#include "core/uServicosMenu.h"
#include "marketplace/tavlio/Integracao.Tavlio.h"
#include "marketplace/uForaDaTela.h"
#include "marketplace/uIntegracaoMenu.h"
#include "marketplace/uSqlTelasIntegracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace zunfo::Integracao::Tavlio {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;
using Helper::System::THelperSystem;

namespace {

const QString kSecao = QStringLiteral("TAVLIO");
constexpr int kTimeout = 60000;
const QString kQuebra = QStringLiteral("\r\n");

// These readers fetch a column of the current row by name. A NULL column comes out as empty text,
// 0 or false, so the JSON built from them never carries a null for it.
QString texto(const QSqlQuery& q, const char* c) { return q.value(QString::fromLatin1(c)).toString(); }
int inteiro(const QSqlQuery& q, const char* c) { return q.value(QString::fromLatin1(c)).toInt(); }
bool flag(const QSqlQuery& q, const char* c) { return q.value(QString::fromLatin1(c)).toBool(); }
QString limpo(const QSqlQuery& q, const char* c) { return TSincronizacaoTavlio::doLimparStringJson(texto(q, c)); }
// The stored number in its usual text, a dot for the decimal separator ("12.5").
QString dinheiro(const QSqlQuery& q, const char* c) {
    return QString::number(q.value(QString::fromLatin1(c)).toDouble(), 'g', 15);
}
// A NULL or invalid time gives empty text, not "00:00:00".
QString hora(const QSqlQuery& q, const char* c) { return q.value(QString::fromLatin1(c)).toTime().toString(QStringLiteral("HH:mm:ss")); }

// Prepares, binds and runs a statement, and throws the driver's message if preparing or running
// fails, so callers need not test the result. Values bind by position and must follow the order of
// the question marks in the SQL. The returned query stands before the first row, so next() has to
// come before any read.
QSqlQuery consulta(QSqlDatabase db, const QString& sql, const QVariantList& valores = {}) {
    QSqlQuery q(db);
    // Must be set before exec() to take effect. Rows can then be walked only once with next(),
    // which is how each loop in this code uses them.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw Exception(q.lastError().text());
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!q.exec()) throw Exception(q.lastError().text());
    return q;
}

// A day row of any of the agendas, its parent's key named by the caller.
QJsonObject dia(const QSqlQuery& q, const QString& chavePai, const QJsonValue& pai) {
    return QJsonObject{{QStringLiteral("id_externo"), texto(q, "id")},
                       {chavePai, pai},
                       {QStringLiteral("dia_semana_extenso"), texto(q, "dia_semana_extenso")},
                       {QStringLiteral("dia_semana"), texto(q, "dia_semana")},
                       {QStringLiteral("hora_inicio"), hora(q, "hora_inicio")},
                       {QStringLiteral("hora_fim"), hora(q, "hora_fim")}};
}

THttpRequest requisicao(const QString& url) { return TSincronizacaoTavlio::Requisicao(url, kTimeout); }

}  // namespace

// The common base for requests to the platform: address, timeout, log name and extra certificate
// authorities. The caller still adds headers and body and picks the verb. Extra certificates are
// set only when some exist for this integration, leaving the request's default trust untouched
// otherwise.
THttpRequest TSincronizacaoTavlio::Requisicao(const QString& aUrl, int aTimeout) {
    THttpRequest req(aUrl);
    req.Timeout(aTimeout).LogAs(QStringLiteral("Tavlio catálogo"));
    const QByteArray extras = CertificadosCaExtras(QStringLiteral("INTEGRACAO_DELIVERY"));
    if (!extras.isEmpty()) req.ExtraCaCertificates(extras);
    return req;
}

// Captions of what can be sent. doEnviaDados casts a position in this list to TItem, so the order
// here must match the enum; moving a caption would make it start another kind of upload. It is
// also the order in which marked items are sent.
const QStringList& TSincronizacaoTavlio::Itens() {
    static const QStringList itens{QStringLiteral("PRODUTOS"),           QStringLiteral("CATEGORIAS"),
                                   QStringLiteral("OPCIONAIS"),          QStringLiteral("FORMA DE PAGAMENTO"),
                                   QStringLiteral("PROMOÇÕES"),          QStringLiteral("CUPONS DE DESCONTO"),
                                   QStringLiteral("IMAGENS DOS PRODUTOS"), QStringLiteral("ETAPAS DO PEDIDO"),
                                   QStringLiteral("BAIRROS")};
    return itens;
}

// Reads the base address, the store hash, all coupons and all product days of the company. Since
// this happens once, edits to those tables made while the object lives are not seen by its
// uploads. A failing query throws out of the constructor.
TSincronizacaoTavlio::TSincronizacaoTavlio(QSqlDatabase aDb) : IdEmpresa(TelasIntegracao::Empresa()), m_db(aDb) {
    TIntegracaoTavlio conector;
    m_urlBase = conector.BaseUrl();
    m_hash = TSegredos::Le(kSecao, QStringLiteral("PASSWORD_RESTAURANTE"));
    // The defaults for the three hooks; each is a replaceable function, so a caller can swap the
    // wait window, the connection test or the open-store test after construction.
    Espera = [](const QString& t) { TDialogMessage::ShowWaitMessage(t); };
    IsExisteConexaoInternet = [] { return THelperSystem::doTemConexaoInternet(); };
    IsTavlioAberto = [] { return TIntegracaoMenu::IsTavlioAberto(); };

    // Coupons are taken whatever their status; the status column travels as a boolean, so a
    // disabled coupon is sent as switched off instead of being left out.
    QSqlQuery c = consulta(db(), QStringLiteral("SELECT * FROM cupom WHERE id_empresa = ? ORDER BY id"), {IdEmpresa});
    while (c.next()) {
        QJsonArray dias;
        // The agenda is queried per coupon while the coupon query is still open, so the connection
        // has two active statements here.
        QSqlQuery d = consulta(db(), QStringLiteral("SELECT * FROM cupom_agenda WHERE id_cupom = ? ORDER BY id"),
                               {c.value(QStringLiteral("id"))});
        while (d.next()) dias.append(dia(d, QStringLiteral("id_cupom"), texto(d, "id_cupom")));
        const QString formato = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        m_cupons.append(QJsonObject{
            {QStringLiteral("id_externo"), texto(c, "id")},
            {QStringLiteral("nome"), limpo(c, "nome")},
            {QStringLiteral("descricao"), limpo(c, "descricao")},
            {QStringLiteral("status"), inteiro(c, "status") != 0},
            {QStringLiteral("valor_minimo"), dinheiro(c, "valor_minimo")},
            {QStringLiteral("valor_cupom"), dinheiro(c, "valor_cupom")},
            {QStringLiteral("somente_primeira_compra"), flag(c, "somente_primeira_compra")},
            {QStringLiteral("qtde_geral"), inteiro(c, "qtde_geral")},
            {QStringLiteral("qtde_dia"), inteiro(c, "qtde_dia")},
            {QStringLiteral("qtde_cliente"), inteiro(c, "qtde_cliente")},
            {QStringLiteral("validade_inicio"), c.value(QStringLiteral("validade_inicio")).toDateTime().toString(formato)},
            {QStringLiteral("validade_fim"), c.value(QStringLiteral("validade_fim")).toDateTime().toString(formato)},
            {QStringLiteral("dias"), dias}});
    }
    // The join supplies the product's mat_004 and drops agenda rows whose product does not exist
    // in this company.
    QSqlQuery d = consulta(db(), QStringLiteral("SELECT a.*, m.mat_004 FROM materiais_agenda a JOIN materiais m "
                                                "ON m.mat_001 = a.id_produto AND m.emp_001 = a.id_empresa "
                                                "WHERE a.id_empresa = ? ORDER BY a.id"),
                           {IdEmpresa});
    while (d.next()) {
        QString digitos = texto(d, "mat_004");
        // Only the digits of the code are sent as id_produto: "12-A" becomes "12".
        digitos.remove(QRegularExpression(QStringLiteral("\\D")));
        QJsonObject o = dia(d, QStringLiteral("id_produto"), digitos);
        // A working key, not part of the upload. doSyncronizaProdutos uses it to match a day to
        // its product and removes it before sending.
        o.insert(QStringLiteral("_mat_001"), inteiro(d, "id_produto"));
        m_diasProduto.append(o);
    }
}

// Falls back to the main database when no valid connection was given. The test runs on each call,
// so the choice is not fixed at construction.
QSqlDatabase TSincronizacaoTavlio::db() const { return m_db.isValid() ? m_db : MainDatabase(); }

// Only the request leaves the screen's thread: rows and dialogs stay on it.
void TSincronizacaoTavlio::foraDaTela(const QString& aEspera, const std::function<void()>& aRequisicao) const {
    ExecutaForaDaTela(aEspera, aRequisicao);
}

// An empty hook means no wait text, so the uploads also run without a screen.
void TSincronizacaoTavlio::espera(const QString& aTexto) const {
    if (Espera) Espera(aTexto);
}

// The picture endpoint sits beside the API, not under it: a base ending in "/api" loses those four
// characters before "/arquivo-zip/add" is appended. A base without that ending is used whole.
QString TSincronizacaoTavlio::UrlArquivoZip() const {
    QString base = m_urlBase;
    if (base.endsWith(QLatin1String("/api"))) base.chop(4);
    return base + QStringLiteral("/arquivo-zip/add");
}

// Holds the JSON files of a log-only run, and the prepared pictures in its "upload" subfolder.
QString TSincronizacaoTavlio::PastaLog() { return Paths::InProgramFolder(QStringLiteral("Tavlio")); }

// Strips brackets, braces, accents typed as quotes, apostrophes and line breaks. Nothing is put in
// their place, so "d'agua [500ml]" becomes "dagua 500ml" and words parted only by a line break are
// joined. Double quotes and backslashes stay, because QJsonDocument escapes them when the body is
// written.
QString TSincronizacaoTavlio::doLimparStringJson(const QString& aValue) {
    QString s = aValue;
    for (const QChar c : {u'[', u']', u'{', u'}', u'\u00B4', u'`', u'\'', u'\n', u'\r'}) s.remove(c);
    return s;
}

// Wraps an upload in the envelope shared by the record endpoints: the store hash that identifies
// the sender, and the records under "objeto".
QString TSincronizacaoTavlio::Corpo(const QJsonArray& aObjeto) const {
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("hash_restaurante"), m_hash}, {QStringLiteral("objeto"), aObjeto}})
            .toJson(QJsonDocument::Compact));
}

// Writes the body to <aTabela>.json in the log folder, replacing an earlier file of that name. The
// hash is masked first with as many asterisks as it has characters, so the file shows that it was
// set without showing its value. A folder that could not be created shows up as the failed open
// below.
void TSincronizacaoTavlio::doGravaLogJson(const QString& aJSON, const QString& aTabela) {
    QJsonObject o = QJsonDocument::fromJson(aJSON.toUtf8()).object();
    if (o.contains(QStringLiteral("hash_restaurante")))
        o.insert(QStringLiteral("hash_restaurante"), QString(o.value(QStringLiteral("hash_restaurante")).toString().size(), u'*'));
    QDir().mkpath(PastaLog());
    QFile f(PastaLog() + QLatin1Char('/') + aTabela + QStringLiteral(".json"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(QJsonDocument(o).toJson(QJsonDocument::Compact)) < 0)
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + f.fileName());
}

// Posts a JSON body and returns the status, which can only be 200, 201 or 202; anything else
// throws. Callers still have to look at the value: envia reports success on 200 and the online
// reset expects 202. It runs away from the screen's thread, so it must not open dialogs or touch
// the database.
int TSincronizacaoTavlio::doEnviaJSONServidor(const QString& aJSON, const QString& aURL) {
    THttpResponse r;
    // Tells a refused request from one that got no reply, because the reply's text may be added to
    // the message only if there was a reply.
    bool respondeu = false;
    try {
        r = requisicao(m_urlBase + aURL)
                .Header("Content-Type", "application/json; charset=utf-8")
                .Accept("application/json")
                .Body(aJSON.toUtf8(), "application/json")
                .Post();
        respondeu = true;
        // Thrown inside the try on purpose of the handler below: a status such as 422 gets the
        // same prefix as a network failure, plus the server's own text.
        if (r.StatusCode != 200 && r.StatusCode != 201 && r.StatusCode != 202)
            throw Exception(QStringLiteral("Erro ao enviar dados para o Servidor.") + kQuebra + QStringLiteral("Status Code: ") +
                            QString::number(r.StatusCode));
        return r.StatusCode;
    } catch (const std::exception& e) {
        QString m = QStringLiteral("[ENVIAR REQUEST] ") + TextoDaFalha(e);
        if (respondeu) m += kQuebra + r.ContentAsString();
        throw Exception(m);
    }
}

// Sends the archive as a hand-built multipart form with two parts, the file under "path" and the
// store hash. The whole ZIP is read into memory. Unlike the JSON upload, only status 200 is
// accepted here.
int TSincronizacaoTavlio::doEnviaImagensServidorR4D(const QString& aArquivoZip, const QString& aURL) {
    QFile f(aArquivoZip);
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Arquivo ZIP não encontrado !"));
    // The random id makes it practically impossible for the boundary to occur inside the ZIP's
    // bytes, which would cut the part short.
    const QByteArray fronteira = "zunfo-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray corpo;
    corpo += "--" + fronteira + "\r\nContent-Disposition: form-data; name=\"path\"; filename=\"" +
             QFileInfo(aArquivoZip).fileName().toUtf8() + "\"\r\nContent-Type: multipart/form-data\r\n\r\n" + f.readAll() +
             "\r\n";
    // The line break before each boundary belongs to the delimiter, not to the content, and the
    // two hyphens after the last one close the form. Dropping either makes the body malformed.
    corpo += "--" + fronteira + "\r\nContent-Disposition: form-data; name=\"hash_restaurante\"\r\n\r\n" + m_hash.toUtf8() +
             "\r\n--" + fronteira + "--\r\n";
    THttpResponse r;
    try {
        r = requisicao(aURL).Accept("application/json").Body(corpo, "multipart/form-data; boundary=" + fronteira).Post();
    } catch (const EHttpError& e) {
        QString m = e.message();
        m.replace(QStringLiteral("\\n"), QStringLiteral("\n\r"));
        throw Exception(QStringLiteral("[ENVIAR NO SERVIDOR]") + QString::number(e.curlCode()) + kQuebra + m);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("[ERRO GERAL] ") + kQuebra + TextoDaFalha(e));
    }
    // Checked after the try, so this message is not wrapped in the general error prefix.
    if (r.StatusCode != 200)
        throw Exception(QStringLiteral("Erro ao enviar imagens para o Servidor.") + kQuebra + QStringLiteral("Status Code: ") +
                        QString::number(r.StatusCode));
    return r.StatusCode;
}

// The last step of each record upload. An empty list returns at once, with no request, no file and
// no success line, which is how doEnviaDados can end up reporting that nothing was sent.
void TSincronizacaoTavlio::envia(const QJsonArray& aObjeto, const QString& aPlural, const QString& aArquivo,
                                 const QString& aCaminho, const QString& aSucesso) {
    if (aObjeto.isEmpty()) return;
    const QString corpo = Corpo(aObjeto);
    const QString texto = QStringLiteral("Enviando ") + aPlural + QStringLiteral(" ...");
    espera(texto);
    // Log-only runs stop here and leave fMsgFinal alone; doEnviaDados relies on that to announce
    // the JSON files instead of a synchronisation.
    if (GerarSomenteLog) {
        doGravaLogJson(corpo, aArquivo);
        return;
    }
    int status = 0;
    // The lambda writes to a local variable by reference, so foraDaTela must not return before the
    // request has ended.
    foraDaTela(texto, [&] { status = doEnviaJSONServidor(corpo, aCaminho); });
    // 201 and 202 also count as accepted by doEnviaJSONServidor but add no line to the final
    // message.
    if (status == 200) fMsgFinal += aSucesso + kQuebra;
}

// Sends the exported products in lots, each lot being a request of its own. With 250 products and
// a lot size of 100 it sends 100, 100 and 50 as lots 1, 2 and 3. If a lot fails the exception ends
// the run, and the lots before it remain on the platform.
void TSincronizacaoTavlio::doSyncronizaProdutos() {
    espera(QStringLiteral("Montando dados dos Produtos ..."));
    const int categoria = fIdCategoria;
    // The category filter serves one run: it is cleared before the query, so even a run that fails
    // does not leave the next one restricted.
    fIdCategoria = 0;
    QString sql = QStringLiteral("SELECT * FROM materiais WHERE emp_001 = ? AND sit_001 = 4 AND exporta_integracao");
    QVariantList valores{IdEmpresa};
    if (categoria != 0) {
        sql += QStringLiteral(" AND cat_001 = ?");
        valores << categoria;
    }
    QSqlQuery q = consulta(db(), sql + QStringLiteral(" ORDER BY mat_001"), valores);
    // A lot size of zero or less is raised to 1, so each product would then go in its own request.
    const int lote = qMax(1, QtdePorLote);
    QJsonArray elementos;
    int numero = 0;
    // Sends what has gathered and starts a new list. The lot number goes into the wait text, the
    // success line and the log file name, so produto_1 and produto_2 do not overwrite each other.
    const auto enviaLote = [&] {
        ++numero;
        const QString n = QString::number(numero);
        envia(elementos, QStringLiteral("Produtos (Lote ") + n + QLatin1Char(')'), QStringLiteral("produto_") + n,
              QStringLiteral("/produtos/add"), QStringLiteral("- [Lote ") + n + QStringLiteral("] PRODUTOS Sincronizados com sucesso !"));
        elementos = {};
    };
    while (q.next()) {
        // Chooses between two price layouts with the same five keys. A product sold by size fills
        // them all from its own columns; any other uses only the medium one.
        const bool tamanho = flag(q, "b_venda_tamanho");
        QJsonObject delivery, cardapio;
        if (tamanho) {
            delivery = {{QStringLiteral("valor_pequeno"), dinheiro(q, "valor_tam_p_delivery")},
                        {QStringLiteral("valor_medio"), dinheiro(q, "valor_tam_m_delivery")},
                        {QStringLiteral("valor_grande"), dinheiro(q, "valor_tam_g_delivery")},
                        {QStringLiteral("valor_gigante"), dinheiro(q, "valor_tam_gg_delivery")},
                        {QStringLiteral("valor_extra"), dinheiro(q, "valor_tam_extra_delivery")}};
            cardapio = {{QStringLiteral("valor_pequeno"), dinheiro(q, "valor_tam_p")},
                        {QStringLiteral("valor_medio"), dinheiro(q, "valor_tam_m")},
                        {QStringLiteral("valor_grande"), dinheiro(q, "valor_tam_g")},
                        {QStringLiteral("valor_gigante"), dinheiro(q, "valor_tam_gg")},
                        {QStringLiteral("valor_extra"), dinheiro(q, "valor_tam_extra")}};
        } else {
            // With a single price, the medium size carries it and the other four stay at "0.00". A
            // delivery price of 32.5 is sent as valor_medio "32.5".
            const QString zero = QStringLiteral("0.00");
            const auto preco = [&](const QString& medio) {
                return QJsonObject{{QStringLiteral("valor_pequeno"), zero}, {QStringLiteral("valor_medio"), medio},
                                   {QStringLiteral("valor_grande"), zero},  {QStringLiteral("valor_gigante"), zero},
                                   {QStringLiteral("valor_extra"), zero}};
            };
            delivery = preco(dinheiro(q, "valor_tam_m_delivery"));
            // The menu price of a product without sizes comes from mat_008, not from the
            // medium-size column that a sized product uses.
            cardapio = preco(dinheiro(q, "mat_008"));
        }
        QJsonArray dias;
        const int mat = inteiro(q, "mat_001");
        // Each day is copied, so removing the working key changes only the outgoing object and the
        // preloaded list can serve another run. Days are attached even when
        // disponibilidade_por_dia is false.
        for (QJsonObject d : std::as_const(m_diasProduto))
            if (d.value(QStringLiteral("_mat_001")).toInt() == mat) {
                d.remove(QStringLiteral("_mat_001"));
                dias.append(d);
            }
        // Tested after cleaning, so a text made up only of stripped characters also counts as
        // empty and is sent as a single space.
        const QString composicao = limpo(q, "descricao");
        // The "P" keeps product codes apart from those of optionals, which get an "O": number 12
        // becomes "P12" or "O12". The query already demands exporta_integracao, so exibe_delivery
        // is true for each product sent, while exibe_produto can still be false.
        elementos.append(QJsonObject{
            {QStringLiteral("id_externo"), QStringLiteral("P") + texto(q, "mat_004")},
            {QStringLiteral("descricao"), limpo(q, "mat_003")},
            {QStringLiteral("composicao"), composicao.isEmpty() ? QStringLiteral(" ") : composicao},
            {QStringLiteral("id_categoria_externo"), texto(q, "cat_001")},
            {QStringLiteral("vende_fracionado"), flag(q, "fracionado")},
            {QStringLiteral("vende_por_tamanho"), tamanho},
            {QStringLiteral("exibe_produto"), flag(q, "status_integracao")},
            {QStringLiteral("exibe_delivery"), flag(q, "exporta_integracao")},
            {QStringLiteral("exibe_cardapio"), flag(q, "exporta_integracao_cardapio")},
            {QStringLiteral("destaque"), inteiro(q, "destaque")},
            {QStringLiteral("novidade"), inteiro(q, "novidade")},
            {QStringLiteral("valores_delivery"), delivery},
            {QStringLiteral("valores_cardapio"), cardapio},
            {QStringLiteral("disponibilidade_por_dia"), flag(q, "disponibilidade_por_dia")},
            {QStringLiteral("dias_disponivel"), dias}});
        // Sending inside the loop keeps at most one lot in memory, while the query stays open
        // between requests.
        if (elementos.size() >= lote) enviaLote();
    }
    // Sends the remainder. When the count is an exact multiple of the lot size, nothing is left
    // and no empty lot goes out.
    if (!elementos.isEmpty()) enviaLote();
}

// Only categories with at least one exported product go out. The category's own export mark does
// not filter; it is sent as status, so a category that is switched off reaches the platform as
// such.
void TSincronizacaoTavlio::doSyncronizaCategorias() {
    QSqlQuery q = consulta(db(), QStringLiteral("SELECT * FROM categoria c WHERE c.emp_001 = ? AND EXISTS (SELECT 1 "
                                                "FROM materiais m WHERE m.cat_001 = c.cat_001 AND m.emp_001 = c.emp_001 "
                                                "AND m.sit_001 = 4 AND m.exporta_integracao) ORDER BY c.cat_001"),
                           {IdEmpresa});
    espera(QStringLiteral("Montando dados dos Categorias ..."));
    QJsonArray o;
    while (q.next())
        o.append(QJsonObject{{QStringLiteral("id_externo"), texto(q, "cat_001")},
                             {QStringLiteral("descricao"), limpo(q, "cat_002")},
                             {QStringLiteral("minimo_opcionais"), inteiro(q, "minimo_opcionais")},
                             {QStringLiteral("maximo_opcionais"), inteiro(q, "maximo_opcionais")},
                             {QStringLiteral("status"), flag(q, "exporta_integracao")},
                             {QStringLiteral("ordem"), inteiro(q, "ordem_online")},
                             {QStringLiteral("nao_fraciona_outra_categoria"), inteiro(q, "nao_fraciona_outra_categoria")}});
    envia(o, QStringLiteral("Categorias"), QStringLiteral("categoria"), QStringLiteral("/categorias/add"),
          QStringLiteral("- CATEGORIAS Sincronizadas com sucesso !"));
}

// The join gives one element per optional and category: optional 7 in categories 1 and 3 is sent
// twice as "O7", each time with another id_categoria_externo. An optional without a category is
// not sent.
void TSincronizacaoTavlio::doSyncronizaOpcionais() {
    QSqlQuery q = consulta(db(), QStringLiteral("SELECT o.*, oc.id_categoria FROM opcional o JOIN opcional_categoria oc "
                                                "ON oc.id_opcional = o.id_opcional AND oc.id_empresa = o.id_empresa "
                                                "WHERE o.id_empresa = ? "
                                                "ORDER BY o.id_opcional, oc.id_categoria"),
                           {IdEmpresa});
    espera(QStringLiteral("Montando dados dos Opcionais ..."));
    QJsonArray o;
    while (q.next())
        o.append(QJsonObject{{QStringLiteral("id_externo"), QStringLiteral("O") + texto(q, "id_opcional")},
                             {QStringLiteral("id_categoria_externo"), texto(q, "id_categoria")},
                             {QStringLiteral("descricao"), limpo(q, "descricao")},
                             {QStringLiteral("valor"), dinheiro(q, "valor")},
                             {QStringLiteral("exibe"), flag(q, "exporta_integracao")}});
    envia(o, QStringLiteral("Opcionais"), QStringLiteral("opcionais"), QStringLiteral("/opcionais/add"),
          QStringLiteral("- OPCIONAIS Sincronizados com sucesso !"));
}

// Payment methods not marked for export are still sent, with exibe false. for_001 goes out as the
// external id.
void TSincronizacaoTavlio::doSyncronizaFormasPagamento() {
    QSqlQuery q = consulta(db(), QStringLiteral("SELECT * FROM formapgto WHERE emp_001 = ? AND sit_001 = 4 ORDER BY for_001"),
                           {IdEmpresa});
    espera(QStringLiteral("Montando dados das Formas de Pagamento ..."));
    QJsonArray o;
    while (q.next())
        o.append(QJsonObject{{QStringLiteral("id_externo"), texto(q, "for_001")},
                             {QStringLiteral("descricao"), limpo(q, "for_002")},
                             {QStringLiteral("exibe"), flag(q, "exporta_integracao")}});
    envia(o, QStringLiteral("Formas de Pagamento"), QStringLiteral("forma_pagamento"), QStringLiteral("/formas-pagamentos/add"),
          QStringLiteral("- FORMAS DE PAGAMENTOS Sincronizadas com sucesso !"));
}

// Sends all promotions of the company with their days and products. The tavlio column decides the
// status: 1 means active, and any other value is sent as inactive.
void TSincronizacaoTavlio::doSyncronizaPromocao() {
    QSqlQuery q = consulta(db(), QStringLiteral("SELECT * FROM promocao WHERE id_empresa = ? ORDER BY id"), {IdEmpresa});
    espera(QStringLiteral("Montando dados dos Promoções ..."));
    QJsonArray o;
    while (q.next()) {
        const QVariant id = q.value(QStringLiteral("id"));
        QJsonArray dias, produtos;
        QSqlQuery d = consulta(db(), QStringLiteral("SELECT * FROM promocao_agenda WHERE id_promocao = ? ORDER BY id"), {id});
        while (d.next()) dias.append(dia(d, QStringLiteral("id_promocao"), texto(d, "id_promocao")));
        // The company test sits in the ON clause so that a promotion line whose product is not
        // found is kept, with an empty id_produto; in the WHERE it would drop the line. The
        // company is bound before the promotion because its question mark comes first.
        QSqlQuery p = consulta(db(), QStringLiteral("SELECT p.*, m.mat_004 FROM promocao_produto p LEFT JOIN materiais m "
                                                    "ON m.mat_001 = p.id_produto AND m.emp_001 = ? WHERE p.id_promocao = ? "
                                                    "ORDER BY p.id"),
                               {IdEmpresa, id});
        while (p.next())
            produtos.append(QJsonObject{{QStringLiteral("id_externo"), texto(p, "id")},
                                        {QStringLiteral("id_promocao"), texto(p, "id_promocao")},
                                        {QStringLiteral("id_produto"), texto(p, "mat_004")},
                                        {QStringLiteral("produto"), texto(p, "produto")},
                                        {QStringLiteral("valor"), dinheiro(p, "valor")},
                                        {QStringLiteral("tamanho"), texto(p, "tamanho")}});
        o.append(QJsonObject{{QStringLiteral("id_externo"), texto(q, "id")},
                             {QStringLiteral("nome"), limpo(q, "nome")},
                             {QStringLiteral("status"), inteiro(q, "tavlio") == 1},
                             {QStringLiteral("dias"), dias},
                             {QStringLiteral("produtos"), produtos}});
    }
    envia(o, QStringLiteral("Promoções"), QStringLiteral("promocao"), QStringLiteral("/promocoes/add"),
          QStringLiteral("- ~PROMOÇÕES Sincronizadas com sucesso !"));
}

// Only hands over the list built by the constructor, so coupons changed since then need a new
// object to be sent.
void TSincronizacaoTavlio::doSyncronizaCupons() {
    espera(QStringLiteral("Montando dados dos Cupons ..."));
    envia(m_cupons, QStringLiteral("Cupons"), QStringLiteral("cupom"), QStringLiteral("/cupons/add"),
          QStringLiteral("- CUPONS Sincronizados com sucesso !"));
}

// One element goes out per step and product: step 5 linked to two products is sent twice under the
// same id_externo, with different id_produto and the same options. Steps must be active and shown
// for delivery, but an inactive link is still sent, with exibe false.
void TSincronizacaoTavlio::doSyncronizaEtapas() {
    // The link's columns get aliases because the step has a status column too, and reading
    // "status" by name could not tell the two apart.
    QSqlQuery q = consulta(db(), QStringLiteral("SELECT e.*, ep.id_produto AS ep_produto, ep.ordem AS ep_ordem, ep.status AS "
                                                "ep_status FROM etapa e JOIN etapa_produtos ep ON ep.id_etapa = e.id "
                                                "AND ep.id_empresa = ? WHERE e.status = 1 AND e.exibe_delivery = 1 "
                                                "ORDER BY e.id, ep.id"),
                           {IdEmpresa});
    espera(QStringLiteral("Montando dados das Etapas ..."));
    QJsonArray o;
    while (q.next()) {
        QJsonArray opcoes;
        // Runs again for each linked product. Options that are inactive or not exported are left
        // out altogether, unlike the links above.
        QSqlQuery p = consulta(db(), QStringLiteral("SELECT * FROM etapa_opcoes WHERE id_etapa = ? AND status = 1 AND "
                                                    "exporta_integracao ORDER BY id"),
                               {q.value(QStringLiteral("id"))});
        while (p.next())
            opcoes.append(QJsonObject{{QStringLiteral("id_externo"), texto(p, "id")},
                                      {QStringLiteral("id_etapa"), texto(p, "id_etapa")},
                                      {QStringLiteral("id_registro"), texto(p, "id_registro")},
                                      {QStringLiteral("titulo"), limpo(p, "titulo")},
                                      {QStringLiteral("titulo_cozinha"), limpo(p, "titulo")},
                                      {QStringLiteral("tamanho"), texto(p, "tamanho")},
                                      {QStringLiteral("minimo_qtde"), texto(p, "minimo_qtde")},
                                      {QStringLiteral("maximo_qtde"), texto(p, "maximo_qtde")},
                                      {QStringLiteral("valor_normal"), dinheiro(p, "valor_normal")},
                                      {QStringLiteral("valor_etapa"), dinheiro(p, "valor_etapa")},
                                      {QStringLiteral("exibe"), flag(p, "exporta_integracao")}});
        o.append(QJsonObject{{QStringLiteral("id_externo"), texto(q, "id")},
                             {QStringLiteral("id_produto"), texto(q, "ep_produto")},
                             {QStringLiteral("ordem"), texto(q, "ep_ordem")},
                             {QStringLiteral("tipo"), texto(q, "tipo")},
                             {QStringLiteral("titulo"), limpo(q, "titulo")},
                             {QStringLiteral("resposta_obrigatoria"), flag(q, "resposta_obrigatoria") ? 1 : 0},
                             {QStringLiteral("resposta_minima"), texto(q, "resposta_minima")},
                             {QStringLiteral("resposta_maxima"), texto(q, "resposta_maxima")},
                             {QStringLiteral("minimo_soma_qtde_etapa"), texto(q, "minimo_soma_qtde_etapa")},
                             {QStringLiteral("maximo_soma_qtde_etapa"), texto(q, "maximo_soma_qtde_etapa")},
                             {QStringLiteral("exibe"), inteiro(q, "ep_status") != 0},
                             {QStringLiteral("opcoes"), opcoes}});
    }
    envia(o, QStringLiteral("Etapas"), QStringLiteral("etapas"), QStringLiteral("/etapa/add"),
          QStringLiteral("- ETAPAS Sincronizadas com sucesso !"));
}

// Sends each district with its fee, hidden ones included with exibe false. doEnviaDados asks the
// user about duplicate names before this runs, as nothing here looks for them.
void TSincronizacaoTavlio::doSyncronzaBairros() {
    QSqlQuery q = consulta(db(), QStringLiteral("SELECT * FROM bairro WHERE emp_001 = ? ORDER BY bai_001"), {IdEmpresa});
    espera(QStringLiteral("Montando dados dos Bairros ..."));
    QJsonArray o;
    while (q.next())
        o.append(QJsonObject{{QStringLiteral("id_externo"), texto(q, "bai_001")},
                             {QStringLiteral("descricao"), limpo(q, "bai_002")},
                             {QStringLiteral("valor_taxa"), dinheiro(q, "bai_003")},
                             {QStringLiteral("exibe"), flag(q, "exporta_integracao")}});
    envia(o, QStringLiteral("Bairros"), QStringLiteral("bairro"), QStringLiteral("/bairros/add"),
          QStringLiteral("- BAIRROS Sincronizados com sucesso !"));
}

// Packs the files that lie beside the archive's path, so the folder should contain nothing but the
// pictures to send. ZIP files are skipped, which keeps an earlier archive, or the target itself,
// out of the new one. The check at the end turns a missing result into an exception before any
// upload starts.
void TSincronizacaoTavlio::doCompactaImagens(const QString& aCaminhoZip) {
    QStringList arquivos;
    const QDir pasta = QFileInfo(aCaminhoZip).dir();
    for (const QFileInfo& f : pasta.entryInfoList(QDir::Files, QDir::Name))
        if (f.suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) != 0) arquivos << f.absoluteFilePath();
    TServicosMenu::doCompactarLista(aCaminhoZip, arquivos, {});
    if (!QFileInfo::exists(aCaminhoZip)) throw Exception(QStringLiteral("Arquivo ZIP não encontrado !"));
}

// Removes the files directly inside the folder, pictures and archive alike, and leaves subfolders
// alone.
void TSincronizacaoTavlio::doApagaImagens(const QString& aCaminho) {
    QDir pasta(aCaminho);
    for (const QString& f : pasta.entryList(QDir::Files)) pasta.remove(f);
}

// Marks the products whose pictures the platform has accepted; the next upload skips them unless
// EnviarTodasImagens is set. The statement is prepared once, and both values are bound again for
// each product in the order of the question marks. A failure midway leaves the earlier products
// marked.
void TSincronizacaoTavlio::doAtualizaStatusImagem(const QList<int>& aProdutos) {
    QSqlQuery q(db());
    if (!q.prepare(QStringLiteral("UPDATE materiais SET imagem_online = true WHERE mat_001 = ? AND emp_001 = ?")))
        throw Exception(q.lastError().text());
    for (int id : aProdutos) {
        q.addBindValue(id);
        q.addBindValue(IdEmpresa);
        if (!q.exec()) throw Exception(q.lastError().text());
    }
}

// Writes the pictures as files, packs them, uploads the ZIP and only then marks the products.
// Because the marks come last, a failed upload leaves the same pictures to be picked up next time.
// Products shown only on the menu are included too, though doSyncronizaProdutos does not send
// them.
void TSincronizacaoTavlio::doSyncronizaProdutosImagensUpload() {
    QString sql = QStringLiteral("SELECT mat_001, mat_004, mat_010 FROM materiais WHERE emp_001 = ? AND sit_001 = 4 AND "
                                 "mat_010 IS NOT NULL AND (exporta_integracao OR exporta_integracao_cardapio)");
    // COALESCE makes a NULL mark count as not sent; a bare NOT on NULL would leave the product out
    // of the upload.
    if (!EnviarTodasImagens) sql += QStringLiteral(" AND NOT COALESCE(imagem_online, false)");
    QSqlQuery q = consulta(db(), sql + QStringLiteral(" ORDER BY mat_001"), {IdEmpresa});
    espera(QStringLiteral("Montando dados das Imagens ..."));
    // Pictures are prepared in a folder of their own: only what this run wrote goes into the
    // archive. "Gerar somente log" keeps them beside its files.
    std::unique_ptr<QTemporaryDir> temporaria;
    QString pasta;
    if (GerarSomenteLog) {
        pasta = PastaLog() + QStringLiteral("/upload");
        // Clears the pictures of an earlier log-only run, which would otherwise be packed again
        // with the new ones.
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
    } else {
        // The folder is deleted when this object is destroyed, also when an exception leaves the
        // method. It is declared outside the branch so that it lives until the upload has
        // finished.
        temporaria = std::make_unique<QTemporaryDir>();
        if (!temporaria->isValid()) throw Exception(QStringLiteral("Não foi possível criar a pasta das imagens."));
        pasta = temporaria->path();
    }
    QList<int> enviados;
    while (q.next()) {
        const QByteArray bytes = q.value(QStringLiteral("mat_010")).toByteArray();
        // An empty picture is passed over and not added to enviados, so its product is not marked
        // as sent.
        if (bytes.isEmpty()) continue;
        // Only JPEG data is decoded. Any other format gives a null image, and the exception then
        // stops the run before anything is packed or sent.
        const QImage imagem = QImage::fromData(bytes, "JPEG");
        const QString codigo = texto(q, "mat_004");
        if (imagem.isNull())
            throw Exception(QStringLiteral("A imagem do produto ") + codigo + QStringLiteral(" não é um JPEG válido."));
        if (!imagem.save(pasta + QLatin1Char('/') + codigo + QStringLiteral(".jpg"), "JPEG"))
            throw Exception(QStringLiteral("Não foi possível gravar a imagem do produto ") + codigo);
        enviados << inteiro(q, "mat_001");
    }
    if (enviados.isEmpty()) return;
    espera(QStringLiteral("Compactando Imagens ..."));
    const QString zip = pasta + QStringLiteral("/imagens.zip");
    doCompactaImagens(zip);
    espera(QStringLiteral("Enviando Imagens ..."));
    // A log-only run keeps the pictures and the ZIP on disk for inspection, marks no product and
    // adds no success line.
    if (GerarSomenteLog) return;
    int status = 0;
    foraDaTela(QStringLiteral("Enviando Imagens ..."), [&] { status = doEnviaImagensServidorR4D(zip, UrlArquivoZip()); });
    // The marks and the success line belong together and wait for the platform's 200.
    if (status == 200) {
        doAtualizaStatusImagem(enviados);
        fMsgFinal += QStringLiteral("- IMAGENS Sincronizadas com sucesso !") + kQuebra;
    }
    doApagaImagens(pasta);
}

// Maps an item to its upload. There is no default branch, so a new TItem value needs a case here
// and a caption in Itens(), otherwise marking it does nothing.
void TSincronizacaoTavlio::doSyncroniza(TItem aItem) {
    switch (aItem) {
    case TItem::Produtos: doSyncronizaProdutos(); break;
    case TItem::Categorias: doSyncronizaCategorias(); break;
    case TItem::Opcionais: doSyncronizaOpcionais(); break;
    case TItem::FormasPagamento: doSyncronizaFormasPagamento(); break;
    case TItem::Promocoes: doSyncronizaPromocao(); break;
    case TItem::Cupons: doSyncronizaCupons(); break;
    case TItem::Imagens: doSyncronizaProdutosImagensUpload(); break;
    case TItem::Etapas: doSyncronizaEtapas(); break;
    case TItem::Bairros: doSyncronzaBairros(); break;
    }
}

// Conditions shared by sending and resetting: a connection and a store hash. An unset connection
// hook counts as connected. Log-only runs pass through here as well, so they also need both.
bool TSincronizacaoTavlio::guardasEnvio() const {
    if (IsExisteConexaoInternet && !IsExisteConexaoInternet()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Não existe conexão com a internet."));
        return false;
    }
    if (m_hash.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Credenciais do Restaurante não informadas."));
        return false;
    }
    return true;
}

// Runs the marked uploads and reports the outcome. False means a guard refused, nothing was marked
// or an upload failed; true means the run reached its end, even if there were no records to send.
// After a failure the remaining items are not tried, and what was already sent stays on the
// platform.
bool TSincronizacaoTavlio::doEnviaDados(const QList<TItem>& aMarcados) {
    if (!guardasEnvio()) return false;
    if (aMarcados.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Nenhuma opção selecionada !"));
        return false;
    }
    fMsgFinal.clear();
    try {
        // Walks the fixed list and not aMarcados, so the order of marking does not matter and an
        // item marked twice is sent once.
        for (int i = 0; i < Itens().size(); ++i) {
            const auto item = static_cast<TItem>(i);
            if (!aMarcados.contains(item)) continue;
            if (item == TItem::Bairros) {
                // The wait window from the previous item has to go before the question is shown.
                // Answering no skips the districts only and does not count as a failure.
                TDialogMessage::CloseWaitMessage();
                if (TDialog::QuestionWarning(QStringLiteral("CONFIRMAÇÃO"),
                                             QStringLiteral("Todos os nomes de Bairros foram revisados e não contém Duplicações ?")) !=
                    Dialog::Sistema::mrYes)
                    continue;
            }
            doSyncroniza(item);
        }
    } catch (const std::exception& e) {
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ALERTA !"), TextoDaFalha(e));
        return false;
    }
    TDialogMessage::CloseWaitMessage();
    // fMsgFinal decides which message appears: it has text only if an upload got a 200. When it is
    // empty, log-only mode tells written files apart from a run that had nothing to report.
    if (!fMsgFinal.isEmpty())
        TDialog::Success(QStringLiteral("SINCRONIZADO COM SUCESSO !"), fMsgFinal);
    else if (GerarSomenteLog)
        TDialog::Information(QStringLiteral("AVISO"), QStringLiteral("JSON CRIADO COM SUCESSO !"));
    else
        TDialog::Information(QStringLiteral("AVISO"), QStringLiteral("NENHUM REGISTRO ENVIADO !"));
    return true;
}

// Wipes the store's online catalogue and then resets the local marks to match. The steps before
// the request can each end it: a closed store, the user's confirmation, technical access, and the
// connection and hash checks. Nothing is changed on either side until they have all passed.
void TSincronizacaoTavlio::doResetaBancoOnline() {
    if (IsTavlioAberto && IsTavlioAberto()) {
        TDialog::Warning(QStringLiteral("** ATENÇÃO **"), QStringLiteral("Não é possível realizar essa operação com a Loja Aberta !"));
        return;
    }
    TDialog::Information(QStringLiteral("LEIA COM ATENÇÃO !"),
                         QStringLiteral("Essa ação vai excluir os seguintes dados Online:") + kQuebra +
                             QStringLiteral("- Produtos") + kQuebra + QStringLiteral("- Imagens dos Produtos") + kQuebra +
                             QStringLiteral("- Categorias") + kQuebra + QStringLiteral("- Opcionais") + kQuebra +
                             QStringLiteral("- Formas de Pagamento") + kQuebra + QStringLiteral("- Etapas do Pedido") + kQuebra +
                             QStringLiteral("- Bairros"));
    if (TDialog::QuestionDanger(QStringLiteral("** ATENÇÃO **"), QStringLiteral("Deseja mesmo limpar todo seu cadastro Online ?")) !=
        Dialog::Sistema::mrYes)
        return;
    // An unset hook refuses, so whoever wants to offer the reset has to supply AcessoTecnico.
    if (!AcessoTecnico || !AcessoTecnico()) return;
    if (!guardasEnvio()) return;
    try {
        espera(QStringLiteral("Processando requisição ..."));
        // The body carries the hash alone, without the "objeto" list that Corpo would add.
        const QString corpo = QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("hash_restaurante"), m_hash}}).toJson(QJsonDocument::Compact));
        int status = 0;
        foraDaTela(QStringLiteral("Processando requisição ..."),
                   [&] { status = doEnviaJSONServidor(corpo, QStringLiteral("/restaurantes/reset-cadastros")); });
        // Only 202 confirms the wipe. A 200 or 201 gets past doEnviaJSONServidor but lands in the
        // error branch below, and the local marks stay as they were.
        if (status == 202) {
            // One transaction: the local marks follow the platform's wipe all together or not at all.
            QSqlDatabase d = db();
            // d is a handle to the same connection as db(), so the statements run through it below
            // belong to this transaction.
            d.transaction();
            try {
                // With the marks cleared, the next picture upload includes each exported product
                // again.
                consulta(d, QStringLiteral("UPDATE materiais SET imagem_online = false WHERE emp_001 = ?"), {IdEmpresa});
                // The order matters: options go only once their step is gone. If step 9 has status
                // 0, the first statement deletes it and the second then finds its inactive options
                // without a step; the other way round they would be left behind.
                for (const char* sql : {"DELETE FROM etapa WHERE status = 0",
                                        "DELETE FROM etapa_opcoes o WHERE status = 0 AND NOT EXISTS "
                                        "(SELECT 1 FROM etapa e WHERE e.id = o.id_etapa)"})
                    consulta(d, QString::fromLatin1(sql));
                consulta(d, QStringLiteral("DELETE FROM etapa_produtos WHERE status = 0 AND id_empresa = ?"), {IdEmpresa});
                d.commit();
            } catch (...) {
                d.rollback();
                // Passes the failure to the outer handler, which closes the wait window and shows
                // the message. By then the platform has already accepted the wipe; only the local
                // changes are undone.
                throw;
            }
            TDialogMessage::CloseWaitMessage();
            TDialog::Information(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Cardápio limpo com sucesso !"));
        } else {
            TDialogMessage::CloseWaitMessage();
            TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Não foi possível executar essa operação !") + kQuebra +
                                                        QStringLiteral("Status: [ ") + QString::number(status) + QLatin1Char(']'));
        }
    } catch (const std::exception& e) {
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), TextoDaFalha(e));
    }
}

}  // namespace zunfo::Integracao::Tavlio
