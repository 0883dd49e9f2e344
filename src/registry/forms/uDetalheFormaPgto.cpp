/*
 * Edits one payment method of the session's company in the formapgto table. The constructor builds
 * the SELECT, INSERT and UPDATE from one column list, hooks the defaults and checks onto
 * qrCadastro, lays out the widgets and then binds each editor to its column with Vincula. The
 * marketplace combos are filled from code lists that can be read again while the form is open. The
 * account field is tied to the "Tipo Fiado" box: changes of dataset state and of that box go
 * through ajustaConta, and mostraConta looks up the name for the number shown.
 */
#include "registry/forms/uDetalheFormaPgto.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uMainDatabase.h"
#include "core/uSessao.h"
#include "registry/uCadastroFormaPgto.h"
#include "ui/uAberturaTela.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uFormHelpers.h"
#include "ui/uQueryTela.h"
#include "ui/uVinculoCampos.h"
#include "ui/uWidgetParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolButton>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;
using ui::TQueryTela;

namespace {
// One list feeds the SELECT, the INSERT and the UPDATE, so a column added here reaches all three.
// A new column that the table keeps as a 0/1 integer must be added to kInteiros as well, or its
// value is bound without the conversion.
const char* const kColunas =
    "for_001, emp_001, for_002, usu_001_1, usu_001_2, dat_001_1, dat_001_2, bandeira_cartao, sfi_codigo, b_fiado, "
    "sit_001, id_conta, b_devolucao, taxa_cartao, ifood, exporta_integracao, deliverymuch, prazo_credito, tef, "
    "indice_tef, nfi_codigo, gera_fiscal, pix_anotaai, vale_credito, tef_smart, nupay_anotaai, credit_anotaai";
// Flags the table keeps as 0/1 integers.
const char* const kInteiros[] = {"tef", "tef_smart", "gera_fiscal", "pix_anotaai", "nupay_anotaai", "credit_anotaai"};

// Each pair holds the code first and the caption second. The code goes into the item's data, which
// is what findData and currentData work with later, and the caption is only shown.
QComboBox* lista(const std::vector<TCodigoLista>& codigos, const char* nome) {
    auto* cb = new QComboBox;
    cb->setObjectName(QString::fromLatin1(nome));
    cb->setMinimumHeight(30);
    for (const TCodigoLista& c : codigos) cb->addItem(c.second, c.first);
    return cb;
}
QCheckBox* caixa(const QString& texto, const char* nome) {
    auto* ck = new QCheckBox(texto);
    ck->setObjectName(QString::fromLatin1(nome));
    return ck;
}
}  // namespace

