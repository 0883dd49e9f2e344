/*
 * Replaces the base form's search with the catalogue's own: Filtro gathers the combo, the term and
 * the check boxes, TConsultaProduto turns them into a condition, and Pesquisar loads the grid. The
 * constructor builds the controls, connects them and runs the first search last. Most tools are
 * separate screens opened by name through AbreFerramenta, while the import and the two cost
 * updates run here under a wait message. The long operations confirm first and report success only
 * when ExecutaComEspera returns true.
 */
#include "registry/forms/uConsProduto.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uSessao.h"
#include "platform/uLeitorPlanilha.h"
#include "registry/forms/uDetalheProduto.h"
#include "registry/uImportacaoProduto.h"
#include "ui/uAberturaTela.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uModeloGrade.h"
#include "ui/uQueryTela.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::registry {

using Classe::Dialog::Message::TDialogMessage;
using Dialog::Sistema::TDialog;

// Used by both the row painting and the legend, so the two stay alike. The customer list has its
// own function with the same RGB value, which does not follow a change made here.
QColor TfrmConsProduto::FundoAbaixoMinimo() { return QColor(0xC8, 0xB4, 0x3C); }

// The statement, visible columns and captions all come from TConsultaProduto, which keeps their
// positions together in one place.
ui::TConsultaTabelaUnica TfrmConsProduto::Argumentos() {
    ui::TConsultaTabelaUnica a;
    a.sql_consulta = TConsultaProduto::Sql();
    a.campos_visiveis_grid = TConsultaProduto::Visiveis();
    // Left empty because the constructor fills the combo with TConsultaProduto::CamposBusca
    // instead.
    a.campos_filtro = {};
    a.descricao_campos = TConsultaProduto::Captions();
    a.indice_padrao_filtro = 0;
    // The "m" alias belongs to the statement from TConsultaProduto::Sql. The search in this class
    // does not use this condition; Pesquisar builds its own from the options on screen.
    a.filtro_where = QStringLiteral("m.emp_001 = %1 AND m.sit_001 = 4").arg(DadosSessao().iEmp);
    a.largura_janela = 1000;
    a.altura_janela = 640;
    return a;
}

