#pragma once
// The guards of the main window's commands over the main window services and the settings.
#include "app/uComandosMenu.h"

#include <functional>

namespace zunfo::app {

class TGuardasMenu : public IGuardasComando {
public:
    explicit TGuardasMenu(std::function<void()> fechaSistema) : m_fecha(std::move(fechaSistema)) {}

    // A first-level account exists (SELECT COUNT(*) FROM conta WHERE nivel = 1).
    static bool IsPossuiPlanoDeContas();
    // "GERAL"/"COMPUTADOR_SERVIDOR" of Config.ini, true when missing.
    static bool IsComputadorServidor();

    void ForcaAberturaCaixa() override;
    void VerificaAcessoConfiguracao() override;
    // TfrmSenhaTecnico when registered; without it technician access is refused.
    bool AcessoTecnico() override;
    bool PossuiPlanoDeContas() override { return IsPossuiPlanoDeContas(); }
    bool ImportaPlanoContasPadrao() override;
    bool ComputadorServidor() override { return IsComputadorServidor(); }
    bool LerBoolean(const QString& sNome, bool padrao) override;
    QString LeString(const QString& secao, const QString& campo, const QString& padrao) override;
    int IdEmpresa() override;
    // With a cash shift open the user is asked first.
    void FechaSistema() override;

private:
    std::function<void()> m_fecha;
};

// What the program block installs for the shared dialogs of the shell: the technician access
// dialog in the screen registry, the opener of registry screens that the record lookup and the
// justification dialog use, and the justification dialog of the cancellations.
void RegistraTelasShell();

// A screen named on the command line ("--tela <class> [values...]"), opened once after the
// login for a look at screens whose callers do not exist yet. Only the screens of a fixed list,
// each behind the access flag its usual caller checks; other names are ignored.
void DefineTelaInicial(const QStringList& argumentos);
void AbreTelaInicial(QWidget* dono);

}  // namespace zunfo::app
