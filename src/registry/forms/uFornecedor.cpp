/*
 * Builds the supplier editing dialog and the supplier search screen that opens it. One query
 * object, qrCadastro, holds the record: the constructor gives it SQL built from a single column
 * list, adds defaults and checks through its hooks, then creates the widgets and ties them to its
 * fields. Lookups for postal code, city and CNPJ write into the query's fields, not into the
 * editors. The widgets with no binding (code, date, person type, CNPJ and CPF) are repainted by
 * mostraRegistro when the query reports a change, and ajustaTipo then decides which of them are
 * enabled.
 */
#include "registry/forms/uFornecedor.h"

#include "core/Classe.Dialog.Message.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/Helper.System.h"
#include "core/uConsultaCNPJ.h"
#include "core/uFuncoesDB.h"
#include "core/uSessao.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/uBuscasEndereco.h"
#include "registry/uCadastroFornecedor.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uFormHelpers.h"
#include "ui/uWidgetParts.h"
#include "ui/uQueryTela.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QToolButton>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;
using ui::TQueryTela;

namespace {
// The one column list behind the SELECT, INSERT and UPDATE. Each name also becomes a parameter
// name, so a column added here reaches all three statements. The constructor splits the text at
// commas and trims each piece, so an entry must be a plain column name, not an expression with a
// comma in it.
const char* const kColunas =
    "id_fornecedor, nome_fantasia, razao_social, id_usuario_cadastro, id_empresa, endereco_logradouro, "
    "endereco_numero, endereco_bairro, endereco_cidade, endereco_uf, endereco_cep, endereco_complemento, id_cidade, "
    "telefone1, telefone2, celular1, celular2, email, site, cnpj, cpf, nome_contato1, nome_contato2, banco, agencia, "
    "conta, data_cadastro, tipo_pessoa, codigo_municipio, codigo_ibge, cnae, inscricao_estadual, inscricao_municipal, "
    "observacoes, id_situacao";

QString somenteNumeros(const QString& s) { return Helper::System::THelperSystem::doSomenteNumeros(s); }

// The editor is created without a parent; the layout it is later added to gives it one, and with
// it an owner. The maximum length counts the punctuation of an input mask too.
QLineEdit* campo(const char* nome, int tamanho) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    e->setMinimumHeight(28);
    return e;
}

}  // namespace