// The order of the steps matters. The statements and handlers are set up first, then the widgets,
// then the marketplace lists, then the bindings, and the signals that call ajustaConta and
// mostraConta come last, because those slots use edConta, ckFiado and lbConta.
TfrmDetalheFormaPgto::TfrmDetalheFormaPgto(QWidget* sender, int id_forma)
    : TfrmModeloCadastroSimples(sender, QStringLiteral("for_001"), QStringLiteral("sit_001"), id_forma, true, true, true) {
    setObjectName(QStringLiteral("frmDetalheFormaPgto"));
    setWindowTitle(QStringLiteral("Cadastro de Forma de Pagamento"));
    ui::AjustaNaTela(this, QSize(900, 600));
    sTabela = QStringLiteral("formapgto");
    const QString colunas = QString::fromLatin1(kColunas);
    QStringList marcas;
    QStringList sets;
    // Builds the value list and the SET list in step with the columns. For example,
    // "prazo_credito" gives ":prazo_credito" in both lists, while "tef" gives a CASE that turns
    // '1' or 'true' into 1 and anything else, null included, into 0.
    for (QString c : colunas.split(QLatin1Char(','))) {
        c = c.trimmed();
        // The check boxes of the 0/1 columns hand over booleans.
        const bool inteiro = std::find_if(std::begin(kInteiros), std::end(kInteiros),
                                          [&c](const char* i) { return c == QLatin1String(i); }) != std::end(kInteiros);
        const QString valor = inteiro ? QStringLiteral("CASE WHEN CAST(:%1 AS text) IN ('1', 'true') THEN 1 ELSE 0 END").arg(c) : QLatin1Char(':') + c;
        // The company is written from the :id_empresa parameter, which holds the session's
        // company, and not from a value in the record.
        marcas << (c == QLatin1String("emp_001") ? QStringLiteral(":id_empresa") : valor);
        // The two key columns stay out of the SET list, so an update can't move a row to another
        // code or company.
        if (c != QLatin1String("for_001") && c != QLatin1String("emp_001")) sets << c + QStringLiteral(" = ") + valor;
    }
    qrCadastro->SetSQL(QStringLiteral("SELECT %1 FROM formapgto WHERE for_001 = :for_001 AND emp_001 = :id_empresa")
                           .arg(colunas));
    // The columns and the markers pair up by position: marcas gets one entry for each name in
    // kColunas, in the same order.
    qrCadastro->SQLInsert = QStringLiteral("INSERT INTO formapgto (%1) VALUES (%2)").arg(colunas, marcas.join(", "));
    // The row to change is found through the OLD_ parameters of both key columns, since for_001
    // alone doesn't tell the companies' rows apart.
    qrCadastro->SQLUpdate = QStringLiteral("UPDATE formapgto SET %1 WHERE for_001 = :OLD_for_001 AND emp_001 = :OLD_emp_001")
                                .arg(sets.join(", "));
    qrCadastro->SQLDelete = QStringLiteral("DELETE FROM formapgto WHERE for_001 = :for_001 AND emp_001 = :emp_001");
    qrCadastro->SetParam(QStringLiteral("id_empresa"), DadosSessao().iEmp);
    qrCadastro->CamposChave = {QStringLiteral("for_001"), QStringLiteral("emp_001")};
    // The description and the SAT code are made mandatory here, each with a readable label in
    // place of its column name. The labels hold accented letters, hence fromUtf8.
    for (const auto& [c, r] : {std::pair{"for_002", "Descrição"}, {"sfi_codigo", "Forma de Pagamento no SAT"}}) {
        qrCadastro->Campo(QString::fromLatin1(c)).Required = true;
        qrCadastro->Campo(QString::fromLatin1(c)).DisplayLabel = QString::fromUtf8(r);
    }
    // Runs for each new record and copies the defaults from TCadastroFormaPgto::Novo into the
    // dataset, one field per map entry.
    qrCadastro->OnNewRecord = [](TQueryTela& q) {
        const QVariantMap v = TCadastroFormaPgto::Novo();
        for (auto it = v.cbegin(); it != v.cend(); ++it) q.SetValor(it.key(), it.value());
    };
    // The handler already on the dataset is copied before it is replaced. The new one calls it
    // first, so the checks it holds still run ahead of the ones added here.
    const auto verifica = qrCadastro->BeforePost;
    qrCadastro->BeforePost = [this, verifica](TQueryTela& q) {
        verifica(q);
        if (q.Valor(QStringLiteral("ifood")).toString().isEmpty()) q.SetValor(QStringLiteral("ifood"), QStringLiteral(""));
        // The values are collected after the earlier handler and the ifood step have run, so
        // Valida judges the record as it is about to be stored.
        const QVariantMap v = ui::ValoresRegistro(q);
        if (const auto r = TCadastroFormaPgto::Valida(v)) {
            TDialog::Warning(r->Titulo, r->Texto);
            // The focus goes to the field at fault: the account when Valida names id_conta, and
            // the TEF index for whatever else it reports. A new rule on another field needs its
            // own branch here.
            if (r->Campo == QLatin1String("id_conta"))
                edConta->setFocus();
            else
                cbIndiceTef->setFocus();
            // Throwing is what stops the post. Returning from the handler would let the refused
            // record go on to the database.
            throw EAbort();
        }
        // The change date and user are stamped on edits. A new record skips this step and keeps
        // what its defaults put in those two columns.
        if (q.State() == TDataSetState::dsEdit) {
            q.SetValor(QStringLiteral("dat_001_2"), QDateTime::currentDateTime());
            q.SetValor(QStringLiteral("usu_001_2"), DadosSessao().iUsuario);
        }
    };

    auto* grade = new QGridLayout(pnPrincipal);
    auto* gbDados = new QGroupBox(QStringLiteral("Forma de Pagamento"));
    auto* f = new QFormLayout(gbDados);
    edCodigo = new QLineEdit;
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setReadOnly(true);
    edDescricao = new QLineEdit;
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(40);
    cbStatus = lista({{4, QStringLiteral("Ativo")}, {3, QStringLiteral("Inativo")}}, "cbStatus");
    cbBandeira = lista(TCadastroFormaPgto::Bandeiras(), "cbBandeira");
    cbSAT = lista(TCadastroFormaPgto::CodigosSAT(), "cbSAT");
    cbNFCe = lista(TCadastroFormaPgto::CodigosNFCe(), "cbNFCe");
    edTaxaCartao = new QDoubleSpinBox;
    edTaxaCartao->setObjectName(QStringLiteral("edTaxaCartao"));
    edTaxaCartao->setDecimals(2);
    edTaxaCartao->setRange(0, 100);
    edPrazoCredito = new QSpinBox;
    edPrazoCredito->setObjectName(QStringLiteral("edPrazoCredito"));
    edPrazoCredito->setRange(0, 999);
    f->addRow(QString::fromUtf8("Código"), edCodigo);
    f->addRow(QString::fromUtf8("Descrição"), edDescricao);
    f->addRow(QStringLiteral("Status"), cbStatus);
    f->addRow(QString::fromUtf8("Bandeira do cartão"), cbBandeira);
    f->addRow(QStringLiteral("Forma de Pagamento no SAT"), cbSAT);
    f->addRow(QStringLiteral("Forma de Pagamento na NFC-e"), cbNFCe);
    f->addRow(QString::fromUtf8("Taxa Cartão (%)"), edTaxaCartao);
    f->addRow(QString::fromUtf8("Prazo Crédito (Dias)"), edPrazoCredito);
    f->addRow(QString(), new QLabel(QString::fromUtf8("* Para simulação de créditos futuros em conta (Cartões de Crédito)")));
    // The data box takes both rows of the left column, beside the type and TEF boxes on the right.
    // The integrations box goes below and spans the two columns.
    grade->addWidget(gbDados, 0, 0, 2, 1);

    auto* gbTipo = new QGroupBox(QStringLiteral("Tipo"));
    auto* t = new QFormLayout(gbTipo);
    ckFiado = caixa(QStringLiteral("Tipo Fiado"), "ckFiado");
    edConta = new QSpinBox;
    edConta->setObjectName(QStringLiteral("edConta"));
    edConta->setRange(0, 999999999);
    // Qt shows this text in place of the minimum value, so an account of 0, meaning none, appears
    // blank and not as the number 0.
    edConta->setSpecialValueText(QStringLiteral(" "));
    lbConta = new QLabel;
    lbConta->setObjectName(QStringLiteral("lbConta"));
    ckDevolucao = caixa(QString::fromUtf8("Tipo Devolução"), "ckDevolucao");
    ckValeCredito = caixa(QString::fromUtf8("Utiliza como \"Vale Crédito\""), "ckValeCredito");
    ckGeraFiscal = caixa(QStringLiteral("Gerar Cupom Fiscal Automaticamente"), "ckGeraFiscal");
    t->addRow(ckFiado);
    btBuscaConta = new QToolButton;
    btBuscaConta->setObjectName(QStringLiteral("btBuscaConta"));
    btBuscaConta->setText(QStringLiteral("…"));
    btBuscaConta->setToolTip(QStringLiteral("Pesquisar Conta"));
    btBuscaConta->setMinimumSize(32, 28);
    auto* linhaConta = new QHBoxLayout;
    linhaConta->addWidget(edConta, 1);
    linhaConta->addWidget(btBuscaConta);
    t->addRow(QStringLiteral("Conta"), linhaConta);
    t->addRow(QString(), lbConta);
    t->addRow(ckDevolucao);
    t->addRow(ckValeCredito);
    t->addRow(new QLabel(QString::fromUtf8("* Quando o cliente tem \"créditos\" disponíveis no cadastro")));
    t->addRow(ckGeraFiscal);
    grade->addWidget(gbTipo, 0, 1);

    auto* gbTef = new QGroupBox(QStringLiteral("TEF"));
    auto* e = new QFormLayout(gbTef);
    ckTef = caixa(QStringLiteral("TEF Totem"), "ckTef");
    ckTefSmart = caixa(QStringLiteral("TEF Smart"), "ckTefSmart");
    // A blank entry with code -1 goes ahead of the real indexes, so the user can choose no index
    // at all.
    std::vector<TCodigoLista> indices = {{-1, QString()}};
    for (const TCodigoLista& c : TCadastroFormaPgto::IndicesTEF()) indices.push_back(c);
    cbIndiceTef = lista(indices, "cbIndiceTef");
    auto* linhaTef = new QHBoxLayout;
    linhaTef->addWidget(ckTef);
    linhaTef->addWidget(ckTefSmart);
    e->addRow(linhaTef);
    e->addRow(QString::fromUtf8("Indíce no TEF"), cbIndiceTef);
    grade->addWidget(gbTef, 1, 1);

    auto* gbInt = new QGroupBox(QString::fromUtf8("Integrações"));
    auto* in = new QFormLayout(gbInt);
    // Both combos start empty and are filled by CarregaIntegracao further down, once they exist as
    // members, because that method picks the combo from the marketplace name.
    cbIfood = lista({}, "cbIfood");
    cbDeliveryMuch = lista({}, "cbDeliveryMuch");
    ckExportaIntegracao = caixa(QStringLiteral("Integração com a Plataforma Tavlio"), "ckExportaIntegracao");
    ckPixAnotaai = caixa(QStringLiteral("Integra como PIX"), "ckPixAnotaai");
    ckNupayAnotaai = caixa(QStringLiteral("Integra como NuPay"), "ckNupayAnotaai");
    ckCreditAnotaai = caixa(QString::fromUtf8("Integra como Crédito"), "ckCreditAnotaai");
    // The marketplace's own payment codes are registered on its screen; the list is read
    // again afterwards, keeping the choice.
    const auto linhaIntegracao = [this](QComboBox* cb, const char* nome, const QString& tipo) {
        auto* b = new QPushButton(QStringLiteral("Incluir Forma de Pagamento"));
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumHeight(30);
        connect(b, &QPushButton::clicked, this, [this, tipo] {
            ui::ExecutaManipulador([this, tipo] {
                ui::AbreTela(QStringLiteral("TfrmFormaPagamentoIntegracao"), this, {tipo});
                CarregaIntegracao(tipo);
            });
        });
        auto* l = new QHBoxLayout;
        l->addWidget(cb, 1);
        l->addWidget(b);
        return l;
    };
    in->addRow(QStringLiteral("iFood"), linhaIntegracao(cbIfood, "btIncluirFormaIfood", QStringLiteral("IFOOD")));
    in->addRow(QStringLiteral("Delivery Much"),
               linhaIntegracao(cbDeliveryMuch, "btIncluirFormaDeliveryMuch", QStringLiteral("DELIVERYMUCH")));
    in->addRow(ckExportaIntegracao);
    auto* linhaAnota = new QHBoxLayout;
    linhaAnota->addWidget(ckPixAnotaai);
    linhaAnota->addWidget(ckNupayAnotaai);
    linhaAnota->addWidget(ckCreditAnotaai);
    in->addRow(linhaAnota);
    in->addRow(new QLabel(QStringLiteral("* Utilizado também com PIX online do AnotaAi")));
    grade->addWidget(gbInt, 2, 0, 1, 2);
    // The lists are loaded before Vincula ties the combos to their columns, so a stored code has
    // an entry to match from the start.
    CarregaIntegracao(QStringLiteral("IFOOD"));
    CarregaIntegracao(QStringLiteral("DELIVERYMUCH"));

    Vincula(edCodigo, QStringLiteral("for_001"));
    Vincula(edDescricao, QStringLiteral("for_002"));
    Vincula(cbStatus, QStringLiteral("sit_001"));
    Vincula(cbBandeira, QStringLiteral("bandeira_cartao"));
    Vincula(cbSAT, QStringLiteral("sfi_codigo"));
    Vincula(cbNFCe, QStringLiteral("nfi_codigo"));
    Vincula(edTaxaCartao, QStringLiteral("taxa_cartao"));
    Vincula(edPrazoCredito, QStringLiteral("prazo_credito"));
    Vincula(ckFiado, QStringLiteral("b_fiado"));
    Vincula(edConta, QStringLiteral("id_conta"));
    Vincula(ckDevolucao, QStringLiteral("b_devolucao"));
    Vincula(ckValeCredito, QStringLiteral("vale_credito"));
    Vincula(ckGeraFiscal, QStringLiteral("gera_fiscal"));
    Vincula(ckTef, QStringLiteral("tef"));
    Vincula(ckTefSmart, QStringLiteral("tef_smart"));
    Vincula(cbIndiceTef, QStringLiteral("indice_tef"));
    Vincula(cbIfood, QStringLiteral("ifood"));
    Vincula(cbDeliveryMuch, QStringLiteral("deliverymuch"));
    Vincula(ckExportaIntegracao, QStringLiteral("exporta_integracao"));
    Vincula(ckPixAnotaai, QStringLiteral("pix_anotaai"));
    Vincula(ckNupayAnotaai, QStringLiteral("nupay_anotaai"));
    Vincula(ckCreditAnotaai, QStringLiteral("credit_anotaai"));

    // Ticking or clearing the box during an edit opens or closes the account field at once,
    // without waiting for the dataset to change state.
    connect(ckFiado, &QCheckBox::toggled, this, &TfrmDetalheFormaPgto::ajustaConta);
    connect(qrCadastro, &TQueryTela::EstadoAlterado, this, [this] {
        ajustaConta();
        mostraConta();
        // A method without a marketplace code (NULL, from older rows) shows "NENHUMA".
        for (QComboBox* cb : {cbIfood, cbDeliveryMuch}) {
            // A combo that already shows an entry is left alone, and an empty one has nothing to
            // select. What remains is a filled list where the record's code matched no entry.
            if (cb->currentIndex() >= 0 || cb->count() == 0) continue;
            // Signals are held back while the first entry is selected, so this display default
            // isn't announced as a choice made by the user.
            const QSignalBlocker b(cb);
            cb->setCurrentIndex(0);
        }
    });
    connect(edConta, &QSpinBox::valueChanged, this, &TfrmDetalheFormaPgto::mostraConta);
    // Opens the lookup limited to the session's company and to accounts in situation 4. The caller
    // gets the chosen value when Tag is 1, and an invalid QVariant otherwise.
    PesquisaConta = [this] {
        ui::TfrmBuscaRegistro f(this,
                                QStringLiteral("SELECT id_conta, descricao, CAST(fn_situacoes(id_situacao) AS varchar(100)) "
                                               "FROM conta"),
                                {0, 1, 2}, {QStringLiteral("Código"), QStringLiteral("Conta"), QStringLiteral("Status")},
                                0, 1,
                                QStringLiteral("id_empresa = %1 AND id_situacao = 4").arg(DadosSessao().iEmp), 0, 0,
                                false);
        f.exec();
        return f.Tag == 1 ? f.valor_retorno : QVariant();
    };
    connect(btBuscaConta, &QToolButton::clicked, this, [this] {
        ui::ExecutaManipulador([this] {
            if (!edConta->isEnabled()) return;
            const QVariant conta = PesquisaConta();
            // An invalid result means nothing was picked, and the account already in the field
            // stays. A picked one goes in through setValue, which also makes mostraConta refresh
            // the name.
            if (conta.isValid()) edConta->setValue(conta.toInt());
        });
    });
    ui::ValoresBrasil(this);
}

