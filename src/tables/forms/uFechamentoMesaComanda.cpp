/*
 * Edits the counts of one sale: couverts for men, couverts for women and people at the table. The
 * constructor loads them into nullable members, the plus and minus buttons change those members,
 * mostra copies them to the fields and Confirmar writes all three in one UPDATE. The people field
 * can also be typed in, and its text, not m_pessoas, is what gets saved. When the sale is not
 * found m_encontrada stays false, which turns the count buttons and Confirmar into no-ops;
 * Encontrada() lets the caller find out.
 */
#include "tables/forms/uFechamentoMesaComanda.h"

#include "core/Dialog.Sistema.h"
#include "core/uSessao.h"
#include "core/uTotaisVenda.h"
#include "tables/uSqlMesas.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace zunfo::mesas {

namespace {
QPushButton* botao(const QString& texto, const QString& nome) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    b->setMinimumSize(64, 56);  // finger-sized
    QFont f = b->font();
    f.setPointSize(16);
    f.setBold(true);
    b->setFont(f);
    // Tapping a button leaves the focus where it was, for example in the people field, and Enter
    // never walks through the buttons.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
QLineEdit* campo(const QString& nome) {
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setAlignment(Qt::AlignCenter);
    e->setMinimumHeight(48);
    QFont f = e->font();
    f.setPointSize(18);
    e->setFont(f);
    return e;
}
// NULL counts as 0 in sums and when saving, while mostra still shows it as a blank field.
int inteiro(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }
}  // namespace

TfrmFechamentoMesaComanda::TfrmFechamentoMesaComanda(QWidget* owner, int aNumeroMesa, int aNumeroVenda)
    : QDialog(owner), m_venda(aNumeroVenda) {
    setObjectName(QStringLiteral("frmFechamentoMesaComanda"));
    setWindowTitle(QStringLiteral("FECHAMENTO MESA / COMANDA "));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    edtMesa = campo(QStringLiteral("edtMesa"));
    edtMesa->setReadOnly(true);
    edtMesa->setText(QString::number(aNumeroMesa));
    g->addWidget(new QLabel(QStringLiteral("MESA / COMANDA")), 0, 0, 1, 3);
    g->addWidget(edtMesa, 1, 0, 1, 3);
    lblHomens = new QLabel(QStringLiteral("HOMENS (COUVERT)"));
    lblMulheres = new QLabel(QStringLiteral("MULHERES (COUVERT)"));
    lblPessoas = new QLabel(QStringLiteral("CLIENTE (S) A MESA"));
    edtHomens = campo(QStringLiteral("edtHomens"));
    edtMulheres = campo(QStringLiteral("edtMulheres"));
    edtPessoas = campo(QStringLiteral("edtPessoas"));
    edtHomens->setReadOnly(true);
    edtMulheres->setReadOnly(true);
    btnRemHomens = botao(QStringLiteral("-"), QStringLiteral("btnRemHomens"));
    btnAddHomens = botao(QStringLiteral("+"), QStringLiteral("btnAddHomens"));
    btnRemMulheres = botao(QStringLiteral("-"), QStringLiteral("btnRemMulheres"));
    btnAddMulheres = botao(QStringLiteral("+"), QStringLiteral("btnAddMulheres"));
    btnRemPessoas = botao(QStringLiteral("-"), QStringLiteral("btnRemPessoas"));
    btnAddPessoas = botao(QStringLiteral("+"), QStringLiteral("btnAddPessoas"));
    // Rows 0 and 1 hold the table number. Each group then takes two rows, label above and controls
    // below: men 2 and 3, women 4 and 5, people 6 and 7.
    int linha = 2;
    for (auto [rot, rem, ed, add] : {std::tuple{lblHomens, btnRemHomens, edtHomens, btnAddHomens},
                                     std::tuple{lblMulheres, btnRemMulheres, edtMulheres, btnAddMulheres},
                                     std::tuple{lblPessoas, btnRemPessoas, edtPessoas, btnAddPessoas}}) {
        g->addWidget(rot, linha++, 0, 1, 3);
        g->addWidget(rem, linha, 0);
        g->addWidget(ed, linha, 1);
        g->addWidget(add, linha++, 2);
    }
    auto* barra = new QHBoxLayout;
    btnVoltar = botao(QStringLiteral("Voltar"), QStringLiteral("btnVoltar"));
    btnConfirmar = botao(QStringLiteral("Confirmar"), QStringLiteral("btnConfirmar"));
    barra->addWidget(btnVoltar);
    barra->addStretch();
    barra->addWidget(btnConfirmar);
    raiz->addLayout(barra);
    setMinimumWidth(420);

    connect(btnAddHomens, &QPushButton::clicked, this, [this] { AlteraCouvert(true, 1); });
    connect(btnRemHomens, &QPushButton::clicked, this, [this] { AlteraCouvert(true, -1); });
    connect(btnAddMulheres, &QPushButton::clicked, this, [this] { AlteraCouvert(false, 1); });
    connect(btnRemMulheres, &QPushButton::clicked, this, [this] { AlteraCouvert(false, -1); });
    connect(btnAddPessoas, &QPushButton::clicked, this, [this] { AlteraPessoas(1); });
    connect(btnRemPessoas, &QPushButton::clicked, this, [this] { AlteraPessoas(-1); });
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmFechamentoMesaComanda::btnConfirmarClick);
    connect(btnVoltar, &QPushButton::clicked, this, &QDialog::reject);

    // The sale must belong to the session's iEmp and have sit_001 8 or 21. Being a LEFT JOIN, the
    // mesa condition does not drop a sale that has no matching table row.
    QSqlQuery q = Roda(QStringLiteral("SELECT v.nro_pessoas, v.nro_couvert_m, v.nro_couvert_f, v.ven_024 FROM venda v\n"
                                      "  LEFT JOIN mesa m ON m.mes_001 = v.ven_025 AND m.emp_001 = v.emp_001\n"
                                      "       AND m.sit_001 IN (4, 19)\n"
                                      " WHERE v.emp_001 = ? AND v.ven_001 = ? AND v.sit_001 IN (8, 21)"),
                       {DadosSessao().iEmp, aNumeroVenda});
    if (!q.next()) {
        Dialog::Sistema::TDialog::Warning(QStringLiteral("Atenção"), QStringLiteral("Mesa/Venda não encontrada!"));
        // The dialog is fully built but has no counts. A constructor cannot return failure, so
        // m_encontrada, still false, carries the result.
        return;
    }
    m_encontrada = true;
    m_pessoas = q.value(0);
    m_homens = q.value(1);
    m_mulheres = q.value(2);
    m_tipoCouvert = TdmTotais::doTipoCouvert(q.value(3).toString());
    // Type 1 has a single couvert count, kept in the men's member. It starts at 1 with women at 0
    // whatever the row held; the people count stays as loaded until a couvert button is pressed.
    if (m_tipoCouvert == 1) {
        m_mulheres = 0;
        m_homens = 1;
    }
    mostra();
}

