#pragma once
// The technician's access code: eight digits that change every day, derived from the
// station's date and the installation's secret (HMAC-SHA256 of the date "yyyyMMdd",
// truncated as one-time passwords are, RFC 4226). The secret is the setting
// "GERAL"/"CHAVE_ACESSO_TECNICO" of Config.ini, kept with the program's cipher; an
// installation without one gets a random secret of its own on first use, so no code works on
// two installations and nothing in the program's source opens any.
//
// A wrong code costs a pause that doubles with every wrong code in a row (1 s, 2 s, 4 s ... up
// to 30 s). The count and the end of the pause are kept in Config.ini, so a restart does not
// clear them; during the pause a code is not even looked at. Nothing here waits: the caller
// tells the user how long is left. No widgets.
#include <QByteArray>
#include <QDate>
#include <QString>

namespace zunfo::ui {

class TAcessoTecnico {
public:
    TAcessoTecnico() = delete;

    static constexpr int kDigitos = 8;
    static constexpr int kPausaMaxima = 30000;

    enum class TResultado { Aceito, Recusado, EmPausa };
    struct TConferencia {
        TResultado Resultado = TResultado::Recusado;
        int EsperaMs = 0;  // how long until the next code is looked at
    };

    // The code of that day for that secret.
    static QString CodigoDoDia(const QDate& data, const QByteArray& segredo);
    // The installation's secret (the setting, made at random when there is none).
    static QByteArray Segredo();
    // Today's code (the station's clock) against the typed one.
    static TConferencia Confere(const QString& digitado);
    static bool Verifica(const QString& digitado) { return Confere(digitado).Resultado == TResultado::Aceito; }
    // The pause after that many wrong codes in a row.
    static int Pausa(int falhas);
    static int FalhasSeguidas();
    // Milliseconds left of the current pause, 0 when none.
    static int EsperaRestante();
    static void Reinicia();  // tests

    static constexpr const char* kSecao = "GERAL";
    static constexpr const char* kChave = "CHAVE_ACESSO_TECNICO";
    static constexpr const char* kChaveFalhas = "ACESSO_TECNICO_FALHAS";
    static constexpr const char* kChavePausa = "ACESSO_TECNICO_PAUSA_ATE";
};

}  // namespace zunfo::ui
