#include "registry/forms/uEtapaForms.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uDm.h"
#include "core/uSessao.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uOpcionalForms.h"
#include "registry/uCadastroOpcional.h"
#include "ui/uWidgetParts.h"
#include "ui/uAberturaTela.h"
#include "ui/uFormHelpers.h"
#include "ui/uSenhaTecnico.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;

namespace {

const QColor kVerde(0xB5, 0xE6, 0xB5);
const QColor kVermelho(0xFF, 0x9D, 0x9D);
const QColor kAmarelo(0xFF, 0xF2, 0x9E);

QString duasCasas(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

QPushButton* botao(const QString& texto, const char* nome) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(40);
    return b;
}

QTableWidget* tabela(const char* nome, const QStringList& colunas) {
    auto* t = new QTableWidget(0, static_cast<int>(colunas.size()));
    t->setObjectName(QString::fromLatin1(nome));
    t->setHorizontalHeaderLabels(colunas);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setDefaultSectionSize(30);
    return t;
}

QTableWidgetItem* caixa(bool marcada) {
    auto* i = new QTableWidgetItem;
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    i->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
    return i;
}

bool senhaTecnica(QWidget* dono) {
    ui::TfrmSenhaTecnico senha(dono);
    return senha.exec() == Dialog::Sistema::mrOk;
}

bool confirma(const QString& texto) { return TDialog::QuestionConfirmation(QString::fromUtf8("CONFIRMAÇÃO"), texto) == 6; }

QLineEdit* busca(QPushButton*& pesquisar) {
    auto* e = new QLineEdit;
    e->setObjectName(QStringLiteral("edBusca"));
    e->setMinimumHeight(32);
    pesquisar = botao(QStringLiteral("Pesquisar"), "btPesquisar");
    return e;
}

}  // namespace

// ---- observation option ----

TfrmCadastroObservacaoEtapa::TfrmCadastroObservacaoEtapa(QWidget* parent, TCadastroEtapa& etapa, int fIdOpcao)
    : QDialog(parent), m_etapa(etapa), m_idOpcao(fIdOpcao) {
    setObjectName(QStringLiteral("frmCadastroObservacaoEtapa"));
    setWindowTitle(QString::fromUtf8("Observação para Etapa"));
    resize(560, 200);
    auto* raiz = new QVBoxLayout(this);
    lbPergunta = new QLabel(etapa.Etapa.Titulo.toUpper());
    lbPergunta->setObjectName(QStringLiteral("lbPergunta"));
    raiz->addWidget(lbPergunta);
    raiz->addWidget(new QLabel(QString::fromUtf8("Digite a Observação")));
    edObservacao = CriaTexto("edObservacao", 100, true);
    edObservacao->setMinimumHeight(34);
    for (const TOpcaoEtapa& o : etapa.Opcoes())
        if (o.Id == fIdOpcao) edObservacao->setText(o.Titulo);
    raiz->addWidget(edObservacao);
    btSalvar = botao(QStringLiteral("Salvar"), "btSalvar");
    raiz->addWidget(btSalvar, 0, Qt::AlignRight);
    connect(btSalvar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Salvar(); }); });
    connect(edObservacao, &QLineEdit::returnPressed, this, [this] { ui::ExecutaManipulador([this] { Salvar(); }); });
}

void TfrmCadastroObservacaoEtapa::Salvar() {
    const QString texto = edObservacao->text().trimmed();
    if (texto.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QString::fromUtf8("Informe a Observação !"));
        edObservacao->setFocus();
        throw EAbort();
    }
    if (m_idOpcao == 0) {
        TOpcaoEtapa o;
        o.Titulo = texto;
        m_etapa.AdicionaOpcao(o);
    } else {
        m_etapa.AlteraTitulo(m_idOpcao, texto);
    }
    accept();
}

// ---- step price of an optional ----

TfrmCadastroOpcionalEtapa::TfrmCadastroOpcionalEtapa(QWidget* parent, TCadastroEtapa& etapa, int fIdOpcao)
    : QDialog(parent), m_etapa(etapa), m_idOpcao(fIdOpcao) {
    setObjectName(QStringLiteral("frmCadastroOpcionalEtapa"));
    setWindowTitle(QStringLiteral("Opcional da Etapa"));
    resize(480, 220);
    auto* raiz = new QVBoxLayout(this);
    lbPergunta = new QLabel(etapa.Etapa.Titulo.toUpper());
    lbPergunta->setObjectName(QStringLiteral("lbPergunta"));
    raiz->addWidget(lbPergunta);
    auto* f = new QFormLayout;
    edOpcao = new QLineEdit;
    edOpcao->setObjectName(QStringLiteral("edOpcao"));
    edOpcao->setReadOnly(true);
    edValor = CriaValor("edValor");
    for (const TOpcaoEtapa& o : etapa.Opcoes())
        if (o.Id == fIdOpcao) {
            edOpcao->setText(o.Titulo);
            edValor->setValue(o.ValorEtapa);
        }
    f->addRow(QString::fromUtf8("Opção"), edOpcao);
    f->addRow(QStringLiteral("Valor"), edValor);
    raiz->addLayout(f);
    btSalvar = botao(QStringLiteral("Salvar"), "btSalvar");
    raiz->addWidget(btSalvar, 0, Qt::AlignRight);
    connect(btSalvar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Salvar(); }); });
    edValor->installEventFilter(this);
    connect(edValor, &QDoubleSpinBox::editingFinished, this, [] {});
    edValor->selectAll();
}

