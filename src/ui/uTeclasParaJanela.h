#pragma once
// TTeclasParaJanela: keys typed while a modal window opens belong to it.
//
// A cashier types "bata" and the first letter opens the product search. The other letters were
// already on their way to the window that had the focus: until the window manager (or X without
// one) gives the search the focus, the X server keeps sending them there, and Qt drops a key for
// a window a modal blocks before any filter sees it. While this object lives (around the modal's
// exec()), every key that reaches another window of the program, as the window system sends it
// or as Qt delivers it, goes to the modal's focused widget instead, in the order typed.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

class QKeyEvent;
class QWidget;

namespace zunfo::ui {

class TTeclasParaJanela : public QObject, public QAbstractNativeEventFilter {
public:
    // Keys go to `caixa` (by default the window's focused widget, which may not be set while
    // the window is still being shown).
    explicit TTeclasParaJanela(QWidget* janela, QWidget* caixa = nullptr);
    ~TTeclasParaJanela() override;
    TTeclasParaJanela(const TTeclasParaJanela&) = delete;
    TTeclasParaJanela& operator=(const TTeclasParaJanela&) = delete;

    // What an X key code with its modifier state types, by the core keyboard map read from the
    // server: the key Qt would give and its text. False for keys that type nothing we forward
    // (modifiers, function keys).
    struct Tecla {
        int Key = 0;
        QString Texto;
        bool Teclado = false;  // on the numeric keypad
    };
    static bool Traduz(uint32_t keysym, Tecla& t);

    // A focus that comes into a box by tab selects its whole text, so the next key would replace
    // what was typed. When `e` is such a focus event this gives `o` a plain focus instead (which
    // selects nothing) and answers true: the caller's filter eats the original.
    static bool FocoSemSelecao(QObject* o, QEvent* e);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool recebe() const;             // the window is up and no window of its own sits above it
    bool deOutraJanela(QObject* o) const;
    void entrega(QKeyEvent& e);
    bool mapaX();                    // reads the core keyboard map once (and after a change)
    uint32_t keysym(uint8_t codigo, uint16_t estado) const;

    QPointer<QWidget> m_janela;
    QPointer<QWidget> m_caixa;
    void* m_conexao = nullptr;       // xcb_connection_t when the program runs on X
    uint8_t m_primeiroCodigo = 0;
    int m_porCodigo = 0;
    std::vector<uint32_t> m_mapa;
    bool m_mapaLido = false;
    bool m_focado = false;           // the window's first focus came
};

}  // namespace zunfo::ui
