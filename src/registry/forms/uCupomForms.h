#pragma once
// Discount coupons: the card browser TfrmConsultaCupom ("Cupons de Desconto Tavlio") and the
// editor TfrmCadastraCupom ("Cadastro de Cupons") with its days.
#include "registry/uCupom.h"

#include <QDialog>
#include <QFrame>

#include <functional>

class QCheckBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace zunfo::registry {

class TGrupoDias;

// One coupon's card: the name written upwards on the left, the texts, the action bar.
class TCartaoCupomView : public QFrame {
    Q_OBJECT
public:
    TCartaoCupomView(const TCartaoCupom& cartao, QWidget* parent = nullptr);
    const TCartaoCupom Cartao;
    QList<QLabel*> lbLinhas;
    QPushButton* btAcao;
    void SetSelecionado(bool selecionado);

Q_SIGNALS:
    void Clicado();
    void DuploClique();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TfrmConsultaCupom : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConsultaCupom(QWidget* sender = nullptr);
    QPushButton* btNovo;
    QPushButton* btAbrir;
    QPushButton* btExcluir;
    QLabel* lbAtencao;
    QScrollArea* scCartoes;
    QLabel* lbSemCupons;
    QList<TCartaoCupomView*> Cartoes;
    // The editor (tests replace it).
    std::function<void(int idCupom)> AbreEditor;
    // Today for the per-day count (tests set another day).
    static void SetDataAtual(const QDate& hoje);

    void Carrega();
    void Seleciona(int indice);
    int IdSelecionado() const;
    void Novo();
    void Abrir();
    void Excluir();
    // The action bar: inactivates an active coupon, activates an inactive one.
    void AlternaStatus(int indice);

private:
    QWidget* m_grade = nullptr;
    QGridLayout* m_layout = nullptr;
    int m_selecionado = -1;
    bool m_somenteLista = false;
};

class TfrmCadastraCupom : public QDialog {
    Q_OBJECT
public:
    TfrmCadastraCupom(QWidget* sender, int fIdCupom);
    int fIdCupom;
    QLineEdit* edNome;
    QPlainTextEdit* mmDescricao;
    QCheckBox* ckStatus;
    QDoubleSpinBox* edValorMinimo;
    QSpinBox* edQtdeDia;
    QSpinBox* edQtdeGeral;
    QDateTimeEdit* edValidadeInicio;
    QDateTimeEdit* edValidadeFim;
    QDoubleSpinBox* edValorCupom;
    TGrupoDias* gbDias;
    QPushButton* btSalvar;
    QPushButton* btSalvarFechar;
    QPushButton* btFechar;

    // True when the coupon was stored.
    bool Salvar();
    void SalvarEFechar();
    const TCupom& Cupom() const { return m_cupom; }

private:
    void mostra();
    void le();
    TCupom m_cupom;
};

}  // namespace zunfo::registry
