/*
 * Modal editor for one electronic invoice, with nine pages of fields and the work of loading,
 * calculating and saving them. Executa sets the operation and callbacks and runs the dialog; the
 * first show event calls Mostrar, which starts a new numbered note or loads the current one. The
 * widgets themselves hold the header and the item being typed, read by Campos and ItemDigitado and
 * written by MostraCampos and MostraItem. Item and coupon rows live in lists of the shared FDados,
 * and removed stored rows wait in FItensExcluidos and FCuponsExcluidos until GravarNota.
 */
#include "fiscal/nfe55/forms/uFrmDetalhesNFe.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uDmHelpers.h"
#include "core/ufrmAvisoSistema.h"
#include "core/uPostagemSessao.h"
#include "fiscal/nfce/forms/uConsultaCstCClassTrib.h"
#include "fiscal/nfe55/forms/uFrmVincularCupomVendas.h"
#include "fiscal/nfe55/uDmNFe.h"
#include "ui/uAlteracoesForm.h"
#include "ui/uAberturaTela.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zunfo {

using Dialog::Sistema::TDialog;
using ufrmAvisoSistema::TTipoMensagem;

namespace {

// The editor now on screen, given out by frmDetalhesNFe(). It is set on the first show and is null
// before that; as a QPointer it also becomes null when the dialog is destroyed.
QPointer<TfrmDetalhesNFe> gEditor;

const QString kNFE = QStringLiteral("NFE");
// The position of a title is its page index. The same order is repeated by the page list in the
// constructor and by the focus cases in MudaAba, so moving or adding a page means changing all of
// them, plus the count of 9 in CriaMenu.
const char* const kPaginas[] = {"1-Dados da Nota Fiscal",  "2-Dados do Emitente",     "3-Dados do Destinatário",
                                "4-Produtos e Serviços",   "5-Transportadora",        "6-Infor. Complementares",
                                "7-Notas Referenciadas",   "8-Cupons Referenciados",  "9-Totalizadores"};

// Reads an amount as shown or typed. A dot is taken as a thousands separator only when a comma is
// present: "R$ 1.234,56" becomes 1234.56, while "12.5" stays 12.5. Empty or unreadable text gives
// 0, so callers cannot tell it from a typed zero.
double Num(const QLineEdit* e) {
    QString t = e->text().trimmed();
    t.remove(QStringLiteral("R$")).remove(QLatin1Char('%')).remove(QLatin1Char(' '));
    if (t.contains(QLatin1Char(','))) t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// Writes with a decimal comma and no thousands separator, the form Num reads back: 1234.5 becomes
// "1234,50". Digits beyond casas are lost, and since the calculations read the fields again, the
// shown rounding is also the value they work with.
void SetNum(QLineEdit* e, double v, int casas = 2) {
    e->setText(QString::number(v, 'f', casas).replace(QLatin1Char('.'), QLatin1Char(',')));
}

// Created without a parent; the layout or scroll area that receives the field later gives it one,
// and with it an owner. A read-only field is greyed but can still be selected and copied.
QLineEdit* Edit(const char* nome, bool somenteLeitura = false) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setMinimumHeight(28);
    if (somenteLeitura) {
        e->setReadOnly(true);
        e->setStyleSheet(QStringLiteral("background:#EFEFEF"));
    }
    return e;
}

QComboBox* Combo(const char* nome, const QStringList& itens = {}) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumHeight(28);
    c->addItems(itens);
    return c;
}

QPushButton* Botao(const char* nome, const QString& texto, const QString& dica = QString()) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(32);
    if (!dica.isEmpty()) b->setToolTip(dica);
    return b;
}

// A caption above its field at (linha, coluna) of a grid.
void Campo(QGridLayout* g, int linha, int coluna, const QString& rotulo, QWidget* w, int colunas = 1) {
    // Each logical row takes two grid rows, caption and field: row 2 fills grid rows 4 and 5.
    // Widgets placed straight on the grid with addWidget use the real row numbers, so they must be
    // worked out from this doubling.
    auto* l = new QLabel(rotulo);
    l->setStyleSheet(QStringLiteral("color:#303030"));
    g->addWidget(l, linha * 2, coluna, 1, colunas);
    g->addWidget(w, linha * 2 + 1, coluna, 1, colunas);
}

