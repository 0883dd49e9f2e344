/*
 * Edits one product category on top of a generic record form: the constructor sets up the base's
 * query, adds the rules for saving, builds two tabs and binds widgets to columns. Colour and icon
 * are not bound that way. The colour waits in m_cor until BeforePost writes it, while the icon's
 * file name goes into the record as soon as it is picked. Changes of the query's state refresh
 * both. Saving an existing category closes the dialog, and saving a new one leaves it open.
 */
#include "registry/forms/uDetalheCategoria.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uSessao.h"
#include "platform/uAbrePasta.h"
#include "registry/forms/uCamposCatalogo.h"
#include "registry/forms/uSqlCadastro.h"
#include "registry/uCadastroCategoria.h"
#include "ui/uCorTexto.h"
#include "ui/uFormHelpers.h"
#include "ui/uQueryTela.h"
#include "ui/uVinculoCampos.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zunfo::registry {

using Dialog::Sistema::TDialog;
using ui::TQueryTela;

namespace {

// The string is split once, on the first call, and the list is then shared. Columns bound with
// Vincula or read through Valor in the form are named here, so a new field starts with this list.
const QStringList& colunas() {
    static const QStringList c = QStringLiteral(
        "cat_001 emp_001 cat_002 cat_003 sit_001 b_exibir_icone arquivo_img exibe_comanda exibe_touch exibe_totem "
        "favorito cor minimo_opcionais maximo_opcionais nao_totaliza_cupom nao_fraciona_outra_categoria usu_001_1 "
        "dat_001_1").split(QLatin1Char(' '));
    return c;
}

// The lower bound of -1 is needed because -1 switches the limit off. With the default minimum of 0
// a stored -1 would be shown as 0, which is a real limit.
QSpinBox* numero(const char* nome) {
    auto* s = new QSpinBox;
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(-1, 999);
    s->setMinimumHeight(30);
    return s;
}

// The refusal itself says how grave it is: Erro picks the error dialog, otherwise a warning is
// shown. The caller still has to stop the save.
void mostraRecusa(const TRecusa& r) {
    if (r.Erro)
        TDialog::Danger(r.Titulo, r.Texto);
    else
        TDialog::Warning(r.Titulo, r.Texto);
}

}  // namespace

