#pragma once
// The on-screen keyboards of the touch stations. TTeclas is what a key does to the display;
// TfrmTeclado is the shared window of the numeric keypad and of the alphanumeric keyboard:
// a title, a read-only display that only the keys change, keys named by the character they
// type or by their function, and a background that drags the window.
#include <QDialog>
#include <QLabel>
#include <QString>

#include <memory>

class QLineEdit;
class QPushButton;

namespace zunfo::ui {

class TPanel;

class TTeclas {
public:
    enum class TEfeito { Digita, Confirma, Fecha };
    // "ENTER" confirms, "Fechar" closes, "ESPAÇO" adds a blank, "APAGAR" takes the last
    // character away, "," is typed once at most; any other key adds its caption.
    static TEfeito Aplica(QString& display, const QString& caption);
};

class TfrmTeclado : public QDialog {
    Q_OBJECT
public:
    QLabel* pnlTitulo;
    QLineEdit* edtDisplay;

    QString Texto() const;
    void SetTexto(const QString& texto);
    // Presses the key of that caption, as a touch would.
    void PressionaTecla(const QString& caption);
    QPushButton* Tecla(const QString& caption) const;

    void reject() override;  // closing otherwise than by ENTER answers 2

protected:
    TfrmTeclado(QWidget* parent, bool maiusculas);
    // A key button; every key runs the one handler.
    QPushButton* CriaTecla(QWidget* pai, const QString& nome, const QString& caption, int altura);
    // A panel that drags the window when pressed.
    TPanel* CriaFundo(QWidget* pai, const QString& nome, quint32 tcolor);
    void keyPressEvent(QKeyEvent* event) override;
    // Whether a key typed on a physical keyboard has a key on screen.
    virtual bool TeclaExiste(const QString& caption) const;

private:
    bool m_maiusculas;
};

// The one keyboard of a class: each Exibe frees the last one and shows a new one, which stays
// alive after it closed so that Texto can still read its display.
template <class T>
class TTecladoUnico {
public:
    static std::unique_ptr<T>& Instancia() {
        static std::unique_ptr<T> i;
        return i;
    }
    static int Exibe(const QString& aTitulo, const QString& aTexto) {
        std::unique_ptr<T>& i = Instancia();
        i.reset();
        i = std::make_unique<T>();
        i->SetTexto(aTexto);
        i->pnlTitulo->setText(aTitulo);
        return i->exec();
    }
    static QString Texto() { return Instancia() ? Instancia()->Texto() : QString(); }
};

}  // namespace zunfo::ui
