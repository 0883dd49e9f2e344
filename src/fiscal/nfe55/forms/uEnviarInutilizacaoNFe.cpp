/*
 * Dialog that validates a year, a series, a number range and a justification, then asks for that
 * range to be voided, with a second tab listing the ranges already voided. FTipoDocumento selects
 * the model and has to be set before the first show, because showEvent loads the history for it.
 * Inutilizar then takes one of two paths: an NF-e request goes through FNFe and refreshes the
 * list, while an NFC-e request asks for confirmation, goes to the replaceable callback or the
 * NFC-e module, and closes the dialog.
 */
#include "fiscal/nfe55/forms/uEnviarInutilizacaoNFe.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uClock.h"
#include "core/uSessao.h"
#include "fiscal/base/uDFeUtil.h"
#include "fiscal/nfce/uDmNFCe.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "ui/uWidgetParts.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zunfo {

using Dialog::Sistema::TDialog;

TfrmEnviarInutilizacaoNFe::TfrmEnviarInutilizacaoNFe(TdmNFeDados& aNFe, QWidget* parent) : ui::TfrmModelo(parent), FNFe(aNFe) {
    setObjectName(QStringLiteral("frmEnviarInutilizacaoNFe"));
    setWindowTitle(QStringLiteral("Inutilização de Número"));
    auto* l = new QVBoxLayout(pnPrincipal);
    pgcPrincipal = new QTabWidget(pnPrincipal);
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    l->addWidget(pgcPrincipal);
    auto* pagina = new QWidget(pgcPrincipal);
    auto* lp = new QVBoxLayout(pagina);
    auto* campos = new QFormLayout;
    const auto campo = [pagina](const char* nome) {
        auto* e = new QLineEdit(pagina);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMinimumHeight(30);
        // Ten characters parse without overflow as the 64-bit number Inutilizar reads; its range
        // checks then bring the value within int.
        e->setMaxLength(10);
        return e;
    };
    edtAno = campo("edtAno");
    edtNumInicial = campo("edtNumInicial");
    edtNumFinal = campo("edtNumFinal");
    edtSerie = campo("edtSerie");
    campos->addRow(QStringLiteral("Ano"), edtAno);
    campos->addRow(QStringLiteral("Número Inicial"), edtNumInicial);
    campos->addRow(QStringLiteral("Número Final"), edtNumFinal);
    campos->addRow(QStringLiteral("Série"), edtSerie);
    lp->addLayout(campos);
    lp->addWidget(new QLabel(QStringLiteral("Justificativa"), pagina));
    mmJustificativa = new QPlainTextEdit(pagina);
    mmJustificativa->setObjectName(QStringLiteral("mmJustificativa"));
    mmJustificativa->setToolTip(QStringLiteral("* Mínimo de 15 caracteres"));
    lp->addWidget(mmJustificativa, 1);
    auto* dica = new QLabel(QStringLiteral("* Mínimo de 15 caracteres"), pagina);
    dica->setStyleSheet(QStringLiteral("color:#7A0000;"));
    lp->addWidget(dica);
    auto* aviso = new QLabel(QStringLiteral("A inutilização comunica à SEFAZ os números de nota fiscal que não serão utilizados, "
                                            "por quebra de sequência na numeração (salto de números, falha na emissão ou "
                                            "documentos não autorizados). Ela só pode ser feita para números que não foram "
                                            "usados em nenhuma nota autorizada ou denegada."),
                             pagina);
    aviso->setWordWrap(true);
    lp->addWidget(aviso);
    pgcPrincipal->addTab(pagina, QStringLiteral("Inutilização"));
    DBGridHistorico = new QTableWidget(0, 6, pgcPrincipal);
    DBGridHistorico->setObjectName(QStringLiteral("DBGridHistorico"));
    DBGridHistorico->setHorizontalHeaderLabels({QStringLiteral("DATA CADASTRO"), QStringLiteral("DATA RECIBO"),
                                                QStringLiteral("PROTOCOLO"), QStringLiteral("SÉRIE"), QStringLiteral("Nº INICIAL"),
                                                QStringLiteral("Nº FINAL")});
    DBGridHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridHistorico->verticalHeader()->setVisible(false);
    DBGridHistorico->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    pgcPrincipal->addTab(DBGridHistorico, QStringLiteral("Inutilizações Realizadas"));
    btnSair = CriaBotao(QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
    btnInutilizar = CriaBotao(QStringLiteral("btnInutilizar"), QStringLiteral("Inutilizar Número"), QString());
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnInutilizar, &QPushButton::clicked, this, &TfrmEnviarInutilizacaoNFe::Inutilizar);
    ui::AjustaNaTela(this, QSize(720, 560));
}

// An empty FTipoDocumento already counts as NF-e, so the answer is the same before and after
// showEvent writes the default text into it.
bool TfrmEnviarInutilizacaoNFe::IsNFe() const { return FTipoDocumento.isEmpty() || FTipoDocumento == QLatin1String("NF-e"); }

