/*
 * Edits one neighbourhood and lists those of the session's company, with import, export and a tool
 * for merging duplicates. The list opens the editor by id; the editor binds its widgets to columns
 * of one query, whose BeforePost hook checks and completes the row before it is written. Deleting
 * goes through TCadastroBairro first and turns into an offer to inactivate when the row is in use
 * or the database refuses. The list's file picker and merge tool are replaceable functions called
 * by its button handlers.
 */
#include "registry/forms/uBairro.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uCorrigeDuplicacao.h"
#include "registry/forms/uSqlCadastro.h"
#include "registry/uCadastroBairro.h"
#include "ui/uFormHelpers.h"
#include "ui/uGrade.h"
#include "ui/uImpressaoGrade.h"
#include "ui/uQueryTela.h"
#include "ui/uWidgetParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;
using ui::TQueryTela;

TfrmDetalheBairro::TfrmDetalheBairro(QWidget* sender, int id_bairro)
    : TfrmModeloCadastroSimples(sender, QStringLiteral("bai_001"), QStringLiteral("sit_001"), id_bairro, true, true, true) {
    setObjectName(QStringLiteral("frmDetalheBairro"));
    setWindowTitle(QStringLiteral("Cadastro de Bairros"));
    ui::AjustaNaTela(this, QSize(520, 300));
    sTabela = QStringLiteral("bairro");
    const TSqlCadastro sql = MontaSqlCadastro(
        sTabela,
        QStringLiteral("bai_001 emp_001 bai_002 bai_003 sit_001 usu_001_1 usu_001_2 usu_001_3 dat_001_1 dat_001_2 "
                       "dat_001_3 exporta_integracao")
            .split(QLatin1Char(' ')),
        campo_chave, sCampoEmpresa, {});
    sql.Aplica(*qrCadastro);
    qrCadastro->TrimTexto = true;
    qrCadastro->OnNewRecord = [](TQueryTela& q) { AplicaValores(q, TCadastroBairro::Novo()); };
    // Last gate before the row is written. A failed check warns, puts the focus on the field
    // concerned and throws EAbort, so the steps below it do not run.
    qrCadastro->BeforePost = [this](TQueryTela& q) {
        if (q.Valor(QStringLiteral("bai_002")).toString().trimmed().isEmpty()) {
            TDialog::Warning(QStringLiteral("ERRO"), QStringLiteral("Informe a Descrição do Bairro !"));
            edBairro->setFocus();
            throw EAbort();
        }
        // Null and zero differ here: a fee of 0 is accepted as a free delivery, and only a fee
        // that was never filled in is refused.
        if (q.Valor(QStringLiteral("bai_003")).isNull()) {
            TDialog::Warning(QStringLiteral("ERRO"), QStringLiteral("Taxa não informada !"));
            edTaxa->setFocus();
            throw EAbort();
        }
        // The name box turns typed text into capitals, but only on textEdited, which Qt does not
        // emit for text set by code. Converting again here covers names that reached the row
        // another way.
        q.SetValor(QStringLiteral("bai_002"), q.Valor(QStringLiteral("bai_002")).toString().toUpper());
        // The change date and user are stamped only on an existing row; an insert keeps what the
        // new record was given.
        if (q.State() == TDataSetState::dsEdit) {
            q.SetValor(QStringLiteral("dat_001_2"), QDateTime::currentDateTime());
            q.SetValor(QStringLiteral("usu_001_2"), DadosSessao().iUsuario);
        }
    };

    auto* raiz = new QVBoxLayout(pnPrincipal);
    auto* gb = new QGroupBox(QStringLiteral("Bairro"));
    auto* f = new QFormLayout(gb);
    edCodigo = CriaCodigo();
    edBairro = CriaTexto("edBairro", 60, true);
    edTaxa = new QDoubleSpinBox;
    edTaxa->setObjectName(QStringLiteral("edTaxa"));
    edTaxa->setDecimals(2);
    edTaxa->setRange(0, 99999.99);
    edTaxa->setMinimumHeight(30);
    cbStatus = new QComboBox;
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    cbStatus->setMinimumHeight(30);
    // The number beside each caption is the item's data, the value that stands for it in sit_001:
    // 4 for active, 3 for inactive.
    cbStatus->addItem(QStringLiteral("Ativo"), 4);
    cbStatus->addItem(QStringLiteral("Inativo"), 3);
    ckExportaIntegracao = CriaCaixa(QStringLiteral("Tavlio  (* Disponível online)"), "ckExportaIntegracao");
    for (QWidget* e : std::initializer_list<QWidget*>{edBairro, edTaxa}) e->installEventFilter(this);
    f->addRow(QStringLiteral("Código"), edCodigo);
    f->addRow(QStringLiteral("Bairro"), edBairro);
    f->addRow(QStringLiteral("Taxa"), edTaxa);
    f->addRow(QStringLiteral("Status"), cbStatus);
    f->addRow(QString(), ckExportaIntegracao);
    raiz->addWidget(gb);
    raiz->addStretch();
    Vincula(edCodigo, QStringLiteral("bai_001"));
    Vincula(edBairro, QStringLiteral("bai_002"));
    Vincula(edTaxa, QStringLiteral("bai_003"));
    Vincula(cbStatus, QStringLiteral("sit_001"));
    Vincula(ckExportaIntegracao, QStringLiteral("exporta_integracao"));
    ui::ValoresBrasil(this);

    // After the base form's save: a written row closes the editor.
    connect(btSalvar, &QPushButton::clicked, this, [this] {
        // While the query is still editing, the row has not been written, so the dialog stays open
        // and the entry can be corrected.
        if (qrCadastro->Active() && !qrCadastro->IsEditando()) accept();
    });
    // Drops every connection made so far from this button's signals, the base form's included;
    // otherwise one click would run the earlier handler as well as ExcluiBairro. Connect anything
    // else to this button after this line.
    btExcluir->disconnect();
    connect(btExcluir, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { ExcluiBairro(); }); });
    // Shows the code a new row would probably get while its key is still 0. Only the text box is
    // changed, not the query, so the preview is never taken for a real key. It runs on state and
    // on record changes, since either can bring up a fresh insert.
    const auto previa = [this] {
        if (qrCadastro->Active() && qrCadastro->State() == TDataSetState::dsInsert &&
            qrCadastro->Valor(QStringLiteral("bai_001")).toInt() == 0)
            edCodigo->setText(QString::number(TCadastroBairro::ProximoCodigoPrevia()));
    };
    connect(qrCadastro, &TQueryTela::EstadoAlterado, this, previa);
    connect(qrCadastro, &TQueryTela::RegistroAlterado, this, previa);
    connect(btNovo, &QPushButton::clicked, edBairro, [this] { edBairro->setFocus(); });
    // The editors are enabled when the form opens its row on show: focus the name after that.
    QTimer::singleShot(0, edBairro, [this] { edBairro->setFocus(); });
}

