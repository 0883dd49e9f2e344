#pragma once
// The adapters of access component 1 over QtSql's PostgreSQL driver. Callers use
// TFactoryConexao and TFactoryDataset; the classes are here for the tests.
#include "core/Conexao.Interfaces.h"
#include "core/Dataset.Interfaces.h"
#include "core/uDataSet.h"

namespace zunfo {

class TConexaoZeos final : public iConexao {
public:
    static iConexaoPtr New();
    ~TConexaoZeos() override;

    QSqlDatabase RetornaConexao() override;
    iConexaoPtr Conectar() override;
    iConexaoPtr Desconectar() override;
    iConexaoPtr LerParametros() override;
    iConexaoPtr TestarConexao() override;
    iConexaoPtr DataBase(const QString& AValue) override;
    iConexaoPtr User(const QString& AValue) override;
    iConexaoPtr Password(const QString& AValue) override;
    iConexaoPtr Server(const QString& AValue) override;
    iConexaoPtr Porta(const QString& AValue) override;
    iConexaoPtr Driver(const QString& AValue) override;
    iConexaoPtr StartTransaction() override;
    iConexaoPtr Commit() override;
    iConexaoPtr Rollback() override;
    bool isTransacaoAberta() override;

    // The stored values, for the tests (never the password).
    const QString& PortaGuardada() const { return FPorta; }
    const QString& DriverGuardado() const { return FDriver; }

private:
    TConexaoZeos();
    QString FDatabase, FUser, FPassword, FPorta, FDriver, FServer;
    QString m_nome;  // the Qt connection's name, one per adapter
    bool m_transacao = false;
};

class TDatasetZQuery final : public iDataset {
public:
    static iDatasetPtr New(const iConexaoPtr& AConexao);

    iDatasetPtr ExecSQL(const QString& ASQL, const TParams* AParametros = nullptr) override;
    iDatasetPtr ExecSQL(const QString& ASQL, const QVariantList& AParametros) override;
    iDatasetPtr Open(const QString& ASQL, const TParams* AParametros = nullptr) override;
    iDatasetPtr Open(const QString& ASQL, const QVariantList& AParametros) override;
    TQuery& Dataset() override { return FQuery; }
    iDatasetPtr LoadDataSet(TDataSet& ACDS) override;

private:
    explicit TDatasetZQuery(iConexaoPtr AConexao);
    iConexaoPtr FConexao;  // outlives the query
    TQuery FQuery;
};

}  // namespace zunfo
