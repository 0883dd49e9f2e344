#include "admin/forms/uTeste.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uMainDatabase.h"
#include "core/ufrmAvisoSistema.h"
#include "ui/uFormHelpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSyntaxHighlighter>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

namespace zunfo::admin {

using Dialog::Sistema::TDialog;

namespace {

// Keywords, quoted texts and comments in colour, so a long script reads.
class TRealceSQL : public QSyntaxHighlighter {
public:
    explicit TRealceSQL(QTextDocument* d) : QSyntaxHighlighter(d) {
        m_palavra.setForeground(QColor(0x1f, 0x4e, 0x9c));
        m_palavra.setFontWeight(QFont::Bold);
        m_texto.setForeground(QColor(0xa3, 0x15, 0x15));
        m_comentario.setForeground(QColor(0x3a, 0x7d, 0x32));
    }

protected:
    void highlightBlock(const QString& t) override {
        static const QRegularExpression palavras(
            QStringLiteral("\\b(SELECT|FROM|WHERE|AND|OR|NOT|INSERT|INTO|VALUES|UPDATE|SET|DELETE|CREATE|ALTER|DROP|TABLE|INDEX|VIEW|"
                           "FUNCTION|TRIGGER|IF|EXISTS|ADD|COLUMN|JOIN|LEFT|RIGHT|INNER|OUTER|ON|AS|ORDER|GROUP|BY|HAVING|LIMIT|"
                           "NULL|IS|IN|LIKE|BETWEEN|CASE|WHEN|THEN|ELSE|END|BEGIN|COMMIT|ROLLBACK|DEFAULT|PRIMARY|KEY|REFERENCES|"
                           "UNION|DISTINCT|RETURNS|LANGUAGE|DECLARE)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression textos(QStringLiteral("'([^']|'')*'"));
        for (auto it = palavras.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), m_palavra);
        }
        for (auto it = textos.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), m_texto);
        }
        const qsizetype c = t.indexOf(QStringLiteral("--"));
        if (c >= 0) setFormat(int(c), int(t.size() - c), m_comentario);
    }

private:
    QTextCharFormat m_palavra, m_texto, m_comentario;
};

QPlainTextEdit* editorSQL(const char* nome, QWidget* pai) {
    auto* e = new QPlainTextEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(11);
    e->setFont(f);
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    new TRealceSQL(e->document());
    return e;
}

QLabel* nota(const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color:#8a1c1c;"));
    return l;
}

}  // namespace

