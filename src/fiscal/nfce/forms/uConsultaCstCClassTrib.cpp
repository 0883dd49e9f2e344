/*
 * Searches the tax-reform classification table, shows the rows in a sortable grid and hands an
 * active one back to the opener. The constructor builds the widgets, the first show runs the first
 * search, and a search that succeeds refills both FLinhas and the grid model from
 * TTabelaCClassTrib. Each grid cell carries the index of its row in FLinhas, so a pick still finds
 * the right record after the user sorts. The opener sets FCST before showing and reads
 * RegistroSelecionado after an accepted result. A download the user confirms goes into the table
 * and is followed by a new search.
 */
#include "fiscal/nfce/forms/uConsultaCstCClassTrib.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Exceptions.h"
#include "core/Dialog.Sistema.h"
#include "core/uDm.h"
#include "fiscal/nfce/uReformaTributaria.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace zunfo {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

namespace {

// One grid column: titulo is the header text and holds accents, so it is read as UTF-8, while
// campo is the plain ASCII key looked up in a result row.
struct Coluna {
    const char* titulo;
    const char* campo;
};
// The position here is the column number in the grid, for the headers as well as the cells. A
// campo that a result row lacks gives an empty cell, or ✘ for ind_nfe and ind_nfce.
const Coluna kColunas[] = {
    {"Atualizado em", "data_atualizacao"},
    {"NF-e", "ind_nfe"},
    {"NFC-e", "ind_nfce"},
    {"CST", "cst"},
    {"Descrição CST", "descricao_cst"},
    {"CClassTrib", "cclasstrib"},
    {"Nome CClassTrib", "nome_cclasstrib"},
    {"Descrição CClassTrib", "descricao_cclasstrib"},
    {"Anexo", "anexo"},
    {"Artigo LC", "artigo_lc"},
    {"Redação LC", "redacao_lc"},
    {"% Red. IBS", "p_red_ibs"},
    {"% Red. CBS", "p_red_cbs"},
    {"Ind. Grupo IBS/CBS", "ind_gibs_cbs"},
    {"Ind. Redutor B.C.", "ind_redutor_bc"},
    {"Ind. Grupo Trib. Reg.", "ind_gtrib_regular"},
    {"Ind. Grupo Créd. Pres.", "ind_gcred_pres_operacao"},
    {"Ind. Grupo Mono Padrão", "ind_gmono_padrao"},
    {"Ind. Grupo Mono Retenção", "ind_gmono_retencao"},
    {"Ind. Grupo Mono Retido", "ind_gmono_retido"},
    {"Ind. Grupo Mono Difer.", "ind_gmono_dif"},
    {"Ind. Grupo Estorno Créd.", "ind_gestorno_cred"},
    {"Ind. Grupo Difer.", "ind_gdif"},
    {"Ind. Grupo Redução", "ind_gred"},
    {"Status", "status"},
    {"Tipo Alíquota", "tipo_aliquota"},
    {"Data Início Vigência", "data_ini_vigencia"},
};
// Counted from 0, so 24 is the 25th entry of kColunas, the status one. Adding or removing an entry
// before it means changing this number too, or the grid hides the wrong column.
constexpr int kColunaStatus = 24;

QPushButton* botao(const char* nome, const QString& texto, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(40);
    b->setMinimumWidth(130);
    return b;
}

}  // namespace

