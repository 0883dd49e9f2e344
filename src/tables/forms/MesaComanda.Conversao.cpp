/*
 * Lets the user pick a target table for one tab and hands the pair to TMovimentoMesa::doConverte.
 * The owner fills fNumeroComanda and fNumeroVenda after construction and before showing the
 * window, since both start at 0 and btnConfirmarClick refuses to go on with either at 0. Showing
 * the window or toggling chkListarTodas runs Carrega, which fills m_mesas and the combo box side
 * by side; confirming turns the combo index back into an m_mesas entry. The window is accepted
 * only after doConverte returns without an exception.
 */
#include "tables/forms/MesaComanda.Conversao.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uSessao.h"
#include "tables/forms/uPecasMovimento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;

namespace {
// Pads with zeros to at least two digits and never cuts: 7 gives "07", 123 stays "123".
QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
}  // namespace

TfrmConverterComandaMesa::TfrmConverterComandaMesa(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmConverterComandaMesa"));
    setWindowTitle(QStringLiteral("Converter COMANDA para MESA"));
    resize(560, 360);
    auto* raiz = new QVBoxLayout(this);
    auto* gbComanda = new QGroupBox(QStringLiteral("COMANDA"));
    auto* lc = new QVBoxLayout(gbComanda);
    lblComanda = pecas::Rotulo("lblComanda", QString(), pecas::kEstiloNumero);
    lblComanda->setAlignment(Qt::AlignCenter);
    lc->addWidget(lblComanda);
    raiz->addWidget(gbComanda);

    auto* gbMesas = new QGroupBox(QStringLiteral("MESAS DISPONÍVEIS"));
    auto* lm = new QVBoxLayout(gbMesas);
    cbMesas = new QComboBox;
    cbMesas->setObjectName(QStringLiteral("cbMesas"));
    cbMesas->setMinimumHeight(44);
    lm->addWidget(cbMesas);
    chkListarTodas = new QCheckBox(QStringLiteral("Listar também as Mesas ( OCUPADAS e PRÉ-FECHADAS )"));
    chkListarTodas->setObjectName(QStringLiteral("chkListarTodas"));
    lm->addWidget(chkListarTodas);
    raiz->addWidget(gbMesas);

    chkPagamentosAntecipados = new QCheckBox(QStringLiteral("Transferir Pagamentos Antecipados"));
    chkPagamentosAntecipados->setObjectName(QStringLiteral("chkPagamentosAntecipados"));
    chkPagamentosAntecipados->setChecked(true);
    raiz->addWidget(chkPagamentosAntecipados);
    lblAtencao = pecas::Rotulo("lblAtencao", QStringLiteral("* ATENÇÃO: Cuidado para não misturar consumo de Clientes diferentes."),
                               QStringLiteral("color: #B00000; font-weight: bold;"));
    raiz->addWidget(lblAtencao);
    raiz->addStretch();
    btnConfirmar = pecas::Botao("btnConfirmar", QStringLiteral("Confirmar"), 0, 52);
    raiz->addWidget(btnConfirmar);

    // The signal carries a bool that Carrega does not take; Qt drops it, and Carrega reads the
    // check box itself.
    connect(chkListarTodas, &QCheckBox::toggled, this, &TfrmConverterComandaMesa::Carrega);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmConverterComandaMesa::btnConfirmarClick);
}

void TfrmConverterComandaMesa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loading waits for the show event because the tab number is not yet known in the constructor.
    Carrega();
}

// The combo box gets one item per m_mesas entry in the same order, so item 2 is m_mesas[2];
// sorting or filtering only one of them would convert the tab to the wrong table.
void TfrmConverterComandaMesa::Carrega() {
    m_mesas = TMovimentoMesa::doMesasConversao(chkListarTodas->isChecked());
    cbMesas->clear();
    for (const TMesaConversao& m : m_mesas) cbMesas->addItem(m.Descricao);
    // Qt selects the first item added to an empty combo box, so the selection is cleared to force
    // a deliberate choice; a reload also drops an earlier one.
    cbMesas->setCurrentIndex(-1);
    lblComanda->setText(doisDigitos(fNumeroComanda));
}

void TfrmConverterComandaMesa::btnConfirmarClick() {
    if (fNumeroComanda <= 0 || fNumeroVenda <= 0) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Nenhuma COMANDA foi selecionada !"));
        return;
    }
    if (m_mesas.empty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Não existem MESAS disponíveis !"));
        return;
    }
    const int i = cbMesas->currentIndex();
    if (i < 0 || i >= static_cast<int>(m_mesas.size())) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Nenhuma MESA foi selecionada !"));
        return;
    }
    // A copy, so the entry does not depend on m_mesas, which Carrega replaces.
    const TMesaConversao m = m_mesas[i];
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja converter a COMANDA ") +
                                                                  doisDigitos(fNumeroComanda) + QStringLiteral(" para ") +
                                                                  m.Descricao + QStringLiteral(" ?")) !=
        Dialog::Sistema::mrYes)
        return;
    const Projeto& s = DadosSessao();
    // dm() is read only when the data module exists; otherwise the last field goes as 0.
    TSessaoAbertura sessao{s.iUsuario, s.iIDCaixa, NomeComputador(),
                           IsDmCriado() ? dm().FDadosEmpresa.NumeroPedidoPorCanal : 0};
    try {
        TMovimentoMesa::doConverte(fNumeroVenda, fNumeroComanda, m, sessao);
    } catch (const EAbort&) {
        // EAbort goes on to the caller with no error box here, while an Exception shows its
        // message and leaves the window open for another try.
        throw;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    // Status 4 closes the window without the success message.
    if (m.Status != 4)
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Conversão finalizada com sucesso !"));
    accept();
}

}  // namespace zunfo::mesas