TfrmConsProduto::TfrmConsProduto(QWidget* sender)
    : TfrmConsCadastro(sender, Argumentos(), QStringLiteral("frmConsProduto"), QStringLiteral("Consulta de produtos")) {
    CampoChave = QStringLiteral("mat_001");
    Label1->setText(QStringLiteral("Termo de busca:"));
    Label2->setText(QStringLiteral("Buscando por:"));
    // The items put in by the base are replaced. Filtro casts the combo's index straight to
    // TCampo, so the order of CamposBusca must match that enumeration.
    cbCampoFiltro->clear();
    cbCampoFiltro->addItems(TConsultaProduto::CamposBusca());
    cbCampoFiltro->setCurrentIndex(TFiltroProduto::Descricao);
    btAbrirRegistro->setToolTip(QStringLiteral("Abrir registro"));

    AbreDetalhe = [this](int id) {
        TfrmDetalheProduto f(this, id);
        f.exec();
    };
    // Set here so that AbreFerramenta has one replaceable way to open any tool.
    AbreTelaFerramenta = [this](const QString& classe, const QVariantList& valores) { ui::AbreTela(classe, this, valores); };

    // Quantities show three decimals, prices two with the currency sign, and tax rates two without
    // it. A field without a column is passed over.
    for (const char* campo : {"estoque_atual", "estoque_minimo"})
        if (ui::TColunaGrade* c = cxGrid1->ColunaDoCampo(QString::fromLatin1(campo))) c->Formato = QStringLiteral("#0.000");
    for (const char* campo : {"mat_012", "mat_006"})
        if (ui::TColunaGrade* c = cxGrid1->ColunaDoCampo(QString::fromLatin1(campo))) c->Formato = QStringLiteral("R$ ##,##0.00");
    for (const char* campo : {"icms", "pis", "cofins", "ref_aliq_ibs_mun", "ref_aliq_ibs_uf", "ref_aliq_cbs", "ref_red_ibs",
                              "ref_red_cbs"})
        if (ui::TColunaGrade* c = cxGrid1->ColunaDoCampo(QString::fromLatin1(campo))) c->Formato = QStringLiteral("#0.00");
    // Thirty columns do not share 1000 pixels: each gets room for its caption, the grid scrolls.
    const std::pair<const char*, int> larguras[] = {
        {"gtin", 120},          {"mat_004", 70},          {"mat_003", 260},       {"categoria", 130},
        {"estoque_atual", 110}, {"estoque_minimo", 120},  {"unidade", 120},       {"mat_008", 95},
        {"mat_012", 105},       {"mat_006", 100},         {"status", 80},         {"orm_codigo", 60},
        {"ncm", 85},            {"cest", 75},             {"cfop_consumidor", 55}, {"cst_consumidor", 50},
        {"icms", 65},           {"cso_codigo", 95},       {"csosn_nfe", 90},      {"pis_codigo_saida", 50},
        {"pis", 60},            {"cof_codigo_saida", 70}, {"cofins", 80},         {"ref_cst", 75},
        {"ref_cclasstrib", 110}, {"ref_aliq_ibs_mun", 115}, {"ref_aliq_ibs_uf", 105}, {"ref_aliq_cbs", 90},
        {"ref_red_ibs", 100},   {"ref_red_cbs", 100}};
    // The widths add up to 2840 pixels, far beyond the 1000 of the window, so fitting is switched
    // off below to keep them.
    for (const auto& [campo, largura] : larguras)
        if (ui::TColunaGrade* c = cxGrid1->ColunaDoCampo(QString::fromLatin1(campo))) c->Largura = largura;
    cxGrid1->SetLargurasAjustadas(false);
    cxGrid1->ColunasAlteradas();
    // Inactive wins over low stock, since it is tested first. A minimum of zero or less turns the
    // stock test off, even for negative stock. With a minimum of 5, a stock of 4.999 is painted
    // and a stock of exactly 5 is not.
    cxGrid1->Modelo()->CorLinha = [this](int linha) {
        const auto valor = [&](const char* campo) { return cxGrid1->Modelo()->ValorCampo(linha, QString::fromLatin1(campo)); };
        if (valor("sit_001").toInt() == 3) return ui::EstiloGrade::FundoVermelho();
        const double minimo = valor("estoque_minimo").toDouble();
        if (minimo > 0 && valor("estoque_atual").toDouble() < minimo) return FundoAbaixoMinimo();
        return QColor();
    };

    // The options and the legend, under the search line.
    auto* opcoes = new QHBoxLayout;
    // Creates a check box in the options row. With pesquisa true a click searches at once;
    // otherwise the new state waits for the next search. The handler listens to clicked, which
    // setChecked does not emit, so setting a box from code starts no search.
    const auto marca = [this, opcoes](const char* nome, const QString& texto, bool pesquisa) {
        auto* c = new QCheckBox(texto, pnPrincipal);
        c->setObjectName(QString::fromLatin1(nome));
        opcoes->addWidget(c);
        if (pesquisa) connect(c, &QCheckBox::clicked, this, [this] { ui::ExecutaManipulador([this] { Pesquisar(); }); });
        return c;
    };
    // The only option that does not search by itself: it changes how the term is matched and is
    // read when the next search runs.
    chkParcial = marca("chkParcial", QStringLiteral("Busca por termo parcial"), false);
    chkInativos = marca("chkInativos", QStringLiteral("Exibir Produtos INATIVOS"), true);
    chkPendencias = marca("chkPendencias", QStringLiteral("Exibir Produtos com Pendências na Tributação"), true);
    chkAbaixoMinimo = marca("chkAbaixoMinimo", QStringLiteral("Exibir Produtos abaixo do Estoque Mínimo"), true);
    opcoes->addStretch();
    // The legend on a row of its own, so options and legend fit a 1024-pixel screen.
    auto* legenda = new QHBoxLayout;
    legenda->addStretch();
    lbInativo = Legenda(QStringLiteral("Produto INATIVO"), ui::EstiloGrade::FundoVermelho(), pnPrincipal);
    lbAbaixoMinimo = Legenda(QStringLiteral("Produto abaixo do Estoque Mínimo"), FundoAbaixoMinimo(), pnPrincipal);
    legenda->addWidget(lbInativo);
    legenda->addWidget(lbAbaixoMinimo);
    // Index 0 remains with the item the base form placed first; the options go below it and the
    // legend below them. The second insertion counts on the first having been made.
    static_cast<QVBoxLayout*>(pnPrincipal->layout())->insertLayout(1, opcoes);
    static_cast<QVBoxLayout*>(pnPrincipal->layout())->insertLayout(2, legenda);

    btDuplicar = CriaBotao(QStringLiteral("btDuplicar"), QStringLiteral("Duplicar"), QStringLiteral("⇉"));
    btAtualizarFichas =
        CriaBotao(QStringLiteral("btAtualizarFichas"), QStringLiteral("Atualizar Fichas\nde Composição"), QStringLiteral("↻"));
    CriaExportacao(QStringLiteral("PRODUTOS.xls"));
    // Two-line captions keep the eight buttons inside a 1024-pixel screen.
    btExportar->setText(QStringLiteral("▤  Exportar\npara Excel"));
    btAtualizarImposto = CriaBotao(QStringLiteral("btAtualizarImposto"), QStringLiteral("Atualizar Imposto via\nplanilha do Excel"),
                                   QStringLiteral("%"));
    btImportar = CriaBotao(QStringLiteral("btImportar"), QStringLiteral("Importar\nProdutos"), QStringLiteral("⇪"));
    // The button is the parent and so frees the menu, because setMenu takes no ownership. The same
    // holds for pmMaisOpcoes below.
    pmImportar = new QMenu(btImportar);
    pmImportar->setObjectName(QStringLiteral("pmImportar"));
    miBaixarPlanilha = pmImportar->addAction(QStringLiteral("1 - Baixar Planilha Modelo"));
    miImportarProdutos = pmImportar->addAction(QStringLiteral("2 - Importar Produtos do Excel"));
    btImportar->setMenu(pmImportar);
    btMaisOpcoes = CriaBotao(QStringLiteral("btMaisOpcoes"), QStringLiteral("Mais Opções"), QStringLiteral("☰"));
    pmMaisOpcoes = new QMenu(btMaisOpcoes);
    pmMaisOpcoes->setObjectName(QStringLiteral("pmMaisOpcoes"));
    miProdutoImpressora = pmMaisOpcoes->addAction(QStringLiteral("Ajustar Produtos por Impressora"));
    miTickets = pmMaisOpcoes->addAction(QStringLiteral("Tickets de Impressão"));
    miEdicaoLote = pmMaisOpcoes->addAction(QStringLiteral("Edição de Produtos em Lote"));
    miAjustarCustoHistorico = pmMaisOpcoes->addAction(QStringLiteral("Ajustar Valor de Custo no Histórico de Vendas"));
    miEtiquetas = pmMaisOpcoes->addAction(QStringLiteral("Imprimir Etiquetas"));
    miVerificarNcm = pmMaisOpcoes->addAction(QStringLiteral("Verificar NCM na Tabela IBPT"));
    miEdicaoImagem = pmMaisOpcoes->addAction(QStringLiteral("Ajuste Rápido de Imagens nos Produtos"));
    btMaisOpcoes->setMenu(pmMaisOpcoes);
    for (QPushButton* b : {btNovo, btAbrirRegistro, btDuplicar, btMaisOpcoes}) b->setMinimumWidth(96);
    layBotoes->setSpacing(4);

    // Connects a signal to a handler run through ExecutaManipulador. The function is copied into
    // the slot, so it outlives this constructor.
    const auto liga = [this](auto* emissor, auto sinal, std::function<void()> f) {
        connect(emissor, sinal, this, [f] { ui::ExecutaManipulador(f); });
    };
    PreparaModelo(QStringLiteral("MODELO_ZUNFO.xls"));
    liga(miBaixarPlanilha, &QAction::triggered, [this] { BaixaModelo(); });
    liga(miImportarProdutos, &QAction::triggered, [this] { Importar(); });
    liga(btDuplicar, &QPushButton::clicked, [this] { Duplicar(); });
    liga(btAtualizarFichas, &QPushButton::clicked, [this] { AtualizarFichas(); });
    liga(btAtualizarImposto, &QPushButton::clicked, [this] { AtualizarImposto(); });
    liga(miAjustarCustoHistorico, &QAction::triggered, [this] { AjustarCustoHistorico(); });
    // In these calls the last argument says whether the list is searched again once the tool
    // returns.
    liga(miProdutoImpressora, &QAction::triggered, [this] { AbreFerramenta(QStringLiteral("TfrmProdutoImpressora"), {}, false); });
    liga(miTickets, &QAction::triggered, [this] { AbreFerramenta(QStringLiteral("TfrmTickets"), {}, false); });
    liga(miEdicaoLote, &QAction::triggered, [this] { AbreFerramenta(QStringLiteral("TfrmProdutoEdicaoEmLote"), {}, true); });
    liga(miEtiquetas, &QAction::triggered, [this] { AbreFerramenta(QStringLiteral("TfrmEtiqueta"), {}, false); });
    liga(miVerificarNcm, &QAction::triggered, [this] { AbreFerramenta(QStringLiteral("TfrmVerificarNCM"), {}, true); });
    liga(miEdicaoImagem, &QAction::triggered, [this] { AbreFerramenta(QStringLiteral("TfrmProdutoEdicaoImagem"), {}, false); });

    // Kept in the online ERP: the tools that change products stay off (the base form already
    // turned "Novo" and "Abrir" off, and with them Enter and the double click).
    if (Tdm::IsHabilitaGlindoOnline()) {
        // Disabling btImportar closes its whole menu, the template download included. btMaisOpcoes
        // stays on, so only single actions of its menu are disabled below.
        for (QWidget* w : {static_cast<QWidget*>(btDuplicar), static_cast<QWidget*>(btAtualizarFichas),
                           static_cast<QWidget*>(btAtualizarImposto), static_cast<QWidget*>(btImportar)})
            w->setEnabled(false);
        for (QAction* a : {miEdicaoLote, miAjustarCustoHistorico, miTickets}) a->setEnabled(false);
    }
    // Comes last because Filtro reads the combo and all four check boxes. A call made from the
    // base constructor could not reach this override, so the first catalogue search has to start
    // here.
    Pesquisar();
}

