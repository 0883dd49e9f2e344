/*
 * Adds up the item values of a month's stored documents per CFOP. SomaCFOPDocumentos selects the
 * documents' XML and passes each text to leItens, which runs a libxml SAX parse with TLeituraItens
 * as its state. The callbacks keep five raw fields per item, and these become exact amounts only
 * when they are summed. A document that fails raises an exception and ends the whole sum, so
 * partial totals are not returned.
 */
#include "fiscal/nfe/uApuracaoCFOPNFe.h"

#include "core/Exceptions.h"
#include "fiscal/base/uZOReXmlDocument.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace zunfo {

namespace {

// One item as the document writes it: CFOP, vProd, vFrete, vOutro, vDesc.
using TCamposItem = std::array<QByteArray, 5>;

// A SAX pass over the first infNFe: the fields of every det/prod, nothing else is kept.
struct TLeituraItens {
    // Depth of the element being read; the root is 1.
    int profundidade = 0;
    // Depth at which each of these elements was opened, or -1 while it is closed. In
    // nfeProc/NFe/infNFe/det/prod they are 3, 4 and 5, and the fields lie at 6.
    int infNFe = -1, det = -1, prod = -1;
    bool infNFeLido = false;
    // Position in kCampos of the field being read, -1 outside the five.
    int campo = -1;
    TCamposItem atual;
    std::vector<TCamposItem> itens;

    // The order is shared with TCamposItem and with the sum in SomaCFOPDocumentos, which reads
    // position 0 as the CFOP and subtracts position 4. Change them together.
    static constexpr std::array<const char*, 5> kCampos{"CFOP", "vProd", "vFrete", "vOutro", "vDesc"};

    static bool igual(const xmlChar* a, const char* b) { return xmlStrcmp(a, reinterpret_cast<const xmlChar*>(b)) == 0; }

    // Each level is accepted only directly below the one before it, so a vFrete or vDesc
    // elsewhere, as in the document's totals, is not counted. Names are compared without prefix or
    // namespace.
    static void inicio(void* ctx, const xmlChar* nome, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                       const xmlChar**) {
        auto& e = *static_cast<TLeituraItens*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
        ++e.profundidade;
        if (e.infNFe < 0) {
            if (!e.infNFeLido && igual(nome, "infNFe")) e.infNFe = e.profundidade;
        } else if (e.det < 0) {
            if (e.profundidade == e.infNFe + 1 && igual(nome, "det")) e.det = e.profundidade;
        } else if (e.prod < 0) {
            if (e.profundidade == e.det + 1 && igual(nome, "prod")) {
                e.prod = e.profundidade;
                // Starts each item empty, so a field it lacks does not keep the previous item's
                // value.
                e.atual = TCamposItem();
            }
        } else if (e.profundidade == e.prod + 1) {
            for (int i = 0; i < int(kCampos.size()); ++i)
                if (igual(nome, kCampos[i])) e.campo = i;
        }
    }
    // The depth still counts the closing element here and is lowered last, so it can be compared
    // with the depths that inicio stored.
    static void fim(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
        auto& e = *static_cast<TLeituraItens*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
        if (e.prod >= 0 && e.profundidade == e.prod + 1) e.campo = -1;
        else if (e.profundidade == e.prod) {
            e.itens.push_back(e.atual);
            e.prod = -1;
        } else if (e.profundidade == e.det) e.det = -1;
        else if (e.profundidade == e.infNFe) {
            e.infNFe = -1;
            e.infNFeLido = true;
        }
        --e.profundidade;
    }
    static void texto(void* ctx, const xmlChar* ch, int len) {
        auto& e = *static_cast<TLeituraItens*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
        // The parser may deliver one value in several pieces, hence appending instead of
        // assigning.
        if (e.campo >= 0) e.atual[e.campo].append(reinterpret_cast<const char*>(ch), len);
    }
};

// The items of one stored document; raises with the parser's reason.
std::vector<TCamposItem> leItens(const QByteArray& bytes) {
    if (bytes.size() > ZOReLibXml::kTamanhoMaximoPadrao)
        throw Exception(ZOReLibXml::TextoTamanhoExcedido(bytes.size(), ZOReLibXml::kTamanhoMaximoPadrao));
    ZOReLibXml::Inicializar();
    xmlSAXHandler sax{};
    // Without this mark libxml does not call the namespace-aware element callbacks. Handlers left
    // null are skipped, so no tree is built.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &TLeituraItens::inicio;
    sax.endElementNs = &TLeituraItens::fim;
    sax.characters = &TLeituraItens::texto;
    TLeituraItens leitura;
    // With no user data given, libxml passes the parser context itself to the callbacks, which
    // reach the reading state through its _private. Passing something here would break their
    // casts.
    xmlParserCtxtPtr ctxt = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
    if (!ctxt) throw Exception(QStringLiteral("Não foi possível iniciar a leitura do XML."));
    ctxt->_private = &leitura;
    xmlCtxtUseOptions(ctxt, ZOReLibXml::OpcoesSeguras());
    const int r = xmlParseChunk(ctxt, bytes.constData(), int(bytes.size()), 1);
    const bool bom = r == 0 && ctxt->wellFormed;
    const QString erro = bom ? QString() : ZOReLibXml::UltimoErro();
    xmlFreeParserCtxt(ctxt);
    if (!bom) throw Exception(erro.isEmpty() ? QStringLiteral("XML mal formado.") : erro);
    // Well-formed XML without an infNFe is refused, while an infNFe without items returns an empty
    // list and adds nothing.
    if (!leitura.infNFeLido) throw Exception(QStringLiteral("Arquivo xml incorreto."));
    return std::move(leitura.itens);
}

// A money field as the exact amount it writes; absent is zero.
Currency valor(const QByteArray& texto) {
    const QString t = QString::fromUtf8(texto).trimmed();
    return t.isEmpty() ? Currency() : Currency::FromText(t);
}

}  // namespace

