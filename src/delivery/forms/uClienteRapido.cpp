/*
 * Two dialogs that register a customer with few fields and leave the customer's key in a member
 * before accepting. The delivery one fills the address from the CEP or from suggestion lists that
 * open shortly after typing stops. Its neighbourhood is a name plus a key, held in m_idBairro and
 * m_bairroVerificado, which edits and address fills clear and which VerificaBairro or a choice
 * sets again. The smaller one takes name, phone and CPF and may return a customer already
 * registered. Both insert through TSugestoesCliente::InsereCliente and stay open when it fails.
 */
#include "delivery/forms/uClienteRapido.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfigIni.h"
#include "core/uConsultaCep.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"
#include "registry/forms/uBairro.h"
#include "registry/uBuscasEndereco.h"
#include "registry/uCadastroBairro.h"
#include "registry/uCadastroCliente.h"
#include "registry/uSqlRegistro.h"
#include "registry/uSugestoesCliente.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uFormHelpers.h"
#include "ui/uFormatoCampo.h"
#include "ui/uQueryTela.h"
#include "ui/uWidgetParts.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo::delivery {

using Dialog::Sistema::TDialog;
using registry::TSugestoesCliente;

namespace {

// Drops the punctuation that the input masks put into text(): "(11) 98765-4321" gives
// "11987654321".
QString digitos(const QString& t) {
    QString r;
    for (QChar c : t)
        if (c.isDigit()) r += c;
    return r;
}

// Qt reports the main key as Key_Return and the keypad's as Key_Enter.
bool enter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// The field has no parent until a layout takes it. The upper-casing hangs on textEdited, which
// setText does not emit: the rewrite does not call itself again, but code that fills a field must
// upper-case the text on its own.
QLineEdit* campo(const QString& nome, bool maiusculas = true) {
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setMinimumHeight(36);
    if (maiusculas)
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t == t.toUpper()) return;
            // setText sends the cursor to the end, so its place is kept and restored; otherwise
            // typing in the middle of a word would jump.
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
    return e;
}

// Builds a suggestion list, hidden and without rows until a search finds something. Whole single
// rows are selected because a choice is always a row, read back through its column 0.
QTableWidget* lista(const QString& nome, const QStringList& titulos) {
    auto* g = new QTableWidget(0, int(titulos.size()));
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(32);
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    g->setMinimumHeight(180);
    g->hide();
    return g;
}

void preenche(QTableWidget* g, int linha, const QStringList& textos, const QVariant& dado) {
    for (int c = 0; c < textos.size(); ++c) {
        auto* i = new QTableWidgetItem(textos[c]);
        // The row's extra data sits on column 0 only, where EscolheRua and EscolheBairro look for
        // it. The rows must already exist, so callers run setRowCount first.
        if (c == 0) i->setData(Qt::UserRole, dado);
        g->setItem(linha, c, i);
    }
}

}  // namespace

// ---- TfrmDetalheClienteRapido ----

