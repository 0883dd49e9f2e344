/*
 * Reads the XML of an NF-e event into the event as declared and the list of its registrations.
 * LerXml looks at the root's local name and calls LerEvento for the declaration, LerResposta for
 * the answer, or both. LerEvento has to store the event's type before the detail is read, because
 * LerDetalheReforma chooses by it which lists to fill. Exceptions raised on the way are caught in
 * LerXml, which returns false and leaves the reason in FMotivoFalha, with the fields read so far
 * still filled. Lists are added to and never cleared here, so a second reading with the same
 * object appends to the first.
 */
#include "fiscal/nfe/ZOReNFe.RetEnvEvento.h"

#include "fiscal/base/uZOReXmlDocument.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReXmlReader.h"
#include "fiscal/nfe/uNFeXmlReaderUtil.h"

#include <exception>

namespace zunfo {

namespace {

using NFeLeitura::No;

// Lookups by local name, first match among the direct children, through the NF-e reader's
// typed lookups.
No Filho(No pai, const char* nome) { return NFeLeitura::FilhoNs(pai, nome); }
TZOReXmlNodeArray Filhos(No pai, const char* nome) { return NFeLeitura::FilhosNs(pai, nome); }
QString Str(No pai, const char* tag) { return NFeLeitura::StrNs(pai, tag); }
int Int(No pai, const char* tag) { return NFeLeitura::IntNs(pai, tag); }
qint64 Int64(No pai, const char* tag) { return ObterConteudoTag(Filho(pai, tag), tcInt64).toLongLong(); }
double Dec(No pai, const char* tag) { return NFeLeitura::DecNs(pai, tag); }
// The amount passes through double on its way to Currency.
Currency Dinheiro(No pai, const char* tag) { return Currency::FromDouble(Dec(pai, tag)); }
// A date-time as written (its offset dropped); null when absent or empty.
QDateTime DataHora(No pai, const char* tag) { return NFeLeitura::DataTexto(Str(pai, tag)); }
// Keeps only the day, so a value written with a time is accepted as well.
QDate Data(No pai, const char* tag) { return DataHora(pai, tag).date(); }
// Trimmed, so that an attribute made only of blanks counts as empty in the tests below.
QString Atributo(No no, const char* nome) { return ZOReCampos::Trim(NFeLeitura::Atributo(no, nome)); }

using NFeLeitura::CodigoTexto;

// The item an event group refers to: its nItem attribute, or its place when it has none.
int NumeroItem(No grupo, int posicao) {
    // A missing, non-numeric, zero or negative nItem gives way to the place, which counts from 1:
    // the third group without a usable number becomes item 3.
    const int n = Atributo(grupo, "nItem").toInt();
    return n > 0 ? n : posicao;
}

}  // namespace

// Starts with the library's default size limit; LerXml hands the current value to the document at
// each reading.
TRetEventoNFe::TRetEventoNFe() : TamanhoMaximo(ZOReLibXml::kTamanhoMaximoPadrao) {}

TRetEventoNFe::~TRetEventoNFe() = default;

// Returns false instead of throwing for whatever derives from std::exception. True means that the
// reading ended without an exception, not that an event or a registration was found.
bool TRetEventoNFe::LerXml() {
    // Cleared first, so that a reason left by an earlier reading does not survive a successful
    // one.
    FMotivoFalha.clear();
    if (XmlRetorno.isEmpty()) {
        FMotivoFalha = QStringLiteral("Documento vazio");
        return false;
    }
    try {
        TZOReXmlDocument doc;
        // The limit must be set before the load, since it is the load that has to respect it.
        doc.SetTamanhoMaximo(TamanhoMaximo);
        doc.LoadFromXml(XmlRetorno);
        No raiz = doc.Root();
        if (!raiz) throw EZOReXmlException(QStringLiteral("Documento sem elemento raiz"));
        // The local name makes the choice independent of a namespace prefix on the root.
        const QString nome = raiz->LocalName();
        // A missing evento is an error, but a missing infEvento comes back as null and LerEvento
        // then reads nothing. Of several evento elements only the first is used.
        const auto eventoDe = [](No pai) {
            No evento = Filho(pai, "evento");
            if (!evento) throw EZOReException(QStringLiteral("Documento sem o elemento evento"));
            return Filho(evento, "infEvento");
        };
        // Both roots hold the evento as a direct child. The answer fields are looked up on the
        // same root, so a batch not yet answered simply adds no registration.
        if (nome == QLatin1String("procEventoNFe") || nome == QLatin1String("envEvento")) {
            versao = Atributo(raiz, "versao");
            LerEvento(eventoDe(raiz));
            LerResposta(raiz);
        } else if (nome == QLatin1String("NFeDFe")) {
            // The combined document of a protocol query: its first processed event, as
            // written by the query or nested once more.
            No proc = Filho(raiz, "procEventoNFe");
            if (!proc) throw EZOReException(QStringLiteral("Documento sem o elemento procEventoNFe"));
            // When the wrapper holds another element of the same name, the inner one has the event
            // and the answer, so everything after this reads from it.
            if (No interno = Filho(proc, "procEventoNFe")) proc = interno;
            versao = Atributo(proc, "versao");
            LerEvento(eventoDe(proc));
            LerResposta(proc);
        } else if (nome == QLatin1String("retEnvEvento")) {
            // An answer alone has no declaration, so InfEvento keeps what it had before.
            LerResposta(raiz);
        } else if (nome == QLatin1String("evento")) {
            LerEvento(Filho(raiz, "infEvento"));
        }
        if (No assinatura = raiz->Childrens().Find(QStringLiteral("Signature"))) LerSignature(assinatura, signature);
        return true;
    } catch (const std::exception& e) {
        // The general text comes first and is replaced when the exception is one of the program's
        // own, whose message is already a QString and needs no conversion from bytes.
        FMotivoFalha = QString::fromUtf8(e.what());
        if (const auto* z = dynamic_cast<const Exception*>(&e)) FMotivoFalha = z->message();
        return false;
    }
}

// Takes the element whose direct children are the answer's fields: the root, or the processed
// event of a combined document. The batch's fields are overwritten and each registration is
// appended to retEvento.
void TRetEventoNFe::LerResposta(const TZOReXmlNode* no) {
    versao = Atributo(no, "versao");
    idLote = Int64(no, "idLote");
    // Without the element, tpAmb keeps its earlier value instead of being converted from an empty
    // text.
    if (const QString amb = Str(no, "tpAmb"); !amb.isEmpty()) tpAmb = CodigoTexto(amb, StrToTipoAmbiente);
    verAplic = Str(no, "verAplic");
    cOrgao = Int(no, "cOrgao");
    cStat = Int(no, "cStat");
    xMotivo = Str(no, "xMotivo");
    for (No ret : no->Childrens().FindAll(QStringLiteral("retEvento"))) {
        No inf = Filho(ret, "infEvento");
        // Tested before New, so a retEvento without infEvento leaves no blank entry in the list.
        if (!inf) continue;
        TRetInfEvento& r = retEvento.New().RetInfEvento;
        // The registration's own XML is kept beside the parsed fields; TEventoNFe copies it into
        // the batch entry.
        r.XML = inf->OuterXml();
        r.Id = Atributo(inf, "Id");
        r.tpAmb = CodigoTexto(Str(inf, "tpAmb"), StrToTipoAmbiente);
        r.verAplic = Str(inf, "verAplic");
        r.cOrgao = Int(inf, "cOrgao");
        r.cStat = Int(inf, "cStat");
        r.xMotivo = Str(inf, "xMotivo");
        r.chNFe = Str(inf, "chNFe");
        r.tpEvento = CodigoTexto(Str(inf, "tpEvento"), StrToTipoEvento);
        r.xEvento = Str(inf, "xEvento");
        r.nSeqEvento = Int(inf, "nSeqEvento");
        r.CNPJDest = Str(inf, "CNPJDest");
        // CNPJDest holds either number: the CPF is taken only when no CNPJ was given.
        if (r.CNPJDest.isEmpty()) r.CNPJDest = Str(inf, "CPFDest");
        r.emailDest = Str(inf, "emailDest");
        r.cOrgaoAutor = Int(inf, "cOrgaoAutor");
        r.dhRegEvento = DataHora(inf, "dhRegEvento");
        r.nProt = Str(inf, "nProt");
        // The key as a nested chNFePend, or as the element's own text.
        for (No pend : Filhos(inf, "chNFePend")) {
            No interno = Filho(pend, "chNFePend");
            r.chNFePend.New().ChavePend = ObterConteudoTag(interno ? interno : pend, tcStr).toString();
        }
    }
}

// Null is accepted because callers pass the result of their lookup for infEvento unchecked.
void TRetEventoNFe::LerEvento(const TZOReXmlNode* inf) {
    if (!inf) return;
    TInfEvento& ev = InfEvento;
    ev.id = Atributo(inf, "Id");
    // A zero stored here is not final: the getter cOrgao then derives the state from chNFe.
    ev.SetcOrgao(Int(inf, "cOrgao"));
    ev.tpAmb = CodigoTexto(Str(inf, "tpAmb"), StrToTipoAmbiente);
    ev.CNPJ = LerCNPJCPF(inf);
    ev.chNFe = Str(inf, "chNFe");
    ev.dhEvento = DataHora(inf, "dhEvento");
    // Must stay ahead of LerDetalhe: with the type still unset, the reform lists, chNFeRef and
    // tpEventoAut would be skipped.
    ev.tpEvento = CodigoTexto(Str(inf, "tpEvento"), StrToTipoEvento);
    ev.nSeqEvento = Int(inf, "nSeqEvento");
    ev.versaoEvento = Str(inf, "verEvento");
    if (No det = Filho(inf, "detEvento")) LerDetalhe(det);
}

// Reads the simple fields by name whatever the event's type is, then leaves the fields that depend
// on the type to LerDetalheReforma. Text fields the event does not have are assigned all the same,
// so they replace earlier contents.
void TRetEventoNFe::LerDetalhe(const TZOReXmlNode* det) {
    TDetEvento& d = InfEvento.detEvento;
    d.versao = Atributo(det, "versao");
    d.descEvento = Str(det, "descEvento");
    d.xCorrecao = Str(det, "xCorrecao");
    d.SetxCondUso(Str(det, "xCondUso"));
    d.nProt = Str(det, "nProt");
    d.xJust = Str(det, "xJust");
    d.cOrgaoAutor = Int(det, "cOrgaoAutor");
    // Converted only when present, so an absent tpAutor leaves the default taEmpresaEmitente; tpNF
    // and tpAutorizacao below work the same way.
    if (const QString t = Str(det, "tpAutor"); !t.isEmpty()) d.tpAutor = CodigoTexto(t, StrToTipoAutor);
    d.verAplic = Str(det, "verAplic");
    d.dhEmi = DataHora(det, "dhEmi");
    if (const QString t = Str(det, "tpNF"); !t.isEmpty()) d.tpNF = CodigoTexto(t, StrToTipoNFe);
    d.IE = Str(det, "IE");
    d.dhEntrega = DataHora(det, "dhEntrega");
    d.nDoc = Str(det, "nDoc");
    d.xNome = Str(det, "xNome");
    d.latGPS = Dec(det, "latGPS");
    d.longGPS = Dec(det, "longGPS");
    d.hashComprovante = Str(det, "hashComprovante");
    d.dhHashComprovante = DataHora(det, "dhHashComprovante");
    d.nProtEvento = Str(det, "nProtEvento");
    d.idPedidoCancelado = Str(det, "idPedidoCancelado");
    if (const QString t = Str(det, "tpAutorizacao"); !t.isEmpty()) d.tpAutorizacao = CodigoTexto(t, StrToAutorizacao);
    d.dhTentativaEntrega = DataHora(det, "dhTentativaEntrega");
    d.nTentativa = Int(det, "nTentativa");
    d.tpMotivo = CodigoTexto(Str(det, "tpMotivo"), StrToTipoMotivo);
    d.xJustMotivo = Str(det, "xJustMotivo");
    d.hashTentativaEntrega = Str(det, "hashTentativaEntrega");
    d.dhHashTentativaEntrega = DataHora(det, "dhHashTentativaEntrega");
    d.UF = Str(det, "UF");

    // The totals of an NF-e's prior-issue event sit inside dest, those of an NFC-e beside it.
    No totais = det;
    if (No dest = Filho(det, "dest")) {
        d.dest.UF = Str(dest, "UF");
        d.dest.CNPJCPF = LerCNPJCPF(dest);
        d.dest.idEstrangeiro = Str(dest, "idEstrangeiro");
        d.dest.IE = Str(dest, "IE");
        // vNF alone decides for all three totals: when it is inside dest, vICMS and vST are read
        // from dest too, and otherwise all of them from det.
        if (Filho(dest, "vNF")) totais = dest;
    }
    d.vNF = Dinheiro(totais, "vNF");
    d.vICMS = Dinheiro(totais, "vICMS");
    d.vST = Dinheiro(totais, "vST");

    // Only the first autXML is read, and it is appended to the list.
    if (No aut = Filho(det, "autXML")) d.autXML.New().CNPJCPF = LerCNPJCPF(aut);
    for (No item : Filhos(det, "itemPedido")) {
        TitemPedidoCollectionItem& i = d.itemPedido.New();
        const QString numero = Atributo(item, "numItem");
        // The attribute wins; the child element is read only when the attribute is missing or
        // blank.
        i.numItem = numero.isEmpty() ? Int(item, "numItem") : numero.toInt();
        // A quantity, but its field is Currency, so it takes the same path as the amounts of
        // money.
        i.qtdeItem = Dinheiro(item, "qtdeItem");
    }
    for (No pag : Filhos(det, "detPag")) {
        TdetPagCollectionItem& p = d.detPag.New();
        p.indPag = StrToIndicadorPagamento(Str(pag, "indPag"));
        if (const QString t = Str(pag, "tPag"); !t.isEmpty()) p.tPag = CodigoTexto(t, StrToFormaPagamento);
        p.xPag = Str(pag, "xPag");
        p.vPag = Dinheiro(pag, "vPag");
        p.dPag = Data(pag, "dPag");
        p.CNPJPag = Str(pag, "CNPJPag");
        p.UFPag = Str(pag, "UFPag");
        p.CNPJIF = Str(pag, "CNPJIF");
        // Without tBand the field keeps 255, the mark for not informed, which is no real card
        // brand.
        if (const QString t = Str(pag, "tBand"); !t.isEmpty()) p.tBand = CodigoTexto(t, StrToBandeiraCartao);
        p.cAut = Str(pag, "cAut");
        p.CNPJReceb = Str(pag, "CNPJReceb");
        p.UFReceb = Str(pag, "UFReceb");
    }
    LerDetalheReforma(det);
}

// Reads back what GerarDetEventoReforma writes, choosing the target list by type because element
// names repeat: gConsumo fills gConsumoZFM or gConsumo, and gPerecimento fills gPerecimentoForn or
// gPerecimento. A new type or field has to be added on both sides.
void TRetEventoNFe::LerDetalheReforma(const TZOReXmlNode* det) {
    TDetEvento& d = InfEvento.detEvento;
    // Every group of that name into a new entry of the list, its two values read by `ler`.
    const auto grupos = [det](auto& lista, const char* tag, auto ler) {
        int posicao = 0;
        for (No g : Filhos(det, tag)) {
            auto& item = lista.New();
            // The place advances for numbered groups as well: if the first group says nItem 5 and
            // the second says nothing, they become items 5 and 2.
            item.nItem = NumeroItem(g, ++posicao);
            ler(item, g, Filho(g, "gControleEstoque"));
        }
    };
    // Works for the entries whose values are named vIBS and vCBS; gCredPres and gCredito have
    // other fields and read them on their own.
    const auto ibsCbs = [](auto& item, No g) {
        item.vIBS = Dec(g, "vIBS");
        item.vCBS = Dec(g, "vCBS");
    };
    switch (InfEvento.tpEvento) {
        case teCancSubst: d.chNFeRef = Str(det, "chNFeRef"); break;
        case teCancGenerico:
            d.tpEventoAut = Str(det, "tpEventoAut");
            d.nProtEvento = Str(det, "nProtEvento");
            break;
        case teImporALCZFM:
            grupos(d.gConsumoZFM, "gConsumo", [&](TgConsumoZFMCollectionItem& i, No g, No ce) {
                ibsCbs(i, g);
                i.gControleEstoque.qtde = Dec(ce, "qtde");
                i.gControleEstoque.unidade = Str(ce, "unidade");
            });
            break;
        case tePerecPerdaRouboFurtoTranspContratFornec:
            grupos(d.gPerecimentoForn, "gPerecimento", [&](TgPerecimentoFornCollectionItem& i, No g, No ce) {
                ibsCbs(i, g);
                i.gControleEstoque.qPerecimento = Dec(ce, "qPerecimento");
                i.gControleEstoque.uPerecimento = Str(ce, "uPerecimento");
                // These two come from the stock control (ce), not from the group (g), and are kept
                // apart from the entry's vIBS and vCBS read above.
                i.gControleEstoque.vIBS = Dec(ce, "vIBS");
                i.gControleEstoque.vCBS = Dec(ce, "vCBS");
            });
            break;
        case teFornecNaoRealizPagAntec:
            grupos(d.gItemNaoFornecido, "gItemNaoFornecido", [&](TgItemNaoFornecidoCollectionItem& i, No g, No ce) {
                ibsCbs(i, g);
                i.gControleEstoque.qNaoFornecida = Dec(ce, "qNaoFornecida");
                i.gControleEstoque.uNaoFornecida = Str(ce, "uNaoFornecida");
            });
            break;
        case teSolicApropCredPres:
            grupos(d.gCredPres, "gCredPres", [](TgCredPresCollectionItem& i, No g, No) {
                i.vBC = Dec(g, "vBC");
                // The pairs hold pointers into the new entry, so the assignments below reach it
                // and not a copy.
                for (const auto& [nome, credito] : {std::pair{"gIBS", &i.gIBS}, std::pair{"gCBS", &i.gCBS}}) {
                    No gc = Filho(g, nome);
                    // A credit that is absent keeps cpNenhum and zeros, which is what makes the
                    // writer leave its group out again.
                    if (!gc) continue;
                    const int codigo = Int(gc, "cCredPres");
                    // The cast relies on the enumerators from 1 to 13 having their code as value.
                    // A code of 5 is cast directly, while 0 or 14 becomes cpNenhum; its percentage
                    // and value are still read, but the writer skips such a credit.
                    credito->cCredPres = codigo >= 1 && codigo <= 13 ? static_cast<TcCredPres>(codigo) : cpNenhum;
                    credito->pCredPres = Dec(gc, "pCredPres");
                    credito->vCredPres = Dec(gc, "vCredPres");
                }
            });
            break;
        case teDestItemConsPessoal:
            grupos(d.gConsumo, "gConsumo", [&](TgConsumoCollectionItem& i, No g, No ce) {
                ibsCbs(i, g);
                i.gControleEstoque.qConsumo = Dec(ce, "qConsumo");
                i.gControleEstoque.uConsumo = Str(ce, "uConsumo");
                // Looked up in the group, since the referenced document stands beside the stock
                // control.
                No ref = Filho(g, "DFeReferenciado");
                i.DFeReferenciado.nItem = Int(ref, "nItem");
                i.DFeReferenciado.chaveAcesso = Str(ref, "chaveAcesso");
            });
            break;
        case tePerecPerdaRouboFurtoTranspContratAqu:
            grupos(d.gPerecimento, "gPerecimento", [&](TgPerecimentoCollectionItem& i, No g, No ce) {
                ibsCbs(i, g);
                i.gControleEstoque.qPerecimento = Dec(ce, "qPerecimento");
                i.gControleEstoque.uPerecimento = Str(ce, "uPerecimento");
            });
            break;
        case teAceiteDebitoApuracaoNotaCredito:
        case teManifPedTransfCredIBSSucessao:
        // One field serves the three types, and the code is converted in the same way for each of
        // them.
        case teManifPedTransfCredCBSSucessao: d.indAceitacao = CodigoToIndAceitacao(Str(det, "indAceitacao")); break;
        case teImobilizacaoItem:
            grupos(d.gImobilizacao, "gImobilizacao", [&](TgImobilizacaoCollectionItem& i, No g, No ce) {
                ibsCbs(i, g);
                i.gControleEstoque.qImobilizado = Dec(ce, "qImobilizado");
                i.gControleEstoque.uImobilizado = Str(ce, "uImobilizado");
            });
            break;
        case teSolicApropCredCombustivel:
            grupos(d.gConsumoComb, "gConsumoComb", [&](TgConsumoCombCollectionItem& i, No g, No ce) {
                ibsCbs(i, g);
                i.gControleEstoque.qComb = Dec(ce, "qComb");
                i.gControleEstoque.uComb = Str(ce, "uComb");
            });
            break;
        case teSolicApropCredBensServicos:
            // This group has no stock control, so the third argument is left unnamed.
            grupos(d.gCredito, "gCredito", [](TgCreditoCollectionItem& i, No g, No) {
                i.vCredIBS = Dec(g, "vCredIBS");
                i.vCredCBS = Dec(g, "vCredCBS");
            });
            break;
        case teAtualizacaoDataPrevisaoEntrega: d.dPrevEntrega = Data(det, "dPrevEntrega"); break;
        // Other types have no fields beyond those LerDetalhe has read. The indQuitacao of
        // tePagIntegLibCredPresAdq is not kept, as the writer always gives it the value 1.
        default: break;
    }
}

}  // namespace zunfo
