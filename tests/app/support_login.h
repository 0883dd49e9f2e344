#pragma once
// The users, company and program folder the login and main-window tests start from, and the
// hands that type into the credential forms.
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QString>
#include <gtest/gtest.h>

namespace zunfo::app {
class TCredenciais;
}

namespace zunfo::test {

// 1 GERENTE/"gerente" password "1234" with every right; 2 CAIXA/"caixa" password "caixa",
// only the counter and the sales tab; 3 ANTIGO inactive; 4 NOVATO without a password.
class LoginTeste : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TestHome home;
    ScriptedResponder dialogs;
};

// Types the user name and, key by key, the password on the form's digit pad.
void Digita(app::TCredenciais& c, const QString& usuario, const QString& senhaDigitos);
// Whether the keyboard focus is on the widget or inside it (an editable drop-down's line).
bool TemFoco(const QWidget* w);

}  // namespace zunfo::test