// Takes a snapshot of the options on screen and changes nothing.
TFiltroProduto TfrmConsProduto::Filtro() const {
    TFiltroProduto f;
    // A combo without a selection returns -1, which becomes 0, and anything above 3 becomes 3, so
    // the cast always receives a value from 0 to 3.
    f.Campo = static_cast<TFiltroProduto::TCampo>(std::clamp(cbCampoFiltro->currentIndex(), 0, 3));
    f.Termo = edBusca->text();
    f.Parcial = chkParcial->isChecked();
    f.Inativos = chkInativos->isChecked();
    f.Pendencias = chkPendencias->isChecked();
    f.AbaixoMinimo = chkAbaixoMinimo->isChecked();
    return f;
}

// Rebuilds the whole statement on every call, so no condition from an earlier search remains. It
// serves the first search, the option boxes and the refresh after a tool.
void TfrmConsProduto::Pesquisar() {
    const TFiltroProduto f = Filtro();
    // Three parts, in the order SQL needs them: the SELECT, the WHERE with the company and
    // options, and the sort by mat_003.
    QStringList linhas{TConsultaProduto::Sql(),
                       QStringLiteral("WHERE ") + TConsultaProduto::Condicao(f, DadosSessao().iEmp),
                       QStringLiteral("ORDER BY m.mat_003")};
    qrConsulta->SetLinhas(linhas);
    // The typed term goes in as a parameter value and not as part of the statement here, so a
    // quote in it needs no escaping. It must be set before Open runs the query.
    qrConsulta->SetParam(QLatin1String(TConsultaProduto::kParametro), TConsultaProduto::ValorTermo(f));
    qrConsulta->Open();
    AtualizaCaptionsColunas();
    // An empty result has no first row to focus.
    if (!qrConsulta->IsEmpty()) cxGrid1->FocaPrimeira();
    // The focus returns to the search box last, so the next term can be typed straight away.
    edBusca->setFocus();
}