void TfrmCadastroOpcionalEtapa::Salvar() {
    m_etapa.AlteraValorEtapa(m_idOpcao, edValor->value());
    accept();
}

// ---- optional and product picker ----

TfrmCadastroOpcionaisProdutosEtapa::TfrmCadastroOpcionaisProdutosEtapa(QWidget* parent, TCadastroEtapa& etapa,
                                                                       const QString& fTipoCadastro)
    : QDialog(parent), m_etapa(etapa), m_tipo(fTipoCadastro) {
    const bool opcional = m_tipo == QLatin1String("O");
    setObjectName(QStringLiteral("frmCadastroOpcionaisProdutosEtapa"));
    setWindowTitle(opcional ? QStringLiteral("Opcionais da Etapa") : QStringLiteral("Produtos da Etapa"));
    resize(900, 600);
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(opcional ? QStringLiteral("MARQUE O OPCIONAL DESEJADO") : QStringLiteral("MARQUE O PRODUTO DESEJADO"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titulo->setFont(f);
    raiz->addWidget(titulo);
    if (!opcional) {
        auto* aviso = new QLabel(QString::fromUtf8("* ATENÇÃO *  Produtos são usados apenas para compor \"COMBOs\" e sempre "
                                                   "com valor \"R$ 0,00\" !"));
        aviso->setObjectName(QStringLiteral("lbAviso"));
        aviso->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold"));
        raiz->addWidget(aviso);
    }
    auto* linha = new QHBoxLayout;
    edBusca = busca(btPesquisar);
    ckMarcarTodos = CriaCaixa(QStringLiteral("Marcar / Desmarcar Todos"), "ckMarcarTodos");
    ckExpandir = CriaCaixa(QStringLiteral("Expandir Categorias"), "ckExpandir");
    ckExpandir->setVisible(!opcional);
    linha->addWidget(edBusca, 1);
    linha->addWidget(btPesquisar);
    linha->addWidget(ckMarcarTodos);
    linha->addWidget(ckExpandir);
    raiz->addLayout(linha);
    grLista = new QTreeWidget;
    grLista->setObjectName(QStringLiteral("grLista"));
    grLista->setRootIsDecorated(!opcional);
    grLista->setHeaderLabels(opcional ? QStringList{QStringLiteral("[ x ]"), QStringLiteral("Opcional"), QString::fromUtf8("Qtde Máxima"),
                                                    QStringLiteral("Valor no Delivery"), QStringLiteral("Valor para Etapa")}
                                      : QStringList{QStringLiteral("[ x ]"), QStringLiteral("Tamanho"), QStringLiteral("Produto"),
                                                    QString::fromUtf8("Qtde Máxima"), QStringLiteral("Valor Delivery"),
                                                    QStringLiteral("Valor Etapa")});
    grLista->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grLista->header()->setSectionResizeMode(opcional ? 1 : 2, QHeaderView::Stretch);
    grLista->header()->setStretchLastSection(false);
    grLista->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
    raiz->addWidget(grLista, 1);
    auto* botoes = new QHBoxLayout;
    btCadastrar = botao(opcional ? QStringLiteral("Cadastrar Opcional") : QStringLiteral("Cadastrar Produto"), "btCadastrar");
    btSalvar = botao(QStringLiteral("Salvar"), "btSalvar");
    botoes->addWidget(btCadastrar);
    botoes->addStretch();
    botoes->addWidget(btSalvar);
    raiz->addLayout(botoes);

    connect(btPesquisar, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(edBusca, &QLineEdit::returnPressed, this, [this] { Pesquisar(); });
    connect(ckMarcarTodos, &QCheckBox::toggled, this, [this](bool m) { MarcarTodos(m); });
    connect(ckExpandir, &QCheckBox::toggled, this, [this](bool e) {
        if (e)
            grLista->expandAll();
        else
            grLista->collapseAll();
    });
    connect(grLista, &QTreeWidget::itemChanged, this, [](QTreeWidgetItem* item, int coluna) {
        if (coluna == 0 && item->data(0, Qt::UserRole).isValid())
            for (int c = 0; c < item->columnCount(); ++c)
                item->setBackground(c, item->checkState(0) == Qt::Checked ? kVerde : QColor());
    });
    connect(btSalvar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Salvar(); }); });
    connect(btCadastrar, &QPushButton::clicked, this, [this, opcional] {
        ui::ExecutaManipulador([this, opcional] {
            if (opcional) {
                TfrmDetalheOpcional d(this, 0);
                d.exec();
            } else {
                ui::AbreTela(QStringLiteral("TfrmDetalheProduto"), this, {0});
            }
            Carrega();
        });
    });
    Carrega();
}

void TfrmCadastroOpcionaisProdutosEtapa::Carrega() {
    m_linhas = m_etapa.LinhasPicker(m_tipo);
    Pesquisar();
}

