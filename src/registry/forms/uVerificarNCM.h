#pragma once
// TfrmVerificarNCM ("Verificar NCMs com tabela IBPT"): the products whose NCM the IBPT table
// lacks, the replace of the focused NCM in every product of the company, and the IBPT refresh
// through the settings screen.
#include "registry/uVerificarNCM.h"
#include "ui/uFrmModelo.h"

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace zunfo::registry {

class TGradeSimples;

class TfrmVerificarNCM : public ui::TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmVerificarNCM(QWidget* sender = nullptr);

    QLabel* lbAviso;
    TGradeSimples* grNcm;
    QPushButton* btEditarNcm;
    QPushButton* btAtualizarIBPT;
    QPushButton* btCancelar;

    // The input box "Informe o novo NCM" / "NCM:" (none when cancelled); tests replace it.
    std::function<std::optional<QString>()> PedeNcm;
    // The settings screen's IBPT import (created with -1, pressed, freed), which the program
    // installs.
    static std::function<void(QWidget* dono)>& AtualizaTabelaIBPT();

    void Carrega();
    void EditarNcm();
    void AtualizarIBPT();
    const QList<TNcmInexistente>& Linhas() const { return m_linhas; }

private:
    QList<TNcmInexistente> m_linhas;
};

}  // namespace zunfo::registry
