#include "registry/forms/uFichaTecnicaForms.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "registry/forms/uCamposCatalogo.h"
#include "ui/uBuscaRegistro.h"
#include "ui/uFormHelpers.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {

QString moeda(double v) { return QStringLiteral("R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

QPushButton* botaoGrande(const QString& texto, const char* nome) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumSize(150, 60);
    QFont f = b->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    b->setFont(f);
    return b;
}

}  // namespace

// ---- kind chooser ----

TfrmTipoComposicao::TfrmTipoComposicao(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTipoComposicao"));
    setWindowTitle(QString::fromUtf8("Formulário :: Tipo de Composição"));
    auto* raiz = new QVBoxLayout(this);
    lbPergunta = new QLabel(QString::fromUtf8("Você deseja adicionar ?"));
    lbPergunta->setAlignment(Qt::AlignCenter);
    QFont f = lbPergunta->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    lbPergunta->setFont(f);
    raiz->addWidget(lbPergunta);
    auto* linha = new QHBoxLayout;
    btIngrediente = botaoGrande(QStringLiteral("INGREDIENTE"), "btIngrediente");
    btProduto = botaoGrande(QStringLiteral("PRODUTO"), "btProduto");
    auto* ou = new QLabel(QStringLiteral("OU"));
    ou->setAlignment(Qt::AlignCenter);
    linha->addWidget(btIngrediente);
    linha->addWidget(ou);
    linha->addWidget(btProduto);
    raiz->addLayout(linha);
    const auto escolhe = [this](QPushButton* b, const char* tipo) {
        connect(b, &QPushButton::clicked, this, [this, b, tipo] {
            b->setProperty("tag", 1);
            m_escolhido = QString::fromLatin1(tipo);
            accept();
        });
    };
    escolhe(btIngrediente, "I");
    escolhe(btProduto, "P");
}

QString TfrmTipoComposicao::Escolhido() const { return m_escolhido; }

QString TfrmTipoComposicao::Pergunta(QWidget* parent) {
    TfrmTipoComposicao f(parent);
    return f.exec() == QDialog::Accepted ? f.Escolhido() : QString();
}

// ---- package proportion ----

TfrmProporcaoEmbalagem::TfrmProporcaoEmbalagem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProporcaoEmbalagem"));
    setWindowTitle(QString::fromUtf8("Calcular Proporção"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    edVolume = new QSpinBox;
    edVolume->setObjectName(QStringLiteral("edVolume"));
    edVolume->setRange(0, 99999999);
    edVolume->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edVolume->setMinimumHeight(32);
    edValorPago = CriaValor("edValorPago");
    g->addWidget(new QLabel(QStringLiteral("Volume da Embalagem")), 0, 0);
    g->addWidget(edVolume, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor Pago")), 1, 0);
    g->addWidget(edValorPago, 1, 1);
    raiz->addLayout(g);
    auto* exemplo = new QLabel(QStringLiteral("Exemplo:\n1 Garrafa -> volume 790 Ml\n1 Bisnaga -> volume 350 Gr\n"
                                              "1 Lata -> volume 200 Gr"));
    exemplo->setObjectName(QStringLiteral("lbExemplo"));
    raiz->addWidget(exemplo);
    btCalcular = new QPushButton(QStringLiteral("Calcular"));
    btCalcular->setObjectName(QStringLiteral("btCalcular"));
    btCalcular->setMinimumHeight(40);
    raiz->addWidget(btCalcular);
    connect(btCalcular, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Calcular(); }); });
    edVolume->installEventFilter(this);
    edValorPago->installEventFilter(this);
}

void TfrmProporcaoEmbalagem::Calcular() {
    double r = 0;
    if (const auto recusa = TFichaTecnica::CalculaProporcao(edVolume->value(), edValorPago->value(), r)) {
        TDialog::Danger(QStringLiteral("ERRO"), *recusa);
        return;
    }
    fValorProporcional = r;
    accept();
}

bool TfrmProporcaoEmbalagem::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == edVolume)
                edValorPago->setFocus();
            else
                btCalcular->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---- sheet editor ----