// The query's handlers are installed before the widgets exist, yet they use edDescricao, btCor and
// imgIcone. The query must therefore not be opened or put into insert until the constructor has
// built them.
TfrmDetalheCategoria::TfrmDetalheCategoria(QWidget* sender, int id_categoria)
    : TfrmModeloCadastroSimples(sender, QStringLiteral("cat_001"), QStringLiteral("sit_001"), id_categoria, true, true,
                                true) {
    setObjectName(QStringLiteral("frmDetalheCategoria"));
    setWindowTitle(QStringLiteral("Cadastro de Categoria"));
    resize(760, 560);
    sTabela = QStringLiteral("categoria");
    const TSqlCadastro sql = MontaSqlCadastro(
        sTabela, colunas(), campo_chave, sCampoEmpresa,
        {QStringLiteral("exibe_comanda"), QStringLiteral("exibe_touch"), QStringLiteral("exibe_totem"),
         QStringLiteral("favorito"), QStringLiteral("nao_fraciona_outra_categoria")});
    sql.Aplica(*qrCadastro);
    qrCadastro->TrimTexto = true;
    qrCadastro->Campo(QStringLiteral("cat_002")).Required = true;
    qrCadastro->Campo(QStringLiteral("cat_002")).DisplayLabel = QStringLiteral("Descrição");
    // A new record starts with the defaults of TCadastroCategoria::Novo().
    qrCadastro->OnNewRecord = [](TQueryTela& q) { AplicaValores(q, TCadastroCategoria::Novo()); };
    // Clears what the previously shown record left in the colour button and the preview.
    // mostraRegistro() skips the insert state, so this is the place where a new record gets them
    // reset.
    qrCadastro->AfterInsert = [this](TQueryTela&) {
        SetCorSelecionada(Qt::white);
        MostraIcone();
        edDescricao->setFocus();
    };
    // Keeps the handler already installed on the query, since the assignment below replaces it.
    // The new handler calls it in the middle of its own checks.
    const auto obrigatorios = qrCadastro->BeforePost;
    qrCadastro->BeforePost = [this, obrigatorios](TQueryTela& q) {
        // Taken while the query is still in its editing state, because after the post an edit and
        // an insert can no longer be told apart.
        const bool editando = q.State() == TDataSetState::dsEdit;
        // Written back before the checks, so the text that is validated is the same upper-case
        // text that gets stored.
        q.SetValor(QStringLiteral("cat_002"), q.Valor(QStringLiteral("cat_002")).toString().toUpper());
        // Passes the record's own id when editing and 0 for a new one, which has no stored id yet.
        const int id = editando ? q.Valor(campo_chave).toInt() : 0;
        if (const auto r = TCadastroCategoria::ValidaDescricao(q.Valor(QStringLiteral("cat_002")).toString(), id,
                                                               DadosSessao().iEmp)) {
            mostraRecusa(*r);
            // The field may sit on the hidden tab, so its page is brought forward before it gets
            // the focus: 0 is Cadastro, 1 is Configurações.
            pcPrincipal->setCurrentIndex(0);
            edDescricao->setFocus();
            // Leaving by exception is what stops the post; a plain return would let the record be
            // stored. The user has already seen the message.
            throw EAbort();
        }
        obrigatorios(q);
        if (const auto r = TCadastroCategoria::ValidaOpcionais(q.Valor(QStringLiteral("minimo_opcionais")).toInt(),
                                                               q.Valor(QStringLiteral("maximo_opcionais")).toInt())) {
            mostraRecusa(*r);
            pcPrincipal->setCurrentIndex(1);
            (r->Campo == QLatin1String("minimo_opcionais") ? edMinimo : edMaximo)->setFocus();
            throw EAbort();
        }
        // A colour left as it was keeps the text it was stored in.
        const QColor guardada = ui::CorDeTexto(q.Valor(QStringLiteral("cor")).toString());
        // An empty or unreadable stored text counts as white. With nothing stored and white
        // selected the two are equal and the column is not touched. Choosing red writes its text,
        // and going from red back to white writes an empty string, meaning no colour.
        if (m_cor != (guardada.isValid() ? guardada : QColor(Qt::white)))
            q.SetValor(QStringLiteral("cor"), m_cor == QColor(Qt::white) ? QString() : ui::TextoDeCor(m_cor));
        // Set last, so a post refused by a check above does not get this far. It is true for an
        // edit and false for a new record, and the btSalvar handler reads it.
        m_fechaAposSalvar = editando;
    };
    // Runs on each change of state, so a colour picked but not saved is replaced by the stored one
    // when the query returns to browsing.
    connect(qrCadastro, &TQueryTela::EstadoAlterado, this, [this] { mostraRegistro(); });

    // ---- widgets ----
    auto* raiz = new QVBoxLayout(pnPrincipal);
    pcPrincipal = new QTabWidget;
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    raiz->addWidget(pcPrincipal);

    auto* pagina1 = new QWidget;
    auto* l1 = new QVBoxLayout(pagina1);
    auto* gbDados = new QGroupBox(QStringLiteral("Categoria"));
    auto* f = new QFormLayout(gbDados);
    edCodigo = CriaCodigo();
    edDescricao = CriaTexto("edDescricao", 40, true);
    cbStatus = new QComboBox;
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    // The codes 4 (Ativo) and 3 (Inativo) are attached as item data, separate from the text and
    // from the position in the list.
    cbStatus->addItem(QStringLiteral("Ativo"), 4);
    cbStatus->addItem(QStringLiteral("Inativo"), 3);
    f->addRow(QStringLiteral("Código"), edCodigo);
    f->addRow(QStringLiteral("Descrição"), edDescricao);
    f->addRow(QStringLiteral("Status"), cbStatus);
    l1->addWidget(gbDados);

    auto* gbIcone = new QGroupBox(QStringLiteral("Selecione uma imagem"));
    auto* li = new QHBoxLayout(gbIcone);
    auto* colunaIcone = new QVBoxLayout;
    ckExibirIcone = CriaCaixa(QStringLiteral("Exibir Imagem"), "ckExibirIcone");
    imgIcone = new QLabel;
    imgIcone->setObjectName(QStringLiteral("imgIcone"));
    imgIcone->setFixedSize(96, 96);
    imgIcone->setAlignment(Qt::AlignCenter);
    imgIcone->setFrameShape(QFrame::StyledPanel);
    btAbrirPasta = new QPushButton(QStringLiteral("Abrir pasta de imagens"));
    btAbrirPasta->setObjectName(QStringLiteral("btAbrirPasta"));
    btAbrirPasta->setMinimumHeight(32);
    colunaIcone->addWidget(ckExibirIcone);
    colunaIcone->addWidget(imgIcone);
    colunaIcone->addWidget(btAbrirPasta);
    colunaIcone->addStretch();
    lvIcones = new QListWidget;
    lvIcones->setObjectName(QStringLiteral("lvIcones"));
    // Icon mode would let the user drag the pictures about. Static movement stops that, and Adjust
    // lays them out again when the list changes size.
    lvIcones->setViewMode(QListView::IconMode);
    lvIcones->setIconSize(QSize(48, 48));
    lvIcones->setGridSize(QSize(72, 72));
    lvIcones->setResizeMode(QListView::Adjust);
    lvIcones->setMovement(QListView::Static);
    li->addLayout(colunaIcone);
    li->addWidget(lvIcones, 1);
    l1->addWidget(gbIcone, 1);
    pcPrincipal->addTab(pagina1, QStringLiteral("Cadastro"));

    auto* pagina2 = new QWidget;
    auto* l2 = new QVBoxLayout(pagina2);
    auto* gbExibicao = new QGroupBox(QStringLiteral("Exibição"));
    auto* le = new QVBoxLayout(gbExibicao);
    ckExibeComanda = CriaCaixa(QStringLiteral("Exibir Comanda Mobile"), "ckExibeComanda");
    ckExibeTouch = CriaCaixa(QStringLiteral("Exibir nas Telas Touch/Maquinetas"), "ckExibeTouch");
    ckExibeTotem = CriaCaixa(QStringLiteral("Exibir Totem (BETA)"), "ckExibeTotem");
    le->addWidget(ckExibeComanda);
    le->addWidget(ckExibeTouch);
    le->addWidget(ckExibeTotem);
    l2->addWidget(gbExibicao);
    auto* gbTouch = new QGroupBox(QStringLiteral("Configurações telas Touch"));
    auto* lt = new QFormLayout(gbTouch);
    ckFavorito = CriaCaixa(QStringLiteral("Favoritar Categoria"), "ckFavorito");
    btCor = new QPushButton;
    btCor->setObjectName(QStringLiteral("btCor"));
    btCor->setMinimumSize(120, 30);
    lt->addRow(ckFavorito);
    lt->addRow(QStringLiteral("Cor de Fundo na Grade"), btCor);
    l2->addWidget(gbTouch);
    auto* gbOpcionais = new QGroupBox(QStringLiteral("Opcionais"));
    auto* lo = new QFormLayout(gbOpcionais);
    edMinimo = numero("edMinimo");
    edMaximo = numero("edMaximo");
    lo->addRow(QStringLiteral("Mín. Opcionais"), edMinimo);
    lo->addRow(QStringLiteral("Máx. Opcionais"), edMaximo);
    auto* nota1 = new QLabel(QStringLiteral("* Qtde mínima e máxima com valores \"-1\" desativa a verificação, válido para "
                                            "plataforma Tavlio"));
    nota1->setWordWrap(true);
    lo->addRow(nota1);
    l2->addWidget(gbOpcionais);
    auto* gbVenda = new QGroupBox(QStringLiteral("Venda"));
    auto* lv = new QVBoxLayout(gbVenda);
    ckNaoTotaliza = CriaCaixa(QStringLiteral("Categoria não Totaliza na Venda"), "ckNaoTotaliza");
    lv->addWidget(ckNaoTotaliza);
    auto* nota2 = new QLabel(QStringLiteral("* Produtos dessa categoria não serão totalizados no Cupom de Venda (MESA ou "
                                            "COMANDA).\nExemplo: CUPOM DE DESCONTO"));
    nota2->setWordWrap(true);
    lv->addWidget(nota2);
    ckNaoFraciona = CriaCaixa(QStringLiteral("Não fraciona com outras Categorias"), "ckNaoFraciona");
    lv->addWidget(ckNaoFraciona);
    auto* nota3 = new QLabel(QStringLiteral("* Produtos fracionados dessa categoria não aceitam sabores de outras "
                                            "categorias na plataforma Tavlio."));
    nota3->setWordWrap(true);
    lv->addWidget(nota3);
    l2->addWidget(gbVenda);
    l2->addStretch();
    pcPrincipal->addTab(pagina2, QStringLiteral("Configurações"));

    Vincula(edCodigo, QStringLiteral("cat_001"));
    Vincula(edDescricao, QStringLiteral("cat_002"));
    Vincula(cbStatus, QStringLiteral("sit_001"));
    Vincula(ckExibirIcone, QStringLiteral("b_exibir_icone"));
    Vincula(ckExibeComanda, QStringLiteral("exibe_comanda"));
    Vincula(ckExibeTouch, QStringLiteral("exibe_touch"));
    Vincula(ckExibeTotem, QStringLiteral("exibe_totem"));
    Vincula(ckFavorito, QStringLiteral("favorito"));
    Vincula(edMinimo, QStringLiteral("minimo_opcionais"));
    Vincula(edMaximo, QStringLiteral("maximo_opcionais"));
    Vincula(ckNaoTotaliza, QStringLiteral("nao_totaliza_cupom"));
    Vincula(ckNaoFraciona, QStringLiteral("nao_fraciona_outra_categoria"));

    // The clicked item is turned into its row, the form SelecionaIcone() takes.
    connect(lvIcones, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ui::ExecutaManipulador([this, item] { SelecionaIcone(lvIcones->row(item)); }); });
    connect(btAbrirPasta, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { AbrePastaImagens(); }); });
    connect(btCor, &QPushButton::clicked, this, [this] {
        // A cancelled colour dialog returns an invalid colour, and then the current choice stays.
        const QColor c = QColorDialog::getColor(m_cor, this, QStringLiteral("Cor de Fundo na Grade"));
        if (c.isValid()) SetCorSelecionada(c);
    });
    // Slots run in the order they were connected, so this one follows those the base constructor
    // put on the same button. If the query is still editing, the save did not go through and the
    // dialog stays open. The flag is cleared before closing, so one save closes the dialog once.
    connect(btSalvar, &QPushButton::clicked, this, [this] {
        if (!m_fechaAposSalvar || qrCadastro->IsEditando()) return;
        m_fechaAposSalvar = false;
        accept();
    });
    // The category's own check comes before the base's delete question.
    disconnect(btExcluir, &QPushButton::clicked, this, nullptr);
    connect(btExcluir, &QPushButton::clicked, this, [this] { ui::ExecutaManipulador([this] { exclui(); }); });

    carregaIcones();
    SetCorSelecionada(Qt::white);
    // Called here because a call made by the base constructor cannot reach this override, and the
    // widgets it switches did not exist then.
    ValidaCamposTJValidate();
}

