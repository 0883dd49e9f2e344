#pragma once
// The stock screens under their class names, for the main window's screen registry: each
// opener shows its screen modally with the owner and the constructor arguments after it.
#include <QString>
#include <QVariantList>

#include <functional>

class QWidget;

namespace zunfo::registry {

using TAbreTelaEstoque = std::function<int(QWidget* dono, const QVariantList& valores)>;

void RegistraTelasEstoque(const std::function<void(const QString& classe, TAbreTelaEstoque abre)>& registra);

}  // namespace zunfo::registry
