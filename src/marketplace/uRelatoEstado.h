#pragma once
// A state word reported to a platform (an order accepted, refused, ready...) through the order
// writer's journal, so that a report whose answer was lost is never sent twice blindly: the
// platform is asked first whether it already took it.
#include <QString>

#include <functional>

namespace zunfo::Integracao {

class TIntegracaoCRUD;

struct TRelatoEstado {
    QString Plataforma;  // "IFOOD", "DELIVERYMUCH", ...
    QString Acao;        // the journal's action ("confirm", "dispatch", ...)
    QString Lido;        // the word the loop read
    QString Novo;        // the word written once the platform took the report
    std::function<int()> Envia;            // sends the report, gives the status
    std::function<bool(int)> Sucesso;      // the statuses that mean taken
    std::function<bool()> JaFeito;         // asks the platform whether the order shows it taken
    int StatusVerificado = 0;              // what aStatus reads when JaFeito said so
};

// True when the new word was written. aStatus: the platform's answer, StatusVerificado when an
// earlier report had been taken, 0 when another station's report is still waiting for its
// answer (nothing sent).
bool doRelataEstado(TIntegracaoCRUD& aCrud, int aVenda, const QString& aReferencia, const TRelatoEstado& aRelato,
                    int& aStatus);

// How long a journalled report may wait for its answer: the connection time-out, in seconds, and
// one more.
int LimiteRespostaSegundos();

}  // namespace zunfo::Integracao