TTotaisCFOP SomaCFOPDocumentos(TTabelaDocumentoFiscal aTabela, int aEmpresa, const QStringList& aSituacoes, int aMes,
                               int aAno, QSqlDatabase db) {
    const QString prefixo = QStringLiteral("[LEITURA XML CFOP]: \r\n");
    // The first day of the month also serves as the check: month 0 or 13 makes an invalid date.
    const QDate inicio(aAno, aMes, 1);
    if (!inicio.isValid()) throw Exception(prefixo + QStringLiteral("Mês %1/%2 inválido.").arg(aMes).arg(aAno));
    // The table name comes from this fixed pair, never from outside.
    const QString tabela = aTabela == TTabelaDocumentoFiscal::NFCe ? QStringLiteral("nfce") : QStringLiteral("nfe");
    QStringList marcas;
    // Two statuses give ":s0,:s1", with the values bound below. At least one status is needed, as
    // an empty list would leave "IN ()".
    for (int i = 0; i < aSituacoes.size(); ++i) marcas << QStringLiteral(":s%1").arg(i);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT xml FROM ") + tabela + QStringLiteral(" WHERE situacao IN (") + marcas.join(QLatin1Char(',')) +
                   QStringLiteral(") AND ambiente = 0 AND dthr_emissao >= :dti AND dthr_emissao < :dtf AND xml IS NOT NULL "
                                  "AND id_empresa = :empresa")))
        throw Exception(prefixo + q.lastError().text());
    for (int i = 0; i < aSituacoes.size(); ++i) q.bindValue(marcas.at(i), aSituacoes.at(i));
    q.bindValue(QStringLiteral(":dti"), QDateTime(inicio, QTime(0, 0)));
    // The end is the first moment of the next month and is excluded, so the whole last day counts.
    // For 12/2024 the range runs from 2024-12-01 to before 2025-01-01.
    q.bindValue(QStringLiteral(":dtf"), QDateTime(inicio.addMonths(1), QTime(0, 0)));
    q.bindValue(QStringLiteral(":empresa"), aEmpresa);
    if (!q.exec()) throw Exception(prefixo + q.lastError().text());
    TTotaisCFOP totais;
    while (q.next()) {
        try {
            for (const TCamposItem& i : leItens(q.value(0).toString().toUtf8())) {
                const QString cfop = QString::fromUtf8(i[0]).trimmed();
                // With vProd 100.00, vFrete 10.00, vOutro 5.00 and vDesc 15.00 the item counts
                // 100.00.
                const Currency v = valor(i[1]) + valor(i[2]) + valor(i[3]) - valor(i[4]);
                // A plain search keeps the totals in the order of first appearance, which a sorted
                // map would lose.
                auto it = std::find_if(totais.begin(), totais.end(), [&](const auto& t) { return t.first == cfop; });
                if (it == totais.end()) totais.emplace_back(cfop, v);
                else it->second += v;
            }
        } catch (const EAbort&) {
            // An abort goes on unchanged, without the prefix, so callers still receive it as
            // EAbort.
            throw;
        } catch (const Exception& e) {
            throw Exception(prefixo + e.message());
        }
    }
    return totais;
}

}  // namespace zunfo
