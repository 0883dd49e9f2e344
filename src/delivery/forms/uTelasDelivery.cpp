/*
 * Holds replaceable functions for opening windows and addresses from the delivery screens. Each
 * accessor returns a reference to a static function object, so an assignment through it holds for
 * the whole program.
 */
#include "delivery/forms/uTelasDelivery.h"

#include "core/Dialog.Sistema.h"
#include "ui/uAberturaTela.h"

#include <QDesktopServices>
#include <QUrl>

namespace zunfo::delivery {

std::function<std::optional<TMotivoRecusa>(QWidget*, const QString&)>& TTelasDelivery::MotivoCancelamento() {
    static std::function<std::optional<TMotivoRecusa>(QWidget*, const QString&)> f;
    return f;
}

std::function<bool(const QString&)>& TTelasDelivery::AbreEndereco() {
    static std::function<bool(const QString&)> f = [](const QString& endereco) {
        return QDesktopServices::openUrl(QUrl(endereco));
    };
    return f;
}

std::function<void(const QString&, QWidget*, const QVariantList&)>& TTelasDelivery::AbreTela() {
    static std::function<void(const QString&, QWidget*, const QVariantList&)> f;
    return f;
}

// Without an installed reason window, the operator gets a notice and the caller the same nullopt
// as when giving up.
std::optional<TMotivoRecusa> TTelasDelivery::Motivo(QWidget* dono, const QString& codigo) {
    if (!MotivoCancelamento()) {
        Dialog::Sistema::TDialog::Information(QStringLiteral("AVISO"),
                                              QStringLiteral("Esta tela ainda não está disponível nesta versão."));
        return std::nullopt;
    }
    return MotivoCancelamento()(dono, codigo);
}

// An installed function takes precedence; otherwise the class name goes to the program's own
// screen opener.
void TTelasDelivery::Abre(const QString& classe, QWidget* dono, const QVariantList& valores) {
    if (AbreTela()) AbreTela()(classe, dono, valores);
    else ui::AbreTela(classe, dono, valores);
}

}  // namespace zunfo::delivery
