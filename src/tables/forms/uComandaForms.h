/*
 * Declares the paged list model, the search dialog that shows it and the editor dialog that the
 * search opens. The model keeps the term of the last search so that later pages continue the same
 * result. The editor gets its card through fId, which is set before it is shown, and keeps the
 * loaded record next to its state.
 */
#pragma once
// The turnstile's registered tab cards: the list (read 50 rows at a time) and the editor.
#include "tables/uCadastroMesas.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zunfo::mesas {

// The list's rows, read page by page as the view scrolls.
class TModeloComandas : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloComandas(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void Pesquisa(const QString& termo);
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_linhas.size(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;
    // Compares rows loaded with rows counted: 50 of 120 lets the view ask again, 120 of 120
    // doesn't.
    bool canFetchMore(const QModelIndex& p) const override { return !p.isValid() && m_linhas.size() < m_total; }
    void fetchMore(const QModelIndex& p) override;
    int Total() const { return m_total; }
    // Has no range check, so the caller must pass a row below rowCount. The reference doesn't
    // outlive the next search or page.
    const TComandaCartao& Linha(int i) const { return m_linhas[i]; }

private:
    QString m_termo;
    QList<TComandaCartao> m_linhas;
    int m_total = 0;
};

class TfrmConsultaComanda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConsultaComanda(QWidget* owner = nullptr);
    QLineEdit* edtBusca;
    QPushButton* btnPesquisar;
    QTableView* grdComandas;
    QLabel* lbEncontrados;
    QPushButton* btnNovo;
    QPushButton* btnAbrir;
    TModeloComandas* Modelo;
    // The editor for a card (0: new); tests replace it.
    std::function<void(int id)> AbreCadastro;
    void Pesquisar();
    void Abrir();

protected:
    void showEvent(QShowEvent* event) override;
};

class TfrmCadastroComanda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCadastroComanda(QWidget* owner = nullptr);
    // Id of the card to open, 0 for a new one; Salvar replaces it with the id that doSalva
    // returns.
    int fId = 0;
    QLineEdit* edtNumero;
    QLineEdit* edtCodigo;
    QPushButton* btnNovo;
    QPushButton* btnEditar;
    QPushButton* btnExcluir;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;
    TCadastroComandas::TEstado Estado() const { return m_estado; }
    void Novo();
    void Editar();
    void Salvar();
    void Cancelar();
    void Excluir();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void defineEstado(TCadastroComandas::TEstado estado);
    void mostra();
    TCadastroComandas::TEstado m_estado = TCadastroComandas::TEstado::Fechado;
    // The record as last loaded or saved; what is typed stays in the fields until Salvar.
    TComandaCartao m_atual;
    // Tells whether a stored card stands behind the editor; Editar and Excluir do nothing without
    // one.
    bool m_temRegistro = false;
};

}  // namespace zunfo::mesas
