/*
 * Lets the user search a table and pick one record, whose field iretorno ends up in valor_retorno.
 * CarregaBusca turns the chosen filter item into a field name and has m_consulta run the search;
 * each opening of qrBusca leads to aposAbrir, which updates the grid and btConfirma. The filter
 * items, campos_visiveis and NomesDB share one index, so their order must match. FTabela and
 * fTextoDigitado are read when the dialog is shown and activated, so the caller sets them after
 * construction and before that.
 */
#include "ui/uBuscaRegistro.h"

#include "core/uSessao.h"
#include "ui/uAberturaTela.h"
#include "ui/uConsultaBusca.h"
#include "ui/uFormHelpers.h"
#include "ui/uFrmModelo.h"
#include "ui/uGrade.h"
#include "ui/uGradeBusca.h"
#include "ui/uQueryTela.h"
#include "ui/uTeclaPrevia.h"
#include "ui/uTecladoTouch.h"
#include "ui/uWidgetParts.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zunfo::ui {
namespace {

// Without setAutoDefault(false), Enter in the dialog could press one of these buttons.
QPushButton* botao(QWidget* pai, const QString& nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setMinimumSize(110, 37);
    return b;
}

// The customer list that the lookup of customers offers, as the ribbon opens it.
TConsultaTabelaUnica listaClientes() {
    TConsultaTabelaUnica l;
    l.sql_consulta = QStringLiteral(
        " SELECT    cli_001,  emp_001,  Cli_002,  CLI_012,  CLI_013,  cidade_desc,  cast(fn_situacoes(SIT_001) as "
        "varchar(100)) as situacao,  email,  cep_002 as cep,  cep_004 as rua,  cep_003 as bairro,  cli_008 as numero,  "
        "cli_007 as referencia,  bloqueio_delivery,  sit_001  FROM clientes");
    // Positions in the SELECT above, counted from 0: 0 is cli_001, and 2, 3 and 4 are Cli_002,
    // CLI_012 and CLI_013. The captions follow the same order, so a column added in the middle of
    // the SELECT shifts these numbers.
    l.campos_visiveis_grid = {0, 2, 3, 4};
    l.campos_filtro = {0, 2, 3, 4};
    l.descricao_campos = {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Telefone 1"),
                          QStringLiteral("Telefone 2")};
    l.indice_padrao_filtro = 1;
    // Limits the list to the session's company; an iEmp of 3 gives " emp_001=3".
    l.filtro_where = QStringLiteral(" emp_001=") + QString::number(DadosSessao().iEmp);
    l.largura_janela = 0;
    l.altura_janela = 0;
    return l;
}

}  // namespace