TfrmConsultaCstCClassTrib::TfrmConsultaCstCClassTrib(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmConsultaCstCClassTrib"));
    setWindowTitle(QStringLiteral("Consulta :: Códigos da Reforma Tributária"));
    resize(1000, 600);
    // Answers false while the data module does not exist, because && stops before dm() is called.
    IsExisteConexaoInternet = [] { return IsDmCriado() && dm().IsExisteConexaoInternet(); };

    auto* raiz = new QVBoxLayout(this);
    auto* busca = new QHBoxLayout;
    cbCampoFiltro = new QComboBox(this);
    cbCampoFiltro->setObjectName(QStringLiteral("cbCampoFiltro"));
    // The position of the chosen entry goes to Pesquisar as the field to search, so the list must
    // keep the order TTabelaCClassTrib gives it.
    cbCampoFiltro->addItems(TTabelaCClassTrib::CamposFiltro());
    cbCampoFiltro->setCurrentIndex(0);
    cbCampoFiltro->setMinimumHeight(36);
    edBusca = new QLineEdit(this);
    edBusca->setObjectName(QStringLiteral("edBusca"));
    edBusca->setMinimumHeight(36);
    auto* btnPesquisar = botao("btnPesquisar", QStringLiteral("Pesquisar"), this);
    lblEncontrado = new QLabel(QStringLiteral("(Encontrado: 0)"), this);
    lblEncontrado->setObjectName(QStringLiteral("lblEncontrado"));
    busca->addWidget(cbCampoFiltro);
    busca->addWidget(edBusca, 1);
    busca->addWidget(btnPesquisar);
    busca->addWidget(lblEncontrado);
    raiz->addLayout(busca);

    FModelo = new QStandardItemModel(0, static_cast<int>(std::size(kColunas)), this);
    for (int c = 0; c < static_cast<int>(std::size(kColunas)); ++c)
        FModelo->setHorizontalHeaderItem(c, new QStandardItem(QString::fromUtf8(kColunas[c].titulo)));
    // The proxy sorts the view alone and FModelo keeps the order of FLinhas, so a grid row number
    // needs mapToSource before it is used on the model.
    FProxy = new QSortFilterProxyModel(this);
    FProxy->setSourceModel(FModelo);
    cxGrid = new QTableView(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setModel(FProxy);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->setSortingEnabled(true);
    // The rows keep the search's order (CST, then code) until the user sorts a column.
    cxGrid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting makes the view sort at once by the header's indicator; sort column -1 puts
    // the proxy back to the source order.
    FProxy->sort(-1);
    cxGrid->verticalHeader()->setDefaultSectionSize(30);
    cxGrid->setColumnHidden(kColunaStatus, true);
    raiz->addWidget(cxGrid, 1);

    auto* rodape = new QHBoxLayout;
    auto* legenda = new QLabel(QStringLiteral("  Registro INATIVO  "), this);
    legenda->setObjectName(QStringLiteral("lblInativo"));
    legenda->setAutoFillBackground(true);
    // The same colour PesquisarRegistro gives to inactive rows, so legend and grid change
    // together.
    legenda->setStyleSheet(QStringLiteral("background-color: %1;").arg(ui::EstiloGrade::FundoVermelho().name()));
    auto* btnBaixar = botao("btnBaixarAtualizacao", QStringLiteral("Baixar Atualização"), this);
    auto* btnSelecionar = botao("btnSelecionar", QStringLiteral("Selecionar"), this);
    auto* btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"), this);
    rodape->addWidget(legenda);
    rodape->addStretch(1);
    rodape->addWidget(btnBaixar);
    rodape->addWidget(btnSelecionar);
    rodape->addWidget(btnCancelar);
    raiz->addLayout(rodape);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmConsultaCstCClassTrib::PesquisarRegistro);
    connect(edBusca, &QLineEdit::returnPressed, this, &TfrmConsultaCstCClassTrib::PesquisarRegistro);
    connect(btnSelecionar, &QPushButton::clicked, this, &TfrmConsultaCstCClassTrib::SelecionarRegistro);
    // The slot ignores the clicked index and reads the grid's current cell, which the click has
    // already set.
    connect(cxGrid, &QTableView::doubleClicked, this, &TfrmConsultaCstCClassTrib::SelecionarRegistro);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBaixar, &QPushButton::clicked, this, &TfrmConsultaCstCClassTrib::BaixarAtualizacaoTabela);
}

// The first search waits for the first show because the opener sets FCST after construction; a
// search in the constructor would run without it. FMostrado stops a later show from searching
// again.
void TfrmConsultaCstCClassTrib::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (FMostrado) return;
    FMostrado = true;
    PesquisarRegistro();
}

bool TfrmConsultaCstCClassTrib::PodeAtualizar() { return TTabelaCClassTrib::PodeAtualizar(); }

// An unset probe counts as no connection, and the method then returns without a message.
void TfrmConsultaCstCClassTrib::AtualizacaoAutomatica() {
    if (!IsExisteConexaoInternet || !IsExisteConexaoInternet()) return;
    InsertOrUpdateRegistros(TTabelaCClassTrib::BaixarJson());
}

void TfrmConsultaCstCClassTrib::InsertOrUpdateRegistros(const QString& aJson) {
    TTabelaCClassTrib::InsertOrUpdateRegistros(aJson);
}

bool TfrmConsultaCstCClassTrib::CClassTribExiste(const QString& aCClassTrib) {
    return TTabelaCClassTrib::CClassTribExiste(aCClassTrib);
}

