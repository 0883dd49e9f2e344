#pragma once
// The program's side of the library host (hostbiblioteca/zunfo_host_biblioteca): starts the
// host, has it load a maker's library and look exports up, and runs one call at a time with
// a deadline. While a call runs, timers and paint events go on (user input waits); past the
// deadline, or when the host dies, the call fails and the host is ended, so the next use
// starts a new one.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QProcess;

namespace zunfo {

class THostBiblioteca {
public:
    enum class TFalha { fhNenhuma, fhPrazo, fhHostEncerrado, fhRecusa };

    // A failure of the host: what happened and the text for the user.
    class EHostBiblioteca : public std::exception {
    public:
        EHostBiblioteca(TFalha f, QString t) : Falha(f), Texto(std::move(t)), m_utf8(Texto.toStdString()) {}
        const char* what() const noexcept override { return m_utf8.c_str(); }
        TFalha Falha;
        QString Texto;

    private:
        std::string m_utf8;
    };

    THostBiblioteca();
    ~THostBiblioteca();
    THostBiblioteca(const THostBiblioteca&) = delete;
    THostBiblioteca& operator=(const THostBiblioteca&) = delete;

    // The host program; empty: zunfo_host_biblioteca beside the running executable.
    QString Programa;
    // An answer frame larger than this ends the host and fails the call.
    qint64 TamanhoMaximoResposta = 16 * 1024 * 1024;

    static QString ProgramaPadrao();

    bool Ativo() const;
    // Starts the host (when not running) and loads the library; false with the loader's text.
    bool Carregar(const QString& biblioteca, QString& erro, int prazoMs);
    // Looks an export up in the loaded library; false with the loader's text.
    bool Procurar(const QByteArray& nome, QString& erro, int prazoMs);
    // Calls an export; each argument is an int (32 bits) or a QByteArray (8-bit text).
    // Raises EHostBiblioteca on a deadline, a dead host or a refusal.
    QByteArray Chamar(const QByteArray& nome, const QList<QVariant>& argumentos, int prazoMs);
    // Ends the host (the library goes with it).
    void Encerrar();

private:
    QList<QByteArray> Trocar(const QList<QByteArray>& pedido, int prazoMs);
    void Iniciar();
    std::unique_ptr<QProcess> FProcesso;
    QByteArray FRecebido;
};

}  // namespace zunfo
