/*
 * Prints an existing order again for one destination: "COZINHA" runs the kitchen prints and
 * returns, and any other text falls through to the cashier copy. Both sides choose between the
 * ESC/POS object and the report by asking modoFila(). Work passed to tenta() turns an Exception
 * into a dialog, so a kitchen print that fails there doesn't stop the one after it.
 */
#include "delivery/uReimpressaoDelivery.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uDm.h"
#include "core/uServicosMenu.h"
#include "delivery/uControleDeliveryDados.h"
#include "printing/uImpressao.h"
#include "printing/uImpressaoBalcao.h"
#include "printing/uImpressaoCozinhaGrafica.h"

#include <functional>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;
using Dialog::Sistema::TTipoMensagem;

namespace {

// The data module is tested first, so dm() isn't touched before it exists; until then the answer
// is false and the report path is taken.
bool modoFila() { return IsDmCriado() && dm().FDadosEmpresa.ModoEscpos; }

// EAbort is caught ahead of Exception so that an abort reaches the caller instead of being shown
// as an error.
void tenta(const QString& titulo, const std::function<void()>& trabalho) {
    try {
        trabalho();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Show(TTipoMensagem::tmDanger, titulo, e.message());
    }
}

// The print function is tested before the call, so a program that hasn't set it gets a readable
// message through tenta().
void relatorio(int venda, bool comEntregador, bool delivery, bool cozinha) {
    if (!TImpressaoBalcao::ImprimirRelatorioDelivery)
        throw Exception(QStringLiteral("A impressão do pedido de delivery não está disponível neste programa."));
    TImpressaoBalcao::ImprimirRelatorioDelivery(venda, comEntregador, delivery, cozinha);
}

int impressora(const char* chave, int padrao) {
    return TConfigIni::LeInteger(QStringLiteral("IMPRESSAO"), QString::fromLatin1(chave), padrao);
}

}  // namespace

void TReimpressaoDelivery::Reimpressao(const TPedidoDelivery& aPedido, const QString& aDestino) {
    const int venda = aPedido.id_venda;
    const bool retirada = aPedido.IsRetirada();
    if (aDestino == QLatin1String("COZINHA")) {
        if (TServicosMenu::LerBoolean(QStringLiteral("CKIMPRIMIRINGREDIENTESCOZINHADELIVERY"), false)) {
            if (modoFila())
                tenta(QStringLiteral("ERRO IMPRESSÃO DEPARTAMENTO"),
                      [&] { TImpressaoEscPos::New()->DoImprimePedidoProducao(venda); });
            else
                TImpressaoCozinhaGrafica::ImprimePedido(true, venda);
        }
        if (TServicosMenu::LerBoolean(QStringLiteral("IMPRIMI_PEDIDO_COZINHA"), false)) {
            if (modoFila()) {
                // A delivery passes without reading the setting; a pick-up prints unless the
                // setting turns it off.
                if (!retirada || TConfigIni::LeBoolean(QStringLiteral("DELIVERY"), QStringLiteral("IMPRIMI_VIA_REDUZIDA"), true))
                    tenta(QStringLiteral("ERRO DE IMPRESSÃO 2ª VIA"),
                          [&] { TImpressaoEscPos::New()->DoImprimeVenda(venda, impressora("DELIVERY", 2)); });
            } else {
                tenta(QStringLiteral("ERRO DE IMPRESSÃO 2ª VIA"), [&] { relatorio(venda, !retirada, false, true); });
            }
        }
        return;
    }
    if (modoFila()) {
        if (!retirada || TConfigIni::LeBoolean(QStringLiteral("DELIVERY"), QStringLiteral("IMPRIMI_VIA_REDUZIDA_CAIXA"), true))
            tenta(QStringLiteral("ERRO IMPRESSÃO PEDIDO"),
                  [&] { TImpressaoEscPos::New()->DoImprimeVenda(venda, impressora("CAIXA", 0)); });
    } else {
        tenta(QStringLiteral("ERRO IMPRESSÃO PEDIDO"), [&] { relatorio(venda, !retirada, true, false); });
    }
}

}  // namespace zunfo::delivery