// Each item adds itself to the list and belongs to it. The item has no text; the file name is kept
// under UserRole, where SelecionaIcone() finds it, and is shown as a tooltip.
void TfrmDetalheCategoria::carregaIcones() {
    lvIcones->clear();
    const QDir pasta(TCadastroCategoria::PastaIcones());
    for (const QString& nome : TCadastroCategoria::Icones()) {
        auto* item = new QListWidgetItem(QIcon(pasta.filePath(nome)), QString(), lvIcones);
        item->setData(Qt::UserRole, nome);
        item->setToolTip(nome);
    }
}

// Copies the record's colour and icon to the widgets that are not bound to a column. Inserting is
// left to AfterInsert, and a closed or empty query has no record to show.
void TfrmDetalheCategoria::mostraRegistro() {
    if (!qrCadastro->Active() || qrCadastro->IsEmpty() || qrCadastro->State() == TDataSetState::dsInsert) return;
    if (qrCadastro->State() == TDataSetState::dsEdit || qrCadastro->State() == TDataSetState::dsBrowse) {
        const QColor c = ui::CorDeTexto(qrCadastro->Valor(QStringLiteral("cor")).toString());
        SetCorSelecionada(c.isValid() ? c : QColor(Qt::white));
        MostraIcone();
    }
}

