#pragma once
// Editors of our own that the screens share: TButtonEdit (a text box with buttons at its
// right, the original's button edit: F2 clicks the first) and TDateEdit (a date or date-time
// box that may stay empty, with a drop-down calendar offering "Hoje", "Agora" and "Limpar",
// the words "hoje", "ontem", "amanhã" and "agora" typed as dates, and an editing menu from the
// library text table).
#include <QDateTime>
#include <QLineEdit>

class QAction;
class QCalendarWidget;

namespace zunfo::ui {

class TButtonEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TButtonEdit(QWidget* parent = nullptr);
    // The original's tag: the base forms add the second button only when it is >= 0 and not 21.
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    // Adds a button with the text or symbol shown on it; the index it will report.
    int AdicionaBotao(const QString& simbolo, const QString& dica);
    int QuantidadeBotoes() const { return static_cast<int>(m_botoes.size()); }
    QAction* Botao(int index) const { return m_botoes.value(index); }
    void ClicaBotao(int index);

Q_SIGNALS:
    void BotaoClicado(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QList<QAction*> m_botoes;
    int m_tag = 0;
};

class TDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr, bool comHora = false);
    bool ComHora() const { return m_comHora; }
    // Invalid when empty.
    QDateTime Valor() const { return m_valor; }
    QDate Data() const { return m_valor.date(); }
    void SetValor(const QDateTime& valor);
    void SetData(const QDate& data) { SetValor(data.isValid() ? data.startOfDay() : QDateTime()); }
    void Limpa() { SetValor({}); }
    // One day more (or less); an empty box first takes the clock's date and time.
    void Passo(int dias);
    void AbreCalendario();
    QWidget* Calendario() const { return m_popup; }
    // "dd/mm/yyyy[ hh:mm[:ss]]" or one of the date words; invalid for anything else.
    static QDateTime Interpreta(const QString& texto, bool comHora);

Q_SIGNALS:
    void ValorAlterado(const QDateTime& valor);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void confirmaTexto();
    void mostra();
    bool m_comHora;
    QDateTime m_valor;
    QAction* m_botao;
    QWidget* m_popup = nullptr;
    QCalendarWidget* m_calendario = nullptr;
};

// The editing menu of our editors, with the library's texts (Cortar, Copair, Colar, Apagar).
void MenuEdicao(QLineEdit* edit, const QPoint& posicaoGlobal);

// What is typed into the edit turns into capitals, the cursor kept where it was.
void MaiusculasAoDigitar(QLineEdit* edit);

}  // namespace zunfo::ui