void TfrmCadastroOpcionaisProdutosEtapa::Pesquisar() {
    const bool opcional = m_tipo == QLatin1String("O");
    const QString texto = edBusca->text().trimmed();
    QSignalBlocker bloqueio(grLista);
    grLista->clear();
    QHash<QString, QTreeWidgetItem*> grupos;
    for (int i = 0; i < m_linhas.size(); ++i) {
        const TLinhaPicker& l = m_linhas[i];
        if (!texto.isEmpty() && !l.Titulo.contains(texto, Qt::CaseInsensitive)) continue;
        auto* item = new QTreeWidgetItem;
        item->setData(0, Qt::UserRole, i);
        const QStringList textos = opcional ? QStringList{QString(), l.Titulo, QStringLiteral("1"), duasCasas(l.ValorNormal),
                                                          duasCasas(l.ValorEtapa)}
                                            : QStringList{QString(), l.Tamanho, l.Titulo, QStringLiteral("1"),
                                                          duasCasas(l.ValorNormal), duasCasas(0)};
        for (int c = 0; c < textos.size(); ++c) item->setText(c, textos[c]);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!l.JaNaEtapa) flags |= Qt::ItemIsUserCheckable;
        if (opcional && !l.JaNaEtapa) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        if (!l.JaNaEtapa) item->setCheckState(0, Qt::Unchecked);
        if (l.JaNaEtapa) {
            QFont riscado = item->font(1);
            riscado.setStrikeOut(true);
            for (int c = 0; c < textos.size(); ++c) item->setFont(c, riscado);
        }
        if (opcional) {
            grLista->addTopLevelItem(item);
            continue;
        }
        QTreeWidgetItem*& grupo = grupos[l.Categoria];
        if (!grupo) {
            grupo = new QTreeWidgetItem(grLista, {l.Categoria.isEmpty() ? QStringLiteral("(sem categoria)") : l.Categoria});
            grupo->setFirstColumnSpanned(true);
        }
        grupo->addChild(item);
    }
    if (!opcional && (!texto.isEmpty() || ckExpandir->isChecked())) grLista->expandAll();
}

void TfrmCadastroOpcionaisProdutosEtapa::MarcarTodos(bool marcar) {
    for (QTreeWidgetItemIterator it(grLista); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).isValid() && ((*it)->flags() & Qt::ItemIsUserCheckable))
            (*it)->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
}

void TfrmCadastroOpcionaisProdutosEtapa::Salvar() {
    const bool opcional = m_tipo == QLatin1String("O");
    QList<TLinhaPicker> marcadas;
    for (QTreeWidgetItemIterator it(grLista); *it; ++it) {
        QTreeWidgetItem* item = *it;
        if (!item->data(0, Qt::UserRole).isValid() || item->checkState(0) != Qt::Checked) continue;
        TLinhaPicker l = m_linhas[item->data(0, Qt::UserRole).toInt()];
        if (l.JaNaEtapa) continue;
        if (opcional) {
            bool ok = false;
            const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(item->text(4), &ok);
            if (ok && v >= 0) l.ValorEtapa = v;
        }
        marcadas << l;
    }
    if (marcadas.isEmpty()) {
        TDialog::Danger(QStringLiteral("ERRO"), opcional ? QString::fromUtf8("Não foi selecionado nenhum Opcional !")
                                                         : QString::fromUtf8("Não foi selecionado nenhum Produto !"));
        throw EAbort();
    }
    try {
        m_etapa.AdicionaDoPicker(m_tipo, marcadas);
    } catch (const EDatabaseError& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        throw EAbort();
    }
    accept();
}

// ---- step editor ----

