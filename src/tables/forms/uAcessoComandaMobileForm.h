#pragma once
// "ZUNFO :: Acesso COMANDA MOBILE": the address of the mobile tab application as text and as a
// QR code, the computer's IPv4 addresses to choose another, the QR print, the start of the web
// server's service and the help for a phone that cannot reach it.
#include "ui/uFrmModelo.h"

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo::mesas {

class TfrmAcessoComandaMobile : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmAcessoComandaMobile(QWidget* sender);
    ~TfrmAcessoComandaMobile() override;

    QLabel* lblUrl;             // the address; a click opens it
    QLabel* imgQrCode;
    QListWidget* lstIps;        // "IPs encontrados no Computador"
    QPushButton* btnImprimir;   // "Imprimir QrCode"
    QPushButton* btnIniciar;    // "Iniciar Servidor Mobile"
    QPushButton* btnSair;

    void FormShow();
    const QString& Endereco() const { return m_endereco; }
    void lstIpsClick();
    void AbreNavegador();
    void btnImprimirClick();
    void btnIniciarClick();

    // Replaceable by tests: the browser, where the prepared print goes (default: the report
    // preview) and this computer's current address and IPv4 list.
    static std::function<bool(const QString& endereco)>& AbreEndereco();
    static std::function<void(const Relatorio::TRelatorio& r, QWidget* pai)>& Saida();
    static std::function<QStringList()>& EnderecosComputador();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraEndereco(const QString& endereco);
    QString m_endereco;
    bool m_mostrado = false;
};

}  // namespace zunfo::mesas
