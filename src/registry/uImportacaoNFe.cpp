/*
 * Brings a supplier's NF-e into stock, from the XML text to the posted entry. Carrega checks the
 * text and fills m_cab and m_itens; the header is read first because the item links are looked up
 * by the supplier id it sets. The items are then linked to own products or ingredients in memory,
 * until Processa writes the entry, stock, costs and payables in one transaction. Desfaz works from
 * the rows Processa stored, not from the loaded invoice. m_duplicada closes a loaded invoice to
 * linking, item removal and processing.
 */
#include "registry/uImportacaoNFe.h"

#include "registry/uConfereCadastro.h"
#include "registry/uConfereNFeFornecedor.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uArredondamento.h"
#include "core/uConfigIni.h"
#include "core/uDmConsultas.h"
#include "core/uDmHelpers.h"
#include "core/uFuncoesDB.h"
#include "core/uMovimentaEstoque.h"
#include "core/uPostagemSQL.h"
#include "core/uSessao.h"
#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uZOReNFe.h"
#include "registry/uSqlRegistro.h"

#include <QFile>
#include <QSet>

namespace zunfo::registry {


namespace {

const QString kSecao = QStringLiteral("IMPORTACAO_XML");

double d(const Currency& c) { return c.ToDouble(); }

// Price of one stock unit out of a purchase unit: a box at 30.00 with factor 12 gives 2.50, and
// 10.00 with factor 3 gives 3.33. A factor of 0 gives 0 instead of a division by zero.
double custoPorUnidade(double valor, double fator) { return fator > 0 ? RoundABNT(valor / fator, 2) : 0.0; }

// The ID attribute is the access key with "NFe" in front. The bare key is what entrada_nf stores,
// so the duplicate check and the insert must both go through here.
QString chaveDe(const TNFe& nfe) {
    QString id = nfe.infNFe.ID;
    if (id.startsWith(QLatin1String("NFe"))) id.remove(0, 3);
    return id;
}

// Runs one step under the text that names it. decltype(auto) hands the step's own result on
// unchanged, which lets the callers assign ids and optionals straight from it.
template <class Work>
decltype(auto) passo(const char* prefixo, Work&& work) {
    return Postagem::ComPrefixo(QString::fromUtf8(prefixo), std::forward<Work>(work));
}

// The own item's description, unit and stock, or none when it is gone.
struct TDadosInterno {
    QString Descricao, Und;
    double Estoque = 0;
};
// "P" reads materiais and any other kind reads composicao, both within the logged company. The
// unit is a LEFT JOIN, so an item without one is still found and has an empty unit.
std::optional<TDadosInterno> dadosInterno(int id, const QString& tipo) {
    QSqlQuery q = ExecutaSql(
        tipo == QLatin1String("P")
            ? QStringLiteral("SELECT COALESCE(m.mat_003, ''), COALESCE(u.uni_003, ''), COALESCE(m.mat_016, 0) FROM materiais m "
                             "LEFT JOIN unidades u ON u.uni_001 = m.uni_001 AND u.emp_001 = m.emp_001 "
                             "WHERE m.mat_001 = ? AND m.emp_001 = ?")
            : QStringLiteral("SELECT COALESCE(c.descricao, ''), COALESCE(u.uni_003, ''), COALESCE(c.estoque, 0) FROM "
                             "composicao c LEFT JOIN unidades u ON u.uni_001 = c.id_unidade AND u.emp_001 = c.id_empresa "
                             "WHERE c.id_composicao = ? AND c.id_empresa = ?"),
        {id, DadosSessao().iEmp});
    if (!q.next()) return std::nullopt;
    return TDadosInterno{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble()};
}

// Pads to three digits without cutting longer numbers: 7 gives "007" and 1234 stays "1234".
QString numero3(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

QString cnpjDaEmpresa() {
    QSqlQuery q =
        ExecutaSql(QStringLiteral("SELECT COALESCE(emp_004, '') FROM empresas WHERE emp_001 = ?"), {DadosSessao().iEmp});
    return q.next() ? q.value(0).toString() : QString();
}

// The tax GTIN, or the product's own when the invoice gives none for taxation.
QString gtinDoItem(const TProd& p) {
    // The fallback depends on the tax GTIN being blank or "SEM GTIN", not on its validity: one
    // that is present but fails ValidarGTIN gives an empty result, and the product's own is not
    // tried.
    const QString trib = p.cEANTrib.trimmed();
    const bool semTrib = trib.isEmpty() || trib.compare(QLatin1String("SEM GTIN"), Qt::CaseInsensitive) == 0;
    const QString gtin = semTrib ? p.cEAN.trimmed() : trib;
    return ValidarGTIN(gtin) ? gtin : QString();
}

}  // namespace

TConfigImportacaoNFe TConfigImportacaoNFe::Le() {
    TConfigImportacaoNFe c;
    // Only the part shared with other purchases is assigned through the base reference;
    // DiluirImpostos keeps its default until the next line reads it, and that default also serves
    // when the key is missing.
    static_cast<TConfigCompra&>(c) = TConfigCompra::Le(kSecao);
    c.DiluirImpostos = TConfigIni::LeBoolean(kSecao, QStringLiteral("DILUIR_IMPOSTOS"), c.DiluirImpostos);
    return c;
}

void TConfigImportacaoNFe::Grava() const {
    TConfigCompra::Grava(kSecao);
    TConfigIni::GravaBoolean(kSecao, QStringLiteral("DILUIR_IMPOSTOS"), DiluirImpostos);
}

// The file's content is taken as UTF-8. The byte order mark is cut off first, so that the text
// given to Carrega begins with the XML itself.
void TImportacaoNFe::CarregaArquivo(const QString& caminho, bool diluir) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Arquivo não encontrado: ") + caminho);
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    Carrega(QString::fromUtf8(bytes), diluir);
}

// The state of the previous invoice is dropped before the first check, so a text refused by the
// checks leaves nothing loaded and Processa refuses to run. The order below matters: the text is
// examined as text, then parsed, then compared with the company and the database, and only then
// read into the members.
void TImportacaoNFe::Carrega(const QString& xml, bool diluir) {
    m_carregada = false;
    m_duplicada = false;
    m_cab = TCabecalhoNFe();
    m_itens.clear();
    m_xml.clear();
    // The collection cuts the NFe element out of the text, so a declaration around it would
    // go unseen; a supplier's invoice never carries one.
    if (xml.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive) ||
        xml.contains(QLatin1String("<!ENTITY"), Qt::CaseInsensitive))
        throw Exception(QStringLiteral("O arquivo XML contém declarações DOCTYPE ou ENTITY e não pode ser lido."));
    const QString estrutura = ConfereEstruturaNFe(xml);
    if (!estrutura.isEmpty()) throw Exception(estrutura);
    TZOReNFe componente;
    TNotasFiscais& notas = componente.NotasFiscais();
    notas.Clear();
    try {
        notas.LoadFromString(xml, false);
    } catch (const EAbort&) {
        // An abort is passed on as it is; the general handler below would turn it into an error
        // message.
        throw;
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("O arquivo não pôde ser lido como NF-e: ") + e.message());
    }
    passo("[ERRO AO CONSULTAR NOTA FISCAL DUPLICADA] ", [&] {
        // This test guards every notas[0] that follows.
        if (notas.Count() == 0) throw Exception(QStringLiteral("O arquivo não contém uma NF-e."));
    });
    // Before anything of it is written (the supplier included).
    const TConferenciaNFe conferencia =
        ConfereNFeFornecedor(xml, notas[0].NFe(), cnpjDaEmpresa(), TDFeSSL().PathCertificadosCAEfetivo());
    // A refusal is final, while doubts are put to the user. Any answer but yes leaves through
    // EAbort, before the supplier or anything else has been written.
    if (!conferencia.Recusa.isEmpty()) throw Exception(conferencia.Recusa);
    if (!conferencia.Duvidas.isEmpty() &&
        Dialog::Sistema::TDialog::QuestionWarning(QStringLiteral("ATENÇÃO"), TextoDuvidas(conferencia.Duvidas)) !=
            Dialog::Sistema::mrYes)
        throw EAbort();
    passo("[ERRO AO CONSULTAR NOTA FISCAL DUPLICADA] ", [&] {
        // The access key is unique in the whole database: one invoice enters one company once.
        QSqlQuery q = ExecutaSql(QStringLiteral("SELECT 1 FROM entrada_nf WHERE chave = ?"), {chaveDe(notas[0].NFe())});
        // A known key does not stop the reading: the invoice is still shown, but the flag makes
        // Vincula, ExcluiItem and Processa decline.
        m_duplicada = q.next();
    });
    const TNFe& nfe = notas[0].NFe();
    m_xml = xml;
    m_carregada = true;
    // The wait window names the step being read and closes also when a step fails.
    struct Aguarde {
        TAguarde* janela = nullptr;
        void Mostra(const QString& texto) {
            // The previous window is closed before the next opens, so the single pointer is enough
            // for the destructor to close the last one.
            FechaAguarde(janela);
            janela = MostraAguarde(texto, QString());
        }
        ~Aguarde() { FechaAguarde(janela); }
    } aguarde;
    aguarde.Mostra(QStringLiteral("Lendo Cabeçalho da Nota Fiscal ..."));
    passo("[ERRO LEITURA DO CABEÇALHO] ", [&] { lerCabecalho(nfe); });
    aguarde.Mostra(QStringLiteral("Lendo Produtos da Nota Fiscal ..."));
    passo("[ERRO LEITURA DOS ITENS] ", [&] { lerItens(nfe, diluir); });
}

