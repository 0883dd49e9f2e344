/*
 * Carries a counter sale from its opening through its lines to its total, with m_venda as the
 * shared state: the current sale's number, or 0 for none. Input usually goes from doLeCodigo to
 * doBuscaProduto, then doCarregaProduto and, for a size, doAplicaTamanho, and ends in
 * doAdicionaLinha, which posts the line and recalculates the total. The posting methods open a
 * sale themselves when there is none. Pausing, cancelling for a paused sale and deleting an empty
 * one set m_venda back to 0, so the next line starts a new sale.
 */
#include "sales/uVendaEntrada.h"

#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uClock.h"
#include "core/uConfigIni.h"
#include "core/uDisponibilidadeEstoque.h"
#include "core/uItensFracionados.h"
#include "core/uFuncoesDB.h"
#include "core/uNumeracaoVenda.h"
#include "core/uPrecos.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <map>
#include <cmath>

namespace zunfo {

namespace {

// Binds the values by position, so the list must follow the order of the question marks. Failures
// to prepare or run leave as EDatabaseError, and callers therefore use the result without checking
// it.
QSqlQuery executa(QSqlDatabase db, const QString& sql, const QVariantList& params) {
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw EDatabaseError(q.lastError().text(), q.lastError().nativeErrorCode());
    for (const auto& p : params)
        q.addBindValue(p);
    // The server's own text is preferred to the driver's summary, since NovoRegistro searches the
    // message for a constraint name.
    if (!q.exec())
        throw EDatabaseError(q.lastError().databaseText().isEmpty() ? q.lastError().text()
                                                                    : q.lastError().databaseText(),
                             q.lastError().nativeErrorCode());
    return q;
}

QVariant escalar(QSqlDatabase db, const QString& sql, const QVariantList& params) {
    auto q = executa(db, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

// Reads by column position, so it has to change together with the select list in camposProduto.
// Columns 10 to 14 hold the size prices and 15 to 19 the size names, both in the order P, M, G,
// GG, E that IndiceTamanho uses.
TProdutoVenda lerProduto(const QSqlQuery& q) {
    TProdutoVenda p;
    p.Id = q.value(0).toInt();
    p.Codigo = q.value(1).toString();
    p.Descricao = q.value(2).toString();
    p.Preco = q.value(3).toDouble();
    // NULL becomes -1 to keep "no printer" apart from a stored code 0; the posting code later
    // sends 0 for both.
    p.Impressora = q.value(4).isNull() ? -1 : q.value(4).toInt();
    p.PesoBalanca = q.value(5).toBool();
    p.VendaTamanho = q.value(6).toBool();
    p.Fracionado = q.value(7).toBool();
    p.TamanhoPadrao = q.value(8).toString().trimmed().toUpper();
    p.Unidade = q.value(9).toString();
    p.PrecoPrazo = q.value(20).toDouble();
    for (int i = 0; i < 5; ++i) {
        p.ValorTamanho[i] = q.value(10 + i).toDouble();
        p.NomeTamanho[i] = q.value(15 + i).toString();
    }
    return p;
}

// Delivery has prices of its own: the "M" delivery price is also the single price of a product
// not sold by size.
QString camposProduto(const QString& aCanal) {
    // The text stops inside the WHERE clause, so callers append their own "AND" condition and
    // ordering, and the company is the first value to bind. The LEFT JOINs keep products that have
    // no unit or no size names.
    const bool delivery = aCanal == QLatin1String("D");
    const QString s = delivery ? QStringLiteral("_delivery") : QString();
    return QStringLiteral("SELECT m.mat_001, m.mat_004, m.mat_003, COALESCE(%1, 0), m.mat_021, "
                          "COALESCE(m.b_peso_balanca, false), COALESCE(m.b_venda_tamanho, false), "
                          "COALESCE(m.fracionado, false), m.tamanho_padrao, u.uni_003, COALESCE(m.valor_tam_p%2, 0), "
                          "COALESCE(m.valor_tam_m%2, 0), COALESCE(m.valor_tam_g%2, 0), COALESCE(m.valor_tam_gg%2, 0), "
                          "COALESCE(m.valor_tam_extra%2, 0), d.tamanho_p, d.tamanho_m, d.tamanho_g, d.tamanho_gg, "
                          "d.tamanho_extra, COALESCE(m.valor_tabela2, 0) FROM materiais m LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND "
                          "u.emp_001 = m.emp_001 LEFT JOIN desc_tamanho_material d ON d.id_empresa = m.emp_001 "
                          "WHERE m.emp_001 = ? AND m.sit_001 = 4 ")
        .arg(delivery ? QStringLiteral("m.valor_tam_m_delivery") : QStringLiteral("m.mat_008"), s);
}

}  // namespace

// Each field's initial value is handed to the read as its default.
TConfigEtiquetaBalanca TConfigEtiquetaBalanca::LerConfig() {
    TConfigEtiquetaBalanca c;
    const QString s = QStringLiteral("BALANCA");
    c.Ativa = TConfigIni::LeBoolean(s, QStringLiteral("ATIVA_LEITURA_CODIGO_BALANCA"), c.Ativa);
    c.TamanhoCodigo = TConfigIni::LeInteger(s, QStringLiteral("TAMANHO_CODIGO"), c.TamanhoCodigo);
    c.Prefixo = TConfigIni::LeInteger(s, QStringLiteral("PREFIXO_CODIGO"), c.Prefixo);
    c.Padrao = TConfigIni::LeString(s, QStringLiteral("PADRAO_LEITURA"), c.Padrao);
    c.TipoCodigo = TConfigIni::LeInteger(s, QStringLiteral("TIPO_CODIGO"), c.TipoCodigo);
    return c;
}

TVendaEntrada::TVendaEntrada(TEstacaoVenda aEstacao, QSqlDatabase db) : m_est(std::move(aEstacao)), m_db(db) {}

// Looks for a sale with sit_001 = 0 on this channel, company and terminal, so a station takes up
// its own sale and not that of another. Finding none sets m_venda to 0, which drops whatever sale
// was current before.
int TVendaEntrada::doCarregaVendaAberta() {
    m_venda = escalar(m_db,
                      QStringLiteral("SELECT ven_001 FROM venda WHERE ven_024 = ? AND sit_001 = 0 AND emp_001 = ? "
                                     "AND terminal_abertura = ? LIMIT 1"),
                      {m_est.Canal, m_est.IdEmpresa, m_est.Terminal})
                  .toInt();
    return m_venda;
}

// Reserving the numbers and inserting the sale share one transaction, committed after the insert
// has succeeded. The id is returned and not stored, so m_venda keeps its value if this raises.
int TVendaEntrada::insereVenda(int aIdCliente) {
    TTransacao t(m_db);
    auto numeros = TNumeracaoVenda::doReservaNumerosNovaVenda(m_est.IdEmpresa, m_est.Canal, m_est.SenhaAleatoria,
                                                              m_est.NumeroPedidoPorCanal, m_db);
    int id = numeros.IdVenda;
    // The hook may swap the reserved id for another. That id can already be taken, a case
    // NovoRegistro handles.
    if (AjustaNumeroVenda)
        id = AjustaNumeroVenda(id);
    const QDateTime agora = Clock::Now();  // the station's
    // With HoraServidor a NULL is bound for ven_004 and COALESCE takes the database's
    // LOCALTIMESTAMP; otherwise the station's time is used. dat_001_1 gets the station's time in
    // both cases. A customer or cash id of 0 is stored as NULL.
    executa(m_db,
            QStringLiteral(
                "INSERT INTO venda (ven_001, ven_004, emp_001, ven_002, cli_001, sit_001, ven_023, b_taxa_entrega, "
                "usu_001_1, dat_001_1, ven_009, ven_024, ven_007, ven_008, id_caixa_abertura, ven_027, cpf_cliente, "
                "terminal_abertura, ven_029) VALUES (?, COALESCE(?, LOCALTIMESTAMP), ?, 0, ?, 0, 'N', false, ?, ?, 0, "
                "?, 0, 0, ?, NULL, NULL, ?, ?)"),
            {id, m_est.HoraServidor ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(agora), m_est.IdEmpresa,
             aIdCliente > 0 ? QVariant(aIdCliente) : QVariant(), m_est.IdUsuario, agora, m_est.Canal,
             m_est.IdCaixa ? QVariant(m_est.IdCaixa) : QVariant(), m_est.Terminal, numeros.NumeroSenha});
    t.Commit();
    return id;
}

int TVendaEntrada::NovoRegistro(int aIdCliente) {
    // Arms the customer request for the new sale; ConsomePedidoCliente hands it out once.
    m_pedirClienteItem1 = SolicitaCliente;
    try {
        m_venda = insereVenda(aIdCliente);
    } catch (const EDatabaseError& e) {
        // Only a clash on the sale's primary key is worth a second try; other database errors go
        // to the caller unchanged.
        if (!e.message().toUpper().contains(QLatin1String("PK_VENDA")))
            throw;
        // The hook is removed before the retry, so the second insert uses the number exactly as
        // reserved. It stays removed for later sales on this object, and a second clash is not
        // caught.
        AjustaNumeroVenda = nullptr;
        m_venda = insereVenda(aIdCliente);
    }
    return m_venda;
}

// Counts the lines whose sit_001 is outside 0 to 3, the same test doLinhas uses, so the count
// agrees with the lines shown.
int TVendaEntrada::QuantidadeItensAtivos() const {
    return escalar(m_db,
                   QStringLiteral("SELECT count(*) FROM vendaitem WHERE ven_001 = ? AND emp_001 = ? AND sit_001 "
                                  "NOT IN (0, 1, 2, 3)"),
                   {m_venda, m_est.IdEmpresa})
        .toInt();
}

// Looks at lines in whatever situation, unlike QuantidadeItensAtivos. A sale whose lines are all
// in situations 0 to 3 cannot be paused, yet it is not empty enough to be deleted.
bool TVendaEntrada::PossuiLinhas() const {
    return escalar(m_db, QStringLiteral("SELECT 1 FROM vendaitem WHERE ven_001 = ? AND emp_001 = ? LIMIT 1"),
                   {m_venda, m_est.IdEmpresa})
        .isValid();
}

void TVendaEntrada::doPausa(const QString& aIdentificacao) {
    if (!m_venda || QuantidadeItensAtivos() == 0)
        throw Exception(QStringLiteral("Só é possível \"pausar\" uma venda em aberto !"));
    // A null identification keeps the stored ven_027 through COALESCE, while an empty but non-null
    // string replaces it. The text is cut to 200 characters.
    executa(m_db,
            QStringLiteral("UPDATE venda SET sit_001 = 13, ven_027 = COALESCE(?, ven_027) WHERE ven_001 = ? AND "
                           "emp_001 = ?"),
            {aIdentificacao.isNull() ? QVariant() : QVariant(aIdentificacao.left(200)), m_venda, m_est.IdEmpresa});
    // Cleared only after the update went through; if it raises, the sale stays current.
    m_venda = 0;
}

// Has the same precondition as doPausa but answers false instead of raising, so the caller can go
// straight on to loading the paused sale when there is nothing to cancel.
bool TVendaEntrada::doCancelaParaCarregarPausada() {
    if (!m_venda || QuantidadeItensAtivos() == 0)
        return false;
    executa(m_db,
            QStringLiteral("UPDATE venda SET sit_001 = 2, ven_027 = 'CANCELADA PARA CARREGAR VENDA PAUSADA' WHERE "
                           "ven_001 = ? AND emp_001 = ?"),
            {m_venda, m_est.IdEmpresa});
    m_venda = 0;
    return true;
}

// Answers true only when the sale was deleted. No current sale, or one that has lines, gives false
// and leaves m_venda as it was.
bool TVendaEntrada::doExcluiSeVazia() {
    if (!m_venda)
        return false;
    TTransacao t(m_db);
    // Comes before the line check and in the same transaction as the delete, so that the check and
    // the delete both follow the lock call. Moving the check ahead of it would let a line be
    // posted in between.
    TLancamentoVenda::doTravaVendaAberta(m_venda, m_db);
    if (PossuiLinhas())
        return false;
    executa(m_db, QStringLiteral("DELETE FROM venda WHERE ven_001 = ? AND emp_001 = ?"), {m_venda, m_est.IdEmpresa});
    t.Commit();
    // Follows the commit, so a failed delete does not lose track of a sale that still exists.
    m_venda = 0;
    return true;
}

// Overwrites all three columns together, so the caller must also pass the values it wants to keep.
// An id of 0 or less stores NULL, which unlinks the customer; the name is cut to 200 characters
// and the document to 20.
void TVendaEntrada::doGravaCliente(int aIdCliente, const QString& aNome, const QString& aCpf) {
    executa(m_db,
            QStringLiteral("UPDATE venda SET cli_001 = ?, ven_027 = ?, cpf_cliente = ? WHERE ven_001 = ? AND "
                           "emp_001 = ?"),
            {aIdCliente > 0 ? QVariant(aIdCliente) : QVariant(), aNome.left(200), aCpf.left(20), m_venda,
             m_est.IdEmpresa});
}

// Recalculates the total from the stored lines instead of adding to the old one, so repeating the
// call does no harm. With lines of 50.00, ven_008 at 5.00 and ven_007 at 3.00 the result is 52.00.
// The value returned is read back from the table.
double TVendaEntrada::AtualizaTotalVenda() {
    executa(m_db,
            QStringLiteral("UPDATE venda SET ven_009 = COALESCE(ven_008, 0) + fn_total_itens_venda(ven_001, emp_001) "
                           "- COALESCE(ven_007, 0) WHERE ven_001 = ? AND emp_001 = ?"),
            {m_venda, m_est.IdEmpresa});
    return TotalVenda();
}

double TVendaEntrada::TotalVenda() const {
    return escalar(m_db, QStringLiteral("SELECT ven_009 FROM venda WHERE ven_001 = ? AND emp_001 = ?"),
                   {m_venda, m_est.IdEmpresa})
        .toDouble();
}

// Accepts the product's own code or its barcode. If the text is one product's code and another's
// barcode, the code wins because its comparison sorts first; remaining ties go to the lowest
// mat_001. Blank text answers nothing without a query.
std::optional<TProdutoVenda> TVendaEntrada::doBuscaProduto(const QString& aCodigo) const {
    const QString codigo = aCodigo.trimmed();
    if (codigo.isEmpty())
        return std::nullopt;
    auto q = executa(m_db,
                     camposProduto(m_est.Canal) +
                         QStringLiteral("AND (mat_004 = ? OR gtin = ?) ORDER BY (mat_004 = ?) DESC, mat_001 LIMIT 1"),
                     {m_est.IdEmpresa, codigo, codigo, codigo});
    if (!q.next())
        return std::nullopt;
    return lerProduto(q);
}

std::vector<TProdutoVenda> TVendaEntrada::doPesquisaDescricao(const QString& aTexto, int aLimite) const {
    QString padrao = aTexto.trimmed();
    // Makes the typed characters literal in the ILIKE pattern, so "50%" looks for that text. The
    // backslash has to be escaped first, or the ones added for the percent sign and underscore
    // would be doubled. The code comparison gets the text unescaped because it is an equality.
    padrao.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    auto q = executa(m_db,
                     camposProduto(m_est.Canal) +
                         QStringLiteral("AND (mat_003 ILIKE ? OR mat_004 = ?) ORDER BY mat_003, mat_001 LIMIT ?"),
                     {m_est.IdEmpresa, QStringLiteral("%") + padrao + QStringLiteral("%"), aTexto.trimmed(), aLimite});
    std::vector<TProdutoVenda> r;
    while (q.next())
        r.push_back(lerProduto(q));
    return r;
}

// The inner join on the product count leaves out categories without an active product, so a touch
// tile does not open an empty page. Favourites come first, then the name, with the id settling
// equal names.
std::vector<TCategoriaTouchBalcao> TVendaEntrada::doCategoriasTouch() const {
    auto q = executa(m_db,
                     QStringLiteral("SELECT c.cat_001 AS id_categoria, c.cat_002 AS descricao, "
                                    "COALESCE(c.b_exibir_icone, false) AS b_exibir_icone, c.arquivo_img, "
                                    "n.nro_produtos, COALESCE(c.cor, '') AS cor FROM categoria c "
                                    "JOIN (SELECT m.cat_001, count(*) AS nro_produtos FROM materiais m "
                                    "WHERE m.emp_001 = ? AND m.sit_001 = 4 GROUP BY m.cat_001) n ON n.cat_001 = c.cat_001 "
                                    "WHERE c.emp_001 = ? AND c.sit_001 = 4 AND c.exibe_touch = 1 "
                                    "ORDER BY COALESCE(c.favorito, 0) DESC, c.cat_002, c.cat_001"),
                     {m_est.IdEmpresa, m_est.IdEmpresa});
    std::vector<TCategoriaTouchBalcao> r;
    while (q.next())
        r.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toBool(), q.value(3).toString(),
                     q.value(4).toInt(), q.value(5).toString().trimmed()});
    return r;
}

std::vector<TProdutoVenda> TVendaEntrada::doProdutosCategoria(int aIdCategoria) const {
    auto q = executa(m_db, camposProduto(m_est.Canal) + QStringLiteral("AND m.cat_001 = ? ORDER BY m.mat_003, m.mat_001"),
                     {m_est.IdEmpresa, aIdCategoria});
    std::vector<TProdutoVenda> r;
    while (q.next()) {
        TProdutoVenda p = lerProduto(q);
        const int i = IndiceTamanho(p.TamanhoPadrao);
        // A product sold by size shows the price of its default size. If that size is blank or
        // unknown the index is -1 and the base price stays.
        if (p.VendaTamanho && i >= 0) p.Preco = p.ValorTamanho[i];
        r.push_back(std::move(p));
    }
    return r;
}

// Splits at the first asterisk: "2,5*789" gives 2.5 and "789", and text without one counts as
// quantity 1. An empty, non-numeric, zero or negative quantity raises, so "*789" is refused. The
// code part may come back empty, as in "3*".
std::pair<double, QString> TVendaEntrada::SeparaQuantidadeCodigo(const QString& aTexto) {
    const int estrela = aTexto.indexOf(QLatin1Char('*'));
    if (estrela < 0)
        return {1.0, aTexto.trimmed()};
    QString qtde = aTexto.left(estrela).trimmed();
    qtde.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = qtde.toDouble(&ok);
    if (!ok || v <= 0)
        throw Exception(QStringLiteral("Quantidade inválida !"));
    return {v, aTexto.mid(estrela + 1).trimmed()};
}

// A quick test on length and first digit, without looking at the check digit. That digit is 0 to
// 9, so a larger Prefixo matches no code.
bool TVendaEntrada::IsCodigoEtiquetaBalanca(const QString& aGtin, const TConfigEtiquetaBalanca& aCfg) {
    if (!aCfg.Ativa || aGtin.length() != aCfg.TamanhoCodigo || aGtin.isEmpty() || !aGtin.at(0).isDigit())
        return false;
    return aGtin.at(0).digitValue() == aCfg.Prefixo;
}

// Digits at even indexes weigh 1 and those at odd indexes weigh 3. For 2000120012509 the first
// twelve add up to 21, so the check digit is 10 - 1 = 9. The outer remainder turns 10 into 0 when
// the sum is a multiple of ten.
bool TVendaEntrada::IsDigitoEan13Valido(const QString& aCodigo) {
    if (aCodigo.length() != 13)
        return false;
    int soma = 0;
    // Runs ahead of the sum because digitValue gives -1 for a character that is not a digit.
    for (int i = 0; i < 13; ++i)
        if (!aCodigo.at(i).isDigit())
            return false;
    for (int i = 0; i < 12; ++i)
        soma += aCodigo.at(i).digitValue() * (i % 2 ? 3 : 1);
    return (10 - soma % 10) % 10 == aCodigo.at(12).digitValue();
}

// Reads a label against the pattern, where C marks code digits, P weight and T total. With the
// pattern 2CCCCCTTTTTTX and TipoCodigo 0, 2000120012509 gives code 12 and total 12.50. False means
// that it is not a usable label.
bool TVendaEntrada::doDecompoeCodigoBalanca(const QString& aGtin, const TConfigEtiquetaBalanca& aCfg,
                                            const std::function<bool(const QString&)>& aExiste,
                                            TEtiquetaBalanca& aEtiqueta) {
    // Reset first, so a refused label leaves no values from an earlier one.
    aEtiqueta = {};
    // Whatever precedes the first C is literal text the label must start with. A pattern without a
    // C has no prefix and later fails, because the code comes out empty.
    const int primeiroC = aCfg.Padrao.indexOf(QLatin1Char('C'));
    const QString prefixo = primeiroC < 0 ? QString() : aCfg.Padrao.left(primeiroC);
    if (!aGtin.startsWith(prefixo))
        return false;
    if (aGtin.length() < 13 || !IsDigitoEan13Valido(aGtin.left(13)))
        return false;
    QString codigo, peso, total;
    // Pattern and label are walked side by side, up to the shorter of the two. Positions with
    // other letters, such as the prefix or the check digit, are passed over.
    for (int i = 0; i < aCfg.Padrao.length() && i < aGtin.length(); ++i) {
        const QChar c = aCfg.Padrao.at(i);
        if (c == QLatin1Char('C'))
            codigo += aGtin.at(i);
        else if (c == QLatin1Char('P'))
            peso += aGtin.at(i);
        else if (c == QLatin1Char('T'))
            total += aGtin.at(i);
    }
    bool ok = false;
    const qlonglong numero = codigo.toLongLong(&ok);
    if (!ok)
        return false;
    // Going through a number drops the leading zeros: "00012" becomes "12".
    QString resultado = QString::number(numero);
    // Codes of up to three digits may be registered with or without leading zeros. "12" is kept if
    // aExiste knows it and becomes "012" otherwise, also when no aExiste was given.
    if (resultado.length() <= 3 && !(aExiste && aExiste(resultado)))
        resultado = resultado.rightJustified(3, QLatin1Char('0'));
    // The type decides which field is required: the weight in thousandths, so 1250 is 1.250, or
    // the total in hundredths. If the pattern has no letters for it, the empty text fails to
    // convert and the label is refused.
    if (aCfg.TipoCodigo != 0) {
        const qlonglong gramas = peso.toLongLong(&ok);
        if (!ok)
            return false;
        aEtiqueta.Qtde = gramas / 1000.0;
    } else {
        const qlonglong centavos = total.toLongLong(&ok);
        if (!ok)
            return false;
        aEtiqueta.Valor = centavos / 100.0;
    }
    aEtiqueta.Codigo = resultado;
    return true;
}

// Suggests the next flavour's quantity from what is left of the whole, or an empty text when there
// is nothing sensible to suggest.
QString TProgressoFracionado::QuantidadeSugerida() const {
    if (SomaQuantidade >= 0.9)
        return {};
    // The small addition keeps a remainder such as 49.9999999 from being floored to 49 and missing
    // its case. After one third, 1 - 0.333 leaves 66; after two, 33.
    const int centavos = static_cast<int>(std::floor((1.0 - SomaQuantidade) * 100.0 + 1e-6));
    switch (centavos) {
    case 50:
        // Half left can mean one half already taken or two quarters; the number of flavours tells
        // them apart and keeps the same share going.
        return QtdeSabores <= 1 ? QStringLiteral("0,500") : QStringLiteral("0,250");
    case 33:
    case 66:
        return QStringLiteral("0,333");
    case 25:
    case 75:
        return QStringLiteral("0,250");
    default:
        return {};
    }
}

// Follows the posted quantities so the next suggestion fits. A product that is not fractional
// clears only the last size and leaves an unfinished group's sum alone.
void TProgressoFracionado::Registra(bool aFracionado, double aQtde) {
    if (!aFracionado) {
        UltimoTamanho.clear();
        return;
    }
    // The limit is 0.9 and not 1 because thirds do not reach 1: 0.3333 three times is 0.9999. The
    // flavour that reaches the limit closes the group and calls Reinicia.
    if (SomaQuantidade + aQtde < 0.9) {
        SomaQuantidade += aQtde;
        ++QtdeSabores;
    } else {
        Reinicia();
    }
}

// The position is also the index into ValorTamanho and NomeTamanho, so this order must match the
// columns lerProduto reads. Unknown or blank sizes give -1, which callers test before indexing.
int TVendaEntrada::IndiceTamanho(const QString& aTamanho) {
    static const QStringList kTamanhos{QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G"),
                                       QStringLiteral("GG"), QStringLiteral("E")};
    return static_cast<int>(kTamanhos.indexOf(aTamanho.trimmed().toUpper()));
}

// Sorts the typed text into a code with a quantity, a scale label or an ordinary code. Errors come
// back in Tipo and Mensagem instead of being raised, so the caller decides how to show them.
TLeituraCodigo TVendaEntrada::doLeCodigo(const QString& aTexto, const TConfigEtiquetaBalanca& aCfg,
                                         const std::function<bool(const QString&)>& aExiste) {
    TLeituraCodigo r;
    const QString texto = aTexto.trimmed();
    // The asterisk is looked for first, so what follows it is taken as a plain code and is not
    // read as a label.
    if (texto.contains(QLatin1Char('*'))) {
        try {
            auto [qtde, codigo] = SeparaQuantidadeCodigo(texto);
            r.Quantidade = qtde;
            r.Codigo = codigo;
        } catch (const Exception&) {
            r.Tipo = TLeituraCodigo::TTipo::Invalido;
            r.Quantidade = 0;
            r.Mensagem = QStringLiteral("Informações inválidas !");
        }
        return r;
    }
    r.Codigo = texto;
    if (!IsCodigoEtiquetaBalanca(texto, aCfg))
        return r;
    const int primeiroC = aCfg.Padrao.indexOf(QLatin1Char('C'));
    // The decomposition would answer false for this as well. Testing the prefix here separates a
    // label of another pattern, which is refused with a message, from a bad check digit, which
    // falls back to an ordinary code.
    if (!texto.startsWith(primeiroC < 0 ? QString() : aCfg.Padrao.left(primeiroC))) {
        r.Tipo = TLeituraCodigo::TTipo::Invalido;
        r.Mensagem = QStringLiteral("Padrão do Código Informado não corresponde ao Padrão da Balança !");
        return r;
    }
    TEtiquetaBalanca e;
    if (!doDecompoeCodigoBalanca(texto, aCfg, aExiste, e))
        return r;  // no valid label (check digit): an ordinary code
    r.Tipo = TLeituraCodigo::TTipo::Etiqueta;
    r.Codigo = e.Codigo;
    r.Quantidade = e.Qtde;
    r.Total = e.Valor;
    return r;
}

// A weight on the label is used as it is. A label with only a total is divided by the unit price:
// 12.50 at 39.90 gives 0.313. With no total or no price the quantity is 1, which also avoids
// dividing by zero.
double TVendaEntrada::QuantidadeEtiqueta(const TLeituraCodigo& aLeitura, double aValorUnit) {
    if (aLeitura.Quantidade > 0)
        return aLeitura.Quantidade;
    if (aLeitura.Total > 0 && aValorUnit > 0)
        return RoundABNT(aLeitura.Total / aValorUnit, 3);
    return 1;
}

TItemCarregado TVendaEntrada::doCarregaProduto(const TProdutoVenda& aProduto, bool aPrecoUnico) const {
    TItemCarregado it;
    it.Produto = aProduto;
    it.Descricao = aProduto.Descricao;
    it.Tamanho = aProduto.TamanhoPadrao;
    it.ValorUnit = aProduto.Preco;
    // For a product sold by size the promotion depends on the size chosen, so it is left to
    // doAplicaTamanho unless the caller wants a single price.
    if (!aProduto.VendaTamanho || aPrecoUnico) {
        const double promocao = TdmPrecos::doCapturaValorPromocao(aProduto.Id, it.Tamanho, m_est.Canal);
        if (promocao > 0) {
            // Keeps the regular price before it is overwritten, so the posted line carries both.
            it.ValorSemPromocao = it.ValorUnit;
            it.IdPromocao = TdmPrecos::doCapturaIdPromocao(aProduto.Id, it.Tamanho, m_est.Canal);
            it.ValorUnit = promocao;
        }
    }
    return it;
}

// Sets size, description and price together and is called after doCarregaProduto, whose copy of
// the product it reads. It rebuilds the description from the product's name, so choosing another
// size does not pile up suffixes.
void TVendaEntrada::doAplicaTamanho(TItemCarregado& aItem, const QString& aTamanho) const {
    const QString tamanho = aTamanho.trimmed().toUpper();
    aItem.Tamanho = tamanho;
    const int i = IndiceTamanho(tamanho);
    // Without a known size there is no price or name to index, so the plain description returns
    // and the unit price stays as loaded.
    if (i < 0) {
        aItem.Descricao = aItem.Produto.Descricao;
        return;
    }
    const TProdutoVenda& p = aItem.Produto;
    aItem.Descricao = p.Descricao + QStringLiteral(" (") + p.NomeTamanho[i] + QStringLiteral(")");
    const double promocao = TdmPrecos::doCapturaValorPromocao(p.Id, tamanho, m_est.Canal);
    if (promocao > 0) {
        aItem.ValorSemPromocao = p.ValorTamanho[i];
        aItem.IdPromocao = TdmPrecos::doCapturaIdPromocao(p.Id, tamanho, m_est.Canal);
        aItem.ValorUnit = promocao;
    } else {
        aItem.ValorUnit = p.ValorTamanho[i];
    }
}

// An empty answer raises no objection; it also comes back, without consulting the stock, when
// blocking is switched off.
QString TVendaEntrada::doVerificaEstoque(const QString& aCodigo, double aQtde) {
    if (!TdmDisponibilidadeEstoque::IsBloqueiaEstoqueNegativo())
        return {};
    return TdmDisponibilidadeEstoque::ToNotificaEstoqueIndisponivel(aCodigo, aQtde);
}

namespace {

// Both the search for an equal line and the posting build their line here, so they compare and
// store the same cut note, printer code and promotion.
TNovoItemVenda novaLinha(const TItemCarregado& it, double q, double total, const QString& obs) {
    TNovoItemVenda n;
    n.IdProduto = it.Produto.Id;
    n.Quantidade = q;
    n.ValorUnitario = it.ValorUnit;
    n.ValorTotal = total;
    n.Tamanho = it.Tamanho;
    n.VendaPorTamanho = it.Produto.VendaTamanho;
    n.Observacao = obs.left(200);
    n.CodigoImpressora = it.Produto.Impressora < 0 ? 0 : it.Produto.Impressora;
    n.IdPromocao = it.IdPromocao;
    n.ValorSemPromocao = it.ValorSemPromocao;
    return n;
}

}  // namespace

// Answers 0 when there is no sale or the product is fractional, since flavours belong to their
// group and are not merged by likeness. The search passes quantity 1.
int TVendaEntrada::doLocalizaItemIgual(const TItemCarregado& aItem, const QString& aObs) const {
    if (!m_venda || aItem.Produto.Fracionado)
        return 0;
    return TLancamentoVenda::doLocalizaItemIgual(m_venda, novaLinha(aItem, 1, aItem.ValorUnit, aObs), m_db);
}

// Turns a loaded item and the box's input into a posted line, choosing the fraction group on the
// way. The progress and the total are updated only after the posting has returned, so a refused
// line changes neither.
TResultadoLinha TVendaEntrada::doAdicionaLinha(const TItemCarregado& aItem, const TLinhaBalcao& aLinha,
                                               TProgressoFracionado& aProgresso) {
    if (!m_venda)
        NovoRegistro();
    QString texto = aLinha.TextoQuantidade.trimmed();
    double q = aLinha.Quantidade;
    // The typed text is compared, not the number, to recognise a shortened third: "0,3" is
    // completed to "0,333".
    if (aLinha.CompletaFracionado && texto == QLatin1String("0,3")) {
        q = 0.333;
        texto = QStringLiteral("0,333");
    }
    int grupo = 0;
    // A line counts as a flavour only for a fractional product below 1, and not when the caller
    // asks for grouping or no fraction. Other lines keep group 0.
    const bool fracao = aItem.Produto.Fracionado && q < 1 && !aLinha.Agrupar && !aLinha.SemFracao;
    if (fracao) {
        const int ultimo = TdmItensFracionados::doCapturaUltimoFracionado(m_venda);
        // A third is stored as 0.3333, so three of them make 0.9999 and not 0.999.
        if (texto == QLatin1String("0,3") || texto == QLatin1String("0,333"))
            q = 0.3333;
        // The first group is 1. If the last group is number 2 and still lacks a part, the flavour
        // joins 2; if it is complete, group 3 starts.
        if (ultimo == 0)
            grupo = 1;
        else if (TdmItensFracionados::doItemFaltaFracionado(m_venda, ultimo))
            grupo = ultimo;
        else
            grupo = ultimo + 1;
    }
    // A flavour's own value; the line routine prices the group it joins.
    TNovoItemVenda n = novaLinha(aItem, q, RoundABNT(aItem.ValorUnit * q, 2), aLinha.Observacao);
    n.ItemFracionado = grupo;
    n.Etapas = aLinha.Etapas;
    TOpcoesLancamento op;
    // A line with stages is not merged into an equal one, even when grouping was asked for.
    op.AgrupaItemIgual = aLinha.Agrupar && n.Etapas.empty();
    // The posting skips the total because AtualizaTotalVenda runs once at the end.
    op.AtualizaTotalVenda = false;
    op.PrecoFracao = aLinha.FracionadoMaiorValor ? TPrecoFracao::MaiorValor : TPrecoFracao::PorSabor;
    TResultadoLinha r;
    op.BloqueiaSemEstoque = TdmDisponibilidadeEstoque::IsBloqueiaEstoqueNegativo();
    r.Lancado = TLancamentoVenda::doAdicionaItemVenda(m_venda, n, op, m_db);
    r.Quantidade = q;
    r.ValorTotal = r.Lancado.ValorTotal;
    r.UltimaFracao = r.Lancado.FechouFracionado;
    if (!aLinha.SemFracao) aProgresso.Registra(aItem.Produto.Fracionado, q);
    AtualizaTotalVenda();
    return r;
}

// Posts all flavours of one product in a single call as a new group, so it neither joins an
// unfinished group nor needs a TProgressoFracionado.
std::vector<TItemLancado> TVendaEntrada::doAdicionaFracoes(std::vector<TNovoItemVenda> aFracoes) {
    if (!m_venda)
        NovoRegistro();
    TOpcoesLancamento op;
    op.NovoGrupoFracionado = true;
    op.AtualizaTotalVenda = false;
    auto r = TLancamentoVenda::doAdicionaItensVenda(m_venda, aFracoes, op, m_db);
    AtualizaTotalVenda();
    return r;
}

// Without a sale, or when its row is not found, the defaults of TDadosVenda come back. The LEFT
// JOIN keeps a sale that has no registered customer; NomeCliente is then empty, while
// Identificacao still holds the text stored in the sale.
TDadosVenda TVendaEntrada::doDadosVenda() const {
    TDadosVenda d;
    if (!m_venda)
        return d;
    auto q = executa(m_db,
                     QStringLiteral("SELECT COALESCE(v.cli_001, 0), c.cli_002, COALESCE(v.ven_027, ''), "
                                    "COALESCE(v.cpf_cliente, ''), COALESCE(v.ven_029, 0), COALESCE(v.ven_009, 0), "
                                    "v.sit_001 FROM venda v LEFT JOIN clientes c ON c.cli_001 = v.cli_001 AND "
                                    "c.emp_001 = v.emp_001 WHERE v.ven_001 = ? AND v.emp_001 = ?"),
                     {m_venda, m_est.IdEmpresa});
    if (q.next()) {
        d.IdCliente = q.value(0).toInt();
        d.NomeCliente = q.value(1).toString();
        d.Identificacao = q.value(2).toString();
        d.Cpf = q.value(3).toString();
        d.NumeroSenha = q.value(4).toInt();
        d.Total = q.value(5).toDouble();
        d.Situacao = q.value(6).toInt();
    }
    return d;
}

// Builds the list in two queries: the active lines first, then their notes, options and included
// products, attached to the line they belong to.
std::vector<TLinhaVenda> TVendaEntrada::doLinhas() const {
    std::vector<TLinhaVenda> linhas;
    if (!m_venda)
        return linhas;
    auto q = executa(
        m_db,
        QStringLiteral(
            "SELECT i.ite_001, m.mat_003 || CASE WHEN i.b_venda_tamanho AND i.tamanho IN ('P', 'M', 'G', 'GG', 'E') "
            "THEN ' (' || COALESCE(CASE i.tamanho WHEN 'P' THEN d.tamanho_p WHEN 'M' THEN d.tamanho_m WHEN 'G' THEN "
            "d.tamanho_g WHEN 'GG' THEN d.tamanho_gg ELSE d.tamanho_extra END, i.tamanho) || ')' ELSE '' END, "
            "i.ite_002, i.ite_003, i.ite_005, COALESCE(i.desconto, 0), COALESCE(i.acrescimo, 0), "
            "COALESCE(i.ite_006, ''), COALESCE(i.item_fracionado, 0) FROM vendaitem i JOIN materiais m ON "
            "m.mat_001 = i.mat_001 AND m.emp_001 = i.emp_001 LEFT JOIN desc_tamanho_material d ON d.id_empresa = "
            "i.emp_001 WHERE i.ven_001 = ? AND i.emp_001 = ? AND i.sit_001 NOT IN (0, 1, 2, 3) ORDER BY i.ite_001"),
        {m_venda, m_est.IdEmpresa});
    // Maps the stored item number to a position in the vector. An index stays valid when the
    // vector grows, where a pointer would not.
    std::map<int, size_t> porItem;
    while (q.next()) {
        TLinhaVenda l;
        // Ordem numbers the lines shown without gaps, while Item keeps the stored number: if item
        // 2 is not active, items 1 and 3 show as 1 and 2.
        l.Ordem = static_cast<int>(linhas.size()) + 1;
        l.Item = q.value(0).toInt();
        l.Descricao = q.value(1).toString();
        l.Quantidade = q.value(2).toDouble();
        l.ValorUnit = q.value(3).toDouble();
        l.ValorTotal = q.value(4).toDouble();
        l.Desconto = q.value(5).toDouble();
        l.Acrescimo = q.value(6).toDouble();
        l.Observacao = q.value(7).toString();
        l.ItemFracionado = q.value(8).toInt();
        if (!l.Observacao.isEmpty())
            l.Detalhes << QStringLiteral("Obs: ") + l.Observacao;
        // Must come before push_back, while the size still equals the index this line is about to
        // take.
        porItem[l.Item] = linhas.size();
        linhas.push_back(std::move(l));
    }
    if (linhas.empty())
        return linhas;
    // Package notes and options first, then add-ons, then the products a package includes.
    auto d = executa(
        m_db,
        QStringLiteral(
            "SELECT item, texto FROM ("
            " SELECT p.id_item AS item, CASE p.tipo WHEN 'A' THEN 'Obs: ' || p.descricao WHEN 'O' THEN 'Opc: ' || "
            "  trunc(p.quantidade)::int || 'x ' || p.descricao ELSE '+ ' || trunc(p.quantidade)::int || 'x ' || "
            "  p.descricao END AS texto, CASE p.tipo WHEN 'P' THEN 2 ELSE 0 END AS ordem, p.id AS chave "
            " FROM vendaitem_pacote p WHERE p.id_venda = ? AND p.id_empresa = ?"
            " UNION ALL SELECT o.id_vendaitem, 'Opc: ' || op.descricao, 1, o.id FROM vendaitemopcional o JOIN "
            "  opcional op ON op.id_opcional = o.id_opcional WHERE o.id_venda = ? AND o.id_empresa = ?"
            ") x ORDER BY item, ordem, chave"),
        {m_venda, m_est.IdEmpresa, m_venda, m_est.IdEmpresa});
    while (d.next()) {
        auto it = porItem.find(d.value(0).toInt());
        // The detail query does not filter by situation, so details of lines left out above find
        // no entry and are dropped.
        if (it != porItem.end())
            linhas[it->second].Detalhes << d.value(1).toString();
    }
    return linhas;
}

// Reading clears the flag, so the customer is asked for at most once per new sale.
bool TVendaEntrada::ConsomePedidoCliente() {
    const bool r = m_pedirClienteItem1;
    m_pedirClienteItem1 = false;
    return r;
}

// A shorter way to post a product that needs no size suffix, fraction group or stages. The
// quantity is checked before a sale is opened, so a refused call does not leave an empty sale
// behind.
TItemLancado TVendaEntrada::doAdicionaItem(const TProdutoVenda& aProduto, double aQtde, const QString& aObs,
                                           std::optional<double> aPreco, bool aAgrupa) {
    if (aQtde <= 0)
        throw Exception(QStringLiteral("Quantidade inválida !"));
    if (!m_venda)
        NovoRegistro();
    TNovoItemVenda item;
    item.IdProduto = aProduto.Id;
    item.Quantidade = aQtde;
    item.Observacao = aObs.left(200);
    item.CodigoImpressora = aProduto.Impressora < 0 ? 0 : aProduto.Impressora;
    item.VendaPorTamanho = aProduto.VendaTamanho;
    // A price given by the caller is final: no promotion is looked up and the line carries none.
    if (aPreco) {
        item.ValorUnitario = *aPreco;
    } else {
        const double promocao = TdmPrecos::doCapturaValorPromocao(aProduto.Id, QString(), m_est.Canal);
        if (promocao > 0) {
            item.IdPromocao = TdmPrecos::doCapturaIdPromocao(aProduto.Id, QString(), m_est.Canal);
            item.ValorSemPromocao = aProduto.Preco;
            item.ValorUnitario = promocao;
        } else {
            item.ValorUnitario = aProduto.Preco;
        }
    }
    // The line total is rounded to 2 decimals after multiplying: 0.313 at 39.90 is 12.4887 and
    // becomes 12.49.
    item.ValorTotal = RoundABNT(item.ValorUnitario * aQtde, 2);
    TOpcoesLancamento op;
    op.AgrupaItemIgual = aAgrupa;
    op.BloqueiaSemEstoque = TdmDisponibilidadeEstoque::IsBloqueiaEstoqueNegativo();
    return TLancamentoVenda::doAdicionaItemVenda(m_venda, item, op, m_db);
}

}  // namespace zunfo