QWidget* Guia(const QString& titulo, const QString& frase) {
    auto* f = new QFrame;
    f->setStyleSheet(QStringLiteral("QFrame{background:#FFF8E1;border:1px solid #E0C070;border-radius:4px}"
                                    "QLabel{border:none}"));
    auto* h = new QHBoxLayout(f);
    auto* icone = new QLabel(QStringLiteral("ℹ"));
    icone->setStyleSheet(QStringLiteral("font-size:22px;color:#B07000"));
    // The text is escaped before the line breaks become <br>; the other way round the tags would
    // be escaped too and appear as text.
    auto* t = new QLabel(QStringLiteral("<b>%1</b><br><br>%2")
                             .arg(titulo.toHtmlEscaped(), frase.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"))));
    t->setWordWrap(true);
    h->addWidget(icone);
    h->addWidget(t, 1);
    return f;
}

// Selection is one whole row at a time and cells cannot be edited, so currentRow() is all a
// handler needs to find the matching entry in the list behind the grid.
QTableWidget* Grade(const char* nome, const QStringList& colunas) {
    auto* g = new QTableWidget(0, static_cast<int>(colunas.size()));
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setAlternatingRowColors(true);
    return g;
}

// The table takes ownership of the new item and deletes the one it replaces, so refilling a grid
// does not leak.
void Celula(QTableWidget* g, int linha, int coluna, const QString& texto) {
    g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

// The rows of a search in its result grid, the first selected; the grid shows only with rows.
void MostraResultado(QTableWidget* g, const std::vector<QVariantMap>& linhas, const char* c1, const char* c2) {
    // Grid row i shows linhas[i]. The AutoCompletar methods rely on this when they use the current
    // row as an index into the list of the last search, so the grid must not be sorted or filtered
    // on its own.
    g->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < static_cast<int>(linhas.size()); ++i) {
        Celula(g, i, 0, linhas[static_cast<size_t>(i)].value(QString::fromLatin1(c1)).toString());
        Celula(g, i, 1, linhas[static_cast<size_t>(i)].value(QString::fromLatin1(c2)).toString());
    }
    // Selecting the first row also makes it the current one, so Enter in the grid takes the first
    // match without any arrow key.
    if (!linhas.empty()) g->selectRow(0);
    g->setVisible(!linhas.empty());
    g->raise();
}

QString Dinheiro(double v) { return QStringLiteral("R$ ") + QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

// ---------------------------------------------------------------- creation

TfrmDetalhesNFe::TfrmDetalhesNFe(TdmNFeDados& aDados, QWidget* parent) : ui::TfrmModelo(parent), FDados(aDados) {
    setObjectName(QStringLiteral("frmDetalhesNFe"));
    setWindowTitle(QStringLiteral("Detalhes NF-e"));
    resize(1020, 700);
    // Both lookups are replaceable function members, and the address methods reach the network
    // through them. The IsDmCriado test comes first so that dm() is not called before the data
    // module exists; in that case the answer is "no connection".
    IsExisteConexaoInternet = [] { return IsDmCriado() && dm().IsExisteConexaoInternet(); };
    ConsultaCEP = [](const QString& cep) { return TConsultaCep::DoConsultaCEP(cep); };

    auto* v = new QVBoxLayout(pnPrincipal);
    v->setContentsMargins(6, 6, 6, 6);
    CriaCabecalho(v);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(CriaMenu());
    pgcPrincipal = new QStackedWidget;
    pgcPrincipal->setObjectName(QStringLiteral("pgcPrincipal"));
    // The stack index of each page follows from its place in this list. Building the pages also
    // creates the member widgets and fills FTotais, so they have to exist before MostraCampos runs
    // at the end of the constructor.
    for (QWidget* p : {PaginaNota(), PaginaEmitente(), PaginaDestinatario(), PaginaItens(), PaginaFrete(),
                       PaginaInformacoes(), PaginaReferenciadas(), PaginaCupons(), PaginaTotais()}) {
        // Each page gets its own scroll area, which takes ownership of it and lets it be taller
        // than the window.
        auto* rolagem = new QScrollArea;
        rolagem->setWidgetResizable(true);
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidget(p);
        pgcPrincipal->addWidget(rolagem);
    }
    corpo->addWidget(pgcPrincipal, 1);
    v->addLayout(corpo, 1);

    btnCancelar = CriaBotao(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), QStringLiteral("✖"));
    btnGravar = CriaBotao(QStringLiteral("btnGravar"), QStringLiteral("Gravar"), QStringLiteral("✔"));
    btnProximo = CriaBotao(QStringLiteral("btnProximo"), QStringLiteral("Próximo"), QStringLiteral("▶"));
    btnAnterior = CriaBotao(QStringLiteral("btnAnterior"), QStringLiteral("Anterior"), QStringLiteral("◀"));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    // No bounds check is needed here or below, since MudaAba ignores an index outside the pages.
    connect(btnProximo, &QPushButton::clicked, this, [this] { MudaAba(AbaAtiva() + 1); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { MudaAba(AbaAtiva() - 1); });
    // Keeps QDialog from picking one of these as the default button that Enter presses; Enter
    // serves as Tab in this form.
    for (QPushButton* b : {btnCancelar, btnGravar, btnProximo, btnAnterior}) b->setAutoDefault(false);

    FTimerCliente = new QTimer(this);
    FTimerProduto = new QTimer(this);
    FTimerNCM = new QTimer(this);
    // Starting a running timer restarts it, so a search runs 300 ms after the last keystroke
    // instead of once for each letter typed.
    for (QTimer* t : {FTimerCliente, FTimerProduto, FTimerNCM}) {
        t->setSingleShot(true);
        t->setInterval(300);
    }
    connect(FTimerCliente, &QTimer::timeout, this, [this] { PesquisarClientes(); });
    connect(FTimerProduto, &QTimer::timeout, this, [this] { PesquisarProdutos(); });
    connect(FTimerNCM, &QTimer::timeout, this, [this] { PesquisarNCM(); });

    // Issuer from the company record; series and settings of the station.
    TCamposNFe c;
    TEdicaoNFe::PreencheEmitente(c, FDados.DadosEmpresa());
    // A station not set up yet issues in homologation, series 1, layout 4.00.
    const int serie = FDados.LeInteger(kNFE, QStringLiteral("SERIE"), 1);
    const int serieInicial = FDados.LeInteger(kNFE, QStringLiteral("SERIE_INICIAL"), 0);
    // The series shown is worked out from both settings, the current and the initial one. Mostrar
    // later reads it back from the label to ask for the note number, so this value decides which
    // sequence a new note takes.
    c.Serie = QString::number(TEdicaoNFe::SerieExibida(serie, serieInicial));
    c.Ambiente = FDados.LeInteger(kNFE, QStringLiteral("AMBIENTE"), 1);
    c.MunicipioOcorrencia = FDados.LeString(kNFE, QStringLiteral("MUNICIPIO_OCORRENCIA"), QString());
    c.UFOcorrencia = FDados.LeString(kNFE, QStringLiteral("UF_OCORRENCIA"), QString());
    c.Modelo.clear();
    c.NaturezaOperacao = QStringLiteral("VENDA DE MERCADORIA");
    // These defaults are kept nowhere but in the widgets. Mostrar picks them up again through
    // Campos() and adds the date, number or stored values, so the constructor has to finish before
    // the dialog is shown.
    MostraCampos(c);
    MudaAba(0);
}

TfrmDetalhesNFe::~TfrmDetalhesNFe() {
    // Clears the global pointer as soon as destruction starts, but only if it still points to this
    // editor; one shown later keeps its place.
    if (gEditor == this) gEditor = nullptr;
}

TfrmDetalhesNFe* TfrmDetalhesNFe::frmDetalhesNFe() { return gEditor.data(); }

// Blocks until the editor closes and returns the dialog result: accepted after a successful
// Gravar, rejected after a cancel. Both callbacks may be empty, as they are tested before use.
int TfrmDetalhesNFe::Executa(TdmNFeDados& aDados, TOperacao aOperacao, QWidget* aDono,
                             const std::function<void()>& aAtualizaTela, const std::function<void()>& aStatusBotoes) {
    TfrmDetalhesNFe f(aDados, aDono);
    // These have to be set before exec(), because the first show event runs Mostrar, which
    // branches on FOperacao and calls StatusBotoes.
    f.FOperacao = aOperacao;
    f.AtualizaTela = aAtualizaTela;
    f.StatusBotoes = aStatusBotoes;
    return f.exec();
}

void TfrmDetalhesNFe::CriaCabecalho(QVBoxLayout* v) {
    auto* f = new QFrame;
    f->setObjectName(QStringLiteral("pnlCabecalho"));
    f->setStyleSheet(QStringLiteral("#pnlCabecalho{background:#2A47B7;border-radius:4px} QLabel{color:white}"));
    auto* h = new QHBoxLayout(f);
    auto* titulo = new QLabel(QStringLiteral("Emissão de Nota Fiscal Eletrônica"));
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold"));
    h->addWidget(titulo, 1);
    // The returned labels are more than display: Campos() reads number, series, key and status
    // back from their text, so nothing but the bare value may be written into them.
    auto par = [h](const QString& rotulo, const char* nome) {
        auto* l = new QLabel;
        l->setObjectName(QString::fromLatin1(nome));
        l->setStyleSheet(QStringLiteral("font-weight:bold;color:#FFE680"));
        h->addWidget(new QLabel(rotulo));
        h->addWidget(l);
        h->addSpacing(10);
        return l;
    };
    lblNumero = par(QStringLiteral("Número:"), "lblNumero");
    lblSerie = par(QStringLiteral("Série:"), "lblSerie");
    lblChave = par(QStringLiteral("Chave:"), "lblChave");
    lblSituacao = par(QStringLiteral("Situação:"), "lblSituacao");
    v->addWidget(f);
}

QWidget* TfrmDetalhesNFe::CriaMenu() {
    auto* m = new QFrame;
    m->setObjectName(QStringLiteral("pnlMenu"));
    m->setFixedWidth(240);
    m->setStyleSheet(QStringLiteral("#pnlMenu{background:#F4EFE8;border:1px solid #C1A684;border-radius:4px}"));
    auto* v = new QVBoxLayout(m);
    // Index i ties three things together: the title in kPaginas, the "tag" read on a click and the
    // positions in FImgs and FLbls that MudaAba restyles.
    for (int i = 0; i < 9; ++i) {
        auto* p = new QFrame;
        p->setObjectName(QStringLiteral("pnl%1").arg(i));
        p->setProperty("tag", i);
        p->setMinimumHeight(44);
        p->setCursor(Qt::PointingHandCursor);
        auto* h = new QHBoxLayout(p);
        h->setContentsMargins(4, 2, 4, 2);
        auto* img = new QLabel;
        img->setObjectName(QStringLiteral("img%1").arg(i));
        img->setFixedWidth(22);
        auto* lbl = new QLabel(QString::fromUtf8(kPaginas[i]));
        lbl->setObjectName(QStringLiteral("lbl%1").arg(i));
        h->addWidget(img);
        h->addWidget(lbl, 1);
        // A click lands on the innermost widget, so frame, marker and caption each carry the page
        // index and are watched. With the filter on the frame alone, clicks on the text would
        // depend on how they propagate.
        for (QWidget* w : std::initializer_list<QWidget*>{p, img, lbl}) {
            w->setProperty("tag", i);
            w->installEventFilter(this);
        }
        FImgs.push_back(img);
        FLbls.push_back(lbl);
        v->addWidget(p);
    }
    v->addStretch(1);
    return m;
}

QWidget* TfrmDetalhesNFe::PaginaNota() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(Guia(QStringLiteral("DADOS  DA NOTA FISCAL"),
                      QStringLiteral("Atenção aos campos \"Meio de Pagamento\" e \"Tipo de Documento\": confira-os "
                                     "antes de gravar a Nota Fiscal.")));
    auto* g = new QGridLayout;
    edtModelo = Edit("edtModelo");
    // From here on most combos are saved and loaded by index, not by text. The order of their
    // entries is therefore part of the stored meaning: in cbxAmbiente 0 is production and 1
    // homologation, so inserting an entry in the middle would change notes already saved.
    cbxFinalidade = Combo("cbxFinalidade", TEdicaoNFe::Finalidades());
    cbxVersao = Combo("cbxVersao", {QStringLiteral("3.10"), QStringLiteral("4.00")});
    // Editable so MostraCampos can show a version that is not in the list; on a fixed combo
    // setCurrentText does nothing for a text it does not find.
    cbxVersao->setEditable(true);
    cbxAmbiente = Combo("cbxAmbiente", {QStringLiteral("Produção"), QStringLiteral("Homologação")});
    auto* tipo = new QGroupBox;
    tipo->setObjectName(QStringLiteral("rgTipoDocumento"));
    auto* ht = new QHBoxLayout(tipo);
    rbEntrada = new QRadioButton(QStringLiteral("ENTRADA"));
    rbEntrada->setObjectName(QStringLiteral("rbEntrada"));
    rbSaida = new QRadioButton(QStringLiteral("SAÍDA"));
    rbSaida->setObjectName(QStringLiteral("rbSaida"));
    rbSaida->setChecked(true);
    ht->addWidget(rbEntrada);
    ht->addWidget(rbSaida);
    cbxFormaPagamento = Combo("cbxFormaPagamento", {QStringLiteral("0 - Pagamento à vista"),
                                                    QStringLiteral("1 - Pagamento a prazo"), QStringLiteral("2 - Outro")});
    cbxDestino = Combo("cbxDestino", {QStringLiteral("0 - Interna"), QStringLiteral("1 - Interestadual"),
                                      QStringLiteral("2 - Exterior")});
    edtMunicipioOcorrencia = Edit("edtMunicipioOcorrencia");
    cbxUFOcorrencia = Combo("cbxUFOcorrencia", TEdicaoNFe::UFs());
    edtDataEmissao = Edit("edtDataEmissao");
    edtDataSaida = Edit("edtDataSaida");
    cbxTipoAtendimento = Combo("cbxTipoAtendimento", TEdicaoNFe::TiposAtendimento());
    edtNaturezaOperacao = Edit("edtNaturezaOperacao");
    cbxMeioPagamento = Combo("cbxMeioPagamento", TEdicaoNFe::MeiosPagamento());
    // Starts without a choice. Campos() then returns an empty text instead of the first entry, so
    // a means of payment nobody picked is not passed on as chosen.
    cbxMeioPagamento->setCurrentIndex(-1);
    edtDescricaoPagamento = Edit("edtDescricaoPagamento");
    edtDescricaoPagamento->setToolTip(QStringLiteral("Informe a Descrição da Forma de Pagamento"));
    edtDescricaoPagamento->setPlaceholderText(QStringLiteral("Informe a Descrição da Forma de Pagamento"));
    // Hidden until AtualizaDescricaoPagamento finds code 99 selected. The signal connected below
    // covers a change by the user, and MostraCampos calls the method itself for loaded values.
    edtDescricaoPagamento->setVisible(false);
    connect(cbxMeioPagamento, &QComboBox::currentIndexChanged, this, [this] { AtualizaDescricaoPagamento(); });
    Campo(g, 0, 0, QStringLiteral("Modelo"), edtModelo);
    Campo(g, 0, 1, QStringLiteral("Finalidade da Emissão"), cbxFinalidade);
    Campo(g, 0, 2, QStringLiteral("Versão da NF-e"), cbxVersao);
    Campo(g, 0, 3, QStringLiteral("Ambiente"), cbxAmbiente);
    Campo(g, 1, 0, QStringLiteral("Tipo de Documento"), tipo);
    Campo(g, 1, 1, QStringLiteral("Forma de Pagamento"), cbxFormaPagamento);
    Campo(g, 1, 2, QStringLiteral("Destino da Operação"), cbxDestino);
    Campo(g, 2, 0, QStringLiteral("Munícipio de Ocorrência"), edtMunicipioOcorrencia, 2);
    Campo(g, 2, 2, QStringLiteral("UF"), cbxUFOcorrencia);
    Campo(g, 3, 0, QStringLiteral("Data/Hora de Emissão"), edtDataEmissao);
    Campo(g, 3, 1, QStringLiteral("Data/Hora de Saída/Entrada"), edtDataSaida);
    Campo(g, 3, 2, QStringLiteral("Tipo de Atendimento"), cbxTipoAtendimento, 2);
    Campo(g, 4, 0, QStringLiteral("Natureza da Operação"), edtNaturezaOperacao, 4);
    Campo(g, 5, 0, QStringLiteral("Meio de Pagamento"), cbxMeioPagamento, 2);
    // Real grid row 11 is the field row of logical row 5 (5 * 2 + 1), which puts the description
    // beside the means of payment without a caption of its own.
    g->addWidget(edtDescricaoPagamento, 11, 2, 1, 2);
    v->addLayout(g);
    v->addStretch(1);
    return p;
}

QWidget* TfrmDetalhesNFe::PaginaEmitente() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(Guia(QStringLiteral("DADOS  DO EMITENTE"),
                      QStringLiteral("Informações carregadas automaticamente a partir das configurações do Sistema ZUNFO")));
    auto* g = new QGridLayout;
    // The issuer fields cannot be typed in; the constructor fills them from the company record.
    // They are still read back by Campos(), so the text in them is what goes into the saved note.
    edtEmitCNPJ = Edit("edtEmitCNPJ", true);
    edtEmitRazao = Edit("edtEmitRazao", true);
    edtEmitIE = Edit("edtEmitIE", true);
    cbxEmitRegime = Combo("cbxEmitRegime", {QStringLiteral("1 - Simples Nacional"),
                                            QStringLiteral("2 - Simples Nacional (Excesso de Sublimite de Receita Bruta)"),
                                            QStringLiteral("3 - Regime Normal"), QStringLiteral("4 - MEI")});
    cbxEmitRegime->setEnabled(false);
    edtEmitTelefone = Edit("edtEmitTelefone", true);
    edtEmitCEP = Edit("edtEmitCEP", true);
    edtEmitLogradouro = Edit("edtEmitLogradouro", true);
    edtEmitNumero = Edit("edtEmitNumero", true);
    edtEmitBairro = Edit("edtEmitBairro", true);
    edtEmitCidade = Edit("edtEmitCidade", true);
    edtEmitUF = Edit("edtEmitUF", true);
    edtEmitCodMunicipio = Edit("edtEmitCodMunicipio", true);
    edtEmitAliquotaSN = Edit("edtEmitAliquotaSN", true);
    Campo(g, 0, 0, QStringLiteral("CNPJ / CPF"), edtEmitCNPJ);
    Campo(g, 0, 1, QStringLiteral("Razão Social / Nome"), edtEmitRazao, 3);
    Campo(g, 1, 0, QStringLiteral("Inscrição Estadual"), edtEmitIE);
    Campo(g, 1, 1, QStringLiteral("Regime Tributário"), cbxEmitRegime, 2);
    Campo(g, 1, 3, QStringLiteral("Telefone"), edtEmitTelefone);
    Campo(g, 2, 0, QStringLiteral("CEP"), edtEmitCEP);
    Campo(g, 2, 1, QStringLiteral("Logradouro"), edtEmitLogradouro, 2);
    Campo(g, 2, 3, QStringLiteral("Número"), edtEmitNumero);
    Campo(g, 3, 0, QStringLiteral("Bairro"), edtEmitBairro);
    Campo(g, 3, 1, QStringLiteral("Cidade"), edtEmitCidade);
    Campo(g, 3, 2, QStringLiteral("UF"), edtEmitUF);
    Campo(g, 3, 3, QStringLiteral("Cód Munícipio"), edtEmitCodMunicipio);
    Campo(g, 4, 0, QStringLiteral("Alíquota SN"), edtEmitAliquotaSN);
    v->addLayout(g);
    v->addStretch(1);
    return p;
}

QWidget* TfrmDetalhesNFe::PaginaDestinatario() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(Guia(QStringLiteral("DADOS  DO DESTINATÁRIO"),
                      QStringLiteral("Pesquise por um Cliente previamente cadastrado no sistema ZUNFO")));
    auto* g = new QGridLayout;
    // This box is both the search and the recipient's name: Campos() takes DestNome from it.
    // Whatever text is left here when the note is saved is the name, whether or not a client was
    // picked from the grid.
    edtPesquisaCliente = Edit("edtPesquisaCliente");
    btnCadastrarCliente = Botao("btnCadastrarCliente", QStringLiteral("+ Cadastrar"), QStringLiteral("CADASTRAR CLIENTE"));
    grdClientes = Grade("grdClientes", {QStringLiteral("CNPJ / CPF"), QStringLiteral("Cliente")});
    grdClientes->setVisible(false);
    grdClientes->setMinimumHeight(150);
    edtDestDocumento = Edit("edtDestDocumento");
    edtDestIE = Edit("edtDestIE");
    // The index is what Campos() and MostraCampos() use, so "9 - Não Contribuinte" travels as 2,
    // not as 9.
    cbxTipoContribuinte = Combo("cbxTipoContribuinte", {QStringLiteral("0 - Contribuinte de ICMS"),
                                                        QStringLiteral("1 - Contribuinte ISENTO"),
                                                        QStringLiteral("9 - Não Contribuinte")});
    cbxTipoContribuinte->setCurrentIndex(1);
    auto* cf = new QGroupBox;
    cf->setObjectName(QStringLiteral("rgConsumidorFinal"));
    auto* hc = new QHBoxLayout(cf);
    rbConsumidorNao = new QRadioButton(QStringLiteral("NÃO"));
    rbConsumidorNao->setObjectName(QStringLiteral("rbConsumidorNao"));
    rbConsumidorSim = new QRadioButton(QStringLiteral("SIM"));
    rbConsumidorSim->setObjectName(QStringLiteral("rbConsumidorSim"));
    rbConsumidorSim->setChecked(true);
    hc->addWidget(rbConsumidorNao);
    hc->addWidget(rbConsumidorSim);
    edtDestEmail = Edit("edtDestEmail");
    edtDestFone = Edit("edtDestFone");
    edtDestCEP = Edit("edtDestCEP");
    btnPesquisarEndereco = Botao("btnPesquisarEndereco", QStringLiteral("Endereço"), QStringLiteral("PESQUISAR ENDEREÇO"));
    btnPesquisarIBGE = Botao("btnPesquisarIBGE", QStringLiteral("IBGE"), QStringLiteral("PESQUISAR CÓDIGO DO IBGE"));
    edtDestLogradouro = Edit("edtDestLogradouro");
    edtDestNumero = Edit("edtDestNumero");
    edtDestBairro = Edit("edtDestBairro");
    edtDestCidade = Edit("edtDestCidade");
    cbxDestUF = Combo("cbxDestUF", TEdicaoNFe::UFs());
    edtDestCodMunicipio = Edit("edtDestCodMunicipio");
    auto* busca = new QHBoxLayout;
    busca->addWidget(edtPesquisaCliente, 1);
    busca->addWidget(btnCadastrarCliente);
    auto* wb = new QWidget;
    wb->setLayout(busca);
    busca->setContentsMargins(0, 0, 0, 0);
    Campo(g, 0, 0, QStringLiteral("Digite o CNPJ/CPF ou Razão Social"), wb, 4);
    // Real row 2 belongs to logical row 1, which is left out of the Campo calls below so that the
    // result grid can appear between the search and the fields.
    g->addWidget(grdClientes, 2, 0, 1, 4);
    Campo(g, 2, 0, QStringLiteral("CNPJ / CPF"), edtDestDocumento);
    Campo(g, 2, 1, QStringLiteral("Inscrição Estadual"), edtDestIE);
    Campo(g, 2, 2, QStringLiteral("Tipo de Contribuinte"), cbxTipoContribuinte);
    Campo(g, 2, 3, QStringLiteral("Consumidor Final"), cf);
    Campo(g, 3, 0, QStringLiteral("E-mail"), edtDestEmail, 2);
    Campo(g, 3, 2, QStringLiteral("Telefone"), edtDestFone);
    auto* hcep = new QHBoxLayout;
    hcep->setContentsMargins(0, 0, 0, 0);
    hcep->addWidget(edtDestCEP, 1);
    hcep->addWidget(btnPesquisarEndereco);
    hcep->addWidget(btnPesquisarIBGE);
    auto* wcep = new QWidget;
    wcep->setLayout(hcep);
    Campo(g, 4, 0, QStringLiteral("CEP"), wcep, 2);
    Campo(g, 4, 2, QStringLiteral("Logradouro"), edtDestLogradouro, 2);
    Campo(g, 5, 0, QStringLiteral("Número"), edtDestNumero);
    Campo(g, 5, 1, QStringLiteral("Bairro"), edtDestBairro);
    Campo(g, 5, 2, QStringLiteral("Cidade"), edtDestCidade);
    Campo(g, 5, 3, QStringLiteral("UF"), cbxDestUF);
    Campo(g, 6, 0, QStringLiteral("Cód Munícipio"), edtDestCodMunicipio);
    v->addLayout(g);
    v->addStretch(1);

    // textEdited fires for typing but not for setText, so filling the name from code or from a
    // picked client starts no new search. Emptying the box also stops a pending timer, which would
    // otherwise still fire.
    connect(edtPesquisaCliente, &QLineEdit::textEdited, this, [this] {
        if (edtPesquisaCliente->text().isEmpty()) {
            FTimerCliente->stop();
            grdClientes->setVisible(false);
        } else {
            FTimerCliente->start();
        }
    });
    // With results on screen Enter moves into the grid; a second Enter there is caught by
    // eventFilter and picks the row.
    connect(edtPesquisaCliente, &QLineEdit::returnPressed, this, [this] {
        if (grdClientes->isVisible()) grdClientes->setFocus();
    });
    connect(grdClientes, &QTableWidget::cellDoubleClicked, this, [this] { AutoCompletarCliente(); });
    connect(btnPesquisarEndereco, &QPushButton::clicked, this, [this] { PesquisarEndereco(); });
    connect(btnPesquisarIBGE, &QPushButton::clicked, this, [this] { PesquisarCodigoIBGE(); });
    // The registration screen is opened by its class name. An exception raised while opening it is
    // reported by ExecutaSeguro and does not escape from the button's slot.
    connect(btnCadastrarCliente, &QPushButton::clicked, this,
            [this] { ExecutaSeguro([this] { ui::AbreTela(QStringLiteral("TfrmDetalheCliente"), this); }); });
    // The filter lets eventFilter see focus moving into the search and out of the grid, which
    // switches Enter-as-Tab, and Enter pressed on a result row.
    edtPesquisaCliente->installEventFilter(this);
    grdClientes->installEventFilter(this);
    return p;
}