QString TImportacaoNFe::TextoDuplicada() const {
    return QStringLiteral("NF-e ") + numero3(m_cab.Numero) +
           QStringLiteral(" já foi importada, será permitido apenas visualização.");
}

// Besides filling m_cab, this finds or registers the supplier. That happens at reading time,
// outside the transaction of Processa, so a newly registered supplier stays even if the invoice is
// never processed.
void TImportacaoNFe::lerCabecalho(const TNFe& nfe) {
    m_cab.Chave = chaveDe(nfe);
    m_cab.Serie = nfe.Ide.serie;
    m_cab.Numero = nfe.Ide.nNF;
    m_cab.DataEmissao = nfe.Ide.dEmi;
    m_cab.ValorProduto = d(nfe.Total.ICMSTot.vProd);
    m_cab.ValorTotal = d(nfe.Total.ICMSTot.vNF);
    m_cab.Fornecedor = nfe.Emit.xNome.toUpper().left(100);
    m_cab.CnpjFornecedor = nfe.Emit.CNPJCPF;
    // A supplier matches by legal name or by document. The "<> ''" guard keeps an emitter without
    // a document from matching suppliers whose own document is blank. If several match, the lowest
    // id is taken, so repeated readings choose the same one.
    const std::optional<int> achado = passo("[ERRO AO CONSULTAR FORNECEDOR] ", [&]() -> std::optional<int> {
        QSqlQuery q = ExecutaSql(QStringLiteral("SELECT id_fornecedor FROM fornecedor WHERE id_empresa = ? AND "
                                                "(razao_social = ? OR (? <> '' AND (cnpj = ? OR cpf = ?))) "
                                                "ORDER BY id_fornecedor LIMIT 1"),
                                 {DadosSessao().iEmp, nfe.Emit.xNome, nfe.Emit.CNPJCPF, nfe.Emit.CNPJCPF, nfe.Emit.CNPJCPF});
        if (q.next()) return q.value(0).toInt();
        return std::nullopt;
    });
    const QString ie = nfe.Emit.IE.trimmed().left(20);
    if (achado) {
        m_cab.IdFornecedor = *achado;
        // A supplier registered before without its state registration gets the invoice's.
        if (!ie.isEmpty())
            passo("[ERRO AO GRAVAR FORNECEDOR] ", [&] {
                ExecutaSql(QStringLiteral("UPDATE fornecedor SET inscricao_estadual = ? WHERE id_fornecedor = ? AND "
                                          "id_empresa = ? AND COALESCE(trim(inscricao_estadual), '') = ''"),
                           {ie, *achado, DadosSessao().iEmp});
            });
        return;
    }
    m_cab.IdFornecedor = passo("[ERRO AO GRAVAR FORNECEDOR] ", [&] {
        const QString doc = TdmHelpers::LimparString(nfe.Emit.CNPJCPF);
        // The document is checked only on this path, where a supplier is about to be created; one
        // that was found by the query above is taken as registered.
        if (TipoDocumento(doc) == TDocumento::Invalido)
            throw Exception(TextoDocumentoInvalido(QStringLiteral("CNPJ/CPF do emitente da nota"), nfe.Emit.CNPJCPF));
        // Eleven digits are a CPF, a person; what else passed the check is a CNPJ, a company.
        // Exactly one of the two columns is filled, the other gets an empty text.
        const bool pessoa = doc.size() == 11;
        const auto& e = nfe.Emit.EnderEmit;
        // The trade name is optional in an NF-e, and the legal name stands in for it.
        const QString fantasia = (nfe.Emit.xFant.trimmed().isEmpty() ? nfe.Emit.xNome : nfe.Emit.xFant).toUpper();
        // The CEP keeps its leading zero as the 8 digits it is.
        const QString cep = e.CEP > 0 ? QStringLiteral("%1").arg(e.CEP, 8, 10, QLatin1Char('0')) : QString();
        QSqlQuery q = ExecutaSql(
            QStringLiteral("INSERT INTO fornecedor (tipo_pessoa, cpf, cnpj, nome_fantasia, razao_social, id_usuario_cadastro, "
                           "id_empresa, endereco_logradouro, endereco_numero, endereco_bairro, endereco_cidade, endereco_uf, "
                           "endereco_cep, data_cadastro, id_situacao, codigo_ibge, inscricao_estadual) VALUES (?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, localtimestamp, 4, ?, ?) RETURNING id_fornecedor"),
            {pessoa ? QStringLiteral("F") : QStringLiteral("J"), pessoa ? doc.left(11) : QString(),
             pessoa ? QString() : doc.left(14), fantasia.left(100), m_cab.Fornecedor, DadosSessao().iUsuario,
             DadosSessao().iEmp, e.xLgr.left(100), e.nro.left(20), e.xBairro.left(100), e.xMun.left(100), e.UF.left(2), cep,
             e.cMun > 0 ? QString::number(e.cMun) : QString(), ie});
        q.next();
        return q.value(0).toInt();
    });
}

