#pragma once
// The event of an NF-e or NFC-e as its author declares it (TInfEvento with its detail
// TDetEvento) and as the tax authority registers it (TRetInfEvento). The issuing code fills
// it to cancel or correct a document, the event writer writes it, the readers fill it back
// from stored or received XML and the receipt layouts print it.
//
// Every list is an owning TZOReObjectList: clearing or freeing it frees its entries, SetItem
// frees the entry it replaces. Copies are deep.
#include "core/uCurrency.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/base/uZOReException.h"
#include "fiscal/base/uZOReObjectList.h"
#include "fiscal/nfe/pcnConversaoNFe.h"
#include "fiscal/nfe/pcnNFe.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace zunfo {

// Raised by the event writer's file naming.
class EventoException : public EZOReException {
public:
    using EZOReException::EZOReException;
};

// The conditions of use a correction letter carries when none is given.
const QString& CondicoesDeUsoCartaCorrecao();

class TDestinatario : public TZOReAssignable<TDestinatario> {
public:
    QString UF;
    QString CNPJCPF;
    QString idEstrangeiro;
    QString IE;
};

class TitemPedidoCollectionItem : public TZOReAssignable<TitemPedidoCollectionItem> {
public:
    Currency qtdeItem;
    int numItem = 0;
};
using TitemPedidoCollection = TZOReObjectList<TitemPedidoCollectionItem>;

// TautXMLCollectionItem and TautXMLCollection are the document model's: a CNPJ or CPF.

class TdetPagCollectionItem : public TZOReAssignable<TdetPagCollectionItem> {
public:
    TpcnIndicadorPagamento indPag = ipNenhum;  // not informed: no indPag
    TpcnFormaPagamento tPag = fpDinheiro;
    QString xPag;
    Currency vPag;
    QDate dPag;
    QString CNPJPag;
    QString UFPag;
    QString CNPJIF;
    TpcnBandeiraCartao tBand = static_cast<TpcnBandeiraCartao>(255);  // not informed
    QString cAut;
    QString CNPJReceb;
    QString UFReceb;
};
using TdetPagCollection = TZOReObjectList<TdetPagCollectionItem>;

// ---- the groups of the tax-reform events -------------------------------------------------

class TgIBSgCBS : public TZOReAssignable<TgIBSgCBS> {
public:
    TcCredPres cCredPres = cpNenhum;
    double pCredPres = 0;
    double vCredPres = 0;
};

class TgCredPresCollectionItem : public TZOReAssignable<TgCredPresCollectionItem> {
public:
    int nItem = 0;
    double vBC = 0;
    TgIBSgCBS gIBS;
    TgIBSgCBS gCBS;
};
using TgCredPresCollection = TZOReObjectList<TgCredPresCollectionItem>;

class TgControleEstoque : public TZOReAssignable<TgControleEstoque> {
public:
    double qConsumo = 0;
    QString uConsumo;
};

class TgConsumoCollectionItem : public TZOReAssignable<TgConsumoCollectionItem> {
public:
    int nItem = 0;
    double vIBS = 0;
    double vCBS = 0;
    TgControleEstoque gControleEstoque;
    TDFeReferenciado DFeReferenciado;
};
using TgConsumoCollection = TZOReObjectList<TgConsumoCollectionItem>;

class TgControleEstoqueZFM : public TZOReAssignable<TgControleEstoqueZFM> {
public:
    double qtde = 0;
    QString unidade;
};

class TgConsumoZFMCollectionItem : public TZOReAssignable<TgConsumoZFMCollectionItem> {
public:
    int nItem = 0;
    double vIBS = 0;
    double vCBS = 0;
    TgControleEstoqueZFM gControleEstoque;
};
using TgConsumoZFMCollection = TZOReObjectList<TgConsumoZFMCollectionItem>;

class TgControleEstoquePerecimento : public TZOReAssignable<TgControleEstoquePerecimento> {
public:
    double qPerecimento = 0;
    QString uPerecimento;
};

class TgPerecimentoCollectionItem : public TZOReAssignable<TgPerecimentoCollectionItem> {
public:
    int nItem = 0;
    double vIBS = 0;
    double vCBS = 0;
    TgControleEstoquePerecimento gControleEstoque;
};
using TgPerecimentoCollection = TZOReObjectList<TgPerecimentoCollectionItem>;

class TgControleEstoquePerecimentoForn : public TZOReAssignable<TgControleEstoquePerecimentoForn> {
public:
    double qPerecimento = 0;
    QString uPerecimento;
    double vCBS = 0;
    double vIBS = 0;
};

class TgPerecimentoFornCollectionItem : public TZOReAssignable<TgPerecimentoFornCollectionItem> {
public:
    int nItem = 0;
    double vIBS = 0;
    double vCBS = 0;
    TgControleEstoquePerecimentoForn gControleEstoque;
};
using TgPerecimentoFornCollection = TZOReObjectList<TgPerecimentoFornCollectionItem>;

class TgControleEstoqueItemNaoFornecido : public TZOReAssignable<TgControleEstoqueItemNaoFornecido> {
public:
    double qNaoFornecida = 0;
    QString uNaoFornecida;
};

class TgItemNaoFornecidoCollectionItem : public TZOReAssignable<TgItemNaoFornecidoCollectionItem> {
public:
    int nItem = 0;
    double vIBS = 0;
    double vCBS = 0;
    TgControleEstoqueItemNaoFornecido gControleEstoque;
};
using TgItemNaoFornecidoCollection = TZOReObjectList<TgItemNaoFornecidoCollectionItem>;

