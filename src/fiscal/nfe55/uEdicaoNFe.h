#pragma once
// What the NF-e editor does without its widgets: the header, issuer and recipient fields and
// their check, the freight and attendance codes, the totals of the items, the Simples Nacional
// credit text, the lookup lists and searches it reads, and the save of the header with its
// items and linked coupons in one transaction.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace zunfo {

class TdmNFeDados;

// How an editor was opened, and whether its item fields add or overwrite an item.
enum class TOperacao { opNone, opInsert, opUpdate, opDelete };

// The fields of the pages "Dados da Nota Fiscal", "Dados do Emitente", "Dados do Destinatário",
// "Transportadora", "Infor. Complementares" and "Notas Referenciadas", as the user sees them.
struct TCamposNFe {
    QString Numero, Serie, Chave, Situacao;
    QString Modelo = QStringLiteral("55");
    int Finalidade = 0;
    QString VersaoNFe;
    int Ambiente = 0;
    int TipoDocumento = 1;  // 0 ENTRADA, 1 SAÍDA
    int FormaPagamento = 0;
    int DestinoOperacao = 0;
    QString MunicipioOcorrencia, UFOcorrencia;
    QString DataEmissao, DataSaida;  // "dd/MM/yyyy HH:mm:ss"
    int TipoAtendimento = 0;         // the list index
    QString NaturezaOperacao = QStringLiteral("VENDA DE MERCADORIA");
    QString MeioPagamento;  // the entry's text, "01 - Dinheiro"
    QString DescricaoPagamento;

    QString EmitCNPJ, EmitRazao, EmitIE, EmitRegime, EmitTelefone, EmitCEP, EmitLogradouro, EmitNumero, EmitBairro,
        EmitCidade, EmitUF, EmitCodMunicipio, EmitAliquotaSN;

    QString DestDocumento, DestNome, DestIE;
    int DestContribuinte = 1;  // index: 0 taxpayer, 1 exempt, 2 non-taxpayer
    int ConsumidorFinal = 1;   // 0 NÃO, 1 SIM
    QString DestEmail, DestFone, DestCEP, DestLogradouro, DestNumero, DestBairro, DestCidade, DestUF, DestCodMunicipio;

    int Frete = 3;  // radio index: Emitente, Destinatário, Terceiros, Sem Frete
    QString Observacao = QStringLiteral(
        "Documento emitido por ME ou EPP optante pelo simples nacional - conforme lei complementar 123/2006. Nao gera "
        "direito a credito fiscal de ISS e IPI.");
    QString NFeReferenciada;
};

// The 19 sums of the totals page, each rounded as it grows.
struct TTotaisNFe {
    double vl_base_icms = 0, vl_icms = 0, vl_pis = 0, vl_cofins = 0, vl_frete = 0, vl_seguro = 0, vl_outras = 0,
           vl_desconto = 0, vl_produtos = 0, vl_total_nf = 0, vl_lei_transparencia = 0, vl_icms_sn = 0,
           vl_ipi_devolucao = 0, ref_v_ibs_mun = 0, ref_v_ibs_uf = 0, ref_v_cbs = 0, ref_v_bc = 0, ref_v_ibs = 0,
           ref_v_item = 0;
};

// One entry of a lookup list: its key and the text shown.
struct TItemLista {
    QString Codigo;
    QString Texto;
};

// The six read-only lists behind the item page's combo boxes.
struct TListasNFe {
    std::vector<TItemLista> Origens, CodigosICMS, PIS, COFINS, Unidades, CFOP;
    // Reads them from the reference tables.
    static TListasNFe Carrega(TdmNFeDados& aDados);
};

class TEdicaoNFe {
public:
    TEdicaoNFe() = delete;

    static const QStringList& UFs();  // an empty entry and the 27 states
    static const QStringList& MeiosPagamento();
    static const QStringList& Finalidades();
    static const QStringList& TiposAtendimento();