TfrmCadastroEtapa::TfrmCadastroEtapa(QWidget* sender, int fIdEtapa) : QDialog(sender), m_etapa(fIdEtapa) {
    setObjectName(QStringLiteral("frmCadastroEtapa"));
    setWindowTitle(QStringLiteral("Cadastro de Etapa"));
    resize(1000, 680);
    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    raiz->addLayout(esquerda, 1);
    auto* direita = new QVBoxLayout;
    raiz->addLayout(direita, 1);

    esquerda->addWidget(new QLabel(QStringLiteral("Pergunta para Etapa")));
    edTitulo = CriaTexto("edTitulo", 100, true);
    edTitulo->setMinimumHeight(34);
    esquerda->addWidget(edTitulo);

    auto* gbTipo = new QGroupBox(QStringLiteral("Qual o Tipo da Etapa ?"));
    gbTipo->setObjectName(QStringLiteral("gbTipo"));
    auto* lt = new QVBoxLayout(gbTipo);
    grTipo = new QButtonGroup(this);
    const char* const tipos[] = {"OBSERVAÇÃO", "OPCIONAL", "PRODUTO (Resposta Simples)", "PRODUTO (com Qtde)"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(tipos[i]));
        r->setObjectName(QStringLiteral("rbTipo%1").arg(i));
        r->setMinimumHeight(28);
        grTipo->addButton(r, i);
        rbTipos << r;
        lt->addWidget(r);
    }
    auto* notaTipo = new QLabel(QString::fromUtf8("* \"PRODUTO\" indicado para Combos e Rodízios, pois não será cobrado"));
    notaTipo->setWordWrap(true);
    lt->addWidget(notaTipo);
    esquerda->addWidget(gbTipo);

    auto* gbObrig = new QGroupBox(QString::fromUtf8("Resposta Obrigatória ?"));
    auto* lo = new QHBoxLayout(gbObrig);
    rbObrigatoriaSim = new QRadioButton(QStringLiteral("SIM"));
    rbObrigatoriaSim->setObjectName(QStringLiteral("rbObrigatoriaSim"));
    rbObrigatoriaNao = new QRadioButton(QString::fromUtf8("NÃO"));
    rbObrigatoriaNao->setObjectName(QStringLiteral("rbObrigatoriaNao"));
    auto* grObrig = new QButtonGroup(this);
    grObrig->addButton(rbObrigatoriaSim);
    grObrig->addButton(rbObrigatoriaNao);
    lo->addWidget(rbObrigatoriaSim);
    lo->addWidget(rbObrigatoriaNao);
    esquerda->addWidget(gbObrig);

    const auto limite = [](const char* nome) {
        auto* s = new QSpinBox;
        s->setObjectName(QString::fromLatin1(nome));
        s->setRange(0, 100);
        s->setMinimumHeight(30);
        return s;
    };
    gbQtdeRespostas = new QGroupBox(QString::fromUtf8("Quantidade de respostas que podem ser marcadas para Etapa ?"));
    gbQtdeRespostas->setObjectName(QStringLiteral("gbQtdeRespostas"));
    auto* lr = new QFormLayout(gbQtdeRespostas);
    edRespostaMinima = limite("edRespostaMinima");
    edRespostaMaxima = limite("edRespostaMaxima");
    lr->addRow(QString::fromUtf8("Mínimo"), edRespostaMinima);
    lr->addRow(QString::fromUtf8("Máximo"), edRespostaMaxima);
    esquerda->addWidget(gbQtdeRespostas);
    gbQtdeLimite = new QGroupBox(QString::fromUtf8("Quantidade limite em Unidades do Item ( usado para Combos e Rodízios ) ?"));
    gbQtdeLimite->setObjectName(QStringLiteral("gbQtdeLimite"));
    auto* ll = new QFormLayout(gbQtdeLimite);
    edSomaMinima = limite("edSomaMinima");
    edSomaMaxima = limite("edSomaMaxima");
    ll->addRow(QString::fromUtf8("Mínimo"), edSomaMinima);
    ll->addRow(QString::fromUtf8("Máximo"), edSomaMaxima);
    esquerda->addWidget(gbQtdeLimite);
    auto* notaLimite = new QLabel(QString::fromUtf8("* Valores mínimo e máximo com \"0\" não será exigido uma quantidade."));
    notaLimite->setWordWrap(true);
    esquerda->addWidget(notaLimite);
    auto* gbExibir = new QGroupBox(QStringLiteral("Onde Exibir ?"));
    auto* le = new QHBoxLayout(gbExibir);
    ckDelivery = CriaCaixa(QStringLiteral("Delivery"), "ckDelivery");
    ckSalao = CriaCaixa(QString::fromUtf8("Salão"), "ckSalao");
    le->addWidget(ckDelivery);
    le->addWidget(ckSalao);
    esquerda->addWidget(gbExibir);
    esquerda->addStretch();

    btAdicionarOpcao = botao(QString::fromUtf8("Adicionar Opção de Resposta"), "btAdicionarOpcao");
    direita->addWidget(btAdicionarOpcao);
    grOpcoes = tabela("grOpcoes", {QString::fromUtf8("Opção de Resposta"), QString::fromUtf8("Qtde Máxima"),
                                   QStringLiteral("Ativo ?"), QStringLiteral("Excluir")});
    grOpcoes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grOpcoes->setContextMenuPolicy(Qt::CustomContextMenu);
    direita->addWidget(grOpcoes, 1);
    auto* botoes = new QHBoxLayout;
    btFechar = botao(QStringLiteral("Fechar"), "btFechar");
    btSalvar = botao(QStringLiteral("Salvar"), "btSalvar");
    btSalvarFechar = botao(QStringLiteral("Salvar e Fechar"), "btSalvarFechar");
    botoes->addWidget(btFechar);
    botoes->addStretch();
    botoes->addWidget(btSalvar);
    botoes->addWidget(btSalvarFechar);
    direita->addLayout(botoes);

    SenhaTecnico = [this] { return senhaTecnica(this); };
    AbreObservacao = [this](int idOpcao) {
        TfrmCadastroObservacaoEtapa d(this, m_etapa, idOpcao);
        return d.exec() == QDialog::Accepted;
    };
    AbrePicker = [this](const QString& tipo) {
        TfrmCadastroOpcionaisProdutosEtapa d(this, m_etapa, tipo);
        return d.exec() == QDialog::Accepted;
    };
    AbreValorOpcional = [this](int idOpcao) {
        TfrmCadastroOpcionalEtapa d(this, m_etapa, idOpcao);
        return d.exec() == QDialog::Accepted;
    };

    // The screen shows the step; a new one starts without an answer to "required".
    edTitulo->setText(m_etapa.Etapa.Titulo);
    static const QString kLetras = QStringLiteral("AOPQ");
    if (const int i = kLetras.indexOf(m_etapa.Etapa.Tipo); !m_etapa.Etapa.Tipo.isEmpty() && i >= 0) rbTipos[i]->setChecked(true);
    if (m_etapa.Etapa.RespostaObrigatoria) (*m_etapa.Etapa.RespostaObrigatoria ? rbObrigatoriaSim : rbObrigatoriaNao)->setChecked(true);
    edRespostaMinima->setValue(m_etapa.Etapa.RespostaMinima);
    edRespostaMaxima->setValue(m_etapa.Etapa.RespostaMaxima);
    edSomaMinima->setValue(m_etapa.Etapa.MinimoSomaQtde);
    edSomaMaxima->setValue(m_etapa.Etapa.MaximoSomaQtde);
    ckDelivery->setChecked(m_etapa.Etapa.ExibeDelivery == 1);
    ckSalao->setChecked(m_etapa.Etapa.ExibeSalao == 1);

    connect(grTipo, &QButtonGroup::idToggled, this, [this](int, bool) { mostraTipo(); });
    connect(btAdicionarOpcao, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { AdicionarOpcao(); }); });
    connect(btSalvar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Salvar(); }); });
    connect(btSalvarFechar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { SalvarEFechar(); }); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(grOpcoes, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { ui::ExecutaManipulador([this, linha] { AbreOpcao(linha); }); });
    connect(grOpcoes, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != 2 || item->row() >= m_opcoes.size()) return;
        m_etapa.SetAtivo(m_opcoes[item->row()].Id, item->checkState() == Qt::Checked);
        for (int c = 0; c < 2; ++c)
            if (QTableWidgetItem* i = grOpcoes->item(item->row(), c))
                i->setBackground(item->checkState() == Qt::Checked ? QColor() : kVermelho);
    });
    connect(grOpcoes, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (m_opcoes.isEmpty()) return;
        const int linha = grOpcoes->rowAt(p.y());
        if (linha < 0) return;
        QMenu menu(this);
        QAction* a = menu.addAction(QString::fromUtf8("Excluir Opção do Banco de Dados"));
        if (menu.exec(grOpcoes->viewport()->mapToGlobal(p)) == a)
            ui::ExecutaManipulador([this, linha] { ExcluiOpcaoDoBanco(linha); });
    });
    CarregaOpcoes();
    mostraTipo();
}