QWidget* TfrmDetalhesNFe::PaginaItens() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    // The page has the note's items on top and, below, one form of eight sub-pages for a single
    // item. The form is filled by a product search or by EditarProduto, recalculated as fields are
    // left, and reaches the list through GravarProduto.
    v->addWidget(Guia(QStringLiteral("PRODUTOS E SERVIÇOS"),
                      QStringLiteral("Pesquise seus Produtos e Serviços cadastrados no sistema ZUNFO")));
    grdItens = Grade("grdItens", {QStringLiteral("ITEM"), QStringLiteral("DESCRIÇÃO DO PRODUTO"), QStringLiteral("QUANTIDADE"),
                                  QStringLiteral("UND"), QStringLiteral("VALOR UNITÁRIO"), QStringLiteral("DESCONTO"),
                                  QStringLiteral("VALOR TOTAL")});
    grdItens->setMinimumHeight(140);
    grdItens->horizontalHeader()->setStretchLastSection(false);
    grdItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->addWidget(grdItens);
    auto* hb = new QHBoxLayout;
    btnGravarProduto = Botao("btnGravarProduto", QStringLiteral("✔ Gravar Produto"), QStringLiteral("GRAVAR PRODUTO"));
    btnRemoverProduto = Botao("btnRemoverProduto", QStringLiteral("✖ Remover"), QStringLiteral("REMOVER PRODUTO"));
    btnEditarProduto = Botao("btnEditarProduto", QStringLiteral("✎ Editar"), QStringLiteral("EDITAR PRODUTO"));
    btnCadastrarProduto = Botao("btnCadastrarProduto", QStringLiteral("+ Cadastrar"), QStringLiteral("CADASTRAR PRODUTO"));
    for (QPushButton* b : {btnGravarProduto, btnRemoverProduto, btnEditarProduto, btnCadastrarProduto}) {
        b->setAutoDefault(false);
        hb->addWidget(b);
    }
    hb->addStretch(1);
    v->addLayout(hb);

    auto* abas = new QHBoxLayout;
    pgcItem = new QStackedWidget;
    pgcItem->setObjectName(QStringLiteral("pgcItem"));
    // Button i opens sub-page i, so this order has to match the order of the pgcItem->addWidget
    // calls that follow: product, ICMS, PIS, COFINS, extra text, retained ST, returned IPI, tax
    // reform.
    const QStringList sub = {QStringLiteral("Produto"), QStringLiteral("ICMS"), QStringLiteral("PIS"), QStringLiteral("COFINS"),
                             QStringLiteral("Infor. Adicionais"), QStringLiteral("ICMS S.T. Retido"),
                             QStringLiteral("IPI Devolução"), QStringLiteral("Reforma Tributária")};
    auto* grupoAbas = new QButtonGroup(this);
    for (int i = 0; i < sub.size(); ++i) {
        auto* b = new QPushButton(sub.at(i));
        b->setObjectName(QStringLiteral("btnSubPagina%1").arg(i));
        b->setCheckable(true);
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        b->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #C1A684;padding:2px 6px}"
                                        "QPushButton:checked{background:#2A47B7;color:white}"));
        grupoAbas->addButton(b, i);
        abas->addWidget(b);
    }
    grupoAbas->button(0)->setChecked(true);
    // The two connections keep buttons and stack in step in both directions. A click moves the
    // stack; a change made by code, such as the return to page 0 after saving an item, checks the
    // button. setChecked does not emit idClicked, so they do not call each other in a loop.
    connect(grupoAbas, &QButtonGroup::idClicked, pgcItem, &QStackedWidget::setCurrentIndex);
    connect(pgcItem, &QStackedWidget::currentChanged, this,
            [grupoAbas](int i) { if (auto* b = grupoAbas->button(i)) b->setChecked(true); });
    abas->addStretch(1);
    v->addLayout(abas);
    v->addWidget(pgcItem);

    // Produto
    {
        auto* w = new QWidget;
        auto* g = new QGridLayout(w);
        // As with the client, the search box doubles as data: ItemDigitado takes the item's
        // description from it.
        edtPesquisaProduto = Edit("edtPesquisaProduto");
        grdProdutos = Grade("grdProdutos", {QStringLiteral("Código"), QStringLiteral("Descrição do Produto")});
        grdProdutos->setVisible(false);
        grdProdutos->setMinimumHeight(140);
        // Read-only because the code comes from the product picked in the search or from the row
        // being edited; the same goes for edtTotal below, which the calculation fills.
        edtCodProduto = Edit("edtCodProduto", true);
        cbxUnidade = Combo("cbxUnidade");
        edtQuantidade = Edit("edtQuantidade");
        edtValorUnitario = Edit("edtValorUnitario");
        edtDesconto = Edit("edtDesconto");
        edtTotal = Edit("edtTotal", true);
        edtLeiTransparencia = Edit("edtLeiTransparencia");
        edtOutros = Edit("edtOutros");
        edtFrete = Edit("edtFrete");
        edtSeguro = Edit("edtSeguro");
        Campo(g, 0, 0, QStringLiteral("Digite o Código ou Descrição do Produto"), edtPesquisaProduto, 3);
        Campo(g, 0, 3, QStringLiteral("Cód. Produto"), edtCodProduto);
        g->addWidget(grdProdutos, 2, 0, 1, 4);
        Campo(g, 2, 0, QStringLiteral("Unidade"), cbxUnidade);
        Campo(g, 2, 1, QStringLiteral("Quantidade"), edtQuantidade);
        Campo(g, 2, 2, QStringLiteral("Valor Unitário"), edtValorUnitario);
        Campo(g, 2, 3, QStringLiteral("Desconto"), edtDesconto);
        Campo(g, 3, 0, QStringLiteral("Total"), edtTotal);
        Campo(g, 3, 1, QStringLiteral("Val. (Lei 12.741)"), edtLeiTransparencia);
        Campo(g, 3, 2, QStringLiteral("Outros"), edtOutros);
        Campo(g, 3, 3, QStringLiteral("Frete"), edtFrete);
        Campo(g, 4, 0, QStringLiteral("Seguro"), edtSeguro);
        pgcItem->addWidget(w);
    }
    // ICMS
    {
        auto* w = new QWidget;
        auto* g = new QGridLayout(w);
        // Shows "code - description" after a choice, while the bare code is kept apart in FNCM.
        // ItemDigitado hands over both, the text as NCMTexto.
        edtNCM = Edit("edtNCM");
        grdNCM = Grade("grdNCM", {QStringLiteral("NCM"), QStringLiteral("Descrição")});
        grdNCM->setVisible(false);
        grdNCM->setMinimumHeight(140);
        edtCEST = Edit("edtCEST");
        cbxCFOP = Combo("cbxCFOP");
        cbxOrigem = Combo("cbxOrigem");
        cbxCSOSN = Combo("cbxCSOSN");
        edtRedBCICMS = Edit("edtRedBCICMS");
        edtBCICMS = Edit("edtBCICMS");
        edtAliqICMS = Edit("edtAliqICMS");
        edtVlICMS = Edit("edtVlICMS", true);
        Campo(g, 0, 0, QStringLiteral("Digite o código do NCM ou a Descrição"), edtNCM, 3);
        Campo(g, 0, 3, QStringLiteral("CEST"), edtCEST);
        g->addWidget(grdNCM, 2, 0, 1, 4);
        Campo(g, 2, 0, QStringLiteral("CFOP"), cbxCFOP, 2);
        Campo(g, 2, 2, QStringLiteral("Origem da Mercadoria"), cbxOrigem, 2);
        Campo(g, 3, 0, QStringLiteral("CSOSN / CST"), cbxCSOSN, 4);
        Campo(g, 4, 0, QStringLiteral("Red. BC IMCS (%)"), edtRedBCICMS);
        Campo(g, 4, 1, QStringLiteral("BC ICMS (R$)"), edtBCICMS);
        Campo(g, 4, 2, QStringLiteral("Alíquota ICMS(%)"), edtAliqICMS);
        Campo(g, 4, 3, QStringLiteral("Valor ICMS (R$)"), edtVlICMS);
        pgcItem->addWidget(w);
    }
    // PIS, COFINS
    auto imposto = [this](const char* lista, const QString& rotulo, QComboBox*& cbx, QLineEdit*& bc, QLineEdit*& aliq,
                          QLineEdit*& valor, const char* nBC, const char* nAliq, const char* nValor) {
        // The widget pointers are passed by reference, so this creates the fields and stores them
        // in the form's members in one go. It also appends the page to pgcItem, which makes the
        // order of the two calls below matter.
        auto* w = new QWidget;
        auto* g = new QGridLayout(w);
        cbx = Combo(lista);
        bc = Edit(nBC);
        aliq = Edit(nAliq);
        valor = Edit(nValor, true);
        Campo(g, 0, 0, rotulo, cbx, 3);
        Campo(g, 1, 0, QStringLiteral("BC %1 (R$)").arg(rotulo), bc);
        Campo(g, 1, 1, QStringLiteral("Alíquota %1 (%)").arg(rotulo), aliq);
        Campo(g, 1, 2, QStringLiteral("Valor %1 (R$)").arg(rotulo), valor);
        g->setRowStretch(4, 1);
        // Appended on each call, giving PIS index 2 and COFINS index 3, after the product and ICMS
        // pages.
        pgcItem->addWidget(w);
    };
    imposto("cbxPIS", QStringLiteral("PIS"), cbxPIS, edtBCPIS, edtAliqPIS, edtVlPIS, "edtBCPIS", "edtAliqPIS", "edtVlPIS");
    imposto("cbxCOFINS", QStringLiteral("COFINS"), cbxCOFINS, edtBCCOFINS, edtAliqCOFINS, edtVlCOFINS, "edtBCCOFINS",
            "edtAliqCOFINS", "edtVlCOFINS");
    // Infor. Adicionais
    mmInfAdicional = new QPlainTextEdit;
    mmInfAdicional->setObjectName(QStringLiteral("mmInfAdicional"));
    // Needed for Enter to move on and Ctrl+Enter to break the line, which eventFilter handles for
    // the two multi-line texts.
    mmInfAdicional->installEventFilter(this);
    pgcItem->addWidget(mmInfAdicional);
    // ICMS S.T. Retido
    {
        auto* w = new QWidget;
        auto* g = new QGridLayout(w);
        // Per the note on the page, the four values are typed for one unit and scaled to the
        // item's quantity by the calculation.
        edtSTBase = Edit("edtSTBase");
        edtSTAliquota = Edit("edtSTAliquota");
        edtSTValor = Edit("edtSTValor");
        edtSTSubstituto = Edit("edtSTSubstituto");
        Campo(g, 0, 0, QStringLiteral("B.C. S.T. Retido"), edtSTBase);
        Campo(g, 0, 1, QStringLiteral("% S.T. Retido"), edtSTAliquota);
        Campo(g, 0, 2, QStringLiteral("Valor S.T. Retido"), edtSTValor);
        Campo(g, 0, 3, QStringLiteral("Valor ICMS Substituto"), edtSTSubstituto);
        auto* nota = new QLabel(QStringLiteral(
            "* Os valores descritos nesses campos são proporcionais a quantidade vendida, exemplo:\r\n\r\n** Informar "
            "nos Campos o valor Proporcional para 1 unidade, o sistema irá calcular o valor equivalente para qtde total "
            "do item\r\n\r\n*** Essas informações estão disponíveis no XML da sua Nota Fiscal de Compra"));
        nota->setWordWrap(true);
        g->addWidget(nota, 2, 0, 1, 4);
        pgcItem->addWidget(w);
    }
    // IPI Devolução
    {
        auto* w = new QWidget;
        auto* g = new QGridLayout(w);
        edtPercDevolucao = Edit("edtPercDevolucao");
        edtIPIDevolucao = Edit("edtIPIDevolucao");
        Campo(g, 0, 0, QStringLiteral("% Item Devol."), edtPercDevolucao);
        Campo(g, 0, 1, QStringLiteral("R$ IPI Devol."), edtIPIDevolucao);
        g->addWidget(new QLabel(QStringLiteral("* Atenção, o valor de IPI será adicionado ao valor total da NF-e.")), 2, 0, 1, 3);
        g->setRowStretch(3, 1);
        pgcItem->addWidget(w);
    }
    // Reforma Tributária
    {
        auto* w = new QWidget;
        auto* g = new QGridLayout(w);
        // CST and CClassTrib can be typed or picked with the buttons beside them. Rates,
        // reductions and base are inputs, and the read-only amounts come from the calculator by
        // way of MostraItem.
        edtRefCST = Edit("edtRefCST");
        edtRefCClassTrib = Edit("edtRefCClassTrib");
        btnBuscaCST = Botao("btnBuscaCST", QStringLiteral("..."), QStringLiteral("Pesquisar CST"));
        btnBuscaCClassTrib = Botao("btnBuscaCClassTrib", QStringLiteral("..."), QStringLiteral("Pesquisar CClassTrib"));
        edtAliqIBSMun = Edit("edtAliqIBSMun");
        edtAliqIBSUF = Edit("edtAliqIBSUF");
        edtAliqCBS = Edit("edtAliqCBS");
        edtRedIBS = Edit("edtRedIBS");
        edtRedCBS = Edit("edtRedCBS");
        edtEfetIBSMun = Edit("edtEfetIBSMun");
        edtEfetIBSUF = Edit("edtEfetIBSUF");
        edtEfetCBS = Edit("edtEfetCBS");
        edtVBC = Edit("edtVBC");
        edtVIBSMun = Edit("edtVIBSMun", true);
        edtVIBSUF = Edit("edtVIBSUF", true);
        edtVCBS = Edit("edtVCBS", true);
        edtVIBS = Edit("edtVIBS", true);
        edtVItem = Edit("edtVItem", true);
        btnRecalcularTributos = Botao("btnRecalcularTributos", QStringLiteral("Recalcular Tributos"));
        auto par = [](QLineEdit* e, QPushButton* b) {
            auto* x = new QWidget;
            auto* h = new QHBoxLayout(x);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(e, 1);
            h->addWidget(b);
            return x;
        };
        Campo(g, 0, 0, QStringLiteral("Código CST"), par(edtRefCST, btnBuscaCST));
        Campo(g, 0, 1, QStringLiteral("Código CClassTrib"), par(edtRefCClassTrib, btnBuscaCClassTrib));
        Campo(g, 0, 2, QStringLiteral("Valor B.C. (R$)"), edtVBC);
        // Real row 1, column 3 is the field row of logical row 0, so the button lines up with the
        // inputs beside it and not with their captions.
        g->addWidget(btnRecalcularTributos, 1, 3);
        Campo(g, 1, 0, QStringLiteral("% IBS Mun."), edtAliqIBSMun);
        Campo(g, 1, 1, QStringLiteral("% IBS UF"), edtAliqIBSUF);
        Campo(g, 1, 2, QStringLiteral("% CBS"), edtAliqCBS);
        auto* red = new QGroupBox(QStringLiteral("Redução de Alíquota"));
        auto* gr = new QGridLayout(red);
        Campo(gr, 0, 0, QStringLiteral("% Red. IBS"), edtRedIBS);
        Campo(gr, 0, 1, QStringLiteral("% Red. CBS"), edtRedCBS);
        Campo(gr, 0, 2, QStringLiteral("% Efet. IBS Mun."), edtEfetIBSMun);
        Campo(gr, 0, 3, QStringLiteral("% Efet. IBS UF"), edtEfetIBSUF);
        Campo(gr, 0, 4, QStringLiteral("% Efet. CBS"), edtEfetCBS);
        // Real row 4 is where logical row 2 would start; the amounts therefore go on with logical
        // row 3, at real rows 6 and 7.
        g->addWidget(red, 4, 0, 1, 4);
        Campo(g, 3, 0, QStringLiteral("Valor IBS Mun. (R$)"), edtVIBSMun);
        Campo(g, 3, 1, QStringLiteral("Valor IBS UF (R$)"), edtVIBSUF);
        Campo(g, 3, 2, QStringLiteral("Valor CBS (R$)"), edtVCBS);
        Campo(g, 3, 3, QStringLiteral("Valor IBS (R$)"), edtVIBS);
        Campo(g, 4, 0, QStringLiteral("Valor Item (R$)"), edtVItem);
        pgcItem->addWidget(w);
    }

    // Leaving any of these seven fields recomputes the whole item, since each can change its total
    // and the tax bases. CalculaItem throws again after a calculator error, so it runs inside
    // ExecutaSeguro, which shows the message.
    for (QLineEdit* e : {edtQuantidade, edtValorUnitario, edtDesconto, edtOutros, edtFrete, edtSeguro, edtIPIDevolucao})
        connect(e, &QLineEdit::editingFinished, this, [this] { ExecutaSeguro([this] { CalculaItem(); }); });
    // A base typed by hand recomputes that one tax; a full CalculaItem at this point would rework
    // the other values of the item as well.
    connect(edtBCICMS, &QLineEdit::editingFinished, this, [this] { CalculaICMS(); });
    connect(edtBCPIS, &QLineEdit::editingFinished, this, [this] { CalculaPIS(); });
    connect(edtBCCOFINS, &QLineEdit::editingFinished, this, [this] { CalculaCOFINS(); });
    connect(btnRecalcularTributos, &QPushButton::clicked, this, [this] { ExecutaSeguro([this] { RecalcularTributos(); }); });
    connect(btnGravarProduto, &QPushButton::clicked, this, [this] { GravarProduto(); });
    connect(btnRemoverProduto, &QPushButton::clicked, this, [this] { RemoverProduto(); });
    connect(btnEditarProduto, &QPushButton::clicked, this, [this] { EditarProduto(); });
    connect(grdItens, &QTableWidget::cellDoubleClicked, this, [this] { EditarProduto(); });
    connect(btnCadastrarProduto, &QPushButton::clicked, this,
            [this] { ExecutaSeguro([this] { ui::AbreTela(QStringLiteral("TfrmDetalheProduto"), this); }); });
    connect(edtPesquisaProduto, &QLineEdit::textEdited, this, [this] {
        if (edtPesquisaProduto->text().isEmpty()) {
            FTimerProduto->stop();
            grdProdutos->setVisible(false);
        } else {
            FTimerProduto->start();
        }
    });
    connect(edtPesquisaProduto, &QLineEdit::returnPressed, this, [this] {
        if (grdProdutos->isVisible()) grdProdutos->setFocus();
    });
    connect(grdProdutos, &QTableWidget::cellDoubleClicked, this, [this] { AutoCompletarProduto(); });
    connect(edtNCM, &QLineEdit::textEdited, this, [this] {
        if (edtNCM->text().isEmpty()) {
            FTimerNCM->stop();
            grdNCM->setVisible(false);
        } else {
            FTimerNCM->start();
        }
    });
    connect(edtNCM, &QLineEdit::editingFinished, this, [this] {
        // No warning when the focus has gone to the result grid, where an NCM is about to be
        // picked.
        if (edtNCM->text().trimmed().isEmpty() && !grdNCM->hasFocus())
            TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("É necessário informar um NCM para o Produto !"));
    });
    connect(edtNCM, &QLineEdit::returnPressed, this, [this] {
        if (grdNCM->isVisible()) grdNCM->setFocus();
    });
    connect(grdNCM, &QTableWidget::cellDoubleClicked, this, [this] { AutoCompletarNCM(); });
    connect(btnBuscaCST, &QPushButton::clicked, this, [this] {
        ExecutaSeguro([this] {
            TfrmConsultaCstCClassTrib f(this);
            if (f.exec() == QDialog::Accepted) edtRefCST->setText(f.RegistroSelecionado().value(QStringLiteral("cst")).toString());
        });
    });
    connect(btnBuscaCClassTrib, &QPushButton::clicked, this, [this] {
        // The classification search is narrowed by the CST, so without one there is nothing to
        // filter by and the user is sent back to pick it.
        if (edtRefCST->text().trimmed().isEmpty()) {
            TDialog::Danger(QStringLiteral("ALERTA"), QStringLiteral("Selecione primeiro o Código CST !"));
            return;
        }
        ExecutaSeguro([this] {
            TfrmConsultaCstCClassTrib f(this);
            f.FCST = edtRefCST->text().trimmed();
            if (f.exec() != QDialog::Accepted) return;
            const QVariantMap r = f.RegistroSelecionado();
            edtRefCClassTrib->setText(r.value(QStringLiteral("cclasstrib")).toString());
            // Picking a classification also replaces both reduction percentages. SetNum does not
            // emit editingFinished, so the amounts follow at the next recalculation, by the button
            // or by leaving one of the item's fields.
            SetNum(edtRedIBS, r.value(QStringLiteral("p_red_ibs")).toDouble());
            SetNum(edtRedCBS, r.value(QStringLiteral("p_red_cbs")).toDouble());
        });
    });
    for (QWidget* w : std::initializer_list<QWidget*>{edtPesquisaProduto, grdProdutos, edtNCM, grdNCM}) w->installEventFilter(this);
    return p;
}