TfrmDetalheClienteRapido::TfrmDetalheClienteRapido(QWidget* sender) : TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmDetalheClienteRapido"));
    setWindowTitle(QStringLiteral("CADASTRO DE CLIENTE RÁPIDO"));
    ui::AjustaNaTela(this, QSize(760, 620));

    auto* lay = new QVBoxLayout(pnPrincipal);
    auto* g = new QGridLayout;
    lay->addLayout(g);
    // The grid row being filled; the last widget of each row advances it, so labels, fields and
    // lists stay in step when a row is inserted.
    int linha = 0;
    const auto rotulo = [](const QString& t) {
        auto* l = new QLabel(t);
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        return l;
    };
    edFone = campo(QStringLiteral("edFone"), false);
    // The mask keeps its brackets, space and dash in text() even when nothing is typed, so this
    // field is read through digitos.
    edFone->setInputMask(QStringLiteral("(99) 99999-9999;_"));
    edNome = campo(QStringLiteral("edNome"));
    g->addWidget(rotulo(QStringLiteral("FONE:")), linha, 0);
    g->addWidget(rotulo(QStringLiteral("NOME / RAZÃO SOCIAL:")), linha++, 1, 1, 3);
    g->addWidget(edFone, linha, 0);
    g->addWidget(edNome, linha++, 1, 1, 3);

    edCep = campo(QStringLiteral("edCep"), false);
    edCep->setInputMask(QStringLiteral("99999-999;_"));
    edRua = campo(QStringLiteral("edRua"));
    edNumero = campo(QStringLiteral("edNumero"));
    g->addWidget(rotulo(QStringLiteral("CEP:")), linha, 0);
    g->addWidget(rotulo(QStringLiteral("RUA:")), linha, 1, 1, 2);
    g->addWidget(rotulo(QStringLiteral("NÚMERO:")), linha++, 3);
    g->addWidget(edCep, linha, 0);
    g->addWidget(edRua, linha, 1, 1, 2);
    g->addWidget(edNumero, linha++, 3);
    grdRuas = lista(QStringLiteral("grdRuas"), {QStringLiteral("RUA, AVENIDA, TRAVESSA ..."), QStringLiteral("BAIRRO"),
                                                 QStringLiteral("CIDADE"), QStringLiteral("CEP")});
    // The list has a grid row of its own right below the street; while hidden it takes no room,
    // and the rows below move down when it opens.
    g->addWidget(grdRuas, linha++, 0, 1, 4);

    edBairro = campo(QStringLiteral("edBairro"));
    btIncluirBairro = new QPushButton(QStringLiteral("Incluir bairro"));
    btIncluirBairro->setObjectName(QStringLiteral("btIncluirBairro"));
    btIncluirBairro->setMinimumHeight(36);
    // Without focus of its own, a click here does not take the focus from edBairro, so
    // editingFinished does not fire and a half-typed name is not offered for registration before
    // the search opens.
    btIncluirBairro->setFocusPolicy(Qt::NoFocus);
    edCidade = campo(QStringLiteral("edCidade"));
    edUF = campo(QStringLiteral("edUF"));
    edUF->setMaxLength(2);
    g->addWidget(rotulo(QStringLiteral("BAIRRO:")), linha, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("CIDADE:")), linha, 2);
    g->addWidget(rotulo(QStringLiteral("UF:")), linha++, 3);
    auto* linhaBairro = new QHBoxLayout;
    linhaBairro->addWidget(edBairro, 1);
    linhaBairro->addWidget(btIncluirBairro);
    g->addLayout(linhaBairro, linha, 0, 1, 2);
    g->addWidget(edCidade, linha, 2);
    g->addWidget(edUF, linha++, 3);
    grdBairros = lista(QStringLiteral("grdBairros"), {QStringLiteral("BAIRRO"), QStringLiteral("TAXA DE ENTREGA")});
    g->addWidget(grdBairros, linha++, 0, 1, 4);

    edComplemento = campo(QStringLiteral("edComplemento"));
    edReferencia = campo(QStringLiteral("edReferencia"));
    g->addWidget(rotulo(QStringLiteral("COMPLEMENTO:")), linha, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("PONTO DE REFERÊNCIA:")), linha++, 2, 1, 2);
    g->addWidget(edComplemento, linha, 0, 1, 2);
    g->addWidget(edReferencia, linha++, 2, 1, 2);

    cbBloqueio = new QComboBox;
    cbBloqueio->setObjectName(QStringLiteral("cbBloqueio"));
    cbBloqueio->setMinimumHeight(36);
    // The item data, not the position, is what Salvar stores in bloqueio_delivery; any value above
    // 0 makes the reason compulsory.
    cbBloqueio->addItem(QStringLiteral("Não Bloqueia"), 0);
    cbBloqueio->addItem(QStringLiteral("Bloqueia Retirada"), 1);
    cbBloqueio->addItem(QStringLiteral("Bloqueia Entrega"), 2);
    lbMotivo = rotulo(QStringLiteral("MOTIVO DO BLOQUEIO:"));
    edMotivo = campo(QStringLiteral("edMotivo"));
    g->addWidget(rotulo(QStringLiteral("AUTORIZAÇÃO DELIVERY:")), linha, 0);
    g->addWidget(lbMotivo, linha++, 1, 1, 3);
    g->addWidget(cbBloqueio, linha, 0);
    g->addWidget(edMotivo, linha++, 1, 1, 3);
    // The items were added before the signal below was connected, so the starting state, no block
    // and no reason, is set by hand.
    lbMotivo->hide();
    edMotivo->hide();
    lay->addStretch();

    btCancelar = CriaBotao(QStringLiteral("btCancelar"), QStringLiteral("Cancelar (ESC)"), QStringLiteral("✕"));
    btSalvar = CriaBotao(QStringLiteral("btSalvar"), QStringLiteral("Salvar (F5)"), QStringLiteral("✓"));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them; here Enter
    // moves between the fields instead.
    for (QPushButton* b : {btCancelar, btSalvar}) b->setAutoDefault(false);

    m_atrasoRua = new QTimer(this);
    m_atrasoBairro = new QTimer(this);
    // Each keystroke restarts the 200 ms, so a search runs once after a pause and not for every
    // letter.
    for (QTimer* t : {m_atrasoRua, m_atrasoBairro}) {
        t->setSingleShot(true);
        t->setInterval(200);
    }
    connect(m_atrasoRua, &QTimer::timeout, this, [this] { ui::ExecutaManipulador([this] { MostraSugestoesRua(); }); });
    connect(m_atrasoBairro, &QTimer::timeout, this, [this] { ui::ExecutaManipulador([this] { MostraSugestoesBairro(); }); });
    // qOverload<> selects the start() without arguments, so the edited text is dropped.
    connect(edRua, &QLineEdit::textEdited, m_atrasoRua, qOverload<>(&QTimer::start));
    connect(edBairro, &QLineEdit::textEdited, this, [this] {
        // The key belongs to the old name, so it goes at the first edit and not when the timer
        // fires; a save inside the 200 ms then cannot pair the new name with the old key.
        m_idBairro = 0;
        m_bairroVerificado.clear();
        m_atrasoBairro->start();
    });
    // QLineEdit withholds editingFinished while the mask is incomplete, so a partly typed CEP
    // starts no lookup.
    connect(edCep, &QLineEdit::editingFinished, this, [this] { ui::ExecutaManipulador([this] { ConsultaCep(); }); });
    connect(edBairro, &QLineEdit::editingFinished, this, [this] {
        // With the list open the focus may be on its way into it, and a check now would offer to
        // register the fragment typed so far. The name is then settled by the choice or, at the
        // latest, by Salvar.
        if (!grdBairros->isVisible() && !grdBairros->hasFocus())
            ui::ExecutaManipulador([this] { VerificaBairro(); });
    });
    connect(grdRuas, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { EscolheRua(l); });
    connect(grdBairros, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { EscolheBairro(l); });
    connect(cbBloqueio, &QComboBox::currentIndexChanged, this, [this] {
        const bool bloqueia = cbBloqueio->currentData().toInt() > 0;
        lbMotivo->setVisible(bloqueia);
        edMotivo->setVisible(bloqueia);
    });
    connect(btIncluirBairro, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { IncluirBairro(); }); });
    connect(btSalvar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Salvar(); }); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The filter sees keys before the widget does, which lets Enter, Down, Escape and F5 work the
    // same from the fields and the lists.
    for (QWidget* w : std::initializer_list<QWidget*>{edFone, edNome, edCep, edRua, edNumero, edBairro, edCidade, edUF,
                                                      edComplemento, edReferencia, cbBloqueio, edMotivo, grdRuas, grdBairros})
        w->installEventFilter(this);

    // Gives the new neighbourhood's key, or 0 when the editor is cancelled. The fee starts at zero
    // for the user to fill in.
    NovoBairroEditor = [this](const QString& nome) {
        registry::TfrmDetalheBairro f(this, 0);
        f.show();
        f.edBairro->setText(nome);
        f.edTaxa->setValue(0.0);
        if (f.exec() != QDialog::Accepted) return 0;
        return f.qrCadastro->Valor(QStringLiteral("bai_001")).toInt();
    };
    // Searches the session company's neighbourhoods whose sit_001 is 4. Tag is 1 when a row was
    // chosen; anything else gives 0, which IncluirBairro takes as no choice.
    BuscaBairro = [this] {
        ui::TfrmBuscaRegistro f(this, QStringLiteral(" select bai_001, emp_001, bai_002, bai_003 from bairro "), {2, 3},
                                {QStringLiteral("Bairro"), QStringLiteral("Taxa de entrega")}, 0, 0,
                                QStringLiteral(" sit_001=4 and emp_001= ") + QString::number(DadosSessao().iEmp), 0, 0,
                                false);
        f.FTabela = QStringLiteral("bairro");
        f.exec();
        return f.Tag == 1 ? f.valor_retorno.toInt() : 0;
    };
}

