#pragma once
// TVigiaAlteracoes: whether the user changed something on a form since it was loaded or
// saved: what is typed, picked or ticked in the editors under the widgets it watches (values
// the program puts into them are no changes), or what the form marks itself (a row added to a
// grid). An editor form asks with it before it throws typed data away.
#include <QObject>
#include <QString>

class QWidget;

namespace zunfo::ui {

class TVigiaAlteracoes : public QObject {
    Q_OBJECT
public:
    explicit TVigiaAlteracoes(QObject* parent);
    // Watches the editors under raiz as they are now (text and spin boxes, combo boxes, memos,
    // check and radio buttons); an editor already watched is not watched twice.
    void Vigia(QWidget* raiz);
    void Marca() { m_alterado = true; }
    void Limpa() { m_alterado = false; }
    bool Alterado() const { return m_alterado; }
    // Nothing changed, or the user chose to discard the changes: "<assunto> tem alterações não
    // gravadas. Deseja descartar as alterações ?" (CONFIRMAÇÃO).
    bool PodeDescartar(const QString& assunto = QStringLiteral("O cadastro")) const;

private:
    bool m_alterado = false;
};

}  // namespace zunfo::ui
