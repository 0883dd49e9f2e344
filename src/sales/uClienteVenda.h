#pragma once
// The sale-wide dialogs' rules: who is buying (a registered customer, or a name and a CPF or
// CNPJ for the receipt) and the paused sales of this station and channel, which can be taken
// up again or cancelled. No widgets.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace zunfo::vendas {

struct TClienteVenda {
    int id_cliente = 0;
    int id_empresa = 0;
    QString nome, telefone1, telefone2, cpf, celular1, celular2, celular3;
    QString endereco, endereco_numero, endereco_complemento, bairro, cidade, cep, endereco_referencia;
    int pontos_atuais = 0;
    int nro_vendas = 0;
    double taxa_delivery = 0;
};

class TPDVCliente {
public:
    TPDVCliente(int idcliente, const QString& cpfcliente);

    // Results.
    int id_cliente = 0;
    QString cpf;
    QString nome_cliente;
    int Tag = 0;

    // The search page's boxes.
    QString edIDCliente;
    QString edCPF;
    const std::optional<TClienteVenda>& Cliente() const { return m_cliente; }

    // Loads the logged company's customer; false without one.
    bool AbreCliente(int id);
    // Leaving the code box; false when the code matched no customer (the user was told).
    bool SaiCodigo(const QString& texto);
    // Leaving the search page's CPF box: a text that is no CPF nor CNPJ is pointed out.
    void SaiCPF(const QString& texto);
    // False while the quick page's CPF box holds a text that is no CPF nor CNPJ.
    bool Confirma(bool paginaPesquisaAtiva, const QString& cpfRapido, const QString& nomeRapido);
    // The quick registration: true (and Tag 1) when it confirmed.
    bool CadastroRapido();
    void Cancela() { Tag = 0; }

    // The customer lookup's statement and condition (active customers of the logged company).
    static QString SqlBusca();
    static QString FiltroBusca();
    static bool IsDocumentoValido(const QString& texto);

private:
    std::optional<TClienteVenda> m_cliente;
};

struct TVendaPausada {
    int ven_001 = 0;
    QDateTime ven_004;
    double ven_009 = 0;
    QString ven_027;
};

struct TItemPausado {
    int ite_001 = 0;
    QString mat_003;
    double ite_002 = 0;
    double ite_003 = 0;
    double ite_005 = 0;
};

class TVendasPausadas {
public:
    explicit TVendasPausadas(const QString& fCanalVenda = QStringLiteral("P")) : fCanalVenda(fCanalVenda) {}
    QString fCanalVenda;

    static constexpr int kLimite = 10;
    // " - PDV" or " - BALCÃO"
    QString SufixoCaption() const;
    // The ten paused sales with the lowest numbers of the channel opened on this station.
    std::vector<TVendaPausada> doLoadVendas() const;
    static std::vector<TItemPausado> Itens(int venda);
    // Asks first; cancels the sale only while it is still paused. True when it was cancelled.
    bool Cancela(int venda) const;
};

}  // namespace zunfo::vendas
