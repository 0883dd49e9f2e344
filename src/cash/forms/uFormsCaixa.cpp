/*
 * Builds two cash dialogs in code: one counts coins and notes, the other posts a credit or debit
 * for a customer. In the counting form each field carries its face value in cents, and a text
 * change in any of them totals all fields again into FTotal and the label. The movement form takes
 * FIdCliente and, if the direction is fixed, FTipoMovimento from its caller, so both must be set
 * before it is shown. On confirm it validates, posts and closes, in that order; a refusal or an
 * error leaves it open with the input intact.
 */
#include "cash/forms/uFormsCaixa.h"

#include "cash/uMovimentoCreditoCliente.h"
#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uFuncoesDB.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zunfo::caixa {

using Dialog::Sistema::TDialog;

namespace {

struct Face {
    const char* nome;
    const char* rotulo;
    int centavos;
};

// Array order is also screen order: it sets the grid column of each field and the path Enter
// takes, coins first and then notes.
constexpr Face kMoedas[] = {{"edMoeda005", "0,05", 5},   {"edMoeda010", "0,10", 10}, {"edMoeda025", "0,25", 25},
                            {"edMoeda050", "0,50", 50},  {"edMoeda100", "1,00", 100}};
constexpr Face kCedulas[] = {{"edCedula2", "2,00", 200},     {"edCedula5", "5,00", 500},
                             {"edCedula10", "10,00", 1000},  {"edCedula20", "20,00", 2000},
                             {"edCedula50", "50,00", 5000},  {"edCedula100", "100,00", 10000},
                             {"edCedula200", "200,00", 20000}};

// Enter moves to the next count field, the last back to the first.
class TProximoCampo : public QObject {
public:
    // Keeps a reference, not a copy, because the filter is created while the list is still empty
    // and must see the fields appended later. The list has to stay alive as long as the filter
    // handles keys.
    TProximoCampo(QList<QLineEdit*>& campos, QObject* pai) : QObject(pai), m_campos(campos) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
        const int i = static_cast<int>(m_campos.indexOf(static_cast<QLineEdit*>(o)));
        // With 5 coin and 7 note fields the last index is 11, and (11 + 1) % 12 gives 0, the first
        // field. An object not in the list yields -1 and also lands on 0.
        m_campos[(i + 1) % m_campos.size()]->setFocus();
        // Returning true stops the key here, so Enter does not travel on to the dialog, where it
        // could press a button.
        return true;
    }

private:
    QList<QLineEdit*>& m_campos;
};

}  // namespace

TfrmContagemMoedasCedulas::TfrmContagemMoedasCedulas(QWidget* owner) : ui::TfrmModelo(owner) {
    setObjectName(QStringLiteral("frmContagemMoedasCedulas"));
    setWindowTitle(QStringLiteral("Ferramenta auxiliar para contagem de Moedas e Cédulas"));
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(12, 12, 12, 12);
    auto* filtro = new TProximoCampo(Campos, this);
    auto grupo = [&](const QString& titulo, const auto& faces) {
        auto* g = new QGroupBox(titulo, pnPrincipal);
        auto* grade = new QGridLayout(g);
        int coluna = 0;
        for (const Face& f : faces) {
            auto* rotulo = new QLabel(QString::fromUtf8(f.rotulo), g);
            rotulo->setAlignment(Qt::AlignCenter);
            auto* e = new QLineEdit(g);
            e->setObjectName(QString::fromLatin1(f.nome));
            e->setProperty("tag", f.centavos);
            // Allows an empty field or up to six digits, so 999999 is the largest count that can
            // be typed. The validator restrains typing only; setText() from code bypasses it.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), e));
            e->setMinimumSize(72, 44);
            e->setAlignment(Qt::AlignCenter);
            e->setStyleSheet(QStringLiteral("font-size: 16px;"));
            e->installEventFilter(filtro);
            // textChanged also fires for setText(), and recalcula() writes to lblTotal, which is
            // created after this loop. Giving a field an initial text here would use that pointer
            // too early.
            connect(e, &QLineEdit::textChanged, this, [this] { recalcula(); });
            grade->addWidget(rotulo, 0, coluna);
            grade->addWidget(e, 1, coluna++);
            Campos.append(e);
        }
        lay->addWidget(g);
    };
    grupo(QStringLiteral("Informe a Quantidade de MOEDAS"), kMoedas);
    grupo(QStringLiteral("Informe a Quantidade de CÉDULAS"), kCedulas);
    auto* titulo = new QLabel(QStringLiteral("TOTAL CONTABILIZADO"), pnPrincipal);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lblTotal = new QLabel(pnPrincipal);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignCenter);
    lblTotal->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: bold; color: #1F4E79;"));
    lay->addWidget(titulo);
    lay->addWidget(lblTotal);
    btnOK = CriaBotao(QStringLiteral("btnOK"), QStringLiteral("OK"), QString());
    connect(btnOK, &QPushButton::clicked, this, [this] { accept(); });
    // No textChanged has fired yet, so this first call sets FTotal and fills the label for the
    // empty fields.
    recalcula();
}

