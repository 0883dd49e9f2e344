#include "ui/uTeclasParaJanela.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace zunfo::ui {

namespace {

Qt::KeyboardModifiers Modificadores(uint16_t estado) {
    Qt::KeyboardModifiers m;
    if (estado & XCB_MOD_MASK_SHIFT) m |= Qt::ShiftModifier;
    if (estado & XCB_MOD_MASK_CONTROL) m |= Qt::ControlModifier;
    if (estado & XCB_MOD_MASK_1) m |= Qt::AltModifier;
    return m;
}

bool LetraMinuscula(uint32_t s) { return (s >= 'a' && s <= 'z') || (s >= 0xe0 && s <= 0xfe && s != 0xf7); }

}  // namespace

TTeclasParaJanela::TTeclasParaJanela(QWidget* janela, QWidget* caixa) : m_janela(janela), m_caixa(caixa) {
    qApp->installEventFilter(this);
#if QT_CONFIG(xcb)
    if (auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        m_conexao = x->connection();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
#endif
}

TTeclasParaJanela::~TTeclasParaJanela() {
    if (m_conexao) QCoreApplication::instance()->removeNativeEventFilter(this);
    qApp->removeEventFilter(this);
}

bool TTeclasParaJanela::recebe() const {
    if (!m_janela || !m_janela->isVisible() || QApplication::activePopupWidget()) return false;
    // From its showing on (before Qt counts it as the modal), unless a dialog of its own is up.
    QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == m_janela || deOutraJanela(modal);
}

bool TTeclasParaJanela::deOutraJanela(QObject* o) const {
    if (!o->isWidgetType()) return false;
    for (QWidget* w = static_cast<QWidget*>(o)->window(); w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == m_janela) return false;
    return true;
}

void TTeclasParaJanela::entrega(QKeyEvent& e) {
    QWidget* alvo = m_caixa ? m_caixa.data() : m_janela->focusWidget();
    if (!alvo) alvo = m_janela;
    QKeyEvent copia(e.type(), e.key(), e.modifiers(), e.text(), e.isAutoRepeat(), e.count());
    QCoreApplication::sendEvent(alvo, &copia);
}

bool TTeclasParaJanela::FocoSemSelecao(QObject* o, QEvent* e) {
    if (e->type() != QEvent::FocusIn) return false;
    const auto motivo = static_cast<QFocusEvent*>(e)->reason();
    if (motivo != Qt::TabFocusReason && motivo != Qt::BacktabFocusReason && motivo != Qt::ShortcutFocusReason) return false;
    QFocusEvent simples(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(o, &simples);
    return true;
}

bool TTeclasParaJanela::eventFilter(QObject* o, QEvent* e) {
    const auto tipo = e->type();
    // The keys sent on stand in the box before the window's first focus, which must keep them.
    if (tipo == QEvent::FocusIn && !m_focado && m_janela && o->isWidgetType() && !deOutraJanela(o)) {
        m_focado = true;
        return FocoSemSelecao(o, e);
    }
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride) return false;
    if (!recebe() || !deOutraJanela(o)) return false;
    if (tipo == QEvent::ShortcutOverride) {
        e->accept();  // no shortcut of the window behind fires either
        return true;
    }
    if (tipo == QEvent::KeyPress) entrega(*static_cast<QKeyEvent*>(e));
    return true;
}

bool TTeclasParaJanela::mapaX() {
    if (m_mapaLido) return !m_mapa.empty();
    m_mapaLido = true;
    m_mapa.clear();
    auto* c = static_cast<xcb_connection_t*>(m_conexao);
    const xcb_setup_t* setup = xcb_get_setup(c);
    m_primeiroCodigo = setup->min_keycode;
    const int quantos = setup->max_keycode - setup->min_keycode + 1;
    auto* r = xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, quantos), nullptr);
    if (!r) return false;
    m_porCodigo = r->keysyms_per_keycode;
    const xcb_keysym_t* s = xcb_get_keyboard_mapping_keysyms(r);
    m_mapa.assign(s, s + xcb_get_keyboard_mapping_keysyms_length(r));
    std::free(r);
    return !m_mapa.empty();
}

