// The writer's frame (key, root, infNFe and its group order, infNFeSupl, signature, protNFe)
// and the identification and party groups.
#include "fiscal/nfe/uNFeXmlWriter.h"

#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReCampos.h"
#include "fiscal/base/uZOReFusoHorario.h"
#include "fiscal/nfe/uNFeFuso.h"
#include "fiscal/nfe/uNFeXmlWriterUtil.h"

#include <deque>
#include <utility>
#include <vector>

namespace zunfo {

using namespace NFeEscrita;
using ZOReCampos::SomenteDigitos;
using ZOReCampos::Trim;

namespace {

// GerarDest writes this text over the recipient's name when tpAmb is taHomologacao.
const char* const kHomologacaoDest = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

// The braces fill TEnderecoEscrito by position, and nearly all the members are texts, so two
// swapped names here would still compile and write one field's value under another's tag. One
// template serves the emitter's, the recipient's and the pickup and delivery addresses, whose
// member names agree.
template <class E>
TEnderecoEscrito EnderecoDe(const E& e) {
    return {e.xLgr, e.nro, e.xCpl, e.xBairro, e.cMun, e.xMun, e.UF, e.CEP, e.cPais, e.xPais, e.fone};
}

}  // namespace

// The rules that differ between the addresses: the emitter's is always Brazilian, the
// recipient's district may have one letter, the places have their own IDs.
struct NFeEscrita::TRegrasEndereco {
    // IDs passed to Campo and Alerta for each address field, so an alert names the right position
    // of the layout for the group being written.
    const char *idLgr, *idNro, *idCpl, *idBairro, *idMun, *idXMun, *idUF, *idCEP, *idPais, *idXPais, *idFone;
    // The numbers go straight to Campo: minBairro, minPais and minXPais as minimum lengths,
    // ocorrenciaCEP as the occurrence count. A paisFixo other than 0 replaces the address's own
    // country code and also skips the check of that code; 0 means the address's cPais is used and
    // checked.
    int minBairro, ocorrenciaCEP, minPais, minXPais, paisFixo;
    // Read only by GerarLocal, for the fields it writes around the address; GerarEndereco does not
    // touch them.
    const char *idCNPJ, *idCPF, *idNome, *idEmail, *idIE;
};

namespace {

// Filled by position, in the order of TRegrasEndereco. With paisFixo 1058 an emitter address whose
// cPais is 0 is still written with cPais 1058, and AjustarMunicipioUF never turns it into a
// foreign one.
constexpr TRegrasEndereco kEnderEmit = {"C06", "C07", "C08", "C09", "C10", "C11", "C12", "C13", "C14", "C15", "C16",
                                        2,     1,     4,     1,     1058,  "",    "",    "",    "",    ""};
constexpr TRegrasEndereco kEnderDest = {"E06", "E07", "E08", "E09", "E10", "E11", "E12", "E13", "E14", "E15", "E16",
                                        1,     0,     2,     2,     0,     "",    "",    "",    "",    ""};
// Unlike the two tables above, this one and kEntrega also serve the fields GerarLocal writes
// itself; the prefix given to GerarLocal picks between them.
constexpr TRegrasEndereco kRetirada = {"F03", "F04", "F05", "F06", "F07", "F08", "F09",  "F10",  "F11", "F12", "F13",
                                       2,     0,     1,     2,     0,     "F02", "F02a", "F02b", "F14", "F15"};
constexpr TRegrasEndereco kEntrega = {"G03", "G04", "G05", "G06", "G07", "G08", "G09",  "G10",  "G11", "G12", "G13",
                                      2,     0,     1,     2,     0,     "G02", "G02a", "G02b", "G14", "G15"};

}  // namespace

TNFeXmlWriter::TNFeXmlWriter(TNFe& AOwner) : FNFe(AOwner) { Opcoes(); }

TNFeXmlWriter::~TNFeXmlWriter() = default;

// Opcoes() casts to TNFeXmlWriterOptions without a check, so an override of this in a derived
// class must still return that type or one derived from it.
std::unique_ptr<TZOReXmlWriterOptions> TNFeXmlWriter::CreateOptions() {
    return std::make_unique<TNFeXmlWriterOptions>();
}

// Hides the base accessor and narrows its result. The static_cast is not verified at run time; it
// holds because CreateOptions makes this very type.
TNFeXmlWriterOptions& TNFeXmlWriter::Opcoes() {
    return static_cast<TNFeXmlWriterOptions&>(TZOReXmlWriter::Opcoes());
}

// Keeping only the digits drops the "NFe" prefix of the Id, so the name is the access key followed
// by "-nfe.xml". GerarXml sets that Id; before it runs, the name comes from whatever Id the
// document already holds.
QString TNFeXmlWriter::ObterNomeArquivo() { return SomenteDigitos(FNFe.infNFe.ID) + QStringLiteral("-nfe.xml"); }

// ---- Field rules ---------------------------------------------------------------------------------

namespace {

// The texts of Literal (kept where they are made: a caller may hold several at once) and a table
// of open addressing by the literal's address: some three thousand lookups a document.
struct TLiterais {
    // A deque, because push_back leaves references to its elements valid. The table's pointers and
    // the references Literal has returned depend on that; a vector would move the texts when it
    // grows.
    std::deque<QString> textos;
    // The size must stay a power of two, since size - 1 serves as the bit mask; doubling keeps it
    // so. A row whose second is null is free.
    std::vector<std::pair<const char*, const QString*>> tabela = std::vector<std::pair<const char*, const QString*>>(512);
};

}  // namespace

// Looks the text up by the pointer, not by its characters, so pass only string literals or other
// storage that never changes: a buffer refilled with another text would get the first text back.
// Equal literals at two addresses merely take two rows. The store is per thread, so a returned
// reference lives as long as the thread that asked for it.
const QString& TNFeXmlWriter::Literal(const char* texto) {
    thread_local TLiterais literais;
    std::deque<QString>& textos = literais.textos;
    std::vector<std::pair<const char*, const QString*>>& tabela = literais.tabela;
    // The low bits of a product depend only on the low bits of its factors, so the shift drops
    // them and the mask takes higher, better mixed ones. Neighbouring literals then do not pile up
    // in neighbouring rows.
    const auto posicao = [](const char* chave, size_t mascara) {
        return static_cast<size_t>((reinterpret_cast<quintptr>(chave) * 0x9E3779B97F4A7C15ull) >> 20) & mascara;
    };
    size_t mascara = tabela.size() - 1;
    // Probing goes row by row and wraps round at the end of the table. It ends because the growth
    // below keeps at least half of the rows free.
    size_t i = posicao(texto, mascara);
    while (tabela[i].second && tabela[i].first != texto) i = (i + 1) & mascara;
    if (tabela[i].second) return *tabela[i].second;
    // With 512 rows the 256th text still fits (2 * 256 is not above 512); the 257th doubles the
    // table to 1024 first.
    if (2 * (textos.size() + 1) > tabela.size()) {
        // Half full: twice the room.
        std::vector<std::pair<const char*, const QString*>> antigos(tabela.size() * 2);
        // After the swap tabela is the new, empty table and antigos holds the old rows, which are
        // placed again below because their positions depend on the mask.
        antigos.swap(tabela);
        mascara = tabela.size() - 1;
        for (const auto& l : antigos) {
            if (!l.second) continue;
            size_t j = posicao(l.first, mascara);
            while (tabela[j].second) j = (j + 1) & mascara;
            tabela[j] = l;
        }
        // The position found before the growth belonged to the old mask. No key is compared in
        // this search: the text is already known to be absent, so the first free row will do.
        i = posicao(texto, mascara);
        while (tabela[i].second) i = (i + 1) & mascara;
    }
    // Stored first, so that the row can point at the text in its final place.
    textos.push_back(U(texto));
    tabela[i] = {texto, &textos.back()};
    return textos.back();
}

// Most fields of the groups in this writer pass through here. The tag goes through Literal, which
// keys on the address, so it must be a literal or come from a table of literals such as
// TRegrasEndereco.
void TNFeXmlWriter::Campo(TZOReXmlNode* pai, TZOReTipoCampo tipo, const char* id, const char* tag, int min, int max,
                          int ocorrencias, const QVariant& valor, const char* descricao, bool parseTexto) {
    AcrescentarNode(pai, tipo, TTextoDoCampo(id), Literal(tag), min, max, ocorrencias, valor, TTextoDoCampo(descricao),
                    parseTexto);
}

// The amount travels as a double inside the QVariant, so the caller's tipo has to carry the number
// format.
void TNFeXmlWriter::Campo(TZOReXmlNode* pai, TZOReTipoCampo tipo, const char* id, const char* tag, int min, int max,
                          int ocorrencias, Currency valor, const char* descricao) {
    Campo(pai, tipo, id, tag, min, max, ocorrencias, QVariant(valor.ToDouble()), descricao);
}

// The maximum length goes with the format: from layout 3.10 it is tcDe4 with 7, before that tcDe2
// with 5. GerarXml sets both from the version, so it must have done so before any rate is written.
void TNFeXmlWriter::Taxa(TZOReXmlNode* pai, const char* id, const char* tag, int ocorrencias, double valor,
                         const char* descricao) {
    Campo(pai, FormatoValor4ou2, id, tag, 1, FpUsar_tcDe4 ? 7 : 5, ocorrencias, valor, descricao);
}

void TNFeXmlWriter::Taxa(TZOReXmlNode* pai, const char* id, const char* tag, int ocorrencias, Currency valor,
                         const char* descricao) {
    Taxa(pai, id, tag, ocorrencias, valor.ToDouble(), descricao);
}

// The element joins the tree at once, even if no field follows. That is why the callers test for
// content before they open an optional group.
TZOReXmlNode* TNFeXmlWriter::Grupo(TZOReXmlNode* pai, const char* nome) {
    return pai->AppendChild(CreateElement(Literal(nome)));
}

void TNFeXmlWriter::Alerta(const char* id, const char* tag, const QString& mensagem, const char* descricao) {
    wAlerta(Literal(id), Literal(tag), mensagem, Literal(descricao));
}

// Only records the alert and cuts nothing: with 991 items GerarInfNFe raises it once and still
// writes all 991.
void TNFeXmlWriter::AlertaMaximo(const char* id, const char* tag, const char* descricao, int quantidade,
                                 int maximo) {
    if (quantidade > maximo)
        Alerta(id, tag, QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1").arg(maximo),
               descricao);
}

// The margin absorbs the rounding of a version held as a double: 3.0999999 still counts as 3.10,
// while 3.00 does not.
bool TNFeXmlWriter::Desde(double versao) const { return FNFe.infNFe.Versao >= versao - 0.0001; }

// ---- Frame ---------------------------------------------------------------------------------------

bool TNFeXmlWriter::GerarXml() {
    // What a previous generation left is reset first, so the same writer can be run again without
    // carrying over its alerts.
    FpGerarGrupoIBSCBSTot = false;
    ListaDeAlertas.clear();

    // The number formats depend on the version and are read while the groups are written, so they
    // come first. Layout 2.00 gives tcDe2 and tcDe10, 3.10 gives tcDe4 and tcDe10, anything below
    // 2.00 gives tcDe2 and tcDe4.
    FpUsar_tcDe4 = Desde(3.10);
    FormatoValor4ou2 = FpUsar_tcDe4 ? tcDe4 : tcDe2;
    FormatoValor10ou4 = Desde(2.00) ? tcDe10 : tcDe4;

    // A reference, so the cDV and cNF set further down change the document itself, and GerarIde
    // writes those values.
    TIde& ide = FNFe.Ide;
    // When the Avulsa group carries a CNPJ, that one enters the key in place of the emitter's.
    const QString documento = Trim(FNFe.Avulsa.CNPJ).isEmpty() ? FNFe.Emit.CNPJCPF : FNFe.Avulsa.CNPJ;
    // The key's year and month are those of the issue date as written, whatever the zone.
    const QDateTime emissao = ide.dEmi.isValid()
                                  ? QDateTime(ide.dEmi.date(), ide.dEmi.time(), ZOReFuso::FusoDoCodigoUF(ide.cUF))
                                  : QDateTime();
    // The key must exist before any group is written: it becomes the Id of infNFe, gives cDV and
    // cNF, and enters the hash in GerarInfRespTec.
    FpChaveNFe = GerarChaveAcesso(ide.cUF, emissao, documento, ide.modelo, ide.serie, ide.nNF,
                                  TipoEmissaoToStr(ide.tpEmis).toInt(), ide.cNF);
    FNFe.infNFe.ID = QStringLiteral("NFe") + FpChaveNFe;
    // Read by position: a key built from bad fields must not stop the generation.
    ide.cDV = FpChaveNFe.right(1).toInt();
    // Zero-based 35 to 42 of the 44-digit key, just before the check digit. Reading the number
    // back keeps ide and key in agreement even if the key was built with another number than the
    // one given. toInt gives 0 on text that is not a number.
    ide.cNF = FpChaveNFe.mid(35, 8).toInt();

    Document().Clear();
    // GerarFinalNFe uses these same two options. They must stay equal, or the end it writes would
    // not match the text generated here.
    TSaveOptions salvar{2, 4};
    if (Opcoes().IdentarXML) salvar.Incluir(1);
    Document().SetSaveOptions(salvar);

    const QString ns = QString::fromLatin1(kNFeNamespace);
    // A protocol number decides the shape of the document: with it the root is nfeProc, holding
    // NFe and then protNFe; without it NFe itself is the root.
    const bool processada = !Trim(FNFe.procNFe.nProt).isEmpty();
    TZOReXmlNode* raiz = nullptr;
    TZOReXmlNode* nfe = nullptr;
    if (processada) {
        auto proc = CreateElement(QStringLiteral("nfeProc"), ns);
        proc->SetAttribute(QStringLiteral("versao"), ZOReCampos::FormatarDecimal(FNFe.infNFe.Versao, 2));
        raiz = Document().SetRoot(std::move(proc));
        nfe = raiz->AppendChild(CreateElement(QStringLiteral("NFe"), ns));
    } else {
        raiz = nfe = Document().SetRoot(CreateElement(QStringLiteral("NFe"), ns));
    }

    GerarInfNFe(nfe);
    // Counts the alerts raised up to the end of infNFe, so that GerarFinalNFe can drop the later
    // ones before it writes the end again. With 3 alerts here and 1 from the end, it removes the
    // fourth. The value -1 marks a document whose end cannot be redone alone, being indented or
    // wrapped in nfeProc.
    FAlertasAteInfNFe = processada || Opcoes().IdentarXML ? -1 : ListaDeAlertas.size();
    GerarFinalInfNFe(nfe);
    if (processada) GerarProtNFe(raiz);
    // The result says nothing about the fields; what was found wrong in them is in ListaDeAlertas.
    return true;
}

// Shared by GerarXml and GerarFinalNFe so that both give the same end. The order counts: the
// supplement stands between infNFe and the signature.
void TNFeXmlWriter::GerarFinalInfNFe(TZOReXmlNode* NFe) {
    if (!FNFe.infNFeSupl.qrCode.isEmpty()) GerarInfNFeSupl(NFe);
    if (DeveGerarAssinatura()) {
        // The reference must equal the Id attribute of infNFe, which is "NFe" followed by the key,
        // with "#" in front. The document's own signature record is changed.
        FNFe.signature.URI = QStringLiteral("#NFe") + SomenteDigitos(FNFe.infNFe.ID);
        NFe->AppendChild(GerarSignature(FNFe.signature));
    }
}

// Gives just the text that follows infNFe, up to and including the closing NFe tag, so a caller
// can join it to an infNFe already generated. It needs a preceding GerarXml without indentation or
// protocol; otherwise it returns false and leaves AFinal as it was. It does not check whether
// infNFe's data changed in between.
bool TNFeXmlWriter::GerarFinalNFe(QString& AFinal) {
    if (FAlertasAteInfNFe < 0 || Opcoes().IdentarXML || !Trim(FNFe.procNFe.nProt).isEmpty()) return false;
    while (ListaDeAlertas.size() > FAlertasAteInfNFe) ListaDeAlertas.removeLast();
    // One use per generation: a second call returns false until GerarXml runs again. The full tree
    // is discarded below too, so Document() then holds only the short NFe root.
    FAlertasAteInfNFe = -1;
    // The new groups under an NFe root of the same namespace: without indentation their text
    // does not depend on what comes before them.
    Document().Clear();
    Document().SetSaveOptions(TSaveOptions{2, 4});
    TZOReXmlNode* nfe = Document().SetRoot(CreateElement(QStringLiteral("NFe"), QString::fromLatin1(kNFeNamespace)));
    GerarFinalInfNFe(nfe);
    const QString texto = Document().Xml();
    // Skips to the end of the opening NFe tag, past a declaration if there is one: from <NFe
    // xmlns="..."><Signature>...</Signature></NFe> it keeps <Signature>...</Signature></NFe>.
    AFinal = texto.mid(texto.indexOf(QLatin1Char('>'), texto.indexOf(QLatin1String("<NFe"))) + 1);
    return true;
}

// Children are appended in the order of the calls, and the layout fixes the order of the elements,
// so moving a call changes the XML and can make it invalid against the schema.
void TNFeXmlWriter::GerarInfNFe(TZOReXmlNode* NFe) {
    TZOReXmlNode* inf = Grupo(NFe, "infNFe");
    inf->SetAttribute(QStringLiteral("Id"), FNFe.infNFe.ID);
    inf->SetAttribute(QStringLiteral("versao"), ZOReCampos::FormatarDecimal(FNFe.infNFe.Versao, 2));

    GerarIde(inf);
    GerarEmit(inf);
    if (!Vazio(FNFe.Avulsa.CNPJ)) GerarAvulsa(inf);
    const TDest& dest = FNFe.Dest;
    // Only model 65 can go without a recipient, and then only if it has no document, no foreign
    // identification and a UF other than "EX". For the other models the group is written even when
    // blank.
    if (!dest.CNPJCPF.isEmpty() || !dest.idEstrangeiro.isEmpty() || dest.EnderDest.UF == QLatin1String("EX") ||
        FNFe.Ide.modelo != 65)
        GerarDest(inf);
    // The street alone decides: a pickup or delivery place with a name or CNPJ but no xLgr is not
    // written.
    if (!Vazio(FNFe.Retirada.xLgr)) GerarLocal(inf, "retirada", FNFe.Retirada, 'F');
    if (!Vazio(FNFe.Entrega.xLgr)) GerarLocal(inf, "entrega", FNFe.Entrega, 'G');
    GerarAutXML(inf);

    AlertaMaximo("H02", "nItem", "Numero do item", FNFe.Det.Count(), 990);
    for (int i = 0; i < FNFe.Det.Count(); ++i) GerarDet(inf, i);

    GerarTotal(inf);
    GerarTransp(inf);
    // A zero amount does not open the group; an invoice number, one positive amount or a single
    // instalment does.
    const TFat& fat = FNFe.Cobr.Fat;
    if (!Vazio(fat.nFat) || fat.vOrig > Currency() || fat.vDesc > Currency() || fat.vLiq > Currency() ||
        FNFe.Cobr.Dup.Count() > 0)
        GerarCobr(inf);
    // From 4.00 for every model; from 3.00 up to that only for models other than 55. So 3.10
    // writes it for model 65 and not for 55.
    if (Desde(4.00) || (Desde(3.00) && FNFe.Ide.modelo != 55)) GerarPag(inf);
    if (Desde(4.00) && (!Vazio(FNFe.infIntermed.CNPJ) || !Vazio(FNFe.infIntermed.idCadIntTran)))
        GerarInfIntermed(inf);
    const TInfAdic& adic = FNFe.InfAdic;
    if (!Vazio(adic.infAdFisco) || !Vazio(adic.infCpl) || adic.obsCont.Count() > 0 || adic.obsFisco.Count() > 0 ||
        adic.procRef.Count() > 0)
        GerarInfAdic(inf);
    GerarExporta(inf);
    const TCompra& compra = FNFe.compra;
    if (!Vazio(compra.xNEmp) || !Vazio(compra.xPed) || !Vazio(compra.xCont)) GerarCompra(inf);
    const Tcana& cana = FNFe.cana;
    if (!Vazio(cana.safra) || !Vazio(cana.ref) || cana.fordia.Count() > 0 || cana.deduc.Count() > 0) GerarCana(inf);
    if (Desde(4.00) && !FNFe.infRespTec.CNPJ.isEmpty()) GerarInfRespTec(inf);
    if (FNFe.agropecuario.defensivo->Count() > 0 || FNFe.agropecuario.guiaTransito.tpGuia != tpgNenhum)
        GerarAgropecuario(inf);
}

void TNFeXmlWriter::GerarInfNFeSupl(TZOReXmlNode* NFe) {
    QString qrCode = FNFe.infNFeSupl.qrCode;
    // A CDATA section lets the "&" between URL parameters stand as it is. Both fields here turn
    // parseTexto off, and the CDATA marks count on that to reach the XML as marks.
    if (!qrCode.contains(QLatin1String("?p="))) qrCode = QStringLiteral("<![CDATA[") + qrCode + QStringLiteral("]]>");
    TZOReXmlNode* supl = Grupo(NFe, "infNFeSupl");
    Campo(supl, tcStr, "ZX02", "qrCode", 60, 1000, 1, qrCode, "Texto com o QR-Code impresso no DANFE NFC-e.", false);
    if (Desde(4.00))
        Campo(supl, tcStr, "ZX03", "urlChave", 21, 85, 1, FNFe.infNFeSupl.urlChave,
              "URL de consulta por chave de acesso a ser impressa no DANFE NFC-e", false);
}

// A signature filled only in part, say with a DigestValue and no certificate, is neither signed
// nor unsigned, so both conditional options leave the group out.
bool TNFeXmlWriter::DeveGerarAssinatura() {
    const TSignature& s = FNFe.signature;
    const bool assinada = !s.DigestValue.isEmpty() && !s.SignatureValue.isEmpty() && !s.X509Certificate.isEmpty();
    const bool semAssinatura = s.DigestValue.isEmpty() && s.SignatureValue.isEmpty() && s.X509Certificate.isEmpty();
    switch (Opcoes().GerarTagAssinatura) {
        case taSempre: return true;
        case taNunca: return false;
        case taSomenteSeAssinada: return assinada;
        case taSomenteParaNaoAssinada: return semAssinatura;
    }
    return false;
}

// Nodes are added directly and not through Campo, so nothing is measured and no alert is raised.
// The protocol is repeated as it was received.
void TNFeXmlWriter::GerarProtNFe(TZOReXmlNode* nfeProc) {
    const TProcNFe& p = FNFe.procNFe;
    TZOReXmlNode* prot = Grupo(nfeProc, "protNFe");
    prot->SetAttribute(QStringLiteral("versao"), ZOReCampos::FormatarDecimal(FNFe.infNFe.Versao, 2));
    TZOReXmlNode* inf = Grupo(prot, "infProt");
    // The time zone is written from layout 3.10 on; older layouts take the date and time alone.
    const QString recebimento = Desde(3.10) ? NFeFuso::DataHoraComFuso(p.dhRecbto, FNFe.Ide.cUF)
                                            : NFeFuso::DataHoraSemFuso(p.dhRecbto);
    const std::pair<const char*, QString> campos[] = {
        {"tpAmb", TipoAmbienteToStr(p.tpAmb)}, {"verAplic", p.verAplic}, {"chNFe", p.chNFe},
        {"dhRecbto", recebimento},           {"nProt", p.nProt},       {"digVal", p.digVal},
        {"cStat", QString::number(p.cStat)}, {"xMotivo", p.xMotivo}};
    // The array's order is the element order. An empty value still leaves its empty element, where
    // an optional field would disappear.
    for (const auto& [tag, valor] : campos) {
        TZOReXmlNode* no = inf->AddChild(QString::fromLatin1(tag));
        if (!valor.isEmpty()) no->SetContent(valor);
    }
}

// ---- ide -----------------------------------------------------------------------------------------

void TNFeXmlWriter::GerarIde(TZOReXmlNode* infNFe) {
    TIde& ide = FNFe.Ide;
    TZOReXmlNode* g = Grupo(infNFe, "ide");
    Campo(g, tcInt, "B02", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF");
    // An invalid value is only reported; the field has already been written. The checks in the
    // other groups work the same way.
    if (!ValidarCodigoUF(ide.cUF)) Alerta("B02", "cUF", Invalido(), "Código IBGE da UF");
    Campo(g, tcInt, "B03", "cNF", 8, 8, 1, ide.cNF, "Código do Documento Fiscal");
    Campo(g, tcStr, "B04", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação");
    if (!Desde(4.00))
        Campo(g, tcStr, "B05", "indPag", 1, 1, 1, IndicadorPagamentoToCodigo(ide.indPag),
              "Indicador da forma de pagamento");
    Campo(g, tcInt, "B06", "mod", 2, 2, 1, ide.modelo, "Modelo do Documento Fiscal");
    Campo(g, tcInt, "B07", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal");
    Campo(g, tcInt, "B08", "nNF", 1, 9, 1, ide.nNF, "Numero do Documento Fiscal");
    // Before 3.00 date and time are separate fields, and the exit time is written only along with
    // an exit date. From 3.00 they are one text of 25 characters with the offset, such as
    // 2024-01-31T10:00:00-03:00.
    if (!Desde(3.00)) {
        Campo(g, tcDat, "B09", "dEmi", 10, 10, 1, ide.dEmi, "Data de emissão");
        Campo(g, tcDat, "B10", "dSaiEnt", 10, 10, 0, ide.dSaiEnt, "Data de saída ou entrada da mercadoria/produto");
        if (!DataVazia(ide.dSaiEnt))
            Campo(g, tcHor, "B10a", "hSaiEnt", 8, 8, 0, ide.hSaiEnt, "Hora de saída ou entrada da mercadoria/produto");
    } else {
        Campo(g, tcStr, "B09", "dhEmi", 25, 25, 1, NFeFuso::DataHoraComFuso(ide.dEmi, ide.cUF, ide.dhEmiFuso),
              "Data de emissão");
        // The exit date and time belong only to model 55 in these layouts.
        if (ide.modelo == 55 && !DataVazia(ide.dSaiEnt))
            Campo(g, tcStr, "B10", "dhSaiEnt", 25, 25, 0,
                  NFeFuso::DataHoraComFuso(ide.dSaiEnt, ide.cUF, ide.dhSaiEntFuso),
                  "Data de saída ou entrada da mercadoria/produto");
    }
    Campo(g, tcDat, "B09", "dPrevEntrega", 10, 10, 0, ide.dPrevEntrega, "Data de previsão de entrega");
    Campo(g, tcStr, "B11", "tpNF", 1, 1, 1, TipoNFeToCodigo(ide.tpNF), "Tipo do Documento Fiscal");
    if (Desde(3.00))
        Campo(g, tcStr, "B11a", "idDest", 1, 1, 1, DestinoOperacaoToStr(ide.idDest), "Destino da Operação");
    Campo(g, tcInt, "B12", "cMunFG", 7, 7, 1, ide.cMunFG, "Código do Município FG");
    if (!ValidarCodigoMunicipio(ide.cMunFG)) Alerta("B12", "cMunFG", Invalido(), "Código do Município FG");
    if (ide.cMunFGIBS > 0) {
        const char* desc = "Código do Município de consumo, fato gerador do IBS / CBS";
        Campo(g, tcInt, "B12a", "cMunFGIBS", 7, 7, 0, ide.cMunFGIBS, desc);
        if (!ValidarCodigoMunicipio(ide.cMunFGIBS)) Alerta("B12a", "cMunFGIBS", Invalido(), desc);
    }
    // The references change place with the layout: before 3.00 they come here, after the
    // municipality, and from 3.00 after the contingency fields. The two tests are opposites, so
    // one call is made per document.
    if (!Desde(3.00)) GerarNFref(g);
    Campo(g, tcStr, "B21", "tpImp", 1, 1, 1, TipoImpressaoToCodigo(ide.tpImp),
          "Formato de Impressão do Documento Auxiliar");
    Campo(g, tcStr, "B22", "tpEmis", 1, 1, 1, TipoEmissaoToStr(ide.tpEmis), "Tipo de Emissão");
    Campo(g, tcInt, "B23", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador");
    Campo(g, tcStr, "B24", "tpAmb", 1, 1, 1, TipoAmbienteToStr(ide.tpAmb), "Identificação do Ambiente");
    Campo(g, tcStr, "B25", "finNFe", 1, 1, 1, FinalidadeNFeToStr(ide.finNFe), "Finalidade de emissão da NFe");
    if (Desde(4.00) && ide.finNFe == fnDebito)
        Campo(g, tcStr, "B25a", "tpNFDebito", 2, 2, 0, TpNFDebitoToCodigo(ide.tpNFDebito), "Tipo de Nota de Débito");
    if (Desde(4.00) && ide.finNFe == fnCredito)
        Campo(g, tcStr, "B25b", "tpNFCredito", 2, 2, 0, TpNFCreditoToCodigo(ide.tpNFCredito),
              "Tipo de Nota de Crédito");
    if (Desde(3.00)) {
        Campo(g, tcStr, "B25a", "indFinal", 1, 1, 1, ConsumidorFinalToStr(ide.indFinal),
              "Indicador de Operação com Consumidor Final");
        Campo(g, tcStr, "B25b", "indPres", 1, 1, 1, PresencaCompradorToStr(ide.indPres),
              "Indicador de Presença do Consumidor Final");
    }
    if (Desde(4.00))
        Campo(g, tcStr, "B25b", "indIntermed", 1, 1, 0, IndIntermedToStr(ide.indIntermed),
              "Indicador de Intermediador/marketplace");
    Campo(g, tcStr, "B26", "procEmi", 1, 1, 1, ProcessoEmissaoToCodigo(ide.procEmi), "Processo de emissão do DF-e");
    Campo(g, tcStr, "B27", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão");
    // Either value opens the pair, and both fields are then asked for with one occurrence, so a
    // missing date or reason goes through the field rules and is not passed over.
    if (!DataVazia(ide.dhCont) || !ide.xJust.isEmpty()) {
        const char* desc = "Data e Hora da entrada em contingência";
        // 25 characters with the offset, 19 without it, as in 2024-01-31T10:00:00.
        if (Desde(3.00))
            Campo(g, tcStr, "B28", "dhCont", 25, 25, 1, NFeFuso::DataHoraComFuso(ide.dhCont, ide.cUF, ide.dhContFuso),
                  desc);
        else
            Campo(g, tcStr, "B28", "dhCont", 19, 19, 1, NFeFuso::DataHoraSemFuso(ide.dhCont), desc);
        Campo(g, tcStr, "B29", "xJust", 1, 256, 1, ide.xJust, "Justificativa da entrada em contingência");
    }
    if (Desde(3.00)) GerarNFref(g);

    const TgCompraGov& gov = ide.gCompraGov;
    // Both choices must be made; with either at its "Nenhum" value the whole group is left out.
    if (gov.tpEnteGov != tcgNenhum && gov.tpOperGov != togNenhum) {
        TZOReXmlNode* c = Grupo(g, "gCompraGov");
        Campo(c, tcStr, "B32", "tpEnteGov", 1, 1, 1, TpEnteGovToCodigo(gov.tpEnteGov), "Tipo de Ente governamental");
        Campo(c, tcDe4, "B33", "pRedutor", 1, 7, 1, gov.pRedutor,
              "Percentual de redução de aliquota em compra governamental");
        Campo(c, tcStr, "B34", "tpOperGov", 1, 1, 1, TpOperGovToCodigo(gov.tpOperGov),
              "Tipo de Operação com o ente governamental");
    }
    const TgPagAntecipadoCollection& antecipado = *ide.gPagAntecipado;
    if (antecipado.Count() > 0) {
        const char* desc = "Chave de acesso das NF-e referenciadas";
        AlertaMaximo("BB02", "refNFe", desc, antecipado.Count(), 99);
        TZOReXmlNode* a = Grupo(g, "gPagAntecipado");
        for (const auto& ref : antecipado) Campo(a, tcStr, "BB02", "refNFe", 44, 44, 1, ref.refNFe, desc);
    }
}

void TNFeXmlWriter::GerarNFref(TZOReXmlNode* ide) {
    const TNFrefCollection& refs = FNFe.Ide.NFref;
    AlertaMaximo("B12a", "NFref", "Quantidade de Documento Fiscal", refs.Count(), 999);
    const char* descChave = "Chave de acesso das NF-e referenciadas";
    // Each entry gets its own NFref. Only the two NF-e keys exclude each other, refNFe going
    // first; the other tests are independent, so an entry with several kinds filled writes them
    // all in the same element.
    for (const auto& r : refs) {
        TZOReXmlNode* g = Grupo(ide, "NFref");
        if (!r.refNFe.isEmpty()) {
            Campo(g, tcEsp, "B13", "refNFe", 44, 44, 1, SomenteDigitos(r.refNFe), descChave);
            if (!ValidarChave(r.refNFe)) Alerta("B13", "refNFe", Invalido(), descChave);
        } else if (!r.refNFeSig.isEmpty()) {
            Campo(g, tcEsp, "B13", "refNFeSig", 44, 44, 1, SomenteDigitos(r.refNFeSig), descChave);
        }
        // A document number above 0 marks this kind of reference as present; its other fields are
        // not consulted. The producer's note below follows the same rule, and the ECF goes by a
        // non-empty nCOO.
        if (r.RefNF.nNF > 0) {
            const TRefNF& n = r.RefNF;
            TZOReXmlNode* nf = Grupo(g, "refNF");
            Campo(nf, tcInt, "B15", "cUF", 2, 2, 1, n.cUF, "Código IBGE da UF");
            if (!ValidarCodigoUF(n.cUF)) Alerta("B15", "cUF", Invalido(), "Código IBGE da UF");
            Campo(nf, tcEsp, "B16", "AAMM", 4, 4, 1, n.AAMM, "Ano e Mês");
            if (!ValidarAAMM(n.AAMM)) Alerta("B16", "AAMM", QStringLiteral("Periodo inválido"), "Ano e Mês");
            nf->AppendChild(AddNodeCNPJ(QStringLiteral("B17"), n.CNPJ, true, 1058));
            Campo(nf, tcInt, "B18", "mod", 2, 2, 1, n.modelo, "Modelo do Documento Fiscal");
            if (!ValidarModeloRefNF(n.modelo, FNFe.infNFe.Versao))
                Alerta("B18", "mod", QStringLiteral("Modelo de documento inválido"), "Modelo do Documento Fiscal");
            Campo(nf, tcInt, "B19", "serie", 1, 3, 1, n.serie, "Série do Documento Fiscal");
            Campo(nf, tcInt, "B20", "nNF", 1, 9, 1, n.nNF, "Numero do Documento Fiscal");
        }
        if (r.RefNFP.nNF > 0) {
            const TRefNFP& n = r.RefNFP;
            TZOReXmlNode* nfp = Grupo(g, "refNFP");
            Campo(nfp, tcInt, "B20b", "cUF", 2, 2, 1, n.cUF, "Código IBGE da UF");
            if (!ValidarCodigoUF(n.cUF)) Alerta("B20b", "cUF", Invalido(), "Código IBGE da UF");
            Campo(nfp, tcEsp, "B20c", "AAMM", 4, 4, 1, n.AAMM, "Ano e Mês");
            if (!ValidarAAMM(n.AAMM)) Alerta("B20c", "AAMM", QStringLiteral("Periodo inválido"), "Ano e Mês");
            nfp->AppendChild(AddNodeCNPJCPF(QStringLiteral("B20d"), QStringLiteral("B20e"), n.CNPJCPF, true, true));
            Campo(nfp, tcStr, "B20f", "IE", 1, 14, 1, n.IE, "Inscrição Estadual");
            Campo(nfp, tcInt, "B20f", "mod", 2, 2, 1, n.modelo, "Modelo do Documento Fiscal");
            Campo(nfp, tcInt, "B20g", "serie", 1, 3, 1, n.serie, "Série do Documento Fiscal");
            Campo(nfp, tcInt, "B20h", "nNF", 1, 9, 1, n.nNF, "Numero do Documento Fiscal");
        }
        if (!r.refCTe.isEmpty()) {
            const char* desc = "Chave de acesso do CT-e referenciado";
            Campo(g, tcEsp, "B20i", "refCTe", 44, 44, 1, SomenteDigitos(r.refCTe), desc);
            if (!ValidarChave(r.refCTe)) Alerta("B20i", "refCTe", Invalido(), desc);
        }
        if (!r.RefECF.nCOO.isEmpty()) {
            const TRefECF& e = r.RefECF;
            TZOReXmlNode* ecf = Grupo(g, "refECF");
            Campo(ecf, tcStr, "B20k", "mod", 2, 2, 1, ECFModRefToStr(e.modelo), "Modelo do Documento Fiscal");
            Campo(ecf, tcInt, "B20l", "nECF", 3, 3, 1, e.nECF, "Número de ordem seqüencial do ECF");
            Campo(ecf, tcInt, "B20m", "nCOO", 6, 6, 1, e.nCOO, "Número do Contador de Ordem de Operação - COO");
        }
    }
}

// ---- Parties -------------------------------------------------------------------------------------

void TNFeXmlWriter::AjustarMunicipioUF(int& cMun, QString& xMun, QString& UF, int cPais) {
    if (cPais != 0 && cPais != 1058) {
        cMun = 9999999;
        xMun = QStringLiteral("EXTERIOR");
        UF = QStringLiteral("EX");
    }
    const TNFeXmlWriterOptions& opcoes = Opcoes();
    if (!opcoes.NormatizarMunicipios) return;
    // Completes whichever half is missing: a code of 0 is looked up by name and UF, a blank name
    // by the code. A place typed as "exterior" with code 0 is left alone.
    if (cMun == 0 && Trim(xMun).compare(QLatin1String("EXTERIOR"), Qt::CaseInsensitive) != 0) {
        cMun = ObterCodigoMunicipio(xMun, UF, opcoes.PathArquivoMunicipios);
    } else if (Vazio(xMun) && cMun != 9999999) {
        QString uf, nome;
        ObterMunicipioPorCodigo(cMun, opcoes.PathArquivoMunicipios, false, uf, nome);
        // An unknown code leaves name and UF as they were. When it is found both are replaced
        // together, so they always describe the same municipality.
        if (!nome.isEmpty()) {
            xMun = nome;
            UF = uf;
        }
    }
}

// Adjusts copies, so the document keeps the address as given while the XML carries the adjusted
// one. The UF returned is the one written, which GerarDest needs to check the state registration.
QString TNFeXmlWriter::GerarEndereco(TZOReXmlNode* g, const TRegrasEndereco& r, const TEnderecoEscrito& e) {
    int cMun = e.cMun;
    QString xMun = e.xMun, UF = e.UF;
    // Has to precede the fields and the checks: both use the adjusted code, name and UF. For a
    // fixed country the rule's code is passed, so the emitter's municipality is never replaced by
    // the foreign one.
    AjustarMunicipioUF(cMun, xMun, UF, r.paisFixo ? r.paisFixo : e.cPais);
    Campo(g, tcStr, r.idLgr, "xLgr", 2, 60, 1, e.xLgr, "Logradouro");
    Campo(g, tcStr, r.idNro, "nro", 1, 60, 1, AjustarNumeroLogradouro(Opcoes().AjustarTagNro, e.nro),
          "Número do Logradouro");
    Campo(g, tcStr, r.idCpl, "xCpl", 1, 60, 0, e.xCpl, "Complemento");
    Campo(g, tcStr, r.idBairro, "xBairro", r.minBairro, 60, 1, e.xBairro, "Bairro");
    Campo(g, tcInt, r.idMun, "cMun", 1, 7, 1, cMun, "Código IBGE do município");
    Campo(g, tcStr, r.idXMun, "xMun", 2, 60, 1, xMun, "Nome do município");
    Campo(g, tcStr, r.idUF, "UF", 2, 2, 1, UF, "Sigla da UF");
    if (!ValidarCodigoMunicipio(cMun)) Alerta(r.idMun, "cMun", Invalido(), "Código IBGE do município");
    if (!ValidarUF(UF)) Alerta(r.idUF, "UF", Invalido(), "Sigla da UF");
    Campo(g, tcInt, r.idCEP, "CEP", 8, 8, r.ocorrenciaCEP, e.CEP, "CEP");
    const int cPais = r.paisFixo ? r.paisFixo : e.cPais;
    Campo(g, tcInt, r.idPais, "cPais", r.minPais, 4, 0, cPais, "Código do País");
    // A negative result means the country code is invalid. A fixed country is not checked.
    if (!r.paisFixo && ValidarCodigoPais(cPais) < 0) Alerta(r.idPais, "cPais", Invalido(), "Código do País");
    Campo(g, tcStr, r.idXPais, "xPais", r.minXPais, 60, 0, e.xPais, "Nome do País");
    Campo(g, tcStr, r.idFone, "fone", 6, 14, 0, SomenteDigitos(e.fone), "Telefone");
    return UF;
}

void TNFeXmlWriter::GerarEmit(TZOReXmlNode* infNFe) {
    TEmit& emit = FNFe.Emit;
    TZOReXmlNode* g = Grupo(infNFe, "emit");
    g->AppendChild(AddNodeCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), emit.CNPJCPF, true, true));
    Campo(g, tcStr, "C03", "xNome", 2, 60, 1, emit.xNome, "Razão social ou Nome");
    Campo(g, tcStr, "C04", "xFant", 1, 60, 0, emit.xFant, "Nome fantasia");

    GerarEndereco(Grupo(g, "enderEmit"), kEnderEmit, EnderecoDe(emit.EnderEmit));

    const char* descIE = "Inscrição Estadual";
    // The minimum of 0 with one occurrence keeps the tag even when the registration is blank;
    // whether blank deserves an alert is decided just below.
    Campo(g, tcStr, "C17", "IE", 0, 14, 1, IEComoEscrita(emit.IE), descIE);
    if (Opcoes().ValidarInscricoes && FNFe.Ide.procEmi != peAvulsaFisco) {
        // A blank registration gets its own message. One that is filled is checked against the
        // state of ide.cUF, not the UF of the emitter's address.
        if (Vazio(emit.IE))
            Alerta("C17", "IE", NenhumValor(), descIE);
        else if (!ValidarIE(emit.IE, CodigoUFToSiglaUF(FNFe.Ide.cUF)))
            Alerta("C17", "IE", Invalido(), descIE);
    }
    Campo(g, tcStr, "C18", "IEST", 2, 14, 0, emit.IEST, "Inscrição Estadual do Substituto tributário");
    Campo(g, tcStr, "C19", "IM", 1, 15, 0, emit.IM, "Inscrição Municipal");
    // CNAE goes only together with the municipal registration; without IM it is not written even
    // if filled.
    if (!Vazio(emit.IM)) Campo(g, tcStr, "C20", "CNAE", 7, 7, 0, emit.CNAE, "Classificação Nacional de Atividades Econômicas");
    if (Desde(2.00)) Campo(g, tcStr, "C21", "CRT", 1, 1, 1, CRTToStr(emit.CRT), "Código de Regime Tributário");
}

void TNFeXmlWriter::GerarAvulsa(TZOReXmlNode* infNFe) {
    const TAvulsa& a = FNFe.Avulsa;
    TZOReXmlNode* g = Grupo(infNFe, "avulsa");
    // The CNPJ that makes GerarInfNFe write this group is also the one GerarXml put in the access
    // key.
    Campo(g, tcStr, "D02", "CNPJ", 14, 14, 1, a.CNPJ, "CNPJ(MF)");
    Campo(g, tcStr, "D03", "xOrgao", 1, 60, 1, a.xOrgao, "Orgão emitente");
    Campo(g, tcStr, "D04", "matr", 1, 60, 1, a.matr, "Matrícula do agente");
    Campo(g, tcStr, "D05", "xAgente", 1, 60, 1, a.xAgente, "Nome do agente");
    Campo(g, tcStr, "D06", "fone", 6, 14, 0, SomenteDigitos(a.fone), "Telefone");
    Campo(g, tcStr, "D07", "UF", 2, 2, 1, a.UF, "Sigla da UF");
    if (!ValidarUF(a.UF)) Alerta("D07", "UF", Invalido(), "Sigla da UF");
    Campo(g, tcStr, "D08", "nDAR", 1, 60, 0, a.nDAR, "Número do Documento Arrecadação de Receita");
    Campo(g, tcDat, "D09", "dEmi", 10, 10, 0, a.dEmi, "Data de emissão");
    Campo(g, tcDe2, "D10", "vDAR", 1, 15, 0, a.vDAR,
          "Valor total constante no Documento de arrecadação de Receita");
    Campo(g, tcStr, "D11", "repEmi", 1, 60, 1, a.repEmi, "Repartição Fiscal emitente");
    Campo(g, tcDat, "D12", "dPag", 10, 10, 0, a.dPag, "Data de pagamento do Documento de Arrecadação");
}

void TNFeXmlWriter::GerarDest(TZOReXmlNode* infNFe) {
    TDest& dest = FNFe.Dest;
    const int modelo = FNFe.Ide.modelo;
    // Changes the document itself, not just the XML, so the real name is gone from FNFe
    // afterwards. It has to come before xNome is written.
    if (FNFe.Ide.tpAmb == taHomologacao) dest.xNome = U(kHomologacaoDest);
    TZOReXmlNode* g = Grupo(infNFe, "dest");

    const int cPais = dest.EnderDest.cPais;
    // From 3.00 a foreign country is enough: with no identification given, idEstrangeiro is still
    // written, as its minimum is 0, and it takes the place of CNPJ and CPF.
    if (Desde(3.00) && (!dest.idEstrangeiro.isEmpty() || (cPais != 0 && cPais != 1058)))
        Campo(g, tcStr, "E03a", "idEstrangeiro", 0, 20, 1, dest.idEstrangeiro,
              "Documento de Identificação do Estrangeiro");
    else
        g->AppendChild(
            AddNodeCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), dest.CNPJCPF, modelo == 55, true));
    Campo(g, tcStr, "E04", "xNome", 2, 60, modelo == 55 ? 1 : 0, dest.xNome, "Razão social ou Nome");

    // Filled only if the address is written; for another model than 55 with no street it stays
    // empty, and ValidarIE below receives it that way.
    QString ufDoEndereco;
    if (modelo == 55 || !dest.EnderDest.xLgr.isEmpty()) GerarEnderDest(g, ufDoEndereco);

    if (Desde(3.10))
        Campo(g, tcStr, "E16a", "indIEDest", 1, 1, 1, IndIEDestToCodigo(dest.indIEDest),
              "Indicador da IE do Destinatário");
    else
        dest.indIEDest = inContribuinte;

    const char* descIE = "Inscrição Estadual";
    // From 3.00 an empty registration is left out; before that the tag is always expected, so an
    // empty one is written.
    if (dest.indIEDest != inIsento && (!dest.IE.isEmpty() || !Desde(3.00))) {
        // An exempt mark is kept as a word, only trimmed, since reducing it to digits would leave
        // nothing. Other values keep only their digits, and on model 65 a value of mere blanks
        // writes no tag.
        if (dest.IE.isEmpty())
            Campo(g, tcStr, "E17", "IE", 0, 14, 1, QString(), descIE);
        else if (Isento(dest.IE))
            Campo(g, tcStr, "E17", "IE", 0, 14, 1, Trim(dest.IE), descIE);
        else if (!(modelo == 65 && Vazio(dest.IE)))
            Campo(g, tcStr, "E17", "IE", 0, 14, 1, SomenteDigitos(dest.IE), descIE);
        if (Opcoes().ValidarInscricoes && !dest.IE.isEmpty() && !Isento(dest.IE) &&
            !ValidarIE(dest.IE, ufDoEndereco))
            Alerta("E17", "IE", Invalido(), descIE);
    }

    Campo(g, tcStr, "E18", "ISUF", 8, 9, 0, dest.ISUF, "Inscrição na SUFRAMA");
    if (Opcoes().ValidarInscricoes && !Vazio(dest.ISUF)) {
        bool valida = false;
        // The check can throw as well as return false. Both end in the same alert, so a badly
        // typed registration does not stop the generation.
        try {
            valida = ValidarSuframa(dest.ISUF);
        } catch (const std::exception&) {
            valida = false;  // letters where the check digits go
        }
        if (!valida) Alerta("E18", "ISUF", Invalido(), "Inscrição na SUFRAMA");
    }
    Campo(g, tcStr, "E18a", "IM", 1, 15, 0, dest.IM, "Inscrição Municipal");
    Campo(g, tcStr, "E19", "email", 1, 60, 0, dest.Email, "Endereço de E-mail");
}

// Hands back the UF as written, "EX" for a foreign address, and not the one stored in the
// document.
void TNFeXmlWriter::GerarEnderDest(TZOReXmlNode* dest, QString& UF) {
    UF = GerarEndereco(Grupo(dest, "enderDest"), kEnderDest, EnderecoDe(FNFe.Dest.EnderDest));
}

// The element name and the prefix are independent arguments and must be given as a pair: 'F' takes
// the pickup rules, and any other letter takes the delivery ones.
void TNFeXmlWriter::GerarLocal(TZOReXmlNode* infNFe, const char* nome, const TLocalCampos& local, char prefixo) {
    const TRegrasEndereco& r = prefixo == 'F' ? kRetirada : kEntrega;
    TZOReXmlNode* g = Grupo(infNFe, nome);
    g->AppendChild(AddNodeCNPJCPF(Literal(r.idCNPJ), Literal(r.idCPF), local.CNPJCPF, true, false));
    Campo(g, tcStr, r.idNome, "xNome", 2, 60, 0, local.xNome, "Razão social ou Nome");
    // The address fields go straight into the group, with no element of their own as in emit and
    // dest. Name and document must therefore come before this call, e-mail and IE after it.
    GerarEndereco(g, r, EnderecoDe(local));
    Campo(g, tcStr, r.idEmail, "email", 1, 60, 0, local.Email, "Endereço de E-mail");
    Campo(g, tcStr, r.idIE, "IE", 2, 14, 0, SomenteDigitos(local.IE), "Inscrição Estadual");
}

void TNFeXmlWriter::GerarAutXML(TZOReXmlNode* infNFe) {
    const TautXMLCollection& aut = *FNFe.autXML;
    AlertaMaximo("G50", "autXML", "", aut.Count(), 10);
    // Every authorised party gets its own autXML element directly under infNFe; there is no
    // element around the list.
    for (const auto& a : aut)
        Grupo(infNFe, "autXML")
            ->AppendChild(AddNodeCNPJCPF(QStringLiteral("G51"), QStringLiteral("G52"), a.CNPJCPF, true, true));
}

void TNFeXmlWriter::GerarInfRespTec(TZOReXmlNode* infNFe) {
    const TinfRespTec& r = FNFe.infRespTec;
    TZOReXmlNode* g = Grupo(infNFe, "infRespTec");
    g->AppendChild(AddNodeCNPJ(QStringLiteral("#82"), r.CNPJ, true, 1058));
    Campo(g, tcStr, "#083", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada");
    Campo(g, tcStr, "#084", "email", 6, 60, 1, r.email, "Endereço de E-mail");
    Campo(g, tcStr, "#085", "fone", 7, 12, 1, r.fone, "Telefone");
    // Both the identifier and the code are needed, or neither field is written. The code itself
    // never goes into the XML, only its hash with the access key, so the key in FpChaveNFe must be
    // the one of this generation.
    if (FIdCSRT != 0 && !FCSRT.isEmpty()) {
        Campo(g, tcInt, "#086", "idCSRT", 2, 2, 1, FIdCSRT,
              "Identificador do código de segurança do responsável técnico");
        Campo(g, tcStr, "#087", "hashCSRT", 28, 28, 1, CalcularHashCSRT(FCSRT, FpChaveNFe),
              "Hash do token do código de segurança do responsável técnico");
    }
}

}  // namespace zunfo