void TfrmDetalheClienteRapido::showEvent(QShowEvent* e) {
    TfrmModelo::showEvent(e);
    if (!FTelefone.isEmpty()) edFone->setText(digitos(FTelefone));
    if (!FNome.isEmpty()) edNome->setText(FNome.toUpper());
    const int n = int(digitos(edFone->text()).size());
    edFone->setFocus();
    // Puts the cursor after the digits already there, counting the mask's own characters. With no
    // digits it is 1, past the bracket; two digits give 2 + 3 = 5, past ") "; seven give 7 + 4 =
    // 11, past the dash.
    edFone->setCursorPosition(n >= 7 ? n + 4 : n >= 2 ? n + 3 : n + 1);
}

void TfrmDetalheClienteRapido::ConsultaCep() {
    const QString cep = digitos(edCep->text());
    if (cep.isEmpty()) return;
    // The local search comes first and ends the method when it finds the CEP; the web service is
    // asked only otherwise.
    if (const auto local = registry::TBuscasEndereco::BuscaCep(cep)) {
        edRua->setText(local->Logradouro.toUpper());
        edCidade->setText(local->Cidade.toUpper());
        edUF->setText(local->UF.toUpper());
        edBairro->setText(local->Bairro.toUpper());
        // setText emits no textEdited, so the handler that clears the key does not run and it is
        // cleared here. The name is checked when the field is left or on saving.
        m_idBairro = 0;
        m_bairroVerificado.clear();
        edNumero->setFocus();
        return;
    }
    TEndereco web;
    try {
        web = TConsultaCep::DoConsultaCEP(cep);
    } catch (const EAbort&) {
        // Caught ahead of the general handler so that an abort passes on without a message box.
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ALERTA"), e.message());
        return;
    }
    // Without an address the fields keep what was typed and no message appears.
    if (!web.EnderecoOK) return;
    if (!web.CEP.isEmpty()) edCep->setText(digitos(web.CEP));
    edRua->setText(web.Logradouro.toUpper());
    edCidade->setText(web.Municipio.toUpper());
    edUF->setText(web.UF.toUpper());
    edBairro->setText(web.Bairro.toUpper());
    m_idBairro = 0;
    m_bairroVerificado.clear();
    edNumero->setFocus();
}

