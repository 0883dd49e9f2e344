#pragma once
// The tax authority's public NF-e validator page without a browser: the page is fetched, its
// form holding the field "txtxml" and the button "btnvalidar" is found, and the form is posted
// with the XML exactly as given and that button pressed, the page's other fields (hidden state
// and the like) with their own values. The answer page comes back for a plain HTML view.
//
// A page without those elements posts nothing. Every wait is bounded by the time-out.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace zunfo {

struct TFormularioValidador {
    bool Encontrado = false;
    QString Acao;    // the address the form posts to (absolute)
    QString Metodo;  // "POST" or "GET"
    QString CampoXML, Botao, ValorBotao;
    QList<QPair<QString, QString>> Campos;  // the other fields, in page order
};

struct TRespostaValidador {
    QString Url;
    QString Html;  // the answer page, scripts, styles and remote references taken out
};

class TValidacaoOnline {
public:
    static constexpr const char* EnderecoPadrao = "https://www.sefaz.rs.gov.br/NFE/NFE-VAL.aspx";
    static constexpr int TempoLimitePadrao = 30000;

    // The form of the page that holds both elements; Encontrado false when none does.
    static TFormularioValidador LocalizaFormulario(const QString& aHtml, const QString& aUrlPagina);
    // The page loaded, filled and submitted; raises with a clear text when the page cannot be
    // reached or lacks the elements (then nothing is posted).
    static TRespostaValidador Valida(const QString& aXML, const QString& aUrl, int aTempoLimite = TempoLimitePadrao);
    // The answer as a plain page: no scripts, styles, frames nor remote images or links.
    static QString PaginaSegura(const QString& aHtml);
};

}  // namespace zunfo
