#pragma once
// The schedule dialog TfrmPromocaoDiaSemana ("Dia da Semana") that adds a weekday window to a
// product, a promotion or a coupon; the windows group the three editors show (TGrupoDias);
// the ticket dialog TfrmCadastroTicket ("Formulário Cadastro de Ticket") and the list of
// every ticket TfrmTickets ("Tickets Cadastrados").
#include "registry/uAgendaTicket.h"

#include <QDialog>
#include <QGroupBox>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace zunfo::registry {

class TGradeSimples;

class TfrmPromocaoDiaSemana : public QDialog {
    Q_OBJECT
public:
    // fTipoCadastro "PRODUTO", "CUPOM" or another text (a promotion); fId the owner.
    TfrmPromocaoDiaSemana(QWidget* parent, const QString& fTipoCadastro, int fId);
    QString fTipoCadastro;
    int fId;
    QComboBox* cbDiaSemana;
    QTimeEdit* edHoraInicio;
    QTimeEdit* edHoraFim;
    QPushButton* btAdicionar;
    QPushButton* btCancelar;
    // Accepted once the window is stored; a failed insert shows "ERRO" and rejects.
    void Adicionar();
};

// "Adicionar Dias", the windows grid with "Excluir" per row and "Limpar Dias".
class TGrupoDias : public QGroupBox {
    Q_OBJECT
public:
    TGrupoDias(const QString& titulo, TDonoAgenda dono, const QString& textoVazio, QWidget* parent = nullptr);
    QPushButton* btAdicionarDias;
    QPushButton* btLimparDias;
    TGradeSimples* grDias;
    // The owner being edited (0: none yet).
    std::function<int()> IdDono;
    // The schedule dialog (tests replace it): true when it closed with OK.
    std::function<bool(int idDono)> AbreDias;
    void Carrega();
    void AdicionarDias();
    void ExcluiDia(int linha);
    void LimparDias();
    const QList<TJanelaAgenda>& Janelas() const { return m_janelas; }

private:
    TDonoAgenda m_dono;
    QList<TJanelaAgenda> m_janelas;
};

class TfrmCadastroTicket : public QDialog {
    Q_OBJECT
public:
    TfrmCadastroTicket(QWidget* parent, int fId);
    int fId;
    QLineEdit* edTexto;
    QComboBox* cbImpressora;
    QPushButton* btGravar;
    QPushButton* btCancelar;
    void Gravar();
};

class TfrmTickets : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTickets(QWidget* parent = nullptr);
    TGradeSimples* grTickets;
    QPushButton* btSair;
    void Carrega();
    void Excluir(int linha);
    const QList<TTicket>& Tickets() const { return m_tickets; }

private:
    QList<TTicket> m_tickets;
};

// The station's name as the printers rows keep it.
QString EstacaoTickets();

}  // namespace zunfo::registry
