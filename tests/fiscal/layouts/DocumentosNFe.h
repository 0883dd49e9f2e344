#pragma once
// The NF-e documents the DANFE tests print: a normal-regime sale with instalments, a carrier,
// two volumes, a vehicle, an item with ICMS by substitution and change, with as many items as
// asked; its cancellation, correction letter and a voiding, as the NF-e component holds them.
#include "fiscal/nfe/pcnNFe.h"

#include "RelatorioTeste.h"  // also the readable failure messages of Qt strings

#include <QString>

namespace zunfo {
class TEventoNFe;
class TRetInutNFe;
class TinutNFe;
}  // namespace zunfo

namespace zunfo::test::danfe {

struct TOpcoesNFe {
    int itens = 3;
    int numero = 4501;
    TZOReTipoEmissao tpEmis = teNormal;
    TZOReTipoAmbiente tpAmb = taProducao;
    int cStat = 100;
    int modelo = 55;
    double troco = 5;
};

// build/test-output/danfe, where the prints are left.
QString Saida();
QString Chave(const TOpcoesNFe& o);
void Preencher(TNFe& n, const TOpcoesNFe& o = {});
// The description of item i (from 1), unique to it.
QString DescricaoItem(int i);
// A cancellation (1) or a correction letter (2) of the document of that key, registered.
void AcrescentarEvento(TEventoNFe& e, const QString& chave, int tipo);
void PreencherInutilizacao(TinutNFe& i);

}  // namespace zunfo::test::danfe