TfrmBuscaRegistro::TfrmBuscaRegistro(QWidget* sender, const QString& sql_consulta, const QList<int>& campos_visiveis_grid,
                                     const QStringList& descricao_campos, int indice_campo_retorno,
                                     int indice_padrao_filtro, const QString& filtro_where, int largura_janela,
                                     int altura_janela, bool modo_touch)
    : QDialog(sender),
      sql(sql_consulta),
      filtro(filtro_where),
      iretorno(indice_campo_retorno),
      campos_visiveis(campos_visiveis_grid),
      caption_campos(descricao_campos) {
    setObjectName(QStringLiteral("frmBuscaRegistro"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(DialogFont(QStringLiteral("Tahoma"), 13, false));
    resize(kLarguraDesenho, kAlturaDesenho);
    setMinimumWidth(kLarguraDesenho);

    qrBusca = new TQueryTela(this);
    qrBusca->setObjectName(QStringLiteral("qrBusca"));
    qrBusca->SomenteLeitura = true;
    qrBusca->LeituraParcial = true;  // 50 rows at a time

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 8, 8, 0);
    lay->setSpacing(6);
    const TLinhaBusca linha = CriaLinhaBusca(this);
    Label1 = linha.Label1;
    edBusca = linha.edBusca;
    Label2 = linha.Label2;
    cbCampoFiltro = linha.cbCampoFiltro;
    btPesquisar = linha.btPesquisar;
    edBusca->setPlaceholderText(QStringLiteral("Pesquisar por"));
    lay->addLayout(linha.Layout);
    cxGrid1 = CriaGradeBusca(this, qrBusca);
    lay->addWidget(cxGrid1, 1);

    grTecladoTouch = new QWidget(this);
    grTecladoTouch->setObjectName(QStringLiteral("grTecladoTouch"));
    grTecladoTouch->setFixedHeight(218);
    auto* teclado = new QHBoxLayout(grTecladoTouch);
    teclado->setContentsMargins(0, 3, 0, 3);
    teclado->setSpacing(0);
    pnAjusteEsquerdo = new QWidget(grTecladoTouch);
    pnAjusteEsquerdo->setObjectName(QStringLiteral("pnAjusteEsquerdo"));
    kbTeclado = new TTecladoTouch(grTecladoTouch);
    teclado->addWidget(pnAjusteEsquerdo);
    teclado->addWidget(kbTeclado);
    teclado->addStretch();
    lay->addWidget(grTecladoTouch);

    pnBotoes = new QWidget(this);
    pnBotoes->setObjectName(QStringLiteral("pnBotoes"));
    pnBotoes->setFixedHeight(49);
    auto* botoes = new QHBoxLayout(pnBotoes);
    // With this direction the first button added stands at the far right: btCancela, then
    // btConfirma and btNovoBairro towards the left.
    botoes->setDirection(QBoxLayout::RightToLeft);
    botoes->setContentsMargins(0, 6, 0, 6);
    btCancela = botao(pnBotoes, QStringLiteral("btCancela"), QStringLiteral("Cancelar"));
    btConfirma = botao(pnBotoes, QStringLiteral("btConfirma"), QStringLiteral("Confirma"));
    btNovoBairro = botao(pnBotoes, QStringLiteral("btNovoBairro"), QStringLiteral("Novo"));
    btNovoBairro->setMinimumWidth(160);
    botoes->addWidget(btCancela);
    botoes->addWidget(btConfirma);
    botoes->addWidget(btNovoBairro);
    botoes->addStretch();
    lay->addWidget(pnBotoes);

    // Both helpers take qrBusca by reference, so the query has to exist before them. It is a child
    // of the dialog and is deleted after the dialog's own members, hence it also outlives them.
    m_consulta = std::make_unique<TConsultaBusca>(*qrBusca, kLimite);
    m_grade = std::make_unique<TGradeBusca>(*cxGrid1, *qrBusca, campos_visiveis, caption_campos, 65);
    // Set before MontaConsulta, so that an opening made there already reaches aposAbrir.
    qrBusca->AfterOpen = [this](TQueryTela&) { aposAbrir(); };
    cxGrid1->Modelo()->CorLinha = [this](int linha) { return corLinha(linha); };

    MontaConsulta();
    // value(i) gives an empty caption when there are fewer captions than visible fields, where an
    // index operator would fail.
    for (int i = 0; i < campos_visiveis.size(); ++i) cbCampoFiltro->addItem(caption_campos.value(i));
    cbCampoFiltro->setCurrentIndex(indice_padrao_filtro);
    // The requested size counts only above these limits, so 0 keeps the designed one.
    if (largura_janela > kLarguraDesenho) resize(largura_janela, height());
    if (altura_janela > 280) resize(width(), altura_janela);
    cabeOConteudo();
    // While f_exec1 is set, AtualizaCaptionsColunas does not resize the window. It is cleared only
    // after the requested size and the first fit are in place; from then on each search may widen
    // the window.
    f_exec1 = false;

    grTecladoTouch->setVisible(modo_touch);
    if (modo_touch) {
        resize(width(), height() + grTecladoTouch->height());  // the list keeps its height
        // Half of what is left beside the keyboard centres it; lround rounds a half up, so a rest
        // of 101 gives 51.
        pnAjusteEsquerdo->setFixedWidth(
            static_cast<int>(std::lround((width() - TTecladoTouch::kLargura - 14) / 2.0)));
    }

    connect(cbCampoFiltro, &QComboBox::currentIndexChanged, this, [this](int i) {
        edBusca->setPlaceholderText(QStringLiteral("Pesquisar por ") + cbCampoFiltro->itemText(i));
    });
    connect(edBusca, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Searching while typing starts at two characters. A single letter or an emptied box
        // leaves the list as it was, whereas btPesquisar searches with any text.
        if (t.size() > 1) ExecutaManipulador([this] { CarregaBusca(); });
    });
    connect(btPesquisar, &QPushButton::clicked, this, [this] { ExecutaManipulador([this] { pesquisar(); }); });
    connect(btConfirma, &QPushButton::clicked, this, [this] { confirma(); });
    connect(btCancela, &QPushButton::clicked, this, [this] { reject(); });
    connect(btNovoBairro, &QPushButton::clicked, this, [this] { ExecutaManipulador([this] { novoRegistro(); }); });
    // Activating a row obeys the same condition as the button, so an empty result cannot be
    // confirmed this way.
    connect(cxGrid1, &TGrade::LinhaAtivada, this, [this] {
        if (btConfirma->isEnabled()) confirma();
    });
    new TTeclaPrevia(this, [this](QKeyEvent* t, QWidget* a) { return teclaPrevia(t, a); });
    edBusca->setFocus();
}

