#pragma once
// The iFood credential wizard: six steps from the application's credentials to the first token
// pair. Pages change only through "Próximo" and "Voltar" (a click on a tab is refused); the
// requests run off the screen's thread behind the wait window. "Confirmar" needs a credential
// test that succeeded.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zunfo::Integracao::GeraCredencialIFOOD {

class TfrmGeraCredencialIFOOD : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGeraCredencialIFOOD(QWidget* parent = nullptr);

    QTabWidget* pcPassos;
    QLineEdit* edtClienteId;
    QLineEdit* edtClienteSecret;
    QLineEdit* edtLoja;
    QLineEdit* edtCodigoAtivacao;
    QLineEdit* edtUrlLiberacao;
    QLineEdit* edtCodigoAutorizacao;
    QPushButton* btnGerarCodigo;
    QPushButton* btnCopiarCodigo;
    QPushButton* btnCopiarUrl;
    QPushButton* btnTestarCredenciais;
    QPushButton* btnCancelar;
    QPushButton* btnVoltar;
    QPushButton* btnProximo;
    QPushButton* btnConfirmar;

    // From the user-code answer.
    QString fHashVerificacao;
    QString fUrlLiberacao;
    // A credential test was run, and the last one succeeded.
    bool fTestado = false;
    bool fTestadoComSucesso = false;

    void btnProximoClick();
    void btnVoltarClick();
    void btnGerarCodigoClick();
    void btnCopiarCodigoClick();
    void btnCopiarUrlClick();
    void btnTestarCredenciaisClick();
    void btnConfirmarClick();

    // The store-status test of the settings screen, with the stored token and its store id.
    static void doTestarStatusLoja(const QString& aToken, const QString& aMerchantId);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraPagina(int aPagina);
};

}  // namespace zunfo::Integracao::GeraCredencialIFOOD
