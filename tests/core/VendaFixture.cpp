/*
 * Adds reference rows and extra tables to the posting fixture, and runs work on separate threads
 * with their own connections to imitate other stations. Setup goes base first and teardown base
 * last.
 */
#include "VendaFixture.h"

#include <QThread>

namespace zunfo::test {

void VendaTest::SetUp() {
    PostagemTest::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be checked again here
    // before using the database.
    if (IsSkipped()) return;
    TestDatabase::Truncate({"etapa", "etapa_opcoes", "etapa_produtos", "impressoras", "log_bina", "log_impressao",
                            "formapgto"});
    // Must follow the base SetUp, which empties units and categories; produto refers to unit 1 and
    // category 1.
    cadastrosBasicos();
}

void VendaTest::TearDown() {
    if (TestDatabase::Available())
        TestDatabase::Truncate({"etapa", "etapa_opcoes", "etapa_produtos", "impressoras", "log_bina", "log_impressao",
                                "formapgto"});
    PostagemTest::TearDown();
}

void VendaTest::cadastrosBasicos() {
    TestDatabase::Exec("INSERT INTO unidades (uni_001, emp_001, uni_002, uni_003) VALUES (1, 1, 'UNIDADE', 'UN'), "
                       "(2, 1, 'QUILO', 'KG'), (3, 1, 'GRAMA', 'GR')");
    TestDatabase::Exec("INSERT INTO categoria (cat_001, emp_001, cat_002) VALUES (1, 1, 'GERAL')");
}

void VendaTest::produtoCom(const Produto& p, const QString& extra) {
    produto(p);
    if (!extra.isEmpty())
        TestDatabase::Exec(QStringLiteral("UPDATE materiais SET %1 WHERE mat_001 = %2").arg(extra).arg(p.id));
}

void VendaTest::linhaCom(int venda, int item, int produto, double qtde, double unitario, const QString& extra) {
    // The total is derived here: 2 units at 7.5 store 15. The extra assignments run in a last
    // UPDATE, so they can override any default set below.
    linha(venda, item, produto, qtde, qtde * unitario);
    const QString onde = QStringLiteral(" WHERE ven_001 = %1 AND ite_001 = %2").arg(venda).arg(item);
    TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET ite_003 = %1, quantidade_impressao = ite_002, ite_006 = '', "
                                      "gar_001 = 7, ite_013 = 0, ite_008 = 'N', ite_012 = 'N'")
                           .arg(QString::number(unitario, 'f', 4)) +
                       onde);
    if (!extra.isEmpty()) TestDatabase::Exec(QStringLiteral("UPDATE vendaitem SET ") + extra + onde);
}

QSqlDatabase VendaTest::abreConexao(const QString& nome) { return TestDatabase::Connection(nome); }

QThread* VendaTest::iniciaEstacao(const QString& nome, std::function<void(QSqlDatabase)> work) {
    // The callable is moved into the thread's lambda because the thread may outlive this call.
    QThread* t = QThread::create([nome, work = std::move(work)] {
        {
            // Qt allows a connection to be used only in the thread that created it, hence opening
            // it here. The inner scope destroys this handle before removeDatabase, which requires
            // that none remain; work must not keep a copy.
            QSqlDatabase db = abreConexao(nome);
            work(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    });
    t->start();
    return t;
}

void VendaTest::emOutraEstacao(const QString& nome, std::function<void(QSqlDatabase)> work) {
    QThread* t = iniciaEstacao(nome, std::move(work));
    t->wait();
    delete t;
}

void VendaTest::emDuasEstacoes(const std::function<void(QSqlDatabase)>& work) {
    QThread* a = iniciaEstacao(QStringLiteral("estacao_a"), work);
    // Both threads start before either is waited for, so they can overlap. Each has its own copy
    // of work, but anything captured by reference is shared and needs synchronising.
    QThread* b = iniciaEstacao(QStringLiteral("estacao_b"), work);
    a->wait();
    b->wait();
    delete a;
    delete b;
}

}  // namespace zunfo::test
