/*
 * Supplies the fixed queries, code lists and column values behind a product's tax fields. Lista
 * runs one of six fixed queries, and ListaEditor puts the null entry in front of its result. The
 * preset and value functions touch no table: they return maps keyed by column name and leave the
 * writing to the caller.
 */
#include "registry/uTributacaoProduto.h"

#include "core/Exceptions.h"
#include "core/uDmHelpers.h"
#include "registry/uSqlRegistro.h"

namespace zunfo::registry {

TOpcoesFiscais TTributacaoProduto::Lista(const QString& nome) {
    // The first column is the value, the second the label. With lpad a cst of 0 reads "00 - ..."
    // while its value stays 0.
    static const QList<std::pair<const char*, const char*>> kListas{
        {"origem", "SELECT orm_codigo, orm_codigo || ' - ' || orm_descricao FROM origem_mercadoria ORDER BY orm_codigo"},
        {"csosn", "SELECT cso_codigo, cso_codigo || ' - ' || cso_descricao FROM csosn_icms ORDER BY cso_codigo"},
        {"cst", "SELECT icm_codigo, lpad(icm_codigo::text, 2, '0') || ' - ' || icm_descricao FROM cst_icms ORDER BY icm_codigo"},
        {"pis", "SELECT pis_codigo, lpad(pis_codigo::text, 2, '0') || ' - ' || pis_descricao FROM cst_pis ORDER BY pis_codigo"},
        {"cofins",
         "SELECT cof_codigo, lpad(cof_codigo::text, 2, '0') || ' - ' || cof_descricao FROM cst_cofins ORDER BY cof_codigo"},
        {"cfop", "SELECT cfop_codigo, cfop_codigo || ' - ' || cfop_descricao FROM cfop ORDER BY cfop_codigo"},
    };
    for (const auto& [lista, sql] : kListas) {
        if (nome != QLatin1String(lista)) continue;
        TOpcoesFiscais r;
        QSqlQuery q = ExecutaSql(QString::fromLatin1(sql), {});
        while (q.next()) r << qMakePair(q.value(0), q.value(1).toString());
        return r;
    }
    // An unknown name throws, so a misspelt one can't pass for a table without rows.
    throw Exception(QStringLiteral("Lista desconhecida: ") + nome);
}

// The result is a valid variant that holds nullptr: isNull() is true, yet isValid() is true as
// well, unlike a plain QVariant().
QVariant TTributacaoProduto::Nenhum() { return QVariant::fromValue(nullptr); }

TOpcoesFiscais TTributacaoProduto::ListaEditor(const QString& nome) {
    TOpcoesFiscais r{qMakePair(Nenhum(), QString::fromUtf8(TextoNenhum))};
    // Lista has no "csosn_nfe" entry and would throw, so the name is mapped to "csosn" here and a
    // code 102 becomes the text "102", the type Preset uses for that column.
    if (nome == QLatin1String("csosn_nfe")) {
        for (const auto& [codigo, texto] : Lista(QStringLiteral("csosn"))) r << qMakePair(QVariant(codigo.toString()), texto);
        return r;
    }
    return r + Lista(nome);
}

QVariantMap TTributacaoProduto::Preset(TPreset p) {
    // Anything but ptST gets the taxed set. csosn_nfe repeats cso_codigo as text (500 and "500"),
    // so change both together.
    const bool st = p == ptST;
    return {{QStringLiteral("orm_codigo"), 0},
            {QStringLiteral("cfop_consumidor"), st ? QStringLiteral("5405") : QStringLiteral("5102")},
            {QStringLiteral("cst_consumidor"), st ? 60 : 0},
            {QStringLiteral("cso_codigo"), st ? 500 : 102},
            {QStringLiteral("csosn_nfe"), st ? QStringLiteral("500") : QStringLiteral("102")},
            {QStringLiteral("pis_codigo_saida"), 49},
            {QStringLiteral("cof_codigo_saida"), 49}};
}

QString TTributacaoProduto::LimpaNcm(const QString& ncm) { return TdmHelpers::LimparString(ncm); }

QVariantMap TTributacaoProduto::ValoresClasse(const QVariantMap& linha) {
    return {{QStringLiteral("ref_cclasstrib"), linha.value(QStringLiteral("cclasstrib"))},
            {QStringLiteral("ref_red_ibs"), linha.value(QStringLiteral("p_red_ibs")).toDouble()},
            {QStringLiteral("ref_red_cbs"), linha.value(QStringLiteral("p_red_cbs")).toDouble()}};
}

QVariantMap TTributacaoProduto::ValoresCst(const QVariantMap& linha) {
    return {{QStringLiteral("ref_cst"), linha.value(QStringLiteral("cst"))}};
}

TTributacaoProduto::TBusca TTributacaoProduto::BuscaNcm() {
    return {QStringLiteral("SELECT ncm, descricao FROM ibpt"), {0, 1}, {QStringLiteral("NCM"), QStringLiteral("Descrição")}, 0};
}

TTributacaoProduto::TBusca TTributacaoProduto::BuscaCest() {
    return {QStringLiteral("SELECT cest_codigo, ncm_codigo, cest_descricao FROM cest"),
            {0, 1, 2},
            {QStringLiteral("CEST"), QStringLiteral("NCM"), QStringLiteral("Descrição")},
            0};
}

}  // namespace zunfo::registry
