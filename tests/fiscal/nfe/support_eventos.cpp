/*
 * Builds filled NF-e events for the tests, signs a batch of them and writes documents to disk for
 * inspection. Access keys come first: the event filler uses them for the event's own note and for
 * notes it refers to. Signing works on the text of a finished batch, not on the event objects, so
 * filling has to be complete before the XML is generated. Dates, CNPJs and the CPF come from the
 * constants of the writer tests, which keeps events and documents consistent with each other. The
 * functions here keep no changing state between calls.
 */
#include "support_eventos.h"

#include "support_escrita.h"

#include "fiscal/base/uDFeSSL.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/base/uZOReXmlDocument.h"
#include "support/TestPKI.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace zunfo::testes {

// State, issue date, issuer and the last two arguments are fixed, so fixture keys vary only by
// model, series and number. Tests can therefore rebuild the same key instead of passing it around.
QString ChaveDeTeste(int modelo, int serie, int numero) {
    return GerarChaveAcesso(35, kEmissao, QString::fromLatin1(kCNPJEmitente), modelo, serie, numero, 1, 12345678);
}

namespace {

const char* const kHash = "SGFzaCBkbyBjb21wcm92YW50ZSE=";  // 20 bytes in Base64
const char* const kProtocolo = "135240000000001";

}  // namespace