QWidget* TfrmDetalhesNFe::PaginaFrete() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(Guia(QStringLiteral("TRANSPORTADORA"),
                      QStringLiteral("A modalidade do frete vem marcada como \"Sem Frete\"; altere-a quando houver frete.")));
    auto* gb = new QGroupBox(QStringLiteral("Modalidade do Frete"));
    gb->setObjectName(QStringLiteral("rgFrete"));
    auto* h = new QHBoxLayout(gb);
    rgFrete = new QButtonGroup(this);
    rbFreteEmitente = new QRadioButton(QStringLiteral("Emitente"));
    rbFreteDestinatario = new QRadioButton(QStringLiteral("Destinatário"));
    rbFreteTerceiros = new QRadioButton(QStringLiteral("Terceiros"));
    rbSemFrete = new QRadioButton(QStringLiteral("Sem Frete"));
    const char* nomes[] = {"rbFreteEmitente", "rbFreteDestinatario", "rbFreteTerceiros", "rbSemFrete"};
    // i serves as the index into nomes and as the button id, giving 0 to 3 from Emitente to Sem
    // Frete. Campos() returns that id and MostraCampos looks a button up by it, so the order of
    // the list is part of the data.
    int i = 0;
    for (QRadioButton* r : {rbFreteEmitente, rbFreteDestinatario, rbFreteTerceiros, rbSemFrete}) {
        r->setObjectName(QString::fromLatin1(nomes[i]));
        r->setMinimumHeight(32);
        rgFrete->addButton(r, i++);
        h->addWidget(r);
    }
    rbSemFrete->setChecked(true);
    v->addWidget(gb);
    v->addStretch(1);
    return p;
}

QWidget* TfrmDetalhesNFe::PaginaInformacoes() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(Guia(QStringLiteral("INFORMAÇÕES COMPLEMENTARES"),
                      QStringLiteral("Informe as mensagens obrigatórias para o enquadramento da sua empresa e "
                                     "informações adicionais se necessário")));
    mmObservacao = new QPlainTextEdit;
    mmObservacao->setObjectName(QStringLiteral("mmObservacao"));
    v->addWidget(mmObservacao, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Para pular de linha use as teclas [Ctrl+ENTER]")), 1);
    btnMensagemCreditoSN = Botao("btnMensagemCreditoSN", QStringLiteral("Mensagem Crédito Simples Nacional"));
    btnMensagemCreditoSN->setAutoDefault(false);
    h->addWidget(btnMensagemCreditoSN);
    v->addLayout(h);
    // The handler appends to the text, so a second click adds the message a second time, with the
    // totals of that moment.
    connect(btnMensagemCreditoSN, &QPushButton::clicked, this, [this] { MensagemCreditoSimplesNacional(); });
    mmObservacao->installEventFilter(this);
    return p;
}

QWidget* TfrmDetalhesNFe::PaginaReferenciadas() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(Guia(QStringLiteral("NOTAS FISCAIS REFERENCIADAS"),
                      QStringLiteral("Para uma NF-e de devolução ou complementar, informe a chave da Nota Fiscal a que "
                                     "ela se refere.")));
    edtNFeReferenciada = Edit("edtNFeReferenciada");
    edtNFeReferenciada->setMaxLength(60);
    auto* g = new QGridLayout;
    Campo(g, 0, 0,
          QStringLiteral("Informe a Chave (NF-e Complementar ou NF-e de Devolução ou Lançamento Decorrente de SAT Fiscal)"),
          edtNFeReferenciada);
    v->addLayout(g);
    v->addStretch(1);
    return p;
}

QWidget* TfrmDetalhesNFe::PaginaCupons() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(Guia(QStringLiteral("CUPONS FISCAIS REFERENCIADOS"),
                      QStringLiteral("- Selecione as vendas com cupom que esta NF-e vai acobertar\r\n"
                                     "- Não misturar Cupons com SAT emitidos com Cupons sem SAT emitido\r\n"
                                     "- Todos os Produtos com origem de Cupom SAT terão seu CFOP preenchido como 5929\r\n"
                                     "- A modalidade do frete passa a ser \"Sem Frete\"\r\n"
                                     "- O destino passa a ser operação interna e o consumidor final \"SIM\"")));
    // The grid mirrors FDados.cdsNFeCupom row by row, and ExcluirCupom uses the selected row as an
    // index into that list.
    grdCupons = Grade("grdCupons", {QStringLiteral("Nº VENDA"), QStringLiteral("VALOR"), QStringLiteral("Nº CUPOM FISCAL"),
                                    QStringLiteral("CHAVE SAT")});
    v->addWidget(grdCupons, 1);
    auto* h = new QHBoxLayout;
    btnSelecionarCupons = Botao("btnSelecionarCupons", QStringLiteral("Selecionar Cupons de Venda"));
    btnExcluirCupons = Botao("btnExcluirCupons", QStringLiteral("Excluir Cupons de Venda"));
    for (QPushButton* b : {btnSelecionarCupons, btnExcluirCupons}) {
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    h->addStretch(1);
    v->addLayout(h);
    connect(btnSelecionarCupons, &QPushButton::clicked, this, [this] { SelecionarCupons(); });
    connect(btnExcluirCupons, &QPushButton::clicked, this, [this] { ExcluirCupom(); });
    return p;
}

QWidget* TfrmDetalhesNFe::PaginaTotais() {
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    v->addWidget(Guia(QStringLiteral("TOTALIZADORES DA NOTA FISCAL"),
                      QStringLiteral("Abaixo são exibidos os campos com os Totalizadores da Nota Fiscal")));
    // The first of each pair is the name AtualizaTotalizadores looks for when it writes the
    // totals. A name found here but not there would leave its field blank, and the reverse would
    // drop the value without any error.
    const std::pair<const char*, const char*> campos[] = {
        {"vl_base_icms", "B.C. ICMS"},         {"vl_icms", "Val. ICMS"},
        {"vl_pis", "Val. PIS"},                {"vl_cofins", "Val. COFINS"},
        {"vl_frete", "Val. Frete"},            {"vl_seguro", "Val. Seguro"},
        {"vl_outras", "Val. Outros"},          {"vl_desconto", "Val. Descontos"},
        {"vl_produtos", "Val. Produtos"},      {"vl_total_nf", "Val. Total NF-e"},
        {"vl_lei_transparencia", "Val. (Lei 12.741)"}, {"vl_icms_sn", "Val. ICMS SN"},
        {"vl_ipi_devolucao", "Val. IPI Devol."}};
    auto* g = new QGridLayout;
    int k = 0;
    for (const auto& [col, rotulo] : campos) {
        // The temporary byte array lives until the end of this statement, and Edit copies the name
        // into a QString, so no pointer outlives it.
        QLineEdit* e = Edit(QStringLiteral("edtTot_%1").arg(QLatin1String(col)).toLatin1().constData(), true);
        FTotais.emplace_back(QString::fromLatin1(col), e);
        // Four fields a row: entry 5, the insurance, falls at row 1, column 1. The tax reform
        // group below does the same with three a row.
        Campo(g, k / 4, k % 4, QString::fromUtf8(rotulo), e);
        ++k;
    }
    v->addLayout(g);
    auto* rt = new QGroupBox(QStringLiteral("Reforma Tributária"));
    auto* gr = new QGridLayout(rt);
    const std::pair<const char*, const char*> reforma[] = {{"ref_v_ibs_mun", "Val. IBS Mun."}, {"ref_v_ibs_uf", "Val. IBS UF"},
                                                           {"ref_v_cbs", "Val. CBS"},         {"ref_v_bc", "B.C. IBS/CBS"},
                                                           {"ref_v_ibs", "Val. Total IBS"},   {"ref_v_item", "Val. Total NFe"}};
    // Starts again at zero because the second group has a grid of its own; both groups still add
    // to the same FTotais.
    k = 0;
    for (const auto& [col, rotulo] : reforma) {
        QLineEdit* e = Edit(QStringLiteral("edtTot_%1").arg(QLatin1String(col)).toLatin1().constData(), true);
        FTotais.emplace_back(QString::fromLatin1(col), e);
        Campo(gr, k / 3, k % 3, QString::fromUtf8(rotulo), e);
        ++k;
    }
    v->addWidget(rt);
    v->addStretch(1);
    return p;
}

// ---------------------------------------------------------------- navigation

int TfrmDetalhesNFe::AbaAtiva() const { return pgcPrincipal->currentIndex(); }