std::optional<int> BuscaItemFicha(QWidget* parent, const QString& tipo) {
    const bool ingrediente = tipo == QLatin1String("I");
    // Products keep no minimum stock (the select gives a constant there): that column is neither
    // shown nor offered to the search, which can only look in real columns.
    QList<int> colunas{0, 1, 2, 3, 4};
    QStringList titulos{QStringLiteral("Código"), ingrediente ? QStringLiteral("Item") : QStringLiteral("Produto"),
                        QStringLiteral("Unidade"), QStringLiteral("Valor Custo"), QStringLiteral("Qtde. Estoque")};
    if (ingrediente) {
        colunas << 5;
        titulos << QStringLiteral("Estoque Min.");
    }
    ui::TfrmBuscaRegistro busca(
        parent,
        ingrediente ? TFichaTecnica::SqlBuscaIngredientes(DadosSessao().iEmp) : TFichaTecnica::SqlBuscaProdutos(DadosSessao().iEmp),
        colunas, titulos, 0, 1, QString(), 0, 0, false);
    busca.exec();
    if (busca.Tag != 1) return std::nullopt;
    return busca.valor_retorno.toInt();
}

TfmeFichaTecnica::TfmeFichaTecnica(TDonoFicha dono, QWidget* parent) : QWidget(parent), m_dono(dono) {
    setObjectName(QStringLiteral("fmeFichaTecnica"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);

    gbBusca = new QGroupBox(QStringLiteral("Busca Ingrediente / Ficha Técnica"));
    gbBusca->setObjectName(QStringLiteral("gbBusca"));
    auto* g = new QGridLayout(gbBusca);
    edCodItemBusca = new QLineEdit;
    edCodItemBusca->setObjectName(QStringLiteral("edCodItemBusca"));
    edCodItemBusca->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edCodItemBusca));
    edCodItemBusca->setMinimumHeight(32);
    edCodItemBusca->setMaximumWidth(120);
    btPesquisaItem = CriaLupa("btPesquisaItem", QStringLiteral("Pesquisar item"));
    lbDescricaoItem = new QLabel;
    lbDescricaoItem->setObjectName(QStringLiteral("lbDescricaoItem"));
    lbUnidadeItem = new QLabel;
    lbUnidadeItem->setObjectName(QStringLiteral("lbUnidadeItem"));
    lbCustoItem = new QLabel;
    lbCustoItem->setObjectName(QStringLiteral("lbCustoItem"));
    edQuantidade = CriaValor("edQuantidade", 3, 9999999.999);
    edQuantidade->setValue(1);
    btInserirItem = new QPushButton(QStringLiteral("Inserir item"));
    btInserirItem->setObjectName(QStringLiteral("btInserirItem"));
    btCadastrarIngrediente = new QPushButton(QStringLiteral("Cadastrar Ingrediente"));
    btCadastrarIngrediente->setObjectName(QStringLiteral("btCadastrarIngrediente"));
    for (QPushButton* b : {btInserirItem, btCadastrarIngrediente}) b->setMinimumHeight(36);
    g->addWidget(new QLabel(QStringLiteral("Código")), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Descrição")), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Un.")), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Custo Unit.")), 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Quantidade")), 0, 5);
    g->addWidget(edCodItemBusca, 1, 0);
    g->addWidget(btPesquisaItem, 1, 1);
    g->addWidget(lbDescricaoItem, 1, 2);
    g->addWidget(lbUnidadeItem, 1, 3);
    g->addWidget(lbCustoItem, 1, 4);
    g->addWidget(edQuantidade, 1, 5);
    g->addWidget(btInserirItem, 1, 6);
    g->addWidget(btCadastrarIngrediente, 1, 7);
    g->setColumnStretch(2, 1);
    raiz->addWidget(gbBusca);

    tbComposicao = new QTableWidget(0, 9);
    tbComposicao->setObjectName(QStringLiteral("tbComposicao"));
    tbComposicao->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Código"), QStringLiteral("Item"),
                                             QStringLiteral("Qtde."), QStringLiteral("Un."), QStringLiteral("Custo Unit."),
                                             QStringLiteral("Custo Porção"), QStringLiteral("Participação"), QString()});
    tbComposicao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbComposicao->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbComposicao->verticalHeader()->setVisible(false);
    tbComposicao->verticalHeader()->setDefaultSectionSize(30);
    tbComposicao->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    for (int c : {0, 1, 3, 4, 5, 6, 8}) tbComposicao->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    tbComposicao->setColumnWidth(7, 160);
    raiz->addWidget(tbComposicao, 1);
    lbTotal = new QLabel;
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    lbTotal->setAlignment(Qt::AlignRight);
    QFont f = lbTotal->font();
    f.setBold(true);
    lbTotal->setFont(f);
    raiz->addWidget(lbTotal);

    EscolheTipo = [this] { return TfrmTipoComposicao::Pergunta(this); };
    BuscaRegistro = [this](const QString& tipo) { return BuscaItemFicha(this, tipo); };
    connect(btPesquisaItem, &QToolButton::clicked, this, [this] { ui::ExecutaManipulador([this] { PesquisaItem(); }); });
    connect(edCodItemBusca, &QLineEdit::editingFinished, this, [this] { ui::ExecutaManipulador([this] { SaidaCodigo(); }); });
    connect(btInserirItem, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { InsereItem(); }); });
    connect(btCadastrarIngrediente, &QPushButton::clicked, this, [this] {
        ui::ExecutaManipulador([this] {
            if (AbreCadastroIngrediente) AbreCadastroIngrediente();
        });
    });
    limpaBusca();
}

