#pragma once
// TGerador builds an XML document as plain text, field by field, under the layout's field
// rules (type, identifier, sizes, occurrences). Breaches become alert lines instead of errors,
// so a writer can show every problem of a document at once. It can also fill a line-oriented
// text output from a layout (the TXT format). One generator serves one document at a time.
#include "fiscal/base/uZOReConversao.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace zunfo {

class TGeradorOpcoes {
public:
    QChar DecimalChar = QLatin1Char('.');
    bool SomenteValidar = false;
    bool IdentarXML = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    int NivelIdentacao = 0;  // changed by the generator
    int TamanhoIdentacao = 3;
    bool SuprimirDecimais = false;
    bool TagVaziaNoFormatoResumido = true;
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    QString QuebraLinha;  // what a line break inside a text becomes; empty joins the lines
};

enum class TpcnFormatoGravacao { fgXML, fgTXT };
using enum TpcnFormatoGravacao;

class TGerador {
public:
    TGerador() = default;
    TGerador(const TGerador&) = delete;
    TGerador& operator=(const TGerador&) = delete;

    QString ArquivoFormatoXML;
    QString ArquivoFormatoTXT;
    QStringList LayoutArquivoTXT;
    QStringList ListaDeAlertas;
    QString TagNivel;  // start tags of the open groups, for alert lines
    QString IDNivel;
    TGeradorOpcoes Opcoes;
    QString Prefixo;  // namespace prefix with its colon, put before every element name
    // "|entry|entry|": groups whose tag begins with an entry leave TagNivel alone / are
    // written one indentation level lower.
    QString IgnorarTagNivel;
    QString IgnorarTagIdentacao;

    // Opens ("NFe", 'det nItem="1"', "Transform Algorithm=\"...\"/") or closes ("/NFe") a group.
    void wGrupo(const QString& TAG, const QString& ID = QString(), bool Identar = true);
    void wCampo(TZOReTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                const QVariant& valor, const QString& Descricao = QString(), bool ParseTextoXML = true,
                const QString& Atributo = QString());
    void wCampoCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF, bool obrigatorio = true,
                       bool PreencheZeros = true);
    // Address numbers: checked for Brazil (1058), an empty required element elsewhere.
    void wCampoCNPJ(const QString& ID, const QString& CNPJ, int cPais, bool obrigatorio);
    void wCampoCPF(const QString& ID, const QString& CPF, int cPais, bool obrigatorio);
    void wAlerta(const QString& ID, const QString& TAG, const QString& Descricao, const QString& Alerta);
    void wTexto(const QString& Texto);
    // The chosen output and a line break, in the 8-bit code page; file errors raise.
    bool SalvarArquivo(const QString& CaminhoArquivo, TpcnFormatoGravacao FormatoGravacao = fgXML);

    // TXT output.
    void gtNivel(const QString& ID);
    void gtCampo(const QString& Tag, const QString& ConteudoProcessado);
    void gtAjustarRegistros(const QString& ID);

private:
    // The entries of a "|entry|entry|" list, split again only when the list changes.
    struct TEntradas {
        QString lista;  // shares the list's data, so a changed list is never taken for it
        std::vector<QStringView> entradas;
        const std::vector<QStringView>& De(const QString& l);
    };
    TEntradas FEntradasNivel, FEntradasIdentacao;
    static bool ComecaComEntrada(const QString& tag, const QString& lista, TEntradas& cache);
    QString Identacao() const;
    void wCampoDocumento(const QString& ID, const QString& numero, const QString& tag, int tamanho, int cPais,
                         bool obrigatorio, const QString& descricao, bool valido);
};

}  // namespace zunfo