class TgControleEstoqueImobilizacao : public TZOReAssignable<TgControleEstoqueImobilizacao> {
public:
    double qImobilizado = 0;
    QString uImobilizado;
};

class TgImobilizacaoCollectionItem : public TZOReAssignable<TgImobilizacaoCollectionItem> {
public:
    int nItem = 0;
    double vIBS = 0;
    double vCBS = 0;
    TgControleEstoqueImobilizacao gControleEstoque;
};
using TgImobilizacaoCollection = TZOReObjectList<TgImobilizacaoCollectionItem>;

class TgControleEstoqueComb : public TZOReAssignable<TgControleEstoqueComb> {
public:
    double qComb = 0;
    QString uComb;
};

class TgConsumoCombCollectionItem : public TZOReAssignable<TgConsumoCombCollectionItem> {
public:
    int nItem = 0;
    double vIBS = 0;
    double vCBS = 0;
    TgControleEstoqueComb gControleEstoque;
};
using TgConsumoCombCollection = TZOReObjectList<TgConsumoCombCollectionItem>;

class TgCreditoCollectionItem : public TZOReAssignable<TgCreditoCollectionItem> {
public:
    int nItem = 0;
    double vCredIBS = 0;
    double vCredCBS = 0;
};
using TgCreditoCollection = TZOReObjectList<TgCreditoCollectionItem>;

// ---- the event ----------------------------------------------------------------------------

// Dates not given are null; money is Currency, other amounts double.
class TDetEvento : public TZOReAssignable<TDetEvento> {
public:
    QString versao;
    QString descEvento;
    QString xCorrecao;
    // An empty value stores the fixed conditions of use of the correction letter.
    const QString& xCondUso() const { return FxCondUso; }
    void SetxCondUso(const QString& valor);
    QString nProt;
    QString xJust;
    int cOrgaoAutor = 0;
    TpcnTipoAutor tpAutor = taEmpresaEmitente;
    QString verAplic;
    QString chNFeRef;
    QDateTime dhEmi;
    TTipoNFe tpNF = tnEntrada;
    QString IE;
    TDestinatario dest;
    Currency vNF;
    Currency vICMS;
    Currency vST;
    TitemPedidoCollection itemPedido;
    QString idPedidoCancelado;
    QDateTime dhEntrega;
    QString nDoc;
    QString xNome;
    double latGPS = 0;
    double longGPS = 0;
    QString hashComprovante;
    QDateTime dhHashComprovante;
    QString nProtEvento;
    TautXMLCollection autXML;
    TAutorizacao tpAutorizacao = taNaoPermite;
    QDateTime dhTentativaEntrega;
    int nTentativa = 0;
    TtpMotivo tpMotivo = tmNaoEncontrado;
    QString xJustMotivo;
    QString hashTentativaEntrega;
    QDateTime dhHashTentativaEntrega;
    QString UF;
    TdetPagCollection detPag;
    QString tpEventoAut;
    TgCredPresCollection gCredPres;
    TgConsumoCollection gConsumo;
    TgConsumoZFMCollection gConsumoZFM;
    TgPerecimentoCollection gPerecimento;
    TgPerecimentoFornCollection gPerecimentoForn;
    TgItemNaoFornecidoCollection gItemNaoFornecido;
    TgImobilizacaoCollection gImobilizacao;
    TgConsumoCombCollection gConsumoComb;
    TgCreditoCollection gCredito;
    TIndAceitacao indAceitacao = iaNaoAceite;
    QDate dPrevEntrega;

private:
    QString FxCondUso;
};

class TInfEvento : public TZOReAssignable<TInfEvento> {
public:
    QString id;
    // The value set, else the state of the key (its first two digits), else 0.
    int cOrgao() const;
    void SetcOrgao(int valor) { FcOrgao = valor; }
    TZOReTipoAmbiente tpAmb = taProducao;
    QString CNPJ;
    QString chNFe;
    QDateTime dhEvento;
    TZOReTipoEvento tpEvento = teNaoMapeado;
    int nSeqEvento = 0;
    QString versaoEvento;
    TDetEvento detEvento;

    // The layout's description of the type ("Cancelamento"); empty for a type without one.
    QString DescEvento() const;
    // The six-digit code of the type; empty when it has none.
    QString TipoEvento() const;
    // The printed title of a type; "Não Definido" for a type without one.
    static QString DescricaoTipoEvento(TZOReTipoEvento tipo);

private:
    int FcOrgao = 0;
};

class TRetchNFePendCollectionItem : public TZOReAssignable<TRetchNFePendCollectionItem> {
public:
    QString ChavePend;
};
using TRetchNFePendCollection = TZOReObjectList<TRetchNFePendCollectionItem>;

// One event as the tax authority registered it.
class TRetInfEvento : public TZOReAssignable<TRetInfEvento> {
public:
    QString Id;
    QString NomeArquivo;
    TZOReTipoAmbiente tpAmb = taProducao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    QString chNFe;
    TZOReTipoEvento tpEvento = teNaoMapeado;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    QString emailDest;
    int cOrgaoAutor = 0;
    QDateTime dhRegEvento;
    QString nProt;
    TRetchNFePendCollection chNFePend;
    QString XML;  // the registration's infEvento as a document text
};

}  // namespace zunfo