void TfrmDetalhesNFe::MudaAba(int Indice) {
    // An index outside the stack is ignored, which is what lets Próximo and Anterior ask for the
    // page after or before the current one without testing for an end.
    if (Indice < 0 || Indice >= pgcPrincipal->count()) return;
    pgcPrincipal->setCurrentIndex(Indice);
    for (int i = 0; i < static_cast<int>(FLbls.size()); ++i) {
        const bool atual = i == Indice;
        // The marker and font of every entry are set again, not just those of the old and new
        // page, so the menu is right whatever was highlighted before.
        FImgs[static_cast<size_t>(i)]->setText(atual ? QStringLiteral("●") : QStringLiteral("○"));
        FImgs[static_cast<size_t>(i)]->setStyleSheet(atual ? QStringLiteral("color:#2A47B7;font-size:16px")
                                                           : QStringLiteral("color:#808080;font-size:16px"));
        QFont f = FLbls[static_cast<size_t>(i)]->font();
        f.setPointSize(10);
        f.setBold(atual);
        f.setUnderline(atual);
        FLbls[static_cast<size_t>(i)]->setFont(f);
    }
    btnAnterior->setEnabled(Indice > 0);
    btnProximo->setEnabled(Indice < pgcPrincipal->count() - 1);
    // Puts the cursor on the field the user is likely to need first. On pages 2 and 3 that is a
    // search box, and its focus event switches Enter-as-Tab off in eventFilter.
    switch (Indice) {
        case 0: cbxMeioPagamento->setFocus(); break;
        case 2: edtPesquisaCliente->setFocus(); break;
        case 3: edtPesquisaProduto->setFocus(); break;
        case 6: edtNFeReferenciada->setFocus(); break;
        default: break;
    }
}

bool TfrmDetalhesNFe::eventFilter(QObject* o, QEvent* e) {
    // The object name is tested as well as the tag, so that another watched widget with a "tag"
    // property is not taken for a menu entry. Returning true consumes the click.
    if (e->type() == QEvent::MouseButtonPress && o->property("tag").isValid() && o->objectName().contains(QRegularExpression(QStringLiteral("^(pnl|img|lbl)\\d$")))) {
        MudaAba(o->property("tag").toInt());
        return true;
    }
    // Entering a search switches Enter-as-Tab off; leaving its result grid switches it on.
    if (e->type() == QEvent::FocusIn && (o == edtPesquisaCliente || o == edtPesquisaProduto || o == edtNCM))
        FEnterComoTab = false;
    if (e->type() == QEvent::FocusOut && (o == grdClientes || o == grdProdutos || o == grdNCM)) FEnterComoTab = true;
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter on a result row picks it, and true stops the key there; passed on, it would reach
        // keyPressEvent and move the focus once more. The same holds for the next two grids.
        if (enter && o == grdClientes) return AutoCompletarCliente(), true;
        if (enter && o == grdProdutos) return AutoCompletarProduto(), true;
        if (enter && o == grdNCM) return AutoCompletarNCM(), true;
        // In the multi-line texts Enter moves on like everywhere and Ctrl+Enter breaks the line.
        if (enter && (o == mmObservacao || o == mmInfAdicional) && FEnterComoTab) {
            // The cast is sound because the condition has just limited o to the two QPlainTextEdit
            // members. Returning true below keeps the editor from adding a line break of its own.
            auto* mm = static_cast<QPlainTextEdit*>(o);
            if (k->modifiers() & Qt::ControlModifier) mm->insertPlainText(QStringLiteral("\n"));
            else focusNextChild();
            return true;
        }
    }
    // A click in a client box that already has text searches again, which brings back a grid
    // hidden earlier. The event still goes on to the base class, so the click also places the
    // cursor.
    if (e->type() == QEvent::MouseButtonPress && o == edtPesquisaCliente && !edtPesquisaCliente->text().isEmpty())
        FTimerCliente->start();
    return ui::TfrmModelo::eventFilter(o, e);
}

void TfrmDetalhesNFe::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Escape is consumed here because QDialog would answer it by rejecting, closing the editor on
    // a stray key. It hides the result grids instead, provided Enter-as-Tab is on.
    if (e->key() == Qt::Key_Escape) {
        if (FEnterComoTab) EscondeGrades();
        e->accept();
        return;
    }
    if (enter) {
        QWidget* f = QApplication::focusWidget();
        // A line edit emits returnPressed and then lets Enter through to the dialog, which moves
        // the focus on. Multi-line texts and buttons are left out, and while a search has
        // Enter-as-Tab off the key does nothing more here.
        if (FEnterComoTab && !qobject_cast<QPlainTextEdit*>(f) && !qobject_cast<QPushButton*>(f)) focusNextChild();
        // Accepted even when the focus does not move, so that QDialog does not look for a default
        // button to press.
        e->accept();
        return;
    }
    ui::TfrmModelo::keyPressEvent(e);
}

void TfrmDetalhesNFe::EscondeGrades() {
    for (QTableWidget* g : {grdClientes, grdProdutos, grdNCM}) g->setVisible(false);
}

