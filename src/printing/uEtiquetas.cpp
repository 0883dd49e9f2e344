/*
 * Turns selected products into printed price or shelf labels through the label printer object that
 * TEtiquetas holds by reference. Settings come from one ini section, and products and categories
 * come from queries limited to the session's company. A print run sets up and activates the
 * printer, picks a layout by model number and a variant by printer language, sends the texts and
 * barcode, then deactivates it. Printer setup has to come before any label, because the language
 * test and the code choice remembered for one layout both read what setup stored.
 */
#include "printing/uEtiquetas.h"

#include "core/uConfigIni.h"
#include "core/uDataSet.h"
#include "core/uDm.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"

#include <QtMath>

namespace zunfo {

namespace {

const QString kSecao = QStringLiteral("ETIQUETA");

// The bare amount, for layouts that place "R$" as a separate text with its own font and position;
// reais() serves those that print both as one text.
QString valor(double v) { return FormataValor(v); }
QString reais(double v) { return QStringLiteral("R$ ") + FormataValor(v); }

// Centred in `largura` characters, the extra space on the right.
QString centralizado(const QString& s, int largura) {
    // A 7-character text in a width of 18 leaves 11 spaces: 5 go before it and 6 after. A text
    // longer than the width gives zero here and comes back whole, neither padded nor cut.
    const int sobra = qMax(0, largura - int(s.size()));
    return QString(sobra / 2, QLatin1Char(' ')) + s + QString(sobra - sobra / 2, QLatin1Char(' '));
}

QString semAcentos(const QString& s) { return TdmHelpers::doRemoveAcentos(s); }

}  // namespace

// The fallback layout is -1, which matches no case in ImprimeProduto, so printing is refused with
// a message until a layout has been chosen. Any non-zero LIMPA_MEMORIA counts as true.
TConfigEtiqueta TConfigEtiqueta::Ler() {
    TConfigEtiqueta c;
    c.Impressora = TConfigIni::LeString(kSecao, QStringLiteral("IMPRESSORA"), QString());
    c.Linguagem = TConfigIni::LeInteger(kSecao, QStringLiteral("LINGUAGEM"), 0);
    c.DPI = TConfigIni::LeInteger(kSecao, QStringLiteral("DPI"), 0);
    c.Avanco = TConfigIni::LeInteger(kSecao, QStringLiteral("AVANCO"), 0);
    c.Temperatura = TConfigIni::LeInteger(kSecao, QStringLiteral("TEMPERATURA"), 10);
    c.PaginaCodigo = TConfigIni::LeInteger(kSecao, QStringLiteral("PAGINA_CODIGO"), 0);
    c.MargemEsquerda = TConfigIni::LeInteger(kSecao, QStringLiteral("MARGEM_ESQUERDA"), 0);
    c.ModeloEtiqueta = TConfigIni::LeInteger(kSecao, QStringLiteral("MODELO_ETIQUETA"), -1);
    c.UsarCodigo = TConfigIni::LeInteger(kSecao, QStringLiteral("USAR_CODIGO"), 0);
    c.LimpaMemoria = TConfigIni::LeInteger(kSecao, QStringLiteral("LIMPA_MEMORIA"), 1) != 0;
    return c;
}

// Keys and section must stay the same as in Ler(), or a saved setting would read back as its
// default. The flag is stored as 1 or 0, the form Ler() tests against zero.
void TConfigEtiqueta::Gravar() const {
    TConfigIni::GravaString(kSecao, QStringLiteral("IMPRESSORA"), Impressora);
    TConfigIni::GravaInteger(kSecao, QStringLiteral("LINGUAGEM"), Linguagem);
    TConfigIni::GravaInteger(kSecao, QStringLiteral("DPI"), DPI);
    TConfigIni::GravaInteger(kSecao, QStringLiteral("AVANCO"), Avanco);
    TConfigIni::GravaInteger(kSecao, QStringLiteral("TEMPERATURA"), Temperatura);
    TConfigIni::GravaInteger(kSecao, QStringLiteral("PAGINA_CODIGO"), PaginaCodigo);
    TConfigIni::GravaInteger(kSecao, QStringLiteral("MARGEM_ESQUERDA"), MargemEsquerda);
    TConfigIni::GravaInteger(kSecao, QStringLiteral("MODELO_ETIQUETA"), ModeloEtiqueta);
    TConfigIni::GravaInteger(kSecao, QStringLiteral("USAR_CODIGO"), UsarCodigo);
    TConfigIni::GravaInteger(kSecao, QStringLiteral("LIMPA_MEMORIA"), LimpaMemoria ? 1 : 0);
}

// The order is significant: a caption's position is the number ImprimeProduto switches on, so a
// new layout belongs at the end and needs its own case there.
const QStringList& TEtiquetas::Modelos() {
    static const QStringList m{QStringLiteral("Etiqueta de Gondola"), QStringLiteral("Etiqueta de Preço (Centralizada)"),
                               QStringLiteral("Etiqueta de Preço (3 colunas)")};
    return m;
}

QStringList TEtiquetas::Categorias() {
    // The first entry is the marker that Produtos() takes as "no category filter", not a row of
    // the table.
    QStringList r{QString::fromLatin1(kTodas)};
    TQuery q;
    TParams p;
    p.CreateParam(QStringLiteral("emp"), DadosSessao().iEmp);
    Tdm::doOpenSQL(q, QStringLiteral("SELECT cat_002 FROM categoria WHERE emp_001 = :emp ORDER BY cat_002"), p);
    for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString();
    return r;
}

// Builds the query in steps, adding each filter together with its parameter, so that a parameter
// exists only when the text mentions it. The left joins keep products that have no category or
// unit; choosing a category then drops those without one.
QList<TProdutoEtiqueta> TEtiquetas::Produtos(const QString& aBusca, const QString& aCategoria) {
    QString sql = QStringLiteral(
        "SELECT m.gtin, m.mat_004, m.mat_003, m.mat_008, u.uni_003, c.cat_002 FROM materiais m "
        "LEFT JOIN categoria c ON c.cat_001 = m.cat_001 AND c.emp_001 = m.emp_001 "
        "LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
        "WHERE m.sit_001 = 4 AND m.emp_001 = :emp");
    TParams p;
    p.CreateParam(QStringLiteral("emp"), DadosSessao().iEmp);
    if (!aBusca.isEmpty()) {
        // strpos compares literally, so % and _ in the search text are ordinary characters, and
        // upper and lower case must match.
        sql += QStringLiteral(" AND strpos(m.mat_003, :busca) > 0");
        p.CreateParam(QStringLiteral("busca"), aBusca);
    }
    if (!aCategoria.isEmpty() && aCategoria != QLatin1String(kTodas)) {
        sql += QStringLiteral(" AND c.cat_002 = :categoria");
        p.CreateParam(QStringLiteral("categoria"), aCategoria);
    }
    sql += QStringLiteral(" ORDER BY m.mat_003");
    TQuery q;
    Tdm::doOpenSQL(q, sql, p);
    QList<TProdutoEtiqueta> r;
    for (q.First(); !q.Eof(); q.Next()) {
        // The tick and the quantity keep their defaults, unselected and 1, so Imprimir() skips a
        // product until the caller ticks it.
        TProdutoEtiqueta e;
        e.Gtin = q.FieldByName(QStringLiteral("gtin")).AsString();
        e.Codigo = q.FieldByName(QStringLiteral("mat_004")).AsString();
        e.Descricao = q.FieldByName(QStringLiteral("mat_003")).AsString();
        e.Valor = q.FieldByName(QStringLiteral("mat_008")).AsFloat();
        e.Unidade = q.FieldByName(QStringLiteral("uni_003")).AsString();
        e.Categoria = q.FieldByName(QStringLiteral("cat_002")).AsString();
        r << e;
    }
    return r;
}

// The printer is switched off before its properties change and on again only once all of them are
// set.
void TEtiquetas::doAjustarEtiqueta(const TConfigEtiqueta& c) {
    m_etq.Desativar();
    // The casts need a number inside the expected range, and the ini file may hold anything, so it
    // is clamped first: a stored language of 9 becomes 6 and -3 becomes 0.
    m_etq.DPI = static_cast<TZOReETQDPI>(qBound(0, c.DPI, 2));
    m_etq.Modelo = static_cast<TZOReETQModelo>(qBound(0, c.Linguagem, 6));
    m_etq.Porta = c.Impressora;
    m_etq.LimparMemoria = c.LimpaMemoria;
    m_etq.Temperatura = c.Temperatura;
    m_etq.Velocidade = -1;
    m_etq.BackFeed = true;
    m_etq.MargemEsquerda = c.MargemEsquerda;
    m_etq.PaginaDeCodigo = static_cast<TZOReETQPaginaCodigo>(qBound(0, c.PaginaCodigo, 6));
    // Kept in the object because doImprimeTresEtiquetasZebra receives no settings and still has to
    // know which code was chosen.
    m_usarCodigo = c.UsarCodigo;
    m_etq.Ativar();
}

// Checks the length, the digits and the GTIN-13 check digit; surrounding spaces are ignored.
bool TEtiquetas::GtinValido(const QString& aCodigo) {
    const QString c = aCodigo.trimmed();
    if (c.size() != 13) return false;
    int soma = 0;
    for (int i = 0; i < 13; ++i) {
        if (!c.at(i).isDigit()) return false;
        // Walks the first twelve digits from right to left with weights 3, 1, 3 and so on. For
        // 1234567890128 the sum is 92. A non-digit met early cannot slip through, since the loop
        // still tests all 13 positions before the sum is used.
        if (i < 12) soma += c.at(11 - i).digitValue() * (i % 2 == 0 ? 3 : 1);
    }
    // 92 leaves 2, and 10 - 2 gives 8, the last digit of 1234567890128. The outer remainder turns
    // 10 into 0 when the sum is a multiple of ten.
    return (10 - soma % 10) % 10 == c.at(12).digitValue();
}

void TEtiquetas::doVerificaExibicaoCodigo(const QString& aCodigo, TZOReETQBarraTipo& aTipoCodigo, bool& aExibeCodigo) {
    aExibeCodigo = !aCodigo.trimmed().isEmpty();
    aTipoCodigo = GtinValido(aCodigo) ? TZOReETQBarraTipo::barEAN13 : TZOReETQBarraTipo::barCode39;
    // A blank code fails the GTIN test and would be left as Code 39, so this line runs last to put
    // it back to EAN-13.
    if (!aExibeCodigo) aTipoCodigo = TZOReETQBarraTipo::barEAN13;
}

// Sends one label's content only; ImprimeProduto closes and prints it. Descriptions are cut at 32
// characters.
void TEtiquetas::doImprimeGondolaPPLAouPPLB(const QString& aDescricao, const QString& aCategoria, const QString& aCodigo,
                                            double aValor) {
    TZOReETQBarraTipo tipo;
    bool exibe;
    doVerificaExibicaoCodigo(aCodigo, tipo, exibe);
    m_etq.IniciarEtiqueta();
    m_etq.ImprimirTexto(QStringLiteral("2"), 2, 2, 3, 3, aDescricao.left(32));
    m_etq.ImprimirTexto(QStringLiteral("2"), 2, 1, 8, 3, aCategoria.toUpper());
    m_etq.ImprimirBarras(tipo, 2, 2, 13, 5, aCodigo, 10, exibe);
    m_etq.ImprimirTexto(QStringLiteral("3"), 3, 2, 18, 33, QStringLiteral("R$"));
    m_etq.ImprimirTexto(QStringLiteral("3"), 4, 4, 11, 51, valor(aValor));
}

// Same content as the PPLA/PPLB variant, with the fonts, sizes and positions of the other
// languages, so a change of content belongs in both.
void TEtiquetas::doImprimeGondolaZebra(const QString& aDescricao, const QString& aCategoria, const QString& aCodigo,
                                       double aValor) {
    TZOReETQBarraTipo tipo;
    bool exibe;
    doVerificaExibicaoCodigo(aCodigo, tipo, exibe);
    m_etq.IniciarEtiqueta();
    m_etq.ImprimirTexto(QStringLiteral("0"), 60, 60, 3, 3, aDescricao.left(32));
    m_etq.ImprimirTexto(QStringLiteral("0"), 60, 60, 8, 3, aCategoria.toUpper());
    m_etq.ImprimirBarras(tipo, 2, 2, 13, 5, aCodigo, 10, exibe);
    m_etq.ImprimirTexto(QStringLiteral("A"), 100, 100, 18, 32, QStringLiteral("R$"));
    m_etq.ImprimirTexto(QStringLiteral("A"), 120, 120, 15, 50, valor(aValor));
}

void TEtiquetas::doImprimeCentralizadoPPLAouPPLB(const QString& aDescricao, const QString& aCodigo, double aValor) {
    TZOReETQBarraTipo tipo;
    bool exibe;
    doVerificaExibicaoCodigo(aCodigo, tipo, exibe);
    m_etq.IniciarEtiqueta();
    // The description is split by position, not at a word: 30 characters give lines of 22 and 8,
    // and whatever follows the 44th is dropped.
    m_etq.ImprimirTexto(QStringLiteral("2"), 1, 1, 2, 27, aDescricao.mid(0, 22), true);
    m_etq.ImprimirTexto(QStringLiteral("2"), 1, 1, 5, 27, aDescricao.mid(22, 22), true);
    m_etq.ImprimirTexto(QStringLiteral("3"), 1, 1, 8, 27, centralizado(reais(aValor), 18));
    m_etq.ImprimirBarras(tipo, 2, 2, 12, 30, aCodigo, 7, exibe);
    m_etq.ImprimirTexto(QStringLiteral("3"), 1, 1, 20, 27, QString(19, QLatin1Char(' ')));
}

// Here the amount and "R$" are separate texts at fixed positions, with no padding by spaces as in
// the PPLA/PPLB variant.
void TEtiquetas::doImprimeCentralizadoZebra(const QString& aDescricao, const QString& aCodigo, double aValor) {
    TZOReETQBarraTipo tipo;
    bool exibe;
    doVerificaExibicaoCodigo(aCodigo, tipo, exibe);
    m_etq.IniciarEtiqueta();
    m_etq.ImprimirTexto(QStringLiteral("0"), 60, 60, 3, 3, aDescricao.mid(0, 22));
    m_etq.ImprimirTexto(QStringLiteral("0"), 60, 60, 8, 3, aDescricao.mid(22, 22));
    m_etq.ImprimirTexto(QStringLiteral("A"), 120, 120, 15, 50, valor(aValor));
    m_etq.ImprimirBarras(tipo, 2, 2, 13, 5, aCodigo, 10, exibe);
    m_etq.ImprimirTexto(QStringLiteral("A"), 100, 100, 18, 32, QStringLiteral("R$"));
}

void TEtiquetas::doImprimeTresEtiquetasPPLAouPPLB(const QString& aDescricao, const QString& aCodigo, double aValor) {
    TZOReETQBarraTipo tipo;
    bool exibe;
    doVerificaExibicaoCodigo(aCodigo, tipo, exibe);
    m_etq.IniciarEtiqueta();
    const bool code39 = tipo == TZOReETQBarraTipo::barCode39;
    // The same product is drawn at three horizontal positions inside one started label, so the
    // printer treats the whole row as a single label.
    for (int coluna : {1, 35, 70}) {
        m_etq.ImprimirTexto(QStringLiteral("2"), 1, 1, 2, coluna, aDescricao.left(20));
        m_etq.ImprimirTexto(QStringLiteral("2"), 1, 2, 5, coluna, reais(aValor));
        m_etq.ImprimirBarras(tipo, code39 ? 4 : 2, code39 ? 3 : 2, 13, coluna, aCodigo, 7, exibe);
    }
}

void TEtiquetas::doImprimeTresEtiquetasZebra(const QString& aDescricao, const QString& aCodigo, double aValor) {
    TZOReETQBarraTipo tipo;
    bool exibe;
    doVerificaExibicaoCodigo(aCodigo, tipo, exibe);
    m_etq.IniciarEtiqueta();
    const bool ean = tipo == TZOReETQBarraTipo::barEAN13;
    for (int coluna : {1, 37, 73}) {
        m_etq.ImprimirTexto(QStringLiteral("0"), 20, 20, 3, coluna, aDescricao.left(20));
        m_etq.ImprimirTexto(QStringLiteral("0"), 30, 30, 7, coluna + 1, reais(aValor));
        m_etq.ImprimirBarras(tipo, 2, 2, 11, coluna + 1, aCodigo, ean ? 7 : 50, exibe);
        // The chosen product code is also written as plain text; the test relies on
        // doAjustarEtiqueta having stored the choice.
        if (m_usarCodigo == 1) m_etq.ImprimirTexto(QStringLiteral("0"), 20, 20, 18, coluna + 1, aCodigo);
    }
}

// Expects the printer to be set up already, since primeiroConjunto() reads the language from it.
// Accents are removed from the description and category before they reach a layout, and the length
// cuts there apply to the result.
void TEtiquetas::ImprimeProduto(const TProdutoEtiqueta& p, const TConfigEtiqueta& c, int aQtde) {
    const QString descricao = semAcentos(p.Descricao);
    const QString categoria = semAcentos(p.Categoria) + QStringLiteral(" | ") + p.Unidade;
    const QString codigo = c.UsarCodigo == 1 ? p.Codigo : p.Gtin;
    const bool primeiro = primeiroConjunto();
    switch (c.ModeloEtiqueta) {
    case 0:
    case 1:
        if (c.ModeloEtiqueta == 0) {
            if (primeiro) doImprimeGondolaPPLAouPPLB(descricao, categoria, codigo, p.Valor);
            else doImprimeGondolaZebra(descricao, categoria, codigo, p.Valor);
        } else {
            if (primeiro) doImprimeCentralizadoPPLAouPPLB(descricao, codigo, p.Valor);
            else doImprimeCentralizadoZebra(descricao, codigo, p.Valor);
        }
        m_etq.FinalizarEtiqueta(1, c.Avanco);
        // The label is built once and the printer is asked for the copies; a quantity of 0 or less
        // still prints one.
        m_etq.Imprimir(qMax(1, aQtde), c.Avanco);
        break;
    case 2:
        // Rounds the quantity up to whole rows of three: 3 labels take one row, 4 take two and so
        // yield 6. Each row is built and printed on its own.
        for (int linha = 0; linha < (qMax(1, aQtde) + 2) / 3; ++linha) {
            if (primeiro) doImprimeTresEtiquetasPPLAouPPLB(descricao, codigo, p.Valor);
            else doImprimeTresEtiquetasZebra(descricao, codigo, p.Valor);
            m_etq.FinalizarEtiqueta(1, c.Avanco);
            m_etq.Imprimir(1, c.Avanco);
        }
        break;
    // Reached before any label is started; both callers switch the printer off and pass the error
    // on.
    default: throw Exception(QStringLiteral("Selecione o Tipo de Etiqueta !"));
    }
}

// Settings are written first, so they stay saved even if printing then fails. An error on one
// product stops the ones after it, while labels already sent are not undone.
void TEtiquetas::Imprimir(const QList<TProdutoEtiqueta>& aProdutos, const TConfigEtiqueta& aCfg) {
    aCfg.Gravar();
    doAjustarEtiqueta(aCfg);
    try {
        for (const TProdutoEtiqueta& p : aProdutos)
            if (p.Selecionado) ImprimeProduto(p, aCfg, p.Qtde);
    } catch (...) {
        m_etq.Desativar();
        throw;
    }
    m_etq.Desativar();
}

// Ignores the product's tick and quantity, and does not write the settings it is given.
void TEtiquetas::Testar(const TProdutoEtiqueta& aProduto, const TConfigEtiqueta& aCfg) {
    doAjustarEtiqueta(aCfg);
    try {
        ImprimeProduto(aProduto, aCfg, 1);
    } catch (...) {
        m_etq.Desativar();
        throw;
    }
    m_etq.Desativar();
}

}  // namespace zunfo
