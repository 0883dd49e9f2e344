#pragma once
// The support tab's small windows: the remote-support launcher, the release notes in a plain
// page viewer, and the about box.
#include "ui/uPadrao.h"

#include <QDialog>
#include <QTextBrowser>
#include <QUrl>

#include <atomic>
#include <memory>

class QLabel;
class QToolButton;

namespace zunfo::admin {

class TfrmAcessoSuporte : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcessoSuporte(QWidget* owner = nullptr);
    QToolButton* sImage1 = nullptr;  // TeamViewer
    QToolButton* sImage2 = nullptr;  // AnyDesk
    void sImage1Click();
    void sImage2Click();
};

// The page viewer in place of an embedded web browser: it fetches the page over HTTPS (the
// server's certificate verified) on a worker thread and shows its HTML; no scripts run and
// nothing but the page itself is fetched.
class TNavegador : public QTextBrowser {
    Q_OBJECT
public:
    explicit TNavegador(QWidget* parent = nullptr);
    ~TNavegador() override;
    void Navigate(const QString& url);
    // Loaded or given up (the page then says why).
    bool Completo() const { return m_completo; }
    const QString& Url() const { return m_url; }

Q_SIGNALS:
    void DocumentComplete();

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void mostra(const QString& html, bool ok, const QString& erro);
    QString m_url;
    bool m_completo = true;
    std::shared_ptr<std::atomic<bool>> m_vivo;
};

class TfrmRelease : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelease(QWidget* owner = nullptr);
    TNavegador* wb = nullptr;
    QWidget* Panel1 = nullptr;
    QToolButton* sImage1 = nullptr;  // close
    void FormShow();
    void sImage1Click() { reject(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPoint m_arraste;
    bool m_arrastando = false;
    bool m_mostrado = false;
};

class TfrmSobre : public ui::TfrmPadrao {
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget* owner = nullptr);
    QAction* ToolButton1 = nullptr;  // "Fechar"
    QLabel* lblVersao = nullptr;
    void ToolButton1Click() { reject(); }
};

}  // namespace zunfo::admin
