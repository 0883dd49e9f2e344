/*
 * Edits the people counts, CPF and customer of one sale on a copy held in m_venda. The constructor
 * reads the sale, fills the fields and runs the customer code through qrVendacli_001Change, the
 * same path a typed or looked-up code takes. That method keeps the customer in m_venda and the
 * widgets in step, while the counts are collected when saving. Nothing is written until
 * btConfirmaClick hands m_venda to TPessoasMesa::doGrava.
 */
#include "tables/forms/uControleMesaPessoas.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "ui/uBuscaRegistro.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;

TfrmControleMesaPessoas::TfrmControleMesaPessoas(QWidget* owner, int id_empresa, int id_venda) : QDialog(owner) {
    setObjectName(QStringLiteral("frmControleMesaPessoas"));
    setWindowTitle(QStringLiteral("Controle de Mesa - Pessoas"));
    m_venda = TPessoasMesa::doLe(id_empresa, id_venda);
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto numero = [](const char* nome) {
        auto* s = new QSpinBox;
        s->setObjectName(QString::fromLatin1(nome));
        // QSpinBox also holds values set by code to this range, so a stored 12000 would appear as
        // 9999.
        s->setRange(0, 9999);
        s->setMinimumHeight(32);
        return s;
    };
    edtPessoas = numero("edtPessoas");
    edtCouvertM = numero("edtCouvertM");
    edtCouvertF = numero("edtCouvertF");
    edtCpf = new QLineEdit;
    edtCpf->setObjectName(QStringLiteral("edtCpf"));
    edtCpf->setMaxLength(11);
    edtCliente = new QLineEdit;
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    // Nine digits at most keep the code within int: 999999999 is below 2147483647. An empty field
    // is allowed and converts to 0, which means no customer.
    edtCliente->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtCliente));
    btnBuscaCliente = new QPushButton(QStringLiteral("..."));
    btnBuscaCliente->setObjectName(QStringLiteral("btnBuscaCliente"));
    btnBuscaCliente->setToolTip(QStringLiteral("Pesquisar cliente"));
    lblCliente = new QLabel;
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    auto* linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(edtCliente, 1);
    linhaCliente->addWidget(btnBuscaCliente);
    form->addRow(QStringLiteral("Qtde. de pessoas"), edtPessoas);
    form->addRow(QStringLiteral("Masculino"), edtCouvertM);
    form->addRow(QStringLiteral("Feminino"), edtCouvertF);
    form->addRow(QStringLiteral("CPF do cliente"), edtCpf);
    form->addRow(QStringLiteral("Cliente"), linhaCliente);
    form->addRow(QString(), lblCliente);
    raiz->addLayout(form);
    auto* botoes = new QHBoxLayout;
    btConfirma = new QPushButton(QStringLiteral("Salvar"));
    btConfirma->setObjectName(QStringLiteral("btConfirma"));
    btCancela = new QPushButton(QStringLiteral("Cancelar"));
    btCancela->setObjectName(QStringLiteral("btCancela"));
    botoes->addStretch();
    botoes->addWidget(btConfirma);
    botoes->addWidget(btCancela);
    raiz->addLayout(botoes);

    edtPessoas->setValue(m_venda.NroPessoas);
    edtCouvertM->setValue(m_venda.CouvertM);
    edtCouvertF->setValue(m_venda.CouvertF);
    edtCpf->setText(m_venda.Cpf);

    // The default lookup treats Tag 1 as a choice made. Any other value gives nullopt, and
    // acBuscaClienteExecute then leaves the customer as it was.
    BuscaCliente = [](QWidget* dono) -> std::optional<int> {
        ui::TfrmBuscaRegistro busca(dono, TPessoasMesa::SQLBuscaCliente(), {0, 1, 2, 3, 4},
                                    {QStringLiteral("Código"), QStringLiteral("Cliente"), QStringLiteral("Telefone 1"),
                                     QStringLiteral("Telefone 2"), QStringLiteral("Status")},
                                    0, 1, TPessoasMesa::FiltroBuscaCliente(DadosSessao().iEmp), 800, 500, false);
        busca.FTabela = QStringLiteral("cliente");
        busca.exec();
        if (busca.Tag != 1) return std::nullopt;
        return busca.valor_retorno.toInt();
    };
    connect(btnBuscaCliente, &QPushButton::clicked, this, &TfrmControleMesaPessoas::acBuscaClienteExecute);
    // Leaving the field without changing the code triggers no new lookup. After a failed one the
    // field is empty and IdCliente is 0, so both sides compare equal and the alert is not
    // repeated.
    connect(edtCliente, &QLineEdit::editingFinished, this, [this] {
        const int codigo = edtCliente->text().trimmed().toInt();
        if (codigo != m_venda.IdCliente) qrVendacli_001Change(codigo);
    });
    connect(btConfirma, &QPushButton::clicked, this, &TfrmControleMesaPessoas::btConfirmaClick);
    connect(btCancela, &QPushButton::clicked, this, &TfrmControleMesaPessoas::btCancelaClick);

    // Must follow edtCpf->setText above: the handler first copies the CPF field into m_venda, and
    // an empty field would wipe the CPF just read. With aviso off, a sale whose stored customer is
    // not found opens without an alert.
    aviso = false;
    qrVendacli_001Change(m_venda.IdCliente);
    aviso = true;
}

void TfrmControleMesaPessoas::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    edtPessoas->setFocus();
}

// Takes the CPF from the field first, so that doAplicaCliente works with what the user has typed,
// and shows the CPF it leaves in m_venda afterwards. A code of 0 or less removes the customer but
// keeps the CPF.
void TfrmControleMesaPessoas::qrVendacli_001Change(int codigo) {
    m_venda.Cpf = edtCpf->text();
    if (codigo <= 0) {
        m_venda.IdCliente = 0;
        lblCliente->clear();
        edtCliente->clear();
        return;
    }
    const QString nome = TPessoasMesa::doAplicaCliente(m_venda, codigo);
    lblCliente->setText(nome);
    // doAplicaCliente reports an unknown code by leaving IdCliente at 0, so the record is tested
    // and not the returned name.
    if (m_venda.IdCliente == 0) {
        if (aviso) TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Cliente não encontrado !"));
        edtCliente->clear();
        return;
    }
    edtCliente->setText(QString::number(m_venda.IdCliente));
    edtCpf->setText(m_venda.Cpf);
}

void TfrmControleMesaPessoas::acBuscaClienteExecute() {
    edtCliente->setFocus();
    if (!BuscaCliente) return;
    if (const auto codigo = BuscaCliente(this)) qrVendacli_001Change(*codigo);
}

// IdCliente is not copied here because qrVendacli_001Change already keeps it current in m_venda.
// If writing fails, the error is shown and the dialog stays open with the input intact for another
// try.
void TfrmControleMesaPessoas::btConfirmaClick() {
    m_venda.NroPessoas = edtPessoas->value();
    m_venda.CouvertM = edtCouvertM->value();
    m_venda.CouvertF = edtCouvertF->value();
    m_venda.Cpf = edtCpf->text().trimmed();
    try {
        TPessoasMesa::doGrava(m_venda);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    accept();
}

void TfrmControleMesaPessoas::btCancelaClick() { reject(); }

}  // namespace zunfo::mesas
