/*
 * Turns the rows of a product spreadsheet into records of the materiais table for one company,
 * inside a single transaction. Each row is looked up by code, GTIN and description in that order;
 * a match counts as a duplicate, while a new row has its prices and fiscal fields checked and is
 * then inserted. A refused value throws and ends the whole import. Duplicates are collected in
 * memory and reach the day's log file only after the commit. The public lookup methods share their
 * tests with the import through the helpers at the top.
 */
#include "registry/uImportacaoProduto.h"

#include "core/Helper.Log.h"
#include "core/uClock.h"
#include "core/uFuncoesDB.h"
#include "core/uNumeracaoVenda.h"
#include "core/uPostagemSessao.h"
#include "core/uPrecos.h"
#include "core/Exceptions.h"
#include "core/uLancamentoVenda.h"
#include "registry/uConfereCadastro.h"
#include "registry/uSqlRegistro.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QVariantMap>

#include <cmath>

namespace zunfo::registry {

namespace {

// Column positions of the template (from 0).
enum TColuna {
    // The order must follow the sheet, since each value is used directly as an index into the row;
    // a name added in the middle shifts every column after it.
    cGtin, cCodigo, cDescricao, cCategoria, cUnidade, cCusto, cVenda, cOrigem, cNcm, cCest, cCfop, cCst, cIcms,
    cCsosn, cCsosnNfe, cCstPis, cPis, cCstCofins, cCofins, cImpressora, cTamP, cTamM, cTamG, cTamGG, cTamExtra,
    cFracionado, cComposicao, kColunas
};

// An empty cell is bound as a typed SQL NULL, so the column does not hold an empty string.
QVariant textoOuNulo(const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); }

// Returns the first column of the first row, or 0 when nothing is found; callers use 0 as "no such
// record".
int idPor(TComandosPreparados& c, const QString& sql, const QVariantList& valores) {
    QSqlQuery& q = c.Executa(sql, valores);
    return q.next() ? q.value(0).toInt() : 0;
}

// Finds the category by its exact text and creates it when missing. The second lookup is what
// yields the new id; 0 means no category, which the insert stores as NULL. With repeated names the
// lowest id wins.
int categoria(TComandosPreparados& c, const QString& descricao, int empresa) {
    if (descricao.isEmpty()) return 0;
    const QString sql = QStringLiteral("SELECT cat_001 FROM categoria WHERE emp_001 = ? AND cat_002 = ? ORDER BY cat_001 LIMIT 1");
    int id = idPor(c, sql, {empresa, descricao});
    if (id == 0) {
        TdmPrecos::doGravaCategoria(descricao);
        id = idPor(c, sql, {empresa, descricao});
    }
    return id;
}

bool existe(TComandosPreparados& c, const QString& sql, const QVariantList& valores) { return c.Executa(sql, valores).next(); }

// Case is ignored and outer spaces are dropped, so " ab1 " matches "AB1". A blank code never
// counts as existing.
bool codigoExiste(TComandosPreparados& c, const QString& codigo, int empresa) {
    if (codigo.trimmed().isEmpty()) return false;
    return existe(c, QStringLiteral("SELECT 1 FROM materiais WHERE emp_001 = ? AND upper(mat_004) = upper(?) LIMIT 1"),
                  {empresa, codigo.trimmed()});
}

// A blank GTIN is never a duplicate, so any number of products without one can be imported.
bool gtinExiste(TComandosPreparados& c, const QString& gtin, int empresa) {
    if (gtin.trimmed().isEmpty()) return false;
    return existe(c, QStringLiteral("SELECT 1 FROM materiais WHERE emp_001 = ? AND upper(gtin) = upper(?) LIMIT 1"),
                  {empresa, gtin.trimmed()});
}

bool descricaoExiste(TComandosPreparados& c, const QString& descricao, int empresa) {
    if (descricao.trimmed().isEmpty()) return false;
    return existe(c, QStringLiteral("SELECT 1 FROM materiais WHERE emp_001 = ? AND upper(mat_003) = upper(?) LIMIT 1"),
                  {empresa, descricao.trimmed()});
}

}  // namespace