void TfmeFichaTecnica::HabilitaEdicao() {
    const bool editando = Editando && Editando();
    btPesquisaItem->setEnabled(editando && IdDono && IdDono() > 0);
}

void TfmeFichaTecnica::Carrega() {
    const int id = IdDono ? IdDono() : 0;
    m_linhas = id > 0 ? TFichaTecnica::Linhas(m_dono, id) : QList<TLinhaFicha>();
    tbComposicao->setRowCount(0);
    tbComposicao->setRowCount(static_cast<int>(m_linhas.size()));
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    double total = 0;
    for (int i = 0; i < m_linhas.size(); ++i) {
        const TLinhaFicha& l = m_linhas[i];
        total += l.CustoTotal;
        const QStringList textos{l.Tipo,
                                 QString::number(l.Codigo),
                                 l.Descricao,
                                 br.toString(l.Quantidade, 'f', 3),
                                 l.Unidade,
                                 moeda(l.CustoUnitario),
                                 moeda(l.CustoTotal)};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            if (c == 3 || c == 5 || c == 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tbComposicao->setItem(i, c, item);
        }
        // "I" on the blue style, "P" on the red one.
        tbComposicao->item(i, 0)->setBackground(l.Tipo == QLatin1String("I") ? QColor(0xC6, 0xE2, 0xFF) : QColor(0xFF, 0x9D, 0x9D));
        tbComposicao->item(i, 0)->setTextAlignment(Qt::AlignCenter);
        auto* barra = new QProgressBar;
        barra->setObjectName(QStringLiteral("pbParticipacao"));
        barra->setTextVisible(true);
        tbComposicao->setCellWidget(i, 7, barra);
        auto* excluir = new QToolButton;
        excluir->setObjectName(QStringLiteral("btExcluirLinha"));
        excluir->setText(QStringLiteral("✕"));
        excluir->setToolTip(QStringLiteral("Excluir"));
        excluir->setMinimumSize(30, 26);
        connect(excluir, &QToolButton::clicked, this, [this, i] { ui::ExecutaManipulador([this, i] { ExcluiLinha(i); }); });
        tbComposicao->setCellWidget(i, 8, excluir);
    }
    lbTotal->setText(br.toString(total, 'f', 2));
    AtualizaBarras();
    HabilitaEdicao();
}

void TfmeFichaTecnica::AtualizaBarras() {
    const double cheio = CustoDono ? CustoDono() : 0;
    for (int i = 0; i < m_linhas.size() && i < tbComposicao->rowCount(); ++i) {
        auto* barra = qobject_cast<QProgressBar*>(tbComposicao->cellWidget(i, 7));
        if (!barra) continue;
        // In cents, so that small lines still show.
        barra->setRange(0, std::max(1, static_cast<int>(std::lround(cheio * 100))));
        barra->setValue(std::clamp(static_cast<int>(std::lround(m_linhas[i].CustoTotal * 100)), 0, barra->maximum()));
        barra->setFormat(cheio > 0 ? QStringLiteral("%1 %").arg(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                                      .toString(m_linhas[i].CustoTotal * 100 / cheio, 'f', 1))
                                   : QString());
    }
}