// A NULL count is shown blank, which keeps it apart from a real 0. The people field is overwritten
// as well, so typed text has to be taken into m_pessoas before this call if it is to survive.
void TfrmFechamentoMesaComanda::mostra() {
    edtHomens->setText(m_homens.isNull() ? QString() : QString::number(m_homens.toInt()));
    edtMulheres->setText(m_mulheres.isNull() ? QString() : QString::number(m_mulheres.toInt()));
    edtPessoas->setText(m_pessoas.isNull() ? QString() : QString::number(m_pessoas.toInt()));
}

void TfrmFechamentoMesaComanda::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // With type 1 the men's row is relabelled as the one couvert quantity and the women's row is
    // switched off, so m_mulheres stays at the 0 set by the constructor.
    const bool unico = m_tipoCouvert == 1;
    btnAddMulheres->setEnabled(!unico);
    btnRemMulheres->setEnabled(!unico);
    edtMulheres->setEnabled(!unico);
    lblHomens->setText(unico ? QStringLiteral("QTDE COUVERT") : QStringLiteral("HOMENS (COUVERT)"));
    lblMulheres->setText(unico ? QStringLiteral("MULHERES Desativado") : QStringLiteral("MULHERES (COUVERT)"));
    lblPessoas->setText(QStringLiteral("CLIENTE (S) A MESA"));
}

// The sign of delta gives the direction and the step is 1 whatever its size. Minus stops at 0 and
// leaves a NULL count NULL, while plus turns NULL into 1.
void TfrmFechamentoMesaComanda::AlteraCouvert(bool homens, int delta) {
    if (!m_encontrada) return;
    QVariant& v = homens ? m_homens : m_mulheres;
    const int atual = inteiro(v);
    if (delta > 0) v = atual + 1;
    else if (atual > 0) v = atual - 1;
    // People follow the sum while either count is at least 1: 2 men and 1 woman, plus one woman,
    // gives 4. When both reach 0 the last figure stays, so taking away the only man leaves people
    // at 1.
    if (inteiro(m_homens) >= 1 || inteiro(m_mulheres) >= 1) m_pessoas = inteiro(m_homens) + inteiro(m_mulheres);
    mostra();
}

void TfrmFechamentoMesaComanda::AlteraPessoas(int delta) {
    if (!m_encontrada) return;
    bool ok = false;
    // Typing does not update m_pessoas, so the step starts from the text: a typed 5 becomes 6.
    // Text that is not a number falls back to the member, where NULL counts as 0.
    const int atual = edtPessoas->text().trimmed().toInt(&ok);
    const int base = ok ? atual : inteiro(m_pessoas);
    if (delta > 0) m_pessoas = base + 1;
    else if (base >= 1) m_pessoas = base - 1;
    mostra();
}

void TfrmFechamentoMesaComanda::btnConfirmarClick() {
    if (!m_encontrada) return;
    // Items with sit_001 from 0 to 3 are left out, so a sale holding nothing else is treated as
    // having no items and is refused.
    QSqlQuery c = Roda(QStringLiteral("SELECT COUNT(*) FROM vendaitem WHERE ven_001 = ? AND emp_001 = ? "
                                      "AND sit_001 NOT IN (0, 1, 2, 3)"),
                       {m_venda, DadosSessao().iEmp});
    if (!c.next() || c.value(0).toInt() == 0) {
        Dialog::Sistema::TDialog::Warning(QStringLiteral("Atenção"), QStringLiteral("Esta venda não possui itens!"));
        return;
    }
    // toInt gives 0 for blank or non-numeric text, and qMax lifts that to 1, so at least one
    // person is stored. The couvert counts have no such minimum and may be saved as 0.
    const int pessoas = qMax(1, edtPessoas->text().trimmed().toInt());
    Roda(QStringLiteral("UPDATE venda SET nro_pessoas = ?, nro_couvert_m = ?, nro_couvert_f = ? "
                        "WHERE ven_001 = ? AND emp_001 = ?"),
         {pessoas, inteiro(m_homens), inteiro(m_mulheres), m_venda, DadosSessao().iEmp});
    accept();
}

void TfrmFechamentoMesaComanda::keyPressEvent(QKeyEvent* e) {
    // Enter moves to the next field and is not passed on, since QDialog would answer it by
    // pressing its default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);  // Esc rejects
}

}  // namespace zunfo::mesas
