#pragma once
// TfrmProgressoAtualizacao: the small window a fiscal table load runs in ("Atualização"): a
// header, the phase in the caption and a percentage gauge. The load starts when the window is
// first activated; the window closes and frees itself at the end.
#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QProgressBar;

namespace zunfo::admin {

enum class TTipoAtualizacao { taNone, taNCM, taIBPT, taCEST };

class TfrmProgressoAtualizacao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProgressoAtualizacao(QWidget* owner = nullptr);
    ~TfrmProgressoAtualizacao() override;

    TTipoAtualizacao FTipoAtualizacao = TTipoAtualizacao::taNone;

    void FormActivate();
    void AtualizarCEST();

    // The script file chooser ("SQL|*.sql"); empty: cancelled. Tests put their own.
    using TEscolheArquivo = std::function<QString(QWidget* pai)>;
    static void SetEscolheArquivo(TEscolheArquivo escolhe);

    QLabel* lblTitulo;
    QProgressBar* pbProgresso;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_ativado = false;
};

// The window while one lives.
extern QPointer<TfrmProgressoAtualizacao> frmProgressoAtualizacao;

}  // namespace zunfo::admin
