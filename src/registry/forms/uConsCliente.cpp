/*
 * Sets up the base list form for customers: the constructor gives it a fixed statement and
 * columns, then hooks in row colours, cell clicks, a legend and the extra buttons. A click travels
 * from the grid through CliqueCelula to the credit or balance action of the clicked row. The
 * handlers connected here run inside ui::ExecutaManipulador. The purge and the credit screen end
 * with Pesquisar, so the grid shows the new state. Searching itself is left to the base form, as
 * Pesquisar is not overridden here.
 */
#include "registry/forms/uConsCliente.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uDm.h"
#include "core/uDmConexao.h"
#include "core/uHttpRequest.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "registry/forms/uConsumoClienteForms.h"
#include "registry/forms/uDetalheCliente.h"
#include "registry/uCadastroCliente.h"
#include "registry/uConsumoCliente.h"
#include "ui/Sistema.FundoEscuro.h"
#include "ui/uAberturaTela.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uQueryTela.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace zunfo::registry {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

namespace {

const QString kModelo = QStringLiteral("MODELO_ZUNFO_CLIENTE.xls");

// The main window's block styles.
QColor fundoAzul() { return QColor(0xA6, 0xCA, 0xF0); }
QColor fundoAmareloEscuro() { return QColor(0xC8, 0xB4, 0x3C); }

}  // namespace

// Positions in this statement matter: the visible columns, the filter fields and the captions all
// refer to the SELECT list by index. A column added in the middle shifts every index after it.
ui::TConsultaTabelaUnica TfrmConsCliente::Argumentos() {
    ui::TConsultaTabelaUnica a;
    // The first two columns are constant texts that serve as clickable cells, and CliqueCelula
    // recognises them by their aliases. COALESCE turns a null credit into 0.00, so the balance
    // cell has a number.
    a.sql_consulta = QStringLiteral(
        "SELECT cast('Créditos' as varchar(20)) AS bt_creditos, cast('Impr. Saldo' as varchar(20)) AS bt_saldo, "
        "COALESCE(credito, 0.00) AS credito, cli_001, cli_002, cli_012, cli_013, email, cep_004 AS rua, "
        "cli_008 AS numero, cep_003 AS bairro, cep_002 AS cep, cli_007 AS referencia, cidade_desc, "
        "cast(fn_situacoes(sit_001) as varchar(100)) AS situacao, emp_001, bloqueio_delivery, sit_001 FROM clientes");
    // Indexes 0 to 14 are shown. The statement has 18 columns, so emp_001, bloqueio_delivery and
    // sit_001 (15 to 17) stay hidden, yet they must remain in the SELECT because the row colouring
    // reads the last two.
    a.campos_visiveis_grid = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    // These are cli_001, cli_002, cli_012 and cli_013: code, name and the two phones.
    a.campos_filtro = {3, 4, 5, 6};
    // One caption for each of the 15 visible columns, in the same order; index 3, for example, is
    // "Código" for cli_001.
    a.descricao_campos = {QStringLiteral("Créditos"), QStringLiteral("Impr. Saldo"), QStringLiteral("Saldo Atual"),
                          QStringLiteral("Código"),   QStringLiteral("Nome"),        QStringLiteral("Telefone 1"),
                          QStringLiteral("Telefone 2"), QStringLiteral("E-mail"),    QStringLiteral("Rua"),
                          QStringLiteral("Número"),   QStringLiteral("Bairro"),      QStringLiteral("CEP"),
                          QStringLiteral("Referência"), QStringLiteral("Cidade"),    QStringLiteral("Status")};
    a.indice_padrao_filtro = 1;
    a.filtro_where = QStringLiteral(" emp_001=") + QString::number(DadosSessao().iEmp);
    a.largura_janela = 1000;
    a.altura_janela = 600;
    return a;
}

// Takes only the condition from the opener; its statement, columns and sizes are ignored. The
// condition replaces the default one and is not joined to it, so an opener that passes its own
// must include the company restriction. An empty condition leaves the session's company.
static ui::TConsultaTabelaUnica comCondicao(const ui::TConsultaTabelaUnica& a) {
    ui::TConsultaTabelaUnica p = TfrmConsCliente::Argumentos();
    if (!a.filtro_where.isEmpty()) p.filtro_where = a.filtro_where;
    return p;
}