void TfrmDetalheClienteRapido::MostraSugestoesRua() {
    // The timer can fire after the focus has moved on, for instance when Enter is pressed within
    // the 200 ms; the list must not open then over the next field's work.
    if (!edRua->hasFocus() ||
        TConfigIni::LeBoolean(QStringLiteral("DELIVERY"), QStringLiteral("DESATIVAR_SUGESTAO_ENDERECO"), false)) {
        grdRuas->hide();
        return;
    }
    const auto ruas = TSugestoesCliente::Ruas(edRua->text());
    grdRuas->setRowCount(int(ruas.size()));
    // The state has no column of its own, so it travels first in the data of column 0, where
    // EscolheRua reads it.
    for (int i = 0; i < ruas.size(); ++i)
        preenche(grdRuas, i, {ruas[i].Rua, ruas[i].Bairro, ruas[i].Cidade, ruas[i].Cep},
                 QVariantList{ruas[i].UF, ruas[i].IdBairro});
    grdRuas->setVisible(!ruas.isEmpty());
    // Preselects the first row, so that Down followed by Enter takes the top suggestion.
    if (!ruas.isEmpty()) grdRuas->setCurrentCell(0, 0);
}

void TfrmDetalheClienteRapido::MostraSugestoesBairro() {
    // As with the streets, a late timer closes the list instead of opening it.
    if (!edBairro->hasFocus()) {
        grdBairros->hide();
        return;
    }
    const auto bairros = TSugestoesCliente::Bairros(edBairro->text());
    grdBairros->setRowCount(int(bairros.size()));
    // The fee is only shown; the key in the row's data is what a choice uses.
    for (int i = 0; i < bairros.size(); ++i)
        preenche(grdBairros, i,
                 {bairros[i].Nome, ui::FormataValorCampo(bairros[i].Taxa, TFieldType::ftFloat, QStringLiteral("#,##0.00"))},
                 bairros[i].Id);
    grdBairros->setVisible(!bairros.isEmpty());
    if (!bairros.isEmpty()) grdBairros->setCurrentCell(0, 0);
}

