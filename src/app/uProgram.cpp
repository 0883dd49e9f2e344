#include "app/uProgram.h"

#include "core/Exceptions.h"
#include "ui/uStyle.h"
#include "ui/uWidgetDialogBackend.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace zunfo::app {

int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUNFO"));
    ui::ApplyStyle(app);
    ui::WidgetDialogBackend dialogs;  // every TDialog / TDialogMessage / TViewAlert shows on screen
    QMainWindow w;
    w.setObjectName(QStringLiteral("frmMenu"));
    w.setWindowTitle(QStringLiteral("ZUNFO"));
    auto* label = new QLabel(QStringLiteral("ZUNFO"), &w);
    label->setAlignment(Qt::AlignCenter);
    w.setCentralWidget(label);
    w.resize(1024, 700);
    w.show();
    return app.exec();
}

}  // namespace zunfo::app
