#pragma once
// The board's two small dialogs: the name of an open table or tab sale, and the reservation of
// a free table. Both show the board's current tile read-only (number, status, and the value
// for the rename).
#include "tables/uControleMesaDados.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace zunfo::mesas {

class TfrmControleMesa;

class TfrmControleMesaRenomear : public QDialog {
    Q_OBJECT
public:
    TfrmControleMesaRenomear(TfrmControleMesa* owner, int id_venda);
    // For any board: the tile shown is the one given (nullptr: nothing shown).
    TfrmControleMesaRenomear(QWidget* owner, int id_venda, const TLinhaMesa* linha);
    int id_venda;
    QLineEdit* edtMesa;
    QLineEdit* edtStatus;
    QLineEdit* edtValor;
    QLineEdit* edtNome;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    void Salvar();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

class TfrmControleMesaReservar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmControleMesaReservar(TfrmControleMesa* owner);
    TfrmControleMesa* fTelaMesaComanda = nullptr;
    QLineEdit* edtMesa;
    QLineEdit* edtStatus;
    QLineEdit* edtNome;
    QLineEdit* edtTelefone;
    QDateEdit* edtData;
    QTimeEdit* edtHora;
    QPushButton* btnSalvar;
    QPushButton* btnLimpar;
    QPushButton* btnCancelar;
    void Salvar();
    void Limpar();
    void Cancelar();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void fecha();
};

}  // namespace zunfo::mesas
