#pragma once
// TfrmVendaTouchAbertura ("*** ATENDENTES ***"): the touch dialog that names the waiter behind an
// action. Large tiles of the active waiters; the caller says whether the chosen one confirms
// with his password and which permission column he must hold. Tag 1 and id_garcom after
// "Confirma"; Tag 0 after "Cancelar". Without any waiter the constructor shows
// "Não foi encontrado nenhum garçom!" and raises the silent abort.
#include "tables/uAtendentesMesa.h"

#include <QDialog>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zunfo::mesas {

class TfrmVendaTouchAbertura : public QDialog {
    Q_OBJECT
public:
    TfrmVendaTouchAbertura(QWidget* owner, bool b_exige_senha_garcom, const QString& campo_permissao_usuario);

    bool b_exige_senha_garcom;
    QString campo_permissao_usuario;
    int id_garcom = 0;
    int Tag = 0;

    QLabel* lblTitulo;
    QLineEdit* edtSenha;
    QPushButton* btnConfirma;
    QPushButton* btnCancelar;
    QPushButton* btnAnterior;
    QPushButton* btnProximo;
    // One tile per waiter, objectName "btnGarcom<id>".
    QList<QPushButton*> Tiles() const { return m_tiles; }
    const std::vector<TAtendente>& Atendentes() const { return m_atendentes; }
    int Selecionado() const { return m_selecionado; }
    void Seleciona(int id);

    void btnConfirmaClick();

private:
    void mostraPagina();
    std::vector<TAtendente> m_atendentes;
    QList<QPushButton*> m_tiles;
    QGridLayout* m_grade = nullptr;
    int m_selecionado = 0;
    int m_pagina = 0;
};

}  // namespace zunfo::mesas
