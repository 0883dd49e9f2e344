#pragma once
// The consumer's cancellation request of a marketplace order (accepting or refusing it with
// its state word) and the platform's cancellation reasons the operator picks from when this
// system refuses or cancels an order. Every state word is written only over the word it
// answers, so a request the monitor or another station changed meanwhile is left alone.
#include "core/uMainDatabase.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zunfo {

struct TMotivoIntegracao {
    QString Codigo;
    QString Descricao;
};

// What the reason picker answered: the chosen reason's code and the typed text.
struct TMotivoEscolhido {
    QString Codigo;
    QString Texto;
};

// The reason picker as other areas reach it (the delivery board, the table closing): the
// marketplace screens install TfrmSolicitacaoCancelamentoIntegracao here; tests install their
// own. Without one nothing is chosen.
class TSeletorMotivoCancelamento {
public:
    TSeletorMotivoCancelamento() = delete;
    using TSeletor = std::function<std::optional<TMotivoEscolhido>(QWidget* dono, const QString& prefixo)>;
    static void Registra(TSeletor seletor);
    static bool Registrado();
    // The reasons whose code begins with the prefix ("5" refusing a new order, "8" cancelling
    // an accepted one); nullopt when the operator went back.
    static std::optional<TMotivoEscolhido> Seleciona(QWidget* dono, const QString& prefixo);
};

enum class TResultadoGravacao {
    Gravado,
    Alterado,  // the sale no longer had the word answered: nothing written
};

class TCancelamentoIntegracao {
public:
    TCancelamentoIntegracao() = delete;

    static constexpr const char* TextoAlterado =
        "Este pedido foi alterado em outro computador ou pelo monitor de integração enquanto a tela estava "
        "aberta: nada foi gravado !";

    // The reasons whose code begins with aPrefixo, by description. Database errors are raised.
    static QList<TMotivoIntegracao> doCarregaMotivos(const QString& aPrefixo, QSqlDatabase db = MainDatabase());

    // Status 2, "CLIENTE CANCELOU VIA IFOOD" and "CANCELAMENTO ACEITO" in one statement, over
    // "CANCELAMENTO SOLICITADO" only. Database errors are raised.
    static TResultadoGravacao doGravaAceite(int aVenda, QSqlDatabase db = MainDatabase());
    // "CANCELAMENTO RECUSADO" over "CANCELAMENTO SOLICITADO" only.
    static TResultadoGravacao doGravaRecusa(int aVenda, QSqlDatabase db = MainDatabase());

    // The screen's accept: the write behind the wait window; an error shows "ERRO", a sale
    // changed meanwhile tells the operator. The screen closes afterwards in every case.
    static void doAceitaPedido(int aVenda);
    // The screen's refusal: the question and the justification first (false: the operator gave
    // up, the screen stays open, nothing written); then the write as for accepting. True: the
    // screen closes.
    static bool doRejeitaPedido(int aVenda);
};

}  // namespace zunfo