bool TfrmDetalhesNFe::ExecutaSeguro(const std::function<void()>& f) {
    // Shared guard for slots and timers, because an exception must not travel through Qt's event
    // loop. EAbort means a silent stop and its handler comes first, as handlers are tried in
    // order; an Exception is shown. Both give false, and any other type goes on to the caller.
    try {
        f();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
}

// ---------------------------------------------------------------- showing

void TfrmDetalhesNFe::showEvent(QShowEvent* e) {
    ui::TfrmModelo::showEvent(e);
    // Loading once is essential: Mostrar asks for a note number and reads the stored rows again,
    // so a second run would throw away what had been typed and the rows changed in memory.
    if (FMostrado) return;
    FMostrado = true;
    gEditor = this;
    ExecutaSeguro([this] { Mostrar(); });
}

void TfrmDetalhesNFe::Mostrar() {
    // Starts from the values the constructor put in the widgets, so issuer, series and environment
    // are already there; the branches below add to them or replace them.
    TCamposNFe c = Campos();
    const QDateTime agora = QDateTime::currentDateTime();
    if (FOperacao == TOperacao::opInsert) {
        c.DataEmissao = c.DataSaida = agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        c.Modelo = QStringLiteral("55");
        c.Situacao = QStringLiteral("Em Digitação");
        c.VersaoNFe = FDados.LeString(kNFE, QStringLiteral("VERSAO_NFE"), QString()).trimmed();
        if (c.VersaoNFe.isEmpty()) c.VersaoNFe = QStringLiteral("4.00");
        // The number depends on the series and environment just read, so both have to be final by
        // now. FIdNota is then built from number, series, environment and company, and the item
        // and coupon loads below need it.
        const int numero = GerarNumeroNota(c.Serie.toInt(), c.Ambiente);
        // Padded with zeros to six digits: 42 is shown as "000042", and 1234567 keeps its seven
        // digits.
        c.Numero = QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
        FIdNota = TdmNFeDados::IdNota(numero, c.Serie.toInt(), c.Ambiente, EmpresaLogada());
    } else {
        const QVariantMap& n = FDados.qryNFe;
        FIdNota = n.value(QStringLiteral("id_nota")).toString();
        TEdicaoNFe::CarregaCampos(c, n, agora);
        // Remembered as stored, since the user may change the combo; GravarNota receives this
        // original value along with the new one.
        FTipoAtendimentoOriginal = n.value(QStringLiteral("tipo_atendimento")).toInt();
    }
    MostraCampos(c);
    // The lists have to be in the combos before an item can be shown, because EscolheCodigo looks
    // codes up among their entries and leaves the combo unselected when it finds none.
    FListas = TListasNFe::Carrega(FDados);
    PreencheLista(cbxUnidade, FListas.Unidades);
    PreencheLista(cbxCFOP, FListas.CFOP);
    PreencheLista(cbxOrigem, FListas.Origens);
    PreencheLista(cbxCSOSN, FListas.CodigosICMS);
    PreencheLista(cbxPIS, FListas.PIS);
    PreencheLista(cbxCOFINS, FListas.COFINS);
    CarregaItensNotaFiscal();
    CarregaCupons();
    // A stored note in any status other than "Em Digitação" opens for viewing, with saving
    // disabled. reject() relies on the same button state to close such a note without asking.
    if (FOperacao != TOperacao::opInsert && FDados.qryNFe.value(QStringLiteral("situacao")).toString().trimmed() !=
                                                 QStringLiteral("Em Digitação")) {
        btnCancelar->setEnabled(false);
        btnGravar->setEnabled(false);
    }
    if (StatusBotoes) StatusBotoes();
    // Comes last so that the values loaded above are not counted as changes. If anything earlier
    // throws, this is skipped and FAlteracoes stays null, which Alterada() and reject() allow for.
    VigiaAlteracoes();
}

void TfrmDetalhesNFe::VigiaAlteracoes() {
    // What the user types or picks from now on; the values just loaded are not changes.
    if (!FAlteracoes) {
        FAlteracoes = new ui::TVigiaAlteracoes(this);
        // These buttons change the item or coupon lists without the user typing in a field, so a
        // click on one marks the note as changed directly. The connections are made once, with the
        // watcher.
        for (QPushButton* b : {btnGravarProduto, btnRemoverProduto, btnSelecionarCupons, btnExcluirCupons})
            connect(b, &QPushButton::clicked, FAlteracoes, &ui::TVigiaAlteracoes::Marca);
    }
    FAlteracoes->Vigia(this);
    FAlteracoes->Limpa();
}

// Answers false while no watcher exists, that is, before loading has finished.
bool TfrmDetalhesNFe::Alterada() const { return FAlteracoes && FAlteracoes->Alterado(); }

void TfrmDetalhesNFe::reject() {
    // The question is asked when the note is unsaved, saving is allowed and the watcher exists. If
    // PodeDescartar answers false, the return leaves the editor open with everything typed.
    if (!FGravada && btnGravar->isEnabled() && FAlteracoes && !FAlteracoes->PodeDescartar(QStringLiteral("A Nota Fiscal")))
        return;
    ui::TfrmModelo::reject();
}

int TfrmDetalhesNFe::GerarNumeroNota(int Serie, int Ambiente) { return FDados.GerarNumeroNota(Serie, Ambiente); }

void TfrmDetalhesNFe::PreencheLista(QComboBox* c, const std::vector<TItemLista>& l) {
    c->clear();
    // The text is what the user sees and the code goes in the item data, where CodigoDe and
    // EscolheCodigo read it.
    for (const TItemLista& i : l) c->addItem(i.Texto, i.Codigo);
    // Adding to an empty combo selects its first entry, so the selection is removed again;
    // otherwise the first unit or CFOP would count as chosen.
    c->setCurrentIndex(-1);
}

void TfrmDetalhesNFe::EscolheCodigo(QComboBox* c, const QString& codigo) {
    const QString alvo = codigo.trimmed();
    int achado = -1;
    bool ok = false;
    // Codes are compared as text and also as numbers, because MostraItem passes plain integers:
    // PIS 1 arrives as "1" and still finds the entry "01".
    const int n = alvo.toInt(&ok);
    for (int i = 0; i < c->count() && achado < 0; ++i) {
        const QString k = c->itemData(i).toString();
        // The empty test matters because an empty text converts to 0 and an entry without a code
        // would then match "0". The loop ends at the first match.
        if (k == alvo || (ok && k.toInt() == n && !k.isEmpty())) achado = i;
    }
    // An empty code or one missing from the list clears the selection instead of keeping the entry
    // of the item shown before.
    c->setCurrentIndex(alvo.isEmpty() ? -1 : achado);
}

QString TfrmDetalhesNFe::CodigoDe(const QComboBox* c) {
    return c->currentIndex() < 0 ? QString() : c->currentData().toString();
}

void TfrmDetalhesNFe::AtualizaDescricaoPagamento() {
    // Depends on the code in front of the text, not on the position in the list. Hiding the field
    // does not empty it, so Campos() still returns whatever it holds.
    edtDescricaoPagamento->setVisible(TdmHelpers::LeCodigo(cbxMeioPagamento->currentText()) == QLatin1String("99") &&
                                      cbxMeioPagamento->currentIndex() >= 0);
}

TCamposNFe TfrmDetalhesNFe::Campos() const {
    // Snapshot of the header as it is on screen, with no validation. It is used to carry the
    // constructor's defaults into Mostrar, to check the note before saving and to save it, so a
    // new header field has to be added here and in MostraCampos.
    TCamposNFe c;
    c.Numero = lblNumero->text();
    c.Serie = lblSerie->text();
    c.Chave = lblChave->text();
    c.Situacao = lblSituacao->text();
    c.Modelo = edtModelo->text().trimmed();
    c.Finalidade = cbxFinalidade->currentIndex();
    c.VersaoNFe = cbxVersao->currentText();
    c.Ambiente = cbxAmbiente->currentIndex();
    // Two radio buttons give one number: 0 for an entry, 1 for an exit. With neither checked the
    // result is 1.
    c.TipoDocumento = rbEntrada->isChecked() ? 0 : 1;
    c.FormaPagamento = cbxFormaPagamento->currentIndex();
    c.DestinoOperacao = cbxDestino->currentIndex();
    c.MunicipioOcorrencia = edtMunicipioOcorrencia->text();
    c.UFOcorrencia = cbxUFOcorrencia->currentText();
    c.DataEmissao = edtDataEmissao->text();
    c.DataSaida = edtDataSaida->text();
    c.TipoAtendimento = cbxTipoAtendimento->currentIndex();
    c.NaturezaOperacao = edtNaturezaOperacao->text();
    c.MeioPagamento = cbxMeioPagamento->currentIndex() < 0 ? QString() : cbxMeioPagamento->currentText();
    c.DescricaoPagamento = edtDescricaoPagamento->text();
    c.EmitCNPJ = edtEmitCNPJ->text();
    c.EmitRazao = edtEmitRazao->text();
    c.EmitIE = edtEmitIE->text();
    c.EmitRegime = cbxEmitRegime->currentIndex() < 0 ? QString() : cbxEmitRegime->currentText();
    c.EmitTelefone = edtEmitTelefone->text();
    c.EmitCEP = edtEmitCEP->text();
    c.EmitLogradouro = edtEmitLogradouro->text();
    c.EmitNumero = edtEmitNumero->text();
    c.EmitBairro = edtEmitBairro->text();
    c.EmitCidade = edtEmitCidade->text();
    c.EmitUF = edtEmitUF->text();
    c.EmitCodMunicipio = edtEmitCodMunicipio->text();
    c.EmitAliquotaSN = edtEmitAliquotaSN->text();
    c.DestNome = edtPesquisaCliente->text();
    c.DestDocumento = edtDestDocumento->text();
    c.DestIE = edtDestIE->text();
    c.DestContribuinte = cbxTipoContribuinte->currentIndex();
    c.ConsumidorFinal = rbConsumidorNao->isChecked() ? 0 : 1;
    c.DestEmail = edtDestEmail->text();
    c.DestFone = edtDestFone->text();
    c.DestCEP = edtDestCEP->text();
    c.DestLogradouro = edtDestLogradouro->text();
    c.DestNumero = edtDestNumero->text();
    c.DestBairro = edtDestBairro->text();
    c.DestCidade = edtDestCidade->text();
    c.DestUF = cbxDestUF->currentText();
    c.DestCodMunicipio = edtDestCodMunicipio->text();
    // checkedId() is -1 when no button is checked, and the note then counts as "Sem Frete", id 3.
    c.Frete = rgFrete->checkedId() < 0 ? 3 : rgFrete->checkedId();
    c.Observacao = mmObservacao->toPlainText();
    c.NFeReferenciada = edtNFeReferenciada->text();
    return c;
}

void TfrmDetalhesNFe::MostraCampos(const TCamposNFe& c) {
    lblNumero->setText(c.Numero);
    lblSerie->setText(c.Serie);
    lblChave->setText(c.Chave);
    lblSituacao->setText(c.Situacao);
    edtModelo->setText(c.Modelo);
    // Stored indexes are clamped to the entries that exist, so a purpose of 7 shows entry 3 and a
    // negative one entry 0. Without this an out-of-range index would leave the combo without a
    // selection.
    cbxFinalidade->setCurrentIndex(qBound(0, c.Finalidade, 3));
    cbxVersao->setCurrentText(c.VersaoNFe);
    cbxAmbiente->setCurrentIndex(qBound(0, c.Ambiente, 1));
    (c.TipoDocumento == 0 ? rbEntrada : rbSaida)->setChecked(true);
    cbxFormaPagamento->setCurrentIndex(qBound(0, c.FormaPagamento, 2));
    cbxDestino->setCurrentIndex(qBound(0, c.DestinoOperacao, 2));
    edtMunicipioOcorrencia->setText(c.MunicipioOcorrencia);
    // indexOf gives -1 for an unknown or empty state, and qMax turns that into the first entry of
    // the list. The recipient's state is treated the same way below.
    cbxUFOcorrencia->setCurrentIndex(qMax(0, static_cast<int>(TEdicaoNFe::UFs().indexOf(c.UFOcorrencia.trimmed()))));
    edtDataEmissao->setText(c.DataEmissao);
    edtDataSaida->setText(c.DataSaida);
    cbxTipoAtendimento->setCurrentIndex(qBound(0, c.TipoAtendimento, 4));
    edtNaturezaOperacao->setText(c.NaturezaOperacao);
    // Matched on the complete text. A text that is not in the list gives -1 and leaves the combo
    // unselected, unlike the clamped combos above.
    cbxMeioPagamento->setCurrentIndex(static_cast<int>(TEdicaoNFe::MeiosPagamento().indexOf(c.MeioPagamento)));
    edtDescricaoPagamento->setText(c.DescricaoPagamento);
    // Called directly because the combo emits no signal when its index stays the same, and the
    // description's visibility has to be right in that case too.
    AtualizaDescricaoPagamento();
    edtEmitCNPJ->setText(c.EmitCNPJ);
    edtEmitRazao->setText(c.EmitRazao);
    edtEmitIE->setText(c.EmitIE);
    cbxEmitRegime->setCurrentIndex(c.EmitRegime.isEmpty() ? -1 : cbxEmitRegime->findText(c.EmitRegime));
    edtEmitTelefone->setText(c.EmitTelefone);
    edtEmitCEP->setText(c.EmitCEP);
    edtEmitLogradouro->setText(c.EmitLogradouro);
    edtEmitNumero->setText(c.EmitNumero);
    edtEmitBairro->setText(c.EmitBairro);
    edtEmitCidade->setText(c.EmitCidade);
    edtEmitUF->setText(c.EmitUF);
    edtEmitCodMunicipio->setText(c.EmitCodMunicipio);
    edtEmitAliquotaSN->setText(c.EmitAliquotaSN);
    // setText does not emit textEdited, so showing a loaded name opens no client search.
    edtPesquisaCliente->setText(c.DestNome);
    edtDestDocumento->setText(c.DestDocumento);
    edtDestIE->setText(c.DestIE);
    cbxTipoContribuinte->setCurrentIndex(qBound(0, c.DestContribuinte, 2));
    (c.ConsumidorFinal == 0 ? rbConsumidorNao : rbConsumidorSim)->setChecked(true);
    edtDestEmail->setText(c.DestEmail);
    edtDestFone->setText(c.DestFone);
    edtDestCEP->setText(c.DestCEP);
    edtDestLogradouro->setText(c.DestLogradouro);
    edtDestNumero->setText(c.DestNumero);
    edtDestBairro->setText(c.DestBairro);
    edtDestCidade->setText(c.DestCidade);
    cbxDestUF->setCurrentIndex(qMax(0, static_cast<int>(TEdicaoNFe::UFs().indexOf(c.DestUF.trimmed()))));
    edtDestCodMunicipio->setText(c.DestCodMunicipio);
    // IndiceFrete turns the stored value into a button id. If the group has no button with that
    // id, the current choice is left as it is.
    if (QAbstractButton* b = rgFrete->button(TEdicaoNFe::IndiceFrete(c.Frete))) b->setChecked(true);
    mmObservacao->setPlainText(c.Observacao);
    edtNFeReferenciada->setText(c.NFeReferenciada);
}

// ---------------------------------------------------------------- header check and recipient

bool TfrmDetalhesNFe::ValidarPreenchimentoNFe() {
    // Mind the direction: true means errors were found and shown, and false means the note may be
    // saved. Gravar stops on true.
    const QString erros = TEdicaoNFe::ErrosPreenchimentoNFe(Campos());
    if (erros.isEmpty()) return false;
    TfrmAvisoSistema::MensagemStatusModal(TTipoMensagem::tmErro, QStringLiteral("ERROS DE PREENCHIMENTO !"), erros);
    return true;
}

void TfrmDetalhesNFe::PesquisarClientes() {
    const QString t = edtPesquisaCliente->text();
    if (t.isEmpty()) {
        grdClientes->setVisible(false);
        return;
    }
    ExecutaSeguro([this, &t] {
        // FClientes and the grid are replaced together, which keeps the row numbers valid for
        // AutoCompletarCliente. If the search throws, both keep the previous result.
        FClientes = TEdicaoNFe::PesquisaClientes(FDados, t);
        MostraResultado(grdClientes, FClientes, "cli_004", "cli_003");
    });
}

void TfrmDetalhesNFe::AutoCompletarCliente() {
    const int i = grdClientes->currentRow();
    // The bounds test covers an empty grid, where currentRow() is -1. The steps after it run
    // either way, so the grid closes and the user moves on even when nothing was picked.
    if (i >= 0 && i < static_cast<int>(FClientes.size())) {
        const QVariantMap cli = FClientes[static_cast<size_t>(i)];
        PreencheDadosCliente(cli);
        edtPesquisaCliente->setText(cli.value(QStringLiteral("cli_002")).toString());
    }
    grdClientes->setVisible(false);
    // The search had switched Enter-as-Tab off; with the choice made it goes back on, so Enter
    // walks through the recipient's fields.
    FEnterComoTab = true;
    edtDestDocumento->setFocus();
}

void TfrmDetalhesNFe::PreencheDadosCliente(const QVariantMap& c) {
    auto t = [&c](const char* k) { return c.value(QString::fromLatin1(k)).toString(); };
    edtPesquisaCliente->setText(t("cli_002"));
    edtDestDocumento->setText(t("cli_004"));
    edtDestIE->setText(t("cli_005"));
    // Stored without punctuation, because the length test further down expects the eight digits
    // alone.
    edtDestCEP->setText(TdmHelpers::LimparString(t("cep_002")));
    edtDestLogradouro->setText(t("cep_004"));
    edtDestNumero->setText(t("cli_008"));
    edtDestBairro->setText(t("cep_003"));
    edtDestCidade->setText(t("cidade_desc"));
    cbxDestUF->setCurrentIndex(qMax(0, static_cast<int>(TEdicaoNFe::UFs().indexOf(t("uf").trimmed()))));
    edtDestEmail->setText(t("email"));
    edtDestFone->setText(t("cli_012"));
    // The record holds just a yes or no, so the result is entry 0 or 2; "Contribuinte ISENTO",
    // entry 1, has to be chosen by hand.
    cbxTipoContribuinte->setCurrentIndex(c.value(QStringLiteral("contribuinte_icms")).toBool() ? 0 : 2);
    // The first test asks whether a function is set, since calling an empty std::function throws;
    // the second calls it. The lookup here brings the municipality code and leaves the address as
    // registered for the client.
    if (IsExisteConexaoInternet && IsExisteConexaoInternet() && edtDestCEP->text().length() == 8) {
        try {
            DoBuscaCodigoIBGEDestinatario(edtDestCEP->text());
        } catch (const Exception& e) {
            // A failed lookup is reported and nothing more: the client's other data is already in
            // the fields and stays there.
            ErroCEP(e, true);
        }
    }
}

void TfrmDetalhesNFe::ErroCEP(const Exception& e, bool aCopiaCliente) {
    // The service's answer for an unknown CEP is recognised by this text within the message,
    // compared in capitals. It becomes a plain "not found" message, as an error when a client is
    // being copied and as a warning for the buttons; other failures show their own text.
    if (e.message().toUpper().contains(QLatin1String("400 BAD REQUEST"))) {
        if (aCopiaCliente)
            TDialog::Danger(QStringLiteral("ERRO"), QStringLiteral("Endereço para o CEP %1 não encontrado !").arg(edtDestCEP->text()));
        else
            TDialog::Warning(QStringLiteral("ALERTA"),
                             QStringLiteral("Endereço para o CEP %1 não encontrado ! !").arg(edtDestCEP->text()));
    } else {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmDetalhesNFe::DoBuscaEnderecoDestinatario(const QString& aCEP) {
    const TEndereco e = ConsultaCEP(aCEP);
    // Without a valid answer the typed address is left untouched; with one, street, city, state,
    // district and municipality code are all replaced, while the number is kept.
    if (!e.EnderecoOK) return;
    edtDestLogradouro->setText(e.Logradouro);
    edtDestCidade->setText(e.Municipio);
    cbxDestUF->setCurrentIndex(qMax(0, static_cast<int>(TEdicaoNFe::UFs().indexOf(e.UF.trimmed()))));
    edtDestBairro->setText(e.Bairro);
    edtDestCodMunicipio->setText(e.CodigoIBGE);
}

void TfrmDetalhesNFe::DoBuscaCodigoIBGEDestinatario(const QString& aCEP) {
    // Unlike the address lookup above, this one writes the municipality code alone, so a street
    // corrected by hand survives.
    const TEndereco e = ConsultaCEP(aCEP);
    if (e.EnderecoOK) edtDestCodMunicipio->setText(e.CodigoIBGE);
}

void TfrmDetalhesNFe::PesquisarEndereco() {
    const QString cep = TdmHelpers::LimparString(edtDestCEP->text());
    // The length is tested on the cleaned text, so a CEP typed with its hyphen is accepted, and
    // the cleaned form is what goes to the lookup.
    if (cep.length() != 8) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("O CEP deve possuir 8 dígitos !"));
        return;
    }
    try {
        DoBuscaEnderecoDestinatario(cep);
    } catch (const Exception& e) {
        ErroCEP(e, false);
    }
}

void TfrmDetalhesNFe::PesquisarCodigoIBGE() {
    const QString cep = TdmHelpers::LimparString(edtDestCEP->text());
    if (cep.length() != 8) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("O CEP deve possuir 8 dígitos !"));
        return;
    }
    try {
        // The connection is tested before the lookup, so being offline does not end in an error
        // from the service.
        if (IsExisteConexaoInternet && IsExisteConexaoInternet()) DoBuscaCodigoIBGEDestinatario(cep);
    } catch (const Exception& e) {
        ErroCEP(e, false);
    }
}

// ---------------------------------------------------------------- items

bool TfrmDetalhesNFe::PodePreencherTagsRTC() { return FDados.IsPreencheTagsRTC() || cbxFinalidade->currentIndex() == 3; }

TItemNFe TfrmDetalhesNFe::ItemDigitado() const {
    // Gathers the item being typed. Most of it comes from the fields, and the rest from state with
    // no field of its own: FSubTotal, FNCM, FGTIN and the product record in FProdutoAtual. Whoever
    // fills the form has to set those as well, or values of the previous product slip into the
    // item.
    TItemNFe i;
    i.CodProduto = edtCodProduto->text().trimmed();
    i.Descricao = edtPesquisaProduto->text().trimmed();
    i.Unidade = CodigoDe(cbxUnidade);
    i.Quantidade = Num(edtQuantidade);
    i.VlUnitario = Num(edtValorUnitario);
    i.Desconto = Num(edtDesconto);
    i.Total = Num(edtTotal);
    i.SubTotal = FSubTotal;
    i.LeiTransparencia = Num(edtLeiTransparencia);
    i.Outros = Num(edtOutros);
    i.Frete = Num(edtFrete);
    i.Seguro = Num(edtSeguro);
    i.NCM = FNCM;
    i.NCMTexto = edtNCM->text();
    i.CEST = edtCEST->text().trimmed();
    i.CFOP = CodigoDe(cbxCFOP);
    i.Origem = CodigoDe(cbxOrigem);
    bool ok = false;
    i.CodigoICMS = CodigoDe(cbxCSOSN).toInt(&ok);
    // -1 stands for no choice, because 0 is itself a possible code. For PIS and COFINS below, 0 is
    // the mark for no choice, and MostraItem reverses both conventions.
    if (!ok) i.CodigoICMS = -1;
    i.PIS = CodigoDe(cbxPIS).toInt();
    i.COFINS = CodigoDe(cbxCOFINS).toInt();
    i.RedBCICMS = Num(edtRedBCICMS);
    i.BCICMS = Num(edtBCICMS);
    i.AliqICMS = Num(edtAliqICMS);
    i.VlICMS = Num(edtVlICMS);
    i.BCPIS = Num(edtBCPIS);
    i.AliqPIS = Num(edtAliqPIS);
    i.VlPIS = Num(edtVlPIS);
    i.BCCOFINS = Num(edtBCCOFINS);
    i.AliqCOFINS = Num(edtAliqCOFINS);
    i.VlCOFINS = Num(edtVlCOFINS);
    i.InfAdicional = mmInfAdicional->toPlainText();
    i.STBase = Num(edtSTBase);
    i.STAliquota = Num(edtSTAliquota);
    i.STValor = Num(edtSTValor);
    i.STSubstituto = Num(edtSTSubstituto);
    i.IPIDevolucao = Num(edtIPIDevolucao);
    i.PercDevolucao = Num(edtPercDevolucao);
    i.RefCST = edtRefCST->text().trimmed();
    i.RefCClassTrib = edtRefCClassTrib->text().trimmed();
    i.AliqIBSMun = Num(edtAliqIBSMun);
    i.AliqIBSUF = Num(edtAliqIBSUF);
    i.AliqCBS = Num(edtAliqCBS);
    i.RedIBS = Num(edtRedIBS);
    i.RedCBS = Num(edtRedCBS);
    i.EfetIBSMun = Num(edtEfetIBSMun);
    i.EfetIBSUF = Num(edtEfetIBSUF);
    i.EfetCBS = Num(edtEfetCBS);
    i.VBC = Num(edtVBC);
    i.VIBSMun = Num(edtVIBSMun);
    i.VIBSUF = Num(edtVIBSUF);
    i.VCBS = Num(edtVCBS);
    i.VIBS = Num(edtVIBS);
    i.VItem = Num(edtVItem);
    i.GTIN = FGTIN;
    // This flag exists only in the product record, which is why EditarProduto loads the product
    // again before showing a stored row.
    i.NaoIntegraBC = FProdutoAtual.value(QStringLiteral("ref_nao_integra_bc")).toInt() != 0;
    return i;
}

