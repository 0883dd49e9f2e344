#pragma once
// TCFeW writes a TCFe as the text of a CF-e, element by element under the layout's field
// rules (TGerador). Two forms: the application form, only what the commercial application
// supplies (the sale data the SAT device completes and signs), and the full form, every
// element including the device's and, when present, the signature block. The layout version
// of the application data (infCFe.versaoDadosEnt) picks the version's elements.
//
// It never refuses a document: every broken rule becomes an alert of Gerador and the
// element is still written. Writing sets each item's indRegra from EhCombustivel.
#include "fiscal/base/uZOReGerador.h"
#include "fiscal/cfe/pcnCFe.h"

#include <QString>

namespace zunfo {
namespace CFe {

class TCFeWOpcoes {
public:
    // Address numbers of one or two digits written with three ("7" is "007").
    bool AjustarTagNro = true;
    TZOReTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    // A service-list code outside the national list raises an alert.
    bool ValidarListaServicos = false;
};

class TCFeW {
public:
    explicit TCFeW(TCFe& AOwner);  // the document is not owned

    TGerador Gerador;
    TCFeWOpcoes Opcoes;
    TCFe& CFe() const { return FCFe; }

    // Rewrites Gerador's XML (and clears its alerts); true when no alert was raised.
    bool GerarXml(bool ApenasTagsAplicacao);
    // The digits of infCFe.ID + "-cfe.xml".
    QString ObterNomeArquivo() const;

private:
    void GerarInfCFe();
    void GerarIde();
    void GerarEmit();
    void GerarDest();
    void GerarEntrega();
    void GerarDet();
    void GerarProd(TDetCollectionItem& item);
    void GerarImposto(const TDetCollectionItem& item);
    void GerarICMS(const TICMS& icms);
    void GerarPIS(const TPIS& pis);
    void GerarPISST(const TPISST& st);
    void GerarCOFINS(const TCOFINS& cofins);
    void GerarCOFINSST(const TCOFINSST& st);
    void GerarISSQN(const TISSQN& issqn);
    void GerarTotal();
    void GerarPagto();
    void GerarInfAdic();
    void GerarObsFisco();
    void wValor(const QString& ID, const QString& TAG, int min, int max, int ocorrencias, Currency valor,
                const QString& descricao, TZOReTipoCampo tipo = tcDe2);

    TCFe& FCFe;
    bool FApenasTagsAplicacao = false;
    Currency FVersao;  // infCFe.versaoDadosEnt of this run
};

}  // namespace CFe

using CFe::TCFeW;

}  // namespace zunfo
