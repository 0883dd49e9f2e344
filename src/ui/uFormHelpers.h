#pragma once
// Finding and opening the program's non-modal screens by class and name, and small pieces
// the screens build alike.
#include <QString>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
struct QMetaObject;

namespace zunfo::ui {

// Runs a screen's handler: the silent abort ends it quietly, any other error of the program is
// shown in a box titled "ERRO", as the platform shows an error nobody caught.
void ExecutaManipulador(const std::function<void()>& acao);

// The open top-level form of that class (or a descendant) whose name matches, letter case
// ignored; nullptr when there is none.
QWidget* LocalizaForm(const QMetaObject& classe, const QString& nome);

// Brings the open form of that class and name to the front, or creates it with `cria`, names it
// and shows it. A failure shows "ERROR: " + class name + " - " + message in a box titled
// "Atenção" and ends the action with a silent abort.
QWidget* AbreForm(const QMetaObject& classe, const QString& nome, const std::function<QWidget*()>& cria);

template <class T>
void AbreForm(T*& form, const QString& nome) {
    form = static_cast<T*>(AbreForm(T::staticMetaObject, nome, [] { return static_cast<QWidget*>(new T()); }));
}

// Code-and-description lookup of an edit box: an empty edit clears the label and gives code 0;
// otherwise the code is the edit's number (0 when it is none), put for the "%d" of the SQL
// pattern, and the first column found goes to the label. Not found (the reader tells the user
// "<descricao> não encontrada(o)!" when asked): the edit takes the focus, the label is
// cleared and the code is 0.
void BuscaDescricaoPorCodigo(int& aCodigo, QLineEdit* aEdit, QLabel* aLabel, const QString& aSQL,
                             const QString& aDescricao, bool aExibeMensagem);

// A group box of radio buttons in `colunas` columns, the first checked; ids follow the order.
QGroupBox* CriaRadios(const QString& titulo, const QStringList& opcoes, int colunas, QButtonGroup*& grupo, QWidget* pai);

// The window at that size, or the screen's free area when the screen is smaller, centred
// (AjustaNaTela).
void AjustaTamanho(QWidget* janela, int largura, int altura);

// The box never narrower than its placeholder text: the layout gives it the room to show the
// text whole, in the font it paints with (a style sheet set later included).
void DicaInteira(QLineEdit* caixa);

}  // namespace zunfo::ui