    // Index of the attendance list <-> the stored presence code (the fifth entry stores the
    // code of other non-presential operations).
    static int CodigoAtendimento(int aIndice);
    static int IndiceAtendimento(int aCodigo);
    // "Sem Frete" is stored as the document's "no freight" code 5.
    static int CodigoFrete(int aIndice);
    static int IndiceFrete(int aCodigo);
    // "TIPO_ENVIO": 0 normal (1), 1 SVC-AN (6), anything else 0.
    static int TipoEmissao(int aTipoEnvio);

    // The series a new note shows: "SERIE_INICIAL" when it is at least 1 and above "SERIE".
    static int SerieExibida(int aSerie, int aSerieInicial);

    // Document and postal-code masks.
    static QString FormatarCNPJ(const QString& aDoc);
    static QString FormatarCPF(const QString& aDoc);
    static QString FormatarCEP(const QString& aCEP);
    static QString FormatarDocumento(const QString& aDoc);  // CPF with 11 digits, CNPJ otherwise

    // The issuer from the company record.
    static void PreencheEmitente(TCamposNFe& c, const struct TEmpresa& e);
    // The fields of a stored note (editing); dates become now.
    static void CarregaCampos(TCamposNFe& c, const QVariantMap& nfe, const QDateTime& agora);

    // The header check: the text of every failing rule, each followed by CR LF; empty when
    // the fields are complete.
    static QString ErrosPreenchimentoNFe(const TCamposNFe& c);

    static TTotaisNFe AtualizaTotalizadores(const std::vector<QVariantMap>& aItens);
    // "PERMITE O APROVEITAMENTO DE CREDITO DE ICMS ..." in the machine's locale.
    static QString MensagemCreditoSN(double aValorSN, double aAliquotaSN);

    // The `nfe` columns the save writes (the numbering ones of a new note left to the data
    // module). `aTipoAtendimentoOriginal`: the code loaded, kept while its entry is unchanged.
    static QVariantMap ColunasNota(const TCamposNFe& c, const TTotaisNFe& t, int aTipoEmissao,
                                   int aTipoAtendimentoOriginal = -1);

    // Header, items and links in one transaction. A new note takes its number, key and
    // `id_nota` (the number shown is only a proposal); an edited one gets a new numeric code
    // and key. Item and link rows get the note's `id_nota`; rows in `aItensExcluidos` /
    // `aCuponsExcluidos` (ids) are deleted. On success the rows carry their ids and `c` the
    // stored number, key and id; on failure nothing is stored and the error is raised (the
    // failed row's database error has been shown).
    struct TResultadoGravacao {
        int Id = 0;
        QString IdNota;
        int Numero = 0;
    };
    static TResultadoGravacao GravarNota(TdmNFeDados& aDados, TCamposNFe& c, bool aNova, const QString& aIdNota,
                                         std::vector<QVariantMap>& aItens, std::vector<QVariantMap>& aCupons,
                                         const std::vector<int>& aItensExcluidos,
                                         const std::vector<int>& aCuponsExcluidos, int aTipoAtendimentoOriginal = -1);

    // Searches of the editor, run on the database with the text bound: active customers by
    // name or document, active products by description or code (with unit abbreviation and
    // the NCM's description), and NCM rows by code or description. At most `aLimite` rows.
    static std::vector<QVariantMap> PesquisaClientes(TdmNFeDados& aDados, const QString& aTexto, int aLimite = 50);
    static std::vector<QVariantMap> PesquisaProdutos(TdmNFeDados& aDados, const QString& aTexto, int aLimite = 50);
    static QVariantMap ProdutoPorCodigo(TdmNFeDados& aDados, const QString& aCodigo);
    static std::vector<QVariantMap> PesquisaNCM(TdmNFeDados& aDados, const QString& aTexto, int aLimite = 50);

    // The rows of a statement, values bound by position; a failure raises EDatabaseError.
    static std::vector<QVariantMap> Consulta(QSqlDatabase db, const QString& sql, const QVariantList& valores);
};

}  // namespace zunfo
