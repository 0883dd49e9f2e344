#pragma once
// The main data module's keypad micro-terminals: the server started from the "TERMINAL"
// settings (read anew on every use), the list of connected terminals (dm().cdsTerminal), the
// order being typed on each (dm().cdsComanda) and the dialogue that turns keys into sale lines
// (waiter, table or tab, table noted on a tab, product, quantity typed or weighed, print
// question), with its log in Log/microterminal. Everything runs on the interface thread, one
// event at a time. It is the screens' micro-terminal server (core/uServidorMicroTerminal.h)
// and the display the data module writes its refusals on.
#include "core/uDisplayMicroTerminal.h"
#include "core/uServidorMicroTerminal.h"
#include "sales/uDmPedidos.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zunfo::vendas {

class TServidorMicroTerminal;
enum class TModoEco;

class TMicroTerminal : public QObject, public IServidorMicroTerminal, public IDisplayMicroTerminal {
public:
    explicit TMicroTerminal(QObject* parent = nullptr);
    ~TMicroTerminal() override;

    // Makes this the program's micro-terminal server and the data module's display.
    void Instala();

    // (Re)starts the server from the settings; true when it listens. Errors are logged, not raised.
    bool AjustaMicroTerminal();
    // Adds every active connection not yet listed to the terminal list (STATUS 1).
    void CarregarTerminais();
    // Puts the terminal into the state and shows its prompt (or aTextoAlternativo); false when
    // sending failed. A terminal that is not connected is only probed.
    bool AlterarEstadoTerminal(const QString& aIP, TEstadoTerminal aEstado, const QString& aTextoAlternativo = {});
    void doTrataDigitacao(const QString& aIP, QString& aString);
    void doTrataTeclaEnter(const QString& aIP, QString& aString);

    // The server's events.
    void ZOReMTer1Conecta(const QString& IP);
    void ZOReMTer1Desconecta(const QString& IP, int Erro, const QString& ErroDesc);
    void ZOReMTer1RecebeDados(const QString& IP, QByteArray& Recebido, TModoEco& EchoMode);
    void ZOReMTer1RecebePeso(const QString& IP, double PesoRecebido);
    void ZOReMTerRecebeOnLine(const QString& IP, bool Conectado, const QByteArray& RepostaOnLine);

    TServidorMicroTerminal& Servidor() { return *m_servidor; }
    // The log file of this hour: <Log>/microterminal/log_ddmmyyyyhh.txt.
    static QString ArquivoLog();
    // Control characters of a received text as bracketed names ("[CR]", "[ESC]").
    static QString TextoLegivel(const QByteArray& aTexto);

    // IServidorMicroTerminal
    bool Ajusta() override { return AjustaMicroTerminal(); }
    void Desativar() override;
    void TravaConexoes() override;
    QList<TConexaoMicroTerminal> Conexoes() const override;
    void LiberaConexoes() override;
    void LimparDisplay(const QString& aIP) override;
    void EnviarTexto(const QString& aIP, const QByteArray& aTexto) override;
    void DeslocarLinha(const QString& aIP, int aLinhas) override;
    void SolicitarPeso(const QString& aIP, int aPortaSerial) override;
    void SetModeloBalanca(int aModelo) override;

    // IDisplayMicroTerminal
    void LimpaDisplay(const QString& aIP) override;
    void EnviaTexto(const QString& aIP, const QString& aTexto) override;
    void PulaLinha(const QString& aIP) override;
    void PosicionaCursor(const QString& aIP, int aLinha, int aColuna) override;

private:
    TEstadoTerminal estado(const QString& ip);
    TEstadoTerminal primeiroEstado() const;
    void reinicia(const QString& ip);
    void fimDaLinha(const QString& ip);
    void duasLinhas(const QString& ip, const QString& l1, const QString& l2);
    void mostraErro(const QString& ip, const QString& erro);
    bool temPedido(const QString& ip);
    QString campo(const char* nome);
    void grava(const char* nome, const QString& valor);
    void excluiPedido(const QString& ip);
    void log(const QStringList& linhas);

    TServidorMicroTerminal* m_servidor;
    bool m_instalado = false;
};

}  // namespace zunfo::vendas