QString TResultadoImportacao::Mensagem() const {
    if (Duplicados == 0) return QStringLiteral("Foram inseridos %1 registros !").arg(Inseridos);
    return QStringLiteral("- Registros Inseridos: %1\r\n- Registros Duplicados: %2").arg(Inseridos).arg(Duplicados);
}

// Reads Brazilian notation: dots are dropped as thousands separators and the comma is the decimal
// mark, so "1.234,56" becomes "1234,56" and then 1234.56. Empty or unreadable text gives 0.
double TImportacaoProduto::LeValor(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// Leading zeros are lost ("060" gives 60), and text that is not a whole number, such as "1,5",
// gives 0.
int TImportacaoProduto::LeInteiro(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// One file name per day, with the day first.
QString TImportacaoProduto::ArquivoLog(const QDate& dia) {
    return QStringLiteral("log_produtos_") + dia.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".txt");
}

// Prepares its own commands for a single lookup; Importa calls the helper directly so that its
// prepared commands serve the whole sheet.
bool TImportacaoProduto::IsCodigoExiste(const QString& codigo, int empresa) {
    TComandosPreparados c;
    return codigoExiste(c, codigo, empresa);
}

bool TImportacaoProduto::IsGtinExiste(const QString& gtin, int empresa) {
    TComandosPreparados c;
    return gtinExiste(c, gtin, empresa);
}

bool TImportacaoProduto::IsDescricaoExiste(const QString& descricao, int empresa) {
    TComandosPreparados c;
    return descricaoExiste(c, descricao, empresa);
}

TResultadoImportacao TImportacaoProduto::Importa(const QList<QStringList>& linhas, int empresa,
                                                 const std::function<void(const QString&)>& progresso) {
    TResultadoImportacao r;
    QStringList log;
    const int ultima = static_cast<int>(linhas.size());
    const int dados = std::max(0, ultima - 2);
    {
        // An exception thrown below leaves this block before Commit, so rows already inserted from
        // the sheet are not kept.
        TTransacao transacao;
        // Taken before any key is read, because each new mat_001 is MAX + 1 and two imports
        // running together could otherwise compute the same one.
        BloqueiaProximoCodigo(QStringLiteral("materiais"));
        // Declared after the transaction, so it is destroyed first.
        TComandosPreparados comandos;
        // n is the sheet's row number counted from 1, the same number the refusals show. Rows 1
        // and 2 are not data: a sheet of 10 rows has 8 to import.
        for (int n = 2; n <= ultima; ++n) {
            if (progresso) progresso(QStringLiteral("Processando linha %1 de %2 ...").arg(n).arg(ultima));
            if (n < 3) continue;
            const QStringList& linha = linhas[n - 1];
            // A row shorter than the template reads as empty in its missing columns instead of
            // going out of range.
            const auto celula = [&linha](int c) { return c < linha.size() ? linha[c].trimmed() : QString(); };
            // The cut to 59 characters comes before the duplicate test, so two descriptions that
            // differ only beyond that point count as the same product. A row without description
            // is skipped and not counted.
            const QString descricao = celula(cDescricao).toUpper().left(59);
            if (descricao.isEmpty()) continue;
            const QString gtin = celula(cGtin);
            QString codigo = celula(cCodigo);
            // The next key over every company is also free in this one.
            const int id = idPor(comandos, QStringLiteral("SELECT COALESCE(MAX(mat_001), 0) + 1 FROM materiais"), {});
            if (codigo.isEmpty()) codigo = TNumeracaoVenda::doProximoCodigoProduto(empresa);
            const QString sigla = celula(cUnidade).isEmpty() ? QStringLiteral("UN") : celula(cUnidade);
            int unidade = idPor(comandos, QStringLiteral("SELECT uni_001 FROM unidades WHERE emp_001 = ? AND uni_003 = ? "
                                               "ORDER BY uni_001 LIMIT 1"),
                                {empresa, sigla});
            // A unit abbreviation the company does not have falls back to unit 1; the row is not
            // refused.
            if (unidade == 0) unidade = 1;
            const int cat = categoria(comandos, celula(cCategoria), empresa);

            QString motivo;
            // The first match decides the reason. Products inserted earlier in this run are found
            // too, so a code repeated within the sheet is a duplicate the second time.
            if (codigoExiste(comandos, codigo, empresa)) {
                // Only a repeated code changes the stored product, and only its description;
                // prices and taxes stay. A repeated GTIN or description changes nothing.
                comandos.Executa(QStringLiteral("UPDATE materiais SET mat_003 = ? WHERE emp_001 = ? AND upper(mat_004) = upper(?)"),
                           {descricao, empresa, codigo});
                motivo = QStringLiteral("Código Duplicado");
            } else if (gtinExiste(comandos, gtin, empresa)) {
                motivo = QStringLiteral("GTIN Duplicado");
            } else if (descricaoExiste(comandos, descricao, empresa)) {
                motivo = QStringLiteral("Descrição Duplicada");
            }
            if (!motivo.isEmpty()) {
                ++r.Duplicados;
                log << QStringLiteral("Código:    ") + codigo + QStringLiteral("\r\nGTIN:      ") + gtin +
                           QStringLiteral("\r\nDescrição: ") + descricao + QStringLiteral("\r\nMotivo:    ") + motivo +
                           QStringLiteral("\r\n");
                // Duplicates leave before the value checks, so a bad price in such a row does not
                // stop the import.
                continue;
            }

            const double venda = LeValor(celula(cVenda));
            const double p = LeValor(celula(cTamP)), m = LeValor(celula(cTamM)), g = LeValor(celula(cTamG)),
                         gg = LeValor(celula(cTamGG)), extra = LeValor(celula(cTamExtra));
            // A row the product could not be sold or stored with says which and why; the whole
            // sheet then stays out.
            const auto recusa = [n](const QString& texto) { throw Exception(QStringLiteral("Linha %1: %2").arg(n).arg(texto)); };
            // The label goes into the refusal text, so it should match the column the user sees.
            // Unreadable cells have already become 0 here.
            const std::pair<const char*, double> precos[] = {{"CUSTO", LeValor(celula(cCusto))}, {"VENDA", venda},
                                                              {"TAMANHO P", p}, {"TAMANHO M", m}, {"TAMANHO G", g},
                                                              {"TAMANHO GG", gg}, {"TAMANHO EXTRA", extra}};
            for (const auto& [rotulo, valor] : precos)
                if (TLancamentoVenda::ValorForaDoLimite(valor, TLancamentoVenda::ValorUnitarioMaximo))
                    recusa(QStringLiteral("o valor %1 (%2) deve ficar entre 0,00 e %3.")
                               .arg(QString::fromUtf8(rotulo), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2),
                                    QLocale(QLocale::Portuguese, QLocale::Brazil).toString(TLancamentoVenda::ValorUnitarioMaximo, 'f', 2)));
            // The second list gives the name shown to the user for each column. CEST and the
            // composition are not listed because they are cut to 7 and 498 characters below.
            if (const auto r = CampoForaDaColuna(
                    QStringLiteral("materiais"),
                    {{QStringLiteral("gtin"), gtin}, {QStringLiteral("mat_004"), codigo},
                     {QStringLiteral("ncm"), celula(cNcm)}, {QStringLiteral("cfop_consumidor"), celula(cCfop)},
                     {QStringLiteral("csosn_nfe"), celula(cCsosnNfe)}, {QStringLiteral("icms"), LeValor(celula(cIcms))},
                     {QStringLiteral("pis"), LeValor(celula(cPis))}, {QStringLiteral("cofins"), LeValor(celula(cCofins))}},
                    {{"gtin", "GTIN"}, {"mat_004", "CÓDIGO"}, {"ncm", "NCM"}, {"cfop_consumidor", "CFOP"},
                     {"csosn_nfe", "CSOSN NF-e"}, {"icms", "ICMS"}, {"pis", "PIS"}, {"cofins", "COFINS"}}))
                recusa(r->Texto);
            // The order must match the column list of the INSERT. The unit fills both uni_001 and
            // und_estoque, and each size price also fills its delivery price. Size M differs: with
            // M empty and a sale price of 30, valor_tam_m is 0 and valor_tam_m_delivery is 30. The
            // last value turns on sale by size when at least one size price is above 0.
            const QVariantList valores{
                id, empresa, textoOuNulo(gtin), codigo, descricao, cat > 0 ? QVariant(cat) : QVariant(QMetaType(QMetaType::Int)),
                unidade, unidade, LeValor(celula(cCusto)), venda, LeInteiro(celula(cOrigem)), textoOuNulo(celula(cNcm)),
                textoOuNulo(celula(cCest).left(7)), textoOuNulo(celula(cCfop)), LeInteiro(celula(cCst)),
                LeValor(celula(cIcms)), LeInteiro(celula(cCsosn)), textoOuNulo(celula(cCsosnNfe)),
                LeInteiro(celula(cCstPis)), LeValor(celula(cPis)), LeInteiro(celula(cCstCofins)),
                LeValor(celula(cCofins)), LeInteiro(celula(cImpressora)), p, p, m, m > 0 ? m : venda, g, g, gg, gg, extra,
                extra, celula(cFracionado).toUpper() == QLatin1String("S"), textoOuNulo(celula(cComposicao).left(498)),
                Clock::Now(), p > 0 || m > 0 || g > 0 || gg > 0 || extra > 0};
            // Columns from usu_001_1 onwards have no cell in the sheet and take the fixed values
            // at the end of the statement.
            comandos.Executa(QStringLiteral(
                           "INSERT INTO materiais (mat_001, emp_001, gtin, mat_004, mat_003, cat_001, uni_001, und_estoque, "
                           "mat_012, mat_008, orm_codigo, ncm, cest, cfop_consumidor, cst_consumidor, icms, cso_codigo, "
                           "csosn_nfe, pis_codigo_saida, pis, cof_codigo_saida, cofins, mat_021, valor_tam_p, "
                           "valor_tam_p_delivery, valor_tam_m, valor_tam_m_delivery, valor_tam_g, valor_tam_g_delivery, "
                           "valor_tam_gg, valor_tam_gg_delivery, valor_tam_extra, valor_tam_extra_delivery, fracionado, "
                           "descricao, dat_001_1, b_venda_tamanho, usu_001_1, mtp_001, mat_009, sit_001, mat_014, mat_015, "
                           "mat_016, mat_017, mat_018, mat_020, tempo_producao, tipo_producao, tamanho_padrao, b_peso_balanca, "
                           "b_exporta_peso_balanca, conversao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 'P', "
                           "'G', false, false, 1)"),
                       valores);
            ++r.Inseridos;
            if (progresso) progresso(QStringLiteral("Inserindo linha %1 de %2 ...").arg(id).arg(dados));
        }
        transacao.Commit();
    }
    // Runs after the commit, and only when the table gained rows.
    if (r.Inseridos > 0) AtualizaEstatisticas({QStringLiteral("materiais")});
    // Writing the log here means an import that was refused leaves no entries about duplicates.
    for (const QString& entrada : log)
        Helper::Log::THelperLog::doGravaLog(ArquivoLog(Clock::Now().date()), QString::fromLatin1(kPastaLog), entrada, false);
    return r;
}

}  // namespace zunfo::registry
