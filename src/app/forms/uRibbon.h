#pragma once
// The main window's ribbon: the nine tabs of the command table with their groups of large
// buttons and submenus, the item store (dxBarManager1) that also holds the items no tab shows,
// and the customization page that opens only after technician access. Every button and menu
// item carries the command's control name as object name and runs it through the executor.
#include "app/uComandosMenu.h"

#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

class QAction;
class QTabWidget;

namespace zunfo::app {

class TRibbonMenu : public QWidget {
    Q_OBJECT
public:
    using TTrataErro = std::function<void(std::exception_ptr)>;

    TRibbonMenu(TExecutorComandos& executor, QWidget* parent = nullptr);
    ~TRibbonMenu() override;
    // The main window's ribbon: guards over the main window services, "SAIR DO SISTEMA"
    // closing janela, and the entry points of the other areas registered.
    static TRibbonMenu* CriaParaJanela(QWidget* janela, QWidget* pai);

    // The command's action (in the item store), or nullptr.
    QAction* Acao(const QString& controle) const;
    QTabWidget* Abas() const { return m_abas; }
    // Runs the command as a click does: a silent abort ends it quietly, other errors go to
    // the error handler (default: a "ERRO" dialog with the message).
    void Executa(const QString& controle);
    void SetTrataErro(TTrataErro trata) { m_trataErro = std::move(trata); }
    // Run after every command, however it ended: its screens are modal, so what they saved is
    // in the database by then.
    void SetAposComando(std::function<void()> apos) { m_aposComando = std::move(apos); }
    // dxBarManager1ShowCustomizingForm: technician access, then the page of stored items.
    bool dxBarManager1ShowCustomizingForm();

protected:
    // The tabs' buttons run on in rows: a window too narrow for a tab's buttons shows them on
    // more rows, and the ribbon takes the height its fullest tab needs at this width.
    void resizeEvent(QResizeEvent* e) override;

private:
    void ajustaAltura();
    QWidget* montaAba(const TAbaMenu& aba);
    QWidget* botao(const TComandoMenu& comando, QWidget* pai);
    QWidget* botaoSubmenu(const QString& componente, const QString& caption, QWidget* pai);
    QWidget* montaPersonalizacao();

    TExecutorComandos& m_executor;
    QObject* m_store = nullptr;
    QTabWidget* m_abas = nullptr;
    TTrataErro m_trataErro;
    std::function<void()> m_aposComando;
    std::unique_ptr<IGuardasComando> m_guardas;
    std::unique_ptr<TExecutorComandos> m_executorProprio;
};

}  // namespace zunfo::app