uint32_t TTeclasParaJanela::keysym(uint8_t codigo, uint16_t estado) const {
    if (codigo < m_primeiroCodigo || m_porCodigo <= 0) return 0;
    const size_t base = size_t(codigo - m_primeiroCodigo) * size_t(m_porCodigo);
    if (base >= m_mapa.size()) return 0;
    const uint32_t s0 = m_mapa[base];
    uint32_t s1 = m_porCodigo > 1 ? m_mapa[base + 1] : 0;
    const bool letra = LetraMinuscula(s0);
    if (s1 == 0) s1 = letra ? s0 - 0x20 : s0;
    bool maiuscula = estado & XCB_MOD_MASK_SHIFT;
    // Num Lock picks the keypad's digits; Caps Lock the letters' capitals.
    if ((estado & XCB_MOD_MASK_2) && s1 >= 0xff80 && s1 <= 0xffbd) return maiuscula ? s0 : s1;
    if ((estado & XCB_MOD_MASK_LOCK) && letra) maiuscula = !maiuscula;
    return maiuscula ? s1 : s0;
}

bool TTeclasParaJanela::Traduz(uint32_t s, Tecla& t) {
    t = {};
    auto texto = [&](char32_t u, bool teclado = false) {
        t.Texto = QString::fromUcs4(&u, 1);
        t.Key = int(QChar::toUpper(u));
        t.Teclado = teclado;
        return true;
    };
    if ((s >= 0x20 && s <= 0x7e) || (s >= 0xa0 && s <= 0xff)) return texto(char32_t(s));
    if (s >= 0x01000100 && s <= 0x0110ffff) return texto(char32_t(s - 0x01000000));
    if (s >= 0xffb0 && s <= 0xffb9) return texto(char32_t('0' + (s - 0xffb0)), true);
    struct Especial {
        uint32_t sym;
        int key;
        const char* texto;
        bool teclado;
    };
    static const Especial especiais[] = {
        {0xff0d, Qt::Key_Return, "\r", false},   {0xff8d, Qt::Key_Enter, "\r", true},
        {0xff08, Qt::Key_Backspace, "\b", false}, {0xff09, Qt::Key_Tab, "\t", false},
        {0xff1b, Qt::Key_Escape, "\x1b", false},  {0xffff, Qt::Key_Delete, "", false},
        {0xff50, Qt::Key_Home, "", false},        {0xff57, Qt::Key_End, "", false},
        {0xff51, Qt::Key_Left, "", false},        {0xff52, Qt::Key_Up, "", false},
        {0xff53, Qt::Key_Right, "", false},       {0xff54, Qt::Key_Down, "", false},
        {0xffae, Qt::Key_Period, ".", true},      {0xffac, Qt::Key_Comma, ",", true},
        {0xffab, Qt::Key_Plus, "+", true},        {0xffad, Qt::Key_Minus, "-", true},
        {0xffaa, Qt::Key_Asterisk, "*", true},    {0xffaf, Qt::Key_Slash, "/", true},
    };
    for (const Especial& e : especiais)
        if (e.sym == s) {
            t.Key = e.key;
            t.Texto = QString::fromLatin1(e.texto);
            t.Teclado = e.teclado;
            return true;
        }
    return false;
}

bool TTeclasParaJanela::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!m_conexao || eventType != "xcb_generic_event_t") return false;
    auto* ev = static_cast<xcb_generic_event_t*>(message);
    const uint8_t tipo = ev->response_type & 0x7f;
    if (tipo == XCB_MAPPING_NOTIFY) {
        m_mapaLido = false;
        return false;
    }
    if ((tipo != XCB_KEY_PRESS && tipo != XCB_KEY_RELEASE) || !recebe()) return false;
    auto* k = reinterpret_cast<xcb_key_press_event_t*>(ev);
    // Only a key for a window the modal blocks, which Qt would drop.
    QWindow* destino = nullptr;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && xcb_window_t(w->winId()) == k->event) destino = w;
    if (!destino) return false;
    const QWindow* modal = m_janela->windowHandle();
    for (const QWindow* w = destino; w; w = w->parent() ? w->parent() : w->transientParent())
        if (w == modal) return false;
    Tecla t;
    if (tipo == XCB_KEY_PRESS && mapaX() && Traduz(keysym(k->detail, k->state), t)) {
        Qt::KeyboardModifiers m = Modificadores(k->state);
        if (t.Teclado) m |= Qt::KeypadModifier;
        if (m & (Qt::ControlModifier | Qt::AltModifier)) t.Texto.clear();
        QKeyEvent e(QEvent::KeyPress, t.Key, m, t.Texto);
        entrega(e);
    }
    return true;
}

}  // namespace zunfo::ui
