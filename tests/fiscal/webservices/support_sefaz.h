#pragma once
// An NF-e engine of a restaurant's station pointed at the tax authority's simulator: the test
// PKI's company certificate, the HTTPS transport that trusts the simulator's CA through the CA
// folder setting (never by turning verification off), the services table the simulator writes,
// the shipped schemas and files in a temporary folder.
#include "support/SimuladorSefaz.h"

#include "fiscal/base/support_dfe.h"
#include "fiscal/nfe/uZOReNFe.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace zunfo::testes {

struct TEstacaoSefaz {
    explicit TEstacaoSefaz(test::TSimuladorSefaz& sefaz, TpcnModeloDF modelo = moNFCe,
                           const QString& certificado = QStringLiteral("empresa"));
    QTemporaryDir pasta;
    TZOReNFe nfe;
    QStringList log;  // every line the engine logged
    TConfiguracoesNFe& Conf() { return nfe.Configuracoes(); }
    QString Pasta(const QString& nome) const { return pasta.path() + QLatin1Char('/') + nome; }
    // The services table is replaced by this text (before the first call).
    void Servicos(const QByteArray& ini);
};

// The message of what the call raised, or "<nada>" when it raised nothing.
inline QString Falha(const std::function<void()>& f) { return test::MensagemDe(f); }
using test::S;

}  // namespace zunfo::testes