void TfrmCadastroEtapa::leTela() {
    static const QString kLetras = QStringLiteral("AOPQ");
    m_etapa.Etapa.Titulo = edTitulo->text();
    m_etapa.Etapa.Tipo = grTipo->checkedId() >= 0 ? QString(kLetras[grTipo->checkedId()]) : QString();
    if (rbObrigatoriaSim->isChecked())
        m_etapa.Etapa.RespostaObrigatoria = true;
    else if (rbObrigatoriaNao->isChecked())
        m_etapa.Etapa.RespostaObrigatoria = false;
    else
        m_etapa.Etapa.RespostaObrigatoria.reset();
    m_etapa.Etapa.RespostaMinima = edRespostaMinima->value();
    m_etapa.Etapa.RespostaMaxima = edRespostaMaxima->value();
    m_etapa.Etapa.MinimoSomaQtde = edSomaMinima->value();
    m_etapa.Etapa.MaximoSomaQtde = edSomaMaxima->value();
    m_etapa.Etapa.ExibeDelivery = ckDelivery->isChecked() ? 1 : 0;
    m_etapa.Etapa.ExibeSalao = ckSalao->isChecked() ? 1 : 0;
}

void TfrmCadastroEtapa::mostraTipo() {
    const bool qtde = grTipo->checkedId() == 3;
    gbQtdeRespostas->setVisible(!qtde);
    gbQtdeLimite->setVisible(qtde);
    grOpcoes->setColumnHidden(1, grTipo->checkedId() == 0);
}

void TfrmCadastroEtapa::CarregaOpcoes() {
    m_opcoes = m_etapa.Opcoes();
    QSignalBlocker bloqueio(grOpcoes);
    grOpcoes->setRowCount(0);
    grOpcoes->setRowCount(static_cast<int>(m_opcoes.size()));
    for (int i = 0; i < m_opcoes.size(); ++i) {
        const TOpcaoEtapa& o = m_opcoes[i];
        const QString titulo = o.IdRegistro != QLatin1String("0") ? o.Titulo + QStringLiteral(" - ") + duasCasas(o.ValorEtapa)
                                                                   : o.Titulo;
        grOpcoes->setItem(i, 0, new QTableWidgetItem(titulo));
        grOpcoes->setItem(i, 1, new QTableWidgetItem(QString::number(o.MaximoQtde)));
        grOpcoes->setItem(i, 2, caixa(o.Ativo));
        if (!o.Ativo)
            for (int c = 0; c < 2; ++c) grOpcoes->item(i, c)->setBackground(kVermelho);
        auto* excluir = new QToolButton;
        excluir->setObjectName(QStringLiteral("btExcluirOpcao"));
        excluir->setText(QStringLiteral("Excluir"));
        connect(excluir, &QToolButton::clicked, this, [this, i] { ui::ExecutaManipulador([this, i] { ExcluiOpcao(i); }); });
        grOpcoes->setCellWidget(i, 3, excluir);
    }
    // The type cannot change while the step has options.
    for (QRadioButton* r : rbTipos) r->setEnabled(m_opcoes.isEmpty());
}

void TfrmCadastroEtapa::AdicionarOpcao() {
    leTela();
    if (m_etapa.Etapa.Titulo.trimmed().isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe a Pergunta para Etapa !"));
        edTitulo->setFocus();
        throw EAbort();
    }
    if (m_etapa.Etapa.Tipo.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe o Tipo da Etapa !"));
        throw EAbort();
    }
    const bool salvo = m_etapa.Etapa.Tipo == QLatin1String("A") ? (AbreObservacao && AbreObservacao(0))
                                                                : (AbrePicker && AbrePicker(m_etapa.Etapa.Tipo));
    if (salvo) CarregaOpcoes();
}

void TfrmCadastroEtapa::AbreOpcao(int linha) {
    if (linha < 0 || linha >= m_opcoes.size()) return;
    const QString tipo = m_etapa.Etapa.Tipo;
    bool salvo = false;
    if (tipo == QLatin1String("A"))
        salvo = AbreObservacao && AbreObservacao(m_opcoes[linha].Id);
    else if (tipo == QLatin1String("O"))
        salvo = AbreValorOpcional && AbreValorOpcional(m_opcoes[linha].Id);
    if (salvo) CarregaOpcoes();
}

void TfrmCadastroEtapa::ExcluiOpcao(int linha) {
    if (linha < 0 || linha >= m_opcoes.size()) return;
    if (!confirma(QString::fromUtf8("Deseja excluir essa Opção de Resposta ?\r\n\r\nEssa opção será removida de todos os "
                                    "produtos.")))
        return;
    m_etapa.ExcluiOpcao(m_opcoes[linha].Id);
    CarregaOpcoes();
}

