#pragma once
// A weighing scale on a serial line. The counter asks for the weight (ENQ) and the scale
// answers one frame, STX + five ASCII characters + ETX: the weight in grams, or a word of
// five equal letters for a reading it cannot give ("IIIII" unstable, "NNNNN" negative,
// "SSSSS" overweight). Toledo (Prix family) and Filizola retail scales both speak this frame;
// each model keeps its own request byte and frame constants so another model can be added.
//
// A reading is the weight in kilograms, or one of the codes below (0 no answer in time or no
// weight on the plate), as the screens' weight check expects. Every exchange goes to the log
// file, when one is set.
#include "platform/uCanalPorta.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace zunfo::platform {

// The model list, by index (CBBALANCAMODELO): the scale models' list of the settings screen,
// where 0 is no scale; the models this driver speaks.
enum class TModeloBalanca { Nenhum = 0, Filizola = 1, Toledo = 2 };

struct TConfigBalancaSerial {
    int Modelo = 0;
    QString Porta;  // device path; "COM1" is /dev/ttyS0, "COM2" /dev/ttyS1 ...
    ParametrosSerial Serial;
    QString ArqLog;
};

class TBalancaSerial {
public:
    static constexpr double PesoZero = 0;
    static constexpr double PesoInstavel = -1;
    static constexpr double PesoNegativo = -2;
    static constexpr double ErroComunicacao = -9;
    static constexpr double Sobrepeso = -10;
    // Used when the settings give 0.
    static constexpr int TimeOutPadrao = 2000;  // ms

    explicit TBalancaSerial(TConfigBalancaSerial aConfig = {});
    ~TBalancaSerial();
    void Configura(const TConfigBalancaSerial& aConfig);
    const TConfigBalancaSerial& Config() const { return m_config; }

    // Opens the port; raises ECanalPorta when it cannot.
    void Ativa();
    void Desativa();
    bool Ativo() const { return m_canal != nullptr; }

    // Asks for the weight and waits at most `timeOutMs` (0: TimeOutPadrao) for the answer.
    // Opens the port first when closed. A port that cannot be opened gives ErroComunicacao.
    double LePeso(int timeOutMs);
    double UltimoPeso() const { return m_ultimo; }
    // The bytes the last reading got back (empty when the scale stayed silent).
    QByteArray UltimaResposta() const { return m_resposta; }

    // "COM3" as the device the system names it; a path stays as it is.
    static QString DispositivoPorta(const QString& aPorta);
    static bool IsModeloValido(int aModelo);
    // The request the model sends.
    static QByteArray Pedido(TModeloBalanca aModelo);
    // The reading one answer stands for; nullopt while the frame is incomplete. A complete
    // frame that is not a weight nor a known word is a communication error.
    static std::optional<double> DecodificaResposta(TModeloBalanca aModelo, const QByteArray& aResposta);

private:
    void log(const QString& texto) const;
    TConfigBalancaSerial m_config;
    std::unique_ptr<ICanalPorta> m_canal;
    double m_ultimo = 0;
    QByteArray m_resposta;
};

}  // namespace zunfo::platform
