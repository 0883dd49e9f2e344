#pragma once
// Statements over an iConexao, fluent like it. Values are bound by position: value i goes to
// the i-th distinct ":name" of the statement, whatever the names.
#include "core/Conexao.Interfaces.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace zunfo {

class TDataSet;
class TParams;
class TQuery;

class iDataset;
using iDatasetPtr = std::shared_ptr<iDataset>;

class iDataset : public std::enable_shared_from_this<iDataset> {
public:
    virtual ~iDataset() = default;

    // Runs the statement on a query of its own, freed afterwards; an empty text does nothing.
    // Errors: "Erro [EXECUTAR SQL]: " + the server's message.
    virtual iDatasetPtr ExecSQL(const QString& ASQL, const TParams* AParametros = nullptr) = 0;
    virtual iDatasetPtr ExecSQL(const QString& ASQL, const QVariantList& AParametros) = 0;
    // Opens the adapter's own query with the statement. Errors: "Erro [EXECUTAR CONSULTA]: " + message.
    virtual iDatasetPtr Open(const QString& ASQL, const TParams* AParametros = nullptr) = 0;
    virtual iDatasetPtr Open(const QString& ASQL, const QVariantList& AParametros) = 0;
    // The rows of the last Open.
    virtual TQuery& Dataset() = 0;
    // Copies the rows of the last Open into ACDS.
    virtual iDatasetPtr LoadDataSet(TDataSet& ACDS) = 0;
};

class TFactoryDataset {
public:
    TFactoryDataset() = delete;
    // A dataset over the connection, which it keeps alive as long as it lives.
    static iDatasetPtr New(const iConexaoPtr& AConexao);
    static iDatasetPtr New(const iConexaoPtr& AConexao, int aComponenteAcesso);
};

}  // namespace zunfo