void TfrmConsultaCstCClassTrib::BaixarAtualizacaoTabela() {
    if (!IsExisteConexaoInternet || !IsExisteConexaoInternet()) {
        TDialog::Danger(QStringLiteral("ATENÇÃO"), QStringLiteral("Esse computador não possui internet !"));
        return;
    }
    // Any answer other than 6 ends the method before anything is downloaded.
    if (TDialog::QuestionConfirmation(QStringLiteral("ATENÇÃO"), QStringLiteral("Deseja baixar atualização da tabela ?")) != 6)
        return;
    try {
        TDialogMessage::ShowWaitMessage(QStringLiteral("Baixando dados ..."));
        const QString json = TTabelaCClassTrib::BaixarJson();
        TDialogMessage::ShowWaitMessage(QStringLiteral("Lendo JSON de retorno ..."));
        InsertOrUpdateRegistros(json);
        // Closed before the search and the final message, which may open dialogs of their own; the
        // catch closes it too, so a failed download or import does not leave it on screen.
        TDialogMessage::CloseWaitMessage();
        PesquisarRegistro();
        TDialog::Success(QStringLiteral("MENSAGEM"), QStringLiteral("Importação finalizada !"));
    } catch (const Exception& e) {
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ALERTA"), e.message());
    }
}

void TfrmConsultaCstCClassTrib::PesquisarRegistro() {
    try {
        // If the search throws, this assignment does not happen: FLinhas and the grid both keep
        // the previous result, and the indexes stored in the cells still match.
        FLinhas = TTabelaCClassTrib::Pesquisar(cbCampoFiltro->currentIndex(), edBusca->text(), FCST);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ALERTA"), e.message());
        return;
    }
    FModelo->removeRows(0, FModelo->rowCount());
    const QBrush vermelho(ui::EstiloGrade::FundoVermelho());
    for (int r = 0; r < static_cast<int>(FLinhas.size()); ++r) {
        const QVariantMap& l = FLinhas[r];
        // A missing, null or non-numeric status also converts to 0 and counts as inactive, as it
        // does in SelecionarRegistro.
        const bool inativo = l.value(QStringLiteral("status")).toInt() == 0;
        QList<QStandardItem*> itens;
        for (const Coluna& c : kColunas) {
            const QString campo = QString::fromLatin1(c.campo);
            const QVariant v = l.value(campo);
            QString texto;
            if (campo == QLatin1String("data_atualizacao")) texto = v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
            else if (campo == QLatin1String("data_ini_vigencia")) texto = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            else if (campo == QLatin1String("ind_nfe") || campo == QLatin1String("ind_nfce"))
                texto = v.toInt() == 1 ? QStringLiteral("✔") : QStringLiteral("✘");
            else texto = v.toString();
            auto* it = new QStandardItem(texto);
            // Each cell of the row gets the index, so a pick works whichever column is current.
            // With three rows found, the cells of the last one hold 2.
            it->setData(r, Qt::UserRole);
            if (inativo) it->setBackground(vermelho);
            itens << it;
        }
        FModelo->appendRow(itens);
    }
    lblEncontrado->setText(QStringLiteral("(Encontrado: %1)").arg(FLinhas.size()));
    cxGrid->resizeColumnsToContents();
    // Keeps long descriptions from pushing the other columns away: a width of 700 becomes 260,
    // while 120 stays. The hidden status column reports 0 and is left alone.
    for (int c = 0; c < FModelo->columnCount(); ++c)
        if (cxGrid->columnWidth(c) > 260) cxGrid->setColumnWidth(c, 260);
    // This also makes the first row current, so it can be picked without a click in the grid.
    if (!FLinhas.empty()) cxGrid->selectRow(0);
}

void TfrmConsultaCstCClassTrib::SelecionarRegistro() {
    const QModelIndex atual = cxGrid->currentIndex();
    if (!atual.isValid() || FLinhas.empty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Selecione um registro !"));
        return;
    }
    // If sorting puts source row 5 at the top, picking the top line maps back to row 5, reads 5
    // from its cell and takes FLinhas[5].
    const int r = FProxy->mapToSource(atual).data(Qt::UserRole).toInt();
    const QVariantMap& l = FLinhas.at(r);
    // Inactive codes can be looked up but not picked: the window stays open and FSelecionado keeps
    // its value.
    if (l.value(QStringLiteral("status")).toInt() == 0) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Esse registro está INATIVO !"));
        return;
    }
    // Stored before accept, since the opener reads it once the dialog has closed.
    FSelecionado = l;
    accept();
}

}  // namespace zunfo
