/*
 * Registers the stock screens' openers by class name through the caller's registra. Most of them
 * run a modal dialog and return its result, and just the movement screen reads the value list. The
 * inventory list is the exception: it opens as a window of its own and returns at once.
 */
#include "registry/forms/uTelasEstoque.h"

#include "registry/forms/uFrmHistoricoEntradas.h"
#include "registry/forms/uFrmImportacaoNFe.h"
#include "registry/forms/uFrmLancamentoCompras.h"
#include "registry/forms/uFrmMovimentoEstoque.h"
#include "registry/forms/uFrmRelatorioEstoque.h"
#include "ui/uFormHelpers.h"

namespace zunfo::registry {

namespace {
template <class T>
int abre(QWidget* dono) {
    T f(dono);
    return f.exec();
}
}  // namespace

void RegistraTelasEstoque(const std::function<void(const QString& classe, TAbreTelaEstoque abre)>& registra) {
    // The item id (below 1: the free screen) and its kind, "M" product or "C" ingredient.
    registra(QStringLiteral("TfrmMovimentoEstoque"), [](QWidget* dono, const QVariantList& v) {
        // Missing values fall back: an empty list gives id 0 and "M", which is the free screen,
        // while {12, "C"} opens ingredient 12.
        TfrmMovimentoEstoque f(dono, v.value(0).toInt(), v.value(1, QStringLiteral("M")).toString());
        return f.exec();
    });
    registra(QStringLiteral("TfrmLancamentoCompras"), [](QWidget* dono, const QVariantList&) {
        return abre<TfrmLancamentoCompras>(dono);
    });
    registra(QStringLiteral("TfrmConsultaImportacaoNFe"), [](QWidget* dono, const QVariantList&) {
        return abre<TfrmConsultaImportacaoNFe>(dono);
    });
    registra(QStringLiteral("TfrmImportacaoNFe"), [](QWidget* dono, const QVariantList&) {
        return abre<TfrmImportacaoNFe>(dono);
    });
    registra(QStringLiteral("TfrmHistoricoEntradas"), [](QWidget* dono, const QVariantList&) {
        return abre<TfrmHistoricoEntradas>(dono);
    });
    registra(QStringLiteral("TfrmRelatorioEstoque"), [](QWidget* dono, const QVariantList&) {
        return abre<TfrmRelatorioEstoque>(dono);
    });
    // A list beside the other windows: an open one comes to the front, closing frees it.
    registra(QStringLiteral("TfrmConsInventario"), [](QWidget* dono, const QVariantList&) {
        // Created with new because the window outlives this call. The 0 returned below is
        // therefore no answer from the user.
        ui::AbreForm(TfrmConsInventario::staticMetaObject, QStringLiteral("frmConsInventario"),
                     [dono] { return static_cast<QWidget*>(new TfrmConsInventario(dono)); });
        return 0;
    });
}

}  // namespace zunfo::registry