// Returns 0 when the query is closed or empty, and also when the key is null. Reading the field
// comes only after both checks, as there would be no current record otherwise.
int TfrmConsProduto::IdSelecionado() {
    if (!qrConsulta->Active() || qrConsulta->IsEmpty()) return 0;
    return qrConsulta->FieldByName(CampoChave).Value().toInt();
}

// The search runs after the opener returns, and it also runs when no opener is set.
void TfrmConsProduto::AbreFerramenta(const QString& classe, const QVariantList& valores, bool pesquisaDepois) {
    if (AbreTelaFerramenta) AbreTelaFerramenta(classe, valores);
    if (pesquisaDepois) Pesquisar();
}

void TfrmConsProduto::Duplicar() {
    // An id of 0 means that nothing is selected, and the duplicate screen is then not opened.
    const int id = IdSelecionado();
    if (id <= 0) return;
    AbreFerramenta(QStringLiteral("TfrmProdutoDuplicar"), {id}, true);
}

void TfrmConsProduto::AtualizarImposto() {
    // The warning comes before the tool opens and offers no choice; the tool is opened either way.
    TDialog::Warning(QStringLiteral("AVISO"),
                     QStringLiteral("Essa atualização só funciona quando a planilha importada for a mesma exportada pelo sistema !"));
    AbreFerramenta(QStringLiteral("TfrmAtualizadorImposto"), {}, true);
}

