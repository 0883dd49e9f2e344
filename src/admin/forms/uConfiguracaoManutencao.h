#pragma once
// The maintenance tools of the settings screen: "Liberar Banco em Rede" and the two fiscal table
// loads on the general page, "Limpar Spooler " on the printing page. Registered once by the
// program block before any settings screen is created.
namespace zunfo::admin {

class TfrmConfiguracao;

void RegistraFerramentasManutencao();

void btnLiberarRedeClick(TfrmConfiguracao& tela);
void btnLimparSpoolClick(TfrmConfiguracao& tela);
void btImportarIBPTClick(TfrmConfiguracao& tela);
void btImportarCESTClick(TfrmConfiguracao& tela);
// The two buttons' captions with the dates of the loaded tables.
void AtualizaBotoesTributacao(TfrmConfiguracao& tela);

}  // namespace zunfo::admin
