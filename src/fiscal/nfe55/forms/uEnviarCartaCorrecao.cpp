/*
 * Builds the correction letter screen: one tab to write and send a letter, another listing the
 * events recorded for the current note. The constructor reads the note's id, prefills the text and
 * sequence from the last letter, opens the events and lists them. Sending goes to the station,
 * after which the list is rebuilt; on a true answer the console, if there is one, is refreshed and
 * the dialog closes with OK.
 */
#include "fiscal/nfe55/forms/uEnviarCartaCorrecao.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "fiscal/nfe55/forms/uCancelarNFe.h"
#include "fiscal/nfe55/forms/uConsultarNFe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "ui/uWidgetParts.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo {

// The station is kept by reference and read again on every send, so it must outlive the dialog and
// stay on the same note while it is open.
TfrmEnviarCartaCorrecao::TfrmEnviarCartaCorrecao(TdmNFeDados& aNFe, QWidget* parent) : ui::TfrmModelo(parent), FNFe(aNFe) {
    setObjectName(QStringLiteral("frmEnviarCartaCorrecao"));
    setWindowTitle(QStringLiteral("Carta de Correção da NF-e"));
    auto* l = new QVBoxLayout(pnPrincipal);
    pgcPrincipal = new QTabWidget(pnPrincipal);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    l->addWidget(pgcPrincipal);

    auto* envio = new QWidget(pgcPrincipal);
    envio->setObjectName(QStringLiteral("tsEnviar"));
    auto* le = new QVBoxLayout(envio);
    le->addWidget(CriaDadosNotaNFe(envio, FNFe, &lblNumero, &lblDestinatario));
    auto* seq = new QHBoxLayout;
    seq->addWidget(new QLabel(QStringLiteral("Sequência"), envio));
    edtSequencia = new QSpinBox(envio);
    edtSequencia->setObjectName(QStringLiteral("edtSequencia"));
    edtSequencia->setRange(1, 99);
    edtSequencia->setMinimumHeight(30);
    seq->addWidget(edtSequencia);
    seq->addStretch();
    le->addLayout(seq);
    // Adjacent literals join into one, so only the commas separate entries: the list holds three
    // notices, each getting its own wrapped label. They carry accents, hence fromUtf8.
    for (const char* aviso :
         {"A Carta de Correção é disciplinada pelo § 1º-A do art. 7º do Convênio S/N, de 15 de dezembro de 1970, e pode ser "
          "utilizada para regularização de erro ocorrido na emissão de documento fiscal, desde que o erro não esteja relacionado "
          "com as variáveis que determinam o valor do imposto, tais como: base de cálculo, alíquota, diferença de preço, "
          "quantidade, valor da operação ou da prestação;",
          "não pode ser utilizada para corrigir os dados cadastrais que impliquem mudança do remetente ou do destinatário, nem "
          "a data de emissão ou de saída;",
          "uma nova Carta de Correção substitui a anterior: ela deve conter todas as correções, inclusive as já enviadas."}) {
        auto* a = new QLabel(QString::fromUtf8(aviso), envio);
        a->setWordWrap(true);
        a->setStyleSheet(QStringLiteral("color:#7A0000;"));
        le->addWidget(a);
    }
    le->addWidget(new QLabel(QStringLiteral("Correção"), envio));
    mmCorrecao = new QPlainTextEdit(envio);
    mmCorrecao->setObjectName(QStringLiteral("mmCorrecao"));
    le->addWidget(mmCorrecao, 1);
    pgcPrincipal->addTab(envio, QStringLiteral("Enviar Carta de Correção"));

    grdCorrecoes = new QTableWidget(0, 4, pgcPrincipal);
    grdCorrecoes->setObjectName(QStringLiteral("grdCorrecoes"));
    grdCorrecoes->setHorizontalHeaderLabels(
        {QStringLiteral("DATA/HORA RECIBO"), QStringLiteral("SEQUÊNCIA"), QStringLiteral("PROTOCOLO"), QStringLiteral("MOTIVO")});
    grdCorrecoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCorrecoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCorrecoes->verticalHeader()->setVisible(false);
    // The reason is the long text, so its column takes the width the other three leave.
    grdCorrecoes->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    pgcPrincipal->addTab(grdCorrecoes, QStringLiteral("Correções Enviadas"));

    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
    btnEnviarCorrecao = CriaBotao(QStringLiteral("btnEnviarCorrecao"), QStringLiteral("Enviar Correção"), QString());
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnEnviarCorrecao, &QPushButton::clicked, this, &TfrmEnviarCartaCorrecao::EnviarCorrecao);

    // The next letter starts from the last one.
    const int id = FNFe.qryNFe.value(QStringLiteral("id")).toInt();
    const TCCeUltima ultima = FNFe.GetCCETextoUltima(id);
    // The whole previous text is loaded because a new letter replaces the earlier one and has to
    // repeat its corrections.
    mmCorrecao->setPlainText(ultima.Texto);
    // The number proposed is the last one plus one: 0 gives 1 and 2 gives 3. The box keeps it
    // between 1 and 99, and the user can still change it.
    edtSequencia->setValue(ultima.Sequencia + 1);
    // MostraEventos walks qryNFeEvento, so the events of this note have to be opened first.
    FNFe.AbrirEventos(id);
    MostraEventos();
    ui::AjustaNaTela(this, QSize(760, 560));
}

// Starts from an empty grid on each call, so calling it again after a send doesn't repeat rows.
void TfrmEnviarCartaCorrecao::MostraEventos() {
    grdCorrecoes->setRowCount(0);
    for (const QVariantMap& e : FNFe.qryNFeEvento) {
        const int r = grdCorrecoes->rowCount();
        grdCorrecoes->insertRow(r);
        const QDateTime d = e.value(QStringLiteral("dthrrecbto")).toDateTime();
        // The order of these values must match the column headings. A missing or invalid receipt
        // date leaves its cell blank.
        const QStringList t{d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString(),
                            e.value(QStringLiteral("sequencia")).toString(), e.value(QStringLiteral("protocolo")).toString(),
                            e.value(QStringLiteral("xmotivo")).toString()};
        for (int c = 0; c < t.size(); ++c) grdCorrecoes->setItem(r, c, new QTableWidgetItem(t.at(c)));
    }
}

// The list is redrawn whatever the station answers. A false answer, an EAbort or a reported error
// keeps the dialog open with the text and sequence as typed.
void TfrmEnviarCartaCorrecao::EnviarCorrecao() {
    try {
        const bool fecha = FNFe.EnviarCartaCorrecao(edtSequencia->value(), mmCorrecao->toPlainText());
        MostraEventos();
        if (!fecha) return;
        // Null when no console exists; the letter is then sent and the dialog closed without a
        // refresh.
        if (TfrmConsultarNFe* c = frmConsultarNFe()) {
            // The send is already done here, so an error while refreshing the console is caught on
            // its own and shown; left to the outer handler, it would skip accept and keep the
            // dialog open as if the letter had not gone.
            try {
                c->AtualizaTela();
            } catch (const Exception& e) {
                Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
            }
        }
        accept();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        Dialog::Sistema::TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace zunfo