// Applies a remembered link to an item. QtdeCompra and ValorUnitario must already be final, shared
// costs included, because the entry values derive from them: 5 boxes at 30.00 with factor 12
// become 60 units at 2.50. Referenciado tells Processa that the link is already stored and need
// not be inserted again. If the own item no longer exists, the item is left as it was.
void TImportacaoNFe::carregaVinculo(TItemNFe& item, int idInterno, const QString& tipo, double fator) const {
    const auto dados = passo("[ERRO AO CONSULTAR PRODUTO] ", [&] { return dadosInterno(idInterno, tipo); });
    if (!dados) return;  // the own item is gone: the link is not used
    item.Vinculado = true;
    item.Referenciado = true;
    item.IdInterno = idInterno;
    item.Tipo = tipo;
    item.QtdeConversao = fator;
    item.QtdeEntrada = item.QtdeCompra * fator;
    item.UndEntrada = dados->Und;
    item.DescricaoInterna = dados->Descricao;
    item.EstoqueAtual = dados->Estoque;
    item.ValorUnitarioEntrada = custoPorUnidade(item.ValorUnitario, fator);
}

// Builds one TItemNFe for each product line. Within an item the order counts: quantity and price
// come first, then the shared costs, then the links that compute from them.
void TImportacaoNFe::lerItens(const TNFe& nfe, bool diluir) {
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const TDetCollectionItem& det = nfe.Det[i];
        const TProd& p = det.Prod;
        TItemNFe it;
        it.CodigoProduto = p.cProd.left(60);
        it.Descricao = p.xProd.toUpper().left(120);
        it.Item = p.nItem;
        it.QtdeCompra = d(p.qCom);
        it.UndCompra = p.uCom.toUpper();
        // ValorUnitarioPuro keeps the invoice's price, whatever is added to ValorUnitario below.
        it.ValorUnitario = it.ValorUnitarioPuro = p.vUnCom;
        it.ValorTotal = d(p.vProd);
        // Spreads insurance, freight, other charges, ICMS-ST and IPI of the line over its units:
        // 10 units at 5.00 with 8.00 freight and 12.00 IPI cost 5.00 + 20.00 / 10 = 7.00 each. The
        // quantity test prevents a division by zero. ValorTotal stays the invoice's product value.
        if (diluir && it.QtdeCompra > 0)
            it.ValorUnitario += (d(p.vSeg) + d(p.vFrete) + d(p.vOutro) + d(det.Imposto.ICMS.vICMSST) +
                                 d(det.Imposto.IPI.vIPI)) /
                                it.QtdeCompra;
        // First attempt: the supplier's own product code, as remembered from an earlier import.
        // The lowest id decides between several rows.
        passo("[ERRO CONSULTA REFERÊNCIA DO PRODUTO] ", [&] {
            QSqlQuery q = ExecutaSql(QStringLiteral("SELECT id_interno, tipo, qtde_conversao FROM material_fornecedor "
                                                    "WHERE codigo_produto_fornecedor = ? AND id_fornecedor = ? ORDER BY id LIMIT 1"),
                                     {p.cProd, m_cab.IdFornecedor});
            if (q.next()) carregaVinculo(it, q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble());
        });
        it.Gtin = gtinDoItem(p).left(15);
        // Second attempt, by barcode, among the products already linked to this supplier. It runs
        // even when the code was found, and a hit replaces that link. The join to materiais keeps
        // it to products of the logged company, since ingredients are not matched by GTIN.
        if (!it.Gtin.isEmpty()) {
            passo("[ERRO CONSULTA GTIN DO PRODUTO] ", [&] {
                QSqlQuery q = ExecutaSql(QStringLiteral("SELECT mf.id_interno, mf.tipo, mf.qtde_conversao FROM material_fornecedor mf "
                                                        "JOIN materiais m ON m.mat_001 = mf.id_interno AND m.emp_001 = ? "
                                                        "WHERE mf.tipo = 'P' AND mf.id_fornecedor = ? AND m.gtin = ? "
                                                        "ORDER BY mf.id LIMIT 1"),
                                         {DadosSessao().iEmp, m_cab.IdFornecedor, it.Gtin});
                if (q.next()) carregaVinculo(it, q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble());
            });
        }
        const TICMS& icms = det.Imposto.ICMS;
        it.Cfop = p.CFOP;
        it.Ncm = p.NCM;
        it.Origem = OrigemMercadoriaToCodigo(icms.orig).toInt();
        // An emitter under the normal regime classifies its lines by CST, one under Simples
        // Nacional by CSOSN; both end up in the same field and are told apart by their value
        // below.
        const bool normal = nfe.Emit.CRT == TpcnCRT::crtRegimeNormal;
        it.CstIcms = normal ? CSTIcmsToStr(icms.CST) : CSOSNIcmsToStr(icms.CSOSN);
        // With CST 10 the tax substitution is charged in this very invoice, so the values come
        // from its own ST fields. CST 60 and CSOSN 500 mean it was withheld earlier in the chain,
        // so the branch below reads the "Ret" fields instead. Other codes leave the retention
        // fields at their defaults.
        if (it.CstIcms == QLatin1String("10")) {
            it.AliquotaIcmsRetido = d(icms.pICMSST);
            if (it.QtdeEntrada > 0) {
                it.BaseIcmsRetido = d(icms.vBCST);
                it.ValorIcmsRetido = d(icms.vICMSST);
                it.ValorIcmsSubstituto = d(icms.vICMS);
            }
        } else if (it.CstIcms == QLatin1String("60") || it.CstIcms == QLatin1String("500")) {
            it.AliquotaIcmsRetido = d(icms.pST);
            if (it.QtdeEntrada > 0) {
                it.BaseIcmsRetido = d(icms.vBCSTRet);
                it.ValorIcmsRetido = d(icms.vICMSSTRet);
                it.ValorIcmsSubstituto = d(icms.vICMSSubstituto);
            }
        }
        if (p.CEST != QLatin1String("1111111") && p.CEST != QLatin1String("0000000")) it.Cest = p.CEST;
        m_itens << it;
    }
}