void TfrmDetalheBairro::ExcluiBairro() {
    // The method is public and can be called without the button, so the button's enabled state is
    // checked again as the permission to delete.
    if (!btExcluir->isEnabled()) throw EAbort();
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir esse registro ?")) !=
        Dialog::Sistema::mrYes)
        return;
    // Read before the delete, so the inactivation further down names this row whatever the attempt
    // does to the query.
    const int id = qrCadastro->Valor(QStringLiteral("bai_001")).toInt();
    // Two ways lead to a refusal: the usage check, which spares a delete known to be unwanted, and
    // a database error from the delete itself, for references the check did not report. Both end
    // in the same question.
    bool recusado = TCadastroBairro::IsBairroUsado(id);
    if (!recusado) {
        try {
            qrCadastro->Delete();
        } catch (const EDatabaseError&) {
            recusado = true;
        }
    }
    // The question is asked only after a refusal, as && stops at a false recusado. Answering
    // anything but yes leaves the row as it was.
    if (recusado && TDialog::QuestionDanger(QStringLiteral("ERRO"),
                                            QStringLiteral("A exclusão não é possível caso o Bairro já tenha sido usado "
                                                           "no sistema\r\nGostaria de inativar o Bairro ?")) ==
                        Dialog::Sistema::mrYes)
        TCadastroBairro::Inativa(id);
    // Reached after a delete, an inactivation or a declined inactivation alike; the query is
    // closed and the buttons and editors are then set for a form without a row. Only a "no" to the
    // first question leaves the row open.
    qrCadastro->Close();
    ValidaBotoes();
    ValidaCamposTJValidate();
}