void TfrmEnviarInutilizacaoNFe::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // A widget can receive a show event more than once, for instance after being hidden. The flag
    // keeps later ones from putting the current year back over a typed one and from reading the
    // history again.
    if (FMostrado) return;
    FMostrado = true;
    edtAno->setText(QString::number(Clock::Now().date().year()));
    if (FTipoDocumento.isEmpty()) FTipoDocumento = QStringLiteral("NF-e");
    try {
        // Loaded here rather than in the constructor because the caller sets FTipoDocumento
        // between the two. A failed read is reported and the form stays usable for a request.
        MostraHistorico();
    } catch (const Exception& ex) {
        TDialog::Danger(QStringLiteral("ERRO"), ex.message());
    }
}

void TfrmEnviarInutilizacaoNFe::MostraHistorico() {
    // Both models end in the same list of rows with the same column names, so the filling below
    // does not depend on the source. A failed NFC-e query throws before the grid is touched,
    // leaving the rows shown earlier.
    std::vector<QVariantMap> linhas;
    if (IsNFe()) {
        FNFe.AbrirInutilizacoes();
        linhas = FNFe.qryNFeInutilizacao;
    } else if (!FNFe.ExecuteQueryConsulta(QStringLiteral("SELECT * FROM nfce_inutilizacao WHERE id_empresa = ? ORDER BY id DESC"),
                                          DadosSessao().iEmp, linhas)) {
        throw EDatabaseError(QStringLiteral("Não foi possível ler as inutilizações de NFC-e."));
    }
    DBGridHistorico->setRowCount(int(linhas.size()));
    const auto data = [](const QVariant& v) {
        const QDateTime d = v.toDateTime();
        // A null or unreadable date gives an empty cell, as with a range that has no receipt date.
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
    };
    for (int r = 0; r < int(linhas.size()); ++r) {
        const QVariantMap& l = linhas.at(size_t(r));
        const QStringList t{data(l.value(QStringLiteral("dthr_cadastro"))), data(l.value(QStringLiteral("dthrrecbto"))),
                            l.value(QStringLiteral("protocolo")).toString(), l.value(QStringLiteral("serie")).toString(),
                            l.value(QStringLiteral("num_inicial")).toString(), l.value(QStringLiteral("num_final")).toString()};
        for (int c = 0; c < t.size(); ++c) DBGridHistorico->setItem(r, c, new QTableWidgetItem(t.at(c)));
    }
}

void TfrmEnviarInutilizacaoNFe::Inutilizar() {
    // Succeeds when the trimmed text is a whole number within both bounds; an empty text or "12a"
    // fails the conversion. The upper bounds used below all fit in an int, which keeps the later
    // int() casts lossless.
    const auto numero = [](QLineEdit* e, qlonglong minimo, qlonglong maximo, qlonglong& valor) {
        bool ok = false;
        valor = e->text().trimmed().toLongLong(&ok);
        return ok && valor >= minimo && valor <= maximo;
    };
    // Moves the focus to the offending field before the message, so the user is back on it once
    // the message closes.
    const auto recusa = [](QWidget* w, const QString& texto) {
        w->setFocus();
        TDialog::Danger(QStringLiteral("ERRO"), texto);
    };
    qlonglong ano = 0, inicial = 0, final = 0, serie = 0;
    if (!numero(edtAno, 1, 9998, ano)) return recusa(edtAno, QStringLiteral("Ano informado inválido!"));
    if (!numero(edtNumInicial, 1, 999999998, inicial)) return recusa(edtNumInicial, QStringLiteral("Número Inicial informado inválido!"));
    // The first number is checked before this one because it may serve as the bound: for NFC-e, 50
    // to 50 passes as a single number and 50 to 49 is refused. For NF-e the lower bound is 1.
    if (!numero(edtNumFinal, IsNFe() ? 1 : inicial, 999999998, final))
        return recusa(edtNumFinal, QStringLiteral("Número Final informado inválido!"));
    if (!numero(edtSerie, 1, 998, serie)) return recusa(edtSerie, QStringLiteral("Série informada inválida!"));
    // The length is measured on the text TextoJustificativa returns, which is also the text sent,
    // not on the raw content of the box.
    const QString justificativa = TextoJustificativa(mmJustificativa->toPlainText());
    if (justificativa.size() < 15)
        return recusa(mmJustificativa, QStringLiteral("Digite ao menos 15 caracteres para a justificativa!"));
    try {
        if (IsNFe()) {
            // After an accepted NF-e request the dialog stays open with the refreshed list, ready
            // for another range.
            if (FNFe.InutilizarNumeracaoNFe(int(ano), int(inicial), int(final), int(serie), justificativa)) MostraHistorico();
            return;
        }
        // Only the answer 6 goes on; any other leaves with nothing sent and the fields intact.
        if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja inutilizar a numeração da NFC-e informada ?")) != 6)
            return;
        // A callback set by the caller replaces the module call. The argument order here is year,
        // series, first, last, unlike the NF-e call above, which passes the series after the
        // range.
        if (EnviaInutilizacaoNFCe) EnviaInutilizacaoNFCe(justificativa, int(ano), int(serie), int(inicial), int(final));
        else dmNFCe().doEnviaInutilizacao(justificativa, int(ano), int(serie), int(inicial), int(final));
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Solicitação enviada para o SEFAZ. !"));
        accept();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

}  // namespace zunfo