void TfrmDetalheClienteRapido::EscolheRua(int linha) {
    // currentRow() is -1 when no cell is current, and Enter in the list passes it straight on.
    if (linha < 0 || linha >= grdRuas->rowCount()) return;
    const QVariantList dados = grdRuas->item(linha, 0)->data(Qt::UserRole).toList();
    edCep->setText(digitos(grdRuas->item(linha, 3)->text()));
    edRua->setText(grdRuas->item(linha, 0)->text());
    edBairro->setText(grdRuas->item(linha, 1)->text());
    edCidade->setText(grdRuas->item(linha, 2)->text());
    edUF->setText(dados.value(0).toString());
    // Cleared so that VerificaBairro looks the new name up instead of trusting the key of the
    // previous one.
    m_idBairro = 0;
    m_bairroVerificado.clear();
    grdRuas->hide();
    VerificaBairro();
    // Has to follow VerificaBairro, which moves the focus to edCidade when it settles a name.
    edNumero->setFocus();
}

void TfrmDetalheClienteRapido::EscolheBairro(int linha) {
    if (linha < 0 || linha >= grdBairros->rowCount()) return;
    // The row already carries the key, so neither a search by name nor a question is needed.
    defineBairro(grdBairros->item(linha, 0)->data(Qt::UserRole).toInt(), grdBairros->item(linha, 0)->text());
    grdBairros->hide();
    edCidade->setFocus();
}

// The one place that stores a key other than 0, and it writes key, checked name and field
// together. The name is trimmed and upper-cased because VerificaBairro and Salvar compare it in
// that form.
void TfrmDetalheClienteRapido::defineBairro(int id, const QString& nome) {
    m_idBairro = id;
    m_bairroVerificado = nome.trimmed().toUpper();
    edBairro->setText(m_bairroVerificado);
}

// Makes the typed name correspond to a registered neighbourhood: it looks for an active one and,
// when there is none, has one created. An empty field is allowed and simply clears the key.
void TfrmDetalheClienteRapido::VerificaBairro() {
    const QString nome = edBairro->text().trimmed().toUpper();
    if (nome.isEmpty()) {
        m_idBairro = 0;
        m_bairroVerificado.clear();
        return;
    }
    // A name already settled costs no query and no question. This matters because Enter and the
    // loss of focus can both ask for the check on the same text.
    if (m_idBairro > 0 && nome == m_bairroVerificado) return;
    int id = TSugestoesCliente::BairroAtivo(nome);
    if (id == 0) {
        // Both answers lead to registration: Yes opens the editor so the fee can be typed, No
        // inserts the neighbourhood at once with a fee of 0.
        if (TDialog::QuestionConfirmation(QStringLiteral("CONFIRMAÇÃO"),
                                          QStringLiteral("Deseja cadastrar Taxa de Entrega para esse Bairro ?")) ==
            Dialog::Sistema::mrYes) {
            // A cancelled editor gives 0; the name then stays in the field without a key, and the
            // next check asks again.
            id = NovoBairroEditor ? NovoBairroEditor(nome) : 0;
        } else {
            QSqlDatabase db = MainDatabase();
            TTransacao transacao(db);
            id = registry::TCadastroBairro::Insere(nome, 0.0, db);
            transacao.Commit();
        }
    }
    defineBairro(id, nome);
    edCidade->setFocus();
}

