#pragma once
// The iFood scheduled pauses: a new pause goes to the platform first (the connector records
// what it accepted) and comes back through the list; a row's bin removes it there. A pause
// whose end has passed is painted green, judged against the clock when the row is painted.
#include "marketplace/uTelasLateraisIntegracao.h"

#include <QAbstractTableModel>
#include <QDialog>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zunfo::integracao {

class TModeloPausas : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    static inline const QColor CorFinalizada{0x9C, 0xE0, 0x9C};

    void Define(QList<TPausaProgramadaLinha> linhas);
    const QList<TPausaProgramadaLinha>& Linhas() const { return m_linhas; }
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(m_linhas.size()); }
    int columnCount(const QModelIndex& = {}) const override { return 5; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QList<TPausaProgramadaLinha> m_linhas;
};

class TfrmPausaProgramada : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPausaProgramada(QWidget* parent = nullptr);

    QLineEdit* edtMotivo;
    QDateTimeEdit* dtpInicio;
    QDateTimeEdit* dtpFim;
    QPushButton* AdvGlowButton1;  // "Adicionar Pausa"
    QTableView* cxGridPagamentos;
    TModeloPausas* qry;
    QLabel* lblVazio;
    QLabel* lblPausaFinalizada;

    void doAtualizaGrade();
    void AdvGlowButton1Click();
    // The "Remover" button of the row.
    void cxGridPagamentosDBTableVendaColumn6PropertiesButtonClick(int aLinha);

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace zunfo::integracao
