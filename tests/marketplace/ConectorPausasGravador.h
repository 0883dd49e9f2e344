#pragma once
// An iFood stand-in for the pause screen: records each pause sent or removed and answers the
// status it was given, recording an accepted pause the way the connector does.
#include "marketplace/uIntegracaoBase.h"
#include "marketplace/uIntegracaoRegistro.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <memory>

namespace zunfo::test {

struct TGravacaoPausas {
    QStringList Enviadas;  // "reason|start|end"
    QStringList Removidas;
    int StatusAdiciona = 201;
    int StatusRemove = 204;
};

class TConectorPausasGravador : public TIntegracaoBase {
public:
    explicit TConectorPausasGravador(std::shared_ptr<TGravacaoPausas> g)
        : TIntegracaoBase(TPlataformaIntegracao::piIfood), m_g(std::move(g)) {}
    int doAdicionaPausaProgramada(const QString& aDescricao, const QDateTime& aInicio, const QDateTime& aFim) override {
        m_g->Enviadas << aDescricao + '|' + aInicio.toString(Qt::ISODate) + '|' + aFim.toString(Qt::ISODate);
        if (m_g->StatusAdiciona == 201)
            TestDatabase::Exec(QStringLiteral("INSERT INTO integracao_pausa_programada (id_pausa, descricao, data_inicio, "
                                              "data_fim) VALUES ('p-%1', '%2', '%3', '%4')")
                                   .arg(m_g->Enviadas.size())
                                   .arg(aDescricao, aInicio.toString(Qt::ISODate), aFim.toString(Qt::ISODate)));
        return m_g->StatusAdiciona;
    }
    int doRemovePausaProgramada(const QString& aIdPausa) override {
        m_g->Removidas << aIdPausa;
        if (m_g->StatusRemove == 204)
            TestDatabase::Exec(QStringLiteral("DELETE FROM integracao_pausa_programada WHERE id_pausa = '%1'").arg(aIdPausa));
        return m_g->StatusRemove;
    }

private:
    std::shared_ptr<TGravacaoPausas> m_g;
};

// The stand-in in the registry while it lives.
class TIfoodPausas {
public:
    TIfoodPausas()
        : g(std::make_shared<TGravacaoPausas>()),
          m_s(TPlataformaIntegracao::piIfood, [g = g] { return std::make_shared<TConectorPausasGravador>(g); }) {}
    std::shared_ptr<TGravacaoPausas> g;

private:
    TRegistroIntegracoes::TSubstituicao m_s;
};

}  // namespace zunfo::test
