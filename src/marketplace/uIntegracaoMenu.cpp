/*
 * Static entry points between the main window and the marketplace connectors: a call reads its
 * switches from Config.ini, builds a fresh connector through TRegistroIntegracoes, runs one action
 * and drops the connector. What outlives a call is the STATUS_LOJA value in Config.ini, written
 * after Tavlio and Delivery Much status work; the Tavlio one decides on the way out whether the
 * user is asked to close the store. Connector calls made here run inside comTextoUsuario, so a
 * failure arrives with text ready for display. Tavlio changes end in a read-back of the real
 * state, while Delivery Much records the state it asked for.
 */
#include "marketplace/uIntegracaoMenu.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/uConfigIni.h"
#include "core/uSegredos.h"
#include "marketplace/uBombaIntegracao.h"
#include "marketplace/uIntegracaoBase.h"
#include "marketplace/uIntegracaoRegistro.h"

namespace zunfo {
namespace {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;
using Integracao::Interfaces::TStatusLoja;

const QString kTavlio = QStringLiteral("TAVLIO");

// Runs a connector action; a failure is raised with the text the user is shown.
template <class F>
auto comTextoUsuario(F acao) {
    // The deduced return type lets one wrapper serve lambdas that return bool and lambdas that
    // return nothing, since returning a void expression is legal. Exceptions outside the Exception
    // family pass through untranslated.
    try {
        return acao();
    } catch (const Exception& e) {
        throw EIntegracao(MensagemErroIntegracao(e.message()));
    }
}

// The state is written only after the online check has returned. If the check throws, GravaBoolean
// is not reached and the last recorded state stands, which FechaLojaTavlioAoSair relies on to ask
// again later.
bool lojaTavlioAberta(Integracao::Interfaces::iIntegracao& tavlio) {
    const bool aberta = tavlio.doLojaOnlinePlataforma(TSegredos::Le(kTavlio, QStringLiteral("PASSWORD_RESTAURANTE")));
    TConfigIni::GravaBoolean(kTavlio, QStringLiteral("STATUS_LOJA"), aberta);
    return aberta;
}

}  // namespace

bool TIntegracaoMenu::IsHabilitada(TPlataformaIntegracao plataforma) {
    const auto le = [](const char* secao, const char* chave) {
        return TConfigIni::LeBoolean(QString::fromLatin1(secao), QString::fromLatin1(chave), false);
    };
    // There is no default label, so a compiler with switch warnings can point out a newly added
    // platform. A value without a case counts as disabled.
    switch (plataforma) {
    case TPlataformaIntegracao::piTavlio: return le("TAVLIO", "HABILITA_INTEGRACAO_TAVLIO");
    case TPlataformaIntegracao::piIfood: return le("IFOOD", "HABILITA_INTEGRACAO_IFOOD_DISTRIBUIDO");
    case TPlataformaIntegracao::piDeliveryMuch: return le("DELIVERYMUCH", "HABILITA_INTEGRACAO_DELIVERYMUCH");
    case TPlataformaIntegracao::piAnotaAi: return le("ANOTAAI", "HABILITA_INTEGRACAO_ANOTAAI");
    case TPlataformaIntegracao::piWabiz: return le("WABIZ", "HABILITA_INTEGRACAO_WABIZ");
    }
    return false;
}

void TIntegracaoMenu::ExecutaCiclo() { TBombaIntegracao::ExecutaCiclo(); }

namespace {
const QString kDeliveryMuch = QStringLiteral("DELIVERYMUCH");

// Builds a connector bound to the company number in Config.ini, 0 when none is stored, with its
// credentials loaded. The status check and the open/close action both start here, so they address
// the same store.
Integracao::Interfaces::iIntegracaoPtr deliveryMuch() {
    auto dm = TRegistroIntegracoes::New(TPlataformaIntegracao::piDeliveryMuch);
    dm->doSetEmpresa(TConfigIni::LeInteger(kDeliveryMuch, QStringLiteral("IDENTIFICACAO_EMPRESA"), 0));
    dm->doLeCredenciaisAcesso();
    return dm;
}
}  // namespace

bool TIntegracaoMenu::IsIfoodDistribuidoAberto() {
    return comTextoUsuario([] { return TRegistroIntegracoes::New(TPlataformaIntegracao::piIfood)->doLojaOnlinePlataforma(QString()); });
}

void TIntegracaoMenu::doGeraTokenIfood() {
    comTextoUsuario([] { TRegistroIntegracoes::New(TPlataformaIntegracao::piIfood)->doGeraToken(); });
}

bool TIntegracaoMenu::IsDeliveryMuchAberto() {
    return comTextoUsuario([] {
        const bool aberta = deliveryMuch()->doLojaOnlinePlataforma(QString());
        TConfigIni::GravaBoolean(kDeliveryMuch, QStringLiteral("STATUS_LOJA"), aberta);
        return aberta;
    });
}

// STATUS_LOJA takes the requested state without asking the platform again, and only when the
// connector answers true. On a refusal the old value stays and no dialog appears from here.
void TIntegracaoMenu::doAlteraStatusLojaDeliveryMuch(bool aStatusAberto, const std::function<void()>& aAtualizaPainel) {
    try {
        comTextoUsuario([aStatusAberto] {
            if (deliveryMuch()->doAlteraStatusLoja(aStatusAberto ? TStatusLoja::stAberto : TStatusLoja::stFechado))
                TConfigIni::GravaBoolean(kDeliveryMuch, QStringLiteral("STATUS_LOJA"), aStatusAberto);
        });
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
    // Runs after the error dialog as well as after success, so the panel is refreshed even when
    // the change failed. An empty callback is skipped.
    if (aAtualizaPainel) aAtualizaPainel();
}

void TIntegracaoMenu::IsTokenValidoAnotaAI() {
    comTextoUsuario([] {
        QString resposta;
        // Throwing inside the wrapped lambda sends a wrong status code down the same path as a
        // connection failure, so both reach the settings screen as EIntegracao.
        if (TRegistroIntegracoes::New(TPlataformaIntegracao::piAnotaAi)->doCapturaPollingPedidosR4D(resposta) != 200)
            throw Exception(QStringLiteral("Credenciais Inválidas !"));
    });
}

void TIntegracaoMenu::IsTokenValidoDeliveryMuch() {
    comTextoUsuario([] { TRegistroIntegracoes::New(TPlataformaIntegracao::piDeliveryMuch)->doGeraToken(); });
}

void TIntegracaoMenu::isTokenValidoWabiz() {
    comTextoUsuario([] { TRegistroIntegracoes::New(TPlataformaIntegracao::piWabiz)->doGeraToken(); });
}

bool TIntegracaoMenu::IsLojaTavlioAberta() {
    return comTextoUsuario([] {
        const auto tavlio = TRegistroIntegracoes::New(TPlataformaIntegracao::piTavlio);
        return lojaTavlioAberta(*tavlio);
    });
}

bool TIntegracaoMenu::doAlteraStatusLojaTavlio(bool aberta) {
    return comTextoUsuario([aberta] {
        const auto tavlio = TRegistroIntegracoes::New(TPlataformaIntegracao::piTavlio);
        const TStatusLoja pedido = aberta ? TStatusLoja::stAberto : TStatusLoja::stFechado;
        // A toggle that says the store went the other way is made once more. A refused toggle
        // also answers "closed", so what counts is the state read back afterwards.
        if (tavlio->doAlteraStatusLoja(pedido) != aberta) tavlio->doAlteraStatusLoja(pedido);
        return lojaTavlioAberta(*tavlio) == aberta;
    });
}

void TIntegracaoMenu::FechaLojaTavlioAoSair() {
    // The two defaults differ on purpose of the question: a missing switch means the integration
    // is off, but a missing STATUS_LOJA counts as open, so the user is asked rather than left
    // unaware.
    if (!IsHabilitada(TPlataformaIntegracao::piTavlio) ||
        !TConfigIni::LeBoolean(kTavlio, QStringLiteral("STATUS_LOJA"), true))
        return;
    if (TDialog::QuestionDanger(QStringLiteral("** ATENÇÃO **"),
                                QStringLiteral("Sua Loja está ABERTA na plataforma Tavlio !\r\n\r\nDeseja FECHAR a loja "
                                               "antes de Sair ?")) != Dialog::Sistema::mrYes)
        return;
    bool fechada = false;
    QString erro;
    // The lambda writes fechada and erro by reference, and both are read right after the wait
    // window closes. It must therefore have finished by then.
    TDialogMessage::ShowWaitMessage(QStringLiteral("Fechando a loja na plataforma Tavlio ..."), [&] {
        try {
            fechada = doAlteraStatusLojaTavlio(false);
        } catch (const Exception& e) {
            // The failure is kept as text and shown only once the wait window is gone, instead of
            // escaping from the lambda.
            erro = e.message();
        }
    });
    TDialogMessage::CloseWaitMessage();
    // An error means the final state is unknown, while fechada false without an error means the
    // store was read back as open. An exception with an empty message still ends in the second
    // warning, because fechada stays false.
    if (!erro.isEmpty()) {
        TDialog::Show(TTipoMensagem::tmDanger, QStringLiteral("ERRO"),
                      erro + QStringLiteral("\r\n\r\nNão foi possível confirmar o fechamento: a loja pode continuar "
                                            "ABERTA na plataforma Tavlio."));
    } else if (!fechada) {
        TDialog::Warning(QStringLiteral("** ATENÇÃO **"),
                         QStringLiteral("A loja continua ABERTA na plataforma Tavlio !\r\n\r\nFeche-a pelo painel da "
                                        "Tavlio: enquanto estiver aberta, ela continua recebendo pedidos."));
    }
}

}  // namespace zunfo
