#pragma once
// TfrmConsultaCstCClassTrib: the lookup of the tax-reform classification codes (CST and
// cClassTrib), with the search, the pick, and the download of the table from the maker's web
// API; the splash runs its refresh check and silent refresh at start-up.
#include <QDialog>
#include <QVariantMap>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace zunfo {

class TfrmConsultaCstCClassTrib : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConsultaCstCClassTrib(QWidget* owner = nullptr);

    // True when ref_cclasstrib_ibs_cbs is empty or its first row is 30 or more days old.
    bool PodeAtualizar();
    // The silent refresh of the start-up (only with internet); failures reach the caller.
    void AtualizacaoAutomatica();
    // "Baixar Atualização".
    void BaixarAtualizacaoTabela();
    void InsertOrUpdateRegistros(const QString& aJson);
    bool CClassTribExiste(const QString& aCClassTrib);
    void PesquisarRegistro();
    void SelecionarRegistro();

    // Set by the opener before showing: the search keeps to that CST.
    QString FCST;
    // The picked row (cclasstrib, p_red_ibs, p_red_cbs and the rest) after an OK result.
    QVariantMap RegistroSelecionado() const { return FSelecionado; }
    // The internet probe; the main data module's unless a caller sets another.
    std::function<bool()> IsExisteConexaoInternet;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* edBusca;
    QComboBox* cbCampoFiltro;
    QLabel* lblEncontrado;
    QTableView* cxGrid;
    QStandardItemModel* FModelo;
    QSortFilterProxyModel* FProxy;
    std::vector<QVariantMap> FLinhas;
    QVariantMap FSelecionado;
    bool FMostrado = false;
};

}  // namespace zunfo
