#pragma once
// The login record: who works on this station, for which company, in which cash shift and
// with which rights. One process-wide instance, DadosSessao(), filled by the login and kept
// until the program ends; a new login or a user switch overwrites what it sets and leaves the
// other fields as they were. Like the data modules it belongs to the user-interface thread.
#include <QDateTime>
#include <QString>

#include <array>

namespace zunfo {

struct Projeto {
    int iEmp = 0;             // logged company (first row of empresas)
    QString sEmp;             // its name
    int iUsuario = 0;         // usu_001 of the logged user
    QString sUsuario;         // usu_002, the name shown
    QString sUsuarioCaixa;    // who opened the current cash shift
    QString sLoginUsuario;    // the login name as typed, trimmed
    bool bSalvaLayoutCons = false;
    bool bFiltroCreate = false;
    bool bUsaEntregaParcialMat = false;
    bool bUsaControleEstoque = false;
    bool bQualidade = false;
    int iMaterial = 0;
    double dEstoque = 0;
    double dReserva = 0;
    bool bImprimeMobile = false;
    bool bTerminouImpMobile = false;
    bool bGravaLogAtividadeMobile = false;
    QString sEmpFantasia;
    QString sFoneCliente;
    bool bFaturaMesa = false;
    bool bFaturaDelivery = false;
    bool bTipoImpressora = false;
    int iIDCaixa = 0;          // open cash shift, 0 none
    int iIDUsuarioCaixa = 0;   // who opened it
    QDateTime dCaixaDataAbertura;
    QDateTime dCaixaHoraAbertura;
    bool bAvisouImpressoraCaixa = false;  // this login was told the cash printer is not set

    // Rights, each from the usuarios column of the same meaning (null counts as false).
    bool bAcessoVendaBalcao = false;
    bool bAcessoVendaMesa = false;
    bool bAcessoVendaPDV = false;
    bool bAcessoVendaComanda = false;
    bool bAcessoVendaDelivery = false;
    bool bAcessoVendaTouch = false;
    bool bAcessoCaixa = false;
    bool bAcessoConfiguracao = false;
    bool bReabrirMesaComanda = false;
    bool bCancelamentoBalcao = false;
    bool bCancelamentoDelivery = false;
    bool bAlteracaoEstoque = false;
    bool bCancelamentoMesa = false;
    bool bCancelamentoPDV = false;
    bool bTransferenciaMesa = false;
    bool bAgruparMesa = false;
    bool bAlteracaoPrecoUVenda = false;
    bool bAcessoUsuarios = false;
    bool bAcessoProdutos = false;
    bool bAcessoClientes = false;
    bool bAcessoCPagarCReceber = false;
    bool bAcessoMovCaixa = false;
    bool bAcessoAberturaCaixa = false;
    bool bExcluirContasReceber = false;
    bool bPermiteDesconto = false;
    bool bAcessoAbaVendas = false;
    bool bAcessoAbaCadastros = false;
    bool bAcessoAbaEstoque = false;
    bool bAcessoAbaCaixaAtual = false;
    bool bAcessoAbaFinanceiro = false;
    bool bAcessoAbaGraficos = false;
    bool bAcessoAbaRelatorios = false;
    bool bAcessoAbaConfiguracoes = false;
    bool bAcessoAbaSuporte = false;

    // The system's own mail account (fiscal files to the accountant, documents to customers).
    int MailPort = 0;
    QString MailHost;
    QString MailUsername;
    QString MailPassword;
};

// The one login record of the process.
Projeto& DadosSessao();

// A right of the login record and the usuarios column it is loaded from.
struct TPermissaoSessao {
    const char* Coluna;
    bool Projeto::*Flag;
};
// The 34 rights the login loads, in the record's order.
const std::array<TPermissaoSessao, 34>& PermissoesSessao();

}  // namespace zunfo