// Links an item in memory only; the database learns of it in Processa, which stores the link of an
// item that is not yet Referenciado. The refusals come in order: item, own product or ingredient,
// factor.
std::optional<QString> TImportacaoNFe::Vincula(int indice, const std::optional<TItemCompra>& item, double fator) {
    if (indice < 0 || indice >= m_itens.size() || m_duplicada) return QStringLiteral("Não existe um Item selecionado !");
    if (!item || item->Id <= 0) return QStringLiteral("Selecione o Produto ou Ingrediente cadastrado no ZUNFO !");
    // Written as a negation so that a factor that is not a number is refused as well; "fator <= 0"
    // would let it pass.
    if (!(fator > 0)) return QStringLiteral("Preencha o campo \"Equivale a\" para fazer a conversão de unidade !");
    TItemNFe& it = m_itens[indice];
    it.Vinculado = true;
    it.DescricaoInterna = item->Descricao;
    it.QtdeEntrada = it.QtdeCompra * fator;
    it.QtdeConversao = fator;
    it.ValorUnitarioEntrada = custoPorUnidade(it.ValorUnitario, fator);
    it.Tipo = item->Letra();
    it.EstoqueAtual = item->Estoque;
    it.IdInterno = item->Id;
    it.UndEntrada = item->Und;
    return std::nullopt;
}

