#pragma once
// Plays a sound file without waiting: a player program of the desktop (PulseAudio, ALSA or
// PipeWire) started detached with the file as its only argument, so the screen never blocks.
// A missing file or player is silent, with one log line per cause.
#include <QString>
#include <QStringList>

#include <functional>

namespace zunfo {

class TTocadorSom {
public:
    TTocadorSom() = delete;

    // True when a player was started.
    static bool Toca(const QString& aArquivo);

    // The programs tried, in order (tests point it elsewhere); empty restores the default.
    static void SetProgramas(const QStringList& aProgramas);
    // Replaces the player (tests record the plays); empty restores the program player.
    using TTocador = std::function<bool(const QString& arquivo)>;
    static void SetTocador(TTocador aTocador);
};

}  // namespace zunfo
