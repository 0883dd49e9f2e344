/*
 * Collects one order item on a touch screen: a category, a product, its options, a quantity, a
 * note and the attendant. Picking a category loads m_produtos and m_opcionais; the tiles are only
 * a view of these vectors, painted by index, and the choices live in the Selecionado flags of
 * their elements. The quantity has no variable of its own and is parsed from edtQtde when needed.
 * The on-screen keys send key events to whichever field has the focus, so the buttons around them
 * refuse it. btnGravarItemClick checks the choices and accepts the window without storing
 * anything; the result stays in the members and fields.
 */
#include "tables/forms/Venda.ProdutoTouch.h"

#include "core/Dialog.Sistema.h"
#include "core/Exceptions.h"
#include "core/uConfiguracaoXML.h"
#include "core/uServicosMenu.h"
#include "core/uSessao.h"
#include "tables/forms/uGradeTiles.h"
#include "tables/forms/uTelasControleMesa.h"
#include "tables/forms/uVendaTouchAbertura.h"
#include "ui/uWidgetParts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zunfo::mesas {

using Dialog::Sistema::TDialog;

namespace {

// The text is decoded as UTF-8, so the accents of captions such as OBSERVAÇÕES come out right.
QLabel* titulo(const char* texto) {
    auto* l = new QLabel(QString::fromUtf8(texto));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

}  // namespace

TfrmProdutoTouch::TfrmProdutoTouch(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmProdutoTouch"));
    setWindowTitle(QStringLiteral("ADICIONAR PRODUTO NO PEDIDO"));
    ui::PreencheTela(this);
    setStyleSheet(QStringLiteral("QDialog#frmProdutoTouch { background: #2D3E50; }"));
    // The default way to ask for the attendant. It gives 0 unless the opening window ends with Tag
    // 1, and btnGravarItemClick reads 0 as nobody chosen.
    EscolheAtendente = [](QWidget* dono) {
        TfrmVendaTouchAbertura f(dono, false, QString());
        f.exec();
        return f.Tag == 1 ? f.id_garcom : 0;
    };
    criaTela();
}

void TfrmProdutoTouch::criaTela() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(4);