// Changes the factor and recomputes what depends on it, the entry quantity and the unit cost. An
// index out of range is ignored without a refusal text, unlike in Vincula.
std::optional<QString> TImportacaoNFe::AlteraFator(int indice, double fator) {
    if (indice < 0 || indice >= m_itens.size()) return std::nullopt;
    if (!(fator > 0)) return QStringLiteral("O fator de conversão precisa ser maior que zero !");
    TItemNFe& it = m_itens[indice];
    it.QtdeConversao = fator;
    it.QtdeEntrada = it.QtdeCompra * fator;
    it.ValorUnitarioEntrada = custoPorUnidade(it.ValorUnitario, fator);
    return std::nullopt;
}

// Unlike the other edits this one reaches the database at once: every row tying the own item to
// this supplier goes, also under other supplier codes. The delete comes before the fields are
// cleared because it needs Tipo and IdInterno, and because a failure then leaves the item linked
// as before.
void TImportacaoNFe::RemoveVinculo(int indice) {
    if (indice < 0 || indice >= m_itens.size()) return;
    TItemNFe& it = m_itens[indice];
    if (it.Vinculado)
        passo("ERRO AO REMOVER VÍNCULO: ", [&] {
            ExecutaSql(QStringLiteral("DELETE FROM material_fornecedor WHERE tipo = ? AND id_interno = ? AND id_fornecedor = ?"),
                       {it.Tipo, it.IdInterno, m_cab.IdFornecedor});
        });
    it.Vinculado = false;
    it.DescricaoInterna.clear();
    it.QtdeEntrada = 0;
    it.QtdeConversao = 0;
    it.ValorUnitarioEntrada = 0;
    it.IdInterno = 0;
    it.Tipo.clear();
    it.UndEntrada.clear();
    it.Referenciado = false;
}

// Takes the line out of the loaded list only. The items after it move up by one, so indexes held
// by the caller are stale afterwards.
void TImportacaoNFe::ExcluiItem(int indice) {
    if (m_duplicada || indice < 0 || indice >= m_itens.size()) return;
    m_itens.removeAt(indice);
}

// An empty list counts as not linked, so an invoice whose items were all removed cannot be
// processed.
bool TImportacaoNFe::TodosVinculados() const {
    if (m_itens.isEmpty()) return false;
    for (const TItemNFe& it : m_itens)
        if (!it.Vinculado) return false;
    return true;
}

