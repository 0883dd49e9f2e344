// The detail of the fourteen events of the IBS/CBS tax reform: a common header with IDs of
// its type, then a flag, a date or one group per item of the event's list.
#include "fiscal/nfe/ZOReNFe.EnvEvento.h"

#include "fiscal/nfe/uNFeXmlWriterUtil.h"

namespace zunfo {

namespace {

// The header IDs of descEvento, cOrgaoAutor, tpAutor and verAplic.
struct TCabecalhoReforma {
    // Literal IDs that Campo receives for the four header fields. They depend only on the event's
    // type, while the element names and limits are the same for all types.
    const char *descEvento, *cOrgaoAutor, *tpAutor, *verAplic;
};
// The two sets differ only in cOrgaoAutor and tpAutor (P20 and P21 against HP20 and HP21);
// descEvento is P19 and verAplic is P22 in both.
constexpr TCabecalhoReforma kCabecalhoP = {"P19", "P20", "P21", "P22"};
constexpr TCabecalhoReforma kCabecalhoHP = {"P19", "HP20", "HP21", "P22"};

// Chooses the header IDs by type. The six types listed use the P set and whatever else arrives
// falls to the HP set, so a new type that needs P IDs must be added here as well as to the switch
// in GerarDetEventoReforma.
const TCabecalhoReforma& Cabecalho(TZOReTipoEvento t) {
    switch (t) {
        case teImporALCZFM:
        case tePerecPerdaRouboFurtoTranspContratFornec:
        case teFornecNaoRealizPagAntec:
        case teAtualizacaoDataPrevisaoEntrega:
        case teManifPedTransfCredIBSSucessao:
        case teManifPedTransfCredCBSSucessao: return kCabecalhoP;
        default: return kCabecalhoHP;
    }
}

// The IDs of one item group: its two values, its quantity and unit.
struct TIdsItem {
    // v1 and v2 are used for each group; quantidade and unidade only when the group has a stock
    // control.
    const char *v1, *v2, *quantidade, *unidade;
};
// The usual IDs of each family. An event whose group is numbered differently passes its own
// TIdsItem, as teFornecNaoRealizPagAntec does.
constexpr TIdsItem kIdsP = {"P25", "P26", "P28", "P29"};
constexpr TIdsItem kIdsHP = {"HP25", "HP26", "HP28", "HP29"};

}  // namespace

// Fills det in two steps: the header common to the reform types, then the part chosen by
// ev.tpEvento. Only the list belonging to that type is looked at; entries left in another list of
// the detail are not written and raise nothing.
void TEventoNFe::GerarDetEventoReforma(TZOReXmlNode* det, const TInfEvento& ev) {
    const TDetEvento& d = ev.detEvento;
    const TCabecalhoReforma& c = Cabecalho(ev.tpEvento);
    // The layout's own descriptions of these types run up to 98 characters.
    Campo(det, tcStr, c.descEvento, "descEvento", 4, 100, 1, ev.DescEvento());
    Campo(det, tcInt, c.cOrgaoAutor, "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
    Campo(det, tcStr, c.tpAutor, "tpAutor", 1, 1, 1, TipoAutorToStr(d.tpAutor));
    Campo(det, tcStr, c.verAplic, "verAplic", 1, 20, 1, d.verAplic);

    // One group per entry with the entry's own nItem, its two values and, when the group has
    // one, the stock control with its quantity and unit (`extra` writes what follows them).
    const auto itens = [&](const auto& lista, const char* tag, const TIdsItem& ids, int maxQuantidade,
                           const char* controle, auto valores, auto quantidadeUnidade, auto extra) {
        // An empty list writes no group at all and only reaches the count check below with 0.
        for (const auto& item : lista) {
            TZOReXmlNode* g = Grupo(det, tag);
            // The number comes from the entry, not from its place in the list, because it points
            // to an item of the document and the entries may skip numbers.
            g->SetAttribute(QStringLiteral("nItem"), QString::number(item.nItem));
            // v1 holds the two element names and v2 the two amounts. With kIdsP and ibsCbs, an
            // entry of vIBS 1.5 and vCBS 2 gives P25 vIBS 1.5 and then P26 vCBS 2.
            const auto [v1, v2] = valores(item);
            Campo(g, tcDe2, ids.v1, v1.first, 1, 15, 1, v2.first);
            Campo(g, tcDe2, ids.v2, v1.second, 1, 15, 1, v2.second);
            // Here controle is only tested for null. Without a stock control neither
            // quantidadeUnidade nor extra is called, so a type that needs extra fields must also
            // pass a controle.
            if (controle) {
                TZOReXmlNode* ce = Grupo(g, "gControleEstoque");
                const auto [nomes, valor] = quantidadeUnidade(item);
                Campo(ce, tcDe4, ids.quantidade, nomes.first, 1, maxQuantidade, 1, valor.first);
                Campo(ce, tcStr, ids.unidade, nomes.second, 1, 6, 1, valor.second);
                extra(item, g, ce);
            }
        }
        // The count is checked once, after the loop, which does not itself stop at 990: entry 991
        // has already been given its group by then.
        AlertaMaximo(tag, lista.Count(), 990);
    };
    using Nomes = std::pair<const char*, const char*>;
    using Valores = std::pair<double, double>;
    using Controle = std::pair<double, QString>;
    // Generic, so it serves each entry type that has vIBS and vCBS; names and amounts stay in the
    // same order, which is what pairs them up in itens.
    const auto ibsCbs = [](const auto& i) { return std::pair{Nomes{"vIBS", "vCBS"}, Valores{i.vIBS, i.vCBS}}; };
    const auto nada = [](const auto&, TZOReXmlNode*, TZOReXmlNode*) {};

    switch (ev.tpEvento) {
        case tePagIntegLibCredPresAdq:
            // The flag is a constant: TDetEvento has no field for it, and sending this event is
            // itself the statement that payment was made in full.
            Campo(det, tcStr, "P23", "indQuitacao", 1, 1, 1, QStringLiteral("1"));
            break;
        case teImporALCZFM:
            // The list is gConsumoZFM but the element is gConsumo, the same name
            // teDestItemConsPessoal uses for another list. Only the event's type tells the two
            // apart when the XML is read back.
            itens(d.gConsumoZFM, "gConsumo", kIdsP, 15, "gControleEstoque", ibsCbs,
                  [](const TgConsumoZFMCollectionItem& i) {
                      return std::pair{Nomes{"qtde", "unidade"}, Controle{i.gControleEstoque.qtde, i.gControleEstoque.unidade}};
                  },
                  nada);
            break;
        case tePerecPerdaRouboFurtoTranspContratFornec:
            // The stock control carries values of its own, which may differ from the entry's.
            itens(d.gPerecimentoForn, "gPerecimento", kIdsP, 15, "gControleEstoque", ibsCbs,
                  [](const TgPerecimentoFornCollectionItem& i) {
                      return std::pair{Nomes{"qPerecimento", "uPerecimento"},
                                       Controle{i.gControleEstoque.qPerecimento, i.gControleEstoque.uPerecimento}};
                  },
                  [this](const TgPerecimentoFornCollectionItem& i, TZOReXmlNode*, TZOReXmlNode* ce) {
                      // Written inside the stock control, after quantity and unit, under the same
                      // element names as the entry's values at P25 and P26 but with IDs of their
                      // own.
                      Campo(ce, tcDe2, "P31", "vIBS", 1, 15, 1, i.gControleEstoque.vIBS);
                      Campo(ce, tcDe2, "P32", "vCBS", 1, 15, 1, i.gControleEstoque.vCBS);
                  });
            break;
        case teFornecNaoRealizPagAntec:
            // This group's values are numbered P24 and P25 instead of P25 and P26, and its
            // quantity is limited to 14 instead of 15.
            itens(d.gItemNaoFornecido, "gItemNaoFornecido", TIdsItem{"P24", "P25", "P28", "P29"}, 14,
                  "gControleEstoque", ibsCbs,
                  [](const TgItemNaoFornecidoCollectionItem& i) {
                      return std::pair{Nomes{"qNaoFornecida", "uNaoFornecida"},
                                       Controle{i.gControleEstoque.qNaoFornecida, i.gControleEstoque.uNaoFornecida}};
                  },
                  nada);
            break;
        case teAtualizacaoDataPrevisaoEntrega:
            Campo(det, tcDat, "P23", "dPrevEntrega", 10, 10, 1, DataOuZero(d.dPrevEntrega));
            break;
        case teSolicApropCredPres:
            for (const TgCredPresCollectionItem& item : d.gCredPres) {
                TZOReXmlNode* g = Grupo(det, "gCredPres");
                g->SetAttribute(QStringLiteral("nItem"), QString::number(item.nItem));
                Campo(g, tcDe2, "HP22", "vBC", 1, 15, 1, item.vBC);
                // The pairs hold pointers to the entry's credits, so nothing is copied; gIBS is
                // written before gCBS.
                for (const auto& [nome, credito] : {std::pair{"gIBS", &item.gIBS}, std::pair{"gCBS", &item.gCBS}}) {
                    // A credit without a classification leaves its whole group out. An entry with
                    // neither credit still writes gCredPres with its nItem and vBC.
                    if (credito->cCredPres == cpNenhum) continue;
                    TZOReXmlNode* gc = Grupo(g, nome);
                    Campo(gc, tcStr, "HP27", "cCredPres", 2, 2, 1, CCredPresToCodigo(credito->cCredPres),
                          "Código de Classificação do Crédito Presumido");
                    Campo(gc, tcDe2, "HP28", "pCredPres", 1, 7, 1, credito->pCredPres);
                    Campo(gc, tcDe2, "HP29", "vCredPres", 1, 15, 1, credito->vCredPres);
                }
            }
            AlertaMaximo("gCredPres", d.gCredPres.Count(), 990);
            break;
        case teDestItemConsPessoal:
            itens(d.gConsumo, "gConsumo", kIdsHP, 15, "gControleEstoque", ibsCbs,
                  [](const TgConsumoCollectionItem& i) {
                      return std::pair{Nomes{"qConsumo", "uConsumo"},
                                       Controle{i.gControleEstoque.qConsumo, i.gControleEstoque.uConsumo}};
                  },
                  [this](const TgConsumoCollectionItem& i, TZOReXmlNode* g, TZOReXmlNode*) {
                      // The referenced document goes into the item group, beside the stock control
                      // and not inside it; this is why extra receives both nodes.
                      TZOReXmlNode* ref = Grupo(g, "DFeReferenciado");
                      Campo(ref, tcStr, "HP31", "chaveAcesso", 1, 44, 1, i.DFeReferenciado.chaveAcesso);
                      Campo(ref, tcInt, "HP32", "nItem", 1, 3, 1, i.DFeReferenciado.nItem);
                  });
            break;
        case tePerecPerdaRouboFurtoTranspContratAqu:
            itens(d.gPerecimento, "gPerecimento", kIdsHP, 15, "gControleEstoque", ibsCbs,
                  [](const TgPerecimentoCollectionItem& i) {
                      return std::pair{Nomes{"qPerecimento", "uPerecimento"},
                                       Controle{i.gControleEstoque.qPerecimento, i.gControleEstoque.uPerecimento}};
                  },
                  nada);
            break;
        case teAceiteDebitoApuracaoNotaCredito:
            // Writes the enumerator's own number, so reordering TIndAceitacao would change the
            // XML. The two succession types below write the code from IndAceitacaoToCodigo
            // instead.
            Campo(det, tcInt, "P23", "indAceitacao", 1, 2, 1, static_cast<int>(d.indAceitacao));
            break;
        case teImobilizacaoItem:
            itens(d.gImobilizacao, "gImobilizacao", kIdsHP, 15, "gControleEstoque", ibsCbs,
                  [](const TgImobilizacaoCollectionItem& i) {
                      return std::pair{Nomes{"qImobilizado", "uImobilizado"},
                                       Controle{i.gControleEstoque.qImobilizado, i.gControleEstoque.uImobilizado}};
                  },
                  nada);
            break;
        case teSolicApropCredCombustivel:
            itens(d.gConsumoComb, "gConsumoComb", kIdsHP, 15, "gControleEstoque", ibsCbs,
                  [](const TgConsumoCombCollectionItem& i) {
                      return std::pair{Nomes{"qComb", "uComb"}, Controle{i.gControleEstoque.qComb, i.gControleEstoque.uComb}};
                  },
                  nada);
            break;
        case teSolicApropCredBensServicos:
            // The null controle drops the stock control. The quantity function passed last but one
            // is then never called, yet it must return the same shape, since the test in itens
            // happens at run time and its body is compiled for this list too.
            itens(d.gCredito, "gCredito", kIdsHP, 15, nullptr,
                  [](const TgCreditoCollectionItem& i) {
                      return std::pair{Nomes{"vCredIBS", "vCredCBS"}, Valores{i.vCredIBS, i.vCredCBS}};
                  },
                  [](const TgCreditoCollectionItem&) { return std::pair{Nomes{}, Controle{}}; }, nada);
            break;
        case teManifPedTransfCredIBSSucessao:
        case teManifPedTransfCredCBSSucessao:
            Campo(det, tcStr, "P23", "indAceitacao", 1, 1, 1, IndAceitacaoToCodigo(d.indAceitacao));
            break;
        // A type without a case of its own gets the header alone, with no error.
        default: break;
    }
}

}  // namespace zunfo