void TfrmConsProduto::Importar() {
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("É necessário ter o EXCEL instalado !\r\n"
                                                     "Deseja Importar Produtos a partir da Planilha Base do Sistema ?")) !=
        Dialog::Sistema::mrYes)
        return;
    // The warning about existing products depends on the rows now in the grid, not on the whole
    // catalogue: a search that found nothing leaves it out.
    if (qrConsulta->Active() && !qrConsulta->IsEmpty())
        TDialog::Danger(QStringLiteral("ADVERTÊNCIA"), QStringLiteral("Produtos que já existam no cadastro, não serão considerados !"));
    // Without a chooser, or with an empty path from it, the import does not start.
    const QString arquivo = EscolheArquivoImportacao ? EscolheArquivoImportacao() : QString();
    if (!arquivo.isEmpty()) doImportarProdutos(arquivo);
}

// Reads the first sheet and passes its rows to TImportacaoProduto for the session's company. The
// result is declared outside the lambda because the final message needs it after the wait has
// ended.
void TfrmConsProduto::doImportarProdutos(const QString& arquivo) {
    TResultadoImportacao r;
    if (!ExecutaComEspera([&] {
            TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando Planilha ..."));
            const QList<QStringList> linhas = Planilha::LerPrimeiraAba(arquivo);
            // The importer writes its own progress texts; the callback just shows them in the wait
            // message.
            r = TImportacaoProduto::Importa(linhas, DadosSessao().iEmp,
                                            [](const QString& texto) { TDialogMessage::ShowWaitMessage(texto); });
            TDialogMessage::ShowWaitMessage(QStringLiteral("Importação Finalizada..."));
        }))
        return;
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), r.Mensagem());
    // Closes the list after a successful import; the constructor of the next one searches again.
    // After a failure the method has already returned, so the list stays open.
    reject();
}

void TfrmConsProduto::AtualizarFichas() {
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"),
                                QStringLiteral("Deseja atualizar os Valores de Custo nos Produtos que possuem na Ficha "
                                               "Técnica \"Produtos\" ?")) != Dialog::Sistema::mrYes)
        return;
    // Starts at -1 so that "not run yet" differs from the 0 that means no product was found. A
    // count of 12, for example, refreshes the grid and ends in the success message.
    int lidos = -1;
    if (!ExecutaComEspera([&] {
            lidos = TConsultaProduto::AtualizaFichas(DadosSessao().iEmp, [](const QString& descricao) {
                TDialogMessage::ShowWaitMessage(QStringLiteral("Atualizando ") + descricao + QStringLiteral(" ..."));
            });
            // Runs inside the waited block, so a failure of the new search is handled in the same
            // way as a failure of the update.
            if (lidos > 0) Pesquisar();
        }))
        return;
    // Zero is not a failure of the routine, so it is told apart here and gets its own notice in
    // place of the success message.
    if (lidos == 0) {
        TDialog::Danger(QStringLiteral("AVISO"), QStringLiteral("Não existem Produtos sendo utilizados em Fichas Técnicas !"));
        return;
    }
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"),
                     QStringLiteral("Valores de Custo das Composições atualizados com sucesso !"));
}

// Works on the company's finished sales and not on the products listed, so the grid is not
// searched again afterwards. The user's id is passed along with the company's.
void TfrmConsProduto::AjustarCustoHistorico() {
    if (TDialog::QuestionDanger(QStringLiteral("ATENÇÃO"),
                                QStringLiteral("Deseja atualizar o valor de custo em \"todas\" as vendas finalizadas ?\r\n"
                                               "Essa operação pode demorar alguns minutos !")) != Dialog::Sistema::mrYes)
        return;
    if (!ExecutaComEspera([] {
            TDialogMessage::ShowWaitMessage(QStringLiteral("Carregando dados ..."));
            // The callback shows the position, for example "Processando registro 10 de 250 ...",
            // and returns true for each record.
            TConsultaProduto::AjustaCustoHistorico(DadosSessao().iEmp, DadosSessao().iUsuario, [](int posicao, int total) {
                TDialogMessage::ShowWaitMessage(QStringLiteral("Processando registro %1 de %2 ...").arg(posicao).arg(total));
                return true;
            });
        }))
        return;
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"),
                     QStringLiteral("Valor de Custo atualizado com sucesso nos produtos vendidos !"));
}

}  // namespace zunfo::registry