TfrmTeste::TfrmTeste(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmTeste"));
    setWindowTitle(QStringLiteral("::: MANUTENÇÃO TÉCNICA :::"));
    resize(1000, 680);
    auto* raiz = new QVBoxLayout(this);
    pgc = new QTabWidget(this);
    pgc->setObjectName(QStringLiteral("pgc"));
    raiz->addWidget(pgc, 1);

    mmSQL = editorSQL("mmSQL", this);
    pgc->addTab(mmSQL, QStringLiteral("EXECUTAR SQL"));

    auto* consultas = new QWidget(this);
    auto* lc = new QVBoxLayout(consultas);
    mmSQLConsulta = editorSQL("mmSQLConsulta", consultas);
    mmSQLConsulta->setMaximumHeight(160);
    lc->addWidget(mmSQLConsulta);
    DBGrid = new QTableView(consultas);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    qry = new QSqlQueryModel(this);
    DBGrid->setModel(qry);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->verticalHeader()->setDefaultSectionSize(26);
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("Preview JSON"), this, [this] { ui::ExecutaManipulador([this] { P1Click(); }); });
        m.exec(DBGrid->viewport()->mapToGlobal(p));
    });
    lc->addWidget(DBGrid, 1);
    pgc->addTab(consultas, QStringLiteral("CONSULTAS SQL"));

    mmoFormatado = new QPlainTextEdit(this);
    mmoFormatado->setObjectName(QStringLiteral("mmoFormatado"));
    mmoFormatado->setFont(mmSQL->font());
    pgc->addTab(mmoFormatado, QStringLiteral("PREVIEW JSON"));

    auto* atualizacoes = new QWidget(this);
    auto* la = new QHBoxLayout(atualizacoes);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Versão Atual  do Sistema"), atualizacoes));
    lblVersao = new QLabel(atualizacoes);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblVersao->setStyleSheet(QStringLiteral("font-weight:bold; font-size:15px;"));
    esquerda->addWidget(lblVersao);
    lbl1 = new QLabel(QStringLiteral("<a href=\"#\">Carregar Script Completo</a>"), atualizacoes);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    connect(lbl1, &QLabel::linkActivated, this, [this] { ui::ExecutaManipulador([this] { lbl1Click(); }); });
    esquerda->addWidget(lbl1);
    listVersoes = new QListWidget(atualizacoes);
    listVersoes->setObjectName(QStringLiteral("listVersoes"));
    listVersoes->setMinimumWidth(200);
    connect(listVersoes, &QListWidget::itemClicked, this, [this] { ui::ExecutaManipulador([this] { listVersoesClick(); }); });
    esquerda->addWidget(listVersoes, 1);
    btnBaixaScript = new QPushButton(QStringLiteral("Baixar Script SQL"), atualizacoes);
    btnBaixaScript->setObjectName(QStringLiteral("btnBaixaScript"));
    btnBaixaScript->setMinimumHeight(44);
    connect(btnBaixaScript, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnBaixaScriptClick(); }); });
    esquerda->addWidget(btnBaixaScript);
    la->addLayout(esquerda);
    auto* direita = new QVBoxLayout;
    mmSQLAtualizacoes = editorSQL("mmSQLAtualizacoes", atualizacoes);
    direita->addWidget(mmSQLAtualizacoes, 1);
    auto* busca = new QHBoxLayout;
    edtPesquisa = new QLineEdit(atualizacoes);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setPlaceholderText(QStringLiteral("Pesquisar no script"));
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this] { btnProximo->setEnabled(false); });
    connect(edtPesquisa, &QLineEdit::returnPressed, this, [this] { ui::ExecutaManipulador([this] { btnPesquisarClick(); }); });
    busca->addWidget(edtPesquisa, 1);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), atualizacoes);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnPesquisarClick(); }); });
    busca->addWidget(btnPesquisar);
    btnProximo = new QPushButton(QStringLiteral("Próximo"), atualizacoes);
    btnProximo->setObjectName(QStringLiteral("btnProximo"));
    btnProximo->setEnabled(false);
    connect(btnProximo, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btnProximoClick(); }); });
    busca->addWidget(btnProximo);
    direita->addLayout(busca);
    la->addLayout(direita, 1);
    pgc->addTab(atualizacoes, QStringLiteral("ATUALIZAÇÕES SQL"));

    auto* manutencao = new QWidget(this);
    auto* lm = new QVBoxLayout(manutencao);
    ckbHabilitaLogSQL = new QCheckBox(QStringLiteral("Habilitar Gravação de Logs SQL em TXT"), manutencao);
    ckbHabilitaLogSQL->setObjectName(QStringLiteral("ckbHabilitaLogSQL"));
    lm->addWidget(ckbHabilitaLogSQL);
    const auto numero = [&](const char* nome, int minimo, int maximo) {
        auto* s = new QSpinBox(manutencao);
        s->setObjectName(QString::fromLatin1(nome));
        s->setRange(minimo, maximo);
        s->setMinimumHeight(34);
        s->setMinimumWidth(110);
        return s;
    };
    auto* linhaSegundos = new QHBoxLayout;
    linhaSegundos->addWidget(new QLabel(QStringLiteral("Gravar Buffer em intervalos de"), manutencao));
    edtBufferSegundos = numero("edtBufferSegundos", 1, 86400);
    linhaSegundos->addWidget(edtBufferSegundos);
    linhaSegundos->addWidget(new QLabel(QStringLiteral("segundo(s)"), manutencao));
    linhaSegundos->addStretch();
    lm->addLayout(linhaSegundos);
    auto* linhaLinhas = new QHBoxLayout;
    linhaLinhas->addWidget(new QLabel(QStringLiteral("Limite de linhas no Buffer"), manutencao));
    edtBufferLinhas = numero("edtBufferLinhas", 1, 1000000);
    linhaLinhas->addWidget(edtBufferLinhas);
    linhaLinhas->addStretch();
    lm->addLayout(linhaLinhas);
    lm->addWidget(nota(QStringLiteral("* Essa rotina pode deixar o sistema lento conforme o tipo de HD do computador e políticas de Antivírus."),
                       manutencao));
    lm->addWidget(nota(QStringLiteral("* Se atingir o tempo em segundos \"ou\" atingir o limite de linhas no buffer, será gravado o log em TXT."),
                       manutencao));
    lm->addSpacing(24);
    auto* linhaVenda = new QHBoxLayout;
    linhaVenda->addWidget(new QLabel(QStringLiteral("Resetar contador de vendas em"), manutencao));
    edtNumeroVenda = numero("edtNumeroVenda", 0, 2000000000);
    linhaVenda->addWidget(edtNumeroVenda);
    btnResetarContadorVendas = new QPushButton(QStringLiteral("Resetar Contador"), manutencao);
    btnResetarContadorVendas->setObjectName(QStringLiteral("btnResetarContadorVendas"));
    btnResetarContadorVendas->setMinimumHeight(40);
    connect(btnResetarContadorVendas, &QPushButton::clicked, this,
            [this] { ui::ExecutaManipulador([this] { btnResetarContadorVendasClick(); }); });
    linhaVenda->addWidget(btnResetarContadorVendas);
    linhaVenda->addStretch();
    lm->addLayout(linhaVenda);
    lm->addWidget(nota(QStringLiteral("* Será lançada uma venda cancelada com o número informado acima"), manutencao));
    lm->addStretch();
    pgc->addTab(manutencao, QStringLiteral("MANUTENÇÃO"));

    btNovo = new QPushButton(this);
    btNovo->setObjectName(QStringLiteral("btNovo"));
    btNovo->setMinimumHeight(48);
    connect(btNovo, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { btNovoClick(); }); });
    raiz->addWidget(btNovo);
    connect(pgc, &QTabWidget::currentChanged, this, [this] { pgcChange(); });
    pgcChange();
}

