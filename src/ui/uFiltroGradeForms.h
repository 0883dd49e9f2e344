#pragma once
// The grid's filter windows: the custom filter of one column (two conditions joined by E or
// OU) and the filter builder over the whole filter (groups, conditions, filter files *.flt).
#include "ui/uFiltroGrade.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zunfo::ui {

struct TCampoFiltro {
    QString Campo;
    QString Caption;
    TTipoValorFiltro Tipo = TTipoValorFiltro::Texto;
};

// One condition being typed: the column (when several are offered), the operator and its
// values; a list ("em") is typed with ";" between the values.
class TEditorCondicao : public QWidget {
    Q_OBJECT
public:
    // `permiteVazio`: a first operator entry that means "no condition".
    TEditorCondicao(const QList<TCampoFiltro>& campos, bool permiteVazio, QWidget* parent = nullptr);
    void Define(const TNoFiltro& condicao);
    // nullopt when no operator is chosen; raises zunfo::Exception "Valor inválido" for a value
    // that is not of the column's kind.
    std::optional<TNoFiltro> Condicao() const;
    QComboBox* cbCampo;
    QComboBox* cbOperador;
    QLineEdit* edValor1;
    QLabel* lbE;
    QLineEdit* edValor2;

private:
    void campoMudou();
    void operadorMudou();
    QList<TCampoFiltro> m_campos;
    bool m_permiteVazio;
};

// Parses a value typed for a column of the kind; false when it is none.
bool LeValorFiltro(const QString& texto, TTipoValorFiltro tipo, QVariant& valor);
QString TextoValorFiltro(const QVariant& valor);

class TfrmFiltroPersonalizado : public QDialog {
    Q_OBJECT
public:
    TfrmFiltroPersonalizado(const QString& caption, TTipoValorFiltro tipo, const QString& campo,
                            const std::optional<TNoFiltro>& atual, QWidget* parent = nullptr);
    // The column's filter as typed; nullopt when both conditions are empty.
    std::optional<TNoFiltro> Filtro() const { return m_filtro; }
    TEditorCondicao* Condicao1;
    TEditorCondicao* Condicao2;
    QRadioButton* rbE;
    QRadioButton* rbOu;

public Q_SLOTS:
    void accept() override;

private:
    std::optional<TNoFiltro> m_filtro;
};

class TfrmConstrutorFiltro : public QDialog {
    Q_OBJECT
public:
    TfrmConstrutorFiltro(const QList<TCampoFiltro>& campos, const TNoFiltro& filtro, QWidget* parent = nullptr);
    TNoFiltro Filtro() const;
    QTreeWidget* tvFiltro;

Q_SIGNALS:
    void Aplicado(const TNoFiltro& filtro);

public Q_SLOTS:
    void accept() override;
    void AdicionaCondicao();
    void AdicionaGrupo();
    void RemoveLinha();
    void LimpaTudo();
    void Abre();
    void SalvaComo();

private:
    QTreeWidgetItem* item(QTreeWidgetItem* pai, const TNoFiltro& no);
    QTreeWidgetItem* grupoAtual() const;
    TNoFiltro le(QTreeWidgetItem* item) const;
    bool valida();
    QList<TCampoFiltro> m_campos;
};

}  // namespace zunfo::ui