void TfrmDetalhesNFe::MostraItem(const TItemNFe& i) {
    // Counterpart of ItemDigitado: every calculation reads the fields, changes the item and writes
    // it back through here. It sets FSubTotal and FNCM but not FGTIN, which the callers handle
    // themselves.
    edtCodProduto->setText(i.CodProduto);
    edtPesquisaProduto->setText(i.Descricao);
    EscolheCodigo(cbxUnidade, i.Unidade);
    // Quantity and unit price keep three decimals, the reform's rates four and the rest two. As
    // the text is read back later, finer digits do not survive: a rate of 0.10006 is shown as
    // "0,1001" and used as 0.1001 from then on.
    SetNum(edtQuantidade, i.Quantidade, 3);
    SetNum(edtValorUnitario, i.VlUnitario, 3);
    SetNum(edtDesconto, i.Desconto);
    SetNum(edtTotal, i.Total);
    FSubTotal = i.SubTotal;
    SetNum(edtLeiTransparencia, i.LeiTransparencia);
    SetNum(edtOutros, i.Outros);
    SetNum(edtFrete, i.Frete);
    SetNum(edtSeguro, i.Seguro);
    FNCM = i.NCM;
    edtNCM->setText(i.NCMTexto);
    edtCEST->setText(i.CEST);
    EscolheCodigo(cbxCFOP, i.CFOP);
    EscolheCodigo(cbxOrigem, i.Origem);
    // -1 goes in as an empty code and clears the combo, while 0 is passed as "0" and can match an
    // entry such as "00".
    EscolheCodigo(cbxCSOSN, i.CodigoICMS < 0 ? QString() : QString::number(i.CodigoICMS));
    EscolheCodigo(cbxPIS, i.PIS == 0 ? QString() : QString::number(i.PIS));
    EscolheCodigo(cbxCOFINS, i.COFINS == 0 ? QString() : QString::number(i.COFINS));
    SetNum(edtRedBCICMS, i.RedBCICMS);
    SetNum(edtBCICMS, i.BCICMS);
    SetNum(edtAliqICMS, i.AliqICMS);
    SetNum(edtVlICMS, i.VlICMS);
    SetNum(edtBCPIS, i.BCPIS);
    SetNum(edtAliqPIS, i.AliqPIS);
    SetNum(edtVlPIS, i.VlPIS);
    SetNum(edtBCCOFINS, i.BCCOFINS);
    SetNum(edtAliqCOFINS, i.AliqCOFINS);
    SetNum(edtVlCOFINS, i.VlCOFINS);
    mmInfAdicional->setPlainText(i.InfAdicional);
    SetNum(edtSTBase, i.STBase);
    SetNum(edtSTAliquota, i.STAliquota);
    SetNum(edtSTValor, i.STValor);
    SetNum(edtSTSubstituto, i.STSubstituto);
    SetNum(edtIPIDevolucao, i.IPIDevolucao);
    SetNum(edtPercDevolucao, i.PercDevolucao);
    edtRefCST->setText(i.RefCST);
    edtRefCClassTrib->setText(i.RefCClassTrib);
    SetNum(edtAliqIBSMun, i.AliqIBSMun, 4);
    SetNum(edtAliqIBSUF, i.AliqIBSUF, 4);
    SetNum(edtAliqCBS, i.AliqCBS, 4);
    SetNum(edtRedIBS, i.RedIBS);
    SetNum(edtRedCBS, i.RedCBS);
    SetNum(edtEfetIBSMun, i.EfetIBSMun, 4);
    SetNum(edtEfetIBSUF, i.EfetIBSUF, 4);
    SetNum(edtEfetCBS, i.EfetCBS, 4);
    SetNum(edtVBC, i.VBC);
    SetNum(edtVIBSMun, i.VIBSMun);
    SetNum(edtVIBSUF, i.VIBSUF);
    SetNum(edtVCBS, i.VCBS);
    SetNum(edtVIBS, i.VIBS);
    SetNum(edtVItem, i.VItem);
}

void TfrmDetalhesNFe::PesquisarProdutos() {
    const QString t = edtPesquisaProduto->text();
    if (t.isEmpty()) {
        grdProdutos->setVisible(false);
        return;
    }
    ExecutaSeguro([this, &t] {
        // The result is kept in FProdutos so that the chosen row can be turned into a complete
        // product record without another query.
        FProdutos = TEdicaoNFe::PesquisaProdutos(FDados, t);
        MostraResultado(grdProdutos, FProdutos, "mat_004", "mat_003");
    });
}

void TfrmDetalhesNFe::AutoCompletarProduto() {
    // Copying the product runs inside the guard because it consults the company data and the CFOP
    // rules. If that throws, the grid stays open and the focus does not move.
    ExecutaSeguro([this] {
        const int i = grdProdutos->currentRow();
        if (i >= 0 && i < static_cast<int>(FProdutos.size())) {
            const QVariantMap p = FProdutos[static_cast<size_t>(i)];
            PreencheDadosProduto(p);
            edtPesquisaProduto->setText(p.value(QStringLiteral("mat_003")).toString());
        }
        grdProdutos->setVisible(false);
        FEnterComoTab = true;
        // The quantity is not part of the product record. Leaving this field is what triggers
        // CalculaItem, so the total and taxes appear from here on.
        edtQuantidade->setFocus();
    });
}

void TfrmDetalhesNFe::PreencheDadosProduto(const QVariantMap& p) {
    auto t = [&p](const char* k) { return p.value(QString::fromLatin1(k)).toString().trimmed(); };
    auto d = [&p](const char* k) { return p.value(QString::fromLatin1(k)).toDouble(); };
    // Kept whole because ItemDigitado later reads ref_nao_integra_bc from it.
    FProdutoAtual = p;
    edtPesquisaProduto->setText(t("mat_003"));
    SetNum(edtValorUnitario, d("valor_tam_m"), 3);
    edtCEST->setText(t("cest"));
    edtCodProduto->setText(t("mat_004"));
    EscolheCodigo(cbxOrigem, p.value(QStringLiteral("orm_codigo")).isNull() ? QString() : t("orm_codigo"));
    // The product holds one CFOP, and CFOPDestino adapts it to the destination selected on the
    // first page. The destination is read at this moment, so changing it later does not alter an
    // item already filled.
    EscolheCodigo(cbxCFOP, TCalculoItemNFe::CFOPDestino(t("cfop_consumidor"), cbxDestino->currentIndex()));
    // An issuer with CRT 1, Simples Nacional, uses the product's CSOSN, while the others use its
    // CST. Both go into the same combo, which was loaded with FListas.CodigosICMS.
    if (FDados.DadosEmpresa().CRT == 1) {
        bool ok = false;
        const int csosn = t("csosn_nfe").toInt(&ok);
        // A CSOSN that is empty or not a number leaves the combo unselected, instead of passing
        // the 0 that the failed conversion returns.
        EscolheCodigo(cbxCSOSN, ok ? QString::number(csosn) : QString());
    } else {
        EscolheCodigo(cbxCSOSN, p.value(QStringLiteral("cst_consumidor")).isNull() ? QString() : t("cst_consumidor"));
    }
    EscolheCodigo(cbxCOFINS, t("cof_codigo_saida"));
    EscolheCodigo(cbxPIS, t("pis_codigo_saida"));
    EscolheCodigo(cbxUnidade, t("unidade"));
    // Same layout as after a search in the NCM grid; the code alone goes to FNCM, which the
    // tax-rate lookup uses.
    edtNCM->setText(t("ncm") + QStringLiteral(" - ") + t("descricao"));
    FNCM = t("ncm");
    FGTIN = t("gtin");
    SetNum(edtAliqICMS, d("icms"));
    SetNum(edtRedBCICMS, d("redbasecalcicms"));
    SetNum(edtAliqPIS, d("pis"));
    SetNum(edtAliqCOFINS, d("cofins"));
    SetNum(edtSTBase, d("base_icms_retido"));
    SetNum(edtSTAliquota, d("aliquota_icms_retido"));
    SetNum(edtSTValor, d("valor_icms_retido"));
    SetNum(edtSTSubstituto, d("valor_icms_substituto"));
    // The reform's fields are taken from the product when the setting asks for them or when the
    // purpose at index 3 is selected; otherwise they are left as they are.
    if (PodePreencherTagsRTC()) {
        edtRefCST->setText(t("ref_cst"));
        edtRefCClassTrib->setText(t("ref_cclasstrib"));
        SetNum(edtAliqIBSMun, d("ref_aliq_ibs_mun"), 4);
        SetNum(edtAliqIBSUF, d("ref_aliq_ibs_uf"), 4);
        SetNum(edtAliqCBS, d("ref_aliq_cbs"), 4);
        SetNum(edtRedIBS, d("ref_red_ibs"));
        SetNum(edtRedCBS, d("ref_red_cbs"));
    }
}

void TfrmDetalhesNFe::PesquisarNCM() {
    const QString t = edtNCM->text();
    if (t.isEmpty()) {
        grdNCM->setVisible(false);
        return;
    }
    ExecutaSeguro([this, &t] {
        // The search text can be a code or part of a description. The rows stay in FNCMs for
        // AutoCompletarNCM to pick from.
        FNCMs = TEdicaoNFe::PesquisaNCM(FDados, t);
        MostraResultado(grdNCM, FNCMs, "ncm", "descricao");
    });
}

void TfrmDetalhesNFe::AutoCompletarNCM() {
    ExecutaSeguro([this] {
        const int i = grdNCM->currentRow();
        if (i >= 0 && i < static_cast<int>(FNCMs.size())) {
            const QVariantMap r = FNCMs[static_cast<size_t>(i)];
            FNCM = r.value(QStringLiteral("ncm")).toString().trimmed();
            edtNCM->setText(FNCM + QStringLiteral(" - ") + r.value(QStringLiteral("descricao")).toString());
            // The approximate tax (Lei 12.741) depends on the NCM, so a new code recomputes it
            // from FSubTotal. It is skipped while quantity or price is missing, and the value
            // stays as it was when no rate is found for the code.
            if (Num(edtQuantidade) > 0 && Num(edtValorUnitario) > 0)
                if (const auto taxa = TCalculoItemNFe::TaxaIBPT(FDados.Conexao(), FNCM))
                    SetNum(edtLeiTransparencia, TCalculoItemNFe::LeiTransparencia(*taxa, FSubTotal));
        }
        grdNCM->setVisible(false);
        FEnterComoTab = true;
        edtCEST->setFocus();
    });
}

void TfrmDetalhesNFe::CalculaItem() {
    TItemNFe i = ItemDigitado();
    // Without a quantity there is nothing to calculate, so the prices and rates just copied from
    // the product stay on screen untouched.
    if (i.Quantidade <= 0) return;
    try {
        // RecalculaItem changes i in place. What it finished before an exception is therefore
        // still in i, and the handler can show it before passing the error on to ExecutaSeguro.
        TCalculoItemNFe::RecalculaItem(i, PodePreencherTagsRTC(), TCalculoItemNFe::TaxaIBPT(FDados.Conexao(), FNCM));
    } catch (const Exception&) {
        // The total and the taxes before the reform's stay shown with the calculator's refusal.
        MostraItem(i);
        throw;
    }
    MostraItem(i);
}

void TfrmDetalhesNFe::CalculaICMS() {
    TItemNFe i = ItemDigitado();
    TCalculoItemNFe::CalculaICMS(i);
    // Just the base and the amount are written back. A full MostraItem would rewrite every field
    // of the item for a change that concerns one tax; PIS and COFINS below work the same way.
    SetNum(edtBCICMS, i.BCICMS);
    SetNum(edtVlICMS, i.VlICMS);
}

void TfrmDetalhesNFe::CalculaPIS() {
    TItemNFe i = ItemDigitado();
    TCalculoItemNFe::CalculaPIS(i);
    SetNum(edtBCPIS, i.BCPIS);
    SetNum(edtVlPIS, i.VlPIS);
}

void TfrmDetalhesNFe::CalculaCOFINS() {
    TItemNFe i = ItemDigitado();
    TCalculoItemNFe::CalculaCOFINS(i);
    SetNum(edtBCCOFINS, i.BCCOFINS);
    SetNum(edtVlCOFINS, i.VlCOFINS);
}

void TfrmDetalhesNFe::CalcularTagsRTC(bool aRecarregarBaseCalculo) {
    // With aRecarregarBaseCalculo the base is worked out again instead of being read from edtVBC.
    // Whether the reform's tags apply is decided by PodePreencherTagsRTC and handed on to the
    // calculator.
    TItemNFe i = ItemDigitado();
    TCalculoItemNFe::CalcularTagsRTC(i, aRecarregarBaseCalculo, PodePreencherTagsRTC());
    MostraItem(i);
}

// The base is reloaded from quantity, price and discount, so the recomputation never works on
// a zero base.
void TfrmDetalhesNFe::RecalcularTributos() { CalcularTagsRTC(true); }

bool TfrmDetalhesNFe::ValidarPreenchimentoProduto() {
    // As with the header check, true means errors were found and shown. Document type and
    // destination come from the first page, so the same item can pass or fail depending on what is
    // selected there.
    const QString erros =
        TCalculoItemNFe::ErrosPreenchimentoProduto(ItemDigitado(), rbEntrada->isChecked() ? 0 : 1, cbxDestino->currentIndex());
    if (erros.isEmpty()) return false;
    TfrmAvisoSistema::MensagemStatusModal(TTipoMensagem::tmErro, QStringLiteral("ERROS DE PREENCHIMENTO !"), erros);
    return true;
}

