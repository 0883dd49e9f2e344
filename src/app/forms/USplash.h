#pragma once
// TfrmSplash: the borderless start-up window (751 x 435): on the left, in the brand colour,
// the software house, its site, the version, the enabled marketplace connectors, the status
// line and the progress bar; on the right the product word. Showing it runs the start-up
// steps (TSplashPassos) before Executa returns.
#include "app/uSplashPassos.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace zunfo::app {

class TfrmSplash : public QWidget, public ISplashTela {
    Q_OBJECT
public:
    explicit TfrmSplash(TSplashPassos::TServicos servicos = TSplashPassos::ServicosPadrao(), QWidget* parent = nullptr);

    // Shows the window and runs FormActivate once; true when a step failed and the program
    // is to end.
    bool Executa();
    void FormCreate();
    bool FormActivate();

    void SetStatus(const QString& texto, bool vermelho) override;
    void SetProgresso(int posicao) override;
    void Repinta() override;

    int Progresso() const { return m_progresso; }

private:
    TSplashPassos::TServicos m_servicos;
    bool m_ativado = false;
    int m_progresso = 0;
    QLabel* lblEmpresa;
    QLabel* lblSite;
    QLabel* lblVersao;
    QLabel* Label2;
    QLabel* lblIntegracoes;
    QLabel* Label1;
    QProgressBar* ProgressBar;
};

}  // namespace zunfo::app