// The search returns only a key, so the name is read from the table, within the session's company.
// Without a choice, or without a row, the field stays as it was.
void TfrmDetalheClienteRapido::IncluirBairro() {
    const int id = BuscaBairro ? BuscaBairro() : 0;
    if (id <= 0) return;
    QSqlQuery q = registry::ExecutaSql(QStringLiteral("SELECT bai_002 FROM bairro WHERE bai_001 = ? AND emp_001 = ?"),
                                       {id, DadosSessao().iEmp});
    if (q.next()) defineBairro(id, q.value(0).toString());
}

// Returns true only once the customer is inserted and the dialog accepted. The checks run one by
// one; each refusal shows its message, puts the focus on the field at fault and leaves everything
// typed.
bool TfrmDetalheClienteRapido::Salvar() {
    const QString fone = digitos(edFone->text());
    // Tested on the digits, since the mask's punctuation keeps the raw text from ever being empty.
    if (fone.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe o Fone 1 !"));
        edFone->setFocus();
        return false;
    }
    if (edNome->text().trimmed().isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe o Nome do Cliente !"));
        edNome->setFocus();
        return false;
    }
    const int bloqueio = cbBloqueio->currentData().toInt();
    if (bloqueio > 0 && edMotivo->text().trimmed().isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Informar o MOTIVO do Bloqueio !"));
        edMotivo->setFocus();
        return false;
    }
    // The typed neighbourhood carries its key, as when it is left.
    if (!edBairro->text().trimmed().isEmpty() && (m_idBairro == 0 || edBairro->text().trimmed().toUpper() != m_bairroVerificado))
        VerificaBairro();
    QString uf = edUF->text().trimmed().toUpper();
    // An empty state takes the company's, provided the data module exists to ask.
    if (uf.isEmpty() && IsDmCriado()) uf = dm().FDadosEmpresa.UF;
    const QString cep = digitos(edCep->text());
    const QString nome = edNome->text().trimmed().toUpper();
    try {
        // The one typed name fills both cli_002 and cli_003. A CEP of eight digits is stored with
        // its dash, "01234567" as "01234-567", and one of another length as bare digits. The
        // reason is stored only with a block, because its field keeps its text after it is hidden
        // again.
        FIdCliente = TSugestoesCliente::InsereCliente({
            {QStringLiteral("cli_002"), nome},
            {QStringLiteral("cli_003"), nome},
            {QStringLiteral("cli_012"), fone},
            {QStringLiteral("cli_013"), QString()},
            {QStringLiteral("email"), QString()},
            {QStringLiteral("cep_002"), cep.size() == 8 ? cep.left(5) + u'-' + cep.mid(5) : cep},
            {QStringLiteral("cep_004"), edRua->text().trimmed().toUpper()},
            {QStringLiteral("cli_008"), edNumero->text().trimmed().toUpper()},
            {QStringLiteral("cep_003"), edBairro->text().trimmed().toUpper()},
            {QStringLiteral("bai_001"), m_idBairro},
            {QStringLiteral("cidade_desc"), edCidade->text().trimmed().toUpper()},
            {QStringLiteral("uf"), uf},
            {QStringLiteral("cli_009"), edComplemento->text().trimmed().toUpper()},
            {QStringLiteral("cli_007"), edReferencia->text().trimmed().toUpper()},
            {QStringLiteral("bloqueio_delivery"), bloqueio},
            {QStringLiteral("obs_bloqueio"), bloqueio > 0 ? edMotivo->text().trimmed().toUpper() : QString()},
            {QStringLiteral("sit_001"), 4},
            {QStringLiteral("cli_016"), 2},
            {QStringLiteral("usu_001_1"), DadosSessao().iUsuario},
        });
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // The dialog stays open with its data, so the user can correct it and save again;
        // FIdCliente keeps its earlier value, as the assignment never took place.
        TDialog::Danger(QStringLiteral("ALERTA"), e.message());
        return false;
    }
    accept();
    return true;
}