// Passes each field's raw text with its face value, so 3 typed under 0,25 goes in as the pair "3"
// and 25. Starting from scratch each time leaves no running total to drift.
void TfrmContagemMoedasCedulas::recalcula() {
    QList<TContagemCampo> campos;
    for (auto* e : Campos) campos.append({e->text(), e->property("tag").toInt()});
    FTotal = doTotalContagem(campos);
    lblTotal->setText(FormataValor(FTotal));
}

TfrmMovimentoCreditoCliente::TfrmMovimentoCreditoCliente(QWidget* owner) : ui::TfrmModelo(owner) {
    setObjectName(QStringLiteral("frmMovimentoCreditoCliente"));
    setWindowTitle(QStringLiteral("Movimento de Créditos Cliente"));
    auto* lay = new QVBoxLayout(pnPrincipal);
    lay->setContentsMargins(12, 12, 12, 12);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Movimento"), pnPrincipal);
    tipo->setObjectName(QStringLiteral("gbTipoMovimento"));
    auto* lt = new QHBoxLayout(tipo);
    rbDebito = new QRadioButton(QStringLiteral("Débito"), tipo);
    rbDebito->setObjectName(QStringLiteral("rbDebito"));
    rbCredito = new QRadioButton(QStringLiteral("Crédito"), tipo);
    rbCredito->setObjectName(QStringLiteral("rbCredito"));
    lt->addWidget(rbDebito);
    lt->addWidget(rbCredito);
    lay->addWidget(tipo);
    lay->addWidget(new QLabel(QStringLiteral("Valor"), pnPrincipal));
    edValor = new QDoubleSpinBox(pnPrincipal);
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setDecimals(2);
    edValor->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));  // "0,00" whatever the station
    edValor->setMinimum(0);
    // QDoubleSpinBox stops at 99.99 by default, so larger amounts need this limit raised.
    edValor->setMaximum(999999999.99);
    edValor->setMinimumHeight(40);
    edValor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    lay->addWidget(edValor);
    lay->addWidget(new QLabel(QStringLiteral("Motivo"), pnPrincipal));
    edObservacao = new QPlainTextEdit(pnPrincipal);
    edObservacao->setObjectName(QStringLiteral("edObservacao"));
    lay->addWidget(edObservacao, 1);
    auto* aviso = new QLabel(
        QStringLiteral("ATENÇÃO: Movimentos de DÉBITO ou CRÉDITO não são exibidos no extrato de fechamento do Caixa !"),
        pnPrincipal);
    aviso->setWordWrap(true);
    aviso->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold;"));
    lay->addWidget(aviso);
    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), QString());
    btnConfirma = CriaBotao(QStringLiteral("btnConfirma"), QStringLiteral("Confirma"), QString());
    connect(btnConfirma, &QPushButton::clicked, this, [this] { confirma(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    resize(520, 420);
}

// E preselects credit and S debit, and either one locks the choice; an empty FTipoMovimento leaves
// it to the user. Qt will not uncheck the checked button of an exclusive pair, so when the form is
// shown again with an empty type, the user's choice stays.
void TfrmMovimentoCreditoCliente::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    const bool livre = FTipoMovimento.isEmpty();
    rbCredito->setChecked(FTipoMovimento == QLatin1String("E"));
    rbDebito->setChecked(FTipoMovimento == QLatin1String("S"));
    rbCredito->setEnabled(livre);
    rbDebito->setEnabled(livre);
    edValor->setFocus();
}

void TfrmMovimentoCreditoCliente::confirma() {
    const QString tipo = rbCredito->isChecked() ? QStringLiteral("E") : rbDebito->isChecked() ? QStringLiteral("S") : QString();
    TCampoMovimentoCredito campo = TCampoMovimentoCredito::Nenhum;
    // An empty result means accepted. The type is empty if neither button is checked, and it goes
    // to the validation as it is. campo picks the field to focus; if it is still Nenhum, neither
    // field is focused.
    const QString recusa = doValidaMovimentoCredito(edValor->value(), tipo, edObservacao->toPlainText(), &campo);
    if (!recusa.isEmpty()) {
        TDialog::Danger(QStringLiteral("ALERTA"), recusa);
        if (campo == TCampoMovimentoCredito::Valor) edValor->setFocus();
        if (campo == TCampoMovimentoCredito::Motivo) edObservacao->setFocus();
        return;
    }
    try {
        doLancaMovimentoCredito(FIdCliente, edValor->value(), tipo, edObservacao->toPlainText());
    } catch (const EAbort&) {
        // This handler must stand before the one for Exception: an abort passes on with no message
        // box here, and the form is not accepted.
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    accept();
}

}  // namespace zunfo::caixa