TfrmTeste::~TfrmTeste() = default;

void TfrmTeste::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_mostrado) return;
    m_mostrado = true;
    FormShow();
}

void TfrmTeste::FormShow() {
    try {
        lblVersao->setText(Helper::System::THelperSystem::doGetBuildInfo(QString()));
        pgc->setCurrentIndex(pgExecutar);
        const TConfigTraceSQL t = TConsoleTecnico::LeTrace();
        ckbHabilitaLogSQL->setChecked(t.habilitado);
        edtBufferSegundos->setValue(t.segundos);
        edtBufferLinhas->setValue(t.linhas);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmTeste::pgcChange() {
    switch (pgc->currentIndex()) {
    case pgJson:
        btNovo->setText(QStringLiteral("Ler JSON"));
        break;
    case pgManutencao:
        btNovo->setText(QStringLiteral("Gravar"));
        break;
    default:
        btNovo->setText(QStringLiteral("Executar Instrução SQL"));
    }
}

void TfrmTeste::executaScript(const QString& texto) {
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja executar a instrução SQL ?")) !=
        Dialog::Sistema::mrYes)
        return;
    TConsoleTecnico::ExecutaScript(texto, [](const QString& mensagem, const QString& instrucao) {
        TfrmAvisoSistema::MensagemStatusModal(ufrmAvisoSistema::TTipoMensagem::tmErro, QStringLiteral("ERRO AO EXECUTAR INSTRUÇÃO SQL"),
                                              TConsoleTecnico::TextoErroInstrucao(mensagem, instrucao));
        // Then as the program shows any error nobody caught.
        TDialog::Danger(QStringLiteral("ERRO"), mensagem);
    });
}

void TfrmTeste::btNovoClick() {
    switch (pgc->currentIndex()) {
    case pgExecutar:
        if (mmSQL->toPlainText().trimmed().isEmpty()) {
            TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Nenhuma instrução SQL informada !"));
            return;
        }
        executaScript(mmSQL->toPlainText());
        return;
    case pgConsultas: {
        if (mmSQLConsulta->toPlainText().trimmed().isEmpty()) {
            TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Nenhuma instrução SQL informada !"));
            return;
        }
        qry->clear();
        QSqlQuery q(MainDatabase());
        if (!q.exec(mmSQLConsulta->toPlainText())) throw EDatabaseError(q.lastError().text());
        qry->setQuery(std::move(q));
        while (qry->canFetchMore()) qry->fetchMore();
        DBGrid->resizeColumnsToContents();
        return;
    }
    case pgJson:
        if (mmoFormatado->toPlainText().trimmed().isEmpty()) {
            TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Nenhum texto informado !"));
            return;
        }
        doExibeJson(mmoFormatado->toPlainText());
        return;
    case pgAtualizacoes:
        if (mmSQLAtualizacoes->toPlainText().trimmed().isEmpty()) {
            TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Nenhuma instrução informada, clique na lista de versões ao lado !"));
            return;
        }
        executaScript(mmSQLAtualizacoes->toPlainText());
        return;
    case pgManutencao:
        TConsoleTecnico::GravaTrace({ckbHabilitaLogSQL->isChecked(), edtBufferSegundos->value(), edtBufferLinhas->value()});
        TDialog::Success(QStringLiteral("AVISO"), QStringLiteral("Gravado com Sucesso !\r\nSerá necessário reiniciar todas as Estações."));
        return;
    }
}

void TfrmTeste::doExibeJson(const QString& aJson) { mmoFormatado->setPlainText(TConsoleTecnico::FormataJson(aJson)); }

void TfrmTeste::P1Click() {
    const QModelIndex i = DBGrid->currentIndex();
    const QString valor = i.isValid() ? qry->data(i).toString() : QString();
    mmoFormatado->setPlainText(valor);
    pgc->setCurrentIndex(pgJson);
    // An empty cell reads as "no JSON stored", not as the empty-memo warning.
    doExibeJson(valor);
}

void TfrmTeste::btnResetarContadorVendasClick() {
    try {
        TDialog::Success(QStringLiteral("SUCESSO"), TConsoleTecnico::ResetaContadorVendas(edtNumeroVenda->value()));
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmTeste::btnBaixaScriptClick() {
    const auto etapa = [this](const char* texto) {
        btnBaixaScript->setText(QString::fromUtf8(texto));
        btnBaixaScript->repaint();
    };
    try {
        etapa("Baixando ...");
        QStringList linhas = BaixaScript();
        FScriptCompleto = linhas;
        etapa("Lendo Script ...");
        oListaAtualizacoes = TConsoleTecnico::LerScript(FScriptCompleto);
        etapa("Montando Versões ...");
        if (!oListaAtualizacoes.empty()) {
            listVersoes->clear();
            listVersoes->addItems(TConsoleTecnico::ItensLista(oListaAtualizacoes));
            listVersoes->setCurrentRow(listVersoes->count() - 1);
        }
        etapa("Finalizado !");
    } catch (const EAbort&) {
        etapa("Baixar Script SQL");
        throw;
    } catch (const Exception& e) {
        etapa("Baixar Script SQL");
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmTeste::lbl1Click() {
    if (!FScriptCompleto.isEmpty()) mmSQLAtualizacoes->setPlainText(FScriptCompleto.join(QLatin1Char('\n')));
}

void TfrmTeste::listVersoesClick() {
    const int i = listVersoes->currentRow();
    if (i >= 0 && i < int(oListaAtualizacoes.size())) mmSQLAtualizacoes->setPlainText(oListaAtualizacoes[size_t(i)].ScriptSQL);
}

bool TfrmTeste::pesquisa(bool doInicio) {
    if (doInicio) mmSQLAtualizacoes->moveCursor(QTextCursor::Start);
    const bool achou = !edtPesquisa->text().isEmpty() && mmSQLAtualizacoes->find(edtPesquisa->text());
    if (achou) mmSQLAtualizacoes->setFocus();
    return achou;
}

void TfrmTeste::btnPesquisarClick() { btnProximo->setEnabled(pesquisa(true)); }

void TfrmTeste::btnProximoClick() { pesquisa(false); }

}  // namespace zunfo::admin