    // Builds one band: a title, then the previous button, the grid taking the spare width, and the
    // next button. The grid creates the tiles and both buttons; the reference parameters store
    // them in the members, so the members are unset until this has run for their band.
    const auto fila = [&](QLabel*& rotulo, const char* texto, TGradeTiles*& grade, QList<QPushButton*>& botoes,
                          const char* prefixo, int colunas, int linhas, int largura, int altura, QPushButton*& anterior,
                          const char* nomeAnterior, QPushButton*& proximo, const char* nomeProximo) {
        rotulo = titulo(texto);
        raiz->addWidget(rotulo);
        grade = new TGradeTiles(QString::fromLatin1(prefixo), colunas, linhas, largura, altura,
                                QString::fromLatin1(nomeAnterior), QString::fromLatin1(nomeProximo));
        botoes = grade->Tiles();
        anterior = grade->Anterior();
        proximo = grade->Proximo();
        auto* linha = new QHBoxLayout;
        linha->addWidget(anterior);
        linha->addWidget(grade, 1);
        linha->addWidget(proximo);
        raiz->addLayout(linha);
    };
    fila(lblCategorias, "CATEGORIAS", m_gradeCategorias, btnCategorias, "btnCategoria", kCategoriasPagina, 1, 137, 50,
         btnCategoriaAnterior, "btnCategoriaAnterior", btnCategoriaProxima, "btnCategoriaProxima");
    fila(lblProdutos, "PRODUTOS", m_gradeProdutos, btnProdutos, "btnProduto", kColunasProdutos, kLinhasProdutos, 161, 67,
         btnProdutoAnterior, "btnProdutoAnterior", btnProdutoProximo, "btnProdutoProximo");
    fila(lblOpcionais, "OPCIONAIS", m_gradeOpcionais, btnOpcionais, "btnOpcional", kOpcionaisPagina, 1, 137, 50,
         btnOpcionalAnterior, "btnOpcionalAnterior", btnOpcionalProximo, "btnOpcionalProximo");
    // The painters index the vectors with k and no bounds check, so a grid needs SetTotal with the
    // new size whenever its vector is replaced.
    m_gradeCategorias->SetPintor([this](QPushButton* b, int k) {
        b->setText(m_categorias[std::size_t(k)].Nome);
        b->setChecked(k == m_categoriaAtual);
    });
    m_gradeProdutos->SetPintor([this](QPushButton* b, int k) {
        const TProdutoTouch& p = m_produtos[std::size_t(k)];
        // QString::number writes a point whatever the system locale, so it is swapped for a comma:
        // 12.5 shows as "R$ 12,50" and 1234.5 as "R$ 1234,50", with no thousands separator.
        // Descriptions are cut at 60 characters before being split over two lines.
        b->setText(TextoTileDuasLinhas(p.Descricao.left(60)) + QStringLiteral("\nR$ ") +
                   QString::number(p.ValorUnit, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
        b->setChecked(p.Selecionado);
    });
    m_gradeOpcionais->SetPintor([this](QPushButton* b, int k) {
        b->setText(m_opcionais[std::size_t(k)].Descricao);
        b->setChecked(m_opcionais[std::size_t(k)].Selecionado);
    });
    connect(m_gradeCategorias, &TGradeTiles::Clicado, this, &TfrmProdutoTouch::CategoriaClick);
    connect(m_gradeProdutos, &TGradeTiles::Clicado, this, &TfrmProdutoTouch::ProdutoClick);
    connect(m_gradeOpcionais, &TGradeTiles::Clicado, this, &TfrmProdutoTouch::OpcionalClick);

    // Quantity, note, number; keyboard; the three buttons.
    auto* baixo = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(titulo("QUANTIDADE"));
    auto* qtde = new QHBoxLayout;
    btnRemover = new QPushButton(QStringLiteral("REMOVER"));
    btnRemover->setObjectName(QStringLiteral("btnRemover"));
    btnAdicionar = new QPushButton(QStringLiteral("ADICIONAR"));
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    edtQtde = new QLineEdit(QStringLiteral("0,000"));
    edtQtde->setObjectName(QStringLiteral("edtQtde"));
    edtQtde->setAlignment(Qt::AlignCenter);
    QFont fq = edtQtde->font();
    fq.setPointSize(fq.pointSize() + 6);
    fq.setBold(true);
    edtQtde->setFont(fq);
    edtQtde->setMinimumHeight(48);
    edtQtde->setFixedWidth(130);
    // Without focus of their own, these buttons leave it in the field being edited, which Tecla
    // relies on to find its target.
    for (QPushButton* b : {btnRemover, btnAdicionar}) {
        b->setMinimumSize(100, 48);
        b->setFocusPolicy(Qt::NoFocus);
    }
    qtde->addWidget(btnRemover);
    qtde->addWidget(edtQtde);
    qtde->addWidget(btnAdicionar);
    esquerda->addLayout(qtde);
    esquerda->addWidget(titulo("OBSERVAÇÕES"));
    mmoObservacao = new QPlainTextEdit;
    mmoObservacao->setObjectName(QStringLiteral("mmoObservacao"));
    mmoObservacao->setMaximumHeight(64);
    mmoObservacao->setMinimumWidth(330);
    // Turns the note into capitals as it is typed. Replacing the text would raise textChanged
    // again, so the signals are blocked around it, and it sends the cursor to the start, so the
    // position is put back: after a letter typed in the middle of a word the cursor stays behind
    // that letter. Text already in capitals leaves at once.
    connect(mmoObservacao, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = mmoObservacao->toPlainText();
        if (t == t.toUpper()) return;
        QTextCursor c = mmoObservacao->textCursor();
        const int pos = c.position();
        mmoObservacao->blockSignals(true);
        mmoObservacao->setPlainText(t.toUpper());
        mmoObservacao->blockSignals(false);
        c = mmoObservacao->textCursor();
        c.setPosition(qMin(pos, int(t.size())));
        mmoObservacao->setTextCursor(c);
    });
    esquerda->addWidget(mmoObservacao);
    esquerda->addWidget(titulo("MESA / COMANDA"));
    edtMesaComanda = new QLineEdit;
    edtMesaComanda->setObjectName(QStringLiteral("edtMesaComanda"));
    edtMesaComanda->setReadOnly(true);
    // Kept out of the focus chain, so the on-screen keys never pick this field as their target.
    edtMesaComanda->setFocusPolicy(Qt::NoFocus);
    edtMesaComanda->setFont(fq);
    edtMesaComanda->setMaximumWidth(130);
    esquerda->addWidget(edtMesaComanda);
    baixo->addLayout(esquerda);
    auto* meio = new QVBoxLayout;
    meio->addStretch(1);
    meio->addWidget(titulo("TECLADO VIRTUAL"));
    pnTeclado = criaTeclado();
    meio->addWidget(pnTeclado);
    baixo->addLayout(meio, 1);
    // The three buttons under the number, so the keyboard keeps the width of a 1024 screen.
    auto* botoes = new QHBoxLayout;
    btnPesoBalanca = new QPushButton(QStringLiteral("Peso Balança"));
    btnPesoBalanca->setObjectName(QStringLiteral("btnPesoBalanca"));
    btnGravarItem = new QPushButton(QStringLiteral("Gravar Item"));
    btnGravarItem->setObjectName(QStringLiteral("btnGravarItem"));
    btnFecharTela = new QPushButton(QStringLiteral("Fechar Tela"));
    btnFecharTela->setObjectName(QStringLiteral("btnFecharTela"));
    for (QPushButton* b : {btnPesoBalanca, btnGravarItem, btnFecharTela}) {
        b->setMinimumSize(100, 56);
        b->setFocusPolicy(Qt::NoFocus);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        botoes->addWidget(b);
    }
    btnGravarItem->setStyleSheet(QStringLiteral("background: #2E7D32; color: white;"));
    btnFecharTela->setStyleSheet(QStringLiteral("background: #C62828; color: white;"));
    esquerda->addLayout(botoes);
    raiz->addLayout(baixo);

    connect(btnAdicionar, &QPushButton::clicked, this, &TfrmProdutoTouch::btnAdicionarClick);
    connect(btnRemover, &QPushButton::clicked, this, &TfrmProdutoTouch::btnRemoverClick);
    connect(btnPesoBalanca, &QPushButton::clicked, this, &TfrmProdutoTouch::btnPesoBalancaClick);
    connect(btnGravarItem, &QPushButton::clicked, this, &TfrmProdutoTouch::btnGravarItemClick);
    connect(btnFecharTela, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TfrmProdutoTouch::criaTeclado() {
    auto* painel = new QWidget;
    painel->setObjectName(QStringLiteral("pnTeclado"));
    auto* g = new QGridLayout(painel);
    g->setSpacing(3);
    g->setContentsMargins(0, 0, 0, 0);
    // A caption is both the label and the value passed to Tecla, which compares it with LIMPAR,
    // ENTER, ESPAÇO and the arrow. Renaming a key here needs the same change there, or the key
    // would type its label.
    const QStringList linhas[] = {
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", QStringLiteral("⬅ BACKSPACE")},
        {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "LIMPAR"},
        {"A", "S", "D", "F", "G", "H", "J", "K", "L", QStringLiteral("Ç"), "ENTER"},
        {"Z", "X", "C", "V", "B", "N", "M", ",", ".", ";", QStringLiteral("ESPAÇO")},
    };
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < linhas[l].size(); ++c) {
            const QString cap = linhas[l][c];
            auto* b = new QPushButton(cap);
            b->setObjectName(QStringLiteral("btnTecla_%1_%2").arg(l).arg(c));
            b->setFocusPolicy(Qt::NoFocus);
            // Width follows the caption length: the backspace caption has 11 characters and gets
            // 118, LIMPAR has 6 and gets 80, a single letter gets 36.
            b->setMinimumSize(cap.size() > 8 ? 118 : cap.size() > 2 ? 80 : 36, 40);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // The caption is captured by value because cap ends with each turn of the loop.
            connect(b, &QPushButton::clicked, this, [this, cap] { Tecla(cap); });
            // Only the main keys are registered here; the pad repeats captions such as "7", which
            // would replace these entries.
            m_teclas.insert(cap, b);
            g->addWidget(b, l, c);
        }
    // The second digit pad, beside the letters.
    const QStringList pad{"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ",", "00"};
    for (int i = 0; i < 12; ++i) {
        const QString cap = pad[i] == QLatin1String("00") ? QStringLiteral("0") : pad[i];
        auto* b = new QPushButton(cap);
        b->setObjectName(QStringLiteral("btnPad%1").arg(i));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(40, 40);
        connect(b, &QPushButton::clicked, this, [this, cap] { Tecla(cap); });
        // The letters use columns 0 to 10, so column 11 stays empty between the blocks. Three keys
        // go in a row: i = 4, the "5", lands in row 1, column 13.
        g->addWidget(b, i / 3, 12 + i % 3);
    }
    return painel;
}

// Prepares the window on each show event, so fMesaComanda must be set before that. If the
// categories fail to load, the message appears and the rest still runs with the list already held.
void TfrmProdutoTouch::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    try {
        m_categorias = TProdutoTouchDados::doCategorias(DadosSessao().iEmp);
    } catch (const Exception& ex) {
        TDialog::Danger(QStringLiteral("ERRO"), ex.message());
    }
    // No category is highlighted until one is clicked, since the painter compares each index with
    // this value.
    m_categoriaAtual = -1;
    m_gradeCategorias->SetTotal(int(m_categorias.size()));
    m_gradeProdutos->SetTotal(int(m_produtos.size()));
    m_gradeOpcionais->SetTotal(int(m_opcionais.size()));
    edtQtde->setText(QStringLiteral("0,000"));
    // Pads to three digits without cutting: 5 shows as "005", 1234 as "1234".
    edtMesaComanda->setText(QString::number(fMesaComanda).rightJustified(3, QLatin1Char('0')));
    const QString xml = TServicosMenu::ArquivoCFG();
    fUtilizaBalanca = LerBooleanXML(QStringLiteral("CKUTILIZABALANCA"), xml);
    try {
        fTimeOutBalanca = LerIntegerXML(QStringLiteral("EDBALANCATIMEOUT"), xml);
    } catch (const Exception&) {
        // A time-out that cannot be read counts as 0, so a bad setting does not stop the window
        // from opening.
        fTimeOutBalanca = 0;
    }
    mmoObservacao->setFocus();
}

void TfrmProdutoTouch::pintaCategorias() { m_gradeCategorias->Repinta(); }

void TfrmProdutoTouch::pintaProdutos() { m_gradeProdutos->Repinta(); }

void TfrmProdutoTouch::pintaOpcionais() { m_gradeOpcionais->Repinta(); }

// Returns the first marked product, or null when there is none; ProdutoClick clears the other
// marks before setting one. The pointer goes into m_produtos and is no longer valid once
// CategoriaClick replaces that vector.
const TProdutoTouch* TfrmProdutoTouch::ProdutoSelecionado() const {
    for (const TProdutoTouch& p : m_produtos)
        if (p.Selecionado) return &p;
    return nullptr;
}

// Returns copies in list order, so the result stays usable after another category is loaded;
// unlike products, several options can be marked.
std::vector<TOpcionalTouchLista> TfrmProdutoTouch::OpcionaisSelecionados() const {
    std::vector<TOpcionalTouchLista> r;
    for (const auto& o : m_opcionais)
        if (o.Selecionado) r.push_back(o);
    return r;
}

double TfrmProdutoTouch::Quantidade() const { return TProdutoTouchDados::LeQuantidade(edtQtde->text()); }

QString TfrmProdutoTouch::Observacao() const { return mmoObservacao->toPlainText().toUpper(); }

// Replaces products and options together with the marks they carried, so choices do not carry over
// from one category to the next. An index outside the list is ignored.
void TfrmProdutoTouch::CategoriaClick(int indice) {
    if (indice < 0 || std::size_t(indice) >= m_categorias.size()) return;
    try {
        m_produtos = TProdutoTouchDados::doProdutos(DadosSessao().iEmp, m_categorias[indice].Id);
        m_opcionais = TProdutoTouchDados::doOpcionais(DadosSessao().iEmp, m_categorias[indice].Id);
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO"), e.message());
        return;
    }
    m_categoriaAtual = indice;
    pintaCategorias();
    m_gradeProdutos->SetTotal(int(m_produtos.size()));
    m_gradeOpcionais->SetTotal(int(m_opcionais.size()));
}

// Marks the clicked product as the only one, asks its size when it is sold by size, and resets the
// quantity to 1,000. Clicking the product already marked does not unmark it and keeps the size and
// the quantity typed so far.
void TfrmProdutoTouch::ProdutoClick(int indice) {
    if (indice < 0 || std::size_t(indice) >= m_produtos.size()) return;
    TProdutoTouch& p = m_produtos[indice];
    if (!p.Selecionado) {
        for (TProdutoTouch& o : m_produtos) o.Selecionado = false;
        // "M" is the size kept for products not sold by size, and also when the size window gives
        // no value or is left through EAbort.
        QString tamanho = QStringLiteral("M");
        if (p.VendaTamanho) {
            try {
                if (const auto t = TTelasControleMesa::Tamanho(this, p.Id)) tamanho = *t;
            } catch (const EAbort&) {
            }
        }
        p.Tamanho = tamanho;
        p.Selecionado = true;
        edtQtde->setText(QStringLiteral("1,000"));
    }
    // Also needed when nothing changed: the repaint sets each tile's checked state from
    // Selecionado again, whatever the click did to the button.
    pintaProdutos();
}

void TfrmProdutoTouch::OpcionalClick(int indice) {
    if (indice < 0 || std::size_t(indice) >= m_opcionais.size()) return;
    // Each click flips this option alone, so a second click takes it back.
    m_opcionais[indice].Selecionado = !m_opcionais[indice].Selecionado;
    pintaOpcionais();
}

// Reads the field, lets TProdutoTouchDados work out the next quantity and writes it back in the
// field's own format; btnRemoverClick does the same downwards.
void TfrmProdutoTouch::btnAdicionarClick() {
    edtQtde->setText(TProdutoTouchDados::TextoQuantidade(TProdutoTouchDados::Adiciona(Quantidade())));
}

void TfrmProdutoTouch::btnRemoverClick() {
    edtQtde->setText(TProdutoTouchDados::TextoQuantidade(TProdutoTouchDados::Remove(Quantidade())));
}

// Does nothing, without a message, unless a product is marked, that product is sold by scale
// weight and the settings enable the scale.
void TfrmProdutoTouch::btnPesoBalancaClick() {
    const TProdutoTouch* p = ProdutoSelecionado();
    if (!p || !p->PesoBalanca || !fUtilizaBalanca) return;
    try {
        // The weight is obtained before the field is touched, so a failed reading keeps the
        // quantity that was there.
        const double peso = TTelasControleMesa::Peso(fTimeOutBalanca);
        edtQtde->setText(TProdutoTouchDados::TextoQuantidade(peso));
    } catch (const Exception& e) {
        TDialog::Danger(QStringLiteral("ERRO AO OBTER PESO DA BALANÇA"),
                        QStringLiteral("Verifique se a balança está ligada e conectada ao computador e se as "
                                       "configurações estão corretas !\r\n") +
                            e.message());
    }
}

// Checks the product, then the quantity, then the attendant, and stops at the first one missing
// with the window still open. Only a pass through all three reaches accept().
void TfrmProdutoTouch::btnGravarItemClick() {
    if (!ProdutoSelecionado()) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Nenhum PRODUTO selecionado !"));
        return;
    }
    double qtde = 0;
    try {
        qtde = Quantidade();
    } catch (const Exception&) {
        // A quantity that cannot be parsed counts as 0 and so gets the same warning as a missing
        // one.
        qtde = 0;
    }
    if (qtde <= 0) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe a QUANTIDADE do Produto !"));
        edtQtde->setFocus();
        return;
    }
    // The attendant is asked for only when none is set; an id given beforehand or chosen in an
    // earlier try is kept. Leaving the choice through EAbort gives 0, which ends in the warning
    // below.
    if (fIdGarcom == 0 && EscolheAtendente) {
        try {
            fIdGarcom = EscolheAtendente(this);
        } catch (const EAbort&) {
            fIdGarcom = 0;
        }
    }
    if (fIdGarcom == 0) {
        TDialog::Warning(QStringLiteral("ALERTA"), QStringLiteral("Informe o ATENDENTE !"));
        edtQtde->setFocus();
        return;
    }
    accept();
}