// Works in three steps: fields common to all types, then the first switch adds or overrides what
// the type needs, then a loop fills the reform lists. The order matters, since some cases replace
// the common key or CNPJ and others build on them. Nothing is cleared beforehand and list items
// are added with New, so pass a fresh event; filling the same one twice would make its lists grow.
// A type found in neither switch keeps just the common fields.
void PreencherEvento(TInfEvento& ev, TZOReTipoEvento tipo) {
    ev.tpEvento = tipo;
    ev.tpAmb = taHomologacao;
    ev.CNPJ = QString::fromLatin1(kCNPJEmitente);
    ev.chNFe = ChaveDeTeste();
    ev.dhEvento = kEmissao;
    ev.nSeqEvento = 1;
    TDetEvento& d = ev.detEvento;
    d.cOrgaoAutor = 35;
    d.verAplic = QStringLiteral("ZUNFO 1.0");
    d.nProt = QString::fromLatin1(kProtocolo);
    // Differs from nProt in its last digit, so a test can tell when the two protocols are swapped.
    d.nProtEvento = QStringLiteral("135240000000002");
    d.xJust = QStringLiteral("Pedido lancado em duplicidade pelo caixa");
    switch (tipo) {
        case teCCe:
            d.xCorrecao = QStringLiteral("Endereco de entrega: Rua das Flores, 100");
            d.SetxCondUso(QString());
            break;
        case teCancSubst:
            // Replaces the model 55 key set above. Both notes are model 65 and differ in number,
            // 77 for the cancelled one and 78 for the one referred to, so neither can pass for the
            // other.
            ev.chNFe = ChaveDeTeste(65, 1, 77);
            d.chNFeRef = ChaveDeTeste(65, 1, 78);
            break;
        case teManifDestConfirmacao: case teManifDestCiencia: case teManifDestDesconhecimento:
        case teManifDestOperNaoRealizada:
            ev.SetcOrgao(91);
            // The recipient is the author of these events, so its CNPJ takes the place of the
            // issuer's.
            ev.CNPJ = QString::fromLatin1(kCNPJDestinatario);
            break;
        case teEPECNFe:
            d.dhEmi = kEmissao;
            d.tpNF = tnSaida;
            d.IE = QStringLiteral("123456789012");
            d.dest.UF = QStringLiteral("RJ");
            d.dest.CNPJCPF = QString::fromLatin1(kCNPJDestinatario);
            d.dest.IE = QStringLiteral("12345678");
            d.vNF = C("150.00");
            // 18% of the 150.00 in vNF.
            d.vICMS = C("27.00");
            d.vST = C("0");
            break;
        case tePedProrrog1: case tePedProrrog2:
            for (int i = 1; i <= 2; ++i) {
                TitemPedidoCollectionItem& item = d.itemPedido.New();
                item.numItem = i;
                item.qtdeItem = C("2.5");
            }
            break;
        case teCanPedProrrog1:
            // An event Id is "ID", the six-digit event type, the 44-digit key and a two-digit
            // sequence, 54 characters in all. The key must already be in ev.chNFe, and "01"
            // matches nSeqEvento 1. The second cancellation differs only in the type, 111501.
            d.idPedidoCancelado = QStringLiteral("ID111500") + ev.chNFe + QStringLiteral("01");
            break;
        case teCanPedProrrog2:
            d.idPedidoCancelado = QStringLiteral("ID111501") + ev.chNFe + QStringLiteral("01");
            break;
        case teComprEntregaNFe:
            // One hour after issue, 15:03:27 on the same day; the hash carries the same time.
            d.dhEntrega = kEmissao.addSecs(3600);
            d.nDoc = QString::fromLatin1(kCPFConsumidor);
            d.xNome = QStringLiteral("JOSE DA SILVA");
            d.latGPS = -23.561414;
            d.longGPS = -46.655881;
            d.hashComprovante = QString::fromLatin1(kHash);
            d.dhHashComprovante = kEmissao.addSecs(3600);
            break;
        case teAtorInteressadoNFe:
            d.tpAutor = taEmpresaEmitente;
            d.autXML.New().CNPJCPF = QString::fromLatin1(kCNPJDestinatario);
            d.tpAutorizacao = taPermite;
            break;
        case teInsucessoEntregaNFe:
            d.dhTentativaEntrega = kEmissao.addSecs(7200);
            d.nTentativa = 2;
            d.tpMotivo = tmOutro;
            // The free text goes with the motive tmOutro.
            d.xJustMotivo = QStringLiteral("Portaria fechada no horario combinado");
            d.latGPS = -23.561414;
            d.longGPS = -46.655881;
            d.hashTentativaEntrega = QString::fromLatin1(kHash);
            d.dhHashTentativaEntrega = kEmissao.addSecs(7200);
            d.UF = QStringLiteral("SP");
            break;
        case teConcFinanceira: {
            TdetPagCollectionItem& p = d.detPag.New();
            // Payer, CNPJIF and payee hold three different CNPJs, so a mix-up between them shows
            // in the output.
            p.indPag = ipVista;
            p.tPag = fpCartaoCredito;
            p.vPag = C("150.00");
            p.dPag = kEmissao.date();
            p.CNPJPag = QString::fromLatin1(kCNPJDestinatario);
            p.UFPag = QStringLiteral("SP");
            p.CNPJIF = QStringLiteral("45997418000153");
            p.tBand = bcVisa;
            p.cAut = QStringLiteral("A1B2C3");
            p.CNPJReceb = QString::fromLatin1(kCNPJEmitente);
            p.UFReceb = QStringLiteral("SP");
            break;
        }
        case teCancGenerico: d.tpEventoAut = QStringLiteral("112110"); break;
        // From here on the cases are grouped by who issues the event: issuer, recipient or
        // successor. A type in the wrong group would carry the wrong tpAutor.
        case tePagIntegLibCredPresAdq: case teImporALCZFM: case tePerecPerdaRouboFurtoTranspContratFornec:
        case teFornecNaoRealizPagAntec: case teSolicApropCredPres:
            d.tpAutor = taEmpresaEmitente;
            break;
        case teDestItemConsPessoal: case tePerecPerdaRouboFurtoTranspContratAqu:
        case teAceiteDebitoApuracaoNotaCredito: case teImobilizacaoItem: case teSolicApropCredCombustivel:
        case teSolicApropCredBensServicos:
            d.tpAutor = taEmpresaDestinataria;
            break;
        case teManifPedTransfCredIBSSucessao: case teManifPedTransfCredCBSSucessao:
            d.tpAutor = taEmpresaSucessora;
            d.indAceitacao = iaAceite;
            break;
        case teAtualizacaoDataPrevisaoEntrega:
            d.tpAutor = taEmpresaEmitente;
            // Ten days after the issue date, 20/05/2024.
            d.dPrevEntrega = kEmissao.date().addDays(10);
            break;
        default: break;
    }
    // Two items for every list of the reform events, numbered apart from their places.
    for (int n : {3, 7}) {
        // The first item gets number 3 and the second 7, so output that used the list position
        // would give 1 and 2 and fail. The other values are the same in both rounds. The fractions
        // used, such as 1.25 and 3.125, are exact in binary, so no rounding noise reaches the
        // text.
        switch (tipo) {
            case teImporALCZFM: {
                // The reference is essential here and in the cases below: a plain auto would fill
                // a copy and leave the item in the list empty.
                auto& i = d.gConsumoZFM.New();
                i.nItem = n, i.vIBS = 1.25, i.vCBS = 2.5, i.gControleEstoque.qtde = 3.125, i.gControleEstoque.unidade = "UN";
                break;
            }
            case tePerecPerdaRouboFurtoTranspContratFornec: {
                auto& i = d.gPerecimentoForn.New();
                i.nItem = n, i.vIBS = 1.25, i.vCBS = 2.5;
                i.gControleEstoque.qPerecimento = 4, i.gControleEstoque.uPerecimento = "KG";
                // Lower than the item's own 1.25 and 2.5, so the amounts of the two levels can't
                // be confused.
                i.gControleEstoque.vIBS = 0.75, i.gControleEstoque.vCBS = 1.5;
                break;
            }
            case teFornecNaoRealizPagAntec: {
                auto& i = d.gItemNaoFornecido.New();
                i.nItem = n, i.vIBS = 1.25, i.vCBS = 2.5;
                i.gControleEstoque.qNaoFornecida = 5, i.gControleEstoque.uNaoFornecida = "CX";
                break;
            }
            case teSolicApropCredPres: {
                auto& i = d.gCredPres.New();
                i.nItem = n, i.vBC = 100;
                // The values follow from the base: 1.5% of 100 is 1.5 here, and 2.5% gives 2.5 for
                // the CBS. The two groups also use different codes.
                i.gIBS.cCredPres = cp01, i.gIBS.pCredPres = 1.5, i.gIBS.vCredPres = 1.5;
                i.gCBS.cCredPres = cp02, i.gCBS.pCredPres = 2.5, i.gCBS.vCredPres = 2.5;
                break;
            }
            case teDestItemConsPessoal: {
                auto& i = d.gConsumo.New();
                i.nItem = n, i.vIBS = 1.25, i.vCBS = 2.5;
                i.gControleEstoque.qConsumo = 1, i.gControleEstoque.uConsumo = "UN";
                // Refers to another note, number 500 instead of the event's own 123, with the same
                // item number on both sides.
                i.DFeReferenciado.chaveAcesso = ChaveDeTeste(55, 1, 500), i.DFeReferenciado.nItem = n;
                break;
            }
            case tePerecPerdaRouboFurtoTranspContratAqu: {
                auto& i = d.gPerecimento.New();
                i.nItem = n, i.vIBS = 1.25, i.vCBS = 2.5;
                i.gControleEstoque.qPerecimento = 2, i.gControleEstoque.uPerecimento = "KG";
                break;
            }
            case teImobilizacaoItem: {
                auto& i = d.gImobilizacao.New();
                i.nItem = n, i.vIBS = 1.25, i.vCBS = 2.5;
                i.gControleEstoque.qImobilizado = 1, i.gControleEstoque.uImobilizado = "UN";
                break;
            }
            case teSolicApropCredCombustivel: {
                auto& i = d.gConsumoComb.New();
                i.nItem = n, i.vIBS = 1.25, i.vCBS = 2.5;
                i.gControleEstoque.qComb = 40.5, i.gControleEstoque.uComb = "L";
                break;
            }
            case teSolicApropCredBensServicos: {
                auto& i = d.gCredito.New();
                i.nItem = n, i.vCredIBS = 1.25, i.vCredCBS = 2.5;
                break;
            }
            default: break;
        }
    }
}