QString TImportacaoNFe::TextoNaoVinculados() {
    return QStringLiteral("Existem Produtos não Vinculados, execute um dos passos abaixo:\r\n\r\n"
                          "- Vincule os Produtos da NF-e em vermelho com Itens cadastrados no ZUNFO\r\n\r\n"
                          "- Remova o item em vermelho da NF-e clicando com o botão direto do mouse no item");
}

// Posts the loaded invoice and returns the id of the new entry. Header, items, links, stock,
// costs, retention values and payables share one transaction, and the header goes first because
// its id is needed by the item and payable rows.
int TImportacaoNFe::Processa(const TConfigImportacaoNFe& config, int idUsuario) {
    if (!m_carregada) throw Exception(QStringLiteral("Nenhuma NF-e carregada !"));
    if (m_duplicada) throw Exception(TextoDuplicada());
    if (!TodosVinculados()) throw Exception(TextoNaoVinculados());
    const int nota = m_cab.Numero;
    const auto regra = static_cast<TCalculoCusto>(config.CalculoCusto);
    TTransacao transacao;
    const int id = passo("[ERRO AO GRAVAR CABEÇALHO DA NOTA FISCAL] ", [&] {
        // The unique key waits for another station importing the same invoice and then skips.
        QSqlQuery q = ExecutaSql(
            QStringLiteral("INSERT INTO entrada_nf (id_empresa, numero, serie, chave, id_fornecedor, data_entrada, data_emissao, "
                           "valor_total, xml) VALUES (?, ?, ?, ?, ?, localtimestamp, ?, ?, ?) ON CONFLICT (chave) DO NOTHING "
                           "RETURNING id"),
            {DadosSessao().iEmp, nota, m_cab.Serie, m_cab.Chave, m_cab.IdFornecedor, m_cab.DataEmissao, m_cab.ValorTotal,
             m_xml});
        // No returned row means the key was already there. This catches an invoice that another
        // station entered after Carrega had looked, when m_duplicada is still false.
        if (!q.next()) throw Exception(TextoDuplicada());
        return q.value(0).toInt();
    });
    // Supplier codes whose link was inserted in this run. An invoice may list one code on several
    // lines, and the link is then written for the first of them.
    QSet<QString> lembrados;
    for (const TItemNFe& it : m_itens) {
        passo("[ERRO AO GRAVAR ITENS DA NOTA FISCAL] ", [&] {
            // The id, kind and entry quantity stored here are what Desfaz later takes out of
            // stock.
            ExecutaSql(QStringLiteral("INSERT INTO entrada_nf_produto (id_entrada_nf, id_interno, tipo, codigo_produto, gtin, "
                                      "descricao, qtde_compra, qtde_entrada, valor_unitario, valor_unitario_entrada, valor_total) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {id, it.IdInterno, it.Tipo, it.CodigoProduto, it.Gtin, it.Descricao, it.QtdeCompra, it.QtdeEntrada,
                        it.ValorUnitario, it.ValorUnitarioEntrada, it.ValorTotal});
        });
        if (!it.Referenciado && !lembrados.contains(it.CodigoProduto)) {
            lembrados.insert(it.CodigoProduto);
            passo("[ERRO AO GRAVAR REFERÊNCIA PRODUTO X FORNECEDOR] ", [&] {
                ExecutaSql(QStringLiteral("INSERT INTO material_fornecedor (tipo, id_interno, codigo_produto_fornecedor, "
                                          "id_fornecedor, descricao, qtde_conversao) VALUES (?, ?, ?, ?, ?, ?)"),
                           {it.Tipo, it.IdInterno, it.CodigoProduto, m_cab.IdFornecedor, it.Descricao, it.QtdeConversao});
            });
        }
    }
    for (const TItemNFe& it : m_itens)
        passo("ERRO AO AJUSTAR ESTOQUE: \r\n", [&] {
            // The cost has to be read before the movement, which overwrites it; afterwards the
            // rule would have no previous cost to work with. Since this is done item by item, a
            // second line of the same product starts from the cost the first one left.
            const double antes = TLancamentoCompras::CustoAtual(it.Tipo, it.IdInterno);
            doMovimentaEstoque(TLancamentoCompras::Movimento(it.IdInterno, it.Tipo, it.QtdeEntrada, true,
                                         QStringLiteral("ENTRADA NF-E: ") + numero3(nota), it.ValorUnitarioEntrada, nota,
                                         m_cab.IdFornecedor, idUsuario));
            // The posting sets the cost it was given; the rule has the last word.
            TLancamentoCompras::doAtualizaValorCusto(it.Tipo, it.IdInterno, regra, antes, it.ValorUnitarioEntrada);
        });
    // Retention values are kept in materiais, so ingredient lines are passed over.
    for (const TItemNFe& it : m_itens) {
        if (it.Tipo != QLatin1String("P")) continue;
        // The invoice gives amounts for the whole line, the product stores them per stock unit:
        // 36.00 over 24 units gives 1.50. The rate is a percentage and is stored undivided.
        const auto porUnidade = [&](double v) {
            return it.ValorTotal > 0 && it.QtdeEntrada > 0 ? RoundABNT(v / it.QtdeEntrada, 2) : 0.0;
        };
        passo("[ERRO AO GRAVAR VALORES DE RETENÇÃO DE ICMS] ", [&] {
            ExecutaSql(QStringLiteral("UPDATE materiais SET valor_icms_substituto = ?, base_icms_retido = ?, "
                                      "valor_icms_retido = ?, aliquota_icms_retido = ? WHERE mat_001 = ? AND emp_001 = ?"),
                       {porUnidade(it.ValorIcmsSubstituto), porUnidade(it.BaseIcmsRetido), porUnidade(it.ValorIcmsRetido),
                        it.AliquotaIcmsRetido, it.IdInterno, DadosSessao().iEmp});
        });
    }
    if (config.CadastrarDespesa) {
        const int conta = TdmConsultas::doConsultaIdConta(config.PlanoConta.trimmed());
        struct Titulo {
            double valor;
            QVariant vencimento;
            QString documento;
        };
        QList<Titulo> titulos;
        // Read again from the stored text, the one source of the duplicates.
        TZOReNFe componente;
        componente.NotasFiscais().LoadFromString(m_xml, false);
        const TNFe& nfe = componente.NotasFiscais()[0].NFe();
        for (int i = 0; i < nfe.Cobr.Dup.Count(); ++i) {
            const TDupCollectionItem& dup = nfe.Cobr.Dup[i];
            // The position is appended to the duplicate's number, so that titles with equal or
            // blank numbers remain distinct: a second duplicate "001" becomes "001/2".
            titulos << Titulo{d(dup.vDup), dup.dVenc.date(), dup.nDup + QStringLiteral("/") + QString::number(i + 1)};
        }
        const bool semDuplicatas = titulos.isEmpty();
        // An invoice without duplicates still yields one payable, for its full total and due on
        // the issue date; invoice 57 gets the document "57/1".
        if (semDuplicatas)
            titulos << Titulo{m_cab.ValorTotal, m_cab.DataEmissao.date(), QString::number(nota) + QStringLiteral("/1")};
        for (int i = 0; i < titulos.size(); ++i)
            passo(semDuplicatas ? "[ERRO AO GRAVAR PAGAMENTO NF-E] " : "[ERRO AO GRAVAR TÍTULO À PAGAR] ", [&] {
                // valor_nota repeats the invoice total on each title, while valor is that title's
                // share. Situation 4 is the one Desfaz treats as still open.
                QSqlQuery q = ExecutaSql(
                    QStringLiteral("INSERT INTO cpagar (id_empresa, data, id_fornecedor, id_conta, nota, descricao, valor_nota, "
                                   "valor, data_vencimento, documento, id_situacao, especie, parcela_nota, valor_desconto, "
                                   "valor_acrescimo, id_usuario) VALUES (?, localtimestamp, ?, ?, ?, ?, ?, ?, ?, ?, 4, 0, ?, 0, "
                                   "0, ?) RETURNING id_cpagar"),
                    {DadosSessao().iEmp, m_cab.IdFornecedor, conta, nota,
                     (QStringLiteral("COMPRA ") + m_cab.Fornecedor).left(150), m_cab.ValorTotal, titulos[i].valor,
                     titulos[i].vencimento, titulos[i].documento.left(20), i + 1, idUsuario});
                q.next();
                // This row is the only tie between the payable and the import; Desfaz finds the
                // titles to check and cancel through it.
                ExecutaSql(QStringLiteral("INSERT INTO entrada_nf_cpagar (id_entrada_nf, id_cpagar) VALUES (?, ?)"),
                           {id, q.value(0).toInt()});
            });
    }
    // The flag and the settings follow the commit on purpose of order: after a failure above, the
    // invoice can be processed again and Config.ini still holds the former choices.
    transacao.Commit();
    m_duplicada = true;  // processed: view only from now on
    config.Grava();
    return id;
}