// Finds a main key by its caption; a caption that is not there gives null.
QPushButton* TfrmProdutoTouch::BotaoTecla(const QString& caption) const { return m_teclas.value(caption); }

// Turns a caption into a key press and release for the focused field, so the widget applies its
// own editing rules as with a real keyboard.
void TfrmProdutoTouch::Tecla(const QString& caption) {
    QWidget* alvo = QApplication::focusWidget();
    // Falls back to the note when nothing has the focus or the focus lies outside this window. The
    // window itself counts as outside, because isAncestorOf is false for the widget itself.
    if (!alvo || !isAncestorOf(alvo)) alvo = mmoObservacao;
    // Clearing has no key of its own, so it acts on the field directly and sends no event; a
    // target that is neither kind of editor is left alone.
    if (caption == QLatin1String("LIMPAR")) {
        if (auto* e = qobject_cast<QLineEdit*>(alvo)) {
            e->clear();
            e->selectAll();
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(alvo)) {
            m->clear();
        }
        return;
    }
    int tecla = 0;
    QString texto;
    Qt::KeyboardModifiers mod = Qt::NoModifier;
    // Backspace is recognised by its arrow and sent without text, since the editors act on the key
    // code.
    if (caption.startsWith(QStringLiteral("⬅"))) {
        tecla = Qt::Key_Backspace;
    } else if (caption == QLatin1String("ENTER")) {
        tecla = Qt::Key_Return;
        texto = QStringLiteral("\r");
    } else if (caption == QStringLiteral("ESPAÇO")) {
        tecla = Qt::Key_Space;
        texto = QStringLiteral(" ");
    } else if (caption == QLatin1String(",")) {
        tecla = Qt::Key_Comma;  // the numeric keypad's decimal key
        mod = Qt::KeypadModifier;
        texto = caption;
    } else {
        texto = caption;
        const QChar c = caption.at(0);
        // Qt codes for these keys match the character codes: "Q" gives 81, which is Key_Q, "7"
        // gives 55, and "Ç", beyond ASCII, goes as its own code 199. The character inserted comes
        // from texto, not from this code.
        tecla = c.isLetterOrNumber() && c.unicode() < 128 ? int(c.toUpper().unicode()) : int(c.unicode());
    }
    QKeyEvent baixo(QEvent::KeyPress, tecla, mod, texto);
    QKeyEvent cima(QEvent::KeyRelease, tecla, mod, texto);
    // sendEvent delivers before it returns, which is why both events can live on the stack.
    QApplication::sendEvent(alvo, &baixo);
    QApplication::sendEvent(alvo, &cima);
}

}  // namespace zunfo::mesas