// Keeps m_cor valid at all times by turning an invalid colour into white, which stands for none
// and is labelled "Nenhuma". The record is not changed here; BeforePost does that.
void TfrmDetalheCategoria::SetCorSelecionada(const QColor& cor) {
    m_cor = cor.isValid() ? cor : QColor(Qt::white);
    btCor->setStyleSheet(QStringLiteral("background-color: %1;").arg(m_cor.name()));
    btCor->setText(m_cor == QColor(Qt::white) ? QStringLiteral("Nenhuma") : ui::TextoDeCor(m_cor));
}

void TfrmDetalheCategoria::MostraIcone() {
    // Cleared first, so each early return below leaves an empty preview and not the icon of the
    // record before.
    imgIcone->clear();
    if (!qrCadastro->Active() || qrCadastro->IsEmpty()) return;
    const QString caminho = TCadastroCategoria::CaminhoIcone(qrCadastro->Valor(QStringLiteral("arquivo_img")).toString());
    if (caminho.isEmpty()) return;
    const QPixmap p(caminho);
    // A file that cannot be read as an image gives a null pixmap and no preview. Otherwise it is
    // fitted into the 96 by 96 label with its proportions kept: 200 by 100 becomes 96 by 48.
    if (!p.isNull()) imgIcone->setPixmap(p.scaled(imgIcone->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Ignored unless the query is editing and the row exists. The name goes into the current record,
// and the preview then reads it from there. It is stored only when the record is posted.
void TfrmDetalheCategoria::SelecionaIcone(int linha) {
    if (!qrCadastro->IsEditando() || linha < 0 || linha >= lvIcones->count()) return;
    qrCadastro->SetValor(QStringLiteral("arquivo_img"), lvIcones->item(linha)->data(Qt::UserRole).toString());
    MostraIcone();
}

// Opens the same folder the icon list is read from. The list is not read again afterwards, so
// pictures added there appear the next time the form is created.
void TfrmDetalheCategoria::AbrePastaImagens() {
    QString erro;
    if (!platform::AbrePasta().Abre(TCadastroCategoria::PastaIcones(), &erro)) TDialog::Danger(QStringLiteral("ERRO"), erro);
}

// The base rules run first and the lines below override them, so the order matters. The code field
// stays enabled in every state, while the icon list and colour button follow the editing state.
void TfrmDetalheCategoria::ValidaCamposTJValidate() {
    TfrmModeloCadastroSimples::ValidaCamposTJValidate();
    const bool editando = qrCadastro->Active() && qrCadastro->IsEditando();
    edCodigo->setEnabled(true);
    lvIcones->setEnabled(editando);
    btCor->setEnabled(editando);
}

// Refuses to delete a category that products of the logged company still use. That check comes
// first so the user is not asked to confirm a deletion that would be turned down.
void TfrmDetalheCategoria::exclui() {
    if (!btExcluir->isEnabled()) throw EAbort();
    const int id = qrCadastro->Valor(campo_chave).toInt();
    if (TCadastroCategoria::IsUsadaEmProdutos(id, DadosSessao().iEmp)) {
        TDialog::Danger(QStringLiteral("ALERTA"), QString::fromUtf8(TCadastroCategoria::TextoEmUso));
        return;
    }
    Excluir();
    // Reached only when Excluir() returns normally. An exception from it skips this line and
    // leaves the dialog open.
    accept();
}

}  // namespace zunfo::registry
