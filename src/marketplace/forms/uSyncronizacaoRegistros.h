#pragma once
// "FERRAMENTA DE SINCRONIZAÇÃO :: Tavlio": what goes to the online menu, the store's address as
// a link and a QR code (printable), the menu maintenance and the wipe of the online catalogue.
// The work is TSincronizacaoTavlio's; this screen gathers the choices.
#include "marketplace/tavlio/Integracao.Tavlio.Catalogo.h"
#include "ui/uFrmModelo.h"

#include <QList>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPainter;
class QPushButton;
class QSpinBox;

namespace zunfo::Relatorio {
class TRelatorio;
}

namespace zunfo::integracao {

class TfrmSyncronizacaoRegistros : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmSyncronizacaoRegistros(QWidget* parent = nullptr);
    ~TfrmSyncronizacaoRegistros() override;

    QList<QCheckBox*> chkItens;  // in the order of TSincronizacaoTavlio::Itens()
    QCheckBox* chkMarcarTodos;
    QSpinBox* edtQtdeLote;
    QCheckBox* chkEnviarTodasImagens;
    QCheckBox* chkGerarSomenteLog;
    QLabel* lblUrl;
    QLabel* imgQrCode;
    QPushButton* btnImprimirQrCode;
    QPushButton* btnManutencao;
    QPushButton* btnLimpar;
    QPushButton* btnEnviar;

    Integracao::Tavlio::TSincronizacaoTavlio& Sincronizacao() { return *m_sinc; }
    const QString& Url() const { return m_url; }

    void btnEnviarClick();
    void btnLimparClick();
    void btnImprimirQrCodeClick();
    void btnManutencaoClick();
    void chkMarcarTodosClick();

    // Draws the QR code of ATexto from the canvas's top-left corner, one module scaled by
    // AWidth / modules when AWidth is below the module count, else by AHeight / modules.
    static void QrCodeToCanvas(int AWidth, int AHeight, const QString& ATexto, QPainter& ACanvas);
    // The print of the address, laid out.
    static void PreparaQrCode(Relatorio::TRelatorio& r, const QString& aUrl);

    // Replaceable: the browser, the print preview, the menu maintenance (none until one registers).
    static std::function<void(const QString&)>& AbreEndereco();
    static std::function<void(const Relatorio::TRelatorio&, QWidget*)>& Saida();
    static std::function<void(TfrmSyncronizacaoRegistros&)>& AbreManutencao();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<Integracao::Tavlio::TSincronizacaoTavlio> m_sinc;
    QString m_url;
};

}  // namespace zunfo::integracao