void TfrmDetalhesNFe::GravarProduto() {
    if (ValidarPreenchimentoProduto()) return;
    try {
        auto& itens = FDados.cdsNFeItem;
        const TItemNFe i = ItemDigitado();
        const double aliqSN = FDados.DadosEmpresa().AlquitaSN;
        const bool rtc = PodePreencherTagsRTC();
        // With no rows there is nothing to update, so an edit begun before the list was emptied
        // becomes an insertion.
        if (itens.empty()) FOperacaoItem = TOperacao::opInsert;
        if (FOperacaoItem == TOperacao::opUpdate && FItemEditado >= 0 && FItemEditado < static_cast<int>(itens.size())) {
            // The row is overwritten column by column, not replaced, so values Colunas does not
            // return stay in it.
            QVariantMap& r = itens[static_cast<size_t>(FItemEditado)];
            const QVariantMap c = TCalculoItemNFe::Colunas(i, aliqSN);
            for (auto it = c.cbegin(); it != c.cend(); ++it) r[it.key()] = it.value();
            TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Produto editado com sucesso !"));
        } else if (const int k = FDados.LeBoolean(kNFE, QStringLiteral("AGRUPAR_ITENS"), false)
                                     ? TCalculoItemNFe::IndiceProduto(itens, i.CodProduto)
                                     : -1;
                   k >= 0) {
            // Reached when AGRUPAR_ITENS is on and the product is already in the list; the new
            // entry is added to that row instead of making another. An edit does not come this
            // way, as it was handled above.
            QVariantMap& r = itens[static_cast<size_t>(k)];
            auto soma = [&r](const char* c, double v) {
                r[QString::fromLatin1(c)] = TCalculoItemNFe::R(r.value(QString::fromLatin1(c)).toDouble() + v);
            };
            // The quantity is added as it is, while the money columns go through soma, which
            // rounds the sum with R. With 2 units at 10,00 in the row and 3 more typed, the
            // quantity becomes 5 and the sub-total 20 + 30 = 50.
            r[QStringLiteral("quantidade")] = r.value(QStringLiteral("quantidade")).toDouble() + i.Quantidade;
            soma("vl_imposto_transparencia", i.LeiTransparencia);
            soma("sub_total", i.SubTotal);
            soma("vl_total", i.Total);
            // The row's total stays sub-total − discount + expenses, as the document requires.
            soma("vl_desconto", i.Desconto);
            soma("vl_frete", i.Frete);
            soma("vl_seguro", i.Seguro);
            soma("vl_outros", i.Outros);
            // The extra text is not joined: that of the entry just typed replaces what the row
            // had.
            r[QStringLiteral("inf_adicional")] = i.InfAdicional;
            // The merged item's taxes follow its new values.
            TCalculoItemNFe::RecalculaLinha(r, aliqSN, rtc);
            TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Produto editado com sucesso !"));
        } else {
            QVariantMap r = TCalculoItemNFe::Colunas(i, aliqSN);
            // The item number is derived from the rows present, and the note's id ties the row to
            // this note. A new row is given no stored id here, which is how RemoverProduto knows
            // there is nothing to delete in the database.
            r[QStringLiteral("item")] = TCalculoItemNFe::ProximoItem(itens);
            r[QStringLiteral("id_nota")] = FIdNota;
            r[QStringLiteral("gtin")] = FGTIN;
            itens.push_back(r);
            TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Produto inserido com sucesso !"));
        }
        // Reached by all three paths. Clearing the form last also ends the edit, so the next save
        // cannot write over the row just edited.
        AtualizaTotalizadores();
        MostraItens();
        LimparCamposProduto();
        pgcItem->setCurrentIndex(0);
        edtPesquisaProduto->setFocus();
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
    }
}

void TfrmDetalhesNFe::EditarProduto() {
    const int k = grdItens->currentRow();
    auto& itens = FDados.cdsNFeItem;
    // A grid row is also the index into cdsNFeItem; the test covers an empty list and a grid with
    // no current row.
    if (itens.empty() || k < 0 || k >= static_cast<int>(itens.size())) return;
    const QVariantMap& r = itens[static_cast<size_t>(k)];
    // Brings back the product record behind the row for the flag ItemDigitado needs. If the lookup
    // fails the message is shown and the edit goes on with the row's own values.
    ExecutaSeguro([this, &r] { FProdutoAtual = TEdicaoNFe::ProdutoPorCodigo(FDados, r.value(QStringLiteral("cod_produto")).toString()); });
    FOperacaoItem = TOperacao::opUpdate;
    // The row is remembered by position, not by id, since new rows have no id yet. Anything that
    // removes rows has to correct this index, as RemoverProduto does.
    FItemEditado = k;
    const TItemNFe i = TCalculoItemNFe::DeLinha(r);
    MostraItem(i);
    // Set by hand because MostraItem does not restore it; otherwise the barcode of the last
    // product would go with this item.
    FGTIN = i.GTIN;
    pgcItem->setCurrentIndex(0);
}

void TfrmDetalhesNFe::RemoverProduto() {
    const int k = grdItens->currentRow();
    auto& itens = FDados.cdsNFeItem;
    if (itens.empty() || k < 0 || k >= static_cast<int>(itens.size())) return;
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir esse Produto da Nota ?")) != 6)
        return;
    // A stored item is deleted with the note's save, so a cancelled editor leaves it.
    const QVariant id = itens[static_cast<size_t>(k)].value(QStringLiteral("id"));
    // Only rows with a positive id exist in the database. One added in this session is simply
    // dropped from the list.
    if (!id.isNull() && id.toInt() > 0) FItensExcluidos.push_back(id.toInt());
    itens.erase(itens.begin() + k);
    // Keeps the edited position right after the erase: with row 3 being edited, removing row 1
    // makes it row 2, while removing row 3 itself clears the form, so a later save cannot land on
    // its neighbour.
    if (FItemEditado == k) LimparCamposProduto();
    else if (FItemEditado > k) --FItemEditado;
    MostraItens();
    AtualizaTotalizadores();
}

void TfrmDetalhesNFe::LimparCamposProduto() {
    // An empty item sets every field, and the steps after it replace the zeros or leftovers that
    // should read as blank. FSubTotal, FNCM, FGTIN and FProdutoAtual are cleared too, because
    // ItemDigitado would otherwise mix them into the next item.
    MostraItem(TItemNFe{});
    for (QLineEdit* e : {edtCodProduto, edtPesquisaProduto, edtCEST, edtNCM, edtLeiTransparencia, edtRefCST, edtRefCClassTrib})
        e->clear();
    SetNum(edtLeiTransparencia, 0);
    mmInfAdicional->clear();
    for (QComboBox* c : {cbxUnidade, cbxOrigem, cbxCSOSN, cbxPIS, cbxCOFINS, cbxCFOP}) c->setCurrentIndex(-1);
    FNCM.clear();
    FGTIN.clear();
    FSubTotal = 0;
    FProdutoAtual.clear();
    // opNone together with -1 ends any edit: GravarProduto then merges or inserts.
    FOperacaoItem = TOperacao::opNone;
    FItemEditado = -1;
}

void TfrmDetalhesNFe::CarregaItensNotaFiscal() {
    FDados.AbrirItens(FIdNota);
    // Pending deletions belong to the list that was loaded before, so they are dropped along with
    // it.
    FItensExcluidos.clear();
    MostraItens();
    AtualizaTotalizadores(FIdNota);
}

void TfrmDetalhesNFe::MostraItens() {
    const auto& itens = FDados.cdsNFeItem;
    // Redraws the whole grid from the list, one row for each item in the same order. It has to run
    // after every change to cdsNFeItem, because editing and removing use the grid's row as the
    // index.
    grdItens->setRowCount(static_cast<int>(itens.size()));
    for (int k = 0; k < static_cast<int>(itens.size()); ++k) {
        const QVariantMap& r = itens[static_cast<size_t>(k)];
        Celula(grdItens, k, 0, r.value(QStringLiteral("item")).toString());
        Celula(grdItens, k, 1, r.value(QStringLiteral("descricao")).toString());
        Celula(grdItens, k, 2, TdmNFeDados::FormatoExibicao(QStringLiteral("quantidade"), r.value(QStringLiteral("quantidade"))));
        Celula(grdItens, k, 3, r.value(QStringLiteral("und")).toString());
        Celula(grdItens, k, 4, Dinheiro(r.value(QStringLiteral("vl_unitario")).toDouble()));
        Celula(grdItens, k, 5, Dinheiro(r.value(QStringLiteral("vl_desconto")).toDouble()));
        Celula(grdItens, k, 6, Dinheiro(r.value(QStringLiteral("vl_total")).toDouble()));
    }
}

void TfrmDetalhesNFe::AtualizaTotalizadores(const QString& IdNota) {
    Q_UNUSED(IdNota);
    // The totals are summed from the rows in memory, including those not saved yet, so they need
    // no query and do not depend on the id passed in.
    const TTotaisNFe t = TEdicaoNFe::AtualizaTotalizadores(FDados.cdsNFeItem);
    const std::pair<const char*, double> v[] = {
        {"vl_base_icms", t.vl_base_icms}, {"vl_icms", t.vl_icms}, {"vl_pis", t.vl_pis}, {"vl_cofins", t.vl_cofins},
        {"vl_frete", t.vl_frete}, {"vl_seguro", t.vl_seguro}, {"vl_outras", t.vl_outras}, {"vl_desconto", t.vl_desconto},
        {"vl_produtos", t.vl_produtos}, {"vl_total_nf", t.vl_total_nf}, {"vl_lei_transparencia", t.vl_lei_transparencia},
        {"vl_icms_sn", t.vl_icms_sn}, {"vl_ipi_devolucao", t.vl_ipi_devolucao}, {"ref_v_ibs_mun", t.ref_v_ibs_mun},
        {"ref_v_ibs_uf", t.ref_v_ibs_uf}, {"ref_v_cbs", t.ref_v_cbs}, {"ref_v_bc", t.ref_v_bc}, {"ref_v_ibs", t.ref_v_ibs},
        {"ref_v_item", t.ref_v_item}};
    // Values and fields are paired by column name, so the order of the two lists does not matter.
    // With some twenty entries the nested loop costs nothing noticeable.
    for (const auto& [col, valor] : v)
        for (auto& [nome, e] : FTotais)
            if (nome == QLatin1String(col)) SetNum(e, valor);
}

// ---------------------------------------------------------------- complementary text, coupons

void TfrmDetalhesNFe::MensagemCreditoSimplesNacional() {
    // The credit is summed again from the items on the spot, so the message matches the list at
    // the moment of the click. Items changed afterwards do not update a text already inserted.
    const TTotaisNFe t = TEdicaoNFe::AtualizaTotalizadores(FDados.cdsNFeItem);
    // An empty paragraph separates the message from the text already in the box.
    mmObservacao->appendPlainText(QString());
    mmObservacao->appendPlainText(TEdicaoNFe::MensagemCreditoSN(t.vl_icms_sn, FDados.DadosEmpresa().AlquitaSN));
}

void TfrmDetalhesNFe::CarregaCupons() {
    FDados.AbrirCupons(FIdNota);
    // As with the items, deletions still pending refer to the coupons loaded before.
    FCuponsExcluidos.clear();
    MostraCuponsGrid();
}

void TfrmDetalhesNFe::MostraCuponsGrid() {
    const auto& c = FDados.cdsNFeCupom;
    // Row k shows coupon k of the list, which ExcluirCupom depends on.
    grdCupons->setRowCount(static_cast<int>(c.size()));
    for (int k = 0; k < static_cast<int>(c.size()); ++k) {
        const QVariantMap& r = c[static_cast<size_t>(k)];
        Celula(grdCupons, k, 0, r.value(QStringLiteral("n_venda")).toString());
        Celula(grdCupons, k, 1, Dinheiro(r.value(QStringLiteral("valor_cupom")).toDouble()));
        Celula(grdCupons, k, 2, r.value(QStringLiteral("n_sat")).toString());
        Celula(grdCupons, k, 3, r.value(QStringLiteral("chave_sat")).toString());
    }
}

void TfrmDetalhesNFe::SelecionarCupons() {
    // The linking dialog works on this editor and adds to the shared lists, so success is judged
    // by the coupon count growing and not by the dialog's result. Closing it without linking
    // leaves freight, destination and consumer as they were.
    const size_t antes = FDados.cdsNFeCupom.size();
    TfrmVincularCupomVendas f(*this);
    f.exec();
    if (FDados.cdsNFeCupom.size() > antes) {
        // Sales linked: no freight, internal operation, final consumer.
        rbSemFrete->setChecked(true);
        cbxDestino->setCurrentIndex(0);
        rbConsumidorSim->setChecked(true);
    }
    // Refreshed in both cases, which costs little and keeps grids and totals equal to the lists
    // whatever the dialog did.
    MostraItens();
    MostraCuponsGrid();
    AtualizaTotalizadores();
}

void TfrmDetalhesNFe::ExcluirCupom() {
    auto& cupons = FDados.cdsNFeCupom;
    // With no row selected the first coupon is proposed; its sale number appears in the question,
    // so the user sees which one would go.
    const int k = grdCupons->currentRow() < 0 ? 0 : grdCupons->currentRow();
    if (cupons.empty() || k >= static_cast<int>(cupons.size())) return;
    // Copied before anything is erased, since it is needed for the question and for finding the
    // coupon's items.
    const QString venda = cupons[static_cast<size_t>(k)].value(QStringLiteral("n_venda")).toString();
    if (TDialog::QuestionDanger(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Deseja excluir o Cupom %1 da NF-e ?").arg(venda)) != 6)
        return;
    // The coupon's items and link leave with the note's save.
    auto& itens = FDados.cdsNFeItem;
    // Items brought in by a coupon carry its sale number in "cupom". erase returns the next valid
    // iterator, so the loop advances by hand only when the row is kept.
    for (auto it = itens.begin(); it != itens.end();) {
        if (it->value(QStringLiteral("cupom")).toString().trimmed() == venda.trimmed()) {
            const QVariant id = it->value(QStringLiteral("id"));
            if (!id.isNull() && id.toInt() > 0) FItensExcluidos.push_back(id.toInt());
            it = itens.erase(it);
        } else {
            ++it;
        }
    }
    const QVariant id = cupons[static_cast<size_t>(k)].value(QStringLiteral("id"));
    if (!id.isNull() && id.toInt() > 0) FCuponsExcluidos.push_back(id.toInt());
    cupons.erase(cupons.begin() + k);
    // Several rows may have gone at once, so a remembered edit position could now point to another
    // item; the form is cleared instead of being corrected.
    LimparCamposProduto();
    MostraItens();
    MostraCuponsGrid();
    AtualizaTotalizadores();
}

// ---------------------------------------------------------------- saving

bool TfrmDetalhesNFe::GravarNota() {
    TCamposNFe c = Campos();
    try {
        // Only the first successful save of a new note is an insertion. FGravada turns any later
        // one into an update, which keeps the same note from being inserted twice.
        const TEdicaoNFe::TResultadoGravacao r =
            TEdicaoNFe::GravarNota(FDados, c, FOperacao == TOperacao::opInsert && !FGravada, FIdNota, FDados.cdsNFeItem,
                                   FDados.cdsNFeCupom, FItensExcluidos, FCuponsExcluidos, FTipoAtendimentoOriginal);
        FIdNota = r.IdNota;
        FGravada = true;
        // Emptied after success only. When the save throws, the lists are kept, so a new attempt
        // still deletes the rows the user removed.
        FItensExcluidos.clear();
        FCuponsExcluidos.clear();
        // Shows c again after the save, so that whatever the call changed in it, such as the
        // number Gravar quotes from the label, is what the user sees.
        MostraCampos(c);
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return false;
    }
}

void TfrmDetalhesNFe::Gravar() {
    // The order matters: check, save, refresh the caller's list, report, close. A validation error
    // or a failed save leaves before accept(), with the editor still open.
    if (ValidarPreenchimentoNFe()) return;
    // A failed save keeps the editor open with what was typed; nothing was stored.
    if (!GravarNota()) return;
    // The note is already stored here, so a failing refresh is only reported and does not prevent
    // the success message or the closing.
    if (AtualizaTela) ExecutaSeguro(AtualizaTela);
    TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"),
                     QStringLiteral("Nota Fiscal %1 gravada com sucesso !!").arg(lblNumero->text()));
    accept();
}

}  // namespace zunfo
