#pragma once
// What the delivery screens open but do not own: the marketplace cancellation-reason window,
// the desktop's browser, and the screens of the next delivery steps, which are opened by
// their class name through the program's screen registry. The program installs what it has;
// tests install their own. Without a reason window an iFood cancellation says so and changes
// nothing.
#include "delivery/uControleDeliveryDados.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QWidget;

namespace zunfo::delivery {

struct TTelasDelivery {
    // The marketplace cancellation-reason window with its reason list code ("8");
    // nullopt when the operator gave up.
    static std::function<std::optional<TMotivoRecusa>(QWidget*, const QString& codigo)>& MotivoCancelamento();
    // Opens an address in the desktop's browser; false when nothing could open it.
    static std::function<bool(const QString& endereco)>& AbreEndereco();
    // Opens a screen of another step by class name (sale id, customer id, ... as its constructor
    // takes them). Empty: the program's screen registry.
    static std::function<void(const QString& classe, QWidget* dono, const QVariantList& valores)>& AbreTela();

    static std::optional<TMotivoRecusa> Motivo(QWidget* dono, const QString& codigo);
    static void Abre(const QString& classe, QWidget* dono, const QVariantList& valores = {});
};

}  // namespace zunfo::delivery
