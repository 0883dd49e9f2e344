#pragma once
// The tax-reform (IBS/CBS) classification codes: the reference table refreshed from the
// maker's web API and its lookups; the calculator is in fiscal/nfe.
#include "core/uCurrency.h"
#include "fiscal/nfe/uReformaTributariaCalculo.h"
#include "core/uMainDatabase.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace zunfo {

// The classification table `ref_cclasstrib_ibs_cbs`.
class TTabelaCClassTrib {
public:
    TTabelaCClassTrib() = delete;

    // The maker's API address: "REFORMA_TRIBUTARIA"/"URL_API" of Config.ini.
    static QString UrlApi();
    static constexpr const char* UrlApiPadrao = "https://api.korvel.example";
    static constexpr const char* Caminho = "/tributacao/cclasstrib";

    // True when the table is empty or its first row was refreshed 30 or more whole days ago.
    static bool PodeAtualizar(QSqlDatabase db = MainDatabase());
    // The JSON of the API; "Requisição retornou vazia " unless the answer is 200 with a body.
    static QString BaixarJson(const QString& aUrlBase = UrlApi());
    // Stores every element of "result", updating a known code in place; all or nothing.
    static void InsertOrUpdateRegistros(const QString& aJson, QSqlDatabase db = MainDatabase());
    static bool CClassTribExiste(const QString& aCClassTrib, QSqlDatabase db = MainDatabase());

    // The search of the lookup screen; aCampo is the field choice (0 "Todos" .. 7 "Anexo"),
    // aCST limits the rows to one CST when not empty. The pattern is always a bound value.
    static std::vector<QVariantMap> Pesquisar(int aCampo, const QString& aTexto, const QString& aCST,
                                              QSqlDatabase db = MainDatabase());
    static const QStringList& CamposFiltro();
};

}  // namespace zunfo