TfrmConsCliente::TfrmConsCliente(QWidget* sender, const ui::TConsultaTabelaUnica& a)
    : TfrmConsCadastro(sender, comCondicao(a), QStringLiteral("frmConsCliente"), QStringLiteral("Clientes")) {
    CampoChave = QStringLiteral("cli_001");
    PreparaModelo(kModelo);
    // The detail dialog lives on the stack, so each opening starts with a new one and it is
    // destroyed as soon as exec returns.
    AbreDetalhe = [this](int id) {
        TfrmDetalheCliente f(this, id);
        f.exec();
    };
    if (ui::TColunaGrade* c = cxGrid1->ColunaDoCampo(QStringLiteral("credito"))) c->Formato = QStringLiteral("##,##0.00");
    // Each of these columns holds the same text in every row, so sorting or filtering by it would
    // tell nothing apart.
    for (const char* campo : {"bt_creditos", "bt_saldo"})
        if (ui::TColunaGrade* c = cxGrid1->ColunaDoCampo(QString::fromLatin1(campo))) {
            c->Filtravel = false;
            c->Ordenavel = false;
        }
    // Fifteen columns do not share 1000 pixels: names and streets get room, the grid scrolls.
    const std::pair<const char*, int> larguras[] = {
        {"bt_creditos", 70}, {"bt_saldo", 80},  {"credito", 85},     {"cli_001", 60},      {"cli_002", 230},
        {"cli_012", 110},    {"cli_013", 110},  {"email", 170},      {"rua", 210},         {"numero", 65},
        {"bairro", 140},     {"cep", 85},       {"referencia", 150}, {"cidade_desc", 130}, {"situacao", 90}};
    // The widths add up to 1785 pixels against a window of 1000. A field that has no column in the
    // grid is skipped.
    for (const auto& [campo, largura] : larguras)
        if (ui::TColunaGrade* c = cxGrid1->ColunaDoCampo(QString::fromLatin1(campo))) c->Largura = largura;
    // Automatic fitting goes off so that the widths above hold, and ColunasAlteradas comes after
    // the last change to the columns.
    cxGrid1->SetLargurasAjustadas(false);
    cxGrid1->ColunasAlteradas();
    // The order of the tests sets the priority: a customer with sit_001 5 and bloqueio_delivery 1
    // is red, not blue. A null value converts to 0, which matches no test, and the invalid QColor
    // means the row has no colour of its own.
    cxGrid1->Modelo()->CorLinha = [this](int linha) {
        const int situacao = cxGrid1->Modelo()->ValorCampo(linha, QStringLiteral("sit_001")).toInt();
        const int bloqueio = cxGrid1->Modelo()->ValorCampo(linha, QStringLiteral("bloqueio_delivery")).toInt();
        if (situacao == 5 || bloqueio == 3) return ui::EstiloGrade::FundoVermelho();
        if (bloqueio == 1) return fundoAzul();
        if (bloqueio == 2) return fundoAmareloEscuro();
        return QColor();
    };
    // The clicked index belongs to the proxy, whose rows follow the current sort and filter. It
    // must be mapped to the source first: the row shown at the top may be row 7 of the model, and
    // ValorCampo is asked by model row.
    connect(cxGrid1->View(), &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        const QModelIndex origem = cxGrid1->Proxy()->mapToSource(i);
        if (!origem.isValid() || origem.column() >= cxGrid1->Modelo()->Colunas().size()) return;
        const QString campo = cxGrid1->Modelo()->Colunas()[origem.column()].Campo;
        ui::ExecutaManipulador([this, origem, campo] { CliqueCelula(origem.row(), campo); });
    });

    // The legend uses the same colour functions as CorLinha, so a changed colour stays in step in
    // both places.
    auto* legendas = new QHBoxLayout;
    legendas->addWidget(Legenda(QStringLiteral("Bloqueio Total"), ui::EstiloGrade::FundoVermelho(), pnPrincipal));
    legendas->addWidget(Legenda(QStringLiteral("Bloqueio Retirada"), fundoAzul(), pnPrincipal));
    legendas->addWidget(Legenda(QStringLiteral("Bloqueio Entrega"), fundoAmareloEscuro(), pnPrincipal));
    legendas->addStretch();
    // The "#" target leads nowhere; it only makes the label emit linkActivated, which opens the
    // consumption history.
    lbConsumo = new QLabel(QStringLiteral("<a href=\"#\">Consultar Histórico de Consumo</a>"), pnPrincipal);
    lbConsumo->setObjectName(QStringLiteral("lbConsumo"));
    // Asked once, when the form is built; a later change of the setting shows only in a newly
    // opened list.
    lbConsumo->setVisible(TConsumoCliente::AcumulaConsumo());
    legendas->addWidget(lbConsumo);
    if (auto* lay = qobject_cast<QVBoxLayout*>(pnPrincipal->layout())) lay->addLayout(legendas);
    connect(lbConsumo, &QLabel::linkActivated, this, [this] { ui::ExecutaManipulador([this] { AbreConsumo(); }); });

    btLimpar = CriaBotao(QStringLiteral("btLimpar"), QStringLiteral("Limpar Cadastros Simples"), QStringLiteral("✂"));
    btImportar = CriaBotao(QStringLiteral("btImportar"), QStringLiteral("Importar Clientes"), QStringLiteral("⇪"));
    // setMenu does not take ownership of the menu, so the button is also given as its parent. With
    // a menu set, a press opens it, and only the two actions need handlers.
    pmImportar = new QMenu(btImportar);
    pmImportar->setObjectName(QStringLiteral("pmImportar"));
    QAction* baixar = pmImportar->addAction(QStringLiteral("1 - Baixar Planilha Modelo"));
    QAction* importar = pmImportar->addAction(QStringLiteral("2 - Importar Clientes do Excel"));
    btImportar->setMenu(pmImportar);
    CriaExportacao(QStringLiteral("CLIENTES.xls"));
    connect(baixar, &QAction::triggered, this, [this] { ui::ExecutaManipulador([this] { BaixaModelo(); }); });
    connect(importar, &QAction::triggered, this, [this] { ui::ExecutaManipulador([this] { Importar(); }); });
    connect(btLimpar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { LimpaCadastrosSimples(); }); });

    ImprimeSaldo = [](const QString&, double) {
        TDialog::Information(QStringLiteral("AVISO"), QStringLiteral("A impressão do saldo ainda não está disponível."));
    };
    // The dark backdrop is shown just for the time the dialog is open, and btConfirma is hidden
    // before it appears.
    MostraConsumo = [this] {
        TfrmConsultaConsumoCliente f(this);
        f.btConfirma->hide();
        ui::frmFundo().show();
        f.exec();
        ui::frmFundo().hide();
    };
}

