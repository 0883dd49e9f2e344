/*
 * Keeps a local PostgreSQL table of IBS/CBS tax classifications in step with a web service, and
 * searches it. PodeAtualizar tells whether the table is due for a refresh, BaixarJson fetches the
 * list as text, and InsertOrUpdateRegistros writes that text in one transaction. These steps are
 * not chained here: the caller runs them in that order and hands the result of one to the next.
 * Database methods work on the connection they are given, and the table itself is the only state
 * they share. Pesquisar serves a search screen whose field list comes from CamposFiltro.
 */
#include "fiscal/nfce/uReformaTributaria.h"

#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uHttpRequest.h"
#include "fiscal/nfce/uNFCeSQL.h"

#include <QDate>
#include <QSqlQuery>
#include <nlohmann/json.hpp>

namespace zunfo {

using nfce::Executa;
using nfce::Linhas;
using nfce::Prepara;

// ---------------------------------------------------------------- table

QString TTabelaCClassTrib::UrlApi() {
    // The configured address is used when there is one, with UrlApiPadrao as the fallback.
    return TConfigIni::LeString(QStringLiteral("REFORMA_TRIBUTARIA"), QStringLiteral("URL_API"),
                                QString::fromLatin1(UrlApiPadrao));
}

// True when a refresh is due: the row read has no date or is 30 days old or more. EXTRACT takes
// whole days, so 29 days and 23 hours is not yet enough.
bool TTabelaCClassTrib::PodeAtualizar(QSqlDatabase db) {
    QSqlQuery q = Prepara(db, QStringLiteral("SELECT data_atualizacao IS NULL "
                                             "OR EXTRACT(DAY FROM (now() - data_atualizacao)) >= 30 "
                                             "FROM ref_cclasstrib_ibs_cbs LIMIT 1"));
    Executa(q);
    // No row at all means the table was never filled, which also calls for a refresh.
    return !q.next() || q.value(0).toBool();
}

QString TTabelaCClassTrib::BaixarJson(const QString& aUrlBase) {
    const THttpResponse r = THttpRequest()
                                .BaseUrl(aUrlBase)
                                .Resource(QString::fromLatin1(Caminho))
                                .Accept("application/json")
                                .Timeout(60000)
                                .LogAs(QStringLiteral("CCLASSTRIB"))
                                .Get();
    // Any status but 200, or an empty body, stops here, so an error page is not passed on as if it
    // were the list.
    if (r.StatusCode != 200 || r.Content.isEmpty()) throw Exception(QStringLiteral("Requisição retornou vazia "));
    return r.ContentAsString();
}

namespace {

// Column and JSON key, in the table's order.
const std::pair<const char*, const char*> kCampos[] = {
    {"cst", "cst"},
    {"descricao_cst", "descricao_cst"},
    {"cclasstrib", "cclass_trib"},
    {"nome_cclasstrib", "nome_cclasstrib"},
    {"descricao_cclasstrib", "descricao_cclass_trib"},
    {"status", "status"},
    {"artigo_lc", "lc_artigo"},
    {"redacao_lc", "lc_redacao"},
    {"tipo_aliquota", "tipo_aliquota"},
    {"p_red_ibs", "pRedIBS"},
    {"p_red_cbs", "pRedCBS"},
    {"ind_redutor_bc", "ind_RedutorBC"},
    {"ind_gtrib_regular", "ind_gTribRegular"},
    {"ind_gcred_pres_operacao", "ind_gCredPresOperacao"},
    {"ind_gmono_padrao", "ind_gMonoPadrao"},
    {"ind_gmono_retencao", "ind_gMonoRetencao"},
    {"ind_gmono_retido", "ind_gMonoRetido"},
    {"ind_gmono_dif", "ind_gMonoDif"},
    {"ind_gestorno_cred", "ind_gEstornoCred"},
    {"ind_nfe", "indNFe"},
    {"ind_nfce", "indNFCe"},
    {"ind_nfe_abi", "indNFeABI"},
    {"anexo", "anexo"},
    {"data_ini_vigencia", "data_ini_vigencia"},
    {"credito_para", "credito_para"},
    {"ind_gdif", "ind_gDif"},
    {"ind_gred", "ind_gRed"},
    {"ind_gibs_cbs", "ind_gIbsCbs"},
};

// Turns a JSON value into the text to bind. Null stays a typed null, so the column becomes NULL
// and not an empty string; true and false become "1" and "0"; a number keeps its JSON form, so 60
// gives "60".
QVariant Texto(const nlohmann::ordered_json& v) {
    if (v.is_null()) return QVariant(QMetaType::fromType<QString>());
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("1") : QStringLiteral("0");
    return QString::fromStdString(v.dump());
}

// Reads a date in either of two layouts. Only the first ten characters count, so a time after the
// date is ignored. A null, a number or an unreadable text raises, naming the record by its code,
// and that ends the whole refresh.
QDate Data(const nlohmann::ordered_json& v, const QString& codigo) {
    const QString t = v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
    for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(t.left(10), QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    throw Exception(QStringLiteral("Data de início de vigência inválida (\"%1\") em %2").arg(t, codigo));
}

}  // namespace

// Updates or inserts one row per element of "result", matched by cclasstrib. Rows the list no
// longer mentions are left in place.
void TTabelaCClassTrib::InsertOrUpdateRegistros(const QString& aJson, QSqlDatabase db) {
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(aJson.toStdString());
    } catch (const std::exception& e) {
        // JSON library errors are turned into Exception, so callers have one type to handle.
        throw Exception(QString::fromUtf8(e.what()));
    }
    nlohmann::ordered_json itens;
    try {
        // at() raises when the key is missing, where operator[] on this non-const object would
        // quietly add a null.
        itens = json.at("result");
        if (!itens.is_array()) throw Exception(QStringLiteral("\"result\" não é uma lista"));
    } catch (const nlohmann::json::exception& e) {
        throw Exception(QString::fromUtf8(e.what()));
    }
    // An empty list changes nothing, not even the update date, so PodeAtualizar keeps its answer.
    if (itens.empty()) return;

