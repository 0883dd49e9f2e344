#pragma once
// The shared SAT device's request queue on the client side: the statements on TB_CUPOM of the
// SAT station's Firebird database (TServiceServidorSAT), the sale's stored CF-e
// (TServiceCupom) and the two flows through which a station without the device issues and
// cancels (TFilaServidorSAT, the data module's queue). Each request is followed by the ID its
// own insert returned, so two stations of one name never take each other's answers, and a
// sale's request is never sent twice while an earlier one waits or was authorised.
#include "fiscal/sat/uDmSAT.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace zunfo {

// One answered row of TB_CUPOM.
struct TRespostaFilaSAT {
    int Id = 0;
    QString NumeroSerieSAT;
    QString NumeroCupom;
    QString XmlAutorizado;
    QString Chave;
    QString Mensagem;
    QString StatusCupom;
    int CodigoRetorno = 0;
    int NumeroSessao = 0;
};

// The newest earlier request of this station for a sale and type that still counts: waiting
// ('A'), being served ('E') or answered and not yet read.
struct TPedidoFilaSAT {
    int Id = 0;
    QString Status;
};

class TServiceServidorSAT {
public:
    TServiceServidorSAT() = delete;
    // The SAT station's connection, opened when closed (the failure is shown, the next
    // statement then fails).
    static QSqlDatabase Conexao();

    // The new row's ID.
    static int doGravaCupomVendaNaFila(int aVenda, const QString& aXML);
    static int doGravaCupomCanceladoNaFila(int aVenda, const QString& aXML, const QString& aNumeroSerieSAT);
    // The answer of that row once served and not yet read.
    static std::optional<TRespostaFilaSAT> doConsultaFilaCupom(int aId);
    // The newest successful answer of this station for the sale and type, read or not.
    static std::optional<TRespostaFilaSAT> doConsultaFilaCupomAutorizado(int aVenda, QChar aTipo);
    static std::optional<TPedidoFilaSAT> doConsultaPedidoPendente(int aVenda, QChar aTipo);
    static void doMarcaComoLido(int aId);
    // Gives the row up while it still waits ('A' → 'P', read); false when the serving program
    // already holds or answered it.
    static bool doDesistePedido(int aId);
};

struct TCupomAutorizado {
    QString Chave;
    QString NumeroSerieSAT;
    QString Xml;
};

class TServiceCupom {
public:
    TServiceCupom() = delete;
    // ven_038, numero_serie_sat and xml of the sale of the logged company, when xml is stored.
    static std::optional<TCupomAutorizado> doCapturaXMLCupomAutorizado(int aVenda);
};

class TFilaServidorSAT : public ISATFilaServidor {
public:
    void EnviaCupom(TdmSAT& modulo, int aNumeroVenda) override;
    void EnviaCancelamento(TdmSAT& modulo, int aNumeroVenda) override;
};

}  // namespace zunfo