// Cuts out each evento, signs it as a document of its own and puts the result back, so every event
// carries its own signature. The elements must be written as "<evento " with an attribute
// following, or the search passes over them.
QString AssinarLote(const QString& xmlEnvio) {
    using test::TestPKI;
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(xsLibXml2);
    ssl.SetDadosPFX(TestPKI::Instance().Pfx(QStringLiteral("empresa"), TestPKI::kSenha));
    ssl.SetSenha(TestPKI::kSenha);
    static const QRegularExpression declaracao(QStringLiteral("^<\\?xml[^>]*>"));
    // Works on a copy, because remove changes the string in place and the caller's text is const.
    QString lote = QString(xmlEnvio).remove(declaracao);
    // The trailing space keeps longer element names that begin with "evento" from matching.
    // Signing lengthens the text, so each position is searched afresh; starting at de + 1 skips
    // the event just signed.
    for (qsizetype de = lote.indexOf(QLatin1String("<evento ")); de >= 0;
         de = lote.indexOf(QLatin1String("<evento "), de + 1)) {
        // 9 is the length of "</evento>", which makes the cut include the closing tag.
        const qsizetype ate = lote.indexOf(QLatin1String("</evento>"), de) + 9;
        // A declaration is legal only at the very start of a document, so any that comes with the
        // signed piece is removed before it goes back into the batch.
        const QString assinado = ssl.Assinar(lote.mid(de, ate - de), QStringLiteral("evento"), QStringLiteral("infEvento"))
                                     .remove(declaracao);
        lote.replace(de, ate - de, assinado);
    }
    // Puts back exactly one declaration, whether or not the input had one.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + lote;
}

QString PastaSaidaFiscal() {
    const QString pasta = QStringLiteral(ZUNFO_BINARY_DIR) + QStringLiteral("/test-output/fiscal");
    QDir().mkpath(pasta);
    return pasta;
}

// Truncating replaces what an earlier run left under that name, so a shorter document keeps no old
// tail. The file is closed on return, and the path can be read right away.
QString GravarSaida(const QString& nome, const QString& documento) {
    const QString caminho = PastaSaidaFiscal() + QLatin1Char('/') + nome;
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(ZOReLibXml::BytesDocumento(documento));
    return caminho;
}

}  // namespace zunfo::testes