// An empty filter lists every supplier; otherwise the text may stand anywhere in the trade name.
// Because of the LEFT JOIN the unfiltered list also shows entries whose supplier row is gone, with
// a blank name. The newest 500 are returned.
QList<TEntradaNF> TImportacaoNFe::Lista(const QString& fornecedor) {
    QSqlQuery q = ExecutaSql(
        QStringLiteral("SELECT e.id, e.numero, e.chave, COALESCE(f.nome_fantasia, ''), e.valor_total, e.data_entrada "
                       "FROM entrada_nf e LEFT JOIN fornecedor f ON f.id_fornecedor = e.id_fornecedor "
                       "WHERE e.id_empresa = ? AND (? = '' OR f.nome_fantasia LIKE '%' || ? || '%') "
                       "ORDER BY e.data_entrada DESC, e.id DESC LIMIT 500"),
        {DadosSessao().iEmp, fornecedor, fornecedor});
    return LeLinhas(q, [](QSqlQuery& r) {
        return TEntradaNF{r.value(0).toInt(), r.value(1).toInt(), r.value(2).toString(), r.value(3).toString(),
                          r.value(4).toDouble(), r.value(5).toDateTime()};
    });
}

// The company is part of the condition, so an id of another company gives an empty text, just like
// an unknown one.
QString TImportacaoNFe::XmlImportado(int id) {
    QSqlQuery q = ExecutaSql(QStringLiteral("SELECT xml FROM entrada_nf WHERE id = ? AND id_empresa = ?"), {id, DadosSessao().iEmp});
    return q.next() ? q.value(0).toString() : QString();
}