void TfrmCadastroEtapa::ExcluiOpcaoDoBanco(int linha) {
    if (linha < 0 || linha >= m_opcoes.size()) return;
    if (!confirma(QString::fromUtf8("Deseja excluir essa Opção ?\r\nATENÇÃO: Caso essa opção esteja no Tavlio será "
                                    "necessário executar uma Limpeza do Cardápio Online !")))
        return;
    if (!SenhaTecnico || !SenhaTecnico()) return;
    try {
        m_etapa.ExcluiOpcaoDoBanco(m_opcoes[linha].Id);
    } catch (const EDatabaseError& e) {
        TDialog::Danger(QStringLiteral("**ERRO**"), e.message());
        return;
    }
    CarregaOpcoes();
}

bool TfrmCadastroEtapa::Salvar() {
    leTela();
    if (const auto r = m_etapa.Valida()) {
        TDialog::Warning(r->Titulo, r->Texto);
        if (r->Campo == QLatin1String("titulo")) edTitulo->setFocus();
        return false;
    }
    m_etapa.Salva();
    edTitulo->setText(m_etapa.Etapa.Titulo);
    CarregaOpcoes();
    return true;
}

void TfrmCadastroEtapa::SalvarEFechar() {
    if (Salvar()) accept();
}

// ---- multi-product link ----

TfrmVinculacaoMultiplaEtapa::TfrmVinculacaoMultiplaEtapa(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmVinculacaoMultiplaEtapa"));
    setWindowTitle(QString::fromUtf8("Vinculação de Etapas aos Produtos"));
    resize(820, 560);
    auto* raiz = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    edBusca = busca(btPesquisar);
    cbCategoria = new QComboBox;
    cbCategoria->setObjectName(QStringLiteral("cbCategoria"));
    cbCategoria->setMinimumHeight(32);
    cbCategoria->addItem(QString(), 0);
    QList<QPair<int, QString>> categorias = TCadastroOpcional::Categorias(DadosSessao().iEmp);
    for (const auto& [id, nome] : categorias) cbCategoria->addItem(nome, id);
    linha->addWidget(edBusca, 1);
    linha->addWidget(cbCategoria);
    linha->addWidget(btPesquisar);
    raiz->addLayout(linha);
    ckMarcarTodos = CriaCaixa(QStringLiteral("Marcar / Desmarcar Todos"), "ckMarcarTodos");
    raiz->addWidget(ckMarcarTodos);
    grProdutos = tabela("grProdutos", {QStringLiteral("[ x ]"), QStringLiteral("Produto"), QStringLiteral("Categoria")});
    grProdutos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    raiz->addWidget(grProdutos, 1);
    auto* botoes = new QHBoxLayout;
    btFechar = botao(QStringLiteral("Fechar"), "btFechar");
    btVincular = botao(QStringLiteral("Vincular aos Produtos"), "btVincular");
    botoes->addWidget(btFechar);
    botoes->addStretch();
    botoes->addWidget(btVincular);
    raiz->addLayout(botoes);
    connect(btPesquisar, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Pesquisar(); }); });
    connect(edBusca, &QLineEdit::returnPressed, this, [this] { ui::ExecutaManipulador([this] { Pesquisar(); }); });
    connect(ckMarcarTodos, &QCheckBox::toggled, this, [this](bool m) {
        for (int i = 0; i < grProdutos->rowCount(); ++i) grProdutos->item(i, 0)->setCheckState(m ? Qt::Checked : Qt::Unchecked);
    });
    connect(btVincular, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { Vincular(); }); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    Pesquisar();
}

