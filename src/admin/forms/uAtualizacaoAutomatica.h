#pragma once
// TfrmAtualizacaoAutomatica (":: Central de Atualizações ::"): the report of pending
// components, the update with its progress lines, and the runner of the database script.
#include "admin/uSistemaAtualizacao.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zunfo {

class TfrmAtualizacaoAutomatica : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAtualizacaoAutomatica(QWidget* owner = nullptr);

    // Opened because an update is known to be pending: no search link, no force switch.
    bool FAutomatica = false;

    void lblProcurarAtualizacaoClick();
    void btnBaixarAtualizacaoClick();
    void AdvGlowButton3Click() { close(); }
    void sImage2Click() { close(); }

    // The versao of the newest log_versao row; empty without rows. An error is reported
    // ("[BancoJaEstaAtualizado] ") and gives empty.
    QString UltimaVersaoNoBanco();
    bool BancoJaEstaAtualizado(const QString& AVersao);
    void GravaAtualizacaoBancoDados(const QString& AVersao);
    // The engine's database event: the version blocks, each in its own transaction.
    void ExecutaUpdate(const QList<TBlocoScript>& AInstrucoes, const QString& aVersao);
    void ExibeLog(const QString& AValue);
    void ExibeReport(const QString& AValue);

    QLabel* lblProcurarAtualizacao = nullptr;
    QCheckBox* ckbForcarAtualizacaoGeral = nullptr;
    QPlainTextEdit* mmAtualizacoes = nullptr;
    QFrame* pnlProgressBar = nullptr;
    QLabel* lblLogAtualizacao = nullptr;
    QFrame* pnlBotoes = nullptr;
    QPushButton* btnBaixarAtualizacao = nullptr;
    QPushButton* AdvGlowButton3 = nullptr;
    QToolButton* sImage2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int r) override;

private:
    void ProcurarAtualizacao();
    void ExecutarAtualizacao();
    std::unique_ptr<TSistemaAtualizacao> criaMotor();
    void executa(const std::function<void(TSistemaAtualizacao&)>& trabalho);
    void inicia(const QString& texto);
    void termina();
    void escondeFundo();
    bool m_fundo = false;
};

}  // namespace zunfo