void TfrmDetalheClienteRapido::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        // Goes through the button, so the key takes the same route as a click and does nothing
        // while the button is disabled.
        btSalvar->click();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Escape closes an open list first and the dialog only on the next press, so dismissing
        // suggestions does not lose the form.
        if (grdRuas->isVisible() || grdBairros->isVisible()) {
            grdRuas->hide();
            grdBairros->hide();
            return;
        }
        reject();
        return;
    }
    if (enter(e)) return;  // never the default button
    TfrmModelo::keyPressEvent(e);
}

// Returning true keeps the key from the widget. Lists are handled first, then Down, then Enter in
// the fields; other keys go to the base form.
bool TfrmDetalheClienteRapido::eventFilter(QObject* o, QEvent* ev) {
    if (ev->type() != QEvent::KeyPress) return TfrmModelo::eventFilter(o, ev);
    auto* k = static_cast<QKeyEvent*>(ev);
    if (k->key() == Qt::Key_F5) {
        btSalvar->click();
        return true;
    }
    if (o == grdRuas || o == grdBairros) {
        auto* g = static_cast<QTableWidget*>(o);
        if (enter(k)) {
            (g == grdRuas) ? EscolheRua(g->currentRow()) : EscolheBairro(g->currentRow());
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            g->hide();
            (g == grdRuas ? static_cast<QWidget*>(edRua) : edCidade)->setFocus();
            return true;
        }
        // Arrows and the other keys stay with the table, which uses them to move between rows.
        return false;
    }
    // Down enters a list only when it is open; otherwise it falls through to the base form like
    // any other key.
    if (k->key() == Qt::Key_Down) {
        if (o == edRua && grdRuas->isVisible()) {
            grdRuas->setFocus();
            return true;
        }
        if (o == edBairro && grdBairros->isVisible()) {
            grdBairros->setFocus();
            return true;
        }
    }
    if (!enter(k)) return TfrmModelo::eventFilter(o, ev);
    if (o == edRua) {
        grdRuas->hide();
        // Goes straight to the number instead of to the next widget in the tab order.
        edNumero->setFocus();
    } else if (o == edBairro) {
        // Closed first, or the editingFinished handler would still take the user to be choosing
        // from it.
        grdBairros->hide();
        ui::ExecutaManipulador([this] { VerificaBairro(); });
        // Leaving edBairro fires editingFinished as well; once the name has a key, that second
        // check returns at once.
        edCidade->setFocus();
    } else if (o == cbBloqueio) {
        // The reason is visible only with a block chosen; without one this is the last field, so
        // Enter saves.
        if (edMotivo->isVisible()) edMotivo->setFocus();
        else btSalvar->click();
    } else if (o == edMotivo) {
        btSalvar->click();
    } else {
        focusNextChild();
    }
    // Enter is consumed in every branch above, so it reaches neither the field nor the dialog's
    // default button.
    return true;
}

// ---- TfrmCadastroRapido ----

TfrmCadastroRapido::TfrmCadastroRapido(QWidget* sender) : TfrmModelo(sender) {
    setObjectName(QStringLiteral("frmCadastroRapido"));
    setWindowTitle(QStringLiteral("Cadastro Rápido"));
    ui::AjustaNaTela(this, QSize(520, 300));
    auto* lay = new QVBoxLayout(pnPrincipal);
    // One validator serves phone and CPF, and the dialog owns it. The pattern also accepts empty
    // text, so whether a field may stay blank is decided in Confirma.
    const auto numeros = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this);
    edNome = campo(QStringLiteral("edNome"));
    edTelefone = campo(QStringLiteral("edTelefone"), false);
    edTelefone->setValidator(numeros);
    edTelefone->setMaxLength(20);
    edCpf = campo(QStringLiteral("edCpf"), false);
    edCpf->setValidator(numeros);
    // A CPF has 11 digits; with no mask here, the text holds digits only.
    edCpf->setMaxLength(11);
    lay->addWidget(new QLabel(QStringLiteral("Nome do Cliente (complete com Sobrenome)")));
    lay->addWidget(edNome);
    lay->addWidget(new QLabel(QStringLiteral("Telefone")));
    lay->addWidget(edTelefone);
    lay->addWidget(new QLabel(QStringLiteral("CPF do Cliente")));
    lay->addWidget(edCpf);
    lay->addStretch();
    btOK = CriaBotao(QStringLiteral("btOK"), QStringLiteral("OK"), QStringLiteral("✓"));
    btOK->setAutoDefault(false);
    connect(btOK, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Confirma(); }); });
    for (QLineEdit* e : {edNome, edTelefone, edCpf}) e->installEventFilter(this);
}