TfrmBuscaRegistro::~TfrmBuscaRegistro() = default;

int TfrmBuscaRegistro::IWhere() const { return m_consulta->IWhere(); }
const QStringList& TfrmBuscaRegistro::NomesDBCampos() const { return m_grade->NomesDB(); }

void TfrmBuscaRegistro::MontaConsulta() {
    m_consulta->Monta(sql, filtro);
    AtualizaCaptionsColunas();
}

void TfrmBuscaRegistro::AtualizaCaptionsColunas() {
    m_grade->AtualizaCaptions();
    if (!f_exec1) cabeOConteudo();
}

// Widens the window until all columns fit, within the screen. Content of 900 with side margins of
// 8 and 8 needs 916; on an area 800 wide that is cut to 784, which leaves 16 for the frame.
void TfrmBuscaRegistro::cabeOConteudo() {
    const QRect area = TfrmModelo::AreaTela(this);
    constexpr int kMolduraLados = 16;  // the window manager's frame
    const QMargins m = layout()->contentsMargins();
    int precisa = cxGrid1->LarguraConteudo() + m.left() + m.right();
    if (!area.isEmpty()) precisa = qMin(precisa, area.width() - kMolduraLados);
    if (precisa <= width()) return;  // grows only: a search never makes the window jump back
    resize(precisa, height());
    // A wider window may run off the right edge, so it moves left just enough. QRect's right() is
    // left + width - 1, hence the + 1, and the qMax keeps the left edge on the screen if the frame
    // is wider than the area.
    if (isVisible() && !area.isEmpty() && frameGeometry().right() > area.right())
        move(qMax(area.left(), area.right() - frameGeometry().width() + 1), y());
}

void TfrmBuscaRegistro::aposAbrir() {
    btConfirma->setEnabled(!qrBusca->IsEmpty());
    m_grade->AposAbrir();
}

// value() returns an empty name for an index of -1 or one beyond the list, and then nothing is
// searched. Captions and width are refreshed only after a search that ran.
void TfrmBuscaRegistro::CarregaBusca() {
    const int item = cbCampoFiltro->currentIndex();
    const QString campo = m_grade->NomesDB().value(item);
    if (campo.isEmpty() || !m_consulta->Pesquisa(campo, edBusca->text())) {
        edBusca->setFocus();
        return;
    }
    AtualizaCaptionsColunas();
}

// The explicit search moves the focus to the first row found, so the keyboard can go on in the
// list; the search while typing leaves the focus in edBusca.
void TfrmBuscaRegistro::pesquisar() {
    CarregaBusca();
    if (!qrBusca->IsEmpty()) {
        cxGrid1->FocaPrimeira();
        cxGrid1->View()->setFocus();
    } else {
        edBusca->setFocus();
    }
}

