// A screen that opens a modal search on the first letter typed into its code box, as the counter
// does, for the test that types into it on a real X server. Prints what the search box holds
// once the typing has stopped for a while, then ends.
#include "ui/uTeclasParaJanela.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The keys typed while the search is being made (before it is shown) join the first letter.
class Captura : public QObject {
public:
    QString texto;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        texto += static_cast<QKeyEvent*>(e)->text();
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog tela;
    tela.setWindowTitle(QStringLiteral("tela"));
    auto* codigo = new QLineEdit(&tela);
    (new QVBoxLayout(&tela))->addWidget(codigo);
    tela.resize(600, 400);
    bool aberta = false;
    QObject::connect(codigo, &QLineEdit::textEdited, &tela, [&](const QString& t) {
        if (aberta || t.isEmpty()) return;
        aberta = true;
        QDialog busca(&tela);
        busca.setWindowTitle(QStringLiteral("busca"));
        auto* caixa = new QLineEdit(&busca);
        (new QVBoxLayout(&busca))->addWidget(caixa);
        busca.resize(400, 100);
        // A search takes a moment to be made: the next keys are on their way meanwhile.
        QThread::msleep(40);
        Captura captura;
        captura.texto = t;
        codigo->installEventFilter(&captura);
        QCoreApplication::processEvents();
        codigo->removeEventFilter(&captura);
        caixa->setText(captura.texto);
        caixa->setFocus();
        QTimer quieto;
        quieto.setSingleShot(true);
        quieto.setInterval(1500);
        QObject::connect(&quieto, &QTimer::timeout, &busca, &QDialog::accept);
        QObject::connect(caixa, &QLineEdit::textChanged, &quieto, qOverload<>(&QTimer::start));
        quieto.start();
        const zunfo::ui::TTeclasParaJanela teclas(&busca);
        busca.exec();
        std::printf("%s\n", qPrintable(caixa->text()));
        std::fflush(stdout);
        tela.accept();
    });
    QTimer::singleShot(20000, &tela, &QDialog::reject);
    tela.show();
    tela.activateWindow();
    codigo->setFocus();
    std::printf("pronta\n");
    std::fflush(stdout);
    return tela.exec() == QDialog::Accepted ? 0 : 1;
}
