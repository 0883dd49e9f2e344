/*
 * Turns spreadsheet rows into UPDATE statements on materiais, one statement per row and all of
 * them in one transaction. A fixed table ties each field to its label, default column, database
 * column and cell treatment, and a second list sets the order in which fields are written.
 * Atualiza reads the code cell, takes the treated, non-empty cells from Atribuicoes and binds them
 * as values. Nothing is kept between calls; the outcome travels back in TResultado.
 */
#include "registry/uAtualizadorImposto.h"

#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"
#include "registry/uSqlRegistro.h"

namespace zunfo::registry {

namespace {

enum TTratamento { ttTexto, ttSemPontos, ttCest, ttDecimal, ttDecimalSemAparar };

// coluna counts from 1; campo is pasted into SQL text, so it must stay a fixed identifier.
struct TDefinicao {
    const char* rotulo;
    int coluna;
    const char* campo;
    TTratamento tratamento;
};

// Indexed directly by TCampo, so the rows must stand in the enum's order. A field added to the
// enum without its row here would shift later entries or leave null texts at the end.
const TDefinicao kCampos[TAtualizadorImposto::cpTotal] = {
    {"Código", 2, "mat_004", ttTexto},
    {"Origem", 12, "orm_codigo", ttTexto},
    {" NCM", 13, "ncm", ttSemPontos},
    {"CEST", 14, "cest", ttCest},
    {"CFOP", 15, "cfop_consumidor", ttTexto},
    {"CST", 16, "cst_consumidor", ttTexto},
    {"% CST", 17, "icms", ttDecimal},
    {"CSOSN Cupom", 18, "cso_codigo", ttTexto},
    {"CSOSN NF-e", 19, "csosn_nfe", ttTexto},
    {"PIS", 20, "pis_codigo_saida", ttTexto},
    {"% PIS", 21, "pis", ttDecimalSemAparar},
    {"COFINS", 22, "cof_codigo_saida", ttTexto},
    {"% COFINS", 23, "cofins", ttDecimalSemAparar},
    {"Ref. CST", 24, "ref_cst", ttTexto},
    {"Ref. CClassTrib", 25, "ref_cclasstrib", ttTexto},
    {"Ref. % IBS Mun.", 26, "ref_aliq_ibs_mun", ttDecimalSemAparar},
    {"Ref. % IBS UF", 27, "ref_aliq_ibs_uf", ttDecimalSemAparar},
    {"Ref. % CBS", 28, "ref_aliq_cbs", ttDecimalSemAparar},
    {"Ref. Red. IBS", 29, "ref_red_ibs", ttDecimalSemAparar},
    {"Ref. Red. CBS", 30, "ref_red_cbs", ttDecimalSemAparar},
};

// The order in which the assignments are written.
constexpr TAtualizadorImposto::TCampo kOrdem[] = {
    TAtualizadorImposto::cpOrigem,    TAtualizadorImposto::cpCfop,         TAtualizadorImposto::cpNcm,
    TAtualizadorImposto::cpCest,      TAtualizadorImposto::cpCsosnCupom,   TAtualizadorImposto::cpCsosnNfe,
    TAtualizadorImposto::cpCst,       TAtualizadorImposto::cpIcms,         TAtualizadorImposto::cpCofins,
    TAtualizadorImposto::cpAliqCofins, TAtualizadorImposto::cpPis,         TAtualizadorImposto::cpAliqPis,
    TAtualizadorImposto::cpRefCst,    TAtualizadorImposto::cpRefCClassTrib, TAtualizadorImposto::cpIbsMun,
    TAtualizadorImposto::cpIbsUf,     TAtualizadorImposto::cpCbs,          TAtualizadorImposto::cpRedIbs,
    TAtualizadorImposto::cpRedCbs,
};

}  // namespace

QString TAtualizadorImposto::Rotulo(TCampo c) { return QString::fromUtf8(kCampos[c].rotulo); }
int TAtualizadorImposto::ColunaPadrao(TCampo c) { return kCampos[c].coluna; }
QString TAtualizadorImposto::ColunaProduto(TCampo c) { return QString::fromLatin1(kCampos[c].campo); }

// Follows the table's order, so the list can be indexed by TCampo: entry cpCodigo is 2, entry
// cpOrigem is 12.
TAtualizadorImposto::TColunas TAtualizadorImposto::ColunasPadrao() {
    TColunas r;
    for (const TDefinicao& d : kCampos) r << d.coluna;
    return r;
}

QString TAtualizadorImposto::Celula(const QStringList& linha, int coluna, TCampo c) {
    // A column of 0 or one past the row's end gives empty text, which later means that the field
    // is left alone.
    QString v = coluna >= 1 ? linha.value(coluna - 1) : QString();
    switch (kCampos[c].tratamento) {
        case ttTexto: return v.trimmed();
        case ttSemPontos: return v.remove(QLatin1Char('.')).trimmed();
        // Cut after the dots and outer blanks are gone, so "28.038.00" becomes "2803800" and none
        // of the seven places goes to a separator.
        case ttCest: return v.remove(QLatin1Char('.')).trimmed().left(7);
        // A decimal comma becomes a dot, "18,50" to "18.50"; the value stays text and is not
        // checked to be a number here.
        case ttDecimal: return v.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
        case ttDecimalSemAparar:
            // Blanks around a number are no value of their own: the cell counts as empty.
            return v.replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
    }
    return v;
}

QList<QPair<QString, QString>> TAtualizadorImposto::Atribuicoes(const QStringList& linha, const TColunas& colunas) {
    QList<QPair<QString, QString>> r;
    for (TCampo c : kOrdem) {
        const QString v = Celula(linha, colunas.value(c), c);
        // A blank cell writes nothing and the product keeps its value, so a sheet cannot clear a
        // column. The code field is absent from kOrdem and so is never assigned.
        if (!v.isEmpty()) r << qMakePair(ColunaProduto(c), v);
    }
    return r;
}

QString TAtualizadorImposto::TResultado::Mensagem() const {
    return QStringLiteral("FORAM ATUALIZADOS ") + QString::number(Total) + QStringLiteral(" REGISTROS.") +
           QStringLiteral("\r\n") + QStringLiteral("CÓDIGO ATUALIZADOS: \r\n") + Codigos;
}

TAtualizadorImposto::TResultado TAtualizadorImposto::Atualiza(const QList<QStringList>& linhas, const TColunas& colunas,
                                                              int empresa,
                                                              const std::function<void(const QString&)>& progresso) {
    const auto avisa = [&progresso](const QString& t) {
        if (progresso) progresso(t);
    };
    TResultado r;
    const int n = static_cast<int>(linhas.size());
    // The statements are freed after the transaction ends, also after a rollback.
    TComandosPreparados comandos;
    TTransacao transacao;
    for (int i = 1; i <= n; ++i) {
        avisa(QStringLiteral("Processando linha %1 de %2 ...").arg(i).arg(n));
        if (i == 1) continue;
        const QStringList& linha = linhas[i - 1];
        const QString codigo = Celula(linha, colunas.value(cpCodigo), cpCodigo);
        if (codigo.isEmpty()) continue;
        const auto atribuicoes = Atribuicoes(linha, colunas);
        // With no assignment the SET list would be empty and the statement invalid.
        if (atribuicoes.isEmpty()) continue;
        QStringList sets;
        QVariantList valores;
        for (const auto& [coluna, valor] : atribuicoes) {
            // Column names come from the fixed table above; the values are bound.
            sets << coluna + QStringLiteral(" = ?");
            valores << valor;
        }
        // Placeholders are filled by position: the SET values first, then code and company as the
        // WHERE names them.
        valores << codigo << empresa;
        int alterados = 0;
        try {
            alterados = comandos
                            .Executa(QStringLiteral("UPDATE materiais SET %1 WHERE mat_004 = ? AND emp_001 = ?")
                                         .arg(sets.join(QStringLiteral(", "))),
                                     valores)
                            .numRowsAffected();
        } catch (const Exception& e) {
            // Leaving the loop this way skips Commit. Code and message go into one arg call, so a
            // "%3" inside the code is not taken for a placeholder.
            throw Exception(QStringLiteral("Linha %1 (código \"%2\"): %3").arg(i).arg(codigo, e.message()));
        }
        // Counts products, not sheet rows: a code shared by two products adds 2 to Total but is
        // listed once for that row. A code without a product adds nothing and is no error.
        r.Total += alterados;
        if (alterados > 0) r.Codigos += QStringLiteral(" - ") + codigo;
        avisa(QStringLiteral("Gravando linha %1 de %2 ...").arg(i).arg(n));
    }
    transacao.Commit();
    avisa(QStringLiteral("Atualização Finalizada..."));
    return r;
}

}  // namespace zunfo::registry