// With no open query or no rows valor_retorno keeps its former value, although Tag still becomes
// 1. The value is read before done(), which ends the dialog.
void TfrmBuscaRegistro::confirma() {
    if (qrBusca->Active() && !qrBusca->IsEmpty()) valor_retorno = qrBusca->Fields(iretorno).Value();
    Tag = 1;
    done(1);
}

// Esc, btCancela and the window's close button all end here, since QDialog turns closing into
// reject(), so Tag is 0 on each of these ways out.
void TfrmBuscaRegistro::reject() {
    Tag = 0;
    QDialog::reject();
}

// Opens the screen that belongs to FTabela, then reads the query again so that a record just added
// can appear. Another table would need a branch here and also in showEvent, which decides whether
// the button is visible.
void TfrmBuscaRegistro::novoRegistro() {
    if (FTabela == QLatin1String("bairro"))
        AbreTela(QStringLiteral("TfrmDetalheBairro"), this, {0});
    else if (FTabela == QLatin1String("cliente"))
        AbreTela(QStringLiteral("TfrmConsCliente"), this, {}, listaClientes());
    qrBusca->Refresh();
    btConfirma->setEnabled(!qrBusca->IsEmpty());
    edBusca->setFocus();
}

// An invalid colour means the row keeps its normal look. If the query has no limite_credito column
// nothing is coloured; if it has one, a null, zero or negative limit turns the row red.
QColor TfrmBuscaRegistro::corLinha(int linha) const {
    if (FTabela != QLatin1String("cliente")) return {};
    const QVariant limite = cxGrid1->Modelo()->ValorCampo(linha, QStringLiteral("limite_credito"));
    if (!limite.isValid() && qrBusca->IndiceCampo(QStringLiteral("limite_credito")) < 0) return {};
    // no limit at all counts as none given
    if (limite.isNull() || limite.toDouble() <= 0) return EstiloGrade::FundoVermelho();
    return {};
}

bool TfrmBuscaRegistro::IsGridFocused() const { return IsGradeFocada(*cxGrid1); }

// Esc is handled here, before the focused editor or grid can use it; the other keys go to the
// Enter handling of the search line, which confirms or moves on through the two callbacks.
bool TfrmBuscaRegistro::teclaPrevia(QKeyEvent* tecla, QWidget* alvo) {
    if (tecla->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TeclaEnterBusca(tecla, alvo, *cxGrid1, *qrBusca,
                           TLinhaBusca{Label1, edBusca, Label2, cbCampoFiltro, btPesquisar, nullptr},
                           [this] { confirma(); }, [this] { focusNextChild(); });
}

void TfrmBuscaRegistro::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();  // never a default button
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmBuscaRegistro::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const bool cadastro = FTabela == QLatin1String("bairro") || FTabela == QLatin1String("cliente");
    btNovoBairro->setVisible(cadastro);
    btNovoBairro->setText(FTabela == QLatin1String("cliente") ? QStringLiteral("Cadastro de Clientes")
                                                              : QStringLiteral("Cadastrar Bairro"));
    // corLinha depends on FTabela, which may have been set after the rows were first loaded, so
    // they are painted again.
    cxGrid1->View()->viewport()->update();
    edBusca->setFocus();
}

// Puts the caller's first text into the search box once, when the window first becomes active.
// m_textoPosto is set even if that text is empty, so switching to another window and back never
// overwrites what the user typed.
void TfrmBuscaRegistro::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || m_textoPosto) return;
    m_textoPosto = true;
    if (fTextoDigitado.isEmpty()) return;
    // setText fires textChanged, so a text of two or more characters starts the search at once.
    edBusca->setText(fTextoDigitado);
    edBusca->setCursorPosition(static_cast<int>(edBusca->text().size()));
}

}  // namespace zunfo::ui
