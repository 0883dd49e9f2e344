#pragma once
// A screen of the registry created with its owner only, shown modally and freed after closing.
// A form that takes fields before it is shown gets an overload of DefineCampoTela in its own
// namespace.
#include "app/uComandosMenu.h"

#include <QVariant>
#include <QWidget>
#include <memory>

namespace zunfo::app {

template <class F>
void DefineCampoTela(F&, const QString&, const QVariant&) {}

template <class F>
class TTelaModal : public ITelaMenu {
public:
    explicit TTelaModal(QObject* dono) : m_form(qobject_cast<QWidget*>(dono)) {}
    void DefineCampo(const QString& nome, const QVariant& valor) override { DefineCampoTela(m_form, nome, valor); }
    int ShowModal() override { return m_form.exec(); }

private:
    F m_form;
};

template <class F>
void RegistraTelaModal(const char* classe) {
    TTelasMenu::Registra(QString::fromLatin1(classe), [](const TContextoTela& c) -> std::unique_ptr<ITelaMenu> {
        return std::make_unique<TTelaModal<F>>(c.dono);
    });
}

}  // namespace zunfo::app