// Meant to be asked ahead of an import that records expenses: Processa does not call it and goes
// straight to resolving the configured account.
std::optional<QString> TImportacaoNFe::RecusaPlanoContas() {
    if (TdmConsultas::IsPossuiPlanoDeContas()) return std::nullopt;
    return QStringLiteral("É necessário importar o Plano de Contas !\r\nAcesse o menu "
                          "\"FINANCEIRO >> Plano de Contas >> Importar Plano de Contas Padrão\"");
}

// Reverses an import from its stored rows: stock out, open titles cancelled, entry deleted. The
// links in material_fornecedor are left alone, so a later import of the same supplier still
// recognises its products.
void TImportacaoNFe::Desfaz(int id, int idUsuario) {
    TTransacao transacao;
    // FOR UPDATE holds the header row until the commit. A second station undoing the same import
    // waits here and then finds no row, so the stock is not taken out twice.
    QSqlQuery cab = ExecutaSql(QStringLiteral("SELECT numero, id_fornecedor FROM entrada_nf WHERE id = ? AND id_empresa = ? "
                                              "FOR UPDATE"),
                               {id, DadosSessao().iEmp});
    if (!cab.next()) throw Exception(QStringLiteral("Importação não encontrada !"));
    const int nota = cab.value(0).toInt();
    const int fornecedor = cab.value(1).toInt();
    // Counts the titles that stand in the way. Cancelled ones (2) are ignored; any other situation
    // than 4 blocks, and so does a 4 with a payment date or a paid amount, for example one paid in
    // part. The test precedes the first change.
    QSqlQuery pagos = ExecutaSql(QStringLiteral("SELECT count(*) FROM cpagar c JOIN entrada_nf_cpagar l ON l.id_cpagar = c.id_cpagar "
                                                "WHERE l.id_entrada_nf = ? AND c.id_situacao <> 2 AND (c.id_situacao <> 4 OR "
                                                "c.data_pagamento IS NOT NULL OR COALESCE(c.valor_pago, 0) > 0)"),
                                 {id});
    pagos.next();
    if (pagos.value(0).toInt() > 0)
        throw Exception(QStringLiteral("Existem títulos desta NF-e já pagos no Contas à Pagar ! Estorne o pagamento antes de "
                                       "excluir a importação."));
    QSqlQuery itens = ExecutaSql(QStringLiteral("SELECT id_interno, tipo, qtde_entrada FROM entrada_nf_produto "
                                                "WHERE id_entrada_nf = ? ORDER BY id"),
                                 {id});
    // Each stored line is posted as the opposite movement, with the converted quantity and not the
    // purchased one: a line of 5 boxes entered as 60 units takes 60 out.
    while (itens.next())
        doMovimentaEstoque(TLancamentoCompras::Movimento(itens.value(0).toInt(), itens.value(1).toString(), itens.value(2).toDouble(), false,
                                     QStringLiteral("EXCLUSÃO NF-E: ") + numero3(nota), 0, nota, fornecedor, idUsuario));
    // The titles are cancelled and stay in cpagar with the user and time. This must come before
    // the next delete, because the subquery finds them through entrada_nf_cpagar.
    ExecutaSql(QStringLiteral("UPDATE cpagar SET id_situacao = 2, data_cancelamento = localtimestamp, "
                              "id_usuario_cancelamento = ? WHERE id_situacao = 4 AND id_cpagar IN "
                              "(SELECT id_cpagar FROM entrada_nf_cpagar WHERE id_entrada_nf = ?)"),
               {idUsuario, id});
    ExecutaSql(QStringLiteral("DELETE FROM entrada_nf_cpagar WHERE id_entrada_nf = ?"), {id});
    ExecutaSql(QStringLiteral("DELETE FROM entrada_nf_produto WHERE id_entrada_nf = ?"), {id});
    // The header goes last, after the rows that refer to it. With it goes the access key, so
    // Carrega no longer finds the invoice as a duplicate and it can be imported again.
    ExecutaSql(QStringLiteral("DELETE FROM entrada_nf WHERE id = ?"), {id});
    transacao.Commit();
}

}  // namespace zunfo::registry