// Enter moves from the name to the fee, and from the fee it saves. The filter is installed on
// those two boxes only.
bool TfrmDetalheBairro::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == edTaxa) {
                // click() does nothing on a disabled button, so Enter cannot save when saving is
                // not allowed.
                btSalvar->click();
            } else {
                // typing replaces the fee: into "0,00" unselected, "5,50" became 5.500,00
                edTaxa->setFocus(Qt::TabFocusReason);
                edTaxa->selectAll();
            }
            // Returning true consumes the key; passed on, Enter could also press the dialog's
            // default button.
            return true;
        }
    }
    return TfrmModeloCadastroSimples::eventFilter(objeto, evento);
}

ui::TConsultaTabelaUnica TfrmConsBairro::Argumentos() {
    ui::TConsultaTabelaUnica a;
    a.sql_consulta = QStringLiteral("SELECT bai_001, emp_001, bai_002, bai_003, sit_001, "
                                    "cast(fn_situacoes(sit_001) as varchar(100)) AS situacao FROM bairro ");
    // Positions count from 0 in the SELECT above: 0, 2, 3 and 5 are bai_001, bai_002, bai_003 and
    // situacao, in the order of the four captions below. Adding or moving a column there means
    // renumbering these lists. sit_001 is not shown but must stay selected, as the constructor
    // names it to MarcaInativos.
    a.campos_visiveis_grid = {0, 2, 3, 5};
    a.campos_filtro = {0, 2, 3};
    a.descricao_campos = {QStringLiteral("Código"), QStringLiteral("Bairro"), QStringLiteral("Taxa"),
                          QStringLiteral("Status")};
    a.indice_padrao_filtro = 1;
    // Keeps the list to the session's company; the SELECT itself has no such condition.
    a.filtro_where = QStringLiteral(" emp_001=") + QString::number(DadosSessao().iEmp);
    return a;
}

TfrmConsBairro::TfrmConsBairro(QWidget* sender, const ui::TConsultaTabelaUnica& a)
    : TfrmConsCadastro(sender, a, QStringLiteral("frmConsBairro"), QStringLiteral("Bairro")) {
    AbreDetalhe = [this](int id) {
        TfrmDetalheBairro f(this, id);
        f.exec();
    };
    MarcaInativos(QStringLiteral("sit_001"));
    btImportar = CriaBotao(QStringLiteral("btImportar"), QStringLiteral("Importar Planilha em Excel"), QStringLiteral("⇪"));
    CriaExportacao(QStringLiteral("BAIRROS.xls"));
    btCorrigir = CriaBotao(QStringLiteral("btCorrigir"), QStringLiteral("Corrigir Duplicação"), QStringLiteral("⇄"));
    EscolheArquivoImportacao = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Planilha de Bairros"),
                                            QCoreApplication::applicationDirPath() + QStringLiteral("/MODELO_ZUNFO.xls"),
                                            QStringLiteral("Excel (*.xls *.xlsx)"));
    };
    AbreCorrecao = [this] {
        TfrmCorrigeDuplicacao f(this);
        f.exec();
    };
    connect(btImportar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Importar(); }); });
    // The list is queried again even if the tool was closed without merging, as its result is not
    // reported back.
    connect(btCorrigir, &QPushButton::clicked, this, [this] {
        ui::ExecutaManipulador([this] {
            if (AbreCorrecao) AbreCorrecao();
            Pesquisar();
        });
    });
}

void TfrmConsBairro::Importar() {
    if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                      QStringLiteral("É necessário ter o EXCEL instalado !\r\nDeseja Importar Bairros a "
                                                     "partir da Planilha do Excel ?")) != Dialog::Sistema::mrYes)
        return;
    const QString arquivo = EscolheArquivoImportacao ? EscolheArquivoImportacao() : QString();
    if (arquivo.isEmpty()) return;
    // The callback receives the sheet's rows and a progress function and passes both to
    // ImportaLinhas; its auto parameter leaves the progress type to ImportaArquivo.
    ImportaArquivo(
        arquivo, [](const QList<QStringList>& linhas, const auto& progresso) { return TCadastroBairro::ImportaLinhas(linhas, progresso); },
        QStringLiteral("Foram processados %1 registros !"));
}

}  // namespace zunfo::registry
