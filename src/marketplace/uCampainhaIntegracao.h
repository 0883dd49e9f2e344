#pragma once
// The marketplace screens' bell: the sound file chosen in Config.ini ("INTEGRACAO_DELIVERY"/
// "CAMPAINHA", in the folder "toque/" of the program) played once, and again at its interval
// while the repetition is on. The repetition follows the program's clock, so tests move it.
#include <QObject>
#include <QString>

class QTimer;

namespace zunfo {

class TCampainhaIntegracao : public QObject {
    Q_OBJECT
public:
    explicit TCampainhaIntegracao(int aIntervaloMs, QObject* parent = nullptr);
    ~TCampainhaIntegracao() override;

    // "Toque1.wav" … "Toque6.wav" by the setting (0 … 5); "Toque1.wav" when the chosen file is
    // not in the folder.
    static QString doRetornaNomeCampainha();
    // The chosen file's full path.
    static QString ArquivoCampainha();
    // "INTEGRACAO_DELIVERY"/"EMITE_ALERTA_SONORO" is 1.
    static bool IsAlertaSonoroAtivo();

    // Plays once.
    void Toca();
    // The repetition (the screens' TimerCampainha).
    void SetAtiva(bool aAtiva);
    bool IsAtiva() const { return m_ativa; }
    int Intervalo() const { return m_intervalo; }
    // Plays when an interval has passed since the last ring; the screen's timer calls it.
    void Verifica();

private:
    int m_intervalo;
    bool m_ativa = false;
    qint64 m_proxima = 0;
    QTimer* m_timer;
};

}  // namespace zunfo
