/*
 * Builds a new document with both party addresses in Brazil, copies one document into another
 * group by group, and turns a vehicle's fuel code into its printed text. The copy works through a
 * hand-kept list of members, so a group added to TNFe is lost in copies until it gets a line in
 * Assign.
 */
#include "fiscal/nfe/pcnNFe.h"

#include <iterator>

namespace zunfo {

namespace {

// The printed fuel descriptions of a new vehicle, by code.
constexpr const char* kCombDescricao[] = {
    "01 - ALCOOL",
    "02 - GASOLINA",
    "03 - DIESEL",
    "04 - GASOGENIO",
    "05 - GAS METANO",
    "06 - ELETRICO/FONTE INTERNA",
    "07 - ELETRICO/FONTE EXTERNA",
    "08 - GASOL/GAS NATURAL COMBUSTIVEL",
    "09 - ALCOOL/GAS NATURAL COMBUSTIVEL",
    "10 - DIESEL/GAS NATURAL COMBUSTIVEL",
    "11 - VIDE/CAMPO/OBSERVACAO",
    "12 - ALCOOL/GAS NATURAL VEICULAR",
    "13 - GASOLINA/GAS NATURAL VEICULAR",
    "14 - DIESEL/GAS NATURAL VEICULAR",
    "15 - GAS NATURAL VEICULAR",
    "16 - ALCOOL/GASOLINA",
    "17 - GASOLINA/ALCOOL/GAS NATURAL",
    "18 - GASOLINA/ELETRICO"};

}  // namespace

QString TveicProd::CombDescricao() const {
    bool numero = false;
    const int codigo = tpComb.toInt(&numero);
    // Code n sits at index n - 1: "02" parses to 2 and picks entry 1, "02 - GASOLINA". Empty or
    // non-numeric text fails the parse, and 0 or 19 fails the range.
    if (numero && codigo >= 1 && codigo <= static_cast<int>(std::size(kCombDescricao)))
        return QString::fromLatin1(kCombDescricao[codigo - 1]);
    return tpComb;
}

TNFe::TNFe() {
    Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
    Emit.EnderEmit.cPais = 1058;
    Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    Dest.EnderDest.cPais = 1058;
}

void TNFe::Assign(const TNFe& Source) {
    if (this == &Source) return;
    infNFe = Source.infNFe;
    Ide = Source.Ide;
    Emit = Source.Emit;
    Avulsa = Source.Avulsa;
    Dest = Source.Dest;
    Retirada = Source.Retirada;
    Entrega = Source.Entrega;
    autXML = Source.autXML;
    Det = Source.Det;
    Total = Source.Total;
    Transp = Source.Transp;
    Cobr = Source.Cobr;
    pag = Source.pag;
    infIntermed = Source.infIntermed;
    InfAdic = Source.InfAdic;
    exporta = Source.exporta;
    compra = Source.compra;
    cana = Source.cana;
    infNFeSupl = Source.infNFeSupl;
    // Takes a pointer, unlike the protocol's Assign, which takes a reference.
    signature.Assign(&Source.signature);
    procNFe.Assign(Source.procNFe);
    infRespTec = Source.infRespTec;
    agropecuario = Source.agropecuario;
}

}  // namespace zunfo