void TfmeFichaTecnica::limpaBusca() {
    m_item.reset();
    edCodItemBusca->clear();
    edQuantidade->setValue(1);
    mostraBusca();
}

void TfmeFichaTecnica::mostraBusca() {
    lbDescricaoItem->setText(m_item ? m_item->Descricao : QString());
    lbUnidadeItem->setText(m_item ? m_item->Unidade : QString());
    lbCustoItem->setText(m_item ? moeda(m_item->CustoUnitario) : QString());
}

void TfmeFichaTecnica::PesquisaItem() {
    // Only while an existing owner is being edited.
    if (!(Editando && Editando()) || !(IdDono && IdDono() > 0)) return;
    const QString tipo = EscolheTipo ? EscolheTipo() : QString();
    if (tipo.isEmpty()) return;
    const std::optional<int> codigo = BuscaRegistro ? BuscaRegistro(tipo) : std::nullopt;
    if (!codigo) return;
    fTipoComposicao = tipo;
    edCodItemBusca->setText(QString::number(*codigo));
    m_item = TFichaTecnica::BuscaItem(tipo, *codigo);
    mostraBusca();
    edQuantidade->setFocus();
    edQuantidade->selectAll();
}

void TfmeFichaTecnica::SaidaCodigo() {
    const QString texto = edCodItemBusca->text().trimmed();
    if (texto.isEmpty()) return;
    if (m_item && QString::number(m_item->Codigo) == texto && m_item->Tipo == fTipoComposicao) return;
    if (fTipoComposicao.isEmpty()) {
        const QString tipo = EscolheTipo ? EscolheTipo() : QString();
        if (tipo.isEmpty()) return;
        fTipoComposicao = tipo;
    }
    m_item = TFichaTecnica::BuscaItem(fTipoComposicao, texto.toInt());
    if (!m_item) {
        TDialog::Danger(QStringLiteral("ALERTA"), QString::fromUtf8("Item não encontrado !"));
        edCodItemBusca->clear();
        mostraBusca();
        edCodItemBusca->setFocus();
        throw EAbort();
    }
    edQuantidade->setValue(m_item->Quantidade);
    mostraBusca();
}

void TfmeFichaTecnica::InsereItem() {
    const int id = IdDono ? IdDono() : 0;
    if (const auto r = TFichaTecnica::ValidaInsercao(m_dono, id, m_item, fTipoComposicao, edQuantidade->value())) {
        TDialog::Warning(r->Titulo, r->Texto);
        if (r->Campo == QLatin1String("quantidade")) edQuantidade->setFocus();
        throw EAbort();
    }
    const QString tipo = m_item->Tipo.isEmpty() ? fTipoComposicao : m_item->Tipo;
    try {
        TFichaTecnica::InsereLinha(m_dono, id, DadosSessao().iEmp, tipo, m_item->Codigo, edQuantidade->value());
    } catch (const EDatabaseError& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        throw EAbort();
    }
    limpaBusca();
    fTipoComposicao.clear();
    edCodItemBusca->setFocus();
    const double custo = TFichaTecnica::Custo(m_dono, id, DadosSessao().iEmp);
    if (FichaAlterada) FichaAlterada(custo);
    Carrega();
}

void TfmeFichaTecnica::ExcluiLinha(int linha) {
    const int id = IdDono ? IdDono() : 0;
    if (!(Editando && Editando()) || linha < 0 || linha >= m_linhas.size()) return;
    const TLinhaFicha l = m_linhas[linha];
    if (TDialog::QuestionDanger(QString::fromUtf8("CONFIRMAÇÃO"),
                                QString::fromUtf8("Deseja excluir o registro ? \r\nEsta ação não pode ser desfeita !")) == 6)
        TFichaTecnica::ExcluiLinha(m_dono, id, l.Tipo, l.Codigo);
    const double custo = TFichaTecnica::Custo(m_dono, id, DadosSessao().iEmp);
    if (FichaAlterada) FichaAlterada(custo);
    Carrega();
}

}  // namespace zunfo::registry
