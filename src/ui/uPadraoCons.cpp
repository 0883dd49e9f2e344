/*
 * Drives a list screen over one read-only query and sends inserts and edits to a separate record
 * editor. Buttons and shortcuts trigger the same actions. Those start the matching operation on
 * qrConsulta, and the query's Before handlers decide what happens: insert and edit open the editor
 * through Cria_Detalhe and then abort, while delete runs the UPDATE built by Monta_SQL_Delete.
 * Set-up that depends on the derived constructor waits for the first show, in PrimeiraExibicao and
 * AposAjuste. ChecaBtn derives the enabled state of buttons and actions from the grid, the
 * permissions and the lookup flags.
 */
#include "ui/uPadraoCons.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"
#include "core/uPaths.h"
#include "core/uSessao.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uImpressaoGrade.h"
#include "ui/uLayoutCons.h"
#include "ui/uPadraoDetalhe.h"
#include "ui/uQueryTela.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace zunfo::ui {
namespace {

using Dialog::Sistema::TDialog;

// Used when the derived screen leaves sPerguntaDel empty.
const QString kPerguntaDel = QStringLiteral("Deseja realmente Inativar?");

}  // namespace

// This runs before the derived constructor, so the SQL, columns, key fields and flags still have
// their defaults here. Only wiring that reads those members later, when an event fires, belongs in
// this body.
TfrmPadraoCons::TfrmPadraoCons(QWidget* parent) : TfrmPadrao(parent) {
    setObjectName(QStringLiteral("frmPadraoCons"));
    setWindowTitle(QStringLiteral("Padrao Consulta"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The form frees itself when closed, so it must be created with new. ConfiguraPesquisa turns
    // this off for lookups.
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(true);

    qrConsulta = new TQueryTela(this);
    qrConsulta->setObjectName(QStringLiteral("qrConsulta"));
    qrConsulta->SomenteLeitura = true;
    qrConsulta->LeituraParcial = true;  // rows reach the grid 50 at a time
    // The DataSet actions inherited from TfrmPadrao work on the query given here, so they pass
    // through the Before handlers set below.
    SetQueryAcoes(qrConsulta);

    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QStringLiteral("⏏"), QStringLiteral("Sair"));
    tBarPadrao->addSeparator();
    btnFirst = CriaBotao(QStringLiteral("btnFirst"), QString(), QStringLiteral("«"), QStringLiteral("Primeiro"));
    btnPrior = CriaBotao(QStringLiteral("btnPrior"), QString(), QStringLiteral("◀"), QStringLiteral("Anterior"));
    btnNext = CriaBotao(QStringLiteral("btnNext"), QString(), QStringLiteral("▶"), QStringLiteral("Próximo"));
    btnLast = CriaBotao(QStringLiteral("btnLast"), QString(), QStringLiteral("»"), QStringLiteral("Último"));
    tBarPadrao->addSeparator();
    btnInsert = CriaBotao(QStringLiteral("btnInsert"), QStringLiteral("Incluir"), QStringLiteral("✚"),
                          QStringLiteral("Incluir (Ctrl+I)"));
    btnEditar = CriaBotao(QStringLiteral("btnEditar"), QStringLiteral("Editar"), QStringLiteral("✎"),
                          QStringLiteral("Editar (Ctrl+E)"));
    btnExcluir = CriaBotao(QStringLiteral("btnExcluir"), QStringLiteral("Inativar"), QStringLiteral("⊘"),
                           QStringLiteral("Inativar (Ctrl+D)"));
    btDescancela = CriaBotao(QStringLiteral("btDescancela"), QStringLiteral("Reativar"), QStringLiteral("↺"));
    SetBotaoVisivel(btDescancela, false);
    btnRefresh = CriaBotao(QStringLiteral("btnRefresh"), QStringLiteral("Atualizar"), QStringLiteral("⟳"),
                           QStringLiteral("Atualizar (F5)"));
    btnVisualizacao = CriaBotao(QStringLiteral("btnVisualizacao"), QStringLiteral("Visualizar"), QStringLiteral("◉"),
                                QStringLiteral("Visualizar (Ctrl+V)"));
    btnImprimir = CriaBotao(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"), QStringLiteral("▤"),
                            QStringLiteral("Imprimir (Ctrl+P)"));
    btnFiltro = CriaBotao(QStringLiteral("btnFiltro"), QStringLiteral("Filtro"), QStringLiteral("⚲"),
                          QStringLiteral("Filtro (F4)"));

    // Adding the action to the form itself is what makes its shortcut work, even for actions that
    // sit in no menu or tool bar. An omitted key leaves the action without a shortcut.
    const auto acao = [this](const char* nome, const QString& texto, const QKeySequence& tecla = {}) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    act_Visualizar = acao("act_Visualizar", QStringLiteral("Visualizar"), QKeySequence(Qt::CTRL | Qt::Key_V));
    act_ImprGrade = acao("act_ImprGrade", QStringLiteral("Imprimir Grade"), QKeySequence(Qt::CTRL | Qt::Key_P));
    act_XLS = acao("act_XLS", QStringLiteral("Exportar para o Excel"));
    act_Filtro = acao("act_Filtro", QStringLiteral("Filtro"), QKeySequence(Qt::Key_F4));
    act_Editar = acao("act_Editar", QStringLiteral("Editar"), QKeySequence(Qt::CTRL | Qt::Key_E));
    act_Incluir = acao("act_Incluir", QStringLiteral("Incluir"), QKeySequence(Qt::CTRL | Qt::Key_I));
    act_Excluir = acao("act_Excluir", QStringLiteral("Inativar"), QKeySequence(Qt::CTRL | Qt::Key_D));
    act_First = acao("act_First", QStringLiteral("Primeiro"));
    act_Prior = acao("act_Prior", QStringLiteral("Anterior"));
    act_Next = acao("act_Next", QStringLiteral("Próximo"));
    act_Last = acao("act_Last", QStringLiteral("Último"));

    popImpressao = new QMenu(this);
    popImpressao->setObjectName(QStringLiteral("popImpressao"));
    popImpressao->addAction(act_ImprGrade);
    popImpressao->addAction(act_XLS);
    btnImprimir->setMenu(popImpressao);
    // Clicking the button's face prints the grid, and only its arrow opens the menu with the
    // spreadsheet export.
    btnImprimir->setPopupMode(QToolButton::MenuButtonPopup);

    Grade = new TGrade(QStringLiteral("GradeConsulta"), pnConteudo);
    Grade->setObjectName(QStringLiteral("Grade"));
    Grade->SetQuery(qrConsulta);
    // The marking column is added unconditionally because bColuna_Selecionar is not yet set by the
    // derived constructor; PrimeiraExibicao hides it when it is not wanted. Being added here, it
    // precedes the derived screen's columns.
    Grade->AdicionaColunaMarcar(QStringLiteral("GradeConsultaMarcar"));
    layConteudo->addWidget(Grade, 1);

    // the actions and the buttons that run them
    connect(btnSair, &QToolButton::clicked, this, &QWidget::close);
    connect(act_First, &QAction::triggered, Grade, &TGrade::FocaPrimeira);
    connect(act_Prior, &QAction::triggered, Grade, &TGrade::FocaAnterior);
    connect(act_Next, &QAction::triggered, Grade, &TGrade::FocaProxima);
    connect(act_Last, &QAction::triggered, Grade, &TGrade::FocaUltima);
    // Buttons trigger the action instead of calling the grid, so a click and a shortcut take the
    // same path.
    connect(btnFirst, &QToolButton::clicked, act_First, &QAction::trigger);
    connect(btnPrior, &QToolButton::clicked, act_Prior, &QAction::trigger);
    connect(btnNext, &QToolButton::clicked, act_Next, &QAction::trigger);
    connect(btnLast, &QToolButton::clicked, act_Last, &QAction::trigger);
    // These methods signal a refusal with EAbort, and insert, edit and view end with it even after
    // the editor closed normally. They therefore run through executa, since Qt does not support
    // exceptions leaving a slot.
    connect(act_Incluir, &QAction::triggered, this, [this] { executa([this] { Incluir(); }); });
    connect(act_Editar, &QAction::triggered, this, [this] { executa([this] { Editar(); }); });
    connect(act_Visualizar, &QAction::triggered, this, [this] { executa([this] { Visualizar(); }); });
    connect(act_Excluir, &QAction::triggered, this, [this] { executa([this] { Excluir(); }); });
    connect(act_ImprGrade, &QAction::triggered, this, [this] { executa([this] { ImprimeGrade(); }); });
    connect(act_XLS, &QAction::triggered, this, [this] { executa([this] { ExportaExcel(); }); });
    connect(btnInsert, &QToolButton::clicked, act_Incluir, &QAction::trigger);
    connect(btnEditar, &QToolButton::clicked, act_Editar, &QAction::trigger);
    connect(btnExcluir, &QToolButton::clicked, act_Excluir, &QAction::trigger);
    connect(btnVisualizacao, &QToolButton::clicked, act_Visualizar, &QAction::trigger);
    connect(btnImprimir, &QToolButton::clicked, act_ImprGrade, &QAction::trigger);
    connect(btnFiltro, &QToolButton::clicked, act_Filtro, &QAction::trigger);
    connect(btnRefresh, &QToolButton::clicked, this, [this] {
        executa([this] {
            // ChecaBtn must follow the refresh, because the row count and the focused row may have
            // changed.
            qrConsulta->Refresh();
            ChecaBtn();
        });
    });
    connect(DataSetRefresh1, &QAction::triggered, this, &TfrmPadraoCons::ChecaBtn);
    connect(Grade, &TGrade::FocoAlterado, this, [this] {
        // While the query opens, fsAbriuQuery is false, so focus changes caused by loading rows do
        // not recompute the buttons.
        if (fsAbriuQuery) ChecaBtn();
    });
    connect(Grade, &TGrade::LinhaAtivada, this, [this] { escolhe(); });

    // The list's query never enters insert or edit: its handlers open the editor instead.
    qrConsulta->BeforeInsert = [this](TQueryTela&) {
        if (!BotaoVisivel(btnInsert)) throw EAbort();
        Cria_Detalhe(0, false);
    };
    qrConsulta->BeforeEdit = [this](TQueryTela&) {
        if (!BotaoVisivel(btnEditar)) throw EAbort();
        Cria_Detalhe(ChaveFocada(), false);
    };
    // Refusals come before the question, so the user is asked only when the row can be
    // inactivated. A lookup needs bFuncoesBasicas to get this far, and answering no also aborts
    // the Delete.
    qrConsulta->BeforeDelete = [this](TQueryTela& q) {
        if (q.IsEmpty() || Grade->QuantidadeLinhas() == 0) throw EAbort();
        if (bPesquisa && !bFuncoesBasicas) throw EAbort();
        const QString pergunta = sPerguntaDel.isEmpty() ? kPerguntaDel : sPerguntaDel;
        if (!ConfirmaComAviso(pergunta, QStringLiteral("Atenção"), true, 0)) throw EAbort();
    };
    // The delete statement is an UPDATE, so the row still exists in the table. Reading the list
    // again lets its own SQL decide whether the row still appears.
    qrConsulta->AfterDelete = [this](TQueryTela& q) {
        q.Refresh();
        ChecaBtn();
    };
    // The company is read from the session at open time, not at construction. With bUsaEmpresa,
    // which is on by default, the SQL needs an :EMP parameter.
    qrConsulta->BeforeOpen = [this](TQueryTela& q) {
        fsAbriuQuery = false;
        if (bUsaEmpresa) q.SetParam(QStringLiteral("EMP"), DadosSessao().iEmp);
    };
    qrConsulta->AfterOpen = [this](TQueryTela&) { fsAbriuQuery = true; };

    QDir().mkpath(Paths::InProgramFolder(QStringLiteral("REG")));
}

void TfrmPadraoCons::executa(const std::function<void()>& acao) { ExecutaManipulador(acao); }

// Must run after the derived constructor and before the first show, as CreatePesquisa does: the
// SQL has to exist before it is extended, and PrimeiraExibicao reads bPesquisa.
void TfrmPadraoCons::ConfiguraPesquisa(bool funcoesBasicas, int iCliente) {
    bPesquisa = true;
    bFuncoesBasicas = funcoesBasicas;
    // Client 0 means no filter. The clause begins with AND and names the alias REC, so a screen
    // opened for a client needs SQL that already has a WHERE and that alias.
    if (iCliente != 0) {
        qrConsulta->AddSQL(QStringLiteral(" AND REC.CLI_001 = :CLI_001_PESQUISA"));
        qrConsulta->SetParam(QStringLiteral("CLI_001_PESQUISA"), iCliente);
    }
    // The caller keeps the pointer returned by CreatePesquisa and can still use it after the
    // window closes, so the caller must free it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Grade->View()->setToolTip(QStringLiteral("Para selecionar um registro, clique duas vezes sobre ele ou aperte enter."));
}

void TfrmPadraoCons::PrimeiraExibicao() {
    // What depends on the derived screen's settings, as the original's create handler did
    // after the derived one had set them.
    sSQL = qrConsulta->SQL();
    if (!bColuna_Selecionar) {
        if (TColunaGrade* marcar = Grade->ColunaPorNome(QStringLiteral("GradeConsultaMarcar"))) marcar->Visivel = false;
    }
    Grade->ColunasAlteradas();
    const Projeto& p = DadosSessao();
    // The saved layout is applied after the columns are final, so it is laid over the full set the
    // derived screen declared. Lookups neither load nor save one; the condition and the key of
    // company, user and form name must match salvaLayout.
    if (p.bSalvaLayoutCons && !bPesquisa) {
        const QByteArray layout = TLayoutCons::Carrega(p.iEmp, p.iUsuario, objectName());
        if (!layout.isEmpty()) Grade->RestauraLayout(layout);
    }
    if (bPesquisa) {
        // A lookup is centred only when it has a parent; CreatePesquisa passes none, so the window
        // system then places it.
        if (const QWidget* pai = parentWidget()) move(pai->geometry().center() - rect().center());
    } else {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void TfrmPadraoCons::AposAjuste() {
    // The statement is built here because sTabela, CamposChave and bUsaEmpresa come from the
    // derived constructor.
    Monta_SQL_Delete(QString());
    Grade->SetColunaRodape(iColCount);
    if (DadosSessao().bFiltroCreate) {
        // An Exception raised by the filter is dropped so that the list still opens.
        try {
            btnFiltro->click();
        } catch (const Exception&) {
        }
    }
    executa([this] {
        // The filter step may already have opened the query, and opening it again would repeat the
        // read.
        if (!qrConsulta->Active()) abreConsulta();
    });
    ChecaBtn();
    Grade->View()->setFocus();
}

void TfrmPadraoCons::abreConsulta() {
    TAguarde* aguarde = MostraAguarde(QStringLiteral("Aguarde! Processando..."), QStringLiteral("Process.avi"));
    // The wait window is closed on both paths; without the catch, a failing Open would leave it on
    // screen. The exception goes on to the caller.
    try {
        qrConsulta->Open();
    } catch (...) {
        FechaAguarde(aguarde);
        throw;
    }
    FechaAguarde(aguarde);
    if (Grade->LinhaFocada() < 0) Grade->FocaPrimeira();
}

// With 3 rows and the focus on row 0, volta is false and avanca is true because 0 < 2; on row 2 it
// is the reverse. With a single row both are false. No focus is a negative index, which leaves
// only forward movement enabled when there are rows.
void TfrmPadraoCons::ChecaBtn() {
    const bool linhas = qrConsulta->Active() && Grade->QuantidadeLinhas() > 0;
    // A lookup without bFuncoesBasicas only chooses rows: insert, edit and inactivation are all
    // disabled.
    const bool basicas = !bPesquisa || bFuncoesBasicas;
    const int foco = Grade->LinhaFocada();
    const int total = Grade->QuantidadeLinhas();
    const bool volta = linhas && foco >= 1;
    const bool avanca = linhas && foco < total - 1;
    btnEditar->setEnabled(linhas && bCanEdit && basicas);
    // The action copies the button's state because a shortcut reaches the action without touching
    // the button.
    act_Editar->setEnabled(btnEditar->isEnabled());
    btnExcluir->setEnabled(linhas && bCanDelete && basicas);
    act_Excluir->setEnabled(btnExcluir->isEnabled());
    btnInsert->setEnabled(bCanInsert && basicas);
    act_Incluir->setEnabled(btnInsert->isEnabled());
    for (QToolButton* b : {btnFirst, btnPrior}) b->setEnabled(volta);
    for (QAction* a : {act_First, act_Prior}) a->setEnabled(volta);
    for (QToolButton* b : {btnNext, btnLast}) b->setEnabled(avanca);
    for (QAction* a : {act_Next, act_Last}) a->setEnabled(avanca);
}

// Returns 0 when there is no row or no key field, the value Cria_Detalhe takes as a new record.
// Only the first key field is read, so it has to identify the record for the editor and fit an
// int.
int TfrmPadraoCons::ChaveFocada() {
    if (qrConsulta->IsEmpty() || qrConsulta->CamposChave.isEmpty()) return 0;
    return qrConsulta->FieldByName(qrConsulta->CamposChave.first()).AsInteger();
}

void TfrmPadraoCons::Incluir() {
    if (!btnInsert->isEnabled()) throw EAbort();
    // Append fires BeforeInsert, which shows the editor and throws, so the query never gets a
    // blank row.
    qrConsulta->Append();
}

void TfrmPadraoCons::Editar() {
    if (!btnEditar->isEnabled()) throw EAbort();
    qrConsulta->Edit();
}

void TfrmPadraoCons::Visualizar() {
    // Viewing tests the row count directly, because ChecaBtn does not manage this button.
    if (!BotaoVisivel(btnVisualizacao) || Grade->QuantidadeLinhas() == 0) throw EAbort();
    Cria_Detalhe(ChaveFocada(), true);
}

void TfrmPadraoCons::Excluir() {
    if (!btnExcluir->isEnabled()) throw EAbort();
    qrConsulta->Delete();
}

// The editor reads Key, bUsaEmpresa and bVisualizar at its first show, so they are set before
// exec. A missing factory or a null editor aborts before anything is shown.
void TfrmPadraoCons::Cria_Detalhe(int Key, bool Visualizar) {
    if (!frmDetalhe) throw EAbort();
    std::unique_ptr<TfrmPadraoDetalhe> detalhe(frmDetalhe(this));
    if (!detalhe) throw EAbort();
    detalhe->Key = Key;
    detalhe->bUsaEmpresa = bUsaEmpresa;
    detalhe->bVisualizar = Visualizar;
    const int resultado = detalhe->exec();
    // An existing record keeps its own key. For a new one the key is unknown until saved, so it is
    // read from the editor's first field: Key 0 saved as 57 makes the list locate 57, while a
    // cancelled insert leaves 0 and Locate is skipped.
    QVariant chave = Key;
    if (Key == 0 && resultado == Dialog::Sistema::mrOk && detalhe->qrDetalhe->FieldCount() > 0)
        chave = detalhe->qrDetalhe->Fields(0).Value();
    // The value has been copied out by now, so the editor and its query can be destroyed before
    // the list is read again.
    detalhe.reset();
    qrConsulta->Refresh();
    if (!qrConsulta->CamposChave.isEmpty() && !TDataSet::IsNullValue(chave) && chave.toLongLong() != 0)
        qrConsulta->Locate(qrConsulta->CamposChave.first(), chave);
    ChecaBtn();
    throw EAbort();
}

// For table T with key ID and bUsaEmpresa on, the result is UPDATE T SET DAT_001_3 = ...,
// USU_001_3 = :USU_001_3 WHERE ID = :ID AND EMP_001 = :EMP_001. SQL_Delete lands between the SET
// list and the WHERE, so an extra assignment must start with a comma. Without a table or keys, the
// existing SQLDelete stays as it was.
void TfrmPadraoCons::Monta_SQL_Delete(const QString& SQL_Delete) {
    if (sTabela.isEmpty()) return;
    QStringList linhas{QStringLiteral(" UPDATE ") + IdentificadorSQL(sTabela),
                       QStringLiteral("    SET DAT_001_3 = NOW()::TIMESTAMP(0) "),
                       QStringLiteral("      , USU_001_3 = :USU_001_3 ")};
    if (!SQL_Delete.isEmpty()) linhas << SQL_Delete;
    QStringList condicoes;
    for (const QString& k : qrConsulta->CamposChave)
        condicoes << IdentificadorSQL(k) + QStringLiteral(" = :") + IdentificadorSQL(k);
    if (condicoes.isEmpty()) return;  // without keys no row could be told apart
    linhas << QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    if (bUsaEmpresa) linhas << QStringLiteral(" AND EMP_001 = :EMP_001 ");
    qrConsulta->SQLDelete = linhas.join(QLatin1Char('\n'));
    qrConsulta->SetParam(QStringLiteral("USU_001_3"), DadosSessao().iUsuario);
    qrConsulta->SetParam(QStringLiteral("EMP_001"), DadosSessao().iEmp);
}

QString TfrmPadraoCons::TextoImpressoEm() {
    // The time comes from the database server, so printouts from different workstations share one
    // clock. In the format, MM is the month and mm the minutes.
    return QStringLiteral("Impresso em: ") + DataHoraServidor(qrConsulta->Connection()).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

void TfrmPadraoCons::ImprimeGrade() {
    TTabelaGrade tabela = TabelaDaGrade(*Grade, windowTitle());
    tabela.TextoRodape = TextoImpressoEm();
    VisualizaTabela(tabela, this);
}

void TfrmPadraoCons::ExportaExcel() {
    if (!ConfirmaComAviso(QStringLiteral("Confirma a exportação para o Excel?"), QStringLiteral("ATENÇÃO"), false, 0))
        throw EAbort();
    QFileDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("SaveDialog1"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDirectory(Paths::DialogStart());
    dialogo.setNameFilter(QStringLiteral("Excel (*.xls *.xlsx)"));
    // A name typed without an extension gets xlsx, so typing lista saves lista.xlsx. The extension
    // matters because ExportaPara picks the workbook format from it.
    dialogo.setDefaultSuffix(QStringLiteral("xlsx"));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) throw EAbort();
    ExportaPara(dialogo.selectedFiles().first());
}

// Failures of type Exception end here with a warning, so a caller cannot tell from a normal return
// whether the file was written.
void TfrmPadraoCons::ExportaPara(const QString& arquivo) {
    try {
        ExportaTabelaPlanilha(TabelaDaGrade(*Grade, windowTitle()), arquivo);
    } catch (const Exception&) {
        TDialog::Warning(QStringLiteral("ATENÇÃO"), QStringLiteral("Problemas ao efetuar a exportação para o Excel!"));
        return;
    }
    TDialog::Information(QStringLiteral("ATENÇÃO"), QStringLiteral("Exportação efetuada com sucesso!"));
}

void TfrmPadraoCons::escolhe() {
    if (!bPesquisa) {
        executa([this] { Visualizar(); });
        return;
    }
    // With no edit to fill or no row to choose, the lookup closes and leaves the caller's text
    // untouched.
    if (!edCaller || qrConsulta->IsEmpty()) {
        close();
        return;
    }
    QStringList valores;
    // sKeyFld takes precedence over the key fields. Otherwise the keys are joined in CamposChave
    // order, so values 12 and 3 reach the caller as 12;3.
    if (!sKeyFld.isEmpty()) {
        valores << qrConsulta->FieldByName(sKeyFld).AsString();
    } else {
        for (const QString& k : qrConsulta->CamposChave) valores << qrConsulta->FieldByName(k).AsString();
    }
    edCaller->setText(valores.join(QLatin1Char(';')));
    // The form outlives the close in lookup mode. Clearing the pointer prevents a later choice
    // from writing to an edit that may be gone, so edCaller must be set again before reuse.
    edCaller = nullptr;
    close();
}

bool TfrmPadraoCons::TeclaPrevia(QKeyEvent* tecla, QWidget* alvo) {
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (enter && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // The filter row and the find panel hand the focus back to the rows.
        if (qobject_cast<QLineEdit*>(alvo) && Grade->isAncestorOf(alvo)) {
            Grade->View()->setFocus();
            return true;
        }
        if (Grade->isAncestorOf(alvo) || alvo == Grade->View()) {
            // Consuming the key keeps the base form from treating Enter as a move to the next
            // control.
            escolhe();
            return true;
        }
    }
    if (tecla->key() == Qt::Key_F && (tecla->modifiers() & Qt::ControlModifier)) {
        Grade->MostraLocalizar(true);
        return true;
    }
    return TfrmPadrao::TeclaPrevia(tecla, alvo);
}

void TfrmPadraoCons::salvaLayout() {
    const Projeto& p = DadosSessao();
    if (!p.bSalvaLayoutCons || bPesquisa) return;
    TLayoutCons::Grava(p.iEmp, p.iUsuario, objectName(), Grade->SalvaLayout());
}

void TfrmPadraoCons::closeEvent(QCloseEvent* event) {
    // The base class may refuse the close, and the layout is saved only once the close is
    // accepted.
    TfrmPadrao::closeEvent(event);
    if (!event->isAccepted()) return;
    executa([this] { salvaLayout(); });
}

}  // namespace zunfo::ui