// Any tipo other than "IFOOD" is taken as Delivery Much. The selected code is remembered, the list
// is rebuilt with signals blocked, and the code is then looked up again in the new entries.
void TfrmDetalheFormaPgto::CarregaIntegracao(const QString& tipo) {
    QComboBox* cb = tipo == QLatin1String("IFOOD") ? cbIfood : cbDeliveryMuch;
    const QVariant atual = cb->currentData();
    const QSignalBlocker b(cb);
    cb->clear();
    for (const TCodigoLista& c : TCadastroFormaPgto::CodigosIntegracao(tipo)) cb->addItem(c.second, c.first);
    const int i = cb->findData(atual);
    // If the code is no longer in the list, the first entry is shown. With an empty list, Qt
    // leaves the combo without a selection.
    cb->setCurrentIndex(i < 0 ? 0 : i);
}

void TfrmDetalheFormaPgto::ValidaCamposTJValidate() {
    // The base class goes first, so that whatever it does to the account field is followed by the
    // rule of this form.
    TfrmModeloCadastroSimples::ValidaCamposTJValidate();
    ajustaConta();
}

void TfrmDetalheFormaPgto::ajustaConta() {
    // The pointer starts as null and gets its widget partway through the constructor. A call that
    // arrives before then has nothing to adjust and returns.
    if (!edConta) return;
    // All three conditions must hold. During an edit with "Tipo Fiado" cleared, for example, the
    // account and its search button are both disabled, and the same happens with the box ticked
    // outside an edit.
    edConta->setEnabled(qrCadastro->Active() && qrCadastro->IsEditando() && ckFiado->isChecked());
    if (btBuscaConta) btBuscaConta->setEnabled(edConta->isEnabled());
}

// Shows the account's name below its number. It has no null check, so it must not be called before
// edConta and lbConta are built; the constructor connects it after both.
void TfrmDetalheFormaPgto::mostraConta() {
    const int conta = edConta->value();
    if (conta <= 0) {
        lbConta->clear();
        return;
    }
    QSqlQuery q(MainDatabase());
    // The company and situation are part of the search, so a number that belongs to another
    // company or to an account outside situation 4 is reported as not found, just like one that
    // doesn't exist.
    q.prepare(QStringLiteral("SELECT descricao FROM conta WHERE id_conta = ? AND id_empresa = ? AND id_situacao = 4"));
    q.addBindValue(conta);
    q.addBindValue(DadosSessao().iEmp);
    if (q.exec() && q.next())
        lbConta->setText(q.value(0).toString());
    else
        lbConta->setText(QString::fromUtf8("Conta não encontrada(o)!"));
}

}  // namespace zunfo::registry
