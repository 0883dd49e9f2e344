#pragma once
// The five marketplaces: names, settings sections, the texts of what each does not carry out,
// and the one table of which platform carries out which operation of the contract.
#include "marketplace/Integracao.Interfaces.h"

#include <QString>
#include <optional>

namespace zunfo {

enum class TPlataformaIntegracao { piTavlio, piIfood, piDeliveryMuch, piAnotaAi, piWabiz };

// How a platform answers an operation: carried out, refused at once, or a quiet no-op.
enum class TSuporteOperacao { Sim, Nao, Vazio };

struct TDadosPlataforma {
    TPlataformaIntegracao Plataforma;
    QString Nome;          // "IFOOD": venda.integracao, the settings section, the log file prefix
    QString NomeExibicao;  // "iFood", for the user's texts
    QString TextoNaoImplementado;  // raised by an operation the platform does not carry out
    QString Palavra404Pendentes;   // the URL word that makes a 404 mean "nothing pending"
    bool StatusLoja200 = false;    // a 200 to a "status" URL reads as the store status
    QString HostProducaoPadrao;    // the platform's published API host, where there is one
    QString HostTestePadrao;
};

class TPlataformas {
public:
    TPlataformas() = delete;

    static const TDadosPlataforma& Dados(TPlataformaIntegracao aPlataforma);
    // By the stored name ("IFOOD", "tavlio", ...); none for an unknown name.
    static std::optional<TPlataformaIntegracao> PorNome(const QString& aNome);
    static const QList<TPlataformaIntegracao>& Todas();

    static TSuporteOperacao Suporte(TPlataformaIntegracao aPlataforma, Integracao::Interfaces::TOperacaoIntegracao aOperacao);
    // The text an operation the platform does not carry out raises.
    static QString TextoNaoImplementado(TPlataformaIntegracao aPlataforma, Integracao::Interfaces::TOperacaoIntegracao aOperacao);
};

}  // namespace zunfo