void TfrmVinculacaoMultiplaEtapa::Pesquisar() {
    QList<TProdutoVinculavel> produtos;
    try {
        produtos = TConsultaEtapas::ProdutosParaVincular(edBusca->text().trimmed(), cbCategoria->currentData().toInt());
    } catch (const EDatabaseError& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    grProdutos->setRowCount(0);
    grProdutos->setRowCount(static_cast<int>(produtos.size()));
    for (int i = 0; i < produtos.size(); ++i) {
        QTableWidgetItem* c = caixa(false);
        c->setData(Qt::UserRole, produtos[i].Codigo);
        grProdutos->setItem(i, 0, c);
        grProdutos->setItem(i, 1, new QTableWidgetItem(produtos[i].Produto));
        grProdutos->setItem(i, 2, new QTableWidgetItem(produtos[i].Categoria));
    }
}

QStringList TfrmVinculacaoMultiplaEtapa::CodigosMarcados() const {
    QStringList codigos;
    for (int i = 0; i < grProdutos->rowCount(); ++i)
        if (grProdutos->item(i, 0)->checkState() == Qt::Checked) codigos << grProdutos->item(i, 0)->data(Qt::UserRole).toString();
    return codigos;
}

void TfrmVinculacaoMultiplaEtapa::Vincular() {
    if (CodigosMarcados().isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Marque pelo menos um Produto com [X] !"));
        return;
    }
    accept();
}

// ---- step browser ----

TfrmConsultaEtapas::TfrmConsultaEtapas(QWidget* sender, bool vincular) : QDialog(sender), fVincularEtapaProduto(vincular) {
    setObjectName(QStringLiteral("frmConsultaEtapas"));
    setWindowTitle(QStringLiteral("Etapas de Pedido Cadastradas"));
    ui::AjustaNaTela(this, QSize(1100, 660));
    auto* raiz = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Buscar por Pergunta")));
    edBusca = busca(btPesquisar);
    linha->addWidget(edBusca, 1);
    linha->addWidget(btPesquisar);
    raiz->addLayout(linha);
    auto* meio = new QHBoxLayout;
    grEtapas = tabela("grEtapas", {QStringLiteral("[ X ]"), QStringLiteral("Tipo Etapa"), QStringLiteral("Pergunta da Etapa"),
                                   QString::fromUtf8("Opções de Resposta")});
    grEtapas->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    grEtapas->setColumnWidth(2, 260);
    grEtapas->setContextMenuPolicy(Qt::CustomContextMenu);
    meio->addWidget(grEtapas, 3);
    auto* painel = new QVBoxLayout;
    lbProdutos = new QLabel(QStringLiteral("PRODUTOS VINCULADOS"));
    lbProdutos->setObjectName(QStringLiteral("lbProdutos"));
    QFont f = lbProdutos->font();
    f.setBold(true);
    lbProdutos->setFont(f);
    painel->addWidget(lbProdutos);
    grProdutos = tabela("grProdutos", {QStringLiteral("Ordem"), QStringLiteral("Produto")});
    grProdutos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grProdutos->setContextMenuPolicy(Qt::CustomContextMenu);
    painel->addWidget(grProdutos, 1);
    auto* nota = new QLabel(QString::fromUtf8("* Para excluir o Vínculo clique com o botão direto do mouse !"));
    nota->setWordWrap(true);
    painel->addWidget(nota);
    meio->addLayout(painel, 2);
    raiz->addLayout(meio, 1);
    auto* botoes = new QHBoxLayout;
    btNovaEtapa = botao(QStringLiteral("Nova Etapa"), "btNovaEtapa");
    btAbrir = botao(QStringLiteral("Abrir"), "btAbrir");
    btExcluir = botao(QStringLiteral("Excluir"), "btExcluir");
    btVincularMultiplos = botao(QString::fromUtf8("Vincular Etapa para Múltiplos Produtos"), "btVincularMultiplos");
    btVincularProduto = botao(QStringLiteral("Vincular para Etapta um Produto"), "btVincularProduto");
    btVincularProduto->setVisible(fVincularEtapaProduto);
    for (QPushButton* b : {btNovaEtapa, btAbrir, btExcluir, btVincularMultiplos}) botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btVincularProduto);
    raiz->addLayout(botoes);

    SenhaTecnico = [this] { return senhaTecnica(this); };
    AbreEditor = [this](int id) {
        TfrmCadastroEtapa e(this, id);
        if (e.exec() == QDialog::Accepted) Pesquisar();
    };
    EscolheProdutos = [this]() -> std::optional<QStringList> {
        TfrmVinculacaoMultiplaEtapa d(this);
        if (d.exec() != QDialog::Accepted) return std::nullopt;
        return d.CodigosMarcados();
    };
    AbreProduto = [this](int idProduto) { ui::AbreTela(QStringLiteral("TfrmDetalheProduto"), this, {idProduto}); };

    const bool online = Tdm::IsHabilitaGlindoOnline();
    for (QPushButton* b : {btNovaEtapa, btAbrir, btExcluir, btVincularMultiplos, btVincularProduto}) b->setEnabled(!online);
    const auto liga = [this](QPushButton* b, const std::function<void()>& acao) {
        connect(b, &QPushButton::clicked, this, [acao] { ui::ExecutaManipulador(acao); });
    };
    liga(btPesquisar, [this] { Pesquisar(); });
    connect(edBusca, &QLineEdit::returnPressed, this, [this] { ui::ExecutaManipulador([this] { Pesquisar(); }); });
    liga(btNovaEtapa, [this] { AbreEditor(0); });
    liga(btAbrir, [this] {
        if (const int id = EtapaAtual()) AbreEditor(id);
    });
    liga(btExcluir, [this] { ExcluiEtapa(); });
    liga(btVincularMultiplos, [this] { VinculaMultiplos(); });
    liga(btVincularProduto, [this] { accept(); });
    connect(grEtapas, &QTableWidget::currentCellChanged, this, [this] { ui::ExecutaManipulador([this] { MostraProdutos(); }); });
    connect(grEtapas, &QTableWidget::cellDoubleClicked, this, [this, online](int linha, int coluna) {
        if (online || coluna == 0 || linha < 0 || linha >= m_etapas.size()) return;
        ui::ExecutaManipulador([this, linha] { AbreEditor(m_etapas[linha].Id); });
    });
    connect(grProdutos, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) {
        if (linha < 0 || linha >= m_vinculos.size()) return;
        ui::ExecutaManipulador([this, linha] {
            AbreProduto(m_vinculos[linha].IdProduto);
            MostraProdutos();
        });
    });
    if (!online) {
        connect(grProdutos, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
            if (m_vinculos.isEmpty()) return;
            QMenu menu(this);
            QAction* a = menu.addAction(QString::fromUtf8("Excluir Vínculo"));
            if (menu.exec(grProdutos->viewport()->mapToGlobal(p)) == a) ui::ExecutaManipulador([this] { ExcluiVinculo(); });
        });
        connect(grEtapas, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
            QMenu menu(this);
            QAction* umaEtapa = menu.addAction(QStringLiteral("Excluir Etapa do Banco de Dados"));
            QAction* inativas = menu.addAction(QStringLiteral("Excluir Etapas Inativas do Banco de Dados"));
            QAction* a = menu.exec(grEtapas->viewport()->mapToGlobal(p));
            if (a == umaEtapa) ui::ExecutaManipulador([this] { ExcluiEtapasDoBanco(); });
            if (a == inativas) ui::ExecutaManipulador([this] { LimpaInativas(); });
        });
    }
    Pesquisar();
}