// Checks the fields in screen order, stopping at the first refusal, then finds or inserts the
// customer. fIdCliente is set before accept(), so an accepted dialog has its key.
void TfrmCadastroRapido::Confirma() {
    // Returns void, so "return recusa(...)" shows the message, moves the focus and ends Confirma
    // in one statement.
    const auto recusa = [](QLineEdit* e, const QString& texto) {
        TDialog::Danger(QStringLiteral("ALERTA"), texto);
        e->setFocus();
    };
    const QString nome = edNome->text().trimmed().toUpper();
    const QString fone = digitos(edTelefone->text());
    const QString cpf = digitos(edCpf->text());
    if (fRequiredNome && nome.isEmpty()) return recusa(edNome, QStringLiteral("Informe o \"Nome do Cliente\" !"));
    if (fRequiredFone && fone.isEmpty()) return recusa(edTelefone, QStringLiteral("Informe o \"Telefone do Cliente\" !"));
    if (fRequiredCpf && cpf.isEmpty()) return recusa(edCpf, QStringLiteral("Informe o \"CPF do Cliente\" !"));
    // An optional CPF may be blank, but once typed it must be valid.
    if (!cpf.isEmpty() && !ValidaCPF(cpf))
        return recusa(edCpf, QStringLiteral("CPF inválido !\r\n\r\nInforme um Documento válido."));
    try {
        // Only a compulsory CPF is looked up. A customer found is returned as registered, and the
        // name and phone typed here are not written to it; with an optional CPF a new customer is
        // inserted without this search.
        if (fRequiredCpf) {
            if (const auto existente = registry::TCadastroCliente::BuscaDocumento(cpf, 0)) {
                fIdCliente = existente->Id;
                accept();
                return;
            }
        }
        // Name and phone can be empty here when they were not required. The credit limit of 100
        // and the enabled b_limite_fiado are the same for each customer inserted from this dialog.
        fIdCliente = TSugestoesCliente::InsereCliente({
            {QStringLiteral("cli_002"), nome},
            {QStringLiteral("cli_003"), nome},
            {QStringLiteral("cli_012"), fone},
            {QStringLiteral("cli_004"), cpf},
            {QStringLiteral("bloqueio_delivery"), 0},
            {QStringLiteral("limite_credito"), 100.0},
            {QStringLiteral("b_limite_fiado"), true},
            {QStringLiteral("sit_001"), 4},
            {QStringLiteral("usu_001_1"), DadosSessao().iUsuario},
        });
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // The dialog stays open with its fields as typed, ready for another attempt.
        TDialog::Danger(QStringLiteral("ALERTA"), e.message());
        return;
    }
    accept();
}

bool TfrmCadastroRapido::eventFilter(QObject* o, QEvent* ev) {
    if (ev->type() != QEvent::KeyPress) return TfrmModelo::eventFilter(o, ev);
    auto* k = static_cast<QKeyEvent*>(ev);
    if (!enter(k)) return TfrmModelo::eventFilter(o, ev);
    // Enter walks from name to phone to CPF and then confirms; a disabled CPF is skipped, so the
    // phone confirms directly.
    if (o == edNome) edTelefone->setFocus();
    else if (o == edTelefone && edCpf->isEnabled()) edCpf->setFocus();
    else btOK->click();
    return true;
}

}  // namespace zunfo::delivery
