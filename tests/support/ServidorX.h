#pragma once
// An X server of the test's own (Xvfb, no window manager) for programs the tests run on a real
// display: screenshots of it and keys typed into it by xdotool.
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

namespace zunfo::test {

inline bool espera(int ms, const std::function<bool()>& pronto) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (pronto()) return true;
        QThread::msleep(100);
    }
    return pronto();
}

// An X server with no window manager, on a display number it picks itself.
class ServidorX {
public:
    ServidorX(int largura, int altura) {
        m_x.setProgram(QStringLiteral("Xvfb"));
        m_x.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("%1x%2x24").arg(largura).arg(altura), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        m_x.start();
        if (!m_x.waitForStarted(10000)) return;
        QByteArray saida;
        espera(15000, [&] {
            m_x.waitForReadyRead(50);
            saida += m_x.readAllStandardOutput();
            return saida.contains('\n');
        });
        bool ok = false;
        const int n = saida.trimmed().toInt(&ok);
        if (ok) m_display = QStringLiteral(":%1").arg(n);
    }
    ~ServidorX() {
        m_x.terminate();
        if (!m_x.waitForFinished(5000)) m_x.kill();
        m_x.waitForFinished(2000);
    }
    const QString& Display() const { return m_display; }

    QImage Tela() const {
        QProcess p;
        p.start(QStringLiteral("import"), {QStringLiteral("-display"), m_display, QStringLiteral("-window"), QStringLiteral("root"),
                                          QStringLiteral("png:-")});
        if (!p.waitForFinished(15000)) return {};
        return QImage::fromData(p.readAllStandardOutput(), "PNG");
    }
    // xdotool with these arguments on this display; true when it ends well.
    bool XDoTool(const QStringList& argumentos) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), argumentos);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private:
    QProcess m_x;
    QString m_display;
};

}  // namespace zunfo::test