void TfrmConsultaEtapas::Pesquisar() {
    m_etapas = TConsultaEtapas::Lista(edBusca->text().trimmed());
    QSignalBlocker bloqueio(grEtapas);
    grEtapas->setRowCount(0);
    grEtapas->setRowCount(static_cast<int>(m_etapas.size()));
    for (int i = 0; i < m_etapas.size(); ++i) {
        const TLinhaEtapa& e = m_etapas[i];
        grEtapas->setItem(i, 0, caixa(false));
        auto* tipo = new QTableWidgetItem(e.TipoTexto);
        tipo->setBackground(e.Tipo == QLatin1String("A") ? kAmarelo : e.Tipo == QLatin1String("O") ? kVermelho : kVerde);
        grEtapas->setItem(i, 1, tipo);
        grEtapas->setItem(i, 2, new QTableWidgetItem(e.Titulo));
        grEtapas->setItem(i, 3, new QTableWidgetItem(e.Opcoes));
    }
    if (!m_etapas.isEmpty()) grEtapas->setCurrentCell(0, 2);
    bloqueio.unblock();
    MostraProdutos();
}

QList<int> TfrmConsultaEtapas::Selecionados() const {
    QList<int> ids;
    for (int i = 0; i < m_etapas.size() && i < grEtapas->rowCount(); ++i)
        if (grEtapas->item(i, 0)->checkState() == Qt::Checked) ids << m_etapas[i].Id;
    return ids;
}

int TfrmConsultaEtapas::EtapaAtual() const {
    const int linha = grEtapas->currentRow();
    return linha >= 0 && linha < m_etapas.size() ? m_etapas[linha].Id : 0;
}

void TfrmConsultaEtapas::MostraProdutos() {
    const int id = EtapaAtual();
    m_vinculos = id ? TConsultaEtapas::ProdutosVinculados(id) : QList<TVinculoEtapa>();
    grProdutos->setRowCount(0);
    grProdutos->setRowCount(static_cast<int>(m_vinculos.size()));
    for (int i = 0; i < m_vinculos.size(); ++i) {
        grProdutos->setItem(i, 0, new QTableWidgetItem(QString::number(m_vinculos[i].Ordem)));
        grProdutos->setItem(i, 1, new QTableWidgetItem(m_vinculos[i].Produto));
    }
}

void TfrmConsultaEtapas::ExcluiVinculo() {
    const int linha = grProdutos->currentRow();
    if (linha < 0 || linha >= m_vinculos.size()) return;
    if (!confirma(QString::fromUtf8("Deseja excluir esse Vínculo ?"))) return;
    TConsultaEtapas::ExcluiVinculo(m_vinculos[linha].Id);
    MostraProdutos();
}

void TfrmConsultaEtapas::ExcluiEtapa() {
    const int id = EtapaAtual();
    if (!id) return;
    if (!confirma(QString::fromUtf8("Deseja excluir esse ETAPA ?\r\nEla também será excluída em todos os Produtos vinculados !")))
        return;
    TConsultaEtapas::ExcluiEtapa(id);
    Pesquisar();
}

void TfrmConsultaEtapas::VinculaMultiplos() {
    const QList<int> etapas = Selecionados();
    if (etapas.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Marque pelo menos uma opção [X] de Etapa !"));
        return;
    }
    const std::optional<QStringList> produtos = EscolheProdutos ? EscolheProdutos() : std::nullopt;
    if (!produtos) return;
    int n = 0;
    try {
        n = TConsultaEtapas::VinculaMultiplos(etapas, *produtos);
    } catch (const EDatabaseError& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    if (n == 0)
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Nenhuma Etapa Vinculada !"));
    else
        TDialog::Success(QStringLiteral("MENSAGEM DO SISTEMA"), QStringLiteral("Foram vinculadas %1 Etapa(s) !").arg(n));
    MostraProdutos();
}

void TfrmConsultaEtapas::ExcluiEtapasDoBanco() {
    const QList<int> etapas = Selecionados();
    if (etapas.isEmpty()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Marque pelo menos uma opção [X] de Etapa !"));
        return;
    }
    if (!confirma(QString::fromUtf8("Deseja excluir essa ETAPA ?\r\nATENÇÃO: Caso essa etapa esteja no Tavlio será "
                                    "necessário executar uma Limpeza do Cardápio Online !")))
        return;
    try {
        TConsultaEtapas::ExcluiEtapasDoBanco(etapas, SenhaTecnico);
    } catch (const EDatabaseError& e) {
        TDialog::Danger(QStringLiteral("**ERRO**"), e.message());
    }
    Pesquisar();
}

void TfrmConsultaEtapas::LimpaInativas() {
    if (!confirma(QString::fromUtf8("Deseja limpar as ETAPAS Inativas ?\r\nATENÇÃO: Caso as etapas estejam no Tavlio será "
                                    "necessário executar uma Limpeza do Cardápio Online !")))
        return;
    try {
        TConsultaEtapas::LimpaInativas(SenhaTecnico);
    } catch (const EDatabaseError& e) {
        TDialog::Danger(QStringLiteral("**ERRO**"), e.message());
    }
    Pesquisar();
}

}  // namespace zunfo::registry