    QStringList cols, marks, sets;
    for (const auto& [col, chave] : kCampos) {
        Q_UNUSED(chave);
        cols << QString::fromLatin1(col);
        marks << QLatin1Char(':') + QString::fromLatin1(col);
        // cclasstrib is the key in the UPDATE's WHERE, so it is not among the columns set.
        if (QLatin1String(col) != QLatin1String("cclasstrib"))
            sets << QString::fromLatin1(col) + QStringLiteral(" = :") + QString::fromLatin1(col);
    }
    // A refresh that fails on one element keeps the table as it was.
    if (!db.transaction()) throw EDatabaseError(db.lastError().text());
    try {
        // Both statements are prepared once and run again for each element. They use the same
        // placeholder names, so the single binding loop below serves either.
        QSqlQuery upd = Prepara(db, QStringLiteral("UPDATE ref_cclasstrib_ibs_cbs SET %1, data_atualizacao = now() "
                                                   "WHERE cclasstrib = :cclasstrib")
                                        .arg(sets.join(QLatin1String(", "))));
        QSqlQuery ins = Prepara(db, QStringLiteral("INSERT INTO ref_cclasstrib_ibs_cbs (%1, data_atualizacao) VALUES (%2, now())")
                                        .arg(cols.join(QLatin1String(", ")), marks.join(QLatin1String(", "))));
        for (const auto& e : itens) {
            QVariantMap valores;
            QString codigo;
            try {
                for (const auto& [col, chave] : kCampos) {
                    // Each key must be present, even if null: a field missing from one element
                    // aborts the refresh and does not blank the column.
                    const auto& v = e.at(chave);
                    // The date waits until the code is known, so that an error from Data can name
                    // the record. Its key has still been checked by the line above.
                    if (QLatin1String(col) == QLatin1String("data_ini_vigencia")) continue;
                    valores.insert(QString::fromLatin1(col), Texto(v));
                }
                codigo = valores.value(QStringLiteral("cclasstrib")).toString();
                valores.insert(QStringLiteral("data_ini_vigencia"), Data(e.at("data_ini_vigencia"), codigo));
            } catch (const nlohmann::json::exception& ex) {
                throw Exception(QString::fromUtf8(ex.what()));
            }
            if (codigo.trimmed().isEmpty()) throw Exception(QStringLiteral("Registro sem \"cclass_trib\" no retorno."));
            // The check runs inside the transaction and sees rows just inserted, so a code
            // repeated in the list updates its first row and is not inserted twice.
            QSqlQuery& q = CClassTribExiste(codigo, db) ? upd : ins;
            for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bindValue(QLatin1Char(':') + it.key(), it.value());
            Executa(q);
        }
        if (!db.commit()) throw EDatabaseError(db.lastError().text());
    } catch (...) {
        // Undoes all the elements already written, then passes the original error on unchanged.
        db.rollback();
        throw;
    }
}

bool TTabelaCClassTrib::CClassTribExiste(const QString& aCClassTrib, QSqlDatabase db) {
    QSqlQuery q = Prepara(db, QStringLiteral("SELECT 1 FROM ref_cclasstrib_ibs_cbs WHERE cclasstrib = :c"));
    q.bindValue(QStringLiteral(":c"), aCClassTrib);
    Executa(q);
    return q.next();
}

const QStringList& TTabelaCClassTrib::CamposFiltro() {
    static const QStringList l{QStringLiteral("Todos"),           QStringLiteral("CST"),
                               QStringLiteral("Descrição CST"),   QStringLiteral("CClassTrib"),
                               QStringLiteral("Nome CClassTrib"), QStringLiteral("Descrição CClassTrib"),
                               QStringLiteral("Redação LC"),      QStringLiteral("Anexo")};
    return l;
}

// Builds the WHERE from an optional exact CST and a text looked for anywhere in the chosen field.
// Field 2, text "isen" and CST "200" give cst = :fcst AND descricao_cst ILIKE :p, with :p bound to
// "%isen%". Descriptions ignore case through ILIKE; codes and the annex use LIKE.
std::vector<QVariantMap> TTabelaCClassTrib::Pesquisar(int aCampo, const QString& aTexto, const QString& aCST,
                                                      QSqlDatabase db) {
    QStringList cond;
    const bool comCst = !aCST.isEmpty();
    if (comCst) cond << QStringLiteral("cst = :fcst");
    const QString p = QStringLiteral(":p");
    switch (aCampo) {
        case 0: {
            QStringList ou{QStringLiteral("descricao_cst ILIKE :p")};
            // With an exact CST already required, searching the text in cst would add nothing
            // useful to the OR.
            if (!comCst) ou << QStringLiteral("cst LIKE :p");
            ou << QStringLiteral("cclasstrib LIKE :p") << QStringLiteral("nome_cclasstrib ILIKE :p")
               << QStringLiteral("redacao_lc ILIKE :p") << QStringLiteral("anexo LIKE :p")
               << QStringLiteral("descricao_cclasstrib ILIKE :p");
            // The parentheses keep the OR group whole when the CST condition is joined to it with
            // AND; without them rows of other CSTs would match.
            cond << QLatin1Char('(') + ou.join(QLatin1String(" OR ")) + QLatin1Char(')');
            break;
        }
        case 1:
            // When a CST is given it alone decides, and the text is not used.
            if (!comCst) cond << QStringLiteral("cst LIKE :p");
            break;
        case 2: cond << QStringLiteral("descricao_cst ILIKE :p"); break;
        case 3: cond << QStringLiteral("cclasstrib LIKE :p"); break;
        case 4: cond << QStringLiteral("nome_cclasstrib ILIKE :p"); break;
        case 5: cond << QStringLiteral("descricao_cclasstrib ILIKE :p"); break;
        case 6: cond << QStringLiteral("redacao_lc ILIKE :p"); break;
        case 7: cond << QStringLiteral("anexo LIKE :p"); break;
        default: break;
    }
    QString sql = QStringLiteral("SELECT * FROM ref_cclasstrib_ibs_cbs");
    if (!cond.isEmpty()) sql += QStringLiteral(" WHERE ") + cond.join(QLatin1String(" AND "));
    sql += QStringLiteral(" ORDER BY cst, cclasstrib");
    QSqlQuery q = Prepara(db, sql);
    if (sql.contains(p)) q.bindValue(p, QLatin1Char('%') + aTexto + QLatin1Char('%'));
    if (comCst) q.bindValue(QStringLiteral(":fcst"), aCST);
    Executa(q);
    return Linhas(q);
}

}  // namespace zunfo
