#pragma once
// The technician's access code: eight digits that change every day, derived from the
// station's date and the installation's secret (HMAC-SHA256 of the date "yyyyMMdd",
// truncated as one-time passwords are, RFC 4226). The secret is the setting
// "GERAL"/"CHAVE_ACESSO_TECNICO" of Config.ini, kept with the program's cipher; without one
// the installation default applies. A wrong code costs a pause that doubles with every wrong
// code in a row (1 s, 2 s, 4 s ... up to 30 s), through the injectable clock. No widgets.
#include <QByteArray>
#include <QDate>
#include <QString>

namespace zunfo::ui {

class TAcessoTecnico {
public:
    TAcessoTecnico() = delete;

    static constexpr int kDigitos = 8;
    static constexpr int kPausaMaxima = 30000;

    // The code of that day for that secret.
    static QString CodigoDoDia(const QDate& data, const QByteArray& segredo);
    // The installation's secret (the setting, else the default).
    static QByteArray Segredo();
    // Today's code (the station's clock) against the typed one; false after the pause.
    static bool Verifica(const QString& digitado);
    // The pause after that many wrong codes in a row.
    static int Pausa(int falhas);
    static int FalhasSeguidas();
    static void Reinicia();  // tests

    static constexpr const char* kSecao = "GERAL";
    static constexpr const char* kChave = "CHAVE_ACESSO_TECNICO";
};

}  // namespace zunfo::ui
