/*
 * Registers the output of the shift reports once: with preview, a report window given the active
 * window, otherwise the report's own printing. An output already installed stays.
 */
#include "cash/forms/uVisualizacaoCaixa.h"

#include "cash/uImpressaoCaixa.h"
#include "platform/forms/uVisualizaRelatorio.h"
#include "platform/report/uRelatorio.h"

#include <QApplication>

namespace zunfo::caixa {

void InstalaVisualizacaoCaixa() {
    if (IsSaidaRelatorioInstalada()) return;
    SetSaidaRelatorio([](const Relatorio::TRelatorio& r, bool aPreview, const QString& aImpressora) {
        if (aPreview) TfrmVisualizaRelatorio::Mostrar(r, QApplication::activeWindow());
        else r.Imprimir(aImpressora);
    });
}

}  // namespace zunfo::caixa
