/*
 * Supplies the texts of an event type and the values that stand in for event fields left unset.
 * One table holds the XML description and the printed title of each known type; DescEvento and
 * DescricaoTipoEvento both search it but answer differently for a type without a row, the first
 * with an empty text and the second with a fixed title. The numeric code does not come from the
 * table but from the conversion TipoEventoToStr. The getters compute their result at each call and
 * store nothing, whereas SetxCondUso stores its default text at once.
 */
#include "fiscal/nfe/ZOReNFe.EventoClass.h"

#include "fiscal/base/uZOReCampos.h"

#include <utility>

namespace zunfo {

// The text is built at the first call and kept until the program ends, so the returned reference
// stays valid.
const QString& CondicoesDeUsoCartaCorrecao() {
    // The pieces are joined by the compiler with nothing between them, so each one but the last
    // must keep its trailing space.
    static const QString s = QStringLiteral(
        "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
        "1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o "
        "erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de "
        "calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de "
        "dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de "
        "saida.");
    return s;
}

// The default is stored, not computed on reading: a detail on which this was never called has an
// empty xCondUso. The answer reader calls it for whatever type it reads, so an event other than a
// correction letter can carry the text too.
void TDetEvento::SetxCondUso(const QString& valor) {
    FxCondUso = valor.isEmpty() ? CondicoesDeUsoCartaCorrecao() : valor;
}

namespace {

// One row of the table. The texts are UTF-8 bytes, some with accents, and must be converted with
// fromUtf8.
struct TDescricaoEvento {
    TZOReTipoEvento tipo;
    const char* descEvento;
    const char* titulo;  // null: the same as descEvento
};

// Types written by the event writer first, then the types of other documents that only
// have their texts here.
const TDescricaoEvento kDescricoes[] = {
    {teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
    {teCancSubst, "Cancelamento por substituicao", nullptr},
    {teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {teEPECNFe, "EPEC", nullptr},
    {tePedProrrog1, "Pedido de Prorrogacao", nullptr},
    {tePedProrrog2, "Pedido de Prorrogacao", nullptr},
    {teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {teComprEntregaNFe, "Comprovante de Entrega da NF-e", nullptr},
    {teCancComprEntregaNFe, "Cancelamento Comprovante de Entrega da NF-e", nullptr},
    {teAtorInteressadoNFe, "Ator interessado na NF-e", nullptr},
    {teInsucessoEntregaNFe, "Insucesso na Entrega da NF-e", nullptr},
    {teCancInsucessoEntregaNFe, "Cancelamento Insucesso na Entrega da NF-e", nullptr},
    {teConcFinanceira, "ECONF", nullptr},
    {teCancConcFinanceira, "Cancelamento Conciliação Financeira", nullptr},
    {teCancGenerico, "Cancelamento de Evento", "Evento de Cancelamento"},
    {tePagIntegLibCredPresAdq, "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente",
     nullptr},
    {teImporALCZFM, "Importação em ALC/ZFM não convertida em isenção", nullptr},
    {tePerecPerdaRouboFurtoTranspContratFornec,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor", nullptr},
    {teFornecNaoRealizPagAntec, "Fornecimento não realizado com pagamento antecipado", nullptr},
    {teAtualizacaoDataPrevisaoEntrega, "Atualização da Data de Previsão de Entrega", "Não Definido"},
    {teSolicApropCredPres, "Solicitação de Apropriação de crédito presumido", nullptr},
    {teDestItemConsPessoal, "Destinação de item para consumo pessoal", nullptr},
    {tePerecPerdaRouboFurtoTranspContratAqu,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente", nullptr},
    {teAceiteDebitoApuracaoNotaCredito, "Aceite de débito na apuração por emissão de nota de crédito", nullptr},
    {teImobilizacaoItem, "Imobilização de Item", nullptr},
    {teSolicApropCredCombustivel, "Solicitação de Apropriação de Crédito de Combustível", nullptr},
    {teSolicApropCredBensServicos,
     "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente", nullptr},
    {teManifPedTransfCredIBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão", nullptr},
    {teManifPedTransfCredCBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão", nullptr},

    {teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {teEPEC, "EPEC", nullptr},
    {teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
    {teRegistroCTe, "CT-e Autorizado para NF-e", nullptr},
    {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", nullptr},
    {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", nullptr},
    {teCTeCancelado, "CT-e Cancelado", nullptr},
    {teCTeAutorizado, "CT-e Autorizado", nullptr},
    {teMDFeCancelado, "MDF-e Cancelado", nullptr},
    {teMDFeCancelado2, "MDF-e Cancelado", nullptr},
    {teMDFeAutorizado, "MDF-e Autorizado", nullptr},
    {teMDFeAutorizado2, "MDF-e Autorizado", nullptr},
    {teVistoriaSuframa, "Vistoria SUFRAMA", nullptr},
    {teEventoFiscoPP1, "Evento Fisco", nullptr},
    {teEventoFiscoPP2, "Evento Fisco", nullptr},
    {teEventoFiscoCPP1, "Evento Fisco", nullptr},
    {teEventoFiscoCPP2, "Evento Fisco", nullptr},
    {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {teComprEntrega, "Comprovante de Entrega do CT-e", nullptr},
};

// Linear search in which the first row of a type wins, so a second row for it would never be
// found. Null means the type has no row, as with teNaoMapeado; callers must test for it.
const TDescricaoEvento* Descricao(TZOReTipoEvento tipo) {
    for (const TDescricaoEvento& d : kDescricoes)
        if (d.tipo == tipo) return &d;
    return nullptr;
}

}  // namespace

// With nothing set and a key starting with 35 this returns 35. SetcOrgao(0) brings the derivation
// back, while copying the result through SetcOrgao fixes the derived state even if the key changes
// later.
int TInfEvento::cOrgao() const {
    if (FcOrgao != 0) return FcOrgao;
    bool ok = false;
    // An empty key or one starting with a non-digit makes the conversion fail, which leads to the
    // 0 below.
    const int uf = chNFe.left(2).toInt(&ok);
    return ok ? uf : 0;
}

// GerarDetEventoReforma writes this text as descEvento, so editing a row changes the XML and not
// only what is shown.
QString TInfEvento::DescEvento() const {
    const TDescricaoEvento* d = Descricao(tpEvento);
    return d ? QString::fromUtf8(d->descEvento) : QString();
}

QString TInfEvento::TipoEvento() const {
    // The conversion reports a type without a code by throwing; callers of this getter get an
    // empty text instead.
    try {
        return TipoEventoToStr(tpEvento);
    } catch (const std::exception&) {
        return QString();
    }
}

QString TInfEvento::DescricaoTipoEvento(TZOReTipoEvento tipo) {
    const TDescricaoEvento* d = Descricao(tipo);
    // This title is no proof that the row is missing: teAtualizacaoDataPrevisaoEntrega has a row
    // whose title is the same text.
    if (!d) return QStringLiteral("Não Definido");
    // teCCe prints its own title in capitals; teCancSubst has a null one and prints its
    // descEvento.
    return QString::fromUtf8(d->titulo ? d->titulo : d->descEvento);
}

}  // namespace zunfo