// The order matters: the SQL and the hooks come first, then the widgets, and last the bindings and
// connections, which use the widget pointers and so need them all created.
TfrmDetalheFornecedor::TfrmDetalheFornecedor(QWidget* sender, int id_fornecedor)
    : TfrmModeloCadastroSimples(sender, QStringLiteral("id_fornecedor"), QStringLiteral("id_situacao"), id_fornecedor,
                                true, true, true) {
    setObjectName(QStringLiteral("frmDetalheFornecedor"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedor"));
    const QString colunas = QString::fromLatin1(kColunas);
    // For the column telefone1 the loop adds "telefone1" to semChave, ":telefone1" to marcas and
    // "telefone1 = :telefone1" to sets. The first two must grow together, because the INSERT pairs
    // them by position.
    QStringList semChave, marcas, sets;
    for (QString c : colunas.split(QLatin1Char(','))) {
        c = c.trimmed();
        // The key is left out of both the INSERT and the SET list, since the database generates
        // it.
        if (c == QLatin1String("id_fornecedor")) continue;
        semChave << c;
        marcas << QLatin1Char(':') + c;
        // Company, creation date and creating user are written once, by the INSERT; an UPDATE
        // never changes them.
        if (c != QLatin1String("id_empresa") && c != QLatin1String("data_cadastro") &&
            c != QLatin1String("id_usuario_cadastro"))
            sets << c + QStringLiteral(" = :") + c;
    }
    // The company is part of the condition, so a key that belongs to another company returns no
    // row.
    qrCadastro->SetSQL(QStringLiteral("SELECT %1 FROM fornecedor WHERE id_fornecedor = :id_fornecedor AND id_empresa = "
                                      ":id_empresa")
                           .arg(colunas));
    // The database gives the key; the insert reads it back.
    qrCadastro->SQLInsert =
        QStringLiteral("INSERT INTO fornecedor (%1) VALUES (%2)").arg(semChave.join(", "), marcas.join(", "));
    // The condition uses parameters with the OLD_ prefix, which keeps them apart from the
    // parameters of the same columns that carry new values in the SET list.
    qrCadastro->SQLUpdate = QStringLiteral("UPDATE fornecedor SET %1 WHERE id_fornecedor = :OLD_id_fornecedor AND "
                                           "id_empresa = :OLD_id_empresa")
                                .arg(sets.join(", "));
    qrCadastro->SQLDelete =
        QStringLiteral("DELETE FROM fornecedor WHERE id_fornecedor = :id_fornecedor AND id_empresa = :id_empresa");
    qrCadastro->CamposChave = {QStringLiteral("id_fornecedor")};
    // Only the first element names std::pair; the list's type is deduced from it and the second
    // pair of braces converts to it. The labels go through fromUtf8 because "Razão social" has an
    // accent, while the column names are plain ASCII.
    for (const auto& [c, r] : {std::pair{"nome_fantasia", "Fornecedor"}, {"razao_social", "Razão social"}}) {
        qrCadastro->Campo(QString::fromLatin1(c)).Required = true;
        qrCadastro->Campo(QString::fromLatin1(c)).DisplayLabel = QString::fromUtf8(r);
    }
    // A new record starts with the values of TCadastroFornecedor::Novo, each map key being a
    // column name.
    qrCadastro->OnNewRecord = [](TQueryTela& q) {
        const QVariantMap v = TCadastroFornecedor::Novo();
        for (auto it = v.cbegin(); it != v.cend(); ++it) q.SetValor(it.key(), it.value());
    };
    // The hook already installed is copied before it is replaced, and the new one calls it first.
    // Without this copy the checks it carries would be lost when the assignment below overwrites
    // it.
    const auto obrigatorios = qrCadastro->BeforePost;
    qrCadastro->BeforePost = [this, obrigatorios](TQueryTela& q) {
        obrigatorios(q);
        const QVariantMap v = ui::ValoresRegistro(q);
        // Valida returns a value only when something is wrong. The message is shown, the focus
        // goes to the CPF box if the result names "cpf" and to the CNPJ box in any other case, and
        // the post is abandoned.
        if (const auto r = TCadastroFornecedor::Valida(v)) {
            Classe::Dialog::Message::TDialogMessage::ShowMessageDialog(
                r->Texto, r->Titulo, Classe::Dialog::Message::TMsgDlgType::mtWarning, {QStringLiteral("OK")});
            (r->Campo == QLatin1String("cpf") ? edCPF : edCNPJ)->setFocus();
            // Throwing leaves the hook at once, so a refused record keeps both documents as they
            // were typed; the clearing below happens only after the check has passed.
            throw EAbort();
        }
        // Only the document of the person type is kept.
        q.SetValor(v.value(QStringLiteral("tipo_pessoa")).toString() == QLatin1String("F") ? QStringLiteral("cnpj")
                                                                                          : QStringLiteral("cpf"),
                   QVariant());
    };
    // The search dialog counts as confirmed only when it closes with Tag 1. In any other case the
    // result is an invalid QVariant, which is why the callers test isValid before they write a
    // field.
    Pesquisa = [this](const QString& sql, const QList<int>& colunas, const QStringList& captions) {
        ui::TfrmBuscaRegistro f(this, sql, colunas, captions, 0, 0, QString(), 0, 0, false);
        f.exec();
        return f.Tag == 1 ? f.valor_retorno : QVariant();
    };

    // ---- widgets ----
    // The groups scroll when the screen is shorter than the form.
    auto* layPrincipal = new QVBoxLayout(pnPrincipal);
    layPrincipal->setContentsMargins(0, 0, 0, 0);
    auto* rolagem = new QScrollArea;
    rolagem->setObjectName(QStringLiteral("sbPrincipal"));
    rolagem->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the scroll area, and with the horizontal bar switched off
    // only the height scrolls.
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* conteudo = new QWidget;
    rolagem->setWidget(conteudo);
    // These two calls must come after setWidget, because QScrollArea::setWidget turns on the
    // automatic background fill of the widget it receives.
    rolagem->viewport()->setAutoFillBackground(false);
    conteudo->setAutoFillBackground(false);
    layPrincipal->addWidget(rolagem);
    auto* grade = new QGridLayout(conteudo);
    auto* gbDados = new QGroupBox(QStringLiteral("Dados do Fornecedor"));
    auto* fd = new QFormLayout(gbDados);
    edCodigo = campo("edCodigo", 10);
    // Read-only and without focus, so the Tab key passes over it; mostraRegistro writes its text.
    // The date box below works the same way.
    edCodigo->setReadOnly(true);
    edCodigo->setFocusPolicy(Qt::NoFocus);
    edDataCadastro = campo("edDataCadastro", 20);
    edDataCadastro->setReadOnly(true);
    edDataCadastro->setFocusPolicy(Qt::NoFocus);
    cbStatus = new QComboBox;
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    // The number stored with each text is its id_situacao code: 4 for "Ativo" and 3 for "Inativo".
    // The combo is bound to that column further down.
    cbStatus->addItem(QStringLiteral("Ativo"), 4);
    cbStatus->addItem(QStringLiteral("Inativo"), 3);
    auto* linhaCodigo = new QWidget;
    auto* lc = new QHBoxLayout(linhaCodigo);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(edCodigo);
    lc->addWidget(new QLabel(QStringLiteral("Cadastro")));
    lc->addWidget(edDataCadastro);
    lc->addWidget(new QLabel(QStringLiteral("Status")));
    lc->addWidget(cbStatus);
    fd->addRow(QStringLiteral("Código"), linhaCodigo);
    // Both radio buttons end up as children of this widget. Qt makes sibling radio buttons exclude
    // each other, so sharing a parent is what makes them a pair.
    auto* gbTipo = new QWidget;
    gbTipo->setObjectName(QStringLiteral("rgTipo"));
    auto* lt = new QHBoxLayout(gbTipo);
    lt->setContentsMargins(0, 0, 0, 0);
    rbJuridica = new QRadioButton(QStringLiteral("Jurídica"));
    rbJuridica->setObjectName(QStringLiteral("rbJuridica"));
    rbFisica = new QRadioButton(QStringLiteral("Física"));
    rbFisica->setObjectName(QStringLiteral("rbFisica"));
    lt->addWidget(rbJuridica);
    lt->addWidget(rbFisica);
    lt->addStretch();
    fd->addRow(QStringLiteral("Tipo"), gbTipo);
    edFantasia = campo("edFantasia", 100);
    edRazao = campo("edRazao", 100);
    fd->addRow(QStringLiteral("Fornecedor *"), edFantasia);
    fd->addRow(QStringLiteral("Razão social *"), edRazao);
    edCNPJ = campo("edCNPJ", 18);
    // The mask holds 14 digits and 4 punctuation signs, which gives the length of 18; the CPF
    // below has 11 and 3, giving 14. A 9 in the mask demands a digit, and Qt emits editingFinished
    // for a masked box only when the mask is satisfied. The text includes the punctuation, so it
    // is reduced to digits before it is compared or stored.
    edCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    edCPF = campo("edCPF", 14);
    edCPF->setInputMask(QStringLiteral("999.999.999-99;_"));
    btPesquisaCNPJ = CriaLupa("btPesquisaCNPJ", QStringLiteral("PESQUISAR CNPJ NO SEFAZ"));
    btPesquisaCNPJ->setText(QStringLiteral("Consultar"));
    auto* cpfLinha = new QWidget;
    auto* lcpf = new QHBoxLayout(cpfLinha);
    lcpf->setContentsMargins(0, 0, 0, 0);
    lcpf->addWidget(new QLabel(QStringLiteral("CPF")));
    lcpf->addWidget(edCPF);
    auto* docs = ComBotao(edCNPJ, btPesquisaCNPJ, cpfLinha);
    fd->addRow(QStringLiteral("CNPJ"), docs);
    edIE = campo("edIE", 20);
    edIM = campo("edIM", 20);
    edCNAE = campo("edCNAE", 20);
    auto* insc = new QWidget;
    auto* li = new QHBoxLayout(insc);
    li->setContentsMargins(0, 0, 0, 0);
    li->addWidget(edIE);
    li->addWidget(new QLabel(QStringLiteral("I.M.")));
    li->addWidget(edIM);
    li->addWidget(new QLabel(QStringLiteral("CNAE")));
    li->addWidget(edCNAE);
    fd->addRow(QStringLiteral("I.E."), insc);
    // The grid has two columns: this group and the bank group span both, while address and contact
    // stand side by side in the row between them.
    grade->addWidget(gbDados, 0, 0, 1, 2);

    auto* gbEndereco = new QGroupBox(QStringLiteral("Endereço"));
    auto* fe = new QFormLayout(gbEndereco);
    edCEP = campo("edCEP", 9);
    btBuscaCEP = CriaLupa("btBuscaCEP", QStringLiteral("Pesquisar CEP"));
    fe->addRow(QStringLiteral("CEP"), ComBotao(edCEP, btBuscaCEP));
    edLogradouro = campo("edLogradouro", 100);
    fe->addRow(QStringLiteral("Endereço"), edLogradouro);
    edNumero = campo("edNumero", 20);
    edComplemento = campo("edComplemento", 100);
    auto* num = new QWidget;
    auto* ln = new QHBoxLayout(num);
    ln->setContentsMargins(0, 0, 0, 0);
    ln->addWidget(edNumero);
    ln->addWidget(new QLabel(QStringLiteral("Compl.")));
    ln->addWidget(edComplemento, 2);
    fe->addRow(QStringLiteral("Número"), num);
    edBairro = campo("edBairro", 100);
    fe->addRow(QStringLiteral("Bairro"), edBairro);
    // At most nine characters are accepted, so the largest number, 999999999, still fits in the
    // int that ConsultaCidade converts it to.
    edIdCidade = campo("edIdCidade", 9);
    edIdCidade->setMaximumWidth(100);
    btBuscaCidade = CriaLupa("btBuscaCidade", QStringLiteral("Pesquisar Cidade"));
    edCidade = campo("edCidade", 100);
    fe->addRow(QStringLiteral("Cidade"), ComBotao(edIdCidade, btBuscaCidade, edCidade));
    edUF = campo("edUF", 2);
    edUF->setMaximumWidth(50);
    edCodigoMunicipio = campo("edCodigoMunicipio", 20);
    edCodigoIBGE = campo("edCodigoIBGE", 20);
    auto* uf = new QWidget;
    auto* lu = new QHBoxLayout(uf);
    lu->setContentsMargins(0, 0, 0, 0);
    lu->addWidget(edUF);
    lu->addWidget(new QLabel(QStringLiteral("Cód. Município")));
    lu->addWidget(edCodigoMunicipio);
    lu->addWidget(new QLabel(QStringLiteral("IBGE")));
    lu->addWidget(edCodigoIBGE);
    fe->addRow(QStringLiteral("UF"), uf);
    grade->addWidget(gbEndereco, 1, 0);

    auto* gbContato = new QGroupBox(QStringLiteral("Contato"));
    auto* fc = new QFormLayout(gbContato);
    edTelefone1 = campo("edTelefone1", 20);
    edTelefone2 = campo("edTelefone2", 20);
    edCelular1 = campo("edCelular1", 20);
    edCelular2 = campo("edCelular2", 20);
    edEmail = campo("edEmail", 100);
    edSite = campo("edSite", 100);
    edContato1 = campo("edContato1", 100);
    edContato2 = campo("edContato2", 100);
    fc->addRow(QStringLiteral("Telefone 1"), edTelefone1);
    fc->addRow(QStringLiteral("Telefone 2"), edTelefone2);
    fc->addRow(QStringLiteral("Celular 1"), edCelular1);
    fc->addRow(QStringLiteral("Celular 2"), edCelular2);
    fc->addRow(QStringLiteral("E-mail"), edEmail);
    fc->addRow(QStringLiteral("Site"), edSite);
    fc->addRow(QStringLiteral("Contato 1"), edContato1);
    fc->addRow(QStringLiteral("Contato 2"), edContato2);
    grade->addWidget(gbContato, 1, 1);

    auto* gbBanco = new QGroupBox(QStringLiteral("Dados Bancários / Observações"));
    auto* lb = new QGridLayout(gbBanco);
    edBanco = campo("edBanco", 100);
    edAgencia = campo("edAgencia", 20);
    edConta = campo("edConta", 20);
    lb->addWidget(new QLabel(QStringLiteral("Banco")), 0, 0);
    lb->addWidget(edBanco, 0, 1);
    lb->addWidget(new QLabel(QStringLiteral("Agência")), 0, 2);
    lb->addWidget(edAgencia, 0, 3);
    lb->addWidget(new QLabel(QStringLiteral("Conta")), 0, 4);
    lb->addWidget(edConta, 0, 5);
    mmObservacoes = new QPlainTextEdit;
    mmObservacoes->setObjectName(QStringLiteral("mmObservacoes"));
    mmObservacoes->setMaximumHeight(70);
    // The notes span six grid columns, the width of the three label and editor pairs in the row
    // above.
    lb->addWidget(mmObservacoes, 1, 0, 1, 6);
    grade->addWidget(gbBanco, 2, 0, 1, 2);

    // The pairs copy the widget pointers, so this table must stay after the creation of every
    // editor in it. The person type, the CNPJ and the CPF are absent because they need extra
    // rules: their own handlers write them to the query and mostraRegistro reads them back.
    const std::pair<QWidget*, const char*> vinculos[] = {
        {cbStatus, "id_situacao"},          {edFantasia, "nome_fantasia"},       {edRazao, "razao_social"},
        {edIE, "inscricao_estadual"},       {edIM, "inscricao_municipal"},       {edCNAE, "cnae"},
        {edCEP, "endereco_cep"},            {edLogradouro, "endereco_logradouro"}, {edNumero, "endereco_numero"},
        {edBairro, "endereco_bairro"},      {edComplemento, "endereco_complemento"}, {edIdCidade, "id_cidade"},
        {edCidade, "endereco_cidade"},      {edUF, "endereco_uf"},               {edCodigoMunicipio, "codigo_municipio"},
        {edCodigoIBGE, "codigo_ibge"},      {edTelefone1, "telefone1"},          {edTelefone2, "telefone2"},
        {edCelular1, "celular1"},           {edCelular2, "celular2"},            {edEmail, "email"},
        {edSite, "site"},                   {edContato1, "nome_contato1"},       {edContato2, "nome_contato2"},
        {edBanco, "banco"},                 {edAgencia, "agencia"},              {edConta, "conta"},
        {mmObservacoes, "observacoes"}};
    for (const auto& [w, c] : vinculos) Vincula(w, QString::fromLatin1(c));

    // Choosing one button also toggles the other off, so both emit the signal; only the one that
    // became checked writes the type. Outside editing nothing is written.
    connect(rbJuridica, &QRadioButton::toggled, this, [this](bool marcado) {
        if (!marcado || !qrCadastro->IsEditando()) return;
        qrCadastro->SetValor(QStringLiteral("tipo_pessoa"), QStringLiteral("J"));
        ajustaTipo();
    });
    connect(rbFisica, &QRadioButton::toggled, this, [this](bool marcado) {
        if (!marcado || !qrCadastro->IsEditando()) return;
        qrCadastro->SetValor(QStringLiteral("tipo_pessoa"), QStringLiteral("F"));
        ajustaTipo();
    });
    // The handlers connected from here on can throw EAbort. They run inside ui::ExecutaManipulador
    // because Qt does not support exceptions that pass through its signal dispatch.
    connect(edCNPJ, &QLineEdit::editingFinished, this, [this] { ui::ExecutaManipulador([this] { ConfereDocumento(false); }); });
    connect(edCPF, &QLineEdit::editingFinished, this, [this] { ui::ExecutaManipulador([this] { ConfereDocumento(true); }); });
    // Qt emits editingFinished on Enter and again when the focus leaves. The modified flag is set
    // only by the user's typing, and clearing it afterwards keeps a second signal from repeating
    // the lookup. The city code below follows the same pattern.
    connect(edCEP, &QLineEdit::editingFinished, this, [this] {
        if (edCEP->isModified()) ui::ExecutaManipulador([this] { ConsultaCep(); });
        edCEP->setModified(false);
    });
    connect(edIdCidade, &QLineEdit::editingFinished, this, [this] {
        if (edIdCidade->isModified()) ui::ExecutaManipulador([this] { ConsultaCidade(); });
        edIdCidade->setModified(false);
    });
    connect(btBuscaCEP, &QToolButton::clicked, this, [this] {
        ui::ExecutaManipulador([this] {
            if (!qrCadastro->IsEditando()) return;
            const QVariant v = Pesquisa(TBuscasEndereco::SqlBuscaCep(), {0, 1, 2, 3, 4, 5},
                                        {QStringLiteral("CEP"), QStringLiteral("Endereço"), QStringLiteral("Bairro"),
                                         QStringLiteral("Cidade"), QStringLiteral("Estado"), QStringLiteral("Pais")});
            if (!v.isValid()) return;
            // The chosen code is stored first because ConsultaCep reads the field, not a
            // parameter; from here the path is the same as for a typed code.
            qrCadastro->SetValor(QStringLiteral("endereco_cep"), v.toString());
            ConsultaCep();
        });
    });
    connect(btBuscaCidade, &QToolButton::clicked, this, [this] {
        ui::ExecutaManipulador([this] {
            if (!qrCadastro->IsEditando()) return;
            // The indexes start at 1, with one heading for each of the three. The value returned
            // is taken as the city's key and goes through ConsultaCidade, which fills in the name
            // and state.
            const QVariant v = Pesquisa(TBuscasEndereco::SqlBuscaCidade(), {1, 2, 3},
                                        {QStringLiteral("Cidade"), QStringLiteral("Estado"), QStringLiteral("Pais")});
            if (!v.isValid()) return;
            qrCadastro->SetValor(QStringLiteral("id_cidade"), v.toInt());
            ConsultaCidade();
        });
    });
    connect(btPesquisaCNPJ, &QToolButton::clicked, this, [this] { ui::ExecutaManipulador([this] { ConsultaCNPJ(); }); });
    connect(qrCadastro, &TQueryTela::EstadoAlterado, this, [this] { mostraRegistro(); });
    connect(qrCadastro, &TQueryTela::RegistroAlterado, this, [this] { mostraRegistro(); });
    // Only the three fields shown by unbound widgets need a repaint here. This is also how a
    // number written or cleared by ConfereDocumento gets back to its box.
    connect(qrCadastro, &TQueryTela::CampoAlterado, this, [this](int i) {
        const QString nome = qrCadastro->Fields(i).FieldName();
        if (nome == QLatin1String("tipo_pessoa") || nome == QLatin1String("cnpj") || nome == QLatin1String("cpf"))
            mostraRegistro();
    });
    ui::AjustaNaTela(this, QSize(1000, 700));
}

// Tells whether there is a current row whose fields can be read. mostraRegistro and ajustaTipo ask
// this before they read a field. Active is tested first, so a closed query is not asked for its
// state.
bool TfrmDetalheFornecedor::temRegistro() const {
    // A row being appended to an empty table is not counted among the rows yet.
    return qrCadastro->Active() && (qrCadastro->IsEditando() || !qrCadastro->IsEmpty());
}

// Copies the record into the widgets that have no binding and blanks the text boxes when there is
// no row. It runs on each change of state or record, so it must not write to the query itself.
void TfrmDetalheFornecedor::mostraRegistro() {
    const bool linha = temRegistro();
    const QVariant chave = linha ? qrCadastro->Valor(QStringLiteral("id_fornecedor")) : QVariant();
    // A record being inserted has no key yet, null or 0, so the box shows a preview of the next
    // code. The preview is never put in the field; the real key comes from the database on insert
    // and may differ.
    if (linha && qrCadastro->State() == TDataSetState::dsInsert && (chave.isNull() || chave.toInt() == 0))
        edCodigo->setText(QString::number(TCadastroFornecedor::ProximoCodigoPrevia()));
    else
        edCodigo->setText(linha ? chave.toString() : QString());
    const QDateTime data = linha ? qrCadastro->Valor(QStringLiteral("data_cadastro")).toDateTime() : QDateTime();
    edDataCadastro->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
    // Only "F" means a natural person. With a row present, any other value, null included, is
    // shown as "Jurídica".
    const bool fisica = linha && qrCadastro->Valor(QStringLiteral("tipo_pessoa")).toString() == QLatin1String("F");
    // Without the blockers, setChecked would fire the toggled handlers during editing, and merely
    // showing a record would write tipo_pessoa.
    const QSignalBlocker b1(rbJuridica), b2(rbFisica);
    rbJuridica->setChecked(linha && !fisica);
    rbFisica->setChecked(fisica);
    // The field holds digits only, and the mask puts the punctuation back. setText does not emit
    // editingFinished, so showing a number does not start its check.
    edCNPJ->setText(linha ? qrCadastro->Valor(QStringLiteral("cnpj")).toString() : QString());
    edCPF->setText(linha ? qrCadastro->Valor(QStringLiteral("cpf")).toString() : QString());
    ajustaTipo();
}

// Sets what can be used from two facts: whether the query is being edited and whether the type is
// "F". Editing a record of type "F" enables the CPF box and disables the CNPJ box and its lookup
// button. Field values are not touched here; the document of the other type is dropped only when
// the record is posted.
void TfrmDetalheFornecedor::ajustaTipo() {
    const bool editando = qrCadastro->Active() && qrCadastro->IsEditando();
    const bool fisica = temRegistro() && qrCadastro->Valor(QStringLiteral("tipo_pessoa")).toString() == QLatin1String("F");
    rbJuridica->setEnabled(editando);
    rbFisica->setEnabled(editando);
    edCNPJ->setEnabled(editando && !fisica);
    btPesquisaCNPJ->setEnabled(editando && !fisica);
    edCPF->setEnabled(editando && fisica);
    btBuscaCEP->setEnabled(editando);
    btBuscaCidade->setEnabled(editando);
}

// The inherited method runs first and ajustaTipo after it, so the person type has the last word on
// which document box is enabled. The test skips the call while the radio buttons do not exist.
void TfrmDetalheFornecedor::ValidaCamposTJValidate() {
    TfrmModeloCadastroSimples::ValidaCamposTJValidate();
    if (rbJuridica) ajustaTipo();
}

// Checks the number typed in one of the two document boxes and stores it as digits only. When it
// is refused, both the box and the field are emptied and EAbort ends the handler.
void TfrmDetalheFornecedor::ConfereDocumento(bool cpf) {
    if (!qrCadastro->IsEditando()) return;
    QLineEdit* editor = cpf ? edCPF : edCNPJ;
    const QString coluna = cpf ? QStringLiteral("cpf") : QStringLiteral("cnpj");
    const QString numero = somenteNumeros(editor->text());
    // Comparing digits with digits makes a masked text equal to its stored form, so passing
    // through the box without a change does not repeat the check.
    if (numero == somenteNumeros(qrCadastro->Valor(coluna).toString())) return;  // unchanged
    // An empty number needs no check. The key passed along is 0 for a new record, since a null
    // value converts to 0.
    if (!numero.isEmpty() &&
        !TCadastroFornecedor::ConfereDocumento(coluna, numero, qrCadastro->Valor(QStringLiteral("id_fornecedor")).toInt())) {
        editor->clear();
        qrCadastro->SetValor(coluna, QVariant());
        throw EAbort();
    }
    // An empty number is stored as null, not as an empty string.
    qrCadastro->SetValor(coluna, numero.isEmpty() ? QVariant() : QVariant(numero));
}

// Fills the address from the postal code in the record. An unknown code is passed over without a
// message, unlike an unknown city in ConsultaCidade.
void TfrmDetalheFornecedor::ConsultaCep() {
    if (!qrCadastro->IsEditando()) return;
    const auto e = TBuscasEndereco::BuscaCep(qrCadastro->Valor(QStringLiteral("endereco_cep")).toString());
    if (!e) return;
    // Only blank fields are filled, so what the user already typed is kept. Null and text made of
    // spaces count as blank, but an id_cidade of 0 reads as "0" and is therefore left alone.
    const auto preenche = [this](const char* coluna, const QVariant& valor) {
        const QString c = QString::fromLatin1(coluna);
        if (qrCadastro->Valor(c).toString().trimmed().isEmpty()) qrCadastro->SetValor(c, valor);
    };
    // A result without a city key leaves the field as it is, so no 0 is stored as a reference.
    if (e->IdCidade > 0) preenche("id_cidade", e->IdCidade);
    preenche("endereco_logradouro", e->Logradouro);
    preenche("endereco_cidade", e->Cidade);
    preenche("endereco_bairro", e->Bairro);
    preenche("endereco_uf", e->UF);
}

// Here the city code rules: name and state are overwritten even when they were already filled,
// while ConsultaCep completes only blanks. An empty code leaves both untouched.
void TfrmDetalheFornecedor::ConsultaCidade() {
    if (!qrCadastro->IsEditando()) return;
    const QVariant id = qrCadastro->Valor(QStringLiteral("id_cidade"));
    if (id.isNull() || id.toString().isEmpty()) return;
    const auto c = TBuscasEndereco::BuscaCidade(id.toInt());
    if (!c) {
        TDialog::Warning(QStringLiteral("Atenção"), QStringLiteral("Cidade não encontrada(o)!"));
        // The unknown code is removed before the exception, so the record does not keep a
        // reference to a city that was not found.
        qrCadastro->SetValor(QStringLiteral("id_cidade"), QVariant());
        throw EAbort();
    }
    qrCadastro->SetValor(QStringLiteral("endereco_cidade"), c->Nome);
    qrCadastro->SetValor(QStringLiteral("endereco_uf"), c->UF);
}

// Looks up the company by the CNPJ in the box, which is sent with its punctuation, and copies the
// answer into the record. The ten fields are replaced without a test for blanks, so an empty value
// in the answer also erases what was there. The city key and the CNPJ itself are not changed.
void TfrmDetalheFornecedor::ConsultaCNPJ() {
    if (!qrCadastro->IsEditando()) return;
    ConsultaCNPJComAguarde(edCNPJ->text(), [this](const Sistema::Beans::TConfigEmpresa& e) {
        const std::pair<const char*, QString> valores[] = {
            {"razao_social", e.RazaoSocial}, {"nome_fantasia", e.NomeFantasia},
            {"inscricao_estadual", e.InscricaoEstadual}, {"endereco_logradouro", e.Rua},
            {"endereco_bairro", e.Bairro}, {"endereco_numero", e.Numero},
            {"endereco_cep", e.CEP}, {"endereco_cidade", e.Cidade},
            {"endereco_uf", e.UF}, {"endereco_complemento", e.Complemento}};
        for (const auto& [coluna, valor] : valores) qrCadastro->SetValor(QString::fromLatin1(coluna), valor);
    });
}

// The search screen for suppliers. Its own width is applied only when the caller's settings give
// none, that is, when largura_janela is 0 or less.
TfrmConsFornecedor::TfrmConsFornecedor(QWidget* sender, const ui::TConsultaTabelaUnica& a)
    : TfrmConsCadastro(sender, a, QStringLiteral("frmConsFornecedor"), QStringLiteral("Fornecedores")) {
    // Eleven columns need more than the search screen's design width.
    if (a.largura_janela <= 0) ui::AjustaNaTela(this, QSize(1200, 600));
    // exec blocks until the dialog closes, so the editor can live on the stack for the whole
    // visit.
    AbreDetalhe = [this](int id) {
        TfrmDetalheFornecedor f(this, id);
        f.exec();
    };
}

}  // namespace zunfo::registry
