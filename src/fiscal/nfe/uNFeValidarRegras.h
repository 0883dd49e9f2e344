#pragma once
// TNFeValidarRegras: the tax authority's rejection rules run on a filled document before it is
// signed and sent, so that what the authorisation service would refuse is refused here first.
// Each broken rule is a line of Erros beginning with its rejection code; the document is only
// read, and nothing is raised for a broken rule. The reference time is the one given to
// Validar: nothing here reads the clock.
#include "core/uCurrency.h"
#include "fiscal/base/uZOReConversao.h"
#include "fiscal/nfe/pcnConversaoNFe.h"

#include <QDateTime>
#include <QString>

namespace zunfo {

class TNFe;
class TDetCollectionItem;
class TLocalCampos;

class TNFeValidarRegras {
public:
    // The document is not owned.
    explicit TNFeValidarRegras(const TNFe* AOwner);

    const TNFe* NFe() const { return FNFe; }
    // Carried for the caller; no rule reads it.
    TpcnVersaoDF VersaoDF = ve400;
    // The environment of the configured web services.
    TZOReTipoAmbiente Ambiente = taProducao;
    // The configured emission form as its layout code (1 normal, 3 SCAN, 6 SVC-AN, 7 SVC-RS, 9
    // offline); 0 when none was set.
    int tpEmis = 0;
    // IBGE code of the configured state.
    int CodigoUF = 0;
    // Carried for the caller; no rule reads it.
    QString UF;

    // The report of the last run: empty, or the title line and one CR LF ended line per finding.
    const QString& Erros() const { return FErros; }

    // True when no rule is broken. Each call starts from an empty report.
    bool Validar(const QDateTime& Agora);

private:
    struct TSomas;

    void Erro(const char* mensagem);
    void ErroItem(const char* mensagem, int nItem);
    void ValidarInicio();
    void ValidarModelo55();
    void ValidarCobranca();
    void ValidarModelo65();
    void ValidarDocumento();
    // 513/515, 276/278 and 277/279 of a pick-up or delivery place.
    void ValidarLocal(const TLocalCampos& local, bool exteriorExato, const char* exterior, const char* digito,
                      const char* uf);
    void ValidarItem(const TDetCollectionItem& item, TSomas& somas);
    void ValidarTotais(const TSomas& somas);
    void ValidarPagamentos();

    const TNFe* FNFe;
    QDateTime FAgora;
    QString FErros;
};

}  // namespace zunfo