// Takes a row of the source model, not of the view. The customer comes from that row and not from
// the grid's selection; a click on any other column does nothing.
void TfrmConsCliente::CliqueCelula(int linha, const QString& campo) {
    if (linha < 0) return;
    const int id = cxGrid1->Modelo()->ValorCampo(linha, QStringLiteral("cli_001")).toInt();
    if (campo == QLatin1String("bt_creditos")) Creditos(id);
    else if (campo == QLatin1String("bt_saldo")) ImprimeSaldoLinha(linha);
}

void TfrmConsCliente::Creditos(int id) {
    // Checked before the screen opens, so an exception from the check leaves both the screen and
    // the new search undone.
    TServicosMenu::VerificaPermissaoAcesso(DadosSessao().bAcessoClientes);
    ui::AbreTela(QStringLiteral("TfrmMovimentoCreditoCliente"), this, {id, QString()});
    // Movements made in the credit screen can change the balance, so the rows are read again.
    Pesquisar();
}

void TfrmConsCliente::ImprimeSaldoLinha(int linha) {
    if (ImprimeSaldo)
        ImprimeSaldo(cxGrid1->Modelo()->ValorCampo(linha, QStringLiteral("cli_002")).toString(),
                     cxGrid1->Modelo()->ValorCampo(linha, QStringLiteral("credito")).toDouble());
}

void TfrmConsCliente::AbreConsumo() {
    if (MostraConsumo) MostraConsumo();
}

// Ends without importing in two cases: the user does not answer yes, or no path comes back. A
// chooser that is not set counts as an empty path.
void TfrmConsCliente::Importar() {
    if (TDialog::QuestionConfirmation(
            QStringLiteral("CONFIRMAÇÃO"),
            QStringLiteral("ATENÇÃO: Essa rotina apenas adiciona clientes, caso já exista será duplicado o cadastro !\r\n"
                           "Deseja Importar Clientes a partir da Planilha Base do Sistema ?")) != Dialog::Sistema::mrYes)
        return;
    const QString arquivo = EscolheArquivoImportacao ? EscolheArquivoImportacao() : QString();
    if (!arquivo.isEmpty()) doImportarClientes(arquivo);
}

// The base form's ImportaArquivo drives the work, and the lambda only hands the rows and the
// progress callback to TCadastroCliente. The %1 is left in the text on purpose for the caller to
// fill.
void TfrmConsCliente::doImportarClientes(const QString& arquivo) {
    ImportaArquivo(
        arquivo,
        [](const QList<QStringList>& linhas, const auto& progresso) { return TCadastroCliente::ImportaPlanilha(linhas, progresso); },
        QStringLiteral("Foram inseridos %1 registros !"));
}

void TfrmConsCliente::LimpaCadastrosSimples() {
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("Essa rotina exclui clientes sem Telefone, Endereço e Contas à Receber.\r\n"
                                                     "Deseja continuar ?")) != Dialog::Sistema::mrYes)
        return;
    int excluidos = 0;
    try {
        TDialogMessage::ShowWaitMessage(QStringLiteral("Pesquisando registros ..."));
        // Reports progress for each deletion, for example "Excluindo 3 de 40 ...".
        excluidos = TCadastroCliente::LimpaCadastrosSimples([](int posicao, int total) {
            TDialogMessage::ShowWaitMessage(QStringLiteral("Excluindo %1 de %2 ...").arg(posicao).arg(total));
        });
        TDialogMessage::CloseWaitMessage();
    } catch (const Exception& e) {
        // The wait message is closed on both paths before another dialog opens, so it does not
        // stay on screen beside the error or the result.
        TDialogMessage::CloseWaitMessage();
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    // Nothing was deleted, so the grid is still right and no new search is needed.
    if (excluidos == 0) {
        TDialog::Information(QStringLiteral("AVISO"), QStringLiteral("Não existem cadastros simples para exclusão !"));
        return;
    }
    // Searches before the success message, so the list behind it no longer shows the deleted
    // customers.
    Pesquisar();
    TDialog::Success(QStringLiteral("AVISO"),
                     QStringLiteral("Finalizado com sucesso !\r\nExcluído %1 registros.").arg(excluidos));
}

}  // namespace zunfo::registry
