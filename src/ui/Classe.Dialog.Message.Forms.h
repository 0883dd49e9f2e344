#pragma once
// Windows of the wait band and the generic message box (the face is core/Classe.Dialog.Message.h).
#include "core/uDialogFace.h"

#include <QDialog>
#include <QLabel>
#include <QList>

class QPushButton;
class QScrollArea;

namespace zunfo::ui {

class TPanel;
class TLabelButton;

// The band "Aguarde" over the active screen; everything else is disabled while it shows.
class TWaitForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int BandHeight = 120;
    explicit TWaitForm(QWidget* owner);

    // Shows the band (or changes its text) and returns at once.
    static void ShowWaitMessage(const QString& message);
    // Closes the band if open; in any case drops the keys and clicks given meanwhile.
    static void CloseWaitMessage();
    static TWaitForm* Current();

    int Tag() const { return m_tag; }

    TPanel* PanelContainer = nullptr;
    QLabel* LabelMessage = nullptr;

protected:
    // Over its owner the band shows on what the screen showed there: a picture of it, since a
    // translucent window is drawn black on a desktop without a compositor.
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_tag = -99;
    bool m_sobreDono = false;
    QPixmap m_fundo;
};

// A label that keeps the extent of its caption.
class TResizableLaber : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void SetCaption(const QString& caption);
    int FTextHeight = 0;
    int FTextWidth = 0;

protected:
    void changeEvent(QEvent* event) override;

private:
    void measure();
};

// The message box built at run time: icon, scrolling message, one button per caption.
class TMessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit TMessageDialog(QWidget* parent = nullptr);

    // Builds the box for a MessageBox request, shows it modally and returns the 1-based
    // position of the pressed button.
    static int Execute(const DialogRequest& request);
    void Build(const DialogRequest& request);

    // What Ctrl+C and "Copiar" put on the clipboard.
    static QString CopyText(const QString& exeName, const QString& caption, const QString& message,
                            const QStringList& buttons);
    // "v%d.%d.%d (%.3d)" from an "a.b.c.d" version; empty when it cannot be read.
    static QString FormatExeVersion(const QString& version);
    void CopyToClipboard();

    bool CanCloseForm = false;
    QScrollArea* ScrollBoxMsg = nullptr;
    TPanel* PanelCaption = nullptr;
    QLabel* CaptionLabel = nullptr;
    QWidget* PanelButtons = nullptr;
    TResizableLaber* LabelMessage = nullptr;
    TLabelButton* LabelCopy = nullptr;
    QLabel* ImageIcon = nullptr;
    QList<QPushButton*> ButtonArray;
    QString ExeVersion;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* m_cancel = nullptr;
    QStringList m_captions;
    QString m_texto;  // the message as given (the label keeps its lines together)
};

}  // namespace zunfo::ui
